// Fuzz target of the deck layer's media probes: the input is the head of a picture or video file
// as a deck reads it before placing it. The kinds, the pixel size, the video's display size and
// its length are probed; a size that is told is positive, and no file is told both a picture
// and a video.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vexslide/ooxml/ImageProbe.h"
#include "vexslide/ooxml/MediaProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  namespace ooxml = vex::ooxml;
  const auto image = ooxml::ProbeImageKind(bytes);
  const auto pixels = ooxml::ProbePixelSize(bytes);
  if (pixels && (pixels->width <= 0 || pixels->height <= 0)) std::abort();
  const auto video = ooxml::ProbeVideoKind(bytes);
  const auto videoSize = ooxml::ProbeVideoSize(bytes);
  if (videoSize && (videoSize->width <= 0 || videoSize->height <= 0)) std::abort();
  (void)ooxml::ProbeVideoMilliseconds(bytes);
  if (image && video) std::abort();
  return 0;
}
