/*
 * Asks for a template's file, label, group and texts and turns the first diagram of the active
 * case frame's document into an SVG template. PromptSaveAsTemplate collects the SVG text and the
 * template folders, then builds, prepares and shows the dialog. ConfirmPath reads the controls,
 * refuses a missing label, a typed group that was not added and a path outside the template
 * folders, and writes the metadata into the dialog's own document. SaveAndRegister then writes the
 * file and tells the catalogue. The combo box and groups_ share their item ids, so a group has to
 * be entered in both.
 */
#include "frame/FileDlgSaveAsTemplate.h"

#include <set>
#include <string>

#include "app/AppCommon.h"
#include "app/AppMessageBox.h"
#include "app/CaseFrames.h"
#include "document/DravelinDoc.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "templates/TemplateDatabaseManager.h"

namespace {

constexpr const char* kScope = "FileDlgSaveAsTemplate";

// The first added group gets 201, behind the ids 100 to 200 that up to 101 catalogue groups take.
unsigned& Counter() {
  static unsigned counter = 200;
  return counter;
}

void ShowText(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) {
    app->DisplayMessageText(text, flags);
    return;
  }
  fw::MessageBox::Show(text, flags);
}

}  // namespace

unsigned FileDlgSaveAsTemplate::GroupCounter() { return Counter(); }

bool WriteTemplateMetadata(fw::XmlDocument& svg, const std::wstring& group,
                           const std::wstring& label, const std::wstring& description,
                           const std::wstring& keywords) {
  svg.ResetPos();
  if (!svg.FindElem(L"svg")) return false;
  svg.ResetChildPos();
  if (!svg.FindChildElem(L"metadata")) {
    // Reset again after the failed search, so that the new element goes in before the other
    // children.
    svg.ResetChildPos();
    if (!svg.InsertChildElem(L"metadata")) return false;
  }
  // From here on the children searched are those of metadata; OutOfElem below steps back out
  // again.
  if (!svg.IntoElem()) return false;
  svg.ResetChildPos();
  if (!svg.FindChildElem(L"template")) {
    svg.ResetChildPos();
    if (!svg.InsertChildElem(L"template")) return false;
  }
  // An existing template element is reused, so a diagram that already was a template keeps a
  // single one.
  svg.SetChildAttrib(L"sgroup", group);
  svg.SetChildAttrib(L"sname", label);
  svg.SetChildAttrib(L"sdescription", description);
  svg.SetChildAttrib(L"skeywords", keywords);
  svg.OutOfElem();
  return true;
}

FileDlgSaveAsTemplate::FileDlgSaveAsTemplate(const std::map<std::wstring, std::wstring>& folders,
                                             const std::wstring& svg,
                                             CTemplateDatabaseManager* manager)
    : FileDialog(Kind::kSave), folders_(folders), manager_(manager) {
  if (!svg_.SetDoc(svg)) KLOG(Log::kWrn, kScope, "The diagram is no XML document");
  // Without a dialog object no control is added; PromptSaveAsTemplate asks HasDialogObject before
  // it goes on.
  if (!CreateDialogObject()) return;
  for (const auto& [path, name] : folders_) {
    // Each accepted place also becomes the current folder, so the last accepted one in path order
    // stays set.
    if (AddPlaceAtTop(path)) SetFolder(path);
  }
  const auto text = [](unsigned id) { return fw::StringTable::Load(id); };
  StartVisualGroup(kGroupLabel, text(ids::strings::kTemplateLabelPrompt));
  AddEditBox(kEditLabel, L"");
  EndVisualGroup();
  StartVisualGroup(kGroupGroup, text(ids::strings::kTemplateGroupPrompt));
  AddComboBox(kComboGroup);
  std::set<std::string> known;
  // The result may be ignored, as an empty set just leaves the combo box without catalogue groups.
  // The set gives the names sorted and without duplicates.
  if (manager_ != nullptr) static_cast<void>(manager_->GetTemplateGroups(known));
  unsigned item = kFirstGroupItem;
  for (const std::string& name : known) {
    const std::wstring shown = fw::Utf8ToWide(name);
    AddControlItem(kComboGroup, item, shown);
    groups_[item] = shown;
    ++item;
  }
  SetSelectedControlItem(kComboGroup, kFirstGroupItem);
  EndVisualGroup();
  StartVisualGroup(kGroupNewGroup, text(ids::strings::kTemplateNewGroupPrompt));
  AddEditBox(kEditNewGroup, L"");
  AddPushButton(kButtonAddGroup, text(ids::strings::kTemplateAddGroup));
  EndVisualGroup();
  StartVisualGroup(kGroupDescription, text(ids::strings::kTemplateDescriptionPrompt));
  AddEditBox(kEditDescription, L"");
  EndVisualGroup();
  StartVisualGroup(kGroupKeywords, text(ids::strings::kTemplateKeywordsPrompt));
  AddEditBox(kEditKeywords, L"");
  EndVisualGroup();
}

void FileDlgSaveAsTemplate::PrepareTemplateSave() {
  SetFileTypes({{fw::StringTable::Load(ids::strings::kTemplateFilter), L"*.svg"}});
  SetFileTypeIndex(1);
  SetTitle(fw::StringTable::Load(ids::strings::kSaveAsTemplateTitle));
  SetDefaultExtension(L".svg");
  SetStrictFileTypes(true);
}

void FileDlgSaveAsTemplate::OnButtonClicked(unsigned control) {
  if (control == kButtonAddGroup) AddGroup();
}

void FileDlgSaveAsTemplate::AddGroup() {
  // The counter moves on even when the text turns out to be empty, so ids may have gaps but are
  // not handed out twice.
  const unsigned id = ++Counter();
  if (groups_.count(id) != 0) return;
  const std::wstring text = fw::Trim(GetEditBoxText(kEditNewGroup));
  if (text.empty()) return;
  AddControlItem(kComboGroup, id, text);
  groups_[id] = text;
  // The new group is selected at once, so a confirmation right after the button uses it.
  SetSelectedControlItem(kComboGroup, id);
}

bool FileDlgSaveAsTemplate::OnFileOk() { return ConfirmPath(ConfirmingPath()); }

bool FileDlgSaveAsTemplate::ConfirmPath(const std::wstring& path) {
  label = GetEditBoxText(kEditLabel);
  description = GetEditBoxText(kEditDescription);
  keywords = GetEditBoxText(kEditKeywords);
  // Text left in the new group box must match a name in groups_, ignoring case. A typed "Roads"
  // that was not added stops here with a hint. Once it is added, or when "roads" is known, the
  // confirmation goes on, but with the group selected in the combo box, not the typed one.
  const std::wstring newGroup = fw::Trim(GetEditBoxText(kEditNewGroup));
  if (!newGroup.empty()) {
    bool known = false;
    for (const auto& [id, name] : groups_) known = known || fw::EqualsNoCase(name, newGroup);
    if (!known) {
      const std::wstring first =
          fw::StringTable::LoadFormat(ids::strings::kTemplateGroupNotAdded, {newGroup});
      const std::wstring second =
          fw::StringTable::LoadFormat(ids::strings::kTemplateGroupAddHint, {newGroup});
      if (CAppCommon* app = CAppCommon::Current()) {
        app::EnhancedMessage message;
        message.content = first;
        message.expandedInformation = second;
        static_cast<void>(app->DisplayEnhancedMessageBox(message, fw::kMbIconWarning));
      } else {
        fw::MessageBox::Show(first + L"\n" + second, fw::kMbIconWarning);
      }
      return false;
    }
  }
  // No selection, or an id that groups_ does not hold, gives an empty group, and that is accepted.
  const std::optional<unsigned> selected = GetSelectedControlItem(kComboGroup);
  const auto found = selected ? groups_.find(*selected) : groups_.end();
  group = found != groups_.end() ? found->second : std::wstring();
  if (label.empty()) {
    ShowText(fw::StringTable::Load(ids::strings::kTemplateNeedsLabel), fw::kMbIconWarning);
    return false;
  }
  // Failing to write the metadata is only logged; the confirmation goes on with the document as it
  // is.
  if (!WriteTemplateMetadata(svg_, group, label, description, keywords))
    KLOG(Log::kWrn, kScope, "The diagram has no svg element: no template metadata");
  filePath = path;
  folder = path.empty() ? std::wstring() : FileUtil::GetParentPath(path);
  if (!folder.empty() && FileUtil::IsFolderInFolderMap(folder, folders_)) {
    static_cast<void>(SaveAndRegister());
    return true;
  }
  ShowText(fw::StringTable::Load(ids::strings::kCustomTemplateFoldersHint), fw::kMbIconWarning);
  return false;
}

bool FileDlgSaveAsTemplate::SaveAndRegister() {
  // The file comes first: when it cannot be written, the catalogue gets no entry for it. Without a
  // manager the written file alone counts as success.
  if (!svg_.Save(filePath)) {
    ShowText(svg_.GetError(), fw::kMbIconWarning);
    return false;
  }
  if (manager_ != nullptr)
    return manager_->PutTemplate(fw::WideToUtf8(filePath), fw::WideToUtf8(group));
  return true;
}

bool PromptSaveAsTemplate(std::wstring& path) {
  CAppCommon* app = CAppCommon::Current();
  if (app == nullptr) return false;
  app::CaseFrames* frames = app->CaseFramesOf();
  CDravelinDoc* doc = frames != nullptr ? frames->ActiveDocument() : nullptr;
  const kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  const kDrawing* diagram = workbook != nullptr ? workbook->Qry_DiagramSceneAt(0) : nullptr;
  if (diagram == nullptr) return false;
  // The dialog keeps just a raw pointer to the manager and a reference to the folders, so both are
  // held here until it is gone.
  const std::shared_ptr<CTemplateDatabaseManager> manager = app->TemplateDbMgr();
  std::map<std::wstring, std::wstring> folders;
  if (manager) {
    for (const auto& [folder, name] : manager->GetTemplateFolders())
      folders[fw::Utf8ToWide(folder)] = fw::Utf8ToWide(name);
  }
  FileDlgSaveAsTemplate dialog(folders, diagram->Qry_SvgText(), manager.get());
  if (!dialog.HasDialogObject()) return false;
  dialog.PrepareTemplateSave();
  if (!dialog.Show(nullptr)) return false;
  path = dialog.filePath;
  return true;
}
