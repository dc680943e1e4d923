// Translation tables between Qt keys, key names and virtual-key codes.
#include "fw/ui/VirtualKeys.h"

#include <Qt>
#include <algorithm>
#include <cctype>
#include <string>

namespace fw::ui {
namespace {

struct NamedKey {
  const char* name;
  int qtKey;
  unsigned code;
};

// Searched by Qt key in FromQtKey and by name in FromName, so one row serves both directions. The
// names are matched without regard to case.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", Qt::Key_Backspace, vk::kBack},
    {"Tab", Qt::Key_Tab, vk::kTab},
    {"Enter", Qt::Key_Return, vk::kReturn},
    {"Pause", Qt::Key_Pause, vk::kPause},
    {"Escape", Qt::Key_Escape, vk::kEscape},
    {"Space", Qt::Key_Space, vk::kSpace},
    {"PageUp", Qt::Key_PageUp, vk::kPrior},
    {"PageDown", Qt::Key_PageDown, vk::kNext},
    {"End", Qt::Key_End, vk::kEnd},
    {"Home", Qt::Key_Home, vk::kHome},
    {"Left", Qt::Key_Left, vk::kLeft},
    {"Up", Qt::Key_Up, vk::kUp},
    {"Right", Qt::Key_Right, vk::kRight},
    {"Down", Qt::Key_Down, vk::kDown},
    {"Insert", Qt::Key_Insert, vk::kInsert},
    {"Delete", Qt::Key_Delete, vk::kDelete},
    {"Plus", Qt::Key_Plus, vk::kOemPlus},
    {"Comma", Qt::Key_Comma, vk::kOemComma},
    {"Minus", Qt::Key_Minus, vk::kOemMinus},
    {"Period", Qt::Key_Period, vk::kOemPeriod},
};

bool SameNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts are needed because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

unsigned VirtualKeys::FromQtKey(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<unsigned>(qtKey);  // letters and digits share their codes
  // Relies on both ranges being consecutive: F5 gives kF1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return vk::kF1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
  // From here to Key_Equal are keys without a table row. Keypad Enter and Backtab, which Qt
  // reports for Shift+Tab, share the codes of Return and Tab. The modifiers have no name, so
  // FromName does not know "Shift".
  if (qtKey == Qt::Key_Enter) return vk::kReturn;
  if (qtKey == Qt::Key_Backtab) return vk::kTab;
  if (qtKey == Qt::Key_Shift) return vk::kShift;
  if (qtKey == Qt::Key_Control) return vk::kControl;
  if (qtKey == Qt::Key_Alt) return vk::kMenu;
  if (qtKey == Qt::Key_Equal) return vk::kOemPlus;  // the plus key unshifted
  for (const NamedKey& key : kNamedKeys)
    if (key.qtKey == qtKey) return key.code;
  return 0;
}

std::optional<unsigned> VirtualKeys::FromName(std::string_view name) {
  // "a" and "A" both give the code of 'A', and "F" alone is the letter. Other single characters
  // such as "+" match nothing further down; that key is named "Plus".
  if (name.size() == 1) {
    const unsigned char c =
        static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  // "f12" gives kF1 + 11. At most two digits, all checked, keep std::stoi from throwing. "F0" and
  // "F25" fall through to the table, which has no such name, and end as nullopt.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    const std::string digits(name.substr(1));
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      const int number = std::stoi(digits);
      if (number >= 1 && number <= 24) return vk::kF1 + static_cast<unsigned>(number - 1);
    }
  }
  for (const NamedKey& key : kNamedKeys)
    if (SameNoCase(name, key.name)) return key.code;
  return std::nullopt;
}

}  // namespace fw::ui
