// The case-server client's case files: the edit-history record of an upload or a download, the
// download by HTTP(S) GET (into a file beside the target that replaces it once it checks out) and
// the upload by FTP.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "cloud/CloudQuery.h"
#include "cloud/CloudTransfer.h"
#include "cloud/DravelinCloud.h"
#include "document/DocHdr.h"
#include "document/DravelinDoc.h"
#include "document/ProductInfo.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/SecretSettings.h"
#include "settings/SettingKeysCloud.h"

namespace {

constexpr std::uint32_t kReadExclusive = fw::kStgmShareExclusive | fw::kStgmRead;
constexpr std::uint32_t kReadWriteExclusive = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::size_t kFileBufferBytes = std::size_t{1} << 20;
constexpr long kReceiveBufferBytes = 512L * 1024;

// How a case file fared in its check and stamp.
enum class Stamp { kDone, kNotStorage, kCannotOpen, kNoContents, kNotReadable, kHistoryFailed };

std::wstring Text(unsigned id, std::vector<std::wstring> args) {
  return fw::StringTable::LoadFormat(id, args);
}

// A value protected for a Windows account (a data-protection blob, as hex or base64) cannot be
// unprotected here.
bool IsProtectedElsewhere(const std::wstring& value) {
  return fw::ToLower(value).starts_with(L"01000000d08c9ddf0115d1118c7a00c04fc297eb") ||
         value.starts_with(L"AQAAANCMnd8BFdERjHoAwE/Cl+s");
}

}  // namespace

bool CDravelinCloud::UpdateEditHistory(fw::Storage& root, std::int32_t action,
                                       std::wstring& error) {
  EditHistory history;
  if (!CDravelinDoc::LoadEditHistory(root, history, error)) return true;
  if (serverName_.empty()) (void)GetNameFromServer();
  CDravelinDoc::AddEditHistoryEntry(action, serverName_, userId_, computerName_, history);
  if (!CDravelinDoc::StoreEditHistory(root, history, error)) {
    KLOG(Log::kErr, "CDravelinCloud::UpdateEditHistory", "Failure storing EditHistory");
    return false;
  }
  return true;
}

namespace {

// Opens the file exclusively, checks that this program reads it, appends the record and commits.
// path is the file to open, shownPath the one messages name.
Stamp StampCaseFile(CDravelinCloud& client, const std::wstring& path, const std::wstring& shownPath,
                    std::int32_t action, std::wstring& message) {
  // A file that cannot be read (held by another program) is no proof that it is no case.
  const fw::HResult kind = fw::Storage::IsStorageFile(path);
  if (kind == fw::kStgFalse) return Stamp::kNotStorage;
  if (kind != fw::kStgOk) return Stamp::kCannotOpen;
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Open(path, kReadWriteExclusive, root) != fw::kStgOk) return Stamp::kCannotOpen;
  {
    std::unique_ptr<fw::Stream> stream;
    if (root->OpenStream(kContentsStream, kReadExclusive, stream) != fw::kStgOk)
      return Stamp::kNoContents;
    CDravelinDocHdr header(0);
    int code = CDravelinDocHdr::kNotOfTheFamily;
    {
      StorageStreamFile file(*stream);
      code = product::CheckFileReadable(header, file, shownPath);
    }
    if (code != CDravelinDocHdr::kReadable) {
      message = product::ReadabilityMessage(code, shownPath, header);
      return Stamp::kNotReadable;
    }
  }
  if (!client.UpdateEditHistory(*root, action, message)) return Stamp::kHistoryFailed;
  // Without transactions the record is in place; the commit writes the file's tables.
  if (root->Commit() != fw::kStgOk) {
    message = L"The case file could not be written: " + fw::ShownPath(shownPath);
    return Stamp::kHistoryFailed;
  }
  return Stamp::kDone;
}

void LogHistoryFailure(const char* scope, const std::wstring& path, const std::wstring& error) {
  KLOG(Log::kErr, scope,
       L"Unable to write EditHistory stream to the compound file: "
           << fw::ShownPath(path) << L"\nError message: " << error);
}

}  // namespace

bool CDravelinCloud::PrepareFileForUpload(const std::wstring& path) {
  constexpr const char* kScope = "CDravelinCloud::PrepareFileForUpload";
  auto fail = [&](std::wstring text) { return PushAndLogText(std::move(text), kScope); };
  if (!FileUtil::FileExists(path))
    return fail(Text(ids::strings::kCloudUploadCannotOpen, {fw::ShownPath(path)}));
  std::wstring message;
  switch (StampCaseFile(*this, path, path, CEditHistoryEntry::kUploaded, message)) {
    case Stamp::kDone:
      return true;
    case Stamp::kNotStorage:
      return fail(Text(ids::strings::kCloudUploadNotValid, {fw::ShownPath(path)}));
    case Stamp::kCannotOpen:
      return fail(Text(ids::strings::kCloudUploadCannotOpen, {fw::ShownPath(path)}));
    case Stamp::kNoContents:
      return fail(Text(ids::strings::kCloudUploadNotReadable, {fw::ShownPath(path), L""}));
    case Stamp::kNotReadable:
      return fail(Text(ids::strings::kCloudUploadNotReadable, {fw::ShownPath(path), message}));
    case Stamp::kHistoryFailed:
      LogHistoryFailure(kScope, path, message);
      return false;
  }
  return false;
}

bool CDravelinCloud::DownloadFileGET(const std::wstring& localPath,
                                     const std::wstring& serverPath) {
  constexpr const char* kScope = "CDravelinCloud::DownloadFileGET";
  responseLines_.clear();
  std::wstring url = std::wstring(useSsl_ ? L"https://" : L"http://") + serverId_;
  if (!InitCurl()) {
    PushAndLog(ids::strings::kCloudCurlInitError, kScope);
    return false;
  }
  // The bytes go beside the target, which is replaced only by a checked and stamped case.
  fw::ReplacingFile target;
  std::FILE* file = nullptr;
  if (target.Open(fw::ToPosixPath(localPath)) == 0) {
    const int fd = ::dup(target.Descriptor());
    file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (file == nullptr && fd >= 0) ::close(fd);
  }
  if (file == nullptr) {
    ReleaseCurl();
    return PushAndLogText(Text(ids::strings::kCloudDownloadCannotOpen, {fw::ShownPath(localPath)}),
                          kScope);
  }
  url += L"/";
  url += cloud::EncodeUrlPath(serverPath);
  KLOG(Log::kInf, kScope, L"Performing HTTP GET: " << cloud::MaskUrlPassword(url, kPasswordMask));
  // Large buffers on both sides: a case streams to the disk in few, big writes.
  std::setvbuf(file, nullptr, _IOFBF, kFileBufferBytes);
  cloud::FileSink sink{this, file};
  sink.writeBack = true;
  const std::string address = fw::WideToUtf8(url);
  CURL* handle = transfer_->handle;
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, cloud::CurlFileWriteCallback);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, cloud::CurlProgressCallback);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, transfer_.get());
  bool ok = PerformCurl(false, TimeLimit::kFileTransfer);
  if (!ok) {
    PushAndLog(ids::strings::kCloudCurlError, kScope);
  } else if (!DidHttpRequestSucceed()) {
    PushAndLog(ids::strings::kCloudHttpError, kScope);
    ok = false;
  } else if (logVerbose_) {
    curl_off_t bytes = 0;
    curl_off_t rate = 0;
    double seconds = 0;
    curl_easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &bytes);
    curl_easy_getinfo(handle, CURLINFO_TOTAL_TIME, &seconds);
    curl_easy_getinfo(handle, CURLINFO_SPEED_DOWNLOAD_T, &rate);
    KLOG(Log::kInf, kScope,
         L"Successfully downloaded " << static_cast<double>(bytes) << L" bytes of data in "
                                     << seconds << L" seconds at " << static_cast<double>(rate)
                                     << L" bytes per second");
  }
  ReleaseCurl();
  const bool flushed = std::fclose(file) == 0;
  if (!ok) return false;
  if (!flushed) {
    return PushAndLogText(Text(ids::strings::kCloudDownloadCannotOpen, {fw::ShownPath(localPath)}),
                          kScope);
  }
  const std::wstring temporary = fw::FromPosixPath(target.Temporary());
  std::wstring message;
  switch (StampCaseFile(*this, temporary, localPath, CEditHistoryEntry::kDownloaded, message)) {
    case Stamp::kDone:
      break;
    case Stamp::kNotStorage:
      KLOG(Log::kErr, kScope,
           Text(ids::strings::kCloudDownloadNotValid, {fw::ShownPath(localPath)}));
      return false;
    case Stamp::kCannotOpen:
    case Stamp::kNoContents:
      KLOG(Log::kErr, kScope,
           Text(ids::strings::kCloudDownloadNotReadable, {fw::ShownPath(localPath), L""}));
      return false;
    case Stamp::kNotReadable:
      KLOG(Log::kErr, kScope,
           Text(ids::strings::kCloudDownloadNotReadable, {fw::ShownPath(localPath), message}));
      return false;
    case Stamp::kHistoryFailed:
      LogHistoryFailure(kScope, localPath, message);
      return false;
  }
  if (const int err = target.Commit(); err != 0) {
    std::wstring text = Text(ids::strings::kCloudDownloadCannotOpen, {fw::ShownPath(localPath)});
    KLOG(Log::kErr, kScope, text << L": " << std::strerror(err));
    PushResponse(std::move(text));
    return false;
  }
  return true;
}

bool CDravelinCloud::UploadFileFTP(const std::wstring& localPath, const std::wstring& remoteName) {
  constexpr const char* kScope = "CDravelinCloud::UploadFileFTP";
  responseLines_.clear();
  if (!PrepareFileForUpload(localPath)) return false;
  const std::wstring ftpUrl = setting::kFtpUrl.Get();
  std::wstring base;
  // Stored credentials go to the configured store, or to a server the user named himself.
  bool sendCredentials = true;
  if (!ftpUrl.empty()) {
    base = ftpUrl;
    if (base.back() != L'/') base += L'/';
  } else {
    base = L"ftp://" + serverId_ + L"/";
    if (serverIdFromUrl_) {
      sendCredentials = false;
      KLOG(Log::kWrn, kScope,
           L"FtpUrl is not set: the stored FTP credentials are not sent to the server named by "
           L"the request: "
               << cloud::MaskUrlPassword(serverId_, kPasswordMask));
    }
  }
  if (!InitCurl()) {
    PushAndLog(ids::strings::kCloudCurlInitError, kScope);
    return false;
  }
  std::FILE* file = std::fopen(fw::ToPosixPath(localPath).c_str(), "rbe");
  if (file == nullptr) {
    ReleaseCurl();
    return PushAndLogText(
        Text(ids::strings::kCloudUploadFileUnreadable, {fw::ShownPath(localPath)}), kScope);
  }
  const std::wstring url = base + cloud::EncodeUrlPath(remoteName);
  // A store configured with its credentials in the URL shows them nowhere.
  KLOG(Log::kInf, kScope, L"Performing FTP: " << cloud::MaskUrlPassword(url, kPasswordMask));
  ftpUrlPassword_ = cloud::UrlPassword(url);
  struct stat status {};
  const curl_off_t size = ::fstat(::fileno(file), &status) == 0 ? status.st_size : -1;
  std::string user;
  std::string password;
  if (sendCredentials) {
    user = fw::WideToUtf8(setting::kFtpUserName.Get());
    std::wstring secret = SecretSettings::Get(setting::kFtpPassword);
    if (IsProtectedElsewhere(secret)) {
      KLOG(Log::kWrn, kScope,
           "FtpPassword is protected for another system and cannot be used; it counts as missing");
      secret.clear();
    }
    ftpPassword_ = secret;
    password = fw::WideToUtf8(secret);
  }
  cloud::FileSink sink{this, file};
  const std::string address = fw::WideToUtf8(url);
  CURL* handle = transfer_->handle;
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(handle, CURLOPT_READFUNCTION, cloud::CurlFileReadCallback);
  curl_easy_setopt(handle, CURLOPT_READDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, size);
  if (sendCredentials) {
    curl_easy_setopt(handle, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, password.c_str());
  }
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, cloud::CurlProgressCallback);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, transfer_.get());
  curl_easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 0L);
  curl_easy_setopt(handle, CURLOPT_FTP_SKIP_PASV_IP, 1L);
  bool ok = PerformCurl(false, TimeLimit::kFileTransfer);
  if (!ok) {
    PushAndLog(ids::strings::kCloudCurlError, kScope);
  } else if (!DidFtpRequestSucceed()) {
    KLOG(Log::kErr, kScope, "Ftp request failed");
    ok = false;
  } else if (logVerbose_) {
    curl_off_t bytes = 0;
    curl_off_t rate = 0;
    double seconds = 0;
    curl_easy_getinfo(handle, CURLINFO_SIZE_UPLOAD_T, &bytes);
    curl_easy_getinfo(handle, CURLINFO_TOTAL_TIME, &seconds);
    curl_easy_getinfo(handle, CURLINFO_SPEED_UPLOAD_T, &rate);
    KLOG(Log::kInf, kScope,
         L"Successfully uploaded " << static_cast<double>(bytes) << L" bytes of data in " << seconds
                                   << L" seconds at " << static_cast<double>(rate)
                                   << L" bytes per second");
  }
  // The password leaves memory that outlives the transfer.
  std::fill(password.begin(), password.end(), '\0');
  ReleaseCurl();
  ftpPassword_.clear();
  ftpUrlPassword_.clear();
  std::fclose(file);
  return ok;
}
