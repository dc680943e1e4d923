// Build-time generator of a locale resource library: reads a locale's resource folder (string
// tables strings*.txt and the resource folders) and writes the C++ source of the library.
//   lexivar_gen --locale en-US --output Lexivar_en-US.cpp <resource folder>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Resource folders compiled as named binary resources, by kind.
const char* const kKinds[] = {"accelerators", "bitmaps", "cursors", "dialogs", "icons", "menus"};

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(path.string() + ": cannot be read");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Unescape(const std::string& text, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (next) {
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case '\\':
        out.push_back('\\');
        break;
      case '"':
        out.push_back('"');
        break;
      default:
        throw Error(where + ": unknown escape sequence (use \\n, \\r, \\t, \\\\ or \\\")");
    }
    ++i;
  }
  return out;
}

// Adds the lines of one string-table file; a second text for an id is an error.
void ReadStrings(const fs::path& file, std::map<std::uint32_t, std::string>& strings,
                 std::map<std::uint32_t, std::string>& origins) {
  std::istringstream in(ReadBytes(file));
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::string where = file.string() + ":" + std::to_string(number);
    const auto tab = line.find('\t');
    std::uint32_t id = 0;
    const char* first = line.data();
    const char* last = line.data() + (tab == std::string::npos ? 0 : tab);
    const auto [end, ec] = std::from_chars(first, last, id);
    if (tab == std::string::npos || tab == 0 || ec != std::errc() || end != last) {
      throw Error(where + ": expected a decimal id, a tab and the text");
    }
    if (auto it = origins.find(id); it != origins.end()) {
      throw Error(where + ": duplicate string id " + std::to_string(id) + " (first at " +
                  it->second + ")");
    }
    strings[id] = Unescape(line.substr(tab + 1), where);
    origins[id] = where;
  }
}

bool IsReadme(const fs::path& path) {
  const std::string name = path.filename().string();
  return name == "README" || name.starts_with("README.");
}

// (kind, name) -> bytes of every file in the resource folders.
std::map<std::pair<std::string, std::string>, std::string> ReadResources(const fs::path& root) {
  std::map<std::pair<std::string, std::string>, std::string> resources;
  for (const char* kind : kKinds) {
    const fs::path folder = root / kind;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const fs::path& path = entry.path();
      if (IsReadme(path) || path.filename().string().starts_with(".")) continue;
      if (!entry.is_regular_file()) throw Error(path.string() + ": not a file");
      const std::string name = path.stem().string();
      if (!resources.emplace(std::pair(std::string(kind), name), ReadBytes(path)).second) {
        throw Error(path.string() + ": duplicate " + kind + " resource " + name);
      }
    }
  }
  return resources;
}

void CheckFolders(const fs::path& root) {
  for (const auto& entry : fs::directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    if (std::find_if(std::begin(kKinds), std::end(kKinds),
                     [&](const char* kind) { return name == kind; }) == std::end(kKinds)) {
      throw Error(entry.path().string() + ": not a resource folder");
    }
  }
}

// A C++ string literal of arbitrary bytes.
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  for (const unsigned char c : bytes) {
    if (c == '"' || c == '\\' || c == '?') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char octal[8];
      std::snprintf(octal, sizeof(octal), "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}

std::string ByteArray(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += std::to_string(static_cast<unsigned char>(bytes[i]));
    out += (i % 24 == 23) ? ",\n" : ",";
  }
  return out;
}

std::string Generate(const std::string& locale, const std::map<std::uint32_t, std::string>& strings,
                     const std::map<std::pair<std::string, std::string>, std::string>& resources) {
  std::ostringstream out;
  out << "// Generated by lexivar_gen from the " << locale << " resources; do not edit.\n"
      << "#include \"settings/lexivar/LexivarTable.h\"\n\nnamespace {\n\n";
  if (!strings.empty()) {
    out << "const LexivarString kStrings[] = {\n";
    for (const auto& [id, text] : strings) {
      out << "    {" << id << "u, " << Literal(text) << ", " << text.size() << "u},\n";
    }
    out << "};\n\n";
  }
  int index = 0;
  for (const auto& [key, bytes] : resources) {
    out << "const unsigned char kData" << index++ << "[] = {\n" << ByteArray(bytes) << "0};\n\n";
  }
  if (!resources.empty()) {
    out << "const LexivarResource kResources[] = {\n";
    index = 0;
    for (const auto& [key, bytes] : resources) {
      out << "    {" << Literal(key.first) << ", " << Literal(key.second) << ", kData" << index++
          << ", " << bytes.size() << "u},\n";
    }
    out << "};\n\n";
  }
  out << "const LexivarTable kTable = {LEXIVAR_TABLE_VERSION, " << Literal(locale) << ", "
      << strings.size() << "u, " << (strings.empty() ? "nullptr" : "kStrings") << ", "
      << resources.size() << "u, " << (resources.empty() ? "nullptr" : "kResources") << "};\n\n"
      << "}  // namespace\n\n"
      << "extern \"C\" __attribute__((visibility(\"default\"))) const LexivarTable* "
      << "Lexivar_GetTable() { return &kTable; }\n";
  return out.str();
}

void Run(const std::string& locale, const fs::path& output, const fs::path& root) {
  if (!fs::is_directory(root)) throw Error(root.string() + ": no such folder");
  CheckFolders(root);
  std::vector<fs::path> tables;
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.starts_with("strings") && name.ends_with(".txt")) {
      tables.push_back(entry.path());
    }
  }
  std::sort(tables.begin(), tables.end());
  std::map<std::uint32_t, std::string> strings;
  std::map<std::uint32_t, std::string> origins;
  for (const auto& table : tables) ReadStrings(table, strings, origins);
  const std::string source = Generate(locale, strings, ReadResources(root));

  // Written beside and renamed, so a failed run leaves no half source behind.
  const fs::path temp = output.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) throw Error(temp.string() + ": cannot be written");
  }
  fs::rename(temp, output);
}

}  // namespace

int main(int argc, char** argv) {
  std::string locale;
  std::string output;
  std::string root;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--locale" && i + 1 < argc) {
      locale = argv[++i];
    } else if (arg == "--output" && i + 1 < argc) {
      output = argv[++i];
    } else if (root.empty() && !arg.starts_with("--")) {
      root = arg;
    } else {
      root.clear();
      break;
    }
  }
  if (locale.empty() || output.empty() || root.empty()) {
    std::cerr << "usage: lexivar_gen --locale <name> --output <file.cpp> <resource folder>\n";
    return 2;
  }
  try {
    Run(locale, output, root);
  } catch (const std::exception& e) {
    std::cerr << "lexivar_gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
