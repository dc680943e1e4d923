// The break record and its object-array form.
#include "shapes/streets/Zone.h"

#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"

FW_IMPLEMENT_SERIAL(kZone, fw::Serializable, kZone::kSchema)

void kZone::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << start << end << lineLength;
  } else {
    archive >> start >> end >> lineLength;
  }
}

void SerializeZones(fw::Archive& archive, kZoneArray& zones) {
  if (archive.IsStoring()) {
    archive.WriteCount(zones.size());
    for (const auto& zone : zones) archive.WriteObject(zone.get());
    return;
  }
  zones.clear();
  // A record is at least its class reference (2 bytes) and three doubles.
  const std::uint64_t count = archive.ReadCount(26);
  kZoneArray read;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::unique_ptr<kZone> zone = archive.ReadObjectAs<kZone>();
    if (!zone) {
      throw fw::ArchiveException(fw::ArchiveException::kBadClass,
                                 L"kZone: the break list holds a null reference");
    }
    read.push_back(std::move(zone));
  }
  zones = std::move(read);
}
