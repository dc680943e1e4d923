// Label texts of symbols and the default text height of a drawing.
#pragma once

#include <string_view>

#include "fw/core/LogFont.h"
#include "model/ModelForward.h"
#include "model/style/StyleText.h"

class kDrawing;

// The font and alignments of the text style in effect at a path, with the default label font,
// centred and middle, for what that style does not set.
struct TextDefaults {
  fw::LogFont font;
  int alignHorz = ksText::kAlignCentre;
  int alignVert = ksText::kAlignMiddle;
};
[[nodiscard]] TextDefaults EffectiveTextDefaults(kDrawing* drawing, const ShapeIdPath& path);

// The chain's text node; without one, a node with the effective defaults at the path is added
// right after the head.
ksText* EnsureTextNode(kStyle& style, kDrawing* drawing, const ShapeIdPath& path);

// Gives the symbol the text in its text node. A symbol without one gets a new node right after
// its head, with the font and alignments of the text style in effect at the path (the default
// label font, centred and middle, for what that style does not set).
void EnsureLabelText(kShape& symbol, kDrawing* drawing, const ShapeIdPath& path,
                     std::wstring_view text);

// Sets the font height of the drawing's text node from a setting text: a bare number of points
// (1 to 72), a size in points ("10 pts") or a length in another unit. False without a text node
// or for a text that gives no height.
bool SetDrawingDefaultTextHeight(kStyle& drawingStyle, std::wstring_view text, const kScale& scale);
