// The main frame's own commands and the states of these and of commands other parts run: help
// documents and web pages, the form-authoring tools, saving from the backstage, the drawing
// settings, the case document's Save and Save As, the edit commands and spelling no view takes
// (the focused text input's), Exit, and the frame's input switched off and on around modal work.
#include "frame/CaseManage.h"
#include "frame/CaseManageDlg.h"
#include "frame/FrameCommands.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cwctype>
#include <thread>
#include <utility>

#include "app/AppCommon.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "frame/AttachmentsAddDlg.h"
#include "frame/FrameCommon.h"
#include "frame/RibbonBar.h"
#include "formviews/FormItemPropEditorDlg.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/FocusedTextEdit.h"
#include "fw/ui/MnemonicText.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "model/drawing/FormsetForms.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFrame.h"
#include "settings/ui/FilePrompt.h"
#include "spelling/ui/SpellEditCtrl.h"

// POSIX leaves this declaration to the program. SpawnDetached hands it on, so that the started
// program gets this process's environment, which the desktop's opener needs to find the session.
extern char** environ;

namespace {

using fw::ui::CommandState;

// Commands the frame runs.
constexpr unsigned kCmdQuickStart = ids::commands::kQuickStart;
constexpr unsigned kCmdReleaseNotes = ids::commands::kReleaseNotes;
constexpr unsigned kCmdAttributions = ids::commands::kAttributions;
constexpr unsigned kCmdProductPage = ids::commands::kProductPage;
constexpr unsigned kCmdTrainingVideos = ids::commands::kTrainingVideos;
constexpr unsigned kCmdContactPage = ids::commands::kContactPage;
constexpr unsigned kCmdProductVideo = ids::commands::kProductVideo;
constexpr unsigned kCmdBasicDrawingTools = ids::commands::kBasicDrawingTools;
constexpr unsigned kCmdToggleForms = ids::commands::kToggleForms;
constexpr unsigned kCmdValidate = ids::commands::kValidate;
constexpr unsigned kCmdFormItemProperties = ids::commands::kFormItemProperties;
constexpr unsigned kCmdImportFirst = ids::commands::kImportFirst;
constexpr unsigned kCmdImportSecond = ids::commands::kImportSecond;
constexpr unsigned kCmdImportThird = ids::commands::kImportThird;
constexpr unsigned kCmdGuidReport = ids::commands::kGuidReport;
constexpr unsigned kCmdAssignGuids = ids::commands::kAssignGuids;
constexpr unsigned kCmdFlagIgnoreItems = ids::commands::kFlagIgnoreItems;
constexpr unsigned kCmdAddAttachment = ids::commands::kAddAttachment;
constexpr unsigned kCmdCustomListFromFile = ids::commands::kCustomListFromFile;
constexpr unsigned kCmdExplorer = ids::commands::kExplorer;
constexpr unsigned kCmdDrawingSettings = ids::commands::kDrawingSettings;
constexpr unsigned kCmdBackstageSave = ids::commands::kBackstageSave;
constexpr unsigned kCmdAppExit = ids::commands::kAppExit;
// This id comes from the edit control's class and not from the command table, so the frame and the
// control answer to the same number.
constexpr unsigned kCmdSpelling = CSpellEditCtrl::kCmdSpelling;
// Commands whose state the frame gives.
constexpr unsigned kCmdUserGuideLauncher = ids::commands::kHelpTopics;
constexpr unsigned kCmdUserGuide = ids::commands::kUserGuide;
constexpr unsigned kCmdTipSheet = ids::commands::kTipSheet;
constexpr unsigned kCmdNoAction = ids::commands::kNoAction;
// This id has a state only: Install registers it with UpdateAuthoring and without a handler.
constexpr unsigned kGroupGuids = 817;
constexpr unsigned kCmdSave = ids::commands::kFileSave;
constexpr unsigned kCmdSaveAs = ids::commands::kFileSaveAs2;
constexpr unsigned kCmdSaveAs2 = ids::commands::kFileSaveAs;
constexpr unsigned kCmdExport = ids::commands::kBackstageExport;
constexpr unsigned kCmdPrint = ids::commands::kBackstagePrint;
constexpr unsigned kCmdShare = ids::commands::kBackstageShare;
constexpr unsigned kCmdFormsManager = ids::commands::kFormsManager;
constexpr unsigned kCmdMoreZoom = ids::commands::kMoreZoomTools;
constexpr unsigned kCmdRotateImage = ids::commands::kRotateImageMenu;
constexpr unsigned kCmdCropImage = ids::commands::kCropMenu;
constexpr unsigned kCmdModifyImage = ids::commands::kModifyImage;
constexpr unsigned kCmdDrawingProperties = ids::commands::kDrawingProperties;
constexpr unsigned kCmdLayerProperties = ids::commands::kLayerProperties;
constexpr unsigned kCmdHelpMenuItem = ids::commands::kHelpMenuItem;
constexpr unsigned kCmdActiveDrawing = ids::commands::kOptions;
constexpr unsigned kCmdNew = ids::commands::kFileNew;
constexpr unsigned kCmdNew2 = ids::commands::kFileNew2;
constexpr unsigned kCmdBackstageHelp = ids::commands::kBackstageHelp;
// The edit commands of the active view; the frame's own run them on the focused text input.
using TextAction = fw::ui::FocusedTextEdit::Action;
// A row serves both sides: Install registers OnTextEdit and UpdateTextEdit with the row's action,
// so a further edit command needs just another row.
constexpr std::pair<unsigned, TextAction> kTextEditCommands[] = {
    {ids::commands::kUndo, TextAction::kUndo},
    {ids::commands::kRedo, TextAction::kRedo},
    {ids::commands::kCut, TextAction::kCut},
    {ids::commands::kCopy, TextAction::kCopy},
    {ids::commands::kPaste, TextAction::kPaste},
    {ids::commands::kClear, TextAction::kClear},
    {ids::commands::kSelectAll, TextAction::kSelectAll}};
// The print preview's close and print buttons.
constexpr unsigned kCmdPreviewClose = 0xE300;
// GetPreviewButtonText compares ribbon controls with these two ids; Install's table has no row for
// them.
constexpr unsigned kCmdPreviewPrint = 0xE304;

// The tools that count as basic drawing tools: line, arc, square, rectangle, circle, ellipse,
// connected lines, closed shape, crosswalk, parking stalls, measuring tape, stripe.
constexpr std::int32_t kBasicDrawingTools[] = {
    ids::commands::kToolLine,           ids::commands::kToolArc,
    ids::commands::kToolSquare,         ids::commands::kToolRectangle,
    ids::commands::kToolCircle,         ids::commands::kToolEllipse,
    ids::commands::kToolConnectedLines, ids::commands::kToolClosedShape,
    ids::commands::kToolCrosswalk,      ids::commands::kToolParkingStalls,
    ids::commands::kToolMeasuringTape,  ids::commands::kToolStripe};
// Stands for the whole group in UpdateBasicDrawingTools, which asks the drawing about this one
// tool.
constexpr int kToolLine = ids::commands::kToolLine;
constexpr int kSceneTypeForm = 1;
constexpr unsigned kMessageBoxFlags = 16;

// The static inside the function is built on first use, so it does not depend on the order in
// which other static objects are set up. While it is empty, OpenWithDesktop starts a real process.
frame_commands::Launcher& LauncherSlot() {
  static frame_commands::Launcher launcher;
  return launcher;
}

// Starts the program without a shell; a detached thread reaps it.
int SpawnDetached(const std::vector<std::string>& argv) {
  // An empty list has no program name, and args[0] below would be the closing null pointer.
  if (argv.empty()) return EINVAL;
  std::vector<char*> args;
  // posix_spawnp wants pointers to non-const characters but does not write through them, hence the
  // cast. The pointers lead into the strings of argv, which live through the call, and the list
  // has to end with a null pointer.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // The program is searched for in PATH. The error number comes back as the result and not in
  // errno, so the caller can be given rc as it is.
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) return rc;
  // A child that nobody waits for would stay behind as a zombie. The thread takes the pid by
  // value, because this function returns at once, and repeats waitpid when a signal interrupts it.
  // The exit status is dropped, so a result of 0 tells only that the program started, not that it
  // opened the target.
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 0;
}

// Hands the path or address to the desktop's opener; 0 when it started.
int OpenWithDesktop(const std::string& target) {
  // The target is an argument of its own and no shell splits it, so a path with blanks or an
  // address with "&" arrives whole.
  const std::vector<std::string> argv = {"xdg-open", target};
  const frame_commands::Launcher& launcher = LauncherSlot();
  return launcher ? launcher(argv) : SpawnDetached(argv);
}

// The help documents: the document is opened, its result ignored.
void OpenHelpDocument(const std::wstring& path) {
  // A document without a configured path is passed over without a message.
  if (path.empty()) return;
  static_cast<void>(OpenWithDesktop(fw::ToPosixPath(path).string()));
}

void OpenWebPage(const std::wstring& address, const char* scope) {
  if (const int error = OpenWithDesktop(fw::WideToUtf8(address)); error != 0) {
    KLOG(Log::kErr, scope,
         "Failed to open " << address << " in default web browser! Error: " << error);
  }
}

// A configured page: its value when it is a web address, else (logged) its built-in default.
std::wstring PageAddress(const setting::TextSetting& page, const char* scope) {
  // A value without an http or https prefix is not completed but replaced by the default. The
  // default itself is not tested, so it has to be a full address.
  std::wstring address = page.Get();
  if (frame_commands::IsWebAddress(address)) return address;
  KLOG(Log::kWrn, scope,
       "[" << page.section << L"] " << page.key << L" is not a web address: " << address);
  return std::wstring(page.defaultValue);
}

bool IsMenuItem(const CommandState& state) {
  return state.element == CommandState::Element::kMenuItem;
}

// The shown text of a message; the program's message box when the application runs.
void ShowMessage(unsigned id) {
  if (CAppCommon* app = CAppCommon::Current()) {
    app->DisplayMessageId(id, kMessageBoxFlags);
    return;
  }
  static_cast<void>(fw::MessageBox::Show(fw::StringTable::Load(id), kMessageBoxFlags));
}

// The spell-checking edit control that has the keyboard focus in the frame's window; null when
// the focus is elsewhere.
CSpellEditCtrl* FocusedSpellEdit(const fw::ui::Window& frame) {
  // Focus in another top-level window, such as a dialog above the frame, does not count, since
  // both widgets must have the same window(). A focused widget of another kind fails the
  // dynamic_cast and gives null too.
  QWidget* focus = QApplication::focusWidget();
  const QWidget* own = frame.Widget();
  if (focus == nullptr || own == nullptr || focus->window() != own->window()) return nullptr;
  return dynamic_cast<CSpellEditCtrl*>(fw::ui::Window::FromWidget(focus));
}

// The decimal id of a drawing; 0 for any other text.
std::int32_t DrawingIdOf(const std::wstring& text) {
  // Nine digits make at most 999999999, which fits into 32 bits, so the loop cannot overflow. Any
  // tenth digit is refused, even where the number would still fit.
  if (text.empty() || text.size() > 9) return 0;
  std::int32_t id = 0;
  // "205" goes through 2 and 20 to 205, while "20a" gives 0 at the letter. A sign or a blank is
  // refused in the same way.
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return 0;
    id = id * 10 + (c - L'0');
  }
  return id;
}

}  // namespace

namespace frame_commands {

// Setting an empty launcher brings back the real start through SpawnDetached.
void SetLauncher(Launcher launcher) { LauncherSlot() = std::move(launcher); }

// Tests the form only: the prefix in upper or lower case, a first character that can begin a host,
// and no control or blank character anywhere. Whether the host exists is not asked.
bool IsWebAddress(std::wstring_view text) {
  // Eight characters hold the longer of the two prefixes. substr cuts at the end of a shorter
  // text, so an empty one is no special case.
  std::wstring lower(text.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  std::size_t hostStart = 0;
  if (lower.starts_with(L"https://")) {
    hostStart = 8;
  } else if (lower.starts_with(L"http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (hostStart >= text.size()) return false;
  const wchar_t first = text[hostStart];
  // Each of these characters would end the host before it began, as in a prefix followed by a
  // third slash.
  if (first == L'/' || first == L'?' || first == L'#' || first == L'@' || first == L':')
    return false;
  // The whole text is searched, not just the host: a line break at the end or a blank in the query
  // refuses the address, so blanks have to be percent-encoded in the setting.
  return std::none_of(text.begin(), text.end(), [](wchar_t c) {
    const bool control = c <= L' ' || (c >= 0x7F && c <= 0x9F);
    // These are Unicode's blanks outside ASCII, with the no-break, zero-width and ideographic
    // spaces, the line and paragraph separators and the byte order mark. They are easily pasted
    // along with an address and hard to see in it.
    const bool blank = c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 ||
                       c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
    return control || blank;
  });
}

}  // namespace frame_commands

// The frame's command handlers; a friend of the frame for its editor record.
class FrameCommandHandlers {
 public:
  // Only a reference is kept, so the frame must outlive this object; the frame holds it in
  // m_pCommandHandlers.
  explicit FrameCommandHandlers(CFrameCommon& frame) : frame_(frame) {}

  void Install();

 private:
  // ---- Documents ----
  // The frame's own active document.
  [[nodiscard]] CDravelinDoc* FrameDocument() const { return frame_.m_pActiveDocument; }
  // Asks the frame anew at each call, so a handler works on the document that is active when the
  // command runs. The answer may be null, and callers test it.
  [[nodiscard]] CDravelinDoc* CaseDocument() const { return frame_.GetActiveCaseDocument(); }
  [[nodiscard]] static int TypeOf(CDravelinDoc& doc) { return doc.GetDocType(); }
  [[nodiscard]] static bool Known(CDravelinDoc& doc) {
    return TypeOf(doc) != CDravelinDoc::kTypeUnknown;
  }
  // The frame has a document and the program runs in annotation mode.
  [[nodiscard]] bool Authoring() const {
    return FrameDocument() != nullptr && frame_.AnnotationMode();
  }
  // Null when the view does not exist and when it has no active drawing, so callers need a single
  // test.
  [[nodiscard]] kDrawing* LegacyDrawing() const {
    CFrameView* view = frame_.View(editor_kind::kLegacyDrawing);
    return view != nullptr ? view->ActiveDrawing() : nullptr;
  }

  // One row per command id of the frame's router: the handler and the update handler it runs,
  // either null for none.
  struct Route {
    // The id is passed on to the method, so one method can serve several rows, as OnWebPage does
    // for four commands.
    unsigned id;
    void (FrameCommandHandlers::*handler)(unsigned id);
    void (FrameCommandHandlers::*update)(unsigned id, CommandState& state) const;
  };

  // ---- Commands ----
  void OnHelpDocument(unsigned id);
  void OnWebPage(unsigned id);
  void OnBasicDrawingTools(unsigned id);
  void OnToggleForms(unsigned id);
  void OnValidate(unsigned id);
  void OnFormItemProperties(unsigned id);
  void OnGuidReport(unsigned id);
  void OnAssignGuids(unsigned id);
  void OnCaseManage(unsigned id);
  void OnFlagIgnoreItems(unsigned id);
  void OnExplorer(unsigned id);
  void OnDrawingSettings(unsigned id);
  void OnBackstageSave(unsigned id);
  // Exit: the same as closing the window (the last case's close ends the program).
  void OnAppExit(unsigned id);
  // Spelling (F7) of the focused spell-checking edit control.
  void OnSpelling(unsigned id);
  void OnCaseImport(unsigned id);
  void OnAddAttachment(unsigned id);
  void OnCustomListFromFile(unsigned id);
  // The document's Save and Save As, for the active case document.
  void OnFileSave();
  void OnFileSaveAs();
  // An edit command no view took: the focused text input's.
  void OnTextEdit(TextAction action);

  // ---- States ----
  void UpdateBasicDrawingTools(unsigned id, CommandState& state) const;
  void UpdateHelpDocument(unsigned id, CommandState& state) const;
  void UpdateToggleForms(unsigned id, CommandState& state) const;
  void UpdateActiveDrawing(unsigned id, CommandState& state) const;
  void UpdateSpelling(unsigned id, CommandState& state) const;
  // Leaves the state as it is.
  void UpdateNoAction(unsigned id, CommandState& state) const;
  void UpdateAuthoring(unsigned id, CommandState& state) const;
  // Authoring with the forms unprotected.
  void UpdateAuthoringUnprotected(unsigned id, CommandState& state) const;
  void UpdateSave(unsigned id, CommandState& state) const;
  void UpdateSaveAs(unsigned id, CommandState& state) const;
  void UpdateExport(unsigned id, CommandState& state) const;
  void UpdateKnownDocument(unsigned id, CommandState& state) const;
  void UpdateFormsManager(unsigned id, CommandState& state) const;
  void UpdateFrameDocument(unsigned id, CommandState& state) const;
  void UpdateAddAttachment(unsigned id, CommandState& state) const;
  void UpdateCustomListFromFile(unsigned id, CommandState& state) const;
  void UpdateExplorer(unsigned id, CommandState& state) const;
  void UpdateNotReadOnly(unsigned id, CommandState& state) const;
  void UpdateHelpMenuItem(unsigned id, CommandState& state) const;
  // Without a document there is no preview: the commands stay enabled.
  void UpdateNoPreview(unsigned id, CommandState& state) const;
  void UpdateBackstageHelp(unsigned id, CommandState& state) const;
  void UpdateTextEdit(unsigned id, TextAction action, CommandState& state) const;

  CFrameCommon& frame_;
};

// ---- Commands ----

void FrameCommandHandlers::OnHelpDocument(unsigned id) {
  // The paths come from the global options; without them there is nothing to open.
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return;
  switch (id) {
    case kCmdUserGuideLauncher:
      // The launcher's part: it opens the user's guide beside it.
      OpenHelpDocument(globals->userGuide.document);
      break;
    case kCmdQuickStart:
      OpenHelpDocument(globals->quickStart.document);
      break;
    case kCmdReleaseNotes:
      OpenHelpDocument(globals->releaseNotes.document);
      break;
    case kCmdAttributions:
      OpenHelpDocument(globals->attributions.document);
      break;
    default:
      break;
  }
}

// Each case names its own log scope and uses it twice, so a refused setting and a failed start are
// logged under the same page.
void FrameCommandHandlers::OnWebPage(unsigned id) {
  switch (id) {
    case kCmdProductPage: {
      constexpr const char* kPageScope = "CFrameCommon::OnHelpProductPage";
      OpenWebPage(PageAddress(setting::kProductPage, kPageScope), kPageScope);
      break;
    }
    case kCmdTrainingVideos: {
      constexpr const char* kPageScope = "CFrameCommon::OnHelpTrainingVideos";
      OpenWebPage(PageAddress(setting::kTrainingVideosPage, kPageScope), kPageScope);
      break;
    }
    case kCmdContactPage: {
      constexpr const char* kPageScope = "CFrameCommon::OnHelpContactUsPage";
      OpenWebPage(PageAddress(setting::kContactPage, kPageScope), kPageScope);
      break;
    }
    case kCmdProductVideo: {
      constexpr const char* kPageScope = "CFrameCommon::OnHelpProductVideo";
      // Only a web address is handed to the desktop; anything else could run a local file.
      std::wstring address = setting::kProductVideoUrl.ReadProfile();
      // An unset value goes on silently to the page below; one that is set but is no web address
      // is logged first. Both reach the next step as an empty address.
      if (!address.empty() && !frame_commands::IsWebAddress(address)) {
        KLOG(Log::kWrn, kPageScope, "ProductVideoUrl is not an http or https address: " << address);
        address.clear();
      }
      // The order is the profile's own video address, then the configured videos page, then that
      // page's built-in default.
      if (address.empty()) address = PageAddress(setting::kProductVideosPage, kPageScope);
      OpenWebPage(address, kPageScope);
      break;
    }
    default:
      break;
  }
}

void FrameCommandHandlers::OnBasicDrawingTools(unsigned) {
  kDrawing* drawing = LegacyDrawing();
  kLayer* layer = drawing != nullptr ? drawing->Qry_ActiveLayer() : nullptr;
  // Tool id 0 means that no tool is active, so there is nothing to end. The layer came from the
  // drawing, so the drawing is not null from here on.
  if (layer == nullptr || layer->Qry_ToolId() == 0) return;
  // A refresh that answers nonzero is followed by closing the layer's editor; 0 leaves it open.
  if (drawing->RefreshActiveLayerEditor() != 0) drawing->CloseActiveLayerEditor();
}

void FrameCommandHandlers::OnToggleForms(unsigned) {
  // Any nonzero value becomes 0, and 0 becomes 1. UpdateToggleForms and UpdateAuthoringUnprotected
  // read the same flag, so the button's caption and the unprotected authoring commands follow this
  // change.
  frame_.m_bFormsFirst = frame_.m_bFormsFirst != 0 ? 0 : 1;
  // With no active object there is nothing to show again; the changed flag stays.
  if (frame_.m_strActiveObjectId.empty()) return;
  // The same object is opened in the other editor: from 1 to 0 it goes to the legacy drawing, from
  // 0 to 1 to the form entry. The flag has to be changed before this, as it picks the editor.
  frame_.SetActiveEditor(
      frame_.m_bFormsFirst != 0 ? editor_kind::kFormEntry : editor_kind::kLegacyDrawing,
      frame_.m_strActiveObjectId, frame_.m_strActiveObjectName, 0, L"", L"", 0);
}

void FrameCommandHandlers::OnValidate(unsigned) {
  CDravelinDoc* doc = CaseDocument();
  if (doc == nullptr) return;
  const int type = TypeOf(*doc);
  if (type == CDravelinDoc::kTypeFormset) {
    static std::atomic<bool> logged{false};
    // WAITS(formset validation): the document validates the formset.
    Log::NotAvailableOnce(logged, "CDravelinDoc::ValidateFormset", "formset validation");
  } else if (type == CDravelinDoc::kTypeCase) {
    static std::atomic<bool> logged{false};
    // WAITS(case validation): the document validates the case's forms.
    Log::NotAvailableOnce(logged, "CDravelinDoc::ValidateDravelin", "case validation");
  }
}

void FrameCommandHandlers::OnFormItemProperties(unsigned) {
  CDravelinDoc* doc = CaseDocument();
  // The properties belong to items on a form, so any other kind of scene leaves the command
  // without effect.
  if (doc == nullptr || frame_.GetActiveSceneType() != kSceneTypeForm) return;
  // Holding the shared pointer keeps the parent resources alive while the modal dialog works with
  // the drawing taken from them.
  const std::shared_ptr<kParentResources> resources = frame_.GetActiveParentResources();
  if (!resources || resources->drawing == nullptr) return;
  CFormItemPropEditorDlg dialog(doc, resources->drawing, &frame_);
  dialog.DoModal();
}

void FrameCommandHandlers::OnGuidReport(unsigned) {
  CDravelinDoc* doc = CaseDocument();
  if (doc == nullptr || TypeOf(*doc) != CDravelinDoc::kTypeFormset) return;
  static std::atomic<bool> logged{false};
  // WAITS(formset GUID report): the document writes the report of its GUIDs.
  Log::NotAvailableOnce(logged, "CDravelinDoc::CreateFormsetGUIDReport", "formset GUID report");
}

void FrameCommandHandlers::OnAssignGuids(unsigned) {
  CDravelinDoc* doc = CaseDocument();
  if (doc == nullptr) return;
  if (TypeOf(*doc) == CDravelinDoc::kTypeFormset) {
    doc->AssignGuids();
    doc->EnsureFsGuid();
    doc->EnsureSceneGuids();
  }
  ShowMessage(ids::strings::kGuidsAssigned);
}

void FrameCommandHandlers::OnCaseManage(unsigned) {
  CDravelinDoc* doc = CaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  CFrameNavigator* navigator = frame_.Navigator();
  // Everything used after the dialog is tested before it opens, so the user's changes cannot be
  // lost to a missing workbook or navigator.
  if (workbook == nullptr || navigator == nullptr || navigator->Widget() == nullptr) return;
  // This is a working list: it is built from the workbook, given to the dialog and carried back by
  // ApplyCaseGroups after OK alone. After Cancel it is simply dropped.
  std::vector<kActiveFormGroup> groups = CaseManageGroups(*workbook);
  kCaseManageDlg dialog(groups, *doc, &frame_);
  const bool ok = dialog.DoModal() == fw::ui::Dialog::kIdOk;
  if (ok) {
    // Marks the case as changed, which is one of the conditions UpdateSave sets for enabling Save.
    doc->SetModifiedFlag();
    kGlobals* globals = kGlobals::Current();
    // ApplyCaseGroups gets a function that finds the form workbook of a group. It captures the
    // pointers by value and answers null without global options, so a missing workbook is a
    // possible answer there.
    ApplyCaseGroups(*workbook, groups, doc->GetProperty(docprop::kFsMasterFile),
                    [globals, doc](const std::wstring& group) -> std::shared_ptr<kWrkBk> {
                      if (globals == nullptr) return nullptr;
                      return kFormsetForms::Of(*globals).Qry_FormGroupWorkbook(*doc, group);
                    });
    static std::atomic<bool> logged{false};
    // WAITS(case manager apply): the shown scene switch, the first-use broadcast, the
    // "IncidentBlank" case and the case-management script event.
    Log::NotAvailableOnce(logged, "CFrameCommon::OnCaseManage",
                          "the shown scene switch, first use, IncidentBlank and the script event");
    navigator->RefreshNavigator();
  }
  // Runs after Cancel as well as OK. It comes behind ApplyCaseGroups, so that the form rows are
  // made from the final groups, and before the navigator's selection is brought into line.
  workbook->RefreshFormRows(doc);
  navigator->SyncSelection(true);
}

void FrameCommandHandlers::OnFlagIgnoreItems(unsigned) {
  CDravelinDoc* doc = CaseDocument();
  if (doc == nullptr) return;
  if (TypeOf(*doc) == CDravelinDoc::kTypeFormset) {
    if (kWrkBk* workbook = doc->GetWorkbook()) {
      // The parent and the context are locals that live for this one broadcast. The document and
      // the workbook are filled in first, because the context is built from the parent.
      kParentResources parent;
      parent.document = doc;
      parent.workbook = workbook;
      kBroadcastResources context(parent);
      static_cast<void>(workbook->Ntfy_broadcast(L"DC_IGNORE", L"", context));
    }
  }
  ShowMessage(ids::strings::kItemsFlaggedIgnore);
}

void FrameCommandHandlers::OnExplorer(unsigned) {
  if (CaseDocument() == nullptr) return;
  static std::atomic<bool> logged{false};
  // WAITS(case-server inbox page): the case-wizard path and the new case from the case-server
  // page.
  Log::NotAvailableOnce(logged, "CAppCommon::NewCaseFromWorkbook", "case wizard");
}

void FrameCommandHandlers::OnDrawingSettings(unsigned) {
  // Only these two editor kinds have a drawing here, and each keeps it elsewhere: the legacy view
  // gives its active drawing, the attachment view its picture.
  const int kind = frame_.m_nActiveEditorKind;
  if (kind != editor_kind::kLegacyDrawing && kind != editor_kind::kAttachment) return;
  CFrameView* view = frame_.View(kind);
  if (view == nullptr) return;
  kDrawing* drawing =
      kind == editor_kind::kLegacyDrawing ? view->ActiveDrawing() : view->PictureDrawing();
  if (drawing == nullptr) return;
  static std::atomic<bool> logged{false};
  // WAITS(drawing settings dialog): the settings of the drawing the editing window shows.
  Log::NotAvailableOnce(logged, "ShowDrawingSettingsDialog", "drawing settings dialog");
}

void FrameCommandHandlers::OnBackstageSave(unsigned) {
  // Works on the frame's own document, while OnFileSave takes the active case document. A failed
  // save is logged and not shown by this handler.
  CDravelinDoc* doc = FrameDocument();
  if (doc == nullptr) return;
  if (!doc->DoFileSave())
    KLOG(Log::kErr, "CFrameCommon::OnBackstageSave", "CDocument::DoFileSave() failed.");
}

// Install puts this on the document's router, while the state of the same id is given by
// UpdateSave on the frame's router.
void FrameCommandHandlers::OnFileSave() {
  CDravelinDoc* doc = CaseDocument();
  if (doc == nullptr) return;
  // A case without a file asks for one (the Save As prompt).
  if (!doc->DoFileSave())
    KLOG(Log::kErr, "CFrameCommon::OnFileSave", "CDocument::DoFileSave() failed.");
}

void FrameCommandHandlers::OnFileSaveAs() {
  if (CDravelinDoc* doc = CaseDocument()) doc->OnFileSaveAs();
}

void FrameCommandHandlers::OnTextEdit(TextAction action) {
  // The answer is dropped: whether the command is offered at all was decided by UpdateTextEdit,
  // which asks the same input with Can.
  static_cast<void>(fw::ui::FocusedTextEdit(frame_).Run(action));
}

// ---- States ----

void FrameCommandHandlers::UpdateBasicDrawingTools(unsigned, CommandState& state) const {
  kDrawing* drawing = LegacyDrawing();
  // Without a legacy drawing the state stays as it came in; it is not switched off here.
  if (drawing == nullptr) return;
  state.enabled = drawing->Qry_IsCommandEnabled(kToolLine, nullptr);
  const kLayer* layer = drawing->Qry_ActiveLayer();
  // A missing layer and a layer without a tool both give 0. The check mark needs a nonzero id that
  // is also in the list, so another active tool leaves the button unchecked.
  const std::int32_t tool = layer != nullptr ? layer->Qry_ToolId() : 0;
  state.checked =
      tool != 0 && std::find(std::begin(kBasicDrawingTools), std::end(kBasicDrawingTools), tool) !=
                       std::end(kBasicDrawingTools);
}

void FrameCommandHandlers::UpdateHelpDocument(unsigned id, CommandState& state) const {
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return;
  std::wstring path;
  switch (id) {
    case kCmdUserGuideLauncher:
      path = globals->userGuide.launcher;
      break;
    case kCmdUserGuide:
      path = globals->userGuide.document;
      break;
    case kCmdTipSheet:
      path = globals->tipSheet.document;
      break;
    case kCmdQuickStart:
      path = globals->quickStart.document;
      break;
    case kCmdReleaseNotes:
      path = globals->releaseNotes.document;
      break;
    case kCmdAttributions:
      path = globals->attributions.document;
      break;
    default:
      // An unknown id must leave here. Going on with its empty path would take its entry out of
      // the menu.
      return;
  }
  // An existing file leaves the state untouched. An empty path or a missing file removes a menu
  // entry, but a control of another kind, such as a button, keeps the state it had.
  if (!path.empty() && FileUtil::FileExists(path)) return;
  if (IsMenuItem(state)) state.remove = true;
}

void FrameCommandHandlers::UpdateToggleForms(unsigned, CommandState& state) const {
  // Only a button gets a caption and a check mark; other elements are just enabled or disabled.
  // The caption names what a click will do: while the forms come first it reads as unprotect and
  // the button is unchecked.
  if (state.element == CommandState::Element::kButton) {
    const bool formsFirst = frame_.m_bFormsFirst != 0;
    state.text = fw::StringTable::Load(formsFirst ? ids::strings::kCaptionUnprotect
                                                  : ids::strings::kCaptionProtect);
    state.checked = !formsFirst;
  }
  // Applies to every element, so the toggle is off outside annotation mode and without a frame
  // document.
  state.enabled = Authoring();
}

void FrameCommandHandlers::UpdateActiveDrawing(unsigned, CommandState& state) const {
  bool exists = false;
  if (CDravelinDoc* doc = CaseDocument()) {
    if (const kWrkBk* workbook = doc->Workbook()) {
      // The active object's id is kept as text. "12" is looked up as scene 12, while a text that
      // is no number becomes 0 and is not looked up.
      const std::int32_t id = DrawingIdOf(frame_.m_strActiveObjectId);
      exists = id != 0 && workbook->FindSceneById(id) != nullptr;
    }
  }
  // An attachment need not be found among the workbook's scenes, so its view is asked instead:
  // some media or a picture is enough.
  if (!exists && frame_.m_nActiveEditorKind == editor_kind::kAttachment) {
    if (CFrameView* view = frame_.View(editor_kind::kAttachment))
      exists = view->MediaKind() != 0 || view->PictureDrawing() != nullptr;
  }
  state.enabled = exists;
}

void FrameCommandHandlers::UpdateTextEdit(unsigned id, TextAction action,
                                          CommandState& state) const {
  // A view that takes the command without a state of its own keeps it enabled.
  CommandState view;
  // The view answers into a state of its own, so that only its enabled value counts and no
  // caption, check mark or removal gets into the caller's state.
  view.element = state.element;
  CFrameView* active = frame_.GetActiveView();
  // The view is asked first. When there is none, or it does not answer or answers disabled, the
  // focused text input decides, so Copy can be on for an edit box although the view refuses it.
  state.enabled = (active != nullptr && active->QueryOwnCommandState(id, view) && view.enabled) ||
                  fw::ui::FocusedTextEdit(frame_).Can(action);
}

void FrameCommandHandlers::OnAppExit(unsigned) { frame_.OnClose(); }

void FrameCommandHandlers::OnSpelling(unsigned) {
  // The focus is looked up again instead of being remembered from UpdateSpelling. If it has moved
  // elsewhere, the command does nothing.
  if (CSpellEditCtrl* edit = FocusedSpellEdit(frame_)) edit->CheckSpelling();
}

void FrameCommandHandlers::OnCaseImport(unsigned) {
  static std::atomic<bool> logged{false};
  // WAITS(case import): the import of a case from a file for the command.
  Log::NotAvailableOnce(logged, "CFrameCommon::ImportToDravelin", "case import");
}

void FrameCommandHandlers::OnAddAttachment(unsigned) {
  CDravelinDoc* doc = CaseDocument();
  if (doc == nullptr) return;
  kAttachmentsAddDlg dialog(*doc);
  // A dialog that could not be made fails to show.
  (void)dialog.CreateOpenDialog();
  // The order counts: the settings go to the dialog after it is made and before it shows, and
  // AddSelectedFiles needs the choice that Show leaves behind.
  dialog.ApplySettings();
  if (!dialog.Show()) {
    // Closing the picker without a choice is no failure.
    if (!dialog.Cancelled())
      KLOG(Log::kErr, "CFrameCommon::OnRibbonAddAttachment",
           "Unable to display Add Attachments dialog.");
    return;
  }
  // When no file was added, the navigator and the editor are left as they are.
  if (!dialog.AddSelectedFiles()) return;
  // The navigator's list comes first, then the editor, and the active attachment is selected last,
  // so that the selection is made in the refreshed list.
  if (frame_.m_wndNavigator) frame_.m_wndNavigator->RefreshNavigatorAttachments(false);
  frame_.RefreshActiveDrawingEditor();
  if (frame_.m_nActiveEditorKind == editor_kind::kAttachment && frame_.m_wndNavigator)
    frame_.m_wndNavigator->SelectAttachmentItem(frame_.m_strActiveObjectId);
}

void FrameCommandHandlers::OnCustomListFromFile(unsigned) {
  if (kGlobals* globals = kGlobalOptions::Current()) globals->PrimeFileDialog();
  FilePromptRequest request;
  request.title = fw::StringTable::Load(ids::strings::kImportFileTitle);
  request.filters.push_back(
      {fw::StringTable::Load(ids::strings::kDravelinXmlFileFilter), L"*.xml"});
  // The document is looked up after the prompt has closed, so the import depends on what is active
  // then and not on what was active before it.
  if (!FilePrompt::Show(request) || CaseDocument() == nullptr) return;
  // Taken as a copy before the import, so that a change of the frame's id during it cannot spoil
  // the comparison with next.
  const std::wstring active = frame_.m_strActiveObjectId;
  std::wstring next;
  // next comes back through the reference. It stays empty unless the import names a successor for
  // the attachment shown.
  if (!frame_.ImportCustomListXml(request.fileName, next)) return;
  frame_.RefreshActiveDrawingEditor();
  // The attachment shown was replaced: its successor shows in its place.
  if (!next.empty() && next != active) frame_.ActivateAttachmentView(next);
  // Reads the frame's id anew and not the copy, because showing the successor may have changed it.
  if (frame_.m_nActiveEditorKind == editor_kind::kAttachment && frame_.m_wndNavigator)
    frame_.m_wndNavigator->SelectAttachmentItem(frame_.m_strActiveObjectId);
}

void FrameCommandHandlers::UpdateSpelling(unsigned, CommandState& state) const {
  // Uses the same lookup as OnSpelling, so the command is offered exactly where it would find an
  // edit control.
  state.enabled = FocusedSpellEdit(frame_) != nullptr;
}

void FrameCommandHandlers::UpdateNoAction(unsigned, CommandState&) const {}

void FrameCommandHandlers::UpdateAuthoring(unsigned, CommandState& state) const {
  state.enabled = Authoring();
}

void FrameCommandHandlers::UpdateAuthoringUnprotected(unsigned, CommandState& state) const {
  // Unprotected means that m_bFormsFirst is 0, the state in which OnToggleForms shows the legacy
  // drawing.
  state.enabled = Authoring() && frame_.m_bFormsFirst == 0;
}

void FrameCommandHandlers::UpdateSave(unsigned, CommandState& state) const {
  CDravelinDoc* doc = CaseDocument();
  // The null test stands first because the rest uses the document. Unsaved changes, write access,
  // a known type and no shell preview are all required. UpdateSaveAs drops just the first of
  // these, as an unchanged document can still be saved under another name.
  state.enabled = doc != nullptr && doc->IsModified() && !doc->IsReadOnly() && Known(*doc) &&
                  !doc->IsShellPreview();
}

void FrameCommandHandlers::UpdateSaveAs(unsigned, CommandState& state) const {
  CDravelinDoc* doc = CaseDocument();
  state.enabled = doc != nullptr && !doc->IsReadOnly() && Known(*doc) && !doc->IsShellPreview();
}

void FrameCommandHandlers::UpdateExport(unsigned, CommandState& state) const {
  CDravelinDoc* doc = CaseDocument();
  // Unlike the two save states, this one does not ask about the shell preview.
  state.enabled = doc != nullptr && !doc->IsReadOnly() && Known(*doc);
}

void FrameCommandHandlers::UpdateKnownDocument(unsigned, CommandState& state) const {
  CDravelinDoc* doc = CaseDocument();
  // Print and Share write nothing into the document, so they stay available when it is read-only.
  state.enabled = doc != nullptr && Known(*doc);
}

void FrameCommandHandlers::UpdateFormsManager(unsigned, CommandState& state) const {
  CDravelinDoc* doc = CaseDocument();
  const kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  // At least one form and one diagram are needed. The document has no null test of its own here,
  // since the workbook is only non-null when there is a document. Read-only is refused because OK
  // in the case manager changes the document.
  state.enabled = workbook != nullptr && workbook->Qry_FormSceneCount() > 0 &&
                  workbook->Qry_DiagramSceneCount() > 0 && !doc->IsReadOnly();
}

void FrameCommandHandlers::UpdateFrameDocument(unsigned, CommandState& state) const {
  state.enabled = FrameDocument() != nullptr;
}

void FrameCommandHandlers::UpdateAddAttachment(unsigned, CommandState& state) const {
  CDravelinDoc* doc = CaseDocument();
  // A missing document counts as the unknown type, so TypeOf is not called on null.
  const int type = doc != nullptr ? TypeOf(*doc) : CDravelinDoc::kTypeUnknown;
  state.enabled = doc != nullptr && !doc->IsShellPreview() &&
                  (type == CDravelinDoc::kTypeCase || type == CDravelinDoc::kTypeFormset);
}

void FrameCommandHandlers::UpdateCustomListFromFile(unsigned, CommandState& state) const {
  CDravelinDoc* doc = CaseDocument();
  // Only a case will do; a formset, which UpdateAddAttachment accepts, is refused.
  state.enabled =
      doc != nullptr && TypeOf(*doc) == CDravelinDoc::kTypeCase && !doc->IsShellPreview();
}

void FrameCommandHandlers::UpdateExplorer(unsigned, CommandState& state) const {
  CDravelinDoc* doc = CaseDocument();
  state.enabled = doc != nullptr && TypeOf(*doc) == CDravelinDoc::kTypeCase;
}

void FrameCommandHandlers::UpdateNotReadOnly(unsigned, CommandState& state) const {
  const CDravelinDoc* doc = CaseDocument();
  // No document means enabled here, the other way round from the save states. Only an open,
  // read-only document switches these commands off.
  state.enabled = doc == nullptr || !doc->IsReadOnly();
}

void FrameCommandHandlers::UpdateHelpMenuItem(unsigned, CommandState& state) const {
  // Only an entry in a menu is removed; another kind of control with this id keeps its state.
  if (IsMenuItem(state)) state.remove = true;
}

void FrameCommandHandlers::UpdateNoPreview(unsigned, CommandState& state) const {
  const CDravelinDoc* doc = CaseDocument();
  // As in UpdateNotReadOnly, a missing document enables; only an open shell preview disables.
  state.enabled = doc == nullptr || !doc->IsShellPreview();
}

void FrameCommandHandlers::UpdateBackstageHelp(unsigned, CommandState& state) const {
  state.enabled = true;
}

// ---- Installation ----

void FrameCommandHandlers::Install() {
  using H = FrameCommandHandlers;
  // A null on either side registers nothing for it: the web pages have a handler and no state of
  // their own, while Export, Print and Share have a state and no handler in this table.
  static constexpr Route kRoutes[] = {
      {kCmdAppExit, &H::OnAppExit, nullptr},
      {kCmdUserGuideLauncher, &H::OnHelpDocument, &H::UpdateHelpDocument},
      {kCmdSpelling, &H::OnSpelling, &H::UpdateSpelling},
      {kCmdUserGuide, nullptr, &H::UpdateHelpDocument},
      {kCmdTipSheet, nullptr, &H::UpdateHelpDocument},
      {kCmdQuickStart, &H::OnHelpDocument, &H::UpdateHelpDocument},
      {kCmdReleaseNotes, &H::OnHelpDocument, &H::UpdateHelpDocument},
      {kCmdAttributions, &H::OnHelpDocument, &H::UpdateHelpDocument},
      {kCmdProductPage, &H::OnWebPage, nullptr},
      {kCmdTrainingVideos, &H::OnWebPage, nullptr},
      {kCmdContactPage, &H::OnWebPage, nullptr},
      {kCmdProductVideo, &H::OnWebPage, nullptr},
      {kCmdBasicDrawingTools, &H::OnBasicDrawingTools, &H::UpdateBasicDrawingTools},
      {kCmdToggleForms, &H::OnToggleForms, &H::UpdateToggleForms},
      {kCmdValidate, &H::OnValidate, &H::UpdateAuthoring},
      {kCmdFormItemProperties, &H::OnFormItemProperties, &H::UpdateAuthoring},
      {kCmdImportFirst, &H::OnCaseImport, nullptr},
      {kCmdImportSecond, &H::OnCaseImport, nullptr},
      {kCmdImportThird, &H::OnCaseImport, nullptr},
      {kCmdGuidReport, &H::OnGuidReport, &H::UpdateAuthoring},
      {kGroupGuids, nullptr, &H::UpdateAuthoring},
      {kCmdAssignGuids, &H::OnAssignGuids, &H::UpdateAuthoringUnprotected},
      {kCmdFlagIgnoreItems, &H::OnFlagIgnoreItems, &H::UpdateAuthoringUnprotected},
      {kCmdAddAttachment, &H::OnAddAttachment, &H::UpdateAddAttachment},
      {kCmdCustomListFromFile, &H::OnCustomListFromFile, &H::UpdateCustomListFromFile},
      {kCmdExplorer, &H::OnExplorer, &H::UpdateExplorer},
      {kCmdDrawingSettings, &H::OnDrawingSettings, &H::UpdateFrameDocument},
      {kCmdBackstageSave, &H::OnBackstageSave, &H::UpdateSave},
      // Save and Save As run on the document's router (below); their states are the frame's.
      {kCmdSave, nullptr, &H::UpdateSave},
      {kCmdSaveAs, nullptr, &H::UpdateSaveAs},
      {kCmdSaveAs2, nullptr, &H::UpdateSaveAs},
      {kCmdNoAction, nullptr, &H::UpdateNoAction},
      {kCmdExport, nullptr, &H::UpdateExport},
      {kCmdPrint, nullptr, &H::UpdateKnownDocument},
      {kCmdShare, nullptr, &H::UpdateKnownDocument},
      {kCmdFormsManager, &H::OnCaseManage, &H::UpdateFormsManager},
      {kCmdMoreZoom, nullptr, &H::UpdateFrameDocument},
      {kCmdRotateImage, nullptr, &H::UpdateNotReadOnly},
      {kCmdCropImage, nullptr, &H::UpdateNotReadOnly},
      {kCmdModifyImage, nullptr, &H::UpdateNotReadOnly},
      {kCmdDrawingProperties, nullptr, &H::UpdateNotReadOnly},
      {kCmdLayerProperties, nullptr, &H::UpdateNotReadOnly},
      {kCmdHelpMenuItem, nullptr, &H::UpdateHelpMenuItem},
      {kCmdActiveDrawing, nullptr, &H::UpdateActiveDrawing},
      {kCmdNew, nullptr, &H::UpdateNoPreview},
      {kCmdNew2, nullptr, &H::UpdateNoPreview},
      {kCmdBackstageHelp, nullptr, &H::UpdateBackstageHelp},
  };
  fw::ui::CommandRouter& commands = frame_.Commands();
  // The lambdas keep this and a copy of the member pointer and run long after the loop. The object
  // must therefore live as long as the routers can call them.
  for (const Route& route : kRoutes) {
    if (route.handler != nullptr)
      commands.On(route.id, [this, handler = route.handler](unsigned id) { (this->*handler)(id); });
    if (route.update != nullptr) {
      commands.OnUpdate(route.id, [this, update = route.update](unsigned id, CommandState& state) {
        (this->*update)(id, state);
      });
    }
  }

  // The document's commands come after the active view's and the frame's own.
  fw::ui::CommandRouter& document = frame_.m_documentCommands;
  // Both look up the case document when the command runs, not now, so they need no new
  // registration when another case becomes active.
  document.On(kCmdSave, [this](unsigned) { OnFileSave(); });
  document.On(kCmdSaveAs2, [this](unsigned) { OnFileSaveAs(); });
  // The case document's own command table.
  for (const CDravelinDoc::DocCommand& command : CDravelinDoc::CommandTable()) {
    // The table holds member functions of CDravelinDoc, run on the case document of the moment. If
    // none is active by then, the command does nothing.
    document.On(command.id, [this, handler = command.handler](unsigned) {
      if (CDravelinDoc* doc = CaseDocument()) (doc->*handler)();
    });
    // The presence of a case document is the whole condition for the table's commands; a limit for
    // a single one has to be set elsewhere.
    document.OnUpdate(command.id, [this](unsigned, CommandState& state) {
      state.enabled = CaseDocument() != nullptr;
    });
  }
  for (const auto& [id, action] : kTextEditCommands) {
    // The action is copied into the lambda, as the loop's binding is gone when the command runs.
    commands.On(id, [this, action = action](unsigned) { OnTextEdit(action); });
    commands.OnUpdate(id, [this, action = action](unsigned command, CommandState& state) {
      UpdateTextEdit(command, action, state);
    });
  }
}

// ---- The frame ----

void CFrameCommon::InstallCommandHandlers() {
  // The routers' lambdas point to this object without owning it. Replacing it by a second call
  // would leave the earlier ones pointing to a destroyed object, so this runs once for a frame.
  m_pCommandHandlers = std::make_shared<FrameCommandHandlers>(*this);
  m_pCommandHandlers->Install();
  // Links the document's router into the frame's routing; without it Save and Save As would be
  // registered but not reached through the frame.
  AddCommandRoute(&m_documentCommands);
}

bool CFrameCommon::GetPreviewButtonText(const fw::ui::RibbonControl& control,
                                        std::wstring& text) const {
  // False leaves text untouched, both for other controls and for a caption without a mnemonic
  // mark.
  if (control.Id() != kCmdPreviewClose && control.Id() != kCmdPreviewPrint) return false;
  const std::wstring& caption = control.Caption();
  if (caption.find(L'&') == std::wstring::npos) return false;
  // For a caption such as "&Close", the text becomes what MnemonicText shows for it, without the
  // mark.
  text = fw::ui::MnemonicText(caption).Shown();
  return true;
}

void CFrameCommon::SuspendFrameInput() {
  if (kRibbonBar* bar = RibbonBar()) bar->Enable(false);
  if (m_wndNavigator) m_wndNavigator->Enable(false);
  // The frame's keys are kept for the resume; while suspended no shortcut runs.
  if (auto table = Accelerators()) m_hFrameAccel = std::move(table);
  // A second suspend finds no table, and the test above then keeps the one stored by the first.
  // Storing the null instead would lose the frame's own keys.
  SetAccelerators(nullptr);
}

// Suspends are not counted: a single resume ends any number of them, so nested modal work must
// leave the resume to the outermost caller.
void CFrameCommon::ResumeFrameInput() {
  if (kRibbonBar* bar = RibbonBar()) bar->Enable(true);
  if (m_wndNavigator) m_wndNavigator->Enable(true);
  // Without a stored table, the ribbon's default one is loaded. The stored table is copied and not
  // moved out, so another resume sets the same keys again.
  SetAccelerators(m_hFrameAccel ? m_hFrameAccel
                                : fw::ui::AcceleratorTable::Load(FrameRibbon::kAcceleratorTable));
}
