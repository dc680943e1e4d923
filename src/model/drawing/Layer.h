// One named layer of a drawing: its shapes in z-order through the shape manager (with the
// selection and focus), its layer flag word (flag word 3), and the container operations the
// editor's commands use. Members inherit the layer's style when they are added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/coll/ShapeManager.h"
#include "model/shape/Shape.h"

class kLayer : public kShape {
  FW_DECLARE_SERIAL(kLayer)

 public:
  static constexpr int kSchema = 3;
  static constexpr int kFlagWordLayer = 3;

  kLayer();
  explicit kLayer(std::wstring name);
  ~kLayer() override;

  // Schema 3, flag word 3, the shape record, the manager, the name. Newer schemas are refused.
  void Serialize(fw::Archive& archive) override;
  // The manager alone.
  void SerializeState(fw::Archive& archive) override;

  // Command and key events go to the selected members.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;

  // Geometry and drawing reach every member.
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void FreeHandles() override;
  void Ntfy_changed() override;
  void Recalc() override;
  void InheritStyle(const kStyle* parent) override;

  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] kShape* Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kShape* Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kLayer* Qry_AsLayer() override { return this; }
  [[nodiscard]] bool Qry_IsLayer() const override { return true; }
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

  // ---- Container operations (each forwards to the manager) ----

  // Takes the member out; nextId receives the first following member that is not a street part.
  std::unique_ptr<kShape> RemoveShapeAt(std::int32_t id, std::int32_t& nextId);
  std::unique_ptr<kShape> RemoveShape(std::int32_t id);
  // Inherits the layer's style, then goes before the member with the id keeping its own id (to
  // the end when the id is 0 or absent). A shape whose id is listed already is handed back.
  std::unique_ptr<kShape> InsertShapeAt(std::unique_ptr<kShape> shape, std::int32_t beforeId);
  // Inherits the layer's style and is appended (put first) with a new id, which is answered;
  // select selects it without redrawing.
  std::int32_t AddShape(std::unique_ptr<kShape> shape, int select);
  std::int32_t AddShapeFirst(std::unique_ptr<kShape> shape, int select);
  // Streets go in here; a plain layer puts them first.
  virtual std::int32_t InsertShapeFront(std::unique_ptr<kShape> shape, int select);
  // Both answer the id of the member that followed.
  std::int32_t BringShapeToFront(std::int32_t id);
  std::int32_t SendShapeToBack(std::int32_t id);
  bool MoveShapeBefore(std::int32_t id, std::int32_t beforeId);
  // Every member appended with a new id, after inheriting the layer's style.
  void AddShapes(std::vector<std::unique_ptr<kShape>> shapes);
  // Deselects all and lets every member repaint (the layer stops being active).
  void Deactivate(kEventContext& context);
  // Lets every member repaint (the layer becomes active).
  void Activate(kEventContext& context);
  // How many members match the search.
  [[nodiscard]] int Qry_SearchMatches(const kSearchData& search, const std::wstring& path) const;
  // The shape-id counter becomes the largest id of the members (0 without members).
  void ResetShapeCounter();

  // 1 and the union of the selected members' bound rects; 0 when nothing is selected.
  int Qry_SelectedShapes(LRect& rect) const;
  // True when the name is "Field Measurements" exactly.
  [[nodiscard]] bool Qry_IsFieldMeasurements() const { return name_ == L"Field Measurements"; }

  [[nodiscard]] kShapeManager& Manager() { return manager_; }
  [[nodiscard]] const kShapeManager& Manager() const { return manager_; }
  [[nodiscard]] const std::wstring& GetName() const { return name_; }
  void SetName(std::wstring name) { name_ = std::move(name); }
  [[nodiscard]] std::uint32_t GetLayerFlags() const { return layerFlags_; }
  void SetLayerFlags(std::uint32_t flags) { layerFlags_ = flags; }

 private:
  // Repairs a loaded layer by its name.
  void RepairByName();

  std::wstring name_;
  kShapeManager manager_;
  std::uint32_t layerFlags_ = 0;
  std::unique_ptr<kShape> rubberBand_;
  std::unique_ptr<kShape> toolShape_;
  std::int32_t toolId_ = 0;
};
