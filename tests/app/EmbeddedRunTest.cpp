// Starts with the OLE switches: the embedded-run flag is set, no window is made, the missing OLE
// server is logged and the run ends cleanly, with or without a display.
#include <gtest/gtest.h>

#include <string>

#include "app/DravelinApp.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace app_embedded_run_test {
namespace {

TEST(EmbeddedRun, OleSwitchesSetTheFlagAndShowNoWindow) {
  struct Case {
    const char* platform;  // null: no display
    std::string arg;
    bool embedded;
  };
  const Case cases[] = {
      {"offscreen", "/Embedding", true}, {"offscreen", "-Automation", true},
      {nullptr, "/embedding", true},     {nullptr, "/AUTOMATION", true},
      {nullptr, "/Embeddings", false},
  };
  test::TempTree tree;
  test::EnvVar config{"XDG_CONFIG_HOME", tree.Root().string()};
  const auto records = [](const char* text) { return test::LogLinesContaining(text).size(); };
  for (const auto& c : cases) {
    const std::size_t ran = records("Application was run with /Embedding or /Automation");
    const std::size_t ole = records("OLE server: not available");
    test::EnvVar program{"PYRELTA_PROGRAM_DIR", nullptr};
    test::EnvVar display{"DISPLAY", nullptr};
    test::EnvVar wayland{"WAYLAND_DISPLAY", nullptr};
    test::EnvVar platform{"QT_QPA_PLATFORM", c.platform};
    char name[] = "embrix";
    std::string arg = c.arg;
    char* argv[] = {name, arg.data(), nullptr};
    int argc = 2;
    CDravelinApp app;
    const bool keepsRunning = app.InitInstance(argc, argv);
    EXPECT_EQ(app.IsEmbeddedRun(), c.embedded) << c.arg;
    EXPECT_EQ(app.MainWindow(), nullptr) << c.arg;
    EXPECT_EQ(app.Splash(), nullptr) << c.arg;
    if (c.embedded) {
      EXPECT_TRUE(keepsRunning) << c.arg;
      EXPECT_EQ(app.Run(), 0);
      EXPECT_EQ(records("Application was run with /Embedding or /Automation"), ran + 1);
      EXPECT_EQ(records("OLE server: not available"), ole + 1);
      EXPECT_EQ(app.ExitInstance(), 0) << c.arg;
    } else {
      // Any other lone switch is not parsed; without a display there is nothing to show.
      EXPECT_FALSE(keepsRunning) << c.arg;
      EXPECT_EQ(app.ExitInstance(), 0) << c.arg;
    }
  }
}

}  // namespace
}  // namespace app_embedded_run_test
