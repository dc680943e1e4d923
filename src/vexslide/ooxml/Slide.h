// One slide of a presentation: its name, id, place, tags and shapes. A slide object lives as
// long as the slide: after Delete() (or the presentation's Close) references to it must not be
// used. Failures throw vex::VexError.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vexslide/ooxml/Master.h"
#include "vexslide/ooxml/Relationships.h"
#include "vexslide/ooxml/TimeLine.h"

namespace vex {

class Shapes;
class Tags;
namespace ooxml {
class Deck;
}

class Slide {
 public:
  // Deck layer: a slide over its parsed part.
  Slide(ooxml::Deck& deck, std::string partName, std::string relId, std::int32_t id,
        std::unique_ptr<pugi::xml_document> doc, ooxml::Relationships rels);
  ~Slide();
  Slide(const Slide&) = delete;
  Slide& operator=(const Slide&) = delete;

  // The stored name, else "Slide" + SlideID.
  std::wstring Name() const;
  // kErrNameInUse when another slide of the presentation has that name.
  void SetName(std::wstring_view name);
  // Unique in the presentation, from 256, never reused.
  std::int32_t SlideID() const;
  // Position from 1.
  int SlideIndex() const;

  vex::Shapes& Shapes();
  vex::Tags& Tags();
  vex::TimeLine TimeLine() { return vex::TimeLine(*this); }
  // A copy right after this slide, with a fresh id, no stored name and its own tags.
  Slide& Duplicate();
  // Removes the slide (and parts nothing else uses); this object is destroyed.
  void Delete();
  vex::Master Master() const;

  // Deck layer internals.
  ooxml::Deck& Deck() const { return deck_; }
  const std::string& PartName() const { return part_; }
  const std::string& RelId() const { return relId_; }
  pugi::xml_document& Xml() { return *doc_; }
  ooxml::Relationships& Rels() { return rels_; }
  // The stored part the relationship relId names; empty when it is unknown, external or names
  // no part of the package.
  [[nodiscard]] std::string StoredPart(std::string_view relId) const;
  // The p:cSld element.
  pugi::xml_node CommonData() const;

 private:
  ooxml::Deck& deck_;
  std::string part_;
  std::string relId_;
  std::int32_t id_;
  std::unique_ptr<pugi::xml_document> doc_;
  ooxml::Relationships rels_;
  std::unique_ptr<vex::Shapes> shapes_;
  std::unique_ptr<vex::Tags> tags_;
};

}  // namespace vex
