// Videos in shape filling: the media object on the slide that held the template shape, shrunk
// evenly into the shape's box when wider or taller (its ratio kept), left at its size when it
// fits or the box has no width or height (logged), in front, playing as the slide is shown;
// the result stays false.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "vexslide/builder/ShapeFill.h"
#include "vexslide/ooxml/AnimationSettings.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"
#include "TestTreePaths.h"

namespace vexslide_builder_video_fill_test {
namespace {

using Box = std::array<float, 4>;  // left, top, width, height

// 320 x 240 pixels: 240 x 180 points.
const std::wstring kClip = L"" PYR_SOURCE_TREE "/tests/fixtures/vexslide/media/clip.mp4";

// The template shape goes on slide 1 while slide 2 stays last, so a video put on the deck's last
// slide instead of the shape's own one would show. All cases in a test share this one deck and
// log.
class VideoFillTest : public ::testing::Test {
 protected:
  VideoFillTest() {
    builder_.AddSlide();
    builder_.AddSlide();
    slide_ = &builder_.Slide(1);
  }

  void AddShape(const Box& box) {
    shape_ = &slide_->Shapes().AddShape(1, box[0], box[1], box[2], box[3]);
    shape_->SetName(L"Video");
  }
  // The form item's second field is the name AddShape gave the shape. The call may replace shape_
  // itself: afterwards the tests read the media object through it, not the template shape.
  bool Update(const std::wstring& path) {
    store_.CurrentFormItem() = {L"1", L"Video", path, L"fiVideo", L"0"};
    return vex::UpdateShape(store_, log_, builder_.Deck(), slide_, shape_);
  }

  test::TemplateBuilder builder_;
  test::RecordingLog log_;
  vex::FormItemInfoCls store_;
  vex::Slide* slide_ = nullptr;
  vex::Shape* shape_ = nullptr;
};

TEST_F(VideoFillTest, TheVideoEndsInsideItsBoxAndPlaysOnEntry) {
  struct Case {
    const char* name;
    Box box;
    Box placed;
    bool logged;
  };
  // The clip is 240 x 180 points and the smaller of the two ratios decides. For 120 x 120 they are
  // 0.5 and 0.67, so it becomes 120 x 90; for 160 x 400 the width gives 2/3, so 160 x 120. A box
  // of 400 x 300 would allow enlarging, but the clip keeps its size.
  const std::vector<Case> cases = {
      {"wider and taller", {36, 36, 120, 120}, {36, 36, 120, 90}, false},
      {"taller", {10, 20, 400, 90}, {10, 20, 120, 90}, false},
      {"wider", {36, 36, 160, 400}, {36, 36, 160, 120}, false},
      {"fits", {36, 36, 400, 300}, {36, 36, 240, 180}, false},
      {"no width", {36, 36, 0, 120}, {36, 36, 240, 180}, true},
      {"no height", {36, 36, 120, 0}, {36, 36, 240, 180}, true},
  };
  for (const Case& c : cases) {
    AddShape(c.box);
    // Counted before the update and compared after it, to prove that the other slide gained
    // nothing.
    const int lastSlideShapes = builder_.Slide(2).Shapes().Count();
    EXPECT_FALSE(Update(kClip)) << c.name;
    ASSERT_NE(shape_, nullptr) << c.name;
    EXPECT_EQ(slide_->Shapes().Find(L"Video"), nullptr) << c.name;
    EXPECT_EQ(shape_->Type(), vex::kShapeMedia) << c.name;
    EXPECT_EQ(&shape_->Owner(), &builder_.Slide(1)) << c.name;
    EXPECT_EQ(builder_.Slide(2).Shapes().Count(), lastSlideShapes) << c.name;
    EXPECT_NEAR(shape_->Left(), c.placed[0], 0.01) << c.name;
    EXPECT_NEAR(shape_->Top(), c.placed[1], 0.01) << c.name;
    EXPECT_NEAR(shape_->Width(), c.placed[2], 0.01) << c.name;
    EXPECT_NEAR(shape_->Height(), c.placed[3], 0.01) << c.name;
    vex::Shapes& shapes = slide_->Shapes();
    // Shapes are stacked in collection order, so the last item is the one in front.
    EXPECT_EQ(&shapes.Item(shapes.Count()), shape_) << c.name;
    vex::AnimationSettings animation = shape_->AnimationSettings();
    EXPECT_TRUE(animation.PlaySettings().PlayOnEntry()) << c.name;
    EXPECT_EQ(animation.AdvanceMode(), vex::kAdvanceOnTime) << c.name;
    EXPECT_FLOAT_EQ(animation.AdvanceTime(), 0) << c.name;
    // This has to stop the test on a wrong count, as the block below reads the first line.
    ASSERT_EQ(log_.lines.size(), c.logged ? 1U : 0U) << c.name << "\n" << log_.Text();
    if (c.logged) {
      EXPECT_TRUE(log_.lines[0].starts_with(L"FormItemInfoCls::UpdateShape - 1006 (")) << c.name;
      EXPECT_NE(log_.lines[0].find(L"keeps its size"), std::wstring::npos) << c.name;
    }
    // The cases share one slide and one log. Both the line and the media must go, or the next case
    // would count an old message.
    log_.lines.clear();
    shape_->Delete();
  }
}

// The failure reaches the caller as a code and writes no log line. By then the template shape is
// already gone from the slide, so a caller can't expect to find it again.
TEST_F(VideoFillTest, AVideoThatCannotBeEmbeddedPassesItsFailureOn) {
  AddShape({36, 36, 120, 120});
  EXPECT_EQ(test::FailureOf([&] { (void)Update(L"/nonexistent/clip.mp4"); }),
            vex::kErrFileNotFound);
  EXPECT_EQ(slide_->Shapes().Find(L"Video"), nullptr);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

}  // namespace
}  // namespace vexslide_builder_video_fill_test
