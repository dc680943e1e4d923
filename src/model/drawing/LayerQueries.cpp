// The layer's selection and position queries, and the fitting of its page borders.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/Text.h"
#include "model/cmd/MultShapePath.h"
#include "model/drawing/Layer.h"
#include "model/figure/OutlineFigure.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/FieldMeasurementHooks.h"
#include "model/shape/LinearHooks.h"

namespace {

// Answers questions about the members in manager_: which lies nearest a point, what the selection
// covers, which lie within or above a given shape. It also fits page borders to the content.
// Selection queries look ids up one by one and pass over those that don't resolve. Rectangles have
// y pointing up, and an all-zero one stands for a union that has nothing in it yet.
constexpr std::uint16_t kPropClass = 21;

bool IsAllZero(const LRect& rect) {
  return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

// An all-zero union takes the next rect; afterwards the union grows to hold it (y up).
void Accumulate(LRect& into, const LRect& rect) {
  // Without this start, a union beginning at zero would always reach to the origin: a first rect
  // with left 10 would yield left 0.
  if (IsAllZero(into)) {
    into = rect;
    return;
  }
  into.left = std::min(into.left, rect.left);
  into.top = std::max(into.top, rect.top);
  into.right = std::max(into.right, rect.right);
  into.bottom = std::min(into.bottom, rect.bottom);
}

// Whether more than two of five points along the line's outline hit the shape.
bool LineWithin(const outlineFigure& outline, const kShape& shape, double tolerance) {
  const double length = outline.Qry_Length();
  int hits = 0;
  for (const double share : std::array{0.0, 0.25, 0.5, 0.75, 1.0}) {
    const double at = share == 1.0 ? length : length * share;
    // A length of 200 is probed at 0, 50, 100, 150 and 200, and the third hit ends the search; two
    // hits are not enough.
    if (shape.Qry_HitOutline(outline.Qry_PointAtLength(at), tolerance) && ++hits > 2) return true;
  }
  return false;
}

}  // namespace

bool kLayer::Qry_NearestMeasurementPoint(const SPoint& position, SPoint& found) const {
  bool any = false;
  double best = 0.0;
  for (const auto& member : manager_.Members()) {
    SPoint candidate;
    if (!FieldMeasurementHooks::NearestPoint(*member, position, candidate)) continue;
    const double distance = candidate.Distance(position);
    // The strict comparison keeps the earlier member on a tie, and found stays untouched when no
    // member offers a point.
    if (!any || distance < best) {
      any = true;
      best = distance;
      found = candidate;
    }
  }
  return any;
}

// True means that something is selected, not that a rect was found: if no id resolves, rect is all
// zero. With an empty selection rect keeps its old value.
bool kLayer::Qry_SelectionRect(LRect& rect) const {
  const std::vector<std::int32_t>& selected = manager_.Selection();
  if (selected.empty()) return false;
  rect = LRect{0, 0, 0, 0};
  for (const std::int32_t id : selected) {
    kShape* member = nullptr;
    if (!manager_.Lookup(id, member) || member == nullptr) continue;
    Accumulate(rect, member->Qry_BoundRect());
  }
  return true;
}

std::unique_ptr<kMultShapePath> kLayer::Qry_SelectionPaths() const {
  auto paths = std::make_unique<kMultShapePath>();
  for (const std::int32_t id : manager_.Selection()) {
    kShape* member = nullptr;
    if (!manager_.Lookup(id, member) || member == nullptr) continue;
    // Each path starts with the layer's own id, and the member appends its ids after it.
    std::vector<std::uint32_t> path{static_cast<std::uint32_t>(Qry_Id())};
    member->Qry_CollectIds(path);
    paths->Add(path);
  }
  return paths;
}

// Line members are judged by samples along their outline, others by the centre of their bounds
// alone, so a large member may stick out and still count. Results are appended to out.
void kLayer::Qry_ShapesWithin(const kShape& shape, double& tolerance,
                              std::vector<kShape*>& out) const {
  for (const auto& member : manager_.Members()) {
    if (member.get() == &shape) continue;
    if (const outlineFigure* outline = LinearHooks::LineOutline(*member)) {
      if (LineWithin(*outline, shape, tolerance)) out.push_back(member.get());
      continue;
    }
    const LRect bound = member->Qry_BoundRect();
    const SPoint centre{bound.left + (bound.right - bound.left) / 2,
                        bound.bottom + (bound.top - bound.bottom) / 2};
    if (shape.Qry_HitOutline(centre, tolerance)) out.push_back(member.get());
  }
}

// Later in the list means higher up, so collecting starts after the shape is met; a shape that
// isn't a member yields nothing.
void kLayer::Qry_IdsAbove(const kShape& shape, std::vector<std::int32_t>& out) const {
  bool met = false;
  for (const auto& member : manager_.Members()) {
    if (met) {
      out.push_back(member->GetId());
    } else if (member.get() == &shape) {
      met = true;
    }
  }
}

void kLayer::FitPageBorders() {
  LRect content{0, 0, 0, 0};
  // The content union must be complete before the second walk, since each border is fitted to all
  // of it.
  for (const auto& member : manager_.Members()) {
    if (member->Qry_Flag(kFlagWordMain, kFlagSuppressPrint) == 0)
      Accumulate(content, member->Qry_BoundRect());
  }
  for (const auto& member : manager_.Members()) {
    if (!fw::EqualsNoCase(member->Qry_Property(kPropClass), L"pageborder")) continue;
    kCfWrap* border = member->Qry_AsCfWrap();
    if (border == nullptr) continue;
    // Half the line weight is taken off at both ends, so a weight of 6 turns a span from 100 down
    // to 0 into 97 down to 3.
    const int inset = member->GetStyle().Qry_LineWeight() / 2;
    LRect span = content;
    span.top -= inset;
    span.bottom += inset;
    border->FitVerticalSpan(span);
  }
}
