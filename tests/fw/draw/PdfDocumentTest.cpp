// Tests of PDF output: pages, texts found by pdftotext, and failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/PdfDocument.h"
#include "support/TempTree.h"

namespace fw_draw_pdf_document_test {
namespace {

// The command goes through the shell, and its standard output is gathered in blocks of up to 4096
// bytes until a read gives none. The exit status is dropped and a pipe that can't be opened gives
// an empty string, so a failed tool shows up when the caller finds its text missing.
std::string RunCommand(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  pclose(pipe);
  return text;
}

// The quotes keep a path with spaces in one piece, and the lone dash sends the text to standard
// output, where RunCommand collects it.
std::string PdfText(const std::filesystem::path& file) {
  return RunCommand("pdftotext -layout '" + file.string() + "' - 2>/dev/null");
}

void WriteText(fw::DeviceContext& dc, int x, int y, const wchar_t* text) {
  fw::LogFont font;
  font.height = -240;  // 12 points at 1440 device pixels per inch
  // The name is shorter than the count, so wcsncpy fills the rest with zeros and the name is
  // terminated.
  std::wcsncpy(font.faceName, L"Arial", fw::LogFont::kFaceNameSize - 1);
  dc.SelectFont(fw::Font::Create(font));
  dc.TextOut(x, y, text);
}

TEST(PdfDocumentTest, PagesAndTextsReachTheFile) {
  test::TempTree tree;
  const auto file = tree.Root() / "out.pdf";
  auto pdf = fw::PdfDocument::Create(file, 595, 842, 1440);
  ASSERT_NE(pdf, nullptr);
  fw::DeviceContext& dc = pdf->Context();
  EXPECT_EQ(dc.GetKind(), fw::DeviceContext::Kind::kPdf);
  EXPECT_TRUE(dc.IsPrinting());
  EXPECT_EQ(dc.DpiX(), 1440);
  // 1440 pixels an inch over 72 points an inch makes 20 device pixels a point, so 595 points are
  // 11900 pixels.
  EXPECT_EQ(dc.DeviceWidth(), 595 * 20);
  dc.FillSolidRect({1000, 1000, 5000, 3000}, fw::MakeColor(200, 220, 255));
  WriteText(dc, 1440, 1440, L"Collision scene overview");
  EXPECT_GT(pdf->AddBookmark(0, L"First", 1), 0);
  EXPECT_TRUE(pdf->AddLink({1000, 1000, 5000, 3000}, L"https://example.org/case?id=5&k='x'"));
  EXPECT_FALSE(pdf->AddLink({1000, 1000, 5000, 3000}, L""));
  ASSERT_TRUE(pdf->NewPage(842, 595));
  // The context taken from the first page is used again here, so it has to stay valid across
  // NewPage.
  WriteText(dc, 1440, 1440, L"Second page \u00FCber");
  EXPECT_EQ(pdf->PageCount(), 2);
  ASSERT_TRUE(pdf->Close());

  const std::string text = PdfText(file);
  EXPECT_NE(RunCommand("pdfinfo -url '" + file.string() + "'")
                .find("https://example.org/case?id=5&k='x'"),
            std::string::npos);
  const auto first = text.find("Collision scene overview");
  // pdftotext ends each page with a form feed, so the first one separates the two pages' texts.
  const auto pageBreak = text.find('\f');
  // The literal is split because a hex escape takes all hex digits that follow, and the b and e of
  // the word would join \xBC.
  const auto second = text.find(
      "Second page \xC3\xBC"
      "ber");
  // These must hold before the comparisons: npos is the largest value, so a missing second text
  // would otherwise count as lying after the page break.
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  ASSERT_NE(pageBreak, std::string::npos);
  EXPECT_LT(first, pageBreak);
  EXPECT_GT(second, pageBreak);
}

TEST(PdfDocumentTest, RejectsBadSizesAndUnwritablePaths) {
  test::TempTree tree;
  EXPECT_EQ(fw::PdfDocument::Create(tree.Root() / "a.pdf", 0, 842), nullptr);
  EXPECT_EQ(fw::PdfDocument::Create(tree.Root() / "a.pdf", 595, -1), nullptr);
  EXPECT_EQ(fw::PdfDocument::Create(tree.Root() / "a.pdf", 595, 842, 0), nullptr);
  EXPECT_EQ(fw::PdfDocument::Create(tree.Root() / "missing" / "a.pdf", 595, 842), nullptr);
  auto pdf = fw::PdfDocument::Create(tree.Root() / "b.pdf", 595, 842);
  ASSERT_NE(pdf, nullptr);
  // A refused page must not spoil the document, as the Close after it still has to succeed.
  EXPECT_FALSE(pdf->NewPage(0, 10));
  ASSERT_TRUE(pdf->Close());
  EXPECT_FALSE(pdf->NewPage(595, 842));
}

TEST(PdfDocumentTest, PagesChangeSizeWhileEmptyAndTheDeviceFollows) {
  test::TempTree tree;
  const auto file = tree.Root() / "sizes.pdf";
  auto pdf = fw::PdfDocument::Create(file, 612, 792, 600);
  ASSERT_NE(pdf, nullptr);
  ASSERT_TRUE(pdf->SetPageSize(595, 842));
  // Sizes round up: 595 * 600 / 72 is 4958.33 and gives 4959, where rounding to the nearest would
  // give 4958.
  EXPECT_EQ(pdf->Context().DeviceWidth(), 4959);
  EXPECT_EQ(pdf->Context().DeviceHeight(), 7017);
  // The refused size must leave the page as it was; pdfinfo still has to report 595 x 842 for it.
  EXPECT_FALSE(pdf->SetPageSize(-1, 842));
  ASSERT_TRUE(pdf->NewPage(792, 612));
  EXPECT_EQ(pdf->Context().DeviceWidth(), 6600);
  EXPECT_EQ(pdf->Context().DeviceHeight(), 5100);
  ASSERT_TRUE(pdf->Close());
  const std::string info = RunCommand("pdfinfo -f 1 -l 2 '" + file.string() + "'");
  EXPECT_NE(info.find("Page    1 size:  595 x 842 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  792 x 612 pts"), std::string::npos) << info;
}

TEST(PdfDocumentTest, ADroppedPageIsLeftOutButTheFirstPageStays) {
  test::TempTree tree;
  struct Case {
    const char* name;
    bool secondPage;
    int pages;
  };
  const Case cases[] = {{"second page dropped", true, 1}, {"first page kept", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = tree.Root() / (std::string(c.name) + ".pdf");
    auto pdf = fw::PdfDocument::Create(file, 612, 792, 72);
    ASSERT_NE(pdf, nullptr);
    pdf->Context().TextOut(10, 10, L"first");
    if (c.secondPage) {
      ASSERT_TRUE(pdf->NewPage(792, 612));
    }
    pdf->DropLastPage();
    // After a dropped page the document takes no further page.
    if (c.secondPage) {
      EXPECT_FALSE(pdf->NewPage(612, 792));
    }
    EXPECT_EQ(pdf->PageCount(), c.pages);
    ASSERT_TRUE(pdf->Close());
    const std::string info = RunCommand("pdfinfo '" + file.string() + "'");
    // The newline after the number keeps a count of 1 from matching 10 or more.
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos)
        << info;
  }
}

TEST(PdfDocumentTest, StreamedOutputReachesTheWriterAndItsFailureFailsTheClose) {
  // The writer holds a reference to this string, so it is declared before the document and
  // outlives it.
  std::string bytes;
  auto pdf = fw::PdfDocument::Create(
      [&bytes](const unsigned char* data, std::size_t size) {
        bytes.append(reinterpret_cast<const char*>(data), size);
        return true;
      },
      612, 792);
  ASSERT_NE(pdf, nullptr);
  ASSERT_TRUE(pdf->Close());
  // Searching backwards from position 0 can match just at the start, so this checks for a prefix.
  EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
  EXPECT_NE(bytes.find("%%EOF"), std::string::npos);

  auto refused =
      fw::PdfDocument::Create([](const unsigned char*, std::size_t) { return false; }, 612, 792);
  // A writer that refuses may fail Create already; if a document is made all the same, its Close
  // has to report the failure.
  if (refused) {
    EXPECT_FALSE(refused->Close());
  }
  EXPECT_EQ(fw::PdfDocument::Create(fw::PdfDocument::Writer(), 612, 792), nullptr);
}

}  // namespace
}  // namespace fw_draw_pdf_document_test
