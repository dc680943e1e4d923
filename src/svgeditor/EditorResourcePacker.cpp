#include "svgeditor/EditorResourcePacker.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "svgeditor/EditorResourceTable.h"
#include "svgeditor/LocalSchemeServer.h"

namespace svg {

namespace fs = std::filesystem;

namespace {

struct ExtensionType {
  std::string_view extension;
  std::string_view mimeType;
};

// The files a web page loads, by extension.
constexpr std::array kExtensionTypes{
    ExtensionType{"css", "text/css"},          ExtensionType{"gif", "image/gif"},
    ExtensionType{"htm", "text/html"},         ExtensionType{"html", "text/html"},
    ExtensionType{"ico", "image/x-icon"},      ExtensionType{"jpeg", "image/jpeg"},
    ExtensionType{"jpg", "image/jpeg"},        ExtensionType{"js", "text/javascript"},
    ExtensionType{"json", "application/json"}, ExtensionType{"map", "application/json"},
    ExtensionType{"mjs", "text/javascript"},   ExtensionType{"otf", "font/otf"},
    ExtensionType{"png", "image/png"},         ExtensionType{"svg", "image/svg+xml"},
    ExtensionType{"ttf", "font/ttf"},          ExtensionType{"txt", "text/plain"},
    ExtensionType{"wasm", "application/wasm"}, ExtensionType{"webp", "image/webp"},
    ExtensionType{"woff", "font/woff"},        ExtensionType{"woff2", "font/woff2"},
    ExtensionType{"xml", "application/xml"},
};

bool IsReadme(const std::string& lowerName) {
  return lowerName == "readme" || lowerName.starts_with("readme.");
}

std::string Shown(const fs::path& relative) { return "web/" + relative.generic_string(); }

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) throw std::runtime_error("cannot open " + file.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

// One connection to the file being written, closed on every way out.
class Writer {
 public:
  explicit Writer(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      fail("cannot create " + file.string());
    }
  }
  ~Writer() {
    sqlite3_finalize(insert_);
    sqlite3_close_v2(db_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
  }
  void insert(const WebResource& resource, const std::string& content) {
    if (insert_ == nullptr &&
        sqlite3_prepare_v2(db_, kInsertResource, -1, &insert_, nullptr) != SQLITE_OK) {
      fail(kInsertResource);
    }
    sqlite3_reset(insert_);
    if (sqlite3_bind_text(insert_, 1, resource.key.data(), static_cast<int>(resource.key.size()),
                          SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_bind_text(insert_, 2, resource.mimeType.data(),
                          static_cast<int>(resource.mimeType.size()), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_bind_blob64(insert_, 3, content.data(), content.size(), SQLITE_STATIC) !=
            SQLITE_OK ||
        sqlite3_step(insert_) != SQLITE_DONE) {
      fail("cannot store " + resource.key);
    }
  }
  void close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (sqlite3_close(db_) != SQLITE_OK) fail("cannot close the database");
    db_ = nullptr;
  }

 private:
  [[noreturn]] void fail(const std::string& what) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    throw std::runtime_error(what + ": " + reason);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
};

}  // namespace

std::string MimeTypeOfExtension(std::string_view extension) {
  const std::string lower = ResourceKey(extension);
  for (const ExtensionType& type : kExtensionTypes) {
    if (type.extension == lower) return std::string(type.mimeType);
  }
  return {};
}

std::vector<WebResource> ListWebResources(const fs::path& webFolder) {
  std::error_code error;
  if (!fs::exists(webFolder, error)) return {};
  if (!fs::is_directory(webFolder, error)) {
    throw std::runtime_error(webFolder.string() + " is not a folder");
  }
  std::map<std::string, WebResource> byKey;
  for (auto it = fs::recursive_directory_iterator(webFolder);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = it->path().lexically_relative(webFolder);
    const bool top = it.depth() == 0;
    const std::string lowerName = ResourceKey(it->path().filename().string());
    if (it->is_directory()) {
      // The walk does not follow links to folders, and a folder left out would break the pages.
      if (it->is_symlink()) throw std::runtime_error(Shown(relative) + " is a link to a folder");
      if (top && lowerName == "tests") it.disable_recursion_pending();
      continue;
    }
    if (top && IsReadme(lowerName)) continue;
    if (!it->is_regular_file()) {
      throw std::runtime_error(Shown(relative) + " is neither a folder nor a regular file");
    }
    WebResource resource;
    resource.key = ResourceKey(relative.generic_string());
    resource.file = it->path();
    if (!IsRequestableKey(resource.key)) {
      throw std::runtime_error(Shown(relative) +
                               ": no request can reach this name (control characters, # % ? \\, "
                               "text that is not UTF-8, or the template routes' folder)");
    }
    std::string extension = relative.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    resource.mimeType = MimeTypeOfExtension(extension);
    if (resource.mimeType.empty()) {
      throw std::runtime_error(Shown(relative) + ": no MIME type for the extension \"" + extension +
                               "\"");
    }
    if (it->file_size() == 0) {
      throw std::runtime_error(Shown(relative) + ": an empty file is never served");
    }
    const auto [found, added] = byKey.try_emplace(resource.key, resource);
    if (!added) {
      std::array names{Shown(found->second.file.lexically_relative(webFolder)), Shown(relative)};
      std::sort(names.begin(), names.end());
      throw std::runtime_error(names[0] + " and " + names[1] +
                               " differ only in case: both would be served as \"" + resource.key +
                               "\"");
    }
  }
  std::vector<WebResource> resources;
  resources.reserve(byKey.size());
  for (auto& entry : byKey) resources.push_back(std::move(entry.second));
  return resources;
}

void WriteResourceDatabase(const std::vector<WebResource>& resources, const fs::path& target) {
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  fs::path temporary = target;
  temporary += ".tmp-" + std::to_string(::getpid());
  fs::remove(temporary);
  try {
    Writer writer(temporary);
    writer.exec("BEGIN");
    writer.exec(kCreateResourceTable);
    for (const WebResource& resource : resources) writer.insert(resource, ReadWhole(resource.file));
    writer.exec("COMMIT");
    writer.close();
    fs::rename(temporary, target);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

}  // namespace svg
