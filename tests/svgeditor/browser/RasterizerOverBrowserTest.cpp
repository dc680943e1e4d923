// The rasterizer on real pages: client, pool and two rasterizer pages of the packed resource
// database under Qt's offscreen platform. Each test starts one pool and runs its table of
// requests through it; pictures are held against rsvg-convert of the same diagram by
// ImageMagick's compare.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <zmq.hpp>

#include "foundation/DiagramRect.h"
#include "foundation/JsonUtil.h"
#include "foundation/SvgViewBox.h"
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

const fs::path kGoldens = PYR_SOURCE_TREE "/tests/plotvane/golden";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring ReadText(const fs::path& path) { return fw::Utf8ToWide(ReadBytes(path)); }

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The pixel-sized request options the image export builds, with further entries; attachment
// markers drawn when asked.
std::wstring PixelOptions(int width, int height, int margin, const std::wstring& format,
                          int viewKey, const JsonEntryList& more = {}, bool attachments = false) {
  JsonDocument document;
  makeImageRequestOptionsPixels(document, L"test", attachments, false, width, height, margin, L"in",
                                100, format, viewKey);
  for (const JsonEntry& entry : more) JsonUtil::AddEntry(document, entry);
  return JsonUtil::ToString(document);
}

// The image flattened on white, as a PNG file.
bool SaveOverWhite(const QImage& image, const fs::path& file) {
  if (image.isNull()) return false;
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, image);
  painter.end();
  return flat.save(QString::fromStdString(file.string()), "PNG");
}

// The box of the pixels that are not fully transparent; empty when there are none.
QRect DrawnBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
  return box;
}

class RasterizerOverBrowser : public test::BrowserTest {
 protected:
  void SetUp() override {
    test::BrowserTest::SetUp();
    if (HasFatalFailure()) return;
    const fs::path db = PYR_BUILD_TREE "/System/editor_resource_prod.db";
    ASSERT_TRUE(fs::exists(db)) << db;
    server.database().open(db.string());
    runtime.SetResourceProvider(
        [this](const std::string& url) { return server.ServeWebResource(url); });
    handler = std::make_unique<CCefBrowserHandler>(runtime);
  }
  void TearDown() override {
    client.close(1000);
    runtime.Shutdown();
    handler.reset();
    test::BrowserTest::TearDown();
  }

  // The pool of two pages, once for the test's whole table.
  void StartPool() {
    handler->createRasterizer(context, client, makeRasterizerCreateOptions(), 2, {});
    ASSERT_EQ(client.waitUntilReady(), 0);
    EXPECT_EQ(handler->rasterizerBrowserIds().size(), 2u);
  }

  // The diagram through client, pool and page into the file; the page's argument in extra.
  void Rasterize(const std::wstring& svg, const std::wstring& options, const fs::path& file,
                 std::wstring& extra) {
    std::wstring error;
    ASSERT_EQ(client.diagramRasterize(svg, file.wstring(), options, extra, error, {}, 30000), 0)
        << fw::WideToUtf8(error);
  }

  // rsvg-convert of the file fitted into width x height pixels as the page fits a diagram: the
  // viewBox at its own proportions, centred, the bands beside it empty (rsvg-convert draws
  // there what the diagram has beside the box). Null when rsvg-convert does not render it.
  QImage RsvgFitted(const std::string& rsvg, const fs::path& svg, int width, int height) {
    DiagramRect box;
    if (!GetSvgViewBox(box, ReadText(svg))) return {};
    const double scale = std::min(width / box.width, height / box.height);
    const QRectF frame((width - box.width * scale) / 2, (height - box.height * scale) / 2,
                       box.width * scale, box.height * scale);
    const fs::path out = folder.Root() / (svg.stem().string() + "-rsvg.png");
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    const int status =
        test::RunTool({rsvg, "-a", "-w", w, "-h", h, "--page-width", w, "--page-height", h,
                       "--left", std::to_string(frame.left()), "--top", std::to_string(frame.top()),
                       "-o", out.string(), svg.string()})
            .status;
    QImage picture(QString::fromStdString(out.string()));
    if (status != 0 || picture.size() != QSize(width, height)) return {};
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // Cut to the frame: each pixel keeps the part of it that the frame covers.
    const auto cover = [](double from, double to, int at) {
      return std::clamp(std::min(to, at + 1.0) - std::max(from, static_cast<double>(at)), 0.0, 1.0);
    };
    for (int y = 0; y < picture.height(); ++y) {
      const double rows = cover(frame.top(), frame.bottom(), y);
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        const double kept = rows * cover(frame.left(), frame.right(), x);
        if (kept < 1)
          picture.setPixel(x, y,
                           qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel),
                                 static_cast<int>(std::lround(qAlpha(pixel) * kept))));
      }
    }
    return picture;
  }

  // compare's normalised root-mean-square difference of two PNG files over white.
  double Rmse(const std::string& compare, const QImage& image, const QImage& reference,
              const std::string& name) {
    const fs::path a = folder.Root() / (name + "-page.png");
    const fs::path b = folder.Root() / (name + "-reference.png");
    if (!SaveOverWhite(image, a) || !SaveOverWhite(reference, b)) return NAN;
    // compare writes its figure, "<absolute> (<normalised>)", to standard error.
    const test::ToolResult compared =
        test::RunTool({"sh", "-c", "exec \"$0\" -metric RMSE \"$1\" \"$2\" null: 2>&1", compare,
                       a.string(), b.string()});
    std::smatch match;
    if (!std::regex_search(compared.out, match, std::regex("\\(([0-9.eE+-]+)\\)"))) {
      ADD_FAILURE() << "compare: " << compared.out;
      return NAN;
    }
    return std::stod(match[1]);
  }

  // The page's picture against the reference: close to it, and far closer than an empty picture
  // (which a mostly white diagram is close to as well).
  void ExpectLike(const std::string& compare, const QImage& image, const QImage& reference,
                  const std::string& name) {
    ASSERT_FALSE(reference.isNull()) << name << ": no reference picture";
    ASSERT_EQ(image.size(), reference.size());
    QImage blank(reference.size(), QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    const double found = Rmse(compare, image, reference, name);
    const double empty = Rmse(compare, blank, reference, name + "-blank");
    EXPECT_LT(found, kTolerance) << name;
    EXPECT_LT(found * 4, empty) << name << ": drawn " << found << ", empty " << empty;
  }

  static constexpr double kTolerance = 0.02;

  test::TempTree folder;
  LocalSchemeServer server;
  zmq::context_t context;
  CSvgRasterizerProxy client{0};
  std::unique_ptr<CCefBrowserHandler> handler;
};

TEST_F(RasterizerOverBrowser, ConvertedGoldensMatchRsvgAtTheSameSize) {
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  PYR_REQUIRE_TOOL(compare, "compare");
  StartPool();
  if (HasFatalFailure()) return;
  // The converted goldens that rsvg-convert renders.
  std::vector<fs::path> goldens;
  for (const auto& entry : fs::directory_iterator(kGoldens)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("convert_", 0) == 0 && entry.path().extension() == ".svg")
      goldens.push_back(entry.path());
  }
  std::sort(goldens.begin(), goldens.end());
  struct Size {
    int width, height;
  };
  int compared = 0;
  for (const fs::path& svg : goldens) {
    const std::wstring text = ReadText(svg);
    for (const Size size : {Size{2000, 2000}, Size{800, 600}}) {
      const std::string name = svg.stem().string() + "-" + std::to_string(size.width) + "x" +
                               std::to_string(size.height);
      SCOPED_TRACE(name);
      const QImage reference = RsvgFitted(rsvg, svg, size.width, size.height);
      if (reference.isNull()) continue;
      const fs::path png = folder.Root() / (name + ".png");
      std::wstring extra;
      // rsvg-convert draws the attachment markers too.
      Rasterize(text, PixelOptions(size.width, size.height, 0, L"image/png", -1, {}, true), png,
                extra);
      const QImage image(QString::fromStdString(png.string()));
      ASSERT_EQ(image.size(), QSize(size.width, size.height)) << fw::WideToUtf8(extra);
      JsonDocument argument;
      ASSERT_TRUE(JsonUtil::Parse(extra, argument)) << fw::WideToUtf8(extra);
      EXPECT_EQ(JsonUtil::GetInt(argument, L"actualImageSize/width", 0), size.width);
      EXPECT_EQ(JsonUtil::GetInt(argument, L"actualImageSize/height", 0), size.height);
      ExpectLike(compare, image, reference, name);
      ++compared;
    }
  }
  // The scene, its template form, the plain diagram, the symbol and the template.
  EXPECT_GE(compared, 10);
}

// The scene with two views in its root metadata: a wide one over Main Street and a tall one over
// the lower right corner; the content around each lies in the band a fitted picture leaves.
std::string SceneWithViews() {
  std::string scene = ReadBytes(kGoldens / "convert_scene.svg");
  const std::string metadata = "<metadata splotvaneVerConverted=\"8.0.0.0\"";
  const std::size_t at = scene.find(metadata);
  if (at == std::string::npos) return {};
  scene.insert(at + metadata.size(),
               " sviews='[{\"key\":2,\"viewRect\":{\"left\":60,\"top\":140,\"width\":200,"
               "\"height\":40},\"name\":\"Street\"},{\"key\":5,\"viewRect\":{\"left\":270,"
               "\"top\":100,\"width\":60,\"height\":80},\"name\":\"Corner\"}]'");
  return scene;
}

TEST_F(RasterizerOverBrowser, RequestOptionsShapeTheImage) {
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  PYR_REQUIRE_TOOL(compare, "compare");
  PYR_REQUIRE_TOOL(identify, "identify");
  StartPool();
  if (HasFatalFailure()) return;

  // A view key frames that view's rectangle and nothing around it.
  const std::string scene = SceneWithViews();
  ASSERT_FALSE(scene.empty());
  struct View {
    int key;
    DiagramRect rect;  // y upward: the SVG's box starts at minus top
  };
  for (const View& view : {View{2, {60, 140, 200, 40}}, View{5, {270, 100, 60, 80}}}) {
    const std::string name = "view-" + std::to_string(view.key);
    SCOPED_TRACE(name);
    const fs::path png = folder.Root() / (name + ".png");
    std::wstring extra;
    Rasterize(fw::Utf8ToWide(scene), PixelOptions(800, 600, 0, L"image/png", view.key), png, extra);
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.size(), QSize(800, 600));
    // The SVG's own box of the view: left, minus top, width, height.
    const std::string framed =
        std::regex_replace(scene, std::regex("viewBox=\"[^\"]*\""),
                           "viewBox=\"" + fw::WideToUtf8(view.rect.ToZoomText()) + "\"",
                           std::regex_constants::format_first_only);
    const fs::path svg = folder.Root() / (name + ".svg");
    WriteBytes(svg, framed);
    ExpectLike(compare, image, RsvgFitted(rsvg, svg, 800, 600), name);
  }

  // JPEG at the request's quality: a JPEG file, smaller at a lower quality, opaque.
  const std::wstring sceneText = ReadText(kGoldens / "convert_scene.svg");
  struct Quality {
    double quality;
    int percent;
  };
  std::vector<std::uintmax_t> sizes;
  for (const Quality q : {Quality{0.9, 90}, Quality{0.3, 30}}) {
    const std::string name = "quality-" + std::to_string(q.percent);
    SCOPED_TRACE(name);
    const fs::path jpeg = folder.Root() / (name + ".jpg");
    std::wstring extra;
    Rasterize(sceneText,
              PixelOptions(800, 600, 0, L"image/jpeg", -1, {{L"imageQuality", q.quality}}), jpeg,
              extra);
    const std::string bytes = ReadBytes(jpeg);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
    // ImageMagick reads the format and estimates the quality from the quantisation tables.
    const test::ToolResult probed =
        test::RunTool({identify, "-format", "%m %w %h %Q", jpeg.string()});
    EXPECT_EQ(probed.out, "JPEG 800 600 " + std::to_string(q.percent));
    const QImage image(QString::fromStdString(jpeg.string()), "JPEG");
    ASSERT_FALSE(image.isNull());
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_GT(qGray(image.pixel(0, 0)), 245) << "drawn on white";
    sizes.push_back(fs::file_size(jpeg));
  }
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_LT(sizes[1], sizes[0]);

  // includePrefix: the reply is a data URL, else bare base64 ("encoding" "base64" writes the
  // reply's text as it came).
  struct Prefix {
    std::wstring format;
    bool includePrefix;
    std::string head;
  };
  for (const Prefix& p :
       {Prefix{L"image/png", true, "data:image/png;base64,iVBORw0KGgo"},
        Prefix{L"image/jpeg", true, "data:image/jpeg;base64,/9j/"},
        Prefix{L"image/png", false, "iVBORw0KGgo"}, Prefix{L"image/jpeg", false, "/9j/"}}) {
    SCOPED_TRACE(fw::WideToUtf8(p.format) + (p.includePrefix ? " with prefix" : " bare"));
    const fs::path file = folder.Root() / "prefix.txt";
    std::wstring extra;
    Rasterize(sceneText,
              PixelOptions(200, 150, 0, p.format, -1,
                           {{L"includePrefix", p.includePrefix}, {L"encoding", L"base64"}}),
              file, extra);
    const std::string text = ReadBytes(file);
    EXPECT_EQ(text.substr(0, p.head.size()), p.head);
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=",
                               p.includePrefix ? text.find(',') + 1 : 0),
        std::string::npos);
  }

  // trim: the picture cut to its drawn pixels, the margin kept around them. The diagram: 6 x 4
  // inches, one red 1 x 2 inch rectangle at 2, 1 (y up): 100 x 200 pixels at 100 an inch.
  const std::wstring block =
      LR"svg(<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" viewBox="0 -4 6 4" overflow="hidden">
<metadata splotvaneVerConverted="8.0.0.0"/>
<g>
<g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)" stroke="#000000" fill="transparent" stroke-width="0">
<metadata nversion="1"/>
<g trv-agent="layer">
<metadata nversion="2" slayer="base" sstrokePattern="solid"/>
<rect x="2px" y="1px" width="1px" height="2px" fill="#ff0000" stroke-width="0"/>
</g>
</g>
</g>
</svg>
)svg";
  struct Trim {
    JsonVariant trim;
    int margin;
    QSize size;
    QPoint corner;  // of the red block
  };
  for (const Trim& t : {Trim{false, 0, {600, 400}, {200, 100}},
                        Trim{false, 15, {630, 430}, {215, 115}}, Trim{true, 0, {100, 200}, {0, 0}},
                        Trim{true, 15, {130, 230}, {15, 15}}, Trim{1, 15, {130, 230}, {15, 15}}}) {
    SCOPED_TRACE("trim " + fw::WideToUtf8(JsonUtil::EntriesToString({{L"trim", t.trim}})) +
                 " margin " + std::to_string(t.margin));
    const fs::path png = folder.Root() / "trim.png";
    std::wstring extra;
    Rasterize(block, PixelOptions(0, 0, t.margin, L"image/png", -1, {{L"trim", t.trim}}), png,
              extra);
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.size(), t.size) << fw::WideToUtf8(extra);
    EXPECT_EQ(DrawnBox(image), QRect(t.corner, QSize(100, 200)));
    EXPECT_EQ(QColor(image.pixel(t.corner + QPoint(50, 100))), QColor(Qt::red));
  }
}

// A marker of the attachment form the page reports: the link symbol's group with its
// attachment id, a one-inch blue square centred at x, y (y up) and the label group.
std::wstring Marker(const std::wstring& agent, const std::wstring& id, double x, double y,
                    const std::wstring& label) {
  const std::wstring at = std::to_wstring(x) + L"," + std::to_wstring(y);
  std::wstring text =
      L"<g trv-agent=\"" + agent +
      L"\" stroke-width=\"0\">\n<metadata nversion=\"1\" sattachmentId=\"" + id +
      L"\" ntxtPosition=\"0\"/>\n"
      L"<g trv-role=\"core\" trv-agent=\"articulatingCore\" fill=\"transparent\" "
      L"transform=\"matrix(1,0,0,1," +
      at +
      L")\">\n<rect trv-role=\"core\" x=\"-0.5px\" y=\"-0.5px\" width=\"1px\" "
      L"height=\"1px\"/>\n</g>\n"
      L"<g trv-role=\"content\" trv-agent=\"articulatingContent\">\n"
      L"<g trv-agent=\"articulatingNode\" trv-key=\"1\" transform=\"matrix(1,0,0,1," +
      at +
      L")\">\n<g trv-role=\"core\"><rect x=\"-0.5px\" y=\"-0.5px\" width=\"1px\" "
      L"height=\"1px\" fill=\"#0000ff\"/></g>\n</g>\n</g>\n";
  if (!label.empty()) {
    text += L"<g trv-agent=\"text\" trv-role=\"text\"><text x=\"" + std::to_wstring(x - 0.3) +
            L"\" y=\"" + std::to_wstring(-y) +
            L"\" transform=\"scale(1,-1)\" font-size=\"0.12px\" fill=\"#ffffff\">  " + label +
            L"\n </text></g>\n";
  }
  return text + L"</g>\n";
}

TEST_F(RasterizerOverBrowser, AttachmentMarkersAreReportedWhereTheyAreDrawn) {
  StartPool();
  if (HasFatalFailure()) return;
  // 6 x 4 inches with view 1 over the left half; the markers' squares span x 1..2, y 1..2 and
  // x 4..5, y 2..3 (y up), so at 100 pixels an inch (y down) 100..200 x 200..300 and 400..500 x
  // 100..200.
  const std::wstring diagram =
      LR"svg(<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" viewBox="0 -4 6 4" overflow="hidden">
<metadata splotvaneVerConverted="8.0.0.0" sviews='[{"key":1,"viewRect":{"left":0,"top":4,"width":3,"height":4},"name":"Left"}]'/>
<g>
<g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)" stroke="#000000" fill="transparent" stroke-width="0">
<metadata nversion="1"/>
<g trv-agent="layer">
<metadata nversion="2" slayer="symbols" sstrokePattern="solid"/>
)svg" +
      Marker(L"imageAttachment", L"photo-a", 1.5, 1.5, L"Photo   12") +
      Marker(L"documentAttachment", L"doc-b", 4.5, 2.5, L"") +
      LR"svg(</g>
</g>
</g>
</svg>
)svg";
  struct Expected {
    std::wstring id, label;
    QRect box;  // at 100 pixels an inch, as left, top, right, bottom
  };
  const Expected markers[] = {{L"photo-a", L"Photo 12", QRect(QPoint(100, 200), QPoint(200, 300))},
                              {L"doc-b", L"", QRect(QPoint(400, 100), QPoint(500, 200))}};
  struct Case {
    std::string name;
    int width, height, margin;
    bool trim;
    int viewKey;
    int scale;     // image pixels per pixel at 100 an inch
    QPoint shift;  // where the 100-an-inch picture's corner lies in the image
    QSize size;
    std::vector<int> shown;  // markers in the picture
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, false, -1, 1, {0, 0}, {600, 400}, {0, 1}},
      {"margin", 0, 0, 20, false, -1, 1, {20, 20}, {640, 440}, {0, 1}},
      // Cut to the markers' 100..500 x 100..300, the margin around.
      {"trimmed", 0, 0, 10, true, -1, 1, {-90, -90}, {420, 220}, {0, 1}},
      // Fitted into 1200 x 1000 at 200 an inch (1200 x 800), centred.
      {"fitted", 1200, 1000, 0, false, -1, 2, {0, 100}, {1200, 1000}, {0, 1}},
      // The left half fitted into 800 x 400 at 100 an inch, from x 250: marker b lies beside the
      // view, in the band, which stays empty.
      {"view", 800, 400, 0, false, 1, 1, {250, 0}, {800, 400}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path png = folder.Root() / (c.name + ".png");
    JsonDocument document;
    makeImageRequestOptionsPixels(document, L"test", true, false, c.width, c.height, c.margin,
                                  L"in", 100, L"image/png", c.viewKey);
    if (c.trim) JsonUtil::AddEntry(document, {L"trim", true});
    std::wstring extra;
    Rasterize(diagram, JsonUtil::ToString(document), png, extra);
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.size(), c.size);
    JsonDocument argument;
    ASSERT_TRUE(JsonUtil::Parse(extra, argument)) << fw::WideToUtf8(extra);
    const JsonValue* positions = nullptr;
    ASSERT_TRUE(JsonUtil::FindArray(argument, L"attachmentPositions", positions))
        << fw::WideToUtf8(extra);
    ASSERT_EQ(positions->Size(), c.shown.size()) << fw::WideToUtf8(extra);
    for (std::size_t m = 0; m < std::size(markers); ++m) {
      const Expected& want = markers[m];
      SCOPED_TRACE(fw::WideToUtf8(want.id));
      const QPoint topLeft = want.box.topLeft() * c.scale + c.shift;
      const QPoint bottomRight = want.box.bottomRight() * c.scale + c.shift;
      const auto shownAt = std::find(c.shown.begin(), c.shown.end(), static_cast<int>(m));
      if (shownAt == c.shown.end()) {
        const QPoint centre = (topLeft + bottomRight) / 2;
        if (image.rect().contains(centre)) {
          EXPECT_EQ(qAlpha(image.pixel(centre)), 0);
        }
        continue;
      }
      const JsonValue& found =
          (*positions)[static_cast<rapidjson::SizeType>(shownAt - c.shown.begin())];
      EXPECT_EQ(JsonUtil::GetString(found, L"id", L""), want.id);
      EXPECT_EQ(JsonUtil::GetString(found, L"label", L"-"), want.label);
      EXPECT_EQ(JsonUtil::GetInt(found, L"left", -1), topLeft.x());
      EXPECT_EQ(JsonUtil::GetInt(found, L"top", -1), topLeft.y());
      EXPECT_EQ(JsonUtil::GetInt(found, L"right", -1), bottomRight.x());
      EXPECT_EQ(JsonUtil::GetInt(found, L"bottom", -1), bottomRight.y());
      // The square is drawn there: blue just inside each corner, nothing just outside.
      const QRect inside(topLeft, bottomRight - QPoint(1, 1));
      for (const QPoint corner :
           {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()}) {
        EXPECT_EQ(QColor(image.pixel(corner)), QColor(Qt::blue)) << corner.x() << "," << corner.y();
      }
      for (const QPoint outside : {topLeft - QPoint(1, 1), bottomRight}) {
        if (!image.rect().contains(outside)) continue;
        EXPECT_EQ(qAlpha(image.pixel(outside)), 0) << outside.x() << "," << outside.y();
      }
    }
  }
}

}  // namespace
}  // namespace svg
