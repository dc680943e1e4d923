// The link symbol: a placed symbol linked to an outside file (kind 1) or to an attachment of the
// case (kind 2). A double click opens the file or asks the frame to show the attachment; its
// tooltip lists its name and value pairs; broadcasts rename its attachment target. An attachment
// link tells the frame when it is inserted, taken out or put back, and its label shows the
// attachment's exhibit label.
//
// Only an existing regular local file that is not executable is opened, by the desktop's opener
// with the path as its one argument; a URL, a remote, missing or executable path shows a message
// and starts nothing.
//
// Stored form (class schema 1): schema byte (1 written, any read), the placed symbol's record,
// spare byte (kept as read), link kind byte, file path, link target, then the info pairs (count,
// then each text).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shapes/symbols/RSymb.h"

class kLinkSymb : public kRSymb {
  FW_DECLARE_SERIAL(kLinkSymb)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr std::uint8_t kSchema = 1;
  static constexpr std::uint8_t kLinkFile = 1;
  static constexpr std::uint8_t kLinkAttachment = 2;
  static constexpr std::uint32_t kContextMenu = 2568;
  // Posted to the frame with a copy of the target: show that attachment.
  static constexpr unsigned kMsgShowAttachment = 1763;
  // Sent to the frame with the target (wParam 1 inserted or put back, 0 taken out): the
  // navigator refreshes that attachment's linked mark.
  static constexpr unsigned kMsgLinkChanged = 1767;
  // Shown when a file link is refused.
  static constexpr unsigned kLinkRefusedMessage = 5640;

  kLinkSymb() = default;
  // The placed symbol's copy with no link.
  explicit kLinkSymb(const kRSymb& symbol) : kRSymb(symbol) {}
  kLinkSymb(const kLinkSymb& other);
  kLinkSymb& operator=(const kLinkSymb&) = delete;
  ~kLinkSymb() override = default;

  [[nodiscard]] std::uint8_t Spare() const { return spare_; }
  [[nodiscard]] std::uint8_t LinkKind() const { return linkKind_; }
  void SetLinkKind(std::uint8_t kind) { linkKind_ = kind; }
  [[nodiscard]] const std::wstring& FilePath() const { return filePath_; }
  void SetFilePath(const std::wstring& path) { filePath_ = path; }
  [[nodiscard]] const std::wstring& LinkTarget() const { return linkTarget_; }
  void SetLinkTarget(const std::wstring& target) { linkTarget_ = target; }
  [[nodiscard]] const std::vector<std::wstring>& InfoPairs() const { return infoPairs_; }
  void SetInfoPairs(std::vector<std::wstring> pairs) { infoPairs_ = std::move(pairs); }

  // True when the path names an existing regular local file without execute permission.
  [[nodiscard]] static bool IsOpenableFile(const std::wstring& path);

  void Serialize(fw::Archive& archive) override;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // An attachment link tells the frame of its insertion, removal and return (kMsgLinkChanged).
  void Ntfy_toolRectBegin(kEvent& event) override;
  void Ntfy_toolRect(kEvent& event) override;
  void Ntfy_selected(kEvent& event) override;
  // The label shows the attachment's exhibit label, then the symbol draws.
  void Rira(SDC& dc) override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // Each pair as name "=" value and three blanks.
  [[nodiscard]] std::wstring Qry_TooltipText(const kScale* scale, int options) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 private:
  void TellLinkChanged(kEvent& event, std::uintptr_t wParam) const;

  std::uint8_t spare_ = 0;
  std::uint8_t linkKind_ = 0;
  std::wstring filePath_;
  std::wstring linkTarget_;
  std::vector<std::wstring> infoPairs_;
};
