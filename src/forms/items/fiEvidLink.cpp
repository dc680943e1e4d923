// The image viewport's record.
#include "forms/items/fiEvidLink.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

FW_IMPLEMENT_SERIAL(fiEvidLink, formItem, 1)

void fiEvidLink::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"fiEvidLink");
  formItem::Serialize(archive);
}

std::unique_ptr<kShape> fiEvidLink::Clone(CloneContext* /*context*/) const {
  return CloneAs(*this);
}

std::uint32_t fiEvidLink::Qry_NameId() const { return kNameId; }

std::uint32_t fiEvidLink::Qry_ContextMenuId() const { return kContextMenu; }
