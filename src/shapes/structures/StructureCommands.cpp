// The structure's attribute commands and the Delete key on its focused wall or opening. Each
// change saves the whole structure first and adds one kCmdMorphShape with that snapshot.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/drawing/LayerCommandIds.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallWindow.h"

namespace {

using layer_cmd::kKeyDelete;

// Answers the attribute commands and key presses sent to a structure. Each change made here
// follows one order: serialize the structure, alter it, then hand the snapshot to the command
// machine under a label id. A request that would change nothing returns 1 before the snapshot, so
// undo gets no empty step. What is not recognised goes on to the base shape.
constexpr unsigned kLabelChangePrintStatus = 5530;  // "Change Print Status."
constexpr unsigned kLabelSetWidth = 5533;           // "Set Width."
constexpr unsigned kLabelDeleteDoor = 5041;         // "Delete Door."
constexpr unsigned kLabelDeleteShape = 5043;        // "Delete Shape"
constexpr unsigned kLabelDeleteWall = 5044;         // "Delete Wall."
constexpr unsigned kLabelDeleteWindow = 5045;       // "Delete Window."

// To the nearest integer, exact halves toward zero.
std::int32_t RoundHalfTowardZero(double value) {
  // For example, 2.5 truncates to 2 with exactly 0.5 left over and gives 2, and -2.5 gives -2,
  // while 2.6 goes on to lround and gives 3.
  const double whole = std::trunc(value);
  if (std::fabs(value - whole) == 0.5) return static_cast<std::int32_t>(whole);
  return static_cast<std::int32_t>(std::lround(value));
}

// The event's device context takes precedence over the drawing. The result is null when neither
// exists, and the line width is then not limited at all.
const kScale* ScaleOf(const kEvent& event, kCmdMachine& machine) {
  if (const SDC* dc = event.Qry_Dc()) return &dc->scale;
  if (const kDrawing* drawing = machine.Qry_Drawing()) return &drawing->Qry_Scale();
  return nullptr;
}

// Callers have already altered the structure by now, so the snapshot must date from before the
// change. Its ownership passes to the command.
void AddMorph(kCmdMachine& machine, std::unique_ptr<GlobalBlock> snapshot, unsigned label) {
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{}, label));
}

}  // namespace

int scStructure::Qry_EffectiveLineWeight() const { return Style.Qry_LineWeight(); }

int scStructure::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  kEventContext* context = event.Qry_Context();
  if (word == L"LINEWIDTH") {
    std::int32_t width = event.number1;
    if (const kScale* scale = ScaleOf(event, machine)) {
      const double perUnit = kScale::MetresPerUnit(scale->realUnit);
      const double inch = scale->realUnit == kScale::kRealInch
                              ? 1.0
                              : kScale::MetresPerUnit(kScale::kRealInch) / perUnit;
      const double foot = scale->realUnit == kScale::kRealFoot
                              ? 1.0
                              : kScale::MetresPerUnit(kScale::kRealFoot) / perUnit;
      // With feet as the real unit and a divisor of 100, inch is about 0.0833 and foot is 1, so
      // least becomes 8 and most becomes 1000.
      const std::int32_t least = RoundHalfTowardZero(scale->divisor * inch);
      const std::int32_t most = RoundHalfTowardZero(scale->divisor * 10.0 * foot);
      if (width <= least) width = least;
      if (width >= most) width = most;
    }
    // Compared after the limits are applied, so asking for more than a maximum already reached
    // counts as no change.
    if (width == Qry_EffectiveLineWeight()) return 1;
    auto snapshot = SerializeToMemory(*this);
    // Invalidated while the old weight still holds, so that the area of a thicker outline is
    // repainted too.
    if (context != nullptr) context->InvalidateLogicalRect(Qry_ExtentRect(event.Qry_Dc(), 0));
    Style.SetLineWeight(width);
    AddMorph(machine, std::move(snapshot), kLabelSetWidth);
    Recalc();
    return 1;
  }
  if (word == L"DLPRTINT" || word == L"DLPRTEXT") {
    const std::uint8_t bit = word == L"DLPRTINT" ? kPrintInterior : kPrintExterior;
    const std::uint8_t flags = event.number1 != 0 ? (printFlags_ | bit) : (printFlags_ & ~bit);
    // An unchanged bit is no change: no undo step.
    if (flags == printFlags_) return 1;
    auto snapshot = SerializeToMemory(*this);
    printFlags_ = flags;
    AddMorph(machine, std::move(snapshot), kLabelChangePrintStatus);
    Recalc();
    return 1;
  }
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  // Runs whether or not the base shape handled the command.
  Recalc();
  return handled;
}

int scStructure::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  kShape* focused = Qry_FocusedElement();
  if (event.kind != event_keyboard::kKeyDown || event.keyCode != kKeyDelete || focused == nullptr) {
    return kShape::Ntfy_keyboard(event, machine);
  }
  const bool isWall = dynamic_cast<seWall*>(focused) != nullptr;
  std::size_t wallCount = 0;
  for (const auto& member : walls_.Members()) {
    if (dynamic_cast<const seWall*>(member.get()) != nullptr) ++wallCount;
  }
  // A structure keeps at least two walls.
  if (isWall && wallCount < 3) return 1;
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  // Erasing means drawing the lines once more, so it has to come before the walls they measure are
  // changed.
  if (dc != nullptr) EraseAllShownDims(*dc);
  auto snapshot = SerializeToMemory(*this);
  unsigned label = kLabelDeleteShape;
  if (isWall) {
    label = kLabelDeleteWall;
  } else if (dynamic_cast<seWin*>(focused) != nullptr) {
    label = kLabelDeleteWindow;
  } else if (dynamic_cast<seDoor*>(focused) != nullptr) {
    label = kLabelDeleteDoor;
  }
  // Ids are collected first because each removed shape is destroyed at the end of its loop turn,
  // which leaves focused and the openings' pointers dangling.
  const std::int32_t id = focused->GetId();
  std::vector<seWallElement*> openings;
  if (isWall) CollectOpeningsOfWall(walls_, id, openings);
  std::vector<std::int32_t> ids{id};
  for (const seWallElement* opening : openings) ids.push_back(opening->GetId());
  if (context != nullptr) walls_.Deselect(*focused, *context);
  for (std::int32_t each : ids) {
    std::unique_ptr<kShape> removed = walls_.Remove(each);
    if (removed != nullptr && context != nullptr) {
      // The extent can still be asked here, since removed keeps the shape alive until the end of
      // this turn.
      context->InvalidateLogicalRect(removed->Qry_ExtentRect(dc, 0));
    }
  }
  Recalculate();
  AddMorph(machine, std::move(snapshot), label);
  return 1;
}
