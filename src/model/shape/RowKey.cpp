// The dotted row index path: parsing, text form, comparisons and renumbering.
#include "model/shape/RowKey.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>

#include "fw/core/CNumber.h"

// Holds a row path as a vector of integers and parses, prints, compares and renumbers it.
// ShiftForRowChange builds on the two comparisons: ComparePrefix gives the direction of the first
// difference, Relation the nesting, and together they decide whether a single index moves by one.
CRowKey::CRowKey(std::wstring_view text) { Parse(text); }

void CRowKey::Parse(std::wstring_view text) {
  indexes_.clear();
  if (text.empty()) return;
  std::size_t start = 0;
  // Each pass stores one piece, so a trailing dot still adds a level: "1." becomes 1.0.
  while (true) {
    const std::size_t dot = text.find(L'.', start);
    const std::size_t end = dot == std::wstring_view::npos ? text.size() : dot;
    indexes_.push_back(fw::LeadingIntSaturated(text.substr(start, end - start)));
    if (dot == std::wstring_view::npos) return;
    start = dot + 1;
  }
}

std::wstring CRowKey::ToString() const {
  std::wstring text;
  text.reserve(indexes_.size() * 4);
  // A 32-bit integer needs at most 11 characters with its sign, so to_chars cannot run out of
  // room.
  char digits[16];
  for (std::size_t i = 0; i < indexes_.size(); ++i) {
    if (i > 0) text += L'.';
    const char* end = std::to_chars(std::begin(digits), std::end(digits), indexes_[i]).ptr;
    text.append(static_cast<const char*>(digits), end);
  }
  return text;
}

bool CRowKey::LiesUnder(const CRowKey& prefix) const {
  // The length test comes first to keep std::equal inside this key; being strict, it also means
  // that a key does not lie under itself.
  return indexes_.size() > prefix.indexes_.size() &&
         std::equal(prefix.indexes_.begin(), prefix.indexes_.end(), indexes_.begin());
}

CRowKey CRowKey::Parent() const {
  CRowKey parent = *this;
  if (!parent.indexes_.empty()) parent.indexes_.pop_back();
  return parent;
}

void CRowKey::SetAt(int index, std::int32_t value) {
  if (indexes_.empty()) return;
  // Resolved before the range check, which would otherwise reject this marker as too large.
  if (index == kLastLevel) index = static_cast<int>(indexes_.size()) - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= indexes_.size()) return;
  indexes_[static_cast<std::size_t>(index)] = value;
}

int CRowKey::ComparePrefix(const CRowKey& t, const CRowKey& k) {
  const std::size_t common = std::min(t.indexes_.size(), k.indexes_.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (t.indexes_[i] < k.indexes_[i]) return kPrefixLess;
    if (t.indexes_[i] > k.indexes_[i]) return kPrefixGreater;
  }
  return kPrefixEqual;
}

int CRowKey::Relation(const CRowKey& t, const CRowKey& k) {
  const auto& ti = t.indexes_;
  const auto& ki = k.indexes_;
  if (ti == ki) return kRelEqual;
  const bool kPrefixOfT = ki.size() < ti.size() && std::equal(ki.begin(), ki.end(), ti.begin());
  if (kPrefixOfT) return kRelTUnderK;
  const bool tPrefixOfK = ti.size() < ki.size() && std::equal(ti.begin(), ti.end(), ki.begin());
  if (tPrefixOfK) return kRelKUnderT;
  if (ti.empty()) return kRelOther;
  const std::size_t last = ti.size() - 1;
  // With T 1.2, the key 1.4 is a sibling and 1.4.7 lies under one. A T of 1.2.3 is longer than
  // 1.4, so that pair is unrelated.
  const bool sameBeforeLast =
      ki.size() > last && std::equal(ti.begin(), ti.begin() + last, ki.begin());
  if (sameBeforeLast && ti.size() == ki.size()) return kRelSibling;
  if (sameBeforeLast && ti.size() < ki.size()) return kRelUnderSibling;
  return kRelOther;
}

bool CRowKey::ShiftForRowChange(int kind, const CRowKey& changed) {
  if (indexes_.empty() || changed.indexes_.empty()) return false;
  if (kind != kChangeRowRemoved && kind != kChangeRowInserted) return false;
  // The changed key is T and this key is K, so "less" means that the change happened before this
  // key.
  const int prefix = ComparePrefix(changed, *this);
  // A key before the changed one at their first difference never moves.
  if (prefix == kPrefixGreater) return false;
  const int relation = Relation(changed, *this);
  const bool laterSibling =
      prefix == kPrefixLess && (relation == kRelSibling || relation == kRelUnderSibling);
  const bool atOrUnder =
      prefix == kPrefixEqual && (relation == kRelEqual || relation == kRelKUnderT);
  const bool removed = kind == kChangeRowRemoved;
  // Removing 1.2 turns 1.4.7 into 1.3.7 but leaves 1.2 and 1.2.5 alone; inserting at 1.2 turns
  // 1.2.5 into 1.3.5.
  if (!(laterSibling || (!removed && atOrUnder))) return false;
  // Either relation leaves this key at least as long as the changed one.
  std::int32_t& index = indexes_[changed.indexes_.size() - 1];
  // Stepping past the end of the range would be signed overflow, so the key stays as it is.
  if (index == (removed ? INT_MIN : INT_MAX)) return false;
  index += removed ? -1 : 1;
  return true;
}
