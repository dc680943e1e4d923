// The formatting buttons of the text dialogs and the text page: each is checkable, named by its
// command id and shows as tool tip the command's string after its first line break (at most 80
// characters). A button with id 0 stands for a separator.
#pragma once

#include <functional>
#include <vector>

class QToolBar;

struct TextToolButton {
  unsigned id;
  const wchar_t* text;
  std::function<void()> run;
};

// Adds the buttons to the bar in order.
void AddTextToolButtons(QToolBar& bar, const std::vector<TextToolButton>& buttons);
