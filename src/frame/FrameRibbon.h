// The ribbon of a main frame: the bar on the main window, the definition loaded into it and the
// File backstage behind its system button, set up in one order and kept as long as the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "frame/FrameContext.h"
#include "frame/RibbonSettings.h"
#include "frame/backstage/BackstageView.h"
#include "resources/CommandIds.h"

class kRibbonBar;

namespace fw::ui {
class Window;
}

// What the set-up reads of the frame.
struct FrameRibbonState {
  // The active document (or, failing that, the legacy editor view's) is a case document that is
  // not view-only: Save and the form manager go on the quick access toolbar.
  bool writableCaseDocument = false;
  // Reader mode: no Undo and Redo on the quick access toolbar; no New, Save, Save As and Import
  // in the backstage.
  bool readerMode = false;
  // The active case was opened as a shell preview: the backstage opens on Share.
  bool shellPreview = false;
  // Touch-screen mode: icons of 24 and 48 pixels, a ribbon font of 14 pixels.
  bool touchScreen = false;
};

class FrameRibbon {
 public:
  static constexpr unsigned kSystemButton = ids::commands::kSystemButton;
  static constexpr unsigned kAcceleratorTable = 154;
  static constexpr int kFontHeight = 12;
  static constexpr int kTouchFontHeight = 14;
  // The context of the first filter run: no document view.
  static constexpr RibbonContextMask kFirstMask = 1u << 2;

  FrameRibbon();
  virtual ~FrameRibbon();
  FrameRibbon(const FrameRibbon&) = delete;
  FrameRibbon& operator=(const FrameRibbon&) = delete;

  // Builds the ribbon on the main window, in order: the window's menu goes; the bar, the
  // definition, the system button; the backstage with the pages (the frame and the view get the
  // two frame interfaces), the loading and the theme; when all three succeeded the quick access
  // toolbar; then accelerators, tooltips, the font height and the first context. False when
  // the backstage, the loading or the theme failed (the quick access toolbar stays empty). An
  // earlier ribbon of this object is replaced.
  bool Create(fw::ui::Window& mainWindow, BackstageViewFrame* viewFrame, BackstageFrame* pageFrame,
              const BackstagePages& pages, const FrameRibbonState& state);

  // Shows the ribbon for the active editor and document: the backstage's tabs for a diagram
  // template (Import, Export and Print off) or a shell preview (Open, Save As, Import and Export
  // off, the toolbar hidden, Share the default item, the exit caption updated first), the
  // context word, the second tab for a view-only case in the form entry view, and no 40020 on
  // the toolbar of a diagram template.
  void ApplyContext(const RibbonContextState& state, bool shellPreview,
                    const std::function<void()>& updateExitCaption = {});

  // The context word the last ApplyContext gave the filter; kFirstMask before.
  [[nodiscard]] RibbonContextMask LastContext() const { return lastContext_; }
  [[nodiscard]] kRibbonBar* Bar() const { return bar_.get(); }
  [[nodiscard]] CRibbonSettings* Settings() const { return settings_.get(); }
  // The File backstage, owned by the system button; null before Create.
  [[nodiscard]] CBackstageView* Backstage() const;

 protected:
  // Makes the bar on the main window.
  virtual std::unique_ptr<kRibbonBar> MakeBar(fw::ui::Window& mainWindow);

 private:
  bool CreateBackstage(fw::ui::Window& mainWindow, BackstageViewFrame* viewFrame,
                       BackstageFrame* pageFrame, const BackstagePages& pages,
                       const FrameRibbonState& state);
  bool SetupFrameTheme(const FrameRibbonState& state);
  void FillQuickAccess(const FrameRibbonState& state);

  std::unique_ptr<CRibbonSettings> settings_;
  std::unique_ptr<kRibbonBar> bar_;
  RibbonContextMask lastContext_ = kFirstMask;
};
