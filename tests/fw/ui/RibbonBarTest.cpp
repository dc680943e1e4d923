// Tests of the ribbon bar: tabs and their selection, groups collapsing from the right and their
// popups, commands to the owner, the quick access toolbar, the system button, tooltips, key tips,
// the context menu, pre-translation of the bar's input and closing of popups; windows on Qt's
// offscreen platform.
#include "fw/ui/Ribbon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/StringTable.h"
#include "fw/ui/Backstage.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/MnemonicText.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_ribbon_bar_test {
namespace {

namespace msg = fw::ui::msg;
using fw::ui::RibbonBar;
using fw::ui::RibbonContextMenu;
using fw::ui::RibbonControl;
using fw::ui::RibbonControlType;
using fw::ui::RibbonGroup;
using fw::ui::RibbonItem;
using fw::ui::RibbonTab;

// The command ids from kFile to kZoom are consecutive because SetUp records them as one range. A
// new command has to lie within that range to reach the commands vector; the group ids lie outside
// it.
constexpr unsigned kFile = 1000;
constexpr unsigned kPaste = 1001;
constexpr unsigned kCut = 1002;
constexpr unsigned kCopy = 1003;
constexpr unsigned kFind = 1004;
constexpr unsigned kShowGrid = 1005;
constexpr unsigned kZoom = 1006;
constexpr unsigned kClipboardGroup = 2001;
constexpr unsigned kEditingGroup = 2002;
constexpr unsigned kViewGroup = 2003;

// At the narrow width all three groups of Home collapse and at the wide one none does.
// GroupsCollapseFromTheRightAndComeBackWhenWider checks both ends, so changing captions or
// controls may call for new widths.
constexpr int kNarrowWidth = 120;
constexpr int kWideWidth = 2000;

// Sends a press and a release to the middle of the widget, both delivered before the call returns.
// A null widget fails the test here, but ends just this function and not the calling test.
void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  ASSERT_NE(widget, nullptr);
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  const QPointF global = widget->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // The buttons held are none at release, since the released one is already up, while the press
  // reports its button as held.
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Swallows every message of the bar's widgets but painting, and keeps what it saw.
class SwallowingBar : public RibbonBar {
 public:
  using RibbonBar::RibbonBar;
  // The message is recorded before the decision, so both swallowed messages and paint messages end
  // up in the list.
  bool PreTranslateMessage(unsigned message, std::uintptr_t, std::intptr_t) override {
    seen.push_back(message);
    return message != msg::kPaint;
  }
  std::vector<unsigned> seen;
};

// Hides the customizing items of its context menu.
class TrimmedMenuBar : public RibbonBar {
 public:
  using RibbonBar::RibbonBar;
  // The base call fills the menu first, so the ids hidden afterwards name items that are in it.
  void CreateContextMenu(RibbonContextMenu& menu) override {
    RibbonBar::CreateContextMenu(menu);
    menu.Hide(kMenuCustomizeQuickAccess);
    menu.Hide(kMenuCustomizeRibbon);
  }
};

// Gives each test a shown owner window, a string table and a log of the commands that reach the
// owner. The bar is made by the test itself, since some tests need a subclass or want to set
// something up before Fill.
class RibbonBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The provider is shared by the whole process, so it is set before a bar is made and cleared
    // in TearDown. In a text with a line break the first part is the description and the second
    // the caption: kPaste gives "Paste the clipboard" and "&Paste".
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      static const std::map<unsigned, std::wstring> texts = {
          {kFile, L"Open the file menu\n&File"},
          {kPaste, L"Paste the clipboard\n&Paste"},
          {kCut, L"Cut the selection\nCu&t"},
          {kCopy, L"Copy the selection\n&Copy"},
          {kFind, L"Find text\nFind"},
          {kShowGrid, L"Show the grid\nGrid"},
          {kZoom, L"Zoom in\nZoom"},
          {kClipboardGroup, L"The clipboard\nClipboard"},
          {kEditingGroup, L"Editing"},
          {kViewGroup, L"The view\nView"},
      };
      const auto it = texts.find(id);
      // An id without a text is a normal case: the group 9999 in the caption test gets an empty
      // caption from it.
      if (it == texts.end()) return std::nullopt;
      return it->second;
    });
    // Both ends of the range count, from 1000 to 1006. Tests compare the vector as a whole, so an
    // unexpected extra command fails them too.
    owner.Commands().OnRange(kFile, kZoom, [this](unsigned id) { commands.push_back(id); });
    owner.Widget()->resize(kWideWidth, 400);
    // Qt reports a child as visible only when its window is shown, so the visibility checks in the
    // tests need this.
    owner.Widget()->show();
  }
  void TearDown() override { fw::StringTable::SetProvider({}); }

  // Home: Clipboard (Paste, Cut, Copy, all large), Editing (Find), View (Grid, Zoom); Insert.
  template <class Bar>
  void Fill(Bar& bar) {
    // The tab and group pointers are set here, so a test must call Fill before it uses home,
    // insert or the groups.
    home = bar.AddTab(L"&Home");
    clipboard = home->AddGroup(kClipboardGroup);
    for (unsigned id : {kPaste, kCut, kCopy})
      clipboard->AddControl(RibbonControlType::kButton, id)
          ->SetButtonStyle(RibbonItem::kStyleIconAndCaptionBelow);
    editing = home->AddGroup(kEditingGroup);
    editing->AddControl(RibbonControlType::kButton, kFind)
        ->SetButtonStyle(RibbonItem::kStyleIconAndCaptionBelow);
    view = home->AddGroup(kViewGroup);
    // The View group keeps the default button style, unlike the other two groups, whose buttons
    // are large.
    view->AddControl(RibbonControlType::kCheckBox, kShowGrid);
    view->AddControl(RibbonControlType::kButton, kZoom);
    insert = bar.AddTab(L"Insert");
    // Places what was just added, so that tests can read widths and click widgets right away.
    bar.RecalcLayout();
  }
  // The tab's button by the text it shows (its text is in Qt's notation).
  QToolButton* TabButton(RibbonBar& bar, const QString& text) {
    // Compares the text as the user sees it, so the tab added as "&Home" is found as "Home". The
    // result is null if no button matches, which Click reports as a failure.
    for (QToolButton* button : bar.Widget()->findChildren<QToolButton*>())
      if (fw::ui::MnemonicText(button->text().toStdWString()).Shown() == text.toStdWString())
        return button;
    return nullptr;
  }
  void SetOwnerWidth(int width) {
    owner.Widget()->resize(width, 400);
    // Lets pending resize and layout events reach the bar before the caller reads its state.
    QApplication::processEvents();
  }
  // Listed from left to right as the groups were added, so a correct collapse looks like false,
  // false, true.
  std::vector<bool> Collapsed() const {
    return {clipboard->IsCollapsed(), editing->IsCollapsed(), view->IsCollapsed()};
  }

  // Members are made in the order they are declared, so the application exists before the owner
  // window and is destroyed after it. Keep this line above owner.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::MainWindow owner{L"Owner"};
  std::vector<unsigned> commands;
  // These point to items of the test's local bar and are not owned here. The bar is gone by the
  // time TearDown runs, so they must not be used there.
  RibbonTab* home = nullptr;
  RibbonTab* insert = nullptr;
  RibbonGroup* clipboard = nullptr;
  RibbonGroup* editing = nullptr;
  RibbonGroup* view = nullptr;
};

TEST_F(RibbonBarTest, TabsSelectByClickAndHiddenTabsLeaveTheRow) {
  RibbonBar bar(owner);
  Fill(bar);
  RibbonTab* help = bar.AddTab(L"Help");
  EXPECT_EQ(bar.TabCount(), 3);
  EXPECT_EQ(bar.SelectedTab(), home);

  Click(TabButton(bar, QStringLiteral("Insert")));
  // Selecting a tab has to change three things together: the selected item, the checked button and
  // which tab's content is visible.
  EXPECT_EQ(bar.SelectedTab(), insert);
  EXPECT_TRUE(TabButton(bar, QStringLiteral("Insert"))->isChecked());
  EXPECT_FALSE(TabButton(bar, QStringLiteral("Home"))->isChecked());
  EXPECT_TRUE(insert->Widget()->isVisible());
  EXPECT_FALSE(home->Widget()->isVisible());

  // Hiding another tab keeps the selection; hiding the selected one selects the first visible.
  help->SetVisible(false);
  EXPECT_EQ(bar.SelectedTab(), insert);
  // Home is neither selected nor the last visible tab, so hiding it leaves Insert selected.
  home->SetVisible(false);
  EXPECT_EQ(bar.SelectedTab(), insert);
  insert->SetVisible(false);
  // Help and Home are hidden already, so no visible tab is left to select and the selection
  // becomes null.
  EXPECT_EQ(bar.SelectedTab(), nullptr);
  // With nothing selected, the first tab shown again is selected at once.
  help->SetVisible(true);
  EXPECT_EQ(bar.SelectedTab(), help);
  // Showing these two does not take the selection from Help. Both are back in the row when Help is
  // hidden, so Home wins as the leftmost one.
  home->SetVisible(true);
  insert->SetVisible(true);
  help->SetVisible(false);
  EXPECT_EQ(bar.SelectedTab(), home);

  // The selection follows SetVisible directly. The buttons in the row are checked after a new
  // layout.
  bar.RecalcLayout();
  EXPECT_TRUE(TabButton(bar, QStringLiteral("Home"))->isVisible());
  EXPECT_FALSE(TabButton(bar, QStringLiteral("Help"))->isVisible());
  // A hidden tab cannot be selected.
  bar.SelectTab(help);
  EXPECT_EQ(bar.SelectedTab(), home);
}

// This owner is never shown, so Qt's own visibility would be false for every widget in it.
// IsVisible has to report what SetVisible asked for instead.
TEST_F(RibbonBarTest, VisibilityIsTheFlagBeforeTheBarShows) {
  fw::ui::MainWindow hidden{L"Hidden"};
  RibbonBar bar(hidden);
  RibbonTab* tab = bar.AddTab(L"Tab");
  RibbonGroup* group = tab->AddGroup(kClipboardGroup);
  EXPECT_TRUE(tab->IsVisible());
  EXPECT_TRUE(group->IsVisible());
  tab->SetVisible(false);
  group->SetVisible(false);
  EXPECT_FALSE(tab->IsVisible());
  EXPECT_FALSE(group->IsVisible());
  tab->SetVisible(true);
  EXPECT_TRUE(tab->IsVisible());
}

TEST_F(RibbonBarTest, AddTabFailsAtTheLimitAndTabsAreFoundById) {
  RibbonBar bar(owner);
  bar.SetMaxTabs(2);
  RibbonTab* first = bar.AddTab(L"One");
  ASSERT_NE(first, nullptr);
  // The id is given after the tab was added, and FindTab has to see it there.
  first->SetId(40202);
  ASSERT_NE(bar.AddTab(L"Two"), nullptr);
  // At the limit AddTab returns null and adds nothing, so callers must check the result before
  // using it.
  EXPECT_EQ(bar.AddTab(L"Three"), nullptr);
  EXPECT_EQ(bar.TabCount(), 2);
  EXPECT_EQ(bar.FindTab(40202), first);
  EXPECT_EQ(bar.FindTab(1), nullptr);
  // A negative limit lifts the restriction, and the tab that was refused above can now be added.
  bar.SetMaxTabs(-1);
  EXPECT_NE(bar.AddTab(L"Three"), nullptr);
}

TEST_F(RibbonBarTest, GroupCaptionsComeFromTheStringOfTheId) {
  struct Case {
    unsigned id;
    std::wstring caption;
  };
  const Case cases[] = {
      {kClipboardGroup, L"Clipboard"},  // the text after the line break
      {kEditingGroup, L"Editing"},      // no line break: the whole text
      {9999, L""},                      // no string
  };
  RibbonBar bar(owner);
  RibbonTab* tab = bar.AddTab(L"Tab");
  for (const Case& c : cases) {
    // The group is made even when its id has no string; it just has an empty caption. All three
    // groups are therefore counted and can be found by id.
    RibbonGroup* group = tab->AddGroup(c.id);
    EXPECT_EQ(group->Caption(), c.caption) << c.id;
    EXPECT_EQ(tab->Find(c.id), group);
  }
  EXPECT_EQ(tab->Count(), 3);
}

TEST_F(RibbonBarTest, GroupsCollapseFromTheRightAndComeBackWhenWider) {
  RibbonBar bar(owner);
  Fill(bar);
  EXPECT_EQ(Collapsed(), std::vector<bool>({false, false, false}));
  // The bar has not been resized by the test; it takes its width from the owner.
  EXPECT_EQ(bar.Widget()->width(), kWideWidth);

  // Narrowing step by step: the collapsed groups are always the rightmost ones, their number
  // never falls, and what is laid out fits the bar while a whole group remains.
  int previous = 0;
  // Goes from 800 down to 120 in steps of 20, so the last round runs at exactly kNarrowWidth.
  for (int width = 800; width >= kNarrowWidth; width -= 20) {
    SetOwnerWidth(width);
    EXPECT_EQ(bar.Widget()->width(), width);
    const std::vector<bool> collapsed = Collapsed();
    const int count = static_cast<int>(std::count(collapsed.begin(), collapsed.end(), true));
    EXPECT_GE(count, previous) << width;
    previous = count;
    // Looks at neighbouring pairs: a collapsed group with a whole one to its right is an error.
    // False, true, true passes, while true, false, true fails at the first pair.
    for (int i = 0; i + 1 < 3; ++i)
      EXPECT_FALSE(collapsed[i] && !collapsed[i + 1]) << "width " << width << " group " << i;
    // Once the first group has collapsed too, there is nothing left to shrink and the row may be
    // wider than the bar, so the fit is checked just before that point.
    if (!collapsed[0]) {
      // The right end of the row is the View group's button when it is collapsed and its full
      // widget otherwise.
      const QWidget* last = collapsed[2] ? view->CollapsedButton() : view->Widget();
      EXPECT_LE(last->geometry().right(), width) << width;
    }
    for (RibbonGroup* group : {clipboard, editing, view}) {
      // Exactly one of the two widgets shows for each group: the button when it is collapsed, the
      // controls when it is not.
      EXPECT_EQ(group->CollapsedButton()->isVisible(), group->IsCollapsed());
      EXPECT_EQ(group->Widget()->isVisible(), !group->IsCollapsed());
    }
  }
  // Makes sure that the loop really reached the state with all three groups collapsed; otherwise
  // the checks above could pass without testing anything.
  EXPECT_EQ(previous, 3);

  // Growing from 120 to 2000 in one step must restore all groups at once, not one for each resize.
  SetOwnerWidth(kWideWidth);
  EXPECT_EQ(Collapsed(), std::vector<bool>({false, false, false}));
}

TEST_F(RibbonBarTest, HiddenGroupsTakeNoRoom) {
  RibbonBar bar(owner);
  Fill(bar);
  // Wide enough for the first and the last group only.
  const int width = clipboard->FullWidth() + view->FullWidth() + 40;
  // Checks the premise. The width has 40 pixels to spare, so Editing must be wider than 40; if it
  // were not, all three groups would fit and nothing would collapse.
  ASSERT_LT(width, clipboard->FullWidth() + editing->FullWidth() + view->FullWidth());
  SetOwnerWidth(width);
  EXPECT_TRUE(view->IsCollapsed());
  editing->SetVisible(false);
  bar.RecalcLayout();
  EXPECT_FALSE(view->IsCollapsed());
  // A hidden group shows neither its controls nor its collapsed button, whichever state it would
  // be in.
  EXPECT_FALSE(editing->Widget()->isVisible());
  EXPECT_FALSE(editing->CollapsedButton()->isVisible());
}

TEST_F(RibbonBarTest, ACollapsedGroupsPopupStaysOnTheScreen) {
  RibbonBar bar(owner);
  Fill(bar);
  SetOwnerWidth(kNarrowWidth);
  ASSERT_TRUE(view->IsCollapsed());
  QWidget* button = view->CollapsedButton();
  // QRect::right is the last pixel inside the area, so one is added wherever the edge itself is
  // meant. For an area from 0 with a width of 800, right is 799 and the edge 800.
  const QRect area = button->screen()->availableGeometry();
  // The owner's right edge at the screen's, so the last group's popup would run past it.
  owner.Widget()->move(area.right() + 1 - owner.Widget()->frameGeometry().width(), area.top());
  QApplication::processEvents();
  Click(button);
  ASSERT_TRUE(view->IsCollapsedPopupOpen());
  // While the popup is open the group's own widget is inside it, so that widget's window is the
  // popup.
  const QWidget* popup = view->Widget()->window();
  // Checks the premise: a popup starting at the button's left edge would cross the screen's edge.
  // Without this the test could pass with no correction made.
  ASSERT_GT(button->mapToGlobal(QPoint(0, 0)).x() + popup->width(), area.right() + 1);
  // The platform may place a popup its frame's width off the point asked for, the same in both
  // directions: the offset below the button tells it.
  const int frame = popup->pos().y() - button->mapToGlobal(QPoint(0, button->height())).y();
  // The platform's offset is taken off before comparing. If the popup lies 2 pixels lower than the
  // button's bottom edge, its x is taken to be 2 too large as well.
  EXPECT_LE(popup->pos().x() - frame + popup->width(), area.right() + 1);
  EXPECT_GE(popup->pos().x() - frame, area.left());
}

TEST_F(RibbonBarTest, CollapsedGroupOpensItsControlsAsAPopup) {
  RibbonBar bar(owner);
  Fill(bar);
  SetOwnerWidth(kNarrowWidth);
  ASSERT_TRUE(view->IsCollapsed());
  // Read as a Qt property, so the test does not depend on the widget's class.
  EXPECT_EQ(view->CollapsedButton()->property("text").toString(), QStringLiteral("View"));

  Click(view->CollapsedButton());
  ASSERT_TRUE(view->IsCollapsedPopupOpen());
  EXPECT_TRUE(bar.HasOpenPopup());
  EXPECT_TRUE(view->Widget()->isVisible());
  // The popup holds the group's own controls, so they are found through the group just as when it
  // is whole.
  QWidget* zoom = view->Find(kZoom)->Widget();
  ASSERT_NE(zoom, nullptr);
  EXPECT_TRUE(zoom->isVisible());

  // Running a control of the popup sends its command and closes the popup.
  Click(zoom);
  EXPECT_EQ(commands, std::vector<unsigned>({kZoom}));
  EXPECT_FALSE(view->IsCollapsedPopupOpen());

  // A group that is not collapsed has no popup.
  SetOwnerWidth(kWideWidth);
  // The call is allowed on a whole group and has no effect, so callers need not ask first.
  view->OpenCollapsedPopup();
  EXPECT_FALSE(view->IsCollapsedPopupOpen());
}

TEST_F(RibbonBarTest, ControlsSendTheirCommandsToTheOwner) {
  RibbonBar bar(owner);
  Fill(bar);
  std::vector<std::uintptr_t> wParams;
  // Watches the raw command message here, not the recorded ids, so the packing of the parameter is
  // tested as well: the id together with a zero.
  owner.SetMessageHandler(msg::kCommand, [&](std::uintptr_t wParam, std::intptr_t) {
    wParams.push_back(wParam);
    return std::intptr_t{1};
  });
  Click(clipboard->Find(kCut)->Widget());
  // Sending a command directly must produce the same message as a click on a control.
  bar.SendCommand(kCopy);
  EXPECT_EQ(wParams,
            std::vector<std::uintptr_t>({msg::MakeWParam(kCut, 0), msg::MakeWParam(kCopy, 0)}));
}

TEST_F(RibbonBarTest, UpdateControlsAsksTheOwnersUpdateHandlers) {
  RibbonBar bar(owner);
  Fill(bar);
  owner.Commands().OnUpdate(kCut,
                            [](unsigned, fw::ui::CommandState& state) { state.enabled = false; });
  owner.Commands().OnUpdate(kShowGrid,
                            [](unsigned, fw::ui::CommandState& state) { state.checked = true; });
  // The system button has no command handler and stays as it is.
  RibbonControl* file = bar.AddSystemButton(57600);
  // The state is fetched from the owner's handlers when this is called; registering them above
  // changes no control by itself.
  bar.UpdateControls();
  EXPECT_TRUE(file->IsEnabled());
  EXPECT_FALSE(clipboard->Find(kCut)->IsEnabled());
  // Paste has a command handler but no update handler, and stays enabled.
  EXPECT_TRUE(clipboard->Find(kPaste)->IsEnabled());
  // The cast also proves that AddControl made the check box class for kCheckBox and not a plain
  // control.
  auto* grid = dynamic_cast<fw::ui::RibbonCheckBox*>(view->Find(kShowGrid));
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->IsChecked());
  // The handler for this id sets just the check mark, so the enabled state has to keep its
  // default.
  EXPECT_TRUE(grid->IsEnabled());
}

TEST_F(RibbonBarTest, QuickAccessToolbarAddsRemovesAndHides) {
  RibbonBar bar(owner);
  Fill(bar);
  RibbonControl* paste = bar.AddQuickAccess(kPaste);
  ASSERT_NE(paste, nullptr);
  // Adding an id twice returns the control already there. Three calls therefore leave two
  // controls.
  EXPECT_EQ(bar.AddQuickAccess(kPaste), paste);
  bar.AddQuickAccess(kCopy);
  ASSERT_EQ(bar.QuickAccessControls().size(), 2u);
  // The control on the toolbar takes its caption from the string table, mnemonic mark included,
  // although just the id was given.
  EXPECT_EQ(paste->Caption(), L"&Paste");
  ASSERT_NE(paste->Widget(), nullptr);
  EXPECT_TRUE(paste->Widget()->isVisible());

  Click(paste->Widget());
  EXPECT_EQ(commands, std::vector<unsigned>({kPaste}));

  // Hiding the toolbar keeps its controls, so the same pointer can be used while it is hidden and
  // after it is shown again.
  bar.ShowQuickAccess(false);
  EXPECT_FALSE(bar.IsQuickAccessVisible());
  EXPECT_FALSE(paste->Widget()->isVisible());
  bar.ShowQuickAccess(true);
  EXPECT_TRUE(paste->Widget()->isVisible());

  bar.RemoveQuickAccess(kPaste);
  ASSERT_EQ(bar.QuickAccessControls().size(), 1u);
  // Removal goes by command id, and the other control stays in the list.
  EXPECT_EQ(bar.QuickAccessControls()[0]->Id(), kCopy);
  bar.RemoveQuickAccess(kPaste);  // not there: nothing changes
  EXPECT_EQ(bar.QuickAccessControls().size(), 1u);
  bar.ClearQuickAccess();
  EXPECT_TRUE(bar.QuickAccessControls().empty());
}

TEST_F(RibbonBarTest, SystemButtonOpensTheBackstageOrSendsItsCommand) {
  RibbonBar bar(owner);
  Fill(bar);
  RibbonControl* file = bar.AddSystemButton(kFile);
  ASSERT_EQ(bar.SystemButton(), file);
  EXPECT_EQ(file->Caption(), L"&File");
  // In Qt's notation: "File" with F as its mnemonic.
  EXPECT_EQ(file->Widget()->property("text").toString(), QStringLiteral("&File"));

  Click(file->Widget());
  // With no popup set, the button acts like any other command control.
  EXPECT_EQ(commands, std::vector<unsigned>({kFile}));

  // The bar takes ownership of the popup. From now on a click opens it and sends no command, so
  // the log still holds the single entry of the first click.
  bar.SetSystemPopup(std::make_unique<fw::ui::Backstage>(owner));
  Click(file->Widget());
  EXPECT_TRUE(bar.SystemPopup()->IsOpen());
  EXPECT_EQ(commands, std::vector<unsigned>({kFile}));
}

TEST_F(RibbonBarTest, TooltipShowsTitleDescriptionAndImage) {
  RibbonBar bar(owner);
  Fill(bar);
  struct Case {
    unsigned id;
    QString title;
    QString description;
  };
  const Case cases[] = {
      {kPaste, QStringLiteral("<b>Paste</b>"), QStringLiteral("Paste the clipboard")},
      {kCut, QStringLiteral("<b>Cut</b>"), QStringLiteral("Cut the selection")},
      {kFind, QStringLiteral("<b>Find</b>"), QStringLiteral("Find text")},
  };
  // The title is the caption without its mnemonic mark, so "Cu&t" becomes "Cut", and the
  // description is the part of the text before the line break.
  for (const Case& c : cases) {
    const QString html = bar.TooltipHtml(*bar.FindControl(c.id));
    EXPECT_TRUE(html.contains(c.title)) << html.toStdString();
    EXPECT_TRUE(html.contains(c.description)) << html.toStdString();
    // This rules out a leftover mnemonic mark, and HTML entities too. It holds because none of
    // these texts has a character that would need one.
    EXPECT_FALSE(html.contains(QLatin1Char('&'))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<img"))) << "no icon registered";
  }

  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
      "<rect width='16' height='16' fill='red'/></svg>";
  // Registered for Paste at the large icon width, after which the same control's tooltip has an
  // image.
  ASSERT_TRUE(bar.ImageManager().SetVectorIconData(
      std::vector<std::uint8_t>(svg.begin(), svg.end()), kPaste, bar.LargeIconWidth(), 0));
  const RibbonControl& paste = *bar.FindControl(kPaste);
  EXPECT_TRUE(bar.TooltipHtml(paste).contains(QStringLiteral("<img")));
  RibbonBar::TooltipOptions options;
  // The same options object is used again below, so the image is still switched off when the
  // maximum width is tested.
  options.showImage = false;
  bar.SetTooltipOptions(options);
  EXPECT_FALSE(bar.TooltipHtml(paste).contains(QStringLiteral("<img")));

  // A long description keeps the table within the maximum width.
  options.maxWidth = 60;
  bar.SetTooltipOptions(options);
  EXPECT_TRUE(bar.TooltipHtml(paste).contains(QStringLiteral("width='60'")));
}

TEST_F(RibbonBarTest, HoverShowsTheTooltipAfterTheDelay) {
  RibbonBar bar(owner);
  Fill(bar);
  RibbonBar::TooltipOptions options;
  // Even a delay of zero goes through the event loop: the tooltip is not there right after the
  // enter event, but is after the events are processed.
  options.delayMs = 0;
  bar.SetTooltipOptions(options);
  QWidget* paste = clipboard->Find(kPaste)->Widget();
  QApplication::processEvents();  // the owner's activation, which would hide a tooltip
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(paste, &enter);
  EXPECT_FALSE(bar.IsTooltipShown());
  QApplication::processEvents();
  EXPECT_TRUE(bar.IsTooltipShown());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(paste, &leave);
  // Leaving hides the tooltip at once; no events are processed between the leave event and this
  // check.
  EXPECT_FALSE(bar.IsTooltipShown());
}

TEST_F(RibbonBarTest, KeyTipsPickATabThenRunAControlAndEscapeStepsBack) {
  RibbonBar bar(owner);
  Fill(bar);
  bar.AddTab(L"Help");  // H is Home's: Help takes another of its letters
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsNone);
  // While no tips are shown, a letter is not taken and the call returns false, so the key remains
  // free for other uses.
  EXPECT_FALSE(bar.PressKeyTip(L'i'));

  bar.ShowKeyTips();
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsTabs);
  using Tips = std::vector<std::pair<std::wstring, RibbonItem*>>;
  // The tips come in the order of the tabs. Home takes H and Insert takes I; Help finds H taken
  // and gets its second letter, E.
  const Tips tabs = bar.ShownKeyTips();
  ASSERT_EQ(tabs.size(), 3u);
  EXPECT_EQ(tabs[0], (Tips::value_type{L"H", home}));
  EXPECT_EQ(tabs[1], (Tips::value_type{L"I", insert}));
  EXPECT_EQ(tabs[2].first, L"E");

  // Picking a tab shows its controls' tips: access letters, unique.
  EXPECT_TRUE(bar.PressKeyTip(L'h'));
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsControls);
  // The cast in the loop is valid because no group is collapsed at this width. A collapsed group
  // has a tip of its own, and that item would be no control.
  std::map<std::wstring, unsigned> controls;
  for (const auto& [text, item] : bar.ShownKeyTips())
    controls[text] = static_cast<RibbonControl*>(item)->Id();
  // Three controls in Clipboard, one in Editing and two in View. The map is keyed by the tip, so
  // two equal tips would merge and give fewer than six.
  EXPECT_EQ(controls.size(), 6u);
  EXPECT_EQ(controls[L"P"], kPaste);
  // The letter marked in the caption is used, so "Cu&t" gives T and leaves C to Copy. Find has no
  // mark and gets its first letter.
  EXPECT_EQ(controls[L"T"], kCut);
  EXPECT_EQ(controls[L"C"], kCopy);
  EXPECT_EQ(controls[L"F"], kFind);

  // Escape steps back to the tabs, then hides.
  EXPECT_TRUE(bar.PressKeyTip(L'\x1b'));
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsTabs);
  EXPECT_TRUE(bar.PressKeyTip(L'\x1b'));
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsNone);
  EXPECT_TRUE(bar.ShownKeyTips().empty());

  // A control's tip runs it and hides the tips; its own key tip wins over its caption.
  bar.FindControl(kZoom)->SetKeyTip(L"z");
  bar.ShowKeyTips();
  bar.PressKeyTip(L'H');
  // An unknown letter is refused but does not hide the tips, as the Z that follows is still taken.
  EXPECT_FALSE(bar.PressKeyTip(L'Q'));  // no such tip
  EXPECT_TRUE(bar.PressKeyTip(L'Z'));
  EXPECT_EQ(commands, std::vector<unsigned>({kZoom}));
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsNone);
}

// Only the Alt key itself is sent with the Alt modifier. The text is what the key types, so
// letters that should pick a tip need it, while Alt and Escape are sent without.
void Key(QWidget* widget, QEvent::Type type, int key, const QString& text = {}) {
  QKeyEvent event(type, key, key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier, text);
  QApplication::sendEvent(widget, &event);
}

TEST_F(RibbonBarTest, AltOverTheOwnerShowsKeyTipsAndKeysPickThem) {
  RibbonBar bar(owner);
  Fill(bar);
  // The keys go to the owner's widget and not to the bar, so the bar has to watch its owner's
  // input.
  QWidget* target = owner.Widget();
  // Alt with another key between press and release is no key-tip request.
  Key(target, QEvent::KeyPress, Qt::Key_Alt);
  Key(target, QEvent::KeyPress, Qt::Key_F4);
  Key(target, QEvent::KeyRelease, Qt::Key_Alt);
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsNone);

  // A press and release of Alt with nothing in between is what brings the tips up.
  Key(target, QEvent::KeyPress, Qt::Key_Alt);
  Key(target, QEvent::KeyRelease, Qt::Key_Alt);
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsTabs);
  Key(target, QEvent::KeyPress, Qt::Key_I, QStringLiteral("i"));
  EXPECT_EQ(bar.SelectedTab(), insert);
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsControls);
  // One Escape for each level: from the controls to the tabs, then from the tabs to no tips.
  Key(target, QEvent::KeyPress, Qt::Key_Escape);
  Key(target, QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsNone);

  // A disabled bar shows none.
  bar.Enable(false);
  Key(target, QEvent::KeyPress, Qt::Key_Alt);
  Key(target, QEvent::KeyRelease, Qt::Key_Alt);
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsNone);
}

TEST_F(RibbonBarTest, KeyTipOfACollapsedGroupOpensItsPopup) {
  RibbonBar bar(owner);
  Fill(bar);
  SetOwnerWidth(kNarrowWidth);
  ASSERT_TRUE(view->IsCollapsed());
  bar.ShowKeyTips();
  bar.PressKeyTip(L'H');
  // The letter is looked up by its item because it depends on the captions of the other groups.
  std::wstring viewTip;
  for (const auto& [text, item] : bar.ShownKeyTips())
    if (item == view) viewTip = text;
  ASSERT_FALSE(viewTip.empty());
  bar.PressKeyTip(viewTip[0]);
  EXPECT_TRUE(view->IsCollapsedPopupOpen());
  const auto tips = bar.ShownKeyTips();
  // Within the popup the tips cover just its two controls, Grid and Zoom, in that order.
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(static_cast<RibbonControl*>(tips[0].second)->Id(), kShowGrid);
  // Escape closes the popup and goes back one level, to the tips of the tab's controls and not to
  // those of the tabs.
  bar.PressKeyTip(L'\x1b');
  EXPECT_FALSE(view->IsCollapsedPopupOpen());
  EXPECT_EQ(bar.KeyTipLevel(), RibbonBar::kKeyTipsControls);
}

TEST_F(RibbonBarTest, ContextMenuHoldsTheApplicableDefaultItems) {
  RibbonBar bar(owner);
  Fill(bar);
  bar.AddQuickAccess(kCopy);
  using Ids = std::vector<std::uint32_t>;
  struct Case {
    const char* name;
    RibbonControl* control;
    Ids ids;
  };
  // In the lists, 0 stands for a separator. Without a control the list still starts with one,
  // which is left out when the menu is shown. A control not on the toolbar gets 9601 in front, and
  // one already there gets 9602.
  const Case cases[] = {
      {"over the bar", nullptr, {0, 9608, 9604, 0, 9610, 9609}},
      {"a control", bar.FindControl(kPaste), {9601, 0, 9608, 9604, 0, 9610, 9609}},
      {"a control on the toolbar", bar.FindControl(kCopy), {9602, 0, 9608, 9604, 0, 9610, 9609}},
  };
  for (const Case& c : cases) {
    RibbonContextMenu menu;
    // Set before the menu is filled, because the items depend on the control that was clicked.
    menu.control = c.control;
    bar.CreateContextMenu(menu);
    Ids ids;
    for (const auto& item : menu.items) ids.push_back(item.id);
    EXPECT_EQ(ids, c.ids) << c.name;
    // Texts and separators must match exactly: an empty text with an id fails, and so does a
    // separator with a text.
    for (const auto& item : menu.items) EXPECT_EQ(item.text.empty(), item.id == 0) << c.name;
  }
}

TEST_F(RibbonBarTest, ContextMenuShowsVisibleItemsAndRunsThem) {
  TrimmedMenuBar bar(owner);
  Fill(bar);
  // Records the ids of the menu as well, so the check for an empty log near the end proves that
  // the bar carries out its own items without sending them to the owner.
  owner.Commands().OnRange(9600, 9610, [this](unsigned id) { commands.push_back(id); });
  // Skips menus that are not visible, as an earlier QMenu may still be a child of the bar.
  auto shownIds = [&bar] {
    std::vector<std::uint32_t> ids;
    for (QMenu* menu : bar.Widget()->findChildren<QMenu*>())
      if (menu->isVisible())
        for (QAction* action : menu->actions())
          ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    return ids;
  };
  // Triggers the action directly. If no visible menu has the id nothing happens, and the check
  // after the call has to notice that.
  auto choose = [&bar](std::uint32_t id) {
    for (QMenu* menu : bar.Widget()->findChildren<QMenu*>())
      if (menu->isVisible())
        for (QAction* action : menu->actions())
          if (!action->isSeparator() && action->data().toUInt() == id) action->trigger();
  };

  // A right click on a control; the hidden items do not show, nor a leading separator.
  Click(clipboard->Find(kPaste)->Widget(), Qt::RightButton);
  ASSERT_TRUE(bar.IsContextMenuShown());
  // The full list for a control is 9601, 0, 9608, 9604, 0, 9610, 9609. With the subclass's two
  // hidden items left out, this is what remains.
  EXPECT_EQ(shownIds(), std::vector<std::uint32_t>({9601, 0, 9604, 0, 9609}));
  choose(RibbonBar::kMenuAddToQuickAccess);
  ASSERT_EQ(bar.QuickAccessControls().size(), 1u);
  EXPECT_EQ(bar.QuickAccessControls()[0]->Id(), kPaste);

  // The call returns while the menu is still showing, so the test can look at it and choose from
  // it. Paste is on the toolbar now, so the first item is the one that removes it.
  const RibbonContextMenu menu = bar.ShowContextMenu(bar.FindControl(kPaste), 5, 5);
  EXPECT_FALSE(menu.items.empty());
  EXPECT_EQ(shownIds(), std::vector<std::uint32_t>({9602, 0, 9604, 0, 9609}));
  choose(RibbonBar::kMenuRemoveFromQuickAccess);
  EXPECT_TRUE(bar.QuickAccessControls().empty());

  // The toolbar moves below the groups and back.
  QWidget* copy = bar.AddQuickAccess(kCopy)->Widget();
  // Measured within the bar, so the position of the owner window does not matter.
  const int above = copy->mapTo(bar.Widget(), QPoint(0, 0)).y();
  EXPECT_LT(above, clipboard->Widget()->mapTo(bar.Widget(), QPoint(0, 0)).y());
  bar.ShowContextMenu(nullptr, 5, 5);
  choose(RibbonBar::kMenuQuickAccessBelow);
  // Compared with the bottom edge of the group and not its top, so the toolbar has to be fully
  // below the groups.
  EXPECT_GT(copy->mapTo(bar.Widget(), QPoint(0, 0)).y(),
            clipboard->Widget()->mapTo(bar.Widget(), QPoint(0, clipboard->Widget()->height())).y());
  bar.ShowContextMenu(nullptr, 5, 5);
  // The same item moves the toolbar back, and it must return to exactly the height where it was.
  choose(RibbonBar::kMenuQuickAccessBelow);
  EXPECT_EQ(copy->mapTo(bar.Widget(), QPoint(0, 0)).y(), above);
  bar.ClearQuickAccess();

  bar.ShowContextMenu(nullptr, 5, 5);
  // With no control the list begins with a separator, which is not shown because nothing stands
  // before it.
  EXPECT_EQ(shownIds(), std::vector<std::uint32_t>({9604, 0, 9609}));
  choose(RibbonBar::kMenuMinimize);
  EXPECT_TRUE(bar.IsMinimized());
  bar.ShowContextMenu(nullptr, 5, 5);
  choose(RibbonBar::kMenuMinimize);
  EXPECT_FALSE(bar.IsMinimized());
  // Adding, removing, moving the toolbar and minimizing were all done by the bar itself.
  EXPECT_TRUE(commands.empty());

  // Without the subclass the customizing items send their ids to the owner.
  RibbonBar plain(owner);
  plain.ShowContextMenu(nullptr, 5, 5);
  for (QMenu* shown : plain.Widget()->findChildren<QMenu*>())
    for (QAction* action : shown->actions())
      if (!action->isSeparator() && action->data().toUInt() == RibbonBar::kMenuCustomizeRibbon)
        action->trigger();
  // This bar's menu keeps the customizing items. Choosing one sends its id to the owner, where the
  // range set up above records it.
  EXPECT_EQ(commands, std::vector<unsigned>({RibbonBar::kMenuCustomizeRibbon}));
}

TEST_F(RibbonBarTest, PreTranslateMessageSwallowsInputOfEveryWidget) {
  SwallowingBar bar(owner);
  Fill(bar);
  // A control added after the bar was built is watched too.
  RibbonControl* late = view->AddControl(RibbonControlType::kButton, kCopy);
  bar.RecalcLayout();
  for (unsigned id : {kPaste, kCopy}) {
    bar.seen.clear();
    // Copy exists twice in this bar, so the late one is clicked through its own pointer; a search
    // by id could return the one in the Clipboard group.
    Click(id == kCopy ? late->Widget() : clipboard->Find(id)->Widget());
    EXPECT_NE(std::find(bar.seen.begin(), bar.seen.end(), msg::kLButtonDown), bar.seen.end());
    EXPECT_NE(std::find(bar.seen.begin(), bar.seen.end(), msg::kLButtonUp), bar.seen.end());
  }
  Click(TabButton(bar, QStringLiteral("Insert")));
  // Swallowed clicks must have no effect at all: no command is sent, and the click on Insert
  // leaves Home selected.
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(bar.SelectedTab(), home);
  // A right click is swallowed before any context menu.
  Click(clipboard->Find(kPaste)->Widget(), Qt::RightButton);
  // The menu does not come up although the click is on a control that otherwise has one.
  EXPECT_FALSE(bar.IsContextMenuShown());
}

// The same key gets three answers as the bar changes: 0 without a tab, 1 once there are tabs, and
// 0 again when the bar is disabled.
TEST_F(RibbonBarTest, PreviewAccelAllowsKeyTipsWhileEnabled) {
  RibbonBar bar(owner);
  EXPECT_EQ(bar.PreviewAccel(0x12), 0);  // no tab
  Fill(bar);
  EXPECT_EQ(bar.PreviewAccel(0x12), 1);
  bar.Enable(false);
  EXPECT_EQ(bar.PreviewAccel(0x12), 0);
}

TEST_F(RibbonBarTest, MinimizedBarShowsTheGroupsAsAPopup) {
  RibbonBar bar(owner);
  Fill(bar);
  // Taken after Fill and before minimizing, so the end of the test can check that the very same
  // height comes back.
  const int fullHeight = bar.Widget()->height();
  bar.SetMinimized(true);
  EXPECT_LT(bar.Widget()->height(), fullHeight);
  EXPECT_FALSE(home->Widget()->isVisible());

  // Home is already selected, and on a minimized bar clicking its tab still has to open the
  // groups.
  Click(TabButton(bar, QStringLiteral("Home")));
  EXPECT_TRUE(bar.HasOpenPopup());
  EXPECT_TRUE(home->Widget()->isVisible());
  // The tab's content has moved to a window of its own while the popup is open, instead of making
  // the bar taller.
  EXPECT_NE(home->Widget()->window(), bar.Widget()->window());
  // Running a control closes this popup as it does for a collapsed group, and the content is
  // hidden again because the bar is still minimized.
  Click(clipboard->Find(kPaste)->Widget());
  EXPECT_EQ(commands, std::vector<unsigned>({kPaste}));
  EXPECT_FALSE(bar.HasOpenPopup());
  EXPECT_FALSE(home->Widget()->isVisible());

  bar.SetMinimized(false);
  EXPECT_EQ(bar.Widget()->height(), fullHeight);
  EXPECT_TRUE(home->Widget()->isVisible());
}

// Opens a collapsed group's popup, the context menu and a button's popup one after the other.
// HasOpenPopup has to know each kind, and CloseAllPopups has to close it.
TEST_F(RibbonBarTest, CloseAllPopupsClosesEveryKind) {
  RibbonBar bar(owner);
  Fill(bar);
  SetOwnerWidth(kNarrowWidth);
  ASSERT_TRUE(view->IsCollapsed());
  view->OpenCollapsedPopup();
  ASSERT_TRUE(bar.HasOpenPopup());
  bar.CloseAllPopups();
  EXPECT_FALSE(view->IsCollapsedPopupOpen());
  EXPECT_FALSE(bar.HasOpenPopup());

  bar.ShowContextMenu(nullptr, 1, 1);
  ASSERT_TRUE(bar.HasOpenPopup());
  bar.CloseAllPopups();
  EXPECT_FALSE(bar.IsContextMenuShown());

  // Back to the full width first, so that the Editing group is whole and the button added to it
  // gets a place on the bar.
  SetOwnerWidth(kWideWidth);
  // The group takes ownership and returns a pointer to the control, which is cast back to the type
  // just made. The cast is unchecked, so the two types must stay the same.
  auto* rotate = static_cast<fw::ui::RibbonPopupButton*>(
      editing->Add(std::make_unique<fw::ui::RibbonPopupButton>(kZoom)));
  rotate->SetPopupBar(std::make_unique<fw::ui::RibbonPopupBar>())
      .Add(std::make_unique<RibbonControl>(RibbonControlType::kButton, kCut));
  // The button was added after the last layout and has to be placed before its popup can open
  // beside it.
  bar.RecalcLayout();
  rotate->OpenPopup();
  ASSERT_TRUE(rotate->IsPopupOpen());
  EXPECT_TRUE(bar.HasOpenPopup());
  bar.CloseAllPopups();
  EXPECT_FALSE(rotate->IsPopupOpen());
  EXPECT_FALSE(bar.HasOpenPopup());
}

TEST_F(RibbonBarTest, FindControlSearchesTabsPopupBarsAndTheToolbar) {
  RibbonBar bar(owner);
  Fill(bar);
  constexpr unsigned kInPopup = 3001;
  constexpr unsigned kToolbarOnly = 3002;
  // Insert is not the selected tab, so finding these controls shows that the search covers tabs
  // that are not on display.
  RibbonGroup* other = insert->AddGroup(kViewGroup);
  auto* popup = static_cast<fw::ui::RibbonPopupButton*>(
      other->Add(std::make_unique<fw::ui::RibbonPopupButton>(3000)));
  // This control is in the popup bar of a button that has not been opened, and must be found all
  // the same.
  RibbonControl* inPopup =
      popup->SetPopupBar(std::make_unique<fw::ui::RibbonPopupBar>())
          .Add(std::make_unique<RibbonControl>(RibbonControlType::kButton, kInPopup));
  // An id without a text and without a control on any tab can still be put on the toolbar, and the
  // toolbar is the one place where it can be found.
  RibbonControl* toolbar = bar.AddQuickAccess(kToolbarOnly);
  struct Case {
    unsigned id;
    RibbonControl* found;
  };
  const Case cases[] = {
      {kFind, editing->Find(kFind)}, {3000, popup},   {kInPopup, inPopup},
      {kToolbarOnly, toolbar},       {4242, nullptr},
  };
  // An id that is used nowhere, such as 4242, gives null.
  for (const Case& c : cases) EXPECT_EQ(bar.FindControl(c.id), c.found) << c.id;
}

TEST_F(RibbonBarTest, IconWidthsAt96Dpi) {
  RibbonBar bar(owner);
  EXPECT_EQ(bar.SmallIconWidth(), 16);
  EXPECT_EQ(bar.LargeIconWidth(), 32);
  // Touch mode makes both sizes half as large again: 16 becomes 24 and 32 becomes 48.
  bar.SetTouchMode(true);
  EXPECT_EQ(bar.SmallIconWidth(), 24);
  EXPECT_EQ(bar.LargeIconWidth(), 48);
}

TEST_F(RibbonBarTest, PlacedIconsFollowTouchModeAndCollapsedGroupsFindTheirImage) {
  RibbonBar bar(owner);
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
      "<rect width='16' height='16' fill='red'/></svg>";
  const std::vector<std::uint8_t> bytes(svg.begin(), svg.end());
  // The images are registered before Fill, so they are there when the controls are first placed.
  ASSERT_TRUE(bar.ImageManager().SetVectorIconData(bytes, kPaste, 32, 0));
  // The group's image lies under the group id; its button carries another id.
  ASSERT_TRUE(bar.ImageManager().SetVectorIconData(bytes, kViewGroup, 16, 0));
  Fill(bar);
  // No image is registered under this id, so the collapsed button has to fall back on the one
  // under the group's own id, 2003.
  view->SetIconId(103108);

  auto* paste = qobject_cast<QToolButton*>(bar.FindControl(kPaste)->Widget());
  ASSERT_NE(paste, nullptr);
  EXPECT_EQ(paste->iconSize(), QSize(32, 32));
  bar.SetTouchMode(true);
  // Touch mode reaches buttons that are already placed; the test asks for no new layout in
  // between.
  EXPECT_EQ(paste->iconSize(), QSize(48, 48));

  SetOwnerWidth(kNarrowWidth);
  ASSERT_TRUE(view->IsCollapsed());
  auto* button = qobject_cast<QToolButton*>(view->CollapsedButton());
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->icon().isNull());
  // A button id without any image shows none.
  clipboard->SetIconId(103102);
  // Resizing again lays the bar out with the new icon id. The Clipboard group has no image under
  // its own id either, so here the fallback finds nothing.
  SetOwnerWidth(40);
  ASSERT_TRUE(clipboard->IsCollapsed());
  // A missing image gives an empty icon; the button itself is still there.
  EXPECT_TRUE(qobject_cast<QToolButton*>(clipboard->CollapsedButton())->icon().isNull());
}

}  // namespace
}  // namespace fw_ui_ribbon_bar_test
