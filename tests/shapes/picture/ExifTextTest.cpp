// Position texts from EXIF GPS tags: photos tagged by exiftool, hand-made EXIF blocks for the
// rationals exiftool does not write, and malformed blocks that must read as nothing.
#include "shapes/picture/ExifText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "shapes/support/ExiftoolNumbers.h"
#include "support/TempTree.h"
#include "shapes/support/PictureFiles.h"

namespace shapes_picture_exif_text_test {
namespace {

// Reads GPS position texts out of EXIF data and compares them with texts worked out separately,
// either from exiftool's own numbers or by hand. For the hand-made blocks, Ref and Rat build
// single tags, Tiff lays them out with their offsets, and Jpeg wraps the result as a picture
// start. One byte order must be used for the rationals and for the structure around them. The
// malformed cases reuse the same builders with false lengths, counts and offsets.
struct Position {
  std::wstring latitude, longitude, altitude, time, direction;
};

// The status does not tell whether a position was found: blocks without one also return 0, and
// only empty input is shown to return 5. Callers here therefore check the texts as well.
unsigned ReadPosition(std::span<const std::uint8_t> bytes, Position& p) {
  return ReadExifPosition(bytes, p.latitude, p.longitude, p.altitude, p.time, p.direction);
}

void ExpectEmpty(const Position& p) {
  EXPECT_EQ(p.latitude, L"");
  EXPECT_EQ(p.longitude, L"");
  EXPECT_EQ(p.altitude, L"");
  EXPECT_EQ(p.time, L"");
  EXPECT_EQ(p.direction, L"");
}

// The texts exiftool's numbers imply: none at all without a latitude.
Position ExpectedFrom(const std::vector<std::string>& numbers, const std::wstring& time) {
  // The numbers come in the order latitude, longitude, altitude, direction. Time is not among
  // them, so the caller supplies it. The early return mirrors the reader's rule that without a
  // latitude the other texts stay empty too.
  Position p;
  if (numbers.size() != 4 || numbers[0].empty()) return p;
  p.latitude = test::CoordinateText(numbers[0], 'N', 'S');
  if (!numbers[1].empty()) p.longitude = test::CoordinateText(numbers[1], 'E', 'W');
  if (!numbers[2].empty()) p.altitude = test::WholeText(numbers[2], L" m");
  p.time = time;
  if (!numbers[3].empty()) p.direction = test::WholeText(numbers[3], L"\u00B0");
  return p;
}

TEST(ExifTextTaggedTest, TextsFollowTheValuesExiftoolWrote) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(exiftool, "exiftool");
  struct Case {
    const char* name;
    std::vector<std::string> tags;
    std::wstring time;
    bool hasLatitude;
  };
  // exiftool stores a decimal coordinate as d/1, m/1 and the seconds as a fraction.
  const Case cases[] = {
      {"decimal degrees",
       {"-GPSLatitude=47.6041667", "-GPSLatitudeRef=N", "-GPSLongitude=122.33",
        "-GPSLongitudeRef=W", "-GPSAltitude=123.45", "-GPSTimeStamp=12:34:56",
        "-GPSImgDirection=180.5"},
       L"12:34:56.00",
       true},
      {"degrees minutes seconds",
       {"-GPSLatitude=33 52 4.5", "-GPSLatitudeRef=S", "-GPSLongitude=151 12 30",
        "-GPSLongitudeRef=E"},
       L"",
       true},
      {"no latitude leaves the others empty",
       {"-GPSLongitude=151 12 30", "-GPSLongitudeRef=E", "-GPSAltitude=20"},
       L"",
       false},
  };
  test::TempTree tree;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The picture is made again under the same name for each case, so the tags start from a fresh
    // file.
    const auto photo = tree.Root() / "photo.jpg";
    ASSERT_TRUE(test::MakePicture(photo, test::PictureRecipe(40, 20, "red")));
    ASSERT_TRUE(test::TagExif(photo, c.tags));
    const std::vector<std::string> numbers = test::ExiftoolNumbers(exiftool, photo);
    // Must stop the test on failure, since the fields are indexed from 0 to 3 below.
    ASSERT_EQ(numbers.size(), 4u) << "exiftool -n -T gave no four fields";
    // Checks the premise of the case. Had exiftool failed to store the latitude, the expected
    // texts would be empty and an empty result would pass unnoticed.
    ASSERT_EQ(!numbers[0].empty(), c.hasLatitude) << numbers[0];
    const Position expected = ExpectedFrom(numbers, c.time);
    Position p;
    ASSERT_EQ(ReadPosition(test::FileBytes(photo), p), 0u);
    EXPECT_EQ(p.latitude, expected.latitude) << "exiftool: " << numbers[0];
    EXPECT_EQ(p.longitude, expected.longitude) << "exiftool: " << numbers[1];
    EXPECT_EQ(p.altitude, expected.altitude) << "exiftool: " << numbers[2];
    EXPECT_EQ(p.time, expected.time);
    EXPECT_EQ(p.direction, expected.direction) << "exiftool: " << numbers[3];
  }
}

TEST(ExifTextTaggedTest, ReaderGivesTheEmbeddedThumbnailAndIntegerTags) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(exiftool, "exiftool");
  test::TempTree tree;
  const auto photo = tree.Root() / "photo.jpg";
  const auto thumb = tree.Root() / "thumb.jpg";
  ASSERT_TRUE(test::MakePicture(photo, test::PictureRecipe(200, 100, "red")));
  ASSERT_TRUE(test::MakePicture(thumb, test::PictureRecipe(40, 20, "blue")));
  ASSERT_TRUE(test::TagExif(photo, {"-GPSLatitude=1", "-GPSLatitudeRef=N"}));
  {
    // The inner block ends this reader's life before exiftool rewrites the file.
    const auto reader = ExifReader::FromFile(photo.wstring());
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->Thumbnail().empty());
  }
  // With "<=" exiftool takes the tag's value from the contents of the named file, so the thumbnail
  // is embedded byte for byte.
  ASSERT_TRUE(test::TagExif(photo, {"-ThumbnailImage<=" + thumb.string(), "-ExifImageWidth=4000"}));
  const auto reader = ExifReader::FromFile(photo.wstring());
  ASSERT_NE(reader, nullptr);
  // A span owns no bytes, so the reader has to stay alive as long as this is used.
  const std::span<const std::uint8_t> embedded = reader->Thumbnail();
  EXPECT_EQ(std::vector<std::uint8_t>(embedded.begin(), embedded.end()), test::FileBytes(thumb));
  std::int64_t width = 0;
  // 40962 is the number of the ExifImageWidth tag written above. 40963 was not written, and the
  // lookup reports that by returning false.
  EXPECT_TRUE(reader->Integer(40962, ExifReader::kImageDirectories, width));
  EXPECT_EQ(width, 4000);
  std::int64_t missing = 0;
  EXPECT_FALSE(reader->Integer(40963, ExifReader::kImageDirectories, missing));
  // The same bytes through memory.
  const auto fromBytes = ExifReader::FromBytes(test::FileBytes(photo));
  ASSERT_NE(fromBytes, nullptr);
  EXPECT_EQ(fromBytes->Thumbnail().size(), embedded.size());
}

// Hand-made EXIF blocks: a JPEG start and an APP1 segment holding a TIFF structure with a main
// directory that points to one GPS directory.
struct Field {
  std::uint16_t tag;
  std::uint16_t type;  // 2 text, 3 short, 5 rational
  // Counted in units of the type, not in bytes: three rationals are count 3 but 24 bytes. It is
  // stored as given and never checked against the value, which lets a case claim a false count.
  std::uint32_t count;
  std::vector<std::uint8_t> value;
  std::optional<std::uint32_t> offset;  // stored in place of the value's own offset
};

// Appends integers in the byte order of the block. 0x8825 as 32 bits becomes 00 00 88 25 in
// big-endian order and 25 88 00 00 in little-endian.
class Writer {
 public:
  explicit Writer(bool bigEndian) : big_(bigEndian) {}
  void U16(std::vector<std::uint8_t>& out, std::uint32_t v) const {
    if (big_) {
      out.insert(out.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
    } else {
      out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    }
  }
  void U32(std::vector<std::uint8_t>& out, std::uint32_t v) const {
    if (big_) {
      // The order of the two halves has to change along with the order of the bytes inside them,
      // so each branch writes its halves differently.
      U16(out, v >> 16);
      U16(out, v & 0xFFFF);
    } else {
      U16(out, v & 0xFFFF);
      U16(out, v >> 16);
    }
  }

 private:
  bool big_;
};

// Eight bytes for each pair, numerator first. Nothing is divided or reduced, so a zero denominator
// can be stored as it is.
std::vector<std::uint8_t> Rationals(
    bool bigEndian, std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> v) {
  const Writer w(bigEndian);
  std::vector<std::uint8_t> out;
  for (const auto& [n, d] : v) {
    w.U32(out, n);
    w.U32(out, d);
  }
  return out;
}

// Adds no terminating zero; Ref does that for tag texts.
std::vector<std::uint8_t> Text(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The TIFF structure; gpsOffset replaces the GPS directory's offset when given.
std::vector<std::uint8_t> Tiff(bool bigEndian, const std::vector<Field>& fields,
                               std::optional<std::uint32_t> gpsOffset = std::nullopt) {
  // The text MM or II tells a reader the byte order of everything that follows.
  const Writer w(bigEndian);
  std::vector<std::uint8_t> out = bigEndian ? Text("MM") : Text("II");
  w.U16(out, 42);
  // Offsets count from the start of the TIFF structure, not of the JPEG. The header takes 2 + 2 +
  // 4 = 8 bytes, so the main directory starts at 8.
  w.U32(out, 8);
  // Main directory: the GPS pointer alone.
  w.U16(out, 1);
  w.U16(out, 0x8825);
  w.U16(out, 4);
  w.U32(out, 1);
  // The main directory takes 2 bytes for its count, 12 for its one entry and 4 for the
  // next-directory offset, which puts the GPS directory at 8 + 18 = 26.
  w.U32(out, gpsOffset.value_or(26));
  w.U32(out, 0);
  // GPS directory at 26, its values after it.
  std::uint32_t data = 26 + 2 + 12 * static_cast<std::uint32_t>(fields.size()) + 4;
  std::vector<std::uint8_t> values;
  w.U16(out, static_cast<std::uint32_t>(fields.size()));
  for (const Field& f : fields) {
    w.U16(out, f.tag);
    w.U16(out, f.type);
    w.U32(out, f.count);
    // A given offset wins over the value, whose bytes are then not written at all.
    if (f.offset) {
      w.U32(out, *f.offset);
    } else if (f.value.size() <= 4) {
      std::vector<std::uint8_t> inline4 = f.value;
      inline4.resize(4, 0);
      out.insert(out.end(), inline4.begin(), inline4.end());
    } else {
      w.U32(out, data + static_cast<std::uint32_t>(values.size()));
      values.insert(values.end(), f.value.begin(), f.value.end());
      // Keeps the next value at an even offset. The padding byte is not part of the tag's count.
      if (values.size() % 2) values.push_back(0);
    }
  }
  w.U32(out, 0);
  out.insert(out.end(), values.begin(), values.end());
  return out;
}

// A JPEG start, the APP1 segment (its length as given, else the true one) and the end marker.
std::vector<std::uint8_t> Jpeg(const std::vector<std::uint8_t>& tiff,
                               std::optional<std::uint32_t> segmentLength = std::nullopt) {
  // The JPEG start marker, then the APP1 marker. No image data follows, so these blocks serve the
  // EXIF reader only.
  std::vector<std::uint8_t> out = {0xFF, 0xD8, 0xFF, 0xE1};
  // The length counts its own 2 bytes, the 6 bytes of the Exif header and the TIFF, but not the
  // marker before it. It is stored high byte first whatever the TIFF's byte order.
  const std::uint32_t length =
      segmentLength.value_or(2 + 6 + static_cast<std::uint32_t>(tiff.size()));
  out.insert(out.end(), {std::uint8_t(length >> 8), std::uint8_t(length)});
  out.insert(out.end(), {'E', 'x', 'i', 'f', 0, 0});
  out.insert(out.end(), tiff.begin(), tiff.end());
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

// The count includes the terminating zero, so the text N has count 2.
Field Ref(std::uint16_t tag, std::string_view text) {
  std::vector<std::uint8_t> value = Text(text);
  value.push_back(0);
  return {tag, 2, static_cast<std::uint32_t>(value.size()), value, std::nullopt};
}

// The flag must equal the one given to Tiff, or the numbers are read with their bytes reversed.
Field Rat(bool big, std::uint16_t tag,
          std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> v) {
  return {tag, 5, static_cast<std::uint32_t>(v.size()), Rationals(big, v), std::nullopt};
}

// The fields come from a function and not as a ready list, so that the rationals are encoded in
// the byte order of the case. A lambda without captures converts to this pointer type.
struct BlockCase {
  const char* name;
  bool bigEndian;
  std::vector<Field> (*fields)(bool big);
  Position expected;
};

class ExifTextBlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(ExifTextBlockTest, RationalsGiveTheirTexts) {
  const BlockCase& c = GetParam();
  Position p;
  ASSERT_EQ(ReadPosition(Jpeg(Tiff(c.bigEndian, c.fields(c.bigEndian))), p), 0u);
  EXPECT_EQ(p.latitude, c.expected.latitude);
  EXPECT_EQ(p.longitude, c.expected.longitude);
  EXPECT_EQ(p.altitude, c.expected.altitude);
  EXPECT_EQ(p.time, c.expected.time);
  EXPECT_EQ(p.direction, c.expected.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExifTextBlockTest,
    testing::Values(
        BlockCase{"SecondsAsFraction",
                  true,
                  [](bool b) {
                    // 1500/100 is 15 seconds, a quarter of a minute, so the minutes are 36.250.
                    // The altitude 123.45 is shown as 123 m and 1800/10 as 180°.
                    return std::vector<Field>{Ref(1, "N"),
                                              Rat(b, 2, {{47, 1}, {36, 1}, {1500, 100}}),
                                              Ref(3, "E"),
                                              Rat(b, 4, {{8, 1}, {30, 1}, {0, 1}}),
                                              Rat(b, 6, {{12345, 100}}),
                                              Rat(b, 17, {{1800, 10}})};
                  },
                  {L"N 47° 36.250", L"E 8° 30.000", L"123 m", L"", L"180°"}},
        // The fraction of the degrees goes into the minutes.
        BlockCase{"FractionalDegrees",
                  false,
                  [](bool b) {
                    // 475/10 is 47.5 degrees: 47 stays and the half gives 0.5 x 60 = 30 minutes.
                    return std::vector<Field>{Ref(1, "N"), Rat(b, 2, {{475, 10}, {0, 1}, {0, 1}})};
                  },
                  {L"N 47° 30.000", L"", L"", L"", L""}},
        BlockCase{
            "FractionalMinutes",
            false,
            [](bool b) {
              // 3625/100 is 36.25 minutes, and 30 seconds add 0.5, which makes 36.750.
              return std::vector<Field>{Ref(1, "S"), Rat(b, 2, {{33, 1}, {3625, 100}, {30, 1}})};
            },
            {L"S 33° 36.750", L"", L"", L"", L""}},
        // A denominator of 0 or 1 leaves the numerator.
        BlockCase{"ZeroDenominators",
                  true,
                  [](bool b) {
                    // The values read as 10 degrees, 6 minutes and 30 seconds, hence 6.500
                    // minutes.
                    return std::vector<Field>{Ref(1, "N"), Rat(b, 2, {{10, 0}, {6, 0}, {30, 0}}),
                                              Rat(b, 6, {{7, 0}}), Rat(b, 17, {{90, 1}})};
                  },
                  {L"N 10° 6.500", L"", L"7 m", L"", L"90°"}},
        // Texts end with the tag's count, whatever bytes follow.
        BlockCase{"TextBoundedByItsCount",
                  true,
                  [](bool b) {
                    // The stored bytes are NS but the count is 1, so only N may be read.
                    return std::vector<Field>{Field{1, 2, 1, Text("NS"), std::nullopt},
                                              Rat(b, 2, {{1, 1}, {0, 1}, {0, 1}})};
                  },
                  {L"N 1° 0.000", L"", L"", L"", L""}},
        BlockCase{"NoReference",
                  true,
                  [](bool b) {
                    // Without N or S no latitude is formed, and the altitude, though valid by
                    // itself, is dropped with it.
                    return std::vector<Field>{Rat(b, 2, {{47, 1}, {36, 1}, {15, 1}}),
                                              Rat(b, 6, {{100, 1}})};
                  },
                  {L"", L"", L"", L"", L""}},
        // A value of fewer than three rationals is no coordinate.
        BlockCase{"ShortValue",
                  true,
                  [](bool b) {
                    return std::vector<Field>{Ref(1, "N"), Rat(b, 2, {{47, 1}, {36, 1}})};
                  },
                  {L"", L"", L"", L"", L""}},
        // A value of another format than rationals.
        BlockCase{"ValueAsText",
                  true,
                  [](bool) {
                    // With its terminating zero the text is 24 bytes, exactly the size of three
                    // rationals, so only the type tells it apart from a coordinate.
                    return std::vector<Field>{Ref(1, "N"), Ref(2, "47 36 15 this is not it")};
                  },
                  {L"", L"", L"", L"", L""}}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(ExifTextReaderTest, TextsComeAsEightBitTextAndMissingTagsAreEmpty) {
  // The byte E9 followed by a space is not valid UTF-8, while C3 A9 at the end would be by itself.
  // The decoding is chosen once for the whole text, so the last two bytes also become two
  // characters.
  const auto reader = ExifReader::FromBytes(Jpeg(Tiff(
      true, {Ref(1, "N"), Rat(true, 2, {{1, 1}, {0, 1}, {0, 1}}), Ref(18, "Caf\xE9 \xC3\xA9")})));
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(ReadExifText(*reader, 1, ExifReader::kGpsDirectory), L"N");
  // Not UTF-8 as a whole: each byte a Windows-1252 character.
  EXPECT_EQ(ReadExifText(*reader, 18, ExifReader::kGpsDirectory), L"Caf\u00E9 \u00C3\u00A9");
  EXPECT_EQ(ReadExifText(*reader, 19, ExifReader::kGpsDirectory), L"");
  // GPS tags are not looked for in the image's own directories.
  EXPECT_EQ(ReadExifText(*reader, 1, ExifReader::kImageDirectories), L"");
  // The same bytes C3 A9 in a text that is valid UTF-8 throughout become the single character é.
  const auto utf8 = ExifReader::FromBytes(Jpeg(Tiff(true, {Ref(18, "Caf\xC3\xA9")})));
  ASSERT_NE(utf8, nullptr);
  EXPECT_EQ(ReadExifText(*utf8, 18, ExifReader::kGpsDirectory), L"Caf\u00E9");
}

TEST(ExifTextReaderTest, ByteTagsGiveTheirWholeText) {
  // GPSProcessingMethod stored as 100 bytes prints as "0x00, 0x01, ..., 0x63": six characters a
  // byte but the last two.
  std::vector<std::uint8_t> bytes(100);
  // Four characters for the first byte and six for each of the other 99 make 598. The length shows
  // that the text is not cut at some shorter buffer size.
  std::string expected;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(i);
    char hex[8];
    // Six characters and the terminating zero fit the 8-byte buffer. The hex digits are lower
    // case.
    std::snprintf(hex, sizeof hex, i == 0 ? "0x%02x" : ", 0x%02x", static_cast<unsigned>(i));
    expected += hex;
  }
  const auto reader =
      ExifReader::FromBytes(Jpeg(Tiff(false, {Field{27, 1, 100, bytes, std::nullopt}})));
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->String(27, ExifReader::kGpsDirectory), expected);
}

TEST(ExifTextMalformedTest, BrokenOrMissingBlocksReadAsNothing) {
  const std::vector<Field> gps = {Ref(1, "N"), Rat(true, 2, {{47, 1}, {36, 1}, {15, 1}})};
  const std::vector<std::uint8_t> whole = Jpeg(Tiff(true, gps));
  // The length 0x14 is 20, which is 2 + 6 + 12, so the segment itself is well formed and only the
  // twelve bytes in place of the TIFF are wrong.
  std::vector<std::uint8_t> garbage = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x14,
                                       'E',  'x',  'i',  'f',  0,    0};
  garbage.insert(garbage.end(), 12, 0xAB);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // The cut removes the end marker and 18 of the coordinate's 24 bytes. A segment length of 18
  // leaves 10 bytes of TIFF, just the header and the main directory's count. The huge text starts
  // at 60 in a TIFF of 42 bytes, and 60 + 0xFFFFFFFF wraps to 59 in 32 bits, so a bounds check by
  // plain addition would pass. The offset 8 makes the main directory its own GPS directory.
  const Case cases[] = {
      {"garbage after the EXIF header", garbage},
      {"cut inside the coordinate", std::vector<std::uint8_t>(whole.begin(), whole.end() - 20)},
      {"segment shorter than its TIFF", Jpeg(Tiff(true, gps), 18)},
      {"value past the end", Jpeg(Tiff(true, {Ref(1, "N"), Field{2, 5, 3, {}, 0x7FFFFFF0u}}))},
      {"text of a huge count", Jpeg(Tiff(true, {Field{1, 2, 0xFFFFFFFFu, {}, 60u}}))},
      {"GPS directory pointing at the main one", Jpeg(Tiff(true, gps, 8u))},
      {"GPS directory past the end", Jpeg(Tiff(true, gps, 0xFFFFFF00u))},
      {"TIFF header alone", Jpeg(Text(std::string_view("MM\0\x2A", 4)))},
      {"no EXIF at all", Text("plain bytes, no picture")},
      {"a JPEG start and nothing else", {0xFF, 0xD8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Position p;
    // Malformed data is not reported as an error: the status is 0, just as for a good picture.
    EXPECT_EQ(ReadPosition(c.bytes, p), 0u);
    ExpectEmpty(p);
  }
}

// Every byte of a good block overwritten in turn: each read ends, and a latitude it still
// finds is a formatted one.
TEST(ExifTextMalformedTest, EachCorruptedByteReadsWithoutHarm) {
  const std::vector<std::uint8_t> good =
      Jpeg(Tiff(false, {Ref(1, "N"), Rat(false, 2, {{47, 1}, {36, 1}, {15, 1}}), Ref(3, "E"),
                        Rat(false, 4, {{8, 1}, {30, 1}, {0, 1}}), Rat(false, 6, {{100, 1}}),
                        Rat(false, 7, {{12, 1}, {0, 1}, {0, 1}}), Rat(false, 17, {{90, 1}})}));
  // Starts after the two bytes of the JPEG start marker. The block is 218 bytes long, so 216
  // positions with three values each give 648 reads.
  for (std::size_t at = 2; at < good.size(); ++at) {
    // In the high byte of a count or offset, 0xFF and 0x7F make it huge, while 0x00 clears
    // lengths, types and terminators.
    for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x7F}}) {
      std::vector<std::uint8_t> bytes = good;
      bytes[at] = value;
      Position p;
      ASSERT_EQ(ReadPosition(bytes, p), 0u) << at;
      // Many changes leave a readable block with another number in it, so the latitude is checked
      // for its form and not its value.
      if (!p.latitude.empty()) {
        EXPECT_NE(p.latitude.find(L'\u00B0'), std::wstring::npos) << at;
      }
    }
  }
}

TEST(ExifTextMalformedTest, EmptyBytesGiveFiveAndClearTheTexts) {
  // Filled beforehand, so the test shows that the call clears the texts even when it returns an
  // error.
  Position p{L"a", L"b", L"c", L"d", L"e"};
  EXPECT_EQ(ReadPosition({}, p), 5u);
  ExpectEmpty(p);
  EXPECT_EQ(ExifReader::FromBytes({}), nullptr);
}

TEST(ExifTextMalformedTest, PictureWithoutExifHasNoReader) {
  PYR_REQUIRE_TOOL(gm, "gm");
  test::TempTree tree;
  const auto photo = tree.Root() / "plain.jpg";
  ASSERT_TRUE(test::MakePicture(photo, test::PictureRecipe(20, 20, "red")));
  EXPECT_EQ(ExifReader::FromFile(photo.wstring()), nullptr);
  // A missing file and a picture without EXIF look the same to the caller: both give a null
  // reader.
  EXPECT_EQ(ExifReader::FromFile(tree.Path("missing.jpg")), nullptr);
  Position p{L"x", L"", L"", L"", L""};
  // Non-empty bytes without EXIF give 0, not the 5 of empty input, and the old latitude text is
  // still cleared.
  EXPECT_EQ(ReadPosition(test::FileBytes(photo), p), 0u);
  ExpectEmpty(p);
}

}  // namespace
}  // namespace shapes_picture_exif_text_test
