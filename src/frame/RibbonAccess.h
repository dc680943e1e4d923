// The ribbon controls a view drives by command id, without the toolkit's types: markup labels,
// combo boxes with item data, and sliders. Each call on a control of another kind (or null) does
// nothing and answers the empty value.
#pragma once

#include <cstdint>
#include <string>

class CRibbonSettings;

namespace fw::ui {
class RibbonItem;
}

namespace ribbon_access {

// The toolkit control of the command id in the ribbon definition; null without one.
[[nodiscard]] fw::ui::RibbonItem* Find(const CRibbonSettings* settings, std::uint32_t commandId);

// ---- Markup labels ----
[[nodiscard]] bool IsMarkupLabel(const fw::ui::RibbonItem* item);
// Caption of any control; the shown flag of any item.
void SetCaption(fw::ui::RibbonItem* item, const std::wstring& caption);
[[nodiscard]] std::wstring Caption(const fw::ui::RibbonItem* item);

// ---- Combo boxes ----
[[nodiscard]] bool IsComboBox(const fw::ui::RibbonItem* item);
void ComboReset(fw::ui::RibbonItem* item);
// The new item's index; -1 when the item is no combo box.
int ComboAdd(fw::ui::RibbonItem* item, const std::wstring& text, std::intptr_t data);
[[nodiscard]] int ComboCount(const fw::ui::RibbonItem* item);
[[nodiscard]] std::intptr_t ComboData(const fw::ui::RibbonItem* item, int index);
[[nodiscard]] std::wstring ComboText(const fw::ui::RibbonItem* item, int index);
// The first item of the text, ignoring case; -1 when none.
[[nodiscard]] int ComboFind(const fw::ui::RibbonItem* item, const std::wstring& text);
[[nodiscard]] int ComboSelection(const fw::ui::RibbonItem* item);
void ComboSelect(fw::ui::RibbonItem* item, int index);
[[nodiscard]] std::wstring ComboEditText(const fw::ui::RibbonItem* item);
// Nothing selected; the hint shows in the edit field.
void ComboShowHint(fw::ui::RibbonItem* item);

// ---- Sliders ----
[[nodiscard]] bool IsSlider(const fw::ui::RibbonItem* item);
[[nodiscard]] bool IsEnabled(const fw::ui::RibbonItem* item);
[[nodiscard]] int SliderPos(const fw::ui::RibbonItem* item);
void SetSliderPos(fw::ui::RibbonItem* item, int position);

}  // namespace ribbon_access
