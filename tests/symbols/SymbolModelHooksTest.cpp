// The model's symbol hooks over a manager's catalogue: the display text of a path is its entry's
// symbol text; the SVG editor's settings get the inactive collections and regions; the removal
// takes only the manager's own installation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/SymbolHooks.h"
#include "settings/EditorSymbolHooks.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolMgr.h"
#include "symbols/SymbolModelHooks.h"

namespace symbols_symbol_model_hooks_test {
namespace {

// Puts entries straight into a manager's catalogue, installs the hooks and calls them through the
// global SymbolHooks and EditorSymbolHooks objects. Those objects are shared by the whole process,
// so an installed function outlasts its test unless it is taken away. The functions read the
// manager's data at each call and do not keep a copy.
const std::wstring kNorth = L"QTV\\Incident\\Symbols\\Arrows\\North Arrow\\north-arrow.dra";
const std::wstring kTree = L"QTV\\Incident\\Symbols\\Site\\Tree\\tree.dra";

class SymbolModelHooksTest : public ::testing::Test {
 protected:
  SymbolModelHooksTest() {
    Add(mgr_, kNorth, L"N");
    Add(mgr_, kTree, L"");
  }
  // Runs before mgr_ is destroyed, and also when an ASSERT ended the test early, so displayText
  // does not go on referring to a manager that is gone.
  ~SymbolModelHooksTest() override { SymbolHooks::Get().displayText = nullptr; }

  static void Add(CSymbolMgr& mgr, const std::wstring& path, const std::wstring& text) {
    auto symbol = std::make_shared<CSymbol>();
    // Takes what follows the last backslash. Without one, rfind gives npos, adding 1 wraps to 0,
    // and the whole path is used.
    symbol->Filename = path.substr(path.rfind(L'\\') + 1);
    symbol->SymbolText = text;
    // The prefix keeps the name non-empty even for an empty text, since SetName logs an error for
    // an empty name.
    symbol->SetName(L"Name " + text);
    mgr.dictionary.catalogue[path] = std::make_shared<CSymbolInstance>(symbol, path);
  }
  // Call it only while a display text function is installed.
  static std::wstring Ask(const std::wstring& path) { return SymbolHooks::Get().displayText(path); }

  CSymbolMgr mgr_;
};

TEST_F(SymbolModelHooksTest, DisplayTextIsTheEntrysSymbolText) {
  InstallSymbolHooks(mgr_);
  ASSERT_TRUE(SymbolHooks::Get().displayText);
  struct Case {
    const char* name;
    std::wstring path;
    const wchar_t* expected;
  };
  // A missing entry and an entry with an empty text both answer with an empty string, so the
  // caller cannot tell them apart. Lookup is case-sensitive: north arrow does not find North
  // Arrow.
  const Case cases[] = {
      {"entry with a text", kNorth, L"N"},
      {"entry with an empty text", kTree, L""},
      {"no entry", L"QTV\\Incident\\Symbols\\Site\\Bush\\bush.dra", L""},
      {"the path compared with its case",
       L"QTV\\Incident\\Symbols\\Arrows\\north arrow\\north-arrow.dra", L""},
      {"no path", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ask(c.path), c.expected);
  }
  // The answers follow the catalogue as it is when asked.
  mgr_.dictionary.catalogue.at(kTree)->Symbol->SymbolText = L"Tree";
  EXPECT_EQ(Ask(kTree), L"Tree");
}

TEST_F(SymbolModelHooksTest, RemovalTakesOnlyTheManagersOwnHooks) {
  CSymbolMgr other;
  Add(other, kNorth, L"North");
  InstallSymbolHooks(mgr_);
  // The hooks belong to mgr_, so removing them for another manager changes nothing.
  RemoveSymbolHooks(other);
  ASSERT_TRUE(SymbolHooks::Get().displayText);
  EXPECT_EQ(Ask(kNorth), L"N");

  // A second installation replaces the first without a removal in between; from here on mgr_ is no
  // longer the owner.
  InstallSymbolHooks(other);
  EXPECT_EQ(Ask(kNorth), L"North");
  RemoveSymbolHooks(mgr_);
  EXPECT_EQ(Ask(kNorth), L"North");
  RemoveSymbolHooks(other);
  EXPECT_FALSE(SymbolHooks::Get().displayText);
  EXPECT_FALSE(EditorSymbolHooks::Get().excludedCollectionIds);
  EXPECT_FALSE(EditorSymbolHooks::Get().excludedRegionIds);
}

TEST_F(SymbolModelHooksTest, TheEditorSettingsGetTheInactiveIds) {
  const auto collection = [](const wchar_t* id, bool active) {
    auto made = std::make_shared<CSymbolCollection>(id);
    made->Active = active;
    return made;
  };
  // Two separate objects share the id B, and the result lists B twice: the collections keep both
  // and the hook does not merge them. The active A is left out.
  mgr_.collections->insert(collection(L"B", false));
  mgr_.collections->insert(collection(L"A", true));
  mgr_.collections->insert(collection(L"B", false));
  // Left as constructed: a new region is inactive and thus excluded.
  auto region = std::make_shared<CSymbolRegion>(L"MS-Metric");
  mgr_.regions->insert(region);
  InstallSymbolHooks(mgr_);
  const EditorSymbolHooks& hooks = EditorSymbolHooks::Get();
  EXPECT_EQ(hooks.excludedCollectionIds(), (std::vector<std::wstring>{L"B", L"B"}));
  EXPECT_EQ(hooks.excludedRegionIds(), std::vector<std::wstring>{L"MS-Metric"});
  // Asked when the settings are built, so a change shows at once.
  region->Active = true;
  EXPECT_TRUE(hooks.excludedRegionIds().empty());
  // Also takes away the two editor functions, which read mgr_, before the fixture destroys it.
  RemoveSymbolHooks(mgr_);
}

}  // namespace
}  // namespace symbols_symbol_model_hooks_test
