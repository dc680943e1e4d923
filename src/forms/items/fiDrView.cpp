// The diagram viewport's record with the scene name of old records.
#include "forms/items/fiDrView.h"

#include <string>

#include "forms/editors/EntryEditorFactory.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/style/StyleText.h"

// Registers the item for archives and supplies its copy, ids, entry editor and stored record.
// Serialize puts the schema number before the form item's part; its later steps run on loading.
FW_IMPLEMENT_SERIAL(fiDrView, formItem, 1)

fiDrView::fiDrView(const fiDrView& other) : formItem(other) {}

fiDrView::~fiDrView() = default;

void fiDrView::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"fiDrView");
  formItem::Serialize(archive);
  if (archive.IsStoring()) return;
  pending_.reset();
  if (schema >= 2) return;
  // Neither value is used, but both have to be read to bring the archive past them to whatever
  // follows this item.
  static_cast<void>(archive.Read<std::int32_t>());
  static_cast<void>(archive.ReadString());
  const std::wstring text = Qry_Text();
  // An old record without a text names no scene, so LinkScene and the style stay as the form item
  // part loaded them.
  if (text.empty()) return;
  SetProperty(kPropLinkScene, text);
  Style.RemoveNodeOfClass(ksText::StaticClass());
}

std::unique_ptr<kShape> fiDrView::Clone(CloneContext* /*context*/) const { return CloneAs(*this); }

std::uint32_t fiDrView::Qry_NameId() const { return kNameId; }

std::uint32_t fiDrView::Qry_ContextMenuId() const { return kContextMenu; }

std::unique_ptr<feItem> fiDrView::CreateEntryControl(kShape& page,
                                                     kParentResources* /*resources*/) {
  return MakeEntryEditor(kEntryEditorFactory::Kind::kViewport, Qry_BoundRect(),
                         Qry_Property(kPropName), static_cast<std::uint32_t>(page.Qry_Id()),
                         static_cast<std::uint32_t>(Qry_Id()));
}
