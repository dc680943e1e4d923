/*
 * Lets callers read and drive ribbon controls through base-class pointers, with the toolkit's
 * concrete types kept behind the As helpers. A caller first turns a command id into an item with
 * Find, then hands that item to the other functions. Each of those narrows it again with a
 * dynamic_cast, so null and a control of another kind take the same quiet path: setters do nothing
 * and getters give a fixed fallback. No state is kept here; it all stays in the controls.
 */
#include "frame/RibbonAccess.h"

#include "frame/RibbonSettings.h"
#include "fw/ui/Ribbon.h"

namespace ribbon_access {

namespace {

// A dynamic_cast of null gives null, so one test of the result covers both a missing item and an
// item of the wrong type.
template <typename T>
T* As(fw::ui::RibbonItem* item) {
  return dynamic_cast<T*>(item);
}
template <typename T>
const T* As(const fw::ui::RibbonItem* item) {
  return dynamic_cast<const T*>(item);
}

}  // namespace

fw::ui::RibbonItem* Find(const CRibbonSettings* settings, std::uint32_t commandId) {
  return settings != nullptr ? settings->FindControl(commandId) : nullptr;
}

bool IsMarkupLabel(const fw::ui::RibbonItem* item) {
  const auto* control = As<fw::ui::RibbonControl>(item);
  return control != nullptr && control->Type() == fw::ui::RibbonControlType::kMarkupLabel;
}

void SetCaption(fw::ui::RibbonItem* item, const std::wstring& caption) {
  if (auto* control = As<fw::ui::RibbonControl>(item)) control->SetCaption(caption);
}

std::wstring Caption(const fw::ui::RibbonItem* item) {
  const auto* control = As<fw::ui::RibbonControl>(item);
  return control != nullptr ? control->Caption() : std::wstring();
}

bool IsComboBox(const fw::ui::RibbonItem* item) {
  return As<fw::ui::RibbonComboBox>(item) != nullptr;
}

void ComboReset(fw::ui::RibbonItem* item) {
  if (auto* combo = As<fw::ui::RibbonComboBox>(item)) combo->ResetContent();
}

// The index AddString reports is passed on to SetItemData, so the text and its data land on the
// same entry.
int ComboAdd(fw::ui::RibbonItem* item, const std::wstring& text, std::intptr_t data) {
  auto* combo = As<fw::ui::RibbonComboBox>(item);
  if (combo == nullptr) return -1;
  const int index = combo->AddString(text);
  combo->SetItemData(index, data);
  return index;
}

int ComboCount(const fw::ui::RibbonItem* item) {
  const auto* combo = As<fw::ui::RibbonComboBox>(item);
  return combo != nullptr ? combo->GetCount() : 0;
}

// An entry may itself carry -1 as data, so a caller that must tell that from a wrong control asks
// IsComboBox first.
std::intptr_t ComboData(const fw::ui::RibbonItem* item, int index) {
  const auto* combo = As<fw::ui::RibbonComboBox>(item);
  return combo != nullptr ? combo->GetItemData(index) : -1;
}

std::wstring ComboText(const fw::ui::RibbonItem* item, int index) {
  const auto* combo = As<fw::ui::RibbonComboBox>(item);
  return combo != nullptr ? combo->GetItemText(index) : std::wstring();
}

int ComboFind(const fw::ui::RibbonItem* item, const std::wstring& text) {
  const auto* combo = As<fw::ui::RibbonComboBox>(item);
  return combo != nullptr ? combo->FindStringExact(text) : -1;
}

int ComboSelection(const fw::ui::RibbonItem* item) {
  const auto* combo = As<fw::ui::RibbonComboBox>(item);
  return combo != nullptr ? combo->GetCurSel() : -1;
}

void ComboSelect(fw::ui::RibbonItem* item, int index) {
  if (auto* combo = As<fw::ui::RibbonComboBox>(item)) combo->SetCurSel(index);
}

std::wstring ComboEditText(const fw::ui::RibbonItem* item) {
  const auto* combo = As<fw::ui::RibbonComboBox>(item);
  return combo != nullptr ? combo->GetEditText() : std::wstring();
}

void ComboShowHint(fw::ui::RibbonItem* item) {
  auto* combo = As<fw::ui::RibbonComboBox>(item);
  if (combo == nullptr) return;
  // A list-only box shows its hint while nothing is selected.
  combo->SetEditText(combo->IsDropDownListStyle() ? std::wstring() : combo->EditHint());
}

bool IsSlider(const fw::ui::RibbonItem* item) {
  return As<fw::ui::RibbonScrollBar>(item) != nullptr;
}

bool IsEnabled(const fw::ui::RibbonItem* item) {
  const auto* control = As<fw::ui::RibbonControl>(item);
  return control != nullptr && control->IsEnabled();
}

// The fallback 0 can also be a real position, for instance the middle of a slider running from
// -100 to 100; IsSlider tells the two apart.
int SliderPos(const fw::ui::RibbonItem* item) {
  const auto* bar = As<fw::ui::RibbonScrollBar>(item);
  return bar != nullptr ? bar->GetPos() : 0;
}

void SetSliderPos(fw::ui::RibbonItem* item, int position) {
  if (auto* bar = As<fw::ui::RibbonScrollBar>(item)) bar->SetPos(position);
}

}  // namespace ribbon_access
