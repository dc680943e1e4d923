// A video of the job in place of its slide's "Video" placeholder: embedded, centred on the
// slide, played on entry, stacked, renamed and grouped.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class Presentation;
class RunLog;
class Shape;
class Slide;

// True when the video was inserted. The placeholder is deleted; placeholder comes back as the
// media object, or null when the insertion failed. A failure before the insertion passes to the
// caller; later steps are logged and the next runs. The slide size is the deck's.
bool AddVideoToSlide(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                     Shape*& placeholder, std::int16_t videoIndex);

}  // namespace vex
