// Fitting a picture's size into a box.
#include <gtest/gtest.h>

#include "shapes/picture/Image.h"

namespace shapes_picture_fit_size_to_box_test {
namespace {

struct FitCase {
  const char* name;
  SPoint size;
  std::int32_t boxWidth;
  std::int32_t boxHeight;
  SPoint expected;
};

class FitSizeToBoxTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitSizeToBoxTest, KeepsTheAspectInsideTheBox) {
  const FitCase& c = GetParam();
  const SPoint fitted = FitSizeToBox(c.size, c.boxWidth, c.boxHeight);
  EXPECT_EQ(fitted.x, c.expected.x);
  EXPECT_EQ(fitted.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitSizeToBoxTest,
    testing::Values(FitCase{"Wide", {400, 100}, 200, 200, {200, 50}},
                    FitCase{"Tall", {100, 400}, 200, 200, {50, 200}},
                    // 300 x 200 into 100 x 100: 66.67 rounds to 67.
                    FitCase{"RoundsUpAboveHalf", {300, 200}, 100, 100, {100, 67}},
                    // 3 x 1 into 5 x 5: 1.666 -> 2; 1 x 2 into 3 x 3: 1.5 goes toward zero.
                    FitCase{"HalfGoesTowardZero", {2, 1}, 3, 3, {3, 1}},
                    FitCase{"SameAspect", {50, 25}, 100, 50, {100, 50}},
                    FitCase{"ZeroWidthIsTheBox", {0, 10}, 80, 60, {80, 60}},
                    FitCase{"NegativeIsTheBox", {-5, 10}, 80, 60, {80, 60}},
                    // 1 x 1000 into 100 x 100: the width rounds to 0, so the box.
                    FitCase{"VanishingSideIsTheBox", {1, 1000}, 100, 100, {100, 100}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shapes_picture_fit_size_to_box_test
