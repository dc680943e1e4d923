// The registry of the model's persistent classes.
#include "model/ModelClasses.h"

#include "fw/core/RuntimeClass.h"
#include "model/BaseStyle.h"
#include "model/Rect.h"
#include "model/Shape.h"
#include "model/ShapePath.h"
#include "model/StyleAnnot.h"
#include "model/StyleCmd.h"
#include "model/StyleDrwMod.h"
#include "model/StyleFill.h"
#include "model/StyleLine.h"
#include "model/StyleText.h"

void RegisterModelClasses() {
  // A function-local static: after the first call only its guard is tested.
  static const bool registered = [] {
    // One line per persistent class of the model.
    fw::RegisterRuntimeClass(kBaseStyle::classkBaseStyle);
    fw::RegisterRuntimeClass(kRect::classkRect);
    fw::RegisterRuntimeClass(kShape::classkShape);
    fw::RegisterRuntimeClass(kShapePath::classkShapePath);
    fw::RegisterRuntimeClass(ksDrwMod::classksDrwMod);
    fw::RegisterRuntimeClass(ksAnnot::classksAnnot);
    fw::RegisterRuntimeClass(ksCmd::classksCmd);
    fw::RegisterRuntimeClass(ksLn::classksLn);
    fw::RegisterRuntimeClass(ksFill::classksFill);
    fw::RegisterRuntimeClass(ksText::classksText);
    return true;
  }();
  static_cast<void>(registered);
}
