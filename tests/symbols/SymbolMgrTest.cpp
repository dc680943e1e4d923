// The manager: its constructed state, one initialisation over a library tree, convert mode,
// the view filters, the canonical data path and the tree item's symbols.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"
#include "symbols/SymbolTestFiles.h"

namespace symbols_symbol_mgr_test {
namespace {

// Drives a CSymbolMgr over a temporary program folder that holds copies of the fixture library's
// runtime metadata and two config files. The helper Initialize writes those files and then loads
// them, so settings that influence loading, such as convert mode, must be set before it is called.
// Tests that skip it work on the manager as constructed. Results are read from the return code,
// IsLoaded and the log, while the filter test watches the context's PathFilter and the
// filtersChanged flag.
class SymbolMgrTest : public ::testing::Test {
 protected:
  int Initialize() {
    temp_.WriteFile("program/System/Symbols/Metadata/Runtime/en-US/SymbolMetadataRuntime_en-US.xml",
                    symbols_test::ReadBytes(symbols_test::Fixture(
                        "library/Metadata/Runtime/en-US/SymbolMetadataRuntime_en-US.xml")));
    for (const char* name : {"SymbolCollectionsCanonical.xml", "SymbolRegionConfig.xml"}) {
      temp_.WriteFile(
          std::string("program/System/Symbols/Config/") + name,
          symbols_test::ReadBytes(symbols_test::Fixture(std::string("library/Config/") + name)));
    }
    return mgr_.Initialize(L"en-US", temp_.Path("program"), {}, temp_.MakeDir("user"));
  }

  // Declared before mgr_ and therefore destroyed after it, so the folders outlast the manager.
  test::TempTree temp_;
  CSymbolMgr mgr_;
};

TEST_F(SymbolMgrTest, Constructed) {
  EXPECT_TRUE(mgr_.filtersChanged);
  EXPECT_FALSE(mgr_.IsLoaded());
  // Compares the pointers: the context must share the manager's config and not hold another one.
  EXPECT_EQ(mgr_.context->GetSymbolConfig(), mgr_.config);
  for (const std::wstring& component : mgr_.context->PathFilter) EXPECT_EQ(component, L"ALL");
}

TEST_F(SymbolMgrTest, InitializesOnce) {
  test::LogCapture log;
  EXPECT_EQ(Initialize(), 0);
  EXPECT_TRUE(mgr_.IsLoaded());
  EXPECT_EQ(mgr_.dictionary.context, mgr_.context);
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolMgr::Initialize",
                      "SymbolMgr Initialization Complete - Result: 0"),
            1);
  test::LogCapture again;
  // The second call names another locale and an empty program folder, yet returns 0 without
  // logging or loading, and the first locale stays.
  EXPECT_EQ(mgr_.Initialize(L"de-DE", temp_.MakeDir("other"), {}, {}), 0);
  EXPECT_TRUE(again.Empty());
  EXPECT_EQ(mgr_.context->Locale, L"en-US");
}

TEST_F(SymbolMgrTest, AFailedLoadPassesItsCode) {
  // Well-formed XML without the expected content. The fixture's Initialize is not used here,
  // because it would write the good metadata over this file.
  temp_.WriteFile("program/System/Symbols/Metadata/Runtime/en-US/SymbolMetadataRuntime_en-US.xml",
                  "<M><Other/></M>");
  test::LogCapture log;
  EXPECT_EQ(mgr_.Initialize(L"en-US", temp_.Path("program"), {}, temp_.MakeDir("user")), 1);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolMgr::InitializeCache",
                      "Initialization of SymbolDictionary failed: 1"),
            1);
  EXPECT_EQ(log.Count(Log::kMbx, "CSymbolMgr::InitializeCache",
                      "Initialization of SymbolDictionary failed: 1"),
            1);
  // The completion line is logged after a failure too, so only its result number tells the two
  // outcomes apart.
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolMgr::Initialize",
                      "SymbolMgr Initialization Complete - Result: 1"),
            1);
}

TEST_F(SymbolMgrTest, ConvertModeLoadsNothing) {
  mgr_.config->DictInConvertMode = true;
  EXPECT_EQ(Initialize(), 0);
  // A result of 0 does not prove that a library is loaded; callers have to ask IsLoaded.
  EXPECT_FALSE(mgr_.IsLoaded());
}

TEST_F(SymbolMgrTest, ViewFilters) {
  struct Step {
    // A pointer to member function, so that one table can drive all three setters.
    void (CSymbolMgr::*set)(const std::wstring&);
    const wchar_t* text;
    std::size_t position;
    const wchar_t* stored;
    bool raised;
  };
  // The steps run in order on one manager, each starting from the filter the one before left.
  // Setting Vehicle over ALL raises the flag, setting it again does not, and an empty text is
  // compared as ALL, so the first step changes nothing.
  const Step steps[] = {
      {&CSymbolMgr::SetDiagramFilter, L"", CSymbolContext::kDiagram, L"ALL", false},
      {&CSymbolMgr::SetDiagramFilter, L"Vehicle", CSymbolContext::kDiagram, L"Vehicle", true},
      {&CSymbolMgr::SetDiagramFilter, L"Vehicle", CSymbolContext::kDiagram, L"Vehicle", false},
      {&CSymbolMgr::SetDiagramFilter, L"", CSymbolContext::kDiagram, L"ALL", true},
      {&CSymbolMgr::SetLayerFilter, L"Symbols", CSymbolContext::kLayer, L"Symbols", true},
      {&CSymbolMgr::SetLayerFilter, L"Symbols", CSymbolContext::kLayer, L"Symbols", false},
      // An empty layer stands for every layer, as an empty diagram does.
      {&CSymbolMgr::SetLayerFilter, L"", CSymbolContext::kLayer, L"ALL", true},
      {&CSymbolMgr::SetLayerFilter, L"", CSymbolContext::kLayer, L"ALL", false},
      {&CSymbolMgr::SetApplicationFilter, L"QTV", CSymbolContext::kApplication, L"QTV", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(fw::WideToUtf8(step.stored));
    // Lowered by hand before each step, since the flag starts out true and would hide whether the
    // setter raised it.
    mgr_.filtersChanged = false;
    (mgr_.*step.set)(step.text);
    EXPECT_EQ(mgr_.context->PathFilter[step.position], step.stored);
    EXPECT_EQ(mgr_.filtersChanged, step.raised);
  }
}

TEST_F(SymbolMgrTest, CanonicalDataPathAndItemSymbols) {
  ASSERT_EQ(Initialize(), 0);
  const std::wstring cone = L"QTV\\Incident\\Symbols\\Traffic\\Traffic Cone\\cone.dra";
  const auto instance = mgr_.dictionary.GetSymbolInstance(cone);
  // Only the file name is carried over; the groups of the catalogue path do not appear in the data
  // path.
  EXPECT_EQ(mgr_.GetCanonicalSymbolDataPath(instance),
            mgr_.context->SymbolFolderIn + L"\\Data\\Canonical\\cone.dra");
  EXPECT_EQ(mgr_.GetCanonicalSymbolDataPath(CSymbolInstance::Create()), L"");
  ItemSymbolMap map;
  map.emplace(4, std::make_pair(L"n", cone));
  map.emplace(4, std::make_pair(L"n", L"QTV\\missing"));
  map.emplace(5, std::make_pair(L"n", cone));
  std::vector<SymbolInstancePtr> out{CSymbolInstance::Create()};
  mgr_.GetTreeItemSymbols(4, map, out);
  // The list is appended to, not replaced: the instance already there stays and item 4 adds the
  // cone. The path QTV\missing has no catalogue entry and adds nothing, and item 5 is not asked
  // for.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], instance);
}

}  // namespace
}  // namespace symbols_symbol_mgr_test
