// Application start-up steps shared by every edition, the recent-folders list, the message boxes
// and the command exception log.
#include "app/AppCommon.h"

#include "app/AppDocumentHost.h"
#include "app/AppPrinter.h"
#include "app/CaseFrames.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "document/Formsets.h"
#include "document/legacy/DiagramConverter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "app/AppMessageBox.h"
#include "app/BrowserServices.h"
#include "app/CmdExceptionLog.h"
#include "app/PlotvaneEntries.h"
#include "app/RasterizerClient.h"
#include "app/ServiceStandIn.h"
#include "app/StartupWorker.h"
#include "app/TemplateCatalogueHooks.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/AppInfo.h"
#include "fw/core/Folders.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/MessageDialog.h"
#include "fw/ui/ProcessHooks.h"
#include "fw/ui/SplashWindow.h"
#include "fw/ui/TerminationRequests.h"
#include "fw/ui/WindowMessages.h"
#include "foundation/HeapTuning.h"
#include "forms/FormsInstall.h"
#include "model/ModelHooks.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"
#include "symbols/SymbolModelHooks.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/ui/TemplatePropertiesDlg.h"
#include "print/PrintContext.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysBrowser.h"
#include "settings/SettingKeysMaps.h"
#include "shapes/ShapeClasses.h"
#include "cloud/DravelinCloud.h"
#include "cloud/GpsReader.h"
#include "cloud/WPDMgr.h"
#include "spelling/SpellMgr.h"
#include "spelling/ui/SpellUi.h"

namespace {

// Not owned. The constructor sets it, and the destructor clears it only while it still points to
// that object.
CAppCommon* gCurrent = nullptr;

// convertSingleDiagramUtf8 as the document calls it for the legacy scenes of a case it opens:
// the library's UTF-8 text widened once.
void InstallDiagramConverter(const app::PlotvaneEntries& plotvane) {
  // Both entries are required, since a converted text could not be given back without freeUtf8. If
  // either is absent, no converter is installed.
  if (plotvane.convertSingleUtf8 == nullptr || plotvane.freeUtf8 == nullptr) return;
  // The converter keeps a reference to the entries, so they must outlive it. ExitInstance removes
  // it before the library is finalized.
  document::SetDiagramConverter(
      [&plotvane](std::span<const std::uint8_t> scene, std::int32_t isTemplate, std::wstring& svg) {
        const app::PlotvaneBlock block{scene.data(), scene.size()};
        char* result = nullptr;
        const std::int32_t code = plotvane.convertSingleUtf8(&block, &result, isTemplate);
        // The text is taken over even when the code reports a failure, so the library's result
        // does not leak. The caller judges by the returned code.
        svg = app::TakePlotvaneText(plotvane, result);
        return code;
      });
}

// The user's default locale name from the environment, "en-US" form; empty when none is set.
std::wstring UserLocaleName() {
  // The first variable with a value wins, in this order; one that is set but empty counts as
  // unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string text(value);
    // Encoding and modifier are cut off before the underscore is replaced: "de_DE.UTF-8@euro"
    // becomes "de_DE" and then "de-DE". A plain "C" stays as it is.
    text = text.substr(0, text.find_first_of(".@"));
    for (char& c : text) c = c == '_' ? '-' : c;
    return fw::Utf8ToWide(text.substr(0, 85));
  }
  return {};
}

// The runtime's log beside the program's: "<log name>_cef.log"; empty without a log file.
std::filesystem::path BrowserLogFile() {
  const Log::Logger& logger = Log::GetLogger();
  if (!logger.HasFileSink() || logger.Folder().empty()) return {};
  // Folder() is treated as the path of the log file itself: /logs/app.log gives /logs/app_cef.log.
  const std::filesystem::path log = fw::ToPosixPath(logger.Folder());
  return log.parent_path() / (log.stem().string() + "_cef.log");
}

// The remote debugging port of the profile, when this build may open one.
int BrowserDebugPort(std::string_view scope) {
  // Zero means that no port is wanted and is not logged. Every refusal below also returns 0, but
  // leaves a warning that names the value.
  const int port = setting::kBrowserDebugPort.ReadProfile();
  if (port == 0) return 0;
  // Tested before the range, so outside a developer build any port other than 0 is refused, valid
  // or not.
  if (!app::IsDeveloperBuild()) {
    KLOG(Log::kWrn, scope,
         "DebugPort " << port << " refused: remote debugging is for developer builds only");
    return 0;
  }
  if (port < 1 || port > 65535) {
    KLOG(Log::kWrn, scope, "DebugPort " << port << " refused: not a port number");
    return 0;
  }
  return port;
}

// Reads the globals, so they must have been created. A refused debug port arrives here as 0.
app::BrowserSettings BrowserSettingsOf(const kGlobals& globals, std::string_view scope) {
  app::BrowserSettings settings;
  settings.cachePath = fw::ToPosixPath(globals.userDataFolder);
  settings.locale = globals.GetUILocaleName();
  settings.logFile = BrowserLogFile();
  settings.logSeverity = setting::kBrowserLogSeverity.ReadProfile();
  settings.debugPort = BrowserDebugPort(scope);
  return settings;
}

std::string VersionInfoText(const app::VersionInfo& info) {
  const std::string rule(80, '-');
  std::string text = "VersionInfo: \n" + rule + "\n";
  for (const auto& table : info.tables) {
    // The name is written only when there are several tables; a single one needs no heading.
    if (info.tables.size() > 1) text += "Map: " + fw::WideToUtf8(table.name) + "\n";
    // Keys and values are parallel lists, so a table must hold at least as many values as keys.
    for (std::size_t i = 0; i < table.keys.size(); ++i) {
      text += fw::WideToUtf8(table.keys[i]) + " = " + fw::WideToUtf8(table.values[i]) + "\n";
    }
  }
  return text + rule;
}

// The folder with a trailing backslash, at most 259 characters before it.
std::wstring NormaliseFolder(std::wstring_view path) {
  std::wstring folder(path.substr(0, 259));
  // The empty test must come first, because back() on an empty string is undefined. "C:\Work"
  // becomes "C:\Work\", and a folder that already ends in a backslash stays as it is.
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder;
}

// Asks the file system instead of comparing text, so two spellings of one folder, or a link to it,
// count as the same. An error, such as a folder that no longer exists, gives false instead of an
// exception.
bool SameFolder(const std::wstring& a, const std::wstring& b) {
  std::error_code ec;
  return std::filesystem::equivalent(fw::ToPosixPath(a), fw::ToPosixPath(b), ec) && !ec;
}

}  // namespace

// Milliseconds of the steady clock, which a change of the system time does not move. Its zero
// point is arbitrary, so only differences between two ticks mean anything.
std::uint64_t TickCount() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CAppCommon::CAppCommon()
    : configMgr_(std::make_unique<CConfigMgr>()),
      symbolMgr_(std::make_unique<CSymbolMgr>()),
      spellMgr_(std::make_unique<CSpellMgr>()),
      wpdMgr_(std::make_unique<CWPDMgr>()),
      mainThread_(std::this_thread::get_id()) {
  gCurrent = this;
  // libcurl's global state must exist before the cloud object is made; the destructor takes the
  // two down in the reverse order.
  CDravelinCloud::InitCurlGlobal();
  cloud_ = std::make_unique<CDravelinCloud>();
  InstallCommands();
  // The manager is created later, in InitTemplateDbMgr, so the work gets a function that fetches
  // it on demand instead of today's null pointer.
  templateWork_.InitTemplateWork([this] { return templateDbMgr_; });
}

// Also covers an object whose ExitInstance never ran, so each step must cope with members that are
// null or already released.
CAppCommon::~CAppCommon() {
  // No folder run may go on once the manager's reference and the services it uses go.
  templateWork_.CloseTemplateWork();
  wpdMgr_->Shutdown();
  RemoveUiHooks();
  // The template holds a plain pointer to the frames, so it is cleared before they are destroyed.
  if (docTemplate_) docTemplate_->SetFrames(nullptr);
  caseFrames_.reset();
  mainWindow_.reset();
  splash_.reset();
  // An application object that never ran its exit: the runtime still goes after the windows.
  if (browser_) {
    browser_->Shutdown();
    browser_.reset();
  }
  // Messages are posted to this object as their target, so the framework must drop it before it is
  // gone.
  if (framework_) framework_->ForgetTarget(this);
  // The worker uses a plain pointer to the spelling manager, so it is released while the manager
  // still exists. The same holds for the symbol worker below.
  spellThread_.reset();
  // The manager goes with this object: no window may ask it afterwards.
  spellui::Install({});
  symbolThread_.reset();
  RemoveSymbolHooks(*symbolMgr_);
  // No request may run after libcurl's global state is gone.
  cloud_.reset();
  CDravelinCloud::CleanupCurlGlobal();
  // If another application object has become current since, it stays so.
  if (gCurrent == this) gCurrent = nullptr;
}

CAppCommon* CAppCommon::Current() { return gCurrent; }

// The order matters: the framework first, then the version information and the log, since the
// lines that follow write to both or read from them.
bool CAppCommon::InitInstance(int& argc, char** argv, bool withUi) {
  KeepFreedHeap();
  // A run without a user interface that has a browser still makes a Qt application, on the
  // offscreen platform, so that its pages can rasterize; nothing of it is shown.
  const bool offscreen = !withUi && app::GetBrowserServicesFactory();
  // Must be set before the application object is built, because Qt chooses its platform then. The
  // last argument replaces a value that is already in the environment.
  if (offscreen) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt keeps using argc and argv, so both must live as long as the application object.
  framework_ = std::make_unique<fw::ui::Application>(argc, argv, withUi || offscreen);
  // Must come before the log line below, which dereferences versionInfo_.
  LoadVersionInfo();
  InitLogging();
  KLOG(Log::kInf, "CAppCommon::InitInstance", VersionInfoText(*versionInfo_));
  KLOG(Log::kInf, "CAppCommon::InitInstance", "InitInstance complete");
  app::AppDocumentHost::Install();
  KLOG(Log::kInf, "CAppCommon::InitInstance", "Sys Locale: " << UserLocaleName().substr(0, 2));
  // A message box handler that is already installed is kept.
  if (withUi && !fw::MessageBox::HasHandler()) fw::ui::MessageDialog::Install(L"Pyrelta");
  if (withUi) {
    // Before the globals: their creation already asks the screen.
    fw::ui::ProcessHooks::InstallAll();
    fw::ui::TerminationRequests::Install([this](fw::ui::TerminationRequests::Source source) {
      OnTerminationRequest(fw::ui::TerminationRequests::Describe(source));
    });
    // The GPS reader may fail to start on any thread; its notice is shown from the loop.
    cloud::GpsReceiver::SetNoticeListener([this] {
      if (framework_) framework_->PostMessage(this, fw::ui::msg::kGpsNotice);
    });
    // Tells RemoveUiHooks that there is something to take down, so a run without a user interface
    // skips it.
    uiHooks_ = true;
  } else {
    fw::ui::ProcessHooks::LogAnswers("CAppCommon::InitInstance");
  }
  framework_->SetInputFilter([this](unsigned message, std::uintptr_t wParam) {
    return PreTranslateMessage(message, wParam);
  });
  return true;
}

void CAppCommon::LoadVersionInfo() {
  versionInfo_ = std::make_unique<app::VersionInfo>(
      app::VersionInfo::ForProgram(fw::Utf8ToWide(fw::Folders::ExecutablePath().string())));
}

bool CAppCommon::InitLogging() {
  Log::Logger& logger = Log::GetLogger();
  // Adds bits 6 to 14 to the mask and leaves all others as they were, so severities that were
  // already on stay on.
  logger.SetSeverityMask(logger.SeverityMask() | 0x7fc0u);
  std::wstring base = FileUtil::GetUserAppDataFolder();
  // Without a user data folder the logs go below the temporary folder of the system drive.
  if (base.empty()) base = FileUtil::GetSystemDriveTempFolder();
  const std::wstring folder = base + L"\\Pyrelta 8.0\\logs";
  Log::Initialize(logger, folder, L"");
  KLOG(Log::kInf, "CAppCommon::InitLogging", "Log initialization complete");
  Log::WriteMemoryReport(L"Application Startup");
  return true;
}

// Needs the log and must run before the steps that read the globals, such as InitSymbolMgr,
// InitSpellMgr, InitTemplateDbMgr and InitCef.
void CAppCommon::InitGlobals() {
  InstallModelHooks();
  RegisterShapeClasses();
  InstallFormItems();
  kGlobals& globals = configMgr_->Globals();
  kGlobals::SetPrinterSetupApplier(app::ApplyStandardPrinterSetup);
  print::SetPrintSetupStore(app::StoreAndApplyPrintSetup);
  // Globals that already exist are kept, and the application name is then not set again. The other
  // steps run on every call.
  if (!globals.IsCreated()) {
    if (!globals.Create()) {
      KLOG(Log::kFtl, "CAppCommon::InitGlobals",
           "Unable to initialize global variables - Exiting...");
      // The message also goes to the error stream, so that it is seen without the log. std::exit
      // does not unwind the stack, so neither ExitInstance nor the destructor of an application
      // object on the stack runs.
      std::fputs("Pyrelta: Unable to initialize global variables - Exiting...\n", stderr);
      std::exit(1);
    }
    fw::AppInfo::SetName(globals.productName);
  }
  // Pending files of processes killed in a save or with a case open, and their temporaries.
  static_cast<void>(CDravelinDoc::RemoveAbandonedPendingFiles());
  // The formsets, their tables and rules come from the document library.
  InstallFormsetServices(globals);
  cloud_->LoadSettings();
}

// The "registry key" is a section of an ini file in the user's data folder.
void CAppCommon::InitRegistry() {
  int error = 0;
  const std::wstring path = FileUtil::GetUserAppDataFolder() + L"\\Pyrelta 8.0\\RecentFolders.ini";
  if (auto key = PersistentStringList::CreateRegistryKey(path, L"RecentFolders", &error)) {
    // The key stays set even when the loaded list is empty, so ExitInstance can still save folders
    // added during the run.
    recentFolders_.SetRegistryKey(*key);
    recentFolders_.LoadFromRegistry();
    // An empty list falls through to the warning as well; the error number in it then tells it
    // apart from a key that could not be opened.
    if (!recentFolders_.empty()) return;
  }
  KLOG(Log::kWrn, "CAppCommon::InitRegistry",
       "Unable to load recent folders list from registry! Error: " << error);
}

bool CAppCommon::InitOLE() {
  app::ServiceNotAvailable("CAppCommon::InitOLE", "OLE");
  return true;
}

// Copies the value, so it must run after InitGlobals.
void CAppCommon::SetHelpFilePath() { helpFilePath_ = configMgr_->Globals().helpFile; }

namespace {

// The symbol library's start-up worker: the product filter, then the library.
void SymbolMgrThreadProc(CSymbolMgr& mgr, const std::wstring& acronym, const std::wstring& locale,
                         const std::wstring& programFolder, const std::wstring& sharedFolder,
                         const std::wstring& userFolder) {
  // Set before the library loads, so it says that the worker has begun, not that the symbols are
  // ready.
  mgr.started = true;
  // One edition offers every application's symbols.
  mgr.SetApplicationFilter(acronym == L"ZUB" ? std::wstring(CSymbolContext::kAll) : acronym);
  // Any result other than 0 is a failure. The filter has to be set by then, because it is given to
  // the manager ahead of the load.
  if (mgr.Initialize(locale, programFolder, sharedFolder, userFolder) != 0) {
    KLOG(Log::kMbx, "SymbolMgrThreadProc", "SymbolMgr - Initialization failure");
  }
}

}  // namespace

void CAppCommon::InitSymbolMgr() {
  // A second call while the worker exists does nothing.
  if (symbolThread_) return;
  const kGlobals& globals = configMgr_->Globals();
  // The strings are copied into the worker, so it does not touch the globals from its own thread.
  // The manager is passed as a plain pointer and must outlive the worker.
  auto work = [mgr = symbolMgr_.get(), acronym = globals.productAcronym,
               locale = globals.GetUILocaleName(), program = globals.programFolder,
               shared = globals.sharedDataFolder, user = globals.userDataFolder] {
    // An exception that leaves a thread's function ends the program through std::terminate, so a
    // failed load is logged here instead.
    try {
      SymbolMgrThreadProc(*mgr, acronym, locale, program, shared, user);
    } catch (const std::exception& e) {
      KLOG(Log::kExc, "SymbolMgrThreadProc", "SymbolMgr - Initialization failure: " << e.what());
    }
  };
  try {
    symbolThread_ = std::make_unique<app::StartupWorker>(std::move(work));
    symbolThread_->Resume();
  } catch (const std::exception&) {
    KLOG(Log::kExc, "CAppCommon::InitSymbolMgr",
         "Failure initializing thread for SymbolMgr - Symbols will be disabled");
    // Without a worker, WaitSymbolMgrThread has nothing to join, and start-up goes on.
    symbolThread_.reset();
  }
}

// Built like InitSymbolMgr: copied strings, a plain pointer to the manager, and errors of the load
// caught inside the worker.
void CAppCommon::InitSpellMgr() {
  if (spellThread_) return;
  const kGlobals& globals = configMgr_->Globals();
  // The install puts "dic" into the program folder, so the dictionaries load from there.
  auto work = [mgr = spellMgr_.get(), dictionaries = globals.programFolder,
               shared = globals.sharedDataFolder, user = globals.userDataFolder,
               locale = globals.GetUILocaleName()] {
    try {
      mgr->InitEngine(dictionaries, shared, user, locale);
    } catch (const std::exception& e) {
      KLOG(Log::kExc, "SpellMgrThreadProc",
           "SpellCheck could not start - SpellCheck will be disabled: " << e.what());
    } catch (...) {
      KLOG(Log::kExc, "SpellMgrThreadProc",
           "SpellCheck could not start - SpellCheck will be disabled");
    }
  };
  try {
    spellThread_ = std::make_unique<app::StartupWorker>(std::move(work));
    spellThread_->Resume();
  } catch (...) {
    KLOG(Log::kExc, "CAppCommon::InitSpellMgr",
         "Failure initializing thread for SpellCheck - SpellCheck will be disabled");
    spellThread_.reset();
    // Unlike a failed symbol worker, this failure is passed on after the log line, so the caller
    // must be ready for an exception.
    throw;
  }
}

// Joining first makes sure the model never asks a manager that is still loading. The hooks are
// installed even when no worker was started.
void CAppCommon::WaitSymbolMgrThread() {
  if (symbolThread_) symbolThread_->Join();
  symbolThread_.reset();
  // From now on the model asks this manager, on the user-interface thread.
  InstallSymbolHooks(*symbolMgr_);
}

void CAppCommon::WaitSpellMgrThread() {
  // Without a worker the method ends here, and the spelling windows are not given this manager.
  if (!spellThread_) return;
  spellThread_->Join();
  spellThread_.reset();
  // Messages held back during the load are shown only now, after the join and on the calling
  // thread.
  spellMgr_->ShowDeferredMessages();
  // From now on the spell-checking windows ask this manager, on the user-interface thread.
  spellui::Install(
      {spellMgr_.get(),
       [this](const std::wstring& text, unsigned flags) { return DisplayMessageText(text, flags); },
       controlTheme_});
}

void CAppCommon::InitTemplateDbMgr() {
  constexpr const char* kScope = "CAppCommon::InitTemplateDbMgr";
  try {
    const kGlobals& globals = configMgr_->Globals();
    // Shared ownership: the catalogue hooks and the folder run get the same manager as this
    // object.
    templateDbMgr_ = std::make_shared<CTemplateDatabaseManager>(
        globals.templateDbFolder, globals.previousVersionTemplateFolder,
        globals.examplesTemplateFolder);
    // The sink only queues a message, so it can be called from a thread other than the one that
    // shows windows. It is set before the database is created, so messages from that step already
    // reach the user.
    templateDbMgr_->SetMessageSink(
        [this](const std::wstring& text, unsigned flags) { PostTemplateMessage(text, flags); });
    app::InstallTemplateCatalogueHooks(templateDbMgr_);
    InstallTemplateEditUi();
    // The folder run is submitted only for an opened database. On false the manager stays in
    // place, without the run.
    if (templateDbMgr_->CreateTemplateDatabase()) {
      KLOG(Log::kInf, kScope,
           "Template database opened in " << fw::ShownPath(globals.templateDbFolder));
      templateWork_.SubmitTemplateWork();
    }
  } catch (const std::exception& e) {
    (void)DisplayMessageText(fw::Utf8ToWide(e.what()), fw::kMbOk | fw::kMbIconError);
    // The error is shown and logged but not passed on, so start-up continues after it.
    KLOG(Log::kExc, kScope, e.what());
  }
}

// Uses templateDbMgr_ without a test, so the manager must exist. The callbacks capture this and
// must not be called after the application object has gone.
void CAppCommon::InstallTemplateEditUi() {
  TemplateEditUi ui;
  ui.editProperties = RunTemplatePropertiesDlg;
  ui.showMessage = [this](const std::wstring& text, unsigned flags) {
    return DisplayMessageText(text, flags);
  };
  ui.showEnhanced = [this](const std::wstring& text, const std::vector<std::wstring>& further,
                           unsigned flags) {
    app::EnhancedMessage message;
    // The first further text heads the box; the others follow the text on lines of their own.
    message.content = text;
    // With the text "A" and the further texts "T", "" and "B", the box is headed "T" and its
    // content is "A", a line break and "B".
    if (!further.empty()) message.instruction = further[0];
    for (std::size_t i = 1; i < further.size(); ++i) {
      if (further[i].empty()) continue;
      // The line break goes in only after existing content, so an empty main text leaves no blank
      // first line.
      message.content += (message.content.empty() ? L"" : L"\n") + further[i];
    }
    (void)DisplayEnhancedMessageBox(message, flags);
  };
  templateDbMgr_->SetEditUi(std::move(ui));
}

// The order is fixed: process handler, rendering library, browser runtime, rasterizer client,
// resource database and last the rasterizer pool. False means that the browser part is not usable,
// while steps already done stay done and are taken down by ExitInstance.
bool CAppCommon::InitCef() {
  constexpr const char* kScope = "CAppCommon::InitCef";
  const kGlobals& globals = configMgr_->Globals();
  // The process handler takes the proxy setting before anything starts.
  if (!browser_ && app::GetBrowserServicesFactory()) browser_ = app::GetBrowserServicesFactory()();
  if (browser_) browser_->CreateProcessHandler(setting::kProxyServer.ReadProfile());
  // The runtime's own helper process renders the pages: this process never runs as one.
  const app::PlotvaneEntries& plotvane = app::Plotvane();
  // Without the library the browser is still started; only the diagram converter is left out.
  if (plotvane.initialize == nullptr) {
    app::ServiceNotAvailable("CAppCommon::InitCef", "Plotvane");
  } else {
    char16_t* message = nullptr;
    const std::int32_t result = plotvane.initialize(&message);
    // The message belongs to the library and is given back at once, whatever the result.
    if (message != nullptr && plotvane.freeText != nullptr) plotvane.freeText(message);
    // Set before the result is tested, so ExitInstance also calls finalize after a failed
    // initialize.
    plotvaneStarted_ = true;
    if (result != 0) {
      KLOG(Log::kErr, kScope, "Error: Failed to initialize plotvane");
      return false;
    }
    InstallDiagramConverter(plotvane);
  }
  // A normal outcome in a process without a browser, hence only an information line. The diagram
  // converter installed above stays usable.
  if (!browser_) {
    KLOG(Log::kInf, kScope, "Browser runtime: not installed in this process");
    return false;
  }
  if (!browser_->StartRuntime(BrowserSettingsOf(globals, kScope))) {
    KLOG(Log::kErr, kScope, "The browser runtime did not start");
    return false;
  }
  // The client reports through OnRasterizerException and OnRasterizerStatus.
  if (std::shared_ptr<app::RasterizerClient> client = browser_->CreateRasterizerClient())
    rasterizer_ = std::move(client);
  browser_->CreateBrowserHandler();
  const std::wstring name = setting::kEditorResourceDb.ReadProfile();
  // The comparison ignores case, so the default name in other letters still counts as the default.
  const bool nonDefault = !fw::EqualsNoCase(name, setting::kEditorResourceDb.defaultValue);
  const std::wstring path = globals.systemFolder + L"\\" + name;
  KLOG(Log::kInf, kScope, "Opening resource database:" << fw::ShownPath(path));
  try {
    browser_->OpenResourceDatabase(fw::ToPosixPath(path), nonDefault);
  } catch (const std::exception& e) {
    // The runtime is already running at this point; browser_ stays set so that the exit can shut
    // it down.
    KLOG(Log::kErr, kScope, "Failed to open the resource database:" << e.what());
    (void)DisplayMessageText(fw::Utf8ToWide(e.what()), fw::kMbOk | fw::kMbIconError);
    return false;
  }
  browser_->CreateRasterizer(2);
  // The result is still true: the browser works and only the rasterizer is missing.
  if (!rasterizer_) {
    KLOG(Log::kErr, kScope, "Failed to create the rasterizer pool");
    return true;
  }
  CKVSettings* settings = CKVSettings::Instance();
  // Without a settings instance the rasterizer gets an empty JSON object, not an empty text.
  rasterizer_->SetSettings(settings != nullptr ? settings->GetEditorSettingsJson() : L"{}");
  return true;
}

void CAppCommon::SendTelemetryData(const std::wstring& action) {
  // WAITS(telemetry): sends the start-up telemetry.
  app::ServiceNotAvailable("CAppCommon::SendTelemetryData",
                           "Telemetry (" + fw::WideToUtf8(action) + ")");
}

// Called from ExitInstance and again from the destructor; the flag makes the second call do
// nothing. The listeners capture this, so they must go before the object does.
void CAppCommon::RemoveUiHooks() {
  if (!uiHooks_) return;
  cloud::GpsReceiver::SetNoticeListener({});
  fw::ui::TerminationRequests::Remove();
  fw::ui::ProcessHooks::RemoveAll();
  uiHooks_ = false;
}

void CAppCommon::OnTerminationRequest(const char* source) {
  constexpr const char* kScope = "CAppCommon::OnTerminationRequest";
  // ExitInstance sets this flag first, so a request that arrives during the shutdown is ignored.
  if (exiting_) return;
  // A dialog that is up (the case wizard at start-up) would keep the close from the frames.
  if (caseFrames_) caseFrames_->CancelModalDialogs();
  if (fw::ui::MainWindow* window = MainWindow()) {
    KLOG(Log::kInf, kScope, "Termination requested by " << source << " - closing the main window");
    // A main window is asked to close; the event loop is ended directly only when there is none.
    window->Close();
  } else if (framework_) {
    KLOG(Log::kInf, kScope, "Termination requested by " << source << " - ending the event loop");
    framework_->Quit(0);
  }
}

// Takes the program down in order of dependence: cases and frames, templates, rasterizer,
// rendering library, windows, hooks and last the browser runtime. What it releases it also resets,
// so the destructor can run afterwards.
int CAppCommon::ExitInstance() {
  constexpr const char* kScope = "CAppCommon::ExitInstance";
  exiting_ = true;
  app::AppDocumentHost::Uninstall();
  // The cases let go of their files while the globals still stand; their frames go with them,
  // told before the documents go (the host that tells them on a close is gone).
  if (caseFrames_ && docTemplate_) {
    // The pointers are copied first, because closing frames may change the template's list while
    // it is being walked.
    std::vector<CDravelinDoc*> documents;
    for (const auto& doc : docTemplate_->Documents()) documents.push_back(doc.get());
    for (CDravelinDoc* doc : documents) caseFrames_->CloseFrames(*doc);
  }
  CloseAllDocuments();
  // The template must lose its pointer before the frames are destroyed, and the frames go before
  // the template.
  if (docTemplate_) docTemplate_->SetFrames(nullptr);
  caseFrames_.reset();
  docTemplate_.reset();
  // The template database closes before the rendering library goes, once a running folder run
  // has ended (a pending one is dropped).
  templateWork_.Wait(true);
  // Only a run with windows closes the database explicitly.
  if (guiEnabled && templateDbMgr_) templateDbMgr_->CloseTemplateDatabase();
  if (rasterizer_) {
    // A pool that never reported ready is not waited for.
    if (rasterizer_->IsReady() && rasterizer_->WaitForReady() != 0) {
      KLOG(Log::kErr, kScope, "Rasterizer did not report ready at exit");
    }
    // The rasterizer ends before the rendering library is finalized below.
    rasterizer_->Shutdown();
  }
  if (plotvaneStarted_) {
    // The converter calls into the library, so it is removed before finalize. Clearing the flag
    // afterwards keeps a later call from finalizing twice.
    document::SetDiagramConverter({});
    if (app::Plotvane().finalize != nullptr) app::Plotvane().finalize();
    plotvaneStarted_ = false;
  } else {
    app::ServiceNotAvailable(kScope, "Plotvane");
  }
  // Lets messages that are already posted be handled while the windows and this object still
  // exist.
  if (framework_) framework_->PumpMessages();
  splash_.reset();
  mainWindow_.reset();
  // Device threads post to windows: they end before the posting hook goes.
  wpdMgr_->Shutdown();
  RemoveUiHooks();
  // Without a key there is nowhere to save, so the list is dropped silently. The save must come
  // before CloseRegistryKey.
  if (recentFolders_.GetRegistryKey() && !recentFolders_.SaveToRegistry()) {
    KLOG(Log::kWrn, kScope, "Unable to save the recent folders list");
  }
  kGlobals::UnloadResourceLibrary();
  recentFolders_.CloseRegistryKey();
  app::ServiceNotAvailable(kScope, "OLE");
  KLOG(Log::kInf, kScope, "Initiating CEF Shutdown");
  if (browser_) {
    browser_->Shutdown();
    browser_.reset();
  }
  KLOG(Log::kInf, kScope, "Completed CEF Shutdown");
  return 0;
}

// True only when the folder was added; an empty path, something that is not a folder and a folder
// already listed all give false.
bool CAppCommon::AddRecentFolder(const std::wstring& path) {
  if (path.empty() || !FileUtil::IsDir(path)) return false;
  const std::wstring folder = NormaliseFolder(path);
  for (const auto& entry : recentFolders_) {
    // A folder that is already listed keeps its place and is not moved to the front.
    if (SameFolder(NormaliseFolder(entry), folder)) return false;
  }
  // The list holds three folders at most, newest first: adding D to A, B, C drops C and gives D,
  // A, B.
  if (recentFolders_.size() >= 3) recentFolders_.pop_back();
  recentFolders_.push_front(folder);
  return true;
}

bool CAppCommon::WriteCmdExceptionLog(const std::vector<std::wstring>& messages, bool console) {
  app::CmdExceptionLog log;
  const bool result = log.Write(cmdExceptionCode, messages, console);
  // Asked only after Write, and kept whether or not the write succeeded.
  cmdExceptionLogPath_ = log.WrittenPath();
  return result;
}

int CAppCommon::DisplayMessageText(const std::wstring& text, unsigned flags) {
  return MessageBoxes().DisplayMessageText(text, flags);
}

int CAppCommon::DisplayEnhancedMessageBox(const app::EnhancedMessage& message, unsigned flags) {
  return MessageBoxes().DisplayEnhancedMessageBox(message, flags);
}

void CAppCommon::DisplayMessageId(unsigned id, unsigned flags) {
  MessageBoxes().DisplayMessageId(id, flags);
}

int CAppCommon::PromptMessageId(unsigned id, unsigned flags) {
  return MessageBoxes().PromptMessageId(id, flags);
}

// Built anew for each message, so a change of guiEnabled or of the messageDisplay setting counts
// from the next message on. Boxes are enabled only when both allow it.
app::AppMessageBox CAppCommon::MessageBoxes() {
  return app::AppMessageBox(guiEnabled && configMgr_->Globals().messageDisplay != 0);
}

void CAppCommon::SendDocumentState() {
  if (!browser_) return;
  const kGlobals& globals = configMgr_->Globals();
  std::wstring prompt = fw::StringTable::Load(ids::strings::kDocumentHasUnsavedChanges);
  // The built-in English text stands in when the string table has no entry.
  if (prompt.empty()) prompt = L"Document has unsaved changes";
  browser_->SendDocumentState(
      AnyDocumentModified(),
      globals.productName + L" " + globals.majorVersion + L"." + globals.minorVersion, prompt);
}

void CAppCommon::PostRasterizerOnline() {
  // Only posts; OnMessage then calls SendDocumentState from the event loop.
  if (framework_) framework_->PostMessage(this, fw::ui::msg::kRasterizerOnline);
}

void CAppCommon::ShowGpsNotice() {
  const std::optional<cloud::GpsNotice> notice = cloud::GpsReceiver::TakeNotice();
  // Taking the notice also removes it, so a second post for the same notice shows nothing.
  if (!notice) return;
  app::EnhancedMessage message;
  message.content = notice->text;
  message.title = notice->title;
  (void)MessageBoxes().DisplayEnhancedMessageBox(message, notice->flags);
}

void CAppCommon::PostTemplateMessage(const std::wstring& text, unsigned flags) {
  fw::ui::Application* framework = framework_.get();
  // Without a framework there is no event loop to show the text from, so it is only logged.
  if (framework == nullptr) {
    KLOG(Log::kInf, "CAppCommon::PostTemplateMessage", text);
    return;
  }
  {
    const std::lock_guard lock(templateMessagesMutex_);
    // The text waits in the list and the posted message carries none of it. The lock is released
    // before the post.
    templateMessages_.emplace_back(text, flags);
  }
  framework->PostMessage(this, fw::ui::msg::kTemplateMessage);
}

void CAppCommon::ShowTemplateMessages() {
  std::vector<std::pair<std::wstring, unsigned>> messages;
  {
    const std::lock_guard lock(templateMessagesMutex_);
    // The list is emptied under the lock, but the boxes are shown after it is released; otherwise
    // a thread adding a message would wait until the user answers. If two texts are queued before
    // the first post is handled, that one shows both and the second finds nothing.
    messages.swap(templateMessages_);
  }
  for (const auto& [text, flags] : messages) (void)DisplayMessageText(text, flags);
}

std::intptr_t CAppCommon::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  if (message == fw::ui::msg::kRasterizerOnline) SendDocumentState();
  if (message == fw::ui::msg::kGpsNotice) ShowGpsNotice();
  if (message == fw::ui::msg::kTemplateMessage) ShowTemplateMessages();
  // The command id is in the low word of wParam. The result is 1 when the command table took the
  // command, otherwise 0.
  if (message == fw::ui::msg::kCommand) return OnCommand(fw::ui::msg::LowWord(wParam)) ? 1 : 0;
  return 0;
}
