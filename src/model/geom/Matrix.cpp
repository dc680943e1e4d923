// The dense matrix, the transforms built from it, and the point transform.
#include "model/geom/Matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "foundation/FreeSub.h"
#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/geom/MatrixEx.h"

namespace {

// Stores a matrix as one row-major block of doubles and builds the 3 x 3 transforms on it. Storage
// comes from Allocate, which reports memory failures as MatrixEx. Points are row vectors, so in a
// chain of products the leftmost matrix acts first, and SetMirrorAboutLine multiplies its five
// steps in that order. Transform applies a finished matrix to a point, and Serialize stores or
// loads one.
std::unique_ptr<double[]> Allocate(std::uint64_t count) {
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(double)) {
    throw MatrixEx(MatrixEx::kNoMemory);
  }
  try {
    // The trailing parentheses set the elements to 0.0, which Resize relies on.
    return std::unique_ptr<double[]>(new double[static_cast<std::size_t>(count)]());
  } catch (const std::bad_alloc&) {
    throw MatrixEx(MatrixEx::kNoMemory);
  }
}

kMatrix Diagonal3x3(double a, double b, double c) {
  kMatrix m(3, 3);
  m.At(0, 0) = a;
  m.At(1, 1) = b;
  m.At(2, 2) = c;
  return m;
}

}  // namespace

kMatrix::kMatrix() : data_(Allocate(1)), rows_(1), cols_(1), count_(1) {}

kMatrix::kMatrix(std::uint64_t rows, std::uint64_t cols) { Resize(rows, cols); }

kMatrix::kMatrix(const kMatrix& other) { Assign(other); }

kMatrix& kMatrix::operator=(const kMatrix& other) {
  if (this != &other) Assign(other);
  return *this;
}

kMatrix::~kMatrix() = default;

void kMatrix::Assign(const kMatrix& other) {
  if (this == &other) return;
  auto data = Allocate(other.count_);
  std::copy_n(other.data_.get(), other.count_, data.get());
  data_ = std::move(data);
  rows_ = other.rows_;
  cols_ = other.cols_;
  count_ = other.count_;
}

void kMatrix::Resize(std::uint64_t rows, std::uint64_t cols) {
  if (rows == 0 || cols == 0) throw MatrixEx(MatrixEx::kZeroDimension);
  // Divides by cols, so it must follow the zero test. Once it has passed, rows * cols cannot wrap.
  if (rows > std::numeric_limits<std::uint64_t>::max() / cols) throw MatrixEx(MatrixEx::kTooBig);
  const std::uint64_t count = rows * cols;
  data_ = Allocate(count);
  rows_ = rows;
  cols_ = cols;
  count_ = count;
}

double& kMatrix::At(std::uint64_t row, std::uint64_t col) {
  // Row and column are tested separately because a bad column can still give an index inside the
  // block: (0, 3) in a 3 x 3 matrix would reach element (1, 0).
  if (row >= rows_ || col >= cols_) throw MatrixEx(MatrixEx::kIndexOutOfRange);
  return data_[row * cols_ + col];
}

double kMatrix::At(std::uint64_t row, std::uint64_t col) const {
  if (row >= rows_ || col >= cols_) throw MatrixEx(MatrixEx::kIndexOutOfRange);
  return data_[row * cols_ + col];
}

void kMatrix::Set3x3(double value) {
  Resize(3, 3);
  std::fill_n(data_.get(), count_, value);
}

void kMatrix::Multiply(const kMatrix& left, const kMatrix& right, kMatrix& result) {
  if (left.cols_ != right.rows_) throw MatrixEx(MatrixEx::kIncompatible);
  // Built apart so that the result may be one of the operands.
  kMatrix product(left.rows_, right.cols_);
  for (std::uint64_t i = 0; i < left.rows_; ++i) {
    for (std::uint64_t j = 0; j < right.cols_; ++j) {
      double sum = 0.0;
      for (std::uint64_t k = 0; k < left.cols_; ++k) {
        sum += left.data_[i * left.cols_ + k] * right.data_[k * right.cols_ + j];
      }
      product.data_[i * product.cols_ + j] = sum;
    }
  }
  result.data_ = std::move(product.data_);
  result.rows_ = product.rows_;
  result.cols_ = product.cols_;
  result.count_ = product.count_;
}

void kMatrix::SetIdentity3x3() {
  Set3x3(0.0);
  At(0, 0) = 1.0;
  At(1, 1) = 1.0;
  At(2, 2) = 1.0;
}

void kMatrix::SetTranslation(std::int32_t dx, std::int32_t dy) {
  SetIdentity3x3();
  At(2, 0) = dx;
  At(2, 1) = dy;
}

void kMatrix::SetRotationAbout(double angle, const SPoint& centre) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double cx = centre.x;
  const double cy = centre.y;
  Set3x3(0.0);
  At(0, 0) = c;
  At(0, 1) = s;
  At(1, 0) = -s;
  At(1, 1) = c;
  // The third row brings the centre back to its own place after the turn. For a quarter turn about
  // (10, 0) it is (10, -10, 1), so (15, 0) goes to (10, 5) and (10, 0) stays.
  At(2, 0) = cx * (1.0 - c) + cy * s;
  At(2, 1) = cy * (1.0 - c) - cx * s;
  At(2, 2) = 1.0;
}

void kMatrix::SetMirrorAboutLine(const SPoint& p1, const SPoint& p2) {
  // The steps below need this to be the angle whose counter-clockwise turn about p1 lays the line
  // horizontal.
  const double angle = AngleOfLine(p1, p2);
  kMatrix toHorizontal;
  toHorizontal.SetRotationAbout(angle, p1);
  // The two shifts of the line onto y = 0 and back, kept in doubles so that no y overflows.
  kMatrix down;
  down.SetTranslation(0, 0);
  down.At(2, 1) = -static_cast<double>(p1.y);
  kMatrix up;
  up.SetTranslation(0, p1.y);
  kMatrix back;
  back.SetRotationAbout(-angle, p1);
  // For a horizontal line at y = 5, a point at y = 8 is shifted to 3, flipped to -3 and shifted
  // back to 2. Another order of the products would give a different transform.
  kMatrix result = toHorizontal;
  Multiply(result, down, result);
  Multiply(result, Diagonal3x3(1.0, -1.0, 1.0), result);
  Multiply(result, up, result);
  Multiply(result, back, result);
  *this = result;
}

void kMatrix::Transform(SPoint& point) const {
  // The product [x, y, 1] x matrix, column by column in Multiply's order, without building the
  // row and product matrices for every point.
  const kMatrix& matrix = *this;
  if (matrix.Rows() != 3) throw MatrixEx(MatrixEx::kIncompatible);
  if (matrix.Cols() < 2) throw MatrixEx(MatrixEx::kIndexOutOfRange);
  // Kept apart because point.x is overwritten before the second column is worked out.
  const double px = point.x;
  const double py = point.y;
  const auto column = [&](std::uint64_t col) {
    return px * matrix.At(0, col) + py * matrix.At(1, col) + 1.0 * matrix.At(2, col);
  };
  point.x = RoundToInt(column(0));
  point.y = RoundToInt(column(1));
}

kMatrix kMatrix::MirrorAboutAxis(SPoint from, SPoint to, bool vertical) {
  if (from == to) {
    // Equal points have no direction and would mirror about a horizontal line, so a vertical axis
    // needs a second point above the first.
    if (vertical) {
      to.y += 1;
    } else {
      to.x += 1;
    }
  }
  kMatrix matrix;
  matrix.SetMirrorAboutLine(from, to);
  return matrix;
}

void kMatrix::Serialize(fw::Archive& archive) {
  constexpr std::uint64_t kMaxStored = 0xFFFF;
  if (archive.IsStoring()) {
    // The count has its own limit: 300 x 300 has small dimensions, but its 90000 elements do not
    // fit the 16-bit count.
    if (count_ > kMaxStored || rows_ > kMaxStored || cols_ > kMaxStored) {
      throw MatrixEx(MatrixEx::kTooBig);
    }
    archive << std::uint8_t{1} << static_cast<std::uint16_t>(rows_)
            << static_cast<std::uint16_t>(cols_) << static_cast<std::uint16_t>(count_);
    for (std::uint64_t i = 0; i < count_; ++i) archive << data_[i];
    return;
  }
  std::uint8_t version = 0;
  std::uint16_t rows = 0;
  std::uint16_t cols = 0;
  std::uint16_t count = 0;
  archive >> version >> rows >> cols >> count;
  // Widened first because 65535 * 65535 fits an unsigned 32-bit value but would overflow the int
  // that two 16-bit operands are promoted to.
  if (std::uint32_t{rows} * cols != count) {
    throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                               L"kMatrix: the element count is not rows x columns");
  }
  const std::optional<std::uint64_t> remaining = archive.Remaining();
  // Counts whole doubles, so 79 remaining bytes allow 9 elements. The test comes before Allocate,
  // and is skipped when the archive cannot tell what remains.
  if (remaining && *remaining / sizeof(double) < count) {
    throw fw::ArchiveException(fw::ArchiveException::kEndOfFile,
                               L"kMatrix: more elements than the record holds");
  }
  rows_ = rows;
  cols_ = cols;
  count_ = count;
  // With a count of 0 at least one dimension is 0, so At throws for every index and the old array
  // is not reached.
  if (count == 0) return;
  data_.reset();
  data_ = Allocate(count);
  for (std::uint64_t i = 0; i < count_; ++i) archive >> data_[i];
}
