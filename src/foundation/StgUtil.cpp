// Opening and packing compound files.
#include "foundation/StgUtil.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/DiskFile.h"
#include "foundation/FileContent.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StorageError.h"
#include "fw/core/StorageName.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace {

// Opens compound files for reading and packs matching files into a new one. Both openers go
// through OpenForReading and differ only in their sharing mode; a failure comes back as a null
// pointer with a text. Packing lists the files before it creates the target, hands each path to
// PackOne and commits once at the end. A skipped file sets the result code to 0 but the loop goes
// on, while a failed creation ends the call at once.
constexpr std::uint32_t kOpenForReading = fw::kStgmShareExclusive | fw::kStgmRead;        // 0x10
constexpr std::uint32_t kOpenForSharedReading = fw::kStgmShareDenyWrite | fw::kStgmRead;  // 0x20
constexpr std::uint32_t kCreateFile =
    fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;                 // 0x1012
constexpr std::uint32_t kNewStream = fw::kStgmShareExclusive | fw::kStgmReadWrite;  // 0x12

// "Activity (...) failed in storage object: ..." shown, the storage status's text shown after
// it, and the storage error entries for the log.
void AddStorageFailure(kResult& result, fw::HResult hr, const std::wstring& object,
                       const std::wstring& activity) {
  result.AddMessage(ids::strings::kStorageActivityFailed, true)
      .ReplaceArg(activity, 1)
      .ReplaceArg(object, 2);
  result.AddStorageError(hr, object, activity);
  const std::wstring text = fw::StorageErrorText(hr);
  if (!text.empty()) result.AddMessageText(text, true);
}

// Wildcard match of a whole name: * any run of characters, ? one character. Both upper-case.
bool Matches(std::wstring_view name, std::wstring_view pattern) {
  // On a mismatch the search returns to the latest star and lets it take one more character. With
  // name AAB and pattern *AB, the star first takes nothing, B then fails against the second A, so
  // the star takes the first A and AB matches the rest.
  std::size_t n = 0, p = 0, starP = std::wstring_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::wstring_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  // Only trailing stars can match nothing, so A? does not match the name A.
  return p == pattern.size();
}

std::vector<std::wstring> FindFiles(const std::wstring& pattern) {
  const std::wstring folder = FileUtil::GetParentPath(pattern);
  std::wstring wildcard = fw::ToUpper(FileUtil::GetFileName(pattern));
  // Without this, *.* would demand a dot and miss a name such as README.
  if (wildcard == L"*.*") wildcard = L"*";
  std::vector<std::wstring> names;
  std::error_code ec;
  const auto native = fw::ToPosixPath(folder.empty() ? std::wstring(L".") : folder);
  // Errors go to ec instead of being thrown, so a folder that cannot be opened gives an empty
  // list, as no match does.
  for (auto it = std::filesystem::directory_iterator(native, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::wstring name = fw::FromPosixPath(it->path().filename());
    if (Matches(fw::ToUpper(name), wildcard)) names.push_back(name);
  }
  // Directory order is unspecified, and the order decides which of two files with one stem gets
  // the stream: a.bin sorts before a.txt, so a.txt is the one skipped. The exact names break ties
  // between names that differ only in case.
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    const std::wstring upperA = fw::ToUpper(a), upperB = fw::ToUpper(b);
    return upperA != upperB ? upperA < upperB : a < b;
  });
  std::vector<std::wstring> paths;
  for (const auto& name : names) paths.push_back(FileUtil::Combine(folder, name));
  return paths;
}

// Adds one file as a stream; an empty text on success, the reason for skipping it otherwise.
std::wstring PackOne(fw::Storage& storage, const std::wstring& path) {
  const std::wstring name = FileUtil::GetStem(path);
  if (fw::StorageName::Check(name) != fw::kStgOk) {
    return L"the stream name \"" + name +
           L"\" is not valid (at most 31 characters, none of / \\ : !)";
  }
  DiskFile file;
  if (!file.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite)) {
    return L"the file could not be opened (cause " + std::to_wstring(file.LastCause()) + L")";
  }
  std::unique_ptr<fw::Stream> stream;
  const fw::HResult hr = storage.CreateStream(name, kNewStream, stream);
  // Reported apart from other failures because it means two source files share a stem, not that
  // the storage failed.
  if (hr == fw::kStgFileAlreadyExists)
    return L"a file of the same stem was packed as \"" + name + L"\" already";
  if (hr != fw::kStgOk)
    return L"the stream \"" + name + L"\" could not be created: " + fw::StorageErrorText(hr);
  StorageStreamFile destination(*stream);
  std::wstring reason;
  if (!FileContent::CopyFileContents(file, destination, &reason)) {
    // The stream is released before its element is destroyed, so a partly copied stream does not
    // stay in the package. The destination refers to that stream and must not be used after this
    // point.
    stream.reset();
    static_cast<void>(storage.DestroyElement(name));
    // An empty text would tell the caller that the file was packed.
    if (reason.empty()) reason = L"the file could not be copied";
  }
  return reason;
}

}  // namespace

namespace {

// The result object serves only to compose the message. The error text is left untouched on
// success, so callers must judge by the returned pointer.
std::unique_ptr<fw::Storage> OpenForReading(const std::wstring& path, std::uint32_t mode,
                                            std::wstring& errorText) {
  std::unique_ptr<fw::Storage> storage;
  const fw::HResult hr = fw::Storage::Open(path, mode, storage);
  if (hr == fw::kStgOk) return storage;
  kResult result = KRESULT(0, "OpenCompoundFile");
  AddStorageFailure(result, hr, path, L"OpenCompoundFile");
  errorText = result.GetMessageText();
  return nullptr;
}

}  // namespace

std::unique_ptr<fw::Storage> OpenCompoundFile(const std::wstring& path, std::wstring& errorText) {
  return OpenForReading(path, kOpenForReading, errorText);
}

std::unique_ptr<fw::Storage> OpenSharedCompoundFile(const std::wstring& path,
                                                    std::wstring& errorText) {
  return OpenForReading(path, kOpenForSharedReading, errorText);
}

kResult PackFilesIntoCompoundFile(const std::wstring& pattern, const std::wstring& target) {
  kResult result = KRESULT(1, "PackFilesIntoCompoundFile");
  const std::vector<std::wstring> files = FindFiles(pattern);
  // Returning before Create leaves an existing target as it was, with the code still 1.
  if (files.empty()) return result;

  std::unique_ptr<fw::Storage> storage;
  fw::HResult hr = fw::Storage::Create(target, kCreateFile, storage);
  if (hr != fw::kStgOk) {
    result.SetCode(0);
    AddStorageFailure(result, hr, target, L"StgCreateStorageEx");
    result.Log(Log::kErr);
    return result;
  }
  for (const auto& path : files) {
    const std::wstring reason = PackOne(*storage, path);
    if (reason.empty()) continue;
    result.SetCode(0);
    result.AddMessageText(L"Skipped " + fw::ShownPath(path) + L": " + reason, true);
    KLOG(Log::kWrn, "PackFilesIntoCompoundFile",
         "Skipped " << fw::ShownPath(path) << L": " << reason);
  }
  // Runs even after skipped files, so the streams that were packed are kept.
  hr = storage->Commit();
  if (hr != fw::kStgOk) {
    result.SetCode(0);
    AddStorageFailure(result, hr, target, L"Commit");
    result.Log(Log::kErr);
  }
  return result;
}
