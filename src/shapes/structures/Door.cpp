// The door's model: construction and copies, the record and the state snapshot, the default leaf
// thickness, the attribute commands and the creation values.
#include "shapes/structures/Door.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureMember.h"

// The version of the door's own fields is not kept here but in the byte that Serialize writes
// first.
FW_IMPLEMENT_SERIAL(seDoor, seWallElement, 1)

namespace {

// Metres per inch.
constexpr double kInchMetres = 0.0254;

}  // namespace

seDoor::seDoor() = default;

// The base is built from the source's line, position and width, and CopyAttributes brings over the
// rest. The door's fields are listed by hand, so a new field must be added here or Clone loses it.
seDoor::seDoor(const seDoor& source)
    : seWallElement(0, source.Qry_LineCopy(), source.Qry_Position(), source.Qry_Width()),
      extFlags(source.extFlags),
      leafMode(source.leafMode),
      leafPos1(source.leafPos1),
      leafPos2(source.leafPos2),
      leafThickness(source.leafThickness),
      elemDepth(source.elemDepth),
      showOverhead(source.showOverhead),
      activeLeaf(source.activeLeaf) {
  CopyAttributes(source);
}

seDoor::~seDoor() = default;

// ---- Leaf thickness ----

std::int32_t seDoor::DefaultLeafThickness(const kScale& scale) {
  // The default is two inches, converted to the scale's unit and multiplied by its divisor. In
  // metres with a divisor of 1000 that is 2 * 0.0254 * 1000 = 50.8, rounded to 51 before the upper
  // limit applies.
  const double resolution = scale.divisor;
  double inches = 1.0;
  if (scale.realUnit != kScale::kRealInch) {
    const double metres = kScale::MetresPerUnit(scale.realUnit);
    // A unit without a positive size in metres gives thickness 0 instead of a division by zero.
    inches = metres > 0.0 ? kInchMetres / metres : 0.0;
  }
  const int value = RoundToInt(2.0 * inches * resolution);
  return std::min(value, kMaxLeafThickness);
}

void seDoor::ApplyDefaultThickness(const kScale& scale) {
  // Zero stands for a thickness not yet set; any other value is kept.
  if (leafThickness == 0) leafThickness = DefaultLeafThickness(scale);
}

// ---- Record ----

void seDoor::Serialize(fw::Archive& archive) {
  // The version byte comes first so that loading knows which fields follow. Version 2 added the
  // flags, mode, positions and thickness, and version 3 the depth and the overhead flag.
  const int schema = SerializeByte(archive, kSchema);
  seWallElement::Serialize(archive);
  if (archive.IsStoring()) {
    archive << extFlags << static_cast<std::uint8_t>(leafMode) << leafPos1 << leafPos2
            << leafThickness << elemDepth << showOverhead;
    return;
  }
  // All fields get defaults before anything is read, so an early return for an old record leaves
  // none with a stale value. activeLeaf is not part of this record.
  extFlags = 0;
  leafMode = 0;
  leafPos1 = 0;
  leafPos2 = 0;
  leafThickness = 0;
  elemDepth = 0;
  showOverhead = 1;
  if (schema < 2) return;
  // The mode is stored as a single byte; reading straight into the wider member would take bytes
  // from the next field.
  std::uint8_t mode = 0;
  archive >> extFlags >> mode >> leafPos1 >> leafPos2 >> leafThickness;
  leafMode = mode;
  if (schema < 3) return;
  archive >> elemDepth >> showOverhead;
}

// The snapshot has no version byte, so both branches must list the same fields in the same order.
// Unlike the record it includes activeLeaf and keeps leafMode at full width.
void seDoor::SerializeState(fw::Archive& archive) {
  seWallElement::SerializeState(archive);
  if (archive.IsStoring()) {
    archive << leafPos1 << leafPos2 << leafThickness << elemDepth << showOverhead << leafMode
            << activeLeaf;
  } else {
    archive >> leafPos1 >> leafPos2 >> leafThickness >> elemDepth >> showOverhead >> leafMode >>
        activeLeaf;
  }
}

std::unique_ptr<kShape> seDoor::Clone(CloneContext* /*context*/) const {
  return std::make_unique<seDoor>(*this);
}

// Hands out a pointer to the door's own word, so writes through it change the door directly. It is
// valid only while the door exists.
kShape::ExtFlagWord seDoor::Qry_ExtFlags() { return {kFlagWord, &extFlags}; }

// ---- Geometry edits ----

void seDoor::Transform(const kMatrix& matrix) {
  seWallElement::Transform(matrix);
  // The thickness is measured between two transformed points, which cancels any shift. Doubling
  // and moving by 10 takes 0 and 50 to 10 and 110, so the thickness becomes 100.
  SPoint origin(0, 0);
  SPoint across(leafThickness, 0);
  matrix.Transform(origin);
  matrix.Transform(across);
  leafThickness = RoundToInt(origin.Distance(across));
}

void seDoor::Scale(double factor) {
  Style.Scale(factor);
  leafThickness = RoundToInt(leafThickness * factor);
  seWallElement::Scale(factor);
}

// ---- Command helpers ----

void seDoor::InvalidateOwnExtent(kEventContext* context, SDC* dc) const {
  if (context != nullptr) context->InvalidateLogicalRect(Qry_ExtentRect(dc, 0));
}

// The caller must take the snapshot before changing the door; ownership passes to the command.
void seDoor::RecordMorph(kCmdMachine& machine, std::unique_ptr<GlobalBlock> before,
                         unsigned labelId) {
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(before), std::wstring_view{}, labelId));
}

// The event's device context comes first, then the drawing. The pointer is borrowed from one of
// them, and null means neither is there, in which case callers leave the thickness alone.
const kScale* seDoor::ScaleOf(event_shapeAttrib& event, kCmdMachine& machine) {
  if (const SDC* dc = event.Qry_Dc()) return &dc->scale;
  if (const kDrawing* drawing = machine.Qry_Drawing()) return &drawing->Qry_Scale();
  return nullptr;
}

// Called after a change: drops the outdated handles and repaints both the door and the structure
// it belongs to, if there is one.
void seDoor::RefreshAfterCommand(event_shapeAttrib& event, kCmdMachine& machine) {
  scStructure* parent = Qry_ParentStructure(*this, machine);
  FreeHandles();
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  if (parent != nullptr && context != nullptr)
    context->InvalidateLogicalRect(parent->Qry_ExtentRect(dc, 0));
  InvalidateOwnExtent(context, dc);
}

// ---- Commands ----

namespace {
// Declared ahead because the command dispatcher below uses it before its definition.
void StepDoorCycle(std::int32_t& mode, std::int32_t& pos1, std::int32_t& pos2);
}  // namespace

// Words are matched without regard to case. The style step is passed as a function because
// ExecStyleStep has to run it between taking the snapshot and recording the command.
int seDoor::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"ELEMSIZE") return ExecElemSize(event, machine);
  if (word == L"SHOWDOOR") return ExecShowDoor(event, machine);
  if (word == L"STYLENEXT")
    return ExecStyleStep(event, machine, [this] { StepDoorCycle(leafMode, leafPos1, leafPos2); });
  return kShape::Exec_shapeAttrib(event, machine);
}

int seDoor::ExecElemSize(event_shapeAttrib& event, kCmdMachine& machine) {
  scStructure* parent = Qry_ParentStructure(*this, machine);
  // The dimensions are invalidated both before and after the resize, as the old and the new ones
  // can cover different areas.
  if (parent != nullptr) parent->InvalidateElementDims(*this, event.Qry_Context(), event.Qry_Dc());
  auto before = SerializeToMemory(*this);
  InvalidateOwnExtent(event.Qry_Context(), event.Qry_Dc());
  const double length = Qry_LineCopy().Qry_Length();
  const double t = Qry_Position();
  // The door is centred on its position, so twice the distance to the nearer wall end is the most
  // that fits. On a line of 4000 at position 0.25 that is 2000, and a request for 3000 is cut to
  // it.
  const double room = 2.0 * length * std::min(t, 1.0 - t);
  SetWidth(std::min(static_cast<double>(event.number1), room));
  RecordMorph(machine, std::move(before), kLabelSize);
  if (parent != nullptr) parent->InvalidateElementDims(*this, event.Qry_Context(), event.Qry_Dc());
  return 1;
}

int seDoor::ExecShowDoor(event_shapeAttrib& event, kCmdMachine& machine) {
  auto before = SerializeToMemory(*this);
  // Any mode other than the plain doorway turns into the doorway; the doorway becomes a door
  // hinged at the start. The previous leaf angles are not remembered.
  leafMode = leafMode == kDoorway ? kHingeStart : kDoorway;
  leafPos1 = 0;
  leafPos2 = 0;
  if (const kScale* scale = ScaleOf(event, machine)) ApplyDefaultThickness(*scale);
  RecordMorph(machine, std::move(before), kLabelShow);
  RefreshAfterCommand(event, machine);
  return 1;
}

namespace {

// One step of the door's 14-state cycle; modes 3 and up stay.
void StepDoorCycle(std::int32_t& mode, std::int32_t& pos1, std::int32_t& pos2) {
  const auto turnsOn = [](std::int32_t value) {
    return value == 45 || value == 90 || value == -135 || value == -90;
  };
  // From the doorway the start hinge runs through 0, 45, 90, 135, -135, -90 and -45, then the end
  // hinge through 45 to -45 without a 0 step, and back to the doorway: 1 + 7 + 6 states. The jump
  // from 135 to -135 is the same 45-degree step across the half turn.
  if (mode == seDoor::kDoorway) {
    mode = seDoor::kHingeStart;
    pos1 = 0;
    pos2 = 0;
  } else if (mode == seDoor::kHingeStart) {
    pos2 = 0;
    if (pos1 == 0 || turnsOn(pos1)) {
      pos1 += 45;
    } else if (pos1 == 135) {
      pos1 = -135;
    } else if (pos1 == -45) {
      mode = seDoor::kHingeEnd;
      pos1 = 0;
      pos2 = 45;
    } else {
      // Angles outside the cycle, such as 30, end up here too, so an odd value cannot get stuck.
      mode = seDoor::kDoorway;
      pos1 = 0;
    }
  } else if (mode == seDoor::kHingeEnd) {
    pos1 = 0;
    if (turnsOn(pos2)) {
      pos2 += 45;
    } else if (pos2 == 135) {
      pos2 = -135;
    } else {
      mode = seDoor::kDoorway;
      pos2 = 0;
    }
  }
}

}  // namespace

// The snapshot and the invalidation come before step() because both need the door as it was; the
// default thickness is filled in before recording so that it belongs to the same command.
int seDoor::ExecStyleStep(event_shapeAttrib& event, kCmdMachine& machine,
                          const std::function<void()>& step) {
  auto before = SerializeToMemory(*this);
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  InvalidateOwnExtent(context, dc);
  scStructure* parent = Qry_ParentStructure(*this, machine);
  if (parent != nullptr && context != nullptr)
    context->InvalidateLogicalRect(parent->Qry_ExtentRect(dc, 0));
  step();
  if (const kScale* scale = ScaleOf(event, machine)) ApplyDefaultThickness(*scale);
  RecordMorph(machine, std::move(before), kLabelPosition);
  return 1;
}

// ---- Creation values ----

const DoorCreationValues* FindDoorCreationValues(std::wstring_view command) {
  // Compares the text itself, including case, and returns a pointer into the table, which the
  // caller must not free, or null for an unknown command.
  const auto found = std::find_if(kDoorCreationValues.begin(), kDoorCreationValues.end(),
                                  [command](const DoorCreationValues& row) {
                                    return command == std::wstring_view(row.command);
                                  });
  return found != kDoorCreationValues.end() ? &*found : nullptr;
}

// Overwrites every leaf setting, whatever the door held before. The second position and the
// thickness are the same for all rows; since the thickness starts at its upper limit and not at 0,
// ApplyDefaultThickness will not replace it.
void ApplyDoorCreationValues(seDoor& door, const DoorCreationValues& values) {
  door.SetExtraFlags(0);
  door.SetLeafMode(values.leafMode);
  door.SetLeafPos1(values.leafPos1);
  door.SetLeafPos2(0);
  door.SetLeafThickness(seDoor::kMaxLeafThickness);
  door.SetElemDepth(values.elemDepth);
  door.SetShowOverhead(values.showOverhead);
  door.SetActiveLeaf(values.activeLeaf);
}
