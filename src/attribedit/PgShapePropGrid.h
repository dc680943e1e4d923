// The settings page of the shape property sheet (template 1025): one row per property the
// edited object lists for its layer, each a label and a text field; OK writes every changed
// value back to the sample (an emptied field removes the property).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "attribedit/PgShapeProp.h"
#include "resources/DialogIds.h"

class QWidget;

class CPgShapePropGrid : public CPgShapeProp {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kShapePropGrid;

  CPgShapePropGrid(kDrawing& drawing, ShapeIdPath path);
  ~CPgShapePropGrid() override;

  // The rows: property id to the text its field holds.
  [[nodiscard]] std::map<std::uint16_t, std::wstring> Values() const;
  void SetValue(std::uint16_t id, const std::wstring& text);
  // The name of the layer the object's settings depend on (empty for the drawing and layers).
  [[nodiscard]] std::wstring SettingsLayerName() const;
  void OnSheetOK() override;

 protected:
  bool OnInitDialog() override;

 private:
  struct Row;
  std::map<std::uint16_t, std::unique_ptr<Row>> rows_;
  QWidget* form_ = nullptr;
};
