// The point-editing hook and SPoint::EditDialog over it.
#include "model/shape/PointEditor.h"

#include <utility>

#include "foundation/SPoint.h"
#include "fw/core/Guarded.h"
#include "resources/DialogIds.h"

namespace {

// Keeps one handler for the whole process in a function-local static, built on first use.
// SetHandler replaces it, and EditDialog works on its own local copy.
fw::Guarded<PointEditor::Handler>& CurrentHandler() {
  static fw::Guarded<PointEditor::Handler> handler;
  return handler;
}

}  // namespace

void PointEditor::SetHandler(Handler handler) { CurrentHandler().Set(std::move(handler)); }

bool PointEditor::HasHandler() { return static_cast<bool>(CurrentHandler().Get()); }

int PointEditor::DialogId() { return ids::dialogs::kPointPosition; }

bool SPoint::EditDialog() {
  const PointEditor::Handler handler = CurrentHandler().Get();
  // Without windows nobody can type a position.
  if (!handler) return false;
  // The handler edits these temporaries, so x and y stay untouched unless it answers true.
  std::int32_t newX = x;
  std::int32_t newY = y;
  if (!handler(newX, newY)) return false;
  x = newX;
  y = newY;
  return true;
}
