// Tests of the matrix, its exception codes and texts, and the point transform.
#include "model/geom/Matrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <sstream>
#include <string>

#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/geom/MatrixEx.h"
#include "support/Bytes.h"
#include "support/SPointPrint.h"

namespace model_geom_matrix_test {
namespace {

constexpr double kPi = 3.141592653589793;

// The code of the MatrixEx the call throws, or -1 when it throws none.
template <typename F>
int ThrownCode(F&& call) {
  // No other exception type is caught, so a foreign exception reaches the test framework and fails
  // the test instead of passing as a code.
  try {
    call();
  } catch (const MatrixEx& e) {
    return e.GetCode();
  }
  return -1;
}

// Codes 0 to 6 have their own text and the values on either side, -1 and 7, share the last one.
// The code itself is handed back unchanged even when it is unknown.
TEST(MatrixEx, TextOfEachCode) {
  const struct {
    int code;
    const wchar_t* text;
  } cases[] = {
      {0, L"Can't allocate memory for matrix"}, {1, L"Operation involves incompatible matrices"},
      {2, L"Out-of-range index for matrix"},    {3, L"Can't invert singular matrix"},
      {4, L"Requested matrix too big"},         {5, L"Matrix row and column must be > 0"},
      {6, L"Matrix division by zero"},          {7, L"Unknown matrix exception"},
      {-1, L"Unknown matrix exception"},
  };
  for (const auto& c : cases) {
    const MatrixEx e(c.code);
    std::wostringstream out;
    e.WriteMessage(out);
    EXPECT_EQ(out.str(), c.text) << c.code;
    EXPECT_EQ(e.ErrorMessage(), c.text) << c.code;
    EXPECT_EQ(e.GetCode(), c.code);
  }
}

TEST(Matrix, ConstructionAndItsFailures) {
  const kMatrix single;
  EXPECT_EQ(single.Rows(), 1u);
  EXPECT_EQ(single.Cols(), 1u);
  EXPECT_EQ(single.At(0, 0), 0.0);

  const kMatrix sized(2, 5);
  EXPECT_EQ(sized.Count(), 10u);

  // 2^33 times 2^33 is 2^66, which wraps to 0 in 64 bits, so the size has to be checked before the
  // product is trusted. 2^61 elements can still be counted, but at 8 bytes each they need 2^64
  // bytes, hence the other code.
  const struct {
    std::uint64_t rows, cols;
    int code;
  } failures[] = {
      {0, 3, MatrixEx::kZeroDimension},
      {3, 0, MatrixEx::kZeroDimension},
      {1ull << 33, 1ull << 33, MatrixEx::kTooBig},  // the product overflows
      {1ull << 61, 1, MatrixEx::kNoMemory},         // more bytes than can be addressed
  };
  for (const auto& f : failures) {
    EXPECT_EQ(ThrownCode([&] { kMatrix m(f.rows, f.cols); }), f.code) << f.rows << "x" << f.cols;
  }
}

TEST(Matrix, IndexOutsideTheMatrix) {
  // For 2 rows and 3 columns the first invalid indices are row 2 and column 3. At returns a
  // reference, so the same bounds apply to writing through it.
  kMatrix m(2, 3);
  EXPECT_EQ(ThrownCode([&] { (void)m.At(2, 0); }), MatrixEx::kIndexOutOfRange);
  EXPECT_EQ(ThrownCode([&] { (void)m.At(0, 3); }), MatrixEx::kIndexOutOfRange);
  m.At(1, 2) = 4.5;
  EXPECT_EQ(m.At(1, 2), 4.5);
}

TEST(Matrix, CopyAndAssignTakeDimensionsAndElements) {
  kMatrix a(2, 2);
  a.At(0, 1) = 3.0;
  kMatrix b(a);
  // Changing the source after the copy shows that the elements are not shared. The target of
  // Assign starts as 1x1, so it must take over the size as well.
  a.At(0, 1) = 9.0;
  EXPECT_EQ(b.At(0, 1), 3.0);
  kMatrix c;
  c.Assign(a);
  EXPECT_EQ(c.Rows(), 2u);
  EXPECT_EQ(c.At(0, 1), 9.0);
  c = b;
  EXPECT_EQ(c.At(0, 1), 3.0);
}

TEST(Matrix, Set3x3FillsNineElements) {
  // The start of 1x4 has another shape and fewer elements, so the call has to resize. All nine
  // elements get the value; it is a fill, not a scaled identity.
  kMatrix m(1, 4);
  m.Set3x3(2.5);
  ASSERT_EQ(m.Rows(), 3u);
  ASSERT_EQ(m.Cols(), 3u);
  for (std::uint64_t i = 0; i < 3; ++i) {
    for (std::uint64_t j = 0; j < 3; ++j) EXPECT_EQ(m.At(i, j), 2.5);
  }
}

TEST(Matrix, Multiply) {
  kMatrix left(2, 3);
  kMatrix right(3, 2);
  // i runs through both matrices row by row: for the 2x3 one i = 4 is row 1, column 1, and for the
  // 3x2 one it is row 2, column 0.
  for (std::uint64_t i = 0; i < 6; ++i) {
    left.At(i / 3, i % 3) = static_cast<double>(i + 1);   // 1 2 3 / 4 5 6
    right.At(i / 2, i % 2) = static_cast<double>(i + 7);  // 7 8 / 9 10 / 11 12
  }
  kMatrix result;
  // The result starts as 1x1 and takes the left rows and right columns. Its first element is 1 * 7
  // + 2 * 9 + 3 * 11 = 58.
  kMatrix::Multiply(left, right, result);
  ASSERT_EQ(result.Rows(), 2u);
  ASSERT_EQ(result.Cols(), 2u);
  EXPECT_EQ(result.At(0, 0), 58.0);
  EXPECT_EQ(result.At(0, 1), 64.0);
  EXPECT_EQ(result.At(1, 0), 139.0);
  EXPECT_EQ(result.At(1, 1), 154.0);
  // The result may be an operand.
  kMatrix::Multiply(left, right, left);
  // The left operand shrinks from 2x3 to 2x2 here, so the product must be complete before the
  // operand is overwritten.
  EXPECT_EQ(left.Cols(), 2u);
  EXPECT_EQ(left.At(1, 1), 154.0);
}

// The left matrix has 2 columns and the right one 3 rows. The check comes before the result is
// resized, which is why the result keeps its single row.
TEST(Matrix, MultiplyOfIncompatibleMatrices) {
  const kMatrix a(3, 2);
  const kMatrix b(3, 3);
  kMatrix result;
  EXPECT_EQ(ThrownCode([&] { kMatrix::Multiply(a, b, result); }), MatrixEx::kIncompatible);
  EXPECT_EQ(result.Rows(), 1u);  // untouched
}

TEST(Matrix, TransformsMovePoints) {
  struct Case {
    const char* name;
    kMatrix matrix;
    SPoint point;
    SPoint expected;
  };
  std::vector<Case> cases;
  // The matrix is copied into the case, so the one local matrix can be set anew for the next row.
  auto add = [&cases](const char* name, const kMatrix& m, SPoint p, SPoint e) {
    cases.push_back({name, m, p, e});
  };
  kMatrix m;
  m.SetTranslation(5, -3);
  add("translation", m, {1, 1}, {6, -2});
  // (20, 0) lies 10 to the right of the pivot and ends 10 above it, so positive angles turn from
  // the x axis toward the y axis.
  m.SetRotationAbout(kPi / 2, {10, 0});
  add("quarter turn about (10, 0)", m, {20, 0}, {10, 10});
  m.SetRotationAbout(kPi, {0, 0});
  add("half turn", m, {3, -4}, {-3, 4});
  m.SetMirrorAboutLine({0, 0}, {10, 10});
  add("mirror about y = x", m, {5, 0}, {0, 5});
  m.SetMirrorAboutLine({3, 0}, {3, 10});
  add("mirror about x = 3", m, {5, 2}, {1, 2});
  // Mirroring about y = x + 10 maps (x, y) to (y - 10, x + 10), so (10, 0) goes to (-10, 20).
  m.SetMirrorAboutLine({0, 10}, {10, 20});
  add("mirror about y = x + 10", m, {10, 0}, {-10, 20});
  // Two equal points give no direction. The line is then taken as horizontal through the point,
  // and y = 10 becomes 2 * 4 - 10 = -2.
  m.SetMirrorAboutLine({0, 4}, {0, 4});
  add("equal points mirror about y = 4", m, {2, 10}, {2, -2});
  m.SetMirrorAboutLine({-100, 4}, {100, 4});
  add("mirror about horizontal line", m, {7, 5}, {7, 3});
  for (const auto& c : cases) {
    SPoint p = c.point;
    c.matrix.Transform(p);
    EXPECT_EQ(p, c.expected) << c.name;
  }
}

TEST(Matrix, TransformRoundsHalvesTowardZero) {
  kMatrix half;
  // A translation by nothing gives the 3x3 identity, which is then altered. A point acts as the
  // row (x, y, 1), so the offsets sit in row 2 and not in column 2.
  half.SetTranslation(0, 0);
  half.At(0, 0) = 0.5;
  half.At(1, 1) = 0.5;
  half.At(2, 0) = 0.25;  // 5 * 0.5 + 0.25 = 2.75
  // x gives 2.75, which becomes 3 where plain truncation would give 2. y gives -2.5, exactly
  // halfway, and becomes -2.
  SPoint p(5, -5);
  half.Transform(p);
  EXPECT_EQ(p, SPoint(3, -2));
}

// A point needs three rows to multiply with, which the 2x3 matrix lacks. The 3x1 matrix has them
// but no second column for y, hence the index code. The point is written after both coordinates
// are known, so it survives either failure.
TEST(Matrix, PointTransformOfUnsuitableMatrices) {
  SPoint p(1, 2);
  EXPECT_EQ(ThrownCode([&] { kMatrix(2, 3).Transform(p); }), MatrixEx::kIncompatible);
  EXPECT_EQ(ThrownCode([&] { kMatrix(3, 1).Transform(p); }), MatrixEx::kIndexOutOfRange);
  EXPECT_EQ(p, SPoint(1, 2));
}

// ---- Stored record ----

test::Bytes StoreMatrix(kMatrix& matrix) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    matrix.Serialize(archive);
    archive.Close();
  }
  return stream.TakeData();
}

void LoadMatrix(kMatrix& matrix, const test::Bytes& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  matrix.Serialize(archive);
  // An unknown remainder counts as 1 and fails. Loading must therefore use up the record exactly,
  // which would expose a wrong element count.
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
}

// Version, rows, columns, count.
test::Bytes MatrixHead(std::uint8_t version, std::uint16_t rows, std::uint16_t cols,
                       std::uint16_t count) {
  test::ByteBuilder b;
  b.U8(version).U16(rows).U16(cols).U16(count);
  return b.bytes;
}

TEST(MatrixRecord, ThreeByThreeLoadsAndStoresBackByteForByte) {
  test::ByteBuilder b;
  b.U8(1).U16(3).U16(3).U16(9);
  // The values are stored row by row: index 5 holds 1.5 and is read back at row 1, column 2.
  for (int i = 0; i < 9; ++i) b.F64(0.5 * i - 1.0);
  kMatrix matrix;
  LoadMatrix(matrix, b.bytes);
  EXPECT_EQ(matrix.Rows(), 3u);
  EXPECT_EQ(matrix.Cols(), 3u);
  EXPECT_EQ(matrix.Count(), 9u);
  EXPECT_DOUBLE_EQ(matrix.At(0, 0), -1.0);
  EXPECT_DOUBLE_EQ(matrix.At(1, 2), 1.5);
  EXPECT_DOUBLE_EQ(matrix.At(2, 2), 3.0);
  EXPECT_EQ(StoreMatrix(matrix), b.bytes);
  // The version byte is not examined; it is stored as 1.
  b.bytes[0] = 7;
  kMatrix other;
  LoadMatrix(other, b.bytes);
  b.bytes[0] = 1;
  EXPECT_EQ(StoreMatrix(other), b.bytes);
}

TEST(MatrixRecord, EmptyMatrixIsSevenBytesAndKeepsTheElements) {
  kMatrix matrix(3, 3);
  matrix.At(1, 1) = 4.0;
  const test::Bytes empty = MatrixHead(1, 0, 0, 0);
  // The constructor refuses a zero dimension, but a record may carry one. Loading it turns a 3x3
  // matrix into 0x0, and storing that writes the head alone: 1 + 2 + 2 + 2 = 7 bytes.
  LoadMatrix(matrix, empty);
  EXPECT_EQ(matrix.Count(), 0u);
  EXPECT_EQ(matrix.Rows(), 0u);
  const test::Bytes stored = StoreMatrix(matrix);
  EXPECT_EQ(stored.size(), 7u);
  EXPECT_EQ(stored, empty);
}

TEST(MatrixRecord, RecordsThatDisagreeAreRefusedAndLeaveTheMatrix) {
  struct Case {
    const char* name;
    test::Bytes bytes;
    fw::ArchiveException::Cause cause;
  };
  // The head promises 9 elements and 8 follow, 64 bytes in all, so the sizes agree and the data
  // runs out.
  test::Bytes eightOfNine = MatrixHead(1, 3, 3, 9);
  for (int i = 0; i < 8; ++i) eightOfNine.insert(eightOfNine.end(), 8, 0);
  // 2 times 4 is 8, yet the count says 9 and nine elements do follow. The refusal can then come
  // from the disagreement alone, not from missing bytes.
  test::Bytes nineOfEight = MatrixHead(1, 2, 4, 9);
  for (int i = 0; i < 9; ++i) nineOfEight.insert(nineOfEight.end(), 8, 0);
  const test::Bytes head = MatrixHead(1, 3, 3, 9);
  const Case cases[] = {
      {"CountAboveRowsTimesColumns", nineOfEight, fw::ArchiveException::kGeneric},
      {"CountWithoutRows", MatrixHead(1, 0, 3, 3), fw::ArchiveException::kGeneric},
      {"ZeroCountOfAThreeByThree", MatrixHead(1, 3, 3, 0), fw::ArchiveException::kGeneric},
      {"FewerElementsThanTheCount", eightOfNine, fw::ArchiveException::kEndOfFile},
      {"CutInTheHead", test::Bytes(head.begin(), head.begin() + 5),
       fw::ArchiveException::kEndOfFile},
  };
  for (const Case& c : cases) {
    kMatrix matrix;
    // The translation gives the matrix known contents. After a refusal the count must still be 9
    // and row 2, column 1 must still be 5, so nothing may be taken over until the whole record has
    // been read.
    matrix.SetTranslation(4, 5);
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(c.bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    try {
      matrix.Serialize(archive);
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const fw::ArchiveException& e) {
      EXPECT_EQ(e.GetCause(), c.cause) << c.name;
    }
    EXPECT_EQ(matrix.Count(), 9u) << c.name;
    EXPECT_DOUBLE_EQ(matrix.At(2, 1), 5.0) << c.name;
  }
}

TEST(MatrixRecord, CountAboveSixteenBitsIsNotStored) {
  // 256 * 257 is 65792, above the 65535 that the 16-bit count can hold, while 255 * 257 is exactly
  // 65535. The check comes before the first byte is written, so the stream stays empty.
  kMatrix large(256, 257);
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    EXPECT_EQ(ThrownCode([&] { large.Serialize(archive); }), MatrixEx::kTooBig);
    archive.Close();
  }
  EXPECT_TRUE(stream.TakeData().empty());
  kMatrix largest(255, 257);
  EXPECT_EQ(StoreMatrix(largest).size(), 7u + 8u * 65535u);
}

}  // namespace
}  // namespace model_geom_matrix_test
