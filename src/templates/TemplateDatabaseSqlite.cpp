// Opening and closing the template catalogue, its record reads, checks and writes.
#include "templates/TemplateDatabaseSqlite.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "templates/StatementUse.h"
#include "templates/TemplateLocation.h"
#include "templates/TemplateStatements.h"
#include "templates/TemplateText.h"

namespace tdb {
namespace {

// A row's write, all or nothing: a transaction of its own, or a savepoint inside a batch's. Not
// released, it is rolled back and ended (SQLiteCpp's savepoint only rolls back, which leaves the
// transaction open).
class RowWrite {
 public:
  // The name goes into the SQL as it stands, so it must be a plain identifier, as "insertTemplate"
  // is. Without an open transaction SAVEPOINT starts one, and the matching RELEASE commits it;
  // after beginBatch it only nests, and commitBatch decides.
  RowWrite(SQLite::Database& db, std::string name) : db_(db), name_(std::move(name)) {
    db_.exec("SAVEPOINT " + name_);
  }
  ~RowWrite() {
    if (released_) return;
    // This also runs while another exception unwinds the stack, so nothing may be thrown out of
    // it: a second exception would end the process.
    try {
      db_.exec("ROLLBACK TO " + name_);
      db_.exec("RELEASE " + name_);
    } catch (const SQLite::Exception&) {
      // The connection reports its own state at the next statement.
    }
  }
  RowWrite(const RowWrite&) = delete;
  RowWrite& operator=(const RowWrite&) = delete;
  void release() {
    db_.exec("RELEASE " + name_);
    // Set only after RELEASE went through: when it throws, the destructor still rolls the row
    // back.
    released_ = true;
  }

 private:
  SQLite::Database& db_;
  std::string name_;
  bool released_ = false;
};

namespace fs = std::filesystem;

// With WAL and synchronous NORMAL a commit is not synced to disk by itself, only around
// checkpoints: a power cut can lose the latest commits but does not damage the file. A checkpoint
// is tried once the log holds 100 pages, so many small commits pay for it often, which beginBatch
// avoids.
constexpr const char* kPragmas =
    "PRAGMA journal_mode =  WAL; PRAGMA read_uncommitted = false; PRAGMA synchronous = NORMAL; "
    "PRAGMA wal_autocheckpoint = 100";
// How long a statement waits for a lock of another connection (30 seconds) before it fails as
// busy.
constexpr int kBusyTimeoutMs = 30000;

// The thrown type is the base of SQLite::Exception, not the other way round, so a Fail inside a
// try block passes the SQLite handlers below with its message unchanged.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// Being noreturn, it lets functions with a result end in their catch block without a return.
[[noreturn]] void FailSqlite(const SQLite::Exception& error, const char* where) {
  Fail(formatSqliteError(error, where));
}

fs::path FolderPath(const std::string& directory) {
  return fw::ToPosixPath(fw::FileNameToWide(directory));
}

// NULL reads as an empty text, the counterpart of bindTemplateRow, which stores an empty
// description or keywords as NULL.
std::string Text(SQLite::Statement& statement, const char* column) {
  const SQLite::Column value = statement.getColumn(column);
  return value.isNull() ? std::string() : value.getString();
}

}  // namespace

CTemplateDatabaseSqlite::CTemplateDatabaseSqlite() = default;

CTemplateDatabaseSqlite::~CTemplateDatabaseSqlite() { close(); }

void CTemplateDatabaseSqlite::open(const std::string& directory, const std::string& locale) {
  // An open object is refused, not reopened: call close first to change the folder or the locale.
  if (m_db) Fail("Template database is open.");
  m_locale = locale;
  // The connection stays in a local until the schema is checked and every statement is prepared,
  // so isOpen never tells of a half-opened database; on a failure it is closed by unwinding.
  std::unique_ptr<SQLite::Database> db = _openDB(directory);
  if (!_checkSchema(*db)) {
    // The connection must be closed before its files are removed. Only a version mismatch leads
    // here: an error while opening or checking throws and leaves the folder as it is.
    db.reset();
    removeDatabaseDirectory(directory);
    db = _openDB(directory);
    // A new file has no info table, so this check writes the schema and answers true. False means
    // that a database of another version is still, or again, in the folder.
    if (!_checkSchema(*db)) Fail("Unable to create database with schema.");
  }
  try {
    std::map<std::string, StatementPtr> statements;
    for (const auto& [name, sql] : templateStatements) {
      // Preparing compiles the SQL against the existing tables, so it has to follow the schema
      // check.
      statements[name] = std::make_shared<SQLite::Statement>(*db, sql);
    }
    m_statements = std::move(statements);
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::open");
  }
  m_db = std::move(db);
}

void CTemplateDatabaseSqlite::close() {
  // Makes a repeated close harmless, also the one from the destructor after an explicit close.
  if (!m_db) return;
  // Statements go first: SQLite closes no connection with statements left.
  for (auto& entry : m_statements) entry.second.reset();
  // The map keeps its names with null pointers from here on. checkOpen keeps the operations away
  // from them until open puts a new map in place.
  m_db.reset();
}

std::unique_ptr<SQLite::Database> CTemplateDatabaseSqlite::_openDB(
    const std::string& directory) const {
  const fs::path folder = FolderPath(directory);
  try {
    // An existing folder is no error here.
    fs::create_directories(folder);
  } catch (const fs::filesystem_error& e) {
    Fail(e.what());
  }
  const std::string name = toSqlitePath(fw::FromPosixPath(folder / templateDbFileName));
  try {
    auto db = std::make_unique<SQLite::Database>(name, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                 kBusyTimeoutMs);
    db->exec(kPragmas);
    return db;
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::_openDB");
  }
}

// Answers whether the database has the expected schema version, creating the schema when there is
// no info table. Look-up and creation share one transaction, so a script that fails halfway is
// rolled back and the next opening does not meet an info table without the rest.
bool CTemplateDatabaseSqlite::_checkSchema(SQLite::Database& db) {
  try {
    SQLite::Transaction transaction(db);
    bool usable = true;
    SQLite::Statement tables(db,
                             "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?");
    // A count gives one row even when nothing matches, so the result of the step needs no test.
    tables.bind(1, "info");
    (void)tables.executeStep();
    const bool hasInfo = tables.getColumn(0).getInt() == 1;
    // Ends the read of sqlite_master before the script changes the schema.
    tables.reset();
    if (hasInfo) {
      SQLite::Statement version(db, "SELECT schemaVersion FROM info");
      (void)version.executeStep();
      // Compared for equality: a database from a newer schema is as unusable as one from an older
      // schema, and open then replaces both.
      usable = version.getColumn(0).getInt() == kTemplateSchemaVersion;
    } else {
      db.exec(templateSchema);
    }
    transaction.commit();
    return usable;
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::_checkSchema");
  }
}

void CTemplateDatabaseSqlite::removeDatabaseDirectory(const std::string& directory) {
  try {
    // Takes the write-ahead log and its index file along with the database; left behind, they
    // would not belong to a new one. A missing folder is no error.
    fs::remove_all(FolderPath(directory));
  } catch (const fs::filesystem_error& e) {
    Fail(e.what());
  }
}

void CTemplateDatabaseSqlite::checkOpen() const {
  if (!m_db) Fail("Template database is closed.");
}

SQLite::Statement& CTemplateDatabaseSqlite::statement(const std::string& name) const {
  // The name must be a key of templateStatements; at throws for another one, where operator[]
  // would add a null pointer. There is one statement object per name, so a statement must not be
  // used again while its rows are still being read.
  return *m_statements.at(name);
}

// Serves insert and update alike, so both statements must know the parameters bound here. The
// locale comes from the object, not from the record.
void CTemplateDatabaseSqlite::bindTemplateRow(const TemplateRecord& record,
                                              SQLite::Statement& statement) const {
  try {
    // SQLite refuses to bind to a statement that is still running, and a reset alone keeps the old
    // values; clearing them keeps the previous record's data out of this row.
    statement.reset();
    statement.clearBindings();
    // insertTemplate sets the id to 0 and so leaves $rowid unbound; for an update validateTemplate
    // has made sure of an id above 0, which selects the row.
    if (record.id != 0) statement.bind("$rowid", static_cast<std::int64_t>(record.id));
    statement.bind("$locale", m_locale);
    statement.bind("$groupName", record.groupName);
    statement.bind("$name", record.name);
    if (record.description.empty()) {
      // Binding a name without a value binds NULL.
      statement.bind("$description");
    } else {
      statement.bind("$description", record.description);
    }
    if (record.keywords.empty()) {
      statement.bind("$keywords");
    } else {
      statement.bind("$keywords", record.keywords);
    }
    statement.bind("$source", record.source);
    // The three columns are filled or NULL together, since createTemplate judges by the latitude
    // alone. A point on the equator has latitude 0.0, which is not NULL, and so keeps its
    // location.
    if (record.hasLocation) {
      statement.bind("$location_description", record.location_description);
      statement.bind("$location_latitude", record.location_latitude);
      statement.bind("$location_longitude", record.location_longitude);
    } else {
      statement.bind("$location_description");
      statement.bind("$location_latitude");
      statement.bind("$location_longitude");
    }
    statement.bind("$timeCreated", static_cast<std::int64_t>(record.timeCreated));
    statement.bind("$timeModified", static_cast<std::int64_t>(record.timeModified));
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::bindTemplateRow");
  }
}

// The statement must stand on a row. Columns are found by name, so their order in the SELECT is
// free, but each name must be there. templateSvg is not filled: fetch it with getTemplateSvg
// before handing the record to updateTemplate, which refuses a blank one.
TemplateRecord CTemplateDatabaseSqlite::createTemplate(SQLite::Statement& statement) {
  try {
    TemplateRecord record;
    record.id = statement.getColumn("rowid").getInt64();
    record.groupName = Text(statement, "groupName");
    record.name = Text(statement, "name");
    record.source = Text(statement, "source");
    record.description = Text(statement, "description");
    record.keywords = Text(statement, "keywords");
    record.timeCreated = statement.getColumn("timeCreated").getInt64();
    record.timeModified = statement.getColumn("timeModified").getInt64();
    record.hasLocation = !statement.getColumn("location_latitude").isNull();
    if (record.hasLocation) {
      record.location_description = Text(statement, "location_description");
      record.location_latitude = statement.getColumn("location_latitude").getDouble();
      record.location_longitude = statement.getColumn("location_longitude").getDouble();
    }
    return record;
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::createTemplate");
  }
}

std::vector<TemplateRecord> CTemplateDatabaseSqlite::readTemplateRows(
    SQLite::Statement& statement) {
  std::vector<TemplateRecord> records;
  while (statement.executeStep()) records.push_back(createTemplate(statement));
  // Ends the read, which would otherwise hold its snapshot and keep checkpoints from completing.
  statement.reset();
  return records;
}

TemplateRecord CTemplateDatabaseSqlite::getTemplate(const TemplateRecord& record) {
  checkOpen();
  try {
    SQLite::Statement& st = statement("getTemplate");
    const StatementUse use(st);
    st.bind("$rowid", static_cast<std::int64_t>(record.id));
    // The default record's empty source is the sign for "no such row"; updateTemplate relies on
    // it.
    return st.executeStep() ? createTemplate(st) : TemplateRecord();
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::getTemplate");
  }
}

TemplateRecord CTemplateDatabaseSqlite::getTemplateBySource(const std::string& source) {
  checkOpen();
  try {
    SQLite::Statement& st = statement("getTemplateBySource");
    const StatementUse use(st);
    st.bind("$locale", m_locale);
    st.bind("$source", source);
    return st.executeStep() ? createTemplate(st) : TemplateRecord();
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::getTemplateBySource");
  }
}

std::string CTemplateDatabaseSqlite::getTemplateSvg(const TemplateRecord& record) {
  checkOpen();
  try {
    SQLite::Statement& st = statement("getTemplateDiagram");
    const StatementUse use(st);
    st.bind("$rowid", static_cast<std::int64_t>(record.id));
    // A missing row and a NULL text both answer an empty text.
    return st.executeStep() ? Text(st, "templateSvg") : std::string();
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::getTemplateSvg");
  }
}

std::vector<std::string> CTemplateDatabaseSqlite::getTemplateGroups() {
  checkOpen();
  try {
    SQLite::Statement& st = statement("getTemplateGroups");
    const StatementUse use(st);
    st.bind("$locale", m_locale);
    std::vector<std::string> groups;
    while (st.executeStep()) groups.push_back(Text(st, "groupName"));
    return groups;
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::getTemplateGroups");
  }
}

std::vector<std::string> CTemplateDatabaseSqlite::getTemplateSourcePaths() {
  checkOpen();
  try {
    SQLite::Statement& st = statement("getTemplateSourcePaths");
    const StatementUse use(st);
    st.bind("$locale", m_locale);
    std::vector<std::string> sources;
    while (st.executeStep()) sources.push_back(Text(st, "source"));
    return sources;
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::getTemplateSourcePaths");
  }
}

bool CTemplateDatabaseSqlite::doesGroupExist(const std::string& groupName) {
  checkOpen();
  try {
    SQLite::Statement& st = statement("groupExists");
    const StatementUse use(st);
    st.bind("$groupName", groupName);
    st.bind("$locale", m_locale);
    // The first row settles the answer; its content is not read.
    return st.executeStep();
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::doesGroupExist");
  }
}

// Throws for the first rule that is broken. It only checks: name, source and SVG are stored
// untrimmed.
void CTemplateDatabaseSqlite::validateTemplate(const TemplateRecord& record, bool isInsert) {
  static constexpr std::string_view kBlanks = " \t";
  // An insert may carry any id, because insertTemplate replaces it.
  if (!isInsert && record.id <= 0) Fail("Template with Id property not found.");
  if (trimChars(record.name, kBlanks).empty()) Fail("Template with name property not found.");
  if (trimChars(record.source, kBlanks).empty()) Fail("Template with source property not found.");
  if (trimChars(record.templateSvg, kBlanks).empty()) {
    Fail("Template with templateSvg property not found.");
  }
  if (record.timeCreated < 0)
    Fail("Template with timeCreated property must not be less than zero.");
  if (record.timeModified < 0) {
    Fail("Template with timeModified property must not be less than zero.");
  }
  if (record.hasLocation) {
    std::string message;
    // The latitude is tested first, so with both out of range its message is the one thrown.
    // Without hasLocation the coordinates are neither checked nor stored.
    if (!isValidLatitude(record.location_latitude, message) ||
        !isValidLongitude(record.location_longitude, message)) {
      Fail(message);
    }
  }
}

std::string CTemplateDatabaseSqlite::insertTemplate(TemplateRecord& record) {
  checkOpen();
  validateTemplate(record, true);
  try {
    // Declared before the statement guards, so it is destroyed after them. Each return or throw
    // before release undoes both inserts.
    RowWrite transaction(*m_db, "insertTemplate");
    // An id left from an earlier read would otherwise be bound as $rowid. The caller gets the new
    // id only through the result.
    record.id = 0;
    SQLite::Statement& row = statement("insertTemplate");
    const StatementUse rowUse(row);
    bindTemplateRow(record, row);
    if (row.exec() == 0) return {};
    // Must be read before the diagram is inserted, as that insert may change the connection's last
    // row id. The diagram gets the same id: row 7 has its SVG under 7, and the answer is "7".
    const std::int64_t id = m_db->getLastInsertRowid();
    SQLite::Statement& diagram = statement("insertTemplateDiagram");
    const StatementUse diagramUse(diagram);
    diagram.bind("$rowid", static_cast<std::int64_t>(id));
    diagram.bind("$templateSvg", record.templateSvg);
    if (diagram.exec() == 0) return {};
    transaction.release();
    return std::to_string(id);
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::insertTemplate");
  }
}

void CTemplateDatabaseSqlite::updateTemplate(const TemplateRecord& record) {
  checkOpen();
  validateTemplate(record, false);
  try {
    RowWrite transaction(*m_db, "updateTemplate");
    // For id 12 without a row, getTemplate gives a record with an empty source, and the update
    // fails before anything is written.
    if (getTemplate(record).source.empty()) Fail("Error updating invalid template document.");
    SQLite::Statement& row = statement("updateTemplate");
    const StatementUse rowUse(row);
    bindTemplateRow(record, row);
    // exec answers the number of changed rows.
    if (row.exec() > 0) {
      SQLite::Statement& diagram = statement("updateTemplateDiagram");
      const StatementUse diagramUse(diagram);
      diagram.bind("$rowid", static_cast<std::int64_t>(record.id));
      diagram.bind("$templateSvg", record.templateSvg);
      if (diagram.exec() > 0) {
        transaction.release();
        return;
      }
    }
    // The metadata must not be stored without the drawing they describe.
    Fail("Error updating invalid template document.");
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::updateTemplate");
  }
}

bool CTemplateDatabaseSqlite::deleteTemplate(const TemplateRecord& record) {
  checkOpen();
  try {
    SQLite::Statement& st = statement("deleteTemplate");
    const StatementUse use(st);
    st.bind("$rowid", static_cast<std::int64_t>(record.id));
    // False means that the id had no row; a failure throws. A single statement is atomic by
    // itself, so no RowWrite is needed.
    return st.exec() > 0;
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::deleteTemplate");
  }
}

void CTemplateDatabaseSqlite::beginBatch() {
  checkOpen();
  try {
    // SQLite does not nest BEGIN: a second beginBatch before commitBatch throws. Closing the
    // connection with a batch open rolls the batch back.
    m_db->exec("BEGIN");
  } catch (const SQLite::Exception& e) {
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::beginBatch");
  }
}

void CTemplateDatabaseSqlite::commitBatch() {
  checkOpen();
  try {
    m_db->exec("COMMIT");
  } catch (const SQLite::Exception& e) {
    // A batch that cannot be committed is given up, so that the connection does not stay in it.
    if (sqlite3_get_autocommit(m_db->getHandle()) == 0) {
      try {
        m_db->exec("ROLLBACK");
      } catch (const SQLite::Exception&) {
        // The commit's error is the one reported.
      }
    }
    FailSqlite(e, "tdb::CTemplateDatabaseSqlite::commitBatch");
  }
}

}  // namespace tdb
