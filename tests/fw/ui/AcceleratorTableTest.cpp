// Tests of accelerator tables: the text form, and keys pressed anywhere in a window running the
// commands of its table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/Window.h"

namespace fw_ui_accelerator_table_test {
namespace {

using fw::ui::AcceleratorTable;
namespace vk = fw::ui::vk;

TEST(AcceleratorTableTest, TextFormNamesKeysModifiersAndCommands) {
  // The text mixes what the parser has to accept: a # comment, an empty line, both line endings,
  // any letter case and blanks around the fields. In "Ctrl++" the first plus separates and the
  // second is the key itself.
  const auto table = AcceleratorTable::Parse(
      "# frame\nF9\t40150\r\nctrl+shift+l\t40022\n\n  Ctrl+Alt+G \t "
      "33121\nShift+Delete\t57634\nCtrl++\t100\nF24\t101\n");
  ASSERT_TRUE(table);
  // Modifiers must match exactly: L with Ctrl alone finds nothing although Ctrl+Shift+L is bound,
  // and neither does F9 with Shift. Function key codes are consecutive, so kF1 + 8 is F9.
  const struct {
    unsigned key;
    unsigned modifiers;
    std::optional<unsigned> command;
  } cases[] = {
      {vk::kF1 + 8, 0, 40150},
      {'L', AcceleratorTable::kControl | AcceleratorTable::kShift, 40022},
      {'L', AcceleratorTable::kControl, std::nullopt},
      {'G', AcceleratorTable::kControl | AcceleratorTable::kAlt, 33121},
      {vk::kDelete, AcceleratorTable::kShift, 57634},
      {vk::kOemPlus, AcceleratorTable::kControl, 100},
      {vk::kF24, 0, 101},
      {vk::kF1 + 8, AcceleratorTable::kShift, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(table->Find(c.key, c.modifiers), c.command);
  }
  // The comment and the empty line add no entries.
  EXPECT_EQ(table->Entries().size(), 6u);
}

TEST(AcceleratorTableTest, MalformedLinesAreRefusedWithTheirNumber) {
  // In order: a space instead of the tab, a function key past F24, an unknown modifier, command 0,
  // a command too large, a command that is no number, a missing key, and one key bound twice.
  const char* const bad[] = {"F9 40150", "F25\t1", "Hyper+A\t1", "A\t0",
                             "A\t70000", "A\tten", "\t5",        "F9\t1\nF9\t2"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(AcceleratorTable::Parse(text, &error));
    EXPECT_NE(error.find("line"), std::string::npos);
  }
}

class AcceleratorWindowTest : public ::testing::Test {
 protected:
  void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the handlers have finished when Press returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
  }
  // Qt needs the application object before any widget. As a fixture member it is made before the
  // test body and outlives the windows created there.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
};

TEST_F(AcceleratorWindowTest, KeysInAnyChildRunTheEnabledCommands) {
  fw::ui::Window frame;
  // The frame's widget is the parent and deletes the edit, so the test must not.
  auto* edit = new QLineEdit(frame.Widget());
  std::vector<unsigned> ran;
  frame.Commands().On(40150, [&](unsigned id) { ran.push_back(id); });
  frame.Commands().On(40022, [&](unsigned id) { ran.push_back(id); });
  // The table binds 40022 and a handler exists for it, so only the disabled state reported here
  // keeps the command from running.
  frame.Commands().OnUpdate(40022,
                            [](unsigned, fw::ui::CommandState& state) { state.enabled = false; });
  frame.SetAccelerators(std::make_shared<const AcceleratorTable>(
      *AcceleratorTable::Parse("F9\t40150\nCtrl+Shift+L\t40022\n")));
  frame.Show();

  // The key goes once to the child and once to the frame's own widget. Both must reach the frame's
  // table, giving two runs of 40150.
  Press(edit, Qt::Key_F9, Qt::NoModifier);
  Press(frame.Widget(), Qt::Key_F9, Qt::NoModifier);
  Press(edit, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);  // disabled: not run
  Press(edit, Qt::Key_F9, Qt::ShiftModifier);                       // not in the table
  EXPECT_EQ(ran, (std::vector<unsigned>{40150, 40150}));

  fw::ui::Window other;
  Press(other.Widget(), Qt::Key_F9, Qt::NoModifier);  // another window's key
  // A null table removes the accelerators, so the next F9 runs nothing. The count of two below
  // covers this press and the one sent to the other window.
  frame.SetAccelerators(nullptr);
  Press(edit, Qt::Key_F9, Qt::NoModifier);
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
}  // namespace fw_ui_accelerator_table_test
