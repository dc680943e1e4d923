// The XML exchange of points, shape property lists and 32-bit flag words, used by the shapes' and
// figures' own exchanges. Storing appends at the current level; reading looks elements up by name
// at the current level (see XmlExchange.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/SPoint.h"
#include "fw/core/Serializable.h"
#include "model/xml/XmlExchange.h"

class kShape;

// The point as an element of that name holding "X" and "Y" ("%d"); a missing element or value
// reads as 0.
void XmlExchangePoint(XmlExchangeContext& context, bool store, std::wstring_view name,
                      SPoint& point);

// A "%u" element holding the flag word.
void XmlExchangeFlags(XmlExchangeContext& context, bool store, std::wstring_view key,
                      std::uint32_t& flags);

// The shape's property map as the element of that name: one child per property, named by the
// first shape property table entry of its id ("Prop%04d" without one), in ascending ordinal order
// of the names; nothing without properties. Reading sets the properties whose child names match
// a table name (ignoring case); the others keep their values.
void XmlExchangePropertyList(XmlExchangeContext& context, bool store, std::wstring_view name,
                             kShape& shape);

// An object of the class named by the first element at the current level (which becomes the
// current element), when that is a registered class derived from T; null otherwise.
[[nodiscard]] std::unique_ptr<fw::Serializable> XmlCreateNamed(XmlExchangeContext& context,
                                                               const fw::RuntimeClass& base);
template <typename T>
[[nodiscard]] std::unique_ptr<T> XmlCreateNamed(XmlExchangeContext& context) {
  std::unique_ptr<fw::Serializable> object = XmlCreateNamed(context, T::StaticClass());
  if (auto* typed = dynamic_cast<T*>(object.get())) {
    object.release();
    return std::unique_ptr<T>(typed);
  }
  return nullptr;
}
