// The dotted row index path of a form item ("1.2.3"): one integer per level of nested rows, with
// the comparisons and the renumbering that a row insertion or removal applies to the keys below it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CRowKey {
 public:
  // Answers of ComparePrefix.
  static constexpr int kPrefixLess = 1;
  static constexpr int kPrefixEqual = 2;
  static constexpr int kPrefixGreater = 3;
  // Answers of Relation (changed key T against key K).
  static constexpr int kRelOther = 1;
  static constexpr int kRelEqual = 2;
  static constexpr int kRelSibling = 3;       // same length, equal but for the last index
  static constexpr int kRelTUnderK = 4;       // K is a prefix of T
  static constexpr int kRelKUnderT = 5;       // T is a prefix of K
  static constexpr int kRelUnderSibling = 6;  // T shorter, K not under T, equal before T's last
  // Kinds of row change that renumber keys.
  static constexpr int kChangeRowRemoved = 3;
  static constexpr int kChangeRowInserted = 5;

  CRowKey() = default;
  // Parses the text form: an empty text is the empty key; otherwise every piece between the "."
  // (empty ones included) is read with the C library's rule (leading blanks, a sign, digits up
  // to the first other character; 0 without digits; held at the int range). "1..3" is 1.0.3.
  explicit CRowKey(std::wstring_view text);

  // Re-parses the key in place from a new text.
  void Parse(std::wstring_view text);

  bool operator==(const CRowKey& other) const { return indexes_ == other.indexes_; }
  // The text is read as a key first ("1.2" equals "1.2", not "1.2.0").
  bool operator==(std::wstring_view text) const { return *this == CRowKey(text); }

  [[nodiscard]] bool IsEmpty() const { return indexes_.empty(); }
  [[nodiscard]] const std::vector<std::int32_t>& Indexes() const { return indexes_; }
  // The integers joined with ".".
  [[nodiscard]] std::wstring ToString() const;
  // Longer than the prefix and beginning with all of its integers.
  [[nodiscard]] bool LiesUnder(const CRowKey& prefix) const;
  // The key without its last integer; the parent of the empty key is empty.
  [[nodiscard]] CRowKey Parent() const;
  // The index of SetAt that stands for the last level.
  static constexpr int kLastLevel = 2147483647;
  // Sets the integer at the index (0 the first level, kLastLevel the last); other indexes
  // outside the key change nothing.
  void SetAt(int index, std::int32_t value);

  // Compares T and K over their common prefix: 1 when T is less at the first differing index,
  // 3 when greater, 2 when the prefix is equal or either key is empty.
  [[nodiscard]] static int ComparePrefix(const CRowKey& t, const CRowKey& k);
  // How K lies relative to T (the constants above).
  [[nodiscard]] static int Relation(const CRowKey& t, const CRowKey& k);
  // Renumbers this key after the row change of the given kind at the changed key K, at K's last
  // level: a removal (kind 3) moves later siblings of K and the rows under them up by one, an
  // insertion (kind 5) moves them, K itself and the rows under K down by one. True when the key
  // changed; never for an empty key or changed key, other kinds, or an index at the int range's
  // end.
  bool ShiftForRowChange(int kind, const CRowKey& changed);

 private:
  std::vector<std::int32_t> indexes_;
};
