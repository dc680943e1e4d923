// The shape base's queries: texts and names, command applicability, visibility and rects, hit
// tests and cursors, ids and copies, the property-bar profile and the search.
#include "model/shape/Shape.h"

#include <algorithm>

#include "model/geom/RectOps.h"

namespace {

bool TouchOrOverlap(const LRect& a, const LRect& b) {
  return std::min(a.right, b.right) >= std::max(a.left, b.left) &&
         std::min(a.top, b.top) >= std::max(a.bottom, b.bottom);
}

}  // namespace

// The tooltip text comes with the editor's queries.
std::wstring kShape::Qry_TooltipText(const kScale* /*scale*/, int /*options*/) const { return {}; }

// Command applicability comes with the editor's queries.
bool kShape::Qry_CmdEnabled(std::uint32_t /*commandId*/, std::wstring* /*text*/) const {
  return false;
}

bool kShape::Qry_StyleHit(const SPoint& /*point*/, int /*argument1*/, int /*argument2*/) const {
  return Style.Qry_RiraTracker() != nullptr;
}

bool kShape::Qry_IsTracking() const { return Style.Qry_DragTracker() != nullptr; }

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

// The gradient frame comes with the fill layout.
bool kShape::Qry_AnnotFrame(kRect& /*frame*/) const { return false; }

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

kShape* kShape::Qry_ChildByIdPath(const ShapeIdPath& /*path*/, int index, int end) {
  return index == end ? this : nullptr;
}

kShape* kShape::Qry_ShapeByIdPath(const ShapeIdPath& /*path*/, int index, int end) {
  return index == end ? this : nullptr;
}

// The handle cursor comes with the handle points of the editor.
int kShape::Qry_HandleCursor(kEvent& /*event*/, kEventContext& /*context*/) { return 0; }

std::unique_ptr<kShape> kShape::CloneTransformed(const kStyle* styleContext,
                                                 const kMatrix& matrix) const {
  std::unique_ptr<kShape> copy = Clone(nullptr);
  if (copy) {
    copy->InheritStyle(styleContext);
    copy->Transform(matrix);
  }
  return copy;
}

// The label icon comes with the symbol shapes.
std::unique_ptr<kShape> kShape::BuildLabelIcon(int /*width*/, int /*height*/,
                                               const ksText* /*textStyle*/) const {
  return nullptr;
}

bool kShape::Qry_CollectIds(std::vector<std::uint32_t>& ids) const {
  ids.push_back(static_cast<std::uint32_t>(Id));
  return true;
}

// Names and texts from the string table and the text node come with the editor's queries.
std::wstring kShape::Qry_Name() const { return {}; }

std::wstring kShape::Qry_Text() const { return {}; }

std::wstring kShape::Qry_Property(std::uint16_t id) const {
  const auto found = Properties.find(id);
  return found == Properties.end() ? std::wstring() : found->second;
}

// The property-bar profile and the text search come with the editor's queries.
void kShape::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& /*ids*/,
                            std::vector<std::uint64_t>& /*optionCodes*/) const {}

bool kShape::Qry_MatchesSearch(const kSearchData& /*search*/,
                               const std::wstring& /*prefix*/) const {
  return false;
}
