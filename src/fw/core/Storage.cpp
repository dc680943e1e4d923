// Storage handles: root opens and the element operations.
#include "fw/core/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "fw/core/CompoundFile.h"
#include "fw/core/CompoundFileCheck.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StorageName.h"
#include "fw/core/StorageNode.h"

namespace fw {
namespace {

// Implements storage handles over a tree of StorageNode objects that the handles of one
// CompoundFile share. A root handle has no node and asks the file for its tree at each use; a
// handle on an element holds its node and keeps that node's open flag set for as long as it lives.
// Operations that change elements check the handle with Usable, look names up by their StorageName
// key, alter the tree and then call MarkChanged on the file. Commit on a root handle passes on to
// the file, while on an element it writes nothing.
std::atomic<bool> gFailNextCreateStorage{false};

// CopyTo uses this to see whether the destination is the source itself or lies below it. Streams
// are passed over, since a Storage handle refers to a storage.
bool Contains(const StorageNode& tree, const StorageNode* node) {
  if (&tree == node) return true;
  for (const auto& child : tree.Children()) {
    if (child->IsStorage() && Contains(*child, node)) return true;
  }
  return false;
}

// Elements found only in the destination stay. Two storages of one name merge level by level; in
// other pairings the source's element wins, so a source stream A replaces a destination storage A
// with everything below it.
void Merge(const StorageNode& from, StorageNode& into) {
  into.clsid = from.clsid;
  for (const auto& child : from.Children()) {
    const auto existing = into.Find(child->Key());
    if (child->IsStorage() && existing && existing->IsStorage()) {
      Merge(*child, *existing);
    } else {
      // Cloning keeps the two trees from sharing nodes, whose open and removed flags belong to one
      // place in one tree.
      into.Insert(child->Clone());
    }
  }
}

}  // namespace

Storage::Storage(std::shared_ptr<CompoundFile> file, std::shared_ptr<StorageNode> node,
                 const StorageMode& mode)
    : file_(std::move(file)), node_(std::move(node)), mode_(mode) {
  // NewElement and OpenElement refuse a node with this flag set, which limits an element to one
  // handle.
  if (node_) node_->open = true;
}

Storage::~Storage() {
  if (node_) node_->open = false;
}

// The null node makes this a root handle. Flags are decoded before the file is touched, and out
// changes only on success.
HResult Storage::Open(std::wstring_view path, std::uint32_t flags, std::unique_ptr<Storage>& out) {
  StorageMode mode;
  std::shared_ptr<CompoundFile> file;
  HResult hr = StorageMode::Decode(flags, mode);
  if (hr == kStgOk) hr = CompoundFile::Open(path, mode, file);
  if (hr == kStgOk) out.reset(new Storage(std::move(file), nullptr, mode));
  return hr;
}

HResult Storage::Create(std::wstring_view path, std::uint32_t flags,
                        std::unique_ptr<Storage>& out) {
  StorageMode mode;
  std::shared_ptr<CompoundFile> file;
  HResult hr = StorageMode::Decode(flags, mode);
  if (hr == kStgOk) hr = CompoundFile::Create(path, mode, file);
  if (hr == kStgOk) out.reset(new Storage(std::move(file), nullptr, mode));
  return hr;
}

HResult Storage::OpenMemory(std::vector<std::uint8_t> bytes, std::uint32_t flags,
                            std::unique_ptr<Storage>& out) {
  StorageMode mode;
  std::shared_ptr<CompoundFile> file;
  HResult hr = StorageMode::Decode(flags, mode);
  if (hr == kStgOk) hr = CompoundFile::OpenMemory(std::move(bytes), mode, file);
  if (hr == kStgOk) out.reset(new Storage(std::move(file), nullptr, mode));
  return hr;
}

HResult Storage::CreateMemory(std::uint32_t flags, std::unique_ptr<Storage>& out) {
  StorageMode mode;
  std::shared_ptr<CompoundFile> file;
  HResult hr = StorageMode::Decode(flags, mode);
  if (hr == kStgOk) hr = CompoundFile::CreateMemory(mode, file);
  if (hr == kStgOk) out.reset(new Storage(std::move(file), nullptr, mode));
  return hr;
}

HResult Storage::IsStorageFile(std::wstring_view path) {
  File file;
  if (!file.Open(path, File::Access::Read, File::Share::DenyNone)) {
    return file.LastCause() == File::kFileNotFound ? kStgFileNotFound
                                                   : StorageErrorFromErrno(file.LastErrno());
  }
  std::uint8_t head[8] = {};
  // A file shorter than the buffer gives a smaller n, so HasSignature is told how many bytes were
  // really read.
  const auto n = file.Read(head, sizeof head);
  if (n < 0) return kStgReadFault;
  return CompoundFileCheck::HasSignature(head, static_cast<std::size_t>(n)) ? kStgOk : kStgFalse;
}

void Storage::FailNextCommitForTesting() { CompoundFile::FailNextCommitAfterWriting(); }

void Storage::FailNextCreateStorageForTesting() { gFailNextCreateStorage = true; }

// The root is fetched anew because a revert may give the file another tree; the pointer is
// borrowed and must not be kept across one.
StorageNode* Storage::Node() const { return node_ ? node_.get() : file_->Root().get(); }

// Removal is tested first, so a handle on a destroyed element reports kStgReverted even where
// writing is denied too. Writing needs both the handle's own mode and a writable file.
HResult Storage::Usable(bool write) const {
  if (node_ && node_->removed) return kStgReverted;
  if (write && (!mode_.CanWrite() || !file_->Writable())) return kStgAccessDenied;
  return kStgOk;
}

HResult Storage::FindElement(std::wstring_view name, bool isStorage,
                             std::shared_ptr<StorageNode>& out) const {
  HResult hr = StorageName::Check(name);
  if (hr != kStgOk) return hr;
  out = Node()->Find(StorageName::Key(name));
  // An element of the other kind counts as not found, but out then still holds it: test the status
  // before using out.
  if (!out || out->IsStorage() != isStorage) return kStgFileNotFound;
  return kStgOk;
}

HResult Storage::NewElement(std::wstring_view name, std::uint32_t mode, bool isStorage,
                            StorageMode& decoded, std::shared_ptr<StorageNode>& out) {
  HResult hr = StorageMode::Decode(mode, decoded);
  if (hr != kStgOk) return hr;
  // A new element must be opened for writing: 0x1000 (create, read access) stops here, while
  // 0x1002 (create, read and write) goes on.
  if (!decoded.CanWrite()) return kStgInvalidFlag;
  if ((hr = Usable(true)) != kStgOk) return hr;
  if ((hr = StorageName::Check(name)) != kStgOk) return hr;
  const auto existing = Node()->Find(StorageName::Key(name));
  // The existing element may be of either kind, so with the create flag a stream can replace a
  // storage.
  if (existing && !decoded.Create()) return kStgFileAlreadyExists;
  if (existing && existing->open) return kStgAccessDenied;
  out = std::make_shared<StorageNode>(std::wstring(name), isStorage);
  Node()->Insert(out);
  file_->MarkChanged();
  return kStgOk;
}

HResult Storage::OpenElement(std::wstring_view name, std::uint32_t mode, bool isStorage,
                             StorageMode& decoded, std::shared_ptr<StorageNode>& out) {
  HResult hr = StorageMode::Decode(mode, decoded);
  if (hr != kStgOk) return hr;
  if (decoded.Create()) return kStgInvalidFlag;
  // The parent needs write access only if the element is opened for writing, so a read-only
  // storage can still hand out read-only elements.
  if ((hr = Usable(decoded.CanWrite())) != kStgOk) return hr;
  if ((hr = FindElement(name, isStorage, out)) != kStgOk) return hr;
  return out->open ? kStgAccessDenied : kStgOk;
}

HResult Storage::CreateStream(std::wstring_view name, std::uint32_t mode,
                              std::unique_ptr<Stream>& out) {
  StorageMode decoded;
  std::shared_ptr<StorageNode> node;
  const HResult hr = NewElement(name, mode, false, decoded, node);
  if (hr == kStgOk) out.reset(new Stream(file_, std::move(node), decoded));
  return hr;
}

HResult Storage::OpenStream(std::wstring_view name, std::uint32_t mode,
                            std::unique_ptr<Stream>& out) {
  StorageMode decoded;
  std::shared_ptr<StorageNode> node;
  const HResult hr = OpenElement(name, mode, false, decoded, node);
  if (hr == kStgOk) out.reset(new Stream(file_, std::move(node), decoded));
  return hr;
}

HResult Storage::CreateStorage(std::wstring_view name, std::uint32_t mode,
                               std::unique_ptr<Storage>& out) {
  // Reading and clearing in one step makes a single call fail. This precedes the argument checks,
  // so a call with a bad name uses the flag up too.
  if (gFailNextCreateStorage.exchange(false)) return kStgMediumFull;
  StorageMode decoded;
  std::shared_ptr<StorageNode> node;
  const HResult hr = NewElement(name, mode, true, decoded, node);
  if (hr == kStgOk) out.reset(new Storage(file_, std::move(node), decoded));
  return hr;
}

HResult Storage::OpenStorage(std::wstring_view name, std::uint32_t mode,
                             std::unique_ptr<Storage>& out) {
  StorageMode decoded;
  std::shared_ptr<StorageNode> node;
  const HResult hr = OpenElement(name, mode, true, decoded, node);
  if (hr == kStgOk) out.reset(new Storage(file_, std::move(node), decoded));
  return hr;
}

HResult Storage::DestroyElement(std::wstring_view name) {
  HResult hr = Usable(true);
  if (hr != kStgOk) return hr;
  if ((hr = StorageName::Check(name)) != kStgOk) return hr;
  const std::u16string key = StorageName::Key(name);
  // Remove gives no sign of a missing key, hence this lookup. An open element is not refused; its
  // handle reports kStgReverted from then on.
  if (!Node()->Find(key)) return kStgFileNotFound;
  Node()->Remove(key);
  file_->MarkChanged();
  return kStgOk;
}

HResult Storage::RenameElement(std::wstring_view oldName, std::wstring_view newName) {
  HResult hr = Usable(true);
  if (hr != kStgOk) return hr;
  if ((hr = StorageName::Check(oldName)) != kStgOk) return hr;
  if ((hr = StorageName::Check(newName)) != kStgOk) return hr;
  const std::u16string oldKey = StorageName::Key(oldName);
  const auto node = Node()->Find(oldKey);
  if (!node) return kStgFileNotFound;
  const auto clash = Node()->Find(StorageName::Key(newName));
  // Finding the same node under both names is no clash, which allows a change of letter case
  // alone, such as "data" to "Data".
  if (clash && clash != node) return kStgFileAlreadyExists;
  if (node->open) return kStgAccessDenied;
  // The node must leave the list before its key changes: siblings are sorted by key and found by
  // binary search, so renaming in place could hide elements from later lookups.
  Node()->Detach(oldKey);
  node->SetName(std::wstring(newName));
  Node()->Insert(node);
  file_->MarkChanged();
  return kStgOk;
}

HResult Storage::EnumElements(std::vector<StorageStat>& out) const {
  const HResult hr = Usable(false);
  if (hr != kStgOk) return hr;
  out.clear();
  for (const auto& child : Node()->Children()) {
    StorageStat stat;
    stat.name = child->Name();
    stat.type = child->IsStorage() ? ElementType::kStorage : ElementType::kStream;
    stat.size = child->StreamSize();
    stat.clsid = child->clsid;
    stat.stateBits = child->stateBits;
    out.push_back(std::move(stat));
  }
  return kStgOk;
}

HResult Storage::Stat(StorageStat& out) const {
  const HResult hr = Usable(false);
  if (hr != kStgOk) return hr;
  out = StorageStat();
  out.name = Name();
  out.type = ElementType::kStorage;
  out.clsid = Node()->clsid;
  out.stateBits = Node()->stateBits;
  out.mode = mode_.Flags();
  return kStgOk;
}

HResult Storage::SetClass(const Guid& clsid) {
  const HResult hr = Usable(true);
  if (hr != kStgOk) return hr;
  Node()->clsid = clsid;
  file_->MarkChanged();
  return kStgOk;
}

HResult Storage::CopyTo(Storage& destination) const {
  HResult hr = Usable(false);
  if (hr != kStgOk) return hr;
  if ((hr = destination.Usable(true)) != kStgOk) return hr;
  // Copying a storage into itself or below itself would make Merge add to the tree it is walking.
  if (Contains(*Node(), destination.Node())) return kStgAccessDenied;
  Merge(*Node(), *destination.Node());
  destination.file_->MarkChanged();
  // The clones still share stream contents with the source's tree, so another file has to adopt
  // them, and its status becomes the result.
  if (destination.file_ != file_) return destination.file_->Adopt(*destination.Node());
  return kStgOk;
}

HResult Storage::Commit(std::uint32_t /*flags*/) {
  const HResult hr = Usable(false);
  // On an element the status of the check is the answer: kStgReverted if it was destroyed,
  // otherwise kStgOk with nothing written.
  if (hr != kStgOk || node_) return hr;
  return file_->Commit();
}

HResult Storage::Revert() {
  const HResult hr = Usable(false);
  if (hr != kStgOk || node_) return hr;
  file_->Revert();
  return kStgOk;
}

HResult Storage::GetBytes(std::vector<std::uint8_t>& out) {
  if (node_ || !file_->InMemory()) return kStgInvalidFunction;
  // A transacted file is not committed here, so its pending changes are missing from the bytes. If
  // the commit of a direct one fails, out stays untouched.
  if (file_->Writable() && !file_->Transacted()) {
    const HResult hr = file_->Commit();
    if (hr != kStgOk) return hr;
  }
  out = file_->Bytes();
  return kStgOk;
}

std::wstring Storage::Name() const { return node_ ? node_->Name() : file_->Path(); }

std::wstring Storage::FilePath() const { return file_->Path(); }

}  // namespace fw
