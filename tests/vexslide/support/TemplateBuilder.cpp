// Template .pptx files for tests.
#include "vexslide/support/TemplateBuilder.h"

#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/support/BlankPackage.h"

namespace test {

// Keeps an application with one open deck and grows it by inserting the slide of a blank one-slide
// package. Both blank files are written before the deck opens, and the one-slide file must stay in
// place for every AddSlide. The temporary folder is declared before the application, so it is
// destroyed after it.
TemplateBuilder::TemplateBuilder() : app_(vex::Application::Create()) {
  const std::wstring empty = temp_.Path("blank0.pptx");
  oneSlide_ = temp_.Path("blank1.pptx");
  WriteBlankPackage(empty, 0);
  WriteBlankPackage(oneSlide_, 1);
  deck_ = &app_->GetPresentations().Open(empty, true, true, false);
}

int TemplateBuilder::AddSlide() {
  vex::Slides& slides = deck_->GetSlides();
  // Inserting after the current last slide makes the new count the new slide's one-based index.
  slides.InsertFromFile(oneSlide_, slides.Count());
  return slides.Count();
}

vex::Slide& TemplateBuilder::Slide(int index) { return deck_->GetSlides().Item(index); }

void TemplateBuilder::Save(std::wstring_view path) { deck_->SaveAs(path); }

void WriteTemplate(std::wstring_view path, std::wstring_view slideTitle,
                   const std::vector<std::pair<std::wstring, std::wstring>>& slideTags) {
  TemplateBuilder builder;
  builder.AddSlide();
  vex::Slide& slide = builder.Slide(1);
  slide.Shapes().AddTextbox(1, 36, 36, 648, 72).TextFrame().TextRange().SetText(slideTitle);
  for (const auto& [name, value] : slideTags) slide.Tags().Add(name, value);
  builder.Save(path);
}

}  // namespace test
