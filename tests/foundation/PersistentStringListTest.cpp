// Tests of the persistent string list over its key file: opening the key, load order, saving
// and the records of failed saves.
#include "foundation/PersistentStringList.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace foundation_persistent_string_list_test {
namespace {

using Values = std::vector<std::pair<std::wstring, std::wstring>>;
using Items = std::vector<std::wstring>;

// GoogleTest builds a new fixture object for each test, so each starts with its own tree and no
// key file. The helpers share one location: the path in WriteKeyFile must stay the same as the one
// in KeyPath, or tests would prepare one file and open another.
class PersistentStringListTest : public ::testing::Test {
 protected:
  std::wstring KeyPath() const { return tree_.Path("config/Pyrelta 8.0/RecentFolders.ini"); }

  void WriteKeyFile(std::string_view content) {
    tree_.WriteFile("config/Pyrelta 8.0/RecentFolders.ini", content);
  }
  std::string ReadKeyFile() const {
    // A missing file reads as an empty string here, the same as an empty one.
    std::ifstream in(fw::ToPosixPath(KeyPath()), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // A list holding the key of the file.
  PersistentStringList OpenList() {
    PersistentStringList list;
    auto key = PersistentStringList::CreateRegistryKey(KeyPath(), L"RecentFolders");
    // ASSERT_TRUE can't be used in a function that returns a value, so a failure is recorded and
    // the list is returned without a key.
    EXPECT_TRUE(key.has_value());
    if (key) list.SetRegistryKey(*key);
    return list;
  }
  static Values Enumerate(const PersistentStringList& list) {
    Values values;
    // Pairs are kept in the order of the calls, so comparing the result checks the enumeration
    // order as well as the content.
    list.EnumRegistryValues([&](const std::wstring& name, const std::wstring& text) {
      values.emplace_back(name, text);
    });
    return values;
  }
  static Items Loaded(PersistentStringList& list) {
    list.LoadFromRegistry();
    return Items(list.begin(), list.end());
  }

  test::TempTree tree_;
};

TEST_F(PersistentStringListTest, CreateRegistryKeyMakesTheFileAndKeepsAnExistingOne) {
  // Starting from -1 shows that a success writes 0 into the variable rather than leaving it alone.
  int error = -1;
  auto key = PersistentStringList::CreateRegistryKey(KeyPath(), L"RecentFolders", &error);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(error, 0);
  EXPECT_EQ(key->path, KeyPath());
  EXPECT_EQ(key->section, L"RecentFolders");
  EXPECT_EQ(ReadKeyFile(), "[RecentFolders]\n");

  // The second call finds a file with a value in it and must not reset it to the bare section
  // line.
  WriteKeyFile("[RecentFolders]\n0=C:\\cases\\\n");
  ASSERT_TRUE(PersistentStringList::CreateRegistryKey(KeyPath(), L"RecentFolders").has_value());
  EXPECT_EQ(ReadKeyFile(), "[RecentFolders]\n0=C:\\cases\\\n");
}

TEST_F(PersistentStringListTest, CreateRegistryKeyFailsBelowAFile) {
  tree_.WriteFile("blocker", "x");
  // Here the start value is 0, so a non-zero value afterwards must come from the failed call.
  int error = 0;
  EXPECT_FALSE(PersistentStringList::CreateRegistryKey(tree_.Path("blocker/key.ini"), L"K", &error)
                   .has_value());
  EXPECT_NE(error, 0);
}

TEST_F(PersistentStringListTest, LoadOrderAndWhatIsDropped) {
  struct Case {
    const char* name;
    std::string file;
    Items items;
  };
  // Names made of digits are ordered by value: as text, "10" would come before "2" and "007"
  // before "1". Other names follow in file order. The section name is matched without regard to
  // case, and a value starts right after the first '=', with its blanks kept.
  const Case cases[] = {
      {"numeric order, not storage order",
       "[RecentFolders]\n0=a\n1=b\n10=k\n2=c\n3=d\n4=e\n5=f\n6=g\n7=h\n8=i\n9=j\n",
       {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j", L"k"}},
      {"other names after the numbers, as stored",
       "[RecentFolders]\nzeta=z\n1=b\nalpha=y\n0=a\n",
       {L"a", L"b", L"z", L"y"}},
      {"leading zeros compare by value",
       "[RecentFolders]\n10=ten\n007=seven\n",
       {L"seven", L"ten"}},
      {"empty values are dropped", "[RecentFolders]\n0=a\n1=\n2=c\n", {L"a", L"c"}},
      {"other sections are not the key",
       "[Other]\n0=x\n[recentfolders]\n1=b\n[More]\n2=y\n",
       {L"b"}},
      {"byte-order mark and CRLF", "\xEF\xBB\xBF[RecentFolders]\r\n0=a\r\n1=b\r\n", {L"a", L"b"}},
      {"a repeated name keeps its first value", "[RecentFolders]\n0=a\n0=b\n", {L"a"}},
      {"the text after the first '=' is kept as is",
       "[RecentFolders]\n 3 = C:\\a=b \n",
       {L" C:\\a=b "}},
      {"lines without '=' and lines before the section",
       "0=x\n[RecentFolders]\nnoise\n0=a\n",
       {L"a"}},
      {"UTF-8 text", "[RecentFolders]\n0=C:\\F\xC3\xA4lle\\\n", {L"C:\\F\u00E4lle\\"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteKeyFile(c.file);
    PersistentStringList list = OpenList();
    // The extra item shows that loading replaces the list's content instead of adding to it.
    list.push_back(L"stale");
    EXPECT_EQ(Loaded(list), c.items);
  }
}

TEST_F(PersistentStringListTest, EnumerationGivesNamesAndTexts) {
  WriteKeyFile("[RecentFolders]\nhand=x\n1=\n0=a\n");
  const PersistentStringList list = OpenList();
  // The empty value "1" is reported here although a load drops it, so leaving out empty values is
  // the load's doing, not the enumeration's.
  EXPECT_EQ(Enumerate(list), (Values{{L"0", L"a"}, {L"1", L""}, {L"hand", L"x"}}));
}

TEST_F(PersistentStringListTest, EmptyCallbackThrowsEvenWithoutKey) {
  PersistentStringList list;
  // Neither list has a value to report, so the exception can't come from calling the function for
  // one: the empty callback is refused up front.
  EXPECT_THROW(list.EnumRegistryValues({}), std::bad_function_call);
  EXPECT_THROW(OpenList().EnumRegistryValues(nullptr), std::bad_function_call);
}

TEST_F(PersistentStringListTest, KeyThatCannotBeReadLoadsNothing) {
  PersistentStringList withoutKey;
  withoutKey.push_back(L"stale");
  EXPECT_TRUE(Loaded(withoutKey).empty());

  PersistentStringList list = OpenList();
  // The key is a path and a section name, so a file that goes away after the key was made is
  // noticed at the next load. That load gives an empty list, as does a directory in the file's
  // place.
  std::filesystem::remove(fw::ToPosixPath(KeyPath()));
  EXPECT_TRUE(Loaded(list).empty());
  std::filesystem::create_directory(fw::ToPosixPath(KeyPath()));
  EXPECT_TRUE(Loaded(list).empty());
}

TEST_F(PersistentStringListTest, SaveReplacesEveryValue) {
  struct Case {
    const char* name;
    std::string before;
    Items items;
    Values after;
    Items reloaded;
  };
  // Saving names the items by position from 0 and drops all earlier names. An empty item keeps its
  // number: {a, "", c} is stored as 0=a, 1=, 2=c and loads as {a, c}, so saving that list again
  // would store c under 1.
  const Case cases[] = {
      {"three items over five values",
       "[RecentFolders]\n0=a\n1=b\n2=c\n3=d\n4=e\n",
       {L"x", L"y", L"z"},
       {{L"0", L"x"}, {L"1", L"y"}, {L"2", L"z"}},
       {L"x", L"y", L"z"}},
      {"an empty list removes every value", "[RecentFolders]\n0=a\n1=b\n", {}, {}, {}},
      {"an empty item is saved and dropped at the next load",
       "",
       {L"a", L"", L"c"},
       {{L"0", L"a"}, {L"1", L""}, {L"2", L"c"}},
       {L"a", L"c"}},
      {"a hand-written name goes",
       "[RecentFolders]\nmine=C:\\x\\\n",
       {L"C:\\y\\"},
       {{L"0", L"C:\\y\\"}},
       {L"C:\\y\\"}},
      {"eleven items keep their order",
       "",
       {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j", L"k"},
       {{L"0", L"a"},
        {L"1", L"b"},
        {L"2", L"c"},
        {L"3", L"d"},
        {L"4", L"e"},
        {L"5", L"f"},
        {L"6", L"g"},
        {L"7", L"h"},
        {L"8", L"i"},
        {L"9", L"j"},
        {L"10", L"k"}},
       {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j", L"k"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteKeyFile(c.before);
    PersistentStringList list = OpenList();
    list.assign(c.items.begin(), c.items.end());
    EXPECT_TRUE(list.SaveToRegistry());
    EXPECT_EQ(Enumerate(list), c.after);
    EXPECT_EQ(Loaded(list), c.reloaded);
  }
}

// A save that would write the bytes the key file holds leaves it alone (same inode and time;
// a refused rename would fail it); one that changes a byte replaces it.
TEST_F(PersistentStringListTest, SaveReplacesTheFileOnlyWhenItsBytesChange) {
  struct Case {
    const char* name;
    const char* before;
    Items items;
    bool replaced;
    const char* after;
  };
  const Case cases[] = {
      {"same items",
       "[RecentFolders]\n0=a\n1=b\n",
       {L"a", L"b"},
       false,
       "[RecentFolders]\n0=a\n1=b\n"},
      {"empty list of an empty key", "[RecentFolders]\n", {}, false, "[RecentFolders]\n"},
      {"same items, other layout",
       "[RecentFolders]\r\n0=a\r\n",
       {L"a"},
       true,
       "[RecentFolders]\n0=a\n"},
      {"other order",
       "[RecentFolders]\n0=a\n1=b\n",
       {L"b", L"a"},
       true,
       "[RecentFolders]\n0=b\n1=a\n"},
      {"one item more",
       "[RecentFolders]\n0=a\n",
       {L"a", L"b"},
       true,
       "[RecentFolders]\n0=a\n1=b\n"},
  };
  const auto file = fw::ToPosixPath(KeyPath());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteKeyFile(c.before);
    PersistentStringList list = OpenList();
    // A fixed time long past is set, so a file written anew during the test is sure to differ in
    // its seconds.
    const struct timespec times[2] = {{1000000000, 5}, {1000000000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    list.assign(c.items.begin(), c.items.end());
    // Where no replacement is due, one would fail at the refusing hook.
    if (!c.replaced) {
      // The hook makes any rename fail, so a save that still answers true did not try to replace
      // the file.
      fw::ReplacingFile::SetTestHookBeforeRename(
          [](const std::filesystem::path&) { return false; });
    }
    EXPECT_TRUE(list.SaveToRegistry());
    // The hook is static and outlasts the list, so it has to be cleared before the next case
    // saves.
    fw::ReplacingFile::SetTestHookBeforeRename(nullptr);
    EXPECT_EQ(ReadKeyFile(), c.after);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // The new file is written beside the old one and renamed over it. Both exist at the same time,
    // so their inode numbers must differ, and an equal number means the file was left alone.
    EXPECT_EQ(after.st_ino == before.st_ino, !c.replaced);
    EXPECT_EQ(after.st_mtim.tv_sec == before.st_mtim.tv_sec, !c.replaced);
  }
}

TEST_F(PersistentStringListTest, SavedFileLayout) {
  PersistentStringList list = OpenList();
  list.assign({L"C:\\Cases\\", L"D:\\F\u00E4lle\\"});
  ASSERT_TRUE(list.SaveToRegistry());
  EXPECT_EQ(ReadKeyFile(), "[RecentFolders]\n0=C:\\Cases\\\n1=D:\\F\xC3\xA4lle\\\n");
  // Nothing is left beside the key file.
  const auto folder = fw::ToPosixPath(KeyPath()).parent_path();
  // One entry means the key file alone: the temporary file of the save is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(PersistentStringListTest, NewKeyFileFollowsTheUmaskAndASavedOneKeepsItsBits) {
  const auto file = fw::ToPosixPath(KeyPath());
  const auto mode = [&file] {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
  };
  // The two masks give different modes for a new file: 0666 & ~077 is 0600 and 0666 & ~022 is
  // 0644.
  for (const mode_t mask : {mode_t{077}, mode_t{022}}) {
    SCOPED_TRACE(mask);
    // The umask acts only when a file is created, so the file of the previous round has to go
    // first. In the first round there is none, which remove() accepts.
    std::filesystem::remove(file);
    // The umask belongs to the whole process. The old one is put back after the save, so that the
    // save too runs under the mask being tested.
    const mode_t old = ::umask(mask);
    PersistentStringList list = OpenList();
    EXPECT_EQ(mode(), 0666 & ~mask);
    // 0640 differs from both 0600 and 0644, so a save that gave the file a fresh mode instead of
    // the old bits would be seen in either round.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    list.assign({L"C:\\a\\"});
    EXPECT_TRUE(list.SaveToRegistry());
    ::umask(old);
    EXPECT_EQ(mode(), 0640u);
  }
}

TEST_F(PersistentStringListTest, WithoutKeySaveChangesNothing) {
  WriteKeyFile("[RecentFolders]\n0=a\n");
  PersistentStringList list;
  list.push_back(L"b");
  EXPECT_FALSE(list.SaveToRegistry());
  EXPECT_EQ(ReadKeyFile(), "[RecentFolders]\n0=a\n");

  PersistentStringList opened = OpenList();
  opened.push_back(L"b");
  // Closing must lead to the same state as never having had a key: the save answers false and the
  // file keeps its content.
  opened.CloseRegistryKey();
  EXPECT_FALSE(opened.GetRegistryKey().has_value());
  EXPECT_FALSE(opened.SaveToRegistry());
  EXPECT_EQ(ReadKeyFile(), "[RecentFolders]\n0=a\n");
}

TEST_F(PersistentStringListTest, UnstorableItemIsSkippedWithAWarning) {
  test::LogCapture log;
  PersistentStringList list = OpenList();
  // A value takes one line in the key file, so an item with a line break can't be stored.
  list.assign({L"a", L"two\nlines", L"c"});
  // The answer is false if even one item is left out, although the others are written.
  EXPECT_FALSE(list.SaveToRegistry());
  // The item keeps its position: the next item is still "2".
  EXPECT_EQ(Enumerate(list), (Values{{L"0", L"a"}, {L"2", L"c"}}));
  // 11 is the severity of a warning. The searched text stops at the line break, where the captured
  // record goes on to a new line.
  EXPECT_EQ(log.Count(11, "PersistentStringList::SaveToRegistry",
                      "Failed to save string with value 'two"),
            1);
  // The item's line break continues the record on the next line.
  EXPECT_EQ(test::LogLinesContaining("lines'; Error: " + std::to_string(EINVAL)).size(), 1u);
}

TEST_F(PersistentStringListTest, FailedWriteLogsEveryItemAndAnswersFalse) {
  test::LogCapture log;
  tree_.WriteFile("blocker", "x");
  PersistentStringList list;
  // The key is set by hand because CreateRegistryKey would already fail for a path below a regular
  // file.
  list.SetRegistryKey({tree_.Path("blocker/RecentFolders.ini"), L"RecentFolders"});
  list.assign({L"C:\\a\\", L"C:\\b\\"});
  EXPECT_FALSE(list.SaveToRegistry());
  const std::string scope = "PersistentStringList::SaveToRegistry";
  EXPECT_EQ(
      log.Count(11, scope,
                "Failed to save string with value 'C:\\a\\'; Error: " + std::to_string(ENOTDIR)),
      1);
  // The file is written as a whole, yet each item gets its own warning, so the log names
  // everything that was not saved.
  EXPECT_EQ(log.Count(11, scope, "Failed to save string with value 'C:\\b\\'; Error: "), 1);
}

TEST_F(PersistentStringListTest, FailedWriteKeepsTheOldFile) {
  WriteKeyFile("[RecentFolders]\n0=a\n");
  PersistentStringList list = OpenList();
  list.push_back(L"b");
  // The save fails just before its rename.
  fw::ReplacingFile::SetTestHookBeforeRename([](const std::filesystem::path&) { return false; });
  EXPECT_FALSE(list.SaveToRegistry());
  fw::ReplacingFile::SetTestHookBeforeRename(nullptr);
  EXPECT_EQ(ReadKeyFile(), "[RecentFolders]\n0=a\n");
  // A failed save must clean up as well: the temporary file was already written when the rename
  // was refused.
  EXPECT_EQ(std::distance(
                std::filesystem::directory_iterator(fw::ToPosixPath(KeyPath()).parent_path()), {}),
            1);
}

// The temporary's name is the saving process's own: what another save (or an earlier version's
// fixed name) left beside the key file does not stop a save.
TEST_F(PersistentStringListTest, WhatLiesBesideTheKeyFileDoesNotStopASave) {
  WriteKeyFile("[RecentFolders]\n0=a\n");
  PersistentStringList list = OpenList();
  list.assign({L"b"});
  const auto folder = fw::ToPosixPath(KeyPath()).parent_path();
  // A directory is used because it can neither be opened for writing nor be replaced by renaming a
  // file onto it. A save that insisted on this name would fail.
  std::filesystem::create_directory(folder / ("RecentFolders.ini.tmp" + std::to_string(getpid())));
  EXPECT_TRUE(list.SaveToRegistry());
  EXPECT_EQ(ReadKeyFile(), "[RecentFolders]\n0=b\n");
}

}  // namespace
}  // namespace foundation_persistent_string_list_test
