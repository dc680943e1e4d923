// What the application object needs of an open case and of a view showing it: the case's
// properties and modified flag, and the view's frame. The document and view classes fill these in.
#pragma once

#include <string>

namespace fw::ui {
class MessageTarget;
}

namespace app {

class AppDocument {
 public:
  // Property numbers used by the application object.
  static constexpr int kPropFormsetFile = 1;
  static constexpr int kPropPrintSetup = 27;

  virtual ~AppDocument() = default;
  // Empty when the document has no such property.
  [[nodiscard]] virtual std::wstring GetProperty(int id) const = 0;
  virtual void SetProperty(int id, const std::wstring& value) = 0;
  [[nodiscard]] virtual bool IsModified() const = 0;
  virtual void SetModified() = 0;
};

class AppView {
 public:
  virtual ~AppView() = default;
  // The frame window holding the view, as a message target; null when it has none.
  [[nodiscard]] virtual fw::ui::MessageTarget* ParentFrame() const = 0;
  // The view's own window, as a message target; null when it has none.
  [[nodiscard]] virtual fw::ui::MessageTarget* ViewWindow() const { return nullptr; }
};

}  // namespace app
