// The text searches of the template catalogue: in all groups or in one, ranked full-text hits
// first, then names that begin with the text, then names that contain it.
#include <SQLiteCpp/Exception.h>

#include <stdexcept>

#include "templates/StatementUse.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateStatements.h"
#include "templates/TemplateText.h"

namespace tdb {
namespace {

// SQLite's generic error, which FTS5 gives for a query it cannot parse.
constexpr int kGenericError = 1;

void BindSearchText(SQLite::Statement& statement, const std::string& text) {
  statement.bind("$query", buildMatchQuery(text));
  statement.bind("$startsWith", likeStartsWith(text));
  statement.bind("$contains", likeContains(text));
  statement.bind("$likeEscapeChar", likeEscapeChar);
}

}  // namespace

SQLite::Statement& CTemplateDatabaseSqlite::searchStatement(const std::string& name) const {
  // English locales search the index with Porter stemming.
  return statement(m_locale.compare(0, 2, "en") == 0 ? name + "_en" : name);
}

std::vector<TemplateRecord> CTemplateDatabaseSqlite::findAllTemplates(const std::string& text,
                                                                      std::int32_t rowLimit) {
  checkOpen();
  try {
    SQLite::Statement& st =
        text.empty() ? statement("getAllTemplates") : searchStatement("searchAllTemplates");
    const StatementUse use(st);
    if (!text.empty()) BindSearchText(st, text);
    st.bind("$locale", m_locale);
    st.bind("$rowLimit", rowLimit);
    return readTemplateRows(st);
  } catch (const SQLite::Exception& e) {
    if (e.getErrorCode() == kGenericError) return {};
    throw std::runtime_error(
        formatSqliteError(e, "tdb::CTemplateDatabaseSqlite::findAllTemplates"));
  }
}

std::vector<TemplateRecord> CTemplateDatabaseSqlite::findTemplates(const std::string& groupName,
                                                                   const std::string& text,
                                                                   std::int32_t rowLimit) {
  if (!doesGroupExist(groupName)) return {};
  try {
    SQLite::Statement& st =
        text.empty() ? statement("getGroupTemplates") : searchStatement("searchGroupTemplates");
    const StatementUse use(st);
    if (!text.empty()) BindSearchText(st, text);
    st.bind("$rowLimit", rowLimit);
    st.bind("$groupName", groupName);
    st.bind("$locale", m_locale);
    return readTemplateRows(st);
  } catch (const SQLite::Exception& e) {
    if (e.getErrorCode() == kGenericError) return {};
    throw std::runtime_error(formatSqliteError(e, "tdb::CTemplateDatabaseSqlite::findTemplates"));
  }
}

}  // namespace tdb
