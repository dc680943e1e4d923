// The month calendar drop-down of date buttons.
#include <QCalendarWidget>
#include <QDate>
#include <QFocusEvent>

#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/WindowMessages.h"

namespace msg = fw::ui::msg;

namespace {

// How far above the point the calendar opens when it does not fit below.
constexpr int kAboveGap = 22;

std::unique_ptr<QWidget> MakeCalendar(kWndFormEntry& window) {
  auto calendar = std::make_unique<QCalendarWidget>(window.Widget());
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setVisible(false);
  return calendar;
}

}  // namespace

kFormCtrlMonthCal::kFormCtrlMonthCal(kWndFormEntry& window)
    : fw::ui::Window(MakeCalendar(window), &window), window_(window) {
  Move(0, 0, 25, 25);
  auto* calendar = static_cast<QCalendarWidget*>(Widget());
  // The calendar's focus lands on its inner table, so focus losses are watched on the whole
  // calendar: the focus is lost when it goes to a widget outside it.
  QObject::connect(
      qApp, &QApplication::focusChanged, calendar,
      [this, calendar](QWidget* /*old*/, QWidget* now) {
        if (!active_ || (now != nullptr && calendar->isAncestorOf(now)) || now == calendar) return;
        active_ = false;
        window_.PostMessage(msg::kFormDeactivateEditor, static_cast<std::uintptr_t>(boundIndex_),
                            fw::ui::PassIdentity(bound_));
      });
  // A day chosen by the user (click or Enter) is the calendar's selection notification.
  QObject::connect(calendar, &QCalendarWidget::activated, calendar, [this](const QDate&) {
    if (bound_ == nullptr) return;
    window_.SendMessage(msg::kNotify, kWndFormEntry::kMonthCalId, msg::kMcnSelect);
  });
  QObject::connect(calendar, &QCalendarWidget::clicked, calendar, [this](const QDate&) {
    if (bound_ == nullptr) return;
    window_.SendMessage(msg::kNotify, kWndFormEntry::kMonthCalId, msg::kMcnSelect);
  });
}

kFormCtrlMonthCal::~kFormCtrlMonthCal() = default;

void kFormCtrlMonthCal::ShowAt(feItem& item, fw::Point point) {
  bound_ = nullptr;
  boundIndex_ = item.Index();
  auto* calendar = static_cast<QCalendarWidget*>(Widget());
  const QSize size = calendar->minimumSizeHint().expandedTo(calendar->sizeHint());
  const fw::Rect client = window_.ClientRect();
  int x = point.x;
  int y = point.y;
  if (x + size.width() > client.right) x -= x + size.width() - client.right;
  if (y + size.height() > client.bottom) y -= size.height() + kAboveGap;
  Move(x, y, size.width(), size.height());
  calendar->setProperty("userData", boundIndex_);
  calendar->setSelectedDate(QDate::currentDate());
  Show();
  calendar->raise();
  SetFocus();
  bound_ = &item;
  active_ = true;
}

void kFormCtrlMonthCal::HideControl() {
  active_ = false;
  if (Widget()->isAncestorOf(QApplication::focusWidget()) || HasFocus()) window_.SetFocus();
  Hide();
  bound_ = nullptr;
  boundIndex_ = -1;
  Widget()->setProperty("userData", QVariant());
}

std::chrono::year_month_day kFormCtrlMonthCal::Selection() const {
  const QDate day = static_cast<const QCalendarWidget*>(Widget())->selectedDate();
  return std::chrono::year_month_day{std::chrono::year(day.year()),
                                     std::chrono::month(static_cast<unsigned>(day.month())),
                                     std::chrono::day(static_cast<unsigned>(day.day()))};
}
