// The inert structure record: read and stored back field for field.
#include "shapes/structures/Struct.h"

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"

// Carries a structure's walls, angle and print flags through an archive in one fixed order, with a
// shorter state path that leaves the walls out.
FW_IMPLEMENT_SERIAL(scStruct, kShape, 1)

scStruct::scStruct() = default;

scStruct::~scStruct() = default;

void scStruct::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kShape::Serialize(archive);
  // Serves both directions by itself, so it stands before the branch; its place fixes where the
  // angle follows.
  walls_.SerializeMembers(archive);
  if (archive.IsStoring()) {
    archive << angle_ << printFlags_;
  } else {
    archive >> angle_ >> printFlags_;
  }
}

void scStruct::SerializeState(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << angle_ << printFlags_;
  } else {
    archive >> angle_ >> printFlags_;
  }
}
