// Tests of dialogs built from templates: control placement by dialog units, button commands,
// modal ends, data exchange, and the bounds of the template reader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/core/MessageBox.h"
#include "fw/ui/DataExchange.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/DialogTemplate.h"

namespace fw_ui_dialog_test {
namespace {

using fw::ui::Dialog;
using fw::ui::DialogTemplate;

// Builds dialogs from XML templates and checks the Qt widgets, results and field values that come
// out. Most tests use one dialog class whose members are tied to controls by id: creating the
// window shows the members in the controls, and UpdateData(true) or the OK button copies them
// back. Modal tests queue their user action first, because DoModal returns only when the dialog
// has ended. The dialog object outlives its window, so members stay readable afterwards while
// control lookups give null, and the same object can create its window again.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Positions and sizes are dialog units, not pixels. Order matters as well as ids: edit 11 is the
// first control with a tab stop, and radio button 20 opens the group that 21 and 22 belong to.
// Buttons 1 and 2 end the dialog with kIdOk and kIdCancel, while 40 only sends its command.
const char kTemplate[] =
    R"(<dialog id="300" width="220" height="140" font="MS Shell Dlg 2" pointsize="8" caption="Fields">
  <control class="static" id="10" x="7" y="9" width="40" height="8" text="Name:"/>
  <control class="edit" id="11" x="50" y="7" width="100" height="12" style="tabstop"/>
  <control class="edit" id="12" x="50" y="22" width="40" height="12" style="number tabstop"/>
  <control class="button" id="13" x="7" y="38" width="80" height="10" text="Keep" style="checkbox tabstop"/>
  <control class="button" id="20" x="7" y="52" width="50" height="10" text="One" style="radio group tabstop"/>
  <control class="button" id="21" x="60" y="52" width="50" height="10" text="Two" style="radio"/>
  <control class="button" id="22" x="113" y="52" width="50" height="10" text="Three" style="radio"/>
  <control class="combobox" id="30" x="7" y="66" width="80" height="60" style="dropdownlist tabstop"/>
  <control class="listbox" id="31" x="95" y="66" width="60" height="30"/>
  <control class="progress" id="32" x="160" y="66" width="50" height="8" style="marquee"/>
  <control class="tree" id="33" x="160" y="76" width="50" height="20"/>
  <control class="listview" id="34" x="7" y="82" width="80" height="20"/>
  <control class="tab" id="35" x="95" y="98" width="60" height="20"/>
  <control class="edit" id="36" x="160" y="98" width="50" height="20" style="multiline hidden"/>
  <control class="button" id="1" x="110" y="120" width="50" height="14" text="OK" style="default tabstop"/>
  <control class="button" id="2" x="165" y="120" width="50" height="14" text="Cancel" style="tabstop"/>
  <control class="button" id="40" x="7" y="120" width="50" height="14" text="Apply" style="tabstop"/>
</dialog>)";

// A dialog whose fields follow its controls.
class FieldsDialog : public Dialog {
 public:
  FieldsDialog() : Dialog(DialogTemplate::FromXml(Bytes(kTemplate))) {}
  std::wstring name = L"first";
  int count = 7;
  int keep = 1;
  // Zero-based index within the radio group starting at 20, so 2 means button 22.
  int choice = 2;
  // Goes up once per created window, so it also shows that a second Create initializes the dialog
  // again.
  int onInitCalls = 0;

 protected:
  bool OnInitDialog() override {
    ++onInitCalls;
    return Dialog::OnInitDialog();
  }
  // The same list serves both directions, members to controls and back. Its order matters: a field
  // that is refused stops the exchange, so when 12 holds no number, keep and choice are not read.
  void DoDataExchange(fw::ui::DataExchange& exchange) override {
    exchange.Text(11, name);
    exchange.Int(12, count);
    exchange.Check(13, keep);
    exchange.Radio(20, choice);
  }
};

class DialogTest : public ::testing::Test {
 protected:
  // The handler is set for the whole process, and a test's lambda refers to that test's local
  // variables, so it has to be dropped before the next test runs.
  void TearDown() override { fw::MessageBox::SetHandler({}); }
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
};

TEST_F(DialogTest, ControlsLieWhereTheDialogUnitsPutThem) {
  FieldsDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  // Base units of an 8-point font: a few pixels per quarter character, a line per eighth.
  EXPECT_GE(dialog.BaseUnitX(), 4);
  // Ranges instead of exact numbers, because the measured size depends on the fonts of the machine
  // running the test.
  EXPECT_LE(dialog.BaseUnitX(), 12);
  EXPECT_GE(dialog.BaseUnitY(), 10);
  EXPECT_LE(dialog.BaseUnitY(), 24);
  // Four horizontal units make one base unit, eight vertical ones another.
  EXPECT_EQ(dialog.MapDialogRect(4, 8, 40, 16),
            (Dialog::Rect{dialog.BaseUnitX(), dialog.BaseUnitY(), 10 * dialog.BaseUnitX(),
                          2 * dialog.BaseUnitY()}));
  const QSize client = dialog.Widget()->size();
  // Going through MapDialogRect keeps the check free of the actual font size. With base units of 8
  // by 16, for example, 220 by 140 units become 220 * 8 / 4 = 440 by 140 * 16 / 8 = 280 pixels.
  EXPECT_EQ(client.width(), dialog.MapDialogRect(0, 0, 220, 140).width);
  EXPECT_EQ(client.height(), dialog.MapDialogRect(0, 0, 220, 140).height);
  // Walks the parsed template, so a control added to kTemplate is checked too; it needs an id of
  // its own, since ItemRect looks it up by id.
  for (const DialogTemplate::Control& control : dialog.Template()->controls) {
    SCOPED_TRACE(control.id);
    const Dialog::Rect expected =
        dialog.MapDialogRect(control.x, control.y, control.width, control.height);
    const Dialog::Rect actual = dialog.ItemRect(control.id);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    // A combo box's template height covers its drop-down list; the box itself is one line.
    if (control.className != L"combobox") {
      EXPECT_EQ(actual.height, expected.height);
    }
  }
}

TEST_F(DialogTest, ControlClassesBecomeTheirWidgets) {
  FieldsDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  // qobject_cast gives null for a wrong class as well as for a missing control, so each of these
  // checks covers both.
  EXPECT_TRUE(qobject_cast<QLabel*>(dialog.Item(10)));
  EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.Item(11)));
  EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Item(13)));
  EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.Item(21)));
  EXPECT_TRUE(qobject_cast<QComboBox*>(dialog.Item(30)));
  EXPECT_TRUE(qobject_cast<QListWidget*>(dialog.Item(31)));
  auto* bar = qobject_cast<QProgressBar*>(dialog.Item(32));
  ASSERT_TRUE(bar);
  // Qt draws a busy bar without a percentage when minimum and maximum are both 0.
  EXPECT_EQ(bar->maximum(), 0);  // marquee
  EXPECT_TRUE(qobject_cast<QTreeWidget*>(dialog.Item(33)));
  EXPECT_TRUE(qobject_cast<QTreeWidget*>(dialog.Item(34)));
  EXPECT_TRUE(qobject_cast<QTabWidget*>(dialog.Item(35)));
  EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(dialog.Item(36)));
  EXPECT_FALSE(dialog.IsItemVisible(36));
  EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.Item(1))->isDefault());
  EXPECT_EQ(dialog.GetText(), L"Fields");
  EXPECT_EQ(dialog.GetItemText(10), L"Name:");
  EXPECT_EQ(dialog.onInitCalls, 1);
}

TEST_F(DialogTest, FieldsGoIntoControlsAndComeBack) {
  FieldsDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(dialog.GetItemText(11), L"first");
  EXPECT_EQ(dialog.GetItemText(12), L"7");
  EXPECT_EQ(dialog.IsChecked(13), 1);
  // choice is 2, which counts 20, 21, 22 and marks the third button.
  EXPECT_EQ(dialog.IsChecked(22), 1);
  EXPECT_EQ(dialog.IsChecked(20), 0);

  dialog.SetItemText(11, L"second \u00e9");
  // Blanks around the number and a minus sign are accepted; the field becomes -42.
  dialog.SetItemText(12, L" -42 ");
  dialog.CheckItem(13, 0);
  // Button 20 is the first of its group, so reading back gives choice 0.
  dialog.CheckItem(20, 1);
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.name, L"second \u00e9");
  EXPECT_EQ(dialog.count, -42);
  EXPECT_EQ(dialog.keep, 0);
  EXPECT_EQ(dialog.choice, 0);
}

TEST_F(DialogTest, TextThatIsNoNumberFailsTheExchangeOnce) {
  std::vector<std::wstring> shown;
  // Answers in place of a message box, so the test does not wait for a user, and keeps each text
  // for counting.
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned) {
    shown.push_back(text);
    return fw::kIdOk;
  });
  // A number with a letter after it, no text at all, and a value beyond the 2147483647 a 32-bit
  // int can hold.
  for (const wchar_t* text : {L"12a", L"", L"99999999999"}) {
    SCOPED_TRACE(testing::Message() << text);
    FieldsDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.SetItemText(12, text);
    dialog.SetItemText(11, L"changed");
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.count, 7);
    // The exchange stops at the refused field; the fields after it keep their values.
    EXPECT_EQ(dialog.keep, 1);
  }
  // Three dialogs with one message each; a higher count would mean that one refused field was
  // reported more than once.
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(DialogTest, ModalDialogEndsByItsButtonsAndEscape) {
  struct Case {
    const char* what;
    // Runs inside the modal loop and plays the user's part; it has to end the dialog, or DoModal
    // would not return.
    std::function<void(FieldsDialog&)> act;
    int result;
    std::wstring name;
  };
  const Case cases[] = {
      {"OK saves the fields",
       [](FieldsDialog& d) {
         d.SetItemText(11, L"typed");
         static_cast<QPushButton*>(d.Item(1))->click();
       },
       Dialog::kIdOk, L"typed"},
      {"Cancel keeps them",
       [](FieldsDialog& d) {
         d.SetItemText(11, L"typed");
         static_cast<QPushButton*>(d.Item(2))->click();
       },
       Dialog::kIdCancel, L"first"},
      {"Escape cancels",
       [](FieldsDialog& d) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         // sendEvent delivers at once and does not take ownership, so an event on the stack is
         // fine here.
         QApplication::sendEvent(d.Widget(), &escape);
       },
       Dialog::kIdCancel, L"first"},
      {"the close box cancels", [](FieldsDialog& d) { d.Widget()->close(); }, Dialog::kIdCancel,
       L"first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldsDialog dialog;
    // Has to be queued before DoModal, which blocks; the timer fires as soon as the modal loop
    // handles events. The captured references stay valid because the dialog ends within this pass.
    QTimer::singleShot(0, [&] { c.act(dialog); });
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.name, c.name);
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_EQ(dialog.Item(11), nullptr);  // the controls went with the window
  }
}

// A dialog that ends from OnInitDialog (nothing to show) is never shown.
TEST_F(DialogTest, EndingFromOnInitDialogShowsNothing) {
  class EndsAtOnce : public Dialog {
   public:
    EndsAtOnce() : Dialog(DialogTemplate::FromXml(Bytes(kTemplate))) {}

   protected:
    bool OnInitDialog() override {
      // Ends the dialog before it is shown; DoModal still has to return this result.
      EndDialog(kIdOk);
      return true;
    }
  };
  struct ShowCounter : QObject {
    int shown = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Show) ++shown;
      // False lets the event go on to the widget, so counting does not change what the dialog
      // does.
      return false;
    }
  } counter;
  EndsAtOnce dialog;
  // The widget exists before DoModal, so the filter is in place in time to catch a first show.
  dialog.Widget()->installEventFilter(&counter);
  // Would end a dialog that was shown after all.
  QTimer guard;
  guard.setSingleShot(true);
  // Ends with a result other than kIdOk, so a dialog that runs its loop by mistake fails the check
  // below instead of hanging the test.
  QObject::connect(&guard, &QTimer::timeout, [&] { dialog.EndDialog(Dialog::kIdCancel); });
  guard.start(0);
  EXPECT_EQ(dialog.DoModal(), Dialog::kIdOk);
  EXPECT_EQ(counter.shown, 0);
  EXPECT_FALSE(dialog.HasWindow());
  EXPECT_EQ(dialog.Item(11), nullptr);

  EndsAtOnce modeless;
  modeless.Widget()->installEventFilter(&counter);
  // Create still reports success although OnInitDialog has already ended the dialog.
  ASSERT_TRUE(modeless.Create(nullptr));
  EXPECT_EQ(counter.shown, 0);
}

TEST_F(DialogTest, OtherButtonsSendTheirCommand) {
  FieldsDialog dialog;
  std::vector<unsigned> commands;
  dialog.Commands().On(40, [&](unsigned id) { commands.push_back(id); });
  ASSERT_TRUE(dialog.Create(nullptr));
  static_cast<QPushButton*>(dialog.Item(40))->click();
  EXPECT_EQ(commands, std::vector<unsigned>{40});
  // A button other than OK and Cancel leaves the dialog open.
  EXPECT_TRUE(dialog.Widget()->isVisible());
}

TEST_F(DialogTest, MissingTemplateMakesNoWindow) {
  // A refused template leaves the optional empty, so a dialog can be constructed from it and fails
  // only when its window is to be made.
  Dialog dialog(std::optional<DialogTemplate>{});
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_FALSE(dialog.Create(nullptr));
  EXPECT_FALSE(dialog.HasWindow());
}

TEST_F(DialogTest, DestroyedWindowIsMadeAgain) {
  FieldsDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  // Baseline for the second creation: anything DestroyWindow left behind would make the later
  // count larger.
  const auto children = dialog.Widget()->findChildren<QObject*>(Qt::FindDirectChildrenOnly).size();
  dialog.DestroyWindow();
  EXPECT_FALSE(dialog.HasWindow());
  EXPECT_EQ(dialog.Item(11), nullptr);
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_NE(dialog.Item(11), nullptr);
  EXPECT_EQ(dialog.onInitCalls, 2);
  // The radio groups go with the window, too.
  EXPECT_EQ(dialog.Widget()->findChildren<QObject*>(Qt::FindDirectChildrenOnly).size(), children);

  // So do controls without an id of their own.
  Dialog labels(DialogTemplate::FromXml(Bytes(R"(<dialog width="60" height="30">
    <control class="static" id="0" x="2" y="2" width="50" height="8" text="One"/>
    <control class="static" id="0" x="2" y="12" width="50" height="8" text="Two"/>
  </dialog>)")));
  ASSERT_TRUE(labels.Create(nullptr));
  labels.DestroyWindow();
  // Both labels have id 0, so they are searched by widget class, not looked up by id.
  EXPECT_TRUE(labels.Widget()->findChildren<QLabel*>().isEmpty());
}

// A group box over other controls leaves them the mouse, as a frame does.
TEST_F(DialogTest, GroupBoxOverOtherControlsLeavesThemTheMouse) {
  // One edit comes before the group box in the template and one after it, so neither may lose the
  // mouse, whatever the stacking order.
  Dialog dialog(DialogTemplate::FromXml(Bytes(R"(<dialog width="120" height="80">
    <control class="edit" id="11" x="10" y="10" width="50" height="12" style="tabstop"/>
    <control class="button" id="12" x="5" y="14" width="100" height="60" style="groupbox"/>
    <control class="edit" id="13" x="10" y="40" width="50" height="12" style="tabstop"/>
  </dialog>)")));
  ASSERT_TRUE(dialog.Create(nullptr));
  for (const unsigned id : {11u, 13u}) {
    SCOPED_TRACE(id);
    const Dialog::Rect r = dialog.ItemRect(id);
    // Two pixels above the edit's lower edge. Edit 11 covers units 10 to 22 and the group box
    // starts at 14, so the point lies in both.
    const QPoint inside(r.x + r.width / 2, r.y + r.height - 2);  // inside the group box too
    EXPECT_EQ(dialog.Widget()->childAt(inside), dialog.Item(id));
  }
  // Near the right edge only the group box is there: it reaches unit 105, while the edits end at
  // 60. Finding no child shows that it lets the mouse through.
  const Dialog::Rect group = dialog.ItemRect(12);
  EXPECT_EQ(dialog.Widget()->childAt(QPoint(group.x + group.width - 4, group.y + group.height / 2)),
            nullptr);
}

TEST_F(DialogTest, FirstTabStopInTemplateOrderTakesTheFocus) {
  FieldsDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  // The label 10 comes earlier but has no tab stop. focusWidget() names the child chosen for the
  // focus even when the window is not active.
  EXPECT_EQ(dialog.Widget()->focusWidget(), dialog.Item(11));
}

TEST_F(DialogTest, MalformedTemplatesAreRefused) {
  // Each text breaks one thing: the root element, a zero width, an id too large for 16 bits, an
  // unknown child, a missing class, an x beyond signed 16 bits, a negative width, an unclosed tag.
  const char* const bad[] = {
      "<menu/>",
      "<dialog width=\"0\" height=\"10\"/>",
      "<dialog width=\"10\" height=\"10\" id=\"70000\"/>",
      "<dialog width=\"10\" height=\"10\"><button/></dialog>",
      "<dialog width=\"10\" height=\"10\"><control id=\"1\"/></dialog>",
      "<dialog width=\"10\" height=\"10\"><control class=\"edit\" x=\"40000\"/></dialog>",
      "<dialog width=\"10\" height=\"10\"><control class=\"edit\" width=\"-1\"/></dialog>",
      "<dialog width=\"10\" height=\"10\"><control class=\"edit\"></dialog>",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // New for each text, so a message left from an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(DialogTemplate::FromXml(Bytes(text), &error));
    EXPECT_FALSE(error.empty());
  }
  std::string huge = "<dialog width=\"10\" height=\"10\">";
  // Every control has its class and the dialog is closed properly, so what gets refused is the
  // number of controls, 1001.
  for (int i = 0; i < 1001; ++i) huge += "<control class=\"static\"/>";
  huge += "</dialog>";
  EXPECT_FALSE(DialogTemplate::FromXml(Bytes(huge)));
}

}  // namespace
}  // namespace fw_ui_dialog_test
