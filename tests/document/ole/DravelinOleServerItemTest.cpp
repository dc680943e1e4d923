// The case as a picture for other programs: the "Server" print rectangle, the picture drawing of
// the first diagram's primary view (its request, size and layer), the extent, the data object's
// types (the SVG read back by rsvg-convert at 5 x 5 inches), a failing rasterizer and the verbs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/ole/DravelinOleServerItem.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/ISImageEx.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/Text.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysExport.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "../DocTestSupport.h"

namespace document_ole_dravelin_ole_server_item_test {
namespace {

namespace fs = std::filesystem;

// Answers a 200 x 150 PNG, or fails with "boom"; keeps the options asked with.
class PictureRasterizer final : public kDiagramRasterizer {
 public:
  // An entry is added for each call, a failing one included, so the count of entries is the count
  // of render requests. An empty list shows that none was made.
  std::vector<std::wstring> options;
  bool fail = false;

  // The tests expect the picture to come through this one blocking call. The start and get calls
  // below answer an error, so a drawing built through them would get no image.
  RasterizerResult RasterizeImage(const std::wstring&, std::vector<std::uint8_t>& bytes,
                                  const std::wstring& asked, std::wstring& extra,
                                  std::wstring& error, const Progress&, int timeoutMs) override {
    EXPECT_EQ(timeoutMs, 30000);
    options.push_back(asked);
    if (fail) {
      error = L"boom";
      return kRasterizerError;
    }
    CISImageEx image;
    EXPECT_EQ(image.Allocate(200, 150, 24), CISImageEx::kOk);
    for (std::uint32_t y = 0; y < 150; ++y)
      for (std::uint32_t x = 0; x < 200 * 3; x += 3) {
        // Rows are stepped by the image's own stride and not by 200 * 3 = 600 bytes, because a row
        // may carry padding after its last pixel.
        std::uint8_t* pixel = image.GetBits() + y * image.GetRowStride() + x;
        pixel[0] = 0x20;
        pixel[1] = 0x40;
        pixel[2] = 0xE0;
      }
    // The 200 x 150 size matters to the callers: the picture test derives its expected height from
    // this 4:3 aspect.
    EXPECT_EQ(image.EncodeToMemory(CISImageEx::kKindPng, bytes), CISImageEx::kOk);
    extra.clear();
    return kRasterizerOk;
  }
  std::wstring NewRequestId() override { return L"id"; }
  RasterizerResult StartRasterize(const std::wstring&, const std::wstring&,
                                  const std::wstring&) override {
    return kRasterizerError;
  }
  RasterizerResult GetImage(const std::wstring&, std::vector<std::uint8_t>&, std::wstring&,
                            std::wstring&) override {
    return kRasterizerError;
  }
};

class DravelinOleServerItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // This name is the last entry the type lists below expect; it stands for the document's own
    // format.
    environment_.Globals().clipboardFormats[0] = L"Pyrelta_Doc";
    settings_ = std::make_unique<CKVSettings>();
    kDiagramRasterizer::Install(&rasterizer_);
  }
  // The installed pointer is a plain one to a member of the fixture, so it is taken back before
  // that member is destroyed.
  void TearDown() override { kDiagramRasterizer::Install(nullptr); }

  // The views are JSON text, and an empty text gives a diagram without views. The SVG can be a
  // bare root element because the rasterizer above never reads its source.
  void AddDiagram(const std::wstring& views) {
    auto scene = test::MakeScene(L"Site", 0);
    scene->SetProperty(kDrawing::kPropDiagramViews, views);
    kParentResources resources;
    scene->SetSvgText(resources, L"<svg/>");
    doc_.GetWorkbook()->AppendScene(std::move(scene));
  }
  // Keeps the order in which the formats are offered; the tests compare whole lists, so an extra,
  // missing or moved format fails them.
  std::vector<std::wstring> Types(CDravelinOleServerItem& item) {
    std::vector<std::wstring> types;
    for (const ClipboardItem& entry : item.DataObject()) types.push_back(entry.format);
    return types;
  }

  test::TempTree tree_;
  // Built from tree_, so it has to be declared after it. Members go in reverse order, which lets
  // doc_ go first, while the settings, the environment and the folder still exist.
  test::DocumentEnvironment environment_{tree_};
  std::unique_ptr<CKVSettings> settings_;
  PictureRasterizer rasterizer_;
  CDravelinDoc doc_;
};

// Sizes come back in thousandths of a centimetre: 5 in is 12.7 cm, thus 12700, and .1 in is 254.
// Width and height stand or fall together, so "wide" with a good 5 cm still gives 12700 for both.
// An unreadable margin gives 508, which is 0.2 in and not the .1 in set as the default here.
TEST_F(DravelinOleServerItemTest, PrintRectangleFromTheServerSettings) {
  const struct {
    const char* name;
    const wchar_t* width;
    const wchar_t* height;
    const wchar_t* margin;
    std::int32_t wantWidth;
    std::int32_t wantHeight;
    std::int32_t wantMargin;
  } cases[] = {
      {"defaults", nullptr, nullptr, nullptr, 12700, 12700, 254},
      {"centimetres", L"10 cm", L"5 cm", nullptr, 10000, 5000, 254},
      {"a width that is no length keeps both", L"wide", L"5 cm", nullptr, 12700, 12700, 254},
      {"a height that is no length keeps both", L"10 cm", L"tall", nullptr, 12700, 12700, 254},
      {"half an inch of margin", nullptr, nullptr, L"0.5 in", 12700, 12700, 1270},
      {"a margin that is no length", L"3 in", L"2 in", L"none", 7620, 5080, 508},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three settings are written in every round, with the default text for a null, so no case
    // inherits a value from the one before.
    ASSERT_TRUE(setting::kServerPrintRectangleWidth.Set(c.width ? c.width : L"5.0 in"));
    ASSERT_TRUE(setting::kServerPrintRectangleHeight.Set(c.height ? c.height : L"5.0 in"));
    ASSERT_TRUE(setting::kServerPrintRectangleMargin.Set(c.margin ? c.margin : L".1 in"));
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t margin = 0;
    CDravelinOleServerItem::GetOlePrintRectangle(width, height, margin);
    EXPECT_EQ(width, c.wantWidth);
    EXPECT_EQ(height, c.wantHeight);
    EXPECT_EQ(margin, c.wantMargin);
  }
}

TEST_F(DravelinOleServerItemTest, ACaseWithoutDiagramsHasNoPicture) {
  CDravelinOleServerItem item(doc_, true);
  EXPECT_EQ(item.CreateFromSvgDrawing(), nullptr);
  std::int32_t width = 0;
  std::int32_t height = 0;
  // The extent does not depend on a picture: without one it is still 5 inches a side.
  item.OnGetExtent(width, height);
  EXPECT_EQ(width, 12700);
  EXPECT_EQ(height, 12700);
  EXPECT_EQ(Types(item), std::vector<std::wstring>{L"Pyrelta_Doc"});
  EXPECT_TRUE(rasterizer_.options.empty());
}

// The primary view stands between two others, so taking the first or the last one would give key 3
// or 5 instead of 8.
TEST_F(DravelinOleServerItemTest, ThePictureShowsThePrimaryViewOnly) {
  AddDiagram(
      LR"([{"key":3,"name":"North"},{"key":8,"isPrimary":true,"name":"All"},{"key":5,"name":"South"}])");
  CDravelinOleServerItem item(doc_, true);
  const std::unique_ptr<kDrawing> drawing = item.CreateFromSvgDrawing();
  ASSERT_NE(drawing, nullptr);
  ASSERT_EQ(rasterizer_.options.size(), 1u);
  JsonDocument options;
  ASSERT_TRUE(JsonUtil::Parse(rasterizer_.options[0], options));
  // The fallback passed to each getter differs from the wanted value, so an option missing from
  // the request fails as a wrong one does.
  EXPECT_EQ(JsonUtil::GetInt(options, L"viewKey", -1), 8);
  EXPECT_EQ(JsonUtil::GetString(options, L"context", L""), L"OLE Rendering");
  EXPECT_TRUE(JsonUtil::GetBool(options, L"trim", false));
  EXPECT_TRUE(JsonUtil::GetBool(options, L"includeAttachments", false));
  EXPECT_EQ(JsonUtil::GetInt(options, L"resolutionPixels", 0), 150);
  // One picture on "Streets": 6.5 inches of paper wide, the image's aspect, its corner at 0
  // (the bound takes the frame's few units more).
  kLayer* streets = drawing->FindLayerByName(L"Streets");
  ASSERT_NE(streets, nullptr);
  ASSERT_EQ(streets->Manager().Members().size(), 1u);
  const auto* picture = dynamic_cast<const kImage*>(streets->Manager().Members().front().get());
  ASSERT_NE(picture, nullptr);
  const kScale& scale = drawing->Qry_Scale();
  ASSERT_TRUE(scale.paperUnit == kScale::kPaperInch || scale.paperUnit == kScale::kPaperCentimetre);
  const double paper = scale.paperUnit == kScale::kPaperInch ? 6.5 : 16.51;
  // Paper size times ratio times divisor gives drawing units. On inch paper with ratio 20 and
  // divisor 100, 6.5 * 20 * 100 is 13000 wide, and the 4:3 image makes it 9750 high. The
  // centimetre figure is the same width, 6.5 * 2.54 = 16.51.
  const auto width = static_cast<std::int32_t>(std::lround(paper * scale.ratio * scale.divisor));
  const LRect bound = picture->Qry_BoundRect();
  EXPECT_NEAR(bound.right - bound.left, width, 10);
  // Y grows upwards in the drawing, so the height is top minus bottom.
  EXPECT_NEAR(bound.top - bound.bottom, static_cast<std::int32_t>(width / (200.0 / 150.0)), 10);
  EXPECT_NEAR(bound.left, 0, 5);
  EXPECT_NEAR(bound.top, 0, 5);
}

TEST_F(DravelinOleServerItemTest, DataObjectTypesAndTheSvgAtFiveInches) {
  AddDiagram(L"");
  doc_.SetPathName(tree_.Path("My Case.qtv"), false);
  CDravelinOleServerItem item(doc_, true);
  // Cleared after the set-up, so that a flag found set below can only come from asking for the
  // data.
  doc_.SetModifiedFlag(false);
  EXPECT_EQ(Types(item),
            (std::vector<std::wstring>{L"image/svg+xml", L"text/uri-list", L"Pyrelta_Doc"}));
  // A copy changes nothing of the case.
  EXPECT_FALSE(doc_.IsModified());
  // With this value the PNG joins the list at index 1, which moves the path to index 2 and the
  // case's bytes to index 3.
  ASSERT_TRUE(setting::kServerRenderFormat.Set(0));
  const std::vector<ClipboardItem> items = item.DataObject();
  std::vector<std::wstring> types;
  for (const auto& entry : items) types.push_back(entry.format);
  EXPECT_EQ(types, (std::vector<std::wstring>{L"image/svg+xml", L"image/png", L"text/uri-list",
                                              L"Pyrelta_Doc"}));
  std::string want = fs::path(tree_.Path("My Case.qtv")).string();
  // Only the first space is escaped, so the expected text holds only while the temporary folder's
  // own path needs no escaping.
  want.replace(want.find(' '), 1, "%20");
  EXPECT_EQ(std::string(items[2].data.begin(), items[2].data.end()), "file://" + want + "\r\n");
  // The case's bytes are the embedded item's record.
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    item.Serialize(archive);
    archive.Close();
  }
  // The raw record is put through GlobalBlock first, because the clipboard item holds its bytes in
  // that form.
  EXPECT_EQ(GlobalBlock(stream.Data().begin(), stream.Data().end()), items[3].data);
  // An item made with false is a linked one, and it writes nothing into the archive.
  CDravelinOleServerItem linked(doc_, false);
  fw::MemoryArchiveStream none;
  {
    fw::Archive archive(none, fw::Archive::Mode::kStore);
    linked.Serialize(archive);
    archive.Close();
  }
  EXPECT_TRUE(none.Data().empty());

  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  PYR_REQUIRE_TOOL(identify, "identify");
  const fs::path svg = fs::path(tree_.Path("picture.svg"));
  // The stream is a temporary, closed at the end of this statement, so the whole SVG is on the
  // disk before the tool reads it.
  std::ofstream(svg, std::ios::binary)
      .write(reinterpret_cast<const char*>(items[0].data.data()),
             static_cast<std::streamsize>(items[0].data.size()));
  const fs::path png = fs::path(tree_.Path("picture.png"));
  // Both resolutions are fixed, so the pixel count depends only on the size the SVG states: 5 * 96
  // = 480.
  ASSERT_EQ(test::RunTool({rsvg, "-d", "96", "-p", "96", "-o", png.string(), svg.string()}).status,
            0);
  // 5 x 5 inches at 96 pixels an inch.
  EXPECT_EQ(test::RunTool({identify, "-format", "%w %h", png.string()}).out, "480 480");
}

TEST_F(DravelinOleServerItemTest, AFailedRasterizeIsLoggedAndLeavesThePicturesOut) {
  AddDiagram(L"");
  rasterizer_.fail = true;
  CDravelinOleServerItem item(doc_, true);
  // The capture has to exist before the call whose message it counts.
  const test::LogCapture log;
  EXPECT_EQ(item.CreateFromSvgDrawing(), nullptr);
  // Counted before the types are asked for, since that may try the picture again and log a second
  // time.
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinOleServerItem::CreateFromSvgDrawing",
                      "Could not export diagram to image boom"),
            1);
  EXPECT_EQ(Types(item), std::vector<std::wstring>{L"Pyrelta_Doc"});
}

TEST(DravelinOleServerItemVerbs, EveryVerbOpens) {
  // Besides the named verbs, the plain numbers 1 and -3 must map to open too.
  for (int verb : {CDravelinOleServerItem::kVerbPrimary, CDravelinOleServerItem::kVerbShow, 1, -3,
                   CDravelinOleServerItem::kVerbOpen}) {
    EXPECT_EQ(CDravelinOleServerItem::MapVerb(verb), CDravelinOleServerItem::kVerbOpen) << verb;
  }
}

}  // namespace
}  // namespace document_ole_dravelin_ole_server_item_test
