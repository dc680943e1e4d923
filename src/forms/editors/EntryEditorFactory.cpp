// The installed editor factory.
#include "forms/editors/EntryEditorFactory.h"

namespace {

// A plain pointer shared by the whole program, without a lock. The installer keeps the factory
// alive until another one or null replaces it.
kEntryEditorFactory* installed = nullptr;

}  // namespace

kEntryEditorFactory* kEntryEditorFactory::Get() { return installed; }

void kEntryEditorFactory::Install(kEntryEditorFactory* factory) { installed = factory; }

std::unique_ptr<feItem> MakeEntryEditor(kEntryEditorFactory::Kind kind, const LRect& rect,
                                        const std::wstring& name, std::uint32_t pageId,
                                        std::uint32_t itemId) {
  // Read once, so the pointer tested is the one called.
  kEntryEditorFactory* factory = kEntryEditorFactory::Get();
  return factory != nullptr ? factory->Make(kind, rect, name, pageId, itemId) : nullptr;
}
