// The finishing of the deck: slides marked "Delete" that hold nothing of substance go (never the
// last one), and every slide's right-hand footer box reads "Page i of N", the last box met
// copied onto the slides after it that have none.
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/builder/SlidePass.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RunLog.h"
#include "vexslide/store/SlideHelpers.h"
#include "foundation/FreeSub.h"

namespace vex {

namespace {

constexpr wchar_t kFooterName[] = L"FooterRight";

// The footer box last met, the model for the slides after it that have none.
struct FooterModel {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int16_t fontSize = 0;
  std::wstring fontName;
};

class Finishing {
 public:
  Finishing(FormItemInfoCls& store, RunLog& log, Presentation& deck, ProgressCaption& progress)
      : store_(store), deck_(deck), progress_(progress), steps_(log, kFinishProcedure, true) {}

  void Run() {
    steps_.Step(
        [&] { progress_.SetCaption(String(L"217", L"Finishing PowerPoint Presentation....")); });
    DeleteEmptyMarkedSlides();
    NumberPages();
  }

 private:
  std::wstring String(const wchar_t* key, const wchar_t* fallback) const {
    return LanguageText(store_, key, fallback);
  }

  void DeleteEmptyMarkedSlides() {
    std::vector<std::wstring> doomed;
    int count = 0;
    steps_.Step([&] { count = deck_.GetSlides().Count(); });
    for (int index = 1; index <= count; ++index) {
      steps_.Step([&] {
        Slide& slide = deck_.GetSlides().Item(index);
        if (!fw::EqualsNoCase(GetSlideTag(slide, L"Delete", L""), L"true")) return;
        if (ContentCount(slide) == 0) doomed.push_back(slide.Name());
      });
    }
    for (const std::wstring& name : doomed) {
      steps_.Step([&] {
        if (deck_.GetSlides().Count() > 1) deck_.GetSlides().Item(name).Delete();
      });
    }
  }

  // The shapes that count as content: each shape that is empty, a header or named "SkipMe"
  // lowers the count once. A shape whose text cannot be read counts as empty.
  std::int16_t ContentCount(Slide& slide) {
    Shapes& shapes = slide.Shapes();
    const int count = shapes.Count();
    std::int16_t content = ToInt16Count(count);
    for (int index = 1; index <= count; ++index) {
      Shape& shape = shapes.Item(index);
      bool empty = true;
      steps_.Step([&] { empty = shape.TextFrame().TextRange().Text().empty(); });
      bool header = false;
      steps_.Step([&] { header = fw::EqualsNoCase(GetShapeTag(shape, L"Header", L""), L"true"); });
      const bool skipped = fw::EqualsNoCase(shape.Name(), L"SkipMe");
      if (empty || header || skipped) --content;
    }
    return content;
  }

  void NumberPages() {
    int count = 0;
    if (!steps_.Step([&] { count = ToInt16Count(deck_.GetSlides().Count()); })) return;
    const std::wstring page = String(L"302", L"Page");
    const std::wstring of = String(L"303", L"of");
    for (int index = 1; index <= count; ++index) {
      Slide* slide = nullptr;
      if (!steps_.Step([&] { slide = &deck_.GetSlides().Item(index); })) continue;
      Shape* footer = FooterOf(*slide);
      if (footer == nullptr && !Copied(*slide, footer)) continue;
      const std::wstring text =
          page + L" " + std::to_wstring(index) + L" " + of + L" " + std::to_wstring(count);
      WriteFooter(footer, text);
    }
  }

  // The slide's own footer box, named "FooterRight" (or, on a slide tagged "AddFooter", the
  // first shape tagged "Footer" = "right"); remembered as the model.
  Shape* FooterOf(Slide& slide) {
    steps_.Step([&] {
      if (GetSlideTag(slide, L"AddFooter", L"").empty()) return;
      Shapes& shapes = slide.Shapes();
      const int count = shapes.Count();
      for (int index = 1; index <= count; ++index) {
        Shape& shape = shapes.Item(index);
        if (fw::EqualsNoCase(GetShapeTag(shape, L"Footer", L""), L"right")) {
          shape.SetName(kFooterName);
          return;
        }
      }
    });
    Shape* footer = nullptr;
    if (!steps_.Step([&] { footer = &slide.Shapes().Item(std::wstring_view(kFooterName)); })) {
      return nullptr;
    }
    Remember(*footer);
    return footer;
  }

  void Remember(Shape& footer) {
    steps_.Step([&] { model_.top = RoundHalfToEven(footer.Top()); });
    steps_.Step([&] { model_.width = RoundHalfToEven(footer.Width()); });
    steps_.Step([&] { model_.height = RoundHalfToEven(footer.Height()); });
    steps_.Step([&] { model_.left = RoundHalfToEven(footer.Left()); });
    steps_.Step(
        [&] { model_.fontSize = RoundToInt16(footer.TextFrame().TextRange().Font().Size()); });
    steps_.Step([&] { model_.fontName = footer.TextFrame().TextRange().Font().Name(); });
  }

  // A right-aligned copy of the model on a slide without a footer box; false when nothing is
  // remembered yet. footer stays null when the box cannot be added.
  bool Copied(Slide& slide, Shape*& footer) {
    if (model_.width == 0 || model_.height == 0) return false;
    steps_.Step([&] {
      footer = &slide.Shapes().AddTextbox(
          1, static_cast<float>(model_.left), static_cast<float>(model_.top),
          static_cast<float>(model_.width), static_cast<float>(model_.height));
    });
    OnFooter(footer, [&](Shape& box) { box.SetName(kFooterName); });
    OnFooter(footer,
             [&](Shape& box) { box.TextFrame().TextRange().Font().SetSize(model_.fontSize); });
    OnFooter(footer,
             [&](Shape& box) { box.TextFrame().TextRange().Font().SetName(model_.fontName); });
    OnFooter(footer, [&](Shape& box) {
      box.TextFrame().TextRange().ParagraphFormat().SetAlignment(kAlignRight);
    });
    return true;
  }

  void WriteFooter(Shape* footer, const std::wstring& text) {
    OnFooter(footer, [&](Shape& box) { box.SetName(kFooterName); });
    OnFooter(footer, [&](Shape& box) { box.TextFrame().TextRange().SetText(text); });
    OnFooter(footer,
             [&](Shape& box) { box.TextFrame().TextRange().Font().SetName(model_.fontName); });
    OnFooter(footer,
             [&](Shape& box) { box.TextFrame().TextRange().Font().SetSize(model_.fontSize); });
  }

  // One step on the footer box; without a box the step fails and is logged.
  template <class F>
  void OnFooter(Shape* footer, F&& step) {
    steps_.Step([&] {
      if (footer == nullptr) throw VexError(kErrNoSuchItem, L"The slide has no footer box.");
      step(*footer);
    });
  }

  FormItemInfoCls& store_;
  Presentation& deck_;
  ProgressCaption& progress_;
  StepLog steps_;
  FooterModel model_;
};

}  // namespace

void FinishPresentation(FormItemInfoCls& store, RunLog& log, Presentation* deck,
                        ProgressCaption& progress) {
  if (deck == nullptr) {
    StepLog(log, kFinishProcedure)
        .Log(VexError(kErrNoPresentation, L"There is no presentation to finish."));
    return;
  }
  Finishing(store, log, *deck, progress).Run();
}

}  // namespace vex
