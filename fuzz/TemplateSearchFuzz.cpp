// Fuzz target of the template text searches: the bytes after the first are a search text, run
// through findAllTemplates and findTemplates on a small catalogue under an English and another
// locale; the first byte picks the row limit. No search may fail (a text FTS5 cannot parse
// finds nothing), and none may return more rows than asked for or a row without its source.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzTempFolder.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateRecord.h"

namespace {

tdb::TemplateRecord Record(const char* name, const char* group, const char* description) {
  tdb::TemplateRecord record;
  record.name = name;
  record.groupName = group;
  record.description = description;
  record.keywords = "fuzz";
  record.source = std::string("C:\\Templates\\") + group + "\\" + name + ".svg";
  record.templateSvg = "<svg/>";
  return record;
}

tdb::CTemplateDatabaseSqlite& Catalogue(const std::string& locale) {
  static const fuzz::TempFolder folder("TemplateSearchFuzz");
  static tdb::CTemplateDatabaseSqlite english;
  static tdb::CTemplateDatabaseSqlite other;
  static const bool filled = [] {
    english.open((folder.Path() / "en").string(), "en-US");
    other.open((folder.Path() / "de").string(), "de-DE");
    for (auto* db : {&english, &other}) {
      for (auto record :
           {Record("fire truck", "Vehicles", "red engine"), Record("ladder", "Vehicles", "aerial"),
            Record("50% grade", "Streets", "steep \"hill\""), Record("a_b sign", "Signs", "n/s"),
            Record("Stra\xc3\x9f"
                   "e",
                   "Streets", "OR AND NOT")}) {
        (void)db->insertTemplate(record);
      }
    }
    return true;
  }();
  (void)filled;
  return locale == "en-US" ? english : other;
}

void Check(const std::vector<tdb::TemplateRecord>& found, std::int32_t limit) {
  if (limit >= 0 && found.size() > static_cast<std::size_t>(limit)) __builtin_trap();
  for (const auto& record : found) {
    if (record.source.empty()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::int32_t limit = static_cast<std::int32_t>(data[0] % 8) - 1;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const char* locale : {"en-US", "de-DE"}) {
    auto& db = Catalogue(locale);
    try {
      Check(db.findAllTemplates(text, limit), limit);
      Check(db.findTemplates("vehicles", text, limit), limit);
      Check(db.findTemplates(text, text, limit), limit);
    } catch (const std::exception&) {
      __builtin_trap();
    }
  }
  return 0;
}
