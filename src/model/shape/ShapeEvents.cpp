// The shape base's handling of editor events: command and attribute events, keys, the right
// click, the selection notice and script events.
#include "model/shape/Shape.h"

// The editor's event handling of the base comes with the editor; until then nothing is handled.
int kShape::Exec_shapeAttrib(event_shapeAttrib& /*event*/, kCmdMachine& /*machine*/) { return 0; }

int kShape::Exec_shapeEdit(const std::wstring& /*command*/, kCmdMachine& /*machine*/) { return 0; }

int kShape::Ntfy_event(kEvent& /*event*/, kCmdMachine& /*machine*/) { return 0; }

int kShape::Ntfy_mouseClick(event_mouse& /*event*/, kCmdMachine& /*machine*/) { return 0; }

int kShape::Ntfy_keyboard(event_keyboard& /*event*/, kCmdMachine& /*machine*/) { return 0; }

// The selection notice comes with the editor.
void kShape::Ntfy_selected(kEvent& /*event*/) {}

// Running the shape's handler is the document script's; it comes with the scripting.
void kShape::Ntfy_scriptEvent(std::int32_t /*eventId*/, kParentResources* /*resources*/) {}
