// The ribbon's toolkit objects as the ribbon definition drives them: tabs, groups and controls
// shown, hidden, enabled and styled by its visibility filter. The widget ribbon implements them;
// the ribbon bar owns them and the definition's records only point at them.
#pragma once

namespace fw::ui {

// A tab, a group or a control of the ribbon bar.
class RibbonItem {
 public:
  // Button style of a control: the icon with the caption below it.
  static constexpr int kStyleIconAndCaptionBelow = 4;

  virtual ~RibbonItem() = default;

  virtual void SetVisible(bool visible) = 0;
  [[nodiscard]] virtual bool IsVisible() const = 0;
  // Controls only; tabs and groups may ignore it.
  virtual void SetEnabled(bool enabled) = 0;
  // Controls only (kStyle...); tabs and groups may ignore it.
  virtual void SetButtonStyle(int style) = 0;
};

// The ribbon bar's image manager: the controls' normal and disabled vector icons registered under
// their command ids. Defined by the widget ribbon.
class RibbonImageManager;

}  // namespace fw::ui
