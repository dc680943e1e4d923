// The text box's record and the upgrade of old text boxes.
#include "forms/items/fiText.h"

#include <algorithm>

#include "foundation/TextRoutines.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/LogFont.h"
#include "model/style/StyleText.h"

// Loads, stores and clones the text box, and converts records of schema 1 as they are read. The
// conversion runs after the form item part has loaded, because it overwrites flags, font,
// alignment, margin and fill that belong to the loaded item.
FW_IMPLEMENT_SERIAL(fiText, formItem, 1)

void fiText::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"fiText");
  formItem::Serialize(archive);
  // Storing ends here, so saving neither empties the laid-out lines nor changes the item.
  if (archive.IsStoring()) return;
  lines.clear();
  if (schema < 2) UpgradeOldTextBox();
}

void fiText::UpgradeOldTextBox() {
  SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText | kCfWrap::kFlagFitOption, true);
  SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFontFollows, false);
  SetFlag(kItemFlagWord, kTextMultiline, false);
  if (ksText* text = Style.Qry_Text()) {
    fw::LogFont font = FormItemFont(kOldFontHeight);
    font.weight = kOldFontWeight;
    text->Font = font;
    text->AlignHorz = 0;
    text->AlignVert = 0;
    text->MarginPts = 0;
    text->FreeLayout();
  }
  Style.SetNoFill();
}

std::unique_ptr<kShape> fiText::Clone(CloneContext* /*context*/) const {
  std::unique_ptr<kShape> clone = CloneAs(*this);
  // Only a linked box's clone loses its text; the source item keeps its own.
  if (!Qry_Property(kPropLinkItem).empty()) {
    if (ksText* text = clone->GetStyle().Qry_Text()) text->SetText(L"");
  }
  return clone;
}

std::uint32_t fiText::Qry_NameId() const { return kNameId; }

std::uint32_t fiText::Qry_ContextMenuId() const { return kContextMenu; }
