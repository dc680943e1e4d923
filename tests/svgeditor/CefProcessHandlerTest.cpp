// The browser runtime's switches: the proxy setting's table, the switches that are never passed,
// and the logged command lines, which never show a proxy's user information.
#include "svgeditor/CefProcessHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "support/LogFile.h"

namespace svgeditor_cef_process_handler_test {
namespace {

constexpr const char* kScope = "CCefProcessHandler::OnBeforeCommandLineProcessing";
const std::string kFixed =
    "embrix --enable-print-preview --disable-gpu --disable-gpu-shader-disk-cache";

// The blank-separated words of the text.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

struct ProxyCase {
  const char* name;
  std::wstring proxy;
  // The switches after the fixed ones as handed to the runtime, then as logged.
  std::vector<std::string> added;
  std::string logged;
  // A part of the setting that no log line may hold; empty for none.
  std::string secret;
};

TEST(CefProcessHandler, ProxySettingGivesItsSwitchesAndTheLogNeverShowsCredentials) {
  const std::string touch = "--touch-events=enabled";
  const std::vector<ProxyCase> cases = {
      {"never set", L"", {"--no-proxy-server", touch}, "--no-proxy-server " + touch, ""},
      {"disabled lower case",
       L"disabled",
       {"--no-proxy-server", touch},
       "--no-proxy-server " + touch,
       ""},
      {"disabled mixed case",
       L"DiSaBlEd",
       {"--no-proxy-server", touch},
       "--no-proxy-server " + touch,
       ""},
      {"system upper case", L"SYSTEM", {touch}, touch, ""},
      {"host and port",
       L"proxy.example:3128",
       {"--proxy-server=proxy.example:3128", touch},
       "--proxy-server=proxy.example:3128 " + touch,
       ""},
      {"leading blank kept exactly",
       L" proxy.example:3128",
       {"--proxy-server= proxy.example:3128", touch},
       "--proxy-server= proxy.example:3128 " + touch,
       ""},
      {"user and password",
       L"user:pa55w0rd@proxy.example:3128",
       {"--proxy-server=user:pa55w0rd@proxy.example:3128", touch},
       "--proxy-server=***@proxy.example:3128 " + touch,
       "pa55w0rd"},
      {"scheme, and a password holding @ and :",
       L"http://alice:s3:cr@t@proxy.example:8080",
       {"--proxy-server=http://alice:s3:cr@t@proxy.example:8080", touch},
       "--proxy-server=http://***@proxy.example:8080 " + touch,
       "alice:s3"},
      {"per-scheme list",
       L"http=bob:hunter2@a.example:80;https=bob:hunter2@b.example:443",
       {"--proxy-server=http=bob:hunter2@a.example:80;https=bob:hunter2@b.example:443", touch},
       "--proxy-server=http=***@b.example:443 " + touch,
       "hunter2"},
      {"socks, a password holding ; and ,",
       L"socks5://carol:x;y,z@c.example:1080",
       {"--proxy-server=socks5://carol:x;y,z@c.example:1080", touch},
       "--proxy-server=socks5://***@c.example:1080 " + touch,
       "carol:x;y"},
  };
  for (const ProxyCase& c : cases) {
    test::LogCapture log;
    svg::CCefProcessHandler handler;
    if (!c.proxy.empty()) handler.SetProxyServer(c.proxy);
    std::vector<std::string> commandLine = {"embrix"};
    handler.OnBeforeCommandLineProcessing(commandLine);
    std::vector<std::string> expected = Words(kFixed);
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(commandLine, expected) << c.name;
    EXPECT_EQ(log.Count(Log::kInf, kScope, "Initial Command Line: embrix"), 1) << c.name;
    EXPECT_EQ(log.Count(Log::kInf, kScope, "Modified Command Line: " + kFixed + " " + c.logged), 1)
        << c.name;
    if (!c.secret.empty()) {
      EXPECT_TRUE(test::LogLinesContaining(c.secret).empty()) << c.name;
    }
  }
}

TEST(CefProcessHandler, SwitchesThatOpenThePagesOrDropTheSandboxAreNeverPassed) {
  test::LogCapture log;
  svg::CCefProcessHandler handler;
  handler.SetProxyServer(L"System");
  std::vector<std::string> commandLine = {"embrix",
                                          "--disable-web-security",
                                          "--lang=de",
                                          "-no-sandbox",
                                          "--No-Sandbox",
                                          "--disable-setuid-sandbox",
                                          "--disable-seccomp-filter-sandbox",
                                          "--proxy-server=http://dave:0pen@old.example:1",
                                          "--disable-web-security=1"};
  handler.OnBeforeCommandLineProcessing(commandLine);
  EXPECT_EQ(commandLine,
            Words("embrix --lang=de --proxy-server=http://dave:0pen@old.example:1"
                  " --enable-print-preview --disable-gpu --disable-gpu-shader-disk-cache"
                  " --touch-events=enabled"));
  EXPECT_EQ(log.Count(Log::kWrn, kScope, "Switch refused: "), 6);
  EXPECT_EQ(log.Count(Log::kInf, kScope,
                      "Initial Command Line: embrix --disable-web-security --lang=de -no-sandbox"
                      " --No-Sandbox --disable-setuid-sandbox --disable-seccomp-filter-sandbox"
                      " --proxy-server=http://***@old.example:1 --disable-web-security=1"),
            1);
  // Credentials of a proxy switch the command line already held are masked as well.
  EXPECT_TRUE(test::LogLinesContaining("0pen").empty());
  EXPECT_TRUE(test::LogLinesContaining("dave").empty());
}

TEST(CefProcessHandler, OnlyProxyAddressesAreMasked) {
  EXPECT_EQ(svg::CCefProcessHandler::MaskedFlag("--proxy-pac-url=https://u:p@pac.example/x.pac"),
            "--proxy-pac-url=https://***@pac.example/x.pac");
  EXPECT_EQ(svg::CCefProcessHandler::MaskedFlag("--user-data-dir=/home/a@b/x"),
            "--user-data-dir=/home/a@b/x");
  EXPECT_EQ(svg::CCefProcessHandler::MaskedFlag("--proxy-server=host.example:80"),
            "--proxy-server=host.example:80");
}

}  // namespace
}  // namespace svgeditor_cef_process_handler_test
