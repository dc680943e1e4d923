// The two modal dialogs of the editing commands that only the window layer can show: the shape
// property sheet over a sample drawing and the shape text dialog. The attribute editing library
// installs the runner at start-up; without one every dialog answers "cancelled".
#pragma once

#include <string>
#include <vector>

#include "model/ModelForward.h"

class kDrawing;
class kShape;

// The property sheet: pages in order (the grid page already first), each editing the sample
// drawing through the sample path (empty: the drawing itself).
struct PropertySheetRequest {
  kDrawing* sample = nullptr;
  ShapeIdPath samplePath;
  std::wstring title;
  std::vector<unsigned> pageIds;
  // The tab caption of the line page (a string id).
  unsigned lineCaptionId = 0;
  // The themed sheet of the whole-shape command; the plain one of the style command.
  bool themed = false;
  // The editor's zoom factor, handed to the previews; may be null.
  double* zoom = nullptr;
};

// The text dialog of a shape: the plain one, or the formatted editor at the text zoom.
struct TextDialogRequest {
  kDrawing* drawing = nullptr;
  kShape* target = nullptr;
  ShapeIdPath path;
  bool simple = true;
  double textZoom = 1.0;
};

class ShapeDialogRunner {
 public:
  virtual ~ShapeDialogRunner();
  // 1 after OK, 0 after Cancel (or when the dialog cannot be made).
  virtual int RunPropertySheet(const PropertySheetRequest& request) = 0;
  virtual int RunTextDialog(const TextDialogRequest& request) = 0;
};
