// Item description fields of the zip archive reader.
#include "foundation/ZipItemFields.h"

#include <ctime>

#include "foundation/ZipArchiveItem.h"
#include "foundation/ZipDirectoryEntry.h"
#include "fw/core/Text.h"

namespace {

constexpr std::uint64_t kTicksPerSecond = 10000000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDifference = 11644473600;
constexpr std::uint16_t kExtendedTimestampId = 0x5455;

std::uint64_t UnixToFileTime(std::int64_t seconds) {
  // File times count 100-nanosecond ticks from 1601. Second 0 of Unix time becomes
  // 116444736000000000, and even the lowest signed 32-bit time stays positive after the shift.
  return static_cast<std::uint64_t>(seconds + kEpochDifference) * kTicksPerSecond;
}

bool DosLikeHost(std::uint8_t host) { return host == 0 || host == 7 || host == 11 || host == 14; }

}  // namespace

std::wstring CleanZipItemName(std::string_view utf8Name) {
  std::wstring name = fw::Utf8ToWide(utf8Name);
  // Cut to the limit before the cleaning, which only ever shortens the name further.
  if (name.size() > ZipArchiveItem::kMaxName) name.resize(ZipArchiveItem::kMaxName);
  static constexpr std::wstring_view kParentRuns[] = {L"\\..\\", L"\\../", L"/../", L"/..\\"};
  // One removal can expose another, so passes repeat until one changes nothing. Each change erases
  // at least one character, so the loop ends. "C:\a\..\b.txt" loses "C:", then the leading
  // separator, then everything through "\..\", which leaves "b.txt".
  for (bool changed = true; changed;) {
    changed = false;
    if (name.size() >= 2 && name[1] == L':') {
      name.erase(0, 2);
      changed = true;
    }
    if (!name.empty() && (name[0] == L'\\' || name[0] == L'/')) {
      name.erase(0, 1);
      changed = true;
    }
    for (const std::wstring_view run : kParentRuns) {
      const std::size_t at = name.find(run);
      if (at != std::wstring::npos) {
        name.erase(0, at + run.size());
        changed = true;
        break;
      }
    }
  }
  return name;
}

std::uint32_t ZipItemAttributes(std::uint16_t versionMadeBy, std::uint32_t externalAttributes) {
  using Item = ZipArchiveItem;
  if (DosLikeHost(static_cast<std::uint8_t>(versionMadeBy >> 8))) {
    return externalAttributes &
           (Item::kReadOnly | Item::kHidden | Item::kSystem | Item::kDirectory | Item::kArchive);
  }
  // The Unix mode sits in the high 16 bits. A value of 0x81A40000 (mode 0644, regular file) gives
  // the archive bit alone, and 0x41ED0000 (mode 0755, directory) adds the directory bit.
  std::uint32_t attributes = Item::kArchive;
  if (externalAttributes & 0x40000000) attributes |= Item::kDirectory;    // S_IFDIR << 16
  if (!(externalAttributes & 0x00800000)) attributes |= Item::kReadOnly;  // S_IWUSR << 16
  return attributes;
}

std::uint64_t ZipDosTimeToFileTime(std::uint32_t dosDateTime) {
  const std::uint32_t time = dosDateTime & 0xFFFF;
  const std::uint32_t date = dosDateTime >> 16;
  std::tm local{};
  // The year field counts from 1980 and tm_year from 1900, hence the 80.
  local.tm_year = static_cast<int>(date >> 9) + 80;
  local.tm_mon = static_cast<int>((date >> 5) & 15) - 1;
  local.tm_mday = static_cast<int>(date & 31);
  local.tm_hour = static_cast<int>(time >> 11);
  local.tm_min = static_cast<int>((time >> 5) & 63);
  // Seconds are stored in units of two, so 29 means 58. The values 30 and 31 give 60 and 62 and
  // are refused below. A time word of 0x6BC0 reads as 13:30:00.
  local.tm_sec = static_cast<int>(time & 31) * 2;
  // Lets the C library work out whether daylight saving applied at that local time.
  local.tm_isdst = -1;
  // mktime would quietly carry out-of-range fields over into the neighbouring ones, so they are
  // refused beforehand.
  if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday == 0 || local.tm_hour > 23 ||
      local.tm_min > 59 || local.tm_sec > 59) {
    return 0;
  }
  // Kept aside because mktime rewrites the fields of local.
  const int month = local.tm_mon;
  const int day = local.tm_mday;
  const std::time_t utc = std::mktime(&local);
  // mktime moves days past the month's end (31 February) into the next month.
  if (utc == static_cast<std::time_t>(-1) || local.tm_mon != month || local.tm_mday != day) {
    return 0;
  }
  return UnixToFileTime(utc);
}

void ApplyZipExtendedTimestamp(std::span<const std::uint8_t> extra, ZipArchiveItem& item) {
  // Each block has a four-byte head, id and data length, and the step adds both parts. The strict
  // comparison guarantees at least one data byte, so the flags byte can be read. An empty extra
  // field skips the loop.
  for (std::size_t at = 0; at + 4 < extra.size(); at += 4 + ZipLe16(&extra[at + 2])) {
    if (ZipLe16(&extra[at]) != kExtendedTimestampId) continue;
    const std::uint8_t flags = extra[at + 4];
    std::uint64_t* const times[] = {&item.modificationTime, &item.accessTime, &item.creationTime};
    // Times are packed without gaps, so field moves on only for bits that are set. With flags of 5
    // the modification time is at at + 5 and the creation time at at + 9.
    std::size_t field = at + 5;
    for (int bit = 0; bit < 3; ++bit) {
      if (!(flags & (1 << bit))) continue;
      // A time that is flagged but lies beyond the extra field leaves the item's present value
      // alone.
      if (field + 4 <= extra.size()) {
        *times[bit] = UnixToFileTime(static_cast<std::int32_t>(ZipLe32(&extra[field])));
      }
      field += 4;
    }
    return;
  }
}
