// The program vexslide with the shipped diagram, photo and video templates: a diagram whose two
// hotspots lead to two of three photos, and a video, give one slide per item named by its GUID;
// in the saved package each hotspot jumps to its photo's slide and that slide's return button
// jumps back, the clip is embedded and played on entry, the package checks pass, and LibreOffice
// shows the diagram under a band in the colour tagged for its classification.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Relationships.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/support/FileBytes.h"
#include "vexslide/support/GeneratorProcess.h"
#include "vexslide/support/JobWriter.h"
#include "vexslide/support/TestImages.h"
#include "TestTreePaths.h"

namespace vexslide_run_pictures_run_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSlideJump = "ppaction://hlinksldjump";
constexpr const char* kVideoRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/video";
constexpr const char* kMediaRel = "http://schemas.microsoft.com/office/2007/relationships/media";
const test::Rgb kSecretBand{200, 16, 46};  // FrameColorSECRET of Diagram.pptx

const std::wstring kPhotoGuids[] = {L"0b6f1c52-photo-one", L"7d0e93aa-photo-two",
                                    L"c41f7e08-photo-three"};
const std::wstring kVideoGuid = L"e5a2d9c3-video-one";
const fs::path kClip = PYR_SOURCE_TREE "/tests/fixtures/vexslide/media/clip.mp4";

// The saved package read back as XML: its slides in deck order with their names and ids, and
// where a relationship of a slide leads.
class SavedDeck {
 public:
  struct SlidePart {
    std::string part;  // "ppt/slides/slide3.xml"
    std::string name;  // the slide's name
    std::string id;    // its slide id
    pugi::xml_document xml;
  };

  explicit SavedDeck(const std::wstring& path) : package_(vex::ooxml::Package::Open(path)) {
    pugi::xml_document presentation;
    Parse(presentation, "ppt/presentation.xml");
    for (pugi::xml_node sldId : presentation.child("p:presentation").child("p:sldIdLst")) {
      auto slide = std::make_unique<SlidePart>();
      slide->part = Target("ppt/presentation.xml", sldId.attribute("r:id").value()).target;
      slide->id = sldId.attribute("id").value();
      Parse(slide->xml, slide->part);
      slide->name = slide->xml.child("p:sld").child("p:cSld").attribute("name").value();
      slides_.push_back(std::move(slide));
    }
  }

  struct Relationship {
    std::string type;
    std::string target;  // the part's name; empty when the id names nothing
  };
  // The relationship of the part (from its .rels part) with the id.
  Relationship Target(const std::string& part, const std::string& id) const {
    using vex::ooxml::Relationships;
    const Relationships rels =
        Relationships::Parse(package_.Bytes(Relationships::RelsPartOf(part)));
    const vex::ooxml::Relationship* rel = rels.Find(id);
    if (rel == nullptr) return {};
    return {rel->type, Relationships::Resolve(part, rel->target)};
  }

  // The slide part a click on the shape jumps to; empty when it jumps nowhere.
  std::string JumpOf(const SlidePart& slide, pugi::xml_node shape) const {
    const pugi::xml_node click = shape.child("p:nvSpPr").child("p:cNvPr").child("a:hlinkClick");
    if (std::string(click.attribute("action").value()) != kSlideJump) return {};
    return Target(slide.part, click.attribute("r:id").value()).target;
  }

  const std::vector<std::unique_ptr<SlidePart>>& Slides() const { return slides_; }
  const std::string& Bytes(const std::string& part) const { return package_.Bytes(part); }
  bool Has(const std::string& part) const { return package_.Has(part); }

 private:
  void Parse(pugi::xml_document& doc, const std::string& part) const {
    const std::string& bytes = package_.Bytes(part);
    EXPECT_TRUE(doc.load_buffer(bytes.data(), bytes.size())) << part;
  }

  vex::ooxml::Package package_;
  std::vector<std::unique_ptr<SlidePart>> slides_;
};

// The shape of the slide's tree with the name; an empty node when there is none.
pugi::xml_node ShapeNamed(const SavedDeck::SlidePart& slide, const char* name) {
  for (pugi::xml_node shape : slide.xml.child("p:sld").child("p:cSld").child("p:spTree")) {
    const pugi::xml_node nv = shape.first_child().child("p:cNvPr");
    if (std::string(nv.attribute("name").value()) == name) return shape;
  }
  return {};
}

// The shape's text, its runs joined.
std::string TextOf(pugi::xml_node shape) {
  std::string text;
  for (pugi::xpath_node run : shape.select_nodes(".//a:t")) text += run.node().text().get();
  return text;
}

class PicturesRunTest : public ::testing::Test {
 protected:
  test::TempTree tree;
  std::wstring job = tree.Path("job.ini");
  std::wstring out = tree.Path("deck.pptx");

  // The diagram links the first two photos; the third photo and the video stand alone.
  void WriteJob() {
    const fs::path diagram = tree.Root() / "scene.png";
    ASSERT_TRUE(test::MakeTestImage(diagram, 800, 500, "gray70", "gradient"));
    const char* colours[] = {"steelblue", "olivedrab", "sienna"};
    const wchar_t* classes[] = {L"RESTRICTED", L"CONFIDENTIAL", L"UNCLASSIFIED"};
    const wchar_t* captions[] = {L"Kitchen door", L"Cellar stairs", L"Garden gate"};

    test::JobWriter writer(job);
    writer.Set(L"HostApp", L"StringFile", tree.Path("strings.ini"))
        .Set(L"HostApp", L"DKVFileName", out)
        .Set(L"counts", L"customImages", L"0");
    writer.FormItem(1, {.name = L"SlideSelector", .value = L"Diagram.pptx"})
        .FormItem(2, {.name = L"SceneTitle", .value = L"Harbour scene"})
        .FormItem(3, {.name = L"SceneDiagram", .type = L"fiDrView", .links = {L"Diagram1"}});
    writer.Diagram(
        1, {.path = fw::FromPosixPath(diagram),
            .width = 800,
            .height = 500,
            .classification = L"SECRET",
            .links = {{kPhotoGuids[0], 100, 100, 300, 250}, {kPhotoGuids[1], 450, 250, 700, 450}}});
    for (int i = 0; i < 3; ++i) {
      const fs::path photo = tree.Root() / ("photo" + std::to_string(i + 1) + ".jpg");
      ASSERT_TRUE(test::MakeTestImage(photo, 640, 480, colours[i]));
      writer.Photo(i + 1, {.path = fw::FromPosixPath(photo),
                           .width = 640,
                           .height = 480,
                           .name = L"Photo " + std::to_wstring(i + 1),
                           .guid = kPhotoGuids[i],
                           .classificationMetaitem = L"PhotoSecurityClass",
                           .metaItems = {{.name = L"SlideSelector", .text = L"Photo.pptx"},
                                         {.name = L"PhotoSecurityClass", .text = classes[i]},
                                         {.name = L"Caption", .text = captions[i]}}});
    }
    writer.Video(1, {.path = fw::FromPosixPath(kClip),
                     .name = L"video",
                     .guid = kVideoGuid,
                     .metaItems = {{.name = L"SlideSelector", .text = L"Video.pptx"},
                                   {.name = L"Caption", .text = L"Harbour walk"}}});
  }

  int Run() {
    const std::string parameters = fw::WideToUtf8(out) + "|" + fw::WideToUtf8(job) + "|" +
                                   fs::path(PYR_PPT_TEMPLATES).string();
    return test::RunGenerator(PYR_VEXSLIDE_EXE, parameters, tree.Root() / "stderr.txt");
  }
};

TEST_F(PicturesRunTest, DiagramPhotosAndVideoAreLinkedEmbeddedAndShown) {
  const std::string missing = test::MissingDeckTool();
  PYR_REQUIRE(missing.empty(), missing);
  PYR_REQUIRE_TOOL(pdftoppm, "pdftoppm");
  // The pictures are made by gm, measured by identify and sampled by convert.
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(identify, "identify");
  PYR_REQUIRE_TOOL(convert, "convert");
  WriteJob();
  const int status = Run();
  const std::string log = test::ReadAll(tree.Root() / "tmp_job.log");
  SCOPED_TRACE("run log:\n" + log);
  ASSERT_EQ(status, 0) << test::ReadAll(tree.Root() / "stderr.txt");
  std::istringstream logLines(log);
  for (std::string line; std::getline(logLines, line);) {
    for (const char* step :
         {"AddDiagram", "AddPhotoToSlide", "AddPhotoToDKV", "AddVideoToDKV", "AddVideoToSlide",
          "UpdateShape", "FinishPresentation", "Could not find template"}) {
      EXPECT_EQ(line.find(step), std::string::npos) << line;
    }
  }

  // The diagram slide, then one slide per photo and the video's, named by their GUIDs.
  const SavedDeck deck(out);
  const auto& slides = deck.Slides();
  ASSERT_EQ(slides.size(), 5u);
  const SavedDeck::SlidePart& diagram = *slides[0];
  EXPECT_EQ(diagram.name, "LinkSlide" + diagram.id);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slides[1 + i]->name, fw::WideToUtf8(kPhotoGuids[i]));
  EXPECT_EQ(slides[4]->name, fw::WideToUtf8(kVideoGuid));

  // Two hotspots, the left one to the first photo, the other to the second.
  struct Hotspot {
    long long left;
    std::string jump;
  };
  std::vector<Hotspot> hotspots;
  for (pugi::xml_node shape : diagram.xml.child("p:sld").child("p:cSld").child("p:spTree")) {
    const std::string jump = deck.JumpOf(diagram, shape);
    if (jump.empty()) continue;
    hotspots.push_back(
        {shape.child("p:spPr").child("a:xfrm").child("a:off").attribute("x").as_llong(), jump});
  }
  ASSERT_EQ(hotspots.size(), 2u);
  std::sort(hotspots.begin(), hotspots.end(),
            [](const Hotspot& a, const Hotspot& b) { return a.left < b.left; });
  EXPECT_EQ(hotspots[0].jump, slides[1]->part);
  EXPECT_EQ(hotspots[1].jump, slides[2]->part);

  // The linked photos lead back to the diagram; what no hotspot reaches has no return button.
  struct Buttons {
    int slide;
    bool returns;
  };
  for (const Buttons& b :
       {Buttons{1, true}, Buttons{2, true}, Buttons{3, false}, Buttons{4, false}}) {
    const SavedDeck::SlidePart& slide = *slides[static_cast<std::size_t>(b.slide)];
    SCOPED_TRACE(slide.name);
    const pugi::xml_node back = ShapeNamed(slide, "ReturnToDiagram");
    if (b.returns) {
      ASSERT_TRUE(back);
      EXPECT_EQ(deck.JumpOf(slide, back), diagram.part);
      EXPECT_EQ(TextOf(back), "Return to slide  1");
    } else {
      EXPECT_FALSE(back);
    }
    for (const char* spare :
         {"ReturnBtn2", "ReturnBtn3", "ReturnBtn4", "ReturnBtn5", "ReturnBtn6"}) {
      EXPECT_FALSE(ShapeNamed(slide, spare)) << spare;
    }
  }

  // The clip is embedded: both relationships lead to one media part holding its bytes, and the
  // slide's timing plays the picture that carries it.
  const SavedDeck::SlidePart& video = *slides[4];
  pugi::xml_node media;
  for (pugi::xml_node pic : video.xml.child("p:sld").child("p:cSld").child("p:spTree")) {
    if (pic.child("p:nvPicPr").child("p:nvPr").child("a:videoFile")) media = pic;
  }
  ASSERT_TRUE(media) << "no picture with a video";
  const pugi::xml_node nvPr = media.child("p:nvPicPr").child("p:nvPr");
  const auto linked =
      deck.Target(video.part, nvPr.child("a:videoFile").attribute("r:link").value());
  EXPECT_EQ(linked.type, kVideoRel);
  const pugi::xml_node p14 = nvPr.child("p:extLst").find_node([](pugi::xml_node n) {
    return std::string(n.name()) == "p14:media";
  });
  ASSERT_TRUE(p14) << "no p14:media";
  const auto embedded = deck.Target(video.part, p14.attribute("r:embed").value());
  EXPECT_EQ(embedded.type, kMediaRel);
  EXPECT_EQ(embedded.target, linked.target);
  ASSERT_TRUE(deck.Has(embedded.target)) << embedded.target;
  EXPECT_EQ(deck.Bytes(embedded.target), test::ReadAll(kClip));
  const std::string spid = media.child("p:nvPicPr").child("p:cNvPr").attribute("id").value();
  const pugi::xpath_node play = video.xml.select_node(
      ("//p:timing//p:cTn[@presetClass='mediacall'][.//p:cmd[starts-with(@cmd,'playFrom')]"
       "//p:spTgt[@spid='" +
       spid + "']]")
          .c_str());
  EXPECT_TRUE(play) << "no play effect for shape " << spid;

  EXPECT_EQ(test::DeckProblems(out, tree), "");

  // LibreOffice shows the diagram slide with the band across the top of the diagram (the
  // placeholder's box starts at 36, 76 points) and the diagram below it.
  const fs::path pdf = test::ConvertWithLibreOffice(out, "pdf", "pdf", tree);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::PdfText(pdf);
  for (const char* shown : {"Harbour scene", "Kitchen door", "Cellar stairs", "Harbour walk"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
  }
  const fs::path page = tree.Root() / "diagram-page";
  const test::ToolResult drawn = test::RunTool({pdftoppm, "-f", "1", "-l", "1", "-r", "72", "-png",
                                                "-singlefile", pdf.string(), page.string()});
  ASSERT_EQ(drawn.status, 0) << drawn.out;
  const fs::path png = page.string() + ".png";
  ASSERT_EQ(test::IdentifySize(png), "720x540");
  for (const int x : {60, 150, 250}) {
    const auto band = test::PixelAt(png, x, 80);
    ASSERT_TRUE(band);
    EXPECT_TRUE(test::Near(*band, kSecretBand))
        << x << ": " << band->r << "," << band->g << "," << band->b;
  }
  const auto below = test::PixelAt(png, 150, 300);
  ASSERT_TRUE(below);
  EXPECT_FALSE(test::Near(*below, kSecretBand));
}

}  // namespace
}  // namespace vexslide_run_pictures_run_test
