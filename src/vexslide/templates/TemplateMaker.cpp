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
#include "vexslide/templates/BandGraphic.h"
#include "vexslide/templates/TableXml.h"

namespace vex {

namespace {

// The error again, its description led by where the description file gives the failed piece.
[[noreturn]] void RethrowAt(const VexError& error, const std::wstring& fileName, int line) {
  // Keeps the error number, so callers can still tell failures apart. The line counts in the
  // description, although the name before it is that of the file being made.
  throw VexError(error.Number(),
                 fileName + L", line " + std::to_wstring(line) + L": " + error.Description());
}

void AddTags(Tags& tags, const TagList& list) {
  for (const auto& [name, value] : list) tags.Add(name, value);
}

// The text goes in first and its look is then set on the range that holds it. A size or alignment
// of 0, or bold left false, changes nothing, so the package's own look stays.
void SetText(Shape& shape, const ShapePlan& plan) {
  vex::TextFrame frame = shape.TextFrame();
  if (plan.fixedSize) frame.SetAutoSize(kAutoSizeNone);
  frame.TextRange().SetText(plan.text);
  if (plan.fontSize > 0) frame.TextRange().Font().SetSize(plan.fontSize);
  if (plan.bold) frame.TextRange().Font().SetBold(true);
  if (plan.alignment != 0) frame.TextRange().ParagraphFormat().SetAlignment(plan.alignment);
}

Shape& AddShape(Slide& slide, const ShapePlan& plan) {
  switch (plan.kind) {
    case ShapePlan::Kind::kText: {
      Shape& box = slide.Shapes().AddTextbox(1, plan.left, plan.top, plan.width, plan.height);
      SetText(box, plan);
      return box;
    }
    case ShapePlan::Kind::kRectangle: {
      Shape& box = slide.Shapes().AddShape(1, plan.left, plan.top, plan.width, plan.height);
      SetText(box, plan);
      return box;
    }
    case ShapePlan::Kind::kTable:
      // Skips SetText, because StyleCell writes the texts and sizes of the cells itself.
      return AddTable(slide, plan);
  }
  // Reached only by a kind outside the enumeration.
  throw VexError(kErrBadArgument, L"Unknown shape kind.");
}

void Fill(Slide& slide, const TemplatePlan& plan) {
  while (slide.Shapes().Count() > 0) slide.Shapes().Item(1).Delete();
  AddTags(slide.Tags(), plan.slideTags);
  // Shapes are added in the order described. Each has its own try, so a failure in making, naming
  // or tagging it reports that shape's line; a failing slide tag above is reported without one.
  for (const ShapePlan& shapePlan : plan.shapes) {
    try {
      Shape& shape = AddShape(slide, shapePlan);
      shape.SetName(shapePlan.name);
      AddTags(shape.Tags(), shapePlan.tags);
    } catch (const VexError& error) {
      RethrowAt(error, plan.fileName, shapePlan.line);
    }
  }
}

}  // namespace

void TemplateMaker::MakeAll(const ShippedPlan& plan, std::wstring_view folder) {
  // Must outlive the loop: the blank package lies in its private folder and the decks are opened
  // through it.
  const std::unique_ptr<Application> app = Application::Create();
  const std::wstring blank = fw::FromPosixPath(app->PrivateFolder() / "blank.pptx");
  // Written once and opened anew for each template, so no template starts from another's shapes.
  ooxml::WriteBlankPackage(blank, 1);
  for (const TemplatePlan& slidePlan : plan.templates) {
    Presentation& deck = app->GetPresentations().Open(blank, false, true, false);
    Fill(deck.GetSlides().Item(1), slidePlan);
    deck.SaveAs(std::wstring(folder) + L"\\" + slidePlan.fileName);
    deck.Close();
  }
  // Graphics come after all templates, and the first failure ends the run; files saved before it
  // are not removed here.
  for (const GraphicPlan& graphic : plan.graphics) {
    try {
      BandGraphic::Write(std::wstring(folder) + L"\\" + graphic.fileName, graphic.size);
    } catch (const VexError& error) {
      RethrowAt(error, graphic.fileName, graphic.line);
    }
  }
}

}  // namespace vex
