// Tests of the backstage list: insertion and removal of rows, heap copies by kind, row heights,
// colours by draw type painted into an image, separators, hover tracking, clicks and the empty
// text; windows on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "frame/backstage/BackstageListBox.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Resources.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/WindowMessages.h"
#include "support/LogFile.h"

namespace frame_backstage_list_box_test {
namespace {

namespace msg = fw::ui::msg;
using Item = CBackstageListBoxItem;

constexpr fw::ColorRef kWhite = fw::MakeColor(255, 255, 255);
// The window, the image and PaintList share this width, so a pixel's place in the painted image is
// also its place in the list.
constexpr int kListWidth = 300;

// Braces fill the constructor in its order: icon id 0, title, value, no target, empty hint. The
// image is left out, so such a row has neither icon nor image.
CBackstageListBoxItemSmall Small(std::int64_t value, std::wstring title = L"Small") {
  return {0, std::move(title), value, nullptr, L""};
}

// A solid 32 x 32 image, so that rows draw their texts.
std::shared_ptr<const fw::ImageBuffer> Square(fw::ColorRef color) {
  return std::make_shared<fw::ImageBuffer>(32, 32, fw::ColorToPixel(color));
}

// Reads the rows back as their values, top to bottom. A row without item reads as -1, so the tests
// give their items values from 0 up.
std::vector<std::int64_t> Values(const CBackstageListBox& list) {
  std::vector<std::int64_t> values;
  for (int row = 0; row < list.GetCount(); ++row)
    values.push_back(list.GetItem(row) != nullptr ? list.GetItem(row)->value : -1);
  return values;
}

// The parent that receives the list's notifications.
class ParentWindow : public fw::ui::Window {
 public:
  // Keeps wParam whole: the control id is in its low word and the notification code in its high
  // word, which the tests take apart later.
  ParentWindow() {
    SetMessageHandler(msg::kCommand, [this](std::uintptr_t wParam, std::intptr_t) {
      commands.push_back(wParam);
      return 1;
    });
    Widget()->resize(400, 400);
  }
  std::vector<std::uintptr_t> commands;
};

class BackstageListBoxTest : public ::testing::Test {
 protected:
  // A shown list of the given rows at (0, 0), kListWidth wide.
  void Build(const std::vector<const Item*>& items) {
    // An ASSERT in here returns from Build alone; the test that called it goes on. The id 40586
    // comes back in the low word of each notification to the parent.
    ASSERT_TRUE(list_.Create(&parent_, {0, 0, kListWidth, 250}, 40586));
    for (const Item* item : items) ASSERT_TRUE(list_.AddItem(*item, -1));
    parent_.Widget()->show();
  }
  fw::ImageBuffer Paint() {
    // The starting fill is not white, so a pixel the list fails to paint shows up in every
    // comparison with kWhite.
    fw::ImageBuffer image(kListWidth, 250, 0xFF000000u);
    const auto dc = fw::DeviceContext::ForImage(image);
    list_.PaintList(*dc, kListWidth, 250);
    // Flushed before the image is handed back, so that everything drawn through the context has
    // reached the pixels the tests read.
    dc->Flush();
    return image;
  }
  // Converts the stored pixel to a ColorRef, the form in which the tests write their expected
  // colours.
  static fw::ColorRef At(const fw::ImageBuffer& image, int x, int y) {
    return fw::PixelToColor(image.Pixel(x, y));
  }
  // The message goes straight to the list, with the point in the list's own coordinates; no real
  // mouse pointer takes part.
  void Move(int x, int y) { list_.SendMessage(msg::kMouseMove, 0, msg::MakeLParam(x, y)); }
  void Click(int x, int y) {
    list_.SendMessage(msg::kLButtonDown, msg::kMkLButton, msg::MakeLParam(x, y));
  }
  // One flag per row, in row order. A row without item counts as not hovered rather than being
  // followed through a null pointer.
  std::vector<bool> Hovered() const {
    std::vector<bool> hovered;
    for (int row = 0; row < list_.GetCount(); ++row)
      hovered.push_back(list_.GetItem(row) != nullptr && list_.GetItem(row)->hovered);
    return hovered;
  }

  // Declared ahead of the windows: members are built in this order and destroyed in reverse, so
  // the application exists before the first window and outlives the last one.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  ParentWindow parent_;
  CBackstageListBox list_;
};

TEST_F(BackstageListBoxTest, AddItemInsertsAtItsPosition) {
  struct Case {
    const char* name;
    int rowsBefore;
    int position;
    // False also means that exactly one error is logged and that the rows stay as they were.
    bool added;
    std::vector<std::int64_t> values;
  };
  const Case cases[] = {
      {"any position on an empty list is 0", 0, 5, true, {9}},
      {"-1 on an empty list", 0, -1, true, {9}},
      {"-1 appends", 2, -1, true, {0, 1, 9}},
      {"first", 2, 0, true, {9, 0, 1}},
      {"between", 2, 1, true, {0, 9, 1}},
      {"just past the end appends", 2, 2, true, {0, 1, 9}},
      {"past the end fails", 2, 3, false, {0, 1}},
      {"below -1 fails", 2, -2, false, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh list per case keeps the cases independent. It never gets a window: adding rows works
    // before Create.
    CBackstageListBox list;
    // The earlier rows get the values 0, 1 and so on, so the row with value 9 shows by itself
    // where the insertion landed.
    for (int row = 0; row < c.rowsBefore; ++row) ASSERT_TRUE(list.AddItem(Small(row), -1));
    // Capture starts after the preparing insertions, so the count covers the one call under test.
    test::LogCapture log;
    EXPECT_EQ(list.AddItem(Small(9), c.position), c.added);
    EXPECT_EQ(Values(list), c.values);
    // The message names the position as it was asked for. Position -2 on two rows gives "(-2)"
    // once and leaves the values at {0, 1}; -1 means append and logs nothing.
    EXPECT_EQ(log.Count(Log::kErr, "CBackstageListBox::AddItem",
                        "Failed to insert BackstageListBoxItem at (" + std::to_string(c.position) +
                            "); error: "),
              c.added ? 0 : 1);
  }
}

TEST_F(BackstageListBoxTest, TheListKeepsCopiesOfTheItemsOfEachKind) {
  Item::Target target;
  const auto icon = Square(fw::MakeColor(10, 20, 30));
  const auto image = Square(fw::MakeColor(40, 50, 60));
  // The large item takes its icon in the constructor. The medium and small ones have no such
  // parameter, which is why their icons are assigned further down.
  CBackstageListBoxItemLarge large(11, L"Large", &target, 1, L"hint 1", icon, image);
  CBackstageListBoxItemMedium medium(12, L"Medium", L"Second", &target, 2, L"hint 2", image);
  CBackstageListBoxItemSmall small(13, L"Small", 3, &target, L"hint 3", image);
  CBackstageListBoxItemSeparator separator;
  medium.icon = icon;  // loaded before the copy: the copy loads its own
  small.icon = icon;
  CBackstageListBox list;
  for (const Item* item : std::vector<const Item*>{&large, &medium, &small, &separator})
    ASSERT_TRUE(list.AddItem(*item, -1));
  // Changes the original after the list has copied it; the row must still read "Large" below, so
  // the text is not shared.
  large.title = L"changed after adding";

  struct Expected {
    std::int32_t kind;
    std::uint16_t iconId;
    std::int64_t value;
    const wchar_t* title;
    const wchar_t* secondLine;
    const wchar_t* hint;
    // These flags tell whether the copy holds the very same object as the original. The target
    // pointer and the image are carried over for all kinds but the separator, whereas the icon set
    // by hand on the medium and small items is not.
    bool target;
    bool icon;
    bool image;
    int height;
  };
  const Expected expected[] = {
      {Item::kLarge, 11, 1, L"Large", L"", L"hint 1", true, true, true, 55},
      {Item::kMedium, 12, 2, L"Medium", L"Second", L"hint 2", true, false, true, 42},
      {Item::kSmall, 13, 3, L"Small", L"", L"hint 3", true, false, true, 26},
      {Item::kSeparator, 0, 0, L"", L"", L"", false, false, false, 13},
  };
  // Sum of the heights so far. The tops expected are 0, 55, 97 and 123.
  int top = 0;
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    const Expected& e = expected[row];
    const Item* copy = list.GetItem(row);
    ASSERT_NE(copy, nullptr);
    // The list must own an object of its own: the originals here are locals, and storing their
    // addresses would leave rows pointing at dead items in other callers.
    EXPECT_NE(copy, std::vector<const Item*>({&large, &medium, &small, &separator})[row]);
    EXPECT_EQ(copy->kind, e.kind);
    EXPECT_EQ(copy->iconId, e.iconId);
    EXPECT_EQ(copy->value, e.value);
    EXPECT_EQ(copy->title, e.title);
    EXPECT_EQ(copy->secondLine, e.secondLine);
    EXPECT_EQ(copy->hint, e.hint);
    EXPECT_EQ(copy->target == &target, e.target);
    EXPECT_EQ(copy->icon == icon, e.icon);
    EXPECT_EQ(copy->image == image, e.image);
    EXPECT_EQ(copy->GetHeight(), e.height);
    // Rows follow each other with their own heights.
    EXPECT_EQ(list.GetItemRect(row).top, top);
    EXPECT_EQ(list.GetItemRect(row).Height(), e.height);
    top += e.height;
  }
}

TEST_F(BackstageListBoxTest, AnItemOfAnUnknownKindIsNotInserted) {
  CBackstageListBox list;
  auto item = Small(1);
  // 7 is none of the kinds the factory can copy. Without a copy there is nothing to insert, so
  // AddItem fails and no empty row is left behind.
  item.kind = 7;
  test::LogCapture log;
  EXPECT_FALSE(list.AddItem(item, -1));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(log.Count(Log::kErr, "CBackstageListBoxItemFactory::CreateHeapCopy",
                      "Unknown BackstageListBoxItem type (7)"),
            1);
}

TEST_F(BackstageListBoxTest, RemoveItemLeavesARowWithoutItem) {
  CBackstageListBox list;
  ASSERT_TRUE(list.AddItem(Small(0), -1));
  // Goes past AddItem to make a row with a null item, a state the list must put up with.
  ASSERT_EQ(list.InsertRow(1, nullptr), 1);
  ASSERT_TRUE(list.AddItem(Small(2), -1));
  ASSERT_EQ(list.SetCurSel(2), 2);

  EXPECT_EQ(list.GetItem(1), nullptr);
  // Removal needs an item: the row exists, yet the call fails and leaves the row in place.
  EXPECT_FALSE(list.RemoveItem(1));
  EXPECT_EQ(Values(list), (std::vector<std::int64_t>{0, -1, 2}));
  // With three rows, 3 is the first index past the end.
  EXPECT_FALSE(list.RemoveItem(3));
  EXPECT_FALSE(list.RemoveItem(-1));

  // The selection stays on its row when a row above it goes.
  EXPECT_TRUE(list.RemoveItem(0));
  EXPECT_EQ(Values(list), (std::vector<std::int64_t>{-1, 2}));
  // The selected index moves from 2 to 1 as the rows close up, and the selected item remains the
  // one with value 2.
  ASSERT_NE(list.GetSelectedItem(), nullptr);
  EXPECT_EQ(list.GetSelectedItem()->value, 2);
  EXPECT_TRUE(list.RemoveItem(1));
  EXPECT_EQ(list.GetSelectedItem(), nullptr);
  // Removing the selected row clears the selection instead of passing it to a neighbour.
  EXPECT_EQ(list.GetCurSel(), -1);

  // One row is left, the one without item that RemoveItem refused; RemoveAll clears that kind too.
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(BackstageListBoxTest, ColoursFollowTheDrawType) {
  struct Case {
    int drawType;
    fw::ColorRef back;
  };
  const Case cases[] = {{Item::kNormal, kWhite},
                        {Item::kSelected, fw::MakeColor(194, 213, 242)},
                        {Item::kHovered, fw::MakeColor(213, 225, 242)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawType);
    auto item = Small(0);
    // Start values that match none of the expected colours, so a colour the call fails to write is
    // noticed.
    fw::ColorRef text = 1;
    fw::ColorRef back = 2;
    item._GetColorsForRiraType(c.drawType, text, back);
    // The text colour is the same in all three draw types; the background alone tells them apart.
    EXPECT_EQ(text, fw::MakeColor(38, 38, 38));
    EXPECT_EQ(back, c.back);
  }
  // An unknown draw type leaves the caller's colours.
  auto item = Small(0);
  fw::ColorRef text = 1;
  fw::ColorRef back = 2;
  test::LogCapture log;
  // 3 is no known draw type. The two outputs keep 1 and 2, so a caller has to set usable colours
  // beforehand.
  item._GetColorsForRiraType(3, text, back);
  EXPECT_EQ(text, 1u);
  EXPECT_EQ(back, 2u);
  EXPECT_EQ(
      log.Count(Log::kErr, "CBackstageListBoxItem::_GetColorsForRiraType", "Unknown RiraType (3)"),
      1);
}

TEST_F(BackstageListBoxTest, RowsArePaintedInTheColoursOfTheirState) {
  const auto image = Square(fw::MakeColor(200, 0, 0));
  CBackstageListBoxItemLarge large(0, L"Large", nullptr, 0, L"", {}, image);
  CBackstageListBoxItemMedium medium(0, L"Medium", L"Second", nullptr, 1, L"", image);
  CBackstageListBoxItemSmall small(0, L"Small", 2, nullptr, L"", image);
  CBackstageListBoxItemSeparator separator;
  // The small item goes in twice and becomes two rows. Row 2 will be hovered and row 4 stays
  // normal, which shows that the state belongs to the row's own copy.
  Build({&large, &medium, &small, &separator, &small});
  list_.SetCurSel(1);
  // Selection and hover are put on different rows, so one painting shows both colours next to
  // normal rows.
  Move(5, list_.GetItemRect(2).top + 2);

  struct Row {
    int row;
    fw::ColorRef back;
  };
  const Row rows[] = {{0, kWhite},
                      {1, fw::MakeColor(194, 213, 242)},
                      {2, fw::MakeColor(213, 225, 242)},
                      {3, kWhite},
                      {4, kWhite}};
  const fw::ImageBuffer painted = Paint();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    const fw::Rect rect = list_.GetItemRect(r.row);
    // The right end of a row holds no text.
    EXPECT_EQ(At(painted, kListWidth - 2, rect.top + 1), r.back);
    // A separator has neither image nor title to look for.
    if (r.row == 3) continue;
    // The image sits 8 pixels in (8 for small rows too), centred on the row and cut to it.
    const int imageTop = rect.top + rect.Height() / 2 - 16;
    const int middle = rect.top + rect.Height() / 2;
    // The large row spans 0 to 54, so its image starts at 27 - 16 = 11. The small row starts at 97
    // and is 26 high: 97 + 13 - 16 = 94 lies above the row, so the test looks at 97, and at 122
    // instead of 125 at the lower end. Columns 8 to 39 make up the image's 32 pixels.
    EXPECT_EQ(At(painted, 8, std::max(imageTop, rect.top)), fw::MakeColor(200, 0, 0));
    EXPECT_EQ(At(painted, 39, std::min(imageTop + 31, rect.bottom - 1)), fw::MakeColor(200, 0, 0));
    EXPECT_EQ(At(painted, 7, middle), r.back);
    EXPECT_EQ(At(painted, 40, middle), r.back);
    // The title lies right of the image: some pixel there is darker than the background.
    bool text = false;
    // Starts well right of the image's last column, 39, so that the image cannot pass for text.
    // The search stops at the first pixel that differs from the background.
    for (int x = 56; x < 120 && !text; ++x)
      for (int y = rect.top; y < rect.bottom && !text; ++y) text = At(painted, x, y) != r.back;
    EXPECT_TRUE(text);
  }
  // The small row's image, taller than the row, stays inside it.
  EXPECT_EQ(At(painted, 20, list_.GetItemRect(2).top - 1), fw::MakeColor(194, 213, 242));
  EXPECT_EQ(At(painted, 20, list_.GetItemRect(2).bottom), kWhite);
  // Below the rows the list is white.
  EXPECT_EQ(At(painted, 5, list_.GetItemRect(4).bottom + 3), kWhite);
}

TEST_F(BackstageListBoxTest, ASeparatorIsNeverHighlighted) {
  CBackstageListBoxItemSeparator separator;
  const auto small = Small(0);
  Build({&small, &separator});
  Move(5, 5);
  // Selects the separator as well, so the painting below proves that neither hover nor selection
  // colours it.
  list_.SetCurSel(1);
  Move(5, list_.GetItemRect(1).top + 2);
  // Moving onto the separator keeps the row before it highlighted.
  EXPECT_EQ(Hovered(), (std::vector<bool>{true, false}));

  const fw::ImageBuffer painted = Paint();
  const fw::Rect rect = list_.GetItemRect(1);
  const int line = rect.top + rect.Height() / 2;
  // Both ends and the middle: the line runs the full width without a margin.
  for (int x : {0, kListWidth / 2, kListWidth - 1}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(At(painted, x, line), fw::MakeColor(225, 225, 225));
    EXPECT_EQ(At(painted, x, line - 1), kWhite);
    EXPECT_EQ(At(painted, x, line + 1), kWhite);
    EXPECT_EQ(At(painted, x, rect.top), kWhite);
  }
}

TEST_F(BackstageListBoxTest, HoverFollowsTheMouse) {
  const auto a = Small(0);
  const auto b = Small(1);
  Build({&a, &b});
  // The first row is 26 high, so this is y = 29, three pixels into the second row.
  const int secondRow = list_.GetItemRect(1).top + 3;
  struct Step {
    const char* name;
    int x;
    int y;
    std::vector<bool> hovered;
  };
  const Step steps[] = {
      {"onto the first row", 5, 3, {true, false}},
      {"within the first row", 50, 10, {true, false}},
      {"onto the second row", 5, secondRow, {false, true}},
      {"below the rows", 5, 200, {false, false}},
      {"back onto the first row", 5, 3, {true, false}},
  };
  // The steps share one list, and each starts from the hover the step before it left. The last one
  // hovers a row again, so that the leave event has something to clear.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Move(step.x, step.y);
    EXPECT_EQ(Hovered(), step.hovered);
  }
  // Leaving the window comes as a Qt event, not as a mouse move, and has to clear the hover by
  // itself.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(list_.Widget(), &leave);
  EXPECT_EQ(Hovered(), (std::vector<bool>{false, false}));
}

TEST_F(BackstageListBoxTest, ClicksSelectRowsAndTellTheParent) {
  const auto a = Small(0);
  const auto b = Small(1);
  Build({&a, &b});
  // Setting the selection from code tells the parent nothing: the command list is still empty
  // after the click below.
  list_.SetCurSel(0);

  // Below the last row: nothing changes, nothing is told, the focus stays away.
  Click(5, list_.GetItemRect(1).bottom + 5);
  EXPECT_EQ(list_.GetCurSel(), 0);
  EXPECT_TRUE(parent_.commands.empty());
  EXPECT_FALSE(list_.HasFocus());

  // The first click landed at y = 57, under the two rows that end at 52; this one, at y = 27, hits
  // row 1.
  Click(5, list_.GetItemRect(1).top + 1);
  EXPECT_EQ(list_.GetCurSel(), 1);
  // Checked with ASSERT because the next lines read the first entry.
  ASSERT_EQ(parent_.commands.size(), 1u);
  EXPECT_EQ(msg::LowWord(parent_.commands[0]), 40586u);
  EXPECT_EQ(msg::HighWord(parent_.commands[0]), CBackstageListBox::kSelChange);
}

TEST_F(BackstageListBoxTest, AnEmptyListShowsItsEmptyText) {
  Build({});
  const fw::ImageBuffer blank = Paint();
  // A sample every 7 pixels is enough to show that an empty list without a text paints plain
  // white.
  for (int y = 0; y < 250; y += 7)
    for (int x = 0; x < kListWidth; x += 7) ASSERT_EQ(At(blank, x, y), kWhite);

  list_.SetEmptyText(L"No items");
  const fw::ImageBuffer painted = Paint();
  // The bounds start inside out, so the first coloured pixel sets all four. If no text is painted,
  // right stays at -1 and the check after the loops fails.
  int left = kListWidth, right = -1, top = 250, bottom = -1;
  fw::ColorRef darkest = kWhite;
  for (int y = 0; y < 250; ++y) {
    for (int x = 0; x < kListWidth; ++x) {
      const fw::ColorRef color = At(painted, x, y);
      if (color == kWhite) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      // The green channel serves as the measure of darkness; smoothed glyph edges are lighter than
      // the full text colour and do not win.
      if (fw::GreenOf(color) < fw::GreenOf(darkest)) darkest = color;
    }
  }
  ASSERT_GE(right, left);
  // Grey, never darker than the text colour; centred both ways.
  EXPECT_EQ(darkest, fw::MakeColor(127, 127, 127));
  // For a centred text the left and right margins match, so left + right comes to about 300: 120
  // and 179 give 299. The tolerance of 4 on the sum allows the centre to be off by 2 pixels.
  EXPECT_NEAR(left + right, kListWidth, 4);
  EXPECT_NEAR(top + bottom, 250, 6);

  // Rows take the place of the text.
  ASSERT_TRUE(list_.AddItem(CBackstageListBoxItemSeparator(), -1));
  const fw::ImageBuffer rows = Paint();
  EXPECT_EQ(At(rows, left + (right - left) / 2, 125), kWhite);
}

TEST_F(BackstageListBoxTest, ALargeRowWithoutIconShowsABandOnly) {
  CBackstageListBoxItemLarge large(0, L"No icon here", nullptr, 0, L"");
  // The item has a title, but with neither icon nor image the row paints just its background. All
  // 55 lines must have the selection colour, without one pixel of text.
  Build({&large});
  list_.SetCurSel(0);
  const fw::ImageBuffer painted = Paint();
  for (int y = 0; y < 55; ++y)
    for (int x = 0; x < kListWidth; ++x)
      ASSERT_EQ(At(painted, x, y), fw::MakeColor(194, 213, 242)) << x << "," << y;
}

TEST_F(BackstageListBoxTest, RowIconsComeFromTheIconResourcesOnce) {
  // Icon 501: a green 20 x 20 PNG; no other icon exists.
  QImage green(20, 20, QImage::Format_ARGB32);
  green.fill(QColor(0, 160, 0));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The icon is encoded into memory, since the resource provider below hands out file bytes, not
  // decoded images.
  ASSERT_TRUE(green.save(&buffer, "PNG"));
  int loads = 0;
  fw::ui::Resources::SetProvider(
      [&](std::wstring_view kind,
          std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
        if (kind != L"icons" || name != L"501") return std::nullopt;
        // Counts successful requests for 501 and nothing else; the requests for 502 end one line
        // earlier and do not disturb the count.
        ++loads;
        return fw::ui::Resources::Bytes(png.begin(), png.end());
      });
  CBackstageListBoxItemLarge withIcon(501, L"With icon", nullptr, 0, L"");
  CBackstageListBoxItemLarge missing(502, L"Missing", nullptr, 1, L"");
  Build({&withIcon, &missing});
  Paint();
  // The second painting has to reuse the icon that the first one loaded, so the count stays at 1.
  const fw::ImageBuffer painted = Paint();
  // The provider refers to locals of this test, png and loads, so it must be gone before they are.
  fw::ui::Resources::SetProvider({});
  EXPECT_EQ(loads, 1);

  // Centred on its row, 8 pixels in, in its own size; the title 24 pixels right of it.
  const int top = 55 / 2 - 10;
  EXPECT_EQ(At(painted, 8, top), fw::MakeColor(0, 160, 0));
  EXPECT_EQ(At(painted, 27, top + 19), fw::MakeColor(0, 160, 0));
  EXPECT_EQ(At(painted, 28, top), kWhite);
  EXPECT_EQ(At(painted, 8, top - 1), kWhite);
  bool title = false;
  for (int x = 44; x < 100 && !title; ++x)
    for (int y = 0; y < 55 && !title; ++y) title = At(painted, x, y) != kWhite;
  EXPECT_TRUE(title);
  // The row without icon shows nothing at all.
  for (int y = 55; y < 110; ++y)
    for (int x = 0; x < kListWidth; ++x) ASSERT_EQ(At(painted, x, y), kWhite) << x << "," << y;
}

TEST_F(BackstageListBoxTest, ANestedNotificationIsNotPassedOn) {
  const auto a = Small(0);
  const auto b = Small(1);
  Build({&a, &b});
  // The parent answers the first notification with a click on the first row.
  parent_.SetMessageHandler(msg::kCommand, [this](std::uintptr_t wParam, std::intptr_t) {
    // Takes the place of the fixture's handler, so it records the command itself before it clicks.
    parent_.commands.push_back(wParam);
    // Runs while the list is still inside its first notification. The size check stops the handler
    // from clicking again on later ones.
    if (parent_.commands.size() == 1) Click(5, 2);
    return 1;
  });
  Click(5, list_.GetItemRect(1).top + 1);
  // The nested click does select row 0; what is held back is its notification, so the parent has a
  // single command.
  EXPECT_EQ(list_.GetCurSel(), 0);
  EXPECT_EQ(parent_.commands.size(), 1u);
  // Once handled, the next one passes.
  Click(5, list_.GetItemRect(1).top + 1);
  // The selection moves from row 0 to row 1 and is told again, which shows that the block ends
  // with the first notification. With two commands recorded, the handler does not click.
  EXPECT_EQ(parent_.commands.size(), 2u);
}

TEST_F(BackstageListBoxTest, TheListFontsAreSegoeUi) {
  struct Case {
    const std::shared_ptr<const fw::Font>& font;
    int height;
  };
  const Case cases[] = {{list_.TitleFont(), 22}, {list_.TextFont(), 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    ASSERT_NE(c.font, nullptr);
    EXPECT_EQ(std::wstring(c.font->Description().faceName), L"Segoe UI");
    EXPECT_EQ(c.font->Description().weight, 500);
    EXPECT_EQ(c.font->Description().height, c.height);
    // The description keeps the face name asked for, while Family reports Liberation Sans, so the
    // two must not be used for one another.
    EXPECT_EQ(c.font->Family(), "Liberation Sans");
  }
}

}  // namespace
}  // namespace frame_backstage_list_box_test
