// Hand-written records of placed symbols: rectangle members, the matrix and the symbol record of
// every schema, nested to any depth.
#pragma once

#include <cstdint>
#include <functional>

#include "model/shape/ShapeRecordBytes.h"

namespace symbol_test {

// Archive entries of a record that starts with a symbol holding rectangle members: the symbol's
// class and object, then the wrapper's class and object, then the rectangle's.
constexpr std::uint16_t kSymbolClassRef = 0x8001;
constexpr std::uint16_t kWrapperClassRef = 0x8003;
constexpr std::uint16_t kRectClassRef = 0x8005;

struct SymbolBytes : shape_test::ShapeRecordFields<SymbolBytes> {
  bool wrapperSeen = false;

  // A figure wrapper (schema 3, no flags) around an upright rectangle.
  SymbolBytes& RectMember(std::int32_t id, std::int16_t x, std::int16_t y, std::int32_t w,
                          std::int32_t h) {
    if (wrapperSeen) {
      U16(kWrapperClassRef);
    } else {
      NewClass("kCfWrap");
    }
    U8(3).U32(0).Shape(id);
    if (wrapperSeen) {
      U16(kRectClassRef);
    } else {
      NewClass("cfRect");
    }
    wrapperSeen = true;
    return U8(1).Point16(x, y).I32(w).I32(h).F64(0.0);
  }
  // A 3 x 3 matrix record: identity with the translation.
  SymbolBytes& Matrix(double dx, double dy) {
    U8(1).U16(3).U16(3).U16(9);
    for (const double v : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, dx, dy, 1.0}) F64(v);
    return *this;
  }
  // A symbol record: class (first or later use), schema, shape head, the members written by the
  // callback (count given), the last id, the matrix and, from schema 2, the text position.
  SymbolBytes& Symbol(bool first, std::uint8_t schema, std::int32_t id, std::uint16_t count,
                      const std::function<void(SymbolBytes&)>& members, std::uint32_t lastId,
                      double dx, double dy, std::uint8_t textPosition) {
    if (first) {
      NewClass("kRSymb");
    } else {
      U16(kSymbolClassRef);
    }
    U8(schema).Shape(id).U8(1).Count(count);
    members(*this);
    U32(lastId).Matrix(dx, dy);
    if (schema >= 2) U8(textPosition);
    return *this;
  }
};

}  // namespace symbol_test
