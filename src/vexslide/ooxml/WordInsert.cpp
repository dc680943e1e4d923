// Inserting the whole body of another document at a point. The other package is opened as a
// document of its own and its body prepared (WordInsertedBody.h) before this document changes,
// so a file that cannot be read, or one that would make the document pass what a package may
// hold, leaves it as it was. Then the inserted ids are renumbered, styles and numbering merged,
// bookmarks of this document whose names the inserted content brings removed (the inserted ones
// win), namespace declarations joined, relationships carried over, and the blocks placed: after
// the point's paragraph when the point is at its end, before it when the point is at its start,
// else between the two halves of the paragraph split at the point. The point ends up after the
// inserted content: at the end of its last paragraph, or at the start of the paragraph that
// follows it.
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordInsertedBody.h"
#include "vexslide/ooxml/WordPartCopier.h"
#include "vexslide/ooxml/WordPartMerge.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordTextXml.h"
#include "vexslide/ooxml/WordXmlScope.h"

namespace vex::word {

namespace {

constexpr std::string_view kTypeStyles =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
constexpr std::string_view kTypeNumbering =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
constexpr std::string_view kEmptyStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";
constexpr std::string_view kEmptyNumbering =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";

// The source's part of that relationship type from its main part, parsed; null when it has
// none. kErrDamagedFile when it does not parse.
std::unique_ptr<pugi::xml_document> ReadRelated(const Document::Impl& source,
                                                std::string_view relType) {
  const Story& main = source.stories.front();
  const ooxml::Relationship* rel = main.rels.FindType(relType);
  if (rel == nullptr || rel->external) return nullptr;
  const std::string part = ooxml::Relationships::Resolve(main.part, rel->target);
  if (part.empty() || !source.package.Has(part)) return nullptr;
  return ooxml::ParsePart(source.package.Bytes(part), part);
}

bool HasChild(const pugi::xml_document* doc, std::initializer_list<std::string_view> locals) {
  if (doc == nullptr) return false;
  for (pugi::xml_node child : doc->document_element().children()) {
    for (std::string_view local : locals) {
      if (LocalName(child.name()) == local) return true;
    }
  }
  return false;
}

// The prefix a story root binds to the main namespace ("w" when it declares none).
std::string MainPrefix(pugi::xml_node root) { return DeclaredPrefixFor(root, kNsW).value_or("w"); }

// The marks of this document's bookmarks whose lower-cased names are in names, every story.
std::vector<pugi::xml_node> ClashingMarks(Document::Impl& target,
                                          const std::set<std::wstring>& names) {
  std::vector<pugi::xml_node> marks;
  for (const Story& story : target.stories) {
    const std::string w = MainPrefix(story.Root());
    const std::string start = w + ":bookmarkStart";
    const std::string end = w + ":bookmarkEnd";
    const std::string name = w + ":name";
    const std::string id = w + ":id";
    std::set<std::string> ids;
    ooxml::ForEachElement(story.Root(), [&](pugi::xml_node node) {
      if (start == node.name()) {
        if (names.contains(fw::ToLower(fw::Utf8ToWide(node.attribute(name.c_str()).value())))) {
          ids.insert(node.attribute(id.c_str()).value());
          marks.push_back(node);
        }
      } else if (end == node.name() && ids.contains(node.attribute(id.c_str()).value())) {
        marks.push_back(node);
      }
    });
  }
  return marks;
}

void RemoveClashingBookmarks(Document::Impl& target, const std::set<std::wstring>& names,
                             Range::Spot& spot) {
  if (names.empty()) return;
  const std::vector<pugi::xml_node> marks = ClashingMarks(target, names);
  std::unordered_set<pugi::xml_node_struct*> gone;
  for (pugi::xml_node mark : marks) gone.insert(mark.internal_object());
  while (spot.before && gone.contains(spot.before.internal_object())) {
    spot.before = spot.before.next_sibling();
  }
  for (pugi::xml_node mark : marks) mark.parent().remove_child(mark);
  if (!marks.empty()) ++target.removals;
}

// Styles and numbering of the source joined to the target's; the inserted blocks' style
// references follow styles the target holds under another id. Returns old -> new w:numId.
std::map<std::string, std::string> MergeSharedParts(Document::Impl& target,
                                                    pugi::xml_document* styles,
                                                    pugi::xml_document* numbering,
                                                    const std::vector<pugi::xml_node>& blocks) {
  std::map<std::string, std::string> numIds;
  const bool hasLists = HasChild(numbering, {"abstractNum", "num"});
  const bool hasStyles = HasChild(styles, {"style"});
  // A target without numbering has room for any lists, so this fails before any part is made.
  pugi::xml_document* targetNumbering =
      hasLists
          ? &target.AuxPart(kRelNumbering, "word/numbering.xml", kTypeNumbering, kEmptyNumbering)
          : nullptr;
  if (targetNumbering != nullptr) {
    CheckNumberingRoom(numbering->document_element(), targetNumbering->document_element());
  }
  pugi::xml_document* targetStyles =
      hasStyles ? &target.AuxPart(kRelStyles, "word/styles.xml", kTypeStyles, kEmptyStyles)
                : nullptr;
  std::map<std::string, std::string> styleIds;
  if (targetStyles != nullptr) {
    styleIds = MatchStyles(styles->document_element(), targetStyles->document_element());
    RemapStyleRefs(styles->document_element(), styleIds);
    if (hasLists) RemapStyleRefs(numbering->document_element(), styleIds);
    for (pugi::xml_node block : blocks) RemapStyleRefs(block, styleIds);
  }
  if (targetNumbering != nullptr) {
    const pugi::xml_node into = targetNumbering->document_element();
    numIds = MergeNumbering(numbering->document_element(), into);
    MergeNamespaces(numbering->document_element(), into);
  }
  if (targetStyles != nullptr) {
    const pugi::xml_node into = targetStyles->document_element();
    MergeNamespaces(styles->document_element(), into);
    MergeStyles(styles->document_element(), into, styleIds, numIds);
  }
  return numIds;
}

std::uint64_t TotalBytes(const ooxml::Package& package) {
  std::uint64_t total = 0;
  for (const std::string& name : package.Names()) total += package.Size(name);
  return total;
}

// kErrBadArgument when the target with every part of the source added (an upper bound of what
// the insertion brings) would pass what a package may hold, so it could not be opened again.
void CheckRoom(const Document::Impl& target, const Document::Impl& source) {
  const ooxml::PackageLimits limits;
  const bool tooMany = target.package.Count() + source.package.Count() > limits.maxParts;
  const bool tooLarge =
      TotalBytes(target.package) + TotalBytes(source.package) > limits.maxTotalBytes;
  if (tooMany || tooLarge) {
    throw VexError(kErrBadArgument,
                   L"Inserting the file would make the document larger than a document may be.");
  }
}

// The point at the start of paragraph p (after its properties).
Range::Spot StartOf(const Range::Spot& spot, pugi::xml_node p) {
  return {Range::Kind::kPoint, p, ContentStart(p), spot.story, -1};
}

// Splits the point's paragraph before spot.before: the second half, after the first, keeps a
// copy of the paragraph properties and takes the section break, if any.
pugi::xml_node SplitAt(const Range::Spot& spot) {
  pugi::xml_node p = spot.node;
  pugi::xml_node second = p.parent().insert_child_after(p.name(), p);
  pugi::xml_node props = p.first_child();
  if (props && IsW(props, "pPr")) {
    second.append_copy(props);
    for (pugi::xml_node child = props.first_child(); child;) {
      const pugi::xml_node next = child.next_sibling();
      if (IsW(child, "sectPr")) props.remove_child(child);
      child = next;
    }
  }
  for (pugi::xml_node child = spot.before; child;) {
    const pugi::xml_node next = child.next_sibling();
    second.append_move(child);
    child = next;
  }
  return second;
}

// Copies the blocks in at the point and returns the point after them: at a paragraph's end,
// the end of the last inserted paragraph, marks after it aside (or the start of a paragraph
// after a closing table or content control);
// else the start of the paragraph that follows the inserted blocks.
Range::Spot Place(const Range::Spot& spot, const std::vector<pugi::xml_node>& blocks) {
  const pugi::xml_node p = spot.node;
  pugi::xml_node parent = p.parent();
  if (spot.before) {
    const pugi::xml_node next = ContentStart(p) == spot.before ? p : SplitAt(spot);
    for (pugi::xml_node block : blocks) parent.insert_copy_before(block, next);
    return StartOf(spot, next);
  }
  pugi::xml_node last = p;
  pugi::xml_node lastContent = p;  // the last paragraph, table or content control
  for (pugi::xml_node block : blocks) {
    last = parent.insert_copy_after(block, last);
    if (IsW(last, "p") || IsW(last, "tbl") || IsW(last, "sdt")) lastContent = last;
  }
  // Marks after the last paragraph (a bookmark's end, say) need no paragraph of their own.
  if (IsW(lastContent, "p")) return {Range::Kind::kPoint, lastContent, {}, spot.story, -1};
  pugi::xml_node next = last.next_sibling();
  if (!next || !IsW(next, "p")) next = parent.insert_child_after(p.name(), last);
  return StartOf(spot, next);
}

}  // namespace

void Range::InsertFile(std::wstring_view fileName) {
  Check();
  if (spot_.kind != Kind::kPoint || !spot_.node) {
    throw VexError(kErrBadArgument, L"A file can be inserted only at a point of the text.");
  }
  Document::Impl& target = document_->Internals();
  Document::Impl source(ooxml::Package::Open(fileName), std::wstring(fileName), false);
  InsertedBody body(source);
  const std::unique_ptr<pugi::xml_document> styles = ReadRelated(source, kRelStyles);
  const std::unique_ptr<pugi::xml_document> numbering = ReadRelated(source, kRelNumbering);
  if (body.Blocks().empty()) return;
  CheckRoom(target, source);

  Story& into = target.stories[target.StoryOf(spot_.node)];
  body.RenumberIds(body.BookmarkCount() > 0
                       ? target.ReserveBookmarkIds(static_cast<std::int32_t>(body.BookmarkCount()))
                       : 0,
                   body.DrawingCount() > 0
                       ? target.ReserveDrawingIds(static_cast<std::int32_t>(body.DrawingCount()))
                       : 0);
  body.RemapNumbering(MergeSharedParts(target, styles.get(), numbering.get(), body.Blocks()));
  ++target.bookmarkChanges;
  RemoveClashingBookmarks(target, body.BookmarkNames(), spot_);
  MergeNamespaces(source.Main().Root(), into.Root());
  MergeNamespaces(source.Body(), into.Root());
  PartCopier copier(target, into, source);
  body.RemapRelationships([&](const std::string& id) { return copier.Map(id); });
  spot_ = Place(spot_, body.Blocks());
  ++target.bookmarkChanges;
  seen_ = target.removals;
  seenBlocks_ = target.blockRemovals;
}

}  // namespace vex::word
