// The batch dispatch: which routine each action code runs, when documents are closed, the stand-in
// failures of actions not built yet, and the failure steps that decide the exception log and the
// exit code.
#include "app/BatchDispatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/BatchActions.h"
#include "app/CmdExceptionCodes.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace app_batch_dispatch_test {
namespace {

// Records the routines it runs; each answers the configured result.
class RecordingHost : public app::BatchHost {
 public:
  // Answer of each routine that goes through Call, AuthenticateUser included; the case-server
  // parse has its own switch, so a test can fail the parse while the sign-in would still succeed.
  bool result = true;
  bool cloudParses = true;
  // Names in call order. The tests compare the whole vector, so an extra, missing or reordered
  // call fails them.
  std::vector<std::string> calls;

  bool ProcessCreatePdf(app::BatchReport&) override { return Call("CreatePdf"); }
  bool ProcessExportDravelinToXml(app::BatchReport&) override { return Call("ExportXml"); }
  bool ProcessExportDrawingToImage(app::BatchReport&) override { return Call("ExportImage"); }
  bool ProcessConvertDravelin(app::BatchReport&) override { return Call("Convert"); }
  bool ProcessConvertDravelinFromXml(app::BatchReport&) override { return Call("ConvertXml"); }
  bool ProcessCreateDravelinFromXml(app::BatchReport&) override { return Call("CreateXml"); }
  bool ProcessCreateDravelinFromMobile(app::BatchReport&) override { return Call("CreateMobile"); }
  bool ProcessSaveTemplateAsDravelin(app::BatchReport&) override { return Call("SaveTemplate"); }
  bool ParseCloudToDesktopCmdLine(app::BatchReport&) override {
    calls.push_back("CloudParse");
    return cloudParses;
  }
  bool AuthenticateUser(app::BatchReport&) override { return Call("Authenticate"); }
  void CloseAllDocuments() override { calls.push_back("CloseAll"); }

 private:
  // Notes the name before answering, so a routine that fails still shows up in calls.
  bool Call(const char* name) {
    calls.push_back(name);
    return result;
  }
};

// Returns all that was written to the stream so far. The flush pushes buffered output into the
// file and the rewind moves back to its start; without the rewind, reading would begin at the end
// and give nothing. The character is held as an int so that EOF stays distinct from every byte
// value.
std::string ReadConsole(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// One run's error list and code, as the application object holds them.
class BatchDispatchTest : public ::testing::Test {
 protected:
  // Closes the stream that the console_ initializer opened; std::tmpfile removes its file on
  // close.
  ~BatchDispatchTest() override { std::fclose(console_); }

  // Each log built here writes to the same path and the same console stream, which is what
  // ExpectLogFile and ReadConsole then look at.
  app::CmdExceptionLog Log() { return app::CmdExceptionLog(logPath_, console_); }

  // Code, own path and messages of the written file.
  void ExpectLogFile(const std::wstring& code, const std::vector<std::wstring>& messages) {
    // The file has to be well-formed before its elements are read. A failed ASSERT leaves only
    // this helper, not the test that called it, so checks after the call still run.
    ASSERT_TRUE(test::XmlLintAccepts(fw::ToPosixPath(logPath_).string()));
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.Load(logPath_));
    ASSERT_TRUE(doc.FindElem(L"CmdException"));
    doc.IntoElem();
    ASSERT_TRUE(doc.FindElem(L"Code"));
    EXPECT_EQ(doc.GetData(), code);
    ASSERT_TRUE(doc.FindElem(L"LogFile"));
    // Both sides are converted to the same path form, so a difference in spelling alone, such as
    // the separators, does not count.
    EXPECT_EQ(fw::ToPosixPath(doc.GetData()), fw::ToPosixPath(logPath_));
    ASSERT_TRUE(doc.FindElem(L"Messages"));
    doc.IntoElem();
    // Collects every Message in file order; the comparison then fixes the number and order of the
    // messages as well as their text.
    std::vector<std::wstring> listed;
    while (doc.FindElem(L"Message")) listed.push_back(doc.GetData());
    EXPECT_EQ(listed, messages);
  }

  test::LogCapture records_;
  test::TempTree tree_;
  // Built from tree_, so it must stay declared after it: members are initialized in declaration
  // order.
  std::wstring logPath_ = tree_.Path("logs/CmdException.xml");
  std::FILE* console_ = std::tmpfile();
  std::vector<std::wstring> errors_;
  int code_ = 0;
  // Holds references to errors_ and code_, so what a dispatch reports can be read straight from
  // those two members, and resetting them resets the report.
  app::BatchReport report_{errors_, code_};
};

TEST_F(BatchDispatchTest, EveryActionWordRunsItsRoutine) {
  struct Case {
    const char* word;
    std::uint32_t code;
    std::vector<std::string> calls;
  };
  // Codes 512 and 4096 expect no calls at all, not even the closing of documents, while 0, 2 and
  // 2048 run no routine but still close them.
  const Case cases[] = {
      {"createpdf", 4, {"CreatePdf", "CloseAll"}},
      {"exportdravelintoxml", 8, {"ExportXml", "CloseAll"}},
      {"exportdrawingtoimage", 16, {"ExportImage", "CloseAll"}},
      {"convertdravelin", 32, {"Convert", "CloseAll"}},
      {"convertdravelinfromxml", 64, {"ConvertXml", "CloseAll"}},
      {"createdravelinfromxml", 128, {"CreateXml", "CloseAll"}},
      {"createdravelinfrommobile", 256, {"CreateMobile", "CloseAll"}},
      {"importlistfromxml", 512, {}},
      {"qx2kolve", 1024, {"CloudParse", "Authenticate", "CloseAll"}},
      {"createdravelin", 4096, {}},
      {"savetemplateasdravelin", 8192, {"SaveTemplate", "CloseAll"}},
      {"p", 2, {"CloseAll"}},
      {"(none)", 0, {"CloseAll"}},
      {"(unknown value)", 2048, {"CloseAll"}},
  };
  // Both answers are tried because documents must be closed after a failing routine too.
  for (const bool result : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.word) + (result ? " succeeding" : " failing"));
      // The word the command line reads selects this code.
      const app::BatchAction* action = app::FindBatchAction(fw::Utf8ToWide(c.word));
      // Words in parentheses only label rows that have no action word: the lookup must find
      // nothing for them, so both sides are 0. For the others the code found must be the row's
      // own, such as 4 for createpdf.
      EXPECT_EQ(action == nullptr ? 0u : action->code, c.word[0] == '(' ? 0u : c.code);
      RecordingHost host;
      host.result = result;
      app::BatchDispatch dispatch(host, report_);
      // True when the row starts with a real routine. Without one there is nothing to fail, so
      // ProcessCmdLine must answer true even in the failing round; 512 with its empty list is such
      // a row.
      const bool routineRuns = !c.calls.empty() && c.calls.front() != "CloseAll";
      EXPECT_EQ(dispatch.ProcessCmdLine(c.code), routineRuns ? result : true);
      EXPECT_EQ(host.calls, c.calls);
    }
  }
}

TEST_F(BatchDispatchTest, ActionsNotBuiltYetFailWithTheirOwnCode) {
  struct Case {
    std::uint32_t actionCode;
    const char* scope;
    std::wstring message;
    int failureCode;
  };
  const Case cases[] = {
      {4, "CDravelinApp::ProcessCreatePdf", L"createpdf: not available", 1704},
      {8, "CDravelinApp::ProcessExportDravelinToXml", L"exportdravelintoxml: not available", 1705},
      {16, "CDravelinApp::ProcessExportDrawingToImage", L"exportdrawingtoimage: not available",
       1706},
      {32, "CDravelinApp::ProcessConvertDravelin", L"convertdravelin: not available", 1707},
      {64, "CDravelinApp::ProcessConvertDravelinFromXml", L"convertdravelinfromxml: not available",
       1707},
      {128, "CDravelinApp::ProcessCreateDravelinFromXml", L"createdravelinfromxml: not available",
       1708},
      {256, "CDravelinApp::ProcessCreateDravelinFromMobile",
       L"createdravelinfrommobile: not available", 1708},
      {8192, "CDravelinApp::ProcessSaveTemplateAsDravelin",
       L"savetemplateasdravelin: not available", 1709},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    // Fresh for each row, so neither a message nor a code from the previous action can satisfy
    // this one's checks.
    std::vector<std::wstring> errors;
    int code = 0;
    app::BatchReport report(errors, code);
    // The plain host, not the recording one: its own routines produce the failures checked here.
    app::BatchHost host;
    test::LogCapture records;
    // ProcessCmdLine leaves the action's own code in place, for example 1704 for createpdf.
    // Replacing it with 1702 happens only in Run.
    EXPECT_FALSE(app::BatchDispatch(host, report).ProcessCmdLine(c.actionCode));
    EXPECT_EQ(code, c.failureCode);
    EXPECT_EQ(errors, std::vector<std::wstring>{c.message});
    EXPECT_EQ(records.Count(Log::kFtl, c.scope, "not available"), 1);
  }
}

TEST_F(BatchDispatchTest, CaseServerRequestParsesThenSignsIn) {
  {
    RecordingHost host;
    // The result switch stays true, so the failure can come only from the parse. Authenticate must
    // then be skipped, yet the documents are still closed.
    host.cloudParses = false;
    test::LogCapture records;
    EXPECT_FALSE(app::BatchDispatch(host, report_).ProcessCmdLine(1024));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"CloudParse", "CloseAll"}));
    EXPECT_EQ(
        records.Count(Log::kFtl, app::BatchDispatch::kScope, "Error parsing QX2KOLVE Command Line"),
        1);
  }
  // Once the parse succeeds, the sign-in's answer is the result of the whole request, and the
  // parse is logged as done either way.
  for (const bool signedIn : {true, false}) {
    RecordingHost host;
    host.result = signedIn;
    test::LogCapture records;
    EXPECT_EQ(app::BatchDispatch(host, report_).ProcessCmdLine(1024), signedIn);
    EXPECT_EQ(records.Count(Log::kInf, app::BatchDispatch::kScope, "Parsed QX2KOLVE Command Line"),
              1);
  }
  // All three runs shared report_. The recording host reports no code, so a zero here shows that
  // ProcessCmdLine adds none of its own, even for the failed parse and the failed sign-in.
  EXPECT_EQ(code_, 0);
}

TEST_F(BatchDispatchTest, FailedActionExitsWithTheDispatchCodeAndLogsItsOwnCode) {
  app::BatchHost host;
  app::CmdExceptionLog log = Log();
  // Two codes are in play: the routine records 1704, which goes into the log file, and Run then
  // ends with 1702 as the exit code, both in the outcome and in code_.
  const app::BatchOutcome outcome = app::BatchDispatch(host, report_).Run(4, log);

  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.exitCode, 1702);
  EXPECT_EQ(code_, 1702);
  // 1702 is 6 * 256 + 166, so 166 is what remains in the low byte.
  EXPECT_EQ(app::cmdcode::ExitStatus(outcome.exitCode), 166);
  const std::vector<std::wstring> messages{L"createpdf: not available",
                                           app::BatchDispatch::kActionAbortText};
  ExpectLogFile(L"1704", messages);
  EXPECT_EQ(ReadConsole(console_),
            "\ncreatepdf: not available\n"
            "One or more errors occurred during command line processing - Aborting!\n");
  EXPECT_EQ(records_.Count(Log::kFtl, "CDravelinApp::InitInstance",
                           "One or more errors occurred during command line processing"),
            1);
}

TEST_F(BatchDispatchTest, FailureWithoutItsOwnCodeStillWritesTheLog) {
  app::BatchHost host;
  app::CmdExceptionLog log = Log();
  // The plain host has no client, so the request fails with a message but no code. The log file
  // then carries the dispatch code 1702 in place of an action's own.
  const app::BatchOutcome outcome = app::BatchDispatch(host, report_).Run(1024, log);
  EXPECT_EQ(outcome.exitCode, 1702);
  ExpectLogFile(L"1702",
                {L"qx2kolve: no case-server client", app::BatchDispatch::kActionAbortText});
}

TEST_F(BatchDispatchTest, SuccessKeepsARecordedFailureCodeAndWritesNoLog) {
  // The override records a failure yet answers true, which separates the two signals: the answer
  // decides success and the log file, the recorded code decides the exit code.
  struct RecordsAndSucceeds : RecordingHost {
    bool ProcessExportDravelinToXml(app::BatchReport& report) override {
      (void)report.Fail("CDravelinApp::ProcessExportDravelinToXml", L"Failed to save xml file",
                        app::cmdcode::kXmlExport);
      return true;
    }
  } host;
  app::CmdExceptionLog log = Log();
  const app::BatchOutcome outcome = app::BatchDispatch(host, report_).Run(8, log);
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.exitCode, 1705);
  EXPECT_FALSE(FileUtil::FileExists(logPath_));

  RecordingHost clean;
  // report_ still refers to code_, so the 1705 of the first run would otherwise carry over into
  // this one. The earlier message stays in errors_ and must not disturb a successful run.
  code_ = 0;
  const app::BatchOutcome none = app::BatchDispatch(clean, report_).Run(4, log);
  EXPECT_TRUE(none.succeeded);
  EXPECT_EQ(none.exitCode, 0);
}

// createpdf without --dravelinFilepathIn: the parser's message, then start-up's abort text.
TEST_F(BatchDispatchTest, CreatePdfWithoutInputFileEndsWithTheParseCode) {
  const std::wstring parserMessage =
      L"CmdLine: --dravelinFilepathIn was not specified and is required.";
  // Puts the message where the parser would have left it; ReportParseFailure adds the abort text
  // after it and needs neither a host nor a dispatch.
  errors_.push_back(parserMessage);
  app::CmdExceptionLog log = Log();
  const int code = app::BatchDispatch::ReportParseFailure(report_, log);

  EXPECT_EQ(code, 1701);
  EXPECT_EQ(code_, 1701);
  EXPECT_EQ(app::cmdcode::ExitStatus(code), 165);
  EXPECT_EQ(ReadConsole(console_),
            "\nCmdLine: --dravelinFilepathIn was not specified and is required.\n"
            "One or more errors occurred during command line parsing - Aborting!\n");
  // Here the file, the return value and code_ all agree on 1701, unlike a failed action, whose
  // file keeps its own code.
  ExpectLogFile(L"1701", {parserMessage, app::BatchDispatch::kParseAbortText});
}

TEST_F(BatchDispatchTest, ProcessExitsWithTheLowByteOfTheDispatchCode) {
  // The block runs in a child process, so the exit does not end the test program and its changes
  // to errors_ and code_ never reach this one.
  EXPECT_EXIT(
      {
        app::BatchHost host;
        app::CmdExceptionLog log = Log();
        const app::BatchOutcome outcome = app::BatchDispatch(host, report_).Run(4, log);
        std::exit(app::cmdcode::ExitStatus(outcome.exitCode));
      },
      ::testing::ExitedWithCode(166), "");
}

// A nonzero code whose low byte is zero must become 1, or the caller would see success: 512 is 2 *
// 256 and 1792 is 7 * 256. Only 0 itself stays 0.
TEST(BatchExitStatus, KeepsTheLowByteAndNeverReadsAsSuccess) {
  const std::pair<int, int> cases[] = {{0, 0},      {1701, 165}, {1702, 166}, {1704, 168},
                                       {1705, 169}, {1706, 170}, {1707, 171}, {1708, 172},
                                       {1709, 173}, {1, 1},      {512, 1},    {1792, 1}};
  for (const auto& [code, status] : cases) {
    EXPECT_EQ(app::cmdcode::ExitStatus(code), status) << code;
  }
}

TEST(BatchStartupRules, WhichCodesDispatchAndWhichEndTheRun) {
  struct Case {
    std::uint32_t code;
    const wchar_t* text;
    bool cloudPending;
    bool dispatched;
    bool endsWithoutUi;
  };
  // The two rules are independent. 4 with HELP or Version is not dispatched yet ends the run, 512
  // and 4096 are dispatched but do not end it, and 1024 ends it only when no cloud request is
  // pending. The code alone does not settle dispatching: 4 gives different answers depending on
  // its text.
  const Case cases[] = {
      {0, L"", false, false, false},
      {2, L"p", false, false, false},
      {3, L"", false, true, true},
      {4, L"createpdf", false, true, true},
      {4, L"HELP", false, false, true},
      {4, L"Version", false, false, true},
      {512, L"importlistfromxml", false, true, false},
      {1024, L"qx2kolve", true, true, false},
      {1024, L"qx2kolve", false, true, true},
      {4096, L"createdravelin", false, true, false},
      {8192, L"savetemplateasdravelin", false, true, true},
      {8193, L"", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::BatchDispatch::IsDispatched(c.code, c.text), c.dispatched) << c.code;
    EXPECT_EQ(app::BatchDispatch::EndsWithoutUi(c.code, c.cloudPending), c.endsWithoutUi) << c.code;
  }
}

}  // namespace
}  // namespace app_batch_dispatch_test
