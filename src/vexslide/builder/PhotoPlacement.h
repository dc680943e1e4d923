// A photo of the job in place of a placeholder: framed with its classification, stamps and
// frame colour when the placeholder's text asks, outlined, stacked, grouped; with link, a click
// link to the photo's own slide and the slide registered for the return links.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class Presentation;
class RunLog;
class Shape;
class Slide;

// True when the picture was inserted. The placeholder is deleted; placeholder comes back as
// the picture, or null when none was inserted. Before the insertion a failure passes to the
// caller; from then on each failing step is logged and the next runs.
bool AddPhotoToSlide(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                     Shape*& placeholder, std::int16_t photoIndex, bool link);

}  // namespace vex
