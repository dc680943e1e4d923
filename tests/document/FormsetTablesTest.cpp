// Tests of the globals' formset tables and editing rules: tables texts beside fixture formsets
// in a temporary Forms folder (plain and rich text), name forms ("^", folder parts, "##" keys,
// "#" references, run-time tables), reloads per formset, shared tables, unsafe formset names,
// the rules lookup and the XSD text on the clipboard.
#include "document/FormsetTables.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "model/drawing/FormItemFixture.h"
#include "model/style/StyleText.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/HeadlessEditorServices.h"
#include "settings/EditTable.h"
#include "model/drawing/FormsetForms.h"
#include "settings/FormsetServices.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace document_formset_tables_test {
namespace {

// The formset answers the tables need: the master file name is the case's property, forms come
// from a list and every form asked for is recorded.
class FakeFormsets : public kFormsetServices, public kFormsetForms {
 public:
  void ClearFormsets() override {}
  void LoadFormsets() override {}
  int Qry_FormsetCount() override { return 0; }
  std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument&, bool) override {
    return nullptr;
  }
  bool IsInstalledFormset(const kCaseDocument&) override { return true; }
  std::wstring Qry_FormsetString(kCaseDocument&, std::uint16_t) override { return {}; }
  std::wstring Qry_FormsetSetting(kCaseDocument&, const std::wstring&) override { return {}; }
  // The name is recorded before the search, so a request for a form that does not exist still
  // shows in formsAsked. Each hit builds a fresh scene, and a name missing from the list gives
  // null, as for a formset without that form.
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument&, const std::wstring& name) override {
    formsAsked.push_back(name);
    for (const auto& form : forms) {
      if (form != name) continue;
      // Without an entry in richTexts the page has no layers at all, which is how the tests get a
      // form that exists but holds no rich-text box.
      std::shared_ptr<kDrawing> page = test::MakeScene(name, kDrawing::kKindForm);
      if (const auto found = richTexts.find(name); found != richTexts.end()) {
        // A plain item first, then two rich-text boxes: the first of these is read.
        kLayer* entry = page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
        // The plain item comes first so that a reader taking the first shape of the layer,
        // whatever its class, would fail the tests.
        entry->AddShape(Named(L"plain"), 0);
        for (const std::wstring& text : {found->second, std::wstring(L"second box")}) {
          std::unique_ptr<kShape> box = Named<fiRichText>(L"rich");
          // The string goes in unchanged, so a test may pass RTF source (the tables form) or bare
          // XML (the rules form).
          box->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(text);
          entry->AddShape(std::move(box), 0);
        }
      }
      return page;
    }
    return nullptr;
  }
  std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(kCaseDocument&, const std::wstring&) override {
    return nullptr;
  }
  bool Qry_FormsetForDiagramWorkbookImport(std::wstring&, std::wstring&, std::wstring&) override {
    return false;
  }
  // The tables learn the current formset through this answer, so changing the property on a case
  // is enough to change which tables it gets.
  std::wstring Qry_FsMasterFile(kCaseDocument& handle) override {
    CDravelinDoc& doc = CDravelinDoc::From(handle);
    return doc.GetProperty(docprop::kFsMasterFile);
  }

  // Empty by default, so most tests run without a tables form and are served by the text files in
  // the Forms folder.
  std::vector<std::wstring> forms;
  // Forms with rich-text boxes: the form's name and the first box's text.
  std::map<std::wstring, std::wstring> richTexts;
  // Names in the order asked, repeats included. Tests compare its whole content or size to show
  // that a second lookup did not ask again, and clear it between steps.
  std::vector<std::wstring> formsAsked;
};

// The fixture formsets' tables texts.
constexpr std::string_view kPatrolText =
    "; tables of the patrol formset\r\n"
    "[Colors]\r\n"
    "R\tRed\twarm\r\n"
    "  ; a comment\r\n"
    "B\tBlue\tcold\r\n"
    "O\tOrange\twarm\r\n"
    "[Streets]\r\n"
    "Main St\r\n"
    "Caf\xe9 Row\r\n"
    "[Codes]\r\n"
    "A&B\tTom & Jerry\r\n"
    "<1>\tless <than>\r\n";

constexpr std::string_view kTrafficRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}"
    "{\\*\\generator Riched20;}\\viewkind4\\uc1\\pard\\f0\\fs20 [Lanes]\\par\n"
    "L1\\tab Left\\tab \\'e9t\\'e9\\par\n"
    "; skipped\\par\n"
    "L2\\tab \\u8594?Right\\par\n"
    "}";

class FormsetTablesTest : public ::testing::Test {
 protected:
  // The body runs after all members below are built, so the globals and the folders already exist
  // here. No lookup has happened yet, which means the files written at the end are in place before
  // any table is read.
  FormsetTablesTest() {
    env_.Globals().SetFormsetServices(formsets_);
    // The provider is process-wide state. Ids other than these two give no text, so an unexpected
    // message would show up as a wrong string in the comparisons. The %1 in 7026 is filled with
    // the table name, and NotFound has to stay in step with that wording.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      switch (id) {
        case 7026:
          return L"Edit table %1 not found in edit table file";
        case 7028:
          return L"An error occurred creating an edit table using the business rules external "
                 L"module.";
        default:
          return std::nullopt;
      }
    });
    tree_.WriteFile("Forms/Patrol.txt", kPatrolText);
    tree_.WriteFile("Forms/Traffic.txt", kTrafficRtf);
    // The system file has a table with the same name as one in Patrol.txt but a different row. The
    // first item, "System colour" or "Red", therefore tells which of the two files answered.
    tree_.WriteFile("pgm/System/tvptables.txt", "[Colors]\r\nSYS\tSystem colour\r\n");
  }
  // Taken away again so that later tests in the same process do not receive these strings.
  ~FormsetTablesTest() override { fw::StringTable::SetProvider(nullptr); }

  // A case of the formset.
  std::unique_ptr<CDravelinDoc> MakeCase(const std::wstring& formset) {
    auto doc = std::make_unique<CDravelinDoc>();
    // This property is what the fake returns as the master file name. An empty string makes a case
    // that has no formset.
    doc->SetProperty(docprop::kFsMasterFile, formset);
    return doc;
  }
  kParentResources From(CDravelinDoc& doc) {
    // Workbook and drawing stay at their defaults, and tests that need them fill them in
    // afterwards. The document is held by address, so the case must outlive the resources.
    kParentResources resources;
    resources.document = &doc;
    return resources;
  }
  // The table of the name, or null with the result's message in error.
  std::shared_ptr<kEditTable> Lookup(CDravelinDoc& doc, const std::wstring& name,
                                     std::wstring* error = nullptr) {
    std::shared_ptr<kEditTable> table;
    const kResult result = tables_.Qry_EditTableByName(From(doc), name, table);
    // Checked on each lookup: code 1 comes with a table and any other code with null. It is an
    // EXPECT, so the caller still gets the table and can go on with its own checks.
    EXPECT_EQ(result.Code() == 1, table != nullptr) << fw::WideToUtf8(name);
    if (error) *error = result.GetMessageText();
    return table;
  }
  static std::wstring NotFound(const std::wstring& name) {
    return L"Edit table " + name + L" not found in edit table file";
  }

  // The order of these members matters. The program folder is made inside tree_, env_ is built on
  // tree_, and tables_ refers to the globals of env_. Destruction runs in reverse, so tables_ goes
  // before the globals it uses.
  test::TempTree tree_;
  test::EnvVar programDir_{"PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree_.MakeDir("pgm"))};
  test::DocumentEnvironment env_{tree_};
  // Shared with the globals, so a test can change forms and richTexts after the constructor has
  // handed the object over, as long as it does so before the first lookup.
  std::shared_ptr<FakeFormsets> formsets_ = std::make_shared<FakeFormsets>();
  kFormsetTables tables_{env_.Globals()};
};

// The part up to the first slash of either kind is cut, and the rest is taken as the name.
// "a/b\Colors" therefore searches for "b\Colors" and fails with that text in the message. A
// leading "^" goes to the system file and does not fall back to the formset: "^Streets" fails
// although Patrol.txt has Streets. Names are compared with case, so "colors" is not "Colors".
TEST_F(FormsetTablesTest, NamesFindTheirTables) {
  auto doc = MakeCase(L"Patrol.tvfs");
  struct Case {
    std::wstring name;
    std::wstring table;  // name of the table found; empty when none
    std::wstring firstItem;
    std::wstring error;  // message when none
  };
  const Case cases[] = {
      {L"Colors", L"Colors", L"Red", L""},
      {L"forms/Colors", L"Colors", L"Red", L""},
      {L"\\Colors", L"Colors", L"Red", L""},
      {L"a/b\\Colors", L"", L"", NotFound(L"b\\Colors")},
      {L"Streets", L"Streets", L"Main St", L""},
      {L"^Colors", L"Colors", L"System colour", L""},
      {L"^Streets", L"", L"", NotFound(L"Streets")},
      {L"colors", L"", L"", NotFound(L"colors")},
      {L"forms/Missing", L"", L"", NotFound(L"Missing")},
      {L"", L"", L"", NotFound(L"")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    std::wstring error;
    const auto table = Lookup(*doc, c.name, &error);
    if (c.table.empty()) {
      EXPECT_EQ(table, nullptr);
      EXPECT_EQ(error, c.error);
      // Rows that expect no table stop here, since the checks below read through the pointer.
      continue;
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name, c.table);
    EXPECT_EQ(table->items.front(), c.firstItem);
  }
}

// Columns are code, item and group, split at tabs. The indented "; a comment" line is dropped from
// Colors, which leaves three rows, and the comment above the first section does no harm.
TEST_F(FormsetTablesTest, PlainTablesTextKeepsRowsAndSkipsComments) {
  auto doc = MakeCase(L"Patrol.tvfs");
  const auto colors = Lookup(*doc, L"Colors");
  ASSERT_NE(colors, nullptr);
  EXPECT_EQ(colors->codes, (std::vector<std::wstring>{L"R", L"B", L"O"}));
  EXPECT_EQ(colors->groups, (std::vector<std::wstring>{L"warm", L"cold", L"warm"}));
  const auto streets = Lookup(*doc, L"Streets");
  ASSERT_NE(streets, nullptr);
  // A line without tabs is an item with an empty code, not a code with an empty item. The byte
  // 0xE9 in the file arrives as U+00E9, so the text is not read as UTF-8.
  EXPECT_EQ(streets->items, (std::vector<std::wstring>{L"Main St", L"Caf\u00E9 Row"}));
  EXPECT_EQ(streets->codes, (std::vector<std::wstring>{L"", L""}));
}

// The same parser rules hold after the RTF is reduced to text: the "; skipped" paragraph leaves no
// row. The second row has just two columns, and its group is an empty string, so that the three
// lists keep the same length.
TEST_F(FormsetTablesTest, RichTablesTextIsReadAsItsPlainText) {
  auto doc = MakeCase(L"Traffic.tvfs");
  const auto lanes = Lookup(*doc, L"Lanes");
  ASSERT_NE(lanes, nullptr);
  EXPECT_EQ(lanes->codes, (std::vector<std::wstring>{L"L1", L"L2"}));
  EXPECT_EQ(lanes->items, (std::vector<std::wstring>{L"Left", L"\u2192Right"}));
  EXPECT_EQ(lanes->groups, (std::vector<std::wstring>{L"\u00E9t\u00E9", L""}));
}

// The ending is cut at the last dot, whatever it is: "a.b.tvfs" leads to a.b.txt, "Plain.other" to
// Plain.txt, and "Plain" has nothing to cut.
TEST_F(FormsetTablesTest, TablesFileIsNamedAfterTheFormsetWithoutItsExtension) {
  tree_.WriteFile("Forms/Plain.txt", "[P]\nplain\n");
  tree_.WriteFile("Forms/a.b.txt", "[P]\ndotted\n");
  struct Case {
    std::wstring formset;
    std::wstring item;
  };
  for (const Case& c :
       {Case{L"Plain", L"plain"}, Case{L"a.b.tvfs", L"dotted"}, Case{L"Plain.other", L"plain"}}) {
    SCOPED_TRACE(fw::WideToUtf8(c.formset));
    auto doc = MakeCase(c.formset);
    const auto table = Lookup(*doc, L"P");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->items, std::vector<std::wstring>{c.item});
  }
}

// A formset name must be a plain file name. Either kind of slash and the bare ".." are turned
// down, and the lookup then reports an ordinary missing table.
TEST_F(FormsetTablesTest, FormsetNamesOutsideTheFormsFolderReadNothing) {
  // Real files with an [S] table lie where such names could lead. If one of the names were
  // followed, the lookup would return a table instead of null. The file ".txt" does the same for
  // the empty name.
  tree_.WriteFile("secret.txt", "[S]\nsecret\n");
  tree_.WriteFile("Forms/sub/inner.txt", "[S]\ninner\n");
  tree_.WriteFile("Forms/.txt", "[S]\nnameless\n");
  test::LogCapture log;
  for (const std::wstring formset :
       {L"../secret.tvfs", L"..\\secret.tvfs", L"sub/inner.tvfs", L"sub\\inner", L"..", L""}) {
    SCOPED_TRACE(fw::WideToUtf8(formset));
    auto doc = MakeCase(formset);
    std::wstring error;
    EXPECT_EQ(Lookup(*doc, L"S", &error), nullptr);
    EXPECT_EQ(error, NotFound(L"S"));
  }
  // Six names are tried but five are warned about. The empty name means a case without a formset
  // and passes quietly.
  EXPECT_EQ(log.Count(Log::kWrn, "kGlobals::LoadFormsetTables", "not a file name"), 5);
}

// Neither a tables form nor Forms/Bare.txt exists. The absence is not an error of its own; the
// caller sees the same message as for an unknown table.
TEST_F(FormsetTablesTest, FormsetWithoutTablesFindsNone) {
  auto doc = MakeCase(L"Bare.tvfs");
  std::wstring error;
  EXPECT_EQ(Lookup(*doc, L"Colors", &error), nullptr);
  EXPECT_EQ(error, NotFound(L"Colors"));
}

// The part after "##" picks the rows whose group equals it. In Colors the groups are warm, cold,
// warm, so "warm" keeps the rows R and O and leaves B out.
TEST_F(FormsetTablesTest, KeyedNameMakesAndKeepsASubTable) {
  auto doc = MakeCase(L"Patrol.tvfs");
  const auto warm = Lookup(*doc, L"Colors##warm");
  ASSERT_NE(warm, nullptr);
  EXPECT_EQ(warm->name, L"Colors##warm");
  EXPECT_EQ(warm->codes, (std::vector<std::wstring>{L"R", L"O"}));
  EXPECT_EQ(warm->items, (std::vector<std::wstring>{L"Red", L"Orange"}));
  EXPECT_EQ(Lookup(*doc, L"Colors##warm"), warm);  // stored under the whole name
  // The folder part is cut before the stored tables are searched, so this spelling finds the same
  // object and builds no second one.
  EXPECT_EQ(Lookup(*doc, L"forms/Colors##warm"), warm);

  std::wstring error;
  // The key is compared with case. A key that matches no row gives "not found" and not an empty
  // table, and the message carries the whole keyed name, also when the base table is what is
  // missing.
  EXPECT_EQ(Lookup(*doc, L"Colors##Warm", &error), nullptr);
  EXPECT_EQ(error, NotFound(L"Colors##Warm"));
  EXPECT_EQ(Lookup(*doc, L"Missing##warm", &error), nullptr);
  EXPECT_EQ(error, NotFound(L"Missing##warm"));
}

// Tables of one formset are held at a time. The next lookup compares the case's formset name with
// the loaded one, ignoring case, and reads files again when they differ.
TEST_F(FormsetTablesTest, AnotherFormsetReloadsTheSameInAnyCaseDoesNot) {
  auto patrol = MakeCase(L"Patrol.tvfs");
  const auto first = Lookup(*patrol, L"Colors");
  ASSERT_NE(first, nullptr);
  // The file changes on disk while its tables are loaded. From here on the content found, "Red" or
  // "New", shows whether a lookup used the memory or the file.
  tree_.WriteFile("Forms/Patrol.txt", "[Colors]\nNew\n");

  auto sameInOtherCase = MakeCase(L"PATROL.TVFS");
  // Pointer equality shows that nothing was loaded again; a second read would give a new object
  // even with equal rows.
  EXPECT_EQ(Lookup(*sameInOtherCase, L"Colors"), first);

  auto traffic = MakeCase(L"Traffic.tvfs");
  EXPECT_NE(Lookup(*traffic, L"Lanes"), nullptr);
  // Loading Traffic replaced the tables of Patrol; the two sets are not merged.
  EXPECT_EQ(Lookup(*traffic, L"Colors"), nullptr);

  // Coming back to the first formset counts as another change, so the file is read again and now
  // has the single row "New".
  const auto reloaded = Lookup(*patrol, L"Colors");
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->items, std::vector<std::wstring>{L"New"});
  // The table handed out first is still whole.
  EXPECT_EQ(first->items, (std::vector<std::wstring>{L"Red", L"Blue", L"Orange"}));
}

// Lookups hand out shared pointers. Dropping the tables releases the holder's table no earlier
// than the holder does, so code still using one is not disturbed by a clear.
TEST_F(FormsetTablesTest, ClearingDropsTheTablesButNotTheHoldersCopies) {
  auto doc = MakeCase(L"Patrol.tvfs");
  const auto held = Lookup(*doc, L"Colors");
  ASSERT_NE(held, nullptr);
  tables_.ClearFormsetTables();
  tree_.WriteFile("Forms/Patrol.txt", "[Colors]\nAfter\n");
  kParentResources noDocument;
  std::shared_ptr<kEditTable> table;
  // After the clear nothing is loaded, and without a document there is no formset name to load
  // from. The lookup fails and does not bring the old tables back.
  EXPECT_EQ(tables_.Qry_EditTableByName(noDocument, L"Colors", table).Code(), 0);
  const auto after = Lookup(*doc, L"Colors");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->items, std::vector<std::wstring>{L"After"});
  EXPECT_EQ(held->items.size(), 3u);
  // Without a document the loaded tables answer.
  EXPECT_EQ(tables_.Qry_EditTableByName(noDocument, L"Colors", table).Code(), 1);
  // Once the lookup with a document has loaded the tables, the one without gets the very same
  // object.
  EXPECT_EQ(table, after);
}

TEST_F(FormsetTablesTest, SavingAFormsetFileMakesTheNextLookupsReadTheTablesAgain) {
  // The saving code reaches the tables through the globals, so they are registered there. The
  // fixture owns tables_ as a plain member, hence the deleter that does nothing.
  env_.Globals().SetEditTableServices(
      std::shared_ptr<kEditTableServices>(&tables_, [](kEditTableServices*) {}));
  auto patrolCase = MakeCase(L"Patrol.tvfs");
  const auto formsetTable = Lookup(*patrolCase, L"Colors");
  const auto systemTable = Lookup(*patrolCase, L"^Colors");
  ASSERT_NE(formsetTable, nullptr);
  ASSERT_NE(systemTable, nullptr);
  // Both files change before any save. The old rows must still answer after the first save below
  // and the new ones after the second, so a reread can be told from the cache.
  tree_.WriteFile("Forms/Patrol.txt", "[Colors]\nSaved\n");
  tree_.WriteFile("pgm/System/tvptables.txt", "[Colors]\r\nNEW\tNew system colour\r\n");

  // The order of the rows matters. The save that must leave the tables alone comes first; after
  // the reread the old rows would be gone and could not be checked.
  struct Case {
    const char* file;
    bool reread;
  } cases[] = {
      {"Forms/Other.qtv", false},
      {"Forms/Patrol.tvfs", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CDravelinDoc formset;
    // The document type is set in both rows, so the file name is what separates them.
    formset.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
    ASSERT_TRUE(formset.OnSaveDocument(tree_.Path(c.file)));
    EXPECT_EQ(Lookup(*patrolCase, L"Colors")->items,
              c.reread ? std::vector<std::wstring>{L"Saved"} : formsetTable->items);
    // The reread covers the system tables as well, not just those of the formset.
    EXPECT_EQ(Lookup(*patrolCase, L"^Colors")->items,
              c.reread ? std::vector<std::wstring>{L"New system colour"} : systemTable->items);
  }
  // The registered pointer does not keep tables_ alive, and tables_ is destroyed before the
  // globals, so it has to be taken out here.
  env_.Globals().SetEditTableServices(nullptr);
}

TEST_F(FormsetTablesTest, TablesFormIsAskedForThenTheTextFileServes) {
  // A tables form without a rich-text box leaves the text file to serve.
  formsets_->forms = {L"Formset Tables"};
  auto doc = MakeCase(L"Patrol.tvfs");
  EXPECT_NE(Lookup(*doc, L"Colors"), nullptr);
  // The form is asked for by this exact name and once, before the text file is tried.
  EXPECT_EQ(formsets_->formsAsked, std::vector<std::wstring>{L"Formset Tables"});

  formsets_->formsAsked.clear();
  auto none = MakeCase(L"");
  EXPECT_EQ(Lookup(*none, L"Colors"), nullptr);
  // A case without a master file name has no formset to ask, so the forms are not queried at all.
  EXPECT_TRUE(formsets_->formsAsked.empty());
}

// A reference has the shape "#table#item". The table is looked up first, and just a failure there
// has a visible message. A malformed reference, an empty table or an item that cannot be found
// fails with code 0 and no text.
TEST_F(FormsetTablesTest, ReferencesResolveThroughTheirTable) {
  tree_.WriteFile("Forms/Refs.txt", "[Xref]\nV\tColors\n[Empty]\n");
  auto doc = MakeCase(L"Refs.tvfs");
  struct Case {
    std::wstring reference;
    std::wstring error;  // visible message of the failure
  };
  const Case cases[] = {
      {L"Xref", L""},   // no leading "#"
      {L"#Xref", L""},  // no second "#"
      {L"#Missing#Item", NotFound(L"Missing")},
      {L"#Empty#Item", L""},       // a table without rows resolves nothing
      {L"#Xref#Scene!Item", L""},  // the case has no such scene
  };
  test::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.reference));
    // The output starts with a value so that the check below proves it is cleared on failure, not
    // merely left alone.
    std::wstring name = L"stale";
    const kResult result = tables_.Qry_XrefTableName(From(*doc), c.reference, name);
    EXPECT_EQ(result.Code(), 0);
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(result.GetMessageText(), c.error);
    // "Xref" without the "#" is an ordinary name that Lookup would find, so it is left out of the
    // second half. The others must fail through the general lookup with the same message.
    if (c.reference.front() == L'#') {
      std::wstring error = L"stale";
      EXPECT_EQ(Lookup(*doc, c.reference, &error), nullptr);
      EXPECT_EQ(error, c.error);
    }
  }
}

// The value of the form item is used as a code in the table. Item holds "V", the row "V, Colors"
// has that code, and so the result is the name "Colors". The table of that name need not exist:
// Refs.txt has no [Colors], yet the code is 1.
TEST_F(FormsetTablesTest, ReferencesTakeTheValueOfTheNamedFormItem) {
  tree_.WriteFile("Forms/Refs.txt", "[Xref]\nV\tColors\nW\tSizes\n");
  RegisterFormItemClasses();
  RecordingFormItemServices services;
  auto doc = MakeCase(L"Refs.tvfs");
  doc->GetWorkbook()->AppendScene(test::MakeScene(L"Scene", kDrawing::kKindForm));
  // The workbook took the scene over in the line above, so it is fetched back by name for the
  // layers and items.
  kDrawing* scene = doc->GetWorkbook()->FindSceneByName(L"Scene");
  ASSERT_NE(scene, nullptr);
  kLayer* layer = scene->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  kShape* item = Add(*layer, Named(L"Item"));
  item->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L"V");
  kShape* other = Add(*layer, Named(L"Other"));
  other->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L"unlisted");
  struct Case {
    std::wstring reference;
    bool onScene;  // the resources' drawing is the scene
    std::wstring name;
  };
  // "Scene!Item" names its own scene and works without a drawing. A bare "Item" is looked for on
  // the drawing in the resources and fails when there is none.
  const Case cases[] = {
      {L"#Xref#Scene!Item", false, L"Colors"},
      {L"#Xref#Item", true, L"Colors"},
      {L"#Xref#item", true, L"Colors"},  // names ignore case
      {L"#Xref#Other", true, L""},       // a value that is no code
      {L"#Xref#Missing", true, L""},
      {L"#Xref#Item", false, L""},  // no drawing to look on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.reference));
    kParentResources resources = From(*doc);
    resources.workbook = doc->GetWorkbook();
    if (c.onScene) resources.drawing = scene;
    std::wstring name = L"stale";
    const kResult result = tables_.Qry_XrefTableName(resources, c.reference, name);
    EXPECT_EQ(result.Code(), c.name.empty() ? 0 : 1);
    EXPECT_EQ(name, c.name);
  }
}

// A name starting with "*" or "+" is built at run time and is not read from the tables text.
// "*Scene!Item" points at a scene and fails silently when that scene is missing. Names that are
// not of this form need scripting and fail with the message.
TEST_F(FormsetTablesTest, RunTimeTablesWithoutRowsOrScripting) {
  auto doc = MakeCase(L"Patrol.tvfs");
  const std::wstring scriptError =
      L"An error occurred creating an edit table using the business rules external module.";
  struct Case {
    std::wstring name;
    std::wstring error;
  };
  const Case cases[] = {
      {L"*Scene!Item", L""},
      {L"+Vehicles", scriptError},
      {L"*NoItem", scriptError},
      {L"Colors", scriptError},
  };
  test::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    // A table is passed in so that the null check proves the output is reset on failure.
    std::shared_ptr<kEditTable> table = std::make_shared<kEditTable>(L"stale");
    const kResult result = tables_.Qry_DynamicTableByName(From(*doc), c.name, table);
    EXPECT_EQ(result.Code(), 0);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(result.GetMessageText(), c.error);
    // "Colors" is left out here because the general lookup treats it as a normal formset table and
    // finds it.
    if (c.name.front() == L'*' || c.name.front() == L'+') {
      std::wstring error;
      EXPECT_EQ(Lookup(*doc, c.name, &error), nullptr);
      EXPECT_EQ(error, c.error);
    }
  }
  // A "*" table of a scene that is not there is simply missing.
  EXPECT_EQ(log.Count(Log::kWrn, "kGlobals::Qry_DynamicTableByName", "form rows not available"), 0);
  // The message comes back five times, three times from the direct calls and twice through Lookup,
  // but the warning is logged once.
  EXPECT_EQ(log.Count(Log::kWrn, "kGlobals::Qry_DynamicTableByName", "scripting not available"), 1);
  // A formset table of the same name is not touched.
  EXPECT_NE(Lookup(*doc, L"Colors"), nullptr);
}

TEST_F(FormsetTablesTest, TablesComeFromTheTablesFormsFirstRichTextBox) {
  // The fake form now holds fiRichText boxes, so the form item classes are registered before the
  // first lookup builds one.
  RegisterFormItemClasses();
  formsets_->forms = {L"Formset Tables"};
  formsets_->richTexts[L"Formset Tables"] =
      L"{\\rtf1\\ansi [Shapes]\\par S\\tab Square\\par C\\tab Circle\\par}";
  auto doc = MakeCase(L"Patrol.tvfs");
  const auto shapes = Lookup(*doc, L"Shapes");
  ASSERT_NE(shapes, nullptr);
  EXPECT_EQ(shapes->codes, (std::vector<std::wstring>{L"S", L"C"}));
  EXPECT_EQ(shapes->items, (std::vector<std::wstring>{L"Square", L"Circle"}));
  // The form's text replaces the text file's.
  EXPECT_EQ(Lookup(*doc, L"Colors"), nullptr);
}

// The box text is parsed as XML and a Ruleset is picked by its Name attribute. What comes back is
// the Ruleset element itself, not the Rules root.
TEST_F(FormsetTablesTest, EditingRulesComeFromTheRulesFormsRichTextBox) {
  RegisterFormItemClasses();
  formsets_->forms = {L"Edit Rules"};
  formsets_->richTexts[L"Edit Rules"] =
      L"<Rules><Ruleset Name=\"Main\"><Rule Field=\"Colour\"/></Ruleset></Rules>";
  auto doc = MakeCase(L"Patrol.tvfs");
  fw::XmlDocument* rules = nullptr;
  const kResult result = tables_.Qry_EditingRule(*doc, L"Main", rules);
  EXPECT_EQ(result.Code(), 1);
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->GetTagName(), L"Ruleset");
  EXPECT_EQ(tables_.Qry_EditingRule(*doc, L"Other", rules).Code(), 0);
  // A failed query sets the pointer to null, so a caller cannot go on with the rules of an earlier
  // query by mistake.
  EXPECT_EQ(rules, nullptr);
}

TEST_F(FormsetTablesTest, EditingRulesOfAFormWithoutARichTextBoxAreNotFound) {
  formsets_->forms = {L"Edit Rules"};
  auto doc = MakeCase(L"Patrol.tvfs");
  fw::XmlDocument other;
  // Starts at an unrelated document so that the null below must come from the call.
  fw::XmlDocument* rules = &other;
  const kResult result = tables_.Qry_EditingRule(*doc, L"Main", rules);
  EXPECT_EQ(result.Code(), 0);
  EXPECT_EQ(rules, nullptr);
  // The rules share the wording of the missing table message, with the rule set's name in place of
  // the table's.
  EXPECT_EQ(result.GetMessageText(), NotFound(L"Main"));
  EXPECT_EQ(formsets_->formsAsked, std::vector<std::wstring>{L"Edit Rules"});
  // The same formset is not asked again.
  EXPECT_EQ(tables_.Qry_EditingRule(*doc, L"Main", rules).Code(), 0);
  // The failure is remembered for the formset, so repeated queries do not load the form each time.
  EXPECT_EQ(formsets_->formsAsked.size(), 1u);
}

// The process clipboard for one test.
class FormsetTablesClipboardTest : public FormsetTablesTest {
 protected:
  // Install returns the services that were active before. clipboard_ is declared ahead of
  // previous_ and is therefore ready when it is passed here, and swapping the two declarations
  // would hand over an empty pointer.
  FormsetTablesClipboardTest() : previous_(EditorServices::Install(clipboard_)) {}
  // Puts the earlier services back, so the in-memory clipboard lasts for one test.
  ~FormsetTablesClipboardTest() override { EditorServices::Install(previous_); }

  std::shared_ptr<HeadlessEditorServices> clipboard_ = std::make_shared<HeadlessEditorServices>();
  std::shared_ptr<EditorServices> previous_;
};

TEST_F(FormsetTablesClipboardTest, XsdOfNoTablesLeavesTheClipboardAlone) {
  std::vector<ClipboardItem> before;
  before.push_back({L"text/plain;charset=utf-8", GlobalBlock{'x'}});
  clipboard_->SetClipboard(before);
  // No lookup came before, so no tables are loaded. The call must then return without replacing
  // the clipboard by an empty schema.
  tables_.CopyFormsetTablesXsd();
  ASSERT_EQ(clipboard_->Qry_Clipboard().size(), 1u);
  EXPECT_EQ(clipboard_->Qry_Clipboard().front().data, GlobalBlock{'x'});
}

TEST_F(FormsetTablesClipboardTest, XsdOfTheLoadedTablesGoesToTheClipboard) {
  auto doc = MakeCase(L"Patrol.tvfs");
  // One lookup loads all tables of the formset, which is why StreetsType is in the schema below
  // although Streets was never asked for.
  ASSERT_NE(Lookup(*doc, L"Codes"), nullptr);
  tables_.CopyFormsetTablesXsd();
  const auto items = clipboard_->Qry_Clipboard();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front().format, L"text/plain;charset=utf-8");
  const std::string text(items.front().data.begin(), items.front().data.end());
  EXPECT_EQ(text, fw::WideToUtf8(tables_.Qry_FormsetTablesXsd()));
  EXPECT_NE(text.find("<xs:simpleType name=\"CodesType\">\r\n"), std::string::npos);
  // The code of a row becomes the enumeration value and its item the documentation. Both are
  // escaped: "A&B" turns into "A&amp;B", and "less <than>" gets &lt; and &gt;.
  EXPECT_NE(text.find("<xs:enumeration value=\"A&amp;B\">"), std::string::npos);
  EXPECT_NE(text.find("<xs:documentation>less &lt;than&gt;</xs:documentation>"), std::string::npos);
  EXPECT_NE(text.find("<xs:simpleType name=\"StreetsType\">"), std::string::npos);
}

}  // namespace
}  // namespace document_formset_tables_test
