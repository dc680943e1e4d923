// The case-server client's request frame: the easy handle, the common options, the transfer on
// its worker, libcurl's callbacks, verbose lines and transfer progress.
#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "cloud/CloudQuery.h"
#include "cloud/CloudTransfer.h"
#include "cloud/CloudUi.h"
#include "cloud/DravelinCloud.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace {

constexpr const char* kCaBundleVariable = "PYRELTA_CA_BUNDLE";
constexpr const char* kStallVariable = "PYRELTA_CURL_STALL_SECONDS";

long StallSeconds() {
  const char* value = std::getenv(kStallVariable);
  if (value == nullptr || *value == '\0') return CDravelinCloud::kDefaultStallSeconds;
  char* end = nullptr;
  const long seconds = std::strtol(value, &end, 10);
  return (*end == '\0' && seconds > 0) ? seconds : CDravelinCloud::kDefaultStallSeconds;
}

// Header lines as the server sent them: UTF-8 when they are, else Windows-1252.
std::wstring DecodeHeader(const std::string& bytes) {
  return fw::Utf8ToWideStrict(bytes).value_or(fw::Cp1252ToWide(bytes));
}

const char* DebugLabel(int infoType) {
  switch (infoType) {
    case CURLINFO_TEXT:
      return "=> Data";
    case CURLINFO_HEADER_IN:
      return "<= Recv header";
    case CURLINFO_HEADER_OUT:
      return "=> Send header";
    case CURLINFO_DATA_IN:
      return "<= Recv data";
    case CURLINFO_DATA_OUT:
      return "=> Send data";
    case CURLINFO_SSL_DATA_IN:
      return "<= Recv SSL data";
    case CURLINFO_SSL_DATA_OUT:
      return "=> Send SSL data";
    default:
      return "<= Unknown";
  }
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && fw::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

namespace cloud {

extern "C" {

std::size_t CurlHeaderCallback(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<CDravelinCloud::Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer == nullptr) return 0;
  transfer->headers.emplace_back(data, bytes);
  return bytes;
}

std::size_t CurlBodyCallback(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<ReplySink*>(user);
  if (sink == nullptr || sink->transfer == nullptr || sink->body == nullptr) return 0;
  const std::size_t bytes = size * count;
  // A reply this large is no service reply: ending the transfer keeps memory bounded.
  if (sink->body->size() + bytes > CDravelinCloud::kMaxReplyBytes) return 0;
  sink->body->append(data, bytes);
  return bytes;
}

std::size_t CurlFileWriteCallback(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<FileSink*>(user);
  if (sink == nullptr || sink->owner == nullptr || sink->file == nullptr) return 0;
  const std::size_t done = std::fwrite(data, size, count, sink->file);
  sink->written += done * size;
  if (sink->writeBack && sink->written - sink->writtenBack >= FileSink::kWriteBackBytes &&
      std::fflush(sink->file) == 0) {
    // Only starts the write-back; errors show in the flush before the rename.
    (void)::sync_file_range(::fileno(sink->file), static_cast<off_t>(sink->writtenBack),
                            static_cast<off_t>(sink->written - sink->writtenBack),
                            SYNC_FILE_RANGE_WRITE);
    sink->writtenBack = sink->written;
  }
  return done;
}

std::size_t CurlFileReadCallback(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<FileSink*>(user);
  if (sink == nullptr || sink->owner == nullptr || sink->file == nullptr) return 0;
  return std::fread(data, size, count, sink->file);
}

int CurlDebugCallback(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
  if (auto* client = static_cast<CDravelinCloud*>(user)) client->DebugHandler(type, data, size);
  return 0;
}

int CurlProgressCallback(void* user, curl_off_t downloadTotal, curl_off_t downloaded,
                         curl_off_t uploadTotal, curl_off_t uploaded) {
  auto* transfer = static_cast<CDravelinCloud::Transfer*>(user);
  if (transfer == nullptr) return 0;
  transfer->downloadTotal = static_cast<double>(downloadTotal);
  transfer->downloaded = static_cast<double>(downloaded);
  transfer->uploadTotal = static_cast<double>(uploadTotal);
  transfer->uploaded = static_cast<double>(uploaded);
  if (transfer->minRate <= 0) return 0;
  // libcurl calls at least once a second, moving or not: each full window is measured.
  const auto now = std::chrono::steady_clock::now();
  const std::chrono::duration<double> elapsed = now - transfer->windowStart;
  if (elapsed < transfer->rateWindow) return 0;
  const double moved = static_cast<double>(downloaded) + static_cast<double>(uploaded);
  if (moved - transfer->windowBytes < static_cast<double>(transfer->minRate) * elapsed.count()) {
    transfer->tooSlow = true;
    return 1;
  }
  transfer->windowStart = now;
  transfer->windowBytes = moved;
  return 0;
}

}  // extern "C"

}  // namespace cloud

void CDravelinCloud::InitCurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }

void CDravelinCloud::CleanupCurlGlobal() { curl_global_cleanup(); }

bool CDravelinCloud::InitCurl() {
  ReleaseCurl();
  headerLines_.clear();
  httpStatusCode_ = 0;
  httpStatusText_.clear();
  serviceCode_ = 0;
  serviceMessage_.clear();
  ftpStatusCode_ = 0;
  ftpStatusText_.clear();
  ftpServiceCode_ = 0;
  ftpServiceMessage_.clear();
  replyBody_.clear();
  replyDoc_.Clear();
  downloadTotal_ = 0;
  uploadTotal_ = 0;
  lastPercent_ = 0;
  responseLines_.clear();
  transfer_ = std::make_unique<Transfer>(*this);
  transfer_->handle = curl_easy_init();
  if (transfer_->handle == nullptr) {
    transfer_.reset();
    KLOG(Log::kFtl, "CDravelinCloud::InitCurl", "Unable to initialize Curl");
    return false;
  }
  return true;
}

void CDravelinCloud::ReleaseCurl() {
  if (transfer_ && transfer_->handle != nullptr) {
    curl_easy_cleanup(transfer_->handle);
    transfer_->handle = nullptr;
  }
}

bool CDravelinCloud::PerformCurl(bool cleanupAfter, TimeLimit limit) {
  if (!transfer_ || transfer_->handle == nullptr) return false;
  CURL* handle = transfer_->handle;
  // A server that trickles its bytes is no answer: web-service calls end in all after their
  // time, case files when their rate over a window falls under the floor.
  if (limit == TimeLimit::kServiceCall) {
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, serviceTimeoutSeconds_);
    transfer_->minRate = 0;
  } else {
    transfer_->minRate = transferMinRate_;
    transfer_->rateWindow = std::chrono::seconds(transferRateWindowSeconds_);
  }
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, cloud::CurlHeaderCallback);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, transfer_.get());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_USE_SSL,
                   static_cast<long>(useSsl_ ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* bundle = std::getenv(kCaBundleVariable); bundle != nullptr && *bundle != '\0')
    curl_easy_setopt(handle, CURLOPT_CAINFO, bundle);
  // A stalled peer ends the transfer instead of holding the caller forever.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, StallSeconds());
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  if (logVerbose_) {
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, cloud::CurlDebugCallback);
    curl_easy_setopt(handle, CURLOPT_DEBUGDATA, this);
  }
  const bool ok = RunTransfer();
  if (cleanupAfter) ReleaseCurl();
  progress_.reset();
  return ok;
}

bool CDravelinCloud::RunTransfer() {
  Transfer& transfer = *transfer_;
  transfer.headers.clear();
  transfer.body.clear();
  transfer.finished = false;
  transfer.tooSlow = false;
  transfer.windowStart = std::chrono::steady_clock::now();
  transfer.windowBytes = 0;
  CURLcode code = CURLE_OK;
  cloud::CloudUi* ui = cloud::Ui();
  if (ui == nullptr) {
    code = curl_easy_perform(transfer.handle);
  } else {
    std::thread worker([&transfer, &code] {
      code = curl_easy_perform(transfer.handle);
      transfer.finished = true;
    });
    try {
      ui->WaitFor([&transfer] { return transfer.finished.load(); },
                  [this, &transfer] {
                    OnTransferProgress(transfer.downloadTotal, transfer.downloaded,
                                       transfer.uploadTotal, transfer.uploaded);
                  });
    } catch (...) {
      worker.join();
      throw;
    }
    worker.join();
  }
  OnTransferProgress(transfer.downloadTotal, transfer.downloaded, transfer.uploadTotal,
                     transfer.uploaded);
  for (const std::string& line : transfer.headers) headerLines_.push_back(DecodeHeader(line));
  // Only a finished reply is decoded: a refused one may be as large as the cap.
  if (code == CURLE_OK) replyBody_ = fw::Utf8ToWide(transfer.body);
  std::string().swap(transfer.body);
  if (code == CURLE_OK) return true;
  std::wstring text = fw::Utf8ToWide(curl_easy_strerror(code));
  if (code == CURLE_ABORTED_BY_CALLBACK && transfer.tooSlow) {
    text = L"The case server stopped answering: fewer than " + std::to_wstring(transfer.minRate) +
           L" bytes a second in " + std::to_wstring(transfer.rateWindow.count()) + L" seconds";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    text = L"The case server stopped answering: " + text;
  }
  PushResponse(text);
  KLOG(Log::kErr, "CDravelinCloud::PerformCurl", L"Unable to perform Curl operation: " << text);
  return false;
}

std::wstring CDravelinCloud::MaskSecrets(std::string_view text) const {
  std::wstring masked = cloud::MaskSecrets(
      fw::Utf8ToWide(text),
      {password_, ftpPassword_, ftpUrlPassword_, cloud::UrlPassword(serverId_)}, kPasswordMask);
  // Whatever the value: the FTP password command and authorization headers.
  std::wstring out;
  std::size_t start = 0;
  while (start < masked.size()) {
    std::size_t end = masked.find(L'\n', start);
    end = end == std::wstring::npos ? masked.size() : end + 1;
    std::wstring line = masked.substr(start, end - start);
    const std::size_t colon = line.find(L':');
    if (StartsWithNoCase(line, L"PASS ")) {
      line = L"PASS " + std::wstring(kPasswordMask) + L"\r\n";
    } else if (StartsWithNoCase(line, L"Authorization:") ||
               StartsWithNoCase(line, L"Proxy-Authorization:")) {
      line = line.substr(0, colon + 1) + L" " + kPasswordMask + L"\r\n";
    }
    out += line;
    start = end;
  }
  return out;
}

void CDravelinCloud::DebugHandler(int infoType, const char* data, std::size_t size) {
  if (!logVerbose_) return;
  std::wstring text = L"(DravelinCloud) libcurl debug info text: ";
  text += fw::Utf8ToWide(DebugLabel(infoType));
  if (data != nullptr && size > 0 && data[0] != '\0') {
    text += L" data: ";
    text += MaskSecrets(std::string_view(data, size));
  }
  KLOG(Log::kDbg, "CDravelinCloud::DebugHandler", text);
}

void CDravelinCloud::OnTransferProgress(double downloadTotal, double downloaded, double uploadTotal,
                                        double uploaded) {
  const bool started =
      (downloadTotal_ == 0 && downloadTotal != 0) || (uploadTotal_ == 0 && uploadTotal != 0);
  cloud::CloudUi* ui = cloud::Ui();
  if (started && !progress_ && ui != nullptr)
    progress_ = ui->OpenProgress(ids::strings::kProcessing);
  downloadTotal_ = downloadTotal;
  uploadTotal_ = uploadTotal;
  if (!progress_) return;
  double fraction = 0;
  if (downloaded != 0) {
    if (downloadTotal == 0) return;
    fraction = downloaded / downloadTotal;
  } else {
    if (uploadTotal == 0) return;
    fraction = uploaded / uploadTotal;
  }
  const double percent = fraction * 100;
  if (percent == lastPercent_) return;
  const double difference = percent - lastPercent_;
  for (int point = 0; point < difference; ++point) {
    ui->PumpMessages();
    progress_->StepOnePoint();
    progress_->Refresh();
    lastPercent_ = percent;
  }
}

bool CDravelinCloud::PushAndLogText(std::wstring text, const char* scope) {
  KLOG(Log::kErr, scope, text);
  PushResponse(std::move(text));
  return false;
}

void CDravelinCloud::PushAndLog(unsigned stringId, const char* scope) {
  (void)PushAndLogText(fw::StringTable::Load(stringId), scope);
}

std::wstring CDravelinCloud::GetResponseText() const {
  std::wstring text;
  for (const std::wstring& line : responseLines_) {
    text += line;
    text += L"\r\n";
  }
  return text;
}
