// The registry of the shape library's persistent classes and the model's picture hooks.
#include "shapes/ShapeClasses.h"

#include "fw/core/RuntimeClass.h"
#include "model/ModelClasses.h"
#include "shapes/picture/Image.h"

void RegisterShapeClasses() {
  static const bool registered = [] {
    RegisterModelClasses();
    fw::RegisterRuntimeClass(kImage::classkImage);
    return true;
  }();
  (void)registered;
}
