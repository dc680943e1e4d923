// Tests of kResult: the location entry, placeholders, exception and storage entries, the
// visible text, the single log record and the message box.
#include "foundation/Result.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "foundation/Log.h"
#include "fw/core/Exception.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StorageError.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "support/TempTree.h"

namespace foundation_result_test {
namespace {

using Entry = kResult::Entry;

// Builds kResult values by chained calls and compares their entries, visible text, log record and
// message box with literal expectations. The constructor puts a hidden location entry at index 0,
// so the first added message is at index 1. Add calls append entries, while the Replace and Append
// calls edit the latest one, which makes their order matter. GetMessageText and Display use the
// visible entries; Log writes the hidden ones too. The log tests construct a LogFile first, since
// it redirects the shared logger before anything is written.
std::vector<std::wstring> Texts(const kResult& result) {
  std::vector<std::wstring> texts;
  for (const auto& entry : result.Entries()) texts.push_back(entry.text);
  return texts;
}

// A result with a location and one message holding the given text.
kResult WithMessage(const std::wstring& text, bool visible = true) {
  // A non-empty file and function and a non-zero line are needed for a location text; this one
  // reads "[Some : Some::Call : 7]" and a line break.
  kResult result(0, "src/Some.cpp", "Some::Call", 7);
  result.AddMessageText(text, visible);
  return result;
}

// Points the logger at a temporary folder; finds the records of kResult::Log in its file.
class LogFile {
 public:
  // The member tree_ is constructed before this body runs, so its path can be handed to the logger
  // here.
  LogFile() { Log::Initialize(Log::GetLogger(), tree_.Path("logs"), L""); }

  std::string Text() const {
    std::ifstream in(fw::ToPosixPath(Log::GetLogger().Folder()), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  // Records written by kResult::Log: (line start up to the prefix, message after the prefix up
  // to the next record or the end of the file, without the final line break).
  std::vector<std::pair<std::string, std::string>> ResultRecords() const {
    const std::string text = Text();
    // The pattern takes in the space after the bracket, so the message begins right where the
    // match ends. Being static, it is compiled once.
    static const std::regex kPrefix(R"(kResult::Log \(Result:[0-9]+\) )");
    std::vector<std::pair<std::string, std::string>> records;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPrefix);
         it != std::sregex_iterator(); ++it) {
      // On the first line rfind finds no line break and returns npos; adding 1 wraps it to 0, the
      // start of the file.
      const std::size_t lineStart = text.rfind('\n', it->position()) + 1;
      const std::size_t messageStart = it->position() + it->length();
      // A new record is recognised by a line that starts with "[", as in "[ERR ]". The last record
      // has no such successor and runs to the end of the text.
      std::size_t end = text.find("\n[", messageStart);
      if (end == std::string::npos) end = text.size();
      std::string message = text.substr(messageStart, end - messageStart);
      // Applies to the last record; an earlier one already ends before its line break.
      if (!message.empty() && message.back() == '\n') message.pop_back();
      records.emplace_back(text.substr(lineStart, it->position() - lineStart), message);
    }
    return records;
  }

 private:
  test::TempTree tree_;
};

TEST(ResultLocation, Table) {
  struct Case {
    const char* file;
    const char* function;
    int line;
    std::wstring location;
  };
  const Case cases[] = {
      {"/work/src/foundation/ResultTest.cpp", "Func", 12, L"[ResultTest : Func : 12]\n"},
      {"C:\\src\\Doc.cpp", "CDoc::Save", 345, L"[Doc : CDoc::Save : 345]\n"},
      {"a.cpp", "F", -5, L"[a : F : -5]\n"},
      {"", "F", 1, L""},
      {"a.cpp", "", 1, L""},
      {"a.cpp", "F", 0, L""},
      {nullptr, nullptr, 1, L""},
  };
  for (const auto& c : cases) {
    const kResult result(1, c.file, c.function, c.line);
    // The entry is there even when its text is empty, so the indexes of later messages do not
    // depend on the location.
    ASSERT_EQ(result.Entries().size(), 1u);
    EXPECT_FALSE(result.Entries()[0].visible);
    EXPECT_EQ(result.Entries()[0].text, c.location) << (c.file ? c.file : "null");
    EXPECT_EQ(result.GetMessageText(), L"");
    EXPECT_EQ(result.Code(), 1);
  }
  const kResult wide(0, std::wstring_view(L"dir/Stra\u00DFe.cpp"), L"Run", 3);
  EXPECT_EQ(wide.Entries()[0].text, L"[Stra\u00DFe : Run : 3]\n");
  // The macro's line number changes with edits to this file, so just the start is compared; rfind
  // with position 0 can match nowhere else.
  EXPECT_EQ(KRESULT(0, "Here").Entries()[0].text.rfind(L"[ResultTest : Here : ", 0), 0u);
}

TEST(ResultMessages, AddMessageLoadsStringAndKeepsFlag) {
  kResult result(0, "a.cpp", "F", 1);
  // An unknown id still appends an entry, giving four with the location. Placeholders stay in the
  // loaded text until a Replace call fills them.
  result.AddMessage(ids::strings::kException, true)
      .AddMessage(ids::strings::kStorageActivityFailed, false)
      .AddMessage(999999, true);
  const auto& entries = result.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[1].text, L"Exception");
  EXPECT_TRUE(entries[1].visible);
  EXPECT_EQ(entries[2].text, L"Activity (%1) failed in storage object: %2");
  EXPECT_FALSE(entries[2].visible);
  EXPECT_EQ(entries[3].text, L"");  // an id without a string
  EXPECT_TRUE(entries[3].visible);
}

TEST(ResultReplaceArg, Table) {
  struct Case {
    std::wstring message;
    std::wstring text;
    int n;
    std::wstring expected;
  };
  // Every matching placeholder is replaced. If there is none, the text is added after a space in
  // brackets, even to an empty message. A following digit makes it another placeholder: with n =
  // 1, "%1 and %10" becomes "x and %10", and "%12" just gets " (x)" added.
  const Case cases[] = {
      {L"a %1 b %1", L"x", 1, L"a x b x"},
      {L"%1%1", L"x", 1, L"xx"},
      {L"100%1", L"x", 1, L"100x"},
      {L"%2 then %1", L"y", 2, L"y then %1"},
      {L"no placeholder", L"x", 1, L"no placeholder (x)"},
      {L"", L"x", 1, L" (x)"},
      // "%1" does not match the start of "%10".."%19".
      {L"a %10 b", L"x", 1, L"a %10 b (x)"},
      {L"%1 and %10", L"x", 1, L"x and %10"},
      {L"%10 and %1", L"x", 10, L"x and %1"},
      {L"%12", L"x", 1, L"%12 (x)"},
  };
  for (const auto& c : cases) {
    kResult result = WithMessage(c.message, false);
    result.ReplaceArg(c.text, c.n);
    EXPECT_EQ(result.Entries().back().text, c.expected) << fw::WideToUtf8(c.message);
    EXPECT_FALSE(result.Entries().back().visible);
  }
}

TEST(ResultReplaceArg, ActsOnLatestEntryOnly) {
  kResult result = WithMessage(L"first %1");
  // ReplaceArg runs after the second message is added, so the "%1" in the first is out of its
  // reach.
  result.AddMessageText(L"second %1", true).ReplaceArg(L"x", 1);
  EXPECT_EQ(Texts(result)[1], L"first %1");
  EXPECT_EQ(Texts(result)[2], L"second x");
}

TEST(ResultReplaceArg, IntegerAndDecimalForms) {
  struct Case {
    std::wstring message;
    bool decimal;  // ReplaceDecimalArg instead of ReplaceArgInt(value, 1)
    long long value;
    std::wstring expected;
  };
  // The decimal form looks for "%d" and ignores "%1", so "%1 files" with 5 becomes "%1 files (5)".
  // "%10d" does not count as "%d" either and gets the value in brackets.
  const Case cases[] = {
      {L"%1 files", false, -42, L"-42 files"}, {L"files", false, 7, L"files (7)"},
      {L"%d files", true, 5, L"5 files"},      {L"%d of %d", true, -3, L"-3 of -3"},
      {L"%1 files", true, 5, L"%1 files (5)"}, {L"%10d", true, 2, L"%10d (2)"},
  };
  for (const auto& c : cases) {
    kResult result = WithMessage(c.message);
    if (c.decimal) {
      result.ReplaceDecimalArg(c.value);
    } else {
      result.ReplaceArgInt(c.value, 1);
    }
    EXPECT_EQ(result.Entries().back().text, c.expected) << fw::WideToUtf8(c.message);
  }
}

TEST(ResultMessages, AppendToLastMessage) {
  kResult result = WithMessage(L"abc");
  // Appending joins the text to the existing entry and keeps its flag, so the count stays at
  // location plus one message.
  result.AppendToLastMessage(L"").AppendToLastMessage(L"def");
  EXPECT_EQ(result.Entries().back().text, L"abcdef");
  EXPECT_TRUE(result.Entries().back().visible);
  EXPECT_EQ(result.Entries().size(), 2u);
}

TEST(ResultAddException, Table) {
  const fw::FileException fileFull(2, 13, L"a.txt", L"Cannot open");
  const fw::FileException fileBare(0, 0, L"a.txt", L"");
  const fw::FileException fileNegative(-1, -1, L"a.txt", L"m");
  const fw::InternetException netFull(12029, L"Timeout");
  const fw::InternetException netNegative(-5, L"");
  const fw::InternetException netBare(0, L"");
  const fw::Exception plain(L"Stra\u00DFe kaputt");
  const fw::Exception plainEmpty(L"");
  const std::runtime_error standard("bad \xC3\xBC");
  // The parts are joined with " : " and empty ones are dropped. File codes appear when positive,
  // so -1 is left out, but an internet code appears when it is not zero, so -5 is kept. Text of a
  // standard exception is read as UTF-8. All cases go through std::exception pointers, so the kind
  // must be found from the dynamic type.
  const std::pair<const std::exception*, std::wstring> cases[] = {
      {&fileFull, L"Exception : Cannot open : 2 : 13"},
      {&fileBare, L"Exception"},
      {&fileNegative, L"Exception : m"},
      {&netFull, L"Exception : Timeout : 12029"},
      {&netNegative, L"Exception : -5"},
      {&netBare, L"Exception"},
      {&plain, L"Exception : Stra\u00DFe kaputt"},
      {&plainEmpty, L"Exception"},
      {&standard, L"Exception : bad \u00FC"},
  };
  for (const auto& [exception, text] : cases) {
    kResult result(0, "a.cpp", "F", 1);
    result.AddException(*exception);
    ASSERT_EQ(result.Entries().size(), 2u);
    EXPECT_EQ(result.Entries()[1].text, text);
    EXPECT_FALSE(result.Entries()[1].visible);
  }
}

TEST(ResultAddStorageError, TableEntriesAndSystemMessage) {
  const std::pair<std::uint32_t, std::wstring> table[] = {
      {0x00000000, L"Document Storage - Operation Successful"},
      {0x80030001, L"Document Storage - Invalid Function"},
      {0x80030004, L"Document Storage - Too Many Open Files"},
      {0x80030005, L"Document Storage - Acess Denied"},
      {0x80030008, L"Document Storage - Can't Save - Insufficient Memory"},
      {0x80030009, L"Document Storage - Invalid Pointer"},
      {0x80030020, L"Document Storage - Share Violation"},
      {0x80030021, L"Document Storage - Lock Violation"},
      {0x80030050, L"Document Storage - Already Exists"},
      {0x80030057, L"Document Storage - Invalid Parameter"},
      {0x800300FC, L"Document Storage - Invalid Name"},
      {0x800300FF, L"Document Storage - Invalid Flag"},
      {0x80030102, L"Document Storage - Reverted"},
  };
  // The object's path is expected with forward slashes, although it is passed below with
  // backslashes.
  const std::wstring sentence = L"Activity (CreateStorage) failed in storage object: C:/case/a.dvx";
  for (const auto& [hr, text] : table) {
    kResult result(0, "a.cpp", "F", 1);
    result.AddStorageError(hr, L"C:\\case\\a.dvx", L"CreateStorage");
    // The expected system text for code 0 is written out here; for the others it comes from
    // StorageErrorText, and each ends with a line break.
    const std::wstring system = hr == 0 ? L"Success\n" : fw::StorageErrorText(hr) + L"\n";
    EXPECT_EQ(Texts(result), (std::vector<std::wstring>{L"[a : F : 1]\n", sentence, text, system}))
        << std::hex << hr;
    for (const auto& entry : result.Entries()) EXPECT_FALSE(entry.visible);
  }
}

TEST(ResultAddStorageError, OutsideTheTableOnlySentenceAndSystemMessage) {
  // Without a table text there are three entries instead of four. The system entry is added even
  // when no message is known, as for 0x12345678, where it is empty.
  const std::pair<std::uint32_t, std::wstring> cases[] = {
      {0x80030002u, L"The file or storage element could not be found.\n"},
      {0x12345678u, L""},
      {2u, L"No such file or directory\n"}};
  for (const auto& [hr, system] : cases) {
    kResult result(0, "a.cpp", "F", 1);
    result.AddStorageError(hr, L"obj", L"Open");
    EXPECT_EQ(Texts(result),
              (std::vector<std::wstring>{L"[a : F : 1]\n",
                                         L"Activity (Open) failed in storage object: obj", system}))
        << std::hex << hr;
  }
}

TEST(ResultMessageText, VisibleEntriesTrimmed) {
  kResult result(0, "a.cpp", "F", 1);
  // Each visible entry loses its trailing white space but keeps its leading spaces, and the
  // entries are joined with a line break. The empty third entry therefore leaves a blank line, the
  // hidden one leaves no trace, and the break-only last one vanishes when the end is trimmed.
  result.AddMessageText(L"  First \t\n", true)
      .AddMessageText(L"secret", false)
      .AddMessageText(L"", true)
      .AddMessageText(L"Second", true)
      .AddMessageText(L"\n\n", true);
  EXPECT_EQ(result.GetMessageText(), L"  First\n\nSecond");

  kResult system(0, "a.cpp", "F", 1);
  system.AddMessageText(L"Cannot read", true).AddMessageText(L"No such file or directory\n", true);
  EXPECT_EQ(system.GetMessageText(), L"Cannot read\nNo such file or directory");

  kResult hidden(0, "a.cpp", "F", 1);
  hidden.AddMessageText(L"only hidden", false);
  EXPECT_EQ(hidden.GetMessageText(), L"");
}

TEST(ResultLog, OneRecordWithAllEntriesInOrder) {
  LogFile log;
  kResult result(0, __FILE__, "Func", 12);
  // Both ReplaceArg calls must directly follow AddMessage, as they act on the latest entry. The
  // hidden detail is logged as well, without its trailing space and line break.
  result.AddMessage(ids::strings::kStorageActivityFailed, true)
      .ReplaceArg(L"CreateStorage", 1)
      .ReplaceArg(L"C:\\case\\Stra\u00DFe.dvx", 2)
      .AddMessageText(L"hidden detail \n", false)
      .AddMessageText(L"Second visible", true)
      .Log(Log::kErr);
  const auto records = log.ResultRecords();
  ASSERT_EQ(records.size(), 1u) << log.Text();
  EXPECT_EQ(records[0].first.rfind("[ERR ]", 0), 0u) << records[0].first;
  // One line: the line breaks between the entries are written escaped.
  EXPECT_EQ(records[0].second,
            "[ResultTest : Func : 12]\\n"
            "Activity (CreateStorage) failed in storage object: C:\\case\\Stra\xC3\x9F"
            "e.dvx\\n"
            "hidden detail\\n"
            "Second visible");
}

TEST(ResultLog, EmptyLocationGivesOnlyThePrefix) {
  LogFile log;
  // An empty file name gives an empty location, yet a record is still written, with nothing after
  // the prefix.
  kResult(0, "", "Func", 12).Log(Log::kErr);
  const auto records = log.ResultRecords();
  ASSERT_EQ(records.size(), 1u) << log.Text();
  EXPECT_EQ(records[0].second, "");
}

// Logs the same result three times: with neither condition met, with the severity bit alone, and
// with both the bit and the source file. Just the last call may write, so one record is expected
// at the end.
TEST(ResultLog, LowSeverityNeedsThisSourceFileInTheFilter) {
  LogFile log;
  kResult result = WithMessage(L"detail");
  result.Log(Log::kDbg3);
  EXPECT_TRUE(log.ResultRecords().empty());

  // The bit is added to the current mask, so the severities already enabled stay on.
  Log::GetLogger().SetSeverityMask(Log::GetLogger().SeverityMask() | (1u << Log::kDbg3));
  result.Log(Log::kDbg3);
  EXPECT_TRUE(log.ResultRecords().empty());

  // The filter takes the name Result.cpp, not the Some.cpp held in the result's location.
  Log::GetLogger().AddSourceFile(L"Result.cpp");
  result.Log(Log::kDbg3);
  const auto records = log.ResultRecords();
  ASSERT_EQ(records.size(), 1u) << log.Text();
  EXPECT_EQ(records[0].second, "[Some : Some::Call : 7]\\ndetail");
}

TEST(ResultDisplay, ShowsOnlyVisibleTextWithErrorIcon) {
  std::vector<std::pair<std::wstring, unsigned>> shown;
  // The handler stands in for the real box and stores the text and flags of each call.
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned flags) {
    shown.emplace_back(text, flags);
    return fw::kIdOk;
  });
  kResult result(0, "a.cpp", "F", 1);
  result.AddMessageText(L"Visible one", true)
      .AddMessageText(L"hidden", false)
      .AddMessageText(L"Visible two\n", true);
  result.Display();
  // A result with no visible text still opens a box, with an empty text, hence two calls in all.
  kResult(0, "a.cpp", "F", 1).AddMessageText(L"hidden", false).Display();
  // The handler refers to the local vector, so it is removed before the assertions, which can
  // leave the test early.
  fw::MessageBox::SetHandler(nullptr);

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, L"Visible one\nVisible two");
  EXPECT_EQ(shown[0].second, unsigned{fw::kMbIconError});
  EXPECT_EQ(shown[1].first, L"");
}

}  // namespace
}  // namespace foundation_result_test
