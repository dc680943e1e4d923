// libgsf's compound-file reader as a benchmark's reference: every stream of a file read over
// stdio input, storages walked depth first. The caller runs gsf_init() first.
#pragma once

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace bench {

// Reads every stream below the storage in pieces of the buffer's size, adding their sizes to
// total; false when a child does not open or a read fails.
inline bool ReadGsf(GsfInfile* storage, std::vector<std::uint8_t>& buffer, std::uint64_t& total) {
  const int count = gsf_infile_num_children(storage);
  for (int i = 0; i < count; ++i) {
    GsfInput* child = gsf_infile_child_by_index(storage, i);
    if (!child) return false;
    bool ok = true;
    if (gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
      ok = ReadGsf(GSF_INFILE(child), buffer, total);
    } else {
      while (ok && gsf_input_remaining(child) > 0) {
        const auto n = static_cast<std::size_t>(
            std::min<gsf_off_t>(gsf_input_remaining(child), static_cast<gsf_off_t>(buffer.size())));
        ok = gsf_input_read(child, n, buffer.data()) != nullptr;
        total += n;
      }
    }
    g_object_unref(child);
    if (!ok) return false;
  }
  return true;
}

// Every stream of the file read in pieces of chunk bytes; the byte count, or none on failure.
inline std::optional<std::uint64_t> ReadThroughGsf(const std::filesystem::path& path,
                                                   std::size_t chunk) {
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) return std::nullopt;
  GsfInfile* root = gsf_infile_msole_new(input, &error);
  g_object_unref(input);
  if (!root) return std::nullopt;
  std::vector<std::uint8_t> buffer(chunk);
  std::uint64_t total = 0;
  const bool ok = ReadGsf(root, buffer, total);
  g_object_unref(root);
  if (!ok) return std::nullopt;
  return total;
}

}  // namespace bench
