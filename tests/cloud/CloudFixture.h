// What the case-server client's tests share: a profile, globals and the locale library's texts
// in a temporary tree, the loopback case server with its certificate trusted, canned replies,
// hand-made case files and their edit history read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CloudServers.h"
#include "cloud/DravelinCloud.h"
#include "document/DocHdr.h"
#include "document/DravelinDoc.h"
#include "document/ProductInfo.h"
#include "fw/core/Archive.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysCloud.h"
#include "support/HeadlessDocuments.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace test {

inline constexpr const char* kServicePrefix = "/Services/RIRI/ClientExplorer.asmx/";

// A JSON string literal of the text.
inline std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

// A canned reply: status, reason, body and the server's mode ("normal", "continue", ...).
inline std::string Reply(int status, const std::string& body, const std::string& mode = "normal",
                         const std::string& reason = "") {
  std::string json = "{\"status\": " + std::to_string(status) + ", \"body\": " + JsonText(body) +
                     ", \"mode\": " + JsonText(mode);
  if (!reason.empty()) json += ", \"reason\": " + JsonText(reason);
  return json + "}";
}

// The service's reply element with the code, the message and further children.
inline std::string ReturnXml(const std::string& code, const std::string& message,
                             const std::string& children = "") {
  return "<return><code>" + code + "</code><message>" + message + "</message>" + children +
         "</return>";
}

// The readable case this program writes, or one of a later version: a "Contents" stream that
// starts with the document header.
inline void WriteCaseFile(const std::wstring& path, bool laterVersion = false) {
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(
                path, fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive, root),
            fw::kStgOk);
  std::unique_ptr<fw::Stream> stream;
  ASSERT_EQ(
      root->CreateStream(kContentsStream, fw::kStgmReadWrite | fw::kStgmShareExclusive, stream),
      fw::kStgOk);
  {
    fw::Archive archive(*stream, fw::Archive::Mode::kStore);
    const CDravelinDocHdr header =
        laterVersion ? CDravelinDocHdr(CDravelinDocHdr::kVersionWritten + 5, product::Name(),
                                       product::Version(), product::CapabilityMask())
                     : product::Header(product::CapabilityMask());
    header.Write(archive);
    archive.Close();
  }
  stream.reset();
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

// The file's edit history as the case document reads it; none when it does not open.
inline std::optional<EditHistory> ReadHistory(const std::wstring& path) {
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Open(path, fw::kStgmRead | fw::kStgmShareDenyWrite, root) != fw::kStgOk)
    return std::nullopt;
  EditHistory history;
  std::wstring error;
  if (!CDravelinDoc::LoadEditHistory(*root, history, error)) return std::nullopt;
  return history;
}

inline std::wstring Wide(const std::string& text) { return fw::Utf8ToWide(text); }

// A client signed in as the test user against the loopback case server.
class CloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    PYR_REQUIRE(!CloudToolsMissing(why), why);
    ASSERT_TRUE(env_.ResourcesLoaded());
    ASSERT_TRUE(TlsFiles::Get().Ok()) << TlsFiles::Get().Error();
    ::setenv("PYRELTA_CA_BUNDLE", TlsFiles::Get().Ca().c_str(), 1);
    StartServer({});
  }

  void StartServer(CaseServerOptions options) {
    server_ = std::make_unique<CaseServer>(options);
    ASSERT_GT(server_->Port(), 0) << server_->Error();
    client_.SetServerId(Wide(server_->HostPort()));
  }

  void SetOperation(const std::string& operation, const std::string& json) {
    server_->SetReply(kServicePrefix + operation, json);
  }

  void SetInt(const setting::IntSetting& s, int value) { ASSERT_TRUE(s.Set(value)); }
  void SetText(const setting::TextSetting& s, const std::wstring& value) {
    ASSERT_TRUE(s.Set(value));
  }

  // Signs the client in as user "officer" with the password.
  void SignIn(const std::wstring& password = L"Pw|&# 9") {
    SetOperation("AuthenticateUser", Reply(200, ReturnXml("0", "Welcome")));
    ASSERT_TRUE(client_.AuthenticateUser(L"officer", password));
  }

  static bool MakeFolder(const std::filesystem::path& folder) {
    return std::filesystem::create_directories(folder);
  }

  TempTree tree_;
  bool programFolder_ = MakeFolder(tree_.Root() / "program");
  HeadlessDocuments env_{tree_.Root() / "program", tree_.Root() / "data"};
  std::unique_ptr<CaseServer> server_;
  CDravelinCloud client_;
};

}  // namespace test
