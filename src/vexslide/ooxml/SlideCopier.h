// Inserts slides of another package into a deck: each slide part with everything it references
// (layouts, their master with its theme and other layouts, media, tags; notes and comments are
// left behind), under fresh part names, with master and layout ids renumbered. A master that is
// byte for byte one the deck already has is reused; shape ids repeated within a copied part are
// made unique. Links between copied slides are re-pointed,
// links to slides left behind dropped. Everything is gathered before the deck changes, so a
// failure leaves the deck as it was.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vexslide/ooxml/Deck.h"

namespace vex::ooxml {

class SlideCopier {
 public:
  SlideCopier(Deck& deck, Package source);

  // Slides start ... end (-1: the last) of the source after the deck's slide at index (0: at
  // the front). kErrDamagedFile, kErrNoSuchItem.
  void Insert(int index, int start, int end);

 private:
  struct StagedSlide {
    std::string part;
    std::unique_ptr<pugi::xml_document> doc;
    Relationships rels;
  };
  struct StagedMaster {
    std::string part;
    std::uint32_t id;
    std::string print;
  };

  StagedSlide StageSlide(const std::string& sourcePart);
  std::string CopyPart(const std::string& sourcePart);
  void CopyMaster(const std::string& sourceMaster);
  void CopyBytes(const std::string& sourcePart, const std::string& part, std::string bytes);
  void CopyRels(const std::string& sourcePart, const std::string& part);
  std::string FreshName(const std::string& sourcePart);
  std::string Reserve(std::string_view folder, std::string_view stem, std::string_view ext);
  std::string Fingerprint(const Package& package, const std::string& master) const;
  std::uint32_t TakeMasterOrLayoutId();
  void Commit(int index, std::vector<StagedSlide> slides);

  Deck& deck_;
  Package source_;
  PresentationParts parts_;
  std::map<std::string, std::string> mapped_;  // source part -> deck part
  std::set<std::string> reserved_;
  std::map<std::string, std::string> newParts_;
  std::vector<std::pair<std::string, std::string>> newTypes_;
  std::vector<StagedMaster> newMasters_;
  // The next master or layout id; 0 until the deck's ids were looked at.
  std::int64_t nextId_ = 0;
};

}  // namespace vex::ooxml
