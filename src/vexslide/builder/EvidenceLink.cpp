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
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

const std::wstring& FieldOf(const std::vector<std::wstring>& fields, std::size_t index,
                            const wchar_t* what) {
  if (index >= fields.size()) {
    throw VexError(kErrNoSuchItem,
                   L"Subscript out of range: field " + std::to_wstring(index) + L" of " + what);
  }
  return fields[index];
}

// The custom image fitted into the box and sent to the back; true when it was inserted.
bool PlaceCustomImage(const FormItemInfoCls& store, RunLog& log, Slide& slide, Shape*& shape,
                      TemplateBox box, std::int16_t index) {
  shape->Delete();
  shape = nullptr;
  const FormItemInfoCls::Record& record = store.CustomImageItems()[static_cast<std::size_t>(index)];
  const std::wstring& path = FieldOf(record, 3, L"a custom image");
  const std::int32_t width = ToInt32(FieldOf(record, 1, L"a custom image"));
  const std::int32_t height = ToInt32(FieldOf(record, 2, L"a custom image"));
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
  const std::wstring key = FieldOf(store.CurrentFormItem(), 5, L"the current form item");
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
