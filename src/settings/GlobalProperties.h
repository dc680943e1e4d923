// The globals' property bar description (read once, localised, cached), the shared rich-edit
// control, the display text of property ids, and the small string-resource routines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/RichTextConverter.h"

class kGlobals;
namespace pugi {
class xml_document;
}

// One part of the globals object (kGlobals derives from it).
class kGlobalProperties {
 public:
  virtual ~kGlobalProperties() = default;

  // The localised text of the property bar description ([ToolXml] PropBar, else
  // "<program folder>\system\propbar.xml"); empty when it cannot be read, and then the next
  // call tries again. A copy: the settings refresh may empty the cache at any time.
  [[nodiscard]] std::wstring GetPropBarXml();
  // Adds the localised texts of the user-interface language to a loaded description.
  void LocalizePropBarXml(pugi::xml_document& document);
  // The shared rich-text converter (made on first use, never null): rendering and plain text of
  // rich-text items, also in batch runs and the print book.
  [[nodiscard]] CRichTextConverter* GetSharedRichEditCtrl();
  // Display text of a property id for lists and messages: the row's string, else its name;
  // "Formset value of: ..." for formset-level ids; else "Property ID <id>".
  [[nodiscard]] static std::wstring Qry_FormsetPropertyText(std::uint16_t id);

  // Cached text of the property bar description; emptying it makes the next request reread.
  std::wstring propBarXml;

 protected:
  kGlobals& Self();
  const kGlobals& Self() const;

 private:
  std::unique_ptr<CRichTextConverter> sharedRichText_;
};

// A localised text of (section, key); empty when there is none.
using PropBarTextLookup =
    std::function<std::wstring(std::wstring_view section, std::wstring_view key)>;
// Inserts the localised "textp", "texti", "tip" and "descrip" elements after each item's "id".
void LocalizePropBarDocument(pugi::xml_document& document, const PropBarTextLookup& lookup);

// The string resource; true when it exists and is not empty.
[[nodiscard]] bool LoadStringInto(std::wstring& text, unsigned id);
// The string resource with %1..%3 (%4) replaced; empty when the string is missing.
void FormatResString3(std::wstring& text, unsigned id, std::wstring_view arg1,
                      std::wstring_view arg2, std::wstring_view arg3);
void FormatResString4(std::wstring& text, unsigned id, std::wstring_view arg1,
                      std::wstring_view arg2, std::wstring_view arg3, std::wstring_view arg4);
// The string resource with %1 replaced by the integer in decimal.
void FormatResStringInt(std::wstring& text, unsigned id, int value);
