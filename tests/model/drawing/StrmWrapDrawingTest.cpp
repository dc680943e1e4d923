// Tests of the stream-wrapped drawing: its records of schemas 1 and 2, when the embedded bytes
// are written, refused records, the link renaming broadcast, copies, and a workbook holding one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "foundation/Result.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "support/HearingShape.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "support/TempTree.h"

namespace model_drawing_strm_wrap_drawing_test {
namespace {

using test::Bytes;

struct RecordBytes : test::ByteFields<RecordBytes> {
  RecordBytes& Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  RecordBytes& Embedded(const std::string& data) {
    U32(static_cast<std::uint32_t>(data.size()));
    return Raw(data);
  }
};

const kScale kTestScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);

// The drawing part of the fixtures, as the drawing writes it.
Bytes DrawingPart() {
  kDrawing drawing(L"report.pdf", kTestScale);
  drawing.SetPropertyInt(kDrawing::kPropSceneKind, 3);
  drawing.AddLayer(L"Layer 1");
  return test::StoreRecord(drawing);
}

class StrmWrapDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

TEST_F(StrmWrapDrawingTest, RecordsOfSchemaOneAndTwoLoadAndStoreAsSchemaTwo) {
  struct Case {
    const char* what;
    Bytes record;
    std::wstring path;
    std::string bytes;
    std::wstring link;
    Bytes storedAgain;
  };
  const Bytes drawing = DrawingPart();
  const Case cases[] = {
      {"schema 1 keeps its bytes and gains an empty link",
       RecordBytes().U8(1).Append(drawing).Text16("C:\\x\\report.pdf").Embedded("%PDF-1").bytes,
       L"C:\\x\\report.pdf", "%PDF-1", L"",
       RecordBytes()
           .U8(2)
           .Append(drawing)
           .Text16("C:\\x\\report.pdf")
           .Embedded("%PDF-1")
           .Text16("")
           .bytes},
      {"schema 2 linked",
       RecordBytes().U8(2).Append(drawing).Text16("/a/b.mp4").U32(0).Text16("9F0A").bytes,
       L"/a/b.mp4",
       "",
       L"9F0A",
       {}},
      {"schema 2 embedded",
       RecordBytes()
           .U8(2)
           .Append(drawing)
           .Text16("")
           .Embedded(std::string("a\0b", 3))
           .Text16("")
           .bytes,
       L"",
       std::string("a\0b", 3),
       L"",
       {}},
      {"schema 0 has no link either",
       RecordBytes().U8(0).Append(drawing).Text16("old").U32(0).bytes, L"old", "", L"",
       RecordBytes().U8(2).Append(drawing).Text16("old").U32(0).Text16("").bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kStrmWrapDrawing loaded;
    test::LoadRecord(loaded, c.record);
    EXPECT_EQ(loaded.GetName(), L"report.pdf");
    EXPECT_NE(loaded.FindLayerByName(L"Layer 1"), nullptr);
    EXPECT_EQ(loaded.Qry_Path(), c.path);
    EXPECT_EQ(loaded.Qry_LinkedStreamName(), c.link);
    EXPECT_EQ(std::string(loaded.Qry_EmbeddedBytes().begin(), loaded.Qry_EmbeddedBytes().end()),
              c.bytes);
    EXPECT_EQ(test::StoreRecord(loaded), c.storedAgain.empty() ? c.record : c.storedAgain);
  }
}

TEST_F(StrmWrapDrawingTest, EmbeddedBytesAreWrittenOnlyWithoutALinkedStream) {
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring link;
    std::uint32_t storedCount;
  } cases[] = {
      {"unlinked with bytes", "0123456789", L"", 10},
      {"linked with bytes", "0123456789", L"ABCD", 0},
      {"unlinked without bytes", "", L"", 0},
  };
  const Bytes drawing = DrawingPart();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kStrmWrapDrawing wrap;
    test::LoadRecord(wrap, RecordBytes().U8(2).Append(drawing).Text16("f").U32(0).Text16("").bytes);
    wrap.SetEmbeddedBytes(GlobalBlock(c.bytes.begin(), c.bytes.end()));
    wrap.SetLinkedStreamName(c.link);
    RecordBytes expected;
    expected.U8(2).Append(drawing).Text16("f").U32(c.storedCount);
    if (c.storedCount > 0) expected.Raw(c.bytes);
    expected.Text16(std::u16string(c.link.begin(), c.link.end()));
    EXPECT_EQ(test::StoreRecord(wrap), expected.bytes);
  }
}

TEST_F(StrmWrapDrawingTest, NewerAndCutRecordsAreRefused) {
  const Bytes drawing = DrawingPart();
  const Bytes whole =
      RecordBytes().U8(2).Append(drawing).Text16("f").Embedded("abcdef").Text16("LINK").bytes;
  struct Case {
    const char* what;
    Bytes record;
  } cases[] = {
      {"newer schema", RecordBytes().U8(3).Append(drawing).Text16("f").U32(0).Text16("").bytes},
      {"count beyond the data",
       RecordBytes().U8(2).Append(drawing).Text16("f").U32(7).Raw("abc").bytes},
      {"count near 4 GB", RecordBytes().U8(2).Append(drawing).Text16("f").U32(0xFFFFFFF0u).bytes},
      {"cut in the bytes", Bytes(whole.begin(), whole.end() - 14)},
      {"cut in the link", Bytes(whole.begin(), whole.end() - 1)},
      {"link missing", Bytes(whole.begin(), whole.end() - 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kStrmWrapDrawing wrap;
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(c.record)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW(wrap.Serialize(archive), fw::ArchiveException);
  }
}

TEST_F(StrmWrapDrawingTest, ReplacedAttachmentGuidsRenameTheLinkOnly) {
  struct Case {
    const char* what;
    std::wstring command;
    std::wstring link;
    bool withMap;
    std::wstring wantLink;
    bool layersHear;
  } cases[] = {
      {"mapped link", L"GUIDS_ATTACH_REPLACED", L"OLD", true, L"NEW", false},
      {"link missing from the map", L"GUIDS_ATTACH_REPLACED", L"OTHER", true, L"OTHER", false},
      {"no map", L"GUIDS_ATTACH_REPLACED", L"OLD", false, L"OLD", false},
      {"no link goes to the drawing", L"GUIDS_ATTACH_REPLACED", L"", true, L"", true},
      {"another broadcast", L"FORMSET_PRESAV", L"OLD", true, L"OLD", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::wstring> heard;
    kStrmWrapDrawing wrap;
    wrap.AddLayer(L"Layer 1")->AddShape(std::make_unique<test::HearingShape>(&heard), 0);
    wrap.SetLinkedStreamName(c.link);
    kBroadcastResources::TextMap map{{L"OLD", L"NEW"}};
    kBroadcastResources payload(nullptr, nullptr);
    if (c.withMap) payload.map1 = &map;
    wrap.Ntfy_broadcast(c.command, L"", &payload);
    EXPECT_EQ(wrap.Qry_LinkedStreamName(), c.wantLink);
    EXPECT_EQ(heard,
              c.layersHear ? std::vector<std::wstring>{c.command} : std::vector<std::wstring>{});
  }
}

TEST_F(StrmWrapDrawingTest, CloneCopiesDrawingPathAndBytesButNotTheLink) {
  kStrmWrapDrawing wrap;
  test::LoadRecord(wrap, RecordBytes()
                             .U8(2)
                             .Append(DrawingPart())
                             .Text16("/x/a.doc")
                             .Embedded("DOC")
                             .Text16("G1")
                             .bytes);
  const std::unique_ptr<kShape> copy = wrap.Clone(nullptr);
  auto* clone = dynamic_cast<kStrmWrapDrawing*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetName(), L"report.pdf");
  EXPECT_NE(clone->FindLayerByName(L"Layer 1"), nullptr);
  EXPECT_EQ(clone->Qry_Path(), L"/x/a.doc");
  EXPECT_EQ(clone->Qry_EmbeddedBytes(), wrap.Qry_EmbeddedBytes());
  EXPECT_EQ(clone->Qry_LinkedStreamName(), L"");
  // The bytes are the clone's own.
  wrap.SetEmbeddedBytes({});
  EXPECT_EQ(clone->Qry_EmbeddedBytes().size(), 3u);
}

TEST_F(StrmWrapDrawingTest, AWorkbookHoldingOneLoadsAndStoresByteForByte) {
  // As an attachment is stored: the workbook as an object with the drawing as its scene.
  auto wrapped = std::make_unique<kStrmWrapDrawing>();
  test::LoadRecord(
      *wrapped, RecordBytes().U8(1).Append(DrawingPart()).Text16("/x/a.doc").Embedded("DOC").bytes);
  kWrkBk workbook;
  workbook.AppendScene(std::move(wrapped));
  workbook.SetProperty(kWrkBk::kPropFile, L"/x/a.doc");
  const Bytes stored = test::WriteObjectRecord(workbook);

  const std::unique_ptr<kWrkBk> loaded = test::ReadObjectRecord<kWrkBk>(stored);
  ASSERT_NE(loaded, nullptr);
  auto* scene = dynamic_cast<kStrmWrapDrawing*>(loaded->Qry_SceneAt(0));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Qry_Path(), L"/x/a.doc");
  EXPECT_EQ(scene->Qry_EmbeddedBytes().size(), 3u);
  EXPECT_EQ(test::WriteObjectRecord(*loaded), stored);
  // The scene is created by the class name.
  const std::string text(stored.begin(), stored.end());
  EXPECT_NE(text.find("kStrmWrapDrawing"), std::string::npos);
}

TEST_F(StrmWrapDrawingTest, AFileIsTakenUnlessItIsMissingEmptyOrOverTheLimit) {
  // Messages show their string id and arguments.
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    return L"[" + std::to_wstring(id) + L"] %1 %2";
  });
  kGlobals globals;
  test::TempTree tree;
  struct Case {
    const char* what;
    const char* file;
    std::optional<std::uintmax_t> size;  // none: no file
    bool taken;
    const char* named;  // what the message names (relative to the folder when it has a "/")
  } cases[] = {
      {"small file", "a/notes.pdf", 3, true, nullptr},
      {"exactly the limit", "a/limit.pdf", kStrmWrapDrawing::kMaxFileBytes, true, nullptr},
      {"one byte over the limit", "a/big.pdf", kStrmWrapDrawing::kMaxFileBytes + 1, false,
       "big.pdf"},
      {"empty file", "a/empty.pdf", 0, false, "/a/empty.pdf"},
      {"missing file", "a/gone.pdf", std::nullopt, false, "/a/gone.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring path = tree.Path(c.file);
    if (c.size) {
      tree.WriteFile(c.file);
      std::filesystem::resize_file(tree.Root() / c.file, *c.size);  // sparse
    }
    kResult result = KRESULT(7, "test");
    kStrmWrapDrawing wrap(L"Attachment", path, kTestScale, result);
    EXPECT_EQ(result.Code(), c.taken ? 1 : 0);
    EXPECT_EQ(wrap.GetName(), L"Attachment");
    EXPECT_EQ(wrap.Qry_Path(), c.taken ? path : L"");
    EXPECT_EQ(wrap.Qry_Property(kStrmWrapDrawing::kPropFileType), c.taken ? L"PDF File" : L"");
    EXPECT_EQ(wrap.Qry_Property(kStrmWrapDrawing::kPropFileTime).empty(), !c.taken);
    const std::wstring size = wrap.Qry_Property(kStrmWrapDrawing::kPropFileSize);
    EXPECT_EQ(size.empty(), !c.taken);
    if (c.taken && size.size() > 3) {
      EXPECT_EQ(size.substr(size.size() - 3), L" KB");
    }
    const std::wstring message = result.GetMessageText();
    if (c.named == nullptr) {
      EXPECT_EQ(message, L"");
    } else if (c.named[0] == '/') {
      EXPECT_NE(message.find(tree.Path(c.named + 1)), std::wstring::npos) << message;
      // A file that does not open says so.
      if (!c.size) {
        EXPECT_EQ(message.rfind(L"[5195] ", 0), 0u) << message;
      }
    } else {
      EXPECT_NE(message.find(fw::Utf8ToWide(c.named)), std::wstring::npos) << message;
      EXPECT_EQ(message.find(tree.Path("a")), std::wstring::npos) << message;
    }
  }
  fw::StringTable::SetProvider(nullptr);
}

}  // namespace
}  // namespace model_drawing_strm_wrap_drawing_test
