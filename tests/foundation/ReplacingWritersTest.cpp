// Every writer that replaces a file goes through fw::ReplacingFile: whatever stops a save before
// its rename (a refused rename, a failed write, a kill) leaves the old file byte for byte, and
// only a killed save leaves anything beside it: its own temporary, which the next save ignores.
#include "fw/core/ReplacingFile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "foundation/PersistentStringList.h"
#include "fw/core/FileReplace.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/XmlFileSink.h"
#include "support/FileSizeLimit.h"
#include "support/TempTree.h"

namespace foundation_replacing_writers_test {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Each writer saves the text into the file at the path; true on success. The text decides the
// bytes, so a second save with another text changes the file.
using Save = std::function<bool(const fs::path& path, const std::string& text)>;

bool SaveBytes(const fs::path& path, const std::string& text) {
  return fw::ReplaceFileContents(path, text) == 0;
}

bool SaveXml(const fs::path& path, const std::string& text) {
  fw::XmlFileSink sink;
  return sink.Open(fw::FromPosixPath(path)) && sink.Write("<?xml version=\"1.0\"?>\n<a>") &&
         sink.Write(text) && sink.Write("</a>\n") && sink.Commit();
}

bool SaveCase(const fs::path& path, const std::string& text) {
  constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Create(fw::FromPosixPath(path), kCreate, root) != fw::kStgOk) return false;
  std::unique_ptr<fw::Stream> stream;
  return root->CreateStream(L"Contents", kCreate, stream) == fw::kStgOk &&
         stream->WriteBytes(text.data(), text.size()) == fw::kStgOk && root->Commit() == fw::kStgOk;
}

bool SaveList(const fs::path& path, const std::string& text) {
  PersistentStringList list;
  list.SetRegistryKey({fw::FromPosixPath(path), L"RecentFolders"});
  list.assign({fw::FromPosixPath(text)});
  return list.SaveToRegistry();
}

bool SaveImage(const fs::path& path, const std::string& text) {
  CISImageEx image;
  if (image.Allocate(4, 4, 24) != 0) return false;
  std::memset(image.GetBits(), static_cast<unsigned char>(text.size()), 4 * 4 * 3);
  return image.SaveToFile(fw::FromPosixPath(path), CISImageEx::kKindBmp) == 0;
}

const struct {
  const char* name;
  const char* file;
  Save save;
} kWriters[] = {
    {"ReplaceFileContents", "a.ini", SaveBytes},
    {"XmlFileSink", "a.xml", SaveXml},
    {"compound-file commit", "a.qtv", SaveCase},
    {"PersistentStringList", "RecentFolders.ini", SaveList},
    {"image writer", "a.bmp", SaveImage},
};

const std::string kOld = "old";
const std::string kNew = "the new text, longer than the old";

// Runs the save in a child process that kills itself just before the rename; true when it died
// that way.
bool KilledBeforeRename(const std::function<void()>& save) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    fw::ReplacingFile::SetTestHookBeforeRename([](const fs::path&) {
      ::raise(SIGKILL);
      return true;
    });
    save();
    ::_exit(0);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
         WTERMSIG(status) == SIGKILL;
}

TEST(ReplacingWriters, AFailureBeforeTheRenameLeavesTheOldFileAndNothingBeside) {
  const struct {
    const char* name;
    std::function<bool(const Save&, const fs::path&)> fail;
  } failures[] = {
      {"rename refused",
       [](const Save& save, const fs::path& path) {
         fw::ReplacingFile::SetTestHookBeforeRename([](const fs::path&) { return false; });
         const bool saved = save(path, kNew);
         fw::ReplacingFile::SetTestHookBeforeRename(nullptr);
         return saved;
       }},
      {"write fails",
       [](const Save& save, const fs::path& path) {
         const test::FileSizeLimit limit(16);
         return save(path, kNew);
       }},
  };
  for (const auto& writer : kWriters) {
    for (const auto& failure : failures) {
      SCOPED_TRACE(std::string(writer.name) + ", " + failure.name);
      const test::TempTree tree;
      const fs::path path = tree.Root() / writer.file;
      ASSERT_TRUE(writer.save(path, kOld));
      const std::string old = Read(path);
      EXPECT_FALSE(failure.fail(writer.save, path));
      EXPECT_EQ(Read(path), old);
      EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{writer.file});
    }
  }
}

TEST(ReplacingWriters, AFolderInPlaceOfTheFileIsLeftAsItIs) {
  for (const auto& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    const test::TempTree tree;
    const fs::path path = tree.Root() / writer.file;
    fs::create_directory(path);
    std::ofstream(path / "inside") << kOld;
    EXPECT_FALSE(writer.save(path, kNew));
    EXPECT_EQ(Read(path / "inside"), kOld);
    EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{writer.file});
  }
}

TEST(ReplacingWriters, AKilledSaveLeavesTheOldFileAndOnlyItsOwnTemporary) {
  for (const auto& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    const test::TempTree tree;
    const fs::path path = tree.Root() / writer.file;
    ASSERT_TRUE(writer.save(path, kOld));
    const std::string old = Read(path);
    ASSERT_TRUE(KilledBeforeRename([&] { static_cast<void>(writer.save(path, kNew)); }));
    EXPECT_EQ(Read(path), old);
    std::vector<std::string> names = Names(tree.Root());
    names.erase(std::remove(names.begin(), names.end(), writer.file), names.end());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(fw::ReplacingFile::IsTemporaryName(path, names[0])) << names[0];

    // The next save is not confused by it.
    ASSERT_TRUE(writer.save(path, kNew));
    EXPECT_NE(Read(path), old);
    ASSERT_TRUE(writer.save(path, kOld));
    EXPECT_EQ(Read(path), old);
  }
}

bool SaveIniValue(const fs::path& path, const std::string& text) {
  return fw::IniFile::WriteString(fw::FromPosixPath(path), L"A", L"x", fw::FromPosixPath(text));
}

// The writers whose files are written again and again (recent lists, profiles): the next save
// removes what a killed one left, so killed writes do not pile up beside the file.
TEST(ReplacingWriters, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const struct {
    const char* name;
    const char* file;
    Save save;
  } writers[] = {
      {"PersistentStringList", "RecentFiles.ini", SaveList},
      {"IniFile::WriteString", "app.ini", SaveIniValue},
  };
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.name);
    const test::TempTree tree;
    const fs::path path = tree.Root() / writer.file;
    ASSERT_TRUE(writer.save(path, kOld));
    for (int kill = 0; kill < 3; ++kill) {
      ASSERT_TRUE(KilledBeforeRename([&] { static_cast<void>(writer.save(path, kNew)); }));
    }
    ASSERT_GT(Names(tree.Root()).size(), 1u) << "the killed saves left their temporaries";
    ASSERT_TRUE(writer.save(path, kNew));
    EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{writer.file});
  }

  // A recent list is opened as the program starts, before any save: that removes them too.
  const test::TempTree tree;
  const fs::path path = tree.Root() / "RecentFolders.ini";
  ASSERT_TRUE(SaveList(path, kOld));
  ASSERT_TRUE(KilledBeforeRename([&] { static_cast<void>(SaveList(path, kNew)); }));
  ASSERT_EQ(Names(tree.Root()).size(), 2u);
  int error = 0;
  EXPECT_TRUE(
      PersistentStringList::CreateRegistryKey(fw::FromPosixPath(path), L"RecentFolders", &error));
  EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"RecentFolders.ini"});
}

}  // namespace
}  // namespace foundation_replacing_writers_test
