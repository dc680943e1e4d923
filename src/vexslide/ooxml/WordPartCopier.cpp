// Copying the parts an inserted body refers to.
#include "vexslide/ooxml/WordPartCopier.h"

#include <string_view>

#include "vexslide/ooxml/DeckXml.h"

namespace vex::word {

namespace {

struct NameParts {
  std::string folder;  // with its closing slash
  std::string stem;    // without the trailing number
  std::string ext;     // with its dot
};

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

std::string PartCopier::Map(const std::string& sourceId) {
  const Story& main = source_.stories.front();
  const ooxml::Relationship* rel = main.rels.Find(sourceId);
  if (rel->external) return into_.rels.Add(rel->type, rel->target, true);
  const std::string part = ooxml::Relationships::Resolve(main.part, rel->target);
  const std::string copy = CopyPart(part, rel->type == ooxml::kRelImage);
  return into_.rels.Add(rel->type, ooxml::Relationships::RelativeTarget(into_.part, copy));
}

std::string PartCopier::CopyPart(const std::string& part, bool image) {
  if (const auto found = copied_.find(part); found != copied_.end()) return found->second;
  const NameParts name = Split(part);
  const std::string copy = image ? target_.NewPartName("word/media/", "image", name.ext)
                                 : target_.NewPartName(name.folder, name.stem, name.ext);
  target_.package.Put(copy, source_.package.Bytes(part));
  const std::string type = source_.types.TypeOf(part);
  const std::string extension = name.ext.empty() ? std::string() : name.ext.substr(1);
  if (image && !extension.empty() && !target_.types.HasDefault(extension)) {
    target_.types.SetDefault(extension, type);
  } else if (target_.types.TypeOf(copy) != type) {
    target_.SetContentType(copy, type);
  }
  copied_.emplace(part, copy);
  return copy;
}

}  // namespace vex::word
