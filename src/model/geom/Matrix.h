// A dense matrix of doubles, row-major. The model's transforms are 3 x 3 matrices applied to row
// vectors [x, y, 1], with the translation in the third row. Failures throw MatrixEx.
#pragma once

#include <cstdint>
#include <memory>

class SPoint;
namespace fw {
class Archive;
}

class kMatrix {
 public:
  // 1 x 1 holding 0.0.
  kMatrix();
  // rows x cols elements set to 0.0. Throws MatrixEx 5 for a zero dimension, 4 when
  // rows * cols overflows, 0 when memory runs out.
  kMatrix(std::uint64_t rows, std::uint64_t cols);
  kMatrix(const kMatrix& other);
  kMatrix& operator=(const kMatrix& other);
  ~kMatrix();

  // Copies the dimensions and elements of other; the matrix is unchanged when that throws.
  void Assign(const kMatrix& other);

  [[nodiscard]] std::uint64_t Rows() const { return rows_; }
  [[nodiscard]] std::uint64_t Cols() const { return cols_; }
  [[nodiscard]] std::uint64_t Count() const { return count_; }
  // Element (row, col); throws MatrixEx 2 outside the matrix.
  [[nodiscard]] double& At(std::uint64_t row, std::uint64_t col);
  [[nodiscard]] double At(std::uint64_t row, std::uint64_t col) const;

  // Becomes 3 x 3 with all nine elements equal to the value.
  void Set3x3(double value);
  // result = left x right; left's columns must equal right's rows, else MatrixEx 1. The result
  // may be one of the operands.
  static void Multiply(const kMatrix& left, const kMatrix& right, kMatrix& result);
  // The identity with the third row (dx, dy, 1).
  void SetTranslation(std::int32_t dx, std::int32_t dy);
  // A counter-clockwise turn by the angle (radians) about the centre.
  void SetRotationAbout(double angle, const SPoint& centre);
  // [x, y] of the point becomes the first two entries of [x, y, 1] x matrix, each rounded.
  // Throws MatrixEx (code 1 for a matrix without three rows, 2 for a result of fewer than two
  // columns).
  void Transform(SPoint& point) const;
  // The reflection about the line through p1 and p2; equal points mirror about the horizontal
  // line through p1.
  void SetMirrorAboutLine(const SPoint& p1, const SPoint& p2);
  // The reflection about the vertical (or horizontal) line through two points of a rect's edge;
  // when the rect is flat and the points fall together, the line keeps its direction.
  [[nodiscard]] static kMatrix MirrorAboutAxis(SPoint from, SPoint to, bool vertical);

  // The matrix inside a shape's record: version byte 1 (not examined when read), rows, columns
  // and element count as u16, then the elements as doubles (none for count 0). Storing a count
  // above 65535 throws MatrixEx 4 before anything is written. Loading refuses (ArchiveException,
  // the matrix unchanged) a count other than rows x columns or more elements than the bytes
  // that remain; a count of 0 keeps the element array as it was. Throws MatrixEx 0, with the
  // counts read and no elements, when the elements cannot be allocated.
  void Serialize(fw::Archive& archive);

 private:
  // Replaces the storage by rows x cols zero elements (checks as the sized constructor).
  void Resize(std::uint64_t rows, std::uint64_t cols);
  void SetIdentity3x3();

  std::unique_ptr<double[]> data_;
  std::uint64_t rows_ = 0;
  std::uint64_t cols_ = 0;
  std::uint64_t count_ = 0;
};
