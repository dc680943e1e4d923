// The text page of the shape property sheet (template 1022): font, size, bold, italic and
// underline, colours, alignments and the width constraint of the object's own text node, and
// Edit Text for the text itself; every change goes into the sample at once.
//
// Contract:
//  - The page edits the object's own text node, made on entry from the text style in effect when
//    the object has none.
//  - A size with a point word is held to 4 to 72 points and stored as minus twentieths of a point
//    (12 pt is -240); a length is stored in logical units (at least 1); anything else shows 5494
//    and changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "attribedit/PgShapeProp.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class ksText;
class kSpinner;
class QToolBar;

class CPgShapePropText : public CPgShapeProp {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kShapePropText;
  static constexpr unsigned kIdFont = ids::controls::kFontList;
  static constexpr unsigned kIdSize = ids::controls::kNavList;
  static constexpr unsigned kIdTextColor = ids::controls::kTextColorPicker;
  static constexpr unsigned kIdBackColor = ids::controls::kBackColorPicker;
  static constexpr unsigned kIdEditText = ids::controls::kEditTextButton;

  CPgShapePropText(kDrawing& drawing, ShapeIdPath path, double* zoom);
  ~CPgShapePropText() override;

  // The object's own text node (null without an object).
  [[nodiscard]] ksText* Node() const;
  // Steps: 0 as typed, 3 up, 4 down. False when the text is neither a point size nor a length.
  bool ApplySize(const std::wstring& text, int step);
  [[nodiscard]] std::wstring SizeText() const;
  void ToggleBold();
  void ToggleItalic();
  void ToggleUnderline();
  void SetAlign(bool horizontal, std::uint8_t align);
  void ToggleConstrain();
  void SetFace(const std::wstring& face);
  // Picker 2 (text) or 4 (background) chose the colour.
  void PickColor(int picker, std::int32_t rgb);
  void RestoreDefaults();
  [[nodiscard]] bool CanEditText() const;

 protected:
  bool OnInitDialog() override;

 private:
  void Changed(bool dropLayout);
  void UpdateControls();
  void EditText();

  ksText* node_ = nullptr;
  bool metric_;
  std::int32_t defaultUnit_;
  std::unique_ptr<kSpinner> sizeSpinner_;
  QToolBar* toolBar_ = nullptr;
  kColorPicker* textPicker_ = nullptr;
  kColorPicker* backPicker_ = nullptr;
};
