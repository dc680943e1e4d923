// The media of a picture element: the video it embeds (a:videoFile and the p14:media extension,
// both naming one media part), and what the media part tells of the video.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "vexslide/ooxml/ImageProbe.h"

namespace vex {
class Slide;
}

namespace vex::ooxml {

inline constexpr std::string_view kRelVideo =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/video";
inline constexpr std::string_view kRelMedia =
    "http://schemas.microsoft.com/office/2007/relationships/media";
inline constexpr const char* kNsP14 = "http://schemas.microsoft.com/office/powerpoint/2010/main";
inline constexpr const char* kMediaExtUri = "{DAA4B4D9-6ED7-4367-BE25-65F1D0DF4F3C}";

// The size a video takes when the file does not tell, in pixels.
inline constexpr PixelSize kDefaultVideoSize{640, 480};

// True for a p:pic that plays a video or sound.
[[nodiscard]] bool IsMediaElement(pugi::xml_node element);
// The media part the element embeds (the extension's, else the video file's); empty when it
// names none of the slide's parts.
[[nodiscard]] std::string MediaPartOf(Slide& slide, pugi::xml_node element);
// The video's size in pixels as its part tells it, else kDefaultVideoSize.
[[nodiscard]] PixelSize NaturalVideoSize(Slide& slide, pugi::xml_node element);
// The video's length in milliseconds; -1 when its part does not tell.
[[nodiscard]] std::int64_t VideoMilliseconds(Slide& slide, pugi::xml_node element);

}  // namespace vex::ooxml
