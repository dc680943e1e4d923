// The batch host's case-server request on a real client: the parse's errors land in the run's
// error list, and a sign-in that does not get through puts each of the client's response lines
// into it as one message (empty lines left out), without line ends and without the password.
#include <gtest/gtest.h>

#include <boost/any.hpp>
#include <boost/program_options/variables_map.hpp>
#include <string>
#include <vector>

#include "app/BatchHost.h"
#include "app/BatchReport.h"
#include "cloud/DravelinCloud.h"

namespace {

namespace po = boost::program_options;

void Put(po::variables_map& values, const char* name, const std::wstring& value) {
  values.insert({name, po::variable_value(boost::any(value), false)});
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
  po::variables_map values;
  Put(values, "operation", L"CheckIn");
  app::BatchHost host(client, values, true);
  EXPECT_FALSE(host.ProcessCloudRequest(report_));
  ASSERT_FALSE(errors_.empty());
  EXPECT_EQ(errors_.front(), L"CmdLine: --serverId was not specified and is required.");
  EXPECT_EQ(errors_.back(), L"CmdLine: --uploadFilepath was not specified and is required.");
  EXPECT_EQ(client.CmdLineOperation(), CDravelinCloud::kCheckIn);
}

TEST_F(BatchCloudRequestTest, FailedSignInGivesOneMessagePerResponseLine) {
  CDravelinCloud client;
  po::variables_map values;
  const std::wstring password = L"Pw4Zr9Kq";
  // Port 1 on the loopback address: nobody listens, the connection is refused at once.
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, std::wstring>>{{"operation", L"View"},
                                                         {"serverId", L"127.0.0.1:1"},
                                                         {"userId", L"u"},
                                                         {"password", password},
                                                         {"caseGuid", L"g1"},
                                                         {"incidentName", L"I1"},
                                                         {"formsetName", L"F1"},
                                                         {"dravelinFilepath", L"cases/x.qtv"}}) {
    Put(values, name, value);
  }
  app::BatchHost host(client, values, false);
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
