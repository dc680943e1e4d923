// Saving a document as the framework sees it: read-only documents, the case identity kept or
// put back, cases always saved as case files, the file dialog, the notices of a new file name,
// the mail copy, the history written by the Save step, and the roads that are not built.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DocProperties.h"
#include "document/DocfileMoveProgress.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "document/TemplateCatalogueHooks.h"
#include "document/ValidationItem.h"
#include "model/cmd/BroadcastResources.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/Shape.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysExport.h"
#include "support/LogFile.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "support/TempTree.h"

namespace fs = std::filesystem;

namespace document_save_document_test {
namespace {

// Replaces the wait between docfile retries and returns at once, so a save that has to retry does
// not slow the tests. SetUp installs it and TearDown removes it again.
void NoWait(std::chrono::milliseconds) {}

// Reads the whole file without text conversion, so two results can be compared byte for byte. A
// file that cannot be opened yields an empty vector, because an iterator on a failed stream
// already equals the end iterator.
std::vector<char> FileBytes(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A shape that notes the new file names the workbook hears of.
class NameListener : public kShape {
 public:
  // The vector is borrowed, not owned, so it must outlive the shape. The fixture passes its own
  // names_, and the documents holding the shapes are locals of the test bodies, which are
  // destroyed earlier.
  explicit NameListener(std::vector<std::wstring>* names) : names_(names) {}
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources*) override {
    // Other broadcasts are ignored. For this one the text is the new path, which is what the tests
    // compare with the path they saved to.
    if (name == L"DOCNAME_CHANGE") names_->push_back(text);
    return 0;
  }

 private:
  std::vector<std::wstring>* names_;
};

class SaveDocumentTest : public ::testing::Test {
 protected:
  // The cases built by NewCase name Arson.tvfs as their master file, so a file of that name is put
  // into Forms beforehand. Its content is plain text and not a storage; the test that needs a real
  // formset overwrites it.
  void SetUp() override {
    SetDocfileRetryWaitForTesting(&NoWait);
    tree_.WriteFile("Forms/Arson.tvfs", "formset master bytes");
    CDravelinDocHost::Set(&host_);
  }
  // The host is registered by raw pointer, so it is taken out here while host_ still exists. The
  // documents of the test body are already destroyed at this point.
  void TearDown() override {
    CDravelinDocHost::Set(nullptr);
    SetDocfileRetryWaitForTesting(nullptr);
  }

  // A case never saved, with a pending file, its title the template's name for new documents.
  std::unique_ptr<CDravelinDoc> NewCase(bool pending = true) {
    // Builds the document in memory: one scene whose layer carries the listener, the properties of
    // a case and a history with a single kCreated entry. The path name stays empty, so the first
    // save to any path counts as a new file name.
    auto doc = std::make_unique<CDravelinDoc>();
    doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", 1));
    doc->Workbook()
        ->Qry_SceneAt(0)
        ->AddLayer(L"Layer 1")
        ->AddShape(std::make_unique<NameListener>(&names_), 0);
    doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    doc->SetTitle(L"Case1");
    CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kCreated, L"", L"user", L"pc",
                                      doc->History());
    std::wstring error;
    // With pending false this step is skipped and the case starts without a pending file. A
    // failure is reported with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    if (pending) {
      EXPECT_TRUE(doc->PreparePendingFile(error)) << fw::WideToUtf8(error);
    }
    return doc;
  }

  // Reads the action codes back from the saved file instead of trusting the history in memory. The
  // document must have been saved to its path name before. It gives up its docfile for the reading
  // and holds it again on return, so the caller can go on saving.
  static std::vector<std::int32_t> HistoryOnDisk(CDravelinDoc& doc) {
    const std::wstring path = doc.GetPathName();
    doc.SavedDocfileRelease();
    std::vector<std::int32_t> codes;
    {
      // The file is opened for exclusive use, which is why the document releases it first. The
      // enclosing block ends the life of this root before the document opens the same file again.
      std::unique_ptr<fw::Storage> root;
      EXPECT_EQ(fw::Storage::Open(path, fw::kStgmShareExclusive, root), fw::kStgOk);
      EditHistory history;
      std::wstring error;
      // The EXPECT above does not stop the function, so a failed open arrives here with no root
      // and must not be dereferenced.
      if (root) {
        EXPECT_TRUE(CDravelinDoc::LoadEditHistory(*root, history, error));
      }
      for (const CEditHistoryEntry& entry : history) codes.push_back(entry.action);
    }
    std::wstring error;
    EXPECT_TRUE(CDravelinDoc::SavedDocfileOpen(doc, path, error));
    return codes;
  }

  // The order of these members matters: environment_ is constructed from tree_, so tree_ has to
  // come first, and it is then destroyed after it.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
  std::vector<std::wstring> names_;
};

// The saves report success although nothing is written. OnFileSaveAs has no result, so its lambda
// returns true and that row is judged by the side effects alone.
TEST_F(SaveDocumentTest, AReadOnlyDocumentSavesNothingAndSaysItDid) {
  const std::wstring path = tree_.Path("case.qtv");
  const struct {
    const char* what;
    std::function<bool(CDravelinDoc&)> save;
  } cases[] = {
      {"OnSaveDocument", [&](CDravelinDoc& doc) { return doc.OnSaveDocument(path); }},
      {"DoSave without a path", [](CDravelinDoc& doc) { return doc.DoSave(L"", true); }},
      {"DoFileSave", [](CDravelinDoc& doc) { return doc.DoFileSave(); }},
      {"OnFileSaveAs",
       [](CDravelinDoc& doc) {
         doc.OnFileSaveAs();
         return true;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = NewCase();
    doc->SetReadOnly(true);
    // The host would answer with a usable path if it were asked. An empty proposed list therefore
    // shows that the dialog was not reached, and not that it was cancelled.
    host_.answer = path;
    host_.proposed.clear();
    EXPECT_TRUE(c.save(*doc));
    EXPECT_TRUE(host_.proposed.empty());
    EXPECT_FALSE(fs::exists(fw::ToPosixPath(path)));
    EXPECT_EQ(doc->GetProperty(docprop::kDocDravelinId), L"");
  }
}

// Covers a document without an identity and one that already has one. After a failed save the
// property must equal its earlier value in both: empty stays empty, and the given id is not
// replaced.
TEST_F(SaveDocumentTest, TheIdentityIsGivenOnceAndPutBackWhenASaveFails) {
  const struct {
    const wchar_t* previous;
  } cases[] = {{L""}, {L"1d000000-0000-4000-8000-000000000001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.previous));
    host_.messages.clear();
    auto doc = NewCase();
    doc->SetProperty(docprop::kDocDravelinId, c.previous);
    // The folder "missing" is not created anywhere in this test, so the file cannot be written and
    // the save fails after the document was set up correctly.
    EXPECT_FALSE(doc->OnSaveDocument(tree_.Path("missing/case.qtv")));
    EXPECT_EQ(doc->GetProperty(docprop::kDocDravelinId), c.previous);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, doc->m_strLastError);
    EXPECT_FALSE(doc->m_strLastError.empty());
    EXPECT_EQ(host_.messages[0].flags, 0x10u);
  }

  auto doc = NewCase();
  doc->SetModifiedFlag(true);
  const std::wstring path = tree_.Path("case.qtv");
  ASSERT_TRUE(doc->OnSaveDocument(path)) << fw::WideToUtf8(doc->m_strLastError);
  const std::wstring id = doc->GetProperty(docprop::kDocDravelinId);
  // 36 characters is the length of a GUID in text form without braces: 32 hexadecimal digits and 4
  // hyphens. The second save to the same path must keep this id instead of making another.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_FALSE(doc->IsModified());
  ASSERT_TRUE(doc->OnSaveDocument(path)) << fw::WideToUtf8(doc->m_strLastError);
  EXPECT_EQ(doc->GetProperty(docprop::kDocDravelinId), id);
}

// The document type decides the file format when there is no pending file. A case still ends as a
// compound file with an open root storage, while a scene workbook becomes a plain file, for which
// IsStorageFile gives kStgFalse and RootStorage is null.
TEST_F(SaveDocumentTest, ACaseIsAlwaysSavedAsACaseFile) {
  const struct {
    const char* what;
    int type;
    bool pending;
    fw::HResult compound;
  } cases[] = {
      {"case with a pending file", CDravelinDoc::kTypeCase, true, fw::kStgOk},
      // The pending file was lost: the case gets a new one rather than the single-file road.
      {"case without one", CDravelinDoc::kTypeCase, false, fw::kStgOk},
      {"workbook without one", CDravelinDoc::kTypeSceneWorkbook, false, fw::kStgFalse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = NewCase(c.pending);
    doc->SetPropertyInt(docprop::kDocType, c.type);
    // The file name comes from the label, so the rows do not overwrite one another, and the shared
    // ".dat" extension gives no hint of the format.
    const std::wstring path = tree_.Path(std::string(c.what) + ".dat");
    ASSERT_TRUE(doc->OnSaveDocument(path)) << fw::WideToUtf8(doc->m_strLastError);
    // The root is examined before the release, because releasing the docfile lets go of it. The
    // file itself is tested afterwards, when the document no longer holds it.
    EXPECT_EQ(doc->RootStorage() != nullptr, c.compound == fw::kStgOk);
    doc->SavedDocfileRelease();
    EXPECT_EQ(fw::Storage::IsStorageFile(path), c.compound);
  }
}

TEST_F(SaveDocumentTest, ADiagramThatCannotBeStoredRefusesEverySaveAndLeavesTheFile) {
  auto doc = NewCase();
  ASSERT_TRUE(doc->OnSaveDocument(tree_.Path("stored.qtv"))) << fw::WideToUtf8(doc->m_strLastError);
  // OnSaveDocument is called directly here, so the test sets the path name itself. DoFileSave
  // needs it later to know which file to write.
  doc->SetPathName(tree_.Path("stored.qtv"));
  const std::wstring path = doc->GetPathName();
  doc->SavedDocfileRelease();
  // Taken after the release, so that the bytes on disk are the finished state of the first save.
  // They are the measure for the refused saves as well as for the final one.
  const std::vector<char> before = FileBytes(path);
  host_.firstViewFrame = true;
  host_.unstoredDiagrams = L"Scene 1\nScene 2";
  // An answer is ready for the file dialog. If a refused save got that far, other.kvd would appear
  // on disk and proposed would not be empty.
  host_.answer = tree_.Path("other.kvd");
  // Changes the content so that the last save has something new to write. Without it, comparing
  // the file with its earlier bytes would say little about whether that save took place.
  doc->GetWorkbook()->Qry_SceneAt(0)->SetName(L"Changed");
  doc->SetModifiedFlag(true);
  const struct {
    const char* road;
    std::function<bool()> save;
  } roads[] = {
      {"Save", [&] { return doc->DoFileSave(); }},
      {"Save As", [&] { return doc->DoSave(L"", true); }},
      {"Save to a path", [&] { return doc->DoSave(tree_.Path("third.kvd"), true); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    host_.messages.clear();
    EXPECT_FALSE(road.save());
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].flags, fw::kMbIconError);
    // A refused save must leave the document modified and under its old path, otherwise the user
    // could close it believing the changes were stored.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path);
  }
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(tree_.Path("other.kvd"))));
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(tree_.Path("third.kvd"))));
  EXPECT_TRUE(host_.proposed.empty()) << "no file name is asked for";
  // Once the diagrams are stored the save goes on.
  host_.unstoredDiagrams.clear();
  EXPECT_TRUE(doc->DoFileSave());
  EXPECT_NE(FileBytes(path), before);
}

TEST_F(SaveDocumentTest, SaveAsAsksForANameAndCancellingChangesNothing) {
  auto doc = NewCase();
  doc->SetModifiedFlag(true);
  // An answer without a value stands for the user cancelling the dialog. The title is still
  // proposed once, but title, path and modified flag stay as they were.
  host_.answer.reset();
  EXPECT_FALSE(doc->DoSave(L"", true));
  EXPECT_EQ(host_.proposed, std::vector<std::wstring>{L"Case1"});
  EXPECT_EQ(doc->GetTitle(), L"Case1");
  EXPECT_EQ(doc->GetPathName(), L"");
  EXPECT_TRUE(doc->IsModified());

  const std::wstring path = tree_.Path("chosen.qtv");
  host_.answer = path;
  doc->OnFileSaveAs();
  // After a successful Save As the path name is the full path, while the title is just the file
  // name: chosen.qtv instead of Case1.
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_EQ(doc->GetTitle(), L"chosen.qtv");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_NE(doc->RootStorage(), nullptr);
}

TEST_F(SaveDocumentTest, TheFormsetsCaseNameIsProposedForANewCase) {
  // An installed formset with a case name format.
  {
    CDravelinDoc formset;
    formset.GetWorkbook()->AppendScene(test::MakeScene(L"Formset Master", 3));
    formset.SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
    formset.SetProperty(8, L"Fire report");
    std::unique_ptr<fw::Storage> root;
    // kStgmCreate replaces the plain bytes that SetUp wrote under this name with a real storage.
    // The block closes the storage and destroys the formset document before the services are
    // installed and the file is needed.
    ASSERT_EQ(
        fw::Storage::Create(tree_.Path("Forms/Arson.tvfs"),
                            fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite, root),
        fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(formset, *root, error));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  InstallFormsetServices(environment_.Globals());

  const struct {
    const char* what;
    const wchar_t* title;
    bool proposesName;
  } cases[] = {
      {"title of a new document", L"Case1", true},
      {"in other letter case", L"CASE2", true},
      {"a title of the user's own", L"Smith house", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = NewCase();
    doc->SetTitle(c.title);
    std::wstring name, referenceErrors, formulaError;
    // The expected name is asked from the document itself instead of being written out here. Case1
    // and CASE2 both count as template titles, so neither the number nor the letter case matters,
    // and the evaluated name is proposed. "Smith house" is proposed unchanged.
    ASSERT_TRUE(doc->EvaluateNameFormula(L"", name, referenceErrors, formulaError));
    host_.proposed.clear();
    host_.answer.reset();
    EXPECT_FALSE(doc->DoSave(L"", true));
    EXPECT_EQ(host_.proposed, std::vector<std::wstring>{c.proposesName ? name : c.title});
    // Cancelled: the title is as it was.
    EXPECT_EQ(doc->GetTitle(), c.title);
  }
  // The services were installed in the environment's globals, so they are detached again before
  // the test ends.
  environment_.Globals().SetFormsetServices(nullptr);
}

TEST_F(SaveDocumentTest, ANewFileNameIsToldToTheWorkbookAndTheViews) {
  auto doc = NewCase();
  const std::wstring path = tree_.Path("case.qtv");
  const std::wstring other = tree_.Path("other.qtv");
  // The steps share one document and depend on their order. The path goes from empty to case.qtv
  // (told), stays the same (not told), then changes to other.qtv (told). The view message is
  // expected after every save, the broadcast and the hint just when the path differs from the
  // previous one.
  const struct {
    const char* what;
    std::wstring target;
    bool told;
  } steps[] = {
      {"first save", path, true},
      {"same file", path, false},
      {"another name", other, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    names_.clear();
    host_.hints.clear();
    host_.viewMessages.clear();
    ASSERT_TRUE(doc->DoSave(step.target, true)) << fw::WideToUtf8(doc->m_strLastError);
    EXPECT_EQ(doc->GetPathName(), step.target);
    EXPECT_EQ(host_.viewMessages, std::vector<unsigned>{1836});
    EXPECT_EQ(names_,
              step.told ? std::vector<std::wstring>{step.target} : std::vector<std::wstring>{});
    EXPECT_EQ(host_.hints, step.told ? std::vector<int>{1834} : std::vector<int>{});
  }
}

TEST_F(SaveDocumentTest, TheMailCopyLeavesTheDocumentAsItWas) {
  auto doc = NewCase();
  const std::wstring path = tree_.Path("case.qtv");
  ASSERT_TRUE(doc->DoSave(path, true)) << fw::WideToUtf8(doc->m_strLastError);
  doc->SetModifiedFlag(true);
  const std::wstring id = doc->GetProperty(docprop::kDocDravelinId);
  // The ordinary save above has already reported its new name. The lists are emptied so that
  // whatever they hold at the end can come only from the mail copy.
  names_.clear();
  host_.hints.clear();

  // With this flag set, OnSaveDocument writes a copy: path, identity and modified flag stay with
  // the document, and neither the workbook nor the views hear of a new name.
  doc->m_bMailSendInProgress = true;
  const std::wstring mail = tree_.Path("mail.qtv");
  ASSERT_TRUE(doc->OnSaveDocument(mail)) << fw::WideToUtf8(doc->m_strLastError);
  EXPECT_EQ(fw::Storage::IsStorageFile(mail), fw::kStgOk);  // nobody holds the copy
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_EQ(doc->GetProperty(docprop::kDocDravelinId), id);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(names_.empty());
  EXPECT_TRUE(host_.hints.empty());
}

TEST_F(SaveDocumentTest, TheSaveStepKeepsOneSaveRecordInTheHistory) {
  auto doc = NewCase();
  ASSERT_TRUE(doc->DoSave(tree_.Path("case.qtv"), true));
  // Saving to a given path with DoSave adds no kSaved entry, so the file starts with the kCreated
  // entry from NewCase. This is the baseline for the steps below.
  EXPECT_EQ(HistoryOnDisk(*doc), std::vector<std::int32_t>{CEditHistoryEntry::kCreated});

  const struct {
    const char* what;
    bool changed;
    std::vector<std::int32_t> history;
  } steps[] = {
      {"nothing changed", false, {CEditHistoryEntry::kCreated}},
      {"changed", true, {CEditHistoryEntry::kCreated, CEditHistoryEntry::kSaved}},
      {"changed again", true, {CEditHistoryEntry::kCreated, CEditHistoryEntry::kSaved}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // This flag decides whether DoFileSave records the save. The first changed step gives
    // kCreated, kSaved; the second gives the same two codes, not a third entry, so repeated saves
    // do not lengthen the history. The flag must be down again after each save.
    doc->m_bEditHistoryDirty = step.changed;
    ASSERT_TRUE(doc->DoFileSave()) << fw::WideToUtf8(doc->m_strLastError);
    EXPECT_FALSE(doc->m_bEditHistoryDirty);
    EXPECT_EQ(HistoryOnDisk(*doc), step.history);
  }
}

TEST_F(SaveDocumentTest, TheSaveStepAsksForANameWhenTheFileIsGone) {
  auto doc = NewCase();
  const std::wstring path = tree_.Path("case.qtv");
  ASSERT_TRUE(doc->DoSave(path, true));
  // fs::remove returns true only if the file was there, so this also proves that the first save
  // wrote it. DoFileSave then asks for a name, proposing the title, and the cancelled dialog must
  // not bring the old file back.
  ASSERT_TRUE(fs::remove(fw::ToPosixPath(path)));
  host_.answer.reset();
  EXPECT_FALSE(doc->DoFileSave());
  EXPECT_EQ(host_.proposed, std::vector<std::wstring>{L"case.qtv"});
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(path)));
}

TEST_F(SaveDocumentTest, EssentialValuesStopTheSaveOnlyWhenACheckFindsThemMissing) {
  const std::wstring missing =
      L"Essential form values must be entered before the dravelin can be saved.\nPlease correct "
      L"these validation issues:\n";
  // Installs a known text for the message, so the complete string shown to the user can be
  // compared.
  test::InstallDocumentStrings({{ids::strings::kEssentialValuesMissing, missing}});
  struct Case {
    const char* what;
    int type;
    bool checked;                        // a validation source answers
    std::vector<std::wstring> findings;  // what it finds
    bool saves;
    std::wstring shown;  // empty: nothing shown
  };
  const Case cases[] = {
      {"a case whose forms find nothing", CDravelinDoc::kTypeCase, false, {}, true, L""},
      {"a checked case without findings", CDravelinDoc::kTypeCase, true, {}, true, L""},
      {"a checked case with findings",
       CDravelinDoc::kTypeCase,
       true,
       {L"Driver is required", L"Plate is required"},
       false,
       missing + L"\nDriver is required\nPlate is required"},
      {"a formset", CDravelinDoc::kTypeFormset, true, {L"Driver is required"}, true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_.messages.clear();
    auto doc = NewCase();
    doc->SetPropertyInt(docprop::kDocType, c.type);
    std::vector<int> masks;
    if (c.checked) {
      // The source notes the mask of each call and returns the findings of the row. The later
      // check expects exactly one call, with kValidateEssential, for a case. The formset row has a
      // finding too, yet it may be saved.
      doc->SetValidationSource([&](int mask, CDravelinDoc::ValidationItems& out) {
        masks.push_back(mask);
        for (const std::wstring& text : c.findings) {
          out.push_back(std::make_unique<kValidationItem>());
          out.back()->message = text;
        }
      });
    }
    EXPECT_EQ(doc->CheckEssentialValues(), c.saves);
    if (c.checked && c.type == CDravelinDoc::kTypeCase) {
      EXPECT_EQ(masks, std::vector<int>{CDravelinDoc::kValidateEssential});
    }
    if (c.shown.empty()) {
      EXPECT_TRUE(host_.messages.empty());
      continue;
    }
    ASSERT_EQ(host_.messages.size(), 1u);
    // The heading already ends with a line break and each finding is preceded by another, so a
    // blank line separates the heading from "Driver is required", and "Plate is required" follows
    // on its own line.
    EXPECT_EQ(host_.messages[0].text, c.shown);
    EXPECT_EQ(host_.messages[0].flags, fw::kMbIconError);
    // Save As stops before any file dialog.
    host_.answer = tree_.Path("stopped.qtv");
    EXPECT_FALSE(doc->DoSave(L"", true));
    EXPECT_TRUE(host_.proposed.empty());
    EXPECT_FALSE(fs::exists(fw::ToPosixPath(tree_.Path("stopped.qtv"))));
  }
}

// Both targets are chosen by their extension, and ".XML" shows that its letter case does not
// matter. The save must fail without falling back to a case file under that name, so neither a
// file nor a root storage may exist afterwards.
TEST_F(SaveDocumentTest, RoadsThatCannotWriteTheirFileSaveNothing) {
  const struct {
    const char* what;
    int type;
    const char* target;
  } cases[] = {
      {"XML in capitals, no formset with an XML root", CDravelinDoc::kTypeCase, "case.XML"},
      {"SVG template outside the template folders", CDravelinDoc::kTypeSvgTemplate, "template.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = NewCase();
    doc->SetPropertyInt(docprop::kDocType, c.type);
    const std::wstring path = tree_.Path(c.target);
    EXPECT_FALSE(doc->OnSaveDocument(path));
    EXPECT_FALSE(fs::exists(fw::ToPosixPath(path)));
    EXPECT_EQ(doc->RootStorage(), nullptr);
  }
}

TEST_F(SaveDocumentTest, AnSvgTemplateIsSavedOnlyIntoATemplateFolder) {
  tree_.MakeDir("T/Roads/Curves");
  tree_.MakeDir("Other");
  std::vector<std::wstring> stored;
  // Every string becomes "string " followed by its id, so a message can be recognised by its id
  // without depending on its wording.
  fw::StringTable::SetProvider(
      [](unsigned id) -> std::optional<std::wstring> { return L"string " + std::to_wstring(id); });
  // Only T/Roads is registered as a template folder. T/Roads/Curves is accepted below because it
  // lies inside it, whereas Other is refused.
  TemplateCatalogueHooks::Get().templateFolders = [this] {
    return std::map<std::string, std::string>{{fw::WideToFileName(tree_.Path("T/Roads")), "Roads"}};
  };
  TemplateCatalogueHooks::Get().storeTemplateFile = [&stored](const std::wstring& path) {
    stored.push_back(path);
    return true;
  };
  const struct {
    const char* what;
    const char* target;
    unsigned message;
  } cases[] = {
      {"outside every template folder", "Other/plan.svg",
       ids::strings::kTemplateNotInTemplateFolder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = NewCase();
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeSvgTemplate);
    host_.messages.clear();
    EXPECT_FALSE(doc->OnSaveDocument(tree_.Path(c.target)));
    ASSERT_EQ(host_.messages.size(), 1u);
    const std::wstring expected = L"string " + std::to_wstring(c.message);
    // Only the beginning is compared, since the message may carry further text after the string
    // from the table.
    EXPECT_EQ(host_.messages[0].text.substr(0, expected.size()), expected);
    EXPECT_EQ(host_.messages[0].flags, static_cast<unsigned>(fw::kMbIconError));
  }
  EXPECT_TRUE(stored.empty());

  // Below a template folder: a template without a diagram writes nothing and says nothing; one
  // with a diagram is written with the ".svg" extension and handed to the catalogue.
  auto bare = NewCase();
  bare->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeSvgTemplate);
  host_.messages.clear();
  EXPECT_FALSE(bare->OnSaveDocument(tree_.Path("T/Roads/Curves/plan.qtv")));
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_TRUE(stored.empty());
  auto drawn = NewCase();
  drawn->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeSvgTemplate);
  auto diagram = test::MakeScene(L"Curve", 3);
  kParentResources resources;
  // The SVG text is what makes this scene a diagram to be written. The scene that NewCase adds has
  // none, which is why the bare template above fails.
  diagram->SetSvgText(resources, L"<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  drawn->GetWorkbook()->AppendScene(std::move(diagram));
  EXPECT_TRUE(drawn->OnSaveDocument(tree_.Path("T/Roads/Curves/plan.qtv")));
  EXPECT_EQ(stored, std::vector<std::wstring>{tree_.Path("T/Roads/Curves/plan.svg")});
  EXPECT_TRUE(fs::exists(fw::ToPosixPath(tree_.Path("T/Roads/Curves/plan.svg"))));
  // The hooks and the string provider are global, and the hooks refer to this fixture and to the
  // local stored vector. They must be cleared before both go out of scope.
  TemplateCatalogueHooks::Get() = {};
  fw::StringTable::SetProvider({});
}

// Drawing pictures: with "ExportOnSave" a saved case's diagrams go to the default folder, named
// after the case (here no rasterizer runs, so the image's failure names its file); without it,
// and after a failed save, nothing is exported.
TEST_F(SaveDocumentTest, ExportOnSaveRasterizesTheDiagramsAfterASave) {
  CKVSettings settings;
  const std::wstring out = tree_.MakeDir("images");
  ASSERT_TRUE(setting::kExportDefaultFolder.Set(out));
  // The expected entry shows how the image name is made: the folder, a backslash, then the case
  // file name with its extension changed, so Fire12.qtv gives Fire12.png.
  const std::string failed = "Error converting drawing 1 to an image: " + fw::WideToUtf8(out) +
                             "\\Fire12.png message: No rasterizer is running";
  const struct {
    const char* name;
    int exportOnSave;
    const char* file;
    int logged;
  } cases[] = {
      {"export on save", 1, "Fire12.qtv", 1},
      {"no export without the setting", 0, "Fire12.qtv", 0},
      {"no export after a failed save", 1, "missing/Fire12.qtv", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kExportOnSave.Set(c.exportOnSave));
    auto doc = NewCase();
    auto diagram = test::MakeScene(L"Site", 0);
    kParentResources resources;
    diagram->SetSvgText(resources, L"<svg/>");
    doc->GetWorkbook()->AppendScene(std::move(diagram));
    // Capturing begins after the document is prepared, so the count covers the save alone. Its
    // result is ignored because the last row is meant to fail; there the count must be 0 even
    // though the setting is on.
    const test::LogCapture log;
    (void)doc->OnSaveDocument(tree_.Path(c.file));
    EXPECT_EQ(log.Count(Log::kErr, "CDravelinDoc::ExportDiagramsToImages", failed), c.logged);
  }
}

}  // namespace
}  // namespace document_save_document_test
