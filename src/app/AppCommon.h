// The application object's common part: it owns the configuration manager, the framework
// application, the recent-folders list and the service objects, and runs the common start-up and
// exit steps.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/RecentFileList.h"
#include "app/VersionInfo.h"
#include "foundation/PersistentStringList.h"
#include "fw/ui/Application.h"
#include "fw/ui/CommandRouter.h"
#include "settings/ConfigMgr.h"
#include "templates/TemplateThreadProc.h"

namespace app {
class AppDocument;
class AppView;
class AppMessageBox;
class BrowserServices;
struct EnhancedMessage;
class CaseFrames;
class RasterizerClient;
class StartupWorker;
}  // namespace app
class CDravelinCloud;
class CDravelinDocTemplate;
class CSpellMgr;
class CSymbolMgr;
class CTemplateDatabaseManager;
class CWPDMgr;
namespace fw::ui {
class MainWindow;
class SplashWindow;
}  // namespace fw::ui

class CAppCommon : public fw::ui::MessageTarget {
 public:
  // How far one press during the splash brings its closing nearer.
  static constexpr std::uint64_t kSplashPressShortening = 3500;

  // A window placement: the restored rectangle, the placement flags and the show command.
  struct WindowPlacement {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    unsigned flags = 0;
    int showCommand = 0;
    bool operator==(const WindowPlacement&) const = default;
  };

  CAppCommon();
  ~CAppCommon() override;
  CAppCommon(const CAppCommon&) = delete;
  CAppCommon& operator=(const CAppCommon&) = delete;

  // The running application object, or null.
  static CAppCommon* Current();

  // The configuration manager: the globals object and the settings store.
  CConfigMgr& GetGlobals() { return *configMgr_; }
  // The one spell engine; the user-interface thread uses it once the start-up worker has ended.
  CSpellMgr& SpellMgr() { return *spellMgr_; }
  // The one symbol library; its start-up worker loads it, then only the user-interface thread
  // uses it (after WaitSymbolMgrThread).
  CSymbolMgr& SymbolMgr() { return *symbolMgr_; }
  // The one portable-device manager; any thread may reach it.
  CWPDMgr& WPDMgr() { return *wpdMgr_; }
  // The one case-server client; user-interface thread.
  CDravelinCloud& Cloud() { return *cloud_; }
  // The one template database manager, from the interactive start-up on; null before and in a
  // run without a user interface.
  [[nodiscard]] std::shared_ptr<CTemplateDatabaseManager> TemplateDbMgr() const {
    return templateDbMgr_;
  }
  // The background refresh of the template database, from construction to destruction; the
  // user-interface thread waits on it (cancelling a pending run) before it refreshes itself.
  CTemplateThreadProc& TemplateWork() { return templateWork_; }

  // The framework's start, then version and locale records. A Qt application when withUi, or on
  // the offscreen platform without a user interface when browser services are installed.
  virtual bool InitInstance(int& argc, char** argv, bool withUi);
  // Sets severities 6 to 14, opens the per-run log file under the per-user data folder's
  // "Pyrelta 8.0/logs" and writes the start-up records; always true.
  static bool InitLogging();
  // Creates the globals once; when that fails, writes the critical record and ends the process
  // with exit code 1.
  void InitGlobals();
  // Binds the recent-folders list to its key file and loads it.
  void InitRegistry();
  bool InitOLE();
  void LoadVersionInfo();
  void SetHelpFilePath();

  // Start-up workers: started suspended and resumed at once; joined before the template work.
  // The symbol library's worker (once) sets the product filter from the edition's acronym and
  // loads the library from the program folder with the shared and per-user data folders.
  void InitSymbolMgr();
  // Starts the spell engine on its worker (once): the program folder's dictionaries, the shared
  // and per-user data folders and the user-interface locale.
  void InitSpellMgr();
  // Joins the symbol worker, then gives the model the library's answers (SymbolHooks) until this
  // object goes.
  void WaitSymbolMgrThread();
  // Joins the spell worker, then shows the messages the engine kept for the user.
  void WaitSpellMgrThread();
  // Creates the template database manager for the globals' folders and opens its database; an
  // exception is shown and logged, and the start-up goes on.
  void InitTemplateDbMgr();
  // The template manager's properties dialog and message boxes.
  void InstallTemplateEditUi();
  // Plotvane and the embedded browser through the installed browser services: the process
  // handler, the runtime, the browser handler and the pages' resource database (a database that
  // does not open is shown and logged). False when it stopped early, also when no services are
  // installed.
  bool InitCef();
  // Never waits on the network.
  void SendTelemetryData(const std::wstring& action);

  // The exit steps in their fixed order; answers the framework's exit code.
  virtual int ExitInstance();
  // SIGTERM or the session's end (logout): closes the main window as the user would, or ends
  // the event loop when there is none; ignored once the exit sequence runs.
  void OnTerminationRequest(const char* source);

  // True when the folder was added at the front (at most three kept; equal folders refused).
  virtual bool AddRecentFolder(const std::wstring& path);
  virtual PersistentStringList GetRecentFolders() const { return recentFolders_; }
  // ---- Recent files ----
  // Binds the recent-file list to its key file and loads it.
  void LoadRecentFileList();
  void AddToRecentFileList(const std::wstring& path);
  [[nodiscard]] const app::RecentFileList& RecentFiles() const { return recentFiles_; }
  // Opens the entry at the position (adding it again first); an entry that does not open is
  // taken out of the list. False when nothing opened.
  bool OpenRecentFile(int position);
  // Opens a case file in the case template; false when there is none or it did not open.
  virtual bool OpenDocumentFile(const std::wstring& path, bool addToRecentFiles);
  // ---- end recent files ----
  // Writes the messages to the command exception log when the run's code is not 0, and to
  // standard output when asked; answers the console flag.
  virtual bool WriteCmdExceptionLog(const std::vector<std::wstring>& messages, bool console);

  // The program's message box; every message is logged.
  int DisplayMessageText(const std::wstring& text, unsigned flags);
  int DisplayEnhancedMessageBox(const app::EnhancedMessage& message, unsigned flags);
  void DisplayMessageId(unsigned id, unsigned flags);
  [[nodiscard]] int PromptMessageId(unsigned id, unsigned flags);

  // Tells the browser's pages whether anything is unsaved; main thread only.
  virtual void SendDocumentState();
  // From any thread: the rasterizer is online; handled on the main thread.
  void PostRasterizerOnline();

  void SetRasterizerClient(std::shared_ptr<app::RasterizerClient> client) {
    rasterizer_ = std::move(client);
  }
  // The path of the command exception log after it was written.
  const std::wstring& CmdExceptionLogPath() const { return cmdExceptionLogPath_; }
  fw::ui::Application* Framework() { return framework_.get(); }
  // The program's main window: the first case frame, or the empty window of a program without
  // case frames; null before either exists.
  fw::ui::MainWindow* MainWindow();
  // The frames of the open cases; null in a run without windows.
  [[nodiscard]] app::CaseFrames* CaseFramesOf() const { return caseFrames_.get(); }
  fw::ui::SplashWindow* Splash() { return splash_.get(); }

  std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // A press seen before dispatch; true consumes it. Presses during the splash shorten its life.
  virtual bool PreTranslateMessage(unsigned message, std::uintptr_t wParam);
  // The saved main-window placement when exactly one document is open; false otherwise (the
  // default placement applies).
  [[nodiscard]] virtual bool LoadWindowPlacement(WindowPlacement& placement);
  // Keeps the placement in the settings store for the next start.
  void StoreWindowPlacement(const WindowPlacement& placement);
  // The printer of the standard print set-up; 0 when the program has no printer, else 1.
  [[nodiscard]] int ApplyPrinterSetup(std::wstring& output);

  // Commands: true when the id is one of the application's.
  bool OnCommand(unsigned id);
  // The application's command table with its update handlers; a frame asks it after its own
  // routes (the application outlives its frames).
  [[nodiscard]] const fw::ui::CommandRouter& Commands() const { return commands_; }
  void OnAppAbout();
  void OnMaintenanceConsole();
  void OnFileNew();
  void OnFileOpen();
  // Creates or reuses a blank case; message is filled with a user message.
  void NewDocument(const std::wstring& workbookPath, const std::wstring& xmlPath,
                   std::wstring& message);
  // A blank case (unchanged, without a file, showing nothing) is made new again in its frame,
  // which becomes the main window; false when there is none to reuse.
  bool ReuseBlankDocument();

  // The thread's main window as a message target (the frame of the active view), or null.
  fw::ui::MessageTarget* GetMainWindow() const { return mainFrame_; }
  void SetMainWindow(fw::ui::MessageTarget* frame) { mainFrame_ = frame; }
  // The main window as the main frame; null (logged) when there is none.
  fw::ui::MessageTarget* GetActiveFrame() const;
  // Sends the message to the frame of every open case.
  void BroadcastToDocumentFrames(unsigned message);
  [[nodiscard]] virtual bool AnyDocumentModified() const;
  // Documents open in the case template.
  [[nodiscard]] virtual int OpenDocumentCount() const;
  // The case template: made by InitDocTemplate, the program's current one until exit.
  [[nodiscard]] CDravelinDocTemplate* DocTemplate() const { return docTemplate_.get(); }
  // Makes the case template current and registers it with the document manager, when one is
  // installed.
  void InitDocTemplate();
  // Closes every open case (the framework's close of each).
  void CloseAllDocuments();
  app::AppDocument* ActiveDocument() const { return activeDocument_; }
  const std::wstring& CurrentPrintSetup() const { return currentPrintSetup_; }

  // Run state the globals of this edition do not carry.
  bool guiEnabled = true;
  int cmdExceptionCode = 0;
  bool symbolEditMode = false;

 protected:
  app::AppMessageBox MessageBoxes();
  // Fills the command table.
  void InstallCommands();
  // Takes the hooks of a run with a user interface out again.
  void RemoveUiHooks();
  // Shows the notice the GPS reader kept (user-interface thread).
  void ShowGpsNotice();
  // The template manager's message sink: kept and posted to the user-interface thread, where
  // ShowTemplateMessages shows them.
  void PostTemplateMessage(const std::wstring& text, unsigned flags);
  void ShowTemplateMessages();

  // Declared first: destroyed last, after every window.
  std::unique_ptr<fw::ui::Application> framework_;
  // After the framework, before everything else: the runtime goes after the windows, before the
  // framework's application.
  std::unique_ptr<app::BrowserServices> browser_;
  std::unique_ptr<CConfigMgr> configMgr_;
  // After the globals: its documents go before the globals do.
  std::unique_ptr<CDravelinDocTemplate> docTemplate_;
  // Before its worker: the worker is joined before the library goes.
  std::unique_ptr<CSymbolMgr> symbolMgr_;
  std::unique_ptr<app::StartupWorker> symbolThread_;
  // Before its worker: the worker is joined before the engine goes.
  std::unique_ptr<CSpellMgr> spellMgr_;
  // The control theme of the program's combo boxes.
  int controlTheme_ = 0;
  std::unique_ptr<app::StartupWorker> spellThread_;
  // Its threads stop before the user-interface hooks go.
  std::unique_ptr<CWPDMgr> wpdMgr_;
  // Destroyed before libcurl's global state is cleaned up.
  std::unique_ptr<CDravelinCloud> cloud_;
  // Shared with the template routes of the pages and the folder run; its database closes at exit.
  std::shared_ptr<CTemplateDatabaseManager> templateDbMgr_;
  // After the manager: closed before the manager's reference goes. Its runs find the manager
  // through this object.
  CTemplateThreadProc templateWork_;
  std::mutex templateMessagesMutex_;
  std::vector<std::pair<std::wstring, unsigned>> templateMessages_;
  std::unique_ptr<app::VersionInfo> versionInfo_;
  PersistentStringList recentFolders_;
  app::RecentFileList recentFiles_;  // recent files
  fw::ui::CommandRouter commands_;
  std::shared_ptr<app::RasterizerClient> rasterizer_;
  // Plotvane's initialisation ran (whatever it answered): the exit finalises it.
  bool plotvaneStarted_ = false;
  std::unique_ptr<fw::ui::SplashWindow> splash_;
  std::uint64_t splashTick_ = 0;
  std::unique_ptr<fw::ui::MainWindow> mainWindow_;
  // After the case template's documents are gone they may go (the template is told first).
  std::unique_ptr<app::CaseFrames> caseFrames_;
  std::wstring helpFilePath_;
  std::wstring cmdExceptionLogPath_;
  std::thread::id mainThread_;
  // The window layer's process-wide hooks and the termination requests are installed.
  bool uiHooks_ = false;
  bool exiting_ = false;
  fw::ui::MessageTarget* mainFrame_ = nullptr;
  const app::AppView* activeView_ = nullptr;
  app::AppDocument* activeDocument_ = nullptr;
  std::wstring currentPrintSetup_;
};

// Milliseconds of a monotonic clock.
std::uint64_t TickCount();
