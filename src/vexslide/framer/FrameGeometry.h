// Where the parts of a framed image lie: the output size, the image area and each band, and
// how a picture of a given size is scaled and placed in the image area.
#pragma once

#include <cstdint>
#include <vector>

#include "vexslide/framer/FrameSettings.h"

namespace vex {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct FrameGeometry {
  int width = 0;  // of the output
  int height = 0;
  PixelRect imageArea;
  std::vector<PixelRect> bands;  // in the order of ImageSettings::bands
};

// Largest output: pixels in all, and pixels a side.
inline constexpr std::int64_t kMaxFramePixels = std::int64_t{128} * 1024 * 1024;
inline constexpr std::int64_t kMaxFrameOutputSide = 32000;

// The geometry of the settings: false when the bands leave no image area or the output is
// larger than the framer makes. With the frame included the output is the target size and the
// bands are cut from it; otherwise the bands are added around a target-sized image area. A
// band's size is its share of the output's height (top, bottom) or width (left, right), of the
// target's when the bands are added, rounded and held within its pixel limits. Top and bottom
// bands span the whole width, left and right bands the height between them.
[[nodiscard]] bool LayOutFrame(const ImageSettings& settings, FrameGeometry& geometry);

// How a picture lands in an area: cut from it the part (x, y, width, height) of the picture
// scaled to scaledWidth x scaledHeight, and put it at (atX, atY) inside the area.
struct PicturePlacement {
  int scaledWidth = 0;
  int scaledHeight = 0;
  PixelRect cut;
  int atX = 0;
  int atY = 0;
};

// Crop covers the area and cuts the middle; Resize fits inside it, centred; None keeps the
// picture's size, centred, cut where it is larger.
[[nodiscard]] PicturePlacement PlacePicture(ScaleStrategy strategy, int pictureWidth,
                                            int pictureHeight, int areaWidth, int areaHeight);

}  // namespace vex
