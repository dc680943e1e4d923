/*
 * Works on two list widgets, the forms that can be added and the ordered contents made from them.
 * Each line holds the address of a kCaseFormGroup, so lines are matched by record and not by text,
 * and the records must outlive the lines. Adding, moving and deleting change the contents list
 * alone; the caller runs RefreshFormCounts and UpdateFormButtons afterwards to bring the counts
 * and buttons up to date.
 */
#include "frame/FormListOps.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QListWidget>
#include <QSignalBlocker>
#include <cstdint>

#include "editor/DrawingWnd.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/ListBox.h"
#include "fw/ui/Resources.h"
#include "model/drawing/Drawing.h"

namespace {

// The icon resource drawn at 16 by 16 pixels; null when it is missing.
QPixmap SmallIcon(unsigned id) {
  const auto bytes = fw::ui::Resources::Find(L"icons", id);
  if (!bytes) return {};
  // QByteArray copies the bytes, and the buffer reads from that copy, so it has to stay alive
  // until the reader is done.
  QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<qsizetype>(bytes->size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  // Set before read, because the reader scales while it decodes. Unreadable data gives a null
  // image and so a null pixmap.
  reader.setScaledSize(QSize(16, 16));
  return QPixmap::fromImage(reader.read());
}

// The button shows the normal icon while enabled and the disabled one otherwise.
void SetButtonIconsOf(QWidget* control, unsigned normal, unsigned disabled) {
  auto* button = qobject_cast<QAbstractButton*>(control);
  if (button == nullptr) return;
  QIcon icon;
  icon.addPixmap(SmallIcon(normal), QIcon::Normal);
  icon.addPixmap(SmallIcon(disabled), QIcon::Disabled);
  button->setIcon(icon);
  button->setIconSize(QSize(16, 16));
}

}  // namespace

namespace formlist {

QListWidget* List(const fw::ui::Dialog& dialog, unsigned id) {
  return qobject_cast<QListWidget*>(dialog.Item(id));
}

void* LineDataOf(const QListWidget* list, int row) {
  // The range test lets callers pass currentRow() without a selection (-1) or a neighbour beyond
  // either end.
  if (list == nullptr || row < 0 || row >= list->count()) return nullptr;
  return reinterpret_cast<void*>(list->item(row)->data(kItemData).value<quintptr>());
}

QListWidgetItem* MakeLine(const std::wstring& text, const void* data) {
  // The line belongs to nobody until it is put into a list, which then owns it.
  auto* item = new fw::ui::ListBoxLine(QString::fromStdWString(text));
  item->setData(kItemData, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
  return item;
}

int CountLines(const QListWidget* contents, const kCaseFormGroup* record) {
  int count = 0;
  for (int row = 0; contents != nullptr && row < contents->count(); ++row)
    count += LineData<kCaseFormGroup>(contents, row) == record;
  return count;
}

void FillFormList(QListWidget* forms, const std::vector<std::unique_ptr<kCaseFormGroup>>& records) {
  if (forms == nullptr) return;
  forms->clear();
  for (const auto& record : records) {
    // Records not shown get no line, so a row number is no index into records; the item data is
    // the way back.
    if (record->group.showInManager != 0)
      forms->addItem(MakeLine(record->group.groupLabel, record.get()));
  }
}

void RefreshFormCounts(QListWidget* forms, const QListWidget* contents) {
  if (forms == nullptr) return;
  const int selected = forms->currentRow();
  // Replacing lines moves the current row. The blocker keeps these moves from the list's
  // listeners, including the one that restores the selection at the end.
  const QSignalBlocker quiet(forms);
  for (int row = 0; row < forms->count(); ++row) {
    const auto* record = LineData<kCaseFormGroup>(forms, row);
    if (record == nullptr) continue;
    const int count = CountLines(contents, record);
    std::wstring wanted = record->group.groupLabel;
    if (count > 0) wanted += L"\t(" + std::to_wstring(count) + L")";
    if (forms->item(row)->text().toStdWString() == wanted) continue;
    // The new line pushes the old one to row + 1, where it is taken out and deleted. The number of
    // lines is the same afterwards, so the loop can go on.
    forms->insertItem(row, MakeLine(wanted, record));
    delete forms->takeItem(row + 1);
  }
  forms->setCurrentRow(selected);
}

int AddFormToContents(const QListWidget* forms, QListWidget* contents) {
  if (forms == nullptr || contents == nullptr) return -1;
  const auto* record = LineData<kCaseFormGroup>(forms, forms->currentRow());
  if (record == nullptr) return -1;
  int at = contents->count();
  if (contents->count() > 0 && record->group.orderPriority != 0) {
    for (int row = 0; row < contents->count(); ++row) {
      const auto* line = LineData<kCaseFormGroup>(contents, row);
      // Only a strictly higher priority stops the search, so equal ones keep the order of adding:
      // 20 added to 10, 20, 20, 30 lands in row 3.
      if (line != nullptr && line->group.orderPriority > record->group.orderPriority) {
        at = row;
        break;
      }
    }
  }
  contents->insertItem(at, MakeLine(record->group.groupLabel, record));
  contents->setCurrentRow(at);
  return at;
}

void UpdateFormButtons(fw::ui::Dialog& dialog, unsigned add, unsigned moveUp, unsigned moveDown,
                       unsigned remove, const QListWidget* forms, const QListWidget* contents) {
  const auto* form = forms ? LineData<kCaseFormGroup>(forms, forms->currentRow()) : nullptr;
  // A greatest count of 0 means no limit; with 2, the button goes off once two lines carry the
  // record.
  dialog.EnableItem(add, form != nullptr && (form->group.occursMax == 0 ||
                                             CountLines(contents, form) < form->group.occursMax));
  const int row = contents ? contents->currentRow() : -1;
  const auto* line = LineData<kCaseFormGroup>(contents, row);
  bool up = false;
  bool down = false;
  bool erase = false;
  if (line != nullptr) {
    const int priority = line->group.orderPriority;
    const auto* above = LineData<kCaseFormGroup>(contents, row - 1);
    const auto* below = LineData<kCaseFormGroup>(contents, row + 1);
    // A line may not pass one of a lower priority. In 10, 20, 20 the last line can move up, the
    // middle one cannot, as 10 is less than 20.
    up = above != nullptr && above->group.orderPriority >= priority;
    down = below != nullptr && priority >= below->group.orderPriority;
    // With a least count of 1, a single line stays and one of two can go.
    erase = line->group.occursMin < CountLines(contents, line);
  }
  dialog.EnableItem(moveUp, up);
  dialog.EnableItem(moveDown, down);
  dialog.EnableItem(remove, erase);
}

bool MoveLine(QListWidget* contents, int delta) {
  if (contents == nullptr) return false;
  const int row = contents->currentRow();
  const int to = row + delta;
  if (row < 0 || to < 0 || to >= contents->count()) return false;
  // takeItem hands the line over without deleting it, and the target counts in the shortened list:
  // row 0 of A, B, C moved by +1 gives B, A, C.
  QListWidgetItem* item = contents->takeItem(row);
  contents->insertItem(to, item);
  contents->setCurrentRow(to);
  return true;
}

bool DeleteLine(QListWidget* contents) {
  if (contents == nullptr) return false;
  const int row = contents->currentRow();
  if (row < 0) return false;
  // A line taken out no longer belongs to the list, so it is deleted here.
  delete contents->takeItem(row);
  return true;
}

void SetButtonIcons(QWidget* control, unsigned normal, unsigned disabled) {
  SetButtonIconsOf(control, normal, disabled);
}

namespace {

// A form page's description.
constexpr std::uint16_t kPropPageDescription = 19;

}  // namespace

void SetPreviewDrawing(kDrawingWnd& window, kDrawing* drawing, int margin) {
  window.drawing = drawing;
  window.backgroundColor = 0xFFFFFF;
  window.eraseBackground = 1;
  window.fixedCentre = 0;
  window.fitMode = 0;
  window.margin = margin;
}

std::wstring PreviewCaption(const kCaseFormGroup& record, const kDrawing* page) {
  const std::wstring description =
      page != nullptr ? page->Qry_Property(kPropPageDescription) : std::wstring();
  return description.empty() ? record.group.groupLabel
                             : record.group.groupLabel + L": " + description;
}

}  // namespace formlist
