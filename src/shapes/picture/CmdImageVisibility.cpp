#include "shapes/picture/CmdImageVisibility.h"
#include "shapes/picture/Pending.h"

kCmdImageVisibility::kCmdImageVisibility(kDrawing* drawing, const ShapeIdPath& path,
                                         unsigned labelId, std::int64_t timeStamp,
                                         std::uint16_t flags, std::int16_t previous,
                                         std::int16_t next)
    : kCmd(drawing, path, labelId, L""),
      timeStamp_(timeStamp),
      flags_(flags),
      previous_(previous),
      next_(next) {}
int kCmdImageVisibility::Do(kEventContext&) { PendingPicture("x"); }
void kCmdImageVisibility::Undo(kEventContext&) { PendingPicture("x"); }
int kCmdImageVisibility::CanMerge(kCmd&) { PendingPicture("x"); }
void kCmdImageVisibility::Merge(kCmd&) { PendingPicture("x"); }
int kCmdImageVisibility::Apply(kEventContext&, std::int16_t) { PendingPicture("x"); }
