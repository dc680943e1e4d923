// The dictionaries the spell engine asks: the Hunspell language dictionary, the user's own word
// list, the custom word list, the replacement list (misspelling and replacement pairs) and word
// sets that live only in memory; and one replacement pair.
//
// Word-list files (little-endian, through fw::Archive with a 4096-byte buffer):
//  - user and custom lists: int32 count N, then N archived texts in ascending ordinal order;
//  - replacement list: int32 count N, then N archived texts, each the text form of one pair
//    ("word=replacement"), in ascending order of the upper-cased word; an invalid pair is an
//    empty text;
//  - older replacement lists: plain text, one pair per line, 8-bit characters (Windows-1252).
// Archived texts are written in the UTF-16 form; the 8-bit form is read as well.
//
// Contract (beyond the operations' own comments):
//  - The word lists' sets and the pair map are ordered by ordinal comparison (case counts). A
//    pair's key is its word upper-cased with fw::ToUpper, so replacement lookups ignore case.
//  - Reading is bounded and all or nothing: a count that cannot fit in the bytes left, a cut or a
//    bad tag adds nothing to the list. Such a damaged file is left alone for the rest of the run:
//    the list works in memory only and no save writes over the file (logged once, severity 13).
//  - A replacement list file is converted from the old text form only when its bytes are
//    recognisably that form: shorter than the count, a count that cannot fit the file, or no
//    UTF-16 text tag (FF FE FF) where the first pair begins. Then it is rewritten in the stored
//    form. Any other damage is handled as above.
//  - Saves replace the whole file in one step (spell::ReplaceWholeFile): a failed save leaves the
//    old file as it was and is logged (severity 13).
//  - A user or custom list file that cannot be opened for a cause other than a missing file
//    reports "Could not open/create user dictionary file %s.\nReason: %s" (custom: "Custom
//    dictionary") through the list's error reporter, which shows an error message box unless the
//    owner routes it elsewhere; the replacement list only logs its text at severity 13. A
//    missing file is never reported.
//  - A list marked changed saves itself when destroyed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "fw/core/Serializable.h"

class Hunspell;

// Shows one error text to the user; the default shows an error message box (fw::MessageBox).
using SpellErrorReporter = std::function<void(const std::wstring& text)>;

class CSpellDictionary : public fw::Serializable {
  FW_DECLARE_DYNAMIC(CSpellDictionary)

 public:
  ~CSpellDictionary() override = default;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  // True when the word is in the dictionary (Hunspell: spelled correctly); true whenever the
  // dictionary is not loaded.
  [[nodiscard]] virtual bool HasWord(const std::wstring& word) const = 0;
};

// The language dictionary: a Hunspell engine over an ".aff" and ".dic" pair. Words reach the
// engine in the dictionary's own encoding (its SET line; ISO 8859-1 when it has none, as Hunspell
// reads such files).
class CSpellDictionaryHunspell : public CSpellDictionary {
  FW_DECLARE_DYNAMIC(CSpellDictionaryHunspell)

 public:
  CSpellDictionaryHunspell();
  ~CSpellDictionaryHunspell() override;

  // Loads the ".dic" file at the stored-form path, with the ".aff" file of the same name (the
  // path up to its last "." followed by ".aff"); both are found without letter case. An empty
  // path does nothing. An engine already loaded goes first. When loading fails the engine stays
  // absent, "FAILURE loading Hunspell dictionary" is logged at severity 12 (scope
  // "CSpellDictionaryHunspell::Initialize") and the exception is passed on (a missing file
  // throws fw::Exception).
  void Initialize(const std::wstring& path);
  [[nodiscard]] bool IsLoaded() const override;
  [[nodiscard]] bool HasWord(const std::wstring& word) const override;
  // Replaces the list with Hunspell's suggestions, in Hunspell's order.
  void Suggest(const std::wstring& word, std::vector<std::wstring>& list) const;
  [[nodiscard]] const std::wstring& Path() const { return path_; }

 private:
  struct Engine;
  std::wstring path_;
  std::unique_ptr<Engine> engine_;
};

// A word list kept in a file: the user's own words or the custom list.
class CSpellDictionaryWords : public CSpellDictionary {
  FW_DECLARE_DYNAMIC(CSpellDictionaryWords)

 public:
  ~CSpellDictionaryWords() override;

  [[nodiscard]] bool IsLoaded() const override { return !words_.empty(); }
  // Exact membership; true when the list is empty.
  [[nodiscard]] bool HasWord(const std::wstring& word) const override;
  // Inserts the word without surrounding white space and marks the list changed.
  void AddWord(const std::wstring& word);
  // Erases the word without surrounding white space; the changed mark stays as it is (a list
  // marked by AddWord is still written without the word).
  void RemoveWord(const std::wstring& word);
  // Replaces all words by the lines of the text (split at line feeds, each line trimmed, carriage
  // returns included; lines left empty are dropped), then saves.
  void SetWords(const std::wstring& text);
  // Writes the file (nothing for a list whose file was found damaged). Answers false when the
  // file could not be written (logged).
  bool Save();
  // Reads the file at the path, opened for reading with other writers denied. A missing file
  // leaves the list as it is. Other failures to open are reported (see the contract).
  void Read();
  // The number of words read and written: int32 count, then the texts.
  void Serialize(fw::Archive& archive) override;

  [[nodiscard]] const std::set<std::wstring>& Words() const { return words_; }
  // Empties the list (saving it first when changed) and forgets a damaged file: a language
  // change reads the new language's file into an empty list.
  void Reset();

  void SetPath(const std::wstring& path) { path_ = path; }
  [[nodiscard]] const std::wstring& Path() const { return path_; }
  [[nodiscard]] bool IsChanged() const { return changed_; }
  // True when the list's file was found damaged in this run (it is never written then).
  [[nodiscard]] bool IsMemoryOnly() const { return damaged_; }
  void SetErrorReporter(SpellErrorReporter reporter) { reporter_ = std::move(reporter); }

 protected:
  // The derived lists' destructors save a changed list (the base cannot: it asks them).
  void SaveIfChanged();
  // "user" or "Custom": the word in the open message.
  virtual const wchar_t* OpenMessageName() const = 0;
  // Whether Save clears the changed mark (the user list keeps it).
  virtual bool SaveClearsChanged() const = 0;
  void Report(const std::wstring& text) const;

  std::wstring path_;
  bool changed_ = false;
  bool damaged_ = false;
  std::set<std::wstring> words_;
  SpellErrorReporter reporter_;
};

// The user's own word list: <user folder>\<language>_User.dic.
class CSpellDictionaryUser : public CSpellDictionaryWords {
  FW_DECLARE_DYNAMIC(CSpellDictionaryUser)

 public:
  // Saves the list when it is marked changed.
  ~CSpellDictionaryUser() override;

 protected:
  const wchar_t* OpenMessageName() const override { return L"user"; }
  bool SaveClearsChanged() const override { return false; }
};

// The custom word list: <user folder>\<language>_Custom.dic, seeded on first use from the file of
// the same name in <program folder>\dic.
class CSpellDictionaryCustom : public CSpellDictionaryWords {
  FW_DECLARE_DYNAMIC(CSpellDictionaryCustom)

 public:
  // Saves the list when it is marked changed.
  ~CSpellDictionaryCustom() override;

  // Seeds the file from the program's default when it does not exist (the default is copied; a
  // copy that fails writes the empty list instead, logged), then reads it.
  void LoadDictionary();
  void SetProgramFolder(const std::wstring& folder) { programFolder_ = folder; }

 protected:
  const wchar_t* OpenMessageName() const override { return L"Custom"; }
  bool SaveClearsChanged() const override { return true; }

 private:
  std::wstring programFolder_;
};

// One replacement: a misspelled word and what replaces it. Valid when both texts are non-empty
// and differ; otherwise both are empty.
class CSpellWordPair : public fw::Serializable {
  FW_DECLARE_SERIAL(CSpellWordPair)

 public:
  CSpellWordPair() = default;
  CSpellWordPair(std::wstring word, std::wstring replacement);

  // Splits at the first "=": neither first nor last, else the empty pair; later "=" stay in the
  // replacement. Normalize follows.
  void Parse(const std::wstring& text);
  // Trims both texts; both become empty when exactly one is empty or they are equal.
  void Normalize();
  // "word=replacement", or an empty text for the empty pair.
  [[nodiscard]] std::wstring ToString() const;
  // One archived text: the text form (read: parsed).
  void Serialize(fw::Archive& archive) override;

  [[nodiscard]] bool IsValid() const { return !word.empty(); }

  std::wstring word;
  std::wstring replacement;
};

// Misspellings and their replacements: <user folder>\<language>_Replace.dic, seeded like the
// custom list; also, memory only, the spell-check window's change-all list.
class CSpellDictionaryReplace : public CSpellDictionary {
  FW_DECLARE_DYNAMIC(CSpellDictionaryReplace)

 public:
  ~CSpellDictionaryReplace() override;

  [[nodiscard]] bool IsLoaded() const override { return !pairs_.empty(); }
  // Whether the upper-cased word is a key; true when the list is empty.
  [[nodiscard]] bool HasWord(const std::wstring& word) const override;
  // The replacement for the word (case-insensitive), its first letter made an ASCII capital when
  // the word starts with one; empty when there is none.
  [[nodiscard]] std::wstring GetReplacement(const std::wstring& word) const;
  // Inserts under the upper-cased word unless that key is present (never overwrites); marks
  // the list changed.
  void AddPair(const CSpellWordPair& pair);
  // Inserts under the upper-cased word, replacing a pair already there (the user's explicit
  // choice; AddPair keeps the old one); marks the list changed. An invalid pair changes
  // nothing. Answers the pair replaced, none when the key was new.
  std::optional<CSpellWordPair> SetPair(const CSpellWordPair& pair);
  // Removes the pair of the upper-cased, trimmed word; marks the list changed when one went.
  void RemoveWord(const std::wstring& word);
  // Removes every pair; marks the list changed.
  void Clear();
  // Clear, then one pair per line of the text (split at line feeds, empty pieces dropped), then
  // Save.
  void SetFromText(const std::wstring& text);
  // Appends the text form of every valid pair, in key order.
  void GetPairLines(std::vector<std::wstring>& list) const;

  // Seeds the file as the custom list does (nothing at all for a memory-only list), then reads
  // it; an old text list is converted and rewritten in the stored form.
  void LoadDictionary();
  // Reads the old text form of the file at the path (each non-empty line one pair), then Save.
  void ImportTextFile();
  // Writes the file (a memory-only list, or one whose file was found damaged, only clears its
  // changed mark). Answers false when the file could not be written (logged).
  bool Save();
  // int32 count, then each pair through CSpellWordPair::Serialize, in key order.
  void Serialize(fw::Archive& archive) override;

  // Empties the list (saving it first when changed) and forgets a damaged file.
  void Reset();

  [[nodiscard]] const std::map<std::wstring, CSpellWordPair>& Pairs() const { return pairs_; }
  void SetPath(const std::wstring& path) { path_ = path; }
  [[nodiscard]] const std::wstring& Path() const { return path_; }
  void SetProgramFolder(const std::wstring& folder) { programFolder_ = folder; }
  // File-backed (the default) or memory only.
  void SetFileBacked(bool fileBacked) { memoryOnly_ = !fileBacked; }
  [[nodiscard]] bool IsChanged() const { return changed_; }
  [[nodiscard]] bool IsDamaged() const { return damaged_; }

 private:
  // Reads the stored form; converts a recognisably old text list, leaves any other damaged file
  // alone (memory only for the run).
  void ReadFile();

  std::wstring path_;
  std::wstring programFolder_;
  bool changed_ = false;
  bool memoryOnly_ = false;
  bool damaged_ = false;
  std::map<std::wstring, CSpellWordPair> pairs_;
};

// A word set that lives only in memory: the ignore list and the known-word cache. Hashed, not
// ordered: the cache is asked for every word of every paint, and nothing lists these words.
class CSpellDictionaryTransient : public CSpellDictionary {
  FW_DECLARE_DYNAMIC(CSpellDictionaryTransient)

 public:
  [[nodiscard]] bool IsLoaded() const override { return !words_.empty(); }
  // Exact membership; true when the set is empty.
  [[nodiscard]] bool HasWord(const std::wstring& word) const override;
  // Inserts the trimmed word.
  void AddWord(const std::wstring& word);
  // Erases the trimmed word when present.
  void RemoveWord(const std::wstring& word);
  void Clear() { words_.clear(); }
  [[nodiscard]] const std::unordered_set<std::wstring>& Words() const { return words_; }

 private:
  std::unordered_set<std::wstring> words_;
};
