// Fuzz target of the URL and command-line parser with the secret mask as its property. The bytes
// give a case-server request: the first byte its form (option style, a URL launch as typed, with
// the password quoted, percent-encoded) and the option names; then, split at 0x01, the password,
// the password of the server id's user part and further arguments (split at 0x02), placed before
// or after the secrets. The secrets are the fuzzed characters with a marker character between
// and around them, so any two neighbouring characters of a secret carry a marker. The command
// line goes through the pre-processing, the option parser and the case-server request's parse;
// no log record and no message may show a marker, as itself or percent-encoded.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTempFolder.h"
#include "app/CommandLine.h"
#include "app/CommandLinePreprocess.h"
#include "cloud/DravelinCloud.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

namespace {

constexpr wchar_t kMarker = L'\u2603';

struct LogFile {
  std::string path;
  int fd = -1;
};

// The logger writes into the fuzzing process's folder, appending, so the file can be emptied
// after each input.
const LogFile& Logged() {
  static const fuzz::TempFolder folder("CommandLineMaskFuzz");
  static const LogFile file = [] {
    Log::Logger& logger = Log::GetLogger();
    logger.SetOptionFlags(logger.OptionFlags() & ~Log::kOptionTruncate);
    Log::Initialize(logger, fw::FromPosixPath(folder.Path()), L"");
    LogFile out;
    out.path = fw::ToPosixPath(logger.Folder()).native();
    out.fd = ::open(out.path.c_str(), O_RDONLY | O_CLOEXEC);
    return out;
  }();
  return file;
}

std::string LoggedSinceEmptied() {
  const LogFile& file = Logged();
  std::string text;
  char buffer[4096];
  for (off_t at = 0;; at += sizeof buffer) {
    const ssize_t n = ::pread(file.fd, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (::truncate(file.path.c_str(), 0) != 0) std::abort();
  return text;
}

// The marker as UTF-8 and as the %XX of those bytes, in both letter cases.
bool ShowsMarker(const std::string& text) {
  static const std::string bytes = fw::WideToUtf8(std::wstring(1, kMarker));
  for (const char* form : {"%E2%98%83", "%e2%98%83"}) {
    if (text.find(form) != std::string::npos) return true;
  }
  return text.find(bytes) != std::string::npos;
}

// The bytes as text without the marker (as itself or percent-encoded) and the characters no
// argument can hold.
std::wstring Clean(const std::string& bytes) {
  std::wstring text = fw::Utf8ToWideStrict(bytes).value_or(fw::Cp1252ToWide(bytes));
  std::wstring out;
  for (const wchar_t c : text) {
    if (c != kMarker && c != L'\0') out += c;
  }
  for (bool found = true; found;) {
    const std::wstring lower = fw::ToLower(out);
    const std::size_t at = lower.find(L"%e2%98%83");
    found = at != std::wstring::npos;
    if (found) out.erase(at, 9);
  }
  return out;
}

// The fuzzed characters with the marker between and around them. A server's user part keeps
// out of its host ("/", "?", "#", "\") and, in a URL launch, holds no blank: the launch is decoded
// before it is split, so there the parser itself cuts the value short.
std::wstring Secret(const std::wstring& text, bool server, bool blanks) {
  std::wstring out(1, kMarker);
  for (wchar_t c : text) {
    if (server && (c == L'/' || c == L'?' || c == L'#' || c == L'\\')) c = L'-';
    if (!blanks && (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n')) c = L'-';
    out += c;
    out += kMarker;
  }
  return out;
}

std::wstring Encode(const std::wstring& text) {
  std::wstring out;
  for (const wchar_t c : text) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
      out += c;
      continue;
    }
    for (const unsigned char byte : fw::WideToUtf8(std::wstring(1, c))) {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      out += fw::Utf8ToWide(code);
    }
  }
  return out;
}

std::vector<std::string> SplitAt(const std::string& text, char separator, std::size_t most) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (parts.size() + 1 < most) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string::npos) break;
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Logged();
  if (size < 1) return 0;
  const std::uint8_t choice = data[0];
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> parts = SplitAt(rest, '\x01', 3);
  parts.resize(3);
  const int form = choice % 5;
  const wchar_t* passwordNames[] = {L"password", L"pass", L"passw", L"pasword"};
  const wchar_t* serverNames[] = {L"serverId", L"server", L"serv"};
  const std::wstring passwordName = passwordNames[(choice / 5) % 4];
  const std::wstring serverName = serverNames[(choice / 20) % 3];
  const bool extraFirst = (choice & 0x80) != 0;
  const std::wstring password = Secret(Clean(parts[0]), false, true);
  const std::wstring server =
      L"officer:" + Secret(Clean(parts[1]), true, form == 0) + L"@127.0.0.1:1";
  std::vector<std::wstring> extra;
  for (const std::string& arg : SplitAt(parts[2], '\x02', 8)) {
    if (!arg.empty()) extra.push_back(Clean(arg));
  }

  std::vector<std::wstring> args = {L"embrix"};
  const std::vector<std::wstring> fixed = {L"--action", L"qx2kolve", L"--operation", L"View",
                                           L"--userId", L"u",        L"--caseGuid",  L"g1"};
  if (form == 0) {
    args.insert(args.end(), fixed.begin(), fixed.end());
    if (extraFirst) args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {L"--" + passwordName, password, L"--" + serverName, server});
    if (!extraFirst) args.insert(args.end(), extra.begin(), extra.end());
  } else {
    std::wstring request;
    for (const std::wstring& word : fixed) request += L" " + word;
    std::wstring extras;
    for (const std::wstring& word : extra) extras += L" " + word;
    if (extraFirst) request += extras;
    std::wstring shownPassword = password;
    std::wstring shownServer = server;
    if (form == 2) shownPassword = L"\"" + password + L"\"";
    if (form == 3) {
      shownPassword = Encode(password);
      shownServer = Encode(server);
    }
    request +=
        L" --" + passwordName + L" " + shownPassword + L" --" + serverName + L" " + shownServer;
    if (!extraFirst) request += extras;
    args.push_back(L"embrix://" + (form == 4 ? Encode(request) : request));
  }

  const CommandLinePreprocess::Result pre = CommandLinePreprocess::Run(args);
  CommandLine line;
  const bool parsed = line.Parse(
      {pre.commandLine, args, pre.optionStyle, pre.invokedByProtocol, false, L"", nullptr});
  std::vector<std::wstring> errors = line.commandLineErrors;
  if (parsed) {
    CDravelinCloud client;
    (void)client.ParseCloudToDesktopCmdLine(
        errors, [&line](const char* name) { return line.OptionText(name); });
  }
  const std::string logged = LoggedSinceEmptied();
  if (ShowsMarker(logged)) {
    std::fprintf(stderr, "a secret reached the log:\n%s\n", logged.c_str());
    std::abort();
  }
  for (const std::wstring& error : errors) {
    const std::string text = fw::WideToUtf8(error);
    if (ShowsMarker(text)) {
      std::fprintf(stderr, "a secret reached a message: %s\n", text.c_str());
      std::abort();
    }
  }
  return 0;
}
