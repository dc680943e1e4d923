// The return links of an added photo or video slide: the registered hotspots that name the
// slide are pointed at it, and its return buttons back at the hotspots' slides.
#include "vexslide/builder/ReturnLinks.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/ooxml/ActionSetting.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"

namespace vex {

namespace {

constexpr std::wstring_view kEntry = L"a return link entry";

std::wstring SlideLinkText(const Slide& slide) {
  return std::to_wstring(slide.SlideID()) + L",000,No Title";
}

// One call's working state: the new slide and the step handling.
class ReturnLinker {
 public:
  ReturnLinker(FormItemInfoCls& store, RunLog& log, Presentation& deck)
      : store_(store), deck_(deck), steps_(log, L"", true) {}

  bool Run(std::int32_t slideIndex) {
    if (!steps_.Step([&] {
          target_ = &deck_.GetSlides().Item(slideIndex);
          targetName_ = target_->Name();
        })) {
      return false;
    }
    const FormItemInfoCls::TextList& entries = store_.ReturnLinks();
    for (std::size_t i = entries.size(); i-- > 1;) VisitEntry(entries[i]);
    return result_;
  }

 private:
  void VisitEntry(const std::wstring& entry) {
    std::vector<std::wstring> fields;
    std::int16_t count = 0;
    Slide* linkSlide = nullptr;
    const bool found = steps_.Step([&] {
      fields = SplitFields(entry, store_.Delimiter());
      count = ToInt16(RecordField(fields, 0, kEntry));
      linkSlide = &deck_.GetSlides().Item(RecordField(fields, 1, kEntry));
    });
    if (!found) return;
    for (std::int16_t j = 1; j <= count; ++j) {
      Shape* hotspot = nullptr;
      if (!steps_.Step([&] {
            hotspot = &linkSlide->Shapes().Item(
                RecordField(fields, static_cast<std::size_t>(j) + 1, kEntry));
          })) {
        continue;
      }
      std::wstring subAddress;
      steps_.Step([&] { subAddress = hotspot->ActionSettings(1).Hyperlink().SubAddress(); });
      if (subAddress.empty() || subAddress != targetName_) continue;
      steps_.Step(
          [&] { hotspot->ActionSettings(1).Hyperlink().SetSubAddress(SlideLinkText(*target_)); });
      LinkBack(*linkSlide);
    }
  }

  // "ReturnToDiagram" when free, else the first free numbered button.
  void LinkBack(Slide& linkSlide) {
    std::wstring returnText;
    steps_.Step([&] { returnText = SlideLinkText(linkSlide); });
    Shape* button = nullptr;
    std::wstring subAddress;
    steps_.Step([&] { button = &target_->Shapes().Item(L"ReturnToDiagram"); });
    steps_.Step([&] {
      subAddress =
          RequireShape(button, L"shape ReturnToDiagram").ActionSettings(1).Hyperlink().SubAddress();
    });
    if (subAddress.empty()) {
      SetButton(button, L"ReturnToDiagram", returnText, linkSlide);
      return;
    }
    for (const std::wstring_view name : std::span(kReturnButtons).subspan(1)) {
      Shape* numbered = nullptr;
      if (!steps_.Step([&] { numbered = &target_->Shapes().Item(name); })) continue;
      bool free = false;
      steps_.Step([&] { free = numbered->ActionSettings(1).Hyperlink().SubAddress().empty(); });
      if (!free) continue;
      SetButton(numbered, name, returnText, linkSlide);
      return;
    }
  }

  void SetButton(Shape* button, std::wstring_view name, const std::wstring& returnText,
                 Slide& linkSlide) {
    steps_.Step([&] {
      RequireShape(button, L"shape " + std::wstring(name))
          .ActionSettings(1)
          .SetAction(ActionSetting::kActionHyperlink);
    });
    steps_.Step([&] {
      RequireShape(button, L"shape " + std::wstring(name))
          .ActionSettings(1)
          .Hyperlink()
          .SetSubAddress(returnText);
    });
    steps_.Step([&] {
      Shape& shape = RequireShape(button, L"shape " + std::wstring(name));
      const std::wstring label = LanguageText(store_, L"406", L"Return to slide");
      shape.TextFrame().TextRange().SetText(label + L"  " +
                                            std::to_wstring(linkSlide.SlideIndex()));
    });
    result_ = true;
  }

  FormItemInfoCls& store_;
  Presentation& deck_;
  StepLog steps_;
  Slide* target_ = nullptr;
  std::wstring targetName_;
  bool result_ = false;
};

}  // namespace

bool AddReturnLinks(FormItemInfoCls& store, RunLog& log, Presentation& deck,
                    std::int32_t slideIndex) {
  return ReturnLinker(store, log, deck).Run(slideIndex);
}

void RegisterLinkSlide(StepLog& steps, FormItemInfoCls& store, Slide& slide, std::int32_t count,
                       const std::wstring& names) {
  (void)steps.Step([&] { slide.SetName(L"LinkSlide" + std::to_wstring(slide.SlideID())); });
  (void)steps.Step([&] {
    const std::wstring& d = store.Delimiter();
    store.ReturnLinks().push_back(std::to_wstring(count) + d + slide.Name() + d + names);
  });
}

}  // namespace vex
