// Drag data over QMimeData, the source's cursor, and the drag over QDrag or the hook.
#include "fw/ui/DragDrop.h"

#include <QByteArray>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <string>

#include "fw/ui/Cursor.h"
#include "fw/ui/MimeData.h"
#include "fw/ui/Resources.h"
#include "fw/ui/Window.h"

namespace fw::ui {
namespace {

// Turns offered data into QMimeData and back, maps DropEffect bits to Qt's drop actions and back,
// and runs the drag itself. DoDragDrop first asks the function held here, which SetDragDropHook
// replaces; while it is empty, a QDrag is built from the converted data and actions. A DropSource
// keeps its cursor in its Impl, where DoDragDrop reads it as a friend to show it while the drag
// runs. The hook is a function-local static, so it is ready at its first use whatever the order of
// static initialisation.
std::function<DropEffect(const DataObject&, DropEffect, DropSource*)>& Hook() {
  static std::function<DropEffect(const DataObject&, DropEffect, DropSource*)> hook;
  return hook;
}

constexpr wchar_t kSystemPrefix[] = L"SYSTEM:";

}  // namespace

// ---- Data ----

void DataObject::Set(const std::wstring& format, std::vector<std::uint8_t> bytes) {
  // A linear search that overwrites in place, so a format set twice keeps its first position in
  // Formats().
  for (auto& [name, data] : formats_) {
    if (name == format) {
      data = std::move(bytes);
      return;
    }
  }
  formats_.emplace_back(format, std::move(bytes));
}

// A format set with no bytes still counts as offered, as Data() then points to an empty vector.
bool DataObject::HasFormat(const std::wstring& format) const { return Data(format) != nullptr; }

// The pointer leads into formats_, so it holds only until the next Set or the end of the object.
const std::vector<std::uint8_t>* DataObject::Data(const std::wstring& format) const {
  for (const auto& [name, data] : formats_)
    if (name == format) return &data;
  return nullptr;
}

std::vector<std::wstring> DataObject::Formats() const {
  std::vector<std::wstring> names;
  names.reserve(formats_.size());
  for (const auto& entry : formats_) names.push_back(entry.first);
  return names;
}

DataObject DataObjectFromMime(const QMimeData& mime) {
  DataObject data;
  for (const QString& format : mime.formats()) {
    const QByteArray bytes = mime.data(format);
    data.Set(format.toStdWString(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  return data;
}

// The result has no parent: the caller owns it until it hands it on, as DoDragDrop does to the
// QDrag.
QMimeData* MimeFromDataObject(const DataObject& data) {
  auto* mime = new QMimeData();
  for (const std::wstring& format : data.Formats()) {
    const std::vector<std::uint8_t>& bytes = *data.Data(format);
    mime->setData(QString::fromStdWString(format),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size())));
  }
  return mime;
}

// Picks one action from a set, copy before move before link: kMove | kLink (6) gives MoveAction.
Qt::DropAction DropActionOf(DropEffect effect) {
  if ((effect & DropEffect::kCopy) != DropEffect::kNone) return Qt::CopyAction;
  if ((effect & DropEffect::kMove) != DropEffect::kNone) return Qt::MoveAction;
  if ((effect & DropEffect::kLink) != DropEffect::kNone) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

Qt::DropActions DropActionsOf(DropEffect effects) {
  Qt::DropActions actions;
  if ((effects & DropEffect::kCopy) != DropEffect::kNone) actions |= Qt::CopyAction;
  if ((effects & DropEffect::kMove) != DropEffect::kNone) actions |= Qt::MoveAction;
  if ((effects & DropEffect::kLink) != DropEffect::kNone) actions |= Qt::LinkAction;
  return actions;
}

DropEffect DropEffectOf(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction:
      return DropEffect::kCopy;
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
      return DropEffect::kMove;
    case Qt::LinkAction:
      return DropEffect::kLink;
    default:
      return DropEffect::kNone;
  }
}

// ---- Target and source ----

DropTarget::~DropTarget() = default;

struct DropSource::Impl {
  std::optional<QCursor> cursor;
};

DropSource::DropSource() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr can destroy Impl only where it is a complete type.
DropSource::~DropSource() = default;

bool DropSource::SetCursorName(const std::wstring& name) {
  std::optional<QCursor> cursor;
  if (name.rfind(kSystemPrefix, 0) == 0) {
    const std::wstring digits = name.substr(std::char_traits<wchar_t>::length(kSystemPrefix));
    // At most nine digits, so the value stays below 1000000000 and stoul cannot throw. "SYSTEM:12"
    // asks for id 12; "SYSTEM:" and "SYSTEM:1x" leave the cursor empty and answer false.
    if (!digits.empty() && digits.size() <= 9 &&
        std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
      cursor = Cursor::Standard(static_cast<unsigned>(std::stoul(digits)));
  } else if (!name.empty()) {
    if (const auto bytes = Resources::FindNamed(L"cursors", name))
      cursor = Cursor::FromCurFile(*bytes);
  }
  if (!cursor) return false;
  impl_->cursor = std::move(cursor);
  return true;
}

bool DropSource::HasCursor() const { return impl_->cursor.has_value(); }

bool DropSource::GiveFeedback(DropEffect) { return HasCursor(); }

// ---- The drag ----

void SetDragDropHook(std::function<DropEffect(const DataObject&, DropEffect, DropSource*)> hook) {
  Hook() = std::move(hook);
}

DropEffect DoDragDrop(Window& source, const DataObject& data, DropEffect allowed,
                      DropSource* dropSource) {
  // The hook is copied before the call, so it may itself call SetDragDropHook without destroying
  // the function that is running.
  if (const auto hook = Hook()) return hook(data, allowed, dropSource);
  QWidget* widget = source.Widget();
  if (widget == nullptr) return DropEffect::kNone;
  QDrag drag(widget);
  drag.setMimeData(MimeFromDataObject(data));
  const Qt::DropActions actions = DropActionsOf(allowed);
  // The source's cursor for every action while it answers true; Qt's own cursors otherwise.
  const QPixmap image = dropSource != nullptr && dropSource->impl_->cursor
                            ? dropSource->impl_->cursor->pixmap()
                            : QPixmap();
  auto feedback = [&](DropEffect effect) {
    // The source is asked even when its cursor has no image. A null pixmap gives the action back
    // to Qt's cursor.
    const bool own = dropSource->GiveFeedback(effect) && !image.isNull();
    for (const Qt::DropAction action :
         {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction, Qt::IgnoreAction}) {
      // IgnoreAction is set too, so the source's cursor also shows where the drop is refused.
      if (action == Qt::IgnoreAction || actions.testFlag(action))
        drag.setDragCursor(own ? image : QPixmap(), action);
    }
  };
  if (dropSource != nullptr) {
    // Sets the cursors before the drag starts, since actionChanged comes only once the action
    // changes.
    feedback(DropEffect::kNone);
    QObject::connect(&drag, &QDrag::actionChanged,
                     [&](Qt::DropAction action) { feedback(DropEffectOf(action)); });
  }
  // Blocks until the drop or the cancel; the lambdas' references to locals stay good for that
  // time.
  return DropEffectOf(drag.exec(actions, DropActionOf(allowed)));
}

}  // namespace fw::ui
