// The globals' check-box images as bitmap shapes.
#include "model/shape/CheckBoxBitmaps.h"

#include "model/shape/BM.h"
#include "settings/Globals.h"

// Stores each image in the slot its kind selects, any kind but kChecked going to the unchecked
// one; Of yields null for another store type.
void kCheckBoxBitmaps::Read(Which which, ContentFile& bitmapFile) {
  (which == kChecked ? checkBoxChecked : checkBoxUnchecked) = kBM::ReadUnselectable(bitmapFile);
}

const kCheckBoxBitmaps* kCheckBoxBitmaps::Of(const kGlobals& globals) {
  return dynamic_cast<const kCheckBoxBitmaps*>(globals.checkBoxImages.get());
}
