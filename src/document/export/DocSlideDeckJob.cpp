// CDravelinDoc::ExportToLegacyIni: the case's diagrams, pictures, videos, logo and briefing
// texts rendered to temporary files and listed in the slide-deck job file.
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/DravelinDocTypes.h"
#include "document/export/SlideDeckJobFile.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/FileUtil.h"
#include "foundation/ISImageKinds.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "foundation/RasterizerOptions.h"
#include "foundation/SPoint.h"
#include "foundation/svgDiagramView.h"
#include "fw/core/CNumber.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/geom/LRect.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/MarqueeBar.h"
#include "settings/SettingKeysPrint.h"
#include "settings/SystemRoutines.h"
#include "shapes/picture/Image.h"
#include "shapes/picture/ImageConversionSettings.h"

namespace {

// Renders a case's logo, diagrams, attachments and briefing texts into temporary files and
// describes them, section by section, in a job file for a slide-deck generator. The exported
// method drives one writer object through fixed steps: attachment lists first, then logo, diagrams
// and attachments, and briefing texts last. Each rendered diagram, picture or video is registered
// under its name or GUID, and the briefing step turns those into section references, so it has to
// come after them. An item that cannot be rendered is skipped, while a job file that cannot be
// created or saved ends the export and removes the temporary files made so far.
constexpr const char* kScope = "CDravelinDoc::ExportToLegacyIni";
// Applies to each rasterized view on its own, not to the export as a whole.
constexpr int kRasterizeTimeoutMs = 30000;
// Stands in for a width or height that the rasterizer's reply does not give.
constexpr int kDefaultDiagramSide = 1200;
// The attachment kinds in the order of the job file, and the kind of custom images.
constexpr int kKindImages = 10;
constexpr int kKindFiles = 11;
constexpr int kKindCustomImages = 12;
// Properties of a diagram view item: its classification text and code.
constexpr std::uint16_t kPropClassification = 1116;
constexpr std::uint16_t kPropClassCode = 1119;
constexpr std::uint16_t kPropDiagramDescription = 19;

// The codes arrive as text in the OutputType attribute, so the numbers must match what the form
// items answer. The first three are used for the case's own briefing, the last three for the
// briefing of a single attachment.
enum BriefingOutput {
  kOutFormItem = 5,
  kOutHeader = 10,
  kOutCoverItem = 15,
  kOutDescription = 20,
  kOutMetaItem = 21,
  kOutClassification = 22,
};

// Builds section and key names: "Photo" with 3 gives "Photo3".
std::wstring Numbered(std::wstring_view word, int n) {
  return std::wstring(word) + std::to_wstring(n);
}

// One "Item" of a briefing document.
struct BriefingItem {
  std::wstring name, type, label, text, code, classification, linkId, richText, row, column, table;
  int output = 0;
  std::vector<std::wstring> links;
};

// The items the workbook's form items answer to the notifications, in document order.
std::vector<BriefingItem> CollectBriefing(kWrkBk& workbook, CDravelinDoc& document,
                                          std::initializer_list<const wchar_t*> notifications) {
  // The form items write their answers into this document, which is then read back from the top as
  // the list.
  fw::XmlDocument xml;
  if (!xml.AddElem(L"Briefing")) return {};
  kBroadcastResources payload(nullptr, nullptr);
  payload.document = &document;
  payload.outputXml = &xml;
  // Scene by scene, so that the form items answer with their page's values and links.
  payload.workbook = &workbook;
  // The notification is the outer loop, so the answers of all scenes to the first name come before
  // those to the second. WriteBriefing relies on this to number title items ahead of the others.
  for (const wchar_t* name : notifications) {
    for (const std::int32_t id : workbook.Qry_SceneIds()) {
      payload.drawing = workbook.FindSceneById(id);
      if (payload.drawing == nullptr) continue;
      payload.RefreshParentResources();
      payload.drawing->Ntfy_broadcast(name, L"", &payload);
    }
  }
  payload.drawing = nullptr;
  payload.workbook = nullptr;
  payload.RefreshParentResources();
  std::vector<BriefingItem> items;
  xml.ResetPos();
  if (!xml.FindElem(L"Briefing")) return items;
  while (xml.FindChildElem(L"Item")) {
    BriefingItem item;
    item.name = xml.GetChildAttrib(L"Name");
    item.type = xml.GetChildAttrib(L"ItemType");
    item.label = xml.GetChildAttrib(L"Label");
    // A value in the job file takes up a single line, so line breaks are carried as markup:
    // "a\r\nb" becomes "a<br />b".
    item.text = fw::ReplaceAll(xml.GetChildAttrib(L"Text"), L"\r\n", L"<br />");
    item.output = fw::LeadingIntSaturated(xml.GetChildAttrib(L"OutputType"));
    item.code = xml.GetChildAttrib(L"ClassificationCode");
    item.classification = xml.GetChildAttrib(L"ClassificationText");
    item.linkId = xml.GetChildAttrib(L"LinkId");
    item.richText = xml.GetChildAttrib(L"RichText");
    item.row = xml.GetChildAttrib(L"Row");
    item.column = xml.GetChildAttrib(L"Column");
    item.table = xml.GetChildAttrib(L"TableName");
    // The search for children works below the current element. Stepping into the item reaches its
    // DgmLink children, and stepping out again lets the outer loop go on to the next Item.
    xml.IntoElem();
    while (xml.FindChildElem(L"DgmLink")) item.links.push_back(xml.GetChildData());
    xml.OutOfElem();
    items.push_back(std::move(item));
  }
  return items;
}

// Rich text as 7-bit RTF: characters beyond ASCII become \uN? escapes (UTF-16 units).
std::string RtfBytes(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  auto unit = [&out](int value) {
    out += "\\u" + std::to_string(static_cast<std::int16_t>(value)) + "?";
  };
  for (const wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x10000) {
      unit(static_cast<int>(code));
    } else {
      const std::uint32_t v = code - 0x10000;
      unit(static_cast<int>(0xD800 + (v >> 10)));
      unit(static_cast<int>(0xDC00 + (v & 0x3FF)));
    }
  }
  return out;
}

// Reports success only after the commit; a failed open or write returns before it.
bool WriteFileBytes(const std::wstring& path, std::string_view bytes) {
  fw::ReplacingFile file;
  if (file.Open(fw::ToPosixPath(path)) != 0) return false;
  if (file.Write(bytes) != 0) return false;
  return file.Commit() == 0;
}

// The extension comes without its dot. A dot in a folder name does not count: "/tmp/a.b/clip" has
// its last dot at 6, before the slash at 8, and gives an empty result.
std::wstring Extension(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

bool ExtentEmpty(const LRect& extent) {
  return extent.right - extent.left <= 0 && extent.top - extent.bottom <= 0;
}

// The export's state while it writes one job file.
class JobWriter {
 public:
  // Keeps references only, so the document, the globals and the list must outlive the writer. The
  // list belongs to the caller, who deletes the files in it when the export fails.
  JobWriter(CDravelinDoc& document, kGlobals& globals, std::vector<std::wstring>& made)
      : document_(document), globals_(globals), made_(made) {}

  // Must succeed before anything else is written, because creating the job file also puts the
  // byte-order mark at the head of the buffer that later keys are added to.
  bool Start(std::wstring& jobPath, std::wstring& error) {
    if (!NewTempPath(L"ini", jobPath, error)) return false;
    // The generator splits its parameter at "|": such a job path cannot reach it.
    if (jobPath.find(L'|') != std::wstring::npos) {
      error = fw::StringTable::LoadFormat(ids::strings::kFileWriteError, {jobPath});
      made_.pop_back();
      return false;
    }
    int cause = 0;
    // The file is written at once, so a place that cannot be written to is noticed before any
    // rendering starts.
    if (!ini_.Create(jobPath, cause)) {
      error = fw::StringTable::LoadFormat(ids::strings::kFileWriteError, {jobPath});
      return false;
    }
    return true;
  }

  void WriteHeader(const std::wstring& outputPath) {
    ini_.Write(L"HostApp", L"ProgramFolder", ExpandFolderAliases(L"&PgmFldr"));
    ini_.Write(L"HostApp", L"StringFile", globals_.uiTextFile);
    ini_.Write(L"HostApp", L"DKVFileName", outputPath);
    // All counters are still 0 here. Writing them now gives the section its place near the head of
    // the file; WriteAttachments sets the final values in the same place.
    WriteCounts();
  }

  // A logo is optional: each failure returns quietly and leaves logoPath untouched. The keys and
  // logoPath are set only once the PNG has been saved.
  void WriteLogo(std::wstring& logoPath) {
    kWrkBk* logo = nullptr;
    CDravelinDoc* owner = &document_;
    std::shared_ptr<CDravelinDoc> master;
    // The case's own attachment named "*logo" comes first. If it is absent or holds no image, the
    // first attachment of the formset master is tried instead.
    if (!document_.Attachments().FindByProperty(kWrkBk::kPropName, L"*logo", logo) ||
        !HasImage(*logo)) {
      logo = nullptr;
      master = CDravelinDoc::From(globals_.Formsets().Qry_FormsetMaster(document_, false));
      if (master != nullptr && master->Attachments().Count() > 0) {
        logo = master->Attachments().At(0);
        // The image is rendered against the document that holds it, so the owner changes together
        // with the logo. The shared pointer declared outside the block keeps the master alive
        // until the rendering is done.
        owner = master.get();
      }
    }
    if (logo == nullptr) return;
    kDrawing* page = nullptr;
    kShape* shape = nullptr;
    if (!logo->Qry_AttachmentImage(page, shape)) return;
    auto* image = dynamic_cast<kImage*>(shape);
    if (image == nullptr) return;
    kISImageExtended rendered;
    std::wstring error;
    if (!image->Exec_CreateAnnotatedImage(owner, *page, rendered, std::nullopt, error)) return;
    std::wstring path;
    if (!NewTempPath(L"png", path, error)) return;
    if (rendered.SaveToFile(path, CISImageEx::kKindPng) != 0) return;
    ini_.WriteNumber(L"logo", L"width", rendered.GetWidth());
    ini_.WriteNumber(L"logo", L"height", rendered.GetHeight());
    ini_.Write(L"logo", L"path", path);
    logoPath = path;
  }

  // Goes through the forms rather than the diagrams, since each section also names its host form
  // and takes the classification from the view item on that form.
  void WriteDiagrams(kWrkBk& workbook, const kDiagramRasterizer::Progress& progress) {
    for (const std::int32_t id : workbook.Qry_FormSceneIds()) {
      kDrawing* form = workbook.FindSceneById(id);
      if (form == nullptr) continue;
      kParentResources resources;
      resources.document = &document_;
      resources.workbook = &workbook;
      resources.drawing = form;
      std::vector<kShape*> views;
      form->CollectFormDiagramViews(views);
      // Starts anew for each form. Two views of one diagram on the same form give one export, but
      // a diagram shown on two forms is exported for both, each time with its own host form.
      std::vector<const kDrawing*> done;
      for (kShape* view : views) {
        kDrawing* diagram = form_items::Qry_LinkedScene(*view, &resources, true);
        if (diagram == nullptr || ExtentEmpty(diagram->Qry_SvgExtent())) continue;
        if (std::find(done.begin(), done.end(), diagram) != done.end()) continue;
        done.push_back(diagram);
        std::vector<std::shared_ptr<svgDiagramView>> entries;
        diagram->CollectDiagramEntries(entries);
        // A diagram without entries of its own still gets one pass through the loop below, under
        // its caption.
        if (entries.empty()) entries.push_back(MakeCaptionView(true, diagram->Qry_Caption()));
        for (const auto& entry : entries) {
          WriteDiagram(*diagram, *form, *view, entry->key, progress);
        }
      }
    }
  }

  // Needs the lists from ReadLists. A GUID with no matching attachment is passed over and uses up
  // no number.
  void WriteAttachments(const kDiagramRasterizer::Progress& progress) {
    for (const auto& [kind, guids] : lists_) {
      for (const std::wstring& guid : guids) {
        progress();
        kWrkBk* attachment = nullptr;
        if (!document_.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, attachment)) {
          continue;
        }
        if (HasImage(*attachment)) {
          // An attachment with an image becomes a photo or custom image, whichever list it came
          // from. One without an image is tried as a video, except in the custom image list, where
          // it is skipped.
          WritePicture(*attachment, guid, kind == kKindCustomImages);
        } else if (kind != kKindCustomImages) {
          WriteVideo(*attachment, guid);
        }
      }
    }
    // The counters are final only now, as diagrams were written earlier and nothing after this
    // raises them. The keys set by WriteHeader are overwritten.
    WriteCounts();
  }

  // Must run after the diagrams and attachments, because WriteFormItem looks up its links among
  // the sections they registered.
  void WriteBriefing(kWrkBk& workbook) {
    int headers = 0;
    int pairs = 0;
    int items = 0;
    for (const BriefingItem& item : CollectBriefing(
             workbook, document_, {L"TITLE_PPT_BRIEFING_ITEMS_GET", L"BRIEFING_ITEMS_GET"})) {
      switch (item.output) {
        case kOutFormItem:
          // The number is raised only for items that have a name, so the FormItem sections run
          // from 1 without gaps.
          if (!item.name.empty()) WriteFormItem(item, ++items);
          break;
        case kOutHeader:
          if (!item.text.empty())
            ini_.Write(L"CoverPage", Numbered(L"Header", ++headers), item.text);
          break;
        case kOutCoverItem:
          if (!item.label.empty() || !item.text.empty()) {
            // Label and text share one number and both are written even if one is empty, which
            // keeps Label2 beside Text2.
            ++pairs;
            ini_.Write(L"CoverPage", Numbered(L"Label", pairs), item.label);
            ini_.Write(L"CoverPage", Numbered(L"Text", pairs), item.text);
          }
          break;
        default:
          break;
      }
    }
    // The count keys appear only when there is something to count; a missing key means none.
    if (headers > 0) ini_.WriteNumber(L"CoverPage", L"HeaderCount", headers);
    if (pairs > 0) ini_.WriteNumber(L"CoverPage", L"ItemCount", pairs);
    if (items > 0) ini_.WriteNumber(L"FormText", L"ItemCount", items);
  }

  // What was set since Start exists only in memory until this call.
  [[nodiscard]] bool Save(std::wstring& error) {
    int cause = 0;
    if (ini_.Save(cause)) return true;
    error = fw::StringTable::LoadFormat(ids::strings::kFileWriteError, {ini_.Path()});
    return false;
  }

  // Must run before WriteDiagrams, which drops each marker whose GUID is not in linkable_, and
  // before WriteAttachments, which walks lists_.
  void ReadLists() {
    for (const int kind : {kKindImages, kKindFiles, kKindCustomImages}) {
      std::vector<std::wstring> guids;
      document_.Attachments().Qry_PropertyValues(kind, guids);
      if (kind != kKindCustomImages) {
        // Custom images are left out, so a diagram marker that points to one gets no link. If two
        // GUIDs differ only in case, the first spelling is kept.
        for (const std::wstring& guid : guids) linkable_.emplace(fw::ToLower(guid), guid);
      }
      lists_.emplace_back(kind, std::move(guids));
    }
  }

 private:
  bool NewTempPath(std::wstring_view extension, std::wstring& path, std::wstring& error) {
    if (!globals_.MakeTempFilePath(path, extension, globals_.tempLifetimeLong, error)) {
      return false;
    }
    // The path is recorded before anything is rendered to it, so it is covered by the cleanup even
    // when the step that asked for it fails.
    made_.push_back(path);
    return true;
  }

  static bool HasImage(const kWrkBk& attachment) {
    kDrawing* page = nullptr;
    kShape* shape = nullptr;
    return attachment.Qry_AttachmentImage(page, shape) && dynamic_cast<kImage*>(shape) != nullptr;
  }

  void WriteCounts() {
    ini_.WriteNumber(L"counts", L"diagrams", diagrams_);
    ini_.WriteNumber(L"counts", L"photos", photos_);
    ini_.WriteNumber(L"counts", L"customImages", customImages_);
    ini_.WriteNumber(L"counts", L"videos", videos_);
  }

  void MapLink(const std::wstring& name, const std::wstring& section) {
    // Names are compared without regard to case, and a name registered again replaces the earlier
    // section. If "Scene" is written as Diagram1 and later as Diagram4, links to it lead to
    // Diagram4.
    links_[fw::ToLower(name)] = section;
  }
  [[nodiscard]] std::wstring FindLink(const std::wstring& name) const {
    const auto found = links_.find(fw::ToLower(name));
    return found != links_.end() ? found->second : std::wstring();
  }

  // Renders one view of a diagram. The section is written only once the image file exists; an
  // earlier failure leaves no trace in the job file.
  void WriteDiagram(kDrawing& diagram, kDrawing& form, kShape& view, int viewKey,
                    const kDiagramRasterizer::Progress& progress) {
    std::wstring path;
    std::wstring error;
    if (!NewTempPath(L"png", path, error)) return;
    CKVSettings* settings = CKVSettings::Instance();
    const std::wstring unit = settings != nullptr ? settings->GetLinearUnitName() : L"";
    JsonDocument request;
    // A view key above 0 asks for that view; otherwise -1 is passed.
    makeImageRequestOptions(request, L"Powerpoint", true, setting::kInclFmMarkers.Get() != 0, 2000,
                            1500, 1, unit, 150, viewKey > 0 ? viewKey : -1);
    std::vector<std::uint8_t> bytes;
    std::wstring reply;
    const RasterizerResult code =
        RasterizeDiagramImage(diagram.Qry_SvgText(), bytes, JsonUtil::ToString(request), reply,
                              error, progress, kRasterizeTimeoutMs);
    if (code != kRasterizerOk) {
      KLOG(Log::kErr, kScope, L"Could not export diagram to image " << error);
      return;
    }
    if (!WriteFileBytes(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ||
        !FileUtil::FileExists(path)) {
      return;
    }
    // Raised only after the file is there, so the numbers have no gaps and the counter equals the
    // number of sections.
    const std::wstring section = Numbered(L"Diagram", ++diagrams_);
    std::wstring name = diagram.GetName();
    // Tells the views of one diagram apart, and is also the name links must use: view 2 of "Crash"
    // is registered as "Crash-2".
    if (viewKey > 0) name += L"-" + std::to_wstring(viewKey);
    ini_.Write(section, L"path", path);
    ini_.Write(section, L"name", name);
    ini_.Write(section, L"descrip", diagram.Qry_Property(kPropDiagramDescription));
    ini_.Write(section, L"hostform", form.Qry_Property(kWrkBk::kPropNameInFormset));
    const std::wstring code1119 = view.Qry_Property(kPropClassCode);
    const std::wstring text1116 = view.Qry_Property(kPropClassification);
    if (!code1119.empty()) ini_.Write(section, L"classificationCode", code1119);
    if (!text1116.empty()) ini_.Write(section, L"classification", text1116);
    JsonDocument answer;
    // If the reply cannot be parsed, the section simply lacks its size, ratio and link keys; the
    // diagram still counts and can be linked to.
    if (JsonUtil::Parse(reply, answer)) WriteImageLinks(section, answer);
    MapLink(name, section);
  }

  void WriteImageLinks(const std::wstring& section, const JsonDocument& answer) {
    const int width = JsonUtil::GetInt(answer, L"actualImageSize/width", kDefaultDiagramSide);
    const int height = JsonUtil::GetInt(answer, L"actualImageSize/height", kDefaultDiagramSide);
    ini_.WriteNumber(section, L"width", width);
    ini_.WriteNumber(section, L"height", height);
    std::wstring ratio = L"1.0";
    if (height > 0) {
      // Width by height with six decimals: 1600 by 1200 gives "1.333333", or "1,333333" where the
      // configured decimal separator is a comma. A height of 0 or less keeps "1.0" and avoids the
      // division.
      ratio = fw::FormatFixed(static_cast<double>(width) / height, 6);
      const std::wstring& separator = globals_.numberFormat.decimalSeparator;
      if (!separator.empty() && separator != L".") ratio = fw::ReplaceAll(ratio, L".", separator);
    }
    ini_.Write(section, L"whr", ratio);
    // Gives the key its place ahead of the link entries; the real number replaces the 0 after the
    // loop.
    ini_.Write(section, L"linkcount", L"0");
    int links = 0;
    JsonUtil::ForEachElement(answer, L"attachmentPositions", [&](const JsonValue& marker, int) {
      // Only markers of listed image and file attachments become links. The GUID is written in the
      // spelling of the attachment list, not that of the reply.
      const auto found = linkable_.find(fw::ToLower(JsonUtil::GetString(marker, L"id", L"")));
      if (found == linkable_.end()) return;
      const std::wstring place = std::to_wstring(JsonUtil::GetInt(marker, L"left", 0)) + L"," +
                                 std::to_wstring(JsonUtil::GetInt(marker, L"top", 0)) + L"," +
                                 std::to_wstring(JsonUtil::GetInt(marker, L"right", 0)) + L"," +
                                 std::to_wstring(JsonUtil::GetInt(marker, L"bottom", 0));
      // The value is the GUID followed by left, top, right and bottom, as in "<guid>,10,20,42,52".
      // A coordinate missing from the marker is written as 0.
      ini_.Write(section, Numbered(L"link", ++links), found->second + L"," + place);
    });
    ini_.WriteNumber(section, L"linkcount", links);
  }

  void WritePicture(kWrkBk& attachment, const std::wstring& guid, bool custom) {
    kDrawing* page = nullptr;
    kShape* shape = nullptr;
    if (!attachment.Qry_AttachmentImage(page, shape)) return;
    auto* image = dynamic_cast<kImage*>(shape);
    if (image == nullptr) return;
    kImageConversionSettings settings;
    settings.Load(kImageConversionSettings::kGroupPpt,
                  fw::ToLower(globals_.Formsets().Qry_FsMasterFile(document_)), L"jpg", 800, 8);
    // Stays unset when the picture is to keep its size, which is also the case for a configured
    // resolution below 1.
    std::optional<SPoint> bound;
    if (settings.resolutionPixels >= 1) {
      const auto side = static_cast<std::uint32_t>(settings.resolutionPixels);
      std::wstring error;
      const bool fits = image->LoadFromDocStream(&document_, error) && image->IsDecoded() &&
                        image->Decoded().GetWidth() <= side && image->Decoded().GetHeight() <= side;
      // With a resolution of 800, a 640 by 480 picture is left alone and a 1024 by 600 one gets an
      // 800 by 800 bound. A picture that cannot be loaded or decoded here is given the bound too.
      if (!fits) bound = SPoint(settings.resolutionPixels, settings.resolutionPixels);
    }
    kISImageExtended rendered;
    std::wstring error;
    if (!image->Exec_CreateAnnotatedImage(&document_, *page, rendered, bound, error)) return;
    // With no format configured, the picture keeps its own type. This must come before the next
    // steps, which take the file extension and the save type from the settings.
    if (settings.format.empty()) settings.SetFormat(image->ImageType());
    std::wstring path;
    if (!NewTempPath(settings.format, path, error)) return;
    if (rendered.SaveToFile(path, static_cast<unsigned>(settings.formatType)) != 0) return;
    // Photos and custom images are numbered apart, and only after the file has been saved.
    const std::wstring section =
        custom ? Numbered(L"CustomImage", ++customImages_) : Numbered(L"Photo", ++photos_);
    ini_.WriteNumber(section, L"width", rendered.GetWidth());
    ini_.WriteNumber(section, L"height", rendered.GetHeight());
    ini_.Write(section, L"path", path);
    ini_.Write(section, L"name", page->GetName());
    ini_.Write(section, L"guid", guid);
    // Lets a form item that names this GUID refer to the section.
    MapLink(guid, section);
    if (!custom) WriteAttachmentBriefing(attachment, section);
  }

  void WriteVideo(kWrkBk& attachment, const std::wstring& guid) {
    const std::vector<std::int32_t> scenes = attachment.Qry_SceneIds();
    if (scenes.empty()) return;
    auto* wrap = dynamic_cast<kStrmWrapDrawing*>(attachment.FindSceneById(scenes.front()));
    if (wrap == nullptr) return;
    std::wstring extension = Extension(wrap->Qry_Path());
    // The attachment's file property is consulted only when the wrapped stream's path has no
    // extension.
    if (extension.empty()) extension = Extension(attachment.Qry_Property(kWrkBk::kPropFile));
    // The extension is held without its dot, which is put back for the check: "mp4" is tested as
    // ".mp4". Attachments that are not videos end here without a section.
    if (extension.empty() || !IsVideoFileExtension(L"." + extension)) return;
    std::wstring path;
    std::wstring error;
    if (!NewTempPath(extension, path, error)) return;
    // Only a result of 1 counts as extracted; otherwise no section is written and no number is
    // used.
    if (wrap->ExtractToFile(&document_, false, path) != 1) return;
    const std::wstring section = Numbered(L"Video", ++videos_);
    ini_.Write(section, L"path", path);
    ini_.Write(section, L"name", L"video");
    ini_.Write(section, L"guid", guid);
    MapLink(guid, section);
    WriteAttachmentBriefing(attachment, section);
  }

  // Asks the attachment's own workbook, not the case's, and adds the answers to the section its
  // caller has just written.
  void WriteAttachmentBriefing(kWrkBk& attachment, const std::wstring& section) {
    int k = 0;
    for (const BriefingItem& item :
         CollectBriefing(attachment, document_, {L"BRIEFING_ITEMS_GET"})) {
      if (item.output == kOutDescription) {
        // There is one description key for each section, so with several such items the last one
        // stays.
        ini_.Write(section, L"descrip", item.text);
      } else if ((item.output == kOutMetaItem || item.output == kOutClassification) &&
                 (!item.label.empty() || !item.text.empty())) {
        ++k;
        ini_.Write(section, Numbered(L"MetaItem", k), item.name);
        ini_.Write(section, Numbered(L"Type", k), item.type);
        ini_.Write(section, Numbered(L"Label", k), item.label);
        ini_.Write(section, Numbered(L"Text", k), item.text);
        if (item.output == kOutClassification) {
          // Points back to the numbered entry holding the classification, for example "MetaItem2"
          // when it was the second one written. A later classification item replaces both keys.
          ini_.Write(section, L"classificationMetaitem", Numbered(L"MetaItem", k));
          ini_.Write(section, L"classification", item.text);
        }
      }
    }
    if (k > 0) ini_.WriteNumber(section, L"ItemCount", k);
  }

  void WriteFormItem(const BriefingItem& item, int n) {
    const std::wstring section = Numbered(L"FormItem", n);
    ini_.Write(section, L"Name", item.name);
    ini_.Write(section, L"Value", item.text);
    ini_.Write(section, L"Type", item.type);
    ini_.Write(section, L"Label", item.label);
    if (!item.code.empty()) ini_.Write(section, L"ClassificationCode", item.code);
    if (!item.classification.empty()) ini_.Write(section, L"Classification", item.classification);
    if (!item.linkId.empty()) {
      // A link whose target was not exported is left out rather than written empty.
      if (const std::wstring target = FindLink(item.linkId); !target.empty()) {
        ini_.Write(section, L"LinkReference", target);
      }
    }
    int links = 0;
    for (const std::wstring& link : item.links) {
      if (const std::wstring target = FindLink(link); !target.empty()) {
        // Only resolved links are numbered. Of three links with the second unknown, the others
        // become LinkReference1 and LinkReference2, and the count is 2.
        ini_.Write(section, Numbered(L"LinkReference", ++links), target);
      }
    }
    if (links > 0) ini_.WriteNumber(section, L"LinkReferenceCount", links);
    if (!item.richText.empty()) {
      std::wstring path;
      std::wstring error;
      // The rich text goes to a file of its own, and the section names that file only if it was
      // written.
      if (NewTempPath(L"rtf", path, error) && WriteFileBytes(path, RtfBytes(item.richText))) {
        ini_.Write(section, L"DataPath", path);
      }
    }
    // A table position needs both the row and the table name; the column is optional.
    if (!item.row.empty() && !item.table.empty()) {
      ini_.Write(section, L"Row", item.row);
      if (!item.column.empty()) ini_.Write(section, L"Column", item.column);
      ini_.Write(section, L"TableName", item.table);
    }
  }

  CDravelinDoc& document_;
  kGlobals& globals_;
  // Grows with each temporary path, including those whose rendering failed later.
  std::vector<std::wstring>& made_;
  kSlideDeckJobFile ini_;
  // From a diagram name or attachment GUID in lower case to the section written for it.
  std::map<std::wstring, std::wstring> links_;
  // The GUIDs of the image and file attachments by their lower case.
  std::map<std::wstring, std::wstring> linkable_;
  // Pairs of attachment kind and GUIDs, kept in a vector because their order decides the section
  // numbers.
  std::vector<std::pair<int, std::vector<std::wstring>>> lists_;
  // Each counter is both the total for the counts section and the last number used in a section
  // name.
  int diagrams_ = 0;
  int photos_ = 0;
  int customImages_ = 0;
  int videos_ = 0;
};

}  // namespace

// On success the temporary files stay on disk and their paths are appended to madeFiles, if given.
// On failure madeFiles is left as it was and both returned paths are empty.
bool CDravelinDoc::ExportToLegacyIni(std::wstring& jobPath, std::wstring& logoPath,
                                     std::wstring& error, const std::wstring& outputPath,
                                     std::vector<std::wstring>* madeFiles) {
  jobPath.clear();
  logoPath.clear();
  std::vector<std::wstring> made;
  kGlobals* globals = kGlobalOptions::Current();
  kWrkBk* workbook = GetWorkbook();
  if (globals == nullptr || workbook == nullptr) {
    KLOG(Log::kErr, kScope, "No globals or no workbook");
    return false;
  }
  JobWriter writer(*this, *globals, made);
  // Captures by reference, so it removes whatever is in the list when it is called, not what was
  // there when it was defined.
  const auto fail = [&]() {
    for (const std::wstring& path : made) static_cast<void>(FileUtil::Remove(path, true));
    jobPath.clear();
    logoPath.clear();
    return false;
  };
  if (!writer.Start(jobPath, error)) return fail();
  writer.WriteHeader(outputPath);
  {
    ScopedMarqueeBar marquee(*globals, ids::strings::kProcessing);
    const kDiagramRasterizer::Progress progress = [globals] { globals->PulseProgress(); };
    // The order of these calls matters: the lists feed the diagram links and the attachments, and
    // the briefing refers to sections written by both.
    writer.ReadLists();
    writer.WriteLogo(logoPath);
    writer.WriteDiagrams(*workbook, progress);
    writer.WriteAttachments(progress);
    writer.WriteBriefing(*workbook);
    progress();
    // Lets a shown progress dialog be seen to finish.
    if (globals->marqueeDialog != nullptr && globals->marqueeDialog->HasWindow()) {
      // Blocks the calling thread for one second while the marquee is still in scope.
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
  }
  if (!writer.Save(error)) return fail();
  // Reached only after the job file is saved, so the caller never receives paths that the cleanup
  // has removed.
  if (madeFiles != nullptr) madeFiles->insert(madeFiles->end(), made.begin(), made.end());
  return true;
}
