// Rules of the template slides shared by the builder passes.
#include "vexslide/builder/TemplateRules.h"

#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"

namespace vex {

std::int16_t TemplateSlideNumber(const FormItemInfoCls& store, Presentation& deck) {
  return ToInt16Count(deck.GetSlides().Count() - store.GetNumOfDuplicates());
}

}  // namespace vex
