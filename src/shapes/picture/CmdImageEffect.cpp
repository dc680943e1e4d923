#include "shapes/picture/CmdImageEffect.h"
#include "shapes/picture/Pending.h"

kCmdImageEffect::kCmdImageEffect(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                                 std::int64_t timeStamp, std::uint16_t flags,
                                 const Values& previous, const Values& next)
    : kCmd(drawing, path, labelId, L""),
      timeStamp_(timeStamp),
      flags_(flags),
      previous_(previous),
      next_(next) {}
int kCmdImageEffect::Do(kEventContext&) { PendingPicture("x"); }
void kCmdImageEffect::Undo(kEventContext&) { PendingPicture("x"); }
int kCmdImageEffect::CanMerge(kCmd&) { PendingPicture("x"); }
void kCmdImageEffect::Merge(kCmd&) { PendingPicture("x"); }
int kCmdImageEffect::Apply(kEventContext&, const Values&) { PendingPicture("x"); }
