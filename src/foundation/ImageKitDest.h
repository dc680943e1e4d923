// Where the imaging kit puts an encoded image: a block in memory, or a file that receives the
// bytes only when the destination is closed after a complete write, so that a failed write
// leaves an existing file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fw/core/ReplacingFile.h"

class ImageKitDest {
 public:
  // A memory destination.
  ImageKitDest() = default;
  ImageKitDest(const ImageKitDest&) = delete;
  ImageKitDest& operator=(const ImageKitDest&) = delete;
  // Discards an uncommitted file.
  ~ImageKitDest();

  // Turns this into a file destination: a new file beside the path takes the bytes
  // (fw::ReplacingFile). 0, or 2 when that file cannot be created.
  [[nodiscard]] unsigned OpenFile(const std::wstring& path);
  bool IsFile() const { return file_.IsOpen(); }

  // The encoded image (replaces what an earlier write put).
  void Put(std::vector<std::uint8_t> bytes);
  bool HasData() const { return hasData_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  // Code of the last write into this destination (0 after a success).
  void SetLastError(unsigned code) { lastError_ = code; }
  unsigned LastError() const { return lastError_; }

  // File destinations: writes, flushes and moves the new file over the path when something was
  // put, else removes it. 0, or 4 when the file could not be written.
  [[nodiscard]] unsigned Close();
  // Drops the bytes and the new file.
  void Discard();

 private:
  std::vector<std::uint8_t> bytes_;
  bool hasData_ = false;
  unsigned lastError_ = 0;
  fw::ReplacingFile file_;
};
