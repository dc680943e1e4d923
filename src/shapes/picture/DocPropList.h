// The value lists kept in a property map's property 26 that keyboard text entry cycles through.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using DocPropertyMap = std::map<std::uint16_t, std::wstring>;

// Property 26, empty when absent.
[[nodiscard]] std::wstring GetDocPropListXml(const DocPropertyMap& properties);
// The non-blank texts of the children named name of /DOCPROP/<NAME>LIST, in order.
void ListDocPropValues(const DocPropertyMap& properties, const std::wstring& name,
                       std::vector<std::wstring>& values);
// The value after current (wrapping), the first when current is not listed, "" for no list.
[[nodiscard]] std::wstring NextDocPropListValue(const DocPropertyMap& properties,
                                                const std::wstring& name,
                                                const std::wstring& current);
