// The command ids of the editor page's commands.
#include "svgeditor/EditorCommandIds.h"

#include "resources/CommandIds.h"

namespace svg {

// Pairs each host command id with the word the page knows the command by; every word occurs once,
// so a search by either half needs no tie-break. The constant's name does not predict the word:
// kToolConnectedLines is rira_polyArc, kToolClosedShape is rira_closedPolyArc, kCaptureArea is
// addView and kDeleteView is deleteActiveView. The words are the same 65 that
// MakeEditorCommandTable lists, but in another order: copy is the 32nd entry here and the 8th
// there. Join the two tables by name, not by index, and add a new command to both.
const std::vector<std::pair<int, std::wstring>>& EditorCommandIds() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and repeated calls allocate nothing. The language makes this first construction happen once
  // even when several threads call together.
  static const std::vector<std::pair<int, std::wstring>> table{
      {ids::commands::kAlignBottom, L"align_Bottom"},
      {ids::commands::kAlignCenter, L"align_Center"},
      {ids::commands::kAlignLeft, L"align_Left"},
      {ids::commands::kAlignMiddle, L"align_Middle"},
      {ids::commands::kAlignRight, L"align_Right"},
      {ids::commands::kAlignTop, L"align_Top"},
      {ids::commands::kBringToFront, L"bringToFront"},
      {ids::commands::kToolArc, L"rira_arc"},
      {ids::commands::kToolCallout, L"rira_callout"},
      {ids::commands::kToolCircle, L"rira_circle"},
      {ids::commands::kToolClosedShape, L"rira_closedPolyArc"},
      {ids::commands::kCounterTop, L"rira_counterTop"},
      {ids::commands::kToolCrosswalk, L"rira_crosswalk"},
      {ids::commands::kToolDimensionLine, L"rira_dimensionLine"},
      {ids::commands::kToolEllipse, L"rira_ellipse"},
      {ids::commands::kInsertImage, L"imageImport"},
      {ids::commands::kToolLine, L"rira_line"},
      {ids::commands::kToolParkingStalls, L"rira_parkingStalls"},
      {ids::commands::kToolConnectedLines, L"rira_polyArc"},
      {ids::commands::kToolRectangle, L"rira_rect"},
      {ids::commands::kSelectRect, L"rira_selectRectangle"},
      {ids::commands::kToolSquare, L"rira_square"},
      {ids::commands::kStairs, L"rira_stairs"},
      {ids::commands::kToolStraightStreet, L"rira_streetStraight"},
      {ids::commands::kToolRoundabout, L"rira_streetRoundabout"},
      {ids::commands::kToolCurvedStreet, L"rira_streetCurved"},
      {ids::commands::kToolClosedStreet, L"rira_streetClosed"},
      {ids::commands::kToolStripe, L"rira_freeStripe"},
      {ids::commands::kToolStripeEraser, L"rira_stripeEraser"},
      {ids::commands::kStructure, L"rira_structure"},
      {ids::commands::kToolTextBox, L"rira_textBox"},
      {ids::commands::kCopy, L"copy"},
      {ids::commands::kCut, L"cut"},
      {ids::commands::kPaste, L"paste"},
      {ids::commands::kRedo, L"redo"},
      {ids::commands::kSelectAll, L"selectAll"},
      {ids::commands::kUndo, L"undo"},
      {ids::commands::kEraseAndStartOver, L"eraseAndStartOver"},
      {ids::commands::kEditorPageSave, L"save"},
      {ids::commands::kEditorPageSaveAs, L"saveas"},
      {ids::commands::kChangeOrientation, L"changeOrientation"},
      {ids::commands::kFlipHorizontal, L"flipHorizontal"},
      {ids::commands::kFlipVertical, L"flipVertical"},
      {ids::commands::kGroup, L"group"},
      {ids::commands::kRotateCounterClockwise, L"rotateCounterClockwise"},
      {ids::commands::kRotateClockwise, L"rotateClockwise"},
      {ids::commands::kSendToBack, L"sendToBack"},
      {ids::commands::kProperties, L"editProperties"},
      {ids::commands::kDelete, L"delete"},
      {ids::commands::kTextLarger, L"textLarger"},
      {ids::commands::kTextSmaller, L"textSmaller"},
      {ids::commands::kUngroup, L"ungroup"},
      {ids::commands::kShowGrid, L"enableGrid"},
      {ids::commands::kZoomToFit, L"zoomToFit"},
      {ids::commands::kZoomIn, L"zoomIn"},
      {ids::commands::kToolLassoZoom, L"rira_zoomToSelectRectangle"},
      {ids::commands::kZoomOut, L"zoomOut"},
      {ids::commands::kGisConfiguration, L"gisConfiguration"},
      {ids::commands::kCaptureArea, L"addView"},
      {ids::commands::kRiraViewRectangle, L"rira_view"},
      {ids::commands::kDeleteView, L"deleteActiveView"},
      {ids::commands::kRenameView, L"renameView"},
      {ids::commands::kResizeView, L"resizeView"},
      {ids::commands::kShowMap, L"setViewSuppressMap"},
      {ids::commands::kCopyViewImage, L"copyDrawing"},
  };
  // The reference is const and shared by every caller; one that needs another order or fewer rows
  // has to copy the vector.
  return table;
}

// Holds 54 of the 65 ids in EditorCommandIds. The other eleven are kInsertImage, kShowGrid,
// kEditorPageSave, kEditorPageSaveAs, kGisConfiguration, kCaptureArea, kDeleteView, kRenameView,
// kResizeView, kShowMap and kCopyViewImage. Each id here also has a pair in that table, which is
// where its page word comes from; an id added here without a pair there would have no word to
// send.
const std::vector<unsigned>& PageCommandIds() {
  // The ids are unsigned here but int in the pairs, so a lookup from one to the other converts the
  // sign. The braces reject a negative constant at compile time.
  static const std::vector<unsigned> ids{ids::commands::kUndo,
                                         ids::commands::kRedo,
                                         ids::commands::kCut,
                                         ids::commands::kCopy,
                                         ids::commands::kPaste,
                                         ids::commands::kZoomIn,
                                         ids::commands::kZoomOut,
                                         ids::commands::kZoomToFit,
                                         ids::commands::kToolLassoZoom,
                                         ids::commands::kToolStraightStreet,
                                         ids::commands::kToolRoundabout,
                                         ids::commands::kToolCurvedStreet,
                                         ids::commands::kToolClosedStreet,
                                         ids::commands::kToolCrosswalk,
                                         ids::commands::kToolParkingStalls,
                                         ids::commands::kToolStripe,
                                         ids::commands::kToolStripeEraser,
                                         ids::commands::kStructure,
                                         ids::commands::kStairs,
                                         ids::commands::kCounterTop,
                                         ids::commands::kToolTextBox,
                                         ids::commands::kToolCallout,
                                         ids::commands::kTextLarger,
                                         ids::commands::kTextSmaller,
                                         ids::commands::kToolLine,
                                         ids::commands::kToolArc,
                                         ids::commands::kToolConnectedLines,
                                         ids::commands::kToolSquare,
                                         ids::commands::kToolRectangle,
                                         ids::commands::kToolCircle,
                                         ids::commands::kToolEllipse,
                                         ids::commands::kToolClosedShape,
                                         ids::commands::kToolDimensionLine,
                                         ids::commands::kSelectRect,
                                         ids::commands::kRotateCounterClockwise,
                                         ids::commands::kRotateClockwise,
                                         ids::commands::kAlignLeft,
                                         ids::commands::kAlignCenter,
                                         ids::commands::kAlignRight,
                                         ids::commands::kAlignTop,
                                         ids::commands::kAlignMiddle,
                                         ids::commands::kAlignBottom,
                                         ids::commands::kChangeOrientation,
                                         ids::commands::kFlipVertical,
                                         ids::commands::kFlipHorizontal,
                                         ids::commands::kBringToFront,
                                         ids::commands::kSendToBack,
                                         ids::commands::kGroup,
                                         ids::commands::kUngroup,
                                         ids::commands::kProperties,
                                         ids::commands::kDelete,
                                         ids::commands::kEraseAndStartOver,
                                         ids::commands::kSelectAll,
                                         ids::commands::kRiraViewRectangle};
  // PageUpdateIds copies this list when it is first called, so both lists must be fixed from the
  // start; nothing may cast away the const and append later.
  return ids;
}

// Answers the 54 ids of PageCommandIds followed by five more, 59 in all. An id added to
// PageCommandIds is therefore updated as well, with no second edit. The six pairs of
// EditorCommandIds left out of both lists are kEditorPageSave, kEditorPageSaveAs,
// kGisConfiguration, kCaptureArea, kShowMap and kCopyViewImage.
const std::vector<unsigned>& PageUpdateIds() {
  // The executed ids, and those whose handlers are the view's own but whose state is the page's.
  static const std::vector<unsigned> updated = [] {
    // This must be a copy, since the call returns the shared vector. The call also completes the
    // other static before this one, so it is destroyed after this one.
    std::vector<unsigned> all = PageCommandIds();
    // None of the five is in PageCommandIds, so no id occurs twice. Moving one of them into that
    // list means removing it here, or it would be listed double. They land at indexes 54 to 58,
    // after the executed ids.
    all.insert(all.end(),
               {ids::commands::kShowGrid, ids::commands::kInsertImage, ids::commands::kRenameView,
                ids::commands::kResizeView, ids::commands::kDeleteView});
    return all;
  }();
  return updated;
}

}  // namespace svg
