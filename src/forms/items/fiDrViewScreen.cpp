// The diagram viewport in the form entry window: the background thumbnail request, its spinner
// and its answer, the red cross of a failure, the frame and caption; the item's values.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/DiagramRasterizer.h"
#include "forms/formula/FtFormula.h"
#include "forms/items/fiDrView.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "foundation/RasterizerOptions.h"
#include "fw/core/LogFont.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "model/cmd/ParentResources.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/geom/Rect.h"
#include "model/style/StyleText.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysFonts.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/picture/Image.h"

namespace {

constexpr const char* kPaintScope = "fiDrView::PaintToFormEditor";
constexpr const char* kStatusScope = "fiDrView::AsyncRenderStatus";
constexpr const char* kSpinnerScope = "fiDrView::PaintSpinner";
constexpr double kTwipsPerInch = 1440.0;
// The free border around the thumbnail, as a part of the longer side of the item on screen.
constexpr double kMarginFraction = 0.018;
constexpr std::int32_t kFrameColour = 0x808080;
constexpr std::int32_t kCaptionBackground = 0xFFFFFF;
constexpr std::int32_t kFrameWidthTwips = 10;
constexpr std::int32_t kCaptionHeight = -120;
constexpr std::int32_t kCaptionWeight = 700;
constexpr std::uint8_t kCaptionCharSet = 1;
constexpr std::int16_t kCaptionBox = 20;
constexpr std::size_t kCaptionFaceChars = 5;
// The failure symbol: a 100 x 100 box and its cross, red lines of width 4.
constexpr std::int32_t kCrossBox = 100;
constexpr fw::ColorRef kCrossColour = 255;
constexpr std::int32_t kCrossWidth = 4;

// The header repeats these string ids; if either side changes alone, the build stops instead of
// loading another text.
static_assert(fiDrView::kStrClickToEdit == ids::strings::kFormClickToEdit);
static_assert(fiDrView::kStrReadOnlyDocument == ids::strings::kDocReadOnlyBanner);

// A replacement time source, not owned here: it must stay alive until another one or null is
// installed.
const fiDrViewClock* g_clock = nullptr;

// Wrap-safe order of two ticks: a is before b.
bool Before(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) < 0; }

std::int64_t WidthOf(const LRect& rect) { return std::int64_t{rect.right} - rect.left; }
std::int64_t HeightOf(const LRect& rect) { return std::int64_t{rect.top} - rect.bottom; }

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Pixels of a page length printed at the thumbnail resolution.
int ThumbnailPixels(const SDC& dc, std::int64_t logical) {
  // Inches times the thumbnail resolution, the fraction dropped; 2880 twips give twice
  // kThumbnailDpi.
  const double inches = dc.scale.LuFromReal(ClampToInt32(logical)) / kTwipsPerInch;
  return static_cast<int>(std::trunc(inches * fiDrView::kThumbnailDpi));
}

// Orders the edges so that left and top are the smaller ones: {10, 90, 60, 20} becomes {10, 20,
// 60, 90}.
fw::Rect Normalized(const fw::Rect& rect) {
  return fw::Rect{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                  std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

// The box without a visible outline, and its cross drawn over it.
class FailedThumbnail final : public kCfWrap {
 public:
  // Centred at (50, 50), the box spans 0 to 100 on both axes, the coordinates the cross is drawn
  // in. PaintThumbnail maps these bounds onto the item, so the symbol grows with it.
  FailedThumbnail()
      : kCfWrap(kRect(SPoint(kCrossBox / 2, kCrossBox / 2), kCrossBox, kCrossBox, 0)) {
    GetStyle().SetNoFill();
    GetStyle().SetLineColor(viColor(viColor::kNone, 0));
  }

  void Rira(SDC& dc) override {
    kCfWrap::Rira(dc);
    SDCExtLogPen pen;
    pen.pen.width = fw::Point{kCrossWidth, 0};
    pen.pen.color = kCrossColour;
    dc.SelectPen(pen);
    // With a box of 100 the ends lie at 25 and 75, so the two diagonals leave a quarter of the box
    // free on each side.
    const std::int32_t low = kCrossBox / 4;
    const std::int32_t high = kCrossBox - low;
    dc.MoveTo(low, low);
    dc.LineTo(high, high);
    dc.MoveTo(low, high);
    dc.LineTo(high, low);
  }
};

}  // namespace

// ---- Clock ----

std::uint32_t fiDrViewClock::Tick() {
  if (g_clock != nullptr) return g_clock->Now();
  // The cast keeps the low 32 bits, so the tick wraps after about 49.7 days. Ticks must be
  // compared with Before, not with a plain less-than.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

void fiDrViewClock::Install(const fiDrViewClock* clock) { g_clock = clock; }

// ---- Painting ----

void fiDrView::PaintToFormEditor(SDC& dc, kDrawing& scene) {
  // One of four states is handled per paint: nothing to show, a current thumbnail, a request under
  // way for this revision, or a new request. The frame and caption follow in all of them.
  const LRect extent = scene.Qry_SvgExtent();
  if (WidthOf(extent) <= 0 && HeightOf(extent) <= 0) {
    // Dropping the request as well keeps a late answer from bringing back the picture of a scene
    // that is now empty.
    pending_.reset();
    thumbnail_.reset();
  } else if (Qry_ThumbnailCurrent(scene)) {
    // Normalised first, because the inset below moves inward only if left and top are the smaller
    // edges.
    fw::Rect target = Normalized(Qry_DeviceRect(dc));
    // The longer side sets one inset for all four edges: 1100 by 400 pixels gives 19.8, truncated
    // to 19.
    const int inset = static_cast<int>(std::trunc(
        kMarginFraction * std::max(target.right - target.left, target.bottom - target.top)));
    target = fw::Rect{target.left + inset, target.top + inset, target.right - inset,
                      target.bottom - inset};
    PaintThumbnail(dc, scene, target);
  } else if (pending_ && pending_->revision == scene.Qry_Property(kDrawing::kPropSvgId)) {
    const std::uint32_t now = fiDrViewClock::Tick();
    // The signed difference keeps the order across a wrap: tick 4294967290 against a start of 10
    // gives -16, so it is still before.
    if (Before(now, pending_->spinnerStart)) {
      // The first half second stays blank.
    } else if (Before(now, pending_->deadline)) {
      PaintSpinner(dc);
    } else if (!pending_->timeoutLogged) {
      // Logged once; an answer that still comes completes the request.
      pending_->timeoutLogged = true;
      KLOG(Log::kErr, kPaintScope, "Rasterizer timed out while preparing diagram thumbnail");
    }
  } else {
    // The size comes from the page rectangle, not from the window, so the zoom does not change the
    // requested pixels.
    const LRect bounds = Qry_BoundRect();
    const int width = ThumbnailPixels(dc, WidthOf(bounds));
    const int height = ThumbnailPixels(dc, HeightOf(bounds));
    StartThumbnailRender(dc, scene, BuildThumbnailOptions(L"thumbnail", width, height));
  }
  PaintFrameAndCaption(dc);
}

// The pixel counterpart of BuildExportOptions: width and height are in pixels at kThumbnailDpi,
// with no margin.
std::wstring fiDrView::BuildThumbnailOptions(const std::wstring& context, int width,
                                             int height) const {
  CKVSettings* settings = CKVSettings::Instance();
  const std::wstring unit = settings != nullptr ? settings->GetLinearUnitName() : L"";
  JsonDocument options;
  makeImageRequestOptions(options, context, true, setting::kInclFmMarkers.Get() != 0, width, height,
                          0, unit, kThumbnailDpi, Qry_PropertyInt(kPropViewKey));
  return JsonUtil::ToString(options);
}

void fiDrView::StartThumbnailRender(SDC& dc, kDrawing& scene, const std::wstring& options) {
  const std::wstring id = NewDiagramRequestId();
  // This return and the next leave pending_ as it was, so a later paint of the same scene tries
  // again.
  if (id.empty()) return;
  if (StartDiagramRasterize(id, scene.Qry_SvgText(), options) != kRasterizerOk) return;
  const fw::Rect device = Qry_DeviceRect(dc);
  const std::uint32_t now = fiDrViewClock::Tick();
  auto pending = std::make_unique<PendingThumbnailRender>();
  pending->requestId = id;
  pending->revision = scene.Qry_Property(kDrawing::kPropSvgId);
  // The size on screen is kept with the request because AsyncRenderStatus has no drawing context
  // to work it out from.
  pending->width = std::abs(device.right - device.left);
  pending->height = std::abs(device.bottom - device.top);
  pending->spinnerStart = now + kSpinnerDelayMs;
  // The time limit counts from the end of the blank delay, so the spinner has the full
  // kThumbnailTimeoutMs.
  pending->deadline = now + kSpinnerDelayMs + kThumbnailTimeoutMs;
  pending_ = std::move(pending);
  // Posted only once pending_ is in place, so that a handler asking for the status finds the
  // request.
  if (dc.postToWindow) dc.postToWindow(kMsgStartRenderTimer);
}

// Asks for the answer without waiting for it. True means that nothing is left to poll, either
// because no request exists or because it has just ended in a picture or a failure; false means
// ask again.
bool fiDrView::AsyncRenderStatus() {
  if (!pending_) return true;
  std::vector<std::uint8_t> bytes;
  std::wstring extra;
  std::wstring error;
  const RasterizerResult code = GetDiagramImage(pending_->requestId, bytes, extra, error);
  if (code == kRasterizerPending) return false;
  if (code != kRasterizerOk) {
    KLOG(Log::kErr, kStatusScope, L"Rasterizer call failed with error: " << error);
    MakeFailedThumbnail();
  } else {
    const std::int32_t width = pending_->width;
    const std::int32_t height = pending_->height;
    // Built like the print thumbnail, but from the size noted when the request started.
    thumbnail_ = std::make_unique<kImage>(PngOnWhite(std::move(bytes)),
                                          kRect(SPoint(width / 2, height / 2), width, height, 0.0));
  }
  // Both branches have set thumbnail_ by now. The stamp is the revision that was requested: if the
  // scene has changed since, the next paint sees a mismatch and asks again. A failure is stamped
  // too, so the cross stays until the revision changes instead of each paint repeating the
  // request.
  thumbnail_->SetProperty(kDrawing::kPropSvgId, pending_->revision);
  pending_.reset();
  return true;
}

void fiDrView::PaintSpinner(SDC& dc) {
  if (!pending_) return;
  // Stands in when there are no globals, so that the reference below always has a list to refer
  // to.
  static const kGlobalLocale::SpinnerImageList kNoImages;
  const kGlobals* globals = kGlobalOptions::Current();
  const kGlobalLocale::SpinnerImageList& list =
      globals != nullptr ? globals->spinnerImageList : kNoImages;
  // The counter runs on and the remainder picks the image: count 13 with 12 images shows image 1.
  // An empty list takes 0 and avoids a division by zero.
  const int frame = list.imageCount > 0 ? pending_->spinnerFrame % list.imageCount : 0;
  const fw::Rect device = Qry_DeviceRect(dc);
  std::wstring error;
  kImage spinner;
  const bool made = spinner.LoadFromImageList(list, frame, std::abs(device.right - device.left),
                                              std::abs(device.bottom - device.top),
                                              UprightRectOver(Qry_BoundRect()), error);
  if (made) spinner.Rira(dc);
  // Advances once per paint, whether or not the image loaded, so the spinner turns at the pace of
  // the repaints.
  ++pending_->spinnerFrame;
  if (!made && !error.empty()) {
    KLOG(Log::kErr, kSpinnerScope, L"Error in fiDrView::PaintSpinner(): " << error);
  }
}

// Leaves the revision unset; the caller must stamp it before the symbol counts as current.
void fiDrView::MakeFailedThumbnail() { thumbnail_ = std::make_unique<FailedThumbnail>(); }

void fiDrView::PaintFrameAndCaption(SDC& dc) {
  kCfWrap frame(UprightRectOver(Qry_BoundRect()));
  kStyle& style = frame.GetStyle();
  style.SetNoFill();
  style.SetLineColor(viColor(kFrameColour, 0));
  // The width is given in twips and converted to page units, so the line keeps its thickness on
  // paper at any drawing scale.
  style.SetLineWeight(dc.scale.LuToRealRounded(kFrameWidthTwips));

  // The cast is unchecked, so the context's document must be a CDravelinDoc or null. With null the
  // caption is the one for an editable document.
  const auto* document = static_cast<const CDravelinDoc*>(dc.document);
  const bool readOnly = document != nullptr && document->IsReadOnly();
  const std::wstring caption =
      fw::StringTable::Load(readOnly ? kStrReadOnlyDocument : kStrClickToEdit);

  fw::LogFont font{};
  font.height = kCaptionHeight;
  font.weight = kCaptionWeight;
  font.charSet = kCaptionCharSet;
  const std::wstring face = setting::kTypeFaceShapes.Get().substr(0, kCaptionFaceChars);
  // At most one character less than the array is copied; the zeroed font supplies the terminator.
  std::copy_n(face.begin(), std::min(face.size(), std::size(font.faceName) - 1), font.faceName);
  ksText* text =
      style.EnsureText(font, ksText::kAlignCentre, ksText::kAlignBottom, viColor(kFrameColour, 0),
                       viColor(kCaptionBackground, 0), kCaptionBox);
  if (text != nullptr) text->SetText(caption);
  // The caption has to be painted before its corners are read, since they come from the text's
  // layout.
  frame.kCfWrap::Rira(dc);
  if (text != nullptr && text->LayoutCache) {
    const auto& corners = text->LayoutCache->corners;
    // Starts from the first corner and widens to hold the others, in whatever order or rotation
    // they come. Page y grows upward, so top takes the largest y: corners with y of 50 and 30 give
    // top 50, bottom 30.
    LRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const SPoint& corner : corners) {
      box.left = std::min(box.left, corner.x);
      box.right = std::max(box.right, corner.x);
      box.top = std::max(box.top, corner.y);
      box.bottom = std::min(box.bottom, corner.y);
    }
    // Kept for Qry_ContentRect; a paint without a layout leaves the earlier area in place.
    captionRect_ = box;
  }
  // With the text gone, the last pass draws the outline again over whatever the caption covered,
  // without repeating the caption.
  style.RemoveText();
  frame.kCfWrap::Rira(dc);
}

// ---- Values ----

void fiDrView::Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const {
  ids.insert(ids.end(), {kPropLabel, kPropFormNavLabelId});
}

void fiDrView::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                              std::vector<std::uint64_t>& optionCodes) const {
  // The ids and option codes are appended, so whatever the caller has already collected stays.
  ids.insert(ids.end(),
             {1121, 509, 17, 18, 21, 1015, 54, 93, 1101, 1115, 1103, 1119, 1116, 2003, 2002, 2001});
  optionCodes.insert(
      optionCodes.end(),
      {PropBarOption(kFlagWordMain, kHideInFrmEditor), PropBarOption(kFlagWordMain, kSuppressPrint),
       PropBarOption(kItemFlagWord, kRowTextAuto), PropBarOption(kFlagWordMain, kExcludeRowEmpty),
       PropBarOption(kFlagWordMain, kIgnoreItem)});
}

bool fiDrView::Qry_ContentRect(LRect& rect) const {
  // The area is that of the last caption painted. When it has no extent, rect is left untouched
  // and the caller must go by the return value.
  if (WidthOf(captionRect_) <= 0 && HeightOf(captionRect_) <= 0) return false;
  rect = captionRect_;
  return true;
}

// Either property alone makes a value. The view key is not considered, although ClearValue empties
// it too.
bool fiDrView::Qry_ValueIsEmpty() {
  return Qry_Property(kPropDrawingBBox).empty() && Qry_Property(kPropViewZoomTo).empty();
}

void fiDrView::ClearValue() {
  formItem::ClearValue();
  // The picture and the request go with the value; an answer still under way is then no longer
  // asked for, as AsyncRenderStatus returns at once without a request.
  thumbnail_.reset();
  pending_.reset();
  SetProperty(kPropDrawingBBox, L"");
  SetProperty(kPropViewZoomTo, L"");
  SetProperty(kPropViewKey, L"");
}

void fiDrView::Recalc(kParentResources* resources) {
  ftFormula* formula = CompiledFormula();
  // Without a compiled formula, or with one that has no modifier, the item keeps its value.
  if (formula == nullptr || formula->modifier.empty()) return;
  ApplyTargetValue(resources, Qry_ValueText(resources, L""), formula->modifier);
}
