// Tests of the element kind update handlers see, the caption they give ribbon buttons and the
// menu items they take out of their menus.
#include "fw/ui/CommandState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/MainWindow.h"
#include "fw/ui/Menu.h"
#include "fw/ui/Ribbon.h"
#include "fw/ui/UiTestApp.h"

namespace fw_ui_command_state_test {
namespace {

using fw::ui::CommandState;
using Element = fw::ui::CommandState::Element;

// Checks how a command's update handler answers a menu about to open, a ribbon refreshing its
// controls, and a direct QueryCommandState call. The fixture registers the handlers on one
// MainWindow, and each appends the element kind it was given to a shared map, so a test sees both
// who asked and how often. Two more members steer the answers. Changing them has no effect until
// the menu or ribbon asks again, so the tests set them first and then trigger a refresh.
constexpr unsigned kGuide = 33145;
constexpr unsigned kNotes = 40157;
constexpr unsigned kProtect = 40007;
constexpr unsigned kZoomBox = 40300;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The item ids repeat kGuide and kNotes as text, so a change to either constant has to be made
// here too.
const char kMenu[] = R"(<menu>
  <popup text="&amp;Help">
    <item id="33145" text="Quick Start Guide"/>
    <item id="40157" text="Release Notes"/>
  </popup>
</menu>)";

class CommandStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (unsigned id : {kGuide, kNotes, kProtect, kZoomBox})
      frame.Commands().On(id, [](unsigned) {});
    // Each handler records the element that asked; the guide leaves menus, the protect
    // command names its button.
    frame.Commands().OnUpdate(kGuide, [this](unsigned id, CommandState& state) {
      asked[id].push_back(state.element);
      // With guideMissing set, a menu item gets remove = true, while a ribbon button asking for
      // the same command gets false.
      state.remove = state.element == Element::kMenuItem && guideMissing;
    });
    frame.Commands().OnUpdate(
        kNotes, [this](unsigned id, CommandState& state) { asked[id].push_back(state.element); });
    frame.Commands().OnUpdate(kProtect, [this](unsigned id, CommandState& state) {
      asked[id].push_back(state.element);
      if (state.element == Element::kButton) state.text = caption;
    });
    frame.Commands().OnUpdate(kZoomBox, [this](unsigned id, CommandState& state) {
      asked[id].push_back(state.element);
      // Set without looking at the element kind, so the ribbon test can tell that the combo box
      // ignores a text it was really given.
      state.text = L"never shown";
    });
  }

  // Declared before the frame because Qt needs its application object before the first widget;
  // members are destroyed in reverse, so the application also goes last.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::MainWindow frame{L"Frame"};
  // Looking up an id that never asked creates an empty list, which is why tests can call empty()
  // on it directly.
  std::map<unsigned, std::vector<Element>> asked;
  bool guideMissing = false;
  std::wstring caption = L"Protect";
};

TEST_F(CommandStateTest, MenuItemsFlaggedForRemovalLeaveTheirMenu) {
  frame.SetMenu(fw::ui::Menu::FromXml(Bytes(kMenu)));
  fw::ui::Menu* menu = frame.GetMenu();
  ASSERT_NE(menu, nullptr);
  QMenu* help = menu->Popup(0);
  ASSERT_NE(help, nullptr);

  // Emitting the signal runs the update that opening the menu would, without putting a popup on
  // screen.
  emit help->aboutToShow();
  EXPECT_TRUE(menu->ItemState(kGuide));
  EXPECT_EQ(help->actions().size(), 2);

  guideMissing = true;
  emit help->aboutToShow();
  EXPECT_FALSE(menu->ItemState(kGuide));
  // Must be an ASSERT: front() on an empty list in the next check would be undefined.
  ASSERT_EQ(help->actions().size(), 1);
  EXPECT_EQ(help->actions().front()->data().toUInt(), kNotes);
  // Opening again asks only the item left.
  asked.clear();
  menu->UpdateItems();
  EXPECT_TRUE(asked[kGuide].empty());
  EXPECT_EQ(asked[kNotes], std::vector<Element>({Element::kMenuItem}));
}

TEST_F(CommandStateTest, RibbonButtonsTakeTheCaptionOtherControlsDoNot) {
  fw::ui::RibbonBar bar(frame);
  fw::ui::RibbonGroup* group = bar.AddTab(L"Home")->AddGroup(2001);
  fw::ui::RibbonControl* protect = group->AddControl(fw::ui::RibbonControlType::kButton, kProtect);
  // Starts with a caption other than the handler's, so the first refresh has something to change.
  protect->SetCaption(L"Unprotect");
  fw::ui::RibbonControl* guide = group->AddControl(fw::ui::RibbonControlType::kButton, kGuide);
  guide->SetCaption(L"Quick Start Guide");
  fw::ui::RibbonControl* zoom = group->Add(std::make_unique<fw::ui::RibbonComboBox>(kZoomBox));
  zoom->SetCaption(L"Zoom");
  bar.RecalcLayout();

  guideMissing = true;
  bar.UpdateControls();
  EXPECT_EQ(protect->Caption(), L"Protect");
  // A button is never removed and keeps its caption when the handler gives none.
  EXPECT_EQ(guide->Caption(), L"Quick Start Guide");
  EXPECT_TRUE(guide->IsVisible());
  EXPECT_EQ(zoom->Caption(), L"Zoom");
  EXPECT_EQ(asked[kProtect], std::vector<Element>({Element::kButton}));
  EXPECT_EQ(asked[kGuide], std::vector<Element>({Element::kButton}));
  EXPECT_EQ(asked[kZoomBox], std::vector<Element>({Element::kOther}));

  // A second refresh shows that the caption follows the handler each time rather than being taken
  // once.
  caption = L"Unprotect";
  bar.UpdateControls();
  EXPECT_EQ(protect->Caption(), L"Unprotect");
}

TEST_F(CommandStateTest, TheWindowHandsTheElementKindToTheHandler) {
  for (Element element : {Element::kOther, Element::kMenuItem, Element::kButton}) {
    // Dropping the earlier record lets each pass expect exactly one entry, the kind it just passed
    // in.
    asked.clear();
    const CommandState state = frame.QueryCommandState(kNotes, element);
    EXPECT_EQ(state.element, element);
    EXPECT_EQ(asked[kNotes], std::vector<Element>({element}));
  }
  // Without an update handler the kind is still reported back.
  EXPECT_EQ(frame.QueryCommandState(99, Element::kButton).element, Element::kButton);
  // No plain handler is registered for 99 either, so nothing enables it.
  EXPECT_FALSE(frame.QueryCommandState(99, Element::kButton).enabled);
}

}  // namespace
}  // namespace fw_ui_command_state_test
