// The catalogue's schema script, the column lists statements are composed of, and the named
// statements the database prepares once per opening.
#pragma once

#include <map>
#include <string>

namespace tdb {

// The schema version the script creates and the info table must name.
inline constexpr int kTemplateSchemaVersion = 1;

// "svgTemplates.db": the database file inside its folder.
extern const std::string templateDbFileName;
// "/": the escape character of the name patterns.
extern const std::string likeEscapeChar;

// Run in one call on a new database.
extern const std::string templateSchema;

extern const std::string templateColumns;
extern const std::string templateRowColumns;
extern const std::string templateValueParams;
extern const std::string templateAssignments;

// Statement name -> SQL with "$" parameters.
extern const std::map<std::string, std::string> templateStatements;

}  // namespace tdb
