// The lower-cased field index of a record list.
#include "vexslide/store/RecordIndex.h"

#include "fw/core/Text.h"

namespace vex {

const std::vector<std::int16_t>& RecordIndex::Find(const std::vector<Record>& records,
                                                   std::wstring_view key) {
  if (records.size() < indexed_) Clear();
  for (; indexed_ < records.size(); ++indexed_) {
    const Record& record = records[indexed_];
    // A record without the field holds no key.
    if (record.size() <= field_) continue;
    byKey_[fw::ToLower(record[field_])].push_back(static_cast<std::int16_t>(indexed_));
  }
  static const std::vector<std::int16_t> kNone;
  const auto found = byKey_.find(fw::ToLower(key));
  return found == byKey_.end() ? kNone : found->second;
}

void RecordIndex::Clear() {
  byKey_.clear();
  indexed_ = 1;
}

}  // namespace vex
