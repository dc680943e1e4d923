// The diagram viewport of a form: shows another scene of the case, named by LinkScene. In the
// case XML it carries the view it zooms to and, under the writer's diagram option, the SVG of
// its diagram; reading takes diagrams given as SVG text or as a stored drawing into the
// workbook and links them.
//
// Printing, print preview and image exports draw the diagram rasterised at the device's
// resolution and keep that image as the item's thumbnail while the scene's SVG text is unchanged;
// a PDF export draws it at the PDF resolution with a link over every attachment marker to the
// named destination of that attachment.
//
// Record: schema 3 (newer ones refused), then the form item part. A record below schema 2 holds
// a 32-bit number and a string after it, both dropped; the item's text then names the scene: it
// becomes LinkScene and the text node goes. The thumbnail is never stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/FormItem.h"
#include "fw/draw/Rect.h"

namespace fw {
class PdfDocument;
}  // namespace fw

class fiDrView : public formItem {
  FW_DECLARE_SERIAL(fiDrView)

 public:
  static constexpr int kSchema = 3;
  static constexpr std::uint32_t kNameId = 5107;  // "Diagram Viewport"
  static constexpr std::uint32_t kContextMenu = 2573;

  static constexpr std::uint16_t kPropDrawingBBox = 2001;
  static constexpr std::uint16_t kPropViewZoomTo = 2003;
  // Properties a loaded diagram gets: the form drawing's name and the view's Name.
  static constexpr std::uint16_t kPropFormDrawingName = 1001;
  static constexpr std::uint16_t kPropViewItemName = 1002;
  // The largest stored drawing a "drawingStream" may hold, in bytes.
  static constexpr std::size_t kMaxDrawingStreamBytes = std::size_t{64} * 1024 * 1024;

  // Output images: the longest wait for one, the most dots per inch of printing.
  static constexpr int kRasterizeTimeoutMs = 30000;
  static constexpr int kPrintMaxDpi = 300;
  // "Processing Diagram": the progress dialog of a print preview, shown after its delay.
  static constexpr unsigned kStrProcessingDiagram = 5459;
  static constexpr unsigned kProgressDelayMs = 1000;

  using formItem::formItem;
  fiDrView() = default;
  // The form item part only: a copy has no thumbnail.
  fiDrView(const fiDrView& other);
  ~fiDrView() override;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // The in-place editor of the form entry window (its frame button).
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;

  // ---- Printing and PDF output (fiDrViewOutput.cpp) ----

  // The form designer and the form entry window draw it as every form item. Other contexts draw
  // the scene it shows, nothing without one (nor without the context's document and page): a
  // PDF export through PaintToPdf, printing, print preview and image exports through
  // PaintToPrinter.
  void Rira(SDC& dc) override;
  // The scene rasterised at the [ImageConversion_Pdf] resolution (nothing for an empty SVG
  // extent) drawn over the item's rectangle, and a link to the named destination of each
  // attachment marker the rasterizer reports. Failures are logged; the link areas come even
  // when the image could not be read.
  void PaintToPdf(SDC& dc, kDrawing& scene);
  // The thumbnail, unless it is current for the scene, rasterised anew at the device's smaller
  // resolution (300 dots per inch when that is below 1 or above 299; in a print preview with a
  // progress dialog after 1 s) and kept with the scene's revision; then the current thumbnail
  // painted over the item's device rectangle. A failure is logged and leaves the thumbnail. A
  // paint that comes while the item waits for its image (the progress dialog lets the window
  // paint) asks for none.
  void PaintToPrinter(SDC& dc, kDrawing& scene);
  // The resolution a print asks for on a device of the pixels per inch: the smaller one, 300
  // when that is below 1 or above 299.
  [[nodiscard]] static int PrintResolution(int dpiX, int dpiY);
  // The request options of an output image: the context, attachments included, field
  // measurements by [PrintMeasurements] InclFmMarkers, the size and margin in inches, the user's
  // linear unit, the resolution per inch and ViewKey (0 when empty).
  [[nodiscard]] std::wstring BuildExportOptions(const std::wstring& context, double widthInches,
                                                double heightInches, double marginInches,
                                                int resolution) const;

  // One marker of the rasterizer's answer: its box in image pixels (y down).
  struct AttachmentPosition {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::wstring id;
    std::wstring label;
  };
  // Makes the marker's box (its pixels times scale, from the top left of rect, y up) a link of
  // the current PDF page to the destination named by its id; nothing (false) without an id, for
  // a box without width or height, a label that is not all digits, or a box beyond the page's
  // coordinates.
  static bool AddAttachmentLink(const AttachmentPosition& marker, const LRect& rect, double scale,
                                fw::PdfDocument& pdf);

  // A thumbnail exists and carries the scene's revision (property 118, not empty), compared
  // exactly.
  [[nodiscard]] bool Qry_ThumbnailCurrent(const kDrawing& scene) const;
  // The item's bounding rectangle on the context's device.
  [[nodiscard]] fw::Rect Qry_DeviceRect(const SDC& dc) const;
  // Draws the thumbnail filling the device rectangle, through a context of its own over the
  // same device with the scene's scale; the device's state is put back afterwards. Nothing
  // without a thumbnail.
  void PaintThumbnail(SDC& dc, const kDrawing& scene, const fw::Rect& target);
  // The kept image, or null.
  [[nodiscard]] const kShape* Qry_Thumbnail() const { return thumbnail_.get(); }

  // ---- Case XML (fiDrViewCaseXml.cpp) ----

  // Nothing under the attachment filter "formOnly"; "viewKey" and "viewZoomTo" for a view key
  // above 0; "diagramSvg" (CDATA, "views") under the diagram option when the scene exists.
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  // A "drawingStream" that is too large, no Base64 or not a stored drawing raises the archive
  // exception naming the item; nothing of it is attached then.
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);
  // The diagram joins the resources' workbook as the scene this view shows (renamed to a new
  // GUID when its name is taken); the view's DrawingBBox becomes its SVG extent. Nothing for
  // null or without a workbook.
  void AttachLoadedDiagram(std::unique_ptr<kDrawing> diagram, kParentResources* resources);

  // ---- Navigator and scene label (fiDrViewNavigator.cpp) ----

  // The lines of the scene it shows, under the form page of the resources: the scene's line
  // (level 1) with the menu the view's row allows, then one line per saved view (level 2) sorted
  // by name, the default view left out. Nothing for an item in a view-body row, collapsed by a
  // row (509), hidden in the form editor or showing no scene.
  void CollectLinkedViews(kParentResources* resources, std::vector<NavEntry>& entries,
                          std::vector<std::int32_t>& ids) override;
  // The label of the scene it shows: the text of its row's "DiagramNumber" item, else its
  // FormNavLabel, the scene's name in formset, its given name or "Diagram", numbered by the
  // occurrence of its repeated row. In a base text with "#" every "#" becomes the occurrence's
  // number, or nothing in a row that occurs once. Empty without a "Form Entry" layer.
  [[nodiscard]] std::wstring Qry_SceneDisplayName(kParentResources* resources);
  // "SCNMCHANGE" "old=new": a LinkScene equal to the old name (ignoring case) becomes the new
  // one; "UNCACHE_IMAGE" drops the thumbnail. Then the form item's handling.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;

 private:
  [[nodiscard]] std::unique_ptr<kDrawing> ReadDrawingStream(std::wstring_view text) const;
  [[noreturn]] void ThrowStreamTooLarge() const;
  void ReadViewKey(fw::XmlDocument& doc, kParentResources* resources);

  std::unique_ptr<kShape> thumbnail_;
  bool rasterizing_ = false;
};
