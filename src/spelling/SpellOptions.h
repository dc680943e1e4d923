// The spell-checking switches, the dictionary language and the paths of the four dictionary
// files, with the per-user options file "SpellCheckOptions.cfg" that keeps the switches and the
// language.
//
// The file (little-endian, through fw::Archive): six int32 switches in the order auto-replace,
// ignore uppercase, ignore numbers, ignore addresses, ignored words persist, check after word
// completion; then the language as an archived text (tag FF FE FF, length, UTF-16LE). A reader
// also takes the 8-bit text form (read as Windows-1252).
//
// Contract:
//  - LoadOptions(path) reads the file at the path, or at OptionsFilePath() when the path is
//    empty, and then runs UpdatePaths (which writes the file back whole). Answers kRead,
//    kCannotOpen (the values stay as they were) or kFileError (a short or damaged file: the
//    switches read before the damage stay). The stored language is taken only while the
//    language in memory is empty. Any other exception is logged (severity 12, scope
//    "CSpellOptions::LoadOptions") and passed on; UpdatePaths does not run then.
//  - SaveOptions(path) writes the whole file at the path, or at OptionsFilePath() when empty. The
//    new bytes go to a file beside the old one that is renamed over it, so a failed save leaves
//    the old file as it was. Answers kRead (written), kCannotOpen (cannot be created) or
//    kFileError (a write error).
//  - UpdatePaths: an empty language becomes "en_US"; the Hunspell dictionary path is
//    <program folder>\dic\<language>.dic; the user's lists are <user folder>\<language> followed
//    by "_Custom.dic", "_Replace.dic" and "_User.dic"; then SaveOptions with an empty path.
//  - Paths are texts in stored form (backslashes). The file system is reached through
//    spell::FileSystemPath, which matches the last component without letter case.
//  - No message is shown to the user.
#pragma once

#include <cstdint>
#include <string>

class CSpellOptions {
 public:
  static constexpr int kRead = 0;
  static constexpr int kFileError = 2;
  static constexpr int kCannotOpen = 101;
  static constexpr const wchar_t* kOptionsFileName = L"SpellCheckOptions.cfg";

  CSpellOptions() = default;
  virtual ~CSpellOptions() = default;

  virtual int SaveOptions(const std::wstring& path);
  virtual int LoadOptions(const std::wstring& path);

  // A switch is on when it is not 0.
  virtual std::int32_t GetAutoReplace() const { return autoReplace_; }
  virtual std::int32_t GetIgnoreUppercase() const { return ignoreUppercase_; }
  virtual std::int32_t GetIgnoreNumbers() const { return ignoreNumbers_; }
  virtual std::int32_t GetIgnoreInternetAddresses() const { return ignoreAddresses_; }
  virtual std::int32_t GetIgnoredWordsPersist() const { return ignoredWordsPersist_; }
  virtual std::int32_t GetCheckAfterWordCompletion() const { return checkAfterWordCompletion_; }
  virtual std::wstring GetLanguage() const { return language_; }
  virtual std::wstring GetHunspellDictionaryPath() const { return hunspellPath_; }
  virtual std::wstring GetUserDictionaryPath() const { return userPath_; }
  virtual std::wstring GetCustomDictionaryPath() const { return customPath_; }
  virtual std::wstring GetReplaceDictionaryPath() const { return replacePath_; }
  virtual std::wstring GetOptionsFilePath() const { return optionsFilePath; }

  virtual void SetAutoReplace(std::int32_t value) { autoReplace_ = value; }
  virtual void SetIgnoreUppercase(std::int32_t value) { ignoreUppercase_ = value; }
  virtual void SetIgnoreNumbers(std::int32_t value) { ignoreNumbers_ = value; }
  virtual void SetIgnoreInternetAddresses(std::int32_t value) { ignoreAddresses_ = value; }
  virtual void SetIgnoredWordsPersist(std::int32_t value) { ignoredWordsPersist_ = value; }
  virtual void SetCheckAfterWordCompletion(std::int32_t value) {
    checkAfterWordCompletion_ = value;
  }
  virtual void SetLanguage(const std::wstring& value) { language_ = value; }
  virtual void SetHunspellDictionaryPath(const std::wstring& value) { hunspellPath_ = value; }
  virtual void SetUserDictionaryPath(const std::wstring& value) { userPath_ = value; }
  virtual void SetCustomDictionaryPath(const std::wstring& value) { customPath_ = value; }
  virtual void SetReplaceDictionaryPath(const std::wstring& value) { replacePath_ = value; }

  virtual void UpdatePaths();

  // Set by the manager at start-up: the folder that holds "dic", the per-user folder and the
  // options file (<user folder>\SpellCheckOptions.cfg).
  std::wstring programFolder;
  std::wstring userFolder;
  std::wstring optionsFilePath;

 private:
  std::int32_t autoReplace_ = 1;
  std::int32_t ignoreUppercase_ = 1;
  std::int32_t ignoreNumbers_ = 1;
  std::int32_t ignoreAddresses_ = 1;
  std::int32_t ignoredWordsPersist_ = 1;
  std::int32_t checkAfterWordCompletion_ = 1;
  std::wstring language_;
  std::wstring hunspellPath_;
  std::wstring userPath_;
  std::wstring customPath_;
  std::wstring replacePath_;
};
