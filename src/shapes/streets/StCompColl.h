// The component collection of one street: its stripes, regions, name label and crossing areas in
// cross-section order from one edge to the other, owned, with ids of its own. In a well-formed
// street stripes and other components alternate (every region has a stripe on each side); the
// name label and the crossing areas may stand anywhere.
//
// The editing operations keep that alternation: a region always comes or goes with a stripe.
// They only change the order and content of the collection; the street lays the components out
// afterwards, so new components start on provisional outlines made from a neighbouring stripe's
// end points. An operation that finds no place leaves the collection unchanged.
//
// Stored form: schema byte 1, then the shape manager's record (members with their classes).
#pragma once

#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "model/coll/ShapeManager.h"
// SetName takes the label over.
#include "shapes/streets/SCName.h"

class kScale;
class kSCDiv;
class kSCInt;
class kSCLane;
class kSCRgn;
class kSCStrp;
class kStComp;

class kStCompColl : public kShapeManager {
 public:
  static constexpr int kSchema = 1;
  // The street's surface kind on which lanes get painted stripes.
  static constexpr int kPavedSurface = 10;

  kStCompColl();
  ~kStCompColl() override;

  // Schema byte 1, then the shape manager's record.
  void SerializeMembers(fw::Archive& archive) override;
  // Union of the members' rects, skipping crossing areas and all-zero rects; all zero for none.
  void Qry_BoundRect(LRect& rect) const override;
  void Qry_ExtentRect(LRect& rect, SDC* dc, int flag) const override;

  // ---- Queries ----

  // The member with the id when it is a component, else null.
  [[nodiscard]] kStComp* FindComponent(std::int32_t id) const;
  // The first name label, or null.
  [[nodiscard]] kSCName* Qry_Name() const;
  // The present name label (if any) is removed and deleted; the given one (if any) is appended.
  void SetName(std::unique_ptr<kSCName> name);
  // The sum of the members' widths (only regions have one).
  [[nodiscard]] std::int32_t Qry_TotalWidth() const;
  // Empties the array, then appends every stripe in collection order.
  void CollectStripes(std::vector<kSCStrp*>& stripes) const;
  // The stripe nearest to the point (the first of equals) and its distance; null and the
  // largest double without stripes.
  [[nodiscard]] kSCStrp* Qry_NearestStripe(const SPoint& point, double& distance) const;
  // The members just before and after the given one, each when it is a region (else null); true
  // when either is.
  bool Qry_AdjacentRegions(const kShape& member, kSCRgn*& before, kSCRgn*& after) const;

  // ---- Cross-section editing ----

  // The stripe nearest to the point that borders a lane or a divider (the first of equals), and
  // whether a new lane goes before it; null when none does.
  [[nodiscard]] kSCStrp* Qry_LaneStripeAt(const SPoint& point, bool& insertBefore) const;
  // Of the first and the last stripe, the one nearer to the point (the first on a tie); null
  // with fewer than two stripes.
  [[nodiscard]] kSCStrp* Qry_NearestEdgeStripe(const SPoint& point) const;
  // The first divider; else the stripe after the middle travel lane; else null.
  [[nodiscard]] kStComp* Qry_DividerSite() const;
  // A travel lane with a new stripe beside the lane stripe at the point (without a point: on
  // the side of the divider with fewer lanes, or in the middle). The surface kind picks the
  // new stripe's pattern.
  void AddLane(std::int32_t width, const kScale& scale, int surfaceKind, const SPoint* point);
  // A bike lane beside the lane stripe at the point; the new stripe and that one single solid.
  void AddBikeLane(std::int32_t width, const SPoint& point);
  // A shoulder just inside the edge stripe nearest to the point; at most one at each edge.
  void AddShoulder(std::int32_t width, const SPoint& point);
  // A divider of the kind (1 raised or depressed, 2 two-way left-turn lane, 3 painted) at the
  // divider site, replacing a present divider; its stripes take the kind's patterns.
  void SetDivider(int kind, const kScale& scale);
  // Removes the region nearest to the point with one of its stripes and answers the region's
  // removal label; the last lane stays (empty text). Without a stripe on each side the label is
  // answered and nothing is removed.
  std::wstring RemoveRegionAt(const SPoint& point);
  // Removes a lane from the side of the divider with more lanes (or the middle one); nothing
  // with fewer than two lanes.
  void RemoveLane();
  // Removes the first divider with one of its stripes.
  void RemoveDivider();
  // The direction a vehicle placed at the point faces (setting "AutoVehicleRotation"); false
  // when the point is on no lane or divider or the setting is 0.
  bool Qry_AutoRotationAt(const SPoint& point, double& angle) const;
};
