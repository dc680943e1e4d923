// The framework of the backstage pages: the page base (frame, hosting backstage, white
// background), the target page (title, target list, divider, subtitle and one visible
// sub-dialog at a time), the sub-dialog base and the sub-dialog with a description and one
// command button.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frame/backstage/BackstageLabel.h"
#include "frame/backstage/BackstageListBox.h"
#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

namespace fw {
class ImageBuffer;
}
namespace fw::ui {
class RibbonImageManager;
}

// The main frame as the backstage pages reach it.
class BackstageFrame {
 public:
  virtual ~BackstageFrame() = default;
  // The frame's window; private messages (1887: store the open diagrams) are sent to it.
  virtual fw::ui::Window& FrameWindow() = 0;
};

// The backstage view that hosts the pages.
class BackstageHost {
 public:
  virtual ~BackstageHost() = default;
  // The view's window; a page closes the backstage by sending it the command IDCANCEL.
  virtual fw::ui::Window& BackstageWindow() = 0;
};

class CBackstagePageBase : public fw::ui::Dialog {
 public:
  // The toolkit control theme the page is given.
  static constexpr int kControlTheme = 12;
  // Private message to the frame: store every open diagram before a page shows anything.
  static constexpr unsigned kStoreAllDiagrams = 1887;

  explicit CBackstagePageBase(unsigned templateId);
  explicit CBackstagePageBase(std::optional<fw::ui::DialogTemplate> dialogTemplate);
  ~CBackstagePageBase() override;

  virtual void SetFrame(BackstageFrame* frame);
  [[nodiscard]] BackstageFrame* Frame() const { return frame_; }
  void SetBackstageView(BackstageHost* view) { view_ = view; }
  [[nodiscard]] BackstageHost* BackstageView() const { return view_; }
  [[nodiscard]] int ControlTheme() const { return theme_; }
  // Closes the hosting backstage (IDCANCEL to it); nothing without one.
  void CloseBackstage();

  // The page is shown; the framework's answer is true. False refuses the activation.
  virtual bool OnSetActive();
  // The page stops being shown (another tab, or the backstage closes).
  virtual void OnKillActive() {}

 private:
  BackstageFrame* frame_ = nullptr;
  BackstageHost* view_ = nullptr;
  int theme_ = kControlTheme;
};

// A dialog shown in a target page's right-hand area; white behind its controls.
class CBackstagePageSubDialog : public fw::ui::Dialog {
 public:
  explicit CBackstagePageSubDialog(unsigned templateId);
  explicit CBackstagePageSubDialog(std::optional<fw::ui::DialogTemplate> dialogTemplate);
  ~CBackstagePageSubDialog() override;

  // Makes the window, modeless, as a child of the page; false when it cannot be made.
  bool CreateSubDialog(fw::ui::Window& page);
};

class CBackstagePageHasTargetsBase : public CBackstagePageBase {
 public:
  // The page template's target list.
  static constexpr unsigned kTargetListId = ids::controls::kTargetList;
  // Control id of the divider.
  static constexpr int kDividerId = 0xFFFF;
  // Right of the list to the subtitle and the sub-dialogs; below the subtitle to them.
  static constexpr int kSubTitleGap = 36;
  static constexpr int kSubDialogTop = 18;

  explicit CBackstagePageHasTargetsBase(unsigned templateId);
  explicit CBackstagePageHasTargetsBase(std::optional<fw::ui::DialogTemplate> dialogTemplate);
  ~CBackstagePageHasTargetsBase() override;

  virtual void LayoutControls(int resizeType, int width, int height);
  virtual void OnTargetSelChange();
  virtual void OnDestroy();
  // Rebuilds the target list; every target page overrides it.
  virtual bool PopulateTargets();
  // Deletes the rows' targets and empties the list; false when it had no rows.
  virtual bool ClearTargets();
  virtual void OnTargetChanged(CBackstageListBoxItem* item);
  virtual void RecalcLayout();
  virtual void PositionSubDialogs(int x, int y);
  virtual void ShowSubDialog(CBackstagePageSubDialog* dialog);
  // The application's file prompt: text in the proposed name, out the chosen path.
  virtual bool PromptFileName(std::wstring& text, bool open);

  bool OnSetActive() override;
  void DestroyWindow() override;

  // Called from OnInitDialog after the sub-dialogs: labels, divider, the items (null entries
  // skipped; the list stores copies), row 0 selected; false when a window cannot be made.
  bool InitializePage(const std::wstring& title, const std::wstring& subtitle,
                      std::span<const CBackstageListBoxItem* const> items);
  // Called from OnInitDialog once per sub-dialog; the sub-dialog carries its template.
  void InitializeSubDialog(CBackstagePageSubDialog& subDialog);

  CBackstageTitleLabel& TitleLabel() { return title_; }
  CBackstageSubTitleLabel& SubTitleLabel() { return subtitle_; }
  CBackstageListBox& TargetList() { return targets_; }
  fw::ui::Window& Divider() { return divider_; }
  [[nodiscard]] const std::vector<CBackstagePageSubDialog*>& SubDialogs() const {
    return subDialogs_;
  }

 protected:
  // Binds the target list to its control.
  bool OnInitDialog() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  CBackstageTitleLabel title_;
  CBackstageSubTitleLabel subtitle_;
  CBackstageListBox targets_;
  fw::ui::Window divider_;
  bool hasDivider_ = false;
  std::vector<CBackstagePageSubDialog*> subDialogs_;
};

class CBackstagePageSimpleCommandSubDialog : public CBackstagePageSubDialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kBackstageSimpleCommand;
  static constexpr unsigned kCommandButtonId = ids::controls::kCommandButton;
  static constexpr unsigned kDescriptionId = ids::controls::kDescription;
  static constexpr fw::ColorRef kDescriptionColor = fw::MakeColor(127, 127, 127);

  CBackstagePageSimpleCommandSubDialog();
  explicit CBackstagePageSimpleCommandSubDialog(
      std::optional<fw::ui::DialogTemplate> dialogTemplate);

  // The button's icon: the image registered under id at 32 pixels; nothing without one.
  void SetCommandIcon(const fw::ui::RibbonImageManager* images, unsigned id);
  // The command the button sends to the main window (0 until the page sets it).
  void SetCommand(unsigned command) { command_ = command; }
  [[nodiscard]] unsigned Command() const { return command_; }
  void SetDescription(const std::wstring& text);

 protected:
  bool OnInitDialog() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  unsigned command_ = 0;
};

// The pages' vector icons: a normal and a disabled image resource under one id, at 32 pixels.
struct BackstageIconPair {
  unsigned id;
  std::uint32_t normal;
  std::uint32_t disabled;
};

namespace backstage {

inline constexpr int kPageIconSize = 32;

// Registers each pair in the image manager; a pair whose images cannot be had is logged.
void RegisterPageIcons(fw::ui::RibbonImageManager& images,
                       std::initializer_list<BackstageIconPair> icons);
// The registered normal image of the id; null without one.
[[nodiscard]] std::shared_ptr<const fw::ImageBuffer> PageIcon(
    const fw::ui::RibbonImageManager& images, unsigned id);

}  // namespace backstage
