// Dialog 2442 "Date & Time".
#include <QCalendarWidget>
#include <QDateTime>
#include <QLocale>
#include <QTimeEdit>
#include <QWidget>
#include <ctime>
#include <utility>

#include "forms/items/OleDate.h"
#include "formviews/FormControls.h"
#include "resources/ControlIds.h"

namespace {

// Lets the user pick a day and a time of day, starting from a text that is parsed when the dialog
// opens. Initialisation puts the parsed values into the controls and then places the dialog
// against its owner's client area. OK reads the controls back through the same conversion the
// parser uses, so both ends share one result form. A text that matches no known form leaves the
// day and time controls as they were.
constexpr unsigned kCalendarId = ids::controls::kCalendar;
constexpr unsigned kTimeId = ids::controls::kTime;
constexpr unsigned kPromptId = ids::controls::kPrompt;

CDlgDateTime::Result ResultOf(const QDate& day, const QTime& time) {
  CDlgDateTime::Result result;
  result.day = std::chrono::year_month_day{std::chrono::year(day.year()),
                                           std::chrono::month(static_cast<unsigned>(day.month())),
                                           std::chrono::day(static_cast<unsigned>(day.day()))};
  result.time = std::chrono::hh_mm_ss<std::chrono::seconds>(std::chrono::hours(time.hour()) +
                                                            std::chrono::minutes(time.minute()) +
                                                            std::chrono::seconds(time.second()));
  // An invalid QTime reports -1 for its parts and an invalid QDate 0, so the day and time mean
  // something only when this flag is set.
  result.valid = day.isValid() && time.isValid() && result.day.ok();
  return result;
}

}  // namespace

CDlgDateTime::CDlgDateTime(fw::ui::Window* parent, std::wstring initial, std::wstring prompt,
                           int fallbackX, int fallbackY, int placeX, int placeY)
    : fw::ui::Dialog(2442, parent),
      initial_(std::move(initial)),
      prompt_(std::move(prompt)),
      fallbackX_(fallbackX),
      fallbackY_(fallbackY),
      placeX_(placeX),
      placeY_(placeY) {}

CDlgDateTime::~CDlgDateTime() = default;

fw::Point CDlgDateTime::Placement(const fw::Rect& ownerClientOnScreen, int width, int height,
                                  int fallbackX, int fallbackY, int placeX, int placeY) {
  fw::Point at{placeX, placeY};
  // The two axes are decided separately. With the right edge at 1000, a width of 300 and placeX
  // 800, the dialog would end at 1100, so a fallbackX of 780 puts its left edge at 480 while y may
  // keep placeY.
  if (at.x + width > ownerClientOnScreen.right) at.x = fallbackX - width;
  if (at.y + height > ownerClientOnScreen.bottom) at.y = fallbackY - height;
  return at;
}

std::optional<CDlgDateTime::Result> CDlgDateTime::ParseInitial(const std::wstring& text) {
  const QString value = QString::fromStdWString(text).trimmed();
  if (value.isEmpty()) return std::nullopt;
  // The texts the date buttons write ("03-Feb-2021 14:05:00") and the other forms users type.
  double date = 0.0;
  std::tm fields{};
  // The first form that matches wins, and this one goes before the locale's. The tm fields count
  // years from 1900 and months from 0, so February 2021 arrives as 121 and 1.
  if (VarDateFromStr(text, date) && OleDateToFields(date, fields))
    return ResultOf(QDate(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday),
                    QTime(fields.tm_hour, fields.tm_min, fields.tm_sec));
  const QLocale locale = QLocale::system();
  // The short format is tried before the long one, and in each a day with a time before a day
  // alone, which gets midnight.
  for (const QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat}) {
    const QDateTime both = locale.toDateTime(value, format);
    if (both.isValid()) return ResultOf(both.date(), both.time());
    const QDate day = locale.toDate(value, format);
    if (day.isValid()) return ResultOf(day, QTime(0, 0));
  }
  // ISO texts such as "2021-02-03T14:05:00" read the same in every locale and are tried last.
  const QDateTime iso = QDateTime::fromString(value, Qt::ISODate);
  if (iso.isValid()) return ResultOf(iso.date(), iso.time());
  const QDate isoDay = QDate::fromString(value, Qt::ISODate);
  if (isoDay.isValid()) return ResultOf(isoDay, QTime(0, 0));
  return std::nullopt;
}

bool CDlgDateTime::OnInitDialog() {
  const bool focus = fw::ui::Dialog::OnInitDialog();
  SetItemText(kPromptId, prompt_);
  auto* calendar = qobject_cast<QCalendarWidget*>(Item(kCalendarId));
  auto* time = qobject_cast<QTimeEdit*>(Item(kTimeId));
  // Seconds are shown so that those of the initial text can be seen and edited.
  if (time != nullptr) time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  if (const std::optional<Result> initial = ParseInitial(initial_)) {
    const QDate day(static_cast<int>(initial->day.year()),
                    static_cast<int>(static_cast<unsigned>(initial->day.month())),
                    static_cast<int>(static_cast<unsigned>(initial->day.day())));
    if (calendar != nullptr) calendar->setSelectedDate(day);
    if (initial->valid && time != nullptr)
      time->setTime(QTime(static_cast<int>(initial->time.hours().count()),
                          static_cast<int>(initial->time.minutes().count()),
                          static_cast<int>(initial->time.seconds().count())));
  }
  // Below and right of the button, else left of or above it, inside the owner's client area.
  QWidget* dialog = Widget();
  QWidget* owner = Parent() != nullptr ? Parent()->Widget() : nullptr;
  if (dialog != nullptr && owner != nullptr) {
    // The owner's client area is turned into screen coordinates, as Placement compares it with
    // positions on the screen.
    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    const fw::Rect client{origin.x(), origin.y(), origin.x() + owner->width(),
                          origin.y() + owner->height()};
    // The size includes the window frame, because moving a top-level window positions its frame,
    // not its client area.
    const QSize size = dialog->frameGeometry().size();
    const fw::Point at =
        Placement(client, size.width(), size.height(), fallbackX_, fallbackY_, placeX_, placeY_);
    dialog->move(at.x, at.y);
  }
  return focus;
}

void CDlgDateTime::OnOK() {
  const auto* calendar = qobject_cast<const QCalendarWidget*>(Item(kCalendarId));
  const auto* time = qobject_cast<const QTimeEdit*>(Item(kTimeId));
  // Without a valid selected day OK does nothing: the dialog stays open and result_ keeps its
  // value. A missing time control, by contrast, counts as midnight.
  if (calendar == nullptr || !calendar->selectedDate().isValid()) return;
  result_ = ResultOf(calendar->selectedDate(), time != nullptr ? time->time() : QTime(0, 0));
  EndDialog(kIdOk);
}
