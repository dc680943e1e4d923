// The favourites dictionary: the first copy of the shipped default, the user's file kept, the
// reader's rules, the file written in sorted order, and the modified flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Log.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolFilterDictionary.h"
#include "symbols/SymbolTestFiles.h"

namespace symbols_symbol_favorites_test {
namespace {

using symbols_test::Fixture;
using symbols_test::ReadBytes;

// The narrow text goes into the XML files and the wide one into lookups. Both must spell the same
// path, or the Contains checks fail.
constexpr const char* kCone = "QTV\\Site\\Symbols\\Traffic\\Cone\\cone.dra";
constexpr const wchar_t* kConePath = L"QTV\\Site\\Symbols\\Traffic\\Cone\\cone.dra";
constexpr const wchar_t* kCarPath = L"QTV\\Site\\Symbols\\Vehicles\\Car\\car.dra";

// Wraps the given elements in the nesting the reader looks for. The text is inserted unescaped, so
// a test can pass any elements, not only filters.
std::string FavoritesFile(const std::string& filters) {
  return "<SymbolFilter><FilterList>" + filters + "</FilterList></SymbolFilter>";
}

class SymbolFavoritesTest : public ::testing::Test {
 protected:
  // Sets the two folders directly and initializes only the favourites, without the context's own
  // Initialize. Favourites are read during this call, so a test must write its files beforehand.
  // Passing false leaves the shared folder empty, so there is no place to take a default from.
  void Initialize(bool shared = true) {
    context_.CommonAppDataFolder = shared ? temp_.MakeDir("shared") : std::wstring();
    context_.UserAppDataFolder = temp_.MakeDir("user");
    context_.Favorites.Initialize(context_);
  }
  std::wstring UserFile() const { return temp_.Path("user/SymbolFavorites.xml"); }

  // Declared before context_ and so destroyed after it: a dictionary with pending changes writes
  // its file when it is destroyed and still needs the folder then.
  test::TempTree temp_;
  CSymbolContext context_{std::make_shared<CSymbolConfig>()};
};

// The user folder starts without a file. The default is copied byte for byte, and the entries are
// available after the same call.
TEST_F(SymbolFavoritesTest, FirstStartCopiesTheDefault) {
  temp_.WriteFile("shared/DefaultSymbolFavorites.xml",
                  FavoritesFile(std::string("<Filter>") + kCone + "</Filter>"));
  test::LogCapture log;
  Initialize();
  EXPECT_TRUE(context_.Favorites.Contains(kConePath));
  EXPECT_EQ(context_.UserSymbolFavoritesFilepath, temp_.Path("user") + L"\\SymbolFavorites.xml");
  EXPECT_EQ(ReadBytes(UserFile()), ReadBytes(temp_.Path("shared/DefaultSymbolFavorites.xml")));
  EXPECT_EQ(
      log.Count(Log::kInf, "CSymbolFilterDictionary::Initialize", "Favorites dictionary loaded: "),
      1);
}

// The mere presence of a user file stops the copy, even when it can't be parsed. The result is an
// empty dictionary with one error, not the cone from the default, and the user's bytes stay on
// disk.
TEST_F(SymbolFavoritesTest, TheUserFileIsNeverReplaced) {
  temp_.WriteFile("shared/DefaultSymbolFavorites.xml",
                  FavoritesFile(std::string("<Filter>") + kCone + "</Filter>"));
  temp_.WriteFile("user/SymbolFavorites.xml", "not xml at all");
  test::LogCapture log;
  Initialize();
  EXPECT_TRUE(context_.Favorites.Entries().empty());
  EXPECT_EQ(ReadBytes(UserFile()), "not xml at all");
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolFilterDictionary::Load", "XML parser load error: "), 1);
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolFilterDictionary::Initialize",
                      "Favorites dictionary not loaded: "),
            1);
}

TEST_F(SymbolFavoritesTest, WithoutASharedFolderNoDefaultIsLookedFor) {
  // A default at the file system's root would be found by the bare name.
  test::LogCapture log;
  Initialize(false);
  EXPECT_TRUE(context_.Favorites.Entries().empty());
  // Nothing is written either: an empty dictionary alone doesn't create the user's file.
  EXPECT_FALSE(std::filesystem::exists(fw::ToPosixPath(UserFile())));
  // A new user without favourites is no error.
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
  EXPECT_EQ(log.Count(Log::kInf, "CSymbolFilterDictionary::Load", "No favourites file yet: "), 1);
}

// Repeated filters collapse into one entry and other elements are skipped. An empty Filter still
// counts as an entry. The root's name is not checked, but filters must stand inside a FilterList;
// without one the result is still 0, with no entries.
TEST_F(SymbolFavoritesTest, ReaderRules) {
  struct Case {
    const char* name;
    std::string text;
    int result;
    std::size_t entries;
  };
  const Case cases[] = {
      {"duplicate", FavoritesFile("<Filter>a</Filter><Other>b</Other><Filter>a</Filter>"), 0, 1},
      {"emptyList", FavoritesFile(""), 0, 0},
      {"emptyFilter", FavoritesFile("<Filter/>"), 0, 1},
      {"otherRoot", "<Root><FilterList><Filter>a</Filter></FilterList></Root>", 0, 1},
      {"noFilterList", "<SymbolFilter><Filter>a</Filter></SymbolFilter>", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSymbolFilterDictionary dictionary(CSymbolFilterDictionary::kFavorites);
    context_.UserSymbolFavoritesFilepath = temp_.WriteFile("user/SymbolFavorites.xml", c.text);
    dictionary.Initialize(context_);
    // Initialize has already read the file once, so this second read also shows that loading again
    // doesn't add to the count.
    EXPECT_EQ(dictionary.Load(), c.result);
    EXPECT_EQ(dictionary.Entries().size(), c.entries);
  }
}

TEST_F(SymbolFavoritesTest, LetterCaseCounts) {
  temp_.WriteFile("user/SymbolFavorites.xml",
                  FavoritesFile(std::string("<Filter>") + kCone + "</Filter>"));
  Initialize();
  // Only the first component differs in letter case, and that is enough to miss.
  EXPECT_FALSE(context_.Favorites.Contains(L"qtv\\Site\\Symbols\\Traffic\\Cone\\cone.dra"));
}

// The car is added first but sorts last, since Traffic comes before Vehicles. The comparison with
// the fixture therefore fails if entries are written in the order they were added.
TEST_F(SymbolFavoritesTest, SavedInSortedOrderByteForByte) {
  Initialize();
  context_.Favorites.Add(kCarPath);
  context_.Favorites.Add(kConePath);
  ASSERT_TRUE(context_.Favorites.Save());
  EXPECT_EQ(ReadBytes(UserFile()), ReadBytes(Fixture("SymbolFavoritesSorted.xml")));
  // And read back as written.
  EXPECT_EQ(context_.Favorites.Load(), CSymbolFilterDictionary::kLoaded);
  // Still two entries, because the reload doesn't duplicate those already held.
  EXPECT_EQ(context_.Favorites.Entries().size(), 2u);
}

// Removing a path that isn't listed leaves the flag alone, while adding sets it even if the path
// is already there. The last removal names a listed path and so does set it.
TEST_F(SymbolFavoritesTest, ModifiedFlag) {
  temp_.WriteFile("user/SymbolFavorites.xml",
                  FavoritesFile(std::string("<Filter>") + kCone + "</Filter>"));
  Initialize();
  context_.Favorites.Remove(kCarPath);
  EXPECT_FALSE(context_.Favorites.IsModified());
  context_.Favorites.Add(kConePath);  // already listed
  EXPECT_TRUE(context_.Favorites.IsModified());
  ASSERT_TRUE(context_.Favorites.Save());
  context_.Favorites.Remove(kConePath);
  EXPECT_TRUE(context_.Favorites.IsModified());
}

TEST_F(SymbolFavoritesTest, PendingChangesAreSavedAtTheEnd) {
  context_.UserAppDataFolder = temp_.MakeDir("user");
  {
    // The inner scope ends the dictionary's life before the file is read. Save is never called, so
    // the car can reach the file only through the destructor.
    CSymbolFilterDictionary dictionary(CSymbolFilterDictionary::kFavorites);
    dictionary.Initialize(context_);
    dictionary.Add(kCarPath);
  }
  EXPECT_NE(ReadBytes(UserFile()).find("car.dra"), std::string::npos);
}

// A valid favourites file is in place, so the empty entries come from the refused kind and not
// from a missing file. No file path is taken over either.
TEST_F(SymbolFavoritesTest, OtherKindsAreRefused) {
  temp_.WriteFile("user/SymbolFavorites.xml",
                  FavoritesFile(std::string("<Filter>") + kCone + "</Filter>"));
  context_.UserAppDataFolder = temp_.Path("user");
  test::LogCapture log;
  CSymbolFilterDictionary second(1);
  second.Initialize(context_);
  EXPECT_TRUE(second.Entries().empty());
  EXPECT_TRUE(second.FilePath().empty());
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolFilterDictionary::Initialize",
                      "Invalid symbol filter dictionary type"),
            1);
}

}  // namespace
}  // namespace symbols_symbol_favorites_test
