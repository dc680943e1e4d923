// The layer's command events: GUIDs and the XML flag of the selection, rotation, grouping, the
// clipboard (and whether Paste applies), imports and attachments, the drawing tools
// (LayerTools.cpp), and the set-up of a tool shape that waits for its first click.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/CmdZoom.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/coll/ShapePaste.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/drawing/LayerInsertFile.h"
#include "model/drawing/StreetLayerHooks.h"
#include "model/geom/RectOps.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/Setting.h"
#include "settings/SettingKeysDrawing.h"

namespace {

constexpr const char* kScope = "kLayer::Ntfy_event";

// The prompt of the layer command dialog.
constexpr const wchar_t* kLayerCommandPrompt = L"Enter layer command";

// "FormItemGUID".
constexpr std::uint16_t kPropFormItemGuid = 1121;
// "PBIHide": what a tool shape on the "Image" layer gets.
constexpr std::uint16_t kPropPbiHide = 4;
constexpr std::int32_t kImageLayerPbiHide = 0x804000;
// "IgnoreItem" of flag word 1.
constexpr std::uint32_t kFlagIgnoreItem = 0x40000000;

// Defaults of the "Attachments" set-up of a tool shape.
constexpr std::int32_t kAttachmentLineColor = 0xFFFF;
constexpr int kClosedFigureTwips = 15;
constexpr int kCraterTwips = 40;
constexpr int kOtherTwips = 30;
constexpr int kImageSideDivisor = 150;
constexpr int kCalloutTextColor = 0;
constexpr int kCalloutLineColor = 255;
constexpr int kSymbolLineColor = 0;
constexpr int kToolFillColor = 0xFFFFFF;

// Smallest line width of a group that is an articulated symbol: a tenth of an inch in twips.
constexpr std::int32_t kArticMinTwips = 144;

// The event's context, or a scratch one for events that came without.
kEventContext& ContextOf(kEvent& event, kEventContext& scratch) {
  return event.Qry_Context() != nullptr ? *event.Qry_Context() : scratch;
}

// The drag tolerance in logical units: six device pixels, four times as many in touch mode.
std::int32_t DragTolerance(const SDC* dc) {
  return RoundToInt(kEventContext::DeviceTolerance(dc, layer_cmd::kDropPixels));
}

// Line widths of the "Attachments" section are twips on paper.
std::int32_t AttachmentTwips(const kDrawing* drawing, const std::wstring& key, int defaultTwips) {
  const int twips = setting::kAttachmentToolStyle.Get(key, defaultTwips);
  return drawing != nullptr ? drawing->Qry_Scale().LuToRealRounded(twips) : twips;
}

std::int32_t AttachmentColor(const std::wstring& key, int defaultColor) {
  return setting::kAttachmentToolStyle.Get(key, defaultColor);
}

// The look of a tool shape started for an attachment, from the "Attachments" section keyed by
// the shape's name.
void ApplyAttachmentStyle(kShape& tool, const kLayer& layer, const kDrawing* drawing,
                          const SDC* dc) {
  kStyle& style = tool.GetStyle();
  viColor line;
  if (!style.Qry_LineColor(line)) style.SetLineColorRgb(kAttachmentLineColor, 0);
  // The drag tolerance, or a share of the layer's first image; the setting read below has the
  // last word.
  style.SetLineWeight(DragTolerance(dc));
  for (const auto& member : layer.Manager().Members()) {
    if (!member->IsKindOf("kImage")) continue;
    const LRect box = member->Qry_BoundRect();
    const std::int64_t width = std::int64_t{box.right} - box.left;
    const std::int64_t height = std::int64_t{box.top} - box.bottom;
    style.SetLineWeight(static_cast<std::int32_t>(std::max(width, height) / kImageSideDivisor));
    break;
  }
  const std::wstring name = tool.Qry_Name();
  const int defaultTwips = tool.Qry_AsCfWrap() != nullptr           ? kClosedFigureTwips
                           : fw::EqualsNoCase(name, L"crater tool") ? kCraterTwips
                                                                    : kOtherTwips;
  style.SetLineWeight(AttachmentTwips(drawing, name + L"_LinewidthTwips", defaultTwips));

  if (tool.IsKindOf("kCallout")) {
    if (ksText* text = style.Qry_Text()) {
      text->SetTextColor(viColor(AttachmentColor(name + L"_ColorText", kCalloutTextColor), 0));
    }
    style.SetLineColorRgb(AttachmentColor(name + L"_ColorLine", kCalloutLineColor), 0);
    style.SetFillRgb(AttachmentColor(name + L"_ColorFill", kToolFillColor), 1, 0);
  }
  if (fw::EqualsNoCase(name, L"symbol")) {
    style.SetLineColorRgb(AttachmentColor(name + L"_ColorLine", kSymbolLineColor), 0);
    style.SetFillRgb(AttachmentColor(name + L"_ColorFill", kToolFillColor), 1, 0);
    style.SetLineWeight(AttachmentTwips(drawing, name + L"_LinewidthTwips", kOtherTwips));
  }
}

// The shape built from a group's members.
std::unique_ptr<kShape> MakeGroupShape(const kLayer& members, const kDrawing* drawing) {
  const kScale scale = drawing != nullptr ? drawing->Qry_Scale() : kScale();
  return members.MakeSymbolShape(scale, drawing);
}

// The deferred rejoining of the street layer the machine's path starts at.
void AddStreetRecalc(kCmdMachine& machine) { StreetLayerHooks::AddRecalcStreets(machine); }

// The layer's selected shapes as the selection stands now; ids that no longer resolve are
// skipped.
std::vector<kShape*> SelectedShapes(const kLayer& layer) {
  std::vector<kShape*> shapes;
  const kShapeManager& manager = layer.Manager();
  for (std::int32_t id : manager.Selection()) {
    kShape* shape = nullptr;
    if (manager.Lookup(id, shape) && shape != nullptr) shapes.push_back(shape);
  }
  return shapes;
}

// What a layer command works on: the layer, the event with its command, the machine, the
// drawing and the window's context.
struct LayerCommand {
  kLayer& layer;
  kEvent& event;
  const event_cmd& command;
  kCmdMachine& machine;
  kDrawing* drawing;
  kEventContext& context;

  [[nodiscard]] std::vector<kShape*> Selected() const { return SelectedShapes(layer); }
};

// GUIDs and the XML flag go straight onto the shapes, outside the history; the document still
// learns of the change.
int ChangeGuidsOrXmlFlag(const LayerCommand& c) {
  const int id = c.command.commandId;
  bool changed = false;
  for (kShape* shape : c.Selected()) {
    if (id == layer_cmd::kClearGuid) {
      changed |= !shape->Qry_Property(kPropFormItemGuid).empty();
      shape->SetProperty(kPropFormItemGuid, L"");
    } else if (id == layer_cmd::kCreateGuid) {
      if (!shape->Qry_Property(kPropFormItemGuid).empty()) continue;
      shape->SetProperty(kPropFormItemGuid, CreateGuidString());
      changed = true;
    } else {
      const bool on = id == layer_cmd::kIgnoreInXml;
      changed |= (shape->Qry_Flag(kShape::kFlagWordMain, kFlagIgnoreItem) != 0) != on;
      shape->SetFlag(kShape::kFlagWordMain, kFlagIgnoreItem, on);
    }
  }
  if (changed) EditorServices::Get().MarkModified(c.context.document);
  return 1;
}

// One turn per shape about the shape's own centre, or about the centre of the shapes' common
// rect when there are several.
int Rotate(const LayerCommand& c) {
  const int id = c.command.commandId;
  std::vector<kShape*> shapes;
  if (fw::EqualsNoCase(c.command.texts[0], L"APPLYTOALL")) {
    for (const auto& member : c.layer.Manager().Members()) shapes.push_back(member.get());
  } else {
    shapes = c.Selected();
  }
  for (std::size_t i = shapes.size(); i-- > 0;) {
    if (!shapes[i]->Qry_CmdEnabled(static_cast<std::uint32_t>(id), nullptr)) {
      shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (shapes.empty()) return 0;
  const double angle = DegreesToRadians(GetRotateCommandDegrees(static_cast<std::uint32_t>(id)));
  SPoint pivot = shapes.front()->Qry_Center();
  if (shapes.size() > 1) {
    std::vector<std::int32_t> ids;
    for (const kShape* shape : shapes) ids.push_back(shape->Qry_Id());
    pivot = RectCenter(c.layer.Manager().Qry_UnionBoundRect(ids));
  }
  bool street = false;
  for (kShape* shape : shapes) {
    c.machine.PushPath(shape->Qry_Id());
    c.machine.AddCmd(std::make_unique<kCmdRotate>(
        c.drawing, c.machine.Qry_Path(), angle, pivot, std::wstring_view{},
        static_cast<unsigned>(ids::strings::kRotateShapesLabel)));
    c.machine.PopPath();
    street |= shape->IsKindOf("kStrt");
  }
  if (fw::EqualsNoCase(c.command.texts[1], L"ZOOMTOFIT")) {
    c.machine.AddCmd(std::make_unique<kCmdZoom>(c.drawing, c.machine.Qry_Path()));
  }
  if (street && c.layer.IsKindOf("kStrtLayer")) AddStreetRecalc(c.machine);
  return 1;
}

// The selected shapes that are not street parts become one group. The group is built before
// anything is queued: without it the members stay where they are.
int Group(const LayerCommand& c) {
  kLayer members;
  std::vector<std::int32_t> ids;
  bool street = false;
  for (kShape* shape : c.Selected()) {
    if (shape->Qry_IsStreetPart()) continue;
    std::unique_ptr<kShape> clone = shape->Clone(nullptr);
    if (!clone) continue;
    members.AddShape(std::move(clone), 0);
    ids.push_back(shape->Qry_Id());
    street |= shape->IsKindOf("kStrt") && c.layer.IsKindOf("kStrtLayer");
  }
  if (ids.empty()) return 0;
  std::unique_ptr<kShape> group = MakeGroupShape(members, c.drawing);
  if (!group) return 0;
  if (group->IsKindOf("kArtic") && c.drawing != nullptr) {
    const kScale& scale = c.drawing->Qry_Scale();
    if (scale.LuFromReal(group->GetStyle().LineWeightLu) < kArticMinTwips) {
      group->GetStyle().SetLineWeight(scale.LuToRealRounded(kArticMinTwips));
    }
  }
  const auto label = static_cast<unsigned>(ids::strings::kGroupShapesLabel);
  for (std::int32_t member : ids) {
    c.machine.PushPath(member);
    c.machine.AddCmd(
        std::make_unique<kCmdDelete>(c.drawing, c.machine.Qry_Path(), std::wstring_view{}, label));
    c.machine.PopPath();
  }
  c.machine.PushPath(0);
  c.machine.AddCmd(std::make_unique<kCmdAddShape>(c.drawing, c.machine.Qry_Path(), std::move(group),
                                                  1, 1, std::wstring_view{}, label));
  if (street) AddStreetRecalc(c.machine);
  c.machine.PopPath();
  return 1;
}

// An attachment's icon at the cursor: needs the attachment (text 3) and the cursor's position;
// the "Field Measurements" layer refuses it.
int PlaceAttachmentIcon(const LayerCommand& c) {
  fw::Point cursor;
  if (c.command.texts[2].empty() || c.context.window == nullptr ||
      !c.context.window->Qry_CursorClientPos(cursor)) {
    return 0;
  }
  if (c.layer.Qry_IsFieldMeasurements()) {
    fw::MessageBox::Show(
        fw::StringTable::Load(static_cast<unsigned>(ids::strings::kNoAttachmentIcons)),
        fw::kMbIconError);
    return 0;
  }
  if (c.drawing == nullptr) return 0;
  std::unique_ptr<kShape> icon =
      c.layer.MakeLinkSymbol(*c.drawing, c.command.texts[4], c.command.texts[2]);
  if (!icon) return 0;
  SPoint at(cursor.x, cursor.y);
  if (c.context.dc != nullptr) c.context.dc->DPtoLPPoint(at);
  icon->MoveCenterTo(at);
  c.machine.PushPath(0);
  c.machine.AddCmd(std::make_unique<kCmdAddShape>(c.drawing, c.machine.Qry_Path(), std::move(icon),
                                                  1, 1, std::wstring_view{},
                                                  ids::strings::kAddShapeLabel));
  c.machine.PopPath();
  return 1;
}

int Copy(const LayerCommand& c) {
  if (c.context.dc == nullptr || c.drawing == nullptr) return 0;
  const WaitCursorScope wait;
  c.layer.Manager().CopySelection(*c.context.dc, *c.drawing, c.layer.GetName());
  return 1;
}

// Copies the selection, then each selected shape queues its own removal.
int Cut(const LayerCommand& c) {
  const std::vector<kShape*> shapes = c.Selected();
  if (shapes.empty()) return 0;
  const WaitCursorScope wait;
  if (c.context.dc != nullptr && c.drawing != nullptr) {
    c.layer.Manager().CopySelection(*c.context.dc, *c.drawing, c.layer.GetName());
  }
  for (kShape* shape : shapes) kShape::DispatchEvent(*shape, c.event, c.machine);
  return 1;
}

// The clipboard's shapes, centred on the event's point ((0, 0) is no point); each queues its
// own insertion, which takes the shape.
int Paste(const LayerCommand& c) {
  std::vector<std::unique_ptr<kShape>> pasted;
  const SPoint at = c.command.point;
  const bool targeted = at.x != 0 || at.y != 0;
  if (PasteShapesFromClipboard(pasted, c.context, targeted ? &at : nullptr) == 0 ||
      pasted.empty()) {
    return 0;
  }
  c.layer.Manager().DeselectAll(c.context);
  for (std::unique_ptr<kShape>& shape : pasted) {
    kShape* raw = shape.get();
    kShape::DispatchEvent(*raw, c.event, c.machine);
    const auto& queued = c.machine.Commands();
    const bool taken = std::any_of(queued.begin(), queued.end(), [raw](const auto& command) {
      const auto* add = dynamic_cast<const kCmdAddShape*>(command.get());
      return add != nullptr && add->Qry_Held() == raw;
    });
    // A shape that queued nothing is freed here.
    if (taken) static_cast<void>(shape.release());
  }
  return 1;
}

int Command(const LayerCommand& c) {
  const int id = c.command.commandId;
  switch (id) {
    case layer_cmd::kClearGuid:
    case layer_cmd::kCreateGuid:
    case layer_cmd::kIgnoreInXml:
    case layer_cmd::kDontIgnoreInXml:
      return ChangeGuidsOrXmlFlag(c);
    case layer_cmd::kSelectionPointer:
      if (c.layer.Qry_ToolShape() != nullptr) c.layer.EndTool();
      return 1;
    case layer_cmd::kLayerProperties:
      c.machine.AddCmd(std::make_unique<kCmdEditStyle>(
          c.drawing, ShapeIdPath{c.layer.Qry_Id()},
          fw::StringTable::Load(ids::strings::kLayerPropertiesCaption),
          std::vector<unsigned>{kCmdEditShape::kPageLine, kCmdEditShape::kPageInterior,
                                kCmdEditShape::kPageText},
          std::wstring_view{}));
      return 1;
    case layer_cmd::kGroup:
      return Group(c);
    case layer_cmd::kAttachmentIcon:
      return PlaceAttachmentIcon(c);
    case layer_cmd::kLayerCommand: {
      std::wstring text;
      if (EditorServices::Get().PromptCommand(kLayerCommandPrompt, text)) {
        kLayer::ExecLayerCommand(c.layer, c.context, text);
      }
      return 0;
    }
    case layer_cmd::kInsertImage:
    case layer_cmd::kInsertDxf:
      return InsertFileCommand(c.layer, c.command, c.machine, c.drawing, c.context);
    case layer_cmd::kCopy:
      return Copy(c);
    case layer_cmd::kCut:
      return Cut(c);
    case layer_cmd::kPaste:
      return Paste(c);
    case layer_cmd::kSelectAll: {
      const WaitCursorScope wait;
      c.layer.Manager().SelectAll(c.context);
      return 1;
    }
    default:
      break;
  }
  if (id >= layer_cmd::kRotateFirst && id <= layer_cmd::kRotateLast) return Rotate(c);
  // Not one of the layer's own.
  return -1;
}

// Any other event goes to the selected shapes, from the last selected to the first.
int PassToSelection(kLayer& layer, kEvent& event, kCmdMachine& machine) {
  int handled = 0;
  const std::vector<kShape*> shapes = SelectedShapes(layer);
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
    handled |= kShape::DispatchEvent(**it, event, machine);
  }
  return handled;
}

}  // namespace

int kLayer::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  // The running tool, as it was before the command: a tool command may switch it off.
  const std::uint32_t runningNameId = toolShape_ ? toolShape_->Qry_NameId() : 0;
  const std::int32_t runningToolId = toolShape_ ? toolId_ : 0;

  kEventContext scratch;
  kEventContext& context = ContextOf(event, scratch);
  kDrawing* drawing = machine.Qry_Drawing() != nullptr ? machine.Qry_Drawing() : context.drawing;
  const auto* command = dynamic_cast<const event_cmd*>(&event);

  int handled = -1;
  if (command != nullptr) {
    if (Exec_toolCommand(*command, machine, runningNameId, runningToolId)) {
      handled = 1;
    } else {
      handled = Command(LayerCommand{*this, event, *command, machine, drawing, context});
    }
  }
  if (handled < 0) handled = PassToSelection(*this, event, machine);

  // A tool shape waiting for its first click is set up for the attachment and the layer.
  if (toolShape_) {
    if (command != nullptr && command->texts[2] == L"1") {
      ApplyAttachmentStyle(*toolShape_, *this, drawing, context.dc);
    }
    if (fw::EqualsNoCase(name_, L"Image")) {
      toolShape_->SetPropertyInt(kPropPbiHide, kImageLayerPbiHide);
    }
  }
  return handled;
}

namespace {

// The drawing tools whose state the layer gives: the street tools and the shape tools.
bool IsDrawingTool(std::uint32_t id) {
  namespace c = ids::commands;
  return (id >= c::kToolStraightStreet && id <= c::kToolClosedStreet) || id == c::kToolArc ||
         (id >= c::kToolCallout && id <= c::kToolEllipse) || id == c::kToolLine ||
         id == c::kToolMeasuringTape || (id >= c::kToolParkingStalls && id <= c::kToolRectangle) ||
         id == c::kToolSquare || id == c::kToolStripe || id == c::kToolTextBox ||
         id == c::kToolHighlighter ||
         // Craters: the crater tool.
         id == c::kToolBlastCrater;
}

}  // namespace

bool kLayer::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (commandId == static_cast<std::uint32_t>(layer_cmd::kPaste))
    return CanPasteFromClipboard(!Qry_IsFieldMeasurements());
  namespace c = ids::commands;
  if (commandId == c::kAlignMenu || commandId == c::kGroup) {
    // A custom-list marker in the selection keeps Align and Group off.
    const std::vector<kShape*> selected = SelectedShapes(*this);
    return !selected.empty() &&
           std::none_of(selected.begin(), selected.end(),
                        [](const kShape* shape) { return shape->IsKindOf("kCustomListMarker"); });
  }
  if (commandId == c::kUngroup) {
    const std::vector<kShape*> selected = SelectedShapes(*this);
    return selected.size() == 1 && selected.front()->Qry_CanUngroup() != 0;
  }
  if (commandId == c::kSelectAll) return !manager_.IsEmpty();
  // The selection pointer, lasso zoom, crop and lasso output are always on here.
  if (commandId == c::kSelectionPointer || commandId == c::kToolLassoZoom ||
      commandId == c::kToolCrop || commandId == c::kToolLassoArea)
    return true;
  // A drawing tool: no rubber band, not the field measurements, and on "Circuit" only the text
  // box.
  if (IsDrawingTool(commandId)) {
    return rubberBand_ == nullptr && !Qry_IsFieldMeasurements() &&
           (name_ != L"Circuit" ||
            commandId == static_cast<std::uint32_t>(layer_cmd::kToolTextBox));
  }
  return kShape::Qry_CmdEnabled(commandId, text);
}

int kLayer::ExecLayerCommand(kLayer& /*layer*/, kEventContext& /*context*/,
                             const std::wstring& text) {
  static std::atomic<bool> logged{false};
  // WAITS(layer console): the console's commands (flags of the selected form items, the layer's
  // name, the spreadsheet export, bulk text alignment, symbol colours and sort weights, street
  // surfaces, sample shapes) run against the layer.
  Log::NotAvailableOnce(logged, "kLayer::ExecLayerCommand", "the layer console");
  KLOG(Log::kInf, "kLayer::ExecLayerCommand", "layer command: " << text);
  return 0;
}
