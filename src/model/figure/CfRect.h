// The rectangle family: cfRect, a rotatable rectangle held as centre, width, height and
// rotation with its four corners rebuilt after every change; cfSq, a square whose edits keep
// width and height equal; and the crop and lasso frames, which are rectangles with their own
// name, instruction, cursor and copy (stored and read back as cfRect).
//
// Corners, unrotated in the y-up plane: 0 top left, 1 bottom left, 2 bottom right, 3 top right;
// side j runs from corner j to corner (j + 1) mod 4. Rotations are radians counter-clockwise,
// kept in [0, kFullTurn] with values within half a degree of either end stored as 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/figure/ClosedFigure.h"
#include "model/geom/Rect.h"
#include "resources/CursorIds.h"

class cfRect : public closedFigure {
  FW_DECLARE_SERIAL(cfRect)

 public:
  static constexpr int kCursorId = ids::cursors::kRectangle;
  static constexpr int kSchema = 1;
  // Handle kinds of Qry_HandleRole and MoveHandle: a corner, a side's midpoint.
  static constexpr int kCornerHandle = 5;
  static constexpr int kSideHandle = 6;

  // Centre (0, 0), size and rotation 0.
  cfRect() = default;
  cfRect(const SPoint& centre, std::int32_t width, std::int32_t height, double rotation);
  explicit cfRect(const kRect& rect);
  // Centre, width, height and rotation of another rectangle-family figure.
  explicit cfRect(const closedFigure& other);
  // Unrotated over the box: centre (l + (r - l) / 2, b + (t - b) / 2).
  explicit cfRect(const LRect& box);
  ~cfRect() override = default;

  [[nodiscard]] const kRect& Rect() const { return rect_; }
  // Recomputes the corners from centre, size and rotation.
  void RecalcCorners() { rect_.BuildCorners(); }
  void CopyGeometry(const cfRect& other);
  void SetFromBox(const LRect& box);

  // Schema byte (read, not examined), centre, width, height, rotation; loading rebuilds the
  // corners without normalising the rotation.
  void Serialize(fw::Archive& archive) override;
  // XML: "cfRect" holding "cfRectCore" (the whole family reads back as cfRect); SVG: "rect".
  void XmlExchange(XmlExchangeContext& context, int argument, bool store) override;
  void SvgWrite(SvgWriter& writer) override;
  // With Ctrl the drag snaps to a diagonal about the button-down point (a square-shaped box).
  int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  // Width " x " height, as lengths of the scale.
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  [[nodiscard]] bool Qry_ContainsPoint(const SPoint& point) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // Four corner and four side handles, four device pixels outside the figure on its axes.
  void BuildHandles(SDC& dc, HandleList& handles) const override;
  // The box of the corners.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] SPoint Qry_Center() const override { return rect_.centre; }
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  // A corner (kind 5) or a side midpoint (kind 6) by exact match.
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  // Moves centre and corners; nothing is rebuilt.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Rotate(double angle) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // The context's polygon of the corners.
  void Rira(SDC& dc) override;
  // A corner keeps the opposite corner and the aspect ratio; a side keeps the opposite side. A
  // drag that makes corners coincide is undone.
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;
  // The box of the two points; the rotation stays.
  void SetFromDrag(const SPoint& anchor, const SPoint& current) override;

  [[nodiscard]] std::unique_ptr<cfRect> Qry_OrientedRect() const override;
  [[nodiscard]] std::unique_ptr<cfSq> Qry_AsSquare() const override;
  [[nodiscard]] std::unique_ptr<cfEllip> Qry_AsEllipse() const override;
  // The polygon of the upright corners, turned to the rectangle's rotation.
  [[nodiscard]] std::unique_ptr<closedFigure> Qry_AsPolygon() const override;
  // A rectangle when the matrix keeps the diagonals within 2 % of each other; otherwise the
  // transformed polygon.
  [[nodiscard]] std::unique_ptr<closedFigure> Qry_TransformedCopy(
      const kMatrix& matrix) const override;
  [[nodiscard]] double Qry_Rotation() const override { return rect_.rotation; }
  [[nodiscard]] std::int32_t Qry_Width() const override { return rect_.width; }
  [[nodiscard]] std::int32_t Qry_Height() const override { return rect_.height; }
  [[nodiscard]] SPoint Qry_CenterPoint() const override { return rect_.centre; }
  // "_height_=%d;_width_=%d;_rotation_=%f;_rcorner_=0;_area_=%.1f" with the addition on the
  // sizes; C locale.
  [[nodiscard]] std::wstring Qry_DimensionText(int unused, std::uint16_t addition) const override;
  [[nodiscard]] std::wstring Qry_TypeTag() const override { return L"rect"; }
  // Stores the normalised angle; the centre stays.
  void SetRotation(double angle) override;
  // Centre y, height and rotation 0 from the span; centre x and width stay.
  void FitVerticalSpan(const LRect& span) override;

  // The rotation rule of the family: brought into [0, kFullTurn] by at most three turns, else
  // 0; within half a degree of either end 0.
  [[nodiscard]] static double NormalizeRotation(double angle);

 protected:
  kRect rect_;

 private:
  // The transformed copy as a rectangle, or null when the matrix shears it.
  [[nodiscard]] std::unique_ptr<cfRect> TransformedRect(const kMatrix& matrix) const;
  // Transform, given the corners already transformed by the matrix.
  void TransformWithCorners(const kMatrix& matrix, const Quad& transformed);
  friend class cfSq;
};

class cfSq : public cfRect {
  FW_DECLARE_SERIAL(cfSq)

 public:
  static constexpr int kCursorId = ids::cursors::kSquare;

  cfSq() = default;
  cfSq(const SPoint& centre, std::int32_t side, double rotation);
  // Centre, side = Qry_Width and rotation of another closed figure.
  explicit cfSq(const closedFigure& other);
  ~cfSq() override = default;

  // Schema byte 1, then the rectangle's record.
  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  // "Width: " and the side.
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  // The four corner handles only.
  void BuildHandles(SDC& dc, HandleList& handles) const override;
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  // The side is the shorter side at corner 0 (the longer when the matrix grows the diagonal and
  // the conversion context's squareTransformKeepsLarger is set); a square stays a square under
  // any matrix.
  void Transform(const kMatrix& matrix) override;
  // The side is the mean of the two sides at corner 0.
  void Scale(double factor) override;
  // The point snapped to a diagonal about the anchor, then the box.
  void SetFromDrag(const SPoint& anchor, const SPoint& current) override;
  // A square when the transformed rectangle keeps equal sides.
  [[nodiscard]] std::unique_ptr<closedFigure> Qry_TransformedCopy(
      const kMatrix& matrix) const override;
  [[nodiscard]] bool Qry_IsUniform() const override { return true; }
  [[nodiscard]] std::wstring Qry_TypeTag() const override { return L"sq"; }

 private:
  // Side from the moved corners, centre moved, rotation -AngleOfLine(c1, c2) with a one-degree
  // snap.
  void SetFromCorners(const Quad& corners, std::int32_t side, const SPoint& centre);
};

// The crop frame of an image: a rectangle with the crop tool's name, instruction and cursor.
class cfRectCrop : public cfRect {
 public:
  static constexpr int kCursorId = ids::cursors::kCrop;

  cfRectCrop() = default;
  explicit cfRectCrop(const kRect& rect) : cfRect(rect) {}

  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  // A new crop frame over the box of this one.
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
};

// The lasso-zoom frame: a rectangle with the lasso tool's name, instruction and cursor.
class cfRectLasso : public cfRect {
 public:
  static constexpr int kCursorId = ids::cursors::kLasso;

  cfRectLasso() = default;
  explicit cfRectLasso(const kRect& rect) : cfRect(rect) {}

  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  // A new lasso frame over the box of this one.
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
};
