// The run's message box: Unicode text shown with a style and a title, through the window half's
// handler when one is installed, else written to standard error.
#pragma once

#include <functional>
#include <string_view>

namespace vex {

// The Unicode message box: text, style flags (0 OK, 16 error icon, 64 information icon), a
// title (empty: the program's title). Answers the button chosen (1 = OK).
int MsgBoxUnicode(std::wstring_view text, unsigned style, std::wstring_view title);

// The program's title on message boxes: "vexslide".
inline constexpr std::wstring_view kProgramTitle = L"vexslide";

// Installed by the window half when there is a display; without one the box's title and text
// go to standard error and the answer is OK.
using MessageBoxHandler =
    std::function<int(std::wstring_view text, unsigned style, std::wstring_view title)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// One line of the run's texts on standard error, where they go without a display.
void WriteStderrLine(std::wstring_view text);

}  // namespace vex
