// Diagram viewports in the form entry window, over a rasterizer that answers when told and a
// clock the tests step: one request per revision of the scene, the blank half second, the
// spinner's frames, answers at any time, failures shown as a red cross, the time-out logged
// once, the notifications, clearing and copies; goldens of the item in each state.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/DiagramRasterizer.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiDrView.h"
#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelHooks.h"
#include "model/cmd/ParentResources.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/picture/Image.h"
#include "DiagramViewPage.h"
#include "support/GoldenImage.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace forms_items_diagram_view_screen_test {
namespace {

namespace fs = std::filesystem;

// Page units are tenths of a point (720 an inch); the surface shows 4 x 3 inches at 72 pixels
// an inch, from the page's origin down (the page's y values are negative).
const kScale& kPageScale = test::kDiagramViewPageScale;
// The surface is 288 x 216 pixels and a pixel covers 10 page units, so it shows 2880 x 2160 units,
// or 4 x 3 inches.
constexpr int kSurfaceWidth = test::kDiagramViewSurfaceWidth;
constexpr int kSurfaceHeight = test::kDiagramViewSurfaceHeight;
constexpr int kLuPerPixel = test::kDiagramViewLuPerPixel;
const kRect& kItemRect = test::kDiagramViewRect;
// The tick of a test's first paint unless it sets another. Expected times are offsets from it: the
// spinner's 500 means tick 1500.
constexpr std::uint32_t kStart = 1000;

// The fill colour of kSvg, also used for the pictures the fake rasterizer returns, so a finished
// thumbnail can be told by one pixel.
constexpr std::uint32_t kRed = 0xD02020;
constexpr std::uint32_t kWhite = 0xFFFFFF;

const std::wstring kSvg =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 -300 400 300">)"
    LR"(<rect x="10" y="-290" width="380" height="280" fill="#d02020"/></svg>)";
// What matters is that the text differs from kSvg: setting it gives the scene a new revision.
const std::wstring kOtherSvg =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 -300 400 300">)"
    LR"(<circle cx="200" cy="-150" r="100"/></svg>)";

// Cairo may call this several times for one image, so each piece is appended to the vector behind
// the closure pointer.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Makes a picture of one flat colour. Cairo takes channels from 0 to 1, so 0xD0 becomes 208 / 255,
// about 0.82.
std::vector<std::uint8_t> Png(int width, int height, std::uint32_t rgb) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  return bytes;
}

// Compares red, green and blue and lets each differ by up to 24; alpha is ignored. Scaling may
// shift a colour a little, yet kRed and the cross's 0xFF0000 stay apart: their red channels differ
// by 255 - 208 = 47.
bool Near(std::uint32_t argb, std::uint32_t rgb) {
  for (const int shift : {0, 8, 16}) {
    const int a = static_cast<int>((argb >> shift) & 0xFF);
    const int b = static_cast<int>((rgb >> shift) & 0xFF);
    if (std::abs(a - b) > 24) return false;
  }
  return true;
}

// Requests are kept; an answer is given by setting it for the request's id.
class FakeRasterizer final : public kDiagramRasterizer {
 public:
  struct Request {
    std::wstring id;
    std::wstring svg;
    std::wstring options;
  };
  // An answer that isn't filled in counts as pending, the same as no answer at all.
  struct Answer {
    RasterizerResult code = kRasterizerPending;
    std::vector<std::uint8_t> bytes;
    std::wstring error;
  };

  // Any other value makes StartRasterize() refuse with that code.
  RasterizerResult startCode = kRasterizerOk;
  std::vector<Request> requests;
  std::map<std::wstring, Answer> answers;
  int asked = 0;

  RasterizerResult RasterizeImage(const std::wstring&, std::vector<std::uint8_t>&,
                                  const std::wstring&, std::wstring&, std::wstring&,
                                  const Progress&, int) override {
    // The blocking call would stall the form entry window, so a paint that reaches it fails the
    // test.
    ADD_FAILURE() << "the screen waited for an image";
    return kRasterizerError;
  }
  // Ids count up as "request-1", "request-2" and so on, so two requests within a test can't be
  // confused.
  std::wstring NewRequestId() override { return L"request-" + std::to_wstring(next_++); }
  RasterizerResult StartRasterize(const std::wstring& id, const std::wstring& svg,
                                  const std::wstring& options) override {
    // A refused request isn't kept, so the size of the list is the number of requests that really
    // started.
    if (startCode == kRasterizerOk) requests.push_back({id, svg, options});
    return startCode;
  }
  RasterizerResult GetImage(const std::wstring& id, std::vector<std::uint8_t>& bytes,
                            std::wstring& extra, std::wstring& error) override {
    ++asked;
    const auto found = answers.find(id);
    if (found == answers.end()) return kRasterizerPending;
    // Copied because the erase below destroys the map's entry. A final answer is handed out once;
    // a pending one stays and can be asked for again.
    const Answer answer = found->second;
    if (answer.code != kRasterizerPending) answers.erase(found);
    bytes = answer.bytes;
    extra.clear();
    error = answer.error;
    return answer.code;
  }
  // Answers the latest request. To answer an older one, a test writes to the answers map under
  // that request's id.
  void Reply(RasterizerResult code, std::vector<std::uint8_t> bytes = {}, std::wstring error = {}) {
    ASSERT_FALSE(requests.empty());
    answers[requests.back().id] = {code, std::move(bytes), std::move(error)};
  }

 private:
  int next_ = 1;
};

// Time stands still until a test sets it, so waits of half a minute cost nothing. The tick has 32
// bits and wraps round to 0.
class SteppedClock final : public fiDrViewClock {
 public:
  std::uint32_t now = kStart;
  [[nodiscard]] std::uint32_t Now() const override { return now; }
};

// Paints the view of the test page into an image in memory. Paint() may start a request, Reply()
// supplies its result, and AsyncRenderStatus() fetches that result into the item; the next Paint()
// then shows it. The tests make the status call themselves, since no window runs the timer.
class DiagramViewScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The profile is pointed at an empty file before the settings are created, so they don't pick
    // up values from the machine running the tests.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    // The rasterizer and the clock are installed by address and belong to this fixture, so
    // TearDown() has to take them out again.
    kDiagramRasterizer::Install(&rasterizer_);
    fiDrViewClock::Install(&clock_);
    // Knows just the texts that these tests draw or look for in the log; other ids have no text.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == fiDrView::kStrClickToEdit) return L"click to edit";
      if (id == fiDrView::kStrReadOnlyDocument) return L"THIS DRAVELIN IS READ ONLY!";
      if (id == ids::strings::kImageListElementError) return L"no list element";
      return std::nullopt;
    });
    // Read as binary, since a text stream may alter bytes of a bitmap on some platforms.
    std::ifstream strip(PYR_SOURCE_TREE "/resources/en-US/bitmaps/248.bmp", std::ios::binary);
    globals_.spinnerImageList.bitmap.assign(std::istreambuf_iterator<char>(strip), {});
    // Has to match the number of frames in the strip; the spinner starts over after this many
    // paints.
    globals_.spinnerImageList.imageCount = 19;

    const test::DiagramViewPage made = test::AddDiagramViewPage(Workbook());
    item_ = made.item;
    pageId_ = made.pageId;
    scene_ = made.scene;
    // Needs scene_ from the line before, and gives the scene the content without which a paint
    // sends no request.
    SetSvg(kSvg);

    device_ = fw::DeviceContext::ForImage(pixels_, 72);
    // This mode lets each axis have its own scale and sign, which the negative height below relies
    // on.
    device_->SetMapMode(fw::kMmAnisotropic);
    device_->SetWindowExt(kSurfaceWidth * kLuPerPixel, kSurfaceHeight * kLuPerPixel);
    // The negative height turns the y axis over: page y -900 becomes -900 * -216 / 2160 = 90
    // pixels from the top.
    device_->SetViewportExt(kSurfaceWidth, -kSurfaceHeight);
    dc_ = std::make_unique<SDC>(*device_, kPageScale, 1);
    dc_->SaveMapping();
    dc_->document = &document_;
    dc_->workbook = &Workbook();
    dc_->sceneId = pageId_;
    // Marks the form entry window; the designer test clears it and sets editorDisplay instead.
    dc_->formDisplay = 1;
    // Keeps what the item posts to its window, so a test can see whether it asked for the timer.
    dc_->postToWindow = [this](unsigned message) { posted_.push_back(message); };
  }
  void TearDown() override {
    kDiagramRasterizer::Install(nullptr);
    fiDrViewClock::Install(nullptr);
    fw::StringTable::SetProvider(nullptr);
    fw::Profile::SetPath(L"");
  }

  kWrkBk& Workbook() { return *document_.GetWorkbook(); }

  // Goes through the scene's own setter, so the revision changes along with the text as it does
  // after an edit.
  void SetSvg(const std::wstring& svg) {
    kParentResources resources;
    resources.document = &document_;
    resources.workbook = &Workbook();
    resources.drawing = scene_;
    scene_->SetSvgText(resources, svg);
  }

  void Paint() {
    // Starting from white makes sure that whatever a test finds was drawn by this paint and not by
    // an earlier one.
    pixels_.Fill(0xFFFFFFFFu);
    item_->Rira(*dc_);
    // Drawing may still be buffered in the device; without the flush the pixels read next could be
    // stale.
    device_->Flush();
  }
  // Paints at the tick after the request.
  void PaintAt(std::uint32_t afterRequest) {
    // Counts from kStart, not from the previous paint. The offset is the age of the request only
    // if that was made at kStart.
    clock_.now = kStart + afterRequest;
    Paint();
  }
  [[nodiscard]] std::uint32_t At(std::int32_t x, std::int32_t y) const {
    // Page point (1440, -900) is pixel (144, 90). The y has to be zero or negative, and alpha is
    // cut off.
    return pixels_.Pixel(x / kLuPerPixel, -y / kLuPerPixel) & 0xFFFFFF;
  }
  // The middle of the item, away from frame and caption: all white?
  [[nodiscard]] bool MiddleIsBlank() const {
    // Visits each pixel from (80, 70) to (209, 109). A single one that isn't pure white means that
    // something was drawn.
    for (std::int32_t y = -700; y > -1100; y -= kLuPerPixel) {
      for (std::int32_t x = 800; x < 2100; x += kLuPerPixel) {
        if (At(x, y) != kWhite) return false;
      }
    }
    return true;
  }
  // The 32 x 32 pixels in the item's middle.
  [[nodiscard]] std::vector<std::uint32_t> MiddleBlock() const {
    std::vector<std::uint32_t> block;
    // Pixels 128 to 159 across and 74 to 105 down, an area wide enough to tell one spinner frame
    // from the next.
    const int cx = 1440 / kLuPerPixel;
    const int cy = 900 / kLuPerPixel;
    for (int y = cy - 16; y < cy + 16; ++y) {
      for (int x = cx - 16; x < cx + 16; ++x) block.push_back(pixels_.Pixel(x, y) & 0xFFFFFF);
    }
    return block;
  }
  [[nodiscard]] std::wstring Revision() const { return scene_->Qry_Property(kDrawing::kPropSvgId); }
  // A finished picture is a kImage, while the cross that marks a failure is another kind of shape.
  // Having no thumbnail counts as neither.
  [[nodiscard]] bool ThumbnailIsCross() const {
    return item_->Qry_Thumbnail() != nullptr &&
           dynamic_cast<const kImage*>(item_->Qry_Thumbnail()) == nullptr;
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
  CDravelinDoc document_;
  FakeRasterizer rasterizer_;
  SteppedClock clock_;
  // Points into the page that the workbook in document_ owns, as scene_ does; neither is deleted
  // here.
  fiDrView* item_ = nullptr;
  kDrawing* scene_ = nullptr;
  std::int32_t pageId_ = 0;
  // The order of these three matters: dc_ draws through device_, which draws into pixels_, and
  // members are destroyed from the last to the first.
  fw::ImageBuffer pixels_{kSurfaceWidth, kSurfaceHeight};
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
  std::vector<unsigned> posted_;
};

// ---- Requests ----

TEST_F(DiagramViewScreen, ARevisionStartsOneRequestAndAsksForTheTimer) {
  Paint();
  ASSERT_EQ(rasterizer_.requests.size(), 1u);
  EXPECT_EQ(rasterizer_.requests[0].svg, kSvg);
  EXPECT_NE(rasterizer_.requests[0].options.find(L"\"context\":\"thumbnail\""), std::wstring::npos);
  EXPECT_NE(rasterizer_.requests[0].options.find(L"\"resolutionPixels\":150"), std::wstring::npos);
  const PendingThumbnailRender* pending = item_->Qry_PendingRender();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->requestId, rasterizer_.requests[0].id);
  EXPECT_EQ(pending->revision, Revision());
  // Both times are fixed when the request starts: the spinner at 1000 + 500 = 1500 and the
  // deadline 30 seconds after that, at 31500.
  EXPECT_EQ(pending->spinnerStart, kStart + 500);
  EXPECT_EQ(pending->deadline, kStart + 30500);
  // The item's device size: 3 x 1.5 inches at 72 pixels an inch.
  EXPECT_NEAR(pending->width, 216, 1);
  EXPECT_NEAR(pending->height, 108, 1);
  EXPECT_EQ(posted_, std::vector<unsigned>{fiDrView::kMsgStartRenderTimer});

  // Neither the spinner's start nor the passed deadline leads to another request for the same
  // revision.
  for (const std::uint32_t later : {100u, 600u, 40000u}) PaintAt(later);
  EXPECT_EQ(rasterizer_.requests.size(), 1u);

  // An edit of the scene replaces the request; the first answer is never taken.
  const std::wstring first = rasterizer_.requests[0].id;
  SetSvg(kOtherSvg);
  Paint();
  ASSERT_EQ(rasterizer_.requests.size(), 2u);
  EXPECT_NE(rasterizer_.requests[1].id, first);
  EXPECT_EQ(item_->Qry_PendingRender()->requestId, rasterizer_.requests[1].id);
  EXPECT_EQ(item_->Qry_PendingRender()->revision, Revision());
  // The old request gets its answer after all, but the item now asks for the second id, which is
  // still pending.
  rasterizer_.answers[first] = {kRasterizerOk, Png(10, 10, kRed), L""};
  EXPECT_FALSE(item_->AsyncRenderStatus());
  EXPECT_EQ(item_->Qry_Thumbnail(), nullptr);
}

TEST_F(DiagramViewScreen, ARefusedRequestLeavesNothingPendingAndTheNextPaintAsksAgain) {
  // Stands for any code other than kRasterizerOk.
  rasterizer_.startCode = 9;
  Paint();
  EXPECT_EQ(item_->Qry_PendingRender(), nullptr);
  EXPECT_TRUE(posted_.empty());
  // With nothing pending the status is "finished", so there is nothing left to wait for.
  EXPECT_TRUE(item_->AsyncRenderStatus());
  rasterizer_.startCode = kRasterizerOk;
  // A refusal isn't remembered for the revision, unlike a failed answer, whose cross stops further
  // requests.
  Paint();
  EXPECT_EQ(rasterizer_.requests.size(), 1u);
  EXPECT_NE(item_->Qry_PendingRender(), nullptr);
}

TEST_F(DiagramViewScreen, AnEmptySceneSendsNothingAndDropsWhatWasThere) {
  Paint();
  rasterizer_.Reply(kRasterizerOk, Png(216, 108, kRed));
  ASSERT_TRUE(item_->AsyncRenderStatus());
  // An svg element without content; the item has nothing to send for it.
  SetSvg(LR"(<svg xmlns="http://www.w3.org/2000/svg"/>)");
  Paint();
  // Still the one request from the first paint.
  EXPECT_EQ(rasterizer_.requests.size(), 1u);
  EXPECT_EQ(item_->Qry_Thumbnail(), nullptr);
  EXPECT_EQ(item_->Qry_PendingRender(), nullptr);
  EXPECT_TRUE(MiddleIsBlank());
}

TEST_F(DiagramViewScreen, TheFormDesignerNeverAsks) {
  // Turns the context from form entry to the designer, where the same item is painted without any
  // rendering.
  dc_->formDisplay = 0;
  dc_->editorDisplay = 1;
  Paint();
  EXPECT_TRUE(rasterizer_.requests.empty());
}

// ---- Waiting ----

TEST_F(DiagramViewScreen, WhatAPendingRequestShowsOverTime) {
  struct Case {
    std::uint32_t after;
    bool spinner;
  };
  // Makes the request at kStart, so the offsets below are its age.
  Paint();
  // The spinner shows from 500 up to but not including 30500; both edges are tested with the tick
  // just before them. After the deadline the middle goes blank again while the request stays open.
  for (const Case c : {Case{0, false}, Case{499, false}, Case{500, true}, Case{30499, true},
                       Case{30500, false}, Case{90000, false}}) {
    SCOPED_TRACE(c.after);
    PaintAt(c.after);
    EXPECT_EQ(!MiddleIsBlank(), c.spinner);
  }
  EXPECT_EQ(rasterizer_.requests.size(), 1u);
}

TEST_F(DiagramViewScreen, EverySpinnerPaintShowsTheNextFrame) {
  Paint();
  std::vector<std::vector<std::uint32_t>> frames;
  for (int tick = 0; tick < 20; ++tick) {
    PaintAt(500 + 100 * tick);
    frames.push_back(MiddleBlock());
    // The frame number counts paints, not time: the first spinner paint leaves it at 1, the
    // twentieth at 20.
    EXPECT_EQ(item_->Qry_PendingRender()->spinnerFrame, tick + 1);
  }
  // Neighbouring frames have to differ, or the spinner would seem to stand still.
  for (std::size_t i = 1; i < 19; ++i) EXPECT_NE(frames[i], frames[i - 1]) << i;
  // Nineteen frames, then the first again.
  EXPECT_EQ(frames[19], frames[0]);
}

TEST_F(DiagramViewScreen, WithoutSpinnerImagesTheFailureIsLoggedAndTheFramesStillCount) {
  // An empty list has no image to draw, so each spinner paint runs into the error path.
  globals_.spinnerImageList = kGlobalLocale::SpinnerImageList{};
  Paint();
  // Capturing starts after the first paint, which falls in the blank half second, so the count of
  // 2 covers exactly the two spinner paints.
  const test::LogCapture log;
  PaintAt(500);
  PaintAt(600);
  EXPECT_TRUE(MiddleIsBlank());
  // The counter moves on even though nothing was drawn.
  EXPECT_EQ(item_->Qry_PendingRender()->spinnerFrame, 2);
  EXPECT_EQ(log.Count(Log::kErr, "fiDrView::PaintSpinner",
                      "Error in fiDrView::PaintSpinner(): no list element"),
            2);
}

TEST_F(DiagramViewScreen, TheTimeOutIsLoggedOnceAndALateAnswerStillCompletes) {
  Paint();
  const test::LogCapture log;
  // Ten paints from the deadline on, at 30500 to 31400, may add just one line to the log.
  for (int paint = 0; paint < 10; ++paint) PaintAt(30500 + 100 * paint);
  EXPECT_EQ(log.Count(Log::kErr, "fiDrView::PaintToFormEditor",
                      "Rasterizer timed out while preparing diagram thumbnail"),
            1);
  // Passing the deadline doesn't drop the request, so its answer is still fetched and becomes the
  // current thumbnail.
  rasterizer_.Reply(kRasterizerOk, Png(216, 108, kRed));
  EXPECT_TRUE(item_->AsyncRenderStatus());
  EXPECT_TRUE(item_->Qry_ThumbnailCurrent(*scene_));
  EXPECT_EQ(item_->Qry_PendingRender(), nullptr);
}

TEST_F(DiagramViewScreen, TicksThatWrapKeepTheirOrder) {
  // 256 ticks before the 32-bit clock wraps. The spinner is due 500 later, at tick 244 after the
  // wrap.
  clock_.now = 0xFFFFFF00u;
  Paint();
  // The clock is now a huge number and the due time a small one. Comparing them directly would
  // start the spinner 400 ticks early.
  clock_.now += 100;
  Paint();
  EXPECT_TRUE(MiddleIsBlank());
  // 600 ticks after the request the clock has wrapped as well and reads 344, past the due 244.
  clock_.now += 500;
  Paint();
  EXPECT_FALSE(MiddleIsBlank());
}

// ---- Answers ----

TEST_F(DiagramViewScreen, AnAnswerAtAnyTimeCompletesTheRequest) {
  // Covers the request's own tick, the blank wait, the first spinner tick, the running spinner and
  // the time past the deadline.
  for (const std::uint32_t after : {0u, 200u, 500u, 5000u, 31000u}) {
    SCOPED_TRACE(after);
    // Drops the thumbnail of the previous round. It would still be current for the unchanged
    // revision, and no new request would start.
    item_->ClearValue();
    PaintAt(0);
    PaintAt(after);
    rasterizer_.Reply(kRasterizerOk, Png(216, 108, kRed));
    EXPECT_TRUE(item_->AsyncRenderStatus());
    EXPECT_NE(dynamic_cast<const kImage*>(item_->Qry_Thumbnail()), nullptr);
    // The picture carries the revision it was made from; that is how a later edit is noticed.
    EXPECT_EQ(item_->Qry_Thumbnail()->Qry_Property(kDrawing::kPropSvgId), Revision());
    PaintAt(after + 100);
    EXPECT_TRUE(Near(At(1440, -900), kRed));
  }
}

TEST_F(DiagramViewScreen, WhatEachAnswerCodeLeaves) {
  struct Case {
    RasterizerResult code;
    bool finished;
    bool cross;
  };
  // Pending is the one code that keeps the request open. The others end it with a cross, whether
  // or not the code has a name.
  for (const Case c : {Case{kRasterizerPending, false, false}, Case{9, true, true},
                       Case{kRasterizerError, true, true}, Case{kRasterizerTimeout, true, true},
                       Case{20, true, true}, Case{22, true, true}}) {
    SCOPED_TRACE(c.code);
    item_->ClearValue();
    Paint();
    // A new capture for each case, so the count isn't mixed with earlier failures.
    const test::LogCapture log;
    rasterizer_.Reply(c.code, {}, L"page failed");
    EXPECT_EQ(item_->AsyncRenderStatus(), c.finished);
    EXPECT_EQ(item_->Qry_PendingRender() == nullptr, c.finished);
    EXPECT_EQ(ThumbnailIsCross(), c.cross);
    EXPECT_EQ(log.Count(Log::kErr, "fiDrView::AsyncRenderStatus",
                        "Rasterizer call failed with error: page failed"),
              c.cross ? 1 : 0);
    if (c.cross) {
      // The cross counts as the result for this revision, which keeps a broken diagram from being
      // requested at every paint.
      EXPECT_TRUE(item_->Qry_ThumbnailCurrent(*scene_));
    }
  }
}

TEST_F(DiagramViewScreen, AThumbnailStaysCurrentForItsRevisionOnly) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed);
    item_->ClearValue();
    SetSvg(failed ? kOtherSvg : kSvg);
    // Requests add up over both rounds, so the checks count from here: the first round starts at
    // 0, the second at 2.
    const std::size_t before = rasterizer_.requests.size();
    Paint();
    if (failed) {
      rasterizer_.Reply(kRasterizerError, {}, L"no");
    } else {
      rasterizer_.Reply(kRasterizerOk, Png(216, 108, kRed));
    }
    ASSERT_TRUE(item_->AsyncRenderStatus());
    // No second request for the same revision, not even after a failure.
    for (const std::uint32_t later : {100u, 1000u, 60000u}) PaintAt(later);
    EXPECT_EQ(rasterizer_.requests.size(), before + 1);
    EXPECT_EQ(ThumbnailIsCross(), failed);
    // A new revision asks again; the old picture stays until the answer.
    SetSvg(failed ? kSvg : kOtherSvg);
    Paint();
    EXPECT_EQ(rasterizer_.requests.size(), before + 2);
    // The thumbnail now shown belongs to the revision before the edit, so it is kept but no longer
    // current.
    EXPECT_FALSE(item_->Qry_ThumbnailCurrent(*scene_));
    EXPECT_NE(item_->Qry_Thumbnail(), nullptr);
  }
}

TEST_F(DiagramViewScreen, WithoutARasterizerTheRedCrossShows) {
  kDiagramRasterizer::Install(nullptr);
  const test::LogCapture log;
  Paint();
  // The paint records a request even with no rasterizer installed. The failure comes out in the
  // status call that follows, which logs it and sets the cross.
  ASSERT_NE(item_->Qry_PendingRender(), nullptr);
  EXPECT_TRUE(item_->AsyncRenderStatus());
  EXPECT_TRUE(ThumbnailIsCross());
  EXPECT_EQ(log.Count(Log::kErr, "fiDrView::AsyncRenderStatus", "No rasterizer is running"), 1);
  // The cross's lines meet in the item's middle.
  Paint();
  // Pure red is the cross's colour. The fake picture's kRed would fail this comparison.
  EXPECT_TRUE(Near(At(1440, -900), 0xFF0000));
}

TEST_F(DiagramViewScreen, NothingPendingIsFinished) { EXPECT_TRUE(item_->AsyncRenderStatus()); }

// ---- Notifications, values and copies ----

TEST_F(DiagramViewScreen, SceneRenamesFollowTheLinkIgnoringCase) {
  struct Case {
    const wchar_t* text;
    const wchar_t* linked;
  };
  // The text is "old=new", split at the first "=", so "Site=Yard=Two" renames to "Yard=Two".
  // Without an "=", or with an old name that isn't the linked one, the link stays.
  for (const Case c :
       {Case{L"Site=Yard", L"Yard"}, Case{L"sITE=Yard", L"Yard"}, Case{L"Other=Yard", L"Site"},
        Case{L"Site", L"Site"}, Case{L"Site=Yard=Two", L"Yard=Two"}, Case{L"=Yard", L"Site"}}) {
    SCOPED_TRACE(fw::WideToUtf8(c.text));
    // Sets the link back, as an earlier case may have renamed it.
    item_->SetProperty(formItem::kPropLinkScene, L"Site");
    item_->Ntfy_broadcast(L"SCNMCHANGE", c.text, nullptr);
    EXPECT_EQ(item_->Qry_Property(formItem::kPropLinkScene), c.linked);
  }
}

TEST_F(DiagramViewScreen, UncachingDropsTheThumbnailAndKeepsTheRequest) {
  Paint();
  rasterizer_.Reply(kRasterizerOk, Png(216, 108, kRed));
  ASSERT_TRUE(item_->AsyncRenderStatus());
  // A second revision brings the item into the state this test needs: the old picture still shown
  // while a new request is pending.
  SetSvg(kOtherSvg);
  Paint();
  ASSERT_NE(item_->Qry_Thumbnail(), nullptr);
  const std::wstring id = item_->Qry_PendingRender()->requestId;
  item_->Ntfy_broadcast(L"UNCACHE_IMAGE", L"", nullptr);
  EXPECT_EQ(item_->Qry_Thumbnail(), nullptr);
  ASSERT_NE(item_->Qry_PendingRender(), nullptr);
  EXPECT_EQ(item_->Qry_PendingRender()->requestId, id);
  // The pending request already covers this revision, so the missing thumbnail doesn't cause a
  // third one.
  Paint();
  EXPECT_EQ(rasterizer_.requests.size(), 2u);
}

TEST_F(DiagramViewScreen, ClearingEmptiesTheViewAndDropsThumbnailAndRequest) {
  Paint();
  rasterizer_.Reply(kRasterizerOk, Png(216, 108, kRed));
  ASSERT_TRUE(item_->AsyncRenderStatus());
  SetSvg(kOtherSvg);
  Paint();
  // Both properties are emptied before one is set, which shows that either of them alone makes the
  // view count as filled.
  for (const std::uint16_t id : {fiDrView::kPropDrawingBBox, fiDrView::kPropViewZoomTo}) {
    item_->SetProperty(fiDrView::kPropDrawingBBox, L"");
    item_->SetProperty(fiDrView::kPropViewZoomTo, L"");
    item_->SetProperty(id, L"0 0 10 10");
    EXPECT_FALSE(item_->Qry_ValueIsEmpty()) << id;
  }
  item_->SetProperty(formItem::kPropViewKey, L"3");
  item_->ClearValue();
  EXPECT_TRUE(item_->Qry_ValueIsEmpty());
  EXPECT_EQ(item_->Qry_Property(formItem::kPropViewKey), L"");
  EXPECT_EQ(item_->Qry_Thumbnail(), nullptr);
  EXPECT_EQ(item_->Qry_PendingRender(), nullptr);
}

TEST_F(DiagramViewScreen, TheCaptionRectangleIsTheLaidOutCaption) {
  LRect rect{};
  // The caption is laid out while painting, so there is no rectangle before the first paint.
  EXPECT_FALSE(item_->Qry_ContentRect(rect));
  Paint();
  ASSERT_TRUE(item_->Qry_ContentRect(rect));
  const LRect bounds = item_->Qry_BoundRect();
  EXPECT_GT(rect.right, rect.left);
  // Page y grows upwards, so top is the larger value.
  EXPECT_GT(rect.top, rect.bottom);
  EXPECT_GE(rect.left, bounds.left);
  EXPECT_LE(rect.right, bounds.right);
  // At the bottom of the item, centred.
  EXPECT_LT(rect.top, (bounds.top + bounds.bottom) / 2);
  // The allowance of 20 units is two pixels.
  EXPECT_NEAR((rect.left + rect.right) / 2, (bounds.left + bounds.right) / 2, 20);
}

TEST_F(DiagramViewScreen, ACopyStartsWithoutThumbnailRequestOrCaption) {
  Paint();
  rasterizer_.Reply(kRasterizerOk, Png(216, 108, kRed));
  ASSERT_TRUE(item_->AsyncRenderStatus());
  SetSvg(kOtherSvg);
  Paint();
  ASSERT_NE(item_->Qry_PendingRender(), nullptr);
  // At this moment the item has a thumbnail, a pending request and a laid out caption, so anything
  // carried over would show in the copy.
  const std::unique_ptr<kShape> copy = item_->Clone(nullptr);
  const auto* view = dynamic_cast<const fiDrView*>(copy.get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Qry_Thumbnail(), nullptr);
  EXPECT_EQ(view->Qry_PendingRender(), nullptr);
  LRect rect{};
  EXPECT_FALSE(view->Qry_ContentRect(rect));
  // The link is part of the view's settings and is copied, so the copy can request its own
  // picture.
  EXPECT_EQ(view->Qry_Property(formItem::kPropLinkScene), L"Site");
}

TEST_F(DiagramViewScreen, TheEditorListsTheViewsPropertiesAndFlags) {
  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> options;
  item_->Qry_PropBarIds(L"", ids, options);
  // The whole list is compared, so moving an id in the editor's order fails here just as a missing
  // one does.
  EXPECT_EQ(ids, (std::vector<std::uint16_t>{1121, 509, 17, 18, 21, 1015, 54, 93, 1101, 1115, 1103,
                                             1119, 1116, 2003, 2002, 2001}));
  // Five options stand against sixteen ids, so the two lists aren't paired by position.
  EXPECT_EQ(options, (std::vector<std::uint64_t>{
                         kShape::PropBarOption(1, 0x4000000), kShape::PropBarOption(1, 0x2000),
                         kShape::PropBarOption(6, 0x10000), kShape::PropBarOption(1, 0x20000000),
                         kShape::PropBarOption(1, 0x40000000)}));
  std::vector<std::uint16_t> texts;
  item_->Qry_TextPropertyIds(texts);
  EXPECT_EQ(texts, (std::vector<std::uint16_t>{18, 1015}));
}

// ---- Goldens ----

class DiagramViewScreenGolden : public DiagramViewScreen {
 protected:
  void ExpectGolden(const char* name) {
    const fs::path golden = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / name;
    // The last argument is 288 * 216 / 500 = 124, so it grows with the surface. The third path
    // lies in the test's temporary tree, apart from the reviewed fixtures.
    EXPECT_TRUE(test::ImageMatchesGolden(pixels_, golden, tree_.Root() / name,
                                         kSurfaceWidth * kSurfaceHeight / 500));
  }
};

// The states build on one another in a single run, so a step moved or left out changes the
// pictures after it.
TEST_F(DiagramViewScreenGolden, EachStateOfTheItemMatchesItsReviewedGolden) {
  Paint();
  ExpectGolden("diagramview-waiting.png");
  // The first spinner paint of this item, which fixes the frame that the golden shows.
  PaintAt(500);
  ExpectGolden("diagramview-spinner.png");
  rasterizer_.Reply(kRasterizerOk, Png(216, 108, kRed));
  ASSERT_TRUE(item_->AsyncRenderStatus());
  PaintAt(600);
  ExpectGolden("diagramview-thumbnail.png");
  SetSvg(kOtherSvg);
  Paint();
  // Answers the request of the second revision, so the cross replaces the red picture kept until
  // now.
  rasterizer_.Reply(kRasterizerError, {}, L"no");
  ASSERT_TRUE(item_->AsyncRenderStatus());
  Paint();
  ExpectGolden("diagramview-failed.png");
  // Painted with the cross still in place, so this golden holds both the failure and the read-only
  // look.
  document_.SetReadOnly(true);
  Paint();
  ExpectGolden("diagramview-readonly.png");
}

}  // namespace
}  // namespace forms_items_diagram_view_screen_test
