// The case document object: its property map in stored order, paths and titles, the modified
// flag, the read-only state, document types, template metadata, and the "Contents" archive.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "DocTestSupport.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "model/DocumentHooks.h"
#include "model/ModelClasses.h"
#include "model/cmd/EditorServices.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "support/Bytes.h"
#include "support/TempTree.h"
#include "fw/core/Text.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace document_dravelin_doc_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The archive's UTF-16 string form of an ASCII text.
void PutString(Bytes& out, std::string_view text) {
  // A string starts with the bytes FF FE FF and its length in characters, then two bytes for each
  // character, low byte first. "7" becomes FF FE FF 01 37 00. The one-byte length is enough for
  // the short texts used here.
  out.insert(out.end(), {0xFF, 0xFE, 0xFF, static_cast<std::uint8_t>(text.size())});
  for (char c : text) out.insert(out.end(), {static_cast<std::uint8_t>(c), 0});
}

std::unique_ptr<kDrawing> Scene(const wchar_t* name, int kind) {
  return test::MakeScene(name, kind);
}

// Each test runs with a recording host in place of the program's own, so that messages, state
// changes and busy signals can be counted. The helpers run the "Contents" archive through memory,
// without any storage file.
class DravelinDocTest : public ::testing::Test {
 protected:
  void SetUp() override { CDravelinDocHost::Set(&host_); }
  // The host is a member of the fixture, so the global pointer to it is cleared before the fixture
  // is destroyed.
  void TearDown() override { CDravelinDocHost::Set(nullptr); }
  kGlobals& Globals() { return environment_.Globals(); }

  static Bytes StoreContents(CDravelinDoc& doc) {
    fw::MemoryArchiveStream stream;
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    EXPECT_EQ(doc.SerializeContents(archive), 163);
    // The archive is closed before the stream gives up its data, so that the bytes returned are
    // complete.
    archive.Close();
    return stream.TakeData();
  }
  // Returns what the document reports: the version of the archive, or 0 for a header it does not
  // accept. An exception from a cut archive passes through to the test.
  static int LoadContents(CDravelinDoc& doc, const Bytes& bytes) {
    fw::MemoryArchiveStream stream(bytes);
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    return doc.SerializeContents(archive);
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
};

TEST(DocPropertyMap, BucketsAreTheParkMillerStepModulo17) {
  // The Park-Miller factor 16807 leaves 11 when divided by 17, and the product with a 16-bit id
  // stays below the generator's modulus. So the bucket is id times 11 modulo 17: for 22 that is
  // 242, which leaves 4.
  const std::pair<std::uint16_t, int> cases[] = {
      {1, 11}, {5, 4}, {17, 0}, {22, 4}, {39, 4}, {60, 14}, {65535, 65535 * 11 % 17}};
  for (const auto& [id, bucket] : cases) EXPECT_EQ(DocPropertyMap::Bucket(id), bucket) << id;
}

TEST(DocPropertyMap, StoresInBucketOrderNewestFirstAndKeepsLoadedOrder) {
  DocPropertyMap map;
  // The ids 22, 39 and 5 all fall into bucket 4 and 1 falls into bucket 11. Newest first gives 5,
  // 39, 22 in the one bucket, and then 1.
  map.Set(22, L"7");
  map.Set(39, L"b");
  map.Set(1, L"f");
  map.Set(5, L"x");
  map.Set(39, L"c");  // replaced in place

  // The count comes first, as two bytes with the low one in front, and each id is written in the
  // same way before its text.
  Bytes expected = {0x04, 0x00};
  for (const auto& [id, text] : std::vector<std::pair<std::uint8_t, std::string>>{
           {5, "x"}, {39, "c"}, {22, "7"}, {1, "f"}}) {
    expected.insert(expected.end(), {id, 0x00});
    PutString(expected, text);
  }
  fw::MemoryArchiveStream out;
  {
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    map.Serialize(archive);
    archive.Close();
  }
  EXPECT_EQ(out.Data(), expected);

  // Read back and written again: the same bytes, not a bucket turned round.
  DocPropertyMap loaded;
  // Putting each loaded entry at the front of its bucket would turn 5, 39, 22 into 22, 39, 5. The
  // map has to keep the order it reads, or a file would change each time it is loaded and saved.
  fw::MemoryArchiveStream in(expected);
  {
    fw::Archive archive(in, fw::Archive::Mode::kLoad);
    loaded.Serialize(archive);
  }
  fw::MemoryArchiveStream again;
  {
    fw::Archive archive(again, fw::Archive::Mode::kStore);
    loaded.Serialize(archive);
    archive.Close();
  }
  EXPECT_EQ(again.Data(), expected);
}

TEST(DocPropertyMap, NamesOfPersistentIds) {
  EXPECT_EQ(DocPropertyMap::Name(1), L"FsMasterFile");
  EXPECT_EQ(DocPropertyMap::Name(22), L"DocType");
  EXPECT_EQ(DocPropertyMap::Name(40), L"DocLocation");
  EXPECT_EQ(DocPropertyMap::Name(60), L"Guid");
  // An id without a known name gives an empty text and no failure.
  EXPECT_EQ(DocPropertyMap::Name(21), L"");
}

TEST_F(DravelinDocTest, PropertiesTextAndNumbers) {
  CDravelinDoc doc;
  // An empty text means that the property is absent: setting it adds nothing here, and further
  // down it removes the entry that was there.
  doc.SetProperty(5, L"");
  EXPECT_TRUE(doc.Properties().IsEmpty());
  doc.SetProperty(5, L"root");
  doc.SetProperty(5, L"");
  EXPECT_EQ(doc.GetProperty(5), L"");
  EXPECT_TRUE(doc.Properties().IsEmpty());
  // Id 0 is not stored, even with a text.
  doc.SetProperty(0, L"ignored");
  EXPECT_TRUE(doc.Properties().IsEmpty());

  doc.SetPropertyInt(7, -1);
  EXPECT_EQ(doc.GetProperty(7), L"-1");
  // Zero is kept as the text "0" and does not count as empty, so a property set to 0 differs from
  // one that was never set.
  doc.SetPropertyInt(8, 0);
  EXPECT_EQ(doc.GetProperty(8), L"0");

  // The number at the start of the text counts and the rest is ignored, so "12abc" gives 12 and a
  // text with no number in front gives 0.
  const std::pair<const wchar_t*, int> numbers[] = {{L"abc", 0}, {L"12abc", 12}, {L"-3", -3}};
  for (const auto& [text, value] : numbers) {
    doc.SetProperty(9, text);
    EXPECT_EQ(doc.GetPropertyInt(9), value) << text;
  }
  EXPECT_EQ(doc.GetPropertyInt(10), 0);
}

// The document type decides which extension a path may have. A case (7) turns .svg into .qtv but
// keeps .QTV as written, so the comparison ignores letter case; type 8 turns .dvdt into .svg; a
// path without an extension stays as it is.
TEST_F(DravelinDocTest, SetPathNameByTypeAndExtension) {
  struct Case {
    int type;
    const wchar_t* path;
    const wchar_t* stored;
  } const cases[] = {
      {7, L"/cases/x", L"/cases/x"},         {7, L"/cases/x.svg", L"/cases/x.qtv"},
      {7, L"/cases/x.QTV", L"/cases/x.QTV"}, {8, L"/t/x.dvdt", L"/t/x.svg"},
      {1, L"/t/x.tvfs", L"/t/x.tvfs"},
  };
  for (const Case& c : cases) {
    CDravelinDoc doc;
    // Set before the path, because the path is adjusted at the moment it is set.
    doc.SetPropertyInt(docprop::kDocType, c.type);
    doc.SetPathName(c.path, false);
    EXPECT_EQ(doc.GetPathName(), c.stored) << c.path;
  }

  CDravelinDoc xml;
  xml.SetPathName(L"/cases/a.qtv", false);
  // An .XML path is not taken over at all, so the document keeps the path it had.
  xml.SetPathName(L"/cases/b.XML", false);
  EXPECT_EQ(xml.GetPathName(), L"/cases/a.qtv");

  CDravelinDoc untitled;
  untitled.SetTitle(L"Case1");
  // With no path the title steps in, and the extension of a case file is added to it.
  untitled.SetPathName(L"", false);
  EXPECT_EQ(untitled.GetPathName(), L"Case1.qtv");
}

TEST_F(DravelinDocTest, ReadOnlyDocumentKeepsItsPathAndShowsItInTheTitle) {
  CDravelinDoc doc;
  // Set while the document can still be written to, so that there is an old path to keep.
  doc.SetPathName(L"/a/old.qtv", false);
  doc.SetReadOnly(true);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].text.find(L"read-only"), std::wstring::npos);
  // The call is not without effect: the path stays, but the title shows the requested path with
  // the read-only mark.
  doc.SetPathName(L"/a/b.qtv", false);
  EXPECT_EQ(doc.GetPathName(), L"/a/old.qtv");
  EXPECT_EQ(doc.GetTitle(), L"/a/b.qtv (READ ONLY)");
  // Read-only again: no second warning; the modified flag stays.
  doc.SetReadOnly(true);
  EXPECT_EQ(host_.messages.size(), 1u);
  doc.SetModifiedFlag(true);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(DravelinDocTest, ReaderModeIsReadOnlyWithoutWarning) {
  // Set before the document is made. Nothing calls SetReadOnly here; the mode alone makes the
  // document read-only, and so no warning is shown.
  Globals().readerMode = 1;
  CDravelinDoc doc;
  EXPECT_TRUE(doc.IsReadOnly());
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(DravelinDocTest, ViewOnlyConditions) {
  CDravelinDoc doc;
  EXPECT_FALSE(doc.IsViewOnly());
  // The folder name is compared with its letter case, so "viewonly" is an ordinary folder.
  doc.SetPathName(L"/cases/viewonly/x.qtv", false);
  EXPECT_FALSE(doc.IsViewOnly());
  doc.SetPathName(L"/cases/ViewOnly/x.qtv", false);
  EXPECT_TRUE(doc.IsViewOnly());

  // Relative paths count from the working folder, as the file was opened.
  tree_.MakeDir("ViewOnly");
  // The working folder belongs to the whole process. It is changed in each round below and put
  // back at the end, so that later tests do not start in the wrong place.
  const std::filesystem::path before = std::filesystem::current_path();
  struct Case {
    const char* folder;
    const wchar_t* path;
    bool viewOnly;
  };
  // In the second row the path itself does not mention the folder; only the working folder does.
  // In the third, "../" leads out of it again, so searching the joined but unresolved path for the
  // name would give the wrong answer.
  for (const Case& c : {Case{"", L"ViewOnly/x.qtv", true}, Case{"ViewOnly", L"x.qtv", true},
                        Case{"ViewOnly", L"../x.qtv", false}, Case{"", L"x.qtv", false}}) {
    std::filesystem::current_path(fw::ToPosixPath(tree_.Path(c.folder)));
    CDravelinDoc relative;
    relative.SetPathName(c.path, false);
    // EXPECT and not ASSERT, since leaving the test here would skip the line that restores the
    // working folder.
    EXPECT_EQ(relative.IsViewOnly(), c.viewOnly) << c.folder << " " << fw::WideToUtf8(c.path);
  }
  std::filesystem::current_path(before);
}

TEST_F(DravelinDocTest, ModifiedFlagNotifiesOnlyOnChange) {
  CDravelinDoc doc;
  // The flag is already off, so nothing changes and the host hears nothing.
  doc.SetModifiedFlag(false);
  EXPECT_EQ(host_.states, 0);
  doc.SetModifiedFlag(true);
  doc.SetModifiedFlag(true);
  EXPECT_EQ(host_.states, 1);
  EXPECT_TRUE(doc.IsModified());
  // Only the program's document template counts open documents; there is none here.
  EXPECT_EQ(CDravelinDoc::Qry_OpenDocumentCount(), 0);
}

TEST_F(DravelinDocTest, EditsInTheModelMarkTheDocument) {
  CDravelinDoc doc;
  // Must come before the hooks are installed. Without them the call from the model does not reach
  // the document.
  EditorServices::Get().MarkModified(&doc);
  EXPECT_FALSE(doc.IsModified()) << "no hooks yet";
  CDravelinDoc::InstallModelHooks();
  EditorServices::Get().MarkModified(&doc);
  EXPECT_TRUE(doc.IsModified());
  // The hook does more than set the modified flag: it also marks the edit history as changed.
  EXPECT_TRUE(doc.m_bEditHistoryDirty);
  EXPECT_EQ(host_.states, 1);
}

TEST_F(DravelinDocTest, TheModelReadsTheDocumentTypeThroughTheHooks) {
  CDravelinDoc::InstallModelHooks();
  ASSERT_NE(DocumentHooks::Get().docType, nullptr);
  CDravelinDoc doc;
  doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  // A type that is set is returned as it stands, though this document has no pages to support it.
  EXPECT_EQ(DocumentHooks::Get().docType(&doc), CDravelinDoc::kTypeFormset);
  // A type not set yet is worked out and kept.
  CDravelinDoc formCase;
  formCase.GetWorkbook()->AppendScene(test::MakeScene(L"Page", kDrawing::kKindForm));
  EXPECT_EQ(DocumentHooks::Get().docType(&formCase), CDravelinDoc::kTypeCase);
  EXPECT_EQ(formCase.GetPropertyInt(docprop::kDocType), CDravelinDoc::kTypeCase);
}

TEST_F(DravelinDocTest, DocumentTypesWorkedOutFromTheWorkbook) {
  // A kind 1 page makes a case (7), or a formset (1) if a scene is called "Formset Master". A kind
  // 9 scene gives 2. A kind 3 diagram alone gives 0, unless it has an icon label and the path ends
  // in .dvdt in either letter case, which gives 6.
  struct Case {
    std::vector<std::pair<const wchar_t*, int>> scenes;
    const wchar_t* iconLabel;
    const wchar_t* path;
    int type;
  } const cases[] = {
      {{}, nullptr, L"", 0},
      {{{L"Formset Master", 3}, {L"Page", 1}}, nullptr, L"", 1},
      {{{L"Diagram", 3}, {L"Page", 1}}, nullptr, L"", 7},
      {{{L"Symbols", 9}}, nullptr, L"", 2},
      {{{L"Diagram", 3}}, nullptr, L"/t/a.svg", 0},
      {{{L"Diagram", 3}}, L"label", L"/t/a.DVDT", 6},
      {{{L"Diagram", 3}}, L"label", L"/t/a.qtv", 0},
      {{{L"Diagram", 3}}, L"label", L"", 0},
  };
  for (const Case& c : cases) {
    CDravelinDoc doc;
    for (const auto& [name, kind] : c.scenes) {
      auto scene = Scene(name, kind);
      // A null label leaves the property unset, which is not the same row as an empty label would
      // be.
      if (c.iconLabel) scene->SetProperty(30, c.iconLabel);
      doc.GetWorkbook()->AppendScene(std::move(scene));
    }
    EXPECT_EQ(doc.Qry_DocType(c.path), c.type) << c.path << " " << c.scenes.size();
  }

  // An icon file in the template's folder makes a labelled diagram a template.
  CDravelinDoc doc;
  auto scene = Scene(L"Diagram", 3);
  scene->SetProperty(30, L"label");
  doc.GetWorkbook()->AppendScene(std::move(scene));
  // The file is empty, so it is its presence beside the template that counts. The same labelled
  // diagram with a .qtv path and no icon gave 0 in the table above.
  tree_.WriteFile("tpl/ICON01.kvi", "");
  EXPECT_EQ(doc.Qry_DocType(tree_.Path("tpl/a.qtv")), 6);
}

TEST_F(DravelinDocTest, DocTypeIsCachedOnlyWhenWorkedOut) {
  CDravelinDoc doc;
  EXPECT_EQ(doc.GetDocType(), 0);
  // Had the 0 been kept as the type, the page added next could no longer turn the document into a
  // case.
  EXPECT_EQ(doc.GetProperty(docprop::kDocType), L"");
  doc.GetWorkbook()->AppendScene(Scene(L"Page", 1));
  EXPECT_EQ(doc.GetDocType(), 7);
  EXPECT_EQ(doc.GetProperty(docprop::kDocType), L"7");
}

TEST_F(DravelinDocTest, TemplateMetadataIsCompacted) {
  CDravelinDoc doc;
  doc.SetPropertyInt(docprop::kDocType, 6);
  // The child elements become attributes of a single element. The keywords are joined with a
  // semicolon after each one, the last included, so x and y give "x;y;".
  doc.SetTemplateMetadata(
      L"<Template><Group>Streets</Group><Label>Four-way</Label><Description>Intersection"
      L"</Description><KeywordList><Keyword>x</Keyword><Keyword>y</Keyword></KeywordList>"
      L"</Template>");
  EXPECT_EQ(doc.Qry_TemplateMetadata(),
            L"<template sgroup=\"Streets\" sname=\"Four-way\" sdescription=\"Intersection\" "
            L"skeywords=\"x;y;\"/>");
  // Text that does not parse as XML is kept unchanged instead of being dropped.
  doc.SetTemplateMetadata(L"not xml <");
  EXPECT_EQ(doc.Qry_TemplateMetadata(), L"not xml <");
}

TEST_F(DravelinDocTest, ATemplateWithoutMetadataReportsItsStoredHeaderText) {
  CDravelinDoc svg;
  svg.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeSvgTemplate);
  svg.SetTemplateMetadata(L"<template sgroup=\"Streets\"/>");
  // Storing puts the metadata of this type into the archive's header, and that is where the loaded
  // document finds it.
  const Bytes stored = StoreContents(svg);

  CDravelinDoc loaded;
  ASSERT_EQ(LoadContents(loaded, stored), 163);
  // Changed after the load, since loading brings back the stored properties and the type with
  // them. A diagram template has no metadata of its own here, so it falls back to the header text.
  loaded.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeDiagramTemplate);
  EXPECT_EQ(loaded.Qry_TemplateMetadata(), L"<template sgroup=\"Streets\"/>");
}

TEST_F(DravelinDocTest, ContentsRoundTripsByteForByte) {
  CDravelinDoc doc;
  // A form page as the program writes it, with its lines layer.
  std::unique_ptr<kDrawing> page = Scene(L"Page", 1);
  page->AddLayer(L"Form Lines");
  doc.GetWorkbook()->AppendScene(std::move(page));
  doc.SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
  // An older version on purpose: storing has to replace it with the running version, and it also
  // fills in the version of creation, which was not set.
  doc.SetProperty(docprop::kDocVerLastSave, L"7.0");
  doc.SetProperty(docprop::kDocLatitude, L"51.5");
  doc.m_dwArchiveValue = 0x01020304;
  const Bytes first = StoreContents(doc);
  EXPECT_EQ(doc.GetProperty(docprop::kDocVerLastSave), L"8.0.2.11512");
  EXPECT_EQ(doc.GetProperty(docprop::kDocVerCreated), L"8.0.2.11512");
  EXPECT_GE(host_.busy, 1);

  CDravelinDoc loaded;
  EXPECT_EQ(LoadContents(loaded, first), 163);
  EXPECT_EQ(loaded.m_dwArchiveValue, 0x01020304u);
  // Compared after the store, which itself wrote the version properties into doc; both sides
  // therefore hold the same entries.
  EXPECT_EQ(loaded.Properties(), doc.Properties());
  ASSERT_NE(loaded.Workbook(), nullptr);
  EXPECT_EQ(loaded.Workbook()->Qry_SceneNames(), std::vector<std::wstring>{L"Page"});
  // Storing the loaded copy must not change a byte, so nothing may be lost, reordered or added
  // between load and save.
  EXPECT_EQ(StoreContents(loaded), first);
}

TEST_F(DravelinDocTest, PropertyBlockOfAnEmptyMapAndZeroValueIsTwoZeroBytes) {
  CDravelinDoc doc;
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  // One byte for the value and one for the map, each 0 when there is nothing to store. When a map
  // is present its byte is 1 and the entries follow, as WritePropertyBlock writes them further
  // down.
  doc.SerializePropertyBlock(archive);
  archive.Close();
  EXPECT_EQ(stream.Data(), (Bytes{0, 0}));
}

// An archive of an older "KVD" header (no names: the version byte, family and marker), then
// what the writer puts after it.
Bytes OlderArchive(int version, const std::function<void(fw::Archive&)>& rest) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    // A complete header is written and then only its first 12 bytes are kept, so that the front
    // part has the form the program itself gives it. The names that follow are cut off, because
    // the older archives do not have them.
    CDravelinDocHdr(163, L"Pyrelta", L"8.0", 3).Write(archive);
    archive.Close();
  }
  Bytes bytes(stream.Data().begin(), stream.Data().begin() + 12);
  bytes[0] = static_cast<std::uint8_t>(version);
  // The rest is written through an archive of its own and joined on afterwards, so that it can
  // start right behind the shortened header.
  fw::MemoryArchiveStream tail;
  {
    fw::Archive archive(tail, fw::Archive::Mode::kStore);
    rest(archive);
    archive.Close();
  }
  bytes.insert(bytes.end(), tail.Data().begin(), tail.Data().end());
  return bytes;
}

// One attachment, itself a workbook. The guid is what the test recognises it by after the load.
void WriteAttachmentList(fw::Archive& archive, const wchar_t* guid) {
  kWrkBk attachment;
  attachment.SetProperty(kWrkBk::kPropGuid, guid);
  archive << std::uint8_t{4};
  archive.WriteCount(1);
  archive.WriteObject(&attachment);
}

// A block with no archive value but with a map of one entry, id 25 with the text "id", in the same
// form as a stored property map.
void WritePropertyBlock(fw::Archive& archive) {
  archive << std::uint8_t{0} << std::uint8_t{1};
  archive.WriteCount(1);
  archive << std::uint16_t{25};
  archive.WriteString(L"id");
}

TEST_F(DravelinDocTest, OlderContentsHoldTheirAttachmentsAfterTheWorkbook) {
  kWrkBk main;
  CDravelinDoc doc;
  // Version 114 has the order workbook, attachments, property block. The property is checked as
  // well, since it can only be right if the list before it was read to its exact end.
  EXPECT_EQ(LoadContents(doc, OlderArchive(114,
                                           [&](fw::Archive& a) {
                                             a.WriteObject(&main);
                                             WriteAttachmentList(a, L"G1");
                                             WritePropertyBlock(a);
                                           })),
            114);
  ASSERT_EQ(doc.Attachments().Count(), 1);
  EXPECT_EQ(doc.Attachments().At(0)->Qry_Property(kWrkBk::kPropGuid), L"G1");
  EXPECT_EQ(doc.GetProperty(docprop::kDocDravelinId), L"id");

  // From 115 on the property block follows the workbook directly.
  CDravelinDoc newer;
  // Had the loader looked for attachments here too, it would have taken the bytes of the property
  // block for a list. The result is the version of the file, not that of the program.
  EXPECT_EQ(LoadContents(newer, OlderArchive(115,
                                             [&](fw::Archive& a) {
                                               a.WriteObject(&main);
                                               WritePropertyBlock(a);
                                             })),
            115);
  EXPECT_EQ(newer.Attachments().Count(), 0);
  EXPECT_EQ(newer.GetProperty(docprop::kDocDravelinId), L"id");
}

TEST_F(DravelinDocTest, InvalidOrCutContents) {
  CDravelinDoc doc;
  Bytes foreign = OlderArchive(114, [](fw::Archive&) {});
  // Byte 1 is the first letter of the family, right behind the version. A foreign header is
  // answered with 0 and without an exception.
  foreign[1] = 'X';
  EXPECT_EQ(LoadContents(doc, foreign), 0);
  // Here the header is valid and the data ends behind it. That is an exception and not a 0, so
  // callers have to be ready for both.
  EXPECT_THROW(LoadContents(doc, OlderArchive(163, [](fw::Archive&) {})), fw::ArchiveException);
}

TEST_F(DravelinDocTest, SingleFileArchives) {
  // The same workbook goes into the first two archives, so the difference in their results comes
  // from the version and the path alone.
  kWrkBk main;
  main.AppendScene(Scene(L"Formset Master", 3));
  main.AppendScene(Scene(L"Page", 1));
  // A "Stradel Rira" archive of version 7: header and workbook, nothing after them.
  {
    CDravelinDoc doc;
    const Bytes bytes = OlderArchive(7, [&](fw::Archive& a) { a.WriteObject(&main); });
    fw::MemoryArchiveStream stream(bytes);
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    doc.Serialize(archive, L"/old/a.kvd");
    // Everything has been read and nothing more was looked for, although later versions continue
    // with further parts.
    EXPECT_EQ(archive.Remaining(), std::uint64_t{0});
    EXPECT_EQ(doc.Attachments().Count(), 0);
    // The workbook does hold a "Formset Master" scene, but the path is no formset file, so no
    // master name is taken from it.
    EXPECT_EQ(doc.GetProperty(docprop::kFsMasterFile), L"");
  }
  // A formset file: its name, and no "Formset Master" scene.
  {
    CDravelinDoc doc;
    const Bytes bytes = OlderArchive(114, [&](fw::Archive& a) {
      a.WriteObject(&main);
      WriteAttachmentList(a, L"G2");
      WritePropertyBlock(a);
    });
    fw::MemoryArchiveStream stream(bytes);
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    // The extension is recognised in capitals, and the name is stored without its folder but
    // otherwise as written.
    doc.Serialize(archive, L"/forms/Arson.TVFS");
    EXPECT_EQ(doc.GetProperty(docprop::kFsMasterFile), L"Arson.TVFS");
    EXPECT_EQ(doc.Workbook()->FindSceneByName(L"Formset Master"), nullptr);
    EXPECT_EQ(doc.Attachments().Count(), 1);
  }
  // An invalid header in a single-file archive is the archive's exception.
  {
    CDravelinDoc doc;
    Bytes bytes = OlderArchive(114, [](fw::Archive&) {});
    bytes[1] = 'X';
    fw::MemoryArchiveStream stream(bytes);
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    // The same broken header gave 0 from SerializeContents; reading a single-file archive through
    // Serialize turns it into an exception.
    EXPECT_THROW(doc.Serialize(archive, L"/old/a.kvd"), fw::ArchiveException);
  }
}

// A workbook appends the scenes of a case file that the model loads through the hooks; a file
// that gives no case leaves the workbook as it was.
TEST_F(DravelinDocTest, AWorkbookAppendsTheScenesOfACaseFile) {
  // The model reaches the loading of case files only through the hooks, so they have to be
  // installed before the append.
  CDravelinDoc::InstallModelHooks();
  CDravelinDoc source;
  source.GetWorkbook()->AppendScene(Scene(L"Page", 1));
  source.GetWorkbook()->AppendScene(Scene(L"Site", 3));
  tree_.MakeDir("cases");
  const std::wstring path = tree_.Path("cases/source.kvds");
  ASSERT_TRUE(source.StoreToArchiveFile(path));

  kWrkBk workbook;
  workbook.AppendScene(Scene(L"Intro", 3));
  const kResult appended = workbook.ScenebookAppend(path);
  EXPECT_EQ(appended.Code(), 1) << fw::WideToUtf8(appended.GetMessageText());
  // The new scenes come after the workbook's own and in the order of the source file.
  EXPECT_EQ(workbook.Qry_SceneNames(), (std::vector<std::wstring>{L"Intro", L"Page", L"Site"}));

  const std::wstring missing = tree_.Path("cases/none.kvds");
  const kResult failed = workbook.ScenebookAppend(missing);
  EXPECT_EQ(failed.Code(), 0);
  // The path stands in brackets in the message, so the user can see which file gave no case.
  EXPECT_NE(failed.GetMessageText().find(L"(" + missing + L")"), std::wstring::npos);
  EXPECT_EQ(workbook.Qry_SceneNames().size(), 3u);
}

// The model asks for a class's next text: the case's list for the class in its property XML.
TEST_F(DravelinDocTest, TheNextTextOfAClassComesFromTheCasesList) {
  CDravelinDoc::InstallModelHooks();
  const auto next = DocumentHooks::Get().nextClassText;
  ASSERT_NE(next, nullptr);
  CDravelinDoc doc;
  // The list for a class is found by its name in capitals followed by LIST, so Vehicle leads to
  // VEHICLELIST. The blank entry in the middle is there to be skipped.
  doc.SetProperty(26,
                  L"<DOCPROP><VEHICLELIST><Vehicle>Car</Vehicle><Vehicle> </Vehicle>"
                  L"<Vehicle>Truck</Vehicle></VEHICLELIST></DOCPROP>");
  // Car gives Truck, past the blank entry; Truck is the last and goes round to Car; Bus is not in
  // the list and gets the first text. Street has no list and gets an empty text.
  const struct {
    const wchar_t* className;
    const wchar_t* current;
    const wchar_t* next;
  } cases[] = {{L"Vehicle", L"Car", L"Truck"},
               {L"Vehicle", L"Truck", L"Car"},
               {L"Vehicle", L"Bus", L"Car"},
               {L"Street", L"Car", L""}};
  for (const auto& c : cases) {
    EXPECT_EQ(next(&doc, c.className, c.current), c.next) << fw::WideToUtf8(c.current);
  }
  // A missing document gives an empty text, so the model may ask without having one.
  EXPECT_EQ(next(nullptr, L"Vehicle", L"Car"), L"");
}

TEST_F(DravelinDocTest, StoredSingleFileArchiveReadsBack) {
  CDravelinDoc doc;
  doc.GetWorkbook()->AppendScene(Scene(L"Page", 1));
  tree_.MakeDir("out");
  const std::wstring path = tree_.Path("out/case.kvds");
  ASSERT_TRUE(doc.StoreToArchiveFile(path));
  std::ifstream in(tree_.Root() / "out/case.kvds", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Stops the test before the byte at index 56 is read from a file that is too short.
  ASSERT_GT(bytes.size(), 60u);
  // The "kvds" mask.
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[56]), 3);

  CDravelinDoc loaded;
  const Bytes data(bytes.begin(), bytes.end());
  fw::MemoryArchiveStream stream(data);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  loaded.Serialize(archive, path);
  EXPECT_EQ(loaded.Workbook()->Qry_SceneNames(), std::vector<std::wstring>{L"Page"});
  // The type was not set by the test. It was worked out from the single page and stored with the
  // case.
  EXPECT_EQ(loaded.GetPropertyInt(docprop::kDocType), 7);

  // A folder in the way: refused, nothing written.
  EXPECT_FALSE(doc.StoreToArchiveFile(tree_.Path("out")));

  // Trailing blanks leave the name; the error names the path without them.
  std::wstring error;
  ASSERT_TRUE(doc.StoreToLegacyFile(tree_.Path("out/legacy.kvd") + L"  ", error));
  EXPECT_TRUE(std::filesystem::exists(tree_.Root() / "out/legacy.kvd"));
  EXPECT_FALSE(doc.StoreToLegacyFile(tree_.Path("out") + L" ", error));
  EXPECT_EQ(error, L"Unable to open " + tree_.Path("out"));
}

TEST_F(DravelinDocTest, GuardedSerialisationAnswersFalseOnACutRecord) {
  kWrkBk workbook;
  workbook.SetProperty(kWrkBk::kPropName, L"Scene book");
  fw::MemoryArchiveStream out;
  {
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    EXPECT_TRUE(SerializeGuarded(workbook, archive));
    archive.Close();
  }
  Bytes cut = out.Data();
  // Half the record is enough to start reading but not to finish it.
  cut.resize(cut.size() / 2);
  fw::MemoryArchiveStream in(cut);
  fw::Archive archive(in, fw::Archive::Mode::kLoad);
  kWrkBk loaded;
  // The same call stores or loads according to the mode of the archive. A cut record is answered
  // with false, so the caller needs no handler for the archive's exception.
  EXPECT_FALSE(SerializeGuarded(loaded, archive));
}

}  // namespace
}  // namespace document_dravelin_doc_test
