// The writers of the kill harness (faults_kill.sh), as one program: a profile value written
// through fw::IniFile, a recent list through PersistentStringList and a deck through the deck
// layer's package, each generation after generation from a first one until it is killed or has
// written its count; and the checks of what a kill left: the file whole at one generation.
//
// Usage: fault_writers write ini|recent|deck <file> <first generation> [count]
//        fault_writers check ini|recent|deck <file>   prints "generation <n>" or fails (exit 1)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PersistentStringList.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/Package.h"

namespace {

constexpr int kRecentEntries = 12;
constexpr std::string_view kTypesXml =
    "<?xml version=\"1.0\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";

// Text that only generation g gives, long enough that a write takes a while.
std::string Body(long g, std::size_t size) {
  std::string text = "g" + std::to_string(g) + ":";
  while (text.size() < size) text += static_cast<char>('a' + (g + text.size()) % 26);
  return text;
}

// The generation of a body; -1 when it is not one.
long GenerationOf(const std::string& text, std::size_t size) {
  if (text.size() < 2 || text[0] != 'g') return -1;
  const long g = std::strtol(text.c_str() + 1, nullptr, 10);
  return g > 0 && text == Body(g, size) ? g : -1;
}

void Write(const std::string& kind, const std::wstring& file, long g) {
  if (kind == "ini") {
    if (!fw::IniFile::WriteString(file, L"Faults", L"Body", fw::Utf8ToWide(Body(g, 3000)))) {
      std::fprintf(stderr, "profile write %ld failed: %d\n", g, fw::IniFile::LastError());
      std::exit(1);
    }
  } else if (kind == "recent") {
    PersistentStringList list;
    int error = 0;
    const auto key = PersistentStringList::CreateRegistryKey(file, L"RecentFolders", &error);
    if (!key) {
      std::fprintf(stderr, "no key file: %d\n", error);
      std::exit(1);
    }
    list.SetRegistryKey(*key);
    for (int i = 0; i < kRecentEntries; ++i) list.push_back(fw::Utf8ToWide(Body(g, 200 + i)));
    if (!list.SaveToRegistry()) {
      std::fprintf(stderr, "recent list %ld not saved\n", g);
      std::exit(1);
    }
  } else {
    vex::ooxml::Package package;
    package.Put("[Content_Types].xml", std::string(kTypesXml));
    package.Put("ppt/slides/slide1.xml", Body(g, 20000));
    package.Put("ppt/media/image1.png", Body(g, 400000));
    package.Save(file);
  }
}

long Check(const std::string& kind, const std::wstring& file) {
  if (kind == "ini") {
    const auto value = fw::IniFile::Find(file, L"Faults", L"Body");
    return value ? GenerationOf(fw::WideToUtf8(*value), 3000) : -1;
  }
  if (kind == "recent") {
    int error = 0;
    const auto key = PersistentStringList::CreateRegistryKey(file, L"RecentFolders", &error);
    if (!key) return -1;
    PersistentStringList list;
    list.SetRegistryKey(*key);
    list.LoadFromRegistry();
    std::vector<long> generations;
    int i = 0;
    for (const std::wstring& entry : list) {
      generations.push_back(GenerationOf(fw::WideToUtf8(entry), 200 + i++));
    }
    if (generations.size() != kRecentEntries) return -1;
    for (const long g : generations) {
      if (g != generations[0]) return -1;
    }
    return generations[0];
  }
  const vex::ooxml::Package package = vex::ooxml::Package::Open(file);
  const long g = GenerationOf(package.Bytes("ppt/slides/slide1.xml"), 20000);
  return g == GenerationOf(package.Bytes("ppt/media/image1.png"), 400000) ? g : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3 || (args[1] != "ini" && args[1] != "recent" && args[1] != "deck")) {
    std::fprintf(stderr, "usage: fault_writers write|check ini|recent|deck <file> ...\n");
    return 2;
  }
  const std::wstring file = fw::FromPosixPath(args[2]);
  try {
    if (args[0] == "write" && args.size() >= 4) {
      const long first = std::strtol(args[3].c_str(), nullptr, 10);
      const long count = args.size() > 4 ? std::strtol(args[4].c_str(), nullptr, 10) : 1000000;
      for (long g = first; g < first + count; ++g) Write(args[1], file, g);
      return 0;
    }
    if (args[0] == "check") {
      const long g = Check(args[1], file);
      if (g < 0) {
        std::fprintf(stderr, "%s is not whole at one generation\n", args[2].c_str());
        return 1;
      }
      std::printf("generation %ld\n", g);
      return 0;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", args[2].c_str(), error.what());
    return 1;
  }
  return 2;
}
