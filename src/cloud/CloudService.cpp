// The case-server client's web-service operations: server name and upload location, sign-in,
// check-out, check-in, cancel and the holder of a check-out, the formset list and the inbox.
#include <optional>

#include "cloud/CloudQuery.h"
#include "cloud/DravelinCloud.h"
#include "foundation/Log.h"
#include "foundation/XmlUtil.h"
#include "fw/core/PosixPath.h"
#include "resources/StringIds.h"

// ---- Server name and upload location ----

std::wstring CDravelinCloud::GetNameFromServer() {
  constexpr const char* kScope = "CDravelinCloud::GetNameFromServer";
  const std::wstring url = GetURLForWebServiceOp(L"GetQXName");
  std::wstring name;
  if (url.empty()) {
    KLOG(Log::kErr, kScope, "Unable to perform GetName because no valid URL could be constructed");
  } else if (RunServiceGet(url, url, kScope)) {
    bool hadReturn = false;
    name = ReadReturnChild(L"QXTVName", kScope, hadReturn);
    if (name.empty()) PushAndLog(ids::strings::kCloudNoData, kScope);
  }
  serverName_ = name;
  return name;
}

std::wstring CDravelinCloud::GetUploadLocationFromServer() {
  constexpr const char* kScope = "CDravelinCloud::GetUploadLocationFromServer";
  responseLines_.clear();
  const std::wstring url = GetURLForWebServiceOp(L"GetUploadLocation");
  std::wstring location;
  if (url.empty()) {
    KLOG(Log::kErr, kScope,
         "Unable to perform GetUploadLocation because no valid URL could be constructed");
  } else if (RunServiceGet(url, url, kScope)) {
    bool hadReturn = false;
    location = ReadReturnChild(L"FileLocationPUT", kScope, hadReturn);
    if (location.empty()) PushAndLog(ids::strings::kCloudNoData, kScope);
  }
  uploadLocation_ = location;
  return location;
}

// ---- Sign-in ----

bool CDravelinCloud::AuthenticateUser(const std::wstring& userId, const std::wstring& password) {
  constexpr const char* kScope = "CDravelinCloud::AuthenticateUser";
  responseLines_.clear();
  const std::wstring base = GetURLForWebServiceOp(L"AuthenticateUser");
  if (base.empty()) return false;
  cloud::Query query;
  query.AddClientInfo(userId, password);
  const cloud::RequestUrl url = query.Url(base);
  // The password being signed in with is masked in verbose lines too.
  const std::wstring stored = password_;
  password_ = password;
  const bool reached = RunServiceGet(url.text, url.logged, kScope);
  password_ = stored;
  if (!reached) return false;
  bool hadReturn = false;
  const std::wstring code = ReadReturnChild(L"code", kScope, hadReturn);
  if (!hadReturn) return false;
  const std::wstring message = XmlUtil::ParseXmlString(replyDoc_, L"message", L"", true);
  if (code != L"0") {
    KLOG(Log::kErr, kScope, message);
    PushResponse(message);
    return false;
  }
  userId_ = userId;
  password_ = password;
  KLOG(Log::kInf, kScope, L"User authenticated: UserId: " << userId);
  authenticated_ = true;
  return true;
}

// ---- Check-out, check-in, cancel ----

std::optional<cloud::RequestUrl> CDravelinCloud::CaseUrl(std::wstring_view operation,
                                                         std::string_view member, const char* scope,
                                                         const std::wstring& caseGuid,
                                                         const std::wstring* fileName) {
  const std::wstring base = GetURLForWebServiceOp(operation);
  if (base.empty()) {
    KLOG(Log::kErr, scope,
         "Unable to perform " << member << " because no valid URL could be constructed");
    return std::nullopt;
  }
  cloud::Query query;
  query.Add(L"caseGuid", caseGuid);
  if (fileName != nullptr) query.Add(L"dravelinFilename", *fileName);
  query.AddClientInfo(userId_, password_);
  return query.Url(base);
}

// An empty reply or an HTML page passes the success rule, but it confirms nothing: the caller
// would drop its local copy on the strength of it.
bool CDravelinCloud::ConfirmedByService(const char* scope) {
  replyDoc_.ResetPos();
  if (replyDoc_.FindElem(L"//return")) return true;
  PushAndLog(ids::strings::kCloudXmlParseError, scope);
  return false;
}

std::wstring CDravelinCloud::CheckOutDravelin(const std::wstring& caseGuid) {
  constexpr const char* kScope = "CDravelinCloud::CheckOutDravelin";
  responseLines_.clear();
  const std::optional<cloud::RequestUrl> url =
      CaseUrl(L"CheckOutDraveLin", "CheckOutDravelin", kScope, caseGuid);
  if (!url) return {};
  KLOG(Log::kInf, kScope, L"Performing HTTP GET: " << url->logged);
  if (!InitCurl()) {
    PushAndLog(ids::strings::kCloudCurlInitError, kScope);
    return {};
  }
  const GetOutcome outcome = PerformServiceGet(url->text, kScope);
  if (outcome == GetOutcome::kTransferFailed) return {};
  std::wstring path;
  if (outcome == GetOutcome::kAccepted) {
    bool hadReturn = false;
    path = ReadReturnChild(L"FileLocationGET", kScope, hadReturn);
  }
  if (path.empty()) {
    PushAndLog(ids::strings::kCloudNoData, kScope);
  } else {
    KLOG(Log::kInf, kScope, L"DravelinFilepath: " << fw::ShownPath(path));
  }
  return path;
}

bool CDravelinCloud::CheckInDravelin(const std::wstring& caseGuid, const std::wstring& fileName) {
  constexpr const char* kScope = "CDravelinCloud::CheckInDravelin";
  responseLines_.clear();
  const std::optional<cloud::RequestUrl> url =
      CaseUrl(L"CheckInDraveLin", "CheckInDravelin", kScope, caseGuid, &fileName);
  return url && RunServiceGet(url->text, url->logged, kScope) && ConfirmedByService(kScope);
}

bool CDravelinCloud::CancelDravelinCheckOut(const std::wstring& caseGuid) {
  constexpr const char* kScope = "CDravelinCloud::CancelDravelinCheckOut";
  responseLines_.clear();
  const std::optional<cloud::RequestUrl> url =
      CaseUrl(L"CancelCheckOut", "CancelDravelinCheckOut", kScope, caseGuid);
  return url && RunServiceGet(url->text, url->logged, kScope) && ConfirmedByService(kScope);
}

std::wstring CDravelinCloud::GetCheckOutUserId(const std::wstring& caseGuid) {
  constexpr const char* kScope = "CDravelinCloud::GetCheckOutUserId";
  const std::optional<cloud::RequestUrl> url =
      CaseUrl(L"GetCheckOutUser", "GetCheckOutUserId", kScope, caseGuid);
  if (!url) return {};
  KLOG(Log::kInf, kScope, L"Performing HTTP GET: " << url->logged);
  // InitCurl logs its own failure; this operation pushes nothing for it.
  if (!InitCurl()) return {};
  if (PerformServiceGet(url->text, kScope) != GetOutcome::kAccepted) return {};
  bool hadReturn = false;
  return ReadReturnChild(L"CheckoutUser", kScope, hadReturn);
}

// ---- Formsets and inbox ----

std::unique_ptr<CDravelinCloud::FormsetList> CDravelinCloud::GetAllFormsets() {
  constexpr const char* kScope = "CDravelinCloud::GetAllFormsets";
  responseLines_.clear();
  auto list = std::make_unique<FormsetList>();
  list->push_back({kAllFormsetsLabel, kNullGuid});
  const std::wstring base = GetURLForWebServiceOp(L"GetAllFormsets");
  if (base.empty()) {
    KLOG(Log::kErr, kScope,
         "Unable to perform GetAllFormsets because no valid URL could be constructed");
    return list;
  }
  cloud::Query query;
  query.AddClientInfo(userId_, password_);
  query.Add(L"options", L"all");
  const cloud::RequestUrl url = query.Url(base);
  if (!RunServiceGet(url.text, url.logged, kScope)) return list;
  replyDoc_.ResetPos();
  if (!replyDoc_.FindElem(L"//return") || !replyDoc_.IntoElem() ||
      !replyDoc_.FindElem(L"ValueList")) {
    PushAndLog(ids::strings::kCloudXmlParseError, kScope);
  } else {
    (void)replyDoc_.IntoElem();
    int position = 0;
    while (replyDoc_.FindElem(L"item")) {
      ++position;
      std::wstring id = replyDoc_.GetData();
      std::wstring label = replyDoc_.GetAttrib(L"label");
      // An entry without an id cannot select an inbox; the items after it still count.
      if (id.empty()) {
        KLOG(Log::kWrn, kScope, L"Formset item " << position << L" has no id and is skipped");
        continue;
      }
      list->push_back({std::move(label), std::move(id)});
    }
  }
  if (list->size() == 1) KLOG(Log::kErr, kScope, "XML contained no formset names");
  return list;
}

bool CDravelinCloud::GetInbox(const std::wstring& inboxId, fw::XmlDocument& doc) {
  constexpr const char* kScope = "CDravelinCloud::GetInbox";
  responseLines_.clear();
  if (inboxId.empty()) {
    KLOG(Log::kErr, kScope, "Unable to perform GetInbox because InboxId is empty");
    return false;
  }
  const std::wstring base = GetURLForWebServiceOp(L"GetInbox");
  if (base.empty()) {
    KLOG(Log::kErr, kScope, "Unable to perform GetInbox because no valid URL could be constructed");
    return false;
  }
  cloud::Query query;
  query.Add(L"selectedInbox", inboxId);
  query.AddClientInfo(userId_, password_);
  query.Add(L"options", activeOnly_ ? L"active" : L"all");
  const cloud::RequestUrl url = query.Url(base);
  if (!RunServiceGet(url.text, url.logged, kScope)) return false;
  // An HTML page passes the success rule, but it is no inbox.
  replyDoc_.ResetPos();
  if (!replyDoc_.FindElem(L"//return")) {
    PushAndLog(ids::strings::kCloudXmlParseError, kScope);
    return false;
  }
  fw::XmlDocument reply;
  if (!reply.SetDoc(replyBody_)) {
    PushAndLog(ids::strings::kCloudXmlParseError, kScope);
    return false;
  }
  doc = std::move(reply);
  return true;
}
