// The editor core's services in a run with windows: the notices to the case frames, the system
// clipboard, the modified mark, the wait cursor and the progress dialog of a long action.
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProgressBar>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FrameFixture.h"
#include "frame/FrameEditorServices.h"
#include "frame/FrameMessages.h"
#include "model/cmd/HeadlessEditorServices.h"

namespace frame_frame_editor_services_test {
namespace {

class FrameEditorServicesTest : public test::FrameTest {
 protected:
  void TearDown() override {
    // Runs even when a failed assertion ended the test early, so the process-wide services do not
    // stay behind for the next test.
    FrameEditorServices::Uninstall();
    test::FrameTest::TearDown();
  }

  // A shown frame whose legacy drawing editor is the active view.
  test::TestFrame& DrawingFrame() {
    CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
    test::TestFrame& frame = MakeFrame(&doc);
    frame.SetActiveEditor(editor_kind::kLegacyDrawing, std::to_wstring(SceneId(doc, 0)), L"Scene",
                          0, L"", L"", 0);
    // The tests watch this view's editor window for the refresh message, so the helper makes sure
    // that it is the active one before they rely on it.
    EXPECT_EQ(frame.GetActiveView(), &ViewOf(frame, editor_kind::kLegacyDrawing));
    frame.Show();
    return frame;
  }

  static void Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    // Qt learns of an activation through events; without processing them activeWindow could still
    // name the window before.
    QApplication::processEvents();
  }
};

// What reached one editor window with message 1726: wParam, and the rectangle lParam pointed
// at (none for null).
struct Refresh {
  // Equality covers this field too, so an expected Refresh left at its default also demands a
  // wParam of 0.
  std::uintptr_t wParam = 0;
  bool hasExtents = false;
  LRect extents;
  bool operator==(const Refresh& other) const = default;
};

TEST_F(FrameEditorServicesTest, ActionDoneReachesTheActiveFramesEditorWithTheExtents) {
  test::TestFrame& first = DrawingFrame();
  test::TestFrame& second = DrawingFrame();
  std::vector<Refresh> atFirst;
  std::vector<Refresh> atSecond;
  // Makes a handler that appends to the vector passed in. The handler keeps a reference, so the
  // vector must live as long as messages can reach the window.
  const auto record = [](std::vector<Refresh>& into) {
    return [&into](std::uintptr_t wParam, std::intptr_t lParam) {
      Refresh refresh;
      refresh.wParam = wParam;
      if (const auto* rect = reinterpret_cast<const LRect*>(lParam)) {
        // The rectangle is copied while the message is being handled, so the record does not
        // depend on how long the sender keeps it.
        refresh.hasExtents = true;
        refresh.extents = *rect;
      }
      into.push_back(refresh);
      return 0;
    };
  };
  ViewOf(first, editor_kind::kLegacyDrawing)
      .editor.SetMessageHandler(frame_msg::kRefreshSelection, record(atFirst));
  ViewOf(second, editor_kind::kLegacyDrawing)
      .editor.SetMessageHandler(frame_msg::kRefreshSelection, record(atSecond));

  QWidget elsewhere;
  // A top-level window of its own whose parent is the second frame. When it is active, the active
  // window is not a frame, and the right frame can be told only by way of the parent. The widget
  // elsewhere has no parent to follow.
  QWidget dialogOverSecond(second.Widget(), Qt::Dialog);
  // Four different values, so two swapped sides would show.
  const LRect extents{-40, 300, 1200, -15};
  struct Case {
    const char* name;
    QWidget* active;
    const LRect* extents;  // null: a form drawing
    bool reachesSecond;
  };
  const Case cases[] = {
      {"the second frame is active", second.Widget(), &extents, true},
      {"a form drawing sends no extents", second.Widget(), nullptr, true},
      {"the first frame is active", first.Widget(), &extents, false},
      {"a dialog over the second frame", &dialogOverSecond, &extents, true},
      {"no frame is active: the first", &elsewhere, &extents, false},
  };
  FrameEditorServices services;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activate(c.active);
    // A precondition rather than the thing under test: if the platform refuses the activation, the
    // expectations below would mean nothing.
    ASSERT_EQ(QApplication::activeWindow(), c.active) << "the platform did not activate it";
    // The handlers stay in place for all cases. Clearing after the activation and right before the
    // call leaves only what ActionDone itself sent.
    atFirst.clear();
    atSecond.clear();
    services.ActionDone(nullptr, c.extents);
    Refresh expected;
    expected.hasExtents = c.extents != nullptr;
    if (c.extents != nullptr) expected.extents = *c.extents;
    // One frame must get exactly one refresh and the other none, so a notice sent twice or to both
    // frames fails as well.
    EXPECT_EQ(atSecond, c.reachesSecond ? std::vector<Refresh>{expected} : std::vector<Refresh>{});
    EXPECT_EQ(atFirst, c.reachesSecond ? std::vector<Refresh>{} : std::vector<Refresh>{expected});
  }
}

TEST_F(FrameEditorServicesTest, ActionDoneWithoutFramesDoesNothing) {
  ASSERT_TRUE(CFrameCommon::Frames().empty());
  EXPECT_EQ(FrameEditorServices::MainFrame(), nullptr);
  const LRect extents{0, 0, 10, 10};
  FrameEditorServices().ActionDone(nullptr, &extents);
}

TEST_F(FrameEditorServicesTest, InstalledServicesAreTheOnesTheEditorCoreUses) {
  test::TestFrame& frame = DrawingFrame();
  int refreshes = 0;
  ViewOf(frame, editor_kind::kLegacyDrawing)
      .editor.SetMessageHandler(frame_msg::kRefreshSelection, [&](std::uintptr_t, std::intptr_t) {
        ++refreshes;
        return 0;
      });
  FrameEditorServices::Install();
  // The address is kept to tell the second install's outcome: the same object must still answer,
  // not merely one of the same class.
  EditorServices* installed = &EditorServices::Get();
  ASSERT_NE(dynamic_cast<FrameEditorServices*>(installed), nullptr);
  FrameEditorServices::Install();
  EXPECT_EQ(&EditorServices::Get(), installed) << "a second install keeps the first services";
  EditorServices::Get().ActionDone(nullptr, nullptr);
  EXPECT_EQ(refreshes, 1);

  FrameEditorServices::Uninstall();
  EXPECT_NE(dynamic_cast<HeadlessEditorServices*>(&EditorServices::Get()), nullptr);
  // The frame and its handler are still there; the count stays at 1 because the headless services
  // now take the call.
  EditorServices::Get().ActionDone(nullptr, nullptr);
  EXPECT_EQ(refreshes, 1);

  // Other services installed meanwhile stay.
  const auto other = std::make_shared<HeadlessEditorServices>();
  EditorServices::Install(other);
  FrameEditorServices::Uninstall();
  EXPECT_EQ(&EditorServices::Get(), other.get());
  // Uninstall has just been shown to leave these services alone, so TearDown would leave them too.
  // They have to be taken out here.
  EditorServices::Install(nullptr);
}

TEST_F(FrameEditorServicesTest, ClipboardKeepsEveryFormatWithItsBytes) {
  using Items = std::vector<std::pair<std::wstring, GlobalBlock>>;
  const auto read = [](const FrameEditorServices& services) {
    Items items;
    for (const ClipboardItem& item : services.Qry_Clipboard())
      items.emplace_back(item.format, item.data);
    // The clipboard need not give the formats in the order they were set, so both sides are
    // compared sorted by format.
    std::sort(items.begin(), items.end());
    return items;
  };
  // The zero bytes matter: this block has one in second place, and the next one starts and ends
  // with zero. Treating either as terminated text would cut it short, the second one to nothing.
  const GlobalBlock dib{0x28, 0x00, 0x00, 0x00, 0xFF, 0x80, 0x00, 0x01};
  const GlobalBlock shapes{0x00, 0x00, 0x07, 0xFE, 0x00};
  struct Case {
    const char* name;
    Items set;
    Items read;  // sorted by format
  };
  // The cases run in this order on one clipboard. The second has to drop both formats of the
  // first, and the last has to drop the empty format set before it.
  const Case cases[] = {
      {"a bitmap and private shapes",
       {{EditorServices::kDibFormat, dib}, {L"Pyrelta Shapes", shapes}},
       {{L"Pyrelta Shapes", shapes}, {EditorServices::kDibFormat, dib}}},
      {"a new set replaces every format",
       {{EditorServices::kPictureFormat, shapes}},
       {{EditorServices::kPictureFormat, shapes}}},
      {"an empty format", {{L"Pyrelta Shapes", {}}}, {{L"Pyrelta Shapes", {}}}},
      {"nothing empties the clipboard", {}, {}},
  };
  FrameEditorServices services;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ClipboardItem> items;
    for (const auto& [format, data] : c.set) items.push_back(ClipboardItem{format, data});
    services.SetClipboard(std::move(items));
    EXPECT_EQ(read(services), c.read);
  }
}

TEST_F(FrameEditorServicesTest, MarkModifiedMarksTheDocumentModifiedAndEdited) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  doc.SetModifiedFlag(false);
  doc.m_bEditHistoryDirty = false;
  FrameEditorServices services;
  // A null document must be accepted and must not mark the one that happens to be open.
  services.MarkModified(nullptr);
  EXPECT_FALSE(doc.IsModified());
  services.MarkModified(&doc);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.m_bEditHistoryDirty);
}

TEST_F(FrameEditorServicesTest, WaitCursorCallsNestAndStayBalanced) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  const auto shown = [] {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // Qt's cursor shapes start at 0, so -1 is free to mean that there is no override cursor.
    return cursor != nullptr ? static_cast<int>(cursor->shape()) : -1;
  };
  constexpr int kNone = -1;
  constexpr int kWait = Qt::WaitCursor;
  constexpr int kCross = Qt::CrossCursor;
  struct Step {
    const char* name;
    bool on;
    int cursor;  // the override cursor after the step
  };
  {
    FrameEditorServices services;
    // The number of open requests runs 1, 2, 1, 0, 0. The cursor goes at the outer off, and the
    // last off finds nothing to take back.
    const Step steps[] = {
        {"on", true, kWait},         {"nested on", true, kWait},       {"inner off", false, kWait},
        {"outer off", false, kNone}, {"off without on", false, kNone},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      services.ShowWaitCursor(step.on);
      EXPECT_EQ(shown(), step.cursor);
    }

    // An off of these services never takes away a cursor somebody else set.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    // Qt keeps override cursors on a stack, and restoring removes the top one whoever set it. With
    // no wait cursor of its own open, the off must therefore leave the stack alone.
    services.ShowWaitCursor(false);
    EXPECT_EQ(shown(), kCross);
    services.ShowWaitCursor(true);
    services.ShowWaitCursor(true);
    EXPECT_EQ(shown(), kWait);
  }
  // The services' own wait cursors go with them.
  EXPECT_EQ(shown(), kCross);
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(shown(), kNone);
}

TEST_F(FrameEditorServicesTest, EditorSettingsChangeIsPostedToEveryCaseFrame) {
  std::vector<test::TestFrame*> frames{&DrawingFrame(), &DrawingFrame(), &DrawingFrame()};
  std::vector<int> received(frames.size(), 0);
  for (std::size_t index = 0; index < frames.size(); ++index) {
    frames[index]->SetMessageHandler(frame_msg::kEditorSettingsChanged,
                                     [&received, index](std::uintptr_t, std::intptr_t) {
                                       ++received[index];
                                       return 0;
                                     });
  }
  FrameEditorServices services;
  services.EditorSettingsChanged();
  // Not before the settings change that is running now is over.
  EXPECT_EQ(received, (std::vector<int>{0, 0, 0}));
  // The zeros before and the ones after the pump tell a posted message from one sent directly.
  app_->PumpMessages();
  EXPECT_EQ(received, (std::vector<int>{1, 1, 1}));
}

TEST_F(FrameEditorServicesTest, EditorSettingsChangeReachesTheFramesEditors) {
  test::TestFrame& frame = DrawingFrame();
  CDravelinDoc& doc = *frame.GetActiveCaseDocument();
  test::RecordingSvgEditors& svg = SvgOf(frame);
  // Makes the editors for the document's diagrams; the lookup below depends on it.
  svg.Refresh(&doc);
  const std::int32_t scene = SceneId(doc, 0);
  ASSERT_NE(svg.Editor(scene), nullptr);
  // Set by hand, so that the editor counts as ready to take calls when the message arrives.
  svg.Editor(scene)->state = CFrameSvgEditor::kBridgeReady;
  svg.settings = L"{\"grid\":1}";
  FrameEditorServices().EditorSettingsChanged();
  app_->PumpMessages();
  using Calls = std::vector<std::pair<std::wstring, std::wstring>>;
  // The whole list is compared: one call, with the settings current at that time.
  EXPECT_EQ(svg.Editor(scene)->calls, (Calls{{L"setProperties", L"{\"grid\":1}"}}));
}

// The visible progress bar of a top-level window; null when none shows.
QProgressBar* ShownProgressBar() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (QProgressBar* bar : window->findChildren<QProgressBar*>()) {
      if (bar->isVisible()) return bar;
    }
  }
  return nullptr;
}

TEST_F(FrameEditorServicesTest, ProgressRunsFromOneToTheCountAndStaysFull) {
  test::TestFrame& frame = DrawingFrame();
  QApplication::processEvents();
  // Progress is expected to disable the main widget, so the test first makes sure that this frame
  // is the one.
  ASSERT_EQ(fw::ui::Window::MainWidget(), frame.Widget());
  ASSERT_EQ(ShownProgressBar(), nullptr);
  FrameEditorServices services;
  {
    // The returned object is the lifetime of the dialog: at the end of this block it goes, the bar
    // disappears and the frame is enabled again.
    const std::unique_ptr<ProgressRun> run = services.BeginProgress(3);
    QProgressBar* bar = ShownProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_FALSE(frame.IsEnabled()) << "the main window waits for the action";
    for (const QAbstractButton* button : bar->window()->findChildren<QAbstractButton*>())
      EXPECT_FALSE(button->isVisible()) << "no Cancel";
    // The bar starts at 1, not 0. Three steps lead to 2, 3 and 3: the last one meets the maximum
    // and stays there, so a run of n steps is full after n - 1.
    std::vector<int> positions{bar->value()};
    for (int step = 0; step < 3; ++step) {
      run->Step();
      positions.push_back(bar->value());
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 3}));
  }
  EXPECT_EQ(ShownProgressBar(), nullptr);
  EXPECT_TRUE(frame.IsEnabled());
}

}  // namespace
}  // namespace frame_frame_editor_services_test
