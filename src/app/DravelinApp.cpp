// The start-up sequence (command line and batch action included), idle processing and exit
// sequence of embrix.
#include "app/DravelinApp.h"

#include "app/CaseFrames.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <iostream>

#include "app/AppArtwork.h"
#include "app/BatchActions.h"
#include "app/BatchCaseActions.h"
#include "app/BatchDispatch.h"
#include "app/CmdExceptionCodes.h"
#include "app/CommandLinePreprocess.h"
#include "app/RasterizerClient.h"
#include "app/ServiceStandIn.h"
#include "cloud/DravelinCloud.h"
#include "cloud/WPDMgr.h"
#include "cloud/ui/CloudWindowHalf.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "document/FormsetUtil.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/AppIcon.h"
#include "fw/ui/DocManager.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/SplashWindow.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/SaveFilePrompt.h"
#include "model/drawing/LayerInsertFile.h"
#include "resources/StringIds.h"
#include "settings/DiagramFolders.h"
#include "settings/DigitSubstitution.h"
#include "settings/ScreenMetrics.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysLocale.h"
#include "print/PrintContext.h"
#include "settings/ui/DocManagerEx.h"
#include "settings/ui/FilePrompt.h"
#include "settings/ui/SettingsWindowHalf.h"
#include "shapes/picture/ImageSavePrompt.h"

namespace {

constexpr const char* kScope = "CDravelinApp::InitInstance";

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// "-x", "--x" or a framework switch such as "/Embedding" (letters only, so paths are not switches).
bool IsSwitch(const std::string& arg) {
  if (StartsWith(arg, "-")) return true;
  if (!StartsWith(arg, "/") || arg.size() < 2) return false;
  return std::all_of(arg.begin() + 1, arg.end(), [](unsigned char c) { return std::isalpha(c); });
}

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A user interface can be shown: a display, or a platform named for Qt (offscreen in tests).
bool HasDisplay() {
  return HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") || HasEnv("QT_QPA_PLATFORM");
}

// The framework's OLE switches, "/" or "-" form, any letter case.
bool IsOleSwitch(const std::string& arg) {
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return false;
  const std::wstring name = fw::Utf8ToWide(arg.substr(1));
  return fw::EqualsNoCase(name, L"Embedding") || fw::EqualsNoCase(name, L"Automation");
}

bool IsTestHookExitWhenShown() {
  const char* value = std::getenv("PYRELTA_EXIT_WHEN_SHOWN");
  return value != nullptr && std::string(value) == "1";
}

}  // namespace

bool CDravelinApp::InitInstance(int& argc, char** argv) {
  args_.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  wideArgs_.clear();
  // File names that are not UTF-8 keep their bytes (FileNameToWide).
  for (int i = 0; i < argc; ++i) wideArgs_.push_back(fw::FileNameToWide(argv[i]));
  // The framework starts before the log exists, so the user-interface decision of the
  // pre-processing is taken here once without logging.
  withUi_ = HasDisplay() && !CommandLinePreprocess::Classify(wideArgs_).commandLineMode;
  CAppCommon::InitInstance(argc, argv, withUi_);            // 1
  InitGlobals();                                            // 2
  static_cast<void>(DiagramUtil::SetDigitSubstitution(3));  // 3
  InitRegistry();                                           // 4
  kGlobals& globals = GetGlobals().Globals();
  if (globals.internalName == L"DravelinReader") globals.readerMode = 1;    // 5
  const bool optionStyle = PreprocessCmdLine();                             // 6
  symbolEditMode = GetGlobals().Settings().Get(setting::kSymbolEdit) == 1;  // 7
  KLOG(Log::kInf, kScope, "Enable Symbol Edit Mode: " << (symbolEditMode ? 1 : 0));
  if (guiEnabled) {  // 8
    InitSymbolMgr();
    InitSpellMgr();
  }
  // 9: pictures from devices land in the product's data folder; notifications in UI runs only.
  WPDMgr().SetTransferFolder(DiagramUtil::GetProductAppDataFolder(globals));
  (void)WPDMgr().Initialize(guiEnabled);
  formDesigner_ = GetGlobals().Settings().Get(setting::kFormDesigner) == 1;
  globals.formDesignerEnabled = [this] { return formDesigner_; };
  InstallDocManager();  // 10
  (void)InitOLE();      // 11
  // WAITS(ribbon look): sets the ribbon's look.
  app::ServiceNotAvailable(kScope, "Visual manager");  // 12
  SendTelemetryData(L"startup");                       // 13
  LoadRecentFileList();                                // 14
  MeasureSymbolLabelWidth();                           // 15
  InitDocTemplate();                                   // 16, 17
  if (guiEnabled) {                                    // 18
    WaitSymbolMgrThread();
    WaitSpellMgrThread();
  }
  ParseShellCommand();                                                                         // 19
  if (guiEnabled) InitTemplateDbMgr();                                                         // 20
  cmdExceptionCode = 0;                                                                        // 21
  if ((shellCommand == kFileOpen && args_.size() + 1 > 2) || optionStyle || unknownSwitch_) {  // 22
    if (!ParseCommandLineArgs(optionStyle)) {
      FailStartup(app::BatchDispatch::kParseAbortText, app::cmdcode::kParseFailed);
      return false;
    }
  }
  (void)InitCef();    // 23
  if (rasterizer_) {  // 24
    if (const int result = rasterizer_->WaitForReady(); result != 0) {
      FailStartup(L"Rasterizer Initialization Error: " + std::to_wstring(result) + L" - Aborting!",
                  app::cmdcode::kRasterizerFailed);
      return false;
    }
  }
  if (runEmbedded_) {  // 25
    KLOG(Log::kInf, kScope, "Application was run with /Embedding or /Automation");
    embeddedRun_ = true;
    app::ServiceNotAvailable(kScope, "OLE server");
    return true;
  }
  if (fw::EqualsNoCase(actionText, L"help") || fw::EqualsNoCase(actionText, L"version")) {
    return false;  // 26
  }
  if (!RunBatchAction()) return false;  // 27, 28
  SetHelpFilePath();                    // 30
  if (Cloud().CmdLineOperation() != CDravelinCloud::kNoOperation) {
    if (!RunCaseServerRequest()) return false;  // 31
    ImportXmlList();                            // 35
    return true;
  }
  SelectActionCaseFile();                    // 32
  if (!ProcessShellCommand()) return false;  // 33
  ShowSplash();                              // 34
  ImportXmlList();                           // 35
  return true;
}

bool CDravelinApp::PreprocessCmdLine() {
  const CommandLinePreprocess::Result pre = CommandLinePreprocess::Run(wideArgs_);
  commandLine = pre.commandLine;
  invokedByProtocol = pre.invokedByProtocol;
  // Without a display there is no user interface either, whatever the command line asks.
  guiEnabled = withUi_ && !pre.commandLineMode;
  if (!guiEnabled) GetGlobals().Globals().messageDisplay = 0;
  return pre.optionStyle;
}

void CDravelinApp::ParseShellCommand() {
  shellCommand = kFileNew;
  shellFileName.clear();
  if (args_.empty()) return;
  runEmbedded_ = std::any_of(args_.begin(), args_.end(), IsOleSwitch);
  if (runEmbedded_) return;
  if (IsSwitch(args_[0])) {
    // A switch: the option parser answers it.
    unknownSwitch_ = !StartsWith(args_[0], "--");
    return;
  }
  shellCommand = kFileOpen;
  shellFileName = fw::FileNameToWide(args_[0]);
}

bool CDravelinApp::ParseCommandLineArgs(bool optionStyle) {
  const kGlobals& globals = GetGlobals().Globals();
  const bool ok = cmdLine_.Parse({commandLine, wideArgs_, optionStyle, invokedByProtocol,
                                  globals.readerMode != 0, globals.buildVersion, &std::cout});
  if (cmdLine_.openNewCase) {
    shellFileName.clear();
    shellCommand = kFileNew;
  }
  actionText = cmdLine_.actionText;
  actionCode = cmdLine_.actionCode;
  filepathInCreate = cmdLine_.dravelinFilepathInCreate;
  commandLineErrors.insert(commandLineErrors.end(), cmdLine_.commandLineErrors.begin(),
                           cmdLine_.commandLineErrors.end());
  return ok;
}

void CDravelinApp::FailStartup(const std::wstring& text, int code) {
  KLOG(Log::kFtl, kScope, text);
  commandLineErrors.push_back(text);
  cmdExceptionCode = code;
  (void)WriteCmdExceptionLog(commandLineErrors, true);
}

// The batch action of the command line; false ends start-up (failed, or done without a window).
bool CDravelinApp::RunBatchAction() {
  if (!app::BatchDispatch::IsDispatched(actionCode, actionText)) return true;
  app::BatchCaseActions host(cmdLine_, Cloud(), invokedByProtocol);
  app::BatchReport report(commandLineErrors, cmdExceptionCode);
  app::CmdExceptionLog log;
  const app::BatchOutcome outcome = app::BatchDispatch(host, report).Run(actionCode, log);
  if (!log.WrittenPath().empty()) cmdExceptionLogPath_ = log.WrittenPath();
  if (!outcome.succeeded) return false;
  return !app::BatchDispatch::EndsWithoutUi(actionCode, Cloud().CmdLineOperation() != 0);
}

// View and CheckOut open the local copy; CheckIn and Cancel leave nothing to show.
bool CDravelinApp::RunCaseServerRequest() {
  const int operation = Cloud().CmdLineOperation();
  const bool opens = operation == CDravelinCloud::kView || operation == CDravelinCloud::kCheckOut;
  const bool provided = ProcessQXRequest();
  if (!opens || !provided) {
    KLOG(Log::kInf, kScope, "No case from the case server to show - nothing to show");
    return false;
  }
  shellCommand = kFileOpen;
  // ProcessShellCommand logs "Failure during ProcessShellCommand" when the case does not open.
  return ProcessShellCommand();
}

// createdravelin and the XML list import open the case to create (made here as an empty
// placeholder when missing), else the input case, else a new case.
void CDravelinApp::SelectActionCaseFile() {
  const bool listImport = actionCode == app::action::kImportList &&
                          fw::ToLower(commandLine).find(L"xmllistfilepathin") != std::wstring::npos;
  if (actionCode != app::action::kCreateDravelin && !listImport) return;
  const std::wstring& create = cmdLine_.dravelinFilepathInCreate;
  const std::wstring& input = cmdLine_.dravelinFilepathIn;
  const std::wstring list =
      L" after importing XML list: " + fw::ShownPath(cmdLine_.xmlListFilepathIn);
  CreatePlaceholder(create);
  if (FileUtil::FileExists(create)) {
    KLOG(Log::kInf, kScope,
         L"Dravelin: " << fw::ShownPath(create) << L" opened" << (listImport ? list : L" created"));
    shellCommand = kFileOpen;
    shellFileName = create;
  } else if (FileUtil::FileExists(input)) {
    KLOG(Log::kInf, kScope,
         L"Dravelin: " << fw::ShownPath(input) << L" opened" << (listImport ? list : L""));
    shellCommand = kFileOpen;
    shellFileName = input;
  } else {
    KLOG(Log::kInf, kScope,
         (listImport ? L"New Dravelin created" + list
                     : L"New Dravelin created: " + fw::ShownPath(create)));
    shellCommand = kFileNew;
    shellFileName = create;
  }
}

// A new empty file at the path when none is there; exit removes it while it stays empty.
void CDravelinApp::CreatePlaceholder(const std::wstring& path) {
  if (path.empty() || FileUtil::FileExists(path)) return;
  const int fd =
      ::open(fw::ToPosixPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    KLOG(Log::kErr, kScope, L"Unable to create the case file " << fw::ShownPath(path));
    return;
  }
  ::close(fd);
  NoteCreatedPlaceholder(path);
}

void CDravelinApp::ImportXmlList() {
  if (cmdLine_.xmlListFilepathIn.empty()) return;
  (void)ProcessImportCustomListFromXmlToDravelin();
  cmdLine_.xmlListFilepathIn.clear();
}

// A failure keeps the program running with its case open; its code is the exit status.
bool CDravelinApp::ProcessImportCustomListFromXmlToDravelin() {
  app::CaseFrames* frames = CaseFramesOf();
  if (frames == nullptr || frames->MainFrame() == nullptr) return false;
  const std::wstring& path = cmdLine_.xmlListFilepathIn;
  if (frames->ImportCustomListXml(path)) return true;
  app::BatchReport report(commandLineErrors, cmdExceptionCode);
  return report.Fail("CDravelinApp::ProcessImportCustomListFromXmlToDravelin",
                     L"Failed to load document for XML creation: " + path,
                     app::cmdcode::kXmlExport);
}

bool CDravelinApp::ProcessShellCommand() {
  if (shellCommand == kFileOpen && !FileUtil::FileExists(shellFileName)) {
    const std::wstring text = L"Cannot open file: " + fw::ShownPath(shellFileName);
    KLOG(Log::kFtl, kScope, text);
    commandLineErrors.push_back(text);
    if (guiEnabled) {
      (void)WriteCmdExceptionLog(commandLineErrors, false);
      (void)DisplayMessageText(text, fw::kMbIconError);
    } else {
      cmdExceptionCode = app::cmdcode::kCannotOpenFile;
      (void)WriteCmdExceptionLog(commandLineErrors, true);
    }
    return false;
  }
  if (shellCommand == kFileOpen) {
    if (DocTemplate()->OpenDocumentFile(shellFileName, true) == nullptr) {
      KLOG(Log::kFtl, kScope, "Failure during ProcessShellCommand");
      return false;
    }
  } else if (guiEnabled) {
    // Without windows a new case would only be made to be closed again.
    OnFileNew();
  }
  if (!guiEnabled) {
    KLOG(Log::kInf, kScope, "No user interface available - nothing to show");
    return false;
  }
  const std::wstring icon = app::AppArtwork::IconPath(GetGlobals().Globals());
  if (!fw::ui::AppIcon::Set(app::AppArtwork::ReadFile(icon)))
    KLOG(Log::kWrn, kScope, L"No window icon in " << fw::ShownPath(icon));
  if (!caseFrames_) {
    // A program without case frames shows one empty main window.
    mainWindow_ = std::make_unique<fw::ui::MainWindow>(L"Pyrelta 8.0");
    mainWindow_->SetCloseHandler([this] {
      if (framework_) framework_->Quit(0);
      return true;
    });
  } else if (caseFrames_->MainFrame() == nullptr) {
    KLOG(Log::kFtl, kScope, "No frame for the case - nothing to show");
    return false;
  }
  framework_->SetIdleHandler([this](long count) { return OnIdle(count); });
  return true;
}

void CDravelinApp::ShowSplash() {
  const kGlobals& globals = GetGlobals().Globals();
  const std::wstring picture = app::AppArtwork::SplashPath(globals);
  fw::ui::SplashWindow::Options options;
  options.rightToLeft = globals.layoutRTL != 0;
  splash_ = std::make_unique<fw::ui::SplashWindow>(
      app::AppArtwork::ReadFile(picture), app::AppArtwork::SplashLines(globals.buildVersion),
      options);
  if (!splash_->HasPicture())
    KLOG(Log::kWrn, "CDravelinApp::InitInstance",
         L"No splash picture in " << fw::ShownPath(picture));
  splash_->Show();
  splashTick_ = TickCount();
  KLOG(Log::kInf, "CDravelinApp::InitInstance", "Splash screen shown");
}

int CDravelinApp::Run() {
  // An embedded run waits for OLE clients; without an OLE server nothing would ever end it.
  if (embeddedRun_) return 0;
  return framework_ ? framework_->Run() : 0;
}

std::uint64_t CDravelinApp::SplashLifetime(bool startHidden, int command) {
  return startHidden && (command == kFileDde || command == 5) ? 15000 : 1500;
}

bool CDravelinApp::SplashMayClose(std::uint32_t startTick, std::uint32_t now,
                                  std::uint64_t lifetime) {
  return static_cast<std::uint32_t>(now - startTick) >= lifetime;
}

bool CDravelinApp::OnIdle(long) {
  if (!splash_ && !mainWindowShown_) {
    // A start without the splash (a case from the case server) shows the window at once.
    mainWindowShown_ = true;
    ShowMainWindow();
    return true;
  }
  if (!splash_) {
    if (caseFrames_) {
      // The active case frame's idle refresh while the program's window shows.
      fw::ui::MainWindow* main = MainWindow();
      if (main != nullptr && main->IsVisible() && caseFrames_->HasActiveFrame())
        (void)caseFrames_->SendToActiveFrame(fw::ui::msg::kStartupPrompt);
    } else if (mainFrame_ != nullptr && activeDocument_ != nullptr && mainWindow_ &&
               mainWindow_->IsVisible()) {
      if (fw::ui::MessageTarget* frame = GetActiveFrame())
        (void)framework_->SendMessage(frame, fw::ui::msg::kStartupPrompt);
    }
    return false;
  }
  const std::uint64_t lifetime = SplashLifetime(false, shellCommand);
  const auto start = static_cast<std::uint32_t>(splashTick_);
  const auto now = static_cast<std::uint32_t>(TickCount());
  if (!SplashMayClose(start, now, lifetime)) {
    // Wake the loop when the splash is old enough instead of spinning idle passes.
    ArmSplashTimer(lifetime - static_cast<std::uint32_t>(now - start));
    return false;
  }
  splash_->Close();
  splash_.reset();
  KLOG(Log::kInf, "CDravelinApp::OnIdle", "Splash screen closed");
  ShowMainWindow();
  return true;
}

void CDravelinApp::ArmSplashTimer(std::uint64_t remaining) {
  if (!framework_) return;
  // Presses move the closing nearer, so the wake-up is set anew on each pass.
  if (splashTimer_ != 0) framework_->KillTimer(splashTimer_);
  splashTimer_ = framework_->SetTimer(static_cast<unsigned>(remaining), [this] {
    framework_->KillTimer(splashTimer_);
    splashTimer_ = 0;
  });
}

void CDravelinApp::ShowMainWindow() {
  if (caseFrames_) {
    caseFrames_->ShowFrames();
  } else if (mainWindow_) {
    mainWindow_->Show();
  } else {
    return;
  }
  mainWindowShown_ = true;
  KLOG(Log::kInf, "CDravelinApp::OnIdle", "Main window shown");
  if (IsTestHookExitWhenShown()) framework_->PostMessage(this, fw::ui::msg::kTestHookClose);
}

std::intptr_t CDravelinApp::OnMessage(unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  if (message == fw::ui::msg::kTestHookClose) {
    if (caseFrames_) caseFrames_->CancelModalDialogs();
    if (fw::ui::MainWindow* window = MainWindow()) window->Close();
    return 0;
  }
  return CAppCommon::OnMessage(message, wParam, lParam);
}

void CDravelinApp::InstallDocManager() {
  if (!guiEnabled) {
    // A run without windows has no document manager.
    app::ServiceNotAvailable(kScope, "Document manager");
    return;
  }
  // The dialogs of the settings library (progress, file prompts) come with the window layer.
  SettingsWindowHalf::Install();
  // The case-server client's waits and progress dialogs.
  CloudWindowHalf::Install();
  print::SetPdfSavePrompt([](print::PdfSaveRequest& pdf) {
    FilePromptRequest request;
    request.open = false;
    request.title = pdf.title;
    request.filters.push_back({pdf.filterName, pdf.filterPattern});
    request.defaultExtension = pdf.defaultExtension;
    request.initialFolder = pdf.initialFolder;
    request.fileName = pdf.fileName;
    if (!FilePrompt::Show(request)) return false;
    pdf.fileName = request.fileName;
    return true;
  });
  // -- formset localisation: the prompts of the localised copy --
  FormsetUtil::SetFilePrompt([](FormsetUtil::FilePromptData& prompt) {
    FilePromptRequest request;
    request.open = prompt.open;
    request.title = prompt.title;
    request.filters.push_back({prompt.filterName, prompt.filterPattern});
    request.defaultExtension = prompt.defaultExtension;
    request.initialFolder = prompt.initialFolder;
    request.fileName = prompt.fileName;
    if (!FilePrompt::Show(request)) return false;
    prompt.fileName = request.fileName;
    return true;
  });
  // The layer's Image and DXF inserts: "Name|pattern|...||" filters, an existing file.
  LayerFileImports::Get().promptOpen = [](const OpenFileRequest& file, std::wstring& path) {
    FilePromptRequest request;
    request.open = true;
    request.title = file.title;
    std::vector<std::wstring> parts;
    std::wstring part;
    for (const wchar_t c : file.filter) {
      if (c == L'|') {
        parts.push_back(part);
        part.clear();
      } else {
        part.push_back(c);
      }
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
      if (!parts[i].empty()) request.filters.push_back({parts[i], parts[i + 1]});
    }
    if (!FilePrompt::Show(request) || !std::filesystem::exists(request.fileName)) return false;
    path = request.fileName;
    return true;
  };
  // The Save As of attached files extracted by the user.
  SetSaveFilePrompt([](SaveFileRequest& file) {
    FilePromptRequest request;
    request.open = false;
    request.title =
        file.title.empty() ? fw::StringTable::Load(ids::strings::kSaveAsTitle) : file.title;
    request.filters.push_back({file.filterName, file.filterPattern});
    request.defaultExtension = file.defaultExtension;
    request.initialFolder = file.initialFolder;
    request.fileName = file.fileName;
    if (!FilePrompt::Show(request)) return false;
    file.fileName = request.fileName;
    return true;
  });
  // The save prompt of picture exports: the image is written on confirm, and a failed write
  // keeps the dialog open.
  ImageSavePrompt::SetShower([](ImageSaveRequest& image) {
    FilePromptRequest request;
    request.open = false;
    for (const auto& filter : image.filters)
      request.filters.push_back({filter.display, filter.pattern});
    request.selectedFilter = static_cast<int>(image.filterIndex) - 1;
    request.defaultExtension = image.defaultExtension;
    request.initialFolder = image.initialFolder;
    request.fileName = image.fileName;
    if (image.confirm) {
      request.confirm = [&image](const std::wstring& path, int filter) {
        return image.confirm(path, static_cast<unsigned>(filter + 1));
      };
    }
    if (!FilePrompt::Show(request)) return false;
    image.fileName = request.fileName;
    image.filterIndex = static_cast<unsigned>(request.selectedFilter + 1);
    return true;
  });
  windowHalf_ = true;
  CDocManagerEx::Services services;
  services.addRecentFolder = [this](const std::wstring& folder) { return AddRecentFolder(folder); };
  services.activeCasePath = [this] {
    CDravelinDoc* doc = caseFrames_ ? caseFrames_->ActiveDocument() : nullptr;
    return doc != nullptr ? doc->GetPathName() : std::wstring();
  };
  kGlobals& globals = GetGlobals().Globals();
  services.formDesignerEnabled = globals.formDesignerEnabled;
  fw::ui::DocManager::Install(std::make_unique<CDocManagerEx>(globals, std::move(services)));
}

int CDravelinApp::ExitInstance() {
  if (splashTimer_ != 0 && framework_) framework_->KillTimer(splashTimer_);
  splashTimer_ = 0;
  if (windowHalf_) {
    // Before the resource library goes: the window half reads dialogs from it.
    fw::ui::DocManager::Install(nullptr);
    CloudWindowHalf::Uninstall();
    SettingsWindowHalf::Uninstall();
    print::SetPdfSavePrompt(nullptr);
    SetSaveFilePrompt(nullptr);
    LayerFileImports::Get().promptOpen = nullptr;
    FormsetUtil::SetFilePrompt(nullptr);  // formset localisation
    ImageSavePrompt::SetShower(nullptr);
    windowHalf_ = false;
  }
  const int result = CAppCommon::ExitInstance();
  // Only the empty placeholder this run created goes; a file that was there before stays.
  if (!filepathInCreate.empty() && createdPlaceholder_ == filepathInCreate &&
      FileUtil::FileExists(filepathInCreate) && FileUtil::GetFileSize(filepathInCreate) == 0) {
    (void)FileUtil::Remove(filepathInCreate, true);
  }
  if (cmdExceptionCode == 0) return result;
  KLOG(Log::kFtl, "CDravelinApp::ExitInstance",
       "Exiting with our internal exception code: " << cmdExceptionCode);
  return cmdExceptionCode;
}
