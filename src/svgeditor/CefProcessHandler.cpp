// The Chromium switches of the browser runtime's processes.
#include "svgeditor/CefProcessHandler.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/Log.h"
#include "fw/core/Text.h"

namespace svg {
namespace {

constexpr const char* kScope = "CCefProcessHandler::OnBeforeCommandLineProcessing";

// Switches the program never passes: they open the pages to other origins or run the renderers
// without Chromium's sandbox.
constexpr std::array<std::string_view, 4> kRefused = {"disable-web-security", "no-sandbox",
                                                      "disable-setuid-sandbox",
                                                      "disable-seccomp-filter-sandbox"};

// Switches whose value is a proxy address that may carry user information.
constexpr std::array<std::string_view, 2> kProxyAddresses = {"proxy-server", "proxy-pac-url"};

// The switch's name: without its dashes and value, lower case; empty for a text that is no
// switch.
std::string SwitchName(std::string_view flag) {
  if (flag.empty() || flag.front() != '-') return {};
  flag.remove_prefix(flag.starts_with("--") ? 2 : 1);
  std::string name(flag.substr(0, flag.find('=')));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

bool IsRefused(std::string_view flag) {
  const std::string name = SwitchName(flag);
  return std::find(kRefused.begin(), kRefused.end(), name) != kRefused.end();
}

// Letters, digits and "+-." from the position on; npos when none.
std::size_t SchemeEnd(std::string_view text, std::size_t from) {
  std::size_t at = from;
  while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) != 0 ||
                              text[at] == '+' || text[at] == '-' || text[at] == '.')) {
    ++at;
  }
  return at == from ? std::string_view::npos : at;
}

// "***" in place of everything between the address's scheme parts and its last "@".
std::string MaskUserInfo(std::string_view value) {
  const std::size_t last = value.rfind('@');
  if (last == std::string_view::npos) return std::string(value);
  std::size_t start = 0;
  // A proxy list's leading "<scheme>=" ("http=user:pass@host;...").
  if (const std::size_t end = SchemeEnd(value, 0);
      end != std::string_view::npos && end < last && value[end] == '=') {
    start = end + 1;
  }
  // The address's "<scheme>://".
  if (const std::size_t end = SchemeEnd(value, start);
      end != std::string_view::npos && end + 3 <= last && value.substr(end, 3) == "://") {
    start = end + 3;
  }
  return std::string(value.substr(0, start)) + "***" + std::string(value.substr(last));
}

}  // namespace

std::string CCefProcessHandler::MaskedFlag(std::string_view flag) {
  const std::string name = SwitchName(flag);
  const std::size_t equals = flag.find('=');
  if (equals == std::string_view::npos ||
      std::find(kProxyAddresses.begin(), kProxyAddresses.end(), name) == kProxyAddresses.end()) {
    return std::string(flag);
  }
  return std::string(flag.substr(0, equals + 1)) + MaskUserInfo(flag.substr(equals + 1));
}

std::string CCefProcessHandler::LoggedCommandLine(const std::vector<std::string>& commandLine) {
  std::string text;
  for (std::size_t i = 0; i < commandLine.size(); ++i) {
    if (i > 0) text += ' ';
    text += MaskedFlag(commandLine[i]);
  }
  return text;
}

void CCefProcessHandler::OnBeforeCommandLineProcessing(
    std::vector<std::string>& commandLine) const {
  KLOG(Log::kInf, kScope, "Initial Command Line: " << LoggedCommandLine(commandLine));
  if (!commandLine.empty()) {
    const auto kept =
        std::stable_partition(commandLine.begin() + 1, commandLine.end(),
                              [](const std::string& flag) { return !IsRefused(flag); });
    for (auto it = kept; it != commandLine.end(); ++it) {
      KLOG(Log::kWrn, kScope, "Switch refused: " << MaskedFlag(*it));
    }
    commandLine.erase(kept, commandLine.end());
  }
  for (const char* flag :
       {"--enable-print-preview", "--disable-gpu", "--disable-gpu-shader-disk-cache"}) {
    commandLine.emplace_back(flag);
  }
  if (proxy_.empty() || fw::EqualsNoCase(proxy_, L"Disabled")) {
    commandLine.emplace_back("--no-proxy-server");
  } else if (!fw::EqualsNoCase(proxy_, L"System")) {
    commandLine.push_back("--proxy-server=" + fw::WideToUtf8(proxy_));
  }
  commandLine.emplace_back("--touch-events=enabled");
  KLOG(Log::kInf, kScope, "Modified Command Line: " << LoggedCommandLine(commandLine));
}

}  // namespace svg
