// Where form items get their in-place editors: the form entry views install the one factory at
// start-up, which makes the editor classes with their window behaviour. Without it (batch runs,
// tests of the model) items make no editors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/FeItem.h"

class kEntryEditorFactory {
 public:
  enum class Kind { kText, kCombo, kCheckbox, kButton, kViewport, kImagePort };

  virtual ~kEntryEditorFactory() = default;
  // A new editor of the kind over the rectangle, named, with the item path (page, item).
  [[nodiscard]] virtual std::unique_ptr<feItem> Make(Kind kind, const LRect& rect,
                                                     const std::wstring& name, std::uint32_t pageId,
                                                     std::uint32_t itemId) = 0;

  // Null until installed.
  static kEntryEditorFactory* Get();
  // Not owned; null uninstalls.
  static void Install(kEntryEditorFactory* factory);
};

// The installed factory's editor, or null without one.
[[nodiscard]] std::unique_ptr<feItem> MakeEntryEditor(kEntryEditorFactory::Kind kind,
                                                      const LRect& rect, const std::wstring& name,
                                                      std::uint32_t pageId, std::uint32_t itemId);
