// The shapes of a slide.
#include "vexslide/ooxml/Shapes.h"

#include "fw/core/Text.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/ImageProbe.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/ShapeXml.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

using ooxml::AddNonVisual;
using ooxml::AddShapeProps;
using ooxml::CheckBox;
using ooxml::SetBoxXml;

namespace {

// Upper bound for both the chunked read and the full read in AddPicture: 512 MiB.
constexpr std::uintmax_t kMaxPictureBytes = std::uintmax_t{512} << 20;
// What a picture's kind and pixel size are read from.
constexpr std::size_t kPictureHeadBytes = std::size_t{256} << 10;
// The autoshape types that AddShape accepts; its error text repeats these numbers, so a new type
// needs a change in both places.
constexpr int kShapeRectangle = 1;
constexpr int kShapeRoundedRectangle = 5;
constexpr int kShapeOval = 9;
constexpr int kOrientationHorizontal = 1;
// Bounds each side on its own, so the largest table has 1000 x 1000 cells, each with its own
// elements.
constexpr int kMaxTableSide = 1000;

// total EMU shared by count: equal parts, the last taking what the division leaves.
std::int64_t PartOf(std::int64_t total, int count, int index) {
  // Sharing 10 by 3 gives 3, 3 and 4, so the parts add up to the total exactly. count must be at
  // least 1, which AddTable checks beforehand.
  const std::int64_t part = total / count;
  return index + 1 < count ? part : total - part * (count - 1);
}

// Writes the properties, then the column grid, then the rows, as the schema orders them. Each row
// gets as many cells as the grid has columns.
void AddTableGrid(pugi::xml_node table, int rows, int columns, float width, float height) {
  pugi::xml_node tableProps = table.append_child("a:tblPr");
  tableProps.append_attribute("firstRow") = 1;
  tableProps.append_attribute("bandRow") = 1;
  pugi::xml_node grid = table.append_child("a:tblGrid");
  // The box is converted once and then divided as integers; converting each column by itself could
  // let rounding make the grid differ from the frame. At 12700 EMU per point, 100 points over 3
  // columns give 423333, 423333 and 423334.
  const std::int64_t widthEmu = ooxml::PointsToEmu(width);
  const std::int64_t heightEmu = ooxml::PointsToEmu(height);
  for (int c = 0; c < columns; ++c) {
    grid.append_child("a:gridCol").append_attribute("w") =
        static_cast<long long>(PartOf(widthEmu, columns, c));
  }
  for (int r = 0; r < rows; ++r) {
    pugi::xml_node row = table.append_child("a:tr");
    row.append_attribute("h") = static_cast<long long>(PartOf(heightEmu, rows, r));
    for (int c = 0; c < columns; ++c) {
      pugi::xml_node cell = row.append_child("a:tc");
      pugi::xml_node body = cell.append_child("a:txBody");
      body.append_child("a:bodyPr");
      body.append_child("a:lstStyle");
      // A text body needs at least one paragraph, even in an empty cell.
      body.append_child("a:p").append_child("a:endParaRPr").append_attribute("lang") = "en-US";
      cell.append_child("a:tcPr");
    }
  }
}

// idx is text because a:fontRef takes a word such as "minor" where the other references take a
// number.
void AddStyleRef(pugi::xml_node style, const char* name, const char* idx, const char* colour) {
  pugi::xml_node ref = style.append_child(name);
  ref.append_attribute("idx") = idx;
  ref.append_child("a:schemeClr").append_attribute("val") = colour;
}

}  // namespace

Shapes::Shapes(Slide& slide) : slide_(slide) {}

// Defined here because the map owns Shape objects, and Shape is only forward declared in the
// header.
Shapes::~Shapes() = default;

pugi::xml_node Shapes::Tree() const { return slide_.CommonData().child("p:spTree"); }

// The tree also holds its own group properties and possibly a p:extLst, which must not be counted.
// Names are compared with their prefix as written.
bool Shapes::IsShapeElement(pugi::xml_node element) {
  const std::string_view name = element.name();
  return name == "p:sp" || name == "p:pic" || name == "p:graphicFrame" || name == "p:grpSp" ||
         name == "p:cxnSp";
}

// Looks at direct children only, so a group counts as one shape whatever it contains.
int Shapes::Count() const {
  int count = 0;
  for (pugi::xml_node child : Tree().children()) count += IsShapeElement(child) ? 1 : 0;
  return count;
}

// The node's address is the key, so wrapping an element again returns the same Shape. That matters
// because the object holds state of its own, such as its action state and tags. Growing the map
// does not move the shapes, so earlier references stay valid.
Shape& Shapes::Wrap(pugi::xml_node element) {
  auto& shape = shapes_[element.internal_object()];
  if (!shape) shape = std::make_unique<Shape>(slide_, element);
  return *shape;
}

// Destroys the Shape, which ends all references to it. The entry must go along with the element,
// since a later node could get the same address and would then find the old object.
void Shapes::Forget(pugi::xml_node element) { shapes_.erase(element.internal_object()); }

Shape& Shapes::Item(int index) {
  int at = 0;
  for (pugi::xml_node child : Tree().children()) {
    // The position advances only on shape elements. After a full walk it equals the shape count,
    // which the message uses: index 5 among 3 shapes reports "1 to 3". Zero and negative indexes
    // match nothing.
    if (IsShapeElement(child) && ++at == index) return Wrap(child);
  }
  throw VexError(
      kErrNoSuchItem,
      L"The shape index " + std::to_wstring(index) + L" is out of range (" +
          (at == 0 ? std::wstring(L"the slide has no shapes") : L"1 to " + std::to_wstring(at)) +
          L") on slide " + std::to_wstring(slide_.SlideIndex()) + L".");
}

Shape* Shapes::Find(std::wstring_view name) {
  const std::string wanted = fw::WideToUtf8(name);
  for (pugi::xml_node child : Tree().children()) {
    if (!IsShapeElement(child)) continue;
    // The non-visual group must be the shape's first child, which AddNonVisual ensures for new
    // shapes by being called first. A missing name attribute reads as empty text, so an empty
    // search name matches such a shape.
    if (wanted == child.first_child().child("p:cNvPr").attribute("name").value()) {
      return &Wrap(child);
    }
  }
  return nullptr;
}

Shape& Shapes::Item(std::wstring_view name) {
  if (Shape* shape = Find(name)) return *shape;
  throw VexError(kErrNoSuchItem, L"No shape is named \"" + std::wstring(name) + L"\" on slide " +
                                     std::to_wstring(slide_.SlideIndex()) + L".");
}

// Goes by the highest id in use rather than by the count, so gaps left by deleted shapes do no
// harm: ids 2, 3 and 7 give 8. A tree without ids gives 1.
int Shapes::NextShapeId() const {
  std::int64_t highest = 0;
  ooxml::ForEachElement(Tree(), [&](pugi::xml_node node) {
    if (std::string_view(node.name()) == "p:cNvPr") {
      highest = std::max(highest, ooxml::AttrInt(node, "id", 0));
    }
  });
  return static_cast<int>(highest + 1);
}

pugi::xml_node Shapes::AppendShape(const char* kind) {
  pugi::xml_node tree = Tree();
  // Document order is stacking order, so a new shape goes last to be on top, but an extension list
  // has to remain the tree's final child.
  if (pugi::xml_node ext = tree.child("p:extLst")) return tree.insert_child_before(kind, ext);
  return tree.append_child(kind);
}

// Checks the arguments, the file and the box before changing the deck. Then it adds the part, the
// relationship and the element in that order, since each needs the name or id of the one before.
Shape& Shapes::AddPicture(std::wstring_view fileName, bool linkToFile, bool saveWithDocument,
                          float left, float top, float width, float height) {
  // Asking for a link together with saving is accepted, but the picture is simply embedded.
  if (linkToFile && !saveWithDocument) {
    throw VexError(kErrBadArgument, L"Linked pictures are not supported; the picture " +
                                        std::wstring(fileName) + L" must be embedded.");
  }
  // The bytes stay in the file until the deck is saved; its header tells the kind and size.
  ooxml::EmbeddedFile embedded =
      ooxml::ReadEmbeddedFileHead(fileName, kMaxPictureBytes, L"picture", kPictureHeadBytes);
  const std::optional<ooxml::ImageKind> kind = ooxml::ProbeImageKind(embedded.head);
  if (!kind) {
    throw VexError(kErrBadArgument, L"The file " + std::wstring(fileName) +
                                        L" is no PNG, JPEG, GIF, BMP or TIFF picture.");
  }
  if (width == -1 || height == -1) {
    std::optional<ooxml::PixelSize> size = ooxml::ProbePixelSize(embedded.head);
    // If the head already covers the whole file, a second read could find nothing new.
    if (!size && embedded.head.size() < embedded.file.size) {
      // A header past the first bytes (a TIFF's directory at the end, say).
      size = ooxml::ProbePixelSize(ooxml::ReadEmbeddedFile(fileName, kMaxPictureBytes, L"picture"));
    }
    if (!size) {
      throw VexError(kErrBadArgument,
                     L"The size of the picture " + std::wstring(fileName) + L" cannot be read.");
    }
    // Each side is filled in on its own, without keeping the proportions: a 640 x 480 image with
    // width 200 and height -1 becomes 200 x 360 points.
    if (width == -1) width = static_cast<float>(size->width * ooxml::kPointsPerPixel);
    if (height == -1) height = static_cast<float>(size->height * ooxml::kPointsPerPixel);
  }
  // Must come after the -1 values are replaced, because CheckBox rejects negative sizes.
  CheckBox(left, top, width, height);
  const std::string target = ooxml::EmbedFilePart(slide_, "image", kind->extension,
                                                  kind->contentType, std::move(embedded.file));
  const std::string relId = slide_.Rels().Add(ooxml::kRelImage, target);
  const int id = NextShapeId();
  pugi::xml_node pic = AppendShape("p:pic");
  ooxml::FillPictureXml(pic, id, "Picture " + std::to_string(id), relId, left, top, width, height);
  return Wrap(pic);
}

// Pass the same name as to AddPicture, under the same working folder, so that it leads to the same
// stored path.
void Shapes::HoldPictureFile(std::wstring_view fileName) {
  ooxml::HoldEmbeddedFile(slide_.Deck().Parts(), fileName);
}

Shape& Shapes::AddShape(int type, float left, float top, float width, float height) {
  // The switch settles both the preset geometry and the label. The label and the new id make the
  // name, such as "Oval 4".
  const char* geometry = nullptr;
  const char* kind = nullptr;
  switch (type) {
    case kShapeRectangle:
      geometry = "rect", kind = "Rectangle";
      break;
    case kShapeRoundedRectangle:
      geometry = "roundRect", kind = "Rounded Rectangle";
      break;
    case kShapeOval:
      geometry = "ellipse", kind = "Oval";
      break;
    default:
      throw VexError(kErrBadArgument, L"The autoshape type " + std::to_wstring(type) +
                                          L" is not supported (1, 5 or 9).");
  }
  // Checked before AppendShape, so a bad box does not leave a half-built shape in the tree.
  // AddTextbox and AddTable keep the same order.
  CheckBox(left, top, width, height);
  const int id = NextShapeId();
  pugi::xml_node sp = AppendShape("p:sp");
  pugi::xml_node nv =
      AddNonVisual(sp, "p:nvSpPr", id, std::string(kind) + " " + std::to_string(id));
  nv.append_child("p:cNvSpPr");
  nv.append_child("p:nvPr");
  AddShapeProps(sp, geometry, left, top, width, height);
  // The look comes from the theme through these references, whose order the schema fixes: an
  // accent1 line and fill, effect index 0 for no effect, and text in lt1 to stand out from the
  // fill.
  pugi::xml_node style = sp.append_child("p:style");
  AddStyleRef(style, "a:lnRef", "2", "accent1");
  AddStyleRef(style, "a:fillRef", "1", "accent1");
  AddStyleRef(style, "a:effectRef", "0", "accent1");
  AddStyleRef(style, "a:fontRef", "minor", "lt1");
  pugi::xml_node body = sp.append_child("p:txBody");
  pugi::xml_node bodyProps = body.append_child("a:bodyPr");
  bodyProps.append_attribute("rtlCol") = 0;
  bodyProps.append_attribute("anchor") = "ctr";
  body.append_child("a:lstStyle");
  pugi::xml_node paragraph = body.append_child("a:p");
  paragraph.append_child("a:pPr").append_attribute("algn") = "ctr";
  paragraph.append_child("a:endParaRPr").append_attribute("lang") = "en-US";
  return Wrap(sp);
}

Shape& Shapes::AddTextbox(int orientation, float left, float top, float width, float height) {
  if (orientation != kOrientationHorizontal) {
    throw VexError(kErrBadArgument, L"The text orientation " + std::to_wstring(orientation) +
                                        L" is not supported (1 horizontal).");
  }
  CheckBox(left, top, width, height);
  const int id = NextShapeId();
  pugi::xml_node sp = AppendShape("p:sp");
  pugi::xml_node nv = AddNonVisual(sp, "p:nvSpPr", id, "TextBox " + std::to_string(id));
  // This attribute is what marks the p:sp as a text box rather than a plain rectangle.
  nv.append_child("p:cNvSpPr").append_attribute("txBox") = 1;
  nv.append_child("p:nvPr");
  // The fill is switched off explicitly, and no p:style is written, so no theme line or fill
  // applies.
  AddShapeProps(sp, "rect", left, top, width, height).append_child("a:noFill");
  pugi::xml_node body = sp.append_child("p:txBody");
  pugi::xml_node bodyProps = body.append_child("a:bodyPr");
  bodyProps.append_attribute("wrap") = "square";
  bodyProps.append_attribute("rtlCol") = 0;
  // Text wraps at the box width, and the shape's height is meant to follow the text, so the given
  // height is only a starting value.
  bodyProps.append_child("a:spAutoFit");
  body.append_child("a:lstStyle");
  body.append_child("a:p").append_child("a:endParaRPr").append_attribute("lang") = "en-US";
  return Wrap(sp);
}

Shape& Shapes::AddTable(int rows, int columns, float left, float top, float width, float height) {
  // Runs before anything is built; it also keeps the division in PartOf from meeting a count of
  // zero.
  for (const int side : {rows, columns}) {
    if (side < 1 || side > kMaxTableSide) {
      throw VexError(kErrBadArgument, L"A table has 1 to " + std::to_wstring(kMaxTableSide) +
                                          L" rows and columns, not " + std::to_wstring(side) +
                                          L".");
    }
  }
  CheckBox(left, top, width, height);
  const int id = NextShapeId();
  pugi::xml_node frame = AppendShape("p:graphicFrame");
  pugi::xml_node nv = AddNonVisual(frame, "p:nvGraphicFramePr", id, "Table " + std::to_string(id));
  nv.append_child("p:cNvGraphicFramePr")
      .append_child("a:graphicFrameLocks")
      .append_attribute("noGrp") = 1;
  nv.append_child("p:nvPr");
  // A graphic frame has no p:spPr; its box sits directly in p:xfrm, so SetBoxXml is used without
  // AddShapeProps.
  SetBoxXml(frame.append_child("p:xfrm"), left, top, width, height);
  pugi::xml_node data = frame.append_child("a:graphic").append_child("a:graphicData");
  // The temporary string supplies the terminating null that pugixml needs; pugixml copies the
  // text, so it may go afterwards.
  data.append_attribute("uri") = std::string(ooxml::kTableUri).c_str();
  // Gets the same width and height as the frame, so the columns and rows add up to its extent.
  AddTableGrid(data.append_child("a:tbl"), rows, columns, width, height);
  return Wrap(frame);
}

}  // namespace vex
