// The bitmap shape: a device-independent bitmap held in the layout of a bitmap file (file
// header, information header, colour table, pixel rows) and stretched over a rectangle figure.
// The case document may move the bytes into a stream of its compound file and keep only a
// reference text. It also serves the globals as the reader of the check-box images.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "foundation/ContentFile.h"
#include "foundation/GlobalBlock.h"
#include "foundation/SharedMemFile.h"
#include "model/shape/CfWrap.h"
#include "resources/CommandIds.h"

namespace fw {
class Storage;
}

class kBM : public kCfWrap {
  FW_DECLARE_SERIAL(kBM)

 public:
  static constexpr int kSchema = 2;
  // Bit of flag word 1: an etched frame is drawn along the rectangle.
  static constexpr std::uint32_t kFlagFrame = 0x1000;
  // Property that names the stream holding the bytes.
  static constexpr std::uint16_t kPropStreamName = 11201;
  static constexpr std::uint32_t kContextMenu = 2516;
  static constexpr std::uint32_t kNameString = 5018;
  // Menu commands the shape answers itself.
  static constexpr std::uint32_t kCmdPasteReplace = ids::commands::kPasteReplace;
  static constexpr std::uint32_t kCmdProperties = ids::commands::kProperties;
  // Size of the header that the drawing and shape manager copy commands pass to the clipboard.
  static constexpr std::size_t kClipboardHeaderSize = 24;

  // Where the parts of a packed bitmap lie, once checked against its byte count.
  struct Layout {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // as stored: negative for top-down rows
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorCount = 0;
    // Information header, colour masks and colour table: where the rows start in a packed bitmap.
    std::uint64_t tableEnd = 0;
    std::uint64_t pixelBytes = 0;
  };
  // The layout of a packed bitmap, or none when its header, colour table or rows do not fit in
  // its bytes.
  [[nodiscard]] static std::optional<Layout> CheckPacked(std::span<const std::uint8_t> packed);

  // Empty, without a figure (the archive's factory).
  kBM();
  // A rectangle; the source's whole content (a bitmap file) becomes the bitmap.
  kBM(const kRect& rect, ContentFile& source);
  // A rectangle; then SetDib with the packed bitmap when there is one.
  kBM(const kRect& rect, const GlobalBlock* packedDib);
  // A 10 by 10 rectangle at (0, 0); then SetDib with the packed bitmap when there is one.
  explicit kBM(const GlobalBlock* packedDib);
  ~kBM() override;

  // The check-box form read from an open bitmap file, with the frame bit cleared; null unless
  // the file holds a valid bitmap. The reader of the globals' check-box images.
  static std::shared_ptr<kBM> ReadUnselectable(ContentFile& bitmapFile);

  // The packed bitmap behind a file header becomes the bitmap; the figure takes its pixel size
  // and keeps the shape's centre. False (logged, nothing changed) for a bitmap whose parts do
  // not fit in its bytes.
  bool SetDib(const GlobalBlock& packedDib);
  // Moves the bytes into a new stream of the storage ("Thumbnail" for an empty name); then
  // later records carry the reference instead of the bytes. False when nothing was stored.
  bool StoreToStorage(fw::Storage& storage, const std::wstring& reference, std::wstring streamName);
  // Puts the shape (after the 24 header bytes) and the packed bitmap on the clipboard.
  void CopyToClipboard(std::span<const std::uint8_t> header) const;

  // The bitmap as a bitmap file; empty when there is none.
  [[nodiscard]] const GlobalBlock& Dib() const { return dib_->Data(); }
  // The memory file of the bitmap file, for the document to fill from the stream the
  // reference names.
  [[nodiscard]] SharedMemFile& MemFile() { return *dib_; }
  [[nodiscard]] bool IsEmpty() const { return dib_->GetLength() == 0; }
  [[nodiscard]] const std::wstring& StorageRef() const { return storageRef_; }
  // The pixel size the information header gives; 0 without a valid bitmap.
  [[nodiscard]] int Width() const;
  [[nodiscard]] int Height() const;

  // Schema 2, the wrapper, the byte count and bytes (none while a reference is set), the
  // reference. A block that cannot be had raises the archive exception and leaves no bitmap.
  void Serialize(fw::Archive& archive) override;
  // The bitmap stretched over the figure's box, then the etched frame when flag 0x1000 is set.
  void Rira(SDC& dc) override;
  // The figure with its style, no bitmap.
  void RiraActive(SDC& dc) override;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::unique_ptr<kShape> CloneTransformed(const kStyle* styleContext,
                                                         const kMatrix& matrix) const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override { return kNameString; }
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }
  void Rotate(double radians) override;
  void RotateAbout(double radians, const SPoint& pivot) override;

 private:
  // A packed bitmap on the clipboard becomes a picture over this shape's box, which replaces
  // the shape; nothing without one.
  void PasteReplace(kEvent& event, kCmdMachine& machine);

  // The packed bitmap to paint: information, table and the rows found at the file header's
  // bits offset, with its checked layout; none (logged) when the file's parts do not fit in its
  // bytes.
  [[nodiscard]] std::optional<GlobalBlock> PackedForDrawing(Layout& layout) const;

  std::unique_ptr<SharedMemFile> dib_;
  std::wstring storageRef_;
};
