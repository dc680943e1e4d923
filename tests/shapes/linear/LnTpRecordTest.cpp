// The measuring tape's record: version 3 records load and store back byte for byte; versions 1
// and 2 load their printable byte and font height (version 1 from the settings) and store as
// version 3; the stored unit flags give way to the metric setting; a short record fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Profile.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysLocale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnTp.h"
#include "support/ObjectRecord.h"
#include "support/TempTree.h"

#include "LinearRecordBytes.h"

namespace shapes_linear_ln_tp_record_test {
namespace {

using linear_test::LineBytes;
using test::Bytes;

// The bit in a record's flag word that loads as a tape which does not print. It decides alone in
// version 3; in versions 1 and 2 the printable byte overrides it.
constexpr std::uint32_t kNotPrinted = kShape::kFlagSuppressPrint;

// The defaults make a complete version 3 record of a new tape, so a case names just the fields in
// which it differs. The unit flags of 2 are what a tape stores under the feet setting, and 7 is
// the font height used when no setting is stored.
struct TapeRecord {
  std::uint8_t version = kLnTp::kVersion;
  std::uint32_t flags = kNotPrinted;
  bool arc = false;
  std::int16_t length = 950;
  std::uint16_t unitFlags = 2;
  std::uint8_t printable = 0;   // versions 1 and 2
  std::uint8_t fontHeight = 7;  // versions 2 and 3
};

// The tape along the x axis from (0, 0): version, the linear part, unit flags, then the
// printable byte and the font height as the version has them.
Bytes Record(const TapeRecord& r) {
  // The bytes must follow the order in which the tape reads them, since nothing in the record
  // marks where a field starts.
  LineBytes b;
  b.NewClass("kLnTp").U8(r.version).U8(kLnWrap::kSchema).U8(0).ShapeWithFlags(12, r.flags);
  if (r.arc) {
    b.NewClass("olArc").ArcPart(0, 0, r.length, 0, 0);
  } else {
    b.Segment(0, 0, r.length, 0);
  }
  b.U8(kLnWrap::kTextMiddleLeft).U8(0).Term(0, 0);
  b.U16(r.unitFlags);
  // Version 1 ends with the printable byte, version 2 with the printable byte and the font height,
  // version 3 with the font height alone. Versions 1 and 3 are therefore equally long, and the
  // version byte alone tells what the last byte means.
  if (r.version == 1 || r.version == 2) b.U8(r.printable);
  if (r.version >= 2) b.U8(r.fontHeight);
  return b.bytes;
}

class LnTpRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    // The records name their classes, kLnTp and olArc, so the classes are registered before a
    // record is read.
    RegisterShapeClasses();
    // The profile path is set before the settings object is made. The file holds no font height
    // and no measurement system, so a test that needs either stores it itself.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // 0 selects feet. The expected unit flags below rely on it, and a failed store stops the test
    // here.
    ASSERT_TRUE(setting::kMeasurementSystem.Set(0));
  }
  static std::unique_ptr<kLnTp> Load(const Bytes& bytes) {
    std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
    // The cast comes before the release: if the object is not a tape, shape still owns it and
    // frees it while null is returned. After a good cast, ownership passes to the returned
    // pointer.
    auto* tape = dynamic_cast<kLnTp*>(shape.get());
    if (tape == nullptr) return nullptr;
    (void)shape.release();
    return std::unique_ptr<kLnTp>(tape);
  }

  // Declared before settings_, so the settings are destroyed first, while the temporary folder
  // still exists.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(LnTpRecord, VersionThreeRecordsLoadAndStoreBackByteForByte) {
  struct Case {
    const char* name;
    TapeRecord record;
    bool notPrinted;
  } cases[] = {
      {"a new tape, not printed", {}, true},
      {"printed", {.flags = 0}, false},
      {"printed, other flags kept", {.flags = 0x20000 | 0x40}, false},
      {"a straight arc, large font", {.arc = true, .fontHeight = 24}, true},
      {"font height 0", {.fontHeight = 0}, true},
      {"font height 255", {.fontHeight = 255}, true},
      {"length 0", {.length = 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = Record(c.record);
    const std::unique_ptr<kLnTp> tape = Load(bytes);
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->GetId(), 12);
    EXPECT_EQ(tape->Qry_NotPrinted(), c.notPrinted);
    EXPECT_EQ(tape->FontHeight(), c.record.fontHeight);
    EXPECT_EQ(tape->UnitFlags(), kLnTp::kUnitsFeet);
    EXPECT_EQ(tape->CachedExtent(), LRect{});
    EXPECT_EQ(tape->Outline().Qry_EndPoint(), SPoint(c.record.length, 0));
    // The bytes can match only because the record's unit flags, 2, agree with the feet setting;
    // other flags would be replaced on loading and stored differently.
    EXPECT_EQ(test::WriteObjectRecord(*tape), bytes);
  }
}

TEST_F(LnTpRecord, OlderVersionsReadThePrintableByteAndStoreAsVersionThree) {
  // 9 differs from the default 7 and from the heights 11 and 5 in the version 2 cases, so the
  // loaded value shows where it came from.
  ASSERT_TRUE(setting::kMeasuringTapeFontHeight.Set(9));
  struct Case {
    const char* name;
    TapeRecord record;
    bool notPrinted;
    std::uint8_t fontHeight;
  } cases[] = {
      // Version 1: no font height, the setting's.
      {"v1 not printable", {.version = 1, .flags = 0, .printable = 0}, true, 9},
      {"v1 printable clears the flag",
       {.version = 1, .flags = kNotPrinted, .printable = 1},
       false,
       9},
      {"v1 any non-zero byte prints", {.version = 1, .flags = 0, .printable = 0x80}, false, 9},
      // Version 2: both bytes.
      {"v2 not printable", {.version = 2, .flags = 0, .printable = 0, .fontHeight = 11}, true, 11},
      {"v2 printable",
       {.version = 2, .flags = kNotPrinted, .printable = 1, .fontHeight = 5},
       false,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kLnTp> tape = Load(Record(c.record));
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->Qry_NotPrinted(), c.notPrinted);
    EXPECT_EQ(tape->FontHeight(), c.fontHeight);
    // The expected record is built from the case. For example, version 1 with the not printed flag
    // and printable byte 1 becomes version 3 with flags 0 and font height 9. The printable field
    // keeps its value here, but Record writes no such byte for version 3.
    TapeRecord stored = c.record;
    stored.version = 3;
    stored.flags = c.notPrinted ? kNotPrinted : 0;
    stored.fontHeight = c.fontHeight;
    EXPECT_EQ(test::WriteObjectRecord(*tape), Record(stored));
  }
}

TEST_F(LnTpRecord, VersionOneTakesTheDefaultFontHeightWithoutTheSetting) {
  // The 7 expected below cannot come from the record: Record leaves the font height out for
  // version 1.
  const std::unique_ptr<kLnTp> tape = Load(Record({.version = 1, .printable = 1}));
  ASSERT_NE(tape, nullptr);
  EXPECT_EQ(tape->FontHeight(), 7);
}

TEST_F(LnTpRecord, TheStoredUnitFlagsGiveWayToTheMetricSetting) {
  struct Case {
    const char* name;
    int system;
    std::uint16_t stored;
    std::uint32_t loaded;
  } cases[] = {
      {"feet over metric flags", 0, 3, kLnTp::kUnitsFeet},
      {"metric over feet flags", 1, 2, kLnTp::kUnitsMetric},
      {"metric over nonsense", 1, 0xBEEF, kLnTp::kUnitsMetric},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kMeasurementSystem.Set(c.system));
    const std::unique_ptr<kLnTp> tape = Load(Record({.unitFlags = c.stored}));
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->UnitFlags(), c.loaded);
    // Storing writes the flags taken from the setting and not those read: 0xBEEF under the metric
    // setting comes back as kUnitsMetric.
    EXPECT_EQ(test::WriteObjectRecord(*tape),
              Record({.unitFlags = static_cast<std::uint16_t>(c.loaded)}));
  }
}

TEST_F(LnTpRecord, AShortRecordFailsTheLoad) {
  for (const std::uint8_t version : {1, 2, 3}) {
    SCOPED_TRACE(version);
    Bytes bytes = Record({.version = version});
    // Without the last byte (the font height, or the printable byte of version 1).
    bytes.pop_back();
    // The span borrows the vector's memory, so bytes must outlive the archive and must not change
    // size from here on.
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW((void)archive.ReadObjectAs<kShape>(), fw::ArchiveException);
  }
}

}  // namespace
}  // namespace shapes_linear_ln_tp_record_test
