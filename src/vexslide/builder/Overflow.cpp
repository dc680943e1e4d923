// The overflow check of one filled shape: text that does not fit continues on copies of its
// slide or on slides from a continuation template, the overflow-slide rule moves a whole text
// to a slide of its own, and a table gets its room for the table split.
#include "vexslide/builder/Overflow.h"

#include <functional>
#include <string>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "vexslide/builder/StepLog.h"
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
#include "vexslide/store/RunLog.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

constexpr std::int32_t kBlue = 255 * 65536;

// The shape's continuation tags and the slide's "SlideID".
struct OverflowTags {
  std::wstring contOverFlow;
  std::wstring overFlowTo;
  std::wstring overFlowMsg;
  std::wstring overFlowTitle;
  std::wstring overFlowShape;
  std::wstring slideId;
};

// What one check works with.
struct Check {
  FormItemInfoCls& store;
  Presentation& deck;
  Slide& slide;
  ProgressCaption& progress;
  RunLog& log;
  bool templateSlide;
  std::int16_t returnSlide;
  OverflowTags tags;
  std::wstring shapeName;
  StepLog steps;
};

OverflowTags ReadTags(Shape& shape, Slide& slide) {
  OverflowTags tags;
  tags.contOverFlow = GetShapeTag(shape, L"ContOverFlow", L"");
  tags.overFlowTo = GetShapeTag(shape, L"OverFlowTo", L"");
  tags.overFlowMsg = GetShapeTag(shape, L"OverFlowMsg", L"");
  tags.overFlowTitle = GetShapeTag(shape, L"OverFlowTitle", L"");
  tags.overFlowShape = GetShapeTag(shape, L"OverFlowShape", L"");
  tags.slideId = GetSlideTag(slide, L"SlideID", L"");
  return tags;
}

const std::wstring& ReceiverName(const Check& check) {
  return check.tags.overFlowShape.empty() ? check.shapeName : check.tags.overFlowShape;
}

// A sub-address that binds a jump to the slide.
std::wstring LinkText(const Slide& slide) {
  return std::to_wstring(slide.SlideID()) + L"," + std::to_wstring(slide.SlideIndex()) + L"," +
         slide.Name();
}

// The sub-address of a "Return" button: the slide of that number, or the number as text when
// the deck has no such slide.
std::wstring ReturnLinkText(Presentation& deck, std::int16_t slideNumber) {
  Slides& slides = deck.GetSlides();
  if (slideNumber >= 1 && slideNumber <= slides.Count()) return LinkText(slides.Item(slideNumber));
  return std::to_wstring(slideNumber);
}

// The stored-form path of a template the tags name: a plain name in the template folder, a
// missing X.ppt taken as X.pptx. kErrFileNotFound for a name that leaves the folder.
std::wstring TemplateFile(const FormItemInfoCls& store, const std::wstring& name) {
  std::wstring path = store.TemplatePath() + L"\\" + name;
  if (name.empty() || !IsPlainTemplateName(name)) {
    throw VexError(kErrFileNotFound, L"Could not find template (" + path + L").");
  }
  if (!FileUtil::FileExists(path) && name.ends_with(L".ppt")) path += L"x";
  return path;
}

// The slides of a continuation or overflow template inserted right behind `after`, in order,
// and the shape on the first of them that takes the text: the first of `receivers` found.
// Without one the inserted slides are taken out again and `receiver` is null.
struct Inserted {
  std::vector<Slide*> slides;
  Shape* receiver = nullptr;
};

Inserted InsertBehind(Presentation& deck, Slide& after, const std::wstring& path,
                      std::initializer_list<std::wstring_view> receivers) {
  Slides& slides = deck.GetSlides();
  const int index = after.SlideIndex();
  const int before = slides.Count();
  slides.InsertFromFile(path, index, 1, -1);
  Inserted inserted;
  for (int i = index + 1; i <= index + slides.Count() - before; ++i) {
    inserted.slides.push_back(&slides.Item(i));
  }
  if (inserted.slides.empty()) {
    throw VexError(kErrNoSuchItem, L"The template " + path + L" has no slide.");
  }
  for (std::wstring_view name : receivers) {
    inserted.receiver = inserted.slides.front()->Shapes().Find(name);
    if (inserted.receiver != nullptr) return inserted;
  }
  for (Slide* slide : inserted.slides) slide->Delete();
  inserted.slides.clear();
  return inserted;
}

void MarkContinuation(Slide& slide) {
  Tags& tags = slide.Tags();
  tags.Add(L"Duplicate", L"Duplicate");
  tags.Add(L"CheckOverFlow", L"No");
  tags.Add(L"Page", L"1");
}

// A copy's tags outside the template pass: the duplicate marks and its page one higher.
void MarkCopy(Slide& copy) {
  Tags& tags = copy.Tags();
  tags.Add(L"Duplicate", L"Duplicate");
  tags.Add(L"CheckOverFlow", L"No");
  const std::wstring page = GetSlideTag(copy, L"Page", L"");
  tags.Add(L"Page",
           page.empty() ? std::wstring(L"1") : std::to_wstring(AddInt16(ToInt16(page), 1)));
}

void PrepareReturn(Check& check, Slide& slide) {
  check.steps.Step([&] {
    Shape& button = slide.Shapes().Item(L"Return");
    button.ActionSettings(1).Hyperlink().SetSubAddress(
        ReturnLinkText(check.deck, check.returnSlide));
    if (!check.tags.slideId.empty()) {
      const std::wstring start = LanguageText(check.store, L"406", L"Return to ");
      button.TextFrame().TextRange().SetText(start + check.tags.slideId + L" Slide");
    }
    button.SetName(L"SkipMe");
  });
}

void PrepareTitle(Check& check, Slide& slide) {
  check.steps.Step([&] {
    Shape& title = slide.Shapes().Item(L"OverflowTitle");
    if (!check.tags.overFlowTitle.empty()) {
      title.TextFrame().TextRange().SetText(check.tags.overFlowTitle);
    }
    title.SetName(L"SkipMe");
  });
}

// The next piece as a copy of the current piece's slide right behind it, made after cut();
// null (logged, nothing cut) when that slide has no receiving shape.
Shape* NextCopy(Check& check, Shape& current, const std::function<void()>& cut) {
  if (current.Owner().Shapes().Find(ReceiverName(check)) == nullptr) {
    check.steps.Log(VexError(kErrNoSuchItem, L"The slide has no shape named " +
                                                 ReceiverName(check) + L" to continue in."));
    return nullptr;
  }
  cut();
  AddDuplicates(check.store, 1);
  Slide& copy = current.Owner().Duplicate();
  if (!check.templateSlide) MarkCopy(copy);
  current.Tags().Add(L"Skip", L"Skip");
  return copy.Shapes().Find(ReceiverName(check));
}

// The next piece on slides of the continuation template inserted right behind the current
// piece's slide, cut() once the receiving shape is found; null (logged, nothing cut, the
// inserted slides taken out again) when the template gives none.
Shape* NextFromTemplate(Check& check, Shape& current, const std::function<void()>& cut) {
  current.Tags().Add(L"Skip", L"Skip");
  check.steps.Arm();
  Slide& own = current.Owner();
  Inserted inserted;
  if (!check.steps.Step([&] {
        inserted = InsertBehind(check.deck, own, TemplateFile(check.store, check.tags.contOverFlow),
                                {ReceiverName(check), L"Overflow"});
      })) {
    return nullptr;
  }
  Shape* receiver = inserted.receiver;
  if (receiver == nullptr) {
    check.steps.Log(VexError(kErrNoSuchItem, L"The continuation slide has no shape named " +
                                                 ReceiverName(check) +
                                                 L" or Overflow; the text stays."));
    return nullptr;
  }
  check.steps.Step(
      [&] { own.Shapes().Item(L"ContTo").TextFrame().TextRange().Font().Color().SetRGB(kBlue); });
  check.steps.Step([&] {
    own.Shapes().Item(L"ContTo").ActionSettings(1).Hyperlink().SetSubAddress(
        LinkText(*inserted.slides.front()));
  });
  check.steps.Step([&] {
    AddDuplicates(check.store, inserted.slides.size());
    for (Slide* slide : inserted.slides) MarkContinuation(*slide);
  });
  PrepareReturn(check, *inserted.slides.back());
  PrepareTitle(check, *inserted.slides.back());
  cut();
  return receiver;
}

// Removes the text from character `keep` on, the break before it included.
void CutAfter(TextFrame& frame, int keep) {
  TextRange whole = frame.TextRange();
  TextRange(frame.Host(), keep, whole.Length() - keep).Delete();
}

// Continues the text piece by piece until a piece holds the rest; the last piece.
Shape* ContinueText(Check& check, Shape& first) {
  const std::wstring caption = LanguageText(check.store, L"301", L"Fixing Overflow...");
  Shape* current = &first;
  for (;;) {
    TextFrame frame = current->TextFrame();
    const TextFrame::LineFit fit = frame.FitLines(current->Height());
    if (fit.all) break;
    check.progress.SetCaption(caption);
    const std::wstring text = frame.TextRange().Text();
    if (fit.chars <= 0 || static_cast<std::size_t>(fit.chars) >= text.size()) break;
    const std::wstring rest = fw::Trim(std::wstring_view(text).substr(fit.chars));
    if (rest.empty()) {
      CutAfter(frame, fit.chars);
      break;
    }
    const auto cut = [&] { CutAfter(frame, fit.chars); };
    Shape* next = check.tags.contOverFlow.empty() ? NextCopy(check, *current, cut)
                                                  : NextFromTemplate(check, *current, cut);
    if (next == nullptr) break;
    next->TextFrame().TextRange().SetText(rest);
    current = next;
  }
  return current;
}

// The whole text moves to a slide of the "OverFlowTo" template; the shape shows the link
// message. The shape gives up its text only once the overflow slide and its receiving shape
// exist: a template that cannot be inserted fails to the caller and one without the receiving
// shape is taken out again (logged), the text staying where it was either way.
void OverflowSlide(Check& check, Shape& shape, const std::wstring& text) {
  Slide& own = shape.Owner();
  const Inserted inserted = InsertBehind(
      check.deck, own, TemplateFile(check.store, check.tags.overFlowTo), {ReceiverName(check)});
  Shape* receiver = inserted.receiver;
  if (receiver == nullptr) {
    check.steps.Arm();
    check.steps.Log(VexError(kErrNoSuchItem, L"The overflow slide has no shape named " +
                                                 ReceiverName(check) + L"; the text stays."));
    return;
  }
  own.Tags().Delete(L"SlideNum");
  TextRange message = shape.TextFrame().TextRange();
  message.SetText(check.tags.overFlowMsg);
  message.Font().SetBold(true);
  message.Font().Color().SetRGB(kBlue);
  shape.ActionSettings(1).Hyperlink().SetSubAddress(LinkText(*inserted.slides.front()));
  check.steps.Arm();
  PrepareReturn(check, *inserted.slides.back());
  PrepareTitle(check, *inserted.slides.back());
  check.steps.Step([&] {
    for (Slide* slide : inserted.slides) MarkContinuation(*slide);
    AddDuplicates(check.store, inserted.slides.size());
  });
  check.steps.Step([&] {
    receiver->TextFrame().TextRange().SetText(text);
    FixOverFlow(check.store, check.log, check.deck, check.slide, receiver, check.progress, 0, 0,
                false, check.returnSlide);
  });
}

void TextRule(Check& check, Shape& shape, const std::wstring& text) {
  Shape* current = &shape;
  Slide* last = &shape.Owner();
  if (shape.TextFrame().FitLines(shape.Height()).all) {
    // It fits: only the tag and the marker's removal below.
  } else if (!check.tags.overFlowTo.empty()) {
    OverflowSlide(check, shape, text);
    current = nullptr;
  } else {
    current = ContinueText(check, shape);
    last = &current->Owner();
  }
  if (current != nullptr) current->Tags().Add(L"Skip", L"Skip");
  check.steps.Arm();
  check.steps.Step([&] { last->Shapes().Item(L"ContTo").Delete(); });
}

// The room below a table's top: down to the lowest shape's top less its height when that lies
// below the table, else down to the page's bottom.
std::int32_t TableRoom(Slide& slide, Shape& table, std::int16_t maxTop, std::int16_t maxTopHeight) {
  const float top = table.Top();
  const std::int16_t limit = AddInt16(maxTop, static_cast<std::int16_t>(-maxTopHeight));
  double room = 0;
  if (static_cast<float>(maxTop) != top && limit - top > 0) {
    room = limit - top;
  } else {
    room = slide.Master().Height() - top;
  }
  return RoundHalfToEven(room);
}

}  // namespace

void FixOverFlow(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                 Shape*& shape, ProgressCaption& progress, std::int16_t maxTop,
                 std::int16_t maxTopHeight, bool templateSlide, std::int16_t returnSlide) {
  if (shape == nullptr) return;
  Shape& examined = *shape;
  Check check{store,
              deck,
              slide,
              progress,
              log,
              templateSlide,
              returnSlide,
              ReadTags(examined, slide),
              examined.Name(),
              StepLog(log, kFixOverflowProcedure)};
  // The overflow slide's own check continues its text but never moves it on to a further
  // overflow slide, so a template whose receiving shape names an overflow template again ends.
  if (!templateSlide) check.tags.overFlowTo.clear();
  if (examined.HasTextFrame()) {
    const std::wstring text = examined.TextFrame().TextRange().Text();
    if (!text.empty()) TextRule(check, examined, text);
  } else if (examined.Type() == kShapeTable) {
    FixTableOverFlow(store, log, examined, TableRoom(slide, examined, maxTop, maxTopHeight));
  }
  shape = nullptr;
}

}  // namespace vex
