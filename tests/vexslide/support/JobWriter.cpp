// Job files written the way the main program writes them.
#include "vexslide/support/JobWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "support/OutsideTool.h"

namespace test {

JobWriter::JobWriter(std::wstring path) : path_(std::move(path)) {
  std::ofstream out(fw::ToPosixPath(path_), std::ios::binary | std::ios::trunc);
  out.write("\xFF\xFE", 2);
  EXPECT_TRUE(out.good()) << "cannot create the job file";
}

JobWriter& JobWriter::Set(std::wstring_view section, std::wstring_view key,
                          std::wstring_view value) {
  EXPECT_TRUE(fw::IniFile::WriteString(path_, section, key, value));
  return *this;
}

std::string Utf16LeByIconv(std::string_view utf8) {
  const std::string iconv = FindTool("iconv");
  if (iconv.empty()) return {};
  std::string name = (std::filesystem::temp_directory_path() / "pyr-iconv-XXXXXX").string();
  const int fd = mkstemp(name.data());
  if (fd < 0) return {};
  FILE* f = fdopen(fd, "wb");
  std::fwrite(utf8.data(), 1, utf8.size(), f);
  std::fclose(f);
  const ToolResult result = RunTool({iconv, "-f", "UTF-8", "-t", "UTF-16LE", name});
  std::remove(name.c_str());
  if (result.status != 0) return {};
  return "\xFF\xFE" + result.out;
}

}  // namespace test
