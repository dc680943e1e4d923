// The image viewport of a form: shows the image attachment its LinkEvidGuid names (or the
// attachment of its custom image tag, or the formset master's attachment it names). On screen it
// paints a scaled copy of the attachment's scene, kept until the scene is edited; printing and
// print preview draw the photo as a raster of bounded size; a PDF export writes the photo at the
// PDF resolution with a named destination for the links of diagram markers.
//
// Record: schema 1 (newer ones refused), then the form item part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SPoint.h"
#include "forms/FormItem.h"
#include "model/geom/LRect.h"

class CISImageEx;
class kCaseDocument;
class kDrawing;
class kWrkBk;

class fiEvidLink : public formItem {
  FW_DECLARE_SERIAL(fiEvidLink)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kNameId = 5104;  // "Image Viewport"
  static constexpr std::uint32_t kContextMenu = 2574;
  static constexpr std::uint16_t kPropCustomImageTag = 1701;
  static constexpr std::uint16_t kPropFsAttachItem = 95;
  // "drop image here": the prompt of a responsive item without a prompt of its own.
  static constexpr std::uint32_t kStrDropImageHere = 8421;
  // Bit of flag word 2 of the print book's pages made from the photo page template.
  static constexpr std::uint32_t kPagePhotoBit = 0x2000;
  // Longest name of a PDF destination.
  static constexpr std::size_t kMaxDestinationName = 260;

  using formItem::formItem;
  fiEvidLink() = default;
  // The form item part only: a copy has no preview.
  fiEvidLink(const fiEvidLink& other);
  ~fiEvidLink() override;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // Case XML: "imageGuid" (LinkEvidGuid) and "customImageTag" (CustomImageTag), both always.
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // The in-place editor of the form entry window (selecting the item); none unless it answers the
  // mouse (flag 0x10).
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;

  // ---- Drawing (fiEvidLinkDraw.cpp) ----

  void Rira(SDC& dc) override;
  // "UNCACHE_IMAGE" drops the preview; everything else is the form item's.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  // Deletes the screen preview.
  void DropPreview();
  // The screen preview, or null.
  [[nodiscard]] const kDrawing* Qry_Preview() const { return preview_.get(); }

  // The image to show, as a draw finds it.
  struct ImageChoice {
    kDrawing* scene = nullptr;  // first drawing of the chosen attachment
    kWrkBk* attachment = nullptr;
    std::wstring caption;  // the attachment's file name under the image, or empty
    // Keeps the formset master (and so its attachments) alive while the choice is used.
    std::shared_ptr<kCaseDocument> master;
  };
  // The custom image of the tag, else the linked attachment (with its caption under
  // ShowSrcName), else the formset master's attachment named by FsAttachItem. Nothing without
  // the context's document and workbook.
  [[nodiscard]] ImageChoice ChooseImage(SDC& dc) const;

  // Renders the photo of an image scene (kind 10 with a picture) with its annotations, fitted
  // into target pixels, into image; the picture's decoded memory is released afterwards. False
  // for any other scene or a failed rendering.
  static bool RenderAttachmentImage(kCaseDocument* document, kDrawing& scene, const SPoint& target,
                                    CISImageEx& image, std::wstring& error);
  // w x h fitted into box keeping the aspect ratio; the box itself when either side of either
  // is not positive or the fitted result is not.
  [[nodiscard]] static SPoint FitSize(const SPoint& size, const SPoint& box);
  // The pixels a photo is rendered at for a printer area of device x device pixels: the longer
  // side maxPixels, the other in proportion; maxPixels square when a side is below 1.
  [[nodiscard]] static SPoint PrintTargetSize(const SPoint& device, int maxPixels);

 private:
  // The area above the caption: the caption drawn at the bottom of bounds, bounds raised by its
  // laid-out height.
  [[nodiscard]] LRect DrawCaption(SDC& dc, const std::wstring& caption, const LRect& bounds) const;
  void RiraPrompt(SDC& dc);
  void RiraToPdf(SDC& dc, const ImageChoice& choice, const LRect& area);
  void RiraToPrinter(SDC& dc, const ImageChoice& choice, const LRect& area);
  void RiraPreview(SDC& dc, const ImageChoice& choice, const LRect& area);

  // The screen preview and what it was made from: the attachment, the scene's change counter
  // and the area it was fitted into.
  std::unique_ptr<kDrawing> preview_;
  std::wstring previewSource_;
  std::uint32_t previewStamp_ = 0;
  LRect previewArea_;
};
