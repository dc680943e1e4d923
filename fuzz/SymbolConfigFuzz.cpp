// Fuzz target of the symbol library's configuration and canonical readers: the bytes as the
// user's collection file, the region file, the canonical collection file and the symbol tree
// file with its metadata. A collection or region file read whole is saved and must read back to
// the same ids and flags.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"

namespace {

// The static is set on the first call, so the folder tree is made once per process and later
// inputs reuse it. mkdtemp writes the unique name over the six X's in place, which is why pattern
// is a modifiable string.
const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "symcfgXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::create_directories(std::filesystem::path(pattern) / "lib" / "Config");
    std::filesystem::create_directories(std::filesystem::path(pattern) / "lib" / "Metadata" /
                                        "Canonical");
    std::filesystem::create_directories(std::filesystem::path(pattern) / "user");
    return std::filesystem::path(pattern);
  }();
  return root;
}

void Write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  // Inputs share these paths, so without truncation a short input could keep the tail of a longer
  // one before it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Copies id and flag in the set's own order, so comparing two results with != also catches a lost,
// added or reordered item. Callers take the first copy before the reload, which works on the same
// manager.
template <typename Set>
std::vector<std::pair<std::wstring, bool>> Flags(const Set& set) {
  std::vector<std::pair<std::wstring, bool>> flags;
  for (const auto& item : set) flags.emplace_back(item->Id, item->Active);
  return flags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& root = Root();
  CSymbolMgr mgr;
  mgr.context->SymbolFolderIn = fw::FromPosixPath(root / "lib");
  mgr.context->UserAppDataFolder = fw::FromPosixPath(root / "user");
  mgr.context->Locale = L"en-US";

  Write(root / "user" / "SymbolCollectionConfig.xml", data, size);
  if (mgr.LoadSymbolCollectionConfig()) {
    const auto before = Flags(*mgr.collections);
    if (!mgr.SaveSymbolCollectionConfig(L"1") || !mgr.LoadSymbolCollectionConfig() ||
        Flags(*mgr.collections) != before) {
      std::abort();
    }
  }
  Write(root / "user" / "SymbolRegionConfig.xml", data, size);
  // The same bytes go to the user's and the library's copy, so the loader meets the input in
  // whichever of the two it opens.
  Write(root / "lib" / "Config" / "SymbolRegionConfig.xml", data, size);
  if (mgr.LoadSymbolRegionConfig()) {
    const auto before = Flags(*mgr.regions);
    if (!mgr.SaveSymbolRegionConfig(L"1") || !mgr.LoadSymbolRegionConfig() ||
        Flags(*mgr.regions) != before) {
      std::abort();
    }
  }
  // With the user's file gone, the canonical one is the only collection file left for the next
  // load.
  std::filesystem::remove(root / "user" / "SymbolCollectionConfig.xml");
  Write(root / "lib" / "Config" / "SymbolCollectionsCanonical.xml", data, size);
  (void)mgr.LoadSymbolCollectionConfig();

  Write(root / "lib" / "Metadata" / "Canonical" / "SymbolTrees.xml", data, size);
  Write(root / "lib" / "Metadata" / "Canonical" / "SymbolMetadataCanonical.xml", data, size);
  // The dictionary shares the manager's context, with the folders set above, and must have it
  // before it processes the metadata files.
  mgr.dictionary.context = mgr.context;
  mgr.dictionary.config = mgr.config;
  (void)mgr.dictionary.ProcessSymbolMetadataCanonical();
  return 0;
}
