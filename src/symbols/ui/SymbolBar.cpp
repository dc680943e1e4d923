/*
 * Shows the active drawing's layers as tabs and keeps the current layer, the search box and the
 * symbol panel in step with the chosen one. PopulateLayerTab builds the tabs from the drawing's
 * layer names and posts kMsgChangeActiveTab; a click on a tab reaches the same OnChangeActiveTab
 * through onActivate. That method turns the tab's index back into a layer name, tells the main
 * window and lays the bar out again. A tab carries only a label and an image, so its index is its
 * one link to the layer: tabs must stay in the order of Qry_LayerNames. Search text is stored in
 * the bar and the panel is told to fetch it.
 */
#include "symbols/ui/SymbolBar.h"

#include <algorithm>
#include <cwctype>

#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/ui/Resources.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "symbols/ui/SearchEdit.h"

namespace {

constexpr unsigned kTabBitmap = 2456;
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;

// Entries 1 to 8 of the special layer names, in image order.
constexpr const wchar_t* kImageLayers[] = {L"Streets", L"Symbols", L"Field Measurements",
                                           L"Person",  L"Labels",  L"MilvehLabels",
                                           L"Image",   L"Map"};

std::wstring Upper(std::wstring text) {
  for (auto& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// Without current globals the name is its own label. PopulateLayerTab finds the panel's tab by
// comparing labels, so tabs and current layer must both get theirs from here.
std::wstring LayerLabel(const std::wstring& name) {
  const kGlobals* globals = kGlobalOptions::Current();
  return globals ? globals->GetRazString(L"LayerLabel", name, name) : name;
}

void Frame(fw::DeviceContext& dc, const fw::Rect& r, std::uint32_t colour) {
  const auto brush = fw::Brush::Solid(colour);
  dc.FillRect({r.left, r.top, r.right, r.top + 1}, *brush);
  dc.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, *brush);
  dc.FillRect({r.left, r.top, r.left + 1, r.bottom}, *brush);
  dc.FillRect({r.right - 1, r.top, r.right, r.bottom}, *brush);
}

}  // namespace

// ---- CSymbolBarTab ----

CSymbolBarTab::CSymbolBarTab(fw::ui::Window* parent) : fw::ui::Window(parent) {
  // The strip of bitmap 2456, cut into its images; magenta shows the button behind.
  if (const auto bytes = fw::ui::Resources::Find(L"bitmaps", kTabBitmap)) {
    CISImageEx strip;
    // When the bitmap is missing or does not load, images_ stays empty and the tabs are painted
    // with labels only.
    if (strip.LoadFromMemory(*bytes, CISImageEx::kKindBmp, 0) == 0) {
      const fw::ImageBuffer all = strip.ToArgbBuffer();
      // Cuts whole images only: a strip 240 pixels wide would give nine, at 0 to 208, and leave
      // its last 6 columns unused.
      for (int x = 0; x + kImageWidth <= all.Width(); x += kImageWidth) {
        fw::ImageBuffer image(kImageWidth, std::min(kImageHeight, all.Height()), 0);
        for (int y = 0; y < image.Height(); ++y)
          for (int i = 0; i < kImageWidth; ++i) {
            // The alpha is forced to opaque first, so the test for magenta depends on the colour
            // alone. Magenta is stored as 0, and Paint skips pixels whose alpha is 0.
            const std::uint32_t p = all.Pixel(x + i, y) | 0xFF000000u;
            image.SetPixel(i, y, p == kMagenta ? 0 : p);
          }
        images_.push_back(std::move(image));
      }
    }
  }
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) { Paint(dc); });
  SetMessageHandler(fw::ui::msg::kLButtonDown, [this](std::uintptr_t, std::intptr_t lParam) {
    // With tabs 27 pixels high, y = 26 is tab 0, y = 27 is tab 1 and y = 60 is tab 2. A click
    // below the last tab is ignored.
    const int index = fw::ui::msg::YOf(lParam) / kTabHeight;
    if (index >= 0 && index < static_cast<int>(tabs_.size())) {
      // The index is set before the callback, because OnChangeActiveTab ignores its argument and
      // reads ActiveTab().
      SetActiveTab(index);
      if (onActivate) onActivate(index);
    }
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kMouseMove, [this](std::uintptr_t, std::intptr_t lParam) {
    const int index = fw::ui::msg::YOf(lParam) / kTabHeight;
    if (index != hot_) {
      hot_ = index;
      Invalidate();
    }
    return std::intptr_t{0};
  });
}

CSymbolBarTab::~CSymbolBarTab() = default;

int CSymbolBarTab::ImageOfLayer(const std::wstring& name) {
  const std::wstring upper = Upper(name);
  // The bound has to match the length of kImageLayers. The result is one more than the position,
  // as 0 stands for other layers: "symbols" matches entry 1 and returns 2.
  for (int i = 0; i < 8; ++i) {
    if (Upper(kImageLayers[i]) == upper) return i + 1;
  }
  return 0;
}

void CSymbolBarTab::RemoveAllTabs() {
  tabs_.clear();
  active_ = -1;
  Invalidate();
}

void CSymbolBarTab::AddTab(const std::wstring& label, int image) {
  tabs_.push_back({label, image});
  // The first tab added becomes the active one, without a call to onActivate.
  if (active_ < 0) active_ = 0;
  Invalidate();
}

void CSymbolBarTab::SetActiveTab(int index) {
  // An index outside the tabs leaves none active. The callback is not called from here, so code
  // that sets a tab has to start the layer change itself.
  active_ = index >= 0 && index < static_cast<int>(tabs_.size()) ? index : -1;
  Invalidate();
}

void CSymbolBarTab::Paint(fw::DeviceContext& dc) {
  const fw::Rect client = ClientRect();
  dc.FillSolidRect(client, 0x00FFFFFF);
  if (tabs_.empty()) return;
  if (const auto font = fw::Font::StockSystem()) dc.SelectFont(font);
  dc.SetBkMode(fw::kTransparent);
  dc.SetTextColor(0x00000000);
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
    const fw::Rect r{client.left, i * kTabHeight, client.right, (i + 1) * kTabHeight};
    std::uint32_t fill = 0x00FFFFFF, frame = 0x00FFFFFF;
    // The active tab keeps its colours under the mouse, as it is tested before the hot one.
    if (i == active_) {
      fill = 0x00EFB285;   // RGB(133, 178, 239)
      frame = 0x00F3802C;  // RGB(44, 128, 243)
    } else if (i == hot_) {
      fill = 0x00F2E1D5;   // RGB(213, 225, 242)
      frame = 0x00E8A766;  // RGB(102, 167, 232)
    }
    dc.FillSolidRect(r, fill);
    Frame(dc, r, frame);
    const int image = tabs_[i].image;
    // The picture is left out when its index has no image or the tab is narrower than 30 pixels.
    if (image >= 0 && image < static_cast<int>(images_.size()) && r.Width() >= kImageWidth + 4) {
      const fw::ImageBuffer& picture = images_[image];
      const int top = r.top + (r.Height() - picture.Height()) / 2;
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
          const std::uint32_t p = picture.Pixel(x, y);
          if ((p >> 24) == 0) continue;
          // Swaps red and blue from the buffer's order to the device context's: 0xFF66A7E8 becomes
          // 0x00E8A766.
          dc.FillSolidRect({r.left + 4 + x, top + y, r.left + 5 + x, top + y + 1},
                           ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
        }
    }
    std::wstring drawn;
    // The label starts at 32 pixels whether or not a picture was drawn, so the labels line up.
    dc.DrawTextEndEllipsis({r.left + kImageWidth + 6, r.top, r.right - 2, r.bottom}, tabs_[i].label,
                           drawn);
  }
}

// ---- CSymbolBar ----

CSymbolBar::CSymbolBar(fw::ui::Window* parent, fw::ui::Window* mainWindow)
    : fw::ui::Window(parent),
      mainWindow_(mainWindow),
      layerTab_(std::make_unique<CSymbolBarTab>(this)),
      searchBox_(std::make_unique<Ribbon::SearchEdit>(this)) {
  layerTab_->onActivate = [this](int) { OnChangeActiveTab(); };
  searchBox_->SetText(L"SymbolSearch");
  searchBox_->OnSearch = [this](const std::wstring& text) { OnSearchBoxChanged(text); };
  searchBox_->Edit().CueText = fw::StringTable::Load(ids::strings::kSymbolSearch);
  searchBox_->Button().LoadIcons();
  // Stays hidden until RecalcLayout finds "Symbols" as the current layer.
  searchBox_->Hide();
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) { Paint(dc); });
  SetMessageHandler(fw::ui::msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    RecalcLayout();
    return std::intptr_t{0};
  });
  SetMessageHandler(kMsgReapplyTab, [this](std::uintptr_t, std::intptr_t) {
    SendMessage(kMsgChangeActiveTab);
    return std::intptr_t{0};
  });
  SetMessageHandler(kMsgChangeActiveTab, [this](std::uintptr_t, std::intptr_t) {
    OnChangeActiveTab();
    return std::intptr_t{0};
  });
  SetMessageHandler(kMsgPopulate, [this](std::uintptr_t, std::intptr_t) {
    PopulateLayerTab();
    return std::intptr_t{0};
  });
}

// Defined here, where Ribbon::SearchEdit is a complete type; the header only declares it.
CSymbolBar::~CSymbolBar() = default;

void CSymbolBar::SetLayer(const std::wstring& name) {
  CurrentLayerName = name;
  CurrentLayerLabel = LayerLabel(name);
}

void CSymbolBar::SetSymbolPanel(fw::ui::Window* panel, const std::wstring& layerName) {
  // Only stored: the panel is placed by the next RecalcLayout, and the layer name is used by the
  // next PopulateLayerTab.
  SymbolPanel = panel;
  SymbolPanelLayer = layerName;
}

void CSymbolBar::OnSearchBoxChanged(const std::wstring& text) {
  // Stored before the message is posted, as the panel reads it later; after several quick changes
  // it finds the latest text.
  SearchText = text;
  if (SymbolPanel != nullptr) SymbolPanel->PostMessage(kMsgSearchChanged);
}

void CSymbolBar::PopulateLayerTab() {
  if (mainWindow_ == nullptr) {
    KLOG(Log::kErr, "CSymbolBar::PopulateLayerTab", "Application main window pointer is null.");
    return;
  }
  if (!Populating) {
    Populating = true;
    mainWindow_->SendMessage(kMsgForwardLayerTab, 0, 0);
    // The answer is a pointer carried in the message result, 0 for no drawing. The old tabs then
    // stay as they are.
    auto* drawing = reinterpret_cast<kDrawing*>(mainWindow_->SendMessage(kMsgActiveDrawing));
    if (drawing != nullptr) {
      layerTab_->RemoveAllTabs();
      const std::vector<std::wstring> names = drawing->Qry_LayerNames();
      for (const auto& name : names) {
        layerTab_->AddTab(LayerLabel(name), CSymbolBarTab::ImageOfLayer(name));
      }
      RecalcLayout();
      if (!layerTab_->Tabs().empty()) {
        // The first tab is chosen when the panel has no layer name or no label matches it.
        int active = 0;
        if (!SymbolPanelLayer.empty()) {
          SetLayer(SymbolPanelLayer);
          for (std::size_t i = 0; i < layerTab_->Tabs().size(); ++i) {
            if (layerTab_->Tabs()[i].label == CurrentLayerLabel) {
              active = static_cast<int>(i);
              break;
            }
          }
        }
        layerTab_->SetActiveTab(active);
        // Posted, not sent: Populating is still true here, so a direct call would return at the
        // guard of OnChangeActiveTab and the layer would not change.
        PostMessage(kMsgChangeActiveTab);
      } else {
        KLOG(Log::kErr, "CSymbolBar::PopulateLayerTab",
             "Error populating symbol layer tab - No layers returned from drawing");
      }
    }
    Populating = false;
  }
  mainWindow_->SendMessage(kMsgForwardLayerTab, 0, 1);
}

void CSymbolBar::OnChangeActiveTab() {
  if (ChangingTab || Populating) {
    ChangingTab = false;
    return;
  }
  ChangingTab = true;
  const int index = layerTab_->ActiveTab();
  if (index >= 0 && mainWindow_ != nullptr) {
    auto* drawing = reinterpret_cast<kDrawing*>(mainWindow_->SendMessage(kMsgActiveDrawing));
    if (drawing != nullptr) {
      const std::vector<std::wstring> names = drawing->Qry_LayerNames();
      // The names are read afresh, so the index may lie past their end if layers have gone since
      // the tabs were built; the current layer is then kept.
      if (index < static_cast<int>(names.size())) SetLayer(names[index]);
    }
  }
  // Sent even when no tab is active, with -1 as the index. The layout comes after it, so a panel
  // set while the message is handled is placed at once.
  if (mainWindow_ != nullptr) mainWindow_->SendMessage(kMsgLayerTab, 0, index);
  RecalcLayout();
  Invalidate();
  ChangingTab = false;
}

void CSymbolBar::RecalcLayout() {
  const fw::Rect client = ClientRect();
  const int tabsHeight = static_cast<int>(layerTab_->Tabs().size()) * CSymbolBarTab::kTabHeight;
  layerTab_->Move(0, 1, client.right, tabsHeight + 1);
  layerTab_->Show();
  // Three tabs are 81 pixels high, so bottom is 83. With the search box at 86 to 107 it becomes
  // 108 and the panel starts at 111; on other layers the panel starts at 86.
  int bottom = tabsHeight + 2;
  if (CurrentLayerName == L"Symbols") {
    searchBox_->Move(3, bottom + 3, std::max(0, client.right - 5), 22);
    searchBox_->Show();
    bottom += 25;
  } else {
    searchBox_->Hide();
  }
  if (SymbolPanel != nullptr) {
    SymbolPanel->Move(1, bottom + 3, std::max(0, client.right - 1),
                      std::max(0, client.bottom - bottom - 3));
    SymbolPanel->Show();
  }
}

void CSymbolBar::Paint(fw::DeviceContext& dc) {
  const fw::Rect client = ClientRect();
  dc.FillSolidRect(client, AttachedToEditor ? 0x00FFFFFF : 0x00F0F0F0);
  if (AttachedToEditor && !searchBox_->IsVisible()) {
    // The line lies in the gap between tabs and panel, for three tabs at 84. With the search box
    // visible the gap is not there, so no line is drawn.
    const int y = static_cast<int>(layerTab_->Tabs().size()) * CSymbolBarTab::kTabHeight + 3;
    dc.FillSolidRect({client.left + 1, y, client.right - 1, y + 1}, 0x00A4A0A0);
  }
}

void CSymbolBar::ClearSearch() {
  if (searchBox_) searchBox_->Edit().SetEditText(L"");
}
