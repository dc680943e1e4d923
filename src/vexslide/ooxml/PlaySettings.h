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
  // True adds (or keeps) a media play effect with the previous one for the shape; false makes
  // its play effects start on click.
  void SetPlayOnEntry(bool play);

 private:
  Shape& shape_;
};

}  // namespace vex
