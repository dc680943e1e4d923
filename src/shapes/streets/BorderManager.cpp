// The border managers and the group pass that joins the borders of one surface group with curb
// returns.
#include "shapes/streets/BorderManager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "model/drawing/Layer.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StreetIntersectColls.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtOutline.h"
#include "shapes/streets/Zone.h"

// ---- kBorderManager ----

kBorderManager::kBorderManager(kStrt& street, kSCStrp& border) : street_(street), border_(border) {}

olStrp& kBorderManager::Outline() const { return border_.MainLine(); }

std::int32_t kBorderManager::Qry_StreetId() const { return street_.Qry_Id(); }

std::int32_t kBorderManager::Qry_BorderId() const { return border_.Qry_Id(); }

bool kBorderManager::Qry_Is(std::int32_t streetId, std::int32_t borderId) const {
  return streetId == Qry_StreetId() && borderId == Qry_BorderId();
}

// Keeps the cuts ascending and without exact duplicates, which BuildHiddenZones relies on when it
// takes neighbouring cuts as the ends of a piece.
void kBorderManager::AddCut(double length) {
  const auto at = std::lower_bound(cuts_.begin(), cuts_.end(), length);
  if (at != cuts_.end() && *at == length) return;
  cuts_.insert(at, length);
}

// Gives one outline for each street in the group's order, so outline i belongs to group[i]. A
// street with fewer than two stripes gets an empty one to keep the indices in step.
kBorderManager::Outlines kBorderManager::TraceOutlines(std::span<kStrt* const> group) {
  Outlines outlines;
  for (const kStrt* street : group) {
    auto& corners = outlines.emplace_back(std::make_unique<SPointArray>());
    const kSCStrp* first = nullptr;
    const kSCStrp* last = nullptr;
    // The first stripe fills first and each later one overwrites last, so of three stripes the
    // outer two are traced. A lone stripe leaves last null.
    for (const auto& member : street->Components().Members()) {
      const auto* stripe = dynamic_cast<const kSCStrp*>(member.get());
      if (stripe == nullptr) continue;
      (first == nullptr ? first : last) = stripe;
    }
    if (last != nullptr) street_outline::Trace(first->MainLine(), last->MainLine(), *corners);
  }
  return outlines;
}

// For a single border; a pass over many borders traces the outlines once and calls the other
// overload.
void kBorderManager::BuildHiddenZones(std::span<kStrt* const> group,
                                      std::span<kCrbRet* const> newReturns) {
  BuildHiddenZones(group, newReturns, TraceOutlines(group));
}

// Splits the border at its cuts and hides the pieces that lie in another street or under a curb
// return. With length 90 and cuts at 30 and 60, the pieces are 0 to 30, 30 to 60 and 60 to 90, and
// the middle one is tested at 40 and 50.
void kBorderManager::BuildHiddenZones(std::span<kStrt* const> group,
                                      std::span<kCrbRet* const> newReturns,
                                      const Outlines& outlines) {
  olStrp& outline = Outline();
  // Breaks are set again only if a zone is found, so old ones would otherwise survive on a border
  // that is no longer covered.
  outline.ClearBreaks();
  const double length = outline.Qry_Length();
  if (cuts_.empty()) {
    cuts_ = {0.0, length};
  } else {
    // The border's own ends must be cuts too, or the stretches before the first and after the last
    // crossing would not be tested.
    if (cuts_.front() > 0.0) cuts_.insert(cuts_.begin(), 0.0);
    if (length > cuts_.back()) cuts_.push_back(length);
  }
  const std::int32_t streetId = Qry_StreetId();
  const std::int32_t borderId = Qry_BorderId();
  // Only curb returns with an end on this border cover any of it.
  std::vector<const kCrbRet*> onBorder;
  for (const kCrbRet* curbReturn : newReturns) {
    for (const int side : {kCrbRet::kSideA, kCrbRet::kSideB}) {
      const kCrbRet::End& end = curbReturn->Qry_End(side);
      if (end.street == streetId && end.border == borderId) {
        onBorder.push_back(curbReturn);
        // A curb return with both ends on this border is listed once.
        break;
      }
    }
  }
  // kStrt::Qry_ContainsPoint over the outlines traced once for the pass.
  auto inside = [&](std::size_t index, const SPoint& point) {
    // The cheap test against the bounds spares most points the walk around the polygon.
    const LRect bounds = group[index]->Qry_BoundRect();
    if (point.x < bounds.left || point.x > bounds.right || point.y < bounds.bottom ||
        point.y > bounds.top) {
      return false;
    }
    return outlines[index]->GetSize() > 0 && point.IsInsidePolygon(*outlines[index]);
  };
  auto covered = [&](double along) {
    const SPoint point = outline.Qry_PointAtLength(along);
    bool inStreet = false;
    for (std::size_t i = 0; i < group.size() && !inStreet; ++i) {
      // The border runs along its own street's outline, so that street is left out of the test.
      inStreet = group[i] != &street_ && inside(i, point);
    }
    return inStreet ||
           std::any_of(onBorder.begin(), onBorder.end(), [&](const kCrbRet* curbReturn) {
             return curbReturn->Qry_CoversBorderLength(streetId, borderId, along);
           });
  };
  kZoneArray zones;
  for (std::size_t i = 0; i + 1 < cuts_.size(); ++i) {
    const double from = cuts_[i];
    const double to = cuts_[i + 1];
    // Points at the thirds stay clear of the cuts, where the piece touches the other outline and
    // the answer would be unsteady. One covered point is enough to hide the piece.
    const double step = (to - from) / 3.0;
    if (!covered(from + step) && !covered(from + 2.0 * step)) continue;
    // Exact comparison works because both values come from the same cut. Covered pieces 0 to 30
    // and 30 to 60 become one zone from 0 to 60.
    if (!zones.empty() && zones.back()->end == from) {
      zones.back()->end = to;
    } else {
      zones.push_back(std::make_unique<kZone>(from, to, length));
    }
  }
  if (!zones.empty()) outline.SetBreaks(zones);
}

// ---- The group pass ----

namespace {

// One end in the group is enough, so a return that also touches a street outside the group counts
// as well.
bool NamesGroupStreet(const kCrbRet& curbReturn, std::span<kStrt* const> group) {
  return std::any_of(group.begin(), group.end(), [&](const kStrt* street) {
    const std::int32_t id = street->Qry_Id();
    return curbReturn.Qry_End(kCrbRet::kSideA).street == id ||
           curbReturn.Qry_End(kCrbRet::kSideB).street == id;
  });
}

// The first and the last stripe of the street; false with fewer than two stripes.
bool BorderStripes(const kStrt& street, kSCStrp*& first, kSCStrp*& last) {
  first = nullptr;
  last = nullptr;
  int count = 0;
  for (const auto& member : street.Components().Members()) {
    auto* stripe = dynamic_cast<kSCStrp*>(member.get());
    if (stripe == nullptr) continue;
    if (first == nullptr) first = stripe;
    last = stripe;
    ++count;
  }
  // A lone stripe is both first and last and would give the street the same border twice; the
  // group pass leaves such a street without managers.
  return count >= 2;
}

bool SameBorder(const kCrbRet::End& one, const kCrbRet::End& other) {
  return one.street == other.street && one.border == other.border;
}

// r's side and s's side on one border overlap: r's tangent passes s's when s's corner lies
// beyond r's, else s's tangent passes r's.
bool Overlap(const kCrbRet::End& r, const kCrbRet::End& s) {
  // With corners at 10 for r and 50 for s, r's tangent at 40 passes s's at 30 and they overlap;
  // with r's tangent at 25 they do not.
  return s.cornerLength > r.cornerLength ? r.tangentLength > s.tangentLength
                                         : s.tangentLength > r.tangentLength;
}

// Curb returns overlapping on a shared border meet at one tangent point.
void ShareOverlappingTangents(kLayer& layer, const std::vector<kCrbRet*>& curbReturns) {
  static constexpr int kPairings[4][2] = {{kCrbRet::kSideA, kCrbRet::kSideA},
                                          {kCrbRet::kSideA, kCrbRet::kSideB},
                                          {kCrbRet::kSideB, kCrbRet::kSideA},
                                          {kCrbRet::kSideB, kCrbRet::kSideB}};
  for (std::size_t i = 0; i < curbReturns.size(); ++i) {
    for (std::size_t j = i + 1; j < curbReturns.size(); ++j) {
      kCrbRet& r = *curbReturns[i];
      kCrbRet& s = *curbReturns[j];
      const auto shared = [&](const int* pairing) {
        return SameBorder(r.Qry_End(pairing[0]), s.Qry_End(pairing[1]));
      };
      // The first pairing on a shared border decides for the two returns: if it does not overlap,
      // the later pairings are not tried. The order of kPairings therefore matters.
      const auto first = std::find_if(std::begin(kPairings), std::end(kPairings), shared);
      if (first == std::end(kPairings)) continue;
      if (!Overlap(r.Qry_End((*first)[0]), s.Qry_End((*first)[1]))) continue;
      for (const auto& pairing : kPairings) {
        if (!shared(pairing)) continue;
        const kCrbRet::End& end = r.Qry_End(pairing[0]);
        if (!Overlap(end, s.Qry_End(pairing[1]))) continue;
        const kSCStrp* border = kCrbRet::FindBorder(layer, end.street, end.border);
        r.ShareTangentWith(pairing[0], s, pairing[1],
                           border != nullptr ? &border->MainLine() : nullptr);
      }
    }
  }
}

// A tangent point inside its border cuts it.
void CutAtTangents(std::vector<std::unique_ptr<kBorderManager>>& managers,
                   const std::vector<kCrbRet*>& curbReturns) {
  for (const kCrbRet* curbReturn : curbReturns) {
    // Each side is settled by the first manager of its border, and the search stops once both are
    // found.
    bool found[2] = {false, false};
    for (const auto& manager : managers) {
      for (const int side : {kCrbRet::kSideA, kCrbRet::kSideB}) {
        const kCrbRet::End& end = curbReturn->Qry_End(side);
        if (found[side] || !manager->Qry_Is(end.street, end.border)) continue;
        found[side] = true;
        // A tangent exactly at either end adds nothing, since BuildHiddenZones supplies the ends
        // itself.
        if (end.tangentLength > 0.0 && end.tangentLength < manager->Outline().Qry_Length()) {
          manager->AddCut(end.tangentLength);
        }
      }
      if (found[0] && found[1]) break;
    }
  }
}

}  // namespace

// Rebuilds the curb returns of one group: crossings of borders and end caps are collected first,
// then returns are made or matched to old ones, put in order, and the covered parts of the borders
// hidden. The returned pointers stay valid when new returns are handed over, because only their
// ownership moves to the layer.
std::vector<kCrbRet*> BuildCurbReturnsForGroup(kLayer& layer, std::span<kStrt* const> group,
                                               std::int32_t defaultSetback) {
  if (group.empty()) return {};
  kShapeManager& shapes = layer.Manager();

  std::vector<kCrbRet*> oldReturns;
  for (const auto& member : shapes.Members()) {
    auto* curbReturn = dynamic_cast<kCrbRet*>(member.get());
    if (curbReturn != nullptr && NamesGroupStreet(*curbReturn, group)) {
      oldReturns.push_back(curbReturn);
    }
  }

  std::vector<std::unique_ptr<kBorderManager>> managers;
  // Each street with two stripes or more adds two managers, for its first and its last border;
  // stripes between them take no part.
  for (kStrt* street : group) {
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    if (!BorderStripes(*street, first, last)) continue;
    managers.push_back(std::make_unique<kBorderManager>(*street, *first));
    managers.push_back(std::make_unique<kBorderManager>(*street, *last));
  }

  kBorderIntersectColl crossings(group, std::move(oldReturns), defaultSetback);
  for (std::size_t i = 0; i < managers.size(); ++i) {
    for (std::size_t j = i + 1; j < managers.size(); ++j) {
      // The two borders of one street are not crossed with each other.
      if (&managers[i]->Street() == &managers[j]->Street()) continue;
      // The mode names the pair that the following intersection reports on, so it has to be set
      // before each call. The bases go back to 0 afterwards so that no offset carries over to the
      // next pair.
      crossings.SetCornerMode(*managers[i], *managers[j]);
      managers[i]->Outline().IntersectWith2(managers[j]->Outline(), crossings, false);
      crossings.SetBase1(0.0);
      crossings.SetBase2(0.0);
    }
  }
  for (kStrt* street : group) {
    for (const auto& manager : managers) {
      if (&manager->Street() == street) continue;
      // Both end caps of a street are run against the borders of all the other streets, not
      // against its own.
      for (const olLn* cap : {&street->Qry_StartCap(), &street->Qry_EndCap()}) {
        crossings.SetCutMode(*manager, *cap, *street);
        manager->Outline().IntersectWithLine(*cap, crossings, false);
        crossings.SetBase1(0.0);
        crossings.SetBase2(0.0);
      }
    }
  }

  std::vector<kCrbRet*> curbReturns = crossings.Qry_NewReturns();
  // Sharing comes before cutting, because the cuts are taken from the tangent lengths that sharing
  // settles.
  ShareOverlappingTangents(layer, curbReturns);
  CutAtTangents(managers, curbReturns);

  // In the order made or matched, directly after the group's last street.
  std::int32_t after = group.back()->Qry_Id();
  for (kCrbRet* curbReturn : curbReturns) {
    // A newly made return is still owned by crossings and is inserted; a matched one is already in
    // the layer and only moves. Either way after becomes its id, so the next return lands behind
    // it and the order is kept.
    if (std::unique_ptr<kCrbRet> made = crossings.TakeCreated(curbReturn)) {
      made->InheritStyle(&layer.GetStyle());
      after = shapes.InsertAfterId(std::move(made), after);
    } else {
      shapes.MoveAfter(curbReturn->Qry_Id(), after);
      after = curbReturn->Qry_Id();
    }
  }
  // What remains in the old list was matched by no crossing, so its corner no longer exists.
  for (const kCrbRet* unmatched : crossings.Qry_OldReturns()) shapes.Remove(unmatched->Qry_Id());

  const kBorderManager::Outlines outlines = kBorderManager::TraceOutlines(group);
  // Runs last because it needs the cuts at the final tangents. All borders share the outlines,
  // which saves tracing each street again for every border.
  for (const auto& manager : managers) manager->BuildHiddenZones(group, curbReturns, outlines);
  return curbReturns;
}
