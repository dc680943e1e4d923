// Media operations not written yet: each throws kErrNotAvailable.
#include "vexslide/ooxml/AnimationSettings.h"
#include "vexslide/ooxml/PlaySettings.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/TimeLine.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
// Gives media, animation and scaling members bodies that throw kErrNotAvailable through one shared
// helper. Arguments are ignored and no state changes before the throw. Since the helper is
// declared noreturn, members with a return type need no return statement.
[[noreturn]] void NotYet(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" not available");
}
}  // namespace

// The label is the class name alone, so getter and setter both report "PlaySettings not
// available".
bool PlaySettings::PlayOnEntry() const { NotYet(L"PlaySettings"); }
void PlaySettings::SetPlayOnEntry(bool) { NotYet(L"PlaySettings"); }
int Sequence::Count() const { NotYet(L"Sequence"); }
Effect Sequence::AddEffect(Shape&, int, int, int, int) { NotYet(L"Sequence"); }
int AnimationSettings::AdvanceMode() const { NotYet(L"AnimationSettings"); }
void AnimationSettings::SetAdvanceMode(int) { NotYet(L"AnimationSettings"); }
float AnimationSettings::AdvanceTime() const { NotYet(L"AnimationSettings"); }
void AnimationSettings::SetAdvanceTime(float) { NotYet(L"AnimationSettings"); }
void Shape::ScaleWidth(float, bool, int) { NotYet(L"ScaleWidth"); }
void Shape::ScaleHeight(float, bool, int) { NotYet(L"ScaleHeight"); }
// Throws before any shape exists, so no reference reaches the caller; the label here is the
// method's name.
Shape& Shapes::AddMediaObject(std::wstring_view, float, float, float, float) {
  NotYet(L"AddMediaObject");
}
Shape& Shapes::AddMediaObject2(std::wstring_view, bool, bool, float, float, float, float) {
  NotYet(L"AddMediaObject2");
}

}  // namespace vex
