// A deck whose texts were edited in place (parts set, deleted, replaced, pasted from another
// slide, fonts and frames changed) is saved, passes xmllint and the package checker, and opens
// again with the edited texts.
#include <gtest/gtest.h>

#include <string>

#include "support/OutsideTool.h"
#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/support/DeckChecks.h"
#include "TestTreePaths.h"

namespace vexslide_ooxml_text_deck_check_test {
namespace {

// Runs one long chain of text edits over two slides, checks the texts in memory, then has outside
// tools judge the saved file before opening it again. The edits depend on their order, since every
// position counts characters in the text as the earlier edits left it.
class TextDeckCheckTest : public test::DeckTestBase {};

TEST_F(TextDeckCheckTest, EditedTextsPassTheOutsideCheckers) {
  PYR_REQUIRE(!test::FindTool("xmllint").empty(), "xmllint is not installed");
  // The exit status is 0 only if this Python can import the module.
  PYR_REQUIRE(test::RunTool({PYR_PYTHON3, "-c", "import lxml"}).status == 0,
              "python3-lxml is not installed");
  vex::Presentation& deck = OpenBlank(2);
  vex::Shape& box = deck.GetSlides().Item(1).Shapes().AddTextbox(1, 10, 10, 300, 100);
  vex::TextFrame frame = box.TextFrame();
  frame.TextRange().SetText(L"Alpha beta\rgamma delta");
  frame.TextRange().Font().SetSize(20);
  // Positions count from 0, so 6 and 4 cover "beta". The nine new characters move the paragraph
  // break from 10 to 15.
  vex::TextRange(frame.Host(), 6, 4).SetText(L"BETA\vmore");
  frame.TextRange().Replace(L"gamma", L"Gamma & <co>", 0, false, true);
  frame.TextRange().Find(L"delta").Font().SetName(L"Courier New");
  // Red: the low byte holds the red component.
  vex::TextRange(frame.Host(), 0, 5).Font().Color().SetRGB(0x0000FF);
  vex::TextRange(frame.Host(), 0, 5).Font().SetBold(true);
  // Position 11 is the "m" of "more"; one character is enough to align its whole paragraph.
  vex::TextRange(frame.Host(), 11, 1).ParagraphFormat().SetAlignment(vex::kAlignCenter);
  frame.SetAutoSize(vex::kAutoSizeShapeToFitText);
  frame.SetMarginLeft(2);
  frame.SetVerticalAnchor(vex::kAnchorBottom);
  frame.SetWordWrap(false);

  vex::Shape& other = deck.GetSlides().Item(2).Shapes().AddTextbox(1, 10, 10, 300, 100);
  vex::TextRange target = other.TextFrame().TextRange();
  target.SetText(L"Start: ");
  // "Start: " has seven characters, so an empty range at 7 appends. Deleting the first two
  // afterwards leaves "art: ".
  vex::TextRange(target.Host(), 7, 0).PasteFrom(frame.TextRange());
  vex::TextRange(target.Host(), 0, 2).Delete();
  const std::wstring expected = L"Alpha BETA\vmore\rGamma & <co> delta";
  ASSERT_EQ(frame.TextRange().Text(), expected);
  // The range was taken while the box was still empty, yet it must now cover the pasted text as
  // well.
  ASSERT_EQ(target.Text(), L"art: " + expected);

  const std::wstring path = temp_.Path("edited.pptx");
  deck.SaveAs(path);
  EXPECT_EQ(test::DeckProblems(path, temp_), "");

  deck.Close();
  vex::Presentation& again = Open(path);
  // The added box comes third, behind the two shapes already on the slide.
  vex::TextFrame reread = again.GetSlides().Item(1).Shapes().Item(3).TextFrame();
  EXPECT_EQ(reread.TextRange().Text(), expected);
  EXPECT_EQ(vex::TextRange(reread.Host(), 11, 1).ParagraphFormat().Alignment(), vex::kAlignCenter);
  EXPECT_EQ(reread.AutoSize(), vex::kAutoSizeShapeToFitText);
  EXPECT_FALSE(reread.WordWrap());
  EXPECT_EQ(again.GetSlides().Item(2).Shapes().Item(3).TextFrame().TextRange().Text(),
            L"art: " + expected);
}

}  // namespace
}  // namespace vexslide_ooxml_text_deck_check_test
