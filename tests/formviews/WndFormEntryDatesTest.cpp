// The form entry window's date and time buttons with the installed editors, in a zone 5 hours
// behind UTC: the dialog opens on the date its full-date target (or the date last chosen, or
// the default item) holds, read back through the target's time-zone suffix, and on OK fills the
// targets in their formats; the calendar fills the date targets and leaves the time; the stamp
// writes the current time. Values arrive in the items through their editors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "support/ZoneScope.h"
#include "ComboListFixture.h"
#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "forms/items/fiBtn.h"
#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"
#include "fw/ui/Resources.h"

namespace formviews_wnd_form_entry_dates_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormEntryFixture;
using test::FormEntryHost;

// Ids by which Press finds the calendar and the time field inside the open dialog.
constexpr unsigned kCalendarId = 5053;
constexpr unsigned kTimeId = 5125;

using test::ZoneScope;

// What the dialog showed when it opened.
struct Shown {
  QDate day;
  QTime time;
  std::wstring prompt;
};

// Works with the real editors, so each value passes through the editor's own formatting before a
// test reads it from the item. Tests set properties on the fixture's buttons Insert and Stamp,
// then post the button's message.
class WndFormEntryDates : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseSourceTreeResources();
    // Has to come before Open, because the window makes its editors from the installed factory
    // while it opens the form.
    InstallFormEditors();
    ASSERT_EQ(host_.Open(fixture_), 1);
  }
  void TearDown() override {
    kEntryEditorFactory::Install(nullptr);
    fw::ui::Resources::SetProvider({});
  }

  [[nodiscard]] int Index(const std::wstring& name) const { return host_.EditorIndex(name); }
  [[nodiscard]] formItem& Item(const std::wstring& name) { return *fixture_.Item(name); }
  [[nodiscard]] std::wstring Text(const std::wstring& name) { return Item(name).Qry_Text(); }

  // Posts the button's message; when the date and time dialog opens, records what it shows and
  // answers it: with the day and time picked and OK, or Cancel without a day.
  std::optional<Shown> Press(const std::wstring& button, unsigned message,
                             std::optional<QDate> day = std::nullopt, QTime time = QTime(0, 0)) {
    std::optional<Shown> shown;
    // The dialog is modal and holds up Pump until it is closed. A timer still fires inside the
    // dialog's own event loop, so it can find the dialog, read it and answer it from there.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = dynamic_cast<CDlgDateTime*>(
          fw::ui::Window::FromWidget(QApplication::activeModalWidget()));
      // Nothing modal is up yet, or it is another window. The timer fires again at the next
      // chance.
      if (dialog == nullptr) return;
      // Stopped before the answer is given, so one press answers one dialog.
      poll.stop();
      auto* calendar = qobject_cast<QCalendarWidget*>(dialog->Item(kCalendarId));
      auto* picker = qobject_cast<QTimeEdit*>(dialog->Item(kTimeId));
      ASSERT_NE(calendar, nullptr);
      ASSERT_NE(picker, nullptr);
      // Read before anything is picked, so the result shows how the dialog opened and not what the
      // test put in.
      shown = Shown{calendar->selectedDate(), picker->time(), dialog->GetItemText(4248)};
      if (day) {
        calendar->setSelectedDate(*day);
        picker->setTime(time);
      }
      static_cast<QPushButton*>(
          dialog->Item(day ? fw::ui::Dialog::kIdOk : fw::ui::Dialog::kIdCancel))
          ->click();
    });
    // Started before the message is posted, as control does not come back from Pump while the
    // dialog is open.
    poll.start();
    host_.Form().PostMessage(message, static_cast<std::uintptr_t>(Index(button)), 0);
    FormEntryHost::Pump();
    // Empty when no dialog came up, which the callers assert on.
    return shown;
  }

  // In this POSIX form the 5 means hours behind UTC, and there is no daylight rule, so the July
  // case has the same offset as the winter ones. Declared ahead of the fixture and the host, so
  // the zone is in force when they are made.
  ZoneScope zone_{"EST5"};
  FormEntryFixture fixture_;
  FormEntryHost host_;
};

TEST_F(WndFormEntryDates, TheDialogOpensOnTheTargetsDateReadBackThroughItsSuffix) {
  // The suffix (gmt) means UTC: 14:05 less 5 hours opens on 09:05. A signed suffix counts from the
  // local zone, not from UTC: 01:05 at +02:00 opens on 23:05 the day before, and 12:00 at -01:00
  // opens on 13:00. The cases also walk the order of sources: the target, then the date last
  // chosen, then the default item.
  struct Case {
    const char* what;
    const wchar_t* full;       // BtnDestDateFull
    const wchar_t* nameText;   // the text of the item "Name"
    const wchar_t* last;       // the button's date last chosen
    const wchar_t* other;      // DateTmAltDef
    const wchar_t* notesText;  // the text of the item "Notes"
    QDate day;
    QTime time;
  } const cases[] = {
      {"the target's date", L"Name", L"03-Feb-2021 14:05:00", L"", L"", L"", QDate(2021, 2, 3),
       QTime(14, 5)},
      {"a target in UTC", L"Incident (gmt)", L"03-Feb-2021 14:05:00", L"", L"", L"",
       QDate(2021, 2, 3), QTime(9, 5)},
      {"a target two hours ahead", L"name (+02:00)", L"03-Feb-2021 01:05:00", L"", L"", L"",
       QDate(2021, 2, 2), QTime(23, 5)},
      {"an empty target: the date last chosen", L"Name", L"", L"10-Mar-2020 08:00:00", L"", L"",
       QDate(2020, 3, 10), QTime(8, 0)},
      // The default item's text carries the suffix.
      {"no date anywhere but the default item", L"Name", L"no date", L"", L"Notes",
       L"2019-07-04 12:00 (-01:00)", QDate(2019, 7, 4), QTime(13, 0)},
  };
  // The reference stays on the same item while the loop changes its name.
  formItem& name = Item(L"Name");
  formItem& button = Item(L"Insert");
  for (const Case& c : cases) {
    // "Incident" is the Name item under another name.
    name.SetProperty(formItem::kPropName,
                     std::wstring(c.full).starts_with(L"Incident") ? L"Incident" : L"Name");
    // The target may carry a suffix and differ in case from the item, as in name (+02:00), and it
    // still has to find its editor.
    button.SetProperty(fiBtn::kPropBtnDestDateFull, c.full);
    button.SetProperty(fiBtn::kPropBtnLastSelected, c.last);
    button.SetProperty(fiBtn::kPropDateTmAltDef, c.other);
    button.SetProperty(formItem::kPropPromptText, L"When?");
    name.SetItemText(c.nameText);
    Item(L"Notes").SetItemText(c.notesText);
    // No day is passed, so the dialog is read and cancelled.
    const std::optional<Shown> shown = Press(L"Insert", msg::kFormDateTimeDialog);
    ASSERT_TRUE(shown.has_value()) << c.what;
    EXPECT_EQ(shown->day.toString(Qt::ISODate), c.day.toString(Qt::ISODate)) << c.what;
    EXPECT_EQ(shown->time.toString(Qt::ISODate), c.time.toString(Qt::ISODate)) << c.what;
    EXPECT_EQ(shown->prompt, L"When?") << c.what;
    // Cancelled: nothing written, nothing kept.
    EXPECT_EQ(name.Qry_Text(), c.nameText) << c.what;
    EXPECT_EQ(button.Qry_Property(fiBtn::kPropBtnLastSelected), c.last) << c.what;
  }
}

TEST_F(WndFormEntryDates, OkFillsTheTargetsInTheirFormatsAndKeepsTheDateOnTheButton) {
  formItem& button = Item(L"Insert");
  button.SetProperty(fiBtn::kPropBtnDestDateFull, L"Name");
  button.SetProperty(fiBtn::kPropBtnDestDateM, L"Weight[1]");
  // Lower case on purpose: targets are found without regard to case.
  button.SetProperty(fiBtn::kPropBtnDestDateD, L"weight[2]");
  button.SetProperty(fiBtn::kPropBtnDestDateY, L"Weight[3]");
  // The signed suffixes shift from local time: 10:30 gives 05:00 at -05:30 and 16:00 at +5:30. The
  // hour may have one digit or two, and a shift past midnight changes the date, as the second and
  // third cases show.
  button.SetProperty(fiBtn::kPropBtnDestDateOth1, L"Weight[4] (-05:30)");
  button.SetProperty(fiBtn::kPropBtnDestDateOth2, L"Notes (+5:30)");
  // There is no such item, so this target is passed over while the others are still filled.
  button.SetProperty(fiBtn::kPropBtnDestDateOth3, L"Nobody");
  button.SetProperty(fiBtn::kPropBtnDestTime, L"Title");
  struct Case {
    const char* what;
    QDate day;
    QTime time;
    const wchar_t* monthFormat;  // Weight[1]'s Format, with TextCase 1
    const wchar_t* dayFormat;    // Weight[2]'s Format
    const wchar_t* expected[7];  // Name, Weight[1] .. Weight[4], Notes, Title
  } const cases[] = {
      {"the defaults",
       QDate(2021, 3, 1),
       QTime(10, 30),
       L"",
       L"",
       {L"01-Mar-2021 10:30:00", L"03", L"01", L"2021", L"01-Mar-2021 05:00:00",
        L"01-Mar-2021 16:00:00", L"10:30"}},
      {"a month name upper-cased and the minutes of the year",
       QDate(2021, 1, 2),
       QTime(0, 0),
       L"%b",
       L"%EM(%d)",
       {L"02-Jan-2021 00:00:00", L"JAN", L"1440", L"2021", L"01-Jan-2021 18:30:00",
        L"02-Jan-2021 05:30:00", L"00:00"}},
      {"March upper-cased",
       QDate(2021, 3, 1),
       QTime(23, 59, 59),
       L"%b",
       L"%d.",
       {L"01-Mar-2021 23:59:59", L"MAR", L"01.", L"2021", L"01-Mar-2021 18:29:59",
        L"02-Mar-2021 05:29:59", L"23:59"}},
  };
  // Properties are set again for each case. Upper-casing changes the month name but leaves the
  // digits 03 alone. The format %EM gives the minutes since the year began, so midnight on 2
  // January is 1 * 24 * 60 = 1440.
  for (const Case& c : cases) {
    Item(L"Weight[1]").SetProperty(formItem::kPropFormat, c.monthFormat);
    Item(L"Weight[1]").SetPropertyInt(formItem::kPropTextCase, 1);
    Item(L"Weight[2]").SetProperty(formItem::kPropFormat, c.dayFormat);
    ASSERT_TRUE(Press(L"Insert", msg::kFormDateTimeDialog, c.day, c.time).has_value()) << c.what;
    const wchar_t* names[] = {L"Name",      L"Weight[1]", L"Weight[2]", L"Weight[3]",
                              L"Weight[4]", L"Notes",     L"Title"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Text(names[i]), c.expected[i]) << c.what << " " << i;
    // The button keeps the chosen date in the same text as the full-date target, which has no
    // suffix here and so needs no shift.
    EXPECT_EQ(button.Qry_Property(fiBtn::kPropBtnLastSelected), c.expected[0]) << c.what;
  }
}

TEST_F(WndFormEntryDates, TheCalendarFillsTheDateTargetsAndLeavesTheTime) {
  formItem& button = Item(L"Stamp");
  button.SetProperty(fiBtn::kPropBtnDestDateFull, L"Name");
  button.SetProperty(fiBtn::kPropBtnDestDateM, L"Weight[1]");
  button.SetProperty(fiBtn::kPropBtnDestDateY, L"Weight[3] (gmt)");
  button.SetProperty(fiBtn::kPropBtnDestTime, L"Title");
  Item(L"Weight[1]").SetProperty(formItem::kPropFormat, L"%b");
  Item(L"Weight[1]").SetPropertyInt(formItem::kPropTextCase, 1);
  // The time target holds a text of its own, so a write to it by the calendar would show.
  Item(L"Title").SetItemText(L"kept");
  kFormCtrlMonthCal* calendar = host_.Form().MonthCal();
  ASSERT_NE(calendar, nullptr);

  // Without an open calendar the selection notice writes nothing.
  host_.Form().SendMessage(msg::kNotify, kWndFormEntry::kMonthCalId, msg::kMcnSelect);
  EXPECT_EQ(Text(L"Name"), L"");

  // The second parameter packs the place where the calendar opens, x 40 and y 60, which the
  // widget's position confirms below.
  host_.Form().PostMessage(msg::kFormCalendar, static_cast<std::uintptr_t>(Index(L"Stamp")),
                           msg::MakeLParam(40, 60));
  FormEntryHost::Pump();
  ASSERT_TRUE(calendar->IsActive());
  EXPECT_EQ(calendar->BoundIndex(), Index(L"Stamp"));
  EXPECT_EQ(calendar->Widget()->pos(), QPoint(40, 60));
  auto* widget = static_cast<QCalendarWidget*>(calendar->Widget());
  widget->setSelectedDate(QDate(2021, 3, 1));
  // Selecting a date from code does not emit activated, so the signal is raised by hand to play
  // the user's final choice.
  Q_EMIT widget->activated(QDate(2021, 3, 1));
  FormEntryHost::Pump();

  // The same full-date property gets another form here than from the dialog: month, day and year
  // with slashes, and no time.
  EXPECT_EQ(Text(L"Name"), L"03/01/2021");
  EXPECT_EQ(Text(L"Weight[1]"), L"MAR");
  // The calendar reads no suffix: "Weight[3] (gmt)" names no editor.
  EXPECT_EQ(Text(L"Weight[3]"), L"");
  EXPECT_EQ(Text(L"Title"), L"kept");
  EXPECT_FALSE(calendar->IsActive());
  EXPECT_FALSE(calendar->Widget()->isVisible());
  // Choosing a date also ends the binding, so the calendar is back in the state it had before it
  // was opened.
  EXPECT_EQ(calendar->BoundIndex(), -1);
}

TEST_F(WndFormEntryDates, TheStampWritesTheCurrentTimeInTheTargetsFormat) {
  formItem& button = Item(L"Stamp");
  // Formats the local time in the zone set by the fixture. Widening byte by byte is enough, as the
  // formats used give digits, spaces and colons.
  const auto now = [](const char* format) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, format, &local);
    return std::wstring(text, text + std::strlen(text));
  };
  // The target is found in any case, as title shows. Unlike the dialog, the stamp takes the whole
  // text as the item's name, so a suffix leaves it without a target.
  struct Case {
    const char* what;
    const wchar_t* target;
    const wchar_t* format;
    const char* expectedFormat;  // null: nothing written
  } const cases[] = {
      {"an empty Format", L"title", L"", "%H:%M"},
      {"the target's Format", L"Title", L"%Y %H", "%Y %H"},
      {"a suffix is no part of the lookup", L"Title (gmt)", L"", nullptr},
      {"no target", L"", L"", nullptr},
  };
  for (const Case& c : cases) {
    Item(L"Title").SetItemText(L"before");
    Item(L"Title").SetProperty(formItem::kPropFormat, c.format);
    button.SetProperty(fiBtn::kPropBtnDestTime, c.target);
    // The clock may move on between the press and the check, so the time is taken on both sides
    // and either is accepted: 10:29 before and 10:30 after are both right. Where nothing should be
    // written both values are the old text, so a match means the item is untouched.
    const std::wstring before = c.expectedFormat != nullptr ? now(c.expectedFormat) : L"before";
    host_.Form().PostMessage(msg::kFormCurrentTime, static_cast<std::uintptr_t>(Index(L"Stamp")),
                             0);
    FormEntryHost::Pump();
    const std::wstring after = c.expectedFormat != nullptr ? now(c.expectedFormat) : L"before";
    const std::wstring written = Text(L"Title");
    EXPECT_TRUE(written == before || written == after) << c.what << ": " << written.size();
    if (c.expectedFormat != nullptr) {
      EXPECT_NE(written, L"before") << c.what;
    }
  }
}

}  // namespace
}  // namespace formviews_wnd_form_entry_dates_test
