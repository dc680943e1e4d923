// Sizing shared by the deck and the report placements: the framing job's pixel target cut to a
// box's ratio and enlarged when narrow, and the decimal numbers of a diagram's link fields.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexslide/builder/TemplateBox.h"

namespace vex {

// Target size of a framed image in pixels.
struct PixelTarget {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Enlarged to 800 pixels wide when narrower; the width must be above 0.
void EnlargeNarrow(PixelTarget& target);

// The target cut to the ratio of a boxWidth x boxHeight box (the image is imageWidth x
// imageHeight) and enlarged; false (target unchanged) when the cut leaves no width or height.
[[nodiscard]] bool CutToBox(PixelTarget& target, std::int32_t imageWidth, std::int32_t imageHeight,
                            std::int32_t boxWidth, std::int32_t boxHeight);

// A diagram's framing target in pixels: the centred cut's offsets into the image and the factor
// the target was enlarged by.
struct CropTarget {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t offX = 0;
  std::int32_t offY = 0;
  double scale = 1.0;
};

// The image cut to the ratio, centred: the height when the image is narrower, else the width.
[[nodiscard]] CropTarget CutCentred(std::int32_t imageWidth, std::int32_t imageHeight,
                                    double ratio);
// A cut 800 pixels wide or narrower enlarged to 800 wide, its offsets with it; others unchanged.
// The width must be above 0.
[[nodiscard]] CropTarget EnlargedCrop(const CropTarget& cut);
// A region's corners (in the enlarged image's pixels) moved into the crop: by the horizontal
// offset when the cut took width, else by the vertical one; a start before the edge of a region
// that reaches past it becomes 0, an end past the target becomes the target's edge.
void ClipToCrop(const CropTarget& crop, std::int32_t& x1, std::int32_t& y1, std::int32_t& x2,
                std::int32_t& y2);

// A box without width or height completed to the image's ratio: the missing side from the other,
// or the image's pixel size in points when both are missing.
void CompleteBox(TemplateBox& box, std::int32_t imageWidth, std::int32_t imageHeight);

// A framing target with the bands' room around the whole image: 2 percent wider, topPct + 1
// percent taller.
[[nodiscard]] std::int32_t GrownWidth(std::int32_t imageWidth);
[[nodiscard]] std::int32_t GrownHeight(std::int32_t imageHeight, double topPct);

// A link region's length (from its start to its end) and position (from origin) on a picture
// placed at scale s.
[[nodiscard]] std::int32_t ScaledLength(std::int32_t from, std::int32_t to, double s);
[[nodiscard]] std::int32_t ScaledAt(std::int32_t at, double s, std::int32_t origin);
// A region's left on a cropped framed picture: moved right by half the left band.
[[nodiscard]] std::int32_t PastLeftBand(const CropTarget& crop, double s, std::int32_t left);
// A region's start moved right by half the width the frame grew by.
[[nodiscard]] std::int32_t PastGrownSide(std::int32_t x, std::int32_t grownWidth);

// A decimal number in the C form (no hex), blanks around allowed; kErrNotNumeric for anything
// else and for a number out of range.
[[nodiscard]] double ToDecimal(std::wstring_view text);

}  // namespace vex
