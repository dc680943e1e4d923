// The street layer: construction, the record, the surface order, the reaction to an added
// street, the widened attribute tolerance, the street queries and the painter's commands.
#include "shapes/streets/StrtLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

#include "foundation/FreeSub.h"
#include "foundation/GlobalBlock.h"
#include "fw/core/Archive.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/scale/Scale.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/StreetEdit.h"
#include "shapes/streets/Strt.h"

// Streets and curb returns live in one member collection and are told apart by a cast at each
// query, so no list of them is cached here. Loading settles the members' ids before the curb
// returns look up their borders. Insertion keeps the surface order, and the point queries rely on
// list order by searching from the back. Commands, clicks and keys are offered to the stripe
// painter before the plain layer, and edits leave undoable commands in the machine. Curb returns
// follow their streets through Exec_refreshDerived.
FW_IMPLEMENT_SERIAL(kStrtLayer, kLayer, kStrtLayer::kSchema)

namespace {

constexpr std::wstring_view kAddShapeWord = L"ADDSHAPE";
constexpr std::uint16_t kSolidFill = 1;

// A shape that is no street ranks as paved, so InsertStreet can place it without a special case.
int SurfaceOf(const kShape& shape) {
  const auto* street = dynamic_cast<const kStrt*>(&shape);
  return street != nullptr ? street->Qry_SurfaceKind() : kStrt::kPaved;
}

// Gravel and dirt by the text of the surface property; everything else is paved.
bool IsUnpavedByProperty(const kStrt& street) {
  const std::int32_t kind = street.Qry_PropertyInt(kStrt::kPropSurfaceKind);
  return kind == kStrt::kGravel || kind == kStrt::kDirt;
}

// A style may answer a colour that stands for no fill, so both tests are needed before
// AfterStreetAdded leaves a street's fill alone.
bool HasFillColor(const kShape& shape) {
  viColor color;
  return shape.GetStyle().Qry_FillColor(color) && color.Color != viColor::kNone;
}

}  // namespace

kStrtLayer::kStrtLayer() = default;

kStrtLayer::kStrtLayer(std::wstring name, const kScale& scale) : kLayer(std::move(name)) {
  const auto& width = setting::kLayerLineWidth;
  Style.SetLineWeight(
      scale.ReadLengthSetting(width.section, width.key, width.defaultValue, kLineWidthFallback));
}

kStrtLayer::~kStrtLayer() = default;

void kStrtLayer::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kLayer::Serialize(archive);
  // Only loading goes on from here. Ids are repaired first, so that the borders resolve in a
  // collection that is no longer taken apart or renumbered.
  if (archive.IsStoring()) return;
  RepairMemberIds();
  for (kCrbRet* curbReturn : Qry_CurbReturns()) curbReturn->ResolveBorders(*this);
}

// The first pass finds the largest id and any clash; the collection is rebuilt only on a clash.
// With the counter at 2 and ids 3, 0, 3, the first member keeps 3, the others become 4 and 5, and
// the counter ends at 5.
void kStrtLayer::RepairMemberIds() {
  std::uint32_t last = Manager().Qry_LastId();
  std::set<std::int32_t> seen;
  bool repeated = false;
  for (const auto& member : Manager().Members()) {
    const std::int32_t id = member->GetId();
    if (id > 0) last = std::max(last, static_cast<std::uint32_t>(id));
    // The |= evaluates its right side for every member, which a short-circuiting || would not, so
    // seen ends up with all positive ids.
    repeated |= id <= 0 || !seen.insert(id).second;
  }
  if (repeated) {
    // Out of the collection and back, so that its index follows the new ids.
    std::vector<std::unique_ptr<kShape>> members;
    Manager().DetachAll(members);
    // A copy of all loaded ids, because seen is emptied below. Without it the search for a free id
    // could hand out one that a later member still holds.
    const std::set<std::int32_t> taken = seen;
    // New ids stay positive: past the largest 32-bit id, the lowest id nobody holds.
    std::int32_t lowest = 0;
    // The variable lowest keeps its value between calls, so each search goes on after the last
    // answer. With ids 1, 2147483647, 1 the counter has no room left, 1 is taken, and the third
    // member gets 2.
    const auto nextId = [&]() -> std::int32_t {
      if (last < static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        return static_cast<std::int32_t>(++last);
      }
      do ++lowest;
      while (taken.contains(lowest));
      return lowest;
    };
    // Filled again in member order, so the first holder of a repeated id keeps it and only later
    // ones change.
    seen.clear();
    for (auto& member : members) {
      if (member->GetId() <= 0 || !seen.insert(member->GetId()).second) {
        member->SetId(nextId());
        seen.insert(member->GetId());
      }
      static_cast<void>(Manager().InsertKeepId(std::move(member), 0));
    }
  }
  // Set even when no id clashed, since the counter may stand below a member's id and would then
  // lead to a repeat.
  Manager().SetLastId(last);
}

std::unique_ptr<kShape> kStrtLayer::Clone(CloneContext* /*context*/) const {
  // The copy passes through Serialize in both directions, so it also gets the id repair and the
  // border lookup. The painter is not in the record, so a tool in progress is not copied.
  const std::unique_ptr<GlobalBlock> block = ObjectToMemory(*this);
  if (!block) return nullptr;
  std::unique_ptr<kShape> copy = ObjectFromMemory(block.get());
  if (copy) copy->SetId(Id);
  return copy;
}

// ---- Streets and curb returns ----

std::vector<kStrt*> kStrtLayer::Qry_Streets() const {
  // The pointers are borrowed from the collection and hold only while their members exist. The
  // vector itself is a snapshot, so a caller may change the collection while walking it.
  std::vector<kStrt*> streets;
  for (const auto& member : Manager().Members()) {
    if (auto* street = dynamic_cast<kStrt*>(member.get())) streets.push_back(street);
  }
  return streets;
}

std::vector<kCrbRet*> kStrtLayer::Qry_CurbReturns() const {
  std::vector<kCrbRet*> curbReturns;
  for (const auto& member : Manager().Members()) {
    if (auto* curbReturn = dynamic_cast<kCrbRet*>(member.get())) curbReturns.push_back(curbReturn);
  }
  return curbReturns;
}

std::int32_t kStrtLayer::InsertStreet(std::unique_ptr<kShape> shape, int select) {
  if (!shape) return 0;
  const std::vector<kStrt*> streets = Qry_Streets();
  if (streets.empty()) return kLayer::InsertStreet(std::move(shape), select);
  const int kind = SurfaceOf(*shape);
  shape->InheritStyle(&Style);
  // Kept because the owning pointer is moved away before the selection needs the shape.
  kShape* added = shape.get();
  std::int32_t id = 0;
  const kStrt* before = nullptr;
  for (const kStrt* street : streets) {
    // The strict comparison puts a new street behind those of its own kind: with gravel, gravel,
    // paved in the list, a new gravel street takes third place.
    if (street->Qry_SurfaceKind() < kind) {
      before = street;
      break;
    }
  }
  if (before != nullptr) {
    id = Manager().AddBefore(std::move(shape), before->GetId());
    if (select != 0) {
      Manager().Select(*added);
      Exec_refreshDerived();
    }
    return id;
  }
  id = Manager().AddAfter(std::move(shape), streets.back()->GetId());
  if (select != 0) Manager().Select(*added);
  return id;
}

bool kStrtLayer::Qry_StreetPathAt(const SPoint& point, std::vector<std::uint32_t>& ids) const {
  const std::vector<kStrt*> streets = Qry_Streets();
  // Later streets lie on top, so the walk starts at the end and the first hit is the one seen.
  for (auto it = streets.rbegin(); it != streets.rend(); ++it) {
    if (!(*it)->Qry_ContainsPoint(point)) continue;
    ids.push_back(static_cast<std::uint32_t>(GetId()));
    ids.push_back(static_cast<std::uint32_t>((*it)->GetId()));
    return true;
  }
  return false;
}

bool kStrtLayer::FindStreetPath(const SPoint& point, double searchSize,
                                std::vector<std::uint32_t>& ids) const {
  // Areas of all streets are tried before any outline, so a point inside a lower street beats a
  // near miss of the topmost one. A failed first search leaves ids untouched for the second.
  if (Qry_StreetPathAt(point, ids)) return true;
  const std::vector<kStrt*> streets = Qry_Streets();
  for (auto it = streets.rbegin(); it != streets.rend(); ++it) {
    if (!(*it)->Qry_HitOutline(point, searchSize)) continue;
    ids.push_back(static_cast<std::uint32_t>(GetId()));
    ids.push_back(static_cast<std::uint32_t>((*it)->GetId()));
    return true;
  }
  return false;
}

void kStrtLayer::ApplyTravelLaneWidth(const kScale& scale, bool always) {
  if (!always) {
    if ((GetLayerFlags() & kFlagPendingLaneWidth) == 0) return;
    // The flag goes down before the width is read, so a width that reads as none still uses up the
    // request.
    SetLayerFlags(GetLayerFlags() & ~kFlagPendingLaneWidth);
  }
  const auto& lane = setting::kTravelLaneWidth;
  const std::int32_t width = scale.ReadLengthSetting(lane.section, lane.key, lane.defaultValue, 0);
  if (width == 0) return;
  for (kStrt* street : Qry_Streets()) street->SetLaneWidth(width);
}

// ---- Edits ----

int kStrtLayer::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.texts[0] == kAddShapeWord) {
    // Taken before the plain layer runs, because a successful drop empties event.dragged. While
    // dragging over, it stays null and no reaction follows.
    auto* street =
        event.kind == event_OLEDrag::kDrop ? dynamic_cast<kStrt*>(event.dragged.get()) : nullptr;
    const int answer = kLayer::Exec_shapeEdit(event, machine);
    // The street went to an add-shape command, which holds it until the action runs.
    if (street != nullptr && answer != 0 && !event.dragged) AfterStreetAdded(*street, machine);
    return answer;
  }
  if (event.kind != event_OLEDrag::kDragOver && event.kind != event_OLEDrag::kDrop) return 0;
  // The attribute event the members' drop tests read, as the plain layer builds it.
  event_shapeAttrib attrib(event.Qry_Context(), event.texts[0], event.texts[1], event.texts[2],
                           event.texts[3], event.kind, 0, &event);
  attrib.SetLogicalPoint(event.point);
  // Widened first, then rounded to whole units: a device tolerance of 3.3 gives 6.6 and so 7.
  const auto tolerance = static_cast<int>(
      std::lround(kEventContext::DeviceTolerance(attrib.Qry_Dc(), layer_cmd::kDropPixels) *
                  kAttribToleranceFactor));
  kShape* target = Manager().FindNearest(attrib, tolerance);
  if (event.kind == event_OLEDrag::kDragOver) {
    if (target == nullptr) return 0;
    // The earlier feedback is set aside so that the target can supply its own; if it supplies
    // none, the earlier one returns. The answer is 1 either way.
    std::unique_ptr<kShape> previous = std::move(event.feedback);
    target->Exec_AttribAt(attrib, machine);
    if (!event.feedback) event.feedback = std::move(previous);
    return 1;
  }
  if (target != nullptr) return kShape::DispatchEdit(*target, event, machine);
  return kLayer::Exec_shapeEdit(event, machine);
}

void kStrtLayer::AfterStreetAdded(kStrt& added, kCmdMachine& machine) {
  street_edit::AddRecalcStreets(machine);
  kBroadcastResources resources(nullptr, nullptr);
  added.Ntfy_broadcast(L"CONFORM_STRIPES", L"", &resources);
  std::vector<kStrt*> streets = Qry_Streets();
  // The new street is not a member yet, so it joins the list by hand; otherwise its own surface
  // would not count and it could not be filled.
  streets.push_back(&added);
  bool unpaved = false;
  for (const kStrt* street : streets) unpaved |= IsUnpavedByProperty(*street);
  if (!unpaved) return;
  for (kStrt* street : streets) {
    if (IsUnpavedByProperty(*street) || HasFillColor(*street)) continue;
    if (street != &added) {
      // A street already in the layer changes at once, so its former state must be in a command
      // first. If it cannot be stored, the street stays unfilled rather than change without undo.
      std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*street);
      if (!snapshot) continue;
      // The command reads the machine's path, which must name this street while it is built and be
      // restored for the next.
      machine.PushPath(street->GetId());
      machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                      std::move(snapshot), std::wstring_view{},
                                                      ids::strings::kSetProfileLabel));
      machine.PopPath();
    }
    street->GetStyle().SetFillRgb(viColor::kWhite, kSolidFill, 0);
  }
}

int kStrtLayer::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  const auto id = command != nullptr ? static_cast<std::uint32_t>(command->commandId) : 0u;
  if (command != nullptr && StripeTool::KindOfCommand(id)) {
    return painter_.Ntfy_command(id, *this, event);
  }
  // The plain layer goes first because the command itself may start the drawing tool that the test
  // below looks for.
  const int result = kLayer::Ntfy_event(event, machine);
  if (command != nullptr && painter_.Qry_IsActive() &&
      (Qry_ToolShape() != nullptr ||
       id == static_cast<std::uint32_t>(layer_cmd::kSelectionPointer))) {
    painter_.Cancel(event.Qry_Dc());
  }
  return result;
}

int kStrtLayer::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  // While the painter is active its answer is final, even 0, and the plain layer does not see the
  // click.
  if (painter_.Qry_IsActive()) return painter_.Ntfy_mouse(event, machine, *this);
  return kLayer::Ntfy_mouseClick(event, machine);
}

int kStrtLayer::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (painter_.Ntfy_escape(event, machine, *this) != 0) return 1;
  return kLayer::Ntfy_keyboard(event, machine);
}

bool kStrtLayer::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (commandId == kStripeEraserCommand) return !painter_.Qry_IsErasing();
  return kLayer::Qry_CmdEnabled(commandId, text);
}

void kStrtLayer::Deactivate(kEventContext& context) {
  CancelStripeTool(context.dc);
  kLayer::Deactivate(context);
}

void kStrtLayer::CancelStripeTool(SDC* dc) { painter_.Cancel(dc); }

bool kStrtLayer::Qry_NearestStripe(const SPoint& point, double distance,
                                   std::vector<std::uint32_t>& ids) const {
  return StripeTool::FindNearestStripe(*this, point, distance, ids);
}

std::uint32_t kStrtLayer::Qry_ToolMessage() const {
  if (painter_.Qry_IsActive()) return StripeTool::kToolHint;
  return kLayer::Qry_ToolMessage();
}

void kStrtLayer::Ntfy_membersRestyled() { Exec_refreshDerived(); }

// Visits every curb return without tracking which streets changed, so callers need not say what
// they touched.
void kStrtLayer::Exec_refreshDerived() {
  for (kCrbRet* curbReturn : Qry_CurbReturns()) curbReturn->RefreshFromStreets(*this);
}
