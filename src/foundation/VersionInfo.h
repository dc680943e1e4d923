// The version block of a program file: the fixed file version as text and every string table
// with its names and values.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/VersionStringTable.h"

class CVersionInfo {
 public:
  static constexpr std::size_t kFixedInfoSize = 52;

  CVersionInfo() = default;
  explicit CVersionInfo(std::wstring filePath) : filePath_(std::move(filePath)) {}

  // Fills the object from a version block (nodes of byte length, value length, type, a
  // zero-terminated UTF-16 key, the value and the child nodes, each part on a 4-byte boundary).
  // Every node must lie inside its parent and the block; a block that breaks this leaves the fixed
  // info zero, the texts empty and no tables, and answers false. The file path is kept.
  [[nodiscard]] bool Read(std::span<const std::uint8_t> block);

  [[nodiscard]] const std::wstring& FilePath() const { return filePath_; }
  // The fixed file version, "%u.%u.%u.%u"; empty without a fixed part.
  [[nodiscard]] const std::wstring& Version() const { return version_; }
  [[nodiscard]] const std::wstring& SecondVersion() const { return secondVersion_; }
  // Left empty by the reader.
  [[nodiscard]] const std::wstring& FourthText() const { return fourthText_; }
  // The block's fixed part as it stands (all zero when it has none).
  [[nodiscard]] const std::array<std::uint8_t, kFixedInfoSize>& FixedFileInfo() const {
    return fixedFileInfo_;
  }
  // In block order.
  [[nodiscard]] const std::vector<CVersionStringTable>& Tables() const { return tables_; }

 private:
  void Clear();

  std::wstring filePath_;
  std::wstring version_;
  std::wstring secondVersion_;
  std::wstring fourthText_;
  std::array<std::uint8_t, kFixedInfoSize> fixedFileInfo_{};
  std::vector<CVersionStringTable> tables_;
};
