// Owner disabling and placing of progress dialogs.
#include "settings/ui/ProgressOwner.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "fw/ui/Window.h"

namespace progress {

// Keeps the owner apart from the widget that Disable really disabled, so that Enable leaves alone
// an owner somebody else had disabled before. Both are QPointers, which become null when the
// widget is deleted during the operation.
struct ProgressOwner::Impl {
  QPointer<QWidget> owner;
  QPointer<QWidget> disabled;
};

ProgressOwner::ProgressOwner(fw::ui::Window* parent) : impl_(std::make_unique<Impl>()) {
  impl_->owner = fw::ui::Window::SafeOwner(parent != nullptr ? parent->Widget() : nullptr);
}

ProgressOwner::~ProgressOwner() { Enable(); }

void ProgressOwner::Disable() {
  QWidget* owner = impl_->owner;
  if (owner == nullptr || !owner->isEnabled()) return;
  owner->setEnabled(false);
  impl_->disabled = owner;
}

void ProgressOwner::Enable() {
  if (impl_->disabled) impl_->disabled->setEnabled(true);
  impl_->disabled = nullptr;
}

void ProgressOwner::PlaceOver(fw::ui::Window& dialog) const {
  QWidget* widget = dialog.Widget();
  QWidget* owner = impl_->owner;
  if (widget == nullptr || owner == nullptr) return;
  const QRect frame = owner->frameGeometry();
  // An owner centred on (500, 400) and a 200 by 100 dialog, whose own centre is (99, 49), give the
  // position (401, 351).
  widget->move(frame.center() - widget->rect().center());
  if (QWindow* handle = widget->windowHandle()) handle->setTransientParent(owner->windowHandle());
}

}  // namespace progress
