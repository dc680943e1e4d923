// The bookmarks of a document: listing them by story, their ranges, adding and deleting.
#include "vexslide/ooxml/WordBookmarks.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordTextXml.h"

namespace vex::word {

namespace {

constexpr std::size_t kMaxNameLength = 40;

struct Entry {
  std::size_t story = 0;
  std::int32_t id = 0;
  std::wstring name;
  BookmarkMarks marks;  // end null: a start without an end after it
};

// The bookmark starts of one story in document order, each with the first end of its id after
// it.
void StoryEntries(pugi::xml_node root, std::size_t story, bool withHidden,
                  std::vector<Entry>& entries) {
  std::map<std::int64_t, std::vector<std::size_t>> open;
  ooxml::ForEachElement(root, [&](pugi::xml_node node) {
    const bool start = IsW(node, "bookmarkStart");
    if (!start && !IsW(node, "bookmarkEnd")) return;
    const std::int64_t id = ooxml::AttrInt(node, "w:id", -1);
    if (id < 0 || id > INT32_MAX) return;
    if (!start) {
      const auto found = open.find(id);
      if (found == open.end()) return;
      for (std::size_t index : found->second) entries[index].marks.end = node;
      open.erase(found);
      return;
    }
    std::wstring name = fw::Utf8ToWide(node.attribute("w:name").value());
    if (name.empty() || (!withHidden && name.front() == L'_')) return;
    open[id].push_back(entries.size());
    entries.push_back({story, static_cast<std::int32_t>(id), std::move(name), {node, {}}});
  });
}

// Every bookmark of the document in story order; hidden ones, and starts without an end, only
// when asked.
std::vector<Entry> Entries(Document& document, bool withHidden, bool withOrphans = false) {
  std::vector<Entry> entries;
  const Document::Impl& impl = document.Internals();
  for (std::size_t story = 0; story < impl.stories.size(); ++story) {
    StoryEntries(impl.stories[story].Root(), story, withHidden, entries);
  }
  if (!withOrphans) {
    std::erase_if(entries, [](const Entry& entry) { return !entry.marks.end; });
  }
  return entries;
}

[[noreturn]] void NoSuchName(std::wstring_view name) {
  throw VexError(kErrNoSuchItem, L"The bookmark \"" + std::wstring(name) + L"\" does not exist.");
}

void CheckName(std::wstring_view name) {
  const bool blank = std::any_of(name.begin(), name.end(),
                                 [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)); });
  if (name.empty() || name.size() > kMaxNameLength || blank) {
    throw VexError(kErrBadArgument, L"The bookmark name \"" + std::wstring(name) +
                                        L"\" is not 1 to 40 characters without blanks.");
  }
}

pugi::xml_node PlaceMark(const Range::Spot& point, const char* name) {
  pugi::xml_node paragraph = point.node;
  return point.before ? paragraph.insert_child_before(name, point.before)
                      : paragraph.append_child(name);
}

void RemoveMarks(Document::Impl& impl, const BookmarkMarks& marks) {
  for (pugi::xml_node mark : {marks.start, marks.end}) {
    if (!mark) continue;
    pugi::xml_node parent = mark.parent();
    parent.remove_child(mark);
  }
  ++impl.removals;
}

}  // namespace

Bookmark::Bookmark(Document& document, std::size_t story, std::int32_t id, std::wstring name)
    : document_(&document), story_(story), id_(id), name_(std::move(name)) {}

Bookmark::Bookmark(Document& document, std::size_t story, std::int32_t id, std::wstring name,
                   const BookmarkMarks& marks)
    : document_(&document),
      story_(story),
      id_(id),
      name_(std::move(name)),
      startMark_(marks.start),
      endMark_(marks.end),
      marksAt_(document.Internals().removals) {}

std::string Bookmark::NameUtf8() const { return fw::WideToUtf8(name_); }

BookmarkMarks Bookmark::Marks() const {
  const Document::Impl& impl = document_->Internals();
  if (story_ >= impl.stories.size()) NoSuchName(name_);
  if (startMark_ && marksAt_ == impl.removals) return {startMark_, endMark_};
  return FindBookmarkMarks(impl.stories[story_], id_, NameUtf8());
}

word::Range Bookmark::Range() const {
  const BookmarkMarks marks = Marks();
  Range::Spot spot;
  spot.startMark = marks.start;
  spot.endMark = marks.end;
  spot.marksAt = document_->Internals().removals;
  spot.kind = Range::Kind::kBookmark;
  spot.story = story_;
  spot.bookmarkId = id_;
  spot.bookmarkName = NameUtf8();
  return word::Range(*document_, spot);
}

bool Bookmark::Column() const {
  const BookmarkMarks marks = Marks();
  return marks.start.attribute("w:colFirst") || marks.start.attribute("w:colLast");
}

void Bookmark::Delete() {
  const BookmarkMarks marks = Marks();
  RemoveMarks(document_->Internals(), marks);
}

int Bookmarks::Count() const { return static_cast<int>(Entries(document_, false).size()); }

Bookmark Bookmarks::Item(int index) const {
  const std::vector<Entry> entries = Entries(document_, false);
  if (index < 1 || index > static_cast<int>(entries.size())) {
    throw VexError(kErrNoSuchItem, L"The requested member of the collection does not exist.");
  }
  const Entry& entry = entries[static_cast<std::size_t>(index - 1)];
  return Bookmark(document_, entry.story, entry.id, entry.name, entry.marks);
}

Bookmark Bookmarks::Item(std::wstring_view name) const {
  for (const Entry& entry : Entries(document_, false)) {
    if (fw::EqualsNoCase(entry.name, name)) {
      return Bookmark(document_, entry.story, entry.id, entry.name, entry.marks);
    }
  }
  NoSuchName(name);
}

bool Bookmarks::Exists(std::wstring_view name) const {
  const std::vector<Entry> entries = Entries(document_, false);
  return std::any_of(entries.begin(), entries.end(),
                     [&](const Entry& entry) { return fw::EqualsNoCase(entry.name, name); });
}

Bookmark Bookmarks::Add(std::wstring_view name, const word::Range& range) {
  CheckName(name);
  Document::Impl& impl = document_.Internals();
  // Both ends are found before anything changes: a range may lie on the bookmark it moves.
  word::Range start = range;
  start.Collapse(1);
  word::Range end = range;
  end.Collapse(0);
  std::vector<BookmarkMarks> old;
  for (const Entry& entry : Entries(document_, true, true)) {
    if (fw::EqualsNoCase(entry.name, name)) old.push_back(entry.marks);
  }
  const std::int32_t id = impl.NextBookmarkId();
  const std::string idText = std::to_string(id);
  pugi::xml_node startMark = PlaceMark(start.Where(), "w:bookmarkStart");
  startMark.append_attribute("w:id") = idText.c_str();
  ooxml::SetAttrText(startMark.append_attribute("w:name"), name);
  PlaceMark(end.Where(), "w:bookmarkEnd").append_attribute("w:id") = idText.c_str();
  for (const BookmarkMarks& marks : old) RemoveMarks(impl, marks);
  return Bookmark(document_, impl.StoryOf(startMark), id, std::wstring(name));
}

}  // namespace vex::word
