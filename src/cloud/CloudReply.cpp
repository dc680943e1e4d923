// The case-server client's success rules: HTTP and FTP status lines, the service's "return"
// element, and the sequence of one web-service GET.
#include <algorithm>
#include <cwctype>

#include "cloud/CloudQuery.h"
#include "cloud/CloudTransfer.h"
#include "cloud/DravelinCloud.h"
#include "foundation/Log.h"
#include "foundation/XmlUtil.h"
#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace {

bool AllDigits(std::wstring_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

int DigitsValue(std::wstring_view digits) {
  return digits.empty() ? 0 : fw::LeadingIntSaturated(digits);
}

// The run of decimal digits at the start of the text.
std::wstring LeadingDigits(std::wstring_view text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= L'0' && text[n] <= L'9') ++n;
  return std::wstring(text.substr(0, n));
}

// A page that is HTML: an "html" element, or, for a page that does not parse as XML, a text that
// begins as an HTML document does.
bool IsHtmlPage(fw::XmlDocument& doc, bool parsed, const std::wstring& body) {
  if (parsed) {
    doc.ResetPos();
    return doc.FindElem(L"//html");
  }
  std::wstring start = fw::ToLower(fw::TrimLeft(body.substr(0, 1024)));
  if (start.starts_with(L"<?xml")) {
    const std::size_t end = start.find(L"?>");
    start = end == std::wstring::npos ? std::wstring() : fw::TrimLeft(start.substr(end + 2));
  }
  return start.starts_with(L"<!doctype html") || start.starts_with(L"<html");
}

}  // namespace

void CDravelinCloud::ParseHttpStatus() {
  // The final response decides: an interim "100 Continue" (or any 1xx) comes before it.
  const std::wstring* statusLine = nullptr;
  for (const std::wstring& line : headerLines_) {
    if (line.starts_with(L"HTTP/")) statusLine = &line;
  }
  if (statusLine == nullptr && !headerLines_.empty()) statusLine = &headerLines_.front();
  std::wstring digits;
  if (statusLine == nullptr) {
    PushResponse(fw::StringTable::Load(ids::strings::kCloudNoData));
  } else {
    const std::size_t blank = statusLine->find(L' ');
    if (blank != std::wstring::npos) {
      const std::wstring_view rest = std::wstring_view(*statusLine).substr(blank + 1);
      digits = LeadingDigits(rest);
      httpStatusText_ = fw::Trim(rest.substr(digits.size()));
    }
  }
  httpStatusCode_ = DigitsValue(digits);
  if (digits.empty()) {
    PushResponse(fw::StringTable::Load(ids::strings::kCloudUnknownHttpError));
  } else {
    PushResponse(digits + L": " + httpStatusText_);
  }
}

bool CDravelinCloud::DidHttpRequestSucceed() {
  constexpr const char* kScope = "CDravelinCloud::DidHttpRequestSucceed";
  ParseHttpStatus();
  bool ok = httpStatusCode_ == 100 || httpStatusCode_ == 200;
  if (!ok) KLOG(Log::kErr, kScope, L"Request failed with response: " << GetResponseText());
  if (replyBody_.empty()) return ok;
  const bool parsed = replyDoc_.SetDoc(replyBody_);
  replyDoc_.ResetPos();
  if (parsed && replyDoc_.FindElem(L"//return")) {
    (void)replyDoc_.IntoElem();
    std::wstring code = XmlUtil::ParseXmlString(replyDoc_, L"code", L"", true);
    if (code.empty()) code = L"0";
    std::wstring message = XmlUtil::ParseXmlString(replyDoc_, L"message", L"", true);
    if (message.empty()) message = fw::StringTable::Load(ids::strings::kCloudUnknownXmlResult);
    serviceMessage_ = message;
    if (AllDigits(code)) {
      serviceCode_ = DigitsValue(code);
      if (serviceCode_ != 0) {
        ok = false;
        KLOG(Log::kErr, kScope, L"Request failed with response: " << code << L": " << message);
      }
      PushResponse(code + L": " + message);
    } else {
      serviceCode_ = -1;
      ok = false;
      KLOG(Log::kErr, kScope, L"Request failed with response: -1: " << message);
      PushResponse(L"-1: " + message);
    }
  } else if (IsHtmlPage(replyDoc_, parsed, replyBody_)) {
    // An error page: the status alone decides, and the operation finds no "return".
  } else if (ok) {
    ok = false;
    std::wstring text = fw::StringTable::Load(ids::strings::kCloudUnknownError);
    KLOG(Log::kErr, kScope, text);
    PushResponse(std::move(text));
  } else {
    PushResponse(logVerbose_ ? replyBody_ : std::wstring());
  }
  replyDoc_.ResetPos();
  return ok;
}

void CDravelinCloud::ParseFtpStatus() {
  std::wstring digits;
  if (!headerLines_.empty()) {
    const std::wstring& line = headerLines_.front();
    digits = LeadingDigits(line);
    ftpStatusText_ = fw::Trim(std::wstring_view(line).substr(digits.size()));
  }
  ftpStatusCode_ = DigitsValue(digits);
  PushResponse(digits + L":" + ftpStatusText_);
}

bool CDravelinCloud::DidFtpRequestSucceed() {
  constexpr const char* kScope = "CDravelinCloud::DidFtpRequestSucceed";
  ParseFtpStatus();
  bool ok = ftpStatusCode_ >= 200 && ftpStatusCode_ <= 299;
  if (!ok) {
    KLOG(Log::kErr, kScope,
         L"Request failed with response code: " << ftpStatusCode_ << L" - " << ftpStatusText_);
  }
  if (!replyBody_.empty()) {
    replyDoc_.ResetPos();
    if (replyDoc_.SetDoc(replyBody_) && replyDoc_.FindElem(L"//return")) {
      (void)replyDoc_.IntoElem();
      const std::wstring code = XmlUtil::ParseXmlString(replyDoc_, L"code", L"", true);
      const std::wstring message = XmlUtil::ParseXmlString(replyDoc_, L"message", L"", true);
      ftpServiceMessage_ = message;
      if (!code.empty() && !AllDigits(code)) {
        ftpServiceCode_ = -1;
        ok = false;
        KLOG(Log::kErr, kScope,
             L"Web service request failed with (non-numeric) code: " << code << L"(substituting "
                                                                     << -1 << L") - " << message);
      } else {
        ftpServiceCode_ = DigitsValue(code);
        if (ftpServiceCode_ != 0) {
          ok = false;
          KLOG(Log::kErr, kScope,
               L"Web service request failed with code: " << code << L" - " << message);
        }
      }
      PushResponse(message);
    } else {
      ok = false;
      PushAndLog(ids::strings::kCloudXmlParseError, kScope);
    }
  }
  replyDoc_.ResetPos();
  return ok;
}

bool CDravelinCloud::RunServiceGet(const std::wstring& url, const std::wstring& loggedUrl,
                                   const char* scope) {
  KLOG(Log::kInf, scope,
       L"Performing HTTP GET: " << cloud::MaskUrlPassword(loggedUrl, kPasswordMask));
  if (!InitCurl()) {
    PushAndLog(ids::strings::kCloudCurlInitError, scope);
    return false;
  }
  return PerformServiceGet(url, scope) == GetOutcome::kAccepted;
}

CDravelinCloud::GetOutcome CDravelinCloud::PerformServiceGet(const std::wstring& url,
                                                             const char* scope) {
  cloud::ReplySink sink{transfer_.get(), &transfer_->body};
  const std::string address = fw::WideToUtf8(url);
  curl_easy_setopt(transfer_->handle, CURLOPT_URL, address.c_str());
  curl_easy_setopt(transfer_->handle, CURLOPT_WRITEFUNCTION, cloud::CurlBodyCallback);
  curl_easy_setopt(transfer_->handle, CURLOPT_WRITEDATA, &sink);
  if (!PerformCurl(true, TimeLimit::kServiceCall)) {
    PushAndLog(ids::strings::kCloudCurlError, scope);
    return GetOutcome::kTransferFailed;
  }
  if (!DidHttpRequestSucceed()) {
    PushAndLog(ids::strings::kCloudHttpError, scope);
    return GetOutcome::kRejected;
  }
  return GetOutcome::kAccepted;
}

std::wstring CDravelinCloud::ReadReturnChild(std::wstring_view element, const char* scope,
                                             bool& hadReturn) {
  replyDoc_.ResetPos();
  hadReturn = replyDoc_.FindElem(L"//return");
  if (!hadReturn) {
    PushAndLog(ids::strings::kCloudXmlParseError, scope);
    return {};
  }
  (void)replyDoc_.IntoElem();
  return XmlUtil::ParseXmlString(replyDoc_, element, L"", true);
}
