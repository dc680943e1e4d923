// The shape base: construction and the base bodies of the virtual operations. Operations whose
// behaviour comes with the editor, the drawing context or the symbol library
// answer neutrally here until those arrive; the families override the rest.
#include "model/shape/Shape.h"

#include "model/SymbolHooks.h"

#include <algorithm>

#include "foundation/Log.h"
#include "model/ModelClasses.h"
#include "model/geom/RectOps.h"

// Supplies the default behaviour that shape families inherit: no geometry, no drawing, and mostly
// zero, empty or null answers. Several defaults forward to another virtual method, so overriding
// one primitive changes its dependants too. The rectangle queries end at Qry_BoundRect, export and
// print drawing at Rira, and Clone2 at Clone. A family that needs a different result for just one
// of these overrides the forwarding method itself.
FW_IMPLEMENT_SERIAL(kShape, fw::Serializable, 1)

kShape::kShape() { RegisterModelClasses(); }

// Members go in reverse order: script handlers, row key, properties, style chain and head.
kShape::~kShape() = default;

void kShape::AssertValid() const {}

void kShape::Dump() const {}

// Adds no bytes, so a snapshot's content comes from the overrides, which must read in the order
// they write.
void kShape::SerializeState(fw::Archive& /*archive*/) {}

void kShape::SvgWrite(SvgWriter& /*writer*/) {}

kShape* kShape::Qry_Self() { return this; }

void kShape::Ntfy_toolFinish(kEvent& /*event*/) {}

int kShape::Ntfy_stateChange(int stateCode, SDC* dc) {
  // Read once before drawing, so the answer describes the state on entry.
  const bool tracking = Qry_IsTracking();
  // Codes 1 and 2 become modes 0 and 1. A null context skips the drawing but not the answer.
  if (tracking && dc != nullptr && (stateCode == 1 || stateCode == 2)) {
    RiraSelected(*dc, stateCode - 1);
  }
  return tracking ? 1 : 0;
}

// With nothing to track, the base reports itself finished at the first event.
int kShape::Ntfy_toolMouse(event_mouse& /*event*/) { return 1; }

void kShape::Ntfy_toolActivate(kEvent& /*event*/) {}
void kShape::Ntfy_toolShow(kEventContext& /*context*/) {}
void kShape::Ntfy_toolLeave() { FreeHandles(); }
// Goes through the virtual call, so a family that overrides Ntfy_toolLeave has its cleanup run
// here as well.
void kShape::Ntfy_toolDeactivate(kEventContext& /*context*/) { Ntfy_toolLeave(); }
void kShape::Ntfy_toolRectBegin(kEvent& /*event*/) {}
void kShape::Ntfy_toolRect(kEvent& /*event*/) {}
void kShape::Ntfy_toolHide(kEventContext& /*context*/) {}

void kShape::Transform(const kMatrix& /*matrix*/) {}
void kShape::Scale(double /*factor*/) {}

void kShape::Offset(std::int32_t /*dx*/, std::int32_t /*dy*/) {}

void kShape::Exec_FigureFit() {}
void kShape::Exec_FigureAux() {}

void kShape::Rira(SDC& /*dc*/) {}
void kShape::RiraUnderlay(SDC& /*dc*/) {}
void kShape::RiraActive(SDC& /*dc*/) {}

void kShape::RiraSelected(SDC& /*dc*/, int /*mode*/) {}
void kShape::RiraSelected2(SDC& dc, int mode) { RiraSelected(dc, mode); }
void kShape::RiraForExport(SDC& dc) { Rira(dc); }
void kShape::RiraForPrint(SDC& dc) { Rira(dc); }
void kShape::RiraLabels(SDC& /*dc*/) {}
// Falls back to the ordinary underlay, unlike RiraLabels, which draws nothing by default.
void kShape::RiraLabelUnderlay(SDC& dc) { RiraUnderlay(dc); }
void kShape::ReservedOperation() {}
void kShape::Recalc() {}

void kShape::Exec_figure69(kCmd& /*command*/, kLayer& /*layer*/) {}
void kShape::Ntfy_idPath(const ShapeIdPath& /*ids*/, int /*index*/, int /*end*/,
                         kEventContext& /*context*/) {}

// Leaves the list as it came, including ids that a caller has already gathered.
void kShape::Qry_TextPropertyIds(std::vector<std::uint16_t>& /*ids*/) const {}
std::int32_t kShape::Qry_Id() const { return Id; }
std::uint32_t kShape::Qry_ContextMenuId() const { return 0; }
bool kShape::Qry_IsStreetPart() const { return false; }
std::wstring kShape::Qry_DimensionText() const { return {}; }
int kShape::Qry_TermStyle() const { return 0; }
std::wstring kShape::Qry_TypeTag() const { return {}; }
void kShape::WriteSizeText(std::wostream& /*out*/, const kScale* /*scale*/, int /*options*/) const {
}
std::uint32_t kShape::Qry_ToolMessage() const { return 0; }
bool kShape::Qry_AttribTarget(const event_shapeAttrib& /*event*/, int /*argument*/) const {
  return false;
}
int kShape::Exec_AttribAt(event_shapeAttrib& /*event*/, kCmdMachine& /*machine*/) { return 0; }

// The context and flag are dropped here; a family whose drawn area exceeds its bounds must
// override this, and Qry_ExtentRect then follows.
LRect kShape::Qry_RiraRect(SDC* /*dc*/, int /*flag*/) const { return Qry_BoundRect(); }
LRect kShape::Qry_BoundRect() const { return {}; }
LRect kShape::Qry_ExtentRect(SDC* dc, int flag) const { return Qry_RiraRect(dc, flag); }

int kShape::Qry_CapFlagA() const { return 0; }
int kShape::Qry_CapFlagB() const { return 0; }
int kShape::Qry_CanUngroup() const { return 0; }
// Articulated symbols.
int kShape::Qry_AcceptsPointGradient() const { return 0; }
void kShape::CollectHandles(SDC& /*dc*/) {}

bool kShape::Qry_InsideRect(const LRect& rect) const {
  const LRect bound = Qry_BoundRect();
  // With y upward, bottom is the lower limit and top the upper one.
  auto inside = [&rect](std::int32_t x, std::int32_t y) {
    return x >= rect.left && x <= rect.right && y >= rect.bottom && y <= rect.top;
  };
  // Two opposite corners are enough, because together they test all four edges. The base's zero
  // rect therefore counts as inside any rect that contains the origin.
  return inside(bound.left, bound.top) && inside(bound.right, bound.bottom);
}

bool kShape::Qry_IntersectsRect(const LRect& rect) const {
  return RectsMeet(rect, Qry_BoundRect());
}

SPoint kShape::Qry_Center() const {
  const LRect bound = Qry_BoundRect();
  const auto half = [](std::int32_t low, std::int32_t high) {
    // The difference is taken in 64 bits, since -2000000000 to 2000000000 spans more than 32 bits
    // hold. The halved difference is truncated, so the result leans toward low: 0 and 5 give 2, -5
    // and 0 give -3.
    return static_cast<std::int32_t>(low + (static_cast<std::int64_t>(high) - low) / 2);
  };
  return SPoint(half(bound.left, bound.right), half(bound.bottom, bound.top));
}

int kShape::Qry_HandleGrab(const SPoint& /*point*/, SDC* /*dc*/) const { return 0; }

// Null means that the shape cannot be copied, so callers must test the result; a concrete family
// overrides this.
std::unique_ptr<kShape> kShape::Clone(CloneContext* /*context*/) const { return nullptr; }

std::unique_ptr<kShape> kShape::Clone2(CloneContext* context) const { return Clone(context); }

std::uint32_t kShape::Qry_PropDlgId() const { return 0; }
std::uint32_t kShape::Qry_NameId() const { return 0; }
std::wstring kShape::Qry_IdentString(int /*kind*/) const { return {}; }
std::int32_t kShape::Qry_KindColor(int /*kind*/) const { return kColorUnset; }

// Symbol rings come with the symbol library.
bool kShape::Qry_InRing() const { return false; }
std::unique_ptr<kShape> kShape::Qry_RingNext(const kScale& /*targetScale*/) const {
  return nullptr;
}
std::unique_ptr<kShape> kShape::Qry_RingMembers(const kScale& targetScale, int step) const {
  const SymbolHooks& hooks = SymbolHooks::Get();
  // An unset hook gives null, the same answer as the ring queries on either side.
  return hooks.ringMembers ? hooks.ringMembers(*this, targetScale, step) : nullptr;
}
std::unique_ptr<kShape> kShape::Qry_RingPrev(const kScale& /*targetScale*/) const {
  return nullptr;
}

int kShape::Qry_TurnsWithClass() const { return 0; }
// Defaults to 1, unlike most capability queries here, so a family that must stay put has to opt
// out.
int kShape::Qry_MovesWithHost() const { return 1; }
int kShape::Qry_AcceptsTurnPartner() const { return 1; }
int kShape::Qry_IsLineNetwork() const { return 0; }
std::uint32_t kShape::Qry_ShapeCursor() const { return kShapeCursorResource; }
std::uint32_t kShape::Qry_ShapeCursorAlt() const { return kShapeCursorResource; }
kShape* kShape::Qry_AsShape() { return this; }
// The typed accessors answer null until the matching family overrides them, which lets callers
// test a shape's kind without a cast.
kLayer* kShape::Qry_AsLayer() { return nullptr; }
kCfWrap* kShape::Qry_AsCfWrap() { return nullptr; }
kLnWrap* kShape::Qry_AsLnWrap() { return nullptr; }
bool kShape::Qry_IsLayer() const { return false; }
int kShape::Qry_CapFlagC() const { return 0; }
int kShape::Qry_CanRotate() const { return 1; }

// The default value pairs kNoExtraFlagWord with a null pointer, so check the number before using
// the word.
kShape::ExtFlagWord kShape::Qry_ExtFlags() { return {}; }

// Returns the id actually stored, which an override may choose differently from the one passed in.
std::int32_t kShape::SetId(std::int32_t id) {
  Id = id;
  return Id;
}
