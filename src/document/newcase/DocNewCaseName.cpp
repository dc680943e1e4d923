// The case name of a formset's name format: a date-and-time pattern or a form formula, made fit
// to name a file.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "document/newcase/DocNewCase.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

// "FsCaseNameFormat" of a formset master.
constexpr std::uint16_t kPropCaseNameFormat = 8;
// A date-and-time expansion, terminator included.
constexpr std::size_t kPatternBufferSize = 128;
// Names longer than this are cut before they name a file.
constexpr std::size_t kMaxNameLength = 200;
constexpr std::size_t kRandomCodeLength = 6;
constexpr std::wstring_view kRandomMarker = L"&RAND";

constexpr std::uint16_t kPropSceneType = 82;
constexpr std::int32_t kSceneTypeForm = 1;
constexpr std::uint16_t kPropFormula = 1103;

std::uint64_t TickCountMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  for (std::size_t at = text.find(from); at != std::wstring::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The local time by the pattern; empty when the expansion does not fit the buffer.
bool ExpandTimePattern(const std::wstring& pattern, std::wstring& name) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return false;
  wchar_t buffer[kPatternBufferSize];
  const std::size_t written = std::wcsftime(buffer, kPatternBufferSize, pattern.c_str(), &local);
  name.assign(buffer, written);
  return true;
}

// Blanks collapse to one "-" and colons go; then what cannot be in a file name goes too:
// separators, reserved and control characters.
void NormaliseName(std::wstring& name) {
  while (name.find(L"  ") != std::wstring::npos) ReplaceAll(name, L"  ", L" ");
  ReplaceAll(name, L" ", L"-");
  std::wstring kept;
  kept.reserve(name.size());
  for (const wchar_t c : name) {
    if (c < 0x20 || c == 0x7F) continue;
    if (std::wstring_view(L":/\\<>\"|?*").find(c) != std::wstring_view::npos) continue;
    kept += c;
  }
  name = std::move(kept);
}

// Six decimal digits drawn from a fresh GUID, else from the tick count.
std::wstring RandomCode() {
  const std::wstring guid = RemoveChar(CreateGuidString(), L'-');
  if (guid.empty()) {
    const kGlobals* globals = kGlobals::Current();
    const int leadingZero = globals ? globals->numberFormat.leadingZero : 0;
    wchar_t buffer[16];
    std::swprintf(buffer, std::size(buffer), L"%06d",
                  static_cast<int>(TickCountMs() % 32767) + leadingZero);
    return buffer;
  }
  std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(TickCountMs()));
  std::wstring code;
  for (std::size_t i = 0; i < kRandomCodeLength; ++i) {
    wchar_t c = guid[generator() % guid.size()];
    if (c >= L'A' && c <= L'F') c = static_cast<wchar_t>(L'0' + (c - L'A'));
    code += c;
  }
  return code;
}

enum class FormulaOutcome { kNotEvaluated, kEvaluated, kReferencesFailed };

// The formula computed by one text item on a temporary form page of the case, which is removed
// again. The name takes the item's value when the formula's references pass.
FormulaOutcome EvaluateOnTemporaryPage(CDravelinDoc& document, kWrkBk& workbook,
                                       const std::wstring& formula, std::wstring& name,
                                       std::wstring& referenceErrors, std::wstring& formulaError) {
  std::wstring pageName = CreateGuidString();
  std::erase(pageName, L'-');
  auto page = std::make_unique<kDrawing>(pageName, kScale(2, 4, 1.0, 14400));
  page->SetPropertyInt(kPropSceneType, kSceneTypeForm);
  page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  // One inch wide and 250 twips high, its top left corner at the origin.
  std::unique_ptr<kShape> item =
      form_items::NewTextItem(kRect(SPoint(720, -125), 1440, 250, 0.0), L"text1");
  if (!item) return FormulaOutcome::kNotEvaluated;
  item->SetProperty(kPropFormula, formula);
  kShape* text = item.get();
  page->AddShapeToLayer(std::move(item), L"Form Entry");
  kDrawing* added = page.get();
  const std::int32_t pageId = workbook.AppendScene(std::move(page));

  kParentResources resources;
  resources.document = &document;
  resources.workbook = &workbook;
  resources.drawing = added;
  std::wstring error;
  if (!form_items::PrepareFormula(*text, resources, error)) formulaError = error;
  std::vector<std::wstring> issues;
  const bool passed = form_items::CheckFormulaReferences(*text, workbook, issues) != 0;
  if (passed) name = form_items::Qry_ValueText(*text, resources);
  static_cast<void>(workbook.SceneDeleteById(pageId));
  if (!passed && !issues.empty()) {
    referenceErrors.clear();
    for (const std::wstring& issue : issues) {
      if (!referenceErrors.empty()) referenceErrors += L"\n";
      referenceErrors += issue;
    }
    return FormulaOutcome::kReferencesFailed;
  }
  return FormulaOutcome::kEvaluated;
}

}  // namespace

bool document::DocNewCase::EvaluateNameFormula(const std::wstring& format, std::wstring& name,
                                               std::wstring& referenceErrors,
                                               std::wstring& formulaError) {
  std::wstring pattern = format;
  if (pattern.empty()) {
    if (kGlobals* globals = kGlobals::Current()) {
      pattern = globals->Formsets().Qry_FormsetString(doc_, kPropCaseNameFormat);
    }
  }
  if (pattern.empty()) return false;

  if (pattern.front() != L'=') {
    if (!ExpandTimePattern(pattern, name)) {
      KLOG(Log::kErr, "CDravelinDoc::EvaluateNameFormula", "The local time is not available");
      name.clear();
      return false;
    }
  } else if (kWrkBk* workbook = doc_.GetWorkbook()) {
    switch (
        EvaluateOnTemporaryPage(doc_, *workbook, pattern, name, referenceErrors, formulaError)) {
      case FormulaOutcome::kReferencesFailed:
        return false;
      case FormulaOutcome::kNotEvaluated:
      case FormulaOutcome::kEvaluated:
        break;
    }
  }

  NormaliseName(name);
  if (name.find(kRandomMarker) != std::wstring::npos) {
    ReplaceAll(name, kRandomMarker, RandomCode());
  }
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return !name.empty();
}
