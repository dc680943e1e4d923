// The combo box's record, its shown text and value, its checks and fills, its editor and the
// lists of the item property editor.
#include "forms/items/fiCombo.h"

#include <algorithm>
#include <string>

#include "forms/editors/EntryEditorFactory.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/dc/SDC.h"
#include "model/style/StyleText.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"
#include "settings/Globals.h"

// Holds a combo box's answer as a code and a text, and derives from that pair what is shown,
// handed out and checked. StoreValue writes both parts together. ComboOutVisual decides what
// Qry_DisplayText shows and ComboOutData what ValueText returns, so the shown text and the value
// can differ. The checks look at the pair as well as at ValueText. A preview is passing state,
// which copying, loading and change notices end through EndPreview.
FW_IMPLEMENT_SERIAL(fiCombo, formItem, 1)

namespace {

constexpr std::int32_t kRequiredRule = 32;

// A mode handed to the editor: 0 to 4, anything else 0.
int EditorMode(std::int32_t value) { return value >= 0 && value <= 4 ? value : 0; }

std::wstring WithoutSpaces(std::wstring text) {
  // Only the space character is removed; tabs and line breaks still count as content.
  std::erase(text, L' ');
  return text;
}

}  // namespace

// The saved pair is not copied, so the preview flag must not survive in the copy without it.
fiCombo::fiCombo(const fiCombo& other) : formItem(other) { EndPreview(); }

void fiCombo::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"fiCombo");
  formItem::Serialize(archive);
  if (archive.IsStoring()) return;
  EndPreview();
  // Only schema 2 has the code and the text after the form item part, in that order. Other schemas
  // keep what the base has loaded.
  if (schema != 2) return;
  const std::wstring code = archive.ReadString();
  const std::wstring text = archive.ReadString();
  StoreValue(code, text);
}

std::unique_ptr<kShape> fiCombo::Clone(CloneContext* /*context*/) const {
  std::unique_ptr<kShape> copy = CloneAs(*this);
  static_cast<fiCombo&>(*copy).EndPreview();
  return copy;
}

std::uint32_t fiCombo::Qry_NameId() const { return kNameId; }

std::uint32_t fiCombo::Qry_ContextMenuId() const { return kContextMenu; }

std::wstring fiCombo::Qry_Property(std::uint16_t id) const {
  std::wstring value = formItem::Qry_Property(id);
  // A list name starting with "*:" or "*<" is relative: for "*:Cities" the star stays and
  // ":Cities" is resolved. "*Cities" is returned unchanged. FindList and the editor read the name
  // through this override and so get the resolved form.
  if (id == kPropEditTable && value.size() >= 2 && value[0] == L'*' &&
      (value[1] == L':' || value[1] == L'<')) {
    return L"*" + ResolveRelativeName(value.substr(1));
  }
  return value;
}

void fiCombo::Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const {
  ids.insert(ids.end(),
             {kPropLabel, kPropFormat, kPropPromptText, kPropToolTip, kPropComboSuggestion});
}

void fiCombo::WriteSizeText(std::wostream& /*out*/, const kScale* /*scale*/,
                            int /*options*/) const {}

void fiCombo::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                             std::vector<std::uint64_t>& optionCodes) const {
  ids.insert(ids.end(),
             {1121, 17,   1117, 18, 21, 1122, 1101, 1104, 1102, 1802, 1803, 63,   1103, 1801, 1107,
              1401, 1113, 68,   69, 64, 65,   66,   59,   67,   1114, 1115, 1120, 1119, 1116});
  optionCodes.insert(
      optionCodes.end(),
      {PropBarOption(kItemFlagWord, kCaseNote), PropBarOption(kItemFlagWord, kLimitToList),
       PropBarOption(kItemFlagWord, kDynamicUnique), PropBarOption(kItemFlagWord, kRememberMe),
       PropBarOption(kItemFlagWord, kReadOnly), PropBarOption(kItemFlagWord, kShellCheck),
       PropBarOption(kCfWrap::kFlagWord, kCfWrap::kFlagFitOption),
       PropBarOption(kCfWrap::kFlagWord, kCfWrap::kFlagFitText),
       PropBarOption(kCfWrap::kFlagWord, kCfWrap::kFlagFontFollows),
       PropBarOption(kFlagWordMain, kHideInFrmEditor), PropBarOption(kFlagWordMain, kSuppressPrint),
       PropBarOption(kFlagWordMain, kSuppressXmlOut), PropBarOption(kItemFlagWord, kSuppressXmlVal),
       PropBarOption(kItemFlagWord, kRowCloneEmpty), PropBarOption(kFlagWordMain, kExcludeRowEmpty),
       PropBarOption(kFlagWordMain, kIgnoreItem)});
}

void fiCombo::Exec_SaveOriginalProps() {
  formItem::Exec_SaveOriginalProps();
  SetProperty(kPropSavedEditTableXref, formItem::Qry_Property(kPropEditTableXref));
}

void fiCombo::Ntfy_changed() {
  formItem::Ntfy_changed();
  EndPreview();
}

void fiCombo::Rira(SDC& dc) {
  // The text node is brought up to date before the base paints it, and is set only when the text
  // differs. No node is created here; ShowDisplayText can do that.
  if (ksText* node = Style.Qry_Text()) {
    const std::wstring shown = Qry_DisplayText();
    if (node->TheText != shown) node->SetText(shown);
  }
  formItem::Rira(dc);
}

// ---- Value and shown text ----

std::wstring fiCombo::Qry_DisplayText() const {
  const std::wstring code = Code();
  const std::wstring text = Text();
  switch (Qry_PropertyInt(kPropComboOutVisual)) {
    case 1:
      return code;
    case 2:
      return text;
    case 3: {
      // An empty answer shows nothing; otherwise a format such as "%1 - %2" would leave its dash
      // on the form.
      if (code.empty() && text.empty()) return {};
      std::wstring format = Qry_Property(kPropFormat);
      // A format without either placeholder is ignored: code "DE" and text "Germany" give "DE
      // Germany".
      if (format.find(L"%1") == std::wstring::npos && format.find(L"%2") == std::wstring::npos) {
        return code + L" " + text;
      }
      // One pass per placeholder, so a code holding "%2" is not replaced again.
      std::wstring shown;
      for (std::size_t i = 0; i < format.size(); ++i) {
        // With the format "%2 (%1)" the same pair gives "Germany (DE)". Any other percent sign,
        // such as "%3" or one at the end, is copied as it stands.
        if (format[i] == L'%' && i + 1 < format.size() &&
            (format[i + 1] == L'1' || format[i + 1] == L'2')) {
          shown += format[i + 1] == L'1' ? code : text;
          ++i;
        } else {
          shown += format[i];
        }
      }
      return shown;
    }
    // Any other setting shows nothing, even when an answer is stored.
    default:
      return {};
  }
}

std::wstring fiCombo::GetDisplayText(kParentResources* /*values*/) { return Qry_DisplayText(); }

std::wstring fiCombo::GetValue(kParentResources* /*values*/) { return ValueText(); }

std::wstring fiCombo::ValueText() const {
  switch (Qry_PropertyInt(kPropComboOutData)) {
    case 1: {
      const std::wstring code = Code();
      // Text typed without a matching code stands in for the code unless the item is limited to
      // its list. With the limit the value is empty, so the required check treats such an entry as
      // unanswered.
      return code.empty() && (ItemFlags() & kLimitToList) == 0 ? Text() : code;
    }
    case 2:
      return Text();
    default:
      return {};
  }
}

std::wstring fiCombo::GetExportValue(const std::wstring& modifier) {
  // The modifier picks a part of the answer regardless of ComboOutData; an unknown or empty
  // modifier falls back to that setting.
  if (fw::EqualsNoCase(modifier, L"code")) return Code();
  if (fw::EqualsNoCase(modifier, L"text")) return Text();
  return GetValue(nullptr);
}

std::wstring fiCombo::GetToolTipProperty() const {
  const std::wstring suggestion = Qry_Property(kPropComboSuggestion);
  // The part after the first bar takes precedence over ToolTip: "Pick one|From the list" gives
  // "From the list". Further bars stay in the text.
  if (const std::size_t bar = suggestion.find(L'|'); bar != std::wstring::npos) {
    return suggestion.substr(bar + 1);
  }
  return Qry_Property(kPropToolTip);
}

void fiCombo::ClearValue() {
  formItem::ClearValue();
  StoreValue(L"", L"");
}

void fiCombo::StoreValue(const std::wstring& code, const std::wstring& text) {
  SetProperty(kPropComboValueCode, code);
  SetProperty(kPropComboValueText, text);
}

void fiCombo::EndPreview() {
  // The flag and the saved pair are dropped together, without putting the pair back; the current
  // code and text remain.
  StateFlags &= ~kStatePreview;
  savedCode_.clear();
  savedText_.clear();
}

void fiCombo::ShowDisplayText(kDrawing* drawing, const ShapeIdPath* path) {
  ksText* node = Style.Qry_Text();
  // A missing text node is created only when the caller gives both the drawing and the path;
  // otherwise the call does nothing.
  if (node == nullptr && drawing != nullptr && path != nullptr) {
    node = &EnsureFormText(drawing, *path);
  }
  if (node == nullptr) return;
  const std::wstring shown = Qry_DisplayText();
  if (node->TheText != shown) node->SetText(shown);
}

std::shared_ptr<kEditTable> fiCombo::FindList(kParentResources* resources) const {
  return FindEditTable(resources, Qry_Property(kPropEditTable));
}

std::wstring fiCombo::Qry_ModifierText(kParentResources* resources) const {
  const std::wstring code = Code();
  // Without a code or a list name the result is empty and no list is looked up. A list that cannot
  // be found gives an empty text too.
  if (code.empty() || Qry_Property(kPropEditTable).empty()) return {};
  const std::shared_ptr<kEditTable> table = FindList(resources);
  return table ? table->Qry_GroupByCode(code) : std::wstring();
}

// ---- Checks and fills ----

std::wstring fiCombo::GetToolTipText() const {
  // This text is also the message of Qry_ValidationIssue, so an item's own ToolTip replaces both
  // standard messages. The hint to select from the list comes before the one for a required item,
  // because a limited item with no code may meet both conditions.
  const std::wstring tip = Qry_Property(kPropToolTip);
  if (!tip.empty()) return tip;
  if ((ItemFlags() & kLimitToList) != 0 && Code().empty()) {
    return fw::StringTable::LoadFormat(kStrSelectFromList, {Qry_DisplayLabel()});
  }
  if (WithoutSpaces(ValueText()).empty()) {
    return fw::StringTable::LoadFormat(kStrIsRequired, {Qry_DisplayLabel()});
  }
  return {};
}

int fiCombo::Qry_ValidationIssue(kLayer& /*layer*/, std::wstring& message) {
  message.clear();
  // The result is 1 when there is no issue and 0 when message is filled. A read-only item passes
  // whatever it holds.
  if ((ItemFlags() & kReadOnly) != 0) return 1;
  // A text without a code on a limited item is an entry that is not backed by the list. It is
  // reported whatever the ValidationRule; typing "Germny" with no code fails even on an optional
  // item.
  if ((ItemFlags() & kLimitToList) != 0 && Code().empty() && !Text().empty()) {
    message = GetToolTipText();
  }
  // An answer of spaces alone counts as empty, but is an issue only from rule 32 upwards.
  if (message.empty() && WithoutSpaces(ValueText()).empty() &&
      Qry_PropertyInt(kPropValidationRule) >= kRequiredRule) {
    message = GetToolTipText();
  }
  return message.empty() ? 1 : 0;
}

void fiCombo::PaintValidationHighlight(SDC& dc) {
  if ((ItemFlags() & kReadOnly) != 0 || !Qry_Property(kPropLinkItem).empty()) return;
  // The same test as in Qry_ValidationIssue, so the error fill appears for the entries reported
  // there. Linked items have already left above, although the check itself does not exempt them.
  if ((ItemFlags() & kLimitToList) != 0 && Code().empty() && !Text().empty()) {
    FillValidationError(dc);
    return;
  }
  PaintRuleHighlight(dc, true);
}

// ---- Editor ----

std::unique_ptr<feItem> fiCombo::CreateEntryControl(kShape& page, kParentResources* /*resources*/) {
  std::unique_ptr<feItem> editor = MakeEntryEditor(
      kEntryEditorFactory::Kind::kCombo, Qry_BoundRect(), Qry_Property(kPropName),
      static_cast<std::uint32_t>(page.Qry_Id()), static_cast<std::uint32_t>(Qry_Id()));
  // The settings are copied only when the factory returned a combo editor; any other result, null
  // included, is passed on as it is.
  if (auto* combo = dynamic_cast<feCombo*>(editor.get())) {
    combo->listName = Qry_Property(kPropEditTable);
    combo->showMode = EditorMode(Qry_PropertyInt(kPropComboEditShow));
    combo->completeMode = EditorMode(Qry_PropertyInt(kPropComboComplete));
    // The editor gets the same setting that Qry_DisplayText uses, here limited to the modes 0 to
    // 4.
    combo->displayMode = EditorMode(Qry_PropertyInt(kPropComboOutVisual));
    combo->limitToList = (ItemFlags() & kLimitToList) != 0;
    combo->maxChars = Qry_PropertyInt(kPropMaxChars);
  }
  return editor;
}
