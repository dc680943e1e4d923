// The row container's record, its row flag word and its constant answers.
#include "forms/items/fiFormRow.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

// Keeps the row flag word in one field that saving, loading, flag access and attribute copying
// share, each handing the rest to formItem; loading must read in the exact order of storing.
FW_IMPLEMENT_SERIAL(fiFormRow, formItem, 1)

void fiFormRow::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"fiFormRow");
  if (archive.IsStoring()) {
    // A zero word takes one byte, any other five: the presence byte 1, then the 32-bit word.
    archive << static_cast<std::uint8_t>(rowFlags_ != 0 ? 1 : 0);
    if (rowFlags_ != 0) archive << rowFlags_;
    formItem::Serialize(archive);
    return;
  }
  rowFlags_ = 0;
  // Schema 1 has no presence byte; reading one there would shift everything after it.
  if (schema >= 2 && archive.Read<std::uint8_t>() != 0) archive >> rowFlags_;
  formItem::Serialize(archive);
  // Converted after the form item part is read, so that read cannot replace the property: schema 2
  // flags 0xA become 0x8.
  if (schema < 3 && (rowFlags_ & kRowOldAutoAdd) != 0) {
    SetProperty(kPropFormRowAutoAdd, L"20");
    rowFlags_ &= ~kRowOldAutoAdd;
  }
}

std::unique_ptr<kShape> fiFormRow::Clone(CloneContext* /*context*/) const { return CloneAs(*this); }

std::uint32_t fiFormRow::Qry_NameId() const { return kNameId; }

std::uint32_t fiFormRow::Qry_ContextMenuId() const { return kContextMenu; }

std::uint32_t fiFormRow::Qry_Flag(int word, std::uint32_t mask) const {
  if (word == kRowFlagWord) return rowFlags_ & mask;
  return formItem::Qry_Flag(word, mask);
}

void fiFormRow::SetFlag(int word, std::uint32_t mask, bool on) {
  if (word == kRowFlagWord) {
    rowFlags_ = on ? (rowFlags_ | mask) : (rowFlags_ & ~mask);
    return;
  }
  formItem::SetFlag(word, mask, on);
}

void fiFormRow::CopyAttributes(const kShape& other) {
  if (&other == this) return;
  // A source that is no row leaves the flags unchanged.
  if (const auto* row = dynamic_cast<const fiFormRow*>(&other)) rowFlags_ = row->rowFlags_;
  formItem::CopyAttributes(other);
}

bool fiFormRow::Qry_IsShown() const { return false; }

std::wstring fiFormRow::Qry_NameQualifier() const { return Qry_Property(kPropName); }
