// Carries the relationships of an inserted document's body over to the story that receives
// it: images become new media parts, other internal parts (charts, embeddings, ...) are copied
// under a fresh name in their folder with their content type, external targets become external
// relationships. A copied part takes its own relationships along (their ids kept, the parts they
// lead to copied too, a few levels deep and a bounded number). Each source part is copied once.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/WordParts.h"

namespace vex::word {

// True when a relationship of type relType may bring part over from source: an existing part
// with a content type that is neither package machinery ([Content_Types].xml, relationships)
// nor a story of its own (main document, header, footer); an image relationship wants an image.
[[nodiscard]] bool IsCopyablePart(const Document::Impl& source, std::string_view part,
                                  std::string_view relType);

class PartCopier {
 public:
  PartCopier(Document::Impl& target, Story& into, const Document::Impl& source)
      : target_(target), into_(into), source_(source) {}

  // The id in the receiving story for a relationship id of the source's main part; the source
  // relationship must exist (its part too when internal).
  [[nodiscard]] std::string Map(const std::string& sourceId);

 private:
  [[nodiscard]] std::string CopyPart(const std::string& part, bool image, int depth);
  void CopyRelationships(const std::string& part, const std::string& copy, int depth);

  Document::Impl& target_;
  Story& into_;
  const Document::Impl& source_;
  std::map<std::string, std::string, ooxml::Package::NameLess> copied_;  // source -> new part
  std::size_t nested_ = 0;  // parts copied for another copied part's relationships
};

}  // namespace vex::word
