// The font a range reads is its first character's as laid out: the run's own values, else the
// placeholder's and the master's text styles, theme faces resolved; setting a part of a text
// leaves the rest inheriting.
#include <gtest/gtest.h>

#include <string>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TextRange.h"

namespace vexslide_ooxml_text_font_test {
namespace {

class TextFontTest : public test::DeckTestBase {};

TEST_F(TextFontTest, ReadingGivesTheFirstCharactersInheritedFont) {
  vex::Slide& slide = OpenBlank(1).GetSlides().Item(1);
  vex::TextFrame title = slide.Shapes().Item(1).TextFrame();
  title.TextRange().SetText(L"Big title\rsecond");
  vex::TextRange(title.Host(), 0, 3).Font().SetSize(20);
  vex::TextRange(title.Host(), 4, 5).Font().SetName(L"+mj-lt");
  vex::TextRange(title.Host(), 10, 1).Font().SetBold(true);
  vex::TextFrame box = slide.Shapes().AddTextbox(1, 0, 0, 100, 100).TextFrame();
  box.TextRange().SetText(L"plain");
  struct Case {
    vex::TextFrame* frame;
    int start;
    int length;
    float size;
    const wchar_t* face;
    bool bold;
  };
  const Case cases[] = {
      {&title, 0, 3, 20, L"Liberation Sans", false},
      {&title, 1, 8, 20, L"Liberation Sans", false},
      // The master's title style gives the size, the theme the face (the minor font where no
      // face is named).
      {&title, 4, 5, 44, L"Liberation Sans", false},
      {&title, 3, 1, 44, L"Liberation Sans", false},
      {&title, 10, 6, 44, L"Liberation Sans", true},
      {&title, 11, 1, 44, L"Liberation Sans", false},
      {&box, 0, 5, 18, L"Liberation Sans", false},
  };
  for (const Case& c : cases) {
    vex::Font font = vex::TextRange(c.frame->Host(), c.start, c.length).Font();
    const std::string label = std::to_string(c.start) + "," + std::to_string(c.length);
    EXPECT_FLOAT_EQ(font.Size(), c.size) << label;
    EXPECT_EQ(font.Name(), c.face) << label;
    EXPECT_EQ(font.Bold(), c.bold) << label;
  }
}

}  // namespace
}  // namespace vexslide_ooxml_text_font_test
