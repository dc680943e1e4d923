// The template slide pass: every shape of the slide just appended is filled from its form item
// (this slide's, else any slide's), given way to the logo or deleted; a slide left with only
// skipped shapes is marked for deletion, and master shapes are checked for overflow.
#include "vexslide/builder/SlidePass.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/builder/LowestShape.h"
#include "vexslide/builder/Overflow.h"
#include "vexslide/builder/ShapeFill.h"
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

// What the survey of the slide's shapes finds.
struct Survey {
  std::vector<std::wstring> names;   // shapes to match, in slide order
  std::vector<std::wstring> master;  // one entry per matching "MasterShape" tag
  int skipped = 0;
  LowestShape lowest;
};

Survey SurveySlide(Slide& slide) {
  Survey survey;
  Shapes& shapes = slide.Shapes();
  const int count = shapes.Count();
  for (int index = 1; index <= count; ++index) {
    Shape& shape = shapes.Item(index);
    survey.lowest.Measure(shape);
    for (const auto& [name, value] : shape.Tags().Pairs()) {
      if (fw::EqualsNoCase(name, L"MasterShape") && fw::EqualsNoCase(value, L"True")) {
        survey.master.push_back(shape.Name());
      }
    }
    const std::wstring name = shape.Name();
    if (IsSkippedName(name)) {
      ++survey.skipped;
    } else {
      survey.names.push_back(name);
    }
  }
  return survey;
}

// One call's working state around the step handling.
class SlidePass {
 public:
  SlidePass(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide*& slide,
            ProgressCaption& progress)
      : store_(store),
        log_(log),
        deck_(deck),
        slide_(slide),
        progress_(progress),
        steps_(log, L"FormItemInfoCls::UpdateSlideInfo - ") {}

  void Run(std::int16_t slideId) {
    const Survey survey = SurveySlide(*slide_);
    master_ = survey.master;
    const std::int16_t templateSlide = TemplateSlideNumber(store_, deck_);
    std::vector<std::wstring> unmatched;
    for (const std::wstring& name : survey.names) {
      if (!FillOwn(name, templateSlide, slideId)) unmatched.push_back(name);
    }
    bool inherit = false;
    steps_.Step([&] { inherit = GetSlideTag(*slide_, L"NoInheritData", L"").empty(); });
    if (inherit) {
      for (const std::wstring& name : unmatched) InheritOrRemove(name);
    }
    steps_.Step([&] {
      if (slide_->Shapes().Count() == survey.skipped) slide_->Tags().Add(L"Delete", L"True");
    });
    if (!master_.empty()) CheckMasterShapes(survey.lowest);
  }

 private:
  // This slide's record (else one carrying the template's list position); false when none. A
  // lookup that fails leaves the name alone: neither filled from an earlier record nor removed.
  bool FillOwn(const std::wstring& name, std::int16_t templateSlide, std::int16_t slideId) {
    std::int16_t index = -1;
    const bool looked = steps_.Step([&] {
      index = store_.FindFormItemOnSlide(name, templateSlide);
      if (index == -1) index = store_.FindFormItemOnSlide(name, slideId);
      store_.SetCurrentFormItemIndex(index);
    });
    if (!looked) return true;
    if (index == -1) return false;
    Fill(name, index);
    return true;
  }

  // Another slide's record for an unmatched name, else the logo or the deletion.
  void InheritOrRemove(const std::wstring& name) {
    std::int16_t index = -1;
    const bool looked = steps_.Step([&] {
      index = store_.FindFormItem(name);
      store_.SetCurrentFormItemIndex(index);
    });
    if (!looked) return;
    if (index != -1) {
      steps_.Step([&] { store_.CurrentFormItem() = store_.FormItems().at(index); });
      bool own = true;
      steps_.Step(
          [&] { own = GetShapeTag(slide_->Shapes().Item(name), L"NoInheritData", L"").empty(); });
      if (own) Fill(name, index);
      return;
    }
    Shape* shape = nullptr;
    if (!steps_.Step([&] { shape = &slide_->Shapes().Item(name); })) return;
    if (fw::EqualsNoCase(name, L"logo")) {
      steps_.Step([&] { PlaceLogo(store_, log_, *slide_, shape); });
      return;
    }
    Remove(*shape, name);
  }

  void Remove(Shape& shape, const std::wstring& name) {
    steps_.Step([&] { ApplyMasterDelete(shape); });
    if (!steps_.Step([&] { shape.Delete(); })) return;
    log_.LogProcessError(L"Shape name (" + name + L") was found in template.");
    log_.LogProcessError(
        L"No info was found in ini for the above shape...  Shape deleted from slide.");
  }

  // Makes the record current and fills the shape of that name; a filled shape takes its id as
  // its name unless it is a table or a master shape.
  void Fill(const std::wstring& name, std::int16_t index) {
    steps_.Step([&] { store_.CurrentFormItem() = store_.FormItems().at(index); });
    Shape* shape = nullptr;
    if (!steps_.Step([&] { shape = &slide_->Shapes().Item(name); })) return;
    bool filled = false;
    steps_.Step([&] { filled = UpdateShape(store_, log_, deck_, slide_, shape); });
    if (!filled) return;
    steps_.Arm();
    if (shape == nullptr) return;  // the fill deleted it
    steps_.Step([&] {
      const std::wstring current = shape->Name();
      const bool keeps = shape->Type() == kShapeTable ||
                         std::find(master_.begin(), master_.end(), current) != master_.end();
      if (!keeps) shape->SetName(std::to_wstring(shape->Id()));
    });
  }

  // Each master shape checked for overflow.
  void CheckMasterShapes(const LowestShape& lowest) {
    steps_.Arm();
    std::wstring returnSlide;
    steps_.Step([&] {
      returnSlide = GetSlideTag(*slide_, L"SlideNum", L"");
      if (returnSlide.empty()) returnSlide = std::to_wstring(deck_.GetSlides().Count());
    });
    for (const std::wstring& name : master_) {
      steps_.Step([&] {
        Shape* shape = &slide_->Shapes().Item(name);
        FixOverFlow(store_, log_, deck_, *slide_, shape, progress_, lowest.Top(), lowest.Height(),
                    true, ToInt16(returnSlide));
      });
    }
  }

  FormItemInfoCls& store_;
  RunLog& log_;
  Presentation& deck_;
  Slide*& slide_;
  ProgressCaption& progress_;
  StepLog steps_;
  std::vector<std::wstring> master_;
};

}  // namespace

bool UpdateSlideInfo(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide*& slide,
                     ProgressCaption& progress, std::int16_t nSlideID) {
  SlidePass(store, log, deck, slide, progress).Run(nSlideID);
  return false;
}

}  // namespace vex
