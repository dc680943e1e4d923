// The ribbon's label and font box controls.
#include "frame/RibbonControls.h"

#include <QFontDatabase>
#include <QImage>
#include <mutex>

#include "frame/backstage/BackstageText.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"

namespace Ribbon {
namespace {

constexpr int kIconSize = 16;
constexpr int kIconLeft = 8;

}  // namespace

Label::Label(std::uint32_t id) : fw::ui::RibbonControl(fw::ui::RibbonControlType::kLabel, id) {}

std::string Label::ClassName() const { return "Label"; }

// Gives a blank label with id 0; nothing of this object is carried over here.
std::unique_ptr<fw::ui::RibbonControl> Label::NewOfSameClass() const {
  return std::make_unique<Label>();
}

void Label::Draw(fw::DeviceContext& dc, const fw::Rect& rect) {
  // The background goes first because the icon and the caption are drawn on top of it.
  dc.FillSolidRect(rect, fw::MakeColor(255, 255, 255));
  dc.SetTextColor(fw::MakeColor(0, 0, 0));
  if (const fw::ui::RibbonImageManager* images = ImageManager()) {
    constexpr int kNormal = fw::ui::RibbonImageManager::kStateNormal;
    if (images->HasImage(IconId(), kIconSize, kNormal)) {
      // The icon is centred on the row: with top 10 and height 24 it starts at 10 + 12 - 8 = 14
      // and ends at 30. Without an image for the icon id the area simply stays white.
      backstage::DrawImageOver(
          dc, fw::ui::ToImageBuffer(images->GetImage(IconId(), kIconSize, kNormal)),
          rect.left + kIconLeft, rect.top + rect.Height() / 2 - kIconSize / 2,
          fw::MakeColor(255, 255, 255));
    }
  }
  dc.SetBkColor(fw::MakeColor(255, 255, 255));
  const fw::Rect textRect{kCaptionLeft, rect.top, rect.right, rect.bottom};
  backstage::DrawText(dc, Caption(), textRect,
                      backstage::kDtSingleLine | backstage::kDtVCenter | backstage::kDtNoClip |
                          backstage::kDtEndEllipsis);
}

const std::vector<FontDescription>& FontDescHolder::Fonts() const {
  if (!loaded_) {
    // The flag is set before the loop, so even an empty font database is read only once and
    // families installed later do not appear. Qt needs its GUI application object before this
    // first call.
    loaded_ = true;
    for (const QString& family : QFontDatabase::families()) {
      FontDescription description;
      description.faceName = family.toStdWString();
      description.fixedPitch = QFontDatabase::isFixedPitch(family);
      description.scalable = QFontDatabase::isScalable(family);
      fonts_.push_back(std::move(description));
    }
  }
  return fonts_;
}

CFontComboBox::CFontComboBox(std::uint32_t id)
    : fw::ui::RibbonComboBox(id), holder_(std::make_unique<FontDescHolder>()) {}

std::string CFontComboBox::ClassName() const { return "CFontComboBox"; }

// A source of another class leaves the present holder in place, so holder_ stays non-null for
// Holder(). From a font box the list and its loaded flag are both copied: a filled list is not
// read again, an unread one stays unread.
void CFontComboBox::Copy(const fw::ui::RibbonControl& source, bool recursive) {
  fw::ui::RibbonComboBox::Copy(source, recursive);
  // The copy keeps a holder of its own.
  if (const auto* font = dynamic_cast<const CFontComboBox*>(&source)) {
    holder_ = std::make_unique<FontDescHolder>(*font->holder_);
  }
}

std::unique_ptr<fw::ui::RibbonControl> CFontComboBox::NewOfSameClass() const {
  return std::make_unique<CFontComboBox>();
}

CFontSizeComboBox::CFontSizeComboBox(std::uint32_t id) : fw::ui::RibbonComboBox(id) {}

std::string CFontSizeComboBox::ClassName() const { return "CFontSizeComboBox"; }

void CFontSizeComboBox::Copy(const fw::ui::RibbonControl& source, bool recursive) {
  fw::ui::RibbonComboBox::Copy(source, recursive);
  if (const auto* sizes = dynamic_cast<const CFontSizeComboBox*>(&source)) points_ = sizes->points_;
}

int CFontSizeComboBox::AddSize(int points) {
  const int index = AddString(std::to_wstring(points));
  // Growing to the box's own count keeps points_ parallel to the entries, with 0 for those not
  // added through AddSize. Adding 12 to a box of two entries gives index 2, a size of 3 and
  // points_[2] = 12.
  points_.resize(static_cast<std::size_t>(GetCount()), 0);
  points_[static_cast<std::size_t>(index)] = points;
  return index;
}

// Reads points_, where AddSize puts the sizes; AddSize makes no SetItemData call. The result 0 can
// therefore also mean an entry without a size.
int CFontSizeComboBox::ItemData(int index) const {
  return index >= 0 && index < static_cast<int>(points_.size())
             ? points_[static_cast<std::size_t>(index)]
             : 0;
}

std::unique_ptr<fw::ui::RibbonControl> CFontSizeComboBox::NewOfSameClass() const {
  return std::make_unique<CFontSizeComboBox>();
}

void RegisterControlClasses() {
  // The names registered below have to equal what ClassName() returns, since the ribbon makes its
  // copies by class name. call_once also makes a concurrent caller wait until all three are in
  // place.
  static std::once_flag once;
  std::call_once(once, [] {
    fw::ui::RibbonControl::RegisterClass("Label", [] { return std::make_unique<Label>(); });
    fw::ui::RibbonControl::RegisterClass("CFontComboBox",
                                         [] { return std::make_unique<CFontComboBox>(); });
    fw::ui::RibbonControl::RegisterClass("CFontSizeComboBox",
                                         [] { return std::make_unique<CFontSizeComboBox>(); });
  });
}

}  // namespace Ribbon
