// The form entry window's editors: the item editor classes of the forms library with their
// window behaviour (opening and ending the shared controls, posting values as shape commands),
// and the factory that items make them through, installed at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forms/FeItem.h"
#include "forms/editors/EntryEditorFactory.h"
#include "fw/core/LogFont.h"
#include "fw/draw/Rect.h"

class kWndFormEntry;
class kFormCtrlIconBtn;
class kFormCtrlCombo;
class CSpellEditCtrl;
class kDrawing;
class kScale;

// The window an editor is attached to, or null.
[[nodiscard]] kWndFormEntry* EntryWindowOf(const feItem& item);

class fvText : public feText {
 public:
  using feText::feText;
  void Relocate() override;
  void OnScrolled(int dy) override;
  void BeginEdit(const fw::Rect& rect, const fw::Point* click) override;
  void EndEdit() override;
  void PostValue(bool final) override;
  [[nodiscard]] bool IsActive() const override;
  [[nodiscard]] bool CanEditCommand(unsigned commandId) const override;
  // The edit style bits of the item's settings.
  [[nodiscard]] std::uint32_t EditStyleBits() const;

  // The text when the editor opened.
  std::wstring initial;

 private:
  // Makes the font description on first use and sets its pixel height for the rectangle.
  void ComputeFont(kWndFormEntry& window, kDrawing& drawing, const fw::Rect& rect);
  // Runs SETTEXT with the current text on the item; marks the document.
  void SendText(bool final, const std::wstring& text2);
  // Set from BeginEdit to EndEdit: an editor that never opened commits nothing.
  bool open_ = false;
};

class fvCombo : public feCombo {
 public:
  using feCombo::feCombo;
  ~fvCombo() override;
  void DestroyControl() override;
  void Relocate() override;
  void OnScrolled(int dy) override;
  void PrepareEdit(fw::Rect& rect, int& extraHeight) override;
  void BeginEdit(const fw::Rect& rect, const fw::Point* click) override;
  void EndEdit() override;
  // SETTEXT with the value code and the value text; live while typing, FINAL when the choice is
  // made or the editor ends.
  void PostValue(bool final) override;
  [[nodiscard]] bool IsActive() const override;
  [[nodiscard]] bool OwnsWindow() const override { return true; }
  // Output mode 1 draws the focus frame and lets Up and Down re-open the editor.
  [[nodiscard]] bool HasFocusFrame() const override { return displayMode == 1; }
  [[nodiscard]] bool CanEditCommand(unsigned commandId) const override;
  // The combo control, made by the first preparation; null before.
  [[nodiscard]] kFormCtrlCombo* Control() const { return combo_.get(); }

 private:
  std::unique_ptr<kFormCtrlCombo> combo_;
  // Set from BeginEdit to EndEdit: an editor that never opened commits nothing.
  bool open_ = false;
  // The value the editor opened with; an end on the same value commits nothing.
  std::wstring openedCode_;
  std::wstring openedText_;
};

class fvCheckbox : public feCheckbox {
 public:
  using feCheckbox::feCheckbox;
  void Relocate() override;
  void OnScrolled(int /*dy*/) override {}
  void BeginEdit(const fw::Rect& rect, const fw::Point* click) override;
  void EndEdit() override;
  void PostValue(bool final) override;
  [[nodiscard]] bool IsActive() const override;

 private:
  // The item's text read as an integer equals 1.
  [[nodiscard]] int ReadValue() const;
};

class fvViewport : public feViewport {
 public:
  using feViewport::feViewport;
  void Relocate() override;
  void BeginEdit(const fw::Rect& rect, const fw::Point* click) override;
  void EndEdit() override;
  [[nodiscard]] bool IsActive() const override;
};

class fvImagePort : public feImagePort {
 public:
  using feImagePort::feImagePort;
  void BeginEdit(const fw::Rect& rect, const fw::Point* click) override;
  void EndEdit() override;
  [[nodiscard]] bool IsActive() const override;
};

class fvBtn : public feBtn {
 public:
  using feBtn::feBtn;
  ~fvBtn() override;
  void Attach(feHost* window, std::int32_t index) override;
  void DestroyControl() override;
  void Relocate() override;
  void BeginEdit(const fw::Rect& rect, const fw::Point* click) override;
  void EndEdit() override;
  [[nodiscard]] bool IsEditable() const override { return false; }
  [[nodiscard]] bool OwnsWindow() const override { return true; }
  [[nodiscard]] std::uint32_t GetTargetRowId() const override {
    return static_cast<std::uint32_t>(targetRowId);
  }
  int Qry_State(std::int32_t& value) const override;
  [[nodiscard]] kFormCtrlIconBtn* Button() const { return button_.get(); }

 private:
  // Font, icon and place of the button for the item's device rectangle.
  void PlaceButton(kWndFormEntry& window);

  std::unique_ptr<kFormCtrlIconBtn> button_;
  // Where the button was last placed (client pixels).
  fw::Rect placed_;
};

// The editors of the form entry window, for every kind the items ask for.
class kFormEditorFactory : public kEntryEditorFactory {
 public:
  [[nodiscard]] std::unique_ptr<feItem> Make(Kind kind, const LRect& rect, const std::wstring& name,
                                             std::uint32_t pageId, std::uint32_t itemId) override;
};

// Installs the factory for the program's run (once; later calls change nothing).
void InstallFormEditors();

// The editor's font description, made on first use from the nearest font along its item path,
// and its pixel height at the window's zoom (the rectangle's height when the item's font follows
// its height).
void ComputeEditorFont(feItem& editor, kWndFormEntry& window, kDrawing& drawing,
                       const fw::Rect& rect);

// Runs "SETTEXT" (with "FINAL" for a final step) with the two texts on the editor's item and
// marks the case changed; nothing without the window or the drawing.
void SendEditorText(feItem& editor, bool final, const std::wstring& text,
                    const std::wstring& text2);

// Whether a clipboard command applies to the edit now: cut and copy with a selection, paste
// with text on the clipboard.
[[nodiscard]] bool EditCommandApplies(const CSpellEditCtrl& edit, unsigned commandId);

// The logical height of a font description: a negative height is a size on paper, turned into
// model units through the scale.
[[nodiscard]] int FormFontLogicalHeight(const fw::LogFont& font, const kScale& scale);
// The pixel height of a logical font height at luPerPixel logical units per pixel: the rounded
// conversion or one pixel more or less, whichever maps back closest to the height; at least 1.
[[nodiscard]] int FormFontPixelHeight(int logicalHeight, double luPerPixel);

// The icon of a button action kind for a button height: resource id and pixel size. The
// smallest size of the kind, or a larger one whose height is at most the button height minus
// 8; nullopt for kinds without an icon here.
struct FormButtonIcon {
  int iconId = 0;
  int width = 0;
  int height = 0;
};
[[nodiscard]] std::optional<FormButtonIcon> FormButtonIconFor(int actionKind, int buttonHeight);
// The place of a button with the icon: 8 pixels taller than the icon, 8 wider than it without a
// label (else as wide as the item), centred on the item's device rectangle.
[[nodiscard]] fw::Rect FormButtonIconRect(const fw::Rect& item, const FormButtonIcon& icon,
                                          bool hasLabel);
// The caption font of a button: the first of the 11-point, the second 8-point and the 6-point
// interface fonts whose absolute height is below the button height minus 6 pixels; the 6-point
// font when none is. Index into kGlobals::uiFonts.
[[nodiscard]] int FormButtonFontIndex(const std::array<fw::LogFont, 5>& uiFonts, int buttonHeight);

// The MGRS text of a latitude and longitude in degrees at precision 5 (1 metre); empty when the
// point has none (not a number, out of range).
[[nodiscard]] std::wstring MgrsText(double latitude, double longitude);
// A "latitude|longitude[|...]" text with the MGRS text of the point as third field; the text as
// it was when it has no "|" or its first two fields are no point.
[[nodiscard]] std::wstring WithMgrsField(const std::wstring& text);
