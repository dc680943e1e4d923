// The state of one open word-processor document: its package and content types, the main
// document part with its relationships, and the stories (main text, headers, footers) held
// parsed and written back on save; other parts stay as bytes in the package. Ids that must be
// unique in the document (bookmarks, drawings) are handed out here.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/ooxml/ContentTypes.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Relationships.h"
#include "vexslide/ooxml/WordDocument.h"

namespace vex::word {

class Bookmarks;
class Shapes;

inline constexpr const char* kNsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kNsWp =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr const char* kNsWps =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
inline constexpr const char* kNsPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr const char* kNsMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline constexpr const char* kNsW14 = "http://schemas.microsoft.com/office/word/2010/wordml";

inline constexpr std::string_view kTypeMainDocument =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr std::string_view kTypeHeader =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
inline constexpr std::string_view kTypeFooter =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
inline constexpr std::string_view kRelHeader =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr std::string_view kRelFooter =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr std::string_view kRelStyles =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kRelNumbering =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr std::string_view kRelHyperlink =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

// One story: a part whose text the document's ranges and bookmarks reach.
struct Story {
  enum class Kind { kMain, kHeader, kFooter };
  Kind kind = Kind::kMain;
  std::string part;  // "word/document.xml", "word/header1.xml", ...
  std::unique_ptr<pugi::xml_document> xml;
  ooxml::Relationships rels;
  // The part's root element (w:document, w:hdr, w:ftr).
  pugi::xml_node Root() const;
};

// A bookmark's marks in a story: its w:bookmarkStart (the first with that numeric id, and that
// name when one is given) and the first w:bookmarkEnd with that id after it; kErrNoSuchItem
// when either is missing.
struct BookmarkMarks {
  pugi::xml_node start;
  pugi::xml_node end;
};
[[nodiscard]] BookmarkMarks FindBookmarkMarks(const Story& story, std::int32_t id,
                                              std::string_view name = {});

// A bookmark start of a story with the first end of its id after it.
struct BookmarkEntry {
  std::size_t story = 0;
  std::int32_t id = 0;
  std::wstring name;
  BookmarkMarks marks;  // end null: a start without an end after it
};

// The node or an element under it is a bookmark mark.
[[nodiscard]] bool HoldsBookmarkMark(pugi::xml_node node);

// The text with ASCII capitals made small.
[[nodiscard]] std::string LowerAscii(std::string_view text);

}  // namespace vex::word

namespace vex::word {

struct Document::Impl {
  // kErrDamagedFile as Document::Open. Every mc:AlternateContent whose choice holds a w:drawing
  // is replaced by the choice's content (the fallback dropped), so each shape and its text box
  // exist once.
  Impl(ooxml::Package package, std::wstring fileName, bool untitled);
  ~Impl();

  ooxml::Package package;
  ooxml::ContentTypes types;
  std::wstring fileName;  // full path as given; for an untitled document its name
  bool untitled = false;
  // stories[0] is the main text; headers and footers follow in the main part's relationship
  // order.
  std::vector<Story> stories;

  Story& Main() { return stories.front(); }
  // The main part's w:body.
  pugi::xml_node Body();
  // The story that holds the node; kErrNoSuchItem when none does.
  std::size_t StoryOf(pugi::xml_node node) const;

  // Fresh ids (bookmark w:id, wp:docPr id): above the highest in use anywhere in the document
  // and handed out before, the lowest free ones once the highest is taken; kErrOverflow when
  // none is left. The Reserve forms hand out count consecutive ids and return the first.
  // Content that brings ids of its own must take them from here.
  std::int32_t NextBookmarkId();
  std::int32_t NextDrawingId();
  std::int32_t ReserveBookmarkIds(std::int32_t count);
  std::int32_t ReserveDrawingIds(std::int32_t count);
  // A part name folder + stem + (highest number in use + 1) + ext ("word/media/", "image",
  // ".png"), never one removed in this session.
  std::string NewPartName(std::string_view folder, std::string_view stem, std::string_view ext);
  void SetContentType(std::string_view partName, std::string_view type);
  // A part held parsed (styles, numbering, settings), read once; created from `empty` when the
  // package has none (with its relationship from the main part and its content type).
  pugi::xml_document& AuxPart(std::string_view relType, std::string_view partName,
                              std::string_view contentType, std::string_view empty);
  // Adds a story part (header or footer) and returns it; relId receives the id of its
  // relationship from the main part.
  Story& AddStory(Story::Kind kind, std::unique_ptr<pugi::xml_document> xml, std::string& relId);

  // Writes every parsed part back into the package.
  void Flush();

  std::unique_ptr<Bookmarks> bookmarks;
  std::unique_ptr<Shapes> shapes;
  // Part names removed in this session.
  std::set<std::string> retired;
  // The highest id known in use or handed out (read from the document once), and the blocks
  // handed out, so ids handed out before they are used stay unique.
  struct IdCounter {
    bool known = false;
    std::int64_t last = -1;
    std::map<std::int64_t, std::int32_t> handedOut;
  };
  IdCounter bookmarkIds;
  IdCounter drawingIds;
  // Bumped by every operation that removes elements from a story (blockRemovals also when
  // paragraphs, tables, rows or cells go), so handles can tell when the node they hold may be
  // gone.
  std::uint64_t removals = 0;
  std::uint64_t blockRemovals = 0;
  // Bumped by every change that may add or remove bookmark marks, or stories; the list of
  // every bookmark start (hidden ones and those without an end included), in story order and
  // within a story in document order, is good while `at` equals it.
  std::uint64_t bookmarkChanges = 0;
  struct BookmarkList {
    bool built = false;
    std::uint64_t at = 0;
    std::vector<BookmarkEntry> entries;
  };
  BookmarkList bookmarkList;
  // Whether the node is still in one of the stories' trees (a walk; no node is dereferenced).
  [[nodiscard]] bool Holds(pugi::xml_node node) const;
  struct AuxEntry {
    std::string part;
    std::unique_ptr<pugi::xml_document> xml;
  };
  std::vector<AuxEntry> aux;
};

}  // namespace vex::word
