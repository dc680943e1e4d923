// The floating shapes anchored in a document's main text (wp:anchor drawings, also inside
// markup-compatibility choices), and adding pictures, rectangles and text boxes anchored to a
// paragraph. Shapes are ordered by their drawing ids (wp:docPr id); a new shape takes the
// highest id, so the shape added last is the last item. Positions are in points from the
// page's top left corner unless the anchor paragraph already holds a floating shape, whose
// position frames (relativeFrom) a new shape then takes.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace vex::word {

class Document;
class Range;
class Shape;
struct NewDrawing;

class Shapes {
 public:
  explicit Shapes(Document& document);
  ~Shapes();

  int Count() const;
  // From 1; kErrNoSuchItem.
  Shape& Item(int index);
  // The first shape of that name (exact); kErrNoSuchItem.
  Shape& Item(std::wstring_view name);
  // The first shape of that name (exact); null when there is none.
  [[nodiscard]] Shape* Find(std::wstring_view name);
  // The last shape of that name (exact) in the order of Item; null when there is none.
  [[nodiscard]] Shape* FindLast(std::wstring_view name);
  // Embeds a PNG, JPEG, GIF, BMP or TIFF image as a floating picture in front of the text, in
  // the anchor range's (first) paragraph. A linked picture is not supported
  // (kErrBadArgument); kErrFileNotFound; kErrBadArgument for a file that is no such image or
  // a width or height not above 0.
  // The bytes stay in the file until the document is saved, as with the deck's pictures.
  Shape& AddPicture(std::wstring_view fileName, bool linkToFile, bool saveWithDocument, float left,
                    float top, float width, float height, const Range& anchor);
  // As the deck's: the document takes the bytes of a file given to AddPicture now.
  void HoldPictureFile(std::wstring_view fileName);
  // Type 1, a rectangle with a text box (one empty paragraph), a white fill and a black line;
  // kErrBadArgument for other types.
  Shape& AddShape(int type, float left, float top, float width, float height, const Range& anchor);
  // Authoring: a text box (orientation 1, horizontal; kErrBadArgument for others) with one
  // empty paragraph, no fill and a black line.
  Shape& AddTextbox(int orientation, float left, float top, float width, float height,
                    const Range& anchor);

  // Layer internals: the object of a drawing's run, and forgetting it when the run goes; true
  // while the run holds a floating shape of the main text.
  Shape& Wrap(pugi::xml_node run);
  void Forget(pugi::xml_node run);
  [[nodiscard]] bool Holds(pugi::xml_node run) const;

 private:
  // The runs of the shapes, one drawing each, ordered by drawing id.
  [[nodiscard]] std::vector<pugi::xml_node> Runs();
  Shape& Insert(pugi::xml_node paragraph, const NewDrawing& drawing);

  Document& document_;
  std::map<pugi::xml_node, std::unique_ptr<Shape>> shapes_;
};

}  // namespace vex::word
