// Target sizing and link-field numbers of the picture placements.
#include "vexslide/builder/PlacementGeometry.h"

#include <cmath>
#include <string>

#include "fw/core/CNumber.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/Int16.h"

namespace vex {

namespace {

constexpr std::int32_t kTargetWidth = 800;
constexpr double kPointsPerPixel = 0.75;

}  // namespace

void EnlargeNarrow(PixelTarget& target) {
  if (target.width > kTargetWidth) return;
  const double k = static_cast<double>(kTargetWidth) / target.width;
  target.width = RoundToInt32(k * target.width);
  target.height = RoundToInt32(k * target.height);
}

bool CutToBox(PixelTarget& target, std::int32_t imageWidth, std::int32_t imageHeight,
              std::int32_t boxWidth, std::int32_t boxHeight) {
  const double ratio = static_cast<double>(boxWidth) / boxHeight;
  PixelTarget cut = target;
  if (static_cast<double>(imageWidth) / imageHeight < ratio) {
    cut.height = RoundToInt32(cut.width / ratio);
  } else {
    cut.width = RoundToInt32(cut.height * ratio);
  }
  if (cut.width <= 0 || cut.height <= 0) return false;
  EnlargeNarrow(cut);
  target = cut;
  return true;
}

CropTarget CutCentred(std::int32_t imageWidth, std::int32_t imageHeight, double ratio) {
  CropTarget cut{imageWidth, imageHeight};
  if (static_cast<double>(imageWidth) / imageHeight < ratio) {
    cut.height = RoundToInt32(imageWidth / ratio);
    cut.offY = RoundToInt32((imageHeight - cut.height) / 2.0);
  } else {
    cut.width = RoundToInt32(imageHeight * ratio);
    cut.offX = RoundToInt32((imageWidth - cut.width) / 2.0);
  }
  return cut;
}

CropTarget EnlargedCrop(const CropTarget& cut) {
  if (cut.width > kTargetWidth) return cut;
  const double k = static_cast<double>(kTargetWidth) / cut.width;
  CropTarget enlarged;
  enlarged.width = RoundToInt32(k * cut.width);
  enlarged.height = RoundToInt32(k * cut.height);
  enlarged.offX = RoundToInt32(k * cut.offX);
  enlarged.offY = RoundToInt32(k * cut.offY);
  enlarged.scale = k;
  return enlarged;
}

void ClipToCrop(const CropTarget& crop, std::int32_t& x1, std::int32_t& y1, std::int32_t& x2,
                std::int32_t& y2) {
  if (crop.offX != 0) {
    x1 -= crop.offX;
    x2 -= crop.offX;
    if (x1 < 0 && x2 > 0) x1 = 0;
    if (x2 > crop.width) x2 = crop.width;
  } else {
    y1 -= crop.offY;
    y2 -= crop.offY;
    if (y1 < 0 && y2 > 0) y1 = 0;
    if (y2 > crop.height) y2 = crop.height;
  }
}

void CompleteBox(TemplateBox& box, std::int32_t imageWidth, std::int32_t imageHeight) {
  const bool noWidth = box.width <= 0;
  const bool noHeight = box.height <= 0;
  if (noWidth && noHeight) {
    box.width = RoundToInt32(imageWidth * kPointsPerPixel);
    box.height = RoundToInt32(imageHeight * kPointsPerPixel);
  } else if (noHeight) {
    box.height = RoundToInt32(static_cast<double>(box.width) * imageHeight / imageWidth);
  } else if (noWidth) {
    box.width = RoundToInt32(static_cast<double>(box.height) * imageWidth / imageHeight);
  }
}

std::int32_t GrownWidth(std::int32_t imageWidth) {
  return RoundToInt32(imageWidth * 0.02 + imageWidth);
}

std::int32_t GrownHeight(std::int32_t imageHeight, double topPct) {
  return RoundToInt32((topPct + 1) / 100 * imageHeight + imageHeight);
}

std::int32_t ScaledLength(std::int32_t from, std::int32_t to, double s) {
  return RoundToInt32((to - from) * s);
}

std::int32_t ScaledAt(std::int32_t at, double s, std::int32_t origin) {
  return RoundToInt32(at * s) + origin;
}

std::int32_t PastLeftBand(const CropTarget& crop, double s, std::int32_t left) {
  return RoundToInt32(crop.width * 0.01 * s * 0.5 + left);
}

std::int32_t PastGrownSide(std::int32_t x, std::int32_t grownWidth) {
  return RoundToInt32(grownWidth * 0.5 + x);
}

double ToDecimal(std::wstring_view text) {
  std::size_t consumed = 0;
  const double value = fw::LeadingDecimalSaturated(text, &consumed);
  const bool blankRest =
      text.find_first_not_of(L" \t\n\v\f\r", consumed) == std::wstring_view::npos;
  if (consumed == 0 || !blankRest || !std::isfinite(value)) {
    throw VexError(kErrNotNumeric, L"Type mismatch: \"" + std::wstring(text) + L"\" is no number");
  }
  return value;
}

}  // namespace vex
