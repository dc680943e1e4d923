// Hand-written records of the picture shape: its own record (no class tag) of any schema, with
// the wrapper part of a rectangle frame in front.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/shape/ShapeRecordBytes.h"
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

struct ImageRecordWriter : shape_test::ShapeRecordFields<ImageRecordWriter> {
  // The wrapper part: schema 3, no flags, the bare shape, and an unrotated rectangle figure.
  static constexpr std::int32_t kShapeId = 7;
  static constexpr std::int16_t kCentreX = 100;
  static constexpr std::int16_t kCentreY = 200;
  static constexpr std::int32_t kWidth = 600;
  static constexpr std::int32_t kHeight = 400;
  ImageRecordWriter& WrapperPart() {
    U8(3).U32(0).Shape(kShapeId);
    return NewClass("cfRect").U8(1).Point16(kCentreX, kCentreY).I32(kWidth).I32(kHeight).F64(0.0);
  }

  ImageRecordWriter& Image(const ImageRecordFields& f) {
    U8(static_cast<std::uint32_t>(f.schema));
    WrapperPart();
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
