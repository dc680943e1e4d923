// The table of the web editor's resource database, shared by the packer that writes the file at
// build time and the reader the program serves its pages from: one row per file, "path" the
// lookup key (matched exactly, binary collation), "mimeType" the response's MIME type, "content"
// the response body.
#pragma once

#include <string>
#include <string_view>

namespace svg {

// The key of a path: its ASCII letters lower-cased, every other byte as it is.
[[nodiscard]] inline std::string ResourceKey(std::string_view path) {
  std::string key(path);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

inline constexpr const char* kCreateResourceTable =
    "CREATE TABLE items (path TEXT PRIMARY KEY NOT NULL, mimeType TEXT NOT NULL, "
    "content BLOB NOT NULL)";
inline constexpr const char* kInsertResource =
    "INSERT INTO items (path, mimeType, content) VALUES (?, ?, ?)";
inline constexpr const char* kSelectResource = "SELECT mimeType, content FROM items WHERE path = ?";

}  // namespace svg
