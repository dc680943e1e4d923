// Text output of the backstage controls in a rectangle: one line or word-wrapped, aligned,
// with an end ellipsis when it does not fit; mnemonic prefixes are not shown, and the mnemonic is
// underlined unless hidden (kDtHidePrefix) or the text is taken as it is (kDtNoPrefix).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fw/draw/Color.h"
#include "fw/draw/Rect.h"
#include "fw/draw/Size.h"

namespace fw {
class DeviceContext;
class ImageBuffer;
}  // namespace fw

namespace backstage {

// Format flags, numbered as the controls' drawing code numbers them.
inline constexpr unsigned kDtLeft = 0x0;
inline constexpr unsigned kDtCenter = 0x1;
inline constexpr unsigned kDtVCenter = 0x4;
inline constexpr unsigned kDtBottom = 0x8;
inline constexpr unsigned kDtWordBreak = 0x10;
inline constexpr unsigned kDtSingleLine = 0x20;
inline constexpr unsigned kDtNoClip = 0x100;
inline constexpr unsigned kDtNoPrefix = 0x800;
inline constexpr unsigned kDtEndEllipsis = 0x8000;
inline constexpr unsigned kDtHidePrefix = 0x100000;

// Draws the text with the context's font and colours; false without a font to measure with.
bool DrawText(fw::DeviceContext& dc, std::wstring_view text, const fw::Rect& rect, unsigned format);
// Greedy word wrap at spaces into lines no wider than width (a single long word keeps its own
// line); a line feed always breaks.
std::vector<std::wstring> WrapLines(const fw::DeviceContext& dc, std::wstring_view text, int width);
// The size of the text on one line; false without a font.
bool MeasureLine(const fw::DeviceContext& dc, std::wstring_view text, fw::Size& size);

// Composes the image (premultiplied ARGB) over the colour and copies it to (x, y); false for an
// empty image.
bool DrawImageOver(fw::DeviceContext& dc, const fw::ImageBuffer& image, int x, int y,
                   fw::ColorRef back);

}  // namespace backstage
