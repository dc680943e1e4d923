// The state of one open word-processor document: reading the main part and the stories, the
// id counters, part naming and the parts held parsed.
#include "vexslide/ooxml/WordParts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordShapes.h"

namespace vex::word {

namespace {

[[noreturn]] void Damaged(const std::wstring& what) {
  throw VexError(kErrDamagedFile, L"The document is damaged: " + what + L".");
}

std::wstring Wide(std::string_view text) { return fw::Utf8ToWide(text); }

ooxml::Relationships ReadRels(const ooxml::Package& package, std::string_view part) {
  const std::string relsPart = ooxml::Relationships::RelsPartOf(part);
  if (!package.Has(relsPart)) return {};
  return ooxml::Relationships::Parse(package.Bytes(relsPart));
}

bool SameName(std::string_view a, std::string_view b) {
  const ooxml::Package::NameLess less;
  return !less(a, b) && !less(b, a);
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Namespace declarations of the element copied onto the root when the root lacks them, so
// content moved out of the element keeps its prefixes.
void HoistNamespaces(pugi::xml_node from, pugi::xml_node root) {
  for (pugi::xml_attribute attr : from.attributes()) {
    const std::string_view name = attr.name();
    if (!name.starts_with("xmlns")) continue;
    if (!root.attribute(attr.name())) root.append_attribute(attr.name()) = attr.value();
  }
}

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
    HoistNamespaces(block, root);
    HoistNamespaces(choice, root);
    pugi::xml_node parent = block.parent();
    for (pugi::xml_node child = choice.first_child(); child;) {
      const pugi::xml_node next = child.next_sibling();
      parent.insert_move_before(child, block);
      child = next;
    }
    parent.remove_child(block);
  }
}

// The highest integer value of attr on elements named local (w namespace or wp namespace).
std::int64_t HighestAttr(pugi::xml_node root, std::string_view local, const char* ns,
                         const char* attr) {
  std::int64_t highest = -1;
  ooxml::ForEachElement(root, [&](pugi::xml_node element) {
    if (!ooxml::IsElement(element, local, ns)) return;
    highest = std::max(highest, ooxml::AttrInt(element, attr, -1));
  });
  return highest;
}

}  // namespace

pugi::xml_node Story::Root() const { return xml ? xml->document_element() : pugi::xml_node(); }

BookmarkMarks FindBookmarkMarks(const Story& story, std::int32_t id) {
  BookmarkMarks marks;
  const std::string wanted = std::to_string(id);
  ooxml::ForEachElement(story.Root(), [&](pugi::xml_node element) {
    if (marks.end) return;
    if (!marks.start && ooxml::IsElement(element, "bookmarkStart", kNsW)) {
      if (wanted == element.attribute("w:id").value()) marks.start = element;
    } else if (marks.start && ooxml::IsElement(element, "bookmarkEnd", kNsW)) {
      if (wanted == element.attribute("w:id").value()) marks.end = element;
    }
  });
  if (!marks.start || !marks.end) {
    throw VexError(kErrNoSuchItem, L"The bookmark " + std::to_wstring(id) + L" no longer exists.");
  }
  return marks;
}

Document::Impl::Impl(ooxml::Package pkg, std::wstring name, bool isUntitled)
    : package(std::move(pkg)), fileName(std::move(name)), untitled(isUntitled) {
  if (!package.Has("[Content_Types].xml")) Damaged(L"it has no content types");
  types = ooxml::ContentTypes::Parse(package.Bytes("[Content_Types].xml"));
  const ooxml::Relationships root = ReadRels(package, "");
  const ooxml::Relationship* office = root.FindType(ooxml::kRelOfficeDocument);
  if (office == nullptr || office->external) Damaged(L"it names no main document part");
  const std::string mainPart = ooxml::Relationships::Resolve("", office->target);
  if (mainPart.empty() || !package.Has(mainPart)) Damaged(L"its main document part is missing");

  Story main;
  main.kind = Story::Kind::kMain;
  main.part = mainPart;
  main.xml = ooxml::ParsePart(package.Bytes(mainPart), mainPart);
  main.rels = ReadRels(package, mainPart);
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
    const bool seen = std::any_of(stories.begin(), stories.end(),
                                  [&](const Story& story) { return SameName(story.part, part); });
    if (seen) continue;
    Story story;
    story.kind = header ? Story::Kind::kHeader : Story::Kind::kFooter;
    story.part = part;
    story.xml = ooxml::ParsePart(package.Bytes(part), part);
    story.rels = ReadRels(package, part);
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

std::int32_t Document::Impl::NextBookmarkId() {
  std::int64_t highest = lastBookmarkId;
  for (const Story& story : stories) {
    highest = std::max(highest, HighestAttr(story.Root(), "bookmarkStart", kNsW, "w:id"));
    highest = std::max(highest, HighestAttr(story.Root(), "bookmarkEnd", kNsW, "w:id"));
  }
  if (highest >= INT32_MAX) throw VexError(kErrOverflow, L"No bookmark id is left.");
  lastBookmarkId = highest + 1;
  return static_cast<std::int32_t>(lastBookmarkId);
}

std::int32_t Document::Impl::NextDrawingId() {
  std::int64_t highest = std::max<std::int64_t>(lastDrawingId, 0);
  for (const Story& story : stories) {
    highest = std::max(highest, HighestAttr(story.Root(), "docPr", kNsWp, "id"));
  }
  if (highest >= INT32_MAX) throw VexError(kErrOverflow, L"No drawing id is left.");
  lastDrawingId = highest + 1;
  return static_cast<std::int32_t>(lastDrawingId);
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
    if (SameName(entry.part, part)) return *entry.xml;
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

Story& Document::Impl::AddStory(Story::Kind kind, std::unique_ptr<pugi::xml_document> xml) {
  const bool header = kind == Story::Kind::kHeader;
  Story story;
  story.kind = kind;
  story.part = NewPartName("word/", header ? "header" : "footer", ".xml");
  story.xml = std::move(xml);
  SetContentType(story.part, header ? kTypeHeader : kTypeFooter);
  Main().rels.Add(header ? kRelHeader : kRelFooter,
                  ooxml::Relationships::RelativeTarget(Main().part, story.part));
  stories.push_back(std::move(story));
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
