// The case-server client: sign-in and server lookups, check-out, check-in and cancel, the
// formset list and inbox, case-file download (HTTP(S) GET) and upload (FTP), and the case-server
// command line. One client exists, owned by the application object.
//
// Contract:
// - Every request is synchronous for its caller. libcurl runs on a worker thread while the
//   calling thread waits: inside the installed CloudUi (a nested event loop under the wait
//   cursor, with the progress dialog of a transfer), or simply joined without one.
// - A request runs InitCurl -> options -> PerformCurl -> success rule -> reply elements. Its
//   header lines, reply, codes and response lines stay readable until the next InitCurl.
//   Failures never throw: the result is false or an empty text, the texts are in the response
//   lines (GetResponseText) and in the log.
// - TLS peers are verified against the system CA bundle, or the bundle named by the environment
//   variable PYRELTA_CA_BUNDLE; nothing turns verification off. A transfer that moves less than
//   one byte a second for 60 seconds (PYRELTA_CURL_STALL_SECONDS) ends with libcurl's error.
//   A web-service call ends after "ServiceTimeout" seconds in all; a download or upload ends
//   when a window of "TransferRateWindow" seconds averages under "TransferMinRate" bytes a
//   second. Both push "The case server stopped answering: " and the reason.
// - Replies are collected as bytes and decoded once, whole, as UTF-8; a web-service reply
//   larger than kMaxReplyBytes ends the transfer at the chunk that would pass it. The reply of
//   a failed transfer is dropped undecoded (ReplyBody empty).
// - Neither the case-server password nor the FTP password reaches a log record or a response
//   line: logged URLs and libcurl's verbose lines carry a mask in their place.
// - Case files are changed through fw::Storage and committed; a download is written beside its
//   target and replaces it only when the file is a readable case and its history was extended.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/OptionText.h"
#include "fw/core/XmlDocument.h"

namespace fw {
class Storage;
}
namespace cloud {
class ProgressWindow;
struct RequestUrl;
}  // namespace cloud

class CDravelinCloud {
 public:
  // The command-line operation.
  enum Operation : int { kNoOperation = 0, kView = 1, kCheckOut = 2, kCancel = 3, kCheckIn = 4 };

  // One entry of the formset list: the label shown and the id sent back as the inbox id.
  struct FormsetEntry {
    std::wstring label;
    std::wstring id;
    bool operator==(const FormsetEntry&) const = default;
  };
  using FormsetList = std::vector<FormsetEntry>;

  static constexpr const wchar_t* kAllFormsetsLabel = L"<All>";
  static constexpr const wchar_t* kNullGuid = L"00000000-0000-0000-0000-000000000000";
  static constexpr long kConnectTimeoutSeconds = 10;
  static constexpr long kDefaultStallSeconds = 60;
  static constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 20;
  // What logged URLs and verbose lines show in place of a password.
  static constexpr const wchar_t* kPasswordMask = L"********";

  CDravelinCloud();
  ~CDravelinCloud();
  // libcurl's process-wide state: set up once before the first client's request (before other
  // threads start), cleaned up at exit.
  static void InitCurlGlobal();
  static void CleanupCurlGlobal();
  CDravelinCloud(const CDravelinCloud&) = delete;
  CDravelinCloud& operator=(const CDravelinCloud&) = delete;

  // ---- Settings (section "Explorer") ----
  // Reads "ExplorerNoSsl", "Workflow", "OptionAll", "ExplorerLogVerbose" and the time limits
  // ("ServiceTimeout", "TransferMinRate", "TransferRateWindow") once.
  void LoadSettings();
  // The folder downloaded cases go into: "ExplorerCacheFolder" when it exists (or can be made)
  // and is writable, else "DravelinExplorer" in the roaming application-data folder.
  static std::wstring GetDravelinExplorerCacheFolder();

  // ---- The request frame ----
  [[nodiscard]] bool InitCurl();
  [[nodiscard]] std::wstring GetBaseURLForServer() const;
  [[nodiscard]] std::wstring GetURLForWebServiceOp(std::wstring_view operation) const;
  // How a request's time is bounded: a web-service call in all, a case file by its rate.
  enum class TimeLimit { kServiceCall, kFileTransfer };
  // Sets the common options and the request's time limit and runs the transfer on the worker;
  // true when libcurl reported no error. With cleanupAfter false the caller reads transfer
  // figures and releases the handle (ReleaseCurl).
  [[nodiscard]] bool PerformCurl(bool cleanupAfter, TimeLimit limit);
  void ReleaseCurl();
  [[nodiscard]] bool DidHttpRequestSucceed();
  [[nodiscard]] bool DidFtpRequestSucceed();
  // Every response line followed by CR LF.
  [[nodiscard]] std::wstring GetResponseText() const;
  // One log record of a libcurl verbose event (only with LogVerbose), passwords masked.
  void DebugHandler(int infoType, const char* data, std::size_t size);
  // Shows the transfer's progress (user-interface thread).
  void OnTransferProgress(double downloadTotal, double downloaded, double uploadTotal,
                          double uploaded);

  // ---- Sign-in and server lookups ----
  std::wstring GetNameFromServer();
  std::wstring GetUploadLocationFromServer();
  [[nodiscard]] bool AuthenticateUser(const std::wstring& userId, const std::wstring& password);
  // Signs in with the identity the command line stored.
  [[nodiscard]] bool AuthenticateStoredUser() { return AuthenticateUser(userId_, password_); }

  // ---- Edit history ----
  // Checks that the file is a readable case and adds an upload record (action 3) to its history.
  [[nodiscard]] bool PrepareFileForUpload(const std::wstring& path);
  // Appends a record of the action to the storage's "EditHistory" (not committed here); false
  // only when writing the stream fails. An unreadable history is left alone (true, error set).
  [[nodiscard]] bool UpdateEditHistory(fw::Storage& root, std::int32_t action, std::wstring& error);

  // ---- Check-out, check-in and cancel ----
  std::wstring CheckOutDravelin(const std::wstring& caseGuid);
  [[nodiscard]] bool CheckInDravelin(const std::wstring& caseGuid, const std::wstring& fileName);
  [[nodiscard]] bool CancelDravelinCheckOut(const std::wstring& caseGuid);
  std::wstring GetCheckOutUserId(const std::wstring& caseGuid);

  // ---- Formsets and inbox ----
  // Never null; "<All>" first, alone after a failure.
  [[nodiscard]] std::unique_ptr<FormsetList> GetAllFormsets();
  // The reply replaces the document's content on success; on failure the document is untouched.
  [[nodiscard]] bool GetInbox(const std::wstring& inboxId, fw::XmlDocument& doc);

  // ---- Case files ----
  [[nodiscard]] bool DownloadFileGET(const std::wstring& localPath, const std::wstring& serverPath);
  [[nodiscard]] bool UploadFileFTP(const std::wstring& localPath, const std::wstring& remoteName);

  // ---- The case-server command line ----
  // Takes the request out of the parsed options; false when it appended an error.
  [[nodiscard]] bool ParseCloudToDesktopCmdLine(std::vector<std::wstring>& errors,
                                                const cloud::OptionText& optionText);

  // ---- State ----
  void SetServerId(std::wstring serverId) { serverId_ = std::move(serverId); }
  [[nodiscard]] const std::wstring& ServerId() const { return serverId_; }
  [[nodiscard]] const std::wstring& ServerName() const { return serverName_; }
  // Forgets the display name fetched, so that the next lookup asks the (new) server.
  void ClearServerName() { serverName_.clear(); }
  [[nodiscard]] const std::wstring& UserId() const { return userId_; }
  [[nodiscard]] const std::wstring& UploadLocation() const { return uploadLocation_; }
  [[nodiscard]] bool Authenticated() const { return authenticated_; }
  [[nodiscard]] const std::wstring& ComputerName() const { return computerName_; }
  // The server id came from a URL launch: stored FTP credentials are not sent to its host.
  void SetServerIdFromUrl(bool fromUrl) { serverIdFromUrl_ = fromUrl; }

  [[nodiscard]] int CmdLineOperation() const { return cmdLineOperation_; }
  [[nodiscard]] const std::wstring& CaseGuid() const { return caseGuid_; }
  [[nodiscard]] const std::wstring& IncidentName() const { return incidentName_; }
  [[nodiscard]] const std::wstring& FormsetName() const { return formsetName_; }
  [[nodiscard]] const std::wstring& DravelinFilepath() const { return dravelinFilepath_; }
  [[nodiscard]] const std::wstring& UploadFilepath() const { return uploadFilepath_; }

  [[nodiscard]] bool UseSsl() const { return useSsl_; }
  [[nodiscard]] bool LogVerbose() const { return logVerbose_; }
  [[nodiscard]] bool Workflow() const { return workflow_; }
  [[nodiscard]] bool ActiveOnly() const { return activeOnly_; }

  [[nodiscard]] const std::vector<std::wstring>& HeaderLines() const { return headerLines_; }
  [[nodiscard]] const std::vector<std::wstring>& ResponseLines() const { return responseLines_; }
  [[nodiscard]] int HttpStatusCode() const { return httpStatusCode_; }
  [[nodiscard]] const std::wstring& HttpStatusText() const { return httpStatusText_; }
  [[nodiscard]] int ServiceReturnCode() const { return serviceCode_; }
  [[nodiscard]] const std::wstring& ServiceMessage() const { return serviceMessage_; }
  [[nodiscard]] int FtpStatusCode() const { return ftpStatusCode_; }
  [[nodiscard]] const std::wstring& FtpStatusText() const { return ftpStatusText_; }
  [[nodiscard]] int FtpServiceCode() const { return ftpServiceCode_; }
  [[nodiscard]] const std::wstring& FtpServiceMessage() const { return ftpServiceMessage_; }
  [[nodiscard]] const std::wstring& ReplyBody() const { return replyBody_; }
  [[nodiscard]] fw::XmlDocument& ReplyDocument() { return replyDoc_; }
  [[nodiscard]] double LastPercent() const { return lastPercent_; }

  // The libcurl callbacks' view of the client (worker thread).
  struct Transfer;

 private:
  friend struct Transfer;

  void PushResponse(std::wstring line) { responseLines_.push_back(std::move(line)); }
  // Logs the text at error severity and pushes it onto the response lines; answers false.
  bool PushAndLogText(std::wstring text, const char* scope);
  // Pushes the string's text onto the response lines and logs it at error severity.
  void PushAndLog(unsigned stringId, const char* scope);
  void ParseHttpStatus();
  void ParseFtpStatus();
  // The case operation's URL with "caseGuid", the file name when given and the signed-in
  // identity; none when no URL can be built (logged with the member's name).
  [[nodiscard]] std::optional<cloud::RequestUrl> CaseUrl(std::wstring_view operation,
                                                         std::string_view member, const char* scope,
                                                         const std::wstring& caseGuid,
                                                         const std::wstring* fileName = nullptr);
  // How far a web-service GET came.
  enum class GetOutcome { kTransferFailed, kRejected, kAccepted };
  // The sequence of one web-service GET: the log line, InitCurl (7422 pushed on failure), then
  // PerformServiceGet; true when the reply was accepted.
  [[nodiscard]] bool RunServiceGet(const std::wstring& url, const std::wstring& loggedUrl,
                                   const char* scope);
  // On a handle InitCurl made: the URL and the reply collector, the transfer (7421 pushed on
  // failure) and the success rule (7419 pushed on failure).
  [[nodiscard]] GetOutcome PerformServiceGet(const std::wstring& url, const char* scope);
  // True when the accepted reply holds the service's "return" element; else pushes 7420.
  [[nodiscard]] bool ConfirmedByService(const char* scope);
  // Reads "return"/<element>: empty when absent, after pushing 7420.
  std::wstring ReadReturnChild(std::wstring_view element, const char* scope, bool& hadReturn);
  [[nodiscard]] std::wstring MaskSecrets(std::string_view text) const;
  [[nodiscard]] bool RunTransfer();

  std::unique_ptr<Transfer> transfer_;
  std::wstring computerName_;
  std::wstring serverId_;
  std::wstring serverName_;
  std::wstring userId_;
  std::wstring password_;
  std::wstring uploadLocation_;
  std::wstring caseGuid_;
  std::wstring incidentName_;
  std::wstring formsetName_;
  std::wstring dravelinFilepath_;
  std::wstring uploadFilepath_;
  bool authenticated_ = false;
  bool serverIdFromUrl_ = false;
  int cmdLineOperation_ = kNoOperation;
  bool activeOnly_ = false;
  bool workflow_ = false;
  std::wstring replyBody_;
  fw::XmlDocument replyDoc_;
  std::vector<std::wstring> headerLines_;
  int httpStatusCode_ = 0;
  std::wstring httpStatusText_;
  int serviceCode_ = 0;
  std::wstring serviceMessage_;
  int ftpStatusCode_ = 0;
  std::wstring ftpStatusText_;
  int ftpServiceCode_ = 0;
  std::wstring ftpServiceMessage_;
  double downloadTotal_ = 0;
  double uploadTotal_ = 0;
  std::vector<std::wstring> responseLines_;
  std::unique_ptr<cloud::ProgressWindow> progress_;
  double lastPercent_ = 0;
  bool useSsl_ = true;
  bool logVerbose_ = false;
  long serviceTimeoutSeconds_ = 120;
  long transferMinRate_ = 1024;
  long transferRateWindowSeconds_ = 60;
  // The FTP passwords of the running upload (the stored one, one in "FtpUrl"), masked in
  // verbose lines.
  std::wstring ftpPassword_;
  std::wstring ftpUrlPassword_;
};
