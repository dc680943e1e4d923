// Picture files for the picture tests: made by GraphicsMagick ("gm convert"), tagged by
// exiftool, and read back as bytes; pictures encoded in memory. Tests look the tools up with
// PYR_REQUIRE_TOOL first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/ISImageEx.h"
#include "foundation/ImageKitDest.h"
#include "support/OutsideTool.h"

namespace test {

// A picture to make: width x height of one colour, with an optional rectangle (left, top,
// right, bottom, inclusive) of a second colour over it.
struct PictureRecipe {
  PictureRecipe(int w, int h, std::string c) : width(w), height(h), colour(std::move(c)) {}
  // The rectangle of the second colour.
  PictureRecipe& WithBox(std::string c, int left, int top, int right, int bottom) {
    boxColour = std::move(c);
    boxLeft = left;
    boxTop = top;
    boxRight = right;
    boxBottom = bottom;
    return *this;
  }
  PictureRecipe& As(std::string prefix) {
    format = std::move(prefix);
    return *this;
  }

  int width = 0;
  int height = 0;
  std::string colour = "gray50";
  std::string boxColour;  // empty: no rectangle
  int boxLeft = 0;
  int boxTop = 0;
  int boxRight = 0;
  int boxBottom = 0;
  int quality = 95;    // JPEG quality
  std::string format;  // gm's format prefix ("png32"); empty: by the extension
};

// Writes the picture in the format of the path's extension. False when gm fails.
[[nodiscard]] inline bool MakePicture(const std::filesystem::path& path,
                                      const PictureRecipe& recipe) {
  std::vector<std::string> args = {
      "gm", "convert", "-size", std::to_string(recipe.width) + "x" + std::to_string(recipe.height),
      "xc:" + recipe.colour};
  if (!recipe.boxColour.empty()) {
    args.insert(
        args.end(),
        {"-fill", recipe.boxColour, "-draw",
         "rectangle " + std::to_string(recipe.boxLeft) + "," + std::to_string(recipe.boxTop) + " " +
             std::to_string(recipe.boxRight) + "," + std::to_string(recipe.boxBottom)});
  }
  const std::string out =
      recipe.format.empty() ? path.string() : recipe.format + ":" + path.string();
  args.insert(args.end(), {"-quality", std::to_string(recipe.quality), out});
  return RunTool(args).status == 0 && std::filesystem::exists(path);
}

// Runs exiftool on the file in place with the arguments ("-GPSLatitude=47.5", ...). False when
// it fails.
[[nodiscard]] inline bool TagExif(const std::filesystem::path& path,
                                  const std::vector<std::string>& tags) {
  std::vector<std::string> args = {"exiftool", "-q", "-overwrite_original"};
  args.insert(args.end(), tags.begin(), tags.end());
  args.push_back(path.string());
  return RunTool(args).status == 0;
}

// The file's bytes; empty when it cannot be read.
[[nodiscard]] inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

// The image encoded as a file of that kind (CISImageEx::kKindPng, ...), in memory.
[[nodiscard]] inline std::vector<std::uint8_t> Encoded(const CISImageEx& image, unsigned kind) {
  ImageKitDest dest;
  EXPECT_EQ(image.WriteImage(dest, kind), 0u);
  return dest.Bytes();
}

}  // namespace test
