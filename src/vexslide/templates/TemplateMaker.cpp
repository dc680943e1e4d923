// The shipped templates made over the deck layer.
#include "vexslide/templates/TemplateMaker.h"

#include <memory>
#include <string>

#include "fw/core/PosixPath.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/BlankPackage.h"
#include "vexslide/ooxml/Font.h"
#include "vexslide/ooxml/ParagraphFormat.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/templates/TableXml.h"

namespace vex {

namespace {

void AddTags(Tags& tags, const TagList& list) {
  for (const auto& [name, value] : list) tags.Add(name, value);
}

void SetText(Shape& shape, const ShapeSpec& spec) {
  vex::TextFrame frame = shape.TextFrame();
  if (spec.fixedSize) frame.SetAutoSize(kAutoSizeNone);
  frame.TextRange().SetText(spec.text);
  if (spec.fontSize > 0) frame.TextRange().Font().SetSize(spec.fontSize);
  if (spec.bold) frame.TextRange().Font().SetBold(true);
  if (spec.alignment != 0) frame.TextRange().ParagraphFormat().SetAlignment(spec.alignment);
}

Shape& AddShape(Slide& slide, const ShapeSpec& spec) {
  switch (spec.kind) {
    case ShapeSpec::Kind::kText: {
      Shape& box = slide.Shapes().AddTextbox(1, spec.left, spec.top, spec.width, spec.height);
      SetText(box, spec);
      return box;
    }
    case ShapeSpec::Kind::kRectangle: {
      Shape& box = slide.Shapes().AddShape(1, spec.left, spec.top, spec.width, spec.height);
      SetText(box, spec);
      return box;
    }
    case ShapeSpec::Kind::kTable:
      return AddTable(slide, spec);
  }
  throw VexError(kErrBadArgument, L"Unknown shape kind.");
}

void Fill(Slide& slide, const TemplateSpec& spec) {
  while (slide.Shapes().Count() > 0) slide.Shapes().Item(1).Delete();
  AddTags(slide.Tags(), spec.slideTags);
  for (const ShapeSpec& shapeSpec : spec.shapes) {
    try {
      Shape& shape = AddShape(slide, shapeSpec);
      shape.SetName(shapeSpec.name);
      AddTags(shape.Tags(), shapeSpec.tags);
    } catch (const VexError& error) {
      throw VexError(error.Number(), spec.fileName + L", line " + std::to_wstring(shapeSpec.line) +
                                         L": " + error.Description());
    }
  }
}

}  // namespace

void TemplateMaker::MakeAll(const std::vector<TemplateSpec>& templates, std::wstring_view folder) {
  const std::unique_ptr<Application> app = Application::Create();
  const std::wstring blank = fw::FromPosixPath(app->PrivateFolder() / "blank.pptx");
  ooxml::WriteBlankPackage(blank, 1);
  for (const TemplateSpec& spec : templates) {
    Presentation& deck = app->GetPresentations().Open(blank, false, true, false);
    Fill(deck.GetSlides().Item(1), spec);
    deck.SaveAs(std::wstring(folder) + L"\\" + spec.fileName);
    deck.Close();
  }
}

}  // namespace vex
