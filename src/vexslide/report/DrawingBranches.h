// The picture branches of the drawing report's bookmark filling: an evidence link (the linked
// photo or custom image in place of the bookmark's placeholder shape) and a drawing view (its
// diagrams, the first on the page, each further one on a new copy of the drawing page).
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class RunLog;

namespace word {
class Bookmark;
class Document;
}  // namespace word

// Both fill the bookmark from the store's CurrentFormItem. Reading the item's key or count may
// fail to the caller; from then on every failing step is logged and the next runs.
void FillEvidenceLink(FormItemInfoCls& store, RunLog& log, word::Document& doc,
                      word::Bookmark& bookmark);
void FillDrawingView(FormItemInfoCls& store, RunLog& log, word::Document& doc,
                     word::Bookmark& bookmark);

}  // namespace vex
