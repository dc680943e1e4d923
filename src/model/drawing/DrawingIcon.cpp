// The drawing's icon: the bitmap shape kept beside the layers that lists show for the drawing,
// with property 83 holding the change counter it was made at.

#include <bit>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/GlobalBlock.h"
#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/DrawingExportBytes.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/shape/BM.h"
#include "model/shape/PictureHooks.h"
#include "fw/core/Text.h"

namespace {

// The icon picture: 8 bits, 56 pixels per inch, 2540 x 1455 hundredths of a millimetre (56 x 32
// pixels), margin 140.
constexpr int kIconBitsPerPixel = 8;
constexpr int kIconPixelsPerInch = 56;
constexpr std::int32_t kIconWidth = 2540;
constexpr std::int32_t kIconHeight = 1455;
constexpr std::int32_t kIconMargin = 140;
constexpr std::int32_t kIconPixelWidth = 56;
constexpr std::int32_t kIconPixelHeight = 32;
constexpr std::wstring_view kSymbolLayer = L"Symbol";
constexpr std::wstring_view kImageLayer = L"Image";
constexpr std::wstring_view kTempLayer = L"Temp";
// The fields written by ScaleRecord take 4 + 4 + 8 + 2 = 18 bytes; the other six are zero padding.
constexpr std::size_t kScaleRecordSize = 24;

// Walks from the shape's own class up through its bases, so an object of a derived class matches
// its base's name too. The comparison is case-sensitive, and a class without a name is passed
// over.
bool IsOfClassNamed(const kShape& shape, std::string_view name) {
  for (const fw::RuntimeClass* cls = shape.GetRuntimeClass(); cls != nullptr; cls = cls->base) {
    if (cls->name != nullptr && name == cls->name) return true;
  }
  return false;
}

// The scale record that leads the shapes clipboard data.
GlobalBlock ScaleRecord(const kScale& scale) {
  GlobalBlock out;
  // Writes the low byte first whatever the machine's byte order: the value 0x0102 in 2 bytes
  // becomes 02 01.
  const auto put = [&out](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  put(static_cast<std::uint32_t>(scale.paperUnit), 4);
  put(static_cast<std::uint32_t>(scale.realUnit), 4);
  put(std::bit_cast<std::uint64_t>(scale.ratio), 8);
  put(static_cast<std::uint16_t>(scale.divisor), 2);
  out.resize(kScaleRecordSize, 0);
  return out;
}

kRect IconFrame() {
  return kRect(SPoint(kIconPixelWidth / 2, kIconPixelHeight / 2), kIconPixelWidth, kIconPixelHeight,
               0.0);
}

}  // namespace

// Takes ownership of the bitmap; null just removes the icon. The counter is read before ClearIcon
// and SetProperty run, so a change counted by either of them is not part of the stored number.
// history_ must be set even for a null bitmap.
void kDrawing::SetIcon(std::unique_ptr<kBM> bitmap) {
  const std::uint32_t revision = history_->Qry_ChangeCounter();
  ClearIcon();
  if (!bitmap) return;
  attached_ = std::move(bitmap);
  SetProperty(kPropIconRevision, std::to_wstring(revision));
}

// Without an icon this returns before touching the property, so clearing twice writes it once.
void kDrawing::ClearIcon() {
  if (!attached_) return;
  attached_.reset();
  SetProperty(kPropIconRevision, L"");
}

// The caller owns the copy. The cast is unchecked and relies on the attached picture being a kBM,
// which is what SetIcon stores.
std::unique_ptr<kBM> kDrawing::Qry_IconCopy() const {
  std::unique_ptr<kShape> copy = Qry_AttachedPictureCopy();
  if (!copy) return nullptr;
  return std::unique_ptr<kBM>(static_cast<kBM*>(copy.release()));
}

// Renders the symbol alone on a temporary clone, so this drawing's layers stay as they are.
// SetIcon comes after the last check, so each return of 0 leaves the previous icon in place.
int kDrawing::Exec_IconMake() {
  std::unique_ptr<kShape> symbol = AddSymbol(scale_);
  if (!symbol) return 0;
  std::unique_ptr<kShape> cloned = Clone(nullptr);
  auto* clone = dynamic_cast<kDrawing*>(cloned.get());
  if (clone == nullptr) return 0;
  clone->ClearLayers();
  auto layer = std::make_unique<kLayer>();
  layer->SetName(std::wstring(kTempLayer));
  layer->AddShape(std::move(symbol), 0);
  clone->AddLayer(std::move(layer));
  const LRect bound = clone->Qry_BoundRect();
  if (bound.right - bound.left <= 0 && bound.top - bound.bottom <= 0) return 0;
  const drawing_export::ExportRequest request{
      L".bmp", L"bmp",     kIconBitsPerPixel, kIconPixelsPerInch,
      L"",     kIconWidth, kIconHeight,       kIconMargin};
  std::string bytes;
  std::wstring message;
  if (drawing_export::ExportToBytes(*clone, request, bytes, message, nullptr) == 0) {
    KLOG(Log::kWrn, "kDrawing::Exec_IconMake", "no icon: " << fw::WideToUtf8(message));
    return 0;
  }
  SharedMemFile file(GlobalBlock(bytes.begin(), bytes.end()));
  auto icon = std::make_unique<kBM>(IconFrame(), file);
  if (icon->IsEmpty()) return 0;
  SetIcon(std::move(icon));
  // Must follow SetIcon, because it copies whatever attached_ holds.
  CopyIconToClipboard();
  return 1;
}

// Uses the first kImage on the layer and ignores later ones. Unlike Exec_IconMake, it leaves the
// clipboard alone.
int kDrawing::MakeIconFromImage(kCaseDocument* document) {
  kLayer* layer = FindLayerByName(kImageLayer);
  if (layer == nullptr) return 0;
  kShape* picture = nullptr;
  for (const auto& member : layer->Manager().Members()) {
    if (IsOfClassNamed(*member, "kImage")) {
      picture = member.get();
      break;
    }
  }
  if (picture == nullptr) return 0;
  const auto render = PictureHooks::Get().iconOfPicture;
  if (render == nullptr) {
    KLOG(Log::kWrn, "kDrawing::MakeIconFromImage", "no picture shape in this run; no icon");
    return 0;
  }
  std::unique_ptr<kShape> shape = render(*picture, document);
  auto* bitmap = dynamic_cast<kBM*>(shape.get());
  if (bitmap == nullptr) return 0;
  // Ownership is given up only after the cast succeeds; on the failing path above, shape still
  // frees the object.
  shape.release();
  SetIcon(std::unique_ptr<kBM>(bitmap));
  return 1;
}

void kDrawing::CopyIconToClipboard() {
  const auto* icon = dynamic_cast<const kBM*>(attached_.get());
  if (icon == nullptr) return;
  const GlobalBlock header = ScaleRecord(scale_);
  icon->CopyToClipboard(header);
}

// The first non-empty DIB item decides the outcome, even when it yields an empty bitmap; later
// items are not tried. An attached icon takes the new pixels in place, while a first icon goes
// through SetIcon.
void kDrawing::PasteIcon() {
  for (const ClipboardItem& item : EditorServices::Get().Qry_Clipboard()) {
    if (item.format != EditorServices::kDibFormat || item.data.empty()) continue;
    if (auto* icon = dynamic_cast<kBM*>(attached_.get())) {
      (void)icon->SetDib(item.data);
    } else {
      auto bitmap = std::make_unique<kBM>(&item.data);
      if (!bitmap->IsEmpty()) SetIcon(std::move(bitmap));
    }
    return;
  }
}
