/*
 * Handles the commands, mouse events and Escape key that paint a pattern along part of a stripe. A
 * pattern command arms the tool, LookForStripe moves it between armed, highlighting and dragging
 * as the pointer meets a stripe, and Drag updates a preview and, at the release, changes the shape
 * in the drawing. The state tells which feedback shape is on screen, so that shape must be drawn a
 * second time before the state or its geometry changes. Between events the target is kept as ids
 * plus a side and is resolved again at the release.
 */
#include "shapes/streets/StripeTool.h"

#include <cmath>
#include <utility>

#include "foundation/SPoint.h"
#include "fw/draw/DrawConstants.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/CmdSelectShape.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/scale/Scale.h"
#include "resources/CommandIds.h"
#include "settings/GlobalLocale.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Strt.h"

namespace {

// The hit tolerance in device pixels; the search reaches twice as far, the feedback line is one
// and a half times as wide.
constexpr int kTolerancePixels = 3;
constexpr double kReachFactor = 2.0;
constexpr double kWeightFactor = 1.5;

struct PatternCommand {
  std::uint32_t commandId;
  std::uint16_t kind;
};
// Two commands share the invisible kind. Ntfy_command compares kinds and not command ids, so
// either of the two turns the painter off when the other one armed it.
constexpr PatternCommand kCommands[] = {
    {ids::commands::kLineHidden, kStrpPtrn::kInvisible},
    {ids::commands::kToolStripeEraser, kStrpPtrn::kInvisible},
    {ids::commands::kLineSingleSolid, kStrpPtrn::kSingleSolid},
    {ids::commands::kLineDash, kStrpPtrn::kSingleDash},
    {ids::commands::kLineDouble, kStrpPtrn::kDoubleSolid},
    {ids::commands::kLineDashSolid, kStrpPtrn::kDashSolid},
    {ids::commands::kLineDashSolid2, kStrpPtrn::kSolidDash},
    {ids::commands::kLineDotted, kStrpPtrn::kCircles},
    {ids::commands::kLineDoubleDash, kStrpPtrn::kDoubleDash},
};

struct PatternCursor {
  std::uint16_t kind;
  const wchar_t* name;
  std::uint32_t id;
};
// The fallback below takes the second entry by its index, so reordering this table changes the
// cursor of kinds that are not listed, such as kIrregular.
constexpr PatternCursor kCursors[] = {
    {kStrpPtrn::kInvisible, L"PTRNINVISIBLE", ids::cursors::kPtrnInvisible},
    {kStrpPtrn::kSingleSolid, L"PTRNSINGLESOLID", ids::cursors::kPtrnSingleSolid},
    {kStrpPtrn::kSingleDash, L"PTRNDASH", ids::cursors::kPtrnDash},
    {kStrpPtrn::kDoubleSolid, L"PTRNDOUBLESOLID", ids::cursors::kPtrnDoubleSolid},
    {kStrpPtrn::kDashSolid, L"PTRNDASHSOLID", ids::cursors::kPtrnDashSolid},
    {kStrpPtrn::kSolidDash, L"PTRNSOLIDDASH", ids::cursors::kPtrnSolidDash},
    {kStrpPtrn::kCircles, L"PTRNCIRCLE", ids::cursors::kPtrnCircle},
    {kStrpPtrn::kDoubleDash, L"PTRNDOUBLEDASH", ids::cursors::kPtrnDoubleDash},
};
// Kinds without a cursor of their own.
constexpr PatternCursor kFallbackCursor = kCursors[1];

const PatternCursor& CursorOf(int kind) {
  for (const PatternCursor& cursor : kCursors) {
    if (cursor.kind == kind) return cursor;
  }
  return kFallbackCursor;
}

double Tolerance(const SDC* dc) { return kEventContext::DeviceTolerance(dc, kTolerancePixels); }

// The width follows the tolerance in logical units: a tolerance of 20 gives a line weight of 30,
// while the search reaches 40.
void StyleFeedback(kStyle& style, const SDC* dc) {
  style.SetLineColorRgb(StripeTool::kFeedbackColor, 0);
  style.SetLineWeight(static_cast<std::int32_t>(std::lround(Tolerance(dc) * kWeightFactor)));
  style.SetNoFill();
  style.SetRop2(fw::kR2XorPen);
  style.SetBkMode(fw::kTransparent);
}

// XOR: a second draw takes the shape off again.
void DrawXor(kShape* shape, SDC* dc) {
  if (shape != nullptr && dc != nullptr) shape->Rira(*dc);
}

// The first operand is widened before the subtraction, so the differences and squares are computed
// in double. The root is left out because the result only serves comparisons.
double SquaredDistance(const SPoint& a, const SPoint& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

ShapeIdPath ToIdPath(const std::vector<std::uint32_t>& path) {
  ShapeIdPath ids;
  for (const std::uint32_t id : path) ids.push_back(static_cast<std::int32_t>(id));
  return ids;
}

// Looks the shape up anew from its ids, so no shape pointer has to survive between events. Callers
// must expect null.
kShape* Resolve(const kCmdMachine& machine, const std::vector<std::uint32_t>& path) {
  kDrawing* drawing = machine.Qry_Drawing();
  if (drawing == nullptr || path.empty()) return nullptr;
  const ShapeIdPath ids = ToIdPath(path);
  return drawing->Qry_ShapeByIdPath(ids, 0, static_cast<int>(ids.size()));
}

// The line of the stripe the painter works on: a street stripe's line on the side, a free
// stripe's line; null for other shapes.
olStrp* LineOf(kShape* shape, std::uint16_t side) {
  // The side matters for street stripes alone; a free stripe has one line and ignores it.
  if (auto* stripe = dynamic_cast<kSCStrp*>(shape)) {
    return side == 0 ? &stripe->BaseLine() : &stripe->MainLine();
  }
  if (auto* free = dynamic_cast<kFrStrp*>(shape)) return &free->Stripe();
  return nullptr;
}

}  // namespace

std::optional<std::uint16_t> StripeTool::KindOfCommand(std::uint32_t commandId) {
  for (const PatternCommand& command : kCommands) {
    if (command.commandId == commandId) return command.kind;
  }
  return std::nullopt;
}

std::wstring_view StripeTool::Qry_CursorName(int kind) { return CursorOf(kind).name; }

std::uint32_t StripeTool::Qry_CursorId(int kind) { return CursorOf(kind).id; }

std::optional<std::vector<std::uint8_t>> StripeTool::Qry_Cursor(std::wstring_view name) {
  if (name.empty()) return std::nullopt;
  return kGlobalLocale::FindResource(L"cursors", name);
}

// The best distance starts at the limit and shrinks with each hit, across both loops. With a limit
// of 40, a street stripe at 25 is taken; a free stripe at exactly 25 then loses, and one at 24
// wins. The length of the path tells the two cases apart: three ids for a street stripe, two for a
// free one.
bool StripeTool::FindNearestStripe(const kLayer& layer, const SPoint& point, double distance,
                                   std::vector<std::uint32_t>& path) {
  path.clear();
  double best = distance;
  const auto layerId = static_cast<std::uint32_t>(layer.Qry_Id());
  const auto members = layer.Manager().Members();
  for (const auto& member : members) {
    const auto* street = dynamic_cast<const kStrt*>(member.get());
    if (street == nullptr) continue;
    double d = 0.0;
    const kSCStrp* stripe = street->Components().Qry_NearestStripe(point, d);
    // Written as a negated comparison so that a distance that is not a number is skipped too.
    if (stripe == nullptr || !(d < best)) continue;
    best = d;
    path = {layerId, static_cast<std::uint32_t>(street->Qry_Id()),
            static_cast<std::uint32_t>(stripe->Qry_Id())};
  }
  for (const auto& member : members) {
    const auto* stripe = dynamic_cast<const kFrStrp*>(member.get());
    if (stripe == nullptr) continue;
    const double d = stripe->Qry_Distance(point);
    if (!(d < best)) continue;
    best = d;
    path = {layerId, static_cast<std::uint32_t>(stripe->Qry_Id())};
  }
  return !path.empty();
}

StripeTool::StripeTool() = default;
StripeTool::~StripeTool() = default;

// Draws nothing, so whatever is on screen must be taken off beforehand. patternKind keeps its
// value, which is why Qry_IsErasing also asks whether the painter is active.
void StripeTool::Reset() {
  state = kOff;
  side = 1;
  marker.reset();
  preview.reset();
  targetPath.clear();
}

// Relies on the state still being the one in which the shape was drawn; called after a state
// change it would miss the shape or draw a new one.
void StripeTool::TakeOffScreen(SDC* dc) {
  if (state == kHighlighting) DrawXor(marker.get(), dc);
  if (state == kDragging) DrawXor(preview.get(), dc);
}

void StripeTool::Cancel(SDC* dc) {
  if (!Qry_IsActive()) return;
  TakeOffScreen(dc);
  Reset();
}

void StripeTool::OfferCursor(kEventContext* context) const {
  if (context == nullptr || Qry_CursorName(patternKind).empty()) return;
  context->OfferCursor(Qry_CursorId(patternKind), kCursorPriority);
}

int StripeTool::Ntfy_command(std::uint32_t commandId, kLayer& layer, kEvent& event) {
  const std::optional<std::uint16_t> kind = KindOfCommand(commandId);
  if (!kind) return 0;
  kEventContext* context = event.Qry_Context();
  layer.EndTool();
  // What shows now goes before the marker and the preview do.
  TakeOffScreen(event.Qry_Dc());
  // Tested after the feedback is off the screen, because Reset destroys the marker and the preview
  // that the second draw needs.
  if (Qry_IsActive() && *kind == patternKind) {
    Reset();
    return 1;
  }
  if (context != nullptr) layer.Manager().DeselectAll(*context);
  patternKind = *kind;
  state = kArmed;
  // Arming can interrupt a highlight or a drag, so their leftovers are dropped here. The side may
  // stay as it was: LookForStripe sets it whenever it finds a line.
  marker.reset();
  preview.reset();
  targetPath.clear();
  OfferCursor(context);
  return 1;
}

// Builds a cancel event and sends it through Ntfy_mouse, so that Escape shares the cleanup and
// cursor handling of the mouse path.
int StripeTool::Ntfy_escape(event_keyboard& event, kCmdMachine& machine, kLayer& layer) {
  if (event.kind != event_keyboard::kKeyDown || event.keyCode != layer_cmd::kKeyEscape ||
      !Qry_IsActive() || EditorServices::Get().Qry_KeyDown(EditorServices::kKeyLeftButton)) {
    return 0;
  }
  kEventContext* context = event.Qry_Context();
  // Keeps its default value when there is no window or no cursor position; the cancel in the armed
  // and highlighting states does not use the point.
  SPoint at;
  fw::Point client;
  if (context != nullptr && context->window != nullptr &&
      context->window->Qry_CursorClientPos(client)) {
    at = SPoint(client.x, client.y);
    if (context->dc != nullptr) context->dc->DPtoLPPoint(at);
  }
  event_mouse cancel(context, event_mouse::kCancel, 0, at, at);
  return Ntfy_mouse(cancel, machine, layer);
}

// Dispatches on the state at entry, then tidies up according to the state the handler left behind.
// The reach is computed per event because the tolerance depends on the event's drawing context.
int StripeTool::Ntfy_mouse(event_mouse& event, kCmdMachine& machine, kLayer& layer) {
  const double reach = Tolerance(event.Qry_Dc()) * kReachFactor;
  if (state == kArmed || state == kHighlighting) {
    if (event.kind == event_mouse::kRightUp || event.kind == event_mouse::kCancel) {
      Cancel(event.Qry_Dc());
    } else {
      LookForStripe(event, machine, layer, reach);
    }
  } else if (state == kDragging) {
    Drag(event, machine, reach);
  }
  if (state == kHighlighting) preview.reset();
  // Frees the objects without drawing; the handlers have already removed them from the screen by
  // this point.
  if (state == kOff || state == kArmed) {
    marker.reset();
    preview.reset();
    targetPath.clear();
  }
  if (state != kOff) OfferCursor(event.Qry_Context());
  return 1;
}

// Works in two steps: first it finds the line under the pointer and the marker's ends, then it
// picks the transition from the state and the event kind. A null working line stands for no usable
// stripe, even if a path was found but did not resolve.
void StripeTool::LookForStripe(event_mouse& event, kCmdMachine& machine, kLayer& layer,
                               double reach) {
  SDC* dc = event.Qry_Dc();
  std::vector<std::uint32_t> path;
  std::unique_ptr<olStrp> working;
  if (FindNearestStripe(layer, event.point, reach, path)) {
    kShape* stripe = Resolve(machine, path);
    std::uint16_t lineSide = 1;
    if (const auto* street = dynamic_cast<const kSCStrp*>(stripe)) {
      lineSide = static_cast<std::uint16_t>(street->Qry_IsMainLineAt(event.point));
    }
    if (const olStrp* line = LineOf(stripe, lineSide)) {
      // A copy, so that the preview can change patterns without touching the stripe in the
      // drawing.
      working = std::make_unique<olStrp>(*line);
      side = lineSide;
    }
  }
  SPoint from;
  SPoint to;
  if (working) {
    const SPoint nearest = working->Qry_NearestPoint(event.point);
    const double along = working->Qry_DistanceFromStart(nearest);
    // The ends lie one reach to either side of the nearest point, so the marker's middle marks the
    // spot on the line where a drag starts.
    from = working->Qry_PointTangentAt(along, -reach, nullptr);
    to = working->Qry_PointTangentAt(along, reach, nullptr);
  }
  const auto makeMarker = [&] {
    marker = std::make_unique<kLnWrap>(from, to, from);
    StyleFeedback(marker->GetStyle(), dc);
  };
  // The preview starts without a visible stretch, so that the drag's first draw of it takes
  // nothing off the screen.
  const auto startDrag = [&] {
    targetPath = path;
    preview = std::make_unique<kFrStrp>(*working);
    StyleFeedback(preview->GetStyle(), dc);
    kStrpPtrn hidden;
    hidden.LoadDefaults(kStrpPtrn::kInvisible, linear_edit::ScaleOf(event, machine));
    preview->Stripe().SetPattern(hidden);
    state = kDragging;
  };

  if (state == kArmed) {
    if (event.kind == event_mouse::kMove && working) {
      makeMarker();
      DrawXor(marker.get(), dc);
      state = kHighlighting;
    } else if (event.kind == event_mouse::kLeftDown) {
      if (working) {
        // A press can come without a move before it. The marker is then built but not drawn, since
        // Drag still needs its middle as the start of the stretch.
        makeMarker();
        startDrag();
      } else {
        state = kOff;
      }
    } else if (event.kind == kEndLooking) {
      state = kOff;
    }
    return;
  }

  // Highlighting: the marker shows.
  if (event.kind == event_mouse::kMove) {
    // Must come before the ends change: XOR erases only when the same geometry is drawn again.
    DrawXor(marker.get(), dc);
    if (working && marker) {
      marker->Outline().SetStart(from);
      marker->Outline().SetEnd(to);
      marker->Rebuild();
      DrawXor(marker.get(), dc);
    } else {
      marker.reset();
      state = kArmed;
    }
  } else if (event.kind == event_mouse::kLeftDown) {
    // Takes the marker off the screen but keeps the object, which holds the start point from the
    // last move.
    DrawXor(marker.get(), dc);
    if (working && marker) {
      startDrag();
    } else {
      state = kOff;
    }
  } else if (event.kind == kEndLooking) {
    DrawXor(marker.get(), dc);
    state = kOff;
  }
}

void StripeTool::Drag(event_mouse& event, kCmdMachine& machine, double reach) {
  if (event.kind != event_mouse::kMove && event.kind != event_mouse::kLeftUp) return;
  // Both are needed: the preview supplies the line to measure on, the marker the fixed start.
  if (!preview || !marker) {
    Reset();
    return;
  }
  SDC* dc = event.Qry_Dc();
  const kScale scale = linear_edit::ScaleOf(event, machine);
  olStrp& line = preview->Stripe();
  // The pointer is projected onto the line, so the stretch ends on the stripe even when the
  // pointer strays from it.
  const SPoint end = line.Qry_NearestPoint(event.point);
  const SPoint start = marker->Outline().Qry_MidPoint();
  int kind = patternKind;
  // An invisible stretch would not show in the preview. Only the local kind changes; patternKind
  // stays invisible, and the release erases with it.
  if (kind == kStrpPtrn::kInvisible) {
    kind = kStrpPtrn::kSingleSolid;
  } else if (kind == kStrpPtrn::kDashSolid || kind == kStrpPtrn::kSolidDash) {
    const double along = line.Qry_DistanceFromStart(end);
    const SPoint a = line.Qry_PointTangentAt(along, reach, nullptr);
    const SPoint b = line.Qry_PointTangentAt(along, -reach, nullptr);
    // The nearer offset point decides the side. With a reach of 40 and the pointer 10 off the line
    // towards a, the squares are 900 and 2500, so kDashSolid is chosen; a tie gives kSolidDash.
    kind = SquaredDistance(event.point, a) < SquaredDistance(event.point, b)
               ? kStrpPtrn::kDashSolid
               : kStrpPtrn::kSolidDash;
    // Stored so that the release paints the side last chosen and the cursor offered after this
    // event matches it.
    patternKind = static_cast<std::uint16_t>(kind);
  }

  if (event.kind == event_mouse::kMove) {
    DrawXor(preview.get(), dc);
    // The whole line is hidden again before the new stretch is applied; otherwise a pointer moving
    // back would leave the earlier, longer stretch visible.
    kStrpPtrn hidden;
    hidden.LoadDefaults(kStrpPtrn::kInvisible, scale);
    line.SetPattern(hidden);
    line.ApplyPatternToRange(start, end, kind, scale);
    DrawXor(preview.get(), dc);
    return;
  }

  // The release paints the target.
  DrawXor(preview.get(), dc);
  kShape* target = Resolve(machine, targetPath);
  olStrp* painted = LineOf(target, side);
  if (painted != nullptr) {
    // Taken before the painting, as the morph command needs the shape's earlier content to undo
    // it.
    std::unique_ptr<GlobalBlock> snapshot = kShape::SerializeToMemory(*target);
    kEventContext* context = event.Qry_Context();
    linear_edit::InvalidateRect(context, dc, target->Qry_ExtentRect(dc, 0));
    painted->ApplyPatternToRange(start, end, patternKind, scale);
    target->FreeHandles();
    // Invalidated a second time because the extent after painting can differ from the one before.
    linear_edit::InvalidateRect(context, dc, target->Qry_ExtentRect(dc, 0));
    const ShapeIdPath ids = ToIdPath(targetPath);
    machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), ids, std::move(snapshot),
                                                    L"", kPaintStripeLabel));
    machine.AddCmd(std::make_unique<kCmdSelectShape>(machine.Qry_Drawing(), ids));
  }
  // Runs whether or not the target resolved, so a release ends the drag in either case.
  Reset();
}
