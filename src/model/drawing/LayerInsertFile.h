// The layer's "Image" (40809) and "DXF" (40810) commands: a file, chosen in the open prompt or
// named by the command's first text, goes into the layer as one undoable addition. A DXF file
// becomes the importer's symbol (then the view zooms to fit); any other file a picture centred
// in the window and fitted within half the drawing's size.
//
// The DXF importer lives in the case document library and the open prompt with the windows;
// they install themselves here at start-up. Without an importer a DXF file is "not available";
// without a prompt, a command without a path does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

class event_cmd;
class kCmdMachine;
class kDrawing;
class kEventContext;
class kLayer;
class kScale;
class kShape;

struct OpenFileRequest {
  std::wstring title;
  // "Name|*.a;*.b|Name|*.c||", the platform's filter text.
  std::wstring filter;
  std::wstring defaultExtension;  // "*.GIF;*.JPG;*.PNG;" as the resources give it
};

struct LayerFileImports {
  // The DXF file as one shape for a drawing of the scale; null with the error text.
  std::function<std::unique_ptr<kShape>(const std::wstring& path, const kScale& scale,
                                        std::wstring& error)>
      importDxf;
  // The open prompt for an existing file; true with its path.
  std::function<bool(const OpenFileRequest& request, std::wstring& path)> promptOpen;

  static LayerFileImports& Get();
};

// 40809 and 40810 on the layer; answers 1 when the command was handled (a shape may or may
// not have been queued), 0 when nothing was done.
int InsertFileCommand(kLayer& layer, const event_cmd& command, kCmdMachine& machine,
                      kDrawing* drawing, kEventContext& context);
