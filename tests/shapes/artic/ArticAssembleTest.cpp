// An articulated symbol assembled from marked shapes: part numbering, which part a marker names,
// joints with a free end, the joints that close a loop, and the style of a symbol without
// joints.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "shapes/ShapeClasses.h"
#include "support/SPointPrint.h"

#include "ArticParts.h"

namespace shapes_artic_assemble_test {
namespace {

using artic_test::Line;
using artic_test::Marker;
using artic_test::Rect;

// Registers the shape classes before each test and does no more: the symbols are built straight
// from a list of lines, rectangles and markers, with no drawing or layer, and are read back
// through Parts() and Joints().
class ArticAssemble : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

// Parent and child id of each joint, in list order.
using JointIds = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Leaves the joint points out, so a comparison through this helper checks ids and list order only;
// the same joints in another order do not match.
JointIds IdsOf(const kArtic& symbol) {
  JointIds ids;
  for (const auto& joint : symbol.Joints()) ids.emplace_back(joint->parentId, joint->childId);
  return ids;
}

TEST_F(ArticAssemble, PartsAreNumberedInOrderAndMarkersAreConsumed) {
  auto shapes = artic_test::ArmShapes();
  kArtic symbol(shapes);
  // The constructor takes the list by reference and empties it, markers included. Capacity 0 says
  // more than empty(): a plain clear() would leave the capacity as it was.
  EXPECT_TRUE(shapes.empty());
  EXPECT_EQ(shapes.capacity(), 0u);
  ASSERT_EQ(symbol.Parts().Members().size(), 4u);
  for (std::int32_t id = 1; id <= 4; ++id) {
    EXPECT_EQ(symbol.Parts().Members()[static_cast<std::size_t>(id - 1)]->Qry_Id(), id);
  }
  EXPECT_EQ(symbol.PrimaryId(), 1);
  // Four parts give three joints between neighbours, and the open end of part 4 gives the fourth.
  // Child 0 cannot be mistaken for a part because numbering starts at 1.
  EXPECT_EQ(IdsOf(symbol), (JointIds{{1, 2}, {2, 3}, {3, 4}, {4, 0}}));
  EXPECT_EQ(symbol.Joints()[1]->defPoint, SPoint(500, 1000));
  EXPECT_EQ(symbol.Joints()[1]->curPoint, SPoint(500, 1000));
}

TEST_F(ArticAssemble, MarkersJoinTheNamedParts) {
  struct Case {
    const char* name;
    std::vector<std::unique_ptr<kShape>> (*shapes)();
    JointIds expected;
  } cases[] = {
      {"the later of two equal names",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(Line(SPoint(0, 0), SPoint(0, 100), L"articprimary"));
         s.push_back(Line(SPoint(0, 100), SPoint(100, 100), L"Arm"));
         s.push_back(Line(SPoint(0, 100), SPoint(200, 100), L"Arm"));
         // The two lines named Arm get ids 2 and 3, and the marker joins the later one, hence {1,
         // 3}.
         s.push_back(Marker(SPoint(0, 100), L"articprimary", L"Arm"));
         return s;
       },
       {{1, 3}}},
      {"a free end has child 0",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(Line(SPoint(0, 0), SPoint(0, 100), L"ArticPrimary"));
         s.push_back(Marker(SPoint(0, 100), L"ArticPrimary", L""));
         return s;
       },
       {{1, 0}}},
      {"a missing name gives 0",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(Line(SPoint(0, 0), SPoint(0, 100), L"ArticPrimary"));
         // The unknown parent becomes 0 and the joint still stays in the list; only its child,
         // part 1, is resolved.
         s.push_back(Marker(SPoint(0, 100), L"Nobody", L"ArticPrimary"));
         return s;
       },
       {{0, 1}}},
      {"a part named as both counts as the parent only",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(Line(SPoint(0, 0), SPoint(0, 100), L"ArticPrimary"));
         s.push_back(Line(SPoint(0, 100), SPoint(0, 200), L"Leg"));
         // Leg is part 2. It is taken as the parent and not again as the child, so the joint is
         // {2, 0} and the part is not joined to itself.
         s.push_back(Marker(SPoint(0, 100), L"Leg", L"Leg"));
         return s;
       },
       {{2, 0}}},
      {"names compare with case",
       [] {
         std::vector<std::unique_ptr<kShape>> s;
         s.push_back(Line(SPoint(0, 0), SPoint(0, 100), L"ArticPrimary"));
         s.push_back(Line(SPoint(0, 100), SPoint(0, 200), L"Leg"));
         s.push_back(Marker(SPoint(0, 100), L"ArticPrimary", L"leg"));
         return s;
       },
       {{1, 0}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto shapes = c.shapes();
    kArtic symbol(shapes);
    EXPECT_EQ(IdsOf(symbol), c.expected);
  }
}

TEST_F(ArticAssemble, JointsThatCloseALoopAreDropped) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Line(SPoint(0, 0), SPoint(0, 100), L"ArticPrimary"));  // A, id 1
  shapes.push_back(Line(SPoint(0, 100), SPoint(100, 100), L"B"));         // id 2
  shapes.push_back(Line(SPoint(100, 100), SPoint(100, 0), L"C"));         // id 3
  shapes.push_back(Line(SPoint(100, 100), SPoint(200, 0), L"D"));         // id 4
  shapes.push_back(Line(SPoint(0, 100), SPoint(-100, 100), L"E"));        // id 5
  shapes.push_back(Marker(SPoint(0, 100), L"ArticPrimary", L"B"));
  shapes.push_back(Marker(SPoint(0, 100), L"ArticPrimary", L"E"));
  shapes.push_back(Marker(SPoint(100, 100), L"B", L"C"));
  // Back to the primary: dropped.
  shapes.push_back(Marker(SPoint(100, 0), L"C", L"ArticPrimary"));
  // Two parents of one level leading to one child of the next: both stay.
  shapes.push_back(Marker(SPoint(100, 100), L"B", L"D"));
  shapes.push_back(Marker(SPoint(-100, 100), L"E", L"D"));
  // A child reached again one level down from the same level: dropped.
  shapes.push_back(Marker(SPoint(100, 100), L"B", L"E"));
  // Unreachable from the primary: neither visited nor dropped.
  shapes.push_back(Marker(SPoint(5, 5), L"Nobody", L"B"));
  // Eight markers go in and six joints come out, still in marker order. From part 1 the first
  // level is 2 and 5, the second 3 and 4. {3, 1} leads back up and {2, 5} stays on one level, so
  // both go; {5, 4} leads down to part 4 although {2, 4} got there first, so it stays.
  kArtic symbol(shapes);
  EXPECT_EQ(IdsOf(symbol), (JointIds{{1, 2}, {1, 5}, {2, 3}, {2, 4}, {5, 4}, {0, 2}}));
}

TEST_F(ArticAssemble, ASymbolWithoutJointsDrawsItsPartsInItsOwnStyle) {
  // The parts' own line and fill go only when no joint is left.
  for (const bool withJoint : {false, true}) {
    SCOPED_TRACE(withJoint ? "with a joint" : "without joints");
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(Rect(SPoint(0, 0), 100, 100, L"ArticPrimary"));
    kShape& part = *shapes.back();
    part.GetStyle().SetLineColor(viColor(0x0000FF, 0));
    part.GetStyle().SetFillColor(viColor(0x00FF00, 0), 1);
    part.GetStyle().SetLineWeight(40);
    // A marker with no child name is enough to make a joint, {1, 0}, so this one line decides
    // which branch below applies.
    if (withJoint) shapes.push_back(Marker(SPoint(0, 50), L"ArticPrimary", L""));
    // Read before the constructor runs, since assembling without joints clears bits in the part's
    // style.
    const std::uint8_t includeBefore = part.GetStyle().IncludeBits;
    kArtic symbol(shapes);
    const kStyle& style = symbol.Parts().Members()[0]->GetStyle();
    if (withJoint) {
      EXPECT_NE(style.Qry_Line(), nullptr);
      EXPECT_NE(style.Qry_Fill(), nullptr);
      EXPECT_EQ(style.IncludeBits, includeBefore);
      EXPECT_EQ(style.LineWeightLu, 40);
    } else {
      EXPECT_EQ(style.Qry_Line(), nullptr);
      EXPECT_EQ(style.Qry_Fill(), nullptr);
      EXPECT_EQ(style.IncludeBits & (kStyle::kIncludeLineWeight | kStyle::kIncludeFill), 0);
      // Clearing the bits is not enough: the weight of 40 set above must also give way to the
      // symbol's own.
      EXPECT_EQ(style.LineWeightLu, symbol.GetStyle().LineWeightLu);
    }
  }
}

TEST_F(ArticAssemble, EmptyInputAndNoPrimary) {
  std::vector<std::unique_ptr<kShape>> none;
  kArtic empty(none);
  EXPECT_TRUE(empty.Parts().IsEmpty());
  EXPECT_TRUE(empty.Joints().empty());
  EXPECT_EQ(empty.GetMatrix().Rows(), 3u);
  EXPECT_EQ(empty.GetMatrix().At(0, 0), 1.0);
  EXPECT_EQ(empty.GetMatrix().At(2, 0), 0.0);

  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Line(SPoint(0, 0), SPoint(0, 100), L"Body"));
  shapes.push_back(Line(SPoint(0, 100), SPoint(0, 200), L"Leg"));
  shapes.push_back(Marker(SPoint(0, 100), L"Body", L"Leg"));
  kArtic loose(shapes);
  // No part bears the primary's name, so the primary id is 0. Nothing can then be reached from it,
  // no joint is dropped as a loop, and {1, 2} stays.
  EXPECT_EQ(loose.PrimaryId(), 0);
  EXPECT_EQ(IdsOf(loose), (JointIds{{1, 2}}));
}

}  // namespace
}  // namespace shapes_artic_assemble_test
