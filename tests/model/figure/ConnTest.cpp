// The connection records: their stored bytes and the scale of the outline connection.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/Conn.h"
#include "model/ModelClasses.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

namespace model_figure_conn_test {
namespace {

using test::Bytes;

// One leading byte and two 32-bit values make nine bytes. Loading accepts a leading 4, but saving
// writes 1, so the expected bytes are patched before the comparison.
TEST(ConnRecord, OutlineConnectionIsNineBytes) {
  test::ByteBuilder b;
  b.U8(4).I32(-70000).I32(125);
  kLnConn conn;
  test::LoadRecord(conn, b.bytes);
  EXPECT_EQ(conn.offset, -70000);
  EXPECT_EQ(conn.lateral, 125);
  // The value is not stored: reading leaves it as the owner set it.
  EXPECT_EQ(conn.value, 0);
  b.bytes[0] = 1;
  const Bytes stored = test::StoreRecord(conn);
  EXPECT_EQ(stored.size(), 9u);
  EXPECT_EQ(stored, b.bytes);
  // A value the owner set is neither written nor read.
  conn.value = 77;
  EXPECT_EQ(test::StoreRecord(conn), b.bytes);
  test::LoadRecord(conn, b.bytes);
  EXPECT_EQ(conn.value, 77);
}

// Unlike the outline connection, the base does store its value, as 16 bits after the leading byte.
// A leading 9 loads as well and is saved as 1.
TEST(ConnRecord, BaseConnectionIsThreeBytes) {
  test::ByteBuilder b;
  b.U8(9).I16(-2);
  kConn conn;
  test::LoadRecord(conn, b.bytes);
  EXPECT_EQ(conn.value, -2);
  b.bytes[0] = 1;
  EXPECT_EQ(test::StoreRecord(conn), b.bytes);
  EXPECT_EQ(b.bytes.size(), 3u);
}

// The records end before the first byte, inside the first 32-bit value, and one byte short of the
// full nine.
TEST(ConnRecord, TruncatedRecordsThrow) {
  for (const Bytes& bytes : {Bytes{}, Bytes{1, 2, 3, 4}, Bytes{1, 1, 0, 0, 0, 2, 0, 0}}) {
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    kLnConn conn;
    EXPECT_THROW(conn.Serialize(archive), fw::ArchiveException) << bytes.size() << " bytes";
  }
}

TEST(ConnRecord, ObjectRecordsThroughTheClassRegistry) {
  RegisterModelClasses();
  const kLnConn conn(10, -20);
  test::ByteBuilder b;
  b.NewClass("kLnConn").U8(1).I32(10).I32(-20);
  EXPECT_EQ(test::WriteObjectRecord(conn), b.bytes);
  // Read through the base type; the class name in the record decides the real type, which the cast
  // confirms.
  const auto read = test::ReadObjectRecord<kConn>(b.bytes);
  const auto* line = dynamic_cast<const kLnConn*>(read.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->lateral, -20);
}

TEST(ConnScale, NearestIntegerWithHalvesTowardZero) {
  const struct {
    std::int32_t offset;
    std::int32_t lateral;
    double factor;
    std::int32_t expectedOffset;
    std::int32_t expectedLateral;
  } cases[] = {
      {5, -5, 0.5, 2, -2},           {7, -7, 0.5, 3, -3}, {3, -3, 0.6, 2, -2},
      {1000, -250, 2.0, 2000, -500}, {9, 0, 0.0, 0, 0},   {-4, 6, -0.5, 2, -3},
  };
  for (const auto& c : cases) {
    kLnConn conn(c.offset, c.lateral);
    conn.Scale(c.factor);
    EXPECT_EQ(conn.offset, c.expectedOffset) << c.offset << " x " << c.factor;
    EXPECT_EQ(conn.lateral, c.expectedLateral) << c.lateral << " x " << c.factor;
  }
}

}  // namespace
}  // namespace model_figure_conn_test
