// fw::XmlDocument: the cursor, reading and editing.
#include "fw/core/XmlDocument.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "fw/core/XmlDocumentImpl.h"
#include "fw/core/XmlEscape.h"

namespace fw {
namespace {

using xmldoc::Narrow;
using xmldoc::Wide;

// UTF-8 without NUL characters (pugixml keeps NUL-terminated strings; XML cannot carry NUL),
// into a buffer the caller reuses. ASCII, the usual text, is copied in one pass.
void StoreInto(std::string& bytes, std::wstring_view text) {
  bytes.resize(text.size());
  char* out = bytes.data();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<char32_t>(text[i]);
    if (c >= 0x80) {
      bytes.resize(kept);
      bytes += Narrow(text.substr(i));
      bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
      return;
    }
    out[kept] = static_cast<char>(c);
    kept += c != 0 ? 1 : 0;
  }
  bytes.resize(kept);
}

std::string Stored(std::wstring_view text) {
  std::string bytes;
  StoreInto(bytes, text);
  return bytes;
}

// The text as Stored makes it, NUL-terminated; short ASCII texts (the usual names and values)
// are copied to a buffer on the stack instead of a new string.
class StoredText {
 public:
  explicit StoredText(std::wstring_view text) {
    if (text.size() < buffer_.size()) {
      std::size_t size = 0;
      std::size_t at = 0;
      for (; at < text.size(); ++at) {
        const auto c = static_cast<char32_t>(text[at]);
        if (c >= 0x80) break;
        buffer_[size] = static_cast<char>(c);
        size += c != 0 ? 1 : 0;
      }
      if (at == text.size()) {
        buffer_[size] = '\0';
        view_ = std::string_view(buffer_.data(), size);
        return;
      }
    }
    spill_ = Stored(text);
    view_ = spill_;
  }
  StoredText(const StoredText&) = delete;
  StoredText& operator=(const StoredText&) = delete;

  [[nodiscard]] const char* c_str() const { return view_.data(); }
  [[nodiscard]] std::string_view view() const { return view_; }

 private:
  std::array<char, 256> buffer_;
  std::string spill_;
  std::string_view view_;
};

bool Within(pugi::xml_node node, pugi::xml_node root) {
  for (; IsNode(node); node = node.parent()) {
    if (RawNode(node) == RawNode(root)) return true;
  }
  return false;
}

pugi::xml_node FirstChildElement(pugi::xml_node node) {
  for (node = node.first_child(); IsNode(node); node = node.next_sibling()) {
    if (node.type() == pugi::node_element) return node;
  }
  return {};
}

pugi::xml_node NextElement(pugi::xml_node node) {
  for (node = node.next_sibling(); IsNode(node); node = node.next_sibling()) {
    if (node.type() == pugi::node_element) return node;
  }
  return {};
}

pugi::xml_node PreviousElement(pugi::xml_node node) {
  for (node = node.previous_sibling(); IsNode(node); node = node.previous_sibling()) {
    if (node.type() == pugi::node_element) return node;
  }
  return {};
}

bool IsText(pugi::xml_node node) {
  const pugi::xml_node_type type = node.type();
  return type == pugi::node_pcdata || type == pugi::node_cdata;
}

std::wstring TextOf(pugi::xml_node element) {
  // One text child, the usual case, is widened in place; several are joined first.
  pugi::xml_node node = element.first_child();
  while (IsNode(node) && !IsText(node)) node = node.next_sibling();
  if (!IsNode(node)) return {};
  const char* first = node.value();
  for (node = node.next_sibling(); node && !IsText(node);) node = node.next_sibling();
  if (!IsNode(node)) return Wide(first);
  std::string text = first;
  for (; IsNode(node); node = node.next_sibling()) {
    if (IsText(node)) text += node.value();
  }
  return Wide(text);
}

bool SetTextOf(pugi::xml_node element, std::wstring_view text, bool cdata) {
  if (!IsNode(element)) return false;
  // A new element, the usual case, has no children to check or remove.
  if (pugi::xml_node first = element.first_child()) {
    for (pugi::xml_node node = first; IsNode(node); node = node.next_sibling()) {
      if (node.type() == pugi::node_element) return false;
    }
    for (; first; first = element.first_child()) element.remove_child(first);
  }
  const StoredText bytes(text);
  if (!bytes.view().empty()) {
    element.append_child(cdata ? pugi::node_cdata : pugi::node_pcdata)
        .set_value(bytes.c_str(), bytes.view().size());
  }
  return true;
}

bool IsDocumentLevel(pugi::xml_node parent) { return parent.type() == pugi::node_document; }

// Places a new node (made by make from the anchor) at the level; the document level takes
// one root element only, after any declaration.
template <typename Make>
pugi::xml_node Place(pugi::xml_node parent, pugi::xml_node anchor, bool before, Make make) {
  if (!IsNode(parent)) return {};
  if (IsDocumentLevel(parent)) {
    if (parent.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) {
      return {};
    }
    if (!anchor) before = false;
  }
  return make(parent, anchor, before);
}

pugi::xml_node PlaceElement(pugi::xml_node parent, pugi::xml_node anchor, bool before,
                            std::wstring_view name, std::wstring_view data) {
  const StoredText tag(name);
  if (!xml::IsValidName(tag.view())) return {};
  const char* named = tag.c_str();
  pugi::xml_node node =
      Place(parent, anchor, before, [named](pugi::xml_node level, pugi::xml_node at, bool ahead) {
        if (IsNode(at)) {
          return ahead ? level.insert_child_before(named, at) : level.insert_child_after(named, at);
        }
        return ahead ? level.prepend_child(named) : level.append_child(named);
      });
  if (!IsNode(node)) return {};
  if (!data.empty()) SetTextOf(node, data, false);
  return node;
}

pugi::xml_node PlaceCopy(pugi::xml_node parent, pugi::xml_node anchor, bool before,
                         pugi::xml_node proto) {
  return Place(
      parent, anchor, before, [&proto](pugi::xml_node level, pugi::xml_node at, bool ahead) {
        if (IsNode(at)) {
          return ahead ? level.insert_copy_before(proto, at) : level.insert_copy_after(proto, at);
        }
        return ahead ? level.prepend_copy(proto) : level.append_copy(proto);
      });
}

// A name step of ASCII characters other than NUL, "/" and "[" that is not "*": its UTF-8 form
// is the same characters.
bool IsAsciiName(std::wstring_view step) {
  if (step.size() == 1 && step.front() == L'*') return false;
  for (const wchar_t c : step) {
    if (c <= 0 || c >= 0x80 || c == L'/' || c == L'[') return false;
  }
  return true;
}

// A letter or an underscore: a path that starts so is a name, not a step like ".." or "@".
bool StartsAsName(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_';
}

// The tag is the name, for a name of ASCII characters other than NUL (so the tag's terminator
// ends the comparison).
bool TagIsAscii(const char* tag, std::wstring_view name) {
  std::size_t at = 0;
  while (at < name.size() && tag[at] == static_cast<char>(name[at])) ++at;
  return at == name.size() && tag[at] == '\0';
}

// A name step as IsAsciiName takes it, copied as a NUL-terminated tag on the way; false
// (whatever the tag holds) for any other step or one too long for the tag.
using Tag = std::array<char, 128>;
bool AsciiTag(std::wstring_view step, Tag& tag) {
  if (step.size() >= tag.size() || (step.size() == 1 && step.front() == L'*')) return false;
  for (std::size_t at = 0; at < step.size(); ++at) {
    const wchar_t c = step[at];
    if (c <= 0 || c >= 0x80 || c == L'/' || c == L'[') return false;
    tag[at] = static_cast<char>(c);
  }
  tag[step.size()] = '\0';
  return true;
}

// The next element after `after` (or the first child) named exactly the tag. pugixml walks
// the siblings for a name itself, which saves a call per node; instructions (named too) are
// passed over.
pugi::xml_node NextNamed(pugi::xml_node parent, pugi::xml_node after, const Tag& tag) {
  pugi::xml_node node = IsNode(after) ? after.next_sibling(tag.data()) : parent.child(tag.data());
  while (IsNode(node) && node.type() != pugi::node_element) node = node.next_sibling(tag.data());
  return node;
}

// The same for an ASCII name too long for a tag, compared here.
pugi::xml_node NextNamedLong(pugi::xml_node parent, pugi::xml_node after, std::wstring_view name) {
  for (pugi::xml_node node = IsNode(after) ? after.next_sibling() : parent.first_child();
       IsNode(node); node = node.next_sibling()) {
    if (node.type() == pugi::node_element && TagIsAscii(node.name(), name)) return node;
  }
  return {};
}

// Wide(node.name()) == name; ASCII names are compared with the tag in place, in the same
// pass that finds them ASCII.
bool TagIs(pugi::xml_node node, std::wstring_view name) {
  const char* tag = node.name();
  std::size_t at = 0;
  for (; at < name.size(); ++at) {
    const wchar_t c = name[at];
    if (c <= 0 || c >= 0x80) return Wide(tag) == name;
    if (tag[at] != static_cast<char>(c)) break;
  }
  // After a differing ASCII character the widened tag differs there too.
  return at == name.size() && tag[at] == '\0';
}

// The element's attribute of the name (as Stored makes it); short ASCII names, the usual
// ones, are looked up without a string.
pugi::xml_attribute AttribOf(pugi::xml_node element, std::wstring_view name) {
  std::array<char, 64> key;
  if (name.size() < key.size()) {
    std::size_t at = 0;
    for (; at < name.size() && name[at] > 0 && name[at] < 0x80; ++at) {
      key[at] = static_cast<char>(name[at]);
    }
    if (at == name.size()) {
      key[at] = '\0';
      return element.attribute(key.data());
    }
  }
  return element.attribute(Stored(name).c_str());
}

std::wstring MarkupOf(pugi::xml_node element) {
  if (!IsNode(element)) return {};
  std::string out;
  xmldoc::AppendNode(out, element);
  return Wide(out);
}

}  // namespace

void XmlDocument::Impl::ForgetPositionsIn(pugi::xml_node node) {
  std::erase_if(saved, [node](const auto& entry) {
    const XmlPos& p = entry.second;
    return Within(p.parent, node) || Within(p.main, node) || Within(p.child, node);
  });
}

XmlElementList& XmlDocument::Impl::ListOf(pugi::xml_node parent) {
  auto [it, made] = lists.try_emplace(RawNode(parent));
  XmlElementList& list = it->second;
  if (made) {
    for (pugi::xml_node node : parent.children()) {
      if (node.type() != pugi::node_element) continue;
      list.places.emplace(RawNode(node), list.elements.size());
      list.elements.push_back(node);
    }
  }
  return list;
}

void XmlDocument::Impl::Added(pugi::xml_node node) {
  const auto it = lists.find(RawNode(node.parent()));
  if (it == lists.end()) return;
  XmlElementList& list = it->second;
  const pugi::xml_node previous = PreviousElement(node);
  if (list.elements.empty() ? IsNode(previous)
                            : RawNode(previous) != RawNode(list.elements.back())) {
    lists.erase(it);
    return;
  }
  list.places.emplace(RawNode(node), list.elements.size());
  list.elements.push_back(node);
}

void XmlDocument::Impl::Removing(pugi::xml_node node) {
  const pugi::xml_node parent = node.parent();
  std::erase_if(lists, [node, parent](const auto& entry) {
    const pugi::xml_node listed(entry.first);
    return listed == parent || Within(listed, node);
  });
}

XmlDocument::XmlDocument(XmlLimits limits) : impl_(std::make_unique<Impl>()) {
  impl_->limits = limits;
  impl_->ResetAll();
}

XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

// ---- Positions ----

void XmlDocument::ResetPos() { impl_->pos = XmlPos{impl_->doc, kNoNode, kNoNode}; }

void XmlDocument::ResetMainPos() {
  impl_->pos.main = kNoNode;
  impl_->pos.child = kNoNode;
}

void XmlDocument::ResetChildPos() { impl_->pos.child = kNoNode; }

bool XmlDocument::FindElem(std::wstring_view path) {
  XmlPos& pos = impl_->pos;
  pugi::xml_node found = kNoNode;
  Tag tag;
  if (path.empty() || (path.size() == 1 && path.front() == L'*')) {
    // Any element: the next element node at the level.
    for (found = IsNode(pos.main) ? pos.main.next_sibling() : pos.parent.first_child();
         IsNode(found) && found.type() != pugi::node_element; found = found.next_sibling()) {
    }
  } else if (StartsAsName(path.front()) && AsciiTag(path, tag)) {
    // A plain name, the common search, needs no path parse: the next element of that name at
    // the level.
    found = NextNamed(pos.parent, pos.main, tag);
  } else if (StartsAsName(path.front()) && IsAsciiName(path)) {
    found = NextNamedLong(pos.parent, pos.main, path);
  } else {
    const auto parsed = ParseXmlPath(Narrow(path));
    if (!parsed) return false;
    found = xmldoc::FindPath(impl_->doc, pos, *parsed);
  }
  if (!IsNode(found)) return false;
  pos = XmlPos{found.parent(), found, kNoNode};
  return true;
}

bool XmlDocument::FindChildElem(std::wstring_view step) {
  if (!IsNode(impl_->pos.main) && !FindElem()) return false;
  XmlPos& pos = impl_->pos;
  pugi::xml_node found = kNoNode;
  if (step.empty()) {
    // The next child element, without parsing a step: walks over many children call this.
    for (found = IsNode(pos.child) ? pos.child.next_sibling() : pos.main.first_child();
         IsNode(found) && found.type() != pugi::node_element; found = found.next_sibling()) {
    }
  } else if (Tag tag; AsciiTag(step, tag)) {
    found = NextNamed(pos.main, pos.child, tag);
  } else if (IsAsciiName(step)) {
    found = NextNamedLong(pos.main, pos.child, step);
  } else if (step.find(L'/') == std::wstring_view::npos &&
             step.find(L'[') == std::wstring_view::npos) {
    // A name (or "*") without predicates, the common step, is its own parse.
    XmlPathStep named;
    named.name = Narrow(step);
    found = xmldoc::FindStep(pos.main, pos.child, named);
  } else {
    const auto parsed = ParseXmlPath(Narrow(step));
    if (!parsed || parsed->anchor != XmlPath::Anchor::kRelative || parsed->steps.size() != 1) {
      return false;
    }
    found = xmldoc::FindStep(pos.main, pos.child, parsed->steps.front());
  }
  if (!IsNode(found)) return false;
  pos.child = found;
  return true;
}

int XmlDocument::SkipChildElems(int count) {
  if (count == 0 || (!IsNode(impl_->pos.main) && !FindElem())) return 0;
  XmlPos& pos = impl_->pos;
  const XmlElementList& list = impl_->ListOf(pos.main);
  // The place of the child position; the first element, where a walk from a found first one
  // starts, needs no look-up.
  std::size_t from = 0;
  if (IsNode(pos.child)) {
    const pugi::xml_node_struct* child = RawNode(pos.child);
    const bool first = !list.elements.empty() && RawNode(list.elements.front()) == child;
    from = (first ? 0 : list.places.at(RawNode(pos.child))) + 1;
  }
  const std::size_t left = list.elements.size() - from;
  const std::size_t moves = count < 0 ? left : std::min(static_cast<std::size_t>(count), left);
  if (moves > 0) pos.child = list.elements[from + moves - 1];
  return static_cast<int>(moves);
}

bool XmlDocument::IntoElem() {
  XmlPos& pos = impl_->pos;
  if (!IsNode(pos.main)) return false;
  pos = XmlPos{pos.main, pos.child, kNoNode};
  return true;
}

bool XmlDocument::OutOfElem() {
  XmlPos& pos = impl_->pos;
  if (!IsNode(pos.parent) || IsDocumentLevel(pos.parent)) return false;
  pos = XmlPos{pos.parent.parent(), pos.parent, pos.main};
  return true;
}

std::size_t XmlDocument::MainElemKey() const { return impl_->pos.main.hash_value(); }

void XmlDocument::SavePos(std::wstring_view name) {
  // Saving under a name again, the usual case, makes no key.
  if (const auto it = impl_->saved.find(name); it != impl_->saved.end()) {
    it->second = impl_->pos;
    return;
  }
  impl_->saved.emplace(std::wstring(name), impl_->pos);
}

bool XmlDocument::RestorePos(std::wstring_view name) {
  const auto it = impl_->saved.find(name);
  if (it == impl_->saved.end()) return false;
  impl_->pos = it->second;
  return true;
}

// ---- Reading ----

std::wstring XmlDocument::GetTagName() const { return Wide(impl_->pos.main.name()); }

std::wstring XmlDocument::GetChildTagName() const { return Wide(impl_->pos.child.name()); }

bool XmlDocument::IsTagName(std::wstring_view name) const { return TagIs(impl_->pos.main, name); }

bool XmlDocument::IsChildTagName(std::wstring_view name) const {
  return TagIs(impl_->pos.child, name);
}

std::wstring XmlDocument::GetData() const { return TextOf(impl_->pos.main); }

std::size_t XmlDocument::GetDataSize() const {
  std::size_t size = 0;
  for (pugi::xml_node node : impl_->pos.main.children()) {
    if (IsText(node)) size += std::strlen(node.value());
  }
  return size;
}

std::wstring XmlDocument::GetChildData() const { return TextOf(impl_->pos.child); }

std::wstring XmlDocument::GetAttrib(std::wstring_view name) const {
  // A missing attribute's value is the empty text.
  return Wide(AttribOf(impl_->pos.main, name).value());
}

std::optional<std::wstring> XmlDocument::FindAttrib(std::wstring_view name) const {
  pugi::xml_attribute attrib = AttribOf(impl_->pos.main, name);
  if (!attrib) return std::nullopt;
  return Wide(attrib.value());
}

std::wstring XmlDocument::GetChildAttrib(std::wstring_view name) const {
  return Wide(AttribOf(impl_->pos.child, name).value());
}

std::wstring XmlDocument::GetAttribName(int index) const {
  for (pugi::xml_attribute attrib : impl_->pos.main.attributes()) {
    if (index-- == 0) return Wide(attrib.name());
  }
  return {};
}

std::wstring XmlDocument::GetSubDoc() const { return MarkupOf(impl_->pos.main); }

std::wstring XmlDocument::GetChildSubDoc() const { return MarkupOf(impl_->pos.child); }

// ---- Writing ----

bool XmlDocument::AddElem(std::wstring_view name, std::wstring_view data) {
  XmlPos& pos = impl_->pos;
  pugi::xml_node node = PlaceElement(pos.parent, pos.main, false, name, data);
  if (!IsNode(node)) return false;
  impl_->Added(node);
  pos.main = node;
  pos.child = kNoNode;
  return true;
}

bool XmlDocument::InsertElem(std::wstring_view name, std::wstring_view data) {
  XmlPos& pos = impl_->pos;
  pugi::xml_node node = PlaceElement(pos.parent, pos.main, true, name, data);
  if (!IsNode(node)) return false;
  impl_->Added(node);
  pos.main = node;
  pos.child = kNoNode;
  return true;
}

bool XmlDocument::AddChildElem(std::wstring_view name, std::wstring_view data) {
  XmlPos& pos = impl_->pos;
  if (!IsNode(pos.main)) return false;
  pugi::xml_node node = PlaceElement(pos.main, pos.child, false, name, data);
  if (!IsNode(node)) return false;
  impl_->Added(node);
  pos.child = node;
  return true;
}

bool XmlDocument::InsertChildElem(std::wstring_view name, std::wstring_view data) {
  XmlPos& pos = impl_->pos;
  if (!IsNode(pos.main)) return false;
  pugi::xml_node node = PlaceElement(pos.main, pos.child, true, name, data);
  if (!IsNode(node)) return false;
  impl_->Added(node);
  pos.child = node;
  return true;
}

bool XmlDocument::SetData(std::wstring_view text, bool cdata) {
  return SetTextOf(impl_->pos.main, text, cdata);
}

bool XmlDocument::SetChildData(std::wstring_view text, bool cdata) {
  return SetTextOf(impl_->pos.child, text, cdata);
}

bool XmlDocument::SetAttrib(std::wstring_view name, std::wstring_view value) {
  pugi::xml_node main = impl_->pos.main;
  const StoredText key(name);
  if (!IsNode(main) || !xml::IsValidName(key.view())) return false;
  pugi::xml_attribute attrib = main.attribute(key.c_str());
  if (!attrib) attrib = main.append_attribute(key.c_str());
  const StoredText text(value);
  return attrib.set_value(text.c_str(), text.view().size());
}

bool XmlDocument::SetAttrib(std::wstring_view name, int value) {
  // The decimal digits (and sign) std::to_wstring writes, without its formatted printing.
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  wchar_t text[16];
  std::copy(static_cast<const char*>(digits), end, text);
  return SetAttrib(name, std::wstring_view(text, static_cast<std::size_t>(end - digits)));
}

bool XmlDocument::SetChildAttrib(std::wstring_view name, std::wstring_view value) {
  XmlPos& pos = impl_->pos;
  if (!IsNode(pos.child)) return false;
  const XmlPos kept = pos;
  pos.main = pos.child;
  const bool ok = SetAttrib(name, value);
  pos = kept;
  return ok;
}

bool XmlDocument::RemoveAttrib(std::wstring_view name) {
  return impl_->pos.main.remove_attribute(StoredText(name).c_str());
}

bool XmlDocument::AddSubDoc(std::wstring_view markup) {
  XmlDocument part(impl_->limits);
  if (!part.SetDoc(markup)) return false;
  XmlPos& pos = impl_->pos;
  pugi::xml_node node = PlaceCopy(pos.parent, pos.main, false, part.impl_->doc.document_element());
  if (!IsNode(node)) return false;
  impl_->Added(node);
  pos.main = node;
  pos.child = kNoNode;
  return true;
}

bool XmlDocument::InsertSubDoc(std::wstring_view markup) {
  XmlDocument part(impl_->limits);
  if (!part.SetDoc(markup)) return false;
  XmlPos& pos = impl_->pos;
  pugi::xml_node node = PlaceCopy(pos.parent, pos.main, true, part.impl_->doc.document_element());
  if (!IsNode(node)) return false;
  impl_->Added(node);
  pos.main = node;
  pos.child = kNoNode;
  return true;
}

bool XmlDocument::AddChildSubDoc(std::wstring_view markup) {
  XmlPos& pos = impl_->pos;
  if (!IsNode(pos.main)) return false;
  XmlDocument part(impl_->limits);
  if (!part.SetDoc(markup)) return false;
  pugi::xml_node node = PlaceCopy(pos.main, pos.child, false, part.impl_->doc.document_element());
  if (!IsNode(node)) return false;
  impl_->Added(node);
  pos.child = node;
  return true;
}

bool XmlDocument::RemoveElem() {
  XmlPos& pos = impl_->pos;
  if (!IsNode(pos.main)) return false;
  pugi::xml_node previous = PreviousElement(pos.main);
  impl_->ForgetPositionsIn(pos.main);
  impl_->Removing(pos.main);
  pos.parent.remove_child(pos.main);
  pos.main = previous;
  pos.child = kNoNode;
  return true;
}

bool XmlDocument::RemoveChildElem() {
  XmlPos& pos = impl_->pos;
  if (!IsNode(pos.child)) return false;
  pugi::xml_node previous = PreviousElement(pos.child);
  impl_->ForgetPositionsIn(pos.child);
  impl_->Removing(pos.child);
  pos.main.remove_child(pos.child);
  pos.child = previous;
  return true;
}

// ---- Rewriting attributes in place ----

void XmlDocument::RewriteAttributes(const AttribVisitor& visit) {
  // Depth first without recursion. Only attribute values change, so the positions, the saved
  // positions and the element lists of the skips all stay valid.
  const pugi::xml_node root = impl_->doc.document_element();
  if (!root) return;
  std::wstring replacement;
  pugi::xml_node node = root;
  int depth = 0;
  while (true) {
    for (pugi::xml_attribute attrib = node.first_attribute(); attrib;) {
      const pugi::xml_attribute next = attrib.next_attribute();
      replacement.clear();
      switch (visit(node.name(), depth, attrib.name(), attrib.value(), replacement)) {
        case AttribEdit::kKeep:
          break;
        case AttribEdit::kReplace:
          attrib.set_value(Stored(replacement).c_str());
          break;
        case AttribEdit::kRemove:
          node.remove_attribute(attrib);
          break;
      }
      attrib = next;
    }
    if (const pugi::xml_node child = FirstChildElement(node)) {
      node = child;
      ++depth;
      continue;
    }
    // Up to the nearest element that has a next element at its level; done at the root.
    while (RawNode(node) != RawNode(root)) {
      if (const pugi::xml_node next = NextElement(node)) {
        node = next;
        break;
      }
      node = node.parent();
      --depth;
    }
    if (RawNode(node) == RawNode(root)) return;
  }
}

}  // namespace fw
