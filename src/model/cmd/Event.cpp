// The editor events and the snapping of mouse points.
#include "model/cmd/Event.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "fw/draw/Point.h"
#include "model/dc/SDC.h"
#include "model/shape/Shape.h"

namespace {

// Two degrees, the reach of the axis snap by direction.
constexpr double kTwoDegrees = 0.03490658503988659;

// Device coordinates of a logical point; the point itself without a drawing context.
fw::Point ToDevice(const kEventContext* context, const SPoint& point) {
  // Without a drawing context the snap distances below are measured in logical units instead of
  // pixels.
  if (context == nullptr || context->dc == nullptr) return fw::Point{point.x, point.y};
  return fw::Point{context->dc->LPtoDPX(point.x), context->dc->LPtoDPY(point.y)};
}

}  // namespace

kEvent::kEvent(kEventContext* context)
    : context_(context),
      resources_(context != nullptr ? context->MakeParentResources() : nullptr) {}

// context_ stays null here, so Qry_Dc and Qry_Window answer null for such an event.
kEvent::kEvent(std::unique_ptr<kParentResources> resources) : resources_(std::move(resources)) {}

kEvent::~kEvent() = default;

SDC* kEvent::Qry_Dc() const { return context_ != nullptr ? context_->dc : nullptr; }

EditorWindow* kEvent::Qry_Window() const {
  return context_ != nullptr ? context_->window : nullptr;
}

event_mouse::event_mouse(kEventContext* context, int eventKind, int flags, const SPoint& at,
                         const SPoint& before)
    : kEvent(context), kind(eventKind), keyFlags(flags), point(at), previous(before) {
  // The point is kept twice, in the public member and in the base class; the snap methods update
  // both, and code that moves the point has to do the same.
  SetLogicalPoint(at);
}

// Moves at most one axis per call, trying x before y. With both distances at 2 pixels only x
// snaps; y can follow in a later call, when x is already locked.
void event_mouse::SnapToAxis(const SPoint& anchor) {
  if (xLocked != 0 && yLocked != 0) return;
  // The locks are noted before anything moves, so an axis held by an earlier anchor is neither
  // moved nor released below.
  const bool xWasLocked = xLocked != 0;
  const bool yWasLocked = yLocked != 0;
  const fw::Point here = ToDevice(Qry_Context(), point);
  const fw::Point there = ToDevice(Qry_Context(), anchor);
  // Widened to 64 bits first, so that coordinates far apart cannot overflow the subtraction.
  const std::int64_t dx = static_cast<std::int64_t>(there.x) - here.x;
  const std::int64_t dy = static_cast<std::int64_t>(there.y) - here.y;
  if (!xWasLocked && std::llabs(dx) <= 3) {
    point.x = anchor.x;
  } else if (!yWasLocked && std::llabs(dy) <= 3) {
    point.y = anchor.y;
  } else {
    double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    if (angle < 0) angle += 2 * std::numbers::pi;
    // Folds opposite directions together, leaving 0 to pi, so one test serves up and down. For dx
    // = 5, dy = -200 the angle goes from -1.546 to 4.737 and then 1.596, which is 0.025 from pi /
    // 2, so x snaps.
    if (angle > std::numbers::pi) angle -= std::numbers::pi;
    if (!xWasLocked && std::fabs(angle - std::numbers::pi / 2) <= kTwoDegrees) {
      // A horizontal line lies near 0 or near pi after the folding, so both ends of the range are
      // tested.
      point.x = anchor.x;
    } else if (!yWasLocked && (angle < kTwoDegrees || angle > std::numbers::pi - kTwoDegrees)) {
      point.y = anchor.y;
    }
  }
  // The lock follows from equality, not from the branch taken: an axis that already had the
  // anchor's value locks as well.
  if (!xWasLocked) xLocked = point.x == anchor.x ? 1 : 0;
  if (!yWasLocked) yLocked = point.y == anchor.y ? 1 : 0;
  SetLogicalPoint(point);
}

int event_mouse::SnapToPoint(const SPoint& target) {
  // One locked axis is enough to refuse, since taking the whole point would move that axis off its
  // anchor.
  if (xLocked != 0 || yLocked != 0) return 0;
  const fw::Point here = ToDevice(Qry_Context(), point);
  const fw::Point there = ToDevice(Qry_Context(), target);
  // The distances are tested per axis, not along the diagonal: (3, 3) is taken, (4, 0) is not.
  if (std::llabs(static_cast<std::int64_t>(there.x) - here.x) >= 4 ||
      std::llabs(static_cast<std::int64_t>(there.y) - here.y) >= 4) {
    return 0;
  }
  point = target;
  // With both axes locked, later calls of SnapToAxis and SnapToPoint leave the point alone, so the
  // first target taken wins.
  xLocked = 1;
  yLocked = 1;
  SetLogicalPoint(point);
  return 1;
}

event_keyboard::event_keyboard(kEventContext* context, int eventKind, int code, int repeat,
                               int flags)
    : kEvent(context), kind(eventKind), keyCode(code), repeatCount(repeat), keyFlags(flags) {}

event_cmd::event_cmd(kEventContext* context, int id, std::wstring text1, std::wstring text2,
                     std::wstring text3, std::wstring text4, std::wstring text5)
    : kEvent(context),
      commandId(id),
      texts{std::move(text1), std::move(text2), std::move(text3), std::move(text4),
            std::move(text5)} {}

event_cmdBtn::event_cmdBtn(kEventContext* context, const kShapePath& pressed, int registered)
    : kEvent(context), button(pressed), value(registered) {}

event_toolRect::event_toolRect(kEventContext* context, const kShapePath& place)
    : kEvent(context), rect(place) {}

event_riraWndState::event_riraWndState(kEventContext* context, int stateKind)
    : kEvent(context), kind(stateKind) {}

event_OLEDrag::event_OLEDrag(kEventContext* context, int dragKind, const SPoint& at)
    : kEvent(context), kind(dragKind), point(at) {
  SetLogicalPoint(at);
}

event_multShapeAttrib::event_multShapeAttrib(kEventContext* context, kMultShapePath shapePaths,
                                             std::unique_ptr<event_shapeAttrib> change)
    : kEvent(context), paths(std::move(shapePaths)), attrib(std::move(change)) {}

// Defined here because the header only declares event_shapeAttrib, and destroying the unique_ptr
// needs the full type.
event_multShapeAttrib::~event_multShapeAttrib() = default;

// The record is shared, not copied, so a change made through another holder shows up in the event
// too.
event_settingsChange::event_settingsChange(kEventContext* context,
                                           std::shared_ptr<SettingsRecord> before)
    : kEvent(context), settings(std::move(before)) {}
