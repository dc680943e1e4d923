// Layout of the modal form dialogs around their form-entry window.
#include "formviews/FormDialogLayout.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "formviews/WndFormEntry.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/WindowMessages.h"
#include "model/geom/LRect.h"
#include "model/scale/Scale.h"
#include "resources/CommandIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace form_dialog {

namespace msg = fw::ui::msg;

void MoveControlBy(fw::ui::Dialog& dialog, unsigned controlId, int dx, int dy) {
  QWidget* control = dialog.Item(controlId);
  if (control == nullptr) return;
  const QRect at = control->geometry();
  control->setGeometry(std::max(0, at.x() + dx), std::max(0, at.y() + dy), std::max(0, at.width()),
                       std::max(0, at.height()));
}

void ApplyInterfaceDirection(fw::ui::Dialog& dialog) {
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals != nullptr && globals->layoutRTL != 0 && dialog.Widget() != nullptr) {
    dialog.Widget()->setLayoutDirection(Qt::RightToLeft);
  }
}

PageInches PageSizeInches(const LRect& bounds, const kScale& scale) {
  const double width = scale.LuFromReal(bounds.right - bounds.left) / kScale::kTwipsPerInch;
  const double height = scale.LuFromReal(bounds.top - bounds.bottom) / kScale::kTwipsPerInch;
  return {width, height};
}

Area FormArea(const fw::ui::Dialog& dialog) {
  const fw::Rect client = dialog.ClientRect();
  const fw::ui::Dialog::Rect ok = dialog.ItemRect(fw::ui::Dialog::kIdOk);
  const int bottom = ok.height > 0 ? ok.y - ok.height / 2 : client.bottom;
  return {0, 0, client.right - client.left, std::max(0, bottom)};
}

bool FitToPage(fw::ui::Dialog& dialog, kWndFormEntry& form, const PageInches& page,
               std::optional<int> maxDialogHeight) {
  QWidget* widget = dialog.Widget();
  QWidget* formWidget = form.Widget();
  if (widget == nullptr || formWidget == nullptr) return false;
  if (!(page.width > 0.0) || !(page.height + 0.05 > 0.0)) return false;
  const int width = fw::ui::ScrollBar::SystemScrollBarWidth() +
                    static_cast<int>(formWidget->logicalDpiX() * page.width);
  int height = fw::ui::ScrollBar::SystemScrollBarHeight() +
               static_cast<int>(formWidget->logicalDpiY() * (page.height + 0.05));
  const Area area = FormArea(dialog);
  const int dx = width - area.width;
  int dy = height - area.height;
  if (maxDialogHeight && widget->height() + dy > *maxDialogHeight) {
    dy = *maxDialogHeight - widget->height();
    height = area.height + dy;
  }
  widget->setFixedSize(std::max(1, widget->width() + dx), std::max(1, widget->height() + dy));
  MoveControlBy(dialog, fw::ui::Dialog::kIdOk, dx, dy);
  MoveControlBy(dialog, fw::ui::Dialog::kIdCancel, dx, dy);
  // Centred on the owner (the screen's middle without one).
  if (const QWidget* owner = widget->parentWidget()) {
    const QRect frame = owner->window()->geometry();
    widget->move(frame.center() - QPoint(widget->width() / 2, widget->height() / 2));
  }
  formWidget->setGeometry(0, 0, std::max(0, width), std::max(0, height));
  form.PostMessage(msg::kCommand, msg::MakeWParam(ids::commands::kZoomToWidth, 0), 0);
  form.PostMessage(msg::kFormActivateEditor, 0, 0);
  return true;
}

}  // namespace form_dialog
