// The spell options and their file.
#include "spelling/SpellOptions.h"

#include <exception>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/Archive.h"
#include "fw/core/Exception.h"
#include "spelling/SpellFiles.h"

namespace {

// Whether a failed replace of the file happened while writing rather than when creating it.
bool IsWriteFailure(fw::File::Cause cause) {
  // With these causes SaveOptions answers kFileError; any other cause, such as access denied,
  // becomes kCannotOpen.
  return cause == fw::File::kDiskFull || cause == fw::File::kHardIO ||
         cause == fw::File::kEndOfFile;
}

}  // namespace

// On a first start there is no file: the switches keep their values in memory, UpdatePaths creates
// the file and the answer is kCannotOpen. That code and kFileError therefore do not mean that the
// options are unusable.
int CSpellOptions::LoadOptions(const std::wstring& path) {
  const std::wstring target = path.empty() ? optionsFilePath : path;
  int result = kRead;
  try {
    std::vector<std::uint8_t> bytes;
    const fw::File::Cause cause = spell::ReadWholeFile(target, fw::File::Share::DenyNone, bytes);
    if (cause != fw::File::kNone) {
      KLOG(Log::kInf, "CSpellOptions::LoadOptions",
           "Options file not read (" << static_cast<int>(cause) << "): " << fw::ShownPath(target));
      result = kCannotOpen;
    } else {
      try {
        fw::SpanArchiveStream stream(bytes);
        fw::Archive archive(stream, fw::Archive::Mode::kLoad);
        // The order is the file's layout and must match the list in SaveOptions. With a file of 10
        // bytes the first two switches are taken, the third read throws and the other four keep
        // their values.
        std::int32_t* const switches[] = {&autoReplace_,         &ignoreUppercase_,
                                          &ignoreNumbers_,       &ignoreAddresses_,
                                          &ignoredWordsPersist_, &checkAfterWordCompletion_};
        // Each switch is kept as soon as it is read: a short file keeps the ones before the cut.
        for (std::int32_t* value : switches) *value = archive.Read<std::int32_t>();
        // The language is the last item in the file, so leaving it unread does not shift anything
        // after it.
        if (language_.empty()) language_ = archive.ReadString();
      } catch (const fw::Exception& e) {
        KLOG(Log::kWrn, "CSpellOptions::LoadOptions",
             "Options file damaged: " << fw::ShownPath(target) << ": " << e.ErrorMessage());
        result = kFileError;
      }
    }
  } catch (const std::exception& e) {
    KLOG(Log::kExc, "CSpellOptions::LoadOptions",
         "Exception thrown during CSpellOptions::LoadOptions " << fw::ShownPath(target) << ": "
                                                               << e.what());
    throw;
  } catch (...) {
    KLOG(Log::kExc, "CSpellOptions::LoadOptions",
         "Exception thrown during CSpellOptions::LoadOptions " << fw::ShownPath(target));
    throw;
  }
  // Also runs after a missing or damaged file, since the dictionary paths are needed either way.
  // The write it ends with goes to optionsFilePath, even when the load read from another path.
  UpdatePaths();
  return result;
}

int CSpellOptions::SaveOptions(const std::wstring& path) {
  const std::wstring target = path.empty() ? optionsFilePath : path;
  try {
    std::vector<std::uint8_t> bytes;
    try {
      // The bytes are built in memory first, so a failure in the archive returns before the file
      // on disk is touched.
      fw::MemoryArchiveStream stream;
      fw::Archive archive(stream, fw::Archive::Mode::kStore);
      for (const std::int32_t value :
           {autoReplace_, ignoreUppercase_, ignoreNumbers_, ignoreAddresses_, ignoredWordsPersist_,
            checkAfterWordCompletion_}) {
        archive << value;
      }
      archive.WriteString(language_);
      archive.Close();
      bytes = stream.TakeData();
    } catch (const fw::Exception& e) {
      KLOG(Log::kErr, "CSpellOptions::SaveOptions",
           "Options not written: " << fw::ShownPath(target) << ": " << e.ErrorMessage());
      return kFileError;
    }
    const fw::File::Cause cause = spell::ReplaceWholeFile(target, bytes);
    // kRead is 0 and serves as the success code for saving too.
    if (cause == fw::File::kNone) return kRead;
    KLOG(Log::kErr, "CSpellOptions::SaveOptions",
         "Options file not written (" << static_cast<int>(cause) << "): " << fw::ShownPath(target));
    return IsWriteFailure(cause) ? kFileError : kCannotOpen;
  } catch (const std::exception& e) {
    KLOG(Log::kExc, "CSpellOptions::SaveOptions",
         "Exception thrown during CSpellOptions::SaveOptions " << fw::ShownPath(target) << ": "
                                                               << e.what());
    throw;
  } catch (...) {
    KLOG(Log::kExc, "CSpellOptions::SaveOptions",
         "Exception thrown during CSpellOptions::SaveOptions " << fw::ShownPath(target));
    throw;
  }
}

// With program folder C:\Prog, user folder C:\Me and language EN_US the results are
// C:\Prog\dic\EN_US.dic and C:\Me\EN_US_User.dic, with _Custom and _Replace beside the latter.
// Paths given through the setters last only until the next call, which builds all four anew.
void CSpellOptions::UpdatePaths() {
  if (language_.empty()) language_ = L"en_US";
  hunspellPath_ = fw::ProgramSubfolders::Join(programFolder, fw::ProgramSubfolders::kDic) + L"\\" +
                  language_ + L".dic";
  const std::wstring base = userFolder + L"\\" + language_;
  customPath_ = base + L"_Custom.dic";
  replacePath_ = base + L"_Replace.dic";
  userPath_ = base + L"_User.dic";
  // The result is not passed on: the paths are already set, so the dictionaries can load even when
  // the options file cannot be written. SaveOptions logs the failure.
  SaveOptions(std::wstring());
}
