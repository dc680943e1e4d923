// List box lines ordered ignoring case, and the tab stop drawn by an item delegate.
#include "fw/ui/ListBox.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace fw::ui {
namespace {

// Paints "head\ttail" with the tail from the stop; other lines as Qt paints them.
class TabStopDelegate final : public QStyledItemDelegate {
 public:
  // The list as parent deletes the delegate with itself, unless SetListTabStop has replaced it
  // before.
  TabStopDelegate(int stop, QObject* parent) : QStyledItemDelegate(parent), stop_(stop) {}
  [[nodiscard]] int Stop() const { return stop_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The changes go to a copy; a line without a tab is painted from the untouched option.
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QString tail = item.text.mid(tab + 1);
    // For "Name\t12" the style draws the background, the selection and "Name"; "12" follows below.
    // Only the first tab splits the line.
    item.text.truncate(tab);
    const QWidget* widget = item.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    // The style insets the text by this margin; the stop counts from there.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QRect column = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // With a text area starting at 4, a margin of 3 and a stop of 100, the tail begins at 107.
    column.setLeft(column.left() + margin + stop_);
    // A stop beyond the right edge leaves no room for the tail; the head is already painted.
    if (column.isEmpty()) return;
    // The tail takes its colour from the item's state, so that it follows the head when the line
    // is disabled, inactive or selected.
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // The view paints other items with the same painter, so font and pen are put back.
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, role));
    painter->drawText(column, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, tail);
    painter->restore();
  }

 private:
  int stop_;
};

}  // namespace

// Lines that differ only in case, such as "abc" and "ABC", are equal here: neither is less than
// the other.
bool ListBoxLine::operator<(const QListWidgetItem& other) const {
  return text().compare(other.text(), Qt::CaseInsensitive) < 0;
}

void SetListTabStop(QListWidget* list, int pixels) {
  if (list == nullptr) return;
  QAbstractItemDelegate* old = list->itemDelegate();
  // Only a tab stop delegate is deleted below; a delegate of another kind is replaced but left to
  // its owner.
  if (dynamic_cast<TabStopDelegate*>(old) == nullptr) old = nullptr;
  // The new delegate is installed before the old one is deleted, so the view never points at a
  // dead one. With no stop set, removing it changes nothing.
  if (pixels > 0) {
    list->setItemDelegate(new TabStopDelegate(pixels, list));
  } else if (old != nullptr) {
    list->setItemDelegate(new QStyledItemDelegate(list));
  }
  // The view does not own its delegate.
  delete old;
  list->viewport()->update();
}

// A null list or a list with another delegate gives 0.
int ListTabStop(const QListWidget* list) {
  const auto* delegate =
      list != nullptr ? dynamic_cast<const TabStopDelegate*>(list->itemDelegate()) : nullptr;
  return delegate != nullptr ? delegate->Stop() : 0;
}

}  // namespace fw::ui
