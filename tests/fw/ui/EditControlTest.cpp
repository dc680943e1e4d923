// The framework edit control (lines of wrapped text, positions, selection, undoable replace,
// change notices to the parent, printing, the mark layer), the run-time context menu and the
// buffered drawing context.
#include "fw/ui/EditControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <memory>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/BufferDC.h"
#include "fw/ui/PopupMenu.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_edit_control_test {
namespace {

namespace msg = fw::ui::msg;
using fw::ui::EditControl;

// Steps down by the stride, which counts bytes, and only then across in 32-bit pixels; for (5, 6)
// that is 6 strides and 20 bytes. Nothing is checked, so the point must lie inside the image.
std::uint32_t Pixel(const fw::ImageBuffer& image, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(image.Data() + y * image.Stride())[x];
}

class EditControlTest : public ::testing::Test {
 protected:
  // Runs before the first fixture is built, so the application exists when parent_ is made. The
  // pointer is released and kept for the rest of the process; the null check prevents a second one
  // if the suite is run again.
  static void SetUpTestSuite() {
    if (app_ == nullptr) app_ = test::MakeTestApp(true).release();
  }
  void SetUp() override {
    // Large enough to hold the edits placed at (5, 5), the largest being 300 wide. A child widget
    // becomes visible only when its parent is, so the parent is shown first.
    parent_.Move(0, 0, 400, 300);
    parent_.Show();
  }
  // The width and height are those of the control's rectangle, not of the text area inside it. The
  // id 9 comes back in the parent's change notices. The caller owns the edit and lets it go at the
  // end of the test body, before parent_ is destroyed.
  std::unique_ptr<EditControl> Make(std::uint32_t style, int width, int height) {
    auto edit =
        std::make_unique<EditControl>(&parent_, style, fw::Rect{5, 5, 5 + width, 5 + height}, 9);
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps text widths from changing with the screen's resolution.
    font.setPixelSize(14);
    edit->Widget()->setFont(font);
    edit->Show();
    // Handles the pending show and layout events, so that positions asked for next belong to the
    // final size.
    QApplication::processEvents();
    return edit;
  }
  static inline fw::ui::Application* app_ = nullptr;
  fw::ui::Window parent_;
};

// Positions count the characters of Text(), also past a character beyond 16 bits (two units
// in Qt): selecting and replacing after one changes what the caller meant, nothing else.
TEST_F(EditControlTest, PositionsCountCharactersBeyondSixteenBitsOnce) {
  for (const std::uint32_t style : {0u, EditControl::kMultiline}) {
    SCOPED_TRACE(style);
    auto edit = Make(style, 300, 60);
    // Counted in characters, the emoji is 2 and "dog" is 4 to 7, 12 in all. Counted in Qt's units
    // everything after the emoji is one further on, and 4 to 7 would select " do".
    edit->SetEditText(L"a \U0001F600 dog! cat");
    QApplication::processEvents();
    EXPECT_EQ(edit->TextLength(), 12);
    edit->SetSel(4, 7);  // "dog"
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
    edit->ReplaceSel(L"bird");
    EXPECT_EQ(edit->Text(), L"a \U0001F600 bird! cat");
    EXPECT_GT(edit->PosFromChar(3).x, edit->PosFromChar(2).x);
    EXPECT_EQ(edit->TextLength(), 13);
    // With "bird" the length is 13. Position 13, after the last character, is still a place; 14 is
    // past the end and answers (-1, -1).
    EXPECT_EQ(edit->PosFromChar(14), (fw::Point{-1, -1}));
    EXPECT_NE(edit->PosFromChar(13), (fw::Point{-1, -1}));
    if (style != 0) {
      EXPECT_EQ(edit->LineFromChar(13), 0);
      EXPECT_EQ(edit->LineIndex(0), 0);
    }
  }
}

// Laid out right to left, a later word of an Arabic text lies left of an earlier one, in a
// single-line edit as in a multi-line one.
TEST_F(EditControlTest, RightToLeftTextRunsToTheLeft) {
  for (const std::uint32_t style : {0u, EditControl::kMultiline}) {
    SCOPED_TRACE(style);
    auto edit = Make(style, 300, 60);
    edit->Widget()->setLayoutDirection(Qt::RightToLeft);
    // Three words of 4, 3 and 4 letters with a space between, so they start at positions 0, 5 and
    // 9.
    edit->SetEditText(L"\u0643\u0644\u0645\u0629 \u062E\u0637\u0623 \u0643\u0628\u064A\u0631");
    QApplication::processEvents();
    const int first = edit->PosFromChar(0).x;
    const int second = edit->PosFromChar(5).x;
    const int third = edit->PosFromChar(9).x;
    EXPECT_GT(first, second);
    EXPECT_GT(second, third);
    // The caret's place does not move the others.
    edit->SetSel(9, 9);
    QApplication::processEvents();
    EXPECT_EQ(edit->PosFromChar(5).x, second);
  }
}

// The text comes back as it was set: no-break spaces stay, line breaks are "\n".
TEST_F(EditControlTest, TextKeepsNoBreakSpaces) {
  for (const std::uint32_t style : {0u, EditControl::kMultiline}) {
    SCOPED_TRACE(style);
    auto edit = Make(style, 300, 60);
    // Only the multi-line edit gets a line break; the single-line one has an ordinary space there,
    // so both texts can come back unchanged.
    const std::wstring text = style != 0 ? L"10\u00A0km\nnorth" : L"10\u00A0km north";
    edit->SetEditText(text);
    EXPECT_EQ(edit->Text(), text);
    // The no-break space is position 2, so 3 to 5 selects "km" alone. The replacement must leave
    // the character before it as it was.
    edit->SetSel(3, 5);
    edit->ReplaceSel(L"mi");
    EXPECT_EQ(edit->Text().substr(0, 5), L"10\u00A0mi");
  }
}

TEST_F(EditControlTest, WrappedLinesHaveTheirIndexesAndPositions) {
  auto edit = Make(EditControl::kMultiline, 160, 120);
  // The first paragraph has 39 characters, 0 to 38, and the break is 39, so "nine" starts at 40.
  // Where the paragraph wraps depends on the font, so the lines between are checked only against
  // each other.
  edit->SetEditText(L"one two three four five six seven eight\nnine");
  QApplication::processEvents();
  const int lines = edit->LineCount();
  ASSERT_GE(lines, 3);  // the first paragraph wraps
  EXPECT_EQ(edit->LineIndex(0), 0);
  EXPECT_EQ(edit->LineIndex(lines - 1), 40);
  EXPECT_EQ(edit->LineIndex(lines), -1);
  // Below any valid top, so the first line passes even at y = 0.
  int previousTop = -1;
  for (int line = 0; line < lines; ++line) {
    SCOPED_TRACE(line);
    const int index = edit->LineIndex(line);
    ASSERT_GE(index, 0);
    // The first character after a wrap must count to the new line, not to the end of the one
    // before.
    EXPECT_EQ(edit->LineFromChar(index), line);
    const fw::Point at = edit->PosFromChar(index);
    EXPECT_GT(at.y, previousTop);
    EXPECT_EQ(at.x, edit->PosFromChar(0).x);  // every line starts at the left margin
    previousTop = at.y;
  }
  EXPECT_EQ(edit->PosFromChar(edit->TextLength() + 1), (fw::Point{-1, -1}));
  EXPECT_GT(edit->PosFromChar(3).x, edit->PosFromChar(0).x);
  // The message and the method must give the same answer; a position sent back by message is
  // packed into one value with MakeLParam.
  EXPECT_EQ(edit->SendMessage(EditControl::kEmLineIndex, 1), edit->LineIndex(1));
  const fw::Point p = edit->PosFromChar(4);
  EXPECT_EQ(edit->SendMessage(EditControl::kEmPosFromChar, 4), msg::MakeLParam(p.x, p.y));
}

TEST_F(EditControlTest, SelectionReplaceAndTogglingUndo) {
  for (const std::uint32_t style : {0u, EditControl::kMultiline}) {
    SCOPED_TRACE(style);
    auto edit = Make(style, 200, 60);
    edit->SetEditText(L"hello world");
    edit->SetSel(6, 11);
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    edit->ScrollCaret();  // keeps the selection
    edit->GetSel(start, end);
    EXPECT_EQ(end - start, 5);
    // The second argument decides whether the replacement can be undone; it is true here and false
    // further down.
    edit->ReplaceSel(L"there", true);
    EXPECT_EQ(edit->Text(), L"hello there");
    EXPECT_TRUE(edit->CanUndo());
    EXPECT_TRUE(edit->Undo());
    EXPECT_EQ(edit->Text(), L"hello world");
    // There is a single step that Undo swaps back and forth: "hello there", "hello world", then
    // "hello there" again.
    EXPECT_TRUE(edit->Undo());  // undo again redoes
    EXPECT_EQ(edit->Text(), L"hello there");
    edit->SetSel(0, 5);
    edit->ReplaceSel(L"HELLO", false);
    EXPECT_EQ(edit->Text(), L"HELLO there");
    // A replacement made without undo also discards the earlier step, so the change from "world"
    // to "there" can't be brought back either.
    EXPECT_FALSE(edit->CanUndo());
    // A start of -1 selects nothing, and both ends then read as the end that was given, 3.
    edit->SetSel(-1, 3);
    edit->GetSel(start, end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);
  }
}

TEST_F(EditControlTest, ChangesReachTheParentAsEnChange) {
  std::vector<std::uintptr_t> commands;
  parent_.SetMessageHandler(msg::kCommand, [&](std::uintptr_t w, std::intptr_t) {
    commands.push_back(w);
    return 0;
  });
  auto edit = Make(0, 200, 26);
  edit->SetEditText(L"abc");
  edit->SetSel(3, 3);
  edit->ReplaceSel(L"d");
  // Two notices for three calls: setting the text and replacing the selection each send one,
  // moving the selection sends none. Each carries the control's id and the notice code in one
  // value.
  EXPECT_EQ(commands, (std::vector<std::uintptr_t>(2, msg::MakeWParam(9, EditControl::kEnChange))));
  // The handler refers to the local vector, while parent_ lives on after the test body, so it is
  // removed first.
  parent_.SetMessageHandler(msg::kCommand, nullptr);
}

TEST_F(EditControlTest, PrintClientAndTheMarkLayerSizeRule) {
  auto edit = Make(0, 200, 26);
  edit->SetEditText(L"Wide text");
  const fw::Rect client = edit->EditClientRect();
  // Filled with 0, so a pixel that is no longer 0 was painted by PrintClient.
  fw::ImageBuffer printed(client.Width(), client.Height(), 0);
  auto dc = fw::DeviceContext::ForImage(printed);
  edit->PrintClient(*dc);
  // The pixels may be read only after the flush has brought the drawing into the image.
  dc->Flush();
  int dark = 0;
  for (int y = 0; y < printed.Height(); ++y)
    for (int x = 0; x < printed.Width(); ++x)
      if ((Pixel(printed, x, y) & 0xFF) < 0x80) ++dark;
  EXPECT_GT(dark, 20);                                                     // the text was painted
  EXPECT_NE(Pixel(printed, client.Width() - 2, client.Height() / 2), 0u);  // and its background

  // One pixel too wide: a layer that doesn't match the client area is not taken, and the edit
  // stays without one.
  edit->SetMarkLayer(fw::ImageBuffer(client.Width() + 1, client.Height(), 0));
  EXPECT_TRUE(edit->MarkLayer().IsEmpty());
  edit->SetMarkLayer(fw::ImageBuffer(client.Width(), client.Height(), 0xFFFF0000));
  EXPECT_FALSE(edit->MarkLayer().IsEmpty());
  // The layer shows over the painting, never in the printed picture.
  const QImage shown = edit->InputWidget()->grab().toImage();
  // The mask drops the alpha byte and leaves plain red, the layer's colour.
  EXPECT_EQ(shown.pixel(client.Width() / 2, client.Height() / 2) & 0xFFFFFF, 0xFF0000u);
  fw::ImageBuffer again(client.Width(), client.Height(), 0);
  auto dc2 = fw::DeviceContext::ForImage(again);
  edit->PrintClient(*dc2);
  dc2->Flush();
  // The same spot near the right edge that was checked before is printed again with the red layer
  // set, and must not be red.
  EXPECT_NE(Pixel(again, client.Width() - 2, client.Height() / 2) & 0xFFFFFF, 0xFF0000u);
  // Taking the layer hands the image to the caller with its pixels intact and leaves the edit
  // without one.
  const fw::ImageBuffer taken = edit->TakeMarkLayer();
  EXPECT_EQ(Pixel(taken, 0, 0), 0xFFFF0000u);
  EXPECT_TRUE(edit->MarkLayer().IsEmpty());
}

TEST_F(EditControlTest, PopupMenuSendsOnlyEnabledChoicesThroughSubMenus) {
  std::vector<std::uintptr_t> commands;
  parent_.SetMessageHandler(msg::kCommand, [&](std::uintptr_t w, std::intptr_t) {
    commands.push_back(w);
    return 0;
  });
  fw::ui::PopupMenu menu;
  menu.AppendItem(0, L"(none)", false);
  menu.AppendSubMenu(L"Sub", {{41, L"a", true, false, {}}, {42, L"b", false, false, {}}});
  menu.AppendSeparator();
  menu.AppendItem(43, L"c");
  EXPECT_NE(menu.Find(41), nullptr);
  // The first item was appended with id 0, yet it can't be found: 0 means no choice.
  EXPECT_EQ(menu.Find(0), nullptr);
  struct Case {
    unsigned chosen;
    unsigned answered;
  };
  // An enabled item inside the sub menu, a disabled one beside it, an enabled one at the top, an
  // id not in the menu, and nothing chosen. Only the enabled ones come back as chosen.
  const Case cases[] = {{41, 41}, {42, 0}, {43, 43}, {99, 0}, {0, 0}};
  fw::Point seen{};
  for (const Case& c : cases) {
    // The hook plays the user's choice. It is set anew for each case because it captures that
    // case, and it is cleared after the loop so that it doesn't outlive the menu.
    fw::ui::PopupMenu::SetTrackHook([&](const fw::ui::PopupMenu& m, fw::Point at) {
      EXPECT_EQ(&m, &menu);
      seen = at;
      return c.chosen;
    });
    EXPECT_EQ(menu.Track(parent_, fw::Point{7, 8}), c.answered) << c.chosen;
  }
  fw::ui::PopupMenu::SetTrackHook({});
  EXPECT_EQ(seen, (fw::Point{7, 8}));
  // A choice answered with 0 must not send a command either, so five rounds leave just two.
  EXPECT_EQ(commands, (std::vector<std::uintptr_t>{41, 43}));
  parent_.SetMessageHandler(msg::kCommand, nullptr);
}

TEST(BufferDCTest, CopiesOnceAtTheRectanglesPosition) {
  fw::ImageBuffer target(20, 20, 0);
  auto dc = fw::DeviceContext::ForImage(target);
  {
    // The rectangle is 4 wide and 3 high. The buffer counts from its own corner, so its (0, 0)
    // lands at (5, 6) of the target and its (1, 1) at (6, 7).
    fw::ui::CBufferDC buffer(*dc, fw::Rect{5, 6, 9, 9}, 0xFF0000FF);
    ASSERT_TRUE(buffer.IsValid());
    buffer.DC().FillRect(fw::Rect{0, 0, 1, 1}, *fw::Brush::Solid(255));
    EXPECT_EQ(Pixel(target, 5, 6), 0u);  // nothing before the flush
    buffer.Flush();
    dc->Flush();
    // The brush keeps red in its low byte, so 255 arrives as 0xFFFF0000 in the image, while the
    // buffer's background 0xFF0000FF is already in the image's own order.
    EXPECT_EQ(Pixel(target, 5, 6), 0xFFFF0000u);
    // (8, 8) is the last pixel inside; the right and bottom edges at 9 are outside, so (9, 9)
    // stays 0.
    EXPECT_EQ(Pixel(target, 8, 8), 0xFF0000FFu);
    EXPECT_EQ(Pixel(target, 9, 9), 0u);
    EXPECT_EQ(Pixel(target, 4, 6), 0u);
    // Drawing after the flush never reaches the target: the copy is made once.
    buffer.DC().FillRect(fw::Rect{1, 1, 2, 2}, *fw::Brush::Solid(255));
  }
  // The buffer is gone by now. Had its end copied again, (6, 7) would show the late red pixel
  // instead of the background.
  dc->Flush();
  EXPECT_EQ(Pixel(target, 6, 7), 0xFF0000FFu);
  // Left and right are both 3, so the rectangle is empty and the buffer reports itself as not
  // valid.
  fw::ui::CBufferDC none(*dc, fw::Rect{3, 3, 3, 8}, 0);
  EXPECT_FALSE(none.IsValid());
}

}  // namespace
}  // namespace fw_ui_edit_control_test
