// The check-box images the globals read at their creation: "chk1sm.bmp" (unchecked) and
// "chk2sm.bmp" (checked) of the images folder. They are bitmap shapes of the model, which lives
// above this library: the model installs the maker of its store (kGlobals::SetCheckBoxImagesMaker,
// model/shape/CheckBoxBitmaps.h). Without one the check boxes are not available.
#pragma once

class ContentFile;

class kCheckBoxImages {
 public:
  enum Which : int { kUnchecked = 0, kChecked = 1 };

  virtual ~kCheckBoxImages() = default;

  // Reads the image of the open bitmap file, unselectable; null when it cannot be read.
  virtual void Read(Which which, ContentFile& bitmapFile) = 0;
};
