// The symbol panel over a small catalogue of the Symbols layer: the accordion of the tree's groups,
// the search rebuild, the next-label row, refreshing while hidden, and placing: the drag's data
// of plain and command symbols and the commands of double clicks, with the symbols' documents
// read from the library's canonical data folder.
#include "symbols/ui/SymbolDialog.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../document/DocTestSupport.h"
#include "../../settings/ui/UiFixture.h"
#include "document/CommandFormat.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/ui/DragDrop.h"
#include "fw/ui/PopupMenu.h"
#include "fw/ui/ScrollBar.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/DragFormats.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"
#include "symbols/ui/SymbolBar.h"

namespace symbols_ui_symbol_dialog_test {
namespace {

namespace fs = std::filesystem;

struct Entry {
  const wchar_t* path;
  const wchar_t* name;
  std::uint32_t weight;
};

// Application, diagram, layer, group, sub-group, name, file.
const std::vector<Entry> kCatalogue = {
    {L"QTV\\Unspecified\\Symbols\\Vehicles\\Cars\\Sedan\\sedan.dra", L"Sedan", 1},
    {L"QTV\\Unspecified\\Symbols\\Vehicles\\Trucks\\Lorry\\lorry.dra", L"Lorry", 2},
    {L"QTV\\Unspecified\\Symbols\\Signs\\Cones\\Cone\\cone.dra", L"Cone", 3},
};

class FakeEditor : public CSymbolDialogEditor {
 public:
  kDrawing* SymbolDrawing() override { return drawing.get(); }
  void ExecSymbolCommand(int commandId, const std::wstring& text) override {
    commands.emplace_back(commandId, text);
  }
  void EndSymbolEditing() override { ++endEditing; }

  std::unique_ptr<kDrawing> drawing = std::make_unique<kDrawing>(L"Sketch", kScale());
  std::vector<std::pair<int, std::wstring>> commands;
  int endEditing = 0;
};

class SymbolDialogTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    for (const auto& e : kCatalogue) {
      auto symbol = std::make_shared<CSymbol>();
      const std::wstring path = e.path;
      symbol->Filename = path.substr(path.rfind(L'\\') + 1);
      symbol->SetName(e.name);
      symbol->SortWeight = e.weight;
      symbol->Type = L"symbol";
      auto instance = std::make_shared<CSymbolInstance>(symbol, path);
      instance->Legacy = true;
      mgr_.dictionary.catalogue.emplace(path, instance);
    }
    // Documents come from the canonical folder only.
    mgr_.config->DictReadsRuntime = false;
    mgr_.config->DictReadsCanonical = true;
    mgr_.context->SymbolFolderIn = temp_.MakeDir("lib");
    fs::create_directories(temp_.Root() / "lib" / "Data" / "Canonical");
    bar_ = std::make_unique<CSymbolBar>(nullptr, nullptr);
  }
  void TearDown() override {
    dialog_.reset();
    bar_.reset();
    fw::MessageBox::SetHandler({});
    UiFixture::TearDown();
  }

  CSymbolDialog& Make(const std::wstring& layer = L"Symbols") {
    dialog_ = std::make_unique<CSymbolDialog>(bar_.get(), &editor_, mgr_, 9, layer);
    dialog_->Move(0, 0, 200, 500);
    return *dialog_;
  }
  // Posted messages, with those their handling posts.
  void Pump() {
    for (int i = 0; i < 3; ++i) app_->PumpMessages();
  }

  CSymbolTreeCtrl::Item Top(const std::wstring& label) {
    for (auto item : dialog_->Tree().Children(0))
      if (dialog_->Tree().GetItemTextTrimmed(item).rfind(label, 0) == 0) return item;
    return 0;
  }
  CSymbolTreeCtrl::Item Child(CSymbolTreeCtrl::Item parent, const std::wstring& label) {
    for (auto item : dialog_->Tree().Children(parent))
      if (dialog_->Tree().GetItemTextTrimmed(item) == label) return item;
    return 0;
  }
  // A click on the item: the press, then the tree's own selection.
  void Click(CSymbolTreeCtrl::Item item) {
    dialog_->OnTreeClick();
    dialog_->Tree().Select(item);
    Pump();
  }
  std::vector<std::wstring> Listed() const {
    std::vector<std::wstring> out;
    for (const auto& item : dialog_->List().ListItems()) out.push_back(item.text);
    return out;
  }

  // The symbol's document in the canonical folder: a drawing with its "Symbol" layer carrying
  // the layer properties given (id, text).
  SymbolInstancePtr WriteSymbol(const std::wstring& file, const std::wstring& type,
                                const std::vector<std::pair<std::uint16_t, std::wstring>>& props,
                                const std::wstring& text = L"") {
    kDrawing drawing(L"Drawing 1", kScale());
    kLayer* layer = drawing.AddLayer(L"Symbol");
    for (const auto& [id, value] : props) layer->SetProperty(id, value);
    const std::vector<std::uint8_t> bytes = command_format::WriteDrawing(drawing);
    EXPECT_FALSE(bytes.empty());
    std::ofstream out(temp_.Root() / "lib" / "Data" / "Canonical" / fw::WideToUtf8(file),
                      std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    auto symbol = std::make_shared<CSymbol>();
    symbol->Filename = file;
    symbol->SetName(L"Marker");
    symbol->Type = type;
    symbol->SymbolText = text;
    symbol->ResizeDelta = 7;
    symbol->UnitLabel = 2;
    return std::make_shared<CSymbolInstance>(symbol,
                                             L"QTV\\Unspecified\\Streets\\Marks\\Marker\\" + file);
  }

  test::TempTree temp_;
  test::DocumentEnvironment environment_{temp_};
  CSymbolMgr mgr_;
  FakeEditor editor_;
  std::unique_ptr<CSymbolBar> bar_;
  std::unique_ptr<CSymbolDialog> dialog_;
};

TEST_F(SymbolDialogTest, TheSymbolsLayerShowsFavouritesBeforeTheGroups) {
  Make();
  std::vector<std::wstring> top;
  for (auto item : dialog_->Tree().Children(0))
    top.push_back(dialog_->Tree().GetItemTextTrimmed(item));
  EXPECT_EQ(top, (std::vector<std::wstring>{L"Favorites", L"Signs", L"Vehicles"}));
  // Another layer has no favourites branch.
  Make(L"Streets");
  EXPECT_EQ(Top(L"Favorites"), 0u);
}

// The accordion: a group unfolds with its sub-groups and hides the list; a node below folds it up
// and names itself after the group; the keyboard renames without folding; another group gives
// the first its plain name back; the selected group toggles on a second click.
TEST_F(SymbolDialogTest, TheAccordionOfTheGroups) {
  Make();
  CSymbolTreeCtrl& tree = dialog_->Tree();
  const auto vehicles = Top(L"Vehicles");
  const auto signs = Top(L"Signs");
  ASSERT_NE(vehicles, 0u);
  ASSERT_NE(signs, 0u);

  Click(vehicles);
  EXPECT_TRUE(tree.IsExpanded(vehicles));
  EXPECT_TRUE(tree.IsExpanded(Child(vehicles, L"Cars")));
  EXPECT_TRUE(dialog_->ListHidden);
  EXPECT_EQ(dialog_->LastTopItem, vehicles);

  Click(Child(vehicles, L"Cars"));
  EXPECT_EQ(tree.Text(vehicles), L" Vehicles (Cars) ");
  EXPECT_FALSE(tree.IsExpanded(vehicles));
  EXPECT_FALSE(dialog_->ListHidden);
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Sedan"});
  EXPECT_EQ(dialog_->CurrentNodePath, L"Vehicles\\Cars");

  // The keyboard: the parenthesised name is replaced, the group stays as it is.
  tree.Expand(vehicles);
  tree.Select(Child(vehicles, L"Trucks"));
  Pump();
  EXPECT_EQ(tree.Text(vehicles), L" Vehicles (Trucks) ");
  EXPECT_TRUE(tree.IsExpanded(vehicles));
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Lorry"});

  Click(signs);
  EXPECT_EQ(tree.Text(vehicles), L" Vehicles ");
  EXPECT_FALSE(tree.IsExpanded(vehicles));
  EXPECT_TRUE(tree.IsExpanded(signs));
  EXPECT_EQ(dialog_->LastTopItem, signs);

  // The selected group again: it collapses, then unfolds and stays unfolded.
  dialog_->OnTreeClick();
  Pump();
  EXPECT_FALSE(tree.IsExpanded(signs));
  dialog_->OnTreeClick();
  Pump();
  EXPECT_TRUE(tree.IsExpanded(signs));
  EXPECT_TRUE(tree.IsExpanded(Child(signs, L"Cones")));
  EXPECT_FALSE(dialog_->KeepExpanded);
  EXPECT_EQ(editor_.endEditing, 5);
}

TEST_F(SymbolDialogTest, ARebuildSelectsTheSameNodeAgain) {
  Make();
  const auto vehicles = Top(L"Vehicles");
  Click(vehicles);
  Click(Child(vehicles, L"Trucks"));
  ASSERT_EQ(dialog_->CurrentNodePath, L"Vehicles\\Trucks");
  dialog_->RefreshTree();
  Pump();
  CSymbolTreeCtrl& tree = dialog_->Tree();
  EXPECT_EQ(GetTreeItemNodePath(tree.Selected(), *dialog_->ItemMap), L"Vehicles\\Trucks");
  EXPECT_EQ(tree.Text(Top(L"Vehicles")), L" Vehicles (Trucks) ");
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Lorry"});
  // A node that is gone: the root item.
  dialog_->CurrentNodePath = L"Gone\\Away";
  dialog_->RefreshTree();
  Pump();
  EXPECT_EQ(tree.Selected(), tree.Children(0).front());
}

TEST_F(SymbolDialogTest, TheSearchRebuildsTreeListAndMap) {
  Make();
  dialog_->OnLayerActivate(false);
  bar_->SearchText = L"lorry";
  const CSymbolTreeCtrl* before = &dialog_->Tree();
  dialog_->OnSearchTextChanged();
  Pump();
  EXPECT_NE(&dialog_->Tree(), before);
  EXPECT_EQ(dialog_->ViewMode, CSymbolDialog::kViewSearch);
  const auto root = dialog_->Tree().Children(0);
  ASSERT_EQ(root.size(), 1u);
  EXPECT_EQ(dialog_->Tree().Text(root.front()), L" Search Results (1) ");
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Lorry"});

  // Nothing found: the root alone, no tree shown, the list empty.
  bar_->SearchText = L"zeppelin";
  dialog_->OnSearchTextChanged();
  Pump();
  EXPECT_EQ(dialog_->Tree().Text(dialog_->Tree().Children(0).front()), L" Search Results (0) ");
  EXPECT_EQ(dialog_->ItemMap->size(), 1u);
  dialog_->RecalcLayout();
  EXPECT_TRUE(dialog_->Tree().Widget()->isHidden());
  EXPECT_TRUE(Listed().empty());

  // An empty text: the catalogue again, with the favourites (its root, selected, is their node).
  bar_->SearchText.clear();
  dialog_->OnSearchTextChanged();
  Pump();
  EXPECT_EQ(dialog_->ViewMode, CSymbolDialog::kViewFavorites);
  EXPECT_TRUE(dialog_->ActiveSearchText.empty());
  EXPECT_NE(Top(L"Favorites"), 0u);
  EXPECT_NE(Top(L"Vehicles"), 0u);
}

// Rows of the layout: outside search mode the top-level items up to eight, in search mode the
// results below the root between four and eight; a hidden list lets the tree reach the bottom.
TEST_F(SymbolDialogTest, TheTreeIsSizedByItsRows) {
  for (int i = 0; i < 9; ++i) {
    const std::wstring group = L"Group" + std::wstring(1, static_cast<wchar_t>(L'A' + i));
    const std::wstring path =
        L"QTV\\Unspecified\\Symbols\\" + group + L"\\Item\\i" + group + L".dra";
    auto symbol = std::make_shared<CSymbol>();
    symbol->Filename = L"i" + group + L".dra";
    symbol->SetName(L"Item " + group);
    auto instance = std::make_shared<CSymbolInstance>(symbol, path);
    instance->Legacy = true;
    mgr_.dictionary.catalogue.emplace(path, instance);
  }
  Make();
  dialog_->OnLayerActivate(false);
  CSymbolTreeCtrl& tree = dialog_->Tree();
  ASSERT_GE(tree.Children(0).size(), 9u);
  const int row = tree.ItemHeight();
  const int bars = fw::ui::ScrollBar::SystemScrollBarHeight();
  const auto height = [this] { return dialog_->Tree().Widget()->geometry().height(); };
  dialog_->RecalcLayout();
  EXPECT_EQ(height(), 8 * row + bars + 2);
  const int listTop = dialog_->List().Widget()->geometry().top();
  EXPECT_EQ(listTop, 6 + 8 * row + bars + 2 + 4 + 7);

  dialog_->ListHidden = true;
  dialog_->RecalcLayout();
  EXPECT_EQ(dialog_->Tree().Widget()->geometry().bottom() + 1, dialog_->ClientRect().bottom - 1);
  EXPECT_TRUE(dialog_->List().Widget()->isHidden());

  // Search mode: one result is sized as four rows; the next-label row comes below the tree.
  bar_->SearchText = L"sedan";
  dialog_->OnSearchTextChanged();
  Pump();
  dialog_->ShowNextLabelRow = true;
  dialog_->RecalcLayout();
  EXPECT_EQ(height(), 4 * dialog_->Tree().ItemHeight() + bars + 2);
  EXPECT_FALSE(dialog_->NextLabelEdit().Widget()->isHidden());
  EXPECT_EQ(dialog_->NextLabelEdit().Widget()->geometry().top(), 6 + height() + 4 + 1);
}

// Favourites: the list's selected symbol joins the favourites dictionary and the catalogue's
// favourites; removing it while a favourite node is shown rebuilds the tree on the same node.
TEST_F(SymbolDialogTest, FavouritesOfTheListsSymbol) {
  Make();
  const auto vehicles = Top(L"Vehicles");
  Click(vehicles);
  Click(Child(vehicles, L"Cars"));
  ASSERT_EQ(Listed(), std::vector<std::wstring>{L"Sedan"});
  const std::wstring sedan = kCatalogue[0].path;
  dialog_->List().SetSelection(-1);
  dialog_->ExecuteCommand(CSymbolDialog::kCmdAddToFavorites);  // nothing selected: nothing
  EXPECT_FALSE(mgr_.context->Favorites.Contains(sedan));
  dialog_->List().SetSelection(0);
  dialog_->ExecuteCommand(CSymbolDialog::kCmdAddToFavorites);
  EXPECT_TRUE(mgr_.context->Favorites.Contains(sedan));
  EXPECT_TRUE(mgr_.context->Favorites.IsModified());
  EXPECT_TRUE(mgr_.dictionary.catalogue.at(sedan)->Favorite);

  // The favourites branch now lists the sedan under its name.
  dialog_->RefreshTree();
  Pump();
  const auto favourites = Top(L"Favorites");
  ASSERT_NE(favourites, 0u);
  Click(favourites);
  EXPECT_EQ(dialog_->ViewMode, CSymbolDialog::kViewFavorites);
  const auto mine = Child(Top(L"Favorites"), L"My Favorites");
  ASSERT_NE(mine, 0u);
  Click(mine);
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Sedan"});
  dialog_->List().SetSelection(0);
  dialog_->ExecuteCommand(CSymbolDialog::kCmdRemoveFromFavorites);
  Pump();
  EXPECT_FALSE(mgr_.context->Favorites.Contains(sedan));
  EXPECT_FALSE(mgr_.dictionary.catalogue.at(sedan)->Favorite);
  EXPECT_EQ(GetTreeItemNodePath(dialog_->Tree().Selected(), *dialog_->ItemMap),
            L"Favorites\\My Favorites");
  EXPECT_TRUE(Listed().empty());
}

// Another layer: every selection only lists, and a right click on the selected item toggles it.
TEST_F(SymbolDialogTest, OnAnotherLayerSelectionsOnlyList) {
  Make(L"Streets");
  CSymbolTreeCtrl& tree = dialog_->Tree();
  const auto vehicles = Top(L"Vehicles");
  Click(vehicles);
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Sedan", L"Lorry"}));
  EXPECT_FALSE(tree.IsExpanded(vehicles));
  EXPECT_FALSE(dialog_->ListHidden);
  EXPECT_EQ(tree.Text(vehicles), L" Vehicles ");
  // The tree's right press on the selected item: no change, so the item toggles.
  ASSERT_TRUE(tree.onPress);
  EXPECT_TRUE(tree.onPress(vehicles, true));
  EXPECT_TRUE(tree.IsExpanded(vehicles));
  EXPECT_TRUE(tree.onPress(vehicles, true));
  EXPECT_FALSE(tree.IsExpanded(vehicles));
  // A right press on another item selects it quietly and lists it.
  const auto signs = Top(L"Signs");
  EXPECT_TRUE(tree.onPress(signs, true));
  Pump();
  EXPECT_EQ(tree.Selected(), signs);
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Cone"});
}

// In developer mode a right click on the tree offers the two favourites entries; the one chosen
// runs once on the list's selected symbol (a right click on the selected node keeps the list).
TEST_F(SymbolDialogTest, TheDeveloperMenuOffersTheFavouritesEntries) {
  std::vector<unsigned> offered;
  fw::ui::PopupMenu::SetTrackHook([&offered](const fw::ui::PopupMenu& menu, fw::Point) {
    for (const auto& item : menu.Items()) offered.push_back(item.commandId);
    return CSymbolDialog::kCmdAddToFavorites;
  });
  Make();
  const auto vehicles = Top(L"Vehicles");
  Click(vehicles);
  Click(Child(vehicles, L"Cars"));
  ASSERT_EQ(Listed(), std::vector<std::wstring>{L"Sedan"});
  dialog_->List().SetSelection(0);
  const std::wstring path = dialog_->List().GetSelectedSymbol()->SymbolPath;
  dialog_->OnTreeContextMenu(false);
  EXPECT_TRUE(offered.empty());  // not in developer mode
  dialog_->Options->DeveloperMode = true;
  dialog_->OnTreeContextMenu(false);
  fw::ui::PopupMenu::SetTrackHook({});
  EXPECT_EQ(offered, (std::vector<unsigned>{CSymbolDialog::kCmdAddToFavorites,
                                            CSymbolDialog::kCmdRemoveFromFavorites}));
  EXPECT_TRUE(mgr_.context->Favorites.Contains(path));
  EXPECT_TRUE(mgr_.dictionary.catalogue.at(path)->Favorite);
}

TEST_F(SymbolDialogTest, SelectingTheRootAndTheStructuresNode) {
  const std::wstring path = L"QTV\\Unspecified\\Symbols\\Structures\\Walls\\Wall\\wall.dra";
  auto symbol = std::make_shared<CSymbol>();
  symbol->Filename = L"wall.dra";
  symbol->SetName(L"Wall");
  auto instance = std::make_shared<CSymbolInstance>(symbol, path);
  instance->Legacy = true;
  mgr_.dictionary.catalogue.emplace(path, instance);
  Make(L"Streets");
  dialog_->SendMessage(CSymbolDialog::kMsgSelectStructures);
  EXPECT_EQ(dialog_->Tree().Selected(), Top(L"Structures"));
  EXPECT_EQ(dialog_->Tree().EmphasisItem, Top(L"Structures"));
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Wall"});
  dialog_->SendMessage(CSymbolDialog::kMsgSelectRoot);
  EXPECT_EQ(dialog_->Tree().Selected(), dialog_->Tree().Children(0).front());
}

// The list's tooltip window shows the item's tip under the pointer and goes over an empty place.
TEST_F(SymbolDialogTest, TheListsTooltipWindow) {
  mgr_.dictionary.catalogue.at(kCatalogue[0].path)->Symbol->Description = L"A car";
  Make();
  dialog_->OnLayerActivate(false);
  const auto vehicles = Top(L"Vehicles");
  Click(vehicles);
  Click(Child(vehicles, L"Cars"));
  ASSERT_EQ(Listed(), std::vector<std::wstring>{L"Sedan"});
  CSymbolListCtrl& list = dialog_->List();
  const std::wstring tip = list.BuildToolTipText(0);
  ASSERT_FALSE(tip.empty());
  const fw::Rect cell = list.ItemRect(0);
  list.ShowToolTip({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text().toStdWString(), tip);
  list.ShowToolTip({cell.right + 300, cell.bottom + 300});
  // The tip fades out after a short pause.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (QToolTip::isVisible() && std::chrono::steady_clock::now() < until) {
    app_->PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(SymbolDialogTest, TheNextLabelRow) {
  Make();
  kDrawing& drawing = *editor_.drawing;
  // A drawing without a number starts at 1.
  EXPECT_EQ(drawing.Qry_Property(CSymbolDialog::kPropNextLabel), L"1");
  EXPECT_EQ(dialog_->NextLabelEdit().Text(), L"1");
  // The lower arrow at 1 stays at 1; the upper one gives 2.
  dialog_->OnNextLabelSpin(1);
  EXPECT_EQ(dialog_->NextLabelEdit().Text(), L"1");
  EXPECT_EQ(drawing.Qry_Property(CSymbolDialog::kPropNextLabel), L"1");
  dialog_->OnNextLabelSpin(-1);
  EXPECT_EQ(dialog_->NextLabelEdit().Text(), L"2");
  EXPECT_EQ(drawing.Qry_Property(CSymbolDialog::kPropNextLabel), L"2");

  // "0" is stored and reads as 1; the next layout shows 1.
  dialog_->NextLabelEdit().SetEditText(L"0");
  dialog_->OnNextLabelChanged();
  EXPECT_EQ(drawing.Qry_Property(CSymbolDialog::kPropNextLabel), L"0");
  EXPECT_EQ(dialog_->GetNextLabelNumber(), 1);
  dialog_->ShowNextLabelRow = true;
  dialog_->RecalcLayout();
  EXPECT_EQ(dialog_->NextLabelEdit().Text(), L"1");

  // Letters or nothing: one message per commit, the number as it was.
  int boxes = 0;
  fw::MessageBox::SetHandler([&boxes](const std::wstring&, unsigned flags) {
    EXPECT_NE(flags & fw::kMbIconError, 0u);
    ++boxes;
    return fw::kIdOk;
  });
  drawing.SetPropertyInt(CSymbolDialog::kPropNextLabel, 5);
  for (const wchar_t* text : {L"abc", L""}) {
    dialog_->NextLabelEdit().SetEditText(text);
    dialog_->OnNextLabelChanged();
  }
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(drawing.Qry_Property(CSymbolDialog::kPropNextLabel), L"5");
  dialog_->NextLabelEdit().SetEditText(L"12");
  dialog_->OnNextLabelChanged();
  EXPECT_EQ(drawing.Qry_Property(CSymbolDialog::kPropNextLabel), L"12");
  EXPECT_EQ(boxes, 2);

  // No drawing: 0 shown, nothing stored.
  editor_.drawing.reset();
  Make();
  EXPECT_EQ(dialog_->NextLabelEdit().Text(), L"0");
  EXPECT_EQ(dialog_->GetNextLabelNumber(), 0);
}

TEST_F(SymbolDialogTest, ARefreshWhileHiddenWaitsForTheNextShowing) {
  Make();
  const auto vehicles = Top(L"Vehicles");
  ASSERT_TRUE(dialog_->Hidden);
  dialog_->SendMessage(CSymbolDialog::kMsgRefreshRequest);
  EXPECT_TRUE(dialog_->RefreshPending);
  EXPECT_EQ(Top(L"Vehicles"), vehicles);  // not rebuilt yet
  dialog_->SendMessage(CSymbolDialog::kMsgLayerActivate, 0);
  EXPECT_FALSE(dialog_->RefreshPending);
  EXPECT_FALSE(dialog_->Hidden);
  const auto rebuilt = Top(L"Vehicles");
  EXPECT_NE(rebuilt, 0u);
  EXPECT_NE(rebuilt, vehicles);
  // Shown again without a request: no rebuild.
  dialog_->SendMessage(CSymbolDialog::kMsgLayerActivate, 1);
  dialog_->SendMessage(CSymbolDialog::kMsgLayerActivate, 0);
  EXPECT_EQ(Top(L"Vehicles"), rebuilt);
}

TEST_F(SymbolDialogTest, APlainSymbolDragsItsDocumentUnderTheCommandFormat) {
  Make();
  const auto instance = WriteSymbol(L"arrow.dra", L"symbol", {{25, L"CAMERA"}});
  fw::ui::DataObject data;
  std::wstring cursor;
  ASSERT_TRUE(dialog_->MakeDragData(instance, data, cursor));
  EXPECT_EQ(data.Formats(), std::vector<std::wstring>{drag_formats::Command()});
  EXPECT_EQ(cursor, L"CAMERA");
  std::wstring error;
  const auto* bytes = data.Data(drag_formats::Command());
  const auto workbook = command_format::ReadWorkbook(bytes->data(), bytes->size(), error);
  ASSERT_NE(workbook, nullptr) << fw::WideToUtf8(error);
  kLayer* layer = workbook->Qry_SceneAt(0)->FindLayerByName(L"Symbol");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Qry_Property(505), instance->SymbolPath);
  EXPECT_EQ(layer->Qry_Property(511), L"7");
  EXPECT_EQ(layer->Qry_Property(512), L"2");
  EXPECT_EQ(layer->Qry_Property(9), L"arrow.dra");
}

TEST_F(SymbolDialogTest, ACommandSymbolDragsItsRecordOnly) {
  Make();
  const std::wstring longText(600, L'x');
  const auto instance = WriteSymbol(L"stripe.dra", L"command",
                                    {{1, L"SETPATTERN"}, {2, L"DASH"}, {24, L"second"}}, longText);
  fw::ui::DataObject data;
  std::wstring cursor;
  ASSERT_TRUE(dialog_->MakeDragData(instance, data, cursor));
  EXPECT_EQ(data.Formats(), std::vector<std::wstring>{drag_formats::SymbolDrag()});
  const auto* bytes = data.Data(drag_formats::SymbolDrag());
  ASSERT_EQ(bytes->size(), SymbolDragRecord::kBytes);
  const auto record = SymbolDragRecord::Read(bytes->data(), bytes->size());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->cmd, L"SETPATTERN");
  EXPECT_EQ(record->subCmd, L"DASH");
  EXPECT_EQ(record->s1, longText.substr(0, 511));  // cut so its terminator fits
  EXPECT_EQ(record->s2, L"second");
  EXPECT_EQ(record->symbSetPath, instance->SymbolPath);
  EXPECT_EQ(record->layerName, L"Drawing 1");

  // Without "Cmd": logged, no data.
  test::LogCapture log;
  const auto bare = WriteSymbol(L"bare.dra", L"command", {});
  fw::ui::DataObject none;
  EXPECT_FALSE(dialog_->MakeDragData(bare, none, cursor));
  EXPECT_TRUE(none.Formats().empty());
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolDialog::OnListSymbolDrag",
                      "Unable to obtain command string for symbol cmd: "),
            1);
}

// The list's own gestures on the symbol it shows: a drag runs with the document offered and
// leaves no item selected; a double click on a plain symbol sends nothing.
TEST_F(SymbolDialogTest, TheListsDragAndDoubleClick) {
  WriteSymbol(L"sedan.dra", L"symbol", {{3, L"SPaint"}});
  Make();
  const auto vehicles = Top(L"Vehicles");
  Click(vehicles);
  Click(Child(vehicles, L"Cars"));
  ASSERT_EQ(Listed(), std::vector<std::wstring>{L"Sedan"});
  std::vector<std::wstring> formats;
  fw::ui::SetDragDropHook(
      [&formats](const fw::ui::DataObject& data, fw::ui::DropEffect allowed, fw::ui::DropSource*) {
        formats = data.Formats();
        EXPECT_EQ(allowed, fw::ui::DropEffect::kCopy);
        return fw::ui::DropEffect::kCopy;
      });
  dialog_->List().SetSelection(0);
  // The drop used a label number: the edit follows.
  editor_.drawing->SetPropertyInt(CSymbolDialog::kPropNextLabel, 4);
  dialog_->OnListSymbolDrag();
  fw::ui::SetDragDropHook({});
  EXPECT_EQ(formats, std::vector<std::wstring>{drag_formats::Command()});
  EXPECT_EQ(dialog_->List().Selection(), -1);
  EXPECT_EQ(dialog_->NextLabelEdit().Text(), L"4");

  dialog_->List().SetSelection(0);
  dialog_->OnLButtonDblClkList();
  ASSERT_EQ(editor_.commands.size(), 1u);
  EXPECT_EQ(editor_.commands[0].first, CSymbolDialog::kCmdSymbolPaint);
  EXPECT_EQ(editor_.commands[0].second,
            mgr_.context->SymbolFolderIn + L"\\Data\\Canonical\\sedan.dra\\Sedan");
}

struct DoubleClickCase {
  const char* name;
  std::vector<std::pair<std::uint16_t, std::wstring>> props;
  std::optional<int> command;
  enum Text { kEmpty, kSymbolPath, kSourceAndName } text;
};

TEST_F(SymbolDialogTest, DoubleClicksSendTheirCommands) {
  const std::vector<DoubleClickCase> cases = {
      {"dash in lower case", {{1, L"SETPATTERN"}, {2, L"dash"}}, 33365, DoubleClickCase::kEmpty},
      {"double solid", {{1, L"setpattern"}, {2, L"DOUBLESOLID"}}, 33361, DoubleClickCase::kEmpty},
      {"a pattern not listed",
       {{1, L"SETPATTERN"}, {2, L"WAVY"}},
       std::nullopt,
       DoubleClickCase::kEmpty},
      {"line paint", {{3, L"LPaint"}}, 33137, DoubleClickCase::kSymbolPath},
      {"symbol paint", {{3, L"spaint"}}, 33829, DoubleClickCase::kSourceAndName},
      {"path paint", {{3, L"PPaint"}}, 40002, DoubleClickCase::kSourceAndName},
      {"an ordinary symbol", {}, std::nullopt, DoubleClickCase::kEmpty},
  };
  Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editor_.commands.clear();
    const auto instance = WriteSymbol(L"cmd.dra", L"command", c.props);
    dialog_->List().Items = {instance};
    // Item 0 of a list filled by hand: the selection names Items[0].
    int id = 0;
    std::wstring text;
    const bool found = dialog_->DoubleClickCommand(instance, id, text);
    ASSERT_EQ(found, c.command.has_value());
    if (!found) continue;
    EXPECT_EQ(id, *c.command);
    const std::wstring source = mgr_.context->SymbolFolderIn + L"\\Data\\Canonical\\cmd.dra";
    switch (c.text) {
      case DoubleClickCase::kEmpty:
        EXPECT_EQ(text, L"");
        break;
      case DoubleClickCase::kSymbolPath:
        EXPECT_EQ(text, instance->SymbolPath);
        break;
      case DoubleClickCase::kSourceAndName:
        EXPECT_EQ(text, source + L"\\Marker");
        break;
    }
  }
}

}  // namespace
}  // namespace symbols_ui_symbol_dialog_test
