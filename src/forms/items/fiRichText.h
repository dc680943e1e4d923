// The rich-text box of a form: its value is the RTF text of the item's text node.
//
// Record: schema 1 (newer ones refused), then the form item part.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"
#include "model/geom/LRect.h"

class kScale;
namespace fw {
class Recording;
}

class fiRichText : public formItem {
  FW_DECLARE_SERIAL(fiRichText)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kNameId = 5101;  // "Rich Text Box"
  static constexpr std::uint32_t kContextMenu = 2591;
  static constexpr std::uint16_t kPropRichMarginPts = 1204;
  static constexpr std::uint16_t kPropRichFormatXml = 1205;
  // Stored outside the property table: the first character shown in output, and the plain-text
  // length the last SETTEXT carried (0: empty).
  static constexpr std::uint16_t kPropRichTextStart = 1201;
  static constexpr std::uint16_t kPropRichTextLength = 1203;
  // Bit of the item flag word: a one-shot request to put the caret at the end of the text the
  // next time the rich-text view loads the item (the view clears it).
  static constexpr std::uint32_t kCaretToEnd = 0x20000;
  static constexpr std::int32_t kRequiredRule = 32;
  // The navigator's kind of a rich-text line.
  static constexpr std::uint32_t kNavKindRichText = 32;
  // Least margin, points; the note strip's height, twips.
  static constexpr int kMinMarginPoints = 4;
  static constexpr int kNoteStripTwips = 240;
  // State bit of a piece that takes the whole height (no note strip at its bottom).
  static constexpr std::uint32_t kStateFullHeight = 0x800;
  // The placeholder's corner radius and caption height, twips before scaling.
  static constexpr std::int32_t kPlaceholderRadius = 200;
  static constexpr std::int32_t kPlaceholderFont = 280;

  using formItem::formItem;
  fiRichText() = default;
  // A copy starts without a picture.
  fiRichText(const fiRichText& other) : formItem(other) {}

  void Serialize(fw::Archive& archive) override;
  // XML: the form item's elements, then "fiRichTextCore".
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // Case XML: "value"; reading refreshes the dependents whether the text changed or not.
  void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) override;
  void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) override;
  void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer) override;
  static void StoreXsdType(fw::XmlDocument& xsd);
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // The in-place editor of the form entry window (its frame button); none when read-only or linked.
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;
  // The box, then the value as its picture: on screen made for the default printer (none
  // without one) with the continuation note when the text goes on; an empty editable item in
  // the form entry window shows the "click to edit" placeholder. Output contexts play the picture
  // already made (PDF output plays it itself) and draw the note. The form designer's view as
  // any item's.
  void Rira(SDC& dc) override;
  // "(continued on next page)" centred at the bottom of the note rectangle.
  static void RiraContinuationNote(SDC& dc, const LRect& note);
  // Not editable: read-only or linked.
  [[nodiscard]] bool Qry_IsLocked() const;
  // The content area the last screen drawing set; false when empty.
  [[nodiscard]] bool Qry_ContentRect(LRect& rect) const override;
  // "SETTEXT" clears the picture before the text changes and keeps the carried length.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // An unlinked item whose display text is blank with ValidationRule 32 or more: 0 with its
  // tool tip as the message; else 1.
  int Qry_ValidationIssue(kLayer& layer, std::wstring& message) override;
  // LinkItem names an item whose display text the box copies: through LinkIntermed, else from
  // the LinkScene page's "Form Entry" layer (empty without that page).
  void ResolvePrintField(SDC& dc, kParentResources* resources) override;
  // One navigator line of kind 32 under the form page: the Label (else the Name).
  void CollectLinkedViews(kParentResources* resources, std::vector<NavEntry>& entries,
                          std::vector<std::int32_t>& ids) override;
  // The value for case XML: the RTF with RichFormatXml 1, else its plain text.
  [[nodiscard]] std::wstring GetValue(kParentResources* values) override;

  // ---- Rendering ----
  // The plain text of the value (every character kept).
  [[nodiscard]] std::wstring GetPlainText() const;
  // The rectangle the text is rendered into and the note strip below it (logical units, y up):
  // the bounding rectangle inset by the margin (RichMarginPts, at least 4 points) and half the
  // line width; the lowest 240 twips (scaled) are the note strip, except in a full-height piece.
  void GetTextRect(const kScale& scale, LRect& text, LRect& note) const;
  // Renders the text from the start character into a picture for a device of dpi pixels per
  // inch; the first character that did not fit, -1 when all did. Without force, an equal text
  // and rectangle reuse the picture. text receives the item's text.
  int RenderToMetafile(const kScale& scale, int dpi, std::wstring& text, int start, bool force);
  void ClearPicture();
  // The picture for output from RichTextStart (0 when absent), the picture reused for an equal
  // text and rectangle; the first character that did not fit, -1 when all did.
  int LayoutForPrint(const kScale& scale, int dpi);
  [[nodiscard]] const fw::Recording* Picture() const { return picture_.get(); }
  [[nodiscard]] int StartIndex() const { return startIndex_; }
  [[nodiscard]] int NextIndex() const { return nextIndex_; }
  [[nodiscard]] const LRect& PictureRect() const { return pictureRect_; }
  // The last placeholder's caption height (logical units) and whether it sat in the middle.
  [[nodiscard]] std::int32_t PlaceholderFontHeight() const { return placeholderHeight_; }
  [[nodiscard]] bool PlaceholderCentred() const { return placeholderMiddle_; }

 private:
  // RichMarginPts, at least 4 points.
  [[nodiscard]] int MarginPoints() const;

  std::shared_ptr<fw::Recording> picture_;
  int startIndex_ = -1;
  int nextIndex_ = -1;
  std::wstring pictureText_;
  LRect pictureRect_;
  LRect contentRect_;
  std::int32_t placeholderHeight_ = 0;
  bool placeholderMiddle_ = false;
};
