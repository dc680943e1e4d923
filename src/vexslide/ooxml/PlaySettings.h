// How a media shape plays: whether it starts by itself when its slide is shown. A view over
// the slide's timing for one shape.
#pragma once

namespace vex {

class Shape;

class PlaySettings {
 public:
  explicit PlaySettings(Shape& shape) : shape_(shape) {}
  // True when the slide's main sequence plays the shape with or after the previous effect.
  bool PlayOnEntry() const;
  // True turns the shape's on-click effects into ones with the previous effect (a media shape
  // without an effect gets a play effect with the previous one); false makes its effects start
  // on click and adds none. kErrBadArgument when an effect is needed and the shape is no media.
  void SetPlayOnEntry(bool play);

 private:
  Shape& shape_;
};

}  // namespace vex
