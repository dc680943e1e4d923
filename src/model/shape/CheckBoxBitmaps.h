// The globals' check-box images as bitmap shapes (settings/CheckBoxImages.h): the model's store,
// which the globals fill at their creation once InstallModelHooks has installed its maker.
#pragma once

#include <memory>

#include "settings/CheckBoxImages.h"

class kBM;
class kGlobals;

class kCheckBoxBitmaps : public kCheckBoxImages {
 public:
  void Read(Which which, ContentFile& bitmapFile) override;

  // The globals' store; null when the images folder is unknown or no maker was installed.
  [[nodiscard]] static const kCheckBoxBitmaps* Of(const kGlobals& globals);

  // Null when the image is missing or does not read.
  std::shared_ptr<kBM> checkBoxUnchecked;
  std::shared_ptr<kBM> checkBoxChecked;
};
