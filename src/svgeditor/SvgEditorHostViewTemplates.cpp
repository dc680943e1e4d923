// The SVG editor host view's template side: the page's template actions (delete a template,
// edit its properties, edit its diagram) and the commands that move a diagram between the
// editor and files (save as template, template properties, save and load an SVG diagram).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppCommon.h"
#include "app/AppMessageBox.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "foundation/JsonEntry.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "frame/FileDlgExportDgm.h"
#include "frame/FileDlgSaveAsTemplate.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/ui/CommandRouter.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ui/FilePrompt.h"
#include "svgeditor/ProgressWhenNeeded.h"
#include "svgeditor/SvgEditorHostView.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/ui/TemplatePropertiesDlg.h"

namespace svg {

namespace {

constexpr const char* kScope = "CSvgEditorHostView";
namespace str = ids::strings;
namespace cmd = ids::commands;

// Every open case frame refreshes its editors' template lists.
constexpr unsigned kMsgRefreshTemplateManagers = 1895;
// OnFileTemplateProperties cuts a longer template name to this many characters before the
// properties dialog gets it.
constexpr std::size_t kNameLimit = 50;

// One set of replaceable functions shared by all host views and built on first use. A member that
// is not set means that the application object or the real dialog does the work.
CSvgEditorHostView::TemplateServices& Services() {
  static CSvgEditorHostView::TemplateServices services;
  return services;
}

// A function set in Services takes precedence, even if it returns null. Without it and without an
// application object the result is null, so callers test it before use.
std::shared_ptr<CTemplateDatabaseManager> Manager() {
  if (Services().manager) return Services().manager();
  CAppCommon* app = CAppCommon::Current();
  return app != nullptr ? app->TemplateDbMgr() : nullptr;
}

// Called after a template was deleted or its properties were changed, so that open frames do not
// go on listing the old state.
void BroadcastRefresh() {
  if (Services().broadcast) {
    Services().broadcast(kMsgRefreshTemplateManagers);
  } else if (CAppCommon* app = CAppCommon::Current()) {
    app->BroadcastToDocumentFrames(kMsgRefreshTemplateManagers);
  }
}

int ShowText(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) return app->DisplayMessageText(text, flags);
  return fw::MessageBox::Show(text, flags);
}

// The text, then the further texts: the first heads the box, the others follow the text.
void ShowEnhanced(const std::wstring& text, const std::vector<std::wstring>& further,
                  unsigned flags) {
  // With further = {"Unable to edit", "C:\a.svg"} and text "Read-only", the heading is "Unable to
  // edit" and the content is "Read-only", a line break and the path. Empty further texts are
  // skipped and leave no blank line.
  app::EnhancedMessage message;
  message.content = text;
  if (!further.empty()) message.instruction = further[0];
  for (std::size_t i = 1; i < further.size(); ++i) {
    if (further[i].empty()) continue;
    message.content += (message.content.empty() ? L"" : L"\n") + further[i];
  }
  // The plain message box has no separate heading, so the fallback puts the instruction on a line
  // above the content.
  if (CAppCommon* app = CAppCommon::Current()) {
    (void)app->DisplayEnhancedMessageBox(message, flags);
    return;
  }
  (void)fw::MessageBox::Show(
      message.instruction.empty() ? message.content : message.instruction + L"\n" + message.content,
      flags);
}

// The "msg" of the document's "file_error" result; empty when its result names none.
std::wstring FileErrorMessage(const fw::XmlDocument& document) {
  // The result is itself parsed as XML. Text that does not parse and text without that element
  // both give an empty message, and the caller decides what to show then.
  fw::XmlDocument result;
  if (!result.SetDoc(document.GetResult()) || !result.FindElem(L"file_error")) return {};
  return result.GetAttrib(L"msg");
}

// The diagram request of the template commands: no views, map errors ignored, no field
// measurements nor external links.
std::wstring TemplateRequestOptions() {
  // OnSaveAsTemplate and OnFileTemplateProperties both use this request, so a saved template and
  // one whose properties are edited come from the same kind of diagram text.
  return JsonUtil::EntriesToString({{L"ignoreMapError", true},
                                    {L"includeViews", false},
                                    {L"includeFieldMeasurements", false},
                                    {L"excludeExternalLinks", true},
                                    {L"viewKey", std::int32_t{0}}});
}

}  // namespace

// Replaces the whole set at once: a function left empty in the new set returns to its default,
// even if an earlier set had filled it.
void CSvgEditorHostView::SetTemplateServices(TemplateServices services) {
  Services() = std::move(services);
}

void CSvgEditorHostView::InstallTemplateCommands() {
  fw::ui::CommandRouter& commands = Commands();
  commands.On(cmd::kSaveAsTemplate, [this](unsigned) { OnSaveAsTemplate(); });
  commands.On(cmd::kTemplateProperties, [this](unsigned) { OnFileTemplateProperties(); });
  commands.On(cmd::kSaveDiagram, [this](unsigned) { OnSaveDiagram(); });
  commands.On(cmd::kLoadDiagram, [this](unsigned) { OnLoadDiagram(); });
}

// ---- Template actions of the page ----

void CSvgEditorHostView::onTemplateActionDelete(const std::string& value) {
  // The question comes before the database is even looked up, and an answer other than Yes ends
  // the action with nothing changed.
  const int answer = CAppCommon::Current() != nullptr
                         ? CAppCommon::Current()->PromptMessageId(
                               str::kDeleteTemplateQuestion, fw::kMbYesNo | fw::kMbIconQuestion)
                         : fw::MessageBox::Show(fw::StringTable::Load(str::kDeleteTemplateQuestion),
                                                fw::kMbYesNo | fw::kMbIconQuestion);
  if (answer != fw::kIdYes) return;
  const std::shared_ptr<CTemplateDatabaseManager> manager = Manager();
  if (!manager) {
    KLOG(Log::kErr, kScope, "No template database to delete the template from");
    return;
  }
  // The lists are refreshed only when the deletion reports success; after a failure they still
  // match the database.
  if (manager->DeleteTemplate(value)) BroadcastRefresh();
}

void CSvgEditorHostView::onTemplateActionEditProperties(const std::string& value) {
  const std::shared_ptr<CTemplateDatabaseManager> manager = Manager();
  if (!manager) {
    KLOG(Log::kErr, kScope, "No template database to edit the template in");
    return;
  }
  if (manager->ShowEditTemplateProperties(value)) BroadcastRefresh();
}

void CSvgEditorHostView::onTemplateActionEditDiagram(const std::string& value) {
  OpenTemplateForEditing(value);
}

// Finds the template's file, checks that it may be edited, recreates it if it is missing and only
// then opens it. A failure along the way is reported and returns before onModalDialogEnd, so the
// view's modal state is left as it was.
void CSvgEditorHostView::OpenTemplateForEditing(const std::string& templateId) {
  const std::shared_ptr<CTemplateDatabaseManager> manager = Manager();
  if (!manager) {
    KLOG(Log::kErr, kScope, "No template database to open the template from");
    return;
  }
  std::string error;
  const std::wstring path = manager->Access().GetTemplateSource(templateId, error);
  const std::wstring unable = fw::StringTable::Load(str::kUnableToEditTemplate);
  if (!error.empty()) {
    ShowEnhanced(fw::Utf8ToWide(error), {unable, path}, fw::kMbIconError);
    return;
  }
  // Checked before the file's existence, because a missing file is written below and must not be
  // created where editing is refused.
  std::wstring reason;
  if (!CanEditTemplateFile(path, reason)) {
    ShowEnhanced(reason, {unable, path}, fw::kMbIconError);
    return;
  }
  if (!FileUtil::FileExists(path)) {
    // Recreated from the catalogue; a file that cannot be written opens nothing.
    fw::XmlDocument document;
    const std::wstring svg = manager->GetTemplateSvg(templateId);
    // Save is tried only with catalogue text that parsed, so a broken entry leaves no file behind.
    // The document's own error message is preferred, and the general text is used when it has
    // none.
    if (!document.SetDoc(svg) || !document.Save(path)) {
      std::wstring message = FileErrorMessage(document);
      if (message.empty()) message = fw::StringTable::Load(str::kCouldNotReadTemplateFile);
      ShowText(message, fw::kMbIconError);
      return;
    }
  }
  // The page's template manager was a modal dialog: the frame's ribbon and keys come back.
  onModalDialogEnd();
  if (Services().openDocument) {
    (void)Services().openDocument(path);
  } else if (CAppCommon* app = CAppCommon::Current()) {
    (void)app->OpenDocumentFile(path, true);
  }
}

// ---- Template and SVG file commands ----

void CSvgEditorHostView::OnSaveAsTemplate() {
  IdleCallback none;
  std::wstring svg;
  (void)GetDiagram(L"OnSaveAsTemplate", TemplateRequestOptions(), none, svg);
  // The text decides, not the call's return value, which is dropped above: an empty diagram and a
  // failed request both end here without a dialog.
  if (svg.empty()) return;
  // Declared before the dialog, which gets the bare pointer, so the shared ownership outlasts it.
  // Without a manager the dialog runs with no folders and a null pointer.
  const std::shared_ptr<CTemplateDatabaseManager> manager = Manager();
  std::map<std::wstring, std::wstring> folders;
  if (manager) {
    for (const auto& [folder, group] : manager->GetTemplateFolders())
      folders[fw::Utf8ToWide(folder)] = fw::Utf8ToWide(group);
  }
  FileDlgSaveAsTemplate dialog(folders, svg, manager.get());
  if (!dialog.HasDialogObject()) {
    KLOG(Log::kErr, kScope, "Unable to SetOptions for FileDlgSaveAsTemplate");
    return;
  }
  dialog.PrepareTemplateSave();
  const bool saved =
      Services().saveAsTemplate ? Services().saveAsTemplate(dialog) : dialog.Show(nullptr);
  if (!saved) {
    KLOG(Log::kErr, kScope, "Unable to display FileDlgSaveAsTemplate dialog.");
    return;
  }
  // Reached only after a completed save, so that the page's template manager lists the new
  // template.
  proxy_.refreshTemplateManager();
}

// Edits the template attributes inside the diagram text. The changed text goes to the drawing, the
// template element to the document's metadata property, and the diagram to the page. A cancelled
// dialog or an unchanged text stops before any of the three.
void CSvgEditorHostView::OnFileTemplateProperties() {
  IdleCallback none;
  std::wstring svg;
  (void)GetDiagram(L"OnFileTemplateProperties", TemplateRequestOptions(), none, svg);
  if (svg.empty()) return;
  fw::XmlDocument document;
  if (!document.SetDoc(svg)) {
    ShowEnhanced(fw::StringTable::Load(str::kCouldNotReadTemplateFile),
                 {fw::StringTable::Load(str::kUnableToEditTemplate)}, fw::kMbIconError);
    return;
  }
  // Without a template database the set stays empty and the dialog still opens.
  std::set<std::string> groups;
  if (const std::shared_ptr<CTemplateDatabaseManager> manager = Manager())
    (void)manager->GetTemplateGroups(groups);
  // Compared with the document's own text: the page's may differ from it in its layout only.
  const std::wstring before = document.GetDoc();
  // This also moves the document's position to the template element, which the attribute reads
  // below depend on. A diagram without that element has no template properties, so nothing is
  // shown.
  if (!document.FindElem(L"/svg/metadata/template")) return;
  TemplatePropertiesFields fields{document.GetAttrib(L"sname"), document.GetAttrib(L"sdescription"),
                                  document.GetAttrib(L"skeywords"), document.GetAttrib(L"sgroup")};
  if (fields.name.size() > kNameLimit) fields.name.resize(kNameLimit);
  const bool ok = Services().properties ? Services().properties(document, fields, groups)
                                        : RunTemplatePropertiesDlg(document, fields, groups);
  if (!ok) return;
  const std::wstring edited = document.GetDoc();
  // Confirming the dialog without a change ends here, so the document is not marked as modified
  // for nothing.
  if (edited == before) return;
  std::shared_ptr<kParentResources> resources = MakeParentResources(*this);
  if (!resources) {
    KLOG(Log::kErr, kScope, "The edited template has no drawing: " << DrawingId());
    return;
  }
  resources->drawing->SetSvgText(*resources, edited);
  CDravelinDoc* doc = GetDravelinDoc();
  // The dialog may have left the position elsewhere, so the search starts afresh from the top.
  // GetSubDoc must be called at the template element, as it takes what is stored as metadata from
  // the current position.
  document.ResetPos();
  if (doc != nullptr && document.FindElem(L"/svg/metadata/template"))
    doc->SetProperty(docprop::kDocTemplateMetadata, document.GetSubDoc());
  if (doc != nullptr) doc->SetModifiedFlag(true);
  // The page takes the edited diagram, so that its next store keeps the change.
  IdleCallback tick;
  std::wstring error;
  const ProgressWhenNeeded progress(this, tick);
  // The time allowed depends on the length of the text. A failed load is logged but not undone:
  // the drawing and the document already hold the edit.
  if (proxy_.loadDiagram(edited, error, tick, LoadTimeoutMs(edited.size())) != 0) {
    KLOG(Log::kErr, kScope,
         "The edited template did not load into the page: " << fw::WideToUtf8(error));
  }
}

void CSvgEditorHostView::OnSaveDiagram() {
  IdleCallback tick;
  ProgressWhenNeeded progress(this, tick);
  // Unlike a template, the saved file keeps the diagram's views; map errors are ignored and
  // external links are left out in both.
  std::wstring svg;
  (void)GetDiagram(
      L"OnSaveDiagram",
      JsonUtil::EntriesToString(
          {{L"ignoreMapError", true}, {L"includeViews", true}, {L"excludeExternalLinks", true}}),
      tick, svg);
  if (svg.empty()) return;
  FileDlgExportDgm dialog(L"", false);
  if (!dialog.HasDialogObject()) {
    KLOG(Log::kErr, kScope, "Unable to SetOptions for FileDlgExportDgm");
    return;
  }
  dialog.SetFileTypes({{fw::StringTable::Load(str::kSvgDiagramFilter), L"*.svg"}});
  dialog.SetTitle(fw::StringTable::Load(str::kSaveSvgDiagramTitle));
  dialog.SetDefaultExtension(L".svg");
  dialog.SetStrictFileTypes(true);
  const kDrawing* drawing = GetActiveDrawing();
  dialog.SetFileName((drawing != nullptr ? drawing->Qry_Caption() : std::wstring()) + L".svg");
  // Closed before the dialog is shown, so the progress display for fetching the diagram does not
  // stay up while the user chooses a file.
  progress.Close();
  std::wstring path;
  bool chosen = false;
  // A replacement function returns the choice and fills in the path itself; with the real dialog
  // the path is read only after it was confirmed.
  if (Services().saveDiagram) {
    chosen = Services().saveDiagram(dialog, path);
  } else {
    chosen = dialog.Show(nullptr);
    if (chosen) path = dialog.GetResultPath();
  }
  if (!chosen) return;
  fw::XmlDocument document;
  (void)document.SetDoc(svg);
  if (!document.Save(path)) {
    const std::wstring message = FileErrorMessage(document);
    if (!message.empty()) ShowText(message, fw::kMbIconError);
  }
}

void CSvgEditorHostView::OnLoadDiagram() {
  IdleCallback tick;
  ProgressWhenNeeded progress(this, tick);
  // The current diagram is fetched just to learn whether there is something to lose; its text is
  // not used further.
  std::wstring current;
  const bool answered =
      GetDiagram(L"OnLoadDiagram",
                 JsonUtil::EntriesToString({{L"ignoreMapError", true}, {L"includeViews", true}}),
                 tick, current);
  progress.Close();
  // Without the page's answer the diagram may not be empty: the user is asked as well.
  if ((!current.empty() || !answered) &&
      ShowText(fw::StringTable::Load(str::kReplaceDiagramQuestion),
               fw::kMbOkCancel | fw::kMbIconQuestion) != fw::kIdOk) {
    // Declining to replace the diagram ends the command before the file prompt. An answered, empty
    // diagram skips the question, since the test above stops before ShowText is called.
    return;
  }
  // Done right before the file prompt, as in OnImageImport, and only when the global options
  // exist.
  if (kGlobals* globals = kGlobalOptions::Current()) globals->PrimeFileDialog();
  FilePromptRequest request;
  request.open = true;
  request.filters.push_back({fw::StringTable::Load(str::kSvgDiagramFilter), L"*.svg"});
  if (!FilePrompt::Show(request)) return;
  LoadSvgFile(request.fileName);
}

}  // namespace svg
