// The form entry window's editors: the item editor classes of the forms library with their
// window behaviour (opening and ending the shared controls, posting values as shape commands),
// and the factory that items make them through, installed at start-up.
#pragma once

#include <memory>
#include <string>

#include "forms/FeItem.h"
#include "forms/editors/EntryEditorFactory.h"
#include "fw/draw/Rect.h"

class kWndFormEntry;
class kFormCtrlIconBtn;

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

  int value = 0;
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
  std::unique_ptr<kFormCtrlIconBtn> button_;
};

// The editors of the form entry window, for every kind the items ask for.
class kFormEditorFactory : public kEntryEditorFactory {
 public:
  [[nodiscard]] std::unique_ptr<feItem> Make(Kind kind, const LRect& rect, const std::wstring& name,
                                             std::uint32_t pageId, std::uint32_t itemId) override;
};

// Installs the factory for the program's run (once).
void InstallFormEditors();

// The MGRS text of a latitude and longitude in degrees at precision 5 (1 metre); empty when the
// point has none.
[[nodiscard]] std::wstring MgrsText(double latitude, double longitude);
