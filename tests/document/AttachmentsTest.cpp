// The attachments of a case file: the string stream's byte form, loading with a missing, empty,
// short or duplicated directory, attachments whose workbook does not read (skipped, reported,
// carried into saves and copies), saves that rewrite only what changed, copies that leave out
// storages awaiting deletion, the look-up of an attachment's storage and streams, and the video
// file extensions.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Archive.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdHistory.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "DocTestSupport.h"
#include "support/Bytes.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace document_attachments_test {
namespace {

using test::ByteBuilder;
using test::Bytes;

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;
const Bytes kMarker{'M', 'A', 'R', 'K'};

std::wstring GuidText(int n) {
  return L"0a1b2c3d-0000-4000-8000-0000000000" + std::wstring(n < 10 ? L"0" : L"") +
         std::to_wstring(n);
}

fw::Guid GuidOf(int n) { return *fw::Guid::Parse(GuidText(n)); }

std::unique_ptr<kWrkBk> Workbook(int n, int order = 0) {
  auto workbook = std::make_unique<kWrkBk>();
  workbook->SetProperty(kWrkBk::kPropGuid, GuidText(n));
  workbook->SetPropertyInt(kWrkBk::kPropSceneType, 10);
  workbook->SetProperty(kWrkBk::kPropFile, L"/photos/img_" + std::to_wstring(n) + L".JPG");
  if (order != 0) workbook->SetPropertyInt(kWrkBk::kPropOrder, order);
  auto drawing = std::make_unique<kDrawing>(L"Image", kScale{});
  drawing->SetPropertyInt(kWrkBk::kPropSceneType, 10);
  workbook->AppendScene(std::move(drawing));
  return workbook;
}

struct Entry {
  std::wstring name, type, id, cmdIndc, order;
  bool operator==(const Entry&) const = default;
};

std::string Utf8(const std::wstring& text) { return fw::WideToUtf8(text); }

// A directory text in the stored layout, or with line breaks and indents (the same entries).
std::wstring DirectoryText(const std::vector<Entry>& entries, bool indented = false) {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("AttachmentList");
  for (const Entry& e : entries) {
    pugi::xml_node node = root.append_child("Attachment");
    node.append_attribute("Name").set_value(Utf8(e.name).c_str());
    node.append_attribute("Type").set_value(Utf8(e.type).c_str());
    node.append_attribute("ID").set_value(Utf8(e.id).c_str());
    node.append_attribute("CmdIndc").set_value(Utf8(e.cmdIndc).c_str());
    node.append_attribute("Order").set_value(Utf8(e.order).c_str());
  }
  std::ostringstream out;
  xml.save(out, "  ",
           (indented ? pugi::format_indent : pugi::format_raw) | pugi::format_no_declaration);
  return fw::Utf8ToWide(out.str());
}

Entry Listed(int n, const std::wstring& cmdIndc = L"0;", const std::wstring& order = L"") {
  return {L"s" + std::to_wstring(n), L"JPG", GuidText(n), cmdIndc, order};
}

class AttachmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    test::InstallDocumentStrings();
    root_ = NewRoot();
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  static std::unique_ptr<fw::Storage> NewRoot() {
    std::unique_ptr<fw::Storage> root;
    EXPECT_EQ(fw::Storage::CreateMemory(kCreate, root), fw::kStgOk);
    return root;
  }
  static std::unique_ptr<fw::Storage> Attachments(fw::Storage& root) {
    std::unique_ptr<fw::Storage> storage;
    if (root.OpenStorage(kAttachmentsStorage, kOpen, storage) != fw::kStgOk) {
      EXPECT_EQ(root.CreateStorage(kAttachmentsStorage, kCreate, storage), fw::kStgOk);
    }
    return storage;
  }
  // An attachment storage "s<n>" classed by GUID n with its workbook, or with the bytes given
  // as its "WorkBk".
  void AddStorage(fw::Storage& root, int n, const Bytes* workBk = nullptr, int guid = 0) {
    std::unique_ptr<fw::Storage> attachments = Attachments(root);
    std::unique_ptr<fw::Storage> storage;
    ASSERT_EQ(attachments->CreateStorage(L"s" + std::to_wstring(n), kCreate, storage), fw::kStgOk);
    ASSERT_EQ(storage->SetClass(GuidOf(guid != 0 ? guid : n)), fw::kStgOk);
    if (workBk != nullptr) {
      WriteBytes(*storage, kWorkBkStream, *workBk);
    } else {
      std::wstring error;
      ASSERT_TRUE(
          CDravelinDoc::WriteStoredObject(doc_, *storage, kWorkBkStream, *Workbook(n), error));
    }
  }
  void SetDirectory(fw::Storage& root, const std::wstring& text) {
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::WriteStringStream(*Attachments(root), kDirectoryStream, text, error));
  }
  static void WriteBytes(fw::Storage& storage, const std::wstring& name, const Bytes& bytes) {
    test::WriteStreamBytes(storage, name, bytes);
  }
  static Bytes ReadBytes(fw::Storage& storage, const std::wstring& name) {
    return test::ReadStreamBytes(storage, name);
  }
  static Bytes WorkBkBytes(fw::Storage& root, const std::wstring& storageName) {
    std::unique_ptr<fw::Storage> storage;
    if (Attachments(root)->OpenStorage(storageName, kOpen, storage) != fw::kStgOk) return {};
    return ReadBytes(*storage, kWorkBkStream);
  }
  static void MarkWorkBk(fw::Storage& root, const std::wstring& storageName) {
    std::unique_ptr<fw::Storage> storage;
    ASSERT_EQ(Attachments(root)->OpenStorage(storageName, kOpen, storage), fw::kStgOk);
    WriteBytes(*storage, kWorkBkStream, kMarker);
  }
  static std::vector<std::wstring> SubStorages(fw::Storage& root) {
    std::vector<std::wstring> names;
    CDravelinDoc::EnumSubStorageNames(*Attachments(root), names);
    return names;
  }
  static std::wstring DirectoryOf(fw::Storage& root) {
    std::wstring text;
    std::wstring error;
    CDravelinDoc::ReadStringStream(*Attachments(root), kDirectoryStream, text, error);
    return text;
  }
  // The entries of the root's directory; none when it does not parse.
  static std::optional<std::vector<Entry>> Entries(fw::Storage& root) {
    pugi::xml_document xml;
    if (!xml.load_string(Utf8(DirectoryOf(root)).c_str())) return std::nullopt;
    if (std::string(xml.document_element().name()) != "AttachmentList") return std::nullopt;
    std::vector<Entry> entries;
    for (const pugi::xml_node node : xml.document_element().children()) {
      EXPECT_STREQ(node.name(), "Attachment");
      const auto value = [&](const char* name) {
        return fw::Utf8ToWide(node.attribute(name).value());
      };
      entries.push_back(
          {value("Name"), value("Type"), value("ID"), value("CmdIndc"), value("Order")});
      // Attributes in their stored order.
      std::vector<std::string> order;
      for (const pugi::xml_attribute a : node.attributes()) order.emplace_back(a.name());
      EXPECT_EQ(order, (std::vector<std::string>{"Name", "Type", "ID", "CmdIndc", "Order"}));
    }
    return entries;
  }
  std::vector<std::wstring> LoadedGuids() {
    std::vector<std::wstring> guids;
    for (int i = 0; i < doc_.Attachments().Count(); ++i) {
      guids.push_back(doc_.Attachments().At(i)->Qry_Property(kWrkBk::kPropGuid));
    }
    return guids;
  }
  bool Load(fw::Storage& root, std::wstring& error) {
    return CDravelinDoc::AttachmentWorkbooksLoad(doc_, root, true, error);
  }

  CDravelinDoc doc_;
  std::unique_ptr<fw::Storage> root_;
};

// ---- String streams ----

TEST_F(AttachmentsTest, StringStreamByteForms) {
  const std::wstring longText(300, L'x');
  ByteBuilder longForm;
  longForm.U8(0xFF).U16(0xFFFE).U8(0xFF).U16(300);
  for (int i = 0; i < 300; ++i) longForm.U16('x');
  struct Case {
    const char* what;
    std::wstring text;
    Bytes bytes;
  };
  const Case cases[] = {
      {"short", L"<a/>", ByteBuilder().U8(0xFF).U16(0xFFFE).U8(4).Raw({"<\0a\0/\0>\0", 8}).bytes},
      {"empty", L"", ByteBuilder().U8(0xFF).U16(0xFFFE).U8(0).bytes},
      {"a wider length", longText, longForm.bytes},
      {"beyond Latin-1", L"\u00e9\u4e2d", ByteBuilder().Text16(u"\u00e9\u4e2d").bytes},
  };
  for (const Case& c : cases) {
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::WriteStringStream(*root_, kDirectoryStream, c.text, error)) << c.what;
    EXPECT_EQ(ReadBytes(*root_, kDirectoryStream), c.bytes) << c.what;
    std::wstring back = L"stale";
    EXPECT_TRUE(CDravelinDoc::ReadStringStream(*root_, kDirectoryStream, back, error)) << c.what;
    EXPECT_EQ(back, c.text) << c.what;
    EXPECT_TRUE(error.empty()) << c.what;
  }
}

TEST_F(AttachmentsTest, StringStreamsThatDoNotRead) {
  std::wstring error;
  std::wstring text = L"stale";
  EXPECT_FALSE(CDravelinDoc::ReadStringStream(*root_, kDirectoryStream, text, error));
  EXPECT_EQ(text, L"");
  EXPECT_EQ(error, L"") << "a missing stream is no error";

  // The 8-bit form of older writers still reads.
  WriteBytes(*root_, kDirectoryStream, ByteBuilder().Text8("old").bytes);
  EXPECT_TRUE(CDravelinDoc::ReadStringStream(*root_, kDirectoryStream, text, error));
  EXPECT_EQ(text, L"old");

  std::unique_ptr<fw::Storage> attachments = Attachments(*root_);
  WriteBytes(*attachments, kDirectoryStream,
             ByteBuilder().U8(0xFF).U16(0xFFFE).U8(9).U16('a').bytes);
  EXPECT_FALSE(CDravelinDoc::ReadStringStream(*attachments, kDirectoryStream, text, error));
  EXPECT_EQ(text, L"");
  EXPECT_EQ(error, L"An error occurred loading stream .Directory in parent storage Attachments");
}

// ---- Loading ----

TEST_F(AttachmentsTest, NoDirectoryLoadsNothingAndSchedulesNothing) {
  struct Case {
    const char* what;
    std::optional<std::wstring> directory;
  };
  const Case cases[] = {
      {"no directory stream", std::nullopt},
      {"an empty directory text", L""},
      {"a directory that is no XML", L"<AttachmentList><Attachment Name=\"s1\""},
  };
  for (const Case& c : cases) {
    SetUp();
    doc_.PendingAttachmentDeletes().clear();
    for (int n = 1; n <= 4; ++n) AddStorage(*root_, n);
    if (c.directory) SetDirectory(*root_, *c.directory);
    std::wstring error;
    EXPECT_TRUE(Load(*root_, error)) << c.what;
    EXPECT_EQ(doc_.Attachments().Count(), 0) << c.what;
    EXPECT_TRUE(doc_.PendingAttachmentDeletes().empty()) << c.what;
  }
  // Without an "Attachments" storage there is nothing to load either.
  std::unique_ptr<fw::Storage> bare = NewRoot();
  std::wstring error;
  EXPECT_TRUE(Load(*bare, error));
  EXPECT_EQ(doc_.Attachments().Count(), 0);
}

TEST_F(AttachmentsTest, UnlistedStoragesAreScheduledForDeletionAndNotCopied) {
  doc_.SetPathName(L"/cases/three.qtv", false);
  for (int n = 1; n <= 4; ++n) AddStorage(*root_, n);
  SetDirectory(*root_, DirectoryText({Listed(1), Listed(2), Listed(3)}));
  const test::LogCapture log;
  std::wstring error;
  ASSERT_TRUE(Load(*root_, error));
  EXPECT_EQ(LoadedGuids(), (std::vector<std::wstring>{GuidText(1), GuidText(2), GuidText(3)}));
  EXPECT_EQ(doc_.Attachments().ChangeCount(), 3u);
  EXPECT_EQ(doc_.PendingAttachmentDeletes(), std::vector<std::wstring>{GuidText(4)});
  EXPECT_EQ(log.Count(Log::kInf, "CDravelinDoc::AttachmentWorkbooksLoad",
                      "Attachment problems found in dravelin: " + Utf8(doc_.GetPathName())),
            1);
  EXPECT_EQ(log.Count(Log::kInf, "CDravelinDoc::AttachmentWorkbooksLoad", "Attachment name: s4"),
            1);

  std::unique_ptr<fw::Storage> copy = NewRoot();
  ASSERT_TRUE(CDravelinDoc::CopyAttachments(doc_, *root_, *copy, true, error)) << error;
  EXPECT_EQ(SubStorages(*copy), (std::vector<std::wstring>{L"s1", L"s2", L"s3"}));
  EXPECT_EQ(DirectoryOf(*copy), DirectoryOf(*root_));
  // Without the flag the directory stays behind; pending GUIDs compare without regard to case.
  doc_.PendingAttachmentDeletes() = {fw::ToUpper(GuidText(4))};
  std::unique_ptr<fw::Storage> second = NewRoot();
  ASSERT_TRUE(CDravelinDoc::CopyAttachments(doc_, *root_, *second, false, error)) << error;
  EXPECT_EQ(SubStorages(*second), (std::vector<std::wstring>{L"s1", L"s2", L"s3"}));
  EXPECT_EQ(DirectoryOf(*second), L"");
}

TEST_F(AttachmentsTest, AnUnlistedTwinOfALoadedAttachmentLeavesItsStorageInTheCopy) {
  AddStorage(*root_, 1);
  AddStorage(*root_, 9, nullptr, 1);
  SetDirectory(*root_, DirectoryText({Listed(1)}));
  std::wstring error;
  ASSERT_TRUE(Load(*root_, error));
  // Deletions go by class id, which would take the listed attachment too: the twin stays.
  EXPECT_TRUE(doc_.PendingAttachmentDeletes().empty());
  std::unique_ptr<fw::Storage> pending = NewRoot();
  ASSERT_TRUE(CDravelinDoc::CopyAttachments(doc_, *root_, *pending, true, error)) << error;
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *pending, error)) << error;
  EXPECT_EQ(Entries(*pending), std::vector<Entry>{Listed(1)});
}

TEST_F(AttachmentsTest, ADuplicateEntryCountsAgainstTheStorages) {
  for (int n = 1; n <= 4; ++n) AddStorage(*root_, n);
  SetDirectory(*root_, DirectoryText({Listed(1), Listed(1), Listed(2), Listed(3)}));
  std::wstring error;
  ASSERT_TRUE(Load(*root_, error));
  EXPECT_TRUE(doc_.PendingAttachmentDeletes().empty());
  EXPECT_EQ(LoadedGuids(),
            (std::vector<std::wstring>{GuidText(1), GuidText(1), GuidText(2), GuidText(3)}));
}

TEST_F(AttachmentsTest, WorkbooksThatDoNotReadAreSkippedAndReported) {
  const Bytes damaged = ByteBuilder().NewClass("kWrkBk").U8(5).U8(1).bytes;
  Bytes notAWorkbook;
  {
    fw::MemoryArchiveStream stream;
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    const kDrawing drawing(L"Image", kScale{});
    archive.WriteObject(&drawing);
    archive.Close();
    notAWorkbook = stream.TakeData();
  }
  struct Case {
    const char* what;
    std::vector<int> unread;  // of s1 to s4
    Bytes bytes;
  };
  const Case cases[] = {
      {"a damaged one in the middle", {2}, damaged},
      {"two damaged ones", {2, 3}, damaged},
      {"an empty stream", {1}, {}},
      {"an object that is no workbook", {4}, notAWorkbook},
      {"no object", {3}, ByteBuilder().NoObject().bytes},
  };
  for (const Case& c : cases) {
    SetUp();
    doc_.PendingAttachmentDeletes().clear();
    std::vector<std::wstring> loaded;
    std::vector<std::wstring> unreadNames;
    std::wstring message;
    for (int n = 1; n <= 4; ++n) {
      const bool bad = std::find(c.unread.begin(), c.unread.end(), n) != c.unread.end();
      AddStorage(*root_, n, bad ? &c.bytes : nullptr);
      if (bad) {
        unreadNames.push_back(L"s" + std::to_wstring(n));
        message += (message.empty() ? L"" : L"\n") + std::wstring(L"The attachment s") +
                   std::to_wstring(n) + L" could not be read. It is kept in the case unchanged.";
      } else {
        loaded.push_back(GuidText(n));
      }
    }
    SetDirectory(*root_, DirectoryText({Listed(1), Listed(2), Listed(3), Listed(4)}));
    std::wstring error;
    EXPECT_TRUE(Load(*root_, error)) << c.what;
    EXPECT_EQ(LoadedGuids(), loaded) << c.what;
    EXPECT_EQ(doc_.UnreadAttachments(), unreadNames) << c.what;
    EXPECT_EQ(error, message) << c.what;
    EXPECT_TRUE(doc_.PendingAttachmentDeletes().empty()) << c.what;
  }
}

TEST_F(AttachmentsTest, AnUnreadAttachmentIsCarriedIntoSavesAndCopies) {
  const Bytes damaged = ByteBuilder().NewClass("kWrkBk").U8(5).bytes;
  AddStorage(*root_, 1);
  AddStorage(*root_, 2, &damaged);
  AddStorage(*root_, 3);
  // An unlisted storage that carries the class id of the unread one.
  AddStorage(*root_, 9, nullptr, 2);
  const Entry unreadEntry{L"s2", L"png", GuidText(2), L"4;7;", L"12"};
  SetDirectory(*root_, DirectoryText({Listed(1), unreadEntry, Listed(3)}));
  std::wstring error;
  ASSERT_TRUE(Load(*root_, error));
  ASSERT_EQ(doc_.UnreadAttachments(), std::vector<std::wstring>{L"s2"});
  EXPECT_TRUE(doc_.PendingAttachmentDeletes().empty()) << "never scheduled for deletion";

  // The pending-file road: copied with the directory, then stored.
  std::unique_ptr<fw::Storage> pending = NewRoot();
  ASSERT_TRUE(CDravelinDoc::CopyAttachments(doc_, *root_, *pending, true, error)) << error;
  // The stray twin shares the unread one's class id, so it cannot go without it: both stay.
  EXPECT_EQ(SubStorages(*pending), (std::vector<std::wstring>{L"s1", L"s2", L"s3", L"s9"}));
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *pending, error)) << error;
  EXPECT_EQ(Entries(*pending), (std::vector<Entry>{Listed(1), Listed(3), unreadEntry}));
  EXPECT_EQ(WorkBkBytes(*pending, L"s2"), damaged);

  // The in-place road keeps it as well, and the next load still finds it listed.
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error)) << error;
  EXPECT_EQ(Entries(*root_), (std::vector<Entry>{Listed(1), Listed(3), unreadEntry}));
  EXPECT_EQ(WorkBkBytes(*root_, L"s2"), damaged);
  CDravelinDoc again;
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksLoad(again, *pending, true, error));
  EXPECT_EQ(again.UnreadAttachments(), std::vector<std::wstring>{L"s2"});
  EXPECT_TRUE(again.PendingAttachmentDeletes().empty());
}

TEST_F(AttachmentsTest, AListedStorageThatDoesNotOpenIsCarriedAlongLikeAnUnreadOne) {
  AddStorage(*root_, 1);
  AddStorage(*root_, 2);
  // Directory names in other letter case still name their storages.
  const Entry second{L"S2", L"JPG", GuidText(2), L"0;", L""};
  SetDirectory(*root_, DirectoryText({Listed(1), second}));
  std::wstring error;
  {
    std::unique_ptr<fw::Storage> attachments = Attachments(*root_);
    std::unique_ptr<fw::Storage> held;
    ASSERT_EQ(attachments->OpenStorage(L"s2", kOpen, held), fw::kStgOk);
    attachments.reset();
    ASSERT_TRUE(Load(*root_, error));
  }
  EXPECT_EQ(LoadedGuids(), std::vector<std::wstring>{GuidText(1)});
  EXPECT_EQ(doc_.UnreadAttachments(), std::vector<std::wstring>{L"S2"});
  EXPECT_NE(error.find(L"S2"), std::wstring::npos) << fw::WideToUtf8(error);
  EXPECT_TRUE(doc_.PendingAttachmentDeletes().empty());
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error)) << error;
  EXPECT_EQ(Entries(*root_), (std::vector<Entry>{Listed(1), second}));
}

// ---- Storing ----

TEST_F(AttachmentsTest, SavesRewriteOnlyChangedWorkbooksAndAlwaysTheDirectory) {
  struct Case {
    const char* what;
    std::function<void(kAttachColl&)> change;
    std::vector<bool> rewritten;  // s1, s2
    std::vector<Entry> entries;
  };
  const Case cases[] = {
      {"no change", [](kAttachColl&) {}, {false, false}, {Listed(1), Listed(2, L"0;", L"2")}},
      {"a new order",
       [](kAttachColl& a) { a.At(1)->SetPropertyInt(kWrkBk::kPropOrder, 3); },
       {false, true},
       {Listed(1), Listed(2, L"0;", L"3")}},
      {"an edit recorded in a drawing",
       [](kAttachColl& a) { a.At(0)->Qry_SceneAt(0)->History().SetChangeCounter(5); },
       {true, false},
       {Listed(1, L"5;"), Listed(2, L"0;", L"2")}},
  };
  for (const Case& c : cases) {
    SetUp();
    doc_.Attachments().RemoveAll();
    doc_.Attachments().InsertAt(Workbook(1), 0);
    doc_.Attachments().InsertAt(Workbook(2, 2), 1);
    {
      std::unique_ptr<fw::Storage> attachments = Attachments(*root_);
      for (int n = 1; n <= 2; ++n) {
        std::unique_ptr<fw::Storage> storage;
        ASSERT_EQ(attachments->CreateStorage(L"s" + std::to_wstring(n), kCreate, storage),
                  fw::kStgOk);
        ASSERT_EQ(storage->SetClass(GuidOf(n)), fw::kStgOk);
      }
    }
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error)) << error;
    const std::vector<Entry> first{Listed(1), Listed(2, L"0;", L"2")};
    ASSERT_EQ(Entries(*root_), first);
    ASSERT_FALSE(WorkBkBytes(*root_, L"s1").empty()) << "a first save writes every workbook";

    MarkWorkBk(*root_, L"s1");
    MarkWorkBk(*root_, L"s2");
    SetDirectory(*root_, DirectoryText(first, true));
    c.change(doc_.Attachments());
    ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error)) << error;
    for (int n = 1; n <= 2; ++n) {
      EXPECT_EQ(WorkBkBytes(*root_, L"s" + std::to_wstring(n)) != kMarker, c.rewritten[n - 1])
          << c.what << " s" << n;
    }
    EXPECT_EQ(Entries(*root_), c.entries) << c.what;
    EXPECT_NE(DirectoryOf(*root_), DirectoryText(first, true)) << c.what << ": rewritten";
  }
}

TEST_F(AttachmentsTest, SavedWorkbooksReadBack) {
  doc_.Attachments().InsertAt(Workbook(1, 4), 0);
  AddStorage(*root_, 1, &kMarker);
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error)) << error;
  CDravelinDoc loaded;
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksLoad(loaded, *root_, true, error));
  ASSERT_EQ(loaded.Attachments().Count(), 1);
  const kWrkBk& back = *loaded.Attachments().At(0);
  EXPECT_EQ(back.Properties(), doc_.Attachments().At(0)->Properties());
  EXPECT_EQ(back.Qry_SceneNames(), std::vector<std::wstring>{L"Image"});
}

TEST_F(AttachmentsTest, DirectoryEntriesOfTheAttachments) {
  struct Case {
    const char* what;
    std::vector<std::unique_ptr<kWrkBk>> (*make)();
    std::vector<Entry> expected;
  };
  const Case cases[] = {
      {"no attachments", [] { return std::vector<std::unique_ptr<kWrkBk>>{}; }, {}},
      {"a GUID that matches no storage, one that does not parse, one without a path",
       [] {
         std::vector<std::unique_ptr<kWrkBk>> list;
         list.push_back(Workbook(7));
         list.push_back(Workbook(1, 12));
         list.push_back(Workbook(1));
         list.back()->SetProperty(kWrkBk::kPropGuid, L"not a guid");
         list.push_back(Workbook(2));
         list.back()->SetProperty(kWrkBk::kPropFile, L"nofolder.mov");
         auto second = std::make_unique<kDrawing>(L"Page 2", kScale{});
         second->History().SetChangeCounter(3);
         list.back()->AppendScene(std::move(second));
         return list;
       },
       {Listed(1, L"0;", L"12"), {L"s2", L"", GuidText(2), L"0;3;", L""}}},
  };
  for (const Case& c : cases) {
    SetUp();
    doc_.Attachments().RemoveAll();
    for (auto& workbook : c.make()) {
      doc_.Attachments().InsertAt(std::move(workbook), doc_.Attachments().Count());
    }
    for (int n = 1; n <= 2; ++n) AddStorage(*root_, n);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error)) << c.what << error;
    EXPECT_EQ(Entries(*root_), c.expected) << c.what;
  }
  // A case without "Attachments" gets one with an empty list.
  std::unique_ptr<fw::Storage> bare = NewRoot();
  doc_.Attachments().RemoveAll();
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *bare, error)) << error;
  EXPECT_EQ(Entries(*bare), std::vector<Entry>{});
}

TEST_F(AttachmentsTest, TheDirectoryIsWellFormedXml) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  doc_.Attachments().InsertAt(Workbook(1), 0);
  doc_.Attachments().At(0)->SetProperty(kWrkBk::kPropFile, L"/photos/a.j&\"<g\u00e9");
  AddStorage(*root_, 1);
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error)) << error;
  ASSERT_EQ(Entries(*root_)->at(0).type, L"j&\"<g\u00e9");
  test::TempTree tree;
  const std::wstring path = tree.WriteFile("directory.xml", Utf8(DirectoryOf(*root_)));
  EXPECT_EQ(test::RunTool({xmllint, "--noout", Utf8(path)}).status, 0);
}

TEST_F(AttachmentsTest, AStorageThatDoesNotOpenKeepsItsOldEntry) {
  doc_.Attachments().InsertAt(Workbook(1), 0);
  AddStorage(*root_, 1);
  const Entry old = Listed(1, L"0;", L"1");
  SetDirectory(*root_, DirectoryText({old}));
  doc_.Attachments().At(0)->Qry_SceneAt(0)->History().SetChangeCounter(2);
  std::wstring error;
  {
    std::unique_ptr<fw::Storage> attachments = Attachments(*root_);
    std::unique_ptr<fw::Storage> held;
    ASSERT_EQ(attachments->OpenStorage(L"s1", kOpen, held), fw::kStgOk);
    attachments.reset();
    ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error)) << error;
    EXPECT_EQ(Entries(*root_), std::vector<Entry>{old}) << "not written: the old entry stays";
  }
  ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error)) << error;
  EXPECT_EQ(Entries(*root_), std::vector<Entry>{Listed(1, L"2;")});
}

TEST_F(AttachmentsTest, AFailedWorkbookWriteKeepsTheOldDirectory) {
  doc_.Attachments().InsertAt(Workbook(1), 0);
  AddStorage(*root_, 1);
  const std::wstring before = DirectoryText({Listed(1, L"0;", L"9")});
  SetDirectory(*root_, before);
  std::unique_ptr<fw::Storage> attachments = Attachments(*root_);
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(attachments->OpenStorage(L"s1", kOpen, storage), fw::kStgOk);
  std::unique_ptr<fw::Stream> held;
  ASSERT_EQ(storage->OpenStream(kWorkBkStream, kOpen, held), fw::kStgOk);
  storage.reset();
  attachments.reset();
  std::wstring error;
  EXPECT_FALSE(CDravelinDoc::AttachmentWorkbooksStore(doc_, *root_, error));
  EXPECT_EQ(error, L"An error occurred writing to stream WorkBk in parent storage s1");
  EXPECT_EQ(DirectoryOf(*root_), before);
}

// ---- Look-ups ----

TEST_F(AttachmentsTest, FindAttachmentStorageByClassId) {
  std::unique_ptr<fw::Storage> attachments = Attachments(*root_);
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(attachments->CreateStorage(L"unclassed", kCreate, storage), fw::kStgOk);
  storage.reset();
  WriteBytes(*attachments, kDirectoryStream, {});
  ASSERT_EQ(attachments->CreateStorage(L"b", kCreate, storage), fw::kStgOk);
  ASSERT_EQ(storage->SetClass(GuidOf(3)), fw::kStgOk);
  storage.reset();
  struct Case {
    fw::Guid guid;
    bool found;
    std::wstring name;
  };
  const Case cases[] = {{GuidOf(3), true, L"b"}, {GuidOf(4), false, L""}, {fw::Guid{}, false, L""}};
  for (const Case& c : cases) {
    std::wstring name = L"stale";
    EXPECT_EQ(CDravelinDoc::FindAttachmentStorage(c.guid, *attachments, name), c.found);
    EXPECT_EQ(name, c.name);
  }
}

class AttachmentStreamTest : public AttachmentsTest {
 protected:
  void SetUp() override {
    AttachmentsTest::SetUp();
    globals_.mainExtension = L".qtv";
    globals_.userDataFolder = tree_.Path("data");
  }
  // An attachment storage with a "Contents" stream in the root's "Attachments".
  static void AddContents(fw::Storage& root, int n, const std::string& text) {
    std::unique_ptr<fw::Storage> attachments = Attachments(root);
    std::unique_ptr<fw::Storage> storage;
    ASSERT_EQ(attachments->CreateStorage(L"s" + std::to_wstring(n), kCreate, storage), fw::kStgOk);
    ASSERT_EQ(storage->SetClass(GuidOf(n)), fw::kStgOk);
    WriteBytes(*storage, kContentsStream, Bytes(text.begin(), text.end()));
  }

  test::TempTree tree_;
  kGlobals globals_;
};

TEST_F(AttachmentStreamTest, StreamsAreFoundInTheCaseFileThenInThePendingFile) {
  const std::wstring casePath = tree_.Path("case.qtv");
  {
    std::unique_ptr<fw::Storage> file;
    ASSERT_EQ(fw::Storage::Create(casePath, kCreate, file), fw::kStgOk);
    AddContents(*file, 1, "in the case file");
    ASSERT_EQ(file->Commit(), fw::kStgOk);
  }
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(doc_, casePath, error)) << error;
  ASSERT_TRUE(doc_.PreparePendingFile(error)) << error;
  AddContents(*doc_.PendingStorage(), 2, "added since the save");

  struct Case {
    int guid;
    const wchar_t* stream;
    bool found;
    std::wstring text;
    std::wstring error;
  };
  const Case cases[] = {
      {1, kContentsStream, true, L"in the case file", L""},
      {2, kContentsStream, true, L"added since the save", L""},
      {1, L"Missing", false, L"", L"Unable to open linked attachment stream for s1"},
      {5, kContentsStream, false, L"", L""},
  };
  for (const Case& c : cases) {
    std::wstring text = L"stale";
    std::wstring streamError;
    EXPECT_EQ(doc_.ReadAttachmentStreamText(GuidText(c.guid), c.stream, text, streamError), c.found)
        << c.guid;
    EXPECT_EQ(text, c.text) << c.guid;
    EXPECT_EQ(streamError, c.error) << c.guid;
  }
  SharedMemFile target;
  std::wstring streamError;
  EXPECT_FALSE(
      doc_.Attachments_LoadStreamObject(L"not a guid", kContentsStream, target, streamError));
  EXPECT_EQ(streamError, L"");
}

// ---- Video files ----

TEST(VideoFileExtensions, AreRecognisedWithoutRegardToCase) {
  const std::vector<std::wstring> expected{L".asf", L".avi",  L".mp4", L".m4v", L".mov",
                                           L".mpg", L".mpeg", L".swf", L".wmv"};
  EXPECT_EQ(VideoFileExtensions(), expected);
  struct Case {
    const wchar_t* extension;
    bool video;
  };
  const Case cases[] = {{L".MP4", true}, {L"mov", true},   {L".Mpeg", true}, {L".mp4x", false},
                        {L".mp", false}, {L".jpg", false}, {L"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsVideoFileExtension(c.extension), c.video) << fw::WideToUtf8(c.extension);
  }
}

}  // namespace
}  // namespace document_attachments_test
