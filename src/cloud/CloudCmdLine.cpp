// The case-server command line: the request of a "qx2kolve" start taken out of the parsed options.
#include <utility>

#include "cloud/CloudQuery.h"
#include "cloud/OptionMask.h"
#include "cloud/DravelinCloud.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

namespace {

constexpr const char* kScope = "CDravelinCloud::ParseCloudToDesktopCmdLine";

std::wstring MissingText(const char* name) {
  return L"CmdLine: --" + fw::Utf8ToWide(name) + L" was not specified and is required.";
}

}  // namespace

bool CDravelinCloud::ParseCloudToDesktopCmdLine(std::vector<std::wstring>& errors,
                                                const cloud::OptionText& optionText) {
  bool ok = true;
  auto missing = [&](const char* name) {
    std::wstring text = MissingText(name);
    KLOG(Log::kFtl, kScope, text);
    errors.push_back(std::move(text));
    ok = false;
  };
  const std::wstring operation = optionText("operation");
  if (operation.empty()) {
    missing("operation");
  } else {
    KLOG(Log::kInf, kScope, L"Action is: " << operation);
    constexpr std::pair<const wchar_t*, int> kOperations[] = {
        {L"View", kView}, {L"CheckOut", kCheckOut}, {L"Cancel", kCancel}, {L"CheckIn", kCheckIn}};
    bool known = false;
    for (const auto& [word, code] : kOperations) {
      if (operation != word) continue;
      cmdLineOperation_ = code;
      known = true;
      break;
    }
    if (!known) {
      // A request that names no known operation cannot be carried out: it fails the parse.
      std::wstring text = L"Action specified is invalid: " + operation;
      KLOG(Log::kErr, kScope, text);
      errors.push_back(std::move(text));
      ok = false;
    }
  }
  struct Field {
    const char* name;
    const wchar_t* label;  // null: never logged
    std::wstring* member;
  };
  const Field fields[] = {
      {"serverId", L"serverId is: ", &serverId_},
      {"userId", L"userId is: ", &userId_},
      {"password", nullptr, &password_},
      {"caseGuid", L"dravelinGuid is: ", &caseGuid_},
      {"incidentName", L"incidentName is: ", &incidentName_},
      {"formsetName", L"formsetName is: ", &formsetName_},
      {"dravelinFilepath", L"dravelinFilepath is: ", &dravelinFilepath_},
  };
  auto take = [&](const Field& field) {
    std::wstring value = optionText(field.name);
    if (value.empty()) return missing(field.name);
    if (field.label != nullptr) {
      // A value may have swallowed later options (a stray quote); a server id may carry a user
      // part with a password.
      std::wstring shown = cloud::MaskOptionSecrets(value);
      if (field.member == &dravelinFilepath_) shown = fw::ShownPath(shown);
      if (field.member == &serverId_) shown = cloud::MaskUrlPassword(value, kPasswordMask);
      KLOG(Log::kInf, kScope, field.label << shown);
    }
    *field.member = std::move(value);
  };
  for (const Field& field : fields) take(field);
  if (cmdLineOperation_ == kCheckIn)
    take({"uploadFilepath", L"uploadFilepath is: ", &uploadFilepath_});
  return ok;
}
