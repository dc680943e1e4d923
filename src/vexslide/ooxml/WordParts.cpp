// The state of one open word-processor document: reading the main part and the stories, the
// id counters, part naming and the parts held parsed.
#include "vexslide/ooxml/WordParts.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/ooxml/WordXmlScope.h"

namespace vex::word {

namespace {

[[noreturn]] void Damaged(const std::wstring& what) {
  throw VexError(kErrDamagedFile, L"The document is damaged: " + what + L".");
}

std::wstring Wide(std::string_view text) { return fw::Utf8ToWide(text); }

bool HoldsDrawing(pugi::xml_node node) {
  bool found = false;
  ooxml::ForEachElement(node, [&](pugi::xml_node element) {
    if (!found && ooxml::IsElement(element, "drawing", kNsW)) found = true;
  });
  return found;
}

// Replaces each compatibility block whose choice holds a drawing by the choice's content.
void UnwrapDrawingChoices(pugi::xml_node root) {
  std::vector<pugi::xml_node> blocks;
  ooxml::ForEachElement(root, [&](pugi::xml_node element) {
    if (ooxml::IsElement(element, "AlternateContent", kNsMc)) blocks.push_back(element);
  });
  // Inner blocks first, so an outer block moves content already unwrapped.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    pugi::xml_node block = *it;
    pugi::xml_node choice;
    for (pugi::xml_node child : block.children()) {
      if (ooxml::IsElement(child, "Choice", kNsMc)) {
        choice = child;
        break;
      }
    }
    if (!choice || !HoldsDrawing(choice)) continue;
    // The block's and the choice's declarations go onto the root, so the moved content keeps
    // its prefixes.
    CopyNamespaceDeclarations(block, root);
    CopyNamespaceDeclarations(choice, root);
    pugi::xml_node parent = block.parent();
    for (pugi::xml_node child = choice.first_child(); child;) {
      const pugi::xml_node next = child.next_sibling();
      parent.insert_move_before(child, block);
      child = next;
    }
    parent.remove_child(block);
  }
}

// Every integer value of attr on elements named local in the namespace.
void CollectAttr(pugi::xml_node root, std::string_view local, const char* ns, const char* attr,
                 std::set<std::int64_t>& into) {
  ooxml::ForEachElement(root, [&](pugi::xml_node element) {
    if (!ooxml::IsElement(element, local, ns)) return;
    const std::int64_t value = ooxml::AttrInt(element, attr, -1);
    if (value >= 0) into.insert(value);
  });
}

// A block of count fresh ids from the counter: above the highest in use while it fits, else
// the lowest free block at or above floor (ids handed out count as used).
std::int32_t Reserve(Document::Impl::IdCounter& counter, std::int32_t count, std::int64_t floor,
                     const std::function<std::set<std::int64_t>()>& inUse) {
  if (count < 1) count = 1;
  if (!counter.known) {
    const std::set<std::int64_t> used = inUse();
    counter.last = std::max(counter.last, used.empty() ? floor - 1 : *used.rbegin());
    counter.known = true;
  }
  if (counter.last < INT32_MAX - count + 1) {
    const std::int64_t first = counter.last + 1;
    counter.last += count;
    counter.handedOut[first] = count;
    return static_cast<std::int32_t>(first);
  }
  std::set<std::int64_t> used = inUse();
  for (const auto& [start, size] : counter.handedOut) {
    for (std::int64_t i = start; i < start + size; ++i) used.insert(i);
  }
  std::int64_t candidate = floor;
  for (std::int64_t id : used) {
    if (id < candidate) continue;
    if (id - candidate >= count) break;
    candidate = id + 1;
  }
  if (candidate > static_cast<std::int64_t>(INT32_MAX) - count + 1) {
    throw VexError(kErrOverflow, L"No id is left.");
  }
  counter.handedOut[candidate] = count;
  return static_cast<std::int32_t>(candidate);
}

}  // namespace

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

pugi::xml_node Story::Root() const { return xml ? xml->document_element() : pugi::xml_node(); }

BookmarkMarks FindBookmarkMarks(const Story& story, std::int32_t id, std::string_view name) {
  BookmarkMarks marks;
  ooxml::ForEachElement(story.Root(), [&](pugi::xml_node element) {
    if (marks.end) return;
    const std::string_view local = LocalName(element.name());
    if (local != "bookmarkStart" && local != "bookmarkEnd") return;
    if (!ooxml::IsElement(element, local, kNsW) || ooxml::AttrInt(element, "w:id", -1) != id)
      return;
    if (!marks.start && local == "bookmarkStart") {
      if (name.empty() || name == element.attribute("w:name").value()) marks.start = element;
    } else if (marks.start && local == "bookmarkEnd") {
      marks.end = element;
    }
  });
  if (!marks.start || !marks.end) {
    throw VexError(kErrNoSuchItem, L"The bookmark " + std::to_wstring(id) + L" no longer exists.");
  }
  return marks;
}

bool HoldsBookmarkMark(pugi::xml_node node) {
  const auto isMark = [](pugi::xml_node n) {
    const std::string_view local = LocalName(n.name());
    return n.type() == pugi::node_element && (local == "bookmarkStart" || local == "bookmarkEnd");
  };
  if (isMark(node)) return true;
  return static_cast<bool>(node.find_node(isMark));
}

Document::Impl::Impl(ooxml::Package pkg, std::wstring name, bool isUntitled)
    : package(std::move(pkg)), fileName(std::move(name)), untitled(isUntitled) {
  if (!package.Has("[Content_Types].xml")) Damaged(L"it has no content types");
  types = ooxml::ContentTypes::Parse(package.Bytes("[Content_Types].xml"));
  const ooxml::Relationships root = ooxml::ReadRels(package, "");
  const ooxml::Relationship* office = root.FindType(ooxml::kRelOfficeDocument);
  if (office == nullptr || office->external) Damaged(L"it names no main document part");
  const std::string mainPart = ooxml::Relationships::Resolve("", office->target);
  if (mainPart.empty() || !package.Has(mainPart)) Damaged(L"its main document part is missing");

  Story main;
  main.kind = Story::Kind::kMain;
  main.part = mainPart;
  main.xml = ooxml::ParsePart(package.Bytes(mainPart), mainPart);
  main.rels = ooxml::ReadRels(package, mainPart);
  const pugi::xml_node document = main.Root();
  if (!ooxml::IsElement(document, "document", kNsW)) Damaged(L"its main part holds no document");
  bool hasBody = false;
  for (pugi::xml_node child : document.children()) {
    hasBody = hasBody || ooxml::IsElement(child, "body", kNsW);
  }
  if (!hasBody) Damaged(L"its main part has no body");
  stories.push_back(std::move(main));

  for (const ooxml::Relationship& rel : stories.front().rels.All()) {
    const bool header = rel.type == kRelHeader;
    if ((!header && rel.type != kRelFooter) || rel.external) continue;
    const std::string part = ooxml::Relationships::Resolve(mainPart, rel.target);
    if (part.empty() || !package.Has(part))
      Damaged(L"the part " + Wide(rel.target) + L" is missing");
    const bool seen = std::any_of(stories.begin(), stories.end(), [&](const Story& story) {
      return ooxml::SamePartName(story.part, part);
    });
    if (seen) continue;
    Story story;
    story.kind = header ? Story::Kind::kHeader : Story::Kind::kFooter;
    story.part = part;
    story.xml = ooxml::ParsePart(package.Bytes(part), part);
    story.rels = ooxml::ReadRels(package, part);
    if (!ooxml::IsElement(story.Root(), header ? "hdr" : "ftr", kNsW)) {
      Damaged(L"the part " + Wide(part) + L" holds no " + (header ? L"header" : L"footer"));
    }
    stories.push_back(std::move(story));
  }
  for (const Story& story : stories) UnwrapDrawingChoices(story.Root());
}

Document::Impl::~Impl() = default;

pugi::xml_node Document::Impl::Body() {
  for (pugi::xml_node child : Main().Root().children()) {
    if (ooxml::IsElement(child, "body", kNsW)) return child;
  }
  throw VexError(kErrDamagedFile, L"The document has no body.");
}

std::size_t Document::Impl::StoryOf(pugi::xml_node node) const {
  const pugi::xml_node root = node.root();
  for (std::size_t i = 0; i < stories.size(); ++i) {
    if (root && root == *stories[i].xml) return i;
  }
  throw VexError(kErrNoSuchItem, L"The text is not part of the document.");
}

bool Document::Impl::Holds(pugi::xml_node node) const {
  if (!node) return false;
  for (const Story& story : stories) {
    pugi::xml_node n = story.Root();
    while (n) {
      if (n == node) return true;
      if (n.first_child()) {
        n = n.first_child();
        continue;
      }
      while (n && !n.next_sibling() && n != story.Root()) n = n.parent();
      if (!n || n == story.Root()) break;
      n = n.next_sibling();
    }
  }
  return false;
}

std::int32_t Document::Impl::NextBookmarkId() { return ReserveBookmarkIds(1); }

std::int32_t Document::Impl::NextDrawingId() { return ReserveDrawingIds(1); }

std::int32_t Document::Impl::ReserveBookmarkIds(std::int32_t count) {
  return Reserve(bookmarkIds, count, 0, [this] {
    std::set<std::int64_t> used;
    for (const Story& story : stories) {
      CollectAttr(story.Root(), "bookmarkStart", kNsW, "w:id", used);
      CollectAttr(story.Root(), "bookmarkEnd", kNsW, "w:id", used);
    }
    return used;
  });
}

std::int32_t Document::Impl::ReserveDrawingIds(std::int32_t count) {
  return Reserve(drawingIds, count, 1, [this] {
    std::set<std::int64_t> used;
    for (const Story& story : stories) CollectAttr(story.Root(), "docPr", kNsWp, "id", used);
    return used;
  });
}

std::string Document::Impl::NewPartName(std::string_view folder, std::string_view stem,
                                        std::string_view ext) {
  const std::string prefix = LowerAscii(std::string(folder) + std::string(stem));
  const std::string suffix = LowerAscii(ext);
  std::int64_t highest = 0;
  const auto consider = [&](std::string_view name) {
    const std::string lower = LowerAscii(name);
    if (lower.size() <= prefix.size() + suffix.size()) return;
    if (!lower.starts_with(prefix) || !lower.ends_with(suffix)) return;
    const std::string_view digits =
        std::string_view(lower).substr(prefix.size(), lower.size() - prefix.size() - suffix.size());
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc() && end == digits.data() + digits.size()) {
      highest = std::max(highest, number);
    }
  };
  for (const std::string& name : package.Names()) consider(name);
  for (const Story& story : stories) consider(story.part);
  for (const AuxEntry& entry : aux) consider(entry.part);
  for (const std::string& name : retired) consider(name);
  return std::string(folder) + std::string(stem) + std::to_string(highest + 1) + std::string(ext);
}

void Document::Impl::SetContentType(std::string_view partName, std::string_view type) {
  if (types.TypeOf(partName) == type) return;
  types.SetOverride(partName, type);
}

pugi::xml_document& Document::Impl::AuxPart(std::string_view relType, std::string_view partName,
                                            std::string_view contentType, std::string_view empty) {
  Story& main = Main();
  std::string part(partName);
  const ooxml::Relationship* rel = main.rels.FindType(relType);
  if (rel != nullptr && !rel->external) {
    const std::string target = ooxml::Relationships::Resolve(main.part, rel->target);
    if (!target.empty()) part = target;
  }
  for (AuxEntry& entry : aux) {
    if (ooxml::SamePartName(entry.part, part)) return *entry.xml;
  }
  AuxEntry entry;
  entry.part = part;
  if (package.Has(part)) {
    entry.xml = ooxml::ParsePart(package.Bytes(part), part);
  } else {
    entry.xml = ooxml::ParsePart(empty, part);
    SetContentType(part, contentType);
  }
  if (rel == nullptr || rel->external) {
    main.rels.Add(relType, ooxml::Relationships::RelativeTarget(main.part, part));
  }
  aux.push_back(std::move(entry));
  return *aux.back().xml;
}

Story& Document::Impl::AddStory(Story::Kind kind, std::unique_ptr<pugi::xml_document> xml,
                                std::string& relId) {
  const bool header = kind == Story::Kind::kHeader;
  Story story;
  story.kind = kind;
  story.part = NewPartName("word/", header ? "header" : "footer", ".xml");
  story.xml = std::move(xml);
  SetContentType(story.part, header ? kTypeHeader : kTypeFooter);
  relId = Main().rels.Add(header ? kRelHeader : kRelFooter,
                          ooxml::Relationships::RelativeTarget(Main().part, story.part));
  stories.push_back(std::move(story));
  ++bookmarkChanges;
  return stories.back();
}

void Document::Impl::Flush() {
  for (const Story& story : stories) {
    package.Put(story.part, ooxml::SerializeXml(*story.xml));
    const std::string relsPart = ooxml::Relationships::RelsPartOf(story.part);
    if (!story.rels.All().empty() || package.Has(relsPart)) {
      package.Put(relsPart, story.rels.Serialize());
    }
  }
  for (const AuxEntry& entry : aux) package.Put(entry.part, ooxml::SerializeXml(*entry.xml));
  package.Put("[Content_Types].xml", types.Serialize());
}

}  // namespace vex::word
