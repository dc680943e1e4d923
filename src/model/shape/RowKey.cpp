// The dotted row index path: parsing, text form, comparisons and renumbering.
#include "model/shape/RowKey.h"

#include <algorithm>
#include <climits>

#include "fw/core/CNumber.h"

CRowKey::CRowKey(std::wstring_view text) { Parse(text); }

void CRowKey::Parse(std::wstring_view text) {
  indexes_.clear();
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t dot = text.find(L'.', start);
    if (dot == std::wstring_view::npos) dot = text.size();
    std::wstring_view piece = text.substr(start, dot - start);
    if (!piece.empty()) indexes_.push_back(fw::LeadingIntSaturated(piece));
    start = dot + 1;
  }
}

std::wstring CRowKey::ToString() const {
  std::wstring text;
  for (std::size_t i = 0; i < indexes_.size(); ++i) {
    if (i > 0) text += L'.';
    text += std::to_wstring(indexes_[i]);
  }
  return text;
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
  const bool sameBeforeLast =
      ki.size() > last && std::equal(ti.begin(), ti.begin() + last, ki.begin());
  if (sameBeforeLast && ti.size() == ki.size()) return kRelSibling;
  if (sameBeforeLast && ti.size() < ki.size()) return kRelUnderSibling;
  return kRelOther;
}

bool CRowKey::ApplyRowChange(CRowKey& k, int kind, const CRowKey& t) {
  if (t.indexes_.empty()) return false;
  const std::size_t level = t.indexes_.size() - 1;
  if (k.indexes_.size() <= level) return false;
  const int f = ComparePrefix(t, k);
  const int g = Relation(t, k);
  const bool laterSibling = f == kPrefixLess && (g == kRelSibling || g == kRelUnderSibling);
  const bool atOrUnder = f == kPrefixEqual && (g == kRelEqual || g == kRelKUnderT);
  std::int32_t& index = k.indexes_[level];
  if (kind == kChangeRowRemoved && laterSibling && index > INT_MIN) {
    --index;
    return true;
  }
  if (kind == kChangeRowInserted && (laterSibling || atOrUnder) && index < INT_MAX) {
    ++index;
    return true;
  }
  return false;
}
