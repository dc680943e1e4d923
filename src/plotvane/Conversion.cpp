// The conversion road of the service exports and the options map.
#include "plotvane/Conversion.h"

#include <atomic>
#include <mutex>
#include <set>

#include "fw/core/Diagnostics.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "plotvane/DrawingWriters.h"
#include "plotvane/Result.h"
#include "plotvane/StradelDoc.h"
#include "plotvane/StringTable.h"

namespace plotvane {

// A missing key and a stored "false" read the same. Only "true" in some casing counts, so "TRUE"
// gives true while "1" or "yes" gives false.
bool GetOptionBool(const ConversionOptions& options, std::wstring_view key) {
  const auto found = options.find(key);
  return found != options.end() && fw::EqualsNoCase(found->second, L"true");
}

std::wstring GetOptionString(const ConversionOptions& options, std::wstring_view key,
                             std::wstring_view fallback) {
  // The fallback stands in for an absent key only; a key stored with an empty value returns that
  // empty value.
  const auto found = options.find(key);
  return found != options.end() ? found->second : std::wstring(fallback);
}

void SetOptionBool(ConversionOptions& options, std::wstring_view key, bool value) {
  if (key.empty()) return;
  // False is stored as text instead of removing the key, so GetOptionString then returns "false"
  // and not its fallback.
  options.insert_or_assign(std::wstring(key), value ? L"true" : L"false");
}

void SetOptionString(ConversionOptions& options, std::wstring_view key, std::wstring_view value) {
  if (key.empty()) return;
  if (value.empty()) {
    // Erasing goes through the iterator because std::map::erase takes a string_view key only from
    // C++23 on; find works with the view already.
    if (const auto found = options.find(key); found != options.end()) options.erase(found);
    return;
  }
  options.insert_or_assign(std::wstring(key), std::wstring(value));
}

ConversionOptions ExportOptions(bool isTemplate) {
  ConversionOptions options;
  SetOptionBool(options, kOptLegacyIsect, true);
  SetOptionBool(options, kOptEnsureMinStrokeWidth, true);
  if (isTemplate) SetOptionBool(options, kOptInsertTemplateMetadata, true);
  return options;
}

std::wstring NotAvailableMessage(std::wstring_view what) {
  static std::mutex mutex;
  static std::set<std::wstring, std::less<>> recorded;
  bool first = false;
  {
    std::lock_guard lock(mutex);
    // emplace reports true only for the first caller with this text, so concurrent calls for one
    // part record it once. The lock covers the set alone and is released before the diagnostics
    // write.
    first = recorded.emplace(what).second;
  }
  if (first) {
    fw::Diagnostics::Write(fw::Diagnostics::kWarning, "plotvane::NotAvailableMessage", __FILE__,
                           __LINE__, std::wstring(what) + L" not available");
  }
  kResult result = PV_FAILURE(kStrNotAvailableYet);
  result.ReplaceArg1(what);
  return result.message;
}

DrawingConversion ConvertChosenDrawing(CStradelDoc& document, ConversionOptions& options) {
  // The workbook is used without a null check, so the document must already be filled.
  kDrawing* drawing = document.GetWorkbook()->Qry_FirstDiagram(&document);
  if (drawing == nullptr) return {DrawingConversion::kNoDrawing, {}, {}};
  // Stored text returns before either pass runs, so the options have no effect on it.
  if (!drawing->Qry_SvgText().empty()) return {DrawingConversion::kSvg, drawing->Qry_SvgText(), {}};
  return ConvertDrawing(document, *drawing, options);
}

DrawingConversion ConvertDrawing(CStradelDoc& document, kDrawing& drawing,
                                 ConversionOptions& options, SvgTextForm form) {
  kBroadcastResources payload(nullptr, nullptr);
  payload.document = DocumentRef::Other(&document);
  payload.workbook = document.GetWorkbook();
  // The prepare pass has to finish before RenderSvgDocument below, which writes the same drawing
  // with the same options map.
  PrepareSvgRender(drawing, payload, options);

  kParentResources parents;
  parents.document = DocumentRef::Other(&document);
  parents.workbook = document.GetWorkbook();
  // Writers size things through this pointer: without a drawing, kCrbRetWriter::Feet gives 0 and
  // the crosswalk writes no bars.
  parents.drawing = &drawing;
  fw::XmlDocument markup;
  SvgWriteContext context(markup, options);
  RenderSvgDocument(drawing, context, parents);
  // Only the field that matches the form is filled; text stays empty here and utf8 stays empty
  // below.
  if (form == SvgTextForm::kUtf8) return {DrawingConversion::kSvg, {}, markup.GetDocUtf8()};
  return {DrawingConversion::kSvg, markup.GetDoc(), {}};
}

int ConvertFirstDrawing(CStradelDoc& document, std::wstring& result, bool isTemplate) {
  ConversionOptions options = ExportOptions(isTemplate);
  DrawingConversion conversion = ConvertChosenDrawing(document, options);
  result = std::move(conversion.text);
  // A missing drawing and a failed conversion both become 1; callers tell them apart by whether
  // result is empty.
  return conversion.outcome == DrawingConversion::kSvg ? 0 : 1;
}

}  // namespace plotvane
