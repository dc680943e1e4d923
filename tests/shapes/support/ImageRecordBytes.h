// Hand-written records of the picture shape: its own record (no class tag) of any schema, with
// the wrapper part of a rectangle frame in front.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "support/Bytes.h"

namespace shapes_test {

struct ImageRecordFields {
  int schema = 6;
  std::u16string_view discarded = u"";  // schemas 2 to 4
  std::uint16_t type = 3;
  std::vector<std::uint8_t> bytes;
  std::int16_t brightness = 0;  // schema 4 on
  std::int16_t contrast = 0;
  std::int16_t midtones = 0;
  std::int16_t visibility = 100;  // schema 6 on
  std::u16string_view key = u"";  // schema 5 on
  // The count written; the byte count when not set.
  std::int64_t count = -1;
};

struct ImageRecordWriter : test::ByteFields<ImageRecordWriter> {
  // The wrapper part: schema 3, no flags, a shape of schema 5 with a bare style head, and a
  // rectangle figure of that centre and size (rotation in radians).
  ImageRecordWriter& WrapperPart(std::int32_t id, std::int16_t x, std::int16_t y,
                                 std::int32_t width, std::int32_t height, double rotation) {
    U8(3).U32(0);
    U8(5).I32(id).U8(0).U16(0).U8(2).U16(0).U8(2).U8(0).U8(0).Text16(u"").NoObject();
    return NewClass("cfRect").U8(1).U8(1).I16(x).I16(y).I32(width).I32(height).F64(rotation);
  }

  ImageRecordWriter& Image(const ImageRecordFields& f) {
    U8(static_cast<std::uint32_t>(f.schema));
    WrapperPart(7, 100, 200, 600, 400, 0.0);
    if (f.schema >= 2 && f.schema <= 4) Text16(f.discarded);
    U16(f.type);
    U32(static_cast<std::uint32_t>(f.count >= 0 ? f.count : std::int64_t(f.bytes.size())));
    bytes.insert(bytes.end(), f.bytes.begin(), f.bytes.end());
    if (f.schema >= 4) I16(f.brightness).I16(f.contrast).I16(f.midtones);
    if (f.schema >= 6) I16(f.visibility);
    if (f.schema >= 5) Text16(f.key);
    return *this;
  }
};

// The record of the fields.
inline test::Bytes ImageRecord(const ImageRecordFields& fields) {
  ImageRecordWriter w;
  w.Image(fields);
  return w.bytes;
}

}  // namespace shapes_test
