// The edit history: its records and their stream; the one-object streams of a case file.
#include "document/save/DocStorage.h"

#include <ctime>
#include <memory>
#include <span>
#include <stdexcept>

#include "foundation/GlobalUtil.h"
#include "fw/core/Archive.h"
#include "fw/core/Exception.h"
#include "fw/core/Serializable.h"
#include "fw/core/Storage.h"
#include "shapes/ShapeClasses.h"

namespace {

// Saves and loads the edit history of a case file and reads streams that hold a single object. The
// calls share no state beyond the storage and history they are handed. Loading tries two record
// layouts in turn and appends what it reads to the caller's history, while storing replaces the
// whole stream in the wider layout. Archive exceptions are caught here and come back as false or 0
// with an error text.
constexpr std::uint32_t kReadMode = fw::kStgmRead | fw::kStgmShareExclusive;
constexpr std::uint32_t kWriteMode = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmWrite;

std::wstring StreamError(const wchar_t* what, const fw::Storage& storage) {
  return std::wstring(what) + kEditHistoryStream + L" in parent storage " + storage.Name();
}

// The records behind a count of the given width; true when they take the bytes exactly.
bool ReadRecords(std::span<const std::uint8_t> bytes, int countWidth, EditHistory& out) {
  // Each attempt starts a new archive at the first byte, so a failed try at one width leaves
  // nothing behind for the next, except the records already in its own out list.
  fw::SpanArchiveStream stream{bytes};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    const std::uint64_t count =
        countWidth == 8 ? archive.Read<std::uint64_t>() : archive.Read<std::uint32_t>();
    // The count is not checked against the stream size beforehand. A wrong width usually gives an
    // absurd count: an older stream with 1 record of action 2 reads as 0x0000000200000001 records
    // at 8 bytes, and the loop then ends in the catch when the bytes run out.
    for (std::uint64_t i = 0; i < count; ++i) {
      CEditHistoryEntry entry;
      entry.action = archive.Read<std::int32_t>();
      entry.time = archive.ReadString();
      entry.first = archive.ReadString();
      entry.second = archive.ReadString();
      entry.third = archive.ReadString();
      out.push_back(std::move(entry));
    }
    // Leftover bytes mean the width was wrong or the stream is damaged, even though every record
    // could be read.
    return archive.Remaining() == std::uint64_t{0};
  } catch (const fw::Exception&) {
    return false;
  }
}

}  // namespace

void document::DocStorage::AddEditHistoryEntry(std::int32_t action, std::wstring first,
                                               std::wstring second, std::wstring third,
                                               EditHistory& history) {
  history.push_back({action, GlobalUtil::GetUtcTimestamp(), std::move(first), std::move(second),
                     std::move(third)});
}

void document::DocStorage::RecordSaveInEditHistory(EditHistory& history) {
  if (!history.empty() && history.back().action == CEditHistoryEntry::kSaved) {
    // A refreshed save time has a "T" between date and time.
    std::wstring time = GlobalUtil::GetUtcTimestamp();
    // Index 10 is the character after a ten-character date, as in 2001-02-03, so the timestamp
    // must be longer than that.
    time[10] = L'T';
    history.back().time = std::move(time);
    return;
  }
  AddEditHistoryEntry(CEditHistoryEntry::kSaved, L"", GlobalUtil::GetUserNameStr(),
                      GlobalUtil::GetComputerNameStr(), history);
}

bool document::DocStorage::LoadEditHistory(fw::Storage& storage, EditHistory& history,
                                           std::wstring& error) {
  std::unique_ptr<fw::Stream> stream;
  // Any failure to open counts as a history that was never written, so the caller gets true and an
  // unchanged history.
  if (storage.OpenStream(kEditHistoryStream, kReadMode, stream) != fw::kStgOk) return true;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream->Size()));
  std::size_t read = 0;
  // A short read is refused as well, because the width test relies on having the stream's exact
  // bytes.
  if (!bytes.empty() && (stream->ReadBytes(bytes.data(), bytes.size(), &read) != fw::kStgOk ||
                         read != bytes.size())) {
    error = StreamError(L"An error occurred reading from stream ", storage);
    return false;
  }
  if (bytes.empty()) return true;
  // Our writer's 8-byte count first, then an older writer's 4-byte one.
  EditHistory wide;
  // Each attempt fills its own list, so records misread at the wrong width never reach the
  // caller's history. A stream of four zero bytes fails here and then succeeds below as an older,
  // empty history.
  if (ReadRecords(bytes, 8, wide)) {
    history.insert(history.end(), wide.begin(), wide.end());
    return true;
  }
  EditHistory narrow;
  if (ReadRecords(bytes, 4, narrow)) {
    history.insert(history.end(), narrow.begin(), narrow.end());
    return true;
  }
  // Damaged: the records before the damage, read with the width the count looks like (an 8-byte
  // count below 2^32 has four zero bytes where an older stream has its first action code).
  const bool looksWide =
      bytes.size() >= 8 && bytes[4] == 0 && bytes[5] == 0 && bytes[6] == 0 && bytes[7] == 0;
  const EditHistory& partial = looksWide ? wide : narrow;
  history.insert(history.end(), partial.begin(), partial.end());
  error = StreamError(L"An error occurred reading from stream ", storage);
  return false;
}

bool document::DocStorage::StoreEditHistory(fw::Storage& storage, const EditHistory& history,
                                            std::wstring& error) {
  std::unique_ptr<fw::Stream> stream;
  // The create mode comes before the check for an empty history, so that old records are also
  // dropped when there is nothing to write.
  if (storage.CreateStream(kEditHistoryStream, kWriteMode, stream) != fw::kStgOk) {
    error = StreamError(L"An error occurred writing to stream ", storage);
    return false;
  }
  if (history.empty()) return true;
  try {
    fw::Archive archive(*stream, fw::Archive::Mode::kStore);
    // The cast fixes the count at 8 bytes whatever the width of size_t. The field order below must
    // stay the same as in ReadRecords.
    archive << static_cast<std::uint64_t>(history.size());
    for (const CEditHistoryEntry& entry : history) {
      archive << entry.action;
      archive.WriteString(entry.time);
      archive.WriteString(entry.first);
      archive.WriteString(entry.second);
      archive.WriteString(entry.third);
    }
    // Closing belongs inside the try, so that an error in finishing the archive is reported like a
    // failed write.
    archive.Close();
  } catch (const fw::Exception&) {
    error = StreamError(L"An error occurred writing to stream ", storage);
    return false;
  }
  return true;
}

int document::DocStorage::ReadStoredObject(fw::Storage& storage, std::wstring_view streamName,
                                           std::unique_ptr<fw::Serializable>& object,
                                           std::wstring& error) {
  // The caller's old object is released first, so a missing stream cannot leave it looking like
  // the result.
  object.reset();
  // Registration must precede ReadObject, which creates the stored object by its class.
  RegisterShapeClasses();
  std::unique_ptr<fw::Stream> stream;
  if (storage.OpenStream(streamName, kReadMode, stream) != fw::kStgOk) return 0;
  try {
    fw::Archive archive(*stream, fw::Archive::Mode::kLoad);
    object = archive.ReadObject(fw::Serializable::StaticClass());
    archive.Close();
  } catch (const fw::Exception&) {
    error = L"An error occurred loading stream " + std::wstring(streamName) +
            L" in parent storage " + storage.Name();
    return 0;
  }
  return 1;
}
