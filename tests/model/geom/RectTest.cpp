// Tests of the rotated rectangle: corners, archive record, transforms and ellipses.
#include "model/geom/Rect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/geom/Matrix.h"
#include "model/ModelClasses.h"
#include "support/SPointPrint.h"

namespace model_geom_rect_test {
namespace {

constexpr double kPi = 3.141592653589793;
using Bytes = std::vector<std::uint8_t>;

void ExpectRect(const kRect& r, SPoint centre, int width, int height, double rotation,
                const char* name) {
  EXPECT_EQ(r.centre, centre) << name;
  EXPECT_EQ(r.width, width) << name;
  EXPECT_EQ(r.height, height) << name;
  // The angle gets a small tolerance because some expected values use a full turn written to eight
  // decimals. Centre and size must match exactly.
  EXPECT_NEAR(r.rotation, rotation, 1e-6) << name;
  // The corners always follow the fields.
  const kRect rebuilt(r.centre, r.width, r.height, r.rotation);
  EXPECT_EQ(r.corners, rebuilt.corners) << name;
}

// Centre exact, size and rotation within the tolerances (sides measured between rounded
// corners), corners following the fields.
struct Near {
  SPoint centre;
  int width, height;
  double rotation;
};
void ExpectNear(const kRect& r, const Near& e, int sizeTolerance, double angleTolerance,
                const char* name) {
  EXPECT_EQ(r.centre, e.centre) << name;
  EXPECT_NEAR(r.width, e.width, sizeTolerance) << name;
  EXPECT_NEAR(r.height, e.height, sizeTolerance) << name;
  EXPECT_NEAR(r.rotation, e.rotation, angleTolerance) << name;
  // The rect's own fields are passed as the expectation, so the part of this call that can fail is
  // the comparison of the corners.
  ExpectRect(r, r.centre, r.width, r.height, r.rotation, name);
}

TEST(kRect, CornersFromCentreSizeAndRotation) {
  // Half sizes are truncated: 5 by 3 gives 2 and 1, so the corners span just 4 by 2. A negative
  // width swaps left and right, and a turn moves the corners without changing their order.
  const struct {
    SPoint centre;
    int width, height;
    double rotation;
    Quad corners;
  } cases[] = {
      {{0, 0}, 5, 3, 0.0, {SPoint(-2, 1), SPoint(-2, -1), SPoint(2, -1), SPoint(2, 1)}},
      {{10, 20}, 4, 2, 0.0, {SPoint(8, 21), SPoint(8, 19), SPoint(12, 19), SPoint(12, 21)}},
      {{0, 0}, 4, 2, kPi / 2, {SPoint(-1, -2), SPoint(1, -2), SPoint(1, 2), SPoint(-1, 2)}},
      {{0, 0}, -5, 3, 0.0, {SPoint(2, 1), SPoint(2, -1), SPoint(-2, -1), SPoint(-2, 1)}},
      {{0, 0}, 0, 0, 0.0, {}},
  };
  for (const auto& c : cases) {
    const kRect r(c.centre, c.width, c.height, c.rotation);
    EXPECT_EQ(r.corners, c.corners) << c.width << "x" << c.height << " at " << c.rotation;
  }
  const kRect empty;
  EXPECT_EQ(empty.corners, Quad{});
  EXPECT_EQ(empty.rotation, 0.0);
}

TEST(kRect, CopyRebuildsCorners) {
  kRect a({0, 0}, 10, 10, 0.0);
  // Writing a field does not move the corners. Copying and assigning work them out from the
  // fields, so corner 3 becomes (20 / 2, 10 / 2) in the copies.
  a.width = 20;  // corners not rebuilt yet
  const kRect b(a);
  EXPECT_EQ(b.corners[3], SPoint(10, 5));
  kRect c;
  c = a;
  EXPECT_EQ(c.corners[3], SPoint(10, 5));
}

TEST(kRect, SetFromRect) {
  // The rect starts with a rotation of 2 so that the reset to 0 shows. The new width is 30 + 10 =
  // 40 and the height 20 + 40 = 60; both are even, so halving loses nothing and the corners match
  // the plain rect exactly.
  kRect r({1, 1}, 1, 1, 2.0);
  r.SetFromRect({-10, 20, 30, -40});
  ExpectRect(r, {10, -10}, 40, 60, 0.0, "from rect");
  Quad expected;
  InitCornerPointsFromRect(expected, {-10, 20, 30, -40});
  EXPECT_EQ(r.corners, expected);
}

Bytes Store(kRect& r) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  r.Serialize(archive);
  // The archive is still in scope when the data is read, so it has to be closed by hand first.
  archive.Close();
  return stream.Data();
}

kRect Load(const Bytes& bytes) {
  fw::MemoryArchiveStream stream(bytes);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  kRect r;
  r.Serialize(archive);
  return r;
}

TEST(kRect, RecordBytes) {
  // The record's length depends on the centre. 70000 does not fit in 16 bits, and that record
  // takes 26 bytes against 22 for the first. Storing and loading are checked against the same
  // bytes, so an error shared by both directions cannot hide.
  const struct {
    kRect rect;
    Bytes bytes;
  } cases[] = {
      {kRect({100, -200}, 300, 150, 0.5),
       {1, 1, 0x64, 0x00, 0x38, 0xFF, 0x2C, 0x01, 0, 0,    0x96,
        0, 0, 0,    0,    0,    0,    0,    0,    0, 0xE0, 0x3F}},
      {kRect({70000, 0}, -1, 0, 0.0), {1,    0, 0x70, 0x11, 0x01, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                                       0xFF, 0, 0,    0,    0,    0, 0, 0, 0, 0, 0,    0,    0}},
  };
  for (const auto& c : cases) {
    kRect r = c.rect;
    EXPECT_EQ(Store(r), c.bytes) << c.rect.centre.x;
    const kRect loaded = Load(c.bytes);
    ExpectRect(loaded, c.rect.centre, c.rect.width, c.rect.height, c.rect.rotation, "loaded");
  }
}

TEST(kRect, LoadIgnoresTheSchemaValueAndRejectsBadPoints) {
  const kRect loaded = Load({7, 1, 2, 0, 3, 0, 4, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ExpectRect(loaded, {2, 3}, 4, 6, 0.0, "schema 7");
  EXPECT_THROW(Load({1, 9, 2, 0, 3, 0, 4, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
               fw::ArchiveException);
  // This record stops after 12 of its 22 bytes, so the loader must report the end of the data and
  // not return a half-filled rect.
  EXPECT_THROW(Load({1, 1, 2, 0, 3, 0, 4, 0, 0, 0, 6, 0}), fw::ArchiveException);
}

TEST(kRect, ObjectRecordByClassName) {
  // The object record names its class, so the classes have to be registered before ReadObjectAs
  // can create one from the name.
  RegisterModelClasses();
  kRect r({1, 2}, 30, 40, 0.0);
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&r);
    archive.Close();
  }
  const Bytes header = {0xFF, 0xFF, 1, 0, 5, 0, 'k', 'R', 'e', 'c', 't', 1, 1, 1, 0, 2, 0};
  // The size is asserted first because the next line forms an iterator header.size() bytes into
  // the data.
  ASSERT_GE(stream.Data().size(), header.size());
  EXPECT_EQ(Bytes(stream.Data().begin(), stream.Data().begin() + header.size()), header);
  fw::MemoryArchiveStream input(stream.Data());
  fw::Archive archive(input, fw::Archive::Mode::kLoad);
  const auto loaded = archive.ReadObjectAs<kRect>();
  ASSERT_NE(loaded, nullptr);
  ExpectRect(*loaded, {1, 2}, 30, 40, 0.0, "object");
}

TEST(kRect, RotateAbout) {
  // 6.2787 is about 0.0045 short of a full turn, a quarter of a degree, and is ignored. Sums are
  // brought back below a full turn: 6.0 + 0.5 becomes about 0.2168.
  const struct {
    const char* name;
    double start;
    double angle;
    SPoint pivot;
    SPoint centre;
    double rotation;
  } cases[] = {
      {"within half a degree of a full turn", 0.0, 6.2787, {0, 0}, {100, 0}, 0.0},
      {"about its own centre", 0.0, 1.0, {100, 0}, {100, 0}, 1.0},
      {"about the origin", 0.0, kPi / 2, {0, 0}, {0, 100}, kPi / 2},
      {"past a full turn", 6.0, 0.5, {100, 0}, {100, 0}, 6.5 - 6.28318531},
      {"back to zero", 0.5, -0.5, {100, 0}, {100, 0}, 0.0},
  };
  for (const auto& c : cases) {
    kRect r({100, 0}, 40, 20, c.start);
    r.RotateAbout(c.angle, c.pivot);
    ExpectRect(r, c.centre, 40, 20, c.rotation, c.name);
  }
  kRect r({100, 0}, 40, 20, 0.0);
  r.RotateAbout(6.2787, {0, 0});
  // ExpectRect would let a tiny leftover angle pass; here the rotation has to be exactly 0.
  EXPECT_EQ(r.rotation, 0.0);
}

TEST(kRect, Scale) {
  // Scaling works from the origin, so the centre moves too: (10, 20) halves to (5, 10). A rotation
  // of 0.01, about 0.57 degrees, drops to 0 even at factor 1, but nearly a full turn is kept
  // because its value is large.
  const struct {
    const char* name;
    kRect rect;
    double factor;
    Near expected;
  } cases[] = {
      {"halved", kRect({10, 20}, 40, 20, 0.0), 0.5, {{5, 10}, 20, 10, 0.0}},
      {"doubled, turned", kRect({0, 0}, 1000, 500, kPi / 6), 2.0, {{0, 0}, 2000, 1000, kPi / 6}},
      {"tall, turned", kRect({0, 0}, 500, 1000, 1.0), 1.0, {{0, 0}, 500, 1000, 1.0}},
      {"under a degree is dropped", kRect({0, 0}, 1000, 500, 0.01), 1.0, {{0, 0}, 1000, 500, 0.0}},
      {"under a degree clockwise is kept",
       kRect({0, 0}, 1000, 500, 6.28318531 - 0.01),
       1.0,
       {{0, 0}, 1000, 500, 6.28318531 - 0.01}},
  };
  for (const auto& c : cases) {
    kRect r = c.rect;
    r.Scale(c.factor);
    // Corners are whole numbers, and one unit across a side of 500 tilts it by 0.002, which is the
    // size of the angle tolerance.
    ExpectNear(r, c.expected, 3, 2e-3, c.name);
  }
}

TEST(kRect, TransformCorners) {
  kMatrix translate;
  translate.SetTranslation(5, -3);
  kMatrix quarter;
  quarter.SetRotationAbout(kPi / 2, {0, 0});
  kMatrix mirrorY;
  mirrorY.SetMirrorAboutLine({0, -10}, {0, 10});
  kMatrix stretch;
  stretch.SetTranslation(0, 0);
  // This doubles x about the origin, so the centre moves from 10 to 20 while the width grows from
  // 40 to 80.
  stretch.At(0, 0) = 2.0;
  const struct {
    const char* name;
    kRect rect;
    // The cases refer to the matrices without copying them, so the matrices are declared first and
    // must keep their values until the loop is done.
    const kMatrix& matrix;
    Near expected;
  } cases[] = {
      {"translation", kRect({0, 0}, 40, 20, 0.0), translate, {{5, -3}, 40, 20, 0.0}},
      {"quarter turn", kRect({100, 0}, 40, 20, 0.0), quarter, {{0, 100}, 40, 20, kPi / 2}},
      {"mirror keeps size and takes the mirrored direction",
       kRect({100, 0}, 40, 20, 0.5),
       mirrorY,
       {{-100, 0}, 40, 20, kPi - 0.5}},
      {"stretch along x", kRect({10, 10}, 40, 20, 0.0), stretch, {{20, 10}, 80, 20, 0.0}},
  };
  for (const auto& c : cases) {
    kRect r = c.rect;
    r.TransformCorners(c.matrix);
    ExpectNear(r, c.expected, 1, 1e-3, c.name);
  }
}

TEST(kRect, TransformCornersWithAnUnsuitableMatrixLeavesTheRect) {
  kRect r({1, 2}, 30, 40, 0.5);
  // A 2x2 matrix cannot transform a point. The exception has to come before any field or corner is
  // changed, or the rect would be left half transformed.
  EXPECT_ANY_THROW(r.TransformCorners(kMatrix(2, 2)));
  ExpectRect(r, {1, 2}, 30, 40, 0.5, "unchanged");
}

TEST(kRect, FromFigure) {
  const cfRect figure({3, 4}, 10, 6, 0.25);
  kRect r;
  r.FromFigure(figure);
  ExpectRect(r, {3, 4}, 10, 6, 0.25, "from cfRect");
  const auto ellipse = kRect({-7, 8}, 300, 200, 1.5).NewEllipse();
  // The same rect is filled again from a figure with other values throughout, so anything left
  // over from the first figure would show.
  r.FromFigure(*ellipse);
  ExpectRect(r, {-7, 8}, 300, 200, 1.5, "from cfEllip");
}

TEST(kRect, NewEllipseTakesTheFrameAndResetsTheTrace) {
  const kRect r({5, 5}, 200, 100, 0.3);
  const auto ellipse = r.NewEllipse();
  ASSERT_NE(ellipse, nullptr);
  ExpectRect(ellipse->Frame().Rect(), {5, 5}, 200, 100, 0.3, "frame");
  // The new ellipse carries the four corners as a stand-by trace, marked stale and with the
  // coarsest step, so its first refresh replaces them with a real one.
  ASSERT_EQ(ellipse->TracePoints().GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ellipse->TracePoints()[i], r.corners[i]);
  EXPECT_TRUE(ellipse->IsTraceStale());
  EXPECT_EQ(ellipse->TraceStep(), 2147483647.0);
}

TEST(kRect, NewInscribedEllipsePassesThroughTheCorners) {
  // In the wide case a corner is 50 from one focus and 206.16 from the other, and their sum is the
  // major axis, 256.16. The minor axis is the root of 256.16^2 - 200^2, or 160.05. The square goes
  // the way of the tall case: its major axis, 161.80, is the height, rounded to 162.
  const struct {
    const char* name;
    kRect rect;
    int width, height;
  } cases[] = {
      // Foci at the midpoints of the short sides, 200 apart: major axis 256.16, minor 160.05.
      {"wide", kRect({0, 0}, 200, 100, 0.0), 256, 160},
      {"tall", kRect({0, 0}, 100, 200, 0.0), 160, 256},
      {"square", kRect({0, 0}, 100, 100, 0.0), 127, 162},
  };
  for (const auto& c : cases) {
    const auto ellipse = c.rect.NewInscribedEllipse();
    ASSERT_NE(ellipse, nullptr) << c.name;
    ExpectRect(ellipse->Frame().Rect(), c.rect.centre, c.width, c.height, 0.0, c.name);
  }
  const auto turned = kRect({7, -3}, 200, 100, 1.0).NewInscribedEllipse();
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->Qry_CenterPoint(), SPoint(7, -3));
  EXPECT_EQ(turned->Qry_Rotation(), 1.0);
  EXPECT_NEAR(turned->Qry_Width(), 256, 1);
  EXPECT_NEAR(turned->Qry_Height(), 160, 1);
}

// A zero or negative side gives no ellipse but a null pointer, so callers have to test the result
// before using it.
TEST(kRect, NewInscribedEllipseNeedsAPositiveSize) {
  EXPECT_EQ(kRect({0, 0}, 0, 100, 0.0).NewInscribedEllipse(), nullptr);
  EXPECT_EQ(kRect({0, 0}, 100, -5, 0.0).NewInscribedEllipse(), nullptr);
}

}  // namespace
}  // namespace model_geom_rect_test
