// Where the rendering library's conversion of a legacy drawing differs from the main program's
// model, the model asks this record. Each difference is one named switch whose default is the
// main program's behaviour; the rendering library sets its own record for the length of each of
// its exported calls (Scope), on the calling thread only. Model code reads Current() and never
// learns who set it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kWorldUnit;

class kConversionContext {
 public:
  // kWrkBk::Serialize: after loading an older workbook, run the program's follow-up (form
  // scenes prepared against their diagram scenes). Off: the scenes stay exactly as stored.
  bool workbookUpgradeOnLoad = true;
  // kScale::LuToRealRounded: a paper unit of display pixels is converted through the screen's
  // resolution. Off: it gives 0, like any other unknown paper unit.
  bool luToRealDisplayPixels = true;
  // kDrawing::CreateDefaultDiagram and kDrawing::InitAfterCreate: no setting is read; the fixed
  // values below are used for every drawing kind.
  bool drawingSetupFixedDefaults = false;

  // The fixed values of drawingSetupFixedDefaults.
  std::wstring defaultDrawingName = L"Drawing";  // a new diagram is this name and " 1"
  std::wstring defaultFontFace = L"Arial";
  std::int32_t defaultFontHeight = -200;
  std::uint8_t defaultFontCharSet = 1;
  std::wstring diagramTextHeight = L"18 in";  // a new default diagram's text height
  std::wstring sceneTextHeight = L"10 pts";   // the text height InitAfterCreate applies
  std::int16_t imperialDivisor = 762;         // model units per foot of the standard scale
  std::int16_t metricDivisor = 2500;          // model units per metre of the standard scale
  std::int32_t coordinateRange = 16777216;    // half of it bounds a rescaled drawing

  // The property-text import of old shape records (kShape::ConvertLegacyAttributes) looks names
  // up without the twelve entries the rendering library's name table lacks: kCfWrapFlags (96),
  // 114, SymbolPath (505), ResizeDelta (511), UnitLabel (512), FormItemGUID (1121), 1122,
  // RowHeightExpanded (1905), FormRowSpecialUse (1915), DrawingBBox (2001), ViewKey (2002) and
  // ViewZoomTo (2003); those names are then ignored like any unknown name.
  bool legacyPropertyNames = false;
  // kBaseStyle::EnsureText: both alignments become centre (1), marked set, whatever the caller
  // passes.
  bool ensureTextCentres = false;
  // cfSq::Transform: when the transform enlarges the square (its diagonal grows), the new side
  // is the longer of the two transformed sides at corner 0; otherwise, and when off, the
  // shorter.
  bool squareTransformKeepsLarger = false;
  // cfEllip keeps no trace: inside tests, distances, the bounding box and polygon samples come
  // from the frame alone, and the record's real in the trace's place is read and dropped on
  // loading and stored as 2147483647.0.
  bool ellipseWithoutTracer = false;
  // kCfWrap::Transform and kCfWrap::CloneTransformed keep a circle a circle when the shape is
  // tagged "tag" (property 21) or shows its radius. Off: a transformed circle always becomes the
  // equivalent ellipse.
  bool circleStaysCircleForTags = true;
  // olOffsetArc::NewTrimmed and olPolyOffsetArc::NewTrimmed answer the trimmed copy of the
  // drawn chain (the outline). Off: none (they are not trimmed).
  bool offsetArcTrimsChain = false;
  // olPolyOffsetArc::Rebuild on a chain of two or more segments: a side offset larger in
  // magnitude than its transition's own offset becomes minus that offset at the start and
  // plus it at the end, and the transition is laid again there.
  bool polyOffsetSideWithinShift = false;

  // kDrawing::Serialize, loading: the scene kind is derived from the layer names and nothing
  // else runs (no print-mode flags, no "Form Lines" layer).
  bool drawingLoadFixups = false;
  // kLayer::Serialize, loading: "Sat Image" (any case) is renamed "Map" and the blue line of
  // "Field Measurements" becomes black; none of the form layers' repairs run.
  bool layerLoadFixups = false;
  // kLayer::Ntfy_broadcast answers none of the form broadcasts ("BRIEFING_ITEMS_GET",
  // "FORMSET_PRESAV", "FORMSET_ED_PREACTIVATE"); "SYMB_COLOR_INHERIT" passes only through a
  // "Symbol" layer, with its fill colour as the text, as always.
  bool layerBroadcasts = false;
  // kDrawing::Ntfy_broadcast puts the drawing and fresh parent resources on the payload while
  // the broadcast travels down its layers, and clears both after; no form broadcasts.
  bool drawingBroadcasts = false;
  // scStructure::Ntfy_broadcast runs the shape's base handling and then passes the broadcast on
  // to every member, in collection order. Off: only "OPTCHANGE" is answered (the dimension
  // lines are dropped).
  bool structureBroadcasts = false;
  // kRSymb::Ntfy_broadcast runs the shape's handling and ends there for "GET_SHAPE_METRICS" (the
  // members are not counted); any other broadcast goes on to the members and display copies
  // with the sender's context set aside, and no change notice follows.
  bool symbolBroadcasts = false;
  // kArtic::MoveCenterTo (articulated symbols) moves the centre of all parts' bounds (no part
  // left out) through the matrix. Off: the centre of the extent, leader and excluded parts left
  // out.
  bool articCentreOfAllParts = false;
  // kDrawing::Assign copies the stored SVG text (with the diagram views kept beside it). Off:
  // the copy has no SVG text.
  bool drawingAssignCopiesSvg = true;

  // kBorderIntersectColl: a curb return matched to a crossing keeps its two setbacks (exchanged
  // when the borders come the other way round). Off: each becomes |corner - tangent|.
  bool curbReturnKeepsSetbacks = false;
  // kInnerStripeIntersectColl::AddCrossingZone: after stripe ends are recorded on an area whose
  // median end caps are automatic (kSCInt::kFlagMade), the range is no longer joined to the next.
  bool medianCapsEndJoin = false;
  // kAxisExtensionIntersectColl::AddCrossingZone: each boundary of the area is lengthened by one
  // foot of the scale handed in at both ends before it is intersected.
  bool axisBoundariesGrowByFoot = false;
  // kStrt::BuildBreakLines: "BreakLineSetback" is not read; the break-line and the join distance
  // are both "8 ft" (6096 when that does not read).
  bool breakLineSetbackFixed = false;
  // kStrt::BuildBreakLines keeps the break lines its areas are made from (after thinning), for
  // the layer's intersection surfaces, whatever the options. Off: only "intersectionDebug" keeps
  // them, before thinning.
  bool streetKeepsBreakLines = false;
  // kStationLn::Serialize: a loaded station line's print bits follow "InclFmMarkers". Off: they
  // stay as stored (the output-hidden flag still follows them).
  bool stationLinePrintFlagsFromSettings = true;

  // kScale::RatioTo when a divisor is 0 (recorded once either way).
  double zeroDivisorRatio = 1.0;

  // The length parser's unit words and its point words; empty: the program's own tables.
  std::vector<std::shared_ptr<kWorldUnit>> unitWords;
  std::vector<std::wstring> pointWords;

  // The record in effect on this thread: the innermost Scope's, else the defaults.
  [[nodiscard]] static const kConversionContext& Current();

  // Makes a record current on this thread until destroyed; the record must outlive the scope.
  // Scopes nest; destruction restores the record that was current before.
  class Scope {
   public:
    explicit Scope(const kConversionContext& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const kConversionContext* previous_;
  };
};
