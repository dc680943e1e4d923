// The implicit case XML of a whole case: the root named by the formset's FsXmlRoot ("CASE" when
// it names none), "Metadata", "LatentData", "FormGroupList" and "attachmentList", streamed to the
// file as they are written; and a new case file built from such a file and a formset.
//
// Reading walks the root and the attachment list with the streaming reader (no document type
// declarations, no entities), so a case XML larger than the document limit reads; "Metadata",
// "LatentData" and "FormGroupList" are taken out as sub-documents. Roots read: "CASE",
// "DRAVELIN" and the formset's own FsXmlRoot. Any other root, a damaged file, a form group list
// that reports a text, or a first save that fails gives 0 with the error text and no case file.
// An "attachmentList" before "FormGroupList" still stores its attachments.
#pragma once

#include <string>

class CDravelinDoc;

namespace document {

class DocImplicitXml {
 public:
  static constexpr const char* kStoreScope = "CDravelinDoc::DravelinStoreToImplicitXml";
  static constexpr const char* kLoadScope = "CDravelinDoc::DravelinLoadFromImplicitXml";

  // CDravelinDoc::DravelinStoreToImplicitXml: true when the whole file was written and put in
  // place; failures are logged (a document of another type than 7 writes nothing).
  static bool Store(CDravelinDoc& doc, const std::wstring& path, const std::wstring& schema,
                    bool external);
  // CDravelinDoc::DravelinLoadFromImplicitXml: 1 when the case file was written at the target.
  // The error text holds the failure, or the attachment import's report (also with 1).
  static int Load(const std::wstring& xmlPath, const std::wstring& target,
                  const std::wstring& formsetPath, std::wstring& error, bool fromMobile);
  // Command 40107: the latent data rebuilt, a save-file dialog (through the host) for an
  // ".xml" file named after the document's title, the views told to store pending edits
  // (1836), then Store with no schema location and the bytes inline. Failures are logged.
  static void SaveCommand(CDravelinDoc& doc);
  static constexpr unsigned kMsgStorePendingEdits = 1836;
};

}  // namespace document
