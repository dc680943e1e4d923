// The bookmarks of a document: named w:bookmarkStart/w:bookmarkEnd pairs in the main text
// (text boxes included), the headers and the footers. Hidden bookmarks (names that begin with
// "_") are not listed. Names compare without regard to case. A bookmark that marks table
// columns (w:colFirst/w:colLast on its start) reports Column() true.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vexslide/ooxml/WordRange.h"

namespace vex::word {

class Document;
struct BookmarkMarks;

class Bookmark {
 public:
  Bookmark(Document& document, std::size_t story, std::int32_t id, std::wstring name);
  // With its marks as just found; they are used while nothing is removed from the document.
  Bookmark(Document& document, std::size_t story, std::int32_t id, std::wstring name,
           const BookmarkMarks& marks);

  const std::wstring& Name() const { return name_; }
  // The text between the bookmark's start and end; kErrNoSuchItem once the bookmark is gone.
  word::Range Range() const;
  bool Column() const;
  // Removes the bookmark's marks; its text stays.
  void Delete();

 private:
  // The name as the start mark holds it; with the id it finds the start again.
  std::string NameUtf8() const;
  // The marks in the bookmark's story; kErrNoSuchItem once they are gone.
  BookmarkMarks Marks() const;

  Document* document_;
  std::size_t story_;
  std::int32_t id_;
  std::wstring name_;
  pugi::xml_node startMark_;
  pugi::xml_node endMark_;
  std::uint64_t marksAt_ = 0;
};

class Bookmarks {
 public:
  explicit Bookmarks(Document& document) : document_(document) {}

  // Only starts with an end of their id after them count. Listed in story order (main text, then
  // headers, then footers, each part in its relationship order), within a story in document order.
  int Count() const;
  // From 1; kErrNoSuchItem.
  Bookmark Item(int index) const;
  // kErrNoSuchItem when no bookmark has that name.
  Bookmark Item(std::wstring_view name) const;
  bool Exists(std::wstring_view name) const;
  // A bookmark over the range (a bookmark of that name elsewhere is moved here). The name must
  // be 1 to 40 characters without blanks; kErrBadArgument otherwise. Starts of that name
  // without an end are dropped.
  Bookmark Add(std::wstring_view name, const Range& range);

 private:
  Document& document_;
};

}  // namespace vex::word
