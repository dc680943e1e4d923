#include "shapes/picture/Image.h"
#include "shapes/picture/Pending.h"

void kImage::Serialize(fw::Archive&) { PendingPicture("x"); }
