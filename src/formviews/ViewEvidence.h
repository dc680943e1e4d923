// The attachment view: the case view that shows one attachment of the open case. The metadata
// pane along the top is a form entry window with the attachment's metadata form; the image pane
// below is a legacy editor window with the attachment's picture drawing, shown only for images.
// It saves the picture as attached or with its annotations, opens and saves the attached file of
// other kinds, and follows the clicks of an icon strip of attachment icons it owns. The frame
// registers it as its editor kind 64 and hands it the attachment's Guid.
//
// Layout (client width W, the metadata pane's left and top edges kept): the metadata pane is W
// wide and W / 5 high, or, with a form of bounding rectangle B, 5 + W × height(B) / width(B)
// high; the image pane fills the rest below it.
#pragma once

#include <cstdint>
#include <string>

#include "editor/DravelinViewCommon.h"
#include "editor/DrawingEditWnd.h"
#include "formviews/WndFormEntry.h"
#include "fw/ui/CommandState.h"
#include "fw/ui/WindowMessages.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/MenuIds.h"

class kWndIcons;
class kWrkBk;

class CViewEvidence : public CDravelinViewCommon {
 public:
  // Child ids.
  static constexpr unsigned kImagePaneId = ids::controls::kEditor;
  static constexpr unsigned kMetadataPaneId = ids::controls::kFormWindow;
  // The editor kind the frame shows this view for.
  static constexpr int kEditorKind = 64;
  // Media kinds of the attachment shown (FileUtil::GetMediaKind, and 1 for image workbooks).
  static constexpr int kMediaImage = 1;
  // Workbook kinds (property 82) of attachments.
  static constexpr int kWorkbookImage = 10;
  static constexpr int kWorkbookFile = 11;
  static constexpr int kWorkbookOtherFile = 13;
  // The shape property of an icon naming the attachment it stands for.
  static constexpr std::uint16_t kPropIconAttachment = 2602;
  // Private messages.
  static constexpr unsigned kMsgRefresh = fw::ui::msg::kStartupPrompt;
  static constexpr unsigned kMsgIconStrip = fw::ui::msg::kIconStripNotice;
  static constexpr unsigned kMsgOpenAttachment = fw::ui::msg::kOpenAttachment;
  static constexpr unsigned kMsgSaveAttachment = fw::ui::msg::kSaveAttachment;
  static constexpr unsigned kMsgSaveImage = fw::ui::msg::kSaveAttachmentImage;
  // The strip's notices (wParam of kMsgIconStrip).
  static constexpr std::uintptr_t kStripLeftDown = 0;
  static constexpr std::uintptr_t kStripLeftUp = 1;
  static constexpr std::uintptr_t kStripRightDown = 2;
  static constexpr std::uintptr_t kStripRightUp = 3;
  static constexpr std::uintptr_t kStripDoubleClick = 4;
  // Commands.
  static constexpr unsigned kCmdSaveOriginal = ids::commands::kSaveOriginal;
  static constexpr unsigned kCmdSaveModified = ids::commands::kSaveModified;
  static constexpr unsigned kCmdOpenAttachment = ids::commands::kOpenAttachment;
  static constexpr unsigned kCmdSaveAttachment = ids::commands::kSaveAttachment;
  static constexpr unsigned kCmdOptions = ids::commands::kOptions;
  static constexpr unsigned kCmdZoomToWidth = ids::commands::kZoomToWidth;
  static constexpr unsigned kCmdZoomToFit = ids::commands::kZoomToFit;
  // The strip's right-button menu.
  static constexpr unsigned kMenuId = ids::menus::kAttachment;
  // The metadata forms of an attachment workbook, looked for in this order.
  static constexpr wchar_t kImageMetadata[] = L"Image Metadata";
  static constexpr wchar_t kAttachmentMetadata[] = L"Attachment Metadata";

  CViewEvidence(fw::ui::Window& frame, CaseViewFrame* caseFrame, unsigned paneId);
  ~CViewEvidence() override;

  // ---- The frame's view ----
  // While nothing is shown and this view is the frame's active one: the document's first
  // attachment.
  void OnUpdate(int hint) override;
  void ReleaseContent() override { OnRelease(); }
  void OnShown() override;
  fw::ui::Window* EditorWindow() override;
  // Shows the attachment with the Guid: nothing without an image pane, for an empty id, for the
  // id shown (also when its workbook was missing) or without a document.
  void ShowAttachment(const std::wstring& id) override;
  [[nodiscard]] std::wstring ShownAttachment() const override { return m_strAttachmentId; }
  [[nodiscard]] int MediaKind() const override { return m_nMediaKind; }
  // The drawing of the attachment's workbook named by the picture name; null when the document,
  // the workbook or the drawing is missing.
  kDrawing* PictureDrawing() override;
  void SetPictureName(const std::wstring& name) override { m_strPictureName = name; }
  kEventContext* FormContext() override;

  // ---- Its own ----
  // The attachment workbook of the id shown; null when none.
  [[nodiscard]] kWrkBk* AttachmentWorkbook() const;
  void RecalcLayout();
  // 1729 from an icon strip (lParam the strip): a left or right press shows the attachment of
  // the icon selected; a right release shows the menu.
  std::intptr_t OnIconStrip(std::uintptr_t notice, const kWndIcons* strip);
  // 1746: both panes let their drawings go; nothing is shown.
  void OnRelease();
  // 1779: the picture as attached (asAttached) or with its annotations, through its export.
  void OnSaveImage(bool asAttached);
  // 1776: the attached file opened with the desktop's program for it.
  void OnOpenAttachment();
  // 1777: the attached file written where the user chooses.
  void OnSaveAttachment();
  // A Tab pressed that reached the view is eaten, so the focus stays in the view.
  [[nodiscard]] bool PreTranslateMessage(unsigned message, std::uintptr_t wParam) const;

  [[nodiscard]] kWndFormEntry& MetadataPane() { return m_wndMetadata; }
  [[nodiscard]] kDrawingEditWnd& ImagePane() { return m_wndImage; }
  [[nodiscard]] bool MetadataPaneCreated() const { return metadataCreated_; }
  [[nodiscard]] bool ImagePaneCreated() const { return imageCreated_; }
  [[nodiscard]] int PreviousMediaKind() const { return m_nPrevMediaKind; }
  [[nodiscard]] const std::wstring& PictureName() const { return m_strPictureName; }
  // The metadata pane's rectangle in client pixels.
  [[nodiscard]] const fw::Rect& MetadataRect() const { return metadataRect_; }
  // The image pane's rectangle in client pixels, as last placed.
  [[nodiscard]] const fw::Rect& ImageRect() const { return imageRect_; }
  // The command's state as the view's update handlers give it.
  void UpdateCommand(unsigned id, fw::ui::CommandState& state) const;

 private:
  void OnCreate();
  // The metadata form of the workbook, built by the workbook when it has none; null when none.
  [[nodiscard]] kDrawing* MetadataForm(kWrkBk& workbook) const;
  void ShowImage(kWrkBk& workbook);
  void ShowMetadata(kWrkBk& workbook);
  // The window the focus is on, when it is one of the metadata pane's direct children.
  [[nodiscard]] bool FocusInMetadataEditor() const;
  void OnOptions();

  int m_nMediaKind = 0;
  int m_nPrevMediaKind = 0;
  kWndFormEntry m_wndMetadata;
  kDrawingEditWnd m_wndImage;
  std::wstring m_strAttachmentId;
  std::wstring m_strPictureName;
  bool metadataCreated_ = false;
  bool imageCreated_ = false;
  fw::Rect metadataRect_{};
  fw::Rect imageRect_{};
};
