// Tests of the drawing context's gradient meshes: the vertex and triangle tables of linear and
// radial meshes, their colours through dimming, and the meshes filled on an image.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/dc/SDCImageFixture.h"
#include "model/style/GradientTransition.h"
#include "model/dc/SDC.h"

namespace model_dc_sdc_gradient_test {
namespace {

// Builds linear and radial gradient meshes on a drawing context over a white 400 x 300 image and
// checks the tables left in its public members gradientVertices, gradientTriangles and
// gradientRect. Both kinds of mesh share these members: a build replaces the tables and a refused
// build empties them, so they have to be read before the next call. Most checks compare
// coordinates and colours directly; the last test hands the tables to the device and reads pixels
// back.
constexpr double kPi = 3.14159265358979;
// Colours are 0x00BBGGRR, so red is the lowest byte.
constexpr fw::ColorRef kRed = 0x0000FF;
constexpr fw::ColorRef kGreen = 0x00FF00;
constexpr fw::ColorRef kBlue = 0xFF0000;

struct ExpectedVertex {
  std::int32_t x;
  std::int32_t y;
  fw::ColorRef color;
};

// A vertex channel has 16 bits with the 8-bit colour in the upper byte: 0xFF becomes 0xFF00.
void ExpectVertex(const fw::TriVertex& v, const ExpectedVertex& e, std::size_t index) {
  EXPECT_EQ(v.x, e.x) << "vertex " << index;
  EXPECT_EQ(v.y, e.y) << "vertex " << index;
  EXPECT_EQ(v.red, fw::RedOf(e.color) << 8) << "vertex " << index;
  EXPECT_EQ(v.green, fw::GreenOf(e.color) << 8) << "vertex " << index;
  EXPECT_EQ(v.blue, fw::BlueOf(e.color) << 8) << "vertex " << index;
  EXPECT_EQ(v.alpha, 0) << "vertex " << index;
}

void ExpectTriangle(const fw::GradientTriangle& t, std::uint32_t a, std::uint32_t b,
                    std::uint32_t c) {
  EXPECT_EQ(t.vertex1, a);
  EXPECT_EQ(t.vertex2, b);
  EXPECT_EQ(t.vertex3, c);
}

// Keeps the stops in the order given and numbers their keys 2, 3, 4 and so on, so that no two
// stops share a key.
GradientTransitionList Stops(std::initializer_list<std::pair<double, fw::ColorRef>> stops) {
  GradientTransitionList list;
  std::int16_t key = 2;
  for (const auto& [position, color] : stops) {
    list.emplace_back(key++, position, viColor(static_cast<std::int32_t>(color), 0));
  }
  return list;
}

class SDCGradientTest : public test::SDCImageFixture {
 protected:
  // 200 x 100 centred at (200, 150).
  const kRect frame_{SPoint(200, 150), 200, 100, 0.0};
};

TEST_F(SDCGradientTest, LinearMeshNeedsTwoStops) {
  SDC& sdc = MakeSdc(400, 300);
  // A mesh that succeeds comes first; otherwise the empty tables below could simply be the initial
  // state.
  ASSERT_EQ(sdc.BuildLinearGradient(frame_, Stops({{0.0, kRed}, {1.0, kBlue}})), 1);
  EXPECT_EQ(sdc.BuildLinearGradient(frame_, Stops({{0.5, kRed}})), 0);
  EXPECT_TRUE(sdc.gradientVertices.empty());
  EXPECT_TRUE(sdc.gradientTriangles.empty());
  EXPECT_EQ(sdc.BuildLinearGradient(frame_, {}), 0);
  EXPECT_TRUE(sdc.gradientVertices.empty());
}

TEST_F(SDCGradientTest, LinearMeshTablesForThreeStops) {
  SDC& sdc = MakeSdc(400, 300);
  // Each span between two stops has four vertices of its own, so the middle stop appears twice: 2
  // spans give 8 vertices and 4 triangles. Within a span the order is start top, start bottom, end
  // bottom, end top. The stop at 0.25 lies at x = 100 + 0.25 * 200 = 150.
  ASSERT_EQ(sdc.BuildLinearGradient(frame_, Stops({{0.0, kRed}, {0.25, kGreen}, {1.0, kBlue}})), 1);
  // Three pixels taller: 103 units, so the corners lie 51 above and below the centre.
  const ExpectedVertex vertices[] = {{100, 201, kRed},   {100, 99, kRed},    {150, 99, kGreen},
                                     {150, 201, kGreen}, {150, 201, kGreen}, {150, 99, kGreen},
                                     {300, 99, kBlue},   {300, 201, kBlue}};
  ASSERT_EQ(sdc.gradientVertices.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) ExpectVertex(sdc.gradientVertices[i], vertices[i], i);
  ASSERT_EQ(sdc.gradientTriangles.size(), 4u);
  ExpectTriangle(sdc.gradientTriangles[0], 0, 1, 2);
  ExpectTriangle(sdc.gradientTriangles[1], 0, 2, 3);
  ExpectTriangle(sdc.gradientTriangles[2], 4, 5, 6);
  ExpectTriangle(sdc.gradientTriangles[3], 4, 6, 7);
  ASSERT_TRUE(sdc.gradientRect);
  EXPECT_EQ(sdc.gradientRect->height, 103);
  EXPECT_EQ(sdc.gradientRect->width, 200);
  EXPECT_EQ(sdc.gradientRect->corners[0], SPoint(100, 201));
}

TEST_F(SDCGradientTest, LinearMeshGrowsByThreePixelsInLogicalUnits) {
  // Ten logical units make a pixel here, so three pixels add 30 to the height of 100, and the
  // corners lie 65 from the centre.
  SDC& sdc = MakeSdc(400, 300, 10);
  ASSERT_EQ(sdc.BuildLinearGradient(frame_, Stops({{0.0, kRed}, {1.0, kBlue}})), 1);
  EXPECT_EQ(sdc.gradientRect->height, 130);
  EXPECT_EQ(sdc.gradientVertices[0].y, 150 + 65);
  EXPECT_EQ(sdc.gradientVertices[1].y, 150 - 65);
}

TEST_F(SDCGradientTest, LinearMeshFollowsTheRotation) {
  SDC& sdc = MakeSdc(400, 300);
  // Turned by 60 degrees, which puts the corners off whole units; the checks that allow a
  // difference of 1 leave room for rounding.
  const kRect turned(SPoint(200, 150), 200, 100, kPi / 3);
  ASSERT_EQ(sdc.BuildLinearGradient(turned, Stops({{0.0, kRed}, {0.5, kGreen}, {1.0, kBlue}})), 1);
  const Quad& c = sdc.gradientRect->corners;
  EXPECT_EQ(sdc.gradientRect->rotation, kPi / 3);
  // The first span starts on the rectangle's left side, the last ends on its right side.
  EXPECT_EQ(SPoint(sdc.gradientVertices[0].x, sdc.gradientVertices[0].y), c[0]);
  EXPECT_EQ(SPoint(sdc.gradientVertices[1].x, sdc.gradientVertices[1].y), c[1]);
  EXPECT_NEAR(sdc.gradientVertices[6].x, c[2].x, 1);
  EXPECT_NEAR(sdc.gradientVertices[6].y, c[2].y, 1);
  EXPECT_NEAR(sdc.gradientVertices[7].x, c[3].x, 1);
  EXPECT_NEAR(sdc.gradientVertices[7].y, c[3].y, 1);
  // The middle stop lies halfway along the top and bottom sides.
  const fw::TriVertex& middle = sdc.gradientVertices[3];
  EXPECT_NEAR(middle.x, (c[0].x + c[3].x) / 2.0, 1);
  EXPECT_NEAR(middle.y, (c[0].y + c[3].y) / 2.0, 1);
}

TEST_F(SDCGradientTest, MeshColoursAreDimmed) {
  SDC& sdc = MakeSdc(400, 300);
  sdc.SetDimLevel(SDC::kDimInactive);
  ASSERT_EQ(sdc.BuildLinearGradient(frame_, Stops({{0.0, 0x000000}, {1.0, 0xFFFFFF}})), 1);
  // Dimming lifts black to mid grey and leaves white as it is. Vertices 0 and 1 carry the first
  // stop, vertex 2 the second.
  EXPECT_EQ(sdc.gradientVertices[0].red, 0x8000);
  EXPECT_EQ(sdc.gradientVertices[1].blue, 0x8000);
  EXPECT_EQ(sdc.gradientVertices[2].green, 0xFF00);
  ASSERT_TRUE(sdc.BuildRadialGradient(frame_, 0.5, 0.0, 0x0000FF, 0x000000, 1.0));
  // Pure red is dark in grey: the centre becomes mid grey like the black edge.
  EXPECT_EQ(sdc.gradientVertices.back().red, 0x8000);
  EXPECT_EQ(sdc.gradientVertices.back().green, 0x8000);
  EXPECT_EQ(sdc.gradientVertices.front().red, 0x8000);
}

TEST_F(SDCGradientTest, RadialSegmentsFollowTheClampedStep) {
  // The expected count is a full turn divided by the step without its sign, rounded to the
  // nearest: 0.5 gives 12.57, so 13, and 0.2 gives 31.4, so 31. Small steps, zero included, end at
  // 45 segments and large ones at 3, so a mesh always encloses an area and stays small.
  SDC& sdc = MakeSdc(400, 300);
  const struct {
    double step;
    std::size_t segments;
  } cases[] = {
      {0.01, 45}, {0.0, 45}, {3.0, 3}, {-3.0, 3}, {-0.5, 13}, {0.2, 31}, {2.0943951023931953, 3}};
  for (const auto& c : cases) {
    ASSERT_TRUE(sdc.BuildRadialGradient(frame_, 0.5, 0.0, kRed, kBlue, c.step)) << c.step;
    // One vertex per segment on the edge, and the centre as the last one.
    ASSERT_EQ(sdc.gradientVertices.size(), c.segments + 1) << c.step;
    ASSERT_EQ(sdc.gradientTriangles.size(), c.segments) << c.step;
    const auto n = static_cast<std::uint32_t>(c.segments);
    // A fan: triangle k joins edge points k and k + 1 to the centre at index n. The remainder
    // leads the last triangle back to point 0 and closes the ellipse.
    for (std::uint32_t k = 0; k < n; ++k)
      ExpectTriangle(sdc.gradientTriangles[k], k, (k + 1) % n, n);
    for (std::size_t k = 0; k < c.segments; ++k) {
      const fw::TriVertex& v = sdc.gradientVertices[k];
      // Scaled by the half axes 100 and 50, a point on the ellipse has squares that add up to 1.
      // Vertices are whole units, and half a unit in y is already 0.01 of its half axis, about
      // 0.02 in the square, hence the tolerance of 0.03.
      const double ex = (v.x - 200) / 100.0;
      const double ey = (v.y - 150) / 50.0;
      EXPECT_NEAR(ex * ex + ey * ey, 1.0, 0.03) << c.step << " point " << k;
      EXPECT_EQ(v.blue, 0xFF00);
      EXPECT_EQ(v.red, 0);
    }
    EXPECT_EQ(sdc.gradientVertices.back().red, 0xFF00);
  }
}

TEST_F(SDCGradientTest, RadialCentreIsPlacedAlongAndAcrossTheAxis) {
  SDC& sdc = MakeSdc(400, 300);
  const kRect turned(SPoint(200, 150), 200, 100, kPi / 2);
  // Along runs from 0 to 1 over the whole width, across from -1 to 1 over the height: 0.25 and 0.5
  // give x = 100 + 50 and y = 150 + 25. For the rectangle turned by 90 degrees the axis points up
  // from (200, 50), and a positive across leads to the left.
  const struct {
    const kRect* rect;
    double along;
    double across;
    SPoint centre;
  } cases[] = {
      {&frame_, 0.0, 0.0, SPoint(100, 150)},  {&frame_, 1.0, 0.0, SPoint(300, 150)},
      {&frame_, 0.5, 1.0, SPoint(200, 200)},  {&frame_, 0.5, -1.0, SPoint(200, 100)},
      {&frame_, 0.25, 0.5, SPoint(150, 175)}, {&turned, 0.0, 0.0, SPoint(200, 50)},
      {&turned, 0.5, 1.0, SPoint(150, 150)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(sdc.BuildRadialGradient(*c.rect, c.along, c.across, kRed, kBlue, 1.0));
    const fw::TriVertex& centre = sdc.gradientVertices.back();
    EXPECT_EQ(SPoint(centre.x, centre.y), c.centre) << c.along << " " << c.across;
    // Unlike the linear mesh, the radial one keeps the rectangle at its own size, without the
    // three extra pixels.
    EXPECT_EQ(sdc.gradientRect->corners, c.rect->corners);
  }
}

TEST_F(SDCGradientTest, RadialMeshNeedsAnArea) {
  SDC& sdc = MakeSdc(400, 300);
  // Fills the tables, so that the refusal below has something to empty.
  ASSERT_TRUE(sdc.BuildRadialGradient(frame_, 0.5, 0.0, kRed, kBlue, 1.0));
  EXPECT_FALSE(
      sdc.BuildRadialGradient(kRect(SPoint(10, 10), 0, 100, 0.0), 0.5, 0.0, kRed, kBlue, 1.0));
  EXPECT_TRUE(sdc.gradientVertices.empty());
  EXPECT_TRUE(sdc.gradientTriangles.empty());
}

TEST_F(SDCGradientTest, ClearGradientEmptiesTheMeshAndRebuildsTheCorners) {
  SDC& sdc = MakeSdc(400, 300);
  sdc.ClearGradient();  // without a mesh or rectangle
  ASSERT_EQ(sdc.BuildLinearGradient(frame_, Stops({{0.0, kRed}, {1.0, kBlue}})), 1);
  // Only the centre is moved, which leaves the corners out of date. ClearGradient has to work them
  // out again from centre and size: 0 - 100 and, with the height still 103, 0 + 51.
  sdc.gradientRect->centre = SPoint(0, 0);
  sdc.ClearGradient();
  EXPECT_TRUE(sdc.gradientVertices.empty());
  EXPECT_TRUE(sdc.gradientTriangles.empty());
  EXPECT_EQ(sdc.gradientRect->corners[0], SPoint(-100, 51));
}

TEST_F(SDCGradientTest, MeshesFillTheImage) {
  SDC& sdc = MakeSdc(400, 300);
  ASSERT_EQ(sdc.BuildLinearGradient(frame_, Stops({{0.0, kRed}, {1.0, kBlue}})), 1);
  ASSERT_TRUE(device_->GradientFill(sdc.gradientVertices, sdc.gradientTriangles));
  // Three units inside the left side the blend is 3/200 of the way to blue, which leaves red near
  // 251; the centre has half of each.
  const fw::ColorRef left = ColourAt(103, 150);
  const fw::ColorRef right = ColourAt(297, 150);
  const fw::ColorRef middle = ColourAt(200, 150);
  EXPECT_GT(fw::RedOf(left), 240);
  EXPECT_LT(fw::BlueOf(left), 15);
  EXPECT_GT(fw::BlueOf(right), 240);
  EXPECT_NEAR(fw::RedOf(middle), 128, 8);
  EXPECT_NEAR(fw::BlueOf(middle), 128, 8);

  // Destroys the context that sdc refers to, so everything below goes through sdc_. It also brings
  // a new white image, on which the last check relies.
  MakeSdc(400, 300);
  ASSERT_TRUE(sdc_->BuildRadialGradient(frame_, 0.5, 0.0, kRed, kBlue, 0.1));
  ASSERT_TRUE(device_->GradientFill(sdc_->gradientVertices, sdc_->gradientTriangles));
  EXPECT_GT(fw::RedOf(ColourAt(200, 150)), 240);
  // 97 of the 100 units from centre to edge, so blue is near 247.
  EXPECT_GT(fw::BlueOf(ColourAt(297, 150)), 220);
  EXPECT_EQ(ColourAt(105, 105), fw::MakeColor(255, 255, 255));  // outside the ellipse
}

}  // namespace
}  // namespace model_dc_sdc_gradient_test
