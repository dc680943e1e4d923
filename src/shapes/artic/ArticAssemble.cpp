// An articulated symbol assembled from marked shapes: parts, joint markers naming the parts they
// join, and the pruning of joints that would close a loop.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "shapes/artic/Artic.h"

namespace {

// Halves truncated toward zero.
SPoint CentreOf(const LRect& rect) {
  // Each span is widened to 64 bits before it is halved, so a very wide rect cannot overflow. Left
  // 10 and right 15 give 12.
  return SPoint(
      static_cast<std::int32_t>(rect.left + (std::int64_t{rect.right} - rect.left) / 2),
      static_cast<std::int32_t>(rect.bottom + (std::int64_t{rect.top} - rect.bottom) / 2));
}

bool Has(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The id of the last shape named so, or 0; a shape whose name is skip is passed over.
std::int32_t LastNamed(const std::vector<kShape*>& shapes, const std::wstring& name,
                       const std::wstring* skip) {
  std::int32_t id = 0;
  for (const kShape* shape : shapes) {
    const std::wstring own = shape->Qry_Property(kShape::kPropName);
    // The constructor passes the parent's name as skip when it looks up the child, so a marker
    // naming the same part twice gets child 0 and no part is joined to itself.
    if (skip != nullptr && own == *skip) continue;
    if (own == name) id = shape->Qry_Id();
  }
  return id;
}

}  // namespace

// Works in two passes, because a marker may name a part that comes later in the vector and ids
// exist only after AddTail. The raw pointers in order survive the moves, since parts_ or markers
// takes over each shape.
kArtic::kArtic(std::vector<std::unique_ptr<kShape>>& shapes) {
  SetIdentity();
  std::vector<kShape*> order;
  std::vector<std::unique_ptr<kShape>> markers;
  for (auto& shape : shapes) {
    if (!shape) continue;
    kShape* raw = shape.get();
    order.push_back(raw);
    if (!raw->Qry_Property(kPropArticConn1).empty()) {
      markers.push_back(std::move(shape));
      continue;
    }
    const std::int32_t id = parts_.AddTail(std::move(shape));
    if (fw::EqualsNoCase(raw->Qry_Property(kPropName), L"ArticPrimary")) primaryId_ = id;
  }
  for (kShape* shape : order) {
    const std::wstring parentName = shape->Qry_Property(kPropArticConn1);
    if (parentName.empty()) continue;
    const std::wstring childName = shape->Qry_Property(kPropArticConn2);
    const std::int32_t parent = LastNamed(order, parentName, nullptr);
    const std::int32_t child = childName.empty() ? 0 : LastNamed(order, childName, &parentName);
    joints_.push_back(
        std::make_unique<kArticConn>(parent, child, CentreOf(shape->Qry_BoundRect())));
  }
  // The second pass reads names and bounds from the markers, so they are destroyed only now.
  markers.clear();
  shapes.clear();
  shapes.shrink_to_fit();
  PruneLoops();
  if (joints_.empty()) TakeSymbolStyle();
  SetIdentity();
  RecalcExtent();
  Rebuild();
}

// Walks from the primary part level by level. With joints 1-2, 1-3 and 2-3, parts 2 and 3 share a
// level, so 2-3 is dropped. A child already queued for the next level is not queued again, but its
// joint stays. Joints not reached from the primary part are left alone.
void kArtic::PruneLoops() {
  std::vector<std::int32_t> level{primaryId_};
  std::vector<std::int32_t> next;
  std::vector<std::int32_t> finished;
  std::vector<const kArticConn*> dropped;
  while (!level.empty()) {
    for (const std::int32_t p : level) {
      for (const auto& joint : joints_) {
        if (joint->parentId != p || joint->childId == 0) continue;
        const std::int32_t c = joint->childId;
        if (Has(finished, c) || Has(level, c)) {
          dropped.push_back(joint.get());
        } else if (!Has(next, c)) {
          next.push_back(c);
        }
      }
      finished.push_back(p);
    }
    level.swap(next);
    next.clear();
  }
  // Erasing waits until here because the walk iterates joints_.
  for (const kArticConn* joint : dropped) {
    for (auto it = joints_.rbegin(); it != joints_.rend(); ++it) {
      if (it->get() != joint) continue;
      // The base of the next reverse position is the forward iterator to this very joint.
      joints_.erase(std::next(it).base());
      break;
    }
  }
}

void kArtic::TakeSymbolStyle() {
  for (const auto& part : parts_.Members()) {
    kStyle& style = part->GetStyle();
    style.RemoveNodeOfClass(ksLn::StaticClass());
    style.RemoveNodeOfClass(ksFill::StaticClass());
    style.LineWeightLu = Style.LineWeightLu;
    style.IncludeBits &=
        static_cast<std::uint8_t>(~(kStyle::kIncludeLineWeight | kStyle::kIncludeFill));
    // The bit is only added: a part that already had no fill stays unfilled even when the symbol
    // has one.
    style.FlagBits |= static_cast<std::uint8_t>(Style.FlagBits & kStyle::kFlagNoFill);
  }
}
