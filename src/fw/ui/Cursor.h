// Cursors: the platform's standard cursors by their ids, cursors of the locale resource library
// (.cur files with their hot spot), and the application's wait cursor, held while any long
// operation asks for it.
#pragma once

#include <QCursor>
#include <cstdint>
#include <optional>
#include <vector>

#include "resources/CursorIds.h"

namespace fw::ui {

class Cursor {
 public:
  static constexpr unsigned kArrow = ids::cursors::kArrow, kIBeam = ids::cursors::kIBeam,
                            kWait = ids::cursors::kWait, kCross = ids::cursors::kCross,
                            kUpArrow = ids::cursors::kUpArrow, kSizeNWSE = ids::cursors::kSizeNWSE,
                            kSizeNESW = ids::cursors::kSizeNESW, kSizeWE = ids::cursors::kSizeWE,
                            kSizeNS = ids::cursors::kSizeNS, kSizeAll = ids::cursors::kSizeAll,
                            kNo = ids::cursors::kNo, kHand = ids::cursors::kHand,
                            kAppStarting = ids::cursors::kAppStarting, kHelp = ids::cursors::kHelp;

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
