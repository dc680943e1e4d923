// The crater's editing: the attribute commands (label texts, colours, line width), typing and
// the label popup, the placement drag, the handles with their drags and feedback, and the
// transforms.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/Point.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/cmd/TextEntry.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/figure/FigureMath.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/LabelText.h"
#include "model/shape/RiraTracker.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "resources/CursorIds.h"
#include "resources/StringIds.h"
#include "settings/SnapRotation.h"
#include "shapes/annotation/Crater.h"

namespace {

// Edits a crater through commands, keys, mouse drags and transforms, and calls Rebuild after a
// change so that the derived lines follow the ellipse, the angles and the depth. Attribute
// commands take a snapshot first, change the state, then hand the snapshot to the command machine.
// For drags, CollectHandles fills the handle cache, Qry_HandleGrab turns a hit handle into a drag
// tracker, and DragOffset reads that tracker on each move to change the shape. The tracker's kind
// and parameters are therefore a contract between grabbing and dragging, and both sides must
// change together.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The full turn and the tolerance of the cursor's angle rule.
constexpr double kCursorTurn = 6.28318531;
constexpr double kAngleTolerance = 0.0087266465;
// Bounds the normalising loops in CursorForAngle, so a very large angle cannot keep them running.
// An angle still out of range after three turns is treated as 0.
constexpr int kMaxTurns = 3;
constexpr int kDegreesPerCursor = 15;
// A double click and the cursor priorities.
constexpr int kDoubleClick = 3;
constexpr std::int32_t kPlacementCursorPriority = 5;
constexpr std::int32_t kHandlePriority = 3;
// Pixels the label's repaint reaches beyond the extent.
constexpr double kRepaintPixels = 28.0;
// The rotation handle stands this many pixels beyond the ellipse's right end, the line handles
// this far inside their lines.
constexpr double kRotationHandlePixels = 12.0;
constexpr double kLineHandlePixels = 9.0;
// Visible ASCII characters start a label.
constexpr wchar_t kFirstVisible = 0x21;
constexpr wchar_t kLastVisible = 0x7E;
// The width limits, in points.
constexpr std::wstring_view kLeastWidth = L".5 ";
constexpr std::wstring_view kMostWidth = L"10 ";

SDC* DcOf(const kEvent& event) { return event.Qry_Dc(); }

// The event's context wins over the drawing, so lengths are parsed in the scale of the view where
// the event arose. The result is null when there is neither, and callers must check it.
const kScale* ScaleOf(const kEvent& event, kCmdMachine& machine) {
  if (const SDC* dc = event.Qry_Dc()) return &dc->scale;
  if (const kDrawing* drawing = machine.Qry_Drawing()) return &drawing->Qry_Scale();
  return nullptr;
}

// Callers must serialize the crater before their first change, since the snapshot has to hold the
// old state. Ownership of the block passes to the command.
void AddMorph(kCmdMachine& machine, std::unique_ptr<GlobalBlock> snapshot, unsigned label) {
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{}, label));
}

// The rect grown by the device pixels on every side (one unit a pixel without a context).
LRect Inflated(LRect rect, const SDC* dc, double pixels) {
  const double perPixel = dc != nullptr ? dc->luPerPixel : 1.0;
  // Rounding up keeps the margin from falling short of the requested pixels: at 1.3 units a pixel,
  // 28 pixels give 36.4 and so 37 units.
  InflateClamped(rect, static_cast<std::int64_t>(std::ceil(perPixel * pixels)));
  return rect;
}

void Repaint(kEvent& event, const LRect& rect) {
  if (kEventContext* context = event.Qry_Context()) context->InvalidateLogicalRect(rect);
}

// The first of the point unit's names ("PT").
std::wstring PointUnitName() {
  const std::wstring names = fw::StringTable::Load(ids::strings::kUnitWordsPoint);
  // Without a '|' in the string, find gives npos and substr returns the whole string, so a single
  // name works too.
  return names.substr(0, names.find(L'|'));
}

}  // namespace

// ---- The cursor rule ----

std::uint32_t kCrater::CursorForAngle(double angle) {
  // One turn count serves both loops. The angle is then folded into half a turn, because a two-way
  // resize cursor looks the same in opposite directions, and rounded to the nearest 15-degree
  // step. For example, 200 degrees folds to 20, which gives step 1 with a remainder of 5, so the
  // second cursor is used.
  int turns = 0;
  while (angle < 0.0 && turns < kMaxTurns) {
    angle += kCursorTurn;
    ++turns;
  }
  while (angle > kCursorTurn && turns < kMaxTurns) {
    angle -= kCursorTurn;
    ++turns;
  }
  if (angle < 0.0 || angle > kCursorTurn) angle = 0.0;
  // Values within about half a degree of zero or of a full turn become exactly 0, so rounding
  // noise on an upright shape does not pick a neighbouring cursor.
  if (std::fabs(angle) < kAngleTolerance || std::fabs(angle - kCursorTurn) < kAngleTolerance) {
    angle = 0.0;
  }
  if (angle >= kPi) angle -= kPi;
  const int d = RadiansToDegrees(angle);
  int b = d / kDegreesPerCursor;
  // Only a remainder of 8 or more rounds up, since 15 / 2 is 7 in integers: 100 degrees is step 6
  // with remainder 10 and becomes step 7, while 97 stays at step 6.
  if (d % kDegreesPerCursor > kDegreesPerCursor / 2) ++b;
  // Rounding up near the half turn can leave the cursor range, and such a step falls back to the
  // first cursor.
  if (b < 0 || b >= kAngleCursorCount) return kFirstAngleCursor;
  return kFirstAngleCursor + static_cast<std::uint32_t>(b);
}

// ---- Attribute commands ----

int kCrater::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  SDC* dc = DcOf(event);
  if (word == L"SETCUSTOMTEXT") {
    const int index = event.number1;
    // Only labels 0 to 2 exist: another index changes nothing and records no step.
    if (index < 0 || index >= kLabelCount) return 1;
    std::wstring text = event.value;
    const auto limit = static_cast<std::size_t>(std::max(0, MaxLabelLength()));
    // Cut before the comparison below, so an over-long text whose kept part equals the current
    // label counts as no change.
    if (text.size() > limit) text.resize(limit);
    // Invalidated before the label changes, while the extent still covers the old text. The extra
    // margin leaves room around the label.
    Repaint(event, Inflated(Qry_ExtentRect(dc, 1), dc, kRepaintPixels));
    if (text == Qry_IdentString(index)) return 1;
    auto snapshot = SerializeToMemory(*this);
    // Failing here leaves the crater untouched, because nothing has been changed yet. The colour
    // and width commands keep the same order.
    if (!snapshot) return 0;
    labelTexts_[static_cast<std::size_t>(index)] = text;
    // The labels are drawn by the text node: a crater without text gets "*".
    if (Qry_Text().empty()) EnsureLabelText(*this, machine.Qry_Drawing(), machine.Qry_Path(), L"*");
    Rebuild();
    AddMorph(machine, std::move(snapshot), ids::strings::kFormSetText);
    return 1;
  }
  if (word == L"CUSTOMCOLORSET") {
    const std::int32_t colour = event.number1;
    const int kind = event.number2;
    Repaint(event, Qry_ExtentRect(dc, 1));
    // Only the three kinds have a colour to set.
    if (kind < 0 || kind > 2 || colour == Qry_KindColor(kind)) return 1;
    auto snapshot = SerializeToMemory(*this);
    if (!snapshot) return 0;
    // The outline colour lives in Style, while the colours of the dimension lines and the depth
    // line are the crater's own members. The last branch can stand for kind 2 only because the
    // range was checked above.
    if (kind == 0) {
      Style.SetLineColorRgb(colour, 0);
    } else if (kind == 1) {
      dimLineColour_ = colour;
    } else {
      depthLineColour_ = colour;
    }
    Rebuild();
    AddMorph(machine, std::move(snapshot), ids::strings::kSetColorLabel);
    return 1;
  }
  if (word == L"LINEWIDTH") {
    std::int32_t width = event.number1;
    // Limits the width to between half a point and ten points, converted to logical units by the
    // scale. Without a scale the requested width stands, and a limit that does not parse is
    // skipped on its own.
    if (const kScale* scale = ScaleOf(event, machine)) {
      const std::wstring unit = PointUnitName();
      std::int32_t least = 0;
      std::int32_t most = 0;
      if (scale->ParseLengthText(std::wstring(kLeastWidth) + unit, least)) {
        width = std::max(width, least);
      }
      if (scale->ParseLengthText(std::wstring(kMostWidth) + unit, most)) {
        width = std::min(width, most);
      }
    }
    // Compared after limiting, so asking for 20 points when the line is already 10 wide records
    // nothing.
    if (width == Style.LineWeightLu) return 1;
    auto snapshot = SerializeToMemory(*this);
    if (!snapshot) return 0;
    Repaint(event, Qry_ExtentRect(dc, 1));
    Style.SetLineWeight(width);
    Rebuild();
    AddMorph(machine, std::move(snapshot), ids::strings::kSetWidthLabel);
    return 1;
  }
  return kShape::Exec_shapeAttrib(event, machine);
}

// ---- Mouse and keys ----

int kCrater::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind == kDoubleClick) {
    // The first dimension label is the default when one of the three lines is missing, because the
    // distances can be compared only when all exist.
    int index = kLabelDim1;
    if (dimLine1_ && dimLine2_ && depthLine_) {
      const double d1 = dimLine1_->Qry_Distance(event.point);
      const double d2 = dimLine2_->Qry_Distance(event.point);
      const double d3 = depthLine_->Qry_Distance(event.point);
      // The depth label wins only when its line is strictly nearer than both others, and a tie
      // between the dimension lines goes to the first. With distances 5, 3 and 4 the smaller
      // dimension distance is not above 4, and 5 > 3 then selects the second dimension.
      if (std::min(d1, d2) > d3) {
        index = kLabelDepth;
      } else if (d1 > d2) {
        index = kLabelDim2;
      }
    }
    SDC* dc = DcOf(event);
    SPoint at = event.point;
    if (dc != nullptr) {
      // The crater's style has to be in force while the label is measured, since the box depends
      // on the text size. Without a box the popup opens at the click.
      SDCStyleScope scope(*dc, Style);
      LRect box;
      if (Qry_LabelBox(*dc, index, box)) {
        // The sums are made in 64 bits because two edges near the end of the range would overflow
        // 32 bits before the halving.
        at = SPoint(static_cast<std::int32_t>((std::int64_t{box.left} + box.right) / 2),
                    static_cast<std::int32_t>((std::int64_t{box.top} + box.bottom) / 2));
      }
    }
    const fw::Point client =
        dc != nullptr ? fw::Point{dc->LPtoDPX(at.x), dc->LPtoDPY(at.y)} : fw::Point{at.x, at.y};
    const std::wstring before = labelTexts_[static_cast<std::size_t>(index)];
    std::wstring text = before;
    // A cancelled entry or an unchanged text sends no command. An accepted one goes through
    // SETCUSTOMTEXT, so the length limit, the snapshot and the repaint are the same as for any
    // other caller.
    if (TextEntryPopup::Ask(event.Qry_Window(), client, text, MaxLabelLength()) && text != before) {
      event_shapeAttrib set(event.Qry_Context(), L"SETCUSTOMTEXT", L"", text, L"", index, 0,
                            nullptr);
      Exec_shapeAttrib(set, machine);
    }
    return 1;
  }
  if (event.kind == event_mouse::kRightUp) {
    kEventContext* context = event.Qry_Context();
    if (context == nullptr) return 0;
    context->popupMenu = kContextMenu;
    context->popupPoint = event.point;
    return 1;
  }
  return kShape::Ntfy_mouseClick(event, machine);
}

int kCrater::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  const bool visible = event.kind == event_keyboard::kCharacter && event.keyCode >= kFirstVisible &&
                       event.keyCode <= kLastVisible;
  // Typing starts only an empty first label. Once it has text, or for a space or control
  // character, the key goes to the base class.
  if (!visible || !labelTexts_[kLabelDim1].empty()) return kShape::Ntfy_keyboard(event, machine);
  event_shapeAttrib set(event.Qry_Context(), L"SETCUSTOMTEXT", L"",
                        std::wstring(1, static_cast<wchar_t>(event.keyCode)), L"", kLabelDim1, 0,
                        nullptr);
  return Exec_shapeAttrib(set, machine);
}

// ---- Placement ----

int kCrater::Ntfy_toolMouse(event_mouse& event) {
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  if (tracker == nullptr) return 1;
  // The ellipse does the placement and answers 0 while it is unfinished. A non-zero answer ends
  // it, and only then is there a height from which to set the depth.
  if (const int answer = ellipse_.Ntfy_mouse(event, *tracker); answer != 0) {
    Style.RemoveRiraTracker();
    // The starting depth is three quarters of the ellipse's height, truncated in integers before
    // the conversion: a height of 101 gives 75.
    depth_ = static_cast<double>(ellipse_.Qry_Height() * 3 / 4);
    Rebuild();
    return answer;
  }
  const std::uint32_t cursor = tracker->State != 0 ? Qry_ShapeCursorAlt() : Qry_ShapeCursor();
  if (kEventContext* context = event.Qry_Context()) {
    context->OfferCursor(cursor, kPlacementCursorPriority);
  }
  return 0;
}

// ---- Handles ----

void kCrater::PlaceHandlePoints(SDC& dc) {
  const double s = dc.luPerPixel;
  const std::int32_t w = Qry_LineWidth();
  const SPoint centre = ellipse_.Qry_CenterPoint();
  // Worked out as if the ellipse were unrotated, then turned with it below. With a width of 200,
  // one unit a pixel and a centre at x 500, the handle stands at 100 + 12 + 500 = 612.
  const double reach = std::ceil(ellipse_.Qry_Width() / 2.0 + kRotationHandlePixels * s) + centre.x;
  SPoint rotation(RoundToInt(reach), centre.y);
  if (ellipse_.Qry_Rotation() != 0.0) rotation.RotateAbout(ellipse_.Qry_Rotation(), centre);
  rotationHandlePoint_ = rotation;
  // Starts at the line's start and goes inward by half the outline's width, then by the pixel gap,
  // so a thick outline does not cover the handle. A missing or zero-length line has no point.
  const auto along = [&](const olLn* line) -> std::optional<SPoint> {
    if (line == nullptr || line->Qry_Length() <= 0.0) return std::nullopt;
    SPoint p = line->Qry_StartPoint();
    p.MoveToward(line->Qry_EndPoint(), w / 2);
    p.MoveToward(line->Qry_EndPoint(), kLineHandlePixels * s);
    return p;
  };
  dimHandlePoint1_ = along(dimLine1_.get());
  dimHandlePoint2_ = along(dimLine2_.get());
}

// The order of insertion is a rule: Qry_HandleGrab searches from the back, so the depth handle
// wins over the dimension handles, these over the rotation handle, and all of them over the frame
// bars where they overlap.
void kCrater::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr) return;
  PlaceHandlePoints(dc);
  HandleList& handles = cache->Handles;
  const Quad& c = ellipse_.Frame().Rect().corners;
  const double rotation = ellipse_.Qry_Rotation();
  // Opposite sides of the frame share a cursor direction. Even entries use the ellipse's rotation
  // and odd ones a quarter turn more.
  static constexpr int kSides[4][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}};
  for (int i = 0; i < 4; ++i) {
    const SPoint& a = c[static_cast<std::size_t>(kSides[i][0])];
    const SPoint& b = c[static_cast<std::size_t>(kSides[i][1])];
    const double across = i % 2 == 0 ? rotation : rotation + kPi / 2.0;
    auto bar = std::make_unique<CBarHandlePoint>(TruncatedMiddle(a, b), AngleOfLine(a, b), 0u,
                                                 CursorForAngle(across), dc, Qry_LineWidth());
    bar->index = kHandleFrame;
    handles.push_back(std::move(bar));
  }
  const auto circle = [&](const SPoint& p, std::uint64_t cursor, int index) {
    handles.push_back(
        std::make_unique<CCircleHandlePoint>(p, p, 0u, cursor, kHandlePriority, index, dc, -1));
  };
  // Can be dereferenced without a test because PlaceHandlePoints sets this point on every call,
  // unlike the dimension points.
  circle(*rotationHandlePoint_, ids::cursors::kRotate, kHandleRotate);
  const auto lineCursor = [](const olLn& line) {
    // The cursor lies across the line, hence the quarter turn added to the mirrored angle. An
    // angle of 0 gives 450 degrees, which CursorForAngle brings back to 90.
    return CursorForAngle(kTwoPi - AngleOfLine(line.Qry_StartPoint(), line.Qry_EndPoint()) +
                          kPi / 2.0);
  };
  if (dimLine1_ && dimHandlePoint1_) circle(*dimHandlePoint1_, lineCursor(*dimLine1_), kHandleDim1);
  if (dimLine2_ && dimHandlePoint2_) circle(*dimHandlePoint2_, lineCursor(*dimLine2_), kHandleDim2);
  if (depthLine_) {
    const SPoint p = depthLine_->Qry_StartPoint();
    handles.push_back(std::make_unique<CRectHandlePoint>(p, p, 0u, ids::cursors::kSizeAll,
                                                         kHandlePriority, kHandleDepth, dc, -1));
  }
}

// Grabbing attaches the drag tracker: the crater's state is part of what a grab starts.
int kCrater::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kCrater&>(*this);
  const ksHandleCache* cache = Style.Qry_HandleCache();
  // The cache is made on demand, which needs a context. With neither a cache nor a context nothing
  // can be grabbed.
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const SPoint centre = ellipse_.Qry_CenterPoint();
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    const CHandlePoint& handle = **it;
    if (!handle.HitTest(point)) continue;
    const LRect extent = Qry_ExtentRect(dc, 0);
    switch (handle.index) {
      case kHandleRotate: {
        if (!rotationHandlePoint_) return 0;
        ksDragTracker* tracker = self.Style.EnsureDragTracker(self, extent, kDragRotate, point);
        tracker->HandleParams.ints[0] = 0;
        // The handle's angle at the grab is the reference from which DragOffset measures the turn.
        tracker->HandleParams.value = AngleOfLine(centre, *rotationHandlePoint_);
        tracker->Pivot = centre;
        return 1;
      }
      case kHandleDim1:
      case kHandleDim2:
      case kHandleDepth: {
        // All three lines share this test, so even the depth handle cannot be grabbed unless both
        // dimension handles have a place.
        if (!dimHandlePoint1_ || !dimHandlePoint2_ || !depthLine_) return 0;
        ksDragTracker* tracker = self.Style.EnsureDragTracker(self, extent, kDragLine, point);
        // Tells DragOffset which of the three lines to move, as they share one drag kind.
        tracker->HandleParams.ints[0] = handle.index;
        tracker->Pivot = centre;
        return 1;
      }
      case kHandleFrame: {
        int kind = 0;
        int index = 0;
        double angle = 0.0;
        // The ellipse derives the role from the bar's anchor point. Its kind goes into the same
        // field as the crater's own drag kinds, so a value equal to one of those would be handled
        // as that drag.
        if (!ellipse_.Qry_HandleRole(handle.anchor, kind, index, angle)) return 0;
        ksDragTracker* tracker = self.Style.EnsureDragTracker(self, extent, kind, point);
        tracker->HandleParams.ints[0] = index;
        tracker->HandleParams.value = angle;
        return 1;
      }
      default:
        return 0;
    }
  }
  return 0;
}

// ---- Drags ----

void kCrater::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  // The first move is measured from the grab point, as there is no earlier position yet.
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  switch (tracker->DragKind) {
    case kDragMove:
      Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
      tracker->LastPoint = point;
      return;
    case kDragRotate: {
      const double a = SnapRotationAngle(AngleOfLine(tracker->Pivot, point));
      // Each step starts again from the state at the grab and turns by the whole angle, so rounded
      // coordinates do not drift over a long drag. With the handle at 0.5 radians and the pointer
      // snapped to 0.2, the turn is 0.3.
      RestoreState(tracker->StartSnapshot.get());
      RotateAbout(tracker->HandleParams.value - a, tracker->Pivot);
      tracker->LastPoint = point;
      return;
    }
    case kDragLine: {
      SPoint anchor = tracker->Pivot;
      SPoint p = point;
      // The pointer is turned back by the ellipse's rotation, because the line angles are kept
      // relative to the ellipse's own axes.
      const double rotation = ellipse_.Qry_Rotation();
      if (rotation != 0.0) {
        const SPoint pivot = anchor;
        anchor.RotateAbout(-rotation, pivot);
        p.RotateAbout(-rotation, pivot);
      }
      const std::int32_t width = ellipse_.Qry_Width();
      const std::int32_t height = ellipse_.Qry_Height();
      // A flat ellipse has no usable angle and would divide by zero in the scaling below.
      if (width < 1 || height <= 0) return;
      // Scaled about the anchor so that the ellipse becomes a circle.
      const double l = std::min(width, height);
      p = SPoint(RoundToInt(anchor.x + (static_cast<double>(p.x) - anchor.x) * (l / width)),
                 RoundToInt(anchor.y + (static_cast<double>(p.y) - anchor.y) * (l / height)));
      const double t = kTwoPi - AngleOfLine(anchor, p);
      switch (tracker->HandleParams.ints[0]) {
        case kHandleDim1:
          dimAngle1_ = t;
          break;
        case kHandleDim2:
          dimAngle2_ = t;
          break;
        case kHandleDepth:
          depthAngle_ = t;
          // The depth is measured to the real pointer, not to the scaled copy, so it is a true
          // length in the drawing.
          depth_ = ellipse_.Qry_CenterPoint().Distance(point);
          break;
        default:
          return;
      }
      Rebuild();
      return;
    }
    default: {
      // Both are bound to the tracker's own slots rather than to locals, so a value written back
      // by MoveHandle lasts until the next move.
      std::int32_t& extra1 = tracker->HandleParams.ints[1];
      std::int32_t& extra2 = tracker->HandleParams.ints[2];
      ellipse_.MoveHandle(point, tracker->DragKind, tracker->HandleParams.ints[0],
                          tracker->HandleParams.value, extra1, extra2);
      Rebuild();
      return;
    }
  }
}

void kCrater::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker != nullptr && tracker->DragKind == kDragLine &&
      tracker->HandleParams.ints[0] == kHandleDepth) {
    // Must come before the base call, which receives the same event. Only the depth handle is
    // snapped, with the ellipse's centre as the origin.
    event.SnapToAxis(ellipse_.Qry_CenterPoint());
  }
  kShape::Ntfy_dragMove(event, machine);
}

void kCrater::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  Ntfy_changed();
  kShape::Ntfy_dragEnd(event, machine);
  Rebuild();
}

void kCrater::RiraSelected(SDC& dc, int /*mode*/) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  // While one line is dragged, only that line is drawn as feedback. If it does not exist, the code
  // falls through to the full outline.
  if (tracker != nullptr && tracker->DragKind == kDragLine) {
    olLn* line = nullptr;
    switch (tracker->HandleParams.ints[0]) {
      case kHandleDim1:
        line = dimLine1_.get();
        break;
      case kHandleDim2:
        line = dimLine2_.get();
        break;
      case kHandleDepth:
        line = depthLine_.get();
        break;
      default:
        break;
    }
    if (line != nullptr) {
      line->RiraPlain(dc);
      return;
    }
  }
  for (olLn* line : {dimLine1_.get(), dimLine2_.get(), depthLine_.get()}) {
    if (line != nullptr) line->RiraPlain(dc);
  }
  ellipse_.RiraPlain(dc);
}

// ---- Transforms ----

void kCrater::Transform(const kMatrix& matrix) {
  // The depth is a bare length that a matrix cannot act on, so the depth line carries it: the line
  // is transformed and its new length read back. A missing line is built first, and the last
  // Rebuild derives the lines anew from the transformed ellipse.
  if (!depthLine_) Rebuild();
  if (depthLine_) {
    depthLine_->Transform(matrix);
    depth_ = depthLine_->Qry_Length();
  }
  ellipse_.Transform(matrix);
  Rebuild();
}

void kCrater::Scale(double factor) {
  if (factor == 1.0) return;
  ellipse_.Scale(factor);
  // A length of its own, so it must grow with the ellipse: at factor 2 a depth of 75 becomes 150.
  // The angles need no change.
  depth_ *= factor;
  Style.Scale(factor);
  Rebuild();
}

// The angles and the depth are relative to the ellipse, so moving or rotating it and rebuilding is
// enough to bring the lines along.
void kCrater::Offset(std::int32_t dx, std::int32_t dy) {
  ellipse_.Offset(dx, dy);
  Rebuild();
}

void kCrater::Rotate(double radians) {
  ellipse_.RotateAbout(radians, ellipse_.Qry_CenterPoint());
  Rebuild();
}

void kCrater::RotateAbout(double radians, const SPoint& pivot) {
  ellipse_.RotateAbout(radians, pivot);
  Rebuild();
}
