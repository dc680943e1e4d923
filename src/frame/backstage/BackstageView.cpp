// The File backstage view: focus, click with the Save road, tracking, the main window's hook and
// the entries the main frame adds.
#include "frame/backstage/BackstageView.h"

#include <sys/stat.h>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"

namespace {

namespace msg = fw::ui::msg;
using Entry = fw::ui::BackstageEntry;

// The file's attributes mark it read-only, or cannot be read (no such file yet).
bool AttributesForbidSaving(const std::wstring& path) {
  struct stat status {};
  // A document without a path counts as not savable in place, which makes OnSave lead to the Save
  // As page.
  if (path.empty() || ::stat(fw::ToPosixPath(path).c_str(), &status) != 0) return true;
  return CDravelinDoc::IsReadOnlyFile(path);
}

}  // namespace

// The frame may be null: the toolbar is then left alone and Save does nothing.
CBackstageView::CBackstageView(fw::ui::Window& mainWindow, BackstageViewFrame* frame)
    : Backstage(mainWindow), frame_(frame) {}

CBackstageView::~CBackstageView() = default;

// The caller's last two arguments are ignored: tracking always starts with the first entry
// selected and not as keyboard tracking.
bool CBackstageView::SetTrackingMode(bool mode, bool /*selectFirst*/, bool /*keyboard*/) {
  return Backstage::SetTrackingMode(mode, true, false);
}

std::intptr_t CBackstageView::WindowProc(unsigned message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
  switch (message) {
    case msg::kKillFocus:
      // Goes to Window directly, so Backstage's own handling of a lost focus is skipped.
      return Window::WindowProc(message, wParam, lParam);
    case msg::kSetFocus: {
      const std::intptr_t result = Backstage::WindowProc(message, wParam, lParam);
      // Hidden when the view takes the focus and shown again on kDestroy below; the two calls
      // belong together.
      if (frame_ != nullptr) frame_->ShowQuickAccessToolbar(false);
      return result;
    }
    case msg::kLButtonUp: {
      // Backstage does not see the release; OnLButtonUp decides here what a click does, so that
      // Save can take its own road.
      const std::intptr_t result = Window::WindowProc(message, wParam, lParam);
      OnLButtonUp(msg::XOf(lParam), msg::YOf(lParam));
      return result;
    }
    case msg::kDestroy: {
      const std::intptr_t result = Backstage::WindowProc(message, wParam, lParam);
      if (frame_ != nullptr) frame_->ShowQuickAccessToolbar(true);
      return result;
    }
    default:
      return Backstage::WindowProc(message, wParam, lParam);
  }
}

void CBackstageView::OnLButtonUp(int x, int y) {
  Entry* entry = HitTest(x, y);
  // The release counts only on an enabled command that is also the highlighted entry, so letting
  // go over another entry runs nothing. Tabs are not handled here.
  if (entry == nullptr || entry->kind != Entry::Kind::kCommand || entry != GetHighlighted() ||
      !entry->enabled)
    return;
  if (entry->id == kCmdSave)
    OnSave(*entry);
  else
    ExecuteEntry(*entry);
}

void CBackstageView::OnSave(Entry& entry) {
  CDravelinDoc* doc = frame_ != nullptr ? frame_->ActiveCaseDocument() : nullptr;
  if (doc == nullptr) return;
  // Checked before the read-only test, so a case that fails it neither saves nor moves to Save As.
  if (!frame_->CheckEssentialValues(*doc)) return;
  if (doc->IsReadOnly() || AttributesForbidSaving(doc->GetPathName())) {
    // The tab is looked up by kind and id, as its position depends on which entries were added.
    // Without such a tab nothing happens, and in either case the Save command is not run.
    for (int i = 0; i < GetCount(); ++i) {
      Entry* tab = GetEntry(i);
      if (tab->kind == Entry::Kind::kTab && tab->id == kPageSaveAs) {
        SetActiveTab(tab);
        break;
      }
    }
    return;
  }
  ExecuteEntry(entry);
}

int CBackstageView::OnHookMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  switch (message) {
    case msg::kClose:
      Close();
      return kHookGoOn;
    case msg::kActivateApp:
      SetFocus();
      return kHookGoOn;
    case msg::kWindowPosChanged:
      RecalcLayout();
      return kHookGoOn;
    case msg::kKeyDown:
      // While the owner is disabled, Escape is not consumed and takes the same way as the other
      // keys.
      if (wParam == fw::ui::vk::kEscape && Owner().IsEnabled()) {
        // Key tips are put away before closing, so one Escape ends both; state 3 also has tips on
        // the page to hide.
        if (KeyTipState() >= 1) {
          if (KeyTipState() == 3) HidePageKeyTips();
          SetKeyTipState(kNoKeyTips);
        }
        Close();
        return kHookConsumed;
      }
      return kHookToWindow;
    case msg::kKeyUp:
    case msg::kMouseWheel:
      return kHookToWindow;
    default:
      return kHookGoOn;
  }
}

// The entries appear in the order of the calls below, so moving a call moves its entry.
void AddBackstageEntries(CBackstageView& view, BackstageFrame* frame, const BackstagePages& pages,
                         const BackstageEntryOptions& options) {
  using fw::ui::BackstageEntry;
  constexpr unsigned kManualUpdate = BackstageEntry::kFlagManualUpdate;
  const auto addPage = [&](CBackstagePageBase* page, unsigned id, const char* name,
                           unsigned flags) -> Entry* {
    if (page == nullptr) return nullptr;
    page->SetFrame(frame);
    page->SetBackstageView(&view);
    // A page that already has a window gets the frame and view again but no second tab. Null thus
    // means that no tab was added, and callers must allow for it.
    if (page->HasWindow()) return nullptr;
    if (!page->Create(view.Widget())) {
      KLOG(Log::kErr, "CFrameCommon::CreateRibbonBackstageControls",
           "Failed to create '" << name << "' ribbon backstage page");
      return nullptr;
    }
    Entry& tab = view.AddTab(id, page, flags);
    // The callbacks hold the bare page pointer, so the pages must outlive the view's entries. The
    // result of OnSetActive is passed on, which lets a page refuse its activation.
    tab.onSetActive = [page] { return page->OnSetActive(); };
    tab.onKillActive = [page] { page->OnKillActive(); };
    return &tab;
  };
  const auto disable = [](Entry* entry) {
    if (entry != nullptr) entry->enabled = false;
  };
  // Reader mode leaves out New, Save, Save As and Import, the entries that create or change a
  // case.
  const bool full = !options.readerMode;
  if (full) view.AddCommand(CBackstageView::kCmdNew);
  // This pointer, like the one for share, is used after more entries have been added, so the view
  // must keep its entries at fixed addresses.
  Entry* open = addPage(pages.open, CBackstageView::kPageOpen, "open", 0);
  if (full) {
    // Save, Save As, Print and Options start out disabled.
    disable(&view.AddCommand(CBackstageView::kCmdSave));
    disable(addPage(pages.saveAs, CBackstageView::kPageSaveAs, "save as", 0));
  }
  view.AddSeparator();
  Entry* share = addPage(pages.share, CBackstageView::kPageShare, "share", 0);
  if (full) addPage(pages.import, CBackstageView::kPageImport, "import", kManualUpdate);
  addPage(pages.exportPage, CBackstageView::kPageExport, "export", kManualUpdate);
  view.AddSeparator();
  disable(addPage(pages.print, CBackstageView::kPagePrint, "print", 0));
  addPage(pages.help, CBackstageView::kPageHelp, "help", 0);
  disable(&view.AddCommand(CBackstageView::kCmdOptions));
  view.AddCommand(CBackstageView::kCmdExit, CBackstageView::kExitFlags);
  // A shell preview opens on Share; if that tab was not added, Open is used as otherwise. With
  // neither tab no default is set.
  if (options.shellPreview && share != nullptr) {
    view.SetDefaultItem(share);
  } else if (open != nullptr) {
    view.SetDefaultItem(open);
  }
}
