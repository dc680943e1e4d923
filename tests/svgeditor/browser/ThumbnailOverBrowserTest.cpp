// A form's diagram viewport in the form entry window over the real rasterizer: client, pool and
// two rasterizer pages of the packed resource database under Qt's offscreen platform. The first
// paint sends the request, polling collects the answer, and the next paint shows the diagram.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <zmq.hpp>

#include "document/DravelinDoc.h"
#include "foundation/DiagramRasterizer.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiDrView.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/browser/BrowserFixture.h"
#include "model/ModelHooks.h"
#include "model/cmd/ParentResources.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/picture/Image.h"
#include "svgeditor/CefBrowserHandler.h"
#include "svgeditor/LocalSchemeServer.h"
#include "svgeditor/SvgRasterizerProxy.h"
#include "forms/items/DiagramViewPage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace svg {
namespace {

namespace fs = std::filesystem;

// Tenths of a point on a surface of 4 x 3 inches at 72 pixels an inch; the item 3 x 1.5 inches.
const kScale& kPageScale = test::kDiagramViewPageScale;
constexpr int kSurfaceWidth = test::kDiagramViewSurfaceWidth;
constexpr int kSurfaceHeight = test::kDiagramViewSurfaceHeight;
// At 720 units an inch and 72 pixels an inch, one pixel covers 10 units.
constexpr int kLuPerPixel = test::kDiagramViewLuPerPixel;
const kRect& kItemRect = test::kDiagramViewRect;

// The drawing is 2 to 1 like the item, and its rectangle fills the whole view box, so a sample
// well inside the item should show the fill colour.
const std::wstring kSvg =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 200">)"
    LR"(<rect x="0" y="0" width="400" height="200" fill="#d02020"/></svg>)";

// Compares blue, green and red separately, each allowed to differ by up to 24, and ignores alpha.
// 0xD02020 and 0x2040D0 differ by 176 in blue, so the test's two colours can't be confused.
bool Near(std::uint32_t argb, std::uint32_t rgb) {
  for (const int shift : {0, 8, 16}) {
    const int a = static_cast<int>((argb >> shift) & 0xFF);
    const int b = static_cast<int>((rgb >> shift) & 0xFF);
    if (std::abs(a - b) > 24) return false;
  }
  return true;
}

class ThumbnailOverBrowser : public test::BrowserTest {
 protected:
  void SetUp() override {
    test::BrowserTest::SetUp();
    if (HasFatalFailure()) return;
    const fs::path db = PYR_BUILD_TREE "/System/editor_resource_prod.db";
    ASSERT_TRUE(fs::exists(db)) << db;
    server.database().open(db.string());
    // Set before the rasterizer is created, because its pages load their files through this
    // provider.
    runtime.SetResourceProvider(
        [this](const std::string& url) { return server.ServeWebResource(url); });
    handler = std::make_unique<CCefBrowserHandler>(runtime);
    handler->createRasterizer(context, client, makeRasterizerCreateOptions(), 2, {});
    // A result other than 0 ends SetUp before the client is installed; googletest still runs
    // TearDown then.
    ASSERT_EQ(client.waitUntilReady(), 0);
    kDiagramRasterizer::Install(&client);

    fw::Profile::SetPath(folder.WriteFile("app.ini", ""));
    settings = std::make_unique<CKVSettings>();
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    globals = std::make_unique<kGlobals>();
    document = std::make_unique<CDravelinDoc>();
    kWrkBk& workbook = *document->GetWorkbook();
    // The item and the scene are kept as plain pointers into the workbook, so they may be used
    // only while the document lives.
    const test::DiagramViewPage made = test::AddDiagramViewPage(workbook);
    item = made.item;
    pageId = made.pageId;
    scene = made.scene;
    kParentResources resources;
    resources.document = document.get();
    resources.workbook = &workbook;
    resources.drawing = scene;
    scene->SetSvgText(resources, kSvg);

    device = fw::DeviceContext::ForImage(pixels, 72);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(kSurfaceWidth * kLuPerPixel, kSurfaceHeight * kLuPerPixel);
    // The negative height turns the y axis upwards, so points on the surface have negative y:
    // (1440, -900) lands on pixel (144, 90).
    device->SetViewportExt(kSurfaceWidth, -kSurfaceHeight);
    dc = std::make_unique<SDC>(*device, kPageScale, 1);
    dc->SaveMapping();
    dc->document = document.get();
    dc->workbook = &workbook;
    // The context names the form's page, while the resources above name the diagram shown in it.
    dc->sceneId = pageId;
    dc->formDisplay = 1;
  }
  // The installed pointer refers to a member, so it is cleared first. The drawing context goes
  // before the device it was built on, and the client is closed while the runtime that hosts its
  // pages still runs.
  void TearDown() override {
    kDiagramRasterizer::Install(nullptr);
    dc.reset();
    device.reset();
    document.reset();
    globals.reset();
    settings.reset();
    fw::Profile::SetPath(L"");
    client.close(1000);
    runtime.Shutdown();
    handler.reset();
    test::BrowserTest::TearDown();
  }

  void Paint() {
    // Clearing to white keeps an earlier picture from passing for a new one.
    pixels.Fill(0xFFFFFFFFu);
    item->Rira(*dc);
    device->Flush();
  }
  [[nodiscard]] std::uint32_t At(std::int32_t x, std::int32_t y) const {
    // Turns units into a pixel, undoing the negative y, and drops alpha, so white reads as
    // 0xFFFFFF.
    return pixels.Pixel(x / kLuPerPixel, -y / kLuPerPixel) & 0xFFFFFF;
  }

  test::TempTree folder;
  LocalSchemeServer server;
  // Declared before the client, and so destroyed after it.
  zmq::context_t context;
  CSvgRasterizerProxy client{0};
  std::unique_ptr<CCefBrowserHandler> handler;
  std::unique_ptr<CKVSettings> settings;
  std::unique_ptr<kGlobals> globals;
  std::unique_ptr<CDravelinDoc> document;
  fiDrView* item = nullptr;
  kDrawing* scene = nullptr;
  std::int32_t pageId = 0;
  // The device draws into this buffer, which is declared first so that it outlives the device.
  fw::ImageBuffer pixels{kSurfaceWidth, kSurfaceHeight};
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> dc;
};

TEST_F(ThumbnailOverBrowser, AFormsViewportGetsItsDiagramsThumbnail) {
  Paint();
  ASSERT_NE(item->Qry_PendingRender(), nullptr);
  // Nothing has been collected yet, so the middle of the item is still blank.
  EXPECT_EQ(At(1440, -900), 0xFFFFFFu);
  // True means only that the render has ended; whether it gave a picture is checked next.
  ASSERT_TRUE(test::WaitFor([this] { return item->AsyncRenderStatus(); }, 30000));
  const auto* image = dynamic_cast<const kImage*>(item->Qry_Thumbnail());
  ASSERT_NE(image, nullptr) << "the rasterizer failed";
  EXPECT_TRUE(item->Qry_ThumbnailCurrent(*scene));
  Paint();
  // With a current thumbnail, painting sends no further request.
  EXPECT_EQ(item->Qry_PendingRender(), nullptr);
  EXPECT_TRUE(Near(At(1440, -900), 0xD02020)) << std::hex << At(1440, -900);
  // A second point, pixel (60, 70), shows that the picture spreads over the item and not just its
  // middle.
  EXPECT_TRUE(Near(At(600, -700), 0xD02020)) << std::hex << At(600, -700);

  // The diagram edited: its new revision asks again and the new picture replaces the old one.
  kParentResources resources;
  resources.document = document.get();
  resources.workbook = document->GetWorkbook();
  resources.drawing = scene;
  std::wstring edited = kSvg;
  // The count 7 covers the whole colour text, "#" included.
  edited.replace(edited.find(L"#d02020"), 7, L"#2040d0");
  scene->SetSvgText(resources, edited);
  // Already out of date before any paint: the new text alone makes the held thumbnail stale.
  EXPECT_FALSE(item->Qry_ThumbnailCurrent(*scene));
  Paint();
  ASSERT_NE(item->Qry_PendingRender(), nullptr);
  ASSERT_TRUE(test::WaitFor([this] { return item->AsyncRenderStatus(); }, 30000));
  EXPECT_TRUE(item->Qry_ThumbnailCurrent(*scene));
  Paint();
  // The old red would fail here, being 176 away in the red channel.
  EXPECT_TRUE(Near(At(1440, -900), 0x2040D0)) << std::hex << At(1440, -900);
}

}  // namespace
}  // namespace svg
