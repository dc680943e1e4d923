// Test helper: an application object for the fw/ui tests; windows go to Qt's offscreen platform.
#pragma once

#include <cstdlib>
#include <memory>

#include "fw/ui/Application.h"

namespace test {

inline std::unique_ptr<fw::ui::Application> MakeTestApp(bool withUi) {
  static int argc = 1;
  static char name[] = "fw_ui_test";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return std::make_unique<fw::ui::Application>(argc, argv, withUi);
}

}  // namespace test
