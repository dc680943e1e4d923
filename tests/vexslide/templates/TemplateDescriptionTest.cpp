// The template description: what a description gives, and the faults that name their line.
#include "vexslide/templates/TemplateDescription.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/ParagraphFormat.h"
#include "vexslide/ooxml/VexError.h"

namespace vexslide_templates_template_description_test {
namespace {

using vex::ShapePlan;
using vex::TemplateDescription;
using vex::VexError;

// Feeds description texts to the parser and compares the resulting plan field by field, then feeds
// it faulty texts and checks the error number and part of the message. The tests for Parse work on
// strings in memory, while the last test writes files to a temporary folder to try the size limit
// of Read. The long sample in the first test mixes comments, blank lines, both kinds of line
// ending and nearly every keyword option, and the line numbers expected later are counted in that
// sample.
TEST(TemplateDescription, GivesTemplatesSlideTagsShapesAndTheirTags) {
  const vex::ShippedPlan plan = TemplateDescription::Parse(
      "# comment\n"
      "\n"
      "template First.pptx\r\n"
      "slide-tag AddFooter True\n"
      "text Title 10 20 300.5 40 24 center bold : A title : with a colon\n"
      "tag OverFlowTitle  Two words, kept \n"
      "text Empty 1 2 3 4 10 fixed right :\n"
      "rectangle logo 5 6 7 8\n"
      "rectangle Button 1 2 90 20 10 center bold : Back\n"
      "graphic band.png 64\n"
      "template Second.pptx\n"
      "table Items 36 90 12 24 60,200 : No. | Item name\n"
      "tag HasHeader True\n"
      "graphic Emblem.png 8\n");
  const auto& templates = plan.templates;
  ASSERT_EQ(templates.size(), 2u);
  const vex::TemplatePlan& first = templates[0];
  // This line of the sample ends in \r\n, so the carriage return must not end up in the name.
  EXPECT_EQ(first.fileName, L"First.pptx");
  ASSERT_EQ(first.slideTags.size(), 1u);
  // The extra parentheses keep the preprocessor from splitting the pair at its commas into further
  // macro arguments.
  EXPECT_EQ(first.slideTags[0], (std::pair<std::wstring, std::wstring>{L"AddFooter", L"True"}));
  // Two texts and two rectangles. The graphic line that follows them does not count as a shape.
  ASSERT_EQ(first.shapes.size(), 4u);

  const ShapePlan& title = first.shapes[0];
  EXPECT_EQ(title.kind, ShapePlan::Kind::kText);
  EXPECT_EQ(title.name, L"Title");
  EXPECT_FLOAT_EQ(title.left, 10);
  EXPECT_FLOAT_EQ(title.top, 20);
  EXPECT_FLOAT_EQ(title.width, 300.5F);
  EXPECT_FLOAT_EQ(title.height, 40);
  EXPECT_FLOAT_EQ(title.fontSize, 24);
  EXPECT_EQ(title.alignment, vex::kAlignCenter);
  EXPECT_TRUE(title.bold);
  EXPECT_FALSE(title.fixedSize);
  // Only the first colon separates the fields from the text; the second one belongs to the text.
  EXPECT_EQ(title.text, L"A title : with a colon");
  ASSERT_EQ(title.tags.size(), 1u);
  EXPECT_EQ(title.tags[0].first, L"OverFlowTitle");
  // Blanks around the value are dropped, while the blank and the comma inside it stay.
  EXPECT_EQ(title.tags[0].second, L"Two words, kept");
  // Comment and blank lines count too: comment 1, blank 2, template 3, slide-tag 4, text 5.
  EXPECT_EQ(title.line, 5);

  const ShapePlan& empty = first.shapes[1];
  // A colon with nothing after it is accepted and gives an empty text.
  EXPECT_EQ(empty.text, L"");
  EXPECT_TRUE(empty.fixedSize);
  EXPECT_EQ(empty.alignment, vex::kAlignRight);
  EXPECT_FALSE(empty.bold);

  const ShapePlan& logo = first.shapes[2];
  EXPECT_EQ(logo.kind, ShapePlan::Kind::kRectangle);
  EXPECT_EQ(logo.name, L"logo");
  // The rectangle line ends after its four edges, so size and alignment stay at 0, which stands
  // for not given.
  EXPECT_FLOAT_EQ(logo.fontSize, 0);
  EXPECT_EQ(logo.alignment, 0);

  const ShapePlan& button = first.shapes[3];
  EXPECT_EQ(button.kind, ShapePlan::Kind::kRectangle);
  // On a rectangle the size is optional, but it has to come before options such as center and
  // bold.
  EXPECT_FLOAT_EQ(button.fontSize, 10);
  EXPECT_EQ(button.alignment, vex::kAlignCenter);
  EXPECT_TRUE(button.bold);
  EXPECT_EQ(button.text, L"Back");

  ASSERT_EQ(templates[1].shapes.size(), 1u);
  const ShapePlan& table = templates[1].shapes[0];
  EXPECT_EQ(table.kind, ShapePlan::Kind::kTable);
  EXPECT_EQ(table.columns, (std::vector<float>{60, 200}));
  // The header is split at the bar and the blanks around each text are dropped.
  EXPECT_EQ(table.header, (std::vector<std::wstring>{L"No.", L"Item name"}));
  // The line gives no total width; it is the sum of the columns, 60 + 200.
  EXPECT_FLOAT_EQ(table.width, 260);
  EXPECT_FLOAT_EQ(table.height, 48);  // the header row and the row the job's rows grow from
  EXPECT_FLOAT_EQ(table.rowHeight, 24);
  EXPECT_EQ(table.tags.size(), 1u);

  // Graphics stand beside the templates, wherever they are described.
  ASSERT_EQ(plan.graphics.size(), 2u);
  EXPECT_EQ(plan.graphics[0].fileName, L"band.png");
  EXPECT_EQ(plan.graphics[0].size, 64);
  EXPECT_EQ(plan.graphics[0].line, 10);
  EXPECT_EQ(plan.graphics[1].fileName, L"Emblem.png");
  // 8 is the smallest size accepted; the fault cases below try 7 and 1025, just outside the range.
  EXPECT_EQ(plan.graphics[1].size, 8);
}

TEST(TemplateDescription, TextsAreUtf8) {
  // The literal is broken after \x9F because a hex escape takes in all hex digits that follow, and
  // the e of the word is one.
  const vex::ShippedPlan plan = TemplateDescription::Parse(
      "template A.pptx\ntext T 0 0 10 10 12 : Stra\xC3\x9F"
      "e\n");
  // The two bytes C3 9F become the single character U+00DF.
  EXPECT_EQ(plan.templates[0].shapes[0].text, L"Stra\u00DFe");
}

TEST(TemplateDescription, FaultsNameTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    // Only a part of the message, so the rest of the wording may change. Cases that leave out the
    // line number do not check it.
    std::wstring fault;
  };
  // Each text is meant to hold a single fault. "10,,10" comes with three header texts, so the
  // empty width is reported and not the count. In the rectangle case "bold" stands where a size is
  // expected and is therefore refused as a number. The repeated names differ only in case, so
  // duplicates must be found without regard to it. In the last case C3 is followed by "(", which
  // cannot continue a UTF-8 sequence.
  const Case cases[] = {
      {"nothing described", "# only a comment\n", L"no template is described"},
      {"shape before template", "text T 0 0 1 1 1\n", L"line 1: 'text' before any template"},
      {"shape tag before shape", "template A.pptx\ntag X y\n", L"line 2: a shape tag before"},
      {"unknown keyword", "template A.pptx\ncircle C 0 0 1 1\n", L"line 2: unknown keyword"},
      {"too few fields", "template A.pptx\ntext T 0 0 1 1\n", L"line 2: expected text NAME"},
      {"not a number", "template A.pptx\ntext T 0 x 1 1 12\n", L"'x' is no number"},
      {"number with junk", "template A.pptx\ntext T 0 1pt 1 1 12\n", L"'1pt' is no number"},
      {"negative edge", "template A.pptx\ntext T -5 0 1 1 12\n", L"'-5' is no number"},
      {"zero width", "template A.pptx\nrectangle R 0 0 0 1\n", L"the width must be more"},
      {"unknown option", "template A.pptx\ntext T 0 0 1 1 12 italic\n", L"unknown option 'italic'"},
      {"rectangle option without size", "template A.pptx\nrectangle R 0 0 1 1 bold\n",
       L"'bold' is no number"},
      {"rectangle unknown option", "template A.pptx\nrectangle R 0 0 1 1 10 wavy\n",
       L"unknown option 'wavy'"},
      {"graphic without size", "template A.pptx\ngraphic g.png\n",
       L"line 2: expected graphic FILE.png SIZE"},
      {"graphic with text", "template A.pptx\ngraphic g.png 64 : x\n", L"expected graphic"},
      {"graphic not png", "template A.pptx\ngraphic g.jpg 64\n", L"'g.jpg' is no plain .png"},
      {"graphic in a folder", "template A.pptx\ngraphic ../g.png 64\n", L"is no plain .png"},
      {"graphic too small", "template A.pptx\ngraphic g.png 7\n",
       L"the size '7' is no number of pixels from 8 to 1024"},
      {"graphic too large", "template A.pptx\ngraphic g.png 1025\n", L"'1025' is no number"},
      {"graphic size not whole", "template A.pptx\ngraphic g.png 64.5\n", L"'64.5' is no"},
      {"graphic twice", "template A.pptx\ngraphic g.png 64\ngraphic G.png 32\n",
       L"line 3: the graphic G.png is described twice"},
      {"only a graphic", "graphic g.png 64\n", L"no template is described"},
      {"table without header", "template A.pptx\ntable T 0 0 12 20 10,10\n",
       L"needs its header texts"},
      {"header count", "template A.pptx\ntable T 0 0 12 20 10,10 : One\n",
       L"2 columns but 1 header texts"},
      {"bad column width", "template A.pptx\ntable T 0 0 12 20 10,,10 : A | B | C\n",
       L"'' is no number"},
      {"tag without value", "template A.pptx\ntext T 0 0 1 1 12\ntag X\n",
       L"line 3: expected a tag name and its value"},
      {"tag with text", "template A.pptx\ntext T 0 0 1 1 12\ntag X y : z\n", L"takes no"},
      {"not pptx", "template A.ppt\n", L"'A.ppt' is no plain .pptx file name"},
      {"path in name", "template ../A.pptx\n", L"is no plain .pptx file name"},
      {"backslash in name", "template sub\\A.pptx\n", L"is no plain .pptx file name"},
      {"hidden name", "template .pptx\n", L"is no plain .pptx file name"},
      {"template twice", "template A.pptx\ntemplate a.pptx\n", L"line 2: the template a.pptx"},
      {"not UTF-8", "template A.pptx\ntext T 0 0 1 1 12 : \xC3(\n", L"line 2: the text is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      (void)TemplateDescription::Parse(c.text);
      // Reached only when the parser accepts the text. The failure is recorded and the loop goes
      // on with the next case.
      ADD_FAILURE() << "no fault";
    } catch (const VexError& error) {
      EXPECT_EQ(error.Number(), vex::kErrBadArgument);
      EXPECT_NE(error.Description().find(c.fault), std::wstring::npos)
          << fw::WideToUtf8(error.Description());
    }
  }
}

TEST(TemplateDescription, ReadIsBounded) {
  test::TempTree tree;
  // Only the path is formed and no file is written there. The error number must differ from that
  // of a file which is too large.
  const std::wstring missing = tree.Path("missing.txt");
  try {
    (void)TemplateDescription::Read(missing);
    ADD_FAILURE() << "no fault";
  } catch (const VexError& error) {
    EXPECT_EQ(error.Number(), vex::kErrFileNotFound);
  }

  std::string text = "template A.pptx\n";
  // Pads with line feeds to exactly the limit. Blank lines are skipped, so the text still
  // describes one template.
  text.resize(TemplateDescription::kMaxBytes, '\n');
  const std::wstring fits = tree.WriteFile("fits.txt", text);
  EXPECT_EQ(TemplateDescription::Read(fits).templates.size(), 1u);
  // One byte over the limit, with content that would otherwise parse, so only the size can be at
  // fault.
  const std::wstring large = tree.WriteFile("large.txt", text + "\n");
  try {
    (void)TemplateDescription::Read(large);
    ADD_FAILURE() << "no fault";
  } catch (const VexError& error) {
    EXPECT_EQ(error.Number(), vex::kErrBadArgument);
    EXPECT_NE(error.Description().find(L"is larger than"), std::wstring::npos);
  }
}

}  // namespace
}  // namespace vexslide_templates_template_description_test
