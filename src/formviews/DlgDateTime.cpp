// Dialog 2442 "Date & Time".
#include <utility>

#include "formviews/FormControls.h"

CDlgDateTime::CDlgDateTime(fw::ui::Window* parent, std::wstring initial, std::wstring prompt,
                           int fallbackX, int fallbackY, int placeX, int placeY)
    : fw::ui::Dialog(2442, parent),
      initial_(std::move(initial)),
      prompt_(std::move(prompt)),
      fallbackX_(fallbackX),
      fallbackY_(fallbackY),
      placeX_(placeX),
      placeY_(placeY) {}
CDlgDateTime::~CDlgDateTime() = default;
bool CDlgDateTime::OnInitDialog() { return fw::ui::Dialog::OnInitDialog(); }
void CDlgDateTime::OnOK() { fw::ui::Dialog::OnOK(); }
