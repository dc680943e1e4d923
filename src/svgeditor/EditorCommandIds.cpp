// The command ids of the editor page's commands.
#include "svgeditor/EditorCommandIds.h"

namespace svg {

const std::vector<std::pair<int, std::wstring>>& EditorCommandIds() {
  static const std::vector<std::pair<int, std::wstring>> table{
      {33261, L"align_Bottom"},
      {33263, L"align_Center"},
      {33265, L"align_Left"},
      {33264, L"align_Middle"},
      {33266, L"align_Right"},
      {33267, L"align_Top"},
      {33280, L"bringToFront"},
      {33801, L"rira_arc"},
      {33803, L"rira_callout"},
      {33804, L"rira_circle"},
      {33817, L"rira_closedPolyArc"},
      {40876, L"rira_counterTop"},
      {33806, L"rira_crosswalk"},
      {33807, L"rira_dimensionLine"},
      {33808, L"rira_ellipse"},
      {40809, L"imageImport"},
      {33811, L"rira_line"},
      {33815, L"rira_parkingStalls"},
      {33816, L"rira_polyArc"},
      {33818, L"rira_rect"},
      {33834, L"rira_selectRectangle"},
      {33820, L"rira_square"},
      {40887, L"rira_stairs"},
      {33430, L"rira_streetStraight"},
      {33431, L"rira_streetRoundabout"},
      {33432, L"rira_streetCurved"},
      {33433, L"rira_streetClosed"},
      {33822, L"rira_freeStripe"},
      {33809, L"rira_stripeEraser"},
      {40891, L"rira_structure"},
      {33824, L"rira_textBox"},
      {57634, L"copy"},
      {57635, L"cut"},
      {57637, L"paste"},
      {57644, L"redo"},
      {57642, L"selectAll"},
      {57643, L"undo"},
      {33144, L"eraseAndStartOver"},
      {40861, L"save"},
      {40862, L"saveas"},
      {33113, L"changeOrientation"},
      {33110, L"flipHorizontal"},
      {33112, L"flipVertical"},
      {33351, L"group"},
      {40895, L"rotateCounterClockwise"},
      {40896, L"rotateClockwise"},
      {33281, L"sendToBack"},
      {33350, L"editProperties"},
      {33009, L"delete"},
      {33389, L"textLarger"},
      {33387, L"textSmaller"},
      {33356, L"ungroup"},
      {33121, L"enableGrid"},
      {33422, L"zoomToFit"},
      {33419, L"zoomIn"},
      {33810, L"rira_zoomToSelectRectangle"},
      {33420, L"zoomOut"},
      {33357, L"gisConfiguration"},
      {40401, L"addView"},
      {40402, L"rira_view"},
      {40415, L"deleteActiveView"},
      {40413, L"renameView"},
      {40414, L"resizeView"},
      {835, L"setViewSuppressMap"},
      {40412, L"copyDrawing"},
  };
  return table;
}

const std::vector<unsigned>& PageCommandIds() {
  static const std::vector<unsigned> ids{
      57643, 57644, 57635, 57634, 57637, 33419, 33420, 33422, 33810, 33430, 33431,
      33432, 33433, 33806, 33815, 33822, 33809, 40891, 40887, 40876, 33824, 33803,
      33389, 33387, 33811, 33801, 33816, 33820, 33818, 33804, 33808, 33817, 33807,
      33834, 40895, 40896, 33265, 33263, 33266, 33267, 33264, 33261, 33113, 33112,
      33110, 33280, 33281, 33351, 33356, 33350, 33009, 33144, 57642, 40402};
  return ids;
}

const std::vector<unsigned>& PageUpdateIds() {
  static const std::vector<unsigned> ids{
      57643, 57644, 57635, 57634, 57637, 33419, 33420, 33121, 33422, 33810, 33430, 33431,
      33432, 33433, 33806, 33815, 33822, 33809, 40891, 40887, 40876, 33824, 33803, 33389,
      33387, 40809, 33811, 33801, 33816, 33820, 33818, 33804, 33808, 33817, 33807, 33834,
      40895, 40896, 33265, 33263, 33266, 33267, 33264, 33261, 33113, 33112, 33110, 33280,
      33281, 33351, 33356, 33350, 33009, 33144, 57642, 40402, 40413, 40414, 40415};
  return ids;
}

}  // namespace svg
