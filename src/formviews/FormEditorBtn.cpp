// The editor of button items: its icon button, with the caption font and icon picked for the
// button's height at the current zoom.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"
#include "formviews/WndFormEntry.h"
#include "settings/Globals.h"

namespace {

struct IconRecord {
  int actionKind;
  int iconId;
  int width;
  int height;
};

// Three sizes per kind, smallest first.
constexpr IconRecord kIcons[] = {
    {1, 3048, 10, 8},   {1, 3048, 16, 12},  {1, 3048, 19, 16},  {2, 3049, 8, 8},
    {2, 3049, 12, 12},  {2, 3049, 16, 16},  {10, 3055, 10, 8},  {10, 3055, 16, 12},
    {10, 3055, 19, 16}, {11, 3048, 10, 8},  {11, 3048, 16, 12}, {11, 3048, 19, 16},
    {15, 3057, 10, 8},  {15, 3057, 16, 12}, {15, 3057, 19, 16}, {16, 3058, 10, 8},
    {16, 3058, 16, 12}, {16, 3058, 19, 16},
};

// Interface fonts by point size (kGlobals::uiFonts): 11, the second 8 and 6 points.
constexpr int kFont11 = 4;
constexpr int kFont8 = 3;
constexpr int kFont6 = 2;

}  // namespace

std::optional<FormButtonIcon> FormButtonIconFor(int actionKind, int buttonHeight) {
  std::optional<FormButtonIcon> chosen;
  for (const IconRecord& record : kIcons) {
    if (record.actionKind != actionKind) continue;
    if (!chosen || record.height <= buttonHeight - 8) {
      chosen = FormButtonIcon{record.iconId, record.width, record.height};
    }
  }
  return chosen;
}

fw::Rect FormButtonIconRect(const fw::Rect& item, const FormButtonIcon& icon, bool hasLabel) {
  const fw::Rect r = item.Normalized();
  const int width = hasLabel ? r.Width() : icon.width + 8;
  const int height = icon.height + 8;
  const int left = r.left + (r.Width() - width) / 2;
  const int top = r.top + (r.Height() - height) / 2;
  return fw::Rect{left, top, left + width, top + height};
}

int FormButtonFontIndex(const std::array<fw::LogFont, 5>& uiFonts, int buttonHeight) {
  for (const int index : {kFont11, kFont8}) {
    if (std::abs(uiFonts[static_cast<std::size_t>(index)].height) < buttonHeight - 6) return index;
  }
  return kFont6;
}

fvBtn::~fvBtn() = default;

void fvBtn::Attach(feHost* window, std::int32_t index) {
  feBtn::Attach(window, index);
  kWndFormEntry* entry = EntryWindowOf(*this);
  if (entry == nullptr || button_) return;
  const fw::Rect rect = entry->ToDeviceRect(Rect()).Normalized();
  button_ = std::make_unique<kFormCtrlIconBtn>(*entry, *this, texts[0], texts[1], texts[2], action,
                                               rect, static_cast<unsigned>(entry->TakeControlId()));
  PlaceButton(*entry);
}

void fvBtn::PlaceButton(kWndFormEntry& window) {
  if (!button_) return;
  const fw::Rect rect = window.ToDeviceRect(Rect()).Normalized();
  if (const kGlobals* globals = kGlobalOptions::Current()) {
    const int font = FormButtonFontIndex(globals->uiFonts, rect.Height());
    button_->SetButtonFontHeight(std::abs(globals->uiFonts[static_cast<std::size_t>(font)].height));
  }
  placed_ = rect;
  if (const std::optional<FormButtonIcon> icon = FormButtonIconFor(action, rect.Height())) {
    button_->SetIconResource(icon->iconId, icon->width, icon->height);
    placed_ = FormButtonIconRect(rect, *icon, !texts[0].empty());
  }
  button_->Move(placed_.left, placed_.top, placed_.Width(), placed_.Height());
}

void fvBtn::DestroyControl() { button_.reset(); }

void fvBtn::Relocate() {
  if (kWndFormEntry* window = EntryWindowOf(*this)) PlaceButton(*window);
}

void fvBtn::BeginEdit(const fw::Rect& /*rect*/, const fw::Point* /*click*/) {
  if (!button_) return;
  button_->SetFocus();
  button_->SetFocusedFromForm(true);
}

void fvBtn::EndEdit() {
  kWndFormEntry* window = EntryWindowOf(*this);
  if (window == nullptr || !button_) return;
  kFormCtrlMonthCal* calendar = window->MonthCal();
  if (calendar != nullptr && calendar->IsBoundTo(*this)) calendar->HideControl();
  button_->SetFocusedFromForm(false);
  button_->Release();
  window->InvalidateRect(
      fw::Rect{placed_.left - 2, placed_.top - 2, placed_.right + 2, placed_.bottom + 2});
}

int fvBtn::Qry_State(std::int32_t& value) const {
  value = button_ && button_->GetCheck() ? 1 : 0;
  return button_ ? 1 : 0;
}
