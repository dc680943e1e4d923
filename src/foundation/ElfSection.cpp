// Reads a section by name: the file header, the section headers and the section-name table,
// each checked against the file's size before it is read.
#include "foundation/ElfSection.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

// size bytes at offset, which must lie inside the file of fileSize bytes.
bool ReadAt(int fd, std::uint64_t fileSize, std::uint64_t offset, void* into, std::uint64_t size) {
  if (offset > fileSize || size > fileSize - offset) return false;
  auto* out = static_cast<std::uint8_t*>(into);
  while (size > 0) {
    const ssize_t got = ::pread(fd, out, size, static_cast<off_t>(offset));
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    size -= static_cast<std::uint64_t>(got);
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ElfSection::Read(const std::filesystem::path& file,
                                                          std::string_view name) {
  const Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  Elf64_Ehdr header{};
  if (!ReadAt(fd.get(), fileSize, 0, &header, sizeof header)) return std::nullopt;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
      header.e_shnum == 0 || header.e_shstrndx >= header.e_shnum) {
    return std::nullopt;
  }
  const auto sectionHeader = [&](std::uint64_t index, Elf64_Shdr& out) {
    return ReadAt(fd.get(), fileSize, header.e_shoff + index * sizeof(Elf64_Shdr), &out,
                  sizeof out);
  };
  if (header.e_shoff > fileSize) return std::nullopt;
  Elf64_Shdr names{};
  if (!sectionHeader(header.e_shstrndx, names) || names.sh_size > kMaxSize) return std::nullopt;
  std::vector<char> nameTable(names.sh_size);
  if (!ReadAt(fd.get(), fileSize, names.sh_offset, nameTable.data(), nameTable.size()))
    return std::nullopt;
  for (std::uint64_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section{};
    if (!sectionHeader(i, section)) return std::nullopt;
    if (section.sh_name >= nameTable.size()) continue;
    const char* begin = nameTable.data() + section.sh_name;
    const std::size_t room = nameTable.size() - section.sh_name;
    if (std::string_view(begin, strnlen(begin, room)) != name) continue;
    if (section.sh_type == SHT_NOBITS || section.sh_size > kMaxSize) return std::nullopt;
    std::vector<std::uint8_t> bytes(section.sh_size);
    if (!ReadAt(fd.get(), fileSize, section.sh_offset, bytes.data(), bytes.size()))
      return std::nullopt;
    return bytes;
  }
  return std::nullopt;
}
