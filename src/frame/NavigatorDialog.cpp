// The case navigator: its lists over the document's navigation scenes, their layout, the
// selection that follows the frame, the device tree and the photos a camera sends.
#include "frame/NavigatorDialog.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <map>

#include "app/AppCommon.h"
#include "cloud/WPDDeviceMonitor.h"
#include "document/DravelinDoc.h"
#include "document/ole/DravelinOleServerItem.h"
#include "editor/WndIcons.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "frame/Caption.h"
#include "frame/FrameCommon.h"
#include "frame/FrameMessages.h"
#include "frame/TreeCtrlAttachments.h"
#include "fw/core/StringTable.h"
#include "fw/draw/Brush.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/CommandRouter.h"
#include "fw/ui/CommandState.h"
#include "fw/ui/Menu.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/PopupMenu.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/WindowMessages.h"
#include "fw/ui/WindowHandles.h"
#include "model/cmd/EditorServices.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ScreenMetrics.h"

namespace {

// A function-local static exists from its first use, so the source can be set at any point of the
// start-up. It is shared by all navigators.
CNavigatorDialog::SceneSource& TheSceneSource() {
  static CNavigatorDialog::SceneSource source;
  return source;
}

CWPDMgr*& TheDeviceManager() {
  static CWPDMgr* manager = nullptr;
  return manager;
}

constexpr int kDocTypeFormset = 1;
constexpr int kDocTypeCaseWithForms = 7;
// Scene types of attachments.
constexpr int kAttachmentImages = 10;
constexpr int kAttachmentDocuments = 11;

// Asks the current style through a temporary widget, so the application object must already exist
// when this is called.
int ScrollBarExtent() { return QWidget().style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// The first layer of a scene; null without one.
kLayer* FirstLayer(kDrawing* scene) {
  if (scene == nullptr || scene->Layers().GetCount() == 0) return nullptr;
  // Null also when the first member is some other shape than a layer, so callers need just one
  // null check.
  return dynamic_cast<kLayer*>(scene->Layers().Members().front().get());
}

// The device with the id made current; one that already is stays as it is, open, rather than
// being opened a second time.
WPDDevicePtr CurrentOrOpen(CWPDMgr& devices, const std::wstring& id) {
  WPDDevicePtr current = devices.CurrentDevice();
  if (current && current->Id() == id) return current;
  return devices.GetDeviceForIdAndSet(id);
}

int ViewOf(const kShape& item) { return item.Qry_PropertyInt(CNavigatorDialog::kPropNavView); }

}  // namespace

// The device tree as the device manager fills it.
class CNavigatorDialog::TreeAdapter final : public WPDTree {
 public:
  // Keeps a reference only: the tree control must exist before the adapter is made and stay for as
  // long as it is used.
  explicit TreeAdapter(CTreeCtrlAttachments& tree) : tree_(tree) {}
  bool HasWindow() const override { return true; }
  WPDTreeItem InsertItem(const std::wstring& text, WPDTreeItem parent) override {
    return tree_.InsertItem(text, parent);
  }

 private:
  CTreeCtrlAttachments& tree_;
};

// Takes effect at the next rebuild of a list; an empty source gives the scene building back to the
// document.
void CNavigatorDialog::SetSceneSource(SceneSource source) { TheSceneSource() = std::move(source); }
void CNavigatorDialog::SetDeviceManager(CWPDMgr* manager) { TheDeviceManager() = manager; }

CNavigatorDialog::CNavigatorDialog(CFrameCommon& frame)
    : CFrameNavigator(&frame), frame_(frame), white_(fw::Brush::StockWhite()) {}

CNavigatorDialog::~CNavigatorDialog() {
  // Done while the window still has its handle, so that no device notice is directed at a window
  // that is gone.
  WPDUtil::UnregisterForDeviceNotifications(fw::ui::WindowHandles::Of(*this));
  for (kWndIcons* list : {forms_.get(), attachments_.get(), symbols_.get()}) {
    // The lists point at scenes this object owns. Detaching them first makes the order in which
    // the members are then destroyed irrelevant.
    if (list != nullptr) (void)list->DetachDrawing();
  }
}

// With a scroll bar 17 pixels wide this is 100 + 34 / 3 = 111, the division being whole.
int CNavigatorDialog::CellWidth() { return 100 + 2 * ScrollBarExtent() / 3; }

int CNavigatorDialog::TreeHeight() const {
  const int item = tree_ ? QFontMetrics(tree_->Widget()->font()).height() + 4 : 0;
  // Room for six rows and a horizontal scroll bar: a font 16 pixels high gives rows of 20, and
  // with a bar of 17 the height is 137.
  return 6 * item + ScrollBarExtent();
}

// Builds the child windows, then the message handlers and commands, then fills the tree and lists.
// Without the template it returns false before making anything, and the members stay null; other
// methods therefore check them.
bool CNavigatorDialog::Create(unsigned templateId) {
  const std::optional<fw::ui::DialogTemplate> layout = fw::ui::DialogTemplate::Load(templateId);
  if (!layout) {
    KLOG(Log::kErr, "CNavigatorDialog::Create", L"No dialog template " << templateId);
    return false;
  }
  SetText(L"NavigatorDialog");
  SetMessageHandler(fw::ui::msg::kSize, [this](std::uintptr_t kind, std::intptr_t size) {
    const int width = fw::ui::msg::LowWord(static_cast<std::uintptr_t>(size));
    const int height = fw::ui::msg::HighWord(static_cast<std::uintptr_t>(size));
    // Minimised or without area: no layout.
    if (kind != 1 && width > 0 && height > 0) RecalcLayout();
    return std::intptr_t{0};
  });
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) {
    dc.FillSolidRect(ClientRect(), 0x00FFFFFF);
  });
  // Provisional places only; RecalcLayout sets the real ones. The first list starts at 0 and the
  // other two at 600, below the 500 high strip.
  const fw::Rect strip{0, 0, 250, 500};
  int shift = 0;
  for (auto* slot : {&forms_, &attachments_, &symbols_}) {
    auto list = std::make_unique<kWndIcons>(this);
    if (list->Create(fw::Rect{strip.left, strip.top + shift, strip.right, strip.bottom + shift},
                     kListId, true)) {
      // A list stays hidden and disabled until a scene is attached to it, by RebuildList or, for
      // the attachments, in RecalcLayout.
      list->Hide();
      list->Enable(false);
      list->SetLayoutOnResize(true);
      *slot = std::move(list);
    }
    shift = 600;
  }
  if (forms_) forms_->SetText(L"WndNavForms");
  if (attachments_) {
    attachments_->SetText(L"WndNavAttachments");
    attachments_->SetToolTipsWanted(true);
  }
  if (symbols_) symbols_->SetText(L"WndNavSymbols");
  formsCaption_ = std::make_unique<CCaption>(this, kFormsCaptionId);
  attachmentsCaption_ = std::make_unique<CCaption>(this, kAttachmentsCaptionId);
  formsCaption_->SetCaptionText(fw::StringTable::Load(ids::strings::kNavCaptionForms));
  attachmentsCaption_->SetCaptionText(fw::StringTable::Load(ids::strings::kNavCaptionAttachments));
  const kGlobals* globals = kGlobalOptions::Current();
  for (CCaption* caption : {formsCaption_.get(), attachmentsCaption_.get()}) {
    caption->Move(0, 0, strip.right - strip.left, kCaptionHeight);
    // The caption font, when the application has made its interface fonts.
    if (globals != nullptr && globals->uiFonts[1].height != 0)
      caption->SetCaptionFont(globals->uiFonts[1]);
    caption->Show();
  }
  // Drawing pictures: the forms caption's menu copies the case as a picture for other programs.
  formsCaption_->SetContextMenuHandler([this](fw::Point screen) { OnFormsCaptionMenu(screen); });
  tree_ = std::make_unique<CTreeCtrlAttachments>(this, kTreeId);
  // The template gives dialog units, which are mapped to pixels. This place holds until the first
  // RecalcLayout.
  if (const fw::ui::DialogTemplate::Control* control = layout->FindControl(kTreeId)) {
    const fw::ui::Dialog::Rect at =
        fw::ui::Dialog::MapDialogRect(fw::ui::Dialog::TemplateBaseUnits(*layout), control->x,
                                      control->y, control->width, control->height);
    tree_->Move(at.x, at.y, at.width, at.height);
  }
  treeAdapter_ = std::make_unique<TreeAdapter>(*tree_);
  // A click is handled once the tree has moved its caret; a change by keys or by the program
  // at once, unless a click is pending or the pane itself clears the selection.
  if (auto* widget = qobject_cast<QTreeWidget*>(tree_->Widget())) {
    QObject::connect(widget, &QTreeWidget::itemClicked, widget, [this](QTreeWidgetItem*, int) {
      // Stays set until OnTreeSelect has finished, so a change signal arriving in between doesn't
      // start the same action a second time.
      clickPending_ = true;
      PostMessage(kMsgTreeSelect);
    });
    QObject::connect(widget, &QTreeWidget::currentItemChanged, widget,
                     [this](QTreeWidgetItem*, QTreeWidgetItem*) {
                       if (!clickPending_ && !clearingTree_) SendMessage(kMsgTreeSelect);
                     });
  }
  SetMessageHandler(kMsgTreeSelect, [this](std::uintptr_t, std::intptr_t) {
    return static_cast<std::intptr_t>(OnTreeSelect());
  });
  // The second parameter is the address of the list that reports the event; OnListEvent uses it to
  // tell the three lists apart.
  SetMessageHandler(kMsgListEvent, [this](std::uintptr_t event, std::intptr_t list) {
    OnListEvent(event, list);
    return std::intptr_t{0};
  });
  SetMessageHandler(kWndIcons::kMsgFilesDropped, [this](std::uintptr_t, std::intptr_t files) {
    // The message hands over ownership of the paths, so they are taken into a smart pointer at
    // once and freed on every way out.
    std::unique_ptr<std::vector<std::wstring>> paths =
        fw::ui::TakeOwned<std::vector<std::wstring>>(files);
    if (paths) OnFilesDropped(*paths);
    return std::intptr_t{0};
  });
  SetMessageHandler(kMsgCapturedImage, [this](std::uintptr_t, std::intptr_t) {
    OnCapturedNewImage(fw::MessageQueue::PostedText());
    return std::intptr_t{0};
  });
  SetMessageHandler(WPDUtil::kDeviceChange, [this](std::uintptr_t event, std::intptr_t) {
    // Only an arrival or a completed removal changes the set of devices; other device events are
    // let through without a rebuild.
    if (event == WPDUtil::kDeviceArrival || event == WPDUtil::kDeviceRemoveComplete)
      RefreshDeviceTree();
    return std::intptr_t{0};
  });
  SetMessageHandler(kMsgEvidenceLinkChanged, [this](std::uintptr_t, std::intptr_t guid) {
    // The string still belongs to the sender and is read in place, so this message has to be sent,
    // not posted.
    if (const auto* text = reinterpret_cast<const std::wstring*>(guid))
      OnEvidenceLinkChanged(*text);
    return std::intptr_t{0};
  });
  SetMessageHandler(kMsgEvidenceLinksChanged, [this](std::uintptr_t, std::intptr_t) {
    OnEvidenceLinksChanged();
    return std::intptr_t{0};
  });
  InstallCommands();
  // The label font: the regular interface font at 8 points (56 on touch screens), its height
  // kept in twips.
  if (globals != nullptr) labelFont_ = globals->uiFonts[0];
  const int dpi = std::max(1, GetScreenDpiY());
  const int height = -((8 * dpi + 36) / 72);
  // Twips are twentieths of a point. At 96 dpi the pixel height is 804 / 72 = 11, then 11 * 72 /
  // 96 = 8 points and a height of -160. Each division drops its remainder, so the result depends
  // on the dpi: 120 gives 13 pixels, 7 points and -140. The minus sign marks a character height,
  // not a cell height.
  labelFont_.height = -std::abs(height * 72 / dpi * 20);
  labelFont_.weight = 400;
  labelFont_.quality = 6;
  // Registered only now that the handler for device changes is in place.
  WPDUtil::RegisterForDeviceNotifications(fw::ui::WindowHandles::Of(*this));
  // This first fill also builds the attachments list and lays the pane out; the forms list waits
  // for its own refresh.
  RefreshDeviceTree();
  return true;
}

CDravelinDoc* CNavigatorDialog::GetCaseDocument() const { return frame_.GetActiveCaseDocument(); }

void CNavigatorDialog::OnFormsCaptionMenu(fw::Point screen) {
  fw::ui::PopupMenu menu;
  // Without an open case the item is shown but disabled.
  menu.AppendItem(kCmdCopyCasePicture, fw::StringTable::Load(ids::strings::kNavCopyCasePicture),
                  GetCaseDocument() != nullptr);
  // The copy waits for the rasterizer: it runs once the menu and the click are done with.
  if (menu.Choose(screen) == kCmdCopyCasePicture)
    QTimer::singleShot(0, Widget(), [this] { (void)CopyCaseAsPicture(); });
}

bool CNavigatorDialog::CopyCaseAsPicture() {
  CDravelinDoc* doc = GetCaseDocument();
  if (doc == nullptr) return false;
  // The server item lives only for this call; what goes to the clipboard is the list of items it
  // produced, moved over.
  CDravelinOleServerItem item(*doc, true);
  std::vector<ClipboardItem> items = item.DataObject();
  KLOG(Log::kInf, "CNavigatorDialog::CopyCaseAsPicture",
       "the case as a picture: " << items.size() << " clipboard types");
  return EditorServices::Get().SetClipboard(std::move(items));
}

bool CNavigatorDialog::SymbolSetMode() const { return frame_.ActiveSceneKind9(); }

bool CNavigatorDialog::FormEditingMode() const { return !frame_.FormsFirst(); }

CWPDMgr* CNavigatorDialog::Devices() const {
  // A manager set from outside wins over the application's own. Null means neither exists, and
  // callers treat that as no devices.
  if (TheDeviceManager() != nullptr) return TheDeviceManager();
  CAppCommon* app = CAppCommon::Current();
  return app != nullptr ? &app->WPDMgr() : nullptr;
}

std::unique_ptr<kDrawing> CNavigatorDialog::BuildScene(CDravelinDoc& doc, int mode) {
  // May return null, either from the source or from the document; the rebuild methods check for it
  // before attaching.
  if (TheSceneSource()) return TheSceneSource()(doc, mode, labelFont_);
  return doc.Qry_NavigationScene(mode, labelFont_);
}

bool CNavigatorDialog::DropsWanted(int sceneType) { return sceneType >= 1 && sceneType <= 5; }

void CNavigatorDialog::AttachScene(kWndIcons& list, kDrawing& scene, bool dropsAllowed) {
  // The list gets a plain pointer while the caller keeps the scene, so the scene must be detached
  // before it is replaced or freed.
  list.SetDrawing(&scene, white_.get(), CellWidth(), this, false);
  list.SetDropsAllowed(dropsAllowed);
}

// Swaps a list's scene in a fixed order: detach, free the old scene, build the new one, attach it.
// Without a case or a list nothing changes. When no scene can be built, the list is left without
// one.
void CNavigatorDialog::RebuildList(kWndIcons* list, std::unique_ptr<kDrawing>& scene, int mode) {
  CDravelinDoc* doc = GetCaseDocument();
  if (doc == nullptr || list == nullptr) return;
  (void)list->DetachDrawing();
  scene.reset();
  scene = BuildScene(*doc, mode);
  if (!scene) return;
  AttachScene(*list, *scene, false);
  const fw::Rect client = list->ClientRect();
  // The window's size hasn't changed, so no size message would come by itself. Sending one with
  // the present size makes the list lay out the new scene.
  list->SendMessage(
      fw::ui::msg::kSize, 0,
      fw::ui::msg::MakeLParam(client.right - client.left, client.bottom - client.top));
  list->Invalidate();
  list->Show();
  list->Enable(true);
}

void CNavigatorDialog::RefreshNavigator() {
  if (SymbolSetMode()) {
    RefreshSymbolsList();
    return;
  }
  RefreshFormsList();
  RefreshNavigatorAttachments(false);
}

void CNavigatorDialog::RefreshFormsList() {
  // A case's scenes keep their GUID names and numbered labels before they are listed.
  if (CDravelinDoc* doc = GetCaseDocument(); doc != nullptr && forms_) {
    if (kWrkBk* workbook = doc->GetWorkbook()) workbook->RefreshSceneNamesAndLabels(doc);
  }
  RebuildList(forms_.get(), formsScene_, kModeForms);
}

void CNavigatorDialog::RefreshSymbolsList() {
  RebuildList(symbols_.get(), symbolsScene_, kModeSymbols);
  // The other windows are hidden only once there is a symbols scene to show in their place. The
  // device tree isn't among them, as RecalcLayout hides it in this mode.
  if (!symbolsScene_) return;
  for (fw::ui::Window* window : std::initializer_list<fw::ui::Window*>{
           forms_.get(), attachments_.get(), formsCaption_.get(), attachmentsCaption_.get()}) {
    if (window != nullptr) window->Hide();
  }
}

// Rebuilds the attachments scene and shows it through RecalcLayout, which needs the new scene
// already attached. With keep set, the list returns to its earlier scroll place; otherwise the
// place isn't restored.
void CNavigatorDialog::RefreshNavigatorAttachments(bool keep) {
  CDravelinDoc* doc = GetCaseDocument();
  if (doc == nullptr || !attachments_) return;
  const int originBefore = keep ? attachments_->ToDevice(SPoint{0, 0}).y : 0;
  (void)attachments_->DetachDrawing();
  attachmentsScene_.reset();
  attachmentsScene_ = BuildScene(*doc, kModeAttachments);
  if (!attachmentsScene_) return;
  AttachScene(*attachments_, *attachmentsScene_, DropsWanted(frame_.GetActiveSceneType()));
  RecalcLayout();
  if (keep) {
    const int originAfter = attachments_->ToDevice(SPoint{0, 0}).y;
    // Scrolls by the distance the scene's origin moved. If it stood at -300 before and is at 0
    // after the rebuild, the list is scrolled by -300.
    if (originAfter != originBefore) attachments_->ScrollView(0, originBefore - originAfter);
  }
  // Sent last, so whatever the frame does in response meets the new scene. Pointers to items of
  // the old scene are invalid by now.
  frame_.SendMessage(kMsgAttachmentsRebuilt);
  frame_.SendMessage(kMsgEvidenceRebuilt);
}

int CNavigatorDialog::ContentHeight(const kWndIcons* list) {
  if (list == nullptr || list->Drawing() == nullptr) return 0;
  const LRect extent = list->Drawing()->Qry_ExtentRect(nullptr, 0);
  // The absolute value makes the height independent of the direction in which the scene's vertical
  // axis runs.
  return std::abs(extent.top - extent.bottom);
}

// Stacks the pane from top to bottom: forms caption, forms list, attachments caption, attachments
// list and, when a device is present, the tree. Each part starts where the one above it ends, so
// the order of the calculations matters.
void CNavigatorDialog::RecalcLayout() {
  const fw::Rect client = ClientRect();
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  if (symbols_) symbols_->Move(0, 0, width, height);
  // A symbol set shows its symbols list alone, also after a resize.
  if (SymbolSetMode()) {
    if (tree_) tree_->Hide();
    return;
  }
  // The size handler is installed before the children are made, so a size message can arrive while
  // some of them are still missing.
  if (!forms_ || !attachments_ || !formsCaption_ || !attachmentsCaption_ || !tree_) return;
  const bool devices = deviceCount_ > 0;
  const int treeHeight = TreeHeight();
  const int treeTop = height - 4 - treeHeight;
  // Hidden while things move and shown again at the end only when there are devices.
  tree_->Hide();
  tree_->Move(0, treeTop, width, treeHeight);
  formsCaption_->Move(0, 0, width, kCaptionHeight);
  const int captionBottom = kCaptionHeight;
  // Without devices the lists may use the whole height. With a pane of 800 and a tree of 137 the
  // limit is 800 - 4 - 137 = 659.
  const int bottomLimit = devices ? treeTop : height;
  // The forms list: its content, at least a tenth of the frame, but no more than half of what
  // is left under the caption.
  const int formsTop = captionBottom + 1;
  const fw::Rect frameRect = frame_.ClientRect();
  const int minimum =
      formsTop + std::max((frameRect.bottom - frameRect.top) / 10, ContentHeight(forms_.get()) + 4);
  const int available = formsTop + (bottomLimit - captionBottom - 4) / 2;
  // Taking a caption of 20, a limit of 659 and a frame 900 high, the list starts at 21 and may
  // reach 338. Content of 60 asks for max(90, 64) and ends at 111; content of 400 asks for 425, is
  // held to 338 and gets the scroll bar.
  const int formsBottom = std::min(available, minimum);
  forms_->Move(0, formsTop, width, formsBottom - formsTop);
  if (fw::ui::ScrollBar* bar = forms_->VerticalBar()) {
    if (available < minimum)
      bar->Show();
    else
      bar->Hide();
  }
  const int attachmentsCaptionTop = formsBottom + 1;
  attachmentsCaption_->Move(0, attachmentsCaptionTop, width, kCaptionHeight);
  const int attachmentsCaptionBottom = attachmentsCaptionTop + kCaptionHeight;
  const int attachmentsTop = attachmentsCaptionBottom + 1;
  // At most down to 4 pixels above the bottom limit.
  const int attachmentsHeight = std::min(ContentHeight(attachments_.get()) + ScrollBarExtent() / 2,
                                         bottomLimit - attachmentsTop - 4);
  // In a low pane the room left can be negative, so the height is held at 0.
  attachments_->Move(0, attachmentsTop, width, std::max(0, attachmentsHeight));
  if (attachmentsScene_) {
    // Read after the move, because the items are told the list's new inner width, less 4 pixels,
    // as text.
    const fw::Rect listClient = attachments_->ClientRect();
    (void)attachmentsScene_->Ntfy_broadcast(
        L"NAVWIDTH", std::to_wstring(listClient.right - listClient.left - 4), nullptr);
  }
  if (attachmentsScene_) {
    attachments_->Show();
    attachments_->Invalidate();
    attachments_->Enable(true);
  }
  // The tree follows directly below a short list. A list that fills its room ends 4 pixels above
  // the limit, which puts the tree back at treeTop.
  tree_->Move(0, attachmentsTop + std::max(0, attachmentsHeight) + 4, width, treeHeight);
  if (devices) tree_->Show();
}

kShape* CNavigatorDialog::SelectedItem(const kWndIcons* list) {
  if (list == nullptr) return nullptr;
  kLayer* layer = FirstLayer(list->Drawing());
  if (layer == nullptr || layer->Manager().Selection().empty()) return nullptr;
  kShape* item = nullptr;
  // The selection holds ids, not shapes. An id the layer no longer knows gives null, the same as
  // an empty selection.
  if (!layer->Manager().Lookup(layer->Manager().Selection().front(), item)) return nullptr;
  return item;
}

void CNavigatorDialog::OnListEvent(std::uintptr_t event, std::intptr_t list) {
  const auto* sender = reinterpret_cast<const kWndIcons*>(list);
  // Needed because a list that was never created is null too, and a null sender would match it.
  // The address is only compared, not followed.
  if (sender == nullptr) return;
  if (sender == forms_.get()) OnFormsListEvent(event);
  if (sender == attachments_.get()) OnAttachmentsListEvent(event);
  if (sender == symbols_.get()) OnSymbolsListEvent(event);
}

namespace {
constexpr std::uintptr_t kLeftUp = 1;
constexpr std::uintptr_t kRightDown = 2;
constexpr std::uintptr_t kRightUp = 3;
}  // namespace

void CNavigatorDialog::OnFormsListEvent(std::uintptr_t event) {
  kShape* item = SelectedItem(forms_.get());
  if (item == nullptr || (event != kLeftUp && event != kRightDown)) return;
  // Form items also pass their view and host, since one object can be listed more than once; the
  // other two lists have no such items and pass none.
  ActivateNode(item->Qry_PropertyInt(kPropNavKind), item->Qry_Property(kPropNavId),
               item->Qry_Property(kPropNavName), ViewOf(*item), item->Qry_Property(kPropNavHostId),
               item->Qry_Property(kPropNavHostName));
}

void CNavigatorDialog::OnAttachmentsListEvent(std::uintptr_t event) {
  kShape* item = SelectedItem(attachments_.get());
  if (item == nullptr) return;
  if (event == kLeftUp || event == kRightDown) {
    ActivateNode(item->Qry_PropertyInt(kPropNavKind), item->Qry_Property(kPropNavId),
                 item->Qry_Property(kPropNavName), 0, L"", L"");
  }
  // The right press has already activated the item, and the delete and move commands work on the
  // frame's active object rather than on the list's selection.
  if (event == kRightUp) {
    CDravelinDoc* doc = GetCaseDocument();
    if (doc == nullptr || doc->IsReadOnly()) return;
    const int type = doc->GetDocType();
    // Only these two document types get the menu, and a read-only case has been turned away above.
    if (type != kDocTypeCaseWithForms && type != kDocTypeFormset) return;
    // The move items take their states from the update handlers as the menu opens.
    if (std::unique_ptr<fw::ui::Menu> menu = fw::ui::Menu::Load(kMenuAttachments))
      (void)menu->TrackPopup(0, *this, fw::ui::Window::CursorScreenPos());
  }
}

void CNavigatorDialog::OnSymbolsListEvent(std::uintptr_t event) {
  kShape* item = SelectedItem(symbols_.get());
  if (item == nullptr) return;
  if (event == kLeftUp || event == kRightDown) {
    ActivateNode(item->Qry_PropertyInt(kPropNavKind), item->Qry_Property(kPropNavId),
                 item->Qry_Property(kPropNavName), 0, L"", L"");
  }
  if (event == kRightUp) {
    if (std::unique_ptr<fw::ui::Menu> menu = fw::ui::Menu::Load(kMenuSymbol))
      (void)menu->TrackPopup(0, *this, fw::ui::Window::CursorScreenPos());
  }
}

void CNavigatorDialog::ActivateNode(int kind, const std::wstring& id, const std::wstring& name,
                                    int view, const std::wstring& hostId,
                                    const std::wstring& hostName) {
  frame_.SetActiveEditor(kind, id, name, view, hostId, hostName, 0);
}

// Takes the frame's active editor as the truth and makes the lists show it. With rebuild set the
// scenes are made anew first, since selecting in a scene about to be replaced would be lost.
void CNavigatorDialog::SyncSelection(bool rebuild) {
  if (rebuild) {
    if (SymbolSetMode()) {
      RefreshSymbolsList();
    } else {
      RefreshFormsList();
      RefreshNavigatorAttachments(false);
    }
  }
  const int kind = frame_.ActiveEditorKind();
  const std::wstring& id = frame_.ActiveObjectId();
  kEventContext* none = nullptr;
  if (kind == editor_kind::kAttachment) {
    // The other list is cleared, so that the forms and attachments lists together show one
    // selected item.
    if (formsScene_ && forms_) formsScene_->DeselectAllLayers(forms_->Context());
    SelectAttachmentItem(id);
  } else {
    if (attachmentsScene_ && attachments_)
      attachmentsScene_->DeselectAllLayers(attachments_->Context());
    switch (kind) {
      case editor_kind::kFormEntry:
      case editor_kind::kRichText:
        SelectFormsItem(kind, id, frame_.ActiveParentId(), 0);
        break;
      // Outside form editing mode a drawing is listed as a form entry, so it has to be searched
      // for under that kind.
      case editor_kind::kLegacyDrawing:
        if (SymbolSetMode())
          SelectSymbolItem(id);
        else
          SelectFormsItem(FormEditingMode() ? editor_kind::kLegacyDrawing : editor_kind::kFormEntry,
                          id, frame_.ActiveParentId(), 0);
        break;
      case editor_kind::kSvg:
        SelectFormsItem(kind, id, frame_.ActiveParentId(), frame_.ActiveViewKey());
        break;
      default:
        break;
    }
  }
  (void)none;
  // The active scene can change without a rebuild of the list, so the permission to drop files is
  // set again on every call.
  if (attachments_) attachments_->SetDropsAllowed(DropsWanted(frame_.GetActiveSceneType()));
}

void CNavigatorDialog::SelectAndShow(kWndIcons& list, kShape& item, int extraAbove) {
  kDrawing* scene = list.Drawing();
  kLayer* layer = FirstLayer(scene);
  if (scene == nullptr || layer == nullptr) return;
  const ShapeIdPath path{layer->GetId(), item.GetId()};
  // An item already selected isn't selected again; the scrolling below still runs for it.
  if (!scene->Qry_IsSelected(path)) scene->SelectByIdPath(path, list.Context());
  const LRect bounds = item.Qry_BoundRect();
  const fw::Point top = list.ToDevice(SPoint{bounds.left, bounds.top});
  const fw::Point bottom = list.ToDevice(SPoint{bounds.left, bounds.bottom});
  const fw::Rect client = list.ClientRect();
  // Scrolls no further than needed. A top at -30 with 2 extra pixels scrolls by 32; a bottom at
  // 520 in a list 500 high scrolls by -20. The top is tested first, so an item higher than the
  // list that starts above it is aligned by its top.
  if (top.y < 0)
    list.ScrollView(0, -top.y + extraAbove);
  else if (bottom.y > client.bottom)
    list.ScrollView(0, client.bottom - bottom.y);
}

void CNavigatorDialog::SelectFormsItem(int kind, const std::wstring& id, const std::wstring& hostId,
                                       int view) {
  if (!forms_) return;
  // Hidden before the search, so that the button doesn't stay beside the earlier item when one of
  // the returns below is taken.
  forms_->HideMenuButton();
  if (kind != editor_kind::kFormEntry && kind != editor_kind::kLegacyDrawing &&
      kind != editor_kind::kSvg && kind != editor_kind::kRichText)
    return;
  kLayer* layer = FirstLayer(formsScene_.get());
  if (layer == nullptr) return;
  kShape* found = nullptr;
  for (const auto& member : layer->Manager().Members()) {
    if (member->Qry_PropertyInt(kPropNavKind) != kind || member->Qry_Property(kPropNavId) != id ||
        ViewOf(*member) != view)
      continue;
    // The same rich text id can occur under several hosts, so the host decides there; for the
    // other kinds it is ignored.
    if (kind == editor_kind::kRichText && member->Qry_Property(kPropNavHostId) != hostId) continue;
    found = member.get();
    break;
  }
  if (found == nullptr) return;
  SelectAndShow(*forms_, *found, 0);
  const unsigned menu = static_cast<unsigned>(found->Qry_PropertyInt(kPropNavMenu));
  CDravelinDoc* doc = GetCaseDocument();
  // An item without a menu number, and any item of a read-only case, is selected but gets no
  // button.
  if (menu == 0 || doc == nullptr || doc->IsReadOnly()) return;
  const int type = doc->GetDocType();
  if (type != kDocTypeCaseWithForms && !(type == kDocTypeFormset && FormEditingMode())) return;
  std::map<unsigned, int> states;
  bool prepared = false;
  if (menu == kMenuScene) {
    prepared = true;
    int mayDelete = 0;
    int mayMoveUp = 0;
    int mayMoveDown = 0;
    // Without a workbook the three values stay 0 and the commands are disabled. The id is read as
    // a decimal number; a text that doesn't start with one gives 0.
    if (kWrkBk* workbook = doc->GetWorkbook())
      (void)workbook->Qry_FormSceneCommands(
          static_cast<std::int32_t>(std::wcstol(id.c_str(), nullptr, 10)), mayDelete, mayMoveUp,
          mayMoveDown);
    states[ids::commands::kNavDelete] = mayDelete;
    states[ids::commands::kNavMoveUp] = mayMoveUp;
    states[ids::commands::kNavMoveDown] = mayMoveDown;
  } else if (menu == kMenuForms) {
    prepared = true;
    kDrawing* scene = nullptr;
    if (kWrkBk* workbook = doc->GetWorkbook())
      scene =
          workbook->FindSceneById(static_cast<std::int32_t>(std::wcstol(id.c_str(), nullptr, 10)));
    // The commands come in opposite pairs, so one of each is enabled: a scene with a GUID can have
    // it cleared, one without can have it created. A scene that isn't found counts as having no
    // GUID and not being ignored.
    const bool hasGuid = scene != nullptr && !scene->Qry_Property(114).empty();
    const bool ignored = scene != nullptr && scene->Qry_Flag(2, 128) != 0;
    states[ids::commands::kNavClearGuid] = hasGuid ? 1 : 0;
    states[ids::commands::kNavCreateGuid] = hasGuid ? 0 : 1;
    states[ids::commands::kNavIgnoreInXml] = ignored ? 0 : 1;
    states[ids::commands::kNavDontIgnoreInXml] = ignored ? 1 : 0;
  }
  // The whole map is replaced, so no state prepared for another item carries over.
  if (prepared) forms_->MenuEnableStates() = std::move(states);
  forms_->ShowMenuButton(found->GetId(), menu, this);
}

void CNavigatorDialog::SelectSymbolItem(const std::wstring& id) {
  if (!symbols_) return;
  kLayer* layer = FirstLayer(symbolsScene_.get());
  if (layer == nullptr) return;
  for (const auto& member : layer->Manager().Members()) {
    if (member->Qry_PropertyInt(kPropNavKind) == editor_kind::kLegacyDrawing &&
        member->Qry_Property(kPropNavId) == id) {
      SelectAndShow(*symbols_, *member, 0);
      return;
    }
  }
}

void CNavigatorDialog::SelectAttachmentItem(const std::wstring& id) {
  // The menu button belongs to the selected form item, and with an attachment selected there is
  // none.
  if (forms_) forms_->HideMenuButton();
  if (!attachments_) return;
  kLayer* layer = FirstLayer(attachmentsScene_.get());
  if (layer == nullptr) return;
  for (const auto& member : layer->Manager().Members()) {
    if (member->Qry_PropertyInt(kPropNavKind) == editor_kind::kAttachment &&
        member->Qry_Property(kPropNavId) == id) {
      // When the list has to scroll up, two more pixels are left above the item.
      SelectAndShow(*attachments_, *member, 2);
      return;
    }
  }
}

// Picks the scene by kind, drawings being in the symbols list for a symbol set and in the forms
// list otherwise, and searches all its layers. View and host aren't compared, so the first item
// with the kind and id wins. The pointer is good only until the next rebuild.
kShape* CNavigatorDialog::FindNavItem(int kind, const std::wstring& id) const {
  kDrawing* scene = nullptr;
  switch (kind) {
    case editor_kind::kFormEntry:
    case editor_kind::kSvg:
    case editor_kind::kRichText:
      scene = formsScene_.get();
      break;
    case editor_kind::kLegacyDrawing:
      scene = SymbolSetMode() ? symbolsScene_.get() : formsScene_.get();
      break;
    case editor_kind::kAttachment:
      scene = attachmentsScene_.get();
      break;
    default:
      return nullptr;
  }
  if (scene == nullptr) return nullptr;
  for (const auto& layer : scene->Layers().Members()) {
    auto* asLayer = dynamic_cast<kLayer*>(layer.get());
    if (asLayer == nullptr) continue;
    for (const auto& member : asLayer->Manager().Members()) {
      if (member->Qry_PropertyInt(kPropNavKind) == kind && member->Qry_Property(kPropNavId) == id)
        return member.get();
    }
  }
  return nullptr;
}

void CNavigatorDialog::RefreshDeviceTree() {
  CWPDMgr* devices = Devices();
  deviceCount_ = devices != nullptr
                     ? static_cast<int>(devices->GetDeviceCount(WPDCategory::kStillImageCapture))
                     : 0;
  if (tree_) {
    tree_->DeleteAllItems();
    // The keys are tree items, so the map has to be emptied together with the tree.
    deviceMap_.clear();
    if (deviceCount_ > 0 && devices != nullptr) {
      const auto root = tree_->InsertItem(fw::StringTable::Load(ids::strings::kNavTreeAttachments));
      const auto browse =
          tree_->InsertItem(fw::StringTable::Load(ids::strings::kNavTreeBrowse), root);
      // Inserts the devices below the browse entry through the adapter and records which device id
      // each new tree item stands for.
      devices->PopulateTree(treeAdapter_.get(), browse, deviceMap_);
      tree_->Expand(root);
      tree_->Expand(browse);
      if (!deviceMap_.empty() && !deviceMap_.begin()->second.empty()) {
        // Selecting an item raises the change signal, which runs OnTreeSelect at once; without
        // this flag, merely plugging in a camera would take a photo.
        suppressCapture_ = true;
        tree_->Select(deviceMap_.begin()->first);
        selectedTreeItem_ = deviceMap_.begin()->first;
        (void)CurrentOrOpen(*devices, deviceMap_.begin()->second);
      }
    }
  }
  RefreshNavigatorAttachments(false);
  // The number of devices decides whether room is kept for the tree, so the pane is laid out again
  // even if no attachments scene could be built.
  RecalcLayout();
  suppressCapture_ = false;
}

// Works out from the selected entry's label what it stands for, then acts on it: browsing for a
// file, or taking a photo with a device. Returns the capture's result, or 0 when no capture was
// started.
int CNavigatorDialog::OnTreeSelect() {
  int result = 0;
  const auto item = tree_ ? tree_->Selected() : 0;
  selectedTreeItem_ = item;
  if (item == 0) {
    attachMode_ = kAttachNone;
  } else {
    const std::wstring text = tree_->Text(item);
    if (text.find(fw::StringTable::Load(ids::strings::kNavTreeAttachments)) != std::wstring::npos)
      attachMode_ = kAttachRoot;
    else if (text.find(fw::StringTable::Load(ids::strings::kNavTreeBrowse)) != std::wstring::npos)
      attachMode_ = kAttachBrowse;
    else
      attachMode_ = kAttachDevice;
  }
  if (tree_ && item != 0) tree_->SetHighlightedItem(item);
  switch (attachMode_) {
    case kAttachBrowse:
      frame_.SendMessage(fw::ui::msg::kCommand, kCmdAddAttachment, 0);
      selectedTreeItem_ = 0;
      // The selection is dropped so that browsing can be chosen again as a fresh change. The flag
      // keeps the resulting signal from running this method inside itself.
      clearingTree_ = true;
      tree_->Select(0);
      clearingTree_ = false;
      break;
    case kAttachDevice: {
      CWPDMgr* devices = Devices();
      const auto entry = deviceMap_.find(item);
      WPDDevicePtr device;
      // The device becomes the current one even when the capture is suppressed; only the photo is
      // left out.
      if (devices != nullptr && entry != deviceMap_.end())
        device = CurrentOrOpen(*devices, entry->second);
      if (device && !suppressCapture_) {
        // The target is set before the capture starts, so that the finished photo is reported to
        // this window and reaches OnCapturedNewImage.
        devices->SetResponseTarget(fw::ui::WindowHandles::Of(*this), kMsgCapturedImage);
        devices->RegisterForEventNotifications(device);
        result = devices->InitiateStillImageCapture(*device);
        if (result < 0)
          KLOG(Log::kErr, "CNavigatorDialog::OnTreeSelect",
               "ImageCapture was attempted but failed.");
      } else if (!suppressCapture_ || !device) {
        // Reached only when no device was found; a suppressed selection of a present device logs
        // nothing.
        KLOG(Log::kErr, "CNavigatorDialog::OnTreeSelect",
             "ImageCapture was attempted but there were no Windows Portable Devices detected.");
      }
      break;
    }
    default:
      KLOG(Log::kErr, "CNavigatorDialog::OnTreeSelect", "Invalid AttachMode: " << attachMode_);
      break;
  }
  // Cleared on every path, as later changes of the selection would otherwise be ignored.
  clickPending_ = false;
  return result;
}

void CNavigatorDialog::OnFilesDropped(const std::vector<std::wstring>& paths) {
  for (const std::wstring& path : paths)
    frame_.SendMessage(frame_msg::kAddAttachmentFile, 0, fw::ui::PassBorrowed(&path));
}

// Takes a transferred photo into the case: add it, rebuild the list, then show the new attachment.
// The transferred file is removed only after the adding has succeeded.
void CNavigatorDialog::OnCapturedNewImage(const std::wstring& path) {
  if (path.empty() || !FileUtil::IsFile(path)) {
    KLOG(Log::kErr, "CNavigatorDialog::OnCapturedNewImage",
         L"ImageFilepath was empty or no file exists: " << path);
    return;
  }
  CDravelinDoc* doc = GetCaseDocument();
  std::wstring guid;
  if (doc == nullptr || !doc->Attachments_AddSingleItem(path, guid, -1, false)) {
    // The photo exists nowhere else: it stays where the transfer put it.
    KLOG(Log::kErr, "CNavigatorDialog::OnCapturedNewImage",
         L"Failure adding captured image; the photo is kept at " << path);
    return;
  }
  doc->SetModifiedFlag(true);
  // The list has to hold the new item before SelectAttachmentItem below can find it.
  RefreshNavigatorAttachments(false);
  frame_.RefreshActiveDrawingEditor();
  if (!guid.empty()) {
    frame_.ActivateAttachmentView(guid);
    SelectAttachmentItem(guid);
  }
  // The case holds its own copy.
  (void)FileUtil::Remove(path, true);
}

void CNavigatorDialog::InstallCommands() {
  fw::ui::CommandRouter& commands = Commands();
  commands.OnRange(kCmdMoveUp, kCmdMoveToBottom, [this](unsigned id) {
    // Relies on the four move commands having consecutive ids; whichever id is none of the first
    // three is taken as a move to the bottom.
    const int amount = id == kCmdMoveUp      ? -1
                       : id == kCmdMoveDown  ? 1
                       : id == kCmdMoveToTop ? kWrkBkColl::kMoveFirst
                                             : kWrkBkColl::kMoveLast;
    MoveAttachment(amount);
  });
  commands.OnUpdateRange(kCmdMoveUp, kCmdMoveToBottom,
                         [this](unsigned id, fw::ui::CommandState& state) {
                           state.enabled = AttachmentMoveApplies(id);
                         });
  commands.On(kCmdDeleteAttachment, [this](unsigned) { OnAttachmentDelete(); });
  commands.OnUpdate(kCmdDeleteAttachment, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = frame_.ActiveEditorKind() == editor_kind::kAttachment;
  });
  commands.On(kCmdSwallowed, [](unsigned) {});
  InstallStructureCommands();
}

void CNavigatorDialog::MoveAttachment(int amount) {
  CDravelinDoc* doc = GetCaseDocument();
  if (doc == nullptr || !attachments_) return;
  // A copy, because the refreshes below run frame code that could change the active id while it is
  // still needed.
  const std::wstring id = frame_.ActiveObjectId();
  // A move that isn't possible ends here, so the case isn't marked as modified for nothing.
  if (!doc->Attachments().MoveInOrder(id, amount)) return;
  doc->SetModifiedFlag(true);
  // Keeps the scroll place; the selection afterwards scrolls only if the moved item ended up out
  // of view.
  RefreshNavigatorAttachments(true);
  frame_.RefreshActiveDrawingEditor();
  SelectAttachmentItem(id);
}

bool CNavigatorDialog::AttachmentMoveApplies(unsigned command) const {
  CDravelinDoc* doc = GetCaseDocument();
  if (doc == nullptr) return false;
  const std::wstring& id = frame_.ActiveObjectId();
  int position = 0;
  int count = 0;
  // Images and documents are ordered separately, so the position counts within the item's own
  // type. With three images and two documents, the first document is at 0 of 2: it can move down
  // but not up. An id found in neither leaves 0 of 0, and both tests below fail.
  for (const int type : {kAttachmentImages, kAttachmentDocuments}) {
    std::vector<std::wstring> order;
    doc->Attachments().Qry_PropertyValues(type, order);
    const auto at = std::find(order.begin(), order.end(), id);
    if (at == order.end()) continue;
    position = static_cast<int>(at - order.begin());
    count = static_cast<int>(order.size());
    break;
  }
  if (command == kCmdMoveUp || command == kCmdMoveToTop) return position > 0;
  if (command == kCmdMoveDown || command == kCmdMoveToBottom) return position < count - 1;
  return false;
}

// Switches the frame to a neighbouring attachment before deleting, so that no view still shows the
// item when it goes. The list is then rebuilt and scrolled back to where it was.
void CNavigatorDialog::OnAttachmentDelete() {
  CDravelinDoc* doc = GetCaseDocument();
  if (doc == nullptr || !attachments_ || frame_.ActiveEditorKind() != editor_kind::kAttachment)
    return;
  const std::wstring guid = frame_.ActiveObjectId();
  std::wstring neighbour;
  if (kLayer* layer = FirstLayer(attachmentsScene_.get())) {
    const auto members = layer->Manager().Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i]->Qry_Property(kPropNavId) != guid) continue;
      // The next item is preferred, else the one before: of A, B, C, deleting B leads to C and
      // deleting C leads to B. A lone item has no neighbour, and the editor is emptied.
      if (i + 1 < members.size())
        neighbour = members[i + 1]->Qry_Property(kPropNavId);
      else if (i > 0)
        neighbour = members[i - 1]->Qry_Property(kPropNavId);
      break;
    }
  }
  // Measured before the frame switches, because activating the neighbour may already scroll the
  // list.
  const int originBefore = attachments_->ToDevice(SPoint{0, 0}).y;
  if (neighbour.empty())
    frame_.SetActiveEditor(editor_kind::kNone, L"", L"", 0, L"", L"", 0);
  else
    frame_.ActivateAttachmentView(neighbour);
  // The frame still shows the attachment: it stays.
  if (frame_.ActiveObjectId() == guid) return;
  std::wstring next;
  (void)doc->Attachments_DeleteItem(guid, next);
  RefreshNavigatorAttachments(false);
  doc->SetModifiedFlag(true);
  frame_.RefreshActiveDrawingEditor();
  // The refresh above was asked not to keep the place, so it is restored here, and only if other
  // attachments remain.
  if (!neighbour.empty()) {
    const int originAfter = attachments_->ToDevice(SPoint{0, 0}).y;
    if (originAfter != originBefore) attachments_->ScrollView(0, originBefore - originAfter);
  }
  if (!frame_.ActiveObjectId().empty()) SelectAttachmentItem(frame_.ActiveObjectId());
}

// Collects the links of all diagram layers in the workbook and returns each attachment id once, in
// the order first met.
std::vector<std::wstring> CNavigatorDialog::LinkedAttachments() const {
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  if (workbook == nullptr) return {};
  std::vector<std::unique_ptr<kEvidLink>> links;
  workbook->ForEachDiagramLayer(links);
  std::vector<std::wstring> linked;
  for (const auto& link : links) {
    if (std::find(linked.begin(), linked.end(), link->attachment) == linked.end())
      linked.push_back(link->attachment);
  }
  return linked;
}

void CNavigatorDialog::OnEvidenceLinkChanged(const std::wstring& guid) {
  CDravelinDoc* doc = GetCaseDocument();
  kLayer* layer = FirstLayer(attachmentsScene_.get());
  if (doc == nullptr || doc->GetWorkbook() == nullptr || layer == nullptr) return;
  const std::vector<std::wstring> linked = LinkedAttachments();
  for (const auto& member : layer->Manager().Members()) {
    if (member->Qry_Property(kPropNavId) != guid) continue;
    // Worked out from all links instead of the one that changed, since another diagram may still
    // link the same attachment.
    const bool on = std::find(linked.begin(), linked.end(), guid) != linked.end();
    member->SetProperty(kPropEvidenceLinked, on ? L"1" : L"0");
    attachments_->Invalidate();
    // The case counts as modified even if the mark had this value before, unlike in
    // OnEvidenceLinksChanged, which leaves the flag alone.
    doc->SetModifiedFlag(true);
    return;
  }
}

void CNavigatorDialog::OnEvidenceLinksChanged() {
  CDravelinDoc* doc = GetCaseDocument();
  if (doc == nullptr || !attachmentsScene_) return;
  // Without a workbook the list is empty, and every mark is set to "0".
  const std::vector<std::wstring> linked =
      doc->GetWorkbook() != nullptr ? LinkedAttachments() : std::vector<std::wstring>{};
  for (const auto& layerShape : attachmentsScene_->Layers().Members()) {
    auto* layer = dynamic_cast<kLayer*>(layerShape.get());
    if (layer == nullptr) continue;
    for (const auto& member : layer->Manager().Members()) {
      const std::wstring id = member->Qry_Property(kPropNavId);
      const wchar_t* value =
          std::find(linked.begin(), linked.end(), id) != linked.end() ? L"1" : L"0";
      // Items whose mark is already right are skipped, so the list is redrawn only when something
      // changed.
      if (member->Qry_Property(kPropEvidenceLinked) == value) continue;
      member->SetProperty(kPropEvidenceLinked, value);
      attachments_->Invalidate();
    }
  }
}
