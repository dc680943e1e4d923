// The diagrams of a workbook as images: names from the output path's title, the captions and the
// views' names; the image type from the path or the default extension; the folder and workbook
// checks, an unsupported type, a failing rasterizer after the old image went, names that stay
// unsafe replaced by the diagram's number or the view's key, and the request options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/ISImageEx.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysExport.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "../DocTestSupport.h"

namespace document_export_diagram_images_test {
namespace {

namespace fs = std::filesystem;
// The log scope every expected message is counted under; it has to match the scope the export logs
// with, or the counts drop to zero.
constexpr const char* kScope = "CDravelinDoc::ExportDiagramsToImages";

// Draws a white image of the asked size and format; an SVG text holding "FAIL" fails.
class DrawingRasterizer final : public kDiagramRasterizer {
 public:
  // What one call asked for, read back from its JSON options. A viewKey of -1 marks an image of
  // the whole diagram, as the options then carry no key.
  struct Request {
    std::wstring svg;
    std::wstring format;
    int width = 0;
    int height = 0;
    int viewKey = -1;
    std::wstring context;
    double quality = 0;
    bool fieldMeasurements = false;
  };
  // In the order of the calls, which the tests index into; a test that exports more than once for
  // separate checks clears it in between.
  std::vector<Request> requests;

  // Parses the options, records the request, then either fails on the marker text or encodes a
  // blank image, so the export has real bytes to write without a browser or renderer.
  RasterizerResult RasterizeImage(const std::wstring& svg, std::vector<std::uint8_t>& bytes,
                                  const std::wstring& options, std::wstring& extra,
                                  std::wstring& error, const Progress&, int timeoutMs) override {
    EXPECT_EQ(timeoutMs, 30000);
    JsonDocument doc;
    EXPECT_TRUE(JsonUtil::Parse(options, doc));
    // The braces fill the members in the order they are declared in Request, so a new member has
    // to be added at the same position in both places.
    Request request{svg,
                    JsonUtil::GetString(doc, L"format", L""),
                    JsonUtil::GetInt(doc, L"width", 0),
                    JsonUtil::GetInt(doc, L"height", 0),
                    JsonUtil::GetInt(doc, L"viewKey", -1),
                    JsonUtil::GetString(doc, L"context", L""),
                    JsonUtil::GetDouble(doc, L"imageQuality", 0),
                    JsonUtil::GetBool(doc, L"includeFieldMeasurements", false)};
    // Recorded before the failure check, so a failed image still counts as a request.
    requests.push_back(request);
    // Only the error text is set on this path. It comes back in the log after "message: ", where
    // the failure test looks for it.
    if (svg.find(L"FAIL") != std::wstring::npos) {
      error = L"boom";
      return kRasterizerError;
    }
    CISImageEx image;
    EXPECT_EQ(image.Allocate(static_cast<std::uint32_t>(request.width),
                             static_cast<std::uint32_t>(request.height), 24),
              CISImageEx::kOk);
    EXPECT_EQ(image.FillWhite(), CISImageEx::kOk);
    // Any format other than image/jpeg is encoded as PNG; the format itself is checked by the
    // tests through the recorded request.
    const unsigned kind =
        request.format == L"image/jpeg" ? CISImageEx::kKindJpeg : CISImageEx::kKindPng;
    EXPECT_EQ(image.EncodeToMemory(kind, bytes), CISImageEx::kOk);
    extra.clear();
    return kRasterizerOk;
  }
  std::wstring NewRequestId() override { return L"id"; }
  // Starting a job and fetching its image later both answer with an error, so an export can only
  // succeed here through RasterizeImage.
  RasterizerResult StartRasterize(const std::wstring&, const std::wstring&,
                                  const std::wstring&) override {
    return kRasterizerError;
  }
  RasterizerResult GetImage(const std::wstring&, std::vector<std::uint8_t>&, std::wstring&,
                            std::wstring&) override {
    return kRasterizerError;
  }
};

// Members are built in declaration order: the environment takes the tree, so the tree comes first
// and is destroyed last.
class DiagramImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_ = std::make_unique<CKVSettings>();
    out_ = tree_.MakeDir("out");
    ASSERT_TRUE(setting::kExportDefaultFolder.Set(out_));
    kDiagramRasterizer::Install(&rasterizer_);
  }
  // The installed pointer refers to a member of this fixture, which ends with the test; leaving it
  // installed would let later code call a dead object.
  void TearDown() override { kDiagramRasterizer::Install(nullptr); }

  // Adds a scene whose id comes from the current scene count, so the first is D0 and the next D1.
  // The views are a JSON array, and an empty text means the diagram has none.
  kDrawing& AddDiagram(const std::wstring& caption, const std::wstring& svg = L"<svg/>",
                       const std::wstring& views = L"") {
    auto scene = test::MakeScene(L"D" + std::to_wstring(workbook_->Scenes().GetCount()), 0);
    scene->SetProperty(kDrawing::kPropLabel, caption);
    scene->SetProperty(kDrawing::kPropDiagramViews, views);
    // Taken before the move below, after which scene no longer holds the drawing. The workbook
    // owns it from then on, so the reference ends when workbook_ is replaced.
    kDrawing& raw = *scene;
    kParentResources resources;
    raw.SetSvgText(resources, svg);
    workbook_->AppendScene(std::move(scene));
    return raw;
  }
  // The folder is a copy here, so what the export writes back into it is lost; tests that check
  // the folder call the export directly.
  void Export(const std::wstring& path, std::wstring folder = L"") {
    CDravelinDoc::ExportDiagramsToImages(path, workbook_.get(), folder);
  }
  // The file names of the folder, sorted.
  std::vector<std::string> Written() const {
    // Directory iteration has no fixed order, hence the sort. It goes by character code:
    // "Fire12.png" precedes "Fire12_7.png" because '.' is lower than '_'.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(out_)))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  std::unique_ptr<CKVSettings> settings_;
  std::wstring out_;
  DrawingRasterizer rasterizer_;
  std::unique_ptr<kWrkBk> workbook_ = std::make_unique<kWrkBk>();
};

TEST_F(DiagramImagesTest, FilesAreNamedAfterThePathCaptionsAndViews) {
  // Key 1 is the primary view and gets no file of its own, since the diagram's image stands for
  // it; keys 4 and 7 each add one.
  const std::wstring northSouth =
      LR"([{"key":1,"isPrimary":true,"name":"Whole"},{"key":4,"name":"North"},{"key":7,"name":"South"}])";
  const struct {
    const char* name;
    // One diagram per caption. A single caption stays out of the name (Fire12.png), while two give
    // Fire12_Site.png and Fire12_Detail.png.
    std::vector<std::wstring> captions;
    std::wstring views;
    // Only the title and the extension count: the files land in out_, not in this path's folder,
    // and .qtv is no image type, so the default .png applies.
    std::wstring path;
    std::vector<std::string> want;
    std::wstring format;
  } cases[] = {
      {"one diagram", {L"Site"}, L"", L"C:\\Cases\\Fire12.qtv", {"Fire12.png"}, L"image/png"},
      {"two diagrams take their captions",
       {L"Site", L"Detail"},
       L"",
       L"C:\\Cases\\Fire12.qtv",
       {"Fire12_Detail.png", "Fire12_Site.png"},
       L"image/png"},
      {"further views, the primary one left out",
       {L"Site"},
       northSouth,
       L"/cases/Fire12.qtv",
       {"Fire12.png", "Fire12_North.png", "Fire12_South.png"},
       L"image/png"},
      {"a path without extension", {L"Site"}, L"", L"/cases/Fire12", {"Fire12.png"}, L"image/png"},
      {"a jpg path names the type, views too",
       {L"Site"},
       northSouth,
       L"/out/Fire12.JPG",
       {"Fire12.JPG", "Fire12_North.JPG", "Fire12_South.JPG"},
       L"image/jpeg"},
      {"unsafe captions give way to the number",
       {L"???", L"..", L"a/b"},
       L"",
       L"/cases/Fire12.qtv",
       {"Fire12_1.png", "Fire12_2.png", "Fire12_ab.png"},
       L"image/png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from an empty workbook, folder and request list; leftovers of the row before
    // would change both the names and the counts.
    workbook_ = std::make_unique<kWrkBk>();
    for (const auto& file : fs::directory_iterator(fs::path(out_))) fs::remove(file.path());
    rasterizer_.requests.clear();
    for (const auto& caption : c.captions) AddDiagram(caption, L"<svg/>", c.views);
    Export(c.path);
    EXPECT_EQ(Written(), c.want);
    // One request per file, which also shows that the primary view is not rasterized and then
    // dropped.
    ASSERT_EQ(rasterizer_.requests.size(), c.want.size());
    for (const auto& request : rasterizer_.requests) {
      EXPECT_EQ(request.format, c.format);
      // The fixture sets nothing but the folder, so size, quality and the measurements flag are
      // the defaults. The quality is sent for PNG as well.
      EXPECT_EQ(request.width, 1200);
      EXPECT_EQ(request.height, 1200);
      EXPECT_EQ(request.context, L"auto export");
      EXPECT_DOUBLE_EQ(request.quality, 0.75);
      EXPECT_TRUE(request.fieldMeasurements);
    }
  }
}

// None of these views is marked primary, so all three are exported besides the diagram.
TEST_F(DiagramImagesTest, ViewsAreRequestedWithTheirKeys) {
  AddDiagram(L"Site", L"<svg/>",
             LR"([{"key":4,"name":"North"},{"key":9,"name":"../up"},{"key":7,"name":""}])");
  Export(L"/cases/Fire12.qtv");
  ASSERT_EQ(rasterizer_.requests.size(), 4u);
  // The diagram itself comes first, without a key, then its views in the order of the JSON array,
  // not sorted by key or name.
  EXPECT_EQ(rasterizer_.requests[0].viewKey, -1);
  EXPECT_EQ(rasterizer_.requests[1].viewKey, 4);
  EXPECT_EQ(rasterizer_.requests[2].viewKey, 9);
  EXPECT_EQ(rasterizer_.requests[3].viewKey, 7);
  // "../up" is cleaned to "..up"; an empty name takes the view's key.
  EXPECT_EQ(Written(), (std::vector<std::string>{"Fire12.png", "Fire12_..up.png", "Fire12_7.png",
                                                 "Fire12_North.png"}));
}

// Each row has to stop before the rasterizer is called and before a file is created.
TEST_F(DiagramImagesTest, StoppedExportsWriteNothingAndLogWhy) {
  AddDiagram(L"Site");
  AddDiagram(L"Detail");
  const struct {
    const char* name;
    // Null: the test's folder.
    const wchar_t* defaultFolder;
    std::wstring path;
    bool withWorkbook;
    // Enough of the message to tell the cause. The bmp row ends at the bracket because the path
    // after it depends on the temporary folder.
    std::string logged;
  } cases[] = {
      {"no folder", L"", L"/cases/Fire12.qtv", true,
       "Unable to export diagrams, destination folder doesn't exist. "},
      {"a folder that is not there", L"/nowhere/at/all", L"/cases/Fire12.qtv", true,
       "Unable to export diagrams, destination folder doesn't exist. /nowhere/at/all"},
      {"no workbook", nullptr, L"/cases/Fire12.qtv", false,
       "Unable to export diagrams, workbook is empty."},
      {"a path without a folder", nullptr, L"Fire12.qtv", true,
       "Unable to process path: Fire12.qtv"},
      {"bmp is not supported", nullptr, L"/cases/Fire12.bmp", true, "Unable to export diagram ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kExportDefaultFolder.Set(c.defaultFolder != nullptr ? c.defaultFolder
                                                                             : out_.c_str()));
    // Made anew for each row, so the count covers this row's export alone.
    const test::LogCapture log;
    std::wstring folder;
    CDravelinDoc::ExportDiagramsToImages(c.path, c.withWorkbook ? workbook_.get() : nullptr,
                                         folder);
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(rasterizer_.requests.empty());
    // Exactly one although the workbook has two diagrams: an unsupported type ends the whole
    // export at the first instead of being logged for each.
    EXPECT_EQ(log.Count(Log::kErr, kScope, c.logged), 1);
  }
  // The unsupported type names the first file it would have written.
  ASSERT_TRUE(setting::kExportDefaultFolder.Set(out_));
  const test::LogCapture log;
  Export(L"/cases/Fire12.bmp");
  // With two diagrams the caption is part of the name. The message joins folder and file with a
  // backslash, whatever separators the folder uses.
  EXPECT_EQ(log.Count(Log::kErr, kScope,
                      fw::WideToUtf8(out_) + "\\Fire12_Site.bmp) extension is not supported."),
            1);
}

TEST_F(DiagramImagesTest, OldImageGoesFirstAndAFailureIsLoggedPerImage) {
  // The marker makes the view fail as well, since its request carries the same diagram's SVG.
  AddDiagram(L"Site", L"<svg>FAIL</svg>", LR"([{"key":3,"name":"North"}])");
  AddDiagram(L"Detail");
  const fs::path old = fs::path(out_) / "Fire12_Site.png";
  const fs::path oldView = fs::path(out_) / "Fire12_Site_North.png";
  // Planted under the names the export will use, title, caption and view. As no new image replaces
  // them, their absence afterwards proves they were removed before rasterizing.
  tree_.WriteFile("out/Fire12_Site.png", "old");
  tree_.WriteFile("out/Fire12_Site_North.png", "old");
  const test::LogCapture log;
  Export(L"/cases/Fire12.qtv");
  EXPECT_FALSE(fs::exists(old));
  EXPECT_FALSE(fs::exists(oldView));
  // The second diagram is still written, so one failure does not end the export.
  EXPECT_EQ(Written(), std::vector<std::string>{"Fire12_Detail.png"});
  // Drawings are numbered from 1 in the message, whereas a view is named by its key, here 3.
  EXPECT_EQ(log.Count(Log::kErr, kScope,
                      "Error converting drawing 1 to an image: " + fw::WideToUtf8(out_) +
                          "\\Fire12_Site.png message: boom"),
            1);
  EXPECT_EQ(log.Count(Log::kErr, kScope, "Error converting view 3 to an image: "), 1);
}

TEST_F(DiagramImagesTest, CallerFolderWinsAndTheSettingsShapeTheRequest) {
  const std::wstring other = tree_.MakeDir("other");
  ASSERT_TRUE(setting::kExportIncludeFieldMeasurements.Set(0));
  // Stored as text without a leading zero; it has to reach the request as 0.5.
  ASSERT_TRUE(setting::kExportJpegQuality.Set(L".5"));
  // The path ends in .qtv, so this default decides both the file's extension and the image/jpeg
  // format.
  ASSERT_TRUE(setting::kExportFormatExtension.Set(L".jpg"));
  AddDiagram(L"Site");
  // A copy, because the export takes the folder by reference and may change it, and other is
  // const.
  std::wstring folder = other;
  CDravelinDoc::ExportDiagramsToImages(L"/cases/Fire12.qtv", workbook_.get(), folder);
  EXPECT_TRUE(fs::exists(fs::path(other) / "Fire12.jpg"));
  // The setting still names out_, so an empty out_ shows that the caller's folder took its place
  // rather than being added to it.
  EXPECT_TRUE(Written().empty());
  ASSERT_EQ(rasterizer_.requests.size(), 1u);
  EXPECT_EQ(rasterizer_.requests[0].format, L"image/jpeg");
  EXPECT_DOUBLE_EQ(rasterizer_.requests[0].quality, 0.5);
  EXPECT_FALSE(rasterizer_.requests[0].fieldMeasurements);
  // An empty folder receives the setting's.
  std::wstring empty;
  CDravelinDoc::ExportDiagramsToImages(L"/cases/Fire12.qtv", workbook_.get(), empty);
  EXPECT_EQ(empty, out_);
}

}  // namespace
}  // namespace document_export_diagram_images_test
