// The XML exchange of the model's shapes, layers, closed and linear wrappers, figures,
// terminators, property lists and form items: hand-checked golden documents, read-backs and
// records that survive the round trip unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forms/FormClasses.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelClasses.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/Line.h"
#include "model/shape/CfWrap.h"
#include "model/xml/XmlExchange.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "support/ObjectRecord.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "tests/TestTreePaths.h"

namespace forms_xml_exchange_test {
namespace {

namespace fs = std::filesystem;

// The golden files come from the source tree through the path compiled in as PYR_SOURCE_TREE, so
// the result does not depend on the directory the test is started in.
fs::path GoldenPath(const std::string& name) {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "xml" / name;
}

std::string ReadText(const fs::path& path) {
  // Binary mode hands the bytes over as stored; a text-mode stream could translate line ends on
  // some platforms and upset the byte comparison. A file that cannot be opened gives an empty
  // string, which then shows as a mismatch in ExpectGolden.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the shape writes inside a root element named after its class.
std::string Written(kShape& shape) {
  fw::XmlDocument document;
  document.AddElem(fw::Utf8ToWide(shape.GetRuntimeClass()->name));
  // The exchange starts from the document's current position, so the root has to be entered first;
  // the shape's cores then become children of it. ReadInto steps into the root in the same way
  // before it reads.
  document.IntoElem();
  XmlExchangeContext context(document);
  EXPECT_TRUE(shape.XmlExchange(context, true));
  return document.GetDocUtf8();
}

// Reads the document's root element into the shape.
bool ReadInto(kShape& shape, const std::string& text) {
  fw::XmlDocument document;
  EXPECT_TRUE(document.SetDoc(fw::Utf8ToWide(text))) << text;
  document.FindElem();
  document.IntoElem();
  XmlExchangeContext context(document);
  // The outcome is handed back and not checked here, because some callers expect a refusal:
  // MissingStructuralElementsChangeNothing wants false.
  return shape.XmlExchange(context, false);
}

// The written document equals the reviewed golden byte for byte and passes xmllint.
void ExpectGolden(const std::string& written, const std::string& name) {
  const fs::path golden = GoldenPath(name);
  // With PYR_WRITE_GOLDEN set to a non-empty value the golden is overwritten first, so the
  // comparison below then checks a file against itself and only the lint check still says
  // something. Where several cases share one golden, as with rect.xml, the last case leaves its
  // text in the file.
  if (const char* keep = std::getenv("PYR_WRITE_GOLDEN"); keep != nullptr && *keep != '\0') {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // ReadText opens the same file.
    std::ofstream(golden, std::ios::binary) << written;
  }
  EXPECT_EQ(written, ReadText(golden)) << name;
  EXPECT_TRUE(test::XmlLintAccepts(golden.string())) << name;
}

class XmlExchange : public ::testing::Test {
 protected:
  // This runs before each test of the fixture, so the three registrations have to bear being
  // repeated within one process. Reading a layer finds its members' classes by element name, and a
  // class that is not registered is skipped without an error, so a registration left out would
  // show up as missing members.
  void SetUp() override {
    RegisterModelClasses();
    RegisterShapeClasses();
    RegisterFormClasses();
  }

  // A copy of the shape made by writing it and reading it back into a new shape of its class.
  template <typename T>
  std::unique_ptr<T> RoundTrip(T& shape) {
    // The copy starts from the default constructor, so whatever it shares with the original beyond
    // the defaults came through the document. T must be the shape's real class: called through a
    // base reference, this would create an object of the base.
    auto copy = std::make_unique<T>();
    EXPECT_TRUE(ReadInto(*copy, Written(shape)));
    return copy;
  }
};

std::unique_ptr<kLnWrap> Line() {
  auto line = std::make_unique<kLnWrap>(olLn(SPoint(0, 0), SPoint(500, -250)));
  line->GetStyle().SetLineWeight(30);
  return line;
}

TEST_F(XmlExchange, LayerWritesItsMembersAndRebuildsThemWithTheirIds) {
  kLayer layer(L"Main");
  layer.SetLayerFlags(0x12);
  // This member takes an id and is removed again before writing, which leaves a gap in the
  // numbering. A reader that numbered the members afresh would give the text and the line other
  // ids than textId and lineId.
  const std::int32_t dropped = layer.AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 0);
  auto text = std::make_unique<fiText>(kRect(SPoint(100, 200), 300, 100, 0.0), L"Name");
  const std::int32_t textId = layer.AddShape(std::move(text), 0);
  const std::int32_t lineId = layer.AddShape(Line(), 0);
  static_cast<void>(layer.Manager().Remove(dropped));
  const std::string written = Written(layer);
  ExpectGolden(written, "layer.xml");

  kLayer read;
  ASSERT_TRUE(ReadInto(read, written));
  EXPECT_EQ(read.GetName(), L"Main");
  EXPECT_EQ(read.GetLayerFlags(), 0x12u);
  // The line was added last, so its id is also the highest one handed out, and the counter read
  // from the document must equal it.
  EXPECT_EQ(read.Manager().Qry_LastId(), static_cast<std::uint32_t>(lineId));
  const auto members = read.Manager().Members();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_STREQ(members[0]->GetRuntimeClass()->name, "fiText");
  EXPECT_STREQ(members[1]->GetRuntimeClass()->name, "kLnWrap");
  EXPECT_EQ(members[0]->GetId(), textId);
  EXPECT_EQ(members[1]->GetId(), lineId);
  // The members are compared in pairs by position, so this also fails if the list comes back in
  // another order.
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(test::WriteObjectRecord(*members[i]),
              test::WriteObjectRecord(*layer.Manager().Members()[i]))
        << members[i]->GetRuntimeClass()->name;
  }
  // The id counter goes on from "MaxShapeId".
  EXPECT_EQ(read.AddShape(Line(), 0), lineId + 1);
}

TEST_F(XmlExchange, ReadingAListReplacesTheMembers) {
  kLayer source(L"Main");
  source.AddShape(Line(), 0);
  kLayer read;
  // Two members are put in beforehand; if reading appended to the list the count would be 3, and
  // if it kept anything the first member would still be a rectangle.
  read.AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 0);
  read.AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 0);
  ASSERT_TRUE(ReadInto(read, Written(source)));
  ASSERT_EQ(read.Manager().GetCount(), 1u);
  EXPECT_STREQ(read.Manager().Members()[0]->GetRuntimeClass()->name, "kLnWrap");
}

TEST_F(XmlExchange, RectangleFamilyReadsBackAsPlainRectangles) {
  // Width and height are equal because cfSq takes a single side length: only with a 400 by 400
  // rectangle can all five classes describe the same outline and share rect.xml.
  const kRect rect(SPoint(-120, 340), 400, 400, 0.785398);
  const struct {
    const char* name;
    std::function<std::unique_ptr<closedFigure>()> make;
  } cases[] = {
      {"cfRect", [&] { return std::make_unique<cfRect>(rect); }},
      {"cfSq", [&] { return std::make_unique<cfSq>(rect.centre, 400, rect.rotation); }},
      {"cfRndRect",
       [&] { return std::make_unique<cfRndRect>(rect.centre, 400, 400, 40, rect.rotation); }},
      {"cfRectCrop", [&] { return std::make_unique<cfRectCrop>(rect); }},
      {"cfRectLasso", [&] { return std::make_unique<cfRectLasso>(rect); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(c.make());
    const std::string written = Written(shape);
    // All five classes are held to the same file, so nothing in the document tells them apart. The
    // extra 40 given to cfRndRect is therefore not in it and cannot come back.
    ExpectGolden(written, "rect.xml");
    kCfWrap read;
    ASSERT_TRUE(ReadInto(read, written));
    // The cast alone would also accept a class derived from cfRect, so the runtime class name is
    // checked as well to make sure that a plain rectangle was built.
    const auto* figure = dynamic_cast<const cfRect*>(read.Figure());
    ASSERT_NE(figure, nullptr);
    EXPECT_STREQ(figure->GetRuntimeClass()->name, "cfRect");
    EXPECT_EQ(figure->Rect().centre, rect.centre);
    EXPECT_EQ(figure->Rect().width, 400);
    EXPECT_EQ(figure->Rect().height, 400);
    // The six decimals of the element read back as written.
    EXPECT_EQ(figure->Rect().rotation, 0.785398);
  }
}

TEST_F(XmlExchange, EllipseAndPolygonWriteAnEmptyGeometry) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<closedFigure>()> make;
  } cases[] = {
      {"cfEllip", [] { return std::make_unique<cfEllip>(kRect(SPoint(0, 0), 300, 200, 0.0)); }},
      {"cfPolyg",
       [] {
         // These three points form a triangle, yet the document must equal the one the 300 by 200
         // ellipse writes, so neither the points nor the size are in it.
         SPointArray points;
         points.Add(SPoint(0, 0));
         points.Add(SPoint(100, 0));
         points.Add(SPoint(0, 100));
         return cfPolyg::FromPoints(points);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(c.make());
    const std::string written = Written(shape);
    ExpectGolden(written, "empty-geometry.xml");
    kCfWrap read;
    // An empty geometry is no error: the read succeeds and leaves the wrapper without a figure, so
    // code that uses Figure() after a read has to expect null.
    ASSERT_TRUE(ReadInto(read, written));
    EXPECT_EQ(read.Figure(), nullptr);
  }
}

TEST_F(XmlExchange, PropertiesAreNamedByTheTableAndUnnamedOnesAreNotRestored) {
  kCfWrap bare(SPoint(0, 0), 10, 10);
  // A shape without stored properties leaves the whole list element out instead of writing an
  // empty one.
  EXPECT_EQ(Written(bare).find("ShapePropertyList"), std::string::npos);

  kCfWrap shape(SPoint(0, 0), 10, 10);
  shape.SetProperty(kShape::kPropName, L"Door");
  shape.SetProperty(kShape::kPropClass, L"Opening");
  shape.SetProperty(kShape::kPropRowKey, L"1.2");
  const std::string written = Written(shape);
  ExpectGolden(written, "properties.xml");

  kCfWrap read(SPoint(0, 0), 10, 10);
  // This property is not in the document. It must still be there after the read, which shows that
  // properties are merged into the stored ones, unlike a layer's members, which are replaced.
  read.SetProperty(kShape::kPropSubclass, L"kept");
  ASSERT_TRUE(ReadInto(read, written));
  EXPECT_EQ(read.Qry_StoredProperty(kShape::kPropName), L"Door");
  EXPECT_EQ(read.Qry_StoredProperty(kShape::kPropClass), L"Opening");
  // The row key was set on the written shape but belongs to the properties without a name in the
  // table, so the reader has nothing to restore it by and it stays empty.
  EXPECT_EQ(read.Qry_StoredProperty(kShape::kPropRowKey), L"");
  EXPECT_EQ(read.Qry_StoredProperty(kShape::kPropSubclass), L"kept");
}

TEST_F(XmlExchange, TerminatorOfStyleZeroIsEmptyAndKeepsItsValues) {
  kLnWrap plain(olLn(SPoint(0, 0), SPoint(100, 0)));
  const std::string written = Written(plain);
  ExpectGolden(written, "line.xml");

  kLnWrap read(olLn(SPoint(0, 0), SPoint(100, 0)));
  // The target gets an arrow of size 40 before a document with an empty terminator is read into
  // it. Both values must survive: an empty terminator means no change, not a reset to style zero.
  read.Terminator().kind = lnTerm::kArrow;
  read.Terminator().size = 40;
  ASSERT_TRUE(ReadInto(read, written));
  EXPECT_EQ(read.Terminator().kind, lnTerm::kArrow);
  EXPECT_EQ(read.Terminator().size, 40);

  // The second half uses a terminator with a style, so its values are written. The ratio of 1.5
  // has an exact binary form and passes through decimal text without loss, which lets the test
  // compare it with plain equality.
  kLnWrap arrow(std::make_unique<olArc>(SPoint(0, 0), SPoint(200, 0), olArc::kCounterClockwise,
                                        SPoint(100, 0)));
  arrow.Terminator().kind = lnTerm::kArrowBarbed;
  arrow.Terminator().size = 60;
  arrow.Terminator().ratio = 1.5;
  arrow.Terminator().baseSize = 55;
  const auto copy = RoundTrip(arrow);
  EXPECT_EQ(copy->Terminator().kind, lnTerm::kArrowBarbed);
  EXPECT_EQ(copy->Terminator().size, 60);
  EXPECT_EQ(copy->Terminator().ratio, 1.5);
  EXPECT_EQ(copy->Terminator().baseSize, 55);
  EXPECT_EQ(test::WriteObjectRecord(*copy), test::WriteObjectRecord(arrow));
}

TEST_F(XmlExchange, MembersOfUnknownOrForeignClassesAreSkipped) {
  // Of the five entries two survive. The first names an unregistered class, the second a
  // registered figure that is no shape, and the third is empty. The rectangle with id 7 keeps its
  // id. The one with id 0 gets a new one counted from MaxShapeId, 9 + 1 = 10, and not from the
  // highest id present, which would give 8.
  const std::string document =
      "<kLayer><ShapeCore><Id>4</Id></ShapeCore><LayerCore><Name>L</Name>"
      "<ShapeList MaxShapeId=\"9\">"
      "<Shape><kNoSuchShape><ShapeCore><Id>1</Id></ShapeCore></kNoSuchShape></Shape>"
      "<Shape><cfRect><ShapeCore><Id>2</Id></ShapeCore></cfRect></Shape>"
      "<Shape/>"
      "<Shape><kCfWrap><ShapeCore><Id>7</Id></ShapeCore></kCfWrap></Shape>"
      "<Shape><kCfWrap><ShapeCore><Id>0</Id></ShapeCore></kCfWrap></Shape>"
      "</ShapeList></LayerCore></kLayer>";
  kLayer read;
  ASSERT_TRUE(ReadInto(read, document));
  EXPECT_EQ(read.GetId(), 4);
  const auto members = read.Manager().Members();
  // The two survivors have only a ShapeCore. A member without its ClosedCore thus still joins the
  // list, although a rectangle read as the root is refused for the same gap in
  // MissingStructuralElementsChangeNothing.
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]->GetId(), 7);
  // A member without an id gets the next one.
  EXPECT_EQ(members[1]->GetId(), 10);
}

TEST_F(XmlExchange, MissingStructuralElementsChangeNothing) {
  // Each case is named after the element its document lacks. The first one does carry flags in a
  // ClosedCore, but they must not be taken once the ShapeCore is found missing. The last one
  // repeats the name the layer already has, so the record stays equal whether or not the name was
  // read before the list was missed.
  const struct {
    const char* name;
    std::function<std::unique_ptr<kShape>()> make;
    const char* document;
  } cases[] = {
      {"ShapeCore", [] { return std::make_unique<kCfWrap>(SPoint(5, 5), 10, 20); },
       "<kCfWrap><ClosedCore><Flags>3</Flags><Geometry/></ClosedCore></kCfWrap>"},
      {"ClosedCore", [] { return std::make_unique<kCfWrap>(SPoint(5, 5), 10, 20); },
       "<kCfWrap><ShapeCore/><Closed/></kCfWrap>"},
      {"LinearCore", [] { return Line(); }, "<kLnWrap><ShapeCore/></kLnWrap>"},
      {"LayerCore", [] { return std::make_unique<kLayer>(L"Main"); },
       "<kLayer><ShapeCore/></kLayer>"},
      {"ShapeList", [] { return std::make_unique<kLayer>(L"Main"); },
       "<kLayer><ShapeCore/><LayerCore><Name>Main</Name></LayerCore></kLayer>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kShape> shape = c.make();
    // The layers get a member so that a list emptied by a refused read would show in the record.
    if (auto* layer = dynamic_cast<kLayer*>(shape.get())) layer->AddShape(Line(), 0);
    const auto before = test::WriteObjectRecord(*shape);
    EXPECT_FALSE(ReadInto(*shape, c.document));
    EXPECT_EQ(test::WriteObjectRecord(*shape), before);
  }
}

TEST_F(XmlExchange, FormItemsWriteTheirCoresAndStoreTheSameRecords) {
  const kRect rect(SPoint(50, 60), 200, 80, 0.0);
  const struct {
    const char* core;
    std::function<std::unique_ptr<formItem>()> make;
  } cases[] = {
      {"fiTextCore", [&] { return std::make_unique<fiText>(rect, L"A"); }},
      {"fiRichTextCore", [&] { return std::make_unique<fiRichText>(rect, L"B"); }},
      {"fiComboCore", [&] { return std::make_unique<fiCombo>(rect, L"C"); }},
      {"fiCBoxCore", [&] { return std::make_unique<fiCBox>(rect, L"D"); }},
      {"fiDrViewCore", [&] { return std::make_unique<fiDrView>(rect, L"E"); }},
      {"fiEvidLinkCore", [&] { return std::make_unique<fiEvidLink>(rect, L"F"); }},
      {"fiBtnCore", [&] { return std::make_unique<fiBtn>(rect, L"G"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.core);
    std::unique_ptr<formItem> item = c.make();
    // The flag is set on the written item and cleared on its clone below, which makes it the one
    // difference that reading has to make good.
    item->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
    const std::string written = Written(*item);
    const std::string order[] = {"<ShapeCore>", "<ClosedCore>", "<formItemCore>",
                                 "<" + std::string(c.core) + ">"};
    // Each search starts where the previous element was found, so an element that stands before
    // its predecessor counts as not found. This checks the order of the cores, from the general to
    // the special, and not just their presence.
    std::size_t at = 0;
    for (const std::string& element : order) {
      const std::size_t found = written.find(element, at);
      ASSERT_NE(found, std::string::npos) << element << "\n" << written;
      at = found;
    }
    // Only the base type is known here, so RoundTrip would create the wrong class; cloning gives
    // an object of the item's own class. The clone brings rectangle and name along, so equal
    // records prove the flag was read and that nothing else was disturbed.
    std::unique_ptr<kShape> read = item->Clone(nullptr);
    read->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, false);
    ASSERT_TRUE(ReadInto(*read, written));
    EXPECT_EQ(test::WriteObjectRecord(*read), test::WriteObjectRecord(*item));
  }
}

TEST_F(XmlExchange, TextFieldDocumentIsTheGolden) {
  // The same field, with the same rectangle and name, is also a member in the layer test, so a
  // change to what a text field writes touches both text.xml and layer.xml.
  fiText text(kRect(SPoint(100, 200), 300, 100, 0.0), L"Name");
  ExpectGolden(Written(text), "text.xml");
}

}  // namespace
}  // namespace forms_xml_exchange_test
