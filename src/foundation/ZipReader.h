// Zip archive reader: opens an archive (file or memory), finds and describes items and extracts
// an item's data into the caller's buffer, in one call or several. It never writes archives.
// Every operation returns a code of ZipResult.h; nothing is thrown or logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/ZipArchiveHandle.h"
#include "foundation/ZipArchiveItem.h"
#include "foundation/ZipLimits.h"
#include "foundation/ZipResult.h"

// Opens an existing archive file (stored-form path) for reading, others may read it too. None
// when the file cannot be opened or is no readable archive; the code goes to result when given
// (kZipBadArchive, or kZipTooLarge for a Zip64 archive).
[[nodiscard]] std::unique_ptr<ZipArchiveHandle> OpenZipArchive(
    std::wstring_view path, std::optional<std::string_view> password = std::nullopt,
    const ZipLimits& limits = {}, std::uint32_t* result = nullptr);

// The same over archive bytes in memory, which must outlive the handle.
[[nodiscard]] std::unique_ptr<ZipArchiveHandle> OpenZipArchiveFromMemory(
    std::span<const std::uint8_t> bytes, std::optional<std::string_view> password = std::nullopt,
    const ZipLimits& limits = {}, std::uint32_t* result = nullptr);

// Ends any extraction and releases the file and buffers. kZipBadArgument for no handle,
// kZipNotOpenForReading for one already closed. Destroying the handle closes it too.
std::uint32_t CloseZipArchive(ZipArchiveHandle* handle);

// Finds the first item whose name equals the given one (with ignoreCase, letters a-z taken as
// A-Z). The index (-1 when not found) goes to index; when item is given it is described as by
// GetZipArchiveItem, whose code is then the result. kZipItemNotFound, or kZipBadLocalHeader
// when a directory entry on the way cannot be read.
[[nodiscard]] std::uint32_t FindZipArchiveItem(ZipArchiveHandle* handle, std::wstring_view name,
                                               bool ignoreCase, std::int32_t& index,
                                               ZipArchiveItem* item = nullptr);

// Describes the item at the index; index -1 gives the item count in item.index. Ends any
// extraction in progress. kZipBadArgument, kZipBadLocalHeader, kZipBadExtraField, kZipTooLarge,
// kZipOverCap.
[[nodiscard]] std::uint32_t GetZipArchiveItem(ZipArchiveHandle* handle, std::int32_t index,
                                              ZipArchiveItem& item);

// Extracts the item's next bytes into the buffer: kZipOk when the item is complete (its CRC-32
// and size checked; the next call starts it again), kZipMoreData when the buffer is full and
// bytes remain (call again with the same index), else a failure that ends the extraction:
// kZipBadPassword, kZipReadFailed, kZipDataMismatch, kZipTooLarge, kZipOverCap, kZipBadArgument.
[[nodiscard]] std::uint32_t ExtractZipArchiveItem(ZipArchiveHandle* handle, std::int32_t index,
                                                  void* buffer, std::size_t size);

// The path (stored form) under baseFolder that an item of this name extracts to. kZipUnsafeName,
// path untouched, for an empty name, a leading separator, a colon (drive or stream), a NUL, a
// ".." element, or a name of nothing but "." and empty elements.
[[nodiscard]] std::uint32_t ZipItemPath(std::wstring_view baseFolder, std::wstring_view itemName,
                                        std::wstring& path);
