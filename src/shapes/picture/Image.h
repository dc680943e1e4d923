// The picture shape: a raster picture stretched into a rectangle frame. It keeps the picture's
// file bytes as read (or, for a case's attachment, only the key of the storage that holds
// them), decodes them once per quarter turn of the frame into a 24-bit image, and draws
// through a display image that already carries brightness, contrast, midtones and visibility.
//
// Files: Image.cpp (construction, copies, queries), ImageRecord.cpp (the archive record),
// ImageLoad.cpp (files, document storage, decoding, natural size), ImageCommands.cpp (attribute
// commands, events, broadcasts), ImageDisplay.cpp (adjustments, display cache, drawing),
// ImageExport.cpp (name and extension, annotated image, thumbnail bitmap shape, box fitting).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "foundation/SharedMemFile.h"
#include "model/shape/CfWrap.h"
#include "resources/CommandIds.h"
#include "settings/GlobalLocale.h"
#include "shapes/picture/ISImageExtended.h"

class kCaseDocument;
class kBM;
class kDrawing;
class kImageConversionSettings;
namespace fw {
class Storage;
}

class kImage : public kCfWrap {
  FW_DECLARE_SERIAL(kImage)

 public:
  // The record schema written; records of 2 to 6 are read.
  static constexpr int kSchema = 6;
  static constexpr int kOldestSchema = 2;

  // Properties.
  static constexpr std::uint16_t kPropFile = 8;
  static constexpr std::uint16_t kPropMemos = 53;
  static constexpr std::uint16_t kPropStreamName = 2301;
  // The stream of an attachment storage that holds the bytes when property 2301 is empty.
  static constexpr const wchar_t* kDefaultStream = L"Contents";

  static constexpr std::uint32_t kContextMenu = 2531;
  // Menu commands the picture answers.
  static constexpr std::uint32_t kCmdProperties = ids::commands::kProperties;
  static constexpr std::uint32_t kCmdTurnLeft90 = ids::commands::kRotateLeft90;
  static constexpr std::uint32_t kCmdTurnRight90 = ids::commands::kRotateRight90;
  static constexpr std::uint32_t kCmdTurn180 = ids::commands::kRotate180;
  // Bit of flag word 1 that keeps the quarter turns off.
  static constexpr std::uint32_t kFlagNoQuarterTurns = 0x8000000;

  // Display cache states.
  static constexpr std::int32_t kDisplayNone = 0;
  static constexpr std::int32_t kDisplayWhole = 1;
  static constexpr std::int32_t kDisplayCropped = 2;

  // Empty, without a frame (the archive's factory).
  kImage();
  // The file placed at natural size centred on the point; property 8 the path. error is empty
  // on success.
  kImage(const std::wstring& path, const SPoint& centre, SDC& dc, std::wstring& error);
  // The file (first resampled by the settings, when given) in the rectangle; property 8 the
  // path given.
  kImage(const std::wstring& path, const kRect& rect, std::wstring& error,
         const kImageConversionSettings* settings);
  // The file's bytes and detected type in the rectangle, not decoded; the frame is the rectangle
  // even when the file cannot be read.
  kImage(const std::wstring& path, const kRect& rect);
  // A packed device-independent bitmap, as PNG at natural size centred on (0, 0).
  kImage(const GlobalBlock& packedDib, SDC& dc, std::wstring& error);
  // An image's pixels (24 bits, the bitmap constructor), as PNG at natural size centred on (0, 0).
  kImage(const CISImageEx& bitmap, SDC& dc, std::wstring& error);
  // PNG file bytes (consumed) in the rectangle.
  kImage(std::vector<std::uint8_t>&& pngBytes, const kRect& rect);
  ~kImage() override;

  // ---- Fields ----

  [[nodiscard]] std::int32_t ImageType() const { return imageType_; }
  [[nodiscard]] const SharedMemFile& MemFile() const { return memFile_; }
  [[nodiscard]] bool HasBytes() const { return memFile_.GetLength() > 0; }
  [[nodiscard]] const std::wstring& StorageKey() const { return storageKey_; }
  [[nodiscard]] std::int16_t Brightness() const { return brightness_; }
  [[nodiscard]] std::int16_t Contrast() const { return contrast_; }
  [[nodiscard]] std::int16_t Midtones() const { return midtones_; }
  [[nodiscard]] std::int16_t Visibility() const { return visibility_; }
  [[nodiscard]] const kISImageExtended& Decoded() const { return decoded_; }
  [[nodiscard]] bool IsDecoded() const { return decoded_.HasBuffer(); }
  [[nodiscard]] std::uint32_t SourceBitDepth() const { return sourceBitDepth_; }
  [[nodiscard]] std::int16_t DecodedRotation() const { return decodedRotation_; }
  [[nodiscard]] std::int32_t DisplayState() const { return displayState_; }
  [[nodiscard]] const kISImageExtended& DisplayImage() const { return display_; }
  [[nodiscard]] const CISImageEx::Rect& DisplayCrop() const { return displayCrop_; }
  [[nodiscard]] SPoint DisplayOffset() const { return displayOffset_; }
  [[nodiscard]] SPoint DisplaySize() const { return displaySize_; }
  [[nodiscard]] double DisplayScale() const { return displayScale_; }
  // How often a display image was built since the shape was made (each build enhances, fades
  // and resizes): what a paint that reuses the cache leaves unchanged.
  [[nodiscard]] std::uint64_t DisplayBuilds() const { return displayBuilds_; }
  // How often the bytes were decoded since the shape was made.
  [[nodiscard]] std::uint64_t Decodes() const { return decodes_; }

  // ---- Loading and storage (ImageLoad.cpp) ----

  // The state of a new picture: no type, bytes, key, images or cache; the four settings at
  // their defaults.
  void Reset();
  // The file's bytes and type; decoded at rotation 0; property 8 the path.
  bool Exec_LoadMemfileFromExternalFile(const std::wstring& path, std::wstring& error);
  // Image file bytes (a pasted picture), their type found from their content, decoded at
  // rotation 0; no file named. On failure the picture is left empty with the error text.
  bool LoadFromFileBytes(GlobalBlock bytes, std::wstring& error);
  // Reads the bytes from the attachment storage of the key when none are loaded, then
  // EnsureDecoded.
  bool LoadFromDocStream(kCaseDocument* document, std::wstring& error);
  // The same without decoding: true when there was no key or the bytes were read.
  bool LoadBytesFromDocStream(kCaseDocument* document, std::wstring& error);
  // Writes the bytes into a new stream of the storage and keeps only the key; an empty stream
  // name is "Contents". True once stored; an empty picture writes nothing and answers false, a
  // failed write leaves no stream and the bytes in place.
  [[nodiscard]] bool StoreToDocStorage(fw::Storage& storage, const std::wstring& key,
                                       std::wstring streamName);
  // Frees both images; with a key, also the bytes.
  void ReleaseImageData();
  // Frame index of the globals' image strip (black transparent) drawn centred on a white
  // bitmap of the size, as PNG bytes, in the rectangle.
  bool LoadFromImageList(const kGlobalLocale::SpinnerImageList& list, int index, std::int32_t width,
                         std::int32_t height, const kRect& rect, std::wstring& error);
  // Reset, the other's figure, bytes, type and four settings (not its key).
  void CopyFrom(const kImage& other);
  // Decodes at the frame's whole-degree rotation unless already decoded for it.
  bool EnsureDecoded(std::wstring& error);
  // The frame's rotation in whole degrees, 0 to 359.
  [[nodiscard]] int FrameRotation() const;
  // Decodes the bytes at 24 bits, turned for the rotation (whole degrees).
  bool Decode(int rotation, std::wstring& error);
  // One image pixel per device pixel of the context, centred on the point.
  bool PlaceAtNaturalSize(const SPoint& centre, SDC& dc, std::wstring& error);
  // The refit of a pasted picture: PlaceAtNaturalSize at its own centre on the context.
  bool RefitToContext(SDC& dc);

  // ---- Settings ----

  // Stores the three values and drops the display cache; nothing when all are unchanged.
  void SetEnhancement(std::int16_t brightness, std::int16_t contrast, std::int16_t midtones);
  // Stores the visibility and drops the display cache when it changed.
  void SetVisibility(std::int16_t visibility);
  void DropDisplayCache();
  // A copy of the storage key.
  [[nodiscard]] virtual std::wstring Qry_StorageKey() const;

  // ---- Display (ImageDisplay.cpp) ----

  // Brightness and contrast, then midtones, on a 24-bit image in place.
  void ApplyEnhancement(CISImageEx& image) const;
  // Fades a 24-bit image toward white by the visibility, in place.
  void ApplyVisibility(CISImageEx& image) const;
  // Both of the above in one pass.
  void ApplyAdjustments(CISImageEx& image) const;
  // The display image from the decoded one: enhanced, faded, cropped when the crop is not
  // empty, resized when the size's width is positive. False on an imaging failure.
  bool BuildDisplayCache(const CISImageEx::Rect& crop, const SPoint& pixelSize,
                         const SPoint& offset, const LRect& frame, double scale);
  void Rira(SDC& dc) override;
  // The frame with its style (no picture).
  void RiraActive(SDC& dc) override;

  // ---- Export (ImageExport.cpp) ----

  // Property 8's file title and extension, or the format table's name of the image type.
  bool GetSourceNameAndExtension(std::wstring& name, std::wstring& extension) const;
  // The picture with the other shapes of its drawing painted over it, as one 24-bit image;
  // fitted into maxSize when given.
  bool Exec_CreateAnnotatedImage(kCaseDocument* document, kDrawing& drawing, CISImageEx& output,
                                 const std::optional<SPoint>& maxSize, std::wstring& error);
  // Saves the picture through a save prompt: its own bytes, or with annotations the annotated
  // image in an export format. False when nothing was written (cancelled or failed).
  bool ExportToFile(bool withAnnotations, kCaseDocument* document, kDrawing& drawing);
  // A thumbnail bitmap shape of at most 100 pixels a side; null on failure.
  [[nodiscard]] std::unique_ptr<kBM> RenderToBitmapShape(kCaseDocument* document);

  // ---- Crop (ImageCrop.cpp) ----

  // The crop modes.
  static constexpr int kCropToAttachment = 0;
  static constexpr int kCropToClipboard = 1;
  static constexpr int kCropInPlace = 2;
  // Cuts the part of the picture inside the logical rectangle (y upward) out: mode 0 writes it
  // to a temporary PNG file that the frame adds as a new attachment (message 1775, the path as
  // its text; the file is deleted after), mode 1 puts it on the clipboard as PNG and says so,
  // mode 2 replaces the picture and its frame by it as one undoable change ("Crop Image") on
  // the machine, whose path names this picture. False without doing anything when the rectangle
  // misses the picture or has no area, for another mode, or when the pixels cannot be had.
  bool CropToRect(kCaseDocument* document, kEventContext& context, kCmdMachine& machine,
                  const LRect& rect, int mode);

  // ---- Record (ImageRecord.cpp) ----

  // Schema 6, the wrapper, then type, byte count, bytes, the four settings and the key.
  void Serialize(fw::Archive& archive) override;

  // ---- Commands, events and broadcasts (ImageCommands.cpp) ----

  int Ntfy_stateChange(int stateCode, SDC* dc) override;
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;

  // ---- Queries and copies (Image.cpp) ----

  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  [[nodiscard]] std::wstring Qry_TooltipText(const kScale* scale, int options) const override;
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  // The picture covers its frame: it is hit anywhere inside, whatever fill and line it inherits
  // (a hollow figure with a line is hit only near its outline).
  [[nodiscard]] bool Qry_InteriorHit() const override { return true; }

 private:
  // A JPEG that PDF pages store as it is: the bytes shared with the pages, their id and the
  // size the header declares.
  struct PdfJpeg {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::uint64_t id = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };
  // The JPEG form of the bytes for PDF pages, made once per bytes; null for bytes that are no
  // such JPEG.
  const PdfJpeg* PdfJpegOfBytes();
  // Paints the bytes' JPEG stretched into the frame on a PDF page, decoding nothing; false when
  // the pixels must be decoded instead (bytes of another kind, a frame mirrored on the device,
  // a page that refused the JPEG).
  bool RiraPdfJpeg(fw::DeviceContext& device, const LRect& frame);
  // Frees the decoded image and what was made of the bytes: they are about to change.
  void FreeDecoded();

  // The file's detected type and its bytes. False with the type 0 for a file of no known type,
  // or with the bytes empty when the file did not open or read; error tells which.
  bool ReadFileBytes(const std::wstring& path, std::wstring& error);

  std::int32_t imageType_ = 0;
  SharedMemFile memFile_;
  std::wstring storageKey_;
  std::int16_t brightness_ = 0;
  std::int16_t contrast_ = 0;
  std::int16_t midtones_ = 0;
  std::int16_t visibility_ = 100;
  kISImageExtended decoded_;
  std::uint32_t sourceBitDepth_ = 0;
  std::int16_t decodedRotation_ = 0;
  std::int32_t displayState_ = kDisplayNone;
  kISImageExtended display_;
  CISImageEx::Rect displayCrop_{};
  SPoint displayOffset_;
  SPoint displaySize_;
  // The frame's logical size the screen's display image was made for.
  SPoint displayFrameSize_;
  double displayScale_ = 0.0;
  std::uint64_t displayBuilds_ = 0;
  std::uint64_t decodes_ = 0;
  std::optional<PdfJpeg> pdfJpeg_;
};

// Fits the size into the box keeping its aspect; the box itself for sizes that are not
// positive.
[[nodiscard]] SPoint FitSizeToBox(const SPoint& size, std::int32_t boxWidth,
                                  std::int32_t boxHeight);
