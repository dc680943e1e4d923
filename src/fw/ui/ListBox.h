// A dialog's list box (a QListWidget made from its template): lines that a sorting list box
// orders ignoring case, and a tab stop for lines of the form "text\tcolumn".
#pragma once

#include <QListWidget>
#include <QListWidgetItem>

namespace fw::ui {

// A list box line; a sorting list box puts these in text order ignoring case.
class ListBoxLine : public QListWidgetItem {
 public:
  using QListWidgetItem::QListWidgetItem;
  bool operator<(const QListWidgetItem& other) const override;
};

// Draws the text after a line's first tab from the tab stop, in pixels from where the line's
// text begins; the text before it stays where it was. 0 or less removes the stop.
void SetListTabStop(QListWidget* list, int pixels);
// The list's tab stop in pixels; 0 when it has none.
[[nodiscard]] int ListTabStop(const QListWidget* list);

}  // namespace fw::ui
