// Named destinations of PDF pages, read back with `qpdf --json`: the name as given (a quote
// too), on its page at the logical point, nothing for an empty name or a closed file.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "fw/draw/PdfDocument.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace fw_draw_pdf_destination_test {
namespace {

TEST(PdfDestinationTest, NamesReachTheFileAtTheirPoints) {
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  test::TempTree tree;
  const auto file = tree.Root() / "dests.pdf";
  {
    // 144 device pixels an inch on a 400 x 400 point page: a logical unit is half a point.
    auto pdf = fw::PdfDocument::Create(file, 400, 400, 144);
    ASSERT_NE(pdf, nullptr);
    // Cairo keeps the destinations of pages that are drawn on.
    pdf->Context().FillSolidRect({0, 0, 10, 10}, 0);
    EXPECT_TRUE(pdf->AddDestination(L"7A41C0DE-0000-4000-8000-00000000E1D1", {200, 100}));
    EXPECT_FALSE(pdf->AddDestination(L"", {10, 10}));
    ASSERT_TRUE(pdf->NewPage(400, 400));
    pdf->Context().FillSolidRect({0, 0, 10, 10}, 0);
    EXPECT_TRUE(pdf->AddDestination(L"it's a name", {0, 700}));
    ASSERT_TRUE(pdf->Close());
    EXPECT_FALSE(pdf->AddDestination(L"late", {0, 0}));
  }
  const test::ToolResult json = test::RunTool({qpdf, "--json", file.string()});
  ASSERT_EQ(json.status, 0);
  struct Case {
    std::string name;  // as qpdf writes it in its JSON
    int x;
    int y;  // points up from the page's bottom
  };
  const Case cases[] = {
      {"7A41C0DE-0000-4000-8000-00000000E1D1", 100, 350},
      {"it's a name", 0, 50},
  };
  for (const Case& c : cases) {
    const std::size_t at = json.out.find("\"u:" + c.name + "\"");
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << json.out;
    const std::regex place("^\"u:[^\\n]*\",\\s*\\[\\s*\"\\d+ 0 R\",\\s*\"/XYZ\",\\s*" +
                           std::to_string(c.x) + ",\\s*" + std::to_string(c.y) + ",");
    EXPECT_TRUE(std::regex_search(json.out.substr(at, 200), place)) << json.out.substr(at, 200);
  }
  EXPECT_EQ(json.out.find("\"u:\""), std::string::npos);
  EXPECT_EQ(json.out.find("\"u:late\""), std::string::npos);
}

}  // namespace
}  // namespace fw_draw_pdf_destination_test
