// Outside checks of written decks: every part passes xmllint, the package checker accepts the
// file, LibreOffice converts it to PDF showing the texts, and a template re-saved by LibreOffice
// can be inserted and the result checked again. LibreOffice is slow: these cases are few.
#include <gtest/gtest.h>

#include <filesystem>

#include "fw/core/PosixPath.h"
#include "support/OutsideTool.h"
#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/support/TableBuilder.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_ooxml_deck_outside_check_test {
namespace {

// Decks are built through the object model, saved and then judged by outside programs, first by
// the checkers and then by LibreOffice, whose PDF is searched for the texts. A test must call
// RequireTools first and return if that skipped or failed. Builders live in an inner block, so
// they are gone before the saved file is checked. The last test goes the other way round and
// inserts slides from a file that LibreOffice wrote.
class DeckOutsideCheckTest : public test::DeckTestBase {
 protected:
  // Problems the checkers report for the saved deck; empty when there are none.
  std::string Check(const std::wstring& path) { return test::DeckProblems(path, temp_); }

  // Converts with LibreOffice into outDir; the converted file's path.
  std::filesystem::path Convert(const std::wstring& file, const std::string& format,
                                const std::string& outDir) {
    std::filesystem::path converted = test::ConvertWithLibreOffice(file, format, outDir, temp_);
    // Only records the failure, and the path is returned even if no file exists. A caller that
    // goes on to open the file has to check for itself.
    EXPECT_TRUE(std::filesystem::exists(converted)) << "LibreOffice made no " << converted;
    return converted;
  }

  void RequireTools() {
    const std::string missing = test::MissingDeckTool();
    PYR_REQUIRE(missing.empty(), missing);
  }
};

TEST_F(DeckOutsideCheckTest, LibreOfficeShowsTheTextsOfABuiltDeck) {
  RequireTools();
  // A skip or fatal failure inside a helper leaves only the helper, so the test body has to return
  // by itself.
  if (IsSkipped() || HasFailure()) return;
  const std::wstring inserted = temp_.Path("gamma.pptx");
  test::WriteTemplate(inserted, L"Gamma inserted");
  const std::wstring path = temp_.Path("built.pptx");
  {
    test::TemplateBuilder builder;
    builder.AddSlide();
    builder.AddSlide();
    builder.Slide(1).SetName(L"First");
    builder.Slide(1).Tags().Add(L"SlideNum", L"1");
    builder.Slide(1).Shapes().Item(1).TextFrame().TextRange().SetText(L"Alpha title");
    vex::Shape& rect = builder.Slide(2).Shapes().AddShape(5, 72, 72, 288, 144);
    // \v breaks the line within a paragraph and \r starts a new paragraph. The search below looks
    // for text from both paragraphs.
    rect.TextFrame().TextRange().SetText(L"Beta line\vbroken\rsecond paragraph");
    rect.TextFrame().TextRange().Font().SetBold(true);
    rect.Fill().ForeColor().SetRGB(0x336699);
    rect.Line().SetWeight(3);
    rect.Tags().Add(L"FillColor", L"1,2,3");
    rect.ActionSettings(1).Hyperlink().SetSubAddress(L"256");
    // Duplicated only after the shape has its text, fill, tag and link, so the checkers see a
    // copied slide with all of these too.
    builder.Slide(2).Duplicate();
    builder.Deck().GetSlides().InsertFromFile(inserted, 1);
    builder.Save(path);
  }
  // An empty string means that no problem was reported; otherwise the failure message shows the
  // problems themselves.
  EXPECT_EQ(Check(path), "");
  const std::string text = test::PdfText(Convert(path, "pdf", "pdf"));
  for (const char* expected : {"Alpha title", "Beta line", "second paragraph", "Gamma inserted"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
  }
}

TEST_F(DeckOutsideCheckTest, LibreOfficeShowsTheCellsOfATable) {
  RequireTools();
  if (IsSkipped() || HasFailure()) return;
  const std::wstring path = temp_.Path("table.pptx");
  {
    test::TemplateBuilder builder;
    builder.AddSlide();
    vex::Shape& shape = test::AddTable(
        builder.Slide(1), {.rows = 3,
                           .columns = 2,
                           .header = true,
                           .texts = {{L"Heading", L"Amount"},
                                     {L"Apples", L"Twelve"},
                                     {L"Pears", L"A longer cell text that needs several lines"}},
                           .widths = {150, 120},
                           .top = 150,
                           .fontSize = 14});
    // The table is held by value, yet edits made through it have to land in the deck that the
    // builder saves.
    vex::Table table = shape.Table();
    table.Cell(1, 1).Shape().Fill().ForeColor().SetRGB(0x336699);
    table.Cell(2, 2).Shape().Fill().SetVisible(false);
    // The new row becomes row 2 and pushes Apples and Twelve down to row 3. The fill of cell (2,
    // 2) is therefore changed before this line, and Plums is written after it without replacing
    // Apples.
    table.Rows().Add(2).SetHeight(30);
    table.Cell(2, 1).Shape().TextFrame().TextRange().SetText(L"Plums");
    builder.Save(path);
  }
  EXPECT_EQ(Check(path), "");
  const std::string text = test::PdfText(Convert(path, "pdf", "pdf"));
  for (const char* expected : {"Heading", "Amount", "Plums", "Apples", "Twelve", "several lines"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
  }
}

TEST_F(DeckOutsideCheckTest, TemplateResavedByLibreOfficeCanBeInserted) {
  RequireTools();
  if (IsSkipped() || HasFailure()) return;
  const std::wstring original = temp_.Path("delta.pptx");
  test::WriteTemplate(original, L"Delta resaved");
  const std::filesystem::path resaved = Convert(original, "pptx", "resaved");
  // Fatal here, because the insertions below need the file.
  ASSERT_TRUE(std::filesystem::exists(resaved));

  vex::Presentation& deck = OpenBlank(1);
  deck.GetSlides().Item(1).Shapes().Item(1).TextFrame().TextRange().SetText(L"Own slide");
  deck.GetSlides().InsertFromFile(fw::FromPosixPath(resaved), 1);
  // The first insertion goes behind slide 1 and this one to the front, so the deck's own slide
  // ends up second and the slide inserted first is Item(3).
  deck.GetSlides().InsertFromFile(fw::FromPosixPath(resaved), 0);
  ASSERT_EQ(deck.GetSlides().Count(), 3);
  bool found = false;
  vex::Shapes& shapes = deck.GetSlides().Item(3).Shapes();
  // The position of the text among the re-saved shapes is not assumed, so all shapes are searched.
  // HasTextFrame is asked first so that TextFrame is called only on shapes that have one.
  for (int i = 1; i <= shapes.Count(); ++i) {
    if (shapes.Item(i).HasTextFrame() &&
        shapes.Item(i).TextFrame().TextRange().Text() == L"Delta resaved") {
      found = true;
    }
  }
  EXPECT_TRUE(found);
  const std::wstring path = temp_.Path("merged.pptx");
  deck.SaveAs(path);
  EXPECT_EQ(Check(path), "");
  const std::string text = test::PdfText(Convert(path, "pdf", "pdf"));
  EXPECT_NE(text.find("Own slide"), std::string::npos) << text;
  EXPECT_NE(text.find("Delta resaved"), std::string::npos) << text;
}

}  // namespace
}  // namespace vexslide_ooxml_deck_outside_check_test
