// pyr_version_block: writes a program file's version block.
//   pyr_version_block <output file> <a.b.c.d> <name=value>...
// The version's four numbers are 0 to 65535; names and values are ASCII.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "foundation/VersionBlockWriter.h"

namespace {

// On failure the output holds the characters before the offending one. Empty text succeeds, so an
// entry such as "name=" has an empty value.
bool Ascii(const std::string& text, std::u16string& out) {
  out.clear();
  for (const char c : text) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative and
    // pass.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    out.push_back(static_cast<char16_t>(c));
  }
  return true;
}

bool ParseVersion(const std::string& text, VersionBlockWriter::Version& version) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < version.size(); ++i) {
    std::size_t end = text.find('.', at);
    if (end == std::string::npos) end = text.size();
    // The text must end exactly at the last number: "1.2.3" ends one part too early, and
    // "1.2.3.4.5" still has a dot after its fourth part, so both fail.
    if ((end == text.size()) != (i + 1 == version.size())) return false;
    const std::string part = text.substr(at, end - at);
    // The digit test shuts out the signs and blanks that stoul would accept, and five digits at
    // most keep it from throwing on overflow. "70000" gets through here and is refused by the
    // range check.
    if (part.empty() || part.size() > 5 ||
        part.find_first_not_of("0123456789") != std::string::npos)
      return false;
    const unsigned long value = std::stoul(part);
    if (value > 0xFFFF) return false;
    version[i] = static_cast<std::uint16_t>(value);
    at = end + 1;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  VersionBlockWriter::Version version{};
  if (argc < 3 || !ParseVersion(argv[2], version)) {
    std::cerr << "usage: pyr_version_block <output> <a.b.c.d> <name=value>...\n";
    return 2;
  }
  std::vector<VersionBlockWriter::Entry> entries;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    VersionBlockWriter::Entry entry;
    // Only the first equals sign splits, so "a=b=c" gives the name "a" and the value "b=c"; an
    // empty name is refused.
    if (eq == std::string::npos || eq == 0 || !Ascii(arg.substr(0, eq), entry.first) ||
        !Ascii(arg.substr(eq + 1), entry.second)) {
      std::cerr << "pyr_version_block: not an ASCII name=value: " << arg << "\n";
      return 2;
    }
    entries.push_back(std::move(entry));
  }
  const auto block = VersionBlockWriter::Write(version, entries);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(block.data()),
            static_cast<std::streamsize>(block.size()));
  out.close();
  // A failed open, write or closing flush stays in the stream's state, so this one test after the
  // close covers all three.
  if (!out) {
    std::cerr << "pyr_version_block: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
