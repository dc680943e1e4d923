// The placed symbol's placing by drag-to-size, its handles, and the moving, turning and resizing
// drags. During a handle drag only the frame changes; the symbol follows at the drag's end.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/draw/DrawConstants.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/ParentResources.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/figure/FigureMath.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "resources/CursorIds.h"
#include "settings/SnapRotation.h"
#include "shapes/symbols/RSymb.h"

namespace {

// Turns mouse input into changes of the symbol's size, place and rotation. Placing applies its
// steps to the symbol itself, around the point where the drag began. For handles, CollectHandles
// fills the cache, Qry_HandleGrab finds the handle under the point and stores the drag's kind and
// start values in the drag tracker, and DragOffset changes frame_ from them. Ntfy_dragEnd then
// reads the result from the frame or the tracker, puts the frame back and makes the same change to
// the symbol.
constexpr std::uint64_t kRotateCursor = ids::cursors::kRotate;
constexpr std::int32_t kRotateCursorPriority = 3;
constexpr std::int32_t kPlacingCursorPriority = 5;

// White XOR pen of width 0, transparent background: drawn twice, the feedback is gone.
class PlacingFeedback {
 public:
  explicit PlacingFeedback(SDC* dc) {
    if (dc == nullptr) return;
    style_.SetLineColorRgb(0xFFFFFF, 0);
    style_.SetLinePattern(0);
    style_.SetLineWeight(0);
    style_.SetRop2(fw::kR2XorPen);
    style_.SetBkMode(fw::kTransparent);
    scope_.emplace(*dc, style_);
  }

 private:
  // The style outlives the scope that applies it.
  kStyle style_;
  std::optional<SDCStyleScope> scope_;
};

// Looks for a drawing in the machine, then the event's context, then its resources, and returns
// the scale of the first one found. The pointer refers into that drawing; it is null when none of
// the three has one.
const kScale* ScaleOf(const kEvent& event, const kCmdMachine* machine) {
  if (machine != nullptr && machine->Qry_Drawing() != nullptr)
    return &machine->Qry_Drawing()->Qry_Scale();
  if (const kEventContext* context = event.Qry_Context(); context && context->drawing)
    return &context->drawing->Qry_Scale();
  const kParentResources* resources = event.Qry_Resources();
  return resources != nullptr && resources->drawing != nullptr ? &resources->drawing->Qry_Scale()
                                                               : nullptr;
}

// Halved in 64 bits, so that far edges do not overflow.
SPoint CentreOf(const LRect& rect) {
  return SPoint(static_cast<std::int32_t>((std::int64_t{rect.left} + rect.right) / 2),
                static_cast<std::int32_t>((std::int64_t{rect.top} + rect.bottom) / 2));
}

// The counter-clockwise direction of the line, snapped to quarter turns within the tolerance.
double SnappedTurn(const SPoint& centre, const SPoint& point) {
  return SnapRotationAngle(kFullTurn - AngleOfLine(centre, point));
}

// Half the sides of the square of half side d shrunk to the proportions of the box; the square
// itself when the box has no area.
void ShrinkToBox(std::int32_t d, const LRect& box, std::int32_t& halfX, std::int32_t& halfY) {
  // Top minus bottom, since y grows upwards here. With d = 100 and a box 400 wide and 200 high,
  // halfX stays 100 and halfY becomes 100 * 200 / 400 = 50.
  const double w = static_cast<double>(box.right) - box.left;
  const double h = static_cast<double>(box.top) - box.bottom;
  halfX = d;
  halfY = d;
  if (!(w > 0.0 && h > 0.0)) return;
  if (w >= h) {
    halfY = RoundToInt(d * h / w);
  } else {
    halfX = RoundToInt(d * w / h);
  }
}

// A cursor named by its resource id ("4476" or "#4476"); no value for other names.
std::optional<std::uint32_t> CursorIdOfName(const std::wstring& name) {
  std::size_t at = !name.empty() && name.front() == L'#' ? 1 : 0;
  // A lone "#" is refused. Nine digits reach at most 999999999, so the id built below cannot
  // overflow 32 bits.
  if (at == name.size() || name.size() - at > 9) return std::nullopt;
  std::uint32_t id = 0;
  for (; at < name.size(); ++at) {
    if (!std::iswdigit(name[at])) return std::nullopt;
    id = id * 10 + static_cast<std::uint32_t>(name[at] - L'0');
  }
  return id;
}

}  // namespace

// ---- Placing ----

int kRSymb::Ntfy_toolMouse(event_mouse& event) {
  // Returns 0 while placing goes on, 2 when the button's release ends a drag and 1 when it comes
  // without one. During a drag a move erases the last image, resizes the symbol and draws it
  // again; the release leaves it erased.
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  PlacingFeedback feedback(dc);
  const bool shown = (tracker->State & ksRiraTracker::kActive) != 0;
  // Drawing the same shapes again with the XOR pen erases them. This has to come before SetSize
  // and MoveCenterTo, or the second pass would miss the old image.
  if (shown && dc != nullptr) displayShapes_.RiraAll(*dc);

  if (event.kind == event_mouse::kMove && (event.keyFlags & key_flags::kLeftButton) != 0 &&
      !shown) {
    tracker->StartPoint = event.previous;
    tracker->CurrentPoint = event.previous;
    tracker->State |= ksRiraTracker::kActive;
    // With the capture the window also gets the moves and the release from outside its area.
    if (context != nullptr && context->window != nullptr) context->window->SetCapture();
  }
  const bool started = (tracker->State & ksRiraTracker::kActive) != 0;
  if (started && (event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftUp)) {
    tracker->CurrentPoint = event.point;
    const SPoint& a = tracker->StartPoint;
    const SPoint& c = tracker->CurrentPoint;
    // The larger of the two distances is half the side. From (100, 100) to (160, 130) d is 60; a
    // box twice as wide as high then gives a size of 120 by 60.
    const std::int64_t d64 =
        std::max(std::llabs(std::int64_t{c.x} - a.x), std::llabs(std::int64_t{c.y} - a.y));
    const auto d = static_cast<std::int32_t>(std::min<std::int64_t>(d64, kMaxDimension));
    const kScale* scale = ScaleOf(event, nullptr);
    if (d > 0 && scale != nullptr) {
      LRect box;
      members_.Qry_BoundRect(box);
      std::int32_t halfX = 0;
      std::int32_t halfY = 0;
      ShrinkToBox(d, box, halfX, halfY);
      SetSize(2 * halfX, 2 * halfY, *scale);
      // Puts the centre back on the start point after the resize, so the symbol grows around it.
      MoveCenterTo(a);
    }
  }
  if (event.kind == event_mouse::kLeftUp) {
    if (started && context != nullptr && context->window != nullptr)
      context->window->ReleaseCapture();
    Style.RemoveRiraTracker();
    return started ? 2 : 1;
  }

  // Draws the image that the next event will erase; a drag that has just begun is drawn here for
  // the first time.
  if (started && dc != nullptr) displayShapes_.RiraAll(*dc);
  std::uint32_t cursor = Qry_ShapeCursor();
  if (started) {
    cursor = Qry_ShapeCursorAlt();
  } else if (const std::wstring name = Qry_Property(kPropDragCursor); !name.empty()) {
    if (const std::optional<std::uint32_t> id = CursorIdOfName(name)) {
      cursor = *id;
    } else {
      static std::atomic<bool> logged{false};
      // WAITS(named cursors): the event context carries cursor ids; a cursor named by text
      // shows the shape cursor.
      Log::NotAvailableOnce(logged, "kRSymb::Ntfy_toolMouse", "cursors named by text");
    }
  }
  if (context != nullptr) context->OfferCursor(cursor, kPlacingCursorPriority);
  return 0;
}

// ---- Handles ----

void kRSymb::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  frame_.BuildHandles(dc, cache->Handles);
  if (Qry_CanRotate() != 0) {
    const kRect& frame = frame_.Rect();
    // The rotate handle lies to the right of the frame's centre, kRotateHandlePixels beyond the
    // edge; luPerPixel turns those pixels into the dc's units. The minimum keeps the cast within
    // 32 bits, and the turn afterwards carries the point along with the frame.
    const double reach = frame.width / 2.0 + kRotateHandlePixels * dc.luPerPixel;
    SPoint point(static_cast<std::int32_t>(std::min<double>(
                     frame.centre.x + std::ceil(reach), std::numeric_limits<std::int32_t>::max())),
                 frame.centre.y);
    if (frame.rotation != 0.0) point.RotateAbout(frame.rotation, frame.centre);
    rotateHandlePoint_ = std::make_unique<SPoint>(point);
  }
  if (rotateHandlePoint_) {
    cache->Handles.push_back(
        std::make_unique<CCircleHandlePoint>(*rotateHandlePoint_, *rotateHandlePoint_, 0u,
                                             kRotateCursor, kRotateCursorPriority, 0, dc, -1));
  }
}

// Grabbing attaches the drag tracker: the symbol's state is part of what a grab starts.
int kRSymb::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kRSymb&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  const SPoint h = hit->anchor;
  int kind = 0;
  int index = 0;
  double value = 0.0;
  if (frame_.Qry_HandleRole(h, kind, index, value)) {
    ksDragTracker* tracker = self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kind, point);
    tracker->HandleParams.ints[0] = index;
    tracker->HandleParams.value = value;
    return 1;
  }
  if (rotateHandlePoint_ && h == *rotateHandlePoint_) {
    const SPoint centre = frame_.Qry_CenterPoint();
    ksDragTracker* tracker =
        self.Style.EnsureDragTracker(self, Qry_ExtentRect(dc, 0), kDragTurn, point);
    tracker->HandleParams.ints[0] = 0;
    // The handle's direction before the drag, measured as in SnappedTurn but not snapped.
    // Ntfy_dragEnd subtracts it: a start at 0.5 and an end at 1.2 turn the symbol by 0.7.
    tracker->HandleParams.value = kFullTurn - AngleOfLine(centre, *rotateHandlePoint_);
    tracker->Pivot = centre;
    // The frame at the start keeps the rotation the drag began with.
    tracker->Aux = std::make_unique<cfRect>(frame_.Rect());
    return 1;
  }
  return 0;
}

// ---- Drags ----

void kRSymb::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  tracker->CurrentPoint = point;
  // kNoPoint marks the first step, which is measured from the start of the drag.
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  switch (tracker->DragKind) {
    case kDragMove:
      frame_.Offset(WrapToInt32(std::int64_t{point.x} - tracker->LastPoint.x),
                    WrapToInt32(std::int64_t{point.y} - tracker->LastPoint.y));
      break;
    case kDragTurn: {
      const double turn = SnappedTurn(tracker->Pivot, point);
      // The turn is an absolute direction, so only its difference from the frame's present
      // rotation is applied: from 0.3 to 1.0 the frame turns by 0.7. Repeated moves at one point
      // add nothing.
      frame_.RotateAbout(turn - frame_.Qry_Rotation(), tracker->Pivot);
      break;
    }
    default:
      // Resizing takes the point itself rather than a step, so it returns without advancing
      // LastPoint.
      frame_.MoveHandle(point, tracker->DragKind, tracker->HandleParams.ints[0],
                        tracker->HandleParams.value, tracker->HandleParams.ints[1],
                        tracker->HandleParams.ints[2]);
      return;
  }
  tracker->LastPoint = point;
}

void kRSymb::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker != nullptr) {
    switch (tracker->DragKind) {
      case kDragMove: {
        // The dragged centre has to be read before ComputeFrame rebuilds the frame. Centres at
        // (100, 100) before and (150, 80) after give an offset of 50, -20.
        const SPoint moved = CentreOf(frame_.Qry_BoundRect());
        const SPoint start = CentreOf(tracker->StartBounds);
        ComputeFrame(frame_);
        Offset(WrapToInt32(std::int64_t{moved.x} - start.x),
               WrapToInt32(std::int64_t{moved.y} - start.y));
        break;
      }
      case kDragTurn: {
        const double turn = SnappedTurn(tracker->Pivot, tracker->CurrentPoint);
        const auto* start = dynamic_cast<const cfRect*>(tracker->Aux.get());
        // The frame gets back the rotation it had at the grab before the symbol is turned; without
        // a cfRect in Aux it keeps its present one.
        frame_.SetRotation(start != nullptr ? start->Qry_Rotation() : frame_.Qry_Rotation());
        RotateAbout(turn - tracker->HandleParams.value, tracker->Pivot);
        break;
      }
      default: {
        // The size reached by the drag, saved before ComputeFrame overwrites it.
        const std::int32_t width = frame_.Qry_Width();
        const std::int32_t height = frame_.Qry_Height();
        ComputeFrame(frame_);
        const kScale* scale = ScaleOf(event, &machine);
        if (scale == nullptr) break;
        // The corner two steps on from the grabbed index stays in place: 0 gives 2 and 3 gives 1.
        // Adding 6 instead of 2 keeps the result within 0 to 3 for negative indices too, as -1
        // gives 1.
        const auto kept = static_cast<std::size_t>(((tracker->HandleParams.ints[0] % 4) + 6) % 4);
        cfRect before;
        ComputeFrame(before);
        SetSize(width, height, *scale);
        SetSize(width, height, *scale);
        cfRect after;
        ComputeFrame(after);
        const SPoint& from = before.Rect().corners[kept];
        const SPoint& to = after.Rect().corners[kept];
        // The resize may have shifted the kept corner; this move brings it back. If it went from
        // (0, 0) to (10, -5), the translation is (-10, 5).
        if (from != to) {
          kMatrix move;
          move.SetTranslation(WrapToInt32(std::int64_t{from.x} - to.x),
                              WrapToInt32(std::int64_t{from.y} - to.y));
          kMatrix product;
          EnsurePlacement();
          kMatrix::Multiply(matrix_, move, product);
          matrix_ = product;
        }
        RecalcFrame();
        break;
      }
    }
  }
  kShape::Ntfy_dragEnd(event, machine);
}
