// The undoable change of a picture's visibility.
#include "shapes/picture/CmdImageVisibility.h"

#include "shapes/picture/CmdImageEffect.h"
#include "shapes/picture/Image.h"

kCmdImageVisibility::kCmdImageVisibility(kDrawing* drawing, const ShapeIdPath& path,
                                         unsigned labelId, std::int64_t timeStamp,
                                         std::uint16_t flags, std::int16_t previous,
                                         std::int16_t next)
    : kCmd(drawing, path, labelId, L""),
      timeStamp_(timeStamp),
      flags_(flags),
      previous_(previous),
      next_(next) {}

int kCmdImageVisibility::Do(kEventContext& context) { return Apply(context, next_); }

void kCmdImageVisibility::Undo(kEventContext& context) { (void)Apply(context, previous_); }

int kCmdImageVisibility::CanMerge(kCmd& next) {
  const auto* other = dynamic_cast<const kCmdImageVisibility*>(&next);
  if (other == nullptr) return 0;
  return (flags_ & kCmdImageEffect::kFlagAbsorbs) != 0 &&
                 (other->flags_ & kCmdImageEffect::kFlagContinues) != 0
             ? 1
             : 0;
}

void kCmdImageVisibility::Merge(kCmd& next) {
  const auto* other = dynamic_cast<const kCmdImageVisibility*>(&next);
  if (other == nullptr) return;
  next_ = other->next_;
  flags_ = other->flags_;
}

int kCmdImageVisibility::Apply(kEventContext& context, std::int16_t value) {
  auto* picture = dynamic_cast<kImage*>(Qry_Target());
  if (picture == nullptr) return 0;
  picture->SetVisibility(value);
  InvalidateShapeArea(context, *picture);
  kCmdImageEffect::DropDrawingImageCache(*this);
  return 1;
}
