// The shape path record: schema byte, then drawing, layer, shape and part ids.
#include "model/shape/ShapePath.h"

#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"

FW_IMPLEMENT_SERIAL(kShapePath, fw::Serializable, 1)

void kShapePath::Serialize(fw::Archive& archive) {
  const int schema = SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    archive << DrawingId << LayerId << ShapeId << PartId;
    return;
  }
  if (schema > kSchema) {
    throw fw::ArchiveException(fw::ArchiveException::kBadSchema,
                               L"kShapePath: record schema " + std::to_wstring(schema) +
                                   L" is newer than the newest known schema " +
                                   std::to_wstring(kSchema));
  }
  archive >> DrawingId >> LayerId >> ShapeId >> PartId;
}
