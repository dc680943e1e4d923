// The report page templates made at build time beside the slide templates: each opens in the
// document layer with the bookmarks and placeholder the report writers look for, carries the
// framing job of the matching slide placeholder, keeps its box inside the A4 text area with the
// paragraphs below clear of it, and passes python-docx, xmllint and the package checker.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/support/ReportOutputChecks.h"
#include "vexslide/templates/ReportTemplates.h"
#include "vexslide/templates/TemplateDescription.h"
#include "TestTreePaths.h"

namespace vexslide_templates_report_templates_test {
namespace {

namespace fs = std::filesystem;
using vex::ReportTemplates;

const std::wstring kFolder = fw::FromPosixPath(fs::path(PYR_PPT_TEMPLATES));

const vex::ShapePlan& SlidePlaceholder(std::wstring_view file, std::wstring_view shape) {
  static const vex::ShippedPlan plan = vex::TemplateDescription::Read(
      fw::FromPosixPath(fs::path(PYR_SOURCE_TREE "/resources/PptTemplates/templates.txt")));
  for (const vex::TemplatePlan& slide : plan.templates) {
    if (slide.fileName != file) continue;
    for (const vex::ShapePlan& candidate : slide.shapes) {
      if (candidate.name == shape) return candidate;
    }
  }
  throw std::runtime_error("no such slide placeholder");
}

struct Page {
  std::wstring_view file;
  std::vector<std::wstring> bookmarks;  // in document order
  std::wstring_view placeholder;
  std::wstring_view slide;
  std::wstring_view slideShape;
  // The bookmark whose paragraph anchors the placeholder; empty: the paragraph after the title.
  std::wstring_view anchorBookmark;
  bool ownPage;  // the page starts with a page break of its own
};

const Page kPages[] = {
    {ReportTemplates::kPhotoFile,
     {L"PhotoTitle", L"Photo", L"PhotoNarrative"},
     L"Photo",
     ReportTemplates::kPhotoSlide,
     ReportTemplates::kPhotoSlideShape,
     L"Photo",
     false},
    {ReportTemplates::kDrawingFile,
     {L"SinglePage"},
     ReportTemplates::kDrawingView,
     ReportTemplates::kDrawingSlide,
     ReportTemplates::kDrawingView,
     L"",
     true},
};

std::wstring PathOf(std::wstring_view file) { return kFolder + L"\\" + std::wstring(file); }

// "Name=Value" lines of the slide placeholder's cardinal colour tags.
std::wstring CardinalLines(const vex::ShapePlan& plan) {
  std::wstring lines;
  for (const auto& [name, value] : plan.tags) {
    if (!name.starts_with(L"CardinalFrameColor")) continue;
    if (!lines.empty()) lines += L"\n";
    lines += name + L"=" + value;
  }
  return lines;
}

// The w:p the bookmark starts in.
pugi::xml_node BookmarkParagraph(vex::word::Document& document, std::wstring_view name) {
  const vex::word::Range range = document.GetBookmarks().Item(name).Range();
  const auto& story = document.Internals().stories.at(range.Where().story);
  return vex::word::FindBookmarkMarks(story, range.Where().bookmarkId).start.parent();
}

class ReportTemplatesTest : public ::testing::Test {
 protected:
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  test::TempTree temp_;
};

TEST_F(ReportTemplatesTest, PagesHoldTheBookmarksAndPlaceholderTheWritersLookFor) {
  for (const Page& page : kPages) {
    SCOPED_TRACE(fw::WideToUtf8(page.file));
    const auto document = vex::word::Document::Open(*app_, PathOf(page.file));
    vex::word::Bookmarks& bookmarks = document->GetBookmarks();
    std::vector<std::wstring> names;
    for (int i = 1; i <= bookmarks.Count(); ++i) names.push_back(bookmarks.Item(i).Name());
    EXPECT_EQ(names, page.bookmarks);

    vex::word::Shapes& shapes = document->GetShapes();
    ASSERT_EQ(shapes.Count(), 1);
    vex::word::Shape& box = shapes.Item(page.placeholder);
    ASSERT_TRUE(box.TextFrame().HasTextFrame());
    const vex::ShapePlan& slide = SlidePlaceholder(page.slide, page.slideShape);
    EXPECT_NE(box.TextFrame().TextRange().Text().find(L"<ScaleStrategy>" + slide.text + L"<"),
              std::wstring::npos);
    if (page.slide == ReportTemplates::kDrawingSlide) {
      // The slide placeholder's proportions: a diagram is cropped the same for both.
      EXPECT_NEAR(box.Width() / box.Height(), slide.width / slide.height, 0.01);
    }
    if (page.file == ReportTemplates::kPhotoFile) {
      EXPECT_EQ(box.AlternativeText(), CardinalLines(slide));
      EXPECT_NE(box.AlternativeText().find(L"CardinalFrameColorSECRET="), std::wstring::npos);
    }
    if (!page.anchorBookmark.empty()) {
      EXPECT_EQ(box.Anchor().Where().node, BookmarkParagraph(*document, page.anchorBookmark));
    }
  }
}

// The report writers hand a placeholder's text to the framer as the job itself: the pages hold
// the job the slide templates' "Resize" and "Crop" pick, with every token the writers set.
TEST_F(ReportTemplatesTest, PlaceholdersHoldTheSlideTemplatesFramingJobWithItsTokens) {
  const struct {
    std::wstring_view file;
    std::wstring_view shape;
    const char* strategy;
  } expected[] = {
      {ReportTemplates::kPhotoFile, L"Photo", "Resize"},
      {ReportTemplates::kDrawingFile, L"SceneDiagram", "Crop"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(fw::WideToUtf8(e.file));
    const auto document = vex::word::Document::Open(*app_, PathOf(e.file));
    const std::string job =
        fw::WideToUtf8(document->GetShapes().Item(e.shape).TextFrame().TextRange().Text());
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(job.c_str())) << job;
    const pugi::xml_node image = xml.child("Pictrane").child("ImageList").child("Image");
    EXPECT_STREQ(image.child_value("ScaleStrategy"), e.strategy);
    EXPECT_STREQ(image.child_value("ImageFilepathIn"), "Image_ImageFilepathIn");
    EXPECT_STREQ(image.child_value("ImageFilepathOut"), "Image_ImageFilepathOut");
    EXPECT_STREQ(image.child_value("TargetWidth"), "Image_TargetWidth");
    EXPECT_STREQ(image.child_value("TargetHeight"), "Image_TargetHeight");
    std::vector<std::string> sides;
    for (const pugi::xml_node band : image.children("Frame")) {
      const std::string side = band.child_value("Location");
      sides.push_back(side);
      EXPECT_STREQ(band.child_value("BkgndColor"), "Frame_BkgndColor") << side;
      EXPECT_STREQ(band.child_value("SizePct"), side == "Top" ? "TopFrame_SizePct" : "1") << side;
    }
    EXPECT_EQ(sides, (std::vector<std::string>{"Top", "Bottom", "Left", "Right"}));
    const pugi::xml_node first = image.child("Frame");
    EXPECT_STREQ(first.child_value("Text"), "Frame_Text");
    EXPECT_STREQ(first.child_value("GraphicFilepathIn"), "Frame_GraphicFilepathIn");
  }
}

double Number(const std::string& text) { return std::stod(text); }

TEST_F(ReportTemplatesTest, BoxesStayInsideTheA4TextAreaAndClearTheParagraphsBelow) {
  PYR_REQUIRE(test::HasPythonDocx(), test::kPythonDocxMissing);
  for (const Page& page : kPages) {
    SCOPED_TRACE(fw::WideToUtf8(page.file));
    const test::DocxDump dump = test::DumpWithPythonDocx(PathOf(page.file));
    ASSERT_EQ(dump.status, 0);
    const auto sections = dump.Of("section");
    ASSERT_EQ(sections.size(), 1u);
    const auto& s = sections[0];
    const double width = Number(s[0]), height = Number(s[1]);
    const double left = Number(s[2]), right = Number(s[3]);
    const double top = Number(s[4]), bottom = Number(s[5]);
    EXPECT_NEAR(width, 595.3, 0.5);
    EXPECT_NEAR(height, 841.9, 0.5);

    const auto shapes = dump.Of("shape");
    ASSERT_EQ(shapes.size(), 1u);
    const auto& box = shapes[0];
    EXPECT_EQ(box[1], "page");
    EXPECT_GE(Number(box[2]), left - 0.01);
    EXPECT_LE(Number(box[2]) + Number(box[5]), width - right + 0.01);
    // At its paragraph's top; the paragraph is exactly as tall as the box and a gap.
    EXPECT_EQ(box[3], "paragraph");
    EXPECT_NEAR(Number(box[4]), 0.0, 0.01);

    const auto paragraphs = dump.Of("paragraph");
    ASSERT_GE(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0][0], "Heading 1");
    EXPECT_EQ(paragraphs[0][3], page.ownPage ? "1" : "0");
    const auto holder = std::find_if(paragraphs.begin(), paragraphs.end(),
                                     [](const auto& p) { return p[1] == "exact"; });
    ASSERT_NE(holder, paragraphs.end());
    EXPECT_EQ(holder - paragraphs.begin(), 1);
    const double held = Number((*holder)[2]);
    EXPECT_GT(held, Number(box[6]));
    // Room for the title above and a narrative line below on the one page.
    EXPECT_LT(held + 80.0, height - top - bottom);
  }
}

TEST_F(ReportTemplatesTest, PassPythonDocxXmllintAndThePackageChecker) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  PYR_REQUIRE(test::HasPythonDocx(), test::kPythonDocxMissing);
  for (const Page& page : kPages) {
    SCOPED_TRACE(fw::WideToUtf8(page.file));
    EXPECT_EQ(test::DocumentProblems(PathOf(page.file), temp_), "");
    const test::DocxDump dump = test::DumpWithPythonDocx(PathOf(page.file));
    ASSERT_EQ(dump.status, 0);
    std::vector<std::string> expected;
    for (const std::wstring& name : page.bookmarks) expected.push_back(fw::WideToUtf8(name));
    EXPECT_EQ(dump.Column("bookmark", 1), expected);
  }
}

}  // namespace
}  // namespace vexslide_templates_report_templates_test
