// The spell manager: start-up, loading of the five dictionaries and the word test.
#include "spelling/SpellMgr.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/Exception.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "spelling/SpellChars.h"
#include "spelling/SpellFiles.h"

namespace {

// Decides whether a word counts as correctly spelled, and sets up the lists and options that this
// answer draws on. InitEngine picks an installed language, fixes the folders, lets the options
// work out the file paths and then calls LoadDictionaries, so the paths are in place before a list
// is read. CheckWord then asks the lists in a fixed order and stops at the first one that settles
// the word. Words accepted by the user list, the custom list or Hunspell go into a cache that
// LoadDictionaries empties. Messages raised during start-up collect in one vector until
// ShowDeferredMessages takes them.
constexpr const char* kInitScope = "CSpellMgr::InitEngine";
constexpr const char* kLoadScope = "CSpellMgr::LoadDictionaries";

void ShowError(const std::wstring& text) { fw::MessageBox::Show(text, fw::kMbIconError); }

// Runs one loading step; an exception is logged and the engine goes on without that dictionary.
template <typename Step>
void Guarded(const char* what, Step&& step) {
  try {
    step();
  } catch (const fw::Exception& e) {
    // fw::Exception has its own handler because its text comes from ErrorMessage() and not from
    // what().
    KLOG(Log::kExc, kLoadScope, "Cannot load " << what << ": " << e.ErrorMessage());
  } catch (const std::exception& e) {
    KLOG(Log::kExc, kLoadScope, "Cannot load " << what << ": " << e.what());
  } catch (...) {
    KLOG(Log::kExc, kLoadScope, "Cannot load " << what << ": unknown exception");
  }
}

bool LanguageAvailableIn(const std::wstring& dictionaryFolder, const std::wstring& language) {
  if (language.empty()) return false;
  std::vector<std::wstring> list;
  // A listing that stopped early counts as "not available", even if the language was among the
  // files already found.
  if (EnumerateSpellDictionaries(dictionaryFolder, list) != 0) return false;
  return std::any_of(list.begin(), list.end(), [&](const std::wstring& path) {
    return fw::EqualsNoCase(FileUtil::GetStem(path), language);
  });
}

bool HasExtensionNoCase(const std::wstring& name, std::wstring_view extension) {
  // The name must be longer than the extension: this keeps the subtraction below from wrapping
  // round and refuses a name that is nothing but ".dic".
  return name.size() > extension.size() &&
         fw::EqualsNoCase(std::wstring_view(name).substr(name.size() - extension.size()),
                          extension);
}

}  // namespace

CSpellMgr::CSpellMgr() = default;
CSpellMgr::~CSpellMgr() = default;

void CSpellMgr::InitEngine(const std::wstring& dictionaryFolder,
                           const std::wstring& sharedDataFolder, const std::wstring& userFolder,
                           const std::wstring& localeName) {
  // Messages for the user wait until the user-interface thread shows them.
  deferring_ = true;
  const SpellErrorReporter defer = [this](const std::wstring& text) { deferred_.push_back(text); };
  userList.SetErrorReporter(defer);
  customList.SetErrorReporter(defer);
  // The destructor runs on every way out of InitEngine, early returns and exceptions included, so
  // the lists never keep the deferring reporter after start-up.
  struct Restore {
    CSpellMgr& mgr;
    ~Restore() {
      mgr.userList.SetErrorReporter(ShowError);
      mgr.customList.SetErrorReporter(ShowError);
      mgr.deferring_ = false;
    }
  } restore{*this};

  // "de-DE" stays as it is and gets the primary part "de". "en-US" becomes "en_US", which has no
  // dash, so its primary part is empty and the second availability test fails at once.
  std::wstring language = fw::EqualsNoCase(localeName, L"en-US") ? L"en_US" : localeName;
  const std::size_t dash = language.find(L'-');
  const std::wstring primary =
      dash == std::wstring::npos ? std::wstring() : language.substr(0, dash);

  // The language is looked for where the dictionaries load from.
  const std::wstring folder =
      dictionaryFolder.empty() ? FileUtil::GetExecutableFolder() : dictionaryFolder;
  if (!LanguageAvailableIn(folder, language)) {
    KLOG(Log::kWrn, kInitScope, "SpellCheck not enabled for language: " << language);
    language = primary;
    if (!LanguageAvailableIn(folder, language)) {
      KLOG(Log::kWrn, kInitScope, "SpellCheck not enabled for language: " << language);
      return;
    }
  }
  KLOG(Log::kInf, kInitScope, "SpellCheck enabled for language: " << language);
  // This test comes after the language search, so a repeated call still writes the language log
  // lines but leaves folders, options and lists alone.
  if (hunspell.IsLoaded()) return;

  dictionaryFolder_ = folder;
  sharedDataFolder_ =
      sharedDataFolder.empty() ? FileUtil::GetCommonAppDataFolder(true) : sharedDataFolder;
  FileUtil::EnsureDir(sharedDataFolder_);
  userFolder_ = userFolder.empty() ? FileUtil::GetUserAppDataFolder() : userFolder;
  FileUtil::EnsureDir(userFolder_);

  // Set before LoadOptions, which takes the language stored in the file only while this one is
  // empty. The installed language found above therefore wins over the stored one.
  options.SetLanguage(fw::ToUpper(language));
  options.programFolder = dictionaryFolder_;
  options.userFolder = userFolder_;
  options.optionsFilePath = FileUtil::Combine(userFolder_, CSpellOptions::kOptionsFileName);
  // A missing or damaged options file is only a return code and start-up goes on with the values
  // in memory. Just an exception ends it here, before LoadDictionaries.
  try {
    options.LoadOptions(options.optionsFilePath);
  } catch (...) {
    // Logged by the options; without their paths nothing can be loaded.
    KLOG(Log::kExc, kInitScope, "Spell options not loaded - SpellCheck will be disabled");
    return;
  }
  LoadDictionaries();
}

// The paths come from the options, so a language change needs SetLanguage and UpdatePaths before
// this call. Each load has its own Guarded step, so one failing file does not keep the later ones
// from loading.
void CSpellMgr::LoadDictionaries() {
  // A changed list is saved under its old name before the new language's file is read, so no
  // file ever holds the words of two languages.
  userList.Reset();
  customList.Reset();
  replaceList.Reset();

  Guarded("Hunspell dictionary", [&] { hunspell.Initialize(options.GetHunspellDictionaryPath()); });
  Guarded("user dictionary", [&] {
    userList.SetPath(options.GetUserDictionaryPath());
    if (userList.Path().empty()) {
      userList.Save();
    } else {
      userList.Read();
    }
  });
  Guarded("custom dictionary", [&] {
    customList.SetPath(options.GetCustomDictionaryPath());
    customList.SetProgramFolder(dictionaryFolder_);
    customList.LoadDictionary();
  });
  Guarded("replace dictionary", [&] {
    replaceList.SetPath(options.GetReplaceDictionaryPath());
    replaceList.SetProgramFolder(dictionaryFolder_);
    // Must precede LoadDictionary, which returns at once for a memory-only list.
    replaceList.SetFileBacked(true);
    replaceList.LoadDictionary();
  });
  ignoreList.Clear();
  // Cached words were accepted under the previous lists and would otherwise stay correct in the
  // new language.
  knownWords.Clear();
}

// The order matters: a word in the user or custom list is never auto-replaced, while a replacement
// pair wins even over a word that Hunspell knows. autoReplaced is never set to false here, so the
// caller has to start it at false.
bool CSpellMgr::CheckWord(const std::wstring& word, std::vector<std::wstring>& suggestions,
                          bool wantSuggestions, bool& autoReplaced) {
  if (word.empty() || !IsReady()) return true;
  if (IsSkippedWord(word)) return true;
  // Most words come without surrounding white space: no copy for them.
  std::wstring trimmedCopy;
  const bool needsTrim = spell::IsSpace(word.front()) || spell::IsSpace(word.back());
  if (needsTrim) trimmedCopy = spell::TrimSpace(word);
  const std::wstring& trimmed = needsTrim ? trimmedCopy : word;
  // HasWord answers true on an empty set, so without the IsLoaded test an empty cache would accept
  // every word. The same holds for the lists below.
  if (knownWords.IsLoaded() && knownWords.HasWord(trimmed)) return true;
  if (ignoreList.IsLoaded() && ignoreList.HasWord(trimmed)) return true;
  if ((userList.IsLoaded() && userList.HasWord(trimmed)) ||
      (customList.IsLoaded() && customList.HasWord(trimmed))) {
    knownWords.AddWord(trimmed);
    return true;
  }
  if (replaceList.IsLoaded() && options.GetAutoReplace() != 0) {
    std::wstring replacement = replaceList.GetReplacement(trimmed);
    if (!replacement.empty()) {
      suggestions.push_back(std::move(replacement));
      autoReplaced = true;
      return false;
    }
  }
  if (hunspell.IsLoaded() && hunspell.HasWord(trimmed)) {
    knownWords.AddWord(trimmed);
    return true;
  }
  if (wantSuggestions) hunspell.Suggest(trimmed, suggestions);
  return false;
}

bool CSpellMgr::IsReady() const { return hunspell.IsLoaded() || customList.IsLoaded(); }

bool CSpellMgr::IsLanguageAvailable(const std::wstring& language) const {
  return LanguageAvailableIn(dictionaryFolder_, language);
}

// Only A to Z count as capitals: "NATO" is all capitals, "NATO2" is not, but its digit can still
// skip it through the numbers switch. An empty word would pass as all capitals; CheckWord has
// answered it earlier.
bool CSpellMgr::IsSkippedWord(const std::wstring& word) const {
  bool allCapitals = true;
  bool hasDigit = false;
  bool hasAddress = false;
  for (const wchar_t c : word) {
    if (c < L'A' || c > L'Z') allCapitals = false;
    if (c >= L'0' && c <= L'9') hasDigit = true;
    if (c == L':' || c == L'/' || c == L'\\' || c == L'@' || c == L'.') hasAddress = true;
  }
  return (allCapitals && options.GetIgnoreUppercase() != 0) ||
         (hasDigit && options.GetIgnoreNumbers() != 0) ||
         (hasAddress && options.GetIgnoreInternetAddresses() != 0);
}

void CSpellMgr::ShowDeferredMessages() {
  std::vector<std::wstring> messages;
  // Swapping empties the member first, so a second call does not show the same messages again.
  messages.swap(deferred_);
  for (const std::wstring& text : messages) ShowError(text);
}

int EnumerateSpellDictionaries(const std::wstring& dictionaryFolder,
                               std::vector<std::wstring>& list) {
  if (dictionaryFolder.empty()) return 0;
  const std::wstring dicFolder =
      fw::ProgramSubfolders::Join(dictionaryFolder, fw::ProgramSubfolders::kDic);
  std::error_code ec;
  std::filesystem::directory_iterator it(spell::FileSystemPath(dicFolder), ec);
  if (ec) return 0;
  int result = 0;
  const std::filesystem::directory_iterator end;
  std::vector<std::wstring> found;
  // A failing increment turns the iterator into the end iterator, which ends the loop; ec still
  // holds the error for the result below.
  for (; it != end; it.increment(ec)) {
    const std::wstring name = fw::FileNameToWide(it->path().filename().native());
    if (name.empty() || name.front() == L'.' || !HasExtensionNoCase(name, L".dic")) continue;
    // A separate error code keeps a failed type query on one entry from being taken for a failed
    // listing.
    std::error_code typeEc;
    if (it->is_directory(typeEc)) continue;
    const std::wstring path = FileUtil::Combine(dicFolder, name);
    // Four characters are the length of ".dic": "en_US.dic" becomes "en_US.aff".
    const std::wstring affix = path.substr(0, path.size() - 4) + L".aff";
    if (std::filesystem::is_regular_file(spell::FileSystemPath(affix), typeEc)) {
      found.push_back(path);
    }
  }
  if (ec) result = ec.value();
  // Only the new finds are sorted; entries the caller already had in the list keep their places in
  // front.
  std::sort(found.begin(), found.end());
  list.insert(list.end(), found.begin(), found.end());
  return result;
}

std::wstring TrimToAlphanumeric(const std::wstring& text) {
  const auto first = std::find_if(text.begin(), text.end(), spell::IsAlnum);
  if (first == text.end()) return {};
  // base() of the reverse iterator points one past the last match, so "(don't!)" gives "don't"
  // with the inner apostrophe kept.
  const auto last = std::find_if(text.rbegin(), text.rend(), spell::IsAlnum).base();
  return std::wstring(first, last);
}
