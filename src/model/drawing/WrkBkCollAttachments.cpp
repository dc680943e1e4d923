// The attachment services of the case's attachment list: order and positions, exhibit labels,
// the attachment index and image body documents, metadata validation, the image classification,
// the search, opening an attached file and the photo page's viewport.
#include <rapidjson/document.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FileUtil.h"
#include "fw/core/CNumber.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/FormsetForms.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/figure/ClosedFigure.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"

namespace {

// Read by both CollectMetadataValidationItems and Qry_ImageClassification, so a changed name moves
// both to another page.
constexpr const wchar_t* kImageMetadataPage = L"Image Metadata";
constexpr const wchar_t* kAttachmentMetadataPage = L"Attachment Metadata";
constexpr const wchar_t* kPhotoPage = L"Photo Page";
constexpr const wchar_t* kViewportName = L"Viewport";
constexpr const wchar_t* kLabelSection = L"ExhibitLabel";

// Item properties read here.
constexpr std::uint16_t kPropValidationRule = 1114;
// Only tested for being non-empty: it marks the combo that carries the classification, and its
// text is not used here.
constexpr std::uint16_t kPropClassTargetRow = 1120;
constexpr std::uint16_t kPropEditTable = 63;
constexpr std::uint16_t kPropComboValueCode = 68;
constexpr std::uint16_t kPropComboValueText = 69;
// Validation mode that checks only the items of rule 64 and above.
constexpr int kModeStrict = 64;

// Null for a workbook without a first drawing; the callers test for that.
const kDrawing* FirstScene(const kWrkBk& workbook) { return workbook.Qry_SceneAt(0); }

// The "Form Entry" items of the page that are of the registered class (or derive from it), in
// layer order; none while nobody registered the class.
std::vector<kShape*> EntryItemsOf(kDrawing& page, const char* className) {
  std::vector<kShape*> items;
  const fw::RuntimeClass* cls = fw::FindRuntimeClass(className);
  if (cls != nullptr) page.Qry_FormEntryItemsOfKind({cls}, items);
  return items;
}

// Inches of a length in logical units on the page.
double Inches(const kScale& scale, std::int32_t lu) {
  // Metres per unit over 0.0254 converts any unit to inches: a millimetre gives 0.001 / 0.0254 =
  // 0.03937, so 254 mm become 10 inches. Inches skip the division and stay exact.
  const double factor =
      scale.realUnit == kScale::kRealInch ? 1.0 : kScale::MetresPerUnit(scale.realUnit) / 0.0254;
  return scale.LuToReal(lu) * factor;
}

// The item's own extent: its figure's, without the pen.
void SizeInInches(const kScale& scale, const kShape& item, double& width, double& height) {
  // A shape that wraps a figure is measured by that figure. Any other shape, and a wrapper without
  // a figure, falls back to the shape's own bounding rectangle.
  const auto* wrap = dynamic_cast<const kCfWrap*>(&item);
  const LRect rect = wrap != nullptr && wrap->Figure() != nullptr ? wrap->Figure()->Qry_BoundRect()
                                                                  : item.Qry_BoundRect();
  width = Inches(scale, rect.right - rect.left);
  // Top minus bottom, because top is the larger value in these rectangles; the reverse would give
  // a negative height and a negative area in the viewport comparison.
  height = Inches(scale, rect.top - rect.bottom);
}

// An element holding one "value" child with the text, typed by its datatype attribute.
void AddValueElement(fw::XmlDocument& xml, const wchar_t* name, const wchar_t* datatype,
                     const wchar_t* valueName, const std::wstring& text) {
  // The attribute must be set before IntoElem, while the new element is still the current one. The
  // closing OutOfElem returns to the caller's level, so consecutive calls produce siblings.
  xml.AddElem(name);
  xml.SetAttrib(L"datatype", datatype);
  xml.IntoElem();
  xml.AddElem(valueName, text);
  xml.OutOfElem();
}

}  // namespace

bool kAttachColl::Qry_AttachmentPosition(int kind, std::wstring_view guid, int& position) const {
  // Set before the search, so a caller that ignores the result sees -1 and not an old position.
  position = -1;
  std::vector<std::wstring> order;
  Qry_PropertyValues(kind, order);
  const auto found = std::find(order.begin(), order.end(), guid);
  if (found == order.end()) return false;
  position = static_cast<int>(found - order.begin());
  return true;
}

// Writes only the order property; the workbooks keep their places in list_. With the order {B, A},
// B gets 1, A gets 2 and a third attachment C of the same kind gets 999999. If a Guid occurs twice
// in the order, its first place counts.
void kAttachColl::SetAttachmentOrder(int kind, const std::vector<std::wstring>& order) {
  for (const auto& workbook : list_) {
    if (workbook->Qry_PropertyInt(kWrkBk::kPropSceneType) != kind) continue;
    const std::wstring guid = workbook->Qry_Property(kWrkBk::kPropGuid);
    // An attachment without a Guid cannot be matched against the order, so it keeps the number it
    // has instead of being marked as left out.
    if (guid.empty()) continue;
    const auto found = std::find(order.begin(), order.end(), guid);
    workbook->SetPropertyInt(kWrkBk::kPropOrder,
                             found == order.end()
                                 ? kOrderLeftOut
                                 : static_cast<std::int32_t>(found - order.begin()) + 1);
  }
}

// Rebuilds the kind's whole order with the Guid taken out and put back, then lets
// SetAttachmentOrder renumber everything. This closes gaps and replaces equal numbers even where
// the attachment ends up at its old place.
void kAttachColl::MoveAttachment(std::wstring_view guid, int offset) {
  kWrkBk* workbook = nullptr;
  if (!FindByProperty(kWrkBk::kPropGuid, guid, workbook)) return;
  const int kind = workbook->Qry_PropertyInt(kWrkBk::kPropSceneType);
  // Without this return, kind 0 would gather the workbooks that have no scene type and number them
  // as if they formed an order.
  if (kind == 0) return;
  std::vector<std::wstring> order;
  Qry_PropertyValues(kind, order);
  const auto found = std::find(order.begin(), order.end(), guid);
  if (found == order.end()) return;
  // The position and the text are saved first, because erase invalidates the iterator.
  const std::ptrdiff_t position = found - order.begin();
  std::wstring moved = std::move(*found);
  order.erase(found);
  if (offset == kMoveToFront) {
    order.insert(order.begin(), std::move(moved));
  } else if (offset == kMoveToEnd) {
    order.push_back(std::move(moved));
  } else {
    // The target refers to the order without the moved entry, so a target equal to the size means
    // the end. In A, B, C, D, moving B by 1 gives target 2 in A, C, D and so A, C, B, D; moving it
    // by 2 gives target 3 and appends it. A step of 3 gives 4, which is outside: B is not put
    // back, and SetAttachmentOrder finds it missing.
    const std::ptrdiff_t target = position + offset;
    if (target >= 0 && target <= static_cast<std::ptrdiff_t>(order.size()))
      order.insert(order.begin() + target, std::move(moved));
  }
  SetAttachmentOrder(kind, order);
}

std::wstring kAttachColl::Qry_ExhibitLabel(std::wstring_view guid, bool withFileName) const {
  kWrkBk* workbook = nullptr;
  if (!FindByProperty(kWrkBk::kPropGuid, guid, workbook)) return {};
  const int kind = workbook->Qry_PropertyInt(kWrkBk::kPropSceneType);
  int position = 0;
  // The position is counted within the attachment's own kind, so images and files are labelled
  // independently of each other.
  if (!Qry_AttachmentPosition(kind, guid, position)) return {};
  std::wstring label = ExhibitLabelAt(kind, position);
  // The third image is "3", or "3 - " and its file name when that is asked for. The flag has no
  // effect on other kinds or on an image whose File is empty.
  if (kind == kKindImage) {
    const std::wstring file = workbook->Qry_Property(kWrkBk::kPropFile);
    if (withFileName && !file.empty()) label += L" - " + FileUtil::GetFileName(file);
  }
  return label;
}

// Works from the numbers alone and does not check that an attachment exists at the position; the
// caller supplies a valid 0-based one.
std::wstring kAttachColl::ExhibitLabelAt(int kind, int position) {
  if (kind == kKindImage) return std::to_wstring(position + 1);
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return {};
  const int count =
      fw::LeadingIntSaturated(globals->GetRazString(kLabelSection, L"Count", L"Count"));
  // Also keeps the division and the remainder below from dividing by zero.
  if (count <= 0) return {};
  // With a Count of 26 and the texts A to Z, position 0 reads key "1" and gives "A". Position 27
  // is one full round plus remainder 1, so key "2" is written twice: "BB".
  const int rounds = position / count;
  const std::wstring key = std::to_wstring(position % count + 1);
  const std::wstring text = globals->GetRazString(kLabelSection, key, key);
  std::wstring label;
  // Runs rounds + 1 times, so the first round already writes the text once.
  for (int i = 0; i <= rounds; ++i) label += text;
  return label;
}

void kAttachColl::Qry_ExhibitLabelsJson(
    rapidjson::Value& array, rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator,
    int kind) const {
  // An existing array keeps its entries and is extended; any other value is replaced by an empty
  // array.
  if (!array.IsArray()) array.SetArray();
  std::vector<std::wstring> order;
  Qry_PropertyValues(kind, order);
  for (const std::wstring& guid : order) {
    for (const auto& workbook : list_) {
      // An attachment without a drawing gets no entry but still occupies its place in the order.
      // If the second of three images has none, the labels written are "1" and "3".
      if (workbook->Qry_Property(kWrkBk::kPropGuid) != guid || FirstScene(*workbook) == nullptr)
        continue;
      const std::string id = fw::WideToUtf8(guid);
      const std::string label = fw::WideToUtf8(Qry_ExhibitLabel(guid, false));
      rapidjson::Value entry(rapidjson::kObjectType);
      // The allocator makes rapidjson copy the text, which is needed because id and label end with
      // this pass of the loop. It must be the allocator of the document that holds the array.
      entry.AddMember("id", rapidjson::Value(id.c_str(), allocator), allocator);
      entry.AddMember("label", rapidjson::Value(label.c_str(), allocator), allocator);
      array.PushBack(entry, allocator);
    }
  }
}

bool kAttachColl::WriteAttachmentIndex(fw::XmlDocument& xml) const {
  struct Entry {
    std::wstring fileName;
    std::wstring fileType;
    std::wstring fileSize;
  };
  // Everything is collected before the first element is written, so the document stays untouched
  // when there is nothing to list.
  std::vector<Entry> entries;
  std::vector<std::wstring> order;
  Qry_PropertyValues(kKindFile, order);
  for (const std::wstring& guid : order) {
    kWrkBk* workbook = nullptr;
    if (!FindByProperty(kWrkBk::kPropGuid, guid, workbook)) continue;
    kStrmWrapDrawing* wrap = nullptr;
    // Takes the first wrapping drawing at any position, whereas OpenAttachmentFile looks only at
    // the first scene.
    for (const auto& member : workbook->Scenes().Members()) {
      wrap = dynamic_cast<kStrmWrapDrawing*>(member.get());
      if (wrap != nullptr) break;
    }
    if (wrap == nullptr || wrap->Qry_Path().empty()) continue;
    std::wstring fileName = wrap->Qry_Path();
    kResourcePath parsed;
    // A path that cannot be parsed is listed whole.
    if (parsed.SetPath(fileName)) fileName = parsed.name;
    if (fileName.empty()) continue;
    Entry entry{fileName, wrap->Qry_Property(kStrmWrapDrawing::kPropFileType),
                wrap->Qry_Property(kStrmWrapDrawing::kPropFileSize)};
    const std::wstring key = fw::ToLower(entry.fileName);
    // Inserting before the first strictly greater name keeps the list sorted, and names that
    // differ only in case stay in attachment order: "b", "A", "B" become "A", "b", "B".
    const auto at = std::find_if(entries.begin(), entries.end(), [&key](const Entry& other) {
      return fw::ToLower(other.fileName) > key;
    });
    entries.insert(at, std::move(entry));
  }
  if (entries.empty()) return false;
  xml.AddElem(L"AllForm");
  xml.IntoElem();
  xml.AddElem(L"AttachmentIndex");
  xml.IntoElem();
  for (const Entry& entry : entries) {
    xml.AddElem(L"Item");
    xml.IntoElem();
    AddValueElement(xml, L"FileName", L"fiText", L"value", entry.fileName);
    AddValueElement(xml, L"FileType", L"fiText", L"value", entry.fileType);
    AddValueElement(xml, L"FileSize", L"fiText", L"value", entry.fileSize);
    xml.OutOfElem();
  }
  xml.OutOfElem();
  xml.OutOfElem();
  return true;
}

// Without images the result still holds "AllForm" with an empty "ImageBody", unlike
// WriteAttachmentIndex, which then writes nothing.
std::wstring kAttachColl::WriteImageBody() const {
  fw::XmlDocument xml;
  xml.AddElem(L"AllForm");
  xml.IntoElem();
  xml.AddElem(L"ImageBody");
  xml.IntoElem();
  std::vector<std::wstring> order;
  Qry_PropertyValues(kKindImage, order);
  for (const std::wstring& guid : order) {
    xml.AddElem(L"Image");
    xml.IntoElem();
    AddValueElement(xml, L"Thumbnail", L"fiEvidLink", L"imageGuid", guid);
    xml.OutOfElem();
  }
  return xml.GetDoc();
}

void kAttachColl::CollectMetadataValidationItems(kCaseDocument* document, int mode,
                                                 std::vector<std::wstring>& messages) {
  const std::pair<int, const wchar_t*> passes[] = {{kKindImage, kImageMetadataPage},
                                                   {kKindFile, kAttachmentMetadataPage}};
  for (const auto& [kind, pageName] : passes) {
    std::vector<std::wstring> order;
    Qry_PropertyValues(kind, order);
    for (const std::wstring& guid : order) {
      kWrkBk* workbook = nullptr;
      if (!FindByProperty(kWrkBk::kPropGuid, guid, workbook)) continue;
      kDrawing* page = workbook->FindSceneByName(pageName);
      if (page == nullptr) continue;
      for (kShape* item : EntryItemsOf(*page, "formItem")) {
        // In mode 64 an item with rule 32 is skipped and one with rule 64 is checked; every other
        // mode checks all items.
        if (mode == kModeStrict && item->Qry_PropertyInt(kPropValidationRule) < kModeStrict)
          continue;
        kParentResources context;
        context.document = document;
        context.workbook = workbook;
        context.drawing = page;
        std::wstring message;
        // Only a result of 0 together with a text adds a message. Entries already in the list are
        // kept.
        if (form_items::Validate(*item, &context, message) == 0 && !message.empty())
          messages.push_back(std::move(message));
      }
    }
  }
}

// The three output texts are assigned only on success; after false they hold what the caller put
// in.
bool kAttachColl::Qry_ImageClassification(std::wstring_view guid, std::wstring& editTable,
                                          std::wstring& valueCode, std::wstring& valueText) const {
  kWrkBk* workbook = nullptr;
  if (!FindByProperty(kWrkBk::kPropGuid, guid, workbook)) return false;
  kDrawing* page = workbook->FindSceneByName(kImageMetadataPage);
  if (page == nullptr) return false;
  for (kShape* combo : EntryItemsOf(*page, "fiCombo")) {
    if (combo->Qry_Property(kPropClassTargetRow).empty()) continue;
    editTable = combo->Qry_Property(kPropEditTable);
    valueCode = combo->Qry_Property(kPropComboValueCode);
    valueText = combo->Qry_Property(kPropComboValueText);
    return true;
  }
  return false;
}

// Counts over attachments of all kinds in list order. The embedded workbook is not part of list_
// and is not searched.
int kAttachColl::Qry_SearchMatchCount(const kSearchData& search, const std::wstring& prefix) const {
  int count = 0;
  for (const auto& workbook : list_) {
    const std::wstring location =
        prefix + L"|Attachments|" + workbook->Qry_Property(kWrkBk::kPropName);
    for (const auto& member : workbook->Scenes().Members()) {
      if (auto* drawing = dynamic_cast<kDrawing*>(member.get()))
        count += drawing->Qry_SearchCount(search, location);
    }
  }
  return count;
}

bool kAttachColl::OpenAttachmentFile(kCaseDocument* document, std::wstring_view guid) {
  kWrkBk* workbook = nullptr;
  if (!FindByProperty(kWrkBk::kPropGuid, guid, workbook)) return false;
  // The cast passes a null scene through as null, so a workbook without drawings also ends in
  // false.
  auto* wrap = dynamic_cast<kStrmWrapDrawing*>(workbook->Qry_SceneAt(0));
  return wrap != nullptr && wrap->OpenByShell(document) == 1;
}

bool kAttachColl::Qry_PhotoPageViewportSize(kCaseDocument& document, double& width,
                                            double& height) {
  width = 0.0;
  height = 0.0;
  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return false;
  // The shared pointer must live until the end of the method, since the scale reference and the
  // item pointers below belong to this page.
  const std::shared_ptr<kDrawing> page =
      kFormsetForms::Of(*globals).Qry_FormsetForm(document, kPhotoPage);
  if (page == nullptr) return false;
  const kScale& scale = page->Qry_Scale();
  const std::vector<kShape*> links = EntryItemsOf(*page, "fiEvidLink");
  for (const kShape* link : links) {
    // The first link with this name decides at once, whatever the size of the others.
    if (link->Qry_Property(kShape::kPropName) != kViewportName) continue;
    SizeInInches(scale, *link, width, height);
    return true;
  }
  double bestWidth = 0.0;
  double bestHeight = 0.0;
  for (const kShape* link : links) {
    double w = 0.0;
    double h = 0.0;
    SizeInInches(scale, *link, w, h);
    // Compares areas: 6 by 4 inches (24) beats 5 by 4 (20). Of equal areas the first in layer
    // order stays.
    if (w * h > bestWidth * bestHeight) {
      bestWidth = w;
      bestHeight = h;
    }
  }
  if (bestWidth * bestHeight <= 0.0) return false;
  width = bestWidth;
  height = bestHeight;
  return true;
}
