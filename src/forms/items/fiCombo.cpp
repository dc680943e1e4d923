// The combo box's record with the value strings of schema 2, and its export values.
#include "forms/items/fiCombo.h"

#include <string>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"

FW_IMPLEMENT_SERIAL(fiCombo, formItem, 1)

void fiCombo::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"fiCombo");
  formItem::Serialize(archive);
  if (archive.IsStoring() || schema != 2) return;
  const std::wstring code = archive.ReadString();
  const std::wstring text = archive.ReadString();
  SetProperty(kPropComboValueCode, code);
  SetProperty(kPropComboValueText, text);
}

std::unique_ptr<kShape> fiCombo::Clone(CloneContext* /*context*/) const { return CloneAs(*this); }

std::uint32_t fiCombo::Qry_NameId() const { return kNameId; }

std::uint32_t fiCombo::Qry_ContextMenuId() const { return kContextMenu; }

std::wstring fiCombo::GetExportValue(const std::wstring& modifier) {
  if (fw::EqualsNoCase(modifier, L"code")) return Qry_Property(kPropComboValueCode);
  if (fw::EqualsNoCase(modifier, L"text")) return Qry_Property(kPropComboValueText);
  return GetValue(nullptr);
}
