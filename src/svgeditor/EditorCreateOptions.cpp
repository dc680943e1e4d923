/*
 * Completes the caller's options for the editor page and packs the finished text into the page's
 * address. The text from MakeEditorCreateOptions is meant to be passed on to MakeEditorAddress,
 * which neither parses nor checks it.
 */
#include "svgeditor/EditorCreateOptions.h"

#include <stdexcept>

#include "foundation/BridgePayload.h"
#include "foundation/JsonUtil.h"
#include "shapes/picture/ImageLimits.h"

namespace svg {

std::wstring MakeEditorCreateOptions(const std::wstring& options,
                                     const std::vector<std::wstring>& features,
                                     const std::wstring& userId, const std::wstring& computerId) {
  JsonDocument document;
  // Valid JSON is not enough: "[1]" parses but is refused, because members can only be added to an
  // object.
  if (!JsonUtil::Parse(options.empty() ? std::wstring(L"{}") : options, document) ||
      !document.IsObject()) {
    throw std::runtime_error("unable to parse editor create options");
  }
  const JsonEntryList defaults = {
      {L"ready", std::wstring(L"onEditorReady")},
      {L"editorType", std::wstring(L"editor")},
      {L"serviceUrl", std::wstring(L"no-server")},
      {L"userId", userId.empty() ? std::wstring(L"no-user") : userId},
      {L"computerId", computerId},
      {L"requestTimeout", std::int32_t{15000}},
      {L"showToolbar", false},
      {L"readOnlyMode", false},
      {L"maxLogExceptions", std::int32_t{20}},
      {L"beginZIndex", std::int32_t{50}},
      {L"maxImportedImageSize", GetMaxImportedImageSize()},
      {L"scaledJPEGImageQuality", 0.65},
      {L"viewAreasEnabled", true},
      {L"localRasterizerEnabled", true},
      {L"showEmptyDiagramInfo", false},
      {L"desktopMode", true},
      {L"telemetryEnabled", false},
  };
  JsonUtil::AddMissingEntries(document, defaults);
  // Presence alone decides, so a caller's empty array or null keeps the feature words out.
  if (!document.HasMember(L"features")) {
    std::vector<JsonVariant> words(features.begin(), features.end());
    JsonUtil::SetVariantArray(document, L"features", words, document.GetAllocator());
  }
  return JsonUtil::ToString(document);
}

std::wstring MakeEditorAddress(const std::wstring& completeOptions) {
  std::wstring encoded;
  // The encoder takes UTF-16 text, two bytes a unit: "{}" goes in as 7B 00 7D 00. On failure any
  // partial output is dropped and the address ends in "?c=".
  if (!Base64EncodeUtf16(completeOptions, encoded)) encoded.clear();
  return std::wstring(kEditorAddress) + L"?c=" + encoded;
}

}  // namespace svg
