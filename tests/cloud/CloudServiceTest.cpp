// The case-server client against the loopback case server: the success rule's response lines,
// sign-in and lookups, check-out, check-in and cancel, the formset list and the inbox, and the
// settings that shape the requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CloudFixture.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "support/LogFile.h"

namespace test {
namespace cloud_cloud_service_test {
namespace {

using Lines = std::vector<std::wstring>;

// The query string as the server received it.
std::string RawQuery(const std::string& request) {
  const std::string key = "\"query\": \"";
  const std::size_t at = request.find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size();
  return request.substr(start, request.find('"', start) - start);
}

struct RuleCase {
  const char* name;
  std::string reply;
  bool ok;
  Lines lines;
  int serviceCode;
};

// Check-in reads nothing but the success rule, so its response lines are the rule's own.
TEST_F(CloudTest, TheSuccessRuleGivesItsResponseLines) {
  const std::string html = "<!DOCTYPE html><html><body><p>Oops<br></body></html>";
  const RuleCase cases[] = {
      {"code 0", Reply(200, ReturnXml("0", "Checked in")), true, {L"200: OK", L"0: Checked in"}, 0},
      {"code 0, no message",
       Reply(200, ReturnXml("0", "")),
       true,
       {L"200: OK", L"0: Unknown XML result - No message provided"},
       0},
      {"no code",
       Reply(200, "<return><message>m</message></return>"),
       true,
       {L"200: OK", L"0: m"},
       0},
      {"refused",
       Reply(200, ReturnXml("7", "Not yours")),
       false,
       {L"200: OK", L"7: Not yours", L"HTTP error occurred"},
       7},
      {"code with a letter",
       Reply(200, ReturnXml("4a", "Odd")),
       false,
       {L"200: OK", L"-1: Odd", L"HTTP error occurred"},
       -1},
      {"status 500, no body",
       Reply(500, "", "normal", "Internal Server Error"),
       false,
       {L"500: Internal Server Error", L"HTTP error occurred"},
       0},
      {"continue, then 500",
       Reply(500, "", "continue", "Internal Server Error"),
       false,
       {L"500: Internal Server Error", L"HTTP error occurred"},
       0},
      {"continue, then 200",
       Reply(200, ReturnXml("0", "ok"), "continue"),
       true,
       {L"200: OK", L"0: ok"},
       0},
      // The rule lets an HTML page or an empty reply pass; a check-in needs the service's word.
      {"HTML page", Reply(200, html), false, {L"200: OK", L"XML parse error occurred"}, 0},
      {"empty reply", Reply(200, ""), false, {L"200: OK", L"XML parse error occurred"}, 0},
      {"text that mentions html",
       Reply(200, "see <html> pages"),
       false,
       {L"200: OK", L"Unknown error", L"HTTP error occurred"},
       0},
      {"neither service XML nor HTML",
       Reply(200, "<other/>"),
       false,
       {L"200: OK", L"Unknown error", L"HTTP error occurred"},
       0},
      {"failed status, unknown XML",
       Reply(503, "<other/>", "normal", "Busy"),
       false,
       {L"503: Busy", L"", L"HTTP error occurred"},
       0},
      {"redirect",
       "{\"status\": 302, \"headers\": {\"Location\": \"/elsewhere\"}}",
       false,
       {L"302: Found", L"HTTP error occurred"},
       0},
  };
  for (const RuleCase& c : cases) {
    SetOperation("CheckInDraveLin", c.reply);
    EXPECT_EQ(client_.CheckInDravelin(L"G1", L"x.qtv"), c.ok) << c.name;
    EXPECT_EQ(client_.ResponseLines(), c.lines) << c.name;
    EXPECT_EQ(client_.ServiceReturnCode(), c.serviceCode) << c.name;
  }
}

// A web-service reply past the cap ends its transfer as it streams, and what was kept of it is
// dropped, not decoded.
TEST_F(CloudTest, AReplyPastTheCapEndsTheTransferAndLeavesNoBody) {
  const std::filesystem::path big = tree_.Root() / "big-reply";
  { std::ofstream file(big, std::ios::binary); }
  std::filesystem::resize_file(big, CDravelinCloud::kMaxReplyBytes + 4096);
  SetOperation("GetQXName", "{\"status\": 200, \"body_file\": " + JsonText(big.string()) + "}");
  EXPECT_EQ(client_.GetNameFromServer(), L"");
  EXPECT_EQ(client_.ResponseLines(),
            (std::vector<std::wstring>{L"Failed writing received data to disk/application",
                                       L"Curl operation error occurred"}));
  EXPECT_TRUE(client_.ReplyBody().empty());
}

TEST_F(CloudTest, NoHeaderLinesAtAllFailTheRules) {
  CDravelinCloud fresh;
  EXPECT_FALSE(fresh.DidHttpRequestSucceed());
  EXPECT_EQ(fresh.ResponseLines(), (Lines{L"Error - No data returned", L"Unknown HTTP Error"}));
  CDravelinCloud ftp;
  EXPECT_FALSE(ftp.DidFtpRequestSucceed());
  EXPECT_EQ(ftp.ResponseLines(), (Lines{L":"}));
  EXPECT_EQ(ftp.FtpStatusCode(), 0);
}

TEST_F(CloudTest, ServerNameAndUploadLocationAreStoredEvenWhenEmpty) {
  SetOperation("GetQXName", Reply(200, ReturnXml("0", "ok", "<QXTVName>Server A</QXTVName>")));
  EXPECT_EQ(client_.GetNameFromServer(), L"Server A");
  EXPECT_EQ(client_.ServerName(), L"Server A");
  SetOperation("GetUploadLocation",
               Reply(200, ReturnXml("0", "ok", "<FileLocationPUT>up/in/</FileLocationPUT>")));
  EXPECT_EQ(client_.GetUploadLocationFromServer(), L"up/in/");
  EXPECT_EQ(client_.UploadLocation(), L"up/in/");

  SetOperation("GetQXName", Reply(200, ReturnXml("0", "ok")));
  EXPECT_EQ(client_.GetNameFromServer(), L"");
  EXPECT_EQ(client_.ResponseLines(), (Lines{L"200: OK", L"0: ok", L"Error - No data returned"}));
  SetOperation("GetQXName", Reply(200, "<html><body>down</body></html>"));
  EXPECT_EQ(client_.GetNameFromServer(), L"");
  EXPECT_EQ(client_.ResponseLines(),
            (Lines{L"200: OK", L"XML parse error occurred", L"Error - No data returned"}));

  SetOperation("GetQXName", Reply(200, ReturnXml("0", "ok", "<QXTVName>Server A</QXTVName>")));
  ASSERT_EQ(client_.GetNameFromServer(), L"Server A");
  LogCapture log;
  client_.SetServerId(L"");
  EXPECT_EQ(client_.GetNameFromServer(), L"");
  EXPECT_EQ(client_.ServerName(), L"");
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinCloud::GetNameFromServer",
                      "Unable to perform GetName because no valid URL could be constructed"),
            1);
}

struct SignInCase {
  const char* name;
  std::string code;
  bool ok;
};

TEST_F(CloudTest, OnlyTheCodeZeroSignsIn) {
  const SignInCase cases[] = {
      {"zero", "0", true},  {"two zeros", "00", false}, {"leading blank", " 0", false},
      {"empty", "", false}, {"refused", "12", false},
  };
  for (const SignInCase& c : cases) {
    CDravelinCloud client;
    client.SetServerId(Wide(server_->HostPort()));
    SetOperation("AuthenticateUser", Reply(200, ReturnXml(c.code, "Service says " + c.code)));
    EXPECT_EQ(client.AuthenticateUser(L"officer", L"pw"), c.ok) << c.name;
    EXPECT_EQ(client.Authenticated(), c.ok) << c.name;
    EXPECT_EQ(client.UserId(), c.ok ? L"officer" : L"") << c.name;
    // The service's own text reaches the caller, after the success rule's line or as its own.
    const Lines& lines = client.ResponseLines();
    const bool shown = std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) {
      return line.find(Wide("Service says " + c.code)) != std::wstring::npos;
    });
    EXPECT_TRUE(shown) << c.name;
  }
}

TEST_F(CloudTest, PasswordsReachTheServerIntactAndNeverTheLog) {
  SetInt(setting::kExplorerLogVerbose, 1);
  client_.LoadSettings();
  LogCapture log;
  const std::wstring password = L"p|&# %\u00DF\u041F";
  SetOperation("AuthenticateUser", Reply(200, ReturnXml("0", "ok")));
  ASSERT_TRUE(client_.AuthenticateUser(L"officer", password));
  ASSERT_EQ(server_->Requests().size(), 1u);
  EXPECT_EQ(server_->Params(0).at("clientInfo"), fw::WideToUtf8(L"officer|" + password));
  EXPECT_EQ(RawQuery(server_->Requests()[0]), "clientInfo=officer%7Cp%7C%26%23%20%25%C3%9F%D0%9F");
  EXPECT_GT(log.Count(Log::kDbg, "CDravelinCloud::DebugHandler", "=> Send header"), 0);
  EXPECT_EQ(
      log.Count(Log::kInf, "CDravelinCloud::AuthenticateUser", "clientInfo=officer%7C********"), 1);
  for (const std::string& line : ReadLogLines()) {
    EXPECT_EQ(line.find("%26%23%20%25"), std::string::npos) << line;
    EXPECT_EQ(line.find(fw::WideToUtf8(password)), std::string::npos) << line;
  }
  for (const std::wstring& line : client_.ResponseLines())
    EXPECT_EQ(line.find(password), std::wstring::npos);
}

TEST_F(CloudTest, AFailedSignInKeepsTheEarlierUser) {
  SignIn(L"first");
  SetOperation("AuthenticateUser", Reply(200, ReturnXml("3", "Wrong password")));
  EXPECT_FALSE(client_.AuthenticateUser(L"intruder", L"guess"));
  EXPECT_TRUE(client_.Authenticated());
  EXPECT_EQ(client_.UserId(), L"officer");
  // The stored identity goes with the next request.
  SetOperation("CancelCheckOut", Reply(200, ReturnXml("0", "ok")));
  ASSERT_TRUE(client_.CancelDravelinCheckOut(L"G1"));
  EXPECT_EQ(server_->Params(server_->Requests().size() - 1).at("clientInfo"), "officer|first");
}

struct CheckOutCase {
  const char* name;
  std::string reply;
  std::wstring path;
  Lines lines;
};

TEST_F(CloudTest, CheckOutAnswersTheFilePathOrItsReasons) {
  SignIn();
  const CheckOutCase cases[] = {
      {"checked out",
       Reply(200, ReturnXml("0", "ok", "<FileLocationGET>cases/G1/a b.qtv</FileLocationGET>")),
       L"cases/G1/a b.qtv",
       {L"200: OK", L"0: ok"}},
      {"status 500",
       Reply(500, "", "normal", "Internal Server Error"),
       L"",
       {L"500: Internal Server Error", L"HTTP error occurred", L"Error - No data returned"}},
      {"HTML page",
       Reply(200, "<html><body>maintenance</body></html>"),
       L"",
       {L"200: OK", L"XML parse error occurred", L"Error - No data returned"}},
      {"no file location",
       Reply(200, ReturnXml("0", "ok", "<FileLocationGET/>")),
       L"",
       {L"200: OK", L"0: ok", L"Error - No data returned"}},
      {"refused",
       Reply(200, ReturnXml("5", "Held by someone")),
       L"",
       {L"200: OK", L"5: Held by someone", L"HTTP error occurred", L"Error - No data returned"}},
  };
  for (const CheckOutCase& c : cases) {
    LogCapture log;
    SetOperation("CheckOutDraveLin", c.reply);
    EXPECT_EQ(client_.CheckOutDravelin(L"G1"), c.path) << c.name;
    EXPECT_EQ(client_.ResponseLines(), c.lines) << c.name;
    if (!c.path.empty()) {
      EXPECT_EQ(log.Count(Log::kInf, "CDravelinCloud::CheckOutDravelin",
                          "DravelinFilepath: cases/G1/a b.qtv"),
                1);
    }
  }
  const std::map<std::string, std::string> params = server_->Params(1);
  EXPECT_EQ(params.at("caseGuid"), "G1");
  EXPECT_EQ(params.at("clientInfo"), "officer|Pw|&# 9");
}

TEST_F(CloudTest, CheckInSendsItsPairsInOrderWithAwkwardValuesIntact) {
  SignIn();
  SetOperation("CheckInDraveLin", Reply(200, ReturnXml("0", "ok")));
  ASSERT_TRUE(client_.CheckInDravelin(L"G 1&2", L"Main St & 5th.qtv"));
  const std::string request = server_->Requests().back();
  EXPECT_EQ(RawQuery(request),
            "caseGuid=G%201%262&dravelinFilename=Main%20St%20%26%205th.qtv&clientInfo=officer%7CPw%"
            "7C%26%23%209");
  EXPECT_NE(request.find("\"path\": \"/Services/RIRI/ClientExplorer.asmx/CheckInDraveLin\""),
            std::string::npos)
      << request;
}

TEST_F(CloudTest, WithoutAServerIdNothingIsSentAndNothingPushed) {
  LogCapture log;
  client_.SetServerId(L"");
  EXPECT_FALSE(client_.CheckInDravelin(L"G1", L"x.qtv"));
  EXPECT_TRUE(client_.ResponseLines().empty());
  EXPECT_FALSE(client_.CancelDravelinCheckOut(L"G1"));
  EXPECT_TRUE(client_.ResponseLines().empty());
  EXPECT_EQ(client_.CheckOutDravelin(L"G1"), L"");
  EXPECT_TRUE(client_.ResponseLines().empty());
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinCloud::CancelDravelinCheckOut",
                      "Unable to perform CancelDravelinCheckOut because no valid URL could be "
                      "constructed"),
            1);
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(CloudTest, TheHolderOfACheckOutReplacesTheCheckOutsReasons) {
  SignIn();
  SetOperation("CheckOutDraveLin", Reply(200, ReturnXml("5", "Held")));
  EXPECT_EQ(client_.CheckOutDravelin(L"G1"), L"");
  SetOperation("GetCheckOutUser",
               Reply(200, ReturnXml("0", "ok", "<CheckoutUser>jo</CheckoutUser>")));
  EXPECT_EQ(client_.GetCheckOutUserId(L"G1"), L"jo");
  EXPECT_EQ(client_.ResponseLines(), (Lines{L"200: OK", L"0: ok"}));
  // Nobody holds it: empty, without "Error - No data returned".
  SetOperation("GetCheckOutUser", Reply(200, ReturnXml("0", "ok", "<CheckoutUser/>")));
  EXPECT_EQ(client_.GetCheckOutUserId(L"G1"), L"");
  EXPECT_EQ(client_.ResponseLines(), (Lines{L"200: OK", L"0: ok"}));
}

using Formsets = CDravelinCloud::FormsetList;

struct FormsetCase {
  const char* name;
  std::string reply;
  Formsets list;
  int noNamesLogged;
  bool parseError;
};

TEST_F(CloudTest, TheFormsetListStartsWithAllAndSkipsItemsWithoutId) {
  SignIn();
  const CDravelinCloud::FormsetEntry all{L"<All>", L"00000000-0000-0000-0000-000000000000"};
  const FormsetCase cases[] = {
      {"three items",
       Reply(200, ReturnXml("0", "ok",
                            "<ValueList><item label=\"Crash\">F1</item><item label=\"Fire\">F2</"
                            "item><item label=\"Pre-plan\">F3</item></ValueList>")),
       {all, {L"Crash", L"F1"}, {L"Fire", L"F2"}, {L"Pre-plan", L"F3"}},
       0,
       false},
      {"an item without id",
       Reply(200, ReturnXml("0", "ok",
                            "<ValueList><item label=\"Crash\">F1</item><item label=\"Blank\"/>"
                            "<item label=\"Fire\">F2</item></ValueList>")),
       {all, {L"Crash", L"F1"}, {L"Fire", L"F2"}},
       0,
       false},
      {"no items", Reply(200, ReturnXml("0", "ok", "<ValueList/>")), {all}, 1, false},
      {"no value list", Reply(200, ReturnXml("0", "ok")), {all}, 1, true},
  };
  for (const FormsetCase& c : cases) {
    LogCapture log;
    SetOperation("GetAllFormsets", c.reply);
    const std::unique_ptr<Formsets> list = client_.GetAllFormsets();
    ASSERT_TRUE(list) << c.name;
    EXPECT_EQ(*list, c.list) << c.name;
    EXPECT_EQ(
        log.Count(Log::kErr, "CDravelinCloud::GetAllFormsets", "XML contained no formset names"),
        c.noNamesLogged)
        << c.name;
    EXPECT_EQ(client_.ResponseLines().back() == L"XML parse error occurred", c.parseError)
        << c.name;
  }
  const std::map<std::string, std::string> params = server_->Params(1);
  EXPECT_EQ(params.at("options"), "all");
  EXPECT_EQ(RawQuery(server_->Requests()[1]), "clientInfo=officer%7CPw%7C%26%23%209&options=all");
}

TEST_F(CloudTest, AnUnreachableServerLeavesTheAllEntryAndLibcurlsText) {
  const int closed = server_->Port();
  server_.reset();  // its port is closed now
  client_.SetServerId(L"127.0.0.1:" + std::to_wstring(closed));
  const std::unique_ptr<Formsets> list = client_.GetAllFormsets();
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ(list->front().label, L"<All>");
  EXPECT_EQ(client_.ResponseLines(),
            (Lines{L"Couldn't connect to server", L"Curl operation error occurred"}));
}

struct InboxOptionCase {
  int workflow;
  int optionAll;
  const char* options;
};

TEST_F(CloudTest, TheInboxAsksForActiveCasesOnlyInWorkflowModeWithoutOptionAll) {
  SignIn();
  const InboxOptionCase cases[] = {{0, 0, "all"}, {1, 0, "active"}, {1, 1, "all"}, {0, 1, "all"}};
  SetOperation("GetInbox", Reply(200, ReturnXml("0", "ok", "<ValueList/>")));
  for (const InboxOptionCase& c : cases) {
    SetInt(setting::kExplorerWorkflow, c.workflow);
    SetInt(setting::kExplorerOptionAll, c.optionAll);
    client_.LoadSettings();
    EXPECT_EQ(client_.ActiveOnly(), std::string(c.options) == "active");
    fw::XmlDocument doc;
    ASSERT_TRUE(client_.GetInbox(CDravelinCloud::kNullGuid, doc));
    const std::map<std::string, std::string> params =
        server_->Params(server_->Requests().size() - 1);
    EXPECT_EQ(params.at("options"), c.options) << c.workflow << c.optionAll;
    EXPECT_EQ(params.at("selectedInbox"), "00000000-0000-0000-0000-000000000000");
  }
}

TEST_F(CloudTest, AnInboxReplyReplacesTheDocumentAndAFailureLeavesIt) {
  SignIn();
  fw::XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(L"<old/>"));
  const std::string inbox = ReturnXml(
      "0", "ok",
      "<ValueList><case ID=\"G1\"><FileName>a.qtv</FileName><Formset>Crash</Formset></case>"
      "</ValueList>");
  struct Step {
    const char* name;
    std::string reply;
    bool ok;
    std::wstring root;
    Lines lines;
  };
  const Step steps[] = {
      {"status 500",
       Reply(500, "", "normal", "Internal Server Error"),
       false,
       L"old",
       {L"500: Internal Server Error", L"HTTP error occurred"}},
      {"HTML page",
       Reply(200, "<html><body>login</body></html>"),
       false,
       L"old",
       {L"200: OK", L"XML parse error occurred"}},
      {"inbox", Reply(200, inbox), true, L"return", {L"200: OK", L"0: ok"}},
  };
  for (const Step& s : steps) {
    SetOperation("GetInbox", s.reply);
    EXPECT_EQ(client_.GetInbox(L"F1", doc), s.ok) << s.name;
    doc.ResetPos();
    ASSERT_TRUE(doc.FindElem()) << s.name;
    EXPECT_EQ(doc.GetTagName(), s.root) << s.name;
    EXPECT_EQ(client_.ResponseLines(), s.lines) << s.name;
  }
  EXPECT_TRUE(doc.FindElem(L"/*/ValueList/case[1]"));
  EXPECT_EQ(doc.GetAttrib(L"ID"), L"G1");
  const std::size_t sent = server_->Requests().size();
  EXPECT_FALSE(client_.GetInbox(L"", doc));
  EXPECT_EQ(server_->Requests().size(), sent);
}

TEST_F(CloudTest, PlainHttpFollowsTheNoSslSetting) {
  const std::pair<int, const wchar_t*> cases[] = {{0, L"https://"}, {1, L"http://"}};
  for (const auto& [noSsl, scheme] : cases) {
    SetInt(setting::kExplorerNoSsl, noSsl);
    client_.LoadSettings();
    EXPECT_EQ(client_.UseSsl(), noSsl == 0);
    EXPECT_EQ(client_.GetURLForWebServiceOp(L"GetInbox"),
              scheme + Wide(server_->HostPort()) + L"/Services/RIRI/ClientExplorer.asmx/GetInbox");
  }
  StartServer({.plain = true});
  SetOperation("GetQXName", Reply(200, ReturnXml("0", "ok", "<QXTVName>Plain</QXTVName>")));
  EXPECT_EQ(client_.GetNameFromServer(), L"Plain");
  client_.SetServerId(L"");
  EXPECT_EQ(client_.GetURLForWebServiceOp(L"GetInbox"), L"");
  EXPECT_EQ(CDravelinCloud().GetURLForWebServiceOp(L""), L"");
}

TEST_F(CloudTest, TheCacheFolderFallsBackToTheDefaultWithOneWarning) {
  const std::wstring fallback =
      FileUtil::Combine(FileUtil::GetRoamingAppDataFolder(), L"DravelinExplorer");
  EXPECT_EQ(CDravelinCloud::GetDravelinExplorerCacheFolder(), fallback);
  EXPECT_TRUE(FileUtil::IsDir(fallback));

  const std::wstring configured = tree_.Path("cache/explorer");
  SetText(setting::kExplorerCacheFolder, configured);
  EXPECT_EQ(CDravelinCloud::GetDravelinExplorerCacheFolder(), configured);
  EXPECT_TRUE(FileUtil::IsDir(configured));

  const std::wstring blocked = tree_.WriteFile("blocked", "a file in the way") + L"/cache";
  SetText(setting::kExplorerCacheFolder, blocked);
  LogCapture log;
  EXPECT_EQ(CDravelinCloud::GetDravelinExplorerCacheFolder(), fallback);
  EXPECT_EQ(log.Count(Log::kWrn, "CDravelinCloud::GetDravelinExplorerCacheFolder", ""), 1);
  EXPECT_EQ(log.Count(Log::kWrn, "CDravelinCloud::GetDravelinExplorerCacheFolder",
                      fw::WideToUtf8(blocked) +
                          " does not exist and cannot be created.  Setting to default folder: " +
                          fw::ToPosixPath(fallback).string()),
            1);
}

}  // namespace

namespace {

struct DebugCase {
  int infoType;  // libcurl's info type
  std::string data;
  std::string logged;
};

TEST_F(CloudTest, VerboseLinesLeaveOutPasswordsWhereverTheyOccur) {
  SetInt(setting::kExplorerLogVerbose, 1);
  client_.LoadSettings();
  SignIn(L"S3cret!");
  const DebugCase cases[] = {
      {2, "GET /a?clientInfo=officer%7CS3cret%21 HTTP/1.1\r\n",
       "=> Send header data: GET /a?clientInfo=officer%7C******** HTTP/1.1"},
      {2, "Authorization: Basic b2ZmaWNlcjpTM2NyZXQh\r\n",
       "=> Send header data: Authorization: ********"},
      {2, "PASS anything\r\n", "=> Send header data: PASS ********"},
      {1, "230 Hello S3cret!\r\n", "<= Recv header data: 230 Hello ********"},
      {0, std::string("\0x", 2), "=> Data"},
      {9, "x", "<= Unknown data: x"},
  };
  for (const DebugCase& c : cases) {
    LogCapture log;
    client_.DebugHandler(c.infoType, c.data.data(), c.data.size());
    EXPECT_EQ(log.Count(Log::kDbg, "CDravelinCloud::DebugHandler",
                        "(DravelinCloud) libcurl debug info text: " + c.logged),
              1)
        << c.logged;
  }
  for (const std::string& line : ReadLogLines()) {
    EXPECT_EQ(line.find("S3cret"), std::string::npos) << line;
    EXPECT_EQ(line.find("b2ZmaWNlcjpTM2NyZXQh"), std::string::npos) << line;
  }
  // Off: nothing at all.
  SetInt(setting::kExplorerLogVerbose, 0);
  client_.LoadSettings();
  LogCapture quiet;
  client_.DebugHandler(2, "GET / HTTP/1.1\r\n", 16);
  EXPECT_EQ(quiet.Count(Log::kDbg, "CDravelinCloud::DebugHandler", ""), 0);
}

}  // namespace
}  // namespace cloud_cloud_service_test
}  // namespace test
