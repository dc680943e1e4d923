// A dialog built at run time from a dialog template: its controls placed by dialog units in the
// template's font, button clicks as command messages (OK 1, Cancel 2, Escape and the close box
// as Cancel), modal or modeless, with data exchange between fields and controls.
#pragma once

#include <memory>
#include <string>

#include "fw/ui/DialogTemplate.h"
#include "fw/ui/Window.h"

class QFont;

namespace fw::ui {

class DataExchange;

class Dialog : public Window {
 public:
  static constexpr int kIdOk = 1;
  static constexpr int kIdCancel = 2;

  // The template from the resource library; without it the dialog cannot be shown.
  explicit Dialog(unsigned templateId, Window* parent = nullptr);
  explicit Dialog(std::optional<DialogTemplate> dialogTemplate, Window* parent = nullptr);
  ~Dialog() override;

  // Shows the dialog modally; answers the EndDialog result, or -1 when it cannot be made.
  int DoModal();
  // Shows the dialog modeless, owned by the owner widget's window (none: top-level);
  // false when the template is missing.
  [[nodiscard]] bool Create(QWidget* owner);
  [[nodiscard]] bool HasWindow() const;
  // Ends a modal run with the result (a modeless dialog is hidden). From OnInitDialog the
  // dialog ends before it is shown: DoModal answers the result without showing it.
  void EndDialog(int result);
  // Hides the dialog and removes its controls; a later Create makes them again.
  virtual void DestroyWindow();
  // Moves the controls' contents into the fields (save) or the fields into the controls;
  // false when a field refused its control's text.
  bool UpdateData(bool save = true);

  // ---- Controls ----
  [[nodiscard]] QWidget* Item(unsigned id) const;
  [[nodiscard]] std::wstring GetItemText(unsigned id) const;
  void SetItemText(unsigned id, const std::wstring& text);
  void ShowItem(unsigned id, bool show);
  [[nodiscard]] bool IsItemVisible(unsigned id) const;
  void EnableItem(unsigned id, bool enable);
  // 0 unchecked, 1 checked, 2 indeterminate.
  [[nodiscard]] int IsChecked(unsigned id) const;
  void CheckItem(unsigned id, int state);
  // The window takes the place of the control: a child of the dialog over its rectangle, stacked
  // where it was, shown and enabled as it was; the control is hidden. False without the control.
  bool SubstituteItem(Window& window, unsigned id);

  struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
  };
  // Pixels of a rectangle in dialog units, by the dialog's base units.
  [[nodiscard]] Rect MapDialogRect(int x, int y, int width, int height) const;
  // Where the control lies in the dialog's client area, in pixels.
  [[nodiscard]] Rect ItemRect(unsigned id) const;
  // Pixels per 4 horizontal and per 8 vertical dialog units.
  struct BaseUnits {
    int x = 0;
    int y = 0;
  };
  // The font a template's controls take ("MS Shell Dlg" is the desktop's font at its size) and
  // its base units; a window of our own laid out by a template uses them as dialogs do.
  [[nodiscard]] static QFont TemplateFont(const DialogTemplate& dialogTemplate);
  [[nodiscard]] static BaseUnits TemplateBaseUnits(const DialogTemplate& dialogTemplate);
  [[nodiscard]] static Rect MapDialogRect(const BaseUnits& units, int x, int y, int width,
                                          int height);
  [[nodiscard]] int BaseUnitX() const;
  [[nodiscard]] int BaseUnitY() const;
  [[nodiscard]] const DialogTemplate* Template() const;

 protected:
  // After the controls exist: fills them from the fields; true gives focus to the first control.
  virtual bool OnInitDialog();
  // OK: saves the fields and ends with 1 when they took the controls' contents.
  virtual void OnOK();
  // Cancel: ends with 2.
  virtual void OnCancel();
  virtual void DoDataExchange(DataExchange& exchange);
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  bool BuildWindow(QWidget* owner);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
