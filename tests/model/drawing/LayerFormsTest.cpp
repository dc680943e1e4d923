// The layer's member queries by class, property and name, its form rows with the lookups by key
// and by affinity, the filter of rows by saved key, and the expansion of item name wildcards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/ModelClasses.h"
#include "foundation/XmlReader.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/RowKey.h"
#include "support/LogFile.h"

#include "FormItemFixture.h"

namespace model_drawing_layer_forms_test {
namespace {

// Fills one layer with form rows, form items and plain boxes, runs its queries and compares the
// answers by name or by pointer. The fixture registers the form item classes next to the model
// classes, because the layer tells rows and items by registered class. Output vectors often start
// with a null entry, which NamesOf shows as "-": if it is still there after the call, the query
// appends, otherwise it replaces. The wildcard, layout and XML tests also need a
// RecordingFormItemServices in scope, and two of them repeat the call without one.
constexpr std::uint16_t kPropClass = kShape::kPropClass;
constexpr std::uint16_t kPropSavedName = form_items::kPropSavedName;

class LayerFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
  }

  kLayer layer_{L"Form Entry"};
};

TEST_F(LayerFormsTest, RowsAndItemsAreToldByTheirRegisteredClasses) {
  Add(layer_, Named<kCfWrap>(L"plain"));
  Add(layer_, Named<fiFormRow>(L"row 1"));
  Add(layer_, Named(L"item"));
  Add(layer_, Named<fiDrView>(L"view"));
  Add(layer_, Named<fiFormRow>(L"row 2"));

  // Qry_FormRows replaces what the vector held, so no "-" comes back.
  std::vector<kShape*> rows{nullptr};
  layer_.Qry_FormRows(rows);
  EXPECT_EQ(NamesOf(rows), (std::vector<std::wstring>{L"row 1", L"row 2"}));

  std::vector<kShape*> items{nullptr};
  rows = {nullptr};
  layer_.Qry_FormRowsAndItems(rows, items);
  EXPECT_EQ(NamesOf(rows), (std::vector<std::wstring>{L"row 1", L"row 2"}));
  EXPECT_EQ(NamesOf(items), (std::vector<std::wstring>{L"item", L"view"}));

  std::vector<kShape*> found{nullptr};
  // CollectOfClass appends instead: the null entry stays in front of the two rows.
  layer_.CollectOfClass(fiFormRow::StaticClass(), found);
  EXPECT_EQ(NamesOf(found), (std::vector<std::wstring>{L"-", L"row 1", L"row 2"}));
  found.clear();
  // A row is a form item too: listed once.
  layer_.CollectOfClasses({&fiFormRow::StaticClass(), &formItem::StaticClass(), nullptr}, found);
  // The result follows member order, not the order of the classes asked for, and the null class in
  // the list matches nothing.
  EXPECT_EQ(NamesOf(found), (std::vector<std::wstring>{L"row 1", L"item", L"view", L"row 2"}));
}

// The row here has a key and the item a name, so the empty answers come from the missing class
// registration and not from missing data. The lookup by tag needs no form class and still finds
// the item, the second member.
TEST(LayerFormsUnregistered, WithoutTheFormsLibraryNothingIsAFormItem) {
  RegisterModelClasses();
  kLayer layer(L"Form Entry");
  Add(layer, Named<fiFormRow>(L"row", {{kShape::kPropRowKey, L"1"}}));
  Add(layer, Named(L"item"));
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  layer.Qry_FormRowsAndItems(rows, items);
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(layer.FindFormRow(CRowKey(L"1")), nullptr);
  EXPECT_EQ(layer.FindFormItemByName(L"item", true), nullptr);
  EXPECT_EQ(layer.FindShapeByTag(L"item"), layer.Manager().Members()[1].get());
}

// Keys are compared as text: "1.2", "1.20" and "1.02" are three different keys, and "1.2.0"
// matches none of them. Of the two rows with key "1.2" the first member wins. The free function
// over a vector and the layer's own lookup must agree in each case.
TEST_F(LayerFormsTest, RowsAreFoundByTheExactTextOfTheirKey) {
  Add(layer_, Row(L"1.20", 10));
  Add(layer_, Row(L"1.02", 10));
  kShape* first = Add(layer_, Row(L"1.2", 10));
  Add(layer_, Row(L"1.2", 20));
  kShape* top = Add(layer_, Row(L"1", 10));
  std::vector<kShape*> rows;
  layer_.Qry_FormRows(rows);

  const struct {
    const wchar_t* key;
    const kShape* row;
  } cases[] = {
      {L"1.2", first}, {L"1.20", rows[0]}, {L"1", top}, {L"2", nullptr}, {L"1.2.0", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindFormRowByKey(CRowKey(c.key), rows), c.row) << c.key;
    EXPECT_EQ(layer_.FindFormRow(CRowKey(c.key)), c.row) << c.key;
  }
  EXPECT_EQ(FindFormRowByKey(CRowKey(L"1.2"), {}), nullptr);
}

// The answer is a row of type 10 with the same parent key. From "1.5" with affinity 10 the search
// passes "1.6" (type 5) and "3.1" (parent 3) and stops at "1.8". With 40 it goes back past "1.3"
// (type 20) and "2.1" (parent 2) to "1.1".
TEST_F(LayerFormsTest, AffinityRowsAreSearchedInTheirDirectionUnderTheSameParent) {
  kShape* r0 = Add(layer_, Row(L"1.1", 10));
  Add(layer_, Row(L"2.1", 10));  // another parent
  Add(layer_, Row(L"1.3", 20));  // not of type 10
  kShape* own = Add(layer_, Row(L"1.5", 0));
  Add(layer_, Row(L"1.6", 5));
  Add(layer_, Row(L"3.1", 10));  // another parent
  kShape* r6 = Add(layer_, Row(L"1.8", 10));
  kShape* last = Add(layer_, Row(L"1.9", 0));
  // Has the right parent and type 10 and follows "1.9", so it would be the forward answer for that
  // row if members that are no rows counted.
  Add(layer_,
      Named(L"not a row", {{kShape::kPropRowKey, L"1.10"}, {form_items::kPropRowType, L"10"}}));

  const struct {
    const wchar_t* key;
    kShape* row;  // the row whose affinity is set
    int affinity;
    const kShape* answer;
  } cases[] = {
      // A row of type 10 is its own affinity row.
      {L"1.1", nullptr, 0, r0},
      {L"1.8", nullptr, 0, r6},
      // Forward past rows of other types and parents.
      {L"1.5", own, 10, r6},
      {L"1.5", own, 20, r6},
      {L"1.5", own, 30, r6},
      // Backward from the row before.
      {L"1.5", own, 40, r0},
      {L"1.5", own, 50, r0},
      // Other affinities look nowhere.
      {L"1.5", own, 0, nullptr},
      {L"1.5", own, 60, nullptr},
      {L"1.5", own, -10, nullptr},
      // Nothing after the last row; members that are no rows do not count.
      {L"1.9", last, 10, nullptr},
      {L"1.9", last, 40, r6},
      // No row with the key.
      {L"9.9", nullptr, 0, nullptr},
      {L"1.10", nullptr, 0, nullptr},
  };
  for (const auto& c : cases) {
    // The rows are shared by the cases and keep the last affinity set, so a case that depends on
    // one sets it right before the lookup.
    if (c.row != nullptr) c.row->SetPropertyInt(form_items::kPropRowAffinity, c.affinity);
    EXPECT_EQ(layer_.FindAffinityRow(CRowKey(c.key)), c.answer) << c.key << " " << c.affinity;
  }
}

// A row passes when its type is 10, the parent of its current key is the first key and its saved
// key is the second. For "1" and "4.1", "2.1" fails by parent, "1.2" by type, "1.3" by saved key,
// and "1" by its empty parent, which leaves "1.1" and "1.4". An empty first key therefore picks
// the top row "1".
TEST_F(LayerFormsTest, RowsAreFilteredByParentAndSavedKey) {
  // Type, current key, saved key.
  const struct {
    int type;
    const wchar_t* key;
    const wchar_t* saved;
  } rowSpecs[] = {
      {10, L"1.1", L"4.1"}, {10, L"2.1", L"4.1"}, {5, L"1.2", L"4.1"},
      {10, L"1.3", L"4.2"}, {10, L"1.4", L"4.1"}, {10, L"1", L"4.1"},
  };
  std::vector<kShape*> rows;
  for (const auto& r : rowSpecs) {
    rows.push_back(Add(layer_, Row(r.key, r.type, 0, r.saved)));
    // Named after its key, so that NamesOf lists the keys of the rows that passed.
    rows.back()->SetProperty(kShape::kPropName, r.key);
  }

  const struct {
    const wchar_t* k1;
    const wchar_t* k2;
    std::vector<std::wstring> appended;
  } cases[] = {
      {L"1", L"4.1", {L"1.1", L"1.4"}},
      {L"2", L"4.1", {L"2.1"}},
      {L"1", L"4.2", {L"1.3"}},
      {L"", L"4.1", {L"1"}},
      {L"1", L"4.3", {}},
      // An empty saved key leaves the output as it was.
      {L"1", L"", {}},
  };
  for (const auto& c : cases) {
    std::vector<kShape*> out{nullptr};
    FilterFormRowsByKey(CRowKey(c.k1), CRowKey(c.k2), rows, out);
    std::vector<std::wstring> expected{L"-"};
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(NamesOf(out), expected) << c.k1 << " / " << c.k2;
  }
}

TEST_F(LayerFormsTest, PropertiesCollectWithTheirCaseAndFindIgnoringIt) {
  // Comes first on purpose: the searches for formItem have to pass over this match to reach the
  // next one.
  kShape* plain = Add(layer_, Named<kCfWrap>(L"plain", {{kPropClass, L"BLUE"}}));
  kShape* upper = Add(layer_, Named(L"upper", {{kPropClass, L"Blue"}}));
  kShape* lower = Add(layer_, Named(L"lower", {{kPropClass, L"blue"}}));
  static_cast<void>(plain);

  std::vector<kShape*> out{nullptr};
  layer_.CollectByProperty(kPropClass, L"blue", out);
  EXPECT_EQ(out, (std::vector<kShape*>{nullptr, lower}));
  out.clear();
  layer_.CollectByProperty(kPropClass, L"Green", out);
  EXPECT_TRUE(out.empty());

  const struct {
    const fw::RuntimeClass* cls;
    const wchar_t* text;
    const kShape* found;
  } cases[] = {
      {&formItem::StaticClass(), L"BLUE", upper},
      {&formItem::StaticClass(), L"blue", upper},
      // The first member of the class matching is no form item: nothing, not the next one.
      {&kCfWrap::StaticClass(), L"blue", nullptr},
      {&fiDrView::StaticClass(), L"blue", nullptr},
      {&formItem::StaticClass(), L"green", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(layer_.FindShapeByProperty(*c.cls, kPropClass, c.text), c.found)
        << c.cls->name << " " << c.text;
  }
}

// "target" finds the third member: the first has it just as a saved name, and the second is no
// form item. A saved name counts when asked for and no current name matches. The tag lookup
// ignores case and class but does not look at saved names, so it finds the plain box for "target"
// and nothing for "Gone".
TEST_F(LayerFormsTest, ItemNamesWinOverSavedNamesAndTagsTakeAnyClass) {
  kShape* first = Add(layer_, Named(L"First", {{kPropSavedName, L"Target"}}));
  kShape* plain = Add(layer_, Named<kCfWrap>(L"Target", {{kPropSavedName, L"Plain"}}));
  kShape* current = Add(layer_, Named(L"TARGET"));
  kShape* second = Add(layer_, Named(L"Second", {{kPropSavedName, L"Gone"}}));

  const struct {
    const wchar_t* name;
    bool savedToo;
    const kShape* found;
  } cases[] = {
      {L"target", false, current}, {L"target", true, current}, {L"gone", false, nullptr},
      {L"GONE", true, second},     {L"first", false, first},   {L"plain", true, nullptr},
      {L"nothing", true, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(layer_.FindFormItemByName(c.name, c.savedToo), c.found)
        << c.name << " " << c.savedToo;
  }
  EXPECT_EQ(layer_.FindShapeByTag(L"target"), plain);
  EXPECT_EQ(layer_.FindShapeByTag(L"FIRST"), first);
  EXPECT_EQ(layer_.FindShapeByTag(L"Gone"), nullptr);
}

TEST_F(LayerFormsTest, WildcardsExpandOverTheMatchingItems) {
  RecordingFormItemServices services;
  Add(layer_, Named(L"Row[1]"));
  Add(layer_, Named<kCfWrap>(L"Row[9]"));  // no form item
  Add(layer_, Named(L"Other[1]"));
  Add(layer_, Named<fiFormRow>(L"Row[2]"));
  Add(layer_, Named(L"Row[3]"));

  // "Page!Row[*].Value" splits into page "Page", name "Row[*]" and field "Value"; each matching
  // item, in member order, puts its name between the other two. "Page!Other[*].A.B" leaves the
  // name "Other[*].A", which no item has. A reference without a wildcard gives an empty text even
  // though Row[1] exists.
  const struct {
    const wchar_t* reference;
    const wchar_t* expanded;
  } cases[] = {
      {L"Page!Row[*].Value", L"Page!Row[1].Value,Page!Row[2].Value,Page!Row[3].Value"},
      {L"Row[*]", L"Row[1],Row[2],Row[3]"},
      {L"Row[*].Value", L"Row[1].Value,Row[2].Value,Row[3].Value"},
      {L"Page!Row[*]", L"Page!Row[1],Page!Row[2],Page!Row[3]"},
      // The page part ends at the first "!"; the field starts after the last "." behind it.
      {L"Case.Page!Row[*]", L"Case.Page!Row[1],Case.Page!Row[2],Case.Page!Row[3]"},
      {L"Page!Other[*].A.B", L""},
      {L"P!Other[*].B", L"P!Other[1].B"},
      // Empty parts keep their separators.
      {L"!Other[*].", L"!Other[1]."},
      {L"Page!Row[1].Value", L""},
      {L"Page!Missing[*].Value", L""},
      {L"", L""},
  };
  for (const auto& c : cases) {
    // The old text must be gone even where nothing matches.
    std::wstring out = L"stale";
    layer_.ExpandNameWildcard(out, c.reference);
    EXPECT_EQ(out, c.expanded) << c.reference;
    EXPECT_EQ(layer_.Qry_MatchingItemNames(c.reference), c.expanded) << c.reference;
  }
}

TEST_F(LayerFormsTest, WithoutServicesNoNameMatches) {
  Add(layer_, Named(L"Row[1]"));
  const test::LogCapture log;
  std::wstring out = L"stale";
  layer_.ExpandNameWildcard(out, L"Row[*]");
  EXPECT_EQ(out, L"");
  EXPECT_EQ(layer_.Qry_MatchingItemNames(L"Row[*]"), L"");
  // Two calls were made above, but the warning is logged once.
  EXPECT_EQ(log.Count(Log::kWrn, "formItem::Qry_NameMatches", "form items not available"), 1);
}

TEST_F(LayerFormsTest, RowLayoutQualifiesTheRowTreeOnlyWhenThereAreRows) {
  Add(layer_, Named(L"item"));
  RecordingFormItemServices services;
  layer_.LayoutFormRows();
  EXPECT_TRUE(services.calls.empty());
  Add(layer_, Row(L"1", 10));
  Add(layer_, Named<kCfWrap>(L"plain"));
  layer_.LayoutFormRows();
  // The recorder kept running since the first layout, so this also shows that the layout without
  // rows added no call.
  EXPECT_EQ(services.calls, (std::vector<std::wstring>{L"qualify  1/1 -1"}));
}

TEST_F(LayerFormsTest, FormValuesAreReadByATemporaryRootInsideTheReadersElement) {
  Add(layer_, Row(L"1", 0));
  Add(layer_, Named(L"item"));
  Add(layer_, Named<kCfWrap>(L"plain"));
  kDrawing formset(L"Formset page", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  CXmlReader reader;
  // The element After is a sibling of AllForm; finding it later proves that the reader came back
  // to this level and did not stay inside AllForm.
  ASSERT_TRUE(reader.OpenString(L"<Page><AllForm><Row/></AllForm><After/></Page>"));
  ASSERT_TRUE(reader.Doc().FindElem(L"Page"));
  reader.Doc().IntoElem();
  ASSERT_TRUE(reader.Doc().FindElem(L"AllForm"));
  {
    // The inner scope ends the life of the services, which the second read below relies on.
    RecordingFormItemServices services;
    layer_.LoadFormValuesFromXml(reader, nullptr, &formset, nullptr);
    // The rows are laid out again after the read.
    EXPECT_EQ(services.calls, (std::vector<std::wstring>{L"rows AllForm 1/1 Row Formset page",
                                                         L"qualify  1/1 -1"}));
  }
  // The reader is back on the element.
  EXPECT_EQ(reader.Doc().GetTagName(), L"AllForm");
  EXPECT_TRUE(reader.Doc().FindElem(L"After"));

  // Without the forms library nothing is read.
  const test::LogCapture log;
  // The search for After moved the reader past AllForm, so it has to start again from the first
  // sibling.
  reader.Doc().ResetMainPos();
  ASSERT_TRUE(reader.Doc().FindElem(L"AllForm"));
  layer_.LoadFormValuesFromXml(reader, nullptr, &formset, nullptr);
  EXPECT_EQ(reader.Doc().GetTagName(), L"AllForm");
  EXPECT_EQ(log.Count(Log::kWrn, "fiFormRow", "not available"), 1);
}

}  // namespace
}  // namespace model_drawing_layer_forms_test
