// Result codes of the zip archive reader: every reader operation returns one of these.
#pragma once

#include <cstdint>

// Success.
constexpr std::uint32_t kZipOk = 0x00000000;
// The archive file cannot be opened, or it is no readable zip archive.
constexpr std::uint32_t kZipBadArchive = 0x00000200;
// No item of that name.
constexpr std::uint32_t kZipItemNotFound = 0x00000500;
// The buffer is full and the item has more data; call again to continue.
constexpr std::uint32_t kZipMoreData = 0x00000600;
// The local header disagrees with the directory entry, the method is neither stored nor
// deflated, or the directory entry on the way to the item cannot be read.
constexpr std::uint32_t kZipBadLocalHeader = 0x00000700;
// The item's local extra field cannot be read.
constexpr std::uint32_t kZipBadExtraField = 0x00000800;
// The encryption header's check byte does not match (wrong or missing password).
constexpr std::uint32_t kZipBadPassword = 0x00001000;
// The extracted data does not match the directory's CRC-32 or uncompressed size.
constexpr std::uint32_t kZipDataMismatch = 0x00002000;
// A Zip64 archive, or an item of 2 GiB or more: not supported.
constexpr std::uint32_t kZipTooLarge = 0x00003000;
// The item's declared size is over the reader's cap.
constexpr std::uint32_t kZipOverCap = 0x00004000;
// The item's name would leave the base folder (".." element, root, drive or stream colon).
constexpr std::uint32_t kZipUnsafeName = 0x00005000;
// Bad argument: no handle, or an item index out of range.
constexpr std::uint32_t kZipBadArgument = 0x00010000;
// The handle is not open for reading.
constexpr std::uint32_t kZipNotOpenForReading = 0x00080000;
// Reading or decompressing the item's data failed.
constexpr std::uint32_t kZipReadFailed = 0x05000000;
