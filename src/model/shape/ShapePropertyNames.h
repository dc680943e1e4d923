// The fixed table that names the 16-bit property ids as the shape model sees it: 20
// document-level entries, then the 169 shape properties of the shape property table in their
// search order, each with its name, the system value table that offers its choices and the
// string id of its display name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "settings/PropertyTables.h"

using ShapePropertyName = ShapePropertyRow;

class ShapePropertyNames {
 public:
  static constexpr std::size_t kEntryCount = 189;
  static constexpr std::size_t kDocumentEntryCount = 20;
  static constexpr std::size_t kShapeEntryCount = 169;
  // A shadow id holds the value of the property it shadows; the offset to that property's id.
  static constexpr std::uint16_t kShadowOffset = kFormsetPropertyBase;

  // The whole table in order.
  [[nodiscard]] static std::span<const ShapePropertyName> All();
  // The 169 shape entries in search order.
  [[nodiscard]] static std::span<const ShapePropertyName> ShapeEntries();

  // The first shape entry with the id, or null.
  [[nodiscard]] static const ShapePropertyName* FindById(std::uint16_t id);
  // The first shape entry whose name equals the text, ignoring case; an empty text finds nothing.
  [[nodiscard]] static const ShapePropertyName* FindByName(std::wstring_view name);

  [[nodiscard]] static constexpr std::uint16_t ShadowId(std::uint16_t id) {
    return static_cast<std::uint16_t>(id + kShadowOffset);
  }
};
