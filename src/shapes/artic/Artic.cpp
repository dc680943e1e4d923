// The articulated symbol's model: construction, copies, the extent, the record and the state
// snapshot, and the joint and event records.
#include "shapes/artic/Artic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"

// Keeps an articulated symbol as definition parts, joints, events and a matrix, and stores, loads
// and copies them. The display parts are neither copied nor stored but derived, so copying and
// both loading paths end with Rebuild. The full record and the state snapshot share SerializeBody,
// whose reading order must match its writing order.
FW_IMPLEMENT_SERIAL(kArticConn, fw::Serializable, kArticConn::kClassSchema)
FW_IMPLEMENT_SERIAL(kArticEvent, fw::Serializable, kArticEvent::kClassSchema)
FW_IMPLEMENT_SERIAL(kArticEvCR, kArticEvent, kArticEvent::kClassSchema)
FW_IMPLEMENT_SERIAL(kArticEvCS, kArticEvent, kArticEvent::kClassSchema)
FW_IMPLEMENT_SERIAL(kArtic, kShape, kArtic::kClassSchema)

// ---- Joint and event records ----

void kArticConn::Serialize(fw::Archive& archive) {
  // The record has no schema number of its own, so a field added here could not be told apart from
  // older data.
  if (archive.IsStoring()) {
    archive << parentId << childId;
    defPoint.Store(archive);
    curPoint.Store(archive);
    return;
  }
  archive >> parentId >> childId;
  defPoint.Load(archive);
  curPoint.Load(archive);
}

void kArticEvent::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << kSchema << partId;
    return;
  }
  (void)fw::SerializeSchema(archive, kSchema, L"kArticEvent");
  archive >> partId;
}

// The derived schema comes first, then the whole base record with its own schema and part id, then
// the angle. Both directions must keep this order.
void kArticEvCR::Serialize(fw::Archive& archive) {
  (void)fw::SerializeSchema(archive, kSchema, L"kArticEvCR");
  kArticEvent::Serialize(archive);
  if (archive.IsStoring()) {
    archive << angle;
  } else {
    archive >> angle;
  }
}

void kArticEvCS::Serialize(fw::Archive& archive) {
  (void)fw::SerializeSchema(archive, kSchema, L"kArticEvCS");
  kArticEvent::Serialize(archive);
  if (archive.IsStoring()) {
    archive << scaleX << scaleY;
  } else {
    archive >> scaleX >> scaleY;
  }
}

// ---- Construction ----

kArtic::kArtic() = default;

kArtic::kArtic(const kArtic& other) {
  Clear();
  CopyAttributes(other);
  parts_ = other.parts_;
  RecalcExtent();
  matrix_ = other.matrix_;
  // Joints and events are copied one by one, so the two symbols share none of them. Events go
  // through Clone to keep their derived type, and one that yields no copy is left out.
  for (const auto& joint : other.joints_) joints_.push_back(std::make_unique<kArticConn>(*joint));
  for (const auto& event : other.events_) {
    if (auto copy = event->Clone()) events_.push_back(std::move(copy));
  }
  primaryId_ = other.primaryId_;
  // The leader is not taken over from the source, unlike the primary id.
  leaderId_ = 0;
  Rebuild();
}

kArtic::~kArtic() { Clear(); }

void kArtic::Clear() {
  parts_.DeleteAll();
  SetIdentity();
  joints_.clear();
  events_.clear();
  displayParts_.DeleteAll();
}

std::unique_ptr<kShape> kArtic::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kArtic>(*this);
}

void kArtic::SetIdentity() { matrix_.SetTranslation(0, 0); }

kShape* kArtic::DisplayPart(std::int32_t id) const {
  kShape* shape = nullptr;
  // An id that is not in the map gives null.
  return displayParts_.Lookup(id, shape) ? shape : nullptr;
}

kShape* kArtic::DefinitionPart(std::int32_t id) const {
  kShape* shape = nullptr;
  return parts_.Lookup(id, shape) ? shape : nullptr;
}

// ---- Extent ----

void kArtic::RecalcExtent() {
  extent_ = LRect{};
  bool any = false;
  for (const auto& part : parts_.Members()) {
    if ((part->GetFlags() & (kFlagProjComp | kFlagBBoxExclud)) != 0) continue;
    UniteUnlessZero(extent_, any, part->Qry_BoundRect());
  }
}

// ---- Record ----

void kArtic::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << kSchema;
    kShape::Serialize(archive);
    archive << primaryId_;
    SerializeBody(archive, kSchema);
    return;
  }
  const int schema = fw::SerializeSchema(archive, kSchema, L"kArtic");
  kShape::Serialize(archive);
  archive >> primaryId_;
  // The schema read from the record, not the current one, decides whether events are expected.
  SerializeBody(archive, schema);
  Rebuild();
}

// Writes the body without a schema number, the kShape data or the primary id, so a snapshot can be
// read only by code with the same layout.
void kArtic::SerializeState(fw::Archive& archive) {
  SerializeBody(archive, kSchema);
  if (!archive.IsStoring()) Rebuild();
}

void kArtic::SerializeBody(fw::Archive& archive, int schema) {
  if (archive.IsStoring()) {
    parts_.SerializeMembers(archive);
    archive.WriteCount(joints_.size());
    for (const auto& joint : joints_) archive.WriteObject(joint.get());
    // Events exist from schema 2 on. The same test guards the reading, so a schema 1 record goes
    // straight from the joints to the matrix.
    if (schema >= 2) {
      archive.WriteCount(events_.size());
      for (const auto& event : events_) archive.WriteObject(event.get());
    }
    matrix_.Serialize(archive);
    return;
  }
  parts_.SerializeMembers(archive);
  // The extent is not in the record and has to be worked out from the parts just read.
  RecalcExtent();
  joints_.clear();
  events_.clear();
  // A joint record is at least a class reference and four numbers.
  const std::uint64_t jointCount = archive.ReadCount(2);
  for (std::uint64_t i = 0; i < jointCount; ++i) {
    auto joint = archive.ReadObjectAs<kArticConn>();
    // Null entries are refused because other code, such as the copy constructor, dereferences
    // joints and events without a test.
    if (!joint) throw fw::ArchiveException(fw::ArchiveException::kGeneric, L"kArtic: null joint");
    joints_.push_back(std::move(joint));
  }
  if (schema >= 2) {
    const std::uint64_t eventCount = archive.ReadCount(2);
    for (std::uint64_t i = 0; i < eventCount; ++i) {
      auto event = archive.ReadObjectAs<kArticEvent>();
      if (!event) {
        throw fw::ArchiveException(fw::ArchiveException::kGeneric, L"kArtic: null event");
      }
      events_.push_back(std::move(event));
    }
  }
  // Read into a local first, so matrix_ is replaced only by a 3 x 3 matrix.
  kMatrix matrix;
  matrix.Serialize(archive);
  // Parts are placed through a 3 x 3 matrix; an empty symbol's default one becomes the identity.
  if (matrix.Rows() != 3 || matrix.Cols() != 3) {
    // A wrong size is accepted only when there are neither parts nor joints to place. With a
    // single part it throws.
    if (!parts_.IsEmpty() || !joints_.empty()) {
      throw fw::ArchiveException(fw::ArchiveException::kGeneric, L"kArtic: matrix is not 3 x 3");
    }
    matrix.SetTranslation(0, 0);
  }
  matrix_ = matrix;
}
