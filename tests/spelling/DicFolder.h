// Debian's en_US Hunspell files copied into a test's own program folder ("<root>/prog/dic").
#pragma once

#include <filesystem>
#include <string>

#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace test {

inline const std::filesystem::path kSystemDic = "/usr/share/hunspell";

inline bool HaveSystemEnUs() {
  return std::filesystem::is_regular_file(kSystemDic / "en_US.dic") &&
         std::filesystem::is_regular_file(kSystemDic / "en_US.aff");
}

// Copies en_US.aff/.dic from the system as <name>.aff/.dic into <root>/<program>/dic.
inline void CopyEnUs(const TempTree& tree, const std::string& name,
                     const std::string& program = "prog") {
  const std::filesystem::path dic = tree.Root() / program / "dic";
  std::filesystem::create_directories(dic);
  for (const char* ext : {".aff", ".dic"}) {
    std::filesystem::copy_file(kSystemDic / (std::string("en_US") + ext), dic / (name + ext),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace test

// Ends the test when Debian's en_US dictionary is not installed (a failure under CI=true).
#define PYR_REQUIRE_EN_US() PYR_REQUIRE(::test::HaveSystemEnUs(), "hunspell-en-us is not installed")
