// Reviewed golden files of the SVG writers: PYR_WRITE_GOLDEN=1 replaces a golden with what the
// writers wrote; otherwise the two must match byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

// The file's bytes; empty when it cannot be read.
inline std::string ReadGolden(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void MatchGolden(const std::string& written, const std::filesystem::path& golden) {
  if (const char* keep = std::getenv("PYR_WRITE_GOLDEN"); keep != nullptr && *keep != '\0') {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << written;
  }
  EXPECT_EQ(written, ReadGolden(golden)) << "golden: " << golden;
}

}  // namespace test
