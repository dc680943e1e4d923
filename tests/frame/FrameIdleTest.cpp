// The main frame's idle refresh: what it passes on, the status text of the form entry view,
// the properties bar and the keyboard focus per editor kind.
#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <string>

#include "FrameFixture.h"
#include "frame/FrameMessages.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/SettingKeysMaps.h"

namespace frame_frame_idle_test {
namespace {

// A form entry view whose focused form item the test chooses.
class FocusView : public test::RecordingView {
 public:
  using test::RecordingView::RecordingView;
  // Returning false without touching tip keeps "no item has the focus" apart from "the item has an
  // empty tip"; the status text test expects a different pane text for each.
  bool FocusedItemToolTip(std::wstring& tip) override {
    if (!onItem) return false;
    tip = itemTip;
    return true;
  }
  bool onItem = false;
  std::wstring itemTip;
};

class FrameIdleTest : public test::FrameTest {
 protected:
  // The factory is registered after the base set-up and before a test makes its frame, so the form
  // entry view is a FocusView. The status text test casts to that type and would throw
  // std::bad_cast without it.
  void SetUp() override {
    test::FrameTest::SetUp();
    FrameParts::RegisterView(editor_kind::kFormEntry, [](CFrameCommon& frame, unsigned paneId) {
      return std::make_unique<FocusView>(frame, paneId, L"FocusView");
    });
  }

  // A shown frame over a case with a form, a diagram and an attachment.
  test::TestFrame& ShownFrame() {
    // Switch relies on this order: scene 0 is the form and scene 1 the diagram.
    CDravelinDoc& doc = MakeCase({{L"Form 1", 1}, {L"Scene", 3}});
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kWrkBk::kPropGuid, kAttachment);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a reference.
    EXPECT_TRUE(doc.Attachments().InsertAt(std::move(attachment), 0));
    test::TestFrame& frame = MakeFrame(&doc);
    frame.Show();
    // Qt gives the keyboard focus only to widgets of the active window, so the frame is activated
    // and the events run before a test moves the focus.
    frame.Widget()->activateWindow();
    QApplication::processEvents();
    return frame;
  }

  // Opens the editor of the kind through the frame. Drawings are named by their scene id as
  // decimal text, the attachment by its Guid. A kind without a branch here opens nothing and fails
  // the check below unless it is active already.
  static void Switch(test::TestFrame& frame, int kind) {
    CDravelinDoc& doc = *frame.GetActiveCaseDocument();
    const std::wstring form = std::to_wstring(SceneId(doc, 0));
    const std::wstring scene = std::to_wstring(SceneId(doc, 1));
    switch (kind) {
      case editor_kind::kFormEntry:
        frame.SetActiveEditor(kind, form, L"Form 1", 0, L"", L"", 0);
        break;
      case editor_kind::kRichText:
        frame.SetActiveEditor(kind, form, L"Form 1", 0, L"", L"", 0);
        break;
      case editor_kind::kLegacyDrawing:
        frame.SetActiveEditor(kind, scene, L"Scene", 0, L"", L"", 0);
        break;
      case editor_kind::kAttachment:
        frame.ActivateAttachmentView(kAttachment);
        break;
      default:
        break;
    }
    ASSERT_EQ(frame.ActiveEditorKind(), kind);
    // Runs the events queued by the switch now, so that they do not arrive between a caller's
    // baseline and its check.
    QApplication::processEvents();
  }

  static constexpr const wchar_t* kAttachment = L"{11111111-2222-3333-4444-555555555555}";
};

TEST_F(FrameIdleTest, FormEntryStatusTextIsTheFocusedItemsTip) {
  struct Case {
    const char* name;
    bool formEntryLayer;
    bool onItem;
    std::wstring tip;
    std::wstring status;
  };
  // An item with an empty tip gives "Ready", while a focus on no item leaves the pane at "Before".
  // The last row has an item and a tip, so only the missing layer can explain its unchanged text.
  const Case cases[] = {
      {"item with a tip", true, true, L"Date of the incident", L"Date of the incident"},
      {"item without a tip", true, true, L"", L"Ready"},
      {"focus on no item", true, false, L"Tip", L"Before"},
      {"form without its entry layer", false, true, L"Tip", L"Before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestFrame& frame = ShownFrame();
    CDravelinDoc& doc = *frame.GetActiveCaseDocument();
    if (c.formEntryLayer) doc.GetWorkbook()->Qry_SceneAt(0)->AddLayer(L"Form Entry");
    Switch(frame, editor_kind::kFormEntry);
    auto& view = dynamic_cast<FocusView&>(*frame.View(editor_kind::kFormEntry));
    view.onItem = c.onItem;
    view.itemTip = c.tip;
    // The marker differs from both the tip and "Ready", so a pane the refresh left alone can be
    // recognised.
    frame.StatusBar()->SetPaneText(0, L"Before");
    // Read after the switch, so that refreshes caused by opening the editor are not charged to the
    // message.
    const int refreshes = PropertiesOf(frame).idleRefreshes;
    EXPECT_EQ(frame.SendMessage(frame_msg::kIdleRefresh), 0);
    EXPECT_EQ(frame.StatusBar()->GetPaneText(0), c.status);
    // The form entry view ends the refresh: no properties bar, no focus.
    EXPECT_EQ(PropertiesOf(frame).idleRefreshes, refreshes);
  }
}

TEST_F(FrameIdleTest, EditorKindsDecideOnThePropertiesBarAndTheFocus) {
  struct Case {
    const char* name;
    int kind;
    bool tail;  // properties bar refreshed, focus and 1725 to the editor window
  };
  const Case cases[] = {
      {"legacy drawing", editor_kind::kLegacyDrawing, true},
      {"attachment", editor_kind::kAttachment, true},
      {"form entry", editor_kind::kFormEntry, false},
      {"rich text", editor_kind::kRichText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestFrame& frame = ShownFrame();
    Switch(frame, c.kind);
    auto& view = dynamic_cast<test::RecordingView&>(*frame.View(c.kind));
    int refreshes = 0;
    view.editor.SetMessageHandler(frame_msg::kIdleRefresh, [&refreshes](auto, auto) {
      ++refreshes;
      return 0;
    });
    // The focus is parked in another window of the frame first. If the editor has it afterwards,
    // the idle refresh must have moved it.
    fw::ui::Window elsewhere(&frame);
    elsewhere.Show();
    elsewhere.SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(elsewhere.HasFocus());
    // Shown before the two counters are read, so that whatever showing the bar adds to them is
    // part of the baseline.
    PropertiesOf(frame).Show();
    const int rebuilds = PropertiesOf(frame).rebuilds;
    const int barRefreshes = PropertiesOf(frame).idleRefreshes;
    frame.SendMessage(frame_msg::kIdleRefresh);
    QApplication::processEvents();
    // The idle refresh refreshes the bar; it does not build its panel anew.
    EXPECT_EQ(PropertiesOf(frame).idleRefreshes, barRefreshes + (c.tail ? 1 : 0));
    EXPECT_EQ(PropertiesOf(frame).rebuilds, rebuilds);
    EXPECT_EQ(view.editor.HasFocus(), c.tail);
    // Once as a window of the frame, once more as the editor window.
    EXPECT_EQ(refreshes, c.tail ? 2 : 1);
  }
}

TEST_F(FrameIdleTest, FocusStaysInControlsTheUserTypesInto) {
  struct Case {
    const char* name;
    // A factory instead of a widget, because the control needs the frame of its own case as
    // parent, and that frame is made inside the loop.
    std::function<QWidget*(QWidget* parent)> make;
    bool editorTakesFocus;
  };
  const Case cases[] = {
      {"line edit", [](QWidget* parent) { return new QLineEdit(parent); }, false},
      {"text edit", [](QWidget* parent) { return new QTextEdit(parent); }, false},
      {"plain text edit", [](QWidget* parent) { return new QPlainTextEdit(parent); }, false},
      {"combo box", [](QWidget* parent) { return new QComboBox(parent); }, false},
      {"editable combo box",
       [](QWidget* parent) {
         // An editable combo box carries a line edit of its own, so it is tried apart from the
         // plain one.
         auto* box = new QComboBox(parent);
         box->setEditable(true);
         return box;
       },
       false},
      {"check box", [](QWidget* parent) { return new QCheckBox(parent); }, false},
      {"push button", [](QWidget* parent) { return new QPushButton(parent); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestFrame& frame = ShownFrame();
    Switch(frame, editor_kind::kLegacyDrawing);
    auto& view = ViewOf(frame, editor_kind::kLegacyDrawing);
    // Destroying a child widget takes it out of its parent's list, so this pointer and the frame
    // do not both delete the control.
    std::unique_ptr<QWidget> control(c.make(frame.Widget()));
    // The same policy for each control leaves its class as the only difference between the cases.
    control->setFocusPolicy(Qt::StrongFocus);
    control->show();
    control->setFocus();
    QApplication::processEvents();
    // If the editor had the focus already, the push button case would pass without the refresh
    // doing anything.
    ASSERT_FALSE(view.editor.HasFocus());
    frame.SendMessage(frame_msg::kIdleRefresh);
    QApplication::processEvents();
    EXPECT_EQ(view.editor.HasFocus(), c.editorTakesFocus);
  }
}

TEST_F(FrameIdleTest, HiddenOrDisabledEditorWindowsAreNotFocused) {
  for (const bool disable : {true, false}) {
    SCOPED_TRACE(disable ? "disabled" : "hidden");
    test::TestFrame& frame = ShownFrame();
    Switch(frame, editor_kind::kLegacyDrawing);
    auto& view = ViewOf(frame, editor_kind::kLegacyDrawing);
    // A disabled window is still visible and a hidden one still enabled, so each run tests one
    // condition alone.
    if (disable) {
      view.editor.Enable(false);
    } else {
      view.editor.Hide();
    }
    frame.SendMessage(frame_msg::kIdleRefresh);
    QApplication::processEvents();
    EXPECT_FALSE(view.editor.HasFocus());
  }
}

TEST_F(FrameIdleTest, NothingIsPassedOnBeforeAnEditorShows) {
  test::TestFrame& frame = ShownFrame();
  ASSERT_EQ(frame.ActiveEditorKind(), editor_kind::kNone);
  // A plain window of the frame, not the editor's, so it sees only what the frame passes on to its
  // windows.
  fw::ui::Window child(&frame);
  int refreshes = 0;
  child.SetMessageHandler(frame_msg::kIdleRefresh, [&refreshes](auto, auto) {
    ++refreshes;
    return 0;
  });
  frame.SendMessage(frame_msg::kIdleRefresh);
  EXPECT_EQ(refreshes, 0);
  Switch(frame, editor_kind::kLegacyDrawing);
  frame.SendMessage(frame_msg::kIdleRefresh);
  // One and not two: the second delivery counted in the editor kinds test goes to the editor
  // window alone.
  EXPECT_EQ(refreshes, 1);
}

}  // namespace

namespace {

// In the SVG editor the idle refresh asks the page for the case location only when the setting
// asks for it, the case has none and the editor is ready.
TEST_F(FrameIdleTest, DiagramEditorAsksForTheCaseLocationOnlyWhenDue) {
  // The first row meets all three conditions; each later row breaks exactly one of them.
  const struct {
    const char* what;
    int prompt;
    const wchar_t* location;
    int bridge;
    bool asked;
  } kCases[] = {
      {"due", 1, L"", CFrameSvgEditor::kBridgeReady, true},
      {"the setting is off", 0, L"", CFrameSvgEditor::kBridgeReady, false},
      {"the case has a location", 1, L"12 Main St", CFrameSvgEditor::kBridgeReady, false},
      {"the editor is not ready", 1, L"", CFrameSvgEditor::kBridgeNotStarted, false},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(setting::kMapPromptCaseLocation.Set(c.prompt));
    CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
    // Written in each case, also as empty text, which has to count as no location for the "due"
    // row to be asked.
    doc.SetProperty(40, c.location);
    test::TestFrame& frame = MakeFrame(&doc);
    const std::int32_t id = SceneId(doc, 0);
    frame.SetActiveEditor(editor_kind::kSvg, std::to_wstring(id), L"Scene", 0, L"", L"", 1);
    ASSERT_EQ(frame.ActiveEditorKind(), editor_kind::kSvg) << c.what;
    test::RecordingSvgEditor* editor = SvgOf(frame).Editor(id);
    ASSERT_NE(editor, nullptr) << c.what;
    // State and call list are set after the editor was opened, so a request made while opening
    // cannot be taken for one of the idle refresh.
    editor->state = c.bridge;
    editor->calls.clear();
    frame.OnIdleRefresh();
    // Searches the list instead of comparing it whole, so other page calls during the refresh do
    // not matter. The pair has to match in both parts, the name and the empty argument.
    const bool asked = std::find(editor->calls.begin(), editor->calls.end(),
                                 std::pair<std::wstring, std::wstring>{L"requestDravelinLocation",
                                                                       L""}) != editor->calls.end();
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

}  // namespace
}  // namespace frame_frame_idle_test
