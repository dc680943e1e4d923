// The button's editor with the row a row action works on, the check that its row tag names one
// row, and the formula prefix.
#include <string>
#include <vector>

#include "forms/editors/EntryEditorFactory.h"
#include "forms/formula/FtFormula.h"
#include "forms/items/fiBtn.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/RowKey.h"

namespace {

// Finds the form row a button acts on and hands its id to the button's editor. Qry_TargetRow
// starts at the row of the button's own key and, depending on the action, tries that row, its
// parent, the affinity row or the nearest tagged row above. CreateEntryControl uses the answer
// both to fill the editor and to refuse one for actions 14 to 17. ValidateProperties checks the
// tag against all form rows beforehand, since the lookup itself stops at the first match.
// ApplyFormulaPrefix stands apart and passes a formula's value on to its target.
constexpr std::int32_t kStaticRow = 0;
constexpr std::int32_t kDynamicRow = 10;
// To the form window: its button editors work out again whether they are enabled.
constexpr unsigned kMsgButtonsEnable = 1806;

std::int32_t RowType(const kShape& row) { return row.Qry_PropertyInt(formItem::kPropFormRowType); }

std::int32_t RowCount(const kShape& row) { return row.Qry_PropertyInt(formItem::kPropRowCount); }

bool NamedByTag(const kShape& row, const std::wstring& tag) {
  // The lookup and ValidateProperties both go through this test, so they agree on which rows carry
  // a tag, letter case aside.
  return fw::EqualsNoCase(row.Qry_Property(formItem::kPropSavedName), tag);
}

// The first row up from the key whose saved name is the tag; null when a key on the way has no
// row or the keys run out.
kShape* TaggedRow(const kLayer& layer, const CRowKey& key, const std::wstring& tag) {
  for (CRowKey at = key; !at.IsEmpty(); at = at.Parent()) {
    kShape* row = layer.FindFormRow(at);
    if (row == nullptr) return nullptr;
    if (NamedByTag(*row, tag)) return row;
  }
  return nullptr;
}

// Actions that are not offered without their row.
bool NeedsRow(std::int32_t action) { return action >= 14 && action <= 17; }

}  // namespace

kShape* fiBtn::Qry_TargetRow(const kLayer& layer) const {
  const CRowKey key(Qry_Property(kPropRowKey));
  if (key.IsEmpty()) return nullptr;
  kShape* own = layer.FindFormRow(key);
  // Every action needs the button's own row to exist, even those that end up with a different one.
  if (own == nullptr) return nullptr;
  const std::wstring tag = Qry_Property(kPropBtnRowTag);
  kShape* target = nullptr;
  switch (Qry_PropertyInt(kPropBtnAction)) {
    case 6:
      if (RowType(*own) == kDynamicRow) target = own;
      break;
    case 14: {
      // Action 14 accepts a static or dynamic row and looks no further than the direct parent; the
      // tag plays no part.
      const auto fits = [](const kShape* row) {
        return row != nullptr && (RowType(*row) == kDynamicRow || RowType(*row) == kStaticRow);
      };
      if (fits(own)) {
        target = own;
      } else if (kShape* parent = layer.FindFormRow(key.Parent()); fits(parent)) {
        target = parent;
      }
      break;
    }
    case 15:
    case 17: {
      kShape* data = layer.FindAffinityRow(key);
      if (data != nullptr && (tag.empty() || NamedByTag(*data, tag))) {
        const std::int32_t most = data->Qry_PropertyInt(kPropRowOccursMax);
        // A maximum of 0 means no limit. With a maximum of 5, a row with a count of 4 is accepted
        // and one with 5 is not.
        if (most == 0 || RowCount(*data) < most) target = data;
      }
      if (target == nullptr) target = TaggedRow(layer, key, tag);
      break;
    }
    case 16:
      // The count has to be above 1: a row that occurs once is no target for action 16, one that
      // occurs twice is. Without a tag the button's own dynamic row is tried before the search
      // upwards.
      if (tag.empty() && RowType(*own) == kDynamicRow && RowCount(*own) > 1) {
        target = own;
      } else if (kShape* tagged = TaggedRow(layer, key, tag);
                 tagged != nullptr && RowCount(*tagged) > 1) {
        target = tagged;
      }
      break;
    default:
      break;
  }
  // A row with id 0 is treated as none, because the editor receives the row as an id in which 0
  // stands for no target.
  return target != nullptr && target->Qry_Id() != 0 ? target : nullptr;
}

std::unique_ptr<feItem> fiBtn::CreateEntryControl(kShape& page, kParentResources* /*resources*/) {
  if ((Flags & kHideInFrmEditor) != 0) return nullptr;
  const std::int32_t action = Qry_PropertyInt(kPropBtnAction);
  std::int32_t targetRowId = 0;
  // If the page is not a layer, no row can be looked up and the editor is made with target row id
  // 0.
  const auto* layer = dynamic_cast<const kLayer*>(&page);
  const CRowKey key(Qry_Property(kPropRowKey));
  if (layer != nullptr && !key.IsEmpty() && layer->FindFormRow(key) != nullptr) {
    const kShape* target = Qry_TargetRow(*layer);
    if (target == nullptr && NeedsRow(action)) return nullptr;
    if (target != nullptr) targetRowId = target->Qry_Id();
  }
  std::unique_ptr<feItem> editor = MakeEntryEditor(
      kEntryEditorFactory::Kind::kButton, Qry_BoundRect(), Qry_Property(kPropName),
      static_cast<std::uint32_t>(page.Qry_Id()), static_cast<std::uint32_t>(Qry_Id()));
  // The settings are copied only into a button editor; whatever else the factory returns, null
  // included, is passed on unchanged.
  if (auto* button = dynamic_cast<feBtn*>(editor.get())) {
    button->texts[0] = Qry_Property(kPropLabel);
    button->texts[1] = Qry_Property(kPropBtnImage);
    button->texts[2] = Qry_Property(kPropBtnToolTip);
    button->action = action;
    button->targetRowId = targetRowId;
  }
  return editor;
}

void fiBtn::ValidateProperties(kBroadcastResources* resources) {
  formItem::ValidateProperties(resources);
  // The issue is written into outputXml, so without it there is nothing to check for.
  if (resources == nullptr || resources->outputXml == nullptr) return;
  const std::wstring tag = Qry_Property(kPropBtnRowTag);
  if (tag.empty() || resources->drawing == nullptr) return;
  const kLayer* layer = resources->drawing->FindLayerByName(L"Form Entry");
  if (layer == nullptr) return;
  std::vector<kShape*> rows;
  layer->Qry_FormRows(rows);
  const kShape* first = nullptr;
  CRowKey firstKey;
  for (const kShape* row : rows) {
    if (!NamedByTag(*row, tag)) continue;
    const CRowKey key(row->Qry_Property(kPropSavedRowKey));
    // The first tagged row sets the key the others are compared with. Rows that share that key
    // count as one target, so the keys A, A, B lead to a single error at the third row, and the
    // search ends there.
    if (first == nullptr) {
      first = row;
      firstKey = key;
    } else if (!(key == firstKey)) {
      AddPropertyIssue(*resources->outputXml, L"Error", kPropName, tag,
                       L"Multiple rows have this tag name. Button cannot identify a unique row "
                       L"target");
      return;
    }
  }
}

void fiBtn::ApplyFormulaPrefix(kEventContext* context, kParentResources* resources) {
  const ftFormula* formula = CompiledFormula();
  if (formula == nullptr || formula->modifier.empty() || context == nullptr ||
      context->window == nullptr) {
    return;
  }
  // The value is applied before the message is posted, so the buttons judge their state after the
  // target has changed.
  ApplyTargetValue(resources, Qry_ValueText(resources, L""), formula->modifier);
  // The window's button editors enable themselves again unless their item is ReadOnly.
  context->window->PostFormMessage(kMsgButtonsEnable, 0, 0);
}
