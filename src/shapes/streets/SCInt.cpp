// An intersection area: record, geometry, hit tests and the take-over of a rebuilt area.
#include "shapes/streets/SCInt.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <numbers>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/figure/Intersect.h"
#include "model/geom/RectOps.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/Strt.h"

// Holds the two lines that bound an intersection area across a street and decides whether the
// street's stripes are hidden between them. Geometry edits, drawing and queries go to both lines,
// so the pair stays together. The four ids name curb returns: TakeOver compares them to find the
// area that this one replaces, and DecideSuppression uses them to pick its corners.
// DecideSuppression writes suppressStripes without looking at kFlagAutoSuppress, so a caller that
// wants a carried-over choice kept must test that flag itself.
FW_IMPLEMENT_SERIAL(kSCInt, kStComp, kSCInt::kSchema)

namespace {

bool EqualsNoCase(const std::wstring& text, std::wstring_view word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                    [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

}  // namespace

kSCInt::kSCInt() = default;

kSCInt::~kSCInt() = default;

void kSCInt::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kStComp::Serialize(archive);
  if (archive.IsStoring()) {
    archive << firstIds[0] << firstIds[1] << secondIds[0] << secondIds[1] << endKind
            << suppressStripes;
  } else {
    archive >> firstIds[0] >> firstIds[1] >> secondIds[0] >> secondIds[1] >> endKind >>
        suppressStripes;
  }
  // The qualified call stays with this class's version, so an override further down cannot change
  // what this record holds.
  kSCInt::SerializeState(archive);
}

void kSCInt::SerializeState(fw::Archive& archive) {
  firstBoundary.Serialize(archive);
  secondBoundary.Serialize(archive);
}

std::wstring kSCInt::Qry_KindName() const { return L"isectarea"; }

// ---- Geometry ----

void kSCInt::Transform(const kMatrix& matrix) {
  firstBoundary.Transform(matrix);
  secondBoundary.Transform(matrix);
}

void kSCInt::Offset(std::int32_t dx, std::int32_t dy) {
  firstBoundary.Offset(dx, dy);
  secondBoundary.Offset(dx, dy);
}

void kSCInt::Scale(double factor) {
  Style.Scale(factor);
  firstBoundary.Scale(factor);
  secondBoundary.Scale(factor);
}

void kSCInt::RiraActive(SDC& dc) {
  firstBoundary.RiraActive(dc);
  secondBoundary.RiraActive(dc);
}

void kSCInt::RiraSelected(SDC& dc, int /*mode*/) {
  firstBoundary.RiraPlain(dc);
  secondBoundary.RiraPlain(dc);
}

void kSCInt::Ntfy_dragMove(event_mouse& /*event*/, kCmdMachine& /*machine*/) {}

void kSCInt::DragOffset(const SPoint& /*point*/) {}

// ---- Queries ----

LRect kSCInt::Qry_BoundRect() const {
  LRect rect = firstBoundary.Qry_BoundRect();
  UniteRects(rect, secondBoundary.Qry_BoundRect());
  return rect;
}

bool kSCInt::Qry_HitOutline(const SPoint& point, double /*tolerance*/) const {
  // The second line is listed end first so that the corners go round the area. With both lines
  // running the same way, start before end would make the outline cross itself. The tolerance
  // plays no part.
  const std::array<SPoint, 4> corners{firstBoundary.Qry_StartPoint(), firstBoundary.Qry_EndPoint(),
                                      secondBoundary.Qry_EndPoint(),
                                      secondBoundary.Qry_StartPoint()};
  return point.IsInsidePolygon(corners.data(), static_cast<int>(corners.size()));
}

double kSCInt::Qry_Distance(const SPoint& point) const {
  return std::min(firstBoundary.Qry_Distance(point), secondBoundary.Qry_Distance(point));
}

// ---- Rebuilds ----

bool kSCInt::SameIds(const kSCInt& other) const {
  // The order counts: ids 5, 7 do not match 7, 5, nor do the two pairs match when exchanged.
  return firstIds[0] == other.firstIds[0] && firstIds[1] == other.firstIds[1] &&
         secondIds[0] == other.secondIds[0] && secondIds[1] == other.secondIds[1];
}

void kSCInt::TakeOver(std::span<kSCInt* const> previous, const OptionsMap& options) {
  const auto found = std::find_if(previous.begin(), previous.end(), [this](const kSCInt* area) {
    return area != nullptr && SameIds(*area);
  });
  SetFlag(kFlagWord, kFlagAutoSuppress, endKind == kInside);
  SetFlag(kFlagWord, kFlagMade, true);
  if (found != previous.end()) {
    const kSCInt& before = **found;
    const std::uint32_t masks = kFlagAutoSuppress | kFlagMade;
    // Both bits go off first because the next call only turns on those set in the earlier area;
    // without this, a bit that was off there would keep its value from above.
    SetFlag(kFlagWord, masks, false);
    SetFlag(kFlagWord, before.Qry_Flag(kFlagWord, masks), true);
    // A value is carried over only when the earlier area's was not decided automatically.
    if (before.Qry_Flag(kFlagWord, kFlagAutoSuppress) == 0)
      suppressStripes = before.suppressStripes;
    Id = before.GetId();
  }
  // Checked last, so the option clears the flags whether they came from the defaults or from a
  // match; a carried-over id stays.
  const auto legacy = options.find(L"legacyIsect");
  if (legacy != options.end() && EqualsNoCase(legacy->second, L"true"))
    SetFlag(kFlagWord, kFlagAutoSuppress | kFlagMade, false);
}

void kSCInt::DecideSuppression(const kStrt& street, std::span<kStrt* const> group,
                               std::span<kCrbRet* const> curbReturns) {
  std::vector<const kCrbRet*> corners;
  for (const kCrbRet* curbReturn : curbReturns) {
    if (curbReturn == nullptr) continue;
    const std::int32_t id = curbReturn->GetId();
    // A curb return is added once even when two of the four slots hold its id.
    if (id == firstIds[0] || id == firstIds[1] || id == secondIds[0] || id == secondIds[1])
      corners.push_back(curbReturn);
  }
  std::size_t streetsMet = 0;
  for (const kStrt* member : group) {
    if (member == nullptr) continue;
    const bool met = std::any_of(corners.begin(), corners.end(), [member](const kCrbRet* corner) {
      return corner->Qry_End(kCrbRet::kSideA).street == member->GetId() ||
             corner->Qry_End(kCrbRet::kSideB).street == member->GetId();
    });
    if (met) ++streetsMet;
  }
  if (endKind == kInside && streetsMet == 2 && corners.size() == 4) {
    suppressStripes = 1;
    return;
  }
  // One corner in the open range is enough: 90 degrees counts, exactly 60 does not. Without
  // corners the answer is false, and the stripes stay.
  const bool square = std::any_of(corners.begin(), corners.end(), [](const kCrbRet* corner) {
    const double degrees =
        AngleBetween(corner->Qry_Apex(), corner->Qry_End(kCrbRet::kSideA).tangent,
                     corner->Qry_End(kCrbRet::kSideB).tangent) *
        180.0 / std::numbers::pi;
    return degrees > 60.0 && degrees < 120.0;
  });
  if (!square) {
    suppressStripes = 0;
    return;
  }
  // Hidden is the answer from here on; each return below leaves it so, and only the final test
  // takes it back.
  suppressStripes = 1;
  if (corners.size() != 2) return;
  const std::int32_t one[2] = {corners[0]->Qry_End(kCrbRet::kSideA).street,
                               corners[0]->Qry_End(kCrbRet::kSideB).street};
  const std::int32_t two[2] = {corners[1]->Qry_End(kCrbRet::kSideA).street,
                               corners[1]->Qry_End(kCrbRet::kSideB).street};
  // The sides may name the streets in either order, so 3, 8 and 8, 3 are the same pair.
  const bool sameStreets =
      (one[0] == two[0] && one[1] == two[1]) || (one[0] == two[1] && one[1] == two[0]);
  if (!sameStreets || (one[0] != street.GetId() && one[1] != street.GetId())) return;
  const std::int32_t otherId = one[0] == street.GetId() ? one[1] : one[0];
  const auto other = std::find_if(group.begin(), group.end(), [otherId](const kStrt* member) {
    return member != nullptr && member->GetId() == otherId;
  });
  if (other == group.end()) return;
  kSingleIntersectColl crossing;
  street.Profile().IntersectWith2((*other)->Profile(), crossing, false);
  // A side street that stops short of this one (a T junction) keeps the stripes.
  if (crossing.found == 0) suppressStripes = 0;
}

void kSCInt::TrimSideToSquare(std::vector<SPoint>& points) {
  if (points.size() != 4) return;
  // With corners (0, 0), (100, 0), (100, 40) and (0, 40), across is 40, so the two far points move
  // to (40, 0) and (40, 40). A side no longer than across stays as it is.
  const double across = points[0].Distance(points[3]);
  if (across >= points[0].Distance(points[1])) return;
  SPoint first = points[0];
  first.MoveToward(points[1], across);
  SPoint second = points[3];
  second.MoveToward(points[2], across);
  points[1] = first;
  points[2] = second;
}
