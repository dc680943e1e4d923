// The highlight region's record and its constant answer.
#include "forms/items/fiHighlightRgn.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

FW_IMPLEMENT_SERIAL(fiHighlightRgn, formItem, 1)

void fiHighlightRgn::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"fiHighlightRgn");
  formItem::Serialize(archive);
}

std::unique_ptr<kShape> fiHighlightRgn::Clone(CloneContext* /*context*/) const {
  return CloneAs(*this);
}

std::uint32_t fiHighlightRgn::Qry_NameId() const { return kNameId; }

std::uint32_t fiHighlightRgn::Qry_ContextMenuId() const { return kContextMenu; }

bool fiHighlightRgn::Qry_HasXmlOutput() const { return false; }
