// What the model asks of the case document, which lives above it. The document library installs
// the answers (CDravelinDoc::InstallModelHooks, run by the application's start-up); until then a
// document passed to the model is marked nowhere and its type is unknown (0).
#pragma once

#include <memory>
#include <string>
#include <string_view>

class kAttachColl;
class kCaseDocument;
class ContentFile;
class kWrkBk;

// The document type of a case with forms.
inline constexpr int kDocTypeCase = 7;

struct DocumentHooks {
  // Marks the document modified and its case edited.
  void (*markModified)(kCaseDocument* document) = nullptr;
  // The document's type (document property 22), worked out and stored when not set yet.
  int (*docType)(kCaseDocument* document) = nullptr;
  // Posts the message to the frame of the document's first view; nothing without one.
  void (*postToFrame)(kCaseDocument* document, unsigned message) = nullptr;
  // Reads the stream of the attachment storage named by the GUID text into the target; false
  // with the error text when it cannot.
  bool (*loadAttachmentStream)(kCaseDocument* document, const std::wstring& guid,
                               std::wstring_view streamName, ContentFile& target,
                               std::wstring& error) = nullptr;
  // The document's attachments; null without them.
  kAttachColl* (*attachments)(kCaseDocument* document) = nullptr;
  // The document's main workbook; null without one.
  kWrkBk* (*workbook)(kCaseDocument* document) = nullptr;
  // The document is open read-only.
  bool (*isReadOnly)(kCaseDocument* document) = nullptr;
  // The workbook of the case file at the path, loaded as a case document that then goes; null
  // when the file gives no document or the document no workbook.
  std::unique_ptr<kWrkBk> (*loadCaseWorkbook)(const std::wstring& path) = nullptr;
  // The text after the current one in the document's list of texts for the class, cycling to
  // the first; the first when the current one is not listed; empty without a list.
  std::wstring (*nextClassText)(kCaseDocument* document, const std::wstring& className,
                                const std::wstring& current) = nullptr;

  static DocumentHooks& Get();
};
