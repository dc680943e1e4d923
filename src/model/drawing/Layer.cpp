// The layer: its record, its container operations and what it passes to its members.
#include "model/drawing/Layer.h"

#include <algorithm>

#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"
#include "model/ConversionContext.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/LayerEditor.h"
#include "model/shape/ShapePath.h"
#include "model/style/ViColor.h"

FW_IMPLEMENT_SERIAL(kLayer, kShape, 1)

namespace {

constexpr std::uint16_t kPropResizeHandleType = 116;
constexpr std::uint16_t kPropStretchLimits = 117;
constexpr std::uint32_t kFlagHideInFormEditor = 0x4000000;

}  // namespace

kLayer::kLayer() = default;

kLayer::kLayer(std::wstring name) : name_(std::move(name)) {}

kLayer::~kLayer() = default;

// Replaces the layer's content but not its Id, which the Clone methods set themselves. The
// target's tool, rubber band and editor are dropped because they belonged to the old content; the
// self-test keeps an assignment to itself from losing them.
kLayer& kLayer::operator=(const kLayer& other) {
  if (&other == this) return *this;
  name_ = other.name_;
  manager_ = other.manager_;
  layerFlags_ = other.layerFlags_;
  CopyAttributes(other);
  EndTool();
  rubberBand_.reset();
  editor_.reset();
  return *this;
}

void kLayer::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    fw::SerializeSchema(archive, kSchema, L"kLayer");
    archive << layerFlags_;
    kShape::Serialize(archive);
    manager_.SerializeMembers(archive);
    archive.WriteString(name_);
    return;
  }
  // Loading must read in exactly the order of the storing branch: schema, flags, shape part,
  // members, name. Records before schema 2 hold no flag word, so nothing is read for it and the
  // flags become 0.
  const int schema = fw::SerializeSchema(archive, kSchema, L"kLayer");
  layerFlags_ = schema >= 2 ? archive.Read<std::uint32_t>() : 0;
  kShape::Serialize(archive);
  manager_.SerializeMembers(archive);
  name_ = archive.ReadString();
  // The repair has to come last, as it tests the name and changes the style, flags and properties
  // of the finished layer.
  RepairByName();
}

// Corrects loaded layers by their name, ignoring case. While layerLoadFixups is set, only the
// first group applies and the return skips the second; "Field Measurements" is treated alike in
// both.
void kLayer::RepairByName() {
  if (kConversionContext::Current().layerLoadFixups) {
    if (fw::EqualsNoCase(name_, L"Sat Image")) {
      name_ = L"Map";
    } else if (fw::EqualsNoCase(name_, L"Field Measurements")) {
      viColor color;
      if (Style.Qry_LineColor(color) && color.Color == 0xFF0000) Style.SetLineColorRgb(0, 0);
    }
    return;
  }
  if (fw::EqualsNoCase(name_, L"Form Rows")) {
    Flags |= kFlagHideInFormEditor | kFlagSuppressPrint;
  } else if (fw::EqualsNoCase(name_, L"Form Entry")) {
    Style.SetNoFill();
  } else if (fw::EqualsNoCase(name_, L"Symbol")) {
    const std::int32_t handles = Qry_PropertyInt(kPropResizeHandleType);
    // Values from 5 to 15 are kept. Anything outside is replaced, and the defaults differ: a
    // stored 3 becomes 15 for the handle type but 10 for the stretch limits.
    if (handles > 15 || handles < 5) SetPropertyInt(kPropResizeHandleType, 15);
    const std::int32_t limits = Qry_PropertyInt(kPropStretchLimits);
    if (limits < 5 || limits > 15) SetPropertyInt(kPropStretchLimits, 10);
  } else if (fw::EqualsNoCase(name_, L"Field Measurements")) {
    viColor color;
    if (Style.Qry_LineColor(color) && color.Color == 0xFF0000) Style.SetLineColorRgb(0, 0);
  }
}

void kLayer::SerializeState(fw::Archive& archive) { manager_.SerializeMembers(archive); }

void kLayer::FreeHandles() {
  kShape::FreeHandles();
  manager_.FreeHandlesAll();
}

// The layer is notified before its members, and each member is told in turn.
void kLayer::Ntfy_changed() {
  kShape::Ntfy_changed();
  for (const auto& member : manager_.Members()) member->Ntfy_changed();
}

LRect kLayer::Qry_BoundRect() const {
  LRect rect;
  manager_.Qry_BoundRect(rect);
  return rect;
}

LRect kLayer::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect rect;
  manager_.Qry_ExtentRect(rect, dc, flag);
  return rect;
}

kShape* kLayer::Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) {
  return Qry_ShapeByIdPath(path, index, end);
}

// Each level resolves one id and passes the rest on. For path {4, 9} from index 0 to end 2, the
// layer looks up member 4, which continues at index 1 with id 9. An index equal to end means the
// shape itself; an unknown id or an index outside the path gives null.
kShape* kLayer::Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) {
  if (index == end) return this;
  if (index < 0 || index > end || static_cast<std::size_t>(index) >= path.size()) return nullptr;
  kShape* member = nullptr;
  if (!manager_.Lookup(path[index], member)) return nullptr;
  return member->Qry_ShapeByIdPath(path, index + 1, end);
}

// Hands out the address of layerFlags_, so writing through the returned word changes the layer
// directly. It is valid only as long as the layer lives.
kShape::ExtFlagWord kLayer::Qry_ExtFlags() { return {kFlagWordLayer, &layerFlags_}; }

std::unique_ptr<kShape> kLayer::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kLayer>(name_);
  copy->manager_ = manager_;
  copy->layerFlags_ = layerFlags_;
  copy->CopyAttributes(*this);
  copy->Id = Id;
  return copy;
}

std::unique_ptr<kShape> kLayer::RemoveShapeAt(std::int32_t id, std::int32_t& nextId) {
  nextId = 0;
  return manager_.RemoveWithNext(id, nextId);
}

std::unique_ptr<kShape> kLayer::RemoveShape(std::int32_t id) { return manager_.Remove(id); }

std::unique_ptr<kShape> kLayer::InsertShapeAt(std::unique_ptr<kShape> shape,
                                              std::int32_t beforeId) {
  // A shape whose id is already present goes back to the caller, who still owns it, with its style
  // untouched. Ids must stay unique here because the insertion keeps the shape's own id.
  if (!shape || manager_.Contains(shape->Qry_Id())) return shape;
  shape->InheritStyle(&Style);
  return manager_.InsertKeepId(std::move(shape), beforeId);
}

std::int32_t kLayer::AddShape(std::unique_ptr<kShape> shape, int select) {
  if (!shape) return 0;
  shape->InheritStyle(&Style);
  // The plain pointer is taken before ownership moves to the manager, since shape is empty after
  // Append and the selection still needs the object.
  kShape* added = shape.get();
  const std::int32_t id = manager_.Append(std::move(shape));
  if (select != 0) manager_.Select(*added);
  return id;
}

std::int32_t kLayer::AddShapeFirst(std::unique_ptr<kShape> shape, int select) {
  if (!shape) return 0;
  shape->InheritStyle(&Style);
  kShape* added = shape.get();
  const std::int32_t id = manager_.Prepend(std::move(shape));
  if (select != 0) manager_.Select(*added);
  return id;
}

std::int32_t kLayer::InsertStreet(std::unique_ptr<kShape> shape, int select) {
  // The street layer overrides this with the order of surface kinds.
  return AddShapeFirst(std::move(shape), select);
}

std::int32_t kLayer::BringShapeToFront(std::int32_t id) { return manager_.MoveToFront(id); }

std::int32_t kLayer::SendShapeToBack(std::int32_t id) { return manager_.MoveToBack(id); }

bool kLayer::MoveShapeBefore(std::int32_t id, std::int32_t beforeId) {
  return manager_.MoveBefore(id, beforeId);
}

void kLayer::AddShapes(std::vector<std::unique_ptr<kShape>> shapes) {
  for (auto& shape : shapes) AddShape(std::move(shape), 0);
}

void kLayer::InvalidateMembers(kDrawing& drawing, kEventContext& context) {
  for (const auto& member : manager_.Members()) {
    // The path names drawing, layer and member by id, in that order, so each member is invalidated
    // with its full position in the drawing.
    kShapePath path(drawing.GetId(), Id, member->GetId());
    member->Invalidate(&path, context);
  }
}

// The selection is cleared through the context first, then each member's area is invalidated, and
// the tool, rubber band and editor are released last.
void kLayer::Deactivate(kEventContext& context) {
  manager_.DeselectAll(context);
  for (const auto& member : manager_.Members()) member->InvalidateWnd(context);
  EndTool();
  rubberBand_.reset();
  editor_.reset();
}

void kLayer::OpenEditor(std::unique_ptr<kLayerEditor> editor) { editor_ = std::move(editor); }

void kLayer::CloseEditor() {
  editor_.reset();
  toolId_ = 0;
}

// Takes ownership of the new shape and destroys the one held before. If there was one, the result
// is 0 whatever its id; otherwise it is the former id. With no shape and id 7, a call with 9
// stores 9 and returns 7.
std::int32_t kLayer::SetActiveTool(std::unique_ptr<kShape> shape, std::int32_t toolId) {
  std::int32_t previous = toolId_;
  if (toolShape_) {
    toolShape_.reset();
    toolId_ = 0;
    previous = 0;
  }
  toolShape_ = std::move(shape);
  if (toolId != previous) toolId_ = toolId;
  return previous;
}

// Ownership passes to the caller, who must delete the shape or hand it on; null when no tool shape
// was set.
kShape* kLayer::ReleaseToolShape() {
  toolId_ = 0;
  return toolShape_.release();
}

int kLayer::EndTool() {
  toolShape_.reset();
  toolId_ = 0;
  return 0;
}

void kLayer::Activate(kEventContext& context) {
  for (const auto& member : manager_.Members()) member->InvalidateWnd(context);
}

int kLayer::Qry_SearchMatches(const kSearchData& search, const std::wstring& path) const {
  int count = 0;
  for (const auto& member : manager_.Members()) {
    if (member->Qry_MatchesSearch(search, path)) ++count;
  }
  return count;
}

// Sets the last id to the largest in use: members 3, 8 and 5 give 8, and an empty layer gives 0.
void kLayer::ResetShapeCounter() {
  std::int32_t largest = 0;
  for (const auto& member : manager_.Members()) largest = std::max(largest, member->GetId());
  manager_.SetLastId(static_cast<std::uint32_t>(largest));
}

// Returns whether anything is selected, not how many. Without a selection rect keeps the caller's
// value.
int kLayer::Qry_SelectedShapes(LRect& rect) const {
  if (manager_.Selection().empty()) return 0;
  rect = manager_.Qry_UnionBoundRect(manager_.Selection());
  return 1;
}
