// The symbol set the build writes into the program folder's System/Symbols: well-formed files,
// one stream of the data file per symbol of the metadata (as olefile sees it), each a drawing
// with its "Symbol" layer, a figure the drawing editor places and a 56 x 32 icon that identify
// decodes, and a library that loads whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Stream.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/BM.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "support/LogFile.h"
#include "support/OlefileListing.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"
#include "symbols/SymbolModelHooks.h"
#include "TestTreePaths.h"

namespace symbols_shipped_symbols_test {
namespace {

namespace fs = std::filesystem;

// Checks the symbol set of the build tree twice over: by loading it through CSymbolMgr, and by
// reading the same files with outside tools. The fixture starts a manager against a new temporary
// user folder for each test, and the tests look at the result code, catalogue, user configurations
// and log of that start. The file stems found in the loaded catalogue tie the metadata to the
// streams of the compound data file, so both stream tests depend on that load. The last test goes
// furthest, opening each stream as a document and handing its icon to identify.
const fs::path kRoot = fs::path(PYR_BUILD_TREE) / "System" / "Symbols";
const fs::path kData = kRoot / "Data" / "Compound" / "SymbolData.cfa";

// Binary mode keeps line ends as stored, which the byte for byte comparisons need. A file that
// cannot be opened reads as an empty string.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stems of the metadata's file names, read by the library itself.
std::set<std::wstring> MetadataStems(CSymbolMgr& mgr) {
  // The catalogue has one entry per path, so a symbol with three paths is met three times. The set
  // reduces that to one stem per file.
  std::set<std::wstring> stems;
  for (const auto& [path, instance] : mgr.dictionary.catalogue) {
    stems.insert(FileUtil::GetStem(instance->Symbol->Filename));
  }
  return stems;
}

class ShippedSymbolsTest : public ::testing::Test {
 protected:
  // The shape classes are registered and the application filter is set before Initialize, because
  // the load runs inside it and the tests read what it left behind.
  ShippedSymbolsTest() {
    RegisterShapeClasses();
    mgr_.SetApplicationFilter(L"QTV");
    result_ =
        mgr_.Initialize(L"en-US", fw::FromPosixPath(PYR_BUILD_TREE), {}, temp_.MakeDir("user"));
  }

  // Members are built in this order: environment_ needs temp_, and log_ already captures when the
  // constructor body starts the load, so the log counts cover the whole start.
  test::TempTree temp_;
  // The product's globals: its documents are readable.
  test::DocumentEnvironment environment_{temp_};
  test::LogCapture log_;
  CSymbolMgr mgr_;
  // Stays at -1 until Initialize returns, so it cannot be mistaken for the 0 of a good start.
  int result_ = -1;
};

TEST_F(ShippedSymbolsTest, EveryFileIsWellFormed) {
  const char* files[] = {"Metadata/Runtime/en-US/SymbolMetadataRuntime_en-US.xml",
                         "Config/en-US/SymbolSort_en-US.xml",
                         "Config/SymbolCollectionsCanonical.xml", "Config/SymbolRegionConfig.xml"};
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  for (const char* file : files) {
    // A missing file ends the test here, while a malformed one lets the remaining files be checked
    // too.
    ASSERT_TRUE(fs::is_regular_file(kRoot / file)) << file;
    EXPECT_TRUE(test::XmlLintAccepts((kRoot / file).string())) << file;
  }
}

TEST_F(ShippedSymbolsTest, FirstStartWritesTheUserConfigurations) {
  ASSERT_EQ(result_, 0);
  EXPECT_EQ(mgr_.collections->size(), 2u);
  EXPECT_TRUE(mgr_.GetExcludedCollectionIds().empty());
  EXPECT_EQ(mgr_.regions->size(), 1u);
  const fs::path user = fw::ToPosixPath(mgr_.context->UserAppDataFolder);
  // The region file must be an exact copy of the shipped one. The collection file is checked for
  // form, and its text becomes the baseline for the save below.
  EXPECT_EQ(FileBytes(user / "SymbolRegionConfig.xml"),
            FileBytes(kRoot / "Config" / "SymbolRegionConfig.xml"));
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  EXPECT_TRUE(test::XmlLintAccepts((user / "SymbolCollectionConfig.xml").string()));
  const std::string written = FileBytes(user / "SymbolCollectionConfig.xml");
  // Saves pass the checker and a second start leaves both files byte for byte.
  ASSERT_TRUE(mgr_.SaveSymbolCollectionConfig(L"1.0"));
  ASSERT_TRUE(mgr_.SaveSymbolRegionConfig(L"1.0"));
  EXPECT_TRUE(test::XmlLintAccepts((user / "SymbolCollectionConfig.xml").string()));
  EXPECT_TRUE(test::XmlLintAccepts((user / "SymbolRegionConfig.xml").string()));
  const std::string saved = FileBytes(user / "SymbolCollectionConfig.xml");
  // The first explicit save changes the collection file. From then on the text must be stable:
  // loading leaves it alone, and saving what was loaded gives the same bytes, so the round trip
  // loses nothing.
  EXPECT_NE(saved, written);
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());
  ASSERT_TRUE(mgr_.LoadSymbolRegionConfig());
  EXPECT_EQ(FileBytes(user / "SymbolCollectionConfig.xml"), saved);
  ASSERT_TRUE(mgr_.SaveSymbolCollectionConfig(L"1.0"));
  EXPECT_EQ(FileBytes(user / "SymbolCollectionConfig.xml"), saved);
}

// A collection marked inactive in the user file reaches the SVG editor's settings, read by jq.
TEST_F(ShippedSymbolsTest, AnInactiveCollectionReachesTheEditorSettings) {
  ASSERT_EQ(result_, 0);
  PYR_REQUIRE_TOOL(jq, "jq");
  const fs::path user = fw::ToPosixPath(mgr_.GetUserCollectionPath());
  std::string file = FileBytes(user);
  const std::size_t element = file.find("<SymbolCollection ");
  ASSERT_NE(element, std::string::npos);
  // The 4 skips the characters id=" so that idAt stands on the first character of the value. The
  // id then runs up to the next quote: id="ab" gives ab.
  const std::size_t idAt = file.find("id=\"", element) + 4;
  const std::string id = file.substr(idAt, file.find('"', idAt) - idAt);
  // The search starts at the first collection element, so the edit falls on the collection whose
  // id was just taken. Without the check, replace would throw on npos.
  const std::size_t active = file.find("active=\"1\"", element);
  ASSERT_NE(active, std::string::npos);
  file.replace(active, 10, "active=\"0\"");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the manager reads the file again.
  std::ofstream(user, std::ios::binary | std::ios::trunc) << file;
  ASSERT_TRUE(mgr_.LoadSymbolCollectionConfig());

  // The hooks are installed only while the JSON is built. They come off before the next ASSERT,
  // which could leave the test early with hooks for this manager still in place.
  InstallSymbolHooks(mgr_);
  CKVSettings settings;
  const std::string json = fw::WideToUtf8(settings.GetEditorSettingsJson());
  RemoveSymbolHooks(mgr_);
  const std::string path = fw::WideToUtf8(temp_.WriteFile("settings.json", json));
  const test::ToolResult read =
      test::RunTool({jq, "-c", ".userSettings.excludedSymbolCollections", path});
  ASSERT_EQ(read.status, 0);
  // With -c jq prints the array on one line and ends it with a line feed, so an id of ab is
  // expected as ["ab"].
  EXPECT_EQ(read.out, "[\"" + id + "\"]\n");
  const test::ToolResult regions =
      test::RunTool({jq, "-c", ".userSettings.excludedSymbolRegions", path});
  EXPECT_EQ(regions.out, "[]\n");
}

TEST_F(ShippedSymbolsTest, TheLibraryLoadsWhole) {
  EXPECT_EQ(result_, 0);
  EXPECT_EQ(mgr_.dictionary.counters.symbolsRejected, 0);
  // A floor, so added symbols need no change here. The catalogue size is then tied to the count:
  // 20 symbols need 60 entries, and two symbols sharing a path would fall short, since a path
  // holds one entry.
  EXPECT_GE(mgr_.dictionary.counters.symbolsParsed, 20);
  // Each symbol under every diagram kind's "Symbols" layer.
  EXPECT_EQ(mgr_.dictionary.catalogue.size(),
            3u * static_cast<std::size_t>(mgr_.dictionary.counters.symbolsParsed));
  EXPECT_EQ(log_.CountSeverity(Log::kErr), 0);
  EXPECT_EQ(log_.CountSeverity(Log::kWrn), 0);
  std::set<std::wstring> collections;
  std::set<std::wstring> regions;
  for (const auto& [path, instance] : mgr_.dictionary.catalogue) {
    EXPECT_TRUE(instance->IsValid()) << fw::WideToUtf8(path);
    EXPECT_TRUE(instance->Legacy);
    // Components count from 0, so index 2 is the layer: application, diagram, layer, then the
    // groups.
    EXPECT_EQ(instance->PathComponents[2], L"Symbols");
    EXPECT_EQ(instance->PathWeights.size(), 2u);
    EXPECT_LT(instance->PathWeights[0], 0x3FFFFFFFu) << "no sort weight for its group";
    collections.insert(instance->Symbol->Collections.begin(), instance->Symbol->Collections.end());
    regions.insert(instance->Symbol->Regions.begin(), instance->Symbol->Regions.end());
  }
  // Taken over all symbols, the collections and regions in use are as many as the configurations
  // hold after a first start.
  EXPECT_EQ(collections.size(), 2u);
  EXPECT_EQ(regions.size(), 1u);
}

TEST_F(ShippedSymbolsTest, OlefileListsOneStreamPerSymbol) {
  PYR_REQUIRE(fs::exists(PYR_PYTHON3), "python3");
  const std::wstring copy = temp_.Path("SymbolData.cfa");
  fs::copy_file(kData, fw::ToPosixPath(copy));
  const std::vector<std::string> listing = test::OlefileListing(temp_, copy, {"-"});
  ASSERT_FALSE(listing.empty());
  // The listing opens with the sector sizes. Sectors of 4096 bytes are the version 4 layout of a
  // compound file.
  ASSERT_EQ(listing[0], "sector 4096 mini 64") << listing[0];
  std::set<std::wstring> streams;
  for (const std::string& line : listing) {
    if (!line.starts_with("stream ")) continue;
    // The prefix "stream " is 7 characters long, and the name ends at the next space. A stem with
    // a space in it would be cut short, so the shipped file names must have none.
    const std::string rest = line.substr(7);
    streams.insert(fw::Utf8ToWide(rest.substr(0, rest.find(' '))));
  }
  // Equality works both ways: a stream without metadata fails as much as a symbol without a
  // stream.
  EXPECT_EQ(streams, MetadataStems(mgr_));
}

TEST_F(ShippedSymbolsTest, EachStreamIsASymbolDrawingWithItsIcon) {
  PYR_REQUIRE_TOOL(identify, "identify");
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(
      fw::Storage::Open(fw::FromPosixPath(kData), fw::kStgmRead | fw::kStgmShareDenyWrite, storage),
      fw::kStgOk);
  for (const std::wstring& stem : MetadataStems(mgr_)) {
    SCOPED_TRACE(fw::WideToUtf8(stem));
    std::unique_ptr<fw::Stream> stream;
    ASSERT_EQ(storage->OpenStream(stem, fw::kStgmRead | fw::kStgmShareExclusive, stream),
              fw::kStgOk);
    fw::StorageStat stat;
    ASSERT_EQ(stream->Stat(stat), fw::kStgOk);
    GlobalBlock bytes(static_cast<std::size_t>(stat.size));
    std::size_t read = 0;
    ASSERT_EQ(stream->ReadBytes(bytes.data(), bytes.size(), &read), fw::kStgOk);
    // The block is moved, so the file in memory owns the bytes from here on and bytes must not be
    // used again.
    SharedMemFile file(std::move(bytes));
    CDravelinDoc doc;
    std::wstring error;
    ASSERT_TRUE(doc.LoadFromFile(file, error)) << fw::WideToUtf8(error);
    kDrawing* drawing = doc.GetWorkbook()->Qry_SceneAt(0);
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(drawing->FindLayerByName(L"Symbol"), nullptr);
    EXPECT_EQ(drawing->FindLayerByName(L"Symbol")->Manager().Members().size(), 1u);
    EXPECT_NE(drawing->AddSymbol(drawing->Qry_Scale()), nullptr) << "the editor places nothing";
    // The icon is the shape attached to the drawing. The cast gives null both when nothing is
    // attached and when it is another kind of shape.
    auto* icon = dynamic_cast<kBM*>(drawing->Qry_AttachedShape());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 56);
    EXPECT_EQ(icon->Height(), 32);
    const std::wstring bmp = temp_.Path(fw::WideToUtf8(stem) + ".bmp");
    {
      // The inner block closes the stream before identify opens the file. The bytes go out
      // unchanged, so Dib() has to hold a complete bitmap file with its header.
      std::ofstream out(fw::ToPosixPath(bmp), std::ios::binary);
      out.write(reinterpret_cast<const char*>(icon->Dib().data()),
                static_cast<std::streamsize>(icon->Dib().size()));
    }
    const test::ToolResult result =
        test::RunTool({identify, "-format", "%m %w %h %k", fw::WideToUtf8(bmp)});
    EXPECT_EQ(result.status, 0);
    // A version 3 bitmap of the icon's size, with the figure drawn on its background.
    EXPECT_TRUE(result.out.starts_with("BMP3 56 32 ")) << result.out;
    // The last field, %k, is the number of distinct colours. For "BMP3 56 32 5" the text after the
    // last space is 5, while a blank icon would give 1 and fail.
    EXPECT_GT(std::stoi(result.out.substr(result.out.rfind(' ') + 1)), 1) << result.out;
  }
}

}  // namespace
}  // namespace symbols_shipped_symbols_test
