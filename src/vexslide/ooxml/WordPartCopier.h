// Carries the relationships of an inserted document's body over to the story that receives
// it: images become new media parts, other internal parts (charts, embeddings, ...) are copied
// under a fresh name in their folder with their content type (their own relationships are not
// followed), external targets become external relationships. Each source part is copied once.
#pragma once

#include <map>
#include <string>

#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/WordParts.h"

namespace vex::word {

class PartCopier {
 public:
  PartCopier(Document::Impl& target, Story& into, const Document::Impl& source)
      : target_(target), into_(into), source_(source) {}

  // The id in the receiving story for a relationship id of the source's main part; the source
  // relationship must exist (its part too when internal).
  [[nodiscard]] std::string Map(const std::string& sourceId);

 private:
  [[nodiscard]] std::string CopyPart(const std::string& part, bool image);

  Document::Impl& target_;
  Story& into_;
  const Document::Impl& source_;
  std::map<std::string, std::string, ooxml::Package::NameLess> copied_;  // source -> new part
};

}  // namespace vex::word
