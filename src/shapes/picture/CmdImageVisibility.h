// The undoable change of a picture's visibility; merges like the effect command.
#pragma once

#include <cstdint>

#include "shapes/picture/CmdImageSetting.h"

class kCmdImageVisibility : public kCmdImageSetting<std::int16_t> {
 public:
  kCmdImageVisibility(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                      std::int64_t timeStamp, std::uint16_t flags, std::int16_t previous,
                      std::int16_t next);

 private:
  int Apply(kEventContext& context, const std::int16_t& value) override;
};
