// Profile settings of one area. Diagram editing: layers, the clipboard picture, symbols, snapping,
// street defaults, attachment tools, the form designer and text boxes. settings/SettingKeys.h lists
// them with all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

// [DrawingLayers]
// Whether diagrams with streets get a "Field Measurements" layer.
inline constexpr IntSetting kUseFieldMeasurements{L"DrawingLayers", L"UseFieldMeasurements", 1};

// [Clipboard]: the picture of copied shapes.
inline constexpr IntSetting kClipboardBitmapMargin{L"Clipboard", L"bitmapMargin", 3};
inline constexpr IntSetting kClipboardWidthOverride{L"Clipboard", L"xBitmapDimOverride", 0};
inline constexpr IntSetting kClipboardHeightOverride{L"Clipboard", L"yBitmapDimOverride", 0};
inline constexpr IntSetting kClipboardBackgroundBrush{L"Clipboard", L"BackgroundBrush", 0};

// [Symbols]
inline constexpr TextSetting kSymbolMaxFitText{L"Symbols", L"MaxFitText", L"2 Way Left_"};
inline constexpr IntSetting kSymbolIconTextWidth{L"Symbols", L"IconTextWidth", 1000};
inline constexpr IntSetting kSymbolIconCellWidth{L"Symbols", L"IconCellWidth", 62};
inline constexpr IntSetting kSymbolIconTextExpansion{L"Symbols", L"IconTextExpansion", 0};
// Not 0: a vehicle's label inside the vehicle is never turned.
inline constexpr IntSetting kNoRotateTextInVehicle{L"Symbols", L"NoRotateTextInVehicle", 0};

// [Import]: DXF drawings read into a layer. The file's unit (a world-unit kind, 2 feet), whether
// TEXT entities are read, and the most shapes one import may build (block inserts multiply).
inline constexpr IntSetting kDxfWorldUnits{L"Import", L"DxfWorldUnits", 2};
inline constexpr IntSetting kDxfText{L"Import", L"DxfText", 1};
inline constexpr IntSetting kDxfMaxShapes{L"Import", L"DxfMaxShapes", 1000000};

// [Snap]
inline constexpr IntSetting kSnapRotationDegrees{L"Snap", L"RotationDegrees", 3};

// [TextOptimize]: lengths with a unit.
inline constexpr TextSetting kTextBoxWidth{L"TextOptimize", L"PrtBoxWidth", L"7.5 in"};
inline constexpr TextSetting kTextBoxHeight{L"TextOptimize", L"PrtBoxHeight", L"7.5 in"};

// [StreetDefaults]: crosswalk bars, lengths with a unit word.
inline constexpr TextSetting kCrossWalkBarWidth{L"StreetDefaults", L"CrossWalkBarWidth", L"1 ft"};
inline constexpr TextSetting kCrossWalkBarGap{L"StreetDefaults", L"CrossWalkBarGap", L"1.5 ft"};
// The crosswalk tool: the walk's width and its line width.
inline constexpr TextSetting kCrossWalkWidth{L"StreetDefaults", L"CrossWalkWidth", L"5 ft"};
inline constexpr TextSetting kCrossWalkLineWidth{L"StreetDefaults", L"CrossWalkLineWidth", L"8 in"};
// [Structure]: the wall width of a polygon converted into a structure, a length with a unit word.
inline constexpr TextSetting kConvertedWallWidth{L"Structure", L"WallWidth", L"6 in"};
// [Structure]: the length of a wall dropped where it crosses no wall, a length with a unit word.
inline constexpr TextSetting kNewWallLength{L"Structure", L"NewWallLength", L"10 ft"};
// [Structure] (counter tops): the setback of a corner cut by the round and angle corner tools, a
// length with a unit word.
inline constexpr TextSetting kCounterCornerSetback{L"Structure", L"CounterCornerSetback", L"8 in"};
// Form layouts: the length of a line dropped where it crosses no line, a length with a unit word.
inline constexpr TextSetting kNewLineLength{L"FormLayout", L"NewLineLength", L"2 in"};
// Circuits: the length of a wire dropped where it crosses no wire, a length with a unit word.
inline constexpr TextSetting kNewWireLength{L"Circuit", L"NewWireLength", L"2 in"};
// [StructDefaults]: the wall width of a structure the structure tool draws.
inline constexpr TextSetting kStructureToolWallWidth{L"StructDefaults", L"WallWidth", L"6 in"};
// Craters: [Colors] of the crater tool's label text, dimension lines, depth line and ellipse
// (0xBBGGRR).
inline constexpr IntSetting kCraterToolText{L"Colors", L"CraterToolText", 0xFFFF};
inline constexpr IntSetting kCraterToolDimLines{L"Colors", L"CraterToolDimLines", 0xFFFF};
inline constexpr IntSetting kCraterToolDepthLine{L"Colors", L"CraterToolDepthLine", 0xFFFF};
inline constexpr IntSetting kCraterToolEllipse{L"Colors", L"CraterToolEllipse", 255};
// Street and stripe defaults of the diagram editor, lengths with a unit word.
inline constexpr TextSetting kTravelLaneWidth{L"StreetDefaults", L"TravelLaneWidth", L"10 ft"};
inline constexpr TextSetting kShoulderWidth{L"StreetDefaults", L"ShoulderWidth", L"4 ft"};
// The width of a bike lane a street command adds.
inline constexpr TextSetting kBikeLaneWidth{L"StreetDefaults", L"BikeLaneWidth", L"4 ft"};
// The street tools' lane count and whether their streets have shoulders (0 none).
inline constexpr IntSetting kNumberOfTravelLanes{L"StreetDefaults", L"NumberOfTravelLanes", 2};
inline constexpr IntSetting kUseShoulders{L"StreetDefaults", L"UseShoulders", 1};
inline constexpr TextSetting kCurbReturnSetbackPaved{L"StreetDefaults", L"curbReturnSetback_paved",
                                                     L"5 ft"};
inline constexpr TextSetting kCurbReturnSetbackGravel{L"StreetDefaults",
                                                      L"curbReturnSetback_gravel", L"5 ft"};
inline constexpr TextSetting kCurbReturnSetbackDirt{L"StreetDefaults", L"curbReturnSetback_dirt",
                                                    L"5 ft"};
// The curb return's setback step and smallest setback, lengths with a unit word (the step's
// default is "10 cm" in the metric unit system).
// The street layer: its line weight and the curb-return setbacks of paved and unpaved corners.
inline constexpr TextSetting kLayerLineWidth{L"StreetDefaults", L"LayerLineWidth", L".1 in"};
inline constexpr TextSetting kCurbReturnSetback{L"StreetDefaults", L"CurbReturnSetback", L"5 ft"};
inline constexpr TextSetting kUnpavedReturnSetback{L"StreetDefaults", L"UnpavedReturnSetback",
                                                   L"2.5 ft"};
inline constexpr TextSetting kCurbReturnIncrement{L"StreetDefaults", L"CurbReturnIncrement",
                                                  L"1 ft"};
inline constexpr TextSetting kCurbReturnMinSetback{L"StreetDefaults", L"CurbReturnMinSetback",
                                                   L"1 ft"};
inline constexpr TextSetting kStripeGapLength{L"StreetDefaults", L"GapLength", L"4 ft"};
inline constexpr TextSetting kStripeDashLength{L"StreetDefaults", L"DashLength", L"8 ft"};
inline constexpr TextSetting kBreakLineSetback{L"StreetDefaults", L"BreakLineSetback", L"4 ft"};
inline constexpr TextSetting kStripeWidth{L"StreetDefaults", L"StripeWidth", L"4 in"};
// [LassoOutput]: the line width of the lasso output tool by the drawing's kind, lengths with a
// unit word (the form key serves kinds 1, 3 and 4; kind 3 defaults to "2 in").
inline constexpr TextSetting kLassoLineWidthForm{L"LassoOutput", L"LineWidth_Form", L".1 in"};
inline constexpr TextSetting kLassoLineWidthPerson{L"LassoOutput", L"LineWidth_Person", L".5 in"};
inline constexpr TextSetting kLassoLineWidthVehicle{L"LassoOutput", L"LineWidth_Vehicle", L".5 in"};
// Stripe patterns: the gap between the lines of a double stripe and the step of an irregular one.
inline constexpr TextSetting kInnerStripeGap{L"StreetDefaults", L"InnerStripeGap", L"6 in"};
inline constexpr TextSetting kIrregularGap{L"StreetDefaults", L"IrregularGap", L"4 in"};
inline constexpr TextSetting kParkingStallWidth{L"StreetDefaults", L"ParkingStallWidth", L"8.5 ft"};
inline constexpr TextSetting kParkingStallLength{L"StreetDefaults", L"ParkingStallLength",
                                                 L"18 ft"};
// The edge stripe width of a gravel and of a dirt street.
inline constexpr TextSetting kGravelStripeWidth{L"StreetDefaults", L"GravelStripeWidth", L"3 in"};
inline constexpr TextSetting kDirtStripeWidth{L"StreetDefaults", L"DirtStripeWidth", L"3 in"};
// The width of a street divider of each kind.
inline constexpr TextSetting kTwoWayLeftTurnDividerWidth{L"StreetDefaults",
                                                         L"2WayLeftTurnLaneDividerWidth", L"10 ft"};
inline constexpr TextSetting kPaintedDividerWidth{L"StreetDefaults", L"PaintedDividerWidth",
                                                  L"4 ft"};
inline constexpr TextSetting kRaisedDepressedDividerWidth{L"StreetDefaults",
                                                          L"RaisedDepressedDividerWidth", L"20 ft"};
// 1: vehicles point against the normal direction of travel.
inline constexpr IntSetting kAutoVehicleRotation{L"StreetDefaults", L"AutoVehicleRotation", 2};

// [Attachments]: the look of a tool shape started for an attachment, keyed by the tool shape's
// name and a suffix ("<name>_LinewidthTwips", "_ColorText", "_ColorLine", "_ColorFill"); the
// defaults depend on the tool.
inline constexpr IntSettingFamily kAttachmentToolStyle{L"Attachments", L"", 0};

// [Symbols]: a dropped tag icon's width as a percentage of the drawing's larger side.
inline constexpr IntSetting kTagIconSizingPct{L"Symbols", L"TagIconSizingPct", 3};
// [Symbols]: an attachment icon's larger side is the drawing content's larger side divided by it.
inline constexpr IntSetting kCameraIconSizingDivisor{L"Symbols", L"CameraIconSizingDivisor", 20};

// [MeasuringTape]: the tape's label font; an empty face is the default face.
inline constexpr IntSetting kMeasuringTapeFontHeight{L"MeasuringTape", L"FontHeightPts", 7};
inline constexpr TextSetting kMeasuringTapeTypeFace{L"MeasuringTape", L"TypeFace", L""};

// [ShapeProperties]
inline constexpr IntSetting kFormDesigner{L"ShapeProperties", L"Annotation", 0};
// The columns the form item properties editor offers, "Grid1", "Grid2" and so on up to the first
// empty one: a label, a comma and a width in inches.
inline constexpr TextSettingFamily kGridColumn{L"ShapeProperties", L"Grid", L""};

}  // namespace setting
