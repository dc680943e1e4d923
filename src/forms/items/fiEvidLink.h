// The image viewport of a form: shows the image attachment its LinkEvidGuid names (or the
// attachment of its custom image tag, or the formset master's attachment it names). On screen it
// paints a scaled copy of the attachment's scene, kept until the scene is edited; printing and
// print preview draw the photo as a raster of bounded size; a PDF export writes the photo at the
// PDF resolution with a named destination for the links of diagram markers.
//
// In the form entry window an attachment dropped on the item links it ("LINKEV"), a double click
// opens the linked attachment, and the menu's Remove or the Delete key unlinks it; each link and
// unlink is one undoable step. The item can remember its custom image between cases, imports a
// default image on first use, and writes the photo with its metadata into the XML of an export.
//
// Files: fiEvidLink.cpp (record, case XML, properties, entry control), fiEvidLinkEdit.cpp (link,
// unlink, mouse, keys and the drop feedback), fiEvidLinkBroadcasts.cpp (notifications, the
// default image, remembering and the classification), fiEvidLinkXml.cpp (the photo in the XML of
// an export), fiEvidLinkDraw.cpp (drawing).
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
#include "resources/MenuIds.h"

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
  // The form entry menu of a linked item and its one command, "Remove".
  static constexpr std::uint32_t kEntryMenu = ids::menus::kImagePortEntry;
  static constexpr std::uint32_t kCmdRemove = ids::commands::kFormItemRemove;
  static constexpr std::uint16_t kPropFile = 8;
  static constexpr std::uint16_t kPropFsAttachItem = 95;
  static constexpr std::uint16_t kPropClassTargetRow = 1120;
  static constexpr std::uint16_t kPropCustomImageTag = 1701;
  static constexpr std::uint16_t kPropDefaultImage = 1702;
  static constexpr std::uint16_t kPropSavedCustomImageTag = kPropCustomImageTag + kSavedOffset;
  // "drop image here": the prompt of a responsive item without a prompt of its own.
  static constexpr std::uint32_t kStrDropImageHere = 8421;
  // Undo labels: "Link Evidence Item", "Unlink Evidence Item".
  static constexpr std::uint32_t kStrLink = 33369;
  static constexpr std::uint32_t kStrUnlink = 33370;
  // "File open error: %1".
  static constexpr std::uint32_t kStrFileOpenError = 5195;
  // The attribute command of an attachment dropped on the item.
  static constexpr const wchar_t* kWordLink = L"LINKEV";
  // Mouse kinds of the form entry window.
  static constexpr int kEntryDoubleClick = 19;
  static constexpr int kEntryRightUp = 21;
  // The virtual key Delete.
  static constexpr int kKeyDelete = 0x2E;
  // To the frame: open the attachment of the GUID the text holds.
  static constexpr unsigned kMsgOpenAttachment = 1763;
  // Bit of flag word 2 of the print book's pages made from the photo page template.
  static constexpr std::uint32_t kPagePhotoBit = 0x2000;
  // Longest name of a PDF destination.
  static constexpr std::size_t kMaxDestinationName = 260;
  // SceneType of a custom image attachment.
  static constexpr std::int32_t kKindCustomImage = 12;

  // New items answer the mouse (flag 0x10).
  fiEvidLink();
  fiEvidLink(const kRect& rect, std::wstring_view name);
  // The form item part only: a copy has no preview.
  fiEvidLink(const fiEvidLink& other);
  ~fiEvidLink() override;

  void Serialize(fw::Archive& archive) override;
  // XML: the form item's elements, then "fiEvidLinkCore".
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // Case XML: "imageGuid" (LinkEvidGuid) and "customImageTag" (CustomImageTag), both always.
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Label and PromptText.
  void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  // The form item's saved properties, and CustomImageTag under its saved id.
  void Exec_SaveOriginalProps() override;
  // The in-place editor of the form entry window (selecting the item); none unless it answers the
  // mouse (flag 0x10).
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;
  // Filled when linked, and also while [Logo] UseCustomLogo is set on the item that shows the
  // custom logo (FsAttachItem "logo" in any case).
  [[nodiscard]] bool Qry_ValueIsEmpty() override;

  // ---- Editing (fiEvidLinkEdit.cpp) ----

  // The drop of an attachment ("LINKEV", its GUID the third text) on a responsive item links
  // it. A GUID that names no attachment of the event's case links nothing.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // "LINKEV" over the item's figure: the item takes the drop.
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  // "LINKEV": the item's outline, widened, as the drop's feedback.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  // In the form entry window Remove (36001) unlinks.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // In the form entry window, on a linked responsive item: a double click opens the attachment,
  // the right button its menu.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // In the form entry window the Delete key unlinks.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  // No handles in the form entry window.
  void CollectHandles(SDC& dc) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  // Links the attachment (or unlinks, for an empty GUID) as one step of the machine.
  void ChangeLink(const std::wstring& guid, kEvent& event, kCmdMachine& machine);

  // ---- Notifications, remembering and classification (fiEvidLinkBroadcasts.cpp) ----

  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  // The form item's refresh, then the linked attachment's classification to the item's row.
  void RefreshDependents(kParentResources* resources) override;
  // Saves, restores and forgets the custom image of the item's tag.
  void RememberValue(int mode, const std::wstring& section, const std::wstring& key,
                     kBroadcastResources* resources) override;

  // ---- XML of an export (fiEvidLinkXml.cpp) ----

  // The photo, inline (no export definition reaches the XmlPath writer).
  void StoreDataToXml(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                      kParentResources* values,
                      std::map<std::wstring, std::wstring>* errors) override;
  // The linked photo as children of the element xml stands on: PhotoId, Format, FileName,
  // SizeX, SizeY, the image (ImageBits in base64, or ImageFile when the definition's
  // "/XmlContent/AttachedImages" asks for Delivery "file"), then the elements of the metadata
  // items. Nothing when the photo is not in the case or cannot be rendered and saved.
  void StorePhotoToXml(fw::XmlDocument& xml, CDravelinDoc& document, const std::wstring& definition,
                       std::map<std::wstring, std::wstring>* errors);

  // ---- Drawing (fiEvidLinkDraw.cpp) ----

  void Rira(SDC& dc) override;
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
  // Attaches the default image file on first use and links it.
  void ImportDefaultImage(kBroadcastResources& payload);
  // The three classification texts to the formItem row hand-off of the target.
  void HandOffClassification(formItem& target, kParentResources* resources,
                             const std::wstring& list, const std::wstring& code,
                             const std::wstring& text);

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
