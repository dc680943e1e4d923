// The callout's editing: the attribute commands, command and click events, the drawing tool with
// its rubber band and note entry, and the drags of the anchor, the note and the note's rotation.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/DrawConstants.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdEditText.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/cmd/TextEntry.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/LabelText.h"
#include "model/shape/RiraTracker.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SnapRotation.h"
#include "shapes/linear/Callout.h"

namespace {

// Undo labels.
constexpr unsigned kLabelArrowStyle = 5515;
constexpr unsigned kLabelArrowWidth = 5516;
constexpr unsigned kLabelWidth = 5533;
// The frame's notice that a drawing tool finished (its idle refresh).
constexpr unsigned kMsgToolFinished = 1725;
constexpr std::int32_t kCursorPriority = 5;
// Right click with both Shift and Control: no context menu.
constexpr int kNoMenuKeys = key_flags::kShift | key_flags::kControl;
// The double click (kind 3) that edits the text in place.
constexpr int kEditTextClick = 3;
// The length of "(new note)".
constexpr std::size_t kNewNoteLength = 10;

// Arrow style after "AR_STN": 0 to 1, 1 and 2 to 3, 3 to 0.
std::uint8_t NextArrowStyle(std::uint8_t style) {
  // Starting from no arrow, the cycle skips kArrowBar: kNone, kArrow, kArrowBarbed, kNone. A
  // leader that already has kArrowBar joins it at kArrowBarbed, and an unknown value restarts at
  // kNone.
  switch (style) {
    case lnTerm::kNone:
      return lnTerm::kArrow;
    case lnTerm::kArrow:
    case lnTerm::kArrowBar:
      return lnTerm::kArrowBarbed;
    default:
      return lnTerm::kNone;
  }
}

// Note style after "STYLENEXT": 0 to 1, 1 to 3, any other to 0.
std::uint16_t NextNoteStyle(std::uint16_t style) {
  // The last return also catches values outside the cycle, so a note with an unexpected style
  // comes back to the boxed one on the next command.
  if (style == kCallout::kStyleBoxed) return kCallout::kStyleUnderlined;
  if (style == kCallout::kStyleUnderlined) return kCallout::kStyleNoOutline;
  return kCallout::kStyleBoxed;
}

// The machine's drawing goes first and the context's is the fallback. The answer can still be
// null, so callers need a default; Exec_shapeAttrib then takes a size unit of 0.
const kDrawing* DrawingOf(kCmdMachine& machine, const kEventContext* context) {
  if (machine.Qry_Drawing() != nullptr) return machine.Qry_Drawing();
  return context != nullptr ? context->drawing : nullptr;
}

// Called once before and once after a change, so that both the old and the new area are repainted.
// Without a context there is no window to mark and the call does nothing.
void InvalidateShape(kShape& shape, kEventContext* context) {
  if (context != nullptr) shape.InvalidateWnd(*context);
}

// The rubber band: white pen, XOR, transparent background over the shape's style.
void RiraBand(kCallout& callout, SDC& dc) {
  // XOR drawing is its own inverse: a second call with the leader unchanged removes the band from
  // the screen. Ntfy_toolMouse relies on this to erase the band before the leader moves.
  kStyle band;
  band.SetLineColorRgb(viColor::kWhite, 0);
  band.SetRop2(static_cast<std::uint8_t>(fw::kR2XorPen));
  band.SetBkMode(static_cast<std::uint8_t>(fw::kTransparent));
  // The order of the two scopes matters. The shape's style goes on first and the band's settings
  // over it; at the end of the function they are undone in reverse, which leaves the dc as it was
  // found.
  const SDCStyleScope shapeScope(dc, callout.GetStyle());
  const SDCStyleScope scope(dc, band);
  callout.RiraActive(dc);
}

}  // namespace

// ---- Commands ----

int kCallout::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"SETTEXT") {
    // The same text again counts as handled and changes nothing, so the note is not laid out anew.
    if (event.value == Qry_Text()) return 1;
    std::wstring text = event.value;
    // A text typed behind the placeholder loses the placeholder: "(new note)Exit 5" is stored as
    // "Exit 5". The length erased has to match kNewNoteText.
    if (std::wstring_view(text).starts_with(kNewNoteText)) text.erase(0, kNewNoteLength);
    // The base class gets a new event with the cleaned text and the other values unchanged; the
    // caller's event keeps its own text.
    event_shapeAttrib setText(context, L"SETTEXT", event.key, std::move(text), event.text2,
                              event.number1, event.number2, event.data);
    const int result = kShape::Exec_shapeAttrib(setText, machine);
    // The note box depends on the text, so it is stale from here on. It can be measured only with
    // a dc; without one the flag leaves the layout for later.
    layoutNeeded_ = 1;
    if (dc != nullptr) UpdateNoteBox(*dc);
    return result;
  }

  const bool styleNext = event.command == L"STYLENEXT";
  const bool lineWidth = word == L"LINEWIDTH";
  const bool arrowStyle = word == L"AR_STN";
  const bool arrowWidth = word == L"AR_WIDTH";
  int result = 0;
  if (styleNext || lineWidth || arrowStyle || arrowWidth) {
    // Taken before the first field changes, since this is the state that undo brings back.
    // QueueMorphShape takes it over once the change is complete.
    std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
    InvalidateShape(*this, context);
    const kDrawing* drawing = DrawingOf(machine, context);
    const std::int32_t sizeUnit = drawing != nullptr ? drawing->Qry_SizeUnit() : 0;
    unsigned label = 0;
    if (styleNext) {
      noteStyle_ = NextNoteStyle(noteStyle_);
      label = ids::strings::kSetCalloutStyleLabel;
    } else if (lineWidth) {
      const std::int32_t oldWidth = Qry_LineWidth();
      // Fit needs both the old and the new width, so the old one is read before SetLineWeight
      // overwrites it. The arrow is rebuilt after both steps.
      arrow_.Fit(leader_, oldWidth, event.number1, drawing, true, false);
      Style.SetLineWeight(static_cast<std::uint16_t>(event.number1));
      RebuildArrow();
      label = kLabelWidth;
    } else if (arrowStyle) {
      arrow_.kind = NextArrowStyle(arrow_.kind);
      // An arrow that never had a size gets one size unit of the drawing, or it would be switched
      // on with no length.
      if (arrow_.size == 0) arrow_.SetLength(sizeUnit);
      RebuildArrow();
      label = kLabelArrowStyle;
    } else {
      // An arrow is at least twice as long as the line is wide. With a line width of 50, a request
      // for 80 gives 100 and a request for 240 stays 240.
      const std::int32_t least = 2 * Qry_LineWidth();
      arrow_.SetLength(event.number1 > least ? event.number1 : least);
      // Setting a size on a leader without an arrow also switches the plain arrow on; otherwise
      // the new size would not show.
      if (arrow_.kind == lnTerm::kNone) arrow_.kind = lnTerm::kArrow;
      // Reached with 0 when the line width and the number asked for are both 0; the drawing's size
      // unit then takes over.
      if (arrow_.size == 0) arrow_.SetLength(sizeUnit);
      RebuildArrow();
      label = kLabelArrowWidth;
    }
    layoutNeeded_ = 1;
    // The second of the pair: the shape's new area is marked, after the old one was marked before
    // the change.
    InvalidateShape(*this, context);
    QueueMorphShape(machine, std::move(snapshot), label);
    result = 1;
  } else {
    result = kShape::Exec_shapeAttrib(event, machine);
  }
  // Runs for words handled by kShape too, since these may alter what the note box is measured
  // from.
  layoutNeeded_ = 1;
  if (dc != nullptr) UpdateNoteBox(*dc);
  return result;
}

// ---- Events ----

int kCallout::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command != nullptr && command->commandId == static_cast<int>(ids::commands::kProperties)) {
    // Nothing changes here: the queued command does the editing, with the line and interior pages
    // on offer.
    machine.AddCmd(std::make_unique<kCmdEditStyle>(
        machine.Qry_Drawing(), machine.Qry_Path(),
        fw::StringTable::Load(ids::strings::kCalloutPropertiesTitle),
        std::vector<unsigned>{kCmdEditShape::kPageLine, kCmdEditShape::kPageInterior},
        std::wstring_view{}));
    return 1;
  }
  return kShape::Ntfy_event(event, machine);
}

int kCallout::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind == kEditTextClick) {
    machine.AddCmd(std::make_unique<kCmdEditText>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::wstring_view{}));
    return 1;
  }
  if (event.kind == event_mouse::kRightUp) {
    // Both keys must be down. With Shift alone or Control alone the masked value differs from
    // kNoMenuKeys and the menu opens as usual.
    if ((event.keyFlags & kNoMenuKeys) == kNoMenuKeys) return 0;
    kEventContext* context = event.Qry_Context();
    if (context == nullptr) return 0;
    // The menu is not opened here. Its id and position are left in the context, and 1 reports the
    // click as handled.
    context->popupMenu = kContextMenu;
    context->popupPoint = event.point;
    return 1;
  }
  return kShape::Ntfy_mouseClick(event, machine);
}

// ---- The drawing tool ----

int kCallout::Ntfy_toolMouse(event_mouse& event) {
  if (event.kind == event_mouse::kRightUp || event.kind == event_mouse::kCancel) return 1;
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  if (tracker == nullptr) return 1;
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  // Read before the leader sees the event, because the event itself can start the stroke. A band
  // is on the screen only if the tracker was active already.
  const bool started = (tracker->State & ksRiraTracker::kActive) != 0;
  // Erases the band by drawing it again at its old place. This must come before leader_.Ntfy_mouse
  // moves the end points, or the old band would stay on the screen.
  if (dc != nullptr && started) RiraBand(*this, *dc);
  const int answer = leader_.Ntfy_mouse(event, *tracker);
  layoutNeeded_ = 1;
  if (answer == kFigure::kMouseGoOn) {
    // Draws the band at its new place; the next event's erase is the counterpart. The state is
    // tested again because this event may have made the tracker active.
    if (dc != nullptr && (tracker->State & ksRiraTracker::kActive) != 0) RiraBand(*this, *dc);
    if (context != nullptr) {
      const std::uint32_t cursor =
          (tracker->State & ksRiraTracker::kActive) != 0 ? Qry_ShapeCursorAlt() : Qry_ShapeCursor();
      context->OfferCursor(cursor, kCursorPriority);
    }
    return 0;
  }
  // From here the stroke is over, completed or not, and the tracker goes in both cases. The band
  // was erased above and is not drawn again.
  Style.RemoveRiraTracker();
  if (answer != kFigure::kMouseDone) return 1;
  // The arrow is built on the finished leader, and before the extent is asked for, so that the
  // repainted area includes it.
  RebuildArrow();
  if (context != nullptr) context->InvalidateLogicalRect(Qry_ExtentRect(dc, 0));
  EditorWindow* window = event.Qry_Window();
  if (window != nullptr) window->PostToFrame(kMsgToolFinished);
  return 2;
}

int kCallout::Exec_placeDrag(kEvent& event, kCmdMachine& machine, int insert) {
  // Too small a leader places nothing, and then no note is asked for.
  if (kShape::Exec_placeDrag(event, machine, insert) == 0) return 0;
  // Queued, not yet added: the note typed in place at the note point goes with the addition.
  SDC* dc = event.Qry_Dc();
  // Without a dc the note point cannot be converted to pixels, and the entry is asked for at (0,
  // 0).
  fw::Point at{0, 0};
  if (dc != nullptr) {
    const SPoint note = leader_.Qry_EndPoint();
    at = fw::Point{dc->LPtoDPX(note.x), dc->LPtoDPY(note.y)};
  }
  std::wstring text = Qry_Text();
  // Ask edits the copy in place. A cancelled entry or an unchanged text leaves the shape's text
  // alone.
  if (TextEntryPopup::Ask(event.Qry_Window(), at, text, 0) && text != Qry_Text()) {
    if (std::wstring_view(text).starts_with(kNewNoteText)) text.erase(0, kNewNoteLength);
    // The text goes straight into the node, with no text command of its own, and the node is
    // created if the style has none yet.
    if (ksText* node = EnsureTextNode(Style, machine.Qry_Drawing(), ShapeIdPath{})) {
      node->SetText(text);
    }
  }
  layoutNeeded_ = 1;
  if (dc != nullptr) UpdateNoteBox(*dc);
  return 1;
}

// ---- Drags ----

ksDragTracker* kCallout::Ntfy_dragBegin(event_mouse& event) {
  // A press inside the note box drags the note alone, elsewhere the whole callout. Anchor and
  // rotation drags do not start here but in Qry_HandleGrab.
  const int kind = noteBox_.Qry_ContainsPoint(event.point) ? kDragNote : kDragMove;
  ksDragTracker* tracker =
      Style.EnsureDragTracker(*this, Qry_ExtentRect(event.Qry_Dc(), 0), kind, event.point);
  tracker->StartPoint = event.point;
  return tracker;
}

int kCallout::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  // The query is const, yet a grab creates the drag tracker, and if need be the handle cache,
  // inside Style. The cast covers these working objects.
  auto& self = const_cast<kCallout&>(*this);
  const LRect extent = Qry_ExtentRect(dc, 0);
  // The note box is tested before the handles, so a handle lying inside the box cannot be grabbed
  // there.
  if (noteBox_.Qry_ContainsPoint(point)) {
    self.Style.EnsureDragTracker(self, extent, kDragNote, point);
    return 1;
  }
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  // Searched from the back, so that of overlapping handles the one added last is grabbed.
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    const CHandlePoint& handle = **it;
    if (!handle.HitTest(point)) continue;
    // The position alone could match a leader handle at the same point, so the cursor is compared
    // as well.
    if (handle.anchor == rotationHandle_ && handle.cursorId == ids::cursors::kRotate) {
      ksDragTracker* tracker = self.Style.EnsureDragTracker(self, extent, kDragRotate, point);
      // The turn is measured around the centre the note box has at the start of the drag;
      // DragOffset reads it from the tracker on each move.
      tracker->Pivot = noteBox_.Qry_CenterPoint();
      return 1;
    }
    int kind = 0;
    int index = 0;
    double angle = 0.0;
    // The leader translates a handle position into the drag kind, index and angle. These are kept
    // in the tracker, as the handle itself is not at hand during the moves.
    if (leader_.Qry_HandleRole(handle.anchor, kind, index, angle)) {
      ksDragTracker* tracker = self.Style.EnsureDragTracker(self, extent, kind, point);
      tracker->HandleParams.ints[0] = index;
      tracker->HandleParams.value = angle;
      return 1;
    }
  }
  return 0;
}

void kCallout::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  // The first move has no last point and measures from the start. Start at (100, 100), move to
  // (110, 105): the step is (10, 5). A further move to (115, 105) gives (5, 0).
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  const std::int32_t dx = point.x - tracker->LastPoint.x;
  const std::int32_t dy = point.y - tracker->LastPoint.y;
  switch (tracker->DragKind) {
    case kDragMove:
      Offset(dx, dy);
      break;
    case kDragAnchor:
      // The anchor goes to the pointer itself, while the note end is passed back unchanged.
      SetLeader(point, leader_.Qry_EndPoint());
      break;
    case kDragNote: {
      // The note end moves by the step, not to the pointer. The pointer thus keeps its place
      // within the note box and the note does not jump when grabbed.
      SPoint end = leader_.Qry_EndPoint();
      end.x += dx;
      end.y += dy;
      SetLeader(leader_.Qry_StartPoint(), end);
      break;
    }
    case kDragRotate: {
      // The angle is taken in the opposite sense to AngleOfLine: a quarter turn there becomes
      // three quarters here. It is normalized before the snap, so SnapRotationAngle sees a reduced
      // value.
      const double angle = kFullTurn - AngleOfLine(tracker->Pivot, point);
      SetNoteAngle(SnapRotationAngle(NormalizeAngle(angle, kAngleTolerance)));
      break;
    }
    default:
      return;
  }
  // Steps are relative to the point handled last. Without this update each move would add the
  // whole way from the start again.
  tracker->LastPoint = point;
}

void kCallout::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  // Snapping comes before the base class handles the move, which gets the same event. The tracker
  // can be null when no drag is on.
  if (const ksDragTracker* tracker = Style.Qry_DragTracker()) SnapToDrawingGrid(event, *tracker);
  kShape::Ntfy_dragMove(event, machine);
  // Measured again during the drag only when something made the layout stale and there is a dc to
  // measure with.
  if (SDC* dc = event.Qry_Dc(); dc != nullptr && layoutNeeded_ != 0) UpdateNoteBox(*dc);
}
