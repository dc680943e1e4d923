// A library symbol's document and workbook over the shipped symbol set: the data file's stream,
// the canonical file when the stream is missing, both sources off, a truncated stream, a canonical
// file that does not read, and file names that are not plain names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Stream.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "shapes/ShapeClasses.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDocuments.h"
#include "symbols/SymbolMgr.h"
#include "TestTreePaths.h"

namespace symbols_symbol_documents_test {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(PYR_BUILD_TREE) / "System" / "Symbols";

// Reads one whole stream of a compound file: Stat gives the size, the buffer is made that long,
// and a single read fills it. The checks are EXPECT because googletest's ASSERT macros need a
// function that returns void.
std::vector<std::uint8_t> StreamBytes(const fs::path& file, const std::wstring& stream) {
  std::unique_ptr<fw::Storage> storage;
  EXPECT_EQ(
      fw::Storage::Open(fw::FromPosixPath(file), fw::kStgmRead | fw::kStgmShareDenyWrite, storage),
      fw::kStgOk);
  std::unique_ptr<fw::Stream> in;
  EXPECT_EQ(storage->OpenStream(stream, fw::kStgmRead | fw::kStgmShareExclusive, in), fw::kStgOk);
  fw::StorageStat stat;
  EXPECT_EQ(in->Stat(stat), fw::kStgOk);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
  std::size_t read = 0;
  EXPECT_EQ(in->ReadBytes(bytes.data(), bytes.size(), &read), fw::kStgOk);
  return bytes;
}

// The shipped library loaded for "QTV", then moved to a library root of the temporary tree that
// holds a copy of the data file.
class SymbolDocumentsTest : public ::testing::Test {
 protected:
  SymbolDocumentsTest() {
    // Shape classes are registered before any test reads a document, and the application filter is
    // set before Initialize, which builds the catalogue.
    RegisterShapeClasses();
    mgr_.SetApplicationFilter(L"QTV");
    EXPECT_EQ(
        mgr_.Initialize(L"en-US", fw::FromPosixPath(PYR_BUILD_TREE), {}, temp_.MakeDir("user")), 0);
    // The root moves only after the load, since "lib" gets the data file but no metadata to build
    // a catalogue from. From here on documents are looked up in the temporary tree, where tests
    // can add canonical files without touching the shipped set.
    mgr_.context->SymbolFolderIn = temp_.MakeDir("lib");
    // copy_file doesn't create parent folders, so they must exist first.
    fs::create_directories(temp_.Root() / "lib" / "Data" / "Compound");
    fs::copy_file(kShipped / "Data" / "Compound" / "SymbolData.cfa",
                  temp_.Root() / "lib" / "Data" / "Compound" / "SymbolData.cfa");
    // Whichever symbol comes first in the catalogue serves the tests, so none depends on a
    // particular name. The catalogue must not be empty here.
    shipped_ = mgr_.dictionary.catalogue.begin()->second;
  }
  // The shipped symbol's instance under another file name.
  SymbolInstancePtr Renamed(const std::wstring& filename) const {
    // The symbol is copied before its name changes, so the catalogue's own entry keeps its file
    // name. The path stays that of the shipped symbol.
    auto symbol = std::make_shared<CSymbol>(*shipped_->Symbol);
    symbol->Filename = filename;
    return std::make_shared<CSymbolInstance>(symbol, shipped_->SymbolPath);
  }
  // Streams in the data file are named after the symbol's file without its extension: for
  // "car.dra" rfind gives 3 and the stem is "car". A name without a dot is returned whole, because
  // substr accepts npos as a length.
  std::wstring Stem() const {
    const std::wstring& name = shipped_->Symbol->Filename;
    return name.substr(0, name.rfind(L'.'));
  }
  // The name is joined to the Canonical folder as it stands, so ".." parts climb out of it. Binary
  // mode keeps the bytes unchanged, and the file is closed when out leaves scope, before a test
  // loads it.
  void WriteCanonical(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(temp_.Root() / "lib" / "Data" / "Canonical");
    std::ofstream out(temp_.Root() / "lib" / "Data" / "Canonical" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // temp_ comes first because environment_ is built from it. Members are destroyed in reverse
  // order, so the manager and the environment are gone before the temporary tree.
  test::TempTree temp_;
  test::DocumentEnvironment environment_{temp_};
  CSymbolMgr mgr_;
  SymbolInstancePtr shipped_;
};

TEST_F(SymbolDocumentsTest, TheDataFilesStream) {
  std::wstring path;
  std::wstring error;
  const auto doc = DiagramUtil::LoadSymbolDocument(mgr_, shipped_, path, error);
  ASSERT_NE(doc, nullptr) << fw::WideToUtf8(error);
  // For a stream, the path handed back is that of the data file holding it, not the stream's name.
  EXPECT_EQ(path, mgr_.context->SymbolFolderIn + L"\\Data\\Compound\\SymbolData.cfa");
  ASSERT_NE(doc->Workbook(), nullptr);
  ASSERT_NE(doc->Workbook()->Qry_SceneAt(0), nullptr);
  EXPECT_NE(doc->Workbook()->Qry_SceneAt(0)->FindLayerByName(L"Symbol"), nullptr);

  // Started after the first load, so the check for no errors covers GetSymbolWorkbook alone.
  test::LogCapture log;
  const auto workbook = DiagramUtil::GetSymbolWorkbook(mgr_, shipped_, error);
  ASSERT_NE(workbook, nullptr);
  EXPECT_NE(workbook->Qry_SceneAt(0), nullptr);
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
}

// No stream is named "copy", so the lookup in the data file fails first. The canonical file is
// written with the bytes of a shipped stream, which shows that both sources hold the same document
// format.
TEST_F(SymbolDocumentsTest, AMissingStreamFallsBackToTheCanonicalFile) {
  mgr_.config->DictReadsCanonical = true;
  WriteCanonical("copy.dra",
                 StreamBytes(kShipped / "Data" / "Compound" / "SymbolData.cfa", Stem()));
  std::wstring path;
  std::wstring error;
  const auto doc = DiagramUtil::LoadSymbolDocument(mgr_, Renamed(L"copy.dra"), path, error);
  ASSERT_NE(doc, nullptr) << fw::WideToUtf8(error);
  EXPECT_EQ(path, mgr_.context->SymbolFolderIn + L"\\Data\\Canonical\\copy.dra");
  EXPECT_NE(doc->Workbook()->Qry_SceneAt(0), nullptr);
  // Without the canonical option the missing stream is the answer.
  mgr_.config->DictReadsCanonical = false;
  // Cleared so that the check below can only be met by a text from this second call.
  error.clear();
  EXPECT_EQ(DiagramUtil::LoadSymbolDocument(mgr_, Renamed(L"copy.dra"), path, error), nullptr);
  EXPECT_FALSE(error.empty());
}

// With no source to try, the call returns null and leaves both output texts as they were, so a
// caller can't rely on error being filled after a null result. The seeded values "before" and
// "kept" make that visible. GetSymbolWorkbook turns the same null document into one logged error.
TEST_F(SymbolDocumentsTest, BothSourcesOffGiveNothing) {
  mgr_.config->DictReadsRuntime = false;
  mgr_.config->DictReadsCanonical = false;
  std::wstring path = L"before";
  std::wstring error = L"kept";
  EXPECT_EQ(DiagramUtil::LoadSymbolDocument(mgr_, shipped_, path, error), nullptr);
  EXPECT_EQ(error, L"kept");
  EXPECT_EQ(path, L"before");
  test::LogCapture log;
  EXPECT_EQ(DiagramUtil::GetSymbolWorkbook(mgr_, shipped_, error), nullptr);
  EXPECT_EQ(log.Count(Log::kErr, "DiagramUtil::GetSymbolWorkbook",
                      "Error - Unble to obtain symbol workbook from symbol document"),
            1);
}

TEST_F(SymbolDocumentsTest, ATruncatedStreamGivesItsError) {
  std::vector<std::uint8_t> bytes =
      StreamBytes(kShipped / "Data" / "Compound" / "SymbolData.cfa", Stem());
  bytes.resize(bytes.size() / 2);
  std::unique_ptr<fw::Storage> storage;
  // An in-memory storage stands in for the data file, so the damaged stream can carry the shipped
  // symbol's own stream name and the file on disk stays whole.
  ASSERT_EQ(fw::Storage::CreateMemory(fw::kStgmReadWrite | fw::kStgmShareExclusive, storage),
            fw::kStgOk);
  std::unique_ptr<fw::Stream> out;
  ASSERT_EQ(storage->CreateStream(Stem(), fw::kStgmReadWrite | fw::kStgmShareExclusive, out),
            fw::kStgOk);
  ASSERT_EQ(out->WriteBytes(bytes.data(), bytes.size()), fw::kStgOk);
  // The stream was opened for exclusive use, so it is released before the loader opens the same
  // name.
  out.reset();
  std::wstring path;
  std::wstring error;
  // The last argument lends the storage to the loader in place of the data file; ownership stays
  // with the test.
  EXPECT_EQ(DiagramUtil::LoadSymbolDocument(mgr_, shipped_, path, error, storage.get()), nullptr);
  EXPECT_FALSE(error.empty());
}

// Two failures of the last source are covered: a file that exists but holds ten bytes of plain
// text, and one that doesn't exist. Both give null and an error text.
TEST_F(SymbolDocumentsTest, ACanonicalFileThatDoesNotReadIsNoDocument) {
  mgr_.config->DictReadsCanonical = true;
  WriteCanonical("bad.dra", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'a', 's', 'e'});
  std::wstring path;
  std::wstring error;
  EXPECT_EQ(DiagramUtil::LoadSymbolDocument(mgr_, Renamed(L"bad.dra"), path, error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_EQ(DiagramUtil::LoadSymbolDocument(mgr_, Renamed(L"absent.dra"), path, error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(SymbolDocumentsTest, NamesThatAreNotPlainAreRefused) {
  mgr_.config->DictReadsCanonical = true;
  // A file beside the library that a name with ".." would reach.
  WriteCanonical("../../outside.dra",
                 StreamBytes(kShipped / "Data" / "Compound" / "SymbolData.cfa", Stem()));
  // Two steps up from lib/Data/Canonical lead to lib, where outside.dra now holds a readable
  // document. A name followed literally would therefore load, and the null result shows that it
  // was refused. The list covers dot names, both separators, a subfolder, a drive prefix and the
  // empty name. The path stays empty, so no source is reported.
  for (const wchar_t* name : {L"..", L".", L"../../outside.dra", L"..\\..\\outside.dra",
                              L"sub/outside.dra", L"C:outside.dra", L""}) {
    SCOPED_TRACE(fw::WideToUtf8(name));
    std::wstring path;
    std::wstring error;
    EXPECT_EQ(DiagramUtil::LoadSymbolDocument(mgr_, Renamed(name), path, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(path.empty());
  }
}

}  // namespace
}  // namespace symbols_symbol_documents_test
