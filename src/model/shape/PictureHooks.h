// What the model asks of the picture shape, which lives in the shape library above it. The
// shape library installs the answers (RegisterShapeClasses); until then pasted pictures and the
// refit of pasted pictures answer "not available", and pictures have no EXIF position.
#pragma once

#include <memory>
#include <string>

#include "foundation/GlobalBlock.h"

#include "model/geom/LRect.h"

class kCaseDocument;
class kCmdMachine;
class kEventContext;
class kShape;
class SDC;

struct PictureHooks {
  // A picture of the packed bitmap at natural size on the context, centred on (0, 0); null
  // with the error text when it cannot be made.
  std::unique_ptr<kShape> (*fromDib)(const GlobalBlock& packedDib, SDC& dc,
                                     std::wstring& error) = nullptr;
  // A picture of image file bytes (PNG, JPEG, BMP, ...) at natural size on the context, centred
  // on (0, 0); null with the error text when the bytes are no picture it can decode.
  std::unique_ptr<kShape> (*fromImageBytes)(const GlobalBlock& bytes, SDC& dc,
                                            std::wstring& error) = nullptr;
  // The same for an image file (stored path), which the picture names as its file.
  std::unique_ptr<kShape> (*fromFile)(const std::wstring& path, SDC& dc,
                                      std::wstring& error) = nullptr;
  // A pasted picture takes its image's pixel size on the context.
  void (*refit)(kShape& picture, SDC& dc) = nullptr;
  // The EXIF GPS texts of the picture's image bytes (latitude, longitude, altitude, camera
  // direction; each empty when the bytes lack it); false when the shape is no picture or holds
  // no bytes.
  bool (*readExifPosition)(const kShape& picture, std::wstring& latitude, std::wstring& longitude,
                           std::wstring& altitude, std::wstring& direction) = nullptr;
  // Drawing icons: the picture with its annotations as a bitmap shape of at most 100 pixels a
  // side (the document holds its bytes); null when the shape is no picture or it fails.
  std::unique_ptr<kShape> (*iconOfPicture)(kShape& picture, kCaseDocument* document) = nullptr;

  // The picture crops itself to the logical rectangle (y upward) in the crop mode (0 a new
  // attachment, 1 the clipboard, 2 in place as one undoable change on the machine, whose path
  // names the picture); false when the shape is no picture, the rectangle misses it or the
  // mode is unknown.
  bool (*cropToRect)(kShape& picture, kCaseDocument* document, kEventContext& context,
                     kCmdMachine& machine, const LRect& rect, int mode) = nullptr;

  static PictureHooks& Get();
};
