// Key codes as the program knows them (the platform's virtual-key numbers) and their
// translation from Qt keys and from the key names of accelerator tables.
#pragma once

#include <optional>
#include <string_view>

namespace fw::ui {

namespace vk {
constexpr unsigned kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
                   kMenu = 0x12, kPause = 0x13, kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21,
                   kNext = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27,
                   kDown = 0x28, kInsert = 0x2D, kDelete = 0x2E, kF1 = 0x70, kF24 = 0x87,
                   kAdd = 0x6B, kSubtract = 0x6D, kOemPlus = 0xBB, kOemComma = 0xBC,
                   kOemMinus = 0xBD, kOemPeriod = 0xBE;
}  // namespace vk

class VirtualKeys {
 public:
  // The virtual-key code of a Qt key (Qt::Key value); 0 for keys without one.
  static unsigned FromQtKey(int qtKey);
  // The virtual-key code of a key name ("F9", "L", "Delete", "PageUp", ...), without letter case.
  static std::optional<unsigned> FromName(std::string_view name);
};

}  // namespace fw::ui
