// The evidence link branch of shape filling: the linked photo placed with its click link, or
// the linked custom image fitted into the template shape's box; a link naming neither takes
// the shape under the master delete rule.
#include <string>
#include <vector>

#include "vexslide/builder/PhotoPlacement.h"
#include "vexslide/builder/PictureBranches.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

constexpr std::wstring_view kCustomImage = L"a custom image";

// The custom image fitted into the box and sent to the back; true when it was inserted.
bool PlaceCustomImage(const FormItemInfoCls& store, RunLog& log, Slide& slide, Shape*& shape,
                      TemplateBox box, std::int16_t index) {
  shape->Delete();
  shape = nullptr;
  const FormItemInfoCls::Record& record = store.CustomImageItems()[static_cast<std::size_t>(index)];
  const std::wstring& path = RecordField(record, 3, kCustomImage);
  const std::int32_t width = ToInt32(RecordField(record, 1, kCustomImage));
  const std::int32_t height = ToInt32(RecordField(record, 2, kCustomImage));
  if (width <= 0 || height <= 0) return false;
  FitToAspect(box.left, box.top, box.width, box.height, static_cast<double>(width) / height);
  StepLog steps(log, L"FormItemInfoCls::UpdateShape - ", true);
  Shape* picture = nullptr;
  if (!steps.Step([&] {
        picture = &slide.Shapes().AddPicture(
            path, false, true, static_cast<float>(box.left), static_cast<float>(box.top),
            static_cast<float>(box.width), static_cast<float>(box.height));
      })) {
    return false;
  }
  shape = picture;
  (void)steps.Step([&] { picture->ZOrder(1); });
  return true;
}

}  // namespace

bool FillEvidenceLink(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                      Shape*& shape, const TemplateBox& box) {
  const std::wstring key = CurrentItemField(store, 5);
  if (const std::int16_t photo = store.FindPhoto(key); photo != -1) {
    return AddPhotoToSlide(store, log, deck, slide, shape, photo, true);
  }
  const std::int16_t image = store.FindCustomImage(key);
  if (image == -1) {
    ApplyMasterDelete(*shape);
    shape->Delete();
    shape = nullptr;
    return false;
  }
  return PlaceCustomImage(store, log, slide, shape, box, image);
}

}  // namespace vex
