// Tests of recordings played back onto image contexts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Recording.h"

namespace fw_draw_recording_test {
namespace {

TEST(RecordingTest, PlaysBackAtAnOffset) {
  auto recording = fw::Recording::Create(50, 50);
  ASSERT_NE(recording, nullptr);
  // The context is reached through the recording, so the recording has to outlive this reference.
  fw::DeviceContext& rec = recording->Context();
  EXPECT_EQ(rec.GetKind(), fw::DeviceContext::Kind::kRecording);
  ASSERT_TRUE(rec.FillSolidRect({0, 0, 10, 10}, fw::MakeColor(255, 0, 0)));
  // The line is three units thick around y = 30, so a sample taken on that row lies inside the
  // stroke rather than on its edge.
  rec.SelectPen(fw::Pen::Create({fw::kPsSolid, {3, 0}, fw::MakeColor(0, 0, 255)}));
  rec.MoveTo({0, 30});
  rec.LineTo({50, 30});

  fw::ImageBuffer image(100, 100, 0xFFFFFFFFu);
  auto dc = fw::DeviceContext::ForImage(image);
  ASSERT_TRUE(recording->PlayOnto(*dc, 20, 20));
  // Subtracting the offset of (20, 20) gives the recorded point: (25, 25) is (5, 5), inside the
  // red square, and (40, 50) is (20, 30), on the line. (15, 15) lies left of and above the offset,
  // so it keeps the white background.
  EXPECT_EQ(dc->GetPixel({25, 25}), fw::MakeColor(255, 0, 0));
  EXPECT_EQ(dc->GetPixel({15, 15}), fw::MakeColor(255, 255, 255));
  EXPECT_EQ(dc->GetPixel({40, 50}), fw::MakeColor(0, 0, 255));
  // Played twice elsewhere: the recording is kept.
  ASSERT_TRUE(recording->PlayOnto(*dc, 60, 0));
  // With the offset (60, 0) this is recorded point (5, 5) again.
  EXPECT_EQ(dc->GetPixel({65, 5}), fw::MakeColor(255, 0, 0));
}

TEST(RecordingTest, PlaysScaledIntoARectangle) {
  auto recording = fw::Recording::Create(40, 20);
  ASSERT_NE(recording, nullptr);
  // Only the left half of the 40 by 20 recording is filled, so the right half shows whether the
  // scaling keeps proportions.
  ASSERT_TRUE(recording->Context().FillSolidRect({0, 0, 20, 20}, fw::MakeColor(255, 0, 0)));
  fw::ImageBuffer image(100, 100, 0xFFFFFFFFu);
  auto dc = fw::DeviceContext::ForImage(image);
  // Half size, the rectangle's corners given bottom first.
  ASSERT_TRUE(recording->PlayInto(*dc, {10, 20, 30, 10}));
  // The 40 by 20 recording goes into 20 by 10 pixels, so the red part covers x and y from 10 to
  // 20. (25, 15) maps back to (30, 10) in the unfilled half, and (15, 22) lies below the
  // rectangle.
  EXPECT_EQ(dc->GetPixel({15, 15}), fw::MakeColor(255, 0, 0));
  EXPECT_EQ(dc->GetPixel({25, 15}), fw::MakeColor(255, 255, 255));
  EXPECT_EQ(dc->GetPixel({15, 22}), fw::MakeColor(255, 255, 255));
}

TEST(RecordingTest, KeepsBlittedPixelsAfterTheSourceIsGone) {
  auto recording = fw::Recording::Create(40, 40);
  ASSERT_NE(recording, nullptr);
  {
    // The context draws on this buffer, so the buffer is declared first and outlives it.
    auto pixels = std::make_unique<fw::ImageBuffer>(20, 20, 0xFF00FF00u);
    auto source = fw::DeviceContext::ForImage(*pixels);
    // The recording has to take its own copy of the pixels by the time the source goes. If it read
    // them only at playback, it would find the red written below, or memory already freed.
    ASSERT_TRUE(recording->Context().BitBlt(5, 5, 20, 20, source.get(), 0, 0, fw::kSrcCopy));
    // The source's memory is reused for something else before its context goes.
    std::fill_n(pixels->Row(0), 20 * 20, 0xFFFF0000u);
    source.reset();
  }
  fw::ImageBuffer image(40, 40, 0xFFFFFFFFu);
  auto dc = fw::DeviceContext::ForImage(image);
  ASSERT_TRUE(recording->PlayOnto(*dc, 0, 0));
  EXPECT_EQ(dc->GetPixel({10, 10}), fw::MakeColor(0, 255, 0));
  // The blit covers 5 up to but not including 25 in both directions, so (24, 24) is its last pixel
  // and (30, 30) stays white.
  EXPECT_EQ(dc->GetPixel({24, 24}), fw::MakeColor(0, 255, 0));
  EXPECT_EQ(dc->GetPixel({30, 30}), fw::MakeColor(255, 255, 255));
}

TEST(RecordingTest, RejectsEmptySizes) {
  // A zero or negative side yields a null pointer instead of a recording, which is why the other
  // tests check the result before using it.
  EXPECT_EQ(fw::Recording::Create(0, 10), nullptr);
  EXPECT_EQ(fw::Recording::Create(10, -1), nullptr);
}

}  // namespace
}  // namespace fw_draw_recording_test
