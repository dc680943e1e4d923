// The attachment view: its two panes and their layout, showing an attachment (media kind, picture
// drawing, metadata form), the icon strip's clicks and menu, saving the picture, opening and
// saving the attached file, and letting the attachment go.
#include "formviews/ViewEvidence.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

#include "document/DravelinDoc.h"
#include "editor/WndIcons.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/Menu.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/VirtualKeys.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "shapes/picture/Image.h"

namespace {

namespace msg = fw::ui::msg;
namespace vk = fw::ui::vk;

// Shows one attachment at a time in two panes, the metadata form on top and the picture below it.
// A click in the icon strip, or OnUpdate when nothing is chosen yet, passes an attachment's GUID
// to ShowAttachment, which finds the workbook, settles the media kind, fills the panes and ends
// with RecalcLayout. The save, open and options commands then work on the state this leaves: the
// attachment id, the picture's name, the media kind and the drawings held by the panes. The two
// created flags tell which panes may be used.
constexpr const char* kScope = "CViewEvidence";
constexpr wchar_t kFormEntryLayer[] = L"Form Entry";
constexpr wchar_t kImageLayer[] = L"Image";

// The layer shapes of the drawing, first layer first.
kLayer* FirstLayer(kDrawing& drawing) {
  for (const auto& member : drawing.Layers().Members()) {
    // Members that are not layers answer null here and are passed over.
    if (kLayer* layer = member->Qry_AsLayer()) return layer;
  }
  return nullptr;
}

}  // namespace

// Messages and menu commands are two ways into the same methods, so a change to one of those
// methods affects both. The panes are created last, by OnCreate, when the handlers are already in
// place.
CViewEvidence::CViewEvidence(fw::ui::Window& frame, CaseViewFrame* caseFrame, unsigned paneId)
    : CDravelinViewCommon(frame, caseFrame, paneId, L"CViewEvidence"),
      m_wndMetadata(this),
      m_wndImage(this) {
  PaintButtonFaceBehindChildren();
  SetMessageHandler(msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    // Sizes that arrive before OnShown are ignored, as OnShown does the first layout itself. A
    // minimised view keeps its last layout.
    if (m_bInitialized && (Widget() == nullptr || !Widget()->isMinimized())) RecalcLayout();
    return 0;
  });
  SetMessageHandler(kMsgRefresh, [](std::uintptr_t, std::intptr_t) { return 0; });
  SetMessageHandler(kMsgIconStrip, [this](std::uintptr_t notice, std::intptr_t strip) {
    return OnIconStrip(notice, fw::ui::Borrowed<const kWndIcons>(strip));
  });
  SetMessageHandler(kMsgReleaseContent, [this](std::uintptr_t, std::intptr_t) {
    OnRelease();
    return 0;
  });
  SetMessageHandler(kMsgOpenAttachment, [this](std::uintptr_t, std::intptr_t) {
    OnOpenAttachment();
    return 0;
  });
  SetMessageHandler(kMsgSaveAttachment, [this](std::uintptr_t, std::intptr_t) {
    OnSaveAttachment();
    return 0;
  });
  SetMessageHandler(kMsgSaveImage, [this](std::uintptr_t wParam, std::intptr_t) {
    // A wParam of 1 saves the original picture, any other value the modified one.
    OnSaveImage(wParam == 1);
    return 0;
  });
  // A Tab that reaches the view is eaten; other keys go nowhere from here either.
  SetMessageHandler(msg::kKeyDown, [this](std::uintptr_t key, std::intptr_t) {
    return PreTranslateMessage(msg::kKeyDown, key) ? 1 : 0;
  });

  fw::ui::CommandRouter& commands = Commands();
  commands.On(kCmdSaveOriginal, [this](unsigned) { OnSaveImage(true); });
  commands.On(kCmdSaveModified, [this](unsigned) { OnSaveImage(false); });
  commands.On(kCmdOpenAttachment, [this](unsigned) { OnOpenAttachment(); });
  commands.On(kCmdSaveAttachment, [this](unsigned) { OnSaveAttachment(); });
  commands.OnUpdateRange(
      kCmdSaveOriginal, kCmdSaveAttachment,
      [this](unsigned id, fw::ui::CommandState& state) { UpdateCommand(id, state); });
  commands.On(kCmdOptions, [this](unsigned) { OnOptions(); });
  // Commands go to the metadata pane while one of its editors has the focus, else to the image
  // pane, then to the view.
  SetCommandTarget([this]() -> fw::ui::Window* {
    if (metadataCreated_ && FocusInMetadataEditor()) return &m_wndMetadata;
    return imageCreated_ ? &m_wndImage : nullptr;
  });
  OnCreate();
}

// The command target goes first because its function reads the panes and their flags. The panes
// then let go of their drawings while both are still whole objects.
CViewEvidence::~CViewEvidence() {
  SetCommandTarget(nullptr);
  if (imageCreated_) m_wndImage.ClearDrawing();
  if (metadataCreated_) m_wndMetadata.DetachForm();
}

void CViewEvidence::OnCreate() {
  const fw::Rect client = ClientRect();
  // The layout gives the metadata pane its height; until then a fifth of the width.
  metadataRect_ = fw::Rect{0, 0, client.right, client.right / 5};
  if (!m_wndMetadata.Create(metadataRect_, kMetadataPaneId)) {
    KLOG(Log::kErr, kScope, "The metadata window could not be created");
  } else {
    metadataCreated_ = true;
    m_wndMetadata.Show();
  }
  imageRect_ =
      fw::Rect{0, 0, std::max(0, client.right - fw::ui::ScrollBar::SystemScrollBarWidth() - 1),
               std::max(0, client.bottom - fw::ui::ScrollBar::SystemScrollBarHeight() - 1)};
  // The image pane is made only when the metadata pane exists. A failure is logged and leaves its
  // flag false; without the image pane ShowAttachment does nothing at all.
  if (metadataCreated_) {
    if (m_wndImage.Create(imageRect_, kImagePaneId)) {
      imageCreated_ = true;
      m_wndImage.Show();
    } else {
      KLOG(Log::kErr, kScope, "The image window could not be created");
    }
  }
}

// ---- Lookups ----

kWrkBk* CViewEvidence::AttachmentWorkbook() const {
  CDravelinDoc* document = GetDravelinDoc();
  if (document == nullptr || m_strAttachmentId.empty()) return nullptr;
  kWrkBk* found = nullptr;
  if (!document->Attachments().FindByProperty(kWrkBk::kPropGuid, m_strAttachmentId, found))
    return nullptr;
  return found;
}

kDrawing* CViewEvidence::PictureDrawing() {
  kWrkBk* workbook = AttachmentWorkbook();
  return workbook != nullptr ? workbook->FindSceneByName(m_strPictureName) : nullptr;
}

kEventContext* CViewEvidence::FormContext() {
  return metadataCreated_ && m_wndMetadata.Drawing() != nullptr ? &m_wndMetadata.Context()
                                                                : nullptr;
}

// The image pane comes first while a picture is shown, otherwise the metadata pane; null when the
// chosen pane was never made.
fw::ui::Window* CViewEvidence::EditorWindow() {
  if (imageCreated_ && m_nMediaKind == kMediaImage) return &m_wndImage;
  return metadataCreated_ ? &m_wndMetadata : nullptr;
}

bool CViewEvidence::FocusInMetadataEditor() const {
  const QWidget* focus = QApplication::focusWidget();
  const QWidget* pane = m_wndMetadata.Widget();
  // Only direct children of the pane's widget count as its editors.
  return focus != nullptr && pane != nullptr && focus->parentWidget() == pane;
}

// ---- The frame's view ----

void CViewEvidence::OnShown() {
  // Set before the layout, so that size messages from here on are acted on.
  m_bInitialized = true;
  RecalcLayout();
  if (GetDravelinDoc() != nullptr) ReportActive(true);
}

void CViewEvidence::OnUpdate(int /*hint*/) {
  // An attachment already chosen is kept whatever the update was. Otherwise the first one is
  // shown, but only while this view is the active one, so a hidden view does not load anything.
  if (!m_strAttachmentId.empty()) return;
  CaseViewFrame* frame = Frame();
  CDravelinDoc* document = GetDravelinDoc();
  if (frame == nullptr || frame->ActiveView() != this || document == nullptr) return;
  if (document->Attachments().IsEmpty()) return;
  ShowAttachment(document->Attachments().At(0)->Qry_Property(kWrkBk::kPropGuid));
}

// ---- Showing an attachment ----

void CViewEvidence::ShowAttachment(const std::wstring& id) {
  if (!imageCreated_ || id.empty() || id == m_strAttachmentId) return;
  CDravelinDoc* document = GetDravelinDoc();
  if (document == nullptr) return;
  // Stored before the workbook is looked for: asking again for a missing one does nothing.
  m_strAttachmentId = id;
  kWrkBk* workbook = AttachmentWorkbook();
  if (workbook == nullptr) return;

  // The old kind has to be saved before it is overwritten, because the test below hides the image
  // pane when the view moves from a picture to something else.
  m_nPrevMediaKind = m_nMediaKind;
  // A first answer, taken from the name. The workbook's scene type has the last word: an image
  // workbook counts as a picture below whatever its name says.
  m_nMediaKind = FileUtil::GetMediaKind(workbook->Qry_Property(kWrkBk::kPropName));
  m_wndImage.SetWheelDisabled(false);
  const std::int32_t kind = workbook->Qry_PropertyInt(kWrkBk::kPropSceneType);
  if (m_nMediaKind != m_nPrevMediaKind && m_nPrevMediaKind == kMediaImage) m_wndImage.Hide();
  // Both panes are handed the address of the document pointer, so without it neither can be
  // filled.
  if (DocumentCell() == nullptr) return;

  if (kind == kWorkbookImage) {
    m_nMediaKind = kMediaImage;
    ShowImage(*workbook);
  } else if (kind == kWorkbookFile || kind == kWorkbookOtherFile) {
    // The picture of an image shown before goes with the pane: the layout would show it again,
    // and saving the picture would save that one.
    m_wndImage.ClearDrawing();
    m_wndImage.Hide();
    m_strPictureName.clear();
  }
  ShowMetadata(*workbook);
  KLOG(Log::kInf, kScope,
       "Attachment shown: " << fw::WideToUtf8(workbook->Qry_Property(kWrkBk::kPropName))
                            << " (media kind " << m_nMediaKind << ")");
  // Must come last: the layout reads the bounds of the form and asks the image pane whether it has
  // a drawing, and both were set just above.
  RecalcLayout();
}

void CViewEvidence::ShowImage(kWrkBk& workbook) {
  m_wndImage.Show();
  kDrawing* first = workbook.Qry_SceneAt(0);
  if (first == nullptr) {
    // Nothing to show: not the picture of the attachment shown before either.
    m_wndImage.ClearDrawing();
    m_strPictureName.clear();
    return;
  }
  CDravelinDoc* document = GetDravelinDoc();
  // The pane receives the address of the document pointer, not the pointer itself; const is cast
  // away so that the address fits the void* parameter.
  m_wndImage.SetDrawing(document, m_strAttachmentId, first->Qry_Id(),
                        static_cast<void*>(const_cast<CDravelinDoc**>(DocumentCell())));
  // PictureDrawing searches by this name, so it has to be stored before the call that follows.
  m_strPictureName = first->GetName();
  if (kDrawing* picture = PictureDrawing()) {
    if (kLayer* layer = FirstLayer(*picture))
      picture->ActivateLayer(layer->GetName(), &m_wndImage.Context());
  }
  if (m_wndImage.Dc().grayInactiveLayers != 0) m_wndImage.Invalidate();
  m_wndImage.SetFocus();
  // The properties bar serves the picture through the image pane; its panel goes.
  if (CaseViewFrame* frame = Frame())
    frame->ServeAttachmentInPropertiesBar(document, m_strAttachmentId, m_wndImage);
  m_wndImage.SendMessage(kMsgRefresh, 0, 0);
  m_wndImage.Show();
}

// Tries the image form first, then the general attachment form, and builds one only when the
// workbook has neither. The result can still be null, which ShowMetadata handles.
kDrawing* CViewEvidence::MetadataForm(kWrkBk& workbook) const {
  if (kDrawing* form = workbook.FindSceneByName(kImageMetadata)) return form;
  if (kDrawing* form = workbook.FindSceneByName(kAttachmentMetadata)) return form;
  return workbook.BuildAttachmentMetadata(GetDravelinDoc());
}

void CViewEvidence::ShowMetadata(kWrkBk& workbook) {
  if (!metadataCreated_) return;
  kDrawing* form = MetadataForm(workbook);
  if (form == nullptr) {
    // The form of the attachment shown before is no form of this one.
    if (m_wndMetadata.Drawing() != nullptr) m_wndMetadata.DetachForm();
    return;
  }
  CDravelinDoc* document = GetDravelinDoc();
  // The rows are brought up to date before the form is attached, so the pane starts with current
  // values.
  workbook.RefreshFormRows(document);
  static_cast<void>(
      m_wndMetadata.AttachForm(document, m_strAttachmentId, form->Qry_Id(), false,
                               static_cast<void*>(const_cast<CDravelinDoc**>(DocumentCell()))));
  form->ActivateLayer(kFormEntryLayer, &m_wndMetadata.Context());
  m_wndMetadata.Invalidate();
  // Sent once the form is attached and its entry layer is active, since the editor to start
  // belongs to that layer.
  m_wndMetadata.SendMessage(msg::kFormActivateEditor, 0, 0);
}

// ---- Layout ----

void CViewEvidence::RecalcLayout() {
  const fw::Rect c = ClientRect();
  int bottom = 0;
  if (metadataCreated_) {
    const fw::Rect r = metadataRect_;
    // Without a form of measurable size the pane is a fifth as high as it is wide: 1000 pixels
    // wide gives 200.
    fw::Rect n{r.left, r.top, c.right, r.top + (c.right - r.left) / 5};
    const kDrawing* form = m_wndMetadata.Drawing();
    if (form != nullptr) {
      const LRect b = form->Qry_BoundRect();
      // In the drawing's coordinates top is the larger value, so the height is top minus bottom.
      const double h = static_cast<double>(b.top) - static_cast<double>(b.bottom);
      const double w = static_cast<double>(b.right) - static_cast<double>(b.left);
      if (h > 0 && w > 0)
        n.bottom = r.top + 5 + static_cast<int>(std::trunc((c.right - r.left) / (w / h)));
    }
    // An unchanged rectangle skips the move and the zoom to width.
    if (!(n == r)) {
      metadataRect_ = n;
      m_wndMetadata.Move(n.left, n.top, std::max(0, n.Width()), std::max(0, n.Height()));
      if (form != nullptr && m_nMediaKind == kMediaImage)
        m_wndMetadata.PostMessage(msg::kCommand, kCmdZoomToWidth, 0);
    }
    bottom = metadataRect_.bottom;
  }
  if (imageCreated_ && m_wndImage.Drawing() != nullptr) {
    // The picture takes what the form leaves. When the form is higher than the client area, say
    // 255 against 200, the height becomes 0 and not negative.
    imageRect_ = fw::Rect{0, bottom, c.right, std::max(bottom, c.bottom)};
    m_wndImage.Move(0, bottom, c.right, std::max(0, c.bottom - bottom));
    if (QWidget* widget = m_wndImage.Widget()) widget->raise();
    m_wndImage.Show();
  }
  // The zoom depends on the size of a pane, so it is asked for after both have been moved.
  if (metadataCreated_) m_wndMetadata.PostMessage(msg::kCommand, kCmdZoomToFit, 0);
  if (imageCreated_ && m_nMediaKind == kMediaImage)
    m_wndImage.PostMessage(msg::kCommand, kCmdZoomToFit, 0);
}

// ---- The icon strip ----

std::intptr_t CViewEvidence::OnIconStrip(std::uintptr_t notice, const kWndIcons* strip) {
  // The right button also selects on the way down, so the menu that opens on its release acts on
  // the attachment under the mouse.
  if ((notice == kStripLeftDown || notice == kStripRightDown) && strip != nullptr) {
    kDrawing* icons = strip->Drawing();
    std::vector<std::uint32_t> ids;
    if (icons == nullptr || !icons->Qry_CollectIds(ids)) return 0;
    const ShapeIdPath path(ids.begin(), ids.end());
    // The ids form a path through nested shapes, followed here over its full length. A click that
    // hits no shape, or one without an attachment id, changes nothing.
    const kShape* icon = icons->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
    const std::wstring id = icon != nullptr ? icon->Qry_Property(kPropIconAttachment) : L"";
    if (!id.empty()) ShowAttachment(id);
  } else if (notice == kStripRightUp) {
    const std::unique_ptr<fw::ui::Menu> menu = fw::ui::Menu::Load(kMenuId);
    // Popup 0 is taken only after the menu has loaded and is known to have one.
    if (menu && menu->PopupCount() > 0)
      static_cast<void>(menu->TrackPopup(0, *this, fw::ui::Window::CursorScreenPos()));
  }
  return 0;
}

// ---- Commands ----

void CViewEvidence::UpdateCommand(unsigned id, fw::ui::CommandState& state) const {
  const bool image = m_nMediaKind == kMediaImage;
  // The two pairs exclude each other: a picture can be saved as an image, anything else can be
  // opened or saved as a file. Other ids in the registered range keep the state they came with.
  switch (id) {
    case kCmdSaveOriginal:
    case kCmdSaveModified:
      state.enabled = image;
      break;
    case kCmdOpenAttachment:
    case kCmdSaveAttachment:
      state.enabled = !image;
      break;
    default:
      break;
  }
}

void CViewEvidence::OnSaveImage(bool asAttached) {
  kDrawing* drawing = imageCreated_ ? m_wndImage.Drawing() : nullptr;
  CDravelinDoc* document = GetDravelinDoc();
  if (drawing == nullptr || document == nullptr) return;
  kLayer* layer = drawing->FindLayerByName(kImageLayer);
  if (layer == nullptr) return;
  kImage* picture = nullptr;
  for (const auto& shape : layer->Manager().Members()) {
    // The layer may hold other shapes too; the first one that is an image is saved.
    picture = dynamic_cast<kImage*>(shape.get());
    if (picture != nullptr) break;
  }
  if (picture == nullptr) return;
  // An image without a file name takes the name of its drawing before the export. This changes the
  // shape itself, not just the exported file.
  if (picture->Qry_Property(kImage::kPropFile).empty())
    picture->SetProperty(kImage::kPropFile, drawing->GetName());
  // The flag is turned round: ExportToFile takes true for the modified picture, this method takes
  // true for the original.
  static_cast<void>(picture->ExportToFile(!asAttached, document, *drawing));
}

void CViewEvidence::OnOpenAttachment() {
  CDravelinDoc* document = GetDravelinDoc();
  if (document == nullptr || m_strAttachmentId.empty()) return;
  if (!document->Attachments().OpenAttachmentFile(document, m_strAttachmentId))
    KLOG(Log::kInf, kScope, "The attachment has no file to open");
}

void CViewEvidence::OnSaveAttachment() {
  kWrkBk* workbook = AttachmentWorkbook();
  auto* wrapped =
      workbook != nullptr ? dynamic_cast<kStrmWrapDrawing*>(workbook->Qry_SceneAt(0)) : nullptr;
  if (wrapped == nullptr) return;
  std::wstring target;
  static_cast<void>(wrapped->ExtractToFile(GetDravelinDoc(), false, target));
}

void CViewEvidence::OnOptions() {
  // The picture's settings take precedence; those of the form open only when the image pane holds
  // no drawing.
  if (imageCreated_ && m_wndImage.Drawing() != nullptr) {
    if (kDrawing* picture = PictureDrawing()) OpenDrawingSettings(*picture);
  } else if (metadataCreated_ && m_wndMetadata.Drawing() != nullptr) {
    OpenDrawingSettings(*m_wndMetadata.Drawing());
  }
}

bool CViewEvidence::PreTranslateMessage(unsigned message, std::uintptr_t wParam) const {
  return message == msg::kKeyDown && wParam == vk::kTab;
}

// ---- Letting the attachment go ----

void CViewEvidence::OnRelease() {
  if (imageCreated_) m_wndImage.ClearDrawing();
  if (metadataCreated_) m_wndMetadata.DetachForm();
  // With the id empty, ShowAttachment accepts the same attachment again and OnUpdate may choose
  // the first one. If it were kept, the panes would stay blank for that attachment.
  m_strAttachmentId.clear();
  m_strPictureName.clear();
}
