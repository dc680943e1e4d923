// Tests of the settings store on a real profile file: what is cached and what is not, writes,
// failed writes, cache snapshots, and the unit-name table.
#include "settings/KVSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/ConfigMgr.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_kv_settings_test {
namespace {

// Reads in binary mode so that line ends are compared exactly as written. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(fw::WideToUtf8(path)), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class KVSettingsTest : public ::testing::Test {
 protected:
  // The profile path is process-wide and outlives the fixture, so it is cleared here; otherwise
  // the next test would start with a path into this test's tree.
  void TearDown() override { fw::Profile::SetPath(L""); }

  // Writes the profile file and makes it the current profile.
  std::wstring UseProfile(const std::string& content) {
    profile_ = tree_.WriteFile("app.ini", content);
    fw::Profile::SetPath(profile_);
    return profile_;
  }
  // Changes the file without the store knowing.
  void EditBehindTheStore(const std::string& content) { tree_.WriteFile("app.ini", content); }
  // Returns a map by value, so the result stays valid after the temporary snapshot pointer is gone
  // and later store calls do not change it.
  CKVSettings::CacheMap Cache() const { return *settings_.CopyCache(); }

  test::TempTree tree_;
  std::wstring profile_;
  CKVSettings settings_;
};

TEST_F(KVSettingsTest, PresentKeyIsCachedAndKeepsItsValueAfterOutsideEdits) {
  UseProfile("[Export]\nPPI=300\n");
  EXPECT_EQ(settings_.GetInt(L"Export", L"PPI", 150), 300);
  // GetInt caches the text "300" and not the number, which lets GetString below answer from the
  // same entry.
  EXPECT_EQ(Cache(), (CKVSettings::CacheMap{{CKVSettings::CacheKey(L"Export", L"PPI"), L"300"}}));
  EditBehindTheStore("[Export]\nPPI=600\n");
  EXPECT_EQ(IniReadInt(L"Export", L"PPI", 150), 600);  // the file itself is read again
  EXPECT_EQ(settings_.GetInt(L"Export", L"PPI", 150), 300);
  EXPECT_EQ(settings_.GetString(L"Export", L"PPI", L""), L"300");
}

TEST_F(KVSettingsTest, AbsentKeyIsNotCachedUntilWritten) {
  const auto path = UseProfile("[Export]\nPPI=300\n");
  // The caller's default is returned but not remembered. If it were cached, a later call with
  // another default would get 7 back.
  EXPECT_EQ(settings_.GetInt(L"Export", L"Width", 7), 7);
  EXPECT_EQ(settings_.GetString(L"Export", L"Width", L"seven"), L"seven");
  EXPECT_EQ(settings_.GetString(L"Missing", L"Width", L""), L"");
  EXPECT_TRUE(Cache().empty());

  EXPECT_TRUE(settings_.WriteInt(L"Export", L"Width", 9));
  EXPECT_EQ(ReadBytes(path), "[Export]\nPPI=300\nWidth=9\n");
  EditBehindTheStore("[Export]\nWidth=1\n");
  // The file now says 1 and the default is 7, so 9 can only come from the entry that WriteInt left
  // in the cache.
  EXPECT_EQ(settings_.GetInt(L"Export", L"Width", 7), 9);
}

TEST_F(KVSettingsTest, EmptyAndSentinelValuesAreNeverCached) {
  struct Case {
    const char* value;
    const wchar_t* stringResult;
    int intResult;
  };
  const Case cases[] = {
      {"", L"dflt", 150},
      {"\"\"", L"dflt", 150},  // empty once the quotes are gone
      {"%*%", L"%*%", 0},      // present, but the presence probe cannot tell it apart
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // A new store for each row keeps an entry cached by one row from answering for the next.
    CKVSettings settings;
    UseProfile(std::string("[Export]\nPPI=") + c.value + "\n");
    EXPECT_EQ(settings.GetString(L"Export", L"PPI", L"dflt"), c.stringResult);
    EXPECT_EQ(settings.GetStdString(L"Export", L"PPI", L"dflt"), c.stringResult);
    // For "%*%" GetInt gives 0 and not the default 150: the text counts as present but holds no
    // number. The two empty forms count as absent and give 150.
    EXPECT_EQ(settings.GetInt(L"Export", L"PPI", 150), c.intResult);
    EXPECT_TRUE(settings.CopyCache()->empty());
    EditBehindTheStore("[Export]\nPPI=5\n");
    // Since nothing was cached, the edited file is read and its 5 comes through; a cached value
    // would have hidden the edit.
    EXPECT_EQ(settings.GetInt(L"Export", L"PPI", 150), 5);
  }
}

TEST_F(KVSettingsTest, ValuesWrittenInThisRunComeFromTheCache) {
  struct Case {
    const wchar_t* written;
    const wchar_t* stringDefault;
    const wchar_t* stringResult;
    int intResult;
  };
  // GetInt takes the leading number, so "12 ft" gives 12 and "-40" gives -40. Text without one,
  // such as "abc", gives 0, while empty text gives the caller's default of 150.
  const Case cases[] = {
      {L"", L"dflt", L"dflt", 150},  // an empty cached text is absent for GetInt too
      {L"", L"", L"", 150},         {L"12 ft", L"", L"12 ft", 12},
      {L"abc", L"", L"abc", 0},     {L"-40", L"x", L"-40", -40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.written));
    CKVSettings settings;
    UseProfile("[Export]\nLength=1\n");
    EXPECT_TRUE(settings.WriteString(L"Export", L"Length", c.written));
    // 77 appears in no expected result, so any fall back to the file would show. That covers the
    // empty text too: it leads to the default without a second look at the file.
    EditBehindTheStore("[Export]\nLength=77\n");
    EXPECT_EQ(settings.GetString(L"Export", L"Length", c.stringDefault), c.stringResult);
    EXPECT_EQ(settings.GetInt(L"Export", L"Length", 150), c.intResult);
  }
}

TEST_F(KVSettingsTest, NonNumberReadsAsZeroAndIsCached) {
  UseProfile("[Export]\nPPI=high\n");
  EXPECT_EQ(settings_.GetInt(L"Export", L"PPI", 150), 0);
  // The cache holds the converted number and not the word "high", so what is stored for a key
  // depends on which getter found it first.
  EXPECT_EQ(Cache().at(CKVSettings::CacheKey(L"Export", L"PPI")), L"0");
}

TEST_F(KVSettingsTest, CacheKeysIgnoreCaseAndKeepSectionAndKeyApart) {
  UseProfile("[Export]\nPPI=300\n[AB]\nC=1\n[A]\nBC=2\n");
  EXPECT_EQ(CKVSettings::CacheKey(L"Export", L"PPI"), CKVSettings::CacheKey(L"export", L"ppi"));
  // Case folding must reach beyond ASCII: Ä and Σ have to match their small letters as well.
  EXPECT_EQ(CKVSettings::CacheKey(L"ÄRGER", L"ΣΙΓΜΑ"), CKVSettings::CacheKey(L"ärger", L"σιγμα"));
  // Joined without a boundary, both pairs would read ABC and share one entry, so one setting would
  // return the value of the other.
  EXPECT_NE(CKVSettings::CacheKey(L"AB", L"C"), CKVSettings::CacheKey(L"A", L"BC"));

  EXPECT_EQ(settings_.GetInt(L"AB", L"C", 0), 1);
  EXPECT_EQ(settings_.GetInt(L"A", L"BC", 0), 2);
  EXPECT_EQ(settings_.GetInt(L"export", L"ppi", 150), 300);
  EXPECT_TRUE(settings_.WriteInt(L"Export", L"PPI", 600));
  EXPECT_EQ(settings_.GetInt(L"export", L"ppi", 150), 600);
  // The three entries are AB/C, A/BC and Export/PPI. Writing with different letter case replaced
  // the Export entry instead of adding a fourth.
  EXPECT_EQ(Cache().size(), 3u);
}

TEST_F(KVSettingsTest, LongValuesAreCutTo4095Characters) {
  UseProfile("[Notes]\nText=" + std::string(5000, 'n') + "\n");
  // Of the 5000 characters the last 905 are dropped without an error. The store caches the
  // shortened text, so the cut is the same on later reads.
  EXPECT_EQ(IniReadString(L"Notes", L"Text", L""), std::wstring(4095, L'n'));
  EXPECT_EQ(settings_.GetString(L"Notes", L"Text", L""), std::wstring(4095, L'n'));
  EXPECT_EQ(Cache().at(CKVSettings::CacheKey(L"Notes", L"Text")).size(), 4095u);
}

TEST_F(KVSettingsTest, MergeCacheChangesOnlyTheGivenEntriesAndNotTheFile) {
  const std::string content = "[A]\nx=1\ny=2\n";
  const auto path = UseProfile(content);
  EXPECT_EQ(settings_.GetInt(L"A", L"x", 0), 1);
  EXPECT_EQ(settings_.GetInt(L"A", L"y", 0), 2);
  // Taken before the merge, so that the size check below can show whether later changes reach a
  // snapshot already handed out.
  const auto snapshot = settings_.CopyCache();

  // The entries carry keys already built with CacheKey. Here x replaces its cached value, z is
  // new, and y, which is not listed, keeps its 2.
  settings_.MergeCache(
      {{CKVSettings::CacheKey(L"A", L"x"), L"10"}, {CKVSettings::CacheKey(L"A", L"z"), L"30"}});
  EXPECT_EQ(Cache(), (CKVSettings::CacheMap{{CKVSettings::CacheKey(L"A", L"x"), L"10"},
                                            {CKVSettings::CacheKey(L"A", L"y"), L"2"},
                                            {CKVSettings::CacheKey(L"A", L"z"), L"30"}}));
  EXPECT_EQ(snapshot->size(), 2u);  // the copy is not a view
  // The file has no z, so this 30 is served from the merged entry alone.
  EXPECT_EQ(settings_.GetInt(L"A", L"z", 0), 30);
  EXPECT_EQ(ReadBytes(path), content);
}

TEST_F(KVSettingsTest, FailedWriteIsLoggedAndNotCached) {
  ASSERT_TRUE(Log::Initialize(Log::GetLogger(), tree_.Path("logs"), L""));
  UseProfile("[Export]\nPPI=300\n");
  // Puts 300 in the cache first, so that the failed write of 600 has an older value it could
  // wrongly replace.
  EXPECT_EQ(settings_.GetInt(L"Export", L"PPI", 150), 300);
  tree_.WriteFile("plain.txt", "a file, not a folder");
  // The parent of this path is a regular file, so the profile cannot be created whatever rights
  // the user running the tests has.
  const std::wstring badPath = tree_.Path("plain.txt/app.ini");
  fw::Profile::SetPath(badPath);

  struct Case {
    const char* scope;
    const wchar_t* key;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // store is passed in as an argument.
    bool (*write)(CKVSettings&, const wchar_t* key);
  };
  const Case cases[] = {
      {"CKVSettings::WriteInt", L"PPI",
       [](CKVSettings& s, const wchar_t* key) { return s.WriteInt(L"Export", key, 600); }},
      {"CKVSettings::WriteString", L"Width",
       [](CKVSettings& s, const wchar_t* key) { return s.WriteString(L"Export", key, L"8"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    EXPECT_FALSE(c.write(settings_, c.key));
    // Both rows log to the same place, so the scope name picks out the line of this write. Exactly
    // one line is expected, naming section, key and path.
    const auto lines = test::LogLinesContaining(std::string(c.scope) + " (");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("[ERR ]")) << lines[0];
    for (const std::string& part :
         {std::string("Export"), fw::WideToUtf8(c.key), fw::WideToUtf8(badPath)})
      EXPECT_NE(lines[0].find(part), std::string::npos) << part << " missing in " << lines[0];
  }
  EXPECT_EQ(Cache(), (CKVSettings::CacheMap{{CKVSettings::CacheKey(L"Export", L"PPI"), L"300"}}));
  EXPECT_EQ(settings_.GetInt(L"Export", L"PPI", 150), 300);
  // Width was never cached and the current path has no readable file, so the default comes back;
  // an "8" here would mean that the failed write had been kept.
  EXPECT_EQ(settings_.GetString(L"Export", L"Width", L"none"), L"none");
}

TEST_F(KVSettingsTest, WithoutAProfileReadsGiveDefaultsAndWritesFail) {
  // An empty path stands for no profile. Writes must then report failure, and the store must not
  // cache them, or it would serve values that were never saved.
  fw::Profile::SetPath(L"");
  EXPECT_EQ(IniReadInt(L"A", L"x", 4), 4);
  EXPECT_EQ(IniReadString(L"A", L"x", L"d"), L"d");
  EXPECT_FALSE(IniWriteInt(L"A", L"x", 1));
  EXPECT_FALSE(IniWriteString(L"A", L"x", L"1"));
  EXPECT_EQ(settings_.GetInt(L"A", L"x", 4), 4);
  EXPECT_FALSE(settings_.WriteInt(L"A", L"x", 1));
  EXPECT_FALSE(settings_.WriteString(L"A", L"x", L"1"));
  EXPECT_TRUE(Cache().empty());
}

TEST_F(KVSettingsTest, ReadsUseTheProfilePathCurrentAtEachCall) {
  const auto first = tree_.WriteFile("first.ini", "[A]\n");
  const auto second = tree_.WriteFile("second.ini", "[A]\nx=2\n");
  fw::Profile::SetPath(first);
  EXPECT_EQ(settings_.GetInt(L"A", L"x", 0), 0);
  fw::Profile::SetPath(second);
  // This works because the miss in the first file was not cached. Had the default 0 been stored,
  // the value 2 in the second file would stay hidden.
  EXPECT_EQ(settings_.GetInt(L"A", L"x", 0), 2);
  EXPECT_TRUE(IniWriteInt(L"A", L"y", -5));
  EXPECT_EQ(ReadBytes(second), "[A]\nx=2\ny=-5\n");
  // The write went to the current file only; the one used earlier is unchanged.
  EXPECT_EQ(ReadBytes(first), "[A]\n");
}

TEST(KVSettingsInstance, IsTheLastStoreCreatedAndNotYetDestroyed) {
  // Remembers whichever store is current, possibly none, so the last check does not depend on what
  // ran before.
  CKVSettings* const before = CKVSettings::Instance();
  {
    CConfigMgr config;
    EXPECT_EQ(CKVSettings::Instance(), &config.Settings());
    {
      CKVSettings inner;
      EXPECT_EQ(CKVSettings::Instance(), &inner);
    }
    // Destroying the inner store makes the one before it current again, so nested stores behave
    // like a stack.
    EXPECT_EQ(CKVSettings::Instance(), &config.Settings());
  }
  EXPECT_EQ(CKVSettings::Instance(), before);
}

TEST(KVSettingsUnits, TableHoldsTheUnitNamesInParserOrder) {
  CKVSettings settings;
  // Each pair is a unit name and its kind, and several spellings share a kind: IN, INCH and the
  // double quote are all 4. Comparing vectors makes a changed order fail as well as a changed row.
  const std::vector<std::pair<std::wstring, int>> expected = {
      {L"IN", 4},    {L"INCH", 4}, {L"\"", 4},  {L"FT", 2},         {L"FOOT", 2},
      {L"FEET", 2},  {L"'", 2},    {L"CM", 5},  {L"CENTIMETER", 5}, {L"M", 3},
      {L"METER", 3}, {L"PT", 6},   {L"PTS", 6}, {L"POINT", 6},
  };
  std::vector<std::pair<std::wstring, int>> actual;
  for (const auto& unit : settings.UnitNames()) actual.emplace_back(unit->name, unit->kind);
  EXPECT_EQ(actual, expected);
  // These are the three names of kind 6, in the same order as in the full table.
  EXPECT_EQ(settings.PointNames(), (std::vector<std::wstring>{L"PT", L"PTS", L"POINT"}));
  settings.InitUnitNames();  // rebuilds, does not append
  EXPECT_EQ(settings.UnitNames().size(), expected.size());
}

}  // namespace
}  // namespace settings_kv_settings_test
