// The legacy drawing editor window on fixture drawings of figure shapes: the mouse table, Enter
// under capture, the wheel, the zoom commands and their limits, the scroll bars of forms and
// diagrams, the private messages, command states and the commands the window prepares itself,
// and the XOR feedback that leaves the pixels as they were.
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/DrawingEditWnd.h"
#include "editor/EditPointDlg.h"
#include "EditorFixture.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/Resources.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/Touch.h"
#include "fw/ui/TransBmp.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/drawing/LayerEditor.h"
#include "model/cmd/CmdHistory.h"
#include "model/figure/CfPolyg.h"
#include "model/geom/Rect.h"
#include "model/geom/RectOps.h"
#include "model/shape/HandleCache.h"
#include "model/shape/PointEditor.h"
#include "resources/CommandIds.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "support/EnvVar.h"
#include "model/figure/CfRect.h"
#include "model/shape/Lasso.h"
#include "shapes/picture/Image.h"

namespace editor_drawing_edit_wnd_test {
namespace {

namespace msg = fw::ui::msg;
using test::RecordingLayer;

// These are unsigned like the message parameter, while the recorder keeps flags as int, hence the
// casts in the comparisons below. They must stay constexpr: the brace lists of int in the mouse
// table accept an unsigned value without a narrowing error just because it is a constant that
// fits.
constexpr unsigned kLeft = msg::kMkLButton;
constexpr unsigned kShift = msg::kMkShift;
constexpr unsigned kCtrl = msg::kMkControl;

// A test adds its drawings to document_, calls Bind to put a real window over one of them, and
// then drives that window by messages or commands. What comes out is read from two places: the
// recording layer, which lists the events, keys and commands it heard, and the window's own
// getters for zoom, centre and scroll area.
class DrawingEditWndTest : public test::EditorTest {
 protected:
  // The editor window bound to the scene.
  kDrawingEditWnd& Bind(kDrawing& drawing) {
    // On a second Bind in the same test the new window is built before the assignment destroys the
    // old one. The old scroll bars are replaced further down, when the window that held them is
    // already gone.
    editor_ = std::make_unique<kDrawingEditWnd>(parent_.get());
    EXPECT_TRUE(editor_->Create(fw::Rect{0, 0, kWidth - 20, kHeight - 20}, 4116));
    // The second argument chooses the direction, true being the vertical bar. The window gets
    // plain pointers to both bars and the fixture keeps ownership.
    horizontal_ = std::make_unique<fw::ui::ScrollBar>(parent_.get(), false, 4124);
    vertical_ = std::make_unique<fw::ui::ScrollBar>(parent_.get(), true, 4125);
    editor_->SetScrollBars(horizontal_.get(), vertical_.get());
    editor_->Show();
    // The drawing comes last, when the window is shown and has its bars:
    // DiagramBarsSpanTheScrollArea reads the bar ranges directly after Bind. The view is in fit
    // mode from here on, which ZoomCommandsAndTheirLimits checks.
    editor_->SetDrawing(document_.get(), L"", drawing.Qry_Id(), nullptr);
    return *editor_;
  }
  // Takes client coordinates in pixels. The message is sent, not posted, so the layer's record can
  // be read as soon as this returns.
  void Mouse(unsigned message, unsigned flags, int x, int y) {
    editor_->SendMessage(message, flags, msg::MakeLParam(x, y));
  }
  // The wheel message carries a screen position, unlike the button messages, so the client point
  // is converted first.
  void Wheel(int delta, fw::Point client) {
    const fw::Point screen = editor_->ClientToScreen(client);
    // The turn travels in the upper word. The cast makes -120 into 0xFFFFFF88, whose lower 16
    // bits, 0xFF88, read as a signed 16-bit number are -120 again.
    editor_->SendMessage(msg::kMouseWheel, msg::MakeWParam(0, static_cast<unsigned>(delta)),
                         msg::MakeLParam(screen.x, screen.y));
  }

  void TearDown() override {
    // The window holds plain pointers to the bars, so it goes before them, and the base fixture,
    // whose parent_ all three were built on, is torn down last.
    editor_.reset();
    horizontal_.reset();
    vertical_.reset();
    EditorTest::TearDown();
  }

  // Left to themselves, members are destroyed in reverse order, the bars before the window that
  // points to them. TearDown resets them by hand for that reason.
  std::unique_ptr<kDrawingEditWnd> editor_;
  std::unique_ptr<fw::ui::ScrollBar> horizontal_;
  std::unique_ptr<fw::ui::ScrollBar> vertical_;
};

// Sends the messages of each row to a new window and compares the events the layer heard, by
// number and by flags. As the rows show, 0 is a move, 1 a press, 2 a release, 3 a double click and
// 5 the right button's release.
TEST_F(DrawingEditWndTest, MouseTable) {
  struct Step {
    unsigned message;
    unsigned flags;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> kinds;      // heard by the layer, in order
    std::vector<int> lastFlags;  // the flags of each heard event
  };
  // The window keeps its own idea of a press. In the double click row the second press arrives as
  // kind 3 and ends the press, so the release after it is swallowed and the list is 1, 3. In the
  // last row the move comes without the left flag, yet is heard with it because a press is open
  // and Shift and Ctrl are both down.
  const Case cases[] = {
      {"release without press", {{msg::kLButtonUp, 0}}, {}, {}},
      {"press and release", {{msg::kLButtonDown, kLeft}, {msg::kLButtonUp, 0}}, {1, 2}, {kLeft, 0}},
      {"Shift+Ctrl press is a plain press",
       {{msg::kLButtonDown, kLeft | kShift | kCtrl}},
       {1},
       {kLeft}},
      {"Shift+Ctrl release has no flags",
       {{msg::kLButtonDown, kLeft}, {msg::kLButtonUp, kShift | kCtrl}},
       {1, 2},
       {kLeft, 0}},
      {"no release after a double click",
       {{msg::kLButtonDown, kLeft}, {msg::kLButtonDblClk, kLeft}, {msg::kLButtonUp, 0}},
       {1, 3},
       {kLeft, kLeft}},
      {"right release with the left held", {{msg::kRButtonUp, kLeft}}, {}, {}},
      {"right release", {{msg::kRButtonUp, 0}}, {5}, {0}},
      {"a move without a press loses the left flag", {{msg::kMouseMove, kLeft}}, {0}, {0}},
      {"a move during a press keeps it",
       {{msg::kLButtonDown, kLeft}, {msg::kMouseMove, kLeft}},
       {1, 0},
       {kLeft, kLeft}},
      {"Shift+Ctrl move is a left drag",
       {{msg::kLButtonDown, kLeft}, {msg::kMouseMove, kShift | kCtrl}},
       {1, 0},
       {kLeft, kLeft}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several rows end with the press still open. A new document and window per row keep that
    // press from turning the next row's move into a drag, and keep the record to this row's
    // events.
    document_.reset();
    layers_.clear();
    kDrawing& drawing = AddDrawing(L"Scene", 3);
    AddBox(drawing, LRect{0, 1000, 1000, 0});
    Bind(drawing);
    for (const Step& step : c.steps) Mouse(step.message, step.flags, 100, 100);
    // The whole list is compared, so an extra event fails the row just as a missing one does.
    EXPECT_EQ(Recorder().Kinds(), c.kinds);
    std::vector<int> flags;
    for (const RecordingLayer::Mouse& m : Recorder().mice) flags.push_back(m.flags);
    EXPECT_EQ(flags, c.lastFlags);
  }
}

TEST_F(DrawingEditWndTest, ShiftAltPressRunsTheLassoZoomFirst) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{0, 1000, 1000, 0});
  Bind(drawing);
  // The message flags sent here have bits for the left button and Shift but none for Alt, so the
  // state of Alt comes from the services' list of held keys.
  services_->keysDown = {EditorServices::kKeyAlt};
  Mouse(msg::kLButtonDown, kLeft | kShift, 50, 50);
  // An ASSERT, since front() on an empty vector is undefined.
  ASSERT_FALSE(Recorder().commands.empty());
  EXPECT_EQ(Recorder().commands.front(), static_cast<int>(kDrawingEditWnd::kCmdLassoZoom));
  EXPECT_EQ(Recorder().Kinds(), std::vector<int>{1});
  // The press still reaches the layer after the zoom command and keeps its Shift flag, whereas in
  // the mouse table Shift with Ctrl is stripped from a press.
  EXPECT_EQ(Recorder().mice.front().flags, static_cast<int>(kLeft | kShift));
}

TEST_F(DrawingEditWndTest, AutoScrollWhileTheCaptureIsHeldOutsideTheWindow) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{0, 1000, 1000, 0});
  kDrawingEditWnd& editor = Bind(drawing);
  const fw::Point outside = editor.ClientToScreen(fw::Point{-20, 50});
  // This moves the real pointer, which some platforms refuse. The position is read back through
  // the window's own function, and the test is skipped if it differs, because the tick works from
  // the pointer and not from a message's coordinates.
  QCursor::setPos(outside.x, outside.y);
  const fw::Point seen = editor.ScreenToClient(kDrawingIntWnd::CursorScreenPos());
  if (seen.x != -20 || seen.y != 50) GTEST_SKIP() << "the platform does not move the cursor";
  // The press must come before the tick: by the mouse table a move without an open press loses its
  // left flag, and the flag is checked below.
  Mouse(msg::kLButtonDown, kLeft, 50, 50);
  editor.SetCapture();
  const SPoint before = editor.ClientCentre();
  // A tick with the pointer left of the window scrolls 5 pixels right and moves with the left
  // button at the pointer's place held 5 pixels outside.
  editor.SendMessage(kDrawingEditWnd::kMsgAutoScroll);
  const SPoint after = editor.ClientCentre();
  // The centre moves left as the content moves right, so before minus after is positive. At 2
  // units a pixel the expected shift is 10 units, accepted within 3 to cover rounding to whole
  // pixels and units.
  EXPECT_NEAR(before.x - after.x, 5 * editor.Dc().luPerPixel, editor.Dc().luPerPixel + 1);
  // The pointer's y of 50 lies inside the window's height, so nothing scrolls vertically.
  EXPECT_EQ(before.y, after.y);
  ASSERT_FALSE(Recorder().mice.empty());
  EXPECT_EQ(Recorder().mice.back().kind, 0);
  EXPECT_EQ(Recorder().mice.back().flags, static_cast<int>(kLeft));
  // Without the capture a tick scrolls nothing.
  editor.ReleaseCapture();
  // The pointer has not moved since the first tick; the released capture is the one difference, so
  // it alone must stop the scrolling.
  editor.SendMessage(kDrawingEditWnd::kMsgAutoScroll);
  EXPECT_EQ(editor.ClientCentre(), after);
}

TEST_F(DrawingEditWndTest, TouchAndGestures) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  Bind(drawing);
  const fw::Point screen = editor_->ClientToScreen(fw::Point{60, 50});
  // A primary touch going down is a left press with the left-button flag; other points are not.
  fw::ui::TouchInputs touch;
  // Touch positions are in hundredths of a screen pixel, hence the factor 100. Of the three points
  // the second goes down but is not primary and the third is primary but just moves, so a single
  // press is expected.
  touch.inputs = {{screen.x * 100, screen.y * 100, fw::ui::kTouchDown | fw::ui::kTouchPrimary, 1},
                  {screen.x * 100, screen.y * 100, fw::ui::kTouchDown, 2},
                  {screen.x * 100, screen.y * 100, fw::ui::kTouchMove | fw::ui::kTouchPrimary, 3}};
  // The count goes in the first parameter and the address of a local in the second. That works
  // because SendMessage returns after the message has been handled.
  editor_->SendMessage(msg::kTouch, touch.inputs.size(), reinterpret_cast<std::intptr_t>(&touch));
  ASSERT_EQ(Recorder().Kinds(), std::vector<int>{1});
  EXPECT_EQ(Recorder().mice[0].flags, static_cast<int>(kLeft));
  EXPECT_EQ(Recorder().mice[0].point, editor_->ToLogical(fw::Point{60, 50}));
  // Closes the press begun by the touch; this is the 2 in the list of kinds compared below.
  Mouse(msg::kLButtonUp, 0, 60, 50);

  // A pan is consumed; a press-and-tap is the right button's release at its point.
  fw::ui::GestureInfo pan{fw::ui::kGesturePan, screen.x, screen.y, 0};
  // The result 1 marks the gesture as handled. The list below has no entry for the pan, so
  // consuming it sends nothing to the layer.
  EXPECT_EQ(editor_->SendMessage(msg::kGesture, pan.id, reinterpret_cast<std::intptr_t>(&pan)), 1);
  fw::ui::GestureInfo tap{fw::ui::kGesturePressAndTap, screen.x, screen.y, 0};
  editor_->SendMessage(msg::kGesture, tap.id, reinterpret_cast<std::intptr_t>(&tap));
  ASSERT_EQ(Recorder().Kinds(), (std::vector<int>{1, 2, 5}));
  // The tap's release carries the right-button flag, while the mouse table's plain right release
  // arrives with flags 0.
  EXPECT_EQ(Recorder().mice.back().flags, static_cast<int>(msg::kMkRButton));
  EXPECT_EQ(Recorder().mice.back().point, editor_->ToLogical(fw::Point{60, 50}));
}

// The same key message is sent twice, first without and then with the capture. The first must show
// up among the layer's keys and the second among its mouse events, placed at the last point since
// a key message has no position.
TEST_F(DrawingEditWndTest, EnterUnderCaptureIsKind24AndOtherwiseAKey) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  Bind(drawing);
  Mouse(msg::kLButtonDown, kLeft, 30, 40);
  const SPoint pressed = editor_->LastPoint();
  editor_->SendMessage(msg::kKeyDown, 13, 1);
  // The size is tested first, so keys[0] is not read when nothing was heard. Enter must still
  // arrive as a key here although the left press is open: the capture decides, not the press.
  EXPECT_TRUE(Recorder().keys.size() == 1 && Recorder().keys[0].second == 13);
  editor_->SetCapture();
  editor_->SendMessage(msg::kKeyDown, 13, 1);
  editor_->ReleaseCapture();
  ASSERT_EQ(Recorder().Kinds(), (std::vector<int>{1, 24}));
  // The position is the press point stored by the window at (30, 40), converted to logical units.
  EXPECT_EQ(Recorder().mice.back().point, pressed);
  // Characters: Tab, line feed and Enter are dropped; printable ones, space and Backspace pass.
  for (const unsigned c : {9u, 10u, 13u, 1u, 65u, 32u, 8u}) editor_->SendMessage(msg::kChar, c, 1);
  std::vector<int> characters;
  // The record also holds the Enter key from above, so characters are picked out by their kind
  // before the comparison.
  for (const auto& [kind, code] : Recorder().keys)
    if (kind == event_keyboard::kCharacter) characters.push_back(code);
  EXPECT_EQ(characters, (std::vector<int>{65, 32, 8}));
}

// Goes through the wheel in order: blocked by an open in-place editor, one step in, then repeated
// steps to the inner and the outer limit, and last switched off. Each part starts from the zoom
// the one before it left.
TEST_F(DrawingEditWndTest, WheelZoomKeepsThePointUnderTheCursorAndStopsAtItsLimits) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{-2000, 2000, 2000, -2000});
  kDrawingEditWnd& editor = Bind(drawing);
  const fw::Point cursor{90, 70};
  const double zoom = editor.Dc().zoom;

  // Nothing while the active layer's in-place editor is open; the editor is refreshed.
  struct OpenEditor : kLayerEditor {
    // Counts into a variable of the test by reference, because the layer takes ownership of this
    // object and the count must outlive it.
    explicit OpenEditor(int& refreshes) : refreshes_(refreshes) {}
    void Refresh() override { ++refreshes_; }
    int& refreshes_;
  };
  int refreshes = 0;
  kLayer* layer = drawing.Qry_ActiveLayer();
  ASSERT_NE(layer, nullptr);
  layer->OpenEditor(std::make_unique<OpenEditor>(refreshes));
  Wheel(120, cursor);
  Wheel(-120, cursor);
  // Compared exactly: the zoom must not be touched at all, not even set to a rounded copy of
  // itself.
  EXPECT_EQ(editor.Dc().zoom, zoom);
  // At least one refresh for each of the two turns; further ones from elsewhere are allowed.
  EXPECT_GE(refreshes, 2);
  // With the editor closed the wheel zooms again, which the rest of the test needs.
  drawing.CloseActiveLayerEditor();

  const SPoint before = editor.ToLogical(cursor);
  Wheel(120, cursor);
  // One notch is a factor of 1.25, with a hundredth of tolerance.
  EXPECT_NEAR(editor.Dc().zoom / zoom, 1.25, 1e-2);
  const SPoint after = editor.ToLogical(cursor);
  // The logical point under the cursor may drift by two pixels and one unit. At 4 units a pixel
  // that is 9 units.
  EXPECT_LE(std::abs(after.x - before.x), 2 * editor.Dc().luPerPixel + 1);
  EXPECT_LE(std::abs(after.y - before.y), 2 * editor.Dc().luPerPixel + 1);

  // In: stops once a pixel covers less than 0.25 logical units.
  for (int i = 0; i < 200; ++i) Wheel(120, cursor);
  const double deepest = editor.Dc().zoom;
  EXPECT_LT(editor.Dc().luPerPixel, kDrawingIntWnd::kMinLuPerPixel);
  // Together with the line above this pins where zooming stops: the limit is tested before a step,
  // so the step that crosses it is still made. Ending at 0.21 units a pixel, the step before was
  // at 0.2625, not yet below 0.25. The factor 0.999 absorbs floating-point error.
  EXPECT_GT(editor.Dc().luPerPixel * 1.25, kDrawingIntWnd::kMinLuPerPixel * 0.999);
  Wheel(120, cursor);
  EXPECT_EQ(editor.Dc().zoom, deepest);

  // Out: stops as soon as a side of the view leaves the scroll area.
  for (int i = 0; i < 400; ++i) Wheel(-120, cursor);
  const double widest = editor.Dc().zoom;
  const LRect visible = editor.VisibleLogicalRect();
  const LRect& area = editor.ScrollArea();
  // Logical y grows upward, so lying inside means a top no greater than the area's top and a
  // bottom no less than its bottom. One side outside is enough to stop.
  EXPECT_FALSE(visible.left >= area.left && visible.right <= area.right &&
               visible.top <= area.top && visible.bottom >= area.bottom);
  Wheel(-120, cursor);
  EXPECT_EQ(editor.Dc().zoom, widest);
  // A disabled wheel does nothing.
  editor.SetWheelDisabled(true);
  // Turned inward on purpose: outward the zoom is already at its limit and would stay the same
  // without the switch.
  Wheel(120, cursor);
  EXPECT_EQ(editor.Dc().zoom, widest);
}

TEST_F(DrawingEditWndTest, ZoomCommandsAndTheirLimits) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{0, 1000, 1000, 0});
  kDrawingEditWnd& editor = Bind(drawing);
  // No zoom command has run yet, so fit is the mode that binding a drawing leaves.
  EXPECT_EQ(editor.GetZoomMode(), kDrawingEditWnd::kZoomFit);
  // Zoom in is refused once a pixel covers fewer than 0.25 units.
  for (int i = 0; i < 100; ++i) editor.ExecuteCommand(kDrawingIntWnd::kCmdZoomIn);
  const double deepest = editor.Dc().zoom;
  EXPECT_LT(editor.Dc().luPerPixel, 0.25);
  editor.ExecuteCommand(kDrawingIntWnd::kCmdZoomIn);
  EXPECT_EQ(editor.Dc().zoom, deepest);
  // The refused command leaves the mode at zoom in, set by the earlier steps.
  EXPECT_EQ(editor.GetZoomMode(), kDrawingEditWnd::kZoomIn);
  EXPECT_FALSE(editor.QueryCommandState(kDrawingIntWnd::kCmdZoomIn).enabled);
  editor.ExecuteCommand(kDrawingIntWnd::kCmdZoom100);
  // 100 percent is an absolute zoom, so the hundred steps in before it leave no trace.
  EXPECT_DOUBLE_EQ(editor.Dc().zoom, 1.0);
  EXPECT_EQ(editor.GetZoomMode(), kDrawingEditWnd::kZoom100);
  // Zoom out has no lower limit in the window itself.
  for (int i = 0; i < 30; ++i) editor.ExecuteCommand(kDrawingIntWnd::kCmdZoomOut);
  // Thirty steps down from 1.0 give about 0.00124, far too small for an absolute tolerance, so the
  // ratio is compared and may be off by 5 percent after thirty roundings.
  EXPECT_NEAR(editor.Dc().zoom / std::pow(1.25, -30), 1.0, 5e-2);
  EXPECT_TRUE(editor.QueryCommandState(kDrawingIntWnd::kCmdZoomIn).enabled);
  // The state reports zoom out as disabled although the command itself has just run thirty times:
  // this limit is applied in the command state, while that of zoom in is applied in both.
  EXPECT_FALSE(editor.QueryCommandState(kDrawingIntWnd::kCmdZoomOut).enabled);
  // Fit shows the whole drawing again.
  editor.ExecuteCommand(kDrawingIntWnd::kCmdZoomFit);
  // Each side is compared with the box from (0, 0) to (1000, 1000). Top is the larger y, so it
  // must reach at least 1000 and bottom at most 0.
  const LRect visible = editor.VisibleLogicalRect();
  EXPECT_LE(visible.left, 0);
  EXPECT_GE(visible.right, 1000);
  EXPECT_GE(visible.top, 1000);
  EXPECT_LE(visible.bottom, 0);
}

// A text sent to the frame is lent for the call; one posted goes on the heap to the frame.
TEST_F(DrawingEditWndTest, TextsReachTheFrameThatHoldsTheWindow) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  kDrawingEditWnd& editor = Bind(drawing);
  std::vector<std::pair<std::uintptr_t, std::wstring>> sent;
  std::vector<std::pair<std::uintptr_t, std::wstring>> posted;
  parent_->SetMessageHandler(1767, [&](std::uintptr_t wParam, std::intptr_t lParam) {
    // The borrowed text is valid for the length of the call, so it is copied into the list here.
    sent.emplace_back(wParam, *fw::ui::Borrowed<const std::wstring>(lParam));
    return std::intptr_t{0};
  });
  parent_->SetMessageHandler(1763, [&](std::uintptr_t wParam, std::intptr_t lParam) {
    // The receiver of the posted message becomes the owner, and the text is freed when this
    // handler ends. A null is recorded as a word of its own, so that it shows in the comparison
    // instead of crashing.
    const std::unique_ptr<std::wstring> text = fw::ui::TakeOwned<std::wstring>(lParam);
    posted.emplace_back(wParam, text ? *text : L"(none)");
    return std::intptr_t{0};
  });
  editor.SendTextToFrame(1767, 1, L"{guid}");
  using Text = std::pair<std::uintptr_t, std::wstring>;
  EXPECT_EQ(sent, (std::vector<Text>{{1, L"{guid}"}}));
  editor.PostTextToFrame(1763, 0, L"{other}");
  EXPECT_TRUE(posted.empty());  // not before the queue runs
  // Runs both Qt's events and the application's own queue, at most three times. A message that
  // does not arrive therefore fails the comparison below instead of hanging the test.
  for (int i = 0; i < 3 && posted.empty(); ++i) {
    QApplication::processEvents();
    app_->PumpMessages();
  }
  EXPECT_EQ(posted, (std::vector<Text>{{0, L"{other}"}}));
}

TEST_F(DrawingEditWndTest, FitOfAnEmptyDrawingIsZoomOneAroundTheOrigin) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  kDrawingEditWnd& editor = Bind(drawing);
  // Starts from a zoom other than 1, so that the value checked below has to come from the command.
  editor.Dc().zoom = 3.0;
  editor.ExecuteCommand(kDrawingIntWnd::kCmdZoomFit);
  EXPECT_DOUBLE_EQ(editor.Dc().zoom, 1.0);
  const SPoint centre = editor.ClientCentre();
  // The centre may miss the origin by a pixel and a unit, since the view is placed in whole pixels
  // and units.
  EXPECT_LE(std::abs(centre.x), 1 + static_cast<int>(editor.Dc().luPerPixel));
  EXPECT_LE(std::abs(centre.y), 1 + static_cast<int>(editor.Dc().luPerPixel));
}

TEST_F(DrawingEditWndTest, FitOfAFormShowsTheWholePageAndItsBarsSpanThePage) {
  kDrawing& form = AddDrawing(L"Form", kDrawing::kKindForm);
  AddBox(form, LRect{100, -100, 300, -300});
  kDrawingEditWnd& editor = Bind(form);
  editor.ExecuteCommand(kDrawingIntWnd::kCmdZoomFit);
  const kScale& scale = form.Qry_Scale();
  // The page is 8.5 by 11 inches: 8.5 × 1440 = 12240 and 11 × 1440 = 15840 go through the
  // drawing's scale to become its logical units.
  const std::int32_t width = scale.LuToRealRounded(static_cast<std::int32_t>(8.5 * 1440));
  const std::int32_t height = scale.LuToRealRounded(11 * 1440);
  const LRect visible = editor.VisibleLogicalRect();
  // The page fits, with a margin of a few pixels on its tighter axis.
  EXPECT_LE(visible.bottom, -height);
  // The page hangs down from the origin, from y = 0 to y = -height, because logical y grows
  // upward. That is also why the box above has negative y values.
  EXPECT_GE(visible.top, 0);
  EXPECT_GE(visible.top - visible.bottom, height);
  EXPECT_LE(visible.left, 0);
  // One unit is allowed for the rounding of the width.
  EXPECT_GE(visible.right, width - 1);

  // The bars: -t .. W + t and -t .. H + t, t the units of one inch.
  const int t = static_cast<int>(std::lround(scale.divisor * scale.ratio));
  const fw::ui::ScrollInfo h = horizontal_->GetScrollInfo();
  const fw::ui::ScrollInfo v = vertical_->GetScrollInfo();
  EXPECT_EQ(h.min, -t);
  // With 100 units to the inch this bar runs from -100 to 850 + 100 = 950 and the vertical one
  // from -100 to 1200. The page is rounded first and t added after, so the expression has to keep
  // that order to match to the unit.
  EXPECT_EQ(h.max, static_cast<int>(std::lround(scale.divisor * scale.ratio * 8.5)) + t);
  EXPECT_EQ(v.min, -t);
  EXPECT_EQ(v.max, static_cast<int>(std::lround(scale.divisor * scale.ratio * 11.0)) + t);
  // The page is the visible width, held to the range as the control holds it.
  EXPECT_EQ(h.page, std::min(static_cast<unsigned>(visible.right - visible.left),
                             static_cast<unsigned>(h.max - h.min + 1)));
}

TEST_F(DrawingEditWndTest, DiagramBarsSpanTheScrollArea) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{0, 50, 100, 0});
  kDrawingEditWnd& editor = Bind(drawing);
  // e = 4 × the larger side, within 762 / 10 .. 762, around the extent's centre (the bound
  // rectangle with the line weight).
  const LRect x = editor.DrawingExtent();
  EXPECT_EQ(x, drawing.Qry_BoundRect());
  const std::int32_t e = 4 * std::max(x.right - x.left, x.top - x.bottom);
  // The formula is tested here while neither limit applies. The box is at least 100 wide, which
  // gives 400 or more and so lies above the lower limit of 76; this line keeps it below the upper
  // one.
  ASSERT_LT(e, 762);
  const SPoint c((x.left + x.right) / 2, (x.top + x.bottom) / 2);
  EXPECT_EQ(editor.ScrollArea(), (LRect{c.x - e, c.y + e, c.x + e, c.y - e}));
  const fw::ui::ScrollInfo h = horizontal_->GetScrollInfo();
  const fw::ui::ScrollInfo v = vertical_->GetScrollInfo();
  EXPECT_EQ(h.min, c.x - e);
  EXPECT_EQ(h.max, c.x + e);
  // The bar's values grow downward and logical y upward, so the vertical range is negated and the
  // area's top becomes the minimum. For a centre of 25 and e of 400 the bar runs from -425 to 375.
  EXPECT_EQ(v.min, -(c.y + e));
  EXPECT_EQ(v.max, -(c.y - e));
  // A large drawing is held to one foot around its centre; a tiny one raised to a tenth.
  const LRect big{0, 10000, 10000, 0};
  editor.SendMessage(kDrawingEditWnd::kMsgExtentChanged, 0, reinterpret_cast<std::intptr_t>(&big));
  // 4 × 10000 is cut to 762, which around the centre 5000 gives 4238 to 5762 on both axes.
  EXPECT_EQ(editor.ScrollArea(), (LRect{5000 - 762, 5000 + 762, 5000 + 762, 5000 - 762}));
  const LRect tiny{0, 2, 2, 0};
  editor.SendMessage(kDrawingEditWnd::kMsgExtentChanged, 0, reinterpret_cast<std::intptr_t>(&tiny));
  // 4 × 2 = 8 is raised to 76, as 762 / 10 is an integer division, giving -75 to 77 around the
  // centre 1.
  EXPECT_EQ(editor.ScrollArea(), (LRect{1 - 76, 1 + 76, 1 + 76, 1 - 76}));
}

// Nothing in the window's getters shows whether work was repeated, so the test alters a scroll bar
// behind the window's back and looks whether the second message overwrites it.
TEST_F(DrawingEditWndTest, TheSameExtentTwiceRecomputesNothing) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{0, 50, 100, 0});
  kDrawingEditWnd& editor = Bind(drawing);
  const LRect extent{0, 200, 300, 0};
  editor.SendMessage(kDrawingEditWnd::kMsgExtentChanged, 0,
                     reinterpret_cast<std::intptr_t>(&extent));
  EXPECT_EQ(editor.DrawingExtent(), extent);
  // A marker on the bar shows whether the bars were set again.
  fw::ui::ScrollInfo marker;
  // Only the range is written; the mask leaves the bar's page and position as they are.
  marker.mask = fw::ui::ScrollInfo::kRange;
  marker.min = 1;
  marker.max = 2;
  // The range 1 to 2 cannot come from this extent: 4 × 300 is cut to 762 around the centre 150,
  // which would set -612 to 912.
  horizontal_->SetScrollInfo(marker);
  editor.SendMessage(kDrawingEditWnd::kMsgExtentChanged, 0,
                     reinterpret_cast<std::intptr_t>(&extent));
  EXPECT_EQ(horizontal_->GetScrollInfo().min, 1);
  EXPECT_EQ(horizontal_->GetScrollInfo().max, 2);
  // A message without an extent must leave the bars alone too.
  editor.SendMessage(kDrawingEditWnd::kMsgExtentChanged, 0, 0);
  EXPECT_EQ(horizontal_->GetScrollInfo().min, 1);
}

TEST_F(DrawingEditWndTest, ImportTextRunsTheImageCommandOnlyOnDiagramKinds) {
  struct Case {
    int sceneKind;
    bool runs;
  };
  for (const Case c : {Case{kDrawing::kKindForm, false}, Case{2, true}, Case{3, true},
                       Case{5, true}, Case{9, false}}) {
    SCOPED_TRACE(c.sceneKind);
    // The window goes first, as it is bound to the document reset in the next line.
    editor_.reset();
    document_.reset();
    layers_.clear();
    kDrawing& drawing = AddDrawing(L"Scene", c.sceneKind);
    Bind(drawing);
    const std::wstring text = L"import:/photos/a.jpg";
    editor_->SendMessage(kDrawingEditWnd::kMsgTextCommand, 0,
                         reinterpret_cast<std::intptr_t>(&text));
    if (!c.runs) {
      EXPECT_TRUE(Recorder().commands.empty());
      continue;
    }
    ASSERT_EQ(Recorder().commands, std::vector<int>{40809});
    // The path arrives without its prefix as the first text, and the fifth text names the source.
    EXPECT_EQ(Recorder().texts[0][0], L"/photos/a.jpg");
    EXPECT_EQ(Recorder().texts[0][4], L"CAMERA");
  }
  // Other texts go as command 1724 with the whole text.
  const std::wstring other = L"hello";
  // The window is still bound to the last row's drawing, of kind 9, which refused the import. A
  // text without the prefix must be passed on even there.
  editor_->SendMessage(kDrawingEditWnd::kMsgTextCommand, 0,
                       reinterpret_cast<std::intptr_t>(&other));
  EXPECT_EQ(Recorder().commands.back(), 1724);
  EXPECT_EQ(Recorder().texts.back()[0], L"hello");
}

TEST_F(DrawingEditWndTest, CommandsWithAParameterAndTheCropToggle) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  kDrawingEditWnd& editor = Bind(drawing);
  std::uint32_t value = 7;
  // The number travels in the message parameter itself, not as an address, and reaches the layer
  // in decimal as the command's third text.
  editor.SendMessage(kDrawingEditWnd::kMsgExecCommand, 33009, value);
  ASSERT_EQ(Recorder().commands.back(), 33009);
  EXPECT_EQ(Recorder().texts.back()[2], L"7");
  editor.SendMessage(kDrawingEditWnd::kMsgExecCommand, 0, 5);
  // Command 0 is dropped, so the list still holds just the first command.
  EXPECT_EQ(Recorder().commands.size(), 1u);

  // Crop starts the crop tool with its mode; chosen again while cropping it ends it.
  editor.ExecuteCommand(40517);
  EXPECT_EQ(Recorder().commands.back(), static_cast<int>(kDrawingEditWnd::kCmdCrop));
  EXPECT_EQ(Recorder().texts.back()[2], L"1");
  // Puts a tool with the crop command's number in place by hand, so that the window sees cropping
  // in progress at the next command.
  Recorder().SetActiveTool(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{})),
                           static_cast<std::int32_t>(kDrawingEditWnd::kCmdCrop));
  // A different crop command from the one that started it: while cropping, this one ends the tool
  // as well, by way of the selection pointer and with no mode in the third text.
  editor.ExecuteCommand(40518);
  EXPECT_EQ(Recorder().commands.back(), static_cast<int>(kDrawingEditWnd::kCmdSelectionPointer));
  EXPECT_EQ(Recorder().texts.back()[2], L"");
  // The ribbon's rotations go to everything and fit the view.
  editor.ExecuteCommand(33159);
  // The layer hears another number than the one executed. What sets the ribbon's command apart
  // travels in the first two texts.
  EXPECT_EQ(Recorder().commands.back(), 33152);
  EXPECT_EQ(Recorder().texts.back()[0], L"APPLYTOALL");
  EXPECT_EQ(Recorder().texts.back()[1], L"ZOOMTOFIT");
}

TEST_F(DrawingEditWndTest, CommandStates) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{0, 1000, 1000, 0});
  kDrawingEditWnd& editor = Bind(drawing);
  // Tools: checked while they run; the highlighter shows the connected-lines tool.
  Recorder().SetActiveTool(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{})),
                           layer_cmd::kToolRectangle);
  EXPECT_TRUE(editor.QueryCommandState(layer_cmd::kToolRectangle).checked);
  // With the rectangle running neither the connected-lines tool nor the highlighter may be
  // checked. This is the baseline for the next step, where the running tool is 33816 and 33828
  // shows as checked.
  EXPECT_FALSE(editor.QueryCommandState(33816).checked);
  EXPECT_FALSE(editor.QueryCommandState(33828).checked);
  Recorder().SetActiveTool(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{})), 33816);
  EXPECT_TRUE(editor.QueryCommandState(33828).checked);
  EXPECT_TRUE(editor.QueryCommandState(33810).enabled);
  // Stripe eraser: disabled off a street layer.
  EXPECT_FALSE(editor.QueryCommandState(33809).enabled);
  // Undo names the action without ampersands.
  EXPECT_FALSE(editor.QueryCommandState(57643).enabled);
  // Always enabled.
  EXPECT_TRUE(editor.QueryCommandState(40091).enabled);

  // Without a drawing only Image and DXF turn grey.
  editor.ClearDrawing();
  EXPECT_FALSE(editor.QueryCommandState(40809).enabled);
  EXPECT_FALSE(editor.QueryCommandState(40810).enabled);
  // Serves as the contrast: losing the drawing does not disable commands in general.
  EXPECT_TRUE(editor.QueryCommandState(33009).enabled);
}

TEST_F(DrawingEditWndTest, ImageAdjustmentSlidersRoundDownAndMergeMoves) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  kDrawingEditWnd& editor = Bind(drawing);
  // Values go down to a multiple of 5, toward the negative side: 37 becomes 35 and -3 becomes -5.
  // Plain integer division would cut -3 to 0.
  EXPECT_EQ(editor.OnImageAdjustmentChanged(L"IE_BR", 37), 35);
  EXPECT_EQ(editor.OnImageAdjustmentChanged(L"IE_BR", -3), -5);
  EXPECT_EQ(editor.LastAdjustmentName(), L"IE_BR");
  // Both lines give 0 for different reasons: the first name is not an adjustment, the second is
  // one but the layer has no picture to read it from.
  EXPECT_EQ(editor.ShowImageAdjustment(L"IE_XX"), 0);
  EXPECT_EQ(editor.ShowImageAdjustment(L"IE_CONT"), 0);
}

TEST_F(DrawingEditWndTest, ImageAdjustmentsAreTheFirstPicturesOfTheActiveLayer) {
  kDrawing& drawing = AddDrawing(L"Photo", 10, {L"Other"});
  AddBox(drawing, LRect{0, 100, 100, 0});
  // Makes a picture that differs from the others in its three adjustments alone; the image bytes
  // play no part in these checks.
  const auto picture = [](std::int16_t brightness, std::int16_t contrast, std::int16_t midtones) {
    auto made = std::make_unique<kImage>(std::vector<std::uint8_t>{1, 2, 3},
                                         kRect(SPoint(50, -50), 100, 100, 0.0));
    made->SetEnhancement(brightness, contrast, midtones);
    return made;
  };
  drawing.FindLayerByName(L"Main")->AddShape(picture(35, -20, 140), 0);
  // A second picture on the same layer with other values, so that an answer of 5 would betray that
  // the wrong one was read.
  drawing.FindLayerByName(L"Main")->AddShape(picture(5, 5, 5), 0);
  drawing.FindLayerByName(L"Other")->AddShape(picture(-60, -60, -60), 0);
  kDrawingEditWnd& editor = Bind(drawing);
  const struct {
    const wchar_t* name;
    // The stored value and the shown one are kept apart because showing limits the number:
    // midtones of 140 are stored as they are and shown as 100. The last name has nothing set and
    // gives 0 for both.
    int value;
    int shown;
  } kCases[] = {{L"IE_BR", 35, 35}, {L"IE_CONT", -20, -20}, {L"IE_MT", 140, 100}, {L"IE_VI", 0, 0}};
  for (const auto& c : kCases) {
    EXPECT_EQ(editor.Qry_ImageAdjustment(c.name), c.value) << fw::WideToUtf8(c.name);
    EXPECT_EQ(editor.ShowImageAdjustment(c.name), c.shown) << fw::WideToUtf8(c.name);
  }
  // Another active layer answers its own first picture.
  drawing.ActivateLayer(L"Other", nullptr);
  EXPECT_EQ(editor.Qry_ImageAdjustment(L"IE_BR"), -60);
}

TEST_F(DrawingEditWndTest, SnapMarkerIsDrawnWithXorAndErasedWithoutARepaint) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  kDrawingEditWnd& editor = Bind(drawing);
  // Paints what is pending first, so that the picture taken next already shows the finished
  // window.
  editor.UpdateWindow();
  const QImage before = editor.Widget()->grab().toImage();
  auto marker = std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{-100, 100, 100, -100}));
  marker->GetStyle().SetLineColorRgb(0x0000FF, 0);
  editor.DrawXorShape(*marker);
  const QImage during = editor.Widget()->grab().toImage();
  // Without this the final comparison would also pass if the marker had not been drawn at all.
  EXPECT_NE(before, during);
  // Drawing the same shape a second time undoes the first, since (p xor c) xor c is p: 0xFF with
  // 0x0F gives 0xF0, and with 0x0F once more 0xFF.
  editor.DrawXorShape(*marker);
  EXPECT_EQ(before, editor.Widget()->grab().toImage());
}

// The grid control among the parent's children may hold a background bitmap: the window shows
// it from its corner, white beyond it; without one (or with an empty one) all is white.
class BackgroundGrid : public fw::ui::Window, public BackgroundBitmapSource {
 public:
  explicit BackgroundGrid(fw::ui::Window* parent) : fw::ui::Window(parent) {
    // The Qt object name holds the control id as decimal text, the same form by which the dialog
    // test further down finds its input fields.
    Widget()->setObjectName(QString::number(kDrawingIntWnd::kGridControlId));
  }
  // The grid keeps ownership and returns null while it has no bitmap. The test exchanges the
  // bitmap between paints, so the pointer must not be kept.
  fw::ui::CTransBmp* BackgroundBitmap() override { return bitmap.get(); }
  std::unique_ptr<fw::ui::CTransBmp> bitmap;
};

TEST_F(DrawingEditWndTest, BackgroundIsTheGridsBitmapElseWhite) {
  // Alpha is the top byte, so this is opaque blue, matching the qRgb(0, 0, 255) expected for the
  // corner.
  constexpr std::uint32_t kBlue = 0xFF0000FFu;
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  BackgroundGrid grid(parent_.get());
  grid.Move(0, 0, 1, 1);
  kDrawingEditWnd& editor = Bind(drawing);
  struct Case {
    const char* name;
    bool withBitmap;
    int bitmapSize;
    QRgb corner;
  };
  const Case cases[] = {
      {"no bitmap", false, 0, qRgb(255, 255, 255)},
      {"empty bitmap", true, 0, qRgb(255, 255, 255)},
      {"a bitmap", true, 30, qRgb(0, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.bitmap.reset();
    if (c.withBitmap) {
      grid.bitmap = std::make_unique<fw::ui::CTransBmp>(
          c.bitmapSize > 0 ? fw::ImageBuffer(c.bitmapSize, c.bitmapSize, kBlue)
                           : fw::ImageBuffer());
    }
    // Exchanging the grid's bitmap does not tell the window anything, so it is marked for
    // repainting and painted at once.
    editor.Invalidate();
    editor.UpdateWindow();
    const QImage shown = editor.Widget()->grab().toImage();
    // The pixel (5, 5) lies within the 30 by 30 bitmap and (60, 60) beyond it, which also rules
    // out tiling or stretching. The mask drops the alpha byte.
    EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFFu, c.corner & 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(60, 60) & 0xFFFFFFu, 0xFFFFFFu);
  }
}

// A polygon's Edit Vertex through the point position dialog: OK moves the corner as one
// undoable action, Cancel changes nothing and records nothing.
TEST_F(DrawingEditWndTest, PointDialogEditsAVertexAsOneUndoableAction) {
  // The dialog's template comes from the built English resource library.
  const test::EnvVar program("PYRELTA_PROGRAM_DIR", nullptr);
  kGlobals globals;
  globals.uiLocaleName = L"en-US";
  // The dialog cannot be built without its template, so the test ends here if the library does not
  // load.
  ASSERT_TRUE(globals.LoadResourceLibrary());
  fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view name) {
    return kGlobalLocale::FindResource(kind, name);
  });
  // From here on the point dialog answers vertex edits; the handler is taken out again at the end
  // of the test.
  kEditPointDlg::Install();
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  kLayer* layer = drawing.FindLayerByName(L"Main");
  const std::int32_t id =
      layer->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfPolyg>(Quad{
                          SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(0, 1000)})),
                      0);
  kShape* shape = nullptr;
  // Lookup fills in a plain pointer to the shape, which the layer goes on owning.
  ASSERT_TRUE(layer->Manager().Lookup(id, shape));
  kDrawingEditWnd& editor = Bind(drawing);
  // Goes from the shape to its figure anew at each call, so the corners are right even if an edit
  // or an undo has replaced the figure object.
  const auto corners = [&] {
    const auto* polygon = dynamic_cast<const cfPolyg*>(shape->Qry_AsCfWrap()->Figure());
    std::vector<SPoint> points;
    for (int i = 0; i < polygon->Qry_SegmentCount(); ++i)
      points.push_back(polygon->Qry_Segment(i).Qry_StartPoint());
    return points;
  };
  const std::vector<SPoint> square = corners();
  struct Case {
    const char* name;
    unsigned button;
    SPoint corner;
    std::size_t actions;
  };
  // Cancel comes first and must leave the square as it was, because the OK row expects the dialog
  // to open with the same 1000 and 0.
  for (const Case& c : {Case{"cancel", fw::ui::Dialog::kIdCancel, SPoint(1000, 0), 0},
                        Case{"ok", fw::ui::Dialog::kIdOk, SPoint(1200, -300), 1}}) {
    SCOPED_TRACE(c.name);
    // The dialog is modal, so the SendMessage below does not return until it closes. This step is
    // therefore queued beforehand and runs inside the dialog's own event loop, where it checks the
    // fields, fills them and presses the button.
    QTimer::singleShot(0, [&] {
      QWidget* window = QApplication::activeModalWidget();
      ASSERT_NE(window, nullptr);
      auto* x = window->findChild<QLineEdit*>(QString::number(kEditPointDlg::kEditXId));
      auto* y = window->findChild<QLineEdit*>(QString::number(kEditPointDlg::kEditYId));
      ASSERT_NE(x, nullptr);
      ASSERT_NE(y, nullptr);
      EXPECT_EQ(x->text().toStdWString(), L"1000");
      EXPECT_EQ(y->text().toStdWString(), L"0");
      x->setText(QStringLiteral("1200"));
      y->setText(QStringLiteral("-300"));
      window->findChild<QPushButton*>(QString::number(c.button))->click();
    });
    const std::size_t before = drawing.History().Qry_Count();
    // The selected polygon's menu command, at the corner its context menu was opened on.
    layer->Manager().SelectById(id, editor.Context());
    // Makes sure the shape has its handles at the window's present zoom; the corner's place is
    // taken from them.
    const ksHandleCache* cache = shape->GetStyle().EnsureHandleCache(*shape, editor.Dc());
    ASSERT_NE(cache, nullptr);
    const CHandlePoint* corner = nullptr;
    for (const auto& handle : cache->Handles)
      if (handle->anchor == SPoint(1000, 0)) corner = handle.get();
    ASSERT_NE(corner, nullptr);
    // The popup point is the handle's drawn position, whereas the search above matched its anchor,
    // the corner itself.
    editor.Context().popupPoint = corner->position;
    editor.SendMessage(msg::kCommand, ids::commands::kEditVertex, 0);
    EXPECT_EQ(drawing.History().Qry_Count(), before + c.actions);
    // Index 1 is the second point of the quad, (1000, 0), the one whose handle was used.
    EXPECT_EQ(corners()[1], c.corner);
  }
  // A single undo must restore the whole square: the cancelled edit recorded nothing and the
  // confirmed one is a single action, even though x and y both changed.
  drawing.History().Undo(editor.Context());
  EXPECT_EQ(corners(), square);
  // The handler and the provider are static and would carry over into later tests. The provider
  // reads from the resource library, so it is removed before the library is unloaded.
  PointEditor::SetHandler(nullptr);
  fw::ui::Resources::SetProvider(nullptr);
  kGlobalLocale::UnloadResourceLibrary();
}

}  // namespace
}  // namespace editor_drawing_edit_wnd_test

namespace editor_drawing_edit_wnd_lasso_test {
namespace {

namespace msg = fw::ui::msg;

// A smaller fixture of fixed size and without scroll bars, as the lasso's buttons need just a
// visible window bound to a drawing.
class LassoButtonsTest : public test::EditorTest {
 protected:
  void TearDown() override {
    // The window is a child of the base fixture's parent_, so it is destroyed before the base is
    // torn down.
    editor_.reset();
    EditorTest::TearDown();
  }
  kDrawingEditWnd& Bind(kDrawing& drawing) {
    editor_ = std::make_unique<kDrawingEditWnd>(parent_.get());
    EXPECT_TRUE(editor_->Create(fw::Rect{0, 0, 500, 400}, 4116));
    editor_->Show();
    editor_->SetDrawing(document_.get(), L"", drawing.Qry_Id(), nullptr);
    return *editor_;
  }
  std::unique_ptr<kDrawingEditWnd> editor_;
};

// A lasso inserted into the window's drawing gets its two buttons above it, captioned and with
// their tooltips; pressing one reaches the lasso with the button's index, which asks the active
// view; taken out, the lasso's buttons go.
TEST_F(LassoButtonsTest, LassoButtonsAreMadePlacedPressedAndRemoved) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  kDrawingEditWnd& editor = Bind(drawing);
  kLayer* layer = drawing.FindLayerByName(L"Main");
  auto owned = std::make_unique<kLasso>(std::make_unique<cfRect>(LRect{100, 400, 300, 200}));
  // The plain pointer is taken before ownership moves to the layer; the notifications below are
  // called through it.
  kLasso* lasso = owned.get();
  const std::int32_t id = layer->AddShape(std::move(owned), 0);
  // Names the drawing, the layer, the shape and, as its last part, the index of the button. The
  // second button's key differs from this one in that last part alone.
  const kShapePath place(drawing.Qry_Id(), layer->Qry_Id(), id, 0);
  EXPECT_GT(editor.Dc().lassoButtonRoom, 0);

  event_toolRect inserted(&editor.Context(), place);
  // The notification is called directly on the lasso, which through the event's context asks the
  // window for its buttons.
  lasso->Ntfy_toolRectBegin(inserted);
  // A reference to the window's own list, so the later size check sees the list as it is then.
  const auto& buttons = editor.CommandButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->key, place);
  EXPECT_EQ(buttons[0]->buttonIndex, 0);
  EXPECT_EQ(buttons[1]->key, kShapePath(drawing.Qry_Id(), layer->Qry_Id(), id, 1));
  EXPECT_EQ(buttons[1]->buttonIndex, 1);
  // A press reaches the window as a command number, so two equal numbers could not be told apart.
  EXPECT_NE(buttons[0]->commandId, buttons[1]->commandId);
  QWidget* print = buttons[0]->button->Widget();
  QWidget* exportButton = buttons[1]->button->Widget();
  ASSERT_NE(print, nullptr);
  EXPECT_TRUE(print->isVisible());
  // Side by side above the lasso's top edge.
  const fw::Point top = editor.ToDevice(SPoint(100, lasso->Qry_BoundRect().top));
  // Device y grows downward, so above the lasso means a smaller y than that of its top edge.
  EXPECT_LT(print->geometry().bottom(), top.y);
  EXPECT_GT(exportButton->x(), print->geometry().right());
  // Asked again, the window says it holds them and nothing more is made.
  lasso->Ntfy_toolRectBegin(inserted);
  // The second notification finds both keys already present, so the list stays at two.
  EXPECT_EQ(buttons.size(), 2u);
  // Hidden while the lasso is left, shown again with it.
  lasso->Ntfy_toolDeactivate(editor.Context());
  EXPECT_FALSE(print->isVisible());
  lasso->Ntfy_toolShow(editor.Context());
  EXPECT_TRUE(print->isVisible());

  // The export button's press: the lasso asks the active view to export its area.
  services_->viewPosts.clear();
  // Running the button's command stands for the press. The window finds the button by that number
  // and the lasso posts 1817 with the button's key to the active view; the first button leads to
  // 1816 in the same way.
  editor.ExecuteCommand(buttons[1]->commandId);
  ASSERT_EQ(services_->viewPosts.size(), 1u);
  EXPECT_EQ(services_->viewPosts[0].first, 1817u);
  EXPECT_EQ(services_->viewPosts[0].second, buttons[1]->key);
  editor.ExecuteCommand(buttons[0]->commandId);
  ASSERT_EQ(services_->viewPosts.size(), 2u);
  EXPECT_EQ(services_->viewPosts[1].first, 1816u);

  kEvent removed(&editor.Context());
  // This notification makes the window drop the lasso's buttons. The widget pointers taken above
  // are not used after it, and the list is fetched afresh for the check.
  lasso->Ntfy_selected(removed);
  EXPECT_TRUE(editor.CommandButtons().empty());
}

}  // namespace
}  // namespace editor_drawing_edit_wnd_lasso_test
