// The stripe pattern painter of the street layer: a pattern command arms it; moving over a
// street stripe or a free stripe of the layer shows a magenta marker across the stripe; a drag
// along it previews the stretch in the chosen pattern; the release paints the stretch on the
// stripe as one undoable action and turns the painter off.
//
// Contract:
//  - State 0 off, 1 armed, 2 highlighting (the marker shows), 3 dragging (the preview shows).
//    Reset: state 0, side 1, no marker, no preview, empty target path.
//  - The marker and the preview are XOR-drawn on the event's drawing context in the feedback
//    style (magenta XOR pen, transparent background): a second draw takes them off again.
//    Whatever ends or switches the painter takes off what shows first. The preview starts with
//    no visible stretch, and the release takes it off before the target is painted.
//  - Ntfy_command takes the pattern commands (KindOfCommand): it ends the layer's tool; the
//    kind in use while active turns the painter off; any other arms it with that kind (the
//    layer's selection cleared) and offers the kind's cursor with kCursorPriority.
//  - Ntfy_mouse: in states 1 and 2 the stripe within twice the hit tolerance is looked for
//    (FindNearestStripe); a right release or the Escape cancel (kind 23) takes the marker off
//    and resets, a press over nothing or kind 4 turns the painter off. In state 3 only moves and
//    the release count: the release paints the stretch from the marker's middle to the pointer
//    on the target (the side's line of a street stripe) with a whole-shape snapshot queued as a
//    morph command ("Paint Stripe.") and the target's selection, then resets. A target that no
//    longer resolves paints nothing and queues nothing. Kinds 4 and 5 follow the side of the
//    stripe the pointer is on; the eraser (kind 0) previews as single solid.
//  - Ntfy_escape turns a key-down Escape, while active and the left button is not held, into the
//    cancel at the window's cursor; it answers 0 for every other key and leaves those alone.
//  - While active every event offers the kind's cursor; kinds without a command of their own
//    show "PTRNSINGLESOLID".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "resources/CursorIds.h"
#include "resources/StringIds.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnWrap.h"

class SDC;
class SPoint;
class kCmdMachine;
class kEvent;
class kEventContext;
class kLayer;
class event_keyboard;
class event_mouse;

class StripeTool {
 public:
  static constexpr std::int32_t kOff = 0;
  static constexpr std::int32_t kArmed = 1;
  static constexpr std::int32_t kHighlighting = 2;
  static constexpr std::int32_t kDragging = 3;
  // The priority the cursor is offered with.
  static constexpr std::int32_t kCursorPriority = 5;
  // The marker's colour.
  static constexpr std::int32_t kFeedbackColor = 0xFF00FF;
  // The mouse event kind that ends the armed and highlighting states.
  static constexpr int kEndLooking = 4;
  static constexpr unsigned kPaintStripeLabel = ids::strings::kPaintStripeLabel;
  static constexpr unsigned kToolHint = ids::strings::kStripePainterHint;

  // The pattern kind a command chooses; none for other commands.
  [[nodiscard]] static std::optional<std::uint16_t> KindOfCommand(std::uint32_t commandId);
  // The cursor's resource name of a kind.
  [[nodiscard]] static std::wstring_view Qry_CursorName(int kind);
  // The cursor id of a kind, the id under which the named cursor is found as well.
  [[nodiscard]] static std::uint32_t Qry_CursorId(int kind);
  // The named cursor's file from the locale library; none for an empty or unknown name.
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Qry_Cursor(std::wstring_view name);
  // The stripe of the layer nearest to the point, closer than the distance: the streets in
  // layer order, each by its nearest stripe, then the free stripes; only a strictly nearer one
  // replaces the best. The path (emptied first) gets the layer, street and stripe ids or the
  // layer and free stripe ids; true when it is not empty.
  static bool FindNearestStripe(const kLayer& layer, const SPoint& point, double distance,
                                std::vector<std::uint32_t>& path);

  StripeTool();
  ~StripeTool();
  StripeTool(const StripeTool&) = delete;
  StripeTool& operator=(const StripeTool&) = delete;

  void Reset();
  // Takes what shows off the drawing context (null: nothing to take off) and resets; nothing
  // while off.
  void Cancel(SDC* dc);
  [[nodiscard]] bool Qry_IsActive() const { return state != kOff; }
  // Active with the invisible kind (the stripe eraser).
  [[nodiscard]] bool Qry_IsErasing() const { return Qry_IsActive() && patternKind == 0; }

  // A pattern command for the layer that owns the painter; 1 when taken.
  int Ntfy_command(std::uint32_t commandId, kLayer& layer, kEvent& event);
  // A mouse event while active, for the layer that owns the painter.
  int Ntfy_mouse(event_mouse& event, kCmdMachine& machine, kLayer& layer);
  // Escape as the cancel at the window's cursor; 1 when taken.
  int Ntfy_escape(event_keyboard& event, kCmdMachine& machine, kLayer& layer);

  std::int32_t state = kOff;
  std::unique_ptr<kLnWrap> marker;
  std::unique_ptr<kFrStrp> preview;
  std::vector<std::uint32_t> targetPath;
  std::uint16_t patternKind = 0;
  // 1 the first (main) line of a street stripe, 0 its second line.
  std::uint16_t side = 1;

 private:
  // The marker while highlighting, the preview while dragging, drawn once more.
  void TakeOffScreen(SDC* dc);
  void OfferCursor(kEventContext* context) const;
  void LookForStripe(event_mouse& event, kCmdMachine& machine, kLayer& layer, double reach);
  void Drag(event_mouse& event, kCmdMachine& machine, double reach);
};
