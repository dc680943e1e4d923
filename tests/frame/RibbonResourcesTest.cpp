// Tests of the ribbon's resources in the built English resource library: every icon the
// definition names is an SVG that renders (disabled ones in greys), every command, group and tab
// has its string with the expected caption, and the popup buttons' menus hold their items.
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QImage>
#include <QMenu>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/EnglishLibrary.h"
#include "frame/RibbonSettings.h"
#include "fw/core/StringTable.h"
#include "fw/ui/Menu.h"
#include "fw/ui/Resources.h"

namespace frame_ribbon_resources_test {
namespace {

using Conditions = CRibbonSettings::BuildConditions;

// Every entry that depends on the running program present.
constexpr Conditions kEverything{.kolEdition = true,
                                 .evidenceEnabled = true,
                                 .readerMode = true,
                                 .startedForAutomation = false,
                                 .dpi = 96};

// The icon test seeds these two ids into its table by hand as coloured icons, so they are checked
// even if no record of the definition names them.
constexpr std::uint32_t kMissingControlIcon = 103092;
constexpr std::uint32_t kMissingGroupIcon = 103096;

// Commands that have no string at all.
const std::set<std::uint32_t> kWithoutString = {40921, 40019, 40957, 40960};

// Each test gets a ribbon definition of its own, built with all optional entries. The records
// carry no toolkit objects here, since the tests read only their ids and flags.
class RibbonResourcesTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    // The override hides the base version, so it has to be called by hand, and first, to keep the
    // base fixture's preparation ahead of the definition.
    test::EnglishLibraryTest::SetUp();
    // An optional entry missing from these conditions would drop out of Controls(), and its icons
    // and strings would go unchecked without a failure.
    ribbon_.CreateDefinition(nullptr, kEverything);
  }

  // Every control record: the placed ones and those of popup menus and the toolbar.
  std::vector<const CRibbonSettings::RibbonControl*> Controls() const {
    // The pointers are borrowed from ribbon_ and hold only while its definition is not built
    // again. A command placed in several groups appears once per placement, so callers that want
    // distinct ids collect them in a set or map.
    std::vector<const CRibbonSettings::RibbonControl*> controls;
    for (const auto& tab : ribbon_.Tabs())
      for (const auto& group : tab->groups)
        for (const auto& control : group->controls) controls.push_back(control.get());
    // These records belong to no group, so the walk over the tabs does not reach them.
    for (const auto& control : ribbon_.IconOnlyControls()) controls.push_back(control.get());
    return controls;
  }

  CRibbonSettings ribbon_;
};

// The icon resource of the id (found under its low 16 bits) rendered 32 pixels wide; null when
// it is missing or no SVG.
QImage RenderIcon(std::uint32_t iconId) {
  // Icon ids exceed 16 bits, while the lookup uses the low half: 103092 becomes 103092 - 65536 =
  // 37556.
  const auto bytes = fw::ui::Resources::Find(L"icons", iconId & 0xFFFFu);
  if (!bytes) return {};
  QImage image;
  const QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                        static_cast<qsizetype>(bytes->size()));
  // A resource that does not load ends as the same null image as a missing one, so callers need a
  // single isNull check for both.
  if (!image.loadFromData(data, "SVG")) return {};
  // The fixed width makes pixel counts of different icons comparable. The height follows from the
  // aspect ratio, so the result is 32 by 32 only for a square icon.
  return image.scaledToWidth(32).convertToFormat(QImage::Format_ARGB32);
}

// A pixel is counted as coloured only after it has been counted as visible, so coloured cannot
// exceed visible.
struct Coverage {
  int visible = 0;   // pixels with some opacity
  int coloured = 0;  // visible pixels whose channels differ by more than a rounding step
};

// A null image has zero width and height, so it gives two zero counts rather than an error.
Coverage CoverageOf(const QImage& image) {
  Coverage coverage;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // 48 of 255 is about 19 percent opacity. Fainter pixels, such as the outer rim of an
      // antialiased edge, count neither as visible nor as coloured.
      if (qAlpha(pixel) < 48) continue;
      ++coverage.visible;
      const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
      // The tolerance of 6 lets slightly uneven greys pass: (100, 106, 100) is still grey, (100,
      // 107, 100) is coloured. All three pairs are compared, because two small differences can add
      // up to a large one.
      if (std::abs(r - g) > 6 || std::abs(g - b) > 6 || std::abs(r - b) > 6) ++coverage.coloured;
    }
  }
  return coverage;
}

// The icons are first collected by id, so an icon shared by many placements is rendered once in
// the first check. A second pass then compares the normal and disabled image of each control.
TEST_F(RibbonResourcesTest, EveryIconOfTheDefinitionRendersAndDisabledOnesAreGrey) {
  // icon id -> whether it serves as a disabled image
  std::map<std::uint32_t, bool> icons = {{kMissingControlIcon, false}, {kMissingGroupIcon, false}};
  for (const auto* control : Controls()) {
    // Such a record has no icon pair, so its two ids must not enter the table.
    if (control->noIcon) continue;
    // Plain assignment lets the last writer decide. An id used in both roles would be judged by
    // the role written last.
    icons[control->normalIconId] = false;
    icons[control->disabledIconId] = true;
  }
  for (const auto& tab : ribbon_.Tabs())
    for (const auto& group : tab->groups)
      if (group->iconId != 0) icons[group->iconId] = false;

  // An ASSERT failure leaves the whole test, so the first icon that does not render also ends the
  // checks of the icons after it.
  for (const auto& [iconId, disabled] : icons) {
    SCOPED_TRACE(iconId);
    const QImage image = RenderIcon(iconId);
    ASSERT_FALSE(image.isNull());
    const Coverage coverage = CoverageOf(image);
    // The integer division gives 1024 / 20 = 51, so an icon needs at least 52 visible pixels. This
    // catches an SVG that loads but draws next to nothing.
    EXPECT_GT(coverage.visible, 32 * 32 / 20);
    if (disabled) {
      EXPECT_EQ(coverage.coloured, 0);
    } else {
      EXPECT_GT(coverage.coloured, 0);
    }
  }

  // A disabled image is a greyed copy: the same glyph, covering the same pixels.
  for (const auto* control : Controls()) {
    if (control->noIcon) continue;
    SCOPED_TRACE(control->commandId);
    // The visible count depends on alpha alone, so changing the colours to greys leaves it equal,
    // while a different glyph would normally change it.
    EXPECT_EQ(CoverageOf(RenderIcon(control->normalIconId)).visible,
              CoverageOf(RenderIcon(control->disabledIconId)).visible);
  }
}

// The caption of a command's string: the part after the line break, or the whole text.
std::wstring CaptionOf(const std::wstring& text) {
  const auto lineBreak = text.find(L'\n');
  // The break itself is dropped: a space, a break and "Bold" give "Bold". If the break is the last
  // character, substr starts at the end of the text and returns an empty string, which is valid.
  return lineBreak == std::wstring::npos ? text : text.substr(lineBreak + 1);
}

// The check runs from the definition to the table: a placed command without a table entry fails,
// but a table entry for a command that is not placed goes unnoticed. Icon-only commands are not
// covered here.
TEST_F(RibbonResourcesTest, EveryCommandHasItsCaption) {
  // clang-format off
  const std::map<std::uint32_t, std::wstring> captions = {
      {57643, L"Undo"}, {57644, L"Redo"}, {33834, L"Select Rect"}, {57642, L"Select All"},
      {57635, L"Cut"}, {57634, L"Copy"}, {57637, L"Paste"}, {33419, L"Zoom &In"},
      {33420, L"Zoom &Out"}, {33121, L"Show Grid"}, {33422, L"Zoom to Fit"}, {33810, L"Lasso Zoom"},
      {33430, L"Straight"}, {33431, L"Roundabout"}, {33432, L"Curved"}, {33433, L"Closed"},
      {33806, L"Crosswalk"}, {33815, L"Parking Stalls"}, {33822, L"Stripe"},
      {33809, L"Stripe Eraser"}, {40891, L"Structure"}, {40887, L"Stairs"}, {40876, L"Counter Top"},
      {40666, L"Save Attachment"}, {40665, L"Open Attachment"}, {33824, L"Text Box"},
      {33803, L"Callout"}, {33389, L"Increase Text"}, {33387, L"Decrease Text"},
      {40634, L"Attachment"}, {33016, L"Evidence"}, {33382, L"Bold"}, {33384, L"Italic"},
      {33385, L"Underline"}, {40053, L"Align Left"}, {40054, L"Align Center"},
      {40055, L"Align Right"}, {40068, L"Full Justify"}, {40069, L"Numbered List"},
      {40070, L"Bulleted List"}, {40072, L"Increase the text's indentation level."},
      {40073, L"Decrease the text's indentation level."}, {33144, L"Erase && Start Over"},
      {40063, L"Find text"}, {40064, L"Show/Hide Marks"}, {40411, L"Export as Image"},
      {40412, L"Copy to Clipboard"}, {33017, L"Explorer"}, {33421, L"Zoom to Width"},
      {40020, L"Manager"}, {40007, L"Unprotect"}, {40087, L"Validate"}, {40093, L"Properties"},
      {40094, L"Custom Settings"}, {40090, L"Form Item Properties"}, {40104, L"Create Schema XML"},
      {40105, L"Create Localization XML"}, {40100, L"Save Localized Copy of Formset"},
      {33015, L"Drawing Properties"}, {817, L"GUIDs"}, {33811, L"Line"}, {33801, L"Arc"},
      {33816, L"Connected Lines"}, {33820, L"Square"}, {33818, L"Rectangle"}, {33804, L"Circle"},
      {33808, L"Ellipse"}, {33817, L"Closed Shape"}, {33807, L"Dimension Line"}, {40809, L"Image"},
      {211, L"Rotate"}, {202, L"Align"}, {33113, L"Change Orientation"},
      {33112, L"Flip Vertically"}, {33110, L"Flip Horizontal"}, {33280, L"Bring to Front"},
      {33281, L"Send to Back"}, {33351, L"Group"}, {33356, L"Ungroup"}, {33350, L"Properties"},
      {33009, L"Delete"}, {40663, L"Save Original"}, {40664, L"Save Modified"},
      {40060, L"Paste Attachment"}, {33019, L"Copy to Clipboard"}, {196, L"Crop"}, {33833, L"Star"},
      {33828, L"Highlighter"}, {33832, L"Blast Crater"}, {219, L"Rotate"}, {195, L"Modify"},
      {40920, L"Options"}, {40016, L"Set"}, {40017, L"Clear"}, {40917, L"Set"}, {40018, L"Clear"},
      {40918, L"Map Source:     "}, {40919, L"Configure"}, {40956, L"Remove"},
      {40402, L"&Rira View Rectangle"}, {40401, L"Capture Area"}, {40403, L"Active View:"},
      {40410, L"Print"}, {40413, L"Rename"}, {40414, L"Resize"}, {40415, L"Delete"},
      {835, L"Show Map"}, {40404, L"Primary View:"}, {841, L"Load Diagram"}, {33107, L"Print"},
      {40834, L"Save as Template"}, {33100, L"Export as Image"}, {840, L"Save Diagram"},
      {33135, L"Layer Properties"}, {33103, L"Template Properties"},
  };
  // clang-format on
  std::set<std::uint32_t> placed;
  // The set reduces the many placements of a command to one lookup of its string.
  for (const auto& tab : ribbon_.Tabs())
    for (const auto& group : tab->groups)
      for (const auto& control : group->controls) placed.insert(control->commandId);

  for (const std::uint32_t command : placed) {
    SCOPED_TRACE(command);
    const std::wstring text = fw::StringTable::Load(command);
    // These ids are absent from the caption table, so they have to be handled before the table is
    // asked. Their lookup must give an empty text.
    if (kWithoutString.count(command) != 0) {
      EXPECT_EQ(text, L"");
      continue;
    }
    // This guards the at() below, which would throw for an id the table lacks instead of reporting
    // it under the trace.
    ASSERT_EQ(captions.count(command), 1u);
    // The comparison includes the mnemonic marks, so "Zoom &In" and "Zoom In" count as different
    // captions.
    EXPECT_EQ(CaptionOf(text), captions.at(command));
  }
}

// The irregular texts are compared whole, and their ids are then excluded from the pattern that
// the remaining commands must follow.
TEST_F(RibbonResourcesTest, CommandTextsSplitIntoDescriptionAndCaption) {
  // Whole texts without a line break, and the two whose description is one space.
  const struct {
    std::uint32_t id;
    const wchar_t* text;
  } exact[] = {
      {33016, L"Evidence"},
      {33017, L"Explorer"},
      {33019, L"Copy to Clipboard"},
      {40072, L" \nIncrease the text's indentation level."},
      {40073, L" \nDecrease the text's indentation level."},
  };
  std::set<std::uint32_t> exceptions;
  for (const auto& e : exact) {
    EXPECT_EQ(fw::StringTable::Load(e.id), e.text) << e.id;
    exceptions.insert(e.id);
  }
  // Every other command, the icon-only ones included: a description, one line break, a caption.
  for (const auto* control : Controls()) {
    const std::uint32_t id = control->commandId;
    if (exceptions.count(id) != 0 || kWithoutString.count(id) != 0) continue;
    SCOPED_TRACE(id);
    const std::wstring text = fw::StringTable::Load(id);
    const auto lineBreak = text.find(L'\n');
    ASSERT_NE(lineBreak, std::wstring::npos);
    // The break must stand at index 2 or later, so the description has at least two characters. A
    // text that begins with one space and the break has it at index 1, which is why 40072 and
    // 40073 are listed as exceptions.
    EXPECT_GT(lineBreak, 1u);
    // The second search starts just behind the first break, so it finds only a further one.
    EXPECT_EQ(text.find(L'\n', lineBreak + 1), std::wstring::npos);
    EXPECT_FALSE(CaptionOf(text).empty());
  }
}

// The table is checked against the strings first, then the definition against the table. The
// caption of 40908 is one space, which still differs from the empty text of an id without a
// string.
TEST_F(RibbonResourcesTest, GroupsTabsAndLabelsHaveTheirCaptions) {
  // clang-format off
  const std::map<std::uint32_t, std::wstring> captions = {
      {40583, L"Edit"}, {40591, L"View"}, {40802, L"Street Tools"}, {40831, L"Structure Tools"},
      {40906, L"Attachment"}, {40806, L"Text"}, {40805, L"Add"}, {40603, L"Rich Text"},
      {40223, L"Actions"}, {40998, L"Cloud"}, {41075, L"Forms"}, {40632, L"Formset"},
      {40803, L"Basic Shapes"}, {40807, L"Insert"}, {40825, L"Adjust"}, {40911, L"Rira"},
      {40804, L"Modify"}, {40955, L"Map"}, {40633, L"Dravelin Location"},
      {40703, L"Diagram Location"}, {40961, L"Opacity"}, {40222, L"Zoom"}, {40218, L"Create View"},
      {40219, L"Active View"}, {40220, L"Active View Actions"}, {40221, L"Primary View"},
      {40702, L"Manage"},
      // tabs
      {40204, L"HOME"}, {40208, L"DRAVELIN"}, {40212, L"RIRA"}, {40644, L"SHAPE"},
      {40206, L"IMAGE"}, {40214, L"MAP"}, {40217, L"VIEWS"}, {40210, L"MANAGE"}, {40908, L" "},
      // the bar, its system button, the location labels, the map source hint, the sliders
      {10053, L"Ribbon Bar"}, {41076, L"Set Location"}, {41080, L"-- Select map source --"},
      {40598, L"Brightness:"}, {40599, L"Contrast:"}, {40600, L"Midtones:"},
  };
  // clang-format on
  for (const auto& [id, caption] : captions) EXPECT_EQ(fw::StringTable::Load(id), caption) << id;
  EXPECT_EQ(CaptionOf(fw::StringTable::Load(40628)), L"&File");

  // Every group and tab of the definition is in the table above.
  for (const auto& tab : ribbon_.Tabs()) {
    // Membership is enough here, because the loop above has already compared the string of each id
    // in the table.
    EXPECT_EQ(captions.count(tab->captionId), 1u) << tab->tabId;
    for (const auto& group : tab->groups) EXPECT_EQ(captions.count(group->groupId), 1u);
  }
}

TEST_F(RibbonResourcesTest, PopupMenusHoldTheirItems) {
  // Items in order; id 0 is a separator.
  using Items = std::vector<std::pair<unsigned, std::wstring>>;
  // The titles are those of the menu resources and may differ from the ribbon captions of the same
  // id: 817 is "GUID" here and "GUIDs" on the ribbon.
  const struct {
    unsigned menu;
    std::wstring title;
    Items items;
  } menus[] = {
      {817,
       L"GUID",
       {{32802, L"Assign GUIDs"}, {32808, L"Flag Explorer Ignore Items"}, {32811, L"GUID Report"}}},
      {211,
       L"&Rotate",
       {{33153, L"Right 10°"},
        {33154, L"Right 45°"},
        {33155, L"Right 90°"},
        {0, L""},
        {33150, L"Left 10°"},
        {33151, L"Left 45°"},
        {33152, L"Left 90°"},
        {0, L""},
        {33156, L"180°"}}},
      {219, L"&Rotate", {{33160, L"Right 90°"}, {33159, L"Left 90°"}, {33158, L"180°"}}},
      {202,
       L"Align",
       {{33265, L"&Left"},
        {33263, L"&Center"},
        {33266, L"&Right"},
        {0, L""},
        {33267, L"&Top"},
        {33264, L"&Middle"},
        {33261, L"&Bottom"}}},
      {196,
       L"Crop",
       {{40516, L"To New &Attachment"},
        {40517, L"To &Clipboard"},
        {40518, L"&Replace Current Attachment"}}},
  };
  for (const auto& m : menus) {
    SCOPED_TRACE(m.menu);
    const auto menu = fw::ui::Menu::Load(m.menu);
    ASSERT_NE(menu, nullptr);
    // The resource is expected to wrap its items in a single popup, which is the one read below.
    ASSERT_EQ(menu->PopupCount(), 1);
    QMenu* popup = menu->Popup(0);
    EXPECT_EQ(popup->title().toStdWString(), m.title);
    Items items;
    for (QAction* action : popup->actions()) {
      // A separator is recorded as the pair of 0 and an empty text, the same form the expected
      // lists use.
      if (action->isSeparator()) {
        items.emplace_back(0, L"");
      } else {
        // The command id travels in the action's data. Data that cannot be converted gives 0, so
        // an item without an id shows up as a mismatch with its text beside it.
        items.emplace_back(action->data().toUInt(), action->text().toStdWString());
      }
    }
    // Comparing the whole vectors checks the number of items, their order, ids and texts in one
    // step.
    EXPECT_EQ(items, m.items);
  }
}

}  // namespace
}  // namespace frame_ribbon_resources_test
