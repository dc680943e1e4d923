// Control classes of dialog templates mapped to Qt widgets.
#include "fw/ui/DialogControls.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTreeWidget>

#include "fw/core/Diagnostics.h"

namespace fw::ui::detail {
namespace {

using Control = DialogTemplate::Control;

QString Text(const Control& control) { return QString::fromStdWString(control.text); }

// The styles are tested in order, and a button with none of the three becomes a push button.
// radioGroup is both read and replaced here, carrying the open group from one control to the next.
QWidget* MakeButton(const Control& control, QWidget* dialog, QButtonGroup*& radioGroup) {
  if (control.HasStyle(L"checkbox")) {
    auto* box = new QCheckBox(Text(control), dialog);
    box->setTristate(control.HasStyle(L"3state"));
    return box;
  }
  if (control.HasStyle(L"radio")) {
    auto* radio = new QRadioButton(Text(control), dialog);
    // Radios in the order A (group), B, C (group), D form the groups A-B and C-D. Without button
    // groups Qt would treat all radio buttons of the dialog as one exclusive set, because they
    // share a parent.
    if (radioGroup == nullptr || control.HasStyle(L"group")) radioGroup = new QButtonGroup(dialog);
    radioGroup->addButton(radio);
    return radio;
  }
  if (control.HasStyle(L"groupbox")) {
    // A group box is only a frame: the controls it overlaps take the mouse.
    auto* group = new QGroupBox(Text(control), dialog);
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    return group;
  }
  auto* button = new QPushButton(Text(control), dialog);
  // Push buttons in a QDialog are auto-default, so one with the focus would take over Enter.
  // Turned off, Enter stays with the button of the "default" style.
  button->setAutoDefault(false);
  button->setDefault(control.HasStyle(L"default"));
  return button;
}

// "password" and "number" take effect on single-line fields only; "multiline" returns before they
// are looked at.
QWidget* MakeEdit(const Control& control, QWidget* dialog) {
  if (control.HasStyle(L"multiline")) {
    auto* edit = new QPlainTextEdit(Text(control), dialog);
    edit->setReadOnly(control.HasStyle(L"readonly"));
    return edit;
  }
  auto* edit = new QLineEdit(Text(control), dialog);
  edit->setReadOnly(control.HasStyle(L"readonly"));
  if (control.HasStyle(L"password")) edit->setEchoMode(QLineEdit::Password);
  // Keeps letters and a minus sign from being typed, but the field can still be left empty, and
  // text set by code is not checked. The validator is a child of the edit and is deleted with it.
  if (control.HasStyle(L"number")) edit->setValidator(new QIntValidator(0, INT_MAX, edit));
  return edit;
}

QWidget* MakeStatic(const Control& control, QWidget* dialog) {
  auto* label = new QLabel(Text(control), dialog);
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (control.HasStyle(L"center")) horizontal = Qt::AlignHCenter;
  // Tested after "center", so "right" wins when both are present.
  if (control.HasStyle(L"right")) horizontal = Qt::AlignRight;
  label->setAlignment(horizontal | Qt::AlignTop);
  label->setWordWrap(true);
  // Text that looks like markup, such as "<b>", is shown literally instead of being interpreted.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QWidget* MakeCombo(const Control& control, QWidget* dialog) {
  auto* combo = new QComboBox(dialog);
  // Editable unless the style is "dropdownlist"; this decides how SetControlText acts on the box.
  combo->setEditable(!control.HasStyle(L"dropdownlist"));
  return combo;
}

QWidget* MakeProgress(const Control& control, QWidget* dialog) {
  auto* bar = new QProgressBar(dialog);
  bar->setTextVisible(false);
  // A range of 0 to 0 makes Qt show a busy indicator instead of a share done.
  if (control.HasStyle(L"marquee")) bar->setRange(0, 0);
  return bar;
}

// Trees and list views are both a QTreeWidget. A tree hides the header and shows expand marks; a
// list view does the opposite, and "noheader" hides its header too.
QWidget* MakeTree(const Control& control, QWidget* dialog, bool listView) {
  auto* tree = new QTreeWidget(dialog);
  tree->setHeaderHidden(!listView || control.HasStyle(L"noheader"));
  tree->setRootIsDecorated(!listView);
  if (listView) tree->setColumnCount(1);
  return tree;
}

// A month calendar; "notoday" leaves today unmarked.
QWidget* MakeMonthCal(const Control& control, QWidget* dialog) {
  auto* calendar = new QCalendarWidget(dialog);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  if (control.HasStyle(L"notoday")) {
    QTextCharFormat plain;
    calendar->setDateTextFormat(QDate::currentDate(), plain);
  }
  return calendar;
}

// A time picker ("time"; "right" aligns it right).
QWidget* MakeDateTime(const Control& control, QWidget* dialog) {
  auto* picker = new QTimeEdit(dialog);
  if (control.HasStyle(L"right")) picker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return picker;
}

// Two arrow buttons one above the other, named "up" and "down".
QWidget* MakeUpDown(QWidget* dialog) {
  auto* box = new QWidget(dialog);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const auto& [name, arrow] :
       {std::pair{"up", Qt::UpArrow}, std::pair{"down", Qt::DownArrow}}) {
    auto* button = new QToolButton(box);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Clicking an arrow leaves the focus where it was, for instance in the edit field beside it.
    button->setFocusPolicy(Qt::NoFocus);
    // Lets both arrows grow with the box, so they share the height the template gives the control.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(button);
  }
  // The mark by which Dialog::BuildWindow recognizes this widget and connects its arrows. It and
  // the two object names must stay in step with that code.
  box->setProperty("updown", true);
  return box;
}

// Chooses the widget by class name. The names are compared in lower case, which fits because
// ReadControl lowers them.
QWidget* MakeWidget(const Control& control, QWidget* dialog, QButtonGroup*& radioGroup) {
  const std::wstring& kind = control.className;
  // Anything other than a radio button closes the open group: with radio A, an edit, then radio B,
  // B starts a new group even without the "group" style.
  if (kind != L"button" || !control.HasStyle(L"radio")) radioGroup = nullptr;
  if (kind == L"button") return MakeButton(control, dialog, radioGroup);
  if (kind == L"edit") return MakeEdit(control, dialog);
  if (kind == L"static") return MakeStatic(control, dialog);
  if (kind == L"combobox") return MakeCombo(control, dialog);
  if (kind == L"listbox") return new QListWidget(dialog);
  if (kind == L"progress") return MakeProgress(control, dialog);
  if (kind == L"tree") return MakeTree(control, dialog, false);
  if (kind == L"listview") return MakeTree(control, dialog, true);
  if (kind == L"tab") return new QTabWidget(dialog);
  if (kind == L"monthcal") return MakeMonthCal(control, dialog);
  if (kind == L"datetime") return MakeDateTime(control, dialog);
  if (kind == L"updown") return MakeUpDown(dialog);
  if (kind == L"trackbar") return new QSlider(Qt::Horizontal, dialog);
  // An unknown class is logged but doesn't fail the dialog: an empty widget takes its place, so
  // the position and the id still work.
  Diagnostics::Write(
      Diagnostics::kWarning, "Dialog::MakeControl", __FILE__, __LINE__,
      L"Unknown control class " + kind + L" of control " + std::to_wstring(control.id));
  return new QWidget(dialog);
}

}  // namespace

// Applies what all classes have in common after MakeWidget has chosen the widget: name, enabled
// state, focus and visibility.
QWidget* MakeControl(const Control& control, QWidget* dialog, QButtonGroup*& radioGroup) {
  QWidget* widget = MakeWidget(control, dialog, radioGroup);
  widget->setObjectName(QString::number(control.id));
  widget->setEnabled(!control.HasStyle(L"disabled"));
  // "tabstop" gives focus by Tab and click. Without it, labels, frames and progress bars take no
  // focus, and the rest take it by click only. BuildWindow uses this policy to find the first
  // control to focus.
  widget->setFocusPolicy(control.HasStyle(L"tabstop") ? Qt::StrongFocus
                         : qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget) ||
                                 qobject_cast<QProgressBar*>(widget)
                             ? Qt::NoFocus
                             : Qt::ClickFocus);
  // Called for visible controls too: Qt doesn't show a child added to a dialog already on screen
  // by itself, and isHidden, which the dialog asks, reflects this call.
  widget->setVisible(!control.HasStyle(L"hidden"));
  return widget;
}

// The QAbstractButton test covers push buttons, check boxes and radio buttons. Button text comes
// back as set, including any "&" that marks a shortcut key. A null control gives an empty string.
std::wstring ControlText(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text().toStdWString();
  if (auto* button = qobject_cast<const QAbstractButton*>(control))
    return button->text().toStdWString();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text().toStdWString();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(control))
    return text->toPlainText().toStdWString();
  if (auto* combo = qobject_cast<const QComboBox*>(control))
    return combo->currentText().toStdWString();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title().toStdWString();
  // Lists, trees and other kinds show no single text, so the window title serves as storage.
  // SetControlText writes the same place, so a text set there can be read back.
  return control != nullptr ? control->windowTitle().toStdWString() : std::wstring();
}

// Mirrors ControlText kind by kind; a null control is ignored. In an editable combo box the text
// is replaced, while in one that isn't editable a matching entry is selected and the selection
// stays as it was if none matches.
void SetControlText(QWidget* control, const std::wstring& text) {
  const QString value = QString::fromStdWString(text);
  if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(value);
  else if (auto* edit = qobject_cast<QLineEdit*>(control))
    edit->setText(value);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
    plain->setPlainText(value);
  else if (auto* combo = qobject_cast<QComboBox*>(control))
    combo->setCurrentText(value);
  else if (auto* group = qobject_cast<QGroupBox*>(control))
    group->setTitle(value);
  else if (control != nullptr)
    control->setWindowTitle(value);
}

// Also false for null, so the result of Dialog::Item can be passed in directly.
bool IsRadio(const QWidget* control) {
  return qobject_cast<const QRadioButton*>(control) != nullptr;
}

}  // namespace fw::ui::detail
