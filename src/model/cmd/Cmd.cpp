// Base of the editor's commands.
#include "model/cmd/Cmd.h"

#include "fw/core/StringTable.h"

kCmd::kCmd(kShape* target, std::int32_t shapeId, unsigned labelId, std::wstring_view label)
    : target_(target),
      idPath_{shapeId},
      label_(label.empty() ? fw::StringTable::Load(labelId) : std::wstring(label)) {}

kCmd::~kCmd() = default;
