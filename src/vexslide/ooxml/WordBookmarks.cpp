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

// Lists, finds, adds and deletes bookmarks, which are pairs of start and end marks joined by an
// id. The marks are read into one list kept with the document, and the lookups of Bookmarks go
// through it. Two counters keep this valid: bookmarkChanges makes the list be read again, and
// removals tells a Bookmark that its stored marks may be gone and must be searched for by id and
// name. Code that inserts or removes marks has to raise the matching counters.
constexpr std::size_t kMaxNameLength = 40;

using Entry = BookmarkEntry;

// The bookmark starts of one story in document order, each with the first end of its id after
// it.
void StoryEntries(pugi::xml_node root, std::size_t story, std::vector<Entry>& entries) {
  // Starts still waiting for their end, by id. They are held as indexes because entries may
  // reallocate while it grows, and as a vector because an id may be repeated; one end then closes
  // all of them.
  std::map<std::int64_t, std::vector<std::size_t>> open;
  ooxml::ForEachElement(root, [&](pugi::xml_node node) {
    const bool start = IsW(node, "bookmarkStart");
    if (!start && !IsW(node, "bookmarkEnd")) return;
    const std::int64_t id = ooxml::AttrInt(node, "w:id", -1);
    // Drops marks with a missing or negative id, and makes the cast to 32 bits below lossless.
    if (id < 0 || id > INT32_MAX) return;
    if (!start) {
      const auto found = open.find(id);
      // An end before any start of its id is ignored.
      if (found == open.end()) return;
      for (std::size_t index : found->second) entries[index].marks.end = node;
      // Forgetting the id keeps a later second end from replacing the first.
      open.erase(found);
      return;
    }
    std::wstring name = fw::Utf8ToWide(node.attribute("w:name").value());
    // Nameless starts are left out, which also lets Listed() read the first character without a
    // check.
    if (name.empty()) return;
    open[id].push_back(entries.size());
    entries.push_back({story, static_cast<std::int32_t>(id), std::move(name), {node, {}}});
  });
}

// Every bookmark start of the document in story order, walked again only after the marks
// changed.
const std::vector<Entry>& AllEntries(Document& document) {
  Document::Impl& impl = document.Internals();
  Document::Impl::BookmarkList& list = impl.bookmarkList;
  // Reading again refills the list in place, so a reference or pointer to an entry holds only
  // until the next call after a change.
  if (!list.built || list.at != impl.bookmarkChanges) {
    list.entries.clear();
    for (std::size_t story = 0; story < impl.stories.size(); ++story) {
      StoryEntries(impl.stories[story].Root(), story, list.entries);
    }
    list.built = true;
    list.at = impl.bookmarkChanges;
  }
  return list.entries;
}

// A bookmark the collection lists: not hidden, with an end.
bool Listed(const Entry& entry) { return entry.marks.end && entry.name.front() != L'_'; }

// The listed bookmark of that name; null when none.
const Entry* Named(Document& document, std::wstring_view name) {
  // Names compare without regard to case; the first match in story order wins.
  for (const Entry& entry : AllEntries(document)) {
    if (Listed(entry) && fw::EqualsNoCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

[[noreturn]] void NoSuchName(std::wstring_view name) {
  throw VexError(kErrNoSuchItem, L"The bookmark \"" + std::wstring(name) + L"\" does not exist.");
}

void CheckName(std::wstring_view name) {
  const bool blank = std::any_of(name.begin(), name.end(),
                                 [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)); });
  // A name of 40 characters passes, one of 41 does not.
  if (name.empty() || name.size() > kMaxNameLength || blank) {
    throw VexError(kErrBadArgument, L"The bookmark name \"" + std::wstring(name) +
                                        L"\" is not 1 to 40 characters without blanks.");
  }
}

pugi::xml_node PlaceMark(const Range::Spot& point, const char* name) {
  pugi::xml_node paragraph = point.node;
  // A null before stands for the end of the paragraph.
  return point.before ? paragraph.insert_child_before(name, point.before)
                      : paragraph.append_child(name);
}

void RemoveMarks(Document::Impl& impl, const BookmarkMarks& marks) {
  for (pugi::xml_node mark : {marks.start, marks.end}) {
    // A bookmark without an end has a null end mark; its start is still removed.
    if (!mark) continue;
    pugi::xml_node parent = mark.parent();
    parent.remove_child(mark);
  }
  ++impl.removals;
  ++impl.bookmarkChanges;
}

}  // namespace

// Holds no marks, so Marks() searches for them.
Bookmark::Bookmark(Document& document, std::size_t story, std::int32_t id, std::wstring name)
    : document_(&document), story_(story), id_(id), name_(std::move(name)) {}

// The marks count as current as of the removals so far; any later removal makes Marks() search
// again.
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
  // The story may have gone since this bookmark was made.
  if (story_ >= impl.stories.size()) NoSuchName(name_);
  if (startMark_ && marksAt_ == impl.removals) return {startMark_, endMark_};
  return FindBookmarkMarks(impl.stories[story_], id_, NameUtf8());
}

// The return type is qualified because the method's own name hides the class inside Bookmark.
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
  // These attributes limit a bookmark to certain columns of a table; one of them is enough.
  return marks.start.attribute("w:colFirst") || marks.start.attribute("w:colLast");
}

void Bookmark::Delete() {
  const BookmarkMarks marks = Marks();
  RemoveMarks(document_->Internals(), marks);
}

int Bookmarks::Count() const {
  const std::vector<Entry>& entries = AllEntries(document_);
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), Listed));
}

Bookmark Bookmarks::Item(int index) const {
  int n = 0;
  for (const Entry& entry : AllEntries(document_)) {
    // Counts from 1 over the listed bookmarks alone: with a, _b and c, item 2 is c. An index of 0
    // or less matches nothing and ends in the error below.
    if (Listed(entry) && ++n == index) {
      return Bookmark(document_, entry.story, entry.id, entry.name, entry.marks);
    }
  }
  throw VexError(kErrNoSuchItem, L"The requested member of the collection does not exist.");
}

Bookmark Bookmarks::Item(std::wstring_view name) const {
  const Entry* entry = Named(document_, name);
  if (entry == nullptr) NoSuchName(name);
  return Bookmark(document_, entry->story, entry->id, entry->name, entry->marks);
}

bool Bookmarks::Exists(std::wstring_view name) const { return Named(document_, name) != nullptr; }

Bookmark Bookmarks::Add(std::wstring_view name, const word::Range& range) {
  CheckName(name);
  Document::Impl& impl = document_.Internals();
  // Both ends are found before anything changes: a range may lie on the bookmark it moves.
  word::Range start = range;
  start.Collapse(1);
  word::Range end = range;
  end.Collapse(0);
  // Copies of the marks, as the list may be read again. Hidden bookmarks and those without an end
  // are included, so that no start of the same name stays behind.
  std::vector<BookmarkMarks> old;
  for (const Entry& entry : AllEntries(document_)) {
    if (fw::EqualsNoCase(entry.name, name)) old.push_back(entry.marks);
  }
  const std::int32_t id = impl.NextBookmarkId();
  const std::string idText = std::to_string(id);
  // The start goes in before the end: for an empty range both land at the same place, and this
  // order keeps the start first.
  pugi::xml_node startMark = PlaceMark(start.Where(), "w:bookmarkStart");
  startMark.append_attribute("w:id") = idText.c_str();
  ooxml::SetAttrText(startMark.append_attribute("w:name"), name);
  PlaceMark(end.Where(), "w:bookmarkEnd").append_attribute("w:id") = idText.c_str();
  ++impl.bookmarkChanges;
  // Old marks go last because the new ones may have been placed relative to them.
  for (const BookmarkMarks& marks : old) RemoveMarks(impl, marks);
  return Bookmark(document_, impl.StoryOf(startMark), id, std::wstring(name));
}

}  // namespace vex::word
