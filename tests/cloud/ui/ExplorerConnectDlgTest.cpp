// The case-server connection dialog against the loopback case server on Qt's offscreen
// platform: the status texts of a verification, OK only after one that succeeded, Cancel
// writing nothing, and the password kept out of every file.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../CloudFixture.h"
#include "cloud/ui/CloudUiWindows.h"
#include "cloud/ui/DravelinExplorerConnectDlg.h"
#include "fw/core/StringTable.h"
#include "fw/ui/Application.h"
#include "fw/ui/Resources.h"
#include "fw/ui/WindowMessages.h"
#include "resources/ControlIds.h"
#include "settings/GlobalLocale.h"

namespace cloud_ui_explorer_connect_test {
namespace {

using test::Reply;
using test::ReturnXml;
using test::Wide;

// Plain ASCII, which AnyFileHolds relies on when it widens the text byte by byte.
constexpr const char* kPassword = "S3cret-Pw!";

// Combines the base fixture's case server and client_ with a Qt application and an installed
// window half. Each test scripts the server's replies, then drives a modal dialog through Run.
class ExplorerConnectTest : public test::CloudTest {
 protected:
  ExplorerConnectTest() {
    // Qt keeps referring to argc and argv for as long as the application lives, so their storage
    // is static. The platform variable has to be set before the application is constructed, since
    // the platform plugin is chosen then.
    static int argc = 1;
    static char name[] = "explorer_connect_test";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app_ = std::make_unique<fw::ui::Application>(argc, argv, true);
  }
  void SetUp() override {
    test::CloudTest::SetUp();
    // Dialog templates and strings are looked up through this provider, so it is in place before a
    // test builds its dialog.
    fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view name) {
      return kGlobalLocale::FindResource(kind, name);
    });
    cloud::InstallUi(&ui_);
  }
  void TearDown() override {
    // Both registrations are global and ui_ is a member, so the pointer is cleared before the
    // fixture destroys the object behind it.
    cloud::InstallUi(nullptr);
    fw::ui::Resources::SetProvider(nullptr);
  }

  // Runs the dialog; the action fills its fields and presses its buttons once it shows.
  int Run(CDravelinExplorerConnectDlg& dialog,
          const std::function<void(CDravelinExplorerConnectDlg&)>& act) {
    // Once the dialog shows: its start-up asks the server inside a wait loop of its own.
    QTimer timer;
    // DoModal blocks until the dialog closes, so the action has to run from inside its event loop.
    // The timer looks every 20 ms whether the dialog is visible yet.
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&timer, &dialog, act] {
      if (!dialog.HasWindow() || !dialog.Widget()->isVisible()) return;
      // Stopped before the action runs: a verification waits in a nested event loop, where another
      // tick would start the action a second time.
      timer.stop();
      act(dialog);
    });
    timer.start();
    // The action must end by closing the dialog, with OK or Cancel, or this call does not return.
    return dialog.DoModal();
  }
  static void Type(CDravelinExplorerConnectDlg& dialog, unsigned id, const std::string& text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.Item(id));
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(text));
    // QLineEdit emits textEdited only for user input, not for setText, so the signal is raised by
    // hand to make the dialog treat the text as typed.
    emit edit->textEdited(edit->text());
  }
  static std::wstring Status(CDravelinExplorerConnectDlg& dialog) {
    return dialog.GetItemText(ids::controls::kExplorerStatus);
  }
  // Scripts both server operations. The name lookup succeeds in every case, while authCode decides
  // the sign-in: "0" accepts the user and "1" refuses. Calling it again replaces the replies, even
  // while a dialog is open.
  void NameAndAuth(const std::string& authCode) {
    SetOperation("GetQXName", Reply(200, ReturnXml("0", "ok", "<QXTVName>Precinct 4</QXTVName>")));
    SetOperation("AuthenticateUser", Reply(200, ReturnXml(authCode, "answer")));
  }
  // Whether a file below the folder holds the text (UTF-8 or UTF-16LE).
  static bool AnyFileHolds(const std::filesystem::path& folder, const std::string& text) {
    // A zero byte after each character gives the UTF-16LE form of ASCII text: "S3" becomes 53 00
    // 33 00.
    std::string wide;
    for (char c : text) {
      wide += c;
      wide += '\0';
    }
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (error || !it->is_regular_file()) continue;
      // Read in binary, so the zero bytes of the wide form and any line ends reach the search
      // unchanged.
      std::ifstream in(it->path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      const std::string content = bytes.str();
      if (content.find(text) != std::string::npos || content.find(wide) != std::string::npos)
        return true;
    }
    return false;
  }

  // Declared before ui_, so the application is destroyed after it.
  std::unique_ptr<fw::ui::Application> app_;
  cloudui::CloudUiWindows ui_;
};

TEST_F(ExplorerConnectTest, OkClosesOnlyAfterASuccessfulVerification) {
  NameAndAuth("1");
  CDravelinExplorerConnectDlg dialog(client_);
  std::wstring firstStatus;
  bool stayed = false;
  const int result = Run(dialog, [&](CDravelinExplorerConnectDlg& d) {
    Type(d, ids::controls::kExplorerServerId, server_->HostPort());
    Type(d, ids::controls::kExplorerUserId, "officer");
    Type(d, ids::controls::kExplorerPassword, kPassword);
    // A wrong password: OK keeps the dialog open with 6332.
    d.SendMessage(fw::ui::msg::kCommand, fw::ui::Dialog::kIdOk, 0);
    // Read straight after SendMessage, which returns only when the command has been handled,
    // verification included.
    firstStatus = Status(d);
    stayed = d.HasWindow() && d.Widget()->isVisible();
    // The server now accepts the same credentials, so the second OK succeeds with the fields
    // untouched and ends the modal loop.
    NameAndAuth("0");
    d.SendMessage(fw::ui::msg::kCommand, fw::ui::Dialog::kIdOk, 0);
  });
  EXPECT_EQ(firstStatus, fw::StringTable::Load(6332));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(result, fw::ui::Dialog::kIdOk);
  // The results are read from the dialog object after its window has closed.
  EXPECT_TRUE(dialog.Verified());
  EXPECT_EQ(dialog.ServerName(), L"Precinct 4");
  EXPECT_EQ(dialog.UserId(), L"officer");
  // The dialog writes no setting; the password is in no file of the test's folders.
  EXPECT_EQ(setting::kExplorerServerIp.Get(), L"");
  EXPECT_FALSE(AnyFileHolds(tree_.Root(), kPassword));
}

TEST_F(ExplorerConnectTest, VerifyReportsEachOutcome) {
  struct Case {
    const char* name;
    bool reachable;
    const char* authCode;
    // String id of the status text expected for the outcome. Only 6327 goes with a verified
    // dialog.
    unsigned status;
  } cases[] = {
      {"signed in", true, "0", 6327},
      {"refused", true, "1", 6332},
      {"unreachable", false, "0", 6326},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NameAndAuth(c.authCode);
    // client_ is shared by the rows, so the name fetched in one is dropped before the next dialog
    // opens.
    client_.ClearServerName();
    CDravelinExplorerConnectDlg dialog(client_);
    std::wstring status;
    // Starts as true, so the two failing rows also show that the action ran and read false from
    // the dialog.
    bool verified = true;
    Run(dialog, [&](CDravelinExplorerConnectDlg& d) {
      // The test starts no server on loopback port 9, so the scripted replies play no part in the
      // unreachable row.
      Type(d, ids::controls::kExplorerServerId, c.reachable ? server_->HostPort() : "127.0.0.1:9");
      Type(d, ids::controls::kExplorerUserId, "officer");
      Type(d, ids::controls::kExplorerPassword, kPassword);
      d.SendMessage(fw::ui::msg::kCommand, ids::controls::kExplorerVerify, 0);
      status = Status(d);
      verified = d.Verified();
      // Verify leaves the dialog open whatever the outcome, so Cancel is needed to get out of Run.
      d.SendMessage(fw::ui::msg::kCommand, fw::ui::Dialog::kIdCancel, 0);
    });
    EXPECT_EQ(status, fw::StringTable::Load(c.status));
    EXPECT_EQ(verified, c.status == 6327);
  }
}

TEST_F(ExplorerConnectTest, EditingTheServerIdForgetsTheNameAndCancelWritesNothing) {
  // With a server and user stored, the dialog opens with its fields filled and fetches the
  // server's name during start-up. No password is stored, which is why the buttons begin disabled.
  ASSERT_TRUE(setting::kExplorerServerIp.Set(Wide(server_->HostPort())));
  ASSERT_TRUE(setting::kExplorerUserId.Set(L"officer"));
  NameAndAuth("0");
  CDravelinExplorerConnectDlg dialog(client_);
  std::wstring shownName;
  std::wstring shownServer;
  // A non-empty start value, so the later check for an empty name cannot pass unless the action
  // has run.
  std::wstring nameAfterEdit = L"unset";
  bool buttonsOff = false;
  const int result = Run(dialog, [&](CDravelinExplorerConnectDlg& d) {
    shownServer = d.GetItemText(ids::controls::kExplorerServerId);
    shownName = d.GetItemText(ids::controls::kExplorerServerName);
    // Without a password OK and Verify are off.
    buttonsOff = !d.Item(fw::ui::Dialog::kIdOk)->isEnabled() &&
                 !d.Item(ids::controls::kExplorerVerify)->isEnabled();
    // The name belonged to the old address, so an edit has to clear it both in the dialog and in
    // client_.
    Type(d, ids::controls::kExplorerServerId, "127.0.0.1:9");
    nameAfterEdit = d.GetItemText(ids::controls::kExplorerServerName);
    d.SendMessage(fw::ui::msg::kCommand, fw::ui::Dialog::kIdCancel, 0);
  });
  EXPECT_EQ(result, fw::ui::Dialog::kIdCancel);
  EXPECT_EQ(shownServer, Wide(server_->HostPort()));
  EXPECT_EQ(shownName, L"Precinct 4");
  EXPECT_TRUE(buttonsOff);
  EXPECT_EQ(nameAfterEdit, L"");
  EXPECT_EQ(client_.ServerName(), L"");
  EXPECT_EQ(setting::kExplorerServerIp.Get(), Wide(server_->HostPort()));
  EXPECT_EQ(setting::kExplorerUserId.Get(), L"officer");
}

}  // namespace
}  // namespace cloud_ui_explorer_connect_test
