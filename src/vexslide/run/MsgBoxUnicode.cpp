// The run's message box and its window-half hook.
#include "vexslide/run/MsgBoxUnicode.h"

#include <cstdio>
#include <string>

#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"

namespace vex {

namespace {

MessageBoxHandler& BoxHandler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

int MsgBoxUnicode(std::wstring_view text, unsigned style, std::wstring_view title) {
  const std::wstring_view shownTitle = title.empty() ? kProgramTitle : title;
  if (BoxHandler()) return BoxHandler()(text, style, shownTitle);
  WriteStderrLine(std::wstring(shownTitle) + L": " + std::wstring(text));
  return fw::kIdOk;
}

void WriteStderrLine(std::wstring_view text) {
  const std::string line = fw::WideToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { BoxHandler() = std::move(handler); }

}  // namespace vex
