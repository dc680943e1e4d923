// Drawing of image viewports: which attachment an item shows (custom image tag, link, formset
// master), the file-name caption that takes the bottom of the area, the screen preview kept
// until the scene changes, the prompt of an empty item, and the bounded raster of printing
// fitted and centred in the area.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EvidenceLinkFixture.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiEvidLink.h"
#include "fw/core/Profile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelHooks.h"
#include "model/cmd/CmdHistory.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/picture/ISImageExtended.h"
#include "shapes/picture/Image.h"
#include "support/FormsetServicesStub.h"
#include "support/TempTree.h"

namespace forms_items_evidence_link_draw_test {
namespace {

// Page units are thousandths of an inch; the surface shows 4 x 3 inches at 100 pixels an inch,
// from the page's origin down.
const kScale kPageScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000);
// The surface covers page x from 0 to 4000 and y from 0 down to -3000, so a point tested with At
// has to lie inside that range.
constexpr int kSurfaceWidth = 400;
constexpr int kSurfaceHeight = 300;
// Page units to one pixel: 1000 units an inch over 100 pixels an inch. SetUp scales the device by
// it, At divides by it, and the row scans step by it so that each pixel is sampled once.
constexpr int kLuPerPixel = 10;

constexpr std::uint32_t kRed = 0xD02020;
constexpr std::uint32_t kBlue = 0x2040D0;
constexpr std::uint32_t kGreen = 0x20A020;  // the same in RGB and COLORREF order
constexpr std::uint32_t kWhite = 0xFFFFFF;

const std::wstring kLinkedGuid = L"0C1D2E3F-0000-4000-8000-000000000001";
const std::wstring kCustomGuid = L"0C1D2E3F-0000-4000-8000-000000000002";
const std::wstring kOtherGuid = L"0C1D2E3F-0000-4000-8000-000000000003";
const std::wstring kLogoGuid = L"0C1D2E3F-0000-4000-8000-000000000004";

// The item's frame on the page: 3 x 1.5 inches, its top left half an inch in.
const kRect kItemRect(SPoint(2000, -1250), 3000, 1500, 0.0);

// Compares the three colour channels one by one and ignores the top byte. A difference of up to 24
// a channel passes, which absorbs small shifts from scaling, while the test colours stay well
// apart: red against blue already differs by 0xD0 - 0x20 = 176 in the high channel.
bool Near(std::uint32_t argb, std::uint32_t rgb) {
  for (const int shift : {0, 8, 16}) {
    const int a = static_cast<int>((argb >> shift) & 0xFF);
    const int b = static_cast<int>((rgb >> shift) & 0xFF);
    if (std::abs(a - b) > 24) return false;
  }
  return true;
}

class EvidenceLinkDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    // The profile path is static state, so it is pointed at an empty file in this test's own tree
    // before the settings object is made, and TearDown clears it again.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    globals_.SetFormsetServices(formsets_);
    auto page = std::make_unique<kDrawing>(L"Photo Log", kPageScale);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    kLayer* entry = page->AddLayer(L"Form Entry");
    auto item = std::make_unique<fiEvidLink>(kItemRect, L"Photo1");
    // The layer takes ownership of the item just below and the document that of the page, so plain
    // pointers are kept before each move. They stay usable as long as document_ holds the page.
    item_ = item.get();
    entry->AddShape(std::move(item), 0);
    page_ = page.get();
    pageId_ = document_.GetWorkbook()->AppendScene(std::move(page));

    device_ = fw::DeviceContext::ForImage(pixels_, 96);
    device_->SetMapMode(fw::kMmAnisotropic);
    device_->SetWindowExt(kSurfaceWidth * kLuPerPixel, kSurfaceHeight * kLuPerPixel);
    // The negative height turns the y axis over: page y grows upwards, image rows grow downwards.
    // With 4000 x 3000 units on 400 x 300 pixels, page point (2000, -1250) lands on pixel (200,
    // 125).
    device_->SetViewportExt(kSurfaceWidth, -kSurfaceHeight);
    dc_ = std::make_unique<SDC>(*device_, kPageScale, 1);
    dc_->SaveMapping();
    // The item finds attachments through the context, so it gets the same document, attachment
    // list and workbook that Attach and the page use, with the id AppendScene returned for the
    // page.
    dc_->document = &document_;
    dc_->documentPart = &document_.Attachments();
    dc_->workbook = document_.GetWorkbook();
    dc_->sceneId = pageId_;
  }
  void TearDown() override { fw::Profile::SetPath(L""); }

  // An attachment of a photo of one colour (width x height pixels) whose scene's first drawing
  // holds the picture at one unit a pixel; kind 10 unless told otherwise.
  static std::unique_ptr<kWrkBk> Photo(test::TempTree& tree, const std::wstring& guid,
                                       const std::wstring& name, const std::wstring& file,
                                       std::uint32_t rgb, int width = 160, int height = 120,
                                       int kind = kDrawing::kKindImagePage) {
    // The file is named after the guid, so two photos in one tree need different guids or the
    // second overwrites the first one's picture.
    const std::filesystem::path png =
        test::WriteOneColourPng(tree.Root() / (fw::WideToUtf8(guid) + ".png"), width, height, rgb);
    EXPECT_FALSE(png.empty());
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    workbook->SetProperty(kWrkBk::kPropName, name);
    workbook->SetProperty(kWrkBk::kPropFile, file);
    // The kind is set on the workbook and again on its scene below, so both agree whichever of
    // them is asked.
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, kind);
    auto scene = std::make_unique<kDrawing>(L"Image", kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    // The rectangle is given by its centre. For 160 x 120 pixels that is (80, -60), which puts the
    // picture's top left corner at the origin and its area at x 0 to 160, y 0 to -120.
    scene->AddLayer(L"Image")->AddShape(
        std::make_unique<kImage>(fw::FromPosixPath(png),
                                 kRect(SPoint(width / 2, -height / 2), width, height, 0.0)),
        0);
    workbook->AppendScene(std::move(scene));
    return workbook;
  }
  // Puts the workbook at the head of the list, so the one attached last comes first. The list owns
  // it; the returned pointer is for reading or editing it afterwards.
  kWrkBk* Attach(std::unique_ptr<kWrkBk> workbook, CDravelinDoc* into = nullptr) {
    kWrkBk* raw = workbook.get();
    CDravelinDoc& doc = into != nullptr ? *into : document_;
    EXPECT_TRUE(doc.Attachments().InsertAt(std::move(workbook), 0));
    return raw;
  }

  void Paint() {
    // Clearing to white first keeps an earlier paint from showing through, and lets the tests
    // compare untouched background with exact white.
    pixels_.Fill(0xFFFFFFFFu);
    item_->Rira(*dc_);
  }
  // The colour at a page point (thousandths of an inch, y up).
  [[nodiscard]] std::uint32_t At(std::int32_t x, std::int32_t y) const {
    // Page y is zero or negative on the surface, hence the sign change. Both divisions cut down to
    // a whole pixel, and the mask removes alpha so that the result compares directly with the
    // colour constants.
    return pixels_.Pixel(x / kLuPerPixel, -y / kLuPerPixel) & 0xFFFFFF;
  }
  // How many pixels of the colour the row at page height y holds between two page x.
  [[nodiscard]] int CountInRow(std::int32_t y, std::int32_t fromX, std::int32_t toX,
                               std::uint32_t rgb) const {
    int count = 0;
    // The end of the range is left out: from 500 to 3500 gives 300 samples, one a pixel.
    for (std::int32_t x = fromX; x < toX; x += kLuPerPixel) count += Near(At(x, y), rgb) ? 1 : 0;
    return count;
  }

  // Members are destroyed in reverse order, so the tree with the picture files outlasts the
  // document and the drawing objects declared after it.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
  std::shared_ptr<CDravelinDoc> master_ = std::make_shared<CDravelinDoc>();
  // Built from master_, which therefore has to be declared before it. A logo attached to master_
  // later is seen through the same shared document.
  std::shared_ptr<test::MasterFormsets> formsets_ = std::make_shared<test::MasterFormsets>(master_);
  CDravelinDoc document_;
  kDrawing* page_ = nullptr;
  std::int32_t pageId_ = 0;
  fiEvidLink* item_ = nullptr;
  // The device is made over this image and the context over the device, so the three have to stay
  // declared in this order.
  fw::ImageBuffer pixels_{kSurfaceWidth, kSurfaceHeight};
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
};

// ---- Which image ----

struct ChoiceCase {
  const char* what;
  std::wstring tag;
  std::wstring link;
  // Goes into kPropFsAttachItem. When it is not empty the image is looked up by this name in the
  // formset's master, and the link plays no part.
  std::wstring masterItem;
  bool showName;
  std::wstring expectedGuid;  // empty: nothing shown
  std::wstring expectedCaption;
};

TEST_F(EvidenceLinkDraw, ChoosesTheTaggedImageTheLinkOrTheFormsetMastersAttachment) {
  Attach(Photo(tree_, kLinkedGuid, L"IMG_0001.JPG", L"C:\\Photos\\IMG_0001.JPG", kRed));
  // The first case asks for the tag "Signature", so a match has to allow for the leading asterisk
  // and the different case of this name.
  Attach(Photo(tree_, kCustomGuid, L"*signature", L"/home/u/sig.png", kBlue));
  // This photo and the logo share a colour because the cases are told apart by guid; nothing is
  // painted here.
  Attach(Photo(tree_, kOtherGuid, L"note", L"note.png", kGreen));
  Attach(Photo(tree_, kLogoGuid, L"logo", L"logo.png", kGreen), master_.get());

  // A caption needs the flag, the link as the source, and a file stored with a folder. The tagged
  // image and the master's logo therefore expect none although their cases set the flag, and
  // "note.png" gives none for lack of a folder.
  const ChoiceCase cases[] = {
      {"the tagged image wins over the link", L"Signature", kLinkedGuid, L"", true, kCustomGuid,
       L""},
      {"an absent tag leaves the link", L"stamp", kLinkedGuid, L"", false, kLinkedGuid, L""},
      {"the link with its file name under it", L"", kLinkedGuid, L"", true, kLinkedGuid,
       L"IMG_0001.JPG"},
      {"a file without a folder gives no caption", L"", kOtherGuid, L"", true, kOtherGuid, L""},
      {"no caption without the flag", L"", kLinkedGuid, L"", false, kLinkedGuid, L""},
      {"the master's logo, the link ignored", L"", kLinkedGuid, L"logo", true, kLogoGuid, L""},
      {"a master without the named attachment shows nothing", L"", kLinkedGuid, L"seal", false, L"",
       L""},
      {"an unknown link shows nothing", L"", L"no-such-guid", L"", false, L"", L""},
  };
  // One item serves all cases, so each sets all three properties and the flag; otherwise a value
  // of the case before would decide the choice.
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    item_->SetProperty(fiEvidLink::kPropCustomImageTag, c.tag);
    item_->SetProperty(formItem::kPropLinkEvidGuid, c.link);
    item_->SetProperty(fiEvidLink::kPropFsAttachItem, c.masterItem);
    item_->SetFlag(formItem::kItemFlagWord, formItem::kShowSrcName, c.showName);
    const fiEvidLink::ImageChoice choice = item_->ChooseImage(*dc_);
    // With nothing to show there is no attachment to look into, so the case ends here, before the
    // checks that dereference it.
    if (c.expectedGuid.empty()) {
      EXPECT_EQ(choice.scene, nullptr);
      continue;
    }
    ASSERT_NE(choice.attachment, nullptr);
    EXPECT_EQ(choice.attachment->Qry_Property(kWrkBk::kPropGuid), c.expectedGuid);
    EXPECT_EQ(choice.scene, choice.attachment->Qry_SceneAt(0));
    EXPECT_EQ(choice.caption, c.expectedCaption);
  }
}

// ---- Sizes ----

TEST(EvidenceLinkSizes, PrintTargetsKeepTheDeviceAspectWithinTheLimit) {
  struct Case {
    SPoint device;
    SPoint expected;
  };
  // The longer side becomes the limit, even for a smaller device, and the other follows: 2100 *
  // 500 / 1000 = 1050. A side of zero, or one that scales to zero as 2100 * 1 / 100000 does, gives
  // the full square instead.
  const Case cases[] = {
      {{1000, 500}, {2100, 1050}},                            // wider than high
      {{500, 1000}, {1050, 2100}},                            // higher than wide
      {{700, 700}, {2100, 2100}},  {{0, 500}, {2100, 2100}},  // no width on the device
      {{100000, 1}, {2100, 2100}},                            // the short side would vanish
  };
  for (const Case& c : cases) {
    const SPoint target = fiEvidLink::PrintTargetSize(c.device, 2100);
    EXPECT_EQ(target.x, c.expected.x) << c.device.x << " x " << c.device.y;
    EXPECT_EQ(target.y, c.expected.y) << c.device.x << " x " << c.device.y;
  }
}

TEST(EvidenceLinkSizes, FittingKeepsTheAspectAndFallsBackToTheBox) {
  struct Case {
    SPoint size;
    SPoint box;
    SPoint expected;
  };
  // The first size would need a height of 2250 at the full width of 3000, so the height bounds it:
  // 1500 * 1400 / 1050 = 2000. The second fits at full width, with 3000 * 400 / 1600 = 750. Where
  // no usable size comes out, the whole box is returned.
  const Case cases[] = {
      {{1400, 1050}, {3000, 1500}, {2000, 1500}},  // bounded by the height
      {{1600, 400}, {3000, 1500}, {3000, 750}},    // bounded by the width
      {{3, 2}, {5, 5}, {5, 3}},                    // 3.333 rounds down
      {{0, 100}, {300, 200}, {300, 200}},          // no picture size
      {{100000, 1}, {300, 200}, {300, 200}},       // the fitted height would be 0
  };
  for (const Case& c : cases) {
    const SPoint fitted = fiEvidLink::FitSize(c.size, c.box);
    EXPECT_EQ(fitted.x, c.expected.x) << c.size.x << " x " << c.size.y;
    EXPECT_EQ(fitted.y, c.expected.y) << c.size.x << " x " << c.size.y;
  }
}

TEST_F(EvidenceLinkDraw, APhotoForTheIssuedPrintTargetIsFittedIntoIt) {
  kWrkBk* photo = Attach(Photo(tree_, kLinkedGuid, L"big", L"big.png", kRed, 4000, 3000));
  // This gives 2100 x 1050. A 4000 x 3000 photo is bounded by the height there: 1050 * 4000 / 3000
  // = 1400, hence the raster of 1400 x 1050 and not of the full target.
  const SPoint target = fiEvidLink::PrintTargetSize(SPoint(1000, 500), 2100);
  kISImageExtended image;
  std::wstring error;
  ASSERT_TRUE(
      fiEvidLink::RenderAttachmentImage(&document_, *photo->Qry_SceneAt(0), target, image, error))
      << fw::WideToUtf8(error);
  EXPECT_EQ(image.GetWidth(), 1400u);
  EXPECT_EQ(image.GetHeight(), 1050u);
  EXPECT_TRUE(Near(image.ArgbAt(700, 525), kRed));

  // Another kind of scene renders nothing.
  kWrkBk* diagram = Attach(Photo(tree_, kOtherGuid, L"plan", L"plan.png", kRed, 40, 30, 2));
  EXPECT_FALSE(fiEvidLink::RenderAttachmentImage(&document_, *diagram->Qry_SceneAt(0), target,
                                                 image, error));
}

// ---- Screen ----

TEST_F(EvidenceLinkDraw, TheScreenShowsTheLinkedPhotoFittedAndCentredInTheItem) {
  Attach(Photo(tree_, kLinkedGuid, L"IMG_0001.JPG", L"IMG_0001.JPG", kRed));
  item_->SetProperty(formItem::kPropLinkEvidGuid, kLinkedGuid);
  Paint();
  ASSERT_NE(item_->Qry_Preview(), nullptr);
  // 4 : 3 in a 3000 x 1500 frame: 2000 wide, full height, centred (x 1000 to 3000).
  EXPECT_TRUE(Near(At(2000, -1250), kRed));
  // This point and the next lie 100 units inside two opposite corners of the photo, which spans y
  // -500 to -2000.
  EXPECT_TRUE(Near(At(1100, -600), kRed));
  EXPECT_TRUE(Near(At(2900, -1900), kRed));
  // Both points are inside the item's frame (x 500 to 3500) but beside the photo, so they show
  // that it was not stretched across.
  EXPECT_EQ(At(800, -1250), kWhite);
  EXPECT_EQ(At(3200, -1250), kWhite);
}

TEST_F(EvidenceLinkDraw, TheCaptionTakesTheBottomOfTheArea) {
  Attach(Photo(tree_, kLinkedGuid, L"IMG_0001.JPG", L"C:\\Photos\\IMG_0001.JPG", kRed));
  item_->SetProperty(formItem::kPropLinkEvidGuid, kLinkedGuid);
  // The row just above the item's bottom edge.
  const std::int32_t lowRow = -1950;

  Paint();
  const int photoWithoutCaption = CountInRow(lowRow, 500, 3500, kRed);
  // The photo is 2000 units wide, about 200 pixels in this row; 150 leaves room for edge effects.
  EXPECT_GT(photoWithoutCaption, 150);

  item_->SetFlag(formItem::kItemFlagWord, formItem::kShowSrcName, true);
  // The kept preview was fitted to the full height. Dropping it makes the next paint fit a new
  // one, without relying on the flag change being noticed.
  item_->DropPreview();
  Paint();
  EXPECT_EQ(CountInRow(lowRow, 500, 3500, kRed), 0);
  // The caption's text in the band under the photo, the photo above it.
  int ink = 0;
  for (std::int32_t y = -1990; y < -1800; y += kLuPerPixel) {
    for (std::int32_t x = 500; x < 3500; x += kLuPerPixel) {
      const std::uint32_t c = At(x, y);
      // Whatever is neither exact background nor close to the photo's red counts as ink, so
      // softened letter edges count too.
      ink += (c != kWhite && !Near(c, kRed)) ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 0);
  EXPECT_TRUE(Near(At(2000, -1000), kRed));
}

TEST_F(EvidenceLinkDraw, ThePreviewIsKeptUntilTheSceneIsEdited) {
  kWrkBk* photo = Attach(Photo(tree_, kLinkedGuid, L"IMG_0001.JPG", L"IMG_0001.JPG", kRed));
  item_->SetProperty(formItem::kPropLinkEvidGuid, kLinkedGuid);
  Paint();
  // Kept only to compare addresses: an equal pointer after the second paint means that the copy
  // was not made again.
  const kDrawing* first = item_->Qry_Preview();
  ASSERT_NE(first, nullptr);

  // An annotation over the photo's middle: the kept copy does not have it yet.
  kDrawing& scene = *photo->Qry_SceneAt(0);
  // The photo is enlarged 12.5 times (120 to 1500), so this mark covers about 500 x 500 page units
  // around (2000, -1250). The point (1100, -600) stays outside it and still has to be red at the
  // end.
  auto mark = std::make_unique<kCfWrap>(SPoint(80, -60), 40, 40);
  mark->GetStyle().SetFillRgb(static_cast<std::int32_t>(kGreen), 1, 0);
  mark->GetStyle().SetLineColorRgb(static_cast<std::int32_t>(kGreen), 0);
  scene.FindLayerByName(L"Image")->AddShape(std::move(mark), 0);
  Paint();
  EXPECT_EQ(item_->Qry_Preview(), first);
  EXPECT_TRUE(Near(At(2000, -1250), kRed));

  // The edit is recorded: the next paint makes the preview again, with the annotation.
  scene.History().SetChangeCounter(scene.History().Qry_ChangeCounter() + 1);
  Paint();
  EXPECT_TRUE(Near(At(2000, -1250), kGreen));
  EXPECT_TRUE(Near(At(1100, -600), kRed));
}

TEST_F(EvidenceLinkDraw, ThePreviewFollowsTheAttachmentAndTheItemAndIsDroppedOnRequest) {
  Attach(Photo(tree_, kLinkedGuid, L"red", L"red.png", kRed));
  Attach(Photo(tree_, kOtherGuid, L"blue", L"blue.png", kBlue));
  item_->SetProperty(formItem::kPropLinkEvidGuid, kLinkedGuid);
  Paint();
  EXPECT_TRUE(Near(At(2000, -1250), kRed));

  // Both scenes are unedited: the same change counter must not keep the other photo's copy.
  item_->SetProperty(formItem::kPropLinkEvidGuid, kOtherGuid);
  Paint();
  EXPECT_TRUE(Near(At(2000, -1250), kBlue));

  // A moved item gets a copy fitted into its new place.
  item_->Offset(0, -700);
  Paint();
  EXPECT_TRUE(Near(At(2000, -1950), kBlue));
  EXPECT_EQ(At(2000, -700), kWhite);

  // Makes sure that a preview exists, so that its absence after the broadcast is the broadcast's
  // doing.
  EXPECT_NE(item_->Qry_Preview(), nullptr);
  (void)item_->Ntfy_broadcast(L"UNCACHE_IMAGE", L"", nullptr);
  EXPECT_EQ(item_->Qry_Preview(), nullptr);
}

TEST_F(EvidenceLinkDraw, AnEmptyItemShowsItsPromptOnlyInTheFormEntryView) {
  struct Case {
    const char* what;
    bool formEntry;
    bool responsive;
    std::wstring prompt;
    bool inked;
  };
  // The second case has no prompt of its own and still shows text because the item is responsive.
  // The last has both and stays blank, so the view decides first.
  const Case cases[] = {
      {"its own prompt", true, false, L"Attach the scene photo", true},
      {"the drop prompt of a responsive item", true, true, L"", true},
      {"no prompt at all", true, false, L"", false},
      {"outside the form entry view", false, true, L"Attach the scene photo", false},
  };
  fw::LogFont font{};
  font.height = -200;
  std::wcscpy(font.faceName, L"Arial");
  ksText* node = item_->GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle);
  ASSERT_NE(node, nullptr);
  // Without an outline, no frame line can be taken for the prompt's ink.
  item_->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dc_->formDisplay = c.formEntry ? 1 : 0;
    item_->SetFlag(formItem::kItemFlagWord, formItem::kMouseResponsive, c.responsive);
    item_->SetProperty(formItem::kPropPromptText, c.prompt);
    Paint();
    int ink = 0;
    for (std::int32_t y = -600; y > -1900; y -= kLuPerPixel) {
      // Each row has (3400 - 600) / 10 = 280 samples; those not close to white are ink. The
      // scanned area stays 100 units inside the item's left, right and top edges.
      ink += (3400 - 600) / kLuPerPixel - CountInRow(y, 600, 3400, kWhite);
    }
    EXPECT_EQ(ink > 0, c.inked) << ink;
    // The item's own text is put back.
    EXPECT_EQ(node->TheText, L"");
  }
}

TEST_F(EvidenceLinkDraw, TheFormDesignerDrawsTheItemWithoutThePhoto) {
  Attach(Photo(tree_, kLinkedGuid, L"red", L"red.png", kRed));
  item_->SetProperty(formItem::kPropLinkEvidGuid, kLinkedGuid);
  // In this display the photo is neither drawn nor prepared, so the test checks both the middle
  // row and the missing preview.
  dc_->editorDisplay = 1;
  Paint();
  EXPECT_EQ(CountInRow(-1250, 500, 3500, kRed), 0);
  EXPECT_EQ(item_->Qry_Preview(), nullptr);
}

// ---- Printing ----

TEST_F(EvidenceLinkDraw, PrintingDrawsTheBoundedRasterFittedAndCentred) {
  Attach(Photo(tree_, kLinkedGuid, L"red", L"red.png", kRed, 400, 300));
  item_->SetProperty(formItem::kPropLinkEvidGuid, kLinkedGuid);
  // Has to be set before the paint: a printing device takes the raster path, which leaves no
  // preview behind on the item.
  device_->SetPrinting(true);
  Paint();
  EXPECT_EQ(item_->Qry_Preview(), nullptr);
  // The same points as in the screen test, as a 400 x 300 photo is also 4 : 3 and has to fill x
  // 1000 to 3000 on paper too.
  EXPECT_TRUE(Near(At(2000, -1250), kRed));
  EXPECT_TRUE(Near(At(1100, -600), kRed));
  EXPECT_EQ(At(800, -1250), kWhite);
  EXPECT_EQ(At(3200, -1250), kWhite);
}

}  // namespace
}  // namespace forms_items_evidence_link_draw_test
