// The schema and statement texts of the template catalogue.
#include "templates/TemplateStatements.h"

namespace tdb {

const std::string templateDbFileName = "svgTemplates.db";
// Must stay the character that escapeLike puts before "%", "_" and itself, and a single one, as
// SQLite's ESCAPE demands: "50%" is searched as "50/%".
const std::string likeEscapeChar = "/";

// Both full-text tables index the same rows, one with Porter stemming, and read their column texts
// from template. The triggers keep them in step: FTS5's 'delete' command needs the old values
// exactly as they were indexed, so an update removes the old entry before it adds the new one.
// Deleting a template also deletes its diagram row, but inserting one does not create it. NOCASE
// makes locale, groupName and source compare without regard to ASCII case, so the unique index
// takes "A.svg" and "a.svg" as one source. The last statement stores the schema version in info.
const std::string templateSchema = R"sql(
CREATE TABLE template (
    rowid INTEGER PRIMARY KEY,
    locale TEXT COLLATE NOCASE,
    groupName TEXT COLLATE NOCASE,
    name TEXT,
    description TEXT,
    keywords TEXT,
    source TEXT COLLATE NOCASE,
    location_description TEXT,
    location_latitude REAL,
    location_longitude REAL,
    timeCreated INTEGER,
    timeModified INTEGER
);
CREATE INDEX groupNameIndex ON template (locale, groupName);
CREATE UNIQUE INDEX sourceIndex ON template (source);
CREATE INDEX locationIndex ON template (location_latitude);
CREATE TABLE templateDiagram (
    rowid INTEGER PRIMARY KEY,
    templateSvg TEXT
);
CREATE VIRTUAL table templateFTS_en USING fts5(
    name, description, keywords,
    content='template', content_rowid='rowid', tokenize='porter unicode61'
);
CREATE VIRTUAL table templateFTS USING fts5(
    name, description, keywords,
    content='template', content_rowid='rowid', tokenize='unicode61'
);
CREATE TRIGGER templateInsertTrigger AFTER INSERT ON template BEGIN
    INSERT INTO templateFTS_en (rowid, name, description, keywords)
        VALUES (new.rowid, new.name, new.description, new.keywords);
    INSERT INTO templateFTS (rowid, name, description, keywords)
        VALUES (new.rowid, new.name, new.description, new.keywords);
END;
CREATE TRIGGER templateDeleteTrigger AFTER DELETE ON template BEGIN
    INSERT INTO templateFTS_en (templateFTS_en, rowid, name, description, keywords)
        VALUES ('delete', old.rowid, old.name, old.description, old.keywords);
    INSERT INTO templateFTS (templateFTS, rowid, name, description, keywords)
        VALUES ('delete', old.rowid, old.name, old.description, old.keywords);
    DELETE FROM templateDiagram WHERE rowid = old.rowid;
END;
CREATE TRIGGER templateUpdateTrigger AFTER UPDATE ON template BEGIN
    INSERT INTO templateFTS_en (templateFTS_en, rowid, name, description, keywords)
        VALUES ('delete', old.rowid, old.name, old.description, old.keywords);
    INSERT INTO templateFTS_en (rowid, name, description, keywords)
        VALUES (new.rowid, new.name, new.description, new.keywords);
    INSERT INTO templateFTS (templateFTS, rowid, name, description, keywords)
        VALUES ('delete', old.rowid, old.name, old.description, old.keywords);
    INSERT INTO templateFTS (rowid, name, description, keywords)
        VALUES (new.rowid, new.name, new.description, new.keywords);
END;
CREATE TABLE IF NOT EXISTS info (
    schemaVersion INTEGER
);
)sql" + std::string("INSERT INTO info VALUES ( ") +
                                   std::to_string(kTemplateSchemaVersion) + " );";

// INSERT pairs these by position with templateValueParams, so both lists must keep the same order.
// The rowid is left out and SQLite assigns it.
const std::string templateColumns =
    "locale,groupName,name,description,keywords,source,location_description,location_latitude,"
    "location_longitude,timeModified,timeCreated";

// The two times come in the opposite order to the table's own columns, so a row from this list and
// one from "SELECT *" agree by column name, not by position.
const std::string templateRowColumns = "rowid," + templateColumns;

const std::string templateValueParams =
    "$locale,$groupName,$name,$description,$keywords,$source,$location_description,"
    "$location_latitude,$location_longitude,$timeModified,$timeCreated";

// Uses the parameter names of templateValueParams, so the same bindings fit insert and update,
// which adds $rowid. A parameter left unbound writes NULL over the stored value.
const std::string templateAssignments =
    "     locale = $locale,"
    "     groupName = $groupName,"
    "     name = $name,"
    "     description = $description,"
    "     keywords = $keywords,"
    "     source = $source,"
    "     location_description = $location_description,"
    "     location_latitude = $location_latitude,"
    "     location_longitude = $location_longitude,"
    "     timeModified = $timeModified,"
    "     timeCreated = $timeCreated";

namespace {

// The ranked union of the text searches over one full-text table, optionally within a group.
// CROSS JOIN keeps the full-text table the outer loop: without statistics SQLite's planner would
// otherwise run the full-text query once per template of the locale (35x slower on 10,000).
std::string RankedUnion(const std::string& fts, bool inGroup) {
  // This text goes into all three branches. A named parameter that occurs repeatedly is one
  // parameter to SQLite, so $locale and $groupName are bound once.
  const std::string where = inGroup
                                ? "WHERE template.locale = $locale\nAND groupName = $groupName\n"
                                : "WHERE template.locale = $locale\n";
  // FTS5 ranks are small numbers, lower for better hits, so 1e8 and 2e8 put the two name searches
  // behind them. For "map" in templateFTS, "Map of Rome" is a full-text hit, "Mapping" gets 1e8
  // and "Roadmap" 2e8. "Map of Rome" also begins with the text; UNION keeps both rows because
  // their ranks differ, and the outer DISTINCT, which leaves rank out, folds them into one.
  return "SELECT DISTINCT " + templateRowColumns +
         "\n FROM (\n"
         "SELECT template.*, rank\n"
         "FROM " +
         fts + " CROSS JOIN template ON template.rowid = " + fts + ".rowid\n" + where + "AND " +
         fts +
         " MATCH $query\n"
         "UNION\n"
         "SELECT template.*, 1e8 as rank\n"
         "FROM template\n" +
         where +
         "AND template.name LIKE $startsWith ESCAPE $likeEscapeChar\n"
         "UNION\n"
         "SELECT template.*, 2e8 as rank\n"
         "FROM template\n" +
         where +
         "AND template.name LIKE $contains ESCAPE $likeEscapeChar\n"
         ")\n"
         "ORDER BY rank ASC, name ASC\n"
         "LIMIT $rowLimit";
}

}  // namespace

// Must stay below the strings it is built from: objects in one file are initialised in order of
// definition. The keys are the names the database code asks for, and searchStatement appends
// "_en", so each search needs both forms. Listings for an empty text have no $query or pattern
// parameters, so those are bound only for searches. Deleting by source ignores the locale, as a
// source is unique across all locales. The location query includes its bounds, drops rows whose
// coordinates are NULL and has no order of its own; findTemplatesByLocation sorts afterwards, so
// $rowLimit does not favour the nearest.
const std::map<std::string, std::string> templateStatements = {
    {"insertTemplate",
     "INSERT INTO template (" + templateColumns + ") VALUES (" + templateValueParams + ")"},
    {"insertTemplateDiagram",
     "INSERT INTO templateDiagram (rowid, templateSvg) VALUES ($rowid, $templateSvg)"},
    {"updateTemplate", "UPDATE template SET " + templateAssignments + " WHERE rowid = $rowid"},
    {"updateTemplateDiagram",
     "UPDATE templateDiagram SET templateSvg = $templateSvg WHERE rowid = $rowid"},
    {"deleteTemplate", "DELETE FROM template WHERE rowid = $rowid"},
    {"deleteTemplateBySource", "DELETE FROM template WHERE source = $source"},
    {"groupExists",
     "SELECT 1 FROM template WHERE groupName = $groupName AND locale = $locale LIMIT 1"},
    {"getTemplateGroups",
     "SELECT groupName FROM template WHERE locale = $locale GROUP BY groupName ORDER BY "
     "groupName ASC"},
    {"getTemplate", "SELECT * FROM template WHERE rowid = $rowid"},
    {"getTemplateDiagram", "SELECT templateSvg FROM templateDiagram WHERE rowid = $rowid"},
    {"getTemplateBySource", "SELECT * FROM template WHERE locale = $locale AND source = $source"},
    {"getTemplateSourcePaths",
     "SELECT source from template WHERE locale = $locale ORDER BY source ASC"},
    {"getAllTemplates",
     "SELECT * FROM template\n"
     "WHERE locale = $locale\n"
     "ORDER BY name ASC, groupName ASC\n"
     "LIMIT $rowLimit"},
    {"getGroupTemplates",
     "SELECT * FROM template\n"
     "WHERE locale = $locale AND groupName = $groupName\n"
     "ORDER BY name ASC, groupName ASC\n"
     "LIMIT $rowLimit"},
    {"searchAllTemplates", RankedUnion("templateFTS", false)},
    {"searchAllTemplates_en", RankedUnion("templateFTS_en", false)},
    {"searchGroupTemplates", RankedUnion("templateFTS", true)},
    {"searchGroupTemplates_en", RankedUnion("templateFTS_en", true)},
    {"getTemplatesByLocation",
     "SELECT template.*\n"
     "FROM template\n"
     "WHERE template.locale = $locale\n"
     "AND location_latitude >= $minLatitude AND location_latitude <= $maxLatitude\n"
     "AND location_longitude >= $minLongitude AND location_longitude <= $maxLongitude\n"
     "LIMIT $rowLimit"},
};

}  // namespace tdb
