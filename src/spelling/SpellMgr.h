// The one spell engine of the process: the options, the five dictionaries and the folders they
// live in, and the word test every spell-checking window asks.
//
// Contract:
//  - InitEngine runs once, on the start-up worker, before any window exists; afterwards only the
//    user-interface thread calls the manager. No lock.
//  - Language: the locale name, "en-US" (any case) becoming "en_US"; when no dictionary of that
//    name is installed, the part before the first "-"; when neither is, two warnings ("SpellCheck
//    not enabled for language: ") and the engine stays not ready. Then "SpellCheck enabled for
//    language: " (severity 10). Installed means a "<name>.dic" with its ".aff" partner in the
//    "dic" folder of the dictionary folder, matched without letter case.
//  - Folders: the dictionary folder is the first argument (the executable's folder when empty);
//    the shared and user folders the second and third (the all-users and per-user application
//    data folders when empty), both created when missing. The options file is
//    <user folder>\SpellCheckOptions.cfg; the options' language is the language upper-cased.
//  - A second InitEngine after the Hunspell dictionary loaded changes nothing.
//  - Failures of the Hunspell files or a word list while loading are caught and logged: the
//    engine runs without that dictionary (not ready when neither Hunspell nor the custom list
//    loaded).
//  - LoadDictionaries on a language change saves every changed list under its old name first,
//    then reads the new language's files into empty lists: no file ever holds two languages.
//  - Messages meant for the user while InitEngine runs are kept and shown by
//    ShowDeferredMessages on the user-interface thread after the worker has ended.
//  - Ready: the Hunspell dictionary loaded or the custom list not empty. While not ready every
//    word is correct.
#pragma once

#include <string>
#include <vector>

#include "spelling/SpellDictionary.h"
#include "spelling/SpellOptions.h"

class CSpellMgr {
 public:
  CSpellMgr();
  // The members go in reverse order: known-word cache, ignore list, replacement, custom and user
  // lists (each changed list saves itself), Hunspell, options, folders.
  ~CSpellMgr();
  CSpellMgr(const CSpellMgr&) = delete;
  CSpellMgr& operator=(const CSpellMgr&) = delete;

  // Folders are texts in stored form; the locale is a name such as "en-US".
  void InitEngine(const std::wstring& dictionaryFolder, const std::wstring& sharedDataFolder,
                  const std::wstring& userFolder, const std::wstring& localeName);
  // (Re)loads the Hunspell dictionary and the three lists from the options' paths, then empties
  // the ignore list and the known-word cache.
  void LoadDictionaries();

  // True when the word counts as correctly spelled. suggestions may be filled (a replacement
  // from the replacement list is appended, Hunspell's suggestions replace the list);
  // autoReplaced is set only when the answer is a replacement from the replacement list.
  bool CheckWord(const std::wstring& word, std::vector<std::wstring>& suggestions,
                 bool wantSuggestions, bool& autoReplaced);
  [[nodiscard]] bool IsReady() const;
  // A dictionary of that name (without letter case) in the dictionary folder's "dic".
  [[nodiscard]] bool IsLanguageAvailable(const std::wstring& language) const;
  // All capitals with "Ignore words in UPPERCASE", a digit with "Ignore words with numbers", or
  // one of : / \ @ . with "Ignore internet and file addresses".
  [[nodiscard]] bool IsSkippedWord(const std::wstring& word) const;

  // Shows, on the calling (user-interface) thread, the messages kept while InitEngine ran.
  void ShowDeferredMessages();

  [[nodiscard]] const std::wstring& DictionaryFolder() const { return dictionaryFolder_; }
  [[nodiscard]] const std::wstring& SharedDataFolder() const { return sharedDataFolder_; }
  [[nodiscard]] const std::wstring& UserFolder() const { return userFolder_; }

 private:
  std::vector<std::wstring> deferred_;
  bool deferring_ = false;
  std::wstring dictionaryFolder_;
  std::wstring sharedDataFolder_;
  std::wstring userFolder_;

 public:
  CSpellOptions options;
  CSpellDictionaryHunspell hunspell;
  CSpellDictionaryUser userList;
  CSpellDictionaryCustom customList;
  CSpellDictionaryReplace replaceList;
  CSpellDictionaryTransient ignoreList;
  CSpellDictionaryTransient knownWords;
};

// The full paths of the Hunspell dictionaries in <dictionaryFolder>\dic: every "*.dic" file (not
// starting with ".", not a folder) that has an ".aff" partner, in ascending ordinal order.
// Answers 0, or the errno of a listing that stopped early (the list keeps what was found). A
// missing folder or an empty folder text gives an empty list and 0.
int EnumerateSpellDictionaries(const std::wstring& dictionaryFolder,
                               std::vector<std::wstring>& list);

// The text from its first to its last alphanumeric character (spell::IsAlnum); empty when it
// holds none. Callers pass words through this before CSpellMgr::CheckWord.
[[nodiscard]] std::wstring TrimToAlphanumeric(const std::wstring& text);
