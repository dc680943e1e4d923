// What the pages of the shape property sheet share: the sample drawing and the id path of the
// object they edit, the editor's zoom, and the preview of the sample on static 4417. A page
// changes the sample at once; the sheet's command copies it to the real shape after OK.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fw/ui/Dialog.h"
#include "model/ModelForward.h"
#include "resources/ControlIds.h"

class kDrawing;
class kDrawingWnd;
class kShape;
class kColorPicker;

class CPgShapeProp : public fw::ui::Dialog {
 public:
  static constexpr unsigned kIdPreview = ids::controls::kPreview;
  static constexpr unsigned kIdRestoreDefaults = ids::controls::kRestoreDefaults;

  ~CPgShapeProp() override;

  // The edited object (the whole path) and its parent (the path without its last id; the
  // drawing for a path of one id); null when the path names nothing.
  [[nodiscard]] kShape* Edited() const;
  [[nodiscard]] kShape* ParentObject() const;
  [[nodiscard]] const ShapeIdPath& Path() const { return path_; }
  [[nodiscard]] ShapeIdPath ParentPath() const;
  [[nodiscard]] kDrawing& Drawing() const { return drawing_; }

  // OK of the sheet, asked of every page whose window was made.
  virtual void OnSheetOK() {}
  // The page is left (another tab or OK); false keeps it.
  virtual bool OnKillActive() { return true; }

 protected:
  // The template with its caption replaced when a caption is given.
  CPgShapeProp(unsigned templateId, kDrawing& drawing, ShapeIdPath path, double* zoom,
               std::optional<std::wstring> caption = std::nullopt);

  // The preview over static 4417: white, margin 10, at the zoom.
  void AttachPreview();
  void RepaintPreview();
  // A colour picker of the kind in place of the button.
  kColorPicker* AttachPicker(unsigned buttonId, int kind);

 private:
  kDrawing& drawing_;
  ShapeIdPath path_;
  double* zoom_;
  std::unique_ptr<kDrawingWnd> preview_;
  std::vector<std::unique_ptr<kColorPicker>> pickers_;
};

// A colour of the style chain as a picker shows it (-1 none, else RGB), and back.
[[nodiscard]] std::uint32_t PickerColour(std::int32_t color);
[[nodiscard]] std::int32_t ColourOfPicker(std::uint32_t picked);
