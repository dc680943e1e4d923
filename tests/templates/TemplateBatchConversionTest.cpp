// The batch conversions to SVG over fixtures the program's own writers make: a symbol data file
// whose streams are symbol drawings with and without their "Symbol" layer and thumbnail (and
// elements that are no symbol document), and a folder of legacy drawing and scene files among
// other entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Stream.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "shapes/ShapeClasses.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "templates/TemplateBatchConversion.h"

namespace templates_template_batch_conversion_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
const std::string kPlaceholder =
    "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>placeholder</text></svg>";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A document whose first drawing has the layer "Symbol" with one filled rectangle (when
// withSymbol) and the drawing's picture as its 56 x 32 thumbnail (when withThumbnail).
Bytes SymbolDocument(const std::wstring& name, bool withSymbol, bool withThumbnail) {
  CDravelinDoc doc;
  auto drawing =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  auto shape = std::make_unique<kCfWrap>(SPoint(0, 0), 200, 120);
  shape->GetStyle().SetLineColorRgb(0x000000, 0);
  shape->GetStyle().SetLineWeight(1);
  shape->GetStyle().SetFillRgb(0x00A5FF, ksFill::kSolid, 0);
  drawing->AddLayer(std::wstring(withSymbol ? L"Symbol" : L"Drawing"))
      ->AddShape(std::move(shape), 0);
  if (withThumbnail) {
    const GlobalBlock icon = drawing->RenderPackedDib(24, 96, 1482, 847, 53, false, nullptr);
    EXPECT_FALSE(icon.empty());
    drawing->SetAttachedShape(std::make_unique<kBM>(kRect(SPoint(0, 0), 56, 32, 0.0), &icon));
  }
  doc.GetWorkbook()->AppendScene(std::move(drawing));
  return test::ArchiveBytes(doc);
}

class TemplateBatchConversionTest : public ::testing::Test {
 protected:
  TemplateBatchConversionTest() { RegisterShapeClasses(); }

  // The symbol data file with these streams (and a storage "Group"), the thumbnail folder and
  // the SVG folder with its placeholder.
  void WriteSymbolData(const std::vector<std::pair<std::wstring, Bytes>>& streams) {
    dataFile_ = tree_.Path("SymbolData.cfa");
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(dataFile_, kCreate, root), fw::kStgOk);
    for (const auto& [name, bytes] : streams) test::WriteStreamBytes(*root, name, bytes);
    std::unique_ptr<fw::Storage> group;
    ASSERT_EQ(root->CreateStorage(L"Group", kCreate, group), fw::kStgOk);
    group.reset();
    ASSERT_EQ(root->Commit(), fw::kStgOk);
    thumbnails_ = tree_.MakeDir("out/thumbnails");
    svg_ = tree_.MakeDir("out/svg");
    tree_.WriteFile("out/svg/_placeholder.svg", kPlaceholder);
  }
  fs::path Out(const std::string& relative) const { return tree_.Root() / "out" / relative; }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  std::wstring dataFile_;
  std::wstring thumbnails_;
  std::wstring svg_;
};

TEST_F(TemplateBatchConversionTest, EverySymbolGetsItsSvgAndThumbnail) {
  WriteSymbolData({{L"Cone", SymbolDocument(L"Cone", true, true)},
                   {L"Bare", SymbolDocument(L"Bare", true, false)},
                   {L"Plain", SymbolDocument(L"Plain", false, true)},
                   {L"Kept", SymbolDocument(L"Kept", false, false)},
                   {L"Broken", Bytes{1, 2, 3, 4, 5}}});
  tree_.WriteFile("out/svg/Kept.svg", "<svg/>");
  ConvertSymbolsToSvg(dataFile_, thumbnails_, svg_);

  // Thumbnails only of drawings that hold one, and no bitmap left behind.
  EXPECT_EQ(FileNames(Out("thumbnails")), (std::set<std::string>{"Cone.png", "Plain.png"}));
  EXPECT_EQ(FileNames(Out("svg")),
            (std::set<std::string>{"_placeholder.svg", "Cone.svg", "Bare.svg", "Plain.svg",
                                   "Kept.svg", "Broken.svg", "Group.svg"}));
  // No symbol: the placeholder, never over a file that is there.
  for (const char* name : {"Plain.svg", "Broken.svg", "Group.svg"}) {
    EXPECT_EQ(ReadFile(Out("svg") / name), kPlaceholder) << name;
  }
  EXPECT_EQ(ReadFile(Out("svg/Kept.svg")), "<svg/>");
  // A symbol: the drawing's own SVG document.
  for (const char* name : {"Cone.svg", "Bare.svg"}) {
    SCOPED_TRACE(name);
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.Load(fw::FromPosixPath(Out("svg") / name)));
    ASSERT_TRUE(doc.FindElem());
    EXPECT_EQ(doc.GetTagName(), L"svg");
    EXPECT_EQ(doc.GetAttrib(L"xmlns"), L"http://www.w3.org/2000/svg");
    // The viewport group holds the symbol's layer.
    ASSERT_TRUE(doc.FindChildElem(L"g"));
    EXPECT_EQ(doc.GetChildAttrib(L"data-dojo-attach-point"), L"viewport");
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindChildElem(L"g"));
    EXPECT_EQ(doc.GetChildAttrib(L"id"), L"tarvon-gLayer-Symbol");
  }
}

TEST_F(TemplateBatchConversionTest, OutsideToolsReadTheFiles) {
  PYR_REQUIRE_TOOL(identify, "identify");
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  WriteSymbolData({{L"Cone", SymbolDocument(L"Cone", true, true)}});
  ConvertSymbolsToSvg(dataFile_, thumbnails_, svg_);
  const fs::path png = Out("thumbnails/Cone.png");
  const test::ToolResult result =
      test::RunTool({identify, "-format", "%m %w %h %z %[type]", png.string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "PNG 56 32 8 Palette");
  // The header itself: bit depth 8, colour type 3 (palette).
  const std::string bytes = ReadFile(png);
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<int>(bytes[24]), 8);
  EXPECT_EQ(static_cast<int>(bytes[25]), 3);
  EXPECT_TRUE(test::XmlLintAccepts((Out("svg") / "Cone.svg").string()));
}

TEST_F(TemplateBatchConversionTest, NothingIsWrittenWithoutTheDataFileOrOutsideTheFolders) {
  thumbnails_ = tree_.MakeDir("out/thumbnails");
  svg_ = tree_.MakeDir("out/svg");
  tree_.WriteFile("out/svg/_placeholder.svg", kPlaceholder);
  ConvertSymbolsToSvg(tree_.Path("missing.cfa"), thumbnails_, svg_);
  EXPECT_TRUE(FileNames(Out("thumbnails")).empty());
  EXPECT_EQ(FileNames(Out("svg")), std::set<std::string>{"_placeholder.svg"});

  // A stream named "../Up" (written as "..xUp", then its name changed in the file's bytes).
  WriteSymbolData({{L"..xUp", SymbolDocument(L"Up", true, true)}});
  std::string file = ReadFile(fw::ToPosixPath(dataFile_));
  const std::string written("\x2e\0\x2e\0x\0U\0p\0", 10);
  const std::size_t at = file.find(written);
  ASSERT_NE(at, std::string::npos);
  file[at + 4] = '/';
  std::ofstream(fw::ToPosixPath(dataFile_), std::ios::binary) << file;
  ConvertSymbolsToSvg(dataFile_, thumbnails_, svg_);
  EXPECT_TRUE(FileNames(Out("thumbnails")).empty());
  EXPECT_EQ(FileNames(Out("svg")), (std::set<std::string>{"_placeholder.svg", "Group.svg"}));
  EXPECT_EQ(FileNames(Out("")), (std::set<std::string>{"svg", "thumbnails"}));
}

// A legacy file holding a workbook with the scenes named.
void WriteLegacyFile(const std::wstring& path, const std::vector<std::wstring>& scenes) {
  CDravelinDoc doc;
  for (const std::wstring& scene : scenes) {
    doc.GetWorkbook()->AppendScene(test::MakeScene(scene, 3));
  }
  std::wstring error;
  ASSERT_TRUE(doc.StoreToLegacyFile(path, error)) << fw::WideToUtf8(error);
}

TEST_F(TemplateBatchConversionTest, LegacyDrawingAndSceneFilesConvertAndNothingElse) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  tree_.MakeDir("source/Folder.kvd");
  WriteLegacyFile(tree_.Path("source/Folder.kvd/Inner.kvd"), {L"Inner"});
  WriteLegacyFile(tree_.Path("source/Crossing.KVD"), {L"Crossing", L"Second"});
  WriteLegacyFile(tree_.Path("source/Curve.vqe"), {L"Curve"});
  WriteLegacyFile(tree_.Path("source/Empty.kvd"), {});
  WriteLegacyFile(tree_.Path("source/Copy.txt"), {L"Text"});
  WriteLegacyFile(tree_.Path("source/Plain"), {L"Plain"});
  tree_.WriteFile("source/Broken.vqe", "not an archive");
  const std::wstring output = tree_.MakeDir("converted");
  ConvertTemplatesToSvg(tree_.Path("source"), output);
  EXPECT_EQ(FileNames(tree_.Root() / "converted"),
            (std::set<std::string>{"Crossing.svg", "Curve.svg"}));
  for (const char* name : {"Crossing.svg", "Curve.svg"}) {
    EXPECT_TRUE(test::XmlLintAccepts((tree_.Root() / "converted" / name).string())) << name;
  }

  // The output folder is not made.
  ConvertTemplatesToSvg(tree_.Path("source"), tree_.Path("absent"));
  EXPECT_FALSE(fs::exists(tree_.Root() / "absent"));
}

}  // namespace
}  // namespace templates_template_batch_conversion_test
