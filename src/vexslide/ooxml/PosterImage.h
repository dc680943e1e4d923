// The poster frame a video shows before it plays: a dark panel with a light play triangle.
#pragma once

#include <string>

#include "vexslide/ooxml/ImageProbe.h"

namespace vex::ooxml {

// A PNG at the ratio of the video's size, its longer side at most kPosterMaxSide pixels.
inline constexpr int kPosterMaxSide = 640;
[[nodiscard]] std::string DrawPoster(PixelSize video);

}  // namespace vex::ooxml
