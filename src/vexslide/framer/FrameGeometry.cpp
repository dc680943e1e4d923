// Output size, band rectangles and the placement of the picture in the image area.
#include "vexslide/framer/FrameGeometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/FreeSub.h"

namespace vex {
namespace {

// Computes the pixel layout of a framed image and the placement of a picture inside it.
// LayOutFrame first gathers the band sizes by side in Sides, then derives the output size and
// image area, and builds the band rectangles last, because side bands depend on the top and bottom
// sizes. PlacePicture works separately on a given area: the strategy sets the scaled size, and
// CentreAxis then settles cut and position for width and height alike.
int BandSize(const BandSettings& band, int base) {
  int size = RoundHalfToEven(base * band.sizePct / 100.0);
  size = std::max(size, band.sizePxlMin);
  // The maximum comes last and so wins over a larger minimum; 0 or less means no maximum. Ten
  // percent of 1080 is 108, which a maximum of 100 lowers to 100.
  if (band.sizePxlMax > 0) size = std::min(size, band.sizePxlMax);
  return size;
}

// A side without a band stays 0 and takes nothing from the image area.
struct Sides {
  int top = 0, bottom = 0, left = 0, right = 0;
  int& Of(BandSide side) {
    switch (side) {
      case BandSide::kTop:
        return top;
      case BandSide::kBottom:
        return bottom;
      case BandSide::kLeft:
        return left;
      default:
        return right;
    }
  }
};

PixelRect BandRect(BandSide side, const Sides& s, int width, int height) {
  const int middle = height - s.top - s.bottom;
  switch (side) {
    case BandSide::kTop:
      return {0, 0, width, s.top};
    case BandSide::kBottom:
      return {0, height - s.bottom, width, s.bottom};
    case BandSide::kLeft:
      return {0, s.top, s.left, middle};
    default:
      return {width - s.right, s.top, s.right, middle};
  }
}

// Scaled size of one side, at least one pixel.
int Scaled(int size, double scale) { return std::max(1, RoundHalfToEven(size * scale)); }

// The part of a picture side shown in an area side, and where it goes: centred both ways.
void CentreAxis(int picture, int area, int& cutFrom, int& cutSize, int& at) {
  // A picture side of 1000 in an area of 800 is cut from 100 and put at 0; one of 600 is shown
  // whole and put at 100.
  cutSize = std::min(picture, area);
  cutFrom = (picture - cutSize) / 2;
  at = (area - cutSize) / 2;
}

}  // namespace

bool LayOutFrame(const ImageSettings& settings, FrameGeometry& geometry) {
  geometry = FrameGeometry();
  const bool included = settings.scaleIncludesFrame;
  Sides sides;
  for (const BandSettings& band : settings.bands) {
    const int base = Across(band.side) ? settings.targetHeight : settings.targetWidth;
    sides.Of(band.side) = BandSize(band, base);
  }
  // 64-bit sums keep the limit checks below free of int overflow.
  const std::int64_t addedWidth = included ? 0 : std::int64_t{sides.left} + sides.right;
  const std::int64_t addedHeight = included ? 0 : std::int64_t{sides.top} + sides.bottom;
  const std::int64_t width = settings.targetWidth + addedWidth;
  const std::int64_t height = settings.targetHeight + addedHeight;
  // Both limits are needed: 12000 x 12000 is within the side limit, but its 144,000,000 pixels
  // exceed the 134,217,728 allowed.
  if (width > kMaxFrameOutputSide || height > kMaxFrameOutputSide ||
      width * height > kMaxFramePixels) {
    return false;
  }
  geometry.width = static_cast<int>(width);
  geometry.height = static_cast<int>(height);
  geometry.imageArea = {sides.left, sides.top, geometry.width - sides.left - sides.right,
                        geometry.height - sides.top - sides.bottom};
  // On this false the size and area are already set while bands is empty, so geometry is usable
  // only after true.
  if (geometry.imageArea.width <= 0 || geometry.imageArea.height <= 0) return false;
  for (const BandSettings& band : settings.bands) {
    geometry.bands.push_back(BandRect(band.side, sides, geometry.width, geometry.height));
  }
  return true;
}

// The picture's sides are divisors and must not be 0.
PicturePlacement PlacePicture(ScaleStrategy strategy, int pictureWidth, int pictureHeight,
                              int areaWidth, int areaHeight) {
  PicturePlacement p;
  const double across = static_cast<double>(areaWidth) / pictureWidth;
  const double down = static_cast<double>(areaHeight) / pictureHeight;
  switch (strategy) {
    case ScaleStrategy::kCrop: {
      // The side that fills exactly keeps the area's size, so rounding leaves no gap.
      const double scale = std::max(across, down);
      // A 400 x 300 picture in a 200 x 200 area is scaled by 2/3 to 267 x 200, then loses width on
      // both sides. The max keeps rounding from falling short of the area.
      p.scaledWidth = across >= down ? areaWidth : std::max(areaWidth, Scaled(pictureWidth, scale));
      p.scaledHeight =
          down >= across ? areaHeight : std::max(areaHeight, Scaled(pictureHeight, scale));
      break;
    }
    case ScaleStrategy::kResize: {
      const double scale = std::min(across, down);
      // The same picture is scaled by 1/2 to 200 x 150 and put 25 pixels down. The min keeps
      // rounding from passing the area's edge.
      p.scaledWidth = across <= down ? areaWidth : std::min(areaWidth, Scaled(pictureWidth, scale));
      p.scaledHeight =
          down <= across ? areaHeight : std::min(areaHeight, Scaled(pictureHeight, scale));
      break;
    }
    case ScaleStrategy::kNone:
      p.scaledWidth = pictureWidth;
      p.scaledHeight = pictureHeight;
      break;
  }
  CentreAxis(p.scaledWidth, areaWidth, p.cut.x, p.cut.width, p.atX);
  CentreAxis(p.scaledHeight, areaHeight, p.cut.y, p.cut.height, p.atY);
  return p;
}

}  // namespace vex
