// Inserting slides of another package into a deck.
#include "vexslide/ooxml/SlideCopier.h"

#include <algorithm>
#include <cctype>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

namespace {

constexpr std::string_view kTypeLayout =
    "application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml";
constexpr std::string_view kTypeMaster =
    "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml";
constexpr std::string_view kRelComments =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
constexpr std::uint32_t kFirstMasterId = 2147483648U;

[[noreturn]] void Damaged(const std::string& part) {
  throw VexError(kErrDamagedFile, L"The presentation to insert from is damaged: the part " +
                                      fw::Utf8ToWide(part) + L" is missing or unreadable.");
}

bool LeftBehind(const Relationship& rel) {
  return rel.type == kRelNotesSlide || rel.type == kRelComments;
}

std::vector<std::string> LayoutsOf(const Relationships& rels, const std::string& master) {
  std::vector<std::string> layouts;
  for (const Relationship& rel : rels.All()) {
    if (!rel.external && rel.type == kRelSlideLayout) {
      layouts.push_back(Relationships::Resolve(master, rel.target));
    }
  }
  return layouts;
}

}  // namespace

SlideCopier::SlideCopier(Deck& deck, Package source)
    : deck_(deck), source_(std::move(source)), parts_(ReadPresentationParts(source_)) {}

void SlideCopier::Insert(int index, int start, int end) {
  const int count = static_cast<int>(parts_.slides.size());
  if (end == -1) end = count;
  if (count == 0 || start < 1 || start > count || end < start || end > count) {
    throw VexError(kErrNoSuchItem, L"The slides " + std::to_wstring(start) + L" to " +
                                       std::to_wstring(end) + L" are out of range (the file has " +
                                       std::to_wstring(count) + L" slides).");
  }
  for (int i = start; i <= end; ++i) {
    const std::string& part = parts_.slides[static_cast<std::size_t>(i - 1)].part;
    mapped_[part] = Reserve("ppt/slides/", "slide", ".xml");
  }
  std::vector<StagedSlide> slides;
  for (int i = start; i <= end; ++i) {
    slides.push_back(StageSlide(parts_.slides[static_cast<std::size_t>(i - 1)].part));
  }
  Commit(index, std::move(slides));
}

std::string SlideCopier::Reserve(std::string_view folder, std::string_view stem,
                                 std::string_view ext) {
  std::string name = deck_.NewPartName(folder, stem, ext, reserved_);
  reserved_.insert(name);
  return name;
}

std::string SlideCopier::FreshName(const std::string& sourcePart) {
  const std::size_t slash = sourcePart.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : sourcePart.substr(0, slash + 1);
  std::string file = sourcePart.substr(folder.size());
  const std::size_t dot = file.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : file.substr(dot);
  std::string stem = file.substr(0, file.size() - ext.size());
  while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
  return Reserve(folder, stem, ext);
}

SlideCopier::StagedSlide SlideCopier::StageSlide(const std::string& sourcePart) {
  StagedSlide staged{mapped_.at(sourcePart), ParsePart(source_.Bytes(sourcePart), sourcePart), {}};
  if (!staged.doc->child("p:sld").child("p:cSld").child("p:spTree")) Damaged(sourcePart);
  (void)RenumberRepeatedShapeIds(*staged.doc);
  const Relationships rels = ReadRels(source_, sourcePart);
  for (const Relationship& rel : rels.All()) {
    if (rel.external) {
      staged.rels.AddWithId(rel.id, rel.type, rel.target, true);
      continue;
    }
    if (LeftBehind(rel)) continue;
    const std::string target = Relationships::Resolve(sourcePart, rel.target);
    if (rel.type == kRelSlide) {
      const bool copied = std::any_of(parts_.slides.begin(), parts_.slides.end(),
                                      [&](const auto& s) { return s.part == target; }) &&
                          mapped_.contains(target);
      if (copied) {
        staged.rels.AddWithId(rel.id, rel.type,
                              Relationships::RelativeTarget(staged.part, mapped_.at(target)));
      } else {
        RemoveLinks(*staged.doc, rel.id);
      }
      continue;
    }
    const std::string copy = CopyPart(target);
    staged.rels.AddWithId(rel.id, rel.type, Relationships::RelativeTarget(staged.part, copy));
  }
  return staged;
}

std::string SlideCopier::CopyPart(const std::string& sourcePart) {
  if (auto found = mapped_.find(sourcePart); found != mapped_.end()) return found->second;
  if (sourcePart.empty() || !source_.Has(sourcePart)) Damaged(sourcePart);
  const std::string type = parts_.types.TypeOf(sourcePart);
  if (type == kTypeMaster) {
    CopyMaster(sourcePart);
  } else if (type == kTypeLayout) {
    const Relationships rels = ReadRels(source_, sourcePart);
    const Relationship* master = rels.FindType(kRelSlideMaster);
    if (master != nullptr && !master->external) {
      CopyMaster(Relationships::Resolve(sourcePart, master->target));
    }
  }
  if (auto found = mapped_.find(sourcePart); found != mapped_.end()) return found->second;
  const std::string part = FreshName(sourcePart);
  mapped_[sourcePart] = part;
  CopyBytes(sourcePart, part, source_.Bytes(sourcePart));
  CopyRels(sourcePart, part);
  return part;
}

void SlideCopier::CopyBytes(const std::string& sourcePart, const std::string& part,
                            std::string bytes) {
  newParts_[part] = std::move(bytes);
  newTypes_.emplace_back(part, parts_.types.TypeOf(sourcePart));
}

void SlideCopier::CopyRels(const std::string& sourcePart, const std::string& part) {
  const Relationships rels = ReadRels(source_, sourcePart);
  if (rels.All().empty()) return;
  Relationships copy;
  std::vector<std::string> droppedLinks;
  for (const Relationship& rel : rels.All()) {
    if (rel.external) {
      copy.AddWithId(rel.id, rel.type, rel.target, true);
      continue;
    }
    if (rel.type == kRelSlide) droppedLinks.push_back(rel.id);
    if (LeftBehind(rel) || rel.type == kRelSlide) continue;
    const std::string target = CopyPart(Relationships::Resolve(sourcePart, rel.target));
    copy.AddWithId(rel.id, rel.type, Relationships::RelativeTarget(part, target));
  }
  newParts_[Relationships::RelsPartOf(part)] = copy.Serialize();
  // A layout's or master's links to slides of the other file go with their relationships.
  if (!droppedLinks.empty()) {
    auto doc = ParsePart(newParts_[part], part);
    for (const std::string& id : droppedLinks) RemoveLinks(*doc, id);
    newParts_[part] = SerializeXml(*doc);
  }
}

std::string SlideCopier::Fingerprint(const Package& package, const std::string& master) const {
  std::string print = package.Bytes(master);
  auto addTargets = [&](const std::string& source, bool deep) {
    const Relationships rels = ReadRels(package, source);
    for (const Relationship& rel : rels.All()) {
      print += '\n' + rel.type + '\n';
      if (rel.external) {
        print += rel.target;
        continue;
      }
      const std::string target = Relationships::Resolve(source, rel.target);
      if (!package.Has(target)) continue;
      print += package.Bytes(target);
      if (deep && rel.type == kRelSlideLayout) {
        const Relationships innerRels = ReadRels(package, target);
        for (const Relationship& inner : innerRels.All()) {
          if (inner.type == kRelSlideMaster || inner.external) continue;
          const std::string innerTarget = Relationships::Resolve(target, inner.target);
          if (package.Has(innerTarget)) print += '\n' + package.Bytes(innerTarget);
        }
      }
    }
  };
  addTargets(master, true);
  return print;
}

std::uint32_t SlideCopier::TakeMasterOrLayoutId() {
  if (nextId_ == 0) {
    std::int64_t highest = kFirstMasterId - 1;
    const pugi::xml_node root = deck_.PresentationXml().child("p:presentation");
    for (pugi::xml_node entry : root.child("p:sldMasterIdLst").children("p:sldMasterId")) {
      highest = std::max(highest, AttrInt(entry, "id", 0));
    }
    for (const Relationship& rel : deck_.PresentationRels().All()) {
      if (rel.external || rel.type != kRelSlideMaster) continue;
      const std::string master = Relationships::Resolve(deck_.PresentationPart(), rel.target);
      if (!deck_.Parts().Has(master)) continue;
      const pugi::xml_node list =
          deck_.PartXml(master).child("p:sldMaster").child("p:sldLayoutIdLst");
      for (pugi::xml_node entry : list.children("p:sldLayoutId")) {
        highest = std::max(highest, AttrInt(entry, "id", 0));
      }
    }
    nextId_ = highest + 1;
  }
  if (nextId_ > std::int64_t{0xFFFFFFFF}) {
    throw VexError(kErrBadArgument, L"The presentation has run out of master and layout ids.");
  }
  return static_cast<std::uint32_t>(nextId_++);
}

void SlideCopier::CopyMaster(const std::string& sourceMaster) {
  if (mapped_.contains(sourceMaster)) return;
  if (!source_.Has(sourceMaster)) Damaged(sourceMaster);
  const Relationships rels = ReadRels(source_, sourceMaster);
  const std::vector<std::string> layouts = LayoutsOf(rels, sourceMaster);
  std::string print = Fingerprint(source_, sourceMaster);

  auto& prints = deck_.MasterPrints();
  if (prints.empty()) {
    for (const Relationship& rel : deck_.PresentationRels().All()) {
      if (rel.external || rel.type != kRelSlideMaster) continue;
      const std::string master = Relationships::Resolve(deck_.PresentationPart(), rel.target);
      if (deck_.Parts().Has(master)) prints.emplace(Fingerprint(deck_.Parts(), master), master);
    }
  }
  if (auto found = prints.find(print); found != prints.end()) {
    const std::vector<std::string> reused =
        LayoutsOf(ReadRels(deck_.Parts(), found->second), found->second);
    if (reused.size() == layouts.size()) {
      mapped_[sourceMaster] = found->second;
      for (std::size_t i = 0; i < layouts.size(); ++i) mapped_[layouts[i]] = reused[i];
      return;
    }
  }

  const std::string master = Reserve("ppt/slideMasters/", "slideMaster", ".xml");
  mapped_[sourceMaster] = master;
  for (const std::string& layout : layouts) {
    if (!mapped_.contains(layout))
      mapped_[layout] = Reserve("ppt/slideLayouts/", "slideLayout", ".xml");
  }
  auto doc = ParsePart(source_.Bytes(sourceMaster), sourceMaster);
  pugi::xml_node list = doc->child("p:sldMaster").child("p:sldLayoutIdLst");
  for (pugi::xml_node entry : list.children("p:sldLayoutId")) {
    pugi::xml_attribute id = entry.attribute("id");
    if (!id) id = entry.prepend_attribute("id");
    id = TakeMasterOrLayoutId();
  }
  RenumberRepeatedShapeIds(*doc);
  CopyBytes(sourceMaster, master, SerializeXml(*doc));
  newMasters_.push_back({master, TakeMasterOrLayoutId(), std::move(print)});
  CopyRels(sourceMaster, master);
  for (const std::string& layout : layouts) {
    if (!source_.Has(layout)) Damaged(layout);
    if (newParts_.contains(mapped_[layout])) continue;
    const auto layoutDoc = ParsePart(source_.Bytes(layout), layout);
    CopyBytes(layout, mapped_[layout],
              RenumberRepeatedShapeIds(*layoutDoc).empty() ? source_.Bytes(layout)
                                                           : SerializeXml(*layoutDoc));
    CopyRels(layout, mapped_[layout]);
  }
}

void SlideCopier::Commit(int index, std::vector<StagedSlide> slides) {
  for (auto& [part, bytes] : newParts_) deck_.Parts().Put(part, std::move(bytes));
  for (const auto& [part, type] : newTypes_) deck_.SetContentType(part, type);
  pugi::xml_node root = deck_.PresentationXml().child("p:presentation");
  for (const StagedMaster& master : newMasters_) {
    pugi::xml_node list = ChildOrInsertBefore(
        root, "p:sldMasterIdLst",
        {"p:notesMasterIdLst", "p:handoutMasterIdLst", "p:sldIdLst", "p:sldSz", "p:notesSz",
         "p:smartTags", "p:embeddedFontLst", "p:custShowLst", "p:photoAlbum", "p:custDataLst",
         "p:kinsoku", "p:defaultTextStyle", "p:modifyVerifier", "p:extLst"});
    const std::string relId = deck_.PresentationRels().Add(
        kRelSlideMaster, Relationships::RelativeTarget(deck_.PresentationPart(), master.part));
    pugi::xml_node entry = list.append_child("p:sldMasterId");
    entry.append_attribute("id") = master.id;
    entry.append_attribute("r:id") = relId.c_str();
    deck_.MasterPrints().emplace(master.print, master.part);
  }
  // Slide names stay unique: a copied name another slide already has is dropped, so the copy
  // reads as "Slide" and its id.
  std::set<std::wstring> names;
  for (int i = 1; i <= deck_.Count(); ++i) names.insert(deck_.At(i).Name());
  int position = index;
  for (StagedSlide& slide : slides) {
    pugi::xml_node common = slide.doc->child("p:sld").child("p:cSld");
    const std::wstring stored = fw::Utf8ToWide(common.attribute("name").value());
    if (!stored.empty() && !names.insert(stored).second) common.remove_attribute("name");
    const Slide& added =
        deck_.InsertSlide(position++, slide.part, std::move(slide.doc), std::move(slide.rels));
    names.insert(added.Name());
  }
}

}  // namespace vex::ooxml
