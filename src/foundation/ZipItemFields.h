// How a zip directory entry's raw fields become the item description: safe name, Windows
// attributes and Windows file times.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct ZipArchiveItem;

// The UTF-8 name made safe: leading drive designators and separators dropped, and everything up
// to a "\..\", "\../", "/../" or "/..\" cut, until none of these applies.
[[nodiscard]] std::wstring CleanZipItemName(std::string_view utf8Name);

// Windows attributes from the host system (high byte of "version made by") and the external
// attributes: DOS bits for DOS-like hosts, the Unix mode's directory and owner-write bits else.
[[nodiscard]] std::uint32_t ZipItemAttributes(std::uint16_t versionMadeBy,
                                              std::uint32_t externalAttributes);

// A DOS date and time (date in the high 16 bits), taken as local time, as a UTC file time;
// 0 for a date or time that does not exist.
[[nodiscard]] std::uint64_t ZipDosTimeToFileTime(std::uint32_t dosDateTime);

// Replaces the item's times with those of the first extended timestamp ("UT") block of a local
// extra field, where the block has them.
void ApplyZipExtendedTimestamp(std::span<const std::uint8_t> extra, ZipArchiveItem& item);
