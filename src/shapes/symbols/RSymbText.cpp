// The placed symbol's attribute commands (label text, label place, dimensions, custom texts) and
// text dropped onto it, each one undoable step.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "resources/StringIds.h"
#include "shapes/symbols/RSymb.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
// Half a degree in radians.
constexpr double kAngleTolerance = 0.0087266465;
// The preview's marker depth and line width, in device pixels.
constexpr int kPreviewPixels = 3;
constexpr double kPreviewLineFactor = 1.5;

// The default is static because a reference is returned and must stay valid after the call.
const kScale& ScaleOf(const kEvent& event, const kCmdMachine& machine) {
  static const kScale kDefault;
  if (const kDrawing* drawing = machine.Qry_Drawing()) return drawing->Qry_Scale();
  if (const SDC* dc = event.Qry_Dc()) return dc->scale;
  return kDefault;
}

void Repaint(kEventContext* context, const LRect& rect) {
  if (context != nullptr) context->InvalidateLogicalRect(rect);
}

void QueueMorph(kCmdMachine& machine, std::unique_ptr<GlobalBlock> snapshot, unsigned label) {
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{}, label));
}

// Edge n runs from corner n to corner n + 1, with 3 wrapping to 0. This numbering is not that of
// the label places: edge 0 is the left side, while place 0 is the top. The sum is 64 bits wide so
// that large coordinates cannot overflow.
SPoint EdgeMidpoint(const kRect& frame, int edge) {
  const SPoint& a = frame.corners[static_cast<std::size_t>(edge)];
  const SPoint& b = frame.corners[static_cast<std::size_t>((edge + 1) % 4)];
  return SPoint(static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
                static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2));
}

}  // namespace

// The command word is matched without regard to case, and unknown words go to the base class. The
// words handled here give 1, even if nothing changed, and 0 when no snapshot could be made, before
// any change.
int kRSymb::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  const bool spread = !Qry_Property(kPropTextMult).empty();

  if (word == L"SETTEXT") {
    auto snapshot = SerializeToMemory(*this);
    if (!snapshot) return 0;
    // The old extent is repainted first, while it can still be measured; the new one follows only
    // when kPropTextMult is set, as only then is the frame recalculated here.
    Repaint(context, Qry_ExtentRect(dc, 1));
    SetLabelText(machine.Qry_Drawing(), machine.Qry_Path(), event.value);
    if (spread) {
      RecalcFrame();
      Repaint(context, Qry_ExtentRect(dc, 1));
    }
    QueueMorph(machine, std::move(snapshot), ids::strings::kFormSetText);
    return 1;
  }

  if (word == L"NEXTTEXTPOSITION") {
    auto snapshot = SerializeToMemory(*this);
    if (!snapshot) return 0;
    Repaint(context, Qry_ExtentRect(dc, 1));
    if (textPosition_ >= kTextVehicle) {
      textPosition_ = kTextTop;
    } else if (textPosition_ == kTextLeft) {
      // From the left the label goes on to the vehicle place only if Qry_VehicleLabelBox finds a
      // box; its outputs are not used here. Otherwise the round starts again at the top.
      LRect place;
      double angle = 0.0;
      bool fit = false;
      textPosition_ = Qry_VehicleLabelBox(place, angle, fit) ? kTextVehicle : kTextTop;
    } else {
      ++textPosition_;
    }
    // The cached layout belongs to the old place, so it is dropped.
    if (ksText* label = Style.Qry_Text()) label->FreeLayout();
    QueueMorph(machine, std::move(snapshot), ids::strings::kMoveTextLabel);
    return 1;
  }

  if (word == L"SETDIMENSION") {
    // The extent must be taken before SetDimension, since whether anything changed is known only
    // from its result. A null snapshot means no repaint and no undo step, but the command still
    // counts as handled.
    const LRect before = Qry_ExtentRect(dc, 0);
    std::unique_ptr<GlobalBlock> snapshot =
        SetDimension(event.value, event.number1, ScaleOf(event, machine));
    if (snapshot) {
      Repaint(context, before);
      Repaint(context, Qry_ExtentRect(dc, 1));
      QueueMorphPosition(machine, std::move(snapshot), event.text2, 0);
    }
    Style.RemoveHandleCache();
    return 1;
  }

  if (word == L"SETCUSTOMTEXT") {
    const int index = event.number1;
    // Only texts 0 to 3 exist: another index changes nothing and records no step.
    if (index < 0 || index >= static_cast<int>(customTexts_.size())) return 1;
    // The snapshot comes first, so that the "*" a missing label receives is undone with it.
    auto snapshot = SerializeToMemory(*this);
    if (!snapshot) return 0;
    bool changed = false;
    if (LabelText().empty()) {
      EnsureLabelText(machine.Qry_Drawing(), machine.Qry_Path(), L"*");
      changed = true;
    }
    Repaint(context, Qry_ExtentRect(dc, 1));
    // The same text again records no step, unless the label was just given its "*".
    if (Qry_IdentString(index) != event.value) {
      SetCustomText(index, event.value);
      changed = true;
    }
    if (changed) QueueMorph(machine, std::move(snapshot), ids::strings::kFormSetText);
    return 1;
  }

  return kShape::Exec_shapeAttrib(event, machine);
}

// ---- Text dropped on the symbol ----

bool kRSymb::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  if (fw::ToUpper(event.command) != L"SETTEXT") return false;
  return Qry_Distance(event.Qry_LogicalPoint()) <= argument;
}

// This answers only the drag-over stage: it leaves the symbol unchanged and hands a preview to the
// drag event, which takes ownership. The drop itself is carried out by Exec_shapeEdit, under the
// same tests of command and class.
int kRSymb::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) {
  if (event.number1 != event_OLEDrag::kDragOver || fw::ToUpper(event.command) != L"SETTEXT" ||
      !fw::EqualsNoCase(event.key, Qry_Property(kPropClass))) {
    return 0;
  }
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (drag == nullptr) return 0;
  const SDC* dc = event.Qry_Dc();
  const SPoint& point = event.Qry_LogicalPoint();
  const kRect& frame = frame_.Rect();

  const int edge = NearestEdge(frame, point);
  SPoint place = EdgeMidpoint(frame, edge);
  if (Qry_DropTextPosition(point) == kTextVehicle) {
    LRect box;
    double angle = 0.0;
    bool fit = false;
    // Without a box the marker stays at the edge midpoint.
    if (Qry_VehicleLabelBox(box, angle, fit)) {
      place = SPoint(static_cast<std::int32_t>((std::int64_t{box.left} + box.right) / 2),
                     static_cast<std::int32_t>((std::int64_t{box.top} + box.bottom) / 2));
    }
  }
  // Half the mean side: a frame of 400 by 200 gives a marker 150 long.
  const auto length = static_cast<std::int32_t>((std::int64_t{frame.width} + frame.height) / 4);
  std::int32_t depth = 0;
  const ksText* label = Style.Qry_Text();
  if (label != nullptr && label->LayoutCache) {
    // At least one line is counted, so that an empty layout does not divide by zero.
    const auto lines =
        static_cast<std::int32_t>(std::max<std::size_t>(1, label->LayoutCache->lines.size()));
    depth = label->LayoutCache->extentCy / lines;
  } else {
    depth = 2 * RoundToInt(2.0 * kEventContext::DeviceTolerance(dc, kPreviewPixels));
  }
  // Edges 0 and 2 are the left and right sides, so the marker is turned a quarter to lie along
  // them.
  double rotation = frame.rotation + (edge == 0 || edge == 2 ? kQuarterTurn : 0.0);
  if (rotation != 0.0) rotation = NormalizeAngle(rotation, kAngleTolerance);

  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<kCfWrap>(frame));
  shapes.push_back(std::make_unique<kCfWrap>(kRect(place, length, depth, rotation)));
  auto preview = std::make_unique<kRSymb>(shapes);
  preview->GetStyle().SetLineWeight(static_cast<std::uint16_t>(
      RoundToInt(kEventContext::DeviceTolerance(dc, kPreviewPixels) * kPreviewLineFactor)));
  drag->feedback = std::move(preview);
  return 1;
}

int kRSymb::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  // The drag's texts are, in order, the command, the symbol class and the new label text.
  if (event.kind != event_OLEDrag::kDrop || fw::ToUpper(event.texts[0]) != L"SETTEXT" ||
      !fw::EqualsNoCase(event.texts[1], Qry_Property(kPropClass))) {
    return kShape::Exec_shapeEdit(event, machine);
  }
  // Label text and place are both changed after this one snapshot, so a single undo restores them
  // together.
  auto snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  SDC* dc = event.Qry_Dc();
  Repaint(event.Qry_Context(), Qry_ExtentRect(dc, 1));
  SetLabelText(machine.Qry_Drawing(), machine.Qry_Path(), event.texts[2]);
  textPosition_ = Qry_DropTextPosition(event.point);
  if (!Qry_Property(kPropTextMult).empty()) RecalcFrame();
  QueueMorph(machine, std::move(snapshot), ids::strings::kFormSetText);
  return 1;
}
