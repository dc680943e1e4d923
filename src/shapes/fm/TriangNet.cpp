// The triangulation network's model: construction, the record, naming, the scale, transforms
// and the copy.
#include "shapes/fm/TriangNet.h"

#include <cmath>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "model/geom/Matrix.h"
#include "resources/MenuIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/fm/FmRules.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"

FW_IMPLEMENT_SERIAL(kTriangNet, kShape, kTriangNet::kClassSchema)

namespace {

// The layer tool's network.
constexpr std::int32_t kSeedSecondPoint = 5000;
constexpr double kSeedDistance = 5.0;

// The names of the points, in order.
std::vector<std::wstring> PointNames() {
  std::vector<std::wstring> names;
  const std::wstring all = fw::StringTable::Load(ids::strings::kRefPtNames);
  std::size_t start = 0;
  // The test includes the end of the text, so a bar at the very end yields one more, empty name:
  // "A|B|" gives "A", "B" and "".
  while (start <= all.size()) {
    const std::size_t bar = all.find(L'|', start);
    names.push_back(
        all.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
    if (bar == std::wstring::npos) break;
    start = bar + 1;
  }
  return names;
}

// The unit of the scale rule after the change: the segment (0, 0) to (50 s, 50 s).
std::int32_t ScaledUnits(std::int32_t s, const SPoint& a, const SPoint& b) {
  // With s = 1000 the segment runs to (50000, 50000) and is about 70711 long. Doubled in size it
  // measures about 141421, and dividing by kScaleSegment gives 2000.
  return RoundToInt(a.Distance(b) / kTriangNet::kScaleSegment);
}

}  // namespace

kTriangNet::kTriangNet() {
  Ntfy_changed();
  SetPrintBitsFromSetting();
}

kTriangNet::kTriangNet(std::unique_ptr<kRefPt> first, const kScale& scale) {
  Ntfy_changed();
  // A null first point is accepted: AddRefPt ignores it, and the net starts without points.
  AddRefPt(std::move(first));
  SetScaleFrom(scale);
  SetPrintBitsFromSetting();
}

kTriangNet::~kTriangNet() = default;

std::unique_ptr<kTriangNet> kTriangNet::NewForTool(const kScale& scale) {
  auto net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(0, 0)), scale);
  net->AddRefPt(std::make_unique<kRefPt>(SPoint(kSeedSecondPoint, kSeedSecondPoint)));
  std::vector<kRefPt*> points;
  net->CollectRefPts(points);
  // The marker refers to its two points by id. The ids are read back from the stored points, so
  // both points must be in the collection before the marker is made.
  net->AddMarker(std::make_unique<kMarkerTrPt>(points[0]->GetId(), points[1]->GetId(),
                                               kSeedDistance, kSeedDistance, L"A"));
  return net;
}

void kTriangNet::SetPrintBitsFromSetting() {
  // Both print bits follow the one setting, and the other bits of the word are kept.
  if (setting::kInclFmMarkers.Get() != 0) {
    netFlags_ |= kPrintRefPts | kPrintMarkers;
  } else {
    netFlags_ &= ~(kPrintRefPts | kPrintMarkers);
  }
}

void kTriangNet::AddRefPt(std::unique_ptr<kRefPt> point) {
  if (!point) return;
  (void)refPts_.AddTail(std::move(point));
  const std::vector<std::wstring> names = PointNames();
  std::vector<kRefPt*> points;
  CollectRefPts(points);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Every point is named again on each addition, strictly by its place, so a name set earlier on
    // a point is overwritten. Points beyond the end of the list get an empty name.
    points[i]->SetName(i < names.size() ? names[i] : std::wstring());
  }
}

void kTriangNet::AddMarker(std::unique_ptr<kMarkerTrPt> marker) {
  if (marker) (void)markers_.AddTail(std::move(marker));
}

std::int32_t kTriangNet::UnitsPerMetreOf(const kScale& scale) {
  // The divisor counts per real unit, so it is divided by the metres in that unit. For a foot of
  // 0.3048 m a divisor of 1000 gives 3281 units per metre, while for metres it is used as it
  // stands.
  const double factor =
      scale.realUnit == kScale::kRealMetre ? 1.0 : 1.0 / kScale::MetresPerUnit(scale.realUnit);
  return RoundToInt(scale.divisor * factor);
}

void kTriangNet::SetScaleFrom(const kScale& scale) { unitsPerMetre_ = UnitsPerMetreOf(scale); }

const kRefPt* kTriangNet::FindRefPt(std::int32_t id) const {
  kShape* shape = nullptr;
  if (!refPts_.Lookup(id, shape)) return nullptr;
  // A member of another type gives null, just like an unknown id.
  return dynamic_cast<const kRefPt*>(shape);
}

kRefPt* kTriangNet::FindRefPt(std::int32_t id) {
  // Casting the constness away is allowed here because this overload is called on a net that is
  // not const.
  return const_cast<kRefPt*>(std::as_const(*this).FindRefPt(id));
}

// Appends to out without clearing it. The pointers still belong to the collection and must not be
// kept beyond the life of its members.
void kTriangNet::CollectMarkers(std::vector<kMarkerTrPt*>& out) const {
  for (const auto& shape : markers_.Members()) {
    if (auto* marker = dynamic_cast<kMarkerTrPt*>(shape.get())) out.push_back(marker);
  }
}

void kTriangNet::CollectRefPts(std::vector<kRefPt*>& out) const {
  for (const auto& shape : refPts_.Members()) {
    if (auto* point = dynamic_cast<kRefPt*>(shape.get())) out.push_back(point);
  }
}

bool kTriangNet::NearestMarker(const SPoint& point, SPoint& found) const {
  bool any = false;
  double best = 0.0;
  std::vector<kMarkerTrPt*> markers;
  CollectMarkers(markers);
  for (const kMarkerTrPt* marker : markers) {
    SPoint at;
    // A marker that cannot be located from its points takes no part in the search.
    if (!marker->Locate(*this, at)) continue;
    const double distance = at.Distance(point);
    // The strict comparison keeps the earlier marker when two are equally near. When none can be
    // located, found is left unchanged and the result is false.
    if (!any || distance < best) {
      any = true;
      best = distance;
      found = at;
    }
  }
  return any;
}

// ---- Record ----

void kTriangNet::SerializeCollections(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << unitsPerMetre_;
    refPts_.SerializeMembers(archive);
    markers_.SerializeMembers(archive);
    return;
  }
  unitsPerMetre_ = archive.Read<std::int32_t>();
  // The old markers go before the points are replaced, since they refer to those points by id.
  markers_.DeleteAll();
  Ntfy_changed();
  refPts_.SerializeMembers(archive);
  markers_.SerializeMembers(archive);
}

void kTriangNet::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    SerializeByte(archive, kSchema);
    kShape::Serialize(archive);
    fm::SerializeFlagWord(archive, netFlags_, kSchema);
    SerializeCollections(archive);
    return;
  }
  // The schema byte read here is passed on to the flag word, so that the word is read by the rules
  // of the stored record and not by those of the current one.
  const int schema = SerializeByte(archive, 0);
  kShape::Serialize(archive);
  fm::SerializeFlagWord(archive, netFlags_, schema);
  SerializeCollections(archive);
}

// The shape record and the print bits are not part of the state, only the scale and the two
// collections.
void kTriangNet::SerializeState(fw::Archive& archive) { SerializeCollections(archive); }

// ---- Changes and transforms ----

void kTriangNet::Ntfy_changed() {
  kShape::Ntfy_changed();
  // The notice is passed on to every point and marker, because a marker's place depends on the
  // points and on the scale.
  for (const auto& shape : refPts_.Members()) shape->Ntfy_changed();
  for (const auto& shape : markers_.Members()) shape->Ntfy_changed();
  // Clearing the zoom and the mark size makes the next use measure them afresh.
  lastZoom_ = 0.0;
  markSize_ = 0;
}

void kTriangNet::Transform(const kMatrix& matrix) {
  // A scale of 0 means that none has been set, and it stays 0.
  if (unitsPerMetre_ != 0) {
    SPoint a(0, 0);
    const std::int32_t far = fm::Sat(std::int64_t{50} * unitsPerMetre_);
    SPoint b(far, far);
    matrix.Transform(a);
    matrix.Transform(b);
    // The scale is taken from the length between the two transformed ends. A plain shift moves
    // both alike and leaves it unchanged, while an enlargement by 2 turns 1000 into 2000.
    unitsPerMetre_ = ScaledUnits(unitsPerMetre_, a, b);
  }
  for (const auto& shape : refPts_.Members()) shape->Transform(matrix);
  for (const auto& shape : markers_.Members()) shape->Transform(matrix);
  Ntfy_changed();
}

void kTriangNet::Scale(double factor) {
  // A factor of exactly 1 returns early, so no change notice is sent.
  if (factor == 1.0) return;
  if (unitsPerMetre_ != 0) {
    SPoint a(0, 0);
    const std::int32_t far = fm::Sat(std::int64_t{50} * unitsPerMetre_);
    SPoint b(far, far);
    a.Scale(factor);
    b.Scale(factor);
    // The scale grows with the points, so that distances given in metres keep matching the
    // drawing.
    unitsPerMetre_ = ScaledUnits(unitsPerMetre_, a, b);
  }
  for (const auto& shape : refPts_.Members()) shape->Scale(factor);
  for (const auto& shape : markers_.Members()) shape->Scale(factor);
  Ntfy_changed();
}

// A shift alters no length, so the scale and the mark size are left as they are.
void kTriangNet::Offset(std::int32_t dx, std::int32_t dy) {
  for (const auto& shape : refPts_.Members()) shape->Offset(dx, dy);
  for (const auto& shape : markers_.Members()) shape->Offset(dx, dy);
}

// The net does not turn: both rotation methods leave the points in place and only send the change
// notice, in line with Qry_CanRotate returning 0.
void kTriangNet::Rotate(double /*radians*/) { Ntfy_changed(); }
void kTriangNet::RotateAbout(double /*radians*/, const SPoint& /*pivot*/) { Ntfy_changed(); }

std::unique_ptr<kShape> kTriangNet::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kTriangNet>();
  copy->CopyAttributes(*this);
  copy->unitsPerMetre_ = unitsPerMetre_;
  auto& self = const_cast<kTriangNet&>(*this);
  // The members are copied by storing each collection to memory and loading it into the copy,
  // which gives the copy points and markers of its own. The blocks must live until both loads are
  // done.
  const std::unique_ptr<GlobalBlock> points = self.refPts_.StoreToMemory();
  const std::unique_ptr<GlobalBlock> markers = self.markers_.StoreToMemory();
  copy->refPts_.LoadFromMemory(points.get());
  copy->markers_.LoadFromMemory(markers.get());
  // Sent after the loads, so that the new members receive the notice as well.
  copy->Ntfy_changed();
  return copy;
}

std::uint32_t kTriangNet::Qry_NameId() const { return ids::strings::kTriangNetName; }

std::uint32_t kTriangNet::Qry_ContextMenuId() const { return ids::menus::kTriangNet; }

// Hands out the address of netFlags_ itself, so a caller can change the word in place. The pointer
// holds only as long as the net does.
kShape::ExtFlagWord kTriangNet::Qry_ExtFlags() { return {kFlagWord, &netFlags_}; }
