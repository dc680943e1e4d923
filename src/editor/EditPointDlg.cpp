// The point position dialog and its installation as the point editor.
#include "editor/EditPointDlg.h"

#include "fw/ui/DataExchange.h"
#include "model/shape/PointEditor.h"
#include "resources/DialogIds.h"

// Lets the user edit a point's two coordinates in a modal dialog. The installed handler copies
// them into the members, the data exchange moves them to and from the controls, and the caller's
// point changes only on OK.
kEditPointDlg::kEditPointDlg(fw::ui::Window* parent)
    : fw::ui::Dialog(ids::dialogs::kPointPosition, parent) {}

kEditPointDlg::~kEditPointDlg() = default;

void kEditPointDlg::DoDataExchange(fw::ui::DataExchange& exchange) {
  fw::ui::Dialog::DoDataExchange(exchange);
  exchange.Int(kEditXId, m_x);
  exchange.Int(kEditYId, m_y);
}

void kEditPointDlg::Install(fw::ui::Window* (*parent)()) {
  // The callback is captured and asked at each edit, so the parent is the one current then.
  PointEditor::SetHandler([parent](std::int32_t& x, std::int32_t& y) {
    kEditPointDlg dialog(parent != nullptr ? parent() : nullptr);
    dialog.m_x = x;
    dialog.m_y = y;
    if (dialog.DoModal() != fw::ui::Dialog::kIdOk) return false;
    x = dialog.m_x;
    y = dialog.m_y;
    return true;
  });
}
