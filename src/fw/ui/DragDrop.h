// Drag and drop between windows and with other programs, over Qt's QDrag and drop events: the
// data offered (formats named by MIME types with their bytes), a window's drop target, the
// source's cursor, and the drag itself, which tests and batch runs replace by a hook.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/Point.h"

namespace fw::ui {

class Window;

enum class DropEffect : unsigned { kNone = 0, kCopy = 1, kMove = 2, kLink = 4 };
// Sets of effects (the effects a drag allows).
constexpr DropEffect operator|(DropEffect a, DropEffect b) {
  return static_cast<DropEffect>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr DropEffect operator&(DropEffect a, DropEffect b) {
  return static_cast<DropEffect>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

// Data offered by a drag or the clipboard: formats (MIME type texts) with their bytes.
class DataObject {
 public:
  // Replaces the bytes of a format already offered.
  void Set(const std::wstring& format, std::vector<std::uint8_t> bytes);
  [[nodiscard]] bool HasFormat(const std::wstring& format) const;
  // The bytes of the format; null when not offered.
  [[nodiscard]] const std::vector<std::uint8_t>* Data(const std::wstring& format) const;
  // In the order they were first set.
  [[nodiscard]] std::vector<std::wstring> Formats() const;

 private:
  std::vector<std::pair<std::wstring, std::vector<std::uint8_t>>> formats_;
};

// A window's drop target (Window::RegisterDropTarget): points are client pixels; keyState
// msg::kMk... bits. An answer of kNone refuses the drag at that point.
class DropTarget {
 public:
  virtual ~DropTarget();
  virtual DropEffect OnDragEnter(const DataObject& data, unsigned keyState, fw::Point point) = 0;
  virtual DropEffect OnDragOver(const DataObject& data, unsigned keyState, fw::Point point) = 0;
  virtual void OnDragLeave() = 0;
  // effect: the last answer of OnDragEnter / OnDragOver. True when the drop was taken.
  virtual bool OnDrop(const DataObject& data, DropEffect effect, fw::Point point) = 0;
};

// The source side of a drag: a cursor shown for every effect while the drag runs.
class DropSource {
 public:
  DropSource();
  virtual ~DropSource();
  DropSource(const DropSource&) = delete;
  DropSource& operator=(const DropSource&) = delete;

  // The named cursor: "SYSTEM:<id>" a standard cursor id (Cursor::Standard), other names a
  // cursor of the resource library's "cursors" by name (false when there is none; nothing
  // changes).
  bool SetCursorName(const std::wstring& name);
  [[nodiscard]] bool HasCursor() const;
  // Asked at every feedback step; true when the source set the cursor itself (then the drag
  // shows the source's cursor), false for the default feedback. Default: HasCursor().
  virtual bool GiveFeedback(DropEffect effect);

 private:
  friend DropEffect DoDragDrop(Window& source, const DataObject& data, DropEffect allowed,
                               DropSource* dropSource);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs a drag of the data from the window (Qt's QDrag over QMimeData, the formats as MIME
// types); allowed may combine effects (DropEffect bits). With a source whose GiveFeedback
// answers true its cursor is shown for every allowed effect; Qt's drag takes only cursors with
// an image (resource cursors), so a standard cursor leaves Qt's own. Answers the effect of the
// drop, kNone when cancelled.
DropEffect DoDragDrop(Window& source, const DataObject& data, DropEffect allowed,
                      DropSource* dropSource);
// Tests and batch runs: replaces the drag loop (QDrag::exec blocks in a nested loop); the hook
// gets the data, the allowed effect and the source and answers the effect. Empty function: the
// real drag.
void SetDragDropHook(std::function<DropEffect(const DataObject&, DropEffect, DropSource*)> hook);

}  // namespace fw::ui
