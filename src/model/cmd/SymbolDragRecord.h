// The record a symbol drag carries to its drop target: a fixed block of 1384 UTF-16LE characters
// (2768 bytes), zero filled, made of seven text fields, each ending with a NUL within its field:
//   chars 0 cmd (292), 292 subCmd (32), 324 dragCursor (32: "CAMERA", "VIDEO" or
//   "SYSTEM:<id>"), 356 s1 (512), 868 s2 (128), 996 symbSetPath (260), 1256 layerName (128).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SymbolDragRecord {
  static constexpr std::size_t kChars = 1384;
  static constexpr std::size_t kBytes = 2768;

  std::wstring cmd, subCmd, dragCursor, s1, s2, symbSetPath, layerName;

  // The block; a text longer than its field less one is cut so its terminator fits (never
  // between the two halves of a surrogate pair).
  [[nodiscard]] std::vector<std::uint8_t> Write() const;
  // The record of a block: refused (no value, reason in error) when the block is shorter than
  // 2768 bytes, or a field has no terminator within its length, or a field is not valid UTF-16
  // (lone surrogates). Bytes beyond 2768 are ignored.
  [[nodiscard]] static std::optional<SymbolDragRecord> Read(const std::uint8_t* data,
                                                            std::size_t size,
                                                            std::wstring* error = nullptr);
};
