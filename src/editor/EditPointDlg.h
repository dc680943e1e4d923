// The "Point Position" dialog (template 1141): a point's x and y in logical units, plain integers.
// Install() makes it the point editor that SPoint::EditDialog shows; without it (no windows) the
// point editor answers false.
#pragma once

#include <cstdint>

#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"

class kEditPointDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kEditXId = ids::controls::kPointX;
  static constexpr unsigned kEditYId = ids::controls::kPointY;

  explicit kEditPointDlg(fw::ui::Window* parent = nullptr);
  ~kEditPointDlg() override;

  // The point shown; after OK the values entered.
  int m_x = 0;
  int m_y = 0;

  // Makes the dialog the point editor (over the parent the callback gives, which may be null).
  static void Install(fw::ui::Window* (*parent)() = nullptr);

 protected:
  void DoDataExchange(fw::ui::DataExchange& exchange) override;
};
