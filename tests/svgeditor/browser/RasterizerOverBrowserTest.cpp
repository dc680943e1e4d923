// The rasterizer on real pages: client, pool and two rasterizer pages of the packed resource
// database under Qt's offscreen platform, against rsvg-convert of the same diagram.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <zmq.hpp>

#include "fw/core/Text.h"
#include "fw/ui/browser/BrowserFixture.h"
#include "svgeditor/CefBrowserHandler.h"
#include "svgeditor/LocalSchemeServer.h"
#include "svgeditor/SvgRasterizerProxy.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace svg {
namespace {

namespace fs = std::filesystem;

std::wstring ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return fw::Utf8ToWide(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Root-mean-square difference of two images over white, 0..1, of the reference's size with the
// image's rows from top.
double Rmse(const QImage& image, const QImage& reference, int top) {
  double sum = 0;
  const int width = reference.width();
  const int height = reference.height();
  const auto onWhite = [](QRgb pixel, int channel) {
    const double alpha = qAlpha(pixel) / 255.0;
    return channel * alpha / 255.0 + (1.0 - alpha);
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb a = image.pixel(x, y + top);
      const QRgb b = reference.pixel(x, y);
      const int as[] = {qRed(a), qGreen(a), qBlue(a)};
      const int bs[] = {qRed(b), qGreen(b), qBlue(b)};
      for (int c = 0; c < 3; ++c) {
        const double d = onWhite(a, as[c]) - onWhite(b, bs[c]);
        sum += d * d;
      }
    }
  }
  return std::sqrt(sum / (3.0 * width * height));
}

class RasterizerOverBrowser : public test::BrowserTest {
 protected:
  void SetUp() override {
    test::BrowserTest::SetUp();
    if (HasFatalFailure()) return;
    const fs::path db = PYR_BUILD_TREE "/System/editor_resource_prod.db";
    ASSERT_TRUE(fs::exists(db)) << db;
    server.database().open(db.string());
    runtime.SetResourceProvider([this](const std::string& url) {
      LocalResponse response = server.ServeLocalRequest(url);
      fw::ui::browser::WebResource resource;
      resource.found = response.found();
      resource.mime = response.mimeType;
      resource.bytes.assign(response.body.begin(), response.body.end());
      return resource;
    });
    handler = std::make_unique<CCefBrowserHandler>(runtime);
  }
  void TearDown() override {
    client.close(1000);
    runtime.Shutdown();
    handler.reset();
    test::BrowserTest::TearDown();
  }

  test::TempTree folder;
  LocalSchemeServer server;
  zmq::context_t context;
  CSvgRasterizerProxy client{0};
  std::unique_ptr<CCefBrowserHandler> handler;
};

TEST_F(RasterizerOverBrowser, ASceneRasterizesLikeRsvgAtItsOwnProportions) {
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  handler->createRasterizer(context, client, makeRasterizerCreateOptions(), 2, {});
  ASSERT_EQ(client.waitUntilReady(), 0);
  EXPECT_EQ(handler->rasterizerBrowserIds().size(), 2u);

  const fs::path svgFile = PYR_SOURCE_TREE "/tests/plotvane/golden/convert_scene.svg";
  const fs::path png = folder.Root() / "scene.png";
  std::wstring extra, error;
  ASSERT_EQ(client.diagramRasterize(ReadText(svgFile), png.wstring(),
                                    L"{\"width\":800,\"height\":600,\"format\":\"png\"}", extra,
                                    error, {}, 30000),
            0)
      << fw::WideToUtf8(error);
  const QImage image(QString::fromStdString(png.string()));
  ASSERT_EQ(image.size(), QSize(800, 600)) << fw::WideToUtf8(extra);

  // The page fits the diagram inside, centred: rsvg draws it 800 wide at its own proportions.
  const fs::path reference = folder.Root() / "reference.png";
  ASSERT_EQ(
      test::RunTool({rsvg, "-w", "800", "-a", "-o", reference.string(), svgFile.string()}).status,
      0);
  const QImage expected(QString::fromStdString(reference.string()));
  ASSERT_EQ(expected.width(), 800);
  ASSERT_LE(expected.height(), 600);
  const int top = (600 - expected.height()) / 2;
  // A mostly white diagram: an empty image must stay well outside the tolerance.
  QImage blank(800, 600, QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  const double empty = Rmse(blank, expected, top);
  const double found = Rmse(image, expected, top);
  EXPECT_LT(found, 0.05);
  EXPECT_LT(found * 4, empty) << "drawn " << found << ", empty " << empty;
}

}  // namespace
}  // namespace svg
