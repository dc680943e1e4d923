// The label of the action an undo of the history would take back; empty when there is none.
#pragma once

#include <cstddef>
#include <string>

#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"

namespace test {

inline std::wstring UndoLabel(const kCmdHistory& history) {
  const kCmdMachine* machine =
      history.Qry_Machine(static_cast<std::size_t>(history.Qry_UndoPosition()));
  return machine != nullptr ? machine->Qry_Label() : std::wstring();
}

}  // namespace test
