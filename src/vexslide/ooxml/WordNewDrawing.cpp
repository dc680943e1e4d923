// The markup of new floating pictures, rectangles and text boxes, and where they are anchored.
#include "vexslide/ooxml/WordNewDrawing.h"

#include <cmath>
#include <cstdint>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDrawingXml.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordTextXml.h"

namespace vex::word {

namespace {

// Builds the DrawingML run for a new floating shape and inserts it into a paragraph of the main
// story. AnchorParagraph resolves the range and CheckDrawingBox validates the measures;
// InsertDrawing repeats neither check, so both belong before it. It makes the run and the
// wp:anchor, then AddPictureGraphic or AddShapeGraphic fills the graphic data. The Markup helper
// they share names elements with the prefixes bound at the story's root. Lengths arrive in points
// and are written in EMU, 12700 to the point. The schema fixes the order of child elements, so the
// order of statements in these helpers matters.
constexpr long long kLineWidth = 9525;  // 0.75 pt

// The paragraph holding node, else the first one after it.
pugi::xml_node ParagraphAtOrAfter(pugi::xml_node node) {
  // A bookmark mark can sit between paragraphs, as a direct child of the body; the search then
  // goes forward in document order. A null node skips the loop and gives a null result.
  if (pugi::xml_node paragraph = AncestorNs(node, "p", kNsW)) return paragraph;
  for (pugi::xml_node at = node; at; at = NextInOrder(at)) {
    if (IsW(at, "p")) return at;
  }
  return {};
}

pugi::xml_node ParagraphOfSpot(Document::Impl& impl, const Range::Spot& spot) {
  switch (spot.kind) {
    case Range::Kind::kContent:
      return FirstParagraphIn(spot.node);
    case Range::Kind::kParagraph:
    case Range::Kind::kPoint:
      return spot.node;
    case Range::Kind::kBookmark:
      // A story index past the end gives a null node, which AnchorParagraph turns into
      // kErrNoSuchItem.
      if (spot.story >= impl.stories.size()) return {};
      return ParagraphAtOrAfter(FindBookmarkMarks(impl.stories[spot.story], spot.bookmarkId).start);
  }
  return {};
}

std::int64_t Emu(float points) { return ooxml::PointsToEmu(points); }

// Writes drawing markup with the prefixes the story's root binds.
class Markup {
 public:
  // Keeps a reference, so the prefixes must outlive this object.
  explicit Markup(const DrawingPrefixes& prefixes) : p_(prefixes) {}
  const DrawingPrefixes& P() const { return p_; }

  pugi::xml_node Add(pugi::xml_node parent, const std::string& prefix, std::string_view local) {
    return parent.append_child(DrawingPrefixes::Name(prefix, local).c_str());
  }
  // The offset stays zero because the place on the page comes from wp:positionH and wp:positionV.
  // The size repeats the wp:extent of AddAnchor, from the same fields: a width of 72 points gives
  // cx 914400 in both.
  void Box(pugi::xml_node spPr, const NewDrawing& d) {
    pugi::xml_node xfrm = Add(spPr, p_.a, "xfrm");
    pugi::xml_node off = Add(xfrm, p_.a, "off");
    off.append_attribute("x") = 0;
    off.append_attribute("y") = 0;
    pugi::xml_node ext = Add(xfrm, p_.a, "ext");
    ext.append_attribute("cx") = static_cast<long long>(Emu(d.width));
    ext.append_attribute("cy") = static_cast<long long>(Emu(d.height));
    pugi::xml_node geometry = Add(spPr, p_.a, "prstGeom");
    geometry.append_attribute("prst") = "rect";
    Add(geometry, p_.a, "avLst");
  }
  void SolidFill(pugi::xml_node parent, const char* rgb) {
    Add(Add(parent, p_.a, "solidFill"), p_.a, "srgbClr").append_attribute("val") = rgb;
  }
  void Position(pugi::xml_node anchor, std::string_view axis, const std::string& frame,
                float offset) {
    pugi::xml_node position = Add(anchor, p_.wp, axis);
    position.append_attribute("relativeFrom") = frame.c_str();
    // Offsets may be negative, which places the shape left of or above the start of its frame.
    Add(position, p_.wp, "posOffset").text() = static_cast<long long>(Emu(offset));
  }

 private:
  const DrawingPrefixes& p_;
};

const char* NameStem(NewDrawing::Kind kind) {
  switch (kind) {
    case NewDrawing::Kind::kPicture:
      return "Picture ";
    case NewDrawing::Kind::kTextBox:
      return "Text Box ";
    case NewDrawing::Kind::kRectangle:
      break;
  }
  return "Rectangle ";
}

void AddPictureGraphic(Markup& m, pugi::xml_node data, const NewDrawing& d, std::int32_t id) {
  const DrawingPrefixes& p = m.P();
  pugi::xml_node pic = m.Add(data, p.pic, "pic");
  pugi::xml_node nv = m.Add(pic, p.pic, "nvPicPr");
  pugi::xml_node props = m.Add(nv, p.pic, "cNvPr");
  props.append_attribute("id") = id;
  props.append_attribute("name") = (NameStem(d.kind) + std::to_string(id)).c_str();
  m.Add(m.Add(nv, p.pic, "cNvPicPr"), p.a, "picLocks").append_attribute("noChangeAspect") = 1;
  pugi::xml_node fill = m.Add(pic, p.pic, "blipFill");
  m.Add(fill, p.a, "blip").append_attribute(DrawingPrefixes::Name(p.r, "embed").c_str()) =
      d.imageRel.c_str();
  m.Add(m.Add(fill, p.a, "stretch"), p.a, "fillRect");
  m.Box(m.Add(pic, p.pic, "spPr"), d);
}

void AddShapeGraphic(Markup& m, pugi::xml_node data, const NewDrawing& d) {
  const DrawingPrefixes& p = m.P();
  // The txBox attribute and the fill are what set a text box apart from a rectangle; the outline,
  // text body and insets are the same for both.
  const bool textBox = d.kind == NewDrawing::Kind::kTextBox;
  pugi::xml_node shape = m.Add(data, p.wps, "wsp");
  pugi::xml_node nv = m.Add(shape, p.wps, "cNvSpPr");
  if (textBox) nv.append_attribute("txBox") = 1;
  pugi::xml_node spPr = m.Add(shape, p.wps, "spPr");
  m.Box(spPr, d);
  if (textBox) {
    m.Add(spPr, p.a, "noFill");
  } else {
    m.SolidFill(spPr, "FFFFFF");
  }
  pugi::xml_node line = m.Add(spPr, p.a, "ln");
  line.append_attribute("w") = kLineWidth;
  m.SolidFill(line, "000000");
  // w:txbxContent must hold block content, hence the empty paragraph, which a rectangle gets too.
  m.Add(m.Add(m.Add(shape, p.wps, "txbx"), p.w, "txbxContent"), p.w, "p");
  pugi::xml_node body = m.Add(shape, p.wps, "bodyPr");
  body.append_attribute("rot") = 0;
  body.append_attribute("vert") = "horz";
  body.append_attribute("wrap") = "square";
  // Insets in EMU: 91440 is 7.2 points at left and right, 45720 is 3.6 points at top and bottom.
  body.append_attribute("lIns") = 91440;
  body.append_attribute("tIns") = 45720;
  body.append_attribute("rIns") = 91440;
  body.append_attribute("bIns") = 45720;
  body.append_attribute("anchor") = "t";
  body.append_attribute("anchorCtr") = 0;
  m.Add(body, p.a, "noAutofit");
}

// The position frames of the paragraph's first floating shape, else the page's.
std::pair<std::string, std::string> PositionFrames(pugi::xml_node paragraph) {
  // The new shape's offsets are counted from these frames. The axes fall back separately: a first
  // shape with positionH relative to "column" and no relativeFrom on positionV gives "column" and
  // "page".
  std::pair<std::string, std::string> frames{"page", "page"};
  const std::vector<pugi::xml_node> anchors = FloatingAnchors(paragraph);
  if (anchors.empty()) return frames;
  const pugi::xml_attribute h =
      ChildNs(anchors.front(), "positionH", kNsWp).attribute("relativeFrom");
  const pugi::xml_attribute v =
      ChildNs(anchors.front(), "positionV", kNsWp).attribute("relativeFrom");
  if (h) frames.first = h.value();
  if (v) frames.second = v.value();
  return frames;
}

pugi::xml_node AddAnchor(Markup& m, pugi::xml_node drawing, const NewDrawing& d,
                         const std::pair<std::string, std::string>& frames) {
  pugi::xml_node anchor = m.Add(drawing, m.P().wp, "anchor");
  for (const char* name : {"distT", "distB"}) anchor.append_attribute(name) = 0;
  for (const char* name : {"distL", "distR"}) anchor.append_attribute(name) = 114300;
  anchor.append_attribute("simplePos") = 0;
  // A starting value; InsertDrawing calls Restack to settle the order among shapes once the anchor
  // is in the tree.
  anchor.append_attribute("relativeHeight") = static_cast<long long>(kStackBase);
  anchor.append_attribute("behindDoc") = 0;
  anchor.append_attribute("locked") = 0;
  anchor.append_attribute("layoutInCell") = 1;
  anchor.append_attribute("allowOverlap") = 1;
  pugi::xml_node simple = m.Add(anchor, m.P().wp, "simplePos");
  simple.append_attribute("x") = 0;
  simple.append_attribute("y") = 0;
  m.Position(anchor, "positionH", frames.first, d.left);
  m.Position(anchor, "positionV", frames.second, d.top);
  pugi::xml_node extent = m.Add(anchor, m.P().wp, "extent");
  extent.append_attribute("cx") = static_cast<long long>(Emu(d.width));
  extent.append_attribute("cy") = static_cast<long long>(Emu(d.height));
  pugi::xml_node effect = m.Add(anchor, m.P().wp, "effectExtent");
  for (const char* side : {"l", "t", "r", "b"}) effect.append_attribute(side) = 0;
  m.Add(anchor, m.P().wp, "wrapNone");
  return anchor;
}

}  // namespace

pugi::xml_node AnchorParagraph(Document& document, const Range& range) {
  Document::Impl& impl = document.Internals();
  const pugi::xml_node paragraph = ParagraphOfSpot(impl, range.Where());
  if (!paragraph) throw VexError(kErrNoSuchItem, L"The anchor range holds no paragraph.");
  // Index 0 is the main story. InsertDrawing binds namespaces on that story's root and a picture's
  // image id belongs to its part, so markup placed in a header would depend on names bound
  // elsewhere.
  if (impl.StoryOf(paragraph) != 0) {
    throw VexError(kErrBadArgument, L"A shape can only be anchored in the main text.");
  }
  if (AncestorNs(paragraph, "txbxContent", kNsW)) {
    throw VexError(kErrBadArgument, L"A shape cannot be anchored in a text box.");
  }
  return paragraph;
}

void CheckDrawingBox(const NewDrawing& drawing) {
  // NaN compares false here and is caught by isfinite below.
  if (drawing.width < 0 || drawing.height < 0) {
    throw VexError(kErrBadArgument, L"A shape cannot have a negative width or height.");
  }
  for (const float measure : {drawing.left, drawing.top, drawing.width, drawing.height}) {
    // Bounds the EMU value to 32 bits in both directions: 169000 points is 2146300000 and passes,
    // 170000 is 2159000000 and throws. Negative left and top are allowed, as is a size of zero.
    if (!std::isfinite(measure) || std::fabs(measure * ooxml::kEmuPerPoint) > INT32_MAX) {
      throw VexError(kErrBadArgument, L"The measure " + std::to_wstring(measure) +
                                          L" points is out of range for a shape.");
    }
  }
}

pugi::xml_node InsertDrawing(Document& document, pugi::xml_node paragraph,
                             const NewDrawing& drawing) {
  Document::Impl& impl = document.Internals();
  const pugi::xml_node root = impl.Main().Root();
  const DrawingPrefixes prefixes = DeclareDrawingNamespaces(root);
  // Must be read before the new anchor exists: the new run goes ahead of the paragraph's other
  // runs, so its anchor would be found as the first floating shape and give back its own frames.
  const std::pair<std::string, std::string> frames = PositionFrames(paragraph);
  const std::int32_t id = impl.NextDrawingId();
  Markup m(prefixes);

  const std::string runName = DrawingPrefixes::Name(prefixes.w, "r");
  const pugi::xml_node props = ChildNs(paragraph, "pPr", kNsW);
  // w:pPr has to stay the first child of the paragraph, so the run goes behind it; without one the
  // run itself goes first.
  pugi::xml_node run = props ? paragraph.insert_child_after(runName.c_str(), props)
                             : paragraph.prepend_child(runName.c_str());
  pugi::xml_node anchor = AddAnchor(m, m.Add(run, prefixes.w, "drawing"), drawing, frames);
  pugi::xml_node docPr = m.Add(anchor, prefixes.wp, "docPr");
  docPr.append_attribute("id") = id;
  docPr.append_attribute("name") = (NameStem(drawing.kind) + std::to_string(id)).c_str();
  pugi::xml_node frameProps = m.Add(anchor, prefixes.wp, "cNvGraphicFramePr");
  pugi::xml_node data = m.Add(m.Add(anchor, prefixes.a, "graphic"), prefixes.a, "graphicData");
  if (drawing.kind == NewDrawing::Kind::kPicture) {
    m.Add(frameProps, prefixes.a, "graphicFrameLocks").append_attribute("noChangeAspect") = 1;
    // The uri tells a reader which vocabulary graphicData holds, so it must match the helper
    // called next.
    data.append_attribute("uri") = kNsPic;
    AddPictureGraphic(m, data, drawing, id);
  } else {
    data.append_attribute("uri") = kNsWps;
    AddShapeGraphic(m, data, drawing);
  }
  // Comes last, when the anchor is complete and attached under root.
  Restack(root, anchor, true);
  return run;
}

}  // namespace vex::word
