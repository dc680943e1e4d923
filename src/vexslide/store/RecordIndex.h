// An index of one record list by one field, lower-cased: the indexes of the records holding
// each key, in list order. It catches up with records appended since the last lookup and
// starts afresh when the list was cut back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vex {

class RecordIndex {
 public:
  using Record = std::vector<std::wstring>;

  explicit RecordIndex(std::size_t field) : field_(field) {}

  // The indexes (from 1) of the records whose field equals key without regard to case; element
  // 0 of records is never looked at.
  [[nodiscard]] const std::vector<std::int16_t>& Find(const std::vector<Record>& records,
                                                      std::wstring_view key);
  void Clear();

 private:
  std::size_t field_;
  std::size_t indexed_ = 1;
  std::unordered_map<std::wstring, std::vector<std::int16_t>> byKey_;
};

}  // namespace vex
