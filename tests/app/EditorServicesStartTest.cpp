// The started program has the editor core's services: shapes copied from a layer reach its
// clipboard under the private shapes format and as a picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DravelinApp.h"
#include "fw/ui/MainWindow.h"
#include "model/cmd/EditorServices.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace {

// Starts the program through InitInstance, copies one of two boxes on a layer through the layer's
// manager, and reads the outcome from the clipboard of the editor services. The fixture's
// environment variables are set before the test body runs, so InitInstance already sees them.
// BoxShape supplies just the bounding rectangle that it was built with.
class BoxShape : public kShape {
 public:
  explicit BoxShape(const LRect& rect) : rect_(rect) {}
  [[nodiscard]] LRect Qry_BoundRect() const override { return rect_; }

 private:
  LRect rect_;
};

class EditorServicesStartTest : public ::testing::Test {
 protected:
  // Declared ahead of config_, whose initializer reads the tree's root; members are initialized in
  // declaration order.
  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
  test::EnvVar platform_{"QT_QPA_PLATFORM", "offscreen"};
  test::EnvVar hook_{"PYRELTA_EXIT_WHEN_SHOWN", nullptr};
  // Six letters plus the terminating null fill the seven chars; the array is writable because argv
  // takes char*, not const char*.
  char name_[7] = "embrix";
};

TEST_F(EditorServicesStartTest, CopiedShapesReachTheStartedProgramsClipboard) {
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  // The pointer form of dynamic_cast gives null for another implementation, so the assertion below
  // stops the test before services is used.
  auto* services = dynamic_cast<HeadlessEditorServices*>(&EditorServices::Get());
  ASSERT_NE(services, nullptr);

  kDrawing drawing(L"Diagram 1", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  kLayer* layer = drawing.AddLayer(std::make_unique<kLayer>(L"Symbols"));
  const std::int32_t a = layer->AddShape(std::make_unique<BoxShape>(LRect{0, 100, 100, 0}), 1);
  layer->AddShape(std::make_unique<BoxShape>(LRect{200, 100, 300, 0}), 1);
  SDC dc;
  dc.scale = drawing.Qry_Scale();
  layer->Manager().CopyShapesBitmap(dc, drawing, L"Symbols", {a});
  const auto items = services->Qry_Clipboard();
  const kGlobals* globals = kGlobalOptions::Current();
  ASSERT_NE(globals, nullptr);
  bool data = false;
  bool picture = false;
  for (const ClipboardItem& item : items) {
    // Items may come in whatever order, since |= keeps an earlier match. An item of exactly 24
    // bytes does not count.
    data |= item.format == globals->clipboardFormats[1] && item.data.size() > 24;
    picture |= item.format == EditorServices::kDibFormat && item.data.size() > 40;
  }
  EXPECT_EQ(globals->clipboardFormats[1], L"QTV163_Shape");
  EXPECT_TRUE(data);
  EXPECT_TRUE(picture);

  // Closed before Run is entered, as nothing later in the test would close the window.
  app.MainWindow()->Close();
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
