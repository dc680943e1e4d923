// The value lists kept in a property map's list property that keyboard text entry cycles through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/shape/Shape.h"

// Property texts by id (the plain form of a document's property map).
using PropertyTexts = kShape::PropertyMap;

// The property holding the value lists.
inline constexpr std::uint16_t kPropValueLists = 26;

// Property kPropValueLists, empty when absent.
[[nodiscard]] std::wstring GetDocPropListXml(const PropertyTexts& properties);
// The non-blank texts of the children named name of /DOCPROP/<NAME>LIST, in order.
void ListDocPropValues(const PropertyTexts& properties, const std::wstring& name,
                       std::vector<std::wstring>& values);
// The value after current (wrapping), the first when current is not listed, "" for no list.
[[nodiscard]] std::wstring NextDocPropListValue(const PropertyTexts& properties,
                                                const std::wstring& name,
                                                const std::wstring& current);
