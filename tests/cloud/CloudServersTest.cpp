// The loopback case server and FTPS store, driven with libcurl as the case-server client drives
// them: a web-service call with awkward parameter values, the reply modes, the certificates,
// streamed downloads and uploads.
#include <curl/curl.h>
#include <gtest/gtest-spi.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "CloudServers.h"
#include "support/OutsideTool.h"

namespace test {
namespace cloud_cloud_servers_test {
namespace {

namespace fs = std::filesystem;

#define REQUIRE_CLOUD_TOOLS() \
  std::string whyMissing;     \
  PYR_REQUIRE(!CloudToolsMissing(whyMissing), whyMissing)

struct Fetched {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// One GET through libcurl, verifying the server against the test CA.
Fetched Get(const std::string& url, long lowSpeedTime = 0) {
  Fetched result;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, TlsFiles::Get().Ca().c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  if (lowSpeedTime > 0) {
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, lowSpeedTime);
  }
  result.code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  return result;
}

std::string Escape(const std::string& value) {
  char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
  std::string text(escaped);
  curl_free(escaped);
  return text;
}

std::string Url(const CaseServer& server, const std::string& path) {
  return "https://" + server.HostPort() + path;
}

// Content that shows a shifted or dropped byte: every position holds a different pattern.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
  return text;
}

TEST(CaseServerTest, WebServiceCallArrivesDecoded) {
  REQUIRE_CLOUD_TOOLS();
  CaseServer server;
  ASSERT_GT(server.Port(), 0) << server.Error();
  const std::string op = "/Services/RIRI/ClientExplorer.asmx/GetServerName";
  server.SetReply(
      op,
      R"({"body": "<return><code>0</code><message>ok</message><QXTVName>Server A</QXTVName></return>",
                          "headers": {"Content-Type": "text/xml; charset=utf-8"}})");
  const std::string awkward = "a|b&c#d %e+f=g Ärger Ωμέγα 事件";
  const Fetched got = Get(Url(server, op) + "?name=" + Escape(awkward) + "&empty=&plain=abc");
  ASSERT_EQ(got.code, CURLE_OK) << curl_easy_strerror(got.code);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body,
            "<return><code>0</code><message>ok</message><QXTVName>Server A</QXTVName></return>");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].find("\"path\": \"" + op + "\""), std::string::npos)
      << server.Requests()[0];
  const std::map<std::string, std::string> expected{
      {"name", awkward}, {"empty", ""}, {"plain", "abc"}};
  EXPECT_EQ(server.Params(0), expected);
  EXPECT_TRUE(server.Params(1).empty());
}

TEST(CaseServerTest, RepliesKeepEarlierPathsAndUnknownPathsAre404) {
  REQUIRE_CLOUD_TOOLS();
  CaseServer server;
  ASSERT_GT(server.Port(), 0) << server.Error();
  server.SetReply("/one", R"({"body": "first"})");
  server.SetReply("/two", R"({"status": 201, "body": "second"})");
  server.SetReply("/one", R"({"body": "first again"})");
  EXPECT_EQ(Get(Url(server, "/one")).body, "first again");
  const Fetched two = Get(Url(server, "/two"));
  EXPECT_EQ(two.status, 201);
  EXPECT_EQ(two.body, "second");
  EXPECT_EQ(Get(Url(server, "/three")).status, 404);
  EXPECT_EQ(server.Requests().size(), 3u);
}

struct ModeCase {
  const char* name;
  const char* reply;
  long lowSpeedTime;
  CURLcode code;
  long status;
  const char* body;
};

class CaseServerModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(CaseServerModeTest, GivesWhatTheModeSays) {
  REQUIRE_CLOUD_TOOLS();
  const ModeCase& c = GetParam();
  CaseServer server;
  ASSERT_GT(server.Port(), 0) << server.Error();
  server.SetReply("/file", c.reply);
  const Fetched got = Get(Url(server, "/file"), c.lowSpeedTime);
  EXPECT_EQ(got.code, c.code) << curl_easy_strerror(got.code);
  EXPECT_EQ(got.status, c.status);
  EXPECT_EQ(got.body, c.body);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CaseServerModeTest,
    testing::Values(ModeCase{"Normal", R"({"body": "whole"})", 0, CURLE_OK, 200, "whole"},
                    ModeCase{"NoLength", R"({"body": "to the end", "no_length": true})", 0,
                             CURLE_OK, 200, "to the end"},
                    ModeCase{"Continue", R"({"mode": "continue", "body": "after 100"})", 0,
                             CURLE_OK, 200, "after 100"},
                    ModeCase{"Stall", R"({"mode": "stall", "body": "s", "stall_seconds": 20})", 2,
                             CURLE_OPERATION_TIMEDOUT, 200, "s"},
                    ModeCase{"Truncate", R"({"mode": "truncate", "body": "part"})", 0,
                             CURLE_PARTIAL_FILE, 200, "part"},
                    ModeCase{"Close", R"({"mode": "close"})", 0, CURLE_GOT_NOTHING, 0, ""},
                    ModeCase{"Status", R"({"status": 503, "reason": "Busy", "body": "later"})", 0,
                             CURLE_OK, 503, "later"},
                    ModeCase{"Redirect",
                             R"({"status": 302, "headers": {"Location": "/elsewhere"}})", 0,
                             CURLE_OK, 302, ""}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(CaseServerTest, BodyFileStreamsWhole) {
  REQUIRE_CLOUD_TOOLS();
  CaseServer server;
  ASSERT_GT(server.Port(), 0) << server.Error();
  const std::string content = Pattern((3u << 20) + 17);  // more than one chunk, not a multiple
  const fs::path file = server.Dir() / "case.bin";
  std::ofstream(file, std::ios::binary) << content;
  server.SetReply("/cases/case.bin", R"({"body_file": ")" + file.string() + R"("})");
  const Fetched got = Get(Url(server, "/cases/case.bin"));
  ASSERT_EQ(got.code, CURLE_OK) << curl_easy_strerror(got.code);
  EXPECT_TRUE(got.body == content) << "got " << got.body.size() << " bytes of " << content.size();
}

struct CertCase {
  const char* name;
  ServerCert cert;
  CURLcode code;
};

class CaseServerCertTest : public testing::TestWithParam<CertCase> {};

TEST_P(CaseServerCertTest, VerifiedAgainstTheTestCa) {
  REQUIRE_CLOUD_TOOLS();
  CaseServer server({.cert = GetParam().cert});
  ASSERT_GT(server.Port(), 0) << server.Error();
  server.SetReply("/ping", R"({"body": "pong"})");
  EXPECT_EQ(Get(Url(server, "/ping")).code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Certs, CaseServerCertTest,
    testing::Values(CertCase{"Server", ServerCert::kServer, CURLE_OK},
                    CertCase{"WrongHost", ServerCert::kWrongHost, CURLE_PEER_FAILED_VERIFICATION},
                    CertCase{"Untrusted", ServerCert::kUntrusted, CURLE_PEER_FAILED_VERIFICATION}),
    [](const testing::TestParamInfo<CertCase>& info) { return std::string(info.param.name); });

TEST(CaseServerTest, PlainHttp) {
  REQUIRE_CLOUD_TOOLS();
  CaseServer server({.plain = true});
  ASSERT_GT(server.Port(), 0) << server.Error();
  server.SetReply("/ping", R"({"body": "pong"})");
  EXPECT_EQ(Get("http://" + server.HostPort() + "/ping").body, "pong");
}

TEST(CaseServerTest, NotAJsonObjectFailsTheTest) {
  REQUIRE_CLOUD_TOOLS();
  CaseServer server;
  ASSERT_GT(server.Port(), 0) << server.Error();
  EXPECT_NONFATAL_FAILURE(server.SetReply("/x", "[1, 2]"), "not a JSON object");
  EXPECT_NONFATAL_FAILURE(server.SetReply("/x", "{\"body\": "), "not a JSON object");
}

struct Upload {
  const std::string* data;
  std::size_t offset = 0;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* source) {
  auto* upload = static_cast<Upload*>(source);
  const std::size_t n = std::min(size * count, upload->data->size() - upload->offset);
  upload->data->copy(buffer, n, upload->offset);
  upload->offset += n;
  return n;
}

// One upload as the client makes it: TLS on control and data, PASV, the test CA.
CURLcode Put(const FtpsServer& server, const std::string& remote, const std::string& data,
             const std::string& password, curl_usessl tls = CURLUSESSL_ALL) {
  Upload upload{&data};
  CURL* curl = curl_easy_init();
  const std::string url = "ftp://" + server.HostPort() + remote;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERNAME, server.User().c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(tls));
  curl_easy_setopt(curl, CURLOPT_CAINFO, TlsFiles::Get().Ca().c_str());
  curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);
  curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return code;
}

TEST(FtpsServerTest, UploadLandsIdentical) {
  REQUIRE_CLOUD_TOOLS();
  FtpsServer server("uploader", "s3cret pass");
  ASSERT_GT(server.Port(), 0) << server.Error();
  fs::create_directories(server.Root() / "incoming");
  const std::string content = Pattern((2u << 20) + 5);
  ASSERT_EQ(Put(server, "/incoming/case.zip", content, server.Password()), CURLE_OK);
  std::ifstream in(server.Root() / "incoming" / "case.zip", std::ios::binary);
  const std::string landed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(landed == content) << "landed " << landed.size() << " bytes of " << content.size();
}

TEST(FtpsServerTest, RefusesWhatTheStoreMustRefuse) {
  REQUIRE_CLOUD_TOOLS();
  FtpsServer server("uploader", "s3cret pass");
  ASSERT_GT(server.Port(), 0) << server.Error();
  // STOR into a folder that does not exist fails instead of making it.
  EXPECT_EQ(Put(server, "/missing/case.zip", "x", server.Password()), CURLE_UPLOAD_FAILED);
  EXPECT_FALSE(fs::exists(server.Root() / "missing"));
  EXPECT_EQ(Put(server, "/case.zip", "x", "wrong"), CURLE_LOGIN_DENIED);
  EXPECT_EQ(Put(server, "/plain.zip", "x", server.Password(), CURLUSESSL_NONE), CURLE_LOGIN_DENIED);
  EXPECT_FALSE(fs::exists(server.Root() / "plain.zip"));
}

TEST(FtpsServerTest, UntrustedCertificateIsRejected) {
  REQUIRE_CLOUD_TOOLS();
  FtpsServer server("uploader", "s3cret pass", {.cert = ServerCert::kUntrusted});
  ASSERT_GT(server.Port(), 0) << server.Error();
  EXPECT_EQ(Put(server, "/case.zip", "x", server.Password()), CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_FALSE(fs::exists(server.Root() / "case.zip"));
}

}  // namespace
}  // namespace cloud_cloud_servers_test
}  // namespace test
