// The state of one open presentation.
#include "vexslide/ooxml/Deck.h"

#include <algorithm>
#include <limits>
#include <charconv>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

namespace {

// Opens a package into live slide objects, edits the slide set and writes everything back.
// ReadPresentationParts checks the entry points and the slide list, then the constructor parses
// each slide. From then on the parsed slides and the relationships held in memory are the truth,
// and the package's bytes for them may be stale until Save. Inserting and deleting therefore keep
// package, content types and presentation relationships in step, while the slide list in the XML
// is rebuilt only on saving. Names of removed parts are retired, so NewPartName passes over them.
constexpr std::int64_t kFirstSlideId = 256;
constexpr std::int64_t kLastSlideId = 2147483647;
constexpr std::int64_t kDefaultWidthEmu = 9144000;
constexpr std::int64_t kDefaultHeightEmu = 6858000;

[[noreturn]] void Damaged(const std::wstring& what) {
  throw VexError(kErrDamagedFile, L"The presentation is damaged: " + what + L".");
}

std::wstring Wide(std::string_view text) { return fw::Utf8ToWide(text); }

// "ppt/slides/_rels/slide1.xml.rels" -> "ppt/slides/slide1.xml"; "_rels/.rels" -> "".
bool SourceOfRels(std::string_view relsPart, std::string& source) {
  const std::size_t mark = relsPart.rfind("_rels/");
  // The mark must start a folder name of its own; a folder such as my_rels/ does not count.
  if (mark == std::string_view::npos || (mark != 0 && relsPart[mark - 1] != '/')) return false;
  if (!relsPart.ends_with(".rels")) return false;
  // 6 is the length of _rels/ and 5 that of .rels. For ppt/slides/_rels/slide1.xml.rels the mark
  // is 11 and the size 32, so 10 characters from 17 on are taken: slide1.xml.
  const std::string_view file = relsPart.substr(mark + 6, relsPart.size() - mark - 6 - 5);
  source = std::string(relsPart.substr(0, mark)) + std::string(file);
  return true;
}

// The prefixes the layer writes (a:, r:, p:) declared on the root.
void DeclareNamespaces(pugi::xml_node root) {
  const std::pair<const char*, const char*> spaces[] = {
      {"xmlns:a", kNsA}, {"xmlns:r", kNsR}, {"xmlns:p", kNsP}};
  for (const auto& [name, uri] : spaces) {
    // A prefix that is already declared is left as it is; a second attribute of the same name
    // would make the XML malformed.
    if (!root.attribute(name)) root.append_attribute(name) = uri;
  }
}

}  // namespace

PresentationParts ReadPresentationParts(const Package& package) {
  PresentationParts parts;
  if (!package.Has("[Content_Types].xml")) Damaged(L"it has no content types");
  parts.types = ContentTypes::Parse(package.Bytes("[Content_Types].xml"));
  const Relationships root = ReadRels(package, "");
  const Relationship* office = root.FindType(kRelOfficeDocument);
  if (office == nullptr || office->external) Damaged(L"it names no presentation part");
  parts.presentationPart = Relationships::Resolve("", office->target);
  if (parts.presentationPart.empty() || !package.Has(parts.presentationPart)) {
    Damaged(L"its presentation part is missing");
  }
  parts.presentation = ParsePart(package.Bytes(parts.presentationPart), parts.presentationPart);
  const pugi::xml_node presentation = parts.presentation->child("p:presentation");
  if (!presentation) Damaged(L"its presentation part holds no presentation");
  parts.presentationRels = ReadRels(package, parts.presentationPart);
  std::set<std::int64_t> ids;
  std::set<std::string> relIds;
  std::set<std::string, Package::NameLess> slideParts;
  // A missing list yields an empty range, so a presentation without slides is valid and gives no
  // entries.
  for (pugi::xml_node entry : presentation.child("p:sldIdLst").children("p:sldId")) {
    const std::int64_t id = AttrInt(entry, "id", -1);
    // The fallback of -1 makes a missing or unreadable id fail the range test. The upper bound is
    // the largest 32-bit signed value, which is what lets the id be narrowed to int32 further
    // down.
    if (id < kFirstSlideId || id > kLastSlideId || !ids.insert(id).second) {
      Damaged(L"a slide has an invalid id");
    }
    const std::string relId = entry.attribute("r:id").value();
    if (!relIds.insert(relId).second) {
      Damaged(L"two slides name the relationship " + Wide(relId));
    }
    const Relationship* rel = parts.presentationRels.Find(relId);
    if (rel == nullptr || rel->external || rel->type != kRelSlide) {
      Damaged(L"the slide " + std::to_wstring(id) + L" has no slide relationship");
    }
    std::string part = Relationships::Resolve(parts.presentationPart, rel->target);
    if (part.empty() || !package.Has(part)) {
      Damaged(L"the part of slide " + std::to_wstring(id) + L" is missing");
    }
    // Each slide owns its part: Save writes it from that slide and DeleteSlide removes it. Two
    // slides on one part would overwrite or delete each other's content. The set ignores case, so
    // names differing only in case also clash.
    if (!slideParts.insert(part).second) Damaged(L"two slides share the part " + Wide(part));
    parts.slides.push_back({std::move(part), relId, static_cast<std::int32_t>(id)});
  }
  return parts;
}

Deck::Deck(Package package) : package_(std::move(package)) {
  PresentationParts parts = ReadPresentationParts(package_);
  types_ = std::move(parts.types);
  presentationPart_ = std::move(parts.presentationPart);
  presentation_ = std::move(parts.presentation);
  presentationRels_ = std::move(parts.presentationRels);
  // Comes last, because the slides are parsed from package_ and receive a reference to this deck.
  ReadSlides(parts.slides);
}

// Defined here because the header only forward-declares Slide and Slides, and destroying the
// unique_ptr members needs the complete types.
Deck::~Deck() = default;

void Deck::SetSlidesView(std::unique_ptr<Slides> view) { slidesView_ = std::move(view); }

void Deck::ReadSlides(const std::vector<PresentationParts::SlideEntry>& entries) {
  for (const PresentationParts::SlideEntry& entry : entries) {
    auto doc = ParsePart(package_.Bytes(entry.part), entry.part);
    if (!doc->child("p:sld").child("p:cSld").child("p:spTree")) {
      Damaged(L"the part " + Wide(entry.part) + L" holds no slide");
    }
    Relationships rels = ReadRels(package_, entry.part);
    slides_.push_back(std::make_unique<Slide>(*this, entry.part, entry.relId, entry.id,
                                              std::move(doc), std::move(rels)));
    // Keeps the next id above the highest seen: ids 256, 300 and 260 leave 301. The sum is made in
    // 64 bits because the largest id plus one does not fit in 32.
    nextSlideId_ = std::max(nextSlideId_, std::int64_t{entry.id} + 1);
  }
}

// A missing p:sldSz or an unreadable attribute gives the default page, 9144000 EMU or 720 points
// wide.
float Deck::Width() const {
  return EmuToPoints(
      AttrInt(presentation_->child("p:presentation").child("p:sldSz"), "cx", kDefaultWidthEmu));
}

float Deck::Height() const {
  return EmuToPoints(
      AttrInt(presentation_->child("p:presentation").child("p:sldSz"), "cy", kDefaultHeightEmu));
}

Slide& Deck::At(int index) {
  if (index < 1 || index > Count()) {
    throw VexError(kErrNoSuchItem, Count() == 0
                                       ? L"The slide index " + std::to_wstring(index) +
                                             L" is out of range (the presentation has no slides)."
                                       : L"The slide index " + std::to_wstring(index) +
                                             L" is out of range (1 to " + std::to_wstring(Count()) +
                                             L").");
  }
  return *slides_[static_cast<std::size_t>(index - 1)];
}

// Counts from 1; 0 means the slide is not in this deck.
int Deck::IndexOf(const Slide& slide) const {
  for (std::size_t i = 0; i < slides_.size(); ++i) {
    if (slides_[i].get() == &slide) return static_cast<int>(i) + 1;
  }
  return 0;
}

Slide* Deck::FindById(std::int32_t id) const {
  for (const auto& slide : slides_) {
    if (slide->SlideID() == id) return slide.get();
  }
  return nullptr;
}

Slide* Deck::FindByPart(std::string_view partName) const {
  for (const auto& slide : slides_) {
    if (slide->PartName() == partName) return slide.get();
  }
  return nullptr;
}

std::int32_t Deck::TakeSlideId() {
  // The counter only moves up, so the id of a deleted slide is not handed out again in this
  // session.
  if (nextSlideId_ > kLastSlideId) {
    throw VexError(kErrBadArgument, L"The presentation has used up its slide ids.");
  }
  return static_cast<std::int32_t>(nextSlideId_++);
}

// The name is not reserved: until the caller puts the part into the package or lists the name in
// also, a second call returns the same one. With ppt/media/image1.png and image3.jpeg present, the
// stem image gives number 4. The gap at 2 is not filled.
std::string Deck::NewPartName(std::string_view folder, std::string_view stem, std::string_view ext,
                              const std::set<std::string>& also) const {
  const std::string prefix = std::string(folder) + std::string(stem);
  long highest = 0;
  // Numbers count whatever the extension: image1.png, image2.jpeg.
  auto consider = [&](std::string_view name) {
    if (name.size() <= prefix.size() || !SamePartName(name.substr(0, prefix.size()), prefix)) {
      return;
    }
    const std::string_view rest = name.substr(prefix.size());
    const std::string_view digits = rest.substr(0, rest.find('.'));
    if (digits.find('/') != std::string_view::npos) return;
    long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The text up to the first dot must be a number as a whole. With the stem slide,
    // slideLayout2.xml leaves Layout2 and is ignored, as is a number too large for long.
    if (error == std::errc{} && end == digits.data() + digits.size()) {
      highest = std::max(highest, number);
    }
  };
  for (const std::string& name : package_.Names()) consider(name);
  for (const std::string& name : also) consider(name);
  for (const std::string& name : retired_) consider(name);
  // Guards the addition below, which would overflow.
  if (highest == std::numeric_limits<long>::max()) {
    throw VexError(kErrBadArgument,
                   L"No part name is left after " + Wide(prefix) + std::to_wstring(highest) + L".");
  }
  return prefix + std::to_string(highest + 1) + std::string(ext);
}

void Deck::SetContentType(std::string_view partName, std::string_view type) {
  // Leaves the types alone when the part already resolves to this one, be it by override or by
  // default.
  if (type.empty() || types_.TypeOf(partName) == type) return;
  const std::size_t dot = partName.rfind('.');
  const std::size_t slash = partName.rfind('/');
  const bool hasExt =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  // A default applies to every part with that extension lacking an override, so it is set only for
  // the kinds IsStoredKind accepts and only while the extension has none. Otherwise the part gets
  // an override.
  if (hasExt && Package::IsStoredKind(partName) && !types_.HasDefault(partName.substr(dot + 1))) {
    types_.SetDefault(partName.substr(dot + 1), type);
    return;
  }
  types_.SetOverride(partName, type);
}

Slide& Deck::InsertSlide(int position, const std::string& partName,
                         std::unique_ptr<pugi::xml_document> doc, Relationships rels) {
  const std::string relId =
      presentationRels_.Add(kRelSlide, Relationships::RelativeTarget(presentationPart_, partName));
  SetContentType(partName, kTypeSlide);
  // The part must exist in the package at once, as NewPartName looks there for numbers in use.
  // Save replaces these bytes with the slide's current XML. This has to precede the move of doc.
  if (!package_.Has(partName)) package_.Put(partName, SerializeXml(*doc));
  auto slide = std::make_unique<Slide>(*this, partName, relId, TakeSlideId(), std::move(doc),
                                       std::move(rels));
  Slide& added = *slide;
  // Out-of-range positions are pulled to the nearest end: 0 puts the slide first, Count() or more
  // puts it last.
  position = std::clamp(position, 0, Count());
  slides_.insert(slides_.begin() + position, std::move(slide));
  return added;
}

std::string Deck::CopyTagsPart(std::string_view partName) {
  const std::string copy = NewPartName("ppt/tags/", "tag", ".xml");
  // Storing the copy right away makes its number count for the next call, so a slide with several
  // tags parts gets a different name for each copy.
  package_.Put(copy, package_.Has(partName) ? package_.Bytes(partName) : std::string());
  SetContentType(copy, kTypeTags);
  return copy;
}

Slide& Deck::DuplicateSlide(Slide& slide) {
  const std::string part = NewPartName("ppt/slides/", "slide", ".xml");
  auto doc = std::make_unique<pugi::xml_document>();
  doc->reset(slide.Xml());
  doc->child("p:sld").child("p:cSld").remove_attribute("name");
  Relationships rels;
  // The relationship ids are kept because the copied XML still refers to them. The notes slide is
  // not carried over, and tags parts are copied so that a change to one slide's tags leaves the
  // other's alone.
  for (const Relationship& rel : slide.Rels().All()) {
    if (rel.type == kRelNotesSlide) continue;
    if (rel.type == kRelTags && !rel.external) {
      const std::string copy = CopyTagsPart(Relationships::Resolve(slide.PartName(), rel.target));
      rels.AddWithId(rel.id, rel.type, Relationships::RelativeTarget(part, copy));
      continue;
    }
    rels.AddWithId(rel.id, rel.type, rel.target, rel.external);
  }
  // IndexOf counts from 1 and the position from 0, so the same number means right after the
  // original: slide 2 of 3 gives position 2, and the copy becomes the third slide.
  return InsertSlide(IndexOf(slide), part, std::move(doc), std::move(rels));
}

// The slide must belong to this deck, and the reference is dead once the call returns, as the deck
// destroys the object.
void Deck::DeleteSlide(Slide& slide) {
  // Targets and part name are copied first, since the erase below destroys the slide and its
  // relationships.
  std::vector<std::string> candidates;
  for (const Relationship& rel : slide.Rels().All()) {
    if (!rel.external) candidates.push_back(Relationships::Resolve(slide.PartName(), rel.target));
  }
  const std::string part = slide.PartName();
  presentationRels_.Remove(slide.RelId());
  RemovePart(part);
  slides_.erase(slides_.begin() + (IndexOf(slide) - 1));
  // Links of the other slides to this one go with it.
  for (const auto& other : slides_) DropDanglingSlideLinks(*other);
  // Runs last: the presentation's relationship and the slide itself must be gone, or their
  // references would still count. A picture that another slide uses stays.
  RemoveUnused(candidates);
}

std::set<std::string> Deck::ReferencedParts() const {
  std::set<std::string> used;
  auto add = [&](std::string_view source, const Relationships& rels) {
    for (const Relationship& rel : rels.All()) {
      if (!rel.external) used.insert(Relationships::Resolve(source, rel.target));
    }
  };
  for (const std::string& name : package_.Names()) {
    std::string source;
    if (!SourceOfRels(name, source)) continue;
    // The stored relationships of the presentation and of live slides may be out of date, so they
    // are skipped here and the versions in memory are added after the loop.
    if (source == presentationPart_ || FindByPart(source) != nullptr) continue;
    // Relationships left behind by a source that no longer exists keep nothing alive.
    if (!source.empty() && !package_.Has(source)) continue;
    try {
      add(source, Relationships::Parse(package_.Bytes(name)));
    } catch (const VexError&) {
      // A damaged relationships part names nothing.
    }
  }
  add(presentationPart_, presentationRels_);
  for (const auto& slide : slides_) add(slide->PartName(), slide->Rels());
  return used;
}

void Deck::RemoveUnused(const std::vector<std::string>& candidates) {
  std::vector<std::string> pending = candidates;
  // Works in waves. If a deleted slide alone used a chart and the chart alone used a workbook, the
  // first wave removes the chart and queues the workbook. The second finds it unreferenced,
  // because references are gathered afresh for each wave.
  while (!pending.empty()) {
    const std::set<std::string> used = ReferencedParts();
    std::vector<std::string> next;
    for (const std::string& part : pending) {
      // The Has test also covers a part listed twice: the first pass removes it and the second
      // skips it.
      if (part.empty() || used.contains(part) || !package_.Has(part) || FindByPart(part)) continue;
      if (part == presentationPart_) continue;
      try {
        // The targets must be read before RemovePart, which deletes the relationships part as
        // well.
        const Relationships rels = ReadRels(package_, part);
        for (const Relationship& rel : rels.All()) {
          if (!rel.external) next.push_back(Relationships::Resolve(part, rel.target));
        }
      } catch (const VexError&) {
        // Its targets stay.
      }
      RemovePart(part);
      // Drops the cached parse; references that PartXml returned for this part end here.
      partXml_.erase(part);
    }
    pending = std::move(next);
  }
}

void Deck::RemovePart(const std::string& part) {
  package_.Remove(part);
  package_.Remove(Relationships::RelsPartOf(part));
  types_.RemoveOverride(part);
  retired_.insert(part);
}

const pugi::xml_document& Deck::PartXml(std::string_view partName) {
  // The first call parses and caches. Later calls return the same document, so later changes to
  // the part's bytes do not show. Each document sits behind its own pointer, so adding others does
  // not move it.
  auto found = partXml_.find(partName);
  if (found == partXml_.end()) {
    static const std::string kNothing;
    auto doc = ParsePart(package_.Has(partName) ? package_.Bytes(partName) : kNothing, partName);
    found = partXml_.emplace(std::string(partName), std::move(doc)).first;
  }
  return *found->second;
}

void Deck::DropDanglingSlideLinks(Slide& slide) {
  // Ids are gathered first, since removing relationships while looping over them would disturb the
  // loop.
  std::vector<std::string> dangling;
  for (const Relationship& rel : slide.Rels().All()) {
    if (rel.external || rel.type != kRelSlide) continue;
    if (FindByPart(Relationships::Resolve(slide.PartName(), rel.target)) == nullptr) {
      dangling.push_back(rel.id);
    }
  }
  for (const std::string& id : dangling) {
    // The elements go together with the relationship, or the slide XML would name an id that no
    // longer exists.
    RemoveLinks(slide.Xml(), id);
    slide.Rels().Remove(id);
  }
}

void Deck::WriteSlideList() {
  pugi::xml_node root = presentation_->child("p:presentation");
  pugi::xml_node list = root.child("p:sldIdLst");
  if (slides_.empty()) {
    if (list) root.remove_child(list);
    return;
  }
  if (!list) {
    // The schema fixes the order of the children, so a new list goes before the first of these
    // that is present.
    list = ChildOrInsertBefore(root, "p:sldIdLst",
                               {"p:sldSz", "p:notesSz", "p:smartTags", "p:embeddedFontLst",
                                "p:custShowLst", "p:photoAlbum", "p:custDataLst", "p:kinsoku",
                                "p:defaultTextStyle", "p:modifyVerifier", "p:extLst"});
  }
  list.remove_children();
  for (const auto& slide : slides_) {
    pugi::xml_node entry = list.append_child("p:sldId");
    entry.append_attribute("id") = slide->SlideID();
    entry.append_attribute("r:id") = slide->RelId().c_str();
  }
}

void Deck::Save(std::wstring_view path) {
  // The order matters: settling tables and dropping links change the XML and relationships, so
  // both come before anything is serialized or the relationships are tested for being empty.
  for (const auto& slide : slides_) {
    SettleTables(*slide);
    DropDanglingSlideLinks(*slide);
    DeclareNamespaces(slide->Xml().child("p:sld"));
    package_.Put(slide->PartName(), SerializeXml(slide->Xml()));
    const std::string relsPart = Relationships::RelsPartOf(slide->PartName());
    if (slide->Rels().All().empty()) {
      // Removes a stored relationships part that the slide has emptied since it was read, so old
      // entries do not survive.
      package_.Remove(relsPart);
    } else {
      package_.Put(relsPart, slide->Rels().Serialize());
    }
  }
  WriteSlideList();
  // Relationship parts made here (a slide that had none) need their type too.
  if (!types_.HasDefault("rels")) types_.SetDefault("rels", kTypeRelationships);
  package_.Put(presentationPart_, SerializeXml(*presentation_));
  package_.Put(Relationships::RelsPartOf(presentationPart_), presentationRels_.Serialize());
  // Written after the last change to the types, the rels default above included.
  package_.Put("[Content_Types].xml", types_.Serialize());
  package_.Save(path);
}

}  // namespace vex::ooxml
