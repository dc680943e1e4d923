// Tests of path roots, the split of paths and URLs, file details for lists and sample files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace settings_resource_path_test {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::wstring& text) { return fw::WideToUtf8(text); }

TEST(GetPathRootTest, Roots) {
  struct Case {
    std::wstring path;
    std::wstring root;
  };
  const Case cases[] = {
      {L"\\\\server\\share\\folder\\sub", L"\\\\server\\share\\"},
      {L"\\\\server\\share", L"\\\\server\\share"},
      {L"\\\\server", L"\\\\server"},
      {L"C:\\my.folder", L"C:\\"},
      {L"C:\\a\\b\\c", L"C:\\"},
      {L"C:", L"C:"},
      {L"https://example.com/a/b", L"https://example.com/a/"},
      {L"https://example.com/a", L"https://example.com/a"},
      {L"/home/user/cases", L"/"},
      {L"relative\\folder", L"relative\\"},
      {L"", L""},
      {std::wstring(300, L'x'), std::wstring(259, L'x')},  // only the first 259 characters
  };
  for (const auto& c : cases) EXPECT_EQ(GetPathRoot(c.path), c.root) << Utf8(c.path);
}

TEST(ResourcePathTest, SplitsPathsAndUrls) {
  struct Case {
    std::wstring path;
    bool result;
    int kind;
    std::wstring name, title, extension, folder, parent, root;
  };
  // The last dot after the last separator splits title from extension: archive.tar.gz gives
  // archive.tar and gz, .profile gives an empty title, and the dot in my.folder does not count.
  // The expected root is that of the folder part rather than of the full path, so C:\report.pdf,
  // whose folder is C:, has the root C: without a backslash. A path with no separator is refused.
  const Case cases[] = {
      {L"C:\\my.folder\\readme", true, kResourcePath::kFile, L"readme", L"readme", L"",
       L"C:\\my.folder", L"my.folder", L"C:\\"},
      {L"readme.txt", false, kResourcePath::kNone, L"", L"", L"", L"", L"", L""},
      {L"", false, kResourcePath::kNone, L"", L"", L"", L"", L"", L""},
      {L"HTTPS://WWW.EXAMPLE.COM/IMAGES/b.png", true, kResourcePath::kHttps, L"b.png", L"b", L"png",
       L"HTTPS://WWW.EXAMPLE.COM/IMAGES", L"IMAGES", L"HTTPS://WWW.EXAMPLE.COM/IMAGES"},
      {L"http://host/page.html", true, kResourcePath::kHttp, L"page.html", L"page", L"html",
       L"http://host", L"host", L"http://host"},
      {L"Ftp://host/dir/archive.tar.gz", true, kResourcePath::kFtp, L"archive.tar.gz",
       L"archive.tar", L"gz", L"Ftp://host/dir", L"dir", L"Ftp://host/dir"},
      {L"\\\\server\\share\\cases\\case.qtv", true, kResourcePath::kFile, L"case.qtv", L"case",
       L"qtv", L"\\\\server\\share\\cases", L"cases", L"\\\\server\\share\\"},
      {L"C:\\report.pdf", true, kResourcePath::kFile, L"report.pdf", L"report", L"pdf", L"C:", L"",
       L"C:"},
      {L"\\readme", true, kResourcePath::kFile, L"readme", L"readme", L"", L"", L"", L""},
      {L"C:\\folder\\", true, kResourcePath::kFile, L"", L"", L"", L"C:\\folder", L"folder",
       L"C:\\"},
      {L"/home/user/.profile", true, kResourcePath::kFile, L".profile", L"", L"profile",
       L"/home/user", L"user", L"/"},
  };
  for (const auto& c : cases) {
    // A new object for each row, so parts left from an earlier path cannot make a row pass.
    kResourcePath path;
    EXPECT_EQ(path.SetPath(c.path), c.result) << Utf8(c.path);
    // The full path is kept as given even when SetPath returns false.
    EXPECT_EQ(path.fullPath, c.path);
    EXPECT_EQ(path.kind, c.kind) << Utf8(c.path);
    EXPECT_EQ(path.name, c.name) << Utf8(c.path);
    EXPECT_EQ(path.title, c.title) << Utf8(c.path);
    EXPECT_EQ(path.extension, c.extension) << Utf8(c.path);
    EXPECT_EQ(path.folder, c.folder) << Utf8(c.path);
    EXPECT_EQ(path.parentFolderName, c.parent) << Utf8(c.path);
    EXPECT_EQ(path.root, c.root) << Utf8(c.path);
  }
}

TEST(ResourcePathTest, ANewPathClearsTheOldParts) {
  // One object takes both paths: the first fills the parts, and the second, refused for want of a
  // separator, must empty them while still replacing fullPath.
  kResourcePath path;
  ASSERT_TRUE(path.SetPath(L"https://host/a/b.png"));
  EXPECT_FALSE(path.SetPath(L"readme.txt"));
  EXPECT_EQ(path.kind, kResourcePath::kNone);
  EXPECT_EQ(path.fullPath, L"readme.txt");
  for (const auto* part : {&path.name, &path.title, &path.extension, &path.folder,
                           &path.parentFolderName, &path.root}) {
    EXPECT_TRUE(part->empty()) << Utf8(*part);
  }
}

// Files in a temporary tree, times in UTC and the C locale's formats.
class FileDetailsTest : public ::testing::Test {
 protected:
  // tz_ is already built when this body runs, so tzset makes the C library take up UTC for the
  // local times the tests compare.
  FileDetailsTest() { tzset(); }
  ~FileDetailsTest() override { tzset(); }

  struct Details {
    bool result = false;
    std::wstring name, type, modified, size;
    // Starts at -1 so that a 0 in a test shows that GetFileDetails wrote it.
    std::time_t time = -1;
  };
  // The result of SetPath is dropped on purpose: some tests pass paths it refuses, and what counts
  // is what GetFileDetails then returns.
  Details Of(const std::wstring& path) {
    kResourcePath resource;
    (void)resource.SetPath(path);
    Details d;
    d.result = resource.GetFileDetails(globals_, d.name, d.type, d.modified, d.size, d.time);
    return d;
  }

  test::EnvVar tz_{"TZ", "UTC"};
  test::EnvVar lcAll_{"LC_ALL", "C"};
  test::TempTree tree_;
  kGlobals globals_;
};

TEST_F(FileDetailsTest, SizeInKilobytesRoundedUp) {
  struct Case {
    size_t bytes;
    const wchar_t* size;
  };
  // A started kilobyte counts as a whole one, so 1025 bytes give 2 KB, while an empty file stays
  // at 0 KB. The last two rows also reach the thousands separator.
  const Case cases[] = {
      {0, L"0 KB"},
      {1, L"1 KB"},
      {1023, L"1 KB"},
      {1024, L"1 KB"},
      {1025, L"2 KB"},
      {2048, L"2 KB"},
      {1500 * 1024, L"1,500 KB"},
      {1500 * 1024 + 1, L"1,501 KB"},
  };
  for (const auto& c : cases) {
    const std::wstring path = tree_.WriteFile("size.bin", std::string(c.bytes, 'x'));
    EXPECT_EQ(Of(path).size, c.size) << c.bytes;
  }
}

TEST_F(FileDetailsTest, SizeFollowsTheGlobalsNumberFormat) {
  // With a separator other than the default comma, the result shows that the grouping comes from
  // the globals passed in and not from the C locale.
  globals_.numberFormat.thousandSeparator = L".";
  const std::wstring path = tree_.WriteFile("big.bin");
  fs::resize_file(fw::ToPosixPath(path), 1234567ull * 1024);  // sparse
  EXPECT_EQ(Of(path).size, L"1.234.567 KB");
}

TEST_F(FileDetailsTest, NameTypeAndModificationTime) {
  const std::wstring path = tree_.WriteFile("notes.txt", "x");
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so 121, 2 and 4 mean 4 March 2021.
  when.tm_year = 121;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 5;
  when.tm_min = 6;
  when.tm_sec = 7;
  // timegm reads the fields as UTC, which matches the fixture's TZ; the hour therefore comes back
  // as 05 on any machine.
  const std::time_t stamp = timegm(&when);
  fs::last_write_time(fw::ToPosixPath(path), std::chrono::file_clock::from_sys(
                                                 std::chrono::system_clock::from_time_t(stamp)));

  const Details d = Of(path);
  EXPECT_TRUE(d.result);
  EXPECT_EQ(d.name, L"notes.txt");
  EXPECT_EQ(d.type, L"TXT File");
  // Month, day and two-digit year, then the time without its 7 seconds; those survive in d.time
  // alone.
  EXPECT_EQ(d.modified, L"03/04/21 05:06");
  EXPECT_EQ(d.time, stamp);
}

TEST_F(FileDetailsTest, MissingFileGivesOnlyNameAndType) {
  // The folder is never made. The name has no extension, so the type is the bare " File", leading
  // space included.
  const Details d = Of(tree_.Path("gone") + L"\\Report");
  EXPECT_TRUE(d.result);
  EXPECT_EQ(d.name, L"Report");
  EXPECT_EQ(d.type, L" File");
  EXPECT_TRUE(d.modified.empty());
  EXPECT_TRUE(d.size.empty());
  // Differs from the -1 that Details starts with, so the call itself must have set the time to 0.
  EXPECT_EQ(d.time, 0);
}

TEST_F(FileDetailsTest, OnlyFilePathsHaveDetails) {
  // Two URLs, and a bare name that SetPath refuses.
  for (const wchar_t* path : {L"https://host/a.png", L"ftp://host/a.png", L"a.png"}) {
    EXPECT_FALSE(Of(path).result) << Utf8(path);
  }
}

// ---- Sample files ----

class SampleFileTest : public ::testing::Test {
 protected:
  SampleFileTest() {
    fw::Profile::SetPath(L"");
    // Neither config nor the folder below it is created here, so GetSampleFile has to make the
    // whole chain down to Samples.
    globals_.userDataFolder = tree_.Path("config") + L"\\Pyrelta 8.0";
  }

  test::TempTree tree_;
  kGlobals globals_;
};

TEST_F(SampleFileTest, MadeOnceInTheSamplesFolder) {
  kResourcePath resource;
  // This photo need not exist: the sample takes just its extension, with the case kept as JPG.
  ASSERT_TRUE(resource.SetPath(L"D:\\photos\\scene.JPG"));
  std::wstring sample;
  ASSERT_TRUE(resource.GetSampleFile(globals_, sample));
  EXPECT_EQ(sample, globals_.userDataFolder + L"\\Samples\\sample.JPG");
  EXPECT_EQ(fs::file_size(fw::ToPosixPath(sample)), 0u);

  // The temporary stream closes at the end of the statement, so the four bytes are on file before
  // the second call. A size of 4 afterwards proves that an existing sample is neither emptied nor
  // replaced.
  std::ofstream(fw::ToPosixPath(sample)) << "kept";
  std::wstring again;
  ASSERT_TRUE(resource.GetSampleFile(globals_, again));
  EXPECT_EQ(again, sample);
  EXPECT_EQ(fs::file_size(fw::ToPosixPath(sample)), 4u);
}

TEST_F(SampleFileTest, NeedsAFilePathWithExtension) {
  // One path without an extension, one URL and one bare name without a folder.
  for (const wchar_t* path : {L"D:\\photos\\scene", L"https://host/scene.jpg", L"scene.jpg"}) {
    kResourcePath resource;
    (void)resource.SetPath(path);
    std::wstring sample;
    EXPECT_FALSE(resource.GetSampleFile(globals_, sample)) << Utf8(path);
    EXPECT_TRUE(sample.empty());
  }
  // A refused request must leave no trace, not even an empty Samples folder.
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(globals_.userDataFolder + L"\\Samples")));
}

TEST_F(SampleFileTest, FailsWithoutAnAppDataFolder) {
  // The path itself is valid here, so the failure can come only from the empty user data folder.
  globals_.userDataFolder.clear();
  kResourcePath resource;
  ASSERT_TRUE(resource.SetPath(L"D:\\photos\\scene.jpg"));
  std::wstring sample;
  EXPECT_FALSE(resource.GetSampleFile(globals_, sample));
}

}  // namespace
}  // namespace settings_resource_path_test
