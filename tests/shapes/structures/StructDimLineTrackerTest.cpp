// The drag tracker's dimension lines drawn through the structure dimension line's cached XOR
// bitmaps: new lines shown, unchanged lines left alone, moved lines redrawn in place, a new
// count replacing the lines, and the redraw that removes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/Object.h"
#include "model/figure/Line.h"
#include "model/shape/DragTracker.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/StructDimLine.h"
#include "support/SPointPrint.h"

#include "DimLineTestKit.h"

namespace shapes_structures_struct_dim_line_tracker_test {
namespace {

using dimline_test::Screen;
using Objects = std::vector<std::unique_ptr<fw::Object>>;

// Each test hands lines from Lines to the tracker and compares the whole screen with Drawn, which
// paints the expected lines once on a fresh screen. Since the bitmaps go on by XOR, a line drawn
// twice in the same place vanishes, so a wrong number of draws shows up as differing pixels.
class DragTrackerDimLines : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }

  // Lines laid out beside themselves, one a little above the other.
  Objects Lines(std::int32_t dx, std::initializer_list<std::int32_t> ys) {
    Objects lines;
    for (const std::int32_t y : ys) {
      // Both ends move by dx, so each line stays 3000 units long: dx 250 gives 550 to 3550.
      auto line = dimline_test::DimLine(SPoint(300 + dx, y), SPoint(3300 + dx, y), L"25'");
      // Expected lines are laid out with the same two devices as the shown ones, so a pixel
      // difference can't come from the label's layout.
      line->LayoutLabelBeside(screen_.Sdc(), measure_.Dc());
      lines.push_back(std::move(line));
    }
    return lines;
  }

  // The pixels of the lines drawn on a fresh screen.
  std::vector<std::uint32_t> Drawn(Objects lines) {
    // Same size as screen_, because the pixel vectors are compared whole.
    Screen screen(400, 200);
    for (auto& line : lines) static_cast<kStructDimLine&>(*line).RiraCached(screen.Sdc());
    return screen.Pixels();
  }

  // The cast is unchecked, so the tracker may hold nothing but structure dimension lines here;
  // at() throws on a bad index.
  static const kStructDimLine& Shown(const ksDragTracker& tracker, std::size_t i) {
    return static_cast<const kStructDimLine&>(*tracker.DimLines.at(i));
  }

  Screen screen_{400, 200};
  dimline_test::Measure measure_;
  ksDragTracker tracker_{1, nullptr, LRect{}, LRect{}, SPoint(0, 0)};
};

TEST_F(DragTrackerDimLines, NewLinesAreShownAndTheRedrawRemovesThem) {
  const std::vector<std::uint32_t> white = screen_.Pixels();
  Objects lines = Lines(0, {400, 1200});
  tracker_.UpdateDimLines(lines, screen_.Sdc());
  // The tracker has taken the objects over and leaves the caller's vector empty.
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(tracker_.DimLines.size(), 2u);
  EXPECT_TRUE(Shown(tracker_, 0).Qry_Drawn());
  EXPECT_EQ(screen_.Pixels(), Drawn(Lines(0, {400, 1200})));
  tracker_.RedrawDimLines(screen_.Sdc());
  EXPECT_EQ(screen_.Pixels(), white);
}

TEST_F(DragTrackerDimLines, UnchangedLinesAreNotRedrawnAndTheirCopiesGo) {
  Objects lines = Lines(0, {400, 1200});
  tracker_.UpdateDimLines(lines, screen_.Sdc());
  const std::vector<std::uint32_t> shown = screen_.Pixels();
  // Pixels alone can't tell an untouched line from one erased and drawn again, so the object and
  // its bitmap are compared by address too.
  const fw::Object* first = tracker_.DimLines[0].get();
  const fw::ImageBuffer* bitmap = Shown(tracker_, 0).Qry_Bitmap();

  // Equal lines in new objects: they can be matched by content only, not by address.
  Objects same = Lines(0, {400, 1200});
  tracker_.UpdateDimLines(same, screen_.Sdc());
  EXPECT_TRUE(same.empty());
  EXPECT_EQ(tracker_.DimLines[0].get(), first);
  EXPECT_EQ(Shown(tracker_, 0).Qry_Bitmap(), bitmap);
  EXPECT_EQ(screen_.Pixels(), shown);
}

TEST_F(DragTrackerDimLines, AMovedLineIsRemovedAndDrawnAtItsNewPlace) {
  Objects lines = Lines(0, {400, 1200});
  tracker_.UpdateDimLines(lines, screen_.Sdc());
  const fw::Object* first = tracker_.DimLines[0].get();

  // The second line moved 250 units to the right.
  Objects next = Lines(0, {400});
  for (auto& moved : Lines(250, {1200})) next.push_back(std::move(moved));
  tracker_.UpdateDimLines(next, screen_.Sdc());
  EXPECT_TRUE(next.empty());
  ASSERT_EQ(tracker_.DimLines.size(), 2u);
  EXPECT_EQ(tracker_.DimLines[0].get(), first);
  // 300 + 250 = 550; the first line has kept its object.
  EXPECT_EQ(Shown(tracker_, 1).Outline().Qry_StartPoint(), SPoint(550, 1200));
  Objects want = Lines(0, {400});
  for (auto& moved : Lines(250, {1200})) want.push_back(std::move(moved));
  EXPECT_EQ(screen_.Pixels(), Drawn(std::move(want)));
}

TEST_F(DragTrackerDimLines, AnotherCountReplacesTheShownLines) {
  Objects lines = Lines(0, {400, 1200});
  tracker_.UpdateDimLines(lines, screen_.Sdc());
  Objects one = Lines(100, {800});
  // Taken before the call, which empties the vector.
  const fw::Object* fresh = one[0].get();
  tracker_.UpdateDimLines(one, screen_.Sdc());
  EXPECT_TRUE(one.empty());
  ASSERT_EQ(tracker_.DimLines.size(), 1u);
  // With two lines shown and one given, the tracker holds the new object itself.
  EXPECT_EQ(tracker_.DimLines[0].get(), fresh);
  EXPECT_EQ(screen_.Pixels(), Drawn(Lines(100, {800})));

  // No lines: the shown ones are removed.
  Objects none;
  tracker_.UpdateDimLines(none, screen_.Sdc());
  EXPECT_TRUE(tracker_.DimLines.empty());
  EXPECT_EQ(screen_.Inked(), 0);
}

TEST_F(DragTrackerDimLines, WithoutADeviceNothingChanges) {
  // A default SDC has no device behind it. The line then stays with the caller, so ownership
  // passes only when the update is carried out.
  SDC bare;
  Objects lines = Lines(0, {400});
  tracker_.UpdateDimLines(lines, bare);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(tracker_.DimLines.empty());
}

}  // namespace
}  // namespace shapes_structures_struct_dim_line_tracker_test
