// The properties bar: the served context, the panel of the selection, the status line.
#include "attribedit/PropertiesBar.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <sstream>

#include "attribedit/PropBarMessages.h"
#include "attribedit/SACrbRet.h"
#include "attribedit/SAEngine.h"
#include "attribedit/SAIntersectionAttrib.h"
#include "attribedit/SALnParking.h"
#include "document/DravelinDoc.h"
#include "formviews/LinkBtn.h"
#include "formviews/Static.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/Shape.h"
#include "model/shape/TouchScreen.h"

namespace {

constexpr unsigned kHintString = 5460;
constexpr unsigned kReadOnlyString = 134;
constexpr wchar_t kHint[] = L"Rira and select a shape to view its properties here";

// The fallback holds a size but no controls, so with it the constructor uses its own rectangles
// for the status line and the link.
fw::ui::DialogTemplate BarTemplate() {
  if (std::optional<fw::ui::DialogTemplate> loaded =
          fw::ui::DialogTemplate::Load(CPropertiesBar::kTemplateId))
    return *loaded;
  fw::ui::DialogTemplate fallback;
  fallback.id = CPropertiesBar::kTemplateId;
  fallback.width = 530;
  fallback.height = 50;
  return fallback;
}

std::wstring StringOr(unsigned id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? std::wstring(fallback) : text;
}

}  // namespace

// One value shared by all bars. It is handed out by reference because WindowProc stores the new
// value through it.
std::intptr_t& CPropertiesBar::UpdateAvailable() {
  static std::intptr_t value = 0;
  return value;
}

CPropertiesBar::CPropertiesBar(fw::ui::Window* parent) : fw::ui::Window(parent) {
  const fw::ui::DialogTemplate bar = BarTemplate();
  const fw::ui::Dialog::BaseUnits units = fw::ui::Dialog::TemplateBaseUnits(bar);
  const fw::ui::Dialog::Rect size =
      fw::ui::Dialog::MapDialogRect(units, 0, 0, bar.width, bar.height);
  Widget()->setFont(fw::ui::Dialog::TemplateFont(bar));
  Widget()->resize(size.width, size.height);
  // These pixel rectangles serve only where the template lacks the control. Rectangles from the
  // template are in dialog units and must go through MapDialogRect first.
  fw::Rect statusRect{4, 4, size.width - 4, 4 + units.y + 4};
  fw::Rect linkRect{size.width - 160, 4, size.width - 10, 4 + units.y + 4};
  if (const fw::ui::DialogTemplate::Control* status = bar.FindControl(kStatusId)) {
    const fw::ui::Dialog::Rect r =
        fw::ui::Dialog::MapDialogRect(units, status->x, status->y, status->width, status->height);
    statusRect = fw::Rect{r.x, r.y, r.x + r.width, r.y + r.height};
  }
  if (const fw::ui::DialogTemplate::Control* link = bar.FindControl(kUpdateLinkId)) {
    const fw::ui::Dialog::Rect r =
        fw::ui::Dialog::MapDialogRect(units, link->x, link->y, link->width, link->height);
    linkRect = fw::Rect{r.x, r.y, r.x + r.width, r.y + r.height};
  }
  status_ = std::make_unique<kStatic>(this, statusRect, StringOr(kHintString, kHint) + L".",
                                      kStatic::Align::kLeft, kStatusId);
  updateLink_ =
      std::make_unique<CLinkBtn>(this, kUpdateLinkId, linkRect, L"New version available...");
  updateLink_->Hide();
  // The handler draws nothing; the background comes from the widget's automatic fill.
  SetPaintHandler([this](fw::DeviceContext&, const fw::ui::PaintBuffer&) {});
  Widget()->setAutoFillBackground(true);
}

CPropertiesBar::~CPropertiesBar() {
  // Panels go first, while the status line and the link still exist. Left to the member order,
  // those two would be destroyed before the panels.
  panel_.reset();
  retired_.clear();
}

// Measured from the template, not from the widget, so the result does not depend on how the bar
// has been resized since.
int CPropertiesBar::BarHeight() const {
  const fw::ui::DialogTemplate bar = BarTemplate();
  const fw::ui::Dialog::BaseUnits units = fw::ui::Dialog::TemplateBaseUnits(bar);
  return fw::ui::Dialog::MapDialogRect(units, 0, 0, bar.width, bar.height).height;
}

// The three pointers are borrowed: the bar never deletes them. Emptying the remembered selection
// makes the next SyncSelection compare with nothing, and no panel is built until then.
void CPropertiesBar::SetContext(CDravelinDoc* document, std::int32_t drawingId,
                                kEventContext* context, fw::ui::Window* editorWindow) {
  document_ = document;
  drawingId_ = drawingId;
  alternative_ = false;
  attachmentId_.clear();
  context_ = context;
  editorWindow_ = editorWindow;
  DestroyPanel();
  selection_.Clear();
}

void CPropertiesBar::SetAttachmentContext(CDravelinDoc* document, const std::wstring& attachmentId,
                                          kEventContext* context, fw::ui::Window* editorWindow) {
  document_ = document;
  // The drawing id is put out of use here, since in this mode Qry_Drawing goes by the attachment
  // id alone.
  drawingId_ = kNoDrawing;
  alternative_ = true;
  attachmentId_ = attachmentId;
  context_ = context;
  editorWindow_ = editorWindow;
  DestroyPanel();
  selection_.Clear();
}

// The drawing is looked up on each call and no pointer to it is kept, so callers must test for
// null each time. An empty attachment id, an id that is not found and kNoDrawing all give null.
kDrawing* CPropertiesBar::Qry_Drawing() const {
  if (document_ == nullptr) return nullptr;
  if (alternative_) {
    kWrkBk* attachment = nullptr;
    if (attachmentId_.empty() ||
        !document_->Attachments().FindByProperty(kWrkBk::kPropGuid, attachmentId_, attachment))
      return nullptr;
    return attachment->Qry_SceneAt(0);
  }
  if (drawingId_ == kNoDrawing) return nullptr;
  kWrkBk* workbook = document_->GetWorkbook();
  return workbook != nullptr ? workbook->FindSceneById(drawingId_) : nullptr;
}

void CPropertiesBar::DestroyPanel() {
  if (panel_) {
    panel_->Hide();
    // The panel's own command can be what changed the selection: its handler is still on the
    // stack, so the panel goes once the event loop is back.
    retired_.push_back(std::move(panel_));
    // The bar's widget is the context of the timer, so the call is dropped if the widget is
    // destroyed first; the destructor then clears the list itself.
    QTimer::singleShot(0, Widget(), [this] { retired_.clear(); });
  }
  panelId_ = 0;
  panelPath_.clear();
}

void CPropertiesBar::SyncSelection() {
  kDrawing* drawing = Qry_Drawing();
  if (drawing == nullptr) return;
  int changed = 0;
  selection_.SyncWithActiveLayer(*drawing, changed);
  // Refresh comes through here on each idle pass. Leaving before DestroyPanel keeps the current
  // panel, and whatever is being typed in it, while the selection stays the same.
  if (changed == 0) return;
  DestroyPanel();
  const std::size_t count = selection_.GetCount();
  if (count == 1) {
    const kMultShapePath::Path& ids = selection_.Paths().front();
    const ShapeIdPath path(ids.begin(), ids.end());
    const kShape* shape = drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
    // A shape that cannot be found gets the property bar. A shape that reports an id outside the
    // four below gets no panel, and the status line returns.
    const unsigned id = shape != nullptr ? shape->Qry_PropDlgId() : kPanelPropertyBar;
    if (id == kPanelPropertyBar || id == kPanelIntersection || id == kPanelCurbReturn ||
        id == kPanelParkingRow)
      CreateFixedPanel(id, ids);
  } else if (count > 1) {
    CreateEngine();
  }
  // A panel takes the status line's place; without one the status line is back.
  if (panel_) {
    if (status_) status_->Hide();
    if (updateLink_) updateLink_->Hide();
  } else if (status_) {
    status_->Show();
  }
}

// The new engine is assigned straight over panel_, so DestroyPanel has to run first, as it does in
// SyncSelection. Otherwise the former panel would be deleted at once, perhaps inside its own
// handler, instead of waiting in retired_.
void CPropertiesBar::CreateEngine() {
  kDrawing* drawing = Qry_Drawing();
  if (drawing == nullptr || context_ == nullptr) return;
  auto engine = std::make_unique<kSAEngine>(drawing, selection_, context_, this);
  engine->OnInitDialog();
  engine->Show();
  panel_ = std::move(engine);
  panelId_ = kPanelPropertyBar;
  // The keyboard focus stays in the drawing window (see the README).
  ++panelsBuilt_;
}

// The same precondition as for CreateEngine holds: the former panel must be retired already. The
// panel is given the drawing's name and the shape's path rather than pointers to either. An id
// that matches none of the panels builds nothing and leaves the state alone.
void CPropertiesBar::CreateFixedPanel(unsigned dialogId, const kMultShapePath::Path& firstPath) {
  if (dialogId == kPanelPropertyBar) {
    CreateEngine();
    return;
  }
  kDrawing* drawing = Qry_Drawing();
  if (drawing == nullptr || document_ == nullptr || context_ == nullptr) return;
  const ShapeIdPath path(firstPath.begin(), firstPath.end());
  std::unique_ptr<kFixedPanel> panel;
  if (dialogId == kPanelIntersection) {
    panel = std::make_unique<kSAIntersectionAttrib>(document_, drawing->GetName(), path, context_,
                                                    this);
  } else if (dialogId == kPanelCurbReturn) {
    panel = std::make_unique<kSACrbRet>(document_, drawing->GetName(), path, context_, this);
  } else if (dialogId == kPanelParkingRow) {
    panel = std::make_unique<kSALnParking>(document_, drawing->GetName(), path, context_, this);
  }
  if (!panel) return;
  panel->OnInitDialog();
  const int height = panel->Widget()->height();
  // Centres the panel vertically: in a bar 80 high a panel of 50 starts at 15. A panel taller than
  // the bar starts at 0, so its top stays in view.
  panel->Move(0, std::max(0, (Widget()->height() - height) / 2), panel->Widget()->width(), height);
  panel->Show();
  panel_ = std::move(panel);
  panelId_ = dialogId;
  panelPath_ = firstPath;
  // The keyboard focus stays in the drawing window (see the README).
  ++panelsBuilt_;
}

std::wstring CPropertiesBar::StatusText() const { return status_ ? status_->Label() : L""; }
bool CPropertiesBar::StatusShown() const { return status_ && status_->IsVisible(); }
bool CPropertiesBar::UpdateLinkShown() const { return updateLink_ && updateLink_->IsVisible(); }

void CPropertiesBar::Refresh() {
  if (Qry_Drawing() == nullptr || context_ == nullptr) return;
  // This may retire the panel or build one, so panel_ is tested only afterwards.
  SyncSelection();
  if (panel_) {
    panel_->SendMessage(propbar_msg::kIdleUpdate, 0, 0);
    status_->Hide();
    updateLink_->Hide();
    return;
  }
  kDrawing* drawing = Qry_Drawing();
  std::wstring text;
  if (drawing->RefreshActiveLayerEditor() != 0) {
    std::wostringstream out;
    drawing->WriteSizeText(out, &drawing->Qry_Scale(), 0);
    text = out.str();
  } else {
    text = StringOr(kHintString, kHint);
  }
  // Comes last on purpose: for a read-only document this text replaces both the size text and the
  // hint.
  if (document_ != nullptr && document_->IsReadOnly())
    text = StringOr(kReadOnlyString, L"THIS DRAVELIN IS READ ONLY!");
  // The comparison spares the label a new text on idle passes that change nothing.
  if (status_->Label() != text) status_->SetLabel(text);
  status_->Show();
  if (UpdateAvailable() != 0) {
    updateLink_->Show();
  } else {
    updateLink_->Hide();
  }
}

void CPropertiesBar::Layout(int width, int height) {
  // In touch mode a height of 50 counts as 75. Only the centring of a fixed panel below uses the
  // result.
  if (Qry_TouchScreenMode() != 0) height = height * 3 / 2;
  // The property bar is built again for the new size. Clearing the selection is what makes
  // SyncSelection see a change; without it the function would return early and leave the bar with
  // no panel. A fixed panel keeps its size and is only moved.
  if (panel_ && panelId_ == kPanelPropertyBar) {
    DestroyPanel();
    selection_.Clear();
    SyncSelection();
  } else if (panel_ && panel_->Widget() != nullptr) {
    QWidget* panel = panel_->Widget();
    panel->move(0, std::max(0, (height - panel->height()) / 2));
  }
  if (status_ && status_->Widget() != nullptr) {
    QWidget* status = status_->Widget();
    // The left edge stays and the right edge follows the bar. The lower limit keeps the width from
    // going negative in a very narrow bar.
    status->setGeometry(status->x(), status->y(), std::max(0, width - status->x()),
                        status->height());
  }
  if (updateLink_ && updateLink_->Widget() != nullptr) {
    const int h = status_ && status_->Widget() ? status_->Widget()->height() : 10;
    QWidget* link = updateLink_->Widget();
    // The link keeps a gap of one status line height from the right edge: with a width of 800, a
    // height of 20 and a link of 150 it starts at 630.
    link->move(width - h - link->width(), link->y());
  }
}

std::intptr_t CPropertiesBar::WindowProc(unsigned message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
  switch (message) {
    case propbar_msg::kRebuild:
      // Clearing the selection after the panel makes Refresh build anew even though the user's
      // selection has not changed.
      DestroyPanel();
      selection_.Clear();
      Refresh();
      return 0;
    case propbar_msg::kUpdateAvailable:
      // A zero is ignored, so this message can set the value but not take it back.
      if (lParam != 0) UpdateAvailable() = lParam;
      return 0;
    case propbar_msg::kResetDocument:
      // The document may be gone: no drawing is found through it again.
      drawingId_ = kNoDrawing;
      // With this flag off and no drawing id, Qry_Drawing returns null before it uses document_,
      // which keeps its old value. Refresh then stops at its first test until a new context is
      // set.
      alternative_ = false;
      attachmentId_.clear();
      DestroyPanel();
      selection_.Clear();
      return 0;
    case propbar_msg::kLinkClicked:
      return 0;
    case fw::ui::msg::kSize:
      // The low word is the width and the high word the height: 0x00320320 means 800 by 50.
      Layout(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
      return 0;
    case fw::ui::msg::kCommand:
      // Commands go to the panel first.
      if (panel_) return panel_->SendMessage(message, wParam, lParam);
      return 0;
    default:
      return fw::ui::Window::WindowProc(message, wParam, lParam);
  }
}
