// The registry of the shape library's persistent classes and the model's picture, linear and
// structure hooks.
#include "shapes/ShapeClasses.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/StringTable.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/figure/OutlineFigure.h"
#include "model/scale/Scale.h"
#include "model/SymbolHooks.h"
#include "model/shape/CraterHooks.h"
#include "model/shape/FieldMeasurementHooks.h"
#include "model/shape/LinearHooks.h"
#include "model/shape/PictureHooks.h"
#include "model/drawing/StreetLayerHooks.h"
#include "model/shape/StreetHooks.h"
#include "model/shape/StructureHooks.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/annotation/Crater.h"
#include "shapes/fm/FMPt.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/StationPt.h"
#include "shapes/fm/TriangNet.h"
#include "shapes/picture/ExifText.h"
#include "model/shape/FormLayoutHooks.h"
#include "shapes/circuit/CeElement.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/linear/Callout.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnParking.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/symbols/RSymb.h"
// The articulated symbol.
#include "shapes/artic/Artic.h"
#include "shapes/artic/ArticHooks.h"
#include "shapes/linear/LnTp.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/linear/OlWrap.h"
#include "model/shape/BM.h"
#include "shapes/picture/Image.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtHooks.h"
#include "shapes/streets/StrtLayer.h"
#include "shapes/streets/Zone.h"
#include "shapes/symbols/CustomListMarker.h"
#include "shapes/symbols/Icon.h"
#include "shapes/symbols/LinkSymb.h"
#include "shapes/symbols/NavItem.h"
#include "shapes/symbols/SymbolHooks.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Struct.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "shapes/structures/WallWindow.h"
// Counter tops.
#include "shapes/structures/CtrTop.h"

namespace {

// The crop tool's result on a picture; false for a shape that is no picture.
bool CropPicture(kShape& shape, kCaseDocument* document, kEventContext& context,
                 kCmdMachine& machine, const LRect& rect, int mode) {
  // The cast is the test for a picture; the answer of CropToRect then decides the result.
  auto* picture = dynamic_cast<kImage*>(&shape);
  return picture != nullptr && picture->CropToRect(document, context, machine, rect, mode);
}

// The pasted bitmap's picture; null when it reports an error or holds no bytes (what a failed
// construction leaves, whatever its text).
std::unique_ptr<kShape> PictureFromDib(const GlobalBlock& packedDib, SDC& dc, std::wstring& error) {
  // The text is what tells failure from success after the construction, so nothing may be left in
  // it from before.
  error.clear();
  auto picture = std::make_unique<kImage>(packedDib, dc, error);
  if (!error.empty()) return nullptr;
  // A construction can fail without giving a text. The missing bytes reveal that, and the caller
  // then gets the general message about an unrecognized format instead of an empty one.
  if (!picture->HasBytes()) {
    error = fw::StringTable::Load(ids::strings::kImageUnrecognizedFormat);
    return nullptr;
  }
  return picture;
}

// A pasted image file's bytes as a picture at natural size centred on (0, 0).
std::unique_ptr<kShape> PictureFromImageBytes(const GlobalBlock& bytes, SDC& dc,
                                              std::wstring& error) {
  auto picture = std::make_unique<kImage>();
  // The order matters: a picture whose bytes could not be loaded is not placed. Success is decided
  // by the two answers, not by the text in error.
  if (!picture->LoadFromFileBytes(bytes, error) ||
      !picture->PlaceAtNaturalSize(SPoint(0, 0), dc, error))
    return nullptr;
  return picture;
}

// A pasted file's picture; null for a file that is no picture.
std::unique_ptr<kShape> PictureFromFile(const std::wstring& path, SDC& dc, std::wstring& error) {
  auto picture = std::make_unique<kImage>(path, SPoint(0, 0), dc, error);
  if (!error.empty()) return nullptr;
  // The same second test as for a pasted bitmap: no text and yet no bytes also means failure.
  if (!picture->HasBytes()) {
    error = fw::StringTable::Load(ids::strings::kImageUnrecognizedFormat);
    return nullptr;
  }
  return picture;
}

// Shapes of other classes are left as they are. The result of the refit is dropped, because the
// hook has no answer to give.
void RefitPicture(kShape& shape, SDC& dc) {
  if (auto* picture = dynamic_cast<kImage*>(&shape)) (void)picture->RefitToContext(dc);
}

// The position texts of the picture's bytes as they are in memory.
bool ReadPictureExifPosition(const kShape& shape, std::wstring& latitude, std::wstring& longitude,
                             std::wstring& altitude, std::wstring& direction) {
  // Emptied before the first test, so that a caller who gets false for a shape without a picture
  // does not see the texts of an earlier one.
  latitude.clear();
  longitude.clear();
  altitude.clear();
  direction.clear();
  const auto* picture = dynamic_cast<const kImage*>(&shape);
  if (picture == nullptr || !picture->HasBytes()) return false;
  const std::span<const std::uint8_t> bytes(picture->MemFile().Data());
  std::wstring time;
  // ReadExifPosition also delivers a time, which this hook does not pass on. Its answer 0 stands
  // for success.
  return ReadExifPosition(bytes, latitude, longitude, altitude, time, direction) == 0;
}

// Drawing icons: the picture's annotated thumbnail.
std::unique_ptr<kShape> IconOfPicture(kShape& shape, kCaseDocument* document) {
  // Null means the shape is no picture; for a picture the answer is whatever RenderToBitmapShape
  // gives.
  auto* picture = dynamic_cast<kImage*>(&shape);
  if (picture == nullptr) return nullptr;
  return picture->RenderToBitmapShape(document);
}

// The line takes over the outline, so the caller's pointer is empty afterwards.
std::unique_ptr<kShape> LineOverOutline(std::unique_ptr<outlineFigure> outline) {
  return std::make_unique<kLnWrap>(std::move(outline));
}

std::unique_ptr<kShape> StraightLine(const SPoint& start, const SPoint& end) {
  return std::make_unique<kLnWrap>(start, end, SPoint(0, 0));
}

// Builds a line of one base size of the drawing along the x axis, then lets it adapt to the layer.
// The line is not put into the drawing here; it belongs to the caller.
std::unique_ptr<kShape> DefaultLine(kDrawing& drawing, std::int32_t layerId) {
  auto line =
      std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(drawing.Qry_BaseSize(), 0), SPoint(0, 0));
  line->PrepareForLayer(&drawing, layerId);
  return line;
}

// Differs from DefaultLine in its length, the drawing's size unit, and in MakeDimensionLine taking
// the place of PrepareForLayer.
std::unique_ptr<kShape> DimensionLine(kDrawing& drawing, std::int32_t layerId) {
  auto line =
      std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(drawing.Qry_SizeUnit(), 0), SPoint(0, 0));
  line->MakeDimensionLine(&drawing, layerId);
  return line;
}

// An object that is no dimension line is skipped without any sign to the caller.
void RiraDimLineCached(fw::Object& line, SDC& dc) {
  if (auto* dimension = dynamic_cast<kStructDimLine*>(&line)) dimension->RiraCached(dc);
}

// Counter tops: the outline of a linear shape, else null.
const outlineFigure* LineOutline(const kShape& shape) {
  // The pointer is borrowed. Use it only until the line is destroyed or gets another outline, for
  // example through SetLineOutline.
  const auto* line = dynamic_cast<const kLnWrap*>(&shape);
  return line != nullptr ? &line->Outline() : nullptr;
}

// Start and end are written only when the answer is true; on false they keep what the caller had
// in them.
bool DimLineEnds(const fw::Object& line, SPoint& start, SPoint& end) {
  const auto* dimension = dynamic_cast<const kStructDimLine*>(&line);
  if (dimension == nullptr) return false;
  start = dimension->Outline().Qry_StartPoint();
  end = dimension->Outline().Qry_EndPoint();
  return true;
}

void CopyDimLine(fw::Object& target, const fw::Object& source) {
  // Both casts are made before anything is copied, so a pair with one object of another class
  // leaves the target unchanged.
  auto* to = dynamic_cast<kStructDimLine*>(&target);
  const auto* from = dynamic_cast<const kStructDimLine*>(&source);
  if (to != nullptr && from != nullptr) to->CopyFrom(*from);
}

// The stripe takes over the outline, as the line does in LineOverOutline.
std::unique_ptr<kShape> StripeOver(std::unique_ptr<outlineFigure> outline) {
  return std::make_unique<kFrStrp>(std::move(outline));
}

std::unique_ptr<kShape> CalloutOver(const SPoint& start, const SPoint& end) {
  return std::make_unique<kCallout>(olLn(start, end));
}

std::unique_ptr<kShape> ParkingStalls(const kScale& scale, const SPoint& start, const SPoint& end) {
  return kLnParking::NewForTool(scale, start, end);
}

// The measuring tape tool's seed from start to end.
std::unique_ptr<kShape> MeasuringTape(const SPoint& start, const SPoint& end) {
  return std::make_unique<kLnTp>(start, end, SPoint(0, 0));
}

bool WhitenTape(kShape& shape) { return kLnTp::WhitenTape(shape); }

// A wall from each vertex to the next and a closing one when the last vertex is not the first.
std::unique_ptr<kShape> StructureFromVertices(const std::vector<SPoint>& vertices,
                                              std::int32_t wallWidth) {
  // Fewer than three vertices cannot enclose an area. The test also makes sure that back and front
  // below have a vertex to read.
  if (vertices.size() < 3) return nullptr;
  std::vector<std::unique_ptr<kShape>> walls;
  // Writing i + 1 < size instead of i < size - 1 keeps the unsigned arithmetic from wrapping, and
  // stops at the last pair of neighbours.
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    walls.push_back(std::make_unique<seWall>(vertices[i], vertices[i + 1]));
  }
  // The vertices A, B, C give the walls AB and BC here and need CA added. The list A, B, C, A
  // already ends where it began, and a further wall would have no length.
  if (!(vertices.back() == vertices.front())) {
    walls.push_back(std::make_unique<seWall>(vertices.back(), vertices.front()));
  }
  // Three vertices need not give three walls: A, B, A passes the first test but yields only AB and
  // BA, so it is refused here.
  if (walls.size() < 3) return nullptr;
  auto structure = std::make_unique<scStructure>(walls);
  // The wall width is kept as the line weight of the structure's style. It has to be set before
  // Recalc, which passes it on to the walls.
  structure->GetStyle().SetLineWeight(wallWidth);
  // The walls take the structure's width.
  structure->Recalc();
  return structure;
}

// No Recalc follows the line weight here, as there are no walls yet that could take it.
std::unique_ptr<kShape> EmptyStructure(std::int32_t wallWidth) {
  auto structure = std::make_unique<scStructure>();
  structure->GetStyle().SetLineWeight(wallWidth);
  return structure;
}

// The cast also accepts classes derived from scStructure.
bool IsStructure(const kShape& shape) {
  return dynamic_cast<const scStructure*>(&shape) != nullptr;
}

// Symbol library: a linear shape takes the outline.
bool SetLineOutline(kShape& shape, std::unique_ptr<outlineFigure> outline) {
  // For a shape that is not linear the outline is lost: it was passed by value and is destroyed
  // when the call ends, so a caller who may still need it must test the shape first.
  auto* line = dynamic_cast<kLnWrap*>(&shape);
  if (line == nullptr) return false;
  line->SetOutline(std::move(outline));
  return true;
}

bool SetMarkedRect(kShape& shape, const LRect& rect) {
  // Only the custom-list marker has such a rectangle; false tells the caller that nothing was set.
  auto* marker = dynamic_cast<kCustomListMarker*>(&shape);
  if (marker == nullptr) return false;
  marker->SetMarkedRect(rect);
  return true;
}

// Lets model code ask for a street through StreetHooks without knowing the class kStrt.
bool IsStreet(const kShape& shape) { return dynamic_cast<const kStrt*>(&shape) != nullptr; }

// A street's travel lanes take the "TravelLaneWidth" length; a setting that reads as none
// changes nothing.
void ApplyTravelLaneWidth(kShape& shape, const kScale& scale) {
  auto* street = dynamic_cast<kStrt*>(&shape);
  if (street == nullptr) return;
  const auto& lane = setting::kTravelLaneWidth;
  const std::int32_t width = scale.ReadLengthSetting(lane.section, lane.key, lane.defaultValue, 0);
  if (width > 0) street->SetLaneWidth(width);
}

// What a name label needs of the street holding it.
bool StreetFrameOf(kShape& shape, kSCName::StreetFrame& frame) {
  const auto* street = dynamic_cast<const kStrt*>(&shape);
  if (street == nullptr) return false;
  // The profile is passed as a bare pointer into the street, not as a copy. Use the frame while
  // the street exists and its profile is unchanged, and fetch a new one afterwards.
  frame.profile = &street->Profile().Qry_Figure();
  frame.laneWidth = street->Qry_LaneWidth();
  frame.totalRegionWidth = street->Qry_TotalRegionWidth();
  return true;
}

// Form layouts: the rows of a layout.
bool FormLayoutRows(const kShape& shape, std::vector<std::unique_ptr<kShape>>& rows) {
  const auto* layout = dynamic_cast<const kFormLayout*>(&shape);
  if (layout == nullptr) return false;
  // True says that the shape is a layout, even when no rows came out; callers must look at rows
  // itself for that.
  layout->Form_BuildRows(rows);
  return true;
}

// Field measurements: the nearest measurement point of a shape.
bool NearestMeasurementPoint(const kShape& shape, const SPoint& position, SPoint& found) {
  // Station lines and networks search their own points; only for a placed symbol does this
  // function compare the members itself.
  if (const auto* line = dynamic_cast<const kStationLn*>(&shape)) {
    // The station's text comes with the search but is not part of this hook's answer.
    std::wstring text;
    return line->NearestStation(position, found, text);
  }
  if (const auto* net = dynamic_cast<const kTriangNet*>(&shape)) {
    return net->NearestMarker(position, found);
  }
  const auto* symbol = dynamic_cast<const kRSymb*>(&shape);
  if (symbol == nullptr) return false;
  // The flag makes the first measurement point win whatever its distance, so no artificial large
  // starting value is needed, and found is written in this loop exactly when the answer becomes
  // true.
  bool any = false;
  double best = 0.0;
  for (const auto& member : symbol->Members().Members()) {
    const auto* point = dynamic_cast<const kFMPt*>(member.get());
    // Symbols can hold members of other classes, which do not count as measurement points.
    if (point == nullptr) continue;
    const double distance = point->Position().Distance(position);
    // The comparison is strict, so the earlier of two equally near points stays. For distances 5,
    // 3 and 3 the second point is chosen and the third does not replace it.
    if (!any || distance < best) {
      any = true;
      best = distance;
      found = point->Position();
    }
  }
  return any;
}

bool IsTriangNet(const kShape& shape) { return dynamic_cast<const kTriangNet*>(&shape) != nullptr; }

// The point is taken by value: on false it is destroyed with the call and does not return to the
// caller.
bool AddToNetwork(kShape& network, std::unique_ptr<kShape> point) {
  auto* net = dynamic_cast<kTriangNet*>(&network);
  // A null point is refused here too, since the cast of a null pointer is null.
  if (net == nullptr || dynamic_cast<kRefPt*>(point.get()) == nullptr) return false;
  // The cast above has proved the class, so a static_cast is enough. Releasing straight into the
  // new unique_ptr leaves the point with exactly one owner.
  net->AddRefPt(std::unique_ptr<kRefPt>(static_cast<kRefPt*>(point.release())));
  // Comes after the point was added, so that whatever reacts to the change finds the point in the
  // network.
  net->Ntfy_changed();
  return true;
}

std::unique_ptr<kShape> NetworkAround(std::unique_ptr<kShape> point, const kScale& scale) {
  // The same test as in AddToNetwork, with the same effect: a point of another class, or none at
  // all, gives null and is not handed back.
  if (dynamic_cast<kRefPt*>(point.get()) == nullptr) return nullptr;
  // The network is made with its first point already in it; later points come through
  // AddToNetwork.
  auto net = std::make_unique<kTriangNet>(
      std::unique_ptr<kRefPt>(static_cast<kRefPt*>(point.release())), scale);
  net->GetStyle().SetLineColorRgb(0xFF0000, 0);
  return net;
}

bool PrepareStationLine(kShape& shape) {
  auto* line = dynamic_cast<kStationLn*>(&shape);
  if (line == nullptr) return false;
  line->UpdatePrintFlags();
  // The increment is passed in 16 bits, so the setting has to lie within 0 to 65535 to arrive
  // unchanged.
  line->SetStationIncrement(static_cast<std::uint16_t>(setting::kStationLineIncrement.Get()));
  return true;
}

}  // namespace

// Does its work once, as the initializer of a local static: further calls do nothing, and calls
// from other threads wait until the first is done. Should the initializer throw, the next call
// starts again from the top. Nothing in it may call this function again, because re-entering a
// static's initialization is undefined. Call it before anything needs these classes or hooks.
void RegisterShapeClasses() {
  static const bool registered = [] {
    // Brings in the model's own classes as well, so that a single call covers both layers.
    RegisterModelClasses();
    // Classes are listed by hand from here on; a new persistent shape class needs its own line, as
    // nothing here finds it by itself.
    fw::RegisterRuntimeClass(kImage::classkImage);
    fw::RegisterRuntimeClass(olWrap::classolWrap);
    fw::RegisterRuntimeClass(kLnWrap::classkLnWrap);
    fw::RegisterRuntimeClass(kCallout::classkCallout);
    fw::RegisterRuntimeClass(kFrStrp::classkFrStrp);
    fw::RegisterRuntimeClass(kLnParking::classkLnParking);
    fw::RegisterRuntimeClass(kLnShadow::classkLnShadow);
    // The placed symbol.
    fw::RegisterRuntimeClass(kRSymb::classkRSymb);
    fw::RegisterRuntimeClass(kIcon::classkIcon);
    fw::RegisterRuntimeClass(kNavItem::classkNavItem);
    fw::RegisterRuntimeClass(kLinkSymb::classkLinkSymb);
    // This call and artic_hooks::Install further down write to the same SymbolHooks table. Keep
    // their order, since the later one can replace what the earlier one set.
    symbol_hooks::Install(SymbolHooks::Get());
    // The articulated symbol.
    fw::RegisterRuntimeClass(kArtic::classkArtic);
    fw::RegisterRuntimeClass(kArticConn::classkArticConn);
    fw::RegisterRuntimeClass(kArticEvent::classkArticEvent);
    fw::RegisterRuntimeClass(kArticEvCR::classkArticEvCR);
    fw::RegisterRuntimeClass(kArticEvCS::classkArticEvCS);
    artic_hooks::Install(SymbolHooks::Get());
    // The measuring tape.
    fw::RegisterRuntimeClass(kLnTp::classkLnTp);
    fw::RegisterRuntimeClass(kStructDimLine::classkStructDimLine);
    fw::RegisterRuntimeClass(scStructure::classscStructure);
    fw::RegisterRuntimeClass(scStruct::classscStruct);
    fw::RegisterRuntimeClass(seWall::classseWall);
    fw::RegisterRuntimeClass(seWallElement::classseWallElement);
    fw::RegisterRuntimeClass(seWin::classseWin);
    fw::RegisterRuntimeClass(seDoor::classseDoor);
    fw::RegisterRuntimeClass(seFrenchDoor::classseFrenchDoor);
    fw::RegisterRuntimeClass(seGarageDoor::classseGarageDoor);
    fw::RegisterRuntimeClass(seSlidingDoor::classseSlidingDoor);
    fw::RegisterRuntimeClass(sePocketDoor::classsePocketDoor);
    // The counter top and its section.
    fw::RegisterRuntimeClass(kCtrTop::classkCtrTop);
    fw::RegisterRuntimeClass(kCtrSeg::classkCtrSeg);
    fw::RegisterRuntimeClass(kStrpPtrn::classkStrpPtrn);
    fw::RegisterRuntimeClass(olStrp::classolStrp);
    fw::RegisterRuntimeClass(kZone::classkZone);
    // The street's name label and crossing areas.
    fw::RegisterRuntimeClass(kSCName::classkSCName);
    fw::RegisterRuntimeClass(kSCInt::classkSCInt);
    // The street components.
    fw::RegisterRuntimeClass(kStComp::classkStComp);
    fw::RegisterRuntimeClass(kSCRgn::classkSCRgn);
    fw::RegisterRuntimeClass(kSCLane::classkSCLane);
    fw::RegisterRuntimeClass(kSCShldr::classkSCShldr);
    fw::RegisterRuntimeClass(kSCDiv::classkSCDiv);
    // The street stripe.
    fw::RegisterRuntimeClass(kSCStrp::classkSCStrp);
    // The street.
    fw::RegisterRuntimeClass(kStrt::classkStrt);
    // The curb return.
    fw::RegisterRuntimeClass(kCrbRet::classkCrbRet);
    // The street layer.
    fw::RegisterRuntimeClass(kStrtLayer::classkStrtLayer);
    street_hooks::InstallLayer(StreetLayerHooks::Get());
    // The name label gets its street's measures through this function and so needs no knowledge of
    // the street class.
    kSCName::SetStreetFrameHook(&StreetFrameOf);
    // Two hooks are set directly because their functions live here; the same table then goes to
    // street_hooks::Install.
    StreetHooks& streets = StreetHooks::Get();
    streets.isStreet = &IsStreet;
    streets.applyTravelLaneWidth = &ApplyTravelLaneWidth;
    street_hooks::Install(streets);
    // The hooks are plain function pointers in shared tables. Through them model code makes and
    // changes pictures without including the picture class, and since functions outlive every
    // caller, nothing has to be taken out again.
    PictureHooks& hooks = PictureHooks::Get();
    hooks.fromDib = &PictureFromDib;
    hooks.fromImageBytes = &PictureFromImageBytes;
    hooks.fromFile = &PictureFromFile;
    hooks.refit = &RefitPicture;
    hooks.readExifPosition = &ReadPictureExifPosition;
    // Drawing icons.
    hooks.iconOfPicture = &IconOfPicture;
    hooks.cropToRect = &CropPicture;
    // The factories in this table hand a new shape to the caller, while the other functions work
    // on a shape they are given and check its class first.
    LinearHooks& linear = LinearHooks::Get();
    linear.fromOutline = &LineOverOutline;
    linear.line = &StraightLine;
    linear.defaultLine = &DefaultLine;
    linear.dimensionLine = &DimensionLine;
    linear.callout = &CalloutOver;
    linear.stripe = &StripeOver;
    linear.parkingStalls = &ParkingStalls;
    linear.measuringTape = &MeasuringTape;
    linear.whitenTape = &WhitenTape;
    linear.riraDimLineCached = &RiraDimLineCached;
    linear.dimLineEnds = &DimLineEnds;
    linear.copyDimLine = &CopyDimLine;
    // Counter tops: the shapes standing on one.
    linear.lineOutline = &LineOutline;
    // The symbol line, and the one a staging layer stands for.
    fw::RegisterRuntimeClass(kLnSymb::classkLnSymb);
    // Set directly to the class's own function, without a wrapper in this file.
    linear.symbolLine = &kLnSymb::BuildFromLayer;
    // The custom-list marker and the drawing's refresh of its rectangle.
    fw::RegisterRuntimeClass(kCustomListMarker::classkCustomListMarker);
    linear.setMarkedRect = &SetMarkedRect;
    linear.setOutline = &SetLineOutline;
    StructureHooks& structures = StructureHooks::Get();
    structures.fromVertices = &StructureFromVertices;
    structures.empty = &EmptyStructure;
    structures.isStructure = &IsStructure;
    // The conversion to unique_ptr<kShape> is written out because the lambda would otherwise
    // return a unique_ptr<kCircuit>, unlike the other factories of this table.
    structures.emptyCircuit = [] { return std::unique_ptr<kShape>(std::make_unique<kCircuit>()); };
    // Craters and the crater tool's crater.
    fw::RegisterRuntimeClass(kCrater::classkCrater);
    CraterHooks::Get().toolCrater = &kCrater::NewForTool;
    // Form layouts: lines, elements, tags and the layout, and the drawing's rows of a layout.
    fw::RegisterRuntimeClass(flLine::classflLine);
    fw::RegisterRuntimeClass(flElement::classflElement);
    fw::RegisterRuntimeClass(flInline::classflInline);
    fw::RegisterRuntimeClass(kFormLayout::classkFormLayout);
    FormLayoutHooks::Get().buildRows = &FormLayoutRows;
    // Circuits: wires, elements and the circuit.
    fw::RegisterRuntimeClass(ceWire::classceWire);
    fw::RegisterRuntimeClass(ceElement::classceElement);
    fw::RegisterRuntimeClass(ceInline::classceInline);
    fw::RegisterRuntimeClass(kCircuit::classkCircuit);
    // Field measurements: measured and reference points, station lines and their stations,
    // triangulation markers and networks.
    fw::RegisterRuntimeClass(kFMPt::classkFMPt);
    fw::RegisterRuntimeClass(kRefPt::classkRefPt);
    fw::RegisterRuntimeClass(kStationPt::classkStationPt);
    fw::RegisterRuntimeClass(kStationLn::classkStationLn);
    fw::RegisterRuntimeClass(kMarkerTrPt::classkMarkerTrPt);
    fw::RegisterRuntimeClass(kTriangNet::classkTriangNet);
    // The hooks for networks belong together: networkAround makes one from a first reference
    // point, isNetwork recognizes it and addToNetwork extends it.
    FieldMeasurementHooks& measurements = FieldMeasurementHooks::Get();
    measurements.nearestPoint = &NearestMeasurementPoint;
    measurements.isNetwork = &IsTriangNet;
    measurements.addToNetwork = &AddToNetwork;
    measurements.networkAround = &NetworkAround;
    measurements.prepareStationLine = &PrepareStationLine;
    // The value carries no result; it only gives the static something to be initialized with.
    return true;
  }();
  (void)registered;
}
