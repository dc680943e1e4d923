// The selector engine of a form page: selectors and filters of the item filter, their error
// texts, rejected expressions, names resolved against the current item's row, and the handles
// a selection hands back.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FormItemFixture.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/DravelinItemData.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/FormIndex.h"

namespace forms_form_index_test {
namespace {

// Placed in the error text before a call, so a case that expects kEarlier afterwards proves the
// call left the text alone. Starting from an empty string could not tell an untouched error from a
// cleared one.
constexpr const wchar_t* kEarlier = L"earlier";

// The selector document with the item filter's elements, under a root of any name.
fw::XmlDocument Selector(const std::wstring& filter, const std::wstring& root = L"query") {
  fw::XmlDocument selector;
  // The filter goes into the markup unescaped, so callers must pass well-formed XML. EXPECT is
  // used because the fatal ASSERT form does not compile in a function that returns a value; after
  // a parse failure the document is still returned and the test is marked failed.
  EXPECT_TRUE(
      selector.SetDoc(L"<" + root + L"><itemfilter>" + filter + L"</itemfilter></" + root + L">"));
  return selector;
}

// Takes a copy, so the caller's list keeps its order. Sorting is by pointer value, which means
// nothing in itself but is the same for both sides of a comparison.
std::vector<kShape*> Sorted(std::vector<kShape*> items) {
  std::sort(items.begin(), items.end());
  return items;
}

// GoogleTest builds a new fixture for each test, so items and properties that one test adds are
// not seen by the next.
class FormIndexQueries : public test::FormItemTest {
 protected:
  void SetUp() override {
    // The override hides the base SetUp, which GoogleTest would then not run by itself, so it is
    // called here before anything is added.
    FormItemTest::SetUp();
    InstallFormItems();
    // The order of these calls is the list order that the tests expect: the checkboxes come back
    // as injured_, row12_, twinLast_. Another checkbox, or another name containing "ow", would
    // change the results expected below.
    driver_ = Add<fiText>(L"Driver");
    // Driver and Injured share this saved name while their own names differ, so the alias Person
    // finds two items of different types.
    driver_->SetProperty(formItem::kPropSavedName, L"Person");
    injured_ = Add<fiCBox>(L"Injured");
    injured_->SetProperty(formItem::kPropSavedName, L"Person");
    // The four Row names differ only in what follows "Row". "Row[]" stands for a bracketed number,
    // so it takes Row[3] and Row[12] but not Row or Row[x]; the two digits of Row[12] show that
    // the number may be longer than one digit.
    row3_ = Add<fiText>(L"Row[3]");
    rowBare_ = Add<fiText>(L"Row");
    rowX_ = Add<fiText>(L"Row[x]");
    row12_ = Add<fiCBox>(L"Row[12]");
    // Has no name, so the selector cases reach it through its XmlPath. It also serves as the
    // unnamed item that the name filters must keep.
    notes_ = Add<fiText>(L"");
    notes_->SetProperty(formItem::kPropXmlPath, L"/Case/Notes");
    vehicle_ = Add<fiFormRow>(L"Vehicle");
    // Equal names with different types: a lookup of Twin shows which one wins, and the type
    // checkbox picks up only the later one.
    twinFirst_ = Add<fiText>(L"Twin");
    twinLast_ = Add<fiCBox>(L"Twin");
  }

  kFormIndex& Index() { return *page_->Qry_FormIndex(); }

  struct Answer {
    std::size_t count = 0;
    std::vector<kShape*> items;
    std::wstring error = kEarlier;
  };

  Answer Run(const std::wstring& filter, const kShape* current = nullptr) {
    Answer answer;
    fw::XmlDocument selector = Selector(filter);
    // The returned count is stored apart from the list so that a test can check both and notice
    // when they disagree.
    answer.count = Index().RunItemFilter(selector, current, answer.items, answer.error);
    return answer;
  }

  fiText* driver_ = nullptr;
  fiCBox* injured_ = nullptr;
  fiText* row3_ = nullptr;
  fiText* rowBare_ = nullptr;
  fiText* rowX_ = nullptr;
  fiCBox* row12_ = nullptr;
  fiText* notes_ = nullptr;
  fiFormRow* vehicle_ = nullptr;
  fiText* twinFirst_ = nullptr;
  fiCBox* twinLast_ = nullptr;
};

TEST_F(FormIndexQueries, SelectorsAndFilters) {
  // Read from the item at run time, so the id cases do not depend on how ids are handed out.
  const std::wstring driverId = std::to_wstring(driver_->Qry_Id());
  struct Case {
    std::wstring filter;
    std::vector<kShape*> expected;  // in list order unless anyOrder
    std::wstring error;             // kEarlier: left as the caller had it
    // Set for the name match and name search rows that select several items, where the order is
    // not part of the expectation. The default lets the other rows leave it out.
    bool anyOrder = false;
  };
  // The first element with content selects and later ones narrow the result, and the error text
  // shows which stage came up empty. With name Driver and type checkbox, the name selects driver_,
  // the type drops it, and the text says "to filter"; type gauge alone fails while selecting, so
  // those words are absent. A name match must cover the whole name, so "Row" rejects Row[3], while
  // a name search accepts a part, so "ow" finds all four Row items.
  const Case cases[] = {
      // The name selects, the type filters.
      {L"<name>Driver</name><type>TEXT</type>", {driver_}, kEarlier},
      {L"<name>Driver</name><type>checkbox</type>",
       {},
       L"type selector to filter (checkbox) found no matches"},
      // The match selects, the search filters.
      {L"<namematch>Row[]</namematch>", {row3_, row12_}, kEarlier, true},
      {L"<namematch>Row[]</namematch><namesearch>1</namesearch>", {row12_}, kEarlier},
      {L"<namematch>Row[]</namematch><type>checkbox</type>", {row12_}, kEarlier},
      {L"<namesearch>ow</namesearch>", {row3_, rowBare_, rowX_, row12_}, kEarlier, true},
      {L"<name>Row[3]</name><namematch>Row[]</namematch>", {row3_}, kEarlier},
      {L"<name>Row[3]</name><namematch>Row</namematch>",
       {},
       L"name match selector to filter (Row) found no matches"},
      {L"<name>Row[3]</name><namesearch>x</namesearch>",
       {},
       L"name search selector to filter (x) found no matches"},
      // The later of two equal names.
      {L"<name>Twin</name>", {twinLast_}, kEarlier},
      // Alias in layer order, then filtered.
      {L"<alias>Person</alias>", {driver_, injured_}, kEarlier},
      {L"<alias>Person</alias><type>checkbox</type>", {injured_}, kEarlier},
      {L"<name>Driver</name><alias>Other</alias>",
       {},
       L"alias selector to filter (Other) found no matches"},
      // Property by id.
      {L"<property><_1101>/Case/Notes</_1101></property>", {notes_}, kEarlier},
      {L"<property><__1101>/Case/Notes</__1101></property>", {notes_}, kEarlier},
      {L"<name>Driver</name><property><_1101>/Case/Notes</_1101></property>",
       {},
       L"property selector to filter (XmlPath == /Case/Notes) found no matches"},
      {L"<property><_abc>x</_abc></property>", {}, L"property selector ( == x) found no matches"},
      {L"<property><_1101>/Case/Other</_1101></property>",
       {},
       L"property selector (XmlPath == /Case/Other) found no matches"},
      // A property element without a child selects nothing and says nothing, even with a type.
      {L"<property/><type>text</type>", {}, kEarlier},
      // Types.
      {L"<type>formrow</type>", {vehicle_}, kEarlier},
      {L"<type>checkbox</type>", {injured_, row12_, twinLast_}, kEarlier},
      {L"<type>gauge</type>", {}, L"type selector (gauge) found no matches"},
      {L"<name>Driver</name><type>gauge</type>",
       {},
       L"type selector to filter (gauge) found no matches"},
      // The id: empty elements of the others do not select, and nothing filters after it; an id
      // does not take the place of an earlier selector.
      {L"<id>" + driverId + L"</id>", {driver_}, kEarlier},
      {L"<name/><namematch></namematch><alias/><type/><id>" + driverId + L"</id>",
       {driver_},
       kEarlier},
      {L"<type>checkbox</type><id>" + driverId + L"</id>", {injured_, row12_, twinLast_}, kEarlier},
      {L"<id>999</id>", {}, L"ID selector (999) found no matches"},
      // Selectors that find nothing.
      {L"<name>Nobody</name>", {}, L"name selector (Nobody) found no matches"},
      {L"<namematch>Nobody[]</namematch>",
       {},
       LR"(name match selector (Nobody\[(\d)+\]) found no matches)"},
      {L"<namesearch>zz</namesearch>", {}, L"name search selector (zz) found no matches"},
      {L"<alias>Nobody</alias>", {}, L"alias selector (Nobody) found no matches"},
      // No selector at all.
      {L"", {}, kEarlier},
      // Expressions the engine rejects end the query.
      {L"<namematch>[</namematch>", {}, L"name match selector ([) is not a valid expression"},
      {L"<namesearch>(</namesearch>", {}, L"name search selector (() is not a valid expression"},
      {L"<name>Row[3]</name><namematch>Row[</namematch>",
       {},
       L"name match selector to filter (Row[) is not a valid expression"},
      {L"<namematch>Row[]</namematch><namesearch>*</namesearch>",
       {},
       L"name search selector to filter (*) is not a valid expression"},
  };
  for (const Case& c : cases) {
    // Adds the filter to any failure message of this pass; without it a failure would not say
    // which row of the table broke.
    SCOPED_TRACE(c.filter);
    const Answer answer = Run(c.filter);
    EXPECT_EQ(answer.count, c.expected.size());
    if (c.anyOrder) {
      // Both sides are sorted, so this still catches a missing, extra or repeated item and ignores
      // only the order.
      EXPECT_EQ(Sorted(answer.items), Sorted(c.expected));
    } else {
      EXPECT_EQ(answer.items, c.expected);
    }
    EXPECT_EQ(answer.error, c.error);
  }
}

TEST_F(FormIndexQueries, RowIndexInNameMatchFilter) {
  // "Row[]" keeps Row[3] and Row[12], neither the bare name nor a bracket without a number.
  std::vector<kShape*> items = {rowBare_, row3_, rowX_, row12_};
  std::wstring error = kEarlier;
  // The filter works on the list in place and returns how many items remain. Called directly, it
  // gets exactly these four candidates rather than the result of an earlier selector.
  EXPECT_EQ(Index().FilterByNameMatch(L"Row[]", items, error), 2U);
  // The survivors keep their relative order although items before and between them were removed.
  EXPECT_EQ(items, (std::vector<kShape*>{row3_, row12_}));
  EXPECT_EQ(error, kEarlier);
}

// An item without a name passes both name filters whatever the expression. "Nobody" therefore
// still returns 1, for notes_, and since the list is not empty no error is written. "^Row" drops
// driver_ and keeps notes_ and row3_ in their input order.
TEST_F(FormIndexQueries, NameFiltersKeepUnnamedItems) {
  struct Case {
    bool match;
    const wchar_t* expression;
    std::vector<kShape*> kept;
  };
  const Case cases[] = {
      {true, L"Driver", {driver_, notes_}},
      {false, L"^Row", {notes_, row3_}},
      {true, L"Nobody", {notes_}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // Built anew for each case, because the filter removes items from the list it is given.
    std::vector<kShape*> items = {driver_, notes_, row3_};
    std::wstring error = kEarlier;
    const std::size_t count = c.match ? Index().FilterByNameMatch(c.expression, items, error)
                                      : Index().FilterByNameSearch(c.expression, items, error);
    EXPECT_EQ(count, c.kept.size());
    EXPECT_EQ(items, c.kept);
    EXPECT_EQ(error, kEarlier);
  }
}

TEST_F(FormIndexQueries, SelectorRootMayHaveAnyName) {
  fw::XmlDocument selector = Selector(L"<name>Driver</name>", L"selector");
  std::vector<kShape*> items;
  std::wstring error;
  EXPECT_EQ(Index().RunItemFilter(selector, nullptr, items, error), 1U);
  EXPECT_EQ(items, std::vector<kShape*>{driver_});
}

TEST_F(FormIndexQueries, NamesResolveAgainstTheCurrentItem) {
  // Three names ending in Speed, so each way of writing the name leads to a different item. From
  // Veh[2]:Make, "Speed" and ":Speed" both give Veh[2]:Speed, "-:Speed" gives the plain Speed
  // outside the row, and a name with its own prefix, Other:Speed, is taken as it stands.
  fiText* rowSpeed = Add<fiText>(L"Veh[2]:Speed");
  fiText* speed = Add<fiText>(L"Speed");
  fiText* otherSpeed = Add<fiText>(L"Other:Speed");
  fiText* amount1 = Add<fiText>(L"Amount[1]");
  fiText* amount3 = Add<fiText>(L"Amount[3]");
  // The current item of a keyed row, named inside its row.
  fiText* make = Add<fiText>(L"Veh[2]:Make");
  make->SetProperty(formItem::kPropRowKey, L"K1");
  // Members of a banded page's third row, without a row key.
  fiText* banded = Add<fiText>(L"Total[3]");
  // The flag and the occurrence index work together. banded has both, so its index replaces the
  // one in the name: Amount[1] becomes Amount[3], and Amount[3] stays as it is.
  banded->SetFlag(kShape::kFlagWordMain, kFormRowHelper::kFlagRowMember, true);
  banded->SetProperty(formItem::kPropOccurIndex, L"3");
  fiText* loose = Add<fiText>(L"Loose");
  // The same index without the row member flag. Amount[1] then still means amount1, which shows
  // that the index alone does not redirect a name.
  loose->SetProperty(formItem::kPropOccurIndex, L"3");

  struct Case {
    const kShape* current;
    const wchar_t* name;
    kShape* expected;
  };
  const Case cases[] = {
      {nullptr, L"Speed", speed},         {make, L"Speed", rowSpeed},
      {make, L":Speed", rowSpeed},        {make, L"-:Speed", speed},
      {make, L"Other:Speed", otherSpeed}, {banded, L"Amount[1]", amount3},
      {banded, L"Amount[3]", amount3},    {loose, L"Amount[1]", amount1},
      {nullptr, L"Amount[1]", amount1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kShape*> items;
    std::wstring error = kEarlier;
    // Each case must find exactly one item, so a name that resolved to nothing fails here as well
    // as in the list comparison.
    EXPECT_EQ(Index().SelectByName(c.name, c.current, items, error), 1U);
    EXPECT_EQ(items, std::vector<kShape*>{c.expected});
    EXPECT_EQ(error, kEarlier);
  }

  // The error text names the name as given, not as resolved.
  std::vector<kShape*> items;
  std::wstring error;
  // make sits in row Veh[2], yet the text must quote plain "Nobody" without the row prefix.
  EXPECT_EQ(Index().SelectByName(L"Nobody", make, items, error), 0U);
  EXPECT_EQ(error, L"name selector (Nobody) found no matches");
}

TEST_F(FormIndexQueries, SelectHandsBackHandlesInListOrder) {
  auto form = std::make_shared<kParentResources>(Resources());
  std::vector<std::shared_ptr<DravelinItemData>> results;
  // An entry that is there before the call, to show that Select appends: the call returns 3 for
  // what it added, while the list grows to 4.
  results.push_back(std::make_shared<DravelinItemData>());
  fw::XmlDocument selector = Selector(L"<type>checkbox</type>");
  std::wstring error;
  EXPECT_EQ(Index().Select(selector, form, nullptr, results, error), 3U);
  // Must be fatal, because the loop below reads up to results[3] and would run past the end of a
  // shorter list.
  ASSERT_EQ(results.size(), 4U);
  const std::vector<kShape*> expected = {injured_, row12_, twinLast_};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The offset of one skips the entry that was there before the call.
    EXPECT_EQ(results[i + 1]->item, expected[i]);
    // Shared pointers compare by address, so each handle must hold the very form object passed in,
    // not an equal copy.
    EXPECT_EQ(results[i + 1]->form, form);
  }
  EXPECT_TRUE(error.empty());

  fw::XmlDocument rejected = Selector(L"<namesearch>(</namesearch>");
  EXPECT_EQ(Index().Select(rejected, form, nullptr, results, error), 0U);
  // A rejected expression returns 0 and leaves the earlier results in place, neither cleared nor
  // extended, so the caller must go by the count or the error text, not by the size of the list.
  EXPECT_EQ(results.size(), 4U);
  EXPECT_EQ(error, L"name search selector (() is not a valid expression");
}

}  // namespace
}  // namespace forms_form_index_test
