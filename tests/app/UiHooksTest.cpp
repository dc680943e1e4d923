// The window layer's process-wide hooks on the started application object: a start with a user
// interface installs every one (each hook of the lower libraries answers from Qt) and the exit
// removes them; a run without one installs none and logs the answers without them. SIGTERM and
// the session's quit end a run with a user interface through the exit sequence.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QString>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/BrowserServices.h"
#include "app/DravelinApp.h"
#include "app/support/RecordingBrowser.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "document/FormsetTables.h"
#include "document/Formsets.h"
#include "foundation/Result.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "model/cmd/EditorServices.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/core/Display.h"
#include "fw/core/FolderBrowser.h"
#include "fw/core/MessageQueue.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/ui/DocManager.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/ScreenInfo.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowHandles.h"
#include "fw/ui/WindowMessages.h"
#include "settings/SystemRoutines.h"
#include "settings/ui/FilePrompt.h"
#include "shapes/picture/Image.h"
#include "foundation/ISImageEx.h"
#include "print/PrintContext.h"
#include "print/PrintJob.h"
#include "support/EnvVar.h"
#include "support/FixtureFormset.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "support/NewFileOnDisk.h"

namespace app_ui_hooks_test {
namespace {

using fw::ui::WindowHandles;

// A fresh home and per-user folders; the offscreen platform unless a test takes it away.
class UiHooksTest : public ::testing::Test {
 protected:
  // Declared first because the folder variables below are built from its root; members are
  // destroyed in reverse order, so the tree goes last.
  test::TempTree tree_;
  test::EnvVar home_{"HOME", tree_.Root().string()};
  test::EnvVar config_{"XDG_CONFIG_HOME", (tree_.Root() / "config").string()};
  test::EnvVar data_{"XDG_DATA_HOME", (tree_.Root() / "data").string()};
  test::EnvVar cache_{"XDG_CACHE_HOME", (tree_.Root() / "cache").string()};
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
  test::EnvVar platform_{"QT_QPA_PLATFORM", "offscreen"};
  test::EnvVar hook_{"PYRELTA_EXIT_WHEN_SHOWN", nullptr};
  // A writable array because argv holds plain char pointers; seven places are the six letters and
  // the closing zero.
  char name_[7] = "embrix";
};

// A window that notes the numbers of the messages it gets.
struct RecordingWindow : fw::ui::Window {
  // The number is noted before the base class handles the message, so the list keeps the order of
  // delivery.
  std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    received.push_back(message);
    return fw::ui::Window::OnMessage(message, wParam, lParam);
  }
  std::vector<unsigned> received;
};

// What each hook of the lower libraries answers now; a folder dialog and a window to act on.
struct HookAnswers {
  // The numbers start at -1 so that the 0 expected after the exit shows a hook's default answer
  // and not a field that was never filled.
  int bitsPerPixel = -1;
  int dpi = -1;
  int scrollBarExtent = -1;
  bool fileIconAnswered = false;
  bool folderSelected = false;
  bool queueAnswered = false;
  bool postAnswered = false;
  std::vector<unsigned> delivered;
};

// Called once while the program runs and once after its exit, with the same steps both times, so
// that differing answers come from the hooks and not from the questions.
HookAnswers AskEveryHook(fw::ui::Application& framework, const std::filesystem::path& folder) {
  HookAnswers answers;
  answers.bitsPerPixel = fw::Display::BitsPerPixel();
  answers.dpi = fw::Display::VerticalDpi();
  answers.scrollBarExtent = fw::Display::ScrollBarExtent();
  std::vector<std::uint32_t> argb;
  // Counts as answered when the call succeeds and the buffer holds the whole icon, 16 x 16 = 256
  // pixels.
  answers.fileIconAnswered =
      fw::Display::FileTypeIcon(L"report.pdf", 16, argb) && argb.size() == 16u * 16u;

  QFileDialog dialog;
  // Qt's own dialog is used, so the selection can be read back from the widget without showing a
  // platform dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::Directory);
  // The program's own folder-browser callback, as the dialog's initialisation calls it.
  (void)BrowseFolderCallback(WindowHandles::Of(&dialog), 1, 0, fw::Utf8ToWide(folder.string()));
  answers.folderSelected =
      dialog.selectedFiles() == QStringList{QString::fromStdString(folder.string())};

  // Two recheck messages surround another one, so removing them has to reach past the first
  // message in the queue and leave the one between in place.
  RecordingWindow window;
  framework.PostMessage(&window, GlobalUtil::kRecheckMessage);
  framework.PostMessage(&window, fw::ui::msg::kUser);
  framework.PostMessage(&window, GlobalUtil::kRecheckMessage);
  answers.queueAnswered =
      fw::MessageQueue::DiscardPending(WindowHandles::Of(window), GlobalUtil::kRecheckMessage);
  // Posting from a second thread is the point of this step. The join comes before the pump, so the
  // message is already queued when the messages are delivered, and the write to postAnswered is
  // finished before it is read.
  std::thread poster([&] {
    answers.postAnswered =
        fw::MessageQueue::Post(WindowHandles::Of(window), fw::ui::msg::kUser + 1);
  });
  poster.join();
  framework.PumpMessages();
  answers.delivered = window.received;
  return answers;
}

TEST_F(UiHooksTest, StartWithAUserInterfaceInstallsEveryHookAndExitRemovesThem) {
  const std::filesystem::path folder = tree_.Root() / "exports";
  std::filesystem::create_directories(folder);
  // The document state reaches the browser's pages.
  auto browser = std::make_shared<test::BrowserRecord>();
  // Set before InitInstance so that the start builds the recording browser. The record is shared
  // with the factory, so the test can still read the calls after the browser itself is gone.
  app::SetBrowserServicesFactory(
      [browser] { return std::make_unique<test::RecordingBrowser>(browser); });
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  ASSERT_NE(app.Framework(), nullptr);

  const HookAnswers running = AskEveryHook(*app.Framework(), folder);
  EXPECT_EQ(running.bitsPerPixel, fw::ui::ScreenInfo::BitsPerPixel());
  EXPECT_GT(running.bitsPerPixel, 0);
  EXPECT_EQ(running.dpi, fw::ui::ScreenInfo::VerticalDpi());
  EXPECT_GT(running.dpi, 0);
  EXPECT_GT(running.scrollBarExtent, 0);
  EXPECT_TRUE(running.folderSelected);
  EXPECT_TRUE(running.queueAnswered);
  EXPECT_TRUE(running.postAnswered);
  // Queued were recheck, 0x400, recheck and then 0x401 from the other thread; with both rechecks
  // discarded, 0x400 and 0x401 remain in that order.
  EXPECT_EQ(running.delivered, (std::vector<unsigned>{0x400, 0x401}));
  EXPECT_EQ(test::LogLinesContaining("installed: ").size(), 7u);
  EXPECT_EQ(test::LogLinesContaining("Folder browser selection not available").size(), 0u);

  // Case documents reach the running program through its document host.
  ASSERT_NE(CDravelinDocHost::Get(), nullptr);
  EXPECT_TRUE(CDravelinDocHost::Get()->HasUserInterface());
  // The case template is the program's, known to the document manager's file prompts, and holds
  // the new case of a plain start.
  ASSERT_NE(app.DocTemplate(), nullptr);
  EXPECT_EQ(CDravelinDocTemplate::Current(), app.DocTemplate());
  ASSERT_NE(fw::ui::DocManager::Installed(), nullptr);
  ASSERT_EQ(fw::ui::DocManager::Installed()->Templates().size(), 1u);
  EXPECT_EQ(fw::ui::DocManager::Installed()->Templates()[0]->FilterName(), L"Pyrelta Case");
  EXPECT_EQ(fw::ui::DocManager::Installed()->Templates()[0]->FilterExtension(), L".qtv");
  // An assertion that stops the test, because the next line takes the front of the document list
  // and needs it to have an element.
  ASSERT_EQ(app.OpenDocumentCount(), 1);
  CDravelinDoc& newCase = *app.DocTemplate()->Documents().front();
  ASSERT_NE(newCase.PendingStorage(), nullptr);
  // The path is copied out now because it is checked again after the exit, when the case and its
  // storage are closed.
  const std::filesystem::path pending =
      fw::ToPosixPath(CDravelinDoc::StorageName(*newCase.PendingStorage()));
  EXPECT_TRUE(test::NewFileOnDisk(pending));
  EXPECT_FALSE(app.AnyDocumentModified());
  newCase.SetModifiedFlag(true);
  EXPECT_TRUE(app.AnyDocumentModified());
  // The globals answer about formsets through the document library's services.
  ASSERT_NE(kGlobals::Current(), nullptr);
  // The globals hand out base references; the casts show that the objects behind them are the
  // document library's own classes.
  EXPECT_NE(dynamic_cast<kFormsets*>(&kGlobals::Current()->Formsets()), nullptr);
  EXPECT_NE(dynamic_cast<kFormsetTables*>(&kGlobals::Current()->EditTables()), nullptr);
  {
    // The browser may already have received states from the start, so the check below counts from
    // here: one edit must add exactly one state.
    const std::size_t before = browser->states.size();
    CDravelinDoc doc;
    // An edit in a drawing marks its case through the model's document hooks.
    EditorServices::Get().MarkModified(&doc);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.m_bEditHistoryDirty);
    ASSERT_EQ(browser->states.size(), before + 1);
    EXPECT_TRUE(browser->states.back().modified);
    // The two counts must agree even while a document that was built directly, and not through the
    // case template, is alive.
    EXPECT_EQ(CDravelinDoc::Qry_OpenDocumentCount(), app.OpenDocumentCount());
  }

  // The close is requested before Run is entered, so the loop has its reason to end and needs no
  // user. The tests below that start the interface finish the same way.
  app.MainWindow()->Close();
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
  // The factory is process-wide; clearing it keeps later tests from getting this test's recorder.
  app::SetBrowserServicesFactory({});
  // The browser went last, after every window.
  EXPECT_EQ(browser->calls,
            (std::vector<std::string>{"CreateProcessHandler", "StartRuntime",
                                      "CreateBrowserHandler", "OpenResourceDatabase", "Shutdown"}));
  EXPECT_TRUE(browser->windowsGoneAtShutdown);
  EXPECT_EQ(CDravelinDocHost::Get(), nullptr);
  // The exit closed the case: its pending file is gone, and so is the template.
  EXPECT_FALSE(std::filesystem::exists(pending));
  EXPECT_EQ(CDravelinDocTemplate::Current(), nullptr);
  // The framework object can still post and pump after ExitInstance, which lets the same questions
  // be asked again without the hooks.
  const HookAnswers after = AskEveryHook(*app.Framework(), folder);
  EXPECT_EQ(after.bitsPerPixel, 0);
  EXPECT_EQ(after.dpi, 0);
  EXPECT_EQ(after.scrollBarExtent, 0);
  EXPECT_FALSE(after.fileIconAnswered);
  EXPECT_FALSE(after.folderSelected);
  EXPECT_FALSE(after.queueAnswered);
  EXPECT_FALSE(after.postAnswered);
  // With no removal hook both rechecks are delivered around 0x400, and 0x401 is absent because the
  // post from the thread was refused.
  EXPECT_EQ(after.delivered, (std::vector<unsigned>{GlobalUtil::kRecheckMessage, 0x400,
                                                    GlobalUtil::kRecheckMessage}));
}

// Closing every case through the document manager releases the formsets the globals loaded, so
// that the next use reads them again from their files.
TEST_F(UiHooksTest, ClosingEveryCaseReleasesTheLoadedFormsets) {
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  kGlobals* globals = kGlobals::Current();
  ASSERT_NE(globals, nullptr);
  auto* formsets = dynamic_cast<kFormsets*>(&globals->Formsets());
  ASSERT_NE(formsets, nullptr);
  // The formset goes to a folder of the test's own, not the program's Forms folder.
  globals->formsFolder = fw::FromPosixPath(tree_.Root() / "Forms");
  std::filesystem::create_directories(tree_.Root() / "Forms");
  std::wstring error;
  // One formset with a single form, written as Plain.tvfs into the folder the globals now name;
  // LoadInstalled reads from there, so the file must exist first.
  ASSERT_TRUE(test::WriteFixtureFormset({L"Plain.tvfs", L"Plain", L"", {{L"Report", 1}}},
                                        globals->formsFolder, error))
      << fw::WideToUtf8(error);
  formsets->LoadInstalled();
  // Without this check the empty list expected after the close would prove nothing, since it could
  // have been empty all along.
  ASSERT_FALSE(formsets->Installed().empty());

  ASSERT_NE(fw::ui::DocManager::Installed(), nullptr);
  // The close goes through the document manager and not the main window, so the program is still
  // running when the formsets are checked.
  fw::ui::DocManager::Installed()->CloseAllDocuments(false);
  EXPECT_TRUE(formsets->Installed().empty());
  EXPECT_TRUE(test::LogLinesContaining("kGlobals::ClearFormsets").empty());

  app.MainWindow()->Close();
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
}

// A print dialog that presses "Print" for its job.
class PressingPrint : public print::PrintDialog {
 public:
  // The context is borrowed: it is the print job that asked for the dialog and has to outlive it.
  explicit PressingPrint(kPrintContext* context) : context_(context) {}
  // Answers at once without showing anything: the choice is written into the job's context and the
  // true result stands for a confirmed dialog.
  bool DoModal() override {
    context_->printMode = kPrintContext::kModePrint;
    return true;
  }
  void SetPageRange(int, int) override {}
  // Hands out a reference to a member, so the handles are valid as long as this dialog is.
  print::PrinterHandles& Printer() override { return printer_; }

 private:
  kPrintContext* context_;
  print::PrinterHandles printer_;
};

// A case view that has its window.
class WindowedView : public print::PrintContextView {
 public:
  [[nodiscard]] bool HasWindow() const override { return true; }
  void PostCommand(unsigned) override {}
};

// Two separate jobs on the same new case: the first goes to a PDF file through the file prompt,
// the second through the print dialog. A third job after the exit shows that the prompt no longer
// answers.
TEST_F(UiHooksTest, TheRunningProgramAsksForPdfFilesAndStoresThePrintSetUpAfterPrint) {
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  ASSERT_EQ(app.OpenDocumentCount(), 1);
  CDravelinDoc& newCase = *app.DocTemplate()->Documents().front();

  // An empty PDF path goes to the file prompt.
  const std::filesystem::path chosen = tree_.Root() / "chosen.pdf";
  std::vector<FilePromptRequest> asked;
  // The shower stands in for the user: it notes the request, fills in a name and returns true for
  // a confirmed prompt. It captures locals by reference, so it is removed again before they go out
  // of scope.
  FilePrompt::SetShower([&](FilePromptRequest& request) {
    asked.push_back(request);
    request.fileName = fw::FromPosixPath(chosen);
    return true;
  });
  {
    kPrintContext context(nullptr, &newCase, newCase.GetWorkbook(), 0, 0);
    // The book has to be prepared before anything is printed; code 1 is the success value, here
    // and in the job after the exit.
    ASSERT_EQ(context.PreparePrintBook().Code(), 1);
    std::wstring error;
    EXPECT_TRUE(context.PrintToPdfFile(L"", false, false, error)) << fw::WideToUtf8(error);
  }
  FilePrompt::SetShower(nullptr);
  ASSERT_EQ(asked.size(), 1u);
  // False marks a prompt for saving, not for opening.
  EXPECT_FALSE(asked[0].open);
  EXPECT_EQ(asked[0].defaultExtension, L"pdf");
  // The job was given an empty path, so a file at this place shows that the name from the prompt
  // was the one used.
  EXPECT_TRUE(std::filesystem::exists(chosen));

  // "Print" in the dialog reaches the application's store of the set-up.
  print::SetPrintDialogFactory(
      [](kPrintContext* context, bool) { return std::make_unique<PressingPrint>(context); });
  WindowedView view;
  kPrintContext printing(&view, &newCase, newCase.GetWorkbook(), 0, 0);
  print::PrintInfo info;
  // PreparePrinting gets its dialog from the factory set above, so the mode checked next was
  // written by PressingPrint.
  EXPECT_TRUE(printing.PreparePrinting(info));
  EXPECT_EQ(printing.printMode, kPrintContext::kModePrint);
  // This record would mean that nobody took over storing the set-up; none may appear after
  // "Print".
  EXPECT_EQ(
      test::LogLinesContaining("Storing the printer set-up in the case is not available").size(),
      0u);
  print::SetPrintDialogFactory(nullptr);

  app.MainWindow()->Close();
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
  // After the exit nobody asks: the prompt counts as cancelled.
  CDravelinDoc gone;
  // The new case was closed by the exit, so this job needs a document of its own.
  kPrintContext after(nullptr, &gone, gone.GetWorkbook(), 0, 0);
  ASSERT_EQ(after.PreparePrintBook().Code(), 1);
  std::wstring error;
  EXPECT_FALSE(after.PrintToPdfFile(L"", false, false, error));
  EXPECT_EQ(error, L"Save window cancelled");
}

TEST_F(UiHooksTest, TheRunningProgramAsksWhereAnAttachedFileIsExtracted) {
  const std::string bytes = "%PDF-1.4 attached";
  const std::wstring source = fw::FromPosixPath(tree_.Root() / "site plan.pdf");
  std::ofstream(fw::ToPosixPath(source), std::ios::binary) << bytes;
  // The scale is needed to build the wrapped drawing; the extraction checks below don't look at
  // it.
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);
  // Starts with the success code 1, so the check after the constructor shows that it reported no
  // error.
  kResult made = KRESULT(1, "test");
  kStrmWrapDrawing wrap(L"site plan.pdf", source, scale, made);
  ASSERT_EQ(made.Code(), 1);

  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  const std::filesystem::path chosen = tree_.Root() / "chosen.pdf";
  std::vector<FilePromptRequest> asked;
  // The request is copied before its name is overwritten, so asked keeps the name the program
  // proposed, "site plan.pdf", while the program goes on with chosen.pdf.
  FilePrompt::SetShower([&](FilePromptRequest& request) {
    asked.push_back(request);
    request.fileName = fw::FromPosixPath(chosen);
    return true;
  });
  std::wstring target;
  // The target is passed in empty and filled with the path from the prompt; 1 means the file was
  // extracted, and the call after the exit gives 0.
  EXPECT_EQ(wrap.ExtractToFile(nullptr, false, target), 1);
  FilePrompt::SetShower(nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].open);
  EXPECT_EQ(asked[0].title, L"Save As");
  EXPECT_EQ(asked[0].defaultExtension, L"pdf");
  ASSERT_EQ(asked[0].filters.size(), 1u);
  EXPECT_EQ(asked[0].filters[0].display, L"PDF File");
  EXPECT_EQ(asked[0].filters[0].pattern, L"*.pdf");
  EXPECT_EQ(asked[0].fileName, L"site plan.pdf");
  EXPECT_EQ(target, fw::FromPosixPath(chosen));
  // Read back in binary and compared as a whole, so a shortened or altered copy fails as well.
  std::ifstream written(chosen, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), bytes);

  app.MainWindow()->Close();
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
  // After the exit nobody is asked and nothing is written.
  std::wstring after;
  // The wrapped drawing was built before the program started and outlives its exit, so the same
  // object is asked in both states.
  EXPECT_EQ(wrap.ExtractToFile(nullptr, false, after), 0);
  EXPECT_EQ(after, L"");
}

TEST_F(UiHooksTest, TheRunningProgramWritesAnExportedPictureWhenTheNameIsConfirmed) {
  const std::wstring source = fw::FromPosixPath(tree_.Root() / "shot.png");
  CISImageEx pixels;
  // A picture of 20 by 10 pixels at 24 bits, saved as PNG; that format decides which filter the
  // prompt starts on.
  ASSERT_EQ(pixels.Allocate(20, 10, 24), CISImageEx::kOk);
  ASSERT_EQ(pixels.SaveToFile(source, CISImageEx::kKindPng), CISImageEx::kOk);

  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
  kDrawing drawing(L"Scene", scale);
  auto owned = std::make_unique<kImage>(source, kRect(SPoint(100, 50), 200, 100, 0.0));
  // The reference is taken before ownership moves into the layer. Moving the pointer doesn't move
  // the picture, so the reference holds as long as the drawing keeps the shape.
  kImage& picture = *owned;
  drawing.AddLayer(std::wstring(L"Photo"))->AddShape(std::move(owned), 0);

  // The user picks the first filter (JPEG) for a name without an extension.
  const std::filesystem::path chosen = tree_.Root() / "marked";
  std::vector<FilePromptRequest> asked;
  bool confirmed = false;
  // This prompt carries a confirm callback, which gets the chosen name and the filter's position;
  // its answer decides whether the prompt closes as accepted. A request without the callback is
  // cancelled, which would make the export fail.
  FilePrompt::SetShower([&](FilePromptRequest& request) {
    asked.push_back(request);
    if (!request.confirm) return false;
    confirmed = request.confirm(fw::FromPosixPath(chosen), 0);
    request.fileName = fw::FromPosixPath(chosen);
    request.selectedFilter = 0;
    return confirmed;
  });
  EXPECT_TRUE(picture.ExportToFile(true, nullptr, drawing));
  FilePrompt::SetShower(nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].open);
  // Stops the test unless there are two filters, because the next line reads the second one.
  ASSERT_EQ(asked[0].filters.size(), 2u);
  EXPECT_EQ(asked[0].filters[1].pattern, L"*.png");
  // The picture's own format, counted from 0.
  EXPECT_EQ(asked[0].selectedFilter, 1);
  EXPECT_EQ(asked[0].defaultExtension, L"");
  // The proposed name is the stem of shot.png: the extension is left to the chosen filter, and so
  // no default extension is given either.
  EXPECT_EQ(asked[0].fileName, L"shot");
  EXPECT_TRUE(confirmed);
  // The name "marked" with filter 0 ends up as marked.jpg, so the extension was added from the
  // filter and the PNG source was written as JPEG.
  EXPECT_EQ(CISImageEx::GetFileTypeFromFile(fw::FromPosixPath(tree_.Root() / "marked.jpg")),
            CISImageEx::kKindJpeg);

  app.MainWindow()->Close();
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
  // After the exit nobody is asked and nothing is written.
  std::filesystem::remove(tree_.Root() / "marked.jpg");
  // The exported file was deleted just before, so if it is there again this call must have written
  // it.
  EXPECT_FALSE(picture.ExportToFile(true, nullptr, drawing));
  EXPECT_FALSE(std::filesystem::exists(tree_.Root() / "marked.jpg"));
}

TEST_F(UiHooksTest, RunWithoutAUserInterfaceInstallsNoneAndLogsTheDefaults) {
  // These three locals take away what would let Qt reach a display, including the offscreen
  // platform the fixture sets. They last until the end of the test.
  test::EnvVar platform{"QT_QPA_PLATFORM", nullptr};
  test::EnvVar display{"DISPLAY", nullptr};
  test::EnvVar wayland{"WAYLAND_DISPLAY", nullptr};
  char version[] = "--version";
  CDravelinApp app;
  char* argv[] = {name_, version, nullptr};
  int argc = 2;
  // False tells the caller not to enter the message loop, so Run is not called here, but
  // ExitInstance still is and must return 0.
  EXPECT_FALSE(app.InitInstance(argc, argv));
  // No Qt application object may exist at all, so the answers below can't come from Qt.
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(fw::Display::BitsPerPixel(), 0);
  EXPECT_EQ(fw::Display::VerticalDpi(), 0);
  EXPECT_FALSE(fw::FolderBrowser::Select(nullptr, L"/tmp"));
  EXPECT_FALSE(fw::MessageQueue::DiscardPending(nullptr, GlobalUtil::kRecheckMessage));
  EXPECT_EQ(app.ExitInstance(), 0);

  // Exactly one record is expected for each text, so both a missing and a repeated record fail;
  // the text is added to the failure message to tell them apart.
  for (const char* line :
       {"Screen bits per pixel: 0", "Screen resolution: 0",
        "Folder-browser selection: not available", "Pending-message removal: not available",
        "Posting from any thread: not available",
        "Screen resolution not available; 96 dots per inch assumed", "at 96 dots per inch"}) {
    EXPECT_EQ(test::LogLinesContaining(line).size(), 1u) << line;
  }
  EXPECT_EQ(test::LogLinesContaining("installed: ").size(), 0u);
}

// Where the request comes from and whether the main window was shown by then.
struct Ending {
  // Becomes the last part of the test's name, so it must be unique and hold characters that
  // GoogleTest accepts there.
  const char* name;
  // True sends Qt's quit event, false raises SIGTERM.
  bool session;
  // False makes the request at the first tick of the timer, whether or not the main window is
  // there yet.
  bool afterMainWindow;
};

class EndingTest : public UiHooksTest, public ::testing::WithParamInterface<Ending> {};

// The request comes from a timer because Run doesn't return until the program ends. Afterwards the
// log must show the same shutdown steps in order, whichever way the end was requested.
TEST_P(EndingTest, RunsTheExitSequenceLikeClosingTheMainWindow) {
  const Ending& ending = GetParam();
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  bool requested = false;
  // The timer can fire again while the program is closing; the flag keeps the request to a single
  // one.
  app.Framework()->SetTimer(10, [&] {
    if (requested) return;
    // The main window may not exist yet at an early tick, so the pointer is tested before its
    // visibility; the tick is then skipped and a later one tries again.
    if (ending.afterMainWindow && !(app.MainWindow() && app.MainWindow()->IsVisible())) return;
    requested = true;
    if (ending.session) {
      QEvent quit(QEvent::Quit);  // what the session manager's "die" sends at logout
      // sendEvent handles the event before it returns, so an event on the stack is enough.
      QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    } else {
      ASSERT_EQ(std::raise(SIGTERM), 0);
    }
  });
  app.Run();
  // Shows that the loop ended after the request and not by itself beforehand, which would leave
  // the exit untested.
  EXPECT_TRUE(requested);
  EXPECT_EQ(app.ExitInstance(), 0);
  const std::string source = ending.session ? "the session manager" : "SIGTERM";
  const auto lines = test::ReadLogLines();
  std::vector<std::string> expected = {
      "Termination requested by " + source + " - closing the main window",
      "Initiating CEF Shutdown", "Completed CEF Shutdown"};
  // The position is kept from one text to the next, so each search goes on from the record found
  // before. If "Completed CEF Shutdown" stood only ahead of "Initiating CEF Shutdown", the last
  // search would run to the end and fail.
  std::size_t at = 0;
  for (const std::string& text : expected) {
    while (at < lines.size() && lines[at].find(text) == std::string::npos) ++at;
    ASSERT_LT(at, lines.size()) << "missing or out of order: " << text;
  }
  // Removed at exit: SIGTERM ends the process by default again.
  struct sigaction now {};
  // With a null new action the call changes nothing and just reads the current handler.
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Requests, EndingTest,
                         ::testing::Values(Ending{"SigtermDuringSplash", false, false},
                                           Ending{"SigtermWithMainWindow", false, true},
                                           Ending{"LogoutDuringSplash", true, false},
                                           Ending{"LogoutWithMainWindow", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_ui_hooks_test
