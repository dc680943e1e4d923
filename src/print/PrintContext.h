// What one print or PDF run of a case view works from: the case, its workbook, the scene and
// lasso shape of a lasso print (scene id 0 prints the whole case), and the print book composed
// for it, which the context owns until the next composition replaces it.
#pragma once

#include <cstdint>
#include <memory>

#include "model/drawing/WrkBk.h"

class CDravelinDoc;

struct kPrintContext {
  CDravelinDoc* document = nullptr;
  kWrkBk* workbook = nullptr;
  std::int32_t sceneId = 0;
  std::int32_t lassoShapeId = 0;
  std::unique_ptr<kWrkBk> printBook;
};
