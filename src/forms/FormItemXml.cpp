// The XML binding of an item's value: the writer and reader of the item's XmlPath and the base
// element writer. Paths are "/"-separated element names: the root, middle names that may carry
// an instance selector "name[n]", and the value element.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/XmlInstance.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/XmlEscape.h"
#include "model/drawing/Drawing.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

// Selectors above this add no elements: a path could otherwise ask for any number of them.
constexpr std::int64_t kMaxInstance = 10000;
// Formset strings naming the image and stream attachment forms.
constexpr std::uint16_t kFsImageAttachForm = 16;
constexpr std::uint16_t kFsStreamAttachForm = 17;
constexpr wchar_t kImagePrefix[] = L"/Attachments/ImageList/Image";
constexpr wchar_t kStreamPrefix[] = L"/Attachments/StreamList/Stream";
// The source lines the instance walk reports.
constexpr int kLineRanOut = 1894;
constexpr int kLineOtherName = 1902;

// The path with its leading "/" and the caller's prefix.
std::wstring EffectivePath(std::wstring path, const std::wstring& prefix) {
  if (path.front() != L'/') path.insert(0, 1, L'/');
  if (!prefix.empty()) path = L"/" + prefix + path;
  return path;
}

// The attachment prefix of a formset's image or stream attachment form.
std::wstring AttachmentPrefix(CDravelinDoc& document, const kDrawing& page) {
  if (document.GetDocType() != CDravelinDoc::kTypeFormset) return {};
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) return {};
  kFormsetServices& formsets = globals->Formsets();
  const std::wstring& name = page.GetName();
  const std::wstring image = formsets.Qry_FormsetString(document, kFsImageAttachForm);
  if (!image.empty() && name == image) return kImagePrefix;
  const std::wstring stream = formsets.Qry_FormsetString(document, kFsStreamAttachForm);
  if (!stream.empty() && name == stream) return kStreamPrefix;
  return {};
}

// The next child of exactly that name after the child position; names that are no XML names
// are never found.
bool FindChildNamed(fw::XmlDocument& xml, std::wstring_view name) {
  return fw::xml::IsValidName(name) && xml.FindChildElem(name);
}

// The children from the first of that name to the last; the child position ends on the last
// one (unchanged when there is none of that name).
int CountFromFirst(fw::XmlDocument& xml, std::wstring_view name) {
  xml.ResetChildPos();
  if (!FindChildNamed(xml, name)) return 0;
  return 1 + xml.SkipChildElems(-1);
}

// The decimal number at the start of the text, with its sign, held within the int range.
std::int64_t LeadingNumber(std::wstring_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    value = std::min<std::int64_t>(value * 10 + (text[at] - L'0'),
                                   std::numeric_limits<std::int32_t>::max());
  }
  return negative ? -value : value;
}

// fw::ToLower of the text; a short ASCII text (the usual path) is lowered into the buffer,
// any other is made in spill.
using LowerBuffer = std::array<wchar_t, 256>;
std::wstring_view LowerPath(std::wstring_view text, LowerBuffer& buffer, std::wstring& spill) {
  static const std::wstring ascii = [] {
    std::wstring all(0x80, L'\0');
    for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<wchar_t>(c);
    return fw::ToLower(all);
  }();
  if (text.size() <= buffer.size()) {
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
      const wchar_t c = text[at];
      if (c < 0 || c >= 0x80) break;
      buffer[at] = ascii[static_cast<std::size_t>(c)];
    }
    if (at == text.size()) return {buffer.data(), at};
  }
  spill = fw::ToLower(text);
  return spill;
}

// Every element name of the path (its selectors left out) is an XML name; empty steps and a step
// that begins with a bracket are the walk's to answer.
bool PathNamesAreXmlNames(std::wstring_view path) {
  for (std::size_t start = 1; start < path.size();) {
    const std::size_t end = std::min(path.find(L'/', start), path.size());
    const std::wstring_view step = path.substr(start, end - start);
    const std::wstring_view name = step.substr(0, step.find(L'['));
    if (!step.empty() && !step.starts_with(L'[') && !fw::xml::IsValidName(name)) return false;
    start = end + 1;
  }
  return true;
}

std::wstring LocateMessage(int line, std::int64_t instance, std::wstring_view element) {
  return L"At line " + std::to_wstring(line) + L" unable to locate instance " +
         std::to_wstring(instance) + L" of element " + std::wstring(element);
}

}  // namespace

void formItem::StoreToXmlPath(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                              const std::wstring& prefix, kXmlInstanceList* instances,
                              const std::wstring& instanceKey, kParentResources* values,
                              std::map<std::wstring, std::wstring>* errors) {
  std::wstring path = Qry_Property(kPropXmlPath);
  if (path.empty()) {
    xml.ResetPos();
    return;
  }
  const auto errorKey = [&] {
    return (page != nullptr ? page->Qry_Caption() : std::wstring()) + L":" +
           Qry_Property(kPropName);
  };
  const auto fail = [&](std::wstring message) {
    if (errors != nullptr) (*errors)[errorKey()] = std::move(message);
    xml.ResetPos();
  };
  if (path.front() != L'/') path.insert(0, 1, L'/');
  if (document != nullptr && page != nullptr) path = AttachmentPrefix(*document, *page) + path;
  path = EffectivePath(std::move(path), prefix);

  const std::size_t rootEnd = path.find(L'/', 1);
  if (rootEnd == std::wstring::npos) return fail(L"Malformed XML path");
  const std::wstring_view root = std::wstring_view(path).substr(1, rootEnd - 1);
  if (root.empty()) return fail(L"Root item name is empty");
  if (path.find(L' ') != std::wstring::npos) return fail(L"XML path contains one or more spaces");
  if (root.find(L'[') != std::wstring_view::npos)
    return fail(L"Root item contains instance selector");
  // Nothing is written for a name the XML could not carry.
  if (!PathNamesAreXmlNames(path)) return fail(L"XML path " + path + L" holds no XML name");

  xml.ResetPos();
  if (xml.HasRoot()) {
    if (!xml.FindElem() || !xml.IsTagName(root)) return fail(L"Root element mismatch");
  } else if (!xml.AddElem(root)) {
    xml.ResetPos();
    return;
  }

  const auto key = static_cast<std::int32_t>(LeadingNumber(instanceKey));
  const std::size_t lastSlash = path.rfind(L'/');
  for (std::size_t start = rootEnd + 1; start <= lastSlash;) {
    const std::size_t end = path.find(L'/', start);
    const std::wstring_view name = std::wstring_view(path).substr(start, end - start);
    const std::size_t bracket = name.find(L'[');
    if (bracket == std::wstring_view::npos) {
      if (FindChildNamed(xml, name) || xml.AddChildElem(name)) xml.IntoElem();
      start = end + 1;
      continue;
    }
    if (bracket == 0) return fail(L"Element name begins with bracket");
    const std::int64_t selector = LeadingNumber(name.substr(bracket + 1));
    const std::wstring_view element = name.substr(0, bracket);
    if (selector < 0 || selector > kMaxInstance) {
      return fail(L"Instance " + std::to_wstring(selector) + L" of element " +
                  std::wstring(element) + L" is out of range");
    }
    LowerBuffer lowered;
    std::wstring spill;
    const std::wstring_view recordPath =
        LowerPath(std::wstring_view(path).substr(0, start + bracket), lowered, spill);
    // Counts the children from the first of the name, up to the page's target when the page
    // has a record (the walk then ends on it), else to the last child.
    kXmlInstance* record = instances != nullptr ? instances->Find(recordPath, key) : nullptr;
    const std::int64_t wanted = record != nullptr ? selector + record->base : 0;
    std::int64_t count = 0;
    xml.ResetChildPos();
    if (FindChildNamed(xml, element)) {
      const std::int64_t moves = wanted > 0 ? wanted - 1 : -1;
      count = 1 + xml.SkipChildElems(static_cast<int>(
                      std::min<std::int64_t>(moves, std::numeric_limits<int>::max())));
    }
    std::unique_ptr<kXmlInstance> unlisted;
    if (record == nullptr) {
      try {
        auto made = std::make_unique<kXmlInstance>(std::wstring(recordPath), key,
                                                   static_cast<std::int32_t>(count + 1));
        record = instances != nullptr ? &instances->Append(std::move(made))
                                      : (unlisted = std::move(made)).get();
      } catch (const std::bad_alloc&) {
        return fail(L"Unable to allocate kXmlInstance object");
      }
    }
    // The walk ran out before the target: the missing instances go after the last child, and
    // the last one added is the target.
    const std::int64_t target = selector + record->base;
    if (target > count) {
      for (; count < target; ++count) {
        if (!xml.AddChildElem(element)) return fail(LocateMessage(kLineRanOut, target, element));
      }
    } else if (!xml.IsChildTagName(element) && !fw::EqualsNoCase(xml.GetChildTagName(), element)) {
      return fail(LocateMessage(kLineOtherName, target, element));
    }
    record->maxOrdinal = std::max<std::int32_t>(record->maxOrdinal, static_cast<int>(target));
    xml.IntoElem();
    start = end + 1;
  }

  const std::wstring_view last = std::wstring_view(path).substr(lastSlash + 1);
  if (last.empty()) {
    xml.ResetPos();
    return;
  }
  if (FindChildNamed(xml, last)) {
    if (errors != nullptr) {
      (*errors)[errorKey()] = L"XML path " + path + L" already exists in the output XML";
    }
  } else if (!xml.AddChildElem(last)) {
    xml.ResetPos();
    return;
  }
  xml.IntoElem();
  StoreDataToXml(xml, document, page, values, errors);
  xml.OutOfElem();
  xml.ResetPos();
}

void formItem::LoadFromXmlPath(fw::XmlDocument& xml, kParentResources* resources,
                               const std::wstring& prefix) {
  std::wstring path = Qry_Property(kPropXmlPath);
  if (path.empty()) {
    xml.ResetPos();
    return;
  }
  path = EffectivePath(std::move(path), prefix);
  const std::size_t rootEnd = path.find(L'/', 1);
  if (rootEnd == std::wstring::npos) return;
  const std::wstring_view root = std::wstring_view(path).substr(1, rootEnd - 1);
  if (root.empty() || root.find(L'[') != std::wstring_view::npos) return;

  xml.ResetPos();
  if (!xml.FindElem()) return;
  const auto stop = [&xml] { xml.ResetPos(); };
  const std::size_t lastSlash = path.rfind(L'/');
  for (std::size_t start = rootEnd + 1; start <= lastSlash;) {
    const std::size_t end = path.find(L'/', start);
    const std::wstring_view name = std::wstring_view(path).substr(start, end - start);
    start = end + 1;
    const std::size_t bracket = name.find(L'[');
    if (bracket == std::wstring_view::npos) {
      if (!FindChildNamed(xml, name)) return stop();
      xml.IntoElem();
      continue;
    }
    if (name.find(L']', bracket) == std::wstring_view::npos || bracket == 0) return stop();
    xml.SavePos();
    const std::int64_t selector = LeadingNumber(name.substr(bracket + 1));
    const std::wstring_view element = name.substr(0, bracket);
    if (selector < 0 || selector >= CountFromFirst(xml, element)) return stop();
    xml.RestorePos();
    if (!FindChildNamed(xml, element)) return stop();
    if (xml.SkipChildElems(static_cast<int>(selector)) != selector) return stop();
    if (!xml.IsChildTagName(element) && !fw::EqualsNoCase(xml.GetChildTagName(), element)) {
      return stop();
    }
    xml.IntoElem();
  }
  const std::wstring_view last = std::wstring_view(path).substr(lastSlash + 1);
  if (!last.empty() && FindChildNamed(xml, last)) {
    xml.IntoElem();
    LoadDataFromXml(xml, resources);
    xml.OutOfElem();
  }
  xml.ResetPos();
}

void formItem::StoreDataToXml(fw::XmlDocument& xml, CDravelinDoc* /*document*/, kDrawing* /*page*/,
                              kParentResources* values,
                              std::map<std::wstring, std::wstring>* /*errors*/) {
  xml.SetData(GetValue(values));
}
