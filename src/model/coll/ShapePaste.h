// Shapes for a paste into a drawing, read from the clipboard: the program's shapes format (the
// source drawing's 24-byte scale record, then an object array of shapes) or, failing that, a
// picture (image file bytes, a device-independent bitmap or a list of image files). The shapes come
// scaled to the target drawing and placed where the user sees them; the caller adds them through
// its command machine.
#pragma once

#include <memory>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "foundation/SPoint.h"
#include "model/scale/Scale.h"

class kEventContext;
class kShape;

// The shapes of a shapes-format block and the scale record it starts with (a block shorter than
// the record keeps a new scale's values for the missing bytes, and then has no array: the read
// fails). Every object must be of a shape class the program knows, and not a layer or a
// drawing; null entries are skipped. Anything else, a truncated array or a count beyond the
// block throws fw::ArchiveException and leaves shapes empty.
void ReadShapesClipboardData(const GlobalBlock& data, kScale& scale,
                             std::vector<std::unique_ptr<kShape>>& shapes);

// Empties out and fills it from the clipboard of the installed editor services: the shapes
// format, or the pictures (ClipboardPictures::Find) when they are alone or Ctrl+Alt is held:
// each a picture at natural size on the context's drawing context, through the picture hooks,
// the pictures of a file list side by side; a picture that reports an error is left out (and
// logged), a file that is no picture too. The shapes get id 0 and are scaled from the
// clipboard's scale to the context's drawing context, pictures refitted to it. target, when given,
// is where the centre of the shapes goes (logical units); without it shapes that already meet the
// window's visible part keep their place and others are centred in it; without a window (or drawing
// context) they are centred on (0, 0). An archive error shows message 5910 and pastes nothing.
// Answers 1 when out holds a shape.
int PasteShapesFromClipboard(std::vector<std::unique_ptr<kShape>>& out, kEventContext& context,
                             const SPoint* target);

// Whether the installed editor services' clipboard holds what a paste takes: the shapes format,
// or, when pictures are taken, a picture (ClipboardPictures::MayPaste).
[[nodiscard]] bool CanPasteFromClipboard(bool takesPictures);
