// The month calendar drop-down (placement inside the window, today, focus loss, the selection
// notification) and the date-and-time dialog 2442 (placement rule, the initial text, the
// result of OK and Cancel).
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FormControlsFixture.h"
#include "formviews/FormControls.h"
#include "fw/ui/Resources.h"
#include "TestTreePaths.h"

namespace formviews_form_controls_calendar_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormControlsFixture;
using test::Posted;

// A recognisable index that differs from the unbound value -1. It comes back as the first
// parameter of the posted messages.
constexpr int kIndex = 5;
// The window is small enough for the test points to lie near its edges, yet must leave room for a
// whole calendar.
constexpr int kWidth = 500;
constexpr int kHeight = 400;

// Each test gets a new calendar over the same kind of window. The calendar is declared last, so it
// is destroyed before the item and the form it works with.
class FormControlsCalendar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Created());
    item_.Attach(&host_.Form(), kIndex);
    calendar_ = std::make_unique<kFormCtrlMonthCal>(host_.Form());
  }
  [[nodiscard]] QSize Size() const { return calendar_->Widget()->size(); }

  FormControlsFixture host_{kWidth, kHeight};
  test::TestText item_;
  std::unique_ptr<kFormCtrlMonthCal> calendar_;
};

TEST_F(FormControlsCalendar, OpensAtThePointAndStaysInsideTheWindow) {
  // Shown once before the table is built, because the expected positions depend on the size the
  // calendar has when it is open.
  calendar_->ShowAt(item_, fw::Point{20, 30});
  const QSize size = Size();
  // These limits guarantee that the first row really has room: from x 20 the calendar ends before
  // 480, from y 30 before 370.
  ASSERT_LT(size.width(), kWidth - 40);
  ASSERT_LT(size.height(), kHeight - 60);
  struct Case {
    const char* what;
    fw::Point at;
    QPoint expected;
  } const cases[] = {
      {"room below and right", {20, 30}, QPoint(20, 30)},
      {"past the right edge: moved left by the excess",
       {kWidth - 10, 30},
       QPoint(kWidth - size.width(), 30)},
      {"past the bottom: above the point",
       {20, kHeight - 10},
       QPoint(20, kHeight - 10 - size.height() - 22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calendar_->ShowAt(item_, c.at);
    EXPECT_EQ(calendar_->Widget()->pos(), c.expected);
  }
}

TEST_F(FormControlsCalendar, ShowsTodayFocusedAndEndsTheEditorWhenTheFocusLeaves) {
  calendar_->ShowAt(item_, fw::Point{10, 10});
  FormControlsFixture::Pump();
  const QDate today = QDate::currentDate();
  EXPECT_EQ(calendar_->Selection(),
            std::chrono::year_month_day(std::chrono::year(today.year()),
                                        std::chrono::month(static_cast<unsigned>(today.month())),
                                        std::chrono::day(static_cast<unsigned>(today.day()))));
  EXPECT_TRUE(calendar_->IsActive());
  EXPECT_TRUE(calendar_->IsBoundTo(item_));
  EXPECT_EQ(calendar_->BoundIndex(), kIndex);
  EXPECT_EQ(calendar_->Widget()->property("userData").toInt(), kIndex);
  // Cleared so that the check below sees only what the loss of focus posts.
  host_.posted.clear();
  host_.Form().SetFocus();
  FormControlsFixture::Pump();
  // The item travels as a feItem pointer. It is converted to that base first, since a base pointer
  // may have another address than the derived object.
  EXPECT_EQ(host_.Of(msg::kFormDeactivateEditor),
            (std::vector<Posted>{{msg::kFormDeactivateEditor, kIndex,
                                  reinterpret_cast<std::intptr_t>(static_cast<feItem*>(&item_))}}));
  // Losing the focus ends the activity but does not hide or unbind the calendar; that takes
  // HideControl, after which the index is -1 and the widget's property is gone.
  EXPECT_FALSE(calendar_->IsActive());
  calendar_->HideControl();
  EXPECT_FALSE(calendar_->IsVisible());
  EXPECT_EQ(calendar_->BoundIndex(), -1);
  EXPECT_FALSE(calendar_->Widget()->property("userData").isValid());
}

TEST_F(FormControlsCalendar, AChosenDayIsTheSelectionNotificationOfControl1003) {
  calendar_->ShowAt(item_, fw::Point{10, 10});
  auto* widget = static_cast<QCalendarWidget*>(calendar_->Widget());
  const QDate day(2026, 3, 14);
  // Setting the date alone does not emit clicked, so the signal is emitted by hand to stand for
  // the user's choice of a day.
  widget->setSelectedDate(day);
  emit widget->clicked(day);
  EXPECT_EQ(host_.Of(msg::kNotify),
            (std::vector<Posted>{{msg::kNotify, kWndFormEntry::kMonthCalId,
                                  static_cast<std::intptr_t>(msg::kMcnSelect)}}));
  EXPECT_EQ(calendar_->Selection(),
            std::chrono::year_month_day(std::chrono::year(2026), std::chrono::March,
                                        std::chrono::day(14)));
}

TEST(FormControlsDateTime, PlacementOpensBelowRightElseLeftOrAbove) {
  // Each axis is decided by itself. A dialog 200 wide at x 850 would end at 1050, beyond 900, so
  // its right edge goes to 780 and x becomes 580. One 150 high at y 650 would end at 800, beyond
  // 700, so y becomes 620 - 150 = 470.
  const fw::Rect owner{100, 100, 900, 700};
  struct Case {
    const char* what;
    fw::Point place;
    fw::Point expected;
  } const cases[] = {
      {"fits below and right", {300, 200}, {300, 200}},
      {"too far right: right edge at fallback x", {850, 200}, {780 - 200, 200}},
      {"too low: bottom edge at fallback y", {300, 650}, {300, 620 - 150}},
      {"both", {850, 650}, {780 - 200, 620 - 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fw::Point at = CDlgDateTime::Placement(owner, 200, 150, 780, 620, c.place.x, c.place.y);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
  }
}

TEST(FormControlsDateTime, TheInitialTextIsReadAsADateAndTime) {
  const auto parsed = CDlgDateTime::ParseInitial(L"2025-11-30T08:15:42");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_TRUE(parsed->valid);
  EXPECT_EQ(parsed->day, std::chrono::year_month_day(std::chrono::year(2025), std::chrono::November,
                                                     std::chrono::day(30)));
  EXPECT_EQ(parsed->time.hours().count(), 8);
  EXPECT_EQ(parsed->time.minutes().count(), 15);
  EXPECT_EQ(parsed->time.seconds().count(), 42);
  // Empty and unreadable texts give no value at all, rather than a date marked invalid.
  EXPECT_FALSE(CDlgDateTime::ParseInitial(L"").has_value());
  EXPECT_FALSE(CDlgDateTime::ParseInitial(L"no date").has_value());
}

class FormControlsDateTimeDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Created());
    // Dialog templates are read from the source tree as kind/name.xml. A file that cannot be
    // opened gives no resource. The provider must be set before a dialog is created.
    fw::ui::Resources::SetProvider(
        [](std::wstring_view kind,
           std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
          QFile file(QStringLiteral(PYR_SOURCE_TREE "/resources/en-US/") +
                     QString::fromStdWString(std::wstring(kind)) + QLatin1Char('/') +
                     QString::fromStdWString(std::wstring(name)) + QStringLiteral(".xml"));
          if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
          const QByteArray bytes = file.readAll();
          return fw::ui::Resources::Bytes(bytes.begin(), bytes.end());
        });
  }
  // The provider is shared by the whole process, so it is taken away again to keep it out of later
  // tests.
  void TearDown() override { fw::ui::Resources::SetProvider({}); }
  FormControlsFixture host_;
};

TEST_F(FormControlsDateTimeDialog, OkGivesTheChosenDayWithThePickersTimeAndCancelNothing) {
  {
    CDlgDateTime dialog(&host_.Form(), L"2025-11-30T08:15:42", L"When did it happen?", 0, 0, 10,
                        10);
    // DoModal blocks in its own event loop. The timer is queued beforehand and fires inside that
    // loop, when the dialog's items exist and can be used.
    QTimer::singleShot(0, [&] {
      auto* calendar = qobject_cast<QCalendarWidget*>(dialog.Item(5053));
      auto* time = qobject_cast<QTimeEdit*>(dialog.Item(5125));
      ASSERT_NE(calendar, nullptr);
      ASSERT_NE(time, nullptr);
      EXPECT_EQ(calendar->selectedDate(), QDate(2025, 11, 30));
      EXPECT_EQ(time->displayFormat(), QStringLiteral("HH:mm:ss"));
      EXPECT_EQ(time->time(), QTime(8, 15, 42));
      EXPECT_EQ(dialog.GetItemText(4248), L"When did it happen?");
      // Only the day is changed. The result must then join the new day with the time 08:15:42 that
      // came from the initial text.
      calendar->setSelectedDate(QDate(2026, 2, 1));
      static_cast<QPushButton*>(dialog.Item(fw::ui::Dialog::kIdOk))->click();
    });
    EXPECT_EQ(dialog.DoModal(), fw::ui::Dialog::kIdOk);
    ASSERT_TRUE(dialog.Chosen().has_value());
    EXPECT_TRUE(dialog.Chosen()->valid);
    EXPECT_EQ(dialog.Chosen()->day,
              std::chrono::year_month_day(std::chrono::year(2026), std::chrono::February,
                                          std::chrono::day(1)));
    EXPECT_EQ(dialog.Chosen()->time.hours().count(), 8);
    EXPECT_EQ(dialog.Chosen()->time.seconds().count(), 42);
  }
  {
    // An empty initial text is accepted, and after Cancel there is no chosen value to read.
    CDlgDateTime dialog(&host_.Form(), L"", L"", 0, 0, 10, 10);
    QTimer::singleShot(
        0, [&] { static_cast<QPushButton*>(dialog.Item(fw::ui::Dialog::kIdCancel))->click(); });
    EXPECT_EQ(dialog.DoModal(), fw::ui::Dialog::kIdCancel);
    EXPECT_FALSE(dialog.Chosen().has_value());
  }
}

}  // namespace
}  // namespace formviews_form_controls_calendar_test
