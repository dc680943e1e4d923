// Setting up a main frame's ribbon, backstage and quick access toolbar.
#include "frame/FrameRibbon.h"

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/RibbonBar.h"
#include "frame/RibbonControls.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/Menu.h"
#include "resources/CommandIds.h"

namespace {

constexpr std::uint32_t kCmdNew = ids::commands::kFileNew;
constexpr std::uint32_t kCmdOpen = ids::commands::kFileOpen;
constexpr std::uint32_t kCmdSave = ids::commands::kFileSave;
constexpr std::uint32_t kCmdFormManager = ids::commands::kFormsManager;
constexpr std::uint32_t kCmdUndo = ids::commands::kUndo;
constexpr std::uint32_t kCmdRedo = ids::commands::kRedo;

}  // namespace

FrameRibbon::FrameRibbon() = default;

// Members are destroyed in reverse order of declaration, which would take bar_ before settings_;
// the explicit resets turn that round.
FrameRibbon::~FrameRibbon() {
  // The definition only points at the bar's objects; it goes first.
  settings_.reset();
  bar_.reset();
}

// Create takes its bar from this virtual, so a derived class can supply its own; it must not
// return null, as Create uses the bar at once.
std::unique_ptr<kRibbonBar> FrameRibbon::MakeBar(fw::ui::Window& mainWindow) {
  return std::make_unique<kRibbonBar>(mainWindow);
}

CBackstageView* FrameRibbon::Backstage() const {
  // The static cast relies on CreateBackstage having put a CBackstageView there; a popup of
  // another class would break it.
  return bar_ ? static_cast<CBackstageView*>(bar_->SystemPopup()) : nullptr;
}

bool FrameRibbon::Create(fw::ui::Window& mainWindow, BackstageViewFrame* viewFrame,
                         BackstageFrame* pageFrame, const BackstagePages& pages,
                         const FrameRibbonState& state) {
  // The window's menu goes when the set-up ends.
  if (mainWindow.GetMenu() != nullptr) mainWindow.SetMenu(nullptr);

  // On a second Create the old definition still points into the old bar, so it goes before bar_ is
  // replaced.
  settings_.reset();
  bar_ = MakeBar(mainWindow);
  settings_ = std::make_unique<CRibbonSettings>();
  settings_->CreateDefinition(&bar_->ImageManager());

  bar_->AddSystemButton(kSystemButton)->SetButtonStyle(fw::ui::RibbonControl::kStyleCaption);

  // The && chain stops at the first failure, so a failed LoadRibbon skips the theme. The backstage
  // and theme steps return true, which leaves LoadRibbon to decide the result. The steps further
  // down run either way.
  const bool created = CreateBackstage(mainWindow, viewFrame, pageFrame, pages, state) &&
                       settings_->LoadRibbon(*bar_) && SetupFrameTheme(state);
  if (created) FillQuickAccess(state);

  // When the table does not load, the window keeps the accelerators it had.
  if (auto table = fw::ui::AcceleratorTable::Load(kAcceleratorTable)) {
    mainWindow.SetAccelerators(std::move(table));
  }
  fw::ui::RibbonBar::TooltipOptions tooltips;
  tooltips.showTitleAndDescription = true;
  tooltips.showImage = true;
  tooltips.margin = 2;
  tooltips.maxWidth = 500;
  tooltips.delayMs = 900;
  bar_->SetTooltipOptions(tooltips);
  bar_->SetFontHeight(state.touchScreen ? kTouchFontHeight : kFontHeight);
  if (state.touchScreen) {
    if (fw::ui::RibbonControl* system = bar_->SystemButton()) {
      system->SetFontHeight(kTouchFontHeight);
    }
  }

  settings_->UpdateContext(kFirstMask);
  bar_->RecalcLayout();
  return created;
}

bool FrameRibbon::CreateBackstage(fw::ui::Window& mainWindow, BackstageViewFrame* viewFrame,
                                  BackstageFrame* pageFrame, const BackstagePages& pages,
                                  const FrameRibbonState& state) {
  // The entries are added while the view is still owned here; after the move this pointer is empty
  // and the view is reached through Backstage().
  auto view = std::make_unique<CBackstageView>(mainWindow, viewFrame);
  AddBackstageEntries(*view, pageFrame, pages,
                      {.readerMode = state.readerMode, .shellPreview = state.shellPreview});
  // The system button takes the view over.
  bar_->SetSystemPopup(std::move(view));
  return true;
}

bool FrameRibbon::SetupFrameTheme(const FrameRibbonState& state) {
  // Laid out anew for the icon size.
  bar_->SetTouchMode(state.touchScreen);
  bar_->Invalidate();
  return true;
}

// A writable case in reader mode gets New, Open, Save and the form manager; a view-only case
// outside reader mode gets New, Open, Undo and Redo.
void FrameRibbon::FillQuickAccess(const FrameRibbonState& state) {
  bar_->AddQuickAccess(kCmdNew);
  bar_->AddQuickAccess(kCmdOpen);
  if (state.writableCaseDocument) {
    bar_->AddQuickAccess(kCmdSave);
    bar_->AddQuickAccess(kCmdFormManager);
  }
  if (!state.readerMode) {
    bar_->AddQuickAccess(kCmdUndo);
    bar_->AddQuickAccess(kCmdRedo);
  }
}

void FrameRibbon::ApplyContext(const RibbonContextState& state, bool shellPreview,
                               const std::function<void()>& updateExitCaption) {
  // Before Create there is nothing to update, and lastContext_ keeps its value.
  if (!bar_ || !settings_) return;
  if (CBackstageView* backstage = Backstage()) {
    // Off: kept by hand and disabled.
    const auto disable = [backstage](unsigned id) {
      // An entry may be absent, as reader mode leaves out Save As and Import; such an id is
      // skipped.
      if (fw::ui::BackstageEntry* entry = backstage->FindEntry(id)) {
        entry->flags |= fw::ui::BackstageEntry::kFlagManualUpdate;
        entry->enabled = false;
      }
    };
    fw::ui::BackstageEntry* open = backstage->FindEntry(CBackstageView::kPageOpen);
    if (state.documentType == CDravelinDoc::kTypeSvgTemplate) {
      for (const unsigned id :
           {CBackstageView::kPageImport, CBackstageView::kPageExport, CBackstageView::kPagePrint})
        disable(id);
    }
    // Not an alternative to the template test: a diagram template in a shell preview loses Print
    // above and Open and Save As here. Import and Export are then disabled twice, which changes
    // nothing more.
    if (shellPreview) {
      // The callback is empty by default, and calling an empty std::function throws.
      if (updateExitCaption) updateExitCaption();
      for (const unsigned id : {CBackstageView::kPageOpen, CBackstageView::kPageSaveAs,
                                CBackstageView::kPageImport, CBackstageView::kPageExport})
        disable(id);
      bar_->ShowQuickAccess(false);
      backstage->SetDefaultItem(backstage->FindEntry(CBackstageView::kPageShare));
    } else if (open != nullptr) {
      // Without an Open entry the default item stays as it was.
      backstage->SetDefaultItem(open);
    }
  }
  // Kept before it is handed on, so LastContext gives the very word the filter received.
  lastContext_ = MakeRibbonContextWord(state);
  settings_->UpdateContext(lastContext_);
  // Tabs count from 0, so Tab(1) is the second and needs a count of at least 2; with one tab the
  // selection stays.
  if (state.viewOnly && state.editorKind == editor_kind::kFormEntry && bar_->TabCount() > 1) {
    bar_->SelectTab(bar_->Tab(1));
  }
  // FillQuickAccess runs in Create and does not look at the document type, so the button is taken
  // off here.
  if (state.documentType == CDravelinDoc::kTypeSvgTemplate)
    bar_->RemoveQuickAccess(kCmdFormManager);
}

// ---- The font boxes the rich-text view reads ----

std::wstring CFrameCommon::RibbonFontFace() const {
  // A missing bar, a missing control and a control of another class all end in a null box and so
  // in an empty name.
  kRibbonBar* bar = RibbonBar();
  const auto* box = bar != nullptr
                        ? dynamic_cast<const Ribbon::CFontComboBox*>(bar->FindControl(kFontFaceBox))
                        : nullptr;
  return box != nullptr ? box->GetItemText(box->GetCurSel()) : std::wstring();
}

int CFrameCommon::RibbonFontPoints() const {
  kRibbonBar* bar = RibbonBar();
  const auto* box =
      bar != nullptr
          ? dynamic_cast<const Ribbon::CFontSizeComboBox*>(bar->FindControl(kFontSizeBox))
          : nullptr;
  // The size is read from the selected item's data, not from its text; 0 is the answer when there
  // is no bar or no size box.
  return box != nullptr ? box->ItemData(box->GetCurSel()) : 0;
}
