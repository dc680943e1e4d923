// Links to named destinations and to uris, read back with `qpdf --json`: each link annotation
// names its target over its rectangle in PDF points, destinations defined after their links
// too; names Cairo would write into the file changed or broken are refused, such uri
// characters percent-encoded; qpdf reads the files without warnings.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <regex>
#include <string>

#include "fw/draw/PdfDocument.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace fw_draw_pdf_destination_link_test {
namespace {

// The /Rect of the annotation whose key (as "/Dest" or "/URI") holds value, from qpdf's JSON.
std::optional<std::array<double, 4>> AnnotationRect(const std::string& json, const std::string& key,
                                                    const std::string& value) {
  const std::size_t at = json.find("\"" + key + "\": \"u:" + value + "\"");
  if (at == std::string::npos) return std::nullopt;
  // The annotation's dictionary ends where the next object starts.
  const std::size_t object = json.rfind("\"obj:", at);
  const std::size_t next = json.find("\"obj:", at);
  if (object == std::string::npos) return std::nullopt;
  const std::string annotation = json.substr(object, next - object);
  const std::regex rect(
      "\"/Rect\": \\[\\s*([-\\d.]+),\\s*([-\\d.]+),\\s*([-\\d.]+),\\s*([-\\d.]+)\\s*\\]");
  std::smatch m;
  if (!std::regex_search(annotation, m, rect) ||
      annotation.find("\"/Subtype\": \"/Link\"") == std::string::npos) {
    return std::nullopt;
  }
  return std::array<double, 4>{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

// qpdf's JSON of a file that it reads without warnings.
std::string QpdfJson(const std::string& qpdf, const std::filesystem::path& file) {
  const test::ToolResult json = test::RunTool({qpdf, "--json", file.string()});
  EXPECT_EQ(json.status, 0) << "qpdf warned or failed";
  return json.out;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

TEST(PdfDestinationLinkTest, LinksReachDestinationsBeforeAndAfterThem) {
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  PYR_REQUIRE_TOOL(pdftoppm, "pdftoppm");
  test::TempTree tree;
  const auto file = tree.Root() / "links.pdf";
  {
    // 144 device pixels an inch on 400 x 400 point pages: a logical unit is half a point.
    auto pdf = fw::PdfDocument::Create(file, 400, 400, 144);
    ASSERT_NE(pdf, nullptr);
    pdf->Context().FillSolidRect({0, 0, 100, 100}, 0);
    EXPECT_TRUE(pdf->AddDestinationLink({100, 200, 300, 260}, L"photo it's"));  // defined later
    EXPECT_TRUE(pdf->AddDestination(L"7A41C0DE-0000-4000-8000-00000000E1D1", {200, 100}));
    EXPECT_TRUE(pdf->AddDestinationLink({10, 20, 30, 40}, L"nowhere"));
    ASSERT_TRUE(pdf->NewPage(400, 400));
    pdf->Context().FillSolidRect({0, 0, 100, 100}, 0);
    EXPECT_TRUE(pdf->AddDestination(L"photo it's", {0, 700}));
    // Corners in either order, as a rectangle of negative height.
    EXPECT_TRUE(
        pdf->AddDestinationLink({400, 700, 500, 600}, L"7A41C0DE-0000-4000-8000-00000000E1D1"));
    ASSERT_TRUE(pdf->Close());
    EXPECT_FALSE(pdf->AddDestinationLink({0, 0, 10, 10}, L"photo it's"));
  }
  const std::string json = QpdfJson(qpdf, file);
  struct Case {
    std::string name;
    std::array<double, 4> rect;  // left, bottom, right, top in points up from the page's bottom
  };
  const Case cases[] = {
      {"photo it's", {50, 270, 150, 300}},
      {"7A41C0DE-0000-4000-8000-00000000E1D1", {200, 50, 250, 100}},
      // A name no destination gets stays in its link.
      {"nowhere", {5, 380, 15, 390}},
  };
  for (const Case& c : cases) {
    const auto rect = AnnotationRect(json, "/Dest", c.name);
    ASSERT_TRUE(rect.has_value()) << c.name << "\n" << json;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR((*rect)[i], c.rect[i], 0.01) << c.name;
  }
  EXPECT_EQ(Count(json, "\"/Subtype\": \"/Link\""), 3u);
  // The two destinations are entries of the file's name tree (a name, then its page and
  // place); the unknown name is not.
  const auto InTree = [&json](const std::string& name) {
    return std::regex_search(json, std::regex("\"u:" + name + "\",\\s*\\[\\s*\"\\d+ 0 R\""));
  };
  EXPECT_TRUE(InTree("photo it's"));
  EXPECT_TRUE(InTree("7A41C0DE-0000-4000-8000-00000000E1D1"));
  EXPECT_FALSE(InTree("nowhere"));

  const auto prefix = tree.Root() / "page";
  ASSERT_EQ(test::RunTool({pdftoppm, "-r", "18", "-png", file.string(), prefix.string()}).status,
            0);
  EXPECT_TRUE(std::filesystem::is_regular_file(tree.Root() / "page-1.png"));
  EXPECT_TRUE(std::filesystem::is_regular_file(tree.Root() / "page-2.png"));
}

TEST(PdfDestinationLinkTest, NamesCairoWouldChangeAreRefused) {
  test::TempTree tree;
  const auto file = tree.Root() / "refused.pdf";
  {
    auto pdf = fw::PdfDocument::Create(file, 400, 400);
    ASSERT_NE(pdf, nullptr);
    pdf->Context().FillSolidRect({0, 0, 100, 100}, 0);
    const std::wstring names[] = {
        L"",       L"a)b",  L"a(b", L"back\\slash", L"\u00FCber", std::wstring(L"a\0b", 3),
        L"tab\tx", L"\x7F",
    };
    for (const std::wstring& name : names) {
      EXPECT_FALSE(pdf->AddDestination(name, {10, 10})) << testing::PrintToString(name);
      EXPECT_FALSE(pdf->AddDestinationLink({10, 10, 50, 50}, name)) << testing::PrintToString(name);
    }
    // The document goes on sound after them.
    EXPECT_TRUE(pdf->AddDestination(L"{kept 'name'}", {10, 10}));
    EXPECT_TRUE(pdf->AddDestinationLink({10, 10, 50, 50}, L"{kept 'name'}"));
    ASSERT_TRUE(pdf->Close());
  }
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  const std::string json = QpdfJson(qpdf, file);
  EXPECT_TRUE(AnnotationRect(json, "/Dest", "{kept 'name'}").has_value()) << json;
  EXPECT_EQ(Count(json, "\"/Subtype\": \"/Link\""), 1u);
}

TEST(PdfDestinationLinkTest, UriCharactersCairoWouldChangeArePercentEncoded) {
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  struct Case {
    std::wstring uri;
    std::string written;
  };
  const Case cases[] = {
      {L"https://example.org/case?id=5&k='x'", "https://example.org/case?id=5&k='x'"},
      {L"https://example.org/a)b\\c(d", "https://example.org/a%29b%5Cc%28d"},
      {L"https://example.org/\u00FCber", "https://example.org/%C3%BCber"},
  };
  test::TempTree tree;
  const auto file = tree.Root() / "uris.pdf";
  {
    auto pdf = fw::PdfDocument::Create(file, 400, 400);
    ASSERT_NE(pdf, nullptr);
    pdf->Context().FillSolidRect({0, 0, 100, 100}, 0);
    int y = 0;
    for (const Case& c : cases) {
      EXPECT_TRUE(pdf->AddLink({10, y, 50, y + 20}, c.uri));
      y += 40;
    }
    ASSERT_TRUE(pdf->Close());
  }
  const std::string json = QpdfJson(qpdf, file);
  int y = 0;
  for (const Case& c : cases) {
    const auto rect = AnnotationRect(json, "/URI", c.written);
    ASSERT_TRUE(rect.has_value()) << c.written << "\n" << json;
    EXPECT_NEAR((*rect)[3], 400 - y, 0.01) << c.written;
    y += 40;
  }
}

}  // namespace
}  // namespace fw_draw_pdf_destination_link_test
