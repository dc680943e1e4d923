// Markers located by the network agree with an independent two-circle intersection written in
// Python (math only) on random cases, near-tangent ones included: the same cases meet, and the
// chosen crossing lies within 1.5 units of Python's on the chosen side.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/TriangNet.h"
#include "support/RunProgram.h"
#include "support/TempTree.h"

namespace shapes_fm_locate_cross_check_test {
namespace {

// Reads "ax ay bx by d1 d2 units left" lines; writes "none" or the chosen crossing "x y".
constexpr const char* kScript = R"(
import math, sys
for line in open(sys.argv[1]):
    ax, ay, bx, by, d1, d2, s, left = line.split()
    ax, ay, bx, by, s, left = int(ax), int(ay), int(bx), int(by), int(s), int(left)
    ra, rb = int(s * float(d1)), int(s * float(d2))
    d = math.hypot(bx - ax, by - ay)
    big, small = max(ra, rb), min(ra, rb)
    if s <= 0 or d <= big - small or d >= big + small:
        print("none")
        continue
    a = (ra * ra - rb * rb + d * d) / (2 * d)
    h = math.sqrt(max(ra * ra - a * a, 0.0))
    mx, my = ax + a * (bx - ax) / d, ay + a * (by - ay) / d
    p = (mx - h * (by - ay) / d, my + h * (bx - ax) / d)
    q = (mx + h * (by - ay) / d, my - h * (bx - ax) / d)
    # p lies on the left of A to B.
    x, y = p if left else q
    print("%.6f %.6f" % (x, y))
)";

struct Case {
  SPoint a;
  SPoint b;
  double d1;
  double d2;
  bool left;
};

TEST(FmLocateCrossCheckTest, MarkersAgreeWithAnIndependentIntersection) {
  RegisterShapeClasses();
  test::TempTree tree;
  fw::Profile::SetPath(tree.WriteFile("app.ini", ""));
  CKVSettings settings;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-5000, 5000);
  std::uniform_real_distribution<double> metres(0.0, 80.0);
  std::vector<Case> cases;
  for (int i = 0; i < 400; ++i) {
    Case c{SPoint(coordinate(random), coordinate(random)),
           SPoint(coordinate(random), coordinate(random)), metres(random), metres(random),
           i % 2 == 0};
    if (i % 4 == 1) {
      // Near tangent: the second radius within a few units of touching from outside or inside.
      const double gap = c.a.Distance(c.b) / 100.0;
      c.d2 = std::abs(gap - c.d1) + (i % 8 == 1 ? 0.015 : -0.015) + (i % 3) * 0.004;
    }
    cases.push_back(c);
  }
  std::ostringstream input;
  input.precision(17);
  for (const Case& c : cases) {
    input << c.a.x << ' ' << c.a.y << ' ' << c.b.x << ' ' << c.b.y << ' ' << c.d1 << ' ' << c.d2
          << " 100 " << (c.left ? 1 : 0) << '\n';
  }
  const std::string inputPath = (tree.Root() / "cases.txt").string();
  const std::string scriptPath = (tree.Root() / "circles.py").string();
  const std::string outputPath = (tree.Root() / "answers.txt").string();
  std::ofstream(inputPath) << input.str();
  std::ofstream(scriptPath) << kScript;
  ASSERT_EQ(test::RunProgram({"/usr/bin/python3", scriptPath, inputPath}, outputPath), 0);
  std::ifstream answers(outputPath);
  int met = 0;
  for (const Case& c : cases) {
    std::string line;
    ASSERT_TRUE(std::getline(answers, line));
    kTriangNet net(std::make_unique<kRefPt>(c.a), kScale());
    net.AddRefPt(std::make_unique<kRefPt>(c.b));
    net.SetUnitsPerMetre(100);
    kMarkerTrPt marker(1, 2, c.d1, c.d2, L"");
    marker.SetMarkerFlags(c.left ? kMarkerTrPt::kFlagLeftSide : 0);
    SPoint at;
    const bool located = marker.Locate(net, at);
    SCOPED_TRACE(line);
    if (line == "none") {
      EXPECT_FALSE(located);
      continue;
    }
    ASSERT_TRUE(located);
    ++met;
    std::istringstream xy(line);
    double x = 0;
    double y = 0;
    xy >> x >> y;
    // The crossing is rounded to whole units after the model's own rounded steps.
    EXPECT_LE(std::abs(at.x - x), 1.5);
    EXPECT_LE(std::abs(at.y - y), 1.5);
  }
  // Both kinds of case came up.
  EXPECT_GT(met, 50);
  EXPECT_LT(met, 390);
}

}  // namespace
}  // namespace shapes_fm_locate_cross_check_test
