// The case-server connection dialog (template 10021): server id, user id and password, and
// Verify Connection; it closes with OK only after a verification that succeeded.
//
// Contract:
//  - Empty ids are read from "Explorer"/"IP" and "Explorer"/"UserId" when the dialog opens; the
//    dialog writes no setting (its caller does after OK).
//  - The password stays in its masked field and in the one authentication call: it is written
//    to no setting, log or other field, and the dialog's copy is wiped when it is destroyed.
//  - Typing in the server id clears the shown display name and the client's, so that the next
//    verification asks the new server.
//  - Server calls go through the client, which waits on its worker with a time limit while the
//    user interface stays alive.
#pragma once

#include <string>

#include "fw/ui/Dialog.h"

class CDravelinCloud;

class CDravelinExplorerConnectDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = 10021;

  explicit CDravelinExplorerConnectDlg(CDravelinCloud& cloud, fw::ui::Window* parent = nullptr);
  ~CDravelinExplorerConnectDlg() override;

  [[nodiscard]] const std::wstring& ServerId() const { return serverId_; }
  [[nodiscard]] const std::wstring& UserId() const { return userId_; }
  [[nodiscard]] const std::wstring& ServerName() const { return serverName_; }
  [[nodiscard]] bool Verified() const { return verified_; }
  void SetServerId(std::wstring id) { serverId_ = std::move(id); }
  void SetUserId(std::wstring id) { userId_ = std::move(id); }

  // Verify Connection: the status line tells how it went.
  void Verify();

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void UpdateButtons();
  void OnServerIdChanged();
  void OnCredentialsChanged();

  CDravelinCloud& cloud_;
  std::wstring serverId_;
  std::wstring serverName_;
  std::wstring userId_;
  std::wstring password_;
  bool verified_ = false;
  bool filling_ = false;
};
