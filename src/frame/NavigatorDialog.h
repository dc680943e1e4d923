// The case navigator docked beside the editor area: a "Forms" caption over the forms list (the
// case's forms with the diagrams and views each hosts), an "Attachments" caption over the
// attachments list, and the device tree of cameras that take a photo straight into the case. A
// click on an entry asks the frame to show it; when the frame switches by other means the pane
// selects the matching entry; files dropped on the attachments list become attachments. In
// symbol-set mode one symbols list fills the pane. The lists are icon strips showing the
// document's navigation scenes, whose items carry their meaning in properties 2601 to 2608 (and
// 87 on attachment icons).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud/WPDMgr.h"
#include "frame/FrameParts.h"
#include "fw/core/LogFont.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"
#include "resources/MenuIds.h"

class CCaption;
class CDlgRename;
class CDravelinDoc;
class CFrameCommon;
class CTreeCtrlAttachments;
class kDrawing;
class kShape;
class kWndIcons;
namespace fw {
class Brush;
}

class CNavigatorDialog : public CFrameNavigator {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kNavigator;
  static constexpr unsigned kTreeId = ids::controls::kNavDeviceTree;
  static constexpr unsigned kFormsCaptionId = ids::controls::kNavFormsCaption;
  static constexpr unsigned kAttachmentsCaptionId = ids::controls::kNavAttachmentsCaption;
  static constexpr unsigned kListId = ids::controls::kNavList;
  static constexpr int kCaptionHeight = 24;
  // Navigation scene modes.
  static constexpr int kModeForms = 1;
  static constexpr int kModeSymbols = 9;
  static constexpr int kModeAttachments = 10;
  // Item properties.
  static constexpr std::uint16_t kPropNavKind = 2601;
  static constexpr std::uint16_t kPropNavId = 2602;
  static constexpr std::uint16_t kPropNavName = 2603;
  static constexpr std::uint16_t kPropNavHostId = 2604;
  static constexpr std::uint16_t kPropNavHostName = 2605;
  static constexpr std::uint16_t kPropNavMenu = 2606;
  static constexpr std::uint16_t kPropNavLabel = 2607;
  static constexpr std::uint16_t kPropNavView = 2608;
  static constexpr std::uint16_t kPropEvidenceLinked = 87;
  // Menus of the entries and lists.
  static constexpr unsigned kMenuScene = ids::menus::kNavFormRows;
  static constexpr unsigned kMenuForms = ids::menus::kNavFormsetForm;
  static constexpr unsigned kMenuAttachments = ids::menus::kNavAttachments;
  static constexpr unsigned kMenuSymbol = ids::menus::kNavSymbol;
  // Drawing pictures: the forms caption's menu item.
  static constexpr unsigned kCmdCopyCasePicture = ids::commands::kCopyCasePicture;
  // Messages the pane handles and sends.
  static constexpr unsigned kMsgTreeSelect = 1879;
  static constexpr unsigned kMsgCapturedImage = 1881;
  static constexpr unsigned kMsgListEvent = 1729;
  static constexpr unsigned kMsgAttachmentsRebuilt = 1889;
  static constexpr unsigned kMsgEvidenceRebuilt = 1890;
  static constexpr unsigned kMsgEvidenceLinkChanged = 1767;
  static constexpr unsigned kMsgEvidenceLinksChanged = 1771;
  static constexpr unsigned kCmdAddAttachment = ids::commands::kAddAttachment;
  static constexpr unsigned kCmdMoveUp = ids::commands::kAttachmentMoveUp;
  static constexpr unsigned kCmdMoveDown = ids::commands::kAttachmentMoveDown;
  static constexpr unsigned kCmdMoveToTop = ids::commands::kAttachmentMoveToTop;
  static constexpr unsigned kCmdMoveToBottom = ids::commands::kAttachmentMoveToBottom;
  static constexpr unsigned kCmdDeleteAttachment = ids::commands::kAttachmentDelete;
  static constexpr unsigned kCmdRenameAttachment = ids::commands::kAttachmentRename;
  static constexpr unsigned kCmdSwallowed = ids::commands::kNavSwallowed;
  // Attach modes of the device tree's selection.
  static constexpr int kAttachRoot = 0;
  static constexpr int kAttachBrowse = 1;
  static constexpr int kAttachDevice = 2;
  static constexpr int kAttachNone = 3;

  // Where the pane's scenes come from: the document's navigation scenes unless a test puts its
  // own in place (empty: the document's).
  using SceneSource =
      std::function<std::unique_ptr<kDrawing>(CDravelinDoc& doc, int mode, const fw::LogFont&)>;
  static void SetSceneSource(SceneSource source);
  // The device manager the pane asks (null: the application's).
  static void SetDeviceManager(CWPDMgr* manager);

  explicit CNavigatorDialog(CFrameCommon& frame);
  ~CNavigatorDialog() override;

  // Makes the children from the template; false when the template cannot be loaded.
  bool Create(unsigned templateId = kTemplateId);

  void RefreshNavigator() override;
  void RefreshFormsList() override;
  void RefreshNavigatorAttachments(bool keep) override;
  void RefreshSymbolsList();
  void SyncSelection(bool rebuild) override;
  void SelectAttachmentItem(const std::wstring& id) override;
  void RecalcLayout() override;
  void SelectFormsItem(int kind, const std::wstring& id, const std::wstring& hostId, int view);
  void SelectSymbolItem(const std::wstring& id);
  // The first item of the kind and id in the list that shows that kind; null when none.
  [[nodiscard]] kShape* FindNavItem(int kind, const std::wstring& id) const;

  // The move commands (40030 up, 40031 down, 40032 to top, 40033 to bottom) that apply to the
  // active attachment within its type's order (images, then other documents).
  [[nodiscard]] bool AttachmentMoveApplies(unsigned command) const;
  // Moves the active attachment in its type's order by the amount (-1, +1, to the first or the
  // last place).
  void MoveAttachment(int amount);
  // Deletes the active attachment once the frame shows another node (its neighbour, else the
  // frame's automatic choice).
  void OnAttachmentDelete();
  // Evidence markers (property 87) of one attachment's icon, which marks the case modified, and
  // of every icon, which does not.
  void OnEvidenceLinkChanged(const std::wstring& guid);
  void OnEvidenceLinksChanged();

  void RefreshDeviceTree();
  // Acts on the device tree's selection; the capture's result (0 when none started).
  int OnTreeSelect();
  // Files dropped on the attachments list, each offered to the frame as a new attachment.
  void OnFilesDropped(const std::vector<std::wstring>& paths);
  // The active case as one clipboard data object of its picture, link and case (the server
  // item's); false without a case or when the clipboard refused it.
  bool CopyCaseAsPicture();
  // The forms caption's context menu at the screen point.
  void OnFormsCaptionMenu(fw::Point screen);

  // ---- The case's structure (NavigatorStructure.cpp) ----
  // Each works on the frame's active node. A new name for the form, diagram, symbol or
  // attachment through the rename dialog beside its entry.
  void OnRename();
  void OnItemClone();
  // An empty occurrence of the row hosting the active diagram.
  void OnItemInsert();
  void OnItemDelete();
  // By -1, +1, to the top (-32767) or the bottom (+32767).
  void MoveScene(int amount);
  // The case-XML GUID (114) and ignore mark of the active form.
  void OnClearGuid();
  void OnCreateGuid();
  void OnIgnoreInXml(bool ignore);
  // The view message to the frame for the active diagram; view -1 is the active view.
  void SendViewMessage(unsigned message, int view);
  // The symbols list's commands: 0 delete, 1 clone, 2 make the icon, 3 copy it, 4 paste it.
  void OnSymbolCommand(int command);
  // Scenes of another file appended, those the user ticks.
  void OnAppendScenebook();
  // How the rename dialog runs and which file the append asks for (empty: the real ones).
  using RenameRunner = std::function<int(CDlgRename& dialog)>;
  static void SetRenameRunner(RenameRunner runner);
  using FilePrompt = std::function<bool(std::wstring& path)>;
  static void SetScenebookPrompt(FilePrompt prompt);
  // A photo the device manager transferred to the path.
  void OnCapturedNewImage(const std::wstring& path);

  [[nodiscard]] kWndIcons* FormsList() const { return forms_.get(); }
  [[nodiscard]] kWndIcons* AttachmentsList() const { return attachments_.get(); }
  [[nodiscard]] kWndIcons* SymbolsList() const { return symbols_.get(); }
  [[nodiscard]] CCaption* FormsCaption() const { return formsCaption_.get(); }
  [[nodiscard]] CCaption* AttachmentsCaption() const { return attachmentsCaption_.get(); }
  [[nodiscard]] CTreeCtrlAttachments* DeviceTree() const { return tree_.get(); }
  [[nodiscard]] int DeviceCount() const { return deviceCount_; }
  [[nodiscard]] int AttachMode() const { return attachMode_; }
  [[nodiscard]] const fw::LogFont& LabelFont() const { return labelFont_; }
  [[nodiscard]] static int CellWidth();
  // The device tree's height: six items and a horizontal bar.
  [[nodiscard]] int TreeHeight() const;

 private:
  class TreeAdapter;
  [[nodiscard]] CDravelinDoc* GetCaseDocument() const;
  [[nodiscard]] bool SymbolSetMode() const;
  [[nodiscard]] bool FormEditingMode() const;
  [[nodiscard]] CWPDMgr* Devices() const;
  std::unique_ptr<kDrawing> BuildScene(CDravelinDoc& doc, int mode);
  void RebuildList(kWndIcons* list, std::unique_ptr<kDrawing>& scene, int mode);
  void AttachScene(kWndIcons& list, kDrawing& scene, bool dropsAllowed);
  [[nodiscard]] static bool DropsWanted(int sceneType);
  void OnListEvent(std::uintptr_t event, std::intptr_t list);
  void OnFormsListEvent(std::uintptr_t event);
  void OnAttachmentsListEvent(std::uintptr_t event);
  void OnSymbolsListEvent(std::uintptr_t event);
  void ActivateNode(int kind, const std::wstring& id, const std::wstring& name, int view,
                    const std::wstring& hostId, const std::wstring& hostName);
  // The list's selected item; null when none.
  [[nodiscard]] static kShape* SelectedItem(const kWndIcons* list);
  void SelectAndShow(kWndIcons& list, kShape& item, int extraAbove);
  [[nodiscard]] static int ContentHeight(const kWndIcons* list);
  void InstallCommands();
  void InstallStructureCommands();
  void MoveFormScene(int amount);
  // The rectangle beside which the rename dialog opens for the entry; none without one.
  [[nodiscard]] std::optional<fw::Rect> RenameAnchor(int kind, const std::wstring& id) const;
  // The attachment GUIDs that an evidence link of a diagram refers to.
  [[nodiscard]] std::vector<std::wstring> LinkedAttachments() const;

  CFrameCommon& frame_;
  std::unique_ptr<kWndIcons> forms_;
  std::unique_ptr<kWndIcons> attachments_;
  std::unique_ptr<kWndIcons> symbols_;
  std::unique_ptr<CCaption> formsCaption_;
  std::unique_ptr<CCaption> attachmentsCaption_;
  std::unique_ptr<CTreeCtrlAttachments> tree_;
  std::unique_ptr<TreeAdapter> treeAdapter_;
  std::shared_ptr<const fw::Brush> white_;
  std::unique_ptr<kDrawing> formsScene_;
  std::unique_ptr<kDrawing> attachmentsScene_;
  std::unique_ptr<kDrawing> symbolsScene_;
  fw::LogFont labelFont_{};
  std::uintptr_t selectedTreeItem_ = 0;
  WPDDeviceMap deviceMap_;
  int deviceCount_ = 0;
  bool clickPending_ = false;
  bool suppressCapture_ = false;
  bool clearingTree_ = false;
  int attachMode_ = kAttachNone;
};
