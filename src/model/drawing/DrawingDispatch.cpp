// The drawing as the entry point of editor input: the mouse, key, command, drag and attribute
// dispatchers that run one machine per action and keep it in the history, the drawing's own
// command set, command-enable answers and the per-layer queries of the editor.
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdGlobalTextAdjust.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdSettingsChange.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerEditor.h"
#include "model/geom/RectOps.h"
#include "model/shape/LinearHooks.h"
#include "model/shape/DragTracker.h"
#include "model/style/StyleCmd.h"
#include "settings/Setting.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysPrint.h"

namespace {

// Each member whose home-layer id names a custom-list marker of the layer gives that marker its
// bounding rectangle.
void RefreshListMarkers(kLayer& layer) {
  // The hook is optional; without it the markers stay as they are.
  const auto setMarkedRect = LinearHooks::Get().setMarkedRect;
  if (setMarkedRect == nullptr) return;
  const auto members = layer.Manager().Members();
  for (const auto& shape : members) {
    const std::int32_t markerId = shape->GetHomeLayerId();
    // 0 means that the shape names no marker.
    if (markerId == 0) continue;
    for (const auto& marker : members) {
      if (marker->Qry_Id() != markerId) continue;
      setMarkedRect(*marker, shape->Qry_BoundRect());
      // The first member with the id is taken, and the search goes on with the next shape.
      break;
    }
  }
}

// Drag tracker kinds during which the snap marker of a field measurement may be shown.
constexpr std::int32_t kMarkerDragKindFirst = 2;
constexpr std::int32_t kMarkerDragKindLast = 3;

// The prompt of the drawing command dialog.
constexpr const wchar_t* kDrawingCommandPrompt = L"Enter drawing command";

// Input from an editing context on a read-only document is ignored.
bool IgnoresInput(const kEventContext* context) {
  // A null context is not ignored here, so callers that need one must test it themselves.
  // Read-only documents still take input from a context whose editorDisplay is 0.
  return context != nullptr && context->readOnly && context->dc != nullptr &&
         context->dc->editorDisplay != 0;
}

// The measurement point of the "Field Measurements" layer near the event's point.
bool FindNearFieldMeasurementPoint(kDrawing& drawing, const event_mouse& event, SPoint& found) {
  // False covers three cases: no such layer, a null layer, or no point near enough. In the first
  // two, found is left untouched.
  kLayer* layer = nullptr;
  if (!drawing.Qry_FieldMeasurementsLayer(layer) || layer == nullptr) return false;
  return layer->Qry_NearestMeasurementPoint(event.point, found);
}

// Whether a pointer move may show the snap marker: the active layer edits in place, or its
// selected shape is dragged with a tracker of kind 2 or 3 or is a measurement point.
bool MayShowSnapMarker(kDrawing& drawing, kLayer& layer) {
  // This call also refreshes the open editor, so it runs for its effect as well as for its answer.
  bool may = drawing.RefreshActiveLayerEditor() != 0;
  std::vector<std::uint32_t> ids;
  // The selection path holds the layer id first and the shape id second. With fewer than two ids
  // no shape is selected, and the editor's answer stands alone.
  if (!drawing.Qry_CollectIds(ids) || ids.size() < 2) return may;
  // Only ids[1] is used: the shape is looked up in the layer passed in, not in the one the path
  // names.
  kShape* shape = drawing.Qry_ShapeByLayerAndId(layer.GetId(), static_cast<std::int32_t>(ids[1]));
  if (shape == nullptr) return may;
  if (const ksDragTracker* tracker = std::as_const(shape->GetStyle()).Qry_DragTracker()) {
    if (tracker->DragKind >= kMarkerDragKindFirst && tracker->DragKind <= kMarkerDragKindLast) {
      may = true;
    }
  }
  if (shape->IsKindOf("kFMPt")) may = true;
  return may;
}

}  // namespace

// ---- Dispatchers ----

int kDrawing::RunAction(std::unique_ptr<kCmdMachine> machine, kEventContext& context) {
  // The count is read before the run, as the run itself may clear the history. If it goes from 4
  // to 5, the machine is not added and is destroyed on return, but its result is still passed on.
  // Adding it would put back a step that refers to the state before the clearing.
  const std::uint32_t clears = history_->Qry_ClearCount();
  const int result = machine->Run(context);
  // An action that emptied the history (a form's rows changed) leaves no step to undo.
  if (result != 0 && history_->Qry_ClearCount() == clears) history_->Add(std::move(machine));
  return result;
}

// Order matters: the event is snapped first, then a click on the drawing's own command text is
// handled, and only then does the active layer see the event. A machine is filled by the dispatch
// and does its work in RunAction.
int kDrawing::DispatchEvent(event_mouse& event) {
  kEventContext* context = event.Qry_Context();
  if (context == nullptr || IgnoresInput(context)) return 0;

  // Only a pointer move over an editor display can turn this on; other mouse events are still
  // snapped below, but show no marker.
  bool mayShowMarker = false;
  if (event.kind == event_mouse::kMove && context->dc != nullptr &&
      context->dc->editorDisplay != 0) {
    if (kLayer* layer = Qry_ActiveLayer()) mayShowMarker = MayShowSnapMarker(*this, *layer);
  }

  SPoint near;
  // The marker flag is tested last on purpose: SnapToPoint must run for each event near a
  // measurement point, not just when a marker may be shown. Testing the flag first would stop
  // clicks from snapping.
  if (FindNearFieldMeasurementPoint(*this, event, near) && event.SnapToPoint(near) != 0 &&
      mayShowMarker) {
    context->ShowSnapMarker(event.point);
  }

  // A release within the drawing's bounds, edges included, only hands the command text to the
  // context. It returns 0 before a machine is made, so the layer does not see the click and no
  // undo step arises.
  if (event.kind == event_mouse::kSurfaceLeftUp) {
    const ksCmd* command = Style.Qry_Cmd();
    if (command != nullptr && !command->CommandText.empty()) {
      const LRect bounds = Qry_BoundRect();
      const SPoint& at = event.point;
      // The y axis points up, so a point inside lies between bottom and top in that order.
      if (at.x >= bounds.left && at.x <= bounds.right && at.y >= bounds.bottom &&
          at.y <= bounds.top) {
        context->text = command->CommandText;
        return 0;
      }
    }
  }

  kLayer* layer = Qry_ActiveLayer();
  if (layer == nullptr) return 0;
  auto machine = std::make_unique<kCmdMachine>(this);
  // The handlers add their commands to the machine here; RunAction then runs it and moves it into
  // the history if the result is not 0.
  kShape::DispatchMouseClick(*layer, event, *machine);
  return RunAction(std::move(machine), *context);
}

// Works like the mouse path without snapping: no context, ignored input or no active layer gives
// 0, and otherwise one machine is filled and run.
int kDrawing::DispatchKeyboard(event_keyboard& event) {
  kEventContext* context = event.Qry_Context();
  if (context == nullptr || IgnoresInput(context)) return 0;
  kLayer* layer = Qry_ActiveLayer();
  if (layer == nullptr) return 0;
  auto machine = std::make_unique<kCmdMachine>(this);
  kShape::DispatchKeyboard(*layer, event, *machine);
  return RunAction(std::move(machine), *context);
}

// The active layer goes first, and a result other than 0 from it ends the event with 1. The other
// layers are asked only for a drag-over that it did not take, so a drop never reaches them.
int kDrawing::DispatchOleDrag(event_OLEDrag& event) {
  kEventContext* context = event.Qry_Context();
  kLayer* active = Qry_ActiveLayer();
  if (active != nullptr && context != nullptr) {
    auto machine = std::make_unique<kCmdMachine>(this);
    kShape::DispatchEdit(*active, event, *machine);
    if (RunAction(std::move(machine), *context) != 0) return 1;
  }
  if (event.kind != event_OLEDrag::kDragOver) return 0;
  // The other layers only look at the drag (feedback, angle); their commands are dropped.
  kCmdMachine scratch(this);
  for (const auto& member : Layers().Members()) {
    kLayer* layer = member->Qry_AsLayer();
    // The active layer has had its turn and is left out. The scratch machine is never run, and
    // whatever was added to it goes when the function returns.
    if (layer != nullptr && layer != active) kShape::DispatchEdit(*layer, event, scratch);
  }
  return 0;
}

// An empty path stands for the drawing itself, which is how ExecDrawingCommand uses this method. A
// path that leads to no shape gives 0 before a machine is made.
int kDrawing::ExecShapeCommand(event_shapeAttrib& event, const ShapeIdPath& path) {
  kEventContext* context = event.Qry_Context();
  kShape* target = Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
  if (context == nullptr || target == nullptr) return 0;
  auto machine = std::make_unique<kCmdMachine>(this);
  kShape::DispatchAttrib(*target, path, event, *machine);
  return RunAction(std::move(machine), *context);
}

// Splits the text into a first word and a trimmed value, then sends them to the drawing as an
// attribute event. Text of blanks alone gives 0.
int kDrawing::ExecDrawingCommand(kEventContext* context, const std::wstring& text) {
  constexpr std::wstring_view kBlanks = L" \t\r\n";
  const std::wstring_view all(text);
  const std::size_t begin = all.find_first_not_of(kBlanks);
  if (context == nullptr || begin == std::wstring_view::npos) return 0;
  const std::wstring_view rest = all.substr(begin);
  // With no blank after the word, find_first_of gives npos and substr takes all of rest, which
  // leaves value empty.
  const std::wstring_view word = rest.substr(0, rest.find_first_of(kBlanks));
  std::wstring_view value = rest.substr(word.size());
  const std::size_t first = value.find_first_not_of(kBlanks);
  // Trims both ends but keeps blanks inside. For "  a b " first is 2 and the last non-blank is at
  // 4, so 3 characters, "a b", remain. The npos test must come first, as the length would make no
  // sense for a value of blanks.
  value = first == std::wstring_view::npos
              ? std::wstring_view{}
              : value.substr(first, value.find_last_not_of(kBlanks) - first + 1);
  event_shapeAttrib event(context, word, L"", std::wstring(value), L"", 0, 0, nullptr);
  return ExecShapeCommand(event, ShapeIdPath{});
}

// All the shapes share one machine, so the whole change is a single step in the history.
int kDrawing::ExecMultiShapeAttrib(event_multShapeAttrib& event) {
  kEventContext* context = event.Qry_Context();
  if (context == nullptr || !event.attrib) return 0;
  auto machine = std::make_unique<kCmdMachine>(this);
  for (const kMultShapePath::Path& ids : event.paths.Paths()) {
    const ShapeIdPath path(ids.begin(), ids.end());
    kShape* target = Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
    // A path that no longer leads to a shape is skipped, and the others still get the attribute.
    if (target != nullptr) kShape::DispatchAttrib(*target, path, *event.attrib, *machine);
  }
  return RunAction(std::move(machine), *context);
}

void kDrawing::ExecSettingsChange(event_settingsChange& event) {
  auto machine = std::make_unique<kCmdMachine>(this);
  machine->AddCmd(std::make_unique<kCmdSettingsChange>(
      this, machine->Qry_Path(), static_cast<unsigned>(ids::strings::kSettingsChangeLabel),
      event.settings));
  // The frames refresh their editors after the change below has run.
  EditorServices::Get().EditorSettingsChanged();
  // Without a context the command is dropped without being run; the services have been told either
  // way.
  if (kEventContext* context = event.Qry_Context()) RunAction(std::move(machine), *context);
}

// Passes the window state to the active layer alone; without one the answer is 0.
int kDrawing::Ntfy_activeLayerState(event_riraWndState& event) {
  kLayer* layer = Qry_ActiveLayer();
  return layer != nullptr ? layer->Ntfy_stateChange(event.kind, event.Qry_Dc()) : 0;
}

// ---- The drawing's commands ----

namespace {

// One machine with one command for the drawing itself, run and recorded.
int RunDrawingCommand(kDrawing& drawing, kEventContext* context, std::unique_ptr<kCmd> command) {
  // The command is owned here, so without a context it is destroyed unrun. The result 0 then looks
  // the same as a run that changed nothing.
  if (context == nullptr) return 0;
  auto machine = std::make_unique<kCmdMachine>(&drawing);
  machine->AddCmd(std::move(command));
  return drawing.RunAction(std::move(machine), *context);
}

// The alignment line at v as a property text: inches on paper for forms, else a length of the
// drawing's real unit in the user's measurement system.
std::wstring AlignmentLineText(const kDrawing& drawing, std::int32_t v) {
  const kScale& scale = drawing.Qry_Scale();
  // Forms use paper units, 1440 to the inch: a paper value of 2160 becomes "1.500 in".
  if (drawing.Qry_IsForm()) return fw::FormatFixed(scale.LuFromReal(v) / 1440.0, 3) + L" in";
  return scale.FormatLuForUser(v);
}

// The clipboard picture: 150 dots per inch within 6.5 x 9 inches, fitted, no margin.
constexpr int kClipboardDpi = 150;
constexpr int kClipboardBitsPerPixel = 24;
// The box is in hundredths of a millimetre, 2540 to the inch: 6.5 x 2540 = 16510 and 9 x 2540 =
// 22860.
constexpr int kClipboardWidth = 16510;
constexpr int kClipboardHeight = 22860;

// The drawing as a bitmap and as a picture on the clipboard; nothing when neither was made.
void CopyToClipboard(kDrawing& drawing, kEventContext* context) {
  kBroadcastResources resources(context, nullptr);
  resources.drawing = &drawing;
  // The broadcast has to come before both renderings, so that the bitmap and the picture follow
  // the marker setting alike.
  drawing.Ntfy_broadcast(L"FMPRINT_MARKERS", setting::kInclFmMarkers.Get() != 0 ? L"1" : L"0",
                         &resources);
  std::vector<ClipboardItem> items;
  GlobalBlock dib = drawing.RenderPackedDib(kClipboardBitsPerPixel, kClipboardDpi, kClipboardWidth,
                                            kClipboardHeight, 0, true);
  // Each format is added only if it was made, so one failed rendering does not keep the other off
  // the clipboard.
  if (!dib.empty()) items.push_back(ClipboardItem{EditorServices::kDibFormat, std::move(dib)});
  std::string svg;
  int width = kClipboardWidth;
  int height = kClipboardHeight;
  if (drawing.RenderEnhMetafile(svg, width, height, 0, true) != 0 && !svg.empty()) {
    items.push_back(
        ClipboardItem{EditorServices::kPictureFormat, GlobalBlock(svg.begin(), svg.end())});
  }
  // Skipping the call when there is nothing to offer leaves what is on the clipboard alone.
  if (!items.empty()) EditorServices::Get().SetClipboard(std::move(items));
}

}  // namespace

// Commands of the drawing itself are handled in the switch; the rest go to the active layer. The
// result does not say whether something changed: text sizing and layer commands return 0 even
// after they ran, while undo returns 1 even without a context.
int kDrawing::Exec_EditorCommand(event_cmd& event) {
  kEventContext* context = event.Qry_Context();
  if (IgnoresInput(context)) return 0;
  switch (event.commandId) {
    case kCmdDrawingProperties: {
      const std::wstring label =
          fw::StringTable::Load(static_cast<unsigned>(ids::strings::kDrawingPropertiesLabel));
      RunDrawingCommand(
          *this, context,
          std::make_unique<kCmdEditShape>(
              this, ShapeIdPath{}, label,
              std::vector<unsigned>{kCmdEditShape::kPageInterior, kCmdEditShape::kPageLine,
                                    kCmdEditShape::kPageText},
              label));
      return 1;
    }
    case kCmdCopyToClipboard:
      CopyToClipboard(*this, context);
      return 1;
    case kCmdTextSmaller:
    case kCmdTextLarger: {
      // Both directions use the same command class; the id passed on tells them apart, and only
      // the label of the undo step is chosen here.
      const auto label = static_cast<unsigned>(event.commandId == kCmdTextLarger
                                                   ? ids::strings::kIncreaseTextHeightLabel
                                                   : ids::strings::kDecreaseTextHeightLabel);
      RunDrawingCommand(
          *this, context,
          std::make_unique<kCmdGlobalTextAdjust>(this, ShapeIdPath{}, event.commandId, label));
      return 0;
    }
    case kCmdDrawingCommand: {
      std::wstring text;
      // A prompt that was not confirmed ends the command before the text is used.
      if (!EditorServices::Get().PromptCommand(kDrawingCommandPrompt, text)) return 0;
      // The maintainer's words first, else the drawing's own attribute commands.
      if (!Exec_DrawingCommand(*this, context, text)) ExecDrawingCommand(context, text);
      return 0;
    }
    case kCmdVerticalLine:
    case kCmdHorizontalLine: {
      const bool vertical = event.commandId == kCmdVerticalLine;
      const std::uint16_t id = vertical ? kPropVerticalLines : kPropHorizontalLines;
      // A vertical line is kept by its x, a horizontal one by its negated y, so values grow
      // downward: y = -1440 is written as the length 1440. Negating in 64 bits avoids overflow for
      // the lowest 32-bit value.
      const std::wstring line = AlignmentLineText(
          *this,
          vertical ? event.point.x : static_cast<std::int32_t>(-std::int64_t{event.point.y}));
      const std::wstring lines = Qry_Property(id);
      // Lines gather in one text separated by semicolons, such as "1.000 in;2.500 in"; a repeated
      // position is added again. The property is set directly and not through a machine, so the
      // history gets no step for it.
      SetProperty(id, lines.empty() ? line : lines + L";" + line);
      // Turned on with each new line, so that a line just added shows even if the lines were
      // hidden.
      drawingFlags_ |= kFlagShowAlignLines;
      if (context != nullptr && context->window != nullptr) context->window->InvalidateAll();
      return 0;
    }
    case kCmdRefresh: {
      // The markers get their rectangles before the window is invalidated, so the repaint shows
      // the new ones.
      if (kLayer* layer = Qry_ActiveLayer()) RefreshListMarkers(*layer);
      EditorServices::Get().MarkModified(context != nullptr ? context->document : nullptr);
      if (context != nullptr && context->window != nullptr) context->window->InvalidateAll();
      return 0;
    }
    case kCmdUndo:
      // Undo and redo go straight to the history. Through RunAction they would be added to it as
      // steps of their own.
      if (context != nullptr) history_->Undo(*context);
      return 1;
    case kCmdRedo:
      if (context != nullptr) history_->Redo(*context);
      return 1;
    default: {
      kLayer* layer = Qry_ActiveLayer();
      if (context == nullptr || layer == nullptr) return 0;
      auto machine = std::make_unique<kCmdMachine>(this);
      // The layer's handlers fill the machine; its result is dropped, so the caller gets 0
      // whatever the layer did.
      kShape::DispatchEvent(*layer, event, *machine);
      RunAction(std::move(machine), *context);
      return 0;
    }
  }
}

// A few commands are answered from the drawing's own state, and the rest by the active layer. The
// text pointer may be null; undo and redo use it to return the description of their step.
bool kDrawing::Qry_IsCommandEnabled(int commandId, std::wstring* text) {
  // No lasso output on a picture page.
  if (commandId == static_cast<int>(ids::commands::kToolLassoArea) &&
      Qry_SceneKind() == kKindImagePage)
    return false;
  switch (commandId) {
    case kCmdCopyToClipboard:
    case kCmdSaveAsTemplate:
      // Both commands need something to show, so a drawing with empty bounds disables them.
      return !IsRectEmpty(Qry_BoundRect());
    case kCmdLayerProperties:
      return FindLayerById(activeLayerId_) != nullptr;
    case kCmdEraseAndStartOver: {
      const int kind = Qry_SceneKind();
      // The range includes both ends, so kinds 2, 3 and 4 allow it.
      return kind >= 2 && kind <= 4;
    }
    case kCmdUndo:
    case kCmdRedo: {
      // The history queries need a string to write to, so this one stands in when the caller wants
      // no text. It is declared outside the choice because out may refer to it until the return.
      std::wstring scratch;
      std::wstring& out = text != nullptr ? *text : scratch;
      return (commandId == kCmdUndo ? history_->Qry_UndoText(out) : history_->Qry_RedoText(out)) !=
             0;
    }
    default:
      break;
  }
  if (commandId == kCmdLassoArea && Qry_SceneKind() == kKindImagePage) return false;
  kLayer* layer = Qry_ActiveLayer();
  // Without an active layer, each command that gets this far is disabled.
  return layer != nullptr && layer->Qry_CmdEnabled(static_cast<std::uint32_t>(commandId), text);
}

// ---- Queries ----

void kDrawing::WriteSizeText(std::wostream& out, const kScale* scale, int options) const {
  // The cast is needed because this method is const and the active layer is fetched through a
  // non-const one. Without an active layer nothing is written.
  if (kLayer* layer = const_cast<kDrawing*>(this)->Qry_ActiveLayer()) {
    layer->WriteSizeText(out, scale, options);
  }
}

kShape* kDrawing::Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) {
  return Qry_ShapeByIdPath(path, index, end);
}

// Walks the ids from index up to, but not including, end. For the path {3, 12} with 0 and 2, the
// drawing finds layer 3 and passes index 1 on to it. A layer that does not exist gives null.
kShape* kDrawing::Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) {
  // Tested before the range check, so an empty path with 0 and 0 is valid and means the drawing
  // itself.
  if (index == end) return this;
  // An index outside the path is a caller's mistake and throws, unlike an unknown id, which gives
  // null.
  if (index < 0 || static_cast<std::size_t>(index) >= path.size()) {
    throw std::invalid_argument("kDrawing: id path index outside the path");
  }
  kLayer* layer = FindLayerById(path[static_cast<std::size_t>(index)]);
  return layer != nullptr ? layer->Qry_ShapeByIdPath(path, index + 1, end) : nullptr;
}

bool kDrawing::Qry_IsSelected(const ShapeIdPath& path) {
  // Only a layer id followed by a shape id can match; paths to layers or to shapes nested deeper
  // give false.
  if (path.size() != 2) return false;
  kLayer* layer = FindLayerById(path[0]);
  return layer != nullptr && layer->Manager().Qry_IsSelected(path[1]);
}

kShape* kDrawing::Qry_ShapeByLayerAndId(std::int32_t layerId, std::int32_t shapeId) {
  kLayer* layer = FindLayerById(layerId);
  kShape* shape = nullptr;
  // Lookup reports success apart from the pointer it fills, so shape is returned only when both
  // the layer and the id were found.
  return layer != nullptr && layer->Manager().Lookup(shapeId, shape) ? shape : nullptr;
}

// Gives 1 when the active layer has an open editor, which has then been refreshed, and 0
// otherwise. MayShowSnapMarker relies on that answer.
int kDrawing::RefreshActiveLayerEditor() {
  kLayer* layer = Qry_ActiveLayer();
  kLayerEditor* editor = layer != nullptr ? layer->Qry_Editor() : nullptr;
  if (editor == nullptr) return 0;
  editor->Refresh();
  return 1;
}

void kDrawing::CloseActiveLayerEditor() {
  if (kLayer* layer = Qry_ActiveLayer()) layer->CloseEditor();
}

bool kDrawing::Qry_StripeEraserActive() {
  // The street layer disables the eraser's command while its painter erases.
  const kLayer* layer = Qry_ActiveLayer();
  // The state is read from the command being disabled. The class test must come first: another
  // kind of layer may have the command disabled for its own reasons, and that would be taken for
  // an active eraser.
  return layer != nullptr && layer->IsKindOf("kStrtLayer") &&
         !layer->Qry_CmdEnabled(ids::commands::kToolStripeEraser, nullptr);
}
