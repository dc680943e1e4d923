// Cursors: the platform's standard cursors by their ids, cursors of the locale resource library
// (.cur files with their hot spot), and the application's wait cursor, held while any long
// operation asks for it.
#pragma once

#include <QCursor>
#include <cstdint>
#include <optional>
#include <vector>

namespace fw::ui {

class Cursor {
 public:
  static constexpr unsigned kArrow = 32512, kIBeam = 32513, kWait = 32514, kCross = 32515,
                            kUpArrow = 32516, kSizeNWSE = 32642, kSizeNESW = 32643, kSizeWE = 32644,
                            kSizeNS = 32645, kSizeAll = 32646, kNo = 32648, kHand = 32649,
                            kAppStarting = 32650, kHelp = 32651;

  // A standard cursor by its id, else the resource library's cursor of that id; the arrow when
  // neither has it.
  static QCursor Load(unsigned id);
  // The standard cursor of the id; no value for other ids.
  static std::optional<QCursor> Standard(unsigned id);
  // The first image of a .cur file; no value when the bytes are not a cursor file.
  static std::optional<QCursor> FromCurFile(const std::vector<std::uint8_t>& bytes);

  // The wait cursor shows over the whole application while begun more often than ended.
  static void BeginWait();
  static void EndWait();
  [[nodiscard]] static bool IsWaiting();
};

}  // namespace fw::ui
