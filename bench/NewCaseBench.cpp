// A new case of 30 forms made through the case wizard against the same case made headless. The
// wizard round: the main frame of an empty new case (made outside the timing) runs its start-up
// branch on an idle refresh; the case wizard comes up on the forms step of the one formset
// "Thirty.tvfs" (30 forms, one of each by default), and the time runs from the click on OK to
// the frame's next idle refresh, done. The reference: CDravelinDoc::InitFromRequest with the
// entries the wizard handed over. Each benchmark repeats 15 times; the ratio compares medians.
// Runs on the display in DISPLAY, else on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/FixtureFormset.h"
#include "BenchSupport.h"
#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "document/Formsets.h"
#include "frame/CaseWizard.h"
#include "frame/FrameCommon.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/WindowMessages.h"
#include "model/ModelClasses.h"
#include "model/drawing/WrkBk.h"
#include "support/FramePrograms.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kForms = 30;
constexpr int kRepetitions = 15;

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "bench_newcase: %s\n", what.c_str());
  std::exit(1);
}

fw::ui::Application* g_app = nullptr;
test::EnglishProgram* g_program = nullptr;
CDravelinDocTemplate* g_template = nullptr;
// What the wizard handed over in the last round: the reference makes the same case.
std::vector<std::wstring> g_entries;
std::wstring g_action;

void WriteFormset(const std::filesystem::path& forms) {
  test::FixtureFormset formset{L"Thirty.tvfs", L"Thirty Forms", L"", {}, true};
  for (int i = 1; i <= kForms; ++i)
    formset.forms.push_back({L"Form " + std::to_wstring(100 + i).substr(1), 1, 1});
  std::filesystem::create_directories(forms);
  std::wstring error;
  if (!test::WriteFixtureFormset(formset, fw::FromPosixPath(forms), error))
    Die(fw::WideToUtf8(error));
}

void CloseDocuments() {
  while (g_template->GetDocumentCount() > 0)
    g_template->RemoveDocument(g_template->Documents().back().get());
}

// One round; answers the time from OK to the end of the next idle refresh.
double WizardRound() {
  CDravelinDoc* doc = g_template->Adopt(std::make_unique<CDravelinDoc>());
  if (!doc->OnNewDocument()) Die("no empty new case");
  double seconds = 0;
  {
    kMainFrm frame;
    if (!frame.LoadFrame(doc)) Die("the frame was not created");
    frame.ActivateFrame(1);
    Clock::time_point ok;
    CFrameCommon::SetStartupDialogs(
        {[](CFrameCommon&) { return false; },
         [&ok](CFrameCommon& owner, CaseWizardResult& result) {
           CaseWizardPropSheet sheet(result, NewCasePageFactory(), &owner);
           QTimer::singleShot(0, [&sheet, &ok] {
             auto* button = sheet.Widget()->findChild<QAbstractButton*>(
                 QString::number(fw::ui::Dialog::kIdOk));
             if (button == nullptr || !button->isEnabled()) Die("no OK to click");
             ok = Clock::now();
             QTest::mouseClick(button, Qt::LeftButton);
           });
           const bool finished = sheet.DoModal() == fw::ui::Dialog::kIdOk;
           g_entries = result.entries;
           g_action = result.action;
           return finished;
         }});
    int phase = 0;
    g_app->SetIdleHandler([&](long) {
      (void)frame.SendMessage(fw::ui::msg::kStartupPrompt);
      if (phase++ == 0) return true;
      seconds = bench::SecondsSince(ok);
      g_app->Quit(0);
      return false;
    });
    (void)g_app->Run();
    g_app->SetIdleHandler(nullptr);
    CFrameCommon::SetStartupDialogs({});
    if (static_cast<int>(g_entries.size()) != kForms) Die("the wizard did not hand over 30 forms");
    kWrkBk* workbook = doc->GetWorkbook();
    if (workbook == nullptr || workbook->Qry_SceneIds().size() < kForms)
      Die("the frame's case has not the 30 forms");
    frame.OnDestroy();
  }
  CloseDocuments();
  return seconds;
}

void BM_WizardOkToIdle(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(WizardRound());
}
BENCHMARK(BM_WizardOkToIdle)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

void BM_HeadlessNewCase(benchmark::State& state) {
  if (g_entries.empty()) (void)WizardRound();
  CNewCaseRequest request;
  request.mode = g_action;
  request.entries = g_entries;
  for (auto _ : state) {
    auto doc = std::make_unique<CDravelinDoc>();
    const auto start = Clock::now();
    if (!doc->InitFromRequest(request)) Die("the headless road failed");
    state.SetIterationTime(bench::SecondsSince(start));
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeadlessNewCase)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path folder = bench::MakeScratchFolder("pyr-newcase-bench-");
  fw::ui::Application app(argc, argv, true);
  g_app = &app;
  RegisterModelClasses();
  test::EnglishProgram program;
  if (!program.Loaded()) return 1;
  g_program = &program;
  program.globals.formsetExtension = L".tvfs";
  program.globals.mainExtension = L".qtv";
  program.globals.formsFolder = fw::FromPosixPath(folder / "Forms");
  program.globals.userDataFolder = fw::FromPosixPath(folder / "data");
  WriteFormset(folder / "Forms");
  InstallFormsetServices(program.globals);
  CDravelinDocTemplate docTemplate;
  CDravelinDocTemplate::SetCurrent(&docTemplate);
  g_template = &docTemplate;

  const int rounds = bench::AlternateRounds(argc, argv, kRepetitions);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_WizardOkToIdle", "BM_HeadlessNewCase",
                                "wizard OK to idle / headless new case");
  bench::RunAlternately(reporter, {"BM_WizardOkToIdle", "BM_HeadlessNewCase"}, rounds);
  benchmark::Shutdown();

  CloseDocuments();
  CDravelinDocTemplate::SetCurrent(nullptr);
  program.globals.SetFormsetServices(nullptr);
  std::filesystem::remove_all(folder);
  return 0;
}
