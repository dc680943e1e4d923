// The drawing rules the field-measurement shapes share: mark and label sizes, the label box
// beside a mark, crosses, mark and outline kinds, the leader under a label, the line allowance
// and the print line width. Geometry is in logical units, y up; every rule reads the context.
//
// Rounding is the model's (RoundToInt: halves toward zero); integer divisions truncate.
// A rectangle is present when its width or height is positive; all zero is absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/SPoint.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/LRect.h"
#include "model/style/Style.h"
#include "settings/Setting.h"

class kShape;

namespace fm {

// Mark kinds of measured and reference points.
inline constexpr int kMarkPixel = 1;
inline constexpr int kMarkCross = 2;
inline constexpr int kMarkDiagonal = 3;
// Outline kinds.
inline constexpr int kOutlineNone = 0;
inline constexpr int kOutlineCircle = 1;
inline constexpr int kOutlineSquare = 2;
inline constexpr int kOutlineSquareCircle = 3;

// The value held to the 32-bit range (coordinates of damaged records stay finite).
[[nodiscard]] std::int32_t Sat(std::int64_t value);

[[nodiscard]] bool IsPresent(const LRect& rect);
[[nodiscard]] bool Contains(const LRect& rect, const SPoint& point);
// The point's square of half-size d.
[[nodiscard]] LRect SquareAround(const SPoint& point, std::int32_t d);
// Unites the rectangle into target; an all-zero target is replaced.
void Unite(LRect& target, const LRect& rect);
// The same for a point (a degenerate rectangle).
void Unite(LRect& target, const SPoint& point);

// The device's vertical resolution (96 without a device).
[[nodiscard]] int DeviceDpiY(const SDC& dc);
// MulDiv(points, dpi, 72) as the platform rounds it (half away from zero).
[[nodiscard]] std::int32_t PointsToPixels(int points, int dpi);
// Half-size of a mark of the given points (editor windows) or base length (elsewhere).
[[nodiscard]] std::int32_t SizeOfMark(const SDC& dc, int points, int baseLength);

}  // namespace fm

// Half-size of a station, reference-point or marker mark: 3 points on an editor's device, else
// 60 output units scaled to the drawing.
[[nodiscard]] std::int32_t FmMarkSize(const SDC& dc);
// Radius of a measured point: 4 points, else 80 output units.
[[nodiscard]] std::int32_t FmMeasuredRadius(const SDC& dc);
// Label font height in logical units from the section's "FontHeightPts" (points x 20); in an
// editor window divided by the zoom and the view scale so it keeps its screen size.
[[nodiscard]] std::int32_t FmLabelHeight(const SDC& dc, const setting::IntSetting& fontHeightPts);

namespace fm {

// The label box of text beside a mark of half-size d at p; absent for an empty text.
[[nodiscard]] LRect LabelBox(const SDC& dc, const SPoint& p, std::int32_t d,
                             const std::wstring& text);
// The text at the centre of the box.
void RiraLabel(SDC& dc, const LRect& box, const std::wstring& text);
// A line from the mark's centre to the label's bottom centre, then the label's underline.
void RiraLeader(SDC& dc, const LRect& mark, const LRect& label);
// The upright cross of the rectangle (nothing for an absent one).
void RiraCross(SDC& dc, const LRect& rect);
// The mark of the kind in the rectangle around p.
void RiraMark(SDC& dc, int markKind, const LRect& rect, const SPoint& p);
// The outline of the kind in the rectangle.
void RiraOutline(SDC& dc, int outlineKind, const LRect& rect);
// Half the style's line width plus 1 (no line counts as width 0).
[[nodiscard]] std::int32_t LineAllowance(const kStyle& style);
// The line width the print operations use when the style sets none.
[[nodiscard]] std::int32_t DefaultPrintLineWidth(const SDC& dc);

// The label font and text style applied for one draw call: a style inheriting the shape's, with
// a text node of the context's font at the label height, centred, in the text colour.
class LabelStyle {
 public:
  LabelStyle(SDC& dc, const kStyle& shapeStyle, const setting::IntSetting& fontHeightPts);
  LabelStyle(const LabelStyle&) = delete;
  LabelStyle& operator=(const LabelStyle&) = delete;

 private:
  kStyle style_;
  std::optional<SDCStyleScope> scope_;
};

// The shape's style for printing: a copy with the default print line width when the style sets
// none, applied for the scope's life.
class PrintStyle {
 public:
  PrintStyle(SDC& dc, const kStyle& shapeStyle);
  PrintStyle(const PrintStyle&) = delete;
  PrintStyle& operator=(const PrintStyle&) = delete;

 private:
  kStyle style_;
  std::optional<SDCStyleScope> scope_;
};

}  // namespace fm

namespace fw {
class Archive;
}

namespace fm {
// An extra flag word in its stored form: a byte 1 and the 32-bit value when not 0, else a byte
// 0 alone; read only from the first schema that has it (1), the value only after a byte 1.
void SerializeFlagWord(fw::Archive& archive, std::uint32_t& flags, int schema);
}  // namespace fm
