// A file wrapped by a stream-wrapped drawing of an open case: its bytes go into an attachment
// storage of the pending file and come back out through the case document's own reader of
// attachment streams, as the running program installs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "document/DravelinDoc.h"
#include "document/DravelinDocTypes.h"
#include "foundation/Result.h"
#include "fw/core/Guid.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StorageMode.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/DocumentHooks.h"
#include "model/ModelClasses.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "DocTestSupport.h"
#include "support/TempTree.h"

namespace document_wrapped_file_attachment_test {
namespace {

namespace fs = std::filesystem;

// Takes a file from disk into an attachment storage of a case and back out again. A stream-wrapped
// drawing reads the source, ConvertToLinkedStream writes its bytes into the storage, and after the
// source is deleted ExtractToFile has to find them through the document. The link may be the GUID
// that classes the storage or the storage's name. A link that leads nowhere comes out as a message
// box, whose text the fixture collects.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;
// Serves both as the class of the attachment storage and as the text of the link that has to find
// it.
const wchar_t kGuid[] = L"5D2C8B14-7A3E-4F60-9C21-0B4E6A7F8D93";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class WrappedFileAttachmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    // The %1 takes the name of the missing link, which the tests look for in the message shown.
    test::InstallDocumentStrings({{5194, L"Attachment %1 not found"}});
    fw::Profile::SetPath(L"");
    globals_.mainExtension = L".qtv";
    // Extracted files go into the "Temp" folder below this one, so they stay inside the test's own
    // tree.
    globals_.userDataFolder = tree_.Path("data");
    CDravelinDoc::InstallModelHooks();
    // Keeps the text and answers OK at once, so no box waits for a user.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      shown_.push_back(text);
      return int{fw::kIdOk};
    });
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture and must not outlive it.
    fw::MessageBox::SetHandler({});
    fw::StringTable::SetProvider(nullptr);
  }

  test::TempTree tree_;
  kGlobals globals_;
  CDravelinDoc doc_;
  std::vector<std::wstring> shown_;
};

TEST_F(WrappedFileAttachmentTest, ALinkedFileComesBackFromThePendingFileOfTheCase) {
  const std::wstring casePath = tree_.Path("case.qtv");
  {
    // An empty case file is enough to start with. The block closes it before the document opens
    // it.
    std::unique_ptr<fw::Storage> file;
    ASSERT_EQ(fw::Storage::Create(casePath, kCreate, file), fw::kStgOk);
    ASSERT_EQ(file->Commit(), fw::kStgOk);
  }
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(doc_, casePath, error)) << fw::WideToUtf8(error);
  // Has to come before the first use of PendingStorage(), which is where the attachment goes.
  ASSERT_TRUE(doc_.PreparePendingFile(error)) << fw::WideToUtf8(error);

  std::string bytes(1500000, '\0');
  // Neighbouring bytes differ, and zeros and values above 127 occur, which reading as text could
  // spoil: i = 0 gives 0, and i = 1 gives 989, stored as 0xDD.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
  const std::wstring source = tree_.WriteFile("files/statement.docx", bytes);
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);
  // Starts at 1, so the check after the constructor catches a failure it reports.
  kResult made = KRESULT(1, "test");
  kStrmWrapDrawing wrap(L"statement.docx", source, scale, made);
  ASSERT_EQ(made.Code(), 1);
  {
    std::unique_ptr<fw::Storage> attachments;
    ASSERT_EQ(doc_.PendingStorage()->CreateStorage(kAttachmentsStorage, kCreate, attachments),
              fw::kStgOk);
    std::unique_ptr<fw::Storage> storage;
    ASSERT_EQ(attachments->CreateStorage(L"statement.docx", kCreate, storage), fw::kStgOk);
    ASSERT_EQ(storage->SetClass(*fw::Guid::Parse(kGuid)), fw::kStgOk);
    // Starts at 0, unlike the one above, so the conversion has to report success itself.
    kResult result = KRESULT(0, "test");
    wrap.ConvertToLinkedStream(result, *storage, kGuid);
    ASSERT_EQ(result.Code(), 1) << fw::WideToUtf8(result.GetMessageText());
  }
  // The source goes: only the case holds the bytes now.
  fs::remove(fw::ToPosixPath(source));

  std::wstring target;
  ASSERT_EQ(wrap.ExtractToFile(&doc_, true, target), 1);
  EXPECT_EQ(fw::ToPosixPath(target).parent_path(), tree_.Root() / "data" / "Temp");
  EXPECT_EQ(ReadFile(fw::ToPosixPath(target)), bytes);

  // A link the case does not hold is reported by the case document.
  wrap.SetLinkedStreamName(L"00000000-0000-4000-8000-000000000001");
  std::wstring other;
  // A miss returns 0 and shows exactly one message with the link in it.
  EXPECT_EQ(wrap.ExtractToFile(&doc_, true, other), 0);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_[0].find(L"00000000-0000-4000-8000-000000000001"), std::wstring::npos)
      << fw::WideToUtf8(shown_[0]);
}

// Cases written before wrapped files were linked by their GUID link them by the name of their
// attachment storage; their bytes still come back, from the case file or from the pending file.
TEST_F(WrappedFileAttachmentTest, AFileLinkedTheOldWayByItsStorageNameComesBack) {
  const std::string bytes = "%PDF-1.4\n% a report kept in an older case\n%%EOF\n";
  // The storage is always named report.pdf and classed by kGuid. The rows try both links against
  // both places, and then a name that matches neither.
  const struct {
    const char* what;
    bool inCaseFile;
    std::wstring link;
    bool found;
  } kCases[] = {
      {"storage name, case file", true, L"report.pdf", true},
      {"storage name, pending file", false, L"report.pdf", true},
      {"GUID, case file", true, kGuid, true},
      {"GUID, pending file", false, kGuid, true},
      {"a name no storage has", true, L"notes.pdf", false},
  };
  int index = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::wstring source = tree_.WriteFile("files/report.pdf", bytes);
    const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);
    kResult made = KRESULT(1, "test");
    kStrmWrapDrawing wrap(L"report.pdf", source, scale, made);
    ASSERT_EQ(made.Code(), 1);
    // The attachment's storage, classed by its GUID, with the bytes linked as an older case
    // links them: by the storage's name.
    const auto writeAttachment = [&](fw::Storage& root) {
      std::unique_ptr<fw::Storage> attachments;
      ASSERT_EQ(root.CreateStorage(kAttachmentsStorage, kCreate, attachments), fw::kStgOk);
      std::unique_ptr<fw::Storage> storage;
      ASSERT_EQ(attachments->CreateStorage(L"report.pdf", kCreate, storage), fw::kStgOk);
      ASSERT_EQ(storage->SetClass(*fw::Guid::Parse(kGuid)), fw::kStgOk);
      kResult result = KRESULT(0, "test");
      wrap.ConvertToLinkedStream(result, *storage, L"report.pdf");
      ASSERT_EQ(result.Code(), 1) << fw::WideToUtf8(result.GetMessageText());
      // The commits run from the inside out, the attachment before the storage around it; for the
      // case file the commit of the root follows below.
      ASSERT_EQ(storage->Commit(), fw::kStgOk);
      ASSERT_EQ(attachments->Commit(), fw::kStgOk);
    };
    // Each row gets a case file of its own, so no attachment of an earlier row can be found by
    // mistake.
    const std::wstring casePath = tree_.Path("case" + std::to_string(index++) + ".qtv");
    {
      std::unique_ptr<fw::Storage> file;
      ASSERT_EQ(fw::Storage::Create(casePath, kCreate, file), fw::kStgOk);
      if (c.inCaseFile) writeAttachment(*file);
      ASSERT_EQ(file->Commit(), fw::kStgOk);
    }
    CDravelinDoc doc;
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(doc, casePath, error)) << fw::WideToUtf8(error);
    ASSERT_TRUE(doc.PreparePendingFile(error)) << fw::WideToUtf8(error);
    // Possible only now, since the pending file exists from PreparePendingFile on. The case file
    // had to be filled earlier, before the document opened it.
    if (!c.inCaseFile) writeAttachment(*doc.PendingStorage());
    // With the source gone the bytes can come only from the case. The next row writes the source
    // again.
    fs::remove(fw::ToPosixPath(source));

    // The bytes were stored under the storage's name in each row; only the link used to look for
    // them changes here.
    wrap.SetLinkedStreamName(c.link);
    // Drops the messages of earlier rows, so the counts below belong to this row alone.
    shown_.clear();
    std::wstring target;
    ASSERT_EQ(wrap.ExtractToFile(&doc, true, target), c.found ? 1 : 0);
    if (c.found) {
      EXPECT_EQ(ReadFile(fw::ToPosixPath(target)), bytes);
      EXPECT_TRUE(shown_.empty());
    } else {
      ASSERT_EQ(shown_.size(), 1u);
      EXPECT_NE(shown_[0].find(c.link), std::wstring::npos) << fw::WideToUtf8(shown_[0]);
    }
  }
}

}  // namespace
}  // namespace document_wrapped_file_attachment_test
