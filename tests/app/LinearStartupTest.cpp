// The started program reaches the linear shape: its classes are registered and the model's
// linear hooks are installed, so an outline's shape wrapper and a drawing's default line are
// linear shapes.
#include <gtest/gtest.h>

#include <memory>

#include "app/AppCommon.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Profile.h"
#include "fw/core/RuntimeClass.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/shape/LinearHooks.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/linear/OlWrap.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace app_linear_startup_test {
namespace {

class LinearStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    fw::MessageBox::SetHandler([](const std::wstring&, unsigned) { return fw::kIdOk; });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    fw::Profile::SetPath(L"");
  }

  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  test::EnvVar platform_{"QT_QPA_PLATFORM", nullptr};
  char name_[7] = "embrix";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
};

TEST_F(LinearStartupTest, TheStartedProgramKnowsTheLinearShapeAndItsHooks) {
  // Each case runs in a process of its own: nothing has installed the hooks yet.
  ASSERT_EQ(LinearHooks::Get().fromOutline, nullptr);
  CAppCommon app;
  ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
  app.InitGlobals();

  for (const char* name : {"kLnWrap", "olWrap"}) {
    const fw::RuntimeClass* found = fw::FindRuntimeClass(name);
    ASSERT_NE(found, nullptr) << name;
    ASSERT_NE(found->create, nullptr) << name;
  }
  const LinearHooks& hooks = LinearHooks::Get();
  EXPECT_NE(hooks.fromOutline, nullptr);
  EXPECT_NE(hooks.line, nullptr);
  EXPECT_NE(hooks.defaultLine, nullptr);
  EXPECT_NE(hooks.dimensionLine, nullptr);

  const std::unique_ptr<kShape> wrapper = olLn(SPoint(0, 0), SPoint(100, 0)).NewShapeWrapper();
  EXPECT_NE(dynamic_cast<kLnWrap*>(wrapper.get()), nullptr);
  kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  EXPECT_NE(dynamic_cast<kLnWrap*>(drawing.NewDefaultLine(0).get()), nullptr);
}

}  // namespace
}  // namespace app_linear_startup_test
