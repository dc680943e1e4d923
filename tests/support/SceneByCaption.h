// A case names its scenes by GUIDs once its names are refreshed; tests find a scene by the
// caption the user sees (its label, else its name in the formset, else its name).
#pragma once

#include <cstdint>
#include <string>

#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace test {

inline kDrawing* SceneByCaption(const kWrkBk& workbook, const std::wstring& caption) {
  for (const std::int32_t id : workbook.Qry_SceneIds()) {
    kDrawing* scene = workbook.FindSceneById(id);
    if (scene != nullptr && scene->Qry_Caption() == caption) return scene;
  }
  return nullptr;
}

}  // namespace test
