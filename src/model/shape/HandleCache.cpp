// The handle cache node: the selection handles of a selected shape.
#include "model/shape/HandleCache.h"

#include "model/geom/RectOps.h"

#include <algorithm>
#include <cstdint>

#include "model/shape/Shape.h"
#include "model/shape/TouchScreen.h"

// Collects a selected shape's handles, thins out those that crowd each other and finds the handle
// under a point. Rebuild empties the list, lets the shape fill it through CollectHandles, then
// removes overlapping handles and their groups. The lookups read whatever the last Rebuild left.
FW_IMPLEMENT_DYNAMIC(ksHandleCache, kBaseStyle)

namespace {

// The handle's hit square, in touch mode widened by its own width on every side.
LRect ThinningSquare(const CHandlePoint& handle, bool touch) {
  LRect square = handle.logicalSquare;
  if (!touch) return square;
  const std::int32_t w = handle.SquareWidth();
  // Top is the larger y, so it grows by adding; a width of 10 becomes 30.
  return {square.left - w, square.top + w, square.right + w, square.bottom - w};
}

}  // namespace

ksHandleCache::~ksHandleCache() = default;

ksHandleCache* ksHandleCache::Qry_HandleCache() { return this; }

const ksHandleCache* ksHandleCache::Qry_HandleCache() const { return this; }

void ksHandleCache::Rebuild(kShape& shape, SDC& context) {
  Handles.clear();
  shape.CollectHandles(context);

  const bool touch = Qry_TouchScreenMode() != 0;
  std::vector<std::int32_t> groups;
  // Going backwards, an erase leaves the pairs still to be compared in place. With priorities 2
  // and 5 at i - 1 and i, the first goes and the second slides down to meet the next neighbour.
  for (std::size_t i = Handles.size(); i-- > 1;) {
    const CHandlePoint& h = *Handles[i];
    const CHandlePoint& g = *Handles[i - 1];
    if (!RectsMeet(ThinningSquare(h, touch), g.logicalSquare)) continue;
    const std::size_t loser = g.cursorPriority < h.cursorPriority ? i - 1 : i;
    // Groups are only noted here, since removing them now would upset this pass's indexes.
    if (Handles[loser]->groupId != 0) groups.push_back(Handles[loser]->groupId);
    Handles.erase(Handles.begin() + static_cast<std::ptrdiff_t>(loser));
  }
  for (const std::int32_t group : groups) {
    for (std::size_t i = Handles.size(); i-- > 0;) {
      if (Handles[i]->groupId == group)
        Handles.erase(Handles.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

const CHandlePoint* ksHandleCache::Qry_HandlePointAt(const SPoint& point) const {
  for (auto it = Handles.rbegin(); it != Handles.rend(); ++it) {
    if ((*it)->HitTest(point)) return it->get();
  }
  return nullptr;
}

bool ksHandleCache::Qry_HandleAt(const SPoint& point, SPoint& anchor) const {
  const CHandlePoint* hit = Qry_HandlePointAt(point);
  if (hit == nullptr) return false;
  anchor = hit->anchor;
  return true;
}
