// The check box's record, its lists for the property editor, the group lookups, its texts and
// value, its XML, its check and its editor.
#include "forms/items/fiCBox.h"

#include "forms/editors/EntryEditorFactory.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

// A check box keeps its state in the single flag kCBoxChecked and derives its texts and value from
// it. Boxes with the same group name act as one field: the ticked member supplies the value, the
// first member writes the XML element, and the first check box reports a missing choice. These
// group answers are worked out anew from the layer's members on each call, so there is no stored
// group state to keep in step. The order of the members in the layer therefore matters.
FW_IMPLEMENT_SERIAL(fiCBox, formItem, 1)

namespace {

// Compared as a threshold: a validation rule of 32 or more makes a choice in the group required,
// 31 does not.
constexpr std::int32_t kRequiredRule = 32;
constexpr wchar_t kFormEntry[] = L"Form Entry";

// Group members can be shapes of any kind, so the kind is checked before the cast.
fiCBox* AsCheckBox(kShape* shape) {
  return shape != nullptr && shape->IsKindOf(fiCBox::StaticClass()) ? static_cast<fiCBox*>(shape)
                                                                    : nullptr;
}

kLayer* FormEntryLayer(kDrawing* page) {
  return page != nullptr ? page->FindLayerByName(kFormEntry) : nullptr;
}

}  // namespace

void fiCBox::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"fiCBox");
  formItem::Serialize(archive);
  // Schema 1 records have a tick byte and a text after the form item part. Both must be read, in
  // this order, although the text is dropped; otherwise the archive would stand in the middle of
  // this record when the next one is read.
  if (archive.IsStoring() || schema >= 2) return;
  SetFlag(kItemFlagWord, kCBoxChecked, archive.Read<std::uint8_t>() != 0);
  static_cast<void>(archive.ReadString());
}

std::unique_ptr<kShape> fiCBox::Clone(CloneContext* /*context*/) const { return CloneAs(*this); }

std::uint32_t fiCBox::Qry_NameId() const { return kNameId; }

std::uint32_t fiCBox::Qry_ContextMenuId() const { return kContextMenu; }

void fiCBox::Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const {
  ids.insert(ids.end(), {kPropLabel, kPropToolTip});
}

void fiCBox::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                            std::vector<std::uint64_t>& optionCodes) const {
  ids.insert(ids.end(), {1121, 17, 1117, 18, 1601, 21, 1101, 1102, 52, 109, 62, 1107, 1103, 54, 84,
                         93, 1113, 1114, 1115});
  optionCodes.insert(
      optionCodes.end(),
      {PropBarOption(kItemFlagWord, kCBoxChecked), PropBarOption(kItemFlagWord, kCaseNote),
       PropBarOption(kItemFlagWord, kReadOnly), PropBarOption(kFlagWordMain, kHideInFrmEditor),
       PropBarOption(kFlagWordMain, kSuppressPrint), PropBarOption(kFlagWordMain, kExcludeRowEmpty),
       PropBarOption(kFlagWordMain, kIgnoreItem)});
}

void fiCBox::Exec_SaveOriginalProps() {
  formItem::Exec_SaveOriginalProps();
  SetProperty(kPropSavedGroup, Qry_Property(kPropGroup));
}

// This is the bare state; the value the form works with is CboxSelValue and comes from GetValue.
std::wstring fiCBox::Qry_Text() const { return Qry_Checked() ? L"1" : L"0"; }

// ---- Groups ----

std::vector<kShape*> fiCBox::Qry_GroupMembers(const std::wstring& group, kLayer& layer) {
  std::vector<kShape*> members;
  for (const auto& member : layer.Manager().Members()) {
    // Names are compared exactly, letter case included, and the members keep the layer's order. An
    // empty name would match all shapes without a group, which is why FindCheckedInGroup and
    // FindGroupLeader turn it away first.
    if (member && member->Qry_Property(kPropGroup) == group) members.push_back(member.get());
  }
  return members;
}

fiCBox* fiCBox::FindCheckedInGroup(const std::wstring& group, kLayer& layer) {
  if (group.empty()) return nullptr;
  for (kShape* member : Qry_GroupMembers(group, layer)) {
    fiCBox* box = AsCheckBox(member);
    // If several boxes are ticked, the first in member order counts.
    if (box != nullptr && box->Qry_Checked()) return box;
  }
  return nullptr;
}

fiCBox* fiCBox::FindGroupLeader(const std::wstring& group, kLayer& layer) {
  if (group.empty()) return nullptr;
  const std::vector<kShape*> members = Qry_GroupMembers(group, layer);
  // The leader is the first member of any kind, so the answer is null when that member is not a
  // check box, even if check boxes follow it.
  return members.empty() ? nullptr : AsCheckBox(members.front());
}

std::wstring fiCBox::Qry_GroupValue(fiCBox& box, kLayer& layer) {
  const std::wstring group = box.Qry_Property(kPropGroup);
  // GetValue ignores its argument, so null can be passed here and below.
  if (group.empty()) return box.GetValue(nullptr);
  fiCBox* checked = FindCheckedInGroup(group, layer);
  return checked != nullptr ? checked->GetValue(nullptr) : std::wstring();
}

std::wstring fiCBox::Qry_ImplicitValue(kLayer& layer) {
  const std::vector<kShape*> members = Qry_GroupMembers(Qry_Property(kPropGroup), layer);
  // Only a group with exactly one member has an implicit value; with two or more the answer is
  // empty.
  if (members.size() != 1) return {};
  kShape& only = *members.front();
  if (only.Qry_Flag(kItemFlagWord, kCBoxChecked) == 0) return L"False";
  formItem* item = AsFormItem(&only);
  const std::wstring value = item != nullptr ? item->GetValue(nullptr) : std::wstring();
  // A ticked box without a value of its own still needs a text that differs from the empty answer
  // and from "False".
  return value.empty() ? L"AutoChecked" : value;
}

// ---- Texts and value ----

std::wstring fiCBox::GetDisplayText(kParentResources* values) {
  const std::wstring group = Qry_Property(kPropGroup);
  if (group.empty()) return Qry_Text();
  // A grouped box shows the label of the ticked member, which can be another box, so it needs the
  // layer to search. Without one the text is empty.
  if (values == nullptr || values->layer == nullptr) return {};
  fiCBox* checked = FindCheckedInGroup(group, *values->layer);
  return checked != nullptr ? checked->Qry_Property(kPropLabel) : std::wstring();
}

std::wstring fiCBox::GetValue(kParentResources* /*values*/) {
  return Qry_Checked() ? Qry_Property(kPropCboxSelValue) : std::wstring();
}

void fiCBox::ClearValue() {
  formItem::ClearValue();
  SetFlag(kItemFlagWord, kCBoxChecked, false);
}

void fiCBox::CopyIdentityFrom(const kShape& other, const std::wstring& selector) {
  formItem::CopyIdentityFrom(other, selector);
  // The group is a name shared between boxes, so it is qualified by the same shape as the item's
  // own names.
  QualifyNameProperty(kPropGroup, other);
}

// ---- XML ----

void fiCBox::StoreToXmlPath(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                            const std::wstring& prefix, kXmlInstanceList* instances,
                            const std::wstring& instanceKey, kParentResources* values,
                            std::map<std::wstring, std::wstring>* errors) {
  const std::wstring group = Qry_Property(kPropGroup);
  if (!group.empty()) {
    kLayer* layer = FormEntryLayer(page);
    if (layer == nullptr) return;
    const std::vector<kShape*> members = Qry_GroupMembers(group, *layer);
    // All boxes of the group come through here, but only the first member goes on, which leaves
    // one element per group. Members are compared by id. A grouped box also writes nothing when
    // the page has no form layer.
    if (members.empty() || members.front()->Qry_Id() != Qry_Id()) return;
  }
  formItem::StoreToXmlPath(xml, document, page, prefix, instances, instanceKey, values, errors);
}

void fiCBox::StoreDataToXml(fw::XmlDocument& xml, CDravelinDoc* /*document*/, kDrawing* page,
                            kParentResources* /*values*/,
                            std::map<std::wstring, std::wstring>* /*errors*/) {
  std::wstring data;
  if (Qry_Property(kPropGroup).empty()) {
    data = GetValue(nullptr);
  } else if (kLayer* layer = FormEntryLayer(page)) {
    // The writing box is the group's first member and may itself be unticked, so the value is
    // taken from whichever member is ticked. With none ticked the data is written empty.
    data = Qry_GroupValue(*this, *layer);
  }
  xml.SetData(data);
}

void fiCBox::LoadDataFromXml(fw::XmlDocument& xml, kParentResources* /*resources*/) {
  // The flag is set or cleared by an exact comparison. When two boxes with the values Y and N both
  // read the text N, the first is cleared and the second ticked.
  SetFlag(kItemFlagWord, kCBoxChecked, xml.GetData() == Qry_Property(kPropCboxSelValue));
}

// ---- Check and editor ----

int fiCBox::Qry_ValidationIssue(kLayer& layer, std::wstring& message) {
  message.clear();
  const std::wstring group = Qry_Property(kPropGroup);
  // The answer 1 means no issue and 0 means that message holds one. A ticked box or one without a
  // group passes at once.
  if (Qry_Checked() || group.empty()) return 1;
  fiCBox* first = nullptr;
  bool ticked = false;
  for (kShape* member : Qry_GroupMembers(group, layer)) {
    fiCBox* box = AsCheckBox(member);
    if (box == nullptr) continue;
    if (first == nullptr) first = box;
    ticked = ticked || box->Qry_Checked();
  }
  // Only the first check box of the group may report, so an unanswered group gives one message
  // instead of one per box. A tick anywhere in the group settles it.
  if (first != this || ticked) return 1;
  // The rule and the ReadOnly flag are those of this first box; settings on the other members have
  // no effect on the check.
  if (Qry_PropertyInt(kPropValidationRule) < kRequiredRule || (ItemFlags() & kReadOnly) != 0) {
    return 1;
  }
  message = GetToolTipText();
  return 0;
}

std::unique_ptr<feItem> fiCBox::CreateEntryControl(kShape& page, kParentResources* /*resources*/) {
  return MakeEntryEditor(kEntryEditorFactory::Kind::kCheckbox, Qry_BoundRect(),
                         Qry_Property(kPropName), static_cast<std::uint32_t>(page.Qry_Id()),
                         static_cast<std::uint32_t>(Qry_Id()));
}
