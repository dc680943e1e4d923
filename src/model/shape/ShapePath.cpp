// The shape path record: schema byte, then drawing, layer, shape and part ids.
#include "model/shape/ShapePath.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

FW_IMPLEMENT_SERIAL(kShapePath, fw::Serializable, 1)

void kShapePath::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kShapePath");
  if (archive.IsStoring()) {
    archive << DrawingId << LayerId << ShapeId << PartId;
    return;
  }
  archive >> DrawingId >> LayerId >> ShapeId >> PartId;
}
