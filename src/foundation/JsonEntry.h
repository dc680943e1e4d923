// A named value for building JSON objects: the name is a "/"-path of members, the value one of
// the kinds a JSON value is made from (or nothing, written as null). Lists of entries are written
// in their order.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using JsonVariant =
    std::variant<std::monostate, bool, std::int32_t, std::uint32_t, double, std::wstring>;

struct JsonEntry {
  std::wstring name;
  JsonVariant value;
};

using JsonEntryList = std::vector<JsonEntry>;
