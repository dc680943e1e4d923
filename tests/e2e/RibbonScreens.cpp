// Shows a host window with the main frame's ribbon on the display given by DISPLAY and saves
// screenshots of the whole screen into the folder named on the command line:
// ribbon-no-view.png (the first context), ribbon-legacy-case.png (the legacy editor on a case),
// ribbon-svg-readonly.png (a read-only case in the SVG editor) and backstage-open.png (the File
// backstage on a page whose list holds all four row kinds, one hovered and one selected).
// Exit code 0 when every screenshot was saved and the bar showed what each context asks.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "e2e/ScreenRun.h"
#include "frame/FrameRibbon.h"
#include "frame/RibbonBar.h"
#include "frame/backstage/BackstageListBox.h"
#include "fw/core/Profile.h"
#include "fw/ui/Application.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Resources.h"
#include "fw/ui/WindowMessages.h"
#include "support/FramePrograms.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

namespace {

using namespace screens;

void Shoot(const char* name) {
  Settle(300);
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
  const QString path = g_folder + QLatin1Char('/') + QLatin1String(name);
  if (screen.isNull() || !screen.save(path, "PNG")) {
    std::fprintf(stderr, "cannot save %s\n", path.toUtf8().constData());
    ++g_failures;
  }
}

std::optional<fw::ui::DialogTemplate> PageTemplate() {
  const std::string xml = R"(<dialog id="900" width="400" height="300" caption="Open"></dialog>)";
  return fw::ui::DialogTemplate::FromXml({xml.begin(), xml.end()});
}

// A backstage page with a list of every row kind.
class ListPage : public CBackstagePageBase {
 public:
  ListPage() : CBackstagePageBase(PageTemplate()) {}
  CBackstageListBox list;
};

class Frame : public BackstageViewFrame, public BackstageFrame {
 public:
  explicit Frame(fw::ui::Window& window) : window_(window) {}
  CDravelinDoc* ActiveCaseDocument() override { return nullptr; }
  bool CheckEssentialValues(CDravelinDoc&) override { return true; }
  void ShowQuickAccessToolbar(bool show) override {
    if (ribbon != nullptr && ribbon->Bar() != nullptr) ribbon->Bar()->ShowQuickAccess(show);
  }
  fw::ui::Window& FrameWindow() override { return window_; }
  FrameRibbon* ribbon = nullptr;

 private:
  fw::ui::Window& window_;
};

constexpr RibbonContextMask Mask(std::initializer_list<int> bits) {
  RibbonContextMask mask = 0;
  for (const int bit : bits) mask |= 1u << bit;
  return mask;
}

// Shows the context and selects its first visible tab.
void ShowContext(FrameRibbon& ribbon, RibbonContextMask mask) {
  ribbon.Settings()->UpdateContext(mask);
  kRibbonBar& bar = *ribbon.Bar();
  for (int i = 0; i < bar.TabCount(); ++i) {
    if (bar.Tab(i)->IsVisible()) {
      bar.SelectTab(bar.Tab(i));
      break;
    }
  }
  bar.RecalcLayout();
}

void MoveMouseOver(QWidget* widget, QPoint point) {
  QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ribbon_screens <folder>\n");
    return 2;
  }
  fw::ui::Application app(argc, argv, true);
  g_folder = QString::fromLocal8Bit(argv[1]);
  test::EnglishProgram program;
  if (!program.Loaded()) return 1;

  fw::ui::MainWindow window(L"Ribbon");
  window.Move(0, 0, 1024, 600);
  window.Show();
  // The host takes the backstage's commands, so their entries are enabled.
  for (const unsigned id :
       {CBackstageView::kCmdNew, CBackstageView::kPageOpen, CBackstageView::kCmdSave,
        CBackstageView::kCmdOptions, CBackstageView::kCmdExit}) {
    window.Commands().On(id, [](unsigned) {});
  }
  Frame frame(window);
  ListPage page;
  FrameRibbon ribbon;
  frame.ribbon = &ribbon;
  BackstagePages pages;
  pages.open = &page;
  const bool created = ribbon.Create(window, &frame, &frame, pages, {.writableCaseDocument = true});
  Expect(created, "the ribbon set-up succeeded");
  ribbon.Bar()->Show();

  ShowContext(ribbon, FrameRibbon::kFirstMask);
  Expect(ribbon.Bar()->SelectedTab() != nullptr && ribbon.Bar()->SelectedTab()->Id() == 40641,
         "the first context shows tab 40641");
  Shoot("ribbon-no-view.png");

  ShowContext(ribbon, Mask({4, 15, 19}));
  // The legacy editor is context bit 4: the first HOME tab, not the form view's 40203.
  Expect(ribbon.Bar()->FindTab(40202)->IsVisible() && !ribbon.Bar()->FindTab(40203)->IsVisible(),
         "the legacy editor shows HOME 40202");
  Shoot("ribbon-legacy-case.png");

  ShowContext(ribbon, Mask({6, 15, 17, 19}));
  Expect(ribbon.Bar()->FindTab(40202)->IsVisible(), "the read-only SVG case shows HOME 40202");
  Shoot("ribbon-svg-readonly.png");

  // The backstage on the page with every row kind; the first row hovered, the second selected.
  CBackstageView* backstage = ribbon.Backstage();
  ribbon.Bar()->SystemButton()->Execute();
  Expect(backstage != nullptr && backstage->IsOpen(), "the system button opens the backstage");
  if (backstage != nullptr) {
    backstage->SetActiveTab(backstage->FindEntry(CBackstageView::kPageOpen));
    page.list.Create(&page, {22, 60, 472, 400}, CBackstagePageHasTargetsBase::kTargetListId);
    // Icons of the library by resource id: attachment, open, save.
    page.list.AddItem(CBackstageListBoxItemLarge(36522, L"Computer", nullptr, 0, L"Browse"), -1);
    page.list.AddItem(
        CBackstageListBoxItemMedium(36712, L"Case 2026-118", L"/home/cases", nullptr, 0, L""), -1);
    page.list.AddItem(CBackstageListBoxItemSeparator(), -1);
    page.list.AddItem(CBackstageListBoxItemSmall(36714, L"Scene sketch.tvd", 0, nullptr, L""), -1);
    page.list.Show();
    page.list.SetCurSel(1);
    Settle(200);
    const fw::Rect first = page.list.GetItemRect(0);
    MoveMouseOver(page.list.Widget(), QPoint(first.left + 40, first.top + 20));
    page.list.Invalidate();
    Expect(!ribbon.Bar()->IsQuickAccessVisible(), "the quick access toolbar hides");
    Shoot("backstage-open.png");
    backstage->Close();
  }
  return g_failures == 0 ? 0 : 1;
}
