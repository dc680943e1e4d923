// Scrolling and zoom of the form entry window: the scroll range (page edges with a margin, the
// vertical bar on negated y), line, page and thumb scrolling, the wheel, resizing, and the zoom
// remembered per formset master under "ZoomCmd_".
#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "settings/SettingKeysDisplay.h"

namespace formviews_wnd_form_entry_scroll_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormEntryFixture;
using test::FormEntryHost;

// Drives a form entry window inside a host with scroll messages, wheel messages and zoom commands,
// then reads the outcome back from the page's device rectangle, the visible logical rectangle, the
// bars' ScrollInfo and the stored zoom. Logical y falls towards the bottom of the page, so the
// vertical bar works on negated y while device y runs down as usual. The WndFormEntryScroll tests
// get an opened host from the fixture class; the others build their own to choose window size,
// form name or master first. Zoom steps share one stored setting per master, so the order of
// commands matters.
constexpr unsigned kZoomIn = 33419;
constexpr unsigned kZoomOut = 33420;
constexpr unsigned kZoomWidth = 33421;
constexpr unsigned kZoomFit = 33422;
constexpr unsigned kZoom100 = 33423;
// The setting stores the command number itself, so 33424 in the expectations below is this
// command, 33425 is kZoomHalf and 33421 is kZoomWidth.
constexpr unsigned kZoomThreeQuarters = 33424;
constexpr unsigned kZoomHalf = 33425;

// The device y of the page's top and bottom edges.
int PageTopY(FormEntryHost& host) { return host.Form().PageDeviceRect().top; }
int PageBottomY(FormEntryHost& host) { return host.Form().PageDeviceRect().bottom; }

// The position half of the message is 0, so for a thumb code the window has to take the position
// from the bar itself.
void Scroll(FormEntryHost& host, bool vertical, unsigned code) {
  host.Form().SendMessage(vertical ? msg::kVScroll : msg::kHScroll, msg::MakeWParam(code, 0), 0);
}

// Wheel messages carry screen coordinates, hence the conversion of the client point. The delta
// travels in the upper 16 bits and is masked to fit: -120 becomes 0xFF88.
void Wheel(FormEntryHost& host, int delta, fw::Point client = {20, 20}) {
  const fw::Point screen = host.Form().ClientToScreen(client);
  host.Form().SendMessage(msg::kMouseWheel,
                          msg::MakeWParam(0, static_cast<unsigned>(delta) & 0xFFFF),
                          msg::MakeLParam(screen.x, screen.y));
}

// A result of -1 means that nothing is stored for this master.
int StoredZoom(const std::wstring& master) { return setting::kFormZoomCommand.Get(master, -1); }

// Members are destroyed in reverse order, so the recording editors outlive the fixture data and
// the host that are built after them.
class WndFormEntryScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running on a window that did not open.
    ASSERT_EQ(host_.Open(fixture_), 1);
    host_.Form().CloseActiveEditor();
  }
  test::RecordingEditors editors_;
  FormEntryFixture fixture_;
  FormEntryHost host_;
};

// The margin is 360 units taken through the form's scale. With a page top of 0, a bottom of -15840
// and a margin of 360, the vertical range would run from -360 to 16200.
TEST_F(WndFormEntryScroll, TheBarsSpanThePageWithAMarginAndTheVerticalOneRunsDown) {
  const LRect page = fixture_.Sheet();
  const std::int32_t g = fixture_.Form().Qry_Scale().LuToRealRounded(360);
  ASSERT_GT(g, 0);
  const LRect visible = host_.Form().VisibleLogicalRect();
  // One pixel in logical units, rounded up: the tolerance for positions that went through whole
  // pixels.
  const std::int32_t lu = static_cast<std::int32_t>(std::ceil(host_.Form().Dc().luPerPixel));

  const fw::ui::ScrollInfo h = host_.HBar().GetScrollInfo();
  EXPECT_EQ(h.min, page.left - g);
  EXPECT_EQ(h.max, page.right + g);
  EXPECT_EQ(static_cast<std::int32_t>(h.page), visible.right - visible.left);
  EXPECT_NEAR(h.pos, visible.left, lu);

  const fw::ui::ScrollInfo v = host_.VBar().GetScrollInfo();
  EXPECT_EQ(v.min, -page.top - g);
  EXPECT_EQ(v.max, g - page.bottom);
  EXPECT_EQ(static_cast<std::int32_t>(v.page), visible.top - visible.bottom);
  EXPECT_NEAR(v.pos, -visible.top, lu);

  // Scrolling down moves the vertical position up the range.
  Scroll(host_, true, msg::kSbPageDown);
  EXPECT_GT(host_.VBar().GetScrollInfo().pos, v.pos);
}

TEST(WndFormEntryLines, LinesMoveTenPixelsAndPagesTheBarsPage) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  // A low window, so a page is well inside the page's length.
  FormEntryHost host(640, 200);
  ASSERT_EQ(host.Open(fixture), 1);
  const int height = host.Form().ClientRect().Height();
  // The steps build on one another, each measured from where the last one ended. The line up can
  // move its full 10 pixels because two lines down came before it; the net result is 10 pixels
  // down.
  struct Step {
    unsigned code;
    int moved;  // of the page's top edge, in pixels
  } const steps[] = {
      {msg::kSbLineDown, -10},     {msg::kSbLineDown, -10},  {msg::kSbLineUp, 10},
      {msg::kSbPageDown, -height}, {msg::kSbPageUp, height}, {msg::kSbEndScroll, 0},
  };
  for (const Step& step : steps) {
    const int before = PageTopY(host);
    Scroll(host, true, step.code);
    EXPECT_NEAR(PageTopY(host) - before, step.moved, 1) << "code " << step.code;
  }
  const int left = host.Form().PageDeviceRect().left;
  // The line code is the same for both directions; with the horizontal message it moves the page
  // 10 pixels to the left.
  Scroll(host, false, msg::kSbLineDown);
  EXPECT_EQ(host.Form().PageDeviceRect().left, left - 10);
}

// Since y grows upwards, the stop at the start lies one margin above the page top and the stop at
// the end one margin below the bottom. The loops send far more steps than needed, and one more
// line up must then change nothing.
TEST_F(WndFormEntryScroll, ScrollingTowardTheStartStopsAtThePageEdgeLessTheMargin) {
  const std::int32_t g = fixture_.Form().Qry_Scale().LuToRealRounded(360);
  const double s = host_.Form().Dc().luPerPixel;
  for (int i = 0; i < 400; ++i) Scroll(host_, true, msg::kSbLineUp);
  EXPECT_NEAR(host_.Form().VisibleLogicalRect().top, fixture_.Sheet().top + g, std::ceil(s));
  const int top = PageTopY(host_);
  Scroll(host_, true, msg::kSbLineUp);
  EXPECT_EQ(PageTopY(host_), top);
  for (int i = 0; i < 2000; ++i) Scroll(host_, true, msg::kSbPageDown);
  EXPECT_NEAR(host_.Form().VisibleLogicalRect().bottom, fixture_.Sheet().bottom - g, std::ceil(s));
}

TEST_F(WndFormEntryScroll, TheThumbBringsTheBarsPositionToTheWindowTop) {
  fw::ui::ScrollInfo info = host_.VBar().GetScrollInfo();
  const std::int32_t top = host_.Form().VisibleLogicalRect().top;
  const double s = host_.Form().Dc().luPerPixel;
  // Limits the write to the position, so the bar's range and page stay as they are.
  info.mask = fw::ui::ScrollInfo::kPos;
  // Adding 3000 on the negated axis lowers the logical top by 3000.
  info.pos += 3000;
  host_.VBar().SetScrollInfo(info);
  Scroll(host_, true, msg::kSbThumbPosition);
  EXPECT_NEAR(host_.Form().VisibleLogicalRect().top, top - 3000, std::ceil(s));
}

// Only the sign of the delta counts: in a client 480 pixels high, -120 and -960 both move 60.
// Unlike line and page scrolling, the wheel stops with the page edge on the window edge, without
// the margin, so the top ends at 0 and the bottom at the client's bottom.
TEST_F(WndFormEntryScroll, TheWheelMovesAnEighthAndNeverPassesThePage) {
  const fw::Rect client = host_.Form().ClientRect();
  const int eighth = client.Height() / 8;
  // At the top of the page the wheel does not go further up.
  const int top = PageTopY(host_);
  Wheel(host_, 120);
  EXPECT_EQ(PageTopY(host_), top);
  Wheel(host_, -120);
  EXPECT_EQ(PageTopY(host_), top - eighth);
  // A large delta still moves one eighth.
  Wheel(host_, -960);
  EXPECT_EQ(PageTopY(host_), top - 2 * eighth);
  for (int i = 0; i < 200; ++i) Wheel(host_, -120);
  EXPECT_EQ(PageBottomY(host_), client.bottom);
  for (int i = 0; i < 200; ++i) Wheel(host_, 120);
  EXPECT_EQ(PageTopY(host_), 0);
}

TEST_F(WndFormEntryScroll, AWheelOverAnotherWindowScrollsThatWindow) {
  FormEntryFixture other;
  // Beside the first host on Qt's 800 by 600 offscreen screen.
  FormEntryHost second(100, 100);
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  second.Move(680, 0, 100 + bar, 100 + bar);
  ASSERT_EQ(second.Open(other), 1);
  // Handles the pending events before any position is read.
  FormEntryHost::Pump();
  const int ownTop = PageTopY(host_);
  const int otherTop = PageTopY(second);
  const fw::Point over = second.Form().ClientToScreen(fw::Point{30, 30});
  // The point lies outside the first form, but Wheel turns it back into the same screen point. The
  // message is thus sent to the first form while the pointer is over the second, and the pointer
  // decides which one scrolls.
  const fw::Point inOwn = host_.Form().ScreenToClient(over);
  Wheel(host_, -120, inOwn);
  EXPECT_EQ(PageTopY(host_), ownTop);
  EXPECT_LT(PageTopY(second), otherTop);
}

// A direct child of the form hears one message for one ScrollBy call.
TEST_F(WndFormEntryScroll, AScrollTellsTheChildWindows) {
  fw::ui::Window child(&host_.Form());
  int heard = 0;
  child.SetMessageHandler(msg::kFormScrolled, [&heard](std::uintptr_t, std::intptr_t) {
    ++heard;
    return 0;
  });
  host_.Form().ScrollBy(0, -20);
  EXPECT_EQ(heard, 1);
}

TEST_F(WndFormEntryScroll, ResizingRefreshesTheBarsAndRelocatesTheEditors) {
  // Drops the relocations recorded so far, so the count below belongs to the resize alone and must
  // match the number of editors.
  editors_.calls.relocations.clear();
  const unsigned page = host_.VBar().GetScrollInfo().page;
  host_.Form().Move(0, 0, 640, 240);
  FormEntryHost::Pump();
  EXPECT_LT(host_.VBar().GetScrollInfo().page, page);
  EXPECT_EQ(editors_.calls.relocations.size(), host_.Form().Editors().size());
}

// Three-quarter, half and full width are remembered; 100%, zoom in, zoom out and fit leave the
// stored value alone.
TEST(WndFormEntryZoom, TheRememberedZoomIsStoredPerMasterAndRestoredForItsForms) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  const std::int32_t secondForm = fixture.AddSecondForm();
  FormEntryHost host;
  ASSERT_EQ(host.Open(fixture), 1);
  const double widthZoom = host.Form().Dc().zoom;

  // The first step stores 33424, so the four commands after it can show that they do not overwrite
  // it. The last step returns to three-quarter width, which the second form is then expected to
  // open with.
  struct Step {
    unsigned command;
    int stored;  // what "ZoomCmd_master.frm" holds afterwards
  } const steps[] = {
      {kZoomThreeQuarters, 33424}, {kZoom100, 33424},           {kZoomIn, 33424},
      {kZoomOut, 33424},           {kZoomFit, 33424},           {kZoomHalf, 33425},
      {kZoomWidth, 33421},         {kZoomThreeQuarters, 33424},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(host.Form().ExecuteCommand(step.command));
    EXPECT_EQ(StoredZoom(L"master.frm"), step.stored) << step.command;
  }
  const double threeQuarters = host.Form().Dc().zoom;
  EXPECT_NE(threeQuarters, widthZoom);
  // Another form of the formset opens at three-quarter width.
  FormEntryHost other;
  ASSERT_EQ(other.Open(fixture.Document(), secondForm), 1);
  EXPECT_DOUBLE_EQ(other.Form().Dc().zoom, threeQuarters);
  // 100% is not remembered.
  host.Form().ExecuteCommand(kZoom100);
  EXPECT_NEAR(host.Form().Dc().zoom, 1.0, 1e-3);
  EXPECT_EQ(StoredZoom(L"master.frm"), 33424);
}

TEST(WndFormEntryZoom, AnEmptyMasterFitsTheWidthAndWritesNothing) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  FormEntryHost reference;
  ASSERT_EQ(reference.Open(fixture), 1);
  const double widthZoom = reference.Form().Dc().zoom;
  // Leaves 33425 under "master.frm". The second host must neither open at that zoom nor replace
  // the value.
  reference.Form().ExecuteCommand(kZoomHalf);

  fixture.SetMaster(L"");
  FormEntryHost host;
  ASSERT_EQ(host.Open(fixture), 1);
  EXPECT_DOUBLE_EQ(host.Form().Dc().zoom, widthZoom);
  // Ends on kZoomWidth, so a write that still went to "master.frm" would leave 33421 instead of
  // 33425.
  for (const unsigned command : {kZoomThreeQuarters, kZoomHalf, kZoomWidth})
    host.Form().ExecuteCommand(command);
  EXPECT_EQ(StoredZoom(L""), -1);
  EXPECT_EQ(StoredZoom(L"master.frm"), 33425);
}

TEST(WndFormEntryZoom, OnAttachmentMetadataZoomInAndOutAreOffAndFitFitsTheWidth) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  fixture.Form().SetName(L"Attachment Metadata");
  FormEntryHost host;
  ASSERT_EQ(host.Open(fixture), 1);
  const double widthZoom = host.Form().Dc().zoom;
  EXPECT_FALSE(host.Form().QueryCommandState(kZoomIn).enabled);
  EXPECT_FALSE(host.Form().QueryCommandState(kZoomOut).enabled);
  host.Form().ExecuteCommand(kZoomIn);
  host.Form().ExecuteCommand(kZoomOut);
  EXPECT_DOUBLE_EQ(host.Form().Dc().zoom, widthZoom);
  // Leaves the fitted width first; otherwise the fit command below would have nothing to change.
  host.Form().ExecuteCommand(kZoomHalf);
  ASSERT_NE(host.Form().Dc().zoom, widthZoom);
  host.Form().ExecuteCommand(kZoomFit);
  EXPECT_DOUBLE_EQ(host.Form().Dc().zoom, widthZoom);

  // The name is looked up when the state is queried: renaming the form turns zoom in back on
  // without reopening it.
  fixture.Form().SetName(FormEntryFixture::kFormName);
  EXPECT_TRUE(host.Form().QueryCommandState(kZoomIn).enabled);
}

TEST(WndFormEntryZoom, OnImageMetadataTheZoomsGoToTheImagePane) {
  test::RecordingEditors editors;
  FormEntryFixture fixture;
  fixture.Form().SetName(L"Image Metadata");
  FormEntryHost host;
  // The attachment view's drawing pane, found among the host's descendants by its id.
  fw::ui::Window pane(&host);
  pane.Widget()->setObjectName(QStringLiteral("4116"));
  std::vector<std::uintptr_t> commands;
  pane.SetMessageHandler(fw::ui::msg::kCommand, [&commands](std::uintptr_t w, std::intptr_t) {
    commands.push_back(w);
    return 0;
  });
  ASSERT_EQ(host.Open(fixture), 1);
  const double zoom = host.Form().Dc().zoom;
  for (unsigned command : {kZoomIn, kZoomOut, kZoomFit}) host.Form().ExecuteCommand(command);
  // Lets commands still waiting in the queue reach the pane before their order is compared.
  FormEntryHost::Pump();
  EXPECT_EQ(commands, (std::vector<std::uintptr_t>{kZoomIn, kZoomOut, kZoomFit}));
  EXPECT_DOUBLE_EQ(host.Form().Dc().zoom, zoom) << "the form itself keeps its zoom";
}

}  // namespace
}  // namespace formviews_wnd_form_entry_scroll_test
