// The attachments of a case document: the attachment workbooks read from and written to the
// "Attachments" storage with its ".Directory" list, the copy of the attachment storages between
// case file and pending file, the text and object streams they hold, and the custom images added
// to and removed from the list.
//
// Deletions are scheduled by class id, so a stray storage that carries the class id of a listed
// attachment is never scheduled: deleting by that id would take the attachment with it. An
// attachment whose storage does not open or whose workbook does not read is carried along
// unchanged, its directory entry included. Storages that are only read (the source of a copy,
// attachment streams) are opened for reading, so a case opened read-only can still be copied from.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/DravelinDoc.h"

class ContentFile;

namespace document {

class DocAttachments {
 public:
  DocAttachments(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // ---- The "Attachments" storage (DocAttachments.cpp) ----
  // The attachment workbooks listed in the storage's directory read into the document (their
  // images too under loadImages); those that do not read are kept as unread attachments.
  static bool AttachmentWorkbooksLoad(CDravelinDoc& doc, fw::Storage& root, bool loadImages,
                                      std::wstring& error);
  // The document's attachment workbooks and the directory written into the storage; storages of
  // removed attachments are left out.
  static bool AttachmentWorkbooksStore(CDravelinDoc& doc, fw::Storage& root, std::wstring& error);
  // The attachment storages of the source copied into the destination, the directory stream
  // too under copyDirectory.
  static bool CopyAttachments(CDravelinDoc& doc, fw::Storage& source, fw::Storage& destination,
                              bool copyDirectory, std::wstring& error);
  // A text as one archive string in the stream (made or replaced), and read back.
  static bool WriteStringStream(fw::Storage& storage, std::wstring_view streamName,
                                const std::wstring& text, std::wstring& error);
  static bool ReadStringStream(fw::Storage& storage, std::wstring_view streamName,
                               std::wstring& text, std::wstring& error);
  // The one object written into the storage's stream, such as an attachment's "WorkBk".
  static bool WriteStoredObject(CDravelinDoc& doc, fw::Storage& storage,
                                std::wstring_view streamName, const fw::Serializable& object,
                                std::wstring& error);
  // The name of the element of the "Attachments" storage classed by the GUID.
  static bool FindAttachmentStorage(const fw::Guid& guid, fw::Storage& attachments,
                                    std::wstring& name);
  // Copies an attachment's stream, looked for in the case file and then in the pending file:
  // in the storage classed by the GUID, else in the storage the text names (older cases link
  // wrapped files by their storage's name).
  bool Attachments_LoadStreamObject(const std::wstring& guid, std::wstring_view streamName,
                                    ContentFile& target, std::wstring& error);
  // The same stream read as one archive string.
  bool ReadAttachmentStreamText(const std::wstring& guid, std::wstring_view streamName,
                                std::wstring& text, std::wstring& error);

  // ---- Attachments added from files (DocAttachmentsAdd.cpp) ----
  // Each item that can be added becomes an attachment with a new GUID (filled into the item):
  // pictures (by extension, metafiles aside) an image page with a 100 x 100 thumbnail, other
  // files a wrapped file, kind 13 under customList. showErrors shows refusals with the stop
  // icon; convert applies the "ImageConversion_OnAttach" settings when they limit the pixels.
  // Placed at the end under append, else before the position-th (-1 and <= 0 at the head, at or
  // past the count at the end). With a pending file the bytes go into a new sub-storage of its
  // "Attachments" classed by the GUID; an item whose sub-storage cannot be made or written is
  // not added and leaves nothing there. Without one the bytes stay in memory. The document is
  // marked modified. True when anything was added.
  bool Attachments_AddItems(const CDravelinDoc::FileBrowseItems& items, bool showErrors,
                            bool convert, bool append, int position, bool customList);
  // One file, its name the display name, errors shown, conversion on, appended when the
  // position is -1.
  bool Attachments_AddSingleItem(const std::wstring& path, std::wstring& guid, int position,
                                 bool customList);
  // For a document never stored (no case file, no pending file; a formset being loaded): the
  // first attachment (taken for the logo) is replaced by the file, named as it was, else "logo".
  // False for a stored document, a path without folder or a missing file.
  bool Attachments_SetLogo(const std::wstring& path);
  // Removes the attachment of the GUID: its storage in the pending file is destroyed, or the
  // GUID waits in the list of deletes for the next save. neighbour gets the GUID after it (else
  // before it). The case's workbook then hears "ATTACH_DELETE" with the GUID, so that nothing
  // keeps linking it. Always true; an unknown GUID changes nothing.
  bool Attachments_DeleteItem(const std::wstring& guid, std::wstring& neighbour);
  // The sub-storage name of the file with the title and extension: 25 characters of the title,
  // "." and 4 of the extension; while taken in one of the storages, 20 of the title, "_", a
  // four-digit number from 0000 and the same tail. "!", "/", "\" and ":", which storage names
  // cannot hold, become ".". Empty when 1000 numbers are taken.
  [[nodiscard]] static std::wstring AttachmentStorageName(
      const std::wstring& title, const std::wstring& extension,
      const std::vector<fw::Storage*>& storages);

  // ---- Custom lists (DocAttachmentsCustomList.cpp) ----
  // The list written as a list file and appended as a kind-13 attachment; guid gets its GUID.
  // The file lies in the temporary-file folder under fileName when that is a plain file name,
  // else under a "tmp-" name with the UTC time; it stays there. A file that cannot be written
  // is shown (6804). False, logged, when nothing was attached.
  bool Attachments_AddCustomList(const kCustomList& list, std::wstring& guid,
                                 const std::wstring& fileName);
  // Attaches the list file as kind 13. When a custom-list attachment (taken in the kind's
  // order) defines a list of the same name as one of the file's, the new attachment takes its
  // place and the old one is removed after it is in; a failing attach leaves the old one. A file
  // that does not load or holds no list changes nothing and is shown (40912). nextGuid gets the
  // new GUID when the replaced attachment was the current one, else currentGuid.
  bool Attachments_ImportCustomListXml(const std::wstring& path, const std::wstring& currentGuid,
                                       std::wstring& nextGuid);

  // ---- Custom images (DocAttachmentsCustomImage.cpp) ----
  // Attaches the picture file at the head of the attachments as a custom image (kind 12),
  // without conversion (Attachments_AddItems). False when the file does not read as a picture
  // (shown with the stop icon under showErrors) or was not added.
  [[nodiscard]] bool Attachments_AddCustomImage(const std::wstring& path, bool showErrors,
                                                std::wstring& guid);

 private:
  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
