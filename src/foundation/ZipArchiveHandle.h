// An open zip archive: its byte source, the directory walk, the item being extracted and the
// last item description. The free functions of ZipReader.h are the interface to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/ZipArchiveItem.h"
#include "foundation/ZipDirectoryReader.h"
#include "foundation/ZipLimits.h"

class ZipItemStream;
class ZipSource;

class ZipArchiveHandle {
 public:
  // The mode word: open for reading (the only mode); 0 once closed.
  static constexpr std::uint32_t kModeRead = 1;

  // Reads the directory of the source; none on failure, with the code in result.
  [[nodiscard]] static std::unique_ptr<ZipArchiveHandle> Open(
      std::unique_ptr<ZipSource> source, std::optional<std::string_view> password,
      const ZipLimits& limits, std::uint32_t& result);
  ~ZipArchiveHandle();
  ZipArchiveHandle(const ZipArchiveHandle&) = delete;
  ZipArchiveHandle& operator=(const ZipArchiveHandle&) = delete;

  std::uint32_t Mode() const { return mode_; }

  // Ends any extraction and releases the file and buffers; the handle stays, not open.
  std::uint32_t Close();
  [[nodiscard]] std::uint32_t Find(std::wstring_view name, bool ignoreCase, std::int32_t& index,
                                   ZipArchiveItem* item);
  [[nodiscard]] std::uint32_t Get(std::int32_t index, ZipArchiveItem& item);
  [[nodiscard]] std::uint32_t Extract(std::int32_t index, void* buffer, std::size_t size);

 private:
  ZipArchiveHandle();

  void EndExtraction() { extracting_ = -1; }
  [[nodiscard]] std::uint32_t CheckSizes(const ZipDirectoryEntry& entry) const;
  [[nodiscard]] std::uint32_t Describe(std::int32_t index, ZipArchiveItem& item);
  [[nodiscard]] std::uint32_t BeginExtraction(std::int32_t index);
  // Index of the first entry whose name matches, -1 when none; false on a damaged directory.
  [[nodiscard]] bool Search(std::string_view name, bool ignoreCase, std::int32_t& found);

  std::uint32_t mode_ = 0;
  std::unique_ptr<ZipSource> source_;
  ZipDirectoryReader directory_;
  std::unique_ptr<ZipItemStream> stream_;
  std::int32_t extracting_ = -1;
  std::optional<std::string> password_;
  ZipLimits limits_;
  ZipArchiveItem cached_;
  std::int32_t cachedIndex_ = -1;
};
