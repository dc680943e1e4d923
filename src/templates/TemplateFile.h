// Template files: the metadata element inside an SVG diagram ("/svg/metadata/template" with the
// optional "/svg/metadata/location"), a plain SVG file turned into a template, and the file times
// a template's row records. Paths are UTF-8 in the stored form (either separator).
#pragma once

#include <cstdint>
#include <string>

#include "templates/TemplateFileMetadata.h"

namespace fw {
class XmlDocument;
}

// Results of the template files and of the database access layer.
enum TemplateResult : int {
  kTemplateOk = 0,
  kTemplateScanFailed = 1,    // the orphan scan stopped on an error
  kTemplateNotSaved = 4,      // the metadata was added but the file could not be saved
  kTemplateNotLoaded = 5,     // the file could not be loaded as XML
  kTemplateStorageError = 6,  // the storage failed; its text is in the error text
};

// Loads the file and fills the record. A file without a template element gains one (group: the
// argument, or the name of the file's folder; name: the file name without extension) and is
// saved over itself; the record then takes the name and the folder's name. A read-only file is
// not replaced: 4, with the record filled all the same. 5 when the file does not load; a file
// without a root element gives 0 and leaves the record alone.
[[nodiscard]] int ReadTemplateFile(const std::string& path, TemplateFileMetadata& metadata,
                                   const std::string& group);
// The attributes of the document's template and location elements into the record; false, with
// the record unchanged, when there is no template element. The document's position stays.
[[nodiscard]] bool ReadTemplateMetadata(const fw::XmlDocument& document,
                                        TemplateFileMetadata& metadata);

// Whole seconds since 1970-01-01 UTC; 0 when the path cannot be read.
[[nodiscard]] std::int64_t GetFileModifiedTime(const std::string& path);
// The birth time where the file system keeps one, else the modification time.
[[nodiscard]] std::int64_t GetFileCreatedTime(const std::string& path);
