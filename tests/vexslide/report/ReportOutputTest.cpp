// Saved reports read back by outside programs: a photo report (form texts, the classification
// header and footer, a table, two of three photos on pages of the shipped photo.docx) and a
// drawing report (a marked text, a table filtered by template number, an evidence picture and a
// drawing view of three diagrams over copies of the shipped drawing.docx), each opened by
// python-docx, converted to PDF by LibreOffice and read by pdftotext, its parts passed through
// xmllint and the package checker; and the package checker itself, each fault it knows shown
// on a small package; and a hanging LibreOffice conversion stopped at its limit.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/EnvVar.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/report/DrawingReport.h"
#include "vexslide/report/PhotoReport.h"
#include "vexslide/support/ReportOutputChecks.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/ReportRecords.h"
#include "vexslide/support/TestImages.h"
#include "TestTreePaths.h"

namespace vexslide_report_report_output_test {
namespace {

namespace fs = std::filesystem;
using test::BookmarkPara;
using test::Para;
using test::TablePara;
using test::TextBoxPara;

// Set as the store's delimiter in SetUp, before any record is saved.
constexpr const wchar_t* kD = L"\u00B6";
// The photos' one colour (steelblue) and the band of unclassified photos.
constexpr test::Rgb kPhotoColour{70, 130, 180};
// The same colour as the text passed to SetUnclassColor in SavedPhotoReport. The two have to be
// changed together.
constexpr test::Rgb kUnclassBand{0, 122, 51};

// Fixture that makes whole reports. SavedPhotoReport and SavedDrawingReport each write a small
// docx, fill the store through the helpers below, run the report on the document, save it and
// return the path. The tests then hand that file to an outside program, so what they check is the
// saved file and not the state in memory.
class ReportOutputTest : public ::testing::Test {
 protected:
  // The template folder is the shipped one, so pages that a report adds are copies of the real
  // photo.docx and drawing.docx.
  void SetUp() override {
    store_.SetDelimiter(kD);
    store_.SetTemplatePath(fw::FromPosixPath(fs::path(PYR_PPT_TEMPLATES)));
  }

  // Mostly the name is that of a bookmark in the fixture document, which is how the value finds
  // its place. The links are ids of images or diagrams and are given for the two link types used
  // below.
  void FormItem(const std::wstring& name, const std::wstring& value,
                const std::wstring& type = L"fiText", const std::vector<std::wstring>& links = {}) {
    test::AddReportFormItem(store_, name, value, type, links);
  }

  // Takes the slide first, while the helper it calls takes it last. Row 1 is the first row below
  // the table's headings, and columns count from 1.
  void TableCell(const std::wstring& slide, const std::wstring& table, int row, int column,
                 const std::wstring& value) {
    test::AddReportTableCell(store_, table, std::to_wstring(row), std::to_wstring(column), value,
                             slide);
  }

  // A picture file in the temp tree, in its stored (Windows) form.
  std::wstring Picture(const std::string& name, int width, int height, const char* colour,
                       const char* pattern = "gradient") {
    // The folder is created on demand, and a name used twice would overwrite the earlier picture,
    // so callers give different names.
    const fs::path path = temp_.Root() / "pictures" / name;
    fs::create_directories(path.parent_path());
    // An EXPECT because the function returns a value: the ASSERT macros can be used only where the
    // function returns void. A failed picture is reported and the path is returned regardless.
    EXPECT_TRUE(test::MakeTestImage(path, width, height, colour, pattern)) << name;
    return fw::FromPosixPath(path);
  }

  // The number makes id, name, guid and file name unique, so photos in one store cannot be mixed
  // up. The plain pattern gives the picture a single colour, which the pixel test relies on.
  void Photo(int n, const std::wstring& cls, const std::vector<test::MetaDef>& meta) {
    const std::wstring id = L"P" + std::to_wstring(n);
    test::ReportPhoto photo{
        .width = L"640",
        .height = L"480",
        .path = Picture("photo" + std::to_string(n) + ".jpg", 640, 480, "steelblue", "plain"),
        .cls = cls,
        .guid = L"guid-" + id,
        .meta = meta,
        .id = id,
        .name = id};
    test::SaveReportPhoto(store_, photo);
  }

  // The setters fill in the current diagram, and SaveDiagramItem then stores it. The link count is
  // set before the links themselves.
  void Diagram(const std::wstring& id, const char* colour, const std::vector<std::wstring>& links) {
    store_.SetDiagramID(id);
    store_.SetDiagramWidth(L"1000");
    store_.SetDiagramHeight(L"500");
    store_.SetDiagramPath(Picture(fw::WideToUtf8(id) + ".png", 1000, 500, colour));
    store_.SetDiagramClass(L"UNCLASSIFIED");
    store_.SetDiagramLinkCount(std::to_wstring(links.size()));
    for (std::size_t i = 0; i < links.size(); ++i) {
      // Links are numbered from 1, hence the shift from the loop's index.
      store_.SetDiagramLink(static_cast<std::int16_t>(i + 1), links[i]);
    }
    // A failure here leaves only this helper, and the report that called it goes on without the
    // diagram.
    ASSERT_TRUE(store_.SaveDiagramItem());
  }

  // Form texts, the classification header and footer, an evidence table, three photos of which
  // the first and third are shown.
  std::wstring SavedPhotoReport() {
    // Creates an empty file to get a path, which the fixture then overwrites with the real
    // package.
    const std::wstring path = temp_.WriteFile("photo-report.docx");
    test::DocxFixture()
        .Body(BookmarkPara("CaseNumber", 1, "case number", "Case: ") +
              BookmarkPara("Examiner", 2, "examiner", "Examiner: ") +
              BookmarkPara("Summary", 3, "summary") + BookmarkPara("PhotoDesc", 4, "Reserved") +
              Para("Evidence") +
              TablePara(2, 3, {"No.", "Item", "Description"}, "EvidenceTable", 5))
        .Header(BookmarkPara("IncidentSecurityClassHeader", 6, "IncidentClass"))
        .Footer(BookmarkPara("IncidentSecurityClassFooter", 7, "IncidentClass"))
        .Write(path);
    FormItem(L"CaseNumber", L"2024-0117");
    FormItem(L"Examiner", L"J. Doe");
    // The br tag splits the value: the reader finds two separate paragraphs in place of the one
    // bookmark.
    FormItem(L"Summary", L"Entry forced at the back door<br />Nothing taken");
    // No bookmark has this name. The header and footer bookmarks carry it as their text, and that
    // text is what ties both of them to the item.
    FormItem(L"IncidentClass", L"SECRET//REL TO ALLIES");
    TableCell(L"1", L"EvidenceTable", 1, 1, L"1");
    TableCell(L"1", L"EvidenceTable", 1, 2, L"Crowbar");
    TableCell(L"1", L"EvidenceTable", 1, 3, L"Found by the door");
    TableCell(L"1", L"EvidenceTable", 2, 1, L"2");
    TableCell(L"1", L"EvidenceTable", 2, 2, L"Glove");
    TableCell(L"1", L"EvidenceTable", 2, 3, L"Left hand");
    Photo(1, L"UNCLASSIFIED",
          {{L"PhotoSecurityClass", L"UNCLASSIFIED"},
           {L"PhotoNarrative", L"Scene overview<br />north side"}});
    // Held back by the display pattern set below, which SECRET does not match. Its narrative and
    // title must not appear in the output.
    Photo(2, L"SECRET",
          {{L"PhotoSecurityClass", L"SECRET"}, {L"PhotoNarrative", L"Not for this report"}});
    Photo(3, L"UNCLASSIFIED",
          {{L"PhotoSecurityClass", L"UNCLASSIFIED"}, {L"PhotoNarrative", L"Close-up of the lock"}});
    // Photos are shown when this pattern matches. It is in lower case while the records say
    // UNCLASSIFIED, so the match disregards letter case.
    store_.SetRegexStringToDisplayItems(L"unclass");
    store_.SetUnclassColor(L"0,122,51");

    // The form is filled first and the photo pages are added behind it, which gives the page order
    // the PDF test expects: form, photo 1, photo 3.
    const auto document = vex::word::Document::Open(*app_, path);
    vex::PopulateWordDoc(store_, log_, *document, caption_);
    vex::LoadPhotosToWordDoc(store_, log_, *document);
    // Saved under the path it was opened from, so the returned path leads to the finished report.
    document->Save();
    return path;
  }

  // The framing job of the shipped drawing page's placeholder.
  std::string ShippedDiagramJob() {
    // The job is the text of the SceneDiagram box on the shipped page. Reading it from there keeps
    // the fixture's placeholder in step with that page.
    const auto page = vex::word::Document::Open(
        *app_, fw::FromPosixPath(fs::path(PYR_PPT_TEMPLATES) / "drawing.docx"));
    return fw::WideToUtf8(page->GetShapes().Item(L"SceneDiagram").TextFrame().TextRange().Text());
  }

  // A marked title, a table of template 1 (one cell of template 2 besides), an evidence link to
  // a custom image and a drawing view of three diagrams, two of them with a hotspot; the page's own
  // diagram placeholder frames as the shipped page's does.
  std::wstring SavedDrawingReport() {
    // The two text boxes have the same names as bookmarks in the body. EvidencePhoto and
    // SceneDiagram therefore each exist once as a bookmark and once as a drawing to be replaced.
    const std::wstring path = temp_.WriteFile("drawing-report.docx");
    test::DocxFixture()
        .Body(BookmarkPara("SinglePage", 1, "Scene report") + BookmarkPara("AddU", 2, "") +
              BookmarkPara("CaseTitle", 3, "case title") + BookmarkPara("EvidencePhoto", 4, "") +
              TextBoxPara("EvidencePhoto", 1, 400, 200, 120, 120, "") +
              TablePara(1, 2, {"Item", "Where"}, "ItemTable", 5) +
              BookmarkPara("SceneDiagram", 6, "") +
              TextBoxPara("SceneDiagram", 2, 72, 420, 451, 292, ShippedDiagramJob()))
        .Write(path);
    FormItem(L"CaseTitle", L"Burglary at 12 Main Street", L"fiCombo");
    // The value is empty because the content comes through the link: C1 is the id of the custom
    // image saved below.
    FormItem(L"EvidencePhoto", L"", L"fiEvidLink", {L"C1"});
    FormItem(L"ItemTable", L"", L"fiText");
    // Three diagrams for one placeholder. The first takes the document's own page, and the other
    // two get a copy of the shipped page each.
    FormItem(L"SceneDiagram", L"", L"fiDrView", {L"D1", L"D2", L"D3"});
    TableCell(L"1", L"ItemTable", 1, 1, L"Crowbar");
    TableCell(L"1", L"ItemTable", 1, 2, L"Kitchen");
    // Same table, row and column as Crowbar but of template 2. It would turn up in the table, or
    // push Crowbar out, if cells were not filtered by the template number passed to PopulateWD.
    TableCell(L"2", L"ItemTable", 1, 1, L"Other template");
    TableCell(L"1", L"ItemTable", 2, 1, L"Glove");
    TableCell(L"1", L"ItemTable", 2, 2, L"Hall");
    // As with diagrams, the values are set one by one and SaveCustomImageItem stores them as a
    // record.
    store_.SetCustomImageID(L"C1");
    store_.SetCustomImageWidth(L"200");
    store_.SetCustomImageHeight(L"100");
    store_.SetCustomImagePath(Picture("custom.png", 200, 100, "orange"));
    store_.SetCustomImageName(L"Custom");
    store_.SetCustomImageGuid(L"guid-C1");
    EXPECT_TRUE(store_.SaveCustomImageItem());
    // A link is a name followed by four numbers. The hyphen matters: the bookmark made from S-1 is
    // expected to be S1, while S2 stays as it is.
    Diagram(L"D1", "navy", {L"S-1,100,50,300,150"});
    Diagram(L"D2", "darkgreen", {L"S2,500,100,700,300"});
    Diagram(L"D3", "maroon", {});
    // Comes out in front of the case title, whose paragraph in the report reads (U) Burglary at 12
    // Main Street. The Scene report line stays unmarked.
    store_.SetItemClassMarking(L"(U)");

    const auto document = vex::word::Document::Open(*app_, path);
    // The last argument is the template number, so cells stored for slide 1 are the ones that go
    // into the table.
    vex::PopulateWD(store_, log_, *document, 1);
    document->Save();
    return path;
  }

  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
  test::RecordingCaption caption_;
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  test::TempTree temp_;
};

// Compares whole texts, so a paragraph with something extra in it does not count as found.
bool Holds(const std::vector<std::string>& values, const std::string& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The values one a line, for failure messages.
std::string Lines(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += value + "\n";
  return text;
}

// Counts exact matches, including letter case. The tests use it to show that a bookmark name is
// present and not repeated.
long Occurrences(const std::vector<std::string>& values, const std::string& value) {
  return std::count(values.begin(), values.end(), value);
}

// Cell texts of the first table, row by row.
std::vector<std::string> FirstTableCells(const test::DocxDump& dump) {
  // The first field of a cell row is the table's number, counted from 1, and the fourth its text.
  // Cells of later tables are passed over.
  std::vector<std::string> cells;
  for (const auto& cell : dump.Of("cell")) {
    if (cell[0] == "1") cells.push_back(cell[3]);
  }
  return cells;
}

// Splits the text at form feeds, which pdftotext writes at the end of a page. A remainder after
// the last one counts as a page only when it is not empty, so "a\fb\f" gives two pages and not
// three.
std::vector<std::string> PdfPages(const std::string& text) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', start)) {
    pages.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  if (start < text.size()) pages.push_back(text.substr(start));
  return pages;
}

// Reads the report back with a library that shares no code with the writer, and compares texts,
// header, footer, table, bookmarks and drawings.
TEST_F(ReportOutputTest, PhotoReportReadsBackInPythonDocx) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE(test::HasPythonDocx(), test::kPythonDocxMissing);
  const test::DocxDump dump = test::DumpWithPythonDocx(SavedPhotoReport());
  ASSERT_EQ(dump.status, 0);
  // The log is filled while the report is being made, so this check has to follow the call above.
  EXPECT_EQ(log_.Text(), "");

  const std::vector<std::string> paragraphs = dump.Column("paragraph", 4);
  for (const char* text :
       {"Case: 2024-0117", "Examiner: J. Doe", "Entry forced at the back door", "Nothing taken",
        "Reserved", "Photo 1",
        // The narrative's two lines, the second ended by the next page's break.
        "(U) Scene overview", "north side\f", "Photo 3", "(U) Close-up of the lock"}) {
    EXPECT_TRUE(Holds(paragraphs, text)) << text << " in:\n" << Lines(paragraphs);
  }
  // Photo 2 is the one withheld by the display pattern, so the numbers in the titles go from 1 to
  // 3.
  EXPECT_FALSE(Holds(paragraphs, "Photo 2"));
  // Comparing the whole column also shows that there is a single header paragraph.
  EXPECT_EQ(dump.Column("header", 0), std::vector<std::string>{"SECRET//REL TO ALLIES"});
  EXPECT_EQ(dump.Column("footer", 0), std::vector<std::string>{"SECRET//REL TO ALLIES"});
  EXPECT_EQ(FirstTableCells(dump),
            (std::vector<std::string>{"No.", "Item", "Description", "1", "Crowbar",
                                      "Found by the door", "2", "Glove", "Left hand"}));

  // Each name once: the last page's photo bookmarks took their names from the earlier page's.
  const std::vector<std::string> bookmarks = dump.Column("bookmark", 1);
  for (const char* name : {"CaseNumber", "Examiner", "Summary", "PhotoDesc", "EvidenceTable",
                           "IncidentSecurityClassHeader", "IncidentSecurityClassFooter",
                           "PhotoTitle", "Photo", "PhotoNarrative"}) {
    EXPECT_EQ(Occurrences(bookmarks, name), 1) << name;
  }
  // Two pictures in place of the two pages' placeholders: none keeps the placeholder's name or
  // the framing job of its text box.
  const auto shapes = dump.Of("shape");
  // One picture for each of the two photos shown.
  EXPECT_EQ(shapes.size(), 2u);
  for (const auto& shape : shapes) {
    EXPECT_NE(shape[0], "Photo");
    EXPECT_EQ(shape[7], "") << shape[0];
  }
}

// Looks at the pixels of the embedded images: framed files have the band colour at the top, which
// the bare photos do not.
TEST_F(ReportOutputTest, PhotoReportPicturesAreFramedWithTheClassificationBand) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  PYR_REQUIRE_TOOL(convert, "convert");
  // Two media parts for three stored photos, so the withheld photo is not in the package either,
  // not even unused.
  const std::vector<fs::path> media = test::WriteSavedMedia(SavedPhotoReport(), temp_);
  ASSERT_EQ(media.size(), 2u);
  for (const fs::path& file : media) {
    SCOPED_TRACE(file.filename().string());
    int width = 0;
    int height = 0;
    // Both numbers have to be read, since the probe positions below are worked out from them.
    ASSERT_EQ(std::sscanf(test::IdentifySize(file).c_str(), "%dx%d", &width, &height), 2);
    // Row 2 falls in the top band and the centre falls in the photo itself. Taking both from the
    // measured size avoids fixing the size of the framed image here.
    const auto band = test::PixelAt(file, width / 2, 2);
    const auto middle = test::PixelAt(file, width / 2, height / 2);
    ASSERT_TRUE(band.has_value() && middle.has_value());
    EXPECT_TRUE(test::Near(*band, kUnclassBand)) << band->r << "," << band->g << "," << band->b;
    EXPECT_TRUE(test::Near(*middle, kPhotoColour))
        << middle->r << "," << middle->g << "," << middle->b;
  }
}

// The check returns the complaints as text, so a failure prints them, and an empty string means
// that neither tool had one.
TEST_F(ReportOutputTest, PhotoReportPassesXmllintAndThePackageChecker) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  PYR_REQUIRE(test::HasPythonDocx(), test::kPythonDocxMissing);
  EXPECT_EQ(test::DocumentProblems(SavedPhotoReport(), temp_), "");
}

// Converting to PDF lays the pages out, so this test can check which page a photo lands on, which
// the reading of the XML cannot.
TEST_F(ReportOutputTest, PhotoReportConvertsInLibreOffice) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(soffice, "soffice");
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  const fs::path pdf = test::ConvertWithLibreOffice(SavedPhotoReport(), "pdf", "pdf", temp_);
  // An ASSERT, as there is nothing to read when the conversion left no file.
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::PdfText(pdf);
  for (const char* words :
       {"2024-0117", "J. Doe", "Nothing taken", "SECRET//REL TO ALLIES", "Crowbar",
        "Found by the door", "Left hand", "Photo 1", "(U) Scene overview", "north side", "Photo 3",
        "(U) Close-up of the lock"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " in:\n" << text;
  }
  EXPECT_EQ(text.find("Photo 2"), std::string::npos);
  // Each photo on a page of its own after the form.
  const std::vector<std::string> pages = PdfPages(text);
  // An ASSERT, because the next two lines index the pages.
  ASSERT_EQ(pages.size(), 3u) << text;
  EXPECT_NE(pages[1].find("Photo 1"), std::string::npos);
  EXPECT_NE(pages[2].find("Photo 3"), std::string::npos);
}

// The drawing report read back the same way. What matters here is what has gone, such as marker
// bookmarks and placeholders, as much as what was put in.
TEST_F(ReportOutputTest, DrawingReportReadsBackInPythonDocx) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE(test::HasPythonDocx(), test::kPythonDocxMissing);
  const test::DocxDump dump = test::DumpWithPythonDocx(SavedDrawingReport());
  ASSERT_EQ(dump.status, 0);
  EXPECT_EQ(log_.Text(), "");

  const std::vector<std::string> paragraphs = dump.Column("paragraph", 4);
  EXPECT_TRUE(Holds(paragraphs, "(U) Burglary at 12 Main Street"));
  EXPECT_TRUE(Holds(paragraphs, "Scene report"));
  // Two copies of the page for the second and third diagram.
  EXPECT_EQ(Occurrences(paragraphs, "Scene diagram"), 2);
  // The cell of template 2 is missing from the list, and the table, made with one row below the
  // headings, has grown to two.
  EXPECT_EQ(FirstTableCells(dump),
            (std::vector<std::string>{"Item", "Where", "Crowbar", "Kitchen", "Glove", "Hall"}));

  const std::vector<std::string> bookmarks = dump.Column("bookmark", 1);
  // These two bookmarks steer the report and are removed once used, unlike the ones that mark
  // content.
  for (const char* gone : {"SinglePage", "AddU"}) EXPECT_FALSE(Holds(bookmarks, gone)) << gone;
  // S1 and S2 are the hotspots of the first two diagrams; the other two names were in the document
  // from the start.
  for (const char* kept : {"CaseTitle", "ItemTable", "S1", "S2"}) {
    EXPECT_EQ(Occurrences(bookmarks, kept), 1) << kept;
  }
  // Three diagrams, two hotspots and the custom image; no placeholder left.
  const auto shapes = dump.Of("shape");
  // 3 + 2 + 1 = 6.
  EXPECT_EQ(shapes.size(), 6u);
  for (const auto& shape : shapes) {
    EXPECT_NE(shape[0], "SceneDiagram");
    EXPECT_NE(shape[0], "EvidencePhoto");
  }
}

TEST_F(ReportOutputTest, DrawingReportPassesXmllintAndThePackageChecker) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  PYR_REQUIRE(test::HasPythonDocx(), test::kPythonDocxMissing);
  EXPECT_EQ(test::DocumentProblems(SavedDrawingReport(), temp_), "");
}

TEST_F(ReportOutputTest, DrawingReportConvertsInLibreOffice) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(soffice, "soffice");
  PYR_REQUIRE_TOOL(pdftotext, "pdftotext");
  const fs::path pdf = test::ConvertWithLibreOffice(SavedDrawingReport(), "pdf", "pdf", temp_);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::PdfText(pdf);
  for (const char* words :
       {"Scene report", "(U) Burglary at 12 Main Street", "Crowbar", "Kitchen", "Glove", "Hall"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " in:\n" << text;
  }
  // The text of the other template's cell must not reach the reader of the finished document.
  EXPECT_EQ(text.find("Other template"), std::string::npos);
  // The copies of the page each start a page of their own.
  const std::vector<std::string> pages = PdfPages(text);
  // The form with the first diagram, then one page for each of the two copies. The heading found
  // on the second and third page alone confirms that order.
  ASSERT_EQ(pages.size(), 3u) << text;
  EXPECT_EQ(pages[0].find("Scene diagram"), std::string::npos);
  EXPECT_NE(pages[1].find("Scene diagram"), std::string::npos);
  EXPECT_NE(pages[2].find("Scene diagram"), std::string::npos);
}

// A conversion that hangs is stopped at its limit and fails the test with a message; soffice is
// stood in for by a program that sleeps, leaving on TERM or only when killed.
TEST(LibreOfficeConversionTest, AHangingConversionIsStoppedWithAMessage) {
  // The conversion is stopped by the timeout program, so the test needs that one and not
  // LibreOffice.
  PYR_REQUIRE_TOOL(timeout, "timeout");
  const test::TempTree temp;
  const std::wstring document = temp.WriteFile("report.docx", "not converted");
  struct Case {
    const char* name;
    const char* program;
  };
  // With exec the shell becomes the sleep itself, so TERM ends it at once. In the second script
  // the ignored signal is inherited by the sleep it starts, so TERM ends neither of them and a
  // kill is needed.
  const Case cases[] = {
      {"leaves on TERM", "#!/bin/sh\nexec sleep 60\n"},
      {"ignores TERM", "#!/bin/sh\ntrap '' TERM\nsleep 60\n"},
  };
  const char* path = std::getenv("PATH");
  // The temp folder comes first in the search path, so its soffice is found before an installed
  // one. The rest of the path stays, as the shell and sleep are still needed. An unset PATH is
  // read as empty, because a null pointer must not be added to a string.
  const test::EnvVar ownPath("PATH", (temp.Root() / "bin").string() + ":" + (path ? path : ""));
  const test::ConversionLimit quick{1, 1};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The script of the second case overwrites that of the first, under the one name that is
    // searched for.
    const fs::path soffice = fw::ToPosixPath(temp.WriteFile("bin/soffice", c.program));
    // Without the execute permission the search through PATH would pass over the file.
    fs::permissions(soffice, fs::perms::owner_all);
    // An output folder for each case, so that one cannot see what the other left behind.
    const std::string outDir = "out" + std::to_string(++n);
    const auto start = std::chrono::steady_clock::now();
    // Declared outside the macro, since the statement inside runs in a block of its own and the
    // result is needed after it.
    fs::path converted;
    // Expects the one failure the conversion reports and checks its wording. The failure is caught
    // here and does not count against this test, while a conversion that reported nothing would.
    EXPECT_NONFATAL_FAILURE(
        converted = test::ConvertWithLibreOffice(document, "pdf", outDir, temp, quick),
        "within 1 s and was stopped");
    // Well below the 60 seconds of the sleep, so passing proves that the program was stopped and
    // did not run to its end. The steady clock is not affected by changes to the system time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(fs::exists(converted));
  }
}

// The package checker: a clean document passes; each fault gives its one line.
class DocumentCheckerTest : public ::testing::Test {
 protected:
  test::TempTree temp_;
};

using Parts = vex::ooxml::Package;

// Changes the first match only. A text that is not found fails the test, because the package would
// otherwise stay unchanged and the case would be checking a clean document.
void Replace(Parts& parts, const std::string& name, const std::string& from,
             const std::string& to) {
  std::string bytes = parts.Bytes(name);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << name;
  bytes.replace(at, from.size(), to);
  parts.Put(name, bytes);
}

// New relationships are put in front of this closing tag by replacing it with the new element
// followed by the tag itself.
constexpr const char* kRelsEnd = "</Relationships>";

// Starts from one clean package, damages it in one way per case, saves it and runs the checker on
// it. The output is compared as a whole, so a fault that caused a second complaint would fail too.
TEST_F(DocumentCheckerTest, ReportsEachFaultWithItsLine) {
  PYR_REQUIRE(test::HasPythonDocx(), test::kPythonDocxMissing);
  // The ids are chosen to be distinct at the start: bookmark 1 and drawing 3 in the body, bookmark
  // 2 in the header. The cases below then create a clash by reusing one of them.
  const std::string body = BookmarkPara("Case", 1, "x") +
                           TextBoxPara("Box", 3, 72, 72, 100, 50, "text") +
                           R"(<w:p><w:r><w:t>a</w:t></w:r></w:p>)";
  const std::string header = BookmarkPara("Class", 2, "y");
  // A long run of blanks, which shrinks a great deal when compressed, so the svg part ends up
  // compressed in the saved package.
  const std::string svg(2000, ' ');
  struct Case {
    const char* name;
    std::function<void(Parts&)> edit;
    const char* expected;  // the checker's output, or its start when the parser words the rest
  };
  // The first case changes nothing and must give no output. It shows that the lines in the other
  // cases come from the edit and not from the fixture.
  const Case cases[] = {
      {"clean", [](Parts&) {}, ""},
      {"part without content type", [](Parts& p) { p.Put("word/extra.bin", "data"); },
       "word/extra.bin: no content type\n"},
      {"part that does not parse", [](Parts& p) { p.Put("word/styles.xml", "<w:styles"); },
       "word/styles.xml: XML does not parse: "},
      {"relationship to a missing part",
       [](Parts& p) {
         // The id is new, so the missing target is the single thing wrong with this relationship.
         Replace(
             p, "word/_rels/document.xml.rels", kRelsEnd,
             R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/gone.png"/>)" +
                 std::string(kRelsEnd));
       },
       "word/_rels/document.xml.rels: rId9 target media/gone.png does not exist\n"},
      {"repeated relationship id",
       [](Parts& p) {
         // The target exists and the id is already in use, so only the repetition is reported.
         Replace(
             p, "word/_rels/document.xml.rels", kRelsEnd,
             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)" +
                 std::string(kRelsEnd));
       },
       "word/_rels/document.xml.rels: repeated relationship id rId1\n"},
      {"picture naming no relationship",
       [](Parts& p) {
         // The text box's empty fill is turned into a picture fill, which saves building a whole
         // picture around the unknown id.
         Replace(p, "word/document.xml", "<a:noFill/>",
                 R"(<a:blipFill><a:blip r:embed="rId99"/></a:blipFill>)");
       },
       "word/document.xml: r:embed rId99 names no relationship\n"},
      {"header naming the main part's relationship",
       [](Parts& p) {
         // Relationship ids belong to the part that uses them. rId1 exists for the main document,
         // but the header cannot refer to it.
         Replace(p, "word/header1.xml", "<w:p>", R"(<w:p><w:hyperlink r:id="rId1"/>)");
       },
       "word/header1.xml: r:id rId1 names no relationship\n"},
      {"bookmark id used in the body and the header",
       [](Parts& p) {
         // Start and end are renumbered together. Changing one of them would add complaints about
         // a start without its end and an end without its start.
         Replace(p, "word/header1.xml", R"(w:id="2" w:name="Class")", R"(w:id="1" w:name="Class")");
         Replace(p, "word/header1.xml", R"(<w:bookmarkEnd w:id="2"/>)",
                 R"(<w:bookmarkEnd w:id="1"/>)");
       },
       "word/header1.xml: repeated bookmark id 1\n"},
      {"bookmark start without its end",
       [](Parts& p) { Replace(p, "word/document.xml", R"(<w:bookmarkEnd w:id="1"/>)", ""); },
       "word/document.xml: bookmark start 1 without its end\n"},
      {"bookmark end without its start",
       [](Parts& p) {
         // The end stays behind, the reverse of the case before.
         Replace(p, "word/document.xml", R"(<w:bookmarkStart w:id="1" w:name="Case"/>)", "");
       },
       "word/document.xml: bookmark end 1 without its start\n"},
      {"bookmark name repeated in another letter case",
       [](Parts& p) { Replace(p, "word/header1.xml", "w:name=\"Class\"", "w:name=\"CASE\""); },
       "word/header1.xml: repeated bookmark name CASE\n"},
      {"drawing id repeated",
       [](Parts& p) {
         // Id 3 is that of the text box in the body, so the clash is between two parts. The
         // inserted text closes its own paragraph and opens another, which takes the place of the
         // opening tag that was matched.
         Replace(
             p, "word/header1.xml", "<w:p>",
             R"(<w:p><w:r><w:drawing><wp:inline><wp:docPr id="3" name="Logo"/></wp:inline></w:drawing></w:r></w:p><w:p>)");
       },
       "word/header1.xml: repeated drawing id 3\n"},
      {"compressed media",
       [&svg](Parts& p) {
         p.Put("word/media/plan.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\">" + svg + "</svg>");
         // Registers the svg extension, as the part would otherwise be reported for having no
         // content type.
         Replace(
             p, "[Content_Types].xml", "<Default Extension=\"png\"",
             R"(<Default Extension="svg" ContentType="image/svg+xml"/><Default Extension="png")");
       },
       "word/media/plan.svg: media part is compressed\n"},
  };
  // Made once as bytes. Each case unpacks its own copy, so the edits do not add up.
  const std::string clean = test::DocxFixture().Body(body).Header(header).Bytes();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts parts = test::PackageOf(clean);
    c.edit(parts);
    // A new file for each case, which leaves the damaged packages side by side until the temp tree
    // goes.
    const std::wstring path = temp_.WriteFile("case" + std::to_string(++n) + ".docx");
    parts.Save(path);
    // The checker runs as a separate program, so its exit status is tested along with its output.
    const test::ToolResult result =
        test::RunTool({PYR_PYTHON3, PYR_SOURCE_TREE "/tests/vexslide/check_document.py",
                       fw::ToPosixPath(path).string()});
    // Compares the text through a string_view, since comparing the two char pointers would compare
    // addresses. The status has to be 1 for a fault and 0 for the clean package.
    const bool fault = std::string_view(c.name) != "clean";
    EXPECT_EQ(result.status, fault ? 1 : 0) << result.out;
    const std::string_view expected = c.expected;
    // An expected text ending in a colon and a blank is only the start of the line, because the
    // XML parser words the rest. The count of line ends then makes sure that it is still a single
    // line.
    if (expected.ends_with(": ")) {
      EXPECT_TRUE(result.out.starts_with(expected)) << result.out;
      EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    } else {
      EXPECT_EQ(result.out, expected);
    }
  }
}

}  // namespace
}  // namespace vexslide_report_report_output_test
