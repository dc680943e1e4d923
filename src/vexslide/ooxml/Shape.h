// One shape of a slide: its box in points, name, kind, id, tags, text, fill, line, stacking
// place and click action. After Delete() references to it must not be used.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "vexslide/ooxml/ActionSetting.h"
#include "vexslide/ooxml/AnimationSettings.h"
#include "vexslide/ooxml/FillFormat.h"
#include "vexslide/ooxml/LineFormat.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/TextFrame.h"

namespace vex {

class Slide;
class Tags;

// Shape kinds as Type() gives them.
enum ShapeKind : int {
  kShapeAutoShape = 1,
  kShapeGroup = 6,
  kShapeEmbedded = 7,
  kShapePicture = 13,
  kShapePlaceholder = 14,
  kShapeMedia = 16,
  kShapeTextBox = 17,
  kShapeTable = 19,
};

class Shape {
 public:
  Shape(Slide& slide, pugi::xml_node element);
  ~Shape();

  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void SetLeft(float points);
  void SetTop(float points);
  void SetWidth(float points);
  void SetHeight(float points);

  std::wstring Name() const;
  void SetName(std::wstring_view name);
  int Type() const;
  std::int32_t Id() const;
  vex::Tags& Tags();

  bool HasTextFrame() const;
  // kErrBadArgument when the shape has no text frame. Its lines break at the shape's width less
  // the frame's left and right insets.
  vex::TextFrame TextFrame();
  // kErrBadArgument when the shape is no table.
  vex::Table Table();
  // kErrBadArgument for shapes without shape properties (tables, groups).
  FillFormat Fill();
  LineFormat Line();
  // 0 bring to front, 1 send to back, 2 forward, 3 backward; kErrBadArgument for others.
  void ZOrder(int command);
  // Index 1 (mouse click); kErrBadArgument for others.
  ActionSetting ActionSettings(int index);
  vex::AnimationSettings AnimationSettings() { return vex::AnimationSettings(*this); }
  // Width (height) to factor times the original size (a picture's image or a media object's
  // video at 96 dpi) or, not relative, times the current one; fromCorner 0 keeps the top left,
  // 1 the middle, 2 the bottom right. kErrBadArgument for a factor not above 0, for relative
  // on a shape without an original size, or another corner.
  void ScaleWidth(float factor, bool relativeToOriginalSize, int fromCorner = 0);
  void ScaleHeight(float factor, bool relativeToOriginalSize, int fromCorner = 0);
  // Removes the shape; this object is destroyed.
  void Delete();

  // Deck layer internals.
  Slide& Owner() const { return slide_; }
  pugi::xml_node Element() const { return element_; }
  pugi::xml_node NonVisualProps() const;  // p:cNvPr
  std::optional<std::wstring>& SubAddressText() { return subAddress_; }
  int& ActionState() { return action_; }

 private:
  enum Edge { kLeft, kTop, kWidth, kHeight };
  float Box(Edge edge) const;
  void Scale(Edge edge, float factor, bool relative, int fromCorner);
  void SetBox(Edge edge, float points);
  pugi::xml_node OwnTransform(bool create);
  pugi::xml_node ShapeProps() const;

  Slide& slide_;
  pugi::xml_node element_;
  std::unique_ptr<vex::Tags> tags_;
  std::optional<std::wstring> subAddress_;
  int action_ = -1;  // -1: as the file says
};

}  // namespace vex
