// A photo in place of a report page's placeholder: the frame colour by class (or the cardinal
// classification's colour), the framing job when the placeholder's text holds one, then the
// picture inserted behind the text, the placeholder deleted and the framed file removed.
#include "vexslide/report/PhotoToWord.h"

#include <exception>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/builder/PhotoRecord.h"
#include "vexslide/builder/PictureFiles.h"
#include "vexslide/builder/PlacementGeometry.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateBox.h"
#include "vexslide/framer/Pictrane.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/report/PhotoReport.h"
#include "vexslide/report/ReportText.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/RunLog.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

constexpr std::wstring_view kProcedure = L"FormItemInfoCls::AddPhotoToWord - ";
constexpr std::wstring_view kCardinalItem = L"CardinalDirectionsSecurityClassification";
constexpr std::wstring_view kRecord = L"a record";
constexpr std::wstring_view kNoMatchColour = L"255, 0, 0";

// The placeholder's box in whole points and its job text.
struct Placeholder : TemplateBox {
  std::wstring text;
};

using Photo = PhotoRecord;

struct Frame {
  std::wstring cls;
  std::wstring colour;
};

using Target = PixelTarget;

double Ratio(const Target& target) { return static_cast<double>(target.width) / target.height; }

Placeholder ReadPlaceholder(word::Shape& shape) {
  Placeholder box;
  static_cast<TemplateBox&>(box) = ReadBox(shape);
  box.text = shape.TextFrame().TextRange().Text();
  return box;
}

// The colour setting of the first level pattern found in the class.
std::wstring ClassColour(const FormItemInfoCls& store, std::wstring_view cls) {
  static const std::wregex kUnclass = CompilePattern(L"Unclass*");
  static const std::wregex kConfidential = CompilePattern(L"Confidential*");
  static const std::wregex kSecret = CompilePattern(L"Secret*");
  if (FirstMatch(kUnclass, cls)) return store.UnclassColor();
  if (FirstMatch(kConfidential, cls)) return store.ConfidentialColor();
  if (FirstMatch(kSecret, cls)) return store.SecretColor();
  return std::wstring(kNoMatchColour);
}

// Without a colour for the class: the cardinal classification's colour from the placeholder's
// "Name=Value" lines (remembered for the photo), else the colour remembered for it earlier.
void TakeCardinalFrame(FormItemInfoCls& store, const word::Shape& shape, const Photo& photo,
                       Frame& frame) {
  const std::int16_t cardinal = store.FindFormItem(kCardinalItem);
  if (cardinal == -1) return;
  frame.cls = RecordField(store.FormItems()[static_cast<std::size_t>(cardinal)], 2, kRecord);
  frame.colour =
      MatchTag(NameValueLines(shape.AlternativeText()), L"CardinalFrameColor", frame.cls);
  const std::wstring& d = store.Delimiter();
  if (!frame.colour.empty()) {
    store.FrameColors().push_back(photo.guid + d + frame.cls + d + frame.colour);
    frame.cls.clear();
    return;
  }
  frame.cls.clear();
  const FormItemInfoCls::TextList& entries = store.FrameColors();
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const std::vector<std::wstring> fields = SplitAll(entries[i], d);
    if (RecordField(fields, 0, L"a frame colour entry") != photo.guid) continue;
    frame.cls = RecordField(fields, 1, L"a frame colour entry");
    frame.colour = RecordField(fields, 2, L"a frame colour entry");
  }
}

Frame ChooseFrame(FormItemInfoCls& store, const word::Shape& shape, const Photo& photo) {
  Frame frame{photo.cls, ClassColour(store, photo.cls)};
  if (frame.colour.empty()) TakeCardinalFrame(store, shape, photo, frame);
  return frame;
}

// The top band size for the target's shape, written with a decimal point.
std::wstring TopBandSize(const Target& target) {
  const double q = static_cast<double>(target.height) / target.width;
  if (q < 0.2) return L"15";
  if (q <= 0.45) return L"8";
  return L"4.5";
}

// The job's settings in their order, then the run; the job's code, -1 without a colour.
std::int32_t RunJob(Pictrane& job, const FormItemInfoCls& store, const Photo& photo,
                    const Frame& frame, const Target& target, std::wstring_view topSize,
                    const std::wstring& outputPath) {
  job.SetFrameText(frame.cls);
  job.SetImageFilePathIn(photo.path);
  job.SetImageFilePathOut(outputPath);
  job.SetImageTargetHeight(std::to_wstring(target.height));
  job.SetImageTargetWidth(std::to_wstring(target.width));
  job.SetGraphicFilepathIn(BandGraphicPath(store));
  job.SetFrameBkgndColor(frame.colour);
  job.SetTopFrame_SizePct(topSize);
  job.SetBottomFrame_SizePct(L"1");
  const std::int32_t code = job.AddClassificationFrame();
  return frame.colour.empty() ? -1 : code;
}

// The picture file to insert and whether the box is still to be fitted to it.
struct Insertion {
  std::wstring file;
  bool fit = true;
  bool removeOutput = true;  // the job's output file is deleted afterwards
};

// Runs the placeholder's job: the crop geometry cuts the target to the box, otherwise the box
// is fitted to the target and the top band sized by its shape. A placeholder without width or
// height gets the photo itself in a box completed from the photo, without a job.
Insertion FramePhoto(FormItemInfoCls& store, StepLog& steps, word::Document& wrdDoc,
                     Placeholder& box, const Photo& photo, const Frame& frame, Target& target,
                     const std::wstring& outputPath) {
  Insertion unframed{photo.path, true, true};
  if (box.width <= 0 || box.height <= 0) {
    LogUnframed(steps, L"The placeholder has no width or height");
    CompleteBox(box, photo.width, photo.height);
    return Insertion{photo.path, false, false};
  }
  if (box.text.empty()) return unframed;
  Pictrane job(steps.Target(), wrdDoc.GetApplication().PrivateFolder());
  job.SetXMLText(box.text);
  std::wstring topSize = L"4.5";
  if (job.GetScaleStrategy() == L"Crop") {
    if (!CutToBox(target, photo.width, photo.height, box.width, box.height)) {
      LogUnframed(steps, L"The photo cut to the placeholder's ratio has no width or height");
      return Insertion{photo.path, true, false};
    }
  } else {
    topSize = TopBandSize(target);
    FitToAspect(box.left, box.top, box.width, box.height, Ratio(target));
  }
  if (RunJob(job, store, photo, frame, target, topSize, outputPath) != 0) return unframed;
  return Insertion{outputPath, false, true};
}

// Runs a trapped step; the first failure's description is kept for the closing line.
template <class F>
bool Trapped(StepLog& steps, std::wstring& failure, F&& step) {
  return steps.Step([&] {
    try {
      step();
    } catch (const std::exception& error) {
      if (failure.empty()) failure = FailureDescription(error);
      throw;
    }
  });
}

// The stacking runs also when the insertion failed, and then fails itself.
void SendToBack(word::Shape* picture) { RequireShape(picture, L"the picture").ZOrder(1); }

// Inserts the framed image or the photo file itself fitted to the target, behind the text, and
// deletes the placeholder; true when all three steps succeeded.
bool PlacePicture(RunLog& log, StepLog& steps, word::Document& wrdDoc, word::Shape& placeholder,
                  const word::Range& anchor, Placeholder& box, const Target& target,
                  const Insertion& insertion) {
  std::wstring failure;
  word::Shape* picture = nullptr;
  bool ok = Trapped(steps, failure, [&] {
    if (insertion.fit) FitToAspect(box.left, box.top, box.width, box.height, Ratio(target));
    picture = &wrdDoc.GetShapes().AddPicture(
        insertion.file, false, true, static_cast<float>(box.left), static_cast<float>(box.top),
        static_cast<float>(box.width), static_cast<float>(box.height), anchor);
    // The box was measured in the placeholder's frames.
    picture->TakePositionFrames(placeholder);
  });
  ok = Trapped(steps, failure, [&] { SendToBack(picture); }) && ok;
  ok = Trapped(steps, failure, [&] { placeholder.Delete(); }) && ok;
  if (!ok) log.LogProcessError(failure);
  return ok;
}

}  // namespace

bool AddPhotoToWord(FormItemInfoCls& store, RunLog& log, word::Document& wrdDoc,
                    word::Shape& placeholder, std::int16_t photoIndex) {
  Placeholder box = ReadPlaceholder(placeholder);
  const word::Range anchor = placeholder.Anchor();
  const Photo photo = ReadPhotoRecord(store, photoIndex, PathRead::kFirst);
  const Frame frame = ChooseFrame(store, placeholder, photo);
  if (photo.width <= 0 || photo.height <= 0) return false;

  const std::wstring outputPath =
      FramedFilePath(wrdDoc.GetApplication(), photo.path, std::to_wstring(photoIndex));
  Target target{photo.width, photo.height};
  EnlargeNarrow(target);
  StepLog steps(log, kProcedure, true);
  const Insertion insertion =
      FramePhoto(store, steps, wrdDoc, box, photo, frame, target, outputPath);
  const bool placed = PlacePicture(log, steps, wrdDoc, placeholder, anchor, box, target, insertion);
  // A placement given up before the job has said so already and wrote nothing.
  if (insertion.removeOutput) {
    (void)steps.Step([&] {
      wrdDoc.GetShapes().HoldPictureFile(outputPath);
      DeleteFramedFile(outputPath, true);
    });
  }
  return placed;
}

}  // namespace vex
