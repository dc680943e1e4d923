// Inherited styles as the writers see them (`kParentResources::GetEffectiveStyle` and its two
// companions): the drawing, the current layer and the parent chain are visited from the shape
// being written outward, and each line, fill and text attribute comes from the first element
// that sets it, over fixed defaults (black solid line, white solid fill, 12 pt "Arial" black on
// white, centred both ways, margin 0).
#pragma once

#include <cstdint>
#include <string>

#include "fw/core/LogFont.h"

class kBaseStyle;
class ksFill;
class ksText;
struct kParentResources;

namespace plotvane {

// Fills the three caller-owned styles in place; never fails. The text, margin and layout mode
// come only from the last element visited first (the shape itself) when it has a text node.
void GetEffectiveStyle(const kParentResources& parents, kBaseStyle& line, ksFill& fill,
                       ksText& text);
// The width of the innermost chain entry whose style head sets one, else the layer's, else the
// drawing's (0 when the drawing's line colour is none).
[[nodiscard]] std::uint16_t GetEffectiveLineWidth(const kParentResources& parents);
// The current layer's name; empty without one.
[[nodiscard]] std::wstring GetLayerName(const kParentResources& parents);
// The library's default text font: height -240 (12 pt), character set 1, the default face.
[[nodiscard]] fw::LogFont DefaultTextFont();

}  // namespace plotvane
