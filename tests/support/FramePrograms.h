// What the programs that show the main frame outside embrix need (screenshots, benchmarks, the
// frame tests): the product's globals with the built English resource library as the windows'
// resources, and case documents made in memory. Header-only.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "fw/core/Profile.h"
#include "fw/ui/Resources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

namespace test {

// A scene of an in-memory case: its name and scene type (1 is a form).
struct SceneDef {
  std::wstring name;
  int sceneType;
};

// A case document whose workbook holds the scenes in order, of the document type and title, open
// in the case template.
inline CDravelinDoc& MakeInMemoryCase(CDravelinDocTemplate& docTemplate,
                                      const std::vector<SceneDef>& scenes, int docType,
                                      const std::wstring& title) {
  auto workbook = std::make_unique<kWrkBk>();
  for (const SceneDef& def : scenes) {
    auto scene = std::make_unique<kDrawing>(
        def.name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    scene->SetPropertyInt(kWrkBk::kPropSceneType, def.sceneType);
    workbook->AppendScene(std::move(scene));
  }
  auto doc = std::make_unique<CDravelinDoc>(std::move(workbook));
  doc->SetPropertyInt(22, docType);
  doc->SetTitle(title);
  return *docTemplate.Adopt(std::move(doc));
}

// The globals of "Pyrelta 8.0" in English over an empty profile, the resource library loaded and
// installed as the windows' resources while this lives.
class EnglishProgram {
  // Set before the settings store is made.
  struct EmptyProfile {
    EmptyProfile() { fw::Profile::SetPath(L""); }
  } profile_;

 public:
  EnglishProgram() {
    globals.uiLocaleName = L"en-US";
    globals.productName = L"Pyrelta";
    globals.majorVersion = L"8";
    globals.minorVersion = L"0";
    loaded_ = globals.LoadResourceLibrary();
    if (!loaded_) {
      std::fprintf(stderr, "no resource library\n");
      return;
    }
    fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view name) {
      return kGlobalLocale::FindResource(kind, name);
    });
  }
  ~EnglishProgram() {
    if (loaded_) fw::ui::Resources::SetProvider(nullptr);
  }
  EnglishProgram(const EnglishProgram&) = delete;
  EnglishProgram& operator=(const EnglishProgram&) = delete;

  [[nodiscard]] bool Loaded() const { return loaded_; }

  CKVSettings settings;
  kGlobals globals;

 private:
  bool loaded_ = false;
};

}  // namespace test
