/*
 * Turns the stored frames of a reply into an error text, image bytes or UTF-8 text, and returns
 * failures as codes next to a message.
 */
#include "RasterizerReply.h"

#include <stdexcept>

#include "foundation/BridgePayload.h"

namespace svg {

RasterizerResult RasterizerReply::getError(std::wstring& error, std::wstring& raw) const {
  return static_cast<RasterizerResult>(ParseErrorText(data, error, raw));
}

RasterizerResult RasterizerReply::decodeImage(std::vector<std::uint8_t>& bytes,
                                              std::wstring& extraText, std::wstring& error) const {
  const auto code = static_cast<RasterizerResult>(DecodeDataUrl(data, bytes, error));
  // The caller's extra text stays untouched when decoding fails.
  if (code == kRasterizerOk) extraText = extra;
  return code;
}

RasterizerResult RasterizerReply::getImageUtf8(std::string& text, std::wstring& extraText,
                                               std::wstring& error) const {
  if (data.empty()) {
    error = L"export image missing error";
    return kRasterizerError;
  }
  // The conversion can throw; the exception ends here as a code, and text keeps its earlier value
  // because the assignment is not reached.
  try {
    text = Utf8FromWide(data);
  } catch (const std::exception& failure) {
    error = L"Image UTF8 encoding exception: " + WideFromUtf8(failure.what());
    return kRasterizerError;
  }
  extraText = extra;
  return kRasterizerOk;
}

}  // namespace svg
