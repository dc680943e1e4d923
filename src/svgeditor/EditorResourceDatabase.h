// The reader of the web editor's resource database (EditorResourceTable.h): the pages of the
// embedded browser and every file they load, looked up by key.
//
// Contract:
//  - open connects read-only, serialised (SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, the
//    default VFS; a missing file is never created; a path is never read as an SQLite URI) and
//    prepares the one lookup statement (the start-up logs the path it opens). It throws
//    std::runtime_error
//    "Failed to open Web editor resource database" or "Failed to prepare Web editor resource
//    database SQL query" (each followed by ": " and SQLite's reason) with the reader left unopened.
//    Opening an open reader closes it first.
//  - getResource throws std::runtime_error "Web editor resource database unopened - unable to
//    load resources" when the reader is not open. Otherwise it answers the row's MIME type and a
//    copy of its content; a row with an empty MIME type or empty content answers nothing and
//    leaves the error text empty; no row answers nothing with the error text "Failed to locate
//    resource " followed by the key. A failed lookup leaves the reader open for the next one.
//  - No result is cached: every lookup reads the file. No read transaction outlives a lookup, so
//    the file can be replaced or written by others between lookups.
//  - Every member may be called from any thread; lookups are serialised.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace svg {

// A resource as the database holds it.
struct EditorResource {
  std::string mimeType;
  std::string content;  // bytes
};

class EditorResourceDatabase {
 public:
  EditorResourceDatabase() = default;
  ~EditorResourceDatabase();
  EditorResourceDatabase(const EditorResourceDatabase&) = delete;
  EditorResourceDatabase& operator=(const EditorResourceDatabase&) = delete;

  // The path is UTF-8.
  void open(const std::string& path);
  [[nodiscard]] bool isOpen() const;
  // The key is matched byte for byte; errorText is replaced on every answer.
  [[nodiscard]] std::optional<EditorResource> getResource(std::string_view key,
                                                          std::string& errorText);
  // Finalises the statement and closes the connection, each when present.
  void close();

 private:
  void closeLocked();

  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

}  // namespace svg
