// The text frame of a shape or a table cell: its text, insets, anchoring, wrapping and
// auto-size mode (a:bodyPr, or a cell's a:tcPr margins). The body is made when text is first set.
#pragma once

#include "vexslide/ooxml/TextHost.h"
#include "vexslide/ooxml/TextRange.h"

namespace vex {

// Auto-size modes as the automation model numbers them.
enum TextAutoSize : int {
  kAutoSizeNone = 0,
  kAutoSizeShapeToFitText = 1,
};

// Vertical anchors as the automation model numbers them.
enum TextAnchor : int {
  kAnchorTop = 1,
  kAnchorMiddle = 3,
  kAnchorBottom = 4,
};

class TextFrame {
 public:
  explicit TextFrame(ooxml::TextHost host) : host_(std::move(host)) {}

  vex::TextRange TextRange() { return vex::TextRange(host_); }
  // 0 none, 1 shape resized to fit its text; kErrBadArgument for others. Setting the mode does
  // not move the shape's edges; callers size the shape.
  int AutoSize() const;
  void SetAutoSize(int mode);
  // Insets in points (defaults 7.2 left and right, 3.6 top and bottom); kErrBadArgument for a
  // negative inset.
  float MarginLeft() const;
  float MarginRight() const;
  float MarginTop() const;
  float MarginBottom() const;
  void SetMarginLeft(float points);
  void SetMarginRight(float points);
  void SetMarginTop(float points);
  void SetMarginBottom(float points);
  // 1 top, 3 middle, 4 bottom; kErrBadArgument for others.
  int VerticalAnchor() const;
  void SetVerticalAnchor(int anchor);
  bool WordWrap() const;
  void SetWordWrap(bool wrap);

  // Deck layer: the leading whole lines of the text that fit into room points (at least one
  // line when there is text), laying out only as far as it must.
  struct LineFit {
    int lines = 0;      // lines kept
    int chars = 0;      // characters of those lines, their last break included
    double height = 0;  // their height in points
    bool all = false;   // the whole text fits
  };
  LineFit FitLines(double room) const;

  const ooxml::TextHost& Host() const { return host_; }

 private:
  ooxml::TextHost host_;
};

}  // namespace vex
