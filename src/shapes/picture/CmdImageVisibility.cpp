// The undoable change of a picture's visibility.
#include "shapes/picture/CmdImageVisibility.h"

#include "shapes/picture/CmdImageEffect.h"
#include "shapes/picture/Image.h"

// Sets one visibility value on the target picture, the next one for Do and the previous one for
// Undo, then invalidates its area and shares the effect command's cache drop.
kCmdImageVisibility::kCmdImageVisibility(kDrawing* drawing, const ShapeIdPath& path,
                                         unsigned labelId, std::int64_t timeStamp,
                                         std::uint16_t flags, std::int16_t previous,
                                         std::int16_t next)
    : kCmdImageSetting(drawing, path, labelId, timeStamp, flags, previous, next) {}

int kCmdImageVisibility::Apply(kEventContext& context, const std::int16_t& value) {
  auto* picture = dynamic_cast<kImage*>(Qry_Target());
  // Reached for a null target as well; nothing is invalidated and Do returns 0.
  if (picture == nullptr) return 0;
  picture->SetVisibility(value);
  InvalidateShapeArea(context, *picture);
  kCmdImageEffect::DropDrawingImageCache(*this);
  return 1;
}
