// Rectangle arithmetic of the clipping region, and its intersection with polygon regions.
#include "fw/draw/ClipRegion.h"

namespace fw {
namespace {

// A point is inside the clip when it lies in every polygon region and, unless the clip is
// unlimited, in at least one rectangle. An empty rectangle list without the unlimited flag
// therefore means that nothing is visible. Rectangles exclude their right and bottom edges, and
// empty ones are not stored.
Rect IntersectRects(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return {};
  return r;
}

bool HasArea(const Rect& r) { return r.left < r.right && r.top < r.bottom; }

// Appends the parts of a that lie outside b (at most four).
void Subtract(const Rect& a, const Rect& b, std::vector<Rect>& out) {
  const Rect cut = IntersectRects(a, b);
  if (!HasArea(cut)) {
    out.push_back(a);
    return;
  }
  // Full-width strips above and below the cut, then the parts left and right of it, so the pieces
  // never overlap. Taking {2,3,5,6} from {0,0,10,10} leaves {0,0,10,3}, {0,6,10,10}, {0,3,2,6} and
  // {5,3,10,6}.
  const Rect pieces[] = {{a.left, a.top, a.right, cut.top},
                         {a.left, cut.bottom, a.right, a.bottom},
                         {a.left, cut.top, cut.left, cut.bottom},
                         {cut.right, cut.top, a.right, cut.bottom}};
  for (const Rect& piece : pieces) {
    if (HasArea(piece)) out.push_back(piece);
  }
}

}  // namespace

void ClipRegion::Reset() {
  unlimited_ = true;
  rects_.clear();
  regions_.clear();
}

void ClipRegion::Set(const Rect& deviceRect) {
  unlimited_ = false;
  rects_.clear();
  regions_.clear();
  const Rect r = deviceRect.Normalized();
  if (HasArea(r)) rects_.push_back(r);
}

void ClipRegion::Set(const Region& region) {
  // Unlimited concerns the rectangles only; the region alone now restricts the clip.
  unlimited_ = true;
  rects_.clear();
  regions_.assign(1, std::make_shared<const Region>(region));
}

void ClipRegion::Intersect(const Region& region) {
  regions_.push_back(std::make_shared<const Region>(region));
}

void ClipRegion::Intersect(const Rect& deviceRect) {
  const Rect r = deviceRect.Normalized();
  if (unlimited_) {
    unlimited_ = false;
    if (HasArea(r)) rects_.push_back(r);
    return;
  }
  std::vector<Rect> kept;
  for (const Rect& piece : rects_) {
    const Rect cut = IntersectRects(piece, r);
    if (HasArea(cut)) kept.push_back(cut);
  }
  rects_ = std::move(kept);
}

bool ClipRegion::Exclude(const Rect& deviceRect, const Rect& bounds) {
  // Without rectangles there is nothing to cut from, so bounds stands in and the clip is limited
  // to it afterwards.
  std::vector<Rect> source = unlimited_ ? std::vector<Rect>{bounds.Normalized()} : rects_;
  std::vector<Rect> kept;
  for (const Rect& piece : source) Subtract(piece, deviceRect.Normalized(), kept);
  // One exclusion can split each rectangle into four. Past the limit the clip stays unchanged and
  // the caller is told.
  if (kept.size() > kMaxRects) return false;
  unlimited_ = false;
  rects_ = std::move(kept);
  return true;
}

bool ClipRegion::Contains(int x, int y) const {
  for (const auto& region : regions_) {
    if (!region->Contains(x, y)) return false;
  }
  if (unlimited_) return true;
  for (const Rect& r : rects_) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

bool ClipRegion::Intersects(const Rect& deviceRect) const {
  Rect r = deviceRect.Normalized();
  // Only the regions' boxes are tested, so true can be answered although a polygon itself misses
  // the rectangle. Contains decides exactly.
  for (const auto& region : regions_) r = IntersectRects(r, region->Box());
  if (unlimited_) return HasArea(r);
  for (const Rect& piece : rects_) {
    if (HasArea(IntersectRects(piece, r))) return true;
  }
  return false;
}

Rect ClipRegion::Box(const Rect& bounds) const {
  Rect limit = bounds;
  for (const auto& region : regions_) limit = IntersectRects(limit, region->Box());
  if (unlimited_) return limit;
  Rect box;
  bool any = false;
  for (const Rect& piece : rects_) {
    const Rect r = IntersectRects(piece, limit);
    if (!HasArea(r)) continue;
    // The first visible piece starts the box; an empty box in the union would wrongly pull it
    // towards the origin.
    if (!any) {
      box = r;
      any = true;
    } else {
      box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
             std::max(box.bottom, r.bottom)};
    }
  }
  return box;
}

}  // namespace fw
