// The window layer's drag data and effects as Qt's: DataObject to and from QMimeData (each format
// a MIME type with its bytes) and DropEffect to and from Qt's drop actions.
#pragma once

#include <Qt>

#include "fw/ui/DragDrop.h"

class QMimeData;

namespace fw::ui {

[[nodiscard]] DataObject DataObjectFromMime(const QMimeData& mime);
// A new QMimeData the caller owns.
[[nodiscard]] QMimeData* MimeFromDataObject(const DataObject& data);
// One effect as an action (copy before move before link); kNone as Qt::IgnoreAction.
[[nodiscard]] Qt::DropAction DropActionOf(DropEffect effect);
[[nodiscard]] Qt::DropActions DropActionsOf(DropEffect effects);
[[nodiscard]] DropEffect DropEffectOf(Qt::DropAction action);

}  // namespace fw::ui
