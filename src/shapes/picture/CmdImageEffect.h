// The undoable change of a picture's brightness, contrast and midtones; a slider drag merges
// into one action (kCmdImageSetting).
#pragma once

#include <array>
#include <cstdint>

#include "shapes/picture/CmdImageSetting.h"

class kCmdImageEffect : public kCmdImageSetting<std::array<std::int16_t, 3>> {
 public:
  // Brightness, contrast, midtones.
  using Values = std::array<std::int16_t, 3>;

  kCmdImageEffect(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                  std::int64_t timeStamp, std::uint16_t flags, const Values& previous,
                  const Values& next);

  // After a picture command's change: a target on the layer named "Image" makes the drawing drop
  // its cached image.
  static void DropDrawingImageCache(const kCmd& command);
  // Whether the command's target lies on the layer named "Image".
  [[nodiscard]] static bool OnImageLayer(const kCmd& command);

 private:
  int Apply(kEventContext& context, const Values& values) override;
};
