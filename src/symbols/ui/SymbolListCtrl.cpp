/*
 * Shows the symbols of the tree's selected item as a grid of icons and names, and turns mouse
 * input into click, drag and double-click callbacks. EnumObjects refills Items from the tree and
 * the item map, then builds items_, whose entries point back into Items by index. Painting, hit
 * testing and tooltips all work on items_, so selected_, pressed_ and tipItem_ are positions in
 * items_, with -1 for none. Icons come from the image list shared through the manager's
 * dictionary, and a symbol's workbook is read only while its ImageIndex is negative.
 */
#include "symbols/ui/SymbolListCtrl.h"

#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "foundation/StgUtil.h"
#include "fw/core/StringTable.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Pen.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/BM.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDocuments.h"
#include "symbols/SymbolMgr.h"
#include "symbols/ui/SymbolTreeCtrl.h"

namespace {

// Opaque ARGB, as the image buffer's pixels need it; the colours given to the device context are
// 0x00BBGGRR instead.
constexpr std::uint32_t kBorderColour = 0xFF808080u;  // RGB(128, 128, 128)

// Each "\n" pair and each "~" of a common tip becomes a line break.
std::wstring TipLines(const std::wstring& text) {
  std::wstring out;
  // The text a~b\nc, with a literal backslash and n, comes out as three lines. A backslash at the
  // very end or before another letter is copied as it stands.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'~') {
      out += L"\r\n";
    } else if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
      out += L"\r\n";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

CSymbolListCtrl::CSymbolListCtrl(fw::ui::Window* parent, CSymbolMgr& mgr, unsigned controlId)
    : fw::ui::Window(parent), mgr_(mgr) {
  (void)controlId;
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) { Paint(dc); });
  SetMessageHandler(fw::ui::msg::kLButtonDown, [this](std::uintptr_t, std::intptr_t lParam) {
    const fw::Point point{fw::ui::msg::XOf(lParam), fw::ui::msg::YOf(lParam)};
    SetSelection(ItemAt(point));
    // Taken from selected_ after SetSelection has checked the index, so a press beside the items
    // leaves -1 here and cannot start a drag.
    pressed_ = selected_;
    pressPoint_ = point;
    if (onClick) onClick(selected_);
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kLButtonUp, [this](std::uintptr_t, std::intptr_t) {
    pressed_ = -1;
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kMouseMove, [this](std::uintptr_t wParam, std::intptr_t lParam) {
    // Bit 0 of wParam is the left button. Testing it as well as pressed_ keeps a press whose
    // release never reached this window from turning into a drag later.
    if (pressed_ < 0 || (wParam & 1) == 0) {
      ShowToolTip({fw::ui::msg::XOf(lParam), fw::ui::msg::YOf(lParam)});
      return std::intptr_t{0};
    }
    const int dx = fw::ui::msg::XOf(lParam) - pressPoint_.x;
    const int dy = fw::ui::msg::YOf(lParam) - pressPoint_.y;
    // The squared distance is compared, so a drag needs 4 pixels of travel: a move of (3, 2) gives
    // 13 and is ignored, (3, 3) gives 18 and starts it.
    if (dx * dx + dy * dy >= 16) {
      const int item = pressed_;
      // Cleared before the callback so that one press starts at most one drag, even if more mouse
      // moves arrive while the callback runs.
      pressed_ = -1;
      if (onDragStart) onDragStart(item);
    }
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kLButtonDblClk, [this](std::uintptr_t, std::intptr_t lParam) {
    const int item = ItemAt({fw::ui::msg::XOf(lParam), fw::ui::msg::YOf(lParam)});
    if (item >= 0 && onDoubleClick) onDoubleClick(item);
    return std::intptr_t{0};
  });
}

CSymbolListCtrl::~CSymbolListCtrl() = default;

int CSymbolListCtrl::Populate(const CSymbolTreeCtrl& tree, const ItemSymbolMap& map) {
  return EnumObjects(tree, map);
}

// Positions from before the fill mean nothing afterwards, so selection and tooltip item are reset
// first. The owner is told last, when the list is complete.
int CSymbolListCtrl::EnumObjects(const CSymbolTreeCtrl& tree, const ItemSymbolMap& map) {
  items_.clear();
  Items.clear();
  selected_ = -1;
  tipItem_ = -1;
  mgr_.GetTreeItemSymbols(tree.Selected(), map, Items);
  const std::wstring label = tree.GetItemTextTrimmed(tree.Selected());
  // The labels are searched for as substrings because a search tree's root text carries a hit
  // count, such as " (12)", after the name. Both sorts are stable, so equal symbols keep the order
  // GetTreeItemSymbols gave them.
  const bool byRank =
      label.find(fw::StringTable::Load(ids::strings::kSymbolMyFavorites)) == std::wstring::npos &&
      label.find(fw::StringTable::Load(ids::strings::kSymbolSearchResults)) != std::wstring::npos;
  std::stable_sort(Items.begin(), Items.end(), byRank ? CompareBySearchRank : CompareBySortWeight);

  std::wstring error;
  // Opened once for the whole fill and lent to each icon read, instead of being opened per symbol.
  // It may be null, and is closed before the owner is notified.
  std::unique_ptr<fw::Storage> storage =
      mgr_.context ? OpenSharedCompoundFile(mgr_.context->GetSymbolDataCompoundFilepathIn(), error)
                   : nullptr;
  bool increment = false;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const auto& instance = Items[i];
    const auto& symbol = *instance->Symbol;
    // A nameless symbol stays in Items but gets no list item. From there on the positions in the
    // two vectors differ, which is why the loop index i is stored with the item.
    if (symbol.SymbolName().empty()) continue;
    int image = symbol.ImageIndex;
    if (image < 0) image = GetSymbolBitmapFromFile(storage.get(), instance);
    if (image < 0) {
      KLOG(Log::kErr, "CSymbolListCtrl::EnumObjects",
           L"Error obtaining image for: " << instance->SymbolPath);
    }
    // A symbol without an icon is still listed, with image 0 in place of -1. Its own ImageIndex
    // stays negative, so the next fill tries to read the icon again.
    items_.push_back({symbol.SymbolName(), std::max(image, 0), i});
    if (symbol.Type == L"increment") increment = true;
  }
  storage.reset();
  if (auto* owner = Parent()) owner->SendMessage(kMsgIncrementListed, increment ? 1 : 0);
  Invalidate();
  return 0;
}

SymbolInstancePtr CSymbolListCtrl::SymbolOfItem(int item) const {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  const std::size_t index = items_[static_cast<std::size_t>(item)].symbol;
  // Items is public and can change apart from items_, so the stored index is checked as well.
  return index < Items.size() ? Items[index] : SymbolInstancePtr{};
}

SymbolInstancePtr CSymbolListCtrl::GetSelectedSymbol() const { return SymbolOfItem(selected_); }

void CSymbolListCtrl::ShowToolTip(fw::Point client) {
  const int item = ItemAt(client);
  // The text is built only when the pointer reaches another item. Refilling the list or deleting
  // an item resets tipItem_, so a new symbol under a resting pointer gets its own tip.
  if (item == tipItem_) return;
  tipItem_ = item;
  const std::wstring text = item >= 0 ? BuildToolTipText(item) : std::wstring();
  QWidget* widget = Widget();
  if (widget == nullptr) return;
  if (text.empty()) {
    QToolTip::hideText();
    return;
  }
  const fw::Rect box = ItemRect(item);
  // The rectangle ties the tip to the item's cell: Qt hides it once the pointer leaves that area.
  QToolTip::showText(widget->mapToGlobal(QPoint(client.x + 12, client.y + 16)),
                     QString::fromStdWString(text), widget,
                     QRect(box.left, box.top, box.Width(), box.Height()));
}

void CSymbolListCtrl::SetFont(std::shared_ptr<const fw::Font> font) {
  font_ = std::move(font);
  Invalidate();
}

void CSymbolListCtrl::DeleteSelectedItem() {
  if (selected_ < 0 || selected_ >= static_cast<int>(items_.size())) return;
  // Later items move up one position, but their stored indexes stay valid because Items is not
  // touched.
  items_.erase(items_.begin() + selected_);
  selected_ = -1;
  tipItem_ = -1;
  Invalidate();
}

void CSymbolListCtrl::SetSelection(int item) {
  selected_ = item >= 0 && item < static_cast<int>(items_.size()) ? item : -1;
  Invalidate();
}

// At least one column, since ItemRect divides by this. A client width of 300 gives 300 / 85 = 3
// columns.
int CSymbolListCtrl::Columns() const { return std::max(1, ClientRect().Width() / kCellWidth); }

fw::Rect CSymbolListCtrl::ItemRect(int item) const {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  // With 3 columns, item 7 is in column 1 of row 2, so its cell starts at (85, 136).
  const int x = (item % Columns()) * kCellWidth;
  const int y = (item / Columns()) * kCellHeight;
  return {x, y, x + kCellWidth, y + kCellHeight};
}

int CSymbolListCtrl::ItemAt(fw::Point client) const {
  if (client.x < 0 || client.y < 0) return -1;
  const int column = client.x / kCellWidth;
  // Without this test the strip right of the last column would hit the next row: at width 300, x =
  // 260 gives column 3, which would count as the first item one row down.
  if (column >= Columns()) return -1;
  const int item = (client.y / kCellHeight) * Columns() + column;
  return item < static_cast<int>(items_.size()) ? item : -1;
}

int CSymbolListCtrl::GetSymbolBitmapFromFile(fw::Storage* storage,
                                             const SymbolInstancePtr& instance) {
  int image = -1;
  if (instance && !instance->SymbolPath.empty()) {
    std::wstring error;
    auto workbook = DiagramUtil::GetSymbolWorkbook(mgr_, instance, error, storage);
    if (!error.empty()) {
      KLOG(Log::kErr, "CSymbolListCtrl::GetSymbolBitmapFromFile",
           L"Error message returned from LoadWorkbookFromFile: " << error);
    }
    // The workbook decides, not the error text: a message is logged, yet a workbook that came with
    // it is still used.
    if (workbook) image = AddWorkbookIcon(*workbook, instance);
  }
  if (image < 0) {
    KLOG(Log::kErr, "CSymbolListCtrl::GetSymbolBitmapFromFile",
         L"Unable to load bitmap for symbol: " << (instance ? instance->SymbolPath : L""));
  }
  return image;
}

int CSymbolListCtrl::AddWorkbookIcon(const kWrkBk& workbook, const SymbolInstancePtr& instance) {
  kDrawing* drawing = workbook.Qry_SceneAt(0);
  if (drawing == nullptr) {
    KLOG(Log::kErr, "CSymbolListCtrl::AddWorkbookIcon",
         L"Unable to obtain symbol drawing from symbol workbook: " << instance->SymbolPath);
    return -1;
  }
  const std::unique_ptr<kBM> icon = drawing->Qry_IconCopy();
  if (!icon || icon->IsEmpty()) {
    KLOG(Log::kErr, "CSymbolListCtrl::AddWorkbookIcon",
         L"Unable to obtain symbol icon from drawing object: " << instance->SymbolPath);
    return -1;
  }
  CISImageEx picture;
  if (picture.LoadFromMemory(icon->Dib(), CISImageEx::kKindBmp, 0) != 0) {
    KLOG(Log::kErr, "CSymbolListCtrl::AddWorkbookIcon",
         L"Unable to load image data from memory file: " << instance->SymbolPath);
    return -1;
  }
  fw::ImageBuffer image = picture.ToArgbBuffer();
  const int w = image.Width();
  const int h = image.Height();
  // The frame replaces the icon's outermost pixels, so the picture keeps its size.
  for (int x = 0; x < w; ++x) {
    image.SetPixel(x, 0, kBorderColour);
    image.SetPixel(x, h - 1, kBorderColour);
  }
  for (int y = 0; y < h; ++y) {
    image.SetPixel(0, y, kBorderColour);
    image.SetPixel(w - 1, y, kBorderColour);
  }
  const int index = mgr_.dictionary.imageList.Add(image);
  if (index < 0) {
    KLOG(Log::kErr, "CSymbolListCtrl::AddWorkbookIcon",
         L"Unable to add image to ImageList: " << instance->SymbolPath);
    return -1;
  }
  // Set only after the image list took the picture, so a failure at any earlier step leaves the
  // symbol open for another try. The index sits on the symbol, so other instances sharing it need
  // no read of their own.
  instance->Symbol->ImageIndex = index;
  return index;
}

std::wstring CSymbolListCtrl::BuildToolTipText(int item) const {
  const SymbolInstancePtr instance = SymbolOfItem(item);
  if (!instance) return {};
  const CSymbol& symbol = *instance->Symbol;
  // The name is repeated only when the list cuts it in its box.
  bool cut = false;
  {
    // The scratch image serves only to get a device context for measuring, with the same font that
    // Paint selects.
    fw::ImageBuffer scratch(kNameBoxWidth, 20);
    const auto dc = fw::DeviceContext::ForImage(scratch);
    if (const auto font = font_ ? font_ : fw::Font::StockSystem()) dc->SelectFont(font);
    int fit = 0;
    const std::wstring& name = symbol.SymbolName();
    if (dc->GetTextExtentEx(name, kNameBoxWidth, fit, nullptr)) {
      // fit is the number of characters that fit in the box: 15 of a 20-character name means it is
      // cut. If measuring fails, the name is left out of the tip.
      cut = fit < static_cast<int>(name.size());
    }
  }
  std::wstring tip = symbol.Description;
  if (!tip.empty() && std::iswdigit(tip[0])) {
    wchar_t key[16];
    // The leading number is padded to four digits, so a description of "7" or "7 abc" looks up key
    // 0007. Without current globals the tip is empty.
    std::swprintf(key, 16, L"%04d", std::wcstol(tip.c_str(), nullptr, 10));
    const kGlobals* globals = kGlobalOptions::Current();
    tip = globals ? TipLines(globals->GetRazString(L"SymbolTipCommon", key, L"")) : L"";
  }
  std::wstring text;
  if (cut) {
    text = symbol.SymbolName();
    if (!tip.empty()) text += L": ";
  }
  text += tip;
  if (mgr_.config && mgr_.config->DeveloperMode) {
    if (!text.empty()) text += L"\n\n";
    text += instance->Dump();
  }
  return text;
}

void CSymbolListCtrl::Paint(fw::DeviceContext& dc) {
  dc.FillSolidRect(ClientRect(), 0x00FFFFFF);
  if (const auto font = font_ ? font_ : fw::Font::StockSystem()) dc.SelectFont(font);
  dc.SetBkMode(fw::kTransparent);
  dc.SetTextColor(0x00000000);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const fw::Rect cell = ItemRect(i);
    // In the 85 by 68 cell the name gets a box 81 wide and 26 high, below the icon.
    const fw::Rect label{cell.left + 2, cell.top + 38, cell.right - 2, cell.bottom - 4};
    // Drawn before the text so the name lies on top; the pen has the fill's colour, so no outline
    // shows.
    if (i == selected_) {
      dc.SelectBrush(fw::Brush::Solid(kSelectionColour));
      dc.SelectPen(fw::Pen::Create({0, {1, 0}, kSelectionColour}));
      dc.RoundRect(label, 2, 2);
    }
    // Without an image at that index only the name is drawn.
    if (const fw::ImageBuffer* image = mgr_.dictionary.imageList.Image(items_[i].image)) {
      const auto source = fw::DeviceContext::ForImage(const_cast<fw::ImageBuffer&>(*image));
      dc.BitBlt(cell.left + (kCellWidth - image->Width()) / 2, cell.top + 4, image->Width(),
                image->Height(), source.get(), 0, 0, fw::kSrcCopy);
    }
    std::wstring drawn;
    dc.DrawTextEndEllipsis(label, items_[i].text, drawn);
  }
}
