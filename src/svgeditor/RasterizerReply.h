// One reply of the rasterizer pool as the client keeps it: when it arrived and its four frames.
// A placeholder (empty key) marks a request sent and not yet answered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/RasterizerResult.h"
#include "svgeditor/RasterizerClock.h"

namespace svg {

struct RasterizerReply {
  RasterizerClock::TimePoint time;
  std::wstring key;
  std::wstring requestId;
  std::wstring data;
  std::wstring extra;

  // ParseErrorText of the data: 10 for empty data; else 0 with raw = the data and the error
  // text its "message" or "summary" (left as it was when the data is not JSON).
  [[nodiscard]] RasterizerResult getError(std::wstring& error, std::wstring& raw) const;
  // The image bytes of a data URL or bare base64 data; on 0 also the extra text.
  [[nodiscard]] RasterizerResult decodeImage(std::vector<std::uint8_t>& bytes, std::wstring& extra,
                                             std::wstring& error) const;
  // The data itself in UTF-8 (an already encoded image); empty data gives 10 with
  // "export image missing error".
  [[nodiscard]] RasterizerResult getImageUtf8(std::string& text, std::wstring& extra,
                                              std::wstring& error) const;
};

}  // namespace svg
