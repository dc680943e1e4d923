// The photo report: bookmark texts from form items (missing, reserved and empty values), the
// classification header and footer coloured by level, column bookmarks filled plainly and in
// combine mode, table filling rules, the pattern test, and the photo pages appended from the
// page template (display patterns, titles, narratives, a placeholder left on an earlier page,
// the shipped page framing with and without a colour, the unreadable template).
#include "vexslide/report/PhotoReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/ooxml/WordTables.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/DrawingFixture.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/ItemRecords.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/ReportRecords.h"
#include "vexslide/support/TestImages.h"
#include "TestTreePaths.h"

namespace vexslide_report_photo_report_test {
namespace {

using Grid = std::vector<std::vector<std::wstring>>;

// The delimiter belongs to the store object, so a test that replaces store_ with a new one has to
// set it again before adding records.
const std::wstring kD = L"\u00b6";

using test::MissingLines;

// Rows and columns count from 1, as in Word. Every row is read up to the table's column count, so
// the result is a full rectangle and can be compared with a literal grid.
Grid CellTexts(const vex::word::Table& table) {
  Grid grid;
  for (int r = 1; r <= table.RowCount(); ++r) {
    std::vector<std::wstring> row;
    for (int c = 1; c <= table.ColumnCount(); ++c) row.push_back(table.Cell(r, c).Text());
    grid.push_back(row);
  }
  return grid;
}

// The body's pages: its text split at page breaks.
std::vector<std::wstring> Pages(vex::word::Document& doc) {
  // One empty page is there from the start, so a body without breaks counts as one page. "Report",
  // a break and "Photo 1" give two entries, and a break at the very end gives an empty last page.
  std::vector<std::wstring> pages{L""};
  for (const wchar_t c : doc.Content().Text()) {
    // A page break shows up in a range's text as a form feed, which is dropped here and belongs to
    // neither page.
    if (c == L'\f') {
      pages.emplace_back();
    } else {
      pages.back() += c;
    }
  }
  return pages;
}

// The page of a floating shape: the page breaks before its anchor in the body.
int PageOf(const vex::word::Shape& shape) {
  // Walks the XML from the root in document order and counts page breaks until it meets the
  // anchor. The result is 0 for the first page, which matches the index into Pages(), and -1 when
  // the anchor is not in the tree.
  const pugi::xml_node anchor = shape.AnchorElement();
  int breaks = 0;
  bool reached = false;
  // A std::function rather than a plain lambda, because the walk has to call itself by name.
  std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
      // Once a nested call has found the anchor, the loops further out must stop too, or breaks
      // after the anchor would still be counted.
      if (reached) return;
      if (child == anchor) {
        reached = true;
        return;
      }
      if (std::string_view(child.name()) == "w:br" &&
          std::string_view(child.attribute("w:type").value()) == "page") {
        ++breaks;
      }
      walk(child);
    }
  };
  walk(anchor.root());
  return reached ? breaks : -1;
}

// Holds what the report functions share: a store to read from and two recorders to check
// afterwards. temp_ is declared first and so destroyed last, after the application and any
// document that a test keeps in a local variable.
class PhotoReportTest : public ::testing::Test {
 protected:
  PhotoReportTest() : app_(vex::Application::Create()) {
    store_.SetDelimiter(kD);
    store_.SetTemplatePath(temp_.MakeDir("templates"));
    // Only the path is set here and no file is written, so tests that do not supply a language
    // file run with the built-in caption.
    store_.SetLangIni(temp_.Path("lang.ini"));
  }

  std::unique_ptr<vex::word::Document> Open(const test::DocxFixture& fixture) {
    return test::OpenFixture(*app_, fixture);
  }
  void Populate(vex::word::Document& doc) { vex::PopulateWordDoc(store_, log_, doc, caption_); }
  // Looks the bookmark up by name on each call, so a check after filling also requires that the
  // bookmark is still in the document.
  static std::wstring TextOf(vex::word::Document& doc, const std::wstring& bookmark) {
    return doc.GetBookmarks().Item(bookmark).Range().Text();
  }

  test::TempTree temp_;
  std::unique_ptr<vex::Application> app_;
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
  test::RecordingCaption caption_;
};

// The pattern is a regular expression, not a wildcard: "Unclass*" needs at least "unclas", so
// "UNCL" fails. An empty text matches nothing, not even the empty pattern, and "^conf" still ties
// the match to the start of the text.
TEST(FirstMatch, SearchesAnywhereInAnyCase) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    bool match;
  };
  const Case cases[] = {
      {L"Secret*", L"this is top secre", true},  // secre followed by no t
      {L"Secret*", L"SECRET//REL", true},
      {L"Unclass*", L"UNCL", false},
      {L"Unclass*", L"", false},
      {L"", L"anything", true},
      {L"", L"", false},
      {L"unclass|confidential", L"CONFIDENTIAL", true},
      {L"secret", L"CONFIDENTIAL", false},
      {L"^conf", L"top conf", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vex::FirstMatch(c.pattern, c.text), c.match)
        << fw::WideToUtf8(c.pattern) << " / " << fw::WideToUtf8(c.text);
  }
}

// An open group, an unfinished range and a repeat sign with nothing to repeat each raise an error.
// They are not treated as a pattern that matches nothing, which would quietly hide every photo.
TEST(FirstMatch, APatternThatIsNoRegularExpressionIsRefused) {
  for (const wchar_t* pattern : {L"(unclosed", L"[a-", L"*lead"}) {
    EXPECT_EQ(test::FailureOf([&] { (void)vex::FirstMatch(pattern, L"text"); }),
              vex::kErrBadArgument)
        << fw::WideToUtf8(pattern);
  }
}

// An absent item and the value -1 both give the missing text and log it, while an empty value
// gives the text without logging. PhotoDesc, Secret and PhotoEnd keep their own text in the same
// situation, yet PhotoBlock shows that a bookmark with such a name can still be filled from a real
// value.
TEST_F(PhotoReportTest, BookmarksTakeTheirFormItemsOrAMissingText) {
  struct Case {
    const char* bookmark;
    const wchar_t* itemValue;  // null: no form item of that name
    const wchar_t* text;       // the bookmark's text afterwards
    bool logged;
  };
  const std::vector<Case> cases = {
      {"Address", L"12 Main St", L"12 Main St", false},
      {"Notes", L"first<br />second", L"first\rsecond", false},
      {"Agency", nullptr, L"(Agency Missing)", true},
      {"Officer", L"-1", L"(Officer Missing)", true},
      {"Witness", L"", L"(Witness Missing)", false},
      {"PhotoDesc", nullptr, L"keep", false},
      {"Secret", nullptr, L"keep", false},
      {"PhotoEnd", L"-1", L"keep", false},
      {"PhotoBlock", L"filled", L"filled", false},
  };
  std::string body = test::Para("Report");
  // Each bookmark gets its own id, since start and end marks in the document XML are paired by id.
  int id = 1;
  for (const Case& c : cases) {
    body += test::BookmarkPara(c.bookmark, id++, "keep");
    // Form item names match bookmark names in any case.
    if (c.itemValue != nullptr) {
      test::AddReportFormItem(store_, fw::ToLower(fw::Utf8ToWide(c.bookmark)), c.itemValue);
    }
  }
  auto doc = Open(test::DocxFixture().Body(body));
  Populate(*doc);
  std::vector<std::wstring> lines;
  for (const Case& c : cases) {
    const std::wstring name = fw::Utf8ToWide(c.bookmark);
    EXPECT_EQ(TextOf(*doc, name), c.text) << c.bookmark;
    if (c.logged) {
      // The expected lines are gathered in case order, which is also the order of the bookmarks in
      // the body, so the final comparison checks order as well as content.
      for (const std::wstring& line : MissingLines(name)) lines.push_back(line);
    }
  }
  EXPECT_EQ(log_.lines, lines);
}

// The caption is read from key 220 of section TvpPptString. A missing file and a file without that
// key both fall back to the English text, and each run must set the caption exactly once.
TEST_F(PhotoReportTest, TheCaptionComesFromTheLanguageFile) {
  struct Case {
    const char* ini;  // the language file's content; null: no file
    const wchar_t* caption;
  };
  const Case cases[] = {
      {nullptr, L"Loading Word Doc Information..."},
      {"[TvpPptString]\n220=Lade Berichtsdaten\n", L"Lade Berichtsdaten"},
      {"[TvpPptString]\n221=other\n", L"Loading Word Doc Information..."},
  };
  for (const Case& c : cases) {
    test::TempTree temp;
    store_.SetLangIni(c.ini == nullptr ? temp.Path("absent.ini")
                                       : temp.WriteFile("lang.ini", c.ini));
    // The recorder lives as long as the fixture, so without this the caption of the case before
    // would be compared too.
    caption_.captions.clear();
    auto doc = Open(test::DocxFixture().Body(test::Para("Report")));
    Populate(*doc);
    EXPECT_EQ(caption_.captions, std::vector<std::wstring>{c.caption}) << (c.ini ? c.ini : "none");
  }
}

// Here the text inside the bookmark names the form item, in any case, and the bookmark's own name
// does not. The level is judged from the start of the value: "secret//rel" turns red, but "Top
// Secret" stays plain although it contains the word, and "Unclass" is too short for the
// unclassified colour.
TEST_F(PhotoReportTest, TheClassificationHeaderAndFooterAreColouredByLevel) {
  struct Case {
    const wchar_t* value;
    const char* colour;  // w:color value, empty when not coloured
    bool bold;
  };
  const Case cases[] = {
      {L"secret//rel", "FF0000", true},  {L"SECRET", "FF0000", true},
      {L"Top Secret", "", false},        {L"Confidential//NF", "000080", true},
      {L"unclassified", "008000", true}, {L"Unclass", "", false},
      {L"Restricted", "", false},
  };
  for (const Case& c : cases) {
    // Replacing the store drops the ClassItem of the case before, so that each header can only
    // show its own value.
    store_ = vex::FormItemInfoCls();
    store_.SetDelimiter(kD);
    test::AddReportFormItem(store_, L"ClassItem", c.value);
    auto doc = Open(test::DocxFixture()
                        .Body(test::Para("Report"))
                        .Header(test::BookmarkPara("IncidentSecurityClassHeader", 1, "ClassItem"))
                        .Footer(test::BookmarkPara("IncidentSecurityClassFooter", 2, "classitem")));
    Populate(*doc);
    const std::string value = fw::WideToUtf8(c.value);
    EXPECT_EQ(TextOf(*doc, L"IncidentSecurityClassHeader"), c.value) << value;
    EXPECT_EQ(TextOf(*doc, L"IncidentSecurityClassFooter"), c.value) << value;
    for (const char* part : {"word/header", "word/footer"}) {
      // Colour and weight are read from the saved part, where the run is found by its text. The
      // part is named by its beginning only, so the test does not depend on how the saved header
      // and footer files are numbered.
      const auto format = test::FormatOfRun(test::SavedPartStartingWith(*doc, part), value);
      ASSERT_TRUE(format.has_value()) << value << " " << part;
      EXPECT_EQ(format->colour, c.colour) << value << " " << part;
      EXPECT_EQ(format->bold, c.bold) << value << " " << part;
    }
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << value;
  }
}

// The missing text carries the bookmark's name, not the NoSuchItem that stood in the bookmark.
TEST_F(PhotoReportTest, AHeaderNamingNoFormItemGetsTheMissingText) {
  auto doc = Open(test::DocxFixture()
                      .Body(test::Para("Report"))
                      .Header(test::BookmarkPara("IncidentSecurityClassHeader", 1, "NoSuchItem")));
  Populate(*doc);
  EXPECT_EQ(TextOf(*doc, L"IncidentSecurityClassHeader"), L"(IncidentSecurityClassHeader Missing)");
  EXPECT_EQ(log_.lines, MissingLines(L"IncidentSecurityClassHeader"));
}

// The plain filling writes the records named Suspects into the one existing row. Then each
// registered table whose name has exactly "Suspects" after the tilde is appended in combine mode,
// so Bob and Ray open a second row. Vehicles, the lower-case suspects and the name ending in a
// tilde add nothing.
TEST_F(PhotoReportTest, AColumnBookmarkIsFilledPlainlyThenFromItsCombinedTables) {
  test::AddReportTableCell(store_, L"Suspects", L"0", L"1", L"Ann");
  test::AddReportTableCell(store_, L"Suspects", L"0", L"2", L"Lee");
  test::AddReportTableCell(store_, L"A~Suspects", L"0", L"1", L"Bob");
  test::AddReportTableCell(store_, L"A~Suspects", L"0", L"2", L"Ray");
  test::AddReportTableCell(store_, L"B~Vehicles", L"0", L"1", L"Car");
  test::AddReportTableCell(store_, L"C~suspects", L"0", L"1", L"Cy");
  store_.AddTable(L"A~Suspects");
  store_.AddTable(L"B~Vehicles");
  store_.AddTable(L"C~suspects");  // the second part is compared exactly
  store_.AddTable(L"Suspects~");
  auto doc = Open(test::DocxFixture().Body(
      test::Para("Report") + test::TablePara(1, 2, {}, "Suspects", 7) + test::Para("")));
  Populate(*doc);
  const vex::word::Table table = doc->Content().Tables().Item(1);
  EXPECT_EQ(CellTexts(table), (Grid{{L"Ann", L"Lee"}, {L"Bob", L"Ray"}}));
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

// A registered name with no tilde has no second part to compare, and the failure leaves
// PopulateWordDoc altogether. Bookmark "Later" has a form item and would be filled, so its
// unchanged text shows that the work stopped there.
TEST_F(PhotoReportTest, ATableNameWithoutTildeEndsTheFilling) {
  test::AddReportTableCell(store_, L"Suspects", L"0", L"1", L"Ann");
  store_.AddTable(L"Suspects");
  auto doc = Open(test::DocxFixture().Body(test::TablePara(1, 2, {}, "Suspects", 7) +
                                           test::BookmarkPara("Later", 8, "keep")));
  test::AddReportFormItem(store_, L"Later", L"filled");
  EXPECT_EQ(test::FailureOf([&] { Populate(*doc); }), vex::kErrNoSuchItem);
  EXPECT_EQ(TextOf(*doc, L"Later"), L"keep");
}

// Calls FillWordTable directly, without the bookmark pass around it, so the placing rules can be
// checked for one table and one mode at a time.
class FillWordTableTest : public PhotoReportTest {
 protected:
  // Row and column are text, as in the stored records, so that values which are no numbers can be
  // tried as well. Rows count from 0 and columns from 1.
  struct Cell {
    const wchar_t* name;
    const wchar_t* row;
    const wchar_t* col;
    const wchar_t* value;
  };

  // A report whose table "Grid" of rows x columns holds texts; its table after the filling,
  // or none when it was deleted.
  std::optional<Grid> Fill(int rows, int columns, const std::vector<std::string>& texts,
                           const std::vector<Cell>& cells, bool combine) {
    // Every call begins with an empty store; records left from an earlier case would otherwise be
    // placed in this table too.
    store_ = vex::FormItemInfoCls();
    store_.SetDelimiter(kD);
    for (const Cell& cell : cells) {
      test::AddReportTableCell(store_, cell.name, cell.row, cell.col, cell.value);
    }
    doc_ = Open(test::DocxFixture().Body(test::Para("Report") +
                                         test::TablePara(rows, columns, texts, "Grid", 3) +
                                         test::Para("after")));
    vex::word::Range range = doc_->GetBookmarks().Item(L"Grid").Range();
    vex::FillWordTable(store_, range, L"Grid", combine);
    const vex::word::Tables tables = doc_->Content().Tables();
    // FillWordTable removes a table in which it placed nothing, so the count is checked before the
    // first table is asked for.
    if (tables.Count() == 0) return std::nullopt;
    return CellTexts(tables.Item(1));
  }

  // Kept in the fixture so that the document outlives Fill. As a member of the derived class it is
  // destroyed before the application in the base class.
  std::unique_ptr<vex::word::Document> doc_;
};

// Plain mode puts each record at its own row and column and overwrites what is there. Combine mode
// leaves the existing rows alone, opens a new last row for each record in column 0 or 1, and puts
// the records that follow into that row. In both modes a table that received nothing is deleted.
TEST_F(FillWordTableTest, PlainAndCombineModesPlaceTheRecords) {
  struct Case {
    const char* name;
    int rows;
    int columns;
    std::vector<std::string> texts;
    std::vector<Cell> cells;
    bool combine;
    std::optional<Grid> expected;
  };
  // In the first case, row 4 and column 0 mean the fifth table row and first column, so the table
  // grows from 2 rows to 5. The record for column 4 is dropped, because rows are added when needed
  // but columns are not.
  const std::vector<Case> cases = {
      {"plain: row 0 is the first row, column 0 counts as 1, the table grows",
       2,
       3,
       {},
       {{L"Grid", L"0", L"2", L"x"}, {L"Grid", L"4", L"0", L"y"}, {L"Grid", L"1", L"4", L"z"}},
       false,
       Grid{{L"", L"x", L""}, {L"", L"", L""}, {L"", L"", L""}, {L"", L"", L""}, {L"y", L"", L""}}},
      {"plain: names in any case, other tables' records left out",
       1,
       2,
       {"h1", "h2"},
       {{L"GRID", L"0", L"1", L"a"}, {L"Other", L"0", L"2", L"b"}},
       false,
       Grid{{L"a", L"h2"}}},
      {"plain: line breaks become paragraphs",
       1,
       1,
       {},
       {{L"Grid", L"0", L"1", L"one<br />two"}},
       false,
       Grid{{L"one\rtwo"}}},
      {"plain: a row or column below 1 is skipped; nothing filled deletes the table",
       1,
       2,
       {},
       {{L"Grid", L"-1", L"1", L"a"}, {L"Grid", L"0", L"-2", L"b"}},
       false,
       std::nullopt},
      {"plain: no record of the table",
       1,
       2,
       {},
       {{L"Other", L"0", L"1", L"a"}},
       false,
       std::nullopt},
      {"combine: each column-1 record opens a row at the end",
       1,
       2,
       {"Name", "Role"},
       {{L"Grid", L"0", L"1", L"Ann"},
        {L"Grid", L"0", L"2", L"Lead"},
        {L"Grid", L"0", L"1", L"Bob"},
        {L"Grid", L"0", L"2", L"Aide"}},
       true,
       Grid{{L"Name", L"Role"}, {L"Ann", L"Lead"}, {L"Bob", L"Aide"}}},
      {"combine: records before the first column-1 record are skipped, Row is not used",
       1,
       2,
       {"Name", "Role"},
       {{L"Grid", L"0", L"2", L"early"},
        {L"Grid", L"9", L"0", L"Cy"},
        {L"Grid", L"9", L"2", L"Clerk"}},
       true,
       Grid{{L"Name", L"Role"}, {L"Cy", L"Clerk"}}},
      {"combine: only skipped records deletes the table",
       1,
       2,
       {},
       {{L"Grid", L"0", L"2", L"early"}},
       true,
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fill(c.rows, c.columns, c.texts, c.cells, c.combine), c.expected) << c.name;
  }
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

// The cell starts with a bold run, so the test fails if the filled text merely takes over the
// formatting it replaces.
TEST_F(FillWordTableTest, AFilledCellIsNotBold) {
  store_.SetDelimiter(kD);
  test::AddReportTableCell(store_, L"Grid", L"0", L"1", L"plain");
  std::string table = test::TablePara(1, 1, {"bold"}, "Grid", 3);
  const std::string run = "<w:r><w:t";
  // Works on the XML text and relies on the fixture writing a run as exactly this string. If that
  // ever changes, find returns npos and replace throws, so the test cannot pass with a cell that
  // was never bold.
  table.replace(table.find(run), run.size(), "<w:r><w:rPr><w:b/></w:rPr><w:t");
  auto doc = Open(test::DocxFixture().Body(table + test::Para("")));
  vex::word::Range range = doc->GetBookmarks().Item(L"Grid").Range();
  vex::FillWordTable(store_, range, L"Grid", false);
  const auto format = test::FormatOfRun(test::SavedPart(*doc, "word/document.xml"), "plain");
  ASSERT_TRUE(format.has_value());
  EXPECT_FALSE(format->bold);
}

// Numbers are converted to 16 bits. 40000 is already too large for that, while 32767 still fits
// and overflows only when 1 is added to turn it into a table row. These failures reach the caller
// and do not skip the record.
TEST_F(FillWordTableTest, BadNumbersAndRangesWithoutTablePassToTheCaller) {
  struct Case {
    const char* name;
    Cell cell;
    std::int32_t failure;
  };
  const Case cases[] = {
      {"row no number", {L"Grid", L"two", L"1", L"a"}, vex::kErrNotNumeric},
      {"column no number", {L"Grid", L"0", L"x", L"a"}, vex::kErrNotNumeric},
      {"empty row", {L"Grid", L"", L"1", L"a"}, vex::kErrNotNumeric},
      {"row past 16 bits", {L"Grid", L"40000", L"1", L"a"}, vex::kErrOverflow},
      {"last row plus one", {L"Grid", L"32767", L"1", L"a"}, vex::kErrOverflow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(test::FailureOf([&] { (void)Fill(1, 1, {}, {c.cell}, false); }), c.failure) << c.name;
  }
  // This bookmark stands in an ordinary paragraph, so its range has no table to fill.
  auto doc = Open(test::DocxFixture().Body(test::BookmarkPara("Plain", 1, "text")));
  vex::word::Range range = doc->GetBookmarks().Item(L"Plain").Range();
  EXPECT_EQ(test::FailureOf([&] { vex::FillWordTable(store_, range, L"Plain", false); }),
            vex::kErrNoSuchItem);
}

// Photo pages from the page template "photo.docx" of the template folder.
class PhotoPagesTest : public PhotoReportTest {
 protected:
  // Writes a small page template with the three things a photo page needs: a title bookmark, a
  // narrative bookmark, and a text box and bookmark both named Photo. The folder already exists,
  // since the base constructor has made it.
  void SetUp() override {
    test::DocxFixture()
        .Body(test::BookmarkPara("PhotoTitle", 1, "title") +
              test::TextBoxPara("Photo", 1, 72, 200, 300, 200, "", true) +
              test::BookmarkPara("Photo", 2, "") +
              test::BookmarkPara("PhotoNarrative", 3, "narrative"))
        .Write(temp_.Path("templates/photo.docx"));
    doc_ = Open(test::DocxFixture().Body(test::Para("Report")));
  }

  // A shown photo (a real picture file, 1 x 1 in its record) with these meta items.
  void AddPhoto(const std::vector<test::MetaDef>& meta) {
    // The count is taken before the record is saved and makes the file name unique. Output names
    // join the record number and this name, as in 3photo3.png, so changing the pattern here also
    // changes the log lines expected below.
    const std::string name = "photo" + std::to_string(store_.PhotoItems().size()) + ".png";
    // A failed ASSERT leaves only this helper, not the calling test; the photo is then not
    // recorded.
    ASSERT_TRUE(test::MakeTestImage(temp_.Root() / name, 20, 20, "#336699"));
    test::SavePhoto(store_, {L"P" + std::to_wstring(store_.PhotoItems().size()), temp_.Path(name),
                             L"G-1", meta});
  }
  void Load() { vex::LoadPhotosToWordDoc(store_, log_, *doc_); }

  int Pictures() { return static_cast<int>(test::PicturesOf(*doc_).size()); }

  std::unique_ptr<vex::word::Document> doc_;
};

const std::wstring kClassMeta = L"PhotoSecurityClass";

// A photo is shown when at least one of its PhotoSecurityClass items matches the pattern. With no
// such item, or only an empty one, it stays hidden even under the empty pattern, in line with
// FirstMatch on empty text. The item name must match in case, and other items such as the
// narrative are not searched.
TEST_F(PhotoPagesTest, TheDisplayPatternChoosesThePhotos) {
  PYR_REQUIRE_TOOL(gm, "gm");
  struct Case {
    const char* name;
    const wchar_t* pattern;
    std::vector<test::MetaDef> meta;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"confidential shown", L"unclass|confidential", {{kClassMeta, L"CONFIDENTIAL"}}, true},
      {"confidential not secret", L"secret", {{kClassMeta, L"CONFIDENTIAL"}}, false},
      {"no class item", L"unclass|confidential", {{L"PhotoNarrative", L"unclass"}}, false},
      {"empty pattern, a class", L"", {{kClassMeta, L"anything"}}, true},
      {"empty pattern, an empty class", L"", {{kClassMeta, L""}}, false},
      {"any class item matching",
       L"secret",
       {{kClassMeta, L"CONFIDENTIAL"}, {kClassMeta, L"SECRET"}},
       true},
      {"the item name in another case", L"", {{L"photosecurityclass", L"SECRET"}}, false},
  };
  for (const Case& c : cases) {
    // The template folder and the pattern are lost with the old store, so both are set again
    // before the photo is loaded.
    store_ = vex::FormItemInfoCls();
    store_.SetDelimiter(kD);
    store_.SetTemplatePath(temp_.Path("templates"));
    store_.SetRegexStringToDisplayItems(c.pattern);
    doc_ = Open(test::DocxFixture().Body(test::Para("Report")));
    AddPhoto(c.meta);
    Load();
    // One page is the report itself and a shown photo adds one more; a hidden photo must not leave
    // an empty page behind.
    EXPECT_EQ(Pages(*doc_).size(), c.shown ? 2u : 1u) << c.name;
    EXPECT_EQ(Pictures(), c.shown ? 1 : 0) << c.name;
    // The Photo text box must be gone in both outcomes: replaced by the picture, or never brought
    // in.
    EXPECT_EQ(doc_->GetShapes().Find(L"Photo"), nullptr) << c.name;
  }
}

// Titles use the record number, not the count of shown photos, so hiding the second record makes
// "Photo 3" follow "Photo 1". When a photo has several narratives the last one is used, and
// without any the template's text is cleared and no "(U)" is written.
TEST_F(PhotoPagesTest, PagesAreTitledByRecordAndCarryTheirNarratives) {
  PYR_REQUIRE_TOOL(gm, "gm");
  store_.SetRegexStringToDisplayItems(L"unclass");
  AddPhoto({{kClassMeta, L"UNCLASSIFIED"}, {L"PhotoNarrative", L"Line one<br />Line two"}});
  AddPhoto({{kClassMeta, L"SECRET"}, {L"PhotoNarrative", L"hidden"}});
  AddPhoto({{kClassMeta, L"Unclassified"}});
  AddPhoto(
      {{L"PhotoNarrative", L"first"}, {kClassMeta, L"unclass"}, {L"PhotoNarrative", L"last wins"}});
  Load();
  const std::vector<std::wstring> pages = Pages(*doc_);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].find(L"Report"), 0u);
  struct Case {
    const wchar_t* title;
    const wchar_t* narrative;  // null: no narrative text on the page
  };
  const Case cases[] = {
      {L"Photo 1", L"(U) Line one\rLine two"},
      {L"Photo 3", nullptr},
      {L"Photo 4", L"(U) last wins"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Page 0 is the report, so the photo pages begin at index 1.
    const std::wstring& page = pages[i + 1];
    const std::string shown = fw::WideToUtf8(page);
    EXPECT_NE(page.find(cases[i].title), std::wstring::npos) << shown;
    // The template's own words must be gone. The search is case-sensitive, and neither word occurs
    // in the expected titles or narratives.
    EXPECT_EQ(page.find(L"title"), std::wstring::npos) << shown;
    EXPECT_EQ(page.find(L"narrative"), std::wstring::npos) << shown;
    if (cases[i].narrative != nullptr) {
      EXPECT_NE(page.find(cases[i].narrative), std::wstring::npos) << shown;
    } else {
      EXPECT_EQ(page.find(L"(U)"), std::wstring::npos) << shown;
    }
  }
  EXPECT_EQ(Pictures(), 3);
  // Each placement of an unframed photo deletes an output file that was never written.
  std::vector<std::wstring> lines;
  // Only the shown records 1, 3 and 4 leave a line, in page order; the hidden second photo is
  // never placed.
  for (const char* output : {"1photo1.png", "3photo3.png", "4photo4.png"}) {
    lines.push_back(L"FormItemInfoCls::AddPhotoToWord - 1001 (vexslide) File not found: " +
                    fw::FromPosixPath(app_->PrivateFolder() / output) + L" 2");
  }
  EXPECT_EQ(log_.lines, lines);
}

// Every page brings in a text box of the same name, so a search by name alone could find the one
// left on the first photo page and put the second picture there. Width 0 keeps photo 1 from being
// placed and so creates that situation.
TEST_F(PhotoPagesTest, EachPhotoLandsOnItsOwnPageThoughAnEarlierPlaceholderStays) {
  PYR_REQUIRE_TOOL(gm, "gm");
  store_.SetRegexStringToDisplayItems(L"");
  const std::wstring path = temp_.Path("photo.png");
  ASSERT_TRUE(test::MakeTestImage(temp_.Root() / "photo.png", 20, 20, "#336699"));
  // Photo 1 without width keeps its placeholder; photo 2 is placed.
  for (const wchar_t* width : {L"0", L"20"}) {
    (void)test::SaveReportPhoto(store_, {width, L"20", path, L"", L"G", {{kClassMeta, L"U"}}});
  }
  Load();
  const std::vector<std::wstring> pages = Pages(*doc_);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[1].find(L"Photo 1"), std::wstring::npos);
  EXPECT_NE(pages[2].find(L"Photo 2"), std::wstring::npos);
  vex::word::Shapes& shapes = doc_->GetShapes();
  // One shape is the leftover text box and the other is the placed picture. The loop tells them
  // apart by type, so their order in the collection does not matter.
  ASSERT_EQ(shapes.Count(), 2);
  for (int i = 1; i <= shapes.Count(); ++i) {
    const vex::word::Shape& shape = shapes.Item(i);
    const bool picture = shape.Type() == vex::word::Shape::kTypePicture;
    EXPECT_EQ(PageOf(shape), picture ? 2 : 1) << fw::WideToUtf8(shape.Name());
    if (!picture) {
      EXPECT_EQ(shape.Name(), L"Photo");
    }
  }
  EXPECT_EQ(Pictures(), 1);
}

// Uses the plain fixture and points the store at the shipped templates, so the small photo.docx of
// PhotoPagesTest plays no part. The picture size tells the outcomes apart: framing scales 640 x
// 480 by 800/640 = 1.25 to 800 x 600, while an unframed photo keeps its size.
TEST_F(PhotoReportTest, TheShippedPhotoPageFramesWithAColourAndPlacesThePhotoWithout) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  ASSERT_TRUE(test::MakeTestImage(temp_.Root() / "photo.png", 640, 480, "#336699"));
  struct Case {
    const char* name;
    const wchar_t* colour;
    const char* media;  // the placed picture's pixels
  };
  const Case cases[] = {
      // Framed at the job's target, 640 enlarged to 800 wide.
      {"a class colour", L"0,122,51", "800x600"},
      // The job refuses the empty colour; the photo itself.
      {"an empty class colour", L"", "640x480"},
  };
  for (const Case& c : cases) {
    store_ = vex::FormItemInfoCls();
    store_.SetDelimiter(kD);
    store_.SetTemplatePath(fw::FromPosixPath(std::filesystem::path(PYR_PPT_TEMPLATES)));
    store_.SetRegexStringToDisplayItems(L"");
    store_.SetUnclassColor(c.colour);
    // The second case checks the last log line, so lines from the first must not remain.
    log_.lines.clear();
    (void)test::SaveReportPhoto(store_, {L"640",
                                         L"480",
                                         temp_.Path("photo.png"),
                                         L"UNCLASSIFIED",
                                         L"G",
                                         {{L"PhotoSecurityClass", L"UNCLASSIFIED"}}});
    auto doc = Open(test::DocxFixture().Body(test::Para("Report")));
    vex::LoadPhotosToWordDoc(store_, log_, *doc);
    EXPECT_EQ(doc->GetShapes().Find(L"Photo"), nullptr) << c.name;
    EXPECT_EQ(test::SavedMediaSizes(*doc, temp_), std::vector<std::string>{c.media}) << c.name;
    if (*c.colour != L'\0') {
      EXPECT_EQ(log_.lines, std::vector<std::wstring>{}) << c.name;
    } else {
      // The job's own failure, then the framed file it never wrote is missed.
      ASSERT_FALSE(log_.lines.empty()) << c.name;
      // Only the last line is fixed here, since the lines before it come from the framing job. The
      // file name is record number 1 followed by photo.png.
      EXPECT_EQ(log_.lines.back(),
                L"FormItemInfoCls::AddPhotoToWord - 1001 (vexslide) File not found: " +
                    fw::FromPosixPath(app_->PrivateFolder() / "1photo.png") + L" 2")
          << c.name;
    }
  }
}

// Neither failure is swallowed or turned into a log line, so the caller learns that the photo
// pages could not be made.
TEST_F(PhotoPagesTest, AnUnreadableOrMissingPageTemplatePassesToTheCaller) {
  PYR_REQUIRE_TOOL(gm, "gm");
  store_.SetRegexStringToDisplayItems(L"");
  // The photo needs a class value to be shown under the empty pattern. The one record serves both
  // cases, as the store is not replaced.
  AddPhoto({{kClassMeta, L"UNCLASSIFIED"}});
  struct Case {
    const char* name;
    const char* file;  // written as photo.doc; null: neither file is there
    std::int32_t failure;
  };
  const Case cases[] = {
      {"binary photo.doc", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 binary", vex::kErrDamagedFile},
      {"no page template", nullptr, vex::kErrFileNotFound},
  };
  for (const Case& c : cases) {
    // The .docx from SetUp has to go, or the fallback name would be found in the second case.
    // Removing a file that is already gone is no error, so the line can run in each pass.
    std::filesystem::remove(temp_.Root() / "templates" / "photo.docx");
    if (c.file != nullptr) temp_.WriteFile("templates/photo.doc", c.file);
    doc_ = Open(test::DocxFixture().Body(test::Para("Report")));
    EXPECT_EQ(test::FailureOf([&] { Load(); }), c.failure) << c.name;
    // Without this the damaged photo.doc would still be there when the next case expects no
    // template at all.
    std::filesystem::remove(temp_.Root() / "templates" / "photo.doc");
  }
}

}  // namespace
}  // namespace vexslide_report_photo_report_test
