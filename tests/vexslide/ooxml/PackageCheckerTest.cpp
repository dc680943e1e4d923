// The package checker script: a clean minimal deck passes, and each hand-made fault is reported
// with its line (and nothing else).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Package.h"
#include "TestTreePaths.h"

namespace vexslide_ooxml_package_checker_test {
namespace {

// Ends in a dot, so a kind is appended to it directly, while kRel below has no closing slash and
// Rel() adds one. Changing either ending breaks the strings built from it.
constexpr std::string_view kPml = "application/vnd.openxmlformats-officedocument.presentationml.";
constexpr std::string_view kRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The space closing each of the first two pieces keeps the attributes apart once the adjacent
// literals are joined.
constexpr std::string_view kNamespaces =
    R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")";

// The views need to stay valid only until the call returns, so callers may pass temporaries such
// as std::to_string(id).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// The body is placed unescaped between the tags, so it has to be ready-made markup, usually one or
// more Rel() results joined with +.
std::string Rels(std::string_view body) {
  return Cat(
      {R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)",
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)",
       body, "</Relationships>"});
}

// Rel("rId2", "image", "../media/image1.png") gives a Type ending in "/relationships/image". The
// target is relative to the folder of the part that owns the relationships, so from ppt/slides it
// means ppt/media/image1.png.
std::string Rel(std::string_view id, std::string_view kind, std::string_view target) {
  return Cat(
      {"<Relationship Id=\"", id, "\" Type=\"", kRel, "/", kind, "\" Target=\"", target, "\"/>"});
}

// Takes the part name without its leading slash and adds it here. Kind "slide" becomes a content
// type ending in "presentationml.slide+xml".
std::string Override(std::string_view part, std::string_view kind) {
  return Cat({"<Override PartName=\"/", part, "\" ContentType=\"", kPml, kind, "+xml\"/>"});
}

// A shape tree with shapes of the ids given.
std::string ShapeTree(std::initializer_list<int> ids) {
  std::string tree = "<p:cSld><p:spTree>";
  for (const int id : ids) {
    // The id attribute is written exactly as id="3", because the fault table finds shapes by that
    // text.
    tree.append(Cat({"<p:sp><p:nvSpPr><p:cNvPr id=\"", std::to_string(id),
                     "\" name=\"Shape\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr/></p:sp>"}));
  }
  return tree.append("</p:spTree></p:cSld>");
}

// The tag is given without its prefix, as in "sldMaster". The namespaces are declared on each
// root, so the a:, r: and p: prefixes in the body resolve when the part is parsed alone.
std::string Root(std::string_view tag, std::string_view body) {
  return Cat({"<p:", tag, " ", kNamespaces, ">", body, "</p:", tag, ">"});
}

// One slide, its layout and master, and a picture.
std::map<std::string, std::string> CleanParts() {
  // The r:id values in a part are looked up in that part's own .rels file: sldId 256 uses rId2,
  // which presentation.xml.rels leads to slides/slide1.xml. The faults below rest on these
  // numbers: 256 is the lowest slide id accepted, 2147483648 the lowest master id, and the layout
  // takes 2147483649 so as not to share the master's.
  return {
      {"[Content_Types].xml",
       R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
       R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
       R"(<Default Extension="xml" ContentType="application/xml"/>)"
       R"(<Default Extension="png" ContentType="image/png"/>)" +
           Override("ppt/presentation.xml", "presentation.main") +
           Override("ppt/slides/slide1.xml", "slide") +
           Override("ppt/slideLayouts/slideLayout1.xml", "slideLayout") +
           Override("ppt/slideMasters/slideMaster1.xml", "slideMaster") + "</Types>"},
      {"_rels/.rels", Rels(Rel("rId1", "officeDocument", "ppt/presentation.xml"))},
      {"ppt/presentation.xml",
       Root("presentation", R"(<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/>)"
                            R"(</p:sldMasterIdLst><p:sldIdLst><p:sldId id="256" r:id="rId2"/>)"
                            R"(</p:sldIdLst><p:sldSz cx="9144000" cy="6858000"/>)")},
      {"ppt/_rels/presentation.xml.rels",
       Rels(Rel("rId1", "slideMaster", "slideMasters/slideMaster1.xml") +
            Rel("rId2", "slide", "slides/slide1.xml"))},
      {"ppt/slideMasters/slideMaster1.xml",
       Root("sldMaster", ShapeTree({1, 2}) +
                             R"(<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/>)"
                             R"(</p:sldLayoutIdLst>)")},
      {"ppt/slideMasters/_rels/slideMaster1.xml.rels",
       Rels(Rel("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"))},
      {"ppt/slideLayouts/slideLayout1.xml", Root("sldLayout", ShapeTree({1, 2}))},
      {"ppt/slideLayouts/_rels/slideLayout1.xml.rels",
       Rels(Rel("rId1", "slideMaster", "../slideMasters/slideMaster1.xml"))},
      {"ppt/slides/slide1.xml", Root("sld", ShapeTree({1, 2, 3}))},
      {"ppt/slides/_rels/slide1.xml.rels",
       Rels(Rel("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml") +
            Rel("rId2", "image", "../media/image1.png"))},
      {"ppt/media/image1.png", std::string("\x89PNG\r\n\x1a\n", 8)},
  };
}

// The -1 stands until a run fills it in, so an unset result matches neither status the tests
// expect, 0 or 1.
struct CheckerRun {
  int status = -1;
  std::string out;
};

class PackageCheckerTest : public testing::Test {
 protected:
  // Writes the parts as a package and runs the checker on it.
  CheckerRun Check(const std::map<std::string, std::string>& parts) {
    // A new package is built for each call, so parts from an earlier call can't stay behind,
    // although the file is saved to the same deck.pptx each time.
    vex::ooxml::Package package;
    for (const auto& [name, bytes] : parts) package.Put(name, bytes);
    const std::wstring path = tree_.Path("deck.pptx");
    package.Save(path);
    const test::ToolResult result = test::RunTool(
        {python_, PYR_SOURCE_TREE "/tests/vexslide/check_package.py", fw::WideToUtf8(path)});
    return {result.status, result.out};
  }

  void SetUp() override {
    const std::string python = PYR_PYTHON3;
    // The import is tried with the same interpreter that later runs the script, so a missing
    // module shows up here and not as a puzzling checker result.
    PYR_REQUIRE(test::RunTool({python, "-c", "import lxml"}).status == 0,
                "python3-lxml is not installed");
    python_ = python;
  }

  test::TempTree tree_;
  std::string python_;
};

// The fault test depends on this one: it expects a single line per fault, which holds only while
// the unchanged parts give no output at all.
TEST_F(PackageCheckerTest, CleanPackagePasses) {
  const CheckerRun run = Check(CleanParts());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

// A fault made by replacing text in one part (or adding the part when from is empty).
struct Fault {
  // Only labels the failure messages; the checker never sees it.
  const char* name;
  const char* part;
  std::string_view from;
  std::string_view to;
  // The start of the one line the checker prints.
  std::string_view line;
};

// Each fault breaks one rule and leaves the others whole. The timing case, for example, reuses ids
// 1 and 2 on its p:cTn elements, which must not count as repeats of shapes 1 and 2; only spid 9 is
// to be reported, since the slide's shapes are 1 to 3.
TEST_F(PackageCheckerTest, EachFaultIsReported) {
  const Fault faults[] = {
      {"missing content type", "ppt/embeddings/data.bin", "", "data",
       "ppt/embeddings/data.bin: no content type"},
      {"dangling target", "ppt/slides/_rels/slide1.xml.rels", "image1.png", "image9.png",
       "ppt/slides/_rels/slide1.xml.rels: rId2 target ../media/image9.png does not exist"},
      {"repeated rId", "ppt/slides/_rels/slide1.xml.rels", "Id=\"rId2\"", "Id=\"rId1\"",
       "ppt/slides/_rels/slide1.xml.rels: repeated relationship id rId1"},
      {"repeated shape id", "ppt/slides/slide1.xml", "id=\"3\"", "id=\"2\"",
       "ppt/slides/slide1.xml: repeated shape id 2"},
      {"repeated shape id in a layout", "ppt/slideLayouts/slideLayout1.xml", "id=\"2\"", "id=\"1\"",
       "ppt/slideLayouts/slideLayout1.xml: repeated shape id 1"},
      {"repeated sldId", "ppt/presentation.xml", "</p:sldIdLst>",
       "<p:sldId id=\"256\" r:id=\"rId2\"/></p:sldIdLst>",
       "ppt/presentation.xml: repeated sldId id 256"},
      {"sldId below 256", "ppt/presentation.xml", "id=\"256\"", "id=\"255\"",
       "ppt/presentation.xml: sldId id 255 is below 256"},
      {"sldId of no slide", "ppt/presentation.xml", "r:id=\"rId2\"", "r:id=\"rId1\"",
       "ppt/presentation.xml: sldId r:id rId1 does not lead to a slide part"},
      {"sldMasterId below range", "ppt/presentation.xml", "id=\"2147483648\"", "id=\"2147483647\"",
       "ppt/presentation.xml: sldMasterId id 2147483647 is below 2147483648"},
      {"layout id of a master", "ppt/slideMasters/slideMaster1.xml", "id=\"2147483649\"",
       "id=\"2147483648\"",
       "ppt/slideMasters/slideMaster1.xml: sldLayoutId id 2147483648 is also a sldMasterId id"},
      {"timing aims at no shape", "ppt/slides/slide1.xml", "</p:cSld>",
       "</p:cSld><p:timing><p:tnLst><p:par><p:cTn id=\"1\"><p:childTnLst><p:set><p:cBhvr>"
       "<p:cTn id=\"2\"/><p:tgtEl><p:spTgt spid=\"9\"/></p:tgtEl></p:cBhvr></p:set>"
       "</p:childTnLst></p:cTn></p:par></p:tnLst></p:timing>",
       "ppt/slides/slide1.xml: timing aims at spid 9, no shape"},
      {"build aims at no shape", "ppt/slides/slide1.xml", "</p:cSld>",
       "</p:cSld><p:timing><p:bldLst><p:bldP spid=\"8\" grpId=\"0\"/></p:bldLst></p:timing>",
       "ppt/slides/slide1.xml: build aims at spid 8, no shape"},
      {"unparsable part", "ppt/slides/slide1.xml", "</p:sld>", "",
       "ppt/slides/slide1.xml: XML does not parse"},
  };
  for (const Fault& fault : faults) {
    // Starting from new clean parts keeps one fault from carrying over into the next run.
    std::map<std::string, std::string> parts = CleanParts();
    // Indexing creates an empty part when the name is absent, which is how ppt/embeddings/data.bin
    // gets into the package.
    std::string& text = parts[fault.part];
    if (!fault.from.empty()) {
      const std::size_t at = text.find(fault.from);
      // Stops the test when the clean parts no longer contain the text to replace; without a match
      // there is no valid position for the replace below.
      ASSERT_NE(at, std::string::npos) << fault.name;
      // Changes the first match only, so the searched text has to occur first at the place the
      // fault is meant for.
      text.replace(at, fault.from.size(), fault.to);
    } else {
      text = fault.to;
    }
    const CheckerRun run = Check(parts);
    EXPECT_EQ(run.status, 1) << fault.name;
    EXPECT_TRUE(run.out.starts_with(fault.line)) << fault.name << ":\n" << run.out;
    // The first newline must also be the last character, which means exactly one line. Empty
    // output would meet this too, as both sides wrap to npos, so it is the prefix check above that
    // rejects a silent checker.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << fault.name << ":\n" << run.out;
  }
}

}  // namespace
}  // namespace vexslide_ooxml_package_checker_test
