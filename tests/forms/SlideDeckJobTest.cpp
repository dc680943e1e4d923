// The slide-deck job file of a case: its sections as the generator reads them (the whole file
// against a golden with the temporary names masked, and read back by Python's configparser),
// and the cases at its edges.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <thread>
#include <string>
#include <vector>

#include "support/WaitingRasterizer.h"
#include "../document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/RowPageBuilder.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiText.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "fw/core/Folders.h"
#include "fw/core/IniFile.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/scale/Scale.h"
#include "model/cmd/SaveFilePrompt.h"
#include "settings/SettingKeysFiles.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "support/EnvVar.h"
#include "support/FormsetServicesStub.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace forms_slide_deck_job_test {
namespace {

// The letters matter: the rasterizer's reply and the briefing item name this GUID in lower case,
// while the golden has it in upper case in link1 and resolves it to Photo1. So the test holds
// matching without regard to case. The other GUIDs are digits throughout and could not show this.
constexpr const wchar_t* kPhotoGuid = L"{ABCDEF11-2222-3333-4444-555555555555}";
constexpr const wchar_t* kCustomGuid = L"{22222222-3333-4444-5555-666666666666}";
constexpr const wchar_t* kVideoGuid = L"{33333333-4444-5555-6666-777777777777}";
constexpr const wchar_t* kLogoGuid = L"{44444444-5555-6666-7777-888888888888}";
// The percent sign is the place Svg() fills with the comment that steers FakeRasterizer. The 800
// by 600 view box has the same 4:3 shape as the 2000 by 1500 the golden test expects to be
// requested.
constexpr const wchar_t* kSvg =
    L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 800 600\"><!--%--></svg>";

// Draws every diagram as a few bytes; the SVG's comment picks the answer: "broken" fails,
// "plain" answers no JSON, anything else the size and the markers of the reply.
class FakeRasterizer : public test::WaitingRasterizer {
 public:
  RasterizerResult RasterizeImage(const std::wstring& svg, std::vector<std::uint8_t>& bytes,
                                  const std::wstring& options, std::wstring& extra,
                                  std::wstring& error, const Progress& progress,
                                  int timeoutMs) override {
    // Recorded before the answer is chosen, so a diagram that fails still counts. The golden test
    // relies on this for its six requests against five drawn diagrams.
    requests.push_back(options);
    timeouts.push_back(timeoutMs);
    if (progress) progress();
    // On failure bytes and extra stay as the caller passed them; error alone is filled, and its
    // text must turn up in the log line the golden test counts.
    if (svg.find(L"broken") != std::wstring::npos) {
      error = L"page gone";
      return kRasterizerError;
    }
    // These three bytes are no readable picture, so a diagram's width and height in the job file
    // have to come from the reply in extra. With "drawn" there is no size to read, and the
    // golden's Sketch section has neither size, ratio nor links.
    bytes = {'P', 'N', 'G'};
    extra = svg.find(L"plain") != std::wstring::npos ? L"drawn" : reply;
    return kRasterizerOk;
  }

  // Empty until the fixture's SetUp fills it. It is the answer for every comment that contains
  // neither "broken" nor "plain".
  std::wstring reply;
  std::vector<std::wstring> requests;
  std::vector<int> timeouts;
};

// A form item of the case that answers the briefing with the item it is given.
class BriefingShape : public kShape {
 public:
  explicit BriefingShape(std::wstring markup) : markup_(std::move(markup)) {}
  int Ntfy_broadcast(const std::wstring& name, const std::wstring&,
                     kBroadcastResources* payload) override {
    // Other broadcasts reach this shape too, with or without a payload, so name, payload and
    // target document are checked before the markup goes in. The result is 0 either way.
    if (name == L"BRIEFING_ITEMS_GET" && payload != nullptr && payload->outputXml != nullptr) {
      static_cast<void>(payload->outputXml->AddChildSubDoc(markup_));
    }
    return 0;
  }
  // A clone carries the markup and nothing else; properties set on the original shape are not
  // copied.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext*) const override {
    return std::make_unique<BriefingShape>(markup_);
  }

 private:
  std::wstring markup_;
};

std::wstring Svg(const std::wstring& comment) {
  std::wstring svg = kSvg;
  // Replaces the first percent sign only, so a comment may contain one itself. Without the sign in
  // kSvg, find would give npos and replace would throw std::out_of_range.
  svg.replace(svg.find(L'%'), 1, comment);
  return svg;
}

// The job file's text (UTF-16LE after its mark) with the temporary folder and the GUIDs of
// temporary names masked; "no mark" when the file does not start with one.
std::string MaskedJob(const std::wstring& job, const std::wstring& tempFolder) {
  std::ifstream in(fw::ToPosixPath(job), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The two bytes are the UTF-16LE byte order mark. A shorter file is turned away first, and the
  // error text returned here can never equal the golden, so the comparison shows the reason.
  if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0) return "no mark";
  const std::wstring wide = fw::Utf16LeBytesToWide(std::string_view(bytes).substr(2));
  // The bytes are exactly the text's UTF-16LE.
  if (fw::WideToUtf16LeBytes(wide) != bytes.substr(2)) return "not UTF-16LE";
  std::string text = fw::WideToUtf8(wide);
  const std::string folder = fw::WideToUtf8(tempFolder);
  // The search goes on from the start of the replacement, which works because "<TMP>" does not
  // contain the folder. The folder must not be empty: an empty string is found at every position
  // and the loop would never end.
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
    text.replace(at, folder.size(), "<TMP>");
  }
  // Masked after the temporary folder, so that a temporary folder inside the program folder would
  // still come out as <TMP> and not as a path below <PGM>.
  const std::string program = fw::Folders::ProgramFolder().string();
  for (std::size_t at = text.find(program); at != std::string::npos; at = text.find(program, at)) {
    text.replace(at, program.size(), "<PGM>");
  }
  // Keeps the digits and masks the 36 characters of a GUID (32 hex digits and 4 dashes), so
  // "tmp!020000!" stays part of the golden. Lower-case hex digits would not match and would show
  // up as a difference.
  return std::regex_replace(text, std::regex("tmp!(\\d+)![0-9A-F-]{36}"), "tmp!$1!<GUID>");
}

// Checks the job file against itself, not against expected values. Strict mode raises on a
// repeated section or key, no interpolation leaves percent signs alone, and optionxform = str
// keeps the case of keys. Counts must equal the numbered sections or keys present: k[4:] of
// "linkcount" is "count", no number, so the counter does not count itself. Each LinkReference must
// name an existing section. It prints "ok" or one problem per line.
constexpr const char* kConfigCheck = R"PY(
import codecs, configparser, sys
with codecs.open(sys.argv[1], "r", "utf-16") as f:
    text = f.read()
ini = configparser.ConfigParser(interpolation=None, strict=True)
ini.optionxform = str
ini.read_string(text)
def count(prefix):
    return sum(1 for s in ini.sections() if s.startswith(prefix) and s[len(prefix):].isdigit())
c = ini["counts"]
problems = []
for key, prefix in (("diagrams", "Diagram"), ("photos", "Photo"),
                    ("customImages", "CustomImage"), ("videos", "Video")):
    if int(c[key]) != count(prefix):
        problems.append("%s %s for %d sections" % (key, c[key], count(prefix)))
if ini.has_section("FormText") and int(ini["FormText"]["ItemCount"]) != count("FormItem"):
    problems.append("FormText ItemCount")
for s in ini.sections():
    sec = ini[s]
    if s.startswith("Diagram") and "linkcount" in sec:
        links = sum(1 for k in sec if k.startswith("link") and k[4:].isdigit())
        if int(sec["linkcount"]) != links:
            problems.append(s + " linkcount")
    if "LinkReferenceCount" in sec:
        refs = [k for k in sec if k.startswith("LinkReference") and k[13:].isdigit()]
        if int(sec["LinkReferenceCount"]) != len(refs):
            problems.append(s + " LinkReferenceCount")
        for k in refs + (["LinkReference"] if "LinkReference" in sec else []):
            if not ini.has_section(sec[k]):
                problems.append(s + " " + k + " names no section")
    if "ItemCount" in sec and s.startswith(("Photo", "Video")):
        if int(sec["ItemCount"]) != sum(1 for k in sec if k.startswith("MetaItem")):
            problems.append(s + " ItemCount")
print("\n".join(problems) if problems else "ok")
)PY";

// Sets up a case document with a fake rasterizer and offers helpers that add diagrams, forms,
// briefing items and attachments to it. The helpers hand out plain pointers or references to
// objects that the document or the fixture owns; they must not be deleted or kept past the test.
class SlideDeckJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    CDravelinDoc::InstallModelHooks();
    InstallFormItems();
    // The tests look for these very texts: 7040 starts the failure message, with %1 replaced by
    // the path, 832 is the prompt's title, 7050 its extension and 7051 its filter name.
    test::InstallDocumentStrings({{7040, L"An error occurred writing to file %1"},
                                  {832, L"Export To PowerPoint"},
                                  {7050, L"pptx"},
                                  {7051, L"PowerPoint Documents"}});
    kDiagramRasterizer::Install(&rasterizer_);
    // The answered size differs from the requested 2000 by 1500 on purpose of the check: 2000 /
    // 1600 gives the golden's 1.250000, where the requested size would give 1.333333. Of the four
    // markers the golden keeps two as links: the photo with 10,20,30,40 and the video with
    // 0,0,5,0, its missing edges written as 0. The custom image and the unknown id give none.
    rasterizer_.reply = std::wstring(L"{\"actualImageSize\":{\"width\":2000,\"height\":1600},") +
                        L"\"attachmentPositions\":[{\"id\":\"" + fw::ToLower(kPhotoGuid) +
                        L"\",\"left\":10,\"top\":20,\"right\":30,\"bottom\":40},{\"id\":\"" +
                        kCustomGuid + L"\",\"left\":1},{\"id\":\"{nobody}\"},{\"id\":\"" +
                        kVideoGuid + L"\",\"right\":5}]}";
    doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    doc_.SetTitle(L"Crash 12.qtv");
  }
  // The installed pointer leads into this fixture, which dies with the test, so it has to be taken
  // back before then.
  void TearDown() override { kDiagramRasterizer::Install(nullptr); }

  kWrkBk& Workbook() { return *doc_.GetWorkbook(); }

  kDrawing* AddDiagram(const std::wstring& name, const std::wstring& comment,
                       const std::wstring& views = L"") {
    auto scene = std::make_unique<kDrawing>(name, kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    scene->SetProperty(19, L"Diagram of " + name);
    // Two views make three sections in the golden: Vehicle for the diagram itself, then Vehicle-1
    // and Vehicle-2 with the view keys 1 and 2. Without views the property stays unset and there
    // is one section.
    if (!views.empty()) scene->SetProperty(kDrawing::kPropDiagramViews, views);
    kParentResources none;
    scene->SetSvgText(none, Svg(comment));
    // Taken before the move; the workbook owns the scene from the next line on.
    kDrawing* raw = scene.get();
    Workbook().AppendScene(std::move(scene));
    return raw;
  }

  // The reference stays valid when more forms are added, since builders_ holds pointers and
  // growing it does not move the builders. No Row() is called here, so items stand at height 0
  // from x = 60 in steps of 110, with an empty row key.
  test::RowPageBuilder& AddForm(kWrkBk& workbook, const std::wstring& name, int kind = 1) {
    auto scene = std::make_unique<kDrawing>(name, kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    // This name, not the scene's own, is what the golden has as hostform: "Intake form" for the
    // scene "Intake".
    scene->SetProperty(kWrkBk::kPropNameInFormset, name + L" form");
    builders_.push_back(std::make_unique<test::RowPageBuilder>(*scene));
    workbook.AppendScene(std::move(scene));
    return *builders_.back();
  }

  static fiDrView* AddView(test::RowPageBuilder& form, const std::wstring& name,
                           const std::wstring& diagram) {
    auto* view = form.Add<fiDrView>(name);
    // The link is by scene name, so diagram must be the name given to AddDiagram. The form holding
    // the view becomes the diagram's hostform.
    view->SetProperty(formItem::kPropLinkScene, diagram);
    return view;
  }

  // The output number decides where an item lands, as the golden shows: 5 a FormItem section, 10 a
  // cover page header, 15 a cover page label and text, 20 a photo's description, 21 and 22 its
  // MetaItems, with 22 also giving the classification. 7 appears nowhere. The two cover page items
  // also carry the class "PptTitle".
  static fiText* AddBriefing(test::RowPageBuilder& form, const std::wstring& name, int output,
                             const std::wstring& label, const std::wstring& text,
                             const std::wstring& cls = L"") {
    auto* item = form.Add<fiText>(name, text);
    item->SetProperty(formItem::kPropBriefingOutput, std::to_wstring(output));
    item->SetProperty(formItem::kPropLabel, label);
    item->SetProperty(formItem::kPropClass, cls);
    return item;
  }

  // A picture of the size as a PNG file.
  std::wstring Picture(const std::string& name, int width, int height) {
    CISImageEx image;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a string. The path comes back even when a step failed.
    EXPECT_EQ(image.Allocate(width, height, 24), 0u);
    // Fills whole rows, padding included, by using the stride and not width times three bytes.
    std::memset(image.GetBits(), 0x80, image.GetRowStride() * height);
    const std::wstring path = tree_.Path(name);
    EXPECT_EQ(image.SaveToFile(path, CISImageEx::kKindPng), 0u);
    return path;
  }

  // An attachment workbook whose image page holds the picture; kind 0 lists it nowhere.
  kWrkBk* AddPicture(const std::wstring& guid, int kind, const std::wstring& file, int width,
                     int height, CDravelinDoc* owner = nullptr) {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    // Kind 0 leaves the property unset. That is how the golden's logo stays out of the photo and
    // custom image counts and still gets its [logo] section.
    if (kind != 0) workbook->SetPropertyInt(kWrkBk::kPropSceneType, kind);
    // Skips the opening brace, so the photo's page is called "Image ABCD", the name its section
    // has in the golden.
    auto page = std::make_unique<kDrawing>(L"Image " + guid.substr(1, 4), kScale{});
    page->SetPropertyInt(kWrkBk::kPropSceneType, 10);
    // The rectangle is given by its centre and y grows upward, so the picture's top left corner
    // lies at the origin: 1000 by 500 is centred at (500, -250).
    page->AddLayer(L"Image")->AddShape(
        std::make_unique<kImage>(file, kRect(SPoint(width / 2, -height / 2), width, height, 0.0)),
        0);
    workbook->AppendScene(std::move(page));
    kWrkBk* raw = workbook.get();
    CDravelinDoc& target = owner != nullptr ? *owner : doc_;
    // Inserting at the current count appends, which keeps attachments in the order of the calls.
    EXPECT_TRUE(target.Attachments().InsertAt(std::move(workbook), target.Attachments().Count()));
    return raw;
  }

  void AddVideo() {
    // The content need not be a film: the golden expects just a path ending in .mp4, a name and
    // the GUID for it.
    const std::wstring source = tree_.WriteFile("dash.mp4", "not really a film");
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, kVideoGuid);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, 11);
    kResult made = KRESULT(1, "test");
    workbook->AppendScene(std::make_unique<kStrmWrapDrawing>(L"dash.mp4", source, kScale{}, made));
    // ASSERT can be used as this returns nothing, but it leaves this helper alone; the calling
    // test goes on.
    ASSERT_TRUE(doc_.Attachments().InsertAt(std::move(workbook), doc_.Attachments().Count()));
  }

  // The case of the golden: two forms with diagram views, a photo with its briefing, a custom
  // image, a video, a logo and the cover and form texts.
  void BuildFullCase() {
    // The order of these diagrams shows in the section numbers: Site is 1, Vehicle with its two
    // views 2 to 4. Wreck fails and takes no number, so Sketch is 5 and diagrams=5.
    AddDiagram(L"Site", L"site");
    AddDiagram(L"Vehicle", L"vehicle", L"[{\"key\":1,\"name\":\"Front\"},{\"key\":2}]");
    AddDiagram(L"Wreck", L"broken");
    AddDiagram(L"Sketch", L"plain");
    test::RowPageBuilder& intake = AddForm(Workbook(), L"Intake");
    fiDrView* site = AddView(intake, L"Site view", L"Site");
    site->SetProperty(formItem::kPropBriefingOutput, L"5");
    site->SetProperty(formItem::kPropLabel, L"Scene");
    AddBriefing(intake, L"Title", 10, L"", L"Crash on Main St", L"PptTitle");
    // The line break is there to become "<br />" in the job file, where a value has to stay on one
    // line.
    AddBriefing(intake, L"Officer", 15, L"Officer", L"J. Smith\r\nBadge 7", L"PptTitle");
    AddBriefing(intake, L"Ignored", 7, L"Not", L"used");
    AddBriefing(intake, L"Weather", 5, L"Weather", L"Rain");
    // Covers what a plain text item lacks. LinkId in lower case must find Photo1, "vehicle-2" must
    // find Vehicle-2, which is Diagram4, and the link to Wreck must drop out because that diagram
    // has no section, leaving LinkReferenceCount=1. The accented letter in RichText tests the
    // 7-bit output.
    intake.Entry()->AddShape(
        std::make_unique<BriefingShape>(
            std::wstring(L"<Item Name=\"Narrative\" ItemType=\"fiRichText\" Label=\"Story\" "
                         L"Text=\"Two cars\" OutputType=\"5\" ClassificationCode=\"C\" "
                         L"ClassificationText=\"Confidential\" LinkId=\"") +
            fw::ToLower(kPhotoGuid) +
            L"\" RichText=\"{\\rtf1 caf\u00e9}\" Row=\"2\" TableName=\"Veh\">"
            L"<DgmLink>vehicle-2</DgmLink><DgmLink>Wreck</DgmLink></Item>"),
        0);
    test::RowPageBuilder& vehicle = AddForm(Workbook(), L"Vehicles");
    fiDrView* view = AddView(vehicle, L"Vehicle view", L"Vehicle");
    // The view shows one key, yet the golden has sections for the diagram and both its views, and
    // all three carry this view's classification.
    view->SetProperty(formItem::kPropViewKey, L"2");
    view->SetProperty(formItem::kPropClassification, L"Secret");
    view->SetProperty(formItem::kPropClassCode, L"S");
    AddView(vehicle, L"Wreck view", L"Wreck");
    AddView(vehicle, L"Sketch view", L"Sketch");

    // Larger than the golden's result on purpose of the check: 1000 by 500 comes out as 800 by 400
    // with its shape kept, while the 60 by 40 custom image keeps its size.
    kWrkBk* photo = AddPicture(kPhotoGuid, 10, Picture("photo.png", 1000, 500), 1000, 500);
    test::RowPageBuilder& metadata = AddForm(*photo, L"Image Metadata");
    AddBriefing(metadata, L"Description", 20, L"", L"Front\r\nleft");
    AddBriefing(metadata, L"Make", 21, L"Make", L"Ford");
    // With neither label nor text the item still counts as a MetaItem: its label falls back to the
    // name and Text2 is empty.
    AddBriefing(metadata, L"Empty", 21, L"", L"");
    AddBriefing(metadata, L"PhotoSecurityClass", 22, L"Class", L"Restricted");
    AddPicture(kCustomGuid, 12, Picture("custom.png", 60, 40), 60, 40);
    AddVideo();
    kWrkBk* logo = AddPicture(kLogoGuid, 0, Picture("logo.png", 30, 20), 30, 20);
    logo->SetProperty(kWrkBk::kPropName, L"*logo");
  }

  std::wstring TempFolder() { return environment_.Globals().GetTempFilesFolder(); }

  // The order of members matters. environment_ is built from tree_, so tree_ comes first, and
  // members go in reverse order, so the builders, which point into the document's layers, go
  // before doc_, and doc_ before the environment and the files.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  FakeRasterizer rasterizer_;
  CDravelinDoc doc_;
  std::vector<std::unique_ptr<test::RowPageBuilder>> builders_;
};

// Checked by hand against the case of BuildFullCase.
constexpr const char* kGolden = R"INI([HostApp]
ProgramFolder=<PGM>
StringFile=
DKVFileName=/decks/Crash 12.pptx

[counts]
diagrams=5
photos=1
customImages=1
videos=1

[logo]
width=30
height=20
path=<TMP>\tmp!020000!<GUID>.png

[Diagram1]
path=<TMP>\tmp!020000!<GUID>.png
name=Site
descrip=Diagram of Site
hostform=Intake form
width=2000
height=1600
whr=1.250000
linkcount=2
link1={ABCDEF11-2222-3333-4444-555555555555},10,20,30,40
link2={33333333-4444-5555-6666-777777777777},0,0,5,0

[Diagram2]
path=<TMP>\tmp!020000!<GUID>.png
name=Vehicle
descrip=Diagram of Vehicle
hostform=Vehicles form
classificationCode=S
classification=Secret
width=2000
height=1600
whr=1.250000
linkcount=2
link1={ABCDEF11-2222-3333-4444-555555555555},10,20,30,40
link2={33333333-4444-5555-6666-777777777777},0,0,5,0

[Diagram3]
path=<TMP>\tmp!020000!<GUID>.png
name=Vehicle-1
descrip=Diagram of Vehicle
hostform=Vehicles form
classificationCode=S
classification=Secret
width=2000
height=1600
whr=1.250000
linkcount=2
link1={ABCDEF11-2222-3333-4444-555555555555},10,20,30,40
link2={33333333-4444-5555-6666-777777777777},0,0,5,0

[Diagram4]
path=<TMP>\tmp!020000!<GUID>.png
name=Vehicle-2
descrip=Diagram of Vehicle
hostform=Vehicles form
classificationCode=S
classification=Secret
width=2000
height=1600
whr=1.250000
linkcount=2
link1={ABCDEF11-2222-3333-4444-555555555555},10,20,30,40
link2={33333333-4444-5555-6666-777777777777},0,0,5,0

[Diagram5]
path=<TMP>\tmp!020000!<GUID>.png
name=Sketch
descrip=Diagram of Sketch
hostform=Vehicles form

[Photo1]
width=800
height=400
path=<TMP>\tmp!020000!<GUID>.jpg
name=Image ABCD
guid={ABCDEF11-2222-3333-4444-555555555555}
descrip=Front<br />left
MetaItem1=Make
Type1=fiText
Label1=Make
Text1=Ford
MetaItem2=Empty
Type2=fiText
Label2=Empty
Text2=
MetaItem3=PhotoSecurityClass
Type3=fiText
Label3=Class
Text3=Restricted
classificationMetaitem=MetaItem3
classification=Restricted
ItemCount=3

[Video1]
path=<TMP>\tmp!020000!<GUID>.mp4
name=video
guid={33333333-4444-5555-6666-777777777777}

[CustomImage1]
width=60
height=40
path=<TMP>\tmp!020000!<GUID>.jpg
name=Image 2222
guid={22222222-3333-4444-5555-666666666666}

[CoverPage]
Header1=Crash on Main St
Label1=Officer
Text1=J. Smith<br />Badge 7
HeaderCount=1
ItemCount=1

[FormItem1]
Name=Site view
Value=
Type=fiDrView
Label=Scene
LinkReference1=Diagram1
LinkReferenceCount=1

[FormItem2]
Name=Weather
Value=Rain
Type=fiText
Label=Weather

[FormItem3]
Name=Narrative
Value=Two cars
Type=fiRichText
Label=Story
ClassificationCode=C
Classification=Confidential
LinkReference=Photo1
LinkReference1=Diagram4
LinkReferenceCount=1
DataPath=<TMP>\tmp!020000!<GUID>.rtf
Row=2
TableName=Veh

[FormText]
ItemCount=3
)INI";

TEST_F(SlideDeckJobTest, TheWholeCaseGivesTheGoldenJobFileThatConfigparserReads) {
  BuildFullCase();
  // Capturing starts after the case is built, so the count below covers the export alone.
  const test::LogCapture log;
  std::wstring job;
  std::wstring logo;
  std::wstring error;
  // The export succeeds although one diagram cannot be drawn; the failure is logged once and the
  // diagram left out.
  ASSERT_TRUE(doc_.ExportToLegacyIni(job, logo, error, L"/decks/Crash 12.pptx"))
      << fw::WideToUtf8(error);
  EXPECT_EQ(MaskedJob(job, TempFolder()), kGolden);
  EXPECT_FALSE(logo.empty());
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinDoc::ExportToLegacyIni",
                      "Could not export diagram to image page gone"),
            1);
  // Five images drawn and the wreck tried: 2000 by 1500 at 150 pixels, the view key only for
  // the keyed views.
  ASSERT_EQ(rasterizer_.requests.size(), 6u);
  for (const int timeout : rasterizer_.timeouts) EXPECT_EQ(timeout, 30000);
  // The index follows the order of drawing: 0 is Site, 1 Vehicle as a whole, 2 and 3 its views.
  // For the first two the key must be absent altogether, not just empty.
  const struct Request {
    std::size_t index;
    const wchar_t* viewKey;  // empty: none
  } requests[] = {{0, L""}, {1, L""}, {2, L"\"viewKey\":1"}, {3, L"\"viewKey\":2"}};
  for (const Request& r : requests) {
    const std::wstring& options = rasterizer_.requests[r.index];
    SCOPED_TRACE(fw::WideToUtf8(options));
    EXPECT_NE(options.find(L"\"context\":\"Powerpoint\""), std::wstring::npos);
    EXPECT_NE(options.find(L"\"width\":2000,\"height\":1500,\"margin\":1"), std::wstring::npos);
    EXPECT_NE(options.find(L"\"resolutionPixels\":150"), std::wstring::npos);
    if (*r.viewKey != L'\0') {
      EXPECT_NE(options.find(r.viewKey), std::wstring::npos);
    } else {
      EXPECT_EQ(options.find(L"viewKey"), std::wstring::npos);
    }
  }
  // The rich text is 7-bit RTF.
  const std::optional<std::wstring> rtfPath = fw::IniFile::Find(job, L"FormItem3", L"DataPath");
  // Must hold before the value is used in the next line.
  ASSERT_TRUE(rtfPath.has_value());
  std::ifstream rtf(fw::ToPosixPath(*rtfPath), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(rtf)), std::istreambuf_iterator<char>()),
            "{\\rtf1 caf\\u233?}");
  PYR_REQUIRE_TOOL(python, "python3");
  const std::wstring script = tree_.WriteFile("check.py", kConfigCheck);
  const test::ToolResult result =
      test::RunTool({"/usr/bin/python3", fw::WideToUtf8(script), fw::ToPosixPath(job).string()});
  // Standard output must be exactly this. An exception in the script, as for a repeated key,
  // prints to standard error and so fails here too.
  EXPECT_EQ(result.out, "ok\n");
}

TEST_F(SlideDeckJobTest, EdgesOfTheJobFile) {
  const struct Case {
    const char* what;
    bool masterLogo;           // the formset master's first attachment is a picture
    const wchar_t* separator;  // the user's decimal separator
    const char* expected;      // what follows [HostApp]'s keys
  } cases[] = {
      {"a case with nothing and no logo anywhere", false, L".",
       "[counts]\ndiagrams=0\nphotos=0\ncustomImages=0\nvideos=0\n"},
      {"the master's first attachment as the logo", true, L".",
       "[counts]\ndiagrams=0\nphotos=0\ncustomImages=0\nvideos=0\n\n[logo]\nwidth=30\n"
       "height=20\npath=<TMP>\\tmp!020000!<GUID>.png\n"},
      {"the ratio with the user's separator", false, L",", "whr=1,250000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDravelinDoc doc;
    doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    auto master = std::make_shared<CDravelinDoc>();
    // The picture goes to the formset master and not to the case, so the logo can come only from
    // there.
    if (c.masterLogo) AddPicture(kLogoGuid, 0, Picture("master.png", 30, 20), 30, 20, master.get());
    environment_.Globals().SetFormsetServices(std::make_shared<test::MasterFormsets>(master));
    // Set in each round along with the formset services, because both outlive the round and would
    // otherwise carry over into the next case.
    environment_.Globals().numberFormat.decimalSeparator = c.separator;
    if (std::wstring(c.separator) == L",") {
      // The separator shows only in a ratio, so this case needs a drawn diagram with a view on it:
      // 2000 / 1600 is written as 1,250000.
      doc_.Attachments().DeleteContents();
      AddDiagram(L"Site", L"site");
      AddView(AddForm(Workbook(), L"Intake"), L"Site view", L"Site");
    }
    CDravelinDoc& target = std::wstring(c.separator) == L"," ? doc_ : doc;
    std::wstring job;
    std::wstring logo;
    std::wstring error;
    ASSERT_TRUE(target.ExportToLegacyIni(job, logo, error, L""));
    const std::string text = MaskedJob(job, TempFolder());
    // A search for a part of the text, so it does not prove that nothing follows; the check for
    // [logo] after it does that for the logo.
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    EXPECT_EQ(text.find("[logo]") != std::string::npos, c.masterLogo);
    EXPECT_EQ(logo.empty(), !c.masterLogo);
    EXPECT_NE(text.find("DKVFileName=\n"), std::string::npos);
  }
}

// Formset services whose custom setting "PptTemplateFolder" is the folder given.
class TemplateFormsets : public test::FormsetServicesStub {
 public:
  std::wstring Qry_FormsetSetting(kCaseDocument&, const std::wstring& name) override {
    // Any other setting reads as empty, the same answer as for a template folder that was not set.
    return name == L"PptTemplateFolder" ? folder : std::wstring();
  }
  std::wstring folder;
};

// The export from the prompt to the started generator: a stand-in generator in the program
// folder's bin/ notes its arguments.
class SlideDeckExportTest : public SlideDeckJobTest {
 protected:
  void SetUp() override {
    SlideDeckJobTest::SetUp();
    // Collects the texts in place of showing a box, and answers 1 so that the export can go on
    // unattended.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      messages_.push_back(text);
      return 1;
    });
    SetSaveFilePrompt([this](SaveFileRequest& request) {
      // The request is copied before the answer is written into it, so asked_ keeps the file name
      // as it was proposed. A cancelled prompt is recorded as well.
      asked_.push_back(request);
      if (answer_.empty()) return false;
      request.fileName = answer_;
      return true;
    });
    // The environment shares this object, so a test can set formsets_->folder later and the export
    // sees it. Until then the folder is empty.
    environment_.Globals().SetFormsetServices(formsets_);
    tree_.MakeDir("templates");
    AddDiagram(L"Site", L"site");
    AddView(AddForm(Workbook(), L"Intake"), L"Site view", L"Site");
  }
  void TearDown() override {
    // Both handlers hold this fixture's address and must be gone before it is destroyed.
    SetSaveFilePrompt(nullptr);
    fw::MessageBox::SetHandler(nullptr);
    SlideDeckJobTest::TearDown();
  }

  void InstallGenerator() {
    // Writes the number of arguments, a line break and the first argument. They go to a .tmp file
    // that is then renamed, so that GeneratorArguments(), which waits for the .args file to exist,
    // never reads a half-written one.
    tree_.WriteFile("pgm/bin/vexslide",
                    "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" "
                    "\"$0.args\"\n");
    // The script can be started only with execute permission. A test must also point
    // PYRELTA_PROGRAM_DIR at pgm for the export to find it.
    std::filesystem::permissions(tree_.Root() / "pgm/bin/vexslide",
                                 std::filesystem::perms::owner_all);
  }

  // The generator's arguments once it has run (waiting at most 20 s); empty when it did not.
  std::string GeneratorArguments() {
    const std::filesystem::path args = tree_.Root() / "pgm/bin/vexslide.args";
    // 200 rounds of 100 ms make the 20 s. The wait is needed because the export does not give the
    // generator's result back to the test.
    for (int i = 0; i < 200 && !std::filesystem::exists(args); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream in(args);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::vector<std::string> TempFiles() {
    std::vector<std::string> names;
    // With the error code, a folder that does not exist gives an empty list and no exception.
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(fw::ToPosixPath(TempFolder()), ec)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  std::shared_ptr<TemplateFormsets> formsets_ = std::make_shared<TemplateFormsets>();
  std::vector<std::wstring> messages_;
  std::vector<SaveFileRequest> asked_;
  std::wstring answer_;
};

TEST_F(SlideDeckExportTest, ThePromptOffersTheCaseTitleAsAPresentationInTheSetFolder) {
  // The inner dot checks that only the last extension is exchanged: "Crash 12.v2.qtv" is offered
  // as "Crash 12.v2.pptx".
  doc_.SetTitle(L"Crash 12.v2.qtv");
  ASSERT_TRUE(setting::kPowerPointFolder.Set(L"/decks"));
  doc_.ExportToPowerPoint();
  ASSERT_EQ(asked_.size(), 1u);
  const SaveFileRequest& request = asked_.front();
  EXPECT_EQ(request.title, L"Export To PowerPoint");
  EXPECT_EQ(request.fileName, L"Crash 12.v2.pptx");
  EXPECT_EQ(request.defaultExtension, L"pptx");
  EXPECT_EQ(request.filterName, L"PowerPoint Documents");
  EXPECT_EQ(request.filterPattern, L"*pptx");
  EXPECT_EQ(request.initialFolder, L"/decks");
  // Cancelled: nothing written, nothing shown.
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(TempFiles().empty());
  // A cancelled prompt leaves the remembered folder as it was.
  EXPECT_EQ(setting::kPowerPointFolder.Get(), L"/decks");
}

TEST_F(SlideDeckExportTest, AFailedExportShowsWhyAndLeavesNoTemporaryFiles) {
  const std::wstring templates = tree_.Path("templates");
  const std::wstring deck = tree_.Path("Crash.pptx");
  const std::wstring generator = tree_.Path("pgm/bin/vexslide");
  const std::wstring missing = tree_.Path("gone");
  // This folder exists, so the case that uses it can fail only over the bar in its name. The bar
  // divides the parts of the generator's single parameter, so no part may contain one.
  tree_.MakeDir("pipe|folder");
  const struct Case {
    const char* what;
    std::wstring answer;
    std::wstring templates;
    bool generator;
    std::wstring message;  // the start of it
  } cases[] = {
      {"a presentation path with a bar", tree_.Path("a|b.pptx"), templates, true,
       L"An error occurred writing to file " + tree_.Path("a|b.pptx")},
      {"a template folder with a bar", deck, tree_.Path("pipe|folder"), true,
       L"An error occurred writing to file " + tree_.Path("pipe|folder")},
      {"no generator", deck, templates, false, L"Unable to open " + generator},
      {"no template folder set", deck, L"", true, L"An error occurred writing to file"},
      {"a template folder that is not there", deck, missing, true, L"Unable to open " + missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages_.clear();
    // Removes the generator and any .args file of the round before, so each case starts from its
    // own state.
    std::filesystem::remove_all(tree_.Root() / "pgm");
    if (c.generator) InstallGenerator();
    const test::EnvVar program("PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree_.Path("pgm")));
    answer_ = c.answer;
    formsets_->folder = c.templates;
    doc_.ExportToPowerPoint();
    // Exactly one message, which also makes front() below valid. It is compared by its start, as
    // the message may go on after the path.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_.front().substr(0, c.message.size()), c.message);
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(tree_.Root() / "pgm/bin/vexslide.args"));
  }
}

TEST_F(SlideDeckExportTest, TheGeneratorGetsOneParameterAndTheFilesStayForIt) {
  InstallGenerator();
  // Has to live until the end of the test, as the export looks up the program folder while it is
  // set.
  const test::EnvVar program("PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree_.Path("pgm")));
  answer_ = tree_.Path("decks/Crash 12.pptx");
  formsets_->folder = tree_.Path("templates");
  doc_.ExportToPowerPoint();
  EXPECT_TRUE(messages_.empty());
  const std::string arguments = GeneratorArguments();
  // The first line break parts the argument count from the parameter. A count of 1 shows that the
  // space in "Crash 12.pptx" did not split it.
  const std::size_t newline = arguments.find('\n');
  ASSERT_NE(newline, std::string::npos) << arguments;
  EXPECT_EQ(arguments.substr(0, newline), "1");
  const std::string parameter = arguments.substr(newline + 1);
  // The parameter is presentation path, job file and template folder joined by bars. The two outer
  // parts are known, so cutting them off leaves the job file's path, whose name cannot be foretold
  // because it holds a GUID.
  const std::string prefix = fw::WideToUtf8(answer_) + "|";
  const std::string suffix = "|" + fw::WideToUtf8(formsets_->folder);
  ASSERT_EQ(parameter.substr(0, prefix.size()), prefix);
  ASSERT_EQ(parameter.substr(parameter.size() - suffix.size()), suffix);
  const std::wstring job = fw::Utf8ToWide(
      parameter.substr(prefix.size(), parameter.size() - prefix.size() - suffix.size()));
  EXPECT_EQ(fw::IniFile::Find(job, L"HostApp", L"DKVFileName"), answer_);
  EXPECT_EQ(fw::IniFile::Find(job, L"counts", L"diagrams"), L"1");
  // Unlike after a failed export, the files must remain: the generator is still to read them when
  // ExportToPowerPoint() has returned.
  EXPECT_EQ(TempFiles().size(), 2u);  // the job file and the diagram's picture
}

}  // namespace
}  // namespace forms_slide_deck_job_test
