// The station line: a straight baseline laid out on the scene with an origin (station 0), a
// direction, an arm on each side of the origin, four direction letters and stations measured
// along it and across it. Editor windows show everything; printing shows the baseline and
// letters, the stations, both or nothing as the print flags say; export shows the baseline.
//
// Stored form (class schema 1): schema byte 1, the shape record, the four letters, the print
// flags byte, the origin, angle and angle2 (64-bit floats), the positive and negative arm
// lengths (32-bit), the station increment (16-bit) and the stations as an object array. After
// loading, a style without a line colour is reset to blue lines on white and the print flags
// follow the "InclFmMarkers" setting. The undo snapshot is the part from the origin on.
//
// Files: StationLn.cpp (model, record, geometry, transforms, print flags), StationLnDraw.cpp
// (drawing, extents, hits), StationLnEdit.cpp (handles, drags, commands, broadcasts).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"
#include "shapes/fm/StationPt.h"

class kStationLn : public kShape {
  FW_DECLARE_SERIAL(kStationLn)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr int kSchema = 1;
  // Print flag bits.
  static constexpr std::uint8_t kPrintBaseline = 0x02;
  static constexpr std::uint8_t kPrintStations = 0x04;
  // Letter indexes.
  static constexpr int kLetterPositive = 0;
  static constexpr int kLetterNegative = 1;
  static constexpr int kLetterLeft = 2;
  static constexpr int kLetterRight = 3;
  // Drag tracker kinds.
  static constexpr int kDragMove = 1;
  static constexpr int kDragPositiveEnd = 2;
  static constexpr int kDragNegativeEnd = 3;
  static constexpr int kDragRotate = 14;
  // The shortest arm a drag leaves.
  static constexpr std::int32_t kMinArm = 25;
  // The angle's full turn and snap tolerance.
  static constexpr double kFullTurn = 6.28318531;
  static constexpr double kAngleTolerance = 0.0087266465;
  static constexpr std::uint32_t kContextMenu = 2553;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  static constexpr std::uint32_t kNameId = 5591;

  kStationLn() = default;
  // Attributes and every field of the other; new stations with absent caches.
  kStationLn(const kStationLn& other);
  kStationLn& operator=(const kStationLn&) = delete;
  ~kStationLn() override;

  // The layer tool's line: arms 5500 and 500, letters E W N S, increment 100, inheriting the
  // layer's style.
  [[nodiscard]] static std::unique_ptr<kStationLn> NewForTool(const kStyle* layerStyle);

  // ---- Fields ----

  [[nodiscard]] std::uint8_t PrintFlags() const { return printFlags_; }
  void SetPrintFlags(std::uint8_t flags) { printFlags_ = flags; }
  [[nodiscard]] const SPoint& Origin() const { return origin_; }
  void SetOrigin(const SPoint& origin) { origin_ = origin; }
  [[nodiscard]] double Angle() const { return angle_; }
  void SetAngle(double angle) { angle_ = angle; }
  [[nodiscard]] double Angle2() const { return angle2_; }
  [[nodiscard]] std::int32_t PositiveLength() const { return positiveLength_; }
  [[nodiscard]] std::int32_t NegativeLength() const { return negativeLength_; }
  void SetLengths(std::int32_t positive, std::int32_t negative) {
    positiveLength_ = positive;
    negativeLength_ = negative;
  }
  [[nodiscard]] const std::array<std::uint8_t, 4>& Letters() const { return letters_; }
  void SetLetters(const std::array<std::uint8_t, 4>& letters) { letters_ = letters; }
  [[nodiscard]] std::uint16_t StationIncrement() const { return stationIncrement_; }
  void SetStationIncrement(std::uint16_t increment) { stationIncrement_ = increment; }
  [[nodiscard]] const std::vector<std::unique_ptr<kStationPt>>& Stations() const {
    return stations_;
  }
  void AddStation(std::unique_ptr<kStationPt> station) { stations_.push_back(std::move(station)); }
  [[nodiscard]] std::int32_t TickSize() const { return tickSize_; }

  // ---- Geometry ----

  // The baseline from the positive end P to the negative end N.
  [[nodiscard]] olLn Baseline() const;
  // The station nearest to the point (the earlier of equally near ones); false without stations.
  bool NearestStation(const SPoint& point, SPoint& position, std::wstring& text) const;
  void DeleteStations();
  // The print bits from "InclFmMarkers"; the shape is hidden from print without either.
  void UpdatePrintFlags();
  // The origin to the stations (the undo snapshot).
  void SerializeGeometry(fw::Archive& archive);
  // The angle brought into 0 ... 2 pi in at most four turns (else 0); near either end 0.
  [[nodiscard]] static double NormalizeAngle(double angle);

  // ---- Drawing (StationLnDraw.cpp) ----

  // The origin circle, the perpendicular bar, the arrowhead and the baseline.
  void RiraBaseline(SDC& dc);
  // The four direction letters (inside a label style scope).
  void RiraLetters(SDC& dc);
  // The text a letter byte shows.
  [[nodiscard]] static std::wstring LetterText(std::uint8_t letter);
  // The points the four letters are drawn at, for a letter size w and mark size d.
  [[nodiscard]] std::array<SPoint, 4> LetterPoints(std::int32_t w, std::int32_t d) const;
  void OutputExtent(SDC& dc, bool withBaseline, bool withStations, LRect& rect);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Rotate(double radians) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void Ntfy_changed() override;
  void RiraSelected(SDC& dc, int mode) override;
  void RiraForExport(SDC& dc) override;
  void RiraForPrint(SDC& dc) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* resources) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  void Qry_UnionExtent(SDC* dc, int argument, LRect& rect) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] SPoint Qry_Center() const override { return origin_; }
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override { return kNameId; }
  [[nodiscard]] int Qry_MovesWithHost() const override { return 0; }

 private:
  // A style without a line colour becomes blue lines of width 0 on a white fill.
  void RepairStyle();
  // The perpendicular bar through the origin, 4 d to each side.
  [[nodiscard]] olLn Bar(std::int32_t d) const;

  std::uint8_t printFlags_ = 0;
  SPoint origin_;
  double angle_ = 0.0;
  double angle2_ = 0.0;
  std::int32_t positiveLength_ = 0;
  std::int32_t negativeLength_ = 0;
  std::array<std::uint8_t, 4> letters_{};
  std::uint16_t stationIncrement_ = 100;
  std::vector<std::unique_ptr<kStationPt>> stations_;
  std::int32_t tickSize_ = 0;
};
