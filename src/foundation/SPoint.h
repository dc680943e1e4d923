// The model's point: integer x and y in logical units (twips), y growing upward, with the
// geometry the shape classes share (its archive form, moving, scaling, turning, distance, side
// and crossing tests, point in polygon, snapping of dragged points, nearest point of a segment);
// and a list of points.
#pragma once

#include <cstdint>
#include <vector>

namespace fw {
class Archive;
}
class SPointArray;

class SPoint {
 public:
  SPoint() = default;
  SPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
  SPoint(const SPoint&) = default;
  SPoint& operator=(const SPoint&) = default;
  virtual ~SPoint() = default;

  bool operator==(const SPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const SPoint& other) const { return !(*this == other); }

  // The archive form: a tag byte, then x and y as 16 bits each (tag 1) when both fit, else as
  // 32 bits each (tag 0). Loading another tag throws fw::ArchiveException and leaves the point.
  void Load(fw::Archive& archive);
  void Store(fw::Archive& archive) const;

  // Transformed by a matrix of the model with kMatrix::Transform.
  // Adds the rounded offsets.
  void OffsetRounded(double dx, double dy);
  // Moves the point by the distance along the line to the target; not clamped, so a distance
  // past the target overshoots it and a negative one moves away. Equal points stay.
  void MoveToward(const SPoint& target, double distance);
  // Both coordinates multiplied by the factor (about the origin) and rounded.
  void Scale(double factor);
  // Turns the point counter-clockwise by the angle (radians) about the centre; coordinates by
  // the model's rounding rule. The cosine and sine of the last angle are kept per thread.
  void RotateAbout(double angle, const SPoint& centre);
  [[nodiscard]] double Distance(const SPoint& other) const;
  [[nodiscard]] double DistanceSquared(const SPoint& other) const;

  // The modal "Point Position" dialog over x and y; true when the user confirmed (the point
  // then holds the entered values). False, with the point unchanged, on Cancel or when no
  // window layer serves the dialog. Defined with PointEditor in the model library.
  [[nodiscard]] bool EditDialog();

  // True when c lies to the left of the direction from this point to b.
  [[nodiscard]] bool IsCounterClockwise(const SPoint& b, const SPoint& c) const;
  // True when the segment from this point to b crosses the segment c-d (collinear does not
  // count as a side).
  [[nodiscard]] bool SegmentsIntersect(const SPoint& b, const SPoint& c, const SPoint& d) const;
  // Crossing-count test; a repeated closing corner is ignored.
  [[nodiscard]] bool IsInsidePolygon(const SPoint* corners, int count) const;
  // The same for a list, which needs at least three corners.
  [[nodiscard]] bool IsInsidePolygon(const SPointArray& corners) const;

  // The target moved onto the nearest diagonal (45, 135, 225 or 315 degrees) through the origin.
  [[nodiscard]] static SPoint SnapToDiagonal(const SPoint& target, const SPoint& origin);
  // The target moved to the nearest multiple of 15 degrees around the origin.
  [[nodiscard]] static SPoint SnapTo15Degrees(const SPoint& target, const SPoint& origin);
  // As SnapTo15Degrees, with the angle measured from the line origin -> linePoint.
  [[nodiscard]] static SPoint SnapTo15DegreesAlongLine(const SPoint& target, const SPoint& origin,
                                                       const SPoint& linePoint);
  // The point of the segment a-b nearest to p.
  [[nodiscard]] static SPoint FromNearestOnSegment(const SPoint& p, const SPoint& a,
                                                   const SPoint& b);

  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A list of points.
class SPointArray {
 public:
  int GetSize() const { return static_cast<int>(points_.size()); }
  // Appends a copy; the result is its index.
  int Add(const SPoint& point) {
    points_.push_back(point);
    return static_cast<int>(points_.size()) - 1;
  }
  // Removes every point and releases the storage.
  void RemoveAll() { std::vector<SPoint>().swap(points_); }
  SPoint& operator[](int index) { return points_[static_cast<std::size_t>(index)]; }
  const SPoint& operator[](int index) const { return points_[static_cast<std::size_t>(index)]; }
  const SPoint* GetData() const { return points_.data(); }

 private:
  std::vector<SPoint> points_;
};
