// The command exception log: file content and layout, when it is written, where, and what reaches
// the console.
#include "app/CmdExceptionLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace app_cmd_exception_log_test {
namespace {

// Writes command exception logs into a temporary folder and checks them twice, as raw bytes and as
// parsed XML, along with what reached the console. The console is a temporary file handed to the
// log object, which a test reads back after the write. A log object gets its path and console
// first, and then each Write takes a code, the messages and a console flag. The code governs the
// file and the flag governs the printing, so the tests vary the two independently and also make
// the file fail while printing goes on.
std::string ReadAll(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a write printed, read back from its temporary console file.
class Console {
 public:
  // The C library removes a tmpfile by itself when it is closed. The log object only borrows the
  // handle, so it must not write after its Console has gone.
  Console() : file_(std::tmpfile()) {}
  ~Console() { std::fclose(file_); }
  std::FILE* File() const { return file_; }
  std::string Text() const {
    // A stream that was written to has to be flushed or repositioned before it may be read.
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    // The result stays an int until it has been compared, because as a char the byte 0xFF could be
    // mistaken for EOF.
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  std::FILE* file_;
};

struct ParsedLog {
  std::wstring code;
  std::wstring logFile;
  std::vector<std::wstring> messages;
};

// Walks the elements in file order, stepping into CmdException and then into Messages, so it also
// fails when an element is absent or out of place. It uses EXPECT because the ASSERT macros can't
// be used in a function that returns a value.
ParsedLog Parse(const std::wstring& path) {
  fw::XmlDocument doc;
  EXPECT_TRUE(doc.Load(path));
  ParsedLog log;
  EXPECT_TRUE(doc.FindElem(L"CmdException"));
  doc.IntoElem();
  EXPECT_TRUE(doc.FindElem(L"Code"));
  log.code = doc.GetData();
  EXPECT_TRUE(doc.FindElem(L"LogFile"));
  log.logFile = doc.GetData();
  EXPECT_TRUE(doc.FindElem(L"Messages"));
  doc.IntoElem();
  while (doc.FindElem(L"Message")) log.messages.push_back(doc.GetData());
  return log;
}

class CmdExceptionLogTest : public ::testing::Test {
 protected:
  test::LogCapture records_;
  test::TempTree tree_;
  Console console_;
};

TEST_F(CmdExceptionLogTest, FileListsCodeItsOwnPathAndMessagesInOrder) {
  // The test makes neither "new" nor "deeper", so the write has to create both folders.
  const std::wstring path = tree_.Path("new/deeper/run.xml");
  app::CmdExceptionLog log(path, console_.File());
  // Markup characters, quotes and an umlaut have to survive escaping and encoding, and the order
  // has to stay.
  const std::vector<std::wstring> messages{L"first <one> & \"two\"", L"zweite Meldung \u00e4",
                                           L"third"};
  // The result repeats the console flag, here false; it does not tell whether the file was
  // written.
  EXPECT_FALSE(log.Write(1704, messages, false));

  EXPECT_EQ(log.WrittenPath(), path);
  EXPECT_TRUE(test::XmlLintAccepts(fw::ToPosixPath(path).string()));
  const std::string bytes = ReadAll(path);
  // The raw bytes are needed for what a parser hides: the line ends are CR LF, and no byte order
  // mark precedes the declaration.
  EXPECT_TRUE(
      bytes.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CmdException>\r\n"
                        "<Code>1704</Code>\r\n<LogFile>"))
      << bytes;
  const ParsedLog parsed = Parse(path);
  EXPECT_EQ(parsed.code, L"1704");
  // Both sides are converted first, so the check is about the place and not about how the path is
  // spelled.
  EXPECT_EQ(fw::ToPosixPath(parsed.logFile), fw::ToPosixPath(path));
  EXPECT_EQ(parsed.messages, messages);
  EXPECT_EQ(console_.Text(), "");
}

TEST_F(CmdExceptionLogTest, CodeDecidesTheFileAndConsoleFlagDecidesThePrint) {
  struct Case {
    const char* name;
    int code;
    std::vector<std::wstring> messages;
    bool console;
    bool fileWritten;
    std::vector<std::wstring> fileMessages;
    std::string printed;
  };
  // Printing puts one line break ahead of the messages and one after each, so a and b become
  // "\na\nb\n". An empty list prints nothing, not even the leading break, while the file then
  // holds one fixed text as its only message.
  const Case cases[] = {
      {"no code: no file, messages printed",
       0,
       {L"parse error", L"abort"},
       true,
       false,
       {},
       "\nparse error\nabort\n"},
      {"code and console", 1702, {L"a", L"b"}, true, true, {L"a", L"b"}, "\na\nb\n"},
      {"console off", 1705, {L"a"}, false, true, {L"a"}, ""},
      {"empty list", 1706, {}, true, true, {L"(No messages}"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Console console;
    // Every case writes below a folder named after it, so a file left by one can't satisfy the
    // existence check of another.
    const std::wstring path = tree_.Path(std::string(c.name) + "/CmdException.xml");
    app::CmdExceptionLog log(path, console.File());
    EXPECT_EQ(log.Write(c.code, c.messages, c.console), c.console);
    EXPECT_EQ(FileUtil::FileExists(path), c.fileWritten);
    if (c.fileWritten) {
      EXPECT_EQ(Parse(path).messages, c.fileMessages);
    }
    EXPECT_EQ(console.Text(), c.printed);
  }
}

// The second list is shorter than the first, so appended or left-over messages would show up in
// the comparison.
TEST_F(CmdExceptionLogTest, LaterWriteReplacesTheFile) {
  const std::wstring path = tree_.Path("CmdException.xml");
  app::CmdExceptionLog log(path, console_.File());
  (void)log.Write(1707, {L"one", L"two", L"three"}, false);
  (void)log.Write(1702, {L"only"}, false);
  const ParsedLog parsed = Parse(path);
  EXPECT_EQ(parsed.code, L"1702");
  EXPECT_EQ(parsed.messages, std::vector<std::wstring>{L"only"});
}

TEST_F(CmdExceptionLogTest, DefaultFileLiesBesideTheLogFile) {
  // An empty path selects the default place.
  app::CmdExceptionLog log({}, console_.File());
  // Folder() yields the path of the log file here, hence the step up to its parent.
  const std::filesystem::path expected =
      fw::ToPosixPath(Log::GetLogger().Folder()).parent_path() / "CmdException.xml";
  EXPECT_EQ(fw::ToPosixPath(log.FilePath()), expected);
  (void)log.Write(1704, {L"m"}, false);
  EXPECT_TRUE(std::filesystem::exists(expected));
  EXPECT_EQ(fw::ToPosixPath(Parse(log.WrittenPath()).logFile), expected);
}

// The first path needs a folder below "blocker", which is a plain file; the second names a folder
// where the file should go. Write still returns the console flag, so the empty WrittenPath is what
// tells a caller that no file exists.
TEST_F(CmdExceptionLogTest, FailuresAreOnlyLoggedAndTheConsoleStillGetsTheMessages) {
  const std::wstring blocker = tree_.WriteFile("blocker", "x");
  const std::wstring folderAsFile = tree_.MakeDir("taken/CmdException.xml");
  struct Case {
    const char* name;
    std::wstring path;
    std::string record;
  };
  const Case cases[] = {
      {"folder cannot be made", blocker + L"/sub/CmdException.xml",
       "Unable to create CmdExceptionLogFolder: "},
      {"file cannot be saved", folderAsFile, "XML parser save error: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Console console;
    // A capture of its own keeps the count to the records of this case.
    test::LogCapture records;
    app::CmdExceptionLog log(c.path, console.File());
    EXPECT_TRUE(log.Write(1704, {L"message"}, true));
    EXPECT_TRUE(log.WrittenPath().empty());
    EXPECT_EQ(records.Count(Log::kErr, app::CmdExceptionLog::kScope, c.record), 1);
    EXPECT_EQ(console.Text(), "\nmessage\n");
  }
}

}  // namespace
}  // namespace app_cmd_exception_log_test
