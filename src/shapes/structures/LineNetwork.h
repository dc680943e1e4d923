// The line network: containers drawn as straight line elements (base line, working line, extra
// flag word with a start and an end bit) with smaller placed elements (line id, position as a
// fraction of the line, width, copy of the line) sitting on them. The operations keep it
// consistent after an edit: the join pass (working lines turned by the container's angle, end
// bits, corner extensions, elements re-attached) and the follow step that re-trims the lines
// that ended on a moved line and keeps their elements in place.
//
// The algorithm is written once over a kind description (LineNetworkKind): which members are
// lines and elements, how they are read and written, and the kind's rules. The wall kind (walls
// and openings of a structure) and the form-layout kind (lines and tags of a form layout) are
// filled in; the free functions below run them.
// Everything runs on the caller's collection in collection order and owns nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/geom/LRect.h"

class kFigure;
class kShape;
class kShapeColl;
class kStyle;
class olLn;
class SPoint;
class seWall;
class seWallElement;

// How one kind of network is read and what its rules are.
struct LineNetworkKind {
  // Where a line end counts as lying on another line's body.
  enum class EndOnBody {
    // Closer to the other's base segment than half its width.
    kWithinHalfWidth,
    // As that, and at least the other's full width from both of its ends.
    kAwayFromEnds,
  };

  // ---- Members ----

  bool (*isLine)(const kShape& shape);
  bool (*isElement)(const kShape& shape);

  // ---- Lines ----

  const olLn& (*baseLine)(const kShape& line);
  void (*setBaseLine)(kShape& line, const olLn& figure);
  const olLn& (*workingLine)(const kShape& line);
  void (*setWorkingLine)(kShape& line, const olLn& figure);
  // The effective line weight.
  int (*width)(const kShape& line);

  // ---- Elements ----

  std::int32_t (*lineId)(const kShape& element);
  double (*position)(const kShape& element);
  void (*setPosition)(kShape& element, double fraction);
  // Copies what the element keeps of the line (its working line, for walls its colour too).
  void (*takeLine)(kShape& element, const kShape& line);
  // Gives the element the centre of the lines' extent when the attach step gathers it (null:
  // the kind's elements keep none).
  void (*setReferencePoint)(kShape& element, const SPoint& point);

  // ---- Rules ----

  int flagWord;
  std::uint32_t startBit;
  std::uint32_t endBit;
  // The working line is the base line turned by the container's angle.
  bool rotates;
  // Properties the join pass empties.
  std::span<const std::uint16_t> clearedProperties;
  // Joins two lines whose ends meet (walls: JoinCorner); null: ends are not joined to ends.
  void (*joinCorner)(kShape& a, bool aStart, kShape& b, bool bStart);
  EndOnBody endOnBody;
  // The other line's id is written ("%d") into these properties of a joined end (0: not).
  std::uint16_t startLineProperty;
  std::uint16_t endLineProperty;
  // The follow step moves the followed line's elements sorted by position (else collection
  // order).
  bool followSortedByPosition;
};

// The walls and openings of a structure.
[[nodiscard]] const LineNetworkKind& WallNetworkKind();
// Form layouts: the lines (flLine, flag word 15) and their tags (flElement). No turn, no corner
// join; an end counts on another line's body within half its width and at least its full width
// from both of its ends; elements follow sorted by position.
[[nodiscard]] const LineNetworkKind& FormLayoutNetworkKind();
// Circuits: the wires (ceWire, flag word 7) and their elements (ceElement). Drawn segments turned
// by the circuit's angle, no corner join; an end counts on another wire's body as for form
// layouts, the wire's id going into properties 101 and 102; elements follow sorted by position.
[[nodiscard]] const LineNetworkKind& CircuitNetworkKind();

// ---- The algorithm over a kind ----

// The join pass; the angle turns the working lines when the kind rotates.
void JoinPass(const LineNetworkKind& kind, kShapeColl& coll, double angle);
// Every element with a line's id takes that line.
void AttachElements(const LineNetworkKind& kind, kShapeColl& coll);
// The follow step after the line was moved; the old figure still has its geometry from before.
void FollowMovedLine(const LineNetworkKind& kind, kShapeColl& coll, kShape& line,
                     const kFigure& oldFigure);
// Every line inherits the style, then every element of that line inherits the line's style.
void InheritStyleAll(const LineNetworkKind& kind, kShapeColl& coll, const kStyle* style);
// The kind's lines in collection order.
void CollectLines(const LineNetworkKind& kind, const kShapeColl& coll, std::vector<kShape*>& out);
// The elements on the line: in collection order, or sorted by position (stable) when the kind
// says so.
void CollectElementsOfLine(const LineNetworkKind& kind, const kShapeColl& coll, std::int32_t lineId,
                           std::vector<kShape*>& out);
// The union of the lines' extents (a rect along the base line, as long as the base length
// rounded up plus the width, as high as the width); all zero without lines.
[[nodiscard]] LRect Qry_LinesExtent(const LineNetworkKind& kind, const kShapeColl& coll);

// ---- The wall kind ----

void JoinPass(kShapeColl& coll, double angle);
// Closes the outer corner of two walls whose ends meet (a's start when aStart, else its end):
// the corner extension properties of the outer sides, when the corner is wider than 45 degrees.
void JoinCorner(seWall& a, bool aStart, seWall& b, bool bStart);
void AttachElements(kShapeColl& coll);
void FollowMovedLine(kShapeColl& coll, seWall& wall, const kFigure& oldFigure);
void InheritStyleAll(kShapeColl& coll, const kStyle* style);
void CollectLines(const kShapeColl& coll, std::vector<seWall*>& out);
// Every opening in collection order, each given the centre of Qry_LinesExtent as its reference
// point first.
void CollectOpenings(const kShapeColl& coll, std::vector<seWallElement*>& out);
void CollectOpeningsOfWall(const kShapeColl& coll, std::int32_t wallId,
                           std::vector<seWallElement*>& out);
[[nodiscard]] LRect Qry_LinesExtent(const kShapeColl& coll);
// The extent of one line element of the given width.
[[nodiscard]] LRect LineElementExtent(const olLn& baseLine, int width);
