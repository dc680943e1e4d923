// The image object as bytes and data URLs in memory, for the editor bridge.
#include <string>
#include <vector>

#include "foundation/BridgePayload.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageKitDest.h"

unsigned CISImageEx::LoadFromBytes(const std::vector<std::uint8_t>& bytes, unsigned kind) {
  return LoadFromMemory(bytes, kind, 0);
}

unsigned CISImageEx::EncodeToMemory(unsigned kind, std::vector<std::uint8_t>& bytes) const {
  bytes.clear();
  // The memory destination grows with what the encoder writes, so no estimate of the encoded
  // size can cut a small image's headers short.
  ImageKitDest dest;
  if (const unsigned code = WriteImage(dest, kind)) return code;
  if (!dest.HasData()) return kNoMemory;
  bytes = dest.Bytes();
  return kOk;
}

unsigned CISImageEx::ToDataUrlUtf8(unsigned kind, bool prefix, std::string& text) const {
  std::wstring mime;
  if (ImageMimeType(kind, mime) != 0) return kBadParam;
  std::vector<std::uint8_t> bytes;
  if (const unsigned code = EncodeToMemory(kind, bytes)) return code;
  std::string base64;
  if (!Base64Encode(bytes, base64)) return kBadParam;
  text = prefix ? "data:" + Utf8FromWide(mime) + ";base64," + base64 : std::move(base64);
  return kOk;
}

unsigned CISImageEx::ToDataUrl(unsigned kind, bool prefix, std::wstring& text) const {
  std::string narrow;
  if (const unsigned code = ToDataUrlUtf8(kind, prefix, narrow)) return code;
  text = WideFromUtf8(narrow);
  return kOk;
}
