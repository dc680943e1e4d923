// A diagram view item: one slide per linked diagram, the given slide and copies of it right
// behind it, each with its diagram in place of the template shape and a "SlideName" tag counted
// per run of views that share one slide name.
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/builder/DiagramPlacement.h"
#include "vexslide/builder/PictureBranches.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/RunLog.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

constexpr std::size_t kLinkCountField = 4;

// The slide's "SlideName" tag, else the current template's file name up to its first ".".
std::wstring ViewName(RunLog& log, Slide& slide) {
  std::wstring name = GetSlideTag(slide, L"SlideName", L"");
  if (name.empty()) {
    const std::wstring& file = log.CurrentTemplate();
    name = file.substr(0, file.find(L'.'));
  }
  return name;
}

// The count of consecutive views named name: entries up to the first one of that name are
// taken over by name with the count 1, a matching one counts on.
std::int16_t CountView(FormItemInfoCls& store, const std::wstring& name) {
  FormItemInfoCls::TextList& counters = store.DiagramCounters();
  const std::wstring& delimiter = store.Delimiter();
  counters.emplace_back();
  std::int16_t count = 1;
  for (std::size_t index = 1; index < counters.size(); ++index) {
    std::wstring& entry = counters[index];
    const std::vector<std::wstring> fields = SplitFields(entry, delimiter);
    if (fields.size() > 1 && fields[0] == name) {
      count = AddInt16(ToInt16(fields[1]), 1);
      entry = name + delimiter + std::to_wstring(count);
      return count;
    }
    entry = name + delimiter + L"1";
    count = 1;
  }
  return count;
}

// views - 1 copies, each right after the one before, so they stay in order behind slide.
void AddCopies(FormItemInfoCls& store, Slide& slide, std::int16_t views) {
  Slide* last = &slide;
  for (std::int16_t made = 1; made < views; ++made) {
    last = &last->Duplicate();
    AddDuplicates(store, 1);
    last->Tags().Add(L"Duplicate", L"Duplicate");
  }
}

void TagViewName(Slide& slide, const std::wstring& name, const std::wstring& num,
                 std::int16_t count) {
  if (num.empty()) {
    slide.Tags().Add(L"SlideName", name + L" " + std::to_wstring(count));
  } else if (ToInt16(num) <= 1) {
    slide.Tags().Add(L"SlideName", name);
  }
}

}  // namespace

bool FillDiagramView(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide*& slide,
                     Shape*& shape) {
  const std::int16_t views = ToInt16(CurrentItemField(store, kLinkCountField));
  if (views == 0) {
    ApplyMasterDelete(*shape);
    shape->Delete();
    shape = nullptr;
    return false;
  }
  const int position = slide->SlideIndex();
  const std::wstring shapeName = shape->Name();
  const std::wstring num = GetShapeTag(*shape, L"DiagramNum", L"");
  const std::wstring name = ViewName(log, *slide);
  const std::int16_t count = CountView(store, name);
  slide->Tags().Add(L"SlideNum", std::to_wstring(position));
  AddCopies(store, *slide, views);

  bool result = false;
  Slides& slides = deck.GetSlides();
  for (std::int16_t view = 1; view <= views; ++view) {
    Slide& target = slides.Item(position + view - 1);
    Shape* placeholder = &target.Shapes().Item(shapeName);
    const bool given = placeholder == shape;
    const std::int16_t diagram = store.FindDiagram(CurrentItemField(store, kLinkCountField + view));
    if (diagram == -1) {
      placeholder->Delete();
      placeholder = nullptr;
    } else if (AddDiagram(store, log, deck, target, placeholder, diagram)) {
      result = true;
    }
    if (given) shape = placeholder;
    TagViewName(target, name, num, count);
  }
  slide = &slides.Item(position);
  return result;
}

}  // namespace vex
