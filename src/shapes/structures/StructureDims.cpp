// The structure's dimension lines on screen and in print: an opening's lines, showing and
// erasing in XOR (showing twice erases), the active draw with free label spots, the label pass
// of the print flags, and the extent of the outside lines.
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/TextMetrics.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Line.h"
#include "model/geom/RectOps.h"
#include "model/shape/DragTracker.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

namespace {

// Builds, places and draws the dimension lines of a structure. On screen a line is drawn in XOR
// style, so a second identical draw takes it off again. The structure's own lines stay in
// dimLines_ between draws and carry a drawn mark, while an opening's lines are built for one call
// and then discarded. Printing, and measuring the extent for it, refill dimLines_ with an offset
// based on the font and empty it afterwards, so the next screen draw builds its own.
constexpr std::uint8_t kRopXorPen = 7;
constexpr std::int32_t kHighlightColor = 0xFFFF;
constexpr std::int32_t kDimensionColor = 0xFF0000;

void MakeHighlight(kStyle& style) {
  style.SetLineColorRgb(kHighlightColor, 0);
  style.SetLinePattern(0);
  style.SetNoFill();
  style.SetRop2(kRopXorPen);
}

// |tmHeight| / 2 of the context's current font, or the fallback without text metrics.
double TextOffset(SDC& dc, double fallback, std::int32_t* height = nullptr) {
  fw::TextMetrics metrics{};
  // Without metrics height is left untouched, so a caller must preset it. The halving is in whole
  // numbers: a height of 25 gives 12.
  if (dc.Dc() != nullptr && dc.Dc()->GetTextMetrics(metrics)) {
    if (height != nullptr) *height = metrics.height;
    return std::abs(metrics.height / 2);
  }
  return fallback;
}

std::vector<kStructDimLine*> Refs(const std::vector<std::unique_ptr<kStructDimLine>>& lines) {
  std::vector<kStructDimLine*> refs;
  refs.reserve(lines.size());
  for (const auto& line : lines) refs.push_back(line.get());
  return refs;
}

}  // namespace

void scStructure::Qry_OpeningDims(const seWallElement& opening,
                                  std::vector<std::unique_ptr<kStructDimLine>>& out, SDC& dc) {
  kShape* shape = nullptr;
  const seWall* wall =
      walls_.Lookup(opening.Qry_LineId(), shape) ? dynamic_cast<seWall*>(shape) : nullptr;
  if (wall != nullptr) {
    const double q = Qry_DefaultDimOffset(dc);
    const olLn& base = wall->Qry_BaseLine();
    const SPoint mid = base.Qry_MidPoint();
    const SPoint left = base.Qry_OffsetPoint(mid, q);
    const SPoint right = base.Qry_OffsetPoint(mid, -q);
    const LRect extent = Qry_LinesExtent(walls_);
    const SPoint centre = RectCenter(extent);
    std::vector<seWall*> walls;
    CollectLines(walls_, walls);
    // The dimensions go by which side of the wall faces the middle of the structure. Only the
    // order of the distances matters, so the squares will do.
    const bool leftFacesCentre = left.DistanceSquared(centre) < right.DistanceSquared(centre);
    BuildWallSideDims(*wall, walls, leftFacesCentre, true, q, dc, out);
    if (angle_ != 0.0 && !out.empty()) TurnDimsIntoDisplayFrame(out, extent);
  }
  ScreenMeasure measure(dc);
  fw::DeviceContext* device = measure.Dc();
  if (device == nullptr) return;
  std::vector<std::unique_ptr<kStructDimLine>> kept;
  bool removed = false;
  // Runs from the back. Each handled slot of out is left null, so FindFreeLabelSpot is given a
  // list with null entries from the second turn on.
  for (std::size_t i = out.size(); i-- > 0;) {
    out[i]->LayoutLabelBeside(dc, *device);
    if (out[i]->FindFreeLabelSpot(out, this) != 0) {
      kept.push_back(std::move(out[i]));
    } else {
      out[i].reset();
      removed = true;
    }
  }
  // The order matters because ShowDimList draws only the first line of a group. If B is dropped
  // from A, B, C the result is C, A; if none is dropped it stays A, B, C.
  if (removed) {
    out = std::move(kept);
  } else {
    // Nothing removed: the list stays in its order.
    std::vector<std::unique_ptr<kStructDimLine>> inOrder;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) inOrder.push_back(std::move(*it));
    out = std::move(inOrder);
  }
}

void scStructure::ShowDimList(SDC& dc, std::span<kStructDimLine* const> lines) {
  std::vector<const std::wstring*> shown;
  for (kStructDimLine* line : lines) {
    const std::wstring& key = line->Qry_GroupKey();
    bool repeated = false;
    // Lines with the same group key count as one dimension, and only the first is drawn. An empty
    // key belongs to no group, so such lines are not held back.
    if (!key.empty()) {
      for (const std::wstring* earlier : shown) repeated = repeated || *earlier == key;
    }
    if (repeated) continue;
    line->RiraCached(dc);
    // Only the address of the key is kept, which holds as long as the lines outlive this loop.
    shown.push_back(&key);
  }
}

void scStructure::ShowWallDims(const seWall& wall, SDC& dc) {
  std::vector<kStructDimLine*> lines;
  Qry_WallDims(wall, dc, true, true, lines);
  if (!lines.empty()) ShowDimList(dc, lines);
}

void scStructure::ShowOpeningDims(const seWallElement& opening, SDC& dc) {
  std::vector<std::unique_ptr<kStructDimLine>> lines;
  Qry_OpeningDims(opening, lines, dc);
  ShowDimList(dc, Refs(lines));
}

void scStructure::EraseShownDims(std::span<kStructDimLine* const> lines, SDC& dc) {
  for (kStructDimLine* line : lines) {
    // A line that is not showing must be skipped, since an XOR draw would make it appear instead
    // of vanish.
    if (!line->Qry_Drawn()) continue;
    line->RiraCached(dc);
    // With the mark cleared, a second erase does not bring the line back.
    line->ClearDrawn();
  }
}

void scStructure::EraseWallDims(const seWall& wall, SDC& dc) {
  std::vector<kStructDimLine*> lines;
  Qry_WallDims(wall, dc, true, true, lines);
  EraseShownDims(lines, dc);
}

void scStructure::EraseHighlight(const kShape& member, SDC& dc) {
  kStyle highlight;
  MakeHighlight(highlight);
  SDCStyleScope scope(dc, highlight);
  if (const auto* wall = dynamic_cast<const seWall*>(&member)) {
    EraseWallDims(*wall, dc);
  } else if (const auto* opening = dynamic_cast<const seWallElement*>(&member)) {
    // An opening's lines are not kept, so they are built again and drawn over the shown ones. This
    // erases them only while the geometry is the same as when they were shown.
    ShowOpeningDims(*opening, dc);
  }
}

// Reaches just the lines held in dimLines_; those of an opening are taken off through
// EraseHighlight.
void scStructure::EraseAllShownDims(SDC& dc) {
  std::vector<kStructDimLine*> lines;
  for (const auto& line : dimLines_) lines.push_back(line.get());
  EraseShownDims(lines, dc);
}

void scStructure::ShowMemberDims(const kShape& member, SDC& dc) {
  kStyle highlight;
  MakeHighlight(highlight);
  SDCStyleScope scope(dc, highlight);
  if (const auto* wall = dynamic_cast<const seWall*>(&member)) {
    ShowWallDims(*wall, dc);
  } else if (const auto* opening = dynamic_cast<const seWallElement*>(&member)) {
    ShowOpeningDims(*opening, dc);
  }
}

void scStructure::RiraActive(SDC& dc) {
  kShape* focused = Qry_FocusedElement();
  if (focused != nullptr) {
    focused->RiraActive(dc);
    if (dynamic_cast<const seWall*>(focused) != nullptr) {
      std::vector<seWallElement*> openings;
      CollectOpeningsOfWall(walls_, focused->GetId(), openings);
      // The openings are drawn after the focused wall, so the wall does not cover them.
      for (seWallElement* opening : openings) opening->Rira(dc);
    }
    kStyle highlight;
    MakeHighlight(highlight);
    SDCStyleScope scope(dc, highlight);
    if (const auto* wall = dynamic_cast<const seWall*>(focused)) {
      ShowWallDims(*wall, dc);
    } else if (const auto* opening = dynamic_cast<const seWallElement*>(focused)) {
      ShowOpeningDims(*opening, dc);
    }
    return;
  }
  // Lines left from an earlier draw are used again; they are built only when the list is empty.
  if (dimLines_.empty()) BuildDimensionLines(dc, 0.0, 0);
  if (dimLines_.empty()) return;
  if (!handlePoint_) Qry_HandlePoint(dc);
  std::vector<kStructDimLine*> lines = Refs(dimLines_);
  for (std::size_t i = 0; i < lines.size();) {
    if (lines[i]->FindFreeLabelSpot(std::span<kStructDimLine* const>(lines), this) != 0) {
      ++i;
    } else {
      // Erasing moves the next line into slot i, so i stays put. Only the borrowed pointer goes:
      // the line remains in dimLines_ but is not drawn this time, and later lines no longer have
      // to avoid it.
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  ShowDimList(dc, lines);
}

void scStructure::RiraSelected(SDC& dc, int mode) {
  kShape* focused = Qry_FocusedElement();
  // A member being tracked draws its own feedback, and the structure's frame is then left out.
  if (focused != nullptr && focused->Qry_IsTracking()) {
    focused->RiraSelected(dc, mode);
    return;
  }
  frame_.Rira(dc);
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker != nullptr && tracker->DragKind == kDragRotate &&
      tracker->LastPoint.x != ksDragTracker::kNoPoint) {
    dc.MoveTo(tracker->Pivot);
    dc.LineTo(tracker->LastPoint);
  }
}

void scStructure::RiraSelected2(SDC& dc, int /*mode*/) {
  Rira(dc);
  RiraActive(dc);
}

void scStructure::RiraLabels(SDC& dc) {
  if ((printFlags_ & (kPrintExterior | kPrintInterior)) == 0) return;
  SDCStyleScope scope(dc, Style);
  // The screen's handle point is set aside while the print lines are built and placed, then put
  // back at the end.
  std::unique_ptr<SPoint> handle = std::move(handlePoint_);

  std::int32_t height = 0;
  // Measured after the structure's style is selected, since the metrics are those of the font
  // current in the context.
  const double offset = TextOffset(dc, Style.Qry_LineWeight(), &height);
  kStyle dimension;
  std::int32_t color = kDimensionColor;
  if (const ksText* name = Style.Qry_Text();
      name != nullptr && (name->IncludeBits & ksText::kIncludeTextColor) != 0) {
    color = name->TextColor.Color;
  }
  dimension.SetLineColorRgb(color, 0);
  dimension.SetLinePattern(0);
  // A height of 50 gives a weight of 2, and anything under 20 gives 0.
  dimension.SetLineWeight(std::abs(height / 20));
  dimension.SetFillRgb(color, 1, 0);
  SDCStyleScope dimensionScope(dc, dimension);

  BuildDimensionLines(dc, offset, 1);
  const bool both = (printFlags_ & kPrintExterior) != 0 && (printFlags_ & kPrintInterior) != 0;
  std::vector<kStructDimLine*> selected;
  for (const auto& line : dimLines_) {
    const bool outside = line->Qry_Outside();
    // With both flags set every line passes; otherwise the line's side must match the one flag
    // that is set.
    if (both || (outside && (printFlags_ & kPrintExterior) != 0) ||
        (!outside && (printFlags_ & kPrintInterior) != 0)) {
      selected.push_back(line.get());
    }
  }
  for (std::size_t i = 0; i < selected.size();) {
    if (selected[i]->FindFreeLabelSpotRotated(std::span<kStructDimLine* const>(selected), this) !=
        0) {
      ++i;
    } else {
      selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Repeats are sorted out after the label search, so a line that found no spot does not use up
  // its group's key.
  std::vector<const std::wstring*> drawn;
  for (kStructDimLine* line : selected) {
    const std::wstring& key = line->Qry_GroupKey();
    bool repeated = false;
    if (!key.empty()) {
      for (const std::wstring* earlier : drawn) repeated = repeated || *earlier == key;
    }
    if (repeated) continue;
    line->RiraForPrint(dc);
    drawn.push_back(&key);
  }
  handlePoint_ = std::move(handle);
  // These lines carry the print offset and must not be reused on screen; RiraActive builds new
  // ones when it finds the list empty.
  DropDimensionLines();
}

void scStructure::AddOutsideDimExtents(LRect& rect, SDC* dc, int mode) {
  if (dc == nullptr) return;
  if (dc->dimensionFlag != 0) {
    // With mode 0 the lines are taken as they are, even if there are none. Otherwise they are
    // rebuilt when missing or when made for another zoom.
    if (mode != 0 && (dimLines_.empty() || dimScale_ != dc->zoom)) BuildDimensionLines(*dc, 0.0, 0);
    for (const auto& line : dimLines_) {
      if (line->Qry_Outside()) UniteRects(rect, line->Qry_ExtentRect(dc, 1));
    }
    return;
  }
  if ((printFlags_ & kPrintExterior) == 0) return;
  // The style has to be in place before TextOffset reads the font's height.
  SDCStyleScope scope(*dc, Style);
  const double offset = TextOffset(*dc, Style.Qry_LineWeight());
  if (wallLines_.empty()) Recalculate();
  BuildDimensionLines(*dc, offset, 1);
  for (const auto& line : dimLines_) {
    if (line->Qry_Outside()) UniteRects(rect, line->Qry_ExtentRect(dc, 1));
  }
  DropDimensionLines();
}
