// The street component base's writer, the dispatch the street's writer uses, and the
// collection's search for the stripe between the travel directions.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "model/figure/OutlineFigure.h"
#include "plotvane/StreetWriters.h"
#include "plotvane/StripeWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StCompColl.h"
#include "shapes/streets/Strt.h"

namespace plotvane {

namespace {

// The stripe code of the section in front of the divider.
constexpr std::uint16_t kPropPatternPreDivider = 5902;

const kSCStrp* StripeAt(const kStCompColl& components, std::size_t index) {
  // Null covers both an index past the end and a member that is not a stripe, so NeighboursOf can
  // ask for index + 1 at the last member without a check of its own.
  const auto members = components.Members();
  if (index >= members.size()) return nullptr;
  return dynamic_cast<const kSCStrp*>(members[index].get());
}

// The stripes directly before and after the member at the index (each null when no stripe).
struct Neighbours {
  const kSCStrp* before = nullptr;
  const kSCStrp* after = nullptr;
};

// An index equal to the member count, which IndexOf gives for an absent member, finds no stripe
// after it, and Choose then answers null.
Neighbours NeighboursOf(const kStCompColl& components, std::size_t index) {
  Neighbours found;
  if (index > 0) found.before = StripeAt(components, index - 1);
  found.after = StripeAt(components, index + 1);
  return found;
}

// Compares addresses, not ids, so the shape passed must be the very object the collection holds.
// The member count is returned when it is not there.
std::size_t IndexOf(const kStCompColl& components, const kShape& member) {
  const auto members = components.Members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].get() == &member) return i;
  }
  return members.size();
}

double SquaredDistance(const SPoint& a, const SPoint& b) {
  // Converted to double before subtracting, so large integer coordinates cannot overflow. The
  // result is just compared, so no root is taken: (0,0) and (3,4) give 25.
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// Of the two, the stripe that separates the travel directions; null when either is missing.
const kSCStrp* Choose(const Neighbours& pair, const SPoint& point) {
  if (pair.before == nullptr || pair.after == nullptr) return nullptr;
  const bool beforeOwnAxis = pair.before->Qry_HasShift();
  const bool afterOwnAxis = pair.after->Qry_HasShift();
  // When exactly one stripe has a shift, the other one is taken whatever the distances are.
  // Otherwise the stripe whose base line starts nearer to the point wins: squared distances of 25
  // before and 9 after choose the one after, and so does a tie.
  if (beforeOwnAxis != afterOwnAxis) return beforeOwnAxis ? pair.after : pair.before;
  const double toBefore = SquaredDistance(pair.before->BaseLine().Qry_StartPoint(), point);
  const double toAfter = SquaredDistance(pair.after->BaseLine().Qry_StartPoint(), point);
  return toBefore < toAfter ? pair.before : pair.after;
}

const kStCompWriter& BaseComponentWriter() {
  static const kStCompWriter writer;
  return writer;
}

}  // namespace

// ---- kStComp ----

void kStCompWriter::WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const {
  // The base writer puts out the id alone and, in AddMetricKeys, adds no keys; derived writers
  // override what their component needs.
  SetIntAttrib(components, L"key", component.Qry_Id());
}

void kStCompWriter::AddMetricKeys(const kStComp& /*component*/, const kStrt& /*owner*/,
                                  std::wstring_view /*ownerType*/,
                                  std::vector<std::wstring>& /*keys*/) const {}

std::wstring kStCompWriter::Qry_ComponentTag(const kStComp& component) const {
  return component.Qry_KindName();
}

const kStCompWriter& FindComponentWriter(const kStComp& component) {
  // The table can hold writers of other kinds, so the one found is tested. One that is not a
  // component writer is replaced by the shared base writer, which lets the dispatch functions
  // below call the result without a null check.
  const auto* writer =
      dynamic_cast<const kStCompWriter*>(&kSvgWriterTable::Library().Find(component));
  return writer != nullptr ? *writer : BaseComponentWriter();
}

// ---- Dispatch ----

void WriteComponentXml(const kStComp& component, fw::XmlDocument& components) {
  FindComponentWriter(component).WriteComponentXml(component, components);
}

void AddComponentMetricKeys(const kStComp& component, const kStrt& owner,
                            std::vector<std::wstring>& keys) {
  FindComponentWriter(component).AddMetricKeys(component, owner, Qry_SvgType(owner), keys);
}

std::wstring Qry_ComponentTag(const kStComp& component) {
  return FindComponentWriter(component).Qry_ComponentTag(component);
}

// ---- The collection's searches ----

const kSCRgn* Qry_NearestRegion(const kStCompColl& components, const SPoint& point,
                                double& distance) {
  // Without any region the distance stays at the largest double and the result is null. The first
  // region is taken whatever its distance, and later ones must be strictly nearer: distances 40,
  // 25, 25 give the second region.
  distance = std::numeric_limits<double>::max();
  const kSCRgn* nearest = nullptr;
  for (const auto& member : components.Members()) {
    const auto* region = dynamic_cast<const kSCRgn*>(member.get());
    if (region == nullptr) continue;
    const double d = region->Qry_Distance(point);
    if (nearest == nullptr || d < distance) {
      nearest = region;
      distance = d;
    }
  }
  return nearest;
}

// Looks for a divider first and takes the better of the stripes on its two sides. With members
// stripe, region, stripe, divider, stripe the divider has index 3, so the stripes at 2 and 4 are
// compared. An empty path means that no stripe could be settled on.
std::wstring Qry_TravelDirStripePath(const kStCompColl& components, const outlineFigure& figure) {
  const SPoint start = figure.Qry_StartPoint();
  const auto members = components.Members();
  const kSCStrp* chosen = nullptr;
  std::size_t divider = members.size();
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (dynamic_cast<const kSCDiv*>(members[i].get()) != nullptr) {
      divider = i;
      break;
    }
  }
  if (divider < members.size()) {
    chosen = Choose(NeighboursOf(components, divider), start);
  } else {
    double distance = 0.0;
    const kSCStrp* nearest = components.Qry_NearestStripe(start, distance);
    if (nearest == nullptr) return {};
    // A stripe starting exactly at the figure's start is taken as it is. If the nearest one starts
    // elsewhere, the nearest region takes the divider's place: in stripe, region, stripe it has
    // index 1 and the stripes at 0 and 2 are compared.
    if (nearest->BaseLine().Qry_StartPoint() == start) {
      chosen = nearest;
    } else {
      const kSCRgn* region = Qry_NearestRegion(components, start, distance);
      if (region == nullptr) return {};
      chosen = Choose(NeighboursOf(components, IndexOf(components, *region)), start);
    }
  }
  if (chosen == nullptr) return {};
  std::wstring path;
  AppendSvgPathData(chosen->BaseLine().Qry_Figure(), path);
  return path;
}

std::wstring PatternPreDividerName(const kShape& street) {
  // An unset property gives an empty name, which keeps it apart from a stored code of 0.
  if (street.Qry_Property(kPropPatternPreDivider).empty()) return {};
  const std::int32_t code = street.Qry_PropertyInt(kPropPatternPreDivider);
  // Checked before the narrowing cast, which would wrap: 65537 would turn into 1 and name a
  // different pattern. Codes outside 0 to 65535 get the single solid pattern instead.
  if (code < 0 || code > std::numeric_limits<std::uint16_t>::max()) {
    return olStrpWriter::PatternName(kStrpPtrn::kSingleSolid);
  }
  return olStrpWriter::PatternName(static_cast<std::uint16_t>(code));
}

// ---- Registration ----

void RegisterStreetComponentWriters(kSvgWriterTable& table) {
  table.Register(kStComp::StaticClass(), std::make_unique<kStCompWriter>());
  table.Register(kSCStrp::StaticClass(), std::make_unique<kSCStrpWriter>());
  table.Register(kSCRgn::StaticClass(), std::make_unique<kSCRgnWriter>());
  table.Register(kSCLane::StaticClass(), std::make_unique<kSCLaneWriter>());
  table.Register(kSCShldr::StaticClass(), std::make_unique<kSCShldrWriter>());
  table.Register(kSCDiv::StaticClass(), std::make_unique<kSCDivWriter>());
}

}  // namespace plotvane
