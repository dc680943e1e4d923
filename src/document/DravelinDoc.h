// The case document, so far its storage operations, and the edit history: what happened to a
// case (created, saved, sent to or fetched from the case server, made from case XML), when (UTC)
// and by whom on which computer, kept in the order of addition in the root storage's
// "EditHistory" stream: the record count as 8 bytes, then per record its action code (32 bits)
// and four archive strings (time, first, second and third text). Streams of older writers carry a
// 4-byte count; the reader takes the width that consumes the stream exactly. An empty or missing
// stream is an empty history.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <memory>
#include <string_view>

namespace fw {
class Serializable;
class Storage;
}  // namespace fw

struct CEditHistoryEntry {
  // Action codes.
  static constexpr std::int32_t kCreated = 1;
  static constexpr std::int32_t kSaved = 2;
  static constexpr std::int32_t kUploaded = 3;
  static constexpr std::int32_t kDownloaded = 4;
  static constexpr std::int32_t kFromCaseXml = 5;

  std::int32_t action = 0;
  // "YYYY-MM-DD hh:mm:ss" in UTC; a refreshed save record has a "T" between date and time.
  std::wstring time;
  std::wstring first;
  // The user and the computer for codes 1, 2 and 5.
  std::wstring second;
  std::wstring third;

  bool operator==(const CEditHistoryEntry&) const = default;
};

using EditHistory = std::vector<CEditHistoryEntry>;

// The stream's name in the case file's root storage.
inline constexpr const wchar_t* kEditHistoryStream = L"EditHistory";

// The case document. Its storage operations come first; the document itself grows around
// them.
class CDravelinDoc {
 public:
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

  // The one object stored in the storage's stream, such as an attachment's "WorkBk". 1 with
  // the object (the caller owns it and checks its class); 0 for a missing stream (error left
  // alone) or an object that does not read (error names the stream and the storage).
  static int ReadStoredObject(fw::Storage& storage, std::wstring_view streamName,
                              std::unique_ptr<fw::Serializable>& object, std::wstring& error);
};
