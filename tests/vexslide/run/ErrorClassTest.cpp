// The run log: the header block and entry lines byte for byte, appending across runs, the date
// text's shape, Arabic text in UTF-8, a log that cannot be written and deleting the log file.
#include "vexslide/run/ErrorClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "fw/core/Text.h"
#include "support/TempTree.h"
#include "vexslide/support/FileBytes.h"

namespace vexslide_run_error_class_test {
namespace {

using test::ReadAll;

struct ErrorClassTest : ::testing::Test {
  test::TempTree tree;
  vex::ErrorClass log;
  std::filesystem::path file = tree.Root() / "tmp_job17.log";
  void SetUp() override {
    log.SetLogFilePath(tree.Path() + L"/");
    log.SetLogFileName(L"tmp_job17.log");
    log.SetAppVersion(L"1.2.3");
    log.SetCurrentIniFile(L"C:\\jobs\\job17.ini");
    log.SetClockForTesting([] { return std::wstring(L"03/15/2024 14:05"); });
  }
};

constexpr const char* kHeader =
    " \r\n"
    "Starting Date: 03/15/2024 14:05\t\r\n"
    "Current Version: [1.2.3]\r\n"
    "Current Ini File: C:\\jobs\\job17.ini\r\n"
    " \r\n";

TEST_F(ErrorClassTest, HeaderEntriesAndASecondRun) {
  log.CreateHeader();
  EXPECT_EQ(ReadAll(file), kHeader);
  log.LogProcessError(L"Entering into UpdateSlideInfo");
  log.SetCurrentTemplate(L"Cover.pptx");
  log.LogProcessError(L"Entering into AddPhotosToDKV");
  // The next run on the same job appends below.
  vex::ErrorClass next;
  next.SetLogFilePath(tree.Path() + L"/");
  next.SetLogFileName(L"tmp_job17.log");
  next.SetAppVersion(L"1.2.3");
  next.SetCurrentIniFile(L"C:\\jobs\\job17.ini");
  next.SetClockForTesting([] { return std::wstring(L"03/15/2024 14:05"); });
  next.CreateHeader();
  EXPECT_EQ(ReadAll(file),
            std::string(kHeader)
                .append("03/15/2024 14:05\t[] Entering into UpdateSlideInfo\r\n"
                        "03/15/2024 14:05\t[Cover.pptx] Entering into AddPhotosToDKV\r\n")
                .append(kHeader));
}

TEST_F(ErrorClassTest, DateTimeTextShape) {
  const std::wstring now = vex::ErrorClass::DateTimeText();
  const std::wregex shape(
      LR"((0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])/[0-9]{4} ([01][0-9]|2[0-3]):[0-5][0-9])");
  EXPECT_TRUE(std::regex_match(now, shape)) << fw::WideToUtf8(now);
  // Without the test clock the lines carry the real date.
  log.SetClockForTesting({});
  log.LogProcessError(L"x");
  const std::string line = ReadAll(file);
  const std::regex entry(R"([0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}\t\[\] x\r\n)");
  EXPECT_TRUE(std::regex_match(line, entry)) << line;
}

TEST_F(ErrorClassTest, ArabicTextIsWrittenAsUtf8) {
  log.SetCurrentTemplate(L"غلاف.pptx");
  log.LogProcessError(L"نص");
  EXPECT_EQ(ReadAll(file),
            "03/15/2024 14:05\t[\xD8\xBA\xD9\x84\xD8\xA7\xD9\x81.pptx] \xD9\x86\xD8\xB5\r\n");
}

TEST_F(ErrorClassTest, UnwritableLogDropsTheLine) {
  log.SetLogFilePath(tree.Path("missing") + L"/");
  EXPECT_NO_THROW(log.CreateHeader());
  EXPECT_NO_THROW(log.LogProcessError(L"lost"));
  EXPECT_NO_THROW(log.DeleteLogFile());
  EXPECT_FALSE(std::filesystem::exists(tree.Root() / "missing"));
}

TEST_F(ErrorClassTest, DeleteLogFile) {
  log.LogProcessError(L"first");
  log.DeleteLogFile();
  EXPECT_FALSE(std::filesystem::exists(file));
  // Deleting again fails; the failure is logged into a new file.
  log.DeleteLogFile();
  EXPECT_EQ(ReadAll(file),
            "03/15/2024 14:05\t[] ErrorClass::DeleteLogFile - 1001 (vexslide) No such file or "
            "directory 2 Error Line: 1\r\n");
}

}  // namespace
}  // namespace vexslide_run_error_class_test
