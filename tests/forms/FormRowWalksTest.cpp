// The walks of a form page's row tree: the formset pre-save deriving keys and order from the
// rows' geometry (and the lasso-views document property of a View Body row), the briefing
// numbering and the XML output paths with their empty further occurrences, the layer's XML
// paths under the page's occurrence in the workbook (with a golden file of the values written
// at those paths), and the broadcasts that run them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/RowPageBuilder.h"
#include "forms/XmlInstance.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "TestTreePaths.h"

namespace forms_form_row_walks_test {
namespace {

namespace fs = std::filesystem;

// The golden file is read from the source tree itself, and a rewrite of it lands there too, so a
// regenerated file shows up as a change to the sources.
const fs::path kFixtures = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "forms";
constexpr int kExcluded = fiFormRow::kExcludedOccurrence;

// Binary mode keeps line ends as they are, because the golden comparison is byte for byte. A file
// that can't be opened gives an empty string, so a missing golden file shows up as a failed
// comparison and not as a read error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<kDrawing> NewPage(const std::wstring& name) {
  return std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
}

// Hooks and item types are installed before each test, because the tests build shapes and send
// broadcasts that depend on them. The document host and the string provider are global state, so
// they are reset afterwards and do not leak into the next test.
class FormRowWalks : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallModelHooks();
    InstallFormItems();
    // Every id resolves to its number behind a "#", for example 12 gives "#12", so no test depends
    // on the wording of real string resources.
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  }
  void TearDown() override {
    CDravelinDocHost::Set(nullptr);
    fw::StringTable::SetProvider(nullptr);
  }

  // A form page of the workbook with the formset name and XML path.
  kDrawing* AddForm(kWrkBk& workbook, const std::wstring& name, const std::wstring& formsetName,
                    const std::wstring& xmlPath) {
    // The raw pointer is taken before ownership moves to the workbook, so the returned page is
    // valid as long as the workbook lives. Pages are appended in call order, which the tests that
    // count earlier forms rely on.
    auto owned = NewPage(name);
    kDrawing* page = owned.get();
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page->SetProperty(kWrkBk::kPropNameInFormset, formsetName);
    page->SetProperty(formItem::kPropXmlPath, xmlPath);
    workbook.AppendScene(std::move(owned));
    return page;
  }
};

// ---- The formset pre-save ----

struct Box {
  const wchar_t* name;
  std::int32_t left;
  // The y axis points upwards: a box covers y from top - height to top, and a larger top means
  // higher on the page.
  std::int32_t top;
  std::int32_t width;
  std::int32_t height;
};

// One layout and its expected outcome. The rows are deliberately listed out of their geometric
// order in several cases, so that list order alone could not produce the expected result.
struct PreSaveCase {
  const char* what;
  std::vector<Box> rows;  // added to the layer in this order
  // Expected row key by row name. A key is the parent's key, a dot and the zero-based position
  // among the siblings, so "0.1" is the second child of the first top-level row.
  std::map<std::wstring, std::wstring> keys;
  std::vector<std::wstring> order;  // the layer's order after the pre-save
};

// Nesting example: Small spans x 200 to 300 and y 700 to 800, inside Middle (x 100 to 600, y 400
// to 900), inside Large (0 to 1000 both ways), so its key is 0.0.0 and Large does not claim it as
// well. Among siblings the higher top comes first, then the smaller left: A and B share top 900
// and take 0.0 and 0.1 by their lefts 100 and 500, and C at top 700 takes 0.2. Edge has its centre
// at x 10000, exactly on the root's right edge, and still counts as inside.
const PreSaveCase kPreSaveCases[] = {
    {"side by side with the same top, the left one first",
     {{L"Right", 600, 900, 300, 100}, {L"Left", 100, 900, 300, 100}},
     {{L"Left", L"0"}, {L"Right", L"1"}},
     {L"rule", L"Left", L"Right"}},
    {"the higher top first",
     {{L"Low", 100, 500, 300, 100}, {L"High", 100, 900, 300, 100}},
     {{L"High", L"0"}, {L"Low", L"1"}},
     {L"rule", L"High", L"Low"}},
    {"a small row in a middle row in a large row is the middle row's child only",
     {{L"Small", 200, 800, 100, 100},
      {L"Large", 0, 1000, 1000, 1000},
      {L"Middle", 100, 900, 500, 500}},
     {{L"Large", L"0"}, {L"Middle", L"0.0"}, {L"Small", L"0.0.0"}},
     {L"rule", L"Large", L"Middle", L"Small"}},
    {"equal areas, one centred in the other, are not nested",
     {{L"First", 100, 900, 400, 200}, {L"Second", 200, 850, 400, 200}},
     {{L"First", L"0"}, {L"Second", L"1"}},
     {L"rule", L"First", L"Second"}},
    {"children of a row keyed by position, the parent before them",
     {{L"C", 100, 700, 200, 100},
      {L"B", 500, 900, 200, 100},
      {L"Box", 0, 1000, 1000, 600},
      {L"A", 100, 900, 200, 100}},
     {{L"Box", L"0"}, {L"A", L"0.0"}, {L"B", L"0.1"}, {L"C", L"0.2"}},
     {L"rule", L"Box", L"A", L"B", L"C"}},
    {"rows tying in top and left keep their list order",
     {{L"One", 100, 900, 200, 100}, {L"Two", 100, 900, 200, 100}},
     {{L"One", L"0"}, {L"Two", L"1"}},
     {L"rule", L"One", L"Two"}},
    {"a row on the root's edge lies in it",
     {{L"Edge", 9900, 900, 200, 100}},
     {{L"Edge", L"0"}},
     {L"rule", L"Edge"}},
};

// Runs each layout on a fresh layer and checks three results of one call: the keys written to the
// rows, the new order of the layer's members, and the name given to the root.
TEST_F(FormRowWalks, PreSaveKeysAndOrdersRowsByTheirGeometry) {
  for (const PreSaveCase& c : kPreSaveCases) {
    SCOPED_TRACE(c.what);
    kLayer layer(L"Form Entry");
    std::vector<kShape*> rows;
    for (const Box& box : c.rows) {
      // kRect takes a centre point, so the left and top of the box are converted. Left at 100, 900
      // with size 300 by 100 gets its centre at 250, 850.
      auto row = std::make_unique<fiFormRow>(
          kRect(SPoint{box.left + box.width / 2, box.top - box.height / 2}, box.width, box.height,
                0.0),
          box.name);
      // A stale key that no case expects, so a row that the walk skips fails the key check.
      row->SetProperty(kShape::kPropRowKey, L"9.9");
      rows.push_back(row.get());
      layer.AddShape(std::move(row), 0);
    }
    // A shape that is not a row, added last. The expected orders have it first, which shows that
    // the sorted rows are placed behind the other shapes of the layer.
    auto rule = std::make_unique<kCfWrap>(SPoint{500, 100}, 1000, 2);
    rule->SetProperty(kShape::kPropName, L"rule");
    layer.AddShape(std::move(rule), 0);
    // The root spans x 0 to 10000, y 0 to 1000.
    fiFormRow root(kRect(SPoint{5000, 500}, 10000, 1000, 0.0), L"");
    // No payload is passed, so keys, order and names have to be worked out without a document.
    root.Exec_FormsetPreSave(layer, rows, nullptr);

    // Each row is looked up by its own name, so this check does not depend on the order the rows
    // vector has after the call.
    for (kShape* row : rows) {
      const std::wstring name = row->Qry_Property(kShape::kPropName);
      EXPECT_EQ(row->Qry_Property(kShape::kPropRowKey), c.keys.at(name)) << fw::WideToUtf8(name);
    }
    std::vector<std::wstring> order;
    for (const auto& member : layer.Manager().Members()) {
      order.push_back(member->Qry_Property(kShape::kPropName));
    }
    EXPECT_EQ(order, c.order);
    // The root was built with an empty name, and the default name is applied to it as well as to
    // the rows below it.
    EXPECT_EQ(root.Qry_Property(kShape::kPropName), L"unnamed");
  }
}

TEST_F(FormRowWalks, PreSaveNamesUnnamedRowsAndLeavesNamedOnes) {
  kLayer layer(L"Form Entry");
  auto unnamed = std::make_unique<fiFormRow>(kRect(SPoint{500, 800}, 200, 100, 0.0), L"");
  auto named = std::make_unique<fiFormRow>(kRect(SPoint{500, 500}, 200, 100, 0.0), L"Kept");
  // The pointers are collected before the unique_ptrs are moved into the layer, and the later
  // checks go through this vector. The unnamed row is also the higher one, so index 0 means the
  // same row in list order and in geometric order.
  std::vector<kShape*> rows{unnamed.get(), named.get()};
  layer.AddShape(std::move(unnamed), 0);
  layer.AddShape(std::move(named), 0);
  fiFormRow root(kRect(SPoint{500, 500}, 1000, 1000, 0.0), L"Root");
  root.Exec_FormsetPreSave(layer, rows, nullptr);
  EXPECT_EQ(rows[0]->Qry_Property(kShape::kPropName), L"unnamed");
  EXPECT_EQ(rows[1]->Qry_Property(kShape::kPropName), L"Kept");
  EXPECT_EQ(root.Qry_Property(kShape::kPropName), L"Root");
}

// The mark is written to the document carried by the payload. The saved name sits on a nested row,
// so the walk has to look below the top level to find it.
TEST_F(FormRowWalks, AViewBodyRowMarksTheDocumentForLassoViews) {
  struct Case {
    const char* what;
    const wchar_t* savedName;  // of the inner row
    const wchar_t* before;     // the document's property 38 before
    const wchar_t* after;
    int records;
  };
  // "viewbody" and "ViewBody" both match, so the saved name compares without regard to case. An
  // old "0" is overwritten on a match but not touched otherwise, and the log record appears only
  // when the property is set.
  const Case cases[] = {
      {"a ViewBody row sets it", L"viewbody", L"", L"1", 1},
      {"a ViewBody row overwrites an old value", L"ViewBody", L"0", L"1", 1},
      {"without one the property stays", L"Vehicle", L"0", L"0", 0},
      {"without one an absent property stays absent", L"Vehicle", L"", L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDravelinDoc document;
    // An empty text stands for a document without the property, since reading an absent property
    // is expected to give an empty text too.
    document.SetProperty(docprop::kFsLassoViews, c.before);
    kBroadcastResources payload(nullptr, nullptr);
    payload.document = &document;
    kLayer layer(L"Form Entry");
    auto outer = std::make_unique<fiFormRow>(kRect(SPoint{500, 700}, 800, 500, 0.0), L"Outer");
    auto inner = std::make_unique<fiFormRow>(kRect(SPoint{500, 700}, 200, 100, 0.0), L"Inner");
    inner->SetProperty(formItem::kPropSavedName, c.savedName);
    std::vector<kShape*> rows{outer.get(), inner.get()};
    layer.AddShape(std::move(outer), 0);
    layer.AddShape(std::move(inner), 0);
    fiFormRow root(kRect(SPoint{500, 500}, 1000, 1000, 0.0), L"");
    // Capturing starts after the setup and ends with the loop pass, so the count covers the
    // records of this case alone.
    const test::LogCapture log;
    root.Exec_FormsetPreSave(layer, rows, &payload);
    EXPECT_EQ(document.GetProperty(docprop::kFsLassoViews), c.after);
    // Inner (x 400 to 600, y 650 to 750) lies within Outer (x 100 to 900, y 450 to 950). The key
    // 0.0 confirms that the row with the saved name really was a child.
    EXPECT_EQ(rows[1]->Qry_Property(kShape::kPropRowKey), L"0.0");
    EXPECT_EQ(log.Count(Log::kInf, "fiFormRow::Exec_FormsetPreSave",
                        "Setting DOCPROP_FORMSET_LASSO_VIEWS_SUPPORTED property to true"),
              c.records);
  }
  // The log file is checked once after the loop. The tag in parentheses is part of the expected
  // text, so a change to it fails here even when the record itself is still written.
  EXPECT_FALSE(test::LogLinesContaining("(fiFormRowWalks:14774) Setting DOCPROP").empty());
}

// ---- The row page of the briefing and XML walks ----

// Persons (dynamic, saved key 1) each with a static Detail row holding Name and Age, whose
// values are filled or not per occurrence; then a dynamic leaf row Phone (saved key 9) with two
// occurrences and a static leaf row Remarks.
struct People {
  // The pointers do not own anything; the shapes belong to the page and must not be used after it
  // is gone. The same index in persons, details, names and ages means the same occurrence.
  std::vector<fiFormRow*> persons;
  std::vector<fiFormRow*> details;
  std::vector<formItem*> names;
  std::vector<formItem*> ages;
  std::vector<formItem*> phones;
  formItem* remark = nullptr;
};

// Builds the rows from top to bottom, with each item added right after its row. With three persons
// the tops are 5000, 4800 and 4600, then 4400 and 4300 for the phones and 4200 for the remarks,
// and the phone keys are 4 and 5.
People BuildPeople(kDrawing& page, const std::vector<bool>& filled) {
  test::RowPageBuilder b(page);
  People p;
  std::int32_t top = 5000;
  for (std::size_t i = 0; i < filled.size(); ++i, top -= 200) {
    const std::wstring key = std::to_wstring(i + 1);
    // The row key differs per occurrence while the saved key stays "1". The shared saved key is
    // what marks the rows as occurrences of one definition.
    fiFormRow* person = b.Row(L"Person", key, L"1", fiFormRow::kTypeDynamic, top, 200);
    person->SetProperty(formItem::kPropSavedXmlPath, L"Person");
    // With this flag the person row has an output path of its own, ending in RowGuid. The Detail
    // rows lack the flag and are expected to have none.
    person->SetFlag(fiFormRow::kRowFlagWord, fiFormRow::kRowGuidInXml, true);
    p.persons.push_back(person);
    p.details.push_back(b.Row(L"Detail", key + L".1", L"1.1", 0, top, 100));
    // Age is left without a value, so the name alone decides whether the occurrence counts as
    // empty.
    formItem* name = b.Add<fiText>(L"Name", filled[i] ? L"Person " + key : L"");
    name->SetProperty(formItem::kPropSavedXmlPath, L"Name");
    name->SetProperty(formItem::kPropSavedBriefing, L"5");
    // The index 9 is wrong on purpose: the briefing walk has to replace it with the real
    // occurrence number, and an occurrence that is left out keeps it.
    name->SetProperty(formItem::kPropLegacyName, L"Person[9].Name");
    p.names.push_back(name);
    formItem* age = b.Add<fiText>(L"Age");
    // The leading slash makes this path absolute, so it is not put under the root's or the
    // person's path.
    age->SetProperty(formItem::kPropSavedXmlPath, L"/Register/Age");
    age->SetProperty(formItem::kPropSavedBriefing, L"0");
    p.ages.push_back(age);
  }
  for (int i = 0; i < 2; ++i, top -= 100) {
    const std::wstring key = std::to_wstring(filled.size() + 1 + i);
    b.Row(L"Phone", key, L"9", fiFormRow::kTypeDynamic, top, 100)
        ->SetProperty(formItem::kPropSavedXmlPath, L"Phone");
    formItem* number = b.Add<fiText>(L"Number", L"555");
    number->SetProperty(formItem::kPropSavedXmlPath, L"Number");
    number->SetProperty(formItem::kPropSavedBriefing, L"1");
    // The text between the brackets is not a number here, which shows that the index is replaced
    // whatever it held before.
    number->SetProperty(formItem::kPropLegacyName, L"Phone[x]");
    p.phones.push_back(number);
  }
  b.Row(L"Remarks", std::to_wstring(filled.size() + 3), L"7", 0, top, 100);
  p.remark = b.Add<fiText>(L"Remark", L"none");
  p.remark->SetProperty(formItem::kPropSavedXmlPath, L"Remark");
  p.remark->SetProperty(formItem::kPropSavedBriefing, L"1");
  return p;
}

// The property of each shape of the page's "Form Entry" layer, in layer order.
std::vector<std::wstring> PropertyOfAll(kDrawing& page, std::uint16_t id) {
  // Used as a snapshot: two results can be compared position by position because the walks under
  // test do not reorder the layer.
  std::vector<std::wstring> values;
  for (const auto& member : page.FindLayerByName(L"Form Entry")->Manager().Members()) {
    values.push_back(member->Qry_Property(id));
  }
  return values;
}

// The walks from a temporary root row over a page's rows and items.
class RootWalk {
 public:
  // Rows and items are gathered once, so no shape of the page may be added or removed while this
  // object is in use. The root row is not part of the page, which keeps it out of its own lists.
  RootWalk(kDrawing& page, const std::wstring& xmlPath) {
    page.FindLayerByName(L"Form Entry")->Qry_FormRowsAndItems(rows_, items_);
    if (!xmlPath.empty()) root_.SetProperty(formItem::kPropXmlPath, xmlPath);
  }
  // An occurrence of -1 means the root itself has no occurrence number; kExcluded instead leaves
  // out everything below the root.
  void Paths(int occurrence) { root_.PrepareXmlOutputPaths(rows_, items_, occurrence); }
  void Briefing() { root_.PrepareBriefingRows(rows_, items_, -1, -1); }

 private:
  std::vector<kShape*> rows_;
  std::vector<kShape*> items_;
  fiFormRow root_{kRect(SPoint{0, 0}, 10, 10, 0.0), L""};
};

// ---- XML output paths ----

struct XmlCase {
  const char* what;
  // One entry per Person occurrence. The names and persons lists need the same length, because the
  // test indexes all three together.
  std::vector<bool> filled;
  std::vector<std::wstring> names;    // XmlPath of each occurrence's Name
  std::vector<std::wstring> persons;  // XmlPath of each Person row
};

// The index counts the occurrences that are kept, not the rows. For filled, empty, filled the
// first takes 0, the second gets an empty path and the third takes 1. The first occurrence is
// exempt from leaving out: for empty, filled, filled the paths run 0, 1, 2.
const XmlCase kXmlCases[] = {
    {"an empty second occurrence is left out and the third takes 1",
     {true, false, true},
     {L"/Report/Person[0]/Name", L"", L"/Report/Person[1]/Name"},
     {L"/Report/Person[0]/RowGuid", L"", L"/Report/Person[1]/RowGuid"}},
    {"an empty first occurrence is kept",
     {false, true, true},
     {L"/Report/Person[0]/Name", L"/Report/Person[1]/Name", L"/Report/Person[2]/Name"},
     {L"/Report/Person[0]/RowGuid", L"/Report/Person[1]/RowGuid", L"/Report/Person[2]/RowGuid"}},
    {"every occurrence filled",
     {true, true},
     {L"/Report/Person[0]/Name", L"/Report/Person[1]/Name"},
     {L"/Report/Person[0]/RowGuid", L"/Report/Person[1]/RowGuid"}},
    {"empty occurrences after the first are all left out",
     {true, false, false},
     {L"/Report/Person[0]/Name", L"", L""},
     {L"/Report/Person[0]/RowGuid", L"", L""}},
};

TEST_F(FormRowWalks, XmlOutputPathsSelectOccurrencesAndLeaveOutEmptyOnes) {
  for (const XmlCase& c : kXmlCases) {
    SCOPED_TRACE(c.what);
    auto page = NewPage(L"People");
    const People p = BuildPeople(*page, c.filled);
    RootWalk walk(*page, L"/Report/");
    walk.Paths(-1);
    const std::vector<std::wstring> first = PropertyOfAll(*page, formItem::kPropXmlPath);

    for (std::size_t i = 0; i < c.filled.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(p.names[i]->Qry_Property(formItem::kPropXmlPath), c.names[i]);
      EXPECT_EQ(p.persons[i]->Qry_Property(formItem::kPropXmlPath), c.persons[i]);
      // A row without RowGuidInXml writes nothing; an absolute item path stays unless left out.
      EXPECT_EQ(p.details[i]->Qry_Property(formItem::kPropXmlPath), L"");
      // Leaving out an occurrence clears the absolute paths in it too, otherwise Age would still
      // be written for a person who has no output.
      EXPECT_EQ(p.ages[i]->Qry_Property(formItem::kPropXmlPath),
                c.names[i].empty() ? L"" : L"/Register/Age");
    }
    // Leaf dynamic rows count apart from the persons; a static leaf row takes the root's path.
    EXPECT_EQ(p.phones[0]->Qry_Property(formItem::kPropXmlPath), L"/Report/Phone[0]/Number");
    EXPECT_EQ(p.phones[1]->Qry_Property(formItem::kPropXmlPath), L"/Report/Phone[1]/Number");
    EXPECT_EQ(p.remark->Qry_Property(formItem::kPropXmlPath), L"/Report/Remark");

    // A second run has to give the same paths, since they are derived from the saved paths and not
    // from the result of the run before.
    walk.Paths(-1);
    EXPECT_EQ(PropertyOfAll(*page, formItem::kPropXmlPath), first);
  }
}

TEST_F(FormRowWalks, XmlOutputPathsOfAnExcludedRootAndOfItemsWithoutOutput) {
  auto page = NewPage(L"People");
  const People p = BuildPeople(*page, {true, true});
  // Suppressing output clears the item's path, including the stale one set next. The occurrence
  // itself still counts, so the second person keeps index 1.
  p.names[0]->SetFlag(kShape::kFlagWordMain, formItem::kSuppressXmlOut, true);
  p.names[0]->SetProperty(formItem::kPropXmlPath, L"stale");
  // This root path has no closing slash, unlike the one in the test above, and the expected paths
  // are joined the same way.
  RootWalk walk(*page, L"/Report");
  walk.Paths(-1);
  EXPECT_EQ(p.names[0]->Qry_Property(formItem::kPropXmlPath), L"");
  EXPECT_EQ(p.names[1]->Qry_Property(formItem::kPropXmlPath), L"/Report/Person[1]/Name");

  // The same walk runs again with an excluded root, so the paths just written have to be cleared,
  // the absolute ones included.
  walk.Paths(kExcluded);
  for (const std::wstring& path : PropertyOfAll(*page, formItem::kPropXmlPath)) {
    EXPECT_EQ(path, L"");
  }
}

TEST_F(FormRowWalks, TheFirstOccurrenceOfTheNextDefinitionStaysWhenEmpty) {
  // Phone follows the Person occurrences directly; its empty first occurrence is no further
  // occurrence of Person.
  auto page = NewPage(L"People");
  const People p = BuildPeople(*page, {true, true});
  // The empty phone now directly follows a filled person. If emptiness were judged without
  // comparing saved keys, it would be dropped as one more empty person and the second phone would
  // take index 0.
  p.phones[0]->ClearValue();
  RootWalk walk(*page, L"/Report/");
  walk.Paths(-1);
  EXPECT_EQ(p.phones[0]->Qry_Property(formItem::kPropXmlPath), L"/Report/Phone[0]/Number");
  EXPECT_EQ(p.phones[1]->Qry_Property(formItem::kPropXmlPath), L"/Report/Phone[1]/Number");
  // The briefing walk decides on empty occurrences as well, so the same layout is checked for both
  // walks.
  walk.Briefing();
  EXPECT_EQ(p.phones[0]->Qry_Property(formItem::kPropRowItemIndex), L"0");
  EXPECT_EQ(p.phones[1]->Qry_Property(formItem::kPropRowItemIndex), L"1");
}

// ---- Briefing numbering ----

TEST_F(FormRowWalks, BriefingNumbersOccurrencesAndLeavesOutEmptyFurtherOnes) {
  auto page = NewPage(L"People");
  const People p = BuildPeople(*page, {true, false, true});
  RootWalk walk(*page, L"");
  walk.Briefing();
  const std::vector<std::wstring> first = PropertyOfAll(*page, formItem::kPropRowItemIndex);

  struct Expected {
    const char* what;
    formItem* item;
    const wchar_t* index;
    const wchar_t* briefing;
    const wchar_t* legacy;
  };
  // Each line shows one rule. The second person is left out and so keeps the old index 9 in its
  // legacy name, while the third moves up and has its 9 replaced by 1. The remark has no dynamic
  // row above it, so its index stays empty although it does have briefing output.
  const Expected expected[] = {
      {"a static row takes its dynamic parent's number", p.names[0], L"0", L"5", L"Person[0].Name"},
      {"saved 0 gives no briefing output", p.ages[0], L"0", L"", L""},
      {"an empty further occurrence is left out", p.names[1], L"", L"", L"Person[9].Name"},
      {"the occurrence after it takes 1", p.names[2], L"1", L"5", L"Person[1].Name"},
      {"a dynamic leaf row numbers its own items", p.phones[0], L"0", L"1", L"Phone[0]"},
      {"its second occurrence", p.phones[1], L"1", L"1", L"Phone[1]"},
      {"a static row under the root has no number", p.remark, L"", L"1", L""},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.what);
    EXPECT_EQ(e.item->Qry_Property(formItem::kPropRowItemIndex), e.index);
    EXPECT_EQ(e.item->Qry_Property(formItem::kPropBriefingOutput), e.briefing);
    EXPECT_EQ(e.item->Qry_Property(formItem::kPropLegacyName), e.legacy);
  }

  // The legacy names now hold the indexes of the first run. A repeat must neither shift them nor
  // lose the briefing output, which comes from the saved value.
  walk.Briefing();
  EXPECT_EQ(PropertyOfAll(*page, formItem::kPropRowItemIndex), first);
  EXPECT_EQ(p.names[2]->Qry_Property(formItem::kPropLegacyName), L"Person[1].Name");
  EXPECT_EQ(p.names[2]->Qry_Property(formItem::kPropBriefingOutput), L"5");
}

TEST_F(FormRowWalks, TheLayersBriefingBroadcastNumbersTheItemsItLists) {
  kWrkBk workbook;
  kDrawing* page = AddForm(workbook, L"People", L"People", L"");
  const People p = BuildPeople(*page, {true, false, true});
  fw::XmlDocument xml;
  // The items add their entries below this element, so it has to exist before the broadcast is
  // sent.
  ASSERT_TRUE(xml.AddElem(L"Briefing"));
  kBroadcastResources payload(nullptr, nullptr);
  payload.outputXml = &xml;
  page->FindLayerByName(L"Form Entry")->Ntfy_broadcast(L"BRIEFING_ITEMS_GET", L"", &payload);

  EXPECT_EQ(p.names[0]->Qry_Property(formItem::kPropRowItemIndex), L"0");
  EXPECT_EQ(p.names[2]->Qry_Property(formItem::kPropRowItemIndex), L"1");
  // The items heard the broadcast after the numbering: the persons as table rows 1 and 2, the
  // empty one and the items saved with 0 not at all.
  std::vector<std::wstring> listed;
  // Writing has moved the position within the document, so reading starts again from the top.
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem(L"Briefing"));
  while (xml.FindChildElem(L"Item")) {
    // Name and row are joined into one text, so an item with no row number ends in "@". Table rows
    // count from 1 while the index counts from 0: index 1 becomes "Person[1].Name@2".
    listed.push_back(xml.GetChildAttrib(L"Name") + L"@" + xml.GetChildAttrib(L"Row"));
  }
  const std::vector<std::wstring> expected = {L"Person[0].Name@1", L"Person[1].Name@2",
                                              L"Phone[0]@", L"Phone[1]@", L"Remark@"};
  EXPECT_EQ(listed, expected);
}

// ---- The layer's XML paths ----

TEST_F(FormRowWalks, TheLayersRootPathCountsTheFormsOfTheSameNameBeforeIt) {
  struct Form {
    const wchar_t* formsetName;
    const wchar_t* xmlPath;
  };
  struct Case {
    const char* what;
    std::vector<Form> forms;  // the last one is laid out
    const wchar_t* name;      // XmlPath of its item "Name" (saved "Name")
    const wchar_t* absolute;  // of its item "Id" (saved "/Ids/Id")
  };
  // The index is the number of forms of the same formset name directly before the page. Two before
  // the third give 2, and a Vehicle in between sets it back to 0. Without a root path a relative
  // item path comes out empty, but an absolute one is still usable.
  const Case cases[] = {
      {"the third of three consecutive forms",
       {{L"Person", L"/Case/Form/"}, {L"Person", L"/Case/Form/"}, {L"Person", L"/Case/Form/"}},
       L"/Case/Form[2]/Name",
       L"/Ids/Id"},
      {"another form in between restarts the count",
       {{L"Person", L"/Case/Form"}, {L"Vehicle", L"/Case/Car"}, {L"Person", L"/Case/Form"}},
       L"/Case/Form[0]/Name",
       L"/Ids/Id"},
      {"the name compares exactly",
       {{L"person", L"/Case/Form"}, {L"Person", L"/Case/Form"}},
       L"/Case/Form[0]/Name",
       L"/Ids/Id"},
      {"a form without an XmlPath has no root path",
       {{L"Person", L"/Case/Form"}, {L"Person", L""}},
       L"",
       L"/Ids/Id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk workbook;
    // A diagram among the forms does not count.
    workbook.AppendScene(NewPage(L"Diagram"));
    kDrawing* page = nullptr;
    for (std::size_t i = 0; i < c.forms.size(); ++i) {
      // After the loop page points to the last form, the one under test. The page names all
      // differ, so a match can come only from the formset name.
      page = AddForm(workbook, L"Form " + std::to_wstring(i), c.forms[i].formsetName,
                     c.forms[i].xmlPath);
    }
    test::RowPageBuilder b(*page);
    b.Row(L"Main", L"1", L"1", 0, 1000, 100);
    b.Add<fiText>(L"Name")->SetProperty(formItem::kPropSavedXmlPath, L"Name");
    b.Add<fiText>(L"Id")->SetProperty(formItem::kPropSavedXmlPath, L"/Ids/Id");
    kParentResources resources;
    // The page's occurrence can only be counted among its neighbours, which is why the workbook is
    // handed over here.
    resources.workbook = &workbook;
    page->Form_RebaseRowXmlPaths(&resources);
    EXPECT_EQ(test::ItemsNamed(*page, L"Name").front()->Qry_Property(formItem::kPropXmlPath),
              c.name);
    EXPECT_EQ(test::ItemsNamed(*page, L"Id").front()->Qry_Property(formItem::kPropXmlPath),
              c.absolute);
  }
}

// Two levels of dynamic rows, some occurrences empty, written at their paths into one document.
TEST_F(FormRowWalks, TheValuesAtTheirOutputPathsMatchTheGoldenFile) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  kWrkBk workbook;
  kDrawing* page = AddForm(workbook, L"Incident", L"Incident", L"/Case/Form/");
  test::BuildTwoLevelRows(*page);

  kLayer* entry = page->FindLayerByName(L"Form Entry");
  // The paths have to be assigned before the items are stored, because each item writes its value
  // at the path it holds by then.
  entry->AssignFormXmlPaths(&workbook, page);
  fw::XmlDocument xml;
  kXmlInstanceList instances;
  std::map<std::wstring, std::wstring> errors;
  // All members write into the same document and share the instance list and the error map, so a
  // problem with any item shows up in the single check after the loop. The item pointer is used
  // without a null test, so the layer may hold form items only.
  for (const auto& member : entry->Manager().Members()) {
    AsFormItem(member.get())
        ->StoreToXmlPath(xml, nullptr, page, L"", &instances, L"1", nullptr, &errors);
  }
  EXPECT_TRUE(errors.empty());

  const std::string written = xml.GetDocBytes();
  const fs::path golden = kFixtures / "row-output-paths.xml";
  // Setting the variable to a non-empty value rewrites the golden file before it is read back, so
  // the comparison passes in such a run. Compare the rewritten file with the old one by hand.
  if (const char* keep = std::getenv("PYR_WRITE_GOLDEN"); keep != nullptr && *keep != '\0') {
    std::ofstream(golden, std::ios::binary) << written;
  }
  EXPECT_EQ(written, ReadBytes(golden));
  test::TempTree tree;
  const std::wstring path = tree.Path("row-output-paths.xml");
  // The temporary stream is closed at the end of this statement, so the file is complete when
  // xmllint opens it.
  std::ofstream(fw::WideToUtf8(path), std::ios::binary) << written;
  EXPECT_TRUE(test::XmlLintAccepts(fw::WideToUtf8(path)));
}

// ---- The page's broadcasts ----

TEST_F(FormRowWalks, TheFormsetSaveBroadcastsMakeAndDeleteTheRowsOfForms) {
  struct Case {
    const char* what;
    const wchar_t* broadcast;
    bool form;
    bool rowsLayer;  // with a "Form Rows" layer
    bool rowsKept;
  };
  // Pre-save removes the old rows only on a form that has a Form Rows layer to make new ones from.
  // Post-save removes them from a form even without that layer. Diagrams are left alone in both
  // cases.
  const Case cases[] = {
      {"pre-save on a form with row layouts", L"FORMSET_PRESAV", true, true, false},
      {"pre-save on a form without a Form Rows layer", L"FORMSET_PRESAV", true, false, true},
      {"pre-save on a diagram", L"FORMSET_PRESAV", false, true, true},
      {"post-save on a form", L"FORMSET_POSTSAV", true, false, false},
      {"post-save on a diagram", L"FORMSET_POSTSAV", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk workbook;
    auto owned = NewPage(L"Page");
    kDrawing* page = owned.get();
    if (c.form) page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    workbook.AppendScene(std::move(owned));
    test::RowPageBuilder b(*page);
    b.Row(L"Case", L"1", L"1", 0, 1000, 200);
    formItem* item = b.Add<fiText>(L"Name", L"Ann");
    // The layer is empty, so applying it deletes the existing rows and makes no new ones; that is
    // why no rows are expected afterwards.
    if (c.rowsLayer) page->AddLayer(std::make_unique<kLayer>(L"Form Rows"));
    kBroadcastResources payload(nullptr, nullptr);
    workbook.Ntfy_broadcast(c.broadcast, L"", payload);

    std::vector<kShape*> rows;
    b.Entry()->Qry_FormRows(rows);
    EXPECT_EQ(rows.size(), c.rowsKept ? 1U : 0U);
    // Only rows may go; the item that stood in the row has to survive each of the broadcasts.
    EXPECT_TRUE(b.Entry()->Manager().Contains(item->Qry_Id()));
  }
}

TEST_F(FormRowWalks, ApplyingTheRowLayoutsNeedsBothLayersAndClearsCollapseMarks) {
  struct Case {
    const char* what;
    bool entryLayer;
    bool rowsLayer;
    bool applied;
  };
  const Case cases[] = {
      {"both layers", true, true, true},
      {"without Form Rows", true, false, false},
      {"without Form Entry", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = NewPage(L"Page");
    test::RowPageBuilder b(*page);
    b.Row(L"Case", L"1", L"1", 0, 1000, 200);
    formItem* item = b.Add<fiText>(L"Name", L"Ann");
    item->SetProperty(kShape::kPropCollapsedBy, L"1");
    // The line comes from the builder's Row call and lies in a layer other than Form Entry, so it
    // can still be checked after that layer is deleted.
    kShape* rule = b.Lines()->Manager().Members().front().get();
    rule->SetProperty(kShape::kPropCollapsedBy, L"1");
    if (!c.entryLayer) page->DeleteLayer(L"Form Entry");
    if (c.rowsLayer) page->AddLayer(std::make_unique<kLayer>(L"Form Rows"));
    page->Form_ApplyRowLayouts(nullptr);

    EXPECT_EQ(rule->Qry_Property(kShape::kPropCollapsedBy), c.applied ? L"" : L"1");
    // The item and the entry layer went with the deletion above, so the remaining checks must not
    // run in this case.
    if (!c.entryLayer) continue;
    std::vector<kShape*> rows;
    b.Entry()->Qry_FormRows(rows);
    EXPECT_EQ(rows.size(), c.applied ? 0U : 1U);
    EXPECT_EQ(item->Qry_Property(kShape::kPropCollapsedBy), c.applied ? L"" : L"1");
    // Without rows no shape takes another key.
    EXPECT_EQ(item->Qry_Property(kShape::kPropRowKey), L"1");
  }
}

TEST_F(FormRowWalks, TheLayersEditorPreActivationDeletesItsRows) {
  auto page = NewPage(L"Page");
  test::RowPageBuilder b(*page);
  b.Row(L"Case", L"1", L"1", 0, 1000, 200);
  formItem* item = b.Add<fiText>(L"Name");
  // This row is added after the item, so a deleted shape stood behind the one that remains.
  // Without it the item would be the last shape anyway, and the id check at the end would prove
  // nothing.
  b.Row(L"Closing", L"2", L"2", 0, 800, 200);
  kBroadcastResources payload(nullptr, nullptr);
  b.Entry()->Ntfy_broadcast(L"FORMSET_ED_PREACTIVATE", L"", &payload);
  std::vector<kShape*> rows;
  b.Entry()->Qry_FormRows(rows);
  EXPECT_TRUE(rows.empty());
  // One member left means that both rows are gone and the item is still there, which the id check
  // below builds on.
  ASSERT_EQ(b.Entry()->Manager().GetCount(), 1U);
  // The next shape continues from the remaining item's id.
  EXPECT_EQ(
      b.Entry()->AddShape(std::make_unique<fiText>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"N"), 0),
      item->Qry_Id() + 1);
}

}  // namespace
}  // namespace forms_form_row_walks_test
