// A case of three form pages printed on paper through the print dialog, as the user does it:
// the case view's print command opens the dialog, "Selected Pages" is chosen, page 2 unticked,
// a paper and orientation chosen in Qt's page set-up controls, and "Print" pressed; the job
// goes to the destination CUPS_SERVER names. With "shot" the dialog is shown with its page list
// and its picture written instead.
//
// Usage: print_dialog_road print <folder> <paper> <orientation>  (paper as the page set-up
//        lists it, "Letter"; orientation "landscape" or "portrait")
//        print_dialog_road shot <folder>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "document/DravelinDoc.h"
#include "editor/DravelinViewCommon.h"
#include "e2e/ScreenRun.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiText.h"
#include "frame/PrintDialogCustom.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "model/ModelClasses.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "print/PrintJob.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/CaseViewFrameStub.h"
#include "support/FormsetServicesStub.h"
#include "support/FormText.h"

namespace {

using Dialog = CPrintDialogCustom;

// One page unit is a thousandth of an inch.
const kScale kPageScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000);

using RoadFrame = test::CaseViewFrameStub;

// A letter form page with its frame and a line of text naming it.
std::unique_ptr<kDrawing> FormPage(int number) {
  const std::wstring name = L"Form " + std::to_wstring(number);
  auto page = std::make_unique<kDrawing>(name, kPageScale);
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  page->AddLayer(L"Form Lines")
      ->AddShape(std::make_unique<kCfWrap>(SPoint(4250, -5500), 8500, 11000), 0);
  page->AddLayer(L"Form Entry");
  test::AddFormText(*page->FindLayerByName(L"Form Entry"), L"Title",
                    kRect(SPoint(4000, -1300), 6000, 600, 0.0),
                    L"Page " + std::to_wstring(number) + L" of the case");
  return page;
}

// Picks the paper and orientation in the printer's properties (Qt's page set-up controls), as
// the user does: the Properties button, the paper, the orientation, OK.
bool ChoosePaper(QWidget& dialog, const QString& paper, bool landscape) {
  auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
  if (properties == nullptr) return false;
  bool chosen = false;
  QTimer::singleShot(0, [&] {
    QWidget* sheet = QApplication::activeModalWidget();
    if (sheet == nullptr) return;
    auto* sizes = sheet->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* turn = sheet->findChild<QRadioButton*>(landscape ? QStringLiteral("landscape")
                                                           : QStringLiteral("portrait"));
    auto* buttons = sheet->findChild<QDialogButtonBox*>();
    const int index = sizes != nullptr ? sizes->findText(paper, Qt::MatchStartsWith) : -1;
    if (index >= 0 && turn != nullptr && buttons != nullptr) {
      sizes->setCurrentIndex(index);
      turn->click();
      buttons->button(QDialogButtonBox::Ok)->click();
      chosen = true;
    } else {
      sheet->close();
    }
  });
  properties->click();
  return chosen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: print_dialog_road print|shot <folder> [paper orientation]\n");
    return 2;
  }
  const std::string mode = argv[1];
  screens::g_folder = QString::fromLocal8Bit(argv[2]);
  const QString paper = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("Letter");
  const bool landscape = argc > 4 && std::string(argv[4]) == "landscape";
  fw::ui::Application app(argc, argv, true);
  fw::Profile::SetPath(fw::Utf8ToWide(std::string(argv[2]) + "/app.ini"));
  CKVSettings settings;
  kGlobals globals;
  globals.uiLocaleName = L"en-US";
  if (!globals.LoadResourceLibrary()) {
    std::fprintf(stderr, "no resource library\n");
    return 1;
  }
  RegisterModelClasses();
  InstallModelHooks();
  InstallFormItems();
  CDravelinDoc::InstallModelHooks();
  globals.SetFormsetServices(std::make_shared<test::FormsetServicesStub>());

  CDravelinDoc document;
  for (int number = 1; number <= 3; ++number) document.GetWorkbook()->AppendScene(FormPage(number));
  RoadFrame frame;
  frame.Move(0, 0, 800, 600);
  CDravelinViewCommon view(frame, &frame, 59650, L"View");
  view.SetDocument(&document);
  print::SetPrintDialogFactory([](kPrintContext* context, bool setupOnly) {
    return std::unique_ptr<print::PrintDialog>(std::make_unique<Dialog>(context, setupOnly));
  });

  bool driven = false;
  Dialog::SetModalRunner([&](Dialog& dialog) {
    auto* widget = static_cast<QWidget*>(dialog.Handle());
    screens::Expect(dialog.ItemCount() == 3, "three pages in the list");
    dialog.Click(Dialog::kIdSelection);
    dialog.TickItem(1, false);
    if (mode == "shot") {
      widget->show();
      screens::Settle(800);
      screens::Expect(widget->grab().save(screens::g_folder + "/print-dialog.png"),
                      "print-dialog.png written");
      dialog.Click(Dialog::kIdCancel);
      driven = true;
      return;
    }
    driven = ChoosePaper(*widget, paper, landscape);
    screens::Expect(driven, "the paper and orientation controls");
    dialog.Click(Dialog::kIdOk);
  });
  view.OnFilePrint();
  screens::Expect(driven, "the print dialog ran");
  print::SetPrintDialogFactory(nullptr);
  Dialog::SetModalRunner(nullptr);
  return screens::g_failures == 0 ? 0 : 1;
}
