// The controls through which the in-place editors change form values: the text edit, the check
// box, the frame button over rich-text and drawing views, the icon buttons of button items, the
// month calendar drop-down, the date-and-time dialog and the transparent label of the grid. Each
// control is a child of the form entry window, knows the editor it is bound to and that
// editor's index, and reports back only by posting the window's messages; the value always
// travels through the editor.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forms/FeItem.h"
#include "editor/ButtonST.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "spelling/ui/SpellEditCtrl.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/Window.h"

class kWndFormEntry;
class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QWheelEvent;

// The characters a text field takes (TextAllowed): true when the character may be typed. 1
// anything but tab, line feed and carriage return; 2 digits 0-9; 3 letters of any script; 4
// letters and digits; 5 digits, "," and "."; 6 nothing; other values anything.
[[nodiscard]] bool FormTextAllowed(int textAllowed, wchar_t c);
// Text case 3: whether a character typed at the position (with the selection) is upper-cased:
// at the start of an empty or fully selected text, or at the end right after a space.
[[nodiscard]] bool FormTextCapitalises(const std::wstring& text, int selStart, int selEnd);

class kFormCtrlEdit : public CSpellEditCtrl {
 public:
  kFormCtrlEdit(kWndFormEntry& window, std::uint32_t styleBits, const fw::Rect& rect);
  ~kFormCtrlEdit() override;

  // Opens over the device rectangle with the editor's text and font; with a click point
  // (window pixels) the caret goes where the user clicked.
  void Start(feText& item, const fw::Rect& rect, const fw::Point* click);
  // Ends editing: hides, forgets the editor and empties the text (not while the spell-check
  // dialog is open).
  void End();
  [[nodiscard]] bool IsBoundTo(const feItem& item) const { return bound_ == &item; }
  [[nodiscard]] feText* Bound() const { return bound_; }
  [[nodiscard]] int BoundIndex() const { return boundIndex_; }
  [[nodiscard]] bool IsActive() const { return active_; }
  [[nodiscard]] int FontHeight() const { return fontHeight_; }

 private:
  void InstallHandlers();
  // The control's events before the edit sees them; true eats the event.
  bool OnKey(QKeyEvent& event);
  bool OnWheel(const QWheelEvent& event);
  bool OnContextMenuEvent(const QContextMenuEvent& event);
  void OnFocusLost(const QFocusEvent& event);
  void OnTextChanged();
  [[nodiscard]] bool PasteRefused() const;
  void PostToWindow(unsigned message);

  kWndFormEntry& window_;
  feText* bound_ = nullptr;
  int textCase_ = 0;
  int textAllowed_ = 0;
  int boundIndex_ = -1;
  int fontHeight_ = 0;
  bool ownFont_ = false;
  bool active_ = false;
};

class kFormCtrlCheckbox : public fw::ui::Window {
 public:
  explicit kFormCtrlCheckbox(kWndFormEntry& window);
  ~kFormCtrlCheckbox() override;

  // Bound to the editor, moved to the device rectangle, shown, focused and active.
  void ShowFor(feCheckbox& item, const fw::Rect& rect);
  void HideControl();
  [[nodiscard]] bool IsBoundTo(const feItem& item) const { return bound_ == &item; }
  [[nodiscard]] feCheckbox* Bound() const { return bound_; }
  [[nodiscard]] int BoundIndex() const { return boundIndex_; }
  [[nodiscard]] bool IsActive() const { return active_; }

 private:
  kWndFormEntry& window_;
  feCheckbox* bound_ = nullptr;
  int boundIndex_ = -1;
  bool active_ = false;
};

class kFormCtrlTranspBtn : public fw::ui::Window {
 public:
  explicit kFormCtrlTranspBtn(kWndFormEntry& window);
  ~kFormCtrlTranspBtn() override;

  void ShowFor(feViewport& item, const fw::Rect& rect);
  void HideControl();
  // Posts 1748 with the viewport's JSON to the main frame; nothing for other items.
  void Open();
  [[nodiscard]] bool IsBoundTo(const feItem& item) const { return bound_ == &item; }
  [[nodiscard]] int BoundIndex() const { return boundIndex_; }
  [[nodiscard]] bool IsActive() const { return active_; }

 private:
  kWndFormEntry& window_;
  feViewport* bound_ = nullptr;
  int boundIndex_ = -1;
  bool active_ = false;
};

// The JSON text of message 1748 for the item at the editor's path, and its wParam (16 drawing
// view, 32 rich text); nullopt when nothing is posted.
[[nodiscard]] std::optional<std::pair<unsigned, std::string>> ViewportOpenMessage(
    const feViewport& item);

class kFormCtrlIconBtn : public CXPStyleButtonST {
 public:
  kFormCtrlIconBtn(kWndFormEntry& window, feBtn& owner, const std::wstring& label,
                   const std::wstring& imageName, const std::wstring& tooltip, int actionKind,
                   const fw::Rect& rect, unsigned controlId);
  ~kFormCtrlIconBtn() override;

  [[nodiscard]] int ActionKind() const { return actionKind_; }
  [[nodiscard]] const std::wstring& Label() const { return label_; }
  // The private message a click of the kind posts; 0 for none.
  [[nodiscard]] static unsigned ActionMessage(int actionKind);
  // Whether a click of the kind is followed by the script event 1807.
  [[nodiscard]] static bool PostsScriptEvent(int actionKind);
  // The button type, default icon (0 none) and whether the label is the caption, by kind.
  struct Look {
    int buttonType = CButtonST::kPushButton;
    int iconId = 0;
    bool labelCaption = false;
  };
  [[nodiscard]] static Look LookOf(int actionKind);
  // The caption for the kind, label and rectangle: the label when the kind shows it or when the
  // rectangle is more than twice as wide as high.
  [[nodiscard]] static std::wstring CaptionFor(int actionKind, const std::wstring& label,
                                               const fw::Rect& rect);
  // Marks the button as focused from the form, and clears it.
  void SetFocusedFromForm(bool focused) { focusedFromForm_ = focused; }
  [[nodiscard]] bool FocusedFromForm() const { return focusedFromForm_; }
  // Releases a pressed toggle.
  void Release();

 protected:
  void OnClicked() override;
  void OnHoverStart() override;

 private:
  void UpdateEnabled();

  kWndFormEntry& window_;
  feBtn& owner_;
  std::wstring label_;
  std::wstring imageName_;
  std::wstring tooltip_;
  int actionKind_ = 0;
  bool focusedFromForm_ = false;
};

class kFormCtrlMonthCal : public fw::ui::Window {
 public:
  explicit kFormCtrlMonthCal(kWndFormEntry& window);
  ~kFormCtrlMonthCal() override;

  // A day the user chose is sent to the window as kNotify with wParam kMonthCalId and lParam
  // kMcnSelect.
  // Opens for the editor with its top-left corner at the point (window client pixels), kept
  // inside the window: moved left by what passes the right edge, above the point (its height
  // plus 22 pixels) when it passes the bottom.
  void ShowAt(feItem& item, fw::Point point);
  void HideControl();
  [[nodiscard]] bool IsBoundTo(const feItem& item) const { return bound_ == &item; }
  [[nodiscard]] int BoundIndex() const { return boundIndex_; }
  [[nodiscard]] bool IsActive() const { return active_; }
  // The selected day (year, month 1-12, day).
  [[nodiscard]] std::chrono::year_month_day Selection() const;

 private:
  kWndFormEntry& window_;
  feItem* bound_ = nullptr;
  int boundIndex_ = -1;
  bool active_ = false;
};

// Dialog 2442 "Date & Time": a calendar and a time picker over the prompt text.
class CDlgDateTime : public fw::ui::Dialog {
 public:
  struct Result {
    std::chrono::year_month_day day;
    std::chrono::hh_mm_ss<std::chrono::seconds> time{std::chrono::seconds(0)};
    bool valid = false;
  };
  // The initial date-and-time text, the prompt, and the placement: fallback x and y, then the
  // placement point (screen pixels).
  CDlgDateTime(fw::ui::Window* parent, std::wstring initial, std::wstring prompt, int fallbackX,
               int fallbackY, int placeX, int placeY);
  ~CDlgDateTime() override;
  [[nodiscard]] const std::optional<Result>& Chosen() const { return result_; }
  // The dialog's top-left corner (screen pixels) for its size: at the placement point; moved so
  // that its right edge lies at fallback x when it passes the owner's client area on the right,
  // and its bottom edge at fallback y when it passes it below.
  [[nodiscard]] static fw::Point Placement(const fw::Rect& ownerClientOnScreen, int width,
                                           int height, int fallbackX, int fallbackY, int placeX,
                                           int placeY);
  // The date and time of a text as VarDateFromStr reads it, else in the user's locale (or ISO
  // 8601); nullopt when it is none.
  [[nodiscard]] static std::optional<Result> ParseInitial(const std::wstring& text);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  std::wstring initial_;
  std::wstring prompt_;
  int fallbackX_ = 0;
  int fallbackY_ = 0;
  int placeX_ = 0;
  int placeY_ = 0;
  std::optional<Result> result_;
};

// A label painted over its parent's background; a text change repaints the parent under it.
class CTransparentStatic : public fw::ui::Window {
 public:
  CTransparentStatic(fw::ui::Window* parent, const fw::Rect& rect);
  ~CTransparentStatic() override;
  void SetLabel(const std::wstring& text);
};
