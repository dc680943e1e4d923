// The case-server connection dialog.
#include "cloud/ui/DravelinExplorerConnectDlg.h"

#include <QLineEdit>

#include <algorithm>

#include "cloud/DravelinCloud.h"
#include "fw/core/StringTable.h"
#include "fw/ui/Cursor.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysCloud.h"

namespace {

constexpr unsigned kIdServerId = ids::controls::kExplorerServerId;
constexpr unsigned kIdServerName = ids::controls::kExplorerServerName;
constexpr unsigned kIdUserId = ids::controls::kExplorerUserId;
constexpr unsigned kIdPassword = ids::controls::kExplorerPassword;
constexpr unsigned kIdStatus = ids::controls::kExplorerStatus;
constexpr unsigned kIdVerify = ids::controls::kExplorerVerify;

// clear() only resets the length, so the characters are overwritten with zeros first.
void Wipe(std::wstring& secret) {
  std::fill(secret.begin(), secret.end(), L'\0');
  secret.clear();
}

// The wait cursor while the scope lasts.
class WaitCursor {
 public:
  WaitCursor() { fw::ui::Cursor::BeginWait(); }
  ~WaitCursor() { fw::ui::Cursor::EndWait(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CDravelinExplorerConnectDlg::CDravelinExplorerConnectDlg(CDravelinCloud& cloud,
                                                         fw::ui::Window* parent)
    : fw::ui::Dialog(kTemplateId, parent), cloud_(cloud) {}

CDravelinExplorerConnectDlg::~CDravelinExplorerConnectDlg() { Wipe(password_); }

bool CDravelinExplorerConnectDlg::OnInitDialog() {
  // Ids given through SetServerId and SetUserId before the dialog opens win over the settings.
  if (serverId_.empty()) serverId_ = setting::kExplorerServerIp.Get();
  if (userId_.empty()) userId_ = setting::kExplorerUserId.Get();
  if (!serverId_.empty()) {
    // The server is asked only when the client holds no name yet. The result of the lookup is
    // ignored: after a failure the name stays empty and the dialog opens all the same.
    if (cloud_.ServerName().empty()) {
      cloud_.SetServerId(serverId_);
      static_cast<void>(cloud_.GetNameFromServer());
    }
    serverName_ = cloud_.ServerName();
  }
  fw::ui::Dialog::OnInitDialog();
  // While this is set, OnServerIdChanged and OnCredentialsChanged return at once, so filling the
  // fields is not taken for typing.
  filling_ = true;
  SetItemText(kIdServerId, serverId_);
  SetItemText(kIdServerName, serverName_);
  SetItemText(kIdUserId, userId_);
  if (auto* password = qobject_cast<QLineEdit*>(Item(kIdPassword))) {
    password->setEchoMode(QLineEdit::Password);
    // Qt emits textEdited for the user's edits only, not for text set by the program. The field is
    // also the context object, so the connection ends with it.
    QObject::connect(password, &QLineEdit::textEdited, password,
                     [this](const QString&) { OnCredentialsChanged(); });
  }
  if (auto* server = qobject_cast<QLineEdit*>(Item(kIdServerId))) {
    QObject::connect(server, &QLineEdit::textEdited, server,
                     [this](const QString&) { OnServerIdChanged(); });
  }
  if (auto* user = qobject_cast<QLineEdit*>(Item(kIdUserId))) {
    QObject::connect(user, &QLineEdit::textEdited, user,
                     [this](const QString&) { OnCredentialsChanged(); });
  }
  filling_ = false;
  Commands().On(kIdVerify, [this](unsigned) {
    {
      WaitCursor wait;
      Verify();
    }
    UpdateButtons();
  });
  UpdateButtons();
  return true;
}

void CDravelinExplorerConnectDlg::UpdateButtons() {
  // Judges the members, not the fields, so a caller must have copied the fields into them first.
  const bool complete = !serverId_.empty() && !userId_.empty() && !password_.empty();
  EnableItem(kIdOk, complete);
  EnableItem(kIdVerify, complete);
}

void CDravelinExplorerConnectDlg::OnServerIdChanged() {
  if (filling_) return;
  serverName_.clear();
  SetItemText(kIdServerName, L"");
  serverId_ = GetItemText(kIdServerId);
  // The name the client holds belongs to the server it asked before.
  cloud_.ClearServerName();
  UpdateButtons();
}

void CDravelinExplorerConnectDlg::OnCredentialsChanged() {
  if (filling_) return;
  userId_ = GetItemText(kIdUserId);
  // Wiped before the assignment, which may otherwise release the old buffer with the password
  // still in it.
  Wipe(password_);
  password_ = GetItemText(kIdPassword);
  UpdateButtons();
}

void CDravelinExplorerConnectDlg::Verify() {
  // Cleared first, so that every early return below counts as not verified; OnOK relies on this.
  verified_ = false;
  // Without a window the id is used as the setter left it.
  if (HasWindow()) serverId_ = GetItemText(kIdServerId);
  if (serverId_.empty()) {
    SetItemText(kIdServerName, fw::StringTable::Load(ids::strings::kExplorerServerIdMissing));
    return;
  }
  SetItemText(kIdStatus, fw::StringTable::Load(ids::strings::kExplorerConnecting));
  // Paints the connecting text now, before the server calls below begin.
  if (HasWindow()) Widget()->repaint();
  // The comparison must come before SetServerId, after which the ids would match. If the client
  // holds a name for server A and the field says B, the name is dropped and B is asked; if the
  // field still says A, the name is used again without a lookup.
  if (cloud_.ServerId() != serverId_) cloud_.ClearServerName();
  cloud_.SetServerId(serverId_);
  if (cloud_.ServerName().empty()) static_cast<void>(cloud_.GetNameFromServer());
  serverName_ = cloud_.ServerName();
  // An empty name is the one sign of failure here, since the result of the lookup is not looked
  // at.
  if (serverName_.empty()) {
    SetItemText(kIdStatus, fw::StringTable::Load(ids::strings::kExplorerUnreachable));
    return;
  }
  SetItemText(kIdServerName, serverName_);
  if (HasWindow()) {
    userId_ = GetItemText(kIdUserId);
    Wipe(password_);
    password_ = GetItemText(kIdPassword);
  }
  // Tested after the lookup, so the server's name is shown even while the user id or password is
  // missing.
  if (userId_.empty() || password_.empty()) {
    SetItemText(kIdStatus, fw::StringTable::Load(ids::strings::kExplorerCredentialsMissing));
    return;
  }
  if (cloud_.AuthenticateUser(userId_, password_)) {
    SetItemText(kIdStatus, fw::StringTable::Load(ids::strings::kExplorerAuthenticated));
    verified_ = true;
  } else {
    SetItemText(kIdStatus, fw::StringTable::Load(ids::strings::kExplorerAuthFailed));
  }
}

// Verifies again even when Verify Connection has just succeeded, because the fields may have
// changed since. After a failure the dialog stays open with the reason in its text fields.
void CDravelinExplorerConnectDlg::OnOK() {
  {
    WaitCursor wait;
    Verify();
  }
  if (verified_) {
    EndDialog(kIdOk);
  } else {
    UpdateButtons();
  }
}
