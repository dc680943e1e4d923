// The shapes of a slide: the direct children of its shape tree in document order, and the
// operations that add pictures, autoshapes, text boxes and tables on top.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vex {

class Shape;
class Slide;

class Shapes {
 public:
  explicit Shapes(Slide& slide);
  ~Shapes();

  int Count() const;
  // From 1; kErrNoSuchItem.
  Shape& Item(int index);
  // The first shape of that name (exact); kErrNoSuchItem.
  Shape& Item(std::wstring_view name);
  // The first shape of that name (exact); null when there is none.
  [[nodiscard]] Shape* Find(std::wstring_view name);
  // Embeds a PNG, JPEG, GIF, BMP or TIFF image; width/height -1 take the image's size at
  // 96 dpi. A linked picture is not supported. kErrFileNotFound, kErrBadArgument. The bytes stay
  // in the file until the deck is saved: a file changed or gone by then fails the save, unless
  // HoldPictureFile took them first.
  Shape& AddPicture(std::wstring_view fileName, bool linkToFile, bool saveWithDocument, float left,
                    float top, float width = -1, float height = -1);
  // A file given to AddPicture is about to go (a temporary made for it): the deck takes its
  // bytes now. kErrFileNotFound or kErrDamagedFile when it is gone or changed already.
  void HoldPictureFile(std::wstring_view fileName);
  // Embeds a video with a poster frame of our own drawing; width/height -1 take the video's
  // size at 96 dpi (a size the file does not tell is 640 x 480 pixels). The shape is of kind
  // kShapeMedia. kErrFileNotFound, kErrBadArgument for a file of a kind not embedded.
  Shape& AddMediaObject(std::wstring_view fileName, float left, float top, float width = -1,
                        float height = -1);
  // As AddMediaObject; a linked video is not supported (kErrBadArgument).
  Shape& AddMediaObject2(std::wstring_view fileName, bool linkToFile, bool saveWithDocument,
                         float left, float top, float width = -1, float height = -1);
  // 1 rectangle, 5 rounded rectangle, 9 oval; kErrBadArgument for others.
  Shape& AddShape(int type, float left, float top, float width, float height);
  // Orientation 1 (horizontal); kErrBadArgument for others.
  Shape& AddTextbox(int orientation, float left, float top, float width, float height);
  // A table of rows x columns (each 1 ... 1000, else kErrBadArgument) in equal columns and
  // rows filling the box, every cell with an empty paragraph and cell properties.
  Shape& AddTable(int rows, int columns, float left, float top, float width, float height);

  // Deck layer: the object of a shape element, and forgetting it when the element goes.
  Shape& Wrap(pugi::xml_node element);
  void Forget(pugi::xml_node element);
  // True for the element kinds that count as shapes.
  static bool IsShapeElement(pugi::xml_node element);

 private:
  pugi::xml_node Tree() const;
  int NextShapeId() const;
  pugi::xml_node AppendShape(const char* kind);

  Slide& slide_;
  std::map<pugi::xml_node_struct*, std::unique_ptr<Shape>> shapes_;
};

}  // namespace vex
