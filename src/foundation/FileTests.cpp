// Questions about paths (folder, file, readable, writable, size, local drive) and the places of
// the well-known folders; string resources by id.
#include <fcntl.h>
#include <linux/magic.h>
#include <mntent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/AppInfo.h"
#include "fw/core/File.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"

namespace FileUtil {
namespace {

// Answers questions about a path by asking the file system through stat, and by a trial open or a
// trial file where the status alone can't tell. Paths are converted with fw::ToPosixPath before a
// system call, and folder locations are converted back on return. Folder and file tests share one
// probe that separates a missing path from a failed query and logs the latter, so callers just see
// false. The local drive test goes on to the file system type and, for FUSE, to the mount table.
enum class Kind { kMissing, kFolder, kFile, kFailure };

// The existence rule: links followed; a missing element, a non-folder element or an overlong
// name means missing; any other error is a failure whose description lands in *failure.
Kind Probe(std::wstring_view path, std::string* failure) {
  if (path.empty()) return Kind::kMissing;
  const std::filesystem::path native = fw::ToPosixPath(path);
  struct stat st {};
  // Whatever is not a folder counts as kFile, devices and pipes included. IsRegularFile is the
  // stricter test.
  if (::stat(native.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? Kind::kFolder : Kind::kFile;
  // errno is saved at once, because building the description below may overwrite it.
  const int err = errno;
  if (err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG) return Kind::kMissing;
  if (failure) {
    *failure = std::filesystem::filesystem_error("status", native,
                                                 std::error_code(err, std::generic_category()))
                   .what();
  }
  return Kind::kFailure;
}

Kind ProbeLogged(std::wstring_view path, const char* scope) {
  std::string failure;
  const Kind kind = Probe(path, &failure);
  if (kind == Kind::kFailure) {
    KLOG(Log::kWrn, scope, "Exception filesystem::filesystem_error: " << failure);
  }
  return kind;
}

// CanOpenForRead and GetFileSize ask this first, so they don't open folders, pipes or devices.
bool IsRegularFile(std::wstring_view path) {
  struct stat st {};
  return ::stat(fw::ToPosixPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsNetworkFuseMount(const std::filesystem::path& existing) {
  static constexpr std::array<std::string_view, 5> kNetworkTypes = {
      "fuse.sshfs", "fuse.rclone", "fuse.s3fs", "fuse.curlftpfs", "fuse.gvfsd-fuse"};
  FILE* table = ::setmntent("/proc/self/mounts", "r");
  if (!table) return false;
  std::string bestDir;
  std::string bestType;
  const std::string target = existing.native();
  while (const mntent* entry = ::getmntent(table)) {
    // getmntent may reuse its buffer on the next call, so the texts are copied into strings.
    const std::string dir = entry->mnt_dir;
    const bool covers =
        target == dir || dir == "/" ||
        (target.starts_with(dir) && target.size() > dir.size() && target[dir.size()] == '/');
    // The longest covering mount point wins: for "/mnt/a/f", "/mnt/a" beats "/". The separator
    // test above keeps "/mnt/a" from covering "/mnt/ab". On equal length the later entry wins,
    // since a later mount on the same folder hides the earlier one.
    if (covers && dir.size() >= bestDir.size()) {
      bestDir = dir;
      bestType = entry->mnt_type;
    }
  }
  ::endmntent(table);
  return std::find(kNetworkTypes.begin(), kNetworkTypes.end(), bestType) != kNetworkTypes.end();
}

bool IsNetworkFileSystem(const std::filesystem::path& existing, const struct statfs& fs) {
  static constexpr std::array<unsigned long, 12> kNetworkMagic = {NFS_SUPER_MAGIC,
                                                                  SMB_SUPER_MAGIC,
                                                                  CIFS_SUPER_MAGIC,
                                                                  SMB2_SUPER_MAGIC,
                                                                  V9FS_MAGIC,
                                                                  AFS_SUPER_MAGIC,
                                                                  AFS_FS_MAGIC,
                                                                  CEPH_SUPER_MAGIC,
                                                                  CODA_SUPER_MAGIC,
                                                                  NCP_SUPER_MAGIC,
                                                                  0x0BD00BD0UL /* Lustre */,
                                                                  0x47504653UL /* GPFS */};
  // f_type is a signed type on common platforms and some magic numbers, such as the CIFS one, have
  // bit 31 set. Masking to 32 bits removes a possible sign extension that would make the
  // comparison fail.
  const auto type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFUL;
  if (std::find(kNetworkMagic.begin(), kNetworkMagic.end(), type) != kNetworkMagic.end())
    return true;
  // The FUSE number is shared by local and remote file systems, so just this case needs the mount
  // table.
  return type == FUSE_SUPER_MAGIC && IsNetworkFuseMount(existing);
}

std::wstring WithoutTrailingSlashes(std::wstring text) {
  while (text.size() > 1 && text.back() == L'/') text.pop_back();
  return text;
}

}  // namespace

bool IsDir(std::wstring_view path) {
  if (path.empty()) return false;
  return ProbeLogged(path, "FileUtil::IsDir") == Kind::kFolder;
}

bool IsFile(std::wstring_view path) { return ProbeLogged(path, "FileUtil::IsFile") == Kind::kFile; }

bool HasDirectoryAttribute(std::wstring_view path) {
  if (path.empty()) return false;
  struct stat st {};
  // lstat looks at the link itself, so a link to a folder gives false here although IsDir gives
  // true.
  return ::lstat(fw::ToPosixPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(std::wstring_view path) {
  if (path.empty()) return false;
  struct stat st {};
  // A failed stat does not settle the answer; the open below is still tried and its cause decides.
  // Just a successful stat that shows something other than a regular file ends the test here.
  if (::stat(fw::ToPosixPath(path).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  fw::File file;
  if (file.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone)) return true;
  return CauseMeansPresent(file.LastCause());
}

bool CanOpenForRead(std::wstring_view path) {
  if (path.empty() || !IsRegularFile(path)) return false;
  fw::File file;
  return file.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite);
}

bool EnsureWritable(std::wstring_view folder) {
  if (ProbeLogged(folder, "FileUtil::EnsureWritable") != Kind::kFolder) return false;
  // mkostemp writes the chosen name over the X characters, so it needs a writable string, and
  // unlink then finds the real name. The result is true when a file could be both created and
  // removed again.
  std::string name = (fw::ToPosixPath(folder) / "TMPXXXXXX").native();
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return ::unlink(name.c_str()) == 0;
}

std::int64_t GetFileSize(std::wstring_view path) {
  // -1 stands for a path that is no regular file or can't be opened, which keeps it apart from the
  // size 0 of an empty file.
  if (path.empty() || !IsRegularFile(path)) return -1;
  fw::File file;
  if (!file.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone)) return -1;
  return file.Size();
}

bool IsLocalDrive(std::wstring_view path) {
  // Only absolute POSIX paths name a place here; "\\server\share" and "C:\x" do not.
  if (path.empty() || (path[0] != L'/' && path[0] != L'\\')) return false;
  if (path.size() > 1 && (path[1] == L'/' || path[1] == L'\\')) return false;
  // Dots are resolved in the text first, so that each step to the parent below really moves up.
  std::filesystem::path existing = fw::ToPosixPath(path).lexically_normal();
  struct stat st {};
  // A path that does not exist yet is judged by its nearest existing ancestor: for "/data/new/x"
  // with just "/data" present, "/data" is examined. Reaching the root without success ends the
  // loop with false.
  while (::stat(existing.c_str(), &st) != 0) {
    if (!existing.has_relative_path()) return false;
    existing = existing.parent_path();
  }
  struct statfs fs {};
  if (::statfs(existing.c_str(), &fs) != 0) return false;
  return !IsNetworkFileSystem(existing, fs);
}

std::wstring GetExecutableFolder() {
  std::wstring folder = fw::FromPosixPath(fw::Folders::ExecutableFolder());
  if (!folder.empty() && folder.back() != L'/') folder += L'/';
  return folder;
}

std::wstring GetCommonAppDataFolder(bool appendName) {
  std::wstring folder = fw::FromPosixPath(fw::Folders::UserConfigRoot());
  // Without appendName the result is the same root that the user and roaming variants return.
  if (appendName) folder += L'/' + fw::AppInfo::Name();
  return folder;
}

std::wstring GetUserAppDataFolder() { return fw::FromPosixPath(fw::Folders::UserConfigRoot()); }

std::wstring GetRoamingAppDataFolder() { return fw::FromPosixPath(fw::Folders::UserConfigRoot()); }

std::wstring GetLocalAppDataFolder() { return fw::FromPosixPath(fw::Folders::UserLocalDataRoot()); }

std::wstring GetSystemDriveTempFolder() { return fw::FromPosixPath(fw::Folders::TempFolder()); }

std::wstring GetDisplayNameOfSpecialFolder() {
  // Trailing slashes must go first, or the text after the last slash would be empty:
  // "/home/u/Desktop/" gives "Desktop".
  const std::wstring desktop =
      WithoutTrailingSlashes(fw::FromPosixPath(fw::Folders::DesktopFolder()));
  const size_t slash = desktop.find_last_of(L'/');
  return slash == std::wstring::npos ? desktop : desktop.substr(slash + 1);
}

bool CauseMeansPresent(fw::File::Cause cause) {
  switch (cause) {
    case fw::File::kGeneric:
    case fw::File::kFileNotFound:
    case fw::File::kBadPath:
    case fw::File::kInvalidFile:
    case fw::File::kBadSeek:
    case fw::File::kHardIO:
      return false;
    // A cause that is not listed counts as present, and so would one added to the enum later.
    // FileExists depends on this for files that are there but can't be opened.
    default:
      return true;
  }
}

}  // namespace FileUtil

std::wstring LoadResString(unsigned id) { return fw::StringTable::Load(id); }
