// The supplemental print forms of the program's own formsets.
#include "app/SupplementalPrintForms.h"

#include <memory>
#include <string>

#include "app/FormPlan.h"

namespace app {
namespace {

using namespace form_page;

// After every form of a case.
constexpr int kAfterTheForms = 100;
constexpr int kRepeatingRow = 10;
// The picture of a photo row: nine lines high.
constexpr int kPhotoLines = 9;

constexpr Column kFull{kMargin, kPageWidth - 2 * kMargin};
constexpr Column kFileName{kMargin, 4000};
constexpr Column kFileType{4600, 1800};
constexpr Column kFileSize{6500, kPageWidth - kMargin - 6500};
constexpr Column kId{kMargin, 1000};
constexpr Column kCode{1600, 1200};
constexpr Column kName{2900, 2200};
constexpr Column kDescription{5200, kPageWidth - kMargin - 5200};

void Title(FormPlan& plan, const std::wstring& text, const std::wstring& key) {
  plan.Label(Cell(0, kFull), text, key, kTitleHeight, true);
}

}  // namespace

// The labels of a row that holds rows are not printed: each title is a row of its own.
std::unique_ptr<kDrawing> MakePhotoPageForm() {
  FormPlan plan(L"Photo Page", L"", L"", kAfterTheForms);
  plan.Row(L"ImageBody", L"1", 0, kPhotoLines + 1);
  plan.Row(L"Heading", L"1.0", 0, 0);
  Title(plan, L"Photographs", L"1.0");
  plan.Row(L"Image", L"1.1", 1, kPhotoLines + 1, kRepeatingRow);
  plan.EvidLink(Cell(1, kFull, kPhotoLines), L"Viewport", L"1.1");
  return plan.Take();
}

std::unique_ptr<kDrawing> MakeOtherAttachmentsForm() {
  FormPlan plan(L"Other Attachments", L"", L"", kAfterTheForms);
  plan.Row(L"AttachmentIndex", L"1", 0, 2);
  plan.Row(L"Heading", L"1.0", 0, 1);
  Title(plan, L"Other Attachments", L"1.0");
  plan.Label(Cell(1, kFileName), L"File", L"1.0", kTextHeight, true);
  plan.Label(Cell(1, kFileType), L"Type", L"1.0", kTextHeight, true);
  plan.Label(Cell(1, kFileSize), L"Size", L"1.0", kTextHeight, true);
  plan.Row(L"Item", L"1.1", 2, 2, kRepeatingRow);
  plan.Text(Cell(2, kFileName), L"FileName", L"1.1");
  plan.Text(Cell(2, kFileType), L"FileType", L"1.1");
  plan.Text(Cell(2, kFileSize), L"FileSize", L"1.1");
  return plan.Take();
}

std::unique_ptr<kDrawing> MakeEvidenceLogForm() {
  FormPlan plan(L"Evidence Log", L"", L"", kAfterTheForms);
  plan.Row(L"EvidenceLogBody", L"1", 0, 4);
  plan.Row(L"Heading", L"1.0", 0, 0);
  Title(plan, L"Evidence Log", L"1.0");
  plan.Row(L"EvidenceLog", L"1.1", 1, 4);
  plan.Row(L"CH", L"1.1.0", 1, 3);
  plan.Text(Cell(1, kFull), L"HeaderName", L"1.1.0");
  plan.Label(Cell(2, kId), L"Id", L"1.1.0", kTextHeight, true);
  plan.Label(Cell(2, kCode), L"Code", L"1.1.0", kTextHeight, true);
  plan.Label(Cell(2, kName), L"Name", L"1.1.0", kTextHeight, true);
  plan.Label(Cell(2, kDescription), L"Description", L"1.1.0", kTextHeight, true);
  plan.Row(L"Item", L"1.1.1", 4, 4, kRepeatingRow);
  plan.Text(Cell(4, kId), L"Id", L"1.1.1");
  plan.Text(Cell(4, kCode), L"Code", L"1.1.1");
  plan.Text(Cell(4, kName), L"Name", L"1.1.1");
  plan.Text(Cell(4, kDescription), L"Description", L"1.1.1");
  return plan.Take();
}

}  // namespace app
