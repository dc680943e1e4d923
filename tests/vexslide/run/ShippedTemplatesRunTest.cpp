// The program vexslide with the shipped templates of the build's program folder: a job with
// form texts, a long text and a table of many rows gives a deck that passes the package checks,
// and LibreOffice shows every word of the long text and of the table's rows exactly once, and
// the page numbers of the form slides.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/support/FileBytes.h"
#include "vexslide/support/GeneratorProcess.h"
#include "vexslide/support/JobWriter.h"
#include "TestTreePaths.h"

namespace vexslide_run_shipped_templates_run_test {
namespace {

namespace fs = std::filesystem;

constexpr int kLongWords = 400;
constexpr int kWordsPerLine = 8;
constexpr int kTableRows = 60;
constexpr int kTableColumns = 3;

std::string Numbered(const char* prefix, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%04d", prefix, n);
  return text;
}

// The long text: w0001 ... w0400, eight words to a line.
std::wstring LongText() {
  std::wstring text;
  for (int i = 1; i <= kLongWords; ++i) {
    if (i > 1) text += (i - 1) % kWordsPerLine == 0 ? L"<br />" : L" ";
    text += fw::Utf8ToWide(Numbered("w", i));
  }
  return text;
}

// The word of the table cell at row r and column c (from 1): a0001, b0001, c0001, ...
std::string CellWord(int r, int c) {
  const char prefix[2] = {static_cast<char>('a' + c - 1), '\0'};
  return Numbered(prefix, r);
}

std::map<std::string, int> WordCounts(const std::string& text) {
  std::map<std::string, int> counts;
  std::istringstream words(text);
  for (std::string word; words >> word;) ++counts[word];
  return counts;
}

class ShippedTemplatesRunTest : public ::testing::Test {
 protected:
  test::TempTree tree;
  std::wstring job = tree.Path("job.ini");
  std::wstring out = tree.Path("deck.pptx");
  int items = 0;

  void Item(test::JobWriter& writer, const std::wstring& name, const std::wstring& value) {
    writer.FormItem(++items, {.name = name, .value = value});
  }

  void Cell(test::JobWriter& writer, int r, int c) {
    const std::wstring section = L"FormItem" + std::to_wstring(++items);
    writer.Set(section, L"Name", L"Cell")
        .Set(section, L"Type", L"fiText")
        .Set(section, L"Value", fw::Utf8ToWide(CellWord(r, c)))
        .Set(section, L"TableName", L"ItemTable")
        .Set(section, L"Row", std::to_wstring(r))
        .Set(section, L"Column", std::to_wstring(c));
  }

  void WriteJob() {
    test::JobWriter writer(job);
    writer.Set(L"HostApp", L"StringFile", tree.Path("strings.ini"))
        .Set(L"HostApp", L"DKVFileName", out)
        .Set(L"counts", L"diagrams", L"0")
        .Set(L"counts", L"photos", L"0")
        .Set(L"counts", L"videos", L"0")
        .Set(L"counts", L"customImages", L"0");
    Item(writer, L"SlideSelector", L"Cover.pptx");
    Item(writer, L"CaseTitle", L"Harbour case");
    Item(writer, L"CaseSubtitle", L"Second inspection");
    Item(writer, L"SlideSelector", L"TextForm.pptx");
    Item(writer, L"FormTitle", L"Site report");
    Item(writer, L"Examiner", L"Examiner Jones");
    Item(writer, L"ExamDate", L"29 December");
    Item(writer, L"Narrative", LongText());
    Item(writer, L"SlideSelector", L"TableForm.pptx");
    Item(writer, L"TableTitle", L"Item list");
    for (int r = 1; r <= kTableRows; ++r) {
      for (int c = 1; c <= kTableColumns; ++c) Cell(writer, r, c);
    }
    writer.Set(L"FormText", L"ItemCount", std::to_wstring(items));
  }

  struct Slides {
    int count = 0;
    int withTable = 0;  // slides holding a piece of the table
  };
  Slides SavedSlides() {
    auto app = vex::Application::Create();
    vex::Slides& slides = app->GetPresentations().Open(out, true, false, false).GetSlides();
    Slides saved{slides.Count(), 0};
    for (int i = 1; i <= saved.count; ++i) {
      vex::Shapes& shapes = slides.Item(i).Shapes();
      for (int j = 1; j <= shapes.Count(); ++j) {
        if (shapes.Item(j).Name() == L"ItemTable") ++saved.withTable;
      }
    }
    return saved;
  }
};

TEST_F(ShippedTemplatesRunTest, FormTextsLongTextAndTableReachTheDeck) {
  const std::string missing = test::MissingDeckTool();
  PYR_REQUIRE(missing.empty(), missing);
  WriteJob();
  const std::string parameters =
      fw::WideToUtf8(out) + "|" + fw::WideToUtf8(job) + "|" + fs::path(PYR_PPT_TEMPLATES).string();
  const fs::path err = tree.Root() / "stderr.txt";
  const int status = test::RunGenerator(PYR_VEXSLIDE_EXE, parameters, err);
  const std::string log = test::ReadAll(tree.Root() / "tmp_job.log");
  SCOPED_TRACE("run log:\n" + log);
  ASSERT_EQ(status, 0) << test::ReadAll(err);
  // No face failed in the finishing, no shape failed to fill, no text or table failed to continue.
  std::istringstream logLines(log);
  for (std::string line; std::getline(logLines, line);) {
    EXPECT_EQ(line.find("FinishPresentation - 1006"), std::string::npos) << line;
    EXPECT_EQ(line.find("FormItemInfoCls::UpdateShape"), std::string::npos) << line;
    EXPECT_EQ(line.find("FormItemInfoCls::FixOverFlow"), std::string::npos) << line;
  }
  EXPECT_EQ(test::DeckProblems(out, tree), "");

  const fs::path pdf = test::ConvertWithLibreOffice(out, "pdf", "pdf", tree);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::PdfText(pdf);
  SCOPED_TRACE("pdftotext:\n" + text);
  const std::map<std::string, int> counts = WordCounts(text);
  auto count = [&](const std::string& word) {
    const auto found = counts.find(word);
    return found == counts.end() ? 0 : found->second;
  };
  for (int i = 1; i <= kLongWords; ++i) EXPECT_EQ(count(Numbered("w", i)), 1) << Numbered("w", i);
  for (int r = 1; r <= kTableRows; ++r) {
    for (int c = 1; c <= kTableColumns; ++c) EXPECT_EQ(count(CellWord(r, c)), 1) << CellWord(r, c);
  }
  for (const char* shown : {"Harbour case", "Second inspection", "Site report", "Examiner Jones",
                            "29 December", "Item list"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  }

  // The long text and the table need more than one slide each, and every piece of the table
  // repeats the header row. The cover has no footer box, so the page numbers start on the
  // text form.
  const Slides saved = SavedSlides();
  EXPECT_GE(saved.count, 5);
  EXPECT_GE(saved.withTable, 2);
  EXPECT_EQ(count("Description"), saved.withTable);
  const std::string of = " of " + std::to_string(saved.count);
  EXPECT_EQ(text.find("Page 1" + of), std::string::npos);
  for (int i = 2; i <= saved.count; ++i) {
    EXPECT_NE(text.find("Page " + std::to_string(i) + of), std::string::npos) << i;
  }
}

}  // namespace
}  // namespace vexslide_run_shipped_templates_run_test
