// The road from the start-up to a saved case and back, driven in embrix's own start-up and event
// loop as tests/e2e/wizard_road.sh runs it on a virtual display: the program starts as embrix
// does (an empty new case in its frame) and a driver clicks through the windows that come up,
// saving a picture of each in the shots folder.
//
// Usage: wizard_road setup <forms folder>
//          writes the fixture formsets "Road Crash" (Road.tvfs: Incident once, Vehicle twice by
//          default, Witness offered) and "Structure Fire" (Fire.tvfs)
//        wizard_road new <case path> <shots folder>
//          the formset selection is confirmed, the wizard's New Case page makes a "Road Crash"
//          case of three forms, and the backstage's Save As page saves it to the case path
//        wizard_road reopen <case path> <shots folder>
//          no formset selection; the wizard is cancelled; the backstage's Open page lists the
//          case as its first recent document, and a click on it opens the case
//        wizard_road savexml <case path> <shots folder>
//          as reopen; the reopened case, marked modified, is saved from the backstage's Save As
//          page to the case path with ".xml" for its extension
// Prints what it saw ("forms 3", "saved <path>", "caption <text>", "reopened <path> forms 3",
// "xml saved: path <case path> modified 1");
// a step that does not come within its time, or a message box, ends the run with status 3.
#include "RoadDriver.h"
#include "RoadFrame.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/FixtureFormset.h"
#include "../support/HeadlessDocuments.h"
#include "app/AppCommon.h"
#include "app/CmdExceptionCodes.h"
#include "app/DravelinApp.h"
#include "document/DravelinDoc.h"
#include "frame/FrameCommon.h"
#include "frame/FrameRibbon.h"
#include "frame/MainFrames.h"
#include "frame/backstage/BackstageListBox.h"
#include "frame/backstage/BackstagePageOpen.h"
#include "frame/backstage/BackstageView.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/ui/Ribbon.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace {

using namespace road;

bool ModalTitled(const char* title) {
  QWidget* modal = Modal();
  return modal != nullptr && modal->isVisible() && modal->windowTitle() == QLatin1String(title);
}

template <typename T>
T* Control(QWidget* parent, unsigned id) {
  return parent != nullptr ? parent->findChild<T*>(QString::number(id)) : nullptr;
}

void Click(QWidget* widget, QPoint at) {
  Expect(widget != nullptr && widget->isVisible(), "a visible widget to click");
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void ClickButton(QWidget* parent, unsigned id) {
  auto* button = Control<QAbstractButton>(parent, id);
  Expect(button != nullptr && button->isEnabled(), "button " + std::to_string(id) + " enabled");
  Click(button, button->rect().center());
}

// Clicks the row whose text starts with the text.
void ClickRow(QListWidget* list, const QString& text) {
  Expect(list != nullptr && list->isVisible(), "a visible list");
  for (int row = 0; row < list->count(); ++row) {
    if (!list->item(row)->text().startsWith(text)) continue;
    list->scrollToItem(list->item(row));
    Click(list->viewport(), list->visualItemRect(list->item(row)).center());
    return;
  }
  Die("no row " + Utf8(text));
}

void ClickListRow(CBackstageListBox& list, int row) {
  const fw::Rect rect = list.GetItemRect(row);
  Click(list.Widget(), QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

QString g_shots;

void Shoot(QWidget* widget, const char* name) {
  Expect(widget != nullptr, std::string("a window for ") + name);
  // What the window still lays out and paints.
  QTest::qWait(300);
  const QString path = g_shots + QLatin1Char('/') + QLatin1String(name);
  if (!widget->grab().save(path, "PNG")) Die("cannot save " + Utf8(path));
}

int FormCount(CDravelinDoc& doc) {
  kWrkBk* workbook = doc.GetWorkbook();
  int forms = 0;
  for (const std::int32_t id :
       workbook != nullptr ? workbook->Qry_SceneIds() : std::vector<std::int32_t>{}) {
    const kDrawing* scene = workbook->FindSceneById(id);
    if (scene != nullptr && scene->Qry_IsForm()) ++forms;
  }
  return forms;
}

void ClickBackstageTab(unsigned id) {
  CBackstageView* backstage = Backstage();
  fw::ui::BackstageEntry* entry = backstage->FindEntry(id);
  Expect(entry != nullptr, "backstage entry " + std::to_string(id));
  const fw::Rect rect = backstage->EntryRect(backstage->IndexOf(entry));
  Click(backstage->Widget(), QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

bool ActiveTabIs(unsigned id) {
  CBackstageView* backstage = Backstage();
  return backstage != nullptr && backstage->GetActiveTab() != nullptr &&
         backstage->GetActiveTab() == backstage->FindEntry(id);
}

std::vector<Step> NewRoad(const QString& casePath) {
  return {
      {"the formset selection", [] { return ModalTitled("Formset Selection"); },
       [] {
         auto* tree = Control<QTreeWidget>(Modal(), 2771);
         Expect(tree != nullptr && tree->topLevelItemCount() > 0, "the formsets' groups");
         Shoot(Modal(), "startup-formset-selection.png");
         ClickButton(Modal(), 1);
       }},
      {"the case wizard's formset step",
       [] { return ModalTitled("Case Wizard") && Control<QListWidget>(Modal(), 5038) != nullptr; },
       [] {
         auto* formsets = Control<QListWidget>(Modal(), 5038);
         Expect(formsets->count() == 2, "two formsets offered");
         ClickRow(formsets, QStringLiteral("Road Crash"));
         Shoot(Modal(), "wizard-formset-step.png");
         ClickButton(Modal(), 5063);
       }},
      {"the case wizard's forms step",
       [] {
         auto* forms = Control<QListWidget>(Modal(), 4989);
         return ModalTitled("Case Wizard") && forms != nullptr && forms->isVisible();
       },
       [] {
         auto* contents = Control<QListWidget>(Modal(), 4991);
         Expect(contents != nullptr && contents->count() == 3, "three forms by default");
         ClickRow(Control<QListWidget>(Modal(), 4989), QStringLiteral("Witness"));
         Shoot(Modal(), "wizard-forms-step.png");
         ClickButton(Modal(), 1);
       }},
      {"the new case in the frame",
       [] { return Modal() == nullptr && Document() != nullptr && FormCount(*Document()) > 0; },
       [] {
         std::printf("forms %d\n", FormCount(*Document()));
         OpenBackstage();
       }},
      {"the backstage", BackstageOpen, [] { ClickBackstageTab(CBackstageView::kPageSaveAs); }},
      {"the Save As page", [] { return ActiveTabIs(CBackstageView::kPageSaveAs); },
       [] {
         Shoot(Frame()->Widget(), "backstage-save-as.png");
         auto* page = dynamic_cast<CBackstagePageHasTargetsBase*>(Frame()->Pages().saveAs);
         Expect(page != nullptr, "the Save As page");
         CBackstageListBox& targets = page->TargetList();
         for (int row = 0; row < targets.GetCount(); ++row) {
           if (targets.GetItem(row)->value == 3) return ClickListRow(targets, row);
         }
         Die("no Browse entry");
       }},
      {"the save prompt", [] { return qobject_cast<QFileDialog*>(Modal()) != nullptr; },
       [casePath] {
         auto* prompt = qobject_cast<QFileDialog*>(Modal());
         auto* name = prompt->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
         Expect(name != nullptr, "the prompt's file name box");
         name->setText(casePath);
         QTest::keyClick(name, Qt::Key_Return);
       }},
      {"the saved case",
       [casePath] {
         return Modal() == nullptr && Document() != nullptr &&
                QString::fromStdWString(Document()->GetPathName()) == casePath;
       },
       [] {
         std::printf("saved %s\n", fw::WideToUtf8(Document()->GetPathName()).c_str());
         std::printf("caption %s\n", Utf8(Frame()->Widget()->windowTitle()).c_str());
         CloseFrame();
       }},
  };
}

// The backstage's Save As page to its Browse entry, whose prompt takes the path.
std::vector<Step> SaveAsSteps(const QString& path, const char* shot) {
  return {
      {"the backstage", BackstageOpen, [] { ClickBackstageTab(CBackstageView::kPageSaveAs); }},
      {"the Save As page", [] { return ActiveTabIs(CBackstageView::kPageSaveAs); },
       [shot] {
         Shoot(Frame()->Widget(), shot);
         auto* page = dynamic_cast<CBackstagePageHasTargetsBase*>(Frame()->Pages().saveAs);
         Expect(page != nullptr, "the Save As page");
         CBackstageListBox& targets = page->TargetList();
         for (int row = 0; row < targets.GetCount(); ++row) {
           if (targets.GetItem(row)->value == 3) return ClickListRow(targets, row);
         }
         Die("no Browse entry");
       }},
      {"the save prompt", [] { return qobject_cast<QFileDialog*>(Modal()) != nullptr; },
       [path] {
         auto* prompt = qobject_cast<QFileDialog*>(Modal());
         auto* name = prompt->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
         Expect(name != nullptr, "the prompt's file name box");
         name->setText(path);
         QTest::keyClick(name, Qt::Key_Return);
       }},
  };
}

std::vector<Step> ReopenRoad(const QString& casePath, bool saveAsXml) {
  std::vector<Step> steps = {
      {"the case wizard",
       [] {
         Expect(!ModalTitled("Formset Selection"), "no formset selection once confirmed");
         return ModalTitled("Case Wizard");
       },
       [] { ClickButton(Modal(), 2); }},
      {"the empty frame", [] { return Modal() == nullptr && Frame() != nullptr; },
       [] {
         Expect(Frame()->StartupWizardCancelled(), "the wizard was cancelled");
         Expect(Document() != nullptr && !Document()->IsModified(), "the empty case unmodified");
         OpenBackstage();
       }},
      {"the Open page", [] { return BackstageOpen(); },
       [casePath] {
         Expect(ActiveTabIs(CBackstageView::kPageOpen), "the backstage opens on Open");
         auto* page = dynamic_cast<CBackstagePageOpen*>(Frame()->Pages().open);
         Expect(page != nullptr, "the Open page");
         CBackstageListBox& recent = page->RecentDialog().List();
         Expect(recent.GetCount() >= 1, "a recent document");
         const std::filesystem::path path(casePath.toStdString());
         Expect(recent.GetItem(0)->title == fw::Utf8ToWide(path.filename().string()),
                "the saved case first among the recent documents");
         Shoot(Frame()->Widget(), "backstage-open.png");
         ClickListRow(recent, 0);
       }},
      {"the reopened case",
       [casePath] {
         return Modal() == nullptr && !BackstageOpen() && Document() != nullptr &&
                QString::fromStdWString(Document()->GetPathName()) == casePath;
       },
       [saveAsXml] {
         std::printf("reopened %s forms %d\n", fw::WideToUtf8(Document()->GetPathName()).c_str(),
                     FormCount(*Document()));
         if (!saveAsXml) return CloseFrame();
         Document()->SetModifiedFlag(true);
         OpenBackstage();
       }},
  };
  if (!saveAsXml) return steps;
  QString xmlPath = casePath;
  xmlPath.replace(QRegularExpression(QStringLiteral("\\.qtv$")), QStringLiteral(".xml"));
  for (Step& step : SaveAsSteps(xmlPath, "backstage-save-as-xml.png")) steps.push_back(step);
  steps.push_back(
      {"the case saved as XML",
       [xmlPath] { return Modal() == nullptr && std::filesystem::exists(xmlPath.toStdString()); },
       [] {
         std::printf("xml saved: path %s modified %d\n",
                     fw::WideToUtf8(Document()->GetPathName()).c_str(),
                     Document()->IsModified() ? 1 : 0);
         Shoot(Frame()->Widget(), "case-after-xml-save.png");
         // The case stays modified: closing would ask to save it; the road discards it.
         Document()->SetModifiedFlag(false);
         CloseFrame();
       }});
  return steps;
}

int Setup(const std::filesystem::path& forms) {
  std::filesystem::create_directories(forms);
  test::HeadlessDocuments documents(forms.parent_path(), forms.parent_path() / "data");
  const test::FixtureFormset formsets[] = {
      {L"Road.tvfs",
       L"Road Crash",
       L"",
       {{L"Incident", 1, 1}, {L"Vehicle", 0, 2, 4}, {L"Witness"}},
       true,
       false,
       L"CASE"},
      {L"Fire.tvfs", L"Structure Fire", L"", {{L"Fire Incident", 1, 1}}, true},
  };
  for (const auto& formset : formsets) {
    std::wstring error;
    if (!test::WriteFixtureFormset(formset, fw::FromPosixPath(forms), error)) {
      std::fprintf(stderr, "%s\n", fw::WideToUtf8(error).c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  road::ProgramName() = "wizard_road";
  if (argc == 3 && std::string(argv[1]) == "setup") return Setup(argv[2]);
  const std::string road = argc == 4 ? argv[1] : "";
  if (road != "new" && road != "reopen" && road != "savexml") {
    std::fprintf(stderr, "usage: wizard_road setup <forms> | new|reopen|savexml <case> <shots>\n");
    return 2;
  }
  const bool reopen = road != "new";
  const QString casePath = QString::fromLocal8Bit(argv[2]);
  g_shots = QString::fromLocal8Bit(argv[3]);
  // embrix's own start: no argument, so a new case.
  int programArgc = 1;
  char* programArgv[] = {argv[0], nullptr};
  MainFrames::Install();
  CDravelinApp app;
  int status = 0;
  if (app.InitInstance(programArgc, programArgv)) {
    Driver driver(reopen ? ReopenRoad(casePath, road == "savexml") : NewRoad(casePath),
                  Driver::kWatchDuringAct);
    status = app.Run();
  }
  const int exitStatus = app::cmdcode::ExitStatus(app.ExitInstance());
  std::fflush(stdout);
  return status != 0 ? status : exitStatus;
}
