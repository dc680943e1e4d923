// The shape's property map with its row key, the flag words and the copy of attributes.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <string>

#include "fw/core/CNumber.h"
#include "model/shape/RowKey.h"
#include "model/shape/Shape.h"

void kShape::SetProperty(std::uint16_t id, std::wstring_view text) {
  if (id == 0) return;
  if (text.empty()) {
    Properties.erase(id);
  } else {
    // An equal text keeps the stored one.
    const auto [found, added] = Properties.try_emplace(id);
    if (added || found->second != text) found->second.assign(text);
  }
  if (id == kPropRowKey) RebuildRowKey();
}

void kShape::SetPropertyInt(std::uint16_t id, std::int32_t value) {
  // As "%d", without the wide formatter.
  char digits[16];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  wchar_t text[16];
  std::size_t size = 0;
  for (const char* at = digits; at != end; ++at) text[size++] = static_cast<wchar_t>(*at);
  SetProperty(id, std::wstring_view(text, size));
}

std::int32_t kShape::Qry_StoredPropertyInt(std::uint16_t id) const {
  return fw::LeadingIntSaturated(Qry_StoredProperty(id));
}

std::int32_t kShape::Qry_PropertyInt(std::uint16_t id) const {
  return fw::LeadingIntSaturated(Qry_Property(id));
}

void kShape::CopyProperties(const kShape& other) {
  if (&other == this) return;
  Properties = other.Properties;
  RebuildRowKey();
}

namespace {

// The key of every shape without a row key text; never parsed into (only a key with indexes is
// renumbered in place).
const std::shared_ptr<CRowKey>& SharedEmptyRowKey() {
  static const std::shared_ptr<CRowKey> key = std::make_shared<CRowKey>();
  return key;
}

}  // namespace

void kShape::RebuildRowKey() {
  const auto found = Properties.find(kPropRowKey);
  const std::wstring_view text =
      found == Properties.end() ? std::wstring_view() : std::wstring_view(found->second);
  // Once rebuilt the shape always holds a key; an empty or absent property gives an empty one.
  // A key of the shape's own is re-parsed in place; a shape without one shares the empty key.
  const std::shared_ptr<CRowKey>& empty = SharedEmptyRowKey();
  if (RowKey && RowKey != empty) {
    RowKey->Parse(text);
  } else if (text.empty()) {
    RowKey = empty;
  } else {
    RowKey = std::make_shared<CRowKey>(text);
  }
}

std::uint32_t kShape::Qry_Flag(int word, std::uint32_t mask) const {
  if (word == kFlagWordMain) return Flags & mask;
  // Qry_ExtFlags hands out the word's location; reading through it changes nothing.
  const ExtFlagWord extra = const_cast<kShape*>(this)->Qry_ExtFlags();
  if (extra.number != kNoExtraFlagWord && extra.word != nullptr && word == extra.number) {
    return *extra.word & mask;
  }
  return 0;
}

void kShape::SetFlag(int word, std::uint32_t mask, bool on) {
  std::uint32_t* target = nullptr;
  if (word == kFlagWordMain) {
    target = &Flags;
  } else {
    const ExtFlagWord extra = Qry_ExtFlags();
    if (extra.number != kNoExtraFlagWord && word == extra.number) target = extra.word;
  }
  if (target == nullptr) return;
  *target = on ? (*target | mask) : (*target & ~mask);
}

void kShape::CopyAttributes(const kShape& other) {
  if (&other == this) return;
  Style.DeleteNext();
  Style.IncludeBits = 0;
  Style.FlagBits = 0;
  other.Style.CopyTo(Style);
  Flags = other.Flags;
  StateFlags = other.StateFlags;
  CopyProperties(other);
  const ExtFlagWord mine = Qry_ExtFlags();
  if (mine.number == kNoExtraFlagWord || mine.word == nullptr) return;
  const ExtFlagWord theirs = const_cast<kShape&>(other).Qry_ExtFlags();
  if (theirs.number == mine.number && theirs.word != nullptr) *mine.word = *theirs.word;
}
