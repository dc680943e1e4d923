// Closing a document: both files are let go and the pending file deleted, the last document's
// close ends the program, and the frames relabel their close command after every close.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "document/TemplateCatalogueHooks.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "support/NewFileOnDisk.h"

namespace fs = std::filesystem;

namespace document_close_document_test {
namespace {

// Runs OnCloseDocument on documents owned by the test and on documents owned by a template, and
// checks what is left: the storages, the files on disk and the calls the host recorded. SavedCase
// supplies a case with a committed file and a pending one, so that both have something to let go
// of.
class CloseDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.WriteFile("Forms/Arson.tvfs", "formset master bytes");
    host_.firstViewFrame = true;
    CDravelinDocHost::Set(&host_);
  }
  // The host is registered through a static pointer but is a member of the fixture, so the pointer
  // is cleared before the fixture is destroyed.
  void TearDown() override { CDravelinDocHost::Set(nullptr); }

  // A case saved once, with a fresh pending file.
  std::unique_ptr<CDravelinDoc> SavedCase() {
    auto doc = std::make_unique<CDravelinDoc>();
    doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", 1));
    doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    std::wstring error;
    // The pending file is prepared before the save, and the tests rely on the document still
    // having a pending storage afterwards.
    EXPECT_TRUE(doc->PreparePendingFile(error)) << fw::WideToUtf8(error);
    EXPECT_TRUE(doc->OnSaveDocToStorage(tree_.Path("case.qtv"), error)) << fw::WideToUtf8(error);
    return doc;
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
};

TEST_F(CloseDocumentTest, ClosingLetsGoOfBothFilesAndDeletesThePendingOne) {
  auto doc = SavedCase();
  ASSERT_NE(doc->PendingStorage(), nullptr);
  // The name is taken now because the storage is gone after the close, and the test then needs the
  // path to see that the file was deleted.
  const std::wstring pending = CDravelinDoc::StorageName(*doc->PendingStorage());
  ASSERT_TRUE(test::NewFileOnDisk(fw::ToPosixPath(pending)));
  // An unsaved change goes with the transacted case file.
  doc->SetProperty(docprop::kFsDescription, L"unsaved");
  std::wstring error;
  // The change is written into the open case file but not committed. The close has to drop it, so
  // the description reads back empty below.
  ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(*doc, *doc->RootStorage(), error));

  doc->OnCloseDocument();
  EXPECT_EQ(doc->RootStorage(), nullptr);
  EXPECT_EQ(doc->PendingStorage(), nullptr);
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(pending)));
  std::unique_ptr<fw::Storage> root;
  // Opening in exclusive mode succeeds only if the closed document really gave up its own handle.
  ASSERT_EQ(fw::Storage::Open(tree_.Path("case.qtv"), fw::kStgmShareExclusive, root), fw::kStgOk);
  CDravelinDoc reread;
  ASSERT_TRUE(CDravelinDoc::LoadWorkbookFromContents(reread, *root, error));
  EXPECT_EQ(reread.GetProperty(docprop::kFsDescription), L"");
}

TEST_F(CloseDocumentTest, OnlyTheLastCloseEndsTheProgram) {
  const std::wstring path = tree_.Path("case.qtv");
  // Only the file is wanted here. Destroying the document at once releases case.qtv before it is
  // copied and opened through the template.
  SavedCase().reset();
  fs::copy_file(fw::ToPosixPath(path), tree_.Root() / "second.qtv");
  // The rows differ in the middle call alone. Closing the last document quits the program, closing
  // one of two closes just its frame, and the broadcast comes last in both.
  const struct {
    const char* what;
    int open;
    std::vector<std::string> calls;
  } cases[] = {
      {"the last document", 1, {"close frames", "quit 0", "broadcast 1902"}},
      {"one of two", 2, {"close frames", "close frame", "broadcast 1902"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CDravelinDocTemplate docTemplate;
    CDravelinDocTemplate::SetCurrent(&docTemplate);
    CDravelinDoc* doc = docTemplate.OpenDocumentFromPath(path, false, false);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->PendingStorage(), nullptr);
    // The name is copied before the close, because the template deletes the document and doc must
    // not be used after that.
    const std::wstring pending = CDravelinDoc::StorageName(*doc->PendingStorage());
    if (c.open == 2) {
      ASSERT_NE(docTemplate.OpenDocumentFromPath(tree_.Path("second.qtv"), false, false), nullptr);
    }
    // Opening may record calls of its own, so the list is emptied to leave those of the close.
    host_.calls.clear();
    doc->OnCloseDocument();
    // The template deleted it; the other document stays open.
    EXPECT_EQ(docTemplate.GetDocumentCount(), c.open - 1);
    EXPECT_FALSE(fs::exists(fw::ToPosixPath(pending)));
    EXPECT_EQ(host_.calls, c.calls);
    // The current template is a local of this round, so the static pointer to it is cleared before
    // it goes out of scope.
    CDravelinDocTemplate::SetCurrent(nullptr);
  }
}

TEST_F(CloseDocumentTest, ADocumentOutsideATemplateIsNotDeleted) {
  const struct {
    const char* what;
    bool autoDelete;
    int warnings;
  } cases[] = {
      // Nothing counts it open: logged, and closed all the same.
      {"closing deletes it", true, 1},
      {"kept by its owner", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The unique_ptr stays the owner in both rows. The checks after the close read the document
    // again, so they depend on OnCloseDocument not deleting it even with m_bAutoDelete set.
    auto doc = SavedCase();
    doc->m_bAutoDelete = c.autoDelete;
    host_.calls.clear();
    test::LogCapture log;
    doc->OnCloseDocument();
    // With no template there is neither a "quit" nor a "close frame" call, but the frames are
    // still told to close and the broadcast still goes out.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"close frames", "broadcast 1902"}));
    EXPECT_EQ(log.Count(Log::kWrn, "CDravelinDoc::OnCloseDocument",
                        "Unexpected document count during document close: 0"),
              c.warnings);
    // The flag has to come out of the close with the value the owner gave it.
    EXPECT_EQ(doc->m_bAutoDelete, c.autoDelete);
    EXPECT_EQ(doc->PendingStorage(), nullptr);
  }
}

// The SVG file is deleted only when three things hold: the hooks are installed, a legacy file
// stands beside it, and the template may be edited. Rows two to four each take one of them away,
// and the file stays.
TEST_F(CloseDocumentTest, AnSvgTemplateBesideItsLegacyFileGoesAtItsClose) {
  const struct {
    const char* what;
    bool hooks;
    bool legacyBeside;
    bool editable;
    bool kept;
  } cases[] = {
      {"a legacy template beside it", true, true, true, false},
      {"none beside it", true, false, true, true},
      {"a file that may not be changed", true, true, false, true},
      {"no catalogue", false, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again for each row, since the close in the first row deletes it.
    const std::wstring svg = tree_.WriteFile("T/plan.svg", "<svg/>");
    // Drops the hooks of the previous row, whose lambdas refer to locals of that round. In the "no
    // catalogue" row they stay empty.
    TemplateCatalogueHooks::Get() = {};
    if (c.hooks) {
      TemplateCatalogueHooks::Get().hasLegacyCounterpart = [&](const std::wstring& path) {
        return c.legacyBeside && path == svg;
      };
      TemplateCatalogueHooks::Get().canEditTemplateFile = [&](const std::wstring& path,
                                                              std::wstring& reason) {
        if (c.editable && path == svg) return true;
        reason = L"You do not have permission to edit this template";
        return false;
      };
    }
    CDravelinDoc doc;
    // The document is on the stack, so the close must not try to delete it.
    doc.m_bAutoDelete = false;
    doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeSvgTemplate);
    doc.SetPathName(svg, false);
    doc.OnCloseDocument();
    EXPECT_EQ(fs::exists(fw::ToPosixPath(svg)), c.kept);
  }
  // The hooks are global and would otherwise outlast the test with references to variables that no
  // longer exist.
  TemplateCatalogueHooks::Get() = {};
}

}  // namespace
}  // namespace document_close_document_test
