// The globals' check-box images as the model's bitmap shapes, read at the globals' creation.
#include "model/shape/CheckBoxBitmaps.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/ModelHooks.h"
#include "model/shape/BM.h"
#include "settings/ConfigMgr.h"
#include "settings/Globals.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace model_shape_check_box_bitmaps_test {
namespace {

// A fresh per-user folder; the program folder is the build tree with its resources.
class CheckBoxBitmapsTest : public ::testing::Test {
 protected:
  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", (tree_.Root() / "config").string()};
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
};

TEST_F(CheckBoxBitmapsTest, TheShippedImagesAreReadUnselectableAtCreation) {
  InstallModelHooks();
  CConfigMgr config;
  kGlobals& g = config.Globals();
  EXPECT_EQ(kCheckBoxBitmaps::Of(g), nullptr);
  ASSERT_TRUE(g.Create());
  const kCheckBoxBitmaps* images = kCheckBoxBitmaps::Of(g);
  ASSERT_NE(images, nullptr);
  ASSERT_TRUE(images->checkBoxUnchecked && images->checkBoxChecked);
  EXPECT_EQ(images->checkBoxChecked->Width(), 13);
  EXPECT_FALSE(images->checkBoxChecked->Qry_Flag(1, 4096));
}

}  // namespace
}  // namespace model_shape_check_box_bitmaps_test
