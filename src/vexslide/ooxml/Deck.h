// The state of one open presentation: its package, content types, presentation part and
// relationships, and the slides in order. Slide parts are held parsed and written back on save;
// other parts stay as bytes in the package.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/ooxml/ContentTypes.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Relationships.h"

namespace vex {
class Slide;
class Slides;
}  // namespace vex

namespace vex::ooxml {

// A presentation package's entry points, as the opening and the slide insertion read them.
struct PresentationParts {
  ContentTypes types;
  std::string presentationPart;
  std::unique_ptr<pugi::xml_document> presentation;
  Relationships presentationRels;
  struct SlideEntry {
    std::string part;
    std::string relId;
    std::int32_t id = 0;
  };
  std::vector<SlideEntry> slides;  // in sldIdLst order
};
// kErrDamagedFile when the package has no readable presentation part or a slide is missing.
[[nodiscard]] PresentationParts ReadPresentationParts(const Package& package);

class Deck {
 public:
  explicit Deck(Package package);
  ~Deck();

  Package& Parts() { return package_; }
  ContentTypes& Types() { return types_; }
  pugi::xml_document& PresentationXml() { return *presentation_; }
  Relationships& PresentationRels() { return presentationRels_; }
  const std::string& PresentationPart() const { return presentationPart_; }
  Slides& SlidesView() { return *slidesView_; }
  void SetSlidesView(std::unique_ptr<Slides> view);

  float Width() const;
  float Height() const;

  int Count() const { return static_cast<int>(slides_.size()); }
  // From 1; kErrNoSuchItem.
  Slide& At(int index);
  int IndexOf(const Slide& slide) const;
  Slide* FindById(std::int32_t id) const;
  Slide* FindByPart(std::string_view partName) const;

  // A part name folder + stem + (highest number in use + 1) + extension, counting the package's
  // parts of that folder and stem with any extension and the names in `also`.
  [[nodiscard]] std::string NewPartName(std::string_view folder, std::string_view stem,
                                        std::string_view ext,
                                        const std::set<std::string>& also = {}) const;
  // Sets the part's content type where the package does not already give it.
  void SetContentType(std::string_view partName, std::string_view type);
  // kErrBadArgument once every id up to the largest allowed has been handed out.
  std::int32_t TakeSlideId();

  // Adds a slide part at position (0-based) with a fresh id.
  Slide& InsertSlide(int position, const std::string& partName,
                     std::unique_ptr<pugi::xml_document> doc, Relationships rels);
  Slide& DuplicateSlide(Slide& slide);
  void DeleteSlide(Slide& slide);
  // Removes those of the parts that nothing refers to any more, and what only they used.
  void RemoveUnused(const std::vector<std::string>& candidates);
  // Removes a part with its relationships and content type; its name is not used again.
  void RemovePart(const std::string& part);

  // A layout's or master's parsed XML (read once).
  const pugi::xml_document& PartXml(std::string_view partName);
  // Copies a tags part to a fresh name; returns the new name.
  std::string CopyTagsPart(std::string_view partName);

  // Masters already in the deck by the bytes they were made from (for reuse on insertion).
  std::map<std::string, std::string>& MasterPrints() { return masterPrints_; }

  void Save(std::wstring_view path);

 private:
  void ReadSlides(const std::vector<PresentationParts::SlideEntry>& entries);
  void DropDanglingSlideLinks(Slide& slide);
  void WriteSlideList();
  std::set<std::string> ReferencedParts() const;

  Package package_;
  ContentTypes types_;
  std::string presentationPart_;
  std::unique_ptr<pugi::xml_document> presentation_;
  Relationships presentationRels_;
  std::vector<std::unique_ptr<Slide>> slides_;
  std::int64_t nextSlideId_ = 256;
  // Part names removed in this session: never handed out again, so a link or relationship
  // still naming a removed part cannot come to lead to a new one.
  std::set<std::string> retired_;
  std::unique_ptr<Slides> slidesView_;
  std::map<std::string, std::unique_ptr<pugi::xml_document>, std::less<>> partXml_;
  std::map<std::string, std::string> masterPrints_;
};

}  // namespace vex::ooxml

namespace vex {
struct Presentation::Impl {
  Impl(ooxml::Package package, std::wstring file, bool untitled)
      : deck(std::move(package)), fileName(std::move(file)), untitled(untitled) {}
  ooxml::Deck deck;
  std::wstring fileName;  // full path as given; for an untitled copy its name
  bool untitled;
};
}  // namespace vex
