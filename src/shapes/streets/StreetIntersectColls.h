// The intersection collections of the street crossing passes. Each receives the crossings an
// outline intersection routine reports (kIntersectColl::AddHit: point, length along the first
// figure, length along the second, each with the collection's bases added) and acts on them.
// All are made with both bases 0 and live for one pass only.
//
//  kIntersectCounter           counts the crossings (the street's containment test).
//  kBorderIntersectColl        the group pass over street borders: in corner mode a crossing of
//                              two borders makes or updates a curb return; in cut mode a crossing
//                              of a border with a street's end line becomes a cut of the border.
//                              A crossing inside a third street of the group does neither.
//  kInnerStripeIntersectColl   hidden ranges of an inner stripe's main line inside the crossing
//                              areas of its street, with the stripe ends recorded on the areas.
//  kAxisExtensionIntersectColl the same ranges on a stripe's base line, nothing recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "shapes/streets/Zone.h"

class kBorderManager;
class kCrbRet;
class kSCInt;
class kScale;
class kSCStrp;
class kStrt;
class olStrp;

class kIntersectCounter : public kIntersectColl {
 public:
  kIntersectCounter();

  // One more, whatever the point and lengths.
  void AddHit(const SPoint& point, double first, double second) override;

  std::uint32_t count = 0;
};

class kBorderIntersectColl : public kIntersectColl {
 public:
  // The group's streets and the layer's curb returns of the group (not owned; matched ones move
  // to the new list). The setback is the group's, in logical units.
  kBorderIntersectColl(std::span<kStrt* const> group, std::vector<kCrbRet*> oldReturns,
                       std::int32_t defaultSetback);
  ~kBorderIntersectColl() override;

  // Corner mode: the first figure is border a's outline, the second border b's.
  void SetCornerMode(kBorderManager& a, kBorderManager& b);
  // Cut mode: the first figure is border a's outline, the second the end line of the street.
  void SetCutMode(kBorderManager& a, const olLn& cutLine, const kStrt& cutStreet);

  // Cut mode: the length along border a becomes a cut unless the point lies inside a street of
  // the group other than border a's street and the cut street. Corner mode: unless the point
  // lies inside a third street of the group, the nearest old curb return joining the two
  // borders is updated in place and moves to the new list, or a new one is made there.
  void AddHit(const SPoint& point, double first, double second) override;

  // In order of creation or match.
  [[nodiscard]] const std::vector<kCrbRet*>& Qry_NewReturns() const { return newReturns_; }
  // The old curb returns no crossing matched.
  [[nodiscard]] const std::vector<kCrbRet*>& Qry_OldReturns() const { return oldReturns_; }
  // The curb return made by this collection, handed over; null for one it did not make
  // (a matched one belongs to the layer).
  [[nodiscard]] std::unique_ptr<kCrbRet> TakeCreated(const kCrbRet* made);

 private:
  // Inside a street of the group other than the two given (null: none).
  [[nodiscard]] bool InsideOtherStreet(const SPoint& point, const kStrt* one,
                                       const kStrt* two) const;
  void AddCorner(const SPoint& point, double a, double b);
  // The nearest old curb return joining the two borders (the earlier of equals); null when none.
  [[nodiscard]] kCrbRet* Match(const SPoint& point) const;

  std::span<kStrt* const> group_;
  std::vector<kCrbRet*> oldReturns_;
  std::vector<kCrbRet*> newReturns_;
  std::vector<std::unique_ptr<kCrbRet>> created_;
  std::int32_t defaultSetback_ = 0;
  kBorderManager* borderA_ = nullptr;
  kBorderManager* borderB_ = nullptr;
  const olLn* cutLine_ = nullptr;
  const kStrt* cutStreet_ = nullptr;
};

// The common part of the two range collections: the line is intersected with an area's
// boundaries (the collection keeps the length along the line of the last crossing) and the
// ranges gathered are handed to the line by ApplyZones.
class kStripeZoneColl : public kIntersectColl {
 public:
  // Keeps the length along the first figure.
  void AddHit(const SPoint& point, double first, double second) override;

  // When any range was made: the line's hidden ranges become the ranges (taken over, the list
  // is left empty); true then. Otherwise the line is left as it is.
  bool ApplyZones();

  [[nodiscard]] const kZoneArray& Qry_Zones() const { return zones_; }
  [[nodiscard]] olStrp& Line() const { return line_; }

 protected:
  kStripeZoneColl(kSCStrp& stripe, olStrp& line);

  // The range of the area on the line (end kind 1 from 0 to the second boundary, 2 from the
  // first boundary to the end, 3 between the two boundaries); false when the area gives none.
  bool RangeOf(const kSCInt& area, double& start, double& end);

  kSCStrp& stripe_;
  olStrp& line_;
  double lastLength_ = 0.0;
  double totalLength_ = 0.0;
  kZoneArray zones_;

 private:
  // The last crossing's length with the boundary, and whether there was one.
  bool CrossingWith(const olLn& boundary, double& length);

  bool found_ = false;
};

// On an inner stripe's main line.
class kInnerStripeIntersectColl : public kStripeZoneColl {
 public:
  explicit kInnerStripeIntersectColl(kSCStrp& stripe);

  // For an area whose stripe-suppression flag is set: its range becomes a hidden range (joined
  // to the next area's when the two areas' facing boundaries lie within joinDistance at both
  // ends), and with a raised, depressed or painted divider beside the stripe the stripe's ends
  // at the range (and setback before or after them) are recorded on the area's sides with
  // their end styles.
  void AddCrossingZone(kSCInt& area, double setback, const kSCInt* next, double joinDistance);
  // Ranges marked to join take the end of the range after them, from the last to the first;
  // then ApplyZones.
  bool JoinAndApplyZones();
};

// On a stripe's base line (inner stripes and shifted edge stripes).
class kAxisExtensionIntersectColl : public kStripeZoneColl {
 public:
  explicit kAxisExtensionIntersectColl(kSCStrp& stripe);

  // For an area whose stripe-suppression flag is set: its range, never joined. The scale is the
  // drawing's (see kConversionContext::axisBoundariesGrowByFoot).
  void AddCrossingZone(const kSCInt& area, const kScale* scale = nullptr);
};
