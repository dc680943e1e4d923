// The form layout's member collection: its own schema byte, the collectors, and the network
// operations of the line network's form-layout kind.
#include "shapes/formlayout/FeColl.h"

#include <algorithm>

#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/shape/Shape.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/structures/LineNetwork.h"

namespace {

// Inserted before the first listed line whose key is greater: stable by key.
template <typename Key>
void InsertSorted(std::vector<flLine*>& out, flLine* line, Key key) {
  // The list passed in must already be sorted by the same key. Equal keys keep their order of
  // arrival because the search stops only at a strictly greater one: into 10, 20, 20 a new 20 goes
  // to the end, and a 15 goes before the first 20.
  const auto value = key(*line);
  const auto place = std::find_if(out.begin(), out.end(),
                                  [&](const flLine* other) { return key(*other) > value; });
  out.insert(place, line);
}

}  // namespace

feColl::feColl() = default;

feColl::~feColl() = default;

void feColl::SerializeMembers(fw::Archive& archive) {
  // The same calls serve loading and storing, so their order is the stored layout: this schema
  // first, then the base record.
  fw::SerializeSchema(archive, kSchema, L"feColl");
  kShapeManager::SerializeMembers(archive);
}

void feColl::CollectLines(std::vector<flLine*>& out) const {
  for (const auto& member : Members()) {
    // Found lines are appended without clearing out. The pointers are borrowed; the collection
    // keeps the members.
    if (auto* line = dynamic_cast<flLine*>(member.get())) out.push_back(line);
  }
}

void feColl::CollectHorizontalLines(std::vector<flLine*>& out) const {
  std::vector<flLine*> lines;
  CollectLines(lines);
  for (flLine* line : lines) {
    if (!line->Qry_IsHorizontal()) continue;
    // The start point is enough as key, since both ends of a horizontal line have the same y.
    InsertSorted(out, line, [](const flLine& l) { return l.Qry_Defined().Qry_StartPoint().y; });
  }
}

void feColl::CollectVerticalLines(std::vector<flLine*>& out) const {
  std::vector<flLine*> lines;
  CollectLines(lines);
  for (flLine* line : lines) {
    if (!line->Qry_IsVertical()) continue;
    InsertSorted(out, line, [](const flLine& l) { return l.Qry_Defined().Qry_StartPoint().x; });
  }
}

void feColl::CollectElements(std::vector<flElement*>& out) const {
  for (const auto& member : Members()) {
    if (auto* element = dynamic_cast<flElement*>(member.get())) out.push_back(element);
  }
}

void feColl::ElementsOfLine(std::int32_t lineId, std::vector<flElement*>& out) const {
  std::vector<kShape*> found;
  CollectElementsOfLine(FormLayoutNetworkKind(), *this, lineId, found);
  // The unchecked cast relies on the form-layout kind delivering nothing but flElement objects.
  for (kShape* shape : found) out.push_back(static_cast<flElement*>(shape));
}

flLine* feColl::FindLine(std::int32_t id) const {
  kShape* shape = nullptr;
  // Lines and tags share one id space, so an id may be found and still belong to a tag; the cast
  // below then gives null.
  if (!Lookup(id, shape)) return nullptr;
  return dynamic_cast<flLine*>(shape);
}

void feColl::MarkJunctions() { JoinPass(FormLayoutNetworkKind(), *this, 0.0); }

// The leading :: is needed: inside the class the plain name would find this method and not the
// free function.
void feColl::FollowMovedLine(flLine& line, const olLn& oldSegment) {
  ::FollowMovedLine(FormLayoutNetworkKind(), *this, line, oldSegment);
}

void feColl::InheritStyleAll(const kStyle* style) {
  ::InheritStyleAll(FormLayoutNetworkKind(), *this, style);
}

LRect feColl::NetworkExtent() const { return Qry_LinesExtent(FormLayoutNetworkKind(), *this); }

void feColl::RiraNetwork(SDC& dc, const kFormLayout& layout) {
  std::vector<flLine*> lines;
  CollectLines(lines);
  for (flLine* line : lines) {
    // The scope ends with each pass of the loop, so one line's style does not reach the next line
    // or the elements.
    const SDCStyleScope scope(dc, line->GetStyle());
    std::vector<olLn> pieces;
    line->Qry_VisiblePieces(layout, pieces);
    for (olLn& piece : pieces) piece.Rira(dc);
  }
  std::vector<flElement*> elements;
  CollectElements(elements);
  // Elements come after all the lines, so they lie on top where they overlap.
  for (flElement* element : elements) element->Rira(dc);
}
