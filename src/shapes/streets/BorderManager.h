// The borders of the streets of one surface group and the group pass that joins them with curb
// returns.
//
// kBorderManager stands for one border (edge stripe) of one street during a pass: it gathers the
// cuts, lengths along the border's outline (the stripe's main line) where other streets' borders,
// end lines or curb-return tangents meet it, and from them replaces the stripe's hidden ranges:
// every stretch between two cuts that lies inside another street of the group or along one of
// the pass's curb returns is hidden. Neither the street nor the stripe is owned.
//
// BuildCurbReturnsForGroup is the street layer's group pass, run once per surface group with the
// layer and the group's streets in the layer's list order:
//  - the old curb returns are the layer's curb returns that name a street of the group;
//  - every street with at least two stripes gets a manager for its first and one for its last
//    stripe; every two borders of different streets are intersected (corner mode), then every
//    border with the end lines of every other street (cut mode), see kBorderIntersectColl;
//  - curb returns overlapping on a shared border share one tangent point; every tangent point
//    inside its border becomes a cut;
//  - new curb returns get their ids from the layer; all of them stand, in the order they were
//    made or matched, directly after the group's last street; old ones left unmatched are
//    removed and deleted; every border then rebuilds its hidden ranges.
// The answer lists the group's curb returns (owned by the layer) in that order. The layer then
// runs each street's break-line rebuild with the group, this list, its scale, its options and
// the default setback. An empty group changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class SPointArray;
class kCrbRet;
class kSCStrp;
class kLayer;
class kStrt;
class olStrp;

class kBorderManager {
 public:
  kBorderManager(kStrt& street, kSCStrp& border);

  // Inserts the length in ascending order; a length equal to one listed is ignored.
  void AddCut(double length);
  // Replaces the border stripe's hidden ranges from the cuts (completed by 0 and the outline's
  // length) with the stretches covered by another street of the group or by a curb return of
  // the list on this border. Without any, the stripe is left with none.
  void BuildHiddenZones(std::span<kStrt* const> group, std::span<kCrbRet* const> newReturns);
  // The group's outlines in group order (street_outline::Trace of each street's first and last
  // stripe; empty for a street without two), for the overload below.
  using Outlines = std::vector<std::unique_ptr<SPointArray>>;
  static Outlines TraceOutlines(std::span<kStrt* const> group);
  // The same with the outlines traced beforehand; no street of the group moved since.
  void BuildHiddenZones(std::span<kStrt* const> group, std::span<kCrbRet* const> newReturns,
                        const Outlines& outlines);

  [[nodiscard]] kStrt& Street() const { return street_; }
  [[nodiscard]] kSCStrp& Border() const { return border_; }
  // The border stripe's main line.
  [[nodiscard]] olStrp& Outline() const;
  [[nodiscard]] std::int32_t Qry_StreetId() const;
  [[nodiscard]] std::int32_t Qry_BorderId() const;
  // Same street and border id.
  [[nodiscard]] bool Qry_Is(std::int32_t streetId, std::int32_t borderId) const;
  [[nodiscard]] const std::vector<double>& Qry_Cuts() const { return cuts_; }

 private:
  kStrt& street_;
  kSCStrp& border_;
  std::vector<double> cuts_;
};

// The group pass (see above); the default setback in logical units.
std::vector<kCrbRet*> BuildCurbReturnsForGroup(kLayer& layer, std::span<kStrt* const> group,
                                               std::int32_t defaultSetback);
