// The template database manager over a profile and a temporary tree: the requests the profile
// carries to the next folder run (read back from the INI file), the folders a run registers and
// the order that decides their groups, removed and problem folders, re-creating the database,
// and the queries with their logged errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "fw/core/IniFile.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateFiles.h"

namespace templates_template_manager_test {
namespace {

using templates_test::TemplateSvg;

// Tests work on one manager at a time over a fresh temporary tree. Start writes the profile and
// builds the store and manager on it; InFile then reads the INI text back, so a request can be
// checked where the next start will look for it. The profile path is process-wide state, which is
// why TearDown clears it.
class TemplateManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Takes things down in the reverse of the order in Start: the manager, then the store, then
    // the profile path.
    manager_.reset();
    store_.reset();
    fw::Profile::SetPath(L"");
  }

  // A profile of the text, a settings store on it, and a manager over the tree's folders.
  CTemplateDatabaseManager& Start(const std::string& profile, const std::wstring& previous = {}) {
    // Start is called several times within some tests. The earlier pair goes before the profile is
    // overwritten, so a reference returned by an earlier call is dead from here on.
    manager_.reset();
    store_.reset();
    profile_ = tree_.WriteFile("app.ini", profile);
    fw::Profile::SetPath(profile_);
    // The store takes no path as an argument and works on the profile that is set, so SetPath has
    // to come first.
    store_ = std::make_unique<CKVSettings>();
    manager_ = std::make_unique<CTemplateDatabaseManager>(
        DbFolder(), previous, tree_.Path("System") + L"\\Templates\\Data\\en-US\\");
    return *manager_;
  }
  // Another start on the same profile and database.
  CTemplateDatabaseManager& Restart() {
    // Without this line the old manager would still be alive while the assignment below replaces
    // its store.
    manager_.reset();
    store_ = std::make_unique<CKVSettings>();
    // Needs no examples folder, since the test that restarts only creates the database and runs no
    // folders.
    manager_ = std::make_unique<CTemplateDatabaseManager>(DbFolder(), L"", L"");
    return *manager_;
  }
  std::wstring DbFolder() const { return tree_.Path("System") + L"\\Templates\\DB"; }
  std::filesystem::path DbFile() const {
    // The same folder as DbFolder(), written with forward slashes because std::filesystem is asked
    // about it directly.
    return tree_.Root() / "System/Templates/DB/svgTemplates.db";
  }
  // The key's text in the INI file itself.
  std::optional<std::string> InFile(const char* section, const char* key) const {
    // Goes past the store and the manager to the file. A missing key gives nullopt, which the
    // tests keep apart from a key that holds "0".
    const auto value = fw::IniFile::Find(profile_, fw::Utf8ToWide(section), fw::Utf8ToWide(key));
    return value ? std::optional<std::string>(fw::WideToUtf8(*value)) : std::nullopt;
  }
  // Creates the folder and returns its name in the narrow form used both in the profile text and
  // as key of GetTemplateFolders.
  std::string Folder(const std::string& relative) const {
    return fw::WideToFileName(tree_.MakeDir(relative));
  }
  // Must equal the third argument in Start down to the trailing backslash, as the sets and maps
  // compare plain strings. It does not create the folder: a test that wants it registered calls
  // MakeDir first, otherwise a run puts it in the removed set.
  std::string Examples() const {
    return fw::WideToFileName(tree_.Path("System") + L"\\Templates\\Data\\en-US\\");
  }

  // Declared first and so destroyed last: the files outlast the store and the manager.
  test::TempTree tree_;
  std::wstring profile_;
  std::unique_ptr<CKVSettings> store_;
  std::unique_ptr<CTemplateDatabaseManager> manager_;
};

TEST_F(TemplateManagerTest, FirstStartAsksForAFullLoad) {
  CTemplateDatabaseManager& manager = Start("[PrivTemplates]\nLoadTemplates=0\n");
  EXPECT_TRUE(manager.CreateTemplateDatabase());
  EXPECT_TRUE(std::filesystem::is_regular_file(DbFile()));
  // The profile said 0; making a database that was not there turned it to 1. The update key was
  // absent and stays absent, so creation writes only the load request.
  EXPECT_EQ(InFile("PrivTemplates", "LoadTemplates"), "1");
  EXPECT_EQ(InFile("PrivTemplates", "UpdateTemplates"), std::nullopt);
  manager.CloseTemplateDatabase();

  // The next start finds the file and asks for nothing.
  ASSERT_TRUE(fw::IniFile::WriteString(profile_, L"PrivTemplates", L"LoadTemplates", L"0"));
  // The key was put back to 0 just before. Had the 1 of the first start stayed, a second request
  // could not be told from the old one. Restart destroys the object behind "manager", which must
  // not be used after this.
  EXPECT_TRUE(Restart().CreateTemplateDatabase());
  EXPECT_EQ(InFile("PrivTemplates", "LoadTemplates"), "0");
}

TEST_F(TemplateManagerTest, FolderRunServesOneRequest) {
  struct Case {
    const char* name;
    const char* profile;
    const char* load;
    const char* update;
  };
  // "LoadTemplates" wins; "UpdateTemplates" then waits for the next run.
  const Case cases[] = {
      {"both set: the load only", "LoadTemplates=1\nUpdateTemplates=1\n", "0", "1"},
      {"migration", "LoadTemplates=0\nUpdateTemplates=1\n", "0", "0"},
      {"neither", "LoadTemplates=0\nUpdateTemplates=0\n", "0", "0"},
  };
  // The order of the cases matters, because the database file stays in the tree from the first one
  // on. If "migration" came first, creating the file would raise LoadTemplates to 1, the run would
  // serve the load, and UpdateTemplates would stay at 1 instead of going to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTemplateDatabaseManager& manager = Start(std::string("[PrivTemplates]\n") + c.profile);
    ASSERT_TRUE(manager.CreateTemplateDatabase());
    // The served request is set back to 0 in the file. With both at 1 the load is served, leaving
    // 0 and 1; with only the update at 1 that one is served, leaving 0 and 0.
    manager.ProcessTemplateFolders();
    EXPECT_EQ(InFile("PrivTemplates", "LoadTemplates"), c.load);
    EXPECT_EQ(InFile("PrivTemplates", "UpdateTemplates"), c.update);
    manager.CloseTemplateDatabase();
  }
}

TEST_F(TemplateManagerTest, FoldersAndGroupsInRegistrationOrder) {
  const std::string a = Folder("T/a");
  const std::string b = Folder("T/b");
  const std::string c = Folder("T/c");
  const std::string d = Folder("T/d");
  const std::string e = Folder("T/e");
  // The examples folder has to exist here, or it would land in the removed set that the loop
  // expects to be empty.
  tree_.MakeDir("System/Templates/Data/en-US");
  struct Case {
    const char* name;
    std::string profile;
    std::map<std::string, std::string> folders;
  };
  // In the second case Folder1 is taken, then Folder4 and Folder5; Folder6 is missing and ends the
  // list, so Folder7 is not registered. In the third the empty Folder3 ends it before Folder4. The
  // folder listed twice keeps "First" because the base drawings are registered before the private
  // templates. A folder without a name key has the empty group.
  const Case cases[] = {
      {"Folder1 empty: Folder4 not read, Folder2 and Folder3 are",
       "[PrivTemplates]\nFolder2=" + a + "\nFolder2Name=Two\nFolder3=" + b + "\nFolder4=" + c +
           "\nFolder4Name=Four\n",
       {{a, "Two"}, {b, ""}}},
      {"Folder1 set: from Folder4 up to the first empty key",
       "[PrivTemplates]\nFolder1=" + a + "\nFolder1Name=One\nFolder4=" + b + "\nFolder5=" + c +
           "\nFolder7=" + d + "\n",
       {{a, "One"}, {b, ""}, {c, ""}}},
      {"base drawings from Folder1 up",
       "[BaseDrawings]\nFolder1=" + a + "\nFolder1Name=Base\nFolder2=" + b +
           "\nFolder3=\n"
           "Folder4=" +
           c + "\n",
       {{a, "Base"}, {b, ""}}},
      {"base drawings without Folder1", "[BaseDrawings]\nFolder2=" + a + "\n", {}},
      {"a folder twice keeps its first group",
       "[BaseDrawings]\nFolder1=" + a + "\nFolder1Name=First\n[PrivTemplates]\nFolder1=" + a +
           "\nFolder1Name=Second\nFolder2=" + e + "\nFolder2Name=E\n",
       {{a, "First"}, {e, "E"}}},
      {"folder aliases expanded",
       "[Symbolics]\nMine=" + fw::WideToFileName(tree_.Path("T")) +
           "\n[PrivTemplates]\nFolder1=&Mine\\d\n",
       {{fw::WideToFileName(tree_.Path("T")) + "\\d", ""}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new manager for each case, so folders registered by the one before do not show up in the
    // comparison.
    CTemplateDatabaseManager& manager = Start(k.profile);
    manager.ProcessTemplateFolders();
    std::map<std::string, std::string> expected = k.folders;
    // The examples folder is registered in each case, with no group, whatever the profile says;
    // even the case with no usable key has this one entry.
    expected.emplace(Examples(), "");
    EXPECT_EQ(manager.GetTemplateFolders(), expected);
    EXPECT_TRUE(manager.GetProblemPaths().empty());
    EXPECT_TRUE(manager.GetRemovedFolders().empty());
  }
}

TEST_F(TemplateManagerTest, MissingLocalFolderGoesToTheRemovedSet) {
  // Path only forms the name, so the folder does not exist. The examples folder is not made
  // either, which is why two entries are expected below.
  const std::string gone = fw::WideToFileName(tree_.Path("T/deleted"));
  CTemplateDatabaseManager& manager =
      Start("[PrivTemplates]\nFolder1=" + gone + "\nFolder1Name=Gone\n");
  manager.ProcessTemplateFolders();
  EXPECT_EQ(manager.GetTemplateFolders().count(gone), 0u);
  EXPECT_EQ(manager.GetRemovedFolders(), (std::set<std::string>{gone, Examples()}));
  // A later run keeps the set.
  manager.ProcessTemplateFolders();
  // The second run meets the same two missing folders, and the set still holds each once.
  EXPECT_EQ(manager.GetRemovedFolders().size(), 2u);
  // Marking and unmarking take wide paths while the set holds narrow ones. Both act at once,
  // without another run.
  manager.UnmarkFolderForRemoval(fw::Utf8ToWide(gone));
  manager.MarkFolderForRemoval(L"/other");
  EXPECT_EQ(manager.GetRemovedFolders(), (std::set<std::string>{"/other", Examples()}));
}

TEST_F(TemplateManagerTest, NoEarlierInstallationIsNoProblem) {
  tree_.MakeDir("System/Templates/Data/en-US");
  CTemplateDatabaseManager& manager = Start("", L"");
  ASSERT_TRUE(manager.CreateTemplateDatabase());
  // The capture starts after the database is made, so the count below is about the folder run
  // alone.
  const test::LogCapture log;
  manager.ProcessTemplateFolders();
  EXPECT_EQ(manager.GetTemplateFolders(), (std::map<std::string, std::string>{{Examples(), ""}}));
  EXPECT_TRUE(manager.GetProblemPaths().empty());
  EXPECT_EQ(log.CountSeverity(13), 0);
}

TEST_F(TemplateManagerTest, FolderThatCannotBeWrittenIsAProblemButRegistered) {
  tree_.MakeDir("System/Templates/Data/en-US");
  // With the escapes resolved this is \\server\share\Templates, a network path. Unlike a missing
  // local folder it stays registered and goes to the problem paths, not to the removed set.
  const std::string share = "\\\\server\\share\\Templates";
  CTemplateDatabaseManager& manager = Start("[PrivTemplates]\nFolder1=" + share + "\n");
  const test::LogCapture log;
  manager.ProcessTemplateFolders();
  EXPECT_EQ(manager.GetTemplateFolders().count(share), 1u);
  // Problem paths are kept wide, template folders narrow, hence the conversion of the same text.
  EXPECT_EQ(manager.GetProblemPaths(), (std::set<std::wstring>{fw::Utf8ToWide(share)}));
  EXPECT_EQ(log.Count(13, "kResult::Log",
                      "CTemplateDatabaseManager::CollectTemplateFoldersAndGroupNames : "),
            1);
  EXPECT_EQ(log.Count(13, "kResult::Log",
                      "(You do NOT have permission to write to this folder: " + share + ")"),
            1);
}

TEST_F(TemplateManagerTest, RefreshMakesTheDatabaseAnew) {
  CTemplateDatabaseManager& manager = Start("");
  ASSERT_TRUE(manager.CreateTemplateDatabase());
  const std::string path = fw::WideToFileName(
      tree_.WriteFile("T/Roads/t.svg", TemplateSvg("sgroup=\"Roads\" sname=\"t\"")));
  std::string error;
  ASSERT_EQ(manager.Access().PutTemplateFile(path, "", error), kTemplateOk);
  // Shows that the database holds something, so that the "[]" after the refresh proves the old
  // content is gone.
  ASSERT_NE(manager.GetTemplatesInGroup(""), "[]");
  ASSERT_TRUE(fw::IniFile::WriteString(profile_, L"PrivTemplates", L"LoadTemplates", L"0"));

  // With true the new database asks for an update and leaves LoadTemplates at the 0 written above,
  // although the file is made anew. With false, further down, it asks for the full load as on a
  // first start.
  manager.RefreshTemplateDatabase(true);
  EXPECT_EQ(manager.GetTemplatesInGroup(""), "[]");
  EXPECT_EQ(InFile("PrivTemplates", "UpdateTemplates"), "1");
  EXPECT_EQ(InFile("PrivTemplates", "LoadTemplates"), "0");
  manager.RefreshTemplateDatabase(false);
  EXPECT_EQ(InFile("PrivTemplates", "LoadTemplates"), "1");
  EXPECT_TRUE(std::filesystem::is_regular_file(DbFile()));
}

TEST_F(TemplateManagerTest, QueriesOfAnOpenDatabase) {
  CTemplateDatabaseManager& manager = Start("");
  ASSERT_TRUE(manager.CreateTemplateDatabase());
  const test::LogCapture log;
  // On an open database, finding nothing is no error: the lists come back as "[]", the SVG as an
  // empty text, and nothing is logged with severity 13.
  EXPECT_EQ(manager.GetTemplateSvg("4711"), L"");
  EXPECT_EQ(manager.GetTemplatesInGroup("Nothing"), "[]");
  EXPECT_EQ(manager.GetSearchTemplates("x", "", 20), "[]");
  EXPECT_EQ(manager.GetTemplatesByLocation(10, 10), "[]");
  EXPECT_EQ(manager.GetTemplateGroups(), "[]");
  std::set<std::string> groups;
  EXPECT_TRUE(manager.GetTemplateGroups(groups));
  EXPECT_EQ(log.CountSeverity(13), 0);

  const std::string path = fw::WideToFileName(
      tree_.WriteFile("T/Roads/t.svg", TemplateSvg("sgroup=\"Roads\" sname=\"t\"")));
  std::string error;
  ASSERT_EQ(manager.Access().PutTemplateFile(path, "", error), kTemplateOk);
  // The id is looked up by the path the file was put in with, as the SVG query wants the id and
  // not the path.
  const std::string id = manager.Access().FindTemplateId(path, error);
  EXPECT_NE(manager.GetTemplateSvg(id).find(L"<template sgroup=\"Roads\" sname=\"t\""),
            std::wstring::npos);
  EXPECT_TRUE(manager.GetTemplateGroups(groups));
  EXPECT_EQ(groups, (std::set<std::string>{"Roads"}));
}

TEST_F(TemplateManagerTest, EveryErrorIsLoggedUnderItsOperation) {
  // The database folder lies under a file: it cannot be made.
  tree_.WriteFile("System", "a file");
  CTemplateDatabaseManager& manager = Start("");
  const test::LogCapture log;
  // The database stays closed after this failure, and the queries that follow run into that state.
  EXPECT_FALSE(manager.CreateTemplateDatabase());
  const std::string closed = "(Template database is closed.)";
  std::set<std::string> groups;
  // A closed database gives "" where an open one without hits gives "[]", so a caller can tell the
  // two apart. GetTemplateGroups without an argument is the exception and returns "[]" here too;
  // its overload with a set reports the failure by returning false.
  EXPECT_EQ(manager.GetTemplatesInGroup(""), "");
  EXPECT_EQ(manager.GetSearchTemplates("x", "g", 5), "");
  EXPECT_EQ(manager.GetTemplatesByLocation(1, 2), "");
  EXPECT_EQ(manager.GetTemplateGroups(), "[]");
  EXPECT_FALSE(manager.GetTemplateGroups(groups));
  EXPECT_EQ(manager.GetTemplateSvg("1"), L"");
  // GetTemplateGroups is expected twice because both overloads log under the same name.
  const struct {
    const char* operation;
    std::string text;
    int count;
  } expected[] = {
      {"CreateTemplateDatabase",
       "(Error creating the template database directory: " + fw::WideToFileName(DbFolder()) + ")",
       1},
      {"GetTemplatesInGroup", closed, 1},
      {"GetSearchTemplates", closed, 1},
      {"GetTemplatesByLocation", closed, 1},
      {"GetTemplateGroups", closed, 2},
      {"GetTemplateSvg", closed, 1},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.operation);
    // The loop checks the text of the lines it finds and would pass if there were none; the count
    // after it makes sure the records exist.
    for (const std::string& line : test::LogLinesContaining(
             std::string("[TemplateDatabaseManager : CTemplateDatabaseManager::") + e.operation +
             " : ")) {
      EXPECT_NE(line.find(e.text), std::string::npos) << line;
    }
    EXPECT_EQ(log.Count(13, "kResult::Log",
                        std::string("CTemplateDatabaseManager::") + e.operation + " : "),
              e.count);
  }
  // The sum of the counts above, 1 + 1 + 1 + 1 + 2 + 1. An error logged under any other operation
  // would raise it.
  EXPECT_EQ(log.CountSeverity(13), 7);
}

}  // namespace
}  // namespace templates_template_manager_test
