// The drawing requests of the line, fill and text nodes of a style chain. Each adds its node's
// requests to the scope and does not pass on; the node's ApplyToDC calls it and then passes to
// the next node.
#pragma once

class SDCStyleScope;
class ksLn;
class ksFill;
class ksText;

// Pen colour, line style (the platform style solid for the custom dash) and the custom dash.
void ApplyLineToDC(const ksLn& line, SDCStyleScope& scope);
// Brush (null, solid or pattern), background colour, pattern colour and, for a masked fill,
// the mask raster operation. The blend mesh is set up by the scope itself.
void ApplyFillToDC(const ksFill& fill, SDCStyleScope& scope);
// Font and alignments always; text and background colours when set.
void ApplyTextToDC(const ksText& text, SDCStyleScope& scope);
