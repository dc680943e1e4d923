// Walks a large XML file element by element without loading it (expat underneath). The same
// cursor as fw::XmlDocument, forward only: a search that fails, OutOfElem, GetData and GetSubDoc
// read past what they skip, which cannot be visited again. Only the current element's name and
// attributes, and the names of the elements entered, are held; GetData and GetSubDoc gather at
// most the byte limit.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fw/core/XmlLimits.h"

namespace fw {

class XmlStreamReader {
 public:
  explicit XmlStreamReader(XmlLimits limits = {});
  ~XmlStreamReader();
  XmlStreamReader(const XmlStreamReader&) = delete;
  XmlStreamReader& operator=(const XmlStreamReader&) = delete;

  // Opens a file (stored-form path): UTF-8, UTF-16 with a byte-order mark, or a declared
  // ISO-8859-1 / US-ASCII. Malformed content shows only when it is reached.
  [[nodiscard]] bool Open(std::wstring_view path);
  void Close();
  bool IsOpen() const;

  // The next matching element at the current level: a name, "*", a relative path ("a/b":
  // enters the elements on the way) or a path from the root ("/a/b", only while the root
  // has not been read past). Predicates as in XmlPath.h; "//" paths are not supported.
  bool FindElem(std::wstring_view path = {});
  bool IntoElem();
  // Skips the rest of the level; its element becomes the current one.
  bool OutOfElem();

  std::wstring GetTagName() const;
  std::optional<std::wstring> FindAttrib(std::wstring_view name) const;
  std::wstring GetAttrib(std::wstring_view name) const;
  // The element's own text; reads to the element's end.
  std::wstring GetData();
  // The element's markup; reads to the element's end. Empty when GetData read it first.
  std::wstring GetSubDoc();
  // The element's own text handed out in pieces as it is read (UTF-8), without gathering it;
  // reads to the element's end. After a piece answered false the rest is skipped, and the
  // answer is false; false as well on a failure of the file.
  bool ReadData(const std::function<bool(std::string_view)>& piece);

  // The last failure: the file could not be opened, or its content is malformed or too large.
  const std::wstring& GetError() const;
  // The same as `<file_error name=".." msg=".."/>` or `<parse_error name=".." msg=".."/>`.
  const std::wstring& GetResult() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw
