// The program's command ids of the editor page's commands, in the table's order: the ribbon's
// drawing tools, editing, arrangement, zoom and view commands that the page runs.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace svg {

// The 65 pairs {command id, page command name}.
[[nodiscard]] const std::vector<std::pair<int, std::wstring>>& EditorCommandIds();
// The ids the view hands to the page when executed (the others are only updated or have
// handlers of their own).
[[nodiscard]] const std::vector<unsigned>& PageCommandIds();
// The ids whose ribbon state follows the page's reports.
[[nodiscard]] const std::vector<unsigned>& PageUpdateIds();

}  // namespace svg
