// Hand-written bytes for fixtures: little-endian fields appended in order, and the archive's
// text, count and class forms. A test extends ByteFields with its own records; ByteBuilder is the
// plain builder.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace test {

using Bytes = std::vector<std::uint8_t>;

template <typename Self>
struct ByteFields {
  Bytes bytes;

  Self& U8(std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    return self();
  }
  Self& U16(std::uint32_t value) { return U8(value & 0xFF).U8((value >> 8) & 0xFF); }
  Self& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
  Self& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
  Self& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
  Self& U64(std::uint64_t value) {
    return U32(static_cast<std::uint32_t>(value)).U32(static_cast<std::uint32_t>(value >> 32));
  }
  // Raw IEEE-754 binary64.
  Self& F64(double value) { return U64(std::bit_cast<std::uint64_t>(value)); }
  // The characters of the text as bytes, nothing else.
  Self& Raw(std::string_view text) {
    for (const char c : text) U8(static_cast<std::uint8_t>(c));
    return self();
  }

  // The archive's length of a text: one byte below FF, else FF and the wider forms.
  Self& TextLength(std::uint64_t length) {
    if (length < 0xFF) return U8(static_cast<std::uint32_t>(length));
    U8(0xFF);
    if (length < 0xFFFE) return U16(static_cast<std::uint32_t>(length));
    U16(0xFFFF);
    if (length < 0xFFFFFFFFu) return U32(static_cast<std::uint32_t>(length));
    return U32(0xFFFFFFFFu).U64(length);
  }
  // The archive's UTF-16 text form: FF, FFFE, length, units.
  Self& Text16(std::u16string_view text) {
    U8(0xFF).U16(0xFFFE).TextLength(text.size());
    for (const char16_t unit : text) U16(unit);
    return self();
  }
  // The same form of an ASCII text.
  Self& Text16(std::string_view ascii) {
    U8(0xFF).U16(0xFFFE).TextLength(ascii.size());
    for (const char c : ascii) U16(static_cast<std::uint8_t>(c));
    return self();
  }
  // The archive's 8-bit text form: length, bytes.
  Self& Text8(std::string_view text) { return TextLength(text.size()).Raw(text); }

  // The archive's count: 16 bits below FFFF, else FFFF and the wider forms.
  Self& Count(std::uint64_t count) {
    if (count < 0xFFFF) return U16(static_cast<std::uint32_t>(count));
    U16(0xFFFF);
    if (count < 0xFFFFFFFFu) return U32(static_cast<std::uint32_t>(count));
    return U32(0xFFFFFFFFu).U64(count);
  }
  // A class on its first appearance in the archive: FFFF, class schema, name length, name.
  Self& NewClass(std::string_view name, std::uint16_t schema = 1) {
    return U16(0xFFFF).U16(schema).U16(static_cast<std::uint32_t>(name.size())).Raw(name);
  }
  // No object (a null object reference).
  Self& NoObject() { return U16(0); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

struct ByteBuilder : ByteFields<ByteBuilder> {};

}  // namespace test
