// The picture shape: construction, the settings and the display cache's drop, copies, queries.
#include "shapes/picture/Image.h"

#include <filesystem>
#include <system_error>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/PosixPath.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/figure/CfRect.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "shapes/picture/ImageConversionSettings.h"
#include "shapes/picture/ResampleImage.h"

// Builds a picture shape from a file, a packed bitmap, an image object or PNG bytes, and handles
// its display settings, queries and copies. Constructors with an error argument report failure
// through that text, so callers must look at it after construction. Bitmaps take a detour through
// a temporary PNG, so they are loaded by the same method as files. Changing a display setting
// drops the cached display image. Copying depends on whether the shape holds its bytes.
FW_IMPLEMENT_SERIAL(kImage, kCfWrap, 1)

namespace {

// Turns by 10 and 45 degrees, which a picture does not take.
constexpr std::uint32_t kSmallTurns[] = {ids::commands::kRotateLeft10, ids::commands::kRotateLeft45,
                                         ids::commands::kRotateRight10,
                                         ids::commands::kRotateRight45};
constexpr char kScope[] = "kImage::kImage";
// Bit of flag word 1 that a field-by-field copy does not keep.
constexpr std::uint32_t kFlagCloneCleared = 0x4000;

// "Unable to open %1" with the path.
std::wstring MissingFileText(const std::wstring& path) {
  return KRESULT(0, kScope)
      .AddMessage(ids::strings::kLetterFileOpenFailed, true)
      .ReplaceArg(fw::ShownPath(path), 1)
      .GetMessageText();
}

// "Save failed - %1" with the path.
std::wstring SaveFailedText(const std::wstring& path) {
  return KRESULT(0, kScope)
      .AddMessage(ids::strings::kImageSaveFailed, true)
      .ReplaceArg(fw::ShownPath(path), 1)
      .GetMessageText();
}

void RemoveTempFile(const std::wstring& path) {
  // The overload with an error code does not throw when the file is missing or cannot be removed.
  std::error_code ignored;
  std::filesystem::remove(fw::ToPosixPath(path), ignored);
}

// The pixels written as a temporary PNG, loaded from it and placed at natural size centred on
// (0, 0); the file is deleted after.
void LoadThroughTempPng(kImage& picture, const CISImageEx& image, SDC& dc, std::wstring& error) {
  kGlobals* globals = kGlobalOptions::Current();
  std::wstring path;
  std::wstring pathError;
  if (globals == nullptr ||
      !globals->MakeTempFilePath(path, L"png", globals->tempLifetimeShort, pathError)) {
    // No file name exists yet at this point, so the message carries the text from the failed path
    // request.
    error = SaveFailedText(pathError);
    return;
  }
  if (image.SaveToFile(path, CISImageEx::kKindPng) != 0) {
    error = SaveFailedText(path);
    // A failed save may have left part of a file behind.
    RemoveTempFile(path);
    return;
  }
  // Placement runs only after a successful load, and a failure of either resets the shape, so it
  // does not stay half built.
  if (!picture.Exec_LoadMemfileFromExternalFile(path, error) ||
      !picture.PlaceAtNaturalSize(SPoint(0, 0), dc, error)) {
    picture.Reset();
  }
  // Reached after success and failure alike, so every way out after the save tries to delete the
  // file.
  RemoveTempFile(path);
}

}  // namespace

kImage::kImage() = default;

kImage::kImage(const std::wstring& path, const SPoint& centre, SDC& dc, std::wstring& error) {
  error.clear();
  // Tested before loading so that a missing file gets its own message; the shape is left as
  // constructed.
  if (!FileUtil::FileExists(path)) {
    error = MissingFileText(path);
    return;
  }
  if (!Exec_LoadMemfileFromExternalFile(path, error)) {
    Reset();
    return;
  }
  if (!PlaceAtNaturalSize(centre, dc, error)) Reset();
}

kImage::kImage(const std::wstring& path, const kRect& rect, std::wstring& error,
               const kImageConversionSettings* settings)
    : kCfWrap(rect) {
  Ntfy_changed();
  error.clear();
  // The file actually loaded: the caller's path, or the resampled copy when settings are given.
  std::wstring source = path;
  if (settings != nullptr) {
    std::wstring converted;
    const kResult resampled = ResampleImage(path, converted, *settings);
    // Here 0 means failure, the reverse of the image object's codes, where 0 is success.
    if (resampled.Code() == 0) {
      error = resampled.GetMessageText();
      return;
    }
    source = converted;
  }
  if (!FileUtil::FileExists(source)) {
    error = MissingFileText(source);
  } else if (Exec_LoadMemfileFromExternalFile(source, error)) {
    // The property records the caller's path, not the resampled file, which is removed below.
    SetProperty(kPropFile, path);
  } else {
    Reset();
  }
  // The names differ only when a resampled file was made, so the caller's own file is not deleted.
  if (source != path) RemoveTempFile(source);
}

kImage::kImage(const std::wstring& path, const kRect& rect) : kCfWrap(rect) {
  Ntfy_changed();
  std::wstring error;
  if (ReadFileBytes(path, error)) {
    // This constructor has no error argument. When reading fails with a type already set, the type
    // is cleared, so that it does not claim a picture without bytes, and the reason is logged.
    SetProperty(kPropFile, path);
  } else if (imageType_ != 0) {
    imageType_ = 0;
    KLOG(Log::kWrn, kScope, "Picture bytes not read from " << fw::ShownPath(path) << ": " << error);
  }
}

kImage::kImage(const GlobalBlock& packedDib, SDC& dc, std::wstring& error) {
  error.clear();
  CISImageEx image;
  // A load that reports success but yields no pixels is also treated as an unrecognized format.
  if (image.LoadFromDIB(packedDib) != 0 || !image.HasBuffer()) {
    error = fw::StringTable::Load(ids::strings::kImageUnrecognizedFormat);
    return;
  }
  LoadThroughTempPng(*this, image, dc, error);
}

kImage::kImage(const CISImageEx& bitmap, SDC& dc, std::wstring& error) {
  error.clear();
  CISImageEx image;
  // Works on a 24-bit copy, so the caller's bitmap stays unchanged.
  if (bitmap.CopyAs24Bit(image) != 0) {
    error = fw::StringTable::Load(ids::strings::kImageUnrecognizedFormat);
    return;
  }
  LoadThroughTempPng(*this, image, dc, error);
}

kImage::kImage(std::vector<std::uint8_t>&& pngBytes, const kRect& rect) : kCfWrap(rect) {
  Ntfy_changed();
  // The caller vouches for the format: the kind is set without decoding the bytes, which are moved
  // into the memory file.
  imageType_ = CISImageEx::kKindPng;
  memFile_.Attach(std::move(pngBytes));
}

// The memory file and both images are members; the wrapper deletes the figure after them.
kImage::~kImage() = default;

// ---- Settings and the display cache ----

void kImage::SetEnhancement(std::int16_t brightness, std::int16_t contrast, std::int16_t midtones) {
  // Setting the same values again keeps the cached display image and saves building it anew.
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

// The fields describe the cached image, so they are cleared together with it; a stale size or
// scale must not outlive the pixels.
void kImage::DropDisplayCache() {
  displayState_ = kDisplayNone;
  displayCrop_ = {};
  displayOffset_ = SPoint();
  displaySize_ = SPoint();
  displayFrameSize_ = SPoint();
  displayScale_ = 0.0;
  display_.Free();
}

std::wstring kImage::Qry_StorageKey() const { return storageKey_; }

// ---- Queries ----

// The frame's own box: the shape's bound rect adds the pen's margin.
std::wstring kImage::Qry_DimensionText() const {
  // Without a figure the shape's own bounds are used.
  const LRect box = Figure() != nullptr ? Figure()->Qry_BoundRect() : Qry_BoundRect();
  // Computed in 64 bits, so coordinates far apart do not overflow. The top is the larger y: top
  // 300 and bottom 100 give "_height_=200".
  return L"_height_=" + std::to_wstring(static_cast<std::int64_t>(box.top) - box.bottom) +
         L";_width_=" + std::to_wstring(static_cast<std::int64_t>(box.right) - box.left);
}

std::wstring kImage::Qry_TooltipText(const kScale* /*scale*/, int /*options*/) const {
  std::wstring text = Qry_Property(kPropMemos);
  for (wchar_t& c : text) {
    // The memo text holds "~" where "=" is meant for display: "a~b" is shown as "a=b".
    if (c == L'~') c = L'=';
  }
  return text;
}

bool kImage::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  // Quarter and half turns depend on the shape's flag, while the small turns below are always
  // refused. For commands answered in this method the text argument is left untouched.
  if (commandId == kCmdTurnLeft90 || commandId == kCmdTurnRight90 || commandId == kCmdTurn180)
    return (Flags & kFlagNoQuarterTurns) == 0;
  for (const std::uint32_t turn : kSmallTurns) {
    if (commandId == turn) return false;
  }
  if (commandId == kCmdProperties) return true;
  // Names kShape directly, so an override in kCfWrap would not be asked.
  return kShape::Qry_CmdEnabled(commandId, text);
}

std::uint32_t kImage::Qry_NameId() const { return ids::strings::kImageName; }

void kImage::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                            std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  // Appended after the base class has filled the list, so the memo entry comes last.
  ids.push_back(kPropMemos);
}

std::unique_ptr<kShape> kImage::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kImage>();
  // With bytes present the fields are copied directly and one flag is cleared on the copy.
  // Otherwise the shape is written to a memory record and the copy is read back from it.
  if (HasBytes()) {
    copy->CopyFrom(*this);
    copy->SetFlag(kFlagWordMain, kFlagCloneCleared, false);
    return copy;
  }
  // Without bytes the record carries the storage key; storing does not change the shape.
  const std::unique_ptr<GlobalBlock> state = SerializeToMemory(const_cast<kImage&>(*this));
  copy->SerializeFromMemory(state.get());
  return copy;
}
