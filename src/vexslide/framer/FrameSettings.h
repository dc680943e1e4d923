// One image of a framing job as the framer takes it: paths, target size, scaling and the frame
// bands, read from an "Image" element with every value checked.
//
// Defaults for elements left out: FilepathUsesImageName 0, WriteMode Overwrite, ScaleStrategy
// None, ScaleDirection Always, ScaleIncludesFrame true, DPI 72, BkgndColor 0,0,0, Watermark
// empty. A Frame: GraphicFilepathIn empty, GraphicPosition Right, BkgndColor 0,0,0, LineMax 1,
// SizePct 0, SizePxlMin 0, SizePxlMax 0 (no limit), TruncType EllipseChar, Text empty,
// MarginPct 0, TextColor 255,255,255, HorizOrientation Center, VertOrientation Center.
// ImageFilepathIn, ImageFilepathOut, TargetWidth, TargetHeight and a Frame's Location have no
// default. An element that is given must hold a value the framer takes, even when empty; words
// are matched exactly (case and blanks too), colours are "r,g,b" with components 0 to 255; a band
// of no size (SizePct and SizePxlMin 0) may leave its colour empty. Elements the framer does not
// know are passed over.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vex {

enum class ScaleStrategy { kCrop, kResize, kNone };
enum class BandSide { kTop, kBottom, kLeft, kRight };
enum class GraphicPlace { kRight, kLeft, kNone };
enum class TextAlign { kStart, kCenter, kEnd };

// True for the bands that run across the image (top and bottom).
[[nodiscard]] inline bool Across(BandSide side) {
  return side == BandSide::kTop || side == BandSide::kBottom;
}

struct FrameRgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

struct BandSettings {
  BandSide side = BandSide::kTop;
  std::string graphicPath;  // UTF-8 as given; empty for none
  GraphicPlace graphicPlace = GraphicPlace::kRight;
  FrameRgb background;
  int lineMax = 1;
  double sizePct = 0;  // of the output's height (top, bottom) or width (left, right)
  int sizePxlMin = 0;
  int sizePxlMax = 0;  // 0: no limit
  bool ellipsis = true;
  std::string text;
  double marginPct = 0;  // of the band's thickness, on each side
  FrameRgb textColor{255, 255, 255};
  TextAlign horizontal = TextAlign::kCenter;
  TextAlign vertical = TextAlign::kCenter;
};

struct ImageSettings {
  std::string pathIn;
  std::string pathOut;
  int targetWidth = 0;
  int targetHeight = 0;
  ScaleStrategy strategy = ScaleStrategy::kNone;
  bool scaleIncludesFrame = true;
  int dpi = 72;
  FrameRgb background;
  std::vector<BandSettings> bands;  // one a side at most
};

// Largest target side and band size in pixels.
inline constexpr int kMaxFrameSide = 20000;

// A path of the job (UTF-8) as the stored path it names (fw::ToPosixPath).
[[nodiscard]] std::filesystem::path JobPath(const std::string& text);

// Reads one Image element into out: kFramerOk, or the framer code of the first thing it does
// not take (1 without both paths, 7 for a colour, 9 for another value).
[[nodiscard]] std::int32_t ReadImageSettings(const pugi::xml_node& image, ImageSettings& out);

}  // namespace vex
