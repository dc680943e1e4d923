// Where the framer may write: only files directly inside the output folder, of a kind it
// writes.
#pragma once

#include <filesystem>

namespace vex {

// True when file lies directly in folder, compared after lexical normalisation: no ".." step,
// not the folder itself, and not an existing link or folder.
[[nodiscard]] bool LiesDirectlyIn(const std::filesystem::path& file,
                                  const std::filesystem::path& folder);

// The image object's kind for the file's extension (.jpg, .jpeg, .png, .bmp, .tif, .tiff, case
// ignored); kKindNone for another.
[[nodiscard]] unsigned OutputKind(const std::filesystem::path& file);

}  // namespace vex
