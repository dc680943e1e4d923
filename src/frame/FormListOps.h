// The list operations the New Case page and the case manager share: the forms a formset offers
// for adding with their counts, the case contents in order, and the buttons that follow them.
// Every line carries its kCaseFormGroup record (not owned) as item data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/drawing/WrkBk.h"

class kDrawing;
class kDrawingWnd;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace fw::ui {
class Dialog;
}

// A form group of a formset with the formset's full path.
struct kCaseFormGroup {
  kFormGroup group;
  std::wstring formsetPath;
};

namespace formlist {

inline constexpr int kItemData = 0x0100;  // Qt::UserRole

[[nodiscard]] QListWidget* List(const fw::ui::Dialog& dialog, unsigned id);

// The line's item data; null for no line.
[[nodiscard]] void* LineDataOf(const QListWidget* list, int row);
template <typename T>
T* LineData(const QListWidget* list, int row) {
  return static_cast<T*>(LineDataOf(list, row));
}

// A list line with the pointer as item data.
[[nodiscard]] QListWidgetItem* MakeLine(const std::wstring& text, const void* data);
// How many contents lines carry the record.
[[nodiscard]] int CountLines(const QListWidget* contents, const kCaseFormGroup* record);

// Empties the forms list and adds the offered records in order.
void FillFormList(QListWidget* forms, const std::vector<std::unique_ptr<kCaseFormGroup>>& records);
// Each forms line reads "label\t(n)" while n contents lines carry its record, else the label.
void RefreshFormCounts(QListWidget* forms, const QListWidget* contents);
// Adds the selected form's label before the first line of a higher order priority (at the end
// for priority 0) and selects it; answers the new row, -1 when nothing was added.
int AddFormToContents(const QListWidget* forms, QListWidget* contents);
// Add while the selected form may occur once more; Move Up/Down within the order priorities;
// Delete while the line's form keeps its least count.
void UpdateFormButtons(fw::ui::Dialog& dialog, unsigned add, unsigned moveUp, unsigned moveDown,
                       unsigned remove, const QListWidget* forms, const QListWidget* contents);
// Moves the selected contents line by one (-1 up, +1 down); false when it cannot.
bool MoveLine(QListWidget* contents, int delta);
// The button shows the two 16 by 16 icon resources, normal and disabled.
void SetButtonIcons(QWidget* control, unsigned normal, unsigned disabled);
// Deletes the selected contents line; false when none is selected.
bool DeleteLine(QListWidget* contents);

// The preview shows the drawing (none: an empty preview) fitted on white, the margin in pixels.
void SetPreviewDrawing(kDrawingWnd& window, kDrawing* drawing, int margin);
// The preview group's caption: the form's label, with the page's description when it has one.
[[nodiscard]] std::wstring PreviewCaption(const kCaseFormGroup& record, const kDrawing* page);

}  // namespace formlist
