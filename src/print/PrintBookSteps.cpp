// The shared steps of the print book: formset form copies, page insertion, the script page
// preparation and the pages of builders that are not part of this program yet.
#include "print/PrintBookSteps.h"

#include <atomic>
#include <memory>
#include <string>

#include "document/DravelinDoc.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/JsonUtil.h"
#include "fw/core/StringTable.h"
#include "fw/core/XmlDocument.h"
#include "print/FmPrintXml.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "foundation/Log.h"
#include "model/drawing/FormsetForms.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/FormsetServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace print {

namespace {

constexpr std::uint16_t kPropOverflowAnchor = 1020;
constexpr std::uint16_t kPropFormNavLabel = 1015;
constexpr int kFieldMeasurementTimeoutMs = 30000;

}  // namespace

bool IsReplacedByOutput(const kDrawing& page) {
  return page.Qry_Flag(kShape::kFlagWordMain, kFlagReplacedByOutput) != 0;
}

std::unique_ptr<kDrawing> ClonePage(const kDrawing& page) {
  std::unique_ptr<kShape> copy = page.Clone(nullptr);
  if (dynamic_cast<kDrawing*>(copy.get()) == nullptr) return nullptr;
  return std::unique_ptr<kDrawing>(static_cast<kDrawing*>(copy.release()));
}

std::unique_ptr<kDrawing> FreshFormsetForm(CDravelinDoc& document, const std::wstring& name) {
  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr || name.empty()) return nullptr;
  // The services hand out a shared copy; the book owns its pages, so it takes a clone.
  const std::shared_ptr<kDrawing> form =
      kFormsetForms::Of(*globals).Qry_FormsetForm(document, name);
  return form ? ClonePage(*form) : nullptr;
}

std::int32_t InsertPageAfter(kWrkBk& book, std::unique_ptr<kDrawing> page, std::int32_t anchor) {
  if (book.FindSceneByName(page->GetName()) != nullptr) {
    page->SetName(book.MakeUniqueSceneName(page->GetName()));
  }
  return book.Scenes().AddAfter(std::move(page), anchor);
}

std::int32_t OverflowAnchor(const kDrawing& page) {
  const std::int32_t anchor = page.Qry_PropertyInt(kPropOverflowAnchor);
  return anchor != 0 ? anchor : page.Qry_Id();
}

void PrepareScriptPage(Composition& composition, kDrawing& /*page*/) {
  composition.printDocument.m_dwFlags |= CDravelinDoc::kFlagScriptStale;
  static std::atomic<bool> logged{false};
  // WAITS(scripting): the script page prepares itself.
  Log::NotAvailableOnce(logged, "kWrkBk::Qry_PrintBook", "script page preparation");
}

std::wstring FieldMeasurementRequest() {
  CKVSettings* settings = CKVSettings::Instance();
  const JsonEntryList entries = {
      {L"context", std::wstring(L"get field measurements")},
      {L"format", std::wstring(L"image/png")},
      {L"width", std::int32_t{300}},
      {L"height", std::int32_t{300}},
      {L"margin", std::int32_t{0}},
      {L"includePrefix", false},
      {L"includeFieldMeasurements", true},
      {L"uom", settings != nullptr ? settings->GetLinearUnitName() : std::wstring()},
  };
  return JsonUtil::EntriesToString(entries);
}

std::wstring FieldMeasurementCaption(const kDrawing& scene) {
  const std::wstring label = scene.Qry_Property(kPropFormNavLabel);
  return label.empty() ? scene.Qry_Caption() : label;
}

int FieldMeasurementBody(const std::wstring& reply, const std::wstring& caption,
                         fw::XmlDocument& body) {
  JsonDocument json;
  const JsonValue* measurements = nullptr;
  if (!JsonUtil::Parse(reply, json) ||
      !JsonUtil::FindObject(json, L"fieldMeasurements", measurements)) {
    return 0;
  }
  body.AddElem(L"AllForm");
  body.IntoElem();
  const int count = BuildFieldMeasurementBody(body, *measurements, caption);
  body.OutOfElem();
  return count;
}

void AddFieldMeasurementPrintForm(Composition& composition, kDrawing& scene) {
  composition.progress();
  std::vector<std::uint8_t> image;
  std::wstring reply;
  std::wstring error;
  const RasterizerResult code =
      RasterizeDiagramImage(scene.Qry_SvgText(), image, FieldMeasurementRequest(), reply, error,
                            composition.progress, kFieldMeasurementTimeoutMs);
  if (code != kRasterizerOk) {
    KLOG(Log::kErr, "kWrkBk::AddFieldMeasurementPrintForm",
         "Failed to get supplemental data from rasterizer.");
    return;
  }
  const std::wstring caption = FieldMeasurementCaption(scene);
  fw::XmlDocument body;
  if (FieldMeasurementBody(reply, caption, body) <= 0) return;
  const std::wstring navLabel = fw::StringTable::Load(ids::strings::kFmPageLabelPrefix) + caption;
  static std::atomic<bool> logged{false};
  // WAITS(supplemental print pages): kWrkBk::AddContainerizedPrintForm composes the "FM Print"
  // form from the body and inserts it with the navigator label.
  Log::NotAvailableOnce(logged, "kWrkBk::AddContainerizedPrintForm", "supplemental print pages");
  KLOG(Log::kInf, "kWrkBk::AddFieldMeasurementPrintForm",
       L"FM Print page not composed: " << navLabel);
}

void AddEvidenceLogPages(Composition& composition) {
  composition.progress();
  static std::atomic<bool> logged{false};
  // WAITS(evidence log pages): the pages of the case's evidence log.
  Log::NotAvailableOnce(logged, "kWrkBk::AddEvidenceLogPrintForms", "evidence log pages");
}

void AddPhotoPages(Composition& composition) {
  composition.progress();
  static std::atomic<bool> logged{false};
  // WAITS(photo pages): the pages of the case's photos.
  Log::NotAvailableOnce(logged, "kWrkBk::AddContainerizedPrintForm", "photo pages");
}

void AddAttachmentIndexPage(Composition& composition) {
  composition.progress();
  static std::atomic<bool> logged{false};
  // WAITS(attachment index page): the page that lists the case's attachments.
  Log::NotAvailableOnce(logged, "kWrkBk::AddContainerizedPrintForm", "the attachment index page");
}

}  // namespace print
