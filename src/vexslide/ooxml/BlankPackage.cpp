// A blank presentation package written out in full.
#include "vexslide/ooxml/BlankPackage.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "vexslide/ooxml/ContentTypes.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Relationships.h"

namespace vex::ooxml {

namespace {

// Builds a small presentation package in memory from text: one theme, one master, one layout and
// the requested number of slides. Small helpers produce XML fragments, Master, Layout, Slide and
// Theme join them into whole parts, and BlankPackage stores the parts with their content types and
// relationships. The pieces depend on each other through ids: an r:id in a part's XML must equal
// an id in that part's relationships. The two public functions differ only in where the finished
// package goes.
constexpr const char* kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The leading space lets this follow an element name directly, as in "<p:sld" and then kNs.
constexpr const char* kNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
// A prefix that ends in a slash: with "slide" added it is the full relationship type. kType works
// likewise for content types and ends in a dot.
constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kType = "application/vnd.openxmlformats-officedocument.";

// The properties of the root group that opens each shape tree here. It takes shape id 1, so the
// placeholders start at 2.
constexpr const char* kGroupProps =
    "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
    "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/>"
    "<a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>";

// The pieces joined into one string, sized once (GCC 12 misreads long chains of operator+ on
// temporaries as out-of-bounds copies).
std::string Join(std::initializer_list<std::string_view> pieces) {
  // The pieces are views, often of temporary strings. Those live until the end of the calling
  // expression, which is long enough because the result is a copy.
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string joined;
  joined.reserve(size);
  for (const std::string_view piece : pieces) joined += piece;
  return joined;
}

// The order is x, y, width, height in EMU, 914400 to the inch: {914400, 0, 1828800, 457200} is a
// box one inch from the left, two inches wide and half an inch high.
std::string Box(const long (&box)[4]) {
  return "<a:xfrm><a:off x=\"" + std::to_string(box[0]) + "\" y=\"" + std::to_string(box[1]) +
         "\"/><a:ext cx=\"" + std::to_string(box[2]) + "\" cy=\"" + std::to_string(box[3]) +
         "\"/></a:xfrm>";
}

// The arguments go into the XML unescaped, so name and text must hold no markup characters, while
// ph and spPr are complete elements.
std::string Placeholder(int id, const std::string& name, const std::string& ph,
                        const std::string& spPr, const std::string& text) {
  // A text body needs at least one paragraph, so empty text still gives one, holding only its end
  // properties.
  const std::string paragraph =
      text.empty() ? "<a:p><a:endParaRPr lang=\"en-US\"/></a:p>"
                   : "<a:p><a:r><a:rPr lang=\"en-US\"/><a:t>" + text + "</a:t></a:r></a:p>";
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + name +
         "\"/><p:cNvSpPr><a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr>" + ph +
         "</p:nvPr></p:nvSpPr>" + spPr + "<p:txBody><a:bodyPr/><a:lstStyle/>" + paragraph +
         "</p:txBody></p:sp>";
}

std::string Shape(const long (&box)[4]) {
  return "<p:spPr>" + Box(box) + "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr>";
}

// The master gives both placeholders a box and a text of their own, for the layout and the slides
// to inherit. Its layout list names rId1, which must stay the layout in the master's
// relationships, and the layout id 2147483649 must differ from the master id 2147483648 in the
// presentation part. Font sizes are in hundredths of a point, so 4400 is 44 points.
std::string Master() {
  return Join(
      {kDecl, "<p:sldMaster", kNs, "><p:cSld><p:bg><p:bgRef idx=\"1001\">",
       "<a:schemeClr val=\"bg1\"/></p:bgRef></p:bg><p:spTree>", kGroupProps,
       Placeholder(2, "Title Placeholder 1", "<p:ph type=\"title\"/>", Shape(kMasterTitleEmu),
                   "Master title"),
       Placeholder(3, "Text Placeholder 2", "<p:ph type=\"body\" idx=\"1\"/>",
                   Shape(kLayoutBodyEmu), "Master text"),
       "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" "
       "accent1=\"accent1\" accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" "
       "accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>"
       "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/></p:sldLayoutIdLst>"
       "<p:txStyles><p:titleStyle><a:lvl1pPr><a:defRPr sz=\"4400\"/></a:lvl1pPr></p:titleStyle>"
       "<p:bodyStyle><a:lvl1pPr><a:defRPr sz=\"3200\"/></a:lvl1pPr></p:bodyStyle>"
       "<p:otherStyle><a:lvl1pPr><a:defRPr sz=\"1800\"/></a:lvl1pPr></p:otherStyle>"
       "</p:txStyles></p:sldMaster>"});
}

// The title has empty shape properties and so takes its box from the master's title. The content
// placeholder brings its own box, and its idx of 1 is what a slide's placeholder is matched by.
std::string Layout() {
  return Join(
      {kDecl, "<p:sldLayout", kNs,
       " type=\"obj\" preserve=\"1\"><p:cSld name=\"Title and Content\"><p:spTree>", kGroupProps,
       Placeholder(2, "Title 1", "<p:ph type=\"title\"/>", "<p:spPr/>", ""),
       Placeholder(3, "Content Placeholder 2", "<p:ph idx=\"1\"/>", Shape(kLayoutBodyEmu), ""),
       "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>"});
}

// Both placeholders leave their shape properties empty, so their positions come from the layout,
// and for the title from the master behind it. The type and idx values must agree with the
// layout's for that to work.
std::string Slide() {
  return Join({kDecl, "<p:sld", kNs, "><p:cSld><p:spTree>", kGroupProps,
               Placeholder(2, "Title 1", "<p:ph type=\"title\"/>", "<p:spPr/>", ""),
               Placeholder(3, "Content Placeholder 2", "<p:ph idx=\"1\"/>", "<p:spPr/>", ""),
               "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>"});
}

// The name serves as both the opening and the closing tag, and rgb is six hex digits without a
// number sign: dk2 with 1F497D gives an a:dk2 element around that colour.
std::string Colour(const char* name, const char* rgb) {
  return std::string("<a:") + name + "><a:srgbClr val=\"" + rgb + "\"/></a:" + name + ">";
}

std::string Theme() {
  const std::string fonts =
      "<a:latin typeface=\"Liberation Sans\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>";
  // phClr stands for the colour that a shape supplies when it refers to the style.
  const std::string solid = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
  // The width is in EMU, 12700 to the point, so 9525 is a line of 0.75 points.
  const std::string line = Join({"<a:ln w=\"9525\">", solid, "</a:ln>"});
  const std::string effect = "<a:effectStyle><a:effectLst/></a:effectStyle>";
  // The schema fixes the order of the colours: dk1 and lt1, written below as system colours, come
  // first, then these from dk2 to folHlink.
  const std::string colours =
      Join({Colour("dk2", "1F497D"), Colour("lt2", "EEECE1"), Colour("accent1", "4F81BD"),
            Colour("accent2", "C0504D"), Colour("accent3", "9BBB59"), Colour("accent4", "8064A2"),
            Colour("accent5", "4BACC6"), Colour("accent6", "F79646"), Colour("hlink", "0000FF"),
            Colour("folHlink", "800080")});
  // The format scheme requires at least three entries in each of its style lists, so one plain
  // style is repeated three times.
  const std::string fills = Join({solid, solid, solid});
  const std::string lines = Join({line, line, line});
  const std::string effects = Join({effect, effect, effect});
  return Join({kDecl,
               "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
               "name=\"Blank\"><a:themeElements><a:clrScheme name=\"Blank\">"
               "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
               "<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1>",
               colours, "</a:clrScheme><a:fontScheme name=\"Blank\"><a:majorFont>", fonts,
               "</a:majorFont><a:minorFont>", fonts,
               "</a:minorFont></a:fontScheme><a:fmtScheme name=\"Blank\"><a:fillStyleLst>", fills,
               "</a:fillStyleLst><a:lnStyleLst>", lines, "</a:lnStyleLst><a:effectStyleLst>",
               effects, "</a:effectStyleLst><a:bgFillStyleLst>", fills,
               "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>"});
}

// With slides at 0 or below the loop does not run and the slide list element is left out of the
// presentation part altogether.
Package BlankPackage(int slides) {
  Package package;
  // The defaults go by file extension, and a part that is more than plain XML needs an override by
  // its path. The types are serialized only after the loop, because each slide adds an override.
  ContentTypes types;
  types.SetDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
  types.SetDefault("xml", "application/xml");
  types.SetOverride("ppt/presentation.xml", Join({kType, "presentationml.presentation.main+xml"}));
  types.SetOverride("ppt/slideMasters/slideMaster1.xml",
                    Join({kType, "presentationml.slideMaster+xml"}));
  types.SetOverride("ppt/slideLayouts/slideLayout1.xml",
                    Join({kType, "presentationml.slideLayout+xml"}));
  types.SetOverride("ppt/theme/theme1.xml", Join({kType, "theme+xml"}));

  Relationships root;
  // Targets are relative to the folder of the part that owns the relationships: this one starts at
  // the package root, those of the presentation at ppt.
  root.AddWithId("rId1", Join({kRel, "officeDocument"}), "ppt/presentation.xml");
  Relationships presentation;
  presentation.AddWithId("rId1", Join({kRel, "slideMaster"}), "slideMasters/slideMaster1.xml");
  presentation.AddWithId("rId2", Join({kRel, "theme"}), "theme/theme1.xml");
  std::string slideList;
  for (int i = 1; i <= slides; ++i) {
    const std::string part = "slides/slide" + std::to_string(i) + ".xml";
    // rId1 and rId2 belong to the master and the theme, so slide 1 gets rId3 and slide 2 gets
    // rId4.
    const std::string id = "rId" + std::to_string(i + 2);
    // The same part name is used bare here, relative to ppt, and with "ppt/" in front for the
    // content type and the stored part.
    presentation.AddWithId(id, Join({kRel, "slide"}), part);
    types.SetOverride("ppt/" + part, Join({kType, "presentationml.slide+xml"}));
    package.Put("ppt/" + part, Slide());
    Relationships slideRels;
    slideRels.AddWithId("rId1", Join({kRel, "slideLayout"}), "../slideLayouts/slideLayout1.xml");
    package.Put("ppt/slides/_rels/slide" + std::to_string(i) + ".xml.rels", slideRels.Serialize());
    // Slide ids must be at least 256, so slide 1 gets 256 and slide 2 gets 257. The r:id repeats
    // the relationship id added above.
    slideList += "<p:sldId id=\"" + std::to_string(255 + i) + "\" r:id=\"" + id + "\"/>";
  }
  Relationships master;
  // This rId1 is the one that the layout list in Master names. The theme below is found by its
  // relationship type, as no XML here refers to its id.
  master.AddWithId("rId1", Join({kRel, "slideLayout"}), "../slideLayouts/slideLayout1.xml");
  master.AddWithId("rId2", Join({kRel, "theme"}), "../theme/theme1.xml");
  Relationships layout;
  // The layout points back to its master, so the two refer to each other.
  layout.AddWithId("rId1", Join({kRel, "slideMaster"}), "../slideMasters/slideMaster1.xml");

  package.Put("[Content_Types].xml", types.Serialize());
  package.Put("_rels/.rels", root.Serialize());
  package.Put(
      "ppt/presentation.xml",
      Join({kDecl, "<p:presentation", kNs,
            "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/>"
            "</p:sldMasterIdLst>",
            slides > 0 ? Join({"<p:sldIdLst>", slideList, "</p:sldIdLst>"}) : "", "<p:sldSz cx=\"",
            std::to_string(kBlankWidthEmu), "\" cy=\"", std::to_string(kBlankHeightEmu),
            "\" type=\"screen4x3\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/>"
            "</p:presentation>"}));
  package.Put("ppt/_rels/presentation.xml.rels", presentation.Serialize());
  package.Put("ppt/slideMasters/slideMaster1.xml", Master());
  package.Put("ppt/slideMasters/_rels/slideMaster1.xml.rels", master.Serialize());
  package.Put("ppt/slideLayouts/slideLayout1.xml", Layout());
  package.Put("ppt/slideLayouts/_rels/slideLayout1.xml.rels", layout.Serialize());
  package.Put("ppt/theme/theme1.xml", Theme());
  return package;
}

}  // namespace

// Each call builds a new package, so nothing is shared between calls.
std::string BlankPackageBytes(int slides) { return BlankPackage(slides).SaveToMemory(); }

void WriteBlankPackage(std::wstring_view path, int slides) { BlankPackage(slides).Save(path); }

}  // namespace vex::ooxml
