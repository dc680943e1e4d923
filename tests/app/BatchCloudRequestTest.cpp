// The batch host's case-server request on a real client: the parse's errors land in the run's
// error list, and a sign-in that does not get through puts each of the client's response lines
// into it as one message (empty lines left out), without line ends and without the password.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/BatchHost.h"
#include "app/BatchReport.h"
#include "cloud/DravelinCloud.h"

namespace app_batch_cloud_request_test {
namespace {

using Options = std::map<std::string, std::wstring>;

// The options as the command line hands them over: absent ones are empty.
cloud::OptionText TextOf(const Options& values) {
  return [&values](const char* name) {
    const auto found = values.find(name);
    return found != values.end() ? found->second : std::wstring();
  };
}

class BatchCloudRequestTest : public ::testing::Test {
 protected:
  BatchCloudRequestTest() { CDravelinCloud::InitCurlGlobal(); }
  ~BatchCloudRequestTest() override { CDravelinCloud::CleanupCurlGlobal(); }

  std::vector<std::wstring> errors_;
  int code_ = 0;
  app::BatchReport report_{errors_, code_};
};

TEST_F(BatchCloudRequestTest, ParseErrorsGoIntoTheRunsErrorList) {
  CDravelinCloud client;
  const Options values = {{"operation", L"CheckIn"}};
  app::BatchHost host(client, TextOf(values), true);
  EXPECT_FALSE(host.ProcessCloudRequest(report_));
  ASSERT_FALSE(errors_.empty());
  EXPECT_EQ(errors_.front(), L"CmdLine: --serverId was not specified and is required.");
  EXPECT_EQ(errors_.back(), L"CmdLine: --uploadFilepath was not specified and is required.");
  EXPECT_EQ(client.CmdLineOperation(), CDravelinCloud::kCheckIn);
}

TEST_F(BatchCloudRequestTest, FailedSignInGivesOneMessagePerResponseLine) {
  CDravelinCloud client;
  const std::wstring password = L"Pw4Zr9Kq";
  // Port 1 on the loopback address: nobody listens, the connection is refused at once.
  const Options values = {{"operation", L"View"}, {"serverId", L"127.0.0.1:1"},
                          {"userId", L"u"},       {"password", password},
                          {"caseGuid", L"g1"},    {"incidentName", L"I1"},
                          {"formsetName", L"F1"}, {"dravelinFilepath", L"cases/x.qtv"}};
  app::BatchHost host(client, TextOf(values), false);
  EXPECT_FALSE(host.ProcessCloudRequest(report_));
  // The client's lines, empty ones aside.
  std::vector<std::wstring> lines;
  for (const std::wstring& line : client.ResponseLines()) {
    if (!line.empty()) lines.push_back(line);
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(errors_, lines);
  for (const std::wstring& message : errors_) {
    EXPECT_EQ(message.find_first_of(L"\r\n"), std::wstring::npos) << message;
    EXPECT_EQ(message.find(password), std::wstring::npos) << message;
  }
}

}  // namespace
}  // namespace app_batch_cloud_request_test
