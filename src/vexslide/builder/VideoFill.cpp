// The video branch of shape filling: the item's video in place of the template shape on the
// same slide, shrunk evenly into the shape's box when it is larger (a box without width or
// height leaves its size, logged), in front, playing as the slide is shown.
#include <algorithm>
#include <string>

#include "vexslide/builder/PictureBranches.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/ooxml/AnimationSettings.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RecordField.h"

namespace vex {

namespace {

// One factor for both sides when the media is wider or taller than the box; a box without
// width or height is logged and the media keeps its size.
void ScaleIntoBox(RunLog& log, Shape& media, const TemplateBox& box, const std::wstring& path) {
  if (box.width <= 0 || box.height <= 0) {
    StepLog(log, L"FormItemInfoCls::UpdateShape - ")
        .Log(VexError(kErrBadArgument, L"The shape has no width or height; the video " + path +
                                           L" keeps its size."));
    return;
  }
  const std::int32_t width = RoundToInt32(media.Width());
  const std::int32_t height = RoundToInt32(media.Height());
  if (width <= box.width && height <= box.height) return;
  const double factor =
      std::min(static_cast<double>(box.width) / width, static_cast<double>(box.height) / height);
  media.ScaleWidth(static_cast<float>(factor), true, 0);
  media.ScaleHeight(static_cast<float>(factor), true, 0);
}

}  // namespace

bool FillVideo(FormItemInfoCls& store, RunLog& log, Presentation&, Slide& slide, Shape*& shape,
               const TemplateBox& box) {
  const std::wstring path = CurrentItemField(store, 2);
  shape->Delete();
  shape = nullptr;
  Shape& media = slide.Shapes().AddMediaObject(path, static_cast<float>(box.left),
                                               static_cast<float>(box.top));
  shape = &media;
  ScaleIntoBox(log, media, box, path);
  media.ZOrder(0);
  vex::AnimationSettings animation = media.AnimationSettings();
  animation.PlaySettings().SetPlayOnEntry(true);
  animation.SetAdvanceMode(kAdvanceOnTime);
  animation.SetAdvanceTime(0);
  return false;
}

}  // namespace vex
