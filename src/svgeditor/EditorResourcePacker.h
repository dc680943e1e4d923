// The packer of the web editor's resource database: the files of a web folder become the rows
// of a new database file (EditorResourceTable.h), made at build time for the program folder.
//
// Contract:
//  - Every regular file below the folder is packed, except the folder "tests" and the files
//    "README" and "README.*" at its top (names compared without regard to case). A missing folder
//    packs nothing.
//  - A file's key is its path relative to the folder with "/" between the names, lower-cased
//    (ASCII letters only); its MIME type comes from its extension (MimeTypeOfExtension).
//  - Listing refuses, with std::runtime_error naming the file(s): two files whose keys are equal
//    (names that differ only in case), a key no request can reach (IsRequestableKey), an
//    extension without MIME type, an empty file (never served), and anything at a name that is
//    neither a folder nor a regular file (a dangling link, a socket) and a link to a folder.
//  - Writing builds the file beside the target and renames it over the target, so the target
//    holds the old rows or all the new ones; on failure the target is untouched and
//    std::runtime_error says why.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace svg {

struct WebResource {
  std::string key;
  std::string mimeType;
  std::filesystem::path file;
};

// The MIME type of a file extension (without the dot, any case), or empty for one a page does
// not load.
[[nodiscard]] std::string MimeTypeOfExtension(std::string_view extension);

// The files to pack, in key order.
[[nodiscard]] std::vector<WebResource> ListWebResources(const std::filesystem::path& webFolder);

// Writes a new database holding the resources' contents; the target's folder is created.
void WriteResourceDatabase(const std::vector<WebResource>& resources,
                           const std::filesystem::path& target);

}  // namespace svg
