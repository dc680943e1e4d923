// Reading and writing JSON documents over wide text: values addressed by "/"-paths of member
// names, readers that answer a default for what is absent or of another type, writers that make
// the objects on a path and keep members in the order they were first set, objects built from
// lists of named values, and the compact text form.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "foundation/DiagramRect.h"
#include "foundation/JsonEntry.h"

// Wide strings hold whole characters (UTF-32 code units); member names compare unit by unit.
using JsonEncoding = rapidjson::UTF32<wchar_t>;
using JsonDocument = rapidjson::GenericDocument<JsonEncoding>;
using JsonValue = rapidjson::GenericValue<JsonEncoding>;
using JsonAllocator = JsonDocument::AllocatorType;

namespace JsonUtil {

// Parse stack capacity of the documents made here.
inline constexpr std::size_t kParseStackCapacity = 1024;

// True when the whole text parsed; after false the document's content is not to be used.
[[nodiscard]] bool Parse(std::wstring_view text, JsonDocument& document);
// The same in place: the document's strings are the text's own characters, decoded where they
// stand (no copy of a long string), so the text must outlive the document and is changed.
[[nodiscard]] bool ParseInPlace(std::wstring& text, JsonDocument& document);

// The value at the path (the empty path: the value itself), or null.
[[nodiscard]] const JsonValue* FindByPath(const JsonValue& value, std::wstring_view path);
[[nodiscard]] JsonValue* FindByPath(JsonValue& value, std::wstring_view path);
[[nodiscard]] bool FindObject(const JsonValue& value, std::wstring_view path,
                              const JsonValue*& found);
[[nodiscard]] bool FindArray(const JsonValue& value, std::wstring_view path,
                             const JsonValue*& found);

[[nodiscard]] std::wstring GetString(const JsonValue& value, std::wstring_view path,
                                     const std::wstring& fallback);
// A whole number in the int range, or a fraction in it (cut toward zero); else the fallback.
[[nodiscard]] int GetInt(const JsonValue& value, std::wstring_view path, int fallback);
[[nodiscard]] double GetDouble(const JsonValue& value, std::wstring_view path, double fallback);
[[nodiscard]] bool GetBool(const JsonValue& value, std::wstring_view path, bool fallback);
// Members left, top, width, height below the base path; empty when "left" is not a number.
[[nodiscard]] std::shared_ptr<DiagramRect> GetRect(const JsonValue& value, std::wstring_view base);
// Calls back with each element and its index; the element count, or -1 when the path does not
// name an array.
int ForEachElement(const JsonValue& value, std::wstring_view path,
                   const std::function<void(const JsonValue&, int)>& callback);
// Moves the value at the path into the target, leaving null in its place; false when absent.
[[nodiscard]] bool TakeValue(JsonValue& value, std::wstring_view path, JsonValue& target);
[[nodiscard]] std::wstring ToString(const JsonValue& value);

// The writers make the target (and every value on the path) an object where it is not one, and
// throw std::runtime_error on an empty path.
void SetValue(JsonValue& target, std::wstring_view path, JsonValue& value,
              JsonAllocator& allocator);
void SetString(JsonValue& target, std::wstring_view path, const std::wstring& text,
               JsonAllocator& allocator);
void AddEntry(JsonDocument& document, const JsonEntry& entry);
// With the empty path the entries go into the target itself.
void SetEntries(JsonValue& target, std::wstring_view path, const JsonEntryList& entries,
                JsonAllocator& allocator);
// Writes the entries whose whole name is not a top-level member yet.
void AddMissingEntries(JsonDocument& document, const JsonEntryList& entries);
void SetVariantArray(JsonValue& target, std::wstring_view path,
                     const std::vector<JsonVariant>& values, JsonAllocator& allocator);
void SetObjectArray(JsonValue& target, std::wstring_view path,
                    const std::vector<JsonEntryList>& objects, JsonAllocator& allocator);
[[nodiscard]] std::wstring EntriesToString(const JsonEntryList& entries);
[[nodiscard]] JsonValue VariantToValue(const JsonVariant& variant, JsonAllocator& allocator);

}  // namespace JsonUtil
