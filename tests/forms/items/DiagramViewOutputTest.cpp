// Diagram viewports on paper and in PDF, over a rasterizer that answers as told: the resolution
// and options a print asks for, the image drawn over the item and kept while the scene is
// unchanged, transparency printed white, the progress dialog of a preview, failures logged with
// nothing drawn; in a PDF the image where the item is on the page and a link over each
// qualifying attachment marker (read back with qpdf, the page rendered by pdftoppm).
#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "DiagramViewPage.h"
#include "support/WaitingRasterizer.h"
#include "document/DravelinDoc.h"
#include "foundation/DiagramRasterizer.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiDrView.h"
#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/PdfDocument.h"
#include "model/ModelHooks.h"
#include "model/cmd/ParentResources.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/ProgressSink.h"
#include "settings/SettingKeysPrint.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace forms_items_diagram_view_output_test {
namespace {

// Page units are tenths of a point (720 an inch); the surface shows 4 x 3 inches at 72 pixels
// an inch, from the page's origin down (the page's y values are negative).
const kScale& kPageScale = test::kDiagramViewPageScale;
constexpr int kSurfaceWidth = test::kDiagramViewSurfaceWidth;
constexpr int kSurfaceHeight = test::kDiagramViewSurfaceHeight;
constexpr int kLuPerPixel = test::kDiagramViewLuPerPixel;
// The item's bounding rectangle (its figure and a unit around it): 3 x 1.5 inches, its top left
// half an inch in from the page's corner, (360, -360) to (2520, -1440).
const kRect& kItemRect = test::kDiagramViewRect;
// PDF images at 72 dots per inch: one image pixel is one point, ten page units.
constexpr const char* kProfile = "[ImageConversion_Pdf]\nResolutionDpi=72\n";

constexpr std::uint32_t kRed = 0xD02020;
constexpr std::uint32_t kWhite = 0xFFFFFF;

const std::wstring kSvg =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 -300 400 300">)"
    LR"(<rect x="10" y="-290" width="380" height="280" fill="#d02020"/></svg>)";

bool Near(std::uint32_t argb, std::uint32_t rgb) {
  for (const int shift : {0, 8, 16}) {
    const int a = static_cast<int>((argb >> shift) & 0xFF);
    const int b = static_cast<int>((rgb >> shift) & 0xFF);
    if (std::abs(a - b) > 24) return false;
  }
  return true;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// A PNG of width x height pixels: all of one colour, or (transparent) clear with a square of
// the colour in its middle third.
std::vector<std::uint8_t> Png(int width, int height, std::uint32_t rgb, bool transparent = false) {
  cairo_surface_t* surface = cairo_image_surface_create(
      transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
  if (transparent) {
    cairo_rectangle(cr, width / 3.0, height / 3.0, width / 3.0, height / 3.0);
    cairo_fill(cr);
  } else {
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  return bytes;
}

// A rasterizer that answers every request as told and keeps what it was asked.
class FakeRasterizer final : public test::WaitingRasterizer {
 public:
  struct Call {
    std::wstring svg;
    std::wstring options;
    bool withProgress = false;
    int timeoutMs = 0;
  };

  RasterizerResult code = kRasterizerOk;
  std::vector<std::uint8_t> image;
  std::wstring result;
  std::wstring error;
  std::vector<Call> calls;
  // Runs while the request waits (what the window does when the wait lets it paint).
  std::function<void()> duringWait;

  RasterizerResult RasterizeImage(const std::wstring& svg, std::vector<std::uint8_t>& bytes,
                                  const std::wstring& options, std::wstring& extra,
                                  std::wstring& errorText, const Progress& progress,
                                  int timeoutMs) override {
    calls.push_back({svg, options, static_cast<bool>(progress), timeoutMs});
    // The wait steps twice.
    for (int step = 0; step < 2 && progress; ++step) progress();
    if (duringWait) duringWait();
    bytes = image;
    extra = result;
    errorText = error;
    return code;
  }
};

// A progress sink whose marquee dialogs record what is done with them.
class RecordingSink final : public ProgressSink {
 public:
  struct Record {
    unsigned title = 0;
    unsigned delayMs = 0;
    int shows = 0;
    int pumps = 0;
    bool destroyed = false;
  };
  class Dialog final : public MarqueeDialog {
   public:
    explicit Dialog(Record& record) : record_(record) {}
    void ShowIfDue() override { ++record_.shows; }
    [[nodiscard]] bool HasWindow() const override { return false; }
    void PumpMessages() override { ++record_.pumps; }
    void DestroyWindow() override { record_.destroyed = true; }

   private:
    Record& record_;
  };

  std::vector<std::unique_ptr<Record>> records;

  std::unique_ptr<MarqueeDialog> CreateMarqueeBar(unsigned title, unsigned delayMs,
                                                  bool /*showCancel*/) override {
    records.push_back(std::make_unique<Record>());
    records.back()->title = title;
    records.back()->delayMs = delayMs;
    return std::make_unique<Dialog>(*records.back());
  }
};

class DiagramViewOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", kProfile));
    settings_ = std::make_unique<CKVSettings>();
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    kDiagramRasterizer::Install(&rasterizer_);
    rasterizer_.image = Png(216, 108, kRed);

    const test::DiagramViewPage made = test::AddDiagramViewPage(Workbook());
    item_ = made.item;
    pageId_ = made.pageId;
    scene_ = made.scene;
    SetSvg(kSvg);
    Device(72);
  }
  void TearDown() override {
    kDiagramRasterizer::Install(nullptr);
    ProgressSink::Set(nullptr);
    fw::Profile::SetPath(L"");
  }

  kWrkBk& Workbook() { return *document_.GetWorkbook(); }

  void SetSvg(const std::wstring& svg) {
    kParentResources resources;
    resources.document = &document_;
    resources.workbook = &Workbook();
    resources.drawing = scene_;
    scene_->SetSvgText(resources, svg);
  }

  // The drawing context over a printing surface of the dpi, mapped as the page prints.
  void Device(int dpi) {
    dc_.reset();
    device_ = fw::DeviceContext::ForImage(pixels_, dpi);
    device_->SetPrinting(true);
    dc_ = MappedDc(*device_);
  }
  std::unique_ptr<SDC> MappedDc(fw::DeviceContext& device) {
    device.SetMapMode(fw::kMmAnisotropic);
    device.SetWindowExt(kSurfaceWidth * kLuPerPixel, kSurfaceHeight * kLuPerPixel);
    device.SetViewportExt(kSurfaceWidth, -kSurfaceHeight);
    auto dc = std::make_unique<SDC>(device, kPageScale, 1);
    dc->SaveMapping();
    dc->document = &document_;
    dc->workbook = &Workbook();
    dc->sceneId = pageId_;
    return dc;
  }

  void Print() {
    pixels_.Fill(0xFFFFFFFFu);
    item_->Rira(*dc_);
  }
  // The colour at a page point (thousandths of an inch, y up).
  [[nodiscard]] std::uint32_t At(std::int32_t x, std::int32_t y) const {
    return pixels_.Pixel(x / kLuPerPixel, -y / kLuPerPixel) & 0xFFFFFF;
  }
  [[nodiscard]] bool PageIsBlank() const {
    for (int y = 0; y < kSurfaceHeight; ++y) {
      for (int x = 0; x < kSurfaceWidth; ++x) {
        if ((pixels_.Pixel(x, y) & 0xFFFFFF) != kWhite) return false;
      }
    }
    return true;
  }
  // The item's middle and its four sides just inside are red; just outside them is white.
  void ExpectRedOverTheItem() const {
    EXPECT_TRUE(Near(At(1440, -900), kRed));
    for (const auto& [x, y] : {std::pair{400, -900}, std::pair{2480, -900}, std::pair{1440, -400},
                               std::pair{1440, -1400}}) {
      EXPECT_TRUE(Near(At(x, y), kRed)) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{320, -900}, std::pair{2560, -900}, std::pair{1440, -320},
                               std::pair{1440, -1480}}) {
      EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
    }
  }
  // Nothing but white over the item and a few pixels around it.
  [[nodiscard]] bool ItemAreaIsBlank() const {
    for (std::int32_t y = -320; y > -1480; y -= kLuPerPixel) {
      for (std::int32_t x = 320; x < 2560; x += kLuPerPixel) {
        if (At(x, y) != kWhite) return false;
      }
    }
    return true;
  }
  [[nodiscard]] std::wstring Revision() const { return scene_->Qry_Property(kDrawing::kPropSvgId); }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
  CDravelinDoc document_;
  FakeRasterizer rasterizer_;
  fiDrView* item_ = nullptr;
  kDrawing* scene_ = nullptr;
  std::int32_t pageId_ = 0;
  fw::ImageBuffer pixels_{kSurfaceWidth, kSurfaceHeight};
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
};

// The integer member of the options text.
int OptionInt(const std::wstring& options, const std::wstring& name) {
  const std::wstring key = L"\"" + name + L"\":";
  const std::size_t at = options.find(key);
  return at == std::wstring::npos ? -1 : std::stoi(options.substr(at + key.size()));
}

// ---- Printing ----

TEST(DiagramViewPrintResolution, TheSmallerDeviceResolutionUpToThreeHundred) {
  struct Case {
    int dpiX;
    int dpiY;
    int asked;
  };
  for (const Case c :
       {Case{600, 600, 300}, Case{0, 0, 300}, Case{-96, 96, 300}, Case{299, 600, 299},
        Case{600, 150, 150}, Case{300, 300, 300}, Case{96, 96, 96}, Case{1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.dpiX) + " x " + std::to_string(c.dpiY));
    EXPECT_EQ(fiDrView::PrintResolution(c.dpiX, c.dpiY), c.asked);
  }
}

TEST_F(DiagramViewOutput, APrinterOfSixHundredDotsPerInchIsAskedForThreeHundred) {
  Device(600);
  Print();
  ASSERT_EQ(rasterizer_.calls.size(), 1u);
  EXPECT_EQ(OptionInt(rasterizer_.calls[0].options, L"resolutionPixels"), 300);
  EXPECT_EQ(rasterizer_.calls[0].svg, kSvg);
  EXPECT_EQ(rasterizer_.calls[0].timeoutMs, 30000);
}

TEST_F(DiagramViewOutput, TheRequestOptionsNameTheOutputSizeUnitAndView) {
  struct Case {
    const char* what;
    int fieldMeasurements;
    std::wstring viewKey;
    std::wstring measurements;  // the flag's text
    std::wstring key;           // the view key's text
  };
  const std::wstring unit = settings_->GetLinearUnitName();
  for (const Case& c : {Case{"plain", 0, L"", L"false", L"0"},
                        Case{"field measurements and a view", 1, L"2", L"true", L"2"}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(setting::kInclFmMarkers.Set(c.fieldMeasurements));
    item_->SetProperty(formItem::kPropViewKey, c.viewKey);
    rasterizer_.calls.clear();
    item_->Ntfy_broadcast(L"UNCACHE_IMAGE", L"", nullptr);
    Print();
    ASSERT_EQ(rasterizer_.calls.size(), 1u);
    EXPECT_EQ(rasterizer_.calls[0].options,
              LR"({"image":true,"context":"print|preview","format":"image/png",)"
              LR"("width":"3.000000 in","height":"1.500000 in","margin":"0.000000 in",)"
              LR"("uom":")" +
                  unit +
                  LR"(","resolutionPixels":72,"resolutionUnit":"in",)"
                  LR"("includePrefix":false,"includeFieldMeasurements":)" +
                  c.measurements +
                  LR"(,"includeAttachments":true,"ignoreMapError":true,"viewKey":)" + c.key + L"}");
    EXPECT_EQ(item_->BuildExportOptions(L"PDF", 2.5, 0.75, 0.25, 200),
              LR"({"image":true,"context":"PDF","format":"image/png",)"
              LR"("width":"2.500000 in","height":"0.750000 in","margin":"0.250000 in",)"
              LR"("uom":")" +
                  unit +
                  LR"(","resolutionPixels":200,"resolutionUnit":"in",)"
                  LR"("includePrefix":false,"includeFieldMeasurements":)" +
                  c.measurements +
                  LR"(,"includeAttachments":true,"ignoreMapError":true,"viewKey":)" + c.key + L"}");
  }
}

TEST_F(DiagramViewOutput, APrintDrawsTheDiagramOverTheItemAndKeepsItWhileTheSceneIsUnchanged) {
  Print();
  ASSERT_EQ(rasterizer_.calls.size(), 1u);
  ExpectRedOverTheItem();
  ASSERT_NE(item_->Qry_Thumbnail(), nullptr);
  EXPECT_EQ(item_->Qry_Thumbnail()->Qry_Property(kDrawing::kPropSvgId), Revision());
  EXPECT_TRUE(item_->Qry_ThumbnailCurrent(*scene_));

  // The second print draws the kept image without asking.
  rasterizer_.image = Png(216, 108, 0x2040D0);
  Print();
  EXPECT_EQ(rasterizer_.calls.size(), 1u);
  ExpectRedOverTheItem();

  // An edit of the scene gives it a new revision: the next print asks again.
  SetSvg(kSvg + L" ");
  EXPECT_FALSE(item_->Qry_ThumbnailCurrent(*scene_));
  Print();
  EXPECT_EQ(rasterizer_.calls.size(), 2u);
  EXPECT_TRUE(Near(At(1440, -900), 0x2040D0));

  // So does a print after the settings changed.
  item_->Ntfy_broadcast(L"UNCACHE_IMAGE", L"", nullptr);
  EXPECT_EQ(item_->Qry_Thumbnail(), nullptr);
  Print();
  EXPECT_EQ(rasterizer_.calls.size(), 3u);
}

TEST_F(DiagramViewOutput, TransparentPartsOfTheImagePrintWhite) {
  rasterizer_.image = Png(216, 108, kRed, true);
  Print();
  EXPECT_TRUE(Near(At(1440, -900), kRed));
  EXPECT_EQ(At(450, -450), kWhite);
  EXPECT_EQ(At(2430, -1350), kWhite);
}

TEST_F(DiagramViewOutput, APrintPreviewShowsProgressAfterASecondAndAPrintNone) {
  RecordingSink sink;
  ProgressSink::Set(&sink);
  Print();
  EXPECT_TRUE(sink.records.empty());
  dc_->printPreview = 1;
  item_->Ntfy_broadcast(L"UNCACHE_IMAGE", L"", nullptr);
  Print();
  ASSERT_EQ(sink.records.size(), 1u);
  const RecordingSink::Record& record = *sink.records[0];
  EXPECT_EQ(record.title, 5459u);
  EXPECT_EQ(record.delayMs, 1000u);
  EXPECT_EQ(record.shows, 2);
  EXPECT_EQ(record.pumps, 2);
  EXPECT_TRUE(record.destroyed);
  ExpectRedOverTheItem();
}

TEST_F(DiagramViewOutput, APaintWhileTheImageIsAwaitedAsksForNoOther) {
  int paints = 0;
  rasterizer_.duringWait = [&] {
    if (paints++ == 0) item_->Rira(*dc_);
  };
  Print();
  EXPECT_EQ(rasterizer_.calls.size(), 1u);
  ExpectRedOverTheItem();
}

TEST_F(DiagramViewOutput, ARasterizerFailureIsLoggedAndPrintsNothingNotEvenAnOldImage) {
  rasterizer_.code = kRasterizerTimeout;
  rasterizer_.error = L"Timeout occurred";
  {
    const test::LogCapture log;
    Print();
    EXPECT_EQ(log.Count(Log::kErr, "fiDrView::PaintToPrinter",
                        "diagramRasterize call failed with error: Timeout occurred"),
              1);
  }
  EXPECT_TRUE(PageIsBlank());
  EXPECT_EQ(item_->Qry_Thumbnail(), nullptr);

  // An image of an older revision stays, unprinted.
  rasterizer_.code = kRasterizerOk;
  Print();
  const kShape* kept = item_->Qry_Thumbnail();
  SetSvg(kSvg + L" ");
  rasterizer_.code = kRasterizerError;
  Print();
  EXPECT_EQ(item_->Qry_Thumbnail(), kept);
  EXPECT_TRUE(PageIsBlank());
}

TEST_F(DiagramViewOutput, NothingIsAskedWithoutADiagramOrOutsideTheOutputs) {
  struct Case {
    const char* what;
    std::wstring linkScene;
    std::wstring svg;
    int editorDisplay;
    int formDisplay;
  };
  for (const Case& c :
       {Case{"an unknown scene", L"Nowhere", kSvg, 0, 0},
        Case{"an empty extent", L"Site", LR"(<svg xmlns="http://www.w3.org/2000/svg"/>)", 0, 0},
        Case{"the form designer", L"Site", kSvg, 1, 0},
        Case{"the form entry window", L"Site", kSvg, 1, 1}}) {
    SCOPED_TRACE(c.what);
    item_->SetProperty(formItem::kPropLinkScene, c.linkScene);
    SetSvg(c.svg);
    dc_->editorDisplay = c.editorDisplay;
    dc_->formDisplay = c.formDisplay;
    Print();
    EXPECT_TRUE(rasterizer_.calls.empty());
    EXPECT_EQ(item_->Qry_Thumbnail(), nullptr);
    if (c.editorDisplay == 0) {
      EXPECT_TRUE(PageIsBlank());
    }
  }
}

TEST_F(DiagramViewOutput, WithoutARasterizerAPrintLogsThatNoneIsRunning) {
  kDiagramRasterizer::Install(nullptr);
  const test::LogCapture log;
  Print();
  EXPECT_EQ(log.Count(Log::kErr, "fiDrView::PaintToPrinter",
                      "diagramRasterize call failed with error: No rasterizer is running"),
            1);
  EXPECT_TRUE(PageIsBlank());
}

// ---- PDF ----

// The link annotations of qpdf's JSON of a file: destination name and rectangle (left,
// bottom, right, top in points up from the page's bottom).
struct Link {
  std::string name;
  std::array<double, 4> rect;
};

std::vector<Link> LinksOf(const std::string& json) {
  std::vector<Link> links;
  const std::regex dest("\"/Dest\": \"u:([^\"]*)\"");
  const std::regex rect(
      "\"/Rect\": \\[\\s*([-\\d.]+),\\s*([-\\d.]+),\\s*([-\\d.]+),\\s*([-\\d.]+)\\s*\\]");
  for (std::size_t at = json.find("\"obj:"); at != std::string::npos;) {
    const std::size_t next = json.find("\"obj:", at + 1);
    const std::string object = json.substr(at, next == std::string::npos ? next : next - at);
    std::smatch name;
    std::smatch box;
    if (object.find("\"/Subtype\": \"/Link\"") != std::string::npos &&
        std::regex_search(object, name, dest) && std::regex_search(object, box, rect)) {
      links.push_back(
          {name[1], {std::stod(box[1]), std::stod(box[2]), std::stod(box[3]), std::stod(box[4])}});
    }
    at = next;
  }
  return links;
}

class DiagramViewPdf : public DiagramViewOutput {
 protected:
  // Paints a mark in the page's corner (Cairo writes the links of pages drawn on only), then
  // the item, onto a PDF page of 4 x 3 inches at 72 pixels an inch and closes the file; true
  // when the file was written.
  bool Export() {
    file_ = tree_.Root() / ("export-" + std::to_string(++exports_) + ".pdf");
    std::unique_ptr<fw::PdfDocument> pdf = fw::PdfDocument::Create(file_, 288, 216, 72);
    if (!pdf) return false;
    std::unique_ptr<SDC> dc = MappedDc(pdf->Context());
    pdf->Context().FillSolidRect({0, 0, 50, -50}, 0);
    dc->pdfWriter = pdf.get();
    item_->Rira(*dc);
    dc.reset();
    return pdf->Close();
  }
  // qpdf checks the file and lists its links.
  std::vector<Link> Links(const std::string& qpdf) {
    EXPECT_EQ(test::RunTool({qpdf, "--check", file_.string()}).status, 0) << "qpdf refuses it";
    const test::ToolResult json = test::RunTool({qpdf, "--json", file_.string()});
    EXPECT_EQ(json.status, 0);
    return LinksOf(json.out);
  }
  // The page rendered at 72 pixels an inch into the surface's pixels.
  void Render(const std::string& pdftoppm) {
    const std::filesystem::path prefix = tree_.Root() / ("page-" + std::to_string(exports_));
    ASSERT_EQ(test::RunTool(
                  {pdftoppm, "-png", "-r", "72", "-singlefile", file_.string(), prefix.string()})
                  .status,
              0);
    cairo_surface_t* png = cairo_image_surface_create_from_png((prefix.string() + ".png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png), kSurfaceWidth);
    ASSERT_EQ(cairo_image_surface_get_height(png), kSurfaceHeight);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (int y = 0; y < kSurfaceHeight; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < kSurfaceWidth; ++x) pixels_.Row(y)[x] = row[x] | 0xFF000000u;
    }
    cairo_surface_destroy(png);
  }

  std::filesystem::path file_;
  int exports_ = 0;
};

// An element of "attachmentPositions".
std::wstring Marker(const std::wstring& id, const std::wstring& label, int left, int top, int right,
                    int bottom) {
  return L"{\"id\":\"" + id + L"\",\"label\":\"" + label + L"\",\"left\":" + std::to_wstring(left) +
         L",\"top\":" + std::to_wstring(top) + L",\"right\":" + std::to_wstring(right) +
         L",\"bottom\":" + std::to_wstring(bottom) + L"}";
}

TEST_F(DiagramViewPdf, TheImageCoversTheItemAndQualifyingMarkersLinkToTheirDestinations) {
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  PYR_REQUIRE_TOOL(pdftoppm, "pdftoppm");
  // 3 x 1.5 inches at 72 dots per inch: 216 x 108 pixels of 10 page units each.
  rasterizer_.image = Png(216, 108, kRed);
  struct Case {
    std::wstring marker;
    bool linked;
  };
  const Case cases[] = {
      {Marker(L"photo-12", L"12", 0, 0, 60, 40), true},
      {Marker(L"photo-blank", L"", 100, 20, 130, 50), true},
      {Marker(L"photo-1a", L"1a", 200, 20, 230, 50), false},
      {Marker(L"photo-flat", L"3", 300, 20, 300, 50), false},
      {Marker(L"photo-low", L"4", 300, 20, 330, 20), false},
      {Marker(L"", L"5", 400, 20, 430, 50), false},
      {Marker(L"photo-far", L"6", 2000000000, 20, 2000000030, 50), false},
      {L"\"not an object\"", false},
  };
  std::wstring positions;
  for (const Case& c : cases) positions += (positions.empty() ? L"" : L",") + c.marker;
  rasterizer_.result =
      L"{\"actualImageSize\":{\"width\":600,\"height\":300},"
      L"\"attachmentPositions\":[" +
      positions + L"]}";
  ASSERT_TRUE(Export());
  ASSERT_EQ(rasterizer_.calls.size(), 1u);
  EXPECT_FALSE(rasterizer_.calls[0].withProgress);
  EXPECT_EQ(rasterizer_.calls[0].timeoutMs, 30000);
  EXPECT_EQ(OptionInt(rasterizer_.calls[0].options, L"resolutionPixels"), 72);
  EXPECT_NE(rasterizer_.calls[0].options.find(L"\"context\":\"PDF\""), std::wstring::npos);

  // The item's corner is half an inch from the page's left and top: 36 points in, 180 up.
  const std::vector<Link> links = Links(qpdf);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].name, "photo-12");
  const std::array<double, 4> first{36.0, 140.0, 96.0, 180.0};
  const std::array<double, 4> second{136.0, 130.0, 166.0, 160.0};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(links[0].rect[i], first[i], 0.01) << i;
  EXPECT_EQ(links[1].name, "photo-blank");
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(links[1].rect[i], second[i], 0.01) << i;

  // The page's negative y values put the image at the item's place from the page's top.
  Render(pdftoppm);
  ExpectRedOverTheItem();
}

TEST_F(DiagramViewPdf, AResultWithoutPositionsGivesTheImageWithoutLinks) {
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  PYR_REQUIRE_TOOL(pdftoppm, "pdftoppm");
  rasterizer_.image = Png(216, 108, kRed);
  for (const std::wstring& result :
       {std::wstring(L"{\"attachmentPositions\":[") + Marker(L"photo", L"1", 0, 0, 9, 9),
        std::wstring(L""), std::wstring(L"{}"), std::wstring(L"{\"attachmentPositions\":7}")}) {
    SCOPED_TRACE(fw::WideToUtf8(result));
    rasterizer_.result = result;
    ASSERT_TRUE(Export());
    EXPECT_TRUE(Links(qpdf).empty());
    Render(pdftoppm);
    ExpectRedOverTheItem();
  }
}

TEST_F(DiagramViewPdf, ARasterizerFailureIsLoggedWithNoImageAndNoLinks) {
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  PYR_REQUIRE_TOOL(pdftoppm, "pdftoppm");
  rasterizer_.code = kRasterizerError;
  rasterizer_.error = L"Rasterizer error: bad diagram";
  rasterizer_.result = L"{\"attachmentPositions\":[" + Marker(L"photo", L"1", 0, 0, 60, 40) + L"]}";
  const test::LogCapture log;
  ASSERT_TRUE(Export());
  EXPECT_EQ(log.Count(Log::kErr, "fiDrView::PaintToPdf",
                      "Rasterizer export image call failed with error: Rasterizer error: bad "
                      "diagram"),
            1);
  EXPECT_TRUE(Links(qpdf).empty());
  Render(pdftoppm);
  EXPECT_TRUE(ItemAreaIsBlank());
}

TEST_F(DiagramViewPdf, AnImageThatDoesNotLoadIsLoggedAndTheLinksStillCome) {
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  rasterizer_.image = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  rasterizer_.result = L"{\"attachmentPositions\":[" + Marker(L"photo", L"1", 0, 0, 60, 40) + L"]}";
  const test::LogCapture log;
  ASSERT_TRUE(Export());
  EXPECT_EQ(
      log.Count(Log::kErr, "fiDrView::PaintToPdf", "CISImageUtility::load() returned an error."),
      1);
  EXPECT_EQ(
      log.Count(Log::kErr, "fiDrView::PaintToPdf", "CISImageUtility::initializeLibrary() error."),
      1);
  const std::vector<Link> links = Links(qpdf);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].name, "photo");
}

TEST_F(DiagramViewPdf, APdfKeepsNoImage) {
  ASSERT_TRUE(Export());
  ASSERT_TRUE(Export());
  EXPECT_EQ(rasterizer_.calls.size(), 2u);
  EXPECT_EQ(item_->Qry_Thumbnail(), nullptr);
}

}  // namespace
}  // namespace forms_items_diagram_view_output_test
