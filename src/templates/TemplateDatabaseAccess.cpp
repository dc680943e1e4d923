// Opening and closing the catalogue, template files to rows, and the reads by id.
#include "templates/TemplateDatabaseAccess.h"

#include <cstdlib>
#include <stdexcept>

#include "foundation/FileUtil.h"
#include "foundation/GlobalUtil.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateFile.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// An absent attribute and an empty one both give an empty text, so a template without "skeywords"
// is stored with empty keywords and is no error.
std::string Attribute(const std::map<std::string, std::string>& attributes, const char* name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

// atof's reading: blanks, sign, digits with a point, exponent; 0 without a number.
double DecimalOf(const std::string& text) {
  return fw::LeadingDecimalSaturated(fw::Utf8ToWide(text));
}

// atoll's reading: blanks, sign, digits; 0 without digits.
std::int64_t IdOf(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// The id is not filled in: InsertTemplateRow passes the record on as it is, while
// UpdateTemplateRow sets the id afterwards. Both rely on sourceFile being final by now, because
// the row's path and both of its times come from it.
tdb::TemplateRecord RowOf(const TemplateFileMetadata& metadata) {
  tdb::TemplateRecord record;
  record.groupName = Attribute(metadata.templateAttributes, "sgroup");
  record.name = Attribute(metadata.templateAttributes, "sname");
  record.description = Attribute(metadata.templateAttributes, "sdescription");
  record.keywords = Attribute(metadata.templateAttributes, "skeywords");
  record.source = metadata.sourceFile;
  // One location attribute is enough to count as a location. With just "nlatitude" = "51.5" the
  // row gets latitude 51.5, longitude 0 and an empty description, since a missing number is read
  // as 0.
  record.hasLocation = !metadata.locationAttributes.empty();
  if (record.hasLocation) {
    record.location_description = Attribute(metadata.locationAttributes, "sdescription");
    record.location_latitude = DecimalOf(Attribute(metadata.locationAttributes, "nlatitude"));
    record.location_longitude = DecimalOf(Attribute(metadata.locationAttributes, "nlongitude"));
  }
  record.templateSvg = metadata.svgText;
  // The times are those of the file on disk, not of the database write, so the file named by
  // sourceFile is looked up again here.
  record.timeModified = GetFileModifiedTime(metadata.sourceFile);
  record.timeCreated = GetFileCreatedTime(metadata.sourceFile);
  return record;
}

// A record that carries nothing but the key, for the storage calls that take a whole record. The
// id text "12x" gives 12, a text without digits gives 0, and a number too large for 64 bits is
// clamped by strtoll.
tdb::TemplateRecord IdRecord(const std::string& templateId) {
  tdb::TemplateRecord record;
  record.id = IdOf(templateId);
  return record;
}

}  // namespace

// Defined here and not in the header because the header only forward-declares the storage class;
// unique_ptr needs the complete type wherever it may destroy the object.
CTemplateDatabaseAccess::CTemplateDatabaseAccess() = default;

CTemplateDatabaseAccess::~CTemplateDatabaseAccess() { CloseDatabase(); }

// Call it with m_mutex held and inside a try block: the reference is valid only until
// CloseDatabase resets the pointer, and the callers turn the exception for a closed database into
// their error text.
tdb::CTemplateDatabaseSqlite& CTemplateDatabaseAccess::Storage() const {
  if (!m_storage) throw std::runtime_error("Template database is closed.");
  return *m_storage;
}

void CTemplateDatabaseAccess::OpenDatabase(const std::string& folder, std::string& error) {
  const Lock lock(m_mutex);
  // A storage object left by an earlier call ends this one, even when that call failed to make the
  // folder or to open the database. Another attempt needs CloseDatabase first.
  if (m_storage) return;
  m_storage = std::make_unique<tdb::CTemplateDatabaseSqlite>();
  if (folder.empty() || !FileUtil::EnsureDir(fw::FileNameToWide(folder))) {
    error = "Error creating the template database directory: " + folder;
    return;
  }
  try {
    // The error is written in the handler alone, so a text the caller passed in survives a
    // successful open. Callers that test error afterwards must start with an empty one.
    m_storage->open(folder, fw::WideToUtf8(GlobalUtil::GetSystemLocaleName()));
  } catch (const std::exception& e) {
    error = e.what();
  }
}

void CTemplateDatabaseAccess::CloseDatabase() {
  const Lock lock(m_mutex);
  if (!m_storage) return;
  m_storage->close();
  m_storage.reset();
}

// The mutex is recursive because operations here call each other with it held, as this one does
// with CloseDatabase.
void CTemplateDatabaseAccess::DeleteDatabase(const std::string& folder, std::string& error) {
  const Lock lock(m_mutex);
  CloseDatabase();
  // A text already in error on entry stops the removal, but the database has been closed by then.
  if (!error.empty()) return;
  try {
    // A static call, since the storage object is gone after CloseDatabase. Closing comes first so
    // that the files are no longer in use when the folder is removed.
    tdb::CTemplateDatabaseSqlite::removeDatabaseDirectory(folder);
  } catch (const std::exception& e) {
    error = e.what();
  }
}

// Takes no lock for the whole sequence itself; its callers hold m_mutex, which keeps another
// thread from adding the same source between the lookup and the write.
int CTemplateDatabaseAccess::PutMetadata(TemplateFileMetadata& metadata, std::string& error) {
  std::string lookupError;
  const std::string id = FindTemplateId(metadata.sourceFile, lookupError);
  // FindTemplateId returns an empty id both for a missing row and for a failure. Without this test
  // a failed lookup would pass for a new file and lead to an insert.
  if (!lookupError.empty()) {
    error = lookupError;
    return kTemplateStorageError;
  }
  if (id.empty()) return InsertTemplateRow(metadata, error);
  metadata.templateId = id;
  return UpdateTemplateRow(metadata, error);
}

int CTemplateDatabaseAccess::PutTemplateFile(const std::string& path, const std::string& group,
                                             std::string& error) {
  const Lock lock(m_mutex);
  TemplateFileMetadata metadata;
  const int result = ReadTemplateFile(path, metadata, group);
  if (result != kTemplateOk) return result;
  return PutMetadata(metadata, error);
}

int CTemplateDatabaseAccess::PutConvertedTemplate(const std::string& source,
                                                  const std::string& converted,
                                                  std::string& error) {
  const Lock lock(m_mutex);
  TemplateFileMetadata metadata;
  // No group is handed over here, unlike in PutTemplateFile.
  const int result = ReadTemplateFile(converted.empty() ? source : converted, metadata, {});
  if (result != kTemplateOk) return result;
  // Must come before PutMetadata, which finds the row by this path. For source "a.kvd" and
  // converted "a.svg", the texts come from "a.svg", but the row is found and stored under "a.kvd"
  // with the times of "a.kvd".
  metadata.sourceFile = source;
  return PutMetadata(metadata, error);
}

// The result is all the caller learns of a failure: the error text stays in a local variable. The
// lock spans the read of the old row and the update, so no other operation here can change the row
// in between.
bool CTemplateDatabaseAccess::UpdateTemplateFromMarkup(const std::string& templateId,
                                                       const fw::XmlDocument& document) {
  const Lock lock(m_mutex);
  TemplateFileMetadata metadata;
  if (!ReadTemplateMetadata(document, metadata)) return true;
  metadata.templateId = templateId;
  std::string error;
  // The document does not know its file, so the path is taken from the stored row; the update
  // writes the whole record, and the path has to be carried over.
  metadata.sourceFile = GetTemplateRecord(templateId, error).source;
  if (!error.empty()) return false;
  metadata.svgText = fw::WideToUtf8(document.GetDoc());
  return UpdateTemplateRow(metadata, error) == kTemplateOk;
}

std::string CTemplateDatabaseAccess::FindTemplateId(const std::string& source, std::string& error) {
  const Lock lock(m_mutex);
  try {
    const tdb::TemplateRecord record = Storage().getTemplateBySource(source);
    // The storage reports a missing row as a record with an empty source, so the source is tested
    // and not the id.
    return record.source.empty() ? std::string() : std::to_string(record.id);
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
}

int CTemplateDatabaseAccess::InsertTemplateRow(const TemplateFileMetadata& metadata,
                                               std::string& error) {
  const Lock lock(m_mutex);
  try {
    tdb::TemplateRecord record = RowOf(metadata);
    // An empty result means that nothing was written, which the storage does not report by an
    // exception; it is turned into an error here.
    if (Storage().insertTemplate(record).empty()) {
      error = "Error inserting template document: no row was written for " + metadata.sourceFile;
      return kTemplateStorageError;
    }
    return kTemplateOk;
  } catch (const std::exception& e) {
    error = e.what();
    return kTemplateStorageError;
  }
}

int CTemplateDatabaseAccess::UpdateTemplateRow(const TemplateFileMetadata& metadata,
                                               std::string& error) {
  const Lock lock(m_mutex);
  try {
    tdb::TemplateRecord record = RowOf(metadata);
    record.id = IdOf(metadata.templateId);
    // The id alone selects the row, so metadata.templateId must be set by the caller, as
    // PutMetadata and UpdateTemplateFromMarkup do.
    Storage().updateTemplate(record);
    return kTemplateOk;
  } catch (const std::exception& e) {
    error = e.what();
    return kTemplateStorageError;
  }
}

int CTemplateDatabaseAccess::DeleteTemplateRow(const std::string& templateId, std::string& error) {
  const Lock lock(m_mutex);
  try {
    (void)Storage().deleteTemplate(IdRecord(templateId));
    // The result of the delete is dropped: kTemplateOk says that the storage did not throw, not
    // that a row was there.
    return kTemplateOk;
  } catch (const std::exception& e) {
    error = e.what();
    return kTemplateStorageError;
  }
}

tdb::TemplateRecord CTemplateDatabaseAccess::GetTemplateRecord(const std::string& templateId,
                                                               std::string& error) {
  const Lock lock(m_mutex);
  try {
    return Storage().getTemplate(IdRecord(templateId));
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
}

std::wstring CTemplateDatabaseAccess::GetTemplateSource(const std::string& templateId,
                                                        std::string& error) {
  // Needs no lock of its own: GetTemplateRecord locks for the read and hands back a copy.
  return fw::Utf8ToWide(GetTemplateRecord(templateId, error).source);
}

std::wstring CTemplateDatabaseAccess::ReadTemplateSvg(const std::string& templateId,
                                                      std::string& error) {
  const Lock lock(m_mutex);
  try {
    return fw::Utf8ToWide(Storage().getTemplateSvg(IdRecord(templateId)));
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
}
