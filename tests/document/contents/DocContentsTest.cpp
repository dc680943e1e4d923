// A single-file archive as the contents concern stores it: a formset takes its GUID and loses its
// lasso views before the property block is written, a case does neither, and the version stamps
// written with the block keep the version that created the document; a "Contents" of versions 155
// to 157 reads the custom lists it carries and what follows them, and an opened case of such a
// version keeps each list as a list attachment, which the saved case holds.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "document/CustomListMgr.h"
#include "document/DocTestSupport.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Archive.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/coll/CustomLists.h"
#include "model/drawing/WrkBk.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace document_contents_doc_contents_test {
namespace {

class DocContentsTest : public ::testing::Test {
 protected:
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(DocContentsTest, TheStoredPropertyBlockHoldsWhatTheStoreChanged) {
  struct Case {
    const char* what;
    int type;
    bool formset;
  };
  const Case cases[] = {
      {"formset", CDravelinDoc::kTypeFormset, true},
      {"case", CDravelinDoc::kTypeCase, false},
  };
  for (const Case& c : cases) {
    CDravelinDoc doc;
    ASSERT_NE(doc.GetWorkbook(), nullptr);
    doc.SetPropertyInt(docprop::kDocType, c.type);
    doc.SetPropertyInt(docprop::kFsLassoViews, 3);
    doc.SetProperty(docprop::kDocVerCreated, L"1.0.0");

    SharedMemFile file(test::ArchiveBytes(doc));
    CDravelinDoc loaded;
    std::wstring error;
    ASSERT_TRUE(loaded.LoadFromFile(file, error)) << c.what << ": " << fw::WideToUtf8(error);

    EXPECT_EQ(loaded.GetProperty(docprop::kFsGuid).size(), c.formset ? 36u : 0u) << c.what;
    EXPECT_EQ(loaded.GetProperty(docprop::kFsGuid), doc.GetProperty(docprop::kFsGuid)) << c.what;
    EXPECT_EQ(loaded.GetPropertyInt(docprop::kFsLassoViews), c.formset ? 0 : 3) << c.what;
    EXPECT_EQ(loaded.GetProperty(docprop::kDocVerCreated), L"1.0.0") << c.what;
    EXPECT_FALSE(loaded.GetProperty(docprop::kDocVerLastSave).empty()) << c.what;
    EXPECT_EQ(loaded.GetProperty(docprop::kDocVerLastSave),
              doc.GetProperty(docprop::kDocVerLastSave))
        << c.what;
  }
}

// The header of a "Contents" of the version, as that version wrote it: version, family "KVD",
// the family's marker, product name (32), product version (12), capability mask, long product
// version (32) and the header text.
void WriteHeader(fw::Archive& archive, std::uint8_t version) {
  const std::uint8_t start[] = {version, 'K',  'V',  'D',  0x77, 0xF6,
                                0x85,    0x3E, 0xBF, 0x6A, 0xD2, 0x11};
  archive.WriteBytes(start, sizeof start);
  auto fixed = [&archive](const std::string& text, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    for (std::size_t i = 0; i < text.size() && i < size; ++i) {
      bytes[i] = static_cast<std::uint8_t>(text[i]);
    }
    archive.WriteBytes(bytes.data(), bytes.size());
  };
  fixed("Pyrelta", 32);
  fixed("7.2", 12);
  archive << std::uint32_t{3};
  fixed("7.2.0.900", 32);
  archive.WriteString(L"");
}

// One list of an older "Contents": its id, its name and the name of its one item.
struct OlderList {
  std::wstring id;
  std::wstring name;
  std::wstring item;
};

// The custom-list block: collection schema 2, the lists (each of one item), then the links
// block with one link of schema 2.
void WriteCustomLists(fw::Archive& archive, const std::vector<OlderList>& lists) {
  archive.WriteByte(2);
  archive.WriteCount(static_cast<std::uint32_t>(lists.size()));
  // Each list lives until the archive is done: it tells objects apart by their address.
  std::vector<std::unique_ptr<kCustomList>> written;
  for (const OlderList& older : lists) {
    auto list = std::make_unique<kCustomList>();
    list->id = older.id;
    list->code = L"VEH";
    list->name = older.name;
    list->description = L"Makes seen in the county";
    auto item = std::make_unique<kCustomListItem>();
    item->itemId = L"1";
    item->itemCode = L"FD";
    item->itemName = older.item;
    list->Items().Append(std::move(item));
    archive.WriteObject(list.get());
    written.push_back(std::move(list));
  }
  archive.WriteByte(1);
  archive.WriteCount(1);
  kShapeListLink link;
  link.linkKey = L"K7";
  link.linkValue1 = 4;
  link.linkText1 = L"Ford";
  archive.WriteObject(&link);
}

// A case file whose "Contents" of the version holds a workbook, the lists and a property block
// with the formset master's name and the case number.
void WriteOlderCaseFile(const std::wstring& path, std::uint8_t version,
                        const std::vector<OlderList>& lists) {
  constexpr std::uint16_t kPropCaseNumber = 3;
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    WriteHeader(archive, version);
    kWrkBk workbook;
    workbook.SetProperty(kWrkBk::kPropDescription, L"older case");
    archive.WriteObject(&workbook);
    WriteCustomLists(archive, lists);
    // The property block: no archive value, the formset master and the case number.
    archive.WriteByte(0);
    archive.WriteByte(1);
    archive.WriteCount(2);
    archive << static_cast<std::uint16_t>(docprop::kFsMasterFile);
    archive.WriteString(L"Arson.tvfs");
    archive << kPropCaseNumber;
    archive.WriteString(L"2009-0412");
    archive.Close();
  }
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(
                path, fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive, root),
            fw::kStgOk);
  test::WriteStreamBytes(*root, L"Contents", stream.TakeData());
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

TEST_F(DocContentsTest, OlderContentsWithCustomListsOpenWithWhatFollowsThem) {
  constexpr std::uint16_t kPropCaseNumber = 3;
  for (const std::uint8_t version : {155, 156, 157}) {
    SCOPED_TRACE(static_cast<int>(version));
    const std::wstring path = tree_.Path("older-" + std::to_string(version) + ".qtv");
    WriteOlderCaseFile(path, version, {{L"L1", L"Vehicle makes", L"Ford"}});
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Open(path, fw::kStgmRead | fw::kStgmShareExclusive, root), fw::kStgOk);
    CDravelinDoc doc;
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::LoadWorkbookFromContents(doc, *root, error)) << fw::WideToUtf8(error);
    ASSERT_NE(doc.Workbook(), nullptr);
    EXPECT_EQ(doc.Workbook()->Qry_Property(kWrkBk::kPropDescription), L"older case");
    EXPECT_EQ(doc.GetProperty(kPropCaseNumber), L"2009-0412");
    ASSERT_NE(doc.CustomLists(), nullptr);
    ASSERT_EQ(doc.CustomLists()->Count(), 1);
    const kCustomList* list = doc.CustomLists()->At(0);
    EXPECT_EQ(list->name, L"Vehicle makes");
    EXPECT_EQ(list->description, L"Makes seen in the county");
    ASSERT_EQ(list->Items().Count(), 1);
    EXPECT_EQ(list->Items().At(0)->itemName, L"Ford");
    ASSERT_EQ(doc.CustomLists()->Links().Count(), 1);
    EXPECT_EQ(doc.CustomLists()->Links().At(0)->linkValue1, 4);
    // A case of today's layout holds none.
    doc.DeleteContents();
    EXPECT_EQ(doc.CustomLists(), nullptr);
  }
}

// olefile's view of a saved case's attachments: per ".Directory" entry (an archive text) the
// class id of its storage and the file its "Contents" was copied to (out-<n>.xml beside the
// case), one "<clsid> <file>" a line.
constexpr const char* kAttachmentScript = R"PY(
import os, sys, xml.etree.ElementTree as ET
import olefile
ole = olefile.OleFileIO(sys.argv[1])
raw = ole.openstream("Attachments/.Directory").read()
# The wide-text mark FF FE FF, the length in characters, then UTF-16LE.
assert raw[:3] == b"\xff\xfe\xff"
size, at = raw[3], 4
if size == 0xFF:
    size, at = int.from_bytes(raw[4:6], "little"), 6
if size == 0xFFFF:
    size, at = int.from_bytes(raw[6:10], "little"), 10
directory = raw[at:at + 2 * size].decode("utf-16-le")
for n, entry in enumerate(ET.fromstring(directory).findall("Attachment")):
    storage = "Attachments/" + entry.get("Name")
    out = os.path.join(os.path.dirname(sys.argv[1]), "out-%d.xml" % n)
    with open(out, "wb") as f:
        f.write(ole.openstream(storage + "/Contents").read())
    print(ole.getclsid(storage).lower(), out)
)PY";

// The GUID as olefile writes a class id: lower case, no braces.
std::string ClassIdText(const std::wstring& guid) {
  std::string text;
  for (const char c : fw::WideToUtf8(guid))
    if (c != '{' && c != '}')
      text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST_F(DocContentsTest, OlderCustomListsBecomeListAttachmentsOfTheSavedCase) {
  PYR_REQUIRE_TOOL(python, "/usr/bin/python3");
  constexpr int kKindCustomList = 13;
  tree_.WriteFile("Forms/Arson.tvfs", "formset master bytes");
  const std::wstring older = tree_.Path("older.qtv");
  WriteOlderCaseFile(older, 156,
                     {{L"L1", L"Vehicle makes", L"Ford"}, {L"L2", L"Streets", L"Main"}});
  test::RecordingDocHost host;
  CDravelinDocHost::Set(&host);
  struct Unset {
    ~Unset() { CDravelinDocHost::Set(nullptr); }
  } unset;
  const std::wstring saved = tree_.Path("saved.qtv");
  {
    CDravelinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(older))
        << (host.Texts().empty() ? "" : fw::WideToUtf8(host.Texts()[0]));
    ASSERT_TRUE(doc.OnSaveDocument(saved)) << fw::WideToUtf8(doc.m_strLastError);
  }

  const std::string script = fw::WideToUtf8(tree_.WriteFile("attachments.py", kAttachmentScript));
  const test::ToolResult listing = test::RunTool({python, script, fw::WideToUtf8(saved)});
  ASSERT_EQ(listing.status, 0) << listing.out;
  std::vector<std::string> classIds;
  std::vector<std::pair<std::wstring, std::wstring>> found;  // id and name, item name
  std::istringstream lines(listing.out);
  for (std::string classId, file; lines >> classId >> file;) {
    classIds.push_back(classId);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::wstring error;
    const std::shared_ptr<kCustomListColl> lists =
        CustomListMgr::ImportCustomListFromXml(fw::Utf8ToWide(bytes), error);
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->Count(), 1) << fw::WideToUtf8(error);
    const kCustomList& list = *lists->At(0);
    EXPECT_EQ(list.code, L"VEH");
    EXPECT_EQ(list.description, L"Makes seen in the county");
    ASSERT_EQ(list.Items().Count(), 1);
    found.emplace_back(list.id + L" " + list.name, list.Items().At(0)->itemName);
  }
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {
      {L"L1 Vehicle makes", L"Ford"}, {L"L2 Streets", L"Main"}};
  EXPECT_EQ(found, expected);

  // The saved case opens with those storages as its list attachments.
  CDravelinDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(saved));
  std::vector<std::string> attached;
  for (int i = 0; i < reopened.Attachments().Count(); ++i) {
    const kWrkBk* attachment = reopened.Attachments().At(i);
    EXPECT_EQ(attachment->Qry_PropertyInt(kWrkBk::kPropSceneType), kKindCustomList);
    attached.push_back(ClassIdText(attachment->Qry_Property(kWrkBk::kPropGuid)));
  }
  EXPECT_EQ(attached, classIds);
}

}  // namespace
}  // namespace document_contents_doc_contents_test
