// The picture shape: construction, the settings and the display cache's drop, copies, queries.
#include "shapes/picture/Image.h"

#include "fw/core/RuntimeClass.h"
#include "shapes/picture/Pending.h"

FW_IMPLEMENT_SERIAL(kImage, kCfWrap, 1)

namespace {

constexpr std::uint32_t kNameString = 5183;
// Turns by 10 and 45 degrees, which a picture does not take.
constexpr std::uint32_t kSmallTurns[] = {33150, 33151, 33153, 33154};

}  // namespace

kImage::kImage() = default;
kImage::kImage(const std::wstring&, const SPoint&, SDC&, std::wstring&) {
  PendingPicture("kImage");
}
kImage::kImage(const std::wstring&, const kRect&, std::wstring&, const kImageConversionSettings*) {
  PendingPicture("kImage");
}
kImage::kImage(const std::wstring&, const kRect&) { PendingPicture("kImage"); }
kImage::kImage(const GlobalBlock&, SDC&, std::wstring&) { PendingPicture("kImage"); }
kImage::kImage(const CISImageEx&, SDC&, std::wstring&) { PendingPicture("kImage"); }
kImage::kImage(std::vector<std::uint8_t>&&, const kRect&) { PendingPicture("kImage"); }
// The memory file and both images are members; the wrapper deletes the figure after them.
kImage::~kImage() = default;

// ---- Settings and the display cache ----

void kImage::SetEnhancement(std::int16_t brightness, std::int16_t contrast, std::int16_t midtones) {
  if (brightness == brightness_ && contrast == contrast_ && midtones == midtones_) return;
  brightness_ = brightness;
  contrast_ = contrast;
  midtones_ = midtones;
  DropDisplayCache();
}

void kImage::SetVisibility(std::int16_t visibility) {
  if (visibility == visibility_) return;
  visibility_ = visibility;
  DropDisplayCache();
}

void kImage::DropDisplayCache() {
  displayState_ = kDisplayNone;
  displayCrop_ = {};
  displayOffset_ = SPoint();
  displaySize_ = SPoint();
  displayScale_ = 0.0;
  display_.Free();
}

std::wstring kImage::Qry_StorageKey() const { return storageKey_; }

// ---- Queries ----

std::wstring kImage::Qry_DimensionText() const {
  const LRect box = Qry_BoundRect();
  return L"_height_=" + std::to_wstring(static_cast<std::int64_t>(box.top) - box.bottom) +
         L";_width_=" + std::to_wstring(static_cast<std::int64_t>(box.right) - box.left);
}

std::wstring kImage::Qry_TooltipText(const kScale* /*scale*/, int /*options*/) const {
  std::wstring text = Qry_Property(kPropMemos);
  for (wchar_t& c : text) {
    if (c == L'~') c = L'=';
  }
  return text;
}

bool kImage::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (commandId == kCmdTurnLeft90 || commandId == kCmdTurnRight90 || commandId == kCmdTurn180)
    return (Flags & kFlagNoQuarterTurns) == 0;
  for (const std::uint32_t turn : kSmallTurns) {
    if (commandId == turn) return false;
  }
  if (commandId == kCmdProperties) return true;
  return kShape::Qry_CmdEnabled(commandId, text);
}

std::uint32_t kImage::Qry_NameId() const { return kNameString; }

void kImage::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                            std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  ids.push_back(kPropMemos);
}

std::unique_ptr<kShape> kImage::Clone(CloneContext*) const { PendingPicture("x"); }
