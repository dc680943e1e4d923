// The duplicate pass: every slide tagged "Duplicate" loses the tag, its named shapes are filled
// from the form items of their names (or deleted when there is none) and checked for overflow;
// slides added on the way are finished in the same pass.
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/builder/LowestShape.h"
#include "vexslide/builder/Overflow.h"
#include "vexslide/builder/ShapeFill.h"
#include "vexslide/builder/SlidePass.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

class DuplicatePass {
 public:
  DuplicatePass(FormItemInfoCls& store, RunLog& log, Presentation& deck, ProgressCaption& progress)
      : store_(store),
        log_(log),
        deck_(deck),
        progress_(progress),
        steps_(log, L"FormItemInfoCls::FinishDuplicate - ") {}

  void Run() {
    limit_ = ToInt16Count(deck_.GetSlides().Count());
    for (position_ = 1; position_ <= limit_; ++position_) {
      Slide* slide = nullptr;
      if (!steps_.Step([&] { slide = &deck_.GetSlides().Item(position_); })) continue;
      bool marked = false;
      steps_.Step([&] { marked = !GetSlideTag(*slide, L"Duplicate", L"").empty(); });
      if (marked) FinishSlide(slide);
    }
  }

 private:
  void FinishSlide(Slide*& slide) {
    steps_.Step([&] { slide->Tags().Delete(L"Duplicate"); });
    LowestShape lowest;
    std::vector<std::wstring> names;
    steps_.Step([&] { names = Survey(*slide, lowest); });
    for (const std::wstring& name : names) FinishShape(slide, name, lowest);
  }

  // The names of the shapes the pass fills, measuring every shape on the way.
  static std::vector<std::wstring> Survey(Slide& slide, LowestShape& lowest) {
    std::vector<std::wstring> names;
    Shapes& shapes = slide.Shapes();
    const int count = shapes.Count();
    for (int index = 1; index <= count; ++index) {
      Shape& shape = shapes.Item(index);
      lowest.Measure(shape);
      if (GetShapeTag(shape, L"Skip", L"") == L"Skip") continue;
      std::wstring name = shape.Name();
      // The continued-marker is never matched to data, here as in the template pass.
      if (name.empty() || IsSkippedName(name)) continue;
      names.push_back(std::move(name));
    }
    return names;
  }

  void FinishShape(Slide*& slide, const std::wstring& name, const LowestShape& lowest) {
    std::int16_t index = store_.CurrentFormItemIndex();
    steps_.Step([&] {
      index = store_.FindFormItem(name);
      store_.SetCurrentFormItemIndex(index);
    });
    if (index == -1) {
      steps_.Arm();
      steps_.Step([&] { slide->Shapes().Item(name).Delete(); });
      return;
    }
    steps_.Step([&] { store_.CurrentFormItem() = store_.FormItems().at(index); });
    Shape* shape = nullptr;
    if (!steps_.Step([&] { shape = &slide->Shapes().Item(name); })) return;
    bool filled = false;
    steps_.Step([&] { filled = UpdateShape(store_, log_, deck_, slide, shape); });
    if (filled) {
      steps_.Arm();
      if (shape != nullptr) steps_.Step([&] { shape->SetName(std::to_wstring(shape->Id())); });
    }
    CheckOverflow(slide, shape, lowest);  // also when the fill deleted the shape
  }

  // The overflow check of one shape, unless the slide turns it off with "No".
  void CheckOverflow(Slide*& slide, Shape*& shape, const LowestShape& lowest) {
    bool check = true;
    steps_.Step([&] { check = GetSlideTag(*slide, L"CheckOverFlow", L"") != L"No"; });
    if (!check) return;
    steps_.Step([&] {
      if (!GetSlideTag(*slide, L"SlideNum", L"").empty()) {
        slide->Tags().Add(L"SlideNum", std::to_wstring(position_));
      }
    });
    steps_.Step([&] {
      FixOverFlow(store_, log_, deck_, *slide, shape, progress_, lowest.Top(), lowest.Height(),
                  true, 0);
    });
    steps_.Step([&] { slide = &deck_.GetSlides().Item(position_); });
    steps_.Step([&] {
      const int count = deck_.GetSlides().Count();
      if (count > limit_) limit_ = ToInt16Count(count);
    });
  }

  FormItemInfoCls& store_;
  RunLog& log_;
  Presentation& deck_;
  ProgressCaption& progress_;
  StepLog steps_;
  std::int16_t limit_ = 0;
  int position_ = 1;
};

}  // namespace

void FinishDuplicates(FormItemInfoCls& store, RunLog& log, Presentation& deck,
                      ProgressCaption& progress) {
  DuplicatePass(store, log, deck, progress).Run();
}

}  // namespace vex
