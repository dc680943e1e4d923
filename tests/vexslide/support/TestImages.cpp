// Test pictures through GraphicsMagick, sizes and pixels through ImageMagick.
#include "vexslide/support/TestImages.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/OutsideTool.h"

namespace test {

// Runs command line tools to make pictures and to read them back, judging each run by its exit
// status. Creation also requires the file to exist afterwards, while the readers turn a failed run
// into an empty result.
bool MakeTestImage(const std::filesystem::path& path, int width, int height,
                   std::string_view colour, std::string_view pattern) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string source = pattern == "gradient" ? "gradient:" + std::string(colour) + "-white"
                                                   : "xc:" + std::string(colour);
  const ToolResult result = RunTool({"gm", "convert", "-size", size, source, path.string()});
  return result.status == 0 && std::filesystem::exists(path);
}

std::string IdentifySize(const std::filesystem::path& path) {
  // "[0]" picks the first image of the file, so one with several frames still gives a single size.
  const ToolResult result = RunTool({"identify", "-format", "%wx%h", path.string() + "[0]"});
  if (result.status != 0) return {};
  return result.out;
}

std::optional<Rgb> PixelAt(const std::filesystem::path& path, int x, int y) {
  const std::string crop = "1x1+" + std::to_string(x) + "+" + std::to_string(y);
  // Cuts out one pixel and prints its channels, which run from 0 to 1, as rounded integers: 0.5
  // becomes int(127.5 + .5) = 128.
  const ToolResult result =
      RunTool({"convert", path.string() + "[0]", "-crop", crop, "+repage", "-depth", "8", "-format",
               "%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]", "info:"});
  if (result.status != 0) return std::nullopt;
  Rgb rgb;
  if (std::sscanf(result.out.c_str(), "%d,%d,%d", &rgb.r, &rgb.g, &rgb.b) != 3) {
    return std::nullopt;
  }
  return rgb;
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace test
