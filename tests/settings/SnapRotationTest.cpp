// Tests of rotation snapping: the default tolerance, a tolerance from the profile, the
// unsigned reading of the setting, and the run without a settings store.
#include "settings/SnapRotation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_snap_rotation_test {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

// A settings store over a profile file with the given content.
class SnapRotationTest : public ::testing::Test {
 protected:
  void UseProfile(const std::string& content) {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", content));
    settings_ = std::make_unique<CKVSettings>();
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

struct Case {
  double angle;
  double expected;
};

TEST_F(SnapRotationTest, DefaultToleranceIsThreeDegrees) {
  UseProfile("[Other]\nKey=1\n");
  const Case cases[] = {
      {0.05, 0.0},  // under 3 degrees
      {-0.05, 0.0},
      {0.06, 0.06},                            // over 3 degrees
      {3 * kDegreeFactor, 3 * kDegreeFactor},  // the comparison is strict
      {1.55, kHalfPi},
      {3.1, kPi},
      {4.7, 4.712388975},
      {6.25, 0.0},  // near the full turn
      {2.0, 2.0},
  };
  for (const auto& c : cases) EXPECT_EQ(SnapRotationAngle(c.angle), c.expected) << c.angle;
}

TEST_F(SnapRotationTest, ToleranceFromSetting) {
  UseProfile("[Snap]\nRotationDegrees=10\n");
  const Case cases[] = {
      {0.15, 0.0},   // 8.6 degrees
      {0.18, 0.18},  // 10.3 degrees
      {1.45, kHalfPi},
      {6.15, 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(SnapRotationAngle(c.angle), c.expected) << c.angle;
}

TEST_F(SnapRotationTest, NegativeSettingIsAHugeUnsignedTolerance) {
  UseProfile("[Snap]\nRotationDegrees=-1\n");
  EXPECT_EQ(SnapRotationAngle(2.0), 0.0);
}

TEST(SnapRotationWithoutStore, UsesDefaultAndLogsOnce) {
  test::TempTree tree;
  Log::Initialize(Log::GetLogger(), tree.Path("logs"), L"");
  ASSERT_EQ(CKVSettings::Instance(), nullptr);
  EXPECT_EQ(SnapRotationAngle(0.05), 0.0);
  EXPECT_EQ(SnapRotationAngle(0.06), 0.06);
  const auto lines = test::LogLinesContaining("Settings store not available");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[WRN ]"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("SnapRotationAngle"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace settings_snap_rotation_test
