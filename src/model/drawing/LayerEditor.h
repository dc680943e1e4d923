// An editor a layer's running tool shows over the drawing (the text box a tool types into). The
// layer owns it while it is open; the drawing refreshes it when the view changes and closes it
// when the frame switches tools.
#pragma once

class kLayerEditor {
 public:
  virtual ~kLayerEditor() = default;
  // Brings the editor up to date with the view: its place and its contents.
  virtual void Refresh() = 0;
};
