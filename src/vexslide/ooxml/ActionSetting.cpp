// The click action of a shape.
#include "vexslide/ooxml/ActionSetting.h"

#include <string>

#include "vexslide/ooxml/LinkXml.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

// Reads and changes the click action of a shape, where a state kept on the shape wins over its
// XML. A negative state means none was set, and then the presence of a:hlinkClick decides.
int ActionSetting::Action() const {
  if (shape_.ActionState() >= 0) return shape_.ActionState();
  return shape_.NonVisualProps().child("a:hlinkClick") ? kActionHyperlink : kActionNone;
}

void ActionSetting::SetAction(int action) {
  if (action != kActionNone && action != kActionHyperlink) {
    throw VexError(kErrBadArgument, L"The click action " + std::to_wstring(action) +
                                        L" is not supported (0 none, 7 hyperlink).");
  }
  if (action == kActionNone) {
    ooxml::RemoveClickLink(shape_);
    shape_.SubAddressText().reset();
  }
  // Setting the hyperlink action only records the state; no link element is written here.
  shape_.ActionState() = action;
}

}  // namespace vex
