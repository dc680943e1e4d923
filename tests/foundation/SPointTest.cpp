// Tests of the point type: its archive form, offsets, moves and scaling with the model's
// rounding, turning, distance, side and crossing tests, point in polygon, snapping of dragged
// points and the nearest point of a segment.
#include "foundation/SPoint.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <thread>
#include <type_traits>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"

// Known points go through each SPoint operation and the integer results are compared exactly,
// which pins down the rounding: coordinates that land on a half go toward zero. Most tests walk a
// table of cases, and the archive tests share helpers that store to or load from a stream in
// memory. GoogleTest finds this printer through the namespace of its argument, so it has to stay
// beside SPoint in the global namespace; with it, failures show coordinates.
void PrintTo(const SPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace foundation_s_point_test {
namespace {

constexpr double kPi = 3.141592653589793;
// The angle whose sine is exactly 0.5, so turned coordinates land on halves.
constexpr double kSineHalf = 0.5235987755982989;

// Deleting a derived object through an SPoint pointer is defined only with a virtual destructor,
// so losing it stops the build.
static_assert(std::has_virtual_destructor_v<SPoint>);

// The swapped pair catches a comparison that ignores which field is which, and (1, 3) one that
// looks at x alone.
TEST(SPoint, ComparesFieldByField) {
  EXPECT_EQ(SPoint(1, 2), SPoint(1, 2));
  EXPECT_NE(SPoint(1, 2), SPoint(2, 1));
  EXPECT_NE(SPoint(1, 2), SPoint(1, 3));
  EXPECT_EQ(SPoint(), SPoint(0, 0));
}

using Bytes = std::vector<std::uint8_t>;

// The archive is closed before the stream's bytes are taken, so the result is the finished form of
// exactly one point.
Bytes StorePoint(const SPoint& point) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  point.Store(archive);
  archive.Close();
  return stream.Data();
}

// The point starts at (7, 7), a value no caller expects, so a load that sets nothing cannot pass.
SPoint LoadPoint(const Bytes& bytes, SPoint start = SPoint(7, 7)) {
  fw::MemoryArchiveStream stream(bytes);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  start.Load(archive);
  return start;
}

// The point comes in by reference so that callers can check what a failed load left in it. A load
// that succeeds gives kNone.
fw::ArchiveException::Cause LoadFailure(const Bytes& bytes, SPoint& point) {
  fw::MemoryArchiveStream stream(bytes);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    point.Load(archive);
  } catch (const fw::ArchiveException& e) {
    return e.GetCause();
  }
  return fw::ArchiveException::kNone;
}

TEST(SPointArchive, ShortFormExactlyWhenBothFit) {
  struct Case {
    SPoint point;
    Bytes bytes;
  };
  // Tag 1 is followed by two 16-bit values, 5 bytes in all, and tag 0 by two 32-bit values, 9
  // bytes, low byte first. One coordinate outside -32768 to 32767 puts both into the long form:
  // 32768 is stored as 00 80 00 00, and -32769 as FF 7F FF FF.
  const Case cases[] = {
      {{0, 0}, {1, 0, 0, 0, 0}},
      {{32767, -32768}, {1, 0xFF, 0x7F, 0x00, 0x80}},
      {{-1, 1}, {1, 0xFF, 0xFF, 0x01, 0x00}},
      {{32768, 0}, {0, 0x00, 0x80, 0x00, 0x00, 0, 0, 0, 0}},
      {{0, -32769}, {0, 0, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0xFF}},
      {{INT_MIN, INT_MAX}, {0, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StorePoint(c.point), c.bytes) << c.point.x << "," << c.point.y;
    EXPECT_EQ(LoadPoint(c.bytes), c.point) << c.point.x << "," << c.point.y;
  }
}

// The writer would store (5, -5) in 5 bytes, but the reader goes by the tag and not by the size of
// the values. FB FF FF FF is -5.
TEST(SPointArchive, ReaderAcceptsLongFormOfSmallValues) {
  // Older writers may use the long form for any value.
  EXPECT_EQ(LoadPoint({0, 5, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF}), SPoint(5, -5));
}

TEST(SPointArchive, UnknownTagIsAnErrorAndLeavesThePoint) {
  // Eight bytes follow each tag, enough for the long form, so the failure comes from the tag and
  // not from missing data.
  for (const std::uint8_t tag : {2, 0x80, 0xFF}) {
    SPoint point(3, 4);
    EXPECT_EQ(LoadFailure({tag, 1, 0, 2, 0, 0, 0, 0, 0}, point), fw::ArchiveException::kGeneric)
        << int{tag};
    EXPECT_EQ(point, SPoint(3, 4));
  }
}

TEST(SPointArchive, ShortDataIsEndOfFileAndLeavesThePoint) {
  // The inputs are no tag at all, a short form one byte short, and a long form one byte short.
  const Bytes cases[] = {{}, {1, 0xFF, 0x7F, 0x00}, {0, 1, 0, 0, 0, 2, 0, 0}};
  for (const auto& bytes : cases) {
    SPoint point(3, 4);
    EXPECT_EQ(LoadFailure(bytes, point), fw::ArchiveException::kEndOfFile) << bytes.size();
    // In the last two inputs x is complete and only y is cut off, yet x stays 3: both values have
    // to be read before either is assigned.
    EXPECT_EQ(point, SPoint(3, 4));
  }
}

TEST(SPointArchive, WrongDirectionRaisesTheArchiveError) {
  fw::MemoryArchiveStream storing;
  fw::Archive store(storing, fw::Archive::Mode::kStore);
  SPoint point(1, 2);
  try {
    point.Load(store);
    // This line is reached only when no exception was thrown, which a catch block alone would let
    // pass unnoticed.
    ADD_FAILURE() << "loading from a storing archive";
  } catch (const fw::ArchiveException& e) {
    EXPECT_EQ(e.GetCause(), fw::ArchiveException::kWriteOnly);
  }
  // The bytes are a complete short form, so the direction is the only thing wrong with the call.
  fw::MemoryArchiveStream loading(Bytes{1, 0, 0, 0, 0});
  fw::Archive load(loading, fw::Archive::Mode::kLoad);
  try {
    point.Store(load);
    ADD_FAILURE() << "storing into a loading archive";
  } catch (const fw::ArchiveException& e) {
    EXPECT_EQ(e.GetCause(), fw::ArchiveException::kReadOnly);
  }
}

TEST(SPoint, OffsetRoundedAndScaleRoundHalvesTowardZero) {
  struct Case {
    SPoint point;
    double dx, dy;  // offsets; for scaling dx is the factor
    SPoint offset;
    SPoint scaled;
  };
  // Take (7, -7) with 1.5 and -0.51: the offsets give 8.5 and -7.51, rounded to 8 and -8, while
  // scaling by 1.5 gives 10.5 and -10.5, rounded to 10 and -10. Only an exact half goes toward
  // zero; anything beyond it goes to the nearest whole number.
  const Case cases[] = {
      {{0, 0}, 2.5, 2.6, {2, 3}, {0, 0}},        {{0, 0}, -2.5, -2.6, {-2, -3}, {0, 0}},
      {{5, -5}, 0.5, 0.0, {5, -5}, {2, -2}},  // 2.5 and -2.5 toward zero
      {{7, -7}, 1.5, -0.51, {8, -8}, {10, -10}}, {{3, 9}, 0.49, 1.49, {3, 10}, {1, 4}},
      {{100, 0}, -1.0, 0.0, {99, 0}, {-100, 0}},
  };
  for (const auto& c : cases) {
    SPoint moved = c.point;
    moved.OffsetRounded(c.dx, c.dy);
    EXPECT_EQ(moved, c.offset) << c.dx << " " << c.dy;
    // Scaling starts again from the original point, not from the moved one.
    SPoint scaled = c.point;
    scaled.Scale(c.dx);
    EXPECT_EQ(scaled, c.scaled) << c.dx;
  }
}

TEST(SPoint, MoveToward) {
  struct Case {
    SPoint from, target;
    double distance;
    SPoint expected;
  };
  // From (0, 0) to (30, 40) the length is 50, so a distance of 10 moves by 10 * 30/50 = 6 and 10 *
  // 40/50 = 8. The distance is not limited by the target, as 100 leads to (60, 80). Equal points
  // give no direction and a length of zero to divide by, so they must be handled apart.
  const Case cases[] = {
      {{0, 0}, {10, 0}, 4.0, {4, 0}},      {{10, 0}, {0, 0}, 4.0, {6, 0}},
      {{0, 0}, {10, 0}, 15.0, {15, 0}},  // passes the target
      {{0, 0}, {10, 0}, -3.0, {-3, 0}},  // negative moves away
      {{0, 0}, {0, 10}, 2.5, {0, 2}},    // halves toward zero
      {{0, 10}, {0, 0}, 2.6, {0, 7}},      {{0, 0}, {30, 40}, 10.0, {6, 8}},
      {{0, 0}, {30, 40}, 100.0, {60, 80}}, {{30, 40}, {0, 0}, 5.0, {27, 36}},
      {{0, 0}, {3, 4}, -5.0, {-3, -4}},    {{4, 4}, {4, 4}, 9.0, {4, 4}},  // equal points stay
  };
  for (const auto& c : cases) {
    SPoint p = c.from;
    p.MoveToward(c.target, c.distance);
    EXPECT_EQ(p, c.expected) << c.target.x << "," << c.target.y << " by " << c.distance;
  }
}

TEST(SPoint, DistanceSquared) {
  EXPECT_EQ(SPoint(1, 1).DistanceSquared({4, 5}), 25.0);
  EXPECT_EQ(SPoint(-2, 3).DistanceSquared({-2, 3}), 0.0);
  // The difference is 4294967295, which does not fit an int, so the coordinates have to be widened
  // before they are subtracted.
  EXPECT_EQ(SPoint(INT_MIN, 0).DistanceSquared({INT_MAX, 0}), 4294967295.0 * 4294967295.0);
}

TEST(SPoint, RotateAboutFirstTurnOnAThreadByZeroIsTheIdentity) {
  // A fresh cache holds zeros; a turn by 0.0 must not use them.
  SPoint p(100, 50);
  // The thread is joined at once, so the point is never used by two threads at the same time.
  std::thread([&p] { p.RotateAbout(0.0, SPoint(0, 0)); }).join();
  EXPECT_EQ(p, SPoint(100, 50));
  // The quarter turn takes (100, 50) to (-50, 100) and leaves its sine and cosine behind. If the
  // turn by 0.0 used them again, the point would end at (-100, -50).
  p.RotateAbout(kPi / 2, {0, 0});
  p.RotateAbout(0.0, {0, 0});
  EXPECT_EQ(p, SPoint(-50, 100));
}

TEST(SPoint, RotateAboutOnSeveralThreadsAtOnce) {
  // Each thread turns by its own angle; a cache shared between threads hands out the other
  // thread's sine and cosine.
  constexpr int kRounds = 20000;
  const struct {
    double angle;
    SPoint expected;
  } turns[] = {{kPi / 2, {0, 1000}}, {kPi, {-1000, 0}}, {-kPi / 2, {0, -1000}}};
  // Each thread writes only its own counter, and the sum is read after all of them are joined, so
  // no lock is needed.
  int wrong[3] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    // The index is captured by value because the loop changes it while the threads run. The rest
    // is captured by reference and outlives them, as they are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        SPoint p(1000, 0);
        p.RotateAbout(turns[t].angle, {0, 0});
        if (p != turns[t].expected) ++wrong[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong[0] + wrong[1] + wrong[2], 0);
}

TEST(SPoint, RotateAboutTurnsCounterClockwiseWithModelRounding) {
  struct Case {
    SPoint point;
    double angle;
    SPoint centre;
    SPoint expected;
  };
  // With a sine of one half, (0, 3) turns to x = -3 * 0.5 = -1.5, which becomes -1, and y = 3 *
  // 0.866 = 2.6, which becomes 3. About (5, 5), the point (10, 0) is the offset (5, -5); a quarter
  // turn makes it (5, 5), and adding the centre gives (10, 10).
  const Case cases[] = {
      {{100, 0}, kPi / 2, {0, 0}, {0, 100}},
      {{100, 0}, kPi, {0, 0}, {-100, 0}},
      {{10, 0}, kPi / 2, {5, 5}, {10, 10}},
      {{0, 3}, kSineHalf, {0, 0}, {-1, 3}},  // x is -1.5: toward zero
      {{3, 0}, kSineHalf, {0, 0}, {3, 1}},   // y is 1.5
      {{100, 0}, -kPi / 2, {0, 0}, {0, -100}},
      {{7, 8}, 1.0, {7, 8}, {7, 8}},  // the centre stays
  };
  // Consecutive calls with changing angles must not reuse a stale sine or cosine.
  for (const auto& c : cases) {
    SPoint p = c.point;
    p.RotateAbout(c.angle, c.centre);
    EXPECT_EQ(p, c.expected) << c.angle;
  }
}

TEST(SPoint, Distance) {
  EXPECT_DOUBLE_EQ(SPoint(0, 0).Distance({3, 4}), 5.0);
  EXPECT_DOUBLE_EQ(SPoint(-3, 2).Distance({-3, 2}), 0.0);
  EXPECT_DOUBLE_EQ(SPoint(INT_MIN, 0).Distance({INT_MAX, 0}), 4294967295.0);
}

TEST(SPoint, IsCounterClockwise) {
  const SPoint a(0, 0);
  // The cross product of (10, 0) and (5, 5) is 50, a left turn with y pointing up. For (5, -5) it
  // is -50, and for points on one line it is 0, which does not count as a left turn.
  EXPECT_TRUE(a.IsCounterClockwise({10, 0}, {5, 5}));
  EXPECT_FALSE(a.IsCounterClockwise({10, 0}, {5, -5}));
  EXPECT_FALSE(a.IsCounterClockwise({10, 0}, {20, 0}));  // collinear
}

TEST(SPoint, SegmentsIntersect) {
  struct Case {
    SPoint a, b, c, d;
    bool crosses;
  };
  // The call tests segment a-b against c-d. When an end only touches the other segment, it counts
  // if the far end lies on the left of that segment: from (5, 0), going to (5, 5) counts and going
  // to (5, -5) does not. Two segments leaving such a point to opposite sides therefore count once
  // together, not twice or never.
  const Case cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false},    // parallel
      {{0, 0}, {10, 0}, {20, -5}, {20, 5}, false},  // apart
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false},    // collinear overlap
      // c touches a-b; the other end d decides.
      {{0, 0}, {10, 0}, {5, 0}, {5, 5}, true},
      {{0, 0}, {10, 0}, {5, 0}, {5, -5}, false},
      // a touches c-d; the other end b decides.
      {{5, 0}, {5, 5}, {0, 0}, {10, 0}, true},
      {{5, 0}, {5, -5}, {0, 0}, {10, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.SegmentsIntersect(c.b, c.c, c.d), c.crosses)
        << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
  }
}

// An L-shaped polygon: the notch (60...100, 60...100) is outside.
const std::vector<SPoint> kLShape = {{0, 0}, {100, 0}, {100, 60}, {60, 60}, {60, 100}, {0, 100}};

SPointArray ToArray(const std::vector<SPoint>& points) {
  SPointArray array;
  for (const auto& p : points) array.Add(p);
  return array;
}

TEST(SPoint, IsInsidePolygonOpenAndClosedLists) {
  // The closed list repeats its first corner at the end. Both forms describe the same shape and
  // have to give the same answers.
  std::vector<SPoint> closed = kLShape;
  closed.push_back(kLShape.front());
  // The point (80, 80) lies within the outer bounds of the shape but in its notch, so a test of
  // the bounds alone would get it wrong.
  const struct {
    SPoint point;
    bool inside;
  } cases[] = {
      {{30, 30}, true},   {{80, 30}, true},   {{30, 80}, true},
      {{80, 80}, false},  {{150, 30}, false},  // beyond maxX
      {{500, 30}, false},                      // beyond maxX + 100
      {{-10, 30}, false}, {{30, 150}, false}, {{30, -5}, false},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(kLShape.size());
    // The count is passed beside the pointer, n for the open list and n + 1 for the closed one,
    // while the array overload takes it from the array.
    EXPECT_EQ(c.point.IsInsidePolygon(kLShape.data(), n), c.inside) << c.point.x;
    EXPECT_EQ(c.point.IsInsidePolygon(closed.data(), n + 1), c.inside) << c.point.x;
    EXPECT_EQ(c.point.IsInsidePolygon(ToArray(kLShape)), c.inside) << c.point.x;
    EXPECT_EQ(c.point.IsInsidePolygon(ToArray(closed)), c.inside) << c.point.x;
  }
}

TEST(SPoint, IsInsidePolygonTooFewCorners) {
  const SPoint p(5, 5);
  // A null pointer is accepted together with a count of zero.
  EXPECT_FALSE(p.IsInsidePolygon(nullptr, 0));
  EXPECT_FALSE(p.IsInsidePolygon(kLShape.data(), 0));
  EXPECT_FALSE(p.IsInsidePolygon(SPointArray()));
  EXPECT_FALSE(p.IsInsidePolygon(ToArray({{0, 0}, {10, 10}})));
  // Three entries, but the last repeats the first.
  EXPECT_FALSE(p.IsInsidePolygon(ToArray({{0, 0}, {10, 0}, {0, 0}})));
  // Three different corners are the least that can hold a point; (2, 1) lies below the slanted
  // side, where x + y is 10.
  EXPECT_TRUE(SPoint(2, 1).IsInsidePolygon(ToArray({{0, 0}, {10, 0}, {0, 10}})));
}

struct SnapCase {
  SPoint target;
  SPoint origin;
  SPoint expected;
};

TEST(SPoint, SnapToDiagonal) {
  // A direction along an axis lies midway between two diagonals and goes to the one with the lower
  // angle: 90 to 45, 180 to 135, 270 to 225, and straight right, counted as 360, to 315. The
  // distance is kept, so 100 gives 100 * 0.7071 = 70.7, rounded to 71, on each axis.
  const SnapCase cases[] = {
      {{100, 0}, {0, 0}, {71, -71}},  // straight right: the 315-degree diagonal
      {{0, 100}, {0, 0}, {71, 71}},   // straight up: 45 degrees
      {{-100, 0}, {0, 0}, {-71, 71}},
      {{0, -100}, {0, 0}, {-71, -71}},
      {{100, 10}, {0, 0}, {71, 71}},
      {{100, -10}, {0, 0}, {71, -71}},
      {{1000, 2100}, {1000, 2000}, {1071, 2071}},
      {{-900, 2000}, {-1000, 2000}, {-929, 1929}},
      {{4, 4}, {4, 4}, {4, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SPoint::SnapToDiagonal(c.target, c.origin), c.expected) << c.target.x;
  }
}

TEST(SPoint, SnapTo15Degrees) {
  // The distance is cut to a whole number before the new point is worked out, while the
  // coordinates are rounded. For (990, 139) it is 999.7, cut to 999; at 15 degrees that gives
  // 965.0 and 258.6, so (965, 259). The change between neighbouring steps lies between 7 and 8
  // degrees.
  const SnapCase cases[] = {
      {{993, 122}, {0, 0}, {1000, 0}},   // 7 degrees: down to 0
      {{990, 139}, {0, 0}, {965, 259}},  // 8 degrees: up to 15 (distance 999.7 gives 999)
      {{993, -122}, {0, 0}, {1000, 0}},  // 353 degrees: up to 360
      {{927, 375}, {0, 0}, {965, 259}},  // 22 degrees: down to 15
      {{921, 391}, {0, 0}, {866, 500}},  // 23 degrees: up to 30
      {{0, 1000}, {0, 0}, {0, 1000}},
      {{99, 13}, {0, 0}, {99, 0}},  // distance 99.85 is truncated
      {{1099, 2013}, {1000, 2000}, {1099, 2000}},
      {{4, 4}, {4, 4}, {4, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SPoint::SnapTo15Degrees(c.target, c.origin), c.expected) << c.target.x;
  }
}

TEST(SPoint, SnapTo15DegreesAlongLine) {
  struct Case {
    SPoint target;
    SPoint origin;
    SPoint linePoint;
    SPoint expected;
  };
  // The steps are counted from the direction origin to linePoint, not from the x axis. In the
  // third case the target is the origin and stays. In the last one linePoint equals the origin, so
  // there is no direction to count from and the result is the origin, however far away the target
  // is.
  const Case cases[] = {
      // Line straight up; the target 8 degrees past it snaps to 15 past it (105 degrees).
      {{-139, 990}, {0, 0}, {0, 500}, {-259, 965}},
      // Line at 30 degrees; the target at 74 degrees snaps to 75.
      {{276, 961}, {0, 0}, {866, 500}, {259, 966}},
      {{5, 5}, {5, 5}, {0, 500}, {5, 5}},
      {{300, 40}, {5, 5}, {5, 5}, {5, 5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SPoint::SnapTo15DegreesAlongLine(c.target, c.origin, c.linePoint), c.expected)
        << c.target.x;
  }
}

TEST(SPoint, FromNearestOnSegment) {
  struct Case {
    SPoint p, a, b;
    SPoint expected;
  };
  // The foot of the perpendicular is limited to the segment, so points beyond an end give that
  // end. For (2, 1) on (0, 0) to (2, 2) the foot lies at (2 * 2 + 1 * 2) / 8 = 0.75 of the way,
  // which is (1.5, 1.5) and becomes (1, 1). A segment of zero length would make that divisor 0 and
  // gives its single point.
  const Case cases[] = {
      {{50, 30}, {0, 0}, {100, 0}, {50, 0}},
      {{-20, 5}, {0, 0}, {100, 0}, {0, 0}},     // before the start
      {{150, 5}, {0, 0}, {100, 0}, {100, 0}},   // beyond the end
      {{100, 40}, {0, 0}, {100, 0}, {100, 0}},  // level with the end
      {{100, 0}, {0, 0}, {100, 100}, {50, 50}},
      {{30, 50}, {0, 0}, {0, 100}, {0, 50}},
      {{2, 1}, {0, 0}, {2, 2}, {1, 1}},  // foot at (1.5, 1.5): halves toward zero
      {{0, 0}, {5, 5}, {5, 5}, {5, 5}},  // zero length
      {{10, 10}, {5, 5}, {5, 5}, {5, 5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SPoint::FromNearestOnSegment(c.p, c.a, c.b), c.expected) << c.p.x << "," << c.p.y;
  }
}

TEST(SPointArray, AddReturnsTheIndex) {
  SPointArray array;
  EXPECT_EQ(array.GetSize(), 0);
  EXPECT_EQ(array.Add({1, 2}), 0);
  EXPECT_EQ(array.Add({3, 4}), 1);
  // The size is asserted before indexing, so a failed Add ends the test instead of reading past
  // the end.
  ASSERT_EQ(array.GetSize(), 2);
  EXPECT_EQ(array[1], SPoint(3, 4));
  // Indexing gives access to the stored element itself, so assigning through it changes the array.
  array[0] = SPoint(9, 9);
  EXPECT_EQ(array[0], SPoint(9, 9));
  array.RemoveAll();
  EXPECT_EQ(array.GetSize(), 0);
  // After RemoveAll the indices start again from 0.
  EXPECT_EQ(array.Add({5, 6}), 0);
}

}  // namespace
}  // namespace foundation_s_point_test
