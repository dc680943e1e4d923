// A diagram of the job in place of a drawing report page's placeholder shape: framed when the
// placeholder's text holds a framing job, stacked behind the text, with one invisible
// rectangle per linked region carrying a bookmark named after the link's target.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class RunLog;

namespace word {
class Document;
class Shape;
}  // namespace word

// False (nothing changed) when the diagram record's width or height is not above 0; true
// otherwise, placed or not. placeholder comes back as the last hotspot added, unchanged when
// none was added and the placeholder stays, null when it was deleted and no hotspot took its
// place. Every failing step is logged and
// the next runs.
bool AddWordDiagram(FormItemInfoCls& store, RunLog& log, word::Document& wrdDoc,
                    word::Shape*& placeholder, std::int16_t diagramIndex);

}  // namespace vex
