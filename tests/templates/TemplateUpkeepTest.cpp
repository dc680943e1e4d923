// Rows and files in step: rows whose files are no SVG file under a template folder, and the
// deletion of the rows of given folders.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "templates/TemplateDatabaseAccess.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateFiles.h"

namespace templates_template_upkeep_test {
namespace {

using templates_test::TemplateSvg;
using templates_test::TemplateTree;

// A row for a source path that need not exist.
void Insert(CTemplateDatabaseAccess& access, const std::string& source, const std::string& group) {
  // The SVG text is handed over here and not read from the source path, so a row can exist for a
  // file that was never written. The assertion returns only from this helper; a test that calls it
  // goes on after a failure.
  TemplateFileMetadata metadata;
  metadata.templateAttributes = {{"sgroup", group}, {"sname", "n"}};
  metadata.sourceFile = source;
  metadata.svgText = TemplateSvg("sname=\"n\"");
  std::string error;
  ASSERT_EQ(access.InsertTemplateRow(metadata, error), kTemplateOk) << error;
}

// An empty id counts as no row. The error text is dropped, so a lookup that fails with an empty id
// also reads as a missing row.
bool HasRow(CTemplateDatabaseAccess& access, const std::string& source) {
  std::string error;
  return !access.FindTemplateId(source, error).empty();
}

TEST(TemplateOrphans, RowsWithoutTheirFileUnderAFolder) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  // The file is written with one spelling of its path and its row is inserted with another, so a
  // comparison of the plain strings would report it as an orphan.
  tree.Write("Templates/Roads/t.svg", "<svg/>");
  // Named as the folder listing names it, with "\\" after the folder: the same file.
  const std::string kept = tree.PathOf("Templates") + "\\Roads\\t.svg";
  const std::string capital = tree.Write("Templates/Plan.SVG", "<svg/>");
  // Paths outside ASCII compare as the file system names them.
  const std::string accented = tree.Write(
      "Templates/Stra\xC3\x9F"
      "en/\xC3\xBC.svg",
      "<svg/>");
  // This file exists, yet its row is expected among the orphans: what counts is lying under one of
  // the given folders, not existence alone.
  const std::string outside = tree.Write("Elsewhere/o.svg", "<svg/>");
  const std::string gone = tree.PathOf("Templates/gone.svg");
  Insert(access, kept, "Roads");
  Insert(access, capital, "Plans");
  Insert(access, accented, "Streets");
  Insert(access, outside, "Other");
  Insert(access, gone, "Gone");
  // The scan adds to the caller's map, so an entry put there beforehand must survive.
  std::map<std::string, std::string> orphans{{"earlier", "kept by the caller"}};
  std::map<int, std::string> errors;
  const std::map<std::string, std::string> folders{{tree.PathOf("Templates"), ""},
                                                   {tree.PathOf("Missing"), ""}};
  EXPECT_EQ(access.FindOrphanTemplates(folders, orphans, errors), kTemplateOk);
  EXPECT_TRUE(errors.empty());
  // A capital ".SVG" is listed as the store pass lists it: no orphan.
  EXPECT_EQ(orphans, (std::map<std::string, std::string>{
                         {"earlier", "kept by the caller"}, {gone, "Gone"}, {outside, "Other"}}));
}

TEST(TemplateOrphans, ErrorStopsTheScan) {
  TemplateTree tree;
  std::map<std::string, std::string> orphans;
  std::map<int, std::string> errors;
  // Access is used without Open, so the scan meets a closed database and reports it through both
  // the result and the error map.
  EXPECT_EQ(tree.Access().FindOrphanTemplates({{tree.PathOf(""), ""}}, orphans, errors),
            kTemplateScanFailed);
  EXPECT_EQ(errors, (std::map<int, std::string>{{6, "Template database is closed."}}));
}

TEST(TemplateFolderRows, RowsDirectlyInTheFolderGo) {
  struct Case {
    const char* name;
    std::set<std::string> folders;
    bool topGoes;
  };
  const Case cases[] = {
      {"any letter case", {"C:\\Templates"}, true},
      {"trailing backslash", {"C:\\Templates\\"}, false},
      {"empty folder skipped", {""}, false},
      {"another folder", {"C:\\Other"}, false},
  };
  // Each case needs a new database, because the deletion changes the rows the next case relies on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemplateTree tree;
    CTemplateDatabaseAccess& access = tree.Open();
    Insert(access, "c:\\templates\\x.svg", "t");
    Insert(access, "c:\\templates\\sub\\y.svg", "t");
    Insert(access, "c:\\root.svg", "t");
    std::string error;
    // Rows are matched by their own folder: "c:\templates\x.svg" lies in "c:\templates", which
    // "C:\Templates" equals apart from case, while the spelling with a trailing backslash does not
    // match.
    access.DeleteRowsInFolders(c.folders, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(HasRow(access, "c:\\templates\\x.svg"), !c.topGoes);
    EXPECT_TRUE(HasRow(access, "c:\\templates\\sub\\y.svg"));
    EXPECT_TRUE(HasRow(access, "c:\\root.svg"));
  }
}

TEST(TemplateFolderRows, RootsAndPosixFolders) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  Insert(access, "c:\\root.svg", "t");
  Insert(access, "/top.svg", "t");
  Insert(access, "/data/Templates//two.svg", "t");
  Insert(access, "/data/Templates/Sub/three.svg", "t");
  std::string error;
  // Here the separator belongs to the folder, since a root has no name without it. The doubled
  // slash before two.svg does not hide its folder, and the nested Sub row stays.
  access.DeleteRowsInFolders({"C:\\", "/", "/DATA/templates"}, error);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(HasRow(access, "c:\\root.svg"));
  EXPECT_FALSE(HasRow(access, "/top.svg"));
  EXPECT_FALSE(HasRow(access, "/data/Templates//two.svg"));
  EXPECT_TRUE(HasRow(access, "/data/Templates/Sub/three.svg"));
}

TEST(TemplateFolderRows, ClosedDatabaseReportsIt) {
  TemplateTree tree;
  std::string error;
  tree.Access().DeleteRowsInFolders({"/x"}, error);
  EXPECT_EQ(error, "Template database is closed.");
}

}  // namespace
}  // namespace templates_template_upkeep_test
