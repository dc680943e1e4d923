// The transparent label of the grid.
#include <QLabel>

#include "formviews/FormControls.h"

namespace {

// Shows text over whatever the parent paints, using a QLabel that fills no background of its own.
// Since the label does not wipe its old text, SetLabel has the parent repaint the area beneath it.
std::unique_ptr<QWidget> MakeTransparentLabel(fw::ui::Window* parent) {
  auto label = std::make_unique<QLabel>(parent != nullptr ? parent->Widget() : nullptr);
  label->setAutoFillBackground(false);
  label->setAttribute(Qt::WA_NoSystemBackground);
  return label;
}

}  // namespace

CTransparentStatic::CTransparentStatic(fw::ui::Window* parent, const fw::Rect& rect)
    : fw::ui::Window(MakeTransparentLabel(parent), parent) {
  Move(rect.left, rect.top, rect.Width(), rect.Height());
}

CTransparentStatic::~CTransparentStatic() = default;

void CTransparentStatic::SetLabel(const std::wstring& text) {
  auto* label = static_cast<QLabel*>(Widget());
  label->setText(QString::fromStdWString(text));
  // The parent's picture under the label is painted again at once.
  if (fw::ui::Window* parent = Parent()) {
    // The geometry is in the parent's coordinates. The far edges are start plus size because
    // QRect::right() is one less: left 10 and width 50 must end at 60, not 59.
    const QRect place = label->geometry();
    parent->InvalidateRect(fw::Rect{place.left(), place.top(), place.left() + place.width(),
                                    place.top() + place.height()});
    parent->UpdateWindow();
  }
}
