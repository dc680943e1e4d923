// Copying the parts an inserted body refers to.
#include "vexslide/ooxml/WordPartCopier.h"

#include <array>
#include <string_view>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::word {

namespace {

// Carries parts of a source package over into a target package under new names and gives back
// relationship ids valid there. Map starts from a relationship of the source's main story;
// CopyPart and CopyRelationships then call each other to bring along what the part itself refers
// to. The copied_ map links source names to their copies, so a shared part is copied once and
// cycles end. IsCopyablePart filters nested parts here and also decides in InsertedBody which
// references survive. The two limits bound the depth below a directly mapped part and the number
// of nested parts over the copier's life.
constexpr int kMaxDepth = 4;
constexpr std::size_t kMaxNestedParts = 1000;

// Content types of parts that are stories of a document of their own.
constexpr std::array<std::string_view, 6> kStoryTypes = {
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
    "application/vnd.ms-word.document.macroenabled.main+xml",
    "application/vnd.ms-word.template.macroenabledtemplate.main+xml",
    kTypeHeader,
    kTypeFooter,
};

bool IsPackageMachinery(std::string_view part) {
  const std::string name = LowerAscii(part);
  return name == "[content_types].xml" || name.starts_with("_rels/") ||
         name.find("/_rels/") != std::string::npos || name.ends_with(".rels");
}

struct NameParts {
  std::string folder;  // with its closing slash
  std::string stem;    // without the trailing number
  std::string ext;     // with its dot
};

// "word/charts/chart12.xml" splits into "word/charts/", "chart" and ".xml"; a file name of digits
// alone, such as "7.png", gets the stem "part".
NameParts Split(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view file = part.substr(start);
  const std::size_t dot = file.rfind('.');
  NameParts parts{std::string(part.substr(0, start)), {}, {}};
  if (dot != std::string_view::npos) {
    parts.ext = std::string(file.substr(dot));
    file = file.substr(0, dot);
  }
  while (!file.empty() && file.back() >= '0' && file.back() <= '9') file.remove_suffix(1);
  parts.stem = file.empty() ? std::string("part") : std::string(file);
  return parts;
}

}  // namespace

bool IsCopyablePart(const Document::Impl& source, std::string_view part, std::string_view relType) {
  if (part.empty() || IsPackageMachinery(part) || !source.package.Has(part)) return false;
  const std::string type = LowerAscii(source.types.TypeOf(part));
  if (type.empty() || type == ooxml::kTypeRelationships) return false;
  for (std::string_view story : kStoryTypes) {
    if (type == LowerAscii(story)) return false;
  }
  // An image relationship must also lead to an image content type; other relationship types have
  // no such condition.
  return relType != ooxml::kRelImage || type.starts_with("image/");
}

std::string PartCopier::Map(const std::string& sourceId) {
  // sourceId must be an id that the main story's relationships hold.
  const Story& main = source_.stories.front();
  const ooxml::Relationship* rel = main.rels.Find(sourceId);
  if (rel->external) return into_.rels.Add(rel->type, rel->target, true);
  const std::string part = ooxml::Relationships::Resolve(main.part, rel->target);
  const std::string copy = CopyPart(part, rel->type == ooxml::kRelImage, 0);
  return into_.rels.Add(rel->type, ooxml::Relationships::RelativeTarget(into_.part, copy));
}

std::string PartCopier::CopyPart(const std::string& part, bool image, int depth) {
  if (const auto found = copied_.find(part); found != copied_.end()) return found->second;
  const NameParts name = Split(part);
  // Images go to one media folder under a common stem; other parts keep their folder and stem.
  const std::string copy = image ? target_.NewPartName("word/media/", "image", name.ext)
                                 : target_.NewPartName(name.folder, name.stem, name.ext);
  target_.package.Put(copy, source_.package.Bytes(part));
  const std::string type = source_.types.TypeOf(part);
  const std::string extension = name.ext.empty() ? std::string() : name.ext.substr(1);
  // A png brought into a package without a png default adds that default. If a default exists with
  // another type, the copy gets an entry of its own, so parts already in the target keep their
  // types.
  if (image && !extension.empty() && !target_.types.HasDefault(extension)) {
    target_.types.SetDefault(extension, type);
  } else if (target_.types.TypeOf(copy) != type) {
    target_.SetContentType(copy, type);
  }
  // Recorded before the relationships are followed: if this part and a child refer to each other,
  // the child's link finds this copy instead of starting another.
  copied_.emplace(part, copy);
  CopyRelationships(part, copy, depth);
  return copy;
}

void PartCopier::CopyRelationships(const std::string& part, const std::string& copy, int depth) {
  const std::string relsPart = ooxml::Relationships::RelsPartOf(part);
  if (!source_.package.Has(relsPart)) return;
  ooxml::Relationships rels;
  try {
    rels = ooxml::Relationships::Parse(source_.package.Bytes(relsPart));
  } catch (const VexError&) {
    return;  // unreadable: the part goes over without its relationships
  }
  ooxml::Relationships out;
  for (const ooxml::Relationship& rel : rels.All()) {
    if (out.Find(rel.id) != nullptr) continue;
    if (rel.external) {
      out.AddWithId(rel.id, rel.type, rel.target, true);
      continue;
    }
    const std::string child = ooxml::Relationships::Resolve(part, rel.target);
    const bool known = copied_.contains(child);
    // Parts at depth 4 lose their internal links but keep external ones. A child already copied
    // does not count against the 1000 and can still be linked once that number is used up.
    if (depth >= kMaxDepth || (!known && nested_ >= kMaxNestedParts) ||
        !IsCopyablePart(source_, child, rel.type)) {
      continue;
    }
    if (!known) ++nested_;
    const std::string childCopy = CopyPart(child, rel.type == ooxml::kRelImage, depth + 1);
    // The id is kept because the copied bytes still refer to it; the target is rewritten relative
    // to the copy's new name.
    out.AddWithId(rel.id, rel.type, ooxml::Relationships::RelativeTarget(copy, childCopy));
  }
  if (out.All().empty()) return;
  target_.package.Put(ooxml::Relationships::RelsPartOf(copy), out.Serialize());
  if (!target_.types.HasDefault("rels")) {
    target_.types.SetDefault("rels", ooxml::kTypeRelationships);
  }
}

}  // namespace vex::word
