// A report-view list control: rows of texts in columns of set widths (a column may carry a
// title; the header row is never shown), one selected row at most (full-row, shown also without
// the focus), optional grid lines, a per-row colour hook for the owner, row rectangles and
// scrolling a row into view. The owner hears of selection changes with whether the user caused
// them, of activations (one click or a double click), of clicks anywhere in the list, of changes
// of a row's state or texts, and of keys pressed in the list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

namespace fw::ui {

class ListView : public Window {
 public:
  // A child of the parent with the control id (0 for none).
  explicit ListView(Window* parent, unsigned controlId = 0);
  ~ListView() override;

  [[nodiscard]] unsigned ControlId() const;

  // ---- Columns ----
  // Appends a column of the width (pixels); answers its index.
  int AddColumn(int width);
  // Appends a column of the width (pixels) with a title; answers its index.
  int AddColumn(int width, const std::wstring& title);
  [[nodiscard]] std::wstring ColumnTitle(int column) const;
  // Removes every column and every row.
  void DeleteAllColumns();
  [[nodiscard]] int ColumnCount() const;
  void SetColumnWidth(int column, int width);
  [[nodiscard]] int ColumnWidth(int column) const;

  // ---- Rows ----
  // Appends a row with the text in column 0; answers its index.
  int AddRow(const std::wstring& text);
  // Removes every row; the selection goes with them (without notification).
  void DeleteAllRows();
  // Removes one row (out of range: nothing); the rows after it move up.
  void DeleteRow(int row);
  [[nodiscard]] int RowCount() const;
  // The text of a cell; out-of-range cells are ignored / give an empty text.
  void SetText(int row, int column, const std::wstring& text);
  [[nodiscard]] std::wstring Text(int row, int column) const;
  // Width in pixels of the text in the list's font.
  [[nodiscard]] int TextWidth(const std::wstring& text) const;

  // ---- Selection, geometry ----
  // The selected row; -1 for none.
  [[nodiscard]] int Selection() const;
  // Selects the row (-1 or out of range clears); the selection handler hears of it as not
  // caused by the user unless the list has the focus.
  void SetSelection(int row);
  // The row's rectangle in client pixels (all columns); empty for a row out of range.
  [[nodiscard]] fw::Rect RowRect(int row) const;
  // Scrolls so that the row is fully shown.
  void EnsureVisible(int row);
  // The row under a client point; -1 for none.
  [[nodiscard]] int RowAt(fw::Point client) const;
  // Thin lines between the rows and the columns.
  void SetGridLines(bool on);
  [[nodiscard]] bool GridLines() const;
  // The desktop's width of a vertical scroll bar, in pixels.
  [[nodiscard]] static int VerticalScrollBarWidth();
  // The desktop's highlight colour (the selection's background), 0x00BBGGRR.
  [[nodiscard]] static std::uint32_t HighlightColour();

  // ---- Owner hooks ----
  // Colours of a row as 0x00BBGGRR; no value keeps the list's own.
  struct RowColours {
    std::optional<std::uint32_t> text;
    std::optional<std::uint32_t> background;
  };
  // Called whenever a row is drawn: the owner sets the colours (the selection does not draw its
  // own highlight while a hook is set).
  using DrawHook = std::function<void(int row, RowColours& colours)>;
  void SetDrawHook(DrawHook hook);
  // The colours the hook gives the row now (what drawing uses).
  [[nodiscard]] RowColours ColoursOf(int row) const;
  // A row became selected: its index and whether the user caused it (a click, or a change while
  // the list has the focus).
  using SelectionHandler = std::function<void(int row, bool byUser)>;
  void SetSelectionHandler(SelectionHandler handler);
  // A row was activated: by one click when one-click activation is on, else by a double click.
  using ActivateHandler = std::function<void(int row)>;
  void SetActivateHandler(ActivateHandler handler);
  void SetOneClickActivate(bool on);
  [[nodiscard]] bool OneClickActivate() const;
  // The list was clicked (the mouse button went up in it): the row under the mouse, -1 for none.
  using ClickHandler = std::function<void(int row)>;
  void SetClickHandler(ClickHandler handler);
  // A row's state (selected or not) or one of its texts changed.
  using RowChangeHandler = std::function<void(int row)>;
  void SetRowChangeHandler(RowChangeHandler handler);
  // A key was pressed while the list has the focus: its virtual-key code (VirtualKeys.h); true
  // when the owner took it (the list then does nothing with it).
  using KeyHandler = std::function<bool(unsigned virtualKey)>;
  void SetKeyHandler(KeyHandler handler);
  // Underlines the text of the row under the mouse.
  void SetHotUnderline(bool on);
  [[nodiscard]] bool HotUnderline() const;
  // The row the mouse is over; -1 for none.
  [[nodiscard]] int HotRow() const;

  // The widget's state, shared with its Qt parts.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
