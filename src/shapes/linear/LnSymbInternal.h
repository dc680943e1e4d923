// Pieces the symbol line's files share. Internal to src/shapes/linear.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/geom/LRect.h"

class kShape;
class kStyle;

namespace lnsymb {

// The style's line weight, 0 while it draws no line.
[[nodiscard]] std::int32_t EffectiveWeight(const kStyle& style);
// The own line weight, fill state and persistent nodes of a chain laid over the target chain.
void LayOwnSettings(const kStyle& own, kStyle& target);
// The union of the rects, all-zero ones skipped.
void UnionInto(LRect& total, const LRect& rect);
// The member bounds the fill band.
[[nodiscard]] bool IsFillEdge(const kShape& member);
// The integer after "_width_=" up to ';', CR or LF; 0 without the key.
[[nodiscard]] std::int64_t WidthField(std::wstring_view text);

}  // namespace lnsymb
