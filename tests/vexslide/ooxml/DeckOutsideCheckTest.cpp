// Outside checks of written decks: every part passes xmllint, the package checker accepts the
// file, LibreOffice converts it to PDF showing the texts, and a template re-saved by LibreOffice
// can be inserted and the result checked again. LibreOffice is slow: these cases are few.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/XmlLint.h"
#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/support/TableBuilder.h"
#include "vexslide/support/TemplateBuilder.h"

namespace {

class DeckOutsideCheckTest : public test::DeckTestBase {
 protected:
  // Problems the checkers report for the saved deck; empty when there are none.
  std::string Check(const std::wstring& path) {
    std::string problems;
    const vex::ooxml::Package package = vex::ooxml::Package::Open(path);
    const std::string folder = "parts" + std::to_string(++checks_) + "/";
    for (const std::string& name : package.Names()) {
      if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
      const std::wstring file = temp_.WriteFile(folder + name, package.Bytes(name));
      if (!test::XmlLintAccepts(fw::ToPosixPath(file).string())) problems += name + ": xmllint\n";
    }
    const test::ToolResult checker = test::RunTool(
        {PYR_PYTHON3, PYR_SOURCE_TREE "/tests/vexslide/check_package.py", fw::WideToUtf8(path)});
    if (checker.status != 0) problems += "check_package.py: " + checker.out;
    return problems;
  }

  // Runs LibreOffice headless with a profile and HOME of its own; the converted file's path.
  std::filesystem::path Convert(const std::wstring& file, const std::string& format,
                                const std::string& outDir) {
    const std::filesystem::path home = temp_.Root() / "home";
    std::filesystem::create_directories(home);
    const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    const std::filesystem::path out = temp_.Root() / outDir;
    const test::ToolResult result = test::RunTool(
        {"soffice", "-env:UserInstallation=file://" + (home / "profile").string(), "--headless",
         "--convert-to", format, "--outdir", out.string(), fw::ToPosixPath(file).string()});
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(result.status, 0) << result.out;
    std::filesystem::path converted = out / fw::ToPosixPath(file).filename();
    converted.replace_extension(format);
    return converted;
  }

  std::string PdfText(const std::filesystem::path& pdf) {
    return test::RunTool({"pdftotext", pdf.string(), "-"}).out;
  }

  void RequireTools() {
    for (const char* tool : {"xmllint", "soffice", "pdftotext"}) {
      PYR_REQUIRE(!test::FindTool(tool).empty(), std::string(tool) + " is not installed");
    }
    PYR_REQUIRE(test::RunTool({PYR_PYTHON3, "-c", "import lxml"}).status == 0,
                "python3-lxml is not installed");
  }

  int checks_ = 0;
};

TEST_F(DeckOutsideCheckTest, LibreOfficeShowsTheTextsOfABuiltDeck) {
  RequireTools();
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
    rect.TextFrame().TextRange().SetText(L"Beta line\vbroken\rsecond paragraph");
    rect.TextFrame().TextRange().Font().SetBold(true);
    rect.Fill().ForeColor().SetRGB(0x336699);
    rect.Line().SetWeight(3);
    rect.Tags().Add(L"FillColor", L"1,2,3");
    rect.ActionSettings(1).Hyperlink().SetSubAddress(L"256");
    builder.Slide(2).Duplicate();
    builder.Deck().GetSlides().InsertFromFile(inserted, 1);
    builder.Save(path);
  }
  EXPECT_EQ(Check(path), "");
  const std::string text = PdfText(Convert(path, "pdf", "pdf"));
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
    vex::Table table = shape.Table();
    table.Cell(1, 1).Shape().Fill().ForeColor().SetRGB(0x336699);
    table.Cell(2, 2).Shape().Fill().SetVisible(false);
    table.Rows().Add(2).SetHeight(30);
    table.Cell(2, 1).Shape().TextFrame().TextRange().SetText(L"Plums");
    builder.Save(path);
  }
  EXPECT_EQ(Check(path), "");
  const std::string text = PdfText(Convert(path, "pdf", "pdf"));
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
  ASSERT_TRUE(std::filesystem::exists(resaved));

  vex::Presentation& deck = OpenBlank(1);
  deck.GetSlides().Item(1).Shapes().Item(1).TextFrame().TextRange().SetText(L"Own slide");
  deck.GetSlides().InsertFromFile(fw::FromPosixPath(resaved), 1);
  deck.GetSlides().InsertFromFile(fw::FromPosixPath(resaved), 0);
  ASSERT_EQ(deck.GetSlides().Count(), 3);
  bool found = false;
  vex::Shapes& shapes = deck.GetSlides().Item(3).Shapes();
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
  const std::string text = PdfText(Convert(path, "pdf", "pdf"));
  EXPECT_NE(text.find("Own slide"), std::string::npos) << text;
  EXPECT_NE(text.find("Delta resaved"), std::string::npos) << text;
}

}  // namespace
