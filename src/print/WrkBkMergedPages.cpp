// The merged host pages of a run of form pages: their rows poured one after another into the
// "MERGEHOST" area of fresh copies of one host form.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "print/DynRowContentOutputBuilder.h"
#include "print/PrintBookSteps.h"
#include "print/PrintContext.h"
#include "print/WrkBkPrint.h"

namespace {

// Turns the rows of several form pages into builders and pours them, in order, into one rectangle
// of a host form, taking a new copy of the form when the current page is finished. MakeBuilders
// fixes the row list once; AddMergedPrintPages walks it, and the rectangle one OutputOnPage call
// leaves over is the area for the next row. RequiredHeight tells beforehand whether a row still
// fits. Finished pages belong to printBook, and the builders' currentHost pointers lead the
// closing pass back to them to set the overflow anchors.
constexpr const wchar_t* kLayerLines = L"Form Lines";
constexpr const wchar_t* kLayerEntry = L"Form Entry";
constexpr const wchar_t* kMergeHost = L"MERGEHOST";
constexpr std::uint16_t kPropOverflowAnchor = 1020;

using Builders = std::vector<std::unique_ptr<kDynRowContentOutputBuilder>>;

// The y axis points up, so a rectangle with top 900 and bottom 700 has height 200.
std::int32_t Height(const LRect& r) { return r.top - r.bottom; }

// The first shape named "MERGEHOST" on the page's "Form Lines" layer, or null.
const kShape* FindMergeHost(kDrawing& page) {
  kLayer* lines = page.FindLayerByName(kLayerLines);
  if (lines == nullptr) return nullptr;
  for (const auto& member : lines->Manager().Members()) {
    if (member->Qry_Property(kShape::kPropName) == kMergeHost) return member.get();
  }
  return nullptr;
}

// The rows each page contributes, in page and row order: its non-empty rows, else its first.
Builders MakeBuilders(kWrkBk& workbook, kPrintContext& context, fw::DeviceContext& printer,
                      const std::vector<kDrawing*>& run) {
  Builders builders;
  for (kDrawing* page : run) {
    if (page == nullptr) continue;
    kFormHelper& helper = page->GetFormHelper();
    helper.EnsureRowHelpers();
    kParentResources resources;
    resources.document = context.document;
    resources.workbook = &workbook;
    resources.drawing = page;
    resources.layer = page->FindLayerByName(kLayerEntry);
    std::vector<kFormRowHelper*> taken;
    for (const auto& row : helper.RowHelpers()) {
      if (row->Qry_RowIsEmpty(*page, &resources) == 0) taken.push_back(row.get());
    }
    // A page whose rows are all empty still contributes its first row, so it shows up in the
    // output; a page without row helpers contributes nothing.
    if (taken.empty() && !helper.RowHelpers().empty()) {
      taken.push_back(helper.RowHelpers().front().get());
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
      auto builder = std::make_unique<kDynRowContentOutputBuilder>();
      // The last two arguments mark the first and last taken row of this page, not of the run.
      // With rows 1, 3 and 5 taken they are (1,0), (0,0) and (0,1); a single taken row gets (1,1).
      builder->Init(*page, printer, *taken[i], i == 0 ? 1 : 0, i + 1 == taken.size() ? 1 : 0);
      builders.push_back(std::move(builder));
    }
  }
  return builders;
}

// The height a builder needs on the page before it is placed (the page footer aside).
std::int32_t RequiredHeight(const kDynRowContentOutputBuilder& b, bool atTop, bool newSource,
                            bool lastOfSource) {
  std::int32_t height = Height(b.content.rect);
  // Headers count only where a source page starts or resumes at the top. With content 200, page
  // header 50, initial header 30, row header 20 and row footer 10, the first row at the top needs
  // 300, or 310 if it is also the last of its source; a middle row further down needs 200.
  if (newSource) {
    if (atTop) height += Height(b.pageHeader.rect);
    if (b.isFirst != 0) height += Height(b.initialHeader.rect);
    if (atTop || b.isFirst != 0) height += Height(b.rowHeader.rect);
  }
  if (lastOfSource) height += Height(b.rowFooter.rect);
  return height;
}

}  // namespace

namespace print {

void AddMergedPrintPages(kWrkBk& workbook, kPrintContext& context, fw::DeviceContext& printer,
                         const std::wstring& hostName, const std::vector<kDrawing*>& run,
                         std::unique_ptr<kDrawing> host, kWrkBk& printBook) {
  Builders builders = MakeBuilders(workbook, context, printer, run);

  // The page being filled and where the next row goes on it.
  std::unique_ptr<kDrawing> page = std::move(host);
  bool areaFound = false;
  LRect area;
  std::int32_t areaTop = 0;
  std::wstring previousSource;
  bool footerPlaced = false;
  // The name is made unique while the page is still held here, since AppendScene takes ownership.
  // Clearing the other variables makes the next turn of the loop fetch a fresh form and search its
  // host rectangle anew.
  const auto finishPage = [&] {
    page->SetName(printBook.MakeUniqueSceneName(page->GetName()));
    printBook.AppendScene(std::move(page));
    page.reset();
    areaFound = false;
    area = LRect{};
    previousSource.clear();
    footerPlaced = false;
  };

  std::size_t j = 0;
  while (j < builders.size()) {
    kDynRowContentOutputBuilder& builder = *builders[j];
    if (page == nullptr) {
      page = context.document != nullptr ? print::FreshFormsetForm(*context.document, hostName)
                                         : nullptr;
      if (page == nullptr) break;
    }
    // The first row that brings a label gives it to the page; later rows leave it alone.
    if (page->Qry_Property(kDrawing::kPropLabel).empty()) {
      const std::wstring& label = builder.label.empty() ? builder.navLabel : builder.label;
      if (!label.empty()) page->SetProperty(kDrawing::kPropLabel, label);
    }
    if (!areaFound) {
      const kShape* mergeHost = FindMergeHost(*page);
      if (mergeHost == nullptr) break;
      area = RowFigureRect(*mergeHost);
      areaTop = area.top;
      areaFound = true;
    }
    const bool atTop = area.top == areaTop;
    if (atTop || j == 0) page->SetName(builder.nameInFormset);

    const bool last = j + 1 == builders.size();
    const kDynRowContentOutputBuilder* next = last ? nullptr : builders[j + 1].get();
    // After finishPage previousSource is empty and the area is at its top, so a source that
    // continues on a new page counts as new there and its headers are reckoned again.
    const bool newSource = atTop || previousSource != builder.sourceName;
    const bool lastOfSource = last || next->sourceName != builder.sourceName;
    const bool withPageFooter = newSource && !footerPlaced;
    // Only a page that already holds a row can be too full. A row taller than the whole area is
    // therefore placed on a fresh page anyway; without the previousSource test the loop would
    // finish empty pages forever. j is unchanged here, so the same row is tried again.
    if (!previousSource.empty() &&
        RequiredHeight(builder, atTop, newSource, lastOfSource) > area.top - area.bottom) {
      finishPage();
      continue;
    }

    LRect left;
    const int again = builder.OutputOnPage(*page, printer, atTop ? 1 : 0, lastOfSource ? 1 : 0,
                                           withPageFooter ? 1 : 0, area, left);
    // A raised bottom edge means the output took space at the foot of the area, so later sources
    // on this page ask for no page footer.
    if (left.bottom != area.bottom) footerPlaced = true;
    area = left;
    previousSource = builder.sourceName;

    // next is null just when last is true, and last is tested first, so the dereference is not
    // reached then.
    const bool newPage = last || builder.pageBreakAfter != 0 || next->pageBreakBefore != 0;
    // A nonzero answer keeps j on the same row, which goes on with the next host page; the current
    // page is finished in that case even without a page break.
    if (again == 0) ++j;
    if (again != 0 || newPage) finishPage();
  }

  // Overflow pages of any merged page follow the last one.
  const kDrawing* lastHost = nullptr;
  // Walking backwards meets the last filled page first. If the rows landed on pages with ids 41,
  // 42 and 43, all three get 43 as anchor, page 43 included.
  for (auto it = builders.rbegin(); it != builders.rend(); ++it) {
    kDrawing* placedOn = (*it)->currentHost;
    if (placedOn == nullptr) continue;
    if (lastHost == nullptr) lastHost = placedOn;
    placedOn->SetProperty(kPropOverflowAnchor, std::to_wstring(lastHost->Qry_Id()));
  }
  builders.clear();
}

}  // namespace print
