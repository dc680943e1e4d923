// The case-server command line: the request taken out of the parsed options, the texts of
// missing options in their order, and the password kept out of the log.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cloud/DravelinCloud.h"
#include "foundation/Log.h"
#include "support/LogFile.h"

namespace cloud_cloud_cmd_line_test {
namespace {

constexpr const char* kScope = "CDravelinCloud::ParseCloudToDesktopCmdLine";

// The options as the command line hands them over: absent ones are empty.
cloud::OptionText Values(std::map<std::string, std::wstring> pairs) {
  return [pairs = std::move(pairs)](const char* name) {
    const auto found = pairs.find(name);
    return found != pairs.end() ? found->second : std::wstring();
  };
}

std::map<std::string, std::wstring> FullRequest(const std::wstring& operation) {
  return {{"operation", operation},  {"serverId", L"cases.example:8443"},
          {"userId", L"officer"},    {"password", L"Pw-91|x"},
          {"caseGuid", L"G-1"},      {"incidentName", L"Main St"},
          {"formsetName", L"Crash"}, {"dravelinFilepath", L"cases/x.qtv"},
          {"uploadFilepath", L"up/"}};
}

std::wstring Missing(const char* name) {
  return L"CmdLine: --" + std::wstring(name, name + std::char_traits<char>::length(name)) +
         L" was not specified and is required.";
}

TEST(CloudCmdLineTest, EachOperationWordSelectsItsOperationAndFillsTheRequest) {
  const std::pair<const wchar_t*, int> words[] = {{L"View", CDravelinCloud::kView},
                                                  {L"CheckOut", CDravelinCloud::kCheckOut},
                                                  {L"Cancel", CDravelinCloud::kCancel},
                                                  {L"CheckIn", CDravelinCloud::kCheckIn}};
  for (const auto& [word, code] : words) {
    CDravelinCloud client;
    std::vector<std::wstring> errors;
    EXPECT_TRUE(client.ParseCloudToDesktopCmdLine(errors, Values(FullRequest(word))));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(client.CmdLineOperation(), code);
    EXPECT_EQ(client.ServerId(), L"cases.example:8443");
    EXPECT_EQ(client.UserId(), L"officer");
    EXPECT_EQ(client.CaseGuid(), L"G-1");
    EXPECT_EQ(client.IncidentName(), L"Main St");
    EXPECT_EQ(client.FormsetName(), L"Crash");
    EXPECT_EQ(client.DravelinFilepath(), L"cases/x.qtv");
    // The upload folder belongs to a check-in only.
    EXPECT_EQ(client.UploadFilepath(), code == CDravelinCloud::kCheckIn ? L"up/" : L"");
    // Signed in by the command line's identity, not by a request.
    EXPECT_FALSE(client.Authenticated());
  }
}

TEST(CloudCmdLineTest, AViewLogsSevenValuesAndNeverThePassword) {
  test::LogCapture log;
  CDravelinCloud client;
  std::vector<std::wstring> errors;
  ASSERT_TRUE(client.ParseCloudToDesktopCmdLine(errors, Values(FullRequest(L"View"))));
  for (const char* line : {"Action is: View", "serverId is: cases.example:8443",
                           "userId is: officer", "dravelinGuid is: G-1", "incidentName is: Main St",
                           "formsetName is: Crash", "dravelinFilepath is: cases/x.qtv"}) {
    EXPECT_EQ(log.Count(Log::kInf, kScope, line), 1) << line;
  }
  EXPECT_EQ(log.Count(Log::kInf, kScope, "uploadFilepath"), 0);
  EXPECT_TRUE(test::LogLinesContaining("Pw-91").empty());
}

struct Failure {
  const char* name;
  std::map<std::string, std::wstring> options;
  std::vector<std::wstring> errors;
  int operation;
};

TEST(CloudCmdLineTest, MissingEmptyAndInvalidOptionsAreAllReportedInOrder) {
  auto without = [](const wchar_t* operation, std::initializer_list<const char*> names) {
    std::map<std::string, std::wstring> options = FullRequest(operation);
    for (const char* name : names) options.erase(name);
    return options;
  };
  auto emptied = [](const char* name) {
    std::map<std::string, std::wstring> options = FullRequest(L"View");
    options[name] = L"";
    return options;
  };
  const Failure cases[] = {
      {"check-in without upload folder",
       without(L"CheckIn", {"uploadFilepath"}),
       {Missing("uploadFilepath")},
       CDravelinCloud::kCheckIn},
      {"empty server id", emptied("serverId"), {Missing("serverId")}, CDravelinCloud::kView},
      {"no options at all",
       {},
       {Missing("operation"), Missing("serverId"), Missing("userId"), Missing("password"),
        Missing("caseGuid"), Missing("incidentName"), Missing("formsetName"),
        Missing("dravelinFilepath")},
       CDravelinCloud::kNoOperation},
      {"operation in the wrong letter case",
       FullRequest(L"checkout"),
       {L"Action specified is invalid: checkout"},
       CDravelinCloud::kNoOperation},
      {"guid and password missing",
       without(L"Cancel", {"caseGuid", "password"}),
       {Missing("password"), Missing("caseGuid")},
       CDravelinCloud::kCancel},
  };
  for (const Failure& c : cases) {
    test::LogCapture log;
    CDravelinCloud client;
    std::vector<std::wstring> errors{L"earlier error"};
    EXPECT_FALSE(client.ParseCloudToDesktopCmdLine(errors, Values(c.options))) << c.name;
    std::vector<std::wstring> expected{L"earlier error"};
    expected.insert(expected.end(), c.errors.begin(), c.errors.end());
    EXPECT_EQ(errors, expected) << c.name;
    EXPECT_EQ(client.CmdLineOperation(), c.operation) << c.name;
    EXPECT_TRUE(test::LogLinesContaining("Pw-91").empty()) << c.name;
  }
}

TEST(CloudCmdLineTest, AMissingOptionIsLoggedAsCritical) {
  test::LogCapture log;
  CDravelinCloud client;
  std::vector<std::wstring> errors;
  EXPECT_FALSE(client.ParseCloudToDesktopCmdLine(errors, Values({{"operation", L"View"}})));
  EXPECT_EQ(log.Count(Log::kFtl, kScope, "CmdLine: --serverId was not specified and is required."),
            1);
  EXPECT_EQ(log.Count(Log::kInf, kScope, "Action is: View"), 1);
}

}  // namespace
}  // namespace cloud_cloud_cmd_line_test
