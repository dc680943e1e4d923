// Image viewports in a PDF export, read back by the PDF tools: the photo is one image of the
// size the PDF resolution asks for the item's area (`pdfimages -list`, poppler-utils), and the
// named destination that diagram links jump to carries the attachment's GUID (`qpdf --json`):
// on photo pages only for photos, always for scenes that are not photos.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "PdfBookTest.h"
#include "forms/items/fiEvidLink.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "shapes/picture/Image.h"
#include "support/OutsideTool.h"
#include "support/PdfImages.h"

namespace print_evidence_link_pdf_test {
namespace {

const std::wstring kGuid = L"7A41C0DE-0000-4000-8000-00000000E1D1";

std::filesystem::path WritePng(const std::filesystem::path& path, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_paint(cr);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? path : std::filesystem::path();
}

struct PdfCase {
  const char* what;
  int sceneKind;
  bool photoPage;
  bool destination;
  // The image's pixels: the photo at 200 dots an inch over 4 x 3 inches; the picture of a whole
  // scene has the bitmap's margin of two pixels all round.
  int width;
  int height;
};

class EvidenceLinkPdf : public test::PdfBookTest, public ::testing::WithParamInterface<PdfCase> {
 public:
  // A form whose viewport (4 x 3 inches) links to an attachment: a 1600 x 1200 photo (kind 10)
  // or the same picture in a scene of another kind; the page marked as a photo page or not.
  void Build(int sceneKind, bool photoPage) {
    const std::filesystem::path png = WritePng(tree_.Root() / "photo.png", 1600, 1200);
    ASSERT_FALSE(png.empty());
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kWrkBk::kPropGuid, kGuid);
    attachment->SetProperty(kWrkBk::kPropName, L"IMG_0001.PNG");
    attachment->SetProperty(kWrkBk::kPropFile, L"/photos/IMG_0001.PNG");
    attachment->SetPropertyInt(kWrkBk::kPropSceneType, sceneKind);
    auto scene = std::make_unique<kDrawing>(L"Image", kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, sceneKind);
    scene->AddLayer(L"Image")->AddShape(
        std::make_unique<kImage>(fw::FromPosixPath(png), kRect(SPoint(800, -600), 1600, 1200, 0.0)),
        0);
    attachment->AppendScene(std::move(scene));
    ASSERT_TRUE(document_.Attachments().InsertAt(std::move(attachment), 0));

    auto form = NewForm(L"Photo Log");
    auto item =
        std::make_unique<fiEvidLink>(kRect(SPoint(4250, -3500), 4000, 3000, 0.0), L"Photo1");
    item->SetProperty(formItem::kPropLinkEvidGuid, kGuid);
    form->FindLayerByName(L"Form Entry")->AddShape(std::move(item), 0);
    form->SetFlag(kDrawing::kFlagWordDrawing, fiEvidLink::kPagePhotoBit, photoPage);
    AddForm(std::move(form));
  }
};

TEST_P(EvidenceLinkPdf, ThePhotoIsOneImageAtThePdfResolutionWithItsDestination) {
  PYR_REQUIRE_TOOL(pdfimages, "pdfimages");
  PYR_REQUIRE_TOOL(qpdf, "qpdf");
  const PdfCase& c = GetParam();
  Build(c.sceneKind, c.photoPage);
  if (HasFatalFailure()) return;
  const std::filesystem::path pdf = WritePdf("photo-log.pdf");

  // 4 x 3 inches at the default 200 dots an inch.
  const std::vector<test::PdfImage> images = test::ListPdfImages(pdfimages, pdf);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, c.width);
  EXPECT_EQ(images[0].height, c.height);

  const test::ToolResult json = test::RunTool({qpdf, "--json", pdf.string()});
  ASSERT_EQ(json.status, 0);
  // The document's name tree of destinations names the GUID, an explicit destination on the page.
  const std::size_t named = json.out.find("\"u:" + fw::WideToUtf8(kGuid) + "\"");
  EXPECT_EQ(named != std::string::npos, c.destination);
  if (named != std::string::npos) {
    EXPECT_NE(json.out.find("\"/Dests\""), std::string::npos);
    // At the picture's top left: 2.25 inches in, 2 inches down the 11-inch page, in points.
    const std::regex place(R"re(^"u:[^"]*",\s*\[\s*"\d+ 0 R",\s*"/XYZ",\s*162,\s*648,)re");
    EXPECT_TRUE(std::regex_search(json.out.substr(named, 200), place))
        << json.out.substr(named, 200);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EvidenceLinkPdf,
    ::testing::Values(PdfCase{"PhotoOnPhotoPage", kDrawing::kKindImagePage, true, true, 800, 600},
                      PdfCase{"PhotoElsewhereWithoutDestination", kDrawing::kKindImagePage, false,
                              false, 800, 600},
                      PdfCase{"OtherSceneDrawnWholeAlwaysWithDestination", 2, false, true, 804,
                              604}),
    [](const ::testing::TestParamInfo<PdfCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace print_evidence_link_pdf_test
