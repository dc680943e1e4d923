// The rich-text box's record.
#include "forms/items/fiRichText.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

FW_IMPLEMENT_SERIAL(fiRichText, formItem, 1)

void fiRichText::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"fiRichText");
  formItem::Serialize(archive);
}

std::unique_ptr<kShape> fiRichText::Clone(CloneContext* /*context*/) const {
  return CloneAs(*this);
}

std::uint32_t fiRichText::Qry_NameId() const { return kNameId; }

std::uint32_t fiRichText::Qry_ContextMenuId() const { return kContextMenu; }
