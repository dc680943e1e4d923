// The command button's record and its constant answers.
#include "forms/items/fiBtn.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

FW_IMPLEMENT_SERIAL(fiBtn, formItem, 1)

void fiBtn::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"fiBtn");
  formItem::Serialize(archive);
}

std::unique_ptr<kShape> fiBtn::Clone(CloneContext* /*context*/) const { return CloneAs(*this); }

std::uint32_t fiBtn::Qry_NameId() const { return kNameId; }

std::uint32_t fiBtn::Qry_ContextMenuId() const { return kContextMenu; }

void fiBtn::StoreToXmlPath(fw::XmlDocument& /*xml*/, CDravelinDoc* /*document*/, kDrawing* /*page*/,
                           const std::wstring& /*prefix*/, kXmlInstanceList* /*instances*/,
                           const std::wstring& /*instanceKey*/, kParentResources* /*values*/,
                           std::map<std::wstring, std::wstring>* /*errors*/) {}

bool fiBtn::Qry_HasXmlOutput() const { return false; }
