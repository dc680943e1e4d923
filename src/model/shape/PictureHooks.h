// What the model asks of the picture shape, which lives in the shape library above it. The
// shape library installs the answers (RegisterShapeClasses); until then pasted bitmaps and the
// refit of pasted pictures answer "not available".
#pragma once

#include <memory>
#include <string>

#include "foundation/GlobalBlock.h"

class kShape;
class SDC;

struct PictureHooks {
  // A picture of the packed bitmap at natural size on the context, centred on (0, 0); null
  // with the error text when it cannot be made.
  std::unique_ptr<kShape> (*fromDib)(const GlobalBlock& packedDib, SDC& dc,
                                     std::wstring& error) = nullptr;
  // A pasted picture takes its image's pixel size on the context.
  void (*refit)(kShape& picture, SDC& dc) = nullptr;

  static PictureHooks& Get();
};
