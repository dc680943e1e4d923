// Dialogs from templates: a QDialog whose controls are placed by dialog units, and whose
// button clicks, Escape and close box come back as command messages.
#include "fw/ui/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QPointer>
#include <QToolButton>
#include <cmath>
#include <map>
#include <vector>

#include "fw/ui/DataExchange.h"
#include "fw/ui/DialogControls.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

// The dialog fonts of the platform the templates were written for; here the desktop's own.
bool IsShellFont(const std::wstring& font) {
  // The match is exact and case-sensitive, so any other spelling is looked up as a real font
  // family by TemplateFont.
  return font == L"MS Shell Dlg" || font == L"MS Shell Dlg 2";
}

// value * numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator) {
  // The product is formed in double, so it can't overflow int before the division. With a base
  // unit of 7, 2 units give 2 * 7 / 4 = 3.5, which becomes 4, and -2 units give -4.
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Turns Qt's own ways of closing a dialog into the command message a button click sends. Nothing
// here closes the window: that happens when the Dialog's command handling calls EndDialog, so a
// handler or an OnCancel override can keep it open.
class DialogWidget final : public QDialog {
 public:
  explicit DialogWidget(QWidget* parent) : QDialog(parent) {}

  void accept() override { Command(Dialog::kIdOk); }
  // QDialog calls this for Escape; the base version, which would close the dialog at once, is
  // deliberately not called.
  void reject() override { Command(Dialog::kIdCancel); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignored before the command goes out, so Qt leaves the window up and the handler alone
    // decides whether it ends.
    event->ignore();
    Command(Dialog::kIdCancel);
  }

 private:
  void Command(int id) {
    // Without a Window belonging to this widget the command is dropped.
    if (Window* window = Window::FromWidget(this))
      window->SendMessage(msg::kCommand,
                          msg::MakeWParam(static_cast<unsigned>(id), msg::kButtonClicked), 0);
  }
};

}  // namespace

// State that outlives a single showing. The QDialog itself is made once by the constructor, while
// the controls are made by BuildWindow and removed after each modal run or by DestroyWindow.
struct Dialog::Impl {
  std::optional<DialogTemplate> dialogTemplate;
  // Holds the first control of each nonzero id. The QPointer turns null if the widget is deleted
  // elsewhere, and Item then answers null.
  std::map<unsigned, QPointer<QWidget>> controls;
  // Everything the template made (controls in template order, radio groups), for removal.
  std::vector<QPointer<QObject>> made;
  // True from the moment the controls exist, thus already during OnInitDialog, until DestroyWindow
  // or the end of DoModal.
  bool hasWindow = false;
  bool modal = false;
  // OnInitDialog is running; an EndDialog then ends the dialog before it is shown.
  bool initializing = false;
  // The result given to EndDialog during OnInitDialog; empty if it was not called there.
  // BuildWindow clears it before each run.
  std::optional<int> endedInInit;
  // Base units of the template's font, set by BuildWindow; until then they are 0 and the member
  // MapDialogRect maps everything to 0.
  int baseX = 0;
  int baseY = 0;

  // The cast holds because the constructor always hands a DialogWidget to Window.
  QDialog* Widget(const Dialog& dialog) const { return static_cast<QDialog*>(dialog.Widget()); }
  void RemoveControls() {
    // Deleting a null pointer does nothing, so objects that are already gone are skipped. Parts
    // inside a control, such as the arrows of an up-down, go with their parent.
    for (const QPointer<QObject>& object : made) delete object.data();
    made.clear();
    controls.clear();
  }
};

// A failed load doesn't stop construction; it shows later, when BuildWindow returns false.
Dialog::Dialog(unsigned templateId, Window* parent)
    : Dialog(DialogTemplate::Load(templateId), parent) {}

Dialog::Dialog(std::optional<DialogTemplate> dialogTemplate, Window* parent)
    : Window(std::make_unique<DialogWidget>(parent ? parent->Widget() : nullptr), parent),
      impl_(std::make_unique<Impl>()) {
  impl_->dialogTemplate = std::move(dialogTemplate);
}

Dialog::~Dialog() {
  // Runs while impl_ and the QDialog still exist, as both are destroyed after this body. The
  // qualified call states that no override in a derived class takes part.
  if (impl_->hasWindow) Dialog::DestroyWindow();
}

// Shared first half of DoModal and Create: makes the controls, runs OnInitDialog and sets the
// focus, but doesn't show the dialog. False means there is no template; true is also returned when
// OnInitDialog ended the dialog, so callers must look at endedInInit.
bool Dialog::BuildWindow(QWidget* owner) {
  if (!impl_->dialogTemplate) return false;
  const DialogTemplate& tmpl = *impl_->dialogTemplate;
  QDialog* widget = impl_->Widget(*this);
  // Changing a widget's parent resets its window flags, so they are passed again with Qt::Dialog
  // to keep it a window of its own instead of a child inside the owner.
  if (owner != widget->parentWidget()) widget->setParent(owner, widget->windowFlags() | Qt::Dialog);
  // A second Create without DestroyWindow would otherwise leave the old controls beneath the new
  // ones.
  impl_->RemoveControls();

  const QFont font = TemplateFont(tmpl);
  widget->setFont(font);
  // Must be set before the first MapDialogRect below, which reads baseX and baseY.
  const BaseUnits units = TemplateBaseUnits(tmpl);
  impl_->baseX = units.x;
  impl_->baseY = units.y;

  const Rect size = MapDialogRect(0, 0, tmpl.width, tmpl.height);
  widget->setFixedSize(size.width, size.height);
  widget->setWindowTitle(QString::fromStdWString(tmpl.caption));
  QButtonGroup* radioGroup = nullptr;
  for (const DialogTemplate::Control& control : tmpl.controls) {
    // MakeControl may replace radioGroup. Comparing it with the previous value records each new
    // group once, not once per radio button.
    QButtonGroup* const previousGroup = radioGroup;
    QWidget* item = detail::MakeControl(control, widget, radioGroup);
    impl_->made.emplace_back(item);
    if (radioGroup != nullptr && radioGroup != previousGroup) impl_->made.emplace_back(radioGroup);
    const Rect place = MapDialogRect(control.x, control.y, control.width, control.height);
    item->setGeometry(place.x, place.y, place.width, place.height);
    // A combo box's template height includes its drop-down list.
    if (auto* combo = qobject_cast<QComboBox*>(item))
      combo->resize(place.width, combo->sizeHint().height());
    if (auto* button = qobject_cast<QAbstractButton*>(item)) {
      const unsigned id = control.id;
      // The signal is clicked, not toggled, so CheckItem changes a button without sending a
      // command.
      QObject::connect(button, &QAbstractButton::clicked, [this, id] {
        SendMessage(msg::kCommand, msg::MakeWParam(id, msg::kButtonClicked), 0);
      });
    }
    if (item->property("updown").toBool()) {
      const unsigned id = control.id;
      for (QToolButton* arrow : item->findChildren<QToolButton*>()) {
        // MakeUpDown names its arrows "up" and "down"; the message carries the control's id and +1
        // or -1. The arrows auto-repeat, so holding one down sends a series of messages.
        const std::intptr_t delta = arrow->objectName() == QLatin1String("up") ? 1 : -1;
        QObject::connect(arrow, &QToolButton::clicked,
                         [this, id, delta] { SendMessage(msg::kUpDownDelta, id, delta); });
      }
    }
    // Id 0 can't be looked up, and among duplicates the first in template order wins. The later
    // ones are still shown and send commands under the same id.
    if (control.id != 0 && impl_->controls.count(control.id) == 0)
      impl_->controls[control.id] = item;
  }
  impl_->hasWindow = true;
  impl_->endedInInit.reset();
  impl_->initializing = true;
  const bool focusFirst = OnInitDialog();
  impl_->initializing = false;
  if (impl_->endedInInit) return true;
  if (focusFirst) {
    // The first tab stop in template order; the dialog is not shown yet, so ask isHidden.
    for (const QPointer<QObject>& object : impl_->made) {
      auto* control = qobject_cast<QWidget*>(object.data());
      // Radio groups in the list fail the cast and are skipped. TabFocus is present on controls
      // with the "tabstop" style, see MakeControl.
      if (control != nullptr && !control->isHidden() && control->isEnabled() &&
          (control->focusPolicy() & Qt::TabFocus) != 0) {
        control->setFocus();
        break;
      }
    }
  }
  return true;
}

int Dialog::DoModal() {
  QDialog* widget = impl_->Widget(*this);
  if (!BuildWindow(widget->parentWidget())) return -1;
  // Ended before being shown: the modal loop is never entered, and the controls go just as after a
  // normal run.
  if (impl_->endedInInit) {
    impl_->hasWindow = false;
    impl_->RemoveControls();
    return *impl_->endedInInit;
  }
  impl_->modal = true;
  // Blocks until QDialog::done is called, by EndDialog or by DestroyWindow, and returns the result
  // given there.
  const int result = widget->exec();
  impl_->modal = false;
  // The window is gone once the modal loop ends, controls included.
  impl_->hasWindow = false;
  impl_->RemoveControls();
  return result;
}

bool Dialog::Create(QWidget* owner) {
  if (!BuildWindow(owner)) return false;
  QDialog* widget = impl_->Widget(*this);
  widget->setModal(false);
  // A dialog with the "hidden" style, or one ended in OnInitDialog, still counts as created: its
  // controls exist and HasWindow is true until DestroyWindow.
  if (!impl_->endedInInit && !impl_->dialogTemplate->HasStyle(L"hidden")) widget->show();
  return true;
}

bool Dialog::HasWindow() const { return impl_->hasWindow; }

// Has three cases: during OnInitDialog the result is only noted, a modal run leaves exec, and a
// modeless dialog is hidden but keeps its controls and contents.
void Dialog::EndDialog(int result) {
  QDialog* widget = impl_->Widget(*this);
  if (impl_->initializing) {
    impl_->endedInInit = result;
    widget->setResult(result);
    return;
  }
  if (impl_->modal) {
    widget->QDialog::done(result);
  } else {
    widget->setResult(result);
    widget->hide();
  }
}

void Dialog::DestroyWindow() {
  if (!impl_->hasWindow) return;
  impl_->hasWindow = false;
  QDialog* widget = impl_->Widget(*this);
  // Makes exec return, so a DoModal still on the stack answers kIdCancel. Its own RemoveControls
  // then finds empty lists.
  if (impl_->modal) widget->QDialog::done(kIdCancel);
  widget->hide();
  impl_->RemoveControls();
}

bool Dialog::UpdateData(bool save) {
  // Each call gets a fresh exchange, so a failure from an earlier attempt doesn't carry over.
  DataExchange exchange(*this, save);
  DoDataExchange(exchange);
  return !exchange.Failed();
}

// An override that doesn't call this must call UpdateData(false) itself if the controls are to
// show the fields.
bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::OnOK() {
  // When a field refuses its text the dialog stays open, so the user can correct it.
  if (UpdateData(true)) EndDialog(kIdOk);
}

void Dialog::OnCancel() { EndDialog(kIdCancel); }

void Dialog::DoDataExchange(DataExchange&) {}

// OK and Cancel reach OnOK and OnCancel only when no command handler is registered for their id. A
// registered handler replaces the default and must end the dialog itself. All other messages go to
// Window.
std::intptr_t Dialog::WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == msg::kCommand) {
    const unsigned id = msg::LowWord(wParam);
    if (id == kIdOk && !Commands().HasHandler(id)) {
      OnOK();
      return 1;
    }
    if (id == kIdCancel && !Commands().HasHandler(id)) {
      OnCancel();
      return 1;
    }
  }
  return Window::WindowProc(message, wParam, lParam);
}

// ---- Controls ----

QWidget* Dialog::Item(unsigned id) const {
  // Null for an unknown id; the other item methods rely on this and then do nothing or answer an
  // empty value.
  auto it = impl_->controls.find(id);
  return it != impl_->controls.end() ? it->second.data() : nullptr;
}

std::wstring Dialog::GetItemText(unsigned id) const { return detail::ControlText(Item(id)); }

bool Dialog::SubstituteItem(Window& window, unsigned id) {
  QWidget* control = Item(id);
  QWidget* widget = window.Widget();
  if (control == nullptr || widget == nullptr) return false;
  // Comes first: stackUnder works only between siblings, and setParent hides the widget, so its
  // visibility has to be set afterwards.
  widget->setParent(Widget());
  widget->setGeometry(control->geometry());
  widget->stackUnder(control);
  widget->setVisible(!control->isHidden());
  widget->setEnabled(control->isEnabled());
  // Hidden last, since its visibility was copied above. Item(id) keeps returning this hidden
  // control, not the substitute.
  control->hide();
  return true;
}

void Dialog::SetItemText(unsigned id, const std::wstring& text) {
  if (QWidget* item = Item(id)) detail::SetControlText(item, text);
}

void Dialog::ShowItem(unsigned id, bool show) {
  if (QWidget* item = Item(id)) item->setVisible(show);
}

bool Dialog::IsItemVisible(unsigned id) const {
  const QWidget* item = Item(id);
  // Asks for the control's own state, so a control counts as visible even while the dialog itself
  // is not shown.
  return item != nullptr && !item->isHidden();
}

void Dialog::EnableItem(unsigned id, bool enable) {
  if (QWidget* item = Item(id)) item->setEnabled(enable);
}

int Dialog::IsChecked(unsigned id) const {
  const auto* button = qobject_cast<const QAbstractButton*>(Item(id));
  if (button == nullptr) return 0;
  if (const auto* box = qobject_cast<const QCheckBox*>(button)) {
    switch (box->checkState()) {
      case Qt::Checked:
        return 1;
      case Qt::PartiallyChecked:
        return 2;
      default:
        return 0;
    }
  }
  return button->isChecked() ? 1 : 0;
}

void Dialog::CheckItem(unsigned id, int state) {
  auto* button = qobject_cast<QAbstractButton*>(Item(id));
  if (button == nullptr) return;
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    // 2 is indeterminate, 0 unchecked, and any other value counts as checked.
    box->setCheckState(state == 2   ? Qt::PartiallyChecked
                       : state != 0 ? Qt::Checked
                                    : Qt::Unchecked);
    return;
  }
  if (!button->isCheckable()) return;
  // A radio group keeps one button checked: unchecking needs the group's exclusivity lifted.
  QButtonGroup* group = button->group();
  const bool exclusive = group != nullptr && group->exclusive();
  // Lifted only for unchecking; when another radio button is checked, the exclusive group itself
  // clears the previous one.
  if (exclusive && state == 0) group->setExclusive(false);
  button->setChecked(state != 0);
  if (exclusive && state == 0) group->setExclusive(true);
}

QFont Dialog::TemplateFont(const DialogTemplate& dialogTemplate) {
  QFont font = IsShellFont(dialogTemplate.font)
                   ? QApplication::font()
                   : QFont(QString::fromStdWString(dialogTemplate.font));
  font.setPointSize(dialogTemplate.pointSize);
  return font;
}

Dialog::BaseUnits Dialog::TemplateBaseUnits(const DialogTemplate& dialogTemplate) {
  const QFontMetrics metrics(TemplateFont(dialogTemplate));
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Average letter width rounded to the nearest pixel in integer steps: 390 pixels for the 52
  // letters give 390 / 26 = 15, then (15 + 1) / 2 = 8, for a true average of 7.5.
  return {(letters / 26 + 1) / 2, metrics.height()};
}

Dialog::Rect Dialog::MapDialogRect(const BaseUnits& units, int x, int y, int width, int height) {
  return {MulDiv(x, units.x, 4), MulDiv(y, units.y, 8), MulDiv(width, units.x, 4),
          MulDiv(height, units.y, 8)};
}

Dialog::Rect Dialog::MapDialogRect(int x, int y, int width, int height) const {
  return {MulDiv(x, impl_->baseX, 4), MulDiv(y, impl_->baseY, 8), MulDiv(width, impl_->baseX, 4),
          MulDiv(height, impl_->baseY, 8)};
}

Dialog::Rect Dialog::ItemRect(unsigned id) const {
  const QWidget* item = Item(id);
  // A missing control gives an all-zero rectangle. For a combo box the height is that of the
  // closed box, as BuildWindow resized it.
  if (item == nullptr) return {};
  const QRect geometry = item->geometry();
  return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

int Dialog::BaseUnitX() const { return impl_->baseX; }

int Dialog::BaseUnitY() const { return impl_->baseY; }

// Points into the dialog's own copy, so it is valid only as long as the dialog; null when no
// template was loaded.
const DialogTemplate* Dialog::Template() const {
  return impl_->dialogTemplate ? &*impl_->dialogTemplate : nullptr;
}

}  // namespace fw::ui
