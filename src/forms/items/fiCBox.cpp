// The check box's record with the ticked state of schema 1.
#include "forms/items/fiCBox.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

FW_IMPLEMENT_SERIAL(fiCBox, formItem, 1)

void fiCBox::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"fiCBox");
  formItem::Serialize(archive);
  if (archive.IsStoring() || schema >= 2) return;
  SetFlag(kItemFlagWord, kCBoxChecked, archive.Read<std::uint8_t>() != 0);
  static_cast<void>(archive.ReadString());
}

std::unique_ptr<kShape> fiCBox::Clone(CloneContext* /*context*/) const { return CloneAs(*this); }

std::uint32_t fiCBox::Qry_NameId() const { return kNameId; }

std::uint32_t fiCBox::Qry_ContextMenuId() const { return kContextMenu; }
