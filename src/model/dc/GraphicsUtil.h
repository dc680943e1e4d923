// Small graphics services: registering a command's vector icons, and wrapping text into lines
// that fit a width.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class VectorIconManager;

namespace GraphicsUtil {

// Fallback images when a command's own icon cannot be registered.
constexpr std::uint32_t kFallbackNormalIcon = 104099;
constexpr std::uint32_t kFallbackDisabledIcon = 104098;
constexpr int kIconWidth = 32;

// Registers both images of one command from the locale library's icons (looked up by the low 16
// bits of the id). A refused image is logged and replaced by its fallback; false only when a
// fallback is refused too.
bool LoadVectorIcon(VectorIconManager& manager, std::uint32_t disabledIconId,
                    std::uint32_t normalIconId, std::uint32_t commandId);

// How many leading characters of the text fit on one line of the width (which it may change).
using MeasureFn = std::function<int(std::wstring_view text, int& width)>;

// Breaks the text at CR LF into paragraphs and wraps each; at most maxLines lines (0 counts as
// 1). Answers how many characters the lines consumed, line breaks included.
int WrapText(std::wstring_view text, int width, int maxLines, const MeasureFn& measure,
             std::vector<std::wstring>& lines);
// Wraps one paragraph into lines (appended); a line ends after white space where it can. Stops
// before the last allowed line when text would be left over. Answers the characters placed.
int WrapParagraph(std::wstring_view paragraph, bool last, int width, int maxLines,
                  const MeasureFn& measure, std::vector<std::wstring>& lines);

}  // namespace GraphicsUtil
