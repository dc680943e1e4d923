// The frame button over rich-text and drawing views.
#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"

kFormCtrlTranspBtn::kFormCtrlTranspBtn(kWndFormEntry& window)
    : fw::ui::Window(&window), window_(window) {}
kFormCtrlTranspBtn::~kFormCtrlTranspBtn() = default;
void kFormCtrlTranspBtn::ShowFor(feViewport& /*item*/, const fw::Rect& /*rect*/) {}
void kFormCtrlTranspBtn::HideControl() {}
void kFormCtrlTranspBtn::Open() {}
std::optional<std::pair<unsigned, std::string>> ViewportOpenMessage(const feViewport& /*item*/) {
  return std::nullopt;
}
