// Shared set-up of the deck tests: an application, a temporary folder, blank decks opened from
// the hand-written package, and the saved package read back part by part.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/support/BlankPackage.h"
#include "vexslide/support/FailureOf.h"

namespace test {

class DeckTestBase : public ::testing::Test {
 protected:
  vex::Presentation& OpenBlank(int slides, std::string_view name = "blank.pptx") {
    const std::wstring path = temp_.Path(name);
    WriteBlankPackage(path, slides);
    return app_->GetPresentations().Open(path, false, false, false);
  }
  vex::Presentation& Open(const std::wstring& path) {
    return app_->GetPresentations().Open(path, false, false, false);
  }
  // Saves under name and reads the package back.
  vex::ooxml::Package SaveAndRead(vex::Presentation& deck, std::string_view name = "saved.pptx") {
    const std::wstring path = temp_.Path(name);
    deck.SaveAs(path);
    return vex::ooxml::Package::Open(path);
  }
  // Saves, closes and opens the saved file again.
  vex::Presentation& Reopen(vex::Presentation& deck, std::string_view name = "reopened.pptx") {
    const std::wstring path = temp_.Path(name);
    deck.SaveAs(path);
    deck.Close();
    return Open(path);
  }

  TempTree temp_;
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
};

inline int CountParts(const vex::ooxml::Package& package, std::string_view prefix) {
  int count = 0;
  for (const std::string& name : package.Names()) {
    if (name.starts_with(prefix) && !name.ends_with(".rels")) ++count;
  }
  return count;
}

}  // namespace test
