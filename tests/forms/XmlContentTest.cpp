// The XmlContent export of a case: the whole text of a case with forms, temporary items, drawing
// views, two photos with metadata forms and a PDF against a golden (time stamps, GUIDs and the
// temporary folder masked), read back by xmllint, the images decoded and measured by identify and
// the PDF's bytes; the options table; the formset without a root; names that are no XML names;
// the case GUID made once.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../document/DocTestSupport.h"
#include "document/DocProperties.h"
#include "forms/CaseXmlSetUp.h"
#include "document/DravelinDoc.h"
#include "forms/RowPageBuilder.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiText.h"
#include "foundation/FileContent.h"
#include "foundation/ISImageEx.h"
#include "foundation/Result.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/scale/Scale.h"
#include "shapes/picture/Image.h"
#include "support/FormsetServicesStub.h"
#include "support/OutsideTool.h"
#include "TestTreePaths.h"
#include "support/TempTree.h"

namespace forms_xml_content_test {
namespace {

// Builds a case in memory, exports it with StoreToXml, and checks the resulting text, the error
// map and what the export leaves behind in the case. SetUp gives the formset master and the case
// the properties the export reads; tests then change single ones, such as the root name, to steer
// it. The Add helpers fill the workbook and the attachments, and BuildCase combines them into the
// large case that several tests share. Export returns the text, which is either compared whole
// after Masked or picked apart by Texts. Export clears errors_ first, while tests that call
// StoreToXml directly pass the map as it stands.
constexpr const wchar_t* kPhotoGuid = L"{11111111-2222-3333-4444-555555555555}";
constexpr const wchar_t* kSmallGuid = L"{22222222-3333-4444-5555-666666666666}";
constexpr const wchar_t* kPdfGuid = L"{33333333-4444-5555-6666-777777777777}";
constexpr std::uint16_t kPropXmlPath = 1101;
constexpr std::uint16_t kPropLatentData = 1122;
constexpr std::uint16_t kPropFormGuidXml = 1022;
constexpr std::uint16_t kPropTempFormItems = 504;
constexpr std::uint16_t kPropSceneNumber = 78;
constexpr const char kPdfBytes[] = "%PDF-1.4\n% not much of a document\n%%EOF\n";

// The formset master the case names: its strings come from its properties.
class XmlFormsets : public test::MasterStringFormsets {
 public:
  using MasterStringFormsets::MasterStringFormsets;
  // Gives the same name for whatever document is asked about, and this is the text the golden
  // expects in FormsetName.
  std::wstring Qry_FsMasterFile(kCaseDocument&) override { return L"Fire.tvfs"; }
};

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class XmlContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::InstallCaseXmlSaving({{5195, L"File open error: %1"}});
    master_->SetProperty(docprop::kFsXmlRoot, L"CASE");
    master_->SetProperty(docprop::kFsDescription, L"Fire Report");
    master_->SetProperty(docprop::kFsVersion, L"2.1");
    master_->SetProperty(docprop::kFsGuid, L"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
    // The services get the shared master and not a fixed set of strings, so a test that changes a
    // property of master_ after SetUp changes what the next export sees.
    environment_.Globals().SetFormsetServices(std::make_shared<XmlFormsets>(master_));
    doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    doc_.SetTitle(L"Fire 12.qtv");
    doc_.SetProperty(docprop::kFsMasterFile, L"Fire.tvfs");
    // A fixed id keeps the golden stable, since an export makes a new one when the property is
    // empty.
    doc_.SetProperty(docprop::kDocDravelinId, L"0A1B2C3D-0000-4000-8000-00000000000F");
  }

  kWrkBk& Workbook() { return *doc_.GetWorkbook(); }

  // The builder is created before the drawing moves into the workbook. Moving the unique_ptr does
  // not move the drawing, so the builder's target stays valid. The returned reference also
  // survives later calls, because builders_ holds pointers and its growth leaves the builders in
  // place. A number of 0 leaves the scene number unset.
  test::RowPageBuilder& AddForm(kWrkBk& workbook, const std::wstring& name, int number = 0) {
    auto scene = std::make_unique<kDrawing>(name, kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, 1);
    if (number != 0) scene->SetPropertyInt(kPropSceneNumber, number);
    builders_.push_back(std::make_unique<test::RowPageBuilder>(*scene));
    workbook.AppendScene(std::move(scene));
    return *builders_.back();
  }

  // The path is stored exactly as given, so callers can try paths with and without slashes at
  // either end.
  static fiText* AddText(test::RowPageBuilder& form, const std::wstring& name,
                         const std::wstring& path, const std::wstring& value) {
    auto* item = form.Add<fiText>(name, value);
    item->SetProperty(kPropXmlPath, path);
    return item;
  }

  std::wstring Picture(const std::string& name, int width, int height) {
    CISImageEx image;
    EXPECT_EQ(image.Allocate(width, height, 24), 0u);
    // Fills by row stride and not by width times three, so padding at the end of a row is covered
    // as well. The picture becomes one even grey.
    std::memset(image.GetBits(), 0x60, image.GetRowStride() * height);
    const std::wstring path = tree_.Path(name);
    EXPECT_EQ(image.SaveToFile(path, CISImageEx::kKindPng), 0u);
    return path;
  }

  // Adds the attachment at index Count(), that is at the end, so the order of the calls is the
  // order in the exported ImageList. The returned pointer is taken before the move and does not
  // own the workbook; the attachments do.
  kWrkBk* AddPicture(const std::wstring& guid, const std::wstring& file, int width, int height) {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, kAttachColl::kKindImage);
    auto page = std::make_unique<kDrawing>(L"Image", kScale{});
    page->SetPropertyInt(kWrkBk::kPropSceneType, 10);
    // The point lies half the size to the right and half the size in negative y, so a 1600 by 1000
    // picture gets (800, -500).
    page->AddLayer(L"Image")->AddShape(
        std::make_unique<kImage>(file, kRect(SPoint(width / 2, -height / 2), width, height, 0.0)),
        0);
    workbook->AppendScene(std::move(page));
    kWrkBk* raw = workbook.get();
    EXPECT_TRUE(doc_.Attachments().InsertAt(std::move(workbook), doc_.Attachments().Count()));
    return raw;
  }

  kWrkBk* AddPdf() {
    const std::wstring source = tree_.WriteFile("report.pdf", kPdfBytes);
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, kPdfGuid);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, kAttachColl::kKindFile);
    kResult made = KRESULT(1, "test");
    auto wrap = std::make_unique<kStrmWrapDrawing>(L"report.pdf", source, kScale{}, made);
    // Stops one short of the array's end to leave out the terminating null. With it the embedded
    // data would be one byte longer than the text, and the comparison of the decoded stream would
    // fail.
    wrap->SetEmbeddedBytes(GlobalBlock(std::begin(kPdfBytes), std::end(kPdfBytes) - 1));
    workbook->AppendScene(std::move(wrap));
    kWrkBk* raw = workbook.get();
    EXPECT_TRUE(doc_.Attachments().InsertAt(std::move(workbook), doc_.Attachments().Count()));
    return raw;
  }

  // Forms with temporary items and a bad path, a form of drawing views only, a large photo and a
  // small one with metadata forms (one with a temporary item), a PDF with its metadata form.
  void BuildCase() {
    // The target of the drawing view below, which links to it by the name Site. The golden has no
    // element for this scene itself.
    auto site = std::make_unique<kDrawing>(L"Site", kScale{});
    site->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    Workbook().AppendScene(std::move(site));

    test::RowPageBuilder& incident = AddForm(Workbook(), L"Incident", 1);
    // AddForm hands back the builder, so the drawing is looked up by name to set properties on the
    // page itself.
    kDrawing* incidentPage = Workbook().FindSceneByName(L"Incident");
    incidentPage->SetProperty(kPropFormGuidXml, L"/CASE/Incident/FormGuid");
    // The formula add(2,2) is evaluated during the export, so the golden shows 4 in Agency.
    incidentPage->SetProperty(kPropTempFormItems,
                              L"<Items><Item Name=\"Agency\"><Property ID=\"XmlPath\">"
                              L"/CASE/Incident/Agency</Property><Property ID=\"Formula\">=add(2,2)"
                              L"</Property></Item></Items>");
    AddText(incident, L"Number", L"/CASE/Incident/Number", L"F-12");
    // The ampersand checks escaping: it must come out as an entity in the XML text.
    AddText(incident, L"Street", L"/CASE/Incident/Address/Street", L"Main St & 5th");
    // This path lacks the leading slash that Street has, and both must still end up in one shared
    // Address element.
    AddText(incident, L"City", L"CASE/Incident/Address/City", L"Springfield");
    // The last step starts with a digit, which an XML name may not do. The value is left out and
    // the item is reported under the key Incident:Bad.
    AddText(incident, L"Bad", L"/CASE/Incident/1st", L"never written");
    // An empty path means the item is not exported, and unlike a bad path it causes no entry in
    // the error map.
    AddText(incident, L"NoPath", L"", L"not exported");
    // Numbered 2, ahead of Officer with 3, but the golden has Officer first. A form that holds
    // just drawing views is written after the other forms.
    test::RowPageBuilder& views = AddForm(Workbook(), L"Diagrams", 2);
    auto* view = views.Add<fiDrView>(L"SiteView");
    view->SetProperty(formItem::kPropLinkScene, L"Site");
    view->SetProperty(kPropXmlPath, L"/CASE/Diagrams/SiteView");
    test::RowPageBuilder& officer = AddForm(Workbook(), L"Officer", 3);
    AddText(officer, L"Name", L"/CASE/Officer/Name", L"J. Smith");

    // Larger than the export allows, so it is scaled down with its proportions kept: 1600 by 1000
    // becomes 800 by 500.
    kWrkBk* photo = AddPicture(kPhotoGuid, Picture("photo.png", 1600, 1000), 1600, 1000);
    test::RowPageBuilder& metadata = AddForm(*photo, L"Image Metadata");
    // The three metadata paths differ in their slashes: one leading, one trailing, one with none.
    // All are taken relative to the Image element, and Make and Model share a single Camera.
    AddText(metadata, L"Make", L"/Camera/Make", L"Acme");
    AddText(metadata, L"Model", L"Camera/Model/", L"A-1");
    AddText(metadata, L"Caption", L"Caption", L"North wall");
    kWrkBk* small = AddPicture(kSmallGuid, Picture("small.png", 300, 200), 300, 200);
    test::RowPageBuilder& smallMetadata = AddForm(*small, L"Image Metadata");
    AddText(smallMetadata, L"Caption", L"Caption", L"Door");
    // Puts a temporary item on a metadata form and not on a page of the case's own workbook. Its
    // formula add(20,6) appears as 26 in Taken, after the form's own Caption.
    small->FindSceneByName(L"Image Metadata")
        ->SetProperty(kPropTempFormItems,
                      L"<Items><Item Name=\"Taken\"><Property ID=\"XmlPath\">Taken"
                      L"</Property><Property ID=\"Formula\">=add(20,6)</Property></Item></Items>");
    kWrkBk* pdf = AddPdf();
    test::RowPageBuilder& pdfMetadata = AddForm(*pdf, L"Attachment Metadata");
    AddText(pdfMetadata, L"Title", L"/Title", L"Lab report");
  }

  // Expects success even when single items cannot be written. Such items show up in errors_, so a
  // test that cares about them must look there after the call.
  std::wstring Export(const std::wstring& options = L"") {
    std::wstring text;
    errors_.clear();
    EXPECT_TRUE(doc_.StoreToXml(text, options, errors_));
    return text;
  }

  // The text with its time stamps, image bits and temporary names masked.
  std::string Masked(const std::wstring& text) {
    std::string masked = fw::WideToUtf8(text);
    // The Z is optional so that one pattern covers stamps with and without the UTC mark.
    masked = std::regex_replace(masked, std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ?"),
                                "<TIME>");
    masked = std::regex_replace(masked, std::regex("<ImageBits encoding=\"base64\">[^<]*"),
                                "<ImageBits encoding=\"base64\"><BITS>");
    // The match is greedy and runs to the last slash, so the folder is masked while the file name
    // after it is still compared.
    masked = std::regex_replace(masked, std::regex("<FileName>[^<]*/"), "<FileName><DIR>/");
    masked = std::regex_replace(masked, std::regex("<CreatedByVersion>[^<]*"),
                                "<CreatedByVersion><VERSION>");
    // Turns line ends into the plain ones of the golden. The carriage returns inside the base64
    // text are written as character references, so this leaves them alone and the golden has to
    // show them.
    masked = std::regex_replace(masked, std::regex("\r\n"), "\n");
    return masked;
  }

  // Element texts at the absolute path, every match of each step.
  static std::vector<std::wstring> Texts(const std::wstring& text, const std::wstring& path) {
    // Splits from index 1 to skip the leading slash, so /CASE/Crew/Title gives CASE, Crew and
    // Title. After the last slash find returns npos, which min cuts to the length, and the next
    // start ends the loop. The path needs at least two steps and no slash at its end, which would
    // add an empty step.
    std::vector<std::wstring> steps;
    for (std::size_t start = 1; start <= path.size();) {
      const std::size_t end = std::min(path.find(L'/', start), path.size());
      steps.push_back(path.substr(start, end - start));
      start = end + 1;
    }
    fw::XmlDocument xml;
    EXPECT_TRUE(xml.SetDoc(text));
    std::vector<std::wstring> found;
    if (xml.FindElem(steps[0])) Collect(xml, steps, 1, found);
    return found;
  }
  // Searches depth first and adds matches in document order. For Image/SizeX it enters the first
  // Image, collects its SizeX, steps out and goes on with the second Image. Each call starts by
  // resetting the child position, and OutOfElem restores the parent level, so the loop continues
  // with the next sibling and not from the start.
  static void Collect(fw::XmlDocument& xml, const std::vector<std::wstring>& steps, std::size_t at,
                      std::vector<std::wstring>& found) {
    xml.ResetChildPos();
    while (xml.FindChildElem(steps[at])) {
      if (at + 1 == steps.size()) {
        found.push_back(xml.GetChildData());
        // At the last step the text is read from the child without entering it, so no step out is
        // needed.
        continue;
      }
      xml.IntoElem();
      Collect(xml, steps, at + 1, found);
      xml.OutOfElem();
    }
  }

  // The order of these members matters. The environment is constructed from the tree, so the tree
  // comes first. Destruction runs in reverse, so the builders go before the document whose
  // drawings they were made for, and the document goes before the environment.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  std::shared_ptr<CDravelinDoc> master_ = std::make_shared<CDravelinDoc>();
  CDravelinDoc doc_;
  std::vector<std::unique_ptr<test::RowPageBuilder>> builders_;
  std::map<std::wstring, std::wstring> errors_;
};

// Reviewed against the case of BuildCase.
constexpr const char* kGolden = R"XML(<CASE>
<Metadata>
<CaseName>Fire 12.qtv</CaseName>
<DravelinGuid>0A1B2C3D-0000-4000-8000-00000000000F</DravelinGuid>
<CreatedByProduct>Pyrelta</CreatedByProduct>
<CreatedByVersion><VERSION></CreatedByVersion>
<FormsetName guid="{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}">Fire.tvfs</FormsetName>
<FormsetVersion>2.1</FormsetVersion>
<CreatedTimestampLocal><TIME></CreatedTimestampLocal>
<CreatedTimestampGmt><TIME></CreatedTimestampGmt>
</Metadata>
<Incident>
<Number>F-12</Number>
<Address>
<Street>Main St &amp; 5th</Street>
<City>Springfield</City>
</Address>
<FormGuid>Incident</FormGuid>
<Agency>4</Agency>
</Incident>
<Officer>
<Name>J. Smith</Name>
</Officer>
<Diagrams>
<SiteView/>
</Diagrams>
<Attachments>
<ImageList>
<Image>
<PhotoId>{11111111-2222-3333-4444-555555555555}</PhotoId>
<Format>jpg</Format>
<FileName><DIR>/photo.png</FileName>
<Camera>
<Make>Acme</Make>
<Model>A-1</Model>
</Camera>
<Caption>North wall</Caption>
<SizeX>800</SizeX>
<SizeY>500</SizeY>
<ImageBits encoding="base64"><BITS></ImageBits>
</Image>
<Image>
<PhotoId>{22222222-3333-4444-5555-666666666666}</PhotoId>
<Format>jpg</Format>
<FileName><DIR>/small.png</FileName>
<Caption>Door</Caption>
<Taken>26</Taken>
<SizeX>300</SizeX>
<SizeY>200</SizeY>
<ImageBits encoding="base64"><BITS></ImageBits>
</Image>
</ImageList>
<StreamList>
<Stream>
<StreamId>{33333333-4444-5555-6666-777777777777}</StreamId>
<SourceName>report.pdf</SourceName>
<Title>Lab report</Title>
<StreamBits encoding="base64">&#13;
JVBERi0xLjQKJSBub3QgbXVjaCBvZiBhIGRvY3VtZW50CiUlRU9GCg==&#13;
</StreamBits>
</Stream>
</StreamList>
</Attachments>
</CASE>
)XML";

TEST_F(XmlContentTest, TheWholeCaseMatchesItsGoldenAndOutsideReadersAgree) {
  BuildCase();
  const std::wstring text = Export();
  EXPECT_EQ(Masked(text), kGolden);
  // The item whose path holds no XML name is named in the error map and nothing else.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_.begin()->first, L"Incident:Bad");
  // Temporary items are gone again.
  EXPECT_EQ(Workbook()
                .FindSceneByName(L"Incident")
                ->FindLayerByName(L"Form Entry")
                ->Manager()
                .Members()
                .size(),
            5u);
  // Site, Incident, Diagrams and Officer: the export neither adds a scene to the workbook nor
  // removes one.
  EXPECT_EQ(Workbook().Qry_SceneIds().size(), 4u);

  const std::filesystem::path file = fw::ToPosixPath(tree_.Path("out.xml"));
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before xmllint opens it.
  std::ofstream(file, std::ios::binary) << fw::WideToUtf8(text);
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  EXPECT_EQ(test::RunTool({xmllint, "--noout", file.string()}).status, 0);

  // The photos decode to JPEGs of the written sizes, within 800 pixels.
  const std::vector<std::wstring> widths = Texts(text, L"/CASE/Attachments/ImageList/Image/SizeX");
  const std::vector<std::wstring> heights = Texts(text, L"/CASE/Attachments/ImageList/Image/SizeY");
  const std::vector<std::wstring> bits =
      Texts(text, L"/CASE/Attachments/ImageList/Image/ImageBits");
  ASSERT_EQ(widths.size(), 2u);
  ASSERT_EQ(heights.size(), 2u);
  ASSERT_EQ(bits.size(), 2u);
  int images = 0;
  for (std::size_t i = 0; i < bits.size(); ++i, ++images) {
    EXPECT_LE(std::stoi(widths[i]), 800);
    const auto bytes = FileContent::DecodeBase64(bits[i]);
    ASSERT_TRUE(bytes.has_value());
    // JPEG bytes (identify reads them in the batch run's road test).
    ASSERT_GE(bytes->size(), 3u);
    // FF D8 is the marker that every JPEG stream starts with, so this shows that the PNG sources
    // were converted.
    EXPECT_EQ((*bytes)[0], 0xFF);
    EXPECT_EQ((*bytes)[1], 0xD8);
    CISImageEx decoded;
    ASSERT_EQ(decoded.LoadFromBytes(*bytes, CISImageEx::kKindJpeg), 0u);
    // Compares the decoded picture with the written SizeX, so a scaled size in the XML beside
    // unscaled bits would be noticed.
    EXPECT_EQ(std::to_wstring(decoded.GetWidth()), widths[i]);
    EXPECT_EQ(std::to_wstring(decoded.GetHeight()), heights[i]);
  }
  EXPECT_EQ(images, 2);
  const std::vector<std::wstring> streams =
      Texts(text, L"/CASE/Attachments/StreamList/Stream/StreamBits");
  ASSERT_EQ(streams.size(), 1u);
  const auto pdf = FileContent::DecodeBase64(streams[0]);
  ASSERT_TRUE(pdf.has_value());
  // The string is built from the full byte range, so a surplus byte at the end would also break
  // the equality.
  EXPECT_EQ(std::string(pdf->begin(), pdf->end()), kPdfBytes);
}

// One row of the table: a setting or an options text, and what the export must then contain. The
// entries of present are matched by index with the paths array in the test, so both must keep the
// same order, with the two attachment lists at 4 and 5.
struct OptionCase {
  const char* label;
  const wchar_t* setting;  // [SaveAsXml] key set to 0, or null
  const wchar_t* options;
  // The sections present: Metadata, LatentData, Incident, Diagrams, ImageList, StreamList.
  std::vector<bool> present;
  bool imageFiles;
};

TEST_F(XmlContentTest, SettingsAndOptionsChooseTheSections) {
  BuildCase();
  // BuildCase sets no latent data, and without it the section would be absent in the default row
  // too.
  doc_.SetProperty(docprop::kDocTextLatentDataXml, L"<LatentData><MGRS/></LatentData>");
  // Switching off forms also drops the diagrams, though their own key is untouched. An options
  // text turns the choice round: sections it does not name are left out. Content names match in
  // any case and under any root element, and the path form names sections by element. Options that
  // are not well formed count as none, so that row expects the full set.
  const std::vector<OptionCase> cases = {
      {"defaults", nullptr, L"", {true, true, true, true, true, true}, false},
      {"no metadata", L"InclMetadata", L"", {false, true, true, true, true, true}, false},
      {"no latent data", L"InclLatentData", L"", {true, false, true, true, true, true}, false},
      {"no forms", L"InclForms", L"", {true, true, false, false, true, true}, false},
      {"no diagrams", L"InclDiagrams", L"", {true, true, true, false, true, true}, false},
      {"no images", L"InclAttachImages", L"", {true, true, true, true, false, true}, false},
      {"no files", L"InclAttachNonImages", L"", {true, true, true, true, true, false}, false},
      {"content forms",
       nullptr,
       L"<Any><Content>forms</Content></Any>",
       {false, false, true, false, false, false},
       false},
      {"content two",
       nullptr,
       L"<Any><Content>Metadata</Content><Content>ATTACHEDNONIMAGES</Content></Any>",
       {true, false, false, false, false, true},
       false},
      {"path form",
       nullptr,
       L"<XmlContent><Forms/><Diagrams/><AttachedImages Delivery=\"FILE\"/></XmlContent>",
       {false, false, true, true, true, false},
       true},
      {"not well formed",
       nullptr,
       L"<XmlContent><Forms>",
       {true, true, true, true, true, true},
       false},
  };
  const wchar_t* paths[] = {L"/CASE/Metadata",
                            L"/CASE/LatentData",
                            L"/CASE/Incident",
                            L"/CASE/Diagrams",
                            L"/CASE/Attachments/ImageList",
                            L"/CASE/Attachments/StreamList"};
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts each row from empty settings; otherwise a key set to 0 by one row would still hold in
    // the next.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    if (c.setting != nullptr) {
      fw::Profile::SetPath(
          tree_.WriteFile("app.ini", "[SaveAsXml]\n" + fw::WideToUtf8(c.setting) + "=0\n"));
    }
    // The rows export the same case again and again, so this also relies on an export leaving the
    // case's contents as they were.
    const std::wstring text = Export(c.options);
    fw::XmlDocument xml;
    ASSERT_TRUE(xml.SetDoc(text));
    for (std::size_t i = 0; i < std::size(paths); ++i) {
      // FindElem searches on from the current position, so it is reset before each path.
      xml.ResetPos();
      EXPECT_EQ(xml.FindElem(paths[i]), c.present[i]) << fw::WideToUtf8(paths[i]);
    }
    xml.ResetPos();
    // The Attachments element is expected as soon as one of its two lists is present, and must be
    // absent when both are.
    const bool anyAttachment = c.present[4] || c.present[5];
    EXPECT_EQ(xml.FindElem(L"/CASE/Attachments"), anyAttachment);
    const std::vector<std::wstring> files =
        Texts(text, L"/CASE/Attachments/ImageList/Image/ImageFile");
    const std::vector<std::wstring> bits =
        Texts(text, L"/CASE/Attachments/ImageList/Image/ImageBits");
    if (!c.present[4]) continue;
    // With file delivery both photos carry an ImageFile path in place of their bits, giving counts
    // of 2 and 0; otherwise it is the reverse.
    EXPECT_EQ(files.size(), c.imageFiles ? 2u : 0u);
    EXPECT_EQ(bits.size(), c.imageFiles ? 0u : 2u);
    for (const std::wstring& path : files) {
      // The files must outlast the export, because the XML holds no more than their paths.
      EXPECT_TRUE(std::filesystem::exists(fw::ToPosixPath(path))) << fw::WideToUtf8(path);
    }
  }
  fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
}

TEST_F(XmlContentTest, ARowRegionPageWritesItsBandsAndLeavesOutEmptyRowsWhileRowsCanBeAdded) {
  for (const bool addable : {true, false}) {
    SCOPED_TRACE(addable ? "rows can be added" : "no row button");
    // A document of its own for each pass keeps the page of the first pass out of the second.
    CDravelinDoc doc;
    doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    auto page = std::make_unique<kDrawing>(L"Crew", kScale{});
    page->SetPropertyInt(kDrawing::kPropSceneKind, 1);
    test::BuildBandedPage(*page, {L"Smith", L"", L"Jones"}, addable, L"Val", true);
    doc.GetWorkbook()->AppendScene(std::move(page));
    std::wstring text;
    ASSERT_TRUE(doc.StoreToXml(text, L"<XmlContent><Forms/></XmlContent>", errors_));
    EXPECT_EQ(Texts(text, L"/CASE/Crew/Title"), std::vector<std::wstring>{L"Engine 4"});
    // The middle row is empty. Where rows can be added it is skipped, leaving two values; on a
    // page with a fixed number of rows it stays as an empty element, so the position of the third
    // is kept.
    EXPECT_EQ(Texts(text, L"/CASE/Crew/Member/Val"),
              addable ? (std::vector<std::wstring>{L"Smith", L"Jones"})
                      : (std::vector<std::wstring>{L"Smith", L"", L"Jones"}));
    EXPECT_EQ(Texts(text, L"/CASE/Crew/Sign"), std::vector<std::wstring>{L"Chief"});
    EXPECT_TRUE(errors_.empty());
  }
}

// Two levels of dynamic rows (vehicles and their occupants) write at the paths their rows give
// them: the same document as the row walk's golden of that form.
TEST_F(XmlContentTest, DynamicRowsOfTwoLevelsWriteAtTheirRowPaths) {
  // The stored golden has the root Case, and element names are case sensitive, so the root from
  // SetUp would not match.
  master_->SetProperty(docprop::kFsXmlRoot, L"Case");
  auto owned = std::make_unique<kDrawing>(L"Incident", kScale{});
  // Kept because the page moves into the workbook before its rows are built.
  kDrawing* page = owned.get();
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  page->SetProperty(kWrkBk::kPropNameInFormset, L"Incident");
  page->SetProperty(formItem::kPropXmlPath, L"/Case/Form/");
  Workbook().AppendScene(std::move(owned));
  test::BuildTwoLevelRows(*page);

  std::wstring text;
  ASSERT_TRUE(doc_.StoreToXml(text, L"<XmlContent><Forms/></XmlContent>", errors_));
  EXPECT_TRUE(errors_.empty());
  fw::XmlDocument golden;
  ASSERT_TRUE(golden.Load(fw::FromPosixPath(std::filesystem::path(PYR_SOURCE_TREE "/tests") /
                                            "fixtures" / "forms" / "row-output-paths.xml")));
  std::wstring expected = golden.GetDoc();
  // Drops what precedes the root in the stored file, as the exported text begins with the root
  // element. If the root were not found, erase would empty the string and the comparison would
  // fail.
  expected.erase(0, expected.find(L"<Case>"));
  EXPECT_EQ(text, expected);
}

TEST_F(XmlContentTest, ACaseOfDrawingViewsOnlyAndNoPhotosWritesNoAttachments) {
  test::RowPageBuilder& views = AddForm(Workbook(), L"Diagrams", 2);
  // No link to a scene is set here, and the view must still write its element.
  views.Add<fiDrView>(L"SiteView")->SetProperty(kPropXmlPath, L"/CASE/Diagrams/SiteView");
  const std::wstring text = Export();
  fw::XmlDocument xml;
  ASSERT_TRUE(xml.SetDoc(text));
  EXPECT_TRUE(xml.FindElem(L"/CASE/Diagrams/SiteView"));
  xml.ResetPos();
  // The double slash looks at any depth, so the element may not turn up in some other place
  // either.
  EXPECT_FALSE(xml.FindElem(L"//Attachments"));
  xml.ResetPos();
  EXPECT_FALSE(xml.FindElem(L"//ImageList"));
}

TEST_F(XmlContentTest, AFormsetWithoutARootNameExportsNothingAndSaysWhy) {
  BuildCase();
  master_->SetProperty(docprop::kFsXmlRoot, L"");
  // Starts with old content to show that a failed export empties the text and does not leave it as
  // it was.
  std::wstring text = L"old";
  EXPECT_FALSE(doc_.StoreToXml(text, L"", errors_));
  EXPECT_TRUE(text.empty());
  ASSERT_EQ(errors_.size(), 1u);
  // The key is empty because the error concerns the whole export and not an item. The formset's
  // name in the message is the description set in SetUp.
  EXPECT_EQ(errors_[L""],
            L"The Fire Report formset does not currently support the Save as XML output option.");

  // This overload takes no error map and folds the errors into its message instead. The empty key
  // shows as nothing between "Item:" and the semicolon. The code is 0 on this failure, so it must
  // not be read as success.
  const kResult result = doc_.StoreToXml(text, L"");
  EXPECT_EQ(result.Code(), 0);
  EXPECT_EQ(result.GetMessageText(),
            L"Dravelin XML document creation failed. Items in error:\n"
            L"XML preparation error(s) occurred:\r\n\r\nItem: ; Error: The Fire Report formset "
            L"does not currently support the Save as XML output option.");
  // A root that is no XML name is none.
  master_->SetProperty(docprop::kFsXmlRoot, L"Fire Case");
  EXPECT_FALSE(doc_.StoreToXml(text, L"", errors_));
}

TEST_F(XmlContentTest, TheCaseGuidIsMadeOnceAndMarksTheCaseModified) {
  doc_.SetProperty(docprop::kDocDravelinId, L"");
  // Cleared so that the modified state seen after the export can only come from the export.
  doc_.SetModifiedFlag(false);
  const std::vector<std::wstring> first = Texts(Export(), L"/CASE/Metadata/DravelinGuid");
  ASSERT_EQ(first.size(), 1u);
  // 32 hexadecimal digits and 4 hyphens make 36, so the id is written without braces.
  EXPECT_EQ(first[0].size(), 36u);
  EXPECT_EQ(doc_.GetProperty(docprop::kDocDravelinId), first[0]);
  EXPECT_TRUE(doc_.IsModified());
  // The second export finds the id stored by the first and must write it unchanged.
  EXPECT_EQ(Texts(Export(), L"/CASE/Metadata/DravelinGuid"), first);
}

TEST_F(XmlContentTest, AnImageWithinTheLimitKeepsItsSize) {
  AddPicture(kSmallGuid, Picture("small.png", 300, 200), 300, 200);
  const std::wstring text = Export();
  EXPECT_EQ(Texts(text, L"/CASE/Attachments/ImageList/Image/SizeX"),
            std::vector<std::wstring>{L"300"});
  EXPECT_EQ(Texts(text, L"/CASE/Attachments/ImageList/Image/Format"),
            std::vector<std::wstring>{L"jpg"});
  const std::vector<std::wstring> bits =
      Texts(text, L"/CASE/Attachments/ImageList/Image/ImageBits");
  ASSERT_EQ(bits.size(), 1u);
  // Lines of 64 characters between CR LF pairs, a line break first and last.
  EXPECT_TRUE(bits[0].starts_with(L"\r\n"));
  EXPECT_TRUE(bits[0].ends_with(L"\r\n"));
  // The search starts at 2 to pass over the leading line break; 64 characters later the next one
  // is at 2 + 64 = 66.
  EXPECT_EQ(bits[0].find(L"\r\n", 2), 66u);
}

}  // namespace
}  // namespace forms_xml_content_test
