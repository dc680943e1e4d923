#include "svgeditor/EditorResourceDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

#include "foundation/Log.h"
#include "svgeditor/EditorResourceTable.h"

namespace svg {

namespace {

// Resets the statement and drops the key's binding when the lookup ends, so that no read
// transaction stays open and no pointer to the caller's key stays behind.
class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementReset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace

EditorResourceDatabase::~EditorResourceDatabase() { close(); }

void EditorResourceDatabase::open(const std::string& path) {
  const std::lock_guard lock(mutex_);
  closeLocked();
  // This SQLite reads a name beginning "file:" as a URI; the path is always a file's.
  const std::string name = path.starts_with("file:") ? "./" + path : path;
  if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    closeLocked();
    throw std::runtime_error("Failed to open Web editor resource database: " + reason);
  }
  if (sqlite3_prepare_v2(db_, kSelectResource, -1, &select_, nullptr) != SQLITE_OK ||
      select_ == nullptr) {
    const std::string reason = sqlite3_errmsg(db_);
    closeLocked();
    throw std::runtime_error("Failed to prepare Web editor resource database SQL query: " + reason);
  }
}

bool EditorResourceDatabase::isOpen() const {
  const std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

std::optional<EditorResource> EditorResourceDatabase::getResource(std::string_view key,
                                                                  std::string& errorText) {
  const std::lock_guard lock(mutex_);
  errorText.clear();
  if (db_ == nullptr) {
    throw std::runtime_error("Web editor resource database unopened - unable to load resources");
  }
  sqlite3_reset(select_);
  const StatementReset reset(select_);
  // The key outlives the step, so the binding need not copy it.
  if (sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) !=
          SQLITE_OK ||
      sqlite3_step(select_) != SQLITE_ROW) {
    errorText = "Failed to locate resource " + std::string(key);
    return std::nullopt;
  }
  const auto* mime = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
  const int mimeBytes = sqlite3_column_bytes(select_, 0);
  const auto* content = static_cast<const char*>(sqlite3_column_blob(select_, 1));
  const int contentBytes = sqlite3_column_bytes(select_, 1);
  if (mime == nullptr || mimeBytes <= 0 || content == nullptr || contentBytes <= 0) {
    return std::nullopt;
  }
  // The row's memory is reused by the next step: the resource keeps its own copy.
  return EditorResource{std::string(mime, static_cast<std::size_t>(mimeBytes)),
                        std::string(content, static_cast<std::size_t>(contentBytes))};
}

void EditorResourceDatabase::close() {
  const std::lock_guard lock(mutex_);
  closeLocked();
}

void EditorResourceDatabase::closeLocked() {
  if (select_ != nullptr) {
    sqlite3_finalize(select_);
    select_ = nullptr;
  }
  if (db_ != nullptr) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

}  // namespace svg
