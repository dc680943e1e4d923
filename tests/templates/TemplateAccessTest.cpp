// Template files to rows through the access layer: a plain SVG file made a template and saved,
// updates by source path, the metadata's mapping to columns, failures with their codes and
// texts, edited markup written back, and the closed database.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "support/OutsideTool.h"
#include "support/XmlLint.h"
#include "templates/TemplateCatalogue.h"
#include "templates/TemplateDatabaseAccess.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateFiles.h"

namespace templates_template_access_test {
namespace {

using templates_test::kPlainSvg;
using templates_test::ReadText;
using templates_test::TemplateSvg;
using templates_test::TemplateTree;

tdb::TemplateRecord RowOfFile(CTemplateDatabaseAccess& access, const std::string& path) {
  std::string error;
  const std::string id = access.FindTemplateId(path, error);
  EXPECT_EQ(error, "");
  if (id.empty()) return {};
  return access.GetTemplateRecord(id, error);
}

TEST(TemplateFileToRow, PlainSvgGainsTemplateElementAndRow) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  const std::string path = tree.Write("Templates/Curves/s-curve.svg", kPlainSvg);
  std::string error;
  ASSERT_EQ(access.PutTemplateFile(path, "", error), kTemplateOk);
  EXPECT_EQ(error, "");

  fw::XmlDocument saved;
  ASSERT_TRUE(saved.Load(fw::FileNameToWide(path)));
  ASSERT_TRUE(saved.FindElem(L"/svg/metadata/template"));
  EXPECT_EQ(saved.GetAttribName(0), L"sgroup");
  EXPECT_EQ(saved.GetAttrib(L"sgroup"), L"Curves");
  EXPECT_EQ(saved.GetAttribName(1), L"sname");
  EXPECT_EQ(saved.GetAttrib(L"sname"), L"s-curve");
  EXPECT_EQ(saved.GetAttribName(2), L"");
  // The drawing itself is still there after the new element.
  saved.ResetPos();
  EXPECT_TRUE(saved.FindElem(L"/svg/g/g[@data-dojo-attach-point='viewport']/path"));
  EXPECT_TRUE(test::XmlLintAccepts(path));
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  const std::string png = tree.PathOf("s-curve.png");
  EXPECT_EQ(test::RunTool({"rsvg-convert", "-o", png, path}).status, 0);
  EXPECT_GT(std::filesystem::file_size(png), 0u);

  const tdb::TemplateRecord row = RowOfFile(access, path);
  EXPECT_EQ(row.groupName, "Curves");
  EXPECT_EQ(row.name, "s-curve");
  EXPECT_EQ(row.description, "");
  EXPECT_EQ(row.keywords, "");
  EXPECT_FALSE(row.hasLocation);
  EXPECT_EQ(row.source, path);
  EXPECT_EQ(row.timeModified, GetFileModifiedTime(path));
  EXPECT_GT(row.timeModified, 0);
  EXPECT_GT(row.timeCreated, 0);
  // The row holds the text that was saved, without the file's XML declaration.
  const std::string stored = fw::WideToUtf8(access.ReadTemplateSvg(std::to_string(row.id), error));
  EXPECT_EQ(stored.rfind("<svg ", 0), 0u) << stored;
  EXPECT_NE(ReadText(path).find(stored), std::string::npos);
}

TEST(TemplateFileToRow, SecondPutUpdatesTheSameRow) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  const std::string path = tree.Write("Curves/s-curve.svg", kPlainSvg);
  std::string error;
  ASSERT_EQ(access.PutTemplateFile(path, "", error), kTemplateOk);
  const std::int64_t first = RowOfFile(access, path).id;
  tree.Write("Curves/s-curve.svg", TemplateSvg("sgroup=\"Curves\" sname=\"renamed\""));
  ASSERT_EQ(access.PutTemplateFile(path, "", error), kTemplateOk) << error;
  const tdb::TemplateRecord row = RowOfFile(access, path);
  EXPECT_EQ(row.id, first);
  EXPECT_EQ(row.name, "renamed");
  EXPECT_EQ(test::RunTool({"sqlite3", tree.DbFile().string(), "SELECT count(*) FROM template"}).out,
            "1\n");
}

TEST(TemplateFileToRow, RowOfAnotherLocaleMakesTheInsertFail) {
  TemplateTree tree;
  const std::string path = tree.Write("Curves/s-curve.svg", kPlainSvg);
  {
    tdb::CTemplateDatabaseSqlite other;
    other.open(tree.DbFolder(), "xx-YY");
    tdb::TemplateRecord record = templates_test::Record("elsewhere", path);
    ASSERT_NE(other.insertTemplate(record), "");
  }
  CTemplateDatabaseAccess& access = tree.Open();
  std::string error;
  EXPECT_EQ(access.FindTemplateId(path, error), "");
  EXPECT_EQ(access.PutTemplateFile(path, "", error), kTemplateStorageError);
  EXPECT_NE(error.find("UNIQUE constraint failed: template.source"), std::string::npos) << error;
}

// The columns a template element and a location element give.
struct MetadataCase {
  const char* name;
  std::string svg;
  int result;
  const char* error;
  const char* group;
  const char* templateName;
  bool hasLocation;
  double latitude;
  double longitude;
  const char* locationDescription;
};

const MetadataCase kMetadataCases[] = {
    {"all attributes",
     TemplateSvg("sgroup=\"Roads\" sname=\"T junction\" sdescription=\"three ways\" "
                 "skeywords=\"crossing junction\" sother=\"kept nowhere\"",
                 "sdescription=\"Main St\" nlatitude=\"47.25\" nlongitude=\"-122.5\""),
     kTemplateOk, "", "Roads", "T junction", true, 47.25, -122.5, "Main St"},
    {"latitude without longitude",
     TemplateSvg("sgroup=\"Roads\" sname=\"north\"", "nlatitude=\"40.5\""), kTemplateOk, "",
     "Roads", "north", true, 40.5, 0, ""},
    {"numbers read as atof does",
     TemplateSvg("sgroup=\"Roads\" sname=\"lead\"", "nlatitude=\"  +12.25deg\" nlongitude=\"x\""),
     kTemplateOk, "", "Roads", "lead", true, 12.25, 0, ""},
    {"empty location element", TemplateSvg("sgroup=\"Roads\" sname=\"plain\"", ""), kTemplateOk, "",
     "Roads", "plain", false, 0, 0, ""},
    {"name without group", TemplateSvg("sname=\"loose\""), kTemplateOk, "", "", "loose", false, 0,
     0, ""},
    // The storage keeps no nameless row.
    {"template element without attributes", TemplateSvg(""), kTemplateStorageError,
     "Template with name property not found.", "", "", false, 0, 0, ""},
};

TEST(TemplateFileToRow, MetadataGoesToItsColumns) {
  for (const MetadataCase& c : kMetadataCases) {
    SCOPED_TRACE(c.name);
    TemplateTree tree;
    CTemplateDatabaseAccess& access = tree.Open();
    const std::string path = tree.Write("Any/t.svg", c.svg);
    std::string error;
    EXPECT_EQ(access.PutTemplateFile(path, "", error), c.result);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(ReadText(path), c.svg) << "a template file is not written";
    const tdb::TemplateRecord row = RowOfFile(access, path);
    if (c.result != kTemplateOk) {
      EXPECT_EQ(row.source, "");
      continue;
    }
    EXPECT_EQ(row.groupName, c.group);
    EXPECT_EQ(row.name, c.templateName);
    EXPECT_EQ(row.hasLocation, c.hasLocation);
    EXPECT_DOUBLE_EQ(row.location_latitude, c.latitude);
    EXPECT_DOUBLE_EQ(row.location_longitude, c.longitude);
    EXPECT_EQ(row.location_description, c.locationDescription);
  }
}

TEST(TemplateFileToRow, AllAttributesAreKeptInTheRecord) {
  TemplateTree tree;
  const std::string path = tree.Write(
      "Any/t.svg", TemplateSvg("sname=\"a\" sother=\"b\"", "nlatitude=\"1\" nextra=\"2\""));
  TemplateFileMetadata metadata;
  metadata.templateId = "99";
  ASSERT_EQ(ReadTemplateFile(path, metadata, ""), kTemplateOk);
  EXPECT_EQ(metadata.templateId, "");
  EXPECT_EQ(metadata.templateAttributes,
            (std::map<std::string, std::string>{{"sname", "a"}, {"sother", "b"}}));
  EXPECT_EQ(metadata.locationAttributes,
            (std::map<std::string, std::string>{{"nextra", "2"}, {"nlatitude", "1"}}));
  EXPECT_EQ(metadata.sourceFile, path);
  EXPECT_NE(metadata.svgText.find("<template sname=\"a\" sother=\"b\""), std::string::npos);
}

// The row's text is the document's wide text as UTF-8, whatever the file's bytes.
TEST(TemplateFileToRow, SvgTextIsTheDocumentsTextAsUtf8) {
  const std::string body =
      "<metadata><template sname=\"n\"/></metadata><g><g data-dojo-attach-point=\"viewport\">";
  const std::string end = "</g></g></svg>";
  const std::string svg = "<svg diagramVersion=\"1\">";
  const std::string utf16 =
      std::string("\xFF\xFE") + fw::WideToUtf16LeBytes(fw::Utf8ToWide(svg + body +
                                                                      "<text>Stra\xC3\x9F"
                                                                      "e</text>" +
                                                                      end));
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"ascii", svg + body + "<path d=\"M 0 0\"/>" + end},
      {"declaration", "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n" + svg + body + end},
      {"non-ascii", svg + body + "<text a=\"\xC3\xA4 \xE2\x82\xAC\">\xF0\x9D\x84\x9E</text>" + end},
      {"invalid utf-8", svg + body + "<text a=\"\xFF\">b\xC3</text>" + end},
      {"escapes",
       svg + body + "<text a=\"&amp;&quot;&#9;&#10;\">&lt;&#13;\r\nx</text><![CDATA[]]>]]>" + end},
      {"comment and pi", svg + "<!-- a -- b -->" + body + "<?pi x?><?pj \xFF?>" + end},
      {"latin-1",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + svg + body + "<text>\xE4</text>" + end},
      {"utf-16", utf16},
  };
  TemplateTree tree;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tree.Write(std::string("Any/") + c.name + ".svg", c.content);
    fw::XmlDocument document;
    ASSERT_TRUE(document.Load(fw::FileNameToWide(path)));
    TemplateFileMetadata metadata;
    ASSERT_EQ(ReadTemplateFile(path, metadata, ""), kTemplateOk);
    EXPECT_EQ(metadata.svgText, fw::WideToUtf8(document.GetDoc()));
    EXPECT_EQ(ReadText(path), c.content);
  }
}

TEST(TemplateFileToRow, GroupArgumentGoesIntoTheFile) {
  TemplateTree tree;
  const std::string path = tree.Write("Curves/s-curve.svg", kPlainSvg);
  TemplateFileMetadata metadata;
  ASSERT_EQ(ReadTemplateFile(path, metadata, "Given"), kTemplateOk);
  EXPECT_NE(ReadText(path).find("<template sgroup=\"Given\" sname=\"s-curve\"/>"),
            std::string::npos);
  // The record takes the folder's name all the same.
  EXPECT_EQ(metadata.templateAttributes["sgroup"], "Curves");
}

TEST(TemplateFileToRow, ExistingMetadataElementTakesTheTemplate) {
  TemplateTree tree;
  const std::string path = tree.Write(
      "Curves/s-curve.svg", "<svg diagramVersion=\"1\"><metadata><other/></metadata><g/></svg>");
  TemplateFileMetadata metadata;
  ASSERT_EQ(ReadTemplateFile(path, metadata, ""), kTemplateOk);
  fw::XmlDocument saved;
  ASSERT_TRUE(saved.Load(fw::FileNameToWide(path)));
  EXPECT_TRUE(saved.FindElem(L"/svg/metadata/template[@sname='s-curve']"));
  saved.ResetPos();
  EXPECT_TRUE(saved.FindElem(L"/svg/metadata/other"));
  saved.ResetPos();
  EXPECT_FALSE(saved.FindElem(L"/svg/metadata[2]"));
}

TEST(TemplateFileToRow, ReadOnlyAndUnreadableFiles) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  const std::string path = tree.Write("Curves/locked.svg", kPlainSvg);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  std::string error;
  EXPECT_EQ(access.PutTemplateFile(path, "", error), kTemplateNotSaved);
  EXPECT_EQ(ReadText(path), kPlainSvg);
  EXPECT_EQ(RowOfFile(access, path).source, "");

  const std::string broken = tree.Write("Curves/broken.svg", "<svg><g></svg>");
  EXPECT_EQ(access.PutTemplateFile(broken, "", error), kTemplateNotLoaded);
  EXPECT_EQ(access.PutTemplateFile(tree.PathOf("Curves/missing.svg"), "", error),
            kTemplateNotLoaded);
  EXPECT_EQ(error, "");
}

TEST(TemplateFileToRow, ConvertedTemplateRowCarriesTheSourcePath) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  const std::string legacy = tree.Write("Old/street.dvdt", "legacy bytes");
  const std::string converted =
      tree.Write("Old/street.svg", TemplateSvg("sgroup=\"Old\" sname=\"street\""));
  std::string error;
  ASSERT_EQ(access.PutConvertedTemplate(legacy, converted, error), kTemplateOk) << error;
  const tdb::TemplateRecord row = RowOfFile(access, legacy);
  EXPECT_EQ(row.name, "street");
  EXPECT_EQ(row.timeModified, GetFileModifiedTime(legacy));
  EXPECT_EQ(RowOfFile(access, converted).source, "");
  // Again: the same row.
  ASSERT_EQ(access.PutConvertedTemplate(legacy, converted, error), kTemplateOk) << error;
  EXPECT_EQ(RowOfFile(access, legacy).id, row.id);
}

TEST(TemplateFileToRow, InsertThatWritesNothingIsAnError) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  ASSERT_EQ(templates_test::Shell(tree.DbFile(),
                                  "CREATE TRIGGER skipAll BEFORE INSERT ON template "
                                  "BEGIN SELECT RAISE(IGNORE); END;")
                .status,
            0);
  const std::string path = tree.Write("Curves/s-curve.svg", kPlainSvg);
  std::string error;
  EXPECT_EQ(access.PutTemplateFile(path, "", error), kTemplateStorageError);
  EXPECT_EQ(error, "Error inserting template document: no row was written for " + path);
}

TEST(TemplateMarkup, EditedDocumentUpdatesItsRow) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  const std::string path = tree.Write("Roads/t.svg", TemplateSvg("sgroup=\"Roads\" sname=\"old\""));
  std::string error;
  ASSERT_EQ(access.PutTemplateFile(path, "", error), kTemplateOk);
  const std::string id = std::to_string(RowOfFile(access, path).id);

  fw::XmlDocument document;
  ASSERT_TRUE(document.SetDoc(fw::Utf8ToWide(
      TemplateSvg("sgroup=\"Streets\" sname=\"new\" skeywords=\"k\"", "nlatitude=\"3\""))));
  ASSERT_TRUE(document.FindElem(L"/svg/g"));
  EXPECT_TRUE(access.UpdateTemplateFromMarkup(id, document));
  EXPECT_EQ(document.GetTagName(), L"g") << "the caller's position moved";
  const tdb::TemplateRecord row = access.GetTemplateRecord(id, error);
  EXPECT_EQ(row.source, path);
  EXPECT_EQ(row.groupName, "Streets");
  EXPECT_EQ(row.name, "new");
  EXPECT_EQ(row.keywords, "k");
  EXPECT_TRUE(row.hasLocation);
  EXPECT_EQ(fw::WideToUtf8(access.ReadTemplateSvg(id, error)), fw::WideToUtf8(document.GetDoc()));

  fw::XmlDocument plain;
  ASSERT_TRUE(plain.SetDoc(fw::Utf8ToWide(kPlainSvg)));
  EXPECT_TRUE(access.UpdateTemplateFromMarkup(id, plain));
  EXPECT_EQ(access.GetTemplateRecord(id, error).name, "new");
  EXPECT_FALSE(access.UpdateTemplateFromMarkup("999", document));
}

TEST(TemplateRows, ReadsAndDeletesById) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Open();
  const std::string path = tree.Write("Roads/t.svg", TemplateSvg("sgroup=\"Roads\" sname=\"t\""));
  std::string error;
  ASSERT_EQ(access.PutTemplateFile(path, "", error), kTemplateOk);
  const std::string id = access.FindTemplateId(path, error);
  EXPECT_EQ(access.GetTemplateSource(id, error), fw::Utf8ToWide(path));
  EXPECT_EQ(access.GetTemplateSource("12345", error), L"");
  EXPECT_EQ(access.ReadTemplateSvg("12345", error), L"");
  EXPECT_EQ(access.DeleteTemplateRow(id, error), kTemplateOk);
  EXPECT_EQ(access.FindTemplateId(path, error), "");
  EXPECT_EQ(access.ReadTemplateSvg(id, error), L"");
  EXPECT_EQ(error, "");
}

TEST(TemplateDatabaseLife, ClosedOpenedDeleted) {
  TemplateTree tree;
  CTemplateDatabaseAccess& access = tree.Access();
  access.CloseDatabase();  // never opened: nothing happens
  std::string error;
  EXPECT_EQ(access.FindTemplateId("x", error), "");
  EXPECT_EQ(error, "Template database is closed.");
  error.clear();
  EXPECT_EQ(access.TemplatesInGroupJson("", error), "");
  EXPECT_EQ(error, "Template database is closed.");

  tree.Open();
  EXPECT_TRUE(std::filesystem::is_regular_file(tree.DbFile()));
  error.clear();
  access.OpenDatabase(tree.DbFolder(), error);  // open already: nothing
  EXPECT_EQ(error, "");
  access.DeleteDatabase(tree.DbFolder(), error);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(std::filesystem::exists(tree.DbFile().parent_path()));
  EXPECT_EQ(access.TemplateGroupsJson(error), "[]");
  EXPECT_EQ(error, "Template database is closed.");
  error.clear();
  access.OpenDatabase(tree.DbFolder(), error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(access.TemplatesInGroupJson("", error), "[]");
}

TEST(TemplateDatabaseLife, FolderThatCannotBeMade) {
  TemplateTree tree;
  const std::string file = tree.Write("blocker", "a file");
  CTemplateDatabaseAccess& access = tree.Access();
  std::string error;
  access.OpenDatabase(file + "/DB", error);
  EXPECT_EQ(error, "Error creating the template database directory: " + file + "/DB");
  error.clear();
  EXPECT_EQ(access.PutTemplateFile(tree.Write("a/t.svg", TemplateSvg("sname=\"t\"")), "", error),
            kTemplateStorageError);
  EXPECT_EQ(error, "Template database is closed.");
}

TEST(TemplateFileTimes, TimesOfFilesAndMissingPaths) {
  TemplateTree tree;
  const std::string path = tree.Write("t.svg", "x");
  struct timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(GetFileModifiedTime(path), 1600000000);
  // The birth time where the file system keeps one (now), else the modification time.
  EXPECT_GE(GetFileCreatedTime(path), 1600000000);
  EXPECT_EQ(GetFileModifiedTime(tree.PathOf("missing.svg")), 0);
  EXPECT_EQ(GetFileCreatedTime(tree.PathOf("missing.svg")), 0);
}

}  // namespace
}  // namespace templates_template_access_test
