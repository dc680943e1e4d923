// Template .pptx files for tests.
#include "vexslide/support/TemplateBuilder.h"

#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/support/BlankPackage.h"

namespace test {

TemplateBuilder::TemplateBuilder() : app_(vex::Application::Create()) {
  const std::wstring empty = temp_.Path("blank0.pptx");
  oneSlide_ = temp_.Path("blank1.pptx");
  WriteBlankPackage(empty, 0);
  WriteBlankPackage(oneSlide_, 1);
  deck_ = &app_->GetPresentations().Open(empty, true, true, false);
}

int TemplateBuilder::AddSlide() {
  vex::Slides& slides = deck_->GetSlides();
  slides.InsertFromFile(oneSlide_, slides.Count());
  return slides.Count();
}

vex::Slide& TemplateBuilder::Slide(int index) { return deck_->GetSlides().Item(index); }

void TemplateBuilder::Save(std::wstring_view path) { deck_->SaveAs(path); }

void WriteTemplate(std::wstring_view path, std::wstring_view slideTitle) {
  TemplateBuilder builder;
  builder.AddSlide();
  vex::Shape& box = builder.Slide(1).Shapes().AddTextbox(1, 36, 36, 648, 72);
  box.TextFrame().TextRange().SetText(slideTitle);
  builder.Save(path);
}

}  // namespace test
