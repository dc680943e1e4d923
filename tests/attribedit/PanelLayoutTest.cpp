// The property bar's layout over fixed metrics (2 px a dialog unit, 6 px a character): item
// rectangles, the square flip buttons, spinners, row widths, and the fitting that widens a
// narrow row's text item or drops a wide row's items by priority.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attribedit/PanelLayout.h"

namespace attribedit_layout_test {
namespace {

// Fixed numbers let the expected pixels below be worked out by hand, with no font or screen
// involved. Changing one shifts the rectangles, advances and row widths that the tests spell out.
class FixedMetrics final : public kPanelMetrics {
 public:
  [[nodiscard]] int DuX(int units) const override { return units * 2; }
  [[nodiscard]] int DuY(int units) const override { return units * 2; }
  [[nodiscard]] int TextWidth(const std::wstring& text) const override {
    return static_cast<int>(text.size()) * 6;
  }
  // This becomes the spinner's width: beside a field that ends at 40, the spinner runs from 41 to
  // 56.
  [[nodiscard]] int ScrollBarWidth() const override { return 15; }
  [[nodiscard]] bool TouchMode() const override { return false; }
  // Used when a narrow row is widened: spare pixels turn into dialog units as pixels * 4 / 8.
  [[nodiscard]] int SystemBaseUnitX() const override { return 8; }
};

// A positive width is in dialog units and a negative one in pixels, so 10 and -20 both come out 20
// px wide. The control id is not set here; a test whose layout depends on it assigns it
// afterwards.
cDef Item(const wchar_t* key, int width, int prefix = 0, const wchar_t* prompt = L"",
          int priority = 0, int row = 0) {
  cDef item;
  item.key = key;
  // The casts narrow to 16 bits unchecked, so the numbers passed in must fit that range.
  item.width = static_cast<std::int16_t>(width);
  item.prefix = static_cast<std::int16_t>(prefix);
  item.promptText = prompt;
  item.priority = static_cast<std::int16_t>(priority);
  item.row = static_cast<std::int16_t>(row);
  return item;
}

TEST(PanelLayout, ItemRectanglesAndAdvances) {
  const FixedMetrics metrics;
  // Rectangles are left, top, right, bottom, and {} means that part is not placed. The advance is
  // a distance from x0, not a position.
  struct Case {
    const char* name;
    cDef item;
    std::uint32_t id;
    int x0;
    bool building;
    fw::Rect prompt;
    fw::Rect control;
    fw::Rect spinner;
    int advance;
  };
  // Traced for the later prompt at x0 = 100: the prompt ends at 116, 3 DU (6 px) follow, the
  // control takes 10 DU from 122 to 142, and one more pixel makes the advance 43. With a spinner
  // that extra pixel lies between field and spinner instead, so the advance of 56 ends exactly at
  // the spinner's edge.
  const Case cases[] = {
      {"a row's first prompt is at least 30 DU",
       Item(L"text_content", 10, 0, L"Ab"),
       0,
       0,
       false,
       {0, 4, 60, 30},
       {60, 4, 80, 30},
       {},
       81},
      {"a later prompt is followed by 3 DU",
       Item(L"text_content", 10, 0, L"Ab"),
       0,
       100,
       false,
       {100, 4, 116, 30},
       {122, 4, 142, 30},
       {},
       43},
      {"building measures the prompt's text",
       Item(L"text_content", 10, 0, L"Ab"),
       0,
       100,
       true,
       {100, 4, 114, 30},
       {120, 4, 140, 30},
       {},
       41},
      {"prefix before the item",
       Item(L"btn_remove", 10, 4),
       0,
       0,
       false,
       {},
       {8, 4, 28, 30},
       {},
       29},
      {"negative widths are pixels",
       Item(L"btn_remove", -20),
       0,
       0,
       false,
       {},
       {0, 4, 20, 30},
       {},
       21},
      {"the flip buttons are 20 x 20 squares",
       Item(L"flip_frontToBack", -20),
       33354,
       0,
       true,
       {},
       {0, 4, 20, 24},
       {},
       21},
      {"a tall square grows up by half",
       Item(L"flip_ringnext", -40),
       33381,
       0,
       true,
       {},
       {0, 0, 40, 40},
       {},
       41},
      {"a spinner beside the value field",
       Item(L"line_width", 20),
       0,
       0,
       false,
       {},
       {0, 4, 40, 30},
       {41, 4, 56, 30},
       56},
      {"the fill chooser's first prompt is pulled in",
       Item(L"fill_color_chooser", 10, 0, L"F"),
       4094,
       0,
       false,
       {0, 4, 57, 30},
       {57, 4, 77, 30},
       {},
       78},
      {"no width: no control rectangle",
       Item(L"text_static", 0, 0, L"Abc"),
       0,
       0,
       false,
       {0, 4, 60, 30},
       {},
       {},
       61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kPanelLayout layout(metrics);
    layout.layoutX = c.x0;
    // LayoutControl may rewrite the item's width, so it gets a copy and the table stays constant.
    cDef item = c.item;
    item.controlId = c.id;
    kItemRects rects;
    EXPECT_EQ(layout.LayoutControl(item, rects, c.building), c.advance);
    EXPECT_EQ(rects.prompt, c.prompt);
    EXPECT_EQ(rects.control, c.control);
    EXPECT_EQ(rects.spinner, c.spinner);
  }
}

// While only measuring, the declared 60 DU count: 120 + 1 = 121 px. While building, the inner text
// decides: 22 DU are 44 px, "Go" adds 12 and the trailing pixel makes 57. The build also stores 22
// as the item's width, so the declared 60 is lost.
TEST(PanelLayout, AnInnerTextMakesTheControl22UnitsPlusItsText) {
  const FixedMetrics metrics;
  kPanelLayout layout(metrics);
  cDef item = Item(L"btn_remove", 60);
  item.innerText = L"Go";
  kItemRects rects;
  // Each mode gets its own layout and its own item, so neither result can depend on the other
  // call.
  kPanelLayout measuring(metrics);
  cDef measured = item;
  EXPECT_EQ(measuring.LayoutControl(measured, rects, false), 121);
  EXPECT_EQ(measured.width, 60);
  EXPECT_EQ(layout.LayoutControl(item, rects, true), 44 + 12 + 1);
  EXPECT_EQ(item.width, 22);
}

TEST(PanelLayout, RowsAreMeasuredWithoutTheirBreaks) {
  const FixedMetrics metrics;
  kPanelLayout layout(metrics);
  std::vector<cDef> items = {Item(L"btn_remove", 10), Item(L"btn_remove", 20), Item(L"newline", 0),
                             Item(L"btn_remove", 5, 0, L"", 0, 1)};
  items[2].row = 0;
  // The break carries row 0 too, yet adds nothing: 10 DU give 21 px and 20 DU give 41.
  EXPECT_EQ(layout.MeasureRow(items, 0), 21 + 41);
  EXPECT_EQ(layout.MeasureRow(items, 1), 11);
  // Measuring must leave the layout position where it was, or a later placement would start
  // shifted.
  EXPECT_EQ(layout.layoutX, 0);
}

// The four items take 101, 81, 61 and 41 px, 284 in all. At 250 px, dropping either priority 2
// item alone would already fit, yet both go: a priority is removed as a whole, leaving 142 px. At
// 10 px priority 1 goes as well, and the last item stays although its 61 px do not fit.
TEST(PanelLayout, AWideRowDropsItsHighestPrioritiesFirstDownToOne) {
  const FixedMetrics metrics;
  struct Case {
    const char* name;
    int clientWidth;
    std::vector<int> kept;  // widths of the items left
  };
  // Items 50 DU wide (101 px each), priorities 2, 1, 0, 2.
  const Case cases[] = {
      {"fits: nothing goes", 500, {50, 40, 30, 20}},
      {"priority 2 goes", 250, {40, 30}},
      {"then priority 1; priority 0 stays even when too wide", 10, {30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kPanelLayout layout(metrics);
    std::vector<cDef> items = {
        Item(L"btn_remove", 50, 0, L"", 2), Item(L"btn_remove", 40, 0, L"", 1),
        Item(L"btn_remove", 30, 0, L"", 0), Item(L"btn_remove", 20, 0, L"", 2)};
    // FitRows erases from the vector itself. The widths differ from item to item, so the remaining
    // ones tell which items survived and that their order held.
    layout.FitRows(items, c.clientWidth);
    std::vector<int> widths;
    for (const cDef& item : items) widths.push_back(item.width);
    EXPECT_EQ(widths, c.kept);
  }
}

// Each row is fitted on its own against the same client width, so one call covers both the partly
// widened and the capped case.
TEST(PanelLayout, ANarrowRowWidensItsFirstTextItemByAtMostItsWidth) {
  const FixedMetrics metrics;
  kPanelLayout layout(metrics);
  std::vector<cDef> items = {Item(L"btn_remove", 10), Item(L"text_content", 30),
                             Item(L"dim_text", 30), Item(L"newline", 0),
                             Item(L"text_content", 30, 0, L"", 0, 1)};
  // Row 0 is 21 + 61 + 76 (the label's spinner place: a "dim_" key) = 158 px wide, row 1 61 px.
  layout.FitRows(items, 198);
  EXPECT_EQ(items[1].width, 30 + 20);  // 40 px more, as 40 * 4 / 8 units
  EXPECT_EQ(items[2].width, 30);       // one item per row
  // Row 1 has 198 - 61 = 137 px to spare, which would be 68 units; the cap of the item's own 30
  // units holds it at 60.
  EXPECT_EQ(items[4].width, 30 + 30);  // at most its own 60 px
}

}  // namespace
}  // namespace attribedit_layout_test
