// The layer's mouse and key events: the tool shape and the rubber band get the mouse first;
// otherwise clicks select, drags move the selection (Ctrl copies it) with XOR feedback, a drag
// over empty space draws a rubber band, the right button picks a context menu, and keys go to
// the selected members, the scroll bars or the rotation commands.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Log.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Point.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "fw/core/StringTable.h"
#include "resources/StringIds.h"

namespace {

// Mouse kinds beyond those event_mouse names: the double click, and the form-entry window's
// left down, left up, double click and right up.
constexpr int kDoubleClick = 3;
constexpr int kFormLeftDown = 17;
constexpr int kFormLeftUp = 18;
constexpr int kFormDoubleClick = 19;
constexpr int kFormRightUp = 21;

// A lasso-zoom rectangle must be wider or higher than this many device pixels.
constexpr std::int64_t kMinZoomPixels = 10;

// Flag word 6 of form items: the item takes mouse input in the form-entry window.
constexpr int kFlagWordFormItem = 6;
constexpr std::uint32_t kFlagMouseResponsive = 0x10;

// The XOR drag feedback of the mode the shapes draw it in.
constexpr int kFeedbackMode = 0;

// White XOR pen, hollow, transparent background: drawn twice, the feedback is gone.
class DragFeedbackScope {
 public:
  explicit DragFeedbackScope(SDC* dc) {
    if (dc == nullptr) return;
    style_.SetLineColorRgb(0xFFFFFF, 0);
    style_.SetLinePattern(0);
    style_.SetLineWeight(0);
    style_.SetNoFill();
    style_.SetRop2(fw::kR2XorPen);
    style_.SetBkMode(fw::kTransparent);
    scope_.emplace(*dc, style_);
  }

 private:
  // The style outlives the scope that applies it.
  kStyle style_;
  std::optional<SDCStyleScope> scope_;
};

bool Has(int flags, int bit) { return (flags & bit) != 0; }

bool IsPositionLocked(const kShape& shape) {
  return shape.Qry_Flag(kShape::kFlagWordMain, kShape::kFlagPositionLocked) != 0;
}

bool IsMouseResponsive(const kShape& shape) {
  return shape.Qry_Flag(kFlagWordFormItem, kFlagMouseResponsive) != 0;
}

bool IsFormItem(const kShape& shape) { return shape.IsKindOf("formItem"); }

kShape* Member(const kShapeManager& manager, std::int32_t id) {
  kShape* shape = nullptr;
  return manager.Lookup(id, shape) ? shape : nullptr;
}

// The topmost member (from the tail down) hit at the point; null when none is.
template <typename Accept>
kShape* TopmostHit(const kShapeManager& manager, const SPoint& point, double tolerance,
                   Accept accept) {
  const auto members = manager.Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    kShape* member = it->get();
    if (accept(*member) && member->Qry_HitOutline(point, tolerance)) return member;
  }
  return nullptr;
}

kShape* TopmostHit(const kShapeManager& manager, const SPoint& point, double tolerance) {
  return TopmostHit(manager, point, tolerance, [](const kShape&) { return true; });
}

// Added to the selection and redrawn, then told it was selected.
void SelectShape(kShapeManager& manager, kShape& shape, kEvent& event, kEventContext& context) {
  manager.SelectAndRedraw(shape, context);
  shape.Ntfy_toolActivate(event);
}

void SelectOnly(kShapeManager& manager, kShape& shape, kEvent& event, kEventContext& context) {
  manager.DeselectAll(context);
  SelectShape(manager, shape, event, context);
}

void UpdateWindow(kEventContext& context) {
  if (context.window != nullptr) context.window->UpdateWindow();
}

void SetCapture(kEventContext& context) {
  if (context.window != nullptr) context.window->SetCapture();
}

void ReleaseCapture(kEventContext& context) {
  if (context.window != nullptr) context.window->ReleaseCapture();
}

void SetState(kShape& shape, std::uint32_t bit, bool on) {
  const std::uint32_t state = shape.GetStateFlags();
  shape.SetStateFlags(on ? state | bit : state & ~bit);
}

bool IsForm(const kCmdMachine& machine, const kEventContext& context) {
  const kDrawing* drawing = machine.Qry_Drawing();
  if (drawing == nullptr) drawing = context.drawing;
  return drawing != nullptr && drawing->Qry_IsForm();
}

// Whether the lasso-zoom rectangle is large enough on the device to zoom to.
bool LargeEnoughToZoom(const LRect& rect, const SDC* dc) {
  std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
  std::int64_t height = static_cast<std::int64_t>(rect.top) - rect.bottom;
  if (dc != nullptr) {
    width = static_cast<std::int64_t>(dc->LPtoDPX(rect.right)) - dc->LPtoDPX(rect.left);
    height = static_cast<std::int64_t>(dc->LPtoDPY(rect.bottom)) - dc->LPtoDPY(rect.top);
  }
  return std::llabs(width) > kMinZoomPixels || std::llabs(height) > kMinZoomPixels;
}

// The tool shape's answer to the mouse: 1 ends the tool; 2 zooms, crops or places the result.
void FeedTool(kLayer& layer, kShape& tool, event_mouse& event, kCmdMachine& machine,
              kEventContext& context) {
  const int answer = tool.Ntfy_toolMouse(event);
  if (answer == 1) {
    layer.EndTool();
    return;
  }
  if (answer != 2) return;
  const std::uint32_t state = tool.GetStateFlags();
  if ((state & layer_cmd::kStateLassoZoom) != 0) {
    const LRect bound = tool.Qry_BoundRect();
    if (LargeEnoughToZoom(bound, context.dc) && context.window != nullptr) {
      context.window->PostZoomToRect(bound);
    }
    layer.EndTool();
    return;
  }
  if ((state & layer_cmd::kStateCrop) != 0) {
    layer.CropImage(context, machine, tool.Qry_BoundRect());
    layer.EndTool();
    return;
  }
  // A placed shape belongs to the command the machine holds now.
  std::unique_ptr<kShape> placed(layer.ReleaseToolShape());
  if (placed->Exec_placeDrag(event, machine, 1) != 0) static_cast<void>(placed.release());
}

// The rubber band's answer: 2 selects the members it encloses, in member order.
void FeedRubberBand(kLayer& layer, kShape& band, event_mouse& event, kEventContext& context) {
  const int answer = band.Ntfy_toolMouse(event);
  if (answer == 1) {
    layer.SetRubberBand(nullptr);
    return;
  }
  if (answer != 2) return;
  kShapeManager& manager = layer.Manager();
  context.InvalidateLogicalRect(band.Qry_ExtentRect(context.dc, 0));
  manager.DeselectAll(context);
  const LRect area = band.Qry_BoundRect();
  for (const auto& member : manager.Members()) {
    if (member->Qry_InsideRect(area)) manager.SelectAndRedraw(*member, context);
  }
  const std::vector<std::int32_t>& selected = manager.Selection();
  manager.SetFocusId(selected.size() == 1 ? selected.front() : 0);
  layer.SetRubberBand(nullptr);
}

// The rubber band over empty space: a rectangle from the button-down point to the pointer.
void StartRubberBand(kLayer& layer, event_mouse& event) {
  const SPoint& a = event.previous;
  const SPoint& b = event.point;
  const LRect span{std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
  auto band = std::make_unique<kCfWrap>(std::make_unique<cfRect>(span));
  kShape* raw = band.get();
  layer.SetRubberBand(std::move(band));
  raw->Ntfy_toolMouse(event);
}

// Ctrl-drag: each selected member's clone is added as a new member and dragged instead.
void StartCopyDrag(kShapeManager& manager, const std::vector<std::int32_t>& selection,
                   event_mouse& event, kCmdMachine& machine, kEventContext& context) {
  bool first = true;
  for (std::int32_t id : selection) {
    const kShape* original = Member(manager, id);
    if (original == nullptr) continue;
    std::unique_ptr<kShape> clone = original->Clone(nullptr);
    if (!clone) continue;
    kShape* copy = clone.get();
    if (copy->Qry_TurnsWithClass() != 0) SetState(*copy, layer_cmd::kStateCopyTurns, true);
    copy->Ntfy_dragBegin(event);
    SetState(*copy, layer_cmd::kStateXorDrawn, true);
    machine.PushPath(0);
    machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(clone), 1, first ? 1 : 0));
    machine.PopPath();
    // The drag that ends this copy merges into the insertion.
    SetState(*copy, kCmdAddShape::kStateJustPlaced, true);
    first = false;
  }
  manager.DeselectAll(context);
}

// A move with the left button down: feeds a running drag, else starts a handle drag, a drag of
// the hit shapes, or a rubber band.
int MoveWithButton(kLayer& layer, event_mouse& event, kCmdMachine& machine,
                   kEventContext& context) {
  kShapeManager& manager = layer.Manager();
  SDC* dc = context.dc;
  std::vector<std::int32_t> dragged;
  if (manager.Qry_SelectedTrackingIds(dragged)) {
    UpdateWindow(context);
    DragFeedbackScope feedback(dc);
    for (std::int32_t id : dragged) {
      kShape* shape = Member(manager, id);
      if (shape == nullptr) continue;
      if ((shape->GetStateFlags() & layer_cmd::kStateXorDrawn) != 0) {
        if (dc != nullptr) shape->RiraSelected(*dc, kFeedbackMode);
        SetState(*shape, layer_cmd::kStateXorDrawn, false);
      }
      shape->Ntfy_dragMove(event, machine);
    }
    return 1;
  }

  const std::vector<std::int32_t> selection = manager.Selection();
  for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
    kShape* shape = Member(manager, *it);
    if (shape == nullptr || shape->Qry_HandleGrab(event.previous, dc) == 0) continue;
    shape->Ntfy_toolHide(context);
    SetCapture(context);
    DragFeedbackScope feedback(dc);
    if (dc != nullptr) shape->RiraSelected(*dc, kFeedbackMode);
    shape->Ntfy_dragMove(event, machine);
    return 1;
  }

  const double tolerance = context.Qry_HitTolerance();
  bool found = false;
  for (std::int32_t id : selection) {
    const kShape* shape = Member(manager, id);
    if (shape != nullptr && !IsPositionLocked(*shape) &&
        shape->Qry_HitOutline(event.previous, tolerance)) {
      found = true;
      break;
    }
  }
  if (!found) {
    kShape* hit = TopmostHit(manager, event.previous, tolerance,
                             [](const kShape& shape) { return !IsPositionLocked(shape); });
    if (hit == nullptr) {
      StartRubberBand(layer, event);
      return 1;
    }
    SelectOnly(manager, *hit, event, context);
    UpdateWindow(context);
  }

  const bool copy = Has(event.keyFlags, key_flags::kControl);
  const std::vector<std::int32_t> targets = manager.Selection();
  if (copy && targets.size() == 1) {
    kShape* only = Member(manager, targets.front());
    if (only != nullptr && (only->IsKindOf("scStructure") || only->IsKindOf("kFormLayout") ||
                            only->IsKindOf("kCircuit"))) {
      return kShape::DispatchMouseClick(*only, event, machine);
    }
  }

  SetCapture(context);
  DragFeedbackScope feedback(dc);
  if (copy) {
    StartCopyDrag(manager, targets, event, machine, context);
    return 1;
  }
  for (std::int32_t id : targets) {
    kShape* shape = Member(manager, id);
    if (shape == nullptr) continue;
    shape->Ntfy_dragBegin(event);
    SetState(*shape, layer_cmd::kStateXorDrawn, true);
  }
  return 1;
}

// Left button up: ends a drag, else a click that selects or deselects.
int LeftUp(kLayer& layer, event_mouse& event, kCmdMachine& machine, kEventContext& context) {
  kShapeManager& manager = layer.Manager();
  std::vector<std::int32_t> dragged;
  if (manager.Qry_SelectedTrackingIds(dragged)) {
    ReleaseCapture(context);
    DragFeedbackScope feedback(context.dc);
    for (std::int32_t id : dragged) {
      kShape* shape = Member(manager, id);
      if (shape == nullptr) continue;
      shape->Ntfy_dragMove(event, machine);
      SetState(*shape, layer_cmd::kStateXorDrawn, false);
      machine.PushPath(id);
      shape->Ntfy_dragEnd(event, machine);
      machine.PopPath();
    }
    return 1;
  }

  kShape* hit = TopmostHit(manager, event.point, context.Qry_HitTolerance());
  const bool shift = Has(event.keyFlags, key_flags::kShift);
  const std::vector<std::int32_t> selection = manager.Selection();
  if (selection.size() == 1) {
    kShape* selected = Member(manager, selection.front());
    if (selected != nullptr && hit != nullptr && hit != selected &&
        selected->Qry_HitOutline(event.point, context.Qry_HitTolerance()) &&
        selected->IsKindOf("kStrt") && hit->IsKindOf("kStrt")) {
      return kShape::DispatchMouseClick(*selected, event, machine);
    }
    if (selected != nullptr && hit == selected) {
      return kShape::DispatchMouseClick(*selected, event, machine);
    }
    if (selected != nullptr && !shift) manager.Deselect(*selected, context);
    if (hit != nullptr) SelectShape(manager, *hit, event, context);
    return 1;
  }
  if (!shift) manager.DeselectAll(context);
  if (hit != nullptr) {
    if (manager.Qry_IsSelected(hit->Qry_Id())) {
      manager.Deselect(*hit, context);
    } else {
      SelectShape(manager, *hit, event, context);
    }
  }
  return 1;
}

// Ctrl+right-click on a form: the clicked form item follows the selected one in member order.
int SetTabOrder(kLayer& layer, event_mouse& event, kEventContext& context) {
  kShapeManager& manager = layer.Manager();
  const std::vector<std::int32_t> selection = manager.Selection();
  if (selection.size() != 1) return 0;
  const std::int32_t selectedId = selection.front();
  const auto members = manager.Members();
  std::int32_t nextId = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i]->Qry_Id() != selectedId) continue;
    if (i + 1 < members.size()) nextId = members[i + 1]->Qry_Id();
    break;
  }
  const double tolerance = context.Qry_HitTolerance();
  kShape* item = nullptr;
  for (const auto& member : members) {
    if (member->Qry_Id() != selectedId && IsFormItem(*member) &&
        member->Qry_HitOutline(event.point, tolerance)) {
      item = member.get();
      break;
    }
  }
  if (item == nullptr) return 0;
  // The item that follows already stays where it is.
  if (item->Qry_Id() != nextId) layer.MoveShapeBefore(item->Qry_Id(), nextId);
  SelectOnly(manager, *item, event, context);
  return 1;
}

// Right button up: the shape's own menu, the selection's, or the layer's.
int RightUp(kLayer& layer, event_mouse& event, kCmdMachine& machine, kEventContext& context) {
  kShapeManager& manager = layer.Manager();
  const bool form = IsForm(machine, context);
  if (form && Has(event.keyFlags, key_flags::kControl)) return SetTabOrder(layer, event, context);

  if (kShape* hit = TopmostHit(manager, event.point, context.Qry_HitTolerance())) {
    SelectOnly(manager, *hit, event, context);
  }
  const std::vector<std::int32_t> selection = manager.Selection();
  if (selection.size() == 1) {
    kShape* only = Member(manager, selection.front());
    return only != nullptr ? kShape::DispatchMouseClick(*only, event, machine) : 0;
  }
  std::uint32_t menu = layer_cmd::kMenuLayer;
  if (!selection.empty()) {
    menu = layer_cmd::kMenuSelection;
  } else if (form) {
    menu = layer_cmd::kMenuForm;
  } else if (layer.GetName() == L"Image") {
    menu = layer_cmd::kMenuImageLayer;
  }
  context.popupMenu = menu;
  context.popupPoint = event.point;
  return 1;
}

// The form-entry window's mouse: the first form item that takes it.
int FormEntryMouse(kLayer& layer, event_mouse& event, kCmdMachine& machine,
                   kEventContext& context) {
  kShapeManager& manager = layer.Manager();
  const double tolerance = context.Qry_HitTolerance();
  const bool anyItem = event.kind == kFormDoubleClick;
  for (const auto& member : manager.Members()) {
    kShape& item = *member;
    if (!IsFormItem(item) || (!anyItem && !IsMouseResponsive(item)) ||
        !item.Qry_HitOutline(event.point, tolerance)) {
      continue;
    }
    if (!manager.Qry_IsSelected(item.Qry_Id()) && IsMouseResponsive(item) &&
        item.Qry_Property(kShape::kPropCollapsedBy).empty()) {
      SelectOnly(manager, item, event, context);
      if (context.window != nullptr) context.window->SetFocus();
    }
    return kShape::DispatchMouseClick(item, event, machine);
  }
  return 0;
}

// The selected members in selection order get the key.
int KeyToSelection(kShapeManager& manager, event_keyboard& event, kCmdMachine& machine) {
  int handled = 0;
  const std::vector<std::int32_t> selection = manager.Selection();
  for (std::int32_t id : selection) {
    if (kShape* shape = Member(manager, id)) {
      handled |= kShape::DispatchKeyboard(*shape, event, machine);
    }
  }
  return handled;
}

// Tab: one selected member gets the key; else the selection steps to the next member.
int TabKey(kShapeManager& manager, event_keyboard& event, kCmdMachine& machine,
           kEventContext* context) {
  const std::vector<std::int32_t> selection = manager.Selection();
  if (selection.size() == 1) return KeyToSelection(manager, event, machine);
  const auto members = manager.Members();
  if (members.empty() || context == nullptr) return 0;
  kShape* next = nullptr;
  if (selection.empty()) {
    next = members.front().get();
  } else {
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i]->Qry_Id() != selection.front()) continue;
      next = members[(i + 1) % members.size()].get();
      break;
    }
  }
  if (next == nullptr) return 0;
  manager.DeselectAll(*context);
  manager.SelectAndRedraw(*next, *context);
  next->Ntfy_toolShow(*context);
  return 1;
}

// The scroll a form's page or arrow key posts; false for other keys.
bool ScrollOfKey(int keyCode, bool& vertical, int& code) {
  switch (keyCode) {
    case layer_cmd::kKeyPageUp:
      vertical = true;
      code = EditorWindow::kScrollPageUp;
      return true;
    case layer_cmd::kKeyPageDown:
      vertical = true;
      code = EditorWindow::kScrollPageDown;
      return true;
    case layer_cmd::kKeyLeft:
      vertical = false;
      code = EditorWindow::kScrollLineUp;
      return true;
    case layer_cmd::kKeyUp:
      vertical = true;
      code = EditorWindow::kScrollLineUp;
      return true;
    case layer_cmd::kKeyRight:
      vertical = false;
      code = EditorWindow::kScrollLineDown;
      return true;
    case layer_cmd::kKeyDown:
      vertical = true;
      code = EditorWindow::kScrollLineDown;
      return true;
    default:
      return false;
  }
}

// Ctrl+Left and Ctrl+Right with a selection post the five-degree rotations; other keys go to
// the selection.
int KeyOrRotation(kShapeManager& manager, event_keyboard& event, kCmdMachine& machine,
                  EditorWindow* window) {
  const bool keyDown = event.kind == event_keyboard::kKeyDown;
  if (keyDown && event.ControlDown() && !manager.Selection().empty() &&
      (event.keyCode == layer_cmd::kKeyLeft || event.keyCode == layer_cmd::kKeyRight)) {
    if (window != nullptr) {
      window->PostCommand(event.keyCode == layer_cmd::kKeyLeft ? layer_cmd::kRotateLeft5
                                                               : layer_cmd::kRotateRight5);
    }
    return 1;
  }
  return KeyToSelection(manager, event, machine);
}

}  // namespace

int kLayer::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  if (toolShape_) {
    FeedTool(*this, *toolShape_, event, machine, *context);
    return 1;
  }
  if (rubberBand_) {
    FeedRubberBand(*this, *rubberBand_, event, *context);
    return 1;
  }

  switch (event.kind) {
    case event_mouse::kMove: {
      if (Has(event.keyFlags, key_flags::kShift)) return 0;
      if (Has(event.keyFlags, key_flags::kLeftButton)) {
        return MoveWithButton(*this, event, machine, *context);
      }
      const std::vector<std::int32_t> selection = manager_.Selection();
      for (std::int32_t id : selection) {
        if (kShape* shape = Member(manager_, id)) shape->Qry_HandleCursor(event, *context);
      }
      return 0;
    }
    case event_mouse::kLeftDown: {
      if (manager_.Selection().size() != 1) return 0;
      kShape* only = Member(manager_, manager_.Selection().front());
      return only != nullptr ? DispatchMouseClick(*only, event, machine) : 0;
    }
    case event_mouse::kLeftUp:
      return LeftUp(*this, event, machine, *context);
    case kDoubleClick: {
      if (manager_.Selection().size() != 1) return 0;
      kShape* only = Member(manager_, manager_.Selection().front());
      if (only == nullptr || !only->Qry_HitOutline(event.point, context->Qry_HitTolerance())) {
        return 0;
      }
      return DispatchMouseClick(*only, event, machine);
    }
    case event_mouse::kRightUp:
      return RightUp(*this, event, machine, *context);
    case kFormLeftDown:
    case kFormLeftUp:
    case kFormDoubleClick:
    case kFormRightUp:
      return FormEntryMouse(*this, event, machine, *context);
    default:
      return 0;
  }
}

int kLayer::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  kEventContext* context = event.Qry_Context();
  const bool keyDown = event.kind == event_keyboard::kKeyDown;

  if (keyDown && event.keyCode == layer_cmd::kKeyEscape && toolShape_ &&
      !EditorServices::Get().Qry_KeyDown(EditorServices::kKeyLeftButton)) {
    // The cancel goes in at the cursor.
    SPoint at;
    fw::Point client;
    if (context != nullptr && context->window != nullptr &&
        context->window->Qry_CursorClientPos(client)) {
      at = SPoint(client.x, client.y);
      if (context->dc != nullptr) context->dc->DPtoLPPoint(at);
    }
    event_mouse cancel(context, event_mouse::kCancel, 0, at, at);
    return Ntfy_mouseClick(cancel, machine);
  }

  if (keyDown && !event.ControlDown()) {
    if (event.keyCode == layer_cmd::kKeyF7) {
      const auto caption = GetName() == L"Symbol" ? ids::strings::kSymbolPropertiesCaption
                                                  : ids::strings::kLayerPropertiesCaption;
      machine.AddCmd(std::make_unique<kCmdEditStyle>(
          machine.Qry_Drawing(), ShapeIdPath{Qry_Id()}, fw::StringTable::Load(caption),
          std::vector<unsigned>{kCmdEditShape::kPageLine, kCmdEditShape::kPageInterior,
                                kCmdEditShape::kPageText},
          std::wstring_view{}));
      return 1;
    }
    if (event.keyCode == layer_cmd::kKeyTab) return TabKey(manager_, event, machine, context);
  }

  EditorWindow* window = context != nullptr ? context->window : nullptr;
  const bool form = context != nullptr && IsForm(machine, *context);
  if (!form) return KeyOrRotation(manager_, event, machine, window);
  if (!manager_.Selection().empty() && (!event.ControlDown() || event.ShiftDown())) {
    return KeyOrRotation(manager_, event, machine, window);
  }
  bool vertical = false;
  int code = 0;
  if (keyDown && ScrollOfKey(event.keyCode, vertical, code)) {
    if (window != nullptr) window->PostScroll(vertical, code);
    return 1;
  }
  return KeyToSelection(manager_, event, machine);
}
