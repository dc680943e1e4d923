// Nearest-pixel placement of source pixels on a device and the one-to-one blit that paints them.
#include "foundation/DeviceImagePaint.h"

#include <algorithm>
#include <cmath>

#include "fw/draw/DrawConstants.h"

namespace {

// The source coordinates of the device pixels between from and to along one axis that lie on
// the device (0 to deviceExtent) and inside the source (0 to sourceExtent); first gets the
// device coordinate of the first one kept. Sides in opposite orders mirror.
std::vector<std::int32_t> Axis(std::int64_t from, std::int64_t to, std::int32_t sourceFrom,
                               std::int32_t sourceTo, std::int32_t sourceExtent,
                               std::int32_t deviceExtent, std::int32_t& first) {
  std::vector<std::int32_t> out;
  const bool mirrored = (to < from) != (sourceTo < sourceFrom);
  const std::int64_t low = std::min(from, to);
  const std::int64_t count = std::max(from, to) - low;
  const std::int64_t sourceLow = std::min(sourceFrom, sourceTo);
  const std::int64_t sourceCount = std::max(sourceFrom, sourceTo) - sourceLow;
  if (count <= 0 || sourceCount <= 0) return out;
  const std::int64_t begin = std::max<std::int64_t>(low, 0);
  const std::int64_t end = std::min<std::int64_t>(low + count, deviceExtent);
  const double step = static_cast<double>(sourceCount) / static_cast<double>(count);
  for (std::int64_t d = begin; d < end; ++d) {
    const std::int64_t i = mirrored ? count - 1 - (d - low) : d - low;
    const auto s = sourceLow + static_cast<std::int64_t>(std::floor((i + 0.5) * step));
    if (s < 0 || s >= sourceExtent) {
      if (!out.empty()) break;  // the source ends here; the mapping is monotone
      continue;
    }
    if (out.empty()) first = static_cast<std::int32_t>(d);
    out.push_back(static_cast<std::int32_t>(s));
  }
  return out;
}

}  // namespace

DeviceImagePaint::DeviceImagePaint(const fw::DeviceContext& dc, const fw::Rect& source,
                                   std::int32_t sourceWidth, std::int32_t sourceHeight,
                                   std::int64_t deviceLeft, std::int64_t deviceTop,
                                   std::int64_t deviceRight, std::int64_t deviceBottom)
    : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight) {
  columns_ = Axis(deviceLeft, deviceRight, source.left, source.right, sourceWidth, dc.DeviceWidth(),
                  at_.x);
  rows_ = Axis(deviceTop, deviceBottom, source.top, source.bottom, sourceHeight, dc.DeviceHeight(),
               at_.y);
}

bool DeviceImagePaint::ShowsWhole() const {
  const auto whole = [](const std::vector<std::int32_t>& axis, std::int32_t extent) {
    return axis.size() == static_cast<std::size_t>(extent) && !axis.empty() && axis.front() == 0 &&
           axis.back() == extent - 1;
  };
  return whole(columns_, sourceWidth_) && whole(rows_, sourceHeight_);
}

bool DeviceImagePaint::PaintAt(fw::DeviceContext& dc, fw::Point device, fw::ImageBuffer& pixels,
                               const Jpeg& jpeg) {
  const auto source = fw::DeviceContext::ForImage(pixels);
  if (!source) return false;
  // A page that cannot store the JPEG still has the pixels.
  if (jpeg.bytes) (void)source->AttachJpeg(jpeg.bytes, jpeg.id);
  // Device pixels for the blit; the saved state brings the caller's mapping back.
  const int saved = dc.SaveDC();
  if (saved == 0) return false;
  dc.SetMapMode(fw::kMmText);
  dc.SetWindowOrg(0, 0);
  dc.SetViewportOrg(0, 0);
  const bool painted = dc.BitBlt(device.x, device.y, pixels.Width(), pixels.Height(), source.get(),
                                 0, 0, fw::kSrcCopy);
  dc.RestoreDC(saved);
  return painted;
}
