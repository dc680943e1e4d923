// Tests of the ribbon definition and its visibility filter: the built tabs, groups and controls
// with their counts, flags, icon widths and icon pairs, what the running program changes, and
// the filter run over the whole definition with a recording toolkit item on every record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "app/DravelinApp.h"
#include "frame/RibbonSettings.h"
#include "fw/core/Profile.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFrame.h"
#include "settings/SettingKeysMaps.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace frame_ribbon_settings_test {
namespace {

using Ids = std::vector<std::uint32_t>;
using Conditions = CRibbonSettings::BuildConditions;
using Control = CRibbonSettings::RibbonControl;
using Group = CRibbonSettings::RibbonGroup;
using Tab = CRibbonSettings::RibbonTab;

// Every entry that depends on the running program present.
constexpr Conditions kEverything{.kolEdition = true,
                                 .evidenceEnabled = true,
                                 .readerMode = true,
                                 .startedForAutomation = false,
                                 .dpi = 96};

// A toolkit item that remembers what it was last told; unset until told.
class FakeItem : public fw::ui::RibbonItem {
 public:
  // The parameter has the same name as the field, so the this-> is needed to reach the field.
  void SetVisible(bool visible) override {
    this->visible = visible;
    ++calls;
  }
  // An item that was not told anything also reads as hidden. Tests that must tell the two apart
  // look at the optional itself.
  bool IsVisible() const override { return visible.value_or(false); }
  void SetEnabled(bool enabled) override {
    this->enabled = enabled;
    ++calls;
  }
  void SetButtonStyle(int style) override {
    this->style = style;
    ++calls;
  }

  std::optional<bool> visible;
  std::optional<bool> enabled;
  std::optional<int> style;
  // The count rises with each setter call, even one that repeats the current value. Equal counts
  // before and after a run therefore prove that an item was left alone, which its state could not
  // show.
  int calls = 0;
};

// The cast is unchecked. It holds because the fixture attaches nothing but FakeItem objects, and
// the pointer must not be null, so callers that may meet a missing one test it first.
FakeItem& Fake(fw::ui::RibbonItem* item) { return *static_cast<FakeItem*>(item); }

// Calls f once per placement in definition order. Groups without controls give no call, and
// icon-only controls are not visited.
template <typename F>
void ForEachControl(const CRibbonSettings& ribbon, F f) {
  for (const auto& tab : ribbon.Tabs()) {
    for (const auto& group : tab->groups) {
      for (const auto& control : group->controls) f(*tab, *group, *control);
    }
  }
}

// Build() connects the three members: ribbon_ owns the records, their toolkit pointers lead into
// fakes_, and UpdateContext then speaks to the fakes, whose state and call counts the tests read
// back. Tests that only need the records create a local CRibbonSettings instead.
class RibbonTest : public ::testing::Test {
 protected:
  // The profile path is set for the whole process, so each test points it at a file in its own
  // tree before anything reads a setting.
  void SetUp() override { fw::Profile::SetPath(tree_.WriteFile("app.ini")); }
  // TearDown runs before the members are destroyed, so the profile has let go of the file in tree_
  // by the time tree_ ends.
  void TearDown() override { fw::Profile::SetPath(L""); }

  // The definition with a fake toolkit item on every tab, group and control.
  void Build(const Conditions& conditions = kEverything) {
    // This has to come first, because it creates the records that the loops below attach fakes to.
    // Icon-only controls get no fake.
    ribbon_.CreateDefinition(nullptr, conditions);
    for (const auto& tab : ribbon_.Tabs()) {
      tab->toolkitTab = &fakes_.emplace_back();
      for (const auto& group : tab->groups) {
        group->toolkitGroup = &fakes_.emplace_back();
        for (const auto& control : group->controls)
          control->toolkitControl = &fakes_.emplace_back();
      }
    }
  }

  // An unknown id throws, so a mistyped id fails the test with a message instead of leading to a
  // null reference. The returned record can be changed although the method is const, since it lies
  // behind a pointer.
  Tab& TabOf(std::uint32_t tabId) const {
    for (const auto& tab : ribbon_.Tabs()) {
      if (tab->tabId == tabId) return *tab;
    }
    throw std::out_of_range("no tab " + std::to_string(tabId));
  }
  // The occurrence-th group with the id in the tab (groups of one id differ by their letter).
  Group& GroupOf(std::uint32_t tabId, std::uint32_t groupId, int occurrence = 0) const {
    for (const auto& group : TabOf(tabId).groups) {
      // The counter goes down only when the id matches. With occurrence 1 the first match compares
      // 1 with 0 and moves on, and the second compares 0 with 0 and is returned.
      if (group->groupId == groupId && occurrence-- == 0) return *group;
    }
    // Also reached when the tab holds the id, but fewer times than asked for.
    throw std::out_of_range("no group " + std::to_string(groupId));
  }

  // A tab without a toolkit object is passed over like a hidden one, so the result alone does not
  // tell which of the two it was.
  Ids VisibleTabs() const {
    Ids ids;
    for (const auto& tab : ribbon_.Tabs()) {
      if (tab->toolkitTab != nullptr && Fake(tab->toolkitTab).IsVisible())
        ids.push_back(tab->tabId);
    }
    return ids;
  }
  // This reads the groups' own flags and not the tab's. Groups below a hidden tab can still be
  // listed, with the state an earlier run gave them.
  Ids VisibleGroups(std::uint32_t tabId) const {
    Ids ids;
    for (const auto& group : TabOf(tabId).groups) {
      if (group->toolkitGroup != nullptr && Fake(group->toolkitGroup).IsVisible()) {
        ids.push_back(group->groupId);
      }
    }
    return ids;
  }

  // The calls every fake has had so far.
  std::map<const fw::ui::RibbonItem*, int> Calls() const {
    // The map is a copy, so a snapshot taken before a run stays unchanged while the fakes count
    // on.
    std::map<const fw::ui::RibbonItem*, int> calls;
    for (const FakeItem& fake : fakes_) calls[&fake] = fake.calls;
    return calls;
  }

  test::TempTree tree_;
  CRibbonSettings ribbon_;
  // The records keep raw pointers to the elements. A deque leaves existing elements in place when
  // one is added at the end, while a growing vector would move them and break those pointers.
  std::deque<FakeItem> fakes_;
};

// Masks by the bits the main frame sets.
constexpr RibbonContextMask Mask(std::initializer_list<int> bits) {
  // Each number becomes one set bit: Mask({6, 15}) is 64 + 32768 = 32832. In the constexpr
  // constants below, a bit outside the valid range stops the build, because the constructor throws
  // for it.
  return RibbonContextSet(bits).Bits();
}
constexpr RibbonContextMask kNoView = Mask({2});
// This is kSvgCase with bits 17 and 19 added, so a difference between the results for the two
// masks comes from those bits.
constexpr RibbonContextMask kReadOnlySvgCase = Mask({6, 15, 17, 19});
constexpr RibbonContextMask kLegacyEditorCase = Mask({4, 15, 19});
constexpr RibbonContextMask kFormViewCase = Mask({3, 15, 19});
// The two attachment masks differ only in the last bit, 22 against 23.
constexpr RibbonContextMask kImageAttachment = Mask({8, 15, 22});
constexpr RibbonContextMask kOtherAttachment = Mask({8, 15, 23});
constexpr RibbonContextMask kSvgCase = Mask({6, 15});
constexpr RibbonContextMask kFormsetInLegacyEditor = Mask({4, 13, 19});
constexpr RibbonContextMask kSvgTemplate = Mask({6, 14});
constexpr RibbonContextMask kRichTextCase = Mask({7, 15});

// A mask added above is not picked up by itself and has to be entered here to take part in the run
// over all masks.
const RibbonContextMask kAllMasks[] = {
    kNoView,          kReadOnlySvgCase, kLegacyEditorCase,      kFormViewCase, kImageAttachment,
    kOtherAttachment, kSvgCase,         kFormsetInLegacyEditor, kSvgTemplate,  kRichTextCase};

TEST(RibbonContextSet, BitsOutside0To23AreOutOfRange) {
  struct Case {
    int bit;
    bool valid;
  };
  // 23 and 24 stand on either side of the upper limit. 31 would still fit into a 32-bit shift, so
  // it is refused only by an explicit range check, and -1 covers the lower side.
  const Case cases[] = {{0, true}, {23, true}, {24, false}, {31, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bit);
    // A new set per case makes the expected value exactly one bit, with nothing left over from the
    // case before.
    RibbonContextSet set;
    if (c.valid) {
      set.Set(c.bit);
      EXPECT_TRUE(set.Test(c.bit));
      EXPECT_EQ(set.Bits(), 1u << c.bit);
    } else {
      EXPECT_THROW(set.Set(c.bit), std::out_of_range);
      EXPECT_THROW((void)set.Test(c.bit), std::out_of_range);
      // The valid bit in front shows that the constructor checks the later elements of the list
      // too.
      EXPECT_THROW(RibbonContextSet({2, c.bit}), std::out_of_range);
      // A refused Set must leave the set as it was, here empty.
      EXPECT_EQ(set.Bits(), 0u);
    }
  }
}

TEST_F(RibbonTest, TabsInOrderWithTheirCaptions) {
  Build();
  std::vector<std::pair<std::uint32_t, std::uint32_t>> tabs;
  for (const auto& tab : ribbon_.Tabs()) tabs.emplace_back(tab->tabId, tab->captionId);
  // Captions repeat: 40202 and 40203 share 40204, and 40953 and 40213 share 40214. Only the tab id
  // identifies a tab.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
      {40202, 40204}, {40203, 40204}, {40207, 40208}, {40211, 40212},
      {40649, 40644}, {40205, 40206}, {40953, 40214}, {40213, 40214},
      {40216, 40217}, {40209, 40210}, {40641, 40908}};
  EXPECT_EQ(tabs, expected);
  // This is the one tab shown for kNoView, so with no view there is nothing below the tab to
  // filter.
  EXPECT_TRUE(TabOf(40641).groups.empty());
}

// Counts of the definition for each entry that depends on the running program.
TEST_F(RibbonTest, CountsFollowTheRunningProgram) {
  struct Case {
    const char* name;
    Conditions conditions;
    std::size_t tabs;
    std::size_t placements;
    std::size_t commands;
  };
  // The rows add up from "none": the KOL entry brings 1 placement, evidence 2 and reader mode 2,
  // so 247 + 5 = 252. Reader mode leaves the command count at 117, because 40411 and 40412 are
  // already placed on VIEWS, and 117 + 1 + 1 = 119.
  const Case cases[] = {
      {"everything", kEverything, 11, 252, 119},
      {"none", {}, 11, 247, 117},
      {"KOL", {.kolEdition = true}, 11, 248, 118},
      {"evidence", {.evidenceEnabled = true}, 11, 249, 118},
      {"reader mode", {.readerMode = true}, 11, 249, 117},
      // Without VIEWS and without the reader's Actions, 40411 and 40412 go too.
      {"automation", {.startedForAutomation = true}, 10, 232, 106},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRibbonSettings ribbon;
    ribbon.CreateDefinition(nullptr, c.conditions);
    std::size_t placements = 0;
    std::set<std::uint32_t> commands;
    ForEachControl(ribbon, [&](const Tab&, const Group&, const Control& control) {
      // Placements count each occurrence, while the set counts a command once however often it is
      // placed.
      ++placements;
      commands.insert(control.commandId);
    });
    EXPECT_EQ(ribbon.Tabs().size(), c.tabs);
    EXPECT_EQ(placements, c.placements);
    EXPECT_EQ(commands.size(), c.commands);
  }
}

TEST_F(RibbonTest, ThirtyFiveGroupDefinitionsCopiedPerPlacement) {
  Build();
  using Definition = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, Ids>;
  // Two groups are the same definition only if id, icon, context bits and command list all agree.
  // Groups that share an id but differ in one of these count separately.
  std::set<Definition> definitions;
  // Untyped pointers let group and control records be counted in one set by address.
  std::set<const void*> records;
  std::size_t placements = 0;
  for (const auto& tab : ribbon_.Tabs()) {
    for (const auto& group : tab->groups) {
      Ids commands;
      for (const auto& control : group->controls) {
        commands.push_back(control->commandId);
        records.insert(control.get());
      }
      definitions.emplace(group->groupId, group->iconId, group->contexts.Bits(), commands);
      records.insert(group.get());
      ++placements;
    }
  }
  EXPECT_EQ(definitions.size(), 35u);
  EXPECT_EQ(placements, 53u);
  // Every placement is a record of its own.
  EXPECT_EQ(records.size(), 53u + 252u);
}

TEST_F(RibbonTest, EntriesOfTheRunningProgramSitWhereTheyBelong) {
  const auto groupsOf = [](const CRibbonSettings& ribbon, std::uint32_t tabId) {
    Ids ids;
    for (const auto& tab : ribbon.Tabs()) {
      if (tab->tabId != tabId) continue;
      for (const auto& group : tab->groups) ids.push_back(group->groupId);
    }
    return ids;
  };
  const auto commandsOf = [](const CRibbonSettings& ribbon, std::uint32_t groupId) {
    std::vector<Ids> lists;
    ForEachControl(ribbon, [&](const Tab&, const Group& group, const Control& control) {
      if (group.groupId != groupId) return;
      // The first control of a group opens a new list, so each placement of the group gives its
      // own list. It also guarantees that lists is not empty when back() is used on the next line.
      if (group.controls.front().get() == &control) lists.emplace_back();
      lists.back().push_back(control.commandId);
    });
    return lists;
  };
  CRibbonSettings none;
  none.CreateDefinition(nullptr, {});
  CRibbonSettings all;
  all.CreateDefinition(nullptr, kEverything);

  const Ids homeWithoutReader = {40583, 40583, 40591, 40591, 40802, 40831,
                                 40906, 40806, 40805, 40603, 40998};
  Ids homeWithReader = homeWithoutReader;
  // Inserting before the last element puts 40223 between 40603 and 40998, the position where the
  // reader's group belongs.
  homeWithReader.insert(homeWithReader.end() - 1, 40223);
  EXPECT_EQ(groupsOf(none, 40202), homeWithoutReader);
  EXPECT_EQ(groupsOf(all, 40202), homeWithReader);
  // The reader's Actions are on the first HOME tab only.
  EXPECT_EQ(groupsOf(all, 40203), (Ids{40583, 40591, 40805, 40603, 40998}));

  EXPECT_EQ(commandsOf(none, 40911), (std::vector<Ids>{{33833, 33828}}));
  EXPECT_EQ(commandsOf(all, 40911), (std::vector<Ids>{{33833, 33828, 33832}}));
  EXPECT_EQ(commandsOf(none, 40805), (std::vector<Ids>{{40634}, {40634}}));
  // Group 40805 is placed on both HOME tabs, so the evidence command has to appear in each copy.
  EXPECT_EQ(commandsOf(all, 40805), (std::vector<Ids>{{40634, 33016}, {40634, 33016}}));
}

// The other optional entries stay switched on in both rounds, so automation is the only difference
// between them.
TEST_F(RibbonTest, ViewsTabOnlyWhenNotStartedForAutomation) {
  for (const bool automation : {false, true}) {
    SCOPED_TRACE(automation);
    Conditions conditions = kEverything;
    conditions.startedForAutomation = automation;
    CRibbonSettings ribbon;
    ribbon.CreateDefinition(nullptr, conditions);
    const bool hasViews = std::any_of(ribbon.Tabs().begin(), ribbon.Tabs().end(),
                                      [](const auto& tab) { return tab->tabId == 40216; });
    EXPECT_EQ(hasViews, !automation);
  }
}

TEST_F(RibbonTest, LargeIconsForNineControlsScaledWithTheResolution) {
  const std::set<std::uint32_t> large = {40634, 33016, 33017, 817, 40809, 211, 202, 219, 195};
  struct Case {
    int dpi;
    int small;
    int large;
  };
  // The widths are 16 and 32 scaled by dpi / 96: at 120 dpi 16 * 120 / 96 = 20 and 32 * 120 / 96 =
  // 40.
  const Case cases[] = {{96, 16, 32}, {120, 20, 40}, {144, 24, 48}, {192, 32, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    Conditions conditions = kEverything;
    conditions.dpi = c.dpi;
    CRibbonSettings ribbon;
    ribbon.CreateDefinition(nullptr, conditions);
    std::set<std::uint32_t> seenLarge;
    ForEachControl(ribbon, [&](const Tab&, const Group&, const Control& control) {
      const bool isLarge = large.count(control.commandId) != 0;
      EXPECT_EQ(control.iconWidth, isLarge ? c.large : c.small) << control.commandId;
      if (isLarge) seenLarge.insert(control.commandId);
    });
    // Without this a listed command that had dropped out of the definition would pass unnoticed,
    // because the loop judges only the controls it meets.
    EXPECT_EQ(seenLarge, large);
    for (const auto& control : ribbon.IconOnlyControls()) {
      EXPECT_EQ(control->iconWidth, c.small) << control->commandId;
    }
  }
}

TEST_F(RibbonTest, IconPairsInRangeSharedOnlyWhereListed) {
  Build();
  const std::set<std::uint32_t> withoutIcon = {40019, 40957, 40960, 40403, 40404, 835, 40921};
  // Each inner set names all commands that use one icon pair, so a further command joining such a
  // pair fails as well.
  const std::set<std::set<std::uint32_t>> sharedPairs = {
      {40060, 57637}, {33100, 40411}, {33019, 40412}, {40100, 40104, 40105},
      {211, 219},     {33009, 40415}, {40663, 40664}};
  std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> pairOf;
  // Used for the placed and the icon-only controls alike, so pairOf covers both kinds. The early
  // return skips only the control at hand and keeps commands without an icon out of pairOf.
  const auto check = [&](const Control& control) {
    SCOPED_TRACE(control.commandId);
    const bool none = withoutIcon.count(control.commandId) != 0;
    EXPECT_EQ(control.noIcon, none);
    if (none) {
      EXPECT_EQ(control.normalIconId, 0u);
      EXPECT_EQ(control.disabledIconId, 0u);
      return;
    }
    for (const std::uint32_t id : {control.normalIconId, control.disabledIconId}) {
      EXPECT_GE(id, 102000u);
      EXPECT_LE(id, 103162u);
    }
    EXPECT_NE(control.normalIconId, control.disabledIconId);
    const auto pair = std::make_pair(control.normalIconId, control.disabledIconId);
    // One pair per command, whatever its placement.
    const auto [it, added] = pairOf.emplace(control.commandId, pair);
    // emplace does not replace an existing entry, so the pair of the first placement stays and
    // each later placement is compared with it.
    EXPECT_EQ(it->second, pair);
  };
  ForEachControl(ribbon_, [&](const Tab&, const Group&, const Control& c) { check(c); });
  for (const auto& control : ribbon_.IconOnlyControls()) check(*control);

  // Commands grouped by their pair: only the listed sets share one, and no icon id is in two.
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::set<std::uint32_t>> commandsOf;
  std::set<std::uint32_t> iconIds;
  // Turning the map round gives each pair once with all its commands, which makes sharing visible
  // as a set with more than one member.
  for (const auto& [command, pair] : pairOf) commandsOf[pair].insert(command);
  for (const auto& [pair, commands] : commandsOf) {
    if (commands.size() > 1) {
      EXPECT_EQ(sharedPairs.count(commands), 1u) << *commands.begin();
    }
    // The insertion reports false for an id already seen, either in another pair or in the other
    // role. Intended sharing does not trip it, since a shared pair is visited once.
    EXPECT_TRUE(iconIds.insert(pair.first).second) << pair.first;
    EXPECT_TRUE(iconIds.insert(pair.second).second) << pair.second;
  }
  std::size_t sharing = 0;
  for (const auto& [pair, commands] : commandsOf) sharing += commands.size() > 1 ? 1 : 0;
  // The loop above shows that each sharing set is a listed one. Equal counts add the reverse, that
  // each listed set really occurs.
  EXPECT_EQ(sharing, sharedPairs.size());
}

TEST_F(RibbonTest, SectionsMarkupLabelsAndGroupIcons) {
  Build();
  struct Case {
    std::uint32_t tab;
    std::uint32_t group;
    int occurrence;
    std::uint32_t icon;
    Ids sections;  // commands that begin a section, in order
    Ids markup;
  };
  const Case cases[] = {
      {40202, 40583, 0, 103102, {33834, 57635}, {}},
      {40202, 40805, 0, 0, {40634, 33016}, {}},
      {40202, 40998, 0, 0, {33017}, {}},
      {40207, 40632, 0, 102337, {33015, 817}, {}},
      {40649, 40825, 0, 103136, {211, 33113, 33280, 33351, 33350}, {}},
      {40205, 40906, 0, 103148, {57642}, {}},
      {40205, 40804, 0, 102438, {}, {}},
      {40953, 40955, 0, 0, {40920}, {}},
      {40213, 40633, 0, 103140, {40016}, {40019}},
      {40213, 40703, 0, 103142, {40917}, {40957}},
      {40209, 40702, 0, 103120, {40834, 33015}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    const Group& group = GroupOf(c.tab, c.group, c.occurrence);
    EXPECT_EQ(group.iconId, c.icon);
    // Both lists are gathered in control order, so the comparison checks the order of the commands
    // as well as the flags.
    Ids sections;
    Ids markup;
    for (const auto& control : group.controls) {
      if (control->beginsSection) sections.push_back(control->commandId);
      if (control->markupLabel) markup.push_back(control->commandId);
    }
    EXPECT_EQ(sections, c.sections);
    EXPECT_EQ(markup, c.markup);
  }
  // Create functions only for the popup buttons, combo boxes, slider and check box.
  const std::set<std::uint32_t> special = {817,   211,   219,   196,   202, 195,
                                           40918, 40403, 40404, 40960, 835};
  std::size_t labels = 0;
  ForEachControl(ribbon_, [&](const Tab&, const Group&, const Control& control) {
    labels += control.markupLabel ? 1 : 0;
    // The equality works both ways: a listed command must have a create function, and a command
    // outside the list must have none.
    EXPECT_EQ(static_cast<bool>(control.create), special.count(control.commandId) == 1)
        << control.commandId;
  });
  // The two labels already appear in the cases above as 40019 and 40957, so a total of 2 rules out
  // a markup label anywhere else.
  EXPECT_EQ(labels, 2u);
}

TEST_F(RibbonTest, IconOnlyCommandsBelongToNoGroup) {
  Build();
  Ids commands;
  for (const auto& control : ribbon_.IconOnlyControls()) {
    commands.push_back(control->commandId);
    EXPECT_FALSE(control->noIcon);
  }
  const Ids expected = {33265, 33266, 33267, 33261, 33264, 33263, 40516, 40517,
                        40518, 33158, 33153, 33154, 33155, 33150, 33151, 33152,
                        33156, 33160, 33159, 57600, 57601, 57603};
  // The order of the records is part of the expectation, not just their presence.
  EXPECT_EQ(commands, expected);
  ForEachControl(ribbon_, [&](const Tab&, const Group&, const Control& control) {
    EXPECT_EQ(std::count(expected.begin(), expected.end(), control.commandId), 0)
        << control.commandId;
  });
}

TEST_F(RibbonTest, TabsShownPerMaskAndMapScheme) {
  // "GeoCodeSchemeIDSet": empty for a missing key.
  struct Case {
    const char* name;
    RibbonContextMask mask;
    const char* scheme;
    Ids tabs;
  };
  // A missing scheme and scheme 1 show tab 40213, while 0 and 2 show 40953 in its place. Tab 40216
  // appears only for the SVG case and is gone for the SVG template, where bit 14 stands instead of
  // 15.
  const Case cases[] = {
      {"no view", kNoView, "", {40641}},
      {"read-only SVG case", kReadOnlySvgCase, "", {40202}},
      {"legacy editor", kLegacyEditorCase, "", {40202, 40207, 40211, 40649, 40213, 40209}},
      {"legacy editor, scheme 1",
       kLegacyEditorCase,
       "1",
       {40202, 40207, 40211, 40649, 40213, 40209}},
      {"legacy editor, scheme 0",
       kLegacyEditorCase,
       "0",
       {40202, 40207, 40211, 40649, 40953, 40209}},
      {"form view", kFormViewCase, "", {40203, 40207}},
      {"image attachment", kImageAttachment, "", {40202, 40211, 40649, 40205}},
      {"other attachment", kOtherAttachment, "", {40202}},
      {"SVG case", kSvgCase, "", {40202, 40211, 40649, 40213, 40216, 40209}},
      {"SVG case, scheme 0", kSvgCase, "0", {40202, 40211, 40649, 40953, 40216, 40209}},
      {"SVG case, scheme 2", kSvgCase, "2", {40202, 40211, 40649, 40953, 40216, 40209}},
      {"formset in legacy editor", kFormsetInLegacyEditor, "", {40207}},
      {"SVG template", kSvgTemplate, "", {40202, 40211, 40649, 40213, 40209}},
      {"SVG template, scheme 0", kSvgTemplate, "0", {40202, 40211, 40649, 40953, 40209}},
      // No tab asks for the rich-text form view.
      {"rich-text view", kRichTextCase, "", {}},
  };
  // The definition is built once for all cases, so each run also has to undo what the previous
  // mask showed, and a changed scheme must take effect without a rebuild.
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The path has to change before the setting is written, because Set goes to the current
    // profile. A file per scheme value keeps the cases with an empty scheme free of the key.
    fw::Profile::SetPath(tree_.WriteFile(std::string("scheme") + c.scheme + ".ini"));
    if (*c.scheme) {
      // An ASSERT is used because the expected tabs mean nothing if the key was not stored.
      ASSERT_TRUE(setting::kGeoCodeSchemeSet.Set(std::stoi(c.scheme)));
    }
    ribbon_.UpdateContext(c.mask);
    EXPECT_EQ(VisibleTabs(), c.tabs);
  }
}

TEST_F(RibbonTest, GroupsShownPerMask) {
  struct Case {
    const char* name;
    RibbonContextMask mask;
    std::uint32_t tab;
    Ids groups;
  };
  // Tab 40202 holds 40583 and 40591 twice each, yet the SVG case lists each id once, so a single
  // variant of the pair is shown.
  const Case cases[] = {
      {"read-only SVG case", kReadOnlySvgCase, 40202, {40591, 40223}},
      {"SVG case", kSvgCase, 40202, {40583, 40591, 40802, 40831, 40806, 40805, 40223, 40998}},
      {"form view", kFormViewCase, 40203, {40583, 40591, 40805, 40998}},
      {"image attachment", kImageAttachment, 40205, {40583, 40591, 40906, 40911, 40804}},
      {"other attachment", kOtherAttachment, 40202, {40906, 40805}},
      {"formset in legacy editor", kFormsetInLegacyEditor, 40207, {41075, 40583, 40591, 40632}},
  };
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ribbon_.UpdateContext(c.mask);
    EXPECT_EQ(VisibleGroups(c.tab), c.groups);
  }
}

TEST_F(RibbonTest, ControlsShownEnabledAndStyledPerMask) {
  struct Case {
    const char* name;
    RibbonContextMask mask;
    std::uint32_t tab;
    std::uint32_t group;
    int occurrence;
    Ids shown;  // the other controls of the group are hidden and disabled
  };
  // The last four cases separate two conditions. 40007 follows bit 19 with bit 3 as well as bit 4,
  // and 40087 follows bit 4 whether or not 19 is set.
  const Case cases[] = {
      {"read-only SVG case: no Lasso Zoom",
       kReadOnlySvgCase,
       40202,
       40591,
       0,
       {33419, 33420, 33121, 33422}},
      {"read-only SVG case: the reader's Actions",
       kReadOnlySvgCase,
       40202,
       40223,
       0,
       {40411, 40412}},
      {"form view: Zoom to Width", kFormViewCase, 40203, 40591, 0, {33419, 33420, 33421}},
      {"image attachment", kImageAttachment, 40205, 40906, 0, {40663, 40664, 57642, 33019, 196}},
      {"image attachment: Rira", kImageAttachment, 40205, 40911, 0, {33833, 33828, 33832}},
      {"other attachment", kOtherAttachment, 40202, 40906, 0, {40666, 40665}},
      {"other attachment: Add", kOtherAttachment, 40202, 40805, 0, {40634, 33016}},
      {"formset: no Zoom to Fit", kFormsetInLegacyEditor, 40207, 40591, 0, {33419, 33420, 33121}},
      {"formset: Formset",
       kFormsetInLegacyEditor,
       40207,
       40632,
       0,
       {40093, 40094, 40090, 40104, 40105, 40100, 33015, 817}},
      {"Unprotect with bit 19", kFormViewCase, 40207, 41075, 0, {40020, 40007}},
      {"Unprotect without bit 19", Mask({3, 15}), 40207, 41075, 0, {40020}},
      {"Unprotect in the legacy editor", kLegacyEditorCase, 40207, 41075, 0, {40020, 40007, 40087}},
      {"Unprotect in the legacy editor without bit 19",
       Mask({4, 15}),
       40207,
       41075,
       0,
       {40020, 40087}},
  };
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ribbon_.UpdateContext(c.mask);
    const Group& group = GroupOf(c.tab, c.group, c.occurrence);
    // Controls in a hidden group are not treated and would still show the state from an earlier
    // case, so the checks below make sense only for a visible group.
    ASSERT_TRUE(Fake(group.toolkitGroup).IsVisible());
    Ids shown;
    for (const auto& control : group.controls) {
      const FakeItem& fake = Fake(control->toolkitControl);
      // An unset value would mean that the filter passed the control over. The check also has to
      // come before the dereference below.
      ASSERT_TRUE(fake.visible.has_value()) << control->commandId;
      if (*fake.visible) shown.push_back(control->commandId);
      // The optionals themselves are compared, so a control that was told its visibility but not
      // its enabled state fails too.
      EXPECT_EQ(fake.enabled, fake.visible) << control->commandId;
      // The style is expected on hidden controls as well as on shown ones.
      EXPECT_EQ(fake.style, 4) << control->commandId;
    }
    EXPECT_EQ(shown, c.shown);
  }
}

// After every run the location labels are hidden wherever the filter treated them; a label in a
// hidden group or tab is not on screen and keeps what the host set, like every other control.
TEST_F(RibbonTest, LocationLabelsHiddenAfterEveryRun) {
  Build();
  // A label is kept together with the group and tab it sits in, because whether the filter reaches
  // it depends on both.
  struct Label {
    FakeItem* item;
    FakeItem* group;
    FakeItem* tab;
  };
  std::vector<Label> labels;
  ForEachControl(ribbon_, [&](const Tab& tab, const Group& group, const Control& control) {
    if (control.commandId == 40019 || control.commandId == 40957) {
      labels.push_back(
          {&Fake(control.toolkitControl), &Fake(group.toolkitGroup), &Fake(tab.toolkitTab)});
    }
  });
  // This guards the two index accesses below, and it shows that each label is placed exactly once.
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(ribbon_.FindControl(40019), labels[0].item);
  EXPECT_EQ(ribbon_.FindControl(40957), labels[1].item);
  int treated = 0;
  for (const RibbonContextMask mask : kAllMasks) {
    SCOPED_TRACE(mask);
    // The SVG editor host has shown them.
    for (const Label& label : labels) label.item->SetVisible(true);
    ribbon_.UpdateContext(mask);
    for (const Label& label : labels) {
      // Both flags are needed: in a hidden tab the group may still be marked visible from an
      // earlier run.
      const bool onScreen = label.tab->IsVisible() && label.group->IsVisible();
      // The label was set visible just before the run. If the filter reached it, it must now be
      // hidden, and otherwise it must still be visible.
      EXPECT_EQ(label.item->IsVisible(), !onScreen);
      treated += onScreen ? 1 : 0;
    }
  }
  // Some masks show the labels' groups.
  EXPECT_GT(treated, 0);
}

TEST_F(RibbonTest, FailingGroupAndHiddenTabLeaveWhatTheyHoldAlone) {
  Build();
  // A first run with everything in the Edit group shown gives the controls a known state, which
  // the following runs must leave in place.
  ribbon_.UpdateContext(kSvgCase);
  const Group& edit = GroupOf(40202, 40583);
  ASSERT_TRUE(Fake(edit.toolkitGroup).IsVisible());
  ASSERT_TRUE(Fake(edit.controls.front()->toolkitControl).IsVisible());

  // Read-only: the Edit group fails and is hidden; its controls keep their state.
  auto before = Calls();
  ribbon_.UpdateContext(kReadOnlySvgCase);
  EXPECT_FALSE(Fake(edit.toolkitGroup).IsVisible());
  for (const auto& control : edit.controls) {
    const FakeItem& fake = Fake(control->toolkitControl);
    EXPECT_TRUE(fake.IsVisible()) << control->commandId;
    // The controls stay enabled as well as visible, although their group is now hidden.
    EXPECT_EQ(fake.enabled, true) << control->commandId;
  }
  auto after = Calls();
  for (const auto& control : edit.controls) {
    // The state alone could have been set again to the same values. The equal call count shows
    // that the controls were not addressed at all.
    EXPECT_EQ(after[control->toolkitControl], before[control->toolkitControl]);
  }

  // No view: the first HOME tab hides; nothing below it is touched.
  before = Calls();
  // This run follows the read-only one, so the comparison covers groups in both states, shown and
  // hidden.
  ribbon_.UpdateContext(kNoView);
  after = Calls();
  const Tab& home = TabOf(40202);
  EXPECT_FALSE(Fake(home.toolkitTab).IsVisible());
  for (const auto& group : home.groups) {
    EXPECT_EQ(after[group->toolkitGroup], before[group->toolkitGroup]);
    for (const auto& control : group->controls) {
      EXPECT_EQ(after[control->toolkitControl], before[control->toolkitControl]);
    }
  }
  // The View group still carries the visible flag from the read-only run, below a tab that is now
  // hidden.
  EXPECT_TRUE(Fake(GroupOf(40202, 40591).toolkitGroup).IsVisible());
}

TEST_F(RibbonTest, RecordsWithoutToolkitObjectsAreSkipped) {
  Build();
  // Loading stopped early: the RIRA tab, the SHAPE tab's first group and one control lack theirs.
  Tab& rira = TabOf(40211);
  rira.toolkitTab = nullptr;
  Group& shapeEdit = GroupOf(40649, 40583);
  shapeEdit.toolkitGroup = nullptr;
  Group& homeView = GroupOf(40202, 40591);
  // The pointer is saved before the record loses it, so that the fake's call count can still be
  // looked up afterwards.
  fw::ui::RibbonItem* firstZoomIn = homeView.controls.front()->toolkitControl;
  homeView.controls.front()->toolkitControl = nullptr;

  auto before = Calls();
  ribbon_.UpdateContext(kSvgCase);
  auto after = Calls();
  // This is the usual list for the SVG case without 40211, whose record no longer has an object to
  // show.
  EXPECT_EQ(VisibleTabs(), (Ids{40202, 40649, 40213, 40216, 40209}));

  // What hangs below a missing record is left alone.
  std::set<const fw::ui::RibbonItem*> leftAlone = {firstZoomIn};
  for (const auto& group : rira.groups) {
    leftAlone.insert(group->toolkitGroup);
    for (const auto& control : group->controls) leftAlone.insert(control->toolkitControl);
  }
  // The group is only cut off from its own item. Its controls still have theirs, and they must not
  // be reached through it.
  for (const auto& control : shapeEdit.controls) leftAlone.insert(control->toolkitControl);
  for (const fw::ui::RibbonItem* item : leftAlone) EXPECT_EQ(after[item], before[item]);
  // The siblings are treated.
  EXPECT_TRUE(Fake(homeView.controls[1]->toolkitControl).IsVisible());
  // The SHAPE tab's next group is shown, so a missing object ends the work for its own branch and
  // not for the rest of the tab.
  EXPECT_TRUE(Fake(GroupOf(40649, 40591).toolkitGroup).IsVisible());

  // The search passes over the missing control to the next 33419.
  EXPECT_EQ(ribbon_.FindControl(33419), GroupOf(40202, 40591, 1).controls.front()->toolkitControl);
}

TEST_F(RibbonTest, FindControlTakesTheFirstMatch) {
  Build();
  struct Case {
    std::uint32_t command;
    std::uint32_t tab;
    std::uint32_t group;
    int occurrence;  // -1: none found
  };
  // The rows with occurrence -1 leave tab and group at 0, which are not looked up. 33265 exists as
  // an icon-only record, so its null result shows that the search covers placed controls only.
  const Case cases[] = {
      {57642, 40202, 40583, 0},                     // also in IMAGE and MANAGE
      {33419, 40202, 40591, 0},                     // also on the second HOME tab, RIRA, VIEWS ...
      {40060, 40205, 40906, 0},                     // before MANAGE's
      {40960, 40213, 40961, 0}, {33265, 0, 0, -1},  // icon only
      {99999, 0, 0, -1},
  };
  ribbon_.UpdateContext(kNoView);  // shown or not makes no difference
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    fw::ui::RibbonItem* found = ribbon_.FindControl(c.command);
    if (c.occurrence < 0) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    const Group& group = GroupOf(c.tab, c.group, c.occurrence);
    const auto it =
        std::find_if(group.controls.begin(), group.controls.end(),
                     [&](const auto& control) { return control->commandId == c.command; });
    ASSERT_NE(it, group.controls.end());
    // The pointers are compared, so a different placement of the same command would fail.
    EXPECT_EQ(found, (*it)->toolkitControl);
  }
}

// What the running program gives: the globals' edition code and reader mode, the setting.
TEST_F(RibbonTest, ConditionsOfTheRunningProgram) {
  struct Case {
    const wchar_t* acronym;
    int readerMode;
    const char* evidence;  // empty: no key
    bool kol;
    bool reader;
    bool withEvidence;
  };
  // The rows show the rules: the acronym is compared as a whole and without regard to case, so
  // "kol" matches and "KOLVE" does not. For the evidence setting, 1 and 7 both count as on, while
  // 0 and a missing key count as off.
  const Case cases[] = {
      {L"QTV", 0, "", false, false, false},   {L"KOL", 0, "", true, false, false},
      {L"kol", 1, "0", true, true, false},    {L"Kol", 0, "1", true, false, true},
      {L"KOLVE", 0, "7", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.evidence);
    // The file name carries the value, so the two cases without a key share a file that no case
    // writes a value to.
    fw::Profile::SetPath(tree_.WriteFile(std::string("evidence") + c.evidence + ".ini"));
    if (*c.evidence) {
      ASSERT_TRUE(setting::kEvidenceEnabled.Set(std::stoi(c.evidence)));
    }
    // The object is not passed on, yet the conditions follow its fields, so it must exist and be
    // filled before OfRunningProgram is called.
    kGlobals globals;
    globals.productAcronym = c.acronym;
    globals.readerMode = c.readerMode;
    const Conditions conditions = Conditions::OfRunningProgram();
    EXPECT_EQ(conditions.kolEdition, c.kol);
    EXPECT_EQ(conditions.readerMode, c.reader);
    EXPECT_EQ(conditions.evidenceEnabled, c.withEvidence);
    // No application object is started with an embedding argument in this test, so the flag has to
    // stay off.
    EXPECT_FALSE(conditions.startedForAutomation);
    EXPECT_GT(conditions.dpi, 0);
  }
}

TEST(RibbonAutomation, StartedForEmbeddingLeavesViewsOut) {
  test::TempTree tree;
  // The configuration directory points into the temporary tree, so starting the application does
  // not depend on the settings of the user who runs the test. The variables are declared before
  // app and so outlast it.
  test::EnvVar config{"XDG_CONFIG_HOME", tree.Root().string()};
  test::EnvVar program{"PYRELTA_PROGRAM_DIR", nullptr};
  test::EnvVar display{"DISPLAY", nullptr};
  test::EnvVar wayland{"WAYLAND_DISPLAY", nullptr};
  test::EnvVar platform{"QT_QPA_PLATFORM", nullptr};
  char name[] = "embrix";
  char arg[] = "/Embedding";
  // The arguments take the form main receives: writable strings with a null pointer after the last
  // one, which argc does not count.
  char* argv[] = {name, arg, nullptr};
  int argc = 2;
  CDravelinApp app;
  // Creating the application object is not enough to set the flag. It depends on the arguments
  // that InitInstance handles.
  EXPECT_FALSE(CRibbonSettings::BuildConditions::OfRunningProgram().startedForAutomation);
  ASSERT_TRUE(app.InitInstance(argc, argv));
  ASSERT_TRUE(app.IsEmbeddedRun());
  CRibbonSettings ribbon;
  // No conditions are passed here, so the missing VIEWS tab below shows that the definition takes
  // them from the running program.
  ribbon.CreateDefinition(nullptr);
  // Ten is the full set of 11 tabs less the one with id 40216.
  EXPECT_EQ(ribbon.Tabs().size(), 10u);
  for (const auto& tab : ribbon.Tabs()) EXPECT_NE(tab->tabId, 40216u);
  EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
}  // namespace frame_ribbon_settings_test
