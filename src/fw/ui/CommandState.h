// The state a command's update handler gives its menu items and buttons.
#pragma once

namespace fw::ui {

struct CommandState {
  bool enabled = true;
  bool checked = false;
};

}  // namespace fw::ui
