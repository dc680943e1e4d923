// The triangulation network: one shape owning reference points and markers fixed by their
// distances from two of them. It keeps the logical units per metre of its drawing, so marker
// distances in metres become radii; names its points "A", "B", "C" ... in order; draws points
// and markers with their labels; prints them as the measurement print setting says; and lets
// the user drag reference points (the markers follow).
//
// Stored form (class schema 1): schema byte 1, the shape record, flag word 10 (a presence byte,
// then 32 bits when not 0), the units per metre (32-bit), the reference collection and the
// marker collection (each: schema byte 1, object list, last id). The undo snapshot is the part
// from the units per metre on.
//
// Files: TriangNet.cpp (model, record, transforms, naming, scale), TriangNetDraw.cpp (drawing,
// extents, hits), TriangNetEdit.cpp (handles, drags, commands, broadcasts).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/coll/ShapeColl.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"

class kMarkerTrPt;
class kRefPt;

class kTriangNet : public kShape {
  FW_DECLARE_SERIAL(kTriangNet)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr int kSchema = 1;
  static constexpr int kFlagWord = 10;
  // Flag word 10.
  static constexpr std::uint32_t kPrintRefPts = 1;
  static constexpr std::uint32_t kPrintMarkers = 2;
  static constexpr int kDragRefPt = 18;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Length of the segment (0, 0) to (50, 50): the scale rule's unit.
  static constexpr double kScaleSegment = 70.71067811865476;

  // No points, no scale; print bits from the setting.
  kTriangNet();
  // The first reference point (named "A") and the scale's units per metre.
  kTriangNet(std::unique_ptr<kRefPt> first, const kScale& scale);
  kTriangNet(const kTriangNet&) = delete;
  kTriangNet& operator=(const kTriangNet&) = delete;
  ~kTriangNet() override;

  // The layer tool's network: points at (0, 0) and (5000, 5000) and one marker "A" 5 m from
  // each.
  [[nodiscard]] static std::unique_ptr<kTriangNet> NewForTool(const kScale& scale);

  // Adds the point (next id), then names every point by its place ("A" ... "Z", then none).
  void AddRefPt(std::unique_ptr<kRefPt> point);
  // Adds the marker (next id).
  void AddMarker(std::unique_ptr<kMarkerTrPt> marker);
  void SetScaleFrom(const kScale& scale);
  [[nodiscard]] static std::int32_t UnitsPerMetreOf(const kScale& scale);
  [[nodiscard]] const kRefPt* FindRefPt(std::int32_t id) const;
  [[nodiscard]] kRefPt* FindRefPt(std::int32_t id);
  void CollectMarkers(std::vector<kMarkerTrPt*>& out) const;
  void CollectRefPts(std::vector<kRefPt*>& out) const;
  void OutputExtent(SDC& dc, bool withMarkers, LRect& rect);
  // The mark half-size of the network (kept until the next change).
  [[nodiscard]] std::int32_t MarkSize(const SDC& dc);
  // The located marker nearest to the point (the earlier of equally near ones).
  bool NearestMarker(const SPoint& point, SPoint& found) const;

  [[nodiscard]] std::int32_t UnitsPerMetre() const { return unitsPerMetre_; }
  void SetUnitsPerMetre(std::int32_t units) { unitsPerMetre_ = units; }
  [[nodiscard]] std::uint32_t NetFlags() const { return netFlags_; }
  void SetNetFlags(std::uint32_t flags) { netFlags_ = flags; }
  [[nodiscard]] const kShapeColl& RefPts() const { return refPts_; }
  [[nodiscard]] const kShapeColl& Markers() const { return markers_; }

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Rotate(double radians) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override {}
  void Ntfy_changed() override;
  void RiraSelected(SDC& dc, int mode) override;
  void RiraForPrint(SDC& dc) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* resources) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  void Qry_UnionExtent(SDC* dc, int argument, LRect& rect) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] SPoint Qry_Center() const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  // Attributes, scale and both collections (same ids, names and distances).
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] int Qry_MovesWithHost() const override { return 0; }
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

 private:
  void SetPrintBitsFromSetting();
  // A new zoom drops the caches.
  void CheckZoom(const SDC& dc);
  void SerializeCollections(fw::Archive& archive);

  kShapeColl refPts_;
  std::int32_t unitsPerMetre_ = 0;
  kShapeColl markers_;
  std::uint32_t netFlags_ = 0;
  std::int32_t markSize_ = 0;
  double lastZoom_ = 0.0;
};
