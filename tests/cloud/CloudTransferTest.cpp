// Case files to and from the case server: downloads checked and stamped before they replace
// their target, transfers that fail at the connection, uploads to the FTPS store with their
// upload record, the FTP settings and the window half's progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "CloudFixture.h"
#include "cloud/CloudUi.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/Profile.h"
#include "settings/SecretSettings.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/OlefileListing.h"
#include "support/Sha256.h"

namespace test {
namespace cloud_cloud_transfer_test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::wstring>;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the server was asked for the path (as sent, escapes kept).
bool Requested(const CaseServer& server, const std::string& path) {
  const std::vector<std::string> requests = server.Requests();
  return std::any_of(requests.begin(), requests.end(), [&](const std::string& request) {
    return request.find("\"path\": " + JsonText(path)) != std::string::npos;
  });
}

std::string ServeFile(const fs::path& file) {
  return "{\"status\": 200, \"body_file\": " + JsonText(file.string()) + "}";
}

class CloudTransferTest : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    SetOperation("GetQXName",
                 Reply(200, ReturnXml("0", "ok", "<QXTVName>County Server</QXTVName>")));
    SignIn();
    served_ = tree_.Path("served/case.qtv");
    fs::create_directories(tree_.Root() / "served");
    WriteCaseFile(served_);
    target_ = tree_.Path("cache/F1_I1.qtv");
    fs::create_directories(tree_.Root() / "cache");
  }

  std::wstring served_;
  std::wstring target_;
};

TEST_F(CloudTransferTest, ADownloadedCaseGainsOneDownloadRecordReadableByOlefile) {
  server_->SetReply("/cases/G1/case%20file.qtv", ServeFile(fw::ToPosixPath(served_)));
  ASSERT_TRUE(client_.DownloadFileGET(target_, L"cases/G1/case file.qtv"))
      << fw::WideToUtf8(client_.GetResponseText());
  const std::optional<EditHistory> history = ReadHistory(target_);
  ASSERT_TRUE(history);
  ASSERT_EQ(history->size(), 1u);
  EXPECT_EQ(history->front().action, CEditHistoryEntry::kDownloaded);
  EXPECT_EQ(history->front().first, L"County Server");
  EXPECT_EQ(history->front().second, L"officer");
  EXPECT_EQ(history->front().third, client_.ComputerName());
  EXPECT_FALSE(history->front().time.empty());
  // The outside reader sees the same stream.
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Open(target_, fw::kStgmRead | fw::kStgmShareDenyWrite, root), fw::kStgOk);
  std::unique_ptr<fw::Stream> stream;
  ASSERT_EQ(root->OpenStream(kEditHistoryStream, fw::kStgmRead | fw::kStgmShareExclusive, stream),
            fw::kStgOk);
  std::string bytes(static_cast<std::size_t>(stream->Size()), '\0');
  std::size_t read = 0;
  ASSERT_EQ(stream->ReadBytes(bytes.data(), bytes.size(), &read), fw::kStgOk);
  stream.reset();
  root.reset();
  const std::vector<std::string> listing = OlefileListing(tree_, target_, {"EditHistory"});
  Sha256 hash;
  hash.Update(bytes.data(), bytes.size());
  const std::string line = "stream EditHistory " + std::to_string(bytes.size()) + " " + hash.Hex();
  EXPECT_NE(std::find(listing.begin(), listing.end(), line), listing.end())
      << ::testing::PrintToString(listing);
  // The request went to the server path, outside the web service.
  EXPECT_TRUE(Requested(*server_, "/cases/G1/case%20file.qtv"));
}

struct RefusedFile {
  const char* name;
  std::string content;  // empty: a later-version case
  const char* logged;
};

TEST_F(CloudTransferTest, ACaseThatFailsItsCheckLeavesTheTargetAsItWas) {
  const std::wstring path = FileUtil::GetFileName(target_);
  const RefusedFile cases[] = {
      {"text file", "just some text", "Downloaded file is not a valid dravelin: "},
      {"later version", "", "Downloaded file is not a readable dravelin: "},
  };
  for (const RefusedFile& c : cases) {
    const std::wstring source = tree_.Path(std::string("served/") + c.name);
    if (c.content.empty()) {
      WriteCaseFile(source, true);
    } else {
      (void)tree_.WriteFile(std::string("served/") + c.name, c.content);
    }
    server_->SetReply("/refused", ServeFile(fw::ToPosixPath(source)));
    (void)tree_.WriteFile("cache/F1_I1.qtv", "the copy the user had");
    LogCapture log;
    EXPECT_FALSE(client_.DownloadFileGET(target_, L"refused")) << c.name;
    EXPECT_EQ(ReadBytes(fw::ToPosixPath(target_)), "the copy the user had") << c.name;
    EXPECT_EQ(
        log.Count(Log::kErr, "CDravelinCloud::DownloadFileGET", c.logged + fw::WideToUtf8(target_)),
        1)
        << c.name;
    // Logged only: the success rule's line is the last response line.
    EXPECT_EQ(client_.ResponseLines(), (Lines{L"200: OK"})) << c.name;
    EXPECT_EQ(
        std::distance(fs::directory_iterator(tree_.Root() / "cache"), fs::directory_iterator()), 1)
        << c.name << ": a temporary was left";
  }
  // The later version's record is untouched too.
  EXPECT_TRUE(ReadHistory(tree_.Path("served/later version"))->empty());
}

TEST_F(CloudTransferTest, AMissingLocalFolderFailsWithoutContactingTheServer) {
  const std::wstring nowhere = tree_.Path("no/such/folder/x.qtv");
  const std::size_t sent = server_->Requests().size();
  EXPECT_FALSE(client_.DownloadFileGET(nowhere, L"cases/x.qtv"));
  EXPECT_EQ(
      client_.ResponseLines(),
      (Lines{L"Unable to perform download because local file could not be opened: " + nowhere}));
  EXPECT_EQ(server_->Requests().size(), sent);
}

struct BrokenTransfer {
  const char* name;
  ServerCert cert;
  std::string reply;  // empty: the port is closed
  std::wstring curlText;
};

TEST_F(CloudTransferTest, BrokenConnectionsFailWithLibcurlsTextAndLeaveNoFile) {
  EnvVar stall("PYRELTA_CURL_STALL_SECONDS", "2");
  const std::string body(5000, 'x');
  const BrokenTransfer cases[] = {
      {"untrusted certificate", ServerCert::kUntrusted, Reply(200, body),
       L"SSL peer certificate or SSH remote key was not OK"},
      {"wrong host name", ServerCert::kWrongHost, Reply(200, body),
       L"SSL peer certificate or SSH remote key was not OK"},
      {"closed port", ServerCert::kServer, "", L"Couldn't connect to server"},
      {"stalled reply", ServerCert::kServer,
       "{\"status\": 200, \"body\": \"abc\", \"mode\": \"stall\", \"stall_seconds\": 20}",
       L"The case server stopped answering: Timeout was reached"},
      {"truncated reply", ServerCert::kServer, Reply(200, body, "truncate"),
       L"Transferred a partial file"},
  };
  for (const BrokenTransfer& c : cases) {
    StartServer({.cert = c.cert});
    server_->SetReply("/cases/x.qtv", c.reply.empty() ? Reply(200, body) : c.reply);
    if (c.reply.empty()) {
      const int port = server_->Port();
      server_.reset();
      client_.SetServerId(L"127.0.0.1:" + std::to_wstring(port));
    }
    EXPECT_FALSE(client_.DownloadFileGET(target_, L"cases/x.qtv")) << c.name;
    EXPECT_EQ(client_.ResponseLines(), (Lines{c.curlText, L"Curl operation error occurred"}))
        << c.name;
    EXPECT_FALSE(fs::exists(fw::ToPosixPath(target_))) << c.name;
    EXPECT_TRUE(fs::is_empty(tree_.Root() / "cache")) << c.name;
  }
}

// A server that keeps sending a few bytes a second (above the stall limit) is cut off: a
// web-service call by its total time, a download by the floor on its average rate. Small limits
// come from the settings.
TEST_F(CloudTransferTest, AServerThatTricklesIsCutOffByTheRequestsTimeLimit) {
  SetInt(setting::kExplorerServiceTimeout, 2);
  SetInt(setting::kExplorerTransferMinRate, 1000);
  SetInt(setting::kExplorerTransferRateWindow, 2);
  client_.LoadSettings();
  // 8 bytes a second: a 400-byte reply would take 50 seconds.
  const std::string trickle =
      "\"mode\": \"trickle\", \"trickle_bytes\": 4, \"trickle_seconds\": 0.5}";
  const std::string body =
      ReturnXml("0", "ok", "<QXTVName>" + std::string(360, 'n') + "</QXTVName>");
  SetOperation("GetQXName", "{\"status\": 200, \"body\": " + JsonText(body) + ", " + trickle);
  server_->SetReply("/cases/slow.qtv", "{\"status\": 200, \"body_file\": " +
                                           JsonText(fw::ToPosixPath(served_).string()) + ", " +
                                           trickle);
  const struct {
    const char* name;
    std::function<bool()> request;
    std::wstring reason;
  } cases[] = {
      {"web-service call", [&] { return !client_.GetNameFromServer().empty(); },
       L"The case server stopped answering: Timeout was reached"},
      {"download", [&] { return client_.DownloadFileGET(target_, L"cases/slow.qtv"); },
       L"The case server stopped answering: fewer than 1000 bytes a second in 2 seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (void)tree_.WriteFile("cache/F1_I1.qtv", "the copy the user had");
    EXPECT_FALSE(c.request());
    EXPECT_EQ(client_.ResponseLines(), (Lines{c.reason, L"Curl operation error occurred"}));
    EXPECT_EQ(ReadBytes(fw::ToPosixPath(target_)), "the copy the user had");
    EXPECT_EQ(
        std::distance(fs::directory_iterator(tree_.Root() / "cache"), fs::directory_iterator()), 1);
  }
}

TEST_F(CloudTransferTest, RedirectsAreNotFollowedAndTheRootPathKeepsItsSlash) {
  server_->SetReply("/moved", "{\"status\": 302, \"headers\": {\"Location\": \"/cases/x.qtv\"}}");
  EXPECT_FALSE(client_.DownloadFileGET(target_, L"moved"));
  EXPECT_EQ(client_.ResponseLines(), (Lines{L"302: Found", L"HTTP error occurred"}));
  server_->SetReply("/", ServeFile(fw::ToPosixPath(served_)));
  EXPECT_TRUE(client_.DownloadFileGET(target_, L""));
  EXPECT_TRUE(Requested(*server_, "/"));
}

TEST_F(CloudTransferTest, PlainDownloadsAskTheServerRootAndLogTheirFiguresOnlyWhenVerbose) {
  StartServer({.plain = true});
  SetInt(setting::kExplorerNoSsl, 1);
  client_.LoadSettings();
  server_->SetReply("/cases/x.qtv", ServeFile(fw::ToPosixPath(served_)));
  for (const int verbose : {0, 1}) {
    SetInt(setting::kExplorerLogVerbose, verbose);
    client_.LoadSettings();
    LogCapture log;
    ASSERT_TRUE(client_.DownloadFileGET(target_, L"cases/x.qtv"))
        << fw::WideToUtf8(client_.GetResponseText());
    EXPECT_EQ(log.Count(Log::kInf, "CDravelinCloud::DownloadFileGET",
                        "Performing HTTP GET: http://" + server_->HostPort() + "/cases/x.qtv"),
              1);
    EXPECT_EQ(log.Count(Log::kInf, "CDravelinCloud::DownloadFileGET", "Successfully downloaded "),
              verbose);
  }
}

TEST_F(CloudTransferTest, PreparingWithoutAReachableServerStillStampsTheCase) {
  const int closed = server_->Port();
  server_.reset();
  CDravelinCloud offline;
  offline.SetServerId(L"127.0.0.1:" + std::to_wstring(closed));
  ASSERT_TRUE(offline.PrepareFileForUpload(served_));
  ASSERT_TRUE(offline.PrepareFileForUpload(served_));
  const std::optional<EditHistory> history = ReadHistory(served_);
  ASSERT_TRUE(history);
  ASSERT_EQ(history->size(), 2u);
  for (const CEditHistoryEntry& entry : *history) {
    EXPECT_EQ(entry.action, CEditHistoryEntry::kUploaded);
    EXPECT_EQ(entry.first, L"");
  }
  EXPECT_LE(history->at(0).time, history->at(1).time);
}

// ---- Uploads ----

class CloudUploadTest : public CloudTransferTest {
 protected:
  void SetUp() override {
    CloudTransferTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ftp_ = std::make_unique<FtpsServer>("ftpuser", "Ftp-Secret-77");
    ASSERT_GT(ftp_->Port(), 0) << ftp_->Error();
    fs::create_directories(ftp_->Root() / "up");
    local_ = tree_.Path("cache/local.qtv");
    WriteCaseFile(local_);
    SetText(setting::kFtpUrl, L"ftp://" + Wide(ftp_->HostPort()));
    SetText(setting::kFtpUserName, L"ftpuser");
    ASSERT_TRUE(SecretSettings::Set(setting::kFtpPassword, L"Ftp-Secret-77"));
  }

  std::unique_ptr<FtpsServer> ftp_;
  std::wstring local_;
};

TEST_F(CloudUploadTest, AnUploadArrivesIdenticalWithOneMoreUploadRecord) {
  LogCapture log;
  ASSERT_TRUE(client_.UploadFileFTP(local_, L"up/case one.qtv"))
      << fw::WideToUtf8(client_.GetResponseText());
  const fs::path arrived = ftp_->Root() / "up" / "case one.qtv";
  ASSERT_TRUE(fs::exists(arrived));
  EXPECT_EQ(ReadBytes(arrived), ReadBytes(fw::ToPosixPath(local_)));
  const std::optional<EditHistory> history = ReadHistory(local_);
  ASSERT_TRUE(history);
  ASSERT_EQ(history->size(), 1u);
  EXPECT_EQ(history->front().action, CEditHistoryEntry::kUploaded);
  EXPECT_EQ(history->front().first, L"County Server");
  EXPECT_EQ(client_.ResponseLines().size(), 1u);
  EXPECT_EQ(client_.ResponseLines().front().substr(0, 4), L"220:");
  EXPECT_EQ(log.Count(Log::kInf, "CDravelinCloud::UploadFileFTP",
                      "Performing FTP: ftp://" + ftp_->HostPort() + "/up/case%20one.qtv"),
            1);
  // A second preparation adds a second record after the first.
  ASSERT_TRUE(client_.UploadFileFTP(local_, L"up/again.qtv"));
  EXPECT_EQ(ReadHistory(local_)->size(), 2u);
}

TEST_F(CloudUploadTest, TheFtpUrlGetsOneSlashBeforeTheRemoteName) {
  for (const std::wstring& base : {L"ftp://" + Wide(ftp_->HostPort()) + L"/up",
                                   L"ftp://" + Wide(ftp_->HostPort()) + L"/up/"}) {
    SetText(setting::kFtpUrl, base);
    ASSERT_TRUE(client_.UploadFileFTP(local_, L"slash.qtv")) << fw::WideToUtf8(base);
    EXPECT_TRUE(fs::exists(ftp_->Root() / "up" / "slash.qtv"));
    fs::remove(ftp_->Root() / "up" / "slash.qtv");
  }
}

TEST_F(CloudUploadTest, RefusedLoginsAndMissingFoldersFail) {
  EXPECT_FALSE(client_.UploadFileFTP(local_, L"missing/folder/x.qtv"));
  EXPECT_EQ(client_.ResponseLines().back(), L"Curl operation error occurred");
  EXPECT_FALSE(fs::exists(ftp_->Root() / "missing"));

  ASSERT_TRUE(SecretSettings::Set(setting::kFtpPassword, L"wrong"));
  EXPECT_FALSE(client_.UploadFileFTP(local_, L"up/x.qtv"));
  EXPECT_EQ(client_.ResponseLines(), (Lines{L"Login denied", L"Curl operation error occurred"}));
  EXPECT_FALSE(fs::exists(ftp_->Root() / "up" / "x.qtv"));
}

TEST_F(CloudUploadTest, APlainPasswordInTheProfileMovesToTheSecretFileAndNeverReachesTheLog) {
  SetInt(setting::kExplorerLogVerbose, 1);
  client_.LoadSettings();
  ASSERT_TRUE(SecretSettings::Set(setting::kFtpPassword, L""));
  SetText(setting::kFtpPassword, L"Ftp-Secret-77");
  LogCapture log;
  ASSERT_TRUE(client_.UploadFileFTP(local_, L"up/moved.qtv"))
      << fw::WideToUtf8(client_.GetResponseText());
  const std::optional<std::wstring> inProfile =
      fw::IniFile::Find(fw::Profile::Path(), L"Explorer", L"FtpPassword");
  EXPECT_TRUE(!inProfile || inProfile->empty());
  EXPECT_EQ(SecretSettings::Get(setting::kFtpPassword), L"Ftp-Secret-77");
  EXPECT_GT(log.Count(Log::kDbg, "CDravelinCloud::DebugHandler", "PASS ********"), 0);
  for (const std::string& line : ReadLogLines()) {
    EXPECT_EQ(line.find("Ftp-Secret-77"), std::string::npos) << line;
    EXPECT_EQ(line.find("Pw|&# 9"), std::string::npos) << line;
  }
}

TEST_F(CloudUploadTest, StoredCredentialsStayAwayFromServersNamedByARequest) {
  struct Case {
    const char* name;
    std::wstring password;
    bool fromUrl;
    const char* warning;
  };
  const Case cases[] = {
      {"protected on another system", L"01000000D08C9DDF0115D1118C7A00C04FC297EB0000", false,
       "FtpPassword is protected for another system"},
      {"server named by a URL request", L"Ftp-Secret-77", true,
       "the stored FTP credentials are not sent"},
      {"server the user named", L"Ftp-Secret-77", false, nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SecretSettings::Set(setting::kFtpPassword, c.password));
    if (c.warning == nullptr || c.fromUrl) {
      SetText(setting::kFtpUrl, L"");
      client_.SetServerId(Wide(ftp_->HostPort()));
    }
    client_.SetServerIdFromUrl(c.fromUrl);
    LogCapture log;
    const bool uploaded = c.warning == nullptr;
    EXPECT_EQ(client_.UploadFileFTP(local_, L"up/x.qtv"), uploaded) << c.name;
    EXPECT_EQ(log.Count(Log::kWrn, "CDravelinCloud::UploadFileFTP", ""), uploaded ? 0 : 1)
        << c.name;
    if (!uploaded) {
      EXPECT_EQ(log.Count(Log::kWrn, "CDravelinCloud::UploadFileFTP", c.warning), 1) << c.name;
    }
    EXPECT_EQ(fs::exists(ftp_->Root() / "up" / "x.qtv"), uploaded) << c.name;
    for (const std::string& line : ReadLogLines())
      EXPECT_EQ(line.find("D08C9DDF"), std::string::npos) << line;
  }
}

TEST_F(CloudUploadTest, CredentialsInTheFtpUrlAreMaskedInTheLog) {
  SetInt(setting::kExplorerLogVerbose, 1);
  client_.LoadSettings();
  SetText(setting::kFtpUrl, L"ftp://ftpuser:Ftp-Secret-77@" + Wide(ftp_->HostPort()) + L"/up");
  LogCapture log;
  ASSERT_TRUE(client_.UploadFileFTP(local_, L"in-url.qtv"))
      << fw::WideToUtf8(client_.GetResponseText());
  EXPECT_EQ(
      log.Count(Log::kInf, "CDravelinCloud::UploadFileFTP",
                "Performing FTP: ftp://ftpuser:********@" + ftp_->HostPort() + "/up/in-url.qtv"),
      1);
  for (const std::string& line : ReadLogLines())
    EXPECT_EQ(line.find("Ftp-Secret-77"), std::string::npos) << line;
}

TEST_F(CloudUploadTest, ACaseHeldOpenElsewhereIsNotUploaded) {
  std::unique_ptr<fw::Storage> held;
  ASSERT_EQ(fw::Storage::Open(local_, fw::kStgmReadWrite | fw::kStgmShareExclusive, held),
            fw::kStgOk);
  EXPECT_FALSE(client_.UploadFileFTP(local_, L"up/held.qtv"));
  EXPECT_EQ(client_.ResponseLines(),
            (Lines{L"Unable to perform upload because local file could not be opened: " + local_}));
  held.reset();
  EXPECT_TRUE(ReadHistory(local_)->empty());
  EXPECT_TRUE(fs::is_empty(ftp_->Root() / "up"));
}

TEST_F(CloudUploadTest, AFileThatIsNoCaseIsNotUploaded) {
  const std::wstring text = tree_.WriteFile("cache/notes.qtv", "not a case");
  EXPECT_FALSE(client_.UploadFileFTP(text, L"up/notes.qtv"));
  EXPECT_EQ(client_.ResponseLines(), (Lines{L"Uploaded file is not a valid dravelin: " + text}));
  const std::wstring later = tree_.Path("cache/later.qtv");
  WriteCaseFile(later, true);
  EXPECT_FALSE(client_.UploadFileFTP(later, L"up/later.qtv"));
  ASSERT_EQ(client_.ResponseLines().size(), 1u);
  EXPECT_EQ(client_.ResponseLines().front().rfind(
                L"Uploaded file is not a readable dravelin: " + later + L" - Message: ", 0),
            0u);
  EXPECT_TRUE(ReadHistory(later)->empty());
  const std::wstring missing = tree_.Path("cache/none.qtv");
  EXPECT_FALSE(client_.UploadFileFTP(missing, L"up/none.qtv"));
  EXPECT_EQ(
      client_.ResponseLines(),
      (Lines{L"Unable to perform upload because local file could not be opened: " + missing}));
  EXPECT_TRUE(fs::is_empty(ftp_->Root() / "up"));
}

// ---- The window half ----

class RecordingProgress : public cloud::ProgressWindow {
 public:
  explicit RecordingProgress(int& steps) : steps_(steps) {}
  void StepOnePoint() override { ++steps_; }
  void Refresh() override {}

 private:
  int& steps_;
};

// Waits as the window half does, without windows: polls until the worker is done.
class RecordingUi : public cloud::CloudUi {
 public:
  void WaitFor(const std::function<bool()>& finished, const std::function<void()>& poll) override {
    waits.push_back(std::this_thread::get_id());
    while (!finished()) {
      poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::unique_ptr<cloud::ProgressWindow> OpenProgress(unsigned) override {
    ++opened;
    return std::make_unique<RecordingProgress>(steps);
  }
  void PumpMessages() override { ++pumps; }

  std::vector<std::thread::id> waits;
  int opened = 0;
  int steps = 0;
  int pumps = 0;
};

TEST_F(CloudTransferTest, WithAWindowHalfTransfersRunOnAWorkerAndShowTheirProgress) {
  RecordingUi ui;
  cloud::InstallUi(&ui);
  server_->SetReply("/cases/x.qtv", ServeFile(fw::ToPosixPath(served_)));
  const bool downloaded = client_.DownloadFileGET(target_, L"cases/x.qtv");
  server_->SetReply("/nolength", "{\"status\": 200, \"body\": \"abc\", \"no_length\": true}");
  const int openedBefore = ui.opened;
  const bool unsized = client_.DownloadFileGET(tree_.Path("cache/other.qtv"), L"nolength");
  cloud::InstallUi(nullptr);
  EXPECT_TRUE(downloaded);
  EXPECT_FALSE(unsized);  // three bytes are no case
  // The download and its server-name lookup each waited once on this thread.
  ASSERT_GE(ui.waits.size(), 2u);
  EXPECT_EQ(ui.waits.front(), std::this_thread::get_id());
  EXPECT_EQ(openedBefore, 1);
  EXPECT_EQ(ui.steps, 100);
  EXPECT_EQ(client_.LastPercent(), 0);  // the next request started afresh
  // Without a length there is no progress dialog.
  EXPECT_EQ(ui.opened, openedBefore);
}

}  // namespace
}  // namespace cloud_cloud_transfer_test
}  // namespace test
