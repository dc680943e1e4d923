// The print book of a case: the print document around it, the scene copies of a whole-case or a
// lasso print, the form pages (merged runs, row output, plain copies) with their
// field-measurement tables, the supplemental pages and the overflow passes.
#include <cstdint>
#include <cwchar>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/items/fiDrView.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/Result.h"
#include "fw/core/RuntimeClass.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/RectOps.h"
#include "model/shape/Lasso.h"
#include "print/PrintBookSteps.h"
#include "print/PrintContext.h"
#include "print/WrkBkPrint.h"
#include "print/PrintPageMapping.h"
#include "print/ReferencePrinter.h"
#include "settings/PrinterDevice.h"
#include "settings/SettingKeysPrint.h"
#include "settings/SystemRoutines.h"

namespace {

// Composes a print book inside a temporary print document and hands the finished workbook to the
// context. Qry_PrintBook picks the measuring printer, bundles document, book, device and progress
// into a Composition, and passes that to the steps that append pages. A whole-case print copies
// the diagrams and then the form pages; a lasso print makes one form page and one clipped scene
// instead. The steps put copies or fresh forms into the book, and the overflow passes run last
// over what the others have appended.
constexpr unsigned kStrResourceFailure = 8422;
constexpr int kBookAllocationFailure = 10;
constexpr wchar_t kCaseWithForms[] = L"7";
constexpr std::uint16_t kPropViewRect = 1007;
constexpr std::uint16_t kPropMergePrtHost = 1016;
constexpr const wchar_t* kFormEntryLayer = L"Form Entry";

// The texts of a diagram's SVG that mark field measurements, tested in this order.
constexpr std::wstring_view kFieldMeasurementAgents[] = {
    L"trv-agent=\"triangulationNetwork\"",
    L"trv-agent=\"stationLine\"",
    L"trv-agent=\"xyMeasurement\"",
};

bool HoldsFieldMeasurements(const kDrawing& scene) {
  const std::wstring& svg = scene.Qry_SvgText();
  for (const std::wstring_view agent : kFieldMeasurementAgents) {
    // This is a plain substring search, so an agent is found only in exactly this spelling, double
    // quotes included.
    if (svg.find(agent) != std::wstring::npos) return true;
  }
  return false;
}

// The bounding rectangle of the scene's lasso with the id (the last in layer order); empty
// without one.
LRect LassoRect(kDrawing& scene, std::int32_t lassoId) {
  LRect found;
  for (const auto& member : scene.Layers().Members()) {
    // Members that are not layers answer null and are passed over.
    kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr) continue;
    for (const auto& shape : layer->Manager().Members()) {
      if (dynamic_cast<const kLasso*>(shape.get()) != nullptr && shape->Qry_Id() == lassoId) {
        found = shape->Qry_BoundRect();
      }
    }
  }
  return found;
}

// The overlap of two rectangles (y up) as "left,top,right,bottom"; empty when either has no
// area or they do not overlap.
std::wstring ClipText(const LRect& scene, const LRect& lasso) {
  if (IsRectEmpty(scene) || IsRectEmpty(lasso)) return {};
  // With y up, the overlap's top is the lower of the two tops and its bottom the higher of the two
  // bottoms. A scene of 0,800,1000,0 and a lasso of 200,900,600,300 give "200,800,600,300".
  const LRect clip{std::max(scene.left, lasso.left), std::min(scene.top, lasso.top),
                   std::min(scene.right, lasso.right), std::max(scene.bottom, lasso.bottom)};
  // Rectangles that do not meet come out inverted here, for example right 100 and left 300, and
  // yield no text.
  if (clip.right < clip.left || clip.top < clip.bottom || IsRectEmpty(clip)) return {};
  // Four 32-bit numbers take at most 11 characters each, so with three commas and the terminator
  // 48 are enough.
  wchar_t text[64];
  std::swprintf(text, std::size(text), L"%d,%d,%d,%d", clip.left, clip.top, clip.right,
                clip.bottom);
  return text;
}

// Gives the lasso print the item to link to its clipped scene. The pointer stays owned by the
// form; it is null if the form has no entry layer or no drawing view on it.
kShape* FirstDiagramView(kDrawing& form) {
  kLayer* entry = form.FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return nullptr;
  for (const auto& member : entry->Manager().Members()) {
    if (dynamic_cast<fiDrView*>(member.get()) != nullptr) return member.get();
  }
  return nullptr;
}

// The marker setting is broadcast to the clone before it joins the book, so the case's own
// diagrams keep their state. A name without a scene is skipped, though progress is still reported
// for it.
void AppendDiagramClones(const kWrkBk& source, kWrkBk& book, const std::wstring& marker,
                         const std::function<void()>& progress) {
  for (const std::wstring& name : source.Qry_DiagramSceneNames()) {
    progress();
    const kDrawing* scene = source.FindSceneByName(name);
    if (scene == nullptr) continue;
    std::unique_ptr<kDrawing> clone = print::ClonePage(*scene);
    if (!clone) continue;
    kBroadcastResources empty(nullptr, nullptr);
    clone->Ntfy_broadcast(L"FMPRINT_MARKERS", marker, &empty);
    book.AppendScene(std::move(clone));
  }
}

// The form page goes into the book before the scene copy it will show. Ownership moves to the book
// with each append, so raw pointers are taken first to go on working with both pages. If one of
// them is missing, the other stays in the book without clip or link.
void AppendLassoPages(const kWrkBk& source, const kPrintContext& context,
                      print::Composition& composition) {
  std::unique_ptr<kDrawing> form =
      print::FreshFormsetForm(composition.printDocument, L"Lasso Print");
  if (!form) form = print::FreshFormsetForm(composition.printDocument, L"Diagram Page");
  kDrawing* formPage = form.get();
  if (form) composition.book.AppendScene(std::move(form));
  kDrawing* scene = source.FindSceneById(context.lassoSceneId);
  std::unique_ptr<kDrawing> clone = scene != nullptr ? print::ClonePage(*scene) : nullptr;
  kDrawing* clipped = clone.get();
  if (clone) composition.book.AppendScene(std::move(clone));
  if (formPage == nullptr || clipped == nullptr) return;
  // The lasso is looked up and measured in the case's scene; the copy only receives the result. An
  // unknown lasso id gives an empty rectangle, thus no clip text, and the copy gets no view
  // rectangle.
  const std::wstring clip =
      ClipText(scene->Qry_BoundRect(), LassoRect(*scene, context.lassoShapeId));
  if (!clip.empty()) clipped->SetProperty(kPropViewRect, clip);
  if (kShape* view = FirstDiagramView(*formPage)) {
    // The view finds its scene by name, so the name is read from the copy already in the book, not
    // from the original scene.
    view->SetProperty(kWrkBk::kPropLinkScene, clipped->GetName());
  }
}

// The row output of a form page: its copy in the book, replaced by the pages its rows fill.
void AppendRowOutput(const kDrawing& page, const kPrintContext& context,
                     print::Composition& composition) {
  std::unique_ptr<kDrawing> owned = print::ClonePage(page);
  if (!owned) return;
  // The pointer is kept because the book owns the copy from the next line on. The copy is in the
  // book before its rows are output, as the output works with the book and the copy's id.
  kDrawing* clone = owned.get();
  composition.book.AppendScene(std::move(owned));
  print::PrepareScriptPage(composition, *clone);
  if (!print::IsReplacedByOutput(page) && !IsRectEmpty(clone->Qry_BoundRect())) {
    // The mapping lives to the end of this block, and dc refers into it, so the row output has to
    // finish inside the block.
    print::PrintPageMapping mapping(*clone, composition.printer);
    SDC& dc = mapping.Dc();
    dc.document = &composition.printDocument;
    dc.workbook = &composition.book;
    dc.sceneId = clone->Qry_Id();
    clone->Form_RowOutputPagesPrepare(dc, composition.book, context.document, composition.progress);
  }
  // The copy stays in the book as a form page, but this flag makes Qry_PrintPageIds leave it out
  // and the overflow passes skip it. Without it the rows would be printed twice, on the copy and
  // on its output pages.
  clone->SetFlag(kShape::kFlagWordMain, print::kFlagReplacedByOutput, true);
}

// Adds a table for each diagram that the named form page shows and that holds field measurements.
// The views are read from the case's workbook, so the page is looked up there under its original
// name, not in the book.
void AppendFieldMeasurementTables(kWrkBk& source, const std::wstring& formName,
                                  CDravelinDoc* caseDocument, bool includeTables,
                                  print::Composition& composition) {
  std::vector<std::int32_t> sceneIds;
  print::Qry_SceneDiagramViews(source, formName, caseDocument, sceneIds);
  for (const std::int32_t id : sceneIds) {
    composition.progress();
    // Tested inside the loop, so progress is reported per diagram even when the tables are
    // switched off.
    if (!includeTables) continue;
    kDrawing* scene = source.FindSceneById(id);
    if (scene == nullptr || !HoldsFieldMeasurements(*scene)) continue;
    print::AddFieldMeasurementPrintForm(composition, *scene);
  }
}

// Handles each form page in one of three ways: merged with its neighbours onto a host form,
// replaced by row output, or copied as it is. A whole run is consumed in one turn of the loop,
// while the other two ways advance by one page.
void AppendFormPages(kWrkBk& source, kPrintContext& context, bool includeTables,
                     print::Composition& composition) {
  const std::vector<std::wstring> names = source.Qry_FormSceneNames();
  std::size_t i = 0;
  while (i < names.size()) {
    composition.progress();
    kDrawing* page = source.FindSceneByName(names[i]);
    if (page == nullptr) {
      ++i;
      continue;
    }
    const std::wstring hostName = page->Qry_Property(kPropMergePrtHost);
    std::unique_ptr<kDrawing> host;
    // Merging needs a rows layer without a layout, a host name and a host form that can be made.
    // If one is lacking, host stays null and the page takes one of the ordinary ways below.
    if (page->Form_QryRowsLayerWithoutLayout() != nullptr && !hostName.empty()) {
      host = print::FreshFormsetForm(composition.printDocument, hostName);
    }
    if (host) {
      std::vector<kDrawing*> run{page};
      std::size_t next = i + 1;
      for (; next < names.size(); ++next) {
        kDrawing* following = source.FindSceneByName(names[next]);
        // Only direct neighbours with the same host name join. For pages A and B naming host X and
        // C naming none, the run is A and B, and i moves from 0 to 2. A name without a scene also
        // ends the run.
        if (following == nullptr || following->Qry_Property(kPropMergePrtHost) != hostName) break;
        run.push_back(following);
      }
      print::AddMergedPrintPages(source, context, composition.printer, hostName, run,
                                 std::move(host), composition.book);
      i = next;
      continue;
    }
    if (page->Form_QryHasRowDefinitions()) {
      AppendRowOutput(*page, context, composition);
    } else if (std::unique_ptr<kDrawing> clone = print::ClonePage(*page)) {
      composition.book.AppendScene(std::move(clone));
    }
    AppendFieldMeasurementTables(source, page->GetName(), context.document, includeTables,
                                 composition);
    ++i;
  }
}

}  // namespace

namespace print {

kResult& Qry_PrintBook(kWrkBk& workbook, kResult& result, kPrintContext& context,
                       std::function<void()> progress) {
  // An empty function throws when called, so a do-nothing one stands in and the steps can report
  // progress without testing.
  if (!progress) progress = [] {};
  result.SetCode(1);
  // The book is measured on the default printer, or on the reference printer without one.
  const std::unique_ptr<fw::Object> defaultPrinter(CreateDefaultPrinterDC());
  auto* const printerDevice = dynamic_cast<PrinterDevice*>(defaultPrinter.get());
  std::unique_ptr<fw::Recording> reference;
  if (printerDevice == nullptr)
    reference = print::CreateReferencePrinter(print::CasePaperSize(context.document));
  // A borrowed pointer: defaultPrinter and reference own the recordings and must live until the
  // device is restored at the end.
  fw::Recording* const printer = printerDevice ? &printerDevice->Recording() : reference.get();
  std::unique_ptr<CDravelinDoc> printDocument;
  try {
    // Without a printer the document is not created either, so both failures leave through the
    // same exit below. Past that exit printer is not null.
    if (printer) printDocument = std::make_unique<CDravelinDoc>(std::make_unique<kWrkBk>());
  } catch (const std::bad_alloc&) {
    printDocument.reset();
  }
  if (!printDocument) {
    result.AddMessage(kStrResourceFailure, true).ReplaceArgInt(kBookAllocationFailure, 1);
    result.SetCode(0);
    return result;
  }
  printDocument->SetProperty(docprop::kDocType, kCaseWithForms);
  printDocument->SetProperty(
      docprop::kFsMasterFile,
      context.document != nullptr ? context.document->GetProperty(docprop::kFsMasterFile) : L"");
  kWrkBk& book = *printDocument->Workbook();
  kBroadcastResources broadcast(nullptr, nullptr);
  // Broadcasts from the composition steps carry the print document and its book, not the case's.
  broadcast.document = printDocument.get();
  broadcast.workbook = &book;
  fw::DeviceContext& device = printer->Context();
  const int saved = device.SaveDC();
  print::Composition composition{*printDocument, context.document, book,
                                 broadcast,      device,           progress};

  const std::wstring marker = setting::kInclFmMarkers.Get() == 1 ? L"1" : L"0";
  const bool includeTables = setting::kInclFmTable.Get() == 1;
  const bool wholeCase = context.lassoSceneId == 0;
  if (wholeCase) {
    AppendDiagramClones(workbook, book, marker, progress);
    AppendFormPages(workbook, context, includeTables, composition);
  } else {
    AppendLassoPages(workbook, context, composition);
  }
  print::AddEvidenceLogPages(composition);
  if (wholeCase) {
    print::AddPhotoPages(composition);
    print::AddAttachmentIndexPage(composition);
  }
  // Both passes insert pages while walking the book by position, so they come after the other page
  // steps. The rich texts go first, which lets the second pass also visit the pages the first one
  // inserted.
  print::RunRichTextOverflowPass(composition);
  print::RunTextOverflowPass(composition);

  if (saved > 0) device.RestoreDC(saved);
  // The workbook is taken out before the document is destroyed; otherwise the book would go with
  // it.
  if (result.Code() == 1) context.printBook = printDocument->TakeWorkbook();
  printDocument.reset();
  progress = nullptr;
  return result;
}

void Qry_SceneDiagramViews(kWrkBk& workbook, const std::wstring& formName, CDravelinDoc* document,
                           std::vector<std::int32_t>& ids) {
  // Cleared first, so each early return leaves an empty list instead of the caller's old ids.
  ids.clear();
  kDrawing* page = workbook.FindSceneByName(formName);
  if (page == nullptr) return;
  kLayer* entry = page->FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  kParentResources resources;
  resources.document = document;
  resources.workbook = &workbook;
  resources.drawing = page;
  for (const auto& member : entry->Manager().Members()) {
    const auto* view = dynamic_cast<const fiDrView*>(member.get());
    if (view == nullptr) continue;
    // A view that links to no scene adds nothing; two views of the same scene add its id twice.
    if (const kDrawing* scene = view->Qry_LinkedScene(&resources, false))
      ids.push_back(scene->Qry_Id());
  }
}

}  // namespace print
