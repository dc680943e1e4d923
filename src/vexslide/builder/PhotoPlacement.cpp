// A photo in place of a placeholder: the classification, frame colour and frame text worked
// out from the placeholder's tags and the store, the framing job when the placeholder's text
// asks, then the picture inserted, outlined, stacked, renamed, linked and grouped.
#include "vexslide/builder/PhotoPlacement.h"

#include <cwctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/builder/PhotoRecord.h"
#include "vexslide/builder/PictureFiles.h"
#include "vexslide/builder/PlacementGeometry.h"
#include "vexslide/builder/ReturnLinks.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateBox.h"
#include "vexslide/framer/Pictrane.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/RunLog.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

constexpr std::wstring_view kProcedure = L"FormItemInfoCls::AddPhotoToSlide - ";
constexpr std::wstring_view kCardinalItem = L"CardinalDirectionsSecurityClassification";

// The placeholder's tags, box and text as read before it is deleted.
struct Placeholder {
  std::wstring lineColor;
  std::wstring lineWidth;
  std::wstring group;
  std::wstring zOrder;
  std::wstring text;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

using Photo = PhotoRecord;

struct Frame {
  std::wstring cls;
  std::wstring colour;
  std::wstring text;
};

using Target = PixelTarget;

constexpr std::wstring_view kRecord = L"a record";

Placeholder ReadPlaceholder(Shape& shape) {
  Placeholder p;
  p.lineColor = GetShapeTag(shape, L"LineColor", L"");
  p.lineWidth = GetShapeTag(shape, L"LineWidth", L"");
  p.group = GetShapeTag(shape, L"Group", L"");
  const TemplateBox box = ReadBox(shape);
  p.left = box.left;
  p.top = box.top;
  p.width = box.width;
  p.height = box.height;
  p.text = shape.TextFrame().TextRange().Text();
  return p;
}

// The Value of the form item of that name; the name itself when there is none.
std::wstring FormItemValueOr(const FormItemInfoCls& store, const std::wstring& name) {
  const std::int16_t found = store.FindFormItem(name);
  if (found == -1) return name;
  return RecordField(store.FormItems()[static_cast<std::size_t>(found)], 2, kRecord);
}

// Without a colour for the photo's class, the cardinal classification's colour (remembered for
// the photo) or the colour remembered for the photo earlier.
void TakeCardinalFrame(FormItemInfoCls& store, Shape& shape, const Photo& photo, Frame& frame) {
  const std::int16_t cardinal = store.FindFormItem(kCardinalItem);
  if (cardinal == -1) return;
  frame.cls = RecordField(store.FormItems()[static_cast<std::size_t>(cardinal)], 2, kRecord);
  frame.colour = GetShapeTag(shape, L"CardinalFrameColor", frame.cls);
  const std::wstring& d = store.Delimiter();
  if (!frame.colour.empty()) {
    store.FrameColors().push_back(photo.guid + d + frame.cls + d + frame.colour);
    frame.cls.clear();
    return;
  }
  frame.cls.clear();
  const FormItemInfoCls::TextList& entries = store.FrameColors();
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const std::vector<std::wstring> fields = SplitFields(entries[i], d);
    if (fields.empty() || fields[0] != photo.guid) continue;
    frame.cls = fields.size() > 1 ? fields[1] : std::wstring();
    frame.colour = fields.size() > 2 ? fields[2] : std::wstring();
  }
}

Frame ChooseFrame(FormItemInfoCls& store, Shape& shape, const Photo& photo) {
  Frame frame;
  frame.cls = photo.cls;
  frame.colour = GetShapeTag(shape, L"FrameColor", frame.cls);
  if (frame.colour.empty()) TakeCardinalFrame(store, shape, photo, frame);
  std::wstring left = GetShapeTag(shape, L"StampTxtLeft", L"");
  std::wstring right = GetShapeTag(shape, L"StampTxtRight", L"");
  if (!frame.cls.empty() && !left.empty() && !right.empty()) {
    left = FormItemValueOr(store, left);
    right = FormItemValueOr(store, right);
    frame.text = left + L"  " + frame.cls + L"  " + right;
  } else {
    frame.text = frame.cls;
  }
  return frame;
}

bool IsStrategyWord(std::wstring_view text) { return text == L"Crop" || text == L"Resize"; }

// Sets up and runs the framing job; the job's code, 0 when the framed image was written.
std::int32_t RunJob(Pictrane& job, const FormItemInfoCls& store, const Placeholder& box,
                    const Photo& photo, const Frame& frame, const Target& target,
                    const std::wstring& outputPath) {
  job.SetFrameText(frame.text);
  job.SetImageFilePathIn(photo.path);
  job.SetImageFilePathOut(outputPath);
  job.SetImageTargetHeight(std::to_wstring(target.height));
  job.SetImageTargetWidth(std::to_wstring(target.width));
  job.SetGraphicFilepathIn(BandGraphicPath(store));
  job.SetFrameBkgndColor(frame.colour);
  job.SetTopFrame_SizePct(frame.colour.empty() ? L"0" : L"4");
  job.SetBottomFrame_SizePct(frame.colour.empty() ? L"0" : L"1");
  if (IsStrategyWord(box.text)) job.SetScaleStrategy(box.text);
  return job.AddClassificationFrame();
}

// Frames the photo when the placeholder's text asks; true when the framed image was written.
// The box is fitted to the image in the fit geometry; the job's target may be cut to the box's
// ratio, target itself stays as it is for an unframed placement.
bool FramePhoto(std::unique_ptr<Pictrane>& job, FormItemInfoCls& store, StepLog& steps,
                Presentation& deck, Placeholder& box, const Photo& photo, const Frame& frame,
                const Target& target, const std::wstring& outputPath) {
  if (box.text.empty()) return false;
  if (box.width <= 0 || box.height <= 0) {
    LogUnframed(steps, L"The placeholder has no width or height");
    return false;
  }
  job = std::make_unique<Pictrane>(steps.Target(), deck.GetApplication().PrivateFolder());
  job->SetXMLText(box.text);
  Target jobTarget = target;
  if (job->GetScaleStrategy() == L"Crop" || IsStrategyWord(box.text)) {
    if (!CutToBox(jobTarget, photo.width, photo.height, box.width, box.height)) {
      LogUnframed(steps, L"The photo cut to the placeholder's ratio has no width or height");
      return false;
    }
  } else {
    FitToAspect(box.left, box.top, box.width, box.height,
                static_cast<double>(target.width) / target.height);
  }
  return RunJob(*job, store, box, photo, frame, jobTarget, outputPath) == 0;
}

// The leading decimal number of the text (blanks before it skipped); 0 without one.
float LeadingNumber(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::iswspace(text[at]) != 0) ++at;
  std::string number;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) {
    number += static_cast<char>(text[at++]);
  }
  bool point = false;
  bool digits = false;
  for (; at < text.size(); ++at) {
    const wchar_t c = text[at];
    if (c >= L'0' && c <= L'9') {
      digits = true;
    } else if (c == L'.' && !point) {
      point = true;
    } else {
      break;
    }
    number += static_cast<char>(c);
  }
  return digits ? std::stof(number) : 0.0F;
}

void Outline(StepLog& steps, Shape& picture, const Placeholder& box) {
  if (box.lineColor.empty()) return;
  (void)steps.Step([&] { picture.Line().ForeColor().SetRGB(ColorFromComponents(box.lineColor)); });
  (void)steps.Step([&] { picture.Line().SetVisible(true); });
  (void)steps.Step([&] {
    picture.Line().SetWeight(box.lineWidth.empty() ? 0.75F : LeadingNumber(box.lineWidth));
  });
}

// The slide's "SlideName" (the current template's name up to its first "." when it has none),
// the slide renamed after its id, and the return-link entry.
void Link(StepLog& steps, FormItemInfoCls& store, Slide& slide, Shape& picture,
          const Photo& photo) {
  const std::wstring& d = store.Delimiter();
  std::wstring names;
  (void)steps.Step([&] { names = picture.Name() + d; });
  (void)steps.Step([&] {
    ActionSetting action = picture.ActionSettings(1);
    action.SetAction(ActionSetting::kActionHyperlink);
    action.Hyperlink().SetSubAddress(photo.guid);
  });
  std::wstring slideName;
  (void)steps.Step([&] { slideName = GetSlideTag(slide, L"SlideName", L""); });
  if (slideName.empty()) {
    (void)steps.Step([&] {
      const std::wstring& current = steps.Target().CurrentTemplate();
      const std::size_t dot = current.find(L'.');
      if (dot == std::wstring::npos) {
        throw VexError(kErrBadArgument, L"The template name \"" + current + L"\" has no extension");
      }
      slideName = current.substr(0, dot);
    });
    (void)steps.Step([&] { slide.Tags().Add(L"SlideName", slideName); });
  }
  RegisterLinkSlide(steps, store, slide, 1, names);
}

// Inserts the framed image or, unframed, the photo file fitted to the target's ratio; null
// (the failure's description logged) when the insertion fails.
Shape* Insert(RunLog& log, Slide& slide, Placeholder& box, const Photo& photo, const Target& target,
              bool framed, const std::wstring& outputPath) {
  if (!framed) {
    FitToAspect(box.left, box.top, box.width, box.height,
                static_cast<double>(target.width) / target.height);
  }
  try {
    return &slide.Shapes().AddPicture(
        framed ? outputPath : photo.path, false, true, static_cast<float>(box.left),
        static_cast<float>(box.top), static_cast<float>(box.width), static_cast<float>(box.height));
  } catch (const VexError& error) {
    log.LogProcessError(error.Description());
  }
  return nullptr;
}

void Format(StepLog& steps, FormItemInfoCls& store, Slide& slide, Shape& picture,
            const Placeholder& box, const Photo& photo, bool link) {
  Outline(steps, picture, box);
  (void)steps.Step([&] { picture.ZOrder(box.zOrder.empty() ? 1 : ToInt16(box.zOrder)); });
  (void)steps.Step([&] { picture.SetName(std::to_wstring(picture.Id())); });
  if (link) Link(steps, store, slide, picture, photo);
  if (!box.group.empty()) {
    (void)steps.Step([&] { picture.Tags().Add(L"Group", box.group); });
  }
}

}  // namespace

bool AddPhotoToSlide(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                     Shape*& placeholder, std::int16_t photoIndex, bool link) {
  Placeholder box = ReadPlaceholder(*placeholder);
  const Photo photo = ReadPhotoRecord(store, photoIndex, PathRead::kAfterSize);
  const Frame frame = ChooseFrame(store, *placeholder, photo);
  box.zOrder = GetShapeTag(*placeholder, L"ZOrder", L"");
  placeholder->Delete();
  placeholder = nullptr;
  if (photo.width <= 0 || photo.height <= 0) return false;

  const std::wstring outputPath = FramedFilePath(deck, photo.path, std::to_wstring(photoIndex));
  Target target{photo.width, photo.height};
  EnlargeNarrow(target);
  StepLog steps(log, kProcedure, true);
  std::unique_ptr<Pictrane> job;
  const bool framed = FramePhoto(job, store, steps, deck, box, photo, frame, target, outputPath);

  bool result = false;
  if (Shape* picture = Insert(log, slide, box, photo, target, framed, outputPath)) {
    placeholder = picture;
    Format(steps, store, slide, *picture, box, photo, link);
    result = true;
  }
  // Only a job that ran can have made the file.
  if (job != nullptr) {
    (void)steps.Step([&] {
      slide.Shapes().HoldPictureFile(outputPath);
      DeleteFramedFile(outputPath);
    });
  }
  job.reset();
  return result;
}

}  // namespace vex
