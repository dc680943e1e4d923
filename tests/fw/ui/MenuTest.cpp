// Tests of menus from their XML resource: item commands, states from update handlers, the bounds
// of the reader, and popups shown as context menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Menu.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_menu_test {
namespace {

// Copies the characters without a terminating null, so the reader gets exactly the XML's bytes.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The tests rely on this layout: popup 0 is File and popup 1 is View. The ids 57600 and 57616 sit
// on different levels, and 40022 gets no handler in the test that checks it. The reference &#9;
// becomes a tab between the caption and the key text.
const char kMenu[] = R"(<menu>
  <popup text="&amp;File">
    <item id="57600" text="&amp;New&#9;Ctrl+N"/>
    <separator/>
    <popup text="Recent">
      <item id="57616" text="1 case.qtv"/>
    </popup>
  </popup>
  <popup text="&amp;View">
    <item id="33121" text="Show &amp;Grid&#9;Ctrl+Alt+G"/>
    <item id="40022" text="Layers" grayed="1"/>
  </popup>
</menu>)";

// Looks only at the menu's own level: an action that opens a sub-menu is skipped, not searched.
// The tests use the result unchecked, so the id must lie directly in the given menu.
QAction* ActionOf(QMenu* menu, unsigned id) {
  for (QAction* action : menu->actions())
    if (!action->menu() && action->data().toUInt() == id) return action;
  return nullptr;
}

class MenuTest : public ::testing::Test {
 protected:
  // Built before the test body and destroyed after its locals, so every window in a test lives
  // inside the application's lifetime.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
};

TEST_F(MenuTest, UpdateHandlerGreysAndChecksItsItemWhenThePopupOpens) {
  fw::ui::MainWindow frame(L"Frame");
  bool gridEnabled = true;
  bool gridShown = false;
  frame.Commands().On(33121, [](unsigned) {});
  // The handler reads the two locals by reference, so changing them changes the answer of the next
  // update without registering anything again.
  frame.Commands().OnUpdate(33121, [&](unsigned, fw::ui::CommandState& state) {
    state.enabled = gridEnabled;
    state.checked = gridShown;
  });
  frame.SetMenu(fw::ui::Menu::FromXml(Bytes(kMenu)));
  fw::ui::Menu* menu = frame.GetMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(static_cast<QMainWindow*>(frame.Widget())->menuBar(), menu->Bar());
  ASSERT_EQ(menu->PopupCount(), 2);
  QMenu* view = menu->Popup(1);

  // Both values are flipped after SetMenu, so the checks below pass only if the states are asked
  // for again when the popup opens.
  gridEnabled = false;
  gridShown = true;
  // Raising the signal by hand runs the update without putting a popup on the screen.
  emit view->aboutToShow();
  EXPECT_FALSE(ActionOf(view, 33121)->isEnabled());
  EXPECT_TRUE(ActionOf(view, 33121)->isChecked());
  // No handler anywhere: the item is greyed as well.
  EXPECT_FALSE(ActionOf(view, 40022)->isEnabled());

  gridEnabled = true;
  gridShown = false;
  // Refreshes the items without any popup opening; the flipped values must arrive this way too.
  menu->UpdateItems();
  const auto state = menu->ItemState(33121);
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->enabled);
  EXPECT_FALSE(state->checked);
  // An id that the menu does not hold gives an empty result, not a default state.
  EXPECT_FALSE(menu->ItemState(99));
}

TEST_F(MenuTest, ChoosingAnItemRunsItsCommand) {
  fw::ui::MainWindow frame(L"Frame");
  std::vector<unsigned> ran;
  // The two ids used are the first and last of the range, so this also needs both ends to be
  // included.
  frame.Commands().OnRange(57600, 57616, [&](unsigned id) { ran.push_back(id); });
  frame.SetMenu(fw::ui::Menu::FromXml(Bytes(kMenu)));
  QMenu* file = frame.GetMenu()->Popup(0);
  ActionOf(file, 57600)->trigger();
  // The nested popup has no index of its own at the top level, so it is reached through the action
  // that opens it.
  QMenu* recent = nullptr;
  for (QAction* action : file->actions())
    if (action->menu()) recent = action->menu();
  ASSERT_NE(recent, nullptr);
  ActionOf(recent, 57616)->trigger();
  EXPECT_EQ(ran, (std::vector<unsigned>{57600, 57616}));
}

// What a context menu held when it was about to be shown: per action its id (0 a separator, -1
// a sub-menu), text and enabled state.
struct Shown {
  int id;
  std::string text;
  bool enabled;
  // Lets whole lists be compared at once, order included.
  bool operator==(const Shown&) const = default;
};

// Copies plain values out of the actions, so the result stays usable after the popup has changed
// or gone.
std::vector<Shown> Contents(QMenu& menu) {
  std::vector<Shown> items;
  for (QAction* action : menu.actions()) {
    // The sub-menu is tested first, then the separator; only what remains is read as an item with
    // an id.
    const int id = action->menu()
                       ? -1
                       : (action->isSeparator() ? 0 : static_cast<int>(action->data().toUInt()));
    items.push_back({id, action->text().toStdString(), action->isEnabled()});
  }
  return items;
}

TEST_F(MenuTest, ContextMenuShowsThePopupWithExtrasAndSendsTheChoiceToTheOwner) {
  // The menu belongs to a frame; the context menu's states and command are the owner's.
  fw::ui::MainWindow frame(L"Frame");
  std::vector<std::string> ran;
  // Frame and owner both handle 57600, so the final list of names tells which of them ran the
  // choice.
  frame.Commands().On(57600, [&](unsigned) { ran.push_back("frame new"); });
  frame.SetMenu(fw::ui::Menu::FromXml(Bytes(kMenu)));
  fw::ui::Menu& menu = *frame.GetMenu();
  fw::ui::Window owner;
  owner.Commands().On(57600, [&](unsigned) { ran.push_back("owner new"); });
  owner.Commands().On(40001, [&](unsigned) { ran.push_back("owner extra"); });
  std::vector<unsigned> commands;
  // The handler notes the arriving id and then runs the command itself. So "commands" shows which
  // messages came, and "ran" shows which handlers they led to.
  owner.SetMessageHandler(fw::ui::msg::kCommand, [&](std::uintptr_t w, std::intptr_t) {
    commands.push_back(fw::ui::msg::LowWord(w));
    owner.ExecuteCommand(fw::ui::msg::LowWord(w));
    return std::intptr_t{1};
  });

  std::vector<Shown> shown;
  fw::Point shownAt;
  unsigned choice = 40001;
  // The hook takes the place of the user: it sees the finished popup and its return value counts
  // as the chosen id. It holds references to locals of this test.
  fw::ui::Menu::SetPopupHook([&](QMenu& popup, fw::Point at) {
    shown = Contents(popup);
    shownAt = at;
    return choice;
  });
  // The first field asks for a separator before the item: Extra gets one, Unhandled follows
  // directly.
  const std::vector<fw::ui::Menu::ExtraItem> extra = {{true, 40001, L"Extra"},
                                                      {false, 40002, L"Unhandled"}};
  EXPECT_EQ(menu.TrackPopup(0, owner, {300, 200}, extra), 40001u);
  // Three entries come from the popup itself, then the separator and the two extras. 40002 is
  // disabled because the owner has no handler for it.
  const std::vector<Shown> expected = {{57600, "&New\tCtrl+N", true}, {0, "", true},
                                       {-1, "Recent", true},          {0, "", true},
                                       {40001, "Extra", true},        {40002, "Unhandled", false}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(shownAt, (fw::Point{300, 200}));
  EXPECT_EQ(Contents(*menu.Popup(0)).size(), 3u);  // the extras were for one showing

  choice = 57600;
  EXPECT_EQ(menu.TrackPopup(0, owner, {0, 0}), 57600u);
  choice = 0;
  // A choice of 0 means that nothing was picked: it is returned as it is and sends no command.
  EXPECT_EQ(menu.TrackPopup(0, owner, {0, 0}), 0u);
  EXPECT_EQ(menu.TrackPopup(7, owner, {0, 0}), 0u);  // no such popup
  // Four calls returned 40001, 57600, 0 and 0, and only the two real choices became messages.
  EXPECT_EQ(commands, (std::vector<unsigned>{40001, 57600}));
  EXPECT_EQ(ran, (std::vector<std::string>{"owner extra", "owner new"}));
  // The hook is static and would outlive the locals it refers to, so it is taken out before they
  // go.
  fw::ui::Menu::SetPopupHook(nullptr);
}

TEST_F(MenuTest, MalformedMenusAreRefused) {
  // In turn: a wrong root, an item without id, id 0, an id above 65535 and so too large for the
  // low word of a command message, an unknown element in a popup, and an element left open.
  const char* const bad[] = {
      "<dialog/>",
      "<menu><item text=\"x\"/></menu>",
      "<menu><item id=\"0\" text=\"x\"/></menu>",
      "<menu><item id=\"70000\"/></menu>",
      "<menu><popup><button/></popup></menu>",
      "<menu><popup>",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // A new string for each text, so a message left from the previous one cannot satisfy the
    // check.
    std::string error;
    EXPECT_EQ(fw::ui::Menu::FromXml(Bytes(text), &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  // Ten nested popups are well-formed XML, so the refusal comes from the depth alone; kMenu with
  // its two levels is accepted. The error argument may be left out.
  std::string deep = "<menu>";
  for (int i = 0; i < 10; ++i) deep += "<popup text=\"p\">";
  for (int i = 0; i < 10; ++i) deep += "</popup>";
  deep += "</menu>";
  EXPECT_EQ(fw::ui::Menu::FromXml(Bytes(deep)), nullptr);
}

}  // namespace
}  // namespace fw_ui_menu_test
