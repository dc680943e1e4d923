// The light-sequence box's record.
#include "forms/items/fiLtSeq.h"

#include <algorithm>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

FW_IMPLEMENT_SERIAL(fiLtSeq, formItem, 1)

namespace {

// Words reserved ahead of reading whatever count the archive claims.
constexpr std::uint64_t kMaxReserve = 4096;

}  // namespace

void fiLtSeq::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"fiLtSeq");
  formItem::Serialize(archive);
  if (archive.IsStoring()) {
    archive.WriteCount(lamps.size());
    for (const std::uint16_t lamp : lamps) archive << lamp;
    archive << layout << alignment;
    return;
  }
  lamps.clear();
  const std::uint64_t count = archive.ReadCount(sizeof(std::uint16_t));
  lamps.reserve(static_cast<std::size_t>(std::min(count, kMaxReserve)));
  for (std::uint64_t i = 0; i < count; ++i) lamps.push_back(archive.Read<std::uint16_t>());
  archive >> layout;
  alignment = schema >= 2 ? archive.Read<std::uint8_t>() : kAlignCentre;
}

std::unique_ptr<kShape> fiLtSeq::Clone(CloneContext* /*context*/) const { return CloneAs(*this); }

std::uint32_t fiLtSeq::Qry_NameId() const { return kNameId; }

std::uint32_t fiLtSeq::Qry_ContextMenuId() const { return kContextMenu; }

bool fiLtSeq::Qry_HasXmlOutput() const { return false; }
