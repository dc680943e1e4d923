// The rotated rectangle: corners, record, transforms and the ellipses built from it.
#include "model/geom/Rect.h"

#include <cmath>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/figure/CfEllip.h"
#include "model/figure/ClosedFigure.h"
#include "model/geom/Matrix.h"

// Keeps a rotated rectangle as centre, width, height and rotation, and derives the four corners
// from these in BuildCorners. Whatever changes the four values here rebuilds the corners last.
// TransformCorners and Scale first work the other way: they move copies of the corners, measure
// side lengths and an angle on them, and store the results. The record holds the four values
// without the corners.
FW_IMPLEMENT_SERIAL(kRect, fw::Serializable, 1)

namespace {

constexpr double kPi = 3.141592653589793;
// Rotations under one degree that Scale leaves out.
constexpr double kOneDegree = 0.017453292519943295;

// Mean lengths of the two pairs of opposite sides: width from sides c1 c2 and c0 c3, height
// from sides c2 c3 and c0 c1.
std::int32_t MeanWidth(const Quad& c) {
  // Corners are rounded one by one, so opposite sides can differ slightly after a transform; sides
  // of 100 and 102 give 101.
  return RoundToInt((c[1].Distance(c[2]) + c[0].Distance(c[3])) / 2);
}
std::int32_t MeanHeight(const Quad& c) {
  return RoundToInt((c[2].Distance(c[3]) + c[0].Distance(c[1])) / 2);
}

double MidpointDistance(const SPoint& a1, const SPoint& a2, const SPoint& b1, const SPoint& b2) {
  // Converted to double before adding, since the sum of two coordinates can overflow 32 bits.
  const double dx = (static_cast<double>(b1.x) + b2.x) / 2 - (static_cast<double>(a1.x) + a2.x) / 2;
  const double dy = (static_cast<double>(b1.y) + b2.y) / 2 - (static_cast<double>(a1.y) + a2.y) / 2;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

kRect::kRect(const SPoint& c, std::int32_t w, std::int32_t h, double r)
    : centre(c), width(w), height(h), rotation(r) {
  BuildCorners();
}

kRect::kRect(const kRect& other)
    : fw::Serializable(other),
      centre(other.centre),
      width(other.width),
      height(other.height),
      rotation(other.rotation) {
  BuildCorners();
}

kRect& kRect::operator=(const kRect& other) {
  centre = other.centre;
  width = other.width;
  height = other.height;
  rotation = other.rotation;
  BuildCorners();
  return *this;
}

void kRect::Serialize(fw::Archive& archive) {
  SerializeByte(archive, 1);
  if (archive.IsStoring()) {
    centre.Store(archive);
    archive << width << height << rotation;
    return;
  }
  // Read into locals first, so a read that throws leaves the rect as it was.
  SPoint c;
  c.Load(archive);
  const auto w = archive.Read<std::int32_t>();
  const auto h = archive.Read<std::int32_t>();
  const auto r = archive.Read<double>();
  centre = c;
  width = w;
  height = h;
  rotation = r;
  BuildCorners();
}

void kRect::SetFromRect(const LRect& rect) {
  centre = RectCenter(rect);
  width = static_cast<std::int32_t>(static_cast<std::int64_t>(rect.right) - rect.left);
  height = static_cast<std::int32_t>(static_cast<std::int64_t>(rect.top) - rect.bottom);
  rotation = 0.0;
  BuildCorners();
}

void kRect::FromFigure(const closedFigure& figure) {
  centre = figure.Qry_CenterPoint();
  width = figure.Qry_Width();
  height = figure.Qry_Height();
  rotation = figure.Qry_Rotation();
  BuildCorners();
}

void kRect::BuildCorners() {
  // Halves are truncated, so a width of 101 puts the corners 100 apart. The order is top left,
  // bottom left, bottom right, top right before the turn, and the side measurements rely on it.
  const std::int32_t w2 = width / 2;
  const std::int32_t h2 = height / 2;
  const auto at = [this](std::int64_t dx, std::int64_t dy) {
    return SPoint(static_cast<std::int32_t>(centre.x + dx),
                  static_cast<std::int32_t>(centre.y + dy));
  };
  corners = {at(-w2, h2), at(-w2, -h2), at(w2, -h2), at(w2, h2)};
  if (rotation != 0.0) RotateQuad(corners, rotation, centre);
}

void kRect::TransformCorners(const kMatrix& matrix) {
  Quad moved = corners;
  for (SPoint& p : moved) matrix.Transform(p);
  SPoint newCentre = centre;
  matrix.Transform(newCentre);
  // A point to the right of the centre in the rect's own frame shows where its x axis goes.
  SPoint direction(static_cast<std::int32_t>(static_cast<std::int64_t>(centre.x) + width + height),
                   centre.y);
  if (rotation != 0.0) direction.RotateAbout(rotation, centre);
  matrix.Transform(direction);
  // Worked out before any member is assigned, because the direction point comes from the old
  // centre, size and rotation. Only the x axis is followed, so after a mirroring the rebuilt
  // corners still run counter-clockwise.
  const double turned =
      NormalizeAngle(kFullTurn - AngleOfLine(newCentre, direction), kRotationTolerance);
  width = MeanWidth(moved);
  height = MeanHeight(moved);
  centre = newCentre;
  rotation = turned;
  BuildCorners();
}

void kRect::Scale(double factor) {
  Quad scaled = corners;
  for (SPoint& p : scaled) p.Scale(factor);
  centre.Scale(factor);
  width = MeanWidth(scaled);
  height = MeanHeight(scaled);
  // The longer side gives the steadier angle: one unit of rounding tilts a side of 10 by nearly 6
  // degrees, but a side of 1000 by about 0.06.
  const bool wide = scaled[1].DistanceSquared(scaled[2]) > scaled[2].DistanceSquared(scaled[3]);
  const double g = wide ? kFullTurn - AngleOfLine(scaled[1], scaled[2])
                        : kPi / 2 - AngleOfLine(scaled[0], scaled[1]);
  rotation = (g > -kOneDegree && g < kOneDegree) ? 0.0 : NormalizeAngle(g, kRotationTolerance);
  BuildCorners();
}

void kRect::RotateAbout(double angle, const SPoint& point) {
  if (centre != point) centre.RotateAbout(angle, point);
  // Width and height are not measured again, so repeated turns do not wear the size down.
  rotation = NormalizeAngle(rotation + angle, kRotationTolerance);
  BuildCorners();
}

std::unique_ptr<cfEllip> kRect::NewEllipse() const { return std::make_unique<cfEllip>(*this); }

std::unique_ptr<cfEllip> kRect::NewInscribedEllipse() const {
  // Callers must expect null for a rect without area.
  if (width <= 0 || height <= 0) return nullptr;
  const bool wide = height < width;
  const double s = wide ? height : width;
  // The two shorter sides' midpoints are the foci of the ellipse through the four corners.
  const double l = wide ? MidpointDistance(corners[0], corners[1], corners[2], corners[3])
                        : MidpointDistance(corners[1], corners[2], corners[3], corners[0]);
  // A corner's distances to the two foci add up to the major axis. For 12 x 10, s / 2 is 5 and l
  // is 12, so major is 13 + 5 = 18 and minor is 2 * sqrt(81 - 36), rounded to 13.
  const double major = std::sqrt((s / 2) * (s / 2) + l * l) + s / 2;
  const double minor = 2 * std::sqrt((major / 2) * (major / 2) - (l / 2) * (l / 2));
  const std::int32_t m = RoundToInt(major);
  const std::int32_t n = RoundToInt(minor);
  const kRect frame(centre, wide ? m : n, wide ? n : m, rotation);
  return frame.NewEllipse();
}
