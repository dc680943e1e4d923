// Tests of the main frame's keys and the commands they reach: the accelerator table the frame's
// creation installs, keys pressed in the focused window going to the active view or to the
// frame (a text input outside the view keeps its editing keys), Save and Save As of the case
// document when no view takes them, the edit commands no view takes, and Exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "frame/RibbonBar.h"
#include "frame/backstage/BackstageView.h"
#include "fw/core/MessageBox.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/Backstage.h"
#include "fw/ui/Ribbon.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"
#include "spelling/ui/SpellEditCtrl.h"

namespace frame_frame_keys_test {
namespace {

using fw::ui::AcceleratorTable;
namespace vk = fw::ui::vk;

constexpr unsigned kCmdSave = 57603;
constexpr unsigned kCmdSaveAs = 57604;
constexpr unsigned kCmdCopy = 57634;
constexpr unsigned kCmdUndo = 57643;
constexpr unsigned kCmdExit = 57665;

// The document host of a program with windows: the Save As prompt answers the path given.
class PromptHost : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& text, unsigned) override { messages.push_back(text); }
  void AddToRecentFiles(const std::wstring&) override {}
  void Busy() override {}
  bool PromptSaveFileName(CDravelinDoc&, std::wstring& path) override {
    ++prompts;
    if (!answer) return false;
    path = *answer;
    return true;
  }
  int prompts = 0;
  std::optional<std::wstring> answer;
  std::vector<std::wstring> messages;
};

// A spell-checking edit whose check is counted instead of run.
class CountingSpellEdit : public CSpellEditCtrl {
 public:
  explicit CountingSpellEdit(fw::ui::Window* parent)
      : CSpellEditCtrl(parent, 0, fw::Rect{0, 0, 120, 24}, 1001) {}
  void CheckSpelling() override { ++checks; }
  int checks = 0;
};

class FrameKeysTest : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Where a case's pending file is made before it is moved to the chosen name.
    globals_.mainExtension = L".qtv";
    globals_.formsetExtension = L".tvfs";
    globals_.formsFolder = tree_.MakeDir("Forms");
    globals_.userDataFolder = tree_.Path("data");
    tree_.WriteFile("Forms/Fixture.tvfs", "formset master");
    CDravelinDocHost::Set(&host_);
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      questions_.push_back(text);
      return answer_;
    });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler(nullptr);
    CDravelinDocHost::Set(nullptr);
    FrameTest::TearDown();
  }

  // A shown frame over a new case with a form and a diagram, the diagram in the legacy editor.
  test::TestFrame& ShownFrame() {
    CDravelinDoc& doc = MakeCase({{L"Form 1", 1}, {L"Scene", 3}});
    doc.SetProperty(docprop::kFsMasterFile, L"Fixture.tvfs");
    test::TestFrame& frame = MakeFrame(&doc);
    frame.Show();
    frame.Widget()->activateWindow();
    frame.SetActiveEditor(editor_kind::kLegacyDrawing, std::to_wstring(SceneId(doc, 1)), L"Scene",
                          0, L"", L"", 0);
    QApplication::processEvents();
    return frame;
  }
  static test::RecordingView& LegacyView(CFrameCommon& frame) {
    return ViewOf(frame, editor_kind::kLegacyDrawing);
  }
  // A key press with the modifiers delivered to the widget, as the display delivers it to the
  // widget that has the focus.
  static void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
  }
  static std::intptr_t Send(CFrameCommon& frame, unsigned id) {
    return frame.SendMessage(fw::ui::msg::kCommand, fw::ui::msg::MakeWParam(id, 0));
  }
  static std::string Contents(const std::wstring& path) {
    std::ifstream file{std::filesystem::path(path), std::ios::binary};
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  PromptHost host_;
  std::vector<std::wstring> questions_;
  int answer_ = fw::kIdCancel;
};

TEST_F(FrameKeysTest, TheFrameInstallsTheKeysOfADocumentProgram) {
  constexpr unsigned kCtrl = AcceleratorTable::kControl;
  const struct {
    const char* name;
    unsigned key;
    unsigned modifiers;
    unsigned command;
  } cases[] = {
      {"Ctrl+N new", 'N', kCtrl, 57600},
      {"Ctrl+O open", 'O', kCtrl, 57601},
      {"Ctrl+S save", 'S', kCtrl, 57603},
      {"Ctrl+P print", 'P', kCtrl, 57607},
      {"Ctrl+Z undo", 'Z', kCtrl, 57643},
      {"Ctrl+Y redo", 'Y', kCtrl, 57644},
      {"Ctrl+X cut", 'X', kCtrl, 57635},
      {"Ctrl+C copy", 'C', kCtrl, 57634},
      {"Ctrl+V paste", 'V', kCtrl, 57637},
      {"Delete clear", vk::kDelete, 0, 57632},
      {"Ctrl+A select all", 'A', kCtrl, 57642},
      {"F1 help topics", vk::kF1, 0, 57667},
      {"F7 spelling", vk::kF1 + 6, 0, 32861},
      {"F9 maintenance console", vk::kF1 + 8, 0, 40150},
      {"Ctrl+Shift+D drawing command", 'D', kCtrl | AcceleratorTable::kShift, 40021},
      {"Ctrl+Shift+L layer command", 'L', kCtrl | AcceleratorTable::kShift, 40022},
      {"Ctrl+Alt+G grid", 'G', kCtrl | AcceleratorTable::kAlt, 33121},
  };
  test::TestFrame& frame = MakeFrame(&MakeCase({{L"Form 1", 1}, {L"Scene", 3}}));
  const std::shared_ptr<const AcceleratorTable> table = frame.Accelerators();
  ASSERT_NE(table, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table->Find(c.key, c.modifiers), c.command);
  }
  EXPECT_EQ(table->Entries().size(), std::size(cases));
  // A key without its modifier is none of them.
  EXPECT_EQ(table->Find('S', 0), std::nullopt);
}

TEST_F(FrameKeysTest, KeysInTheFocusedEditorReachTheViewElseTheFrame) {
  test::TestFrame& frame = ShownFrame();
  test::RecordingView& view = LegacyView(frame);
  std::vector<unsigned> ran;
  view.Commands().On(kCmdUndo, [&ran](unsigned id) { ran.push_back(id); });
  view.editor.SetFocus();
  QApplication::processEvents();
  ASSERT_TRUE(view.editor.HasFocus());

  Press(view.editor.Widget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ran, std::vector<unsigned>{kCmdUndo});
  // Save, which the view does not take, is the document's: a new case asks for its file.
  frame.GetActiveCaseDocument()->SetModifiedFlag(true);
  Press(view.editor.Widget(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(host_.prompts, 1);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(FrameKeysTest, ATextInputOutsideTheViewKeepsItsEditingKeys) {
  test::TestFrame& frame = ShownFrame();
  test::RecordingView& view = LegacyView(frame);
  std::vector<unsigned> ran;
  view.Commands().On(kCmdCopy, [&ran](unsigned id) { ran.push_back(id); });
  auto* input = new QLineEdit(QStringLiteral("Harbour Street"), frame.Widget());
  input->show();
  input->setFocus();
  input->selectAll();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), input);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  Press(input, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Harbour Street"));
  // Keys the input has no use for are the frame's still.
  frame.GetActiveCaseDocument()->SetModifiedFlag(true);
  Press(input, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(host_.prompts, 1);
}

TEST_F(FrameKeysTest, SaveGoesToTheViewThatTakesItElseTheCaseIsSaved) {
  const std::wstring path = tree_.MakeDir("cases") + L"/Harbour Street.qtv";
  {
    SCOPED_TRACE("the view takes Save");
    test::TestFrame& frame = ShownFrame();
    std::vector<unsigned> ran;
    LegacyView(frame).Commands().On(kCmdSave, [&ran](unsigned id) { ran.push_back(id); });
    frame.GetActiveCaseDocument()->SetModifiedFlag(true);
    EXPECT_NE(Send(frame, kCmdSave), 0);
    EXPECT_EQ(ran, std::vector<unsigned>{kCmdSave});
    EXPECT_EQ(host_.prompts, 0);
  }
  SCOPED_TRACE("no view takes Save");
  test::TestFrame& frame = ShownFrame();
  CDravelinDoc& doc = *frame.GetActiveCaseDocument();
  // Unmodified: nothing to save.
  EXPECT_FALSE(frame.QueryCommandState(kCmdSave).enabled);
  // A new case asks where (the Save As prompt) and is written there.
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(frame.QueryCommandState(kCmdSave).enabled);
  host_.answer = path;
  EXPECT_NE(Send(frame, kCmdSave), 0);
  EXPECT_EQ(host_.prompts, 1);
  EXPECT_EQ(doc.GetPathName(), path);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(doc.IsModified());
  // A named case is written to its file without asking, here from the quick access toolbar.
  const std::string first = Contents(path);
  doc.GetWorkbook()->AppendScene(std::make_unique<kDrawing>(
      L"Added", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100)));
  doc.SetModifiedFlag(true);
  QToolButton* save = nullptr;
  for (fw::ui::RibbonControl* control : frame.RibbonBar()->QuickAccessControls())
    if (control->Id() == kCmdSave) save = qobject_cast<QToolButton*>(control->Widget());
  ASSERT_NE(save, nullptr);
  frame.RibbonBar()->UpdateControls();
  ASSERT_TRUE(save->isEnabled());
  save->click();
  EXPECT_EQ(host_.prompts, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_NE(Contents(path), first);
  // Save As always asks.
  host_.answer.reset();
  EXPECT_NE(Send(frame, kCmdSaveAs), 0);
  EXPECT_EQ(host_.prompts, 2);
  EXPECT_TRUE(host_.messages.empty()) << testing::PrintToString(host_.messages);
}

TEST_F(FrameKeysTest, EditCommandsNoViewTakesGoToTheFocusedTextInput) {
  const struct {
    const char* name;
    unsigned command;
    const char* text;       // of the input after the command
    const char* clipboard;  // after the command
  } cases[] = {
      {"cut", 57635, "", "Harbour Street"},
      {"copy", 57634, "Harbour Street", "Harbour Street"},
      {"paste", 57637, "pasted", "pasted"},
      {"delete", 57632, "", "pasted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestFrame& frame = ShownFrame();
    // The input lies in the view, whose commands serve it: the key is the frame's.
    auto* input = new QLineEdit(QStringLiteral("Harbour Street"), LegacyView(frame).Widget());
    input->show();
    input->setFocus();
    input->selectAll();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), input);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    EXPECT_TRUE(frame.QueryCommandState(c.command).enabled);
    EXPECT_NE(Send(frame, c.command), 0);
    EXPECT_EQ(input->text().toStdString(), c.text);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboard);
  }
  // Without a text input they are off, and their keys go on to the focused window.
  test::TestFrame& frame = ShownFrame();
  LegacyView(frame).editor.SetFocus();
  QApplication::processEvents();
  for (const auto& c : cases) EXPECT_FALSE(frame.QueryCommandState(c.command).enabled) << c.name;
  // A view that takes a command without a state of its own keeps it enabled.
  LegacyView(frame).Commands().On(kCmdCopy, [](unsigned) {});
  EXPECT_TRUE(frame.QueryCommandState(kCmdCopy).enabled);
}

TEST_F(FrameKeysTest, F7ChecksTheSpellingOfTheFocusedSpellEditOnce) {
  test::TestFrame& frame = ShownFrame();
  test::RecordingView& view = LegacyView(frame);
  for (fw::ui::Window* parent :
       {static_cast<fw::ui::Window*>(&frame), static_cast<fw::ui::Window*>(&view)}) {
    SCOPED_TRACE(parent == &frame ? "outside the view" : "in the view");
    CountingSpellEdit edit(parent);
    edit.Show();
    edit.SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit.HasFocus());
    Press(edit.Widget(), Qt::Key_F7, Qt::NoModifier);
    EXPECT_EQ(edit.checks, 1);
    // With the focus in the drawing editor F7 is the editor's key, not spelling.
    view.editor.SetFocus();
    QApplication::processEvents();
    EXPECT_FALSE(frame.QueryCommandState(CSpellEditCtrl::kCmdSpelling).enabled);
    Press(view.editor.Widget(), Qt::Key_F7, Qt::NoModifier);
    EXPECT_EQ(edit.checks, 1);
  }
}

TEST_F(FrameKeysTest, BackstageExitClosesTheLastCaseAskingToSaveItFirst) {
  const struct {
    const char* name;
    bool modified;
    int answer;
    std::size_t questions;
    int exits;
  } cases[] = {
      {"unchanged", false, fw::kIdCancel, 0, 1},
      {"modified, cancelled", true, fw::kIdCancel, 1, 0},
      {"modified, not saved", true, fw::kIdNo, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    questions_.clear();
    exits_ = 0;
    answer_ = c.answer;
    test::TestFrame& frame = ShownFrame();
    frame.GetActiveCaseDocument()->SetModifiedFlag(c.modified);
    CBackstageView* backstage = frame.Ribbon()->Backstage();
    ASSERT_NE(backstage, nullptr);
    fw::ui::BackstageEntry* exit = backstage->FindEntry(kCmdExit);
    ASSERT_NE(exit, nullptr);
    backstage->Open();
    backstage->ExecuteEntry(*exit);
    EXPECT_EQ(questions_.size(), c.questions);
    EXPECT_EQ(exits_, c.exits);
    EXPECT_FALSE(backstage->IsOpen());
    // Only this case was open: the close was the program's end, not the case's.
    EXPECT_TRUE(closed_.empty());
    // The next case is the only one open again.
    CDravelinDoc* doc = frame.GetActiveCaseDocument();
    frame.SetActiveDocument(nullptr);
    template_.RemoveDocument(doc);
  }
}

}  // namespace
}  // namespace frame_frame_keys_test
