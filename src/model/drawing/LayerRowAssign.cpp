// The layer's members given the keys of the form rows they lie in, and a member moved to the end
// of the layer's order.
#include <memory>
#include <string>
#include <vector>

#include "model/drawing/Layer.h"
#include "model/geom/RectOps.h"

namespace {

bool Contains(const LRect& rect, const SPoint& point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.bottom &&
         point.y <= rect.top;
}

}  // namespace

void kLayer::AssignItemsToRows(const std::vector<kShape*>& rows) {
  std::vector<kShape*> members;
  for (const auto& member : manager_.Members()) members.push_back(member.get());
  for (kShape* row : rows) {
    if (row == nullptr) continue;
    const LRect rowRect = row->Qry_BoundRect();
    const std::wstring key = row->Qry_Property(kPropRowKey);
    std::int32_t previousId = row->Qry_Id();
    for (kShape* member : members) {
      member->SetProperty(kPropCollapsedBy, L"");
      if (member->IsKindOf("fiFormRow")) continue;
      if (!Contains(rowRect, RectCenter(member->Qry_BoundRect()))) continue;
      member->SetProperty(kPropRowKey, key);
      manager_.MoveInFrontOf(member->Qry_Id(), previousId);
      previousId = member->Qry_Id();
    }
  }
  for (kShape* member : members) member->Exec_SaveOriginalProps();
}

void kLayer::MoveShapeToEnd(std::int32_t id) {
  std::int32_t nextId = 0;
  manager_.MoveToTail(id, nextId);
}
