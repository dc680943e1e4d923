// What the model asks of the crater, which lives in the shape library above it. The shape
// library installs the answer (RegisterShapeClasses); until then the crater tool places nothing
// ("not available" logged once).
#pragma once

#include <memory>

class kDrawing;
class kShape;

struct CraterHooks {
  // The crater tool's new crater for the drawing (null: none).
  std::unique_ptr<kShape> (*toolCrater)(kDrawing* drawing) = nullptr;

  static CraterHooks& Get();

  // The installed answer; null (and "not available" in the log, once) without it.
  [[nodiscard]] static std::unique_ptr<kShape> NewToolCrater(kDrawing* drawing);
};
