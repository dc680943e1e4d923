// New floating drawings: the paragraph a range anchors them in, and the run with the
// w:drawing/wp:anchor markup of a picture, a rectangle or a text box placed in it.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace vex::word {

class Document;
class Range;

struct NewDrawing {
  enum class Kind { kPicture, kRectangle, kTextBox };
  Kind kind = Kind::kRectangle;
  // Points.
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  // The main part's image relationship of a picture.
  std::string imageRel;
};

// The first paragraph of the range, where new shapes are anchored: kErrNoSuchItem when it
// holds none; kErrBadArgument when it lies outside the main text or in a text box.
[[nodiscard]] pugi::xml_node AnchorParagraph(Document& document, const Range& range);
// kErrBadArgument unless every measure of the box is a finite number of points the drawing
// markup can hold and the size is not negative.
void CheckDrawingBox(const NewDrawing& drawing);
// Adds the drawing's run to paragraph right after its w:pPr, in front of every other shape,
// with the next drawing id and the name "Picture N", "Rectangle N" or "Text Box N"; returns
// the run.
pugi::xml_node InsertDrawing(Document& document, pugi::xml_node paragraph,
                             const NewDrawing& drawing);

}  // namespace vex::word
