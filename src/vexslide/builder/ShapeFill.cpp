// Shape filling: the current form item put into its template shape by its type, with the
// colour tags and the master delete rule, and the text step.
#include "vexslide/builder/ShapeFill.h"

#include <string>

#include "fw/core/Text.h"
#include "vexslide/builder/PictureBranches.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TableFill.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

// Empty, only blanks, or exactly "<br />".
bool IsNoContent(std::wstring_view text) {
  // An empty text passes too, since the search then finds nothing. Only the space counts as blank:
  // a tab, a line break or two "<br />" in a row are content and get written.
  return text == L"<br />" || text.find_first_not_of(L' ') == std::wstring_view::npos;
}

// Fill, text and outline colours from the shape's tags for the item's value.
void ApplyColourTags(Shape& shape, std::wstring_view value) {
  if (shape.Tags().Count() == 0) return;
  if (const std::wstring fill = GetShapeTag(shape, L"FillColor", value); !fill.empty()) {
    shape.Fill().ForeColor().SetRGB(ColorFromComponents(fill));
  }
  if (const std::wstring text = GetShapeTag(shape, L"TextColor", value); !text.empty()) {
    shape.TextFrame().TextRange().Font().Color().SetRGB(ColorFromComponents(text));
  }
  if (const std::wstring border = GetShapeTag(shape, L"BorderColor", value); !border.empty()) {
    shape.Line().ForeColor().SetRGB(ColorFromComponents(border));
  }
}

bool FillTableShape(FormItemInfoCls& store, RunLog& log, Shape& shape, std::int16_t slideNumber) {
  const std::wstring pivot = GetShapeTag(shape, L"Pivot", L"");
  // The tag's value is the table row where the pivot values start, so "3" puts the first value
  // into row 3. FillPivotTable returns false even after writing, so SlidePass does not count such
  // a shape as filled.
  if (!pivot.empty()) {
    return FillPivotTable(store, shape, slideNumber, shape.Name(), ToInt16(pivot));
  }
  return FillTable(store, log, shape, slideNumber, shape.Name());
}

bool FillTextShape(RunLog& log, Slide& slide, Shape*& shape, std::wstring_view value) {
  // The colours and the slide's tag come before the text, because FillText deletes the shape and
  // nulls the pointer when the value is empty.
  ApplyColourTags(*shape, value);
  if (shape->Tags().Count() > 0 && !GetShapeTag(*shape, L"DiagramTitle", value).empty()) {
    slide.Tags().Add(L"DiagramTitle", value);
  }
  return FillText(log, shape, value);
}

// Sets the text; a shape that resizes to its text is made as tall as the text and its margins.
void PutText(StepLog& steps, Shape& shape, std::wstring_view text) {
  (void)steps.Step(
      [&] { shape.TextFrame().TextRange().SetText(ReplaceText(text, L"<br />", L"\r\n")); });
  // Keeps this value when the reading step below fails, so the shape then keeps its height.
  int autoSize = kAutoSizeNone;
  (void)steps.Step([&] { autoSize = shape.TextFrame().AutoSize(); });
  if (autoSize != kAutoSizeShapeToFitText) return;
  (void)steps.Step([&] { shape.TextFrame().SetAutoSize(kAutoSizeShapeToFitText); });
  (void)steps.Step([&] {
    vex::TextFrame frame = shape.TextFrame();
    // A text 40 points high with margins of 4 and 4 gives a height of 48.
    shape.SetHeight(frame.TextRange().BoundHeight() + frame.MarginTop() + frame.MarginBottom());
  });
  (void)steps.Step([&] { shape.TextFrame().SetAutoSize(kAutoSizeShapeToFitText); });
}

}  // namespace

bool UpdateShape(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide*& slide,
                 Shape*& shape) {
  bool result = false;
  const std::int16_t templateSlide = TemplateSlideNumber(store, deck);
  // Read before any branch touches the shape, so the link and video fills get the template's own
  // place and size.
  const TemplateBox box = ReadBox(*shape);
  const std::wstring value = CurrentItemField(store, 2);
  const std::wstring& type = CurrentItemField(store, 3);
  // Types are compared with case, unlike the "MasterDelete" tag. A type that matches no branch
  // leaves the shape as it is and gives false, so SlidePass does not rename it.
  if (type == L"fiCombo") {
    ApplyColourTags(*shape, value);
    result = FillText(log, shape, value);
  } else if (type == L"fiText") {
    // Cell records carry their slide number in field 0, counted without duplicates, so the table
    // fill gets that number.
    result = shape->Type() == kShapeTable ? FillTableShape(store, log, *shape, templateSlide)
                                          : FillTextShape(log, *slide, shape, value);
  } else if (type == L"fiRichText") {
    result = FillText(log, shape, value);
  } else if (type == L"fiEvidLink") {
    result = FillEvidenceLink(store, log, deck, *slide, shape, box);
  } else if (type == L"fiDrView") {
    result = FillDiagramView(store, log, deck, slide, shape);
  } else if (type == L"fiVideo") {
    result = FillVideo(store, log, deck, *slide, shape, box);
  }
  return result;
}

bool FillText(RunLog& log, Shape*& shape, std::wstring_view text) {
  StepLog steps(log, L"FormItemInfoCls::FillText - ", true);
  if (!IsNoContent(text)) {
    PutText(steps, *shape, text);
    return true;
  }
  (void)steps.Step([&] { ApplyMasterDelete(*shape); });
  (void)steps.Step([&] {
    // ApplyMasterDelete has to run first, as it needs the shape's tags and slide. The pointer is
    // nulled only once Delete succeeds, so after a failed delete the caller still holds the shape.
    shape->Delete();
    shape = nullptr;
  });
  return true;
}

}  // namespace vex
