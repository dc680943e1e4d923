// Input pictures and band graphics through the image object.
#include "vexslide/framer/PictureLoading.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "foundation/FreeSub.h"
#include "foundation/ISImageKinds.h"
#include "foundation/ImageKit.h"
#include "foundation/ImageKitSource.h"
#include "fw/core/PosixPath.h"
#include "vexslide/framer/FrameGeometry.h"
#include "vexslide/framer/ProcessImages.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// The part of the decoded picture that scales to the placement's cut.
CISImageEx::Rect SourceCut(const PicturePlacement& p, std::uint32_t width, std::uint32_t height) {
  // These ratios count decoded pixels per scaled pixel, so they carry the cut, which is given in
  // scaled pixels, back to the picture as it was decoded. With width 2000 and scaledWidth 800
  // across is 2.5, and a cut at x 100 that is 600 wide covers the decoded columns 250 to 1749.
  const double across = static_cast<double>(width) / p.scaledWidth;
  const double down = static_cast<double>(height) / p.scaledHeight;
  // Rounding can push an edge past the picture, so each edge is held between 0 and the decoded
  // size.
  const auto edge = [](int at, double scale, std::uint32_t size) {
    return std::clamp(RoundHalfToEven(at * scale), 0, static_cast<int>(size));
  };
  CISImageEx::Rect rect;
  rect.left = edge(p.cut.x, across, width);
  rect.top = edge(p.cut.y, down, height);
  // The far edges are inclusive: the end of the cut is worked out as an exclusive edge and then
  // lowered by one, 1750 to 1749. Taking at least left + 1 first keeps one column, and likewise
  // one row, when a narrow cut rounds to nothing.
  rect.right = std::max(rect.left + 1, edge(p.cut.x + p.cut.width, across, width)) - 1;
  rect.bottom = std::max(rect.top + 1, edge(p.cut.y + p.cut.height, down, height)) - 1;
  return rect;
}

// With inclusive edges a picture 640 wide is whole at left 0 and right 639, hence the + 1.
bool IsWhole(const CISImageEx::Rect& rect, const CISImageEx& image) {
  return rect.left == 0 && rect.top == 0 && rect.right + 1 == static_cast<int>(image.GetWidth()) &&
         rect.bottom + 1 == static_cast<int>(image.GetHeight());
}

// Cuts and resamples the decoded picture into its placement.
unsigned Fit(CISImageEx& picture, const PicturePlacement& p) {
  // The cut comes before the resampling because the rectangle is in decoded pixels, and so only
  // the part that is kept gets resampled.
  CISImageEx::Rect rect = SourceCut(p, picture.GetWidth(), picture.GetHeight());
  if (!IsWhole(rect, picture)) {
    if (unsigned code = picture.Crop(rect)) return code;
  }
  // The cut must have positive sizes, as a negative one would turn into a huge unsigned number
  // here. The sizes compared below are those after the crop: 1500 cropped columns still shrink to
  // 600, while an exact match skips the resampling.
  const auto width = static_cast<std::uint32_t>(p.cut.width);
  const auto height = static_cast<std::uint32_t>(p.cut.height);
  if (picture.GetWidth() == width && picture.GetHeight() == height) return CISImageEx::kOk;
  return picture.Resize(width, height);
}

// Existence is tested first, so a missing path answers kFramerInvalidImage and a directory or a
// FIFO kFramerStreamError. The error_code form of status reports trouble through the status
// instead of throwing.
std::int32_t ReadFailure(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return kFramerInvalidImage;
  if (!fs::is_regular_file(status)) return kFramerStreamError;
  return kFramerOk;
}

// The graphic at 32 bits whatever its kind, so that a palette entry, grey alpha or GIF colour
// marked transparent stays transparent.
bool DecodeWithAlpha(const fs::path& path, CISImageEx& graphic) {
  const std::wstring name = fw::FromPosixPath(path);
  ImageKitSource source;
  if (source.OpenFile(name) != 0) return false;
  ImageKit::DecodeRequest request;
  if (!ISImageKinds::FormatOf(CISImageEx::DetectFileType(source, &name), request.format)) {
    return false;
  }
  request.depth = 32;
  ImageKit::Decoded decoded;
  if (ImageKit::Decode(source, request, decoded) != 0) return false;
  if (graphic.Allocate(decoded.width, decoded.height, 32) != CISImageEx::kOk) return false;
  // The decoded rows are packed at four bytes a pixel, while the graphic has a row stride of its
  // own, so the rows are copied one by one.
  const std::size_t row = std::size_t{decoded.width} * 4;
  for (std::uint32_t y = 0; y < decoded.height; ++y) {
    std::memcpy(graphic.GetBits() + std::size_t{y} * graphic.GetRowStride(),
                decoded.pixels.get() + y * row, row);
  }
  return true;
}

}  // namespace

std::int32_t LoadPicture(const fs::path& path, ScaleStrategy strategy, int areaWidth,
                         int areaHeight, CISImageEx& picture, int& atX, int& atY) {
  if (const std::int32_t code = ReadFailure(path)) return code;
  const std::wstring name = fw::FromPosixPath(path);
  const bool scales = strategy != ScaleStrategy::kNone;
  // Without scaling 0 x 0 is passed in place of the area, so that a JPEG is not decoded at a
  // reduced size.
  const unsigned read = picture.LoadFromFile(name, CISImageEx::kKindNone, scales ? areaWidth : 0,
                                             scales ? areaHeight : 0);
  // Only trouble with opening or reading counts as a stream error. Other load failures, and a
  // failed conversion to 24 bits, mean an invalid image.
  if (read == CISImageEx::kFileOpen || read == CISImageEx::kFileRead) return kFramerStreamError;
  if (read != CISImageEx::kOk || picture.ConvertTo24Bit() != CISImageEx::kOk) {
    return kFramerInvalidImage;
  }
  // The placement is computed from the size after decoding, which may be a reduced one, and Fit
  // relies on that same size to map the cut back.
  const PicturePlacement placement =
      PlacePicture(strategy, static_cast<int>(picture.GetWidth()),
                   static_cast<int>(picture.GetHeight()), areaWidth, areaHeight);
  if (Fit(picture, placement) != CISImageEx::kOk) return kFramerInvalidImage;
  // The position is written only on success; after a failure atX and atY keep the caller's values,
  // though the picture may already have changed.
  atX = placement.atX;
  atY = placement.atY;
  return kFramerOk;
}

bool LoadGraphic(const fs::path& path, int maxWidth, int maxHeight, CISImageEx& graphic) {
  if (maxWidth < 1 || maxHeight < 1) return false;
  // Only a regular file is opened: a FIFO or device could block or never end.
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(path, ec))) return false;
  if (!DecodeWithAlpha(path, graphic)) return false;
  // Only the scaled size and the cut of this placement are used; its position is dropped, so
  // placing the graphic is left to the caller.
  const PicturePlacement placement =
      PlacePicture(ScaleStrategy::kResize, static_cast<int>(graphic.GetWidth()),
                   static_cast<int>(graphic.GetHeight()), maxWidth, maxHeight);
  return Fit(graphic, placement) == CISImageEx::kOk;
}

}  // namespace vex
