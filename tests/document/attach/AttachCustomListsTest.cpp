// List files attached to a case as kind-13 attachments: a file whose list names no attached list
// is appended, one that redefines a list takes the place of the attachment that held it, and the
// caller keeps its current attachment unless that was the one replaced. A replacement that
// cannot be attached keeps the old list, in memory and in the saved case file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "shapes/ShapeClasses.h"
#include "support/OlefileListing.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace document_attach_custom_lists_test {
namespace {

// Guids compares this value with each attachment's scene type, so tests that read the order
// through it check the kind as well.
constexpr int kKindCustomList = 13;

// A list file with one list of the name and one item.
std::string ListFile(const std::string& id, const std::string& name, const std::string& item) {
  // The id fills HeaderID and the name HeaderName. Two files built with "S" and "Streets" but
  // different items, "Main" and "High", therefore stand for one list defined twice.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ImportList><Header><HeaderID>" + id +
         "</HeaderID><HeaderCode>C</HeaderCode><HeaderName>" + name +
         "</HeaderName><HeaderDesc>D</HeaderDesc></Header><ListItems><ListItem><ListID>1</ListID>"
         "<ListCode>1</ListCode><ListName>" +
         item + "</ListName><ListDesc></ListDesc></ListItem></ListItems></ImportList>\n";
}

// Puts GUID text in one form, lower case without braces, so "{AB-1}" and "ab-1" compare equal
// whichever way the document or the listing writes it.
std::string Lower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '{' || c == '}'; }),
             text.end());
  return text;
}

// Each test writes list files into a temporary tree, imports them into a new case and reads back
// the attachments' GUIDs. Message boxes are recorded in boxes_ instead of being shown, so a test
// can also check that nothing was reported.
class AttachCustomLists : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    tree_.WriteFile("Forms/Arson.tvfs", "formset master bytes");
    tree_.MakeDir("cases");
    CDravelinDocHost::Set(&host_);
    // This is the text the unusable-file test looks for in the recorded box, so the two must stay
    // the same.
    test::InstallDocumentStrings({{40912, L"Error attaching custom list xml."}});
    // The handler captures this fixture and is held globally, so it must not outlive the test.
    // TearDown removes it.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      boxes_.push_back(text);
      return fw::kIdOk;
    });
  }
  // Both the message handler and the document host refer to members of this fixture, so they are
  // cleared before those members are destroyed.
  void TearDown() override {
    fw::MessageBox::SetHandler(nullptr);
    CDravelinDocHost::Set(nullptr);
  }
  std::wstring Write(const std::string& name, const std::string& text) {
    return tree_.WriteFile(name, text);
  }
  // Returns the GUIDs in attachment order, which lets a test tell a replacement in place from one
  // that was appended.
  static std::vector<std::wstring> Guids(CDravelinDoc& doc) {
    std::vector<std::wstring> guids;
    for (int i = 0; i < doc.Attachments().Count(); ++i) {
      // EXPECT is used because ASSERT needs a function returning void. A wrong kind fails the
      // test, but the list is still returned.
      EXPECT_EQ(doc.Attachments().At(i)->Qry_PropertyInt(kWrkBk::kPropSceneType), kKindCustomList);
      guids.push_back(doc.Attachments().At(i)->Qry_Property(kWrkBk::kPropGuid));
    }
    return guids;
  }
  // Whether olefile finds a storage classed by the GUID in the file.
  bool StorageClassed(const std::wstring& file, const std::wstring& guid) {
    // Lines start with "storage " or "stream ". The loop takes the first sort alone, so a GUID
    // that appears in a stream's line does not count as a storage's class.
    const std::string wanted = Lower(fw::WideToUtf8(guid));
    for (const std::string& line : test::OlefileListing(tree_, file))
      if (line.rfind("storage ", 0) == 0 && Lower(line).find(wanted) != std::string::npos)
        return true;
    return false;
  }

  // The tree is declared before the environment because members are built in order and
  // environment_ takes a reference to it. It also outlives the environment on destruction.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
  std::vector<std::wstring> boxes_;
};

// Each case starts with Streets at index 0 and Colours at index 1, then imports one more file. The
// table gives which attachment should disappear and whether the caller's current GUID should
// change.
TEST_F(AttachCustomLists, AFileTakesThePlaceOfTheAttachmentThatDefinedItsList) {
  const std::wstring streets = Write("streets.xml", ListFile("S", "Streets", "Main"));
  const std::wstring colours = Write("colours.xml", ListFile("K", "Colours", "Red"));
  const std::wstring vehicles = Write("vehicles.xml", ListFile("V", "Vehicles", "Van"));
  const std::wstring newStreets = Write("streets2.xml", ListFile("S", "Streets", "High"));
  const std::wstring newColours = Write("colours2.xml", ListFile("K", "Colours", "Blue"));
  enum Current { kFirst, kNone };
  enum Replaced { kNothing, kFirstReplaced, kSecondReplaced };
  const struct {
    const char* what;
    const std::wstring* file;
    Current current;
    Replaced replaced;
    bool nextIsNew;
  } cases[] = {
      {"no shared name", &vehicles, kFirst, kNothing, false},
      {"no shared name, no current attachment", &vehicles, kNone, kNothing, true},
      {"the caller's own list replaced", &newStreets, kFirst, kFirstReplaced, true},
      {"another list replaced", &newColours, kFirst, kSecondReplaced, false},
  };
  // A new document for each case keeps one import from changing the starting order of the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = test::NewCaseWithPendingFile();
    std::wstring first;
    std::wstring second;
    ASSERT_TRUE(doc->Attachments_ImportCustomListXml(streets, L"", first));
    // The import is told that the first list is current and Colours replaces nothing, so the out
    // value is the first GUID again and not that of the new attachment.
    ASSERT_TRUE(doc->Attachments_ImportCustomListXml(colours, first, second));
    EXPECT_EQ(second, first);
    // The new GUID has to be read from index 1, because the import just returned the current one
    // in its place.
    second = doc->Attachments().At(1)->Qry_Property(kWrkBk::kPropGuid);
    ASSERT_EQ(Guids(*doc), (std::vector<std::wstring>{first, second}));

    // An empty string stands for having no current attachment.
    const std::wstring current = c.current == kFirst ? first : std::wstring();
    std::wstring next;
    ASSERT_TRUE(doc->Attachments_ImportCustomListXml(*c.file, current, next));
    const std::vector<std::wstring> guids = Guids(*doc);
    std::wstring added;
    // The count separates appending (3) from replacing (2), and the index of the surviving GUID
    // shows that the new attachment took the old one's position. Replacing Streets leaves Colours
    // at 1 and puts the new list at 0.
    switch (c.replaced) {
      case kNothing:
        ASSERT_EQ(guids.size(), 3U);
        EXPECT_EQ(guids[0], first);
        EXPECT_EQ(guids[1], second);
        added = guids[2];
        break;
      case kFirstReplaced:
        ASSERT_EQ(guids.size(), 2U);
        EXPECT_EQ(guids[1], second);
        added = guids[0];
        break;
      case kSecondReplaced:
        ASSERT_EQ(guids.size(), 2U);
        EXPECT_EQ(guids[0], first);
        added = guids[1];
        break;
    }
    // A replacement gets a GUID of its own. Reusing the old one would hide from the caller that
    // its attachment was exchanged.
    EXPECT_NE(added, first);
    EXPECT_NE(added, second);
    // With the first list current, replacing Colours returns the first GUID, while replacing
    // Streets returns the new one. With no current attachment, the appended list becomes current.
    EXPECT_EQ(next, c.nextIsNew ? added : current);
    EXPECT_TRUE(boxes_.empty());
  }
}

TEST_F(AttachCustomLists, AReplacementThatCannotBeAttachedKeepsTheOldList) {
  // The storage check reads the saved case through Python's olefile, so the test requires the
  // interpreter.
  PYR_REQUIRE(!test::FindTool("/usr/bin/python3").empty(), test::NotInstalled("python3"));
  const std::wstring path = tree_.Path("cases/case.qtv");
  const std::wstring streets = Write("streets.xml", ListFile("S", "Streets", "Main"));
  const std::wstring newStreets = Write("streets2.xml", ListFile("S", "Streets", "High"));
  auto doc = test::NewCaseWithPendingFile();
  std::wstring old;
  ASSERT_TRUE(doc->Attachments_ImportCustomListXml(streets, L"", old));
  // The first save puts the old list's storage into the case file. Without it there would be no
  // saved copy for the failed replacement to lose.
  ASSERT_TRUE(doc->OnSaveDocument(path)) << fw::WideToUtf8(doc->m_strLastError);
  ASSERT_TRUE(StorageClassed(path, old));

  // Makes the next creation of a sub-storage fail, which the import needs for the new list. It is
  // armed after the save, so the save does not use it up.
  fw::Storage::FailNextCreateStorageForTesting();
  std::wstring next;
  EXPECT_FALSE(doc->Attachments_ImportCustomListXml(newStreets, old, next));
  EXPECT_EQ(Guids(*doc), std::vector<std::wstring>{old});
  // Deleting a saved attachment reaches the file at the following save. A delete left queued by
  // the failed import would therefore show up here and not before.
  ASSERT_TRUE(doc->OnSaveDocument(path)) << fw::WideToUtf8(doc->m_strLastError);
  EXPECT_TRUE(StorageClassed(path, old));
}

TEST_F(AttachCustomLists, AFileThatCannotBeUsedChangesNothing) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not XML", "<ImportList><Header>"},
      {"no list", "<?xml version=\"1.0\"?>\n<ImportList></ImportList>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is shared by both cases, so the boxes of the previous one are dropped to make
    // the count of one below meaningful.
    boxes_.clear();
    auto doc = test::NewCaseWithPendingFile();
    std::wstring next = L"untouched";
    EXPECT_FALSE(doc->Attachments_ImportCustomListXml(Write("bad.xml", c.text), L"", next));
    EXPECT_EQ(doc->Attachments().Count(), 0);
    ASSERT_EQ(boxes_.size(), 1U);
    EXPECT_NE(boxes_[0].find(L"Error attaching custom list xml."), std::wstring::npos);
  }
}

// Here the list comes as an object and the caller suggests a file name. The name is used when it
// is a plain one, and a generated name replaces it when it holds a path.
TEST_F(AttachCustomLists, AListFromMemoryStaysInTheFolderUnderAPlainNameOnly) {
  kCustomList list;
  list.id = L"S";
  list.name = L"Streets";
  const struct {
    const char* what;
    std::wstring name;
    bool kept;
  } cases[] = {
      {"plain name", L"streets.xml", true},
      {"a path climbing out", L"../outside.xml", false},
      {"an absolute path", L"/tmp/outside-list.xml", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = test::NewCaseWithPendingFile();
    std::wstring guid;
    ASSERT_TRUE(doc->Attachments_AddCustomList(list, guid, c.name));
    ASSERT_EQ(doc->Attachments().Count(), 1);
    const std::wstring file = doc->Attachments().At(0)->Qry_Property(kWrkBk::kPropFile);
    // Tests whether the stored path ends with the suggested name. The length is compared first
    // because the unsigned subtraction would wrap for a shorter path and compare would throw.
    const bool named = file.size() >= c.name.size() &&
                       file.compare(file.size() - c.name.size(), c.name.size(), c.name) == 0;
    EXPECT_EQ(named, c.kept) << fw::WideToUtf8(file);
    // The refused names still give an attachment, but its file carries the generated prefix
    // instead of the caller's path.
    if (!c.kept) {
      EXPECT_NE(file.find(L"tmp-Pyrelta "), std::wstring::npos) << fw::WideToUtf8(file);
    }
  }
}

}  // namespace
}  // namespace document_attach_custom_lists_test
