// The validation bar along the bottom of the form entry view: a one-line modeless child dialog
// (template 1343) with "Validate", "Next >>" and a coloured message text. Validate collects the
// findings of every form of the case; Next walks through them, and for each one asks the view
// (message kValidationGoTo, wParam the finding) to switch to its form and focus its item. While
// the bar holds findings, the idle refresh shows the focused item's own validation message.
// After a validation without findings the all-clear message stays while the focus stays on the
// item that had it (the quiet position).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/ValidationItem.h"
#include "formviews/ColorStatic.h"
#include "fw/draw/Color.h"
#include "fw/draw/Rect.h"
#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"

class CDravelinDoc;
class kWndFormEntry;

class CDlgValidate : public fw::ui::Dialog {
 public:
  // What the bar asks of the view that holds it.
  class Host {
   public:
    virtual ~Host() = default;
    [[nodiscard]] virtual CDravelinDoc* ValidationDocument() const = 0;  // null without a document
    [[nodiscard]] virtual kWndFormEntry* ValidationFormWindow() = 0;  // null while it has no window
  };

  // Controls of the template.
  static constexpr unsigned kValidateId = ids::controls::kValidate;
  static constexpr unsigned kNextId = ids::controls::kNextFinding;
  static constexpr unsigned kMessageId = ids::controls::kPrompt;
  // Colours and format of the message text.
  static constexpr fw::ColorRef kFindingColour = fw::MakeColor(255, 0, 0);
  static constexpr fw::ColorRef kAllClearColour = fw::MakeColor(0, 128, 0);
  static constexpr fw::ColorRef kBackgroundColour = fw::MakeColor(255, 255, 255);
  static constexpr unsigned kMessageFormat = CColorStatic::kDefaultFormat;
  // The message text ends this many pixels before the right edge of the parent's client area.
  static constexpr int kMessageRightGap = 173;

  // The bar of the parent window (the view), which also gets its kValidationGoTo messages.
  CDlgValidate(fw::ui::Window& parent, Host& host);
  ~CDlgValidate() override;

  // Makes the bar from template 1343 as a visible child of the parent; false when the template
  // is missing or its message text cannot be taken over.
  bool Create();

  // "Validate": collects the case's findings and shows the first, or the all-clear message.
  void OnValidate();
  // "Next >>" and command 40047: the next finding, or an empty text past the last.
  void OnNext();
  // The idle refresh (1725): the focused item's validation message while there are findings.
  // Answers 0.
  std::intptr_t OnRefreshMessage();
  // A new client size: the message text keeps its left and top edges, follows the height change
  // at its bottom and ends kMessageRightGap pixels before the parent's right edge. Only the
  // size types restored (0) and maximized (2) lay out.
  void OnSize(unsigned sizeType, int width, int height);

  [[nodiscard]] const std::vector<std::unique_ptr<kValidationItem>>& Findings() const {
    return findings_;
  }
  // The finding shown last; -1 before the first.
  [[nodiscard]] int Index() const { return index_; }
  [[nodiscard]] const std::wstring& ShownText() const { return message_.LabelText(); }
  [[nodiscard]] fw::ColorRef ShownColour() const { return message_.TextColor(); }
  [[nodiscard]] bool IsNextEnabled() const;
  [[nodiscard]] const CColorStatic& MessageText() const { return message_; }
  // The form id and item path that had the focus when a validation found nothing.
  [[nodiscard]] int QuietFormId() const { return quietFormId_; }
  [[nodiscard]] const std::vector<std::uint32_t>& QuietPath() const { return quietPath_; }

 protected:
  bool OnInitDialog() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void ShowMessage(const std::wstring& text, fw::ColorRef colour);

  fw::ui::Window& parent_;
  Host& host_;
  fw::Rect clientRect_;
  CColorStatic message_;
  std::vector<std::unique_ptr<kValidationItem>> findings_;
  int index_ = -1;
  int quietFormId_ = 0;
  std::vector<std::uint32_t> quietPath_;
};
