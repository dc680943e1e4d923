// The attachment services of the case's attachment list: positions in a kind's order, the
// renumbering and moves, exhibit labels (numbers of images, localised letters of files) and
// their JSON, the attachment index and image body documents, the metadata pages' validation,
// the image classification and the photo page's viewport.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/Result.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/shape/SearchData.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

#include "AttachmentFormsFixture.h"
#include "FormItemFixture.h"

namespace model_drawing_attach_coll_services_test {
namespace {

// Adds nothing to formItem but a type of its own. The classification test depends on that type:
// there a plain item with a target row is passed over and a fiCombo with one is taken.
class fiCombo : public formItem {
  FW_DECLARE_SERIAL(fiCombo)

 public:
  // Goes through the copy constructor, so the clone is again a fiCombo with the same properties;
  // the context plays no part.
  std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<fiCombo>(*this);
  }
};
FW_IMPLEMENT_SERIAL(fiCombo, formItem, 1)

// Items fail their check with the message of their tooltip (1115) when they have one.
class CheckingServices : public RecordingFormItemServices {
 public:
  // Returns 1 for a pass and 0 for a failure. The message is overwritten in both cases, so it is
  // empty after a pass and holds the text of property 1115 after a failure.
  int Validate(kShape& item, kParentResources* resources, std::wstring& message) override {
    // Both the resources and their drawing may be null; the log then shows the page as a question
    // mark instead of dereferencing them.
    const std::wstring page = resources != nullptr && resources->drawing != nullptr
                                  ? resources->drawing->GetName()
                                  : L"?";
    // Logged before the verdict, so passing items leave a trace too, for example "validate Image
    // Metadata:Fine".
    calls.push_back(L"validate " + page + L":" + item.Qry_Property(kShape::kPropName));
    message = item.Qry_Property(1115);
    return message.empty() ? 1 : 0;
  }
};

// Builds an attachment that the caller owns until it is handed to the list. The tests use kind 10
// for images and kind 11 for files.
std::unique_ptr<kWrkBk> Attachment(const std::wstring& guid, int kind, int order = 0,
                                   const std::wstring& file = {}) {
  auto workbook = std::make_unique<kWrkBk>();
  workbook->SetProperty(kWrkBk::kPropGuid, guid);
  workbook->SetPropertyInt(kWrkBk::kPropSceneType, kind);
  // An order of 0 leaves the property unset, which is how the tests get an attachment without a
  // number; such attachments sort behind the numbered ones of their kind.
  if (order != 0) workbook->SetPropertyInt(kWrkBk::kPropOrder, order);
  workbook->SetProperty(kWrkBk::kPropFile, file);
  return workbook;
}

// Reads the Guids of one kind back in their sorted order, which need not be the order in which
// they were inserted.
std::vector<std::wstring> Order(const kAttachColl& list, int kind) {
  std::vector<std::wstring> order;
  list.Qry_PropertyValues(kind, order);
  return order;
}

class AttachCollServicesTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so these registrations are repeated within one
  // process, while the list and the document start out new each time.
  AttachCollServicesTest() {
    RegisterModelClasses();
    RegisterFormItemClasses();
    fw::RegisterRuntimeClass(fiCombo::classfiCombo);
  }

  // Appends to list_, which takes ownership. The returned pointer is valid only while the list
  // keeps the workbook, so not after DeleteContents. This member hides the free Add that puts
  // shapes on a layer, which is why the tests call that one as ::Add.
  kWrkBk* Add(std::unique_ptr<kWrkBk> workbook) {
    kWrkBk* added = workbook.get();
    list_.InsertAt(std::move(workbook), list_.Count());
    return added;
  }

  // The attachment's page of that name with the items on its "Form Entry" layer.
  static kLayer* AddPage(kWrkBk& workbook, const std::wstring& name) {
    // The layer pointer stays valid after the page is moved into the workbook, because only the
    // owning pointer moves and the drawing stays where it is.
    auto page = std::make_unique<kDrawing>(name, kScale{});
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    kLayer* entry = page->AddLayer(L"Form Entry");
    workbook.AppendScene(std::move(page));
    return entry;
  }

  kAttachColl list_;
  test::StandInDocument document_;
};

// The numbers 1 and 2 give positions 0 and 1, and the attachment without a number follows at 2.
// Positions count within one kind, so the file is also at 0 in its own kind.
TEST_F(AttachCollServicesTest, PositionsFollowTheOrderNumbersThenTheListOrder) {
  // Inserted ahead of "one", so a result in plain list order would swap the first two positions.
  Add(Attachment(L"two", 10, 2));
  Add(Attachment(L"one", 10, 1));
  Add(Attachment(L"none", 10));
  Add(Attachment(L"file", 11, 1));
  struct Case {
    int kind;
    const wchar_t* guid;
    bool found;
    int position;
  };
  // Covers a Guid asked for under the wrong kind and one that differs only in case; neither is
  // found, and both give position -1.
  const Case cases[] = {
      {10, L"one", true, 0},    {10, L"two", true, 1},  {10, L"none", true, 2},
      {10, L"file", false, -1}, {11, L"file", true, 0}, {10, L"ONE", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.guid));
    // Starts at a value no case expects, so a failed lookup has to write -1 and cannot pass by
    // leaving the variable alone.
    int position = 7;
    EXPECT_EQ(list_.Qry_AttachmentPosition(c.kind, c.guid, position), c.found);
    EXPECT_EQ(position, c.position);
  }
}

// Each listed attachment gets its place in the given list, counted from 1, whatever number it had
// before: b goes from none to 1 and a from 5 to 2. c is of the kind but not listed, so its old
// number 1 gives way to the left-out mark.
TEST_F(AttachCollServicesTest, RenumberingGivesPositionsAndLeavesOutTheUnlisted) {
  kWrkBk* a = Add(Attachment(L"a", 10, 5));
  kWrkBk* b = Add(Attachment(L"b", 10));
  kWrkBk* c = Add(Attachment(L"c", 10, 1));
  kWrkBk* file = Add(Attachment(L"f", 11, 3));
  list_.SetAttachmentOrder(10, {L"b", L"a", L"f"});
  EXPECT_EQ(a->Qry_PropertyInt(kWrkBk::kPropOrder), 2);
  EXPECT_EQ(b->Qry_PropertyInt(kWrkBk::kPropOrder), 1);
  EXPECT_EQ(c->Qry_PropertyInt(kWrkBk::kPropOrder), kAttachColl::kOrderLeftOut);
  // Another kind keeps its number, even when the list names it.
  EXPECT_EQ(file->Qry_PropertyInt(kWrkBk::kPropOrder), 3);
  // Being left out affects only the number: c is still reported for its kind, behind the numbered
  // ones.
  EXPECT_EQ(Order(list_, 10), (std::vector<std::wstring>{L"b", L"a", L"c"}));
}

// Offsets count places in the kind's sorted order, not in the list. A target outside that order
// takes the attachment out of the numbering instead of stopping at the edge.
TEST_F(AttachCollServicesTest, MovesWithinTheKindsOrder) {
  struct Case {
    const char* what;
    const wchar_t* guid;
    int offset;
    std::vector<std::wstring> order;  // kind 10 afterwards
  };
  // With p1 to p4 at indexes 0 to 3, p2 by 1 lands on 2, between p3 and p4. p3 by 1 lands on 3,
  // the last place, while p3 by 2 would be 4 and so leaves the order. Both p3 cases show the same
  // sequence, since an attachment that is left out sorts last as well.
  const Case cases[] = {
      {"the first by -1 leaves the order and sorts last", L"p1", -1, {L"p2", L"p3", L"p4", L"p1"}},
      {"one step down", L"p2", 1, {L"p1", L"p3", L"p2", L"p4"}},
      {"onto the end by a step", L"p3", 1, {L"p1", L"p2", L"p4", L"p3"}},
      {"past the end leaves the order", L"p3", 2, {L"p1", L"p2", L"p4", L"p3"}},
      {"to the front", L"p4", kAttachColl::kMoveToFront, {L"p4", L"p1", L"p2", L"p3"}},
      {"to the end", L"p1", kAttachColl::kMoveToEnd, {L"p2", L"p3", L"p4", L"p1"}},
      {"an unknown Guid", L"nobody", 1, {L"p1", L"p2", L"p3", L"p4"}},
      {"an attachment without a kind", L"kindless", 1, {L"p1", L"p2", L"p3", L"p4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a rebuilt list, and the pointers from the previous round are dead from
    // here on.
    list_.DeleteContents();
    kWrkBk* first = Add(Attachment(L"p1", 10, 1));
    Add(Attachment(L"p2", 10, 2));
    // p3 and p4 have no number, so the moves start from a mix of numbered and unnumbered
    // attachments, which sorts as p1, p2, p3, p4.
    Add(Attachment(L"p3", 10));
    Add(Attachment(L"p4", 10));
    Add(Attachment(L"kindless", 0));
    list_.MoveAttachment(c.guid, c.offset);
    EXPECT_EQ(Order(list_, 10), c.order);
    // Moving p1 to the end gives the same sequence as moving it off the front, so only the stored
    // number shows that it was left out. The offset is tested too because p1 appears in both
    // cases.
    if (std::wstring(c.guid) == L"p1" && c.offset == -1) {
      EXPECT_EQ(first->Qry_PropertyInt(kWrkBk::kPropOrder), kAttachColl::kOrderLeftOut);
    }
  }
}

TEST_F(AttachCollServicesTest, ExhibitLabelsOfImagesAreTheirNumbers) {
  // Only the fourth image has a file, so the others show what a label with file looks like when
  // there is no name to add.
  for (int i = 1; i <= 4; ++i) {
    Add(Attachment(L"img" + std::to_wstring(i), 10, i,
                   i == 4 ? L"C:\\Photos\\IMG_7.jpg" : std::wstring()));
  }
  struct Case {
    const wchar_t* guid;
    bool withFile;
    std::wstring label;
  };
  // The file part is the name without its folder, split at backslashes, and is joined to the
  // number by a spaced hyphen. An unknown Guid gives an empty label, not an error.
  const Case cases[] = {
      {L"img4", false, L"4"},
      {L"img4", true, L"4 - IMG_7.jpg"},
      {L"img1", true, L"1"},  // no file, no name
      {L"unknown", true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.guid));
    EXPECT_EQ(list_.Qry_ExhibitLabel(c.guid, c.withFile), c.label);
  }
}

// Labels run through Count letters and then start again with each letter doubled. With a Count of
// 26, number 27 is one full round plus 1, so it gives the first letter twice, AA; with a Count of
// 3, number 4 gives XX.
TEST_F(AttachCollServicesTest, ExhibitLabelsOfFilesAreLocalisedLettersInRounds) {
  for (int i = 1; i <= 28; ++i) Add(Attachment(L"doc" + std::to_wstring(i), 11, i));
  test::TempTree tree;
  std::string letters = "[ExhibitLabel]\nCount=26\n";
  // Writes the keys 1 to 26 with the texts A to Z, since 'A' + 1 - 1 is A and 'A' + 26 - 1 is Z.
  for (int k = 1; k <= 26; ++k) {
    letters += std::to_string(k) + "=" + std::string(1, static_cast<char>('A' + k - 1)) + "\n";
  }
  struct Case {
    const char* what;
    std::string texts;
    std::vector<std::pair<const wchar_t*, std::wstring>> labels;
  };
  const Case cases[] = {
      {"a localised Count of 26",
       letters,
       {{L"doc1", L"A"}, {L"doc26", L"Z"}, {L"doc27", L"AA"}, {L"doc28", L"BB"}}},
      {"a key without its text is its own text",
       "[ExhibitLabel]\nCount=3\n1=X\n",
       {{L"doc1", L"X"}, {L"doc2", L"2"}, {L"doc4", L"XX"}}},
      {"no Count: no labels", "[ExhibitLabel]\n1=A\n", {{L"doc1", L""}, {L"doc27", L""}}},
      {"a Count that is no number", "[ExhibitLabel]\nCount=many\n", {{L"doc1", L""}}},
  };
  // This object is not passed to the list, yet the labels follow the text files named in it, so it
  // has to outlive the lookups.
  kGlobals globals;
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new file name for each case, texts1.ini to texts4.ini, keeps the texts of one case from
    // being taken for those of another.
    globals.englishTextFile = tree.WriteFile("texts" + std::to_string(++run) + ".ini", c.texts);
    // Both languages point to the same file, so the result does not depend on which of the two is
    // consulted first.
    globals.uiTextFile = globals.englishTextFile;
    for (const auto& [guid, label] : c.labels) {
      EXPECT_EQ(list_.Qry_ExhibitLabel(guid, true), label) << fw::WideToUtf8(guid);
    }
  }
}

// The labels are appended to the caller's array in sorted order. They are the bare numbers,
// although both images have a file.
TEST_F(AttachCollServicesTest, ExhibitLabelsAsJsonForAttachmentsWithDrawings) {
  kWrkBk* second = Add(Attachment(L"b", 10, 2, L"C:\\b.jpg"));
  kWrkBk* first = Add(Attachment(L"a", 10, 1, L"C:\\a.jpg"));
  Add(Attachment(L"empty", 10, 3));  // no drawing: left out
  Add(Attachment(L"doc", 11, 1));
  for (kWrkBk* workbook : {first, second})
    workbook->AppendScene(std::make_unique<kDrawing>(L"Image", kScale{}));
  rapidjson::Document json;
  json.SetArray();
  // An element that is already there must survive, so the expected size is 3: this one plus a and
  // b.
  json.PushBack(rapidjson::Value("kept"), json.GetAllocator());
  list_.Qry_ExhibitLabelsJson(json, json.GetAllocator(), 10);
  ASSERT_TRUE(json.IsArray());
  ASSERT_EQ(json.Size(), 3u);
  EXPECT_STREQ(json[0].GetString(), "kept");
  EXPECT_STREQ(json[1]["id"].GetString(), "a");
  EXPECT_STREQ(json[1]["label"].GetString(), "1");
  EXPECT_STREQ(json[2]["id"].GetString(), "b");
  EXPECT_STREQ(json[2]["label"].GetString(), "2");
}

// The wrap is the second scene of each attachment, behind a cover, and is still found. Ignoring
// case puts Budget.xlsx after bare.txt; a comparison by character code would put its capital B
// first.
TEST_F(AttachCollServicesTest, AttachmentIndexListsWrappedFilesByNameIgnoringCase) {
  struct File {
    const wchar_t* guid;
    int kind;
    std::wstring path;  // of the wrapping drawing; empty: no wrap
    const wchar_t* type;
  };
  const File files[] = {
      {L"g1", 11, L"C:\\Docs\\minutes.DOCX", L"DOCX File"},
      {L"g2", 11, L"/home/ann/Budget.xlsx", L"XLSX File"},
      {L"g3", 11, L"", L""},  // a wrap without a path
      {L"g4", 11, L"C:\\Docs\\agenda.pdf", L"PDF File"},
      {L"g5", 10, L"C:\\Photos\\ALPHA.jpg", L"JPG File"},  // an image: not listed
      {L"g6", 11, L"bare.txt", L"TXT File"},               // no folder: the path itself
  };
  for (const File& f : files) {
    kWrkBk* workbook = Add(Attachment(f.guid, f.kind));
    workbook->AppendScene(std::make_unique<kDrawing>(L"Cover", kScale{}));
    auto wrap = std::make_unique<kStrmWrapDrawing>();
    wrap->SetPath(f.path);
    wrap->SetProperty(kStrmWrapDrawing::kPropFileType, f.type);
    wrap->SetProperty(kStrmWrapDrawing::kPropFileSize, L"12 KB");
    workbook->AppendScene(std::move(wrap));
  }
  fw::XmlDocument xml;
  ASSERT_TRUE(list_.WriteAttachmentIndex(xml));
  // %1 stands for the file name without its folder and %2 for the file type; the size is the same
  // for each file here.
  const std::wstring item =
      L"<Item><FileName datatype=\"fiText\"><value>%1</value></FileName>"
      L"<FileType datatype=\"fiText\"><value>%2</value></FileType>"
      L"<FileSize datatype=\"fiText\"><value>12 KB</value></FileSize></Item>";
  auto entry = [&item](const std::wstring& name, const std::wstring& type) {
    std::wstring text = item;
    text.replace(text.find(L"%1"), 2, name);
    text.replace(text.find(L"%2"), 2, type);
    return text;
  };
  fw::XmlDocument expected;
  ASSERT_TRUE(
      expected.SetDoc(L"<AllForm><AttachmentIndex>" + entry(L"agenda.pdf", L"PDF File") +
                      entry(L"bare.txt", L"TXT File") + entry(L"Budget.xlsx", L"XLSX File") +
                      entry(L"minutes.DOCX", L"DOCX File") + L"</AttachmentIndex></AllForm>"));
  // The expected text has been through XmlDocument as well, so both sides are written out by the
  // same code and formatting cannot make them differ.
  EXPECT_EQ(xml.GetDoc(), expected.GetDoc());
}

// Neither attachment qualifies: the first has a wrap but is an image, the second is a file without
// a wrap. The document must then stay without a root, not hold an empty index.
TEST_F(AttachCollServicesTest, AttachmentIndexWithoutFilesWritesNothing) {
  Add(Attachment(L"photo", 10, 1))->AppendScene(std::make_unique<kStrmWrapDrawing>());
  Add(Attachment(L"nowrap", 11, 1))->AppendScene(std::make_unique<kDrawing>(L"P", kScale{}));
  fw::XmlDocument xml;
  EXPECT_FALSE(list_.WriteAttachmentIndex(xml));
  EXPECT_FALSE(xml.HasRoot());
}

// {B} is inserted first but has number 2, so it follows {A}; the file is left out.
TEST_F(AttachCollServicesTest, ImageBodyNamesTheImagesInOrder) {
  Add(Attachment(L"{B}", 10, 2));
  Add(Attachment(L"{DOC}", 11, 1));
  Add(Attachment(L"{A}", 10, 1));
  fw::XmlDocument expected;
  ASSERT_TRUE(expected.SetDoc(
      L"<AllForm><ImageBody>"
      L"<Image><Thumbnail datatype=\"fiEvidLink\"><imageGuid>{A}</imageGuid></Thumbnail></Image>"
      L"<Image><Thumbnail datatype=\"fiEvidLink\"><imageGuid>{B}</imageGuid></Thumbnail></Image>"
      L"</ImageBody></AllForm>"));
  EXPECT_EQ(list_.WriteImageBody(), expected.GetDoc());

  // Unlike the attachment index, the image body of an empty list is still a complete document with
  // an empty ImageBody element.
  kAttachColl none;
  fw::XmlDocument empty;
  ASSERT_TRUE(empty.SetDoc(L"<AllForm><ImageBody/></AllForm>"));
  fw::XmlDocument body;
  // Parsed and written again before the comparison, so the way the empty element is spelled does
  // not matter.
  ASSERT_TRUE(body.SetDoc(none.WriteImageBody()));
  EXPECT_EQ(body.GetDoc(), empty.GetDoc());
}

TEST_F(AttachCollServicesTest, MetadataValidationVisitsImagesThenFilesInOrder) {
  // Inserted first although its message is expected last, which shows that images come before
  // files whatever the list order. The two images are inserted in reverse order for the same
  // reason.
  kWrkBk* file = Add(Attachment(L"f", 11, 1));
  kWrkBk* late = Add(Attachment(L"i2", 10, 2));
  kWrkBk* early = Add(Attachment(L"i1", 10, 1));
  Add(Attachment(L"bare", 10, 3));  // no metadata page
  kLayer* entry = AddPage(*early, L"Image Metadata");
  ::Add(*entry, Named(L"Caption", {{1114, L"16"}, {1115, L"Caption is missing"}}));
  ::Add(*entry, Named(L"Rank", {{1114, L"64"}, {1115, L"Rank is required"}}));
  ::Add(*entry, Named(L"Fine", {{1114, L"64"}}));
  ::Add(*entry, Named<kCfWrap>(L"Not an item", {{1115, L"never"}}));
  ::Add(*AddPage(*late, L"Image Metadata"),
        Named(L"Caption", {{1114, L"80"}, {1115, L"Second caption"}}));
  // The page of the other kind's name is not visited.
  ::Add(*AddPage(*late, L"Attachment Metadata"), Named(L"Wrong", {{1115, L"wrong page"}}));
  ::Add(*AddPage(*file, L"Attachment Metadata"),
        Named(L"Type", {{1114, L"1"}, {1115, L"Type unknown"}}));

  struct Case {
    int mode;
    std::vector<std::wstring> messages;
  };
  // Mode 0 takes in the failing items whatever their 1114 value. Mode 64 takes those whose value
  // contains 64: Rank with 64 and the second caption with 80, which is 64 + 16, but not the first
  // caption with 16 or Type with 1. Fine has no 1115 text, so it passes and adds nothing.
  const Case cases[] = {
      {0, {L"Caption is missing", L"Rank is required", L"Second caption", L"Type unknown"}},
      {64, {L"Rank is required", L"Second caption"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CheckingServices services;
    // Messages are added behind those the caller already has; this entry must still come first
    // afterwards.
    std::vector<std::wstring> messages{L"earlier"};
    list_.CollectMetadataValidationItems(&document_, c.mode, messages);
    std::vector<std::wstring> expected{L"earlier"};
    expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(messages, expected);
  }
}

// Two decoys come before the match: a combo without property 1120 and a plain item that has it.
// Later would also qualify but comes after Level, so Level wins. Its properties 63, 68 and 69 come
// back as table, code and text.
TEST_F(AttachCollServicesTest, ClassificationIsTheFirstComboWithATargetRow) {
  kWrkBk* photo = Add(Attachment(L"p", 10, 1));
  kLayer* entry = AddPage(*photo, L"Image Metadata");
  ::Add(*entry, Named<fiCombo>(L"NoTarget", {{63, L"Wrong"}}));
  ::Add(*entry, Named(L"Text", {{1120, L"Row"}, {63, L"Wrong too"}}));
  ::Add(*entry,
        Named<fiCombo>(L"Level", {{1120, L"Class"}, {63, L"Levels"}, {68, L"S"}, {69, L"Secret"}}));
  ::Add(*entry, Named<fiCombo>(L"Later", {{1120, L"Class"}, {63, L"Later"}}));
  Add(Attachment(L"q", 10, 2));  // no metadata page

  struct Case {
    const wchar_t* guid;
    bool found;
    std::wstring table, code, text;
  };
  const Case cases[] = {
      {L"p", true, L"Levels", L"S", L"Secret"},
      {L"q", false, L"-", L"-", L"-"},
      {L"none", false, L"-", L"-", L"-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.guid));
    // The dashes show that a failed lookup leaves the three outputs as the caller set them.
    std::wstring table = L"-";
    std::wstring code = L"-";
    std::wstring text = L"-";
    EXPECT_EQ(list_.Qry_ImageClassification(c.guid, table, code, text), c.found);
    EXPECT_EQ(table, c.table);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(text, c.text);
  }
}

// Opening goes to a stub xdg-open first on the path, which copies the file it gets.
TEST_F(AttachCollServicesTest, OpeningHandsTheFirstDrawingsFileToTheShell) {
  test::TempTree tree;
  kGlobals globals;
  fw::Profile::SetPath(L"");
  globals.userDataFolder = tree.Path("data");
  // The stub copies to a .part name and renames it only when the copy is complete. The test waits
  // for the final name to appear, so it cannot read a half-written file.
  const std::wstring script =
      tree.WriteFile("fakebin/xdg-open",
                     "#!/bin/sh\ncp \"$1\" \"$PYR_FAKE_OPEN_OUT.part\"\n"
                     "mv \"$PYR_FAKE_OPEN_OUT.part\" \"$PYR_FAKE_OPEN_OUT\"\n");
  // A file written as plain text has no execute permission, and without it the stub could not be
  // started.
  std::filesystem::permissions(fw::ToPosixPath(script), std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  // The old path is kept behind the stub's folder because the script itself needs cp and mv from
  // it. The value is put together before the variable changes, and a missing PATH counts as empty.
  test::EnvVar bin("PATH", (tree.Root() / "fakebin").string() + ":" + (path ? path : ""));
  const std::filesystem::path opened = tree.Root() / "opened.bin";
  test::EnvVar out("PYR_FAKE_OPEN_OUT", opened.string());

  const std::string bytes = "minutes of the meeting\n";
  const std::wstring file = tree.WriteFile("files/minutes.txt", bytes);
  // The constructor reports through this result, which must still be 1 afterwards; otherwise there
  // is no wrapped file to open and the test stops.
  kResult made = KRESULT(1, "test");
  auto wrap = std::make_unique<kStrmWrapDrawing>(L"Attachment", file, kScale{}, made);
  ASSERT_EQ(made.Code(), 1) << fw::WideToUtf8(made.GetMessageText());
  Add(Attachment(L"doc", 11, 1))->AppendScene(std::move(wrap));
  // The wrapped file behind another drawing is not opened.
  kWrkBk* later = Add(Attachment(L"later", 11, 2));
  later->AppendScene(std::make_unique<kDrawing>(L"Cover", kScale{}));
  kResult second = KRESULT(1, "test");
  later->AppendScene(std::make_unique<kStrmWrapDrawing>(L"Attachment", file, kScale{}, second));

  // The two refusals come before the successful call, because after it the output file would exist
  // anyway and its absence could not be checked.
  EXPECT_FALSE(list_.OpenAttachmentFile(&document_, L"unknown"));
  EXPECT_FALSE(list_.OpenAttachmentFile(&document_, L"later"));
  EXPECT_FALSE(std::filesystem::exists(opened));
  ASSERT_TRUE(list_.OpenAttachmentFile(&document_, L"doc"));
  // The copy is made by another process, so the test polls for it, at most 1000 times 10 ms or
  // about ten seconds. If the file never appears, the stream below does not open, the string read
  // is empty and the comparison fails.
  for (int i = 0; i < 1000 && !std::filesystem::exists(opened); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(opened, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

// A shape whose text the search reads.
std::unique_ptr<kShape> TextShape(const std::wstring& text) {
  // The text is a node in the shape's style chain, so a search finds it only by going through the
  // styles.
  auto shape = std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50);
  auto node = std::make_unique<ksText>();
  node->SetText(text);
  shape->GetStyle().InsertNext(std::move(node));
  return shape;
}

// The search ignores case and counts matching shapes, not attachments: one "pump house" in each of
// the two attachments plus "Pump 2" makes 3, while "valve" adds nothing.
TEST_F(AttachCollServicesTest, SearchCountsEveryDrawingUnderTheAttachmentsName) {
  kWrkBk* photo = Add(Attachment(L"p", 10, 1));
  photo->SetProperty(kWrkBk::kPropName, L"IMG_1.jpg");
  kWrkBk* report = Add(Attachment(L"r", 11, 1));
  report->SetProperty(kWrkBk::kPropName, L"Report");
  for (kWrkBk* workbook : {photo, report}) {
    for (const wchar_t* text : {L"pump house", L"valve"}) {
      auto drawing = std::make_unique<kDrawing>(L"Page", kScale{});
      drawing->AddLayer(L"Notes")->AddShape(TextShape(text), 0);
      workbook->AppendScene(std::move(drawing));
    }
  }
  // Goes on the report's second drawing, beside "valve", so the third match is found only if the
  // search goes past the first drawing.
  report->Qry_SceneAt(1)->FindLayerByName(L"Notes")->AddShape(TextShape(L"Pump 2"), 0);
  kSearchData search;
  search.searchText = L"PUMP";
  EXPECT_EQ(list_.Qry_SearchMatchCount(search, L"Case"), 3);
  ASSERT_EQ(search.results.size(), 3u);
  const std::vector<std::wstring> places{L"Case|Attachments|IMG_1.jpg|",
                                         L"Case|Attachments|Report|", L"Case|Attachments|Report|"};
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of each result open.
    EXPECT_EQ(search.results[i].rfind(places[i], 0), 0u) << fw::WideToUtf8(search.results[i]);
  }
}

// The size is found from the evidence links on the master page and converted by the page's scale:
// 4000 units at 1000 to the inch are 4.0 inches.
TEST_F(AttachCollServicesTest, PhotoPageViewportInInches) {
  struct Link {
    const wchar_t* name;
    std::int32_t width, height;  // logical units
  };
  struct Case {
    const char* what;
    kScale scale;
    std::vector<Link> links;
    bool found;
    double width, height;
  };
  // Thousandths of an inch per logical unit, and hundredths of a foot.
  const kScale inches(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000);
  // At 100 units to the foot, 50 units are half a foot or 6 inches, and 30 units are 0.3 feet or
  // 3.6 inches.
  const kScale feet(kScale::kPaperInch, kScale::kRealFoot, 1.0, 100);
  // The name beats the size: Big is larger and comes first, yet Viewport is taken. Without that
  // name, Wide wins with 12 million square units against 10 million for Tall.
  const Case cases[] = {
      {"the item named Viewport",
       inches,
       {{L"Big", 8000, 8000}, {L"Viewport", 4000, 3000}},
       true,
       4.0,
       3.0},
      {"else the largest",
       inches,
       {{L"Small", 1000, 1000}, {L"Wide", 6000, 2000}, {L"Tall", 2000, 5000}},
       true,
       6.0,
       2.0},
      {"feet become inches", feet, {{L"Viewport", 50, 30}}, true, 6.0, 3.6},
      {"no evidence link", inches, {}, false, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kGlobals globals;
    auto masters = std::make_shared<test::MasterForms>();
    auto page = std::make_shared<kDrawing>(L"Photo Page", c.scale);
    kLayer* entry = page->AddLayer(L"Form Entry");
    for (const Link& link : c.links) {
      auto item = std::make_unique<fiEvidLink>();
      // Only the figure is taken from the temporary shape, which gives the link its width and
      // height in logical units.
      item->CopyFigureFrom(kCfWrap(SPoint{0, 0}, link.width, link.height));
      item->SetProperty(kShape::kPropName, link.name);
      ::Add(*entry, std::move(item));
    }
    // The page is found under this name in the master forms, not in the document's own
    // attachments; the function is static and uses no list.
    masters->forms[L"Photo Page"] = page;
    globals.SetFormsetServices(masters);
    // Starting at -1 shows that both outputs are set to 0 when there is no evidence link, unlike
    // the classification's outputs, which stay untouched on failure.
    double width = -1.0;
    double height = -1.0;
    EXPECT_EQ(kAttachColl::Qry_PhotoPageViewportSize(document_, width, height), c.found);
    EXPECT_NEAR(width, c.width, 1e-9);
    EXPECT_NEAR(height, c.height, 1e-9);
  }
}

}  // namespace
}  // namespace model_drawing_attach_coll_services_test
