// A diagram of the job in place of a placeholder: framed and cut to the placeholder when its
// text asks, with one invisible hotspot per linked region that jumps to the linked photo or
// video slide; a slide with links is renamed and registered for the return links.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class Presentation;
class RunLog;
class Shape;
class Slide;

// False (nothing changed) when the diagram record's width or height is not above 0; true
// otherwise, placed or not. placeholder comes back as the last shape added (the picture or the
// last hotspot); unchanged when none was added and the placeholder stays, null when it was
// deleted and nothing took its place. A failing step is logged and the next runs.
bool AddDiagram(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                Shape*& placeholder, std::int16_t diagramIndex);

}  // namespace vex
