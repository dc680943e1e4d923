// The property bar's label over a QLabel.
#include "formviews/Static.h"

#include <QLabel>

namespace {

// Wraps a QLabel as a window: the label is built first and handed to the base class, then the
// constructor places and shows it. SetLabel and Label reach the text by casting the window's
// widget back to a QLabel.
std::unique_ptr<QWidget> MakeLabel(fw::ui::Window* parent, const std::wstring& text,
                                   kStatic::Align align) {
  auto label = std::make_unique<QLabel>(parent != nullptr ? parent->Widget() : nullptr);
  // Left to itself, QLabel guesses the format, and a text that looks like HTML would lose its
  // tags.
  label->setTextFormat(Qt::PlainText);
  label->setText(QString::fromStdWString(text));
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (align == kStatic::Align::kRight) horizontal = Qt::AlignRight;
  if (align == kStatic::Align::kCenter) horizontal = Qt::AlignHCenter;
  label->setAlignment(horizontal | Qt::AlignVCenter);
  return label;
}

}  // namespace

kStatic::kStatic(fw::ui::Window* parent, const fw::Rect& rect, const std::wstring& text,
                 Align align, unsigned controlId)
    : fw::ui::Window(MakeLabel(parent, text, align), parent), controlId_(controlId), align_(align) {
  Move(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  Show();
}

kStatic::~kStatic() = default;

void kStatic::SetLabel(const std::wstring& text) {
  // The cast gives null for a missing or different widget; setting then does nothing and Label
  // answers an empty string.
  if (auto* label = qobject_cast<QLabel*>(Widget())) label->setText(QString::fromStdWString(text));
}

std::wstring kStatic::Label() const {
  const auto* label = qobject_cast<const QLabel*>(Widget());
  return label != nullptr ? label->text().toStdWString() : std::wstring();
}
