// The supplemental print forms of the program's own formsets.
#include "app/SupplementalPrintForms.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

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
// The field measurement tables.
constexpr Column kDiagramLabel{kMargin, 4400};
constexpr Column kIncrement{5000, kPageWidth - kMargin - 5000};
constexpr Column kMarkId{kMargin, 800};
constexpr Column kStationDescription{1400, 3000};
constexpr Column kStation{4500, 1200};
constexpr Column kDirection{5800, 1000};
constexpr Column kDistance{6900, kPageWidth - kMargin - 6900};
constexpr Column kTriangulationDescription{1400, 2200};
constexpr Column kRefPt1{3700, 1000};
constexpr Column kDistance1{4800, 1050};
constexpr Column kRefPt2{5950, 1000};
constexpr Column kDistance2{7050, kPageWidth - kMargin - 7050};
constexpr Column kX{1400, 1300};
constexpr Column kY{2800, 1300};
constexpr Column kXyDescription{4200, kPageWidth - kMargin - 4200};

void Title(FormPlan& plan, const std::wstring& text, const std::wstring& key) {
  plan.Label(Cell(0, kFull), text, key, kTitleHeight, true);
}

// Bold labels over the columns of a table.
void Headings(FormPlan& plan, int line,
              std::initializer_list<std::pair<Column, const wchar_t*>> labels,
              const std::wstring& key) {
  for (const auto& [column, text] : labels)
    plan.Label(Cell(line, column), text, key, kTextHeight, true);
}

// The texts of a table's row, one a column.
void Fields(FormPlan& plan, int line,
            std::initializer_list<std::pair<Column, const wchar_t*>> fields,
            const std::wstring& key) {
  for (const auto& [column, name] : fields) plan.Text(Cell(line, column), name, key);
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

// Three tables, each a row of its own that the body fills: the station lines (a table each,
// headed by the diagram label and the increment), the triangulation markers and the XY groups.
std::unique_ptr<kDrawing> MakeFmPrintForm() {
  FormPlan plan(L"FM Print", L"", L"", kAfterTheForms);
  plan.Row(L"Heading", L"1", 0, 0);
  Title(plan, L"Field Measurements", L"1");

  plan.Row(L"StationLineBody", L"2", 1, 5);
  plan.Row(L"Heading", L"2.0", 1, 1);
  plan.Label(Cell(1, kFull), L"Station Lines", L"2.0", kTextHeight, true);
  plan.Row(L"StationLine", L"2.1", 2, 5, kRepeatingRow);
  plan.Row(L"CH", L"2.1.0", 2, 4);
  plan.Text(Cell(2, kDiagramLabel), L"DiagramLabel", L"2.1.0");
  plan.Text(Cell(3, kIncrement), L"Increment", L"2.1.0");
  Headings(plan, 4,
           {{kMarkId, L"Id"},
            {kStationDescription, L"Description"},
            {kStation, L"Station"},
            {kDirection, L"Direction"},
            {kDistance, L"Distance"}},
           L"2.1.0");
  plan.Row(L"Item", L"2.1.1", 5, 5, kRepeatingRow);
  Fields(plan, 5,
         {{kMarkId, L"Id"},
          {kStationDescription, L"Description"},
          {kStation, L"Station"},
          {kDirection, L"Direction"},
          {kDistance, L"Distance"}},
         L"2.1.1");

  plan.Row(L"TriangulationBody", L"3", 6, 9);
  plan.Row(L"Heading", L"3.0", 6, 6);
  plan.Label(Cell(6, kFull), L"Triangulation", L"3.0", kTextHeight, true);
  plan.Row(L"CH", L"3.1", 7, 8);
  plan.Text(Cell(7, kFull), L"DiagramLabel", L"3.1");
  Headings(plan, 8,
           {{kMarkId, L"Id"},
            {kTriangulationDescription, L"Description"},
            {kRefPt1, L"Ref Pt 1"},
            {kDistance1, L"Distance 1"},
            {kRefPt2, L"Ref Pt 2"},
            {kDistance2, L"Distance 2"}},
           L"3.1");
  plan.Row(L"Item", L"3.2", 9, 9, kRepeatingRow);
  Fields(plan, 9,
         {{kMarkId, L"Id"},
          {kTriangulationDescription, L"Description"},
          {kRefPt1, L"RefPt1"},
          {kDistance1, L"Distance1"},
          {kRefPt2, L"RefPt2"},
          {kDistance2, L"Distance2"}},
         L"3.2");

  plan.Row(L"XyBody", L"4", 10, 13);
  plan.Row(L"Heading", L"4.0", 10, 10);
  plan.Label(Cell(10, kFull), L"XY Measurements", L"4.0", kTextHeight, true);
  plan.Row(L"Xy", L"4.1", 11, 13, kRepeatingRow);
  plan.Row(L"CH", L"4.1.0", 11, 12);
  plan.Text(Cell(11, kFull), L"DiagramLabel", L"4.1.0");
  Headings(plan, 12, {{kMarkId, L"Id"}, {kX, L"X"}, {kY, L"Y"}, {kXyDescription, L"Description"}},
           L"4.1.0");
  plan.Row(L"Item", L"4.1.1", 13, 13, kRepeatingRow);
  Fields(plan, 13, {{kMarkId, L"Id"}, {kX, L"X"}, {kY, L"Y"}, {kXyDescription, L"Description"}},
         L"4.1.1");
  return plan.Take();
}

}  // namespace app
