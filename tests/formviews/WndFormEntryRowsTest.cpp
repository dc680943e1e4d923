// The form entry window's row commands under Qt's offscreen platform: the focus key after each
// keyed-row command, where the focus lands after deletes, the delete question over the
// highlighted row, the limit on editors with windows, the refit of a shrunk page, and the band
// rows' insert at bottom from the menu, from a recalculation and before the next field.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FormEntryHost.h"
#include "RowFormFixture.h"
#include "forms/items/fiFormRow.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/MessageBox.h"
#include "fw/ui/WindowMessages.h"
#include "model/shape/RowKey.h"

namespace formviews_wnd_form_entry_rows_test {
namespace {

namespace msg = fw::ui::msg;
using Texts = std::vector<std::wstring>;

// ---- The focus key ----

TEST(RowKeyAfterCommand, MovesTheLastIndexAsTheCommandMovesTheRow) {
  // Each entry gives the row's key before the command, a dotted path whose last index is the row's
  // place under its parent. The expected column is the key that takes the focus after the command,
  // and an empty string there means that no row is focused.
  struct Case {
    const char* what;
    const wchar_t* key;
    std::int32_t first;  // last index of the first occurrence
    // Counted before the command runs. Insert at bottom therefore lands on first + siblings (0 + 4
    // gives 1.4, 2 + 3 gives 1.5), and move to bottom on one less (1.3 and 1.4). The last row is
    // recognised the same way: with first 2 and 3 siblings, deleting 1.4 falls back to 1.3.
    int siblings;
    unsigned command;
    const wchar_t* expected;  // empty: no focus
  } cases[] = {
      {"move up", L"1.2", 0, 4, fiFormRow::kCmdMoveUp, L"1.1"},
      {"move up on the first row names no row", L"1.0", 0, 4, fiFormRow::kCmdMoveUp, L""},
      {"move down", L"1.1", 0, 4, fiFormRow::kCmdMoveDown, L"1.2"},
      {"move down on the last row names no row", L"1.3", 0, 4, fiFormRow::kCmdMoveDown, L""},
      {"clone focuses the copy", L"1.1", 0, 4, fiFormRow::kCmdClone, L"1.2"},
      {"delete of a middle row keeps the index", L"1.1", 0, 3, fiFormRow::kCmdDelete, L"1.1"},
      {"delete of the last of three", L"1.2", 0, 3, fiFormRow::kCmdDelete, L"1.1"},
      {"delete of the only row goes to the parent", L"1.0", 0, 1, fiFormRow::kCmdDelete, L"1"},
      {"the only row at page level has no parent", L"0", 0, 1, fiFormRow::kCmdDelete, L""},
      {"nested rows move their own level", L"2.1.1", 0, 2, fiFormRow::kCmdDelete, L"2.1.0"},
      {"insert at bottom", L"1.1", 0, 4, fiFormRow::kCmdInsertAtBottom, L"1.4"},
      {"move to top", L"1.2", 0, 4, fiFormRow::kCmdMoveToTop, L"1.0"},
      {"move to bottom", L"1.0", 0, 4, fiFormRow::kCmdMoveToBottom, L"1.3"},
      {"insert keeps the index", L"1.1", 0, 4, fiFormRow::kCmdInsert, L"1.1"},
      {"insert at bottom keeping the row", L"1.1", 0, 4,
       kWndFormEntry::kCmdRowInsertAtBottomKeepFocus, L"1.1"},
      {"a row without a key", L"", 0, 3, fiFormRow::kCmdDelete, L""},
      // Occurrences 1.2 to 1.4 after a static row 1.1 of the same parent.
      {"after a static row: insert at bottom", L"1.2", 2, 3, fiFormRow::kCmdInsertAtBottom, L"1.5"},
      {"after a static row: move to top", L"1.4", 2, 3, fiFormRow::kCmdMoveToTop, L"1.2"},
      {"after a static row: move to bottom", L"1.2", 2, 3, fiFormRow::kCmdMoveToBottom, L"1.4"},
      {"after a static row: move up on the first", L"1.2", 2, 3, fiFormRow::kCmdMoveUp, L""},
      {"after a static row: delete of the last", L"1.4", 2, 3, fiFormRow::kCmdDelete, L"1.3"},
      {"after a static row: delete of the only one", L"1.2", 2, 1, fiFormRow::kCmdDelete, L"1"},
      {"after a static row: delete of a middle one", L"1.3", 2, 3, fiFormRow::kCmdDelete, L"1.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The key calculation is a static function, so these cases need no window or form. Comparing
    // through ToString lets an empty key match the empty expected string.
    EXPECT_EQ(kWndFormEntry::RowKeyAfterCommand(CRowKey(c.key), c.first, c.siblings, c.command)
                  .ToString(),
              c.expected);
  }
}

// ---- The window ----

struct Box {
  std::wstring text;
  unsigned flags;
  // Sampled while the question is being asked, because the highlight is already gone when the
  // command returns.
  bool rowHighlighted;
};

// Drives one form entry window over rows built by the fixture, with message boxes answered by the
// test. Rows come either from AddPersons (keyed rows) or from AddCrew (band rows).
class RowCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler stands in for the dialog, so nothing waits for a user. It captures this and
    // reads answer_ at each call, so a test can change the answer between two commands.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.push_back({text, flags, AnyRowHighlighted()});
      return answer_;
    });
  }
  void TearDown() override {
    // The window goes first, while the handler is still in place. The handler must then be
    // cleared, since it points into this fixture and would outlive it.
    host_.reset();
    fw::MessageBox::SetHandler(nullptr);
  }

  kWndFormEntry& Open(std::int32_t formId) {
    // A second Open replaces the host, so window references and editor indexes from an earlier
    // call are no longer valid. The checks below are EXPECTs because ASSERT cannot be used in a
    // function that returns a value.
    host_ = std::make_unique<test::FormEntryHost>();
    EXPECT_TRUE(host_->Created());
    EXPECT_EQ(host_->Open(fixture_.Document(), formId), 1);
    return host_->Form();
  }
  kWndFormEntry& Window() { return host_->Form(); }

  bool AnyRowHighlighted() {
    for (formItem* row : fixture_.Items(L"Person"))
      if ((row->GetStateFlags() & fiFormRow::kStateQuestionHighlight) != 0) return true;
    return false;
  }
  // The editor of the item, -1 for none.
  int EditorOf(const formItem* item) {
    if (item == nullptr) return -1;
    const auto& editors = Window().Editors();
    // An editor belongs to the item whose id ends its path; the ids before it are not compared.
    // The first match wins.
    for (std::size_t i = 0; i < editors.size(); ++i)
      if (editors[i]->ItemPath().back() == static_cast<std::uint32_t>(item->Qry_Id()))
        return static_cast<int>(i);
    return -1;
  }
  // The editor of the n-th item with the saved name.
  int EditorOf(const std::wstring& savedName, std::size_t n) {
    const std::vector<formItem*> items = fixture_.Items(savedName);
    // An n past the last item gives -1, the same result as an item without an editor.
    return n < items.size() ? EditorOf(items[n]) : -1;
  }
  formItem* Focused() {
    const feItem* editor = Window().EditorAt(Window().FocusedIndex());
    return editor != nullptr ? editor->GetFormItem() : nullptr;
  }
  // "saved name key text" of the focused item.
  std::wstring FocusedText() {
    // An item without text leaves a trailing space, as in "CaseNo 1 ", so expected strings for
    // empty fields must end in one. With nothing focused the result is "none".
    const formItem* item = Focused();
    if (item == nullptr) return L"none";
    return item->Qry_Property(formItem::kPropSavedName) + L" " +
           item->Qry_Property(kShape::kPropRowKey) + L" " + item->Qry_Text();
  }
  void Post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam = 0) {
    // Posting only queues the message; the pump delivers it, so that callers can check the outcome
    // right after this returns.
    Window().PostMessage(message, wParam, lParam);
    test::FormEntryHost::Pump();
  }
  void Focus(int index) { Post(msg::kFormActivateEditor, static_cast<std::uintptr_t>(index)); }
  void Command(int menuTarget, unsigned command) {
    // The target has to be set before the command runs, as the command id alone does not say which
    // row is meant.
    Window().SetMenuTargetIndex(menuTarget);
    Window().ExecuteCommand(command);
    test::FormEntryHost::Pump();
  }
  std::size_t Persons() { return fixture_.Items(L"Person").size(); }

  test::RowFormFixture fixture_;
  std::unique_ptr<test::FormEntryHost> host_;
  // Grows with each question; tests that loop over cases clear it first so that counts and the
  // last entry belong to the current case.
  std::vector<Box> boxes_;
  int answer_ = fw::kIdYes;
};

TEST_F(RowCommands, DeletingARowFocusesTheRowItsKeyNamesAfterwards) {
  struct Case {
    const char* what;
    Texts names;
    // Zero-based position in names, which equals the last index of the row's key: deleting 1 of
    // Ann, Bob, Cy removes 1.1, Cy moves up to 1.1 and its Name gets the focus.
    std::size_t deleted;
    bool asked;  // the row held a value
    const wchar_t* focused;
  } cases[] = {
      {"the only row: the parent row", {L"Ann"}, 0, true, L"CaseNo 1 "},
      {"the last of three: the new last", {L"Ann", L"Bob", L"Cy"}, 2, true, L"Name 1.1 Bob"},
      {"a middle row: the same index, now the next row",
       {L"Ann", L"Bob", L"Cy"},
       1,
       true,
       L"Name 1.1 Cy"},
      {"an empty row is deleted without asking", {L"Ann", L"", L"Cy"}, 1, false, L"Name 1.1 Cy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    Open(fixture_.AddPersons(c.names));
    // The message names the row by the editor index of its row button, not by the row's position
    // or item id.
    Post(msg::kFormDeleteRow, static_cast<std::uintptr_t>(EditorOf(L"Row", c.deleted)));
    EXPECT_EQ(boxes_.size(), c.asked ? 1U : 0U);
    EXPECT_EQ(FocusedText(), c.focused);
  }
}

TEST_F(RowCommands, DeletingARowWithValuesAsksOverTheHighlightedRowAndNoKeepsIt) {
  Open(fixture_.AddPersons({L"Ann", L"Bob", L"Cy"}));
  // Kept to show that a declined delete leaves the editor list at its old size as well as the
  // texts.
  const std::size_t editors = Window().Editors().size();
  answer_ = fw::kIdNo;
  Post(msg::kFormDeleteRow, static_cast<std::uintptr_t>(EditorOf(L"Row", 1)));
  ASSERT_EQ(boxes_.size(), 1U);
  EXPECT_EQ(boxes_[0].text, L"Row is not empty. Delete anyway?");
  EXPECT_EQ(boxes_[0].flags, 36U);
  EXPECT_TRUE(boxes_[0].rowHighlighted);
  EXPECT_FALSE(AnyRowHighlighted());
  EXPECT_EQ(fixture_.Texts(L"Name"), (Texts{L"Ann", L"Bob", L"Cy"}));
  EXPECT_EQ(Window().Editors().size(), editors);

  answer_ = fw::kIdYes;
  // The button is looked up again instead of reusing an index from before the first question.
  Post(msg::kFormDeleteRow, static_cast<std::uintptr_t>(EditorOf(L"Row", 1)));
  EXPECT_EQ(fixture_.Texts(L"Name"), (Texts{L"Ann", L"Cy"}));
  EXPECT_FALSE(AnyRowHighlighted());
}

TEST_F(RowCommands, RowsThatAddEditorsWithWindowsStopAt256WhileMovesAndDeletesGoOn) {
  // Two row buttons and the Keep button own windows besides the extra buttons.
  constexpr int kOwnButtons = 3;
  struct Case {
    const char* what;
    // The total before the command, the form's own buttons included. For 256 with 128 combos the
    // form gets 256 - 3 - 128 = 125 extra buttons.
    int windowed;
    int combos;        // of the windowed editors
    unsigned message;  // 0: the command through the menu target
    unsigned command;
    Texts names;  // after
    bool refused;
  } cases[] = {
      {"insert at bottom at 255",
       255,
       0,
       msg::kFormInsertRowAtBottom,
       0,
       {L"Ann", L"Bob", L""},
       false},
      {"insert at bottom at 256", 256, 0, msg::kFormInsertRowAtBottom, 0, {L"Ann", L"Bob"}, true},
      {"combos count as well", 256, 128, msg::kFormInsertRowAtBottom, 0, {L"Ann", L"Bob"}, true},
      {"clone at 256", 256, 0, msg::kFormCloneRow, 0, {L"Ann", L"Bob"}, true},
      {"insert at 256", 256, 0, 0, fiFormRow::kCmdInsert, {L"Ann", L"Bob"}, true},
      {"move down at 256", 256, 0, 0, fiFormRow::kCmdMoveDown, {L"Bob", L"Ann"}, false},
      {"delete at 256", 256, 0, msg::kFormDeleteRow, 0, {L"Bob"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    Open(fixture_.AddPersons({L"Ann", L"Bob"}, c.windowed - kOwnButtons - c.combos, c.combos));
    // Checks the premise: if the form's own controls change, kOwnButtons is out of step and the
    // cases would no longer sit on the limit.
    ASSERT_EQ(Window().CountWindowedEditors(), c.windowed);
    const int button = EditorOf(L"Row", 0);
    if (c.message != 0)
      Post(c.message, static_cast<std::uintptr_t>(button));
    else
      Command(button, c.command);
    EXPECT_EQ(fixture_.Texts(L"Name"), c.names);
    // A box alone does not mean refusal: deleting Ann's filled row asks its own question. So the
    // text and flags of the last box are compared.
    const bool refusal = !boxes_.empty() &&
                         boxes_.back().text ==
                             L"Due to resource constraints no additional rows can be added to this "
                             L"form." &&
                         boxes_.back().flags == 16U;
    EXPECT_EQ(refusal, c.refused);
  }
}

TEST_F(RowCommands, APageThatShrinksWhileScrolledToItsBottomIsRefitted) {
  struct Case {
    const char* what;
    bool atBottom;
    std::size_t deleted;  // a row whose field, focused afterwards, is in view
  } cases[] = {{"scrolled to the bottom", true, 3}, {"at the top", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empty names let the rows be deleted without a question.
    kWndFormEntry& window = Open(fixture_.AddPersons({L"", L"", L"", L""}));
    const fw::Rect client = window.ClientRect();
    ASSERT_GT(window.PageDeviceRect().bottom, client.bottom) << "the page must be taller";
    // The difference is negative for a page that reaches below the window: with a client bottom of
    // 600 and a page bottom of 900, scrolling by -300 makes the two meet.
    if (c.atBottom) window.ScrollBy(0, client.bottom - window.PageDeviceRect().bottom);
    const int topBefore = window.PageDeviceRect().top;
    Post(msg::kFormDeleteRow, static_cast<std::uintptr_t>(EditorOf(L"Row", c.deleted)));
    ASSERT_EQ(Persons(), 3U);
    const fw::Rect page = window.PageDeviceRect();
    if (c.atBottom) {
      // No empty band below the page: its bottom sits at the window's bottom, within the fit's
      // margin.
      EXPECT_LE(page.bottom, client.bottom);
      EXPECT_GE(page.bottom, client.bottom - 4);
    } else {
      // A page that was not scrolled must stay where it was, although it became shorter too.
      EXPECT_EQ(page.top, topBefore);
    }
  }
}

TEST_F(RowCommands, ARowAddedForARowBeforeTabTakesTheFocusOnlyWhenItIsInsertedFirst) {
  struct Case {
    const char* what;
    // Sent as the message's wParam. As the cases show, 10 puts the new row in the place of the
    // named row and 20 puts it after the last one.
    std::uintptr_t rowKind;
    Texts names;  // after
    const wchar_t* focused;
  } cases[] = {
      {"inserted in the row's place: the new row", 10, {L"", L"Ann", L"Bob"}, L"Name 1.0 "},
      {"added at the bottom: the next field", 20, {L"Ann", L"Bob", L""}, L"Name 1.1 Bob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(fixture_.AddPersons({L"Ann", L"Bob"}));
    const int age = EditorOf(L"Age", 0);
    Focus(age);
    // Queued without a pump, so the request is still pending when OnNextEditor runs. With 10 the
    // new row becomes 1.0 and takes the focus; with 20 it becomes 1.2, and Tab goes from Ann's Age
    // to Bob's Name at 1.1.
    Window().PostFormMessage(msg::kFormRecalcRowAdd, c.rowKind,
                             fixture_.Items(L"Person")[0]->Qry_Id());
    Window().OnNextEditor(static_cast<std::uintptr_t>(age));
    test::FormEntryHost::Pump();
    EXPECT_EQ(fixture_.Texts(L"Name"), c.names);
    EXPECT_EQ(FocusedText(), c.focused);
  }
}

// ---- Band rows ----

// Opening a band form whose last row holds a value adds an empty row under it.
TEST_F(RowCommands, InsertAtBottomOnBandRowsFocusesTheNewRowFromTheMenuOnly) {
  Open(fixture_.AddCrew({L"Anna", L"Bert"}));
  ASSERT_EQ(fixture_.BandValues(), (Texts{L"Anna", L"Bert", L""}));
  // From the menu: the new row's first field.
  Command(EditorOf(fixture_.Named(L"Add[2]")), kWndFormEntry::kCmdBandInsertAtBottom);
  // The command came from the third row, index 2, so the new row has index 3.
  EXPECT_EQ(fixture_.BandValues(), (Texts{L"Anna", L"Bert", L"", L""}));
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->Qry_Property(formItem::kPropName), L"Val[3]");

  // From a recalculation (1794 with the row button): the focus stays where it was.
  Focus(EditorOf(fixture_.Named(L"Val[0]")));
  // Unlike the delete and clone messages, this one names the row button by its item id, not by an
  // editor index.
  Post(msg::kFormRecalcRowCommand, 20, fixture_.Named(L"Add[3]")->Qry_Id());
  // Three rows after opening, one from the menu and one from the recalculation.
  EXPECT_EQ(fixture_.BandValues().size(), 5U);
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->Qry_Property(formItem::kPropName), L"Val[0]");
}

TEST_F(RowCommands, ARowARecalculationAsksForIsAddedBeforeTabChoosesTheNextField) {
  Open(fixture_.AddCrew({L"Anna", L"Bert"}));
  // The field of the empty row added on opening; no band row follows it until the queued request
  // is carried out.
  const int last = EditorOf(fixture_.Named(L"Val[2]"));
  Focus(last);
  ASSERT_EQ(Window().FocusedIndex(), last);
  // The recalculation of the last row's value queues 1794; Tab comes before it is delivered.
  Window().PostFormMessage(msg::kFormRecalcRowCommand, 20, fixture_.Named(L"Add[2]")->Qry_Id());
  // Called directly, so it overtakes the queued message. The pending row must be added here, or
  // there would be no Val[3] to move to.
  Window().OnNextEditor(static_cast<std::uintptr_t>(last));
  test::FormEntryHost::Pump();
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->Qry_Property(formItem::kPropName), L"Val[3]");
  // The queued 1794 was taken out: it added no second row when the queue ran.
  EXPECT_EQ(fixture_.BandValues().size(), 4U);
}

TEST_F(RowCommands, MovingABandRowFocusesItsFirstField) {
  Open(fixture_.AddCrew({L"Anna", L"Bert"}));
  // Sent from the second row, this command moves Bert above Anna.
  Command(EditorOf(fixture_.Named(L"Add[1]")), 40110);
  EXPECT_EQ(fixture_.BandValues(), (Texts{L"Bert", L"Anna", L""}));
  ASSERT_NE(Focused(), nullptr);
  // Checking the text shows that the focus went with the moved row; staying on the old index would
  // give Anna.
  EXPECT_EQ(Focused()->Qry_Text(), L"Bert");
}

}  // namespace
}  // namespace formviews_wnd_form_entry_rows_test
