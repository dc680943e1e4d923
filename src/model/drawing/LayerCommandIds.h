// The command ids a layer answers itself (the low word of the editor's command messages), the
// messages and menus it leaves for the window, and the key codes it reads.
#pragma once

#include <cstdint>

namespace layer_cmd {

inline constexpr int kClearGuid = 32789;
inline constexpr int kCreateGuid = 32790;
inline constexpr int kIgnoreInXml = 32792;
inline constexpr int kDontIgnoreInXml = 32832;
inline constexpr int kSelectionPointer = 33001;
inline constexpr int kLayerProperties = 33135;
inline constexpr int kSymbolPaint = 33137;
// Rotation: 33148 and 33149 are the keyboard steps (+5 and -5 degrees).
inline constexpr int kRotateFirst = 33148;
inline constexpr int kRotateLeft5 = 33148;
inline constexpr int kRotateRight5 = 33149;
inline constexpr int kRotateLast = 33156;
inline constexpr int kGroup = 33351;
inline constexpr int kZoomToFit = 33422;
inline constexpr int kAttachmentIcon = 40015;
inline constexpr int kLayerCommand = 40022;
inline constexpr int kInsertImage = 40809;
inline constexpr int kInsertDxf = 40810;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kSelectAll = 57642;
inline constexpr int kUndo = 57643;

// Drawing tools.
inline constexpr int kToolStraightStreet = 33430;
inline constexpr int kToolRoundabout = 33431;
inline constexpr int kToolCurvedStreet = 33432;
inline constexpr int kToolClosedStreet = 33433;
inline constexpr int kToolArc = 33801;
inline constexpr int kToolCallout = 33803;
inline constexpr int kToolCircle = 33804;
inline constexpr int kToolCommandButton = 33805;
inline constexpr int kToolCrosswalk = 33806;
inline constexpr int kToolDimensionLine = 33807;
inline constexpr int kToolEllipse = 33808;
inline constexpr int kToolLassoZoom = 33810;
inline constexpr int kToolLine = 33811;
inline constexpr int kToolMeasuringTape = 33812;
inline constexpr int kToolParkingStalls = 33815;
inline constexpr int kToolConnectedLines = 33816;
inline constexpr int kToolClosedShape = 33817;
inline constexpr int kToolRectangle = 33818;
inline constexpr int kToolSquare = 33820;
inline constexpr int kToolStripe = 33822;
inline constexpr int kToolTextBox = 33824;
inline constexpr int kToolHighlighter = 33828;
inline constexpr int kToolStructure = 33829;
inline constexpr int kToolCrop = 33830;
inline constexpr int kToolLassoOutput = 33831;
inline constexpr int kToolBlastCrater = 33832;
inline constexpr int kToolStar = 33833;
inline constexpr int kToolArea = 40002;

// Popup menus left in the context for the window: the selection menu, the image layer's, a
// form's and any other layer's.
inline constexpr std::uint32_t kMenuSelection = 2541;
inline constexpr std::uint32_t kMenuImageLayer = 2599;
inline constexpr std::uint32_t kMenuForm = 2603;
inline constexpr std::uint32_t kMenuLayer = 2607;

// Virtual-key codes.
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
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
