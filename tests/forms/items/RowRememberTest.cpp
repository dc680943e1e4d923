// Row time stamps (checked against GNU date in a fixed time zone) on the row and its parents,
// and the row's remembered values: the file path with its macros and its guards, the questions
// asked before saving and loading, and the round trip through a real file.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "forms/FormItemFixture.h"
#include "forms/RowPageBuilder.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "support/EnvVar.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace forms_items_row_remember_test {
namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::wstring>;

// Tops count downward from kPageTop: with two names, Witness takes 1000 with height 200, the
// Persons start at 1000 and 900, and Closing starts at 800.
constexpr std::int32_t kRowHeight = 100;
constexpr std::int32_t kPageTop = 1000;

// A form page with layers "Form Lines" and "Form Entry": row "Witness" (1) holding one dynamic
// "Person" occurrence (1.n, saved 1.1) per name, each with a "Name" text, then row "Closing"
// (2) with a "Signature" text.
class PageBuilder {
 public:
  PageBuilder(kWrkBk& workbook, const std::wstring& name) {
    auto owned =
        std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
    // The raw pointer is taken before the move because owned is empty afterwards. The workbook
    // then owns the drawing, so the page outlives this builder and lasts as long as the workbook
    // keeps it.
    page_ = owned.get();
    workbook.AppendScene(std::move(owned));
    rows_ = std::make_unique<test::RowPageBuilder>(*page_);
  }

  // Call order matters: a text names no row, so each Text must directly follow the Row it belongs
  // to. Witness is made as tall as all its occurrences together, and Closing starts where they
  // end.
  kDrawing* Witnesses(const Texts& names, const std::wstring& signature = L"") {
    const std::int32_t count = static_cast<std::int32_t>(names.size());
    Row(L"Witness", L"1", L"1", 0, kPageTop, kRowHeight * count);
    for (std::int32_t i = 0; i < count; ++i) {
      Row(L"Person", L"1." + std::to_wstring(i + 1), L"1.1", fiFormRow::kTypeDynamic,
          kPageTop - i * kRowHeight, kRowHeight);
      Text(L"Name", names[static_cast<std::size_t>(i)]);
    }
    Row(L"Closing", L"2", L"2", 0, kPageTop - count * kRowHeight, kRowHeight);
    Text(L"Signature", signature);
    // Layout runs once, after the last row and text are in place. Tests that call Row and Text
    // themselves have to make this call too.
    Entry()->LayoutFormRows();
    return page_;
  }

  fiFormRow* Row(const std::wstring& name, const std::wstring& key, const std::wstring& saved,
                 int type, std::int32_t top, std::int32_t height) {
    return rows_->Row(name, key, saved, type, top, height);
  }
  fiText* Text(const std::wstring& name, const std::wstring& text = L"") {
    return rows_->Add<fiText>(name, text);
  }

  kDrawing* Page() const { return page_; }
  kLayer* Entry() const { return rows_->Entry(); }

 private:
  kDrawing* page_ = nullptr;
  std::unique_ptr<test::RowPageBuilder> rows_;
};

std::vector<formItem*> Named(kDrawing& page, const std::wstring& name) {
  return test::ItemsNamed(page, name);
}

Texts TextsOf(kDrawing& page, const std::wstring& name) {
  Texts texts;
  for (formItem* item : Named(page, name)) texts.push_back(item->Qry_Text());
  return texts;
}

// Gives the first item of that name as a row, or null when there is none or when that first item
// is of another type; later items of the same name are not tried.
fiFormRow* RowOf(kDrawing& page, const std::wstring& name) {
  const std::vector<formItem*> rows = Named(page, name);
  return rows.empty() ? nullptr : dynamic_cast<fiFormRow*>(rows.front());
}

// Holds two sides: formset_ with the template page, and cases_ with the pages a test fills. A case
// page finds its template through its name in the formset, not through its drawing name.
class RowRemember : public test::FormItemTest {
 protected:
  // The base fixture is set up first, then the hooks and item types are installed before the first
  // page is built. The folders exist before the formset services are installed over globals_.
  void SetUp() override {
    FormItemTest::SetUp();
    InstallModelHooks();
    InstallFormItems();
    globals_.userDataFolder = tree_.MakeDir("user data");
    globals_.dataFolder = tree_.MakeDir("program data");
    InstallFormsetServices(globals_);
    // The case's formset is its own master here: the template pages are its pages.
    formset_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
    // The file name without folder and extension is the formset name in remembered paths: this one
    // gives the "Fire" in Fire_Incident_Witness.xml.
    formset_.SetProperty(docprop::kFsMasterFile, L"C:\\Forms\\Fire.tvfs");
    // The temporary builder may go at once, since the page belongs to the formset's workbook. Its
    // single empty Person is the template; RememberLoad loads nothing for a page whose name has no
    // template here.
    PageBuilder(*formset_.GetWorkbook(), L"Incident").Witnesses({L""});
  }
  void TearDown() override {
    // Undone in reverse of SetUp: the services go first, then the base fixture.
    globals_.SetFormsetServices(nullptr);
    FormItemTest::TearDown();
  }

  // A case page named Incident in the formset, with the witnesses.
  kDrawing* CasePage(const Texts& names, const std::wstring& signature = L"") {
    // The counter keeps drawing names apart, "Incident (1)", "Incident (2)" and so on, while each
    // page carries the same name in the formset. A test can therefore build several pages for one
    // template.
    PageBuilder builder(cases_, L"Incident (" + std::to_wstring(++pages_) + L")");
    builder.Page()->SetProperty(formItem::kPropNameInFormset, L"Incident");
    return builder.Witnesses(names, signature);
  }

  // Holds plain pointers to the fixture's members and the page, and owns nothing. context_ is
  // shared, so a further call turns the event context of earlier results to the newer page too;
  // finish with one page's resources before asking for the next.
  kParentResources ResourcesOf(kDrawing& page) {
    kParentResources resources;
    resources.document = &formset_;
    resources.workbook = &cases_;
    resources.drawing = &page;
    resources.layer = page.FindLayerByName(L"Form Entry");
    context_.drawing = &page;
    context_.workbook = &cases_;
    resources.eventContext = &context_;
    return resources;
  }

  // Joins with a backslash, as the row's own paths do. Checks on disk go through tree_.Root()
  // instead and must name the same file.
  std::wstring UserData(const std::wstring& file) const {
    return globals_.userDataFolder + L"\\" + file;
  }

  // Declared first among these members and so destroyed last of them: the folders are still there
  // while the document and workbook are torn down.
  test::TempTree tree_;
  kGlobals globals_;
  CDravelinDoc formset_;
  kWrkBk cases_;
  int pages_ = 0;
};

// ---- Time stamps ----

class RowTimestamps : public RowRemember {
 protected:
  // The zone is one that differs from UTC, so a local stamp cannot pass for a UTC one. The C
  // locale fixes month names and the layout of %c for both the row and the date tool.
  void SetUp() override {
    RowRemember::SetUp();
    zone_.emplace("TZ", "America/New_York");
    language_.emplace("LC_ALL", "C");
    // Makes the C library read TZ again; without it this process could go on formatting in the
    // earlier zone.
    tzset();
  }
  void TearDown() override {
    // The old values must be back before tzset runs, or later tests in this process would keep the
    // New York zone.
    zone_.reset();
    language_.reset();
    tzset();
    RowRemember::TearDown();
  }

  // GNU date's text of the instant in the format (UTC with utc).
  static std::wstring DateText(std::time_t instant, const std::string& format, bool utc) {
    // For instant 0, format "%Y" and utc the arguments become date -u -d @0 +%Y, which prints
    // 1970; without utc the New York zone gives 1969.
    std::vector<std::string> args = {"date"};
    if (utc) args.push_back("-u");
    args.insert(args.end(), {"-d", "@" + std::to_string(instant), "+" + format});
    const test::ToolResult result = test::RunTool(args);
    // A failing tool marks the test as failed but does not stop it; the output is still returned
    // and compared.
    EXPECT_EQ(result.status, 0);
    std::string out = result.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return fw::Utf8ToWide(out);
  }

  // Whether the text is date's for one of the instants from first to last.
  static bool IsDateTextWithin(const std::wstring& text, std::time_t first, std::time_t last,
                               const std::string& format, bool utc) {
    // The clock may tick while the row is being stamped, so both ends count: from 100 to 101, the
    // texts of two instants are accepted. Each instant tried runs the tool once.
    for (std::time_t instant = first; instant <= last; ++instant) {
      if (text == DateText(instant, format, utc)) return true;
    }
    return false;
  }

  std::optional<test::EnvVar> zone_;
  std::optional<test::EnvVar> language_;
};

TEST_F(RowTimestamps, EmptyTargetsTakeTheTimeInTheirZoneAndFormatOnce) {
  PYR_REQUIRE_TOOL(date, "date");
  // Keeps bare pointers, so the strings behind format must outlive the table; longest and tooLong
  // are therefore declared ahead of it in the same scope.
  struct Target {
    const char* name;
    const char* format;  // the item's Format; empty for the default
    const char* preset;  // text the item holds before
    bool utc;
  };
  // 127 characters fit; 128 do not, and the target stays empty.
  const std::string longest = std::string(61, 'x') + "%Y" + std::string(62, 'x');
  // The limit applies to the expanded text, where %Y turns into four digits: 61 + 4 + 62 = 127 for
  // the string above, 62 + 4 + 62 = 128 for this one. The formats themselves are only 125 and 126
  // long.
  const std::string tooLong = std::string(62, 'x') + "%Y" + std::string(62, 'x');
  // utc has to agree with the target list set on the row below: Ended and Closed carry the GMT
  // ending there, the others do not.
  const Target targets[] = {
      {"Started", "%Y-%m-%d %H:%M:%S %Z %z", "", false},
      {"Ended", "%d %b %Y %H:%M:%S %Z %z", "", true},
      {"Closed", "%H:%M:%S %Z", "", true},
      {"Noted", "", "", false},
      {"Filled", "%Y", "kept", false},
      {"Longest", longest.c_str(), "", false},
      {"Overlong", tooLong.c_str(), "", false},
  };
  PageBuilder builder(cases_, L"Events");
  fiFormRow* row = builder.Row(L"Event", L"1", L"1", 0, kPageTop, kRowHeight);
  std::vector<fiText*> items;
  for (const Target& target : targets) {
    fiText* item = builder.Text(fw::Utf8ToWide(target.name), fw::Utf8ToWide(target.preset));
    item->SetProperty(formItem::kPropFormat, fw::Utf8ToWide(target.format));
    items.push_back(item);
  }
  builder.Entry()->LayoutFormRows();
  // Blanks after names, any case of the UTC ending, empty parts and a name of no item.
  row->SetProperty(fiFormRow::kPropRowTimestampTgt,
                   L"Started, Ended (GMT) ,Closed(gMt),, Noted  ,Filled,Missing,Longest,Overlong");
  kParentResources resources = ResourcesOf(*builder.Page());

  // The two clock readings enclose the call, so the stamp and each filled text must belong to a
  // second between them, both included.
  const std::time_t before = std::time(nullptr);
  row->ApplyTimestamps(&resources);
  const std::time_t after = std::time(nullptr);

  const std::wstring stamp = row->Qry_Property(fiFormRow::kPropRowTimestamp);
  ASSERT_FALSE(stamp.empty());
  // Digits are checked first and the test stops if that fails, since std::stoll throws on text
  // that is no number. The stamp is the time in whole seconds, as std::time gives it.
  ASSERT_EQ(stamp.find_first_not_of(L"0123456789"), std::wstring::npos) << fw::WideToUtf8(stamp);
  EXPECT_GE(std::stoll(stamp), before);
  EXPECT_LE(std::stoll(stamp), after);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Target& target = targets[i];
    SCOPED_TRACE(target.name);
    const std::wstring text = items[i]->Qry_Text();
    // A target that already holds text is left alone: "kept" stays, although the item has a format
    // and is on the list.
    if (*target.preset != '\0') {
      EXPECT_EQ(text, fw::Utf8ToWide(target.preset));
      continue;
    }
    const std::string format = *target.format != '\0' ? target.format : "%c";
    // Has to come before the comparison with date, which has no such length limit and would print
    // all 128 characters.
    if (format == tooLong) {
      EXPECT_EQ(text, L"");
      continue;
    }
    EXPECT_TRUE(IsDateTextWithin(text, before, after, format, target.utc)) << fw::WideToUtf8(text);
  }

  // A second recalculation changes nothing, not even a target emptied meanwhile.
  items[0]->SetItemText(L"");
  row->ApplyTimestamps(&resources);
  EXPECT_EQ(row->Qry_Property(fiFormRow::kPropRowTimestamp), stamp);
  EXPECT_EQ(items[0]->Qry_Text(), L"");
}

TEST_F(RowTimestamps, TheParentRowIsStampedUnlessEitherRowWasStampedBefore) {
  // In each case only the child is asked to apply its time stamps; whatever happens to the parent
  // comes through that call. With a child stamp of 99 the call ends before the parent, whose stamp
  // stays empty. With a parent stamp of 12345 the child is still stamped and filled, but the
  // parent and its Opened text stay as they were.
  struct Case {
    const char* what;
    const wchar_t* childStamp;   // RowTimestamp before
    const wchar_t* parentStamp;  // RowTimestamp before
    bool eventContext;
    bool childTargetSet;
    bool parentStamped;  // the parent's stamp and target are new
  } cases[] = {
      {"neither stamped", L"", L"", true, true, true},
      {"parent stamped before", L"", L"12345", true, true, false},
      {"child stamped before: the parent is not visited", L"99", L"", true, false, false},
      {"without an event context nothing is set", L"", L"", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageBuilder builder(cases_, L"Nested");
    fiFormRow* parent = builder.Row(L"Case", L"1", L"1", 0, kPageTop, 2 * kRowHeight);
    parent->SetProperty(fiFormRow::kPropRowTimestampTgt, L"Opened");
    parent->SetProperty(fiFormRow::kPropRowTimestamp, c.parentStamp);
    fiText* opened = builder.Text(L"Opened");
    opened->SetProperty(formItem::kPropFormat, L"%Y");
    // The key 1.1 puts this row under row 1, which makes Case its parent. It shares the parent's
    // top and takes half of its height.
    fiFormRow* child = builder.Row(L"Event", L"1.1", L"1.1", 0, kPageTop, kRowHeight);
    child->SetProperty(fiFormRow::kPropRowTimestampTgt, L"Started");
    child->SetProperty(fiFormRow::kPropRowTimestamp, c.childStamp);
    fiText* started = builder.Text(L"Started");
    started->SetProperty(formItem::kPropFormat, L"%Y");
    builder.Entry()->LayoutFormRows();
    kParentResources resources = ResourcesOf(*builder.Page());
    // Only the event context is taken away. Both rows still get their stamps then, but neither
    // target text is filled.
    if (!c.eventContext) resources.eventContext = nullptr;

    child->ApplyTimestamps(&resources);

    // Compares two truth values: the text must be empty exactly when the case says the target was
    // not set.
    EXPECT_EQ(started->Qry_Text().empty(), !c.childTargetSet);
    // Holds in each case, either through the earlier 99 or through a new stamp.
    EXPECT_FALSE(child->Qry_Property(fiFormRow::kPropRowTimestamp).empty());
    if (c.parentStamped) {
      EXPECT_FALSE(parent->Qry_Property(fiFormRow::kPropRowTimestamp).empty());
      // The parent's stamp and its target are checked apart, because without an event context the
      // stamp is new while Opened stays empty.
      EXPECT_EQ(opened->Qry_Text().empty(), !c.eventContext);
    } else {
      EXPECT_EQ(parent->Qry_Property(fiFormRow::kPropRowTimestamp), c.parentStamp);
      EXPECT_EQ(opened->Qry_Text(), L"");
    }
  }
}

// ---- The remember path ----

TEST_F(RowRemember, ThePathReplacesItsMacrosWithSafeValuesInsideTheDataFolders) {
  // Letters written in the path itself end up in lower case, while macro values keep theirs:
  // "\Saved\" and ".XML" become "\saved\" and ".xml", but Witness and Fire stay. In values, ".."
  // becomes one underscore and each separator another, so the tag "../x" turns into "__x" after
  // the underscore of the default name. Bad characters are replaced only in values; written in the
  // path's file part they lead to no path at all. A path that leaves the data folder is refused
  // even when it comes back into it.
  struct Case {
    const char* what;
    const wchar_t* path;  // RowRememberPath
    const wchar_t* tag;   // the row's saved Name
    const wchar_t* form;  // the page's name in the formset
    int folder;           // 0: no path, 1: user data, 2: program data
    const wchar_t* rest;  // after the folder and its backslash
  } cases[] = {
      {"default", L"", L"Witness", L"Incident", 1, L"Fire_Incident_Witness.xml"},
      {"blank is the default", L"  ", L"Witness", L"Incident", 1, L"Fire_Incident_Witness.xml"},
      {"macros in any case", L" &FLDRPGMDATA\\Saved\\&TagName-&FORMNAME-&formSetName.XML ",
       L"Witness", L"Incident", 2, L"saved\\Witness-Incident-Fire.xml"},
      {"slash as separator", L"&fldruserdata/&tagname.xml", L"Witness", L"Incident", 1,
       L"Witness.xml"},
      {"tag climbing out", L"", L"../x", L"Incident", 1, L"Fire_Incident___x.xml"},
      {"tag of dots", L"", L"..", L"Incident", 1, L"Fire_Incident__.xml"},
      {"tag with a backslash", L"", L"..\\..\\x", L"Incident", 1, L"Fire_Incident_____x.xml"},
      {"tag with reserved characters", L"", L"a<b>c:d\"e|f?g*h", L"Incident", 1,
       L"Fire_Incident_a_b_c_d_e_f_g_h.xml"},
      {"tag with control characters", L"", L"a\tb\x7f", L"Incident", 1, L"Fire_Incident_a_b_.xml"},
      {"form name with separators", L"", L"Witness", L"North/South\\East", 1,
       L"Fire_North_South_East_Witness.xml"},
      {"a value is not expanded again", L"", L"&formname", L"Incident", 1,
       L"Fire_Incident_&formname.xml"},
      {"a reserved character in the file part", L"&fldruserdata\\what?.xml", L"Witness",
       L"Incident", 0, L""},
      {"a control character in the file part", L"&fldruserdata\\a\tb.xml", L"Witness", L"Incident",
       0, L""},
      {"a device name", L"&fldruserdata\\&tagname", L"CON", L"Incident", 0, L""},
      {"no file name", L"&fldruserdata\\&tagname", L"", L"Incident", 0, L""},
      {"the folder climbs out", L"&fldruserdata\\..\\&tagname.xml", L"Witness", L"Incident", 0,
       L""},
      {"climbs out and back", L"&fldruserdata\\..\\user data\\&tagname.xml", L"Witness",
       L"Incident", 0, L""},
      {"another folder", L"c:\\temp\\&tagname.xml", L"Witness", L"Incident", 0, L""},
      {"the file system root", L"/&tagname.xml", L"Witness", L"Incident", 0, L""},
      {"no folder", L"&tagname.xml", L"Witness", L"Incident", 0, L""},
      {"a data folder not at the start", L"x\\&fldruserdata\\&tagname.xml", L"Witness", L"Incident",
       0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a page of its own, so no property set for one case reaches the next.
    kDrawing* page = CasePage({L""});
    page->SetProperty(formItem::kPropNameInFormset, c.form);
    fiFormRow* row = RowOf(*page, L"Witness");
    ASSERT_NE(row, nullptr);
    row->SetProperty(fiFormRow::kPropRowRememberPath, c.path);
    // The tag comes from the saved name, not the current one. The row is therefore looked up as
    // "Witness" first and given its tag afterwards.
    row->SetProperty(formItem::kPropSavedName, c.tag);
    kParentResources resources = ResourcesOf(*page);
    // Stays empty for folder 0, which is how the row reports that it has no usable path.
    std::wstring expected;
    if (c.folder == 1) expected = globals_.userDataFolder + L"\\" + c.rest;
    if (c.folder == 2) expected = globals_.dataFolder + L"\\" + c.rest;
    EXPECT_EQ(row->Qry_RememberFilePath(&resources), expected);
  }
}

TEST_F(RowRemember, WithoutTheDataFolderThereIsNoPath) {
  // Cleared after SetUp, so the folder is read when the path is asked for. Plain replacement would
  // give "\Witness.xml" here, a path outside both data folders; the row must answer with no path
  // instead.
  globals_.dataFolder.clear();
  kDrawing* page = CasePage({L""});
  fiFormRow* row = RowOf(*page, L"Witness");
  ASSERT_NE(row, nullptr);
  row->SetProperty(fiFormRow::kPropRowRememberPath, L"&fldrpgmdata\\&tagname.xml");
  kParentResources resources = ResourcesOf(*page);
  EXPECT_EQ(row->Qry_RememberFilePath(&resources), L"");
}

// ---- Questions ----

TEST_F(RowRemember, TheQuestionDependsOnTheDirectionAndWhetherTheRowHoldsValues) {
  // Saving asks in both states, with a different question for each. Loading asks only when there
  // are values to lose, so an empty row gives an empty text, meaning no question. Witness holds no
  // text of its own: the name sits in the Person row below it, so nested rows count.
  struct Case {
    const char* what;
    bool saving;
    const wchar_t* name;  // the only witness
    const wchar_t* expected;
  } cases[] = {
      {"saving an empty row", true, L"", L"#5376"},
      {"saving a filled row", true, L"Ann", L"#5377"},
      {"loading into a filled row", false, L"Ann", L"#5378"},
      {"loading into an empty row", false, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the row's own tree counts: the signature after it is filled.
    kDrawing* page = CasePage({c.name}, L"A. Officer");
    kParentResources resources = ResourcesOf(*page);
    EXPECT_EQ(RowOf(*page, L"Witness")->Qry_RememberQuestion(&resources, c.saving), c.expected);
  }
}

// ---- Saving and loading ----

TEST_F(RowRemember, SavedValuesLoadBackIntoTheRowWhateverItsOccurrences) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  // Two occurrences, one with characters that XML must escape, so the file shows both the repeated
  // row and the escaping when it is read back.
  kDrawing* saved = CasePage({L"Ann", L"Bob <&>"}, L"A. Officer");
  kParentResources savedResources = ResourcesOf(*saved);
  fiFormRow* row = RowOf(*saved, L"Witness");
  const std::wstring path = row->Qry_RememberFilePath(&savedResources);
  ASSERT_EQ(path, UserData(L"Fire_Incident_Witness.xml"));
  ASSERT_TRUE(row->RememberSave(path, &savedResources));
  // The same file as path, spelled for the file system library.
  const fs::path file = tree_.Root() / "user data" / "Fire_Incident_Witness.xml";
  ASSERT_TRUE(fs::is_regular_file(file));
  EXPECT_TRUE(test::XmlLintAccepts(file.string()));

  // The file holds two occurrences, so the cases make the load add one, keep the number, and drop
  // two of four.
  struct Case {
    const char* what;
    Texts before;
  } cases[] = {
      {"one empty occurrence", {L""}},
      {"as many", {L"X", L"Y"}},
      {"further occurrences are reset first", {L"X", L"Y", L"Z", L"W"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kDrawing* page = CasePage(c.before, L"Other");
    kParentResources resources = ResourcesOf(*page);
    EXPECT_TRUE(RowOf(*page, L"Witness")->RememberLoad(path, &resources));
    EXPECT_EQ(TextsOf(*page, L"Name"), (Texts{L"Ann", L"Bob <&>"}));
    // The texts alone could match while an emptied Person row was left over, so the rows are
    // counted as well.
    EXPECT_EQ(Named(*page, L"Person").size(), 2U);
    // Only the row is read: the signature after it keeps its own value and moves with the rows.
    EXPECT_EQ(TextsOf(*page, L"Signature"), (Texts{L"Other"}));
    // Closing keeps its key although the number of occurrences before it has changed.
    EXPECT_EQ(RowOf(*page, L"Closing")->Qry_Property(kShape::kPropRowKey), L"2");
  }

  // Saving the emptied row replaces the file with the empty values.
  kDrawing* empty = CasePage({L""});
  kParentResources emptyResources = ResourcesOf(*empty);
  // Writes to the path that holds Ann and Bob, so what is loaded next shows whether the old
  // content is gone.
  EXPECT_TRUE(RowOf(*empty, L"Witness")->RememberSave(path, &emptyResources));
  EXPECT_TRUE(test::XmlLintAccepts(file.string()));
  kDrawing* page = CasePage({L"X", L"Y"});
  kParentResources resources = ResourcesOf(*page);
  EXPECT_TRUE(RowOf(*page, L"Witness")->RememberLoad(path, &resources));
  // The empty value is loaded as well: X is cleared rather than kept, and the second occurrence
  // disappears.
  EXPECT_EQ(TextsOf(*page, L"Name"), (Texts{L""}));
}

TEST_F(RowRemember, SavingAndLoadingDoNothingWithoutWhatTheyNeedAndReportFileFailures) {
  kDrawing* source = CasePage({L"Ann"});
  kParentResources sourceResources = ResourcesOf(*source);
  const std::wstring good = UserData(L"good.xml");
  // A good file is needed for the "no template page" case below, where only the page name may
  // stand in the way of loading.
  ASSERT_TRUE(RowOf(*source, L"Witness")->RememberSave(good, &sourceResources));
  ASSERT_TRUE(fs::is_regular_file(tree_.Root() / "user data" / "good.xml"));

  // Saving without a layer does nothing and is no failure; a folder that is not there is.
  {
    // The copy loses only its drawing and keeps the layer pointer; that is enough for RememberSave
    // to write nothing and still return true.
    kParentResources noPage = sourceResources;
    noPage.drawing = nullptr;
    std::wstring error;
    EXPECT_TRUE(RowOf(*source, L"Witness")->RememberSave(UserData(L"none.xml"), &noPage, &error));
    EXPECT_FALSE(fs::exists(tree_.Root() / "user data" / "none.xml"));
    EXPECT_EQ(error, L"");
    const std::wstring missing = UserData(L"missing\\x.xml");
    // The missing folder is not created on the way. error was still empty after the call before,
    // so its text must come from this one.
    EXPECT_FALSE(RowOf(*source, L"Witness")->RememberSave(missing, &sourceResources, &error));
    EXPECT_FALSE(fs::exists(tree_.Root() / "user data" / "missing"));
    EXPECT_FALSE(error.empty());
  }

  // Loading: no file and no template page load nothing silently; a file that does not parse is
  // reported with its path and leaves the row as it was.
  tree_.WriteFile("user data/broken.xml", "<Witness><Person>");
  // The path is a std::wstring because it depends on the temporary folder and is built at run
  // time.
  struct Case {
    const char* what;
    std::wstring path;
    const wchar_t* formName;  // the page's name in the formset
    bool fails;
  } cases[] = {
      {"no file", UserData(L"absent.xml"), L"Incident", false},
      {"not XML", UserData(L"broken.xml"), L"Incident", true},
      {"no template page", good, L"Unknown", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kDrawing* page = CasePage({L"X", L"Y"});
    page->SetProperty(formItem::kPropNameInFormset, c.formName);
    kParentResources resources = ResourcesOf(*page);
    std::wstring error;
    EXPECT_EQ(RowOf(*page, L"Witness")->RememberLoad(c.path, &resources, &error), !c.fails);
    // Both names must survive in each case, so the existing occurrences may not be reset until the
    // file has been parsed and the template page found.
    EXPECT_EQ(TextsOf(*page, L"Name"), (Texts{L"X", L"Y"}));
    if (c.fails) {
      // Searching backward from position 0 can match only at the very start, so a result of 0
      // means the message begins with this code; the rest of its text is not compared.
      EXPECT_EQ(error.rfind(L"#5884", 0), 0U) << fw::WideToUtf8(error);
    } else {
      EXPECT_EQ(error, L"");
    }
  }
}

}  // namespace
}  // namespace forms_items_row_remember_test
