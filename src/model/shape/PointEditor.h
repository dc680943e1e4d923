// The hook through which SPoint::EditDialog reaches the window layer: the window layer installs
// a handler that shows the "Point Position" dialog (template 1141, edit 4857 "X:", edit 4858
// "Y:", OK, Cancel) over plain integers in logical units.
#pragma once

#include <cstdint>
#include <functional>

class PointEditor {
 public:
  // The "Point Position" dialog template, ids::dialogs::kPointPosition.
  [[nodiscard]] static int DialogId();
  static constexpr int kEditX = 4857;
  static constexpr int kEditY = 4858;

  // Shows the dialog with x and y filled in; on OK stores the entered values into them and
  // answers true; on Cancel answers false and leaves them.
  using Handler = std::function<bool(std::int32_t& x, std::int32_t& y)>;

  // Installed by the window layer at start-up; an empty handler removes it.
  static void SetHandler(Handler handler);
  [[nodiscard]] static bool HasHandler();
};
