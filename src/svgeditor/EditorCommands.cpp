/*
 * Builds the host's table of page commands and finds rows in it by page name or by host id. A
 * fresh table has names only: the caller finds a row by name, gives it an id, and from then on can
 * find it by that id. The lookups are linear and hand out pointers into the caller's vector, so a
 * pointer is good only until that vector grows, shrinks or is destroyed.
 */
#include "svgeditor/EditorCommands.h"

#include <algorithm>

namespace svg {

std::vector<EditorCommand> MakeEditorCommandTable() {
  static const wchar_t* const kNames[] = {
      L"align_Bottom",
      L"align_Center",
      L"align_Left",
      L"align_Middle",
      L"align_Right",
      L"align_Top",
      L"bringToFront",
      L"copy",
      L"cut",
      L"rira_arc",
      L"rira_callout",
      L"rira_circle",
      L"rira_closedPolyArc",
      L"rira_counterTop",
      L"rira_crosswalk",
      L"rira_dimensionLine",
      L"rira_ellipse",
      L"rira_line",
      L"rira_parkingStalls",
      L"rira_polyArc",
      L"rira_rect",
      L"rira_selectRectangle",
      L"rira_square",
      L"rira_stairs",
      L"rira_streetStraight",
      L"rira_streetRoundabout",
      L"rira_streetCurved",
      L"rira_streetClosed",
      L"rira_freeStripe",
      L"rira_stripeEraser",
      L"rira_structure",
      L"rira_textBox",
      L"eraseAndStartOver",
      L"changeOrientation",
      L"flipHorizontal",
      L"flipVertical",
      L"enableGrid",
      L"group",
      L"imageImport",
      L"paste",
      L"redo",
      L"rotateCounterClockwise",
      L"rotateClockwise",
      L"save",
      L"saveas",
      L"selectAll",
      L"sendToBack",
      L"editProperties",
      L"delete",
      L"textLarger",
      L"textSmaller",
      L"addView",
      L"rira_view",
      L"renameView",
      L"resizeView",
      L"deleteActiveView",
      L"copyDrawing",
      L"undo",
      L"ungroup",
      L"zoomToFit",
      L"zoomIn",
      L"rira_zoomToSelectRectangle",
      L"zoomOut",
      L"gisConfiguration",
      L"setViewSuppressMap",
  };
  std::vector<EditorCommand> table;
  table.reserve(std::size(kNames));
  // Every id starts at 0, so lookups by id find nothing until ids are given.
  for (const wchar_t* name : kNames) table.push_back(EditorCommand{0, name, false, false, false});
  return table;
}

// The name must match exactly, case included: "align_Bottom" is found, "align_bottom" gives null.
EditorCommand* FindEditorCommand(std::vector<EditorCommand>& table, const std::wstring& name) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&name](const EditorCommand& c) { return c.name == name; });
  return found == table.end() ? nullptr : &*found;
}

const EditorCommand* FindEditorCommand(const std::vector<EditorCommand>& table, int id) {
  // 0 marks a row without an id. Without this test, looking up 0 in a fresh table would return its
  // first row, align_Bottom.
  if (id == 0) return nullptr;
  const auto found =
      std::find_if(table.begin(), table.end(), [id](const EditorCommand& c) { return c.id == id; });
  return found == table.end() ? nullptr : &*found;
}

EditorCommand* FindEditorCommand(std::vector<EditorCommand>& table, int id) {
  // Casting the const away is allowed because the table came in as non-const; the cast to a const
  // reference picks the other overload and prevents endless recursion.
  return const_cast<EditorCommand*>(
      FindEditorCommand(static_cast<const std::vector<EditorCommand>&>(table), id));
}

}  // namespace svg
