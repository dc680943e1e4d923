// The frame button over rich-text and drawing views.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"
#include "formviews/EventHook.h"
#include "formviews/FormCtrlFocus.h"
#include "formviews/WndFormEntry.h"
#include "forms/FormItem.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiRichText.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Diagnostics.h"
#include "fw/core/Text.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"

namespace msg = fw::ui::msg;

namespace {

// These values tell the frame which kind of view to open; Open passes them as wParam beside the
// JSON text.
constexpr unsigned kOpenDrawingView = 16;
constexpr unsigned kOpenRichText = 32;

// Paints the dotted blue rounded frame round the item's content; the item shows through.
class TranspBtnWidget : public QWidget {
 public:
  explicit TranspBtnWidget(QWidget* parent) : QWidget(parent) {
    // The button must be able to take the focus by click and by Tab, since its key handling and
    // the end of its editing depend on focus events.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(false);
    setCursor(Qt::PointingHandCursor);
    setVisible(false);
  }
  // The content rectangle relative to the widget; empty for none.
  QRect content;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    if (content.isEmpty()) return;
    QPainter painter(this);
    QPen pen(QColor(0, 0, 255));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel past the rectangle's width and height, so both are
    // reduced by 1: content of 100 by 40 is framed by 99 by 39 and stays inside.
    painter.drawRoundedRect(content.adjusted(0, 0, -1, -1), 3, 3);
  }
};

void AddText(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* name,
             const std::wstring& value) {
  writer.Key(name);
  // The UTF-8 text is passed with its length, so a null character inside it does not cut it short.
  const std::string utf8 = fw::WideToUtf8(value);
  writer.String(utf8.c_str(), static_cast<rapidjson::SizeType>(utf8.size()));
}

}  // namespace

// Builds the request to open the item's content: a kind and a JSON object. It answers nothing when
// the item has no form item or drawing, is neither of the two supported types, or has no linked
// scene. Ids are written as strings, the view key as a number.
std::optional<std::pair<unsigned, std::string>> ViewportOpenMessage(const feViewport& item) {
  const formItem* form = item.GetFormItem();
  kDrawing* page = item.Drawing();
  if (form == nullptr || page == nullptr) return std::nullopt;
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  unsigned kind = 0;
  if (const auto* view = dynamic_cast<const fiDrView*>(form)) {
    kParentResources resources;
    // An item outside an entry window is still looked up, but with its drawing as the only
    // resource.
    if (kWndFormEntry* window = EntryWindowOf(item)) {
      resources.document = window->Context().document;
      resources.workbook = window->Context().workbook;
      resources.eventContext = &window->Context();
    }
    resources.drawing = page;
    // The scene is resolved before any JSON is written, so a missing link leaves no half-built
    // object.
    const kDrawing* scene = view->Qry_LinkedScene(&resources, false);
    if (scene == nullptr) return std::nullopt;
    kind = kOpenDrawingView;
    writer.StartObject();
    AddText(writer, "parentName", page->GetName());
    AddText(writer, "parentID", std::to_wstring(page->Qry_Id()));
    AddText(writer, "objectName", scene->GetName());
    AddText(writer, "objectID", std::to_wstring(scene->Qry_Id()));
    writer.Key("viewKey");
    writer.Int(form->Qry_PropertyInt(formItem::kPropViewKey));
    writer.EndObject();
  } else if (dynamic_cast<const fiRichText*>(form) != nullptr) {
    kind = kOpenRichText;
    writer.StartObject();
    AddText(writer, "parentName", page->GetName());
    AddText(writer, "parentID", std::to_wstring(page->Qry_Id()));
    // A rich text is its own target, so the object is the form item itself; for a drawing view it
    // is the linked scene.
    AddText(writer, "objectName", form->Qry_Property(formItem::kPropName));
    AddText(writer, "objectID", std::to_wstring(form->Qry_Id()));
    writer.EndObject();
  } else {
    return std::nullopt;
  }
  // The text is copied because the buffer ends with this function.
  return std::make_pair(kind, std::string(buffer.GetString(), buffer.GetSize()));
}

kFormCtrlTranspBtn::kFormCtrlTranspBtn(kWndFormEntry& window)
    : fw::ui::Window(std::make_unique<TranspBtnWidget>(window.Widget()), &window), window_(window) {
  Move(0, 0, 25, 25);
  QWidget* widget = Widget();
  // Answering true consumes the event; false leaves it to the widget's usual handling.
  InstallEventHook(widget, [this](QObject*, QEvent& e) {
    switch (e.type()) {
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent&>(e).button() != Qt::LeftButton) return false;
        SetFocus();
        Open();
        return true;
      case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(e);
        if (key.key() == Qt::Key_Space) {
          Open();
          return true;
        }
        return PostMovingKey(window_, key, boundIndex_, bound_);
      }
      case QEvent::FocusOut:
        // This does nothing unless active_ is set, so hiding the button on purpose posts no
        // deactivation. The answer is false so that Qt still completes the focus change.
        EndEditorOnFocusLoss(window_, *Widget(), boundIndex_, bound_, active_);
        return false;
      default:
        return false;
    }
  });
}

kFormCtrlTranspBtn::~kFormCtrlTranspBtn() = default;

void kFormCtrlTranspBtn::ShowFor(feViewport& item, const fw::Rect& rect) {
  bound_ = &item;
  boundIndex_ = item.Index();
  const fw::Rect r = rect.Normalized();
  auto* widget = static_cast<TranspBtnWidget*>(Widget());
  // Cleared first, so an item without a content rectangle does not show the previous item's frame.
  widget->content = QRect();
  LRect content;
  const formItem* form = item.GetFormItem();
  if (form != nullptr && form->Qry_ContentRect(content)) {
    const fw::Rect c = window_.ToDeviceRect(content).Normalized();
    // The frame is painted in the widget's own coordinates: content starting at 110 in a button
    // starting at 100 is drawn at 10.
    widget->content = QRect(c.left - r.left, c.top - r.top, c.Width(), c.Height());
  }
  Move(r.left, r.top, r.Width(), r.Height());
  Show();
  widget->raise();
  SetFocus();
  // Set only after the focus has been asked for, so focus changes while the button is being shown
  // do not end the new editor.
  active_ = true;
  Invalidate();
}

void kFormCtrlTranspBtn::HideControl() {
  // Must come before the focus moves to the window. Otherwise the focus loss would post a
  // deactivation for an editor that is already being closed.
  active_ = false;
  if (HasFocus()) window_.SetFocus();
  Hide();
  static_cast<TranspBtnWidget*>(Widget())->content = QRect();
  // Unbinding makes a later Open do nothing, so no stale item is used.
  bound_ = nullptr;
  boundIndex_ = -1;
}

void kFormCtrlTranspBtn::Open() {
  if (bound_ == nullptr) return;
  std::optional<std::pair<unsigned, std::string>> message = ViewportOpenMessage(*bound_);
  if (!message) return;
  // The request goes to the top-level window around the form, not to the form entry window.
  // Without one the opening is given up with a warning.
  QWidget* top = window_.Widget() != nullptr ? window_.Widget()->window() : nullptr;
  fw::ui::Window* frame = fw::ui::Window::FromWidget(top);
  if (frame == nullptr) {
    fw::Diagnostics::Write(fw::Diagnostics::kWarning, "formviews", __FILE__, __LINE__,
                           L"Opening a viewport: no main frame, not available");
    return;
  }
  // The frame takes the request as a wide string, as from the diagram editor's host.
  const std::intptr_t text =
      fw::ui::PassOwned(std::make_unique<std::wstring>(fw::Utf8ToWide(message->second)));
  // When posting fails nobody will receive the string, so it is taken back here and freed;
  // otherwise it would leak.
  if (!frame->PostMessage(msg::kFrameOpenViewport, message->first, text))
    static_cast<void>(fw::ui::TakeOwned<std::wstring>(text));
}
