// The service exports of libplotvane.so. Each one catches every exception at its boundary, so
// that none reaches the host: result 1 with a message naming the export and the error. Texts
// handed back are malloc'd: their length in bytes as a 32-bit value, the UTF-16 characters and
// a terminating 0; *result is written only when such a text was made.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/ISImageEx.h"
#include "foundation/ImageKitDest.h"
#include "fw/core/Exception.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/Shape.h"
#include "plotvane/Conversion.h"
#include "plotvane/ExportResult.h"
#include "plotvane/ExportScope.h"
#include "plotvane/LegacyInput.h"
#include "plotvane/Result.h"
#include "plotvane/StradelDoc.h"
#include "plotvane/StringTable.h"
#include "plotvane/include/plotvane/plotvane.h"

// C linkage keeps the names unmangled for the host, and default visibility exports them even when
// the library is built with hidden symbols.
#define PLOTVANE_EXPORT extern "C" __attribute__((visibility("default")))

// The helpers work with the kService codes and the exports return the RIRA ones. Equal values let
// a code pass between them without a mapping.
static_assert(plotvane::kServiceOk == RIRA_SERVICE_OK &&
              plotvane::kServiceFailed == RIRA_SERVICE_FAILED &&
              plotvane::kServiceInputError == RIRA_SERVICE_INPUT_ERROR);

namespace plotvane {
namespace {

constexpr wchar_t kDeserializationFailed[] = L"Diagram deserialization failed";
constexpr wchar_t kDeserializationSchemaError[] = L"Diagram deserialization schema error";
constexpr wchar_t kImagingFailed[] = L"Failed to initialize ImgSource library.";

// A null text reads as an empty one.
std::wstring InputText(const char16_t* text) {
  // Must come first, because a string view cannot be built from a null pointer.
  if (text == nullptr) return {};
  return fw::Utf16ToWide(std::u16string_view(text));
}

// The imaging check: a 10 x 10 picture at 24 bits, as PNG into memory and back.
bool ImagingWorks() {
  CISImageEx image;
  if (image.Allocate(10, 10, 24) != CISImageEx::kOk) return false;
  // Clears the pixels so that the encoder reads defined bytes.
  std::memset(image.GetBits(), 0, CISImageEx::GetBufferSize(10, 10, 24));
  ImageKitDest memory;
  if (image.WriteImage(memory, CISImageEx::kKindPng) != CISImageEx::kOk || !memory.HasData()) {
    return false;
  }
  const std::vector<std::uint8_t> png = memory.Bytes();
  // The size is compared only after the load has reported kOk, since the image was already 10 x 10
  // before it.
  return image.LoadFromMemory(png, CISImageEx::kKindPng, 0) == CISImageEx::kOk &&
         image.GetWidth() == 10 && image.GetHeight() == 10;
}

// The file exports' road after the document was made: open, then the chosen drawing.
RIRA_SERVICE_ERROR_CODE DiagramFromFile(const char16_t* path, char16_t** result, bool isTemplate) {
  // Declared before the document, so it is destroyed after it: the document is opened, converted
  // and torn down while the library's conversion record is current.
  ExportScope scope;
  std::shared_ptr<CStradelDoc> document = CStradelDoc::Create();
  // Returns the code alone and leaves *result untouched, so a host cannot rely on a text after
  // every failure.
  if (!document) return RIRA_SERVICE_FAILED;
  kResult open = kResult::Success();
  OpenLegacyFile(open, *document, InputText(path));
  // A file that cannot be opened gives RIRA_SERVICE_FAILED, while convertLegacyDiagram reports its
  // unreadable input as RIRA_SERVICE_INPUT_ERROR.
  if (!open.Ok()) return AnswerText(result, RIRA_SERVICE_FAILED, OpenFailureText(open));
  std::wstring text;
  const int code = ConvertFirstDrawing(*document, text, isTemplate);
  // The text is handed back for either code, so after a failure it is whatever ConvertFirstDrawing
  // left in it.
  return AnswerText(result, code == 0 ? RIRA_SERVICE_OK : RIRA_SERVICE_FAILED, text);
}

// The JSON description of a document that the open step filled.
RIRA_SERVICE_ERROR_CODE Description(CStradelDoc& document, const kResult& open, char16_t** result) {
  if (!open.Ok()) return AnswerText(result, RIRA_SERVICE_FAILED, OpenFailureText(open));
  const std::wstring json = document.ToJson();
  // An empty description counts as a failure and is answered with a message, so RIRA_SERVICE_OK
  // always comes with JSON that is not empty.
  if (json.empty()) {
    return AnswerText(result, RIRA_SERVICE_FAILED,
                      // WAITS(JSON description): the case described as JSON.
                      NotAvailableMessage(L"The JSON description of a case"));
  }
  return AnswerText(result, RIRA_SERVICE_OK, json);
}

// convertSingleDiagram's body; the SVG comes back in the form of the result argument (UTF-16
// or UTF-8) without passing through the other.
template <typename Char>
RIRA_SERVICE_ERROR_CODE SingleDiagram(const PlotvaneBlock* handle, Char** result,
                                      int32_t isTemplate) {
  ExportScope scope;
  ConversionOptions options = ExportOptions(isTemplate != 0);
  CStradelDoc document;
  std::unique_ptr<kShape> object;
  const wchar_t* error = nullptr;
  // Null data is accepted only with size 0. Such an empty block goes on to the reader as an empty
  // span, and the checks below decide the answer.
  if (handle == nullptr || (handle->data == nullptr && handle->size != 0)) {
    error = kDeserializationFailed;
  } else {
    const auto* bytes = static_cast<const std::uint8_t*>(handle->data);
    try {
      object = kShape::ObjectFromMemory(std::span<const std::uint8_t>(bytes, handle->size));
    } catch (const fw::Exception&) {
      error = kDeserializationSchemaError;
    }
    // The cast gives null both for a missing object and for one that is not a drawing, so one test
    // covers both. The first condition keeps a schema error from being overwritten.
    if (error == nullptr && dynamic_cast<kDrawing*>(object.get()) == nullptr) {
      error = kDeserializationFailed;
    }
  }
  if (error != nullptr) return AnswerText(result, RIRA_SERVICE_INPUT_ERROR, error);
  // The cast was checked above. The raw pointer is kept because ownership moves to the workbook on
  // the next line while the conversion still needs the drawing, which relies on the document
  // outliving that use.
  auto* drawing = static_cast<kDrawing*>(object.release());
  document.GetWorkbook()->AppendScene(std::unique_ptr<kDrawing>(drawing));
  // The type of the result argument selects the SVG form at compile time, so both exports share
  // this body.
  constexpr bool kUtf8 = std::is_same_v<Char, char>;
  const DrawingConversion conversion =
      ConvertDrawing(document, *drawing, options, kUtf8 ? SvgTextForm::kUtf8 : SvgTextForm::kWide);
  const RIRA_SERVICE_ERROR_CODE code =
      conversion.outcome == DrawingConversion::kSvg ? RIRA_SERVICE_OK : RIRA_SERVICE_FAILED;
  // Has to be a compile-time branch: no AnswerText overload takes a char16_t result with a narrow
  // text, so the call would not compile for the UTF-16 export.
  if constexpr (kUtf8) {
    if (conversion.outcome == DrawingConversion::kSvg) {
      return AnswerText(result, code, std::string_view(conversion.utf8));
    }
  }
  // Reached by the UTF-16 form, and by the UTF-8 form when there is no SVG; the wide text is then
  // converted by the overload for char results.
  return AnswerText(result, code, conversion.text);
}

}  // namespace
}  // namespace plotvane

namespace pv = plotvane;

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE initializePlotvane(char16_t** result) {
  return pv::GuardExport(L"initializePlotvane", result, [&] {
    // No ExportScope is opened here, only the one-time registration, which later exports find
    // already done.
    pv::PrepareLibraryOnce();
    if (!pv::ImagingWorks()) return pv::AnswerText(result, RIRA_SERVICE_FAILED, pv::kImagingFailed);
    // Even the empty text is an allocated block, 4 + 0 + 2 = 6 bytes, and has to be freed like any
    // other.
    return pv::AnswerText(result, RIRA_SERVICE_OK, L"");
  });
}

PLOTVANE_EXPORT void finalizePlotvane(void) {
  // The picture kit is started once per process and keeps only its own caches; stopping it
  // here would leave a later initializePlotvane, and a host that uses the same kit, without it.
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE convertLegacyDiagram(const char16_t* data,
                                                             char16_t** result) {
  return pv::GuardExport(L"convertLegacyDiagram", result, [&] {
    pv::ExportScope scope;
    pv::ConversionOptions options = pv::ExportOptions(false);
    std::shared_ptr<pv::CStradelDoc> document = pv::CStradelDoc::Create();
    if (!document) {
      return pv::AnswerText(result, RIRA_SERVICE_FAILED, PV_FAILURE(pv::kStrDocAllocation).message);
    }
    pv::kResult open = pv::kResult::Success();
    // The open step reports through this result, which starts as success, so it has to be tested
    // before the document is used.
    pv::OpenLegacyString(open, *document, pv::InputTextToUtf8(data));
    if (!open.Ok())
      return pv::AnswerText(result, RIRA_SERVICE_INPUT_ERROR, pv::OpenFailureText(open));
    const pv::DrawingConversion conversion = pv::ConvertChosenDrawing(*document, options);
    // Only kFailed is a failure here; every other outcome returns RIRA_SERVICE_OK with its text.
    // SingleDiagram is stricter and accepts kSvg alone.
    return pv::AnswerText(result,
                          conversion.outcome == pv::DrawingConversion::kFailed ? RIRA_SERVICE_FAILED
                                                                               : RIRA_SERVICE_OK,
                          conversion.text);
  });
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE convertSingleDiagram(const PlotvaneBlock* handle,
                                                             char16_t** result,
                                                             int32_t isTemplate) {
  return pv::GuardExport(L"convertSingleDiagram", result,
                         [&] { return pv::SingleDiagram(handle, result, isTemplate); });
}

// Its texts are UTF-8 and belong to plotvaneFreeUtf8String, not to plotvaneFreeString.
PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE convertSingleDiagramUtf8(const PlotvaneBlock* handle,
                                                                 char** result,
                                                                 int32_t isTemplate) {
  return pv::GuardExport(L"convertSingleDiagramUtf8", result,
                         [&] { return pv::SingleDiagram(handle, result, isTemplate); });
}

// Shares its body with loadDiagramFromFile; only the template flag differs.
PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE convertLegacyDiagramToTemplate(const char16_t* path,
                                                                       char16_t** result) {
  return pv::GuardExport(L"convertLegacyDiagramToTemplate", result,
                         [&] { return pv::DiagramFromFile(path, result, true); });
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE loadDiagramFromFile(const char16_t* path,
                                                            char16_t** result) {
  return pv::GuardExport(L"loadDiagramFromFile", result,
                         [&] { return pv::DiagramFromFile(path, result, false); });
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE loadDravelinFromFile(const char16_t* path,
                                                             char16_t** result) {
  // Opens the file as DiagramFromFile does, but answers with the document's JSON description
  // instead of converting a drawing.
  return pv::GuardExport(L"loadDravelinFromFile", result, [&] {
    pv::ExportScope scope;
    std::shared_ptr<pv::CStradelDoc> document = pv::CStradelDoc::Create();
    if (!document) return RIRA_SERVICE_FAILED;
    pv::kResult open = pv::kResult::Success();
    pv::OpenLegacyFile(open, *document, pv::InputText(path));
    return pv::Description(*document, open, result);
  });
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE loadDravelinFromString(const char16_t* data,
                                                               char16_t** result) {
  return pv::GuardExport(L"loadDravelinFromString", result, [&] {
    pv::ExportScope scope;
    std::shared_ptr<pv::CStradelDoc> document = pv::CStradelDoc::Create();
    if (!document) return RIRA_SERVICE_FAILED;
    pv::kResult open = pv::kResult::Success();
    // The input is converted to UTF-8 first, and a null text is opened as an empty one.
    pv::OpenLegacyString(open, *document, pv::InputTextToUtf8(data));
    return pv::Description(*document, open, result);
  });
}

// Hosts must use this instead of free, because the pointer they hold lies 4 bytes inside the
// allocated block.
PLOTVANE_EXPORT void plotvaneFreeString(char16_t* text) { pv::FreeResultText(text); }

PLOTVANE_EXPORT void plotvaneFreeUtf8String(char* text) { pv::FreeResultUtf8(text); }
