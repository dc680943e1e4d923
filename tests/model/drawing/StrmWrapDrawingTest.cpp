// Tests of the stream-wrapped drawing: its records of schemas 1 and 2, when the embedded bytes
// are written, refused records, the link renaming broadcast, copies, a workbook holding one, the
// move of a file into an attachment stream and the way of its bytes out to files and the shell.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "model/cmd/SaveFilePrompt.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Storage.h"
#include "fw/core/StorageMode.h"
#include "fw/core/Stream.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "foundation/FileContent.h"
#include "foundation/Result.h"
#include "foundation/StorageStreamFile.h"
#include "model/DocumentHooks.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "support/HearingShape.h"
#include "support/Bytes.h"
#include "support/EnvVar.h"
#include "support/ObjectRecord.h"
#include "support/TempTree.h"

namespace model_drawing_strm_wrap_drawing_test {
namespace {

using test::Bytes;

// Builds records field by field, so the expected bytes do not come from the store code under test.
// The base takes this type as its argument, which lets its calls and the two below be chained in
// one expression.
struct RecordBytes : test::ByteFields<RecordBytes> {
  RecordBytes& Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  // A 32-bit count followed by the bytes. Tests that want the count and the data to disagree write
  // U32 and Raw themselves.
  RecordBytes& Embedded(const std::string& data) {
    U32(static_cast<std::uint32_t>(data.size()));
    return Raw(data);
  }
};

const kScale kTestScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);

// The drawing part of the fixtures, as the drawing writes it.
Bytes DrawingPart() {
  // Stored by a plain kDrawing, so the tests here depend only on the fields the wrapper adds
  // around it. The name report.pdf and the layer Layer 1 are what the tests look for after
  // loading.
  kDrawing drawing(L"report.pdf", kTestScale);
  drawing.SetPropertyInt(kDrawing::kPropSceneKind, 3);
  drawing.AddLayer(L"Layer 1");
  return test::StoreRecord(drawing);
}

class StrmWrapDrawingTest : public ::testing::Test {
 protected:
  // Classes must be registered before a record is loaded, since objects in it are created by their
  // class names, as the workbook test shows.
  void SetUp() override { RegisterModelClasses(); }
};

// A record is the schema byte, the drawing part, the path, the counted bytes and, from schema 2
// on, the link name. Older records load with an empty link and are stored as schema 2 with that
// empty link at the end.
TEST_F(StrmWrapDrawingTest, RecordsOfSchemaOneAndTwoLoadAndStoreAsSchemaTwo) {
  struct Case {
    const char* what;
    Bytes record;
    std::wstring path;
    // One row has a zero byte in the middle. It gives the length 3 explicitly, because a plain
    // literal would stop at the zero.
    std::string bytes;
    std::wstring link;
    // Empty means that the record must come back byte for byte, as it does for the schema 2 rows.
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
    // The older records must not come back unchanged: their schema byte becomes 2 and an empty
    // link is added.
    EXPECT_EQ(test::StoreRecord(loaded), c.storedAgain.empty() ? c.record : c.storedAgain);
  }
}

TEST_F(StrmWrapDrawingTest, EmbeddedBytesAreWrittenOnlyWithoutALinkedStream) {
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring link;
    // With a link the count is 0 although ten bytes are held in memory, so a linked drawing is
    // stored without them.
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
    // Loading a bare record first gives the wrapper the known drawing part; the bytes and the link
    // are then set on the object.
    test::LoadRecord(wrap, RecordBytes().U8(2).Append(drawing).Text16("f").U32(0).Text16("").bytes);
    wrap.SetEmbeddedBytes(GlobalBlock(c.bytes.begin(), c.bytes.end()));
    wrap.SetLinkedStreamName(c.link);
    RecordBytes expected;
    expected.U8(2).Append(drawing).Text16("f").U32(c.storedCount);
    // Nothing follows a count of 0; the link comes right after it.
    if (c.storedCount > 0) expected.Raw(c.bytes);
    // Copies character by character, which is enough for the plain letters used as links here.
    expected.Text16(std::u16string(c.link.begin(), c.link.end()));
    EXPECT_EQ(test::StoreRecord(wrap), expected.bytes);
  }
}

// The wrapper must throw both for a schema it does not know and for data that ends before its
// fields do.
TEST_F(StrmWrapDrawingTest, NewerAndCutRecordsAreRefused) {
  const Bytes drawing = DrawingPart();
  // The cuts below are counted from the end. The link takes 12 bytes, so cutting 12 removes just
  // the link, 14 also takes the last two of the six bytes abcdef, and 1 leaves half of the link's
  // last character.
  const Bytes whole =
      RecordBytes().U8(2).Append(drawing).Text16("f").Embedded("abcdef").Text16("LINK").bytes;
  struct Case {
    const char* what;
    // The two bad counts claim 7 bytes where 3 follow, and nearly 4 GB where none do.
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
    // The stream reads the record in place, so the record must outlive it; the table of cases
    // does.
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(c.record)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    // Serialize is called directly, so the exception is seen just as it leaves the wrapper.
    EXPECT_THROW(wrap.Serialize(archive), fw::ArchiveException);
  }
}

// A linked drawing takes this broadcast for itself: its layers do not hear it, even when the map
// is null or lacks the link. An unlinked drawing passes it on, and other broadcasts reach the
// layers in either case.
TEST_F(StrmWrapDrawingTest, ReplacedAttachmentGuidsRenameTheLinkOnly) {
  struct Case {
    const char* what;
    std::wstring command;
    std::wstring link;
    bool withMap;
    std::wstring wantLink;
    // Whether the shape on the layer is expected to hear the command, exactly once.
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
    // Declared before the drawing, because the shape inside the drawing keeps its address and
    // locals are destroyed in reverse order.
    std::vector<std::wstring> heard;
    kStrmWrapDrawing wrap;
    wrap.AddLayer(L"Layer 1")->AddShape(std::make_unique<test::HearingShape>(&heard), 0);
    wrap.SetLinkedStreamName(c.link);
    // Old link to new link: a drawing linked to OLD ends up at NEW, while OTHER is no key here and
    // stays.
    kBroadcastResources::TextMap map{{L"OLD", L"NEW"}};
    kBroadcastResources payload(nullptr, nullptr);
    if (c.withMap) payload.map1 = &map;
    wrap.Ntfy_broadcast(c.command, L"", &payload);
    EXPECT_EQ(wrap.Qry_LinkedStreamName(), c.wantLink);
    // An exact list, so a command heard twice would fail as well as one not heard.
    EXPECT_EQ(heard,
              c.layersHear ? std::vector<std::wstring>{c.command} : std::vector<std::wstring>{});
  }
}

// The original is linked and also holds bytes, so the copy shows which of the two goes along: it
// gets the bytes and an empty link.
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
  // Clone returns the base type; the cast shows that the copy is still a wrapped drawing and not a
  // plain one.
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
  // A schema 1 record, so the drawing starts without a link and its bytes are written into the
  // workbook's record.
  test::LoadRecord(
      *wrapped, RecordBytes().U8(1).Append(DrawingPart()).Text16("/x/a.doc").Embedded("DOC").bytes);
  kWrkBk workbook;
  // The workbook owns the drawing from here on and wrapped is null, so the test reaches the scene
  // only through the loaded copy.
  workbook.AppendScene(std::move(wrapped));
  workbook.SetProperty(kWrkBk::kPropFile, L"/x/a.doc");
  const Bytes stored = test::WriteObjectRecord(workbook);

  const std::unique_ptr<kWrkBk> loaded = test::ReadObjectRecord<kWrkBk>(stored);
  ASSERT_NE(loaded, nullptr);
  auto* scene = dynamic_cast<kStrmWrapDrawing*>(loaded->Qry_SceneAt(0));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Qry_Path(), L"/x/a.doc");
  EXPECT_EQ(scene->Qry_EmbeddedBytes().size(), 3u);
  // Loading and storing again must neither lose nor reorder anything, or the two records would
  // differ.
  EXPECT_EQ(test::WriteObjectRecord(*loaded), stored);
  // The scene is created by the class name.
  const std::string text(stored.begin(), stored.end());
  // The string is built from iterators and so keeps the zero bytes of the record; the search
  // covers all of it.
  EXPECT_NE(text.find("kStrmWrapDrawing"), std::string::npos);
}

// The size limit itself is still accepted and one byte more is not. A refused file leaves the
// drawing with its name but with no path, type, time or size.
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
    // Null expects no message. A name beginning with a slash expects the full path in the message;
    // any other expects the bare file name without its folder.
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
      // Resizing sets the length without writing data, which keeps the files at the limit cheap.
      std::filesystem::resize_file(tree.Root() / c.file, *c.size);  // sparse
    }
    // Starts at 7, which is neither outcome, so a 1 or 0 below must have been set by the
    // constructor.
    kResult result = KRESULT(7, "test");
    kStrmWrapDrawing wrap(L"Attachment", path, kTestScale, result);
    EXPECT_EQ(result.Code(), c.taken ? 1 : 0);
    EXPECT_EQ(wrap.GetName(), L"Attachment");
    EXPECT_EQ(wrap.Qry_Path(), c.taken ? path : L"");
    EXPECT_EQ(wrap.Qry_Property(kStrmWrapDrawing::kPropFileType), c.taken ? L"PDF File" : L"");
    EXPECT_EQ(wrap.Qry_Property(kStrmWrapDrawing::kPropFileTime).empty(), !c.taken);
    const std::wstring size = wrap.Qry_Property(kStrmWrapDrawing::kPropFileSize);
    EXPECT_EQ(size.empty(), !c.taken);
    // The length check keeps substr from being asked for a start before the text begins.
    if (c.taken && size.size() > 3) {
      EXPECT_EQ(size.substr(size.size() - 3), L" KB");
    }
    const std::wstring message = result.GetMessageText();
    if (c.named == nullptr) {
      EXPECT_EQ(message, L"");
    } else if (c.named[0] == '/') {
      // The + 1 skips the leading slash, because the tree takes paths relative to its root.
      EXPECT_NE(message.find(tree.Path(c.named + 1)), std::wstring::npos) << message;
      // A file that does not open says so.
      if (!c.size) {
        EXPECT_EQ(message.rfind(L"[5195] ", 0), 0u) << message;
      }
    } else {
      EXPECT_NE(message.find(fw::Utf8ToWide(c.named)), std::wstring::npos) << message;
      // For the file over the limit the folder must not appear in the message.
      EXPECT_EQ(message.find(tree.Path("a")), std::wstring::npos) << message;
    }
  }
  // The provider is shared by the whole program, so it must not stay behind for other tests.
  fw::StringTable::SetProvider(nullptr);
}

// ---- The file into an attachment stream and out again ----

namespace fs = std::filesystem;

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;

// The attachment storages the document hook below serves, by linked stream name.
fw::Storage* servedRoot = nullptr;
// Link name to storage name under servedRoot. The hook is a free function, so what it serves
// stands outside the fixture; the tests fill the map and TearDown empties it.
std::map<std::wstring, std::wstring> servedStorages;

// Stands in for the document: finds the storage for the link, opens the named stream in it and
// copies it into the target. The document argument is not used, which lets the tests pass null. An
// unknown link or a stream that does not open gives false and an error text.
bool ServeAttachmentStream(kCaseDocument* /*document*/, const std::wstring& link,
                           std::wstring_view streamName, ContentFile& target, std::wstring& error) {
  std::unique_ptr<fw::Storage> storage;
  std::unique_ptr<fw::Stream> stream;
  const auto found = servedStorages.find(link);
  // The order matters: the map entry is read only once it is known to exist, and the stream is
  // opened only from a storage that did open.
  if (servedRoot == nullptr || found == servedStorages.end() ||
      servedRoot->OpenStorage(found->second, kOpen, storage) != fw::kStgOk ||
      storage->OpenStream(streamName, kOpen, stream) != fw::kStgOk) {
    // The drawing shows this text to the user as it stands; a test below waits for it.
    error = L"no stream for " + link;
    return false;
  }
  StorageStreamFile source(*stream);
  return FileContent::CopyFileContents(source, target, &error);
}

// Bytes that repeat nowhere near a piece boundary.
std::string PatternBytes(std::size_t size) {
  // The bytes are the low bytes of a shift and xor generator with a fixed start, so each run gets
  // the same ones. The start must not be zero, because zero would only ever yield zeros.
  std::string bytes(size, '\0');
  std::uint32_t state = 2463534242u;
  for (char& c : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    c = static_cast<char>(state & 0xFF);
  }
  return bytes;
}

// A file that does not exist reads as an empty string, which WaitForOpened relies on while it
// polls.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Compares the two files piece by piece, as cmp does.
bool SameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  // A file that cannot be opened counts as different, even when neither can be.
  if (!first || !second) return false;
  std::vector<char> x(65536);
  std::vector<char> y(65536);
  for (;;) {
    first.read(x.data(), static_cast<std::streamsize>(x.size()));
    second.read(y.data(), static_cast<std::streamsize>(y.size()));
    // Files of different length differ here at the latest, because one read comes back shorter.
    // The content check below then needs only the count of the first.
    if (first.gcount() != second.gcount()) return false;
    if (!std::equal(x.begin(), x.begin() + first.gcount(), y.begin())) return false;
    // The end is seen one round after the last bytes. For 300000 bytes four full pieces are read,
    // then 37856 bytes, then 0 from both files.
    if (first.gcount() == 0) return true;
  }
}

// True if the owner, the group or others may execute the file. A file that does not exist gives
// false.
bool HasExecuteBits(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0111) != 0;
}

// The globals' temporary-file folder in the test's tree, messages that show their string id,
// message boxes noted, and the hook serving the attachment storages of a memory compound file.
class StrmWrapFileTest : public StrmWrapDrawingTest {
 protected:
  void SetUp() override {
    StrmWrapDrawingTest::SetUp();
    fw::Profile::SetPath(L"");
    // Temporary files are expected in the folder Temp below this one, see TempFolder().
    globals_.userDataFolder = tree_.Path("data");
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      return L"[" + std::to_wstring(id) + L"] %1 %2";
    });
    // Each message is noted in shown_ and must be an error box, so the tests themselves check only
    // the texts. The handler holds this fixture's address and has to be taken off in TearDown.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      shown_.push_back(text);
      EXPECT_EQ(flags, unsigned{fw::kMbIconError}) << fw::WideToUtf8(text);
      return int{fw::kIdOk};
    });
    ASSERT_EQ(fw::Storage::CreateMemory(kCreate, root_), fw::kStgOk);
    // Only borrowed: root_ owns the storage, and TearDown clears this pointer before the fixture's
    // members go.
    servedRoot = root_.get();
    DocumentHooks::Get().loadAttachmentStream = &ServeAttachmentStream;
  }
  // The hooks, handlers and providers are shared by the whole program. Some refer to this fixture
  // or to locals of a test, such as the save prompt, so none may stay set after the test.
  void TearDown() override {
    DocumentHooks::Get().loadAttachmentStream = nullptr;
    servedRoot = nullptr;
    servedStorages.clear();
    SetSaveFilePrompt(nullptr);
    fw::MessageBox::SetHandler({});
    fw::StringTable::SetProvider(nullptr);
  }

  fs::path TempFolder() const { return tree_.Root() / "data" / "Temp"; }
  // The files and folders below the tree, apart from the given folder's.
  std::vector<fs::path> FilesOutside(const fs::path& folder) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(tree_.Root())) {
      const fs::path relative = entry.path().lexically_relative(folder);
      // A path inside the folder has a relative form that does not begin with two dots: Temp/a
      // gives a and is skipped, while fakebin/xdg-open gives ../../fakebin/xdg-open and is kept.
      if (!relative.empty() && *relative.begin() != "..") continue;
      // Folders are walked through but not listed.
      if (entry.is_regular_file()) found.push_back(entry.path());
    }
    return found;
  }
  std::vector<fs::path> TempFiles() const {
    std::vector<fs::path> found;
    std::error_code ec;
    // The calls that take an error code do not throw, so a Temp folder that was never made simply
    // gives an empty list.
    for (fs::directory_iterator it(TempFolder(), ec), end; !ec && it != end; it.increment(ec)) {
      found.push_back(it->path());
    }
    return found;
  }

  // A drawing wrapping the file, its bytes moved into the attachment storage named, linked
  // under the link name.
  std::unique_ptr<kStrmWrapDrawing> LinkedDrawing(const std::wstring& path,
                                                  const std::wstring& storageName,
                                                  const std::wstring& link) {
    // Goes the whole way of an attachment: the constructor takes the file, the conversion moves
    // its bytes into a new storage, and the map entry lets the hook find that storage by the link.
    // The checks do not stop the test, because ASSERT cannot be used in a function that returns a
    // value.
    kResult made = KRESULT(1, "test");
    auto wrap = std::make_unique<kStrmWrapDrawing>(L"Attachment", path, kTestScale, made);
    EXPECT_EQ(made.Code(), 1) << fw::WideToUtf8(made.GetMessageText());
    std::unique_ptr<fw::Storage> storage;
    EXPECT_EQ(root_->CreateStorage(storageName, kCreate, storage), fw::kStgOk);
    // Starts at 0, so the 1 checked below must come from the conversion.
    kResult result = KRESULT(0, "test");
    wrap->ConvertToLinkedStream(result, *storage, link);
    EXPECT_EQ(result.Code(), 1) << fw::WideToUtf8(result.GetMessageText());
    // The storage is closed when this function returns, before the hook opens it again for
    // exclusive use.
    servedStorages[link] = storageName;
    return wrap;
  }
  // A drawing of the record with the path, the embedded bytes and the link.
  static std::unique_ptr<kStrmWrapDrawing> RecordedDrawing(const std::wstring& path,
                                                           const std::string& bytes,
                                                           const std::wstring& link) {
    // Can hold both bytes and a link, a state that storing a linked drawing does not write, since
    // its count is then 0. The drawing's name is report.pdf, from DrawingPart().
    auto wrap = std::make_unique<kStrmWrapDrawing>();
    test::LoadRecord(*wrap, RecordBytes()
                                .U8(2)
                                .Append(DrawingPart())
                                .Text16(fw::WideToUtf8(path))
                                .Embedded(bytes)
                                .Text16(fw::WideToUtf8(link))
                                .bytes);
    return wrap;
  }

  test::TempTree tree_;
  kGlobals globals_;
  std::unique_ptr<fw::Storage> root_;
  // The texts of the message boxes in the order shown; tests that loop over failing cases clear it
  // between them.
  std::vector<std::wstring> shown_;
};

TEST_F(StrmWrapFileTest, AFileOfSeveralMegabytesGoesIntoItsStreamAndOutToATemporaryFile) {
  // Past several copy pieces, and not a whole number of them.
  const std::string bytes = PatternBytes(5 * 1024 * 1024 + 4099);
  // 5 * 1024 * 1024 + 4099 is 5246979 bytes.
  const std::wstring source = tree_.WriteFile("files/survey.pdf", bytes);
  const std::wstring link = L"6E3A0C52-1F0B-4C8E-9D7A-5B2F4E1A9C01";
  // The storage is named after the file and not after the link, so the bytes can be found again
  // only through the map from link to storage.
  const std::unique_ptr<kStrmWrapDrawing> wrap = LinkedDrawing(source, L"survey.pdf", link);
  EXPECT_EQ(wrap->Qry_LinkedStreamName(), link);
  // The record no longer carries bytes: the stream holds them.
  EXPECT_TRUE(wrap->Qry_EmbeddedBytes().empty());
  {
    // The braces close the stream and the storage before the extraction below, which opens both
    // again for exclusive use.
    std::unique_ptr<fw::Storage> storage;
    std::unique_ptr<fw::Stream> stream;
    ASSERT_EQ(root_->OpenStorage(L"survey.pdf", kOpen, storage), fw::kStgOk);
    ASSERT_EQ(storage->OpenStream(L"Contents", kOpen, stream), fw::kStgOk);
    EXPECT_EQ(stream->Size(), bytes.size());
  }

  // An automatic extraction picks its own name, so the text given here must be replaced.
  std::wstring target = L"stale";
  EXPECT_EQ(wrap->ExtractToFile(nullptr, true, target), 1);
  const fs::path written = fw::ToPosixPath(target);
  EXPECT_EQ(written.parent_path(), TempFolder());
  // The name is made of tmp_, the link and the extension of the wrapped path.
  EXPECT_EQ(written.filename().string(), "tmp_" + fw::WideToUtf8(link) + ".pdf");
  EXPECT_TRUE(SameBytes(written, fw::ToPosixPath(source)));
  EXPECT_FALSE(HasExecuteBits(written));

  // Again: the old file of that name is replaced.
  fs::resize_file(written, 3);
  std::wstring again;
  EXPECT_EQ(wrap->ExtractToFile(nullptr, true, again), 1);
  // The name depends on the link and the path alone, so a repeated extraction reuses the file
  // instead of adding another.
  EXPECT_EQ(again, target);
  EXPECT_TRUE(SameBytes(written, fw::ToPosixPath(source)));
  EXPECT_EQ(shown_, std::vector<std::wstring>{});
}

// A stub xdg-open first on the path that notes its argument and copies the file it gets.
class StrmWrapShellTest : public StrmWrapFileTest {
 protected:
  void SetUp() override {
    StrmWrapFileTest::SetUp();
    // The copy comes first and the line second. The test waits for the line, so the copy is
    // complete by the time it is read. The line holds the argument count, a colon and the first
    // argument.
    const std::wstring script =
        tree_.WriteFile("fakebin/xdg-open",
                        "#!/bin/sh\ncp \"$1\" \"$PYR_FAKE_OPEN_OUT.copy\"\n"
                        "printf '%d:%s\\n' \"$#\" \"$1\" >> \"$PYR_FAKE_OPEN_OUT\"\n");
    // Without the execute bit the search along the path would pass over the stub.
    fs::permissions(fw::ToPosixPath(script), fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The stub's folder goes in front of the old path, so it is found before an installed opener
    // while cp still resolves.
    path_.emplace("PATH", (tree_.Root() / "fakebin").string() + ":" + (path ? path : ""));
    out_.emplace("PYR_FAKE_OPEN_OUT", Opened().string());
  }
  fs::path Opened() const { return tree_.Root() / "opened.txt"; }
  // The files the opener got, once it got the count; empty after ten seconds.
  std::vector<std::string> WaitForOpened(std::size_t count) const {
    // A thousand rounds of 10 ms make the ten seconds. Polling is needed because the opener runs
    // as a process of its own and may not have finished when OpenByShell returns.
    for (int i = 0; i < 1000; ++i) {
      std::vector<std::string> lines;
      std::istringstream in(ReadFile(Opened()));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= count) return lines;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  // Optional because the values need the test's tree and so can be set only in SetUp.
  std::optional<test::EnvVar> path_;
  std::optional<test::EnvVar> out_;
};

// The bytes may come from the linked stream, from the record or from the file at the path. In all
// three cases the opener gets a file in the temporary folder, never the original.
TEST_F(StrmWrapShellTest, TheShellOpensATemporaryFileOfTheWrappedBytes) {
  const std::string bytes = PatternBytes(300000);
  const std::wstring onDisk = tree_.WriteFile("files/plan.docx", bytes);
  struct Case {
    const char* what;
    // A function, so that each drawing is made in its own round; making the linked one also
    // creates a storage.
    std::function<std::unique_ptr<kStrmWrapDrawing>()> make;
    // The case of the extension is kept: .MP4 stays in capitals.
    const char* extension;
  };
  const Case cases[] = {
      {"linked stream", [&] { return LinkedDrawing(onDisk, L"plan.docx", L"G1"); }, ".docx"},
      {"embedded bytes", [&] { return RecordedDrawing(L"C:\\gone\\plan.MP4", bytes, L""); },
       ".MP4"},
      {"the file at the path", [&] { return RecordedDrawing(onDisk, "", L""); }, ".docx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stub appends to its list. An old line would end the wait at once and be taken for this
    // round's file.
    fs::remove(Opened());
    fs::remove(fs::path(Opened().string() + ".copy"));
    const std::unique_ptr<kStrmWrapDrawing> wrap = c.make();
    ASSERT_EQ(wrap->OpenByShell(nullptr), 1);
    const std::vector<std::string> lines = WaitForOpened(1);
    ASSERT_EQ(lines.size(), 1u);
    // A count of 1 shows that the path reached the opener as a single argument; substr then drops
    // the two characters of the prefix.
    ASSERT_EQ(lines[0].rfind("1:", 0), 0u) << lines[0];
    const fs::path opened = lines[0].substr(2);
    EXPECT_EQ(opened.parent_path(), TempFolder());
    EXPECT_EQ(opened.extension().string(), c.extension);
    // The embedded row wraps the same bytes as the file on disk, so one comparison serves all
    // rows.
    EXPECT_TRUE(SameBytes(opened, fw::ToPosixPath(onDisk)));
    // What the opener found when it ran.
    EXPECT_EQ(ReadFile(Opened().string() + ".copy"), bytes);
    EXPECT_FALSE(HasExecuteBits(opened));
  }
  EXPECT_EQ(shown_, std::vector<std::wstring>{});
}

// Link and path come from the record and may hold separators, dots and control characters, yet
// both the extraction and the shell must stay in the temporary folder.
TEST_F(StrmWrapShellTest, NamesFromTheRecordMakeFilesInsideTheTemporaryFolder) {
  // An old extraction's folder named like a file of ours: a name that climbs out through it
  // would land in the tree above the temporary folder.
  fs::create_directories(TempFolder() / "tmp_");
  struct Case {
    const char* what;
    std::wstring link;
    // Only the extension of this path goes into the name.
    std::wstring path;
    // The expected names agree with these steps: leading dots go, a separator or a colon becomes
    // an underscore, control characters drop out and a run of dots becomes one. So ../../x loses
    // its first dots, /../x turns into _._x, and with the prefix and extension it is tmp__._x.txt.
    const char* automaticName;  // the automatic target's name in the temporary folder
  };
  const Case cases[] = {
      {"climbing link through a folder of ours", L"/../../x", L"/cases/notes.txt",
       "tmp__._._x.txt"},
      {"climbing link", L"../../x", L"C:\\cases\\notes.txt", "tmp__._x.txt"},
      {"backslashes", L"..\\..\\y", L"/cases/notes.txt", "tmp__._y.txt"},
      {"control characters and a drive", L"C:\x07\nz", L"/cases/notes.t\x01xt", "tmp_C_z.txt"},
      {"only dots", L"....", L"/cases/notes..", "tmp_."},
  };
  const std::string bytes = "wrapped bytes";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<fw::Storage> storage;
    // The address difference is the row's index, which gives the storages the names s0, s1 and so
    // on.
    const std::wstring storageName = L"s" + std::to_wstring(&c - cases);
    ASSERT_EQ(root_->CreateStorage(storageName, kCreate, storage), fw::kStgOk);
    {
      std::unique_ptr<fw::Stream> stream;
      // Written by hand under the stream name Contents, the one the drawing asks the hook for.
      ASSERT_EQ(storage->CreateStream(L"Contents", kCreate, stream), fw::kStgOk);
      ASSERT_EQ(stream->WriteBytes(bytes.data(), bytes.size()), fw::kStgOk);
    }
    // Closed here because the hook opens the storage for exclusive use during the extraction.
    storage.reset();
    servedStorages[c.link] = storageName;
    const std::unique_ptr<kStrmWrapDrawing> wrap = RecordedDrawing(c.path, "", c.link);

    std::wstring target;
    // On failure the last message box shown is added to the test's output.
    ASSERT_EQ(wrap->ExtractToFile(nullptr, true, target), 1)
        << (shown_.empty() ? "" : fw::WideToUtf8(shown_.back()));
    const fs::path written = fw::ToPosixPath(target);
    EXPECT_EQ(written.parent_path(), TempFolder());
    EXPECT_EQ(written.filename().string(), c.automaticName);
    EXPECT_EQ(ReadFile(written), bytes);
    EXPECT_FALSE(HasExecuteBits(written));

    fs::remove(Opened());
    ASSERT_EQ(wrap->OpenByShell(nullptr), 1);
    const std::vector<std::string> lines = WaitForOpened(1);
    ASSERT_EQ(lines.size(), 1u);
    const fs::path opened = lines[0].substr(2);
    EXPECT_EQ(opened.parent_path(), TempFolder());
    EXPECT_EQ(ReadFile(opened), bytes);
  }
  // Nothing was made beside the temporary folder but the test's own files.
  for (const fs::path& file : FilesOutside(TempFolder())) {
    // The prefix also covers the copy the stub makes beside its list.
    const std::string name = file.filename().string();
    EXPECT_TRUE(name == "xdg-open" || name.rfind("opened.txt", 0) == 0) << file;
  }
  EXPECT_EQ(shown_, std::vector<std::wstring>{});
}

// Each failure gives 0 and exactly one message, and leaves nothing in the temporary folder, not
// even a partly written file.
TEST_F(StrmWrapFileTest, BytesThatCannotBeHadOrWrittenAreShownAndLeaveNoFile) {
  // A regular file used where a folder is needed, so nothing can be created below it.
  const std::wstring blocker = tree_.WriteFile("blocker", "a file, not a folder");
  struct Case {
    const char* what;
    std::wstring path;
    std::string bytes;
    // The row linked to MISSING also has embedded bytes. They are not used in place of the
    // unreadable stream; the call fails.
    std::wstring link;
    bool automatic;
    std::wstring target;
    // Without a path the message names the drawing instead, here report.pdf.
    std::wstring shown;  // the start of the message shown
    // False for the row without a path, where the shell call returns without a message, and for
    // the given target, which concerns only the extraction.
    bool shellShows;     // opening by the shell fails with the same message
  };
  const Case cases[] = {
      {"no link, no bytes, no file", L"C:\\x\\gone.pdf", "", L"", true, L"",
       L"[5195] C:\\x\\gone.pdf", true},
      {"no link, no bytes, no path", L"", "", L"", true, L"", L"[5194] report.pdf", false},
      {"linked stream that cannot be read", L"/x/a.pdf", "kept", L"MISSING", true, L"",
       L"no stream for MISSING", true},
      {"target in a folder that cannot be", L"/x/a.pdf", "bytes", L"", false, blocker + L"/out.pdf",
       L"[6791] " + blocker + L"/out.pdf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    const std::unique_ptr<kStrmWrapDrawing> wrap = RecordedDrawing(c.path, c.bytes, c.link);
    std::wstring target = c.target;
    EXPECT_EQ(wrap->ExtractToFile(nullptr, c.automatic, target), 0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].rfind(c.shown, 0), 0u) << fw::WideToUtf8(shown_[0]);
    EXPECT_EQ(TempFiles(), std::vector<fs::path>{});
    if (c.shellShows) {
      shown_.clear();
      EXPECT_EQ(wrap->OpenByShell(nullptr), 0);
      ASSERT_EQ(shown_.size(), 1u);
      EXPECT_EQ(shown_[0].rfind(c.shown, 0), 0u) << fw::WideToUtf8(shown_[0]);
      EXPECT_EQ(TempFiles(), std::vector<fs::path>{});
    }
  }
  // Without a path to take the extension from, the shell is not asked and nothing is shown.
  shown_.clear();
  // The bytes are there, so only the empty path stops the call.
  EXPECT_EQ(RecordedDrawing(L"", "bytes", L"")->OpenByShell(nullptr), 0);
  EXPECT_EQ(shown_, std::vector<std::wstring>{});
  EXPECT_FALSE(fs::exists(tree_.Root() / "blocker" / "out.pdf"));

  // Without a folder for temporary files nothing is written either.
  globals_.userDataFolder = blocker;
  shown_.clear();
  const std::unique_ptr<kStrmWrapDrawing> wrap = RecordedDrawing(L"/x/a.pdf", "bytes", L"");
  std::wstring target;
  EXPECT_EQ(wrap->ExtractToFile(nullptr, true, target), 0);
  EXPECT_EQ(target, L"");
  EXPECT_EQ(wrap->OpenByShell(nullptr), 0);
  // One message from the extraction and one from the shell.
  EXPECT_EQ(shown_.size(), 2u);
}

TEST_F(StrmWrapFileTest, TheUserChoosesTheFileWhenNoTargetIsGiven) {
  const std::string bytes = PatternBytes(70000);
  const fs::path chosen = tree_.Root() / "out" / "Chosen.PDF";
  fs::create_directories(chosen.parent_path());
  struct Case {
    const char* what;
    bool withPrompt;
    bool confirm;
    std::wstring target;  // given to the call
    // Where this is false, the file chosen must still hold its old text.
    bool written;
    std::string after;  // the chosen file's bytes afterwards
  };
  const Case cases[] = {
      {"no user to ask", false, false, L"", false, "old"},
      {"cancelled", true, false, L"", false, "old"},
      {"confirmed replaces the file", true, true, L"", true, bytes},
      {"a given target is written without asking", false, false, fw::FromPosixPath(chosen), true,
       bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put back in each round. The unnamed stream is closed at the end of the statement, so the
    // text is on disk before the extraction starts.
    std::ofstream(chosen, std::ios::binary) << "old";
    std::vector<SaveFileRequest> asked;
    if (c.withPrompt) {
      SetSaveFilePrompt([&](SaveFileRequest& request) {
        // Copied before the name is changed, so asked holds what the drawing proposed.
        asked.push_back(request);
        // Filled in even when the round cancels, so the returned value alone decides whether the
        // file is written.
        request.fileName = fw::FromPosixPath(chosen);
        return c.confirm;
      });
    } else {
      SetSaveFilePrompt(nullptr);
    }
    const std::unique_ptr<kStrmWrapDrawing> wrap =
        RecordedDrawing(L"C:\\cases\\Site Plan.PDF", bytes, L"");
    std::wstring target = c.target;
    EXPECT_EQ(wrap->ExtractToFile(nullptr, false, target), c.written ? 1 : 0);
    EXPECT_EQ(ReadFile(chosen), c.after);
    if (c.written) {
      EXPECT_EQ(target, fw::FromPosixPath(chosen));
    }
    // The user is asked exactly once, and a given target is never put to the user.
    ASSERT_EQ(asked.size(), c.withPrompt ? 1u : 0u);
    if (c.withPrompt) {
      // For a path ending in .PDF the filter's label has the extension in capitals, while the
      // pattern and the default extension are in small letters. The proposed name is the last part
      // of the recorded path, unchanged.
      EXPECT_EQ(asked[0].filterName, L"PDF [8501] %1 %2");
      EXPECT_EQ(asked[0].filterPattern, L"*.pdf");
      EXPECT_EQ(asked[0].defaultExtension, L"pdf");
      EXPECT_EQ(asked[0].fileName, L"Site Plan.PDF");
    }
  }
  // Nothing beside the chosen file stays in its folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(chosen.parent_path()), fs::directory_iterator()),
            1);
  EXPECT_EQ(shown_, std::vector<std::wstring>{});
}

// A failed conversion leaves the drawing unlinked and gives the same text to the result and to the
// message box. An empty file is no failure: the code is 1, but no link is set and nothing is
// shown.
TEST_F(StrmWrapFileTest, LinkingAFileThatCannotBeCopiedFailsShownAndLogged) {
  const std::wstring file = tree_.WriteFile("files/a.pdf", "%PDF-1.4");
  const std::wstring empty = tree_.WriteFile("files/empty.pdf", "");
  // A storage opened for reading refuses new streams.
  const std::wstring casePath = tree_.Path("case.qtv");
  {
    // The block closes the new file before it is opened again for reading; the commit is what puts
    // the inner storage into it.
    std::unique_ptr<fw::Storage> created;
    ASSERT_EQ(fw::Storage::Create(casePath, kCreate, created), fw::kStgOk);
    std::unique_ptr<fw::Storage> sub;
    ASSERT_EQ(created->CreateStorage(L"a.pdf", kCreate, sub), fw::kStgOk);
    sub.reset();
    ASSERT_EQ(created->Commit(), fw::kStgOk);
  }
  // Declared before the storage opened from it, so it is destroyed after it.
  std::unique_ptr<fw::Storage> readOnlyFile;
  ASSERT_EQ(fw::Storage::Open(casePath, fw::kStgmRead | fw::kStgmShareDenyWrite, readOnlyFile),
            fw::kStgOk);
  std::unique_ptr<fw::Storage> readOnly;
  ASSERT_EQ(readOnlyFile->OpenStorage(L"a.pdf", fw::kStgmRead | fw::kStgmShareExclusive, readOnly),
            fw::kStgOk);
  std::unique_ptr<fw::Storage> writable;
  ASSERT_EQ(root_->CreateStorage(L"w", kCreate, writable), fw::kStgOk);

  struct Case {
    const char* what;
    std::wstring path;
    // Borrowed from the storages above, which outlive the table.
    fw::Storage* storage;
    int code;
    std::wstring link;   // afterwards
    std::wstring shown;  // the start of the message shown; empty: none
  };
  const Case cases[] = {
      {"missing file", tree_.Path("files/gone.pdf"), writable.get(), 0, L"",
       L"[5195] " + tree_.Path("files/gone.pdf")},
      {"empty file changes nothing", empty, writable.get(), 1, L"", L""},
      {"storage refusing the stream", file, readOnly.get(), 0, L"", L"[6795] CreateStream " + file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    const std::unique_ptr<kStrmWrapDrawing> wrap = RecordedDrawing(c.path, "", L"");
    // Neither 0 nor 1, so that the code checked below must have been set by the call.
    kResult result = KRESULT(7, "test");
    wrap->ConvertToLinkedStream(result, *c.storage, L"G1");
    EXPECT_EQ(result.Code(), c.code);
    EXPECT_EQ(wrap->Qry_LinkedStreamName(), c.link);
    if (c.shown.empty()) {
      EXPECT_EQ(shown_, std::vector<std::wstring>{});
    } else {
      ASSERT_EQ(shown_.size(), 1u);
      EXPECT_EQ(shown_[0].rfind(c.shown, 0), 0u) << fw::WideToUtf8(shown_[0]);
      EXPECT_EQ(result.GetMessageText(), shown_[0]);
    }
  }
  std::unique_ptr<fw::Stream> stream;
  // Neither the missing nor the empty file may leave a stream behind in the storage they were
  // given.
  EXPECT_NE(writable->OpenStream(L"Contents", kOpen, stream), fw::kStgOk);
}

}  // namespace
}  // namespace model_drawing_strm_wrap_drawing_test
