// The steps of the print book's composition that the composition files share: the state of one
// composition, fresh copies of formset forms, page insertion and the builders of the pages this
// program does not make yet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/BroadcastResources.h"

class CDravelinDoc;
class kCustomList;
class kDrawing;
class kWrkBk;
namespace fw {
class DeviceContext;
class XmlDocument;
}  // namespace fw

namespace print {

// One composition: the print document around the print book, the broadcast context of the
// generated pages, the printer measured on and the progress callback (never empty).
struct Composition {
  CDravelinDoc& printDocument;
  // The case printed (its attachments and custom lists); null for a book without one.
  CDravelinDoc* caseDocument;
  kWrkBk& book;
  kBroadcastResources& broadcast;
  fw::DeviceContext& printer;
  std::function<void()>& progress;
};

// Flag word 1 of a form page replaced by its row output pages: neither prepared again nor
// printed.
inline constexpr std::uint32_t kFlagReplacedByOutput = 0x2000;
[[nodiscard]] bool IsReplacedByOutput(const kDrawing& page);

// A copy of the page for the book to own; null when the copy is no drawing.
[[nodiscard]] std::unique_ptr<kDrawing> ClonePage(const kDrawing& page);
// A copy of the formset form of that name for the book to own; null without one.
[[nodiscard]] std::unique_ptr<kDrawing> FreshFormsetForm(CDravelinDoc& document,
                                                         const std::wstring& name);
// Inserts the page after the page with the id (appended without one), renamed first when the
// book has a page of its name; answers its new id.
std::int32_t InsertPageAfter(kWrkBk& book, std::unique_ptr<kDrawing> page, std::int32_t anchor);
// Property 1020 of the page, else its own id.
[[nodiscard]] std::int32_t OverflowAnchor(const kDrawing& page);

// The script manager's page preparation of the page in the print book (the print document is
// marked as wanting its script first).
void PrepareScriptPage(Composition& composition, kDrawing& page);
// The formset form filled from the XML body as a page of the book, inserted by its order
// priority and replaced by its row output pages; a form that does not compose is logged and
// left out. A non-empty label becomes the page's navigator label (1015).
void AddContainerizedPrintForm(Composition& composition, const std::wstring& formName,
                               const std::wstring& body, const std::wstring& navLabel);
// The scene's field measurements as an "FM Print" page: the rasterizer's measurements of the
// scene's diagram (30 s at most; a failure is logged and adds nothing) become the page's rows,
// headed by the scene's navigator label or caption. A reply without measurements or rows adds
// nothing.
void AddFieldMeasurementPrintForm(Composition& composition, kDrawing& scene);
// The request options of the measurements.
[[nodiscard]] std::wstring FieldMeasurementRequest();
// The scene's property 1015 (its navigator label), else its caption.
[[nodiscard]] std::wstring FieldMeasurementCaption(const kDrawing& scene);
// The "AllForm" body of the reply's "fieldMeasurements"; the number of rows (0: none, also for
// a reply that is no JSON or has no measurements).
int FieldMeasurementBody(const std::wstring& reply, const std::wstring& caption,
                         fw::XmlDocument& body);
// One "Evidence Log" page for each custom list of the case, in list order: the case's own
// collection, else the lists its custom-list attachments hold.
void AddEvidenceLogPages(Composition& composition);
// One "Photo Page" form over the case's images in image order; nothing without images.
void AddPhotoPages(Composition& composition);
// The "Other Attachments" page indexing the files attached; nothing without one.
void AddAttachmentIndexPage(Composition& composition);
// The bodies of those pages.
[[nodiscard]] std::wstring PhotoPageBody(const std::vector<std::wstring>& imageGuids);
[[nodiscard]] std::wstring EvidenceLogBody(const kCustomList& list,
                                           const std::function<void()>& progress);

// The overflow passes over the book's printed form pages: the rich texts, then the text boxes
// whose text continues on an overflow form.
void RunRichTextOverflowPass(Composition& composition);
void RunTextOverflowPass(Composition& composition);

}  // namespace print
