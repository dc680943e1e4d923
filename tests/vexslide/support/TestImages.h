// Test images made by GraphicsMagick ("gm convert") and pixels read back through ImageMagick
// ("identify", "convert"): a picture of a given size and colour, its size and one pixel.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace test {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// Writes a width x height picture in colour (any colour gm knows: "red", "#336699") to path,
// in the format of its extension; pattern "gradient" draws a top-to-bottom gradient from
// colour to white instead. False when gm is missing or fails.
[[nodiscard]] bool MakeTestImage(const std::filesystem::path& path, int width, int height,
                                 std::string_view colour = "gray50",
                                 std::string_view pattern = "plain");
// "<width>x<height>" of an image file as identify reads it; empty when it cannot.
[[nodiscard]] std::string IdentifySize(const std::filesystem::path& path);
// The colour of pixel (x, y) of an image file; none when it cannot be read.
[[nodiscard]] std::optional<Rgb> PixelAt(const std::filesystem::path& path, int x, int y);
// True when every component of a is within tolerance of b's.
[[nodiscard]] bool Near(const Rgb& a, const Rgb& b, int tolerance = 24);

}  // namespace test
