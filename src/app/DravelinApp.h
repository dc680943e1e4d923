// The main program's application object: the start-up sequence, idle processing (the splash
// screen) and the exit sequence of embrix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "app/CommandLine.h"

namespace app {
class AppView;
}

class CDravelinApp : public CAppCommon {
 public:
  // Shell commands of the framework's command-line record.
  enum ShellCommand { kFileNew = 0, kFileOpen = 1, kFilePrint = 2, kFilePrintTo = 3, kFileDde = 4 };

  CDravelinApp() = default;

  // The start-up sequence; true keeps the program running (event loop).
  [[nodiscard]] bool InitInstance(int& argc, char** argv);
  // The event loop; ends when the main window closes.
  int Run();
  // Idle pass: closes the splash screen when it is old enough, then shows the main window.
  bool OnIdle(long idleCount);
  // The exit sequence; answers the process exit code.
  int ExitInstance() override;

  // Milliseconds the splash stays at least; 15000 when the window starts hidden for a DDE run.
  [[nodiscard]] static std::uint64_t SplashLifetime(bool startHidden, int shellCommand);
  // The tick difference is taken unsigned, so a wrapped counter does not keep the splash open.
  [[nodiscard]] static bool SplashMayClose(std::uint32_t startTick, std::uint32_t now,
                                           std::uint64_t lifetime);

  // The case file this run created as an empty placeholder; exit deletes it while it is empty.
  void NoteCreatedPlaceholder(const std::wstring& path) { createdPlaceholder_ = path; }

  std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // Started with /Embedding or /Automation.
  [[nodiscard]] bool IsEmbeddedRun() const { return embeddedRun_; }

  // Views report their activation; an activated case brings its print set-up along.
  void SetActiveDocView(bool active, const app::AppView* view, app::AppDocument* document);
  // The view most recently activated; null when none is active.
  [[nodiscard]] const app::AppView* ActiveDocView() const { return activeView_; }
  void ApplyDocPrintSetup(app::AppDocument* document);
  // After the print dialog: the chosen set-up into the case and into the formset's settings.
  void StoreDocPrintSetup(app::AppDocument& document);
  void StoreFormsetPrintSetup(app::AppDocument& document);
  // ApplyDocPrintSetup without making the case the active one (the print paths, whose case is
  // the active one already).
  void ApplyPrintSetupOf(app::AppDocument& document);

  // Carries out the case-server request of the command line against the local case cache. For
  // View and CheckOut true comes with the local copy as the shell command's file name; false
  // when that copy could not be provided.
  [[nodiscard]] bool ProcessQXRequest();

  // The parsed command line: its option values and checked fields.
  [[nodiscard]] const CommandLine& ParsedCommandLine() const { return cmdLine_; }

  // Command-line state.
  std::wstring commandLine;
  bool invokedByProtocol = false;
  std::wstring actionText;
  std::wstring filepathInCreate;
  std::uint32_t actionCode = 0;
  std::vector<std::wstring> commandLineErrors;
  int shellCommand = kFileNew;
  std::wstring shellFileName;

 private:
  void InstallDocManager();
  [[nodiscard]] bool PreprocessCmdLine();
  void ParseShellCommand();
  [[nodiscard]] bool ParseCommandLineArgs(bool optionStyle);
  [[nodiscard]] bool RunBatchAction();
  void SelectActionCaseFile();
  void CreatePlaceholder(const std::wstring& path);
  void ImportXmlList();
  bool ProcessImportCustomListFromXmlToDravelin();
  [[nodiscard]] bool ProcessShellCommand();
  void FailStartup(const std::wstring& text, int code);
  void ShowSplash();
  void ShowMainWindow();
  // Step 31: the case-server request; false ends start-up.
  [[nodiscard]] bool RunCaseServerRequest();
  void ArmSplashTimer(std::uint64_t remaining);

  std::vector<std::string> args_;
  std::vector<std::wstring> wideArgs_;
  CommandLine cmdLine_;
  bool withUi_ = false;
  // The window half of the settings library and the document manager are installed.
  bool windowHalf_ = false;
  // The form designer is on ([ShapeProperties] "Annotation" is 1).
  bool formDesigner_ = false;
  bool unknownSwitch_ = false;
  fw::ui::Application::TimerId splashTimer_ = 0;
  std::wstring createdPlaceholder_;
  bool runEmbedded_ = false;
  bool embeddedRun_ = false;
  bool mainWindowShown_ = false;
};
