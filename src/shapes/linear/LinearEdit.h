// Pieces the linear shapes' editing code shares (lines, free stripes, parking rows): the
// repaint of a changed extent, the scale an edit measures in, the stroke's XOR rubber band and
// the profile commands with the outlines they put in place of a base, and the grab of an outline's
// handle. Internal to src/shapes/linear.
//
// Contract:
//  - InvalidateRect repaints the rectangle grown by kRepaintPixels device pixels on every side
//    (logical units through the context's pixel size; pixels taken as units without one). A null
//    event context repaints nothing.
//  - ScaleOf answers the machine's drawing's scale, else the event's context's, else a default
//    kScale.
//  - RiraRubberBand calls paint(dc) with a white XOR pen on a transparent background, so that
//    painting twice leaves the window as it was; a null context paints nothing.
//  - The profile outlines run from the base's start to its end; none keeps the base.
//  - GrabFigureHandle answers 1 when the figure gives a role to the shape's handle at the point:
//    the shape's drag tracker is then attached with the role's kind, its index in ints[0] and its
//    angle in value. It answers 0, and attaches nothing, when no handle is there or the figure
//    gives it no role. Without a handle cache the context builds one; without a context no handle
//    is found.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/draw/DrawConstants.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/OutlineFigure.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"

class kCmdMachine;
class kEvent;
class kEventContext;
class kFigure;
class kShape;

namespace linear_edit {

// Repaints reach this many pixels beyond the extent.
inline constexpr int kRepaintPixels = 28;
// The profile commands. "&Line" is the command the editor names Save.
inline constexpr int kCmdToLine = ids::commands::kShapeSave;
inline constexpr int kCmdToArc = ids::commands::kToArc;
inline constexpr int kCmdToMultipleArc = ids::commands::kToDoubleArc;
inline constexpr int kCmdToOffsetArc = ids::commands::kToOffsetArc;
// The label of a profile command's action.
inline constexpr unsigned kLabelSetProfile = ids::strings::kSetProfileLabel;
// Split and merge of the right button's item; each is its own label's string id.
inline constexpr std::uint32_t kCmdSplitSegment = ids::commands::kSplitSegment2;
inline constexpr std::uint32_t kCmdMergeSegments = ids::commands::kMergeSegments2;
// The lane width's fallback (logical units) when the setting is not a length.
inline constexpr std::int32_t kLaneWidthFallback = 50;

void InvalidateRect(kEventContext* context, const SDC* dc, LRect rect);

kScale ScaleOf(const kEvent& event, const kCmdMachine& machine);

template <typename Paint>
void RiraRubberBand(SDC* dc, Paint paint) {
  if (dc == nullptr) return;
  kStyle style;
  style.SetLineColorRgb(0xFFFFFF, 0);
  style.SetLineWeight(0);
  style.SetNoFill();
  style.SetRop2(fw::kR2XorPen);
  style.SetBkMode(fw::kTransparent);
  SDCStyleScope scope(*dc, style);
  paint(*dc);
}

// A straight line.
std::unique_ptr<outlineFigure> LineOf(const outlineFigure& base);
// A straight (flat) arc.
std::unique_ptr<outlineFigure> FlatArcOf(const outlineFigure& base);
// A chain through the base's start, middle and end.
std::unique_ptr<outlineFigure> MultipleArcOf(const outlineFigure& base);
// An offset arc over the chord, its offset half the scale's travel lane width, or a quarter of
// the chord when that is not larger.
std::unique_ptr<outlineFigure> OffsetArcOf(const outlineFigure& base, const kScale& scale);

int GrabFigureHandle(kShape& shape, const kFigure& figure, const SPoint& point, SDC* dc);

}  // namespace linear_edit
