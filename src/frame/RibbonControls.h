// Controls the ribbon makes by class name ("Label", "CFontComboBox", "CFontSizeComboBox") when
// it copies controls: a label that draws its small icon and caption on white, a combo box that
// carries a list of font descriptions and one of font sizes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/ui/Ribbon.h"

namespace Ribbon {

class Label : public fw::ui::RibbonControl {
 public:
  // Where the caption starts, whatever the control's left edge.
  static constexpr int kCaptionLeft = 32;

  explicit Label(std::uint32_t id = 0);
  std::string ClassName() const override;

  bool DrawsItself() const override { return true; }
  // White background, the 16-pixel icon of the icon id at (left + 8, middle - 8) when the image
  // manager has one, the caption from x = 32 to the right edge on one line with an end ellipsis.
  void Draw(fw::DeviceContext& dc, const fw::Rect& rect) override;

 protected:
  std::unique_ptr<fw::ui::RibbonControl> NewOfSameClass() const override;
};

// The faces the font box offers: one description per family installed.
struct FontDescription {
  std::wstring faceName;
  bool fixedPitch = false;
  bool scalable = true;
};

class FontDescHolder {
 public:
  // The families of the font database, read on first use.
  [[nodiscard]] const std::vector<FontDescription>& Fonts() const;
  [[nodiscard]] bool IsLoaded() const { return loaded_; }

 private:
  mutable std::vector<FontDescription> fonts_;
  mutable bool loaded_ = false;
};

class CFontComboBox : public fw::ui::RibbonComboBox {
 public:
  explicit CFontComboBox(std::uint32_t id = 0);
  std::string ClassName() const override;
  void Copy(const fw::ui::RibbonControl& source, bool recursive) override;

  [[nodiscard]] FontDescHolder& Holder() { return *holder_; }
  [[nodiscard]] const FontDescHolder& Holder() const { return *holder_; }

 protected:
  std::unique_ptr<fw::ui::RibbonControl> NewOfSameClass() const override;

 private:
  std::unique_ptr<FontDescHolder> holder_;
};

// A combo box of font sizes: each entry's item data is its size in points.
class CFontSizeComboBox : public fw::ui::RibbonComboBox {
 public:
  explicit CFontSizeComboBox(std::uint32_t id = 0);
  std::string ClassName() const override;
  void Copy(const fw::ui::RibbonControl& source, bool recursive) override;

  // Adds an entry showing the points; answers its index.
  int AddSize(int points);
  // The points of the entry; 0 for an index out of range.
  [[nodiscard]] int ItemData(int index) const;

 protected:
  std::unique_ptr<fw::ui::RibbonControl> NewOfSameClass() const override;

 private:
  std::vector<int> points_;
};

// Registers the three classes by name with the ribbon; once per process, later calls do nothing.
void RegisterControlClasses();

}  // namespace Ribbon
