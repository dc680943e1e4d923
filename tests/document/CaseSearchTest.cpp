// Searching one case file without opening it: hits in forms and attachments with their
// locations, a legacy archive, files that are not readable cases, and a case file held open
// elsewhere (message 135 naming the path).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/Guid.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/SearchData.h"
#include "model/style/StyleText.h"

namespace document_case_search_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// Reading is enough to hold a case, because it is the exclusive share mode that keeps a second
// reader out.
constexpr std::uint32_t kReadExclusive = fw::kStgmShareExclusive | fw::kStgmRead;
// The path takes the place of %1. The check for a held case compares part of this text literally,
// including the two spaces after the comma.
constexpr const wchar_t* kDenied =
    L"Unable to search dravelin, (%1),  access was denied either because the file is currently "
    L"open or you do not have enough permissions to open it.";

// Puts one labelled text shape on the named layer, adding the layer when the scene lacks it. The
// label "Note" matters to the callers, as it becomes the part of a hit just before the found text.
void AddText(kDrawing& scene, const std::wstring& layer, const std::wstring& text) {
  kLayer* target = scene.FindLayerByName(layer);
  if (target == nullptr) target = scene.AddLayer(layer);
  auto shape = std::make_unique<kCfWrap>(SPoint(0, 0), 1000, 400);
  // GetOrAddText makes sure that the new shape has a text style for SetText to work on.
  shape->GetStyle()
      .GetOrAddText(fw::LogFont{}, ksText::kAlignLeft, ksText::kAlignTop)
      ->SetText(text);
  shape->SetProperty(18, L"Note");  // Label
  target->AddShape(std::move(shape), 0);
}

// A case with the text on its diagram (a form's layers hold form items only once loaded) and,
// in the attachment "Scene photo", on its picture.
std::unique_ptr<CDravelinDoc> SearchedCase(const std::wstring& formText,
                                           const std::wstring& attachmentText) {
  auto doc = std::make_unique<CDravelinDoc>();
  doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", kDrawing::kKindForm));
  auto sketch = test::MakeScene(L"Sketch", 2);
  AddText(*sketch, L"Drawing", formText);
  doc->GetWorkbook()->AppendScene(std::move(sketch));
  auto attachment = std::make_unique<kWrkBk>();
  // WriteCase dereferences the parsed form of this property without a check, so it has to be a
  // well-formed GUID.
  attachment->SetProperty(kWrkBk::kPropGuid, L"2F1C6A58-5D0B-4E4B-9A53-2A0E3B1C9D01");
  // A hit in an attachment is located by this name, not by the name of its scene: "Image" appears
  // in no expected hit, whereas a hit on a form or diagram carries the scene name "Sketch".
  attachment->SetProperty(kWrkBk::kPropName, L"Scene photo");
  attachment->SetPropertyInt(kWrkBk::kPropSceneType, kAttachColl::kKindImage);
  auto picture = test::MakeScene(L"Image", 10);
  AddText(*picture, L"Notes", attachmentText);
  attachment->AppendScene(std::move(picture));
  doc->Attachments().InsertAt(std::move(attachment), 0);
  return doc;
}

// Writes a case to disk with WriteCase and then searches it by path with Search, which uses a
// document of its own. The document that was written therefore plays no part in the search, and a
// hit can come only from the file.
class CaseSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDravelinDoc::InstallModelHooks();
    // The denied-access message is looked up by number, so its text is installed before a search
    // can need it.
    test::InstallDocumentStrings({{135, kDenied}});
    tree_.MakeDir("cases");
  }

  std::wstring WriteCase(CDravelinDoc& doc, const std::string& name) {
    const std::wstring path = tree_.Path("cases/" + name);
    std::unique_ptr<fw::Storage> root;
    EXPECT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    // This function returns a value, so it can't use ASSERT_*. It leaves early by hand, as the
    // steps below would dereference a null root.
    if (!root) return path;
    std::wstring error;
    EXPECT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << fw::WideToUtf8(error);
    // Each attachment's workbook goes into the storage classed by its GUID.
    std::unique_ptr<fw::Storage> attachments;
    EXPECT_EQ(root->CreateStorage(kAttachmentsStorage, kCreate, attachments), fw::kStgOk);
    // The loop also stops at once when the storage could not be created, so a failed creation is
    // reported without a null access.
    for (int i = 0; attachments && i < doc.Attachments().Count(); ++i) {
      std::unique_ptr<fw::Storage> storage;
      EXPECT_EQ(attachments->CreateStorage(L"a" + std::to_wstring(i), kCreate, storage),
                fw::kStgOk);
      EXPECT_EQ(storage->SetClass(
                    *fw::Guid::Parse(doc.Attachments().At(i)->Qry_Property(kWrkBk::kPropGuid))),
                fw::kStgOk);
    }
    attachments.reset();
    EXPECT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc, *root, error)) << fw::WideToUtf8(error);
    EXPECT_EQ(root->Commit(), fw::kStgOk);
    return path;
  }
  // In these tests code 1 means that the file was recognised as a case, with or without hits, and
  // 0 that it could not be searched. The error is filled when access was denied and stays empty
  // when the file is no readable case.
  struct Outcome {
    int code;
    std::wstring error;
    std::vector<std::wstring> hits;
  };
  static Outcome Search(const std::wstring& path, const std::wstring& text) {
    kSearchData search;
    search.path = path;
    search.searchText = text;
    CDravelinDoc fresh;
    Outcome outcome;
    // The name passed here, not the name on disk, opens each hit: searching searched.qtv still
    // gives "case.qtv|...".
    outcome.code = fresh.Exec_SearchDravelin(search, L"case.qtv", outcome.error);
    outcome.hits = search.results;
    return outcome;
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(CaseSearchTest, HitsInFormsAndAttachmentsCarryTheirLocations) {
  auto doc = SearchedCase(L"Red sedan northbound", L"red door");
  const std::wstring path = WriteCase(*doc, "searched.qtv");
  // The capitals show that case is ignored: "RED" finds both "Red sedan" and "red door", and the
  // hits keep the spelling of the document. Forms come before attachments.
  const Outcome found = Search(path, L"RED");
  EXPECT_EQ(found.code, 1);
  EXPECT_EQ(found.hits,
            (std::vector<std::wstring>{L"case.qtv|Forms|Sketch|Note|Red sedan northbound",
                                       L"case.qtv|Attachments|Scene photo|Note|red door"}));
  const Outcome none = Search(path, L"bicycle");
  EXPECT_EQ(none.code, 1);
  EXPECT_TRUE(none.hits.empty());
}

TEST_F(CaseSearchTest, ACaseHeldOpenGivesMessage135NamingThePath) {
  auto doc = SearchedCase(L"Red sedan", L"");
  const std::wstring path = WriteCase(*doc, "held.qtv");
  std::unique_ptr<fw::Storage> held;
  // The handle lives until the end of the test, so the file is still held exclusively while Search
  // tries to open it.
  ASSERT_EQ(fw::Storage::Open(path, kReadExclusive, held), fw::kStgOk);
  const Outcome outcome = Search(path, L"red");
  EXPECT_EQ(outcome.code, 0);
  EXPECT_NE(outcome.error.find(L"Unable to search dravelin, (" + path + L"),  access was denied"),
            std::wstring::npos)
      << fw::WideToUtf8(outcome.error);
  EXPECT_TRUE(outcome.hits.empty());
}

TEST_F(CaseSearchTest, ALegacyArchiveIsSearched) {
  auto doc = SearchedCase(L"Blue truck", L"");
  const std::wstring path = tree_.Path("cases/legacy.kvd");
  std::wstring error;
  // The archive is written straight from memory, without WriteCase. The hit has the same five
  // parts as one from a compound file.
  ASSERT_TRUE(doc->StoreToLegacyFile(path, error)) << fw::WideToUtf8(error);
  const Outcome outcome = Search(path, L"truck");
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.hits, (std::vector<std::wstring>{L"case.qtv|Forms|Sketch|Note|Blue truck"}));
}

TEST_F(CaseSearchTest, FilesThatAreNoReadableCaseGiveNothing) {
  // A compound file without "Contents", and one whose "Contents" is of no known kind.
  const std::wstring empty = tree_.Path("cases/empty.qtv");
  const std::wstring foreign = tree_.Path("cases/foreign.qtv");
  for (const std::wstring& path : {empty, foreign}) {
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    // Only the second file gets a "Contents" stream, four bytes that match no known header. The
    // first stays an empty but valid compound file, so the two fail at different steps with the
    // same outcome.
    if (path == foreign) test::WriteStreamBytes(*root, kContentsStream, {'n', 'o', 'p', 'e'});
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  for (const std::wstring& path : {empty, foreign}) {
    SCOPED_TRACE(fw::WideToUtf8(path));
    const Outcome outcome = Search(path, L"x");
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.error, L"");
  }
}

TEST_F(CaseSearchTest, AReadableCaseWhoseWorkbookFailsStillAnswers1) {
  auto doc = SearchedCase(L"Red sedan", L"");
  const std::wstring path = WriteCase(*doc, "cut.qtv");
  {
    // The block closes this exclusive handle before the search. If it stayed open, the test would
    // get the denied-access answer instead.
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Open(path, fw::kStgmShareExclusive | fw::kStgmReadWrite, root),
              fw::kStgOk);
    std::vector<std::uint8_t> bytes = test::ReadStreamBytes(*root, kContentsStream);
    // More than 300 bytes means that at least 150 are left after halving, which keeps the header
    // whole while the workbook behind it is cut.
    ASSERT_GT(bytes.size(), 300u);
    // The header stays; the workbook after it is cut short.
    bytes.resize(bytes.size() / 2);
    test::WriteStreamBytes(*root, kContentsStream, bytes);
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  const Outcome outcome = Search(path, L"red");
  EXPECT_EQ(outcome.code, 1);
  // Only hits from the damaged workbook are ruled out. Hits in attachments would be accepted, and
  // an empty list passes too.
  for (const std::wstring& hit : outcome.hits)
    EXPECT_EQ(hit.find(L"|Forms|"), std::wstring::npos) << fw::WideToUtf8(hit);
}

}  // namespace
}  // namespace document_case_search_test
