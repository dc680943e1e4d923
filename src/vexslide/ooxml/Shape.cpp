// One shape of a slide.
#include "vexslide/ooxml/Shape.h"

#include <algorithm>
#include <array>

#include "fw/core/Text.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/ImageProbe.h"
#include "vexslide/ooxml/MediaXml.h"
#include "vexslide/ooxml/Placeholders.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TimingXml.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

using Box4 = std::array<std::int64_t, 4>;  // x, y, cx, cy in EMU

// Reads and changes one shape element in its slide's XML. A Shape holds a handle into that
// document, so setters take effect there at once. Position and size pass through Box and SetBox,
// which use the shape's own transform or else the one inherited from the layout or master; the
// scaling methods build on them. Type classifies the element by its name and content. Delete also
// clears the tags, effects, relationships and parts that belonged to the shape, and ends the life
// of the object.
bool ReadTransform(pugi::xml_node xfrm, Box4& box) {
  const pugi::xml_node off = xfrm.child("a:off");
  const pugi::xml_node ext = xfrm.child("a:ext");
  // An incomplete transform leaves box untouched, so callers keep their zeros or go on to the next
  // source.
  if (!off || !ext) return false;
  // This order has to agree with the Edge values, which Box and SetBox use as indexes.
  box = {ooxml::AttrInt(off, "x", 0), ooxml::AttrInt(off, "y", 0), ooxml::AttrInt(ext, "cx", 0),
         ooxml::AttrInt(ext, "cy", 0)};
  return true;
}

// The transform of any shape element (empty when it has none).
pugi::xml_node TransformOf(pugi::xml_node shape) {
  const std::string_view name = shape.name();
  // A graphic frame keeps its transform directly below itself and in the p: namespace, unlike the
  // other shapes.
  if (name == "p:graphicFrame") return shape.child("p:xfrm");
  if (name == "p:grpSp") return shape.child("p:grpSpPr").child("a:xfrm");
  return shape.child("p:spPr").child("a:xfrm");
}

// The box a placeholder without a transform of its own inherits: the matching layout
// placeholder's, else the master's.
Box4 InheritedBox(Slide& slide, pugi::xml_node ph) {
  Box4 box{0, 0, 0, 0};
  if (!ph) return box;
  ooxml::Deck& deck = slide.Deck();
  const ooxml::SlideBases bases = ooxml::BasesOf(slide);
  if (bases.layout.empty()) return box;
  const pugi::xml_node onLayout = ooxml::MatchingPlaceholder(deck.PartXml(bases.layout), ph, false);
  // A layout placeholder without a full transform does not end the search; the master is tried
  // next.
  if (onLayout && ReadTransform(TransformOf(onLayout), box)) return box;
  if (bases.master.empty()) return box;
  const pugi::xml_node onMaster = ooxml::MatchingPlaceholder(deck.PartXml(bases.master), ph, true);
  if (onMaster) ReadTransform(TransformOf(onMaster), box);
  return box;
}

// The size in points the shape's content has by itself: a media object's video, a picture's
// image, both at 96 dpi; none for other shapes or an image whose size cannot be read.
std::optional<std::array<double, 2>> OriginalSize(Slide& slide, pugi::xml_node element) {
  std::optional<ooxml::PixelSize> pixels;
  // Media is tested first because a video is itself stored as a p:pic, and its still image would
  // be measured instead.
  if (ooxml::IsMediaElement(element)) {
    pixels = ooxml::NaturalVideoSize(slide, element);
  } else if (std::string_view(element.name()) == "p:pic") {
    const std::string part =
        slide.StoredPart(element.child("p:blipFill").child("a:blip").attribute("r:embed").value());
    if (part.empty()) return std::nullopt;
    pixels = ooxml::ProbePixelSize(slide.Deck().Parts().Bytes(part));
  }
  if (!pixels) return std::nullopt;
  return std::array<double, 2>{pixels->width * ooxml::kPointsPerPixel,
                               pixels->height * ooxml::kPointsPerPixel};
}

// Every shape id in the element (a group's members too).
std::vector<std::int32_t> ShapeIdsIn(pugi::xml_node element) {
  std::vector<std::int32_t> ids;
  ooxml::ForEachElement(element, [&](pugi::xml_node node) {
    if (std::string_view(node.name()) == "p:cNvPr") {
      ids.push_back(static_cast<std::int32_t>(ooxml::AttrInt(node, "id", 0)));
    }
  });
  return ids;
}

}  // namespace

Shape::Shape(Slide& slide, pugi::xml_node element) : slide_(slide), element_(element) {}

Shape::~Shape() = default;

// The first child is the non-visual wrapper, whose name differs by shape kind (p:nvSpPr, p:nvPicPr
// and so on), so it is taken by position.
pugi::xml_node Shape::NonVisualProps() const { return element_.first_child().child("p:cNvPr"); }

// Although const, this may add an empty p:spPr to the slide, so merely asking for Fill or Line can
// change the XML. Frames and groups give an empty node, which those two turn into an error.
pugi::xml_node Shape::ShapeProps() const {
  const std::string_view name = element_.name();
  if (name == "p:graphicFrame" || name == "p:grpSp") return {};
  pugi::xml_node props = element_.child("p:spPr");
  // The schema wants p:spPr right after the non-visual wrapper. The copied handle refers to the
  // same node and gets round the const member.
  if (!props) props = pugi::xml_node(element_).insert_child_after("p:spPr", element_.first_child());
  return props;
}

pugi::xml_node Shape::OwnTransform(bool create) {
  pugi::xml_node xfrm = TransformOf(element_);
  if (xfrm || !create) return xfrm;
  const std::string_view name = element_.name();
  if (name == "p:graphicFrame")
    return element_.insert_child_after("p:xfrm", element_.first_child());
  pugi::xml_node owner = name == "p:grpSp" ? element_.child("p:grpSpPr") : ShapeProps();
  // Reached only for a group without p:grpSpPr, since ShapeProps adds a missing p:spPr itself.
  if (!owner) owner = element_.insert_child_after("p:grpSpPr", element_.first_child());
  // The transform has to be the first child, ahead of geometry, fill and outline.
  return owner.prepend_child("a:xfrm");
}

float Shape::Box(Edge edge) const {
  // A table's size comes from the table itself, not from the frame's stored extent; its position
  // still comes from the transform.
  if (Type() == kShapeTable && (edge == kWidth || edge == kHeight)) {
    return static_cast<float>(edge == kWidth ? ooxml::TableWidth(element_)
                                             : ooxml::TableHeight(element_, slide_));
  }
  Box4 box{0, 0, 0, 0};
  if (!ReadTransform(TransformOf(element_), box))
    box = InheritedBox(slide_, ooxml::PlaceholderOf(element_));
  return ooxml::EmuToPoints(box[static_cast<std::size_t>(edge)]);
}

// Writing a transform ends the inheritance of all four values, so the whole box is read first. A
// placeholder that inherits 10, 20, 300, 100 points and gets SetLeft(50) stores 50, 20, 300, 100;
// without the read the other three would become 0.
void Shape::SetBox(Edge edge, float points) {
  Box4 box{0, 0, 0, 0};
  if (!ReadTransform(TransformOf(element_), box))
    box = InheritedBox(slide_, ooxml::PlaceholderOf(element_));
  // Converted before the transform is created, so a value out of range leaves the XML as it was.
  box[static_cast<std::size_t>(edge)] = ooxml::PointsToEmu(points);
  pugi::xml_node xfrm = OwnTransform(true);
  pugi::xml_node off = ooxml::ChildOrPrepend(xfrm, "a:off");
  pugi::xml_node ext = xfrm.child("a:ext");
  // The schema order is a:off, then a:ext.
  if (!ext) ext = xfrm.insert_child_after("a:ext", off);
  auto set = [](pugi::xml_node node, const char* name, std::int64_t value) {
    pugi::xml_attribute attr = ooxml::AttrOrAppend(node, name);
    attr = static_cast<long long>(value);
  };
  set(off, "x", box[0]);
  set(off, "y", box[1]);
  set(ext, "cx", box[2]);
  set(ext, "cy", box[3]);
}

float Shape::Left() const { return Box(kLeft); }
float Shape::Top() const { return Box(kTop); }
float Shape::Width() const { return Box(kWidth); }
float Shape::Height() const { return Box(kHeight); }
void Shape::SetLeft(float points) { SetBox(kLeft, points); }
void Shape::SetTop(float points) { SetBox(kTop, points); }
void Shape::SetWidth(float points) {
  // Only sizes are limited; a negative left or top is allowed and places the shape beyond the
  // slide's edge.
  if (points < 0) throw VexError(kErrBadArgument, L"A shape width cannot be negative.");
  SetBox(kWidth, points);
}
void Shape::SetHeight(float points) {
  if (points < 0) throw VexError(kErrBadArgument, L"A shape height cannot be negative.");
  SetBox(kHeight, points);
}

std::wstring Shape::Name() const {
  return fw::Utf8ToWide(NonVisualProps().attribute("name").value());
}

void Shape::SetName(std::wstring_view name) {
  pugi::xml_node props = NonVisualProps();
  pugi::xml_attribute stored = ooxml::AttrOrAppend(props, "name");
  ooxml::SetAttrText(stored, name);
}

// The first match wins, so the order matters: a media shape is not reported as a picture, and a
// placeholder holding a picture is reported as a placeholder. Frames are settled before the
// placeholder test, so a table in a placeholder is still a table.
int Shape::Type() const {
  const std::string_view name = element_.name();
  if (name == "p:grpSp") return kShapeGroup;
  if (name == "p:graphicFrame") {
    const std::string_view uri =
        element_.child("a:graphic").child("a:graphicData").attribute("uri").value();
    return uri == ooxml::kTableUri ? kShapeTable : kShapeEmbedded;
  }
  if (ooxml::IsMediaElement(element_)) return kShapeMedia;
  if (ooxml::PlaceholderOf(element_)) return kShapePlaceholder;
  if (name == "p:pic") return kShapePicture;
  const std::string_view textBox =
      element_.child("p:nvSpPr").child("p:cNvSpPr").attribute("txBox").value();
  // XML booleans may be written either way.
  if (textBox == "1" || textBox == "true") return kShapeTextBox;
  return kShapeAutoShape;
}

std::int32_t Shape::Id() const {
  return static_cast<std::int32_t>(ooxml::AttrInt(NonVisualProps(), "id", 0));
}

vex::Tags& Shape::Tags() {
  // Made on first use and then kept, because callers receive a reference to it. The first call
  // adds a p:nvPr when the shape has none.
  if (!tags_) {
    pugi::xml_node nv = element_.first_child();
    pugi::xml_node nvPr = ooxml::ChildOrAppend(nv, "p:nvPr");
    tags_ = std::make_unique<vex::Tags>(slide_, nvPr);
  }
  return *tags_;
}

bool Shape::HasTextFrame() const { return std::string_view(element_.name()) == "p:sp"; }

vex::TextFrame Shape::TextFrame() {
  if (!HasTextFrame()) {
    throw VexError(kErrBadArgument, L"The shape \"" + Name() + L"\" has no text frame.");
  }
  ooxml::TextHost host;
  host.owner = element_;
  host.slide = &slide_;
  pugi::xml_node element = element_;
  Slide* slide = &slide_;
  // Captures the element and the slide instead of this object, and measures when called, so later
  // changes of width or margins count. A result of 0 means the text does not wrap. The inner frame
  // gets no lineWidth of its own, which rules out recursion.
  host.lineWidth = [element, slide] {
    const vex::TextFrame frame(ooxml::TextHost{element, slide, {}});
    if (!frame.WordWrap()) return 0.0;
    const double width = slide->Shapes().Wrap(element).Width();
    // A width of 200 with margins of 7.2 on each side leaves 185.6; the lower bound keeps margins
    // wider than the shape from giving a negative width.
    return std::max(width - frame.MarginLeft() - frame.MarginRight(), ooxml::kMinLineWidth);
  };
  return vex::TextFrame(std::move(host));
}

vex::Table Shape::Table() {
  if (Type() != kShapeTable) {
    throw VexError(kErrBadArgument, L"The shape \"" + Name() + L"\" is no table.");
  }
  return vex::Table(*this);
}

FillFormat Shape::Fill() {
  const pugi::xml_node props = ShapeProps();
  if (!props) throw VexError(kErrBadArgument, L"The shape \"" + Name() + L"\" has no fill.");
  return FillFormat(props, element_.child("p:style").child("a:fillRef"));
}

LineFormat Shape::Line() {
  const pugi::xml_node props = ShapeProps();
  if (!props) throw VexError(kErrBadArgument, L"The shape \"" + Name() + L"\" has no outline.");
  return LineFormat(props, element_.child("p:style").child("a:lnRef"));
}

// Shapes are painted in document order, so a later sibling lies in front. The helpers skip
// siblings that are no shapes, which keeps the tree's leading property elements and a trailing
// extension list in place. A shape inside a group moves only among that group's members. The node
// itself is moved, so element_ stays valid.
void Shape::ZOrder(int command) {
  pugi::xml_node parent = element_.parent();
  auto next = [](pugi::xml_node node) {
    for (node = node.next_sibling(); node && !Shapes::IsShapeElement(node);) {
      node = node.next_sibling();
    }
    return node;
  };
  auto previous = [](pugi::xml_node node) {
    for (node = node.previous_sibling(); node && !Shapes::IsShapeElement(node);) {
      node = node.previous_sibling();
    }
    return node;
  };
  switch (command) {
    // To the front: behind the last shape sibling in document order.
    case 0: {
      pugi::xml_node last = element_;
      for (pugi::xml_node n = next(element_); n; n = next(n)) last = n;
      if (last != element_) parent.insert_move_after(element_, last);
      break;
    }
    // To the back: before the first shape sibling.
    case 1: {
      pugi::xml_node first = element_;
      for (pugi::xml_node n = previous(element_); n; n = previous(n)) first = n;
      if (first != element_) parent.insert_move_before(element_, first);
      break;
    }
    // One step forward; the front shape stays where it is.
    case 2:
      if (pugi::xml_node n = next(element_)) parent.insert_move_after(element_, n);
      break;
    // One step backward; the rearmost shape stays where it is.
    case 3:
      if (pugi::xml_node n = previous(element_)) parent.insert_move_before(element_, n);
      break;
    default:
      throw VexError(kErrBadArgument, L"The z-order command " + std::to_wstring(command) +
                                          L" is not supported (0 to 3).");
  }
}

ActionSetting Shape::ActionSettings(int index) {
  if (index != 1) {
    throw VexError(kErrBadArgument, L"The action setting " + std::to_wstring(index) +
                                        L" is not supported (1 mouse click).");
  }
  return ActionSetting(*this);
}

void Shape::ScaleWidth(float factor, bool relativeToOriginalSize, int fromCorner) {
  Scale(kWidth, factor, relativeToOriginalSize, fromCorner);
}

void Shape::ScaleHeight(float factor, bool relativeToOriginalSize, int fromCorner) {
  Scale(kHeight, factor, relativeToOriginalSize, fromCorner);
}

void Shape::Scale(Edge edge, float factor, bool relative, int fromCorner) {
  // Written as a negated test so that NaN is refused as well.
  if (!(factor > 0)) {
    throw VexError(kErrBadArgument, L"A scale factor must be above 0.");
  }
  static constexpr double kShift[] = {0.0, 0.5, 1.0};  // top left, middle, bottom right
  if (fromCorner < 0 || fromCorner > 2) {
    throw VexError(kErrBadArgument, L"The scale corner " + std::to_wstring(fromCorner) +
                                        L" is not supported (0 to 2).");
  }
  double base = Box(edge);
  if (relative) {
    const std::optional<std::array<double, 2>> original = OriginalSize(slide_, element_);
    if (!original) {
      throw VexError(kErrBadArgument,
                     L"The shape \"" + Name() + L"\" has no original size to scale from.");
    }
    // Only the base changes: a picture of 400 pixels is 300 points wide by itself, so factor 0.5
    // gives 150 whatever its present width.
    base = (*original)[edge == kWidth ? 0 : 1];
  }
  const double size = base * factor;
  const Edge start = edge == kWidth ? kLeft : kTop;
  // Needs the old size, so it is worked out before SetBox. With left 50, width 100 and factor 2
  // the new left is 50, 0 or -50 for corners 0, 1 and 2.
  const double position = Box(start) + (Box(edge) - size) * kShift[fromCorner];
  (void)ooxml::PointsToEmu(size);  // both in range before either changes
  (void)ooxml::PointsToEmu(position);
  SetBox(edge, static_cast<float>(size));
  SetBox(start, static_cast<float>(position));
}

// The order of steps matters. Tags go first, while the element is still in the slide; relationship
// ids and shape ids are collected before the element is removed; the search for remaining users
// comes after it. Members must not be used once Forget has run, so the later steps work on locals.
void Shape::Delete() {
  while (Tags().Count() > 0) Tags().Delete(Tags().Name(1));
  pugi::xml_node element = element_;
  // The relationships the shape refers to (its picture, its click link).
  std::vector<std::string> relIds;
  ooxml::ForEachElement(element, [&](pugi::xml_node node) {
    for (const char* name : {"r:embed", "r:id", "r:link"}) {
      if (const pugi::xml_attribute id = node.attribute(name)) relIds.emplace_back(id.value());
    }
  });
  Slide& slide = slide_;
  Shapes& shapes = slide.Shapes();
  ooxml::TimingXml timing(slide.Xml().child("p:sld"));
  // Deleting a group has to drop the effects of its members too.
  for (const std::int32_t id : ShapeIdsIn(element)) timing.RemoveShape(id);
  // Must come before the search below, or the shape's own references would count as users.
  element.parent().remove_child(element);
  std::vector<std::string> released;
  for (const std::string& id : relIds) {
    // Two pictures may share one relationship; it stays as long as any element left on the slide
    // names it.
    const bool stillUsed = !ooxml::ElementsWithAttr(slide.Xml(), "r:embed", id).empty() ||
                           !ooxml::ElementsWithAttr(slide.Xml(), "r:id", id).empty() ||
                           !ooxml::ElementsWithAttr(slide.Xml(), "r:link", id).empty();
    const ooxml::Relationship* rel = slide.Rels().Find(id);
    // An id collected twice finds no relationship the second time and is skipped.
    if (stillUsed || rel == nullptr) continue;
    // An external target is no part of the package, so there is nothing to release. The part name
    // is resolved before Remove, which invalidates rel.
    if (!rel->external) {
      released.push_back(ooxml::Relationships::Resolve(slide.PartName(), rel->target));
    }
    slide.Rels().Remove(id);
  }
  shapes.Forget(element);  // destroys this object
  // Runs last, when this slide's relationships to the released parts are already gone.
  slide.Deck().RemoveUnused(released);
}

}  // namespace vex
