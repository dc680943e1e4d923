// Decoding the framer's input picture, scaled and cut for its image area, and a band graphic
// scaled to its height; both through the image object.
#pragma once

#include <cstdint>
#include <filesystem>

#include "foundation/ISImageEx.h"
#include "vexslide/framer/FrameSettings.h"

namespace vex {

// The input at 24 bits a pixel, scaled and cut by the strategy for an area of areaWidth x
// areaHeight; atX and atY place it in the area. A JPEG decodes at the smallest reduced scale
// that still covers the area. Answers kFramerOk, 4 when the file is missing or no image the
// framer decodes, 3 when it is no regular readable file or its reading fails.
[[nodiscard]] std::int32_t LoadPicture(const std::filesystem::path& path, ScaleStrategy strategy,
                                       int areaWidth, int areaHeight, CISImageEx& picture, int& atX,
                                       int& atY);

// The graphic, a regular file of any kind the image object reads, at 32 bits with its alpha,
// scaled with its ratio kept to at most maxWidth x maxHeight; false when it is no regular file
// or cannot be read or decoded.
[[nodiscard]] bool LoadGraphic(const std::filesystem::path& path, int maxWidth, int maxHeight,
                               CISImageEx& graphic);

}  // namespace vex
