// Reading template files, adding the template element to a plain SVG file, and file times.
#include "templates/TemplateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"

namespace {

constexpr std::string_view kSeparators = "\\/";
// Room of the parts of a split path, in bytes: names as the file system allows them, the
// folder part as long as a path may be.
constexpr std::size_t kDriveRoom = 2;
constexpr std::size_t kFolderRoom = 4095;
constexpr std::size_t kNameRoom = 255;

struct PathParts {
  bool ok = false;
  std::string folder;  // with its trailing separator
  std::string stem;
};

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  std::string_view rest = path;
  std::string_view drive;
  if (rest.size() >= 2 && rest[1] == ':') {
    drive = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  const std::size_t slash = rest.find_last_of(kSeparators);
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash + 1);
  const std::string_view name = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  if (drive.size() > kDriveRoom || folder.size() > kFolderRoom || stem.size() > kNameRoom ||
      extension.size() > kNameRoom) {
    return parts;
  }
  parts.ok = true;
  parts.folder = std::string(folder);
  parts.stem = std::string(stem);
  return parts;
}

// The last component of a folder part; empty when no separator is left once trailing ones go.
std::string FolderName(std::string_view folder) {
  while (!folder.empty() && kSeparators.find(folder.back()) != std::string_view::npos) {
    folder.remove_suffix(1);
  }
  const std::size_t slash = folder.find_last_of(kSeparators);
  return slash == std::string_view::npos ? std::string() : std::string(folder.substr(slash + 1));
}

std::filesystem::path FileSystemPath(const std::string& path) {
  return fw::ToPosixPath(fw::FileNameToWide(path));
}

// Read-only as the user set it: no write permission bit at all, or none for this user.
bool IsReadOnlyFile(const std::string& path) {
  const std::filesystem::path native = FileSystemPath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(native.c_str(), W_OK) != 0;
}

void ReadAttributes(const fw::XmlDocument& document, std::map<std::string, std::string>& out) {
  for (int i = 0;; ++i) {
    const std::wstring name = document.GetAttribName(i);
    if (name.empty()) break;
    out.emplace(fw::WideToUtf8(name), fw::WideToUtf8(document.GetAttrib(name)));
  }
}

// As ReadTemplateMetadata, moving the document's position.
bool ReadMetadataHere(fw::XmlDocument& document, TemplateFileMetadata& metadata) {
  document.ResetPos();
  if (!document.FindElem(L"/svg/metadata/template")) return false;
  ReadAttributes(document, metadata.templateAttributes);
  document.ResetPos();
  if (document.FindElem(L"/svg/metadata/location")) {
    ReadAttributes(document, metadata.locationAttributes);
  }
  return true;
}

// A template element with the group and name under the first "/svg/metadata", which is made
// when missing; false when the document has no svg root to put it in.
bool AddTemplateElement(fw::XmlDocument& document, const std::string& group,
                        const std::string& name) {
  document.ResetPos();
  if (!document.FindElem(L"/svg/metadata")) {
    document.ResetPos();
    if (!document.FindElem(L"/svg") || !document.AddChildElem(L"metadata")) return false;
    if (!document.IntoElem()) return false;
  }
  return document.AddChildElem(L"template") &&
         document.SetChildAttrib(L"sgroup", fw::Utf8ToWide(group)) &&
         document.SetChildAttrib(L"sname", fw::Utf8ToWide(name));
}

// WideToUtf8(document.GetDoc()) without the wide copy: valid UTF-8 comes back from the round
// trip through wide text byte for byte, so only other text takes it.
std::string DocumentText(const fw::XmlDocument& document) {
  std::string text = document.GetDocUtf8();
  unsigned char bits = 0;
  for (const char c : text) bits |= static_cast<unsigned char>(c);
  if (bits < 0x80 || fw::Utf8ToWideStrict(text)) return text;
  return fw::WideToUtf8(fw::Utf8ToWide(text));
}

std::int64_t ModifiedTime(const std::filesystem::path& native) {
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_mtime) : 0;
}

}  // namespace

int ReadTemplateFile(const std::string& path, TemplateFileMetadata& metadata,
                     const std::string& group) {
  fw::XmlDocument document;
  if (!document.Load(fw::FileNameToWide(path))) return kTemplateNotLoaded;
  if (!document.HasRoot()) return kTemplateOk;
  int result = kTemplateOk;
  if (!ReadMetadataHere(document, metadata)) {
    const PathParts parts = SplitPath(path);
    const std::string name = parts.ok ? parts.stem : std::string();
    const std::string folderName = parts.ok ? FolderName(parts.folder) : std::string();
    const bool added = AddTemplateElement(document, group.empty() ? folderName : group, name);
    metadata.templateAttributes["sname"] = name;
    metadata.templateAttributes["sgroup"] = folderName;
    if (added && (IsReadOnlyFile(path) || !document.Save(fw::FileNameToWide(path)))) {
      result = kTemplateNotSaved;
    }
  }
  metadata.templateId.clear();
  metadata.sourceFile = path;
  metadata.svgText = DocumentText(document);
  return result;
}

bool ReadTemplateMetadata(const fw::XmlDocument& document, TemplateFileMetadata& metadata) {
  // A copy, so the caller's position does not move.
  fw::XmlDocument copy;
  if (!copy.SetDocBytes(document.GetDocBytes())) return false;
  return ReadMetadataHere(copy, metadata);
}

std::int64_t GetFileModifiedTime(const std::string& path) {
  return ModifiedTime(FileSystemPath(path));
}

std::int64_t GetFileCreatedTime(const std::string& path) {
  const std::filesystem::path native = FileSystemPath(path);
  struct statx st {};
  if (::statx(AT_FDCWD, native.c_str(), 0, STATX_BTIME | STATX_MTIME, &st) != 0) return 0;
  if ((st.stx_mask & STATX_BTIME) != 0) return static_cast<std::int64_t>(st.stx_btime.tv_sec);
  return (st.stx_mask & STATX_MTIME) != 0 ? static_cast<std::int64_t>(st.stx_mtime.tv_sec) : 0;
}
