// The street's break lines, crossing areas and hidden stripe ranges where other streets of its
// surface group meet it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"
#include "model/ConversionContext.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "settings/SettingKeys.h"
#include "shapes/streets/BrkLn.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StreetIntersectColls.h"
#include "shapes/streets/Strt.h"

namespace {

// The break-line distance and the join distance share one key with different defaults.
constexpr std::wstring_view kBreakLineDefault = L"4 ft";
constexpr std::wstring_view kJoinDefault = L"8 ft";
// Used only when even the default text cannot be read.
constexpr std::int32_t kBreakLineLastResort = 48;
constexpr std::int32_t kJoinLastResort = 6096;
constexpr int kToleranceRounds = 5;

// "BreakLineSetback" with the default; an unreadable setting falls back to the default's length
// in the drawing's scale.
double ReadBreakLineSetback(const kScale& scale, std::wstring_view defaultText,
                            std::int32_t lastResort) {
  const kConversionContext& context = kConversionContext::Current();
  if (context.breakLineSetbackFixed) {
    std::wstring withUnit;
    std::wstring withoutUnit;
    std::int32_t fixed = 0;
    const bool read = scale.ParseLength(
        0, kJoinDefault, kScale::kRealFoot, withUnit, withoutUnit, fixed, true, nullptr,
        context.unitWords.empty() ? kScale::InterfaceUnitWords() : context.unitWords, false,
        kScale::UserUsLinearStyle());
    return read ? fixed : kJoinLastResort;
  }
  std::int32_t fallback = lastResort;
  std::int32_t parsed = 0;
  if (scale.ParseLengthSettingText(defaultText, parsed)) fallback = parsed;
  const setting::TextSetting& key = setting::kBreakLineSetback;
  return scale.ReadLengthSetting(key.section, key.key, defaultText, fallback);
}

// A curb return on one edge of the street with its corner length there.
struct EdgeCorner {
  const kCrbRet* curbReturn;
  double cornerLength;
};

// Ascending corner lengths; an equal length is left out.
void InsertByCornerLength(std::vector<EdgeCorner>& list, const EdgeCorner& corner) {
  const auto at = std::lower_bound(
      list.begin(), list.end(), corner.cornerLength,
      [](const EdgeCorner& entry, double length) { return entry.cornerLength < length; });
  if (at != list.end() && at->cornerLength == corner.cornerLength) return;
  list.insert(at, corner);
}

// Detaches the member itself, also when an earlier member holds its id (a damaged record): the
// others keep their order and, where they can, their ids.
void RemoveMember(kStCompColl& components, const kShape* member) {
  // The list's first member with the id is the one Remove takes (the index may answer another).
  kShape* first = nullptr;
  if (components.kShapeColl::Lookup(member->GetId(), first) && first == member) {
    components.Remove(member->GetId());
    return;
  }
  std::vector<std::unique_ptr<kShape>> all;
  components.DetachAll(all);
  for (auto& each : all) {
    if (each.get() == member) continue;
    if (auto refused = components.InsertKeepingId(std::move(each), 0))
      components.AddTail(std::move(refused));
  }
}

// Pairs entries of the two lists from their ends: every entry of the first list (last first)
// with the last entry of the second list that makes a line; both leave their lists.
template <typename Make>
void PairEdges(std::vector<EdgeCorner>& first, std::vector<EdgeCorner>& second,
               std::vector<kBrkLn>& lines, Make make) {
  for (std::size_t i = first.size(); i-- > 0;) {
    for (std::size_t j = second.size(); j-- > 0;) {
      const std::unique_ptr<kBrkLn> line = make(*first[i].curbReturn, *second[j].curbReturn);
      if (!line) continue;
      lines.push_back(*line);
      first.erase(first.begin() + static_cast<std::ptrdiff_t>(i));
      second.erase(second.begin() + static_cast<std::ptrdiff_t>(j));
      break;
    }
  }
}

double LengthOf(const kBrkLn& line) { return line.pointA.Distance(line.pointB); }

// Of two crossing lines, the later and the earlier in axis order: which go.
struct Removal {
  bool later = false;
  bool earlier = false;
};

Removal ResolveCrossing(const kBrkLn& later, const kBrkLn& earlier) {
  const bool laterLonger = LengthOf(later) > LengthOf(earlier);
  const bool earlierLonger = LengthOf(earlier) > LengthOf(later);
  switch (later.kind) {
    case kBrkLn::kCornerPair:
      if (earlier.kind == kBrkLn::kCornerPair) return {laterLonger, !laterLonger};
      return {false, true};
    case kBrkLn::kBetween:
      if (earlier.kind == kBrkLn::kCornerPair) return {true, false};
      if (earlier.kind == kBrkLn::kBetween) return {!earlierLonger, earlierLonger};
      return {true, true};
    default:
      if (earlier.kind == kBrkLn::kCornerPair) return {true, false};
      return {true, true};
  }
}

}  // namespace

// Walking from the end, each line against the one before it.
void kStrt::ThinCrossingBreakLines(std::vector<kBrkLn>& lines) {
  std::size_t i = lines.size();
  while (i >= 2) {
    const std::size_t later = i - 1;
    const std::size_t earlier = i - 2;
    const kBrkLn& l = lines[later];
    const kBrkLn& e = lines[earlier];
    if (!l.pointA.SegmentsIntersect(l.pointB, e.pointA, e.pointB)) {
      --i;
      continue;
    }
    const Removal removal = ResolveCrossing(l, e);
    if (removal.later) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(later));
    if (removal.earlier) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(earlier));
    i -= (removal.later && removal.earlier) ? 2 : 1;
  }
}

namespace {

std::unique_ptr<kSCInt> MakeArea(std::uint8_t endKind, const olLn& first, const olLn& second) {
  auto area = std::make_unique<kSCInt>();
  area->endKind = endKind;
  area->firstBoundary = first;
  area->secondBoundary = second;
  area->suppressStripes = 1;
  return area;
}

olLn Across(const kBrkLn& line) { return olLn(line.pointA, line.pointB); }

bool OpensOrCloses(const kBrkLn& line) {
  return line.kind == kBrkLn::kCornerPair || line.kind == kBrkLn::kBetween;
}

}  // namespace

std::vector<std::unique_ptr<kSCInt>> kStrt::AreasFromBreakLines(const std::vector<kBrkLn>& lines,
                                                                const olLn& startCap,
                                                                const olLn& endCap) {
  std::vector<std::unique_ptr<kSCInt>> areas;
  const std::size_t count = lines.size();
  for (std::size_t i = 0; i < count; ++i) {
    const kBrkLn& line = lines[i];
    if (i == 0 && line.directionFlag != 0 && OpensOrCloses(line)) {
      auto area = MakeArea(kSCInt::kTouchesStart, startCap, Across(line));
      area->secondIds[0] = line.idA;
      area->secondIds[1] = line.idB;
      areas.push_back(std::move(area));
      continue;
    }
    if (line.directionFlag != 0) continue;
    if (i + 1 == count) {
      if (!OpensOrCloses(line)) continue;
      auto area = MakeArea(kSCInt::kTouchesEnd, Across(line), endCap);
      area->firstIds[0] = line.idA;
      area->firstIds[1] = line.idB;
      areas.push_back(std::move(area));
      continue;
    }
    std::size_t close = i + 1;
    while (close < count && lines[close].directionFlag == 0) ++close;
    if (close == count) continue;
    while (close + 1 < count && lines[close + 1].directionFlag != 0) ++close;
    auto area = MakeArea(kSCInt::kInside, Across(line), Across(lines[close]));
    area->firstIds[0] = line.idA;
    area->firstIds[1] = line.idB;
    area->secondIds[0] = lines[close].idA;
    area->secondIds[1] = lines[close].idB;
    areas.push_back(std::move(area));
    i = close;
  }
  return areas;
}

namespace {

// The base line's ranges inside the areas; the line keeps none when they give none.
void HideBaseLine(kSCStrp& stripe, const std::vector<kSCInt*>& areas, const kScale& scale) {
  stripe.BaseLine().ClearBreaks();
  kAxisExtensionIntersectColl ranges(stripe);
  for (const kSCInt* area : areas) {
    if (area->suppressStripes != 0) ranges.AddCrossingZone(*area, &scale);
  }
  ranges.ApplyZones();
}

}  // namespace

void kStrt::BuildBreakLines(std::span<kStrt* const> group, std::span<kCrbRet* const> curbReturns,
                            const kScale& scale, const OptionsMap& options, double defaultSetback) {
  // Divider marks: only the first divider, and only between two stripes.
  const auto members = components_.Members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const auto* divider = dynamic_cast<const kSCDiv*>(members[i].get());
    if (divider == nullptr) continue;
    auto* before = i > 0 ? dynamic_cast<kSCStrp*>(members[i - 1].get()) : nullptr;
    auto* after = i + 1 < members.size() ? dynamic_cast<kSCStrp*>(members[i + 1].get()) : nullptr;
    if (before != nullptr && after != nullptr) {
      before->SetAdjacentDividerKind(divider->Qry_DividerKind());
      after->SetAdjacentDividerKind(divider->Qry_DividerKind());
    }
    break;
  }

  std::vector<kSCInt*> oldAreas;
  for (const auto& member : components_.Members()) {
    if (auto* area = dynamic_cast<kSCInt*>(member.get())) oldAreas.push_back(area);
  }
  std::vector<kSCStrp*> stripes;
  components_.CollectStripes(stripes);
  const bool keepLines = kConversionContext::Current().streetKeepsBreakLines;
  if (keepLines) breakLines_.clear();
  if (stripes.size() < 2) return;
  kSCStrp& first = *stripes.front();
  kSCStrp& last = *stripes.back();
  const std::vector<kSCStrp*> inner(stripes.begin() + 1, stripes.end() - 1);

  // The curb returns on each edge, by corner length.
  std::vector<EdgeCorner> onFirst;
  std::vector<EdgeCorner> onLast;
  for (const kCrbRet* curbReturn : curbReturns) {
    if (curbReturn == nullptr) continue;
    const kCrbRet::End* end = nullptr;
    if (curbReturn->Qry_End(kCrbRet::kSideA).street == GetId()) {
      end = &curbReturn->Qry_End(kCrbRet::kSideA);
    } else if (curbReturn->Qry_End(kCrbRet::kSideB).street == GetId()) {
      end = &curbReturn->Qry_End(kCrbRet::kSideB);
    }
    if (end == nullptr) continue;
    InsertByCornerLength(end->border == first.GetId() ? onFirst : onLast,
                         EdgeCorner{curbReturn, end->cornerLength});
  }

  // Break lines: corner pairs, pairs within widening tolerances, then across to the other edge.
  const double distance = ReadBreakLineSetback(scale, kBreakLineDefault, kBreakLineLastResort);
  std::vector<kBrkLn> lines;
  PairEdges(onFirst, onLast, lines, [&](const kCrbRet& a, const kCrbRet& b) {
    return a.MakeBreakLineWith(*this, b, distance);
  });
  const double totalWidth = Qry_TotalRegionWidth();
  for (int round = 1; round <= kToleranceRounds; ++round) {
    if (onFirst.empty() || onLast.empty()) break;
    const double tolerance = round * totalWidth / kToleranceRounds;
    PairEdges(onFirst, onLast, lines, [&](const kCrbRet& a, const kCrbRet& b) {
      return a.MakeBreakLineBetween(*this, tolerance, b, distance);
    });
  }
  for (const std::vector<EdgeCorner>* list : {&onFirst, &onLast}) {
    for (const EdgeCorner& corner : *list) {
      const auto line = corner.curbReturn->MakeBreakLineAtCrossing(*this, first, last, distance);
      if (line) lines.push_back(*line);
    }
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const kBrkLn& a, const kBrkLn& b) { return a.position < b.position; });

  breakLines_.clear();
  const auto debug = options.find(L"intersectionDebug");
  if (debug != options.end() && fw::EqualsNoCase(debug->second, L"true")) breakLines_ = lines;
  ThinCrossingBreakLines(lines);
  if (keepLines) breakLines_ = lines;

  // The areas the lines bound replace the old ones.
  const olLn startCap(first.MainLine().Qry_StartPoint(), last.MainLine().Qry_StartPoint());
  const olLn endCap(first.MainLine().Qry_EndPoint(), last.MainLine().Qry_EndPoint());
  std::vector<std::unique_ptr<kSCInt>> made = AreasFromBreakLines(lines, startCap, endCap);
  for (const auto& area : made) {
    area->TakeOver(oldAreas, options);
    if (area->Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress) != 0)
      area->DecideSuppression(*this, group, curbReturns);
  }
  for (const kSCInt* area : oldAreas) RemoveMember(components_, area);
  oldAreas.clear();
  std::vector<kSCInt*> areas;
  for (auto& area : made) {
    areas.push_back(area.get());
    const std::int32_t id = area->GetId();
    std::unique_ptr<kShape> member = std::move(area);
    // A kept id that another component holds gives way to a new one.
    if (id != 0 && !components_.Contains(id))
      member = components_.InsertKeepingId(std::move(member), 0);
    if (member) components_.AddTail(std::move(member));
  }

  // Stripe ranges inside the areas.
  const double joinDistance = ReadBreakLineSetback(scale, kJoinDefault, kJoinLastResort);
  for (kSCStrp* stripe : inner) {
    stripe->MainLine().ClearBreaks();
    stripe->BaseLine().ClearBreaks();
    if (areas.empty()) continue;
    kInnerStripeIntersectColl ranges(*stripe);
    for (std::size_t i = 0; i < areas.size(); ++i) {
      if (areas[i]->suppressStripes == 0) continue;
      const kSCInt* next = i + 1 < areas.size() ? areas[i + 1] : nullptr;
      ranges.AddCrossingZone(*areas[i], defaultSetback, next, joinDistance);
    }
    ranges.JoinAndApplyZones();
    if (stripe->Qry_HasShift()) HideBaseLine(*stripe, areas, scale);
  }
  for (kSCStrp* edge : {&first, &last}) {
    if (edge->Qry_HasShift()) HideBaseLine(*edge, areas, scale);
  }
}
