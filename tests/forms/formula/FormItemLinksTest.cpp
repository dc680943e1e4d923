// Tests of references between form items and the values formulas read: the page search order,
// relative and row names, the failure log line, value texts with formats and modifiers, formula
// preparation, dependents and cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/formula/BracketSelector.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiEvidLink.h"
#include "model/drawing/WrkBkColl.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "FormulaFixture.h"

namespace forms_formula_form_item_links_test {
namespace {

class FormItemLinksTest : public test::FormulaTest {
 protected:
  void SetUp() override {
    // The base fixture has to be set up before AddPage is used. The order of the three pages
    // matters too: most tests work from Day2, which has one page before it and one after it.
    test::FormulaTest::SetUp();
    day1_ = AddPage(L"Day1");
    day2_ = AddPage(L"Day2");
    day3_ = AddPage(L"Day3");
  }

  kDrawing* day1_ = nullptr;
  kDrawing* day2_ = nullptr;
  kDrawing* day3_ = nullptr;
};

TEST_F(FormItemLinksTest, PagesAreSearchedBackwardsFromTheCurrentOneThenForwards) {
  struct SearchCase {
    const wchar_t* name;
    const wchar_t* formsetNames[3];  // property 1003 of Day1, Day2, Day3
    int expected;                    // Day1, Day2, Day3 as 0, 1, 2; -1 none
  };
  // Seen from Day2, the order is Day2, Day1, Day3. With all three named "Day" the current page
  // wins; without its name Day1 does, and Day3 only when neither matches. Blanks around the name
  // and the letter case do not count, and a page's own name works as well as its name in formset.
  // "Day2" finds the current page although Day1 carries that name in formset. An empty name finds
  // nothing, even where the formset names are empty too.
  const SearchCase cases[] = {
      {L"Day", {L"Day", L"Day", L"Day"}, 1}, {L"Day", {L"Day", L"", L"Day"}, 0},
      {L"Day", {L"", L"", L"Day"}, 2},       {L"  day ", {L"", L"", L"DAY"}, 2},
      {L"day3", {L"", L"", L""}, 2},         {L"Day2", {L"Day2", L"", L""}, 1},
      {L"Day", {L"", L"", L""}, -1},         {L"", {L"", L"", L""}, -1},
  };
  formItem* item = AddItem(*day2_, L"f");
  for (const SearchCase& test : cases) {
    SCOPED_TRACE(fw::WideToUtf8(test.name));
    // All three names are set anew in each case, the empty ones included, so nothing is left over
    // from the case before.
    kDrawing* pages[] = {day1_, day2_, day3_};
    for (int i = 0; i < 3; ++i)
      pages[i]->SetProperty(kWrkBk::kPropNameInFormset, test.formsetNames[i]);
    kParentResources resources = Resources(*day2_);
    EXPECT_EQ(item->FindSceneByNameNear(test.name, &resources),
              test.expected < 0 ? nullptr : pages[test.expected]);
  }
}

TEST_F(FormItemLinksTest, APagePartFindsTheItemOnTheNearestPageOfThatName) {
  AddItem(*day1_, L"x", L"one");
  AddItem(*day2_, L"x", L"two");
  formItem* x3 = AddItem(*day3_, L"x", L"three");
  day1_->SetProperty(kWrkBk::kPropNameInFormset, L"Day");
  day3_->SetProperty(kWrkBk::kPropNameInFormset, L"Day");
  formItem* owner = AddItem(*day2_, L"f");
  std::wstring error;
  // Day2 does not answer to "Day" yet, so the search goes back to Day1 and reads "one"; Day3 has
  // the same name but comes later.
  ASSERT_TRUE(Prepare(*day2_, *owner, L"Day!x", error)) << fw::WideToUtf8(error);
  EXPECT_EQ(ValueText(*day2_, *owner), L"one");

  // The current page's own name in formset names it before any other page.
  day2_->SetProperty(kWrkBk::kPropNameInFormset, L"day");
  // A second item is used because preparing the first one again would leave its compiled formula
  // in place, as PreparingCompilesOnceUnlessRowsAreInvolved shows.
  formItem* second = AddItem(*day2_, L"g");
  ASSERT_TRUE(Prepare(*day2_, *second, L"Day!x", error));
  EXPECT_EQ(ValueText(*day2_, *second), L"two");

  kParentResources resources = Resources(*day2_);
  kDrawing* page = nullptr;
  formItem* found = nullptr;
  // Blanks around the page name and after the item name are dropped, but a blank right after the
  // "!" makes the lookup fail. The result is 1 when an item was found, with page and item handed
  // out through the last two arguments.
  EXPECT_EQ(owner->Qry_LinkedDravelinItem(L" Day3 ! x", &resources, page, found), 0);
  EXPECT_EQ(owner->Qry_LinkedDravelinItem(L" Day3 !x ", &resources, page, found), 1);
  EXPECT_EQ(page, day3_);
  EXPECT_EQ(found, x3);
}

TEST_F(FormItemLinksTest, RowItemsFindTheirPartnersInTheirOwnRow) {
  // The name puts this item in the scope "Veh" and the row key makes it a row item. That is why a
  // bare "Make" leads to "Veh:Make" below and not to the item named just "Make".
  formItem* speed = AddItem(*day2_, L"Veh:Speed", L"50");
  speed->SetProperty(formItem::kPropRowKey, L"1");
  formItem* make = AddItem(*day2_, L"Veh:Make", L"Ford");
  formItem* plain = AddItem(*day2_, L"Make", L"top");
  formItem* saved = AddItem(*day2_, L"Renamed", L"saved");
  saved->SetProperty(formItem::kPropSavedName, L"Old");
  AddItem(*day1_, L"Veh:Make", L"other page");

  struct LinkCase {
    const wchar_t* reference;
    formItem* expected;
  };
  // "-:Make" goes up one level from "Veh" and so reaches the plain item. "Old" is matched against
  // the saved name, but ":Old" stands for "Veh:Old", which nobody carries. "Day1!Make" gets no
  // scope added on the other page, so the "Veh:Make" there does not match.
  const LinkCase cases[] = {
      {L":Make", make},        {L"Make", make},      {L"-:Make", plain},
      {L"Veh:Make", make},     {L"Old", saved},      {L":Old", nullptr},
      {L"Day1!Make", nullptr}, {L"nosuch", nullptr}, {L"", nullptr},
  };
  kParentResources resources = Resources(*day2_);
  for (const LinkCase& test : cases) {
    SCOPED_TRACE(fw::WideToUtf8(test.reference));
    EXPECT_EQ(speed->FindLinkedItem(test.reference, &resources), test.expected);
  }
}

TEST_F(FormItemLinksTest, AHelperRowItemReadsItsOwnRowInstance) {
  AddItem(*day2_, L"Row[0]:x", L"zero");
  AddItem(*day2_, L"Row[1]:x", L"one");
  formItem* item = AddItem(*day2_, L"Row[1]:y");
  // The state flag is added to those already set, so the item keeps its other states. Together
  // with the occurrence index 1 it makes references on the item's own page read row 1.
  item->SetStateFlags(item->GetStateFlags() | formItem::kStateHelperRow);
  item->SetProperty(formItem::kPropOccurIndex, L"1");
  kParentResources resources = Resources(*day2_);
  ASSERT_NE(item->FindLinkedItem(L"Row[0]:x", &resources), nullptr);
  // The reference says row 0, yet the item reads "one" from Row[1]:x, since the selector is
  // replaced by the item's own occurrence index.
  EXPECT_EQ(item->FindLinkedItem(L"Row[0]:x", &resources)->Qry_Text(), L"one");
  // Another page keeps the selector as written.
  AddItem(*day1_, L"Row[0]:x", L"day one");
  EXPECT_EQ(item->FindLinkedItem(L"Day1!Row[0]:x", &resources)->Qry_Text(), L"day one");
}

TEST_F(FormItemLinksTest, AFailedLookupIsLoggedWithTheItemAndThePage) {
  // The capture has to exist before the lookup, as it is to see the line written by it.
  test::LogCapture capture;
  day2_->SetProperty(kDrawing::kPropLabel, L"Second day");
  formItem* item = AddItem(*day2_, L"Owner");
  kParentResources resources = Resources(*day2_);
  EXPECT_EQ(item->FindLinkedItem(L"missing", &resources), nullptr);
  // The line is logged under Qry_LinkedDravelinItem although FindLinkedItem was called, and once
  // only. It names the page by its label "Second day", not by its name Day2.
  EXPECT_EQ(capture.Count(Log::kErr, "formItem::Qry_LinkedDravelinItem",
                          "formItem::Qry_LinkedDravelinItem failed to locate item: missing from "
                          "item Owner in form Second day"),
            1);
}

TEST_F(FormItemLinksTest, RelativeNamesResolveWithinTheNameScope) {
  struct RelativeCase {
    const wchar_t* itemName;
    const wchar_t* reference;
    const wchar_t* expected;
  };
  // The scope of "A:B:x" is "A:B". A leading colon appends to it, and "-n" first drops n levels,
  // where a bare "-" means 1. So "-1:D" gives "A:D", "-2:D" gives "D", and "-5:D" stops at the top
  // and gives "D" as well. A second colon is swallowed, and a name without a prefix stays as it
  // is. An item without a scope returns ":C" unchanged, colon included, while "-:D" still becomes
  // "D".
  const RelativeCase cases[] = {
      {L"A:B:x", L":C", L"A:B:C"}, {L"A:B:x", L"-:D", L"A:D"}, {L"A:B:x", L"-1:D", L"A:D"},
      {L"A:B:x", L"-2:D", L"D"},   {L"A:B:x", L"-5:D", L"D"},  {L"A:B:x", L"-0:D", L"A:B:D"},
      {L"A:B:x", L"-2::D", L"D"},  {L"A:B:x", L"C", L"C"},     {L"A:B:x", L"", L""},
      {L"x", L":C", L":C"},        {L"x", L"-:D", L"D"},
  };
  for (const RelativeCase& test : cases) {
    formItem* item = AddItem(*day2_, test.itemName);
    EXPECT_EQ(item->ResolveRelativeName(test.reference), test.expected)
        << fw::WideToUtf8(test.itemName) << " " << fw::WideToUtf8(test.reference);
  }
}

TEST(BracketSelectorTest, TheFirstSelectorTakesTheNewContent) {
  // Only the first pair of brackets is touched: "x[3]:y[4]" with 5 becomes "x[5]:y[4]". Empty
  // brackets are filled, while a text whose brackets are unclosed or in the wrong order comes back
  // unchanged.
  const std::tuple<const wchar_t*, const wchar_t*, const wchar_t*> cases[] = {
      {L"x[3]:y", L"5", L"x[5]:y"}, {L"x[3]:y[4]", L"5", L"x[5]:y[4]"},
      {L"x[]", L"2", L"x[2]"},      {L"x[5]", L"5", L"x[5]"},
      {L"x]3[", L"5", L"x]3["},     {L"x[3", L"5", L"x[3"},
      {L"x", L"5", L"x"},           {L"", L"5", L""},
  };
  for (const auto& [text, selector, expected] : cases) {
    EXPECT_EQ(ReplaceBracketSelector(text, selector), expected) << fw::WideToUtf8(text);
  }
}

TEST_F(FormItemLinksTest, RowSelectedReferencesAreCheckedAgainstTheFirstRow) {
  AddItem(*day2_, L"Row[0]:x[0]");
  formItem* item = AddItem(*day2_, L"f");
  kParentResources resources = Resources(*day2_);
  // Every numeric selector is taken as 0 for the check, so Row[7]:x[12] exists because Row[0]:x[0]
  // does, whatever rows are really there.
  EXPECT_TRUE(item->Qry_RowSelectedItemExists(L"Row[7]:x[12]", &resources));
  EXPECT_TRUE(item->Qry_RowSelectedItemExists(L"Row[0]:x[0]", &resources));
  EXPECT_FALSE(item->Qry_RowSelectedItemExists(L"Row[7]:y[1]", &resources));
  // "a" is no number, so the reference is not a row selection. The same goes for "f" below, which
  // is the name of an existing item but has no selector at all.
  EXPECT_FALSE(item->Qry_RowSelectedItemExists(L"Row[a]:x[1]", &resources));
  EXPECT_FALSE(item->Qry_RowSelectedItemExists(L"f", &resources));
}

TEST_F(FormItemLinksTest, ValueTextsAreFormattedAndModified) {
  struct ValueCase {
    const wchar_t* formula;
    const wchar_t* format;
    const wchar_t* textCase;
    const wchar_t* modifier;
    const wchar_t* expected;
  };
  // A numeric value goes through the format, while "%s" and "%n" come out as their own text and
  // not as the value. Case 1 turns the formatted text to capitals and case 2 to small letters;
  // without a format the case is ignored. An unknown property or flag name leaves the value as it
  // is, and so does a time stamp asked of text that is no date. 10:30:05 PM becomes 223005.
  const ValueCase cases[] = {
      {L"=3.14159", L"%.2f", L"", L"", L"3.14"},
      {L"=7", L"%05d", L"", L"", L"00007"},
      {L"=7", L"", L"", L"", L"7"},
      {L"=\"abc\"", L"%s", L"", L"", L"%s"},
      {L"=\"abc\"", L"%n", L"", L"", L"%n"},
      // The letter case follows a format only.
      {L"=7", L"unit %d", L"1", L"", L"UNIT 7"},
      {L"=7", L"UNIT %d", L"2", L"", L"unit 7"},
      {L"=\"abc\"", L"", L"1", L"", L"abc"},
      // An empty value is not formatted; a target prefix is never.
      {L"=concat(\"\")", L"%05d", L"", L"", L""},
      {L"prop(Label)=7", L"%05d", L"", L"", L"7"},
      // Modifiers.
      {L"=\"hello\"", L"", L"", L"astimestamp", L"hello"},
      {L"=\"2026-12-19 10:30\"", L"", L"", L"AsTimeStamp", L"20261219-103000"},
      {L"=\"12/19/2026 10:30:05 PM\"", L"", L"", L"astimestamp", L"20261219-223005"},
      {L"=7", L"", L"", L"prop(ToolTip )) ", L"tip"},
      {L"=7", L"", L"", L"PROP(nosuch)", L"7"},
      {L"=7", L"", L"", L"flag(ReadOnly)", L"1"},
      {L"=7", L"", L"", L"flag(LimitToList)", L"0"},
      {L"=7", L"", L"", L"flag(nosuch)", L"7"},
      {L"=7", L"", L"", L"code", L"7"},
  };
  for (const ValueCase& test : cases) {
    SCOPED_TRACE(fw::WideToUtf8(test.formula) + " " + fw::WideToUtf8(test.modifier));
    // Every case takes a fresh item, since an item that already has a compiled formula would keep
    // it. That all of them are called "v" does no harm, because none of the formulas refers to
    // another item.
    formItem* item = AddItem(*day2_, L"v");
    // The tool tip and the read-only flag are there for the prop and flag modifiers to find;
    // LimitToList is left unset and must answer "0".
    item->SetProperty(formItem::kPropToolTip, L"tip");
    item->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
    item->SetProperty(formItem::kPropFormat, test.format);
    item->SetProperty(formItem::kPropTextCase, test.textCase);
    std::wstring error;
    ASSERT_TRUE(Prepare(*day2_, *item, test.formula, error)) << fw::WideToUtf8(error);
    EXPECT_EQ(ValueText(*day2_, *item, test.modifier), test.expected);
  }
}

TEST_F(FormItemLinksTest, AnItemWithoutFormulaGivesItsValue) {
  formItem* item = AddItem(*day2_, L"v", L"plain");
  EXPECT_EQ(ValueText(*day2_, *item), L"plain");
  // The modifier applies to a plain value too, but text that cannot be read as a date passes
  // through unchanged. A date without a time gets midnight, as the last check shows.
  EXPECT_EQ(ValueText(*day2_, *item, L"astimestamp"), L"plain");
  SetValue(*item, L"2026-12-19");
  EXPECT_EQ(ValueText(*day2_, *item, L"astimestamp"), L"20261219-000000");
}

TEST_F(FormItemLinksTest, PreparingCompilesOnceUnlessRowsAreInvolved) {
  AddItem(*day2_, L"a", L"1");
  AddItem(*day2_, L"Row[2]:a", L"row two");
  formItem* item = AddItem(*day2_, L"f");
  std::wstring error;
  ASSERT_TRUE(Prepare(*day2_, *item, L"  =a  ", error));
  ftFormula* first = item->CompiledFormula();
  ASSERT_NE(first, nullptr);
  // Without "[" and a RowKey the compiled formula stays, even for a changed text.
  ASSERT_TRUE(Prepare(*day2_, *item, L"=nosuch", error));
  EXPECT_EQ(item->CompiledFormula(), first);
  EXPECT_EQ(ValueText(*day2_, *item), L"1");

  // "[]" stands for the item's own row.
  item->SetProperty(formItem::kPropOccurIndex, L"2");
  // The "[" forces a new compilation, so the formula from above is replaced this time. With the
  // occurrence index 2 the reference becomes Row[2]:a.
  ASSERT_TRUE(Prepare(*day2_, *item, L"Row[]:a", error)) << fw::WideToUtf8(error);
  EXPECT_EQ(ValueText(*day2_, *item), L"row two");

  // A failed compilation leaves no formula and gives the message.
  EXPECT_FALSE(Prepare(*day2_, *item, L"sub(Row[]:a)", error));
  EXPECT_EQ(error, L"The sub operation requires 2 operands");
  EXPECT_EQ(item->CompiledFormula(), nullptr);
  EXPECT_EQ(ValueText(*day2_, *item), L"");

  // An empty formula keeps whatever is compiled.
  ASSERT_TRUE(Prepare(*day2_, *item, L"Row[]:a", error));
  // A text of blanks counts as empty and returns before anything is compiled, so success here does
  // not mean that the item has a formula from this text.
  ASSERT_TRUE(Prepare(*day2_, *item, L"   ", error));
  EXPECT_NE(item->CompiledFormula(), nullptr);
}

// The ids are sorted because the order in which dependents were recorded does not matter to the
// tests. The expected lists are written in the order the items were added, which relies on ids
// rising within a page. The page id of each dependent is left out here.
std::vector<std::int32_t> DependentIds(const formItem& item) {
  std::vector<std::int32_t> ids;
  for (const kDep& dep : item.Dependents()) ids.push_back(dep.itemId);
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(FormItemLinksTest, DependentsAreRecordedOnEveryItemReadOnce) {
  formItem* a = AddItem(*day2_, L"a", L"1");
  formItem* b = AddItem(*day2_, L"b");
  formItem* c = AddItem(*day2_, L"c");
  formItem* d = AddItem(*day2_, L"d");
  formItem* other = AddItem(*day1_, L"e");
  const std::pair<formItem*, const wchar_t*> formulas[] = {
      {b, L"add(a,a)"}, {c, L"add(b,a)"}, {d, L"concat(c,b,Day1!e)"}};
  std::wstring error;
  for (const auto& [item, text] : formulas) {
    ASSERT_TRUE(Prepare(*day2_, *item, text, error)) << fw::WideToUtf8(error);
  }
  kParentResources resources = Resources(*day2_);
  // The second round repeats every registration, and b already reads a twice in its formula;
  // neither may produce a second entry.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [item, text] : formulas) item->NotifyFormula(&resources);
  }
  // Dependents are recorded through the whole chain: d does not name a itself, but it reads b and
  // c, which do. Had only direct readers been recorded, d would be absent from this list.
  EXPECT_EQ(DependentIds(*a), (std::vector{b->Qry_Id(), c->Qry_Id(), d->Qry_Id()}));
  EXPECT_EQ(DependentIds(*b), (std::vector{c->Qry_Id(), d->Qry_Id()}));
  EXPECT_EQ(DependentIds(*c), (std::vector{d->Qry_Id()}));
  EXPECT_TRUE(d->Dependents().empty());
  ASSERT_EQ(other->Dependents().size(), 1u);
  // The entry names the page of the dependent item, Day2, and not the page of the item that is
  // read, so a dependent on another page can be found again.
  EXPECT_EQ(other->Dependents()[0], (kDep{day2_->Qry_Id(), d->Qry_Id()}));
  // With a = 1, b is 1 + 1 = 2 and c is 2 + 1 = 3. The text is c followed by b and then the empty
  // value of e, hence "32".
  EXPECT_EQ(ValueText(*day2_, *d), L"32");

  // Preparing again empties the item's own list.
  ASSERT_TRUE(Prepare(*day2_, *a, L"", error));
  EXPECT_TRUE(a->Dependents().empty());
}

TEST_F(FormItemLinksTest, CyclesEndInRegistrationAndEvaluation) {
  test::LogCapture capture;
  formItem* p = AddItem(*day2_, L"p");
  formItem* q = AddItem(*day2_, L"q");
  formItem* r = AddItem(*day2_, L"r");
  formItem* s = AddItem(*day2_, L"s");
  std::wstring error;
  // p reads q, q reads r and r reads p again, while s reads itself. All four prepare without
  // complaint, so a cycle is no error at this stage.
  ASSERT_TRUE(Prepare(*day2_, *p, L"concat(\"p\",q)", error));
  ASSERT_TRUE(Prepare(*day2_, *q, L"concat(\"q\",r)", error));
  ASSERT_TRUE(Prepare(*day2_, *r, L"concat(\"r\",p)", error));
  ASSERT_TRUE(Prepare(*day2_, *s, L"concat(\"s\",s)", error));
  kParentResources resources = Resources(*day2_);
  for (formItem* item : {p, q, r, s}) item->NotifyFormula(&resources);
  // Each item of the ring gets the two others as dependents, but not itself: the walk ends when it
  // comes back to the item it started from.
  EXPECT_EQ(DependentIds(*p), (std::vector{q->Qry_Id(), r->Qry_Id()}));
  EXPECT_EQ(DependentIds(*q), (std::vector{p->Qry_Id(), r->Qry_Id()}));
  EXPECT_EQ(DependentIds(*r), (std::vector{p->Qry_Id(), q->Qry_Id()}));
  EXPECT_TRUE(s->Dependents().empty());

  // The reference that comes back to an item being evaluated fails; so does its formula, and
  // the items above it read an empty value from it.
  EXPECT_EQ(ValueText(*day2_, *p), L"pq");
  EXPECT_EQ(ValueText(*day2_, *s), L"");
  EXPECT_EQ(capture.Count(Log::kWrn, "ftRef", "formula cycle cut at item"), 2);
}

TEST_F(FormItemLinksTest, ComboBoxesAnswerTheirCodeAndText) {
  auto combo = std::make_unique<fiCombo>(kRect(SPoint{0, 0}, 100, 40, 0.0), L"color");
  combo->SetProperty(formItem::kPropComboValueCode, L"R");
  combo->SetProperty(formItem::kPropComboValueText, L"Red");
  combo->SetProperty(fiCombo::kPropComboOutData, L"2");  // the value is the text
  SetValue(*combo, L"shown");
  // The page takes ownership with the move below, so the plain pointer is kept for the last check.
  fiCombo* raw = combo.get();
  Entry(*day2_).AddShape(std::move(combo), 0);
  formItem* owner = AddItem(*day2_, L"f");
  std::wstring error;
  // ".code" gives R and ".TEXT" gives Red whatever the letter case. The bare name gives the text
  // because of the output setting, and the unknown ".other" falls back to the same value. The
  // item's own value "shown" appears nowhere.
  ASSERT_TRUE(Prepare(*day2_, *owner, L"concat(color.code,color.TEXT,color,color.other)", error))
      << fw::WideToUtf8(error);
  EXPECT_EQ(ValueText(*day2_, *owner), L"RRedRedRed");
  // The same modifiers leave another item's value.
  EXPECT_EQ(ValueText(*day2_, *owner, L"code"), L"RRedRedRed");
  // Asked directly, the combo answers the modifier with its code; the formula item above has no
  // code and keeps its result.
  EXPECT_EQ(ValueText(*day2_, *raw, L"code"), L"R");
}

class IntermediaryTest : public FormItemLinksTest {
 protected:
  void SetUp() override {
    FormItemLinksTest::SetUp();
    // This sets up the chain the tests follow: the caption names the viewport "Photo", whose guid
    // G1 leads to the attachment. Within that, the scene "Scene1" holds the item "Desc" on its
    // entry layer.
    auto viewport = std::make_unique<fiEvidLink>(kRect(SPoint{0, 0}, 100, 40, 0.0), L"Photo");
    viewport->SetProperty(formItem::kPropLinkEvidGuid, L"G1");
    Entry(*day2_).AddShape(std::move(viewport), 0);
    // An ordinary item whose name can be used as an intermediary, to show that a name which exists
    // is not enough.
    AddItem(*day2_, L"NotAViewport");

    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(formItem::kPropAttachmentGuid, L"G1");
    auto scene = std::make_unique<kDrawing>(L"Scene1", scale_);
    scene->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    // The item is remembered before the scene is moved into the attachment and the attachment into
    // the collection. The pointer stays good, because moving a unique_ptr does not move the object
    // it holds.
    source_ = AddItem(*scene, L"Desc", L"a red car");
    attachment->AppendScene(std::move(scene));
    attachments_.InsertAt(std::move(attachment), 0);

    item_ = AddItem(*day2_, L"caption");
    // The blanks around "Photo" and after "Desc" are deliberate: link names are trimmed before
    // they are looked up.
    item_->SetProperty(formItem::kPropLinkIntermed, L" Photo ");
    item_->SetProperty(formItem::kPropLinkItem, L"Desc ");
    item_->SetProperty(formItem::kPropLinkScene, L"Scene1");
  }

  kAttachColl attachments_;
  formItem* source_ = nullptr;
  formItem* item_ = nullptr;
};

TEST_F(IntermediaryTest, TheViewportLeadsToTheItemOfTheAttachment) {
  const formItem* viewport = item_->Qry_LinkIntermediary(*day2_);
  ASSERT_NE(viewport, nullptr);
  EXPECT_EQ(viewport->Qry_Property(formItem::kPropName), L"Photo");
  kLayer* layer = nullptr;
  formItem* found = nullptr;
  ASSERT_TRUE(item_->ResolveThroughIntermediary(*day2_, attachments_, layer, found));
  EXPECT_EQ(found, source_);
  // The layer handed out is the one in the attachment's scene, not the layer of the same name on
  // Day2.
  EXPECT_EQ(layer->GetName(), L"Form Entry");
  EXPECT_EQ(item_->Qry_IntermediaryValueText(*day2_, attachments_), L"a red car");
}

TEST_F(IntermediaryTest, PhotoNumberIsTheExhibitLabelOfTheViewportsPhoto) {
  // The viewport's photo is the second of the case's photos.
  attachments_.At(0)->SetPropertyInt(kWrkBk::kPropSceneType, 10);
  // The viewport's photo stands first in the collection but second by its order property. The
  // label "2" therefore shows that the number follows the order and not the position, which would
  // give 1.
  attachments_.At(0)->SetPropertyInt(kWrkBk::kPropOrder, 2);
  attachments_.At(0)->SetProperty(kWrkBk::kPropFile, L"C:\\Photos\\IMG_7.jpg");
  auto first = std::make_unique<kWrkBk>();
  first->SetProperty(kWrkBk::kPropGuid, L"G0");
  first->SetPropertyInt(kWrkBk::kPropSceneType, 10);
  first->SetPropertyInt(kWrkBk::kPropOrder, 1);
  attachments_.InsertAt(std::move(first), 1);
  const struct {
    const char* what;
    const wchar_t* intermediary;
    std::wstring text;
  } cases[] = {
      {"the viewport's photo", L"Photo", L"2"},
      {"no viewport", L"NotAViewport", L""},
  };
  // The scene has no item of this name, so the text can come only from the special handling of
  // "printPhotoNumber". It still needs a real viewport: with the ordinary item as intermediary the
  // result is empty.
  item_->SetProperty(formItem::kPropLinkItem, L"printPhotoNumber");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    item_->SetProperty(formItem::kPropLinkIntermed, c.intermediary);
    EXPECT_EQ(item_->Qry_IntermediaryValueText(*day2_, attachments_), c.text);
  }
}

TEST_F(IntermediaryTest, AnyMissingPartGivesNothing) {
  const struct {
    std::uint16_t id;
    const wchar_t* value;
  } breaks[] = {
      {formItem::kPropLinkItem, L" "},
      {formItem::kPropLinkIntermed, L""},
      {formItem::kPropLinkIntermed, L"NotAViewport"},
      {formItem::kPropLinkScene, L""},
      {formItem::kPropLinkScene, L"Scene2"},
      {formItem::kPropLinkItem, L"Other"},
  };
  for (const auto& change : breaks) {
    SCOPED_TRACE(change.id);
    // The old value is kept and put back at the end of the round, so each failure comes from its
    // own change alone.
    const std::wstring kept = item_->Qry_Property(change.id);
    item_->SetProperty(change.id, change.value);
    kLayer* layer = nullptr;
    formItem* found = nullptr;
    EXPECT_FALSE(item_->ResolveThroughIntermediary(*day2_, attachments_, layer, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(item_->Qry_IntermediaryValueText(*day2_, attachments_), L"");
    item_->SetProperty(change.id, kept);
  }
  kWrkBkColl none;
  kLayer* layer = nullptr;
  formItem* found = nullptr;
  // All of the item's properties are whole again here; only the attachments are missing, and that
  // is enough to make the lookup fail.
  EXPECT_FALSE(item_->ResolveThroughIntermediary(*day2_, none, layer, found));
}

}  // namespace
}  // namespace forms_formula_form_item_links_test
