// The diagram viewport of a form: shows another scene of the case, named by LinkScene. In the
// case XML it carries the view it zooms to and, under the writer's diagram option, the SVG of
// its diagram; reading takes diagrams given as SVG text or as a stored drawing into the
// workbook and links them.
//
// In the form entry window the item shows a thumbnail of the scene that the rasterizer makes in
// the background: a request per revision of the scene's SVG text, nothing painted for its first
// half second, then a spinner until the answer, which the view's render timer collects
// (AsyncRenderStatus); a failure answer shows a red cross. The thumbnail stays while it is
// current for the scene's revision.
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

// The millisecond tick of the screen's renders: 32 bits, wrapping; tests step their own.
class fiDrViewClock {
 public:
  virtual ~fiDrViewClock() = default;
  [[nodiscard]] virtual std::uint32_t Now() const = 0;

  // The installed clock's tick, else the steady clock's milliseconds.
  [[nodiscard]] static std::uint32_t Tick();
  // Not owned; null puts the steady clock back.
  static void Install(const fiDrViewClock* clock);
};

// The one background request of an item: made on a paint that found no current thumbnail.
struct PendingThumbnailRender {
  std::wstring requestId;
  std::wstring revision;  // the scene's RevisionGuid when asked
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t spinnerStart = 0;  // request tick + 500
  std::uint32_t deadline = 0;      // request tick + 30,500
  std::int32_t spinnerFrame = 0;
  // The time-out is logged once per request.
  bool timeoutLogged = false;
};

class fiDrView : public formItem {
  FW_DECLARE_SERIAL(fiDrView)

 public:
  static constexpr int kSchema = 3;
  static constexpr std::uint32_t kNameId = 5107;  // "Diagram Viewport"
  static constexpr std::uint32_t kContextMenu = 2573;

  static constexpr std::uint16_t kPropDrawingBBox = 2001;
  static constexpr std::uint16_t kPropViewZoomTo = 2003;
  static constexpr std::uint16_t kPropFormNavLabelId = 1015;
  // The scene's flag (drawing flag word) the navigator sets before "NAVLABELCHANGE".
  static constexpr std::uint32_t kSceneFlagNavLabelChanged = 0x100;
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

  // Screen thumbnails: the blank delay, the wait until the time-out, the resolution, the
  // private message that starts the view's render timer, the caption's strings.
  static constexpr std::uint32_t kSpinnerDelayMs = 500;
  static constexpr std::uint32_t kThumbnailTimeoutMs = 30000;
  static constexpr int kThumbnailDpi = 150;
  static constexpr unsigned kMsgStartRenderTimer = 1894;
  static constexpr unsigned kStrClickToEdit = 8419;
  static constexpr unsigned kStrReadOnlyDocument = 134;

  using formItem::formItem;
  fiDrView() = default;
  // The form item part only: a copy has no thumbnail.
  fiDrView(const fiDrView& other);
  ~fiDrView() override;

  void Serialize(fw::Archive& archive) override;
  // XML: the form item's elements, then "fiDrViewCore".
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // The in-place editor of the form entry window (its frame button).
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;

  // ---- The form entry window (fiDrViewScreen.cpp) ----

  // The current thumbnail, else the spinner of a pending request for the scene's revision
  // (nothing in its first half second or after its deadline; the time-out logged once), else a
  // new request; then the frame and caption. An empty SVG extent drops thumbnail and request.
  void PaintToFormEditor(SDC& dc, kDrawing& scene);
  // The request options of a thumbnail of the pixel size: attachments included, field
  // measurements by [PrintMeasurements] InclFmMarkers, margin 0, the user's linear unit, 150
  // dots per inch and ViewKey (0 when empty).
  [[nodiscard]] std::wstring BuildThumbnailOptions(const std::wstring& context, int width,
                                                   int height) const;
  // Sends the scene's SVG with the options; once queued, the request replaces any earlier one
  // and the window the context paints is asked to start its render timer. A refusal leaves
  // nothing pending (the next paint asks again).
  void StartThumbnailRender(SDC& dc, kDrawing& scene, const std::wstring& options);
  // Asks for the pending request's image: true when nothing is pending any more (none was, or
  // the answer came now: the image, or the red cross for a failure, current for the request's
  // revision), false while the rasterizer works.
  bool AsyncRenderStatus();
  // The spinner's next frame centred on white over the item; the frame counter advances.
  void PaintSpinner(SDC& dc);
  // The red cross in a 100 x 100 box replaces the thumbnail.
  void MakeFailedThumbnail();
  // The grey frame with the caption "click to edit" (or the read-only notice), which sets the
  // caption rectangle.
  void PaintFrameAndCaption(SDC& dc);
  // The pending request, or null.
  [[nodiscard]] const PendingThumbnailRender* Qry_PendingRender() const { return pending_.get(); }

  // ---- Form item values ----

  void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  // The caption rectangle as last painted, when it is not empty.
  [[nodiscard]] bool Qry_ContentRect(LRect& rect) const override;
  // DrawingBBox and ViewZoomTo are both empty.
  [[nodiscard]] bool Qry_ValueIsEmpty() override;
  // The form item's clearing, then thumbnail and request dropped and DrawingBBox, ViewZoomTo
  // and ViewKey emptied.
  void ClearValue() override;
  // A compiled formula with a text sets the property or flag it names to its value.
  void Recalc(kParentResources* resources) override;

  // ---- Printing and PDF output (fiDrViewOutput.cpp) ----

  // The form designer draws it as every form item. Other contexts draw the scene it shows,
  // nothing without one (nor without the context's document and page): the form entry window
  // through PaintToFormEditor, a PDF export through PaintToPdf, printing, print preview and
  // image exports through PaintToPrinter.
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
  // one; "NAVLABELCHANGE" names the row's diagram number after the scene's new navigator label;
  // "RECALC" takes the intermediary's DrawingBBox (none in a view-body row without a view
  // key); "UNCACHE_IMAGE" drops the thumbnail and keeps a pending request. Then the form
  // item's handling.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;

 private:
  // "NAVLABELCHANGE": for a scene that carries the changed flag (then cleared), the row's
  // "DiagramNumber" item gets the label as a read-only text of its own.
  void ApplyNavLabelChange(const std::wstring& label, kBroadcastResources* payload);
  // "RECALC": DrawingBBox from the intermediary view.
  void RecalcFromIntermediary(kBroadcastResources* payload);
  [[nodiscard]] std::unique_ptr<kDrawing> ReadDrawingStream(std::wstring_view text) const;
  [[noreturn]] void ThrowStreamTooLarge() const;
  void ReadViewKey(fw::XmlDocument& doc, kParentResources* resources);

  // PNG bytes flattened over white at 24 bits (the picture shape draws no transparency); the
  // bytes as they came when they do not decode.
  [[nodiscard]] static std::vector<std::uint8_t> PngOnWhite(std::vector<std::uint8_t> bytes);

  std::unique_ptr<PendingThumbnailRender> pending_;
  std::unique_ptr<kShape> thumbnail_;
  LRect captionRect_{};
  bool rasterizing_ = false;
};
