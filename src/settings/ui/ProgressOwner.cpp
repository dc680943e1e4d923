// Owner disabling and placing of progress dialogs.
#include "settings/ui/ProgressOwner.h"

#include <QWindow>

namespace progress {

QPointer<QWidget> DisableOwner(QWidget* owner) {
  if (owner == nullptr || !owner->isEnabled()) return nullptr;
  owner->setEnabled(false);
  return owner;
}

void EnableOwner(QPointer<QWidget>& disabled) {
  if (disabled) disabled->setEnabled(true);
  disabled = nullptr;
}

void PlaceOver(fw::ui::Window& dialog, QWidget* owner) {
  QWidget* widget = dialog.Widget();
  if (widget == nullptr || owner == nullptr) return;
  const QRect frame = owner->frameGeometry();
  widget->move(frame.center() - widget->rect().center());
  if (QWindow* handle = widget->windowHandle()) handle->setTransientParent(owner->windowHandle());
}

}  // namespace progress
