// Deleting templates and editing their properties over real folders: the edit check, refusals
// of folders that cannot be written and of unreachable network paths, converted legacy
// templates, files removed by hand, and the properties dialog's round from the file to the
// file and the row, each time with the sqlite3 shell's view of the row.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "templates/TemplateCatalogue.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateFiles.h"

namespace templates_editing_test {
namespace {

namespace fs = std::filesystem;
using templates_test::ReadText;
using templates_test::TemplateSvg;

// One message box: the text, the further texts of an enhanced box, the flags.
struct Shown {
  std::wstring text;
  std::vector<std::wstring> further;
  unsigned flags = 0;
  // Equality covers the further texts in order, so two boxes with swapped lines differ.
  bool operator==(const Shown&) const = default;
};

// googletest finds this by argument-dependent lookup and uses it in failure messages, so a wrong
// box prints as readable text instead of raw bytes.
void PrintTo(const Shown& shown, std::ostream* os) {
  *os << "{" << fw::WideToUtf8(shown.text);
  for (const std::wstring& line : shown.further) *os << " | " << fw::WideToUtf8(line);
  *os << " flags " << shown.flags << "}";
}

// Texts of the string table as the English library has them.
std::optional<std::wstring> English(unsigned id) {
  namespace str = ids::strings;
  switch (id) {
    case str::kUnableToEditTemplate:
      return L"Unable to edit template.";
    case str::kTemplateFileNameLine:
      // The %1 is the place for the path; FileReport builds the filled-in form that the tests
      // expect.
      return L"Filename: %1";
    case str::kTemplateOnUnavailableDrive:
      return L"Template file is in an unavailable network drive.";
    case str::kTemplateNotInDatabase:
      return L"Template not found in database.";
    case str::kUnableToDeleteTemplateFile:
      return L"Unable to delete template file.";
    case str::kNoPermissionToEditTemplate:
      return L"You do not have permission to edit this template";
    default:
      // An id without a case gets a visible text, so id 7 would show up as "string 7" in a failed
      // comparison instead of passing as blank.
      return L"string " + std::to_wstring(id);
  }
}

class TemplateEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals_.userDataFolder = tree_.Path("User");
    fw::StringTable::SetProvider(English);
    tree_.MakeDir("T/Roads");
    // The folder must stay the one that Row opens with the shell, System/DB under the tree's root.
    manager_ = std::make_unique<CTemplateDatabaseManager>(tree_.Path("System") + L"\\DB", L"", L"");
    ASSERT_TRUE(manager_->CreateTemplateDatabase());
    TemplateEditUi ui;
    ui.showMessage = [this](const std::wstring& text, unsigned flags) {
      // A plain box is stored with an empty list of further texts, which is how a test tells it
      // from an enhanced one.
      shown_.push_back({text, {}, flags});
      return fw::kIdOk;
    };
    ui.showEnhanced = [this](const std::wstring& text, const std::vector<std::wstring>& further,
                             unsigned flags) {
      shown_.push_back({text, further, flags});
    };
    ui.editProperties = [this](fw::XmlDocument& document, const TemplatePropertiesFields& fields,
                               const std::set<std::string>& groups) {
      dialogFields_ = fields;
      dialogGroups_ = groups;
      ++dialogRuns_;
      if (!answerOk_) return false;
      EXPECT_TRUE(document.FindElem(L"/svg/metadata/template"));
      // FindElem has moved the document to the template element, and the attribute is set there.
      // Only sgroup changes, so name, description and keywords must come through a save as they
      // were.
      EXPECT_TRUE(document.SetAttrib(L"sgroup", newGroup_));
      return true;
    };
    manager_->SetEditUi(ui);
  }
  void TearDown() override {
    // The manager goes first, while the fixture members that its callbacks write to are still
    // alive. The string provider is static state, and clearing it keeps this test's texts out of
    // the next one.
    manager_->CloseTemplateDatabase();
    manager_.reset();
    fw::StringTable::SetProvider({});
  }

  // The narrow form of a tree path, used both to store a template and to look it up, so the two
  // calls agree on the key.
  std::string Path(const std::string& relative) const {
    return fw::WideToFileName(tree_.Path(relative));
  }
  bool Exists(const std::string& relative) const { return fs::exists(tree_.Root() / relative); }
  // An SVG template in the folder with its row; answers the row's id.
  std::string Template(const std::string& relative, const std::string& attributes) {
    // The file has to be there before PutTemplate, which fills the row from it.
    tree_.WriteFile(relative, TemplateSvg(attributes));
    EXPECT_TRUE(manager_->PutTemplate(Path(relative), ""));
    return IdOf(relative);
  }
  std::string IdOf(const std::string& relative) {
    std::string error;
    return manager_->Access().FindTemplateId(Path(relative), error);
  }
  // A legacy document of the type beside the template.
  void Legacy(const std::string& relative, int type = CDravelinDoc::kTypeDiagramTemplate) {
    // WriteFile makes the file and its folders and gives the path; StoreToLegacyFile then puts the
    // document into it.
    const std::wstring path = tree_.WriteFile(relative);
    CDravelinDoc doc;
    // The type inside the document, not the extension, decides whether a deletion may take the
    // file: template and scene workbook go, a case stays.
    doc.SetPropertyInt(docprop::kDocType, type);
    std::wstring error;
    // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(doc.StoreToLegacyFile(path, error)) << fw::WideToUtf8(error);
  }
  // The row of the id as the sqlite3 shell shows it: "groupName|name", empty without a row.
  std::string Row(const std::string& id) const {
    // The shell is a connection of its own, so it sees committed changes only. The id goes into
    // the SQL as it is and must be a row number.
    const test::ToolResult result = templates_test::Shell(
        tree_.Root() / "System/DB/svgTemplates.db",
        "SELECT groupName || '|' || name FROM template WHERE rowid = " + id + ";");
    EXPECT_EQ(result.status, 0);
    // The shell ends each row with a newline, which is cut off here. Without a row there is no
    // output, and the answer is empty.
    std::string row = result.out;
    while (!row.empty() && row.back() == '\n') row.pop_back();
    return row;
  }
  // Expected plain box for a file that could not be handled: the message, a line break, then the
  // file name line with the path.
  Shown FileReport(const std::wstring& message, const std::string& relative) const {
    return {message + L"\nFilename: " + tree_.Path(relative), {}, fw::kMbIconError};
  }
  // Expected enhanced box for a refused edit or deletion: the reason is the main text, the general
  // line and the path follow as further texts.
  Shown Refusal(const std::wstring& reason, const std::wstring& path) const {
    return {reason, {L"Unable to edit template.", path}, fw::kMbIconError};
  }

  // Members are destroyed in reverse order, so the tree outlives the manager whose database lies
  // in it.
  test::TempTree tree_;
  kGlobals globals_;
  std::unique_ptr<CTemplateDatabaseManager> manager_;
  std::vector<Shown> shown_;
  TemplatePropertiesFields dialogFields_;
  std::set<std::string> dialogGroups_;
  int dialogRuns_ = 0;
  bool answerOk_ = true;
  std::wstring newGroup_ = L"Bridges";
};

TEST_F(TemplateEditingTest, EditCheckByPlaceAndFolder) {
  tree_.WriteFile("T/Roads/plan.svg", "<svg/>");
  struct Case {
    const char* name;
    std::wstring path;
    bool editable;
    // The text expected after the call. "before" is the value put in beforehand, so it means that
    // the check left the reason alone.
    std::wstring reason;
  };
  // The folder decides, not the file: gone.svg is missing but editable in T/Roads, because a
  // converted legacy template has no SVG file yet and can still be edited. T/None is never made,
  // so the same name is refused there.
  const Case cases[] = {
      {"an existing file in a writable folder", tree_.Path("T/Roads/plan.svg"), true, L"before"},
      {"a missing file on a local folder", tree_.Path("T/Roads/gone.svg"), true, L"before"},
      {"a local folder that does not exist", tree_.Path("T/None/gone.svg"), false,
       L"You do not have permission to edit this template"},
      {"a network path", L"\\\\server\\share\\plan.svg", false,
       L"Template file is in an unavailable network drive."},
      {"no path at all", L"", false, L"Template file is in an unavailable network drive."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, so a reason from the case before cannot pass for this one's.
    std::wstring reason = L"before";
    EXPECT_EQ(CanEditTemplateFile(c.path, reason), c.editable);
    EXPECT_EQ(reason, c.reason);
  }
}

TEST_F(TemplateEditingTest, DeleteRemovesFileAndRow) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  const std::string id = Template("T/Roads/plan.svg", "sgroup=\"Roads\" sname=\"Plan\"");
  // Shows that the row exists first; otherwise the empty row after the deletion would prove
  // nothing.
  ASSERT_EQ(Row(id), "Roads|Plan");
  EXPECT_TRUE(manager_->DeleteTemplate(id));
  EXPECT_FALSE(Exists("T/Roads/plan.svg"));
  EXPECT_EQ(Row(id), "");
  EXPECT_EQ(shown_, std::vector<Shown>{});
}

TEST_F(TemplateEditingTest, DeleteWithLegacyCounterparts) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  struct Case {
    const char* name;
    bool svgFile;
  };
  // A converted legacy template has no SVG file; beside one both go (left, the next update
  // would bring the template back). The case of the same name never goes.
  for (const Case c : {Case{"converted legacy template", false}, Case{"SVG and legacy", true}}) {
    SCOPED_TRACE(c.name);
    const std::string id = Template("T/Roads/plan.svg", "sgroup=\"Roads\" sname=\"Plan\"");
    // Removed only after the row is stored, which leaves what a conversion leaves: a row under the
    // SVG path and legacy files beside it.
    if (!c.svgFile) fs::remove(tree_.Root() / "T/Roads/plan.svg");
    Legacy("T/Roads/plan.dvdt");
    Legacy("T/Roads/plan.kvd", CDravelinDoc::kTypeSceneWorkbook);
    Legacy("T/Roads/plan.qtv", CDravelinDoc::kTypeCase);
    EXPECT_TRUE(manager_->DeleteTemplate(id));
    EXPECT_FALSE(Exists("T/Roads/plan.svg"));
    EXPECT_FALSE(Exists("T/Roads/plan.dvdt"));
    EXPECT_FALSE(Exists("T/Roads/plan.kvd"));
    EXPECT_TRUE(Exists("T/Roads/plan.qtv"));
    EXPECT_EQ(Row(id), "");
    // The list is not cleared between the cases, so a box from the first one would fail the second
    // as well.
    EXPECT_EQ(shown_, std::vector<Shown>{});
    // The case file survives the deletion by design and is taken away by hand, so that the next
    // round starts with an empty folder.
    fs::remove(tree_.Root() / "T/Roads/plan.qtv");
  }
}

TEST_F(TemplateEditingTest, DeleteOfFileRemovedByHandIsReportedAndKeepsRow) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  const std::string id = Template("T/Roads/plan.svg", "sgroup=\"Roads\" sname=\"Plan\"");
  // With no legacy file beside it, nothing is left to delete. That separates this from a converted
  // template, whose missing SVG file is no error.
  fs::remove(tree_.Root() / "T/Roads/plan.svg");
  EXPECT_FALSE(manager_->DeleteTemplate(id));
  EXPECT_EQ(shown_,
            std::vector<Shown>{FileReport(L"Unable to delete template file.", "T/Roads/plan.svg")});
  EXPECT_EQ(Row(id), "Roads|Plan");
}

TEST_F(TemplateEditingTest, NetworkPathAndMissingRowAreRefused) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  const std::wstring network = L"\\\\server\\share\\plan.svg";
  TemplateFileMetadata metadata;
  metadata.templateAttributes = {{"sname", "Net"}, {"sgroup", "Roads"}};
  metadata.sourceFile = fw::WideToUtf8(network);
  metadata.svgText = TemplateSvg("sgroup=\"Roads\" sname=\"Net\"");
  std::string error;
  // The row is put in through the access layer, because PutTemplate would need a file that can be
  // read at the network path.
  ASSERT_EQ(manager_->Access().InsertTemplateRow(metadata, error), kTemplateOk) << error;
  const std::string id = manager_->Access().FindTemplateId(metadata.sourceFile, error);
  const std::wstring unavailable = L"Template file is in an unavailable network drive.";

  EXPECT_FALSE(manager_->DeleteTemplate(id));
  EXPECT_FALSE(manager_->ShowEditTemplateProperties(id));
  // The new database holds a single row, so 9999 has none. The deletion then works with an empty
  // path and gives the reason that the edit check gives for no path at all.
  EXPECT_FALSE(manager_->DeleteTemplate("9999"));
  EXPECT_FALSE(manager_->ShowEditTemplateProperties("9999"));
  EXPECT_EQ(shown_,
            (std::vector<Shown>{Refusal(unavailable, network), Refusal(unavailable, network),
                                Refusal(unavailable, L""), Refusal(L"", L"")}));
  EXPECT_EQ(Row(id), "Roads|Net");
  EXPECT_EQ(dialogRuns_, 0);
}

TEST_F(TemplateEditingTest, UnwritableFolderIsRefused) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  // Permission bits do not hold root back, so the refusal could not be seen.
  if (test::RunningAsRoot()) GTEST_SKIP() << "root writes into any folder";
  const std::string id = Template("T/Roads/plan.svg", "sgroup=\"Roads\" sname=\"Plan\"");
  const std::string before = ReadText(Path("T/Roads/plan.svg"));
  // Read and execute without write: the file can still be found and read, but no entry can be
  // added to the folder or removed from it.
  fs::permissions(tree_.Root() / "T/Roads", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(manager_->DeleteTemplate(id));
  EXPECT_FALSE(manager_->ShowEditTemplateProperties(id));
  // Given back before the checks, so that the tree can be removed at the end whatever they find.
  fs::permissions(tree_.Root() / "T/Roads", fs::perms::owner_all);
  const Shown refusal =
      Refusal(L"You do not have permission to edit this template", tree_.Path("T/Roads/plan.svg"));
  EXPECT_EQ(shown_, (std::vector<Shown>{refusal, refusal}));
  EXPECT_EQ(ReadText(Path("T/Roads/plan.svg")), before);
  EXPECT_EQ(Row(id), "Roads|Plan");
  EXPECT_EQ(dialogRuns_, 0);
}

TEST_F(TemplateEditingTest, EditWritesFileAndRow) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  // A second template in another group, so that the dialog's group list has more to show than the
  // edited template's own group.
  Template("T/Roads/other.svg", "sgroup=\"Streets\" sname=\"Other\"");
  const std::string name60(60, 'n');
  const std::string id =
      Template("T/Roads/plan.svg",
               "sgroup=\"Roads\" sname=\"" + name60 + "\" sdescription=\"Wide\" skeywords=\"a;b\"");
  Legacy("T/Roads/plan.dvdt");
  EXPECT_TRUE(manager_->ShowEditTemplateProperties(id));
  EXPECT_EQ(dialogFields_.name, std::wstring(50, L'n'));
  EXPECT_EQ(dialogFields_.description, L"Wide");
  EXPECT_EQ(dialogFields_.keywords, L"a;b");
  EXPECT_EQ(dialogFields_.group, L"Roads");
  EXPECT_EQ(dialogGroups_, (std::set<std::string>{"Roads", "Streets"}));
  // Loaded afresh from disk, so the check sees what was saved and not a document in memory.
  fw::XmlDocument file;
  ASSERT_TRUE(file.Load(tree_.Path("T/Roads/plan.svg")));
  ASSERT_TRUE(file.FindElem(L"/svg/metadata/template"));
  EXPECT_EQ(file.GetAttrib(L"sgroup"), L"Bridges");
  EXPECT_EQ(Row(id), "Bridges|" + name60);
  // Saved over the legacy file's twin: the legacy file goes.
  EXPECT_FALSE(Exists("T/Roads/plan.dvdt"));
  EXPECT_EQ(shown_, std::vector<Shown>{});
}

TEST_F(TemplateEditingTest, EditReadsTheFileNotTheStoredCopy) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  const std::string id = Template("T/Roads/plan.svg", "sgroup=\"Roads\" sname=\"Plan\"");
  // Changed since the scan: a new name and a drawing the row does not have.
  tree_.WriteFile("T/Roads/plan.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"1\"><metadata>"
                  "<template sgroup=\"Roads\" sname=\"Renamed\"/></metadata><g><g "
                  "data-dojo-attach-point=\"viewport\"><circle r=\"4\"/></g></g></svg>");
  EXPECT_TRUE(manager_->ShowEditTemplateProperties(id));
  EXPECT_EQ(dialogFields_.name, L"Renamed");
  const std::string text = ReadText(Path("T/Roads/plan.svg"));
  // The row's stored copy has no circle, so a save based on it would have lost the drawing.
  EXPECT_NE(text.find("<circle r=\"4\""), std::string::npos) << text;
  // The name comes from the changed file and the group from the dialog: both reach the row in one
  // save.
  EXPECT_EQ(Row(id), "Bridges|Renamed");
}

TEST_F(TemplateEditingTest, EditOfConvertedLegacyTemplateWritesItsFile) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  const std::string id = Template("T/Roads/plan.svg", "sgroup=\"Roads\" sname=\"Plan\"");
  // From here on the row's stored copy is the only source for the dialog's fields, so "Plan" must
  // come from it.
  fs::remove(tree_.Root() / "T/Roads/plan.svg");
  Legacy("T/Roads/plan.kvd", CDravelinDoc::kTypeSceneWorkbook);
  EXPECT_TRUE(manager_->ShowEditTemplateProperties(id));
  EXPECT_EQ(dialogFields_.name, L"Plan");
  // ReadText gives an empty text for a missing file, so the file's presence is asserted first.
  ASSERT_TRUE(Exists("T/Roads/plan.svg"));
  EXPECT_NE(ReadText(Path("T/Roads/plan.svg")).find("sgroup=\"Bridges\""), std::string::npos);
  EXPECT_FALSE(Exists("T/Roads/plan.kvd"));
  EXPECT_EQ(Row(id), "Bridges|Plan");
}

TEST_F(TemplateEditingTest, CancelChangesNothing) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  const std::string id = Template("T/Roads/plan.svg", "sgroup=\"Roads\" sname=\"Plan\"");
  Legacy("T/Roads/plan.dvdt");
  const std::string before = ReadText(Path("T/Roads/plan.svg"));
  answerOk_ = false;
  EXPECT_FALSE(manager_->ShowEditTemplateProperties(id));
  // The dialog did open, so the false answer comes from the cancel and not from a refusal
  // beforehand.
  EXPECT_EQ(dialogRuns_, 1);
  EXPECT_EQ(ReadText(Path("T/Roads/plan.svg")), before);
  EXPECT_TRUE(Exists("T/Roads/plan.dvdt"));
  EXPECT_EQ(Row(id), "Roads|Plan");
}

TEST_F(TemplateEditingTest, UnreadableTemplateIsReported) {
  const std::string id = Template("T/Roads/plan.svg", "sgroup=\"Roads\" sname=\"Plan\"");
  // Overwritten after the row was stored. The row still holds a good copy, but the manager does
  // not fall back on it while the file exists.
  tree_.WriteFile("T/Roads/plan.svg", "not xml <");
  EXPECT_FALSE(manager_->ShowEditTemplateProperties(id));
  // A plain report, not a refusal: the folder can be written, so the edit check passes and the
  // failure comes from reading the file.
  EXPECT_EQ(shown_,
            std::vector<Shown>{FileReport(L"Unable to edit template.", "T/Roads/plan.svg")});
  EXPECT_EQ(dialogRuns_, 0);
}

}  // namespace
}  // namespace templates_editing_test
