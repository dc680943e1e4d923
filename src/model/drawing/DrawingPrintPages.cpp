// The row output of a form page: print host pages and the page loop that pours the page's rows
// onto them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/drawing/FormsetForms.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/FormRowOutputIndex.h"
#include "model/drawing/Layer.h"
#include "model/geom/RectOps.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/RowKey.h"
#include "settings/FormsetServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/SettingKeysPrint.h"

namespace {

// The page loop needs both layers of the form: rows and items come from the first, ruled lines
// from the second. A host page without a named form gets empty layers of the same names.
constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr const wchar_t* kFormLinesLayer = L"Form Lines";
// Tag of the shape in a named host form whose bounds mark the area for body rows.
constexpr const wchar_t* kBodyShape = L"Body";
constexpr const char* kHostScope = "kDrawing::Form_CreatePrintHostPage";
constexpr const char* kPagesScope = "kDrawing::Form_RowOutputPagesPrepare";
constexpr std::uint16_t kPropNameInFormset = 1003;
constexpr std::uint16_t kPropMergePrtHost = 1016;
constexpr std::uint16_t kPropFormNavLabel = 1015;
constexpr std::uint16_t kPropContinuedFromPageId = 1909;
// The body pass skips types 20 and 40. Type 30 is output there without the test for affinity and
// child rows that the remaining types must pass.
constexpr std::int32_t kRowExpansion = 20;
constexpr std::int32_t kRowBlock = 30;
constexpr std::int32_t kRowAnchored = 40;
// Letter paper in logical units of paper (twips).
constexpr std::int32_t kPaperWidth = 12240;
// At 1440 twips to the inch, the two values make 8.5 by 11 inches.
constexpr std::int32_t kPaperHeight = 15840;
// Output steps of a row: clear its mark, place it when bound to the page, place a body row.
constexpr int kStepClear = 0;
constexpr int kStepPageBound = 1;
constexpr int kStepBody = 2;

bool IsShown(const kShape& row) { return row.Qry_Property(kShape::kPropCollapsedBy).empty(); }

}  // namespace

// Tries the named host form first and otherwise builds a page from this drawing. The result is not
// null in either case, and the page loop relies on that. A filled body tells the caller that the
// named form was used.
std::unique_ptr<kDrawing> kDrawing::Form_CreatePrintHostPage(kCaseDocument* caseDocument,
                                                             const std::wstring& hostName,
                                                             LRect& body) {
  // Cleared first so that the fallback page reports an empty rectangle, which the page loop reads
  // as having no area of its own.
  body = LRect{};
  if (!hostName.empty()) {
    std::shared_ptr<kDrawing> form;
    // Without current globals or a case document the form stays null. That is logged like an
    // unknown name and ends in the fallback page.
    if (kGlobals* globals = kGlobalOptions::Current(); globals != nullptr && caseDocument) {
      form = kFormsetForms::Of(*globals).Qry_FormsetForm(*caseDocument, hostName);
    }
    if (form != nullptr) {
      auto host = std::make_unique<kDrawing>();
      // The form is held through a shared pointer, so a new drawing takes its content and the
      // removal below works on the new one.
      host->Assign(*form);
      kLayer* layer = host->FindLayerByName(kFormEntryLayer);
      if (kShape* shape = layer != nullptr ? layer->FindShapeByTag(kBodyShape) : nullptr) {
        // The bounds are read before the shape goes. It is a marker for the area and must not
        // appear on the printed page.
        body = shape->Qry_BoundRect();
        layer->RemoveShape(shape->Qry_Id());
        return host;
      }
      KLOG(Log::kErr, kHostScope,
           "Failed to locate the Body shape in layer " << kFormEntryLayer << " of print host form "
                                                       << hostName);
    } else {
      KLOG(Log::kErr, kHostScope,
           "Failed to clone host form for printing. Form name: " << hostName);
    }
  }

  // A form named "Invoice" in the formset gives "Invoice_Print". The page takes this drawing's
  // scale, so row coordinates keep their meaning on it.
  auto host = std::make_unique<kDrawing>(Qry_Property(kPropNameInFormset) + L"_Print", scale_);
  host->CopyAttributes(*this);
  // Set after the attributes are copied, so the page is a form whatever kind they bring.
  host->SetPropertyInt(kPropSceneKind, kKindForm);
  kLayer* lines = FindLayerByName(kFormLinesLayer);
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  // The layers are added as a pair or not at all. They take over name and style but no shapes;
  // those arrive with the row output.
  if (lines != nullptr && entry != nullptr) {
    for (const kLayer* from : {lines, entry}) {
      auto layer = std::make_unique<kLayer>(from->GetName());
      layer->GetStyle().Assign(from->GetStyle());
      host->AddLayer(std::move(layer));
    }
  }
  return host;
}

// Changes this drawing before printing: rows are expanded, removed and collapsed in place. Without
// both form layers it returns before any change. Finished pages are appended to printBook, and
// onPage, which may be empty, runs at the start of each page.
void kDrawing::Form_RowOutputPagesPrepare(SDC& dc, kWrkBk& printBook, kCaseDocument* caseDocument,
                                          std::function<void()> onPage) {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  kLayer* linesLayer = FindLayerByName(kFormLinesLayer);
  if (entry == nullptr || linesLayer == nullptr) return;
  const SDCStyleScope scope(dc, entry->GetStyle());

  // The order matters. Expanding first lets the next steps judge every row, empty rows go before
  // the unprinted ones are collapsed, and the layout comes last to place what is left.
  Form_ExpandAllRows();
  Form_RemoveEmptyRows();
  Form_CollapseUnprintedRows();
  Form_LayoutRows();

  // Gathered after the steps above, because removing rows would leave these unowned pointers
  // dangling. The lists are not rebuilt between pages.
  std::vector<kShape*> lines;
  for (const auto& member : linesLayer->Manager().Members()) lines.push_back(member.get());
  std::vector<kShape*> entries;
  for (const auto& member : entry->Manager().Members()) entries.push_back(member.get());
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  kFormRowOutputIndex index(rows, items, entries, lines);

  const std::int32_t paperWidth = scale_.LuToRealRounded(kPaperWidth);
  const std::int32_t paperHeight = scale_.LuToRealRounded(kPaperHeight);
  std::int32_t leftMargin = 0;
  std::int32_t rightMargin = 0;
  std::int32_t topMargin = 0;
  // The margins follow the drawing's content: left 720 and right 11520 on paper 12240 wide give
  // 720 on both sides. Content past the right edge gives 0 instead of a negative margin, and an
  // empty drawing leaves all at 0.
  if (const LRect bounds = Qry_BoundRect(); !IsRectEmpty(bounds)) {
    leftMargin = std::max(0, bounds.left);
    rightMargin = std::max(0, paperWidth - bounds.right);
    topMargin = std::abs(bounds.top);
  }
  const bool viewLabels = setting::kInclFmTable.Get() == 1;

  // The row list is walked from its start on every page, so OutputRow has to know what earlier
  // pages took. The loop ends after the first page whose body pass is not cut short.
  for (int number = 0;; ++number) {
    KLOG(Log::kInf, kPagesScope, "At top of page");
    if (onPage) onPage();

    LRect body;
    std::unique_ptr<kDrawing> made =
        Form_CreatePrintHostPage(caseDocument, Qry_Property(kPropMergePrtHost), body);
    // Pages of one form start out with the same name, so it is made unique among the scenes of the
    // print book before the page joins them.
    made->SetName(printBook.MakeUniqueSceneName(made->GetName()));
    // Taken before the move, after which the print book owns the page and made is null.
    kDrawing& host = *made;
    printBook.AppendScene(std::move(made));

    const LRect page{0, 0, paperWidth, -paperHeight};
    // Y runs downwards into negative values. With height 15840 and top margin 720 the usable area
    // reaches from -720 to -15120, as the top margin serves at the bottom too.
    const LRect usable{leftMargin, -topMargin, paperWidth - rightMargin, topMargin - paperHeight};
    LRect free = usable;
    // Clearing the marks again on a later page would lose what earlier pages had taken, and the
    // loop could start over without end.
    if (number == 0) {
      for (kShape* row : rows) {
        if (IsShown(*row)) {
          form_items::OutputRow(*row, kStepClear, dc, *this, host, free, page, rows, items, entries,
                                lines, &index);
        }
      }
    }
    for (kShape* row : rows) {
      if (IsShown(*row)) {
        form_items::OutputRow(*row, kStepPageBound, dc, *this, host, free, page, rows, items,
                              entries, lines, &index);
      }
    }
    // A Body area from the host form replaces the free area, whatever the page-bound rows left of
    // it.
    if (!IsRectEmpty(body)) free = body;
    // Keeps the area as it was before the first body row; body rows get it in the place where the
    // other steps pass the whole page.
    const LRect start = free;

    bool last = true;
    for (kShape* row : rows) {
      if (!IsShown(*row) || !row->Qry_Property(kPropContinuedFromPageId).empty()) continue;
      const int type = row->Qry_PropertyInt(form_items::kPropRowType);
      if (type == kRowExpansion || type == kRowAnchored) continue;
      const bool ordinary = type != kRowBlock;
      // Container rows are passed over because their leaf rows are in the same list and come up
      // themselves. Rows with an affinity are not started from here either.
      if (ordinary) {
        std::vector<kShape*> children;
        form_items::Qry_ChildRows(*row, rows, children, &index);
        if (row->Qry_PropertyInt(form_items::kPropRowAffinity) != 0 || !children.empty()) continue;
      }
      const int placed = form_items::OutputRow(*row, kStepBody, dc, *this, host, free, start, rows,
                                               items, entries, lines, &index);
      // The label is read from the host after the row's output, then copied to the row's view
      // scene if both exist.
      if (ordinary && viewLabels) {
        const std::wstring label = host.Qry_Property(kPropFormNavLabel);
        kDrawing* scene = form_items::Qry_RowViewScene(*row, items, *this, printBook);
        if (scene != nullptr && !label.empty()) scene->SetProperty(kPropFormNavLabel, label);
      }
      // A result of 0 asks for another page: the pass stops here and the outer loop makes the next
      // one.
      if (placed == 0) {
        last = false;
        break;
      }
    }

    // Runs once the rows are on the page, and before the exit test so that the last page is fitted
    // too.
    if (kLayer* formLines = host.FindLayerByName(L"Form Lines")) formLines->FitPageBorders();
    if (last) break;
  }
}
