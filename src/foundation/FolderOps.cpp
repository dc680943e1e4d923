// Folder creation, listing and search by extension, folder identity, copying and removal.
// Failures are logged and reported by the result; walks never follow links to folders.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

namespace fs = std::filesystem;

namespace FileUtil {
namespace {

// Creates, walks, compares, copies and removes folders with the error-code forms of
// std::filesystem, so that ordinary file system errors end up in the log and the result instead of
// as exceptions. ProbeNative classifies a path before most operations, and a failure text that is
// still empty means nothing has gone wrong so far. Listing appends to the caller's vector and
// keeps what was found before an error. Tree copying is a recursion between CopyFolderTree and
// CopyEntry, in which one failed entry does not stop its siblings.
enum class Kind { kMissing, kFolder, kFile, kFailure };

std::string Describe(const char* what, const fs::path& path, std::error_code ec) {
  // The exception object is built for its message text and is not thrown.
  return fs::filesystem_error(what, path, ec).what();
}

// The existence rule on a file-system path: links followed; a missing element, a non-folder
// element or an overlong name means missing; other errors are failures described in *failure.
Kind ProbeNative(const fs::path& native, std::string* failure, struct stat* out = nullptr) {
  struct stat st {};
  if (!native.empty() && ::stat(native.c_str(), &st) == 0) {
    // The caller's struct is filled on success alone; after kMissing or kFailure it keeps its
    // earlier content.
    if (out) *out = st;
    return S_ISDIR(st.st_mode) ? Kind::kFolder : Kind::kFile;
  }
  // For an empty path stat was not called, so errno would be left over from something else; ENOENT
  // makes such a path count as missing.
  const int err = native.empty() ? ENOENT : errno;
  if (err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG) return Kind::kMissing;
  if (failure) *failure = Describe("status", native, std::error_code(err, std::generic_category()));
  return Kind::kFailure;
}

std::wstring WithSeparator(std::wstring_view folder) {
  std::wstring prefix(folder);
  if (prefix.empty() || (prefix.back() != L'\\' && prefix.back() != L'/')) prefix += L'\\';
  return prefix;
}

std::wstring NameOf(const fs::directory_entry& entry) {
  return fw::FromPosixPath(entry.path().filename());
}

bool IsLinkToFolder(const fs::directory_entry& entry) {
  std::error_code ec;
  // is_directory follows the link, so a link whose target is gone gives false and is treated by
  // CopyEntry like a file.
  return entry.is_symlink(ec) && fs::is_directory(entry.path(), ec);
}

bool MatchesAny(std::wstring_view path, const std::vector<std::wstring>& extensions) {
  // An empty list means no filter. Otherwise the entries need their dot, because GetExtension
  // returns it, and case is ignored.
  if (extensions.empty()) return true;
  const std::wstring ext = GetExtension(path);
  return std::any_of(extensions.begin(), extensions.end(),
                     [&ext](const std::wstring& entry) { return fw::EqualsNoCase(ext, entry); });
}

void ListFolder(std::wstring_view folder, const std::vector<std::wstring>& extensions,
                std::vector<std::wstring>& out) {
  const std::wstring prefix = WithSeparator(folder);
  std::error_code ec;
  fs::directory_iterator it(fw::ToPosixPath(folder), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // The result is built from the caller's folder text plus the name, so listed paths keep the
    // form in which the folder was given.
    const std::wstring candidate = prefix + NameOf(*it);
    std::error_code linkEc;
    const bool link = it->is_symlink(linkEc);
    if (IsFile(candidate)) {
      if (MatchesAny(candidate, extensions)) out.push_back(candidate);
    } else if (!link && IsDir(candidate)) {
      ListFolder(candidate, extensions, out);
    }
  }
  // The recursive calls have their own error code, so an unreadable subfolder is logged there and
  // the listing of its parent goes on.
  if (ec) {
    KLOG(Log::kWrn, "FileUtil::GetFilesInFolder",
         "Exception filesystem::basic_filesystem_error: " << Describe("directory_iterator",
                                                                      fw::ToPosixPath(folder), ec));
  }
}

bool SameObject(const struct stat& a, const struct stat& b) {
  // Device and inode together identify an object, so two spellings of a path, or a link and its
  // target, compare as the same folder.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the key folder or a folder beneath it is the target; failures land in *failure.
bool KeyHolds(const fs::path& key, const struct stat& target, std::string* failure) {
  struct stat st {};
  const Kind kind = ProbeNative(key, failure, &st);
  if (kind == Kind::kFailure) return false;
  // A missing key folder is reported as a failure and not just as a mismatch, which also ends the
  // loop in IsFolderInFolders.
  if (kind == Kind::kMissing) {
    *failure =
        Describe("equivalent", key, std::make_error_code(std::errc::no_such_file_or_directory));
    return false;
  }
  if (SameObject(st, target)) return true;
  std::error_code ec;
  fs::recursive_directory_iterator it(key, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    struct stat entry {};
    const Kind entryKind = ProbeNative(it->path(), failure, &entry);
    if (entryKind == Kind::kFailure) return false;
    // The probe follows links, so a link beneath the key that leads to the target counts as a
    // match, although the walk does not descend into it. An entry that has vanished or a dangling
    // link is kMissing and is passed over.
    if (entryKind == Kind::kFolder && SameObject(entry, target)) return true;
  }
  if (ec) *failure = Describe("recursive_directory_iterator", key, ec);
  return false;
}

void CopyEntry(const fs::directory_entry& entry, std::wstring_view source,
               std::wstring_view destination) {
  const std::wstring name = NameOf(entry);
  const std::wstring from = WithSeparator(source) + name;
  const std::wstring to = WithSeparator(destination) + name;
  std::error_code ec;
  // Links to folders must be tested first: the link itself is recreated, and its target's content
  // is not copied. A link to a file goes to copy_file, which copies the content.
  if (IsLinkToFolder(entry)) {
    fs::copy_symlink(entry.path(), fw::ToPosixPath(to), ec);
    if (ec) {
      KLOG(Log::kInf, "FileUtil::CopyFolderTree",
           "Could not create directory: " << fw::ShownPath(to) << " Error: " << ec.message());
    }
  } else if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
    // create_directory returns false without an error when the folder already exists. That case is
    // turned into file_exists so that it is logged like the others.
    if (!fs::create_directory(fw::ToPosixPath(to), ec) && !ec) {
      ec = std::make_error_code(std::errc::file_exists);
    }
    if (ec) {
      KLOG(Log::kInf, "FileUtil::CopyFolderTree",
           "Could not create directory: " << fw::ShownPath(to) << " Error: " << ec.message());
    }
    // The copy goes on after a logged error: EnsureDir accepts an existing folder, so the trees
    // are merged, and it returns early if the folder really can't be made.
    CopyFolderTree(from, to);
  } else if (!fs::copy_file(entry.path(), fw::ToPosixPath(to), fs::copy_options::overwrite_existing,
                            ec)) {
    KLOG(Log::kInf, "FileUtil::CopyFolderTree",
         "Could not copy file: " << fw::ShownPath(from) << " Error: " << ec.message());
  }
}

}  // namespace

bool EnsureDir(std::wstring_view folder) {
  const fs::path native = fw::ToPosixPath(folder);
  std::string failure;
  Kind kind = ProbeNative(native, &failure);
  if (kind == Kind::kFolder) return true;
  std::error_code ec;
  bool created = false;
  // When the probe itself failed, creation is not attempted; its text goes straight to the warning
  // below.
  if (kind != Kind::kFailure) {
    if (native.empty()) {
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
    } else {
      created = fs::create_directories(native, ec);
    }
    if (ec) failure = Describe("create_directories", native, ec);
  }
  if (!failure.empty()) {
    KLOG(Log::kWrn, "FileUtil::EnsureDir", "Exception filesystem::filesystem_error: " << failure);
    return false;
  }
  // No error and nothing created is possible, for instance when another process made the folder
  // after the first probe. The second probe below then decides.
  if (created) return true;
  KLOG(Log::kDbg3, "FileUtil::EnsureDir",
       "Error reported during create folder (may not be an issue) - filesystem error for: "
           << fw::ShownPath(folder));
  kind = ProbeNative(native, &failure);
  if (kind == Kind::kFolder) return true;
  if (kind == Kind::kFailure) {
    KLOG(Log::kWrn, "FileUtil::EnsureDir", "Exception filesystem::filesystem_error: " << failure);
    return false;
  }
  // is_symlink looks at the path itself, not at its target. The answer picks the log text alone,
  // since the result is false either way.
  if (fs::is_symlink(native, ec)) {
    KLOG(Log::kErr, "FileUtil::EnsureDir",
         "Unable to create folder - A shortcut already exists: " << fw::ShownPath(folder));
  } else {
    KLOG(Log::kErr, "FileUtil::EnsureDir",
         "Unable to create folder - A file already exists: " << fw::ShownPath(folder));
  }
  return false;
}

void GetFilesInFolder(std::wstring_view folder, const std::vector<std::wstring>& extensions,
                      std::vector<std::wstring>& out) {
  // On this early return the output vector is left as it was; otherwise found files are added
  // behind its existing content.
  if (!IsDir(folder)) {
    KLOG(Log::kErr, "FileUtil::GetFilesInFolder", "Specifier was not a folder");
    return;
  }
  ListFolder(folder, extensions, out);
}

void GetFilesInFolderWithExtension(std::wstring_view folder, std::wstring_view extension,
                                   std::vector<std::wstring>& out) {
  std::vector<std::wstring> extensions;
  // An empty extension leaves the list empty, which MatchesAny takes as every file.
  // GetFilesWithExtension differs: there it selects files that have no extension.
  if (!extension.empty()) extensions.emplace_back(extension);
  GetFilesInFolder(folder, extensions, out);
}

std::vector<std::wstring> GetFilesWithExtension(std::wstring_view folder,
                                                std::wstring_view extension) {
  std::vector<std::wstring> found;
  const fs::path root = fw::ToPosixPath(folder);
  std::string failure;
  // A missing folder or a file leaves the failure text empty, so the result is an empty list
  // without a log entry.
  if (ProbeNative(root, &failure) == Kind::kFolder) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const Kind kind = ProbeNative(it->path(), &failure);
      // Breaking off keeps the files found so far, and the failure text is logged after the loop.
      if (kind == Kind::kFailure) break;
      const std::wstring path = fw::FromPosixPath(it->path());
      // The comparison is exact: ".TXT" is not found by ".txt", unlike in GetFilesInFolder.
      if (kind == Kind::kFile && GetExtension(path) == extension) found.push_back(path);
    }
    if (ec) failure = Describe("recursive_directory_iterator", root, ec);
  }
  if (!failure.empty()) {
    KLOG(Log::kWrn, "FileUtil::GetFilesWithExtension",
         "Exception filesystem::basic_filesystem_error: " << failure);
  }
  return found;
}

void FindFilesInFolder(std::wstring_view folder, std::wstring_view extension,
                       std::vector<std::wstring>& out) {
  const fs::path root = fw::ToPosixPath(folder);
  std::string failure;
  if (ProbeNative(root, &failure) == Kind::kFolder) {
    std::error_code ec;
    // Without skip_permission_denied, a subfolder that may not be read ends the walk with an
    // error. GetFilesWithExtension skips such folders and goes on.
    fs::recursive_directory_iterator it(root, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const Kind kind = ProbeNative(it->path(), &failure);
      if (kind == Kind::kFailure) break;
      const std::wstring path = fw::FromPosixPath(it->path());
      if (kind == Kind::kFile && GetExtension(path) == extension) out.push_back(path);
    }
    if (ec) failure = Describe("recursive_directory_iterator", root, ec);
  }
  if (!failure.empty()) {
    KLOG(Log::kWrn, "FileUtil::FindFilesInFolder",
         "Exception filesystem::basic_filesystem_error: " << failure);
  }
}

bool IsFolderInFolders(std::wstring_view folder, const std::vector<std::wstring>& keyFolders) {
  if (keyFolders.empty()) return false;
  std::string failure;
  struct stat target {};
  const Kind kind = ProbeNative(fw::ToPosixPath(folder), &failure, &target);
  // A missing target has no device and inode to compare, so it is made a failure, which keeps the
  // loop below from starting.
  if (kind == Kind::kMissing) {
    failure = Describe("equivalent", fw::ToPosixPath(folder),
                       std::make_error_code(std::errc::no_such_file_or_directory));
  }
  // The first failure ends the search with false, and later keys are not tried. A match in an
  // earlier key returns before that can happen.
  for (size_t i = 0; failure.empty() && i < keyFolders.size(); ++i) {
    if (KeyHolds(fw::ToPosixPath(keyFolders[i]), target, &failure)) return true;
  }
  if (!failure.empty()) {
    KLOG(Log::kErr, "FileUtil::IsFolderInFolderMap",
         "Exception boost::filesystem::filesystem_error: " << failure);
  }
  return false;
}

void CopyFolderTree(std::wstring_view source, std::wstring_view destination) {
  // Making the destination first gives CopyEntry a folder to write into at each level; if that
  // fails, this subtree is left out.
  if (!EnsureDir(destination)) return;
  std::error_code ec;
  fs::directory_iterator it(fw::ToPosixPath(source), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    CopyEntry(*it, source, destination);
}

bool CopyFileW(std::wstring_view source, std::wstring_view destination, std::wstring& errorText) {
  const std::wstring head = L"Could not copy file: " + fw::ShownPath(source) + L" To: " +
                            fw::ShownPath(destination) + L" Error Message: ";
  std::string failure;
  const Kind kind = ProbeNative(fw::ToPosixPath(source), &failure);
  if (kind == Kind::kFailure) {
    // errorText is set here and after a failed copy. A missing source or a destination folder that
    // can't be made is just logged, so callers have to go by the result and not by the text.
    errorText = head + fw::Utf8ToWide(failure);
    KLOG(Log::kErr, "FileUtil::CopyFileW", errorText);
    return false;
  }
  if (kind == Kind::kMissing) {
    KLOG(Log::kErr, "FileUtil::CopyFileW",
         "Error: The specified source file does not exist: " << fw::ShownPath(source));
    return false;
  }
  const std::wstring destinationFolder = GetParentPath(destination);
  if (!EnsureDir(destinationFolder)) {
    KLOG(Log::kErr, "FileUtil::CopyFileW",
         "Error: The specified destination folder cannot be created: "
             << fw::ShownPath(destinationFolder));
    return false;
  }
  std::error_code ec;
  fs::copy_file(fw::ToPosixPath(source), fw::ToPosixPath(destination),
                fs::copy_options::overwrite_existing, ec);
  if (!ec) return true;
  errorText = head + fw::Utf8ToWide(ec.message());
  KLOG(Log::kErr, "FileUtil::CopyFileW", errorText);
  return false;
}

bool Remove(std::wstring_view path, bool quiet) {
  const fs::path native = fw::ToPosixPath(path);
  std::error_code ec;
  fs::remove(native, ec);
  // Removing a path that does not exist is no error and gives true. With quiet set, a real
  // failure, such as a folder that is not empty, also gives true and is not logged.
  if (!ec || quiet) return true;
  KLOG(Log::kWrn, "FileUtil::Remove",
       "Exception: Boost Filesystem: " << Describe("remove", native, ec));
  return false;
}

bool RemoveAll(std::wstring_view path) {
  const fs::path native = fw::ToPosixPath(path);
  std::error_code ec;
  // remove_all deletes a link itself and not what it points to, and a missing path is no error. A
  // failure part way leaves the entries already deleted gone.
  fs::remove_all(native, ec);
  if (!ec) return true;
  KLOG(Log::kWrn, "FileUtil::RemoveAll",
       "Exception filesystem::filesystem_error while attempting to remove: "
           << fw::ShownPath(path) << " - message: " << Describe("remove_all", native, ec));
  return false;
}

}  // namespace FileUtil
