// The pending file beside an open case, and putting a saved file in the case's place: moves and
// replaces by rename(2) after fsync (a copy through a temporary beside the target across file
// systems), and the opening of the case and pending files with their retries.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "document/DocfileMoveProgress.h"
#include "document/save/DocSave.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kRootMode =
    fw::kStgmTransacted | fw::kStgmShareExclusive | fw::kStgmReadWrite;  // 0x10012
constexpr std::uint32_t kRootReadOnlyMode =
    fw::kStgmTransacted | fw::kStgmShareExclusive | fw::kStgmRead;                    // 0x10010
constexpr std::uint32_t kPendingMode = fw::kStgmShareExclusive | fw::kStgmReadWrite;  // 0x12
constexpr std::uint32_t kPendingCreateMode = kPendingMode | fw::kStgmCreate;
constexpr int kOpenAttempts = 5;
constexpr unsigned kMoveDialogDelayMs = 500;
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

std::atomic<DocfileRetryWait> gRetryWait{nullptr};

void RetryWait() {
  if (DocfileRetryWait wait = gRetryWait.load()) {
    wait(kDocfileRetryWait);
  } else {
    std::this_thread::sleep_for(kDocfileRetryWait);
  }
}

// 0 or the error number.
int SyncFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err;
}

// Makes a rename in the folder durable; a folder that cannot be flushed is not an error here.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(::fsync(fd));
  ::close(fd);
}

// A target reached through symbolic links is the file they lead to, as for commits.
fs::path ResolveTarget(const fs::path& target) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
  const fs::path resolved = fs::weakly_canonical(target, ec);
  return ec ? target : resolved;
}

// Copies the file into the target's place through a temporary beside it (flushed, renamed over
// the target, the folder flushed), then removes the source. The target is untouched on failure.
int CopyIntoPlace(const fs::path& from, const fs::path& to, ProgressSink::PercentDialog* dialog) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat status {};
  if (::fstat(in, &status) != 0) {
    const int err = errno;
    ::close(in);
    return err;
  }
  const auto total = static_cast<std::uint64_t>(status.st_size);
  fw::ReplacingFile out;
  int err = out.Open(to);
  std::vector<char> buffer(kCopyChunk);
  std::uint64_t transferred = 0;
  while (err == 0) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (got == 0) break;
    err = out.Write(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    transferred += static_cast<std::uint64_t>(got);
    DocfileMoveProgress(total, transferred, dialog);
  }
  ::close(in);
  if (err == 0) err = out.Commit();
  if (err != 0) return err;
  if (::unlink(from.c_str()) != 0) {
    // The data is in place; only the source is left over.
    KLOG(Log::kWrn, "CDravelinDoc::DocfileMove",
         "Source left after copy: " << fw::FromPosixPath(from) << " (errno " << errno << ")");
  } else {
    SyncFolder(from.parent_path());
  }
  return 0;
}

// Puts the file at from in the place of to: fsync, then rename(2) over any file there; across
// file systems a copy. 0 or the error number; on failure from is where it was.
int PutInPlace(const fs::path& from, const fs::path& to, ProgressSink::PercentDialog* dialog) {
  // A copy killed before its rename left a temporary beside the target, which the case's next
  // open would remove; a target that never opens again (killed before that) would keep it.
  fw::ReplacingFile::RemoveAbandoned(to);
  if (const int err = SyncFile(from); err != 0) return err;
  if (::rename(from.c_str(), to.c_str()) != 0) {
    const int err = errno;
    return err == EXDEV ? CopyIntoPlace(from, to, dialog) : err;
  }
  SyncFolder(to.parent_path());
  if (from.parent_path() != to.parent_path()) SyncFolder(from.parent_path());
  return 0;
}

// The system's text for the error number; the text is left alone when there is none.
void SetSystemMessage(int err, std::wstring& error) {
  const std::wstring text =
      fw::TrimRight(GlobalUtil::FormatSystemMessage(static_cast<std::uint32_t>(err)));
  if (!text.empty()) error = text;
}

// "Storage file open failed: <path>", with the storage error's details for the log.
kResult OpenFailure(const char* scope, const std::wstring& path, fw::HResult hr) {
  kResult result = KRESULT(0, scope);
  result.AddMessage(ids::strings::kStorageFileOpenFailed, true).ReplaceArg(fw::ShownPath(path), 1);
  result.AddStorageError(hr, path, L"StgOpenStorageEx");
  return result;
}

}  // namespace

int DocfileMovePercent(std::uint64_t transferred, std::uint64_t total) {
  if (total == 0) return 0;
  // Nearest with halves down: ceil(100 t / T - 1/2) = ceil((200 t - T) / 2T).
  const unsigned __int128 twice = static_cast<unsigned __int128>(transferred) * 200;
  if (twice < total) return 0;
  const unsigned __int128 denominator = static_cast<unsigned __int128>(total) * 2;
  return static_cast<int>((twice - total + denominator - 1) / denominator);
}

void DocfileMoveProgress(std::uint64_t total, std::uint64_t transferred,
                         ProgressSink::PercentDialog* dialog) {
  if (dialog != nullptr) dialog->Report(DocfileMovePercent(transferred, total), 100);
}

void SetDocfileRetryWaitForTesting(DocfileRetryWait wait) { gRetryWait.store(wait); }

bool document::DocSave::PreparePendingFile(std::wstring& error) {
  if (state_.m_pPendingStg) doc_.PendingDocfileDiscard(error);

  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) {
    KLOG(Log::kErr, "CDravelinDoc::PreparePendingFile", "No globals for a temporary path");
    return false;
  }
  std::wstring extension = globals->mainExtension;
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);
  extension += L'm';
  std::wstring path;
  std::wstring pathError;
  // The pending file lives as long as the case stays open.
  if (!globals->MakeTempFilePath(path, extension, globals->tempLifetimeLong, pathError)) {
    KLOG(Log::kErr, "CDravelinDoc::PreparePendingFile",
         "No temporary path for the pending docfile: " << pathError);
    return false;
  }
  path = fw::FromPosixPath(fw::ToPosixPath(path));  // the temporary name's separator as "/"

  std::unique_ptr<fw::Storage> pending;
  const fw::HResult hr = fw::Storage::Create(path, kPendingCreateMode, pending);
  if (hr != fw::kStgOk) {
    kResult result = KRESULT(0, "CDravelinDoc::PreparePendingFile");
    result.AddMessage(ids::strings::kStorageActivityFailed, true)
        .ReplaceArg(L"StgCreateDocfile", 1)
        .ReplaceArg(path, 2);
    result.AddStorageError(hr, path, L"StgCreateDocfile").Log(Log::kErr);
    error = result.GetMessageText();
    return false;
  }
  if (!CDravelinDoc::CreateStg(pending.get(), kAttachmentsStorage, error)) {
    // A pending file without its "Attachments" cannot take a save.
    pending.reset();
    std::error_code ec;
    fs::remove(fw::ToPosixPath(path), ec);
    return false;
  }
  state_.m_pPendingStg = std::move(pending);
  return true;
}

bool document::DocSave::DocfileMove(const std::wstring& from, const std::wstring& to,
                                    std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::DocfileMove",
       "Document MoveFrom filepath: " << fw::ShownPath(from)
                                      << "Document MoveTo filepath: " << fw::ShownPath(to));
  const std::unique_ptr<ProgressSink::PercentDialog> dialog =
      ProgressSink::StartPercentDialog(ids::strings::kSaving, kMoveDialogDelayMs);
  const int err =
      PutInPlace(fw::ToPosixPath(from), ResolveTarget(fw::ToPosixPath(to)), dialog.get());
  if (err != 0) SetSystemMessage(err, error);
  if (dialog) dialog->DestroyWindow();
  return err == 0;
}

bool document::DocSave::DocfileReplace(const std::wstring& pending, const std::wstring& target,
                                       std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::DocfileReplace",
       "Document MoveFrom filepath: " << fw::ShownPath(pending)
                                      << "Document MoveTo filepath: " << fw::ShownPath(target));
  // The target is never removed first and no backup is kept: the rename replaces it whole.
  const int err =
      PutInPlace(fw::ToPosixPath(pending), ResolveTarget(fw::ToPosixPath(target)), nullptr);
  if (err == 0) return true;
  error.clear();
  SetSystemMessage(err, error);
  return false;
}

bool document::DocSave::PendingDocfileReopen(CDravelinDoc& doc, const std::wstring& pending,
                                             std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::PendingDocfileReopen",
       "Document MoveFrom filepath: " << fw::ShownPath(pending));
  fw::HResult hr = fw::kStgOk;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    std::unique_ptr<fw::Storage> storage;
    hr = fw::Storage::Open(pending, kPendingMode, storage);
    if (hr == fw::kStgOk) {
      doc.m_pPendingStg = std::move(storage);
      return true;
    }
    if (hr != fw::kStgShareViolation && hr != fw::kStgLockViolation) break;
    RetryWait();
  }
  kResult result = OpenFailure("CDravelinDoc::PendingDocfileReopen", pending, hr);
  result.Log(Log::kErr);
  error = result.GetMessageText();
  return false;
}

bool document::DocSave::SavedDocfileOpen(CDravelinDoc& doc, const std::wstring& path,
                                         std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::SavedDocfileOpen",
       "Document MoveFrom filepath: " << fw::ShownPath(path));
  kGlobals* globals = kGlobals::Current();
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (globals != nullptr) globals->PulseProgress();
    std::unique_ptr<fw::Storage> root;
    fw::HResult hr = fw::Storage::Open(path, kRootMode, root);
    if (hr == fw::kStgAccessDenied) hr = fw::Storage::Open(path, kRootReadOnlyMode, root);
    if (hr == fw::kStgOk) {
      error.clear();
      doc.m_pRootStg = std::move(root);
      doc.m_strPathName = path;
      return true;
    }
    kResult result = OpenFailure("CDravelinDoc::SavedDocfileOpen", path, hr);
    result.Log(Log::kErr);
    error = result.GetMessageText();
    RetryWait();
  }
  return false;
}
