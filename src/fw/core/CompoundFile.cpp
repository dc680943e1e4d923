// Open compound files: loading, committing, reverting.
#include "fw/core/CompoundFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <limits>
#include <new>
#include <utility>

#include "fw/core/CompoundFileReader.h"
#include "fw/core/CompoundFileWriter.h"
#include "fw/core/InPlaceCommit.h"
#include "fw/core/LinkTarget.h"
#include "fw/core/MemoryContent.h"
#include "fw/core/MiniContent.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/SectorContent.h"

namespace fw {
namespace {

std::atomic<bool> gFailNextCommit{false};

HResult FromFileCause(const File& file) {
  switch (file.LastCause()) {
    case File::kFileNotFound:
      return kStgFileNotFound;
    case File::kBadPath:
      return kStgPathNotFound;
    case File::kTooManyOpenFiles:
      return kStgTooManyOpenFiles;
    case File::kAccessDenied:
      return kStgAccessDenied;
    case File::kSharingViolation:
      return kStgShareViolation;
    case File::kLockViolation:
      return kStgLockViolation;
    case File::kDiskFull:
      return kStgMediumFull;
    default:
      return file.LastErrno() ? StorageErrorFromErrno(file.LastErrno()) : kStgUnknown;
  }
}

// Replaces content with a copy of its bytes in memory.
HResult CopyToMemory(std::shared_ptr<StreamContent>& content) {
  const std::uint64_t size = content ? content->Size() : 0;
  if (size > std::numeric_limits<std::size_t>::max()) return kStgInsufficientMemory;
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return kStgInsufficientMemory;
  }
  if (size > 0 && !content->ReadAt(0, bytes.data(), bytes.size())) return kStgReadFault;
  content = std::make_shared<MemoryContent>(std::move(bytes));
  return kStgOk;
}

// The writer's view of a tree: streams read through their contents.
CompoundFileWriter::Element WriterTree(const StorageNode& node) {
  CompoundFileWriter::Element element;
  element.name = node.Name();
  element.kind =
      node.IsStorage() ? CompoundFileWriter::Kind::kStorage : CompoundFileWriter::Kind::kStream;
  element.clsid = node.clsid;
  element.stateBits = node.stateBits;
  if (!node.IsStorage()) {
    element.size = node.StreamSize();
    std::shared_ptr<StreamContent> content = node.content;
    element.read = [content](std::uint64_t offset, void* buffer, std::size_t size) {
      return content && content->ReadAt(offset, buffer, size);
    };
  }
  element.children.reserve(node.Children().size());
  for (const auto& child : node.Children()) element.children.push_back(WriterTree(*child));
  return element;
}

// A file with more free sectors than used ones is written whole at its next commit.
bool MostlyFree(const CompoundFileMap& map) {
  if (map.sectorCount <= 2048) return false;
  std::uint64_t used = 0;
  for (const std::uint32_t entry : map.fat) used += entry != SectorFile::kFree;
  return used * 2 < map.sectorCount;
}

// The name earlier versions gave a commit's new file: ".<target>.<8 hex digits>.tmp".
std::filesystem::path NameBeside(const std::filesystem::path& target, unsigned tag) {
  std::wstring stem = FromPosixPath(target.filename());
  if (stem.size() > 100) stem.resize(100);
  wchar_t suffix[16];
  std::swprintf(suffix, 16, L".%08x.tmp", tag);
  return target.parent_path() / ToPosixPath(L"." + stem + suffix);
}

// Creates a commit's new file for ReplacingFile: exclusively, read-write and holding the sharing
// locks asked for, through file. The replacing file owns a second descriptor of the same open
// file, so the locks stay with file after the rename.
int CreateLocked(const std::filesystem::path& temp, File::Share share, File& file) {
  if (!file.Open(FromPosixPath(temp), File::Access::ReadWrite, share,
                 File::Disposition::CreateNew)) {
    errno = file.LastErrno() != 0 ? file.LastErrno() : EIO;
    return -1;
  }
  const int fd = ::fcntl(file.Descriptor(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    const int err = errno;
    file.Close();
    ::unlink(temp.c_str());
    errno = err;
  }
  return fd;
}

// True when a process other than this descriptor's holder has a lock on any byte of the file.
bool LockedElsewhere(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;
  return ::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
}

// Removes the files that commits of the target left behind when their process died: named as
// ReplacingFile names them (or as earlier versions did), regular, ours, and locked by no one. A
// live commit holds the sharing locks on its new file, and the file it replaces is held by that
// process too; nothing is removed while anyone but the caller (which holds the target through
// fd) has the target open.
void RemoveLeftovers(const std::filesystem::path& target, int fd) {
  if (LockedElsewhere(fd)) return;
  const std::string model = NameBeside(target, 0).filename().native();
  const std::size_t hexAt = model.size() - 12;  // "<hex>.tmp"
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().native();
    const bool earlier = name.size() == model.size() &&
                         name.compare(0, hexAt, model, 0, hexAt) == 0 &&
                         name.compare(hexAt + 8, 4, ".tmp") == 0 &&
                         name.find_first_not_of("0123456789abcdef", hexAt) == hexAt + 8;
    if (!earlier && !ReplacingFile::IsTemporaryName(target, name)) continue;
    const std::filesystem::path leftover = folder / name;
    const int held = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (held < 0) continue;
    struct stat st {};
    if (::fstat(held, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_nlink == 1 && !LockedElsewhere(held)) {
      ::unlink(leftover.c_str());
    }
    ::close(held);
  }
}

// The file a save replaces: the one a symbolic link leads to, not the link.
HResult SaveTarget(const std::wstring& path, std::filesystem::path& target) {
  std::error_code ec;
  target = FollowLinks(ToPosixPath(path), ec);
  return ec ? StorageErrorFromErrno(ec.value()) : kStgOk;
}

// Opens the temporary that replaces target, created through file as CreateLocked makes it.
HResult OpenReplacing(const std::filesystem::path& target, File::Share share,
                      ReplacingFile& replacing, File& file,
                      std::function<bool(const std::filesystem::path&)> beforeRename,
                      bool noReplace) {
  ReplacingFile::Options options;
  options.noReplace = noReplace;
  options.create = [&file, share](const std::filesystem::path& temp) {
    return CreateLocked(temp, share, file);
  };
  options.beforeRename = std::move(beforeRename);
  const int err = replacing.Open(target, std::move(options));
  if (err == 0) return kStgOk;
  if (err == ENOENT) return kStgPathNotFound;
  if (err == EEXIST) return kStgCantSave;
  if (err == ReplacingFile::kNotRegularFile) return kStgAccessDenied;
  return file.LastCause() != File::kNone ? FromFileCause(file) : StorageErrorFromErrno(err);
}

// The whole compound file of the tree, written to the file from its current position on.
HResult WriteWhole(const StorageNode& root, File& file) {
  return CompoundFileWriter::Write(WriterTree(root), [&file](const void* data, std::size_t size) {
    if (file.Write(data, size)) return kStgOk;
    return file.LastErrno() == ENOSPC || file.LastErrno() == EDQUOT ? kStgMediumFull
                                                                    : kStgWriteFault;
  });
}

HResult RenameError(int err) {
  return err == ECANCELED || err == EIO ? kStgWriteFault : StorageErrorFromErrno(err);
}

}  // namespace

CompoundFile::CompoundFile(std::wstring path, const StorageMode& mode, bool inMemory)
    : path_(std::move(path)), mode_(mode), inMemory_(inMemory) {}

CompoundFile::~CompoundFile() {
  // A direct-mode file keeps what was written to it.
  if (changed_ && Writable() && !Transacted()) static_cast<void>(Commit());
  // A new file never committed takes its place as it was created.
  if (unplaced_ && unplaced_->replacing.IsOpen()) static_cast<void>(unplaced_->replacing.Commit());
}

void CompoundFile::FailNextCommitAfterWriting() { gFailNextCommit = true; }

HResult CompoundFile::Load(std::shared_ptr<SectorFile> sectors) {
  std::shared_ptr<StorageNode> root;
  const HResult hr = CompoundFileReader::BuildTree(sectors, root);
  if (hr != kStgOk) return hr;
  sectors_ = std::move(sectors);
  working_ = std::move(root);
  if (Transacted()) committed_ = working_->Clone();
  return kStgOk;
}

HResult CompoundFile::Open(std::wstring_view path, const StorageMode& mode,
                           std::shared_ptr<CompoundFile>& out) {
  if (path.empty()) return kStgInvalidName;
  std::shared_ptr<CompoundFile> file(new CompoundFile(std::wstring(path), mode, false));
  if (!file->file_.Open(path, mode.FileAccess(), mode.FileShare(),
                        File::Disposition::OpenExisting)) {
    return FromFileCause(file->file_);
  }
  std::shared_ptr<SectorFile> sectors;
  HResult hr = SectorFile::OpenDescriptor(file->file_.Descriptor(), mode.CanWrite(), sectors);
  if (hr == kStgOk) hr = file->Load(std::move(sectors));
  if (hr != kStgOk) return hr;
  std::filesystem::path target;
  if (SaveTarget(file->path_, target) == kStgOk) RemoveLeftovers(target, file->file_.Descriptor());
  out = std::move(file);
  return kStgOk;
}

HResult CompoundFile::Create(std::wstring_view path, const StorageMode& mode,
                             std::shared_ptr<CompoundFile>& out) {
  if (path.empty()) return kStgInvalidName;
  if (!mode.CanWrite()) return kStgInvalidFlag;
  std::shared_ptr<CompoundFile> file(new CompoundFile(std::wstring(path), mode, false));
  const std::filesystem::path native = ToPosixPath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) == 0) {
    if (!mode.Create()) return kStgFileAlreadyExists;
    if (S_ISDIR(st.st_mode)) return kStgAccessDenied;
    // Held while the replacement is written: a copy that has it open keeps it. Any other kind of
    // file is not opened; the commit refuses it.
    if (S_ISREG(st.st_mode) && !file->file_.Open(path, mode.FileAccess(), mode.FileShare(),
                                                 File::Disposition::OpenExisting)) {
      return FromFileCause(file->file_);
    }
  }
  file->working_ = std::make_shared<StorageNode>(L"", true);
  if (mode.Transacted()) file->committed_ = file->working_->Clone();
  // A file this object alone writes is committed in place; its first commit goes into the
  // temporary and renames it.
  const HResult hr =
      mode.FileShare() == File::Share::DenyAll ? file->CreateUnplaced() : file->CommitToFile();
  if (hr == kStgOk) out = std::move(file);
  return hr;
}

HResult CompoundFile::OpenMemory(std::vector<std::uint8_t> bytes, const StorageMode& mode,
                                 std::shared_ptr<CompoundFile>& out) {
  std::shared_ptr<CompoundFile> file(new CompoundFile(L"", mode, true));
  file->memory_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  std::shared_ptr<SectorFile> sectors;
  HResult hr = SectorFile::OpenMemory(file->memory_, sectors);
  if (hr == kStgOk) hr = file->Load(std::move(sectors));
  if (hr == kStgOk) out = std::move(file);
  return hr;
}

HResult CompoundFile::CreateMemory(const StorageMode& mode, std::shared_ptr<CompoundFile>& out) {
  if (!mode.CanWrite()) return kStgInvalidFlag;
  std::shared_ptr<CompoundFile> file(new CompoundFile(L"", mode, true));
  file->working_ = std::make_shared<StorageNode>(L"", true);
  if (mode.Transacted()) file->committed_ = file->working_->Clone();
  const HResult hr = file->CommitToMemory();
  if (hr == kStgOk) out = std::move(file);
  return hr;
}

HResult CompoundFile::Commit() {
  if (!Writable()) return kStgAccessDenied;
  const HResult hr = inMemory_            ? CommitToMemory()
                     : unplaced_          ? CommitUnplaced()
                     : CanCommitInPlace() ? CommitInPlace()
                                          : CommitToFile();
  if (hr == kStgOk) {
    changed_ = false;
    if (Transacted()) committed_ = working_->Clone();
  }
  return hr;
}

// Where stream data is written: the file itself when it is committed in place.
std::shared_ptr<SectorFile> CompoundFile::WriteSectors(HResult& hr) {
  hr = kStgOk;
  if (OwnsFileAlone()) return sectors_;
  if (!spill_) {
    std::filesystem::path target;
    if (SaveTarget(path_, target) != kStgOk) target.clear();
    hr = SectorFile::CreateSpill(target.parent_path(), spill_);
  }
  return spill_;
}

// A version-4 file on disk, open for writing by this object alone: its free sectors may take
// stream data and commits.
bool CompoundFile::OwnsFileAlone() const {
  return sectors_ && sectors_->OnDisk() && sectors_->Writable() &&
         sectors_->SectorSize() == CompoundFileWriter::kSectorSize &&
         mode_.FileShare() == File::Share::DenyAll;
}

bool CompoundFile::CanCommitInPlace() const {
  return !inMemory_ && OwnsFileAlone() && !MostlyFree(sectors_->Map());
}

// Refuses a commit over a file another program replaced or rewrote since it was read here.
HResult CompoundFile::CheckCurrent(const std::filesystem::path& target) const {
  if (!sectors_ || !sectors_->OnDisk()) return kStgOk;
  return sectors_->Unchanged() && sectors_->SameFileAs(target) ? kStgOk : kStgNotCurrent;
}

HResult CompoundFile::CommitInPlace() {
  std::filesystem::path target;
  HResult hr = SaveTarget(path_, target);
  if (hr == kStgOk) hr = CheckCurrent(target);
  if (hr != kStgOk) return hr;
  return InPlaceCommit::Run(
      sectors_, *working_, [] { return !gFailNextCommit.exchange(false); }, commitScratch_);
}

// The empty file written into its temporary; stream data goes into its free sectors.
HResult CompoundFile::CreateUnplaced() {
  std::filesystem::path target;
  HResult hr = SaveTarget(path_, target);
  if (hr != kStgOk) return hr;
  auto unplaced = std::make_unique<Unplaced>();
  // Without kStgmCreate the name is not taken before the first commit: the rename then must not
  // replace a file another writer put there meanwhile.
  hr = OpenReplacing(target, mode_.FileShare(), unplaced->replacing, unplaced->file, nullptr,
                     !mode_.Create());
  if (hr == kStgOk) hr = WriteWhole(*working_, unplaced->file);
  std::shared_ptr<SectorFile> sectors;
  if (hr == kStgOk) hr = SectorFile::OpenDescriptor(unplaced->file.Descriptor(), true, sectors);
  if (hr != kStgOk) return hr;
  Rebind(std::move(sectors));
  if (!sectors_) return kStgReadFault;
  unplaced_ = std::move(unplaced);
  return kStgOk;
}

// The first commit of a new file: in place into its temporary, unflushed, then one flush and the
// rename. Until the rename the target is untouched.
HResult CompoundFile::CommitUnplaced() {
  if (!unplaced_->replacing.IsOpen()) return CommitToFile();
  const HResult hr = InPlaceCommit::Run(
      sectors_, *working_, [] { return !gFailNextCommit.exchange(false); }, commitScratch_,
      InPlaceCommit::Durability::kWrittenOnly);
  if (hr != kStgOk) return hr;
  if (const int err = unplaced_->replacing.Commit(); err != 0) return RenameError(err);
  // The new file carries the locks already; any old one is let go.
  file_ = std::move(unplaced_->file);
  unplaced_.reset();
  return kStgOk;
}

HResult CompoundFile::CommitToFile() {
  std::filesystem::path target;
  HResult hr = SaveTarget(path_, target);
  // A new file whose temporary is gone was never in the target's place.
  if (hr == kStgOk && !unplaced_) hr = CheckCurrent(target);
  if (hr != kStgOk) return hr;
  File next;
  ReplacingFile replacing;
  hr = OpenReplacing(
      target, mode_.FileShare(), replacing, next,
      [](const std::filesystem::path&) { return !gFailNextCommit.exchange(false); },
      unplaced_ && !mode_.Create());
  if (hr == kStgOk) hr = WriteWhole(*working_, next);
  if (hr != kStgOk) return hr;
  if (const int err = replacing.Commit(); err != 0) return RenameError(err);
  unplaced_.reset();
  // The new file carries the locks already; the old one is let go.
  file_ = std::move(next);
  std::shared_ptr<SectorFile> sectors;
  if (SectorFile::OpenDescriptor(file_.Descriptor(), true, sectors) == kStgOk) {
    Rebind(std::move(sectors));
  } else {
    sectors_.reset();
  }
  return kStgOk;
}

HResult CompoundFile::CommitToMemory() {
  auto bytes = std::make_shared<std::vector<std::uint8_t>>();
  HResult hr = CompoundFileWriter::Write(WriterTree(*working_),
                                         [&bytes](const void* data, std::size_t size) {
                                           const auto* p = static_cast<const std::uint8_t*>(data);
                                           bytes->insert(bytes->end(), p, p + size);
                                           return kStgOk;
                                         });
  if (hr == kStgOk && gFailNextCommit.exchange(false)) hr = kStgWriteFault;
  if (hr != kStgOk) return hr;
  memory_ = std::move(bytes);
  std::shared_ptr<SectorFile> sectors;
  if (SectorFile::OpenMemory(memory_, sectors) == kStgOk) Rebind(std::move(sectors));
  return kStgOk;
}

// Streams read from the file just written from now on, so the old file, the spill file and the
// written bytes in memory can go.
void CompoundFile::Rebind(std::shared_ptr<SectorFile> sectors) {
  std::shared_ptr<StorageNode> fresh;
  if (CompoundFileReader::BuildTree(sectors, fresh) != kStgOk) return;
  struct Pair {
    StorageNode* from;
    StorageNode* to;
  };
  std::vector<Pair> pending{{fresh.get(), working_.get()}};
  while (!pending.empty()) {
    const Pair pair = pending.back();
    pending.pop_back();
    for (const auto& child : pair.to->Children()) {
      const auto match = pair.from->Find(child->Key());
      if (!match || match->IsStorage() != child->IsStorage()) continue;
      if (child->IsStorage()) {
        pending.push_back({match.get(), child.get()});
      } else {
        child->content = match->content;
      }
    }
  }
  sectors_ = std::move(sectors);
  spill_.reset();
}

HResult CompoundFile::WritableContent(StorageNode& node, std::uint64_t end) {
  std::shared_ptr<StreamContent>& content = node.content;
  const bool alone = content && content.use_count() == 1;
  const std::uint64_t size = content ? content->Size() : 0;
  if (inMemory_) {
    if (alone && dynamic_cast<MemoryContent*>(content.get())) return kStgOk;
    return CopyToMemory(content);
  }
  HResult hr = kStgOk;
  const std::shared_ptr<SectorFile> target = WriteSectors(hr);
  if (hr != kStgOk) return hr;
  if (auto* sectors = dynamic_cast<SectorContent*>(content.get());
      sectors && sectors->File() == target) {
    if (!alone) content = sectors->Copy();
    return kStgOk;
  }
  if (std::max(size, end) < CompoundFileWriter::kMiniStreamCutoff) {
    if (alone && dynamic_cast<MemoryContent*>(content.get())) return kStgOk;
    return CopyToMemory(content);
  }
  std::shared_ptr<SectorContent> copy;
  hr = content ? SectorContent::CopyOf(*content, target, copy)
               : SectorContent::CopyOf(MemoryContent(), target, copy);
  if (hr == kStgOk) content = std::move(copy);
  return hr;
}

HResult CompoundFile::Adopt(StorageNode& node) {
  for (const auto& child : node.Children()) {
    if (child->IsStorage()) {
      const HResult hr = Adopt(*child);
      if (hr != kStgOk) return hr;
      continue;
    }
    const StreamContent* content = child->content.get();
    std::shared_ptr<SectorFile> from;
    if (const auto* sectors = dynamic_cast<const SectorContent*>(content)) from = sectors->File();
    if (const auto* mini = dynamic_cast<const MiniContent*>(content)) from = mini->File();
    // Bytes in memory are shared until written; those in another file are copied, as that file
    // reuses its free sectors after its next commit.
    if (!from || from == sectors_ || from == spill_) continue;
    const HResult hr = WritableContent(*child, 0);
    if (hr != kStgOk) return hr;
  }
  return kStgOk;
}

void CompoundFile::Revert() {
  if (!Transacted()) return;
  working_->MarkRemoved();
  working_ = committed_->Clone();
  changed_ = false;
}

const std::vector<std::uint8_t>& CompoundFile::Bytes() const {
  static const std::vector<std::uint8_t> kNone;
  return memory_ ? *memory_ : kNone;
}

}  // namespace fw
