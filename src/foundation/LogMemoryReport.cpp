// The memory report: machine memory from /proc/meminfo, the process's address space from /proc.
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Text.h"

namespace Log {
namespace {

// Highest user-space address plus one on this machine's 64-bit Linux.
constexpr std::uint64_t kUserSpaceEnd = 0x7ffffffff000ULL;

// Keys each line by the text before its first colon and keeps the number that follows, so
// "MemTotal: 2048 kB" gives MemTotal = 2048. The unit is ignored, and lines without a leading
// number are skipped. A file that cannot be opened gives an empty map, which callers then read as
// zeros.
std::map<std::string, std::uint64_t> ReadKiloFields(const char* file) {
  std::map<std::string, std::uint64_t> fields;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream value(line.substr(colon + 1));
    std::uint64_t kb = 0;
    if (value >> kb) fields[line.substr(0, colon)] = kb;
  }
  return fields;
}

// Rounds down: 1536 kB gives 1, 1023 kB gives 0.
std::uint64_t Mb(std::uint64_t kb) { return (kb * 1024) >> 20; }

// Largest run of unmapped address space that ends at a mapping.
std::uint64_t LargestFreeBlockMb() {
  std::ifstream in("/proc/self/maps");
  std::string line;
  // Starting at zero counts the gap below the first mapping too. The walk relies on the kernel
  // listing mappings in ascending address order.
  std::uint64_t previousEnd = 0;
  std::uint64_t largest = 0;
  while (std::getline(in, line)) {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    char dash = 0;
    std::istringstream range(line);
    range >> std::hex >> start >> dash >> end;
    // A mapping above user space, such as the vsyscall page, ends the walk; the huge gap before it
    // would otherwise win.
    if (!range || start >= kUserSpaceEnd) break;
    if (start > previousEnd && start - previousEnd > largest) largest = start - previousEnd;
    if (end > previousEnd) previousEnd = end;
  }
  return largest / 1048576;
}

}  // namespace

void WriteMemoryReport(const std::wstring& caption) {
  auto mem = ReadKiloFields("/proc/meminfo");
  auto self = ReadKiloFields("/proc/self/status");
  const std::uint64_t total = mem["MemTotal"];
  // MemAvailable is missing on old kernels, and indexing it would yield 0, hence the count test
  // first.
  const std::uint64_t avail = mem.count("MemAvailable") ? mem["MemAvailable"] : mem["MemFree"];
  const std::uint64_t commitLimit = mem["CommitLimit"];
  // With overcommit this can exceed the limit, so the unsigned subtraction below is guarded and
  // reports 0.
  const std::uint64_t committed = mem["Committed_AS"];
  // For example, total 16000 and available 4000 give 75; an unreadable meminfo gives 0 instead of
  // a division by zero.
  const std::uint64_t load = total ? (total - avail) * 100 / total : 0;
  const std::uint64_t virtTotal = kUserSpaceEnd >> 20;
  const std::uint64_t virtUsed = Mb(self["VmSize"]);
  const std::vector<std::string> lines = {
      "Memory Report: " + fw::WideToUtf8(caption),
      "Percent of memory in use    : " + std::to_string(load),
      "Total MB of physical memory : " + std::to_string(Mb(total)),
      "Free MB of physical memory  : " + std::to_string(Mb(avail)),
      "Total MB of paging file     : " + std::to_string(Mb(commitLimit)),
      "Free MB of paging file      : " +
          std::to_string(commitLimit > committed ? Mb(commitLimit - committed) : 0),
      "Total MB of virtual memory  : " + std::to_string(virtTotal),
      "Free MB of virtual memory   : " +
          std::to_string(virtTotal > virtUsed ? virtTotal - virtUsed : 0),
      "Largest contiguous block    : " + std::to_string(LargestFreeBlockMb()),
  };
  for (const auto& text : lines) WritePlain(kDbg, text);
}

}  // namespace Log
