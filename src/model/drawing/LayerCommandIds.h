// The command ids a layer answers itself (the low word of the editor's command messages), the
// messages and menus it leaves for the window, and the key codes it reads.
#pragma once

#include <cstdint>

#include "resources/CommandIds.h"
#include "resources/MenuIds.h"

namespace layer_cmd {

inline constexpr int kClearGuid = ids::commands::kClearGuid;
inline constexpr int kCreateGuid = ids::commands::kCreateGuid;
inline constexpr int kIgnoreInXml = ids::commands::kIgnoreInXml;
inline constexpr int kDontIgnoreInXml = ids::commands::kDontIgnoreInXml;
inline constexpr int kSelectionPointer = ids::commands::kSelectionPointer;
inline constexpr int kLayerProperties = 33135;
inline constexpr int kSymbolPaint = ids::commands::kSymbolPaint;
// Rotation: 33148 and 33149 are the keyboard steps (+5 and -5 degrees).
inline constexpr int kRotateFirst = ids::commands::kRotateLeft5;
inline constexpr int kRotateLeft5 = ids::commands::kRotateLeft5;
inline constexpr int kRotateRight5 = ids::commands::kRotateRight5;
inline constexpr int kRotateLast = ids::commands::kRotate180;
inline constexpr int kGroup = ids::commands::kGroup;
inline constexpr int kZoomToFit = ids::commands::kZoomToFit;
inline constexpr int kAttachmentIcon = 40015;
inline constexpr int kLayerCommand = ids::commands::kLayers;
inline constexpr int kInsertImage = 40809;
inline constexpr int kInsertDxf = ids::commands::kInsertDxf;
inline constexpr int kCopy = ids::commands::kCopy;
inline constexpr int kCut = ids::commands::kCut;
inline constexpr int kPaste = ids::commands::kPaste;
inline constexpr int kSelectAll = ids::commands::kSelectAll;
inline constexpr int kUndo = ids::commands::kUndo;

// Drawing tools.
inline constexpr int kToolStraightStreet = ids::commands::kToolStraightStreet;
inline constexpr int kToolRoundabout = ids::commands::kToolRoundabout;
inline constexpr int kToolCurvedStreet = ids::commands::kToolCurvedStreet;
inline constexpr int kToolClosedStreet = ids::commands::kToolClosedStreet;
inline constexpr int kToolArc = ids::commands::kToolArc;
inline constexpr int kToolCallout = ids::commands::kToolCallout;
inline constexpr int kToolCircle = ids::commands::kToolCircle;
inline constexpr int kToolCommandButton = ids::commands::kToolCommandButton;
inline constexpr int kToolCrosswalk = ids::commands::kToolCrosswalk;
inline constexpr int kToolDimensionLine = ids::commands::kToolDimensionLine;
inline constexpr int kToolEllipse = ids::commands::kToolEllipse;
inline constexpr int kToolLassoZoom = ids::commands::kToolLassoZoom;
inline constexpr int kToolLine = ids::commands::kToolLine;
inline constexpr int kToolMeasuringTape = ids::commands::kToolMeasuringTape;
inline constexpr int kToolParkingStalls = ids::commands::kToolParkingStalls;
inline constexpr int kToolConnectedLines = ids::commands::kToolConnectedLines;
inline constexpr int kToolClosedShape = ids::commands::kToolClosedShape;
inline constexpr int kToolRectangle = ids::commands::kToolRectangle;
inline constexpr int kToolSquare = ids::commands::kToolSquare;
inline constexpr int kToolStripe = ids::commands::kToolStripe;
inline constexpr int kToolTextBox = ids::commands::kToolTextBox;
inline constexpr int kToolHighlighter = ids::commands::kToolHighlighter;
inline constexpr int kToolStructure = ids::commands::kToolStructure;
inline constexpr int kToolCrop = ids::commands::kToolCrop;
inline constexpr int kToolLassoOutput = ids::commands::kToolLassoArea;
inline constexpr int kToolBlastCrater = ids::commands::kToolBlastCrater;
inline constexpr int kToolStar = ids::commands::kToolStar;
inline constexpr int kToolArea = ids::commands::kToolArea;

// Popup menus left in the context for the window: the selection menu, the image layer's, a
// form's and any other layer's.
inline constexpr std::uint32_t kMenuSelection = ids::menus::kSelection;
inline constexpr std::uint32_t kMenuImageLayer = ids::menus::kImageLayer;
inline constexpr std::uint32_t kMenuForm = ids::menus::kForm;
inline constexpr std::uint32_t kMenuLayer = ids::menus::kLayer;

// Virtual-key codes.
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF3 = 114;
inline constexpr int kKeyF4 = 115;
inline constexpr int kKeyF5 = 116;
inline constexpr int kKeyF7 = 118;

// Run-time state bits of shapes that the layer sets.
inline constexpr std::uint32_t kStateLassoZoom = 0x1;
inline constexpr std::uint32_t kStateCopyTurns = 0x2;
inline constexpr std::uint32_t kStateXorDrawn = 0x4;
inline constexpr std::uint32_t kStateCrop = 0x200;

// The drop tolerance in device pixels (four times larger in touch mode); the hit tolerance is
// kEventContext::Qry_HitTolerance.
inline constexpr int kDropPixels = 6;

}  // namespace layer_cmd
