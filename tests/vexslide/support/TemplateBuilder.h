// Builds template .pptx files for tests over the deck layer: a blank package (see
// BlankPackage.h) opened as an untitled presentation, slides added from it, then given names,
// tags, text boxes and shapes through the deck API and saved.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Slide.h"

namespace test {

class TemplateBuilder {
 public:
  TemplateBuilder();
  // Adds an empty slide (title and body placeholders) at the end; returns its index.
  int AddSlide();
  vex::Slide& Slide(int index);
  vex::Presentation& Deck() { return *deck_; }
  void Save(std::wstring_view path);

 private:
  TempTree temp_;
  std::wstring oneSlide_;
  std::unique_ptr<vex::Application> app_;
  vex::Presentation* deck_ = nullptr;
};

// Writes a one-slide template whose slide has a text box holding slideTitle and the tags.
void WriteTemplate(std::wstring_view path, std::wstring_view slideTitle,
                   const std::vector<std::pair<std::wstring, std::wstring>>& slideTags = {});

}  // namespace test
