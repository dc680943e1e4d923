// A photo of the job in place of a report page's placeholder shape: framed with its
// classification colour when the placeholder's text holds a framing job, stacked behind the
// text, the placeholder deleted.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class RunLog;

namespace word {
class Document;
class Shape;
}  // namespace word

// True when the picture was inserted, stacked and the placeholder deleted; false for a photo
// whose width or height is not above 0 (the placeholder stays) or when one of those steps
// failed (each logged). Before the insertion a failure passes to the caller. A placeholder
// without width or height gets the photo itself, unframed, in a box of the photo's ratio, with
// one log line.
bool AddPhotoToWord(FormItemInfoCls& store, RunLog& log, word::Document& wrdDoc,
                    word::Shape& placeholder, std::int16_t photoIndex);

}  // namespace vex
