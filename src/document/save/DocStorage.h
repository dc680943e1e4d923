// The case file's storages: the "Contents" stream, the formset master, sub-storage copies and
// look-ups, the edit history stream, the one-object streams and the commit of the root storage on
// a worker thread. Every call works on the document or storage it is handed, so the concern holds
// nothing; CDravelinDoc forwards its storage names here.
//
// Case file layout (root storage):
//   "Contents"       header, workbook and property block (SerializeContents)
//   "EditHistory"    the edit history: the record count as 8 bytes, then per record its action
//                    code (32 bits) and four archive strings (time, first, second, third text);
//                    older writers stored a 4-byte count, and the reader takes the width that
//                    consumes the stream exactly. An empty or missing stream is an empty history.
//   "FormsetMaster"  storage with one stream "Contents": the installed formset file's bytes
//   "Attachments"    stream ".Directory" (the attachment list as XML in one archive string) and
//                    one storage per attachment, classed by the attachment's GUID, holding
//                    "Contents" (the attached file), "WorkBk" (its workbook) and "Thumbnail"
//
// Failures fill the error text the caller hands in (or are logged where there is none); nothing
// here throws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/DravelinDoc.h"

namespace document {

class DocStorage {
 public:
  // ---- The "Contents" stream and the formset master ----
  // The document read from the storage's "Contents" stream; false with the error text when the
  // stream does not open or its header is not the family's.
  static bool LoadWorkbookFromContents(CDravelinDoc& doc, fw::Storage& storage,
                                       std::wstring& error);
  // The document written into "Contents" (opened or made), cut to the archive's length.
  static bool StoreWorkbookToContents(CDravelinDoc& doc, fw::Storage& storage, std::wstring& error);
  // The case file opened for exclusive use when its header is readable; none otherwise.
  static std::unique_ptr<fw::Storage> GetStgRoot(const std::wstring& path);
  // The installed formset file named by property 1 copied into "FormsetMaster"; only a plain file
  // name inside the formsets folder is taken.
  static bool StoreFormsetMaster(CDravelinDoc& doc, fw::Storage& storage, std::wstring& error);

  // ---- Sub-storages ----
  // The named sub-storage of the source copied into the destination's (opened or made); the
  // source is only read.
  static bool CopyStg(fw::Storage& source, fw::Storage& destination, const std::wstring& name,
                      std::wstring& error);
  static bool HasStg(fw::Storage& storage, const std::wstring& name);
  static void EnumSubStorageNames(fw::Storage& storage, std::vector<std::wstring>& names);
  // The sub-storage opened in the mode; none with the error text.
  static std::unique_ptr<fw::Storage> OpenStorage(fw::Storage* parent, const std::wstring& name,
                                                  std::wstring& error, std::uint32_t mode);
  static std::unique_ptr<fw::Storage> CreateStg(fw::Storage* parent, const std::wstring& name,
                                                std::wstring& error);
  // The file path of a root storage, the element name of a sub-storage.
  static std::wstring StorageName(const fw::Storage& storage);
  // The one object stored in the storage's stream, such as an attachment's "WorkBk". 1 with
  // the object (the caller owns it and checks its class); 0 for a missing stream (error left
  // alone) or an object that does not read (error names the stream and the storage).
  static int ReadStoredObject(fw::Storage& storage, std::wstring_view streamName,
                              std::unique_ptr<fw::Serializable>& object, std::wstring& error);

  // ---- Edit history ----
  // Appends a record stamped with the current UTC time.
  static void AddEditHistoryEntry(std::int32_t action, std::wstring first, std::wstring second,
                                  std::wstring third, EditHistory& history);
  // A save: the newest record, when it is a save, takes the current time; otherwise a save
  // record of this user and computer is added.
  static void RecordSaveInEditHistory(EditHistory& history);
  // Appends the records of the storage's stream. False with the error text when the stream is
  // damaged; the records read before the damage are appended.
  static bool LoadEditHistory(fw::Storage& storage, EditHistory& history, std::wstring& error);
  // Replaces the storage's stream with the history (an empty stream for an empty history).
  // False with the error text when the stream cannot be created or written.
  static bool StoreEditHistory(fw::Storage& storage, const EditHistory& history,
                               std::wstring& error);

  // ---- Commit thread ----
  // Commits the case file's root storage on a worker thread and waits; 0 when committed.
  static fw::HResult CommitDocRootStg(CDravelinDoc& doc);
  static fw::HResult WaitForCommitDocThread(CDravelinDoc& doc);
  // The thread's body: commits the root storage, consolidating after elements were destroyed.
  static fw::HResult CommitDocThreadProc(CDravelinDoc* doc);
};

}  // namespace document
