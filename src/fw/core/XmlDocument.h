// An XML document with a cursor: a parent element, a main position (the current element at
// the parent's level) and a child position (the current element inside the main one). Searches
// move forward from the current position; positions can be saved and restored by name.
// Attributes keep their order (replacing one keeps its place); text and attribute values are
// always escaped when written. Paths: see XmlPath.h.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fw/core/XmlLimits.h"

namespace fw {

class XmlDocument {
 public:
  explicit XmlDocument(XmlLimits limits = {});
  ~XmlDocument();
  // A moved-from document may only be assigned to or destroyed.
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // ---- Loading and saving. A failed load leaves the document empty. ----

  // Parses a text held in memory.
  [[nodiscard]] bool SetDoc(std::wstring_view text);
  // Parses bytes: UTF-8, or UTF-16/UTF-32 with a byte-order mark.
  [[nodiscard]] bool SetDocBytes(std::string_view bytes);
  // Reads and parses a file (stored-form path).
  [[nodiscard]] bool Load(std::wstring_view path);
  // Writes the document as UTF-8 with an XML declaration; the old file survives a failure.
  [[nodiscard]] bool Save(std::wstring_view path);
  // The document text (with its declaration when it has one).
  std::wstring GetDoc() const;
  // GetDoc() as UTF-8, without a wide copy.
  std::string GetDocUtf8() const;
  // What Save writes: UTF-8, declaration first.
  std::string GetDocBytes() const;
  void Clear();
  bool HasRoot() const;
  // Description of the last failure; empty after a success.
  const std::wstring& GetError() const;
  // The last failure as XML: `<file_error name=".." msg=".."/>` for files that cannot be
  // read or written, `<parse_error name=".." msg=".."/>` for text that does not parse.
  const std::wstring& GetResult() const;

  // ---- Positions ----

  void ResetPos();
  void ResetMainPos();
  void ResetChildPos();
  // The next element after the main position at the parent's level that matches the name or
  // path (empty or "*": any element). Relative paths start there; "/" and "//" paths search
  // the whole document. The found element becomes the main position (its parent the parent).
  bool FindElem(std::wstring_view path = {});
  // The next child of the main element after the child position that matches one step (name,
  // "*", predicates). Without a main position the first element is found first.
  bool FindChildElem(std::wstring_view step = {});
  // Moves the child position up to count child elements on (count < 0: to the last one), as
  // that many FindChildElem() calls would, without walking the ones between; returns the moves.
  int SkipChildElems(int count);
  // The main element becomes the parent, the child position the main position.
  bool IntoElem();
  bool OutOfElem();
  // Saved positions survive edits except the removal of an element they refer to.
  void SavePos(std::wstring_view name = {});
  bool RestorePos(std::wstring_view name = {});
  // An opaque key of the main element: equal keys are the same element; 0 without one. Keys
  // say nothing about order, and one of a removed element may be reused.
  [[nodiscard]] std::size_t MainElemKey() const;

  // ---- Reading (empty without the position) ----

  std::wstring GetTagName() const;
  std::wstring GetChildTagName() const;
  // GetTagName() == name (GetChildTagName() == name), without making the copy.
  bool IsTagName(std::wstring_view name) const;
  bool IsChildTagName(std::wstring_view name) const;
  // The element's own text (text and CDATA children joined).
  std::wstring GetData() const;
  // The size of that text in UTF-8 bytes, counted without making it.
  std::size_t GetDataSize() const;
  std::wstring GetChildData() const;
  std::wstring GetAttrib(std::wstring_view name) const;
  std::optional<std::wstring> FindAttrib(std::wstring_view name) const;
  std::wstring GetChildAttrib(std::wstring_view name) const;
  // Name of the attribute at the index, in document order; empty past the last one.
  std::wstring GetAttribName(int index) const;
  // The element's markup, from its start tag to its end tag.
  std::wstring GetSubDoc() const;
  std::wstring GetChildSubDoc() const;

  // ---- Writing. Names must be XML names. ----

  // A new element after the main position (at the end of the level without one); it becomes
  // the main position. The document level takes one root element only.
  bool AddElem(std::wstring_view name, std::wstring_view data = {});
  // As AddElem, before the main position (first at the level without one).
  bool InsertElem(std::wstring_view name, std::wstring_view data = {});
  // A new child of the main element after (or before) the child position; it becomes the
  // child position.
  bool AddChildElem(std::wstring_view name, std::wstring_view data = {});
  bool InsertChildElem(std::wstring_view name, std::wstring_view data = {});
  // Replaces the text of an element that has no child elements; optionally as CDATA.
  bool SetData(std::wstring_view text, bool cdata = false);
  bool SetChildData(std::wstring_view text, bool cdata = false);
  bool SetAttrib(std::wstring_view name, std::wstring_view value);
  bool SetAttrib(std::wstring_view name, int value);
  bool SetChildAttrib(std::wstring_view name, std::wstring_view value);
  bool RemoveAttrib(std::wstring_view name);
  // Parses markup holding one element and adds it as AddElem / InsertElem / AddChildElem do.
  bool AddSubDoc(std::wstring_view markup);
  bool InsertSubDoc(std::wstring_view markup);
  bool AddChildSubDoc(std::wstring_view markup);
  // Removes the main (child) element; the position moves to the previous element.
  bool RemoveElem();
  bool RemoveChildElem();

  // ---- Rewriting attributes in place ----

  // What becomes of one attribute visited by RewriteAttributes.
  enum class AttribEdit { kKeep, kReplace, kRemove };
  // visit(element name, depth, attribute name, value, replacement): names and the value are the
  // document's UTF-8; kReplace takes replacement (wide text) as the new value.
  using AttribVisitor =
      std::function<AttribEdit(std::string_view element, int depth, std::string_view name,
                               std::string_view value, std::wstring& replacement)>;
  // Visits the root element and every element below it in document order (the root at depth
  // 0), and each element's attributes in order. Positions stay where they were; nothing
  // outside the root is visited.
  void RewriteAttributes(const AttribVisitor& visit);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw
