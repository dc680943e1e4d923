// The curb return's model: construction, the record, the orientation rule, the centre fit, the
// geometry edits, the queries of the street layer and the break lines across a street.
#include "shapes/streets/CrbRet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "model/drawing/Layer.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/figure/OutlineFigure.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "resources/StringIds.h"
#include "shapes/streets/BrkLn.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/Strt.h"

// Models the rounded corner between two street borders as an apex, two ends and a derived centre.
// Each end names a street and a border and holds two lengths along that border, to the corner and
// to the tangent point; which one is larger gives the direction of travel. Geometry changes drop
// the cached trace or move it along, and the ends are swapped as whole records to keep one turning
// order. The centre is not stored, so ResolveBorders derives it again from the layer. The last
// methods build break lines from the ends that lie on a given street.
FW_IMPLEMENT_SERIAL(kCrbRet, kShape, kCrbRet::kSchema)

namespace {

// The direction of travel along the side: the tangent point lies beyond the corner.
bool RunsForward(const kCrbRet::End& end) { return end.tangentLength > end.cornerLength; }

// A border id is looked up among its own street's components, so it identifies a border only
// together with the street id.
bool SameBorder(const kCrbRet::End& a, const kCrbRet::End& b) {
  return a.street == b.street && a.border == b.border;
}

// A point of the normal through the point across a direction of travel, at the sideways distance.
SPoint Beside(const SPoint& point, double angle, double distance) {
  // The unit normal to a direction (cos, sin) is (-sin, cos): at angle 0 and distance 100 the
  // point moves to y + 100, and a negative distance gives the opposite side.
  const double x = point.x - std::sin(angle) * distance;
  const double y = point.y + std::cos(angle) * distance;
  return SPoint(RoundToInt(x), RoundToInt(y));
}

}  // namespace

kCrbRet::kCrbRet() = default;

kCrbRet::kCrbRet(const SPoint& apex, const End& a, const outlineFigure& borderA, const End& b,
                 const outlineFigure& borderB)
    : apex_(apex), centre_(apex) {
  ends_[0] = a;
  ends_[1] = b;
  // The tangent points passed in are replaced by ones computed from the lengths, while the
  // setbacks are kept as given.
  ends_[0].tangent = borderA.Qry_PointAtLength(a.tangentLength);
  ends_[1].tangent = borderB.Qry_PointAtLength(b.tangentLength);
  // The centre comes first, while ends_[0] still belongs to borderA; the orientation step may swap
  // the ends and break that pairing.
  ComputeCentre(borderA, borderB);
  ApplyOrientation();
}

kCrbRet::kCrbRet(const kCrbRet& other)
    : kShape(),
      apex_(other.apex_),
      ends_{other.ends_[0], other.ends_[1]},
      centre_(other.centre_),
      styleKind_(other.styleKind_) {
  CopyAttributes(other);
  ApplyOrientation();
  kShape::Ntfy_changed();
  ApplyOrientation();
}

kCrbRet::~kCrbRet() = default;

std::int32_t kCrbRet::Qry_EffectiveLineWeight() const {
  // A hidden line counts as weight 0, which also makes the arc tolerances derived from it 0.
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

// ---- Orientation and centre ----

void kCrbRet::ApplyOrientation() {
  const SPoint& a = ends_[0].tangent;
  const SPoint& b = ends_[1].tangent;
  // The two products compare as a cross product, computed in double so that large coordinates do
  // not overflow. With the apex at (0,0), a at (0,10) and b at (10,0), left is -100 and right is
  // 0, so the ends swap. Swapping reverses the sign, so a second call changes nothing.
  const double left = (static_cast<double>(apex_.y) - a.y) * (static_cast<double>(b.x) - a.x);
  const double right = (static_cast<double>(apex_.x) - a.x) * (static_cast<double>(b.y) - a.y);
  // An apex on the chord keeps its order, so the record does not change with every save.
  if (left < right) std::swap(ends_[0], ends_[1]);
}

void kCrbRet::UpdateArcFlag() {
  // ComputeCentre uses the apex to mean that no centre was found, so this case cannot be an arc.
  if (centre_ == apex_) {
    isArc_ = 0;
    return;
  }
  const double difference =
      std::abs(centre_.Distance(ends_[0].tangent) - centre_.Distance(ends_[1].tangent));
  // A weight of 20 accepts radii that differ by less than 5 units. With weight 0 the strict
  // comparison fails even for equal radii, and the flag stays 0.
  isArc_ = difference < Qry_EffectiveLineWeight() * 0.25 ? 1 : 0;
}

void kCrbRet::ComputeCentre(const outlineFigure& borderA, const outlineFigure& borderB) {
  // Each normal runs this far to both sides of its tangent point. On a right-angled corner with
  // setbacks of 100 the chord is about 141 and the centre lies 100 along each normal, so they
  // meet. On straight borders with equal setbacks, a turn under 60 degrees puts the centre farther
  // away than the chord is long, and unless the minimum reach covers it the apex is used.
  const double reach = std::max(ends_[0].tangent.Distance(ends_[1].tangent), kMinNormalReach);
  olLn normals[2];
  const outlineFigure* borders[2] = {&borderA, &borderB};
  for (int side = 0; side < 2; ++side) {
    double angle = 0.0;
    (void)borders[side]->Qry_PointTangentAt(ends_[side].tangentLength, 0.0, &angle);
    const SPoint& tangent = ends_[side].tangent;
    // The segment extends both ways because the tangent angle does not tell on which side the
    // centre lies.
    normals[side] = olLn(Beside(tangent, angle, reach), Beside(tangent, angle, -reach));
  }
  kSingleIntersectColl crossing;
  IntersectSegments(normals[0], normals[1], crossing, false);
  centre_ = crossing.found != 0 ? crossing.point : apex_;
  UpdateArcFlag();
}

// ---- Updates ----

void kCrbRet::UpdateCrossing(const SPoint& apex, const End& a, const outlineFigure& borderA,
                             const End& b, const outlineFigure& borderB) {
  apex_ = apex;
  // Both ends are copied before any is written, so a caller may pass this object's own ends, even
  // in reverse order.
  const End given[2] = {a, b};
  const outlineFigure* borders[2] = {&borderA, &borderB};
  for (int side = 0; side < 2; ++side) {
    End& end = ends_[side];
    end = given[side];
    end.tangent = borders[side]->Qry_PointAtLength(end.tangentLength);
    // A corner at 500 with its tangent at 380 gives a setback of 120; the direction is lost here
    // and must be read from the two lengths.
    end.setback = std::abs(end.cornerLength - end.tangentLength);
  }
  // RefreshFromStreets sets the unpaved kind but does not set the normal one, so a corner whose
  // street has since been paved depends on this reset.
  styleKind_ = kStyleKindNormal;
  trace_.Reset();
  kShape::Ntfy_changed();
  ComputeCentre(borderA, borderB);
  ApplyOrientation();
}

void kCrbRet::ShareTangentWith(int side, kCrbRet& other, int otherSide,
                               const outlineFigure* border) {
  // Without a border neither curb return is changed.
  if (border == nullptr) return;
  End& mine = EndOf(side);
  End& theirs = other.EndOf(otherSide);
  const double cR = mine.cornerLength;
  const double cS = theirs.cornerLength;
  const double sR = mine.setback;
  const double sS = theirs.setback;
  // The default is the midpoint between the corners; a setback too short to reach it pulls the
  // shared point back to its own limit. Corners at 100 and 200 with setbacks 80 and 70 share 150.
  // If mine is 30 the point is 130, and if only theirs is 20 it is 180. If both are short, mine
  // decides.
  const double half = std::abs(cR - cS) / 2.0;
  double shared = (cR + cS) / 2.0;
  if (sR < half) {
    shared = cS > cR ? cR + sR : cR - sR;
  } else if (sS < half) {
    shared = cS > cR ? cS - sS : cS + sS;
  }
  const SPoint point = border->Qry_PointAtLength(shared);
  for (auto [shape, end] : {std::pair{this, &mine}, std::pair{&other, &theirs}}) {
    // Both sides receive the same length and point, so the two curves touch exactly. The setbacks
    // and centres are not updated here, so a setback may differ from the distance between corner
    // and tangent.
    end->tangentLength = shared;
    end->tangent = point;
    shape->trace_.Reset();
  }
}

void kCrbRet::MoveTangentTo(int side, const SPoint& point, const outlineFigure& border) {
  End& end = EndOf(side);
  // The point is first projected onto the border, because the length and the setback are both
  // measured from it.
  end.tangent = border.Qry_NearestPoint(point);
  end.tangentLength = border.Qry_DistanceFromStart(end.tangent);
  end.setback = std::abs(end.cornerLength - end.tangentLength);
  trace_.Reset();
}

void kCrbRet::StepSetbacks(double step, double minimum) {
  // A setback of 50 with step -30 and minimum 25 becomes 25. This changes the setbacks alone; the
  // tangent points stay where they are.
  for (End& end : ends_) end.setback = std::max(minimum, end.setback + step);
}

// ---- Record ----

void kCrbRet::SerializeGeometry(fw::Archive& archive) {
  // Loading must read the fields in exactly the order they are stored here.
  if (archive.IsStoring()) {
    apex_.Store(archive);
    ends_[0].tangent.Store(archive);
    ends_[1].tangent.Store(archive);
    archive << ends_[0].cornerLength << ends_[1].cornerLength << ends_[0].tangentLength
            << ends_[1].tangentLength << ends_[0].setback << ends_[1].setback;
    return;
  }
  apex_.Load(archive);
  ends_[0].tangent.Load(archive);
  ends_[1].tangent.Load(archive);
  archive >> ends_[0].cornerLength >> ends_[1].cornerLength >> ends_[0].tangentLength >>
      ends_[1].tangentLength >> ends_[0].setback >> ends_[1].setback;
  isArc_ = 0;
  // The record holds no centre, and the borders cannot be reached from here. The apex stands in
  // until ResolveBorders is called with the layer.
  centre_ = apex_;
  trace_.Reset();
  kShape::Ntfy_changed();
}

void kCrbRet::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kShape::Serialize(archive);
  SerializeGeometry(archive);
  if (archive.IsStoring()) {
    archive << ends_[0].street << ends_[0].border << ends_[1].street << ends_[1].border;
    return;
  }
  archive >> ends_[0].street >> ends_[0].border >> ends_[1].street >> ends_[1].border;
  // The swap moves whole ends, so it has to wait until the street and border ids are read; done
  // earlier, it would attach the ids to the wrong tangents.
  ApplyOrientation();
}

// The state leaves out the street and border ids, so loading it keeps the borders this object
// already names.
void kCrbRet::SerializeState(fw::Archive& archive) { SerializeGeometry(archive); }

std::unique_ptr<kShape> kCrbRet::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kCrbRet>(*this);
}

// ---- Geometry edits ----

void kCrbRet::Transform(const kMatrix& matrix) {
  matrix.Transform(apex_);
  matrix.Transform(centre_);
  for (End& end : ends_) matrix.Transform(end.tangent);
  trace_.Reset();
}

void kCrbRet::Scale(double factor) {
  Style.Scale(factor);
  apex_.Scale(factor);
  centre_.Scale(factor);
  for (End& end : ends_) {
    // Lengths along the borders scale like the points: with factor 2, a corner at 500 and a
    // tangent at 380 become 1000 and 760.
    end.tangent.Scale(factor);
    end.cornerLength *= factor;
    end.tangentLength *= factor;
    end.setback *= factor;
  }
  trace_.Reset();
}

void kCrbRet::Offset(std::int32_t dx, std::int32_t dy) {
  const auto move = [dx, dy](SPoint& point) {
    point.x += dx;
    point.y += dy;
  };
  move(apex_);
  move(centre_);
  for (End& end : ends_) move(end.tangent);
  // A shift does not alter the curve's form, so the trace is moved instead of being dropped.
  trace_.Offset(dx, dy);
}

LRect kCrbRet::Qry_BoundRect() const {
  const SPoint points[3] = {apex_, ends_[0].tangent, ends_[1].tangent};
  // Starting from the apex avoids an empty rectangle. The y axis points up here, so top takes the
  // largest y and bottom the smallest.
  LRect rect{apex_.x, apex_.y, apex_.x, apex_.y};
  for (const SPoint& point : points) {
    rect.left = std::min(rect.left, point.x);
    rect.right = std::max(rect.right, point.x);
    rect.top = std::max(rect.top, point.y);
    rect.bottom = std::min(rect.bottom, point.y);
  }
  return rect;
}

// ---- Street layer ----

const kSCStrp* kCrbRet::FindBorder(const kLayer& layer, std::int32_t street, std::int32_t border,
                                   const kStrt** streetOut) {
  // The street is reported even when its border is missing, which RefreshFromStreets relies on for
  // side B. It is cleared first so that a failed lookup leaves null.
  if (streetOut != nullptr) *streetOut = nullptr;
  kShape* shape = nullptr;
  if (!layer.Manager().Lookup(street, shape)) return nullptr;
  // The id may belong to a shape that is not a street; that counts as not found.
  const auto* found = dynamic_cast<const kStrt*>(shape);
  if (found == nullptr) return nullptr;
  if (streetOut != nullptr) *streetOut = found;
  return dynamic_cast<const kSCStrp*>(found->Components().FindComponent(border));
}

void kCrbRet::ResolveBorders(const kLayer& layer) {
  if (!layer.Manager().Contains(ends_[0].street) || !layer.Manager().Contains(ends_[1].street)) {
    return;
  }
  const kSCStrp* a = FindBorder(layer, ends_[0].street, ends_[0].border);
  const kSCStrp* b = FindBorder(layer, ends_[1].street, ends_[1].border);
  // If a border is missing, the previous centre stays; after a load that is the apex.
  if (a != nullptr && b != nullptr) ComputeCentre(a->MainLine(), b->MainLine());
}

bool kCrbRet::Qry_IsOrphan(const kLayer& layer) const {
  return FindBorder(layer, ends_[0].street, ends_[0].border) == nullptr ||
         FindBorder(layer, ends_[1].street, ends_[1].border) == nullptr;
}

void kCrbRet::RefreshFromStreets(const kLayer& layer) {
  const kStrt* streetA = nullptr;
  const kStrt* streetB = nullptr;
  const kSCStrp* borderA = FindBorder(layer, ends_[0].street, ends_[0].border, &streetA);
  (void)FindBorder(layer, ends_[1].street, ends_[1].border, &streetB);
  // Side A supplies the style and the surface property, so without its street nothing is updated.
  // A missing street B only skips the fill comparison and counts as not paved.
  if (streetA == nullptr) return;
  const auto ownsWeight = [](const kStyle& style) {
    return (style.IncludeBits & kStyle::kIncludeLineWeight) != 0;
  };
  if (borderA != nullptr) {
    // The nearest owner of a line weight wins: the border, then its street, then the layer.
    if (ownsWeight(borderA->GetStyle())) {
      Style.Inherit(borderA->GetStyle());
    } else if (ownsWeight(streetA->GetStyle())) {
      Style.Inherit(streetA->GetStyle());
    } else {
      Style.Inherit(layer.GetStyle());
    }
  }
  if (streetB != nullptr) {
    viColor fillA;
    viColor fillB;
    if (streetA->GetStyle().Qry_FillColor(fillA) && streetB->GetStyle().Qry_FillColor(fillB) &&
        fillA == fillB) {
      // When both streets report the same fill, street A's style is copied over the one inherited
      // above, so this step must come second.
      streetA->GetStyle().CopyTo(Style);
    }
  }
  const bool pavedA = streetA->Qry_SurfaceKind() == kStrt::kPaved;
  const bool pavedB = streetB != nullptr && streetB->Qry_SurfaceKind() == kStrt::kPaved;
  // One paved street is enough to keep the current kind.
  if (!pavedA && !pavedB) styleKind_ = kStyleKindUnpaved;
  SetPropertyInt(kPropSurfaceKind, streetA->Qry_SurfaceKind());
}

bool kCrbRet::Qry_CoversBorderLength(std::int32_t street, std::int32_t border,
                                     double length) const {
  for (const End& end : ends_) {
    if (end.street != street || end.border != border) continue;
    // The tangent may lie on either side of the corner, so the range is sorted first. Corner 500
    // and tangent 380 cover 380 to 500, both ends included.
    const double low = std::min(end.cornerLength, end.tangentLength);
    const double high = std::max(end.cornerLength, end.tangentLength);
    if (length >= low && length <= high) return true;
  }
  return false;
}

// ---- Texts and points ----

std::wstring kCrbRet::Qry_SetbackText(const kScale& scale) const {
  // The text shows straight distances from the apex, not the stored setbacks, which can differ on
  // a curved border.
  const std::wstring a = scale.FormatLuForUser(RoundToInt(apex_.Distance(ends_[0].tangent)));
  const std::wstring b = scale.FormatLuForUser(RoundToInt(apex_.Distance(ends_[1].tangent)));
  std::wstring text = fw::StringTable::Load(ids::strings::kCurbReturnSetbacksLabel) + L" " + a;
  // The formatted texts are compared, so two distances that read the same in the user's units
  // appear once.
  if (b != a) text += fw::StringTable::Load(ids::strings::kSetbackSeparator) + b;
  return text;
}

kCrbRet::ApexPoint kCrbRet::Qry_PointFromApex(int side, double distance) const {
  const End& end = Qry_End(side);
  ApexPoint result{apex_, end.cornerLength};
  // Equal lengths give no direction to move in, so the apex is returned whatever the distance.
  if (end.cornerLength == end.tangentLength) return result;
  result.point.MoveToward(end.tangent, distance);
  // With the corner at 500, the tangent at 380 and a distance of 40, the length is 460. The point
  // moves straight towards the tangent, so it matches that length exactly only where the border is
  // straight.
  result.length = end.cornerLength < end.tangentLength ? end.cornerLength + distance
                                                       : end.cornerLength - distance;
  return result;
}

std::wstring kCrbRet::Qry_ProfileName() const {
  const double difference = std::abs(ends_[0].setback - ends_[1].setback);
  // This compares the setbacks and not the radii behind isArc_, so it needs no centre. At weight 0
  // the result is the bezier profile even for equal setbacks.
  return difference < Qry_EffectiveLineWeight() * 0.25 ? L"curbreturn/profile/arc"
                                                       : L"curbreturn/profile/bezier";
}

// ---- Break lines ----

int kCrbRet::StreetSide(std::int32_t street) const {
  // Side A wins if both ends name the same street.
  if (ends_[0].street == street) return kSideA;
  if (ends_[1].street == street) return kSideB;
  return -1;
}

std::unique_ptr<kBrkLn> kCrbRet::MakeBreakLineWith(const kStrt& street, const kCrbRet& other,
                                                   double distance) const {
  const int near = StreetSide(street.GetId());
  if (near < 0) return nullptr;
  // The far end is on the street being joined. Both curb returns must meet the same border of that
  // street and run the same way along the given one, as at the two corners where a side street
  // opens into another.
  const int far = 1 - near;
  const End& mine = ends_[near];
  const bool forward = RunsForward(mine);
  int otherSide = -1;
  // The other one turns the corner back: the street on its far side, this far side its near one.
  if (other.ends_[far].street == street.GetId() && SameBorder(other.ends_[near], ends_[far]) &&
      forward == RunsForward(other.ends_[far])) {
    otherSide = far;
  } else if (other.ends_[near].street == street.GetId() &&
             SameBorder(other.ends_[far], ends_[far]) &&
             forward == RunsForward(other.ends_[near])) {
    // Both arrangements are tried because the orientation rule, not the street's role, decides
    // which end comes first.
    otherSide = near;
  }
  if (otherSide < 0) return nullptr;
  return std::make_unique<kBrkLn>(
      kBrkLn::kCornerPair, street.Profile(), Qry_PointFromApex(near, distance).point, GetId(),
      other.Qry_PointFromApex(otherSide, distance).point, other.GetId(), forward ? 1 : 0);
}

std::unique_ptr<kBrkLn> kCrbRet::MakeBreakLineBetween(const kStrt& street, double tolerance,
                                                      const kCrbRet& other, double distance) const {
  const int mine = StreetSide(street.GetId());
  const int theirs = other.StreetSide(street.GetId());
  if (mine < 0 || theirs < 0) return nullptr;
  const bool forward = RunsForward(ends_[mine]);
  if (forward != RunsForward(other.ends_[theirs])) return nullptr;
  // The limit itself is excluded: with tolerance 10, tangents at 300 and 308 pair up, but 300 and
  // 310 do not. Written as a negated comparison, it also rejects a value that is not a number.
  if (!(tolerance > std::abs(ends_[mine].tangentLength - other.ends_[theirs].tangentLength))) {
    return nullptr;
  }
  return std::make_unique<kBrkLn>(
      kBrkLn::kBetween, street.Profile(), Qry_PointFromApex(mine, distance).point, GetId(),
      other.Qry_PointFromApex(theirs, distance).point, other.GetId(), forward ? 1 : 0);
}

std::unique_ptr<kBrkLn> kCrbRet::MakeBreakLineAtCrossing(const kStrt& street, const kSCStrp& first,
                                                         const kSCStrp& last,
                                                         double distance) const {
  const int side = StreetSide(street.GetId());
  if (side < 0) return nullptr;
  const End& end = ends_[side];
  SPoint point = apex_;
  point.MoveToward(end.tangent, distance);
  const std::int32_t direction = RunsForward(end) ? 1 : 0;
  if (end.border == first.GetId()) {
    // Here the curb return lies on the first border, so its point and id come first and the
    // nearest point on the last border second. The other branch reverses the roles, so point A
    // belongs to the first border either way.
    return std::make_unique<kBrkLn>(kBrkLn::kAtCrossing, street.Profile(), point, GetId(),
                                    last.MainLine().Qry_NearestPoint(point), last.GetId(),
                                    direction);
  }
  if (end.border == last.GetId()) {
    return std::make_unique<kBrkLn>(kBrkLn::kAtCrossing, street.Profile(),
                                    first.MainLine().Qry_NearestPoint(point), first.GetId(), point,
                                    GetId(), direction);
  }
  // The end names a border that is neither the first nor the last stripe, so there is no opposite
  // edge to run to.
  return nullptr;
}
