/*
 * Runs the symbol panel: a tree of symbol groups above a list of symbols, with an optional
 * next-label row between them. Tree clicks and selection changes set flags such as
 * SelectionPending and ClickSelect, and one message, kMsgProcessSelection, makes
 * OnProcessTreeSelection act on them, so a flag must be set before the message is sent or posted.
 * ItemMap ties tree items to node paths and is rebuilt or replaced together with the tree. A
 * symbol leaves the list either as drag data or, on a double click, as an editor command. The
 * next-label number lives in the editor's drawing; the edit only mirrors it.
 */
#include "symbols/ui/SymbolDialog.h"

#include <algorithm>
#include <atomic>
#include <cwctype>

#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/CNumber.h"
#include "fw/core/Exception.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/ui/DragDrop.h"
#include "fw/ui/PopupMenu.h"
#include "fw/ui/ScreenInfo.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/DiagramFolders.h"
#include "settings/DragFormats.h"
#include "settings/Globals.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDocuments.h"
#include "symbols/SymbolMgr.h"
#include "symbols/ui/SymbolBar.h"

namespace {

namespace msg = fw::ui::msg;

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kSeparator = 0x00C0C0C0;   // RGB(192, 192, 192)
constexpr std::uint32_t kGreyText = 0x006D6D6D;    // the system grey text
constexpr std::uint32_t kWindowText = 0x00000000;  // the system window text

// Symbol layer properties.
constexpr std::uint16_t kPropCmd = 1;
constexpr std::uint16_t kPropSubCmd = 2;
constexpr std::uint16_t kPropDcMode = 3;
constexpr std::uint16_t kPropFileName = 9;
constexpr std::uint16_t kPropS1 = 23;
constexpr std::uint16_t kPropS2 = 24;
constexpr std::uint16_t kPropDragCursor = 25;
// MakeDragData writes this id, the two below it and kPropFileName to the symbol's layer. The other
// ids of this group are only read here.
constexpr std::uint16_t kPropSymbolPath = 505;
constexpr std::uint16_t kPropResizeDelta = 511;
constexpr std::uint16_t kPropUnitLabel = 512;

// Pairs a line pattern's sub-command with the editor command that DoubleClickCommand returns for
// it.
struct PatternCommand {
  const wchar_t* pattern;
  int command;
};
// The keys must be upper case, because DoubleClickCommand passes the symbol's sub-command through
// Upper before it compares them.
constexpr PatternCommand kPatternCommands[] = {
    {L"DASH", ids::commands::kLineDash},          {L"SINGLESOLID", ids::commands::kLineSingleSolid},
    {L"DOUBLESOLID", ids::commands::kLineDouble}, {L"DASHSOLID", ids::commands::kLineDashSolid},
    {L"INVISIBLE", ids::commands::kLineHidden},   {L"DOUBLEDASH", ids::commands::kLineDoubleDash},
};

std::atomic<bool> g_keyPeekLogged{false};

std::wstring Upper(std::wstring text) {
  for (auto& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// Gives the display text for a layer. The raw name serves as lookup key and as default, and it is
// also the result when there are no global options.
std::wstring LayerLabel(const std::wstring& name) {
  const kGlobals* globals = kGlobalOptions::Current();
  return globals ? globals->GetRazString(L"LayerLabel", name, name) : name;
}

// Empty parts are dropped, so leading, trailing and doubled backslashes add nothing: "A\\B\" gives
// "A" and "B", and an empty path gives an empty vector.
std::vector<std::wstring> SplitPath(const std::wstring& path) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    // find returns npos after the last separator; min turns that into the path's length, so the
    // tail is cut like the other parts. start then becomes size + 1, which ends the loop.
    const std::size_t end = std::min(path.find(L'\\', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Skips windows that already have the wanted geometry, so a repeated RecalcLayout doesn't repaint
// them. A real move invalidates before and after, to cover both the old and the new place.
void MoveIfDifferent(fw::ui::Window& window, const fw::Rect& rect) {
  QWidget* widget = window.Widget();
  if (widget != nullptr) {
    const QRect now = widget->geometry();
    if (now.x() == rect.left && now.y() == rect.top && now.width() == rect.Width() &&
        now.height() == rect.Height())
      return;
  }
  window.Invalidate();
  window.Move(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
  window.Invalidate();
}

}  // namespace

CSymbolDialogEditor::~CSymbolDialogEditor() = default;

// ---- The next-label row's controls ----

CNextLabelEdit::CNextLabelEdit(fw::ui::Window* parent, unsigned controlId)
    : fw::ui::EditControl(parent, kAutoHScroll, fw::Rect{}, controlId) {}

// Enter commits the number and is reported as handled even when no handler is set. Other keys
// return false.
bool CNextLabelEdit::PreTranslateKeyDown(unsigned virtualKey, unsigned) {
  if (virtualKey != fw::ui::vk::kReturn) return false;
  if (onCommit) onCommit();
  return true;
}

std::intptr_t CNextLabelEdit::WindowProc(unsigned message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
  // Leaving the field commits as Enter does, so a typed number isn't lost when the user clicks
  // elsewhere. The base class still gets the message afterwards.
  if (message == msg::kKillFocus && onCommit) onCommit();
  return fw::ui::EditControl::WindowProc(message, wParam, lParam);
}

CNextLabelSpin::CNextLabelSpin(fw::ui::Window* parent) : fw::ui::Window(parent) {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) { Paint(dc); });
  SetMessageHandler(msg::kLButtonDown, [this](std::uintptr_t, std::intptr_t lParam) {
    if (onDelta) onDelta(DeltaAt({msg::XOf(lParam), msg::YOf(lParam)}));
    return std::intptr_t{0};
  });
}

// The upper half gives -1 and the lower half 1. OnNextLabelSpin reads a negative delta as counting
// up, so the upper arrow raises the number. In a control 20 pixels high, y = 9 gives -1 and y = 10
// gives 1.
int CNextLabelSpin::DeltaAt(fw::Point client) const {
  return client.y < ClientRect().Height() / 2 ? -1 : 1;
}

void CNextLabelSpin::Paint(fw::DeviceContext& dc) {
  const fw::Rect client = ClientRect();
  dc.FillSolidRect(client, 0x00F0F0F0);
  const int half = client.Height() / 2;
  const auto frame = fw::Brush::Solid(0x00A0A0A0);
  dc.FillRect({0, half, client.right, half + 1}, *frame);
  dc.FillRect({0, 0, client.right, 1}, *frame);
  dc.FillRect({0, client.bottom - 1, client.right, client.bottom}, *frame);
  dc.FillRect({0, 0, 1, client.bottom}, *frame);
  dc.FillRect({client.right - 1, 0, client.right, client.bottom}, *frame);
  // The two arrows as small triangles of rows.
  const auto arrow = fw::Brush::Solid(0x00404040);
  // Each pass draws one row, 1, 3 and then 5 pixels wide. The upper arrow grows downwards and the
  // lower one upwards, so their tips point away from each other. At height 20 the upper rows are
  // 4, 5, 6 and the lower ones 16, 15, 14.
  const int cx = client.Width() / 2;
  for (int i = 0; i < 3; ++i) {
    const int up = half / 2 - 1 + i;
    dc.FillRect({cx - i, up, cx + i + 1, up + 1}, *arrow);
    const int down = half + half / 2 + 1 - i;
    dc.FillRect({cx - i, down, cx + i + 1, down + 1}, *arrow);
  }
}

CTransparentStatic::CTransparentStatic(fw::ui::Window* parent) : fw::ui::Window(parent) {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) {
    const fw::Rect client = ClientRect();
    dc.FillSolidRect(client, kWhite);
    dc.SetTextColor(kWindowText);
    dc.SetBkMode(fw::kTransparent);
    std::wstring drawn;
    dc.DrawTextEndEllipsis(client, caption_, drawn);
  });
}

// Painting reads caption_, so the new text shows only once the window has been invalidated.
void CTransparentStatic::SetCaption(const std::wstring& text) {
  caption_ = text;
  Invalidate();
}

// ---- Construction ----

CSymbolDialog::CSymbolDialog(CSymbolBar* bar, CSymbolDialogEditor* editor, CSymbolMgr& mgr,
                             int drawingKind, std::wstring layerName)
    : fw::ui::Window(bar),
      ParentBar(bar),
      EditorWnd(editor),
      LayerName(std::move(layerName)),
      DrawingKind(drawingKind),
      ItemMap(std::make_shared<ItemSymbolMap>()),
      mgr_(mgr) {
  // An empty catalogue is logged but doesn't stop construction; the panel is still built.
  if (mgr_.dictionary.catalogue.empty()) {
    KLOG(Log::kMbx, "CSymbolDialog::CSymbolDialog", "SymbolMgr - Initialization failure");
  }
  LayerCaption = LayerLabel(LayerName);
  if (mgr_.context) Options = mgr_.context->GetSymbolConfig();
  Hide();
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) { Paint(dc); });
  // Sizes that arrive before OnInitDialog has finished are ignored, since RecalcLayout needs the
  // tree and the list.
  SetMessageHandler(msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    if (Initialized) RecalcLayout();
    return std::intptr_t{0};
  });
  // Wraps a handler without a result into the form SetMessageHandler expects and answers 0 for it.
  const auto on = [this](unsigned message, std::function<void(std::uintptr_t, std::intptr_t)> f) {
    SetMessageHandler(message, [f = std::move(f)](std::uintptr_t wParam, std::intptr_t lParam) {
      f(wParam, lParam);
      return std::intptr_t{0};
    });
  };
  on(kMsgSelectRoot, [this](std::uintptr_t, std::intptr_t) { OnSelectRoot(); });
  on(kMsgSelectStructures, [this](std::uintptr_t, std::intptr_t) { OnSelectStructures(); });
  // Lets the sender mute OnTreeSelChanged with a non-zero wParam; a zero wParam turns it on again.
  // SelectQuietly uses the same flag and leaves it off.
  on(kMsgSelecting, [this](std::uintptr_t wParam, std::intptr_t) { SuppressSelChange = wParam; });
  // Only the flag changes here. The row appears or goes at the next RecalcLayout.
  on(kMsgIncrementListed,
     [this](std::uintptr_t wParam, std::intptr_t) { ShowNextLabelRow = wParam != 0; });
  // lParam carries the address of a bool of the sender, which the handler writes to, so that bool
  // must still exist when the message is handled.
  on(kMsgSearchProgress, [this](std::uintptr_t, std::intptr_t lParam) {
    OnQueryKeyPending(reinterpret_cast<bool*>(lParam));
  });
  on(kMsgRightClick, [this](std::uintptr_t wParam, std::intptr_t) { OnTreeContextMenu(wParam); });
  on(kMsgProcessSelection, [this](std::uintptr_t, std::intptr_t) { OnProcessTreeSelection(); });
  on(kMsgSearchChanged, [this](std::uintptr_t, std::intptr_t) { OnSearchTextChanged(); });
  on(kMsgRefreshRequest, [this](std::uintptr_t, std::intptr_t) { OnRefreshRequest(); });
  on(kMsgLayerActivate, [this](std::uintptr_t wParam, std::intptr_t) { OnLayerActivate(wParam); });
  Commands().On(kCmdAddToFavorites, [this](unsigned) { OnAddToFavorites(); });
  Commands().On(kCmdRemoveFromFavorites, [this](unsigned) { OnRemoveFromFavorites(); });

  // These three controls must exist before OnInitDialog, which fills in the caption and the edit.
  nextLabelCaption_ = std::make_unique<CTransparentStatic>(this);
  nextLabelEdit_ = std::make_unique<CNextLabelEdit>(this, kNextLabelEditId);
  nextLabelSpin_ = std::make_unique<CNextLabelSpin>(this);
  nextLabelCaption_->Hide();
  nextLabelEdit_->Hide();
  nextLabelSpin_->Hide();
  nextLabelEdit_->onCommit = [this] { OnNextLabelChanged(); };
  nextLabelSpin_->onDelta = [this](int delta) { OnNextLabelSpin(delta); };
  OnInitDialog();
}

CSymbolDialog::~CSymbolDialog() {
  // The views go before the controls they notify.
  ListCtrl.reset();
  TreeCtrl.reset();
}

// The tree starts hidden because RecalcLayout decides on its place and whether it shows. A tree
// can thus be filled completely before it replaces the current one.
std::shared_ptr<CSymbolTreeCtrl> CSymbolDialog::NewTree() {
  auto tree = std::make_shared<CSymbolTreeCtrl>(this, mgr_, kTreeId);
  tree->Hide();
  tree->onSelChanged = [this] { OnTreeSelChanged(); };
  tree->onClick = [this] { OnTreeClick(); };
  return tree;
}

std::shared_ptr<CSymbolListCtrl> CSymbolDialog::NewList() {
  auto list = std::make_shared<CSymbolListCtrl>(this, mgr_, kListId);
  list->Hide();
  // DialogFont stays empty when there is no stock font to derive it from; the list then keeps its
  // own font.
  if (DialogFont) list->SetFont(DialogFont);
  list->onClick = [this](int) { OnListClick(); };
  list->onDragStart = [this](int) { OnListSymbolDrag(); };
  list->onDoubleClick = [this](int) { OnLButtonDblClkList(); };
  return list;
}

void CSymbolDialog::OnInitDialog() {
  if (const auto stock = fw::Font::StockSystem()) {
    fw::LogFont font = stock->Description();
    const int dpi = fw::ui::ScreenInfo::VerticalDpi();
    // The division rounds 8 points to whole pixels, and the result is negative, which font
    // descriptions use for character height. At 96 dpi, (768 + 36) / 72 is 11, so the height is
    // -10.
    font.height = 1 - (8 * dpi + 36) / 72;
    font.quality = 6;  // ClearType natural
    font.weight = 300;
    DialogFont = fw::Font::Create(font);
  }
  TreeCtrl = NewTree();
  ListCtrl = NewList();
  nextLabelCaption_->SetCaption(fw::StringTable::Load(ids::strings::kSymbolNextLabel));
  int n = GetNextLabelNumber();
  if (n == 0) n = 1;
  nextLabelEdit_->SetEditText(FormatNextLabelNumber());
  if (EditorWnd != nullptr && EditorWnd->SymbolDrawing() != nullptr) {
    // Writes the number back, so a drawing whose property reads as 0 starts with an explicit 1.
    EditorWnd->SymbolDrawing()->SetPropertyInt(kPropNextLabel, n);
    ShownLabelNumber = n;
  }
  UpdateSymbolTree();
  TreeCtrl->EmphasisItem = RootItem();
  TreeCtrl->SetHighlightedItem(TreeCtrl->EmphasisItem);
  DisplaySelectedItem();
  // Set last, because it opens the way for size messages and search changes, which use the
  // controls made above.
  Initialized = true;
}

// The first top-level item, or 0 while the tree is empty.
CSymbolTreeCtrl::Item CSymbolDialog::RootItem() const {
  const auto top = TreeCtrl->Children(0);
  return top.empty() ? 0 : top.front();
}

std::wstring CSymbolDialog::NodePathOf(CSymbolTreeCtrl::Item item) const {
  return GetTreeItemNodePath(item, *ItemMap);
}

// OnTreeSelChanged returns at once while the flag is up, so a selection made here starts no
// processing pass. Callers that want one send kMsgProcessSelection themselves.
void CSymbolDialog::SelectQuietly(CSymbolTreeCtrl::Item item) {
  SuppressSelChange = true;
  TreeCtrl->Select(item);
  SuppressSelChange = false;
}

// ---- Trees ----

void CSymbolDialog::UpdateSymbolTree() {
  TreeCtrl->RemoveAllItems();
  bool clear = true;
  // On this layer the favorites are built first with the clear flag set, and the catalogue is then
  // added without it, so both end up in one tree and one map. Swapping the two builds would put
  // the clearing one last.
  if (LayerName == L"Symbols") {
    PopulateFavorites(*TreeCtrl, *ItemMap);
    clear = false;
  }
  FilterFlags = CSymbolTreeCtrl::kFilterCatalogue;
  const int result = TreeCtrl->BuildTree(L"", 3, L"", FilterFlags, *ItemMap, clear);
  if (result != 0) KLOG(Log::kErr, "CSymbolDialog::UpdateSymbolTree", "Error populating Symbols");
}

// Also sets FilterFlags to the favorites filter; callers that go on to build the catalogue must
// set it again, as both do.
int CSymbolDialog::PopulateFavorites(CSymbolTreeCtrl& tree, ItemSymbolMap& map) {
  const std::wstring root = fw::StringTable::Load(ids::strings::kSymbolFavorites) + L"\\" +
                            fw::StringTable::Load(ids::strings::kSymbolMyFavorites);
  FilterFlags = CSymbolTreeCtrl::kFilterFavorites;
  const int result = tree.BuildTree(L"", CSymbolTreeCtrl::kNameLevel, root, FilterFlags, map, true);
  if (result != 0) {
    KLOG(Log::kErr, "CSymbolDialog::PopulateFavorites", "Error populating Favorite symbols");
  }
  return result;
}

void CSymbolDialog::OnSearchTextChanged() {
  ListHidden = false;
  if (!Initialized) return;
  // The search text is owned by the parent bar. An empty text, or no bar at all, means a return to
  // the catalogue view.
  ActiveSearchText = ParentBar != nullptr ? ParentBar->SearchText : std::wstring();
  ViewMode = ActiveSearchText.empty() ? kViewCatalogue : kViewSearch;
  if (kDrawing* drawing = EditorWnd != nullptr ? EditorWnd->SymbolDrawing() : nullptr) {
    // The filters take the raw names: the catalogue's paths hold them, not the labels.
    const int kind = fw::LeadingIntSaturated(drawing->Qry_Property(kPropKind));
    mgr_.SetDiagramFilter(DiagramUtil::GetObjectCategoryName(kind));
    mgr_.SetLayerFilter(LayerName);
  }
  const bool search = ViewMode == kViewSearch;
  // The new tree, list and map are filled while the current ones stay on screen. They are swapped
  // in only after a successful build, so a cancelled or failed search leaves the current controls
  // in place.
  auto tree = NewTree();
  auto list = NewList();
  auto map = std::make_shared<ItemSymbolMap>();
  int result = 0;
  if (search) {
    FilterFlags = CSymbolTreeCtrl::kFilterSearch;
    result = tree->BuildTree(ActiveSearchText, 3,
                             fw::StringTable::Load(ids::strings::kSymbolSearchResults), FilterFlags,
                             *map, true);
  } else {
    PopulateFavorites(*tree, *map);
    FilterFlags = CSymbolTreeCtrl::kFilterCatalogue;
    result = tree->BuildTree(L"", 3, L"", FilterFlags, *map, false);
  }
  if (result == CSymbolTreeCtrl::kCancelled) return;
  if (result != 0) {
    KLOG(Log::kErr, "CSymbolDialog::OnSearchTextChanged", "The SymbolSearch failed");
    return;
  }
  // Item handles belong to one tree, so the remembered top item must not be carried over to the
  // new one.
  LastTopItem = 0;
  const auto top = tree->Children(0);
  const CSymbolTreeCtrl::Item root = top.empty() ? 0 : top.front();
  // Its selection change (posted) lists the root's symbols once the new set is in place.
  tree->Select(root);
  // At most one entry means that nothing was found beyond the root. The list is then filled
  // straight away and the tree is greyed.
  if (map->size() <= 1) {
    list->Populate(*tree, *map);
    tree->SetTextColour(kGreyText);
  } else {
    tree->Expand(root);
    tree->SetTextColour(kWindowText);
  }
  // The three must change together: the map's keys are items of this tree, and the list is filled
  // from both. RecalcLayout then places and shows the new controls, which were created hidden.
  TreeCtrl = std::move(tree);
  ListCtrl = std::move(list);
  ItemMap = std::move(map);
  RecalcLayout();
  Invalidate();
}

void CSymbolDialog::OnQueryKeyPending(bool* cancelled) {
  if (cancelled == nullptr) return;
  // WAITS(key-press peek): the window layer's look at the input queue without taking from it.
  Log::NotAvailableOnce(g_keyPeekLogged, "CSymbolDialog::OnQueryKeyPending",
                        "Peeking at pending key presses:");
  *cancelled = false;
}

void CSymbolDialog::DisplaySelectedItem() {
  // An item without a node path, such as no selection, leaves the list untouched.
  const std::wstring node = NodePathOf(TreeCtrl->Selected());
  if (node.empty()) return;
  if (auto found = mgr_.dictionary.catalogue.find(node);
      found != mgr_.dictionary.catalogue.end() && found->second && found->second->IsValid()) {
    const std::wstring folder = mgr_.context ? mgr_.context->SymbolFolderIn : std::wstring();
    const std::wstring path =
        folder.empty() ? std::wstring() : folder + L"\\Data\\Compound\\SymbolData.cfa";
    if (path.empty()) {
      KLOG(Log::kErr, "CSymbolDialog::DisplaySelectedItem", "No SymbolFilepath");
    } else if (!FileUtil::IsFile(path)) {
      KLOG(Log::kErr, "CSymbolDialog::DisplaySelectedItem",
           L"ERROR: SymbolFilepath not found: " << path);
    }
    // A node that is itself a valid catalogue symbol leaves the list as it is. For such a node
    // only the presence of the data file is checked and logged.
    return;
  }
  ListCtrl->Populate(*TreeCtrl, *ItemMap);
  if (!ListHidden) ListCtrl->Show();
}

void CSymbolDialog::OnTreeSelChanged() {
  if (SuppressSelChange) return;
  SelectionPending = true;
  // While ClickSelect is set, the code that set it posts or sends the message itself; posting here
  // too would process the same click twice.
  if (!ClickSelect) PostMessage(kMsgProcessSelection);
}

// Posted rather than sent, so the processing runs after the tree has finished with the click.
// SelectionPending isn't touched: it tells whether the click also changed the selection.
void CSymbolDialog::OnTreeClick() {
  EndEditorEditing();
  ClickSelect = true;
  ClickRefresh = true;
  PostMessage(kMsgProcessSelection);
}

// A right click on the item already selected toggles it on other layers. On the Symbols layer that
// is left to OnProcessTreeSelection, which sees that no selection is pending and folds or unfolds
// the top item.
void CSymbolDialog::OnTreeContextMenu(bool selectionChanged) {
  EndEditorEditing();
  ClickSelect = true;
  ClickRefresh = true;
  if (selectionChanged) {
    SelectionPending = true;
  } else if (LayerName == L"Symbols") {
    SelectionPending = false;
  } else {
    const auto sel = TreeCtrl->Selected();
    if (TreeCtrl->IsExpanded(sel)) {
      TreeCtrl->Collapse(sel);
    } else {
      TreeCtrl->Expand(sel);
    }
  }
  // Sent rather than posted, so tree and list are up to date before the menu opens.
  SendMessage(kMsgProcessSelection);
  if (Options && Options->DeveloperMode) {
    // The two entries the panel has handlers for.
    fw::ui::PopupMenu menu;
    menu.AppendItem(kCmdAddToFavorites, fw::StringTable::Load(ids::strings::kSymbolAddFavorite));
    menu.AppendItem(kCmdRemoveFromFavorites,
                    fw::StringTable::Load(ids::strings::kSymbolRemoveFavorite));
    // Choose returns 0 when nothing was picked. The two commands act on the symbol selected in the
    // list, not on the tree item.
    const unsigned chosen = menu.Choose(CursorScreenPos());
    if (chosen != 0) ExecuteCommand(chosen);
  }
}

void CSymbolDialog::OnListClick() { EndEditorEditing(); }

void CSymbolDialog::OnProcessTreeSelection() {
  // The tree of this message: a nested rebuild may replace the items but not the control.
  const std::shared_ptr<CSymbolTreeCtrl> tree = TreeCtrl;
  auto sel = tree->Selected();
  // RefreshTree sends this same message from inside a pass, so passes can nest. Only the outermost
  // one switches redrawing off and on and does the layout, which keeps the steps in between off
  // the screen.
  if (++UpdateDepth == 1) {
    tree->SetRedraw(false);
  }
  bool skipToEnd = false;
  // Without a pending selection the click hit the item that was selected already.
  const bool pending = SelectionPending;
  if (pending) {
    CurrentNodePath = NodePathOf(sel);
    // Search results and the other layers need no folding or relabelling of top items, so filling
    // the list is enough.
    if (LayerName != L"Symbols" || ViewMode == kViewSearch) {
      DisplaySelectedItem();
    } else {
      const auto parts = SplitPath(CurrentNodePath);
      bool handled = false;
      if (!parts.empty() && parts[0] == fw::StringTable::Load(ids::strings::kSymbolFavorites)) {
        ViewMode = kViewFavorites;
        if (ClickRefresh) {
          // Must be cleared before RefreshTree, whose nested passes land in this same branch; with
          // the flag still set they would refresh again without end.
          ClickRefresh = false;
          RefreshTree();
          // Read afresh from the tree, because sel was taken before the rebuild and no longer
          // names a valid item.
          if (parts.size() == 1) TreeCtrl->Expand(TreeCtrl->Selected());
          handled = true;
          skipToEnd = true;
        }
      } else {
        ViewMode = kViewCatalogue;
      }
      if (!handled) {
        const std::size_t cut = CurrentNodePath.rfind(L'\\');
        const std::wstring leaf =
            cut == std::wstring::npos ? CurrentNodePath : CurrentNodePath.substr(cut + 1);
        const bool children = !tree->Children(sel).empty();
        std::wstring name;
        if (LastTopItem != 0) {
          name = tree->GetItemTextTrimmed(LastTopItem);
          // A closing bracket marks a label of the form made further down. The plain name is taken
          // again from the node path, so that labels don't pile up: " Arrows (Curved) " goes back
          // to " Arrows " before the next leaf is added.
          if (!name.empty() && name.back() == L')') {
            const std::wstring topPath = NodePathOf(LastTopItem);
            const std::size_t at = topPath.rfind(L'\\');
            name = at == std::wstring::npos ? topPath : topPath.substr(at + 1);
            tree->SetItemText(LastTopItem, L" " + name + L" ");
          }
        }
        // After a click, folds the top item used last. KeepExpanded spares it once, for the case
        // where that item is the very one just unfolded.
        const auto foldLast = [this, &tree] {
          if (LastTopItem != 0 && ClickSelect) {
            if (KeepExpanded) {
              KeepExpanded = false;
            } else {
              tree->Collapse(LastTopItem);
            }
          }
        };
        if (parts.size() == 1) {
          if (children) {
            if (ClickSelect || ViewMode == kViewFavorites) tree->ExpandSubtree(sel);
            // A group with children takes the whole height of the panel, since its symbols are
            // listed only once a child is chosen.
            ListHidden = true;
          } else {
            DisplaySelectedItem();
            ListHidden = false;
          }
          foldLast();
          // Set after foldLast, which still has to fold the previous top item.
          LastTopItem = sel;
        } else {
          ListHidden = false;
          // The top item shows which child the list belongs to, also after foldLast has folded the
          // children away. With "Arrows" and the child "Curved" the text becomes " Arrows (Curved)
          // ".
          if (LastTopItem != 0) tree->SetItemText(LastTopItem, L" " + name + L" (" + leaf + L") ");
          DisplaySelectedItem();
          foldLast();
        }
        SelectionPending = false;
      }
    }
  }
  if (!skipToEnd && !pending) {
    // A second click on the selected top item toggles it. Folding is done at once; unfolding posts
    // another pass with SelectionPending set, which takes the top-level branch, hides the list
    // and, through KeepExpanded, doesn't fold the item again.
    if (LayerName == L"Symbols" && sel != 0 && sel == LastTopItem) {
      if (tree->IsExpanded(sel)) {
        tree->Collapse(sel);
      } else {
        tree->ExpandSubtree(sel);
        SelectionPending = true;
        KeepExpanded = true;
        PostMessage(kMsgProcessSelection);
        skipToEnd = true;
      }
    }
  }
  // Stays set when a follow-up pass was posted above, because that pass checks it before unfolding
  // and folding.
  if (!skipToEnd) ClickSelect = false;
  // The emphasis follows the selection of this moment.
  TreeCtrl->EmphasisItem = TreeCtrl->Selected();
  TreeCtrl->SetHighlightedItem(TreeCtrl->EmphasisItem);
  // Selects without notice, or OnTreeSelChanged would post a further pass at the end of each one.
  SelectQuietly(TreeCtrl->EmphasisItem);
  ClickRefresh = false;
  if (UpdateDepth == 1) {
    tree->SetRedraw(true);
    TreeCtrl->SetRedraw(true);
    RecalcLayout();
    Invalidate();
    ListCtrl->Invalidate();
  }
  --UpdateDepth;
}

// Rebuilds the tree in place and then finds the way back to CurrentNodePath, since the old items
// are gone. The selection steps are sent, not posted, so the state is complete when this returns.
void CSymbolDialog::RefreshTree() {
  TreeCtrl->SetRedraw(false);
  ListHidden = false;
  ListCtrl->Populate(*TreeCtrl, ItemSymbolMap{});
  ItemMap->clear();
  // Must be zero before the first nested pass, which would otherwise relabel and fold an item that
  // no longer exists.
  LastTopItem = 0;
  UpdateSymbolTree();
  // Split before any message is sent, because each nested pass overwrites CurrentNodePath.
  const auto parts = SplitPath(CurrentNodePath);
  std::wstring prefix;
  CSymbolTreeCtrl::Item remembered = 0;
  // Looks up each longer prefix in turn and keeps the deepest one that still exists. For "A\B\C"
  // these are "A", "A\B" and "A\B\C"; if C has gone, B is selected.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    prefix += (i == 0 ? L"" : L"\\") + parts[i];
    const auto found = std::find_if(ItemMap->begin(), ItemMap->end(),
                                    [&prefix](const auto& e) { return e.second.first == prefix; });
    if (found == ItemMap->end()) continue;
    remembered = found->first;
    // The top level is processed on its own first, so that LastTopItem is set when the deeper item
    // is handled and the top item can take its label.
    if (i == 0 && ViewMode != kViewSearch) {
      SelectQuietly(remembered);
      SelectionPending = true;
      ClickSelect = true;
      SendMessage(kMsgProcessSelection);
    }
  }
  // When no part of the old path is left, the first top-level item is selected instead.
  const CSymbolTreeCtrl::Item item = remembered != 0 ? remembered : RootItem();
  if (item != 0) {
    SelectQuietly(item);
    if (TreeCtrl->Selected() == item) {
      SelectionPending = true;
      ClickSelect = true;
      SendMessage(kMsgProcessSelection);
    }
  }
  TreeCtrl->SetRedraw(true);
  ListCtrl->Invalidate();
}

void CSymbolDialog::OnAddToFavorites() {
  const SymbolInstancePtr instance = ListCtrl->GetSelectedSymbol();
  if (!instance) return;
  // Favorites are kept in two places, the context's list and the dictionary, and both must change
  // together.
  if (mgr_.context) mgr_.context->Favorites.Add(instance->SymbolPath);
  mgr_.dictionary.AddFavorite(instance->SymbolPath);
}

void CSymbolDialog::OnRemoveFromFavorites() {
  const SymbolInstancePtr instance = ListCtrl->GetSelectedSymbol();
  if (!instance) return;
  if (mgr_.context && mgr_.context->Favorites.Contains(instance->SymbolPath))
    mgr_.context->Favorites.Remove(instance->SymbolPath);
  mgr_.dictionary.RemoveFavorite(instance->SymbolPath);
  // Only the favorites view is rebuilt at once, so the removed symbol disappears from it.
  if (ViewMode == kViewFavorites) RefreshTree();
}

void CSymbolDialog::OnSelectRoot() {
  TreeCtrl->EmphasisItem = RootItem();
  TreeCtrl->SetHighlightedItem(TreeCtrl->EmphasisItem);
  TreeCtrl->Select(RootItem());
  DisplaySelectedItem();
}

void CSymbolDialog::OnSelectStructures() {
  const std::wstring label = LayerLabel(L"Structures");
  // The first member of a map value is the full node path, so only a top-level node can match a
  // bare label. Without a match the item is 0.
  const auto found = std::find_if(ItemMap->begin(), ItemMap->end(),
                                  [&label](const auto& e) { return e.second.first == label; });
  const CSymbolTreeCtrl::Item item = found != ItemMap->end() ? found->first : 0;
  TreeCtrl->EmphasisItem = item;
  TreeCtrl->SetHighlightedItem(item);
  TreeCtrl->Select(item);
  DisplaySelectedItem();
}

// ---- Layout, painting, the next-label row ----

void CSymbolDialog::RecalcLayout() {
  const fw::Rect client = ClientRect();
  const int left = client.left;
  const int right = client.right;
  const int bottom = client.bottom;
  int y = 6;
  const int rowHeight = TreeCtrl->ItemHeight();
  const int scrollHeight = fw::ui::ScrollBar::SystemScrollBarHeight();
  int counted = 0;
  int treeBottom = 0;
  if (ViewMode == kViewSearch) {
    counted = static_cast<int>(TreeCtrl->Children(RootItem()).size());
    // The height follows the number of results but stays between 4 and 8 rows: 2 results get 4
    // rows, 20 get 8. With rows of 16 and a scroll bar of 17 pixels, 4 rows end at 6 + 64 + 17 + 2
    // = 89.
    const int rows = std::clamp(counted, 4, 8);
    treeBottom = 6 + rows * rowHeight + scrollHeight + 2;
  } else {
    counted = static_cast<int>(TreeCtrl->Children(0).size());
    if (ListHidden) {
      // With the list hidden, the tree fills the panel down to its last pixel row.
      treeBottom = bottom - 1;
    } else {
      treeBottom = 6 + std::min(counted, 8) * rowHeight + scrollHeight + 2;
    }
  }
  if (counted > 0) {
    MoveIfDifferent(*TreeCtrl, {left, 6, right, treeBottom});
    TreeCtrl->Show();
  } else {
    TreeCtrl->Hide();
  }
  // Holds the tree's height without the top margin of 6, or -1 when the tree is hidden. Paint
  // tests for the negative value and adds the margin back.
  treeBottom_ = counted > 0 ? treeBottom - 6 : -1;
  y = (counted > 0 ? treeBottom : 6) + 4;
  if (ShowNextLabelRow) {
    const int arrow = fw::ui::ScrollBar::SystemScrollBarWidth();
    const fw::Rect spin{right - arrow, y, right, y + 20};
    const fw::Rect edit{spin.left - 25, y + 1, spin.left, y + 19};
    MoveIfDifferent(*nextLabelSpin_, spin);
    MoveIfDifferent(*nextLabelEdit_, edit);
    // The drawing's number may have changed since the last layout, so the edit is brought up to
    // date before it is shown.
    SyncNextLabelNumber();
    MoveIfDifferent(*nextLabelCaption_, {left + 7, y + 7, edit.left - 2, y + 20});
    nextLabelSpin_->Show();
    nextLabelEdit_->Show();
    nextLabelCaption_->Show();
    y += 22;
  } else {
    nextLabelSpin_->Hide();
    nextLabelEdit_->Hide();
    nextLabelCaption_->Hide();
  }
  // The max keeps the height at zero or more when the panel is too short for the list.
  MoveIfDifferent(*ListCtrl, {left, y + 7, right, std::max(y + 7, bottom)});
  if (ListHidden) {
    ListCtrl->Hide();
  } else {
    ListCtrl->Show();
  }
}

void CSymbolDialog::Paint(fw::DeviceContext& dc) {
  const fw::Rect client = ClientRect();
  dc.FillSolidRect(client, kWhite);
  if (ListHidden || TreeCtrl->Children(0).empty() || treeBottom_ < 0) return;
  const auto line = fw::Brush::Solid(kSeparator);
  // Adding 7 gives the row just below the tree's bottom edge. For a tree ending at 89, treeBottom_
  // is 83 and the line is at 90. The second line, at 115, lies between the label row, which ends
  // at 113, and the list, which starts at 122; these offsets must follow those in RecalcLayout.
  const int y = treeBottom_ + 7;
  dc.FillRect({client.left + 1, y, client.right - 1, y + 1}, *line);
  if (ShowNextLabelRow) dc.FillRect({client.left + 1, y + 25, client.right - 1, y + 26}, *line);
}

// 0 means that there is no drawing. With a drawing the result is never 0, as a stored 0 reads as
// 1.
int CSymbolDialog::GetNextLabelNumber() const {
  kDrawing* drawing = EditorWnd != nullptr ? EditorWnd->SymbolDrawing() : nullptr;
  if (drawing == nullptr) return 0;
  const int n = fw::LeadingIntSaturated(drawing->Qry_Property(kPropNextLabel));
  return n == 0 ? 1 : n;
}

std::wstring CSymbolDialog::FormatNextLabelNumber() const {
  return std::to_wstring(GetNextLabelNumber());
}

void CSymbolDialog::SyncNextLabelNumber() {
  const int n = GetNextLabelNumber();
  // Rewriting the edit only when the number differs keeps text the user is still typing from being
  // replaced by each layout.
  if (n == ShownLabelNumber) return;
  nextLabelEdit_->SetEditText(FormatNextLabelNumber());
  ShownLabelNumber = n;
}

void CSymbolDialog::StoreNextLabel(int number) {
  kDrawing* drawing = EditorWnd != nullptr ? EditorWnd->SymbolDrawing() : nullptr;
  if (drawing == nullptr) return;
  drawing->SetPropertyInt(kPropNextLabel, number);
  // Records the number as shown, so the next sync leaves the edit alone. After storing 0 the sync
  // does rewrite it, because the drawing then reads as 1.
  ShownLabelNumber = number;
}

void CSymbolDialog::OnNextLabelChanged() {
  const std::wstring text = nextLabelEdit_->Text();
  int number = 0;
  // A plain "0" is accepted by its text, since a parsed 0 otherwise stands for input that isn't a
  // number. Empty text and "00" therefore bring up the message, and nothing is stored.
  if (text != L"0") {
    number = fw::LeadingIntSaturated(text);
    if (number == 0) {
      fw::MessageBox::Show(fw::StringTable::Load(ids::strings::kSymbolLabelNotNumeric),
                           fw::kMbOk | fw::kMbIconError);
      return;
    }
  }
  StoreNextLabel(number);
}

void CSymbolDialog::OnNextLabelSpin(int delta) {
  nextLabelEdit_->SetFocus();
  int n = GetNextLabelNumber();
  // A negative delta comes from the upper arrow and counts up: 5 becomes 6. Counting down stops at
  // 0, which reads back as 1, so from 1 the lower arrow shows 1 again.
  if (delta < 0) {
    n += -delta;
    StoreNextLabel(n);
  } else {
    n -= delta;
    StoreNextLabel(n > 0 ? n : 0);
  }
  nextLabelEdit_->SetEditText(FormatNextLabelNumber());
  // The edit's new text is what is stored (a stored 0 reads back as 1).
  OnNextLabelChanged();
}

// A non-zero wParam hides the panel. Showing it first makes up for a refresh that was asked for
// while it was hidden.
void CSymbolDialog::OnLayerActivate(bool hide) {
  Hidden = hide;
  if (hide) {
    Hide();
    return;
  }
  if (RefreshPending) {
    RefreshPending = false;
    // Search results are not rebuilt: only the selected entry leaves the list, and the search
    // itself isn't run again.
    if (ViewMode == kViewSearch) {
      ListCtrl->DeleteSelectedItem();
    } else {
      RefreshTree();
    }
  }
  Show();
  if (Initialized) RecalcLayout();
}

void CSymbolDialog::OnRefreshRequest() {
  if (Hidden) {
    // Several requests while hidden collapse into this one flag, so the tree is rebuilt once at
    // most when the panel is shown.
    RefreshPending = true;
    return;
  }
  if (ViewMode == kViewSearch) {
    ListCtrl->DeleteSelectedItem();
  } else {
    RefreshTree();
  }
}

void CSymbolDialog::EndEditorEditing() {
  if (EditorWnd != nullptr) EditorWnd->EndSymbolEditing();
}

// ---- Placing ----

bool CSymbolDialog::MakeDragData(const SymbolInstancePtr& instance, fw::ui::DataObject& data,
                                 std::wstring& cursorName) {
  constexpr const char* kScope = "CSymbolDialog::OnListSymbolDrag";
  // Each false return means no drag at all. The data object is filled only as the last step, so it
  // never holds half a symbol.
  if (!instance || !instance->Symbol) return false;
  std::wstring path;
  std::wstring error;
  std::shared_ptr<CDravelinDoc> document =
      DiagramUtil::LoadSymbolDocument(mgr_, instance, path, error);
  if (!document) {
    KLOG(Log::kErr, kScope,
         L"Unable to create CDravelinDoc for symbol: " << instance->SymbolPath
                                                       << L" Error message: " << error);
    return false;
  }
  kWrkBk* workbook = document->GetWorkbook();
  if (workbook == nullptr) {
    KLOG(Log::kErr, kScope, L"Unable to obtain workbook for symbol: " << instance->SymbolPath);
    return false;
  }
  kDrawing* drawing = workbook->Qry_SceneAt(0);
  if (drawing == nullptr) {
    KLOG(Log::kErr, kScope, L"Unable to obtain drawing for symbol: " << instance->SymbolPath);
    return false;
  }
  kLayer* layer = drawing->FindLayerByName(L"Symbol");
  if (layer == nullptr) {
    KLOG(Log::kErr, kScope, L"Unable to obtain layer for symbol: " << instance->SymbolPath);
    return false;
  }
  const CSymbol& symbol = *instance->Symbol;
  // Written to the layer before the document is stored, so that the drop target finds path, resize
  // delta, unit label and file name inside the archived document.
  layer->SetProperty(kPropSymbolPath, instance->SymbolPath);
  layer->SetProperty(kPropResizeDelta, std::to_wstring(symbol.ResizeDelta));
  layer->SetProperty(kPropUnitLabel, std::to_wstring(symbol.UnitLabel));
  layer->SetProperty(kPropFileName, symbol.Filename);
  // Handed back in both cases, since the caller sets the drag cursor for ordinary symbols as well
  // as for commands.
  cursorName = layer->Qry_Property(kPropDragCursor);
  // An ordinary symbol travels as its whole document. A command symbol travels as a small record
  // with its command and parameters, so no document is stored for it.
  if (symbol.Type != L"command") {
    fw::MemoryArchiveStream stream;
    try {
      fw::Archive archive(stream, fw::Archive::Mode::kStore);
      archive.SetDocument(document.get());
      document->StoreArchive(archive, L"");
      // Closed before TakeData, so the stream is complete when its bytes are taken.
      archive.Close();
    } catch (const fw::Exception& e) {
      KLOG(Log::kErr, kScope,
           L"Unable to store the symbol: " << instance->SymbolPath << L" " << e.ErrorMessage());
      return false;
    }
    data.Set(drag_formats::Command(), stream.TakeData());
    return true;
  }
  SymbolDragRecord record;
  record.cmd = layer->Qry_Property(kPropCmd);
  // A record without a command would give the drop target nothing to run, so the drag is refused
  // and logged.
  if (record.cmd.empty()) {
    KLOG(Log::kErr, kScope,
         L"Unable to obtain command string for symbol cmd: " << instance->SymbolPath);
    return false;
  }
  record.subCmd = layer->Qry_Property(kPropSubCmd);
  record.dragCursor = cursorName;
  // The symbol's own text takes precedence; the layer's value is used only when that text is
  // empty.
  record.s1 = !symbol.SymbolText.empty() ? symbol.SymbolText : layer->Qry_Property(kPropS1);
  record.s2 = layer->Qry_Property(kPropS2);
  record.symbSetPath = instance->SymbolPath;
  record.layerName = drawing->GetName();
  data.Set(drag_formats::SymbolDrag(), record.Write());
  return true;
}

void CSymbolDialog::OnListSymbolDrag() {
  const SymbolInstancePtr instance = ListCtrl->GetSelectedSymbol();
  fw::ui::DataObject data;
  std::wstring cursorName;
  if (instance && MakeDragData(instance, data, cursorName)) {
    fw::ui::DropSource source;
    // Without a cursor name, or when the cursor can't be set, no drop source is passed on.
    const bool cursor = !cursorName.empty() && source.SetCursorName(cursorName);
    fw::ui::DoDragDrop(*ListCtrl, data, fw::ui::DropEffect::kCopy, cursor ? &source : nullptr);
    // A drop may have used a label number.
    SyncNextLabelNumber();
  }
  // The selection is cleared after each attempt, also when no drag took place.
  ListCtrl->SetSelection(-1);
}

// Turns a symbol into an editor command id and its text. False means that a double click does
// nothing for this symbol; only a document that fails to load is logged.
bool CSymbolDialog::DoubleClickCommand(const SymbolInstancePtr& instance, int& commandId,
                                       std::wstring& text) {
  if (!instance || !instance->Symbol) return false;
  std::wstring path;
  std::wstring error;
  std::shared_ptr<CDravelinDoc> document =
      DiagramUtil::LoadSymbolDocument(mgr_, instance, path, error);
  if (!document) {
    KLOG(Log::kErr, "CSymbolDialog::OnLButtonDblClkList",
         L"Unable to create CDravelinDoc from symbol: " << instance->SymbolPath);
    return false;
  }
  kWrkBk* workbook = document->GetWorkbook();
  kDrawing* drawing = workbook != nullptr ? workbook->Qry_SceneAt(0) : nullptr;
  kLayer* layer = drawing != nullptr ? drawing->FindLayerByName(L"Symbol") : nullptr;
  if (layer == nullptr) return false;
  // The three values are compared in upper case, so their spelling in the symbol's document may
  // vary.
  const std::wstring cmd = Upper(layer->Qry_Property(kPropCmd));
  const std::wstring sub = Upper(layer->Qry_Property(kPropSubCmd));
  const std::wstring mode = Upper(layer->Qry_Property(kPropDcMode));
  text.clear();
  // A pattern command is told apart by its sub-command alone and needs no text, so text stays
  // empty. An unknown pattern ends here and doesn't fall through to the paint modes.
  if (cmd == L"SETPATTERN") {
    for (const auto& row : kPatternCommands) {
      if (sub == row.pattern) {
        commandId = row.command;
        return true;
      }
    }
    return false;
  }
  // Uses the path that LoadSymbolDocument filled in, followed by the symbol's name. Line painting
  // takes the catalogue path instead.
  const std::wstring named = path + L"\\" + instance->Symbol->SymbolName();
  if (mode == L"LPAINT") {
    commandId = kCmdLinePaint;
    text = instance->SymbolPath;
  } else if (mode == L"SPAINT") {
    commandId = kCmdSymbolPaint;
    text = named;
  } else if (mode == L"PPAINT") {
    commandId = kCmdPathPaint;
    text = named;
  } else {
    return false;
  }
  return true;
}

void CSymbolDialog::OnLButtonDblClkList() {
  const SymbolInstancePtr instance = ListCtrl->GetSelectedSymbol();
  if (!instance) return;
  int commandId = 0;
  std::wstring text;
  // A drag needs no particular mode, but a double click works only for symbols with a known
  // pattern or paint mode; others are ignored here.
  if (!DoubleClickCommand(instance, commandId, text)) return;
  if (EditorWnd != nullptr) EditorWnd->ExecSymbolCommand(commandId, text);
}
