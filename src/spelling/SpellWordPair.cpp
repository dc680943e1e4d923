// One replacement pair: a misspelled word and its replacement.
#include <utility>

#include "fw/core/Archive.h"
#include "spelling/SpellChars.h"
#include "spelling/SpellDictionary.h"

// Stored only as a text inside a list, never as an object record.
FW_IMPLEMENT_SERIAL(CSpellWordPair, fw::Serializable, 1)

CSpellWordPair::CSpellWordPair(std::wstring word, std::wstring replacement)
    : word(std::move(word)), replacement(std::move(replacement)) {
  Normalize();
}

void CSpellWordPair::Parse(const std::wstring& text) {
  // Only the first "=" splits, so "a=b=c" gives the word "a" and the replacement "b=c". A text
  // without "=", or with it at either end, leaves an empty pair.
  const std::size_t p = text.find(L'=');
  if (p == std::wstring::npos || p == 0 || p + 1 == text.size()) {
    word.clear();
    replacement.clear();
    return;
  }
  word = text.substr(0, p);
  replacement = text.substr(p + 1);
  Normalize();
}

void CSpellWordPair::Normalize() {
  word = spell::TrimSpace(word);
  replacement = spell::TrimSpace(replacement);
  // Trimming comes first, so " teh = the " becomes "teh" and "the", while "teh= " loses its
  // replacement and is cleared whole. The fields are thus either both filled and different or both
  // empty.
  if (word.empty() != replacement.empty() || word == replacement) {
    word.clear();
    replacement.clear();
  }
}

std::wstring CSpellWordPair::ToString() const {
  if (word.empty() || replacement.empty()) return {};
  return word + L"=" + replacement;
}

void CSpellWordPair::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteString(ToString());
  } else {
    Parse(archive.ReadString());
  }
}
