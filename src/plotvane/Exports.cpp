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
#include <string>
#include <string_view>

#include "foundation/GlobalBlock.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageKitDest.h"
#include "fw/core/Exception.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/Shape.h"
#include "plotvane/Conversion.h"
#include "plotvane/ExportScope.h"
#include "plotvane/LegacyInput.h"
#include "plotvane/Result.h"
#include "plotvane/StradelDoc.h"
#include "plotvane/StringTable.h"
#include "plotvane/include/plotvane/plotvane.h"

#define PLOTVANE_EXPORT extern "C" __attribute__((visibility("default")))

namespace plotvane {
namespace {

constexpr wchar_t kDeserializationFailed[] = L"Diagram deserialization failed";
constexpr wchar_t kDeserializationSchemaError[] = L"Diagram deserialization schema error";
constexpr wchar_t kImagingFailed[] = L"Failed to initialize ImgSource library.";

// A new result text, or null when it cannot be made.
char16_t* AllocateText(std::wstring_view text) {
  const std::u16string units = fw::WideToUtf16(text);
  const std::size_t bytes = units.size() * sizeof(char16_t);
  if (bytes > UINT32_MAX - 2 * sizeof(char16_t)) return nullptr;
  auto* block =
      static_cast<unsigned char*>(std::malloc(sizeof(std::uint32_t) + bytes + sizeof(char16_t)));
  if (block == nullptr) return nullptr;
  const auto length = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &length, sizeof length);
  std::memcpy(block + sizeof length, units.data(), bytes);
  std::memset(block + sizeof length + bytes, 0, sizeof(char16_t));
  return reinterpret_cast<char16_t*>(block + sizeof length);
}

// Hands the text back with the code; 1 with *result untouched when no text can be made.
RIRA_SERVICE_ERROR_CODE Answer(char16_t** result, RIRA_SERVICE_ERROR_CODE code,
                               std::wstring_view text) {
  if (result == nullptr) return RIRA_SERVICE_FAILED;
  char16_t* made = AllocateText(text);
  if (made == nullptr) return RIRA_SERVICE_FAILED;
  *result = made;
  return code;
}

// A null text reads as an empty one.
std::wstring InputText(const char16_t* text) {
  if (text == nullptr) return {};
  return fw::Utf16ToWide(std::u16string_view(text));
}

// The open result's message; an input that failed without one is invalid content.
std::wstring FailureText(const kResult& open) {
  if (!open.message.empty()) return open.message;
  return PV_FAILURE(kStrContentInvalid).message;
}

// Runs the export's body; an exception becomes result 1 with a message.
template <typename Body>
RIRA_SERVICE_ERROR_CODE Guarded(const wchar_t* exportName, char16_t** result, Body body) {
  std::wstring why;
  try {
    return body();
  } catch (const fw::Exception& e) {
    why = e.ErrorMessage();
  } catch (const std::bad_alloc&) {
    why = L"out of memory";
  } catch (const std::exception& e) {
    why = fw::Utf8ToWide(e.what());
  } catch (...) {
    why = L"unknown error";
  }
  try {
    return Answer(result, RIRA_SERVICE_FAILED, std::wstring(exportName) + L" failed: " + why);
  } catch (...) {
    return RIRA_SERVICE_FAILED;
  }
}

// The imaging check: a 10 x 10 picture at 24 bits, as PNG into memory and back.
bool ImagingWorks() {
  CISImageEx image;
  if (image.Allocate(10, 10, 24) != CISImageEx::kOk) return false;
  std::memset(image.GetBits(), 0, CISImageEx::GetBufferSize(10, 10, 24));
  ImageKitDest memory;
  if (image.WriteImage(memory, CISImageEx::kKindPng) != CISImageEx::kOk || !memory.HasData()) {
    return false;
  }
  const std::vector<std::uint8_t> png = memory.Bytes();
  return image.LoadFromMemory(png, CISImageEx::kKindPng, 0) == CISImageEx::kOk &&
         image.GetWidth() == 10 && image.GetHeight() == 10;
}

// The file exports' road after the document was made: open, then the chosen drawing.
RIRA_SERVICE_ERROR_CODE DiagramFromFile(const char16_t* path, char16_t** result, bool isTemplate) {
  ExportScope scope;
  std::shared_ptr<CStradelDoc> document = CStradelDoc::Create();
  if (!document) return RIRA_SERVICE_FAILED;
  kResult open = kResult::Success();
  OpenLegacyFile(open, *document, InputText(path));
  if (!open.Ok()) return Answer(result, RIRA_SERVICE_FAILED, FailureText(open));
  std::wstring text;
  const int code = ConvertFirstDrawing(*document, text, isTemplate);
  return Answer(result, code == 0 ? RIRA_SERVICE_OK : RIRA_SERVICE_FAILED, text);
}

// The JSON description of a document that the open step filled.
RIRA_SERVICE_ERROR_CODE Description(CStradelDoc& document, const kResult& open, char16_t** result) {
  if (!open.Ok()) return Answer(result, RIRA_SERVICE_FAILED, FailureText(open));
  const std::wstring json = document.ToJson();
  if (json.empty()) {
    return Answer(result, RIRA_SERVICE_FAILED,
                  NotAvailableMessage(L"The JSON description of a case"));
  }
  return Answer(result, RIRA_SERVICE_OK, json);
}

}  // namespace
}  // namespace plotvane

namespace pv = plotvane;

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE initializePlotvane(char16_t** result) {
  return pv::Guarded(L"initializePlotvane", result, [&] {
    pv::PrepareLibraryOnce();
    if (!pv::ImagingWorks()) return pv::Answer(result, RIRA_SERVICE_FAILED, pv::kImagingFailed);
    return pv::Answer(result, RIRA_SERVICE_OK, L"");
  });
}

PLOTVANE_EXPORT void finalizePlotvane(void) {
  // The picture kit is started once per process and keeps only its own caches; stopping it
  // here would leave a later initializePlotvane, and a host that uses the same kit, without it.
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE convertLegacyDiagram(const char16_t* data,
                                                             char16_t** result) {
  return pv::Guarded(L"convertLegacyDiagram", result, [&] {
    pv::ExportScope scope;
    pv::ConversionOptions options = pv::ExportOptions(false);
    std::shared_ptr<pv::CStradelDoc> document = pv::CStradelDoc::Create();
    if (!document) {
      return pv::Answer(result, RIRA_SERVICE_FAILED, PV_FAILURE(pv::kStrDocAllocation).message);
    }
    pv::kResult open = pv::kResult::Success();
    pv::OpenLegacyString(open, *document, fw::WideToUtf8(pv::InputText(data)));
    if (!open.Ok()) return pv::Answer(result, RIRA_SERVICE_INPUT_ERROR, pv::FailureText(open));
    const pv::DrawingConversion conversion = pv::ConvertChosenDrawing(*document, options);
    return pv::Answer(result,
                      conversion.outcome == pv::DrawingConversion::kFailed ? RIRA_SERVICE_FAILED
                                                                           : RIRA_SERVICE_OK,
                      conversion.text);
  });
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE convertSingleDiagram(const PlotvaneBlock* handle,
                                                             char16_t** result,
                                                             int32_t isTemplate) {
  return pv::Guarded(L"convertSingleDiagram", result, [&] {
    pv::ExportScope scope;
    pv::ConversionOptions options = pv::ExportOptions(isTemplate != 0);
    pv::CStradelDoc document;
    std::unique_ptr<kShape> object;
    const wchar_t* error = nullptr;
    if (handle == nullptr || (handle->data == nullptr && handle->size != 0)) {
      error = pv::kDeserializationFailed;
    } else {
      const auto* bytes = static_cast<const std::uint8_t*>(handle->data);
      const GlobalBlock block(bytes, bytes + handle->size);
      try {
        object = kShape::ObjectFromMemory(&block);
      } catch (const fw::Exception&) {
        error = pv::kDeserializationSchemaError;
      }
      if (error == nullptr && dynamic_cast<kDrawing*>(object.get()) == nullptr) {
        error = pv::kDeserializationFailed;
      }
    }
    if (error != nullptr) return pv::Answer(result, RIRA_SERVICE_INPUT_ERROR, error);
    auto* drawing = static_cast<kDrawing*>(object.release());
    document.GetWorkbook()->AppendScene(std::unique_ptr<kDrawing>(drawing));
    const pv::DrawingConversion conversion = pv::ConvertDrawing(document, *drawing, options);
    return pv::Answer(
        result,
        conversion.outcome == pv::DrawingConversion::kSvg ? RIRA_SERVICE_OK : RIRA_SERVICE_FAILED,
        conversion.text);
  });
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE convertLegacyDiagramToTemplate(const char16_t* path,
                                                                       char16_t** result) {
  return pv::Guarded(L"convertLegacyDiagramToTemplate", result,
                     [&] { return pv::DiagramFromFile(path, result, true); });
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE loadDiagramFromFile(const char16_t* path,
                                                            char16_t** result) {
  return pv::Guarded(L"loadDiagramFromFile", result,
                     [&] { return pv::DiagramFromFile(path, result, false); });
}

PLOTVANE_EXPORT RIRA_SERVICE_ERROR_CODE loadDravelinFromFile(const char16_t* path,
                                                             char16_t** result) {
  return pv::Guarded(L"loadDravelinFromFile", result, [&] {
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
  return pv::Guarded(L"loadDravelinFromString", result, [&] {
    pv::ExportScope scope;
    std::shared_ptr<pv::CStradelDoc> document = pv::CStradelDoc::Create();
    if (!document) return RIRA_SERVICE_FAILED;
    pv::kResult open = pv::kResult::Success();
    pv::OpenLegacyString(open, *document, fw::WideToUtf8(pv::InputText(data)));
    return pv::Description(*document, open, result);
  });
}

PLOTVANE_EXPORT void plotvaneFreeString(char16_t* text) {
  if (text == nullptr) return;
  std::free(reinterpret_cast<unsigned char*>(text) - sizeof(std::uint32_t));
}
