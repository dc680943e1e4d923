// The JSON texts of the editor page and the dialogs: template lists and group names, written
// with RapidJSON's pretty writer at its defaults into one buffer.
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <vector>

#include "templates/TemplateDatabaseAccess.h"
#include "templates/TemplateDatabaseSqlite.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;
using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// The SQL sorts by name before it cuts, so a group with more rows than this loses the names at the
// end of the order.
constexpr std::int32_t kGroupRowLimit = 10000;

// The explicit length keeps a text with an embedded NUL whole.
void WriteString(Writer& writer, const std::string& text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void WriteMember(Writer& writer, const char* name, const std::string& value) {
  writer.Key(name);
  WriteString(writer, value);
}

// Call it after the closing EndArray; the copy outlives the caller's local buffer.
std::string TextOf(const rapidjson::StringBuffer& buffer) {
  return {buffer.GetString(), buffer.GetSize()};
}

// Keeps the order of the rows and writes "[]" for none, so an empty result still differs from the
// empty string the callers return on failure.
std::string TemplateListJson(const std::vector<tdb::TemplateRecord>& rows) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartArray();
  for (const tdb::TemplateRecord& row : rows) {
    writer.StartObject();
    // Written as a string, id 42 gives "42"; a 64-bit id above 2^53 would lose digits in a reader
    // that holds numbers as doubles.
    WriteMember(writer, "templateId", std::to_string(row.id));
    WriteMember(writer, "name", row.name);
    WriteMember(writer, "description", row.description);
    WriteMember(writer, "keywords", row.keywords);
    writer.EndObject();
  }
  writer.EndArray();
  return TextOf(buffer);
}

}  // namespace

// Adds to whatever the set already holds. The error is written only on failure and not cleared on
// success, so callers pass in an empty one.
void CTemplateDatabaseAccess::CollectTemplateGroups(std::set<std::string>& groups,
                                                    std::string& error) {
  const Lock lock(m_mutex);
  try {
    for (std::string& group : Storage().getTemplateGroups()) groups.insert(std::move(group));
  } catch (const std::exception& e) {
    error = e.what();
  }
}

// A failure still returns "[]", so only the error tells it from a catalogue without groups. The
// set gives byte order: "Zoo" comes before "apple".
std::string CTemplateDatabaseAccess::TemplateGroupsJson(std::string& error) {
  std::set<std::string> groups;
  CollectTemplateGroups(groups, error);
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartArray();
  for (const std::string& group : groups) WriteString(writer, group);
  writer.EndArray();
  return TextOf(buffer);
}

// Rows stay nearest first. A coordinate out of range throws in the search, which sets the error
// here and returns an empty string.
std::string CTemplateDatabaseAccess::TemplatesByLocationJson(double latitude, double longitude,
                                                             std::string& error) {
  const Lock lock(m_mutex);
  try {
    return TemplateListJson(Storage().findTemplatesByLocation(latitude, longitude));
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
}

// An empty group lists the templates of all groups, because SearchTemplatesJson takes it as no
// restriction.
std::string CTemplateDatabaseAccess::TemplatesInGroupJson(const std::string& group,
                                                          std::string& error) {
  return SearchTemplatesJson({}, group, kGroupRowLimit, error);
}

std::string CTemplateDatabaseAccess::SearchTemplatesJson(const std::string& text,
                                                         const std::string& group, int rowLimit,
                                                         std::string& error) {
  const Lock lock(m_mutex);
  try {
    tdb::CTemplateDatabaseSqlite& storage = Storage();
    // A group that does not exist gives "[]" without an error, as does a search that ends in
    // SQLite's generic error. SQLite takes a negative rowLimit as no limit.
    return TemplateListJson(group.empty() ? storage.findAllTemplates(text, rowLimit)
                                          : storage.findTemplates(group, text, rowLimit));
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
}
