// The state a command's update handler gives its menu items and buttons.
#pragma once

#include <string>

namespace fw::ui {

struct CommandState {
  // What kind of element asks; the handler may answer differently for each.
  enum class Element { kOther, kMenuItem, kButton };

  bool enabled = true;
  bool checked = false;
  Element element = Element::kOther;
  // A new caption for a button; empty leaves the caption as it is.
  std::wstring text;
  // A menu item is taken out of its menu.
  bool remove = false;
};

}  // namespace fw::ui
