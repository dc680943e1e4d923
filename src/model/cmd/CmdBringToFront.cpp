// The bring-to-front command.
#include "model/cmd/CmdBringToFront.h"

kCmdBringToFront::kCmdBringToFront(kShape* target, std::int32_t shapeId, std::wstring_view label)
    : kCmd(target, shapeId, kLabelId, label) {}

kCmdBringToFront::~kCmdBringToFront() = default;
