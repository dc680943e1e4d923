// The case's edit history in its stream (both count widths, empty, missing, damaged, not
// creatable), the save record, and the one-object streams read back with their errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "fw/core/Archive.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/WrkBk.h"
#include "support/ObjectRecord.h"

namespace document_dravelin_doc_storage_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

// Three different actions, oldest first. The last record fills the field that is empty in the
// others and ends in a text outside ASCII, so a lost field or a narrowed character shows up in the
// comparisons.
const EditHistory kThree = {
    {CEditHistoryEntry::kCreated, L"2026-01-02 03:04:05", L"", L"ann", L"desk-1"},
    {CEditHistoryEntry::kSaved, L"2026-01-03 10:00:00", L"", L"ann", L"desk-1"},
    {CEditHistoryEntry::kUploaded, L"2026-01-04 11:11:11", L"case 7", L"server", L"Ünïcode"},
};

// Each test works on a sub-storage "Case" inside a file kept in memory. That name matters, because
// the expected errors end in "in parent storage Case".
class DravelinDocStorageTest : public ::testing::Test {
 protected:
  // Tests that loop over cases call this again by hand, to start each case with a new, empty
  // storage instead of the streams of the case before.
  void SetUp() override {
    ASSERT_EQ(fw::Storage::CreateMemory(kCreate, root_), fw::kStgOk);
    ASSERT_EQ(root_->CreateStorage(L"Case", kCreate, storage_), fw::kStgOk);
  }
  // Writes raw bytes as the storage's stream.
  void WriteStream(const std::wstring& name, const std::vector<std::uint8_t>& bytes) {
    test::WriteStreamBytes(*storage_, name, bytes);
  }
  std::vector<std::uint8_t> ReadStream(const std::wstring& name) {
    std::unique_ptr<fw::Stream> stream;
    // Opened once just to check that the stream exists, then released, because the exclusive
    // handle would stand in the way of the helper that reads the bytes.
    EXPECT_EQ(storage_->OpenStream(name, fw::kStgmShareExclusive, stream), fw::kStgOk);
    stream.reset();
    return test::ReadStreamBytes(*storage_, name);
  }
  // The records in the stream layout with a count of the given width.
  static std::vector<std::uint8_t> Layout(const EditHistory& history, int countWidth) {
    fw::MemoryArchiveStream stream;
    {
      fw::Archive archive(stream, fw::Archive::Mode::kStore);
      if (countWidth == 8) {
        archive << static_cast<std::uint64_t>(history.size());
      } else {
        archive << static_cast<std::uint32_t>(history.size());
      }
      for (const CEditHistoryEntry& e : history) {
        archive << e.action;
        archive.WriteString(e.time);
        archive.WriteString(e.first);
        archive.WriteString(e.second);
        archive.WriteString(e.third);
      }
      // The archive is closed and its scope left before the stream hands over its data, so nothing
      // written is still waiting in the archive.
      archive.Close();
    }
    return stream.TakeData();
  }

  std::unique_ptr<fw::Storage> root_;
  // Declared after root_, so that it is destroyed first and the child is gone before its parent.
  std::unique_ptr<fw::Storage> storage_;
};

TEST_F(DravelinDocStorageTest, HistoryIsStoredWithAWideCountAndReadsBackExactly) {
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreEditHistory(*storage_, kThree, error));
  EXPECT_EQ(ReadStream(kEditHistoryStream), Layout(kThree, 8));
  // Starts with one record of its own, because loading adds to the history it is given. The
  // comparison of the records therefore begins at the second one.
  EditHistory back{{CEditHistoryEntry::kFromCaseXml, L"earlier", L"", L"", L""}};
  ASSERT_TRUE(CDravelinDoc::LoadEditHistory(*storage_, back, error)) << error;
  ASSERT_EQ(back.size(), 4u) << "appended to what was there";
  EXPECT_EQ(EditHistory(back.begin() + 1, back.end()), kThree);
  EXPECT_TRUE(error.empty());
}

// The loader is not told the width of the count and has to find it from the bytes. An empty stream
// and a missing one both count as an empty history, with success and no error text.
TEST_F(DravelinDocStorageTest, StreamsOfEachCountWidthAndEmptyOrMissingOnes) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool present;
    EditHistory expected;
  };
  // The single record with a wide count is the close call. Its count is 1 followed by seven zero
  // bytes; read as four bytes it would still be 1, but the record would then start four bytes too
  // early.
  const Case cases[] = {
      {"an older writer's four-byte count", Layout(kThree, 4), true, kThree},
      {"one record with an eight-byte count", Layout({kThree[0]}, 8), true, {kThree[0]}},
      {"an empty stream", {}, true, {}},
      {"no stream", {}, false, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.present) WriteStream(kEditHistoryStream, c.bytes);
    EditHistory history;
    std::wstring error;
    EXPECT_TRUE(CDravelinDoc::LoadEditHistory(*storage_, history, error)) << c.what;
    EXPECT_EQ(history, c.expected) << c.what;
    EXPECT_TRUE(error.empty()) << c.what;
  }
}

TEST_F(DravelinDocStorageTest, ADamagedStreamKeepsTheRecordsBeforeTheDamage) {
  for (const int width : {8, 4}) {
    SetUp();
    std::vector<std::uint8_t> bytes = Layout(kThree, width);
    // Three bytes less cuts into the last string of the third record. The first two records are
    // still whole, and those are what the history must hold although the load answers false.
    bytes.resize(bytes.size() - 3);
    WriteStream(kEditHistoryStream, bytes);
    EditHistory history;
    std::wstring error;
    EXPECT_FALSE(CDravelinDoc::LoadEditHistory(*storage_, history, error)) << width;
    EXPECT_EQ(history, EditHistory(kThree.begin(), kThree.begin() + 2)) << width;
    EXPECT_EQ(error, L"An error occurred reading from stream EditHistory in parent storage Case");
  }
}

TEST_F(DravelinDocStorageTest, EmptyHistoryIsAnEmptyStreamAndAStreamThatCannotBeMadeFails) {
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreEditHistory(*storage_, kThree, error));
  ASSERT_TRUE(CDravelinDoc::StoreEditHistory(*storage_, {}, error));
  // No records means no bytes at all, not even a count of zero, which is the empty stream that the
  // loader accepts.
  EXPECT_TRUE(ReadStream(kEditHistoryStream).empty()) << "the old records are replaced";

  // A storage opened for reading only cannot take the stream.
  std::vector<std::uint8_t> file;
  // The child is released and the root committed before the bytes are taken, so that the copy
  // opened below contains the "Case" storage.
  storage_.reset();
  ASSERT_EQ(root_->Commit(), fw::kStgOk);
  ASSERT_EQ(root_->GetBytes(file), fw::kStgOk);
  std::unique_ptr<fw::Storage> readOnly;
  ASSERT_EQ(fw::Storage::OpenMemory(file, fw::kStgmShareExclusive | fw::kStgmRead, readOnly),
            fw::kStgOk);
  std::unique_ptr<fw::Storage> caseStorage;
  // The sub-storage is opened for reading as well, so the store fails at its stream and the error
  // still names "Case".
  ASSERT_EQ(readOnly->OpenStorage(L"Case", fw::kStgmShareExclusive | fw::kStgmRead, caseStorage),
            fw::kStgOk);
  EXPECT_FALSE(CDravelinDoc::StoreEditHistory(*caseStorage, kThree, error));
  EXPECT_EQ(error, L"An error occurred writing to stream EditHistory in parent storage Case");
}

TEST_F(DravelinDocStorageTest, SavesAreRecordedOnceInARow) {
  // The two patterns differ only in what stands between date and time, a blank or a "T". They tell
  // a newly added record from a refreshed one.
  const std::wregex plain(L"\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}");
  const std::wregex iso(L"\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}");
  EditHistory history;
  CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kCreated, L"", L"ann", L"desk-1", history);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_TRUE(std::regex_match(history[0].time, plain)) << fw::WideToUtf8(history[0].time);

  // The last record is a creation and not a save, so this call adds a second record, with its time
  // in the form with the blank.
  CDravelinDoc::RecordSaveInEditHistory(history);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[1].action, CEditHistoryEntry::kSaved);
  EXPECT_TRUE(history[1].first.empty());
  EXPECT_TRUE(std::regex_match(history[1].time, plain));
  // A text that matches neither pattern, so the check after the next save can only pass if the
  // time was really written again.
  history[1].time = L"old";
  CDravelinDoc::RecordSaveInEditHistory(history);
  ASSERT_EQ(history.size(), 2u) << "a save after a save refreshes it";
  EXPECT_TRUE(std::regex_match(history[1].time, iso)) << fw::WideToUtf8(history[1].time);
}

TEST_F(DravelinDocStorageTest, StoredObjectsReadBackOrNameTheirStreamAndStorage) {
  // The archive makes the object from the class name in the record, so the classes have to be
  // registered before anything is read.
  RegisterModelClasses();
  kWrkBk workbook;
  const std::vector<std::uint8_t> good = test::WriteObjectRecord(workbook);
  std::vector<std::uint8_t> unknown = good;
  for (std::size_t i = 0; i + 5 < unknown.size(); ++i) {
    // Turns the class name kWrkBk into qWrkBk, which no registered class bears. The length stays
    // the same, so the record is otherwise intact and only the lookup of the class fails.
    if (unknown[i] == 'k' && unknown[i + 1] == 'W' && unknown[i + 2] == 'r') unknown[i] = 'q';
  }
  const std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() / 2);

  struct Case {
    const char* what;
    const std::vector<std::uint8_t>* bytes;  // null: no stream
    int result;
    bool errorSet;
  };
  // A missing stream and a failed read both answer 0. Only the error text tells them apart, as it
  // is left alone when there is no stream.
  const Case cases[] = {{"a workbook", &good, 1, false},
                        {"no stream", nullptr, 0, false},
                        {"an unknown class", &unknown, 0, true},
                        {"a cut record", &cut, 0, true}};
  for (const Case& c : cases) {
    SetUp();
    if (c.bytes != nullptr) WriteStream(L"WorkBk", *c.bytes);
    std::unique_ptr<fw::Serializable> object;
    // A marker instead of an empty text, so that clearing the error would be noticed as well as
    // setting it.
    std::wstring error = L"untouched";
    EXPECT_EQ(CDravelinDoc::ReadStoredObject(*storage_, L"WorkBk", object, error), c.result)
        << c.what;
    if (c.errorSet) {
      EXPECT_EQ(error, L"An error occurred loading stream WorkBk in parent storage Case") << c.what;
    } else {
      EXPECT_EQ(error, L"untouched") << c.what;
    }
    // The object has to be there, and be a workbook, exactly when the result is 1; a failed read
    // must not leave a workbook behind.
    EXPECT_EQ(object != nullptr && dynamic_cast<kWrkBk*>(object.get()) != nullptr, c.result == 1)
        << c.what;
  }
}

}  // namespace
}  // namespace document_dravelin_doc_storage_test
