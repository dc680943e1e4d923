// The kind of a video file told by its first bytes, and what an ISO media file tells of itself:
// the size of its first visible track and its length. Every read is bounded by the bytes present.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vexslide/ooxml/ImageProbe.h"

namespace vex::ooxml {

struct VideoKind {
  std::string_view extension;    // "mp4", "mov", "avi", "wmv", "mpg"
  std::string_view contentType;  // "video/mp4", ...
};

// ISO base media (MP4, M4V, QuickTime, also QuickTime starting with its movie box) with a video
// track, AVI, ASF/WMV or an MPEG program stream; none for anything else (ISO pictures and sound
// files included).
[[nodiscard]] std::optional<VideoKind> ProbeVideoKind(std::string_view bytes);
// The display width and height of the first track whose header gives a non-zero size, sides
// swapped when its matrix turns it a quarter (ISO files only).
[[nodiscard]] std::optional<PixelSize> ProbeVideoSize(std::string_view bytes);
// The length in milliseconds from the movie header, or from the fragments' header when the
// movie header gives 0; none when neither tells (ISO files only).
[[nodiscard]] std::optional<std::int64_t> ProbeVideoMilliseconds(std::string_view bytes);

}  // namespace vex::ooxml
