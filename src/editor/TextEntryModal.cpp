// The in-place text entry popup and its installation as the editor core's text entry.
#include "editor/TextEntryModal.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "fw/ui/DataExchange.h"
#include "fw/ui/EditControl.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/TextEntry.h"
#include "resources/DialogIds.h"
#include "spelling/ui/SpellEditCtrl.h"

namespace {

// The editor core's text entry through the popup, centred on the window's client point.
class TextEntryPopupHost final : public TextEntryPopup {
 public:
  bool Run(EditorWindow* window, const fw::Point& clientPoint, std::wstring& text,
           int limit) override {
    // The cast gives null for a null window or one of another kind; the popup then has no parent
    // and the point is used unconverted.
    auto* owner = dynamic_cast<fw::ui::Window*>(window);
    kTextEntryModal popup(owner);
    popup.m_strText = text;
    popup.m_nLimit = limit;
    popup.m_ptCentre = owner != nullptr ? owner->ClientToScreen(clientPoint) : clientPoint;
    // Any other ending leaves the caller's text as it was.
    if (popup.DoModal() != fw::ui::Dialog::kIdOk) return false;
    text = popup.m_strText;
    return true;
  }
};

}  // namespace

kTextEntryModal::kTextEntryModal(fw::ui::Window* parent)
    : fw::ui::Dialog(ids::dialogs::kTextEntry, parent) {}

kTextEntryModal::~kTextEntryModal() = default;

void kTextEntryModal::InstallPopup() {
  // Tested by type, so repeated calls keep the installed host, while a different one is replaced.
  if (dynamic_cast<TextEntryPopupHost*>(TextEntryPopup::Installed()) == nullptr)
    TextEntryPopup::Install(std::make_shared<TextEntryPopupHost>());
}

void kTextEntryModal::UninstallPopup() {
  // Removes only this host; another installed text entry stays.
  if (dynamic_cast<TextEntryPopupHost*>(TextEntryPopup::Installed()) != nullptr)
    TextEntryPopup::Install(nullptr);
}

void kTextEntryModal::DoDataExchange(fw::ui::DataExchange& exchange) {
  fw::ui::Dialog::DoDataExchange(exchange);
  // The spelling edit stands in for the template's edit.
  if (!edit_) return;
  if (exchange.Saving()) {
    m_strText = edit_->Text();
  } else {
    edit_->SetEditText(m_strText);
  }
}

bool kTextEntryModal::OnInitDialog() {
  QWidget* widget = Widget();
  widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint);
  // Read from the template's edit before the spelling edit takes over its id.
  const Rect place = ItemRect(kEditId);
  edit_ = std::make_unique<CSpellEditCtrl>(
      this, fw::ui::EditControl::kAutoHScroll,
      fw::Rect{place.x, place.y, place.x + place.width, place.y + place.height}, kEditId);
  SubstituteItem(*edit_, kEditId);
  // Runs after the swap, because DoDataExchange moves no text while edit_ is null.
  fw::ui::Dialog::OnInitDialog();
  // Centred on the point, its size unchanged.
  widget->move(m_ptCentre.x - widget->width() / 2, m_ptCentre.y - widget->height() / 2);
  // A limit of 0 leaves the length unrestricted by this dialog.
  if (m_nLimit != 0) edit_->LimitText(m_nLimit);
  edit_->SetFocus();
  // The mouse can be held once the window is shown.
  QTimer::singleShot(0, widget, [this, alive = QPointer<QWidget>(widget)] {
    // The guard is tested first: once the widget is destroyed, nothing of the dialog may be
    // touched. A popup already hidden or ending must not take the mouse.
    if (alive && alive->isVisible() && !ending_) SetCapture();
  });
  return false;
}

void kTextEntryModal::EndWithText() {
  // Set before the capture is released, because the release can come back as kCaptureChanged and
  // would end the dialog a second time.
  ending_ = true;
  UpdateData(true);
  ReleaseCapture();
  EndDialog(kIdOk);
}

void kTextEntryModal::OnOK() {
  ending_ = true;
  ReleaseCapture();
  fw::ui::Dialog::OnOK();
}

void kTextEntryModal::OnCancel() {
  // Without the flag, the capture change would run EndWithText and turn the cancel into an OK.
  ending_ = true;
  ReleaseCapture();
  fw::ui::Dialog::OnCancel();
}

std::intptr_t kTextEntryModal::WindowProc(unsigned message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
  // While the mouse is held, presses outside the popup arrive here too, with coordinates beyond
  // the client area.
  if (message == fw::ui::msg::kLButtonDown && !ending_) {
    const fw::Point at{fw::ui::msg::XOf(lParam), fw::ui::msg::YOf(lParam)};
    const fw::Rect client = ClientRect();
    // The right and bottom edges count as outside: a client width of 100 covers x from 0 to 99.
    const bool inside =
        at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom;
    if (!inside) {
      EndWithText();
      return 0;
    }
  }
  if (message == fw::ui::msg::kCaptureChanged && !ending_) {
    // Another window took the mouse: end as a click outside does.
    EndWithText();
    return 0;
  }
  return fw::ui::Dialog::WindowProc(message, wParam, lParam);
}
