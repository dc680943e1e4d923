// The steps of the print book's composition that the composition files share: the state of one
// composition, fresh copies of formset forms, page insertion and the builders of the pages this
// program does not make yet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/cmd/BroadcastResources.h"

class CDravelinDoc;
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
// The pages of later builders; each says once that it is not available.
void AddEvidenceLogPages(Composition& composition);
void AddPhotoPages(Composition& composition);
void AddAttachmentIndexPage(Composition& composition);

// The overflow passes over the book's printed form pages: the rich texts, then the text boxes
// whose text continues on an overflow form.
void RunRichTextOverflowPass(Composition& composition);
void RunTextOverflowPass(Composition& composition);

}  // namespace print
