// The crop of a picture to a rectangle: into a new attachment, onto the clipboard or in place.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "foundation/TempPathMaker.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/figure/CfRect.h"
#include "resources/StringIds.h"
#include "shapes/picture/Image.h"

namespace {

// Cuts a logical rectangle out of the decoded picture and delivers it in one of three ways. The
// rectangle is first clipped to the frame, then converted to pixels, and the cut is made on a
// copy, so the picture itself changes only in the in-place mode. That mode takes a snapshot before
// it touches anything and queues it for undo at the end.
constexpr const char* kScope = "kImage::CropToRect";
// The frame's message that adds a file to the case as an attachment.
constexpr unsigned kMsgAddAttachmentFile = 1775;
constexpr unsigned kIconInformation = 0x40;
constexpr const wchar_t* kPngFormat = L"image/png";

// Rounds down to a pixel boundary: an offset of 250 in a span of 1000 over 400 pixels gives 100.
std::int32_t ToPixel(double offset, double span, std::uint32_t pixels) {
  if (span <= 0) return 0;
  return static_cast<std::int32_t>(std::floor(offset / span * pixels));
}

}  // namespace

bool kImage::CropToRect(kCaseDocument* document, kEventContext& context, kCmdMachine& machine,
                        const LRect& rect, int mode) {
  if (!figure_ || mode < kCropToAttachment || mode > kCropInPlace) return false;
  const LRect frame = figure_->Qry_BoundRect();
  LRect part;
  // The corners may come in either order: 50 and 10 against a frame from 20 to 100 give 20 to 50.
  // Logical y grows upward, so top takes the larger value.
  part.left = std::max(std::min(rect.left, rect.right), frame.left);
  part.right = std::min(std::max(rect.left, rect.right), frame.right);
  part.top = std::min(std::max(rect.top, rect.bottom), frame.top);
  part.bottom = std::max(std::min(rect.top, rect.bottom), frame.bottom);
  if (part.left >= part.right || part.bottom >= part.top) return false;

  std::wstring error;
  // Decoding follows the frame's rotation, so the pixel axes below already agree with the frame as
  // shown.
  if (!LoadFromDocStream(document, error)) {
    KLOG(Log::kErr, kScope, fw::WideToUtf8(error));
    return false;
  }
  const std::uint32_t w = decoded_.GetWidth();
  const std::uint32_t h = decoded_.GetHeight();
  const double frameWidth = static_cast<double>(frame.right) - frame.left;
  const double frameHeight = static_cast<double>(frame.top) - frame.bottom;
  CISImageEx::Rect pixels;
  // Right and bottom name the last pixel inside, hence the minus 1: 250 to 750 of a frame 1000
  // wide, at 400 pixels, gives columns 100 to 299. Clamping them to start at left and top keeps at
  // least one pixel for a very thin part.
  pixels.left = std::clamp(ToPixel(part.left - frame.left, frameWidth, w), 0,
                           static_cast<std::int32_t>(w) - 1);
  pixels.top = std::clamp(ToPixel(frame.top - part.top, frameHeight, h), 0,
                          static_cast<std::int32_t>(h) - 1);
  pixels.right = std::clamp(ToPixel(part.right - frame.left, frameWidth, w) - 1, pixels.left,
                            static_cast<std::int32_t>(w) - 1);
  pixels.bottom = std::clamp(ToPixel(frame.top - part.bottom, frameHeight, h) - 1, pixels.top,
                             static_cast<std::int32_t>(h) - 1);
  kISImageExtended cut;
  std::vector<std::uint8_t> png;
  if (cut.Copy(decoded_) != CISImageEx::kOk || cut.Crop(pixels) != CISImageEx::kOk ||
      cut.EncodeToMemory(CISImageEx::kKindPng, png) != CISImageEx::kOk || png.empty()) {
    KLOG(Log::kErr, kScope, "The cropped picture could not be made");
    return false;
  }

  if (mode == kCropToClipboard) {
    std::vector<ClipboardItem> items;
    items.push_back({kPngFormat, GlobalBlock(png.begin(), png.end())});
    if (!EditorServices::Get().SetClipboard(std::move(items))) return false;
    EditorServices::Get().DisplayMessageId(ids::strings::kImageOnClipboard, kIconInformation);
    return true;
  }
  if (mode == kCropToAttachment) {
    std::wstring path;
    if (!TempPathMaker::Make(path, L"png", TempPathMaker::kShortLifetime, error) ||
        cut.SaveToFile(path, CISImageEx::kKindPng) != CISImageEx::kOk) {
      KLOG(Log::kErr, kScope,
           "The cropped picture could not be written: " << fw::WideToUtf8(error));
      return false;
    }
    if (context.window != nullptr) context.window->SendTextToFrame(kMsgAddAttachmentFile, 0, path);
    // The file goes as soon as the call returns, so the receiver must have read it by then.
    std::remove(fw::WideToUtf8(path).c_str());
    return true;
  }

  // Must precede every change below, as it is the state that undo restores; a failure here leaves
  // the picture untouched.
  std::unique_ptr<GlobalBlock> before = SerializeToMemory(*this);
  if (!before) return false;
  // Marks the old extent while the old figure still stands; the second call covers the new one.
  context.InvalidateExtentOf(*this, 1);
  FreeDecoded();
  DropDisplayCache();
  // The storage still holds the uncropped bytes. With the key kept, a release would drop the new
  // bytes and the next load would bring the old picture back.
  storageKey_.clear();
  imageType_ = CISImageEx::kKindPng;
  memFile_.Attach(std::move(png));
  // The pixels already carry the old frame's turn, so the new frame is a plain rectangle of the
  // clipped part.
  ReplaceFigure(std::make_unique<cfRect>(part));
  context.InvalidateExtentOf(*this, 1);
  QueueMorphShape(machine, std::move(before), ids::strings::kCropImageName);
  return true;
}
