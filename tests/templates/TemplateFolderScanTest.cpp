// The template manager's folder scans over real folders: the full load, the migration and the
// incremental update with a stand-in converter, legacy counterparts in any letter case, folders
// that cannot be written, locked files, the deletion of legacy files (only templates and scene
// workbooks go) and the folder run's requests and closing message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "fw/core/File.h"
#include "fw/core/IniFile.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysFiles.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateFiles.h"

namespace templates_folder_scan_test {
namespace {

namespace fs = std::filesystem;
using templates_test::kPlainSvg;
using templates_test::ReadText;
using templates_test::TemplateSvg;

// The manager joins folder and file name with a backslash, the tree uses slashes. Bringing both to
// "/" makes T/Roads\plan.kvd and T/Roads/plan.kvd compare equal.
std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}
std::string Slashed(const std::wstring& path) { return Slashed(fw::WideToFileName(path)); }

// A folder that refuses new files, also to root where the file system has an immutable flag;
// given back at the end. Made() is false when the folder still takes files.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    // The mode goes first, because an immutable folder refuses a change of its permissions.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    // Mode bits do not stop root. The flag does, on file systems that support it.
    if (test::RunningAsRoot()) immutable_ = SetImmutable(true);
    const fs::path probe = folder_ / "probe";
    // The attempt itself decides whether the folder refuses files, not the answers of the calls
    // above. The stream is a temporary and is closed again by the end of this line.
    made_ = !std::ofstream(probe).is_open();
    std::error_code ec;
    // Normally there is no probe file to remove; the error code keeps a refused removal from
    // throwing.
    fs::remove(probe, ec);
  }
  ~ReadOnlyFolder() {
    // Reverse order of the constructor: the flag has to be off before the permissions can be given
    // back.
    if (immutable_) SetImmutable(false);
    fs::permissions(folder_, fs::perms::owner_all);
  }
  // Not copyable, since the destructor of a copy would open the folder while the other object
  // still counts on it being closed.
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  [[nodiscard]] bool Made() const { return made_; }

 private:
  bool SetImmutable(bool on) const {
    // A descriptor opened for reading is enough for the flag calls, and O_DIRECTORY makes the open
    // fail on anything but a folder.
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    // The present flags are read first, so that only the immutable bit changes and the folder's
    // other flags stay. On a file system without such flags the call fails and the answer is
    // false.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  fs::path folder_;
  // True only when this object set the flag, so the destructor does not touch a flag it did not
  // set.
  bool immutable_ = false;
  bool made_ = false;
};

// One call of the stand-in converter.
struct Conversion {
  // Source and target are stored with "/" throughout, ready to be compared with Path().
  std::string source;
  std::string target;
  std::string group;
  bool operator==(const Conversion&) const = default;
};

// Lets googletest print a conversion as "source -> target, group" in a failure message.
void PrintTo(const Conversion& c, std::ostream* os) {
  *os << "{" << c.source << " -> " << c.target << ", " << c.group << "}";
}

enum class Converted { kTemplate, kNotXml, kFailure };

// Fixture for the scans. A test calls Start to get a profile, a database and a converter, lays out
// files, calls Run, and then compares conversions_, messages_, Rows and the request keys in the
// profile. Tests of the static or free functions work on the tree without Start.
class TemplateFolderScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals_.userDataFolder = tree_.Path("User");
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      // Each text names its id, so a test recognises a message by its number, such as "string
      // 40837".
      return L"string " + std::to_wstring(id);
    });
  }
  void TearDown() override {
    fw::StringTable::SetProvider({});
    // Some tests never call Start and have no manager.
    if (manager_) manager_->CloseTemplateDatabase();
    // The manager goes before the settings store that was made ahead of it. The profile path is
    // static state and is cleared last, so the next test does not read this one's file.
    manager_.reset();
    store_.reset();
    fw::Profile::SetPath(L"");
  }

  // A manager over the profile's folders ("Roads": T/Roads unless the profile says otherwise),
  // its database open, the stand-in converter installed unless told.
  CTemplateDatabaseManager& Start(const std::string& requests, bool converter = true,
                                  const std::string& folders = {}) {
    tree_.MakeDir("T/Roads");
    // The requests come first, then the folders. Start("LoadTemplates=1\n") gives a section with
    // LoadTemplates=1, Folder1 as the path of T/Roads, and Folder1Name=Roads.
    profile_ = tree_.WriteFile(
        "app.ini",
        "[PrivTemplates]\n" + requests +
            (folders.empty() ? "Folder1=" + Path("T/Roads") + "\nFolder1Name=Roads\n" : folders));
    // The profile has to be chosen before the settings store is made and before the database is
    // created, since creating it sets a request.
    fw::Profile::SetPath(profile_);
    store_ = std::make_unique<CKVSettings>();
    manager_ = std::make_unique<CTemplateDatabaseManager>(tree_.Path("System") + L"\\DB", L"",
                                                          tree_.Path("System") + L"\\Examples\\");
    EXPECT_TRUE(manager_->CreateTemplateDatabase());
    // The new database asks for a full load; the test's requests stand instead.
    if (requests.find("LoadTemplates=1") == std::string::npos) {
      (void)setting::kLoadTemplates.Set(0);
    }
    // Installed on the new manager each time. A test that starts again for every case gets a fresh
    // converter, but conversions_ and messages_ keep their entries until the test clears them.
    if (converter) InstallConverter(Converted::kTemplate);
    manager_->SetMessageSink(
        [this](const std::wstring& text, unsigned flags) { messages_.emplace_back(text, flags); });
    return *manager_;
  }
  // Needs the manager that Start makes. Installing another converter replaces what Start
  // installed.
  void InstallConverter(Converted output) {
    manager_->SetLegacyConverter([this, output](const std::wstring& source,
                                                const std::wstring& target,
                                                const std::wstring& group, std::wstring& error) {
      // Noted before the outcome is chosen, so failed attempts are counted too.
      conversions_.push_back({Slashed(source), Slashed(target), fw::WideToUtf8(group)});
      if (output == Converted::kFailure) {
        error = L"no drawing";
        return 3;
      }
      // The target may contain backslashes, which a POSIX file name would take as ordinary
      // characters.
      std::ofstream out(fw::ToPosixPath(target), std::ios::binary);
      // The written template carries the group it was given and the source's stem as its name:
      // plan.kvd for "Roads" becomes sgroup="Roads" sname="plan".
      out << (output == Converted::kNotXml
                  ? std::string("not xml <")
                  : TemplateSvg("sgroup=\"" + fw::WideToUtf8(group) + "\" sname=\"" +
                                fw::WideToUtf8(FileUtil::GetStem(source)) + "\""));
      return 0;
    });
  }
  void Run() { manager_->ProcessTemplateFolders(); }
  // Reads the key from the profile file itself, so it shows what a later start of the program
  // would find. A missing key gives no value, which differs from "0".
  std::optional<std::string> Request(const char* key) const {
    const auto value = fw::IniFile::Find(profile_, L"PrivTemplates", fw::Utf8ToWide(key));
    return value ? std::optional<std::string>(fw::WideToUtf8(*value)) : std::nullopt;
  }

  std::string Path(const std::string& relative) const {
    return fw::WideToFileName(tree_.Path(relative));
  }
  // The relative path doubles as the template's name, so the files of a test have different names
  // in the catalogue.
  std::string Svg(const std::string& relative, const std::string& group = "Roads") const {
    return fw::WideToFileName(tree_.WriteFile(
        relative, TemplateSvg("sgroup=\"" + group + "\" sname=\"" + relative + "\"")));
  }
  // A legacy document of the type (document property 22) at the path.
  std::string Legacy(const std::string& relative, int type = CDravelinDoc::kTypeDiagramTemplate) {
    const std::wstring path = tree_.WriteFile(relative);
    CDravelinDoc doc;
    doc.SetPropertyInt(docprop::kDocType, type);
    std::wstring error;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(doc.StoreToLegacyFile(path, error)) << relative << ": " << fw::WideToUtf8(error);
    return fw::WideToFileName(path);
  }
  bool Exists(const std::string& relative) const { return fs::exists(tree_.Root() / relative); }
  // Every row: source (with "/") to group.
  std::map<std::string, std::string> Rows() const {
    std::map<std::string, std::string> rows;
    std::map<int, std::string> errors;
    // With an empty set of known files every row counts as an orphan, which turns the orphan
    // search into a listing of the whole table.
    EXPECT_EQ(manager_->Access().FindOrphanTemplates({}, rows, errors), kTemplateOk);
    std::map<std::string, std::string> slashed;
    // Two sources that differ only in their slashes would fall together here; tests that count
    // rows rely on that not happening.
    for (const auto& [source, group] : rows) slashed.emplace(Slashed(source), group);
    return slashed;
  }
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    // If the folder has not been made yet, the error code is set and the loop has no entries, so
    // the answer is an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(tree_.Root() / "User/Temp", ec)) {
      files.push_back(entry.path().string());
    }
    return files;
  }

  // Declared first and so destroyed last, after the manager and the store that use files in it.
  test::TempTree tree_;
  kGlobals globals_;
  std::wstring profile_;
  std::unique_ptr<CKVSettings> store_;
  std::unique_ptr<CTemplateDatabaseManager> manager_;
  std::vector<Conversion> conversions_;
  std::vector<std::pair<std::wstring, unsigned>> messages_;
};

TEST_F(TemplateFolderScanTest, FullLoadStoresTemplatesAndConvertsLegacyFilesOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> svgFiles;
    std::vector<std::string> legacyFiles;
    std::vector<Conversion> conversions;  // relative paths
    std::map<std::string, std::string> rows;
  };
  // Each case fixes one rule of the choice. An SVG twin suppresses the conversion, .dvdt wins over
  // .kvd with the same stem, and under a named folder .dvdt takes the folder's group while the
  // other kinds take the name of their subfolder.
  const Case cases[] = {
      {"plan.svg with plan.dvdt: the template stands for both",
       {"T/Roads/plan.svg"},
       {"T/Roads/plan.dvdt"},
       {},
       {{"T/Roads/plan.svg", "Roads"}}},
      {"plan.kvd alone: converted, stored under its twin",
       {},
       {"T/Roads/plan.kvd"},
       {{"T/Roads/plan.kvd", "T/Roads/plan.svg", "Roads"}},
       {{"T/Roads/plan.svg", "Roads"}}},
      {"plan.dvdt takes plan.kvd with it",
       {},
       {"T/Roads/plan.kvd", "T/Roads/plan.dvdt"},
       {{"T/Roads/plan.dvdt", "T/Roads/plan.svg", "Roads"}},
       {{"T/Roads/plan.svg", "Roads"}}},
      {"a twin in another letter case stands for the legacy file",
       {"T/Roads/plan.svg"},
       {"T/Roads/plan.KVD"},
       {},
       {{"T/Roads/plan.svg", "Roads"}}},
      {"Curves under Roads: .dvdt keeps Roads, other kinds take Curves",
       {},
       {"T/Roads/Curves/a.dvdt", "T/Roads/Curves/b.kvd", "T/Roads/c.qtv"},
       {{"T/Roads/Curves/a.dvdt", "T/Roads/Curves/a.svg", "Roads"},
        {"T/Roads/Curves/b.kvd", "T/Roads/Curves/b.svg", "Curves"},
        {"T/Roads/c.qtv", "T/Roads/c.svg", "Roads"}},
       {{"T/Roads/Curves/a.svg", "Roads"},
        {"T/Roads/Curves/b.svg", "Curves"},
        {"T/Roads/c.svg", "Roads"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start makes T/Roads again, so each case begins with an empty folder.
    fs::remove_all(tree_.Root() / "T");
    conversions_.clear();
    Start("LoadTemplates=1\n");
    for (const std::string& svg : c.svgFiles) Svg(svg);
    for (const std::string& legacy : c.legacyFiles) Legacy(legacy);
    Run();
    std::vector<Conversion> expected;
    for (const Conversion& e : c.conversions) {
      // The table holds relative paths; they are made absolute here to match what the converter
      // noted.
      expected.push_back({Path(e.source), Path(e.target), e.group});
    }
    // The order of one tree's listing is the file system's.
    std::sort(conversions_.begin(), conversions_.end(),
              [](const Conversion& a, const Conversion& b) { return a.source < b.source; });
    std::sort(expected.begin(), expected.end(),
              [](const Conversion& a, const Conversion& b) { return a.source < b.source; });
    EXPECT_EQ(conversions_, expected);
    std::map<std::string, std::string> rows;
    for (const auto& [source, group] : c.rows) rows.emplace(Path(source), group);
    EXPECT_EQ(Rows(), rows);
    // The full load keeps the legacy files and deletes what it converted.
    for (const std::string& legacy : c.legacyFiles) EXPECT_TRUE(Exists(legacy)) << legacy;
    for (const Conversion& e : c.conversions) EXPECT_FALSE(Exists(e.target)) << e.target;
    // The request is taken back once it is served, so the next run would be an incremental update.
    EXPECT_EQ(Request("LoadTemplates"), "0");
    EXPECT_TRUE(manager_->GetProblemPaths().empty());
    // The database must be closed before its folder is deleted, and the next case then starts with
    // an empty one.
    manager_->CloseTemplateDatabase();
    manager_.reset();
    fs::remove_all(tree_.Root() / "System");
  }
}

TEST_F(TemplateFolderScanTest, RowsOfARunAreWrittenInBatches) {
  Start("LoadTemplates=1\n");
  // More files than one batch holds; two names that the catalogue takes for one source (the
  // second updates the first's row).
  for (int i = 0; i < 150; ++i) Svg("T/Roads/t" + std::to_string(i) + ".svg");
  Svg("T/Roads/Dup.svg");
  Svg("T/Roads/dup.svg");
  const test::LogCapture log;
  Run();
  // A second insert for the same source would be an error; nothing of that severity may be logged.
  EXPECT_EQ(log.CountSeverity(13), 0);
  const std::map<std::string, std::string> rows = Rows();
  EXPECT_EQ(rows.size(), 151u);
  EXPECT_EQ(rows.count(Path("T/Roads/t149.svg")), 1u);
  // Which spelling keeps the row depends on the order of the folder's listing, so either one will
  // do, but not both.
  EXPECT_EQ(rows.count(Path("T/Roads/Dup.svg")) + rows.count(Path("T/Roads/dup.svg")), 1u);
  // Committed: another connection reads them.
  manager_->CloseTemplateDatabase();
  ASSERT_TRUE(manager_->CreateTemplateDatabase());
  EXPECT_EQ(Rows().size(), 151u);
}

TEST_F(TemplateFolderScanTest, EmptyGroupGivesLegacyFilesTheirFolderName) {
  tree_.MakeDir("T/Mine");
  // No Folder1Name here, so the folder has no group to hand on. Each legacy file then takes the
  // name of the folder it lies in, y.dvdt "Sub" and not "Mine", while z.svg keeps the group in its
  // own metadata.
  Start("LoadTemplates=1\n", true, "Folder1=" + Path("T/Mine") + "\n");
  Legacy("T/Mine/x.kvd");
  Legacy("T/Mine/Sub/y.dvdt");
  Svg("T/Mine/z.svg", "FromMetadata");
  Run();
  EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{Path("T/Mine/x.svg"), "Mine"},
                                                        {Path("T/Mine/Sub/y.svg"), "Sub"},
                                                        {Path("T/Mine/z.svg"), "FromMetadata"}}));
}

TEST_F(TemplateFolderScanTest, IncrementalUpdateAfterAFullLoad) {
  CTemplateDatabaseManager& manager = Start("LoadTemplates=1\n");
  Legacy("T/Roads/plan.kvd");
  const std::string gone = Svg("T/Roads/gone.svg");
  Run();
  // The state before the second run: plan.kvd converted once, and rows for plan.svg and gone.svg.
  ASSERT_EQ(conversions_.size(), 1u);
  ASSERT_EQ(Rows().size(), 2u);
  // A row of a drive that cannot be reached now.
  TemplateFileMetadata network;
  network.templateAttributes = {{"sname", "far"}, {"sgroup", "Roads"}};
  network.sourceFile = "\\\\server\\share\\Templates\\far.svg";
  network.svgText = TemplateSvg("sname=\"far\"");
  std::string error;
  // Put in directly, because a scan could not reach that path. The update must not take an
  // unreachable file for a deleted one.
  ASSERT_EQ(manager.Access().InsertTemplateRow(network, error), kTemplateOk) << error;
  // One file goes and one comes between the runs, so the update has to remove a row and add a row
  // in the same pass.
  fs::remove(fw::ToPosixPath(fw::FileNameToWide(gone)));
  Svg("T/Roads/new.svg");

  Run();
  // The converted row stays while plan.kvd is there, and is not converted again; the deleted
  // file's row goes, the far one stays.
  EXPECT_EQ(conversions_.size(), 1u);
  EXPECT_EQ(Rows(),
            (std::map<std::string, std::string>{{Path("T/Roads/plan.svg"), "Roads"},
                                                {Path("T/Roads/new.svg"), "Roads"},
                                                {"//server/share/Templates/far.svg", "Roads"}}));
  EXPECT_TRUE(Exists("T/Roads/plan.kvd"));
  EXPECT_FALSE(Exists("T/Roads/plan.svg"));

  // Without plan.kvd the converted row is an orphan like any other.
  fs::remove(tree_.Root() / "T/Roads/plan.kvd");
  Run();
  EXPECT_EQ(Rows().count(Path("T/Roads/plan.svg")), 0u);
  // Neither a full load nor an incremental update closes with a message; only the migration does.
  EXPECT_TRUE(messages_.empty());
}

TEST_F(TemplateFolderScanTest, IncrementalUpdateNeverWritesOverAFileAtTheTwinsPath) {
  // No request in the profile, so the run is an incremental update.
  Start("");
  Legacy("T/Roads/plan.kvd");
  // Not a diagram of the editor: it gets no row, and the legacy file is converted beside it.
  tree_.WriteFile("T/Roads/plan.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  Run();
  ASSERT_EQ(conversions_.size(), 1u);
  // The path of the twin is taken, so the converter gets another target. The row is still stored
  // under plan.svg, and the file the user has there keeps its content.
  EXPECT_NE(conversions_[0].target, Path("T/Roads/plan.svg"));
  EXPECT_EQ(ReadText(Path("T/Roads/plan.svg")), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{Path("T/Roads/plan.svg"), "Roads"}}));
  // The file converted into was temporary and is gone after the run.
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(TemplateFolderScanTest, MigrationKeepsTheTwinAndDeletesLegacyFilesOfAnyCase) {
  Start("UpdateTemplates=1\n");
  Legacy("T/Roads/plan.kvd");
  // A separate file from plan.kvd on a file system that tells letter case apart; both belong to
  // the same twin.
  Legacy("T/Roads/plan.KVD");
  Legacy("T/Roads/plan.gth");
  Run();
  // The first converted takes the others with it; none of them is a problem.
  EXPECT_EQ(conversions_.size(), 1u);
  // Unlike the full load, the migration keeps the SVG file, because the legacy files that could
  // replace it are deleted.
  EXPECT_TRUE(Exists("T/Roads/plan.svg"));
  EXPECT_FALSE(Exists("T/Roads/plan.kvd"));
  EXPECT_FALSE(Exists("T/Roads/plan.KVD"));
  EXPECT_FALSE(Exists("T/Roads/plan.gth"));
  EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{Path("T/Roads/plan.svg"), "Roads"}}));
  EXPECT_EQ(Request("UpdateTemplates"), "0");
  EXPECT_TRUE(manager_->GetProblemPaths().empty());
  ASSERT_EQ(messages_.size(), 1u);
  // The closing message of a migration without problem paths; with a problem path it is 41017 and
  // the error icon.
  EXPECT_EQ(messages_[0].first, L"string 40837");
  EXPECT_EQ(messages_[0].second, static_cast<unsigned>(fw::kMbIconInformation));

  // The next run is an incremental update that finds the twin.
  Run();
  EXPECT_EQ(conversions_.size(), 1u);
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(TemplateFolderScanTest, FailedConversionsLeaveTheLegacyFileForTheNextRun) {
  struct Case {
    const char* name;
    // No value means that no converter is installed at all, which is different from one that
    // fails.
    std::optional<Converted> converter;
    const char* scope;
    const char* logged;
  };
  const Case cases[] = {
      {"no converter", std::nullopt, "CTemplateDatabaseManager::ProcessLegacyTemplate",
       "SvgUtil::ConverLegacyTemplateToSvgTemplate: not available"},
      {"the converter fails", Converted::kFailure, "kResult::Log",
       "(SvgUtil::ConverLegacyTemplateToSvgTemplate failed while processing template: "},
      {"the converted file does not load", Converted::kNotXml, "kResult::Log",
       "CTemplateDatabaseManager::PutLegacyTemplate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(tree_.Root() / "T");
    // Started without a converter, so that the first case really has none and the others install
    // their own.
    Start("UpdateTemplates=1\n", false);
    if (c.converter) InstallConverter(*c.converter);
    Legacy("T/Roads/plan.kvd");
    const test::LogCapture log;
    Run();
    // The run without a converter logs under another severity number and scope than a conversion
    // that was tried and went wrong.
    EXPECT_GE(log.Count(c.converter ? 13 : 11, c.scope, c.logged), 1);
    EXPECT_TRUE(Exists("T/Roads/plan.kvd"));
    EXPECT_TRUE(Rows().empty());
    // The next incremental update tries again.
    const std::size_t calls = conversions_.size();
    Run();
    EXPECT_EQ(conversions_.size(), c.converter ? calls + 1 : 0u);
    manager_->CloseTemplateDatabase();
    manager_.reset();
    fs::remove_all(tree_.Root() / "System");
  }
}

TEST_F(TemplateFolderScanTest, ReadOnlyFolderConvertsIntoATemporaryFile) {
  struct Case {
    const char* name;
    const char* requests;
    // Whether the converted file is still in the temporary folder after the run.
    bool temporaryStays;
  };
  const Case cases[] = {
      {"full load", "LoadTemplates=1\n", false},
      {"migration: the legacy file stays, the temporary file too", "UpdateTemplates=1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(tree_.Root() / "T");
    // Also clears the temporary folder, where the case before may have left a file that would
    // spoil the count.
    fs::remove_all(tree_.Root() / "User");
    conversions_.clear();
    messages_.clear();
    Start(c.requests);
    // Written before the folder is closed; afterwards the test itself could not create the file.
    Legacy("T/Roads/plan.kvd");
    // Held in an optional so that it can be ended in the middle of the loop, and built in place
    // because the class cannot be copied or moved.
    std::optional<ReadOnlyFolder> readOnly(std::in_place, tree_.Root() / "T/Roads");
    if (!readOnly->Made()) GTEST_SKIP() << "the folder cannot be made read-only";
    Run();
    ASSERT_EQ(conversions_.size(), 1u);
    EXPECT_EQ(conversions_[0].source, Path("T/Roads/plan.kvd"));
    // rfind with position 0 finds the text only at the very start, so this asks whether the target
    // begins with the temporary prefix.
    EXPECT_EQ(conversions_[0].target.rfind(Slashed(Path("User/Temp/tmp!")), 0), 0u)
        << conversions_[0].target;
    // The row is stored under the path the twin would have had, not under the temporary file's
    // path.
    EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{Path("T/Roads/plan.svg"), "Roads"}}));
    EXPECT_TRUE(Exists("T/Roads/plan.kvd"));
    EXPECT_FALSE(Exists("T/Roads/plan.svg"));
    EXPECT_EQ(TempFiles().size(), c.temporaryStays ? 1u : 0u);
    // The folder is a problem path, so the migration closes with the error message.
    EXPECT_EQ(manager_->GetProblemPaths(),
              (std::set<std::wstring>{fw::FileNameToWide(Path("T/Roads"))}));
    // The folder must take changes again before the next case can delete it.
    readOnly.reset();
    manager_->CloseTemplateDatabase();
    manager_.reset();
    fs::remove_all(tree_.Root() / "System");
  }
}

TEST_F(TemplateFolderScanTest, LockedFileIsAProblemPath) {
  struct Case {
    const char* name;
    bool frameworkWriter;
  };
  const Case cases[] = {{"a writer of the framework", true}, {"an exclusive flock", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(tree_.Root() / "T");
    messages_.clear();
    Start("UpdateTemplates=1\n");
    const std::string locked = Svg("T/Roads/locked.svg");
    // A second file that nobody holds, to show that one locked file does not stop the rest of the
    // folder.
    Svg("T/Roads/free.svg");
    fw::File writer;
    int fd = -1;
    if (c.frameworkWriter) {
      // The sharing mode denies nothing to others, and still the scan reports the file as
      // unreadable while the writer is open.
      ASSERT_TRUE(writer.Open(fw::FileNameToWide(locked), fw::File::Access::Write,
                              fw::File::Share::DenyNone));
    } else {
      fd = ::open(locked.c_str(), O_RDWR);
      // An flock is advisory and blocks no read by itself; the file becomes a problem only because
      // the scan respects the lock.
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    }
    const test::LogCapture log;
    Run();
    // Both holds last through the run and are released before the checks, so a failing check
    // cannot leave the file locked.
    writer.Close();
    if (fd >= 0) ::close(fd);
    // The problem path is compared as the manager builds it, with a backslash before the file
    // name, and so is not passed through Slashed.
    const std::string listed = Path("T/Roads") + "\\locked.svg";
    EXPECT_EQ(log.Count(13, "kResult::Log", "(Unable to read template: " + listed + ")"), 1);
    EXPECT_EQ(log.Count(13, "kResult::Log", "CTemplateDatabaseManager::LoadTemplatesInDB : "), 1);
    EXPECT_EQ(manager_->GetProblemPaths(), (std::set<std::wstring>{fw::FileNameToWide(listed)}));
    EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{Path("T/Roads/free.svg"), "Roads"}}));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].first, L"string 41017");
    EXPECT_EQ(messages_[0].second, static_cast<unsigned>(fw::kMbIconError));
    manager_->CloseTemplateDatabase();
    manager_.reset();
    fs::remove_all(tree_.Root() / "System");
  }
}

TEST_F(TemplateFolderScanTest, LegacyCounterpartsInAnyLetterCase) {
  // Only the extension may differ in letter case. plan.KVD and plan.dvdt count, while Plan.qtv has
  // another stem, plans.kvd a longer one, plan.txt no legacy extension, and plan.gth is a folder.
  tree_.WriteFile("F/plan.KVD");
  tree_.WriteFile("F/plan.dvdt");
  tree_.WriteFile("F/plan.txt");
  tree_.WriteFile("F/plans.kvd");
  tree_.WriteFile("F/Plan.qtv");
  tree_.MakeDir("F/plan.gth");
  std::set<std::wstring> found;
  CollectLegacyCounterparts(tree_.Path("F/plan.svg"), found);
  EXPECT_EQ(found, (std::set<std::wstring>{tree_.Path("F/plan.KVD"), tree_.Path("F/plan.dvdt")}));
  EXPECT_TRUE(HasLegacyCounterpart(tree_.Path("F/plan.svg")));
  EXPECT_FALSE(HasLegacyCounterpart(tree_.Path("F/other.svg")));
  // A folder that does not exist gives false, not an error.
  EXPECT_FALSE(HasLegacyCounterpart(tree_.Path("Missing/plan.svg")));
}

TEST_F(TemplateFolderScanTest, OnlyTemplatesAndSceneWorkbooksAreDeletedAsLegacyFiles) {
  Svg("F/plan.svg");
  Legacy("F/plan.dvdt");
  Legacy("F/plan.kvd", CDravelinDoc::kTypeSceneWorkbook);
  Legacy("F/plan.qtv", CDravelinDoc::kTypeCase);
  Legacy("F/plan.tvp", CDravelinDoc::kTypeFormset);
  // No document type can be read from it, so it is kept although its extension is a legacy one.
  tree_.WriteFile("F/plan.gth", "not a document");
  Legacy("F/other.kvd");
  struct Case {
    const char* name;
    const char* path;
    bool force;
    std::set<std::string> left;
  };
  // The cases run one after another on the same folder, so each list of remaining files builds on
  // the one before and their order matters. other.kvd stays until the last case: F/other.svg does
  // not exist, and force lets the deletion go ahead all the same.
  const Case cases[] = {
      {"a missing path without force",
       "F/gone.svg",
       false,
       {"plan.svg", "plan.dvdt", "plan.kvd", "plan.qtv", "plan.tvp", "plan.gth", "other.kvd"}},
      {"the template's counterparts",
       "F/plan.svg",
       false,
       {"plan.svg", "plan.qtv", "plan.tvp", "plan.gth", "other.kvd"}},
      {"a missing path with force",
       "F/other.svg",
       true,
       {"plan.svg", "plan.qtv", "plan.tvp", "plan.gth"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A static method, so neither a database nor Start is needed.
    CTemplateDatabaseManager::DeleteLegacyTemplates(tree_.Path(c.path), c.force);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(tree_.Root() / "F")) {
      left.insert(entry.path().filename().string());
    }
    // The full listing is compared, which also catches a file that was deleted by mistake.
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(TemplateFolderScanTest, FailedDeletionLogsOnlyTheErrorLine) {
  const std::string legacy = Legacy("F/plan.dvdt");
  // Lives to the end of the test and then opens the folder again, before the fixture removes the
  // tree. It must come after the legacy file has been written.
  ReadOnlyFolder readOnly(tree_.Root() / "F");
  if (!readOnly.Made()) GTEST_SKIP() << "the folder cannot be made read-only";
  const test::LogCapture log;
  CTemplateDatabaseManager::DeleteLegacyTemplates(tree_.Path("F/plan.svg"), true);
  // The text has to match the logged line letter by letter, its spelling included.
  EXPECT_EQ(log.Count(13, "kResult::Log", "(Could not detelete legacy template: " + legacy + ")"),
            1);
  // The line for a successful deletion must not appear beside the error line.
  EXPECT_EQ(log.Count(10, "kResult::Log", "Deteleted legacy template"), 0);
  EXPECT_TRUE(Exists("F/plan.dvdt"));
}

TEST_F(TemplateFolderScanTest, StoreTemplateFileDeletesLegacyFilesUnlessKept) {
  CTemplateDatabaseManager& manager = Start("");
  const std::wstring svg = fw::FileNameToWide(Svg("T/Roads/plan.svg"));
  Legacy("T/Roads/plan.dvdt");
  // The flag says whether the legacy files are kept: true stores the template and leaves
  // plan.dvdt, false stores it again and deletes it. The second call updates the same row, hence
  // one row at the end.
  EXPECT_TRUE(manager.StoreTemplateFile(svg, true));
  EXPECT_TRUE(Exists("T/Roads/plan.dvdt"));
  EXPECT_TRUE(manager.StoreTemplateFile(svg, false));
  EXPECT_FALSE(Exists("T/Roads/plan.dvdt"));
  EXPECT_TRUE(manager.IsTemplateInDB(svg));
  EXPECT_EQ(Rows().size(), 1u);

  // Not a diagram of the editor: no row, and the legacy file stays.
  Legacy("T/Roads/picture.dvdt");
  const std::wstring picture = tree_.WriteFile("T/Roads/picture.svg", "<svg/>");
  const test::LogCapture log;
  // The legacy files may be deleted only once the template is stored. Here storing fails, so
  // picture.dvdt, the only usable copy, stays even though the flag allows its deletion.
  EXPECT_FALSE(manager.StoreTemplateFile(picture, false));
  EXPECT_EQ(log.Count(13, "kResult::Log", "CTemplateDatabaseManager::PutTemplate : "), 1);
  EXPECT_TRUE(Exists("T/Roads/picture.dvdt"));
  EXPECT_FALSE(manager.IsTemplateInDB(picture));

  EXPECT_TRUE(manager.DeleteTemplateFromDB(svg));
  EXPECT_FALSE(manager.IsTemplateInDB(svg));
  // Deleting a source that has no row counts as success, so a caller need not ask beforehand
  // whether the row is there.
  EXPECT_TRUE(manager.DeleteTemplateFromDB(svg));
}

TEST_F(TemplateFolderScanTest, BothRequestsLoadFirstAndMigrateNext) {
  Start("LoadTemplates=1\nUpdateTemplates=1\n");
  Legacy("T/Roads/plan.kvd");
  // One run serves one request. The load goes first, and the migration stays at "1" for the next
  // run, with the legacy file still in place for it.
  Run();
  EXPECT_EQ(Request("LoadTemplates"), "0");
  EXPECT_EQ(Request("UpdateTemplates"), "1");
  EXPECT_TRUE(Exists("T/Roads/plan.kvd"));
  EXPECT_FALSE(Exists("T/Roads/plan.svg"));
  EXPECT_TRUE(messages_.empty());

  Run();
  EXPECT_EQ(Request("UpdateTemplates"), "0");
  EXPECT_FALSE(Exists("T/Roads/plan.kvd"));
  EXPECT_TRUE(Exists("T/Roads/plan.svg"));
  // Converted twice: the full load deleted the SVG file it had made, so the migration has to
  // convert plan.kvd again.
  EXPECT_EQ(conversions_.size(), 2u);
  // The single message comes from the migration, as the list was still empty after the load.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].second, static_cast<unsigned>(fw::kMbIconInformation));
}

TEST_F(TemplateFolderScanTest, WithoutASinkTheClosingMessageIsLogged) {
  Start("UpdateTemplates=1\n");
  // Takes away the sink that Start installed, so the manager has nobody to hand the closing
  // message to.
  manager_->SetMessageSink(nullptr);
  // Started after the setup, so only lines of the run itself are counted.
  const test::LogCapture log;
  Run();
  EXPECT_EQ(log.Count(10, "CTemplateDatabaseManager::ProcessTemplateFolders", "string 40837"), 1);
}

}  // namespace
}  // namespace templates_folder_scan_test
