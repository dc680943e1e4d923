// The coloured label over a widget of its own that paints through QPainter: no background of
// its own (the parent's pixels stay under it) unless a background colour is set.
#include "formviews/ColorStatic.h"

#include <QPainter>
#include <QWidget>

#include "fw/ui/QtColour.h"

class CColorStatic::Surface final : public QWidget {
 public:
  explicit Surface(const CColorStatic* owner) : owner_(owner) {
    // The parent paints under the label; the label paints only what it draws.
    setAutoFillBackground(false);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    owner_->OnEraseBkgnd(painter);
    owner_->OnPaint(painter);
  }

 private:
  const CColorStatic* owner_;
};

namespace {

// The Qt alignment and text flags of a text-drawing format.
int QtTextFlags(unsigned format) {
  int flags = Qt::AlignLeft;
  if ((format & CColorStatic::kDtCenter) != 0) flags = Qt::AlignHCenter;
  if ((format & CColorStatic::kDtRight) != 0) flags = Qt::AlignRight;
  if ((format & CColorStatic::kDtSingleLine) != 0) {
    flags |= Qt::TextSingleLine;
    if ((format & CColorStatic::kDtVCenter) != 0)
      flags |= Qt::AlignVCenter;
    else if ((format & CColorStatic::kDtBottom) != 0)
      flags |= Qt::AlignBottom;
    else
      flags |= Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
    if ((format & CColorStatic::kDtWordBreak) != 0) flags |= Qt::TextWordWrap;
  }
  // With prefix processing "&" underlines the next character and "&&" is one "&".
  if ((format & CColorStatic::kDtNoPrefix) == 0) flags |= Qt::TextShowMnemonic;
  return flags;
}

}  // namespace

CColorStatic::CColorStatic() : fw::ui::Window(std::make_unique<Surface>(this), nullptr) {
  Widget()->hide();
}

CColorStatic::~CColorStatic() = default;

bool CColorStatic::BindToDialogItem(fw::ui::Dialog& dialog, unsigned controlId) {
  QWidget* control = dialog.Item(controlId);
  if (control == nullptr) return false;
  Widget()->setFont(control->font());
  bound_ = dialog.SubstituteItem(*this, controlId);
  return bound_;
}

void CColorStatic::SetTextColor(fw::ColorRef colour) {
  textColour_ = colour;
  Invalidate();
}

void CColorStatic::SetBkColor(fw::ColorRef colour) {
  background_ = colour;
  Invalidate();
}

void CColorStatic::SetFormat(unsigned format) {
  format_ = format;
  Invalidate();
}

void CColorStatic::SetLabelText(const std::wstring& text) {
  text_ = text;
  Invalidate();
}

bool CColorStatic::OnEraseBkgnd(QPainter& painter) const {
  if (background_ == kNoBackground) return false;
  painter.fillRect(Widget()->rect(), Widget()->palette().color(QPalette::Button));
  return true;
}

void CColorStatic::OnPaint(QPainter& painter) const {
  const QRect client = Widget()->rect();
  if (background_ != kNoBackground) painter.fillRect(client, fw::ui::FromColourRef(background_));
  QRect place = client;
  place.setLeft(client.left() + client.height() / 4);
  painter.save();
  painter.setClipRect(place);
  painter.setPen(fw::ui::FromColourRef(textColour_));
  painter.setFont(Widget()->font());
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.drawText(place, QtTextFlags(format_), QString::fromStdWString(text_));
  painter.restore();
}
