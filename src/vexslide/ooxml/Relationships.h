// One relationships part ("_rels/.rels", "ppt/slides/_rels/slide1.xml.rels"): ids, types and
// targets, with the helpers that turn a relative target into a part name and back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vex::ooxml {

class Package;

struct Relationship {
  std::string id;
  std::string type;    // full type URI
  std::string target;  // as written: relative to the source part's folder, or absolute "/..."
  bool external = false;
};

class Relationships {
 public:
  // kErrDamagedFile when the XML does not parse or is no Relationships document.
  static Relationships Parse(std::string_view xml);
  std::string Serialize() const;

  const std::vector<Relationship>& All() const { return rels_; }
  const Relationship* Find(std::string_view id) const;
  // The first relationship of the type; none when absent.
  const Relationship* FindType(std::string_view type) const;
  // Adds with a fresh id ("rId" + the lowest number not in use) and returns the id.
  std::string Add(std::string_view type, std::string_view target, bool external = false);
  // Adds under a given id (kErrBadArgument when it is in use).
  void AddWithId(std::string_view id, std::string_view type, std::string_view target,
                 bool external = false);
  void Remove(std::string_view id);
  void SetTarget(std::string_view id, std::string_view target);

  // "ppt/slides/slide1.xml" -> "ppt/slides/_rels/slide1.xml.rels"; "" -> "_rels/.rels".
  static std::string RelsPartOf(std::string_view partName);
  // The part name a target of sourcePart leads to ("../media/image1.png" from
  // "ppt/slides/slide1.xml" -> "ppt/media/image1.png"); empty when it climbs above the root.
  [[nodiscard]] static std::string Resolve(std::string_view sourcePart, std::string_view target);
  // The relative target from sourcePart to partName.
  static std::string RelativeTarget(std::string_view sourcePart, std::string_view partName);

 private:
  std::vector<Relationship> rels_;
};

// The relationships of a part (empty when it has none).
[[nodiscard]] Relationships ReadRels(const Package& package, std::string_view partName);

}  // namespace vex::ooxml
