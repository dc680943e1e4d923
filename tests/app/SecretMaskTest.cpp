// The password of a case-server request and the password in the user part of its server id never
// reach a log record, a message of the run or the command exception log, however the command line
// carries them: generated command lines (option style, URL launches raw, quoted and
// percent-encoded, abbreviated option names) with secrets full of quotes, blanks, backslashes and
// signs, run through the pre-processing, the option parser and the case-server request with its
// sign-in and verbose libcurl lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/BatchHost.h"
#include "app/BatchReport.h"
#include "app/CmdExceptionLog.h"
#include "app/CommandLine.h"
#include "app/CommandLinePreprocess.h"
#include "cloud/DravelinCloud.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/SettingKeysCloud.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace app_secret_mask_test {
namespace {

// Letters that appear in no other part of a run's texts: every other character of a secret is
// one, so any two neighbouring characters of a secret that leak carry one of them.
constexpr wchar_t kMarkers[] = L"ЖЩΩŁÐÞÑß";
// The characters between the markers: what quoting, option splitting and user parts trip on.
constexpr wchar_t kFillers[] = L"\" \\=%@:'-&|#a9";

struct Generated {
  std::vector<std::wstring> args;
  std::string form;
};

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  // A secret of marker and filler characters in turn, starting and ending with a marker. A
  // server's secret keeps out of its host ("/", "?", "#") and, in a URL launch, holds no blank:
  // the launch is decoded before it is split, so a blank there ends the value before its "@" and
  // the parser itself takes the rest for another argument.
  std::wstring Secret(bool forServer, bool blanks = true) {
    std::wstring secret;
    const int pairs = Pick(1, 6);
    for (int i = 0; i < pairs; ++i) {
      secret += kMarkers[Pick(0, static_cast<int>(std::size(kMarkers)) - 2)];
      wchar_t filler = kFillers[Pick(0, static_cast<int>(std::size(kFillers)) - 2)];
      if (forServer && filler == L'#') filler = L'&';
      if (!blanks && filler == L' ') filler = L'-';
      secret += filler;
    }
    secret += kMarkers[Pick(0, static_cast<int>(std::size(kMarkers)) - 2)];
    return secret;
  }

  Generated Next() {
    const int form = Pick(0, 4);
    const std::wstring password = Secret(false);
    const std::wstring server = L"officer:" + Secret(true, form == 0) + L"@127.0.0.1:1";
    const std::wstring passwordName =
        std::vector<std::wstring>{L"password", L"pass", L"passw", L"PASSWORD"}[Pick(0, 3)];
    const std::wstring serverName =
        std::vector<std::wstring>{L"serverId", L"server", L"serv"}[Pick(0, 2)];
    const bool passwordLast = Pick(0, 1) == 1;
    Generated out;
    switch (form) {
      case 0: {
        out.form = "option style";
        out.args = {L"embrix", L"--action", L"qx2kolve", L"--operation", L"View"};
        const bool joined = Pick(0, 1) == 1;
        auto addPassword = [&] {
          if (joined) {
            out.args.push_back(L"--" + passwordName + L"=" + password);
          } else {
            out.args.insert(out.args.end(), {L"--" + passwordName, password});
          }
        };
        if (!passwordLast) addPassword();
        out.args.insert(out.args.end(), {L"--" + serverName, server, L"--userId", L"u",
                                         L"--caseGuid", L"g1", L"--incidentName", L"I1",
                                         L"--formsetName", L"F1", L"--dravelinFilepath", L"x.qtv"});
        if (passwordLast) addPassword();
        break;
      }
      case 1:
        out.form = "URL launch, values as typed";
        out.args = {L"embrix",
                    Request(password, server, passwordName, serverName, passwordLast, Raw)};
        break;
      case 2:
        out.form = "URL launch, password in quotes";
        out.args = {L"embrix", Request(L"\"" + password + L"\"", server, passwordName, serverName,
                                       passwordLast, Raw)};
        break;
      case 3:
        out.form = "URL launch, values percent-encoded";
        out.args = {L"embrix", Request(Encode(password), Encode(server), passwordName, serverName,
                                       passwordLast, Raw)};
        break;
      default:
        out.form = "URL launch, all percent-encoded";
        out.args = {L"embrix",
                    Request(password, server, passwordName, serverName, passwordLast, Encode)};
        break;
    }
    return out;
  }

 private:
  static std::wstring Raw(const std::wstring& text) { return text; }

  // Every character but letters and digits as %XX of its UTF-8 bytes.
  static std::wstring Encode(const std::wstring& text) {
    std::wstring out;
    for (const wchar_t c : text) {
      if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
        out += c;
        continue;
      }
      for (const unsigned char byte : fw::WideToUtf8(std::wstring(1, c))) {
        wchar_t code[4];
        std::swprintf(code, 4, L"%%%02X", byte);
        out += code;
      }
    }
    return out;
  }

  // The launching URL: the scheme and the request, encoded as given.
  static std::wstring Request(const std::wstring& password, const std::wstring& server,
                              const std::wstring& passwordName, const std::wstring& serverName,
                              bool passwordLast, std::wstring (*encode)(const std::wstring&)) {
    std::wstring request = L" --action qx2kolve --operation View";
    const std::wstring passwordPart = L" --" + passwordName + L" " + password;
    if (!passwordLast) request += passwordPart;
    request += L" --" + serverName + L" " + server +
               L" --userId u --caseGuid g1 --incidentName I1 --formsetName F1"
               L" --dravelinFilepath x.qtv";
    if (passwordLast) request += passwordPart;
    return L"embrix://" + encode(request);
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::mt19937 random_;
};

// The first marker the text shows, as itself or as the %XX of its UTF-8 bytes (either case);
// empty when there is none.
std::string LeakedMarker(const std::string& text) {
  for (const wchar_t marker : std::wstring(kMarkers)) {
    const std::string bytes = fw::WideToUtf8(std::wstring(1, marker));
    std::string upper;
    std::string lower;
    for (const unsigned char byte : bytes) {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      upper += code;
      std::snprintf(code, sizeof code, "%%%02x", byte);
      lower += code;
    }
    for (const std::string& form : {bytes, upper, lower}) {
      if (text.find(form) != std::string::npos) return form;
    }
  }
  return {};
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SecretMaskTest : public ::testing::Test {
 protected:
  SecretMaskTest() { CDravelinCloud::InitCurlGlobal(); }
  ~SecretMaskTest() override { CDravelinCloud::CleanupCurlGlobal(); }

  test::TempTree tree_;
};

TEST_F(SecretMaskTest, NoSecretReachesALogRecordAMessageOrTheExceptionLog) {
  // Verbose libcurl lines too: the sign-in's request headers go to the log.
  const test::LogCapture capture;
  fw::Profile::SetPath(tree_.Path("app.ini"));
  ASSERT_TRUE(setting::kExplorerLogVerbose.Set(1));
  const std::wstring exceptionLog = tree_.Path("CmdException.xml");
  Generator generator(20261230);
  for (int run = 0; run < 300; ++run) {
    const Generated generated = generator.Next();
    SCOPED_TRACE(generated.form + ": " +
                 fw::WideToUtf8(CommandLinePreprocess::Join(generated.args)));
    const std::size_t logged = test::ReadLogLines().size();

    const CommandLinePreprocess::Result pre = CommandLinePreprocess::Run(generated.args);
    CommandLine line;
    const bool parsed = line.Parse({pre.commandLine, generated.args, pre.optionStyle,
                                    pre.invokedByProtocol, false, L"", nullptr});
    std::vector<std::wstring> errors = line.commandLineErrors;
    int code = 0;
    if (parsed) {
      CDravelinCloud client;
      client.LoadSettings();
      app::BatchReport report(errors, code);
      app::BatchHost host(
          client, [&line](const char* name) { return line.OptionText(name); },
          pre.invokedByProtocol);
      (void)host.ProcessCloudRequest(report);
    }
    app::CmdExceptionLog log(exceptionLog, nullptr);
    (void)log.Write(1702, errors, false);

    const std::vector<std::string> lines = test::ReadLogLines();
    ASSERT_GT(lines.size(), logged) << "the run logged nothing";
    for (std::size_t i = logged; i < lines.size(); ++i) {
      EXPECT_EQ(LeakedMarker(lines[i]), "") << "log record: " << lines[i];
    }
    for (const std::wstring& error : errors) {
      EXPECT_EQ(LeakedMarker(fw::WideToUtf8(error)), "") << "message: " << fw::WideToUtf8(error);
    }
    const std::string xml = ReadFile(fw::ToPosixPath(exceptionLog));
    EXPECT_EQ(LeakedMarker(xml), "") << "CmdException.xml: " << xml;
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace app_secret_mask_test
