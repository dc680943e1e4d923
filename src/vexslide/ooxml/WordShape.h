// One floating shape of a document: its name and drawing id, its box in points, its text box,
// the paragraph it is anchored in, its stacking, its fill and line transparency, deleting it.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "vexslide/ooxml/WordRange.h"

namespace vex::word {

class Document;
class Shape;

// The text box of a shape (Shape.TextFrame).
class TextFrame {
 public:
  explicit TextFrame(Shape& shape) : shape_(shape) {}
  // True when the shape has a text box.
  bool HasTextFrame() const;
  // The text box's content (w:txbxContent); kErrNoSuchItem "The shape has no text frame."
  // for a picture.
  Range TextRange() const;

 private:
  Shape& shape_;
};

// A shape's fill or line (Shape.Fill, Shape.Line): only its transparency.
class ShapeFormat {
 public:
  enum class Part { kFill, kLine };
  ShapeFormat(Shape& shape, Part part) : shape_(shape), part_(part) {}
  // 0 opaque ... 1 fully transparent (alpha 0 on the solid colour, which is made when the
  // shape has none); kErrBadArgument outside 0 ... 1.
  void SetTransparency(float transparency);
  float Transparency() const;

 private:
  Shape& shape_;
  Part part_;
};

class Shape {
 public:
  // The office suite's shape types.
  static constexpr int kTypeAutoShape = 1;
  static constexpr int kTypePicture = 13;
  static constexpr int kTypeTextBox = 17;

  Shape(Document& document, pugi::xml_node run);

  // wp:docPr name and id.
  std::wstring Name() const;
  void SetName(std::wstring_view name);
  std::int32_t ID() const;
  int Type() const;
  // The alternative text (wp:docPr descr): a report page template keeps "Name=Value" lines in it.
  std::wstring AlternativeText() const;
  void SetAlternativeText(std::wstring_view text);

  // Points; Left and Top are the position offsets in the shape's own frames.
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;

  // Measures this shape's position from other's frames (positionH and positionV relativeFrom);
  // this shape's offsets stay as they are.
  void TakePositionFrames(const Shape& other);

  word::TextFrame TextFrame() { return word::TextFrame(*this); }
  // The paragraph the shape is anchored in.
  Range Anchor() const;
  // 1 sends the shape behind every other shape, 0 brings it in front of them (relativeHeight);
  // whether it lies behind the text (behindDoc) stays. kErrBadArgument for other commands.
  void ZOrder(int command);
  ShapeFormat Fill() { return ShapeFormat(*this, ShapeFormat::Part::kFill); }
  ShapeFormat Line() { return ShapeFormat(*this, ShapeFormat::Part::kLine); }
  // Removes the shape's run (its whole markup-compatibility choice); the object is gone
  // afterwards.
  void Delete();

  // Layer internals.
  Document& GetDocument() const { return document_; }
  pugi::xml_node Run() const { return run_; }
  // The wp:anchor element.
  pugi::xml_node AnchorElement() const;

 private:
  Document& document_;
  pugi::xml_node run_;
  // The document's removal count when the run was last found in it.
  mutable std::uint64_t seen_ = 0;
};

}  // namespace vex::word
