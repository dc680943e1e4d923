// The overflow passes of the print book: rich texts, and text boxes whose text does not fit and
// continues on copies of their overflow form inserted after the page (each copy the anchor of
// the next, so a chain keeps its order).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "fw/draw/DeviceContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"
#include "model/geom/RectOps.h"
#include "print/PrintBookSteps.h"
#include "print/PrintPageMapping.h"

namespace print {

namespace {

constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
// State flag of a rich text already laid out for output.
constexpr std::uint32_t kStateLaidOut = 0x1000;

// The book's page at the position, read again on every step (the passes insert pages).
kDrawing* PageAt(kWrkBk& book, std::size_t position) {
  const auto members = book.Scenes().Members();
  return position < members.size() ? dynamic_cast<kDrawing*>(members[position].get()) : nullptr;
}

std::vector<fiText*> OverflowingTextItems(kDrawing& page) {
  std::vector<fiText*> items;
  kLayer* entry = page.FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return items;
  for (const auto& member : entry->Manager().Members()) {
    auto* text = dynamic_cast<fiText*>(member.get());
    if (text != nullptr && !text->Qry_Property(formItem::kPropOverflowFrmNam).empty()) {
      items.push_back(text);
    }
  }
  return items;
}

// The overflow form's text box that takes the source item's rest: the first of the same name
// with a text node. A source box in a row bears its name qualified under the row; the form's
// box then bears the name the box has in the formset (its saved name).
fiText* ReceivingItem(kDrawing& form, const fiText& source) {
  kLayer* entry = form.FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return nullptr;
  const std::wstring name = source.Qry_Property(kShape::kPropName);
  const std::wstring saved = source.Qry_Property(formItem::kPropSavedName);
  for (const std::wstring& wanted : {name, saved}) {
    if (wanted.empty()) continue;
    for (const auto& member : entry->Manager().Members()) {
      auto* text = dynamic_cast<fiText*>(member.get());
      if (text != nullptr && text->Qry_Property(kShape::kPropName) == wanted &&
          text->GetStyle().Qry_Text() != nullptr) {
        return text;
      }
    }
  }
  return nullptr;
}

// The overflow form's rich text that continues the source: the first whose name is contained in
// the source's (both not empty).
fiRichText* ReceivingRichText(kDrawing& form, const fiRichText& source) {
  kLayer* entry = form.FindLayerByName(kFormEntryLayer);
  const std::wstring name = source.Qry_Property(kShape::kPropName);
  if (entry == nullptr || name.empty()) return nullptr;
  for (const auto& member : entry->Manager().Members()) {
    auto* item = dynamic_cast<fiRichText*>(member.get());
    if (item == nullptr) continue;
    const std::wstring own = item->Qry_Property(kShape::kPropName);
    if (!own.empty() && name.find(own) != std::wstring::npos) return item;
  }
  return nullptr;
}

// Fits the item's text into its box on the printer; the lines that fit become the item's print
// lines and the rest is answered.
std::wstring FitForPrint(SDC& dc, fiText& item) {
  item.lines.clear();
  const std::wstring text = item.Qry_Text();
  if (text.empty()) return {};
  const SDCStyleScope scope(dc, item.GetStyle());
  std::wstring fitting;
  std::wstring rest;
  dc.FitTextInRect(text, item.Qry_BoundRect(), fitting, rest, &item.lines);
  return rest;
}

void OverflowTextItems(Composition& composition, kDrawing& page) {
  const std::vector<fiText*> items = OverflowingTextItems(page);
  if (items.empty()) return;
  PrintPageMapping mapping(page, composition.printer);
  std::int32_t anchor = OverflowAnchor(page);
  for (fiText* item : items) {
    composition.progress();
    const std::wstring rest = FitForPrint(mapping.Dc(), *item);
    if (rest.empty() || item->GetStyle().Qry_Text() == nullptr) continue;
    std::unique_ptr<kDrawing> form = FreshFormsetForm(
        composition.printDocument, item->Qry_Property(formItem::kPropOverflowFrmNam));
    if (!form) continue;
    if (fiText* receiver = ReceivingItem(*form, *item)) {
      if (receiver->Qry_Text() != rest) {
        receiver->SetItemText(rest);
        receiver->lines.clear();
      }
      item->SetStateFlags(item->GetStateFlags() | fiText::kStateOverflowed);
    }
    anchor = InsertPageAfter(composition.book, std::move(form), anchor);
  }
}

}  // namespace

void RunRichTextOverflowPass(Composition& composition) {
  for (std::size_t position = 0; kDrawing* page = PageAt(composition.book, position); ++position) {
    composition.progress();
    // A page replaced by its row output pages is not printed; its output pages have copies of
    // its items and overflow themselves.
    if (!page->Qry_IsForm() || IsReplacedByOutput(*page)) continue;
    kLayer* entry = page->FindLayerByName(kFormEntryLayer);
    if (entry == nullptr) continue;
    std::int32_t anchor = OverflowAnchor(*page);
    std::vector<fiRichText*> items;
    for (const auto& member : entry->Manager().Members()) {
      auto* item = dynamic_cast<fiRichText*>(member.get());
      if (item != nullptr && (item->GetStateFlags() & kStateLaidOut) == 0) items.push_back(item);
    }
    for (fiRichText* item : items) {
      composition.progress();
      const int next = item->LayoutForPrint(page->Qry_Scale(), composition.printer.DpiY());
      const std::wstring formName = item->Qry_Property(formItem::kPropOverflowFrmNam);
      if (next <= 0 || formName.empty()) continue;
      std::unique_ptr<kDrawing> form = FreshFormsetForm(composition.printDocument, formName);
      if (!form) continue;
      if (fiRichText* receiver = ReceivingRichText(*form, *item)) {
        if (receiver->Qry_Text() != item->Qry_Text()) receiver->SetItemText(item->Qry_Text());
        receiver->SetPropertyInt(fiRichText::kPropRichTextStart, next);
      }
      kDrawing* inserted = form.get();
      anchor = InsertPageAfter(composition.book, std::move(form), anchor);
      inserted->Form_RecalcRows();
      PrepareScriptPage(composition, *inserted);
    }
  }
}

void RunTextOverflowPass(Composition& composition) {
  for (std::size_t position = 0; kDrawing* page = PageAt(composition.book, position); ++position) {
    composition.progress();
    if (page->Qry_IsForm() && !IsReplacedByOutput(*page) && !IsRectEmpty(page->Qry_BoundRect())) {
      OverflowTextItems(composition, *page);
    }
  }
}

}  // namespace print
