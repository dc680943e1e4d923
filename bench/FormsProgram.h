// The program's pieces a forms benchmark runs on: the application (Qt's offscreen platform
// without a display), a quiet log, the English resources and settings, the model hooks, the
// form items and their editors. The run ends with a message when the resources are missing.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "formviews/FormEditors.h"
#include "foundation/Log.h"
#include "fw/ui/Application.h"
#include "support/FramePrograms.h"

namespace bench {

class FormsProgram {
 public:
  FormsProgram(int& argc, char** argv) : app_(PickPlatform(argc), argv, true) {
    Log::GetLogger().SetSeverityMask(0);
    if (!program_.Loaded()) {
      std::fprintf(stderr, "benchmark setup failed: no resource library\n");
      std::exit(2);
    }
    program_.globals.RefreshIniSettings();
    CDravelinDoc::InstallModelHooks();
    InstallFormItems();
    InstallFormEditors();
  }
  [[nodiscard]] test::EnglishProgram& Program() { return program_; }

 private:
  static int& PickPlatform(int& argc) {
    if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return argc;
  }
  fw::ui::Application app_;
  test::EnglishProgram program_;
};

}  // namespace bench
