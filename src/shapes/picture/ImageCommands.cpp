#include "shapes/picture/Image.h"
#include "shapes/picture/Pending.h"

int kImage::Ntfy_stateChange(int, SDC*) { PendingPicture("x"); }
int kImage::Exec_shapeAttrib(event_shapeAttrib&, kCmdMachine&) { PendingPicture("x"); }
int kImage::Ntfy_event(kEvent&, kCmdMachine&) { PendingPicture("x"); }
int kImage::Ntfy_mouseClick(event_mouse&, kCmdMachine&) { PendingPicture("x"); }
int kImage::Ntfy_broadcast(const std::wstring&, const std::wstring&, kBroadcastResources*) {
  PendingPicture("x");
}
