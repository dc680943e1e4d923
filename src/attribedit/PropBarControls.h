// The small control kinds of the property bar that tell the panel of their use: a themed push
// or toggle button and a plain check box that send a click command (BN_CLICKED), the text list
// of "text_contentCombo", and the hook that turns a pattern list's choice into a selection
// change command (CBN_SELCHANGE).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/ButtonST.h"
#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

class kBarButton : public CXPStyleButtonST {
 public:
  kBarButton(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId, int buttonType,
             const std::wstring& caption);
  [[nodiscard]] unsigned ControlId() const { return controlId_; }

 protected:
  void OnClicked() override;

 private:
  unsigned controlId_;
};

// A plain check box; automatic ones toggle on a click, the others only when told.
class kBarCheckBox : public fw::ui::Window {
 public:
  kBarCheckBox(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId,
               const std::wstring& caption, bool automatic);
  [[nodiscard]] bool Checked() const;
  void SetChecked(bool checked);
};

std::unique_ptr<fw::ui::Window> MakeCheckBox(fw::ui::Window* parent, const fw::Rect& rect,
                                             unsigned controlId, const std::wstring& caption,
                                             bool automatic);
// An editable list of texts; its edit changes and its choices come as commands.
std::unique_ptr<fw::ui::Window> MakeTextCombo(fw::ui::Window* parent, const fw::Rect& rect,
                                              unsigned controlId,
                                              const std::vector<std::wstring>& texts);
[[nodiscard]] std::wstring ComboText(const fw::ui::Window& combo);
// The list window's choices reach the target as CBN_SELCHANGE commands of the id.
void NotifySelectionChange(fw::ui::Window& list, fw::ui::Window& target, unsigned controlId);
// The checked state of a check box or toggle button of the bar; false for other windows.
[[nodiscard]] bool IsBarChecked(const fw::ui::Window& window);
void SetBarChecked(fw::ui::Window& window, bool checked);
