// The callout's presentation: the note box's layout, drawing in the three note styles, the
// extent and the handles.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/draw/Size.h"
#include "fw/draw/TextMetrics.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/RectOps.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "resources/CursorIds.h"
#include "shapes/linear/Callout.h"

namespace {

// The margin's fallback and the context's default size unit, in device pixels.
constexpr double kMarginPixels = 8.0;
constexpr double kDefaultSizeUnitPixels = 8.0;
// How far right of the box's edge the rotation handle sits, in device pixels.
constexpr double kRotationHandlePixels = 15.0;
constexpr std::int32_t kHandlePriority = 3;

}  // namespace

// ---- Note box ----

void kCallout::UpdateNoteBox(SDC& dc) {
  // The result depends on the font and scale current in dc, so the context must be set up for the
  // callout before the call.
  std::wstring text = Qry_Text();
  if (text.empty()) text = kNewNoteText;
  fw::Size extent = dc.TextExtent(text);
  // At least 1 x 1, so that the box never counts as empty in Qry_BoundRect.
  if (extent.cx <= 0 || extent.cy <= 0) extent = fw::Size{1, 1};
  std::int64_t margin = 0;
  fw::TextMetrics metrics;
  if (dc.Dc() != nullptr && dc.Dc()->GetTextMetrics(metrics)) {
    // Text metrics are in logical units, as the extent is.
    margin = std::abs(metrics.height / 5);
  } else {
    margin = static_cast<std::int64_t>(std::ceil(kMarginPixels * dc.luPerPixel));
  }
  const std::int64_t lineWidth = Qry_LineWidth();
  const SPoint note = leader_.Qry_EndPoint();
  // The margin is added once per direction, half of it falling on each side. An extent of 400 x
  // 100 with line width 4 and margin 20 gives 424 x 124.
  kRect box(note, static_cast<std::int32_t>(extent.cx + lineWidth + margin),
            static_cast<std::int32_t>(extent.cy + lineWidth + margin), 0.0);
  if (noteStyle_ == kStyleUnderlined && leader_.Qry_StartPoint().y == note.y) {
    // The text sits on the leader: the box's bottom edge on the leader's y.
    box.centre.y = note.y + box.height / 2;
  }
  if (noteAngle_ != 0.0) box.rotation = noteAngle_;
  box.BuildCorners();
  // The whole box is replaced, and its corners must be current on return: Rira draws the underline
  // from them and Qry_BoundRect takes its extent from them.
  noteBox_ = cfRect(box.centre, box.width, box.height, box.rotation);
  noteBox_.RecalcCorners();
  layoutNeeded_ = 0;
}

// ---- Drawing ----

std::int32_t kCallout::Qry_SizeUnitFor(SDC& dc) const {
  // A context without a workbook, or with a scene id that finds no drawing, falls through to the
  // pixel default.
  if (dc.workbook != nullptr) {
    if (const kDrawing* drawing = dc.workbook->FindSceneById(dc.sceneId)) {
      return drawing->Qry_SizeUnit();
    }
  }
  return static_cast<std::int32_t>(std::ceil(kDefaultSizeUnitPixels * dc.luPerPixel));
}

double kCallout::Qry_ArrowLength(SDC& dc) {
  if (arrow_.kind == lnTerm::kNone) return 0.0;
  if (arrow_.size == 0) {
    // The size is stored in the callout, not just used for this drawing. RebuildArrow may still
    // limit it to the line width and leader, so the length is read afterwards.
    arrow_.SetLength(Qry_SizeUnitFor(dc));
    RebuildArrow();
  }
  const double length = arrow_.size;
  // A size of 80 trims the leader by 40 for kArrowBar and by 80 for the other kinds.
  return arrow_.kind == lnTerm::kArrowBar ? length / 2.0 : length;
}

void kCallout::RiraLeader(SDC& dc, double arrowLength) {
  leader_.RiraTrimmed(dc, arrowLength, 0.0);
}

void kCallout::Rira(SDC& dc) {
  // The style has to be active before UpdateNoteBox measures the text. Recording the zoom lets
  // RiraActive skip a layout that still fits.
  SDCStyleScope scope(dc, Style);
  layoutZoom_ = dc.zoom;
  UpdateNoteBox(dc);
  const double arrowLength = Qry_ArrowLength(dc);
  const Quad& corners = noteBox_.Rect().corners;
  switch (noteStyle_) {
    case kStyleUnderlined: {
      const bool horizontal = leader_.Qry_StartPoint().y == leader_.Qry_EndPoint().y;
      // A slanted leader runs to the centre of the box, so it is drawn first and the fill covers
      // its inner part. A level leader lies on the box's bottom edge and is drawn after the fill,
      // which would otherwise hide part of it.
      if (!horizontal) RiraLeader(dc, arrowLength);
      {
        kStyle fillOnly;
        fillOnly.SetLineColorRgb(viColor::kNone, 0);
        const SDCStyleScope fillScope(dc, fillOnly);
        noteBox_.Rira(dc);
      }
      // The inner block has ended the fill style by now, so the underline gets the callout's own
      // line colour.
      dc.MoveTo(corners[1]);
      dc.LineTo(corners[2]);
      if (horizontal) RiraLeader(dc, arrowLength);
      break;
    }
    case kStyleNoOutline: {
      // The leader comes before the scope without a line colour, as it would otherwise not be
      // visible.
      RiraLeader(dc, arrowLength);
      kStyle fillOnly;
      fillOnly.SetLineColorRgb(viColor::kNone, 0);
      const SDCStyleScope fillScope(dc, fillOnly);
      noteBox_.Rira(dc);
      break;
    }
    default:
      RiraLeader(dc, arrowLength);
      noteBox_.Rira(dc);
      break;
  }
  if (const std::wstring text = Qry_Text(); !text.empty()) {
    const kRect& r = noteBox_.Rect();
    // The rectangle is the unturned box with its top at the larger y; the angle is passed
    // separately to RiraTextLines. A 424 x 124 box centred on (500, 300) gives left 288, top 362,
    // right 712 and bottom 238.
    const LRect rect{r.centre.x - r.width / 2, r.centre.y + r.height / 2, r.centre.x + r.width / 2,
                     r.centre.y - r.height / 2};
    std::vector<std::wstring> lines;
    // No wrapping is needed, since the box was sized from this same text.
    dc.LayoutTextLines(text, lines, rect, SDC::kWrapNone);
    Quad covered{};
    dc.RiraTextLines(covered, lines, rect, noteAngle_);
  }
  if (arrow_.kind != lnTerm::kNone) {
    // Rebuilt from the current leader and line width, then drawn last so that the head lies on
    // top.
    RebuildArrow();
    arrow_.Rira(dc);
  }
}

void kCallout::RiraOutline(SDC& dc) {
  leader_.Rira(dc);
  noteBox_.Rira(dc);
}

void kCallout::RiraActive(SDC& dc) {
  // The text's extent in logical units can change with the zoom, so a new zoom calls for a layout
  // even when nothing else has changed.
  if (dc.zoom != layoutZoom_ || layoutNeeded_ != 0) {
    layoutZoom_ = dc.zoom;
    UpdateNoteBox(dc);
  }
  RiraOutline(dc);
}

void kCallout::RiraSelected(SDC& dc, int /*mode*/) {
  layoutZoom_ = dc.zoom;
  UpdateNoteBox(dc);
  RiraOutline(dc);
}

LRect kCallout::Qry_ExtentRect(SDC* dc, int flag) const {
  if (dc != nullptr && (flag != 0 || layoutNeeded_ != 0)) {
    // Laying out writes noteBox_ and the flag, hence the cast in a const query. Without a context
    // the box of the last layout is used as it is.
    const_cast<kCallout&>(*this).UpdateNoteBox(*dc);
  }
  LRect box = Qry_BoundRect();
  // Qry_BoundRect covers the leader and the note box, so the arrow head has to be added here.
  arrow_.Qry_UnionBounds(box);
  return box;
}

// ---- Handles ----

SPoint kCallout::Qry_RotationHandlePoint(const SDC& dc) const {
  const kRect& r = noteBox_.Rect();
  // Half the width plus 15 pixels, measured from the centre along the note's angle, so the handle
  // turns with the note. A width of 424 at 2 units per pixel gives 212 + 30 = 242: from centre
  // (500, 300) the handle is at (742, 300) for angle 0.
  const double reach = std::ceil(r.width / 2.0 + kRotationHandlePixels * dc.luPerPixel);
  const double x = r.centre.x + reach * std::cos(noteAngle_);
  const double y = r.centre.y + reach * std::sin(noteAngle_);
  return SPoint(static_cast<std::int32_t>(std::lround(x)),
                static_cast<std::int32_t>(std::lround(y)));
}

void kCallout::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  const SPoint anchor = leader_.Qry_StartPoint();
  cache->Handles.push_back(std::make_unique<CRectHandlePoint>(
      anchor, anchor, 0u, CHandlePoint::kCrossCursor, kHandlePriority, 1, dc, -1));
  // The position depends on the box and the zoom, so it is computed anew with each handle build
  // and kept in the member.
  rotationHandle_ = Qry_RotationHandlePoint(dc);
  cache->Handles.push_back(std::make_unique<CCircleHandlePoint>(
      rotationHandle_, rotationHandle_, 0u, ids::cursors::kRotate, kHandlePriority, 0, dc, -1));
}
