// The word lists of the spell engine: the user's and the custom list, the replacement list and
// the word sets that live only in memory.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Exception.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "spelling/SpellChars.h"
#include "spelling/SpellDictionary.h"
#include "spelling/SpellFiles.h"

// Holds the words and replacement pairs in memory and moves them to and from disk as one counted
// archive. Loading reads the whole file into bytes and lets Serialize parse them; saving builds
// all the bytes first and then replaces the file. changed_ tells Reset and the destructors that a
// save is due, and damaged_ stops Save from writing over a file that did not parse. The custom and
// replacement lists can start from a default file in the program folder, and the replacement list
// also converts an older text form. Reset has to run before a new path is set, because it saves
// under the current one. The transient sets do no file work.
FW_IMPLEMENT_DYNAMIC(CSpellDictionary, fw::Serializable)
FW_IMPLEMENT_DYNAMIC(CSpellDictionaryWords, CSpellDictionary)
FW_IMPLEMENT_DYNAMIC(CSpellDictionaryUser, CSpellDictionaryWords)
FW_IMPLEMENT_DYNAMIC(CSpellDictionaryCustom, CSpellDictionaryWords)
FW_IMPLEMENT_DYNAMIC(CSpellDictionaryReplace, CSpellDictionary)
FW_IMPLEMENT_DYNAMIC(CSpellDictionaryTransient, CSpellDictionary)

namespace {

// The lines of a text split at line feeds, empty ones dropped.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  // For "a\n\nb" the starts are 0, 2, 3 and 5: "a" is kept, the empty piece at 2 is dropped, "b"
  // is kept, and 5 is past the size of 4, which ends the loop. Carriage returns stay in the lines
  // for the callers to deal with.
  while (start <= text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A count read from a list file: refused unless that many texts (one byte each at least) can
// follow in what remains.
std::int32_t ReadListCount(fw::Archive& archive) {
  const auto count = archive.Read<std::int32_t>();
  if (count < 0) {
    throw fw::ArchiveException(fw::ArchiveException::kBadIndex, L"negative count in word list");
  }
  // In a file of 20 bytes 16 remain after the count, so a count of 17 is refused here, before the
  // caller's loop reads any text.
  archive.RequireAvailable(static_cast<std::uint64_t>(count));
  return count;
}

// The list's stored form as the file's whole contents.
fw::File::Cause WriteStored(const std::wstring& path, fw::Serializable& list) {
  fw::MemoryArchiveStream stream;
  {
    // The inner block ends the archive's life before the stream's data is read. If Serialize
    // throws, the file has not been touched yet.
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    list.Serialize(archive);
    archive.Close();
  }
  return spell::ReplaceWholeFile(path, stream.Data());
}

// Reads the list's stored form from the file's bytes; throws fw::Exception on damage.
void ReadStored(const std::vector<std::uint8_t>& bytes, fw::Serializable& list) {
  fw::SpanArchiveStream stream(bytes);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  list.Serialize(archive);
}

bool Exists(std::wstring_view storedPath) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as existing. So does a path
  // whose status cannot be read: only a clear "not found" answers false, which keeps
  // SeedFromDefault from writing where something may be.
  return std::filesystem::symlink_status(spell::FileSystemPath(storedPath), ec).type() !=
         std::filesystem::file_type::not_found;
}

// Where no list file exists yet, copies the program's default list of the same name to it.
// Answers false when a default was there but could not be copied (logged at severity 11); the
// caller then writes the empty list.
bool SeedFromDefault(const std::wstring& path, const std::wstring& programFolder,
                     const char* scope) {
  if (path.empty() || Exists(path)) return true;
  try {
    const std::wstring source =
        fw::ProgramSubfolders::Join(programFolder, fw::ProgramSubfolders::kDic) + L"\\" +
        FileUtil::GetFileName(path);
    // Having no default is not a failure: the caller's read then finds no file and the list starts
    // empty.
    if (!Exists(source)) return true;
    std::vector<std::uint8_t> bytes;
    fw::File::Cause cause = spell::ReadWholeFile(source, fw::File::Share::DenyWrite, bytes);
    // The target may have appeared meanwhile: a copy never writes over a file.
    if (cause == fw::File::kNone && Exists(path)) cause = fw::File::kAccessDenied;
    if (cause == fw::File::kNone) cause = spell::ReplaceWholeFile(path, bytes);
    if (cause == fw::File::kNone) return true;
    KLOG(Log::kWrn, scope,
         "Unable to copy default dictionary  - creating an empty dictionary at: "
             << fw::ShownPath(path));
    return false;
  } catch (...) {
    KLOG(Log::kExc, scope, "Exception: Unable to copy default dictionary");
    throw;
  }
}

void LogDamaged(const char* scope, const std::wstring& path, const fw::Exception& e) {
  KLOG(Log::kErr, scope,
       "Dictionary file damaged, left as it is; the list is kept in memory only for this run: "
           << fw::ShownPath(path) << ": " << e.ErrorMessage());
}

// The message of a user or custom list file that cannot be opened or created.
std::wstring OpenMessage(const wchar_t* listName, const std::wstring& path, int cause) {
  const std::wstring pattern =
      std::wstring_view(listName) == L"user"
          ? fw::StringTable::Load(ids::strings::kSpellUserListOpenFailed)
          : fw::StringTable::Load(ids::strings::kSpellCustomListOpenFailed);
  return fw::StringTable::Format(pattern, {fw::ShownPath(path), GetFileExceptionText(cause)});
}

}  // namespace

// ---- User and custom lists ----

CSpellDictionaryWords::~CSpellDictionaryWords() = default;

void CSpellDictionaryWords::SaveIfChanged() {
  if (!changed_) return;
  // Called from destructors, where an exception that got out would end the program.
  try {
    Save();
  } catch (const std::exception& e) {
    KLOG(Log::kErr, "CSpellDictionaryWords::Save",
         "Word list not saved: " << fw::ShownPath(path_) << ": " << e.what());
  }
}

// The save happens in the derived destructor because, once the base destructor runs, virtual calls
// no longer reach what this class overrides.
CSpellDictionaryUser::~CSpellDictionaryUser() { SaveIfChanged(); }

CSpellDictionaryCustom::~CSpellDictionaryCustom() { SaveIfChanged(); }

// An empty list answers true for every word, so callers test IsLoaded first, as
// CSpellMgr::CheckWord does.
bool CSpellDictionaryWords::HasWord(const std::wstring& word) const {
  return words_.empty() || words_.contains(word);
}

void CSpellDictionaryWords::AddWord(const std::wstring& word) {
  words_.insert(spell::TrimSpace(word));
  changed_ = true;
}

void CSpellDictionaryWords::RemoveWord(const std::wstring& word) {
  words_.erase(spell::TrimSpace(word));
}

// Replaces the whole list and saves at once. "one\r\n\r\ntwo" splits into "one\r", "\r" and "two",
// and ends as the two words "one" and "two".
void CSpellDictionaryWords::SetWords(const std::wstring& text) {
  words_.clear();
  for (const std::wstring& line : SplitLines(text)) {
    std::wstring word = spell::TrimSpace(line);
    // A line of white space only (a carriage return) is an empty line too.
    if (!word.empty()) words_.insert(std::move(word));
  }
  changed_ = true;
  Save();
}

void CSpellDictionaryWords::Report(const std::wstring& text) const {
  // While CSpellMgr::InitEngine runs, the reporter only queues the text, so no message box opens
  // on the start-up worker.
  if (reporter_) {
    reporter_(text);
  } else {
    fw::MessageBox::Show(text, fw::kMbIconError);
  }
}

bool CSpellDictionaryWords::Save() {
  // A damaged file is left for rescue, and the answer is true because there is nothing to write.
  // Words added in this run live in memory only.
  if (damaged_) {
    if (SaveClearsChanged()) changed_ = false;
    return true;
  }
  const fw::File::Cause cause = WriteStored(path_, *this);
  if (cause != fw::File::kNone) {
    KLOG(Log::kErr, "CSpellDictionaryWords::Save",
         "Word list not written (" << static_cast<int>(cause) << "): " << fw::ShownPath(path_));
    Report(OpenMessage(OpenMessageName(), path_, cause));
    return false;
  }
  // A failed write has returned above with changed_ still set, so Reset or the destructor tries
  // again.
  if (SaveClearsChanged()) changed_ = false;
  return true;
}

void CSpellDictionaryWords::Read() {
  std::vector<std::uint8_t> bytes;
  const fw::File::Cause cause = spell::ReadWholeFile(path_, fw::File::Share::DenyWrite, bytes);
  // No file yet is the normal first run: no message, and the list stays empty.
  if (cause == fw::File::kFileNotFound) return;
  if (cause != fw::File::kNone) {
    Report(OpenMessage(OpenMessageName(), path_, cause));
    return;
  }
  // An empty file holds no words, and writing over it loses nothing.
  if (bytes.empty()) return;
  try {
    ReadStored(bytes, *this);
  } catch (const fw::Exception& e) {
    // From here on Save leaves the file alone until Reset clears the flag.
    damaged_ = true;
    LogDamaged("CSpellDictionaryWords::Read", path_, e);
  }
}

void CSpellDictionaryWords::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<std::int32_t>(words_.size());
    for (const std::wstring& word : words_) archive.WriteString(word);
    return;
  }
  // All or nothing: the words join the list only when every one of them was read.
  const std::int32_t count = ReadListCount(archive);
  std::vector<std::wstring> read;
  for (std::int32_t i = 0; i < count; ++i) read.push_back(archive.ReadString());
  // The words are added to those already present; duplicates merge, so the list can end up with
  // fewer words than the count says.
  for (std::wstring& word : read) words_.insert(std::move(word));
}

void CSpellDictionaryWords::Reset() {
  if (changed_) Save();
  words_.clear();
  changed_ = false;
  // Cleared only after the save above, which would otherwise write over the damaged file.
  damaged_ = false;
}

void CSpellDictionaryCustom::LoadDictionary() {
  // When the default could not be copied, saving the still empty list creates the file that Read
  // then opens.
  if (!SeedFromDefault(path_, programFolder_, "CSpellDictionaryCustom::LoadDictionary")) Save();
  Read();
}

// ---- Replacement list ----

CSpellDictionaryReplace::~CSpellDictionaryReplace() {
  if (!changed_) return;
  try {
    Save();
  } catch (const std::exception& e) {
    KLOG(Log::kErr, "CSpellDictionaryReplace::Save",
         "Replacement list not saved: " << fw::ShownPath(path_) << ": " << e.what());
  }
}

bool CSpellDictionaryReplace::HasWord(const std::wstring& word) const {
  return pairs_.empty() || pairs_.contains(fw::ToUpper(word));
}

// Keys are upper case, so "teh", "Teh" and "TEH" find the same pair. With "the" as replacement,
// "Teh" gives "The": only the first letter is raised, and only when both first letters are plain A
// to Z and a to z.
std::wstring CSpellDictionaryReplace::GetReplacement(const std::wstring& word) const {
  if (pairs_.empty()) return {};
  const auto it = pairs_.find(fw::ToUpper(word));
  if (it == pairs_.end()) return {};
  std::wstring replacement = it->second.replacement;
  if (!word.empty() && !replacement.empty() && word[0] >= L'A' && word[0] <= L'Z' &&
      replacement[0] >= L'a' && replacement[0] <= L'z') {
    replacement[0] = static_cast<wchar_t>(replacement[0] - L'a' + L'A');
  }
  return replacement;
}

// The first pair for a word stays: after "teh" a pair for "Teh" has the same key "TEH" and is
// dropped. SetPair is the one that overwrites.
void CSpellDictionaryReplace::AddPair(const CSpellWordPair& pair) {
  pairs_.try_emplace(fw::ToUpper(pair.word), pair);
  changed_ = true;
}

// Returns the pair that was overwritten. An empty answer means either that the word was new or
// that the pair was invalid and nothing changed.
std::optional<CSpellWordPair> CSpellDictionaryReplace::SetPair(const CSpellWordPair& pair) {
  if (!pair.IsValid()) return std::nullopt;
  changed_ = true;
  const auto [it, inserted] = pairs_.try_emplace(fw::ToUpper(pair.word), pair);
  if (inserted) return std::nullopt;
  std::optional<CSpellWordPair> replaced = std::move(it->second);
  it->second = pair;
  return replaced;
}

void CSpellDictionaryReplace::RemoveWord(const std::wstring& word) {
  if (pairs_.erase(fw::ToUpper(spell::TrimSpace(word))) != 0) changed_ = true;
}

// Unlike Reset, this marks the list as changed, so the next save writes the empty list to the
// file.
void CSpellDictionaryReplace::Clear() {
  pairs_.clear();
  changed_ = true;
}

void CSpellDictionaryReplace::SetFromText(const std::wstring& text) {
  Clear();
  for (const std::wstring& line : SplitLines(text)) {
    CSpellWordPair pair;
    pair.Parse(line);
    AddPair(pair);
  }
  Save();
}

void CSpellDictionaryReplace::GetPairLines(std::vector<std::wstring>& list) const {
  for (const auto& [key, pair] : pairs_) {
    std::wstring line = pair.ToString();
    // A pair without a text form is left out, so the lines can be fewer than the pairs.
    if (!line.empty()) list.push_back(std::move(line));
  }
}

void CSpellDictionaryReplace::LoadDictionary() {
  if (memoryOnly_) return;
  if (!SeedFromDefault(path_, programFolder_, "CSpellDictionaryReplace::LoadDictionary")) Save();
  ReadFile();
}

namespace {

// Whether the bytes of a replacement list that did not read are the old text form: shorter
// than the count, a count that cannot fit, or no UTF-16 text tag where the first pair begins.
bool IsOldTextForm(const std::vector<std::uint8_t>& bytes) {
  // A text file starting with "abcd" reads as the count 0x64636261, over 1.6 billion and more than
  // the bytes that follow, so it is taken for text.
  if (bytes.size() < 4) return true;
  const std::int32_t count = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
      (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24));
  if (count < 0 || static_cast<std::uint64_t>(count) > bytes.size() - 4) return true;
  // A zero count has no first pair whose tag could be checked; it is taken as the stored form.
  if (count == 0) return false;
  return bytes.size() < 7 || bytes[4] != 0xFF || bytes[5] != 0xFE || bytes[6] != 0xFF;
}

}  // namespace

void CSpellDictionaryReplace::ReadFile() {
  std::vector<std::uint8_t> bytes;
  const fw::File::Cause cause = spell::ReadWholeFile(path_, fw::File::Share::DenyWrite, bytes);
  if (cause == fw::File::kFileNotFound) return;
  if (cause != fw::File::kNone) {
    KLOG(Log::kErr, "CSpellDictionaryReplace::HandleFile",
         fw::StringTable::Format(fw::StringTable::Load(ids::strings::kSpellReplaceListOpenFailed),
                                 {fw::ShownPath(path_), GetFileExceptionText(cause)}));
    return;
  }
  try {
    ReadStored(bytes, *this);
    return;
  } catch (const fw::Exception& e) {
    // Damage further inside a stored list leaves count and first tag intact, so such a file is
    // kept as it is and not converted as if it were text.
    if (!IsOldTextForm(bytes)) {
      damaged_ = true;
      LogDamaged("CSpellDictionaryReplace::HandleFile", path_, e);
      return;
    }
  }
  KLOG(Log::kExc, "CSpellDictionaryReplace::HandleFile",
       "Exception thrown while reading dictionary - attempting conversion");
  // The failed attempt added nothing, since Serialize adds pairs only after reading them all.
  ImportTextFile();
}

void CSpellDictionaryReplace::ImportTextFile() {
  std::vector<std::uint8_t> bytes;
  if (spell::ReadWholeFile(path_, fw::File::Share::DenyAll, bytes) == fw::File::kNone) {
    const std::wstring text = fw::Cp1252ToWide(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    for (std::wstring line : SplitLines(text)) {
      // back() is valid because SplitLines drops empty lines; the line can become empty only after
      // this step, hence the next test.
      if (line.back() == L'\r') line.pop_back();
      if (line.empty()) continue;
      CSpellWordPair pair;
      pair.Parse(line);
      AddPair(pair);
    }
  }
  // Saving turns the text file into the stored form, so the next load reads it directly.
  Save();
}

bool CSpellDictionaryReplace::Save() {
  // changed_ is cleared although nothing is written, so the destructor and Reset do not try again.
  if (memoryOnly_ || damaged_) {
    changed_ = false;
    return true;
  }
  const fw::File::Cause cause = WriteStored(path_, *this);
  if (cause != fw::File::kNone) {
    // A failure is only logged here, while the user and custom lists also report theirs to the
    // user.
    KLOG(Log::kErr, "CSpellDictionaryReplace::Save",
         "Replacement list not written (" << static_cast<int>(cause)
                                          << "): " << fw::ShownPath(path_) << ": "
                                          << GetFileExceptionText(cause));
    return false;
  }
  changed_ = false;
  return true;
}

void CSpellDictionaryReplace::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<std::int32_t>(pairs_.size());
    for (auto& [key, pair] : pairs_) {
      CSpellWordPair copy = pair;
      copy.Serialize(archive);
    }
    return;
  }
  // All or nothing, as for the word lists.
  const std::int32_t count = ReadListCount(archive);
  std::vector<CSpellWordPair> read;
  for (std::int32_t i = 0; i < count; ++i) read.emplace_back().Serialize(archive);
  for (CSpellWordPair& pair : read) {
    // The key is made before the pair is moved from; in the reverse order the word could already
    // be gone. Of two pairs with the same key the first is kept.
    std::wstring key = fw::ToUpper(pair.word);
    pairs_.try_emplace(std::move(key), std::move(pair));
  }
}

void CSpellDictionaryReplace::Reset() {
  // The save needs the old path and the old pairs, so it comes before the clearing. For a
  // memory-only list it just drops the flag.
  if (changed_) Save();
  pairs_.clear();
  changed_ = false;
  damaged_ = false;
}

// ---- Transient sets ----

bool CSpellDictionaryTransient::HasWord(const std::wstring& word) const {
  // True on an empty set, as in the word lists. The ignore list and the cache are empty after each
  // LoadDictionaries, so CheckWord must test IsLoaded first.
  return words_.empty() || words_.contains(word);
}

void CSpellDictionaryTransient::AddWord(const std::wstring& word) {
  words_.insert(spell::TrimSpace(word));
}

void CSpellDictionaryTransient::RemoveWord(const std::wstring& word) {
  // Trimmed in the same way as in AddWord, so a word given with spaces around it still finds its
  // entry.
  words_.erase(spell::TrimSpace(word));
}
