// Takes the "export.xml" item out of a mobile case archive into a temporary file, a chunk at a
// time, never holding more than one chunk.
#include "foundation/ExtractExportXml.h"

#include <vector>

#include "foundation/TempPathMaker.h"
#include "foundation/ZipReader.h"
#include "fw/core/XmlFileSink.h"

namespace {

constexpr std::size_t kChunk = 256 * 1024;

enum class Copy { kDone, kArchiveFailed, kWriteFailed };

// Copies the item's bytes into the sink. A full buffer comes with kZipMoreData; the call that
// completes the item (kZipOk) has filled what remains of the declared size, which the reader
// checks against the item's size and CRC-32.
Copy CopyItem(ZipArchiveHandle* archive, std::int32_t index, std::uint64_t size,
              fw::XmlFileSink& sink) {
  std::vector<char> buffer(kChunk);
  std::uint64_t written = 0;
  while (true) {
    const std::uint32_t code = ExtractZipArchiveItem(archive, index, buffer.data(), buffer.size());
    if (code != kZipOk && code != kZipMoreData) return Copy::kArchiveFailed;
    const std::uint64_t part = code == kZipMoreData ? buffer.size() : size - written;
    if (part > buffer.size() || written + part > size) return Copy::kArchiveFailed;
    if (!sink.Write(std::string_view(buffer.data(), part))) return Copy::kWriteFailed;
    written += part;
    if (code == kZipOk) return Copy::kDone;
  }
}

}  // namespace

void ExtractExportXml(ZipArchiveHandle* archive, std::wstring& outPath, std::wstring& error,
                      std::uint64_t maxBytes) {
  std::int32_t index = -1;
  ZipArchiveItem item;
  if (FindZipArchiveItem(archive, L"export.xml", true, index, &item) != kZipOk) {
    error = L"Failed to locate export.xml in archive.";
    return;
  }
  if (item.uncompressedSize <= 0) {
    if (error.empty()) error = L"export XML is empty";
    return;
  }
  const auto size = static_cast<std::uint64_t>(item.uncompressedSize);
  if (size > maxBytes) {
    error = L"Failure occurred allocating memory for document decompression";
    return;
  }
  if (!TempPathMaker::Make(outPath, L"xml", TempPathMaker::kMediumLifetime, error)) return;
  fw::XmlFileSink sink;
  if (!sink.Open(outPath)) {
    error = L"Failure occurred saving decompressed xml file";
    return;
  }
  switch (CopyItem(archive, index, size, sink)) {
    case Copy::kDone:
      if (!sink.Commit()) error = L"Failure occurred saving decompressed xml file";
      return;
    case Copy::kArchiveFailed:
      error = L"Failure occurred decompressing xml file";
      break;
    case Copy::kWriteFailed:
      error = L"Failure occurred saving decompressed xml file";
      break;
  }
  sink.Abandon();
}
