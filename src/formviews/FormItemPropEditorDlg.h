// The form items of a form page as a generated grid form in a modal dialog (template 2419 "Form
// Item Properties Editor"): one row per item, with the item's type, id and Name and the chosen
// property and flag columns ([ShapeProperties] Grid1, Grid2, ...: "label,width"), picked in the
// check-list dialog. OK writes the changed cells back into the items and marks the case
// modified; Cancel after an edit asks first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"
#include "model/geom/LRect.h"

class CDravelinDoc;
class kDrawing;
class kShape;
class kWndFormEntry;
namespace fw::ui {
class ScrollBar;
}

class CFormItemPropEditorDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kFormWindowId = ids::controls::kFormWindow;
  static constexpr const wchar_t* kCancelQuestion =
      L"Changes will not be saved. Are you sure you want to cancel?";
  static constexpr const wchar_t* kChecklistPrompt = L"Select Grid Columns";
  static constexpr const wchar_t* kGridPageName = L"Shape Settings";
  // Column keys of the type and id columns; property columns are their property id, flag
  // columns 0 or below: the negated index in the flag list.
  static constexpr std::int32_t kTypeColumn = 0x7FFF;
  static constexpr std::int32_t kIdColumn = 0x8000;
  // Grid lengths (14400 per inch).
  static constexpr std::int32_t kUnit = 14400;
  static constexpr std::int32_t kRowHeight = 3600;

  // One [ShapeProperties] GridN setting: its label and its width text.
  struct GridSetting {
    std::wstring label;
    std::wstring width;
  };
  // The grid's columns: keys, rectangles (y up, the header row from 0 to kRowHeight) and the
  // flag list (flag word in the upper 32 bits, mask in the lower).
  struct Columns {
    std::vector<std::int32_t> keys;
    std::vector<LRect> rects;
    std::vector<std::uint64_t> flags;
    // Appends a column of the width after the last one.
    void Add(std::int32_t key, std::int32_t width);
  };

  // The target page (a form page of the target document); neither is owned.
  CFormItemPropEditorDlg(CDravelinDoc* document, kDrawing* page, fw::ui::Window* parent = nullptr);
  ~CFormItemPropEditorDlg() override;
  CFormItemPropEditorDlg(const CFormItemPropEditorDlg&) = delete;
  CFormItemPropEditorDlg& operator=(const CFormItemPropEditorDlg&) = delete;

  // The settings "Grid1", "Grid2", ... up to the first empty one.
  [[nodiscard]] static std::vector<GridSetting> ReadGridSettings();
  // The labels offered in the check-list: every setting's label but "Value is Required" (in
  // any case).
  [[nodiscard]] static std::vector<std::wstring> OfferedLabels(
      const std::vector<GridSetting>& settings);
  // "Type", "ID" and "Name", then for each chosen label in order and every setting of exactly
  // that label a property column (a display label of the 169 shape properties, in any case) or
  // else a flag column (of the 64 shape flags); labels found in neither add nothing. Widths are
  // the setting's number, at least 0.5, in 14400ths rounded (halves toward zero).
  [[nodiscard]] static Columns BuildColumns(const std::vector<std::wstring>& chosen,
                                            const std::vector<GridSetting>& settings);
  // Writes the cell values keyed "P:<item id>;<property id>" and "F:<item id>;<word>;<mask>"
  // (prefixes in any case) into the first target item of that id where they differ; every part
  // must be a whole decimal number, else the cell changes nothing. True when an item changed.
  static bool ApplyCellValues(const std::map<std::wstring, std::wstring>& cells,
                              const std::vector<kShape*>& targets);

  [[nodiscard]] kWndFormEntry& FormWindow() { return *form_; }
  [[nodiscard]] const Columns& GridColumns() const { return columns_; }
  // The grid document; null before the dialog ran.
  [[nodiscard]] CDravelinDoc* GridDocument() const { return grid_.get(); }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // The grid page from the target's items over the columns.
  void BuildGrid(kDrawing& page, const std::vector<kShape*>& items);

  CDravelinDoc* document_;
  kDrawing* page_;
  std::unique_ptr<kWndFormEntry> form_;
  std::unique_ptr<fw::ui::ScrollBar> hBar_;
  std::unique_ptr<fw::ui::ScrollBar> vBar_;
  std::unique_ptr<CDravelinDoc> grid_;
  Columns columns_;
};
