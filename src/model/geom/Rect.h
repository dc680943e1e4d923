// The rotated rectangle of the model: centre, width, height and a counter-clockwise rotation
// (radians) about the centre, with the four corners kept up to date from them. Stored in
// archives as class "kRect".
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/SPoint.h"
#include "fw/core/Serializable.h"
#include "model/geom/LRect.h"
#include "model/geom/RectOps.h"

class closedFigure;
class cfEllip;
class kMatrix;

class kRect : public fw::Serializable {
  FW_DECLARE_SERIAL(kRect)

 public:
  // The tolerance (half a degree) within which a rotation near 0 or a full turn becomes 0.
  static constexpr double kRotationTolerance = 0.0087266465;

  kRect() = default;
  kRect(const SPoint& centre, std::int32_t width, std::int32_t height, double rotation);
  // Copies centre, size and rotation and rebuilds the corners.
  kRect(const kRect& other);
  kRect& operator=(const kRect& other);
  ~kRect() override = default;

  // Schema byte 1, centre (point form), width, height, rotation (double). Loading rebuilds the
  // corners; the schema byte read is not checked.
  void Serialize(fw::Archive& archive) override;

  // Unrotated, from the rect.
  void SetFromRect(const LRect& rect);
  // Centre, width, height and rotation of the figure.
  void FromFigure(const closedFigure& figure);
  // Corners from centre, size and rotation: top left, bottom left, bottom right, top right
  // (halves truncated), then turned about the centre when the rotation is not 0.0.
  void BuildCorners();
  // Applies a general 3 x 3 transform; a mirroring one gives an unmirrored rect of the mirrored
  // outline's size and direction. Throws MatrixEx as SPoint::Transform.
  void TransformCorners(const kMatrix& matrix);
  // Scales about the origin.
  void Scale(double factor);
  // Turns the centre about the point and adds the angle to the rotation.
  void RotateAbout(double angle, const SPoint& point);

  // A new ellipse with this centre, size and rotation.
  [[nodiscard]] std::unique_ptr<cfEllip> NewEllipse() const;
  // A new ellipse through the four corners; null unless width and height are positive.
  [[nodiscard]] std::unique_ptr<cfEllip> NewInscribedEllipse() const;

  // Assign the fields, then call BuildCorners.
  SPoint centre;
  std::int32_t width = 0;
  std::int32_t height = 0;
  double rotation = 0.0;
  Quad corners{};
};
