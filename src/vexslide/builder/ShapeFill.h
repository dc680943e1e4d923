// Shape filling: a template shape filled from the store's current form item by its type.
#pragma once

#include <string_view>

namespace vex {

class FormItemInfoCls;
class Presentation;
class RunLog;
class Shape;
class Slide;

// Puts the current form item on the slide; true when a step put it there. slide and shape may
// come back replaced (a picture or media object in the shape's place); shape comes back null
// when the shape was deleted and nothing took its place.
bool UpdateShape(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide*& slide,
                 Shape*& shape);
// Puts the text into the shape ("<br />" as line breaks, resized when it fits its text); an
// empty text deletes the shape (shape comes back null) and, with "MasterDelete" true, marks the
// shape's own slide for deletion. A failing step is logged and the next one runs. Always true.
bool FillText(RunLog& log, Shape*& shape, std::wstring_view text);

}  // namespace vex
