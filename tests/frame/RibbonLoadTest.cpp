// Tests of loading the ribbon definition into the main window's ribbon bar over the built English
// resource library: tabs, groups and controls made, the special controls and their settings, the
// icons with their fallbacks, the bar's disabled state, context menu and popup closing, and the
// label and font box controls; windows on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/EnglishLibrary.h"
#include "foundation/Log.h"
#include "frame/RibbonBar.h"
#include "frame/RibbonControls.h"
#include "frame/RibbonSettings.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/WindowMessages.h"
#include "support/LogFile.h"

namespace frame_ribbon_load_test {
namespace {

namespace msg = fw::ui::msg;
using Ids = std::vector<std::uint32_t>;
using Conditions = CRibbonSettings::BuildConditions;
using fw::ui::RibbonImageManager;

// Default for Load. The 96 dots per inch matter to the icon tests: at that value large icons are
// registered 32 pixels wide and small ones 16, and the widths are written into the checks.
constexpr Conditions kEverything{.kolEdition = true,
                                 .evidenceEnabled = true,
                                 .readerMode = true,
                                 .startedForAutomation = false,
                                 .dpi = 96};

constexpr int kNormal = RibbonImageManager::kStateNormal;
constexpr int kDisabled = RibbonImageManager::kStateDisabled;

// Owns a window, a bar attached to it and the ribbon definition loaded into that bar. Records and
// Control dereference ribbon_, so a test must call Load, or fill ribbon_ itself, before using
// them.
class RibbonLoadTest : public test::EnglishLibraryTest {
 protected:
  // The base class goes first so that the resource library is in place before anything is built,
  // and the window comes before the bar, which is constructed with a reference to it.
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    window_ = std::make_unique<fw::ui::MainWindow>(L"Host");
    window_->Move(0, 0, 1400, 400);
    bar_ = std::make_unique<kRibbonBar>(*window_);
  }

  // Runs in the reverse order of SetUp. The records in ribbon_ point at tabs, groups and controls
  // of the bar, and the bar refers to the window, so each object goes before the one it depends
  // on.
  void TearDown() override {
    ribbon_.reset();
    bar_.reset();
    window_.reset();
    test::EnglishLibraryTest::TearDown();
  }

  // Builds the definition for the bar and loads it.
  bool Load(const Conditions& conditions = kEverything) {
    // Two steps in a fixed order: the definition is built with the bar's image manager, then
    // LoadRibbon makes the toolkit objects from it. The result is that of the second step; on
    // failure ribbon_ stays set, so a test can still inspect the records.
    ribbon_ = std::make_unique<CRibbonSettings>();
    ribbon_->CreateDefinition(&bar_->ImageManager(), conditions);
    return ribbon_->LoadRibbon(*bar_);
  }

  // Every control record of the id, in definition order.
  std::vector<std::shared_ptr<CRibbonSettings::RibbonControl>> Records(std::uint32_t id) const {
    // One command may stand in several groups, hence a list. It is empty for an unknown id, so
    // front() may be used just for commands known to be in the definition.
    std::vector<std::shared_ptr<CRibbonSettings::RibbonControl>> found;
    for (const auto& tab : ribbon_->Tabs())
      for (const auto& group : tab->groups)
        for (const auto& control : group->controls)
          if (control->commandId == id) found.push_back(control);
    return found;
  }

  // Null both when no control is found and when the object found is of another type, so callers
  // assert the result before using it.
  fw::ui::RibbonControl* Control(std::uint32_t id) const {
    return dynamic_cast<fw::ui::RibbonControl*>(ribbon_->FindControl(id));
  }

  // Declared in order of dependence, so that implicit destruction, which runs backwards, agrees
  // with TearDown.
  std::unique_ptr<fw::ui::MainWindow> window_;
  std::unique_ptr<kRibbonBar> bar_;
  std::unique_ptr<CRibbonSettings> ribbon_;
};

TEST_F(RibbonLoadTest, EveryRecordGetsItsToolkitObjectAndEveryIconIsFound) {
  // Capturing has to begin before Load, because the error counts at the end of the test concern
  // messages written during loading.
  test::LogCapture log;
  ASSERT_TRUE(Load());
  EXPECT_EQ(bar_->TabCount(), static_cast<int>(ribbon_->Tabs().size()));
  int tabIndex = 0;
  for (const auto& tab : ribbon_->Tabs()) {
    // An assertion rather than an expectation, since the lines below dereference the pointer; the
    // same holds for groups and controls.
    ASSERT_NE(tab->toolkitTab, nullptr) << tab->tabId;
    // The index advances with the records, so this checks that the bar keeps the tabs in
    // definition order as well as that each record points at the right one.
    EXPECT_EQ(tab->toolkitTab, bar_->Tab(tabIndex++));
    EXPECT_EQ(bar_->FindTab(tab->tabId), tab->toolkitTab) << tab->tabId;
    for (const auto& group : tab->groups) {
      ASSERT_NE(group->toolkitGroup, nullptr) << group->groupId;
      auto* toolkitGroup = static_cast<fw::ui::RibbonGroup*>(group->toolkitGroup);
      EXPECT_EQ(toolkitGroup->Id(), group->groupId);
      // Equal counts show that the toolkit group holds nothing beyond the controls of its record.
      EXPECT_EQ(toolkitGroup->Count(), static_cast<int>(group->controls.size()));
      EXPECT_EQ(toolkitGroup->IconId(), group->iconId) << group->groupId;
      for (const auto& control : group->controls) {
        ASSERT_NE(control->toolkitControl, nullptr) << control->commandId;
        EXPECT_EQ(static_cast<fw::ui::RibbonControl*>(control->toolkitControl)->Id(),
                  control->commandId);
      }
    }
  }
  EXPECT_EQ(bar_->Tab(0)->Caption(), L"HOME");
  // Tab 40641 has a single space as its caption, not an empty string. It is the tab that
  // TheFirstContextShowsOnlyTheEmptyTab expects to see alone.
  EXPECT_EQ(bar_->FindTab(40641)->Caption(), L" ");
  // The English library has every icon of the definition.
  EXPECT_EQ(log.Count(Log::kErr, "CRibbonSettings::LoadRibbonIcon", "Failed"), 0);
  EXPECT_EQ(log.Count(Log::kErr, "CRibbonSettings::LoadGroupIcon", "Failed"), 0);
  EXPECT_EQ(log.Count(Log::kErr, "CRibbonSettings::LoadRibbon", "Failed"), 0);
}

TEST_F(RibbonLoadTest, IconsAreRegisteredAtTheirWidthsUnderTheCommand) {
  ASSERT_TRUE(Load());
  const auto& images = bar_->ImageManager();
  // The nine large controls are 32 pixels at 96 dots per inch; the rest 16.
  for (const std::uint32_t id : {40634u, 33016u, 33017u, 817u, 40809u, 211u, 202u, 219u, 195u}) {
    EXPECT_TRUE(images.HasImage(id, 32, kNormal)) << id;
    EXPECT_TRUE(images.HasImage(id, 32, kDisabled)) << id;
    EXPECT_EQ(images.GetImage(id, 32, kNormal).width(), 32) << id;
  }
  for (const std::uint32_t id : {57643u, 33419u, 40918u, 33818u}) {
    EXPECT_TRUE(images.HasImage(id, 16, kNormal)) << id;
    EXPECT_FALSE(images.HasImage(id, 32, kNormal)) << id;
  }
  // The record's pair is what was registered.
  const auto undo = Records(57643).front();
  // ResourceOf gives the icon id registered for a command, width and state, so the comparison
  // covers the record and the image manager together.
  EXPECT_EQ(images.ResourceOf(57643, 16, kNormal), undo->normalIconId);
  EXPECT_EQ(images.ResourceOf(57643, 16, kDisabled), undo->disabledIconId);
  // Labels, sliders, view boxes, the check box and 40921 register none; the map source box does.
  for (const std::uint32_t id : {40019u, 40957u, 40960u, 40403u, 40404u, 835u, 40921u}) {
    EXPECT_FALSE(images.HasImage(id, 16, kNormal)) << id;
  }
  // Popup-menu and quick-access commands were registered with the definition.
  for (const std::uint32_t id : {33265u, 40516u, 33158u, 57600u, 57601u, 57603u}) {
    EXPECT_TRUE(images.HasImage(id, 16, kNormal)) << id;
  }
  // Groups with an icon: under the group id at the small width.
  EXPECT_EQ(images.ResourceOf(40583, 16, kNormal), 103102u);
  EXPECT_EQ(images.ResourceOf(40955, 16, kNormal), 103132u);
}

// Hidden icons are named by the low 16 bits of their ids: 102000 & 0xFFFF is 36464, 102001 gives
// 36465 and 103102 gives 37566. They have to be hidden before Load, which is when the icons are
// looked up.
TEST_F(RibbonLoadTest, MissingIconsAreLoggedAndReplacedByTheFallbacks) {
  // The undo pair and the Edit groups' icon are missing from the library.
  *hiddenIcons_ = {102000 & 0xFFFF, 102001 & 0xFFFF, 103102 & 0xFFFF};
  test::LogCapture log;
  // A missing icon does not make the load fail; it is logged and replaced.
  ASSERT_TRUE(Load());
  // The error is written once per record and not once per command, so the expected count follows
  // the number of records with this id.
  EXPECT_EQ(log.Count(Log::kErr, "CRibbonSettings::LoadRibbonIcon",
                      "Failed to set [normal] vector icon on ribbon bar: 57643"),
            static_cast<int>(Records(57643).size()));
  EXPECT_EQ(log.Count(Log::kErr, "CRibbonSettings::LoadRibbonIcon",
                      "Failed to set [disabled] vector icon on ribbon bar: 57643"),
            static_cast<int>(Records(57643).size()));
  // The fallback is written back into the records, so that they name the icon actually shown
  // rather than the one that was missing.
  for (const auto& record : Records(57643)) {
    EXPECT_EQ(record->normalIconId, CRibbonSettings::kFallbackControlIcon);
    EXPECT_EQ(record->disabledIconId, CRibbonSettings::kFallbackControlIcon);
  }
  const auto& images = bar_->ImageManager();
  EXPECT_EQ(images.ResourceOf(57643, 16, kNormal), CRibbonSettings::kFallbackControlIcon);
  EXPECT_FALSE(images.GetImage(57643, 16, kNormal).isNull());
  // Redo keeps its own.
  EXPECT_EQ(images.ResourceOf(57644, 16, kNormal), 102002u);

  // Groups with id 40583 are counted while they are checked, because the definition may hold
  // several and each one logs its own error.
  int editGroups = 0;
  for (const auto& tab : ribbon_->Tabs())
    for (const auto& group : tab->groups)
      if (group->groupId == 40583) {
        ++editGroups;
        EXPECT_EQ(group->iconId, CRibbonSettings::kFallbackGroupIcon);
        EXPECT_EQ(static_cast<fw::ui::RibbonGroup*>(group->toolkitGroup)->IconId(),
                  CRibbonSettings::kFallbackGroupIcon);
      }
  EXPECT_EQ(log.Count(Log::kErr, "CRibbonSettings::LoadGroupIcon",
                      "Failed to set [normal] vector icon for group on ribbon bar: 40583"),
            editGroups);
  EXPECT_EQ(images.ResourceOf(40583, 16, kNormal), CRibbonSettings::kFallbackGroupIcon);
}

TEST_F(RibbonLoadTest, ATabTheBarRefusesStopsTheLoadingAndKeepsWhatWasAdded) {
  // The limit must be set before Load. With room for three tabs, the fourth is the first to be
  // refused.
  bar_->SetMaxTabs(3);
  test::LogCapture log;
  EXPECT_FALSE(Load());
  const auto& tabs = ribbon_->Tabs();
  // Records 0, 1 and 2 have a toolkit tab; from index 3 on the pointer stays null, because loading
  // ends at the first refusal instead of trying the remaining tabs.
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    EXPECT_EQ(tabs[i]->toolkitTab != nullptr, i < 3) << i;
  }
  // Exactly one message, which also shows that no further tab was tried after the refused one.
  EXPECT_EQ(log.Count(Log::kErr, "CRibbonSettings::LoadRibbon",
                      "Failed to add RIRA ribbon tab to ribbon bar!"),
            1);
  // The filter skips the records without toolkit objects.
  ribbon_->UpdateContext((1u << 4) | (1u << 15) | (1u << 19));
  // Getting here matters as much as the check itself: UpdateContext has just passed over records
  // whose toolkit pointers are null.
  EXPECT_TRUE(tabs[0]->toolkitTab->IsVisible());
}

TEST_F(RibbonLoadTest, AControlThatIsNotMadeStillRegistersItsIcons) {
  // Does the two steps of Load by hand, because the create function has to be replaced after the
  // definition exists and before LoadRibbon calls it.
  ribbon_ = std::make_unique<CRibbonSettings>();
  ribbon_->CreateDefinition(&bar_->ImageManager(), kEverything);
  for (const auto& tab : ribbon_->Tabs())
    for (const auto& group : tab->groups)
      for (const auto& control : group->controls)
        if (control->commandId == 211)
          control->create = [](fw::ui::RibbonGroup&, kRibbonBar&) { return nullptr; };
  // A create function that returns null leaves the record without a control but does not count as
  // a failed load.
  ASSERT_TRUE(ribbon_->LoadRibbon(*bar_));
  for (const auto& record : Records(211)) EXPECT_EQ(record->toolkitControl, nullptr);
  EXPECT_TRUE(bar_->ImageManager().HasImage(211, 32, kNormal));
  EXPECT_TRUE(bar_->ImageManager().HasImage(211, 32, kDisabled));
}

TEST_F(RibbonLoadTest, PopupButtonsShowTheirMenus) {
  ASSERT_TRUE(Load());
  // The item lists are compared in order, and a 0 is an entry like the others: command 211 must
  // give nine entries, two of them zeros.
  const struct {
    std::uint32_t id;
    Ids items;
    bool beginsGroup;
  } kCases[] = {
      {817, {32802, 32808, 32811}, true},
      {211, {33153, 33154, 33155, 0, 33150, 33151, 33152, 0, 33156}, true},
      {219, {33160, 33159, 33158}, false},
      {202, {33265, 33263, 33266, 0, 33267, 33264, 33261}, true},
      {196, {40516, 40517, 40518}, false},
  };
  for (const auto& c : kCases) {
    // The cast checks the type as well: a command made as another kind of control gives null and
    // stops the test.
    auto* popup = dynamic_cast<fw::ui::RibbonPopupButton*>(Control(c.id));
    ASSERT_NE(popup, nullptr) << c.id;
    EXPECT_EQ(popup->ButtonStyle(), fw::ui::RibbonItem::kStyleIconAndCaptionBelow) << c.id;
    EXPECT_EQ(popup->BeginsGroup(), c.beginsGroup) << c.id;
    // The menu is read while the popup is open, and closed again at the end so that the next case
    // starts with none open.
    popup->OpenPopup();
    EXPECT_TRUE(popup->IsPopupOpen()) << c.id;
    EXPECT_EQ(popup->MenuItemIds(), c.items) << c.id;
    popup->ClosePopup();
  }
}

TEST_F(RibbonLoadTest, TheModifyPopupHoldsThreeLabelledSliders) {
  ASSERT_TRUE(Load());
  auto* popup = dynamic_cast<fw::ui::RibbonPopupButton*>(Control(195));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ButtonStyle(), fw::ui::RibbonItem::kStyleIconAndCaptionBelow);
  const fw::ui::RibbonPopupBar* bar = popup->PopupBar();
  ASSERT_NE(bar, nullptr);
  // The loop below reads indexes 0 to 5, so a different count has to stop the test here.
  ASSERT_EQ(bar->Count(), 6);
  const struct {
    std::wstring caption;
    std::uint32_t slider;
  } kRows[] = {{L"Brightness:", 40513}, {L"Contrast:", 40514}, {L"Midtones:", 40515}};
  // Labels and sliders alternate, label first: row 1 takes the label at index 2 and the slider at
  // index 3.
  for (int row = 0; row < 3; ++row) {
    auto* label = dynamic_cast<Ribbon::Label*>(bar->Control(2 * row));
    auto* slider = dynamic_cast<fw::ui::RibbonScrollBar*>(bar->Control(2 * row + 1));
    ASSERT_NE(label, nullptr) << row;
    ASSERT_NE(slider, nullptr) << row;
    EXPECT_EQ(label->Caption(), kRows[row].caption);
    // A label carries the id of the slider beside it, so an id such as 40513 belongs to two
    // controls of this popup bar.
    EXPECT_EQ(label->Id(), kRows[row].slider);
    EXPECT_EQ(label->Style(), 7);
    EXPECT_EQ(label->Type(), fw::ui::RibbonControlType::kLabel);
    EXPECT_EQ(slider->Id(), kRows[row].slider);
    EXPECT_EQ(slider->Minimum(), -100);
    EXPECT_EQ(slider->Maximum(), 100);
    // The middle of the range from -100 to 100, so a slider starts with equal room on both sides.
    EXPECT_EQ(slider->GetPos(), 0);
    EXPECT_EQ(slider->BarStyle(), 7);
    EXPECT_EQ(slider->Flags(), 18u);
    EXPECT_EQ(slider->Width(), 200);
  }
}

TEST_F(RibbonLoadTest, TheSpecialControlsCarryTheirSettings) {
  ASSERT_TRUE(Load());
  auto* source = dynamic_cast<fw::ui::RibbonComboBox*>(Control(40918));
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsDropDownListStyle());
  EXPECT_EQ(source->EditHint(), L"-- Select map source --");
  EXPECT_EQ(source->Width(), 250);
  // The list style is a set of bits, so the one flag is masked out and the others are left open.
  EXPECT_NE(source->ListStyle() & fw::ui::RibbonComboBox::kListHasStrings, 0u);
  for (const std::uint32_t id : {40403u, 40404u}) {
    auto* view = dynamic_cast<fw::ui::RibbonComboBox*>(Control(id));
    ASSERT_NE(view, nullptr) << id;
    EXPECT_FALSE(view->IsDropDownListStyle()) << id;
    EXPECT_EQ(view->Width(), 200) << id;
    EXPECT_NE(view->ListStyle() & fw::ui::RibbonComboBox::kListHasStrings, 0u) << id;
    EXPECT_EQ(view->ButtonStyle(), fw::ui::RibbonItem::kStyleIconAndCaptionBelow) << id;
  }
  // Unlike the sliders of the modify popup, this one has a range starting at zero and does not
  // start in its middle: 8 of 20.
  auto* opacity = dynamic_cast<fw::ui::RibbonScrollBar*>(Control(40960));
  ASSERT_NE(opacity, nullptr);
  EXPECT_EQ(opacity->Minimum(), 0);
  EXPECT_EQ(opacity->Maximum(), 20);
  EXPECT_EQ(opacity->GetPos(), 8);
  EXPECT_EQ(opacity->Flags(), 18u);
  EXPECT_EQ(opacity->Width(), 150);
  EXPECT_EQ(opacity->BarStyle(), 7);
  auto* showMap = dynamic_cast<fw::ui::RibbonCheckBox*>(Control(835));
  ASSERT_NE(showMap, nullptr);
  // The check box is disabled straight after loading, before any context has been set.
  EXPECT_FALSE(showMap->IsEnabled());
  EXPECT_EQ(showMap->ButtonStyle(), fw::ui::RibbonItem::kStyleIconAndCaptionBelow);
  // A plain button.
  auto* undo = Control(57643);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->Type(), fw::ui::RibbonControlType::kButton);
}

TEST_F(RibbonLoadTest, MarkupLabelsAndCentredGroups) {
  ASSERT_TRUE(Load());
  for (const std::uint32_t id : {40019u, 40957u}) {
    auto* label = dynamic_cast<fw::ui::RibbonMarkupLabel*>(Control(id));
    ASSERT_NE(label, nullptr) << id;
    EXPECT_EQ(label->Caption(),
              L"<TextBlock TextAlignment='Center'><Italic><Run Foreground='Gray'>Set "
              L"Location</Run></Italic></TextBlock>");
    // Begins a section although its record does not ask for one.
    EXPECT_FALSE(Records(id).front()->beginsSection);
    EXPECT_TRUE(label->BeginsGroup()) << id;
  }
  for (const auto& tab : ribbon_->Tabs())
    for (const auto& group : tab->groups) {
      // Centring is compared for each group, so the test fails for a third centred group just as
      // it does for one of these two left uncentred.
      const bool centred = group->groupId == 40633 || group->groupId == 40703;
      EXPECT_EQ(static_cast<fw::ui::RibbonGroup*>(group->toolkitGroup)->ControlsCentering(),
                centred)
          << group->groupId;
      for (const auto& control : group->controls) {
        // Checked in one direction: a record that asks for a section must get one, but a control
        // may begin one unasked, as the two markup labels do.
        if (control->beginsSection) {
          EXPECT_TRUE(static_cast<fw::ui::RibbonControl*>(control->toolkitControl)->BeginsGroup())
              << control->commandId;
        }
      }
    }
}

TEST_F(RibbonLoadTest, TheFirstContextShowsOnlyTheEmptyTab) {
  ASSERT_TRUE(Load());
  ribbon_->UpdateContext(1u << 2);
  // Comparing visibility with the id test covers both sides: tab 40641 must be shown and each
  // other tab hidden.
  for (int i = 0; i < bar_->TabCount(); ++i) {
    EXPECT_EQ(bar_->Tab(i)->IsVisible(), bar_->Tab(i)->Id() == 40641u) << bar_->Tab(i)->Id();
  }
}

TEST_F(RibbonLoadTest, ADisabledBarSwallowsAllButPaintingAndPreviewsNoKeys) {
  ASSERT_TRUE(Load());
  const unsigned kMessages[] = {msg::kPaint,     msg::kLButtonDown, msg::kLButtonUp, msg::kKeyDown,
                                msg::kMouseMove, msg::kMouseWheel,  msg::kSysKeyDown};
  // The enabled pass comes first as the control case: there no message is swallowed, so the
  // swallowing in the second pass is due to the disabled state.
  for (const bool enabled : {true, false}) {
    bar_->Enable(enabled);
    for (const unsigned message : kMessages) {
      const bool swallowed = !enabled && message != msg::kPaint;
      EXPECT_EQ(bar_->PreTranslateMessage(message, 0, 0), swallowed) << enabled << " " << message;
    }
    // Zero means that the key was not taken. For 'H' the result must be nonzero on an enabled bar
    // and zero on a disabled one.
    EXPECT_EQ(bar_->PreviewAccel('H') == 0, !enabled) << enabled;
  }
}

TEST_F(RibbonLoadTest, TheContextMenuLacksTheTwoCustomizingItems) {
  ASSERT_TRUE(Load());
  const fw::ui::RibbonContextMenu menu = bar_->ShowContextMenu(Control(57643), 10, 10);
  // Guards against a menu that is empty or wholly hidden, which would satisfy the two hidden-item
  // checks without showing anything. Entries with id 0 are not counted.
  bool someVisible = false;
  for (const auto& item : menu.items) {
    if (item.id == 9608 || item.id == 9610) {
      EXPECT_FALSE(item.visible) << item.id;
    } else if (item.id != 0) {
      someVisible = someVisible || item.visible;
    }
  }
  EXPECT_TRUE(someVisible);
  bar_->CloseAllPopups();
}

TEST_F(RibbonLoadTest, Message1892ClosesThePopupsOfTheMainFrameOnly) {
  ASSERT_TRUE(Load());
  auto* popup = dynamic_cast<fw::ui::RibbonPopupButton*>(Control(211));
  ASSERT_NE(popup, nullptr);
  // First without a main widget, where the popup must survive the message, then with the fixture's
  // window as main widget, where it must close. The message returns 0 both times.
  for (const bool mainFrame : {false, true}) {
    fw::ui::Window::SetMainWidget(mainFrame ? window_->Widget() : nullptr);
    popup->OpenPopup();
    ASSERT_TRUE(popup->IsPopupOpen());
    EXPECT_EQ(bar_->SendMessage(kRibbonBar::kMsgClosePopups), 0);
    EXPECT_EQ(popup->IsPopupOpen(), !mainFrame) << mainFrame;
    // Needed after the first pass, which leaves the popup open.
    popup->ClosePopup();
  }
  // The main widget is set through a static function and so is not tied to this fixture; it is
  // cleared before TearDown destroys the window.
  fw::ui::Window::SetMainWidget(nullptr);
}

// ---- The label and font box controls ----

struct Ink {
  // Start values that any dark pixel replaces. Without one, maxX stays -1, which serves as the
  // test for no ink, and minX stays above every column, so a lower bound on minX also holds for an
  // empty area.
  int minX = 1 << 30;
  int maxX = -1;
};

// Columns of pixels darker than light grey within the rows.
Ink DarkColumns(const fw::ImageBuffer& image, int top, int bottom, int left, int right) {
  // Rows and columns are half-open: bottom and right are not read, and they must lie within the
  // image.
  Ink ink;
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* row = image.Row(y);
    for (int x = left; x < right; ++x) {
      const std::uint32_t p = row[x];
      // The plain sum of the three colour channels, from 0 to 765, with alpha ignored. The limit
      // is 480: the image's grey 0xD0 gives 624 and white 765, so neither counts, while a grey of
      // 0x90 gives 432 and does.
      const int lum = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
      if (lum < 3 * 160) {
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
      }
    }
  }
  return ink;
}

// Builds on the loading fixture because some labels are taken from the loaded ribbon; others are
// made on their own and need no Load.
class RibbonLabelTest : public RibbonLoadTest {
 protected:
  // Draws the label into a light grey image of 400 by 40 pixels at the rectangle.
  fw::ImageBuffer DrawLabel(Ribbon::Label& label, const fw::Rect& rect) {
    // This grey differs from the label's white fill, yet both are too light for DarkColumns, so
    // what it finds is icon or text.
    fw::ImageBuffer image(400, 40, 0xFFD0D0D0u);
    auto dc = fw::DeviceContext::ForImage(image);
    fw::LogFont face;
    face.height = -12;
    // wcsncpy fills the rest of its count with zeros, so this short name is terminated.
    std::wcsncpy(face.faceName, L"Segoe UI", fw::LogFont::kFaceNameSize - 1);
    dc->SelectFont(fw::Font::Create(face));
    label.Draw(*dc, rect);
    return image;
  }
};

TEST_F(RibbonLabelTest, TheCaptionStartsAtThirtyTwoAndTheIconAtEight) {
  ASSERT_TRUE(Load());
  // Labels take the id of the slider they name; register an icon under one.
  ASSERT_TRUE(bar_->ImageManager().SetVectorIcon(102000, 40513, 16, kNormal));
  auto* popup = dynamic_cast<fw::ui::RibbonPopupButton*>(Control(195));
  ASSERT_NE(popup, nullptr);
  popup->OpenPopup();
  // Index 0 is the label with id 40513, which has just been given an icon; index 2 is the next
  // label, 40514, which has none.
  auto* withIcon = dynamic_cast<Ribbon::Label*>(popup->PopupBar()->Control(0));
  auto* without = dynamic_cast<Ribbon::Label*>(popup->PopupBar()->Control(2));
  ASSERT_NE(withIcon, nullptr);
  ASSERT_NE(without, nullptr);
  ASSERT_NE(withIcon->ImageManager(), nullptr);

  // Smaller than the image on three sides, which leaves grey rows above and below and grey columns
  // to the right to show drawing outside it.
  const fw::Rect rect{0, 4, 300, 36};
  const fw::ImageBuffer drawn = DrawLabel(*withIcon, rect);
  // White fill over the rectangle, grey outside.
  EXPECT_EQ(drawn.Row(5)[299] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(drawn.Row(2)[100] & 0xFFFFFFu, 0xD0D0D0u);
  // The rows an icon of 16 pixels takes when centred in the rectangle: 4 + (32 - 16) / 2 is 12,
  // and 12 + 16 is 28. Across, it starts at 8 and so ends at column 23.
  const Ink icon = DarkColumns(drawn, 12, 28, 0, 32);
  EXPECT_GE(icon.minX, 8);
  EXPECT_LE(icon.maxX, 23);
  // The search starts two columns before 32, so that a caption drawn slightly too far left is
  // caught, while the icon's columns stay out.
  const Ink caption = DarkColumns(drawn, rect.top, rect.bottom, 30, 400);
  EXPECT_GE(caption.minX, 32);
  EXPECT_LT(caption.maxX, 150);

  const fw::ImageBuffer plain = DrawLabel(*without, rect);
  // No ink left of the caption, and yet the caption does not move into the free space: it starts
  // at 32 with or without an icon.
  EXPECT_EQ(DarkColumns(plain, rect.top, rect.bottom, 0, 32).maxX, -1);
  EXPECT_GE(DarkColumns(plain, rect.top, rect.bottom, 0, 400).minX, 32);

  // The caption's left edge stays at 32 for a rectangle further right.
  const fw::ImageBuffer shifted = DrawLabel(*without, {20, 4, 300, 36});
  EXPECT_GE(DarkColumns(shifted, 4, 36, 0, 400).minX, 32);
  // The upper bound tells a fixed edge from a relative one: counted from the rectangle's left side
  // the caption would start at 20 + 32 = 52 and fail here.
  EXPECT_LT(DarkColumns(shifted, 4, 36, 0, 400).minX, 40);
  popup->ClosePopup();
}

TEST_F(RibbonLabelTest, ALongCaptionEndsInAnEllipsisBeforeTheRightEdge) {
  // Made directly, with no ribbon loaded and no popup around it, so drawing must work for a label
  // that stands alone.
  Ribbon::Label label(1);
  label.SetCaption(L"A caption far too long for the narrow room the label gives it here");
  const fw::ImageBuffer drawn = DrawLabel(label, {0, 4, 140, 36});
  const Ink ink = DarkColumns(drawn, 4, 36, 0, 400);
  EXPECT_GE(ink.minX, 32);
  EXPECT_LT(ink.maxX, 140);
  // The text has 108 pixels, from 32 to 140. Ink beyond column 100 shows that the caption is
  // shortened to fit that room and not dropped or cut much earlier.
  EXPECT_GT(ink.maxX, 100);
}

TEST_F(RibbonLabelTest, BothControlsAreMadeByClassNameAndCopied) {
  // Registers the classes under their names first, since the lookups by name below depend on it;
  // this test loads no ribbon.
  Ribbon::RegisterControlClasses();
  auto label = fw::ui::RibbonControl::CreateByClassName("Label");
  ASSERT_NE(dynamic_cast<Ribbon::Label*>(label.get()), nullptr);
  EXPECT_EQ(label->Type(), fw::ui::RibbonControlType::kLabel);
  label->SetCaption(L"Brightness:");
  label->SetId(40513);
  const auto labelCopy = label->Clone();
  // Clone returns the base type, so the cast is what shows that the copy is still a label.
  ASSERT_NE(dynamic_cast<Ribbon::Label*>(labelCopy.get()), nullptr);
  EXPECT_EQ(labelCopy->Caption(), L"Brightness:");
  EXPECT_EQ(labelCopy->Id(), 40513u);

  auto made = fw::ui::RibbonControl::CreateByClassName("CFontComboBox");
  auto* box = dynamic_cast<Ribbon::CFontComboBox*>(made.get());
  ASSERT_NE(box, nullptr);
  box->SetWidth(180);
  // The font list is filled by creation alone, without a ribbon or a bar.
  EXPECT_FALSE(box->Holder().Fonts().empty());
  const auto copy = box->Clone();
  auto* boxCopy = dynamic_cast<Ribbon::CFontComboBox*>(copy.get());
  ASSERT_NE(boxCopy, nullptr);
  EXPECT_EQ(boxCopy->Width(), 180);
  // The copy has a holder of its own, so the two boxes do not share one font list; the next check
  // shows that the copy's list is equally long.
  EXPECT_NE(&boxCopy->Holder(), &box->Holder());
  EXPECT_EQ(boxCopy->Holder().Fonts().size(), box->Holder().Fonts().size());
  // An unregistered name gives null, so callers of the lookup must check its result.
  EXPECT_EQ(fw::ui::RibbonControl::CreateByClassName("NoSuchControl"), nullptr);
}

}  // namespace
}  // namespace frame_ribbon_load_test
