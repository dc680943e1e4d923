// The floating shapes of a document's main text: lookup by index and name, and new pictures,
// rectangles and text boxes.
#include "vexslide/ooxml/WordShapes.h"

#include <algorithm>
#include <optional>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/ImageProbe.h"
#include "vexslide/ooxml/ShapeXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordDrawingXml.h"
#include "vexslide/ooxml/WordNewDrawing.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordShape.h"

namespace vex::word {

namespace {

constexpr std::uintmax_t kMaxPictureBytes = std::uintmax_t{512} << 20;
// What a picture's kind is read from.
constexpr std::size_t kPictureHeadBytes = 64;
constexpr int kShapeRectangle = 1;
constexpr int kOrientationHorizontal = 1;

pugi::xml_node DocPrOfRun(pugi::xml_node run) { return ChildNs(AnchorOfRun(run), "docPr", kNsWp); }

}  // namespace

Shapes::Shapes(Document& document) : document_(document) {}

Shapes::~Shapes() = default;

std::vector<pugi::xml_node> Shapes::Runs() {
  std::vector<pugi::xml_node> runs = FloatingRuns(document_.Internals().Main().Root());
  std::stable_sort(runs.begin(), runs.end(), [](pugi::xml_node a, pugi::xml_node b) {
    return ooxml::AttrInt(DocPrOfRun(a), "id", 0) < ooxml::AttrInt(DocPrOfRun(b), "id", 0);
  });
  return runs;
}

int Shapes::Count() const {
  int count = 0;
  for (pugi::xml_node anchor : FloatingAnchors(document_.Internals().Main().Root())) {
    count += RunOfAnchor(anchor) ? 1 : 0;
  }
  return count;
}

Shape& Shapes::Item(int index) {
  const std::vector<pugi::xml_node> runs = Runs();
  if (index < 1 || static_cast<std::size_t>(index) > runs.size()) {
    throw VexError(kErrNoSuchItem, L"The shape index " + std::to_wstring(index) +
                                       L" is out of range (" +
                                       (runs.empty() ? std::wstring(L"the document has no shapes")
                                                     : L"1 to " + std::to_wstring(runs.size())) +
                                       L").");
  }
  return Wrap(runs[static_cast<std::size_t>(index - 1)]);
}

Shape* Shapes::Find(std::wstring_view name) {
  const std::string wanted = fw::WideToUtf8(name);
  for (pugi::xml_node run : Runs()) {
    if (wanted == DocPrOfRun(run).attribute("name").value()) return &Wrap(run);
  }
  return nullptr;
}

Shape* Shapes::FindLast(std::wstring_view name) {
  const std::string wanted = fw::WideToUtf8(name);
  // Item's order is by drawing id, a later run first among equal ids.
  pugi::xml_node last;
  std::int64_t lastId = 0;
  for (pugi::xml_node run : FloatingRuns(document_.Internals().Main().Root())) {
    const pugi::xml_node docPr = DocPrOfRun(run);
    if (wanted != docPr.attribute("name").value()) continue;
    const std::int64_t id = ooxml::AttrInt(docPr, "id", 0);
    if (!last || id >= lastId) {
      last = run;
      lastId = id;
    }
  }
  return last ? &Wrap(last) : nullptr;
}

Shape& Shapes::Item(std::wstring_view name) {
  if (Shape* shape = Find(name)) return *shape;
  throw VexError(kErrNoSuchItem, L"No shape is named \"" + std::wstring(name) + L"\".");
}

Shape& Shapes::Wrap(pugi::xml_node run) {
  std::unique_ptr<Shape>& shape = shapes_[run];
  if (!shape) shape = std::make_unique<Shape>(document_, run);
  return *shape;
}

void Shapes::Forget(pugi::xml_node run) { shapes_.erase(run); }

bool Shapes::Holds(pugi::xml_node run) const {
  for (pugi::xml_node anchor : FloatingAnchors(document_.Internals().Main().Root())) {
    if (RunOfAnchor(anchor) == run) return true;
  }
  return false;
}

Shape& Shapes::Insert(pugi::xml_node paragraph, const NewDrawing& drawing) {
  return Wrap(InsertDrawing(document_, paragraph, drawing));
}

Shape& Shapes::AddPicture(std::wstring_view fileName, bool linkToFile, bool saveWithDocument,
                          float left, float top, float width, float height, const Range& anchor) {
  (void)saveWithDocument;  // an embedded picture is always saved with the document
  if (linkToFile) {
    throw VexError(kErrBadArgument, L"Linked pictures are not supported; the picture " +
                                        std::wstring(fileName) + L" must be embedded.");
  }
  if (!(width > 0) || !(height > 0)) {
    throw VexError(kErrBadArgument, L"The picture " + std::wstring(fileName) +
                                        L" needs a width and a height above 0.");
  }
  NewDrawing drawing{NewDrawing::Kind::kPicture, left, top, width, height, {}};
  CheckDrawingBox(drawing);
  const pugi::xml_node paragraph = AnchorParagraph(document_, anchor);
  // The bytes stay in the file until the document is saved; its first bytes tell the kind.
  ooxml::EmbeddedFile embedded =
      ooxml::ReadEmbeddedFileHead(fileName, kMaxPictureBytes, L"picture", kPictureHeadBytes);
  const std::optional<ooxml::ImageKind> kind = ooxml::ProbeImageKind(embedded.head);
  if (!kind) {
    throw VexError(kErrBadArgument, L"The file " + std::wstring(fileName) +
                                        L" is no PNG, JPEG, GIF, BMP or TIFF picture.");
  }
  Document::Impl& impl = document_.Internals();
  std::string suffix(1, '.');
  suffix.append(kind->extension.data(), kind->extension.size());
  const std::string part = impl.NewPartName("word/media/", "image", suffix);
  impl.package.PutFile(part, std::move(embedded.file));
  impl.SetContentType(part, kind->contentType);
  Story& main = impl.Main();
  drawing.imageRel =
      main.rels.Add(ooxml::kRelImage, ooxml::Relationships::RelativeTarget(main.part, part));
  return Insert(paragraph, drawing);
}

void Shapes::HoldPictureFile(std::wstring_view fileName) {
  ooxml::HoldEmbeddedFile(document_.Internals().package, fileName);
}

Shape& Shapes::AddShape(int type, float left, float top, float width, float height,
                        const Range& anchor) {
  if (type != kShapeRectangle) {
    throw VexError(kErrBadArgument, L"The autoshape type " + std::to_wstring(type) +
                                        L" is not supported (1, a rectangle).");
  }
  const NewDrawing drawing{NewDrawing::Kind::kRectangle, left, top, width, height, {}};
  CheckDrawingBox(drawing);
  return Insert(AnchorParagraph(document_, anchor), drawing);
}

Shape& Shapes::AddTextbox(int orientation, float left, float top, float width, float height,
                          const Range& anchor) {
  if (orientation != kOrientationHorizontal) {
    throw VexError(kErrBadArgument, L"The text box orientation " + std::to_wstring(orientation) +
                                        L" is not supported (1, horizontal).");
  }
  const NewDrawing drawing{NewDrawing::Kind::kTextBox, left, top, width, height, {}};
  CheckDrawingBox(drawing);
  return Insert(AnchorParagraph(document_, anchor), drawing);
}

}  // namespace vex::word
