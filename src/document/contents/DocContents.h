// The "Contents" archive of a case document and its single-file archives: the header, the
// workbook, the attachments of older versions and the property block, loaded or stored according
// to the archive; whole documents written to plain files go to memory first and replace the
// target in one step, so a failure leaves the old file. A header that is not the family's is a
// failed load, not an empty document.
//
// "Contents" layout:
//   header          CDravelinDocHdr (document/DocHdr.h): archive version (163 written), the
//                   saving product and its capabilities, the template metadata as its text
//   workbook        the kWrkBk object
//   attachments     the attachment collection, only in versions before 115 (later ones keep
//                   the attachments in the "Attachments" storage)
//   property block  a byte (archive value follows when 1) and the 32-bit archive value, a byte
//                   (property map follows when 1) and the map in its stored bucket order; read
//                   only from versions that wrote it (8 for Stradel Rira, 106 for Visquel, else
//                   110)
// A store stamps the version that created the document (once) and the one that last saved it,
// and takes the lasso views from the case's formset master (0 without one).
#pragma once

#include <string>

#include "document/DravelinDoc.h"

namespace document {

class DocContents {
 public:
  DocContents(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // Loads (0 for an invalid header, else its version) or stores (163) according to the archive.
  int SerializeContents(fw::Archive& archive);
  // The archive value and the document properties, when the product writes them.
  void SerializePropertyBlock(fw::Archive& archive);
  // A single-file archive of the product family; an ".xml" path stores the case's XmlContent.
  void Serialize(fw::Archive& archive, const std::wstring& archivePath);
  // The XmlContent as UTF-16LE after its byte-order mark. A failed export writes nothing, keeps
  // its message in the last error and throws the archive exception, so no file is replaced.
  void StoreXml(fw::Archive& archive);
  // The document emptied and read from the archive: header, workbook, attachments, properties.
  void LoadArchive(fw::Archive& archive, const std::wstring& archivePath);
  // The document written with a new header; a formset first takes its missing GUIDs.
  void StoreArchive(fw::Archive& archive, const std::wstring& archivePath);
  // Writes the document into a plain file through Serialize; the old file stays on failure.
  bool StoreToArchiveFile(const std::wstring& path);
  // The same for a path that may end in blanks, with the reason in the error text.
  bool StoreToLegacyFile(const std::wstring& path, std::wstring& error);
  // The archive built in memory and put in the place of the file at the path.
  bool WriteArchiveFile(const std::wstring& path, std::wstring& error);

 private:
  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
