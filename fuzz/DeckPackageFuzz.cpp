// Fuzz target of the deck layer: opens the input as a presentation (written to a temporary
// file), walks its slides, shapes, tags, texts and click links, inserts its slides into itself
// and saves it, catching the layer's failures.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzTempFolder.h"
#include "fw/core/PosixPath.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/VexError.h"

namespace {

void WalkTags(vex::Tags& tags) {
  for (int i = 1; i <= tags.Count(); ++i) {
    static_cast<void>(tags.Name(i));
    static_cast<void>(tags.Value(i));
  }
}

void WalkShape(vex::Shape& shape) {
  static_cast<void>(shape.Name());
  static_cast<void>(shape.Type());
  static_cast<void>(shape.Id());
  static_cast<void>(shape.Left() + shape.Top() + shape.Width() + shape.Height());
  WalkTags(shape.Tags());
  if (shape.HasTextFrame()) {
    vex::TextRange text = shape.TextFrame().TextRange();
    static_cast<void>(text.Text());
    static_cast<void>(text.Font().Size());
    static_cast<void>(text.Font().Bold());
    static_cast<void>(text.Font().Color().RGB());
  }
  static_cast<void>(shape.ActionSettings(1).Hyperlink().SubAddress());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempFolder folder("DeckPackageFuzz");
  static const auto app = vex::Application::Create();
  const std::filesystem::path input = folder.Path() / "input.pptx";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    vex::Presentation& deck =
        app->GetPresentations().Open(fw::FromPosixPath(input), true, true, false);
    vex::Slides& slides = deck.GetSlides();
    for (int i = 1; i <= slides.Count(); ++i) {
      vex::Slide& slide = slides.Item(i);
      static_cast<void>(slide.Name());
      static_cast<void>(slide.SlideID());
      WalkTags(slide.Tags());
      vex::Shapes& shapes = slide.Shapes();
      for (int j = 1; j <= shapes.Count(); ++j) WalkShape(shapes.Item(j));
    }
    try {
      slides.InsertFromFile(fw::FromPosixPath(input), slides.Count());
    } catch (const vex::VexError&) {
      // A damaged part met only while copying.
    }
    deck.SaveAs(fw::FromPosixPath(folder.Path() / "saved.pptx"));
  } catch (const vex::VexError&) {
    // Refused input.
  }
  app->Quit();
  return 0;
}
