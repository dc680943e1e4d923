// The picture shape's record: hand-written records of every schema with their defaults, the
// byte-for-byte store of the newest, the refusal of unknown schemas and of counts the archive
// cannot hold, and where the bytes go when a case document stores an attachment picture.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageKitDest.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Text.h"
#include "model/figure/CfRect.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "shapes/support/ImageRecordBytes.h"
#include "shapes/support/PictureFiles.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

namespace document_image_record_test {
namespace {

using shapes_test::ImageRecord;
using shapes_test::ImageRecordFields;
using test::Bytes;

const Bytes kPictureBytes{0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};

struct SchemaCase {
  const char* name;
  ImageRecordFields record;
  std::int16_t brightness;
  std::int16_t contrast;
  std::int16_t midtones;
  std::int16_t visibility;
  std::wstring key;
};

void PrintTo(const SchemaCase& c, std::ostream* os) { *os << c.name; }

std::vector<SchemaCase> SchemaCases() {
  ImageRecordFields base;
  base.type = 1;
  base.bytes = kPictureBytes;
  base.brightness = 12;
  base.contrast = -30;
  base.midtones = 45;
  base.visibility = 60;
  base.key = u"0a1b2c3d-0000-4000-8000-000000000001";
  const auto with = [&base](int schema, std::u16string_view discarded = u"") {
    ImageRecordFields f = base;
    f.schema = schema;
    f.discarded = discarded;
    return f;
  };
  const std::wstring key = L"0a1b2c3d-0000-4000-8000-000000000001";
  return {
      // The old text in front of the type is read and dropped.
      {"Schema2DiscardedText", with(2, u"C:\\Photos\\old name.jpg"), 0, 0, 0, 100, L""},
      {"Schema3Defaults", with(3), 0, 0, 0, 100, L""},
      {"Schema4Adjustments", with(4), 12, -30, 45, 100, L""},
      {"Schema5Key", with(5), 12, -30, 45, 100, key},
      {"Schema6Visibility", with(6), 12, -30, 45, 60, key},
  };
}

// The fields a record of the case leaves in a picture, undecoded.
void ExpectFieldsOf(const SchemaCase& c, const kImage& image) {
  EXPECT_EQ(image.ImageType(), 1);
  EXPECT_EQ(image.MemFile().Data(), kPictureBytes);
  EXPECT_EQ(image.Brightness(), c.brightness);
  EXPECT_EQ(image.Contrast(), c.contrast);
  EXPECT_EQ(image.Midtones(), c.midtones);
  EXPECT_EQ(image.Visibility(), c.visibility);
  EXPECT_EQ(image.StorageKey(), c.key);
  EXPECT_FALSE(image.IsDecoded());
}

class ImageRecordSchemas : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(ImageRecordSchemas, LoadsTheFieldsOfItsSchema) {
  const SchemaCase& c = GetParam();
  kImage image;
  test::LoadRecord(image, ImageRecord(c.record));
  ExpectFieldsOf(c, image);
  const auto* frame = dynamic_cast<const cfRect*>(image.Figure());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Rect().centre, SPoint(100, 200));
  EXPECT_EQ(frame->Rect().width, 600);
  EXPECT_EQ(frame->Rect().height, 400);
}

// A decodable picture.
Bytes SmallPng() {
  CISImageEx image;
  EXPECT_EQ(image.Allocate(6, 4, 24), 0u);
  EXPECT_EQ(image.FillWhite(), 0u);
  return test::Encoded(image, CISImageEx::kKindPng);
}

// An older record read over a picture with other settings, a key, pixels and a display cache
// leaves nothing of them behind.
TEST_P(ImageRecordSchemas, LoadsOverAPictureInUse) {
  const SchemaCase& c = GetParam();
  ImageRecordFields used;
  used.type = CISImageEx::kKindPng;
  used.bytes = SmallPng();
  used.brightness = 12;
  used.contrast = -30;
  used.midtones = 45;
  used.visibility = 60;
  used.key = u"0a1b2c3d-0000-4000-8000-0000000000ff";
  kImage image;
  test::LoadRecord(image, ImageRecord(used));
  std::wstring error;
  ASSERT_TRUE(image.EnsureDecoded(error)) << fw::WideToUtf8(error);
  ASSERT_TRUE(image.BuildDisplayCache({}, SPoint(0, 0), SPoint(0, 0), image.Qry_BoundRect(), 1.0));
  ASSERT_NE(image.DisplayState(), kImage::kDisplayNone);

  test::LoadRecord(image, ImageRecord(c.record));
  ExpectFieldsOf(c, image);
  EXPECT_EQ(image.DisplayState(), kImage::kDisplayNone);
}

// Any schema stores back as the newest record with the fields it loaded.
TEST_P(ImageRecordSchemas, StoresBackAsTheNewestSchema) {
  const SchemaCase& c = GetParam();
  kImage image;
  test::LoadRecord(image, ImageRecord(c.record));
  ImageRecordFields expected = c.record;
  expected.schema = kImage::kSchema;
  expected.discarded = u"";
  expected.brightness = c.brightness;
  expected.contrast = c.contrast;
  expected.midtones = c.midtones;
  expected.visibility = c.visibility;
  const std::u16string key(c.key.begin(), c.key.end());
  expected.key = key;
  EXPECT_EQ(test::StoreRecord(image), ImageRecord(expected));
}

INSTANTIATE_TEST_SUITE_P(All, ImageRecordSchemas, ::testing::ValuesIn(SchemaCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageRecord, TheNewestSchemaStoresBackByteForByte) {
  const Bytes record = ImageRecord(SchemaCases().back().record);
  kImage image;
  test::LoadRecord(image, record);
  EXPECT_EQ(test::StoreRecord(image), record);
}

TEST(ImageRecord, AWholeObjectRecordComesBackThroughTheRegistry) {
  RegisterShapeClasses();
  kImage image;
  ImageRecordFields fields;
  fields.bytes = kPictureBytes;
  fields.midtones = -7;
  test::LoadRecord(image, ImageRecord(fields));
  const auto back = test::ReadObjectRecord<kImage>(test::WriteObjectRecord(image));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->MemFile().Data(), kPictureBytes);
  EXPECT_EQ(back->Midtones(), -7);
}

// A stream that does not tell how many bytes it still holds.
class UnsizedStream : public fw::ArchiveStream {
 public:
  explicit UnsizedStream(const Bytes& bytes) : inner_(bytes) {}
  std::size_t Read(void* buffer, std::size_t size) override { return inner_.Read(buffer, size); }
  bool Write(const void*, std::size_t) override { return false; }

 private:
  fw::SpanArchiveStream inner_;
};

TEST(ImageRecord, RefusesUnknownSchemasAndCountsBeyondTheData) {
  ImageRecordFields newer;
  newer.schema = 7;
  ImageRecordFields older;
  older.schema = 1;
  ImageRecordFields tooLong;
  tooLong.bytes = kPictureBytes;
  tooLong.count = 0xFFFFFFF0;
  struct Case {
    const char* name;
    Bytes record;
    bool sized;
    fw::ArchiveException::Cause cause;
    std::wstring message;  // checked when not empty
  } cases[] = {
      {"newer schema", ImageRecord(newer), true, fw::ArchiveException::kBadSchema, L""},
      {"older schema", ImageRecord(older), true, fw::ArchiveException::kBadSchema, L""},
      // Refused by the count check, before the bytes are read.
      {"count beyond the data", ImageRecord(tooLong), true, fw::ArchiveException::kEndOfFile,
       L"Archive data ends before 4294967280 more bytes"},
      {"count beyond an unsized stream", ImageRecord(tooLong), false,
       fw::ArchiveException::kEndOfFile, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::SpanArchiveStream sized{std::span<const std::uint8_t>(c.record)};
    UnsizedStream unsized(c.record);
    fw::Archive archive(c.sized ? static_cast<fw::ArchiveStream&>(sized) : unsized,
                        fw::Archive::Mode::kLoad);
    kImage image;
    try {
      image.Serialize(archive);
      ADD_FAILURE() << "the record was accepted";
    } catch (const fw::ArchiveException& e) {
      EXPECT_EQ(e.GetCause(), c.cause);
      if (!c.message.empty()) {
        EXPECT_EQ(e.ErrorMessage(), c.message);
      }
    }
    EXPECT_FALSE(image.HasBytes());
  }
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// An unsized stream that claims 256 MB it does not hold: the bytes are read as they come, so
// memory grows by far less than the count. Measured in a child, whose peak starts at its size.
TEST(ImageRecordDeathTest, AnUnsizedCountIsNotAllocatedAhead) {
  ImageRecordFields fields;
  fields.bytes = kPictureBytes;
  fields.count = 256 << 20;
  const Bytes record = ImageRecord(fields);
  const auto child = [&record] {
    UnsizedStream stream(record);
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    kImage image;
    const long before = PeakKilobytes();
    bool refused = false;
    try {
      image.Serialize(archive);
    } catch (const fw::ArchiveException& e) {
      refused = e.GetCause() == fw::ArchiveException::kEndOfFile;
    }
    const long grown = PeakKilobytes() - before;
    std::fprintf(stderr, "refused %d grown %ld KB\n", refused ? 1 : 0, grown);
    std::exit(refused && grown < 64 * 1024 ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "refused 1");
}

// The stored record of a picture, with the document the archive serves.
Bytes Stored(kImage& image, CDravelinDoc* document) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.SetDocument(document);
    image.Serialize(archive);
    archive.Close();
  }
  return stream.TakeData();
}

TEST(ImageRecord, ACaseKeepsAttachmentBytesInTheirStorage) {
  const std::u16string_view key = u"0a1b2c3d-0000-4000-8000-000000000002";
  CDravelinDoc document;
  struct Case {
    const char* name;
    std::u16string_view key;
    bool inCase;
    bool inlineBytes;
  } cases[] = {
      {"attachment in a case", key, true, false},
      {"attachment on the clipboard", key, false, true},
      {"diagram picture in a case", u"", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageRecordFields fields;
    fields.bytes = kPictureBytes;
    fields.key = c.key;
    kImage image;
    test::LoadRecord(image, ImageRecord(fields));
    ImageRecordFields expected = fields;
    if (!c.inlineBytes) expected.bytes.clear();
    EXPECT_EQ(Stored(image, c.inCase ? &document : nullptr), ImageRecord(expected));
    EXPECT_EQ(image.MemFile().Data(), kPictureBytes);
  }
}

}  // namespace
}  // namespace document_image_record_test
