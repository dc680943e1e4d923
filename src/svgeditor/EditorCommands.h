// The editor page's commands as the host tracks them: the page reports each command's enabled
// and active state; the host gives each a command id of its own and toggles the grid's check.
#pragma once

#include <string>
#include <vector>

namespace svg {

struct EditorCommand {
  // The host's command id; 0 until given.
  int id = 0;
  std::wstring name;
  bool enabled = false;
  bool active = false;
  bool checked = false;
};

// The 65 commands of the page, in the page's order, all flags clear.
[[nodiscard]] std::vector<EditorCommand> MakeEditorCommandTable();

// The first command with the name or the id (a 0 id finds nothing); null when none has it.
[[nodiscard]] EditorCommand* FindEditorCommand(std::vector<EditorCommand>& table,
                                               const std::wstring& name);
[[nodiscard]] EditorCommand* FindEditorCommand(std::vector<EditorCommand>& table, int id);
[[nodiscard]] const EditorCommand* FindEditorCommand(const std::vector<EditorCommand>& table,
                                                     int id);

}  // namespace svg
