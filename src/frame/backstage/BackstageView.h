// The File backstage of the main window: hides the quick access toolbar while it has the focus,
// opens the Save As page instead of saving a document that cannot be written, always tracks
// from the first entry with the mouse, and handles the main window's close, activation, move
// and Escape itself.
#pragma once

#include <cstdint>

#include "frame/backstage/BackstagePage.h"
#include "fw/ui/Backstage.h"
#include "resources/CommandIds.h"

class CDravelinDoc;

// The main frame as the backstage view reaches it.
class BackstageViewFrame {
 public:
  virtual ~BackstageViewFrame() = default;
  // The frame's active document as a case document; null when there is none.
  virtual CDravelinDoc* ActiveCaseDocument() = 0;
  // The case document's check of essential values before saving; false when it failed (the
  // check reports the issues itself).
  virtual bool CheckEssentialValues(CDravelinDoc& doc) = 0;
  // Shows or hides the quick access toolbar of the frame's ribbon bar.
  virtual void ShowQuickAccessToolbar(bool show) = 0;
};

class CBackstageView : public fw::ui::Backstage, public BackstageHost {
 public:
  static constexpr unsigned kCmdNew = ids::commands::kFileNew2;
  static constexpr unsigned kPageOpen = ids::commands::kFileOpen2;
  static constexpr unsigned kCmdSave = ids::commands::kBackstageSave;
  static constexpr unsigned kPageSaveAs = ids::commands::kFileSaveAs2;
  static constexpr unsigned kPageShare = 8913;
  static constexpr unsigned kPageImport = 8912;
  static constexpr unsigned kPageExport = 8068;
  static constexpr unsigned kPagePrint = 821;
  static constexpr unsigned kPageHelp = 8914;
  static constexpr unsigned kCmdOptions = ids::commands::kOptions;
  static constexpr unsigned kCmdExit = ids::commands::kAppExit;
  // Control flags of the Exit command.
  static constexpr unsigned kExitFlags = 8;

  CBackstageView(fw::ui::Window& mainWindow, BackstageViewFrame* frame);
  ~CBackstageView() override;

  // Selects the first entry and never starts in keyboard mode, whatever the caller asks.
  bool SetTrackingMode(bool mode, bool selectFirst, bool keyboard) override;
  int OnHookMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

  fw::ui::Window& BackstageWindow() override { return *this; }

 protected:
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void OnLButtonUp(int x, int y);
  // The Save entry: Save As page for a document that cannot be written, else Save.
  void OnSave(fw::ui::BackstageEntry& entry);

  BackstageViewFrame* frame_;
};

// The pages of the backstage; a null page is left out (not built, or not in reader mode).
struct BackstagePages {
  CBackstagePageBase* open = nullptr;
  CBackstagePageBase* saveAs = nullptr;
  CBackstagePageBase* share = nullptr;
  CBackstagePageBase* import = nullptr;
  CBackstagePageBase* exportPage = nullptr;
  CBackstagePageBase* print = nullptr;
  CBackstagePageBase* help = nullptr;
};

// What of the program changes the entries.
struct BackstageEntryOptions {
  // Reader mode: no New, Save, Save As and Import.
  bool readerMode = false;
  // The case was opened as a shell preview: Share, not Open, is the default item.
  bool shellPreview = false;
};

// Adds the entries in order: New, Open, Save, Save As, a separator, Share, Import, Export, a
// separator, Print, Help, Options and Exit. Save, Save As, Print and Options start disabled
// (the frame's update handlers enable them), Import, Export and Exit keep the state set by hand.
// Each page is given the frame and the view; a page without a window gets one from its
// template and its tab, a page whose window cannot be made is logged and left out, a page that
// has a window already gets no second tab. Open (Share for a shell preview) is the default item.
void AddBackstageEntries(CBackstageView& view, BackstageFrame* frame, const BackstagePages& pages,
                         const BackstageEntryOptions& options = {});
