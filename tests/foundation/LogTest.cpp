// The logger: tags, filter, file name, header block, record form, fallbacks.
#include "foundation/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace foundation_log_test {
namespace {

// Folder() yields the log file's own path, not just its directory, so callers take parent_path()
// and filename() from the result. It is asked for after Initialize, which is when the file is
// chosen.
std::string LogPath() { return fw::ToPosixPath(Log::GetLogger().Folder()).string(); }

TEST(LogSeverity, TagsAndValues) {
  // Tags 1 to 14 are four characters wide, padded with a blank where needed, and the record
  // patterns further down rely on that, as in "[ERR ] ". Values with no tag, such as 16 and -1,
  // come back as decimal digits.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "TMG"},   {1, "DBG5"},  {2, "DBG4"},  {3, "DBG3"},     {4, "DBG2"},  {5, "DBG1"},
      {6, "DBG "},  {7, "MBX "},  {8, "TRC "},  {9, "MET "},     {10, "INF "}, {11, "WRN "},
      {12, "EXC "}, {13, "ERR "}, {14, "FTL "}, {15, "LASTVAL"}, {16, "16"},   {-1, "-1"}};
  for (const auto& [value, tag] : cases) EXPECT_EQ(Log::SeverityText(value), tag) << value;
}

TEST(LogSourceFileName, IsTheStem) {
  // Both slash kinds end a folder name, whatever the platform, and just the last extension is cut:
  // "a.b.h" gives "a.b". A leading dot does not start an extension, otherwise ".hidden" would come
  // out empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/src/foundation/Log.cpp", "Log"},
      {"C:\\src\\AppCommon.cpp", "AppCommon"},
      {"a.b.h", "a.b"},
      {"noext", "noext"},
      {".", "."},
      {"..", ".."},
      {"/x/.hidden", ".hidden"}};
  for (const auto& [path, stem] : cases) EXPECT_EQ(Log::SourceFileName(path), stem) << path;
}

TEST(LogFilter, DefaultPassesSixToFourteen) {
  const auto& logger = Log::GetLogger();
  // The loop runs past both ends of the severity range on purpose. Shifting a 32-bit value by -1
  // or by 32 is undefined in C++, so the filter has to answer false for these without relying on a
  // shift.
  for (int s = -1; s <= 32; ++s) {
    EXPECT_EQ(logger.IsEnabled(s, "x.cpp"), s >= 6 && s <= 14) << s;
  }
}

TEST(LogFilter, ListedSourceFilesPassBelowSix) {
  auto& logger = Log::GetLogger();
  // With the sixteen low mask bits set, the mask refuses none of the severities below, so the
  // differences come from the source file list.
  logger.SetSeverityMask(0xffffu);
  // The entry is compared without regard to case and without the caller's folder, but with the
  // extension: "/src/LISTED.cpp" matches and "/src/listed.h" does not.
  logger.AddSourceFile(L"Listed.CPP");
  EXPECT_TRUE(logger.IsEnabled(3, "C:\\src\\listed.cpp"));
  EXPECT_TRUE(logger.IsEnabled(3, "/src/LISTED.cpp"));
  EXPECT_TRUE(logger.IsEnabled(0, std::wstring_view(L"listed.cpp")));
  EXPECT_FALSE(logger.IsEnabled(3, "/src/other.cpp"));
  EXPECT_FALSE(logger.IsEnabled(3, "/src/listed.h"));
  EXPECT_TRUE(logger.IsEnabled(6, "/src/other.cpp"));
  EXPECT_FALSE(logger.PassesSourceFilter(3, "other.cpp"));
  EXPECT_TRUE(logger.PassesSourceFilter(3, "listed.cpp"));
}

TEST(LogFilter, AllSourcesFlagWithEmptySet) {
  auto& logger = Log::GetLogger();
  logger.SetSeverityMask(0xffffu);
  // An open mask is not enough below severity 6: with nothing listed, no source file passes until
  // the all-sources flag is set.
  EXPECT_FALSE(logger.IsEnabled(2, "any.cpp"));
  logger.SetAllSources(true);
  EXPECT_TRUE(logger.IsEnabled(2, "any.cpp"));
  // 0x7fc0 has bits 6 to 14 set. Bit 2 is clear, so severity 2 is refused although the all-sources
  // flag is still on: the mask and the source filter must both agree.
  logger.SetSeverityMask(0x7fc0u);
  EXPECT_FALSE(logger.IsEnabled(2, "any.cpp"));
}

TEST(LogFile, RecordsBeforeTheSetUpGoNowhere) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The logger is shared by the whole process, so this holds only while nothing in the process has
  // called Initialize yet.
  KLOG(Log::kErr, "Test::Early", "too early");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(LogFile, NameHeaderAndRecordForm) {
  test::TempTree tree;
  auto& logger = Log::GetLogger();
  // The channel has to be set before Initialize, because it becomes part of the file name
  // ("tmp-unit ...") and of the header's Application line.
  logger.SetChannel(L"unit");
  ASSERT_TRUE(Log::Initialize(logger, tree.Path("logs"), L""));
  ASSERT_TRUE(logger.HasFileSink());

  const std::filesystem::path file = LogPath();
  EXPECT_EQ(file.parent_path(), tree.Root() / "logs");
  // The name is made of channel, date, time and process id. The id keeps two processes apart that
  // start in the same second with the same channel.
  const std::regex name("tmp-unit \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2} " +
                        std::to_string(getpid()) + "\\.log");
  EXPECT_TRUE(std::regex_match(file.filename().string(), name)) << file.filename();

  KLOG(Log::kErr, "Widget::Paint", "painted " << 3 << L" shapes \u00fcber");
  const auto lines = test::ReadLogLines();
  // The header fills indices 0 to 9 and the record needs at least one more line, hence 11. ASSERT
  // ends the test here if the file is shorter, before the indexing below.
  ASSERT_GE(lines.size(), 11u);
  // The header block is one record at severity 10 that opens the file.
  EXPECT_TRUE(
      std::regex_match(lines[0], std::regex("\\[INF \\] \\[\\d{2}:\\d{2}:\\d{2}\\.\\d{6}\\] "
                                            "\\[\\d{2}:\\d{2}:\\d{2}\\] ")))
      << lines[0];
  EXPECT_EQ(lines[1], std::string(79, '-'));
  EXPECT_TRUE(
      std::regex_match(lines[2], std::regex("Log initialized at   : \\d{4}-[A-Z][a-z]{2}-\\d{2} "
                                            "\\d{2}:\\d{2}:\\d{2}(\\.\\d{6})?")))
      << lines[2];
  EXPECT_EQ(lines[3], "Application          : unit");
  // rfind with start position 0 can match only at position 0, so this is a prefix test. The rest
  // of the line depends on the build and is left open.
  EXPECT_EQ(lines[4].rfind("Compiled             : ", 0), 0u);
  EXPECT_TRUE(std::regex_match(lines[5], std::regex("Running under thread : \\d{4,}")));
  EXPECT_EQ(lines[6].rfind("Execution folder     : /", 0), 0u);
  EXPECT_EQ(lines[7].rfind("User name            : ", 0), 0u);
  EXPECT_EQ(lines[8], std::string(79, '-'));
  EXPECT_EQ(lines[9], "");
  // The literal is split after \xbc because a hex escape takes in all hex digits that follow, and
  // the "be" of "ber" would be read as part of it.
  EXPECT_TRUE(std::regex_match(
      lines.back(),
      std::regex("\\[ERR \\] \\[\\d{2}:\\d{2}:\\d{2}\\.\\d{6}\\] \\[\\d{2}:\\d{2}:\\d{2}\\] "
                 "Widget::Paint \\(LogTest:\\d+\\) painted 3 shapes \xc3\xbc"
                 "ber")))
      << lines.back();
}

TEST(LogFile, SecondInitializeChangesNothing) {
  test::TempTree tree;
  auto& logger = Log::GetLogger();
  ASSERT_TRUE(Log::Initialize(logger, tree.Path("a"), L""));
  const std::wstring first = logger.Folder();
  // A repeated Initialize answers true but keeps the first file and does not even create the new
  // folder. Tests that set the logger up therefore need a process each: a second one in the same
  // process would go on logging into the first one's tree.
  EXPECT_TRUE(Log::Initialize(logger, tree.Path("b"), L"other"));
  EXPECT_EQ(logger.Folder(), first);
  EXPECT_FALSE(std::filesystem::exists(tree.Root() / "b"));
}

TEST(LogFile, SuffixAndMissingParentsAndNoHeader) {
  test::TempTree tree;
  auto& logger = Log::GetLogger();
  logger.SetChannel(L"chan");
  // The flag is added to the present ones rather than assigned, so the other options stay. It must
  // be set before Initialize, which writes the header.
  logger.SetOptionFlags(logger.OptionFlags() | Log::kOptionNoHeader);
  ASSERT_TRUE(Log::Initialize(logger, tree.Path("x/y/z"), L"batch"));
  const std::filesystem::path file = LogPath();
  EXPECT_EQ(file.parent_path(), tree.Root() / "x" / "y" / "z");
  // The suffix stands after the process id, with a blank between. Only this tail is compared,
  // since the time before it varies.
  const std::string suffixEnd = std::to_string(getpid()) + " batch.log";
  EXPECT_EQ(file.filename().string().substr(file.filename().string().size() - suffixEnd.size()),
            suffixEnd);
  EXPECT_TRUE(Log::FormatHeader(logger).empty());
  // Without a header, Initialize leaves the file empty until the first record is logged.
  EXPECT_TRUE(test::ReadLogLines().empty());
}

TEST(LogFile, NoApplicationLineWithoutChannel) {
  // FormatHeader works without Initialize, so this test needs neither a temporary tree nor a log
  // file.
  auto& logger = Log::GetLogger();
  logger.SetChannel(L"");
  EXPECT_EQ(fw::WideToUtf8(Log::FormatHeader(logger)).find("Application"), std::string::npos);
  logger.SetChannel(L"c");
  EXPECT_NE(fw::WideToUtf8(Log::FormatHeader(logger)).find("Application          : c\n"),
            std::string::npos);
}

TEST(LogFile, RecordsBelowThresholdOnlyFromListedFiles) {
  test::TempTree tree;
  auto& logger = Log::GetLogger();
  ASSERT_TRUE(Log::Initialize(logger, tree.Path("logs"), L""));
  // 0x7fc0 | 1u << 3 is 0x7fc8: severity 3 now passes the mask, but as it lies below 6 its source
  // file must also be listed.
  logger.SetSeverityMask(0x7fc0u | (1u << Log::kDbg3));
  KLOG(Log::kDbg3, "Test::Unlisted", "hidden detail");
  // The list takes effect at once, also after Initialize: the same severity from this same file
  // was dropped one call earlier and is written one call later.
  logger.AddSourceFile(L"LogTest.cpp");
  KLOG(Log::kDbg3, "Test::Listed", "shown detail");
  EXPECT_TRUE(test::LogLinesContaining("hidden detail").empty());
  const auto shown = test::LogLinesContaining("shown detail");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("[DBG3] ", 0), 0u);
  // A severity whose mask bit is clear stays out even for a listed file.
  KLOG(Log::kDbg4, "Test::Masked", "masked detail");
  EXPECT_TRUE(test::LogLinesContaining("masked detail").empty());
}

TEST(LogFile, NestedScopesJoinOutermostFirst) {
  test::TempTree tree;
  ASSERT_TRUE(Log::Initialize(Log::GetLogger(), tree.Path("logs"), L""));
  {
    // The guard's name is put before the scope of each record logged while it lives, joined by
    // "->". The inner block ends it, so "Alone::Step" below stands by itself.
    Log::ScopeGuard outer("Outer::Run");
    KLOG(Log::kWrn, "Inner::Step", "nested");
  }
  KLOG(Log::kWrn, "Alone::Step", "alone");
  const auto nested = test::LogLinesContaining("nested");
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_NE(nested[0].find("] Outer::Run->Inner::Step (LogTest:"), std::string::npos) << nested[0];
  // The leading parenthesis closes the source position, which ties the match to the start of the
  // message text.
  const auto alone = test::LogLinesContaining(") alone");
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_NE(alone[0].find("] Alone::Step (LogTest:"), std::string::npos) << alone[0];
}

// An object a thread destroys after its scope list (made before the list, so destroyed after
// it) still logs, with its own scope only.
struct LogsWhenDestroyed {
  ~LogsWhenDestroyed() { KLOG(Log::kWrn, "Late::Destructor", "written after the scopes"); }
};

TEST(LogFile, RecordsAfterTheThreadsScopesAreGoneKeepTheirOwnScope) {
  test::TempTree tree;
  ASSERT_TRUE(Log::Initialize(Log::GetLogger(), tree.Path("logs"), L""));
  std::thread([] {
    // A thread_local in a function is constructed when control reaches it, and such objects are
    // destroyed in reverse order of construction. Moved below the guard, this one would go before
    // the scope list and the test would no longer reach the late case.
    thread_local LogsWhenDestroyed late;
    (void)&late;
    Log::ScopeGuard outer("Thread::Run");
    KLOG(Log::kWrn, "Thread::Step", "written inside the scopes");
  }).join();
  // The thread's thread_local destructors have run by the time join() returns, so the late record
  // can be looked for as well.
  const auto inside = test::LogLinesContaining("written inside the scopes");
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_NE(inside[0].find("] Thread::Run->Thread::Step (LogTest:"), std::string::npos);
  const auto late = test::LogLinesContaining("written after the scopes");
  ASSERT_EQ(late.size(), 1u);
  EXPECT_NE(late[0].find("] Late::Destructor (LogTest:"), std::string::npos) << late[0];
}

TEST(LogFile, UncreatableFolderFallsBackToTemp) {
  test::TempTree tree;
  // A regular file as parent makes creating the folder fail whatever rights the user has, which
  // removing permissions would not do for root.
  tree.WriteFile("blocker", "a file where the folder should be");
  const std::wstring tmp = tree.MakeDir("tmp");
  // This must come before Initialize, which looks for the temporary folder there. Pointing it into
  // the tree also keeps the fallback file out of the real temporary folder.
  setenv("TMPDIR", fw::WideToUtf8(tmp).c_str(), 1);
  auto& logger = Log::GetLogger();
  ASSERT_TRUE(Log::Initialize(logger, tree.Path("blocker/logs"), L""));
  ASSERT_TRUE(logger.HasFileSink());
  EXPECT_EQ(std::filesystem::path(LogPath()).parent_path(), tree.Root() / "tmp");
  // The warning about the failed folder is written to the fallback file itself, so it can be read
  // back like any other record.
  const auto warned = test::LogLinesContaining("The log folder could not be created");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_EQ(warned[0].rfind("[WRN ] ", 0), 0u);
}

TEST(LogFile, RunsOnWithoutAnyFile) {
  test::TempTree tree;
  tree.WriteFile("blocker", "x");
  // The fallback folder lies below the same blocking file, so the second attempt fails as well and
  // no file is left to log to.
  setenv("TMPDIR", fw::WideToUtf8(tree.Path("blocker/tmp")).c_str(), 1);
  auto& logger = Log::GetLogger();
  testing::internal::CaptureStderr();
  // The answer is true even without a file: logging is set up, and HasFileSink() is what tells
  // whether a file is behind it.
  ASSERT_TRUE(Log::Initialize(logger, tree.Path("blocker/logs"), L""));
  KLOG(Log::kErr, "Test::NoFile", "goes nowhere");
  KLOG(Log::kErr, "Test::NoFile", "goes nowhere again");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(logger.HasFileSink());
  EXPECT_NE(said.find("running without a log file"), std::string::npos);
  // First and last occurrence being the same means the notice appears once, though two records
  // were logged. The check before it rules out that both searches found nothing.
  EXPECT_EQ(said.find("running without a log file"), said.rfind("running without a log file"));
}

// Log file names this process would get with the channel over the next seconds.
std::vector<std::string> PredictableNames(const std::string& channel, int seconds) {
  std::vector<std::string> names;
  // The second in which Initialize builds its name is not known beforehand, so a name is made for
  // each second from now on. With 120, the set-up may come up to about two minutes later and still
  // hit one.
  const std::time_t now = std::time(nullptr);
  for (int i = 0; i < seconds; ++i) {
    const std::time_t when = now + i;
    std::tm utc{};
    // The stamp in the log file's name is in UTC. With local time, the names would miss the real
    // one wherever the zone is not UTC.
    gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &utc);
    // No suffix is added here, so these names match just when Initialize is given an empty one.
    names.push_back("tmp-" + channel + " " + stamp + " " + std::to_string(getpid()) + ".log");
  }
  return names;
}

// True when the file name is one of the names with a unique tag before ".log".
bool IsUniqueVariantOf(const std::string& file, const std::vector<std::string>& names) {
  // The tag is a blank and eight lowercase hex digits: "x 0a1b2c3d.log" is reduced to "x.log" and
  // looked up. An untagged name fails the pattern, so a planted name itself gives false.
  const std::regex tagged("(.*) [0-9a-f]{8}\\.log");
  std::smatch match;
  if (!std::regex_match(file, match, tagged)) return false;
  return std::find(names.begin(), names.end(), match[1].str() + ".log") != names.end();
}

std::string ReadAll(const std::filesystem::path& path) {
  // A file that can't be opened gives an empty string, so comparing with non-empty text also shows
  // that the file exists.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Links planted at the names the log file would have in the temporary folder: the fallback file
// is a new private file under another name, and the link's target is not touched.
TEST(LogFile, FallbackFileIgnoresPlantedLinks) {
  test::TempTree tree;
  tree.WriteFile("blocker", "a file where the folder should be");
  const std::wstring victim = tree.WriteFile("victim.txt", "precious\n");
  const std::wstring tmp = tree.MakeDir("tmp");
  setenv("TMPDIR", fw::WideToUtf8(tmp).c_str(), 1);
  const auto names = PredictableNames("planted", 120);
  for (const auto& name : names) {
    std::filesystem::create_symlink(fw::ToPosixPath(victim), tree.Root() / "tmp" / name);
  }
  auto& logger = Log::GetLogger();
  // The channel must be the one given to PredictableNames, or the log file would miss the planted
  // links and the test would show nothing.
  logger.SetChannel(L"planted");
  ASSERT_TRUE(Log::Initialize(logger, tree.Path("blocker/logs"), L""));
  KLOG(Log::kErr, "Test::Planted", "a record");

  // The victim is read after a record has been logged, so this covers both the opening of the log
  // file and the writing to it.
  EXPECT_EQ(ReadAll(fw::ToPosixPath(victim)), "precious\n");
  ASSERT_TRUE(logger.HasFileSink());
  const std::filesystem::path file = LogPath();
  EXPECT_EQ(file.parent_path(), tree.Root() / "tmp");
  EXPECT_TRUE(IsUniqueVariantOf(file.filename().string(), names)) << file;
  struct stat info {};
  // lstat looks at the name itself. stat would follow a link and report the regular file behind
  // it, hiding what is tested here.
  ASSERT_EQ(::lstat(file.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  // The mask 07777 also keeps the set-id and sticky bits, so the mode must be read and write for
  // the owner and nothing else.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(test::LogLinesContaining("a record").size(), 1u);
  EXPECT_EQ(test::LogLinesContaining("The log folder could not be created").size(), 1u);
}

// Something planted at the log file's own name in the log folder is never written through nor
// truncated; only an own regular file with one link is appended to when truncation is off.
// Each case sets the logger up, so each is its own test case (and process).
enum class Plant { kSymlink, kHardLink, kOwnFile };
struct PlantCase {
  const char* name;
  Plant plant;
  bool truncate;
  bool appendedToPlanted;  // else a unique name beside it
};

class LogFilePlanted : public ::testing::TestWithParam<PlantCase> {};

TEST_P(LogFilePlanted, StaysUntouched) {
  const PlantCase& c = GetParam();
  test::TempTree tree;
  const std::wstring victim = tree.WriteFile("victim.txt", "precious\n");
  const std::filesystem::path logs = tree.Root() / "logs";
  std::filesystem::create_directories(logs);
  const auto names = PredictableNames("planted", 120);
  for (const auto& name : names) {
    const std::filesystem::path at = logs / name;
    switch (c.plant) {
      case Plant::kSymlink:
        std::filesystem::create_symlink(fw::ToPosixPath(victim), at);
        break;
      case Plant::kHardLink:
        // A hard link looks like a regular file of the same owner, and only its link count tells
        // it apart. After the loop the victim has 121 links: its own name and the 120 planted
        // ones.
        std::filesystem::create_hard_link(fw::ToPosixPath(victim), at);
        break;
      case Plant::kOwnFile:
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the logger opens it.
        std::ofstream(at) << "earlier\n";
        break;
    }
  }
  auto& logger = Log::GetLogger();
  logger.SetChannel(L"planted");
  // Both branches touch the truncation bit alone, so the outcome does not depend on its default.
  logger.SetOptionFlags(c.truncate ? logger.OptionFlags() | Log::kOptionTruncate
                                   : logger.OptionFlags() & ~Log::kOptionTruncate);
  ASSERT_TRUE(Log::Initialize(logger, tree.Path("logs"), L""));
  ASSERT_TRUE(logger.HasFileSink());
  KLOG(Log::kErr, "Test::Planted", "a record");

  EXPECT_EQ(ReadAll(fw::ToPosixPath(victim)), "precious\n");
  const std::filesystem::path file = LogPath();
  EXPECT_EQ(file.parent_path(), logs);
  const std::string name = file.filename().string();
  if (c.appendedToPlanted) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // The earlier line still leading the file shows that the records were added behind it.
    EXPECT_EQ(ReadAll(file).rfind("earlier\n", 0), 0u);
  } else {
    EXPECT_TRUE(IsUniqueVariantOf(name, names)) << name;
    EXPECT_EQ(test::LogLinesContaining("The log file name is taken").size(), 1u);
  }
  // The files planted for other seconds must be unchanged too. When appending, the log file is one
  // of the 120 and is left out, so 119 are compared; when truncating, it has a tagged name and all
  // 120 are.
  for (const auto& planted : names) {
    if (c.plant == Plant::kOwnFile && planted != name) {
      EXPECT_EQ(ReadAll(logs / planted), "earlier\n") << planted;
    }
  }
  EXPECT_EQ(test::LogLinesContaining("a record").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogFilePlanted,
    ::testing::Values(PlantCase{"SymlinkTruncating", Plant::kSymlink, true, false},
                      PlantCase{"SymlinkAppending", Plant::kSymlink, false, false},
                      PlantCase{"HardLinkTruncating", Plant::kHardLink, true, false},
                      PlantCase{"HardLinkAppending", Plant::kHardLink, false, false},
                      PlantCase{"OwnFileTruncating", Plant::kOwnFile, true, false},
                      PlantCase{"OwnFileAppending", Plant::kOwnFile, false, true}),
    [](const ::testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

// A newline (or any control character) in logged text cannot start a record of its own.
TEST(LogFile, ControlCharactersCannotForgeRecords) {
  test::TempTree tree;
  ASSERT_TRUE(Log::Initialize(Log::GetLogger(), tree.Path("logs"), L""));
  // The text has the exact form of a real record, so a line break passed through unchanged would
  // give a line starting with "[FTL ]".
  const std::string forged = "[FTL ] [12:00:00.000000] [00:00:00] Fake::Scope (Fake:1) forged";
  KLOG(Log::kErr, "Test::Forge", "user input\n" << forged);
  KLOG(Log::kErr, "Test::Forge", L"wide input\r\n" << fw::Utf8ToWide(forged));
  // The message box is a third way into the log, besides the narrow and the wide text above, and
  // must escape its text in the same way.
  fw::MessageBox::Show(L"box text\n" + fw::Utf8ToWide(forged), fw::kMbIconError);

  const auto lines = test::ReadLogLines();
  int forgedLines = 0;
  for (const auto& line : lines) {
    EXPECT_NE(line.rfind("[FTL ]", 0), 0u) << line;
    if (line.find("forged") != std::string::npos) ++forgedLines;
  }
  // Three messages carry the text and each must stay on one line, so more or fewer than three
  // lines means one was split or lost.
  EXPECT_EQ(forgedLines, 3);
  EXPECT_EQ(test::LogLinesContaining(") user input\\n" + forged).size(), 1u);
  EXPECT_EQ(test::LogLinesContaining(") wide input\\r\\n" + forged).size(), 1u);
  EXPECT_EQ(test::LogLinesContaining(") box text\\n" + forged).size(), 1u);

  // Each kind of control character and its visible form; other bytes pass unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there", "tab\\there"},
      {"esc\x1b[31m", "esc\\x1b[31m"},
      {"del\x7f", "del\\x7f"},
      {"bell\x07", "bell\\x07"},
      {"unit\x1f", "unit\\x1f"},
      {"path C:\\a\\b", "path C:\\a\\b"},
      {"\xc3\xbc"
       "ber ~",
       "\xc3\xbc"
       "ber ~"},
  };
  // The first case needs its explicit length of 3, as a plain literal would end at the null
  // character. The path case shows that backslashes are not doubled.
  for (const auto& [text, shown] : cases) {
    // The angle brackets mark both ends of the text, so an extra or missing character at its edge,
    // as with the trailing "del" case, fails the search.
    KLOG(Log::kWrn, "Test::Escape", "<" << text << ">");
    EXPECT_EQ(test::LogLinesContaining(") <" + shown + ">").size(), 1u) << shown;
  }
  Log::WriteMemoryReport(L"caption\nINF forged");
  EXPECT_EQ(test::LogLinesContaining("Memory Report: caption\\nINF forged").size(), 1u);
}

TEST(LogMemoryReport, NineRecordsAtDetailSeverity) {
  test::TempTree tree;
  ASSERT_TRUE(Log::Initialize(Log::GetLogger(), tree.Path("logs"), L""));
  Log::WriteMemoryReport(L"Unit Start");
  const std::vector<std::string> captions = {
      "Memory Report: Unit Start",      "Percent of memory in use    : ",
      "Total MB of physical memory : ", "Free MB of physical memory  : ",
      "Total MB of paging file     : ", "Free MB of paging file      : ",
      "Total MB of virtual memory  : ", "Free MB of virtual memory   : ",
      "Largest contiguous block    : "};
  for (const auto& caption : captions) {
    const auto found = test::LogLinesContaining(caption);
    ASSERT_EQ(found.size(), 1u) << caption;
    // DBG is severity 6, the lowest that the default filter passes, so the report shows up without
    // any change to the mask.
    EXPECT_EQ(found[0].rfind("[DBG ] ", 0), 0u);
    // The eight captions ending in a blank are followed by a number, which must fill the rest of
    // the line. The title line has none.
    if (caption.back() == ' ') {
      const std::string value = found[0].substr(found[0].find(caption) + caption.size());
      EXPECT_TRUE(std::regex_match(value, std::regex("\\d+"))) << found[0];
    }
  }
  const auto total = test::LogLinesContaining("Total MB of physical memory : ");
  // Physical memory is the one total checked to be above zero, since paging space, for example,
  // can be zero on a machine without swap.
  EXPECT_GT(std::stoll(total[0].substr(total[0].rfind(' ') + 1)), 0);
}

TEST(LogFile, MessageBoxTextIsLogged) {
  test::TempTree tree;
  ASSERT_TRUE(Log::Initialize(Log::GetLogger(), tree.Path("logs"), L""));
  EXPECT_EQ(fw::MessageBox::Show(L"Disk full", fw::kMbIconError), fw::kIdOk);
  const auto lines = test::LogLinesContaining("Disk full");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[MBX ] ", 0), 0u);
}

TEST(LogFile, ConcurrentWritersKeepLinesWhole) {
  test::TempTree tree;
  ASSERT_TRUE(Log::Initialize(Log::GetLogger(), tree.Path("logs"), L""));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      // t is captured by value because the loop changes it and ends while the threads may still be
      // running.
      for (int i = 0; i < 200; ++i) KLOG(Log::kInf, "Worker::Run", "worker " << t << " item " << i);
    });
  }
  for (auto& th : threads) th.join();
  const auto lines = test::LogLinesContaining("Worker::Run");
  // 4 threads with 200 records each make 800, so no record is lost or cut off from its scope.
  EXPECT_EQ(lines.size(), 800u);
  const std::regex form(
      "\\[INF \\] \\[[0-9:.]{15}\\] \\[[0-9:]{8}\\] Worker::Run \\(LogTest:\\d+\\) "
      "worker \\d item \\d+");
  // The pattern must match the whole line, so two records run together fail. Its 15 characters are
  // hh:mm:ss.ffffff and its 8 are hh:mm:ss. ASSERT stops at the first bad line instead of
  // reporting up to 800.
  for (const auto& line : lines) ASSERT_TRUE(std::regex_match(line, form)) << line;
}

}  // namespace
}  // namespace foundation_log_test
