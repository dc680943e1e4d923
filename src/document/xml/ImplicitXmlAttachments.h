// The attachments of a case in the implicit case XML: "attachmentList" written from the case's
// attachment collection, with the bytes as base64 "bits" or as files in a side folder, and read
// into a new case, where each attachment is added afresh under a new GUID.
//
// Writing: images (kinds 10, then 12, each by display order), then other files (11) and custom
// lists (13) as the filter type selects ("formOnly" writes no list). A file whose base64 text
// would have kMaxBitsText characters or more is left out, judged on its size before it is read.
// Side-folder names are unique for every kind; "filename" names the file actually written there.
//
// Reading: "filename" must be a bare name whose path stays in the source folder, else the
// attachment is skipped and reported. "parentDir" counts only inside the program's temporary
// folder or the XML file's own folder (canonical paths), else report 41032. Decoded bytes are
// written only into a folder of the program's temporary folder; only such a folder, or a
// "parentDir" named "tmp!..." inside it, is removed afterwards. "annotations" decode under a
// bound into one drawing; a damaged block keeps the attachment's drawing and is reported.
#pragma once

#include <cstdint>
#include <string>

class CDravelinDoc;
class CXmlWriter;
class kBroadcastResources;
namespace fw {
class XmlStreamReader;
}

namespace document {

class ImplicitXmlAttachments {
 public:
  // Base64 texts of this many characters or more are left out (and refused when read).
  static constexpr std::uint64_t kMaxBitsText = 100000000;
  // Largest "annotations" text read.
  static constexpr std::size_t kMaxAnnotationsText = std::size_t{64} * 1024 * 1024;

  // The length of the base64 text of a file of that many bytes: CR LF first, after every 64
  // characters and after a padded last group.
  [[nodiscard]] static std::uint64_t Base64TextLength(std::uint64_t bytes);

  // kAttachColl::DravelinStoreToImplicitXml: the document's attachments at the writer's level.
  static void DravelinStoreToImplicitXml(CDravelinDoc& doc, CXmlWriter& writer,
                                         kBroadcastResources& context, bool external,
                                         const std::wstring& filterType);
  // kAttachColl::DravelinLoadFromImplicitXml: the reader stands on "attachmentList"; the
  // context's map1 receives old to new GUIDs. xmlFolder is the folder of the XML file. The
  // report text is set for every attachment not imported.
  static void DravelinLoadFromImplicitXml(CDravelinDoc& doc, fw::XmlStreamReader& reader,
                                          kBroadcastResources& context,
                                          const std::wstring& xmlFolder, std::wstring& report);
  // The reader stands on "bits": when writing is allowed the base64 text is decoded into a new
  // file at the target (piece by piece; a text of kMaxBitsText characters or more, or one with
  // a character outside the alphabet, fails); a file at the target becomes a new attachment,
  // whose GUID is answered. The file goes afterwards unless keepFile.
  static bool ProcessBits(CDravelinDoc& doc, fw::XmlStreamReader& reader,
                          const std::wstring& target, bool writeAllowed, bool keepFile,
                          std::wstring& newGuid, std::wstring& error);
  // Whether a "filename" is a bare name (no separator, not "." or "..", no NUL).
  [[nodiscard]] static bool IsBareFileName(const std::wstring& name);
  // Whether the folder (canonical) lies in the base (canonical), or is it.
  [[nodiscard]] static bool LiesIn(const std::wstring& folder, const std::wstring& base);
};

}  // namespace document
