// The command button: the chosen date-time spread over its destinations (checked against GNU
// date in a fixed time zone), the rows its row actions work on, the row tag check, the lists of
// the item property editor, qualified destinations, drawing and the formula prefix.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/FormItemFixture.h"
#include "forms/editors/EntryEditorFactory.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/FormItemServices.h"
#include "model/shape/Shape.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"

namespace forms_items_button_test {
namespace {

// The fraction is there to be dropped: the expected texts hold whole seconds, and the value
// written back to the button is 2023-Jun-15 14:30:00. The day falls in daylight saving time in the
// fixture's zone, four hours behind UTC.
constexpr wchar_t kChosen[] = L"2023-06-15 14:30:00.125";

// Fixture for the button tests. Many tests loop over a case table, add a button and its items
// under the same names in each round, and take them off the layer at the end of the round. A new
// case must keep to that, or a later round may find an item left by an earlier one.
class Button : public test::FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiBtn::StaticClass());
    fw::RegisterRuntimeClass(fiText::StaticClass());
    fw::RegisterRuntimeClass(fiFormRow::StaticClass());
    // A zone with daylight saving time makes the two GMT cases differ: 14:30 local is 19:30 in
    // January but 18:30 in July. A zone with one fixed offset could not show that the chosen date
    // decides the shift.
    zone_.emplace("TZ", "America/New_York");
    language_.emplace("LC_ALL", "C");
    // The C library keeps its own copy of the zone, so it has to read TZ again after the change.
    // The date program is a separate process and takes TZ from the environment it is given.
    tzset();
  }
  void TearDown() override {
    // Takes out any editor factory a test has put in, so that it does not reach the next test.
    kEntryEditorFactory::Install(nullptr);
    // Both variables are let go before tzset, so that the library reads the zone as it stands
    // without the fixture's setting.
    zone_.reset();
    language_.reset();
    tzset();
    FormItemTest::TearDown();
  }

  // The button is called Pick whatever its action. An empty lastSelected stands for a button on
  // which no date has been chosen yet.
  fiBtn* AddButton(std::int32_t action, const std::wstring& lastSelected = kChosen) {
    fiBtn* button = Add<fiBtn>(L"Pick");
    button->SetProperty(fiBtn::kPropBtnAction, std::to_wstring(action));
    button->SetProperty(fiBtn::kPropBtnLastSelected, lastSelected);
    return button;
  }

  fiText* AddText(const std::wstring& name, const std::wstring& format = L"",
                  const std::wstring& text = L"") {
    fiText* item = Add<fiText>(name);
    item->SetProperty(formItem::kPropFormat, format);
    // Without a text the item is left untouched instead of being given an empty one, so
    // SetItemText runs only for a test that asks for a starting text.
    if (!text.empty()) item->SetItemText(text);
    return item;
  }

  // GNU date's text for the local time moved by the seconds, in the format (UTC with utc).
  static std::string DateText(const std::string& local, std::int64_t seconds,
                              const std::string& format, bool utc = false) {
    // The local time becomes seconds since the epoch first and the shift is added there, so it
    // moves the instant and not the clock reading. For 14:30:00 and 7200 the second call formats
    // the instant two hours on, 16:30:00.
    const std::string epoch = Run({"date", "-d", local, "+%s"});
    std::vector<std::string> args = {"date"};
    if (utc) args.push_back("-u");
    args.insert(args.end(),
                {"-d", "@" + std::to_string(std::stoll(epoch) + seconds), "+" + format});
    return Run(args);
  }

  // Runs the program and gives its output without the closing line breaks, which would otherwise
  // spoil each comparison with an item's text. A nonzero exit status fails the test but does not
  // end it.
  static std::string Run(const std::vector<std::string>& args) {
    const test::ToolResult result = test::RunTool(args);
    EXPECT_EQ(result.status, 0);
    std::string out = result.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  CDravelinDoc document_;
  // Optional, so that TearDown can end the settings at a chosen moment, before its tzset. As plain
  // members they would last until the fixture's destructor, which runs after TearDown.
  std::optional<test::EnvVar> zone_;
  std::optional<test::EnvVar> language_;
};

TEST_F(Button, TheChosenDateTimeReachesEachDestinationInItsFormat) {
  PYR_REQUIRE_TOOL(date, "date");
  struct Case {
    const char* label;
    std::int32_t action;
    const wchar_t* chosen;
    // Property of the button that holds the destination item's name. The same item is named
    // through a different property in different cases, and that property decides which part of the
    // date is written.
    std::uint16_t destination;
    const wchar_t* suffix;  // after the destination's name
    const wchar_t* format;  // the destination's own
    std::int32_t textCase;
    // Counts only together with dateFormat. A case with a fixed expected text ignores it, even
    // when its suffix holds an offset.
    std::int64_t moved;       // seconds the expected instant lies after the chosen one
    const char* dateFormat;   // GNU date's format of the expected text, or
    // When set it wins over dateFormat, moved and utc. It serves texts GNU date is not asked for,
    // such as changed letter case and the %EM minutes.
    const wchar_t* expected;  // the text itself
    bool utc;
  };
  const std::string june = "2023-06-15 14:30:00";
  // The %EM number counts whole minutes since New Year: 15 June has 165 full days before it, 165 *
  // 1440 = 237600, and 14:30 adds 870, giving 238470, or 3a386 in hex. With (2:00) the hour moves
  // to 16 but that number stays. A float format or two conversions give the plain number. An
  // offset can change the day: 14:30 plus (10) hours is 00:30 on the 16th.
  const Case cases[] = {
      {"full date and time", 11, kChosen, fiBtn::kPropBtnDestDateFull, L"", L"", 0, 0,
       "%d-%b-%Y %H:%M:%S", nullptr, false},
      {"time", 11, kChosen, fiBtn::kPropBtnDestTime, L"", L"", 0, 0, "%H:%M", nullptr, false},
      {"time alone", 10, kChosen, fiBtn::kPropBtnDestTime, L"", L"", 0, 0, "%H:%M", nullptr, false},
      {"other target", 11, kChosen, fiBtn::kPropBtnDestDateOth2, L"", L"", 0, 0,
       "%d-%b-%Y %H:%M:%S", nullptr, false},
      {"date only", 1, kChosen, fiBtn::kPropBtnDestDateFull, L"", L"", 0, 0, "%m/%d/%Y", nullptr,
       false},
      {"month", 1, kChosen, fiBtn::kPropBtnDestDateM, L"", L"", 0, 0, "%m", nullptr, false},
      {"day", 1, kChosen, fiBtn::kPropBtnDestDateD, L"", L"", 0, 0, "%d", nullptr, false},
      {"year", 1, kChosen, fiBtn::kPropBtnDestDateY, L"", L"", 0, 0, "%Y", nullptr, false},
      {"no time for a date action", 1, kChosen, fiBtn::kPropBtnDestTime, L"", L"", 0, 0, nullptr,
       L"", false},
      {"own format", 11, kChosen, fiBtn::kPropBtnDestDateFull, L"", L"%A %j %I:%M %p", 0, 0,
       "%A %j %I:%M %p", nullptr, false},
      {"read without a fraction", 11, L"2023-06-15 14:30:00", fiBtn::kPropBtnDestTime, L"", L"", 0,
       0, "%H:%M", nullptr, false},
      {"two hours on", 11, kChosen, fiBtn::kPropBtnDestDateFull, L"(2:00)", L"", 0, 7200,
       "%d-%b-%Y %H:%M:%S", nullptr, false},
      {"two hours back", 11, kChosen, fiBtn::kPropBtnDestDateFull, L" ( -2:00 )", L"", 0, -7200,
       "%d-%b-%Y %H:%M:%S", nullptr, false},
      {"minutes only", 11, kChosen, fiBtn::kPropBtnDestTime, L"(:45)", L"", 0, 2700, "%H:%M",
       nullptr, false},
      {"past midnight", 1, kChosen, fiBtn::kPropBtnDestDateD, L"(10)", L"", 0, 36000, "%d", nullptr,
       false},
      {"upper case", 1, kChosen, fiBtn::kPropBtnDestDateFull, L"", L"%d-%b-%Y", 1, 0, nullptr,
       L"15-JUN-2023", false},
      {"lower case", 1, kChosen, fiBtn::kPropBtnDestDateFull, L"", L"%d %B", 2, 0, nullptr,
       L"15 june", false},
      {"minutes of the year", 1, kChosen, fiBtn::kPropBtnDestDateOth1, L"", L"%EM(%d)", 0, 0,
       nullptr, L"238470", false},
      {"minutes padded among text", 1, kChosen, fiBtn::kPropBtnDestDateOth1, L"",
       L"%Y: %EM(%08d) min", 0, 0, nullptr, L"2023: 00238470 min", false},
      {"minutes not moved by the offset", 1, kChosen, fiBtn::kPropBtnDestDateOth1, L"(2:00)",
       L"%H %EM(%x)", 0, 0, nullptr, L"16 3a386", false},
      {"minutes in a float format", 1, kChosen, fiBtn::kPropBtnDestDateOth1, L"", L"%EM(%.1f)", 0,
       0, nullptr, L"238470", false},
      {"minutes in two conversions", 1, kChosen, fiBtn::kPropBtnDestDateOth1, L"", L"%EM(%d/%d)", 0,
       0, nullptr, L"238470", false},
      {"minutes on New Year", 1, L"2023-01-01 00:00:59", fiBtn::kPropBtnDestDateOth1, L"",
       L"%EM(%d)", 0, 0, nullptr, L"0", false},
      {"gmt in January", 11, L"2023-01-15 14:30:00", fiBtn::kPropBtnDestDateFull, L"(GMT)", L"", 0,
       0, "%d-%b-%Y %H:%M:%S", nullptr, true},
      {"gmt in July", 11, L"2023-07-15 14:30:00", fiBtn::kPropBtnDestDateFull, L"(gmt)", L"", 0, 0,
       "%d-%b-%Y %H:%M:%S", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fiBtn* button = AddButton(c.action, c.chosen);
    fiText* target = AddText(L"Target", c.format);
    // 0 leaves the letters as formatted, 1 gives upper case and 2 lower case, as the cases with
    // 15-JUN-2023 and 15 june show.
    target->SetProperty(formItem::kPropTextCase, std::to_wstring(c.textCase));
    button->SetProperty(c.destination, std::wstring(L"Target") + c.suffix);
    kParentResources resources = Resources();
    button->Exec_SetDateTimeFormats(&resources);
    std::wstring expected;
    if (c.expected != nullptr) {
      expected = c.expected;
    } else {
      std::string chosen = fw::WideToUtf8(c.chosen);
      // Cuts the fraction off for GNU date. Without a point find gives npos, and substr then keeps
      // the whole text, so both ways of writing the choice lead to the same instant.
      chosen = chosen.substr(0, chosen.find('.'));
      expected = fw::Utf8ToWide(DateText(chosen, c.moved, c.dateFormat, c.utc));
    }
    EXPECT_EQ(target->Qry_Text(), expected);
    // The next round adds another Pick and another Target. With the old target still on the layer,
    // the name would fit two items.
    layer_->RemoveShape(button->Qry_Id());
    layer_->RemoveShape(target->Qry_Id());
  }
}

TEST_F(Button, SpreadsOverAllDestinationsAndKeepsTheSimpleForm) {
  PYR_REQUIRE_TOOL(date, "date");
  fiBtn* button = AddButton(11);
  // The time has to stay last, because the check after the second run reads items.back() and
  // expects 14:30 there.
  const std::vector<std::pair<std::uint16_t, const char*>> destinations = {
      {fiBtn::kPropBtnDestDateFull, "%d-%b-%Y %H:%M:%S"},
      {fiBtn::kPropBtnDestDateM, "%m"},
      {fiBtn::kPropBtnDestDateD, "%d"},
      {fiBtn::kPropBtnDestDateY, "%Y"},
      {fiBtn::kPropBtnDestDateOth3, "%d-%b-%Y %H:%M:%S"},
      {fiBtn::kPropBtnDestTime, "%H:%M"}};
  std::vector<fiText*> items;
  for (const auto& [id, format] : destinations) {
    // The property id makes each name unique, so a value sent to the wrong destination shows up as
    // a wrong text in a known item.
    const std::wstring name = L"D" + std::to_wstring(id);
    items.push_back(AddText(name));
    button->SetProperty(id, name);
  }
  // A name without its item is passed over.
  button->SetProperty(fiBtn::kPropBtnDestDateOth1, L"Nobody");
  kParentResources resources = Resources();
  button->Exec_SetDateTimeFormats(&resources);
  // The choice is written back in one plain form: year, month abbreviation, day and whole seconds.
  // The .125 of the chosen text is gone.
  EXPECT_EQ(button->Qry_Property(fiBtn::kPropBtnLastSelected), L"2023-Jun-15 14:30:00");
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(destinations[i].second);
    EXPECT_EQ(fw::WideToUtf8(items[i]->Qry_Text()),
              DateText("2023-06-15 14:30:00", 0, destinations[i].second));
  }
  // The normalised value is read again the same way.
  for (fiText* item : items) item->SetItemText(L"");
  button->Exec_SetDateTimeFormats(&resources);
  EXPECT_EQ(button->Qry_Property(fiBtn::kPropBtnLastSelected), L"2023-Jun-15 14:30:00");
  EXPECT_EQ(items.back()->Qry_Text(), L"14:30");
}

// A readable date already in the full date item takes the place of the button's last choice and
// goes to the other destinations too. When the item holds no readable date, the button's choice is
// used.
TEST_F(Button, ADateTheFullDateItemHoldsIsSpreadInstead) {
  PYR_REQUIRE_TOOL(date, "date");
  struct Case {
    const char* label;
    std::int32_t action;
    const wchar_t* held;
    const wchar_t* fullSuffix;
    // Local time the Day item should show. In the last two cases it is kChosen without its
    // fraction, since neither "soon" nor an empty text can be read as a date.
    const char* base;  // the local time expected to be spread
    // Seconds from base to the text expected in the full date item, which gets its offset back
    // after the spread.
    std::int64_t fullMoved;
    const char* fullFormat;
  };
  // In the offset case the item holds 10:00 under (2:00), so the offset is taken off first and
  // 08:00 is spread: Day shows 04 08:00 and the full date item shows 10:00 again. Left out, this
  // step would move the full date by two more hours at each run. A held date without a time counts
  // as midnight.
  const Case cases[] = {
      {"month/day/year", 1, L"07/04/2022", L"", "2022-07-04 00:00:00", 0, "%m/%d/%Y"},
      {"with its offset taken off and put back", 11, L"2022-07-04 10:00", L" (2:00)",
       "2022-07-04 08:00:00", 7200, "%d-%b-%Y %H:%M:%S"},
      {"as the button writes it", 11, L"04-Jul-2022 10:00:00", L"", "2022-07-04 10:00:00", 0,
       "%d-%b-%Y %H:%M:%S"},
      {"no date", 11, L"soon", L"", "2023-06-15 14:30:00", 0, "%d-%b-%Y %H:%M:%S"},
      {"empty", 1, L"", L"", "2023-06-15 14:30:00", 0, "%m/%d/%Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fiBtn* button = AddButton(c.action);
    fiText* full = AddText(L"Full", L"", c.held);
    // Shows the time as well as the day even for a date action, so that a held date without a time
    // can be told from the 14:30 of the button's choice.
    fiText* day = AddText(L"Day", L"%d %H:%M");
    button->SetProperty(fiBtn::kPropBtnDestDateFull, std::wstring(L"Full") + c.fullSuffix);
    button->SetProperty(fiBtn::kPropBtnDestDateD, L"Day");
    kParentResources resources = Resources();
    button->Exec_SetDateTimeFormats(&resources);
    EXPECT_EQ(fw::WideToUtf8(day->Qry_Text()), DateText(c.base, 0, "%d %H:%M"));
    EXPECT_EQ(fw::WideToUtf8(full->Qry_Text()), DateText(c.base, c.fullMoved, c.fullFormat));
    // The element type is written out because the list mixes button and text item pointers, from
    // which the compiler could not work out one common type.
    for (const kShape* item : std::vector<const kShape*>{button, full, day}) {
      layer_->RemoveShape(item->Qry_Id());
    }
  }
}

TEST_F(Button, AnUnreadableChoiceIsLoggedAndChangesNothing) {
  // The words for infinity and the greatest date must count as errors and not as instants.
  // Month/day/year is refused here although the full date item may hold that form: the last choice
  // is read by stricter rules. 2023 is no leap year, so 29 February fails.
  const wchar_t* const texts[] = {
      L"not-a-date-time",     L"+infinity",        L"-infinity",
      L"maximum-date-time",   L"06/15/2023 14:30", L"2023-13-01 00:00:00",
      L"2023-02-29 10:00:00", L"yesterday",        L"15.06.2023"};
  for (const wchar_t* text : texts) {
    SCOPED_TRACE(fw::WideToUtf8(text));
    fiBtn* button = AddButton(11, text);
    // The starting text is not a date, so it cannot stand in for the unreadable choice, and it
    // shows whether the item was written to.
    fiText* target = AddText(L"Target", L"", L"before");
    button->SetProperty(fiBtn::kPropBtnDestDateFull, L"Target");
    // Made anew in each round, so the count of one below belongs to this text alone.
    const test::LogCapture log;
    kParentResources resources = Resources();
    button->Exec_SetDateTimeFormats(&resources);
    EXPECT_EQ(log.Count(Log::kErr, "fiBtn::Exec_SetDateTimeFormats",
                        "Invalid date format: " + fw::WideToUtf8(text)),
              1);
    // The unreadable text stays on the button as it was, neither emptied nor rewritten in the
    // normal form.
    EXPECT_EQ(button->Qry_Property(fiBtn::kPropBtnLastSelected), text);
    EXPECT_EQ(target->Qry_Text(), L"before");
    layer_->RemoveShape(button->Qry_Id());
    layer_->RemoveShape(target->Qry_Id());
  }
}

TEST_F(Button, CreatingACaseFromXmlWritesTheDatesOfDateButtons) {
  struct Case {
    std::int32_t action;
    const wchar_t* lastSelected;
    const wchar_t* expected;
  };
  // Actions 1, 10 and 11 write the full date, action 1 without the time. Action 2 leaves the item
  // empty although the button holds a date, and so does a date button on which nothing was chosen.
  const Case cases[] = {{1, kChosen, L"06/15/2023"},
                        {10, kChosen, L"15-Jun-2023 14:30:00"},
                        {11, kChosen, L"15-Jun-2023 14:30:00"},
                        {2, kChosen, L""},
                        {1, L"", L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    fiBtn* button = AddButton(c.action, c.lastSelected);
    fiText* target = AddText(L"Target");
    button->SetProperty(fiBtn::kPropBtnDestDateFull, L"Target");
    kParentResources resources = Resources();
    // Set before the payload is made from these resources.
    resources.document = &document_;
    kBroadcastResources payload(resources);
    payload.RefreshParentResources();
    button->Ntfy_broadcast(L"CREATING_DRAVELIN_FROM_XML", L"", &payload);
    EXPECT_EQ(target->Qry_Text(), c.expected);
    layer_->RemoveShape(button->Qry_Id());
    layer_->RemoveShape(target->Qry_Id());
  }
}

// Needs no fixture: SplitOffset is static and works on the text alone, with neither a layer nor a
// time zone.
TEST(ButtonOffsets, NamesSplitFromTheirOffsets) {
  struct Case {
    const wchar_t* text;
    const wchar_t* rest;
    bool gmt;
    std::int64_t seconds;
  };
  // A number alone means hours, and a minus covers the minutes too: (-2:30) is -(7200 + 1800) =
  // -9000. The closing bracket may be missing, and GMT is found in any letter case. Spaces before
  // a group go with it, but a name without a group keeps its trailing spaces. A group whose offset
  // cannot be used, such as (99999999), is still cut from the name.
  const Case cases[] = {
      {L"Date", L"Date", false, 0},
      {L"Date (2:00)", L"Date", false, 7200},
      {L"Date(-2:30)", L"Date", false, -9000},
      {L"Date (:15)", L"Date", false, 900},
      {L"Date (3)", L"Date", false, 10800},
      {L"Date (-)", L"Date", false, 0},
      {L"Date (Gmt)", L"Date", true, 0},
      {L"Date ( gmt )", L"Date", true, 0},
      {L"Date (1:00", L"Date", false, 3600},
      {L"Date  ", L"Date  ", false, 0},
      // The last group counts; one past the range of dates shifts nothing.
      {L"Notes (b) (+01:00)", L"Notes (b)", false, 3600},
      {L"Date (99999999)", L"Date", false, 0},
      {L"Date (b) (GMT)", L"Date (b)", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.text));
    const fiBtn::Offset offset = fiBtn::SplitOffset(c.text);
    EXPECT_EQ(offset.rest, c.rest);
    EXPECT_EQ(offset.gmt, c.gmt);
    // For GMT the shift depends on the instant and the zone of the process, which this test does
    // not set, so only the flag is checked.
    if (!c.gmt) {
      EXPECT_EQ(offset.At(0), c.seconds);
    }
  }
}

// ---- Row actions ----

struct RowLook {
  const wchar_t* key;
  std::int32_t type;
  std::int32_t count;
  // Greatest number of occurrences, where 0 sets no limit: a row with a count of 2 and a most of 0
  // still has room.
  std::int32_t most;
  // Serves as the item's name and as its saved name. The button's row tag is compared with it
  // regardless of letter case.
  const wchar_t* name;
  std::int32_t affinity;
};

TEST_F(Button, RowActionsFindTheirRow) {
  // Two different ways of having no target. Here CreateEntryControl makes no editor at all, while
  // with kNoTarget it makes one whose targetRowId is 0. Both are negative so that they cannot be
  // taken for an index into rows.
  constexpr int kNoEditor = -2;
  constexpr int kNoTarget = -1;
  struct Case {
    const char* label;
    std::int32_t action;
    const wchar_t* key;
    const wchar_t* tag;
    std::vector<RowLook> rows;
    int expected;  // the index of the target row, kNoTarget or kNoEditor
  };
  // A static row that occurs twice and has no limit. It is the parent of 1.2 by its key, and its
  // count lets it serve action 16, which needs more than one occurrence.
  const RowLook section{L"1", 0, 2, 0, L"Section", 0};
  // Action 6 takes the button's own row if it is dynamic. Action 14 takes its own static row, or
  // the parent of an expansion row. Actions 15 and 17 need a row with room: 3 of at most 3 is
  // full, so a tag must lead to another row or there is no editor. Action 16 needs a count above 1
  // in its own or the tagged row. With key 1.2.1 and no row 1.2 the search upward breaks off, even
  // though Section would fit.
  const Case cases[] = {
      {"6: dynamic own row", 6, L"1.2", L"", {section, {L"1.2", 10, 1, 0, L"Person", 0}}, 1},
      {"6: static own row", 6, L"1.2", L"", {section, {L"1.2", 0, 1, 0, L"Person", 0}}, kNoTarget},
      {"14: static own row", 14, L"1", L"", {section}, 0},
      {"14: the parent for an expansion row",
       14,
       L"1.2",
       L"",
       {{L"1", 10, 1, 0, L"Section", 0}, {L"1.2", 20, 1, 0, L"More", 0}},
       0},
      {"14: neither fits",
       14,
       L"1.2",
       L"",
       {{L"1", 30, 1, 0, L"Section", 0}, {L"1.2", 20, 1, 0, L"More", 0}},
       kNoEditor},
      {"15: own row with room", 15, L"1.2", L"", {section, {L"1.2", 10, 2, 0, L"Person", 0}}, 1},
      {"15: own row below its most",
       15,
       L"1.2",
       L"person",
       {section, {L"1.2", 10, 2, 3, L"Person", 0}},
       1},
      {"17: own row full, no tag row",
       17,
       L"1.2",
       L"",
       {section, {L"1.2", 10, 3, 3, L"P", 0}},
       kNoEditor},
      {"17: own row full, the tagged row",
       17,
       L"1.2",
       L"Section",
       {section, {L"1.2", 10, 3, 3, L"Person", 0}},
       0},
      {"15: the data row by affinity",
       15,
       L"1.2",
       L"",
       {section, {L"1.2", 0, 1, 0, L"Head", 10}, {L"1.3", 10, 1, 0, L"Person", 0}},
       2},
      {"17: another tag than the data row's",
       17,
       L"1.2",
       L"Section",
       {section, {L"1.2", 10, 1, 0, L"Person", 0}},
       0},
      {"16: own row of two", 16, L"1.2", L"", {section, {L"1.2", 10, 2, 0, L"Person", 0}}, 1},
      {"16: own row of one",
       16,
       L"1.2",
       L"",
       {section, {L"1.2", 10, 1, 0, L"Person", 0}},
       kNoEditor},
      {"16: the tagged row of two",
       16,
       L"1.2",
       L"SECTION",
       {section, {L"1.2", 10, 1, 0, L"Person", 0}},
       0},
      {"16: the tag names the own row",
       16,
       L"1.2",
       L"Person",
       {section, {L"1.2", 10, 2, 0, L"Person", 0}},
       1},
      {"16: the tag above a missing row",
       16,
       L"1.2.1",
       L"Section",
       {section, {L"1.2.1", 10, 1, 0, L"Inner", 0}},
       kNoEditor},
      {"16: without a row key", 16, L"", L"", {section}, kNoTarget},
      {"16: without its own row", 16, L"9", L"", {section}, kNoTarget},
      {"other actions", 5, L"1", L"", {section}, kNoTarget},
  };
  test::EntryEditors editors;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Filled in the order of the case's rows, because expected is an index into this list.
    std::vector<kShape*> rows;
    for (const RowLook& look : c.rows) {
      fiFormRow* row = Add<fiFormRow>(look.name);
      row->SetProperty(formItem::kPropRowKey, look.key);
      row->SetProperty(formItem::kPropSavedName, look.name);
      row->SetProperty(formItem::kPropFormRowType, std::to_wstring(look.type));
      row->SetProperty(formItem::kPropRowCount, std::to_wstring(look.count));
      row->SetProperty(fiBtn::kPropRowOccursMax, std::to_wstring(look.most));
      row->SetProperty(form_items::kPropRowAffinity, std::to_wstring(look.affinity));
      rows.push_back(row);
    }
    fiBtn* button = AddButton(c.action);
    button->SetProperty(formItem::kPropRowKey, c.key);
    button->SetProperty(fiBtn::kPropBtnRowTag, c.tag);
    const std::unique_ptr<feItem> editor = button->CreateEntryControl(*layer_, nullptr);
    // The cast gives null for a null editor as well, so this line holds for the cases in which no
    // editor is made.
    const auto* shown = dynamic_cast<const feBtn*>(editor.get());
    if (c.expected == kNoEditor) {
      EXPECT_EQ(editor, nullptr);
    } else {
      // Ends the test on failure, since the checks that follow read through the pointer.
      ASSERT_NE(shown, nullptr);
      const std::int32_t id =
          c.expected == kNoTarget ? 0 : rows[static_cast<std::size_t>(c.expected)]->Qry_Id();
      // Makes sure that a real target row has a nonzero id. Otherwise the 0 that means no target
      // would look like a match for that row.
      EXPECT_NE(c.expected != kNoTarget, id == 0);
      EXPECT_EQ(shown->targetRowId, id);
    }
    layer_->RemoveShape(button->Qry_Id());
    for (const kShape* row : rows) layer_->RemoveShape(row->Qry_Id());
  }
}

TEST_F(Button, TheEditorCarriesTheButtonSettingsUnlessHidden) {
  test::EntryEditors editors;
  fiBtn* button = AddButton(7);
  button->SetProperty(formItem::kPropLabel, L"Run");
  button->SetProperty(fiBtn::kPropBtnImage, L"run.png");
  button->SetProperty(fiBtn::kPropBtnToolTip, L"Runs it");
  const std::unique_ptr<feItem> editor = button->CreateEntryControl(*layer_, nullptr);
  const auto* shown = dynamic_cast<const feBtn*>(editor.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Name(), L"Pick");
  EXPECT_EQ(shown->texts[0], L"Run");
  EXPECT_EQ(shown->texts[1], L"run.png");
  EXPECT_EQ(shown->texts[2], L"Runs it");
  EXPECT_EQ(shown->action, 7);
  EXPECT_EQ(shown->targetRowId, 0);
  // The path to the item runs from the outside in: the layer's id, then the button's.
  EXPECT_EQ(shown->ItemPath(),
            (std::vector<std::uint32_t>{static_cast<std::uint32_t>(layer_->Qry_Id()),
                                        static_cast<std::uint32_t>(button->Qry_Id())}));
  // The same button that has just given an editor gives none once the flag is set, so the flag
  // alone makes the difference.
  button->SetFlag(kShape::kFlagWordMain, formItem::kHideInFrmEditor, true);
  EXPECT_EQ(button->CreateEntryControl(*layer_, nullptr), nullptr);
}

TEST_F(Button, OneErrorWhenTheRowTagNamesRowsOfDifferentKeys) {
  struct Case {
    const char* label;
    const wchar_t* tag;
    // Two rows clash when both saved names fit the tag and their saved keys differ. Names that fit
    // and share a key count as one row.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> rows;  // saved name, saved key
    bool issue;
  };
  // Three keys under one name still give a single error, not one for each pair. Names are compared
  // regardless of letter case, so Person and person clash. An empty tag finds no clash even among
  // rows with empty names.
  const Case cases[] = {
      {"two keys", L"Person", {{L"Person", L"1.2"}, {L"person", L"1.3"}}, true},
      {"three keys", L"Person", {{L"Person", L"1"}, {L"Person", L"2"}, {L"Person", L"3"}}, true},
      {"the same key twice", L"Person", {{L"Person", L"1.2"}, {L"PERSON", L"1.2"}}, false},
      {"one row", L"Person", {{L"Person", L"1.2"}, {L"Other", L"1.3"}}, false},
      {"no tag", L"", {{L"", L"1.2"}, {L"", L"1.3"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<kShape*> rows;
    for (const auto& [name, key] : c.rows) {
      fiFormRow* row = Add<fiFormRow>(name);
      row->SetProperty(formItem::kPropSavedName, name);
      row->SetProperty(formItem::kPropSavedRowKey, key);
      rows.push_back(row);
    }
    fiBtn* button = AddButton(16);
    button->SetProperty(fiBtn::kPropBtnRowTag, c.tag);
    fw::XmlDocument xml;
    // The root is added and entered before the check runs, so that the issues written by the
    // button become its children.
    xml.AddElem(L"Issues");
    xml.IntoElem();
    kBroadcastResources payload(Resources());
    payload.outputXml = &xml;
    button->ValidateProperties(&payload);
    // Writing has moved the position in the document, so the search goes back to the start, finds
    // the root and enters it before looking for issues.
    xml.ResetPos();
    xml.FindElem();
    xml.IntoElem();
    int issues = 0;
    while (xml.FindElem(L"ItemIssue")) {
      // The check may report other matters on this button, so only issues with this wording are
      // counted.
      if (xml.GetAttrib(L"Indication") !=
          L"Multiple rows have this tag name. Button cannot identify a unique row target") {
        continue;
      }
      ++issues;
      EXPECT_EQ(xml.GetAttrib(L"Severity"), L"Error");
      EXPECT_EQ(xml.GetAttrib(L"Value"), c.tag);
    }
    EXPECT_EQ(issues, c.issue ? 1 : 0);
    layer_->RemoveShape(button->Qry_Id());
    for (const kShape* row : rows) layer_->RemoveShape(row->Qry_Id());
  }
}

// ---- Settings, copies and drawing ----

TEST_F(Button, ThePropertyEditorListsFollowTheAction) {
  using Ids = std::vector<std::uint16_t>;
  struct Case {
    std::int32_t action;
    // Ids expected between a head and a tail that are the same for each action. The order counts,
    // because whole lists are compared.
    Ids middle;
    bool gpsFlag;
  };
  const Case cases[] = {
      {1, {1307, 1308, 1309, 1310, 1311, 1312, 1313}, false},
      {2, {1318, 1315, 1316, 1317}, true},
      {9, {1113}, false},
      {11, {1307, 1308, 1309, 1310, 1311, 1312, 1313, 1324, 1314}, false},
      {13, {1326, 1327, 1328}, false},
      {19, {1329}, false},
      {14, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    fiBtn* button = AddButton(c.action);
    Ids ids;
    std::vector<std::uint64_t> options;
    button->Qry_PropBarIds(L"", ids, options);
    // The head of the list. For action 19 the full result is these six ids, then 1329, then the
    // four of the tail.
    Ids expected = {1121, 17, 18, 21, 508, 1301};
    expected.insert(expected.end(), c.middle.begin(), c.middle.end());
    expected.insert(expected.end(), {1302, 1303, 1104, 1103});
    EXPECT_EQ(ids, expected);
    std::vector<std::uint64_t> flags = {kShape::PropBarOption(6, 0x80),
                                        kShape::PropBarOption(1, 0x40000000)};
    // Comes after the two options the other actions have, and the comparison depends on that
    // order.
    if (c.gpsFlag) flags.push_back(kShape::PropBarOption(1, 0x4000000));
    EXPECT_EQ(options, flags);
    layer_->RemoveShape(button->Qry_Id());
  }
}

TEST_F(Button, ARowQualifiesTheDestinationsOfTheAction) {
  struct Case {
    std::int32_t action;
    std::uint16_t id;
    const wchar_t* expected;
  };
  // A destination gets the row's name and a colon in front only if the button's own action uses
  // it: the day is qualified for action 1 but not for action 3. For action 13 the item to insert
  // into is qualified, while the place of insertion stays as it is.
  const Case cases[] = {
      {1, fiBtn::kPropBtnDestDateD, L"Row[1]:Day"},
      {11, fiBtn::kPropBtnDestTime, L"Row[1]:Day"},
      {2, fiBtn::kPropBtnDestGpsMgrs, L"Row[1]:Day"},
      {7, fiBtn::kPropBtnShellExecute, L"Row[1]:Day"},
      {13, fiBtn::kPropBtnInsertTo, L"Row[1]:Day"},
      {13, fiBtn::kPropBtnInsertAt, L"Day"},
      {3, fiBtn::kPropBtnDestDateD, L"Day"},
      {12, fiBtn::kPropBtnImageTag, L"Day"},
  };
  // Stays on the layer for the whole loop, as the cases only read its identity. Only the buttons
  // are removed.
  fiFormRow* row = Add<fiFormRow>(L"Row[1]");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    fiBtn* button = AddButton(c.action);
    button->SetProperty(c.id, L"Day");
    button->Exec_SaveOriginalProps();
    button->CopyIdentityFrom(*row, L"1");
    EXPECT_EQ(button->Qry_Property(c.id), c.expected);
    layer_->RemoveShape(button->Qry_Id());
  }
}

TEST_F(Button, SavedCopiesOfTheItemNames) {
  fiBtn* button = AddButton(1);
  const std::vector<std::uint16_t> saved = {1307, 1308, 1309, 1310, 1311, 1312, 1313, 1324,
                                            1315, 1316, 1317, 1318, 1323, 1325, 1326, 1327};
  // Each property gets a text made from its own id, so a copy that lands in the wrong place is
  // noticed.
  for (const std::uint16_t id : saved) button->SetProperty(id, L"v" + std::to_wstring(id));
  button->SetProperty(fiBtn::kPropBtnInsertAt, L"start");
  button->Exec_SaveOriginalProps();
  for (const std::uint16_t id : saved) {
    // The sum of two 16-bit ids is computed as an int, so it is cast back to the id type.
    EXPECT_EQ(button->Qry_Property(static_cast<std::uint16_t>(id + formItem::kSavedOffset)),
              L"v" + std::to_wstring(id))
        << id;
  }
  // The place of insertion has a value but no saved copy.
  EXPECT_EQ(button->Qry_Property(fiBtn::kPropBtnInsertAt + formItem::kSavedOffset), L"");
  EXPECT_EQ(button->Qry_Property(formItem::kPropSavedName), L"Pick");
  std::vector<std::uint16_t> texts;
  button->Qry_TextPropertyIds(texts);
  EXPECT_EQ(texts, (std::vector<std::uint16_t>{18, 1303, 1104}));
}

TEST_F(Button, DrawsOnlyInTheDrawingEditor) {
  const auto blank = [this]() {
    for (int y = 0; y < image_->Height(); ++y) {
      for (int x = 0; x < image_->Width(); ++x) {
        // The mask leaves out the top byte, so a pixel that is white but has a different alpha
        // value still counts as blank.
        if ((image_->Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
      }
    }
    return true;
  };
  fiBtn* button = AddButton(1);
  // Gives the button something to draw, so that an image that stays blank is due to the display
  // mode and not to an empty text.
  button->SetItemText(L"Pick a date");
  // With the drawing editor off, the form display must make no difference, so both of its values
  // are tried.
  for (const std::int32_t form : {0, 1}) {
    image_->Fill(0xFFFFFFFF);
    sdc_->editorDisplay = 0;
    sdc_->formDisplay = form;
    button->Rira(*sdc_);
    EXPECT_TRUE(blank()) << form;
  }
  image_->Fill(0xFFFFFFFF);
  sdc_->editorDisplay = 1;
  sdc_->formDisplay = 0;
  button->Rira(*sdc_);
  EXPECT_FALSE(blank());
}

TEST_F(Button, TheFormulaPrefixSetsItsTargetWithAWindowOnly) {
  fiBtn* button = AddButton(5);
  button->SetProperty(formItem::kPropFormula, L"prop(Label)=\"Go\"");
  kParentResources resources = Resources();
  std::wstring error;
  // The formula has to be prepared before its prefix can be applied, and the error text is printed
  // if that fails.
  ASSERT_TRUE(button->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
  // Without a window the call must change nothing. It comes first, while the label is still empty,
  // so that the later Go can only come from the call with a window.
  context_.window = nullptr;
  button->ApplyFormulaPrefix(&context_, &resources);
  EXPECT_EQ(button->Qry_Property(formItem::kPropLabel), L"");
  context_.window = &window_;
  const test::LogCapture log;
  button->ApplyFormulaPrefix(&context_, &resources);
  EXPECT_EQ(button->Qry_Property(formItem::kPropLabel), L"Go");
  // The window's button editors are asked to work out their enabled state again.
  EXPECT_EQ(window_.formMessages, std::vector<std::string>{"1806 0 0"});

  // Without a prefix the formula's value goes nowhere.
  fiBtn* plain = AddButton(5);
  plain->SetProperty(formItem::kPropFormula, L"=\"Go\"");
  ASSERT_TRUE(plain->PrepareFormula(&resources, error));
  // The window is still set, so the missing prefix is the only reason for the label to stay empty.
  plain->ApplyFormulaPrefix(&context_, &resources);
  EXPECT_EQ(plain->Qry_Property(formItem::kPropLabel), L"");
}

}  // namespace
}  // namespace forms_items_button_test
