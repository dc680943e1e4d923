// The main sequence, play settings and animation settings over the slide's timing.
#include <cmath>
#include <vector>

#include "vexslide/ooxml/AnimationSettings.h"
#include "vexslide/ooxml/MediaXml.h"
#include "vexslide/ooxml/PlaySettings.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Sequence.h"
#include "vexslide/ooxml/TimingXml.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

// Reads and edits the start trigger and delay of a shape's effects straight in the slide's timing
// XML, finding the effects by shape id on each call. Sequence::AddEffect checks its arguments and
// then inserts a media play effect at a chosen place. The setters of PlaySettings and
// AnimationSettings change every effect the shape has, and may create one first through
// EffectsToSet. The getters judge by the first effect alone and create nothing.
constexpr double kLongestDelaySeconds = 86400.0;

ooxml::TimingXml TimingOf(Slide& slide) { return ooxml::TimingXml(slide.Xml().child("p:sld")); }

// The position counts from 0, so passing the current number of effects appends. The duration
// written with the effect comes from the shape's own element.
void AddPlayEffect(Shape& shape, int trigger, std::size_t position) {
  Slide& slide = shape.Owner();
  TimingOf(slide).AddMediaPlay(shape.Id(), ooxml::VideoMilliseconds(slide, shape.Element()),
                               trigger, position);
}

// The shape's effects; when it has none, a media shape gets a play effect with the trigger
// (a shape of another kind has nothing to set: kErrBadArgument).
std::vector<pugi::xml_node> EffectsToSet(Shape& shape, int trigger) {
  std::vector<pugi::xml_node> effects = TimingOf(shape.Owner()).EffectsOf(shape.Id());
  // Effects already there are returned as they stand; the trigger argument matters only for one
  // created below.
  if (!effects.empty()) return effects;
  if (shape.Type() != kShapeMedia) {
    throw VexError(kErrBadArgument,
                   L"The shape \"" + shape.Name() + L"\" has no effect whose start can be set.");
  }
  AddPlayEffect(shape, trigger, TimingOf(shape.Owner()).Effects().size());
  // Looked up again, since the list fetched above was empty before the effect was added.
  return TimingOf(shape.Owner()).EffectsOf(shape.Id());
}

// Gives every effect of the shape the trigger (those with `except` keep theirs).
void SetTriggers(Shape& shape, int trigger, int except) {
  ooxml::TimingXml timing = TimingOf(shape.Owner());
  for (pugi::xml_node effect : EffectsToSet(shape, trigger)) {
    const int current = ooxml::TimingXml::Trigger(effect);
    // With trigger 2 and except 3, an effect at 1 becomes 2 while one at 3 stays. An effect that
    // already has the trigger is not rewritten.
    if (current != trigger && current != except) timing.SetTrigger(effect, trigger);
  }
}

// The first effect of the shape; empty when it has none.
pugi::xml_node FirstEffect(Shape& shape) {
  const std::vector<pugi::xml_node> effects = TimingOf(shape.Owner()).EffectsOf(shape.Id());
  return effects.empty() ? pugi::xml_node() : effects.front();
}

}  // namespace

int Sequence::Count() const { return static_cast<int>(TimingOf(slide_).Effects().size()); }

// The argument checks come before the first change, so a rejected call leaves the timing as it
// was.
Effect Sequence::AddEffect(Shape& shape, int effectId, int level, int trigger, int index) {
  if (effectId != kEffectMediaPlay) {
    throw VexError(kErrBadArgument, L"The effect " + std::to_wstring(effectId) +
                                        L" is not supported (83, media play).");
  }
  if (level != 0) {
    throw VexError(kErrBadArgument,
                   L"The effect level " + std::to_wstring(level) + L" is not supported (0).");
  }
  if (trigger < kTriggerOnPageClick || trigger > kTriggerAfterPrevious) {
    throw VexError(kErrBadArgument,
                   L"The effect trigger " + std::to_wstring(trigger) + L" is not supported.");
  }
  // Compares the slide objects by address: a shape of another slide is refused even when it is a
  // media shape.
  if (&shape.Owner() != &slide_ || shape.Type() != kShapeMedia) {
    throw VexError(kErrBadArgument, L"The shape \"" + shape.Name() +
                                        L"\" is no media object of slide " +
                                        std::to_wstring(slide_.SlideIndex()) + L".");
  }
  const int count = Count();
  // An index may be one past the end: with 3 effects, 1 to 4 are accepted, and -1 appends.
  if (index != -1 && (index < 1 || index > count + 1)) {
    throw VexError(kErrBadArgument, L"The effect index " + std::to_wstring(index) +
                                        L" is out of range (1 to " + std::to_wstring(count + 1) +
                                        L", or -1).");
  }
  // From the 1-based index to the 0-based position: with 3 effects, -1 gives position 3 and the
  // returned effect has index 4; index 2 gives position 1.
  const int position = index == -1 ? count : index - 1;
  AddPlayEffect(shape, trigger, static_cast<std::size_t>(position));
  return Effect(shape, position + 1);
}

bool PlaySettings::PlayOnEntry() const {
  const pugi::xml_node effect = FirstEffect(shape_);
  // Both "with previous" and "after previous" count as playing on entry; a shape without effects
  // gives false.
  return effect && ooxml::TimingXml::Trigger(effect) != kTriggerOnPageClick;
}

void PlaySettings::SetPlayOnEntry(bool play) {
  if (play) {
    SetTriggers(shape_, kTriggerWithPrevious, kTriggerAfterPrevious);
  } else if (FirstEffect(shape_)) {
    // Reached only when an effect exists, because SetTriggers would otherwise add one to a media
    // shape or throw for another kind.
    SetTriggers(shape_, kTriggerOnPageClick, kTriggerOnPageClick);
  }
}

int AnimationSettings::AdvanceMode() const {
  const pugi::xml_node effect = FirstEffect(shape_);
  if (!effect || ooxml::TimingXml::Trigger(effect) == kTriggerOnPageClick) return kAdvanceOnClick;
  return kAdvanceOnTime;
}

void AnimationSettings::SetAdvanceMode(int mode) {
  if (mode == kAdvanceOnTime) {
    // Stricter than SetPlayOnEntry(true): a "with previous" effect is also moved to "after
    // previous".
    SetTriggers(shape_, kTriggerAfterPrevious, kTriggerAfterPrevious);
  } else if (mode == kAdvanceOnClick) {
    if (FirstEffect(shape_)) SetTriggers(shape_, kTriggerOnPageClick, kTriggerOnPageClick);
  } else {
    throw VexError(kErrBadArgument, L"The advance mode " + std::to_wstring(mode) +
                                        L" is not supported (1 on click, 2 on time).");
  }
}

float AnimationSettings::AdvanceTime() const {
  const pugi::xml_node effect = FirstEffect(shape_);
  return effect ? static_cast<float>(ooxml::TimingXml::DelayMs(effect) / 1000.0) : 0.0F;
}

void AnimationSettings::SetAdvanceTime(float seconds) {
  // Written as a negated comparison so that NaN is refused too; both 0 and the upper limit are
  // allowed.
  if (!(seconds >= 0) || seconds > kLongestDelaySeconds) {
    throw VexError(kErrBadArgument, L"The advance time must be 0 to " +
                                        std::to_wstring(static_cast<int>(kLongestDelaySeconds)) +
                                        L" seconds.");
  }
  const auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
  ooxml::TimingXml timing = TimingOf(shape_.Owner());
  // A media shape without effects gets one that starts on click, so setting a time does not by
  // itself make it start unprompted.
  for (pugi::xml_node effect : EffectsToSet(shape_, kTriggerOnPageClick)) {
    timing.SetDelay(effect, ms);
  }
}

}  // namespace vex
