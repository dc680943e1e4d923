// Lookups over a form page's rows, items and layer shapes for one row output run.
#include "model/drawing/FormRowOutputIndex.h"

#include "fw/core/RuntimeClass.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/shape/RowKey.h"

// Turns the row, item, entry and line lists into maps in one pass, so that later queries are map
// lookups instead of scans. Most maps use a key's index vector, while the two row searches by key
// go through its text. A miss gives null, kNone or a shared empty list. Output rows are not
// gathered here: FindOutputRow collects them on demand, since that layer grows during the run.
kFormRowOutputIndex::kFormRowOutputIndex(const std::vector<kShape*>& rows,
                                         const std::vector<kShape*>& items,
                                         const std::vector<kShape*>& entries,
                                         const std::vector<kShape*>& lines)
    : rows_(&rows), rowClass_(fw::FindRuntimeClass("fiFormRow")), starts_(rows.size(), kNone) {
  std::map<std::vector<std::int32_t>, int> seen;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    kShape* row = rows[at];
    // emplace leaves an existing entry alone, so with duplicate keys or a repeated row the first
    // one in list order wins.
    rowsByText_.emplace(row->Qry_Property(kShape::kPropRowKey), row);
    positions_.emplace(row, at);
    if (row->Qry_PropertyInt(form_items::kPropRowAffinity) != 0) withAffinity_.push_back(at);
    const CRowKey key = RowKeyOf(*row);
    const std::vector<std::int32_t>& indexes = key.Indexes();
    // Counted before the empty-key skip, so two rows without indexes also make the keys
    // non-unique.
    if (++seen[indexes] > 1) keysUnique_ = false;
    // A key without indexes has no parent, and end() - 1 below would be invalid for it.
    if (indexes.empty()) continue;
    children_[std::vector<std::int32_t>(indexes.begin(), indexes.end() - 1)].push_back(row);
    // Files the position under each proper prefix: indexes {2,0,3} go under {}, {2} and {2,0}, but
    // not under {2,0,3} itself.
    for (std::size_t length = 0; length < indexes.size(); ++length) {
      under_[std::vector<std::int32_t>(indexes.begin(), indexes.begin() + length)].push_back(at);
    }
  }
  Group(items, items_);
  Group(entries, entries_);
  Group(lines, lines_);
}

void kFormRowOutputIndex::Group(const std::vector<kShape*>& shapes, ShapesByKey& out) {
  for (kShape* shape : shapes) out[RowKeyOf(*shape).Indexes()].push_back(shape);
}

const std::vector<kShape*>& kFormRowOutputIndex::Find(const ShapesByKey& map, const CRowKey& key) {
  static const std::vector<kShape*> none;
  const auto found = map.find(key.Indexes());
  return found != map.end() ? found->second : none;
}

kShape* kFormRowOutputIndex::FindRow(const CRowKey& key) const {
  const auto found = rowsByText_.find(key.ToString());
  return found != rowsByText_.end() ? found->second : nullptr;
}

std::size_t kFormRowOutputIndex::PositionOf(const kShape* row) const {
  const auto found = positions_.find(row);
  return found != positions_.end() ? found->second : kNone;
}

const std::vector<kShape*>& kFormRowOutputIndex::ChildRows(const CRowKey& key) const {
  return Find(children_, key);
}

const std::vector<kShape*>& kFormRowOutputIndex::ItemsOf(const CRowKey& key) const {
  return Find(items_, key);
}

const std::vector<kShape*>& kFormRowOutputIndex::EntriesOf(const CRowKey& key) const {
  return Find(entries_, key);
}

const std::vector<kShape*>& kFormRowOutputIndex::LinesOf(const CRowKey& key) const {
  return Find(lines_, key);
}

const std::vector<std::size_t>& kFormRowOutputIndex::PositionsUnder(const CRowKey& key) const {
  static const std::vector<std::size_t> none;
  const auto found = under_.find(key.Indexes());
  return found != under_.end() ? found->second : none;
}

kShape* kFormRowOutputIndex::FindOutputRow(const kLayer& layer, const CRowKey& key) {
  const auto members = layer.Manager().Members();
  // Another layer, or fewer members than already read, makes the collected rows stale, so the
  // reading starts over.
  if (&layer != outputLayer_ || members.size() < outputSynced_) {
    outputLayer_ = &layer;
    outputSynced_ = 0;
    outputRows_.clear();
  }
  if (rowClass_ == nullptr) return nullptr;
  // Resumes where the last call stopped: with 5 members read and 7 present, only positions 5 and 6
  // are examined.
  for (; outputSynced_ < members.size(); ++outputSynced_) {
    kShape* member = members[outputSynced_].get();
    if (member->IsKindOf(*rowClass_)) {
      outputRows_.emplace(member->Qry_Property(kShape::kPropRowKey), member);
    }
  }
  const auto found = outputRows_.find(key.ToString());
  return found != outputRows_.end() ? found->second : nullptr;
}

std::size_t kFormRowOutputIndex::StartBefore(std::size_t position) const {
  // kNone is the largest size_t, so a failed PositionOf result can be passed in and gives kNone
  // back.
  return position < starts_.size() ? starts_[position] : kNone;
}

void kFormRowOutputIndex::SetStartBefore(std::size_t position, std::size_t start) {
  if (position < starts_.size()) starts_[position] = start;
}
