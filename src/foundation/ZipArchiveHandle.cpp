// The zip archive reader's operations on an open archive: find, describe, extract, close.
#include "foundation/ZipArchiveHandle.h"

#include <vector>

#include "foundation/ZipItemFields.h"
#include "foundation/ZipItemStream.h"
#include "foundation/ZipLocalHeader.h"
#include "foundation/ZipResult.h"
#include "foundation/ZipSource.h"
#include "fw/core/Text.h"

namespace {

// Names of this many UTF-8 bytes or more are never found.
constexpr std::size_t kMaxSearchName = 256;
// Item sizes from 2 GiB on do not fit the description's signed 32-bit fields.
constexpr std::uint32_t kSizeLimit = 0x80000000u;

bool NamesMatch(std::string_view stored, std::string_view wanted, bool ignoreCase) {
  if (stored.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    char a = stored[i];
    char b = wanted[i];
    if (ignoreCase) {
      if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    }
    if (a != b) return false;
  }
  return true;
}

}  // namespace

ZipArchiveHandle::ZipArchiveHandle() = default;

ZipArchiveHandle::~ZipArchiveHandle() { Close(); }

std::unique_ptr<ZipArchiveHandle> ZipArchiveHandle::Open(std::unique_ptr<ZipSource> source,
                                                         std::optional<std::string_view> password,
                                                         const ZipLimits& limits,
                                                         std::uint32_t& result) {
  result = kZipBadArchive;
  if (!source) return nullptr;
  std::unique_ptr<ZipArchiveHandle> handle(new ZipArchiveHandle());
  handle->source_ = std::move(source);
  result = handle->directory_.Open(*handle->source_);
  if (result != kZipOk) return nullptr;
  if (password) handle->password_.emplace(*password);
  handle->limits_ = limits;
  handle->stream_ = std::make_unique<ZipItemStream>();
  handle->mode_ = kModeRead;
  return handle;
}

std::uint32_t ZipArchiveHandle::Close() {
  if (mode_ != kModeRead) return kZipNotOpenForReading;
  EndExtraction();
  stream_.reset();
  source_.reset();
  password_.reset();
  mode_ = 0;
  return kZipOk;
}

std::uint32_t ZipArchiveHandle::CheckSizes(const ZipDirectoryEntry& entry) const {
  if (entry.compressedSize >= kSizeLimit || entry.uncompressedSize >= kSizeLimit ||
      entry.localHeaderOffset == 0xFFFFFFFF) {
    return kZipTooLarge;
  }
  return entry.uncompressedSize > limits_.maxItemSize ? kZipOverCap : kZipOk;
}

std::uint32_t ZipArchiveHandle::Get(std::int32_t index, ZipArchiveItem& item) {
  if (mode_ != kModeRead) return kZipNotOpenForReading;
  if (index < -1 || index >= directory_.Total()) return kZipBadArgument;
  EndExtraction();
  if (index == -1) {
    item = ZipArchiveItem{};
    item.index = directory_.Total();
    return kZipOk;
  }
  if (index == cachedIndex_) {
    item = cached_;
    return kZipOk;
  }
  ZipArchiveItem described;
  if (const std::uint32_t code = Describe(index, described)) return code;
  cached_ = described;
  cachedIndex_ = index;
  item = std::move(described);
  return kZipOk;
}

std::uint32_t ZipArchiveHandle::Describe(std::int32_t index, ZipArchiveItem& item) {
  if (!directory_.GoTo(index)) return kZipBadLocalHeader;
  const ZipDirectoryEntry& entry = directory_.Current();
  if (const std::uint32_t code = CheckSizes(entry)) return code;
  ZipLocalHeader local;
  if (const std::uint32_t code = local.Read(*source_, entry, directory_.Prefix())) return code;
  std::vector<std::uint8_t> extra(local.extraLength);
  if (!source_->CanSeek() ||
      !source_->ReadFully(local.dataStart - local.extraLength, extra.data(), extra.size())) {
    return kZipBadExtraField;
  }
  item.index = index;
  item.name = CleanZipItemName(entry.name);
  item.attributes = ZipItemAttributes(entry.versionMadeBy, entry.externalAttributes);
  item.compressedSize = static_cast<std::int32_t>(entry.compressedSize);
  item.uncompressedSize = static_cast<std::int32_t>(entry.uncompressedSize);
  item.accessTime = item.creationTime = item.modificationTime =
      ZipDosTimeToFileTime(entry.dosDateTime);
  ApplyZipExtendedTimestamp(extra, item);
  return kZipOk;
}

std::uint32_t ZipArchiveHandle::Find(std::wstring_view name, bool ignoreCase, std::int32_t& index,
                                     ZipArchiveItem* item) {
  if (mode_ != kModeRead) return kZipNotOpenForReading;
  const std::string wanted = fw::WideToUtf8(name);
  std::int32_t found = -1;
  const ZipDirectoryReader::Position before = directory_.Save();
  const bool readable = wanted.size() >= kMaxSearchName || Search(wanted, ignoreCase, found);
  if (found < 0) {
    directory_.Restore(before);
    index = -1;
    if (item) {
      *item = ZipArchiveItem{};
      item->index = -1;
    }
    return readable ? kZipItemNotFound : kZipBadLocalHeader;
  }
  EndExtraction();
  index = found;
  return item ? Get(found, *item) : kZipOk;
}

bool ZipArchiveHandle::Search(std::string_view name, bool ignoreCase, std::int32_t& found) {
  if (directory_.Total() == 0) return true;
  if (!directory_.First()) return false;
  for (;;) {
    const ZipDirectoryEntry& entry = directory_.Current();
    if (entry.nameLength == entry.name.size() && NamesMatch(entry.name, name, ignoreCase)) {
      found = directory_.CurrentIndex();
      return true;
    }
    if (directory_.CurrentIndex() + 1 >= directory_.Total()) return true;
    if (!directory_.Next()) return false;
  }
}

std::uint32_t ZipArchiveHandle::Extract(std::int32_t index, void* buffer, std::size_t size) {
  if (mode_ != kModeRead) return kZipNotOpenForReading;
  if (extracting_ < 0 || index != extracting_) {
    EndExtraction();
    if (index < 0 || index >= directory_.Total()) return kZipBadArgument;
    if (const std::uint32_t code = BeginExtraction(index)) return code;
  }
  const ZipItemStream::ReadResult read = stream_->Read(buffer, size);
  if (read.failure != kZipOk || read.complete) {
    // A finished item starts again from its beginning on the next call.
    EndExtraction();
    return read.failure;
  }
  if (read.delivered > 0) return kZipMoreData;
  EndExtraction();
  return kZipReadFailed;
}

std::uint32_t ZipArchiveHandle::BeginExtraction(std::int32_t index) {
  if (!directory_.GoTo(index)) return kZipReadFailed;
  const ZipDirectoryEntry& entry = directory_.Current();
  if (const std::uint32_t code = CheckSizes(entry)) return code;
  const std::uint32_t code = stream_->Begin(*source_, entry, directory_.Prefix(),
                                            password_ ? std::string_view(*password_) : "");
  if (code == kZipTooLarge) return code;
  if (code != kZipOk) return kZipReadFailed;
  extracting_ = index;
  return kZipOk;
}
