// The month calendar drop-down of date buttons.
#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"

kFormCtrlMonthCal::kFormCtrlMonthCal(kWndFormEntry& window)
    : fw::ui::Window(&window), window_(window) {}
kFormCtrlMonthCal::~kFormCtrlMonthCal() = default;
void kFormCtrlMonthCal::ShowAt(feItem& /*item*/, fw::Point /*point*/) {}
void kFormCtrlMonthCal::HideControl() {}
std::chrono::year_month_day kFormCtrlMonthCal::Selection() const { return {}; }
