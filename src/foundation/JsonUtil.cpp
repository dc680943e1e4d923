// The JSON helpers over wide text: path lookup and store, the defaulting readers, the writers
// of entry lists and arrays, and the compact writer.
#include "foundation/JsonUtil.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace JsonUtil {
namespace {

// The first member named exactly so, or null.
template <typename Value>
auto FindMember(Value& object, std::wstring_view name) -> decltype(&object.MemberBegin()->value) {
  if (!object.IsObject()) {
    return nullptr;
  }
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    const std::wstring_view member(it->name.GetString(), it->name.GetStringLength());
    if (member == name) {
      return &it->value;
    }
  }
  return nullptr;
}

template <typename Value>
Value* Lookup(Value& value, std::wstring_view path) {
  Value* current = &value;
  while (!path.empty()) {
    const std::size_t slash = path.find(L'/');
    auto* member = FindMember(*current, path.substr(0, slash));
    if (member == nullptr) {
      return nullptr;
    }
    if (slash == std::wstring_view::npos) {
      return member;
    }
    if (!member->IsObject()) {
      return nullptr;
    }
    current = member;
    path.remove_prefix(slash + 1);
  }
  return current;
}

// A read-only stream over the text's characters (its end reads as a terminating null).
class ViewStream {
 public:
  using Ch = wchar_t;
  explicit ViewStream(std::wstring_view text) : text_(text) {}
  Ch Peek() const { return at_ < text_.size() ? text_[at_] : L'\0'; }
  Ch Take() { return at_ < text_.size() ? text_[at_++] : L'\0'; }
  std::size_t Tell() const { return at_; }
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

 private:
  std::wstring_view text_;
  std::size_t at_ = 0;
};

JsonValue NameValue(std::wstring_view name, JsonAllocator& allocator) {
  return JsonValue(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator);
}

}  // namespace

bool Parse(std::wstring_view text, JsonDocument& document) {
  try {
    ViewStream stream(text);
    document.ParseStream<rapidjson::kParseDefaultFlags, JsonEncoding>(stream);
    // A null character inside the text ends the parser's input; what follows must not be lost.
    return !document.HasParseError() && stream.Tell() == text.size();
  } catch (...) {
    return false;
  }
}

bool ParseInPlace(std::wstring& text, JsonDocument& document) {
  try {
    rapidjson::GenericInsituStringStream<JsonEncoding> stream(text.data());
    document.ParseStream<rapidjson::kParseInsituFlag, JsonEncoding>(stream);
    return !document.HasParseError() && stream.Tell() == text.size();
  } catch (...) {
    return false;
  }
}

const JsonValue* FindByPath(const JsonValue& value, std::wstring_view path) {
  return Lookup(value, path);
}

JsonValue* FindByPath(JsonValue& value, std::wstring_view path) { return Lookup(value, path); }

bool FindObject(const JsonValue& value, std::wstring_view path, const JsonValue*& found) {
  const JsonValue* at = FindByPath(value, path);
  if (at == nullptr || !at->IsObject()) {
    return false;
  }
  found = at;
  return true;
}

bool FindArray(const JsonValue& value, std::wstring_view path, const JsonValue*& found) {
  const JsonValue* at = FindByPath(value, path);
  if (at == nullptr || !at->IsArray()) {
    return false;
  }
  found = at;
  return true;
}

std::wstring GetString(const JsonValue& value, std::wstring_view path,
                       const std::wstring& fallback) {
  const JsonValue* at = FindByPath(value, path);
  if (at == nullptr || !at->IsString()) {
    return fallback;
  }
  return std::wstring(at->GetString(), at->GetStringLength());
}

int GetInt(const JsonValue& value, std::wstring_view path, int fallback) {
  const JsonValue* at = FindByPath(value, path);
  if (at == nullptr || !at->IsNumber()) {
    return fallback;
  }
  if (at->IsInt()) {
    return at->GetInt();
  }
  if (!at->IsDouble()) {
    return fallback;  // a whole number beyond the int range
  }
  const double number = std::trunc(at->GetDouble());
  if (number < static_cast<double>(std::numeric_limits<int>::min()) ||
      number > static_cast<double>(std::numeric_limits<int>::max())) {
    return fallback;
  }
  return static_cast<int>(number);
}

double GetDouble(const JsonValue& value, std::wstring_view path, double fallback) {
  const JsonValue* at = FindByPath(value, path);
  if (at == nullptr || !at->IsNumber()) {
    return fallback;
  }
  return at->GetDouble();
}

bool GetBool(const JsonValue& value, std::wstring_view path, bool fallback) {
  const JsonValue* at = FindByPath(value, path);
  if (at == nullptr || !at->IsBool()) {
    return fallback;
  }
  return at->GetBool();
}

std::shared_ptr<DiagramRect> GetRect(const JsonValue& value, std::wstring_view base) {
  const std::wstring prefix(base);
  const JsonValue* left = FindByPath(value, prefix + L"/left");
  if (left == nullptr || !left->IsNumber()) {
    return nullptr;
  }
  auto rect = std::make_shared<DiagramRect>();
  rect->height = GetDouble(value, prefix + L"/height", 0);
  rect->width = GetDouble(value, prefix + L"/width", 0);
  rect->top = GetDouble(value, prefix + L"/top", 0);
  rect->left = GetDouble(value, prefix + L"/left", 0);
  return rect;
}

int ForEachElement(const JsonValue& value, std::wstring_view path,
                   const std::function<void(const JsonValue&, int)>& callback) {
  const JsonValue* array = nullptr;
  if (!FindArray(value, path, array)) {
    return -1;
  }
  int index = 0;
  for (const JsonValue& element : array->GetArray()) {
    callback(element, index);
    ++index;
  }
  return index;
}

bool TakeValue(JsonValue& value, std::wstring_view path, JsonValue& target) {
  JsonValue* at = FindByPath(value, path);
  if (at == nullptr) {
    return false;
  }
  target = *at;  // moves; the place keeps null
  return true;
}

std::wstring ToString(const JsonValue& value) {
  using Buffer = rapidjson::GenericStringBuffer<JsonEncoding>;
  Buffer buffer(nullptr, 256);
  rapidjson::Writer<Buffer, JsonEncoding, JsonEncoding> writer(buffer);
  value.Accept(writer);
  return std::wstring(buffer.GetString(), buffer.GetSize() / sizeof(wchar_t));
}

void SetValue(JsonValue& target, std::wstring_view path, JsonValue& value,
              JsonAllocator& allocator) {
  if (path.empty()) {
    throw std::runtime_error("name cannot be empty in this context");
  }
  if (!target.IsObject()) {
    target.SetObject();
  }
  const std::size_t slash = path.find(L'/');
  const std::wstring_view head = path.substr(0, slash);
  const std::wstring_view rest =
      slash == std::wstring_view::npos ? std::wstring_view() : path.substr(slash + 1);
  JsonValue* member = FindMember(target, head);
  if (member == nullptr) {
    JsonValue name = NameValue(head, allocator);
    if (rest.empty()) {
      target.AddMember(name, value, allocator);
    } else {
      JsonValue object(rapidjson::kObjectType);
      SetValue(object, rest, value, allocator);
      target.AddMember(name, object, allocator);
    }
    return;
  }
  if (rest.empty()) {
    *member = value;
  } else {
    SetValue(*member, rest, value, allocator);
  }
}

void SetString(JsonValue& target, std::wstring_view path, const std::wstring& text,
               JsonAllocator& allocator) {
  JsonValue value = NameValue(text, allocator);
  SetValue(target, path, value, allocator);
}

void AddEntry(JsonDocument& document, const JsonEntry& entry) {
  JsonValue value = VariantToValue(entry.value, document.GetAllocator());
  SetValue(document, entry.name, value, document.GetAllocator());
}

void SetEntries(JsonValue& target, std::wstring_view path, const JsonEntryList& entries,
                JsonAllocator& allocator) {
  if (!path.empty()) {
    JsonValue object(rapidjson::kObjectType);
    SetEntries(object, std::wstring_view(), entries, allocator);
    SetValue(target, path, object, allocator);
    return;
  }
  if (!target.IsObject()) {
    target.SetObject();
  }
  for (const JsonEntry& entry : entries) {
    JsonValue value = VariantToValue(entry.value, allocator);
    SetValue(target, entry.name, value, allocator);
  }
}

void AddMissingEntries(JsonDocument& document, const JsonEntryList& entries) {
  for (const JsonEntry& entry : entries) {
    if (FindMember(document, entry.name) == nullptr) {
      AddEntry(document, entry);
    }
  }
}

void SetVariantArray(JsonValue& target, std::wstring_view path,
                     const std::vector<JsonVariant>& values, JsonAllocator& allocator) {
  JsonValue array(rapidjson::kArrayType);
  for (const JsonVariant& variant : values) {
    array.PushBack(VariantToValue(variant, allocator), allocator);
  }
  SetValue(target, path, array, allocator);
}

void SetObjectArray(JsonValue& target, std::wstring_view path,
                    const std::vector<JsonEntryList>& objects, JsonAllocator& allocator) {
  JsonValue array(rapidjson::kArrayType);
  for (const JsonEntryList& entries : objects) {
    JsonValue object(rapidjson::kObjectType);
    SetEntries(object, std::wstring_view(), entries, allocator);
    array.PushBack(object, allocator);
  }
  SetValue(target, path, array, allocator);
}

std::wstring EntriesToString(const JsonEntryList& entries) {
  JsonDocument document(nullptr, kParseStackCapacity);
  SetEntries(document, std::wstring_view(), entries, document.GetAllocator());
  return ToString(document);
}

JsonValue VariantToValue(const JsonVariant& variant, JsonAllocator& allocator) {
  return std::visit(
      [&allocator](const auto& held) -> JsonValue {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, bool>) {
          return JsonValue(held);
        } else if constexpr (std::is_same_v<Held, std::int32_t>) {
          return JsonValue(held);
        } else if constexpr (std::is_same_v<Held, std::uint32_t>) {
          return JsonValue(held);
        } else if constexpr (std::is_same_v<Held, double>) {
          return JsonValue(held);
        } else if constexpr (std::is_same_v<Held, std::wstring>) {
          return NameValue(held, allocator);
        } else {
          return JsonValue();
        }
      },
      variant);
}

}  // namespace JsonUtil
