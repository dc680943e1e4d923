// One floating shape of a document: name, id, kind, box, text box, anchor, stacking, deleting.
#include "vexslide/ooxml/WordShape.h"

#include <charconv>
#include <limits>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDrawingXml.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordShapes.h"

namespace vex::word {

namespace {

using ooxml::IsElement;

constexpr int kBringToFront = 0;
constexpr int kSendToBack = 1;

// Gives a null node when the drawing has no docPr. pugixml reads through null nodes, so Name and
// AlternativeText then come back empty and ID falls back to 0.
pugi::xml_node DocPr(const Shape& shape) { return ChildNs(shape.AnchorElement(), "docPr", kNsWp); }

// The docPr to write into, added when the drawing lacks one.
pugi::xml_node WritableDocPr(const Shape& shape) {
  const pugi::xml_node anchor = shape.AnchorElement();
  if (pugi::xml_node docPr = ChildNs(anchor, "docPr", kNsWp)) return docPr;
  // The new element reuses the anchor's own prefix, which is already bound in this scope:
  // "wp:anchor" has its colon at 2 and gives "wp", while a plain "anchor" gives an empty prefix.
  const std::string name = anchor.name();
  const std::size_t colon = name.find(':');
  const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
  return InsertBeforeNs(anchor, DrawingPrefixes::Name(prefix, "docPr"),
                        {"cNvGraphicFramePr", "graphic"}, kNsWp);
}

pugi::xml_node TextBoxContent(const Shape& shape) {
  const pugi::xml_node content = GraphicContent(shape.AnchorElement());
  if (!IsElement(content, "wsp", kNsWps)) return {};
  return ChildNs(ChildNs(content, "txbx", kNsWps), "txbxContent", kNsW);
}

// Accepts only text that is a whole number from first to last character: "-12700" parses, while
// "12.5", " 5", an empty string and a value too big for 64 bits all give 0.
std::int64_t ParseInt(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// The position offset on one axis in points; 0 for an aligned position.
float Offset(const Shape& shape, std::string_view axis) {
  // An aligned position has no posOffset child, so the text read is empty and ParseInt turns it
  // into 0. An offset of 914400 EMU comes out as 72 points.
  const pugi::xml_node position = ChildNs(shape.AnchorElement(), axis, kNsWp);
  return ooxml::EmuToPoints(ParseInt(ChildNs(position, "posOffset", kNsWp).text().get()));
}

float Extent(const Shape& shape, const char* attribute) {
  return ooxml::EmuToPoints(
      ooxml::AttrInt(ChildNs(shape.AnchorElement(), "extent", kNsWp), attribute, 0));
}

}  // namespace

// The run counts as present at the current removal count, so AnchorElement looks it up again only
// after something has been removed.
Shape::Shape(Document& document, pugi::xml_node run)
    : document_(document), run_(run), seen_(document.Internals().removals) {}

bool TextFrame::HasTextFrame() const { return static_cast<bool>(TextBoxContent(shape_)); }

Range TextFrame::TextRange() const {
  const pugi::xml_node content = TextBoxContent(shape_);
  if (!content) throw VexError(kErrNoSuchItem, L"The shape has no text frame.");
  return Range(shape_.GetDocument(), Range::Spot{Range::Kind::kContent, content, {}, 0, -1});
}

std::wstring Shape::Name() const { return fw::Utf8ToWide(DocPr(*this).attribute("name").value()); }

void Shape::SetName(std::wstring_view name) {
  ooxml::SetAttrText(ooxml::AttrOrAppend(WritableDocPr(*this), "name"), name);
}

std::int32_t Shape::ID() const {
  // Read as 64 bits and then range-checked, so an id such as 4294967295 gives 0 instead of
  // wrapping to -1.
  const std::int64_t id = ooxml::AttrInt(DocPr(*this), "id", 0);
  const bool fits = id >= std::numeric_limits<std::int32_t>::min() &&
                    id <= std::numeric_limits<std::int32_t>::max();
  return fits ? static_cast<std::int32_t>(id) : 0;
}

int Shape::Type() const {
  const pugi::xml_node content = GraphicContent(AnchorElement());
  if (IsElement(content, "pic", kNsPic)) return kTypePicture;
  if (IsElement(content, "wsp", kNsWps)) {
    // The txBox flag decides, not the presence of text: a drawn shape that holds text reports
    // kTypeAutoShape although HasTextFrame is true for it.
    const std::string_view textBox = ChildNs(content, "cNvSpPr", kNsWps).attribute("txBox").value();
    if (textBox == "1" || textBox == "true") return kTypeTextBox;
  }
  return kTypeAutoShape;
}

std::wstring Shape::AlternativeText() const {
  return fw::Utf8ToWide(DocPr(*this).attribute("descr").value());
}

void Shape::SetAlternativeText(std::wstring_view text) {
  ooxml::SetAttrText(ooxml::AttrOrAppend(WritableDocPr(*this), "descr"), text);
}

float Shape::Left() const { return Offset(*this, "positionH"); }
float Shape::Top() const { return Offset(*this, "positionV"); }
float Shape::Width() const { return Extent(*this, "cx"); }
float Shape::Height() const { return Extent(*this, "cy"); }

void Shape::TakePositionFrames(const Shape& other) {
  const pugi::xml_node from = other.AnchorElement();
  const pugi::xml_node to = AnchorElement();
  // Only the reference frame is copied. The offset keeps its number and is measured from the new
  // frame afterwards. An axis missing on either side is left alone.
  for (const char* axis : {"positionH", "positionV"}) {
    const pugi::xml_attribute frame = ChildNs(from, axis, kNsWp).attribute("relativeFrom");
    const pugi::xml_node position = ChildNs(to, axis, kNsWp);
    if (frame && position) ooxml::AttrOrAppend(position, "relativeFrom") = frame.value();
  }
}

Range Shape::Anchor() const {
  const pugi::xml_node paragraph = AncestorNs(AnchorElement(), "p", kNsW);
  if (!paragraph) throw VexError(kErrNoSuchItem, L"The shape is anchored in no paragraph.");
  return Range(document_, Range::Spot{Range::Kind::kParagraph, paragraph, {}, 0, -1});
}

void Shape::ZOrder(int command) {
  if (command != kBringToFront && command != kSendToBack) {
    throw VexError(kErrBadArgument, L"The z-order command " + std::to_wstring(command) +
                                        L" is not supported (0 to the front, 1 to the back).");
  }
  Restack(document_.Internals().Main().Root(), AnchorElement(), command == kBringToFront);
}

void Shape::Delete() {
  // Resolved first, so a shape that has already gone throws before anything is changed.
  const pugi::xml_node anchor = AnchorElement();
  Shapes& shapes = document_.GetShapes();
  pugi::xml_node run = run_;
  const pugi::xml_node holder = DrawingHolder(run, anchor);
  // A text box may hold bookmarks.
  if (HoldsBookmarkMark(holder)) ++document_.Internals().bookmarkChanges;
  run.remove_child(holder);
  // Run properties alone do not keep a run alive, but any other element, such as text beside the
  // drawing, does.
  const bool holdsMore = run.find_child([](pugi::xml_node n) {
    return n.type() == pugi::node_element && !IsElement(n, "rPr", kNsW);
  });
  if (!holdsMore) run.parent().remove_child(run);
  ++document_.Internals().removals;
  // Must stay the last statement: no member may be touched after it, which is why the run and the
  // shape list are held in locals.
  shapes.Forget(run);  // destroys this object
}

// Every access to the drawing goes through here. The lookup is skipped while the removal count is
// unchanged, and a failed one leaves seen_ as it was, so the next call checks again.
pugi::xml_node Shape::AnchorElement() const {
  const std::uint64_t removals = document_.Internals().removals;
  if (seen_ != removals) {
    if (!document_.GetShapes().Holds(run_)) {
      throw VexError(kErrNoSuchItem, L"The shape is no longer in the document.");
    }
    seen_ = removals;
  }
  return AnchorOfRun(run_);
}

}  // namespace vex::word
