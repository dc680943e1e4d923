// The shape base: construction and the base bodies of the virtual operations. Operations whose
// behaviour comes with the editor, the drawing context, the XML exchange or the symbol library
// answer neutrally here until those arrive; the families override the rest.
#include "model/shape/Shape.h"

#include <algorithm>
#include <atomic>

#include "foundation/Log.h"
#include "model/ModelClasses.h"

FW_IMPLEMENT_SERIAL(kShape, fw::Serializable, 1)

kShape::kShape() { RegisterModelClasses(); }

// Members go in reverse order: script handlers, row key, properties, style chain and head.
kShape::~kShape() = default;

void kShape::AssertValid() const {}

void kShape::Dump() const {}

void kShape::SerializeState(fw::Archive& /*archive*/) {}

bool kShape::XmlExchange(XmlExchangeContext& /*context*/, bool /*store*/) {
  static std::atomic<bool> logged{false};
  if (!logged.exchange(true)) {
    // WAITS(xml exchange): writes and reads the shape element.
    KLOG(Log::kErr, "kShape::XmlExchange", "kShape::XmlExchange: XML exchange not available");
  }
  return false;
}

void kShape::SvgWrite(SvgWriter& /*writer*/) {}

kShape* kShape::Qry_Self() { return this; }

void kShape::Ntfy_toolFinish() {}

int kShape::Ntfy_stateChange(int stateCode, SDC* dc) {
  const bool tracking = Qry_IsTracking();
  if (tracking && dc != nullptr && (stateCode == 1 || stateCode == 2)) {
    RiraSelected(*dc, stateCode - 1);
  }
  return tracking ? 1 : 0;
}

// The editor's event handling of the base comes with the editor; until then nothing is handled.
int kShape::Exec_shapeAttrib(event_shapeAttrib& /*event*/, kCmdMachine& /*machine*/) { return 0; }
int kShape::Exec_shapeEdit(const std::wstring& /*command*/, kCmdMachine& /*machine*/) { return 0; }
int kShape::Ntfy_event(kEvent& /*event*/, kCmdMachine& /*machine*/) { return 0; }
int kShape::Ntfy_mouseClick(event_mouse& /*event*/, kCmdMachine& /*machine*/) { return 0; }
int kShape::Ntfy_keyboard(event_keyboard& /*event*/, kCmdMachine& /*machine*/) { return 0; }

int kShape::Qry_Cursor(event_mouse& /*event*/) { return 1; }

void kShape::Ntfy_toolEnter() {}
void kShape::Ntfy_toolShow(kEventContext& /*context*/) {}
void kShape::Ntfy_toolLeave() { FreeHandles(); }
void kShape::Ntfy_toolRectBegin() {}
// The selection notice comes with the editor.
void kShape::Ntfy_selected(kEvent& /*event*/) {}
void kShape::Ntfy_toolRect() {}
void kShape::Ntfy_toolHide() {}
// Running the shape's handler is the document script's; it comes with the scripting.
void kShape::Ntfy_scriptEvent(std::int32_t /*eventId*/, kParentResources* /*resources*/) {}
// Invalidation needs the editor window; it comes with the editor.
void kShape::Invalidate(void* /*callerData*/, kEventContext& /*context*/) {}
void kShape::InvalidateWnd(kEventContext& /*context*/) {}

void kShape::Transform(const kMatrix& /*matrix*/) {}
void kShape::Scale(double /*factor*/) {}

void kShape::MoveCenterTo(const SPoint& point) {
  const SPoint centre = Qry_Center();
  Offset(point.x - centre.x, point.y - centre.y);
}
void kShape::MoveTopTo(std::int32_t y) { Offset(0, y - Qry_BoundRect().top); }
void kShape::MoveBottomTo(std::int32_t y) { Offset(0, y - Qry_BoundRect().bottom); }
void kShape::MoveLeftTo(std::int32_t x) { Offset(x - Qry_BoundRect().left, 0); }
void kShape::MoveRightTo(std::int32_t x) { Offset(x - Qry_BoundRect().right, 0); }

void kShape::Offset(std::int32_t /*dx*/, std::int32_t /*dy*/) {}

// Moving, turning and mirroring through the matrix come with the editor's geometry operations.
void kShape::MoveToward(const SPoint& /*anchor*/, const SPoint& /*target*/, double /*distance*/) {}
void kShape::Rotate(double /*radians*/) {}
void kShape::RotateAbout(double /*radians*/, const SPoint& /*pivot*/) {}
void kShape::FlipHorizontal() {}
void kShape::FlipHorizontalAbout(std::int32_t /*x*/) {}
void kShape::FlipVertical() {}
void kShape::FlipVerticalAbout(std::int32_t /*y*/) {}
void kShape::Exec_FigureFit() {}
void kShape::Exec_FigureAux() {}

// Clipped drawing comes with the drawing context.
void kShape::RiraClipped(SDC& /*dc*/, const LRect& /*clip*/) {}
void kShape::Rira(SDC& /*dc*/) {}
void kShape::RiraUnderlay(SDC& /*dc*/) {}
void kShape::RiraActiveClipped(SDC& /*dc*/, const LRect& /*clip*/) {}
void kShape::RiraActive(SDC& /*dc*/) {}

// Building the handle cache comes with the handle points of the editor.
void kShape::EnsureHandles(SDC& /*dc*/) {}
void kShape::FreeHandles() { Style.RemoveHandleCache(); }
void kShape::Ntfy_changed() { Style.Ntfy_changed(); }
void kShape::RiraHandles(SDC& /*dc*/) {}
void kShape::RiraSelected(SDC& /*dc*/, int /*mode*/) {}
void kShape::RiraSelected2(SDC& dc, int mode) { RiraSelected(dc, mode); }
void kShape::RiraForExport(SDC& dc) { Rira(dc); }
void kShape::RiraForPrint(SDC& dc) { Rira(dc); }
void kShape::RiraLabels(SDC& /*dc*/) {}
void kShape::RiraLabelUnderlay(SDC& dc) { RiraUnderlay(dc); }
void kShape::ReservedOperation() {}
void kShape::Recalc() {}

void kShape::InheritStyle(const kStyle* parent) {
  if (parent != nullptr) Style.Inherit(*parent);
}

// Placement and dragging come with the editor.
int kShape::Exec_placeDrag(kEvent& /*event*/, kCmdMachine& /*machine*/, int /*insert*/) {
  return 0;
}
ksDragTracker* kShape::Ntfy_dragBegin(event_mouse& /*event*/) { return nullptr; }
void kShape::Ntfy_dragEnd(kEvent& /*event*/, kCmdMachine& /*machine*/) {}
void kShape::Ntfy_dragMove(event_mouse& /*event*/, kCmdMachine& /*machine*/) {}
void kShape::DragOffset(const SPoint& /*point*/) {}
void kShape::Ntfy_idPath(const ShapeIdPath& /*path*/, int /*index*/) {}

// Broadcasts and form-row notices come with the form layout.
int kShape::Ntfy_broadcast(const std::wstring& /*name*/, const std::wstring& /*text*/,
                           kBroadcastResources* /*payload*/) {
  return 0;
}
void kShape::Form_RowReposition(int /*kind*/, const CRowKey& /*changed*/, int /*unused*/,
                                std::int32_t /*delta*/, kShapeColl* /*container*/,
                                ShapePathCollector* /*collector*/) {}
void kShape::Form_OverflowCopy(CloneContext* /*cloneContext*/, std::int32_t /*dx*/,
                               std::int32_t /*dy*/, int /*unused*/, kLayer* /*target*/) {}

void kShape::Exec_SaveOriginalProps() { SetProperty(kPropRowKeyShadow, Qry_Property(kPropRowKey)); }

void kShape::Qry_TextPropertyIds(std::vector<std::uint16_t>& /*ids*/) const {}
std::int32_t kShape::Qry_Id() const { return Id; }
std::uint32_t kShape::Qry_ContextMenuId() const { return 0; }
bool kShape::Qry_IsStreetPart() const { return false; }
std::wstring kShape::Qry_DimensionText() const { return {}; }
int kShape::Qry_TermStyle() const { return 0; }
std::wstring kShape::Qry_TypeTag() const { return {}; }
void kShape::WriteSizeText(std::wostream& /*out*/, const kScale* /*scale*/, int /*options*/) const {
}
// The tooltip text comes with the editor's queries.
std::wstring kShape::Qry_TooltipText(const kScale* /*scale*/, int /*options*/) const { return {}; }
std::uint32_t kShape::Qry_ToolMessage() const { return 0; }
// Command applicability comes with the editor's queries.
bool kShape::Qry_CmdEnabled(std::uint32_t /*commandId*/, std::wstring* /*text*/) const {
  return false;
}
bool kShape::Qry_AttribTarget(const event_shapeAttrib& /*event*/, int /*argument*/) const {
  return false;
}
int kShape::Exec_AttribAt(event_shapeAttrib& /*event*/, kCmdMachine& /*machine*/) { return 0; }

bool kShape::Qry_StyleHit(const SPoint& /*point*/, int /*argument1*/, int /*argument2*/) const {
  return Style.Qry_RiraTracker() != nullptr;
}
bool kShape::Qry_IsTracking() const { return Style.Qry_DragTracker() != nullptr; }
LRect kShape::Qry_RiraRect(SDC* /*dc*/, int /*flag*/) const { return Qry_BoundRect(); }
LRect kShape::Qry_BoundRect() const { return {}; }
LRect kShape::Qry_ExtentRect(SDC* dc, int flag) const { return Qry_RiraRect(dc, flag); }

namespace {

bool TouchOrOverlap(const LRect& a, const LRect& b) {
  return std::min(a.right, b.right) >= std::max(a.left, b.left) &&
         std::min(a.top, b.top) >= std::max(a.bottom, b.bottom);
}

}  // namespace

bool kShape::Qry_VisibleInRect(SDC* dc, const LRect& rect, int argument) const {
  if (!Qry_IsVisible(dc, argument, 0)) return false;
  const LRect extent = Qry_ExtentRect(dc, 0);
  if (extent == LRect{}) return true;
  return TouchOrOverlap(rect, extent);
}

// The display modes of the drawing context come with it; until then every shape is visible.
bool kShape::Qry_IsVisible(SDC* /*dc*/, int /*argument1*/, int /*argument2*/) const { return true; }

bool kShape::Qry_ActiveVisibleInRect(SDC* dc, const LRect& rect, int /*argument*/) const {
  if (!Qry_NotTracking()) return false;
  return TouchOrOverlap(rect, Qry_ExtentRect(dc, 0));
}

bool kShape::Qry_NotTracking() const { return !Qry_IsTracking(); }

bool kShape::Qry_HasRowKey(SDC* /*dc*/) const {
  return (Flags & kFlagNoRowKeyQueries) == 0 && Qry_Property(509).empty();
}

void kShape::Qry_UnionExtent(SDC* dc, int argument, LRect& rect) const {
  if ((Flags & kFlagNoRowKeyQueries) != 0) return;
  const LRect extent = Qry_ExtentRect(dc, argument);
  if (rect == LRect{}) {
    rect = extent;
    return;
  }
  UniteRects(rect, extent);
}

int kShape::Qry_CapFlagA() const { return 0; }
int kShape::Qry_CapFlagB() const { return 0; }
// The gradient frame comes with the fill layout.
bool kShape::Qry_AnnotFrame(kRect& /*frame*/) const { return false; }
void kShape::CollectHandles(SDC& /*dc*/) {}

bool kShape::Qry_InsideRect(const LRect& rect) const {
  const LRect bound = Qry_BoundRect();
  auto inside = [&rect](std::int32_t x, std::int32_t y) {
    return x >= rect.left && x <= rect.right && y >= rect.bottom && y <= rect.top;
  };
  return inside(bound.left, bound.top) && inside(bound.right, bound.bottom);
}

bool kShape::Qry_IntersectsRect(const LRect& rect) const {
  return TouchOrOverlap(rect, Qry_BoundRect());
}

SPoint kShape::Qry_Center() const {
  const LRect bound = Qry_BoundRect();
  const auto half = [](std::int32_t low, std::int32_t high) {
    return static_cast<std::int32_t>(low + (static_cast<std::int64_t>(high) - low) / 2);
  };
  return SPoint(half(bound.left, bound.right), half(bound.bottom, bound.top));
}

bool kShape::Qry_HitOutline(const SPoint& point, double tolerance) const {
  const auto weight = static_cast<unsigned>(Style.Qry_LineWeight());
  tolerance = std::max(tolerance, static_cast<double>(weight / 2 + 1));
  return tolerance > Qry_Distance(point);
}

double kShape::Qry_Distance(const SPoint& /*point*/) const { return 2147483647.0; }

std::int32_t kShape::Qry_CenterX() const {
  const LRect bound = Qry_BoundRect();
  return static_cast<std::int32_t>((static_cast<std::int64_t>(bound.left) + bound.right) / 2);
}

std::int32_t kShape::Qry_CenterY() const {
  const LRect bound = Qry_BoundRect();
  return static_cast<std::int32_t>((static_cast<std::int64_t>(bound.top) + bound.bottom) / 2);
}

int kShape::Qry_HandleGrab(const SPoint& /*point*/, SDC* /*dc*/) const { return 0; }

kShape* kShape::Qry_ChildByIdPath(const ShapeIdPath& /*path*/, int index, int end) {
  return index == end ? this : nullptr;
}

kShape* kShape::Qry_ShapeByIdPath(const ShapeIdPath& /*path*/, int index, int end) {
  return index == end ? this : nullptr;
}

// The handle cursor comes with the handle points of the editor.
int kShape::Qry_HandleCursor(kEvent& /*event*/, kEventContext& /*context*/) { return 0; }

std::unique_ptr<kShape> kShape::Clone(CloneContext* /*context*/) const { return nullptr; }

std::unique_ptr<kShape> kShape::CloneTransformed(const kStyle* styleContext,
                                                 const kMatrix& matrix) const {
  std::unique_ptr<kShape> copy = Clone(nullptr);
  if (copy) {
    copy->InheritStyle(styleContext);
    copy->Transform(matrix);
  }
  return copy;
}

std::unique_ptr<kShape> kShape::Clone2(CloneContext* context) const { return Clone(context); }

// The label icon comes with the symbol shapes.
std::unique_ptr<kShape> kShape::BuildLabelIcon(int /*width*/, int /*height*/,
                                               const ksText* /*textStyle*/) const {
  return nullptr;
}

bool kShape::Qry_CollectIds(std::vector<std::uint32_t>& ids) const {
  ids.push_back(static_cast<std::uint32_t>(Id));
  return true;
}

std::uint32_t kShape::Qry_PropDlgId() const { return 0; }
std::uint32_t kShape::Qry_NameId() const { return 0; }
// Names and texts from the string table and the text node come with the editor's queries.
std::wstring kShape::Qry_Name() const { return {}; }
std::wstring kShape::Qry_Text() const { return {}; }
std::wstring kShape::Qry_IdentString(int /*kind*/) const { return {}; }
std::int32_t kShape::Qry_KindColor(int /*kind*/) const { return kColorUnset; }

std::wstring kShape::Qry_Property(std::uint16_t id) const {
  const auto found = Properties.find(id);
  return found == Properties.end() ? std::wstring() : found->second;
}

// Symbol rings come with the symbol library.
bool kShape::Qry_InRing() const { return false; }
std::unique_ptr<kShape> kShape::Qry_RingNext(const kScale& /*targetScale*/) const {
  return nullptr;
}
std::unique_ptr<kShape> kShape::Qry_RingMembers(const kScale& /*targetScale*/, int /*step*/) const {
  return nullptr;
}
std::unique_ptr<kShape> kShape::Qry_RingPrev(const kScale& /*targetScale*/) const {
  return nullptr;
}

int kShape::Qry_TurnsWithClass() const { return 0; }
int kShape::Qry_AcceptsTurnPartner() const { return 1; }
int kShape::Qry_IsLineNetwork() const { return 0; }
std::uint32_t kShape::Qry_ShapeCursor() const { return kShapeCursorResource; }
std::uint32_t kShape::Qry_ShapeCursorAlt() const { return kShapeCursorResource; }
kShape* kShape::Qry_AsShape() { return this; }
kLayer* kShape::Qry_AsLayer() { return nullptr; }
kCfWrap* kShape::Qry_AsCfWrap() { return nullptr; }
kLnWrap* kShape::Qry_AsLnWrap() { return nullptr; }
bool kShape::Qry_IsLayer() const { return false; }
int kShape::Qry_CapFlagC() const { return 0; }
int kShape::Qry_CanRotate() const { return 1; }

// The property-bar profile and the text search come with the editor's queries.
void kShape::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& /*ids*/,
                            std::vector<std::uint64_t>& /*optionCodes*/) const {}
bool kShape::Qry_MatchesSearch(const kSearchData& /*search*/,
                               const std::wstring& /*prefix*/) const {
  return false;
}

kShape::ExtFlagWord kShape::Qry_ExtFlags() { return {}; }

std::int32_t kShape::SetId(std::int32_t id) {
  Id = id;
  return Id;
}
