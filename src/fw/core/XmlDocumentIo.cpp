// fw::XmlDocument: parsing with its checks, the writer of the markup, loading and saving.
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocumentImpl.h"
#include "fw/core/XmlEscape.h"
#include "fw/core/XmlFileSink.h"

namespace fw {
namespace xmldoc {
namespace {

// Turns XML text, bytes or a file into a pugixml tree, applies checks beyond the parser's own, and
// writes the tree back as UTF-8. Loading goes through Parse or ParseOwned into Check, which leaves
// either an accepted tree or an empty document; ResetAll then drops the state kept for the
// previous tree. The getters and Save share DocumentText, which writes top-level nodes through
// AppendNode. Loading, saving and clearing record their outcome in error and result through
// Succeed or Fail.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_ws_pcdata_single | pugi::parse_fragment;

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Elements with up to this many attributes are checked for a repeated name by comparing each
// name with the ones before it; more go through a hash set.
constexpr std::size_t kFewAttribs = 16;

// The set holds views of names stored in the tree, so no name is copied; insert reports false at
// the first one already present.
bool HasRepeatedAttrib(pugi::xml_node element) {
  std::unordered_set<std::string_view> names;
  for (pugi::xml_attribute attrib = element.first_attribute(); attrib;
       attrib = attrib.next_attribute()) {
    if (!names.insert(attrib.name()).second) return true;
  }
  return false;
}

// The element's name, its attributes' names and no repeated attribute, in one walk over the
// attributes.
bool CheckElement(pugi::xml_node element, std::string& message) {
  if (xml::NameLength(element.name()) == 0) {
    message = "Invalid element name";
    return false;
  }
  std::array<std::string_view, kFewAttribs> seen;
  std::size_t count = 0;
  bool repeated = false;
  for (pugi::xml_attribute attrib = element.first_attribute(); attrib;
       attrib = attrib.next_attribute()) {
    const char* name = attrib.name();
    const std::size_t length = xml::NameLength(name);
    if (length == 0) {
      message = "Invalid attribute name";
      return false;
    }
    // After a repeat the walk goes on only to check the remaining names, so an invalid name later
    // in the tag is reported instead of the repeat.
    if (repeated) continue;
    if (count < kFewAttribs) {
      const std::string_view view(name, length);
      for (std::size_t i = 0; i < count; ++i) {
        if (seen[i] == view) repeated = true;
      }
      seen[count] = view;
    }
    // Counts past the array: with 17 attributes count ends at 17 while seen holds 16, which sends
    // the element to HasRepeatedAttrib to compare all 17.
    ++count;
  }
  // Names past the first few are compared with all others at once.
  if (!repeated && count > kFewAttribs) repeated = HasRepeatedAttrib(element);
  if (repeated) {
    message = "Repeated attribute";
    return false;
  }
  return true;
}

// Setting bit 0x20 folds ASCII capitals: 'X' (0x58) becomes 'x' (0x78), so XML and xml both match.
// A longer target such as xml-stylesheet does not.
bool IsReservedTarget(std::string_view name) {
  return name.size() == 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' &&
         (name[2] | 0x20) == 'l';
}

// Top level: an optional declaration first, one element, comments and instructions.
bool CheckTopLevel(const pugi::xml_document& doc, std::string& message) {
  // parse_fragment lets pugixml accept outer text and documents without any element, so both have
  // to be refused here.
  int elements = 0;
  for (pugi::xml_node node : doc.children()) {
    switch (node.type()) {
      case pugi::node_element:
        ++elements;
        break;
      case pugi::node_declaration:
        // Even a comment ahead of the declaration misplaces it.
        if (node != doc.first_child()) {
          message = "Misplaced XML declaration";
          return false;
        }
        break;
      case pugi::node_pcdata:
        if (!IsBlank(node.value())) {
          message = "Text outside the root element";
          return false;
        }
        break;
      case pugi::node_cdata:
        message = "Text outside the root element";
        return false;
      // Comments and instructions pass here; TreeCheck looks at the targets of instructions later.
      default:
        break;
    }
  }
  if (elements != 1) {
    message = elements == 0 ? "No root element" : "More than one root element";
    return false;
  }
  return true;
}

// Checks each node below the document in document order (pugixml walks the tree); stops at
// the first fault with its message.
class TreeCheck : public pugi::xml_tree_walker {
 public:
  TreeCheck(const XmlLimits& limits, std::string& message) : limits_(limits), message_(message) {}

  // Returning false ends the traversal and makes traverse return false too. The root element has
  // depth 0, so with maxDepth 2 a root and its child pass and a grandchild is refused.
  bool for_each(pugi::xml_node& node) override {
    const pugi::xml_node_type type = node.type();
    if (type == pugi::node_element) {
      // The depth counts the element's ancestors below the document.
      if (depth() >= limits_.maxDepth) {
        message_ = "Elements nested too deeply";
        return false;
      }
      return CheckElement(node, message_);
    }
    if (type == pugi::node_pi &&
        (xml::NameLength(node.name()) == 0 || IsReservedTarget(node.name()))) {
      message_ = "Invalid processing instruction";
      return false;
    }
    return true;
  }

 private:
  const XmlLimits& limits_;
  std::string& message_;
};

bool CheckTree(pugi::xml_document& doc, const XmlLimits& limits, std::string& message) {
  TreeCheck check(limits, message);
  return doc.traverse(check);
}

// Without parse_doctype pugixml drops the declaration silently, and HasDocumentType would find
// nothing to refuse.
unsigned ParseOptions(const XmlLimits& limits) {
  return limits.refuseDocumentType ? kParseOptions | pugi::parse_doctype : kParseOptions;
}

bool HasDocumentType(const pugi::xml_document& doc) {
  for (pugi::xml_node node : doc.children()) {
    if (node.type() == pugi::node_doctype) return true;
  }
  return false;
}

// Stops at the first failure: the parser's result, the document type, the top level, then the
// whole tree. The later checks rely on a completely parsed tree.
bool Check(pugi::xml_document& doc, const pugi::xml_parse_result& parsed, const XmlLimits& limits,
           std::string& message) {
  if (!parsed) {
    message = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
  } else if (limits.refuseDocumentType && HasDocumentType(doc)) {
    message = "Document type declarations are not accepted";
  } else if (CheckTopLevel(doc, message) && CheckTree(doc, limits, message)) {
    return true;
  }
  // All failures end here. pugixml keeps what it parsed before an error, so without the reset
  // callers would be left with a partial or refused tree.
  doc.reset();
  return false;
}

// A text or CDATA node among first and the siblings after it.
bool HasText(pugi::xml_node first) {
  // Only this level counts; text deeper down does not change how these siblings are laid out.
  for (pugi::xml_node node = first; IsNode(node); node = node.next_sibling()) {
    const pugi::xml_node_type type = node.type();
    if (type == pugi::node_pcdata || type == pugi::node_cdata) return true;
  }
  return false;
}

// Writes `<name` and the attributes; returns the name for the end tag.
std::string_view AppendStartTag(std::string& out, pugi::xml_node element) {
  // The tag is left unclosed, so AppendNode can finish it as an empty element or as one with
  // content. The returned view points into the tree.
  const std::string_view name = element.name();
  out += '<';
  out += name;
  for (pugi::xml_attribute attrib = element.first_attribute(); attrib;
       attrib = attrib.next_attribute()) {
    xml::AppendAttrib(out, attrib.name(), attrib.value());
  }
  return name;
}

void AppendLeaf(std::string& out, pugi::xml_node node) {
  switch (node.type()) {
    case pugi::node_pcdata:
      xml::AppendText(out, node.value());
      break;
    case pugi::node_cdata:
      xml::AppendCData(out, node.value());
      break;
    case pugi::node_comment:
      xml::AppendComment(out, node.value());
      break;
    case pugi::node_pi:
      out += "<?";
      out += node.name();
      if (*node.value() != '\0') {
        out += ' ';
        out += node.value();
      }
      out += "?>";
      break;
    default:
      break;
  }
}

// Version and encoding are fixed because the writer produces UTF-8 whatever the source used; only
// a standalone of yes or no is carried over. A null node works too, as its attribute value reads
// as an empty string.
void AppendDeclaration(std::string& out, pugi::xml_node declaration) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"";
  const std::string_view standalone = declaration.attribute("standalone").value();
  if (standalone == "yes" || standalone == "no") xml::AppendAttrib(out, "standalone", standalone);
  out += "?>\r\n";
}

}  // namespace

// load_buffer parses a copy, so data is left unchanged. With utf8Only false, pugixml detects the
// encoding from the bytes.
bool Parse(pugi::xml_document& doc, const void* data, std::size_t size, bool utf8Only,
           const XmlLimits& limits, std::string& message) {
  doc.reset();
  if (size > limits.maxBytes) {
    message = "Document is too large";
    return false;
  }
  const auto parsed = doc.load_buffer(data, size, ParseOptions(limits),
                                      utf8Only ? pugi::encoding_utf8 : pugi::encoding_auto);
  return Check(doc, parsed, limits, message);
}

// data must come from pugixml's allocation function, because the document takes it over, parses it
// in place and frees it later. maxBytes is not tested here; Load does that before reading.
bool ParseOwned(pugi::xml_document& doc, void* data, std::size_t size, const XmlLimits& limits,
                std::string& message) {
  doc.reset();
  const auto parsed =
      doc.load_buffer_inplace_own(data, size, ParseOptions(limits), pugi::encoding_auto);
  return Check(doc, parsed, limits, message);
}

// Walks the tree with its own stack, so deep nesting uses heap rather than call stack. Take an
// element a with an empty child b and a child c holding the text x: a gets breaks = true, so b, c
// and the end tag of a each start a new line, while c is written with x and its end tag on one
// line.
void AppendNode(std::string& out, pugi::xml_node root) {
  struct Frame {
    pugi::xml_node element;
    std::string_view name;
    bool breaks;  // element-only content: one child per line
  };
  std::vector<Frame> stack;
  pugi::xml_node node = root;
  while (true) {
    if (node.type() == pugi::node_element) {
      const std::string_view name = AppendStartTag(out, node);
      if (const pugi::xml_node first = node.first_child(); IsNode(first)) {
        out += '>';
        // One text child turns the breaks off, since added line ends would become part of the
        // content. Between elements they are harmless: parse_ws_pcdata_single drops them on
        // reload.
        const bool breaks = !HasText(first);
        if (breaks) out += "\r\n";
        stack.push_back({node, name, breaks});
        node = first;
        continue;
      }
      out += "/>";
    } else {
      AppendLeaf(out, node);
    }
    while (true) {
      // Tested before any sibling is looked up, so the siblings of root are not written.
      if (stack.empty()) return;
      if (stack.back().breaks) out += "\r\n";
      if (const pugi::xml_node next = node.next_sibling(); IsNode(next)) {
        node = next;
        break;
      }
      // Climbs to the element being closed; the next turn treats it as a child just written, adds
      // its parent's line break and looks for its next sibling.
      node = stack.back().element;
      out += "</";
      out += stack.back().name;
      out += '>';
      stack.pop_back();
    }
  }
}

std::string DocumentText(const pugi::xml_document& doc, bool forceDeclaration) {
  std::string out;
  pugi::xml_node first = doc.first_child();
  // The null node stands in for a missing declaration; an existing first one is written by the
  // loop below, so it appears once.
  if (forceDeclaration && first.type() != pugi::node_declaration) {
    AppendDeclaration(out, pugi::xml_node());
  }
  for (pugi::xml_node node : doc.children()) {
    if (node.type() == pugi::node_declaration) {
      AppendDeclaration(out, node);
    } else if (node.type() != pugi::node_pcdata) {
      AppendNode(out, node);
      out += "\r\n";
    }
  }
  return out;
}

std::string Narrow(std::wstring_view text) { return WideToUtf8(text); }
std::wstring Wide(std::string_view text) {
  // ASCII, the usual text, widens in one pass.
  unsigned char bits = 0;
  // One byte outside ASCII is enough to set bit 0x80 in bits, which sends the whole text to the
  // full conversion.
  for (const char c : text) bits |= static_cast<unsigned char>(c);
  if (bits >= 0x80) return Utf8ToWide(text);
  return std::wstring(text.begin(), text.end());
}

}  // namespace xmldoc

void XmlDocument::Impl::Succeed() {
  error.clear();
  result.clear();
}

// error gets the bare message, result the same message as an escaped XML element. The constant
// false lets callers report and return in one statement.
bool XmlDocument::Impl::Fail(std::string_view tag, std::wstring_view name,
                             std::wstring_view message) {
  error = std::wstring(message);
  result = xmldoc::Wide(xml::ResultElement(tag, xmldoc::Narrow(name), xmldoc::Narrow(message)));
  return false;
}

// Has to follow each replacement of the tree, failed loads included, because the document has been
// emptied by then.
void XmlDocument::Impl::ResetAll() {
  pos = XmlPos{doc, kNoNode, kNoNode};
  saved.clear();
  lists.clear();
}

// maxBytes is compared with the UTF-8 length, not the number of characters. The encoding is fixed
// to UTF-8, so one named in the text's declaration has no effect. A failed parse leaves the
// document empty, not as it was.
bool XmlDocument::SetDoc(std::wstring_view text) {
  const std::string bytes = xmldoc::Narrow(text);
  std::string message;
  const bool ok =
      xmldoc::Parse(impl_->doc, bytes.data(), bytes.size(), true, impl_->limits, message);
  impl_->ResetAll();
  if (!ok) return impl_->Fail("parse_error", L"", xmldoc::Wide(message));
  impl_->Succeed();
  return true;
}

bool XmlDocument::SetDocBytes(std::string_view bytes) {
  std::string message;
  const bool ok =
      xmldoc::Parse(impl_->doc, bytes.data(), bytes.size(), false, impl_->limits, message);
  impl_->ResetAll();
  if (!ok) return impl_->Fail("parse_error", L"", xmldoc::Wide(message));
  impl_->Succeed();
  return true;
}

bool XmlDocument::Load(std::wstring_view path) {
  // Emptied before the file is opened, so a missing file also leaves no old document behind.
  impl_->doc.reset();
  impl_->ResetAll();
  const std::filesystem::path native = ToPosixPath(path);
  std::FILE* file = std::fopen(native.c_str(), "rb");
  if (file == nullptr) return impl_->Fail("file_error", path, xmldoc::Wide(std::strerror(errno)));
  struct stat st {};
  // fstat asks the open file, not the path, so type and size belong to the file that is read
  // below.
  if (::fstat(::fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(file);
    return impl_->Fail("file_error", path, L"Not a file");
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size > impl_->limits.maxBytes) {
    std::fclose(file);
    return impl_->Fail("file_error", path, L"File is too large");
  }
  // ParseOwned hands the buffer to the document, hence pugixml's allocator. An empty file asks for
  // 1 byte, as an allocation of 0 may return null and look like a lack of memory.
  void* buffer = pugi::get_memory_allocation_function()(size == 0 ? 1 : size);
  if (buffer == nullptr) {
    std::fclose(file);
    return impl_->Fail("file_error", path, L"Out of memory");
  }
  const std::size_t read = std::fread(buffer, 1, size, file);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) {
    // The document has not taken the buffer yet, so it is freed here.
    pugi::get_memory_deallocation_function()(buffer);
    return impl_->Fail("file_error", path, L"Read error");
  }
  std::string message;
  // Passes read, not size, as the file may have shrunk since fstat. From this call on the buffer
  // is the document's, so the failure branch does not free it.
  if (!xmldoc::ParseOwned(impl_->doc, buffer, read, impl_->limits, message)) {
    impl_->ResetAll();
    return impl_->Fail("parse_error", path, xmldoc::Wide(message));
  }
  impl_->ResetAll();
  impl_->Succeed();
  return true;
}

bool XmlDocument::Save(std::wstring_view path) {
  XmlFileSink sink;
  // Stops at the first step that fails; the sink's destructor then abandons the unfinished file.
  if (!sink.Open(path) || !sink.Write(GetDocBytes()) || !sink.Commit()) {
    return impl_->Fail("file_error", path, xmldoc::Wide(sink.Error()));
  }
  impl_->Succeed();
  return true;
}

std::wstring XmlDocument::GetDoc() const {
  return xmldoc::Wide(xmldoc::DocumentText(impl_->doc, false));
}

std::string XmlDocument::GetDocUtf8() const { return xmldoc::DocumentText(impl_->doc, false); }

// Forces a declaration, so a file written by Save names its encoding even when the document has no
// declaration.
std::string XmlDocument::GetDocBytes() const { return xmldoc::DocumentText(impl_->doc, true); }

void XmlDocument::Clear() {
  impl_->doc.reset();
  impl_->ResetAll();
  impl_->Succeed();
}

bool XmlDocument::HasRoot() const { return static_cast<bool>(impl_->doc.document_element()); }

const std::wstring& XmlDocument::GetError() const { return impl_->error; }

const std::wstring& XmlDocument::GetResult() const { return impl_->result; }

}  // namespace fw
