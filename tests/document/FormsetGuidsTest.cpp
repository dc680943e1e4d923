// GUIDs of a formset: what each document type gets, GUIDs kept on a second run, and the GUID
// list beside a saved formset file (its name, the forms it leaves out, its bytes, its item lines,
// its progress).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "model/cmd/BroadcastResources.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/FormItemFixture.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/ProgressSink.h"
#include "support/HearingShape.h"
#include "support/TempTree.h"

namespace document_formset_guids_test {
namespace {

// Property id under which a scene keeps its form GUID. The tests set it directly where a known
// value has to show up in the list.
constexpr std::uint16_t kFormGuid = 114;
// Drawing flag of an ignored form. Such a form stays in the list and has YES in the last column.
constexpr std::uint32_t kFlagFormIgnored = 0x80;

std::unique_ptr<kDrawing> Scene(const std::wstring& name, int kind) {
  return test::MakeScene(name, kind);
}

// A document of the type with the forms (kind 1) and one diagram between them.
void Fill(CDravelinDoc& doc, int type, const std::vector<std::wstring>& forms) {
  doc.SetPropertyInt(docprop::kDocType, type);
  kWrkBk* workbook = doc.GetWorkbook();
  // The diagram goes in after the first form, so forms {A, B} give the workbook order A, Diagram,
  // B. An index into the form scenes is therefore not an index into the workbook. With no forms
  // there is no diagram either.
  for (std::size_t i = 0; i < forms.size(); ++i) {
    workbook->AppendScene(Scene(forms[i], kDrawing::kKindForm));
    if (i == 0) workbook->AppendScene(Scene(L"Diagram", 3));
  }
}

// Writes the document as a case file at the path and makes it the document's path.
void Save(CDravelinDoc& doc, const std::wstring& path) {
  constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive;
  std::unique_ptr<fw::Storage> root;
  // ASSERT macros return from the enclosing function, so this helper has to return void. A failure
  // here ends the helper only, and the calling test runs on.
  ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << error;
  ASSERT_EQ(root->Commit(), fw::kStgOk);
  // The GUID list takes its folder and name from this path, so it has to be set before
  // WriteFormsetGUIDText runs.
  doc.SetPathName(path, false);
}

// Binary mode keeps each "\r\n" as two characters on every platform. A file that can't be opened
// gives an empty string, so callers see a missing list as empty text.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at the pair "\r\n" only; a lone line feed stays inside its line. The rest after the last
// pair is a line too: "a\r\nb\r\n" gives "a", "b" and "", and an empty text gives one empty line.
std::vector<std::string> SplitCrlf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Walks the subfolders as well but returns regular files only, so a folder such as set.d adds
// nothing to the count. The directory iterator promises no order, hence the sort before results
// are compared.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FormsetGuidsTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the registration is repeated within one process when the whole
  // suite runs.
  void SetUp() override { RegisterModelClasses(); }

  // The three steps that hand out GUIDs. Writing the list is a separate call, so a test can check
  // either without the other.
  static void RunAll(CDravelinDoc& doc) {
    doc.AssignGuids();
    doc.EnsureFsGuid();
    doc.EnsureSceneGuids();
  }

  // Fresh for each test, because gtest builds a new fixture object every time. Loops that compare
  // all files of a tree make a local one per case instead.
  test::TempTree tree_;
};

TEST_F(FormsetGuidsTest, EveryTypeButACaseGetsGuids) {
  struct Case {
    const char* what;
    int type;
    bool assigned;
    // Kept apart from assigned because the two differ for a scene workbook: it gets GUIDs but no
    // list beside its file.
    bool listed;
  } cases[] = {
      {"case", CDravelinDoc::kTypeCase, false, false},
      {"formset", CDravelinDoc::kTypeFormset, true, true},
      {"scene workbook", CDravelinDoc::kTypeSceneWorkbook, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each type has its own folder, named after its number, so the file count at the end sees this
    // case's files alone.
    const std::filesystem::path folder = tree_.Root() / std::to_string(c.type);
    std::filesystem::create_directories(folder);
    CDravelinDoc doc;
    Fill(doc, c.type, {L"Incident", L"Vehicle"});
    std::vector<std::wstring> heard;
    // The shape notes what it hears in the vector, which shows whether assigning GUIDs reaches the
    // shapes on a form's layer.
    doc.Workbook()
        ->FindSceneByName(L"Incident")
        ->AddLayer(L"Form Entry")
        ->AddShape(std::make_unique<test::HearingShape>(&heard), 0);
    // Saved before any GUID is assigned: this test needs the file only so that a list can be
    // written beside it.
    Save(doc, folder.wstring() + L"/Arson.tvfs");

    RunAll(doc);
    doc.WriteFormsetGUIDText();

    // Exactly one message for the whole of RunAll, although that makes three calls on the
    // document.
    EXPECT_EQ(heard, c.assigned ? std::vector<std::wstring>{L"ASSIGN_GUIDS"}
                                : std::vector<std::wstring>{});
    // A GUID text without braces has 32 hex digits and 4 hyphens, 36 characters; 0 means the
    // property is still empty.
    EXPECT_EQ(doc.GetProperty(docprop::kFsGuid).size(), c.assigned ? 36u : 0u);
    for (const kDrawing* form : doc.Workbook()->Qry_FormScenes()) {
      EXPECT_EQ(form->Qry_Property(kFormGuid).size(), c.assigned ? 36u : 0u) << form->GetName();
    }
    // Holds for all three types: a scene that is not a form gets no GUID even where the forms
    // around it do.
    EXPECT_EQ(doc.Workbook()->FindSceneByName(L"Diagram")->Qry_Property(kFormGuid), L"");
    EXPECT_EQ(std::filesystem::exists(folder / "Arson_GUID_Report.txt"), c.listed);
    // Two files are the saved document and its list; one is the saved document alone. The count
    // also catches a list written under some other name.
    EXPECT_EQ(FilesIn(folder).size(), c.listed ? 2u : 1u);
    // Neither handing out GUIDs nor writing the list may leave the document marked as changed.
    EXPECT_FALSE(doc.IsModified());
  }
}

TEST_F(FormsetGuidsTest, GuidsAreGivenOnceAndKeptOnASecondRun) {
  CDravelinDoc doc;
  Fill(doc, CDravelinDoc::kTypeFormset, {L"Incident", L"Vehicle", L"Person"});
  // Deliberately not shaped like a GUID: a value that is already there is kept as it is, whatever
  // its form.
  doc.Workbook()->FindSceneByName(L"Vehicle")->SetProperty(kFormGuid, L"KEPT-FORM");
  RunAll(doc);
  const std::wstring fsGuid = doc.GetProperty(docprop::kFsGuid);
  std::vector<std::wstring> formGuids;
  for (const kDrawing* form : doc.Workbook()->Qry_FormScenes()) {
    formGuids.push_back(form->Qry_Property(kFormGuid));
  }
  // Guards the fixed indices below. The diagram is not among the form scenes, so 0, 1 and 2 are
  // Incident, Vehicle and Person.
  ASSERT_EQ(formGuids.size(), 3u);
  EXPECT_EQ(formGuids[1], L"KEPT-FORM");
  // New GUIDs: upper case, without braces, all different.
  for (const std::wstring& guid : {fsGuid, formGuids[0], formGuids[2]}) {
    ASSERT_EQ(guid.size(), 36u);
    // find_first_of looks for any one of these characters, so a single brace or lower-case hex
    // digit fails the check.
    EXPECT_EQ(guid.find_first_of(L"{}abcdef"), std::wstring::npos) << guid;
  }
  EXPECT_NE(formGuids[0], formGuids[2]);
  EXPECT_NE(fsGuid, formGuids[0]);

  // By now every GUID is filled in, both the new ones and the preset one, so a second run must
  // change none of them.
  RunAll(doc);
  EXPECT_EQ(doc.GetProperty(docprop::kFsGuid), fsGuid);
  std::vector<std::wstring> again;
  for (const kDrawing* form : doc.Workbook()->Qry_FormScenes()) {
    again.push_back(form->Qry_Property(kFormGuid));
  }
  EXPECT_EQ(again, formGuids);
}

// Only the part after the last dot of the file name goes, so "County.v2.final.tvfs" keeps
// "County.v2.final". The dot in "set.d/NoDot" belongs to the folder and must not be cut there,
// which would put the list outside set.d.
TEST_F(FormsetGuidsTest, TheListIsNamedAfterTheFileCutAtItsLastDot) {
  struct Case {
    const char* file;
    const char* list;
  } cases[] = {
      {"Arson.tvfs", "Arson_GUID_Report.txt"},
      {"County.v2.final.tvfs", "County.v2.final_GUID_Report.txt"},
      {"set.d/Traffic.tvfs", "set.d/Traffic_GUID_Report.txt"},
      {"set.d/NoDot", "set.d/NoDot_GUID_Report.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::TempTree tree;
    const std::filesystem::path file = tree.Root() / c.file;
    std::filesystem::create_directories(file.parent_path());
    CDravelinDoc doc;
    Fill(doc, CDravelinDoc::kTypeFormset, {L"Incident"});
    Save(doc, file.wstring());
    // No GUIDs were assigned before this call; the list is written all the same.
    doc.WriteFormsetGUIDText();
    // Compares the complete tree, so a stray or wrongly placed file fails as well. The expected
    // paths are sorted because FilesIn returns them sorted.
    std::vector<std::filesystem::path> expected{file, tree.Root() / c.list};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(tree.Root()), expected);
  }
}

TEST_F(FormsetGuidsTest, TheListHoldsTheSavedFormsInUtf8WithCrlf) {
  CDravelinDoc doc;
  // Two of the five names are the formset tables form in different letter case. Both are left out,
  // which leaves three form lines.
  Fill(doc, CDravelinDoc::kTypeFormset,
       {L"Incident", L"FORMSET TABLES", L"Zeugenaussage \u00c4\u4e2d", L"formset tables",
        L"Vehicle"});
  kWrkBk* workbook = doc.Workbook();
  workbook->FindSceneByName(L"Incident")->SetProperty(kFormGuid, L"GUID-1");
  workbook->FindSceneByName(L"Vehicle")->SetProperty(kFormGuid, L"GUID-2");
  // Set before Save, since the list shows the flag as the file holds it.
  workbook->FindSceneByName(L"Vehicle")->SetDrawingFlags(kFlagFormIgnored);
  const std::wstring path = tree_.Path("Arson.tvfs");
  Save(doc, path);
  // The list is made from the file as saved.
  workbook->FindSceneByName(L"Incident")->SetProperty(kFormGuid, L"CHANGED-AFTER-SAVE");

  doc.WriteFormsetGUIDText();

  const std::string bytes = ReadBytes(tree_.Root() / "Arson_GUID_Report.txt");
  ASSERT_FALSE(bytes.empty());
  // SplitCrlf would hide a bare line feed inside a line, so the bytes are checked first. The
  // assertion on the position keeps bytes[at - 1] in range if the text starts with a line feed.
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    ASSERT_GT(at, 0u);
    EXPECT_EQ(bytes[at - 1], '\r') << "bare line feed at " << at;
  }
  const std::vector<std::string> lines = SplitCrlf(bytes);
  // Creation line, blank line, column heads, three forms, and the empty rest after the final line
  // end make 7.
  ASSERT_EQ(lines.size(), 7u) << bytes;
  // rfind from position 0 tests for a prefix, which also proves that no byte order mark comes
  // first. Date and time vary from run to run, so only the fixed words are compared.
  EXPECT_EQ(lines[0].rfind("This report was created on ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(" at "), std::string::npos);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Type\tName\tLabel\tGUID\tIgnore");
  EXPECT_EQ(lines[3], "Form\tIncident\t \tGUID-1\tNO");
  // A form's label column holds a single blank, not an empty text. GUID-1 is the saved value, not
  // the one set afterwards.
  EXPECT_EQ(lines[4], "Form\tZeugenaussage \xC3\x84\xE4\xB8\xAD\t \t\tNO");
  // The umlaut is C3 84 and the Chinese character E4 B8 AD in UTF-8. This form never got a GUID,
  // so its column stays empty: writing the list does not fill it in.
  EXPECT_EQ(lines[5], "Form\tVehicle\t \tGUID-2\tYES");
  EXPECT_EQ(lines[6], "");
}

TEST_F(FormsetGuidsTest, TheListIsWrittenWhileTheDocumentHoldsItsFile) {
  CDravelinDoc doc;
  Fill(doc, CDravelinDoc::kTypeFormset, {L"Incident"});
  doc.Workbook()->FindSceneByName(L"Incident")->SetProperty(kFormGuid, L"GUID-1");
  const std::wstring path = tree_.Path("Arson.tvfs");
  Save(doc, path);
  std::wstring error;
  // From here the document keeps the storage of its own file open, and the list has to be read
  // from that same file.
  ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(doc, path, error)) << error;
  ASSERT_NE(doc.RootStorage(), nullptr);
  doc.WriteFormsetGUIDText();
  const std::string bytes = ReadBytes(tree_.Root() / "Arson_GUID_Report.txt");
  // The line ends on both sides make sure the whole line matches and not just a part of one.
  EXPECT_NE(bytes.find("\r\nForm\tIncident\t \tGUID-1\tNO\r\n"), std::string::npos) << bytes;
}

TEST_F(FormsetGuidsTest, NothingIsWrittenWithoutALoadableSavedFile) {
  struct Case {
    const char* what;
    const char* content;  // null: no file at the path
  } cases[] = {
      {"missing file", nullptr},
      {"not a compound file", "plain text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempTree tree;
    CDravelinDoc doc;
    Fill(doc, CDravelinDoc::kTypeFormset, {L"Incident"});
    const std::wstring path =
        c.content != nullptr ? tree.WriteFile("Arson.tvfs", c.content) : tree.Path("Arson.tvfs");
    // The document has a path in both cases although Save never ran, so what stops the list is the
    // state of the file at that path.
    doc.SetPathName(path, false);
    doc.WriteFormsetGUIDText();
    EXPECT_FALSE(std::filesystem::exists(tree.Root() / "Arson_GUID_Report.txt"));
  }
}

// A form item whose type name is the string-table text 9001.
class TypedItem : public formItem {
  FW_DECLARE_SERIAL(TypedItem)

 public:
  // The list puts this string's text in the Type column. An item without such a text, like the
  // plain formItem below, leaves the column empty.
  std::uint32_t Qry_NameId() const override { return 9001; }
  // Copies through the copy constructor and keeps the type, so a clone still answers 9001.
  std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<TypedItem>(*this);
  }
};
FW_IMPLEMENT_SERIAL(TypedItem, formItem, 1)

TEST_F(FormsetGuidsTest, EveryFormItemOfEveryLayerHasItsLineAfterItsForm) {
  RegisterFormItemClasses();
  // The list is built from the saved file, so the items have to come back as TypedItem to show
  // their type name.
  fw::RegisterRuntimeClass(TypedItem::classTypedItem);
  test::InstallDocumentStrings({{9001, L"Text Box"}});
  constexpr std::uint16_t kLabel = 18;
  // Items keep their GUID under a different property id than forms, which use 114.
  constexpr std::uint16_t kItemGuid = 1121;
  // A bit of the item's main flag word, unlike the drawing flag that marks an ignored form.
  constexpr std::uint32_t kItemIgnored = 0x40000000;

  CDravelinDoc doc;
  Fill(doc, CDravelinDoc::kTypeFormset, {L"Incident", L"Formset Tables", L"Vehicle"});
  kWrkBk* workbook = doc.Workbook();
  kDrawing* incident = workbook->FindSceneByName(L"Incident");
  incident->SetProperty(kFormGuid, L"FORM-1");
  kLayer* entry = incident->AddLayer(L"Form Entry");
  Add(*entry, Named<TypedItem>(L"Driver", {{kLabel, L"Driver name"}, {kItemGuid, L"ITEM-1"}}));
  // Neither a plain shape nor a form layout is an item.
  Add(*entry, Box(L"Frame"));
  Add(*entry, Named<kFormLayout>(L"Layout"));
  kShape* ignored = Add(*entry, Named<formItem>(L"Notes", {{kItemGuid, L"ITEM-2"}}));
  ignored->SetFlag(kShape::kFlagWordMain, kItemIgnored, true);
  // Items on a second layer are listed too, after those of the first: Stamp follows Notes.
  kLayer* back = incident->AddLayer(L"Background");
  Add(*back, Named<TypedItem>(L"Stamp"));
  // The rows of an earlier layout: recalculating the form's rows drops them.
  kLayer* rows = incident->AddLayer(L"Form Rows");
  Add(*rows, Named<kFormLayout>(L""));
  Add(*rows, Named<TypedItem>(L"Stale row copy", {{kItemGuid, L"ITEM-OLD"}}));
  // Its form is left out of the list, and the item must go with it.
  Add(*workbook->FindSceneByName(L"Formset Tables")->AddLayer(L"Form Entry"),
      Named<TypedItem>(L"Tables"));
  Add(*workbook->FindSceneByName(L"Vehicle")->AddLayer(L"Form Entry"),
      Named<TypedItem>(L"Plate", {{kItemGuid, L"ITEM-3"}}));
  Save(doc, tree_.Path("Arson.tvfs"));

  doc.WriteFormsetGUIDText();

  const std::vector<std::string> lines =
      SplitCrlf(ReadBytes(tree_.Root() / "Arson_GUID_Report.txt"));
  // A missing list splits into one empty line. This stops the test before begin() + 2 would run
  // past the end.
  ASSERT_GE(lines.size(), 3u);
  const std::vector<std::string> body(lines.begin() + 2, lines.end());
  // An item without a label has an empty column where a form has a blank. Vehicle has no GUID of
  // its own, yet its item Plate shows one: the two are independent.
  const std::vector<std::string> expected = {
      "Type\tName\tLabel\tGUID\tIgnore",
      "Form\tIncident\t \tFORM-1\tNO",
      "Text Box\tDriver\tDriver name\tITEM-1\tNO",
      "\tNotes\t\tITEM-2\tYES",
      "Text Box\tStamp\t\t\tNO",
      "Form\tVehicle\t \t\tNO",
      "Text Box\tPlate\t\tITEM-3\tNO",
      "",
  };
  EXPECT_EQ(body, expected);
}

// A percentage dialog that has its window from its first ShowIfDue on, and notes every call.
class RecordingSink : public ProgressSink {
 public:
  class Dialog : public PercentDialog {
   public:
    // The dialog writes into the sink's vector without owning it, so the sink has to outlive the
    // dialog.
    explicit Dialog(std::vector<std::string>* calls) : calls_(calls) {}
    void ShowIfDue(int position, int range) override {
      calls_->push_back("show " + std::to_string(position) + "/" + std::to_string(range));
      window_ = true;
    }
    bool HasWindow() const override { return window_; }
    void PumpMessages() override { calls_->push_back("pump"); }
    void SetPosition(int position) override { calls_->push_back("at " + std::to_string(position)); }
    void DestroyWindow() override { calls_->push_back("destroy"); }

   private:
    std::vector<std::string>* calls_;
    bool window_ = false;
  };

  std::unique_ptr<MarqueeDialog> CreateMarqueeBar(unsigned /*title*/, unsigned /*delayMs*/,
                                                  bool /*showCancel*/) override {
    return nullptr;
  }
  // The start tick differs from run to run and is left out of the note, because the calls are
  // compared word for word.
  std::unique_ptr<PercentDialog> CreatePercentDialog(unsigned title, std::uint64_t /*startTick*/,
                                                     unsigned delayMs) override {
    calls.push_back("create " + std::to_string(title) + " " + std::to_string(delayMs));
    return std::make_unique<Dialog>(&calls);
  }

  std::vector<std::string> calls;
};

TEST_F(FormsetGuidsTest, ProgressStepsOncePerListedForm) {
  CDravelinDoc doc;
  Fill(doc, CDravelinDoc::kTypeFormset, {L"A", L"Formset Tables", L"B", L"C"});
  Save(doc, tree_.Path("Arson.tvfs"));
  RecordingSink sink;
  // The sink is set for this one call only, so saving adds no notes. It must be cleared again
  // because it is a local object that ends with the test.
  ProgressSink::Set(&sink);
  doc.WriteFormsetGUIDText();
  ProgressSink::Set(nullptr);
  // Four forms less the tables form give a range of 3. The position is the number of forms already
  // done: 0 at A, 1 at B, 2 at C. The first step goes through ShowIfDue; later ones use
  // SetPosition because the window then exists. The dialog is destroyed without ever being set to
  // 3.
  const std::vector<std::string> expected = {
      "create " + std::to_string(ids::strings::kProcessing) + " 5",
      "show 0/3",
      "pump",
      "at 1",
      "pump",
      "at 2",
      "destroy",
  };
  EXPECT_EQ(sink.calls, expected);
}

}  // namespace
}  // namespace document_formset_guids_test
