// The library's document: the readability codes and messages of single-file archives and of
// "Contents" streams, what each header version keeps behind the workbook, document types, the
// written file read back, and the state a failed load leaves.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DiskFile.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Diagnostics.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/coll/CustomLists.h"
#include "plotvane/StradelDoc.h"
#include "support/TempTree.h"
#include "plotvane/PlotvaneFixtures.h"

namespace plotvane_stradel_doc_test {
namespace {

using plotvane::CStradelDoc;
using test::Bytes;
using Tail = std::function<void(fw::Archive&)>;

constexpr std::uint16_t kKeptId = 5;

// Writes what rows marked with properties expect to read back: the stored value 42 and the text
// "kept" under kKeptId.
void Props(fw::Archive& a) { test::WritePropertySection(a, 42, kKeptId, L"kept"); }
void Attach(fw::Archive& a) { test::WriteNoAttachments(a); }
// Goes with header version 114, where the tests expect one attachment after loading; Attach writes
// the section with none.
void AttachOne(fw::Archive& a) {
  kAttachColl attachments;
  attachments.InsertAt(test::Workbook({{L"Attached", 0}}), 0);
  attachments.Serialize(a);
}
// Joins several writers into one tail. They run in the order given, which is the byte order in the
// archive, so each list below spells out a layout. The parts are moved into the closure, which can
// then outlive the argument.
Tail Then(std::vector<Tail> parts) {
  return [parts = std::move(parts)](fw::Archive& a) {
    for (const Tail& part : parts) part(a);
  };
}

// The messages here are templates: Named puts the document's name or path in place of <name> and
// the storage's path in place of <storage>.
const std::wstring kLater =
    L"KVDWeb is unable to open <name> due to version incompatibilities. This file was last saved "
    L"by Pyrelta version 8.0.2";
const std::wstring kForeign =
    L"An error occurred loading <name> - it is not compatible with KVDWeb version 8.0.0.0";
const std::wstring kEmpty = L"KVDWeb is unable to load the contents of <name> - it is empty.";
const std::wstring kCapabilities =
    L"KVDWeb is unable to open <name> due to version or technology incompatibilities. This file "
    L"was last saved by Pyrelta version 8.0.2";
const std::wstring kStreamFailed = L"Failed to read from the workbook contents stream (<storage>)";

// One row feeds both the single-file and the stream test. The two keep different sections behind
// the same workbook: at version 163 the file has attachments and then properties, the stream
// properties alone.
struct ReadCase {
  const char* name;
  // Raw bytes; none: the header, the workbook and the reader's tail.
  std::optional<Bytes> raw;
  // The first byte is the version. Rows with raw bytes leave the header empty, so header[0] may be
  // read just for rows that are expected to load.
  Bytes header;
  Tail fileTail;
  Tail storageTail;
  bool ok;
  // The same bytes can give different messages: no bytes at all are reported as empty for a file
  // but as a failed read for a stream. Rows that load expect an empty text.
  std::wstring fileMessage;
  std::wstring storageMessage;
  bool properties;  // the stored value and property 5 were read
};

// GoogleTest finds this through argument-dependent lookup and prints the row's name instead of the
// object's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

std::vector<ReadCase> ReadCases() {
  // Also the source of the 11-byte row, whose cut header the file reader reports as incompatible,
  // not as empty.
  const Bytes h163 = test::HeaderBytes(163);
  return {
      {"empty", Bytes{}, {}, {}, {}, false, kEmpty, kStreamFailed, false},
      {"11 bytes",
       Bytes(h163.begin(), h163.begin() + 11),
       {},
       {},
       {},
       false,
       kForeign,
       kStreamFailed,
       false},
      {"foreign bytes", Bytes(40, 'x'), {}, {}, {}, false, kForeign, kForeign, false},
      // Version 1 is the version byte alone: a product without a property section.
      {"version 1", std::nullopt, test::HeaderBytes(1), {}, Attach, true, L"", L"", false},
      // Older headers name "Visquel" from 14 on; its section starts at 106.
      {"Visquel 105", std::nullopt, test::HeaderBytes(105), Props, Then({Attach, Props}), true, L"",
       L"", false},
      {"Visquel 106", std::nullopt, test::HeaderBytes(106), Props, Then({Attach, Props}), true, L"",
       L"", true},
      {"version 107 skips a workbook", std::nullopt, test::HeaderBytes(107),
       Then({[](fw::Archive& a) {
               // In a file of this version another workbook stands before the properties. The
               // reader has to step over it to reach them, and the document must still show the
               // scenes First and Second.
               const auto skipped = test::Workbook({{L"Skipped", 0}});
               a.WriteObject(skipped.get());
             },
             Props}),
       Then({Attach, Props}), true, L"", L"", true},
      {"version 114", std::nullopt, test::HeaderBytes(114), Then({AttachOne, Props}),
       Then({AttachOne, Props}), true, L"", L"", true},
      {"version 120", std::nullopt, test::HeaderBytes(120), Then({Attach, Props}), Props, true, L"",
       L"", true},
      {"version 156", std::nullopt, test::HeaderBytes(156), Then({Attach, Props}),
       Then({[](fw::Archive& a) {
               // The collection is empty but its section is present, so the stream test expects
               // CustomLists() to be non-null for this version.
               kCustomListColl lists;
               lists.Serialize(a);
             },
             Props}),
       true, L"", L"", true},
      {"version 163", std::nullopt, h163, Then({Attach, Props}), Props, true, L"", L"", true},
      {"version 164", std::nullopt, test::HeaderBytes(164), Then({Attach, Props}), Props, false,
       kLater, kLater, false},
      {"mask 128", std::nullopt, test::HeaderBytes(163, "Pyrelta", 128), Then({Attach, Props}),
       Props, false, kCapabilities, kCapabilities, false},
  };
}

// A text without placeholders passes through unchanged, so the empty message of a row that loads
// stays empty.
std::wstring Named(std::wstring message, const std::wstring& name, const std::wstring& storage) {
  message = fw::ReplaceAll(std::move(message), L"<name>", name);
  return fw::ReplaceAll(std::move(message), L"<storage>", storage);
}

class StradelDocReadTest : public testing::TestWithParam<ReadCase> {
 protected:
  // Rows with raw bytes ignore the tail. The others get a workbook with two scenes, whose count
  // and first name ExpectRead checks.
  Bytes Build(const Tail& tail) const {
    const ReadCase& c = GetParam();
    if (c.raw) return *c.raw;
    const auto workbook = test::Workbook({{L"First", 0}, {L"Second", 0}});
    return test::DocumentBytes(c.header, workbook.get(), tail);
  }

  // A refused document is judged by its message alone. A failing ASSERT in here ends this
  // function, not the test that called it.
  void ExpectRead(CStradelDoc& doc, bool ok) const {
    const ReadCase& c = GetParam();
    if (!ok) return;
    ASSERT_NE(doc.Header(), nullptr);
    EXPECT_EQ(doc.GetWorkbook()->Qry_SceneAt(0)->GetName(), L"First");
    EXPECT_EQ(doc.GetWorkbook()->Scenes().GetCount(), 2u);
    // Without a readable property section the defaults 0 and empty text are expected. This holds
    // for "Visquel 105" even though its bytes include such a section, because the section counts
    // from 106 on.
    EXPECT_EQ(doc.StoredValue(), c.properties ? 42 : 0);
    EXPECT_EQ(doc.GetProperty(kKeptId), c.properties ? L"kept" : L"");
  }

  test::TempTree tree_;
  test::PlotvaneEnvironment environment_;
};

TEST_P(StradelDocReadTest, SingleFileArchive) {
  const ReadCase& c = GetParam();
  const Bytes bytes = Build(c.fileTail);
  // The view is given an explicit length because binary data can hold zero bytes, at which a plain
  // C string would end.
  const std::wstring path = tree_.WriteFile(
      "doc.kvd", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  DiskFile file;
  ASSERT_TRUE(file.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone));
  CStradelDoc doc;
  std::wstring message;
  EXPECT_EQ(doc.LoadFromFile(file, message), c.ok) << message;
  // Compared for rows that load as well: success must leave the message empty.
  EXPECT_EQ(message, Named(c.fileMessage, path, L""));
  ExpectRead(doc, c.ok);
  if (c.ok) {
    // Version 114 is the row whose tail carries an attachment. The size is tested before the first
    // byte is read.
    const int attachments = c.header.size() > 1 && c.header[0] == 114 ? 1 : 0;
    EXPECT_EQ(doc.Attachments().Count(), attachments);
  }
}

TEST_P(StradelDocReadTest, ContentsStream) {
  const ReadCase& c = GetParam();
  const Bytes contents = Build(c.storageTail);
  // Wraps the bytes as the "Contents" stream of a compound file; passing null instead, as a later
  // test does, gives a file without that stream.
  const std::vector<std::uint8_t> compound = test::CompoundBytes(&contents);
  const std::wstring path = tree_.WriteFile(
      "case.qtv",
      std::string_view(reinterpret_cast<const char*>(compound.data()), compound.size()));
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(fw::Storage::Open(path, fw::kStgmRead | fw::kStgmShareExclusive, storage), fw::kStgOk);
  CStradelDoc doc;
  std::wstring message;
  EXPECT_EQ(doc.LoadWorkbookFromContents(*storage, L"the case", message), c.ok) << message;
  // The name passed in and the storage's path differ, so a message that used one for the other
  // would fail here.
  EXPECT_EQ(message, Named(c.storageMessage, L"the case", path));
  ExpectRead(doc, c.ok);
  if (c.ok) {
    // Reading header[0] relies on the c.ok test around it, since the rows with an empty header are
    // all refused.
    const bool lists = c.header[0] == 156;
    EXPECT_EQ(doc.CustomLists() != nullptr, lists);
    EXPECT_EQ(doc.Attachments().Count(), c.header[0] == 114 ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Headers, StradelDocReadTest, testing::ValuesIn(ReadCases()),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.name)) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "Visquel 105" becomes Visquel_105. Row names must still differ
                             // after this replacement. The cast is needed because isalnum is
                             // undefined for a negative char.
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

class StradelDocTest : public testing::Test {
 protected:
  std::wstring WriteBytes(std::string_view relative, const Bytes& bytes) const {
    return tree_.WriteFile(
        relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // Uses EXPECT for the opening because ASSERT cannot stand in a function that returns a value.
  // The file is local and gone on return, so what a test checks afterwards comes from the document
  // itself.
  bool Load(CStradelDoc& doc, const std::wstring& path, std::wstring& message) const {
    DiskFile file;
    EXPECT_TRUE(file.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone));
    return doc.LoadFromFile(file, message);
  }

  test::TempTree tree_;
  test::PlotvaneEnvironment environment_;
};

TEST_F(StradelDocTest, StreamWithoutContentsIsNamed) {
  const std::vector<std::uint8_t> compound = test::CompoundBytes(nullptr);
  const std::wstring path = WriteBytes("bare.qtv", compound);
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(fw::Storage::Open(path, fw::kStgmRead | fw::kStgmShareExclusive, storage), fw::kStgOk);
  CStradelDoc doc;
  std::wstring message;
  EXPECT_FALSE(doc.LoadWorkbookFromContents(*storage, L"x", message));
  // The message carries the storage's path, not the name "x" passed in, and differs from the one
  // for a stream that exists but cannot be read.
  EXPECT_EQ(message, L"Unable to open the workbook contents stream (" + path + L")");
  EXPECT_EQ(plotvane::GetStorageName(*storage), path);
}

TEST_F(StradelDocTest, UnnamedDocumentsAreTheDiagram) {
  // A memory file has no path, so the message speaks of "the diagram" instead of a file name.
  SharedMemFile empty;
  CStradelDoc doc;
  std::wstring message;
  EXPECT_FALSE(doc.LoadFromFile(empty, message));
  EXPECT_EQ(message, L"KVDWeb is unable to load the contents of the diagram - it is empty.");
}

TEST_F(StradelDocTest, CorruptArchiveIsReportedAndLeavesAnEmptyWorkbook) {
  const auto workbook = test::Workbook({{L"Lost", 0}});
  Bytes bytes = test::DocumentBytes(test::HeaderBytes(163), workbook.get(), Attach);
  // Cutting 6 bytes off the end leaves the header whole, so the load gets past the version checks
  // and breaks off later. That is why the message says corrupted and not incompatible.
  bytes.resize(bytes.size() - 6);
  const std::wstring path = WriteBytes("cut.kvd", bytes);
  CStradelDoc doc;
  std::wstring message;
  // The diagnostic goes to stderr. A capture has to be ended by GetCapturedStderr before the next
  // one starts, hence the call further down whose result is dropped.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Load(doc, path, message));
  const std::string diagnostic = testing::internal::GetCapturedStderr();
  EXPECT_EQ(message, L"KVDWeb is unable to load the contents of " + path +
                         L" - it is corrupted or truncated.");
  EXPECT_TRUE(diagnostic.starts_with("     Error: failed to serialize symbol: ")) << diagnostic;
  EXPECT_TRUE(diagnostic.ends_with("\n"));
  // A failed load leaves a workbook without scenes, not a null one, and the same document can be
  // loaded into again below.
  EXPECT_EQ(doc.GetWorkbook()->Scenes().GetCount(), 0u);

  // A text from memory has no path.
  SharedMemFile memory(GlobalBlock(bytes.begin(), bytes.end()));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(doc.LoadFromFile(memory, message));
  (void)testing::internal::GetCapturedStderr();
  EXPECT_EQ(message,
            L"KVDWeb is unable to load the contents of the diagram or file - it is corrupted or "
            L"truncated.");
}

TEST_F(StradelDocTest, DocumentTypesOfWorkbooks) {
  const std::wstring iconFolder = tree_.MakeDir("templates");
  // The extension is in capitals here and in lower case in the template test below; both count as
  // icon files.
  tree_.WriteFile("templates/ICON7.KVI", "x");
  const std::wstring plainFolder = tree_.MakeDir("plain");
  // The icon label alone gives type 0. It takes icon files in the folder of the given path to make
  // it 6; the path's own file a.kvd is never written here.
  const auto labelled = [] {
    auto workbook = test::Workbook({{L"Diagram", 0}});
    workbook->Qry_SceneAt(0)->SetProperty(kDrawing::kPropIconLabel, L"Crossing");
    return workbook;
  };
  const struct {
    const char* name;
    // A factory and not a workbook, because the document takes ownership of the one it is given.
    std::function<std::unique_ptr<kWrkBk>()> workbook;
    std::wstring path;
    int want;
  } cases[] = {
      {"no drawings", [] { return std::make_unique<kWrkBk>(); }, L"", 0},
      {"formset master before forms",
       [] {
         // A scene of type 1 would by itself give 7, but a scene named "Formset Master" makes the
         // result 1, even when it comes second.
         return test::Workbook({{L"Page", 1}, {L"Formset Master", 1}});
       },
       L"", 1},
      {"master name is exact",
       [] {
         // The name is compared with its case, so this one does not count and the result is 0.
         return test::Workbook({{L"formset master", 0}});
       },
       L"", 0},
      {"form scene",
       [] {
         return test::Workbook({{L"Scene", 0}, {L"Page", 1}});
       },
       L"", 7},
      {"symbol",
       [] {
         return test::Workbook({{L"Symbol", 9}});
       },
       L"", 2},
      {"plain drawing", [] { return test::Workbook(); }, iconFolder + L"/a.kvd", 0},
      {"icon label beside icon files", labelled, iconFolder + L"/a.kvd", 6},
      {"icon label elsewhere", labelled, plainFolder + L"/a.kvd", 0},
      {"icon label without path", labelled, L"", 0},
  };
  for (const auto& c : cases) {
    CStradelDoc doc(c.workbook());
    EXPECT_EQ(doc.Qry_DocType(c.path), c.want) << c.name;
  }
}

TEST_F(StradelDocTest, DocumentTypeIsCachedAndStoredTypesWin) {
  CStradelDoc doc(test::Workbook({{L"Page", 1}}));
  EXPECT_EQ(doc.GetDocType(), CStradelDoc::kTypeCaseWithForms);
  // Asking for the type stores it as text in the property, where later calls find it.
  EXPECT_EQ(doc.GetProperty(CStradelDoc::kPropDocType), L"7");

  CStradelDoc stored(std::make_unique<kWrkBk>());
  // The number at the start of the text is used and the rest ignored. An empty workbook would
  // otherwise give 0, so the 6 shows that the stored type wins.
  stored.SetProperty(CStradelDoc::kPropDocType, L"6 template");
  EXPECT_EQ(stored.GetDocType(), 6);
  EXPECT_EQ(stored.Qry_DocType(L""), 6);

  CStradelDoc plain(test::Workbook());
  EXPECT_EQ(plain.GetDocType(), 0);
  EXPECT_EQ(plain.GetProperty(CStradelDoc::kPropDocType), L"");  // 0 is not cached
  plain.SetDocType(2);
  EXPECT_EQ(plain.GetProperty(CStradelDoc::kPropDocType), L"2");
}

TEST_F(StradelDocTest, TemplateTypeFromTheHeaderAndTheFolder) {
  const auto labelled = test::Workbook({{L"Diagram", 0}});
  labelled->Qry_SceneAt(0)->SetProperty(kDrawing::kPropIconLabel, L"Crossing");
  // Both byte sequences hold the same labelled workbook and differ in the header, so a different
  // type for the same folder comes from the header version.
  const Bytes v120 =
      test::DocumentBytes(test::HeaderBytes(120), labelled.get(), Then({Attach, Props}));
  const Bytes v163 =
      test::DocumentBytes(test::HeaderBytes(163), labelled.get(), Then({Attach, Props}));
  tree_.WriteFile("templates/icon.kvi", "x");
  const struct {
    const char* relative;
    const Bytes& bytes;
    int want;
  } cases[] = {
      {"templates/a.kvd", v120, 6},
      {"elsewhere/a.kvd", v120, 0},
      {"elsewhere/b.kvd", v163, 6},  // a header above 125 is enough
  };
  for (const auto& c : cases) {
    CStradelDoc doc;
    std::wstring message;
    ASSERT_TRUE(Load(doc, WriteBytes(c.relative, c.bytes), message)) << message;
    // GetDocType is given no path, so the answer rests on what the document kept from loading. At
    // version 120 the icon file beside a.kvd decides between 6 and 0.
    EXPECT_EQ(doc.GetDocType(), c.want) << c.relative;
  }
}

TEST_F(StradelDocTest, WrittenFileReadsBack) {
  const auto workbook = test::Workbook({{L"North", 0}, {L"South", 1}});
  // An old layout goes in, so that the checks below show attachments, stored value and properties
  // being carried over to version 163.
  const Bytes v114 =
      test::DocumentBytes(test::HeaderBytes(114), workbook.get(), Then({AttachOne, Props}));
  CStradelDoc doc;
  std::wstring message;
  ASSERT_TRUE(Load(doc, WriteBytes("old.kvd", v114), message)) << message;

  const std::wstring out = tree_.Path("new.kvd");
  // The blanks after the path must be dropped, since the file is then opened under the name
  // without them.
  ASSERT_TRUE(doc.WriteToFile(out + L"  ", message)) << message;
  CStradelDoc back;
  ASSERT_TRUE(Load(back, out, message)) << message;
  ASSERT_NE(back.Header(), nullptr);
  EXPECT_EQ(back.Header()->Version(), 163);
  // The product name comes from the loaded header, while the version is raised from 114 to 163.
  EXPECT_EQ(back.Header()->ProductName(), L"Visquel");
  EXPECT_EQ(back.Header()->CapabilityMask(), 7u);
  EXPECT_EQ(back.GetWorkbook()->Qry_SceneNames(), (std::vector<std::wstring>{L"North", L"South"}));
  EXPECT_EQ(back.Attachments().Count(), 1);
  EXPECT_EQ(back.StoredValue(), 42);
  EXPECT_EQ(back.GetProperty(kKeptId), L"kept");
  // South is a scene of type 1, which gives this type once the file has been read again.
  EXPECT_EQ(back.GetDocType(), CStradelDoc::kTypeCaseWithForms);
}

TEST_F(StradelDocTest, NewDocumentIsWrittenUnderTheLibrarysName) {
  CStradelDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_EQ(doc.GetWorkbook()->Scenes().GetCount(), 1u);
  // The library's default drawing, whatever the user's settings say.
  EXPECT_EQ(doc.GetWorkbook()->Qry_SceneAt(0)->GetName(), L"Drawing 1");
  EXPECT_EQ(doc.GetWorkbook()->Qry_SceneAt(0)->Qry_SvgText(), L"");
  const std::wstring out = tree_.Path("fresh.kvd");
  std::wstring message;
  ASSERT_TRUE(doc.WriteToFile(out, message)) << message;
  CStradelDoc back;
  ASSERT_TRUE(Load(back, out, message)) << message;
  // No header was loaded into this document, so the library's own name is written, in contrast to
  // the test above, where the loaded name is kept.
  EXPECT_EQ(back.Header()->ProductName(), L"KVDWeb");
  EXPECT_EQ(back.GetWorkbook()->Scenes().GetCount(), 1u);
}

TEST_F(StradelDocTest, WriteFailureKeepsTheOldFile) {
  const std::wstring folder = tree_.MakeDir("folder");
  CStradelDoc doc(test::Workbook());
  std::wstring message;
  // The target is a directory and cannot be opened as a file. The call must report that through
  // its message and leave the directory in place.
  EXPECT_FALSE(doc.WriteToFile(folder, message));
  EXPECT_EQ(message, L"unable to open file " + folder);
  EXPECT_TRUE(std::filesystem::is_directory(tree_.Root() / "folder"));
}

TEST_F(StradelDocTest, DeleteContentsKeepsHeaderAndCreatesByClass) {
  const auto workbook = test::Workbook();
  const Bytes bytes =
      test::DocumentBytes(test::HeaderBytes(163), workbook.get(), Then({Attach, Props}));
  const std::shared_ptr<CStradelDoc> doc = CStradelDoc::Create();
  ASSERT_NE(doc, nullptr);
  std::wstring message;
  ASSERT_TRUE(Load(*doc, WriteBytes("a.kvd", bytes), message)) << message;
  // The file is loaded first so that there is something to clear. Stored value, properties and
  // scenes go, while the header stays and the workbook is empty, not null.
  doc->DeleteContents();
  EXPECT_NE(doc->Header(), nullptr);
  EXPECT_EQ(doc->StoredValue(), 0);
  EXPECT_EQ(doc->GetProperty(kKeptId), L"");
  EXPECT_EQ(doc->GetWorkbook()->Scenes().GetCount(), 0u);
}

TEST_F(StradelDocTest, JsonIsNotAvailableYetAndSaysSoOnce) {
  std::vector<std::wstring> records;
  // The sink captures records by reference, so it has to be removed before records goes out of
  // scope; the null sink below does that before the count is checked.
  fw::Diagnostics::SetSink([&](int, std::string_view, const char*, int, std::wstring_view text) {
    records.emplace_back(text);
  });
  CStradelDoc doc(test::Workbook());
  EXPECT_EQ(doc.ToJson(), L"");
  EXPECT_EQ(doc.ToJson(), L"");
  fw::Diagnostics::SetSink(nullptr);
  EXPECT_EQ(records.size(), 1u);
}

}  // namespace
}  // namespace plotvane_stradel_doc_test
