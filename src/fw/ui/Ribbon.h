// The ribbon bar of a main window, our own widgets over Qt: a row of tabs, each a row of groups
// of controls (buttons, popup buttons, combo boxes, sliders, check boxes, labels), a system
// button that opens the backstage, a quick access toolbar, tooltips, key tips and a context menu.
// Groups that do not fit the bar's width collapse, from the right, into one button that shows the
// group as a popup. Every control sends its command id to the bar's owner as a command message.
// The controls' images come from the bar's image manager: SVG icons of the locale library
// registered under command ids, rendered on demand at the requested width.
//
// The objects belong to the bar; pointers stay valid until the bar goes.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Rect.h"
#include "fw/ui/RibbonImageManager.h"
#include "fw/ui/RibbonItems.h"
#include "fw/ui/Window.h"
#include "resources/CommandIds.h"

class QComboBox;
class QWidget;

namespace fw {
class DeviceContext;
}

namespace fw::ui {

class Backstage;
class Menu;
class RibbonBar;
class RibbonGroup;
class RibbonPopupBar;

// ---- Controls ----

enum class RibbonControlType {
  kButton = 1,
  kPopup = 3,
  kComboBox = 5,
  kLabel = 7,
  kCheckBox = 9,
  kScrollBar = 100,
  kMarkupLabel = 101,
};

// A control of a group, a popup bar or the quick access toolbar. Its widget is made when the
// control is placed.
class RibbonControl : public RibbonItem {
 public:
  // Button styles: the caption only; the icon with the caption below it. Without a style a
  // button shows its small icon and caption side by side.
  static constexpr int kStyleAutomatic = 0;
  static constexpr int kStyleCaption = 1;
  static constexpr int kStyleIconAndCaption = 3;

  RibbonControl(RibbonControlType type, std::uint32_t id);
  ~RibbonControl() override;
  RibbonControl(const RibbonControl&) = delete;
  RibbonControl& operator=(const RibbonControl&) = delete;

  // ---- Controls made by class name, and copies ----
  using Factory = std::function<std::unique_ptr<RibbonControl>()>;
  // Registers a class name (first registration wins; the built-in types are registered).
  static void RegisterClass(const std::string& name, Factory factory);
  // A new default control of the class; null for an unknown name.
  [[nodiscard]] static std::unique_ptr<RibbonControl> CreateByClassName(const std::string& name);
  // The class name the control was registered under ("Button", "PopupButton", ...).
  [[nodiscard]] virtual std::string ClassName() const;
  // A new control of the same class with this control's state (id, caption, texts, flags,
  // style, width, range, ...); recursive also copies a popup bar's controls.
  [[nodiscard]] std::unique_ptr<RibbonControl> Clone(bool recursive = true) const;
  // Takes the source's state; the default copies the base's fields.
  virtual void Copy(const RibbonControl& source, bool recursive);

  // ---- RibbonItem ----
  void SetVisible(bool visible) override;
  [[nodiscard]] bool IsVisible() const override;
  void SetEnabled(bool enabled) override;
  void SetButtonStyle(int style) override;
  [[nodiscard]] bool IsEnabled() const;
  [[nodiscard]] int ButtonStyle() const;

  [[nodiscard]] RibbonControlType Type() const;
  // Sets the control type (a class may stand for another type).
  void SetType(RibbonControlType type);
  [[nodiscard]] std::uint32_t Id() const;
  void SetId(std::uint32_t id);
  // The image's command id; the control's id unless set.
  [[nodiscard]] std::uint32_t IconId() const;
  void SetIconId(std::uint32_t id);
  // Caption and tooltip description; a control without caption takes its string's part after
  // the line break, the description the part before, when placed.
  [[nodiscard]] const std::wstring& Caption() const;
  void SetCaption(const std::wstring& caption);
  [[nodiscard]] const std::wstring& Description() const;
  void SetDescription(const std::wstring& description);
  // A separator stands before the control.
  [[nodiscard]] bool BeginsGroup() const;
  void SetBeginGroup(bool begins);
  // Size wishes in pixels; 0 for the natural size.
  void SetWidth(int width);
  [[nodiscard]] int Width() const;
  void SetHeight(int height);
  [[nodiscard]] int Height() const;
  // Free control flags and a style value the kind reads.
  void SetFlags(unsigned flags);
  [[nodiscard]] unsigned Flags() const;
  void SetStyle(int style);
  [[nodiscard]] int Style() const;
  // The letters of its key tip; empty gives one from the caption.
  void SetKeyTip(const std::wstring& keyTip);
  [[nodiscard]] const std::wstring& KeyTip() const;
  // The font height in pixels; 0 for the bar's.
  void SetFontHeight(int pixels);
  [[nodiscard]] int FontHeight() const;

  // Where it stands, and the image manager of its bar (null before it is placed).
  [[nodiscard]] RibbonBar* Bar() const;
  [[nodiscard]] RibbonImageManager* ImageManager() const;
  // Its widget; null before it is placed.
  [[nodiscard]] QWidget* Widget() const;

  // Runs the control: sends its command to the bar's owner (popups open their menu).
  virtual void Execute();
  // Controls that draw themselves do it here, into the control's rectangle; the default draws
  // nothing and the control uses a standard widget.
  [[nodiscard]] virtual bool DrawsItself() const;
  virtual void Draw(fw::DeviceContext& dc, const fw::Rect& rect);

  // Places the control: the bar makes the widget under the parent widget.
  void Attach(RibbonBar* bar, QWidget* parent);
  // Brings the widget up to the control's state again (after the bar's icon sizes changed).
  void Refresh();
  // The natural size in pixels once placed.
  [[nodiscard]] QSize SizeHint() const;

 protected:
  // Makes the control's widget; the default is a tool button that runs Execute.
  virtual QWidget* MakeWidget(QWidget* parent);
  // Brings the widget up to the control's state (caption, icon, style, enabled, visible).
  virtual void UpdateWidget();
  // A new default control of the same class.
  [[nodiscard]] virtual std::unique_ptr<RibbonControl> NewOfSameClass() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A button whose click opens a menu: the locale library's menu of the control's id, or a popup
// bar of controls.
class RibbonPopupButton : public RibbonControl {
 public:
  explicit RibbonPopupButton(std::uint32_t id = 0);
  ~RibbonPopupButton() override;
  std::string ClassName() const override;
  void Copy(const RibbonControl& source, bool recursive) override;

  // The menu shown; the button owns it. Without menu or bar the menu resource of the id is
  // loaded when the popup first opens.
  void SetMenu(std::unique_ptr<Menu> menu);
  [[nodiscard]] Menu* GetMenu() const;
  // A bar of controls shown instead of a menu; the button owns it.
  RibbonPopupBar& SetPopupBar(std::unique_ptr<RibbonPopupBar> bar);
  [[nodiscard]] RibbonPopupBar* PopupBar() const;

  // Opens or closes the popup below the button.
  void Execute() override;
  void OpenPopup();
  void ClosePopup();
  [[nodiscard]] bool IsPopupOpen() const;
  // The command ids of the menu's items in order (separators as 0); empty without a menu.
  [[nodiscard]] std::vector<std::uint32_t> MenuItemIds() const;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
  void UpdateWidget() override;
  std::unique_ptr<RibbonControl> NewOfSameClass() const override;

 private:
  struct PopupImpl;
  std::unique_ptr<PopupImpl> popup_;
};

// The controls a popup button shows in place of a menu, one under the other.
class RibbonPopupBar {
 public:
  RibbonPopupBar();
  ~RibbonPopupBar();
  // Adds the control at the end and answers it.
  RibbonControl* Add(std::unique_ptr<RibbonControl> control);
  [[nodiscard]] int Count() const;
  [[nodiscard]] RibbonControl* Control(int index) const;
  [[nodiscard]] RibbonControl* Find(std::uint32_t id) const;
  // The window of the popup while it is open; made on the first open.
  [[nodiscard]] QWidget* Widget() const;
  void Attach(RibbonBar* bar, QWidget* popupParent);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A combo box with its caption at the left: an editable text or a drop-down list of strings.
class RibbonComboBox : public RibbonControl {
 public:
  // The list style bit of a list that keeps strings.
  static constexpr unsigned kListHasStrings = 64;

  explicit RibbonComboBox(std::uint32_t id = 0);
  ~RibbonComboBox() override;
  std::string ClassName() const override;
  void Copy(const RibbonControl& source, bool recursive) override;

  // Only picks from the list; no typing.
  void SetDropDownListStyle(bool listOnly);
  [[nodiscard]] bool IsDropDownListStyle() const;
  // Grey text shown while nothing is chosen.
  void SetEditHint(const std::wstring& hint);
  [[nodiscard]] const std::wstring& EditHint() const;
  void SetListStyle(unsigned style);
  [[nodiscard]] unsigned ListStyle() const;

  int AddString(const std::wstring& text);
  // A number carried by an item (0 when added); -1 for an index outside the list.
  void SetItemData(int index, std::intptr_t data);
  [[nodiscard]] std::intptr_t GetItemData(int index) const;
  // The first item whose text equals the text, ignoring case; -1 when none.
  [[nodiscard]] int FindStringExact(const std::wstring& text) const;
  // Nothing selected and the text in the edit field.
  void SetEditText(const std::wstring& text);
  void ResetContent();
  [[nodiscard]] int GetCount() const;
  [[nodiscard]] std::wstring GetItemText(int index) const;
  // -1 for none. Choosing an entry by hand sends the command.
  [[nodiscard]] int GetCurSel() const;
  void SetCurSel(int index);
  [[nodiscard]] std::wstring GetEditText() const;
  // The box of the widget (the caption stands left of it); null before it is placed.
  [[nodiscard]] QComboBox* Box() const;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
  void UpdateWidget() override;
  std::unique_ptr<RibbonControl> NewOfSameClass() const override;

 private:
  struct ComboImpl;
  std::unique_ptr<ComboImpl> combo_;
};

// A horizontal slider; moving it sends the command.
class RibbonScrollBar : public RibbonControl {
 public:
  explicit RibbonScrollBar(std::uint32_t id = 0);
  ~RibbonScrollBar() override;
  std::string ClassName() const override;
  void Copy(const RibbonControl& source, bool recursive) override;

  void SetRange(int minimum, int maximum);
  [[nodiscard]] int Minimum() const;
  [[nodiscard]] int Maximum() const;
  // Clamped to the range.
  void SetPos(int position);
  [[nodiscard]] int GetPos() const;
  // The bar's look: 7 a slider with a thumb, others a plain scroll bar.
  void SetBarStyle(int style);
  [[nodiscard]] int BarStyle() const;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
  void UpdateWidget() override;
  std::unique_ptr<RibbonControl> NewOfSameClass() const override;

 private:
  struct ScrollImpl;
  std::unique_ptr<ScrollImpl> scroll_;
};

// A check box; a click toggles it and sends the command.
class RibbonCheckBox : public RibbonControl {
 public:
  explicit RibbonCheckBox(std::uint32_t id = 0);
  std::string ClassName() const override;
  void Copy(const RibbonControl& source, bool recursive) override;
  void SetChecked(bool checked);
  [[nodiscard]] bool IsChecked() const;

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
  void UpdateWidget() override;
  std::unique_ptr<RibbonControl> NewOfSameClass() const override;

 private:
  bool checked_ = false;
};

// A label whose caption is markup. Read: <TextBlock TextAlignment='Left|Center|Right'>,
// <Italic>, <Bold>, <Run Foreground='Name|#RRGGBB'> and plain text; anything else shows as
// plain text.
class RibbonMarkupLabel : public RibbonControl {
 public:
  explicit RibbonMarkupLabel(std::uint32_t id = 0);
  std::string ClassName() const override;
  // The caption's markup as Qt rich text; the plain caption when it is not markup.
  [[nodiscard]] static QString ToRichText(const std::wstring& markup);

 protected:
  QWidget* MakeWidget(QWidget* parent) override;
  void UpdateWidget() override;
  std::unique_ptr<RibbonControl> NewOfSameClass() const override;
};

// ---- Groups and tabs ----

class RibbonGroup : public RibbonItem {
 public:
  RibbonGroup(RibbonBar& bar, std::uint32_t id);
  ~RibbonGroup() override;

  void SetVisible(bool visible) override;
  [[nodiscard]] bool IsVisible() const override;
  void SetEnabled(bool) override {}
  void SetButtonStyle(int) override {}

  [[nodiscard]] std::uint32_t Id() const;
  // From the string of the group id.
  [[nodiscard]] const std::wstring& Caption() const;
  void SetCaption(const std::wstring& caption);

  // Adds a control of the type under the id at the end; the new control, or null for a type
  // a group cannot make by itself (combo boxes, sliders and markup labels are made and added).
  RibbonControl* AddControl(RibbonControlType type, std::uint32_t id);
  // Adds a made control at the end and answers it.
  RibbonControl* Add(std::unique_ptr<RibbonControl> control);
  [[nodiscard]] int Count() const;
  [[nodiscard]] RibbonControl* Control(int index) const;
  [[nodiscard]] RibbonControl* Find(std::uint32_t id) const;

  // The image id of the button standing for the collapsed group, 0 for none; the button shows
  // the image under that id, else the one under the group's id.
  void SetIconId(std::uint32_t id);
  [[nodiscard]] std::uint32_t IconId() const;
  // Controls centred vertically in the group.
  void SetControlsCentering(bool centre);
  [[nodiscard]] bool ControlsCentering() const;
  // Collapsed into its button because the tab is too narrow.
  [[nodiscard]] bool IsCollapsed() const;
  // The collapsed group's popup: opens it below its button.
  void OpenCollapsedPopup();
  [[nodiscard]] bool IsCollapsedPopupOpen() const;
  void CloseCollapsedPopup();

  [[nodiscard]] RibbonBar& Bar() const;
  [[nodiscard]] QWidget* Widget() const;
  // The button of the collapsed group.
  [[nodiscard]] QWidget* CollapsedButton() const;

  // The bar lays the group out: whole or collapsed.
  void SetCollapsed(bool collapsed);
  // Width of the whole group and of its collapsed button.
  [[nodiscard]] int FullWidth() const;
  [[nodiscard]] int CollapsedWidth() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class RibbonTab : public RibbonItem {
 public:
  RibbonTab(RibbonBar& bar, const std::wstring& caption);
  ~RibbonTab() override;

  void SetVisible(bool visible) override;
  [[nodiscard]] bool IsVisible() const override;
  void SetEnabled(bool) override {}
  void SetButtonStyle(int) override {}

  [[nodiscard]] std::uint32_t Id() const;
  void SetId(std::uint32_t id);
  [[nodiscard]] const std::wstring& Caption() const;
  // Adds a group at the end; its caption is the string of the id.
  RibbonGroup* AddGroup(std::uint32_t id);
  [[nodiscard]] int Count() const;
  [[nodiscard]] RibbonGroup* Group(int index) const;
  [[nodiscard]] RibbonGroup* Find(std::uint32_t id) const;
  [[nodiscard]] QWidget* Widget() const;
  [[nodiscard]] RibbonBar& Bar() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The right-click menu of the bar: items by id, some hidden before it shows.
struct RibbonContextMenu {
  struct Item {
    std::uint32_t id = 0;  // 0 for a separator
    std::wstring text;
    bool visible = true;
  };
  // The control right-clicked; null over the bar itself.
  RibbonControl* control = nullptr;
  std::vector<Item> items;

  Item* Find(std::uint32_t id);
  void Hide(std::uint32_t id);
};

// ---- The bar ----

class RibbonBar : public Window {
 public:
  // Item ids of the bar's context menu.
  static constexpr std::uint32_t kMenuAddToQuickAccess = ids::commands::kAddToQuickAccess;
  static constexpr std::uint32_t kMenuRemoveFromQuickAccess = ids::commands::kRemoveFromQuickAccess;
  static constexpr std::uint32_t kMenuQuickAccessBelow = ids::commands::kQuickAccessBelow;
  static constexpr std::uint32_t kMenuCustomizeQuickAccess = ids::commands::kCustomizeQuickAccess;
  static constexpr std::uint32_t kMenuMinimize = ids::commands::kMinimizeRibbon;
  static constexpr std::uint32_t kMenuCustomizeRibbon = ids::commands::kCustomizeRibbon;

  // Key-tip levels.
  static constexpr int kKeyTipsNone = 0;
  static constexpr int kKeyTipsTabs = 1;
  static constexpr int kKeyTipsControls = 2;

  struct TooltipOptions {
    bool showTitleAndDescription = true;
    bool showImage = true;
    int margin = 2;
    int maxWidth = 500;
    int delayMs = 900;
    int fontHeight = 0;  // 0: the bar's font
  };

  // A bar at the top of the owner's window; commands go to the owner.
  explicit RibbonBar(Window& owner);
  ~RibbonBar() override;

  [[nodiscard]] Window& Owner() const;
  [[nodiscard]] RibbonImageManager& ImageManager() const;

  // ---- Tabs ----
  // Adds a tab at the end; null when the bar cannot take another (see SetMaxTabs).
  RibbonTab* AddTab(const std::wstring& caption);
  [[nodiscard]] int TabCount() const;
  [[nodiscard]] RibbonTab* Tab(int index) const;
  [[nodiscard]] RibbonTab* FindTab(std::uint32_t id) const;
  // The tab shown; the first visible one when the shown tab hides.
  [[nodiscard]] RibbonTab* SelectedTab() const;
  void SelectTab(RibbonTab* tab);
  // The control of the id on any tab, in a popup bar or on the quick access toolbar; null.
  [[nodiscard]] RibbonControl* FindControl(std::uint32_t id) const;

  // ---- System button, quick access toolbar ----
  // The button left of the tabs; clicking it opens the backstage set as its popup (the bar
  // then owns it) or sends the command.
  RibbonControl* AddSystemButton(std::uint32_t id);
  [[nodiscard]] RibbonControl* SystemButton() const;
  void SetSystemPopup(std::unique_ptr<Backstage> backstage);
  [[nodiscard]] Backstage* SystemPopup() const;
  RibbonControl* AddQuickAccess(std::uint32_t id);
  void RemoveQuickAccess(std::uint32_t id);
  void ClearQuickAccess();
  [[nodiscard]] std::vector<RibbonControl*> QuickAccessControls() const;
  void ShowQuickAccess(bool show);
  [[nodiscard]] bool IsQuickAccessVisible() const;

  // ---- Look ----
  // Touch mode: icons of 24 and 48 pixels (at 96 dots per inch) instead of 16 and 32.
  void SetTouchMode(bool touch);
  [[nodiscard]] bool IsTouchMode() const;
  // The icon widths on this screen (ScreenInfo's resolution, 96 under the offscreen platform).
  [[nodiscard]] int SmallIconWidth() const;
  [[nodiscard]] int LargeIconWidth() const;
  void SetFontHeight(int pixels);
  [[nodiscard]] int FontHeight() const;
  void SetTooltipOptions(const TooltipOptions& options);
  [[nodiscard]] const TooltipOptions& GetTooltipOptions() const;
  // The tooltip text of the control: title (caption without "&"), description, image.
  [[nodiscard]] QString TooltipHtml(const RibbonControl& control) const;
  // Shows the control's tooltip now (the hover timer does it after the delay).
  void ShowTooltip(RibbonControl& control);
  [[nodiscard]] bool IsTooltipShown() const;
  // Only the tab row shows; a click on a tab shows its groups as a popup.
  void SetMinimized(bool minimized);
  [[nodiscard]] bool IsMinimized() const;
  // Refuses further tabs above the count (-1 for no limit); tests use it.
  void SetMaxTabs(int count);
  // Lays the tab row and the shown tab's groups out for the bar's width, collapsing groups
  // from the right that do not fit.
  void RecalcLayout();
  // Asks the owner's update handlers for every control's enabled and checked state (not the
  // system button's: it opens the backstage).
  void UpdateControls();

  // ---- Popups, key tips, context menu ----
  void CloseAllPopups();
  [[nodiscard]] bool HasOpenPopup() const;
  [[nodiscard]] int KeyTipLevel() const;
  // Shows the key tips of the tabs (Alt), then of the chosen tab's controls.
  void ShowKeyTips();
  void HideKeyTips();
  // A key pressed while key tips show: picks the tab or runs the control; Escape steps back.
  bool PressKeyTip(wchar_t key);
  // The key tips shown now, by text.
  [[nodiscard]] std::vector<std::pair<std::wstring, RibbonItem*>> ShownKeyTips() const;
  // Builds the context menu for the control (null over the bar) and shows it at the point of
  // the bar; answers the menu as shown.
  RibbonContextMenu ShowContextMenu(RibbonControl* control, int x, int y);
  [[nodiscard]] bool IsContextMenuShown() const;

  // Every input message for the bar's widgets goes through this first; true swallows it.
  // Messages: paint, mouse, key and wheel as the window layer numbers them.
  virtual bool PreTranslateMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  // Whether the key may show key tips or run an accelerator through the bar.
  virtual int PreviewAccel(unsigned key);
  // Fills the context menu for the control; the default menu holds the bar's items.
  virtual void CreateContextMenu(RibbonContextMenu& menu);

  // Sends the command of a control to the owner.
  void SendCommand(std::uint32_t id);

 private:
  friend class RibbonGroup;
  friend class RibbonTab;
  friend class RibbonControl;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
