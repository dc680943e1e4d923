// The layer's drops and its text set. A shape or a property dragged over the layer goes to the
// nearest member that accepts it as a drop target; a shape nothing takes becomes a new member
// (placed, turned and sized as its flags and class ask), a property nothing takes goes to the
// member under the point, else a "Symbol" layer takes a fill profile itself.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/drawing/StreetLayerHooks.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/OutlineFigure.h"
#include "model/shape/CfWrap.h"
#include "model/shape/FieldMeasurementHooks.h"
#include "model/shape/StreetHooks.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/xml/FillProfile.h"
#include "model/xml/StyleFillDocument.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/Setting.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysFonts.h"

namespace {

constexpr const char* kEditScope = "kLayer::Exec_shapeEdit";
constexpr const char* kTextSetScope = "kLayer::Exec_TextSet";

// The command word of a dragged shape (compared with regard to case).
constexpr std::wstring_view kAddShapeWord = L"ADDSHAPE";
// Flag word 1: the shape turns with the street it is dropped on.
constexpr std::uint32_t kFlagAlignToStreet = 0x4;
// The search sizes of the street under a hovering and under a dropped street-aligned shape.
constexpr double kHoverStreetSearch = 17;
constexpr double kDropStreetSearch = 34;
// Angles within this of a whole turn count as none; the end of the right half turn.
constexpr double kAngleTolerance = 0.0087266465;
constexpr double kThreeQuarterTurn = 4.712388975;
// Degrees added to a street-aligned shape's turn.
constexpr std::uint16_t kPropTurnDegrees = 26;
// The font of a text style made for a member that has none.
constexpr std::int32_t kNewTextHeight = -240;
constexpr std::uint8_t kNewTextCharSet = 1;

// The drag as the attribute event the members' drop tests read: command, key, value and second
// text are the drag's texts 1 to 4, number1 its phase, data the drag itself, at the drag's
// point. A member that gives hover feedback puts the shape in the drag's feedback slot.
class DropProbe {
 public:
  explicit DropProbe(event_OLEDrag& drag)
      : attrib_(drag.Qry_Context(), drag.texts[0], drag.texts[1], drag.texts[2], drag.texts[3],
                drag.kind, 0, &drag) {
    attrib_.SetLogicalPoint(drag.point);
  }

  event_shapeAttrib& Event() { return attrib_; }

  // The nearest member that accepts the drop within six device pixels (four times that in
  // touch mode); the upper of equally near members; null when none accepts.
  kShape* Target(const kLayer& layer) const {
    const auto tolerance = static_cast<int>(
        std::lround(kEventContext::DeviceTolerance(attrib_.Qry_Dc(), layer_cmd::kDropPixels)));
    return layer.Manager().FindNearest(attrib_, tolerance);
  }

 private:
  event_shapeAttrib attrib_;
};

// Hover: a dragged property shows the target's feedback; over a dragged shape the members record
// their answers in the event, and a street-aligned shape looks for the street under it.
int DragOver(kLayer& layer, event_OLEDrag& drag, kCmdMachine& machine) {
  DropProbe probe(drag);
  kShape* target = probe.Target(layer);
  if (drag.texts[0] != kAddShapeWord) {
    if (target == nullptr) return 0;
    // The previous feedback goes only when the target gives new feedback.
    std::unique_ptr<kShape> previous = std::move(drag.feedback);
    target->Exec_AttribAt(probe.Event(), machine);
    if (!drag.feedback) drag.feedback = std::move(previous);
    return 1;
  }
  if (drag.dragged == nullptr ||
      drag.dragged->Qry_Flag(kShape::kFlagWordMain, kFlagAlignToStreet) == 0) {
    return 0;
  }
  // The id path of the street under the point goes into the event.
  kDrawing* drawing = machine.Qry_Drawing();
  const kLayer* streets = drawing != nullptr ? drawing->FindLayerByName(L"Streets") : nullptr;
  std::vector<std::uint32_t> path;
  if (streets != nullptr &&
      StreetLayerHooks::FindStreetPath(*streets, drag.point, kHoverStreetSearch, path)) {
    drag.ids = std::move(path);
  }
  return 0;
}

// The locales folder's profile folder; empty (logged once) without the program's data.
std::wstring SymbolProfileFolder() {
  static std::atomic<bool> logged{false};
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr || globals->localesFolder.empty()) {
    Log::NotAvailableOnce(logged, kEditScope, "the locales folder");
    return {};
  }
  return fw::ProgramSubfolders::Join(globals->localesFolder, L"SymbDev");
}

// "SETPROPERTY" "SymbolFillProfile" on a "Symbol" layer: the named profile becomes the layer's
// fill, undone by the layer's snapshot. A profile that does not load changes nothing.
int SetSymbolFillProfile(kLayer& layer, event_OLEDrag& drag, kCmdMachine& machine) {
  if (!fw::EqualsNoCase(layer.GetName(), L"Symbol") || drag.texts[0] != L"SETPROPERTY" ||
      !fw::EqualsNoCase(drag.texts[1], L"SymbolFillProfile")) {
    return 0;
  }
  const std::wstring folder = SymbolProfileFolder();
  fw::XmlDocument document;
  if (folder.empty() || !LoadFillProfile(folder, drag.texts[2], document, kEditScope)) return 0;
  auto snapshot = kShape::SerializeToMemory(layer);
  if (!snapshot) return 0;
  kStyle& style = layer.GetStyle();
  style.SetFillRgb(0xFFFFFF, 1, 0);
  if (ksFill* fill = style.Qry_Fill()) ReadStyleFillDocument(*fill, document);
  if (kEventContext* context = drag.Qry_Context()) context->InvalidateExtentOf(layer, 0);
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{},
                                                  ids::strings::kSetPropertyLabel));
  return 1;
}

// A dropped property: the target, else the one member a click at the point selects, else the
// layer's own fill profile.
int DropProperty(kLayer& layer, event_OLEDrag& drag, kCmdMachine& machine) {
  DropProbe probe(drag);
  if (kShape* target = probe.Target(layer)) return kShape::DispatchEdit(*target, drag, machine);
  kEventContext* context = drag.Qry_Context();
  const SDC* dc = drag.Qry_Dc();
  if (context != nullptr && dc != nullptr && dc->noDropSelect == 0) {
    layer.Manager().DeselectAll(*context);
    event_mouse down(context, event_mouse::kLeftDown, 0, drag.point, drag.point);
    layer.Ntfy_mouseClick(down, machine);
    event_mouse up(context, event_mouse::kLeftUp, 0, drag.point, drag.point);
    layer.Ntfy_mouseClick(up, machine);
    const std::vector<std::int32_t>& selection = layer.Manager().Selection();
    kShape* member = nullptr;
    if (selection.size() == 1 && layer.Manager().Lookup(selection.front(), member)) {
      return kShape::DispatchEdit(*member, drag, machine);
    }
  }
  return SetSymbolFillProfile(layer, drag, machine);
}

// The crosswalk figure of a closed-figure shape; null for any other shape.
cfCrossWalk* CrosswalkOf(kShape& shape) {
  auto* wrap = dynamic_cast<kCfWrap*>(&shape);
  if (wrap == nullptr) return nullptr;
  return dynamic_cast<cfCrossWalk*>(const_cast<closedFigure*>(wrap->CoreFigure()));
}

// A crosswalk goes across the street: its turn a right angle more (kept in the right half
// turn), its line centred on the street's axis point nearest to the drop, its bars reaching
// half the street's width to both sides.
void LayAcross(cfCrossWalk& crosswalk, const kShape& street, const SPoint& point, double& angle) {
  angle = NormalizeAngle(angle + std::numbers::pi / 2, kAngleTolerance);
  if (angle > std::numbers::pi / 2 && angle < kThreeQuarterTurn) {
    angle = NormalizeAngle(angle + std::numbers::pi, kAngleTolerance);
  }
  if (const outlineFigure* axis = StreetHooks::Profile(street)) {
    const SPoint nearest = axis->Qry_NearestPoint(point);
    const SPoint middle = crosswalk.Axis().Qry_MidPoint();
    crosswalk.Offset(nearest.x - middle.x, nearest.y - middle.y);
  }
  const std::int32_t half = StreetHooks::TotalRegionWidth(street) / 2;
  crosswalk.SetGeometry(crosswalk.BandWidth(), {half, half, half, half}, crosswalk.Axis());
}

// A street-aligned shape takes the street's turn at its point plus its own degrees.
void AlignToStreet(kShape& shape, event_OLEDrag& drag, kDrawing* drawing) {
  const kLayer* streets = drawing != nullptr ? drawing->FindLayerByName(L"Streets") : nullptr;
  double angle = 0.0;
  kShape* street = nullptr;
  std::vector<std::uint32_t> path;
  if (streets != nullptr &&
      StreetLayerHooks::FindStreetPath(*streets, drag.point, kDropStreetSearch, path)) {
    drag.ids = path;
    const ShapeIdPath ids(path.begin(), path.end());
    street = drawing->Qry_ShapeByIdPath(ids, 0, static_cast<int>(ids.size()));
    if (street != nullptr && !StreetHooks::AutoRotationAt(*street, drag.point, angle)) angle = 0.0;
  }
  if (!shape.Qry_Property(kPropTurnDegrees).empty()) {
    angle += shape.Qry_PropertyInt(kPropTurnDegrees) * std::numbers::pi / 180.0;
  }
  cfCrossWalk* crosswalk = street != nullptr ? CrosswalkOf(shape) : nullptr;
  if (crosswalk != nullptr) LayAcross(*crosswalk, *street, drag.point, angle);
  if (angle != 0.0) shape.Rotate(angle);
  if (crosswalk != nullptr) crosswalk->FitToStreet(*street);
}

// A tag icon becomes 1/(100 / "TagIconSizingPct") of the drawing's larger side wide, centred on
// the point. A percentage outside 1 to 100 leaves it as it is.
void SizeTagIcon(kShape& shape, const SPoint& point, const kDrawing* drawing) {
  const int percent = setting::kTagIconSizingPct.Get();
  if (drawing == nullptr || percent < 1 || percent > 100) return;
  const std::int64_t parts = 100 / percent;
  const LRect bound = shape.Qry_BoundRect();
  const std::int64_t width = static_cast<std::int64_t>(bound.right) - bound.left;
  const LRect extent = drawing->Qry_BoundRect();
  const std::int64_t extentWidth = static_cast<std::int64_t>(extent.right) - extent.left;
  const std::int64_t extentHeight = static_cast<std::int64_t>(extent.top) - extent.bottom;
  if (width <= 0 || (extentWidth <= 0 && extentHeight <= 0)) return;
  const std::int64_t target = std::max(extentWidth, extentHeight) / parts;
  shape.Scale(static_cast<double>(target) / static_cast<double>(width));
  shape.MoveCenterTo(point);
}

// The layer's first triangulation network, or null.
kShape* FirstNetwork(kLayer& layer) {
  for (const auto& member : layer.Manager().Members()) {
    if (FieldMeasurementHooks::IsNetwork(*member)) return member.get();
  }
  return nullptr;
}

// The network takes the dropped reference point as one "Edit Measurements" action.
int JoinNetwork(kShape& network, std::unique_ptr<kShape> point, event_OLEDrag& drag,
                kCmdMachine& machine) {
  const auto add = FieldMeasurementHooks::Get().addToNetwork;
  std::unique_ptr<GlobalBlock> before = kShape::SerializeToMemory(network);
  if (add == nullptr || !before) return 0;
  if (!add(network, std::move(point))) return 0;
  if (kEventContext* context = drag.Qry_Context()) {
    context->InvalidateLogicalRect(network.Qry_ExtentRect(context->dc, 0));
  }
  machine.PushPath(network.GetId());
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(before), std::wstring_view{},
                                                  ids::strings::kEditMeasurementsLabel));
  machine.PopPath();
  return 1;
}

// A dropped shape: the target, else a new member at the point.
int DropShape(kLayer& layer, event_OLEDrag& drag, kCmdMachine& machine) {
  DropProbe probe(drag);
  if (kShape* target = probe.Target(layer)) return kShape::DispatchEdit(*target, drag, machine);
  if (drag.dragged == nullptr) return 0;
  FieldMeasurementHooks& measurements = FieldMeasurementHooks::Get();
  // Without the shape library a reference point stays with the event.
  if (drag.dragged->IsKindOf("kRefPt") &&
      (measurements.networkAround == nullptr || measurements.addToNetwork == nullptr)) {
    return 0;
  }
  std::unique_ptr<kShape> shape = std::move(drag.dragged);
  shape->MoveCenterTo(drag.point);
  if (shape->IsKindOf("kStationLn") && measurements.prepareStationLine != nullptr) {
    (void)measurements.prepareStationLine(*shape);
    static std::atomic<bool> logged{false};
    // WAITS(curb returns): a curb return of the street layer whose anchor lies within 4 device
    // pixels of the line's anchor moves the line onto it.
    Log::NotAvailableOnce(logged, kEditScope, "the curb returns' anchors");
  }
  if (shape->IsKindOf("kRefPt")) {
    if (kShape* network = FirstNetwork(layer)) {
      return JoinNetwork(*network, std::move(shape), drag, machine);
    }
    kDrawing* owner = machine.Qry_Drawing();
    const kScale scale = owner != nullptr ? owner->Qry_Scale() : kScale();
    shape = measurements.networkAround(std::move(shape), scale);
    if (!shape) return 0;
  }
  kDrawing* drawing = machine.Qry_Drawing();
  if (shape->Qry_Flag(kShape::kFlagWordMain, kFlagAlignToStreet) != 0) {
    AlignToStreet(*shape, drag, drawing);
  }
  if (fw::EqualsNoCase(shape->Qry_Property(kShape::kPropClass), L"TAG")) {
    SizeTagIcon(*shape, drag.point, drawing);
  }
  machine.PushPath(0);
  machine.AddCmd(std::make_unique<kCmdAddShape>(drawing, machine.Qry_Path(), std::move(shape), 1, 1,
                                                std::wstring_view{}, ids::strings::kAddShapeLabel));
  machine.PopPath();
  return 1;
}

// A failure of the text set: the hidden location and the message with the item and layer names.
kResult TextSetFailure(int line, unsigned message, const std::wstring& itemName,
                       const std::wstring& layerName) {
  kResult result(0, "Layers", kTextSetScope, line);
  result.AddMessage(message, true).ReplaceArg(itemName, 1).ReplaceArg(layerName, 2);
  return result;
}

}  // namespace

int kLayer::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.kind == event_OLEDrag::kDragOver) return DragOver(*this, event, machine);
  if (event.kind != event_OLEDrag::kDrop) return 0;
  if (event.texts[0] == kAddShapeWord) return DropShape(*this, event, machine);
  return DropProperty(*this, event, machine);
}

kResult kLayer::Exec_TextSet(kDrawing& drawing, const std::wstring& itemName,
                             const std::wstring& text) {
  kShape* member = nullptr;
  if (!itemName.empty()) {
    for (const auto& candidate : manager_.Members()) {
      if (candidate->Qry_Property(kPropName) == itemName) {
        member = candidate.get();
        break;
      }
    }
  }
  if (member == nullptr) {
    return TextSetFailure(__LINE__, ids::strings::kLayerItemNotFound, itemName, name_);
  }

  kStyle& style = member->GetStyle();
  if (style.Qry_Text() == nullptr) {
    ksText effective;
    const bool known =
        drawing.Qry_EffectiveTextStyle(ShapeIdPath{GetId(), member->GetId()}, effective);
    const std::uint8_t bits = known ? effective.IncludeBits : 0;
    fw::LogFont font;
    font.height = kNewTextHeight;
    font.charSet = kNewTextCharSet;
    SetLogFontFaceName(font, setting::kTypeFaceShapes.Get());
    if ((bits & ksText::kIncludeFont) != 0) font = effective.Font;
    const int horz = (bits & ksText::kIncludeAlignHorz) != 0 ? effective.AlignHorz : 1;
    const int vert = (bits & ksText::kIncludeAlignVert) != 0 ? effective.AlignVert : 1;
    style.GetOrAddText(font, horz, vert);
  }
  ksText* node = style.Qry_Text();
  if (node == nullptr) {
    return TextSetFailure(__LINE__, ids::strings::kTextStyleNotDefined, itemName, name_);
  }
  node->SetText(text);
  return kResult(1, "", "", 0);
}
