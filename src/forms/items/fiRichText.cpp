// The rich-text box's record and its case XML element and schema type.
#include "forms/items/fiRichText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "forms/CaseXmlItems.h"
#include "forms/editors/EntryEditorFactory.h"
#include "foundation/XmlReader.h"
#include "fw/core/StringTable.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/draw/Pen.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/XmlDocument.h"
#include "foundation/RtfLayout.h"
#include "foundation/RtfText.h"
#include "fw/core/Text.h"
#include "fw/draw/Recording.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Layer.h"
#include "model/style/StyleText.h"
#include "document/DravelinDoc.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/NavEntry.h"
#include "model/dc/SDC.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/PrinterDevice.h"
#include "settings/SystemRoutines.h"

// Draws, validates and exchanges a form box whose value is RTF text. The text is never drawn
// straight from the value: RenderToMetafile lays it out into a recorded picture, and Rira plays
// that picture into the box. On screen Rira makes the picture itself when the text or rectangle
// has changed; in output it plays one that must already exist, as LayoutForPrint makes it. The
// picture, the text and rectangle it was made from and the two character indexes are set and reset
// together. A next index above 0 means text is left over and brings up the continuation note.
FW_IMPLEMENT_SERIAL(fiRichText, formItem, 1)

void fiRichText::Serialize(fw::Archive& archive) {
  // The schema number comes before the form item part, both when storing and when loading, so this
  // order is the record's layout.
  fw::SerializeSchema(archive, kSchema, L"fiRichText");
  formItem::Serialize(archive);
}

std::unique_ptr<kShape> fiRichText::Clone(CloneContext* /*context*/) const {
  return CloneAs(*this);
}

std::uint32_t fiRichText::Qry_NameId() const { return kNameId; }

std::uint32_t fiRichText::Qry_ContextMenuId() const { return kContextMenu; }

// ---- Case XML ----

void fiRichText::DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) {
  caseXml::WriteTextItem(writer, *this, resources, false);
}

void fiRichText::DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) {
  caseXml::ReadTextItem(reader.Doc(), *this, Style.Qry_Text(), resources,
                        "fiRichText::DravelinLoadFromImplicitXml", true);
}

void fiRichText::StoreXsdElement(fw::XmlDocument& xsd, kLayer& /*layer*/) {
  caseXml::AddXsdItemElement(xsd, *this, L"fiRichText");
}

void fiRichText::StoreXsdType(fw::XmlDocument& xsd) {
  caseXml::StoreXsdValueType(xsd, L"fiRichText", {L"value"}, L"fixed");
}

std::unique_ptr<feItem> fiRichText::CreateEntryControl(kShape& page,
                                                       kParentResources* /*resources*/) {
  // The same two conditions as Qry_IsLocked, so an item that shows no placeholder for being locked
  // gets no editor either.
  if ((ItemFlags() & kReadOnly) != 0 || !Qry_Property(kPropLinkItem).empty()) return nullptr;
  return MakeEntryEditor(kEntryEditorFactory::Kind::kViewport, Qry_BoundRect(),
                         Qry_Property(kPropName), static_cast<std::uint32_t>(page.Qry_Id()),
                         static_cast<std::uint32_t>(Qry_Id()));
}

namespace {

// A PDF writer counts as output even when the device context itself is not printing.
bool IsOutputContext(const SDC& dc) {
  return dc.pdfWriter != nullptr || (dc.Dc() != nullptr && dc.Dc()->IsPrinting());
}

// Maps the corners one by one without sorting them, so callers that need a width, a height or an
// upper edge take abs or min of the result.
fw::Rect ToDevice(const SDC& dc, const LRect& r) {
  return fw::Rect{dc.LPtoDPX(r.left), dc.LPtoDPY(r.top), dc.LPtoDPX(r.right), dc.LPtoDPY(r.bottom)};
}

std::wstring ShapesFace() {
  const kGlobals* globals = kGlobalOptions::Current();
  const std::wstring face = globals != nullptr ? globals->shapesTypeface : std::wstring(L"Arial");
  // Only the first five characters of the typeface are kept, so "Arial Narrow" gives "Arial".
  return face.substr(0, 5);
}

// The default printer's resolution; 0 without one.
int DefaultPrinterDpi() {
  // The device is owned here and released on return, after its resolution has been read. A null
  // object makes the cast yield null, which ends as 0.
  const std::unique_ptr<fw::Object> object(CreateDefaultPrinterDC());
  auto* printer = dynamic_cast<PrinterDevice*>(object.get());
  return printer != nullptr ? printer->Context().DpiY() : 0;
}

}  // namespace

bool fiRichText::Qry_IsLocked() const {
  return (ItemFlags() & kReadOnly) != 0 || !Qry_Property(kPropLinkItem).empty();
}

bool fiRichText::Qry_ContentRect(LRect& rect) const {
  if (contentRect_.right - contentRect_.left <= 0 && contentRect_.top - contentRect_.bottom <= 0)
    return false;
  rect = contentRect_;
  return true;
}

void fiRichText::RiraContinuationNote(SDC& dc, const LRect& noteRect) {
  fw::DeviceContext* device = dc.Dc();
  if (device == nullptr) return;
  const fw::Rect note = ToDevice(dc, noteRect);
  const int width = std::abs(note.right - note.left);
  const int height = std::abs(note.bottom - note.top);
  // Drawn on a recording of the strip, played where the strip is.
  auto strip = fw::Recording::Create(width, height, device->DpiY());
  if (!strip) return;
  fw::DeviceContext& out = strip->Context();
  fw::LogFont font;
  // 8 points in device pixels, scaled by the zoom: at 600 dpi and zoom 1, 8 * 600 / 72 = 66.7,
  // rounded to 67. The negative sign asks for character height instead of cell height.
  font.height = -static_cast<int>(std::lround(8.0 * device->DpiY() / 72.0 * dc.zoom));
  font.charSet = 1;
  std::wcsncpy(font.faceName, ShapesFace().c_str(), fw::LogFont::kFaceNameSize - 1);
  out.SelectFont(fw::Font::Create(font));
  out.SetBkMode(fw::kTransparent);
  out.SetTextColor(fw::MakeColor(0, 0, 0));
  // With this alignment the output point is the bottom middle of the text, so a strip of 400 by 40
  // pixels is written at (200, 40).
  out.SetTextAlign(fw::kTaCenter | fw::kTaBottom);
  (void)out.TextOut(width / 2, height, fw::StringTable::Load(ids::strings::kFormContinuedNextPage));
  (void)strip->PlayOnto(*device, std::min(note.left, note.right), std::min(note.top, note.bottom));
}

void fiRichText::Rira(SDC& dc) {
  if (dc.editorDisplay != 0 && dc.formDisplay == 0) {
    formItem::Rira(dc);
    return;
  }
  {
    // The box only: never the raw text of the value.
    const std::unique_ptr<kShape> clone = Clone(nullptr);
    auto& box = static_cast<fiRichText&>(*clone);
    // Only the clone loses its text; the item's own value stays as it is.
    box.SetItemText(L"");
    // The qualified call runs the base drawing. An unqualified one would come back to this
    // override and recurse without end.
    box.formItem::Rira(dc);
  }
  PreparePrintField(dc);
  LRect textRect;
  LRect noteRect;
  GetTextRect(dc.scale, textRect, noteRect);
  fw::DeviceContext* device = dc.Dc();
  if (IsOutputContext(dc)) {
    // PDF output plays the picture and draws the note itself once it has rendered the page's.
    if (dc.pdfWriter != nullptr) return;
    // Nothing is rendered on this path: without an earlier layout nextIndex_ is -1 and picture_ is
    // null, and just the box appears.
    if (nextIndex_ > 0) RiraContinuationNote(dc, noteRect);
    if (picture_ && device != nullptr) (void)picture_->PlayInto(*device, ToDevice(dc, textRect));
    return;
  }
  const LRect bound = Qry_BoundRect();
  // Half the margin plus half the line width, so the content area is wider than the text
  // rectangle. With a scaled margin of 80 and a line weight of 20 the inset is 50 here but 90 in
  // GetTextRect.
  const std::int32_t inset =
      (dc.scale.LuToRealRounded(MarginPoints() * 20) + Style.Qry_LineWeight()) / 2;
  const LRect inner{bound.left + inset, bound.top - inset, bound.right - inset,
                    bound.bottom + inset};
  // The length kept by SETTEXT decides whether there is content. The value itself can't tell, as
  // RTF without visible characters is still a non-empty string.
  if (Qry_PropertyInt(kPropRichTextLength) != 0) {
    const std::wstring text = Qry_Text();
    if (text.empty()) return;
    // The printer is asked for its resolution only when the picture is out of date, not on each
    // repaint. Without a printer the cleared key stays empty, so the next drawing tries again.
    if (text != pictureText_ || textRect != pictureRect_) {
      ClearPicture();
      if (const int dpi = DefaultPrinterDpi(); dpi > 0) {
        std::wstring rendered;
        (void)RenderToMetafile(dc.scale, dpi, rendered, 0, true);
      }
    }
    if (picture_ && device != nullptr) {
      (void)picture_->PlayInto(*device, ToDevice(dc, textRect));
      if (nextIndex_ > 0) RiraContinuationNote(dc, noteRect);
    }
    contentRect_ = inner;
    return;
  }
  // An empty item gets a placeholder only where it can be edited; otherwise the inner area alone
  // is recorded.
  if (dc.formDisplay == 0 || Qry_IsLocked() || device == nullptr) {
    contentRect_ = inner;
    return;
  }
  // The placeholder: a rounded box centred in the bounds with "click to edit" in bold grey.
  const std::int32_t height = bound.top - bound.bottom;
  std::int32_t radius = dc.scale.LuToRealRounded(kPlaceholderRadius);
  std::int32_t fontHeight = dc.scale.LuToRealRounded(kPlaceholderFont);
  bool middle = false;
  // A low box shrinks the placeholder. With a height of 600 the radius drops from 200 to 120 and
  // the caption from 280 to 200; with a height of 1000 or more both stay as they are.
  if (radius > height / 5) {
    radius = height / 5;
    fontHeight = std::min(fontHeight, height / 3);
    middle = true;
  }
  viColor line;
  const bool noOutline = Style.Qry_LineColor(line) && line.Color == viColor::kNone;
  std::int32_t lineWidth = Style.Qry_LineWeight();
  if (noOutline) {
    // A box whose line colour is none gets a grey frame here, at least 30 scaled units wide and
    // never thinner than one pixel.
    lineWidth = std::max(lineWidth, dc.scale.LuToRealRounded(30));
    fw::LogPen pen;
    pen.width.x =
        std::max(1, std::abs(dc.LPtoDPX(bound.left + lineWidth) - dc.LPtoDPX(bound.left)));
    pen.color = fw::MakeColor(0x80, 0x80, 0x80);
    const auto oldPen = device->SelectPen(fw::Pen::Create(pen));
    // The null brush leaves the inside of the box as the base drawing left it.
    const auto oldBrush = device->SelectBrush(fw::Brush::StockNull());
    // RoundRect takes the full width and height of the corner ellipse, hence twice the radius in
    // the call below.
    const int r = std::abs(dc.LPtoDPX(bound.left + radius) - dc.LPtoDPX(bound.left));
    (void)device->RoundRect(ToDevice(dc, bound), 2 * r, 2 * r);
    device->SelectPen(oldPen);
    device->SelectBrush(oldBrush);
  }
  placeholderHeight_ = fontHeight;
  placeholderMiddle_ = middle;
  const std::wstring caption = fw::StringTable::Load(ids::strings::kFormClickToEdit);
  fw::LogFont font;
  font.height = -std::max(1, std::abs(dc.LPtoDPY(bound.top - fontHeight) - dc.LPtoDPY(bound.top)));
  font.weight = 700;
  font.charSet = 1;
  std::wcsncpy(font.faceName, ShapesFace().c_str(), fw::LogFont::kFaceNameSize - 1);
  const auto oldFont = device->SelectFont(fw::Font::Create(font));
  device->SetBkMode(fw::kTransparent);
  const fw::ColorRef oldColor = device->SetTextColor(fw::MakeColor(0x80, 0x80, 0x80));
  // Measured after the bold font is selected, since the centring below and the content area both
  // rest on this size.
  fw::Size extent{};
  (void)device->GetTextExtent(caption, extent);
  const fw::Rect box = ToDevice(dc, bound);
  const int x = (box.left + box.right - extent.cx) / 2;
  const int top = std::min(box.top, box.bottom);
  const int bottom = std::max(box.top, box.bottom);
  const int y = middle ? (top + bottom - extent.cy) / 2 : top + (bottom - top - extent.cy) / 2;
  // The caption is placed by its top left corner, so the alignment must be set before the output;
  // the old one is put back afterwards with the colour and font.
  const unsigned oldAlign = device->SetTextAlign(fw::kTaLeft | fw::kTaTop);
  (void)device->TextOut(x, y, caption);
  device->SetTextAlign(oldAlign);
  device->SetTextColor(oldColor);
  device->SelectFont(oldFont);
  // The caption's extent widened by a tenth of its height on either side, in logical units.
  const std::int32_t lx = dc.DPtoLPX(x);
  const std::int32_t rx = dc.DPtoLPX(x + extent.cx);
  const std::int32_t ty = dc.DPtoLPY(y);
  const std::int32_t by = dc.DPtoLPY(y + extent.cy);
  // A caption 280 units high widens the area by 28 on each side. Logical y grows upwards, so the
  // larger y becomes the top.
  const std::int32_t widen = std::abs(ty - by) / 10;
  contentRect_ =
      LRect{std::min(lx, rx) - widen, std::max(ty, by), std::max(lx, rx) + widen, std::min(ty, by)};
}

int fiRichText::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  if (fw::ToUpper(event.command) != L"SETTEXT") return formItem::Exec_shapeAttrib(event, machine);
  // An item without a text node takes one through the item's own SETTEXT, so typed text is kept.
  if (event.value == Qry_Text()) return 1;
  ClearPicture();
  const int result = formItem::Exec_shapeAttrib(event, machine);
  // Rira reads this length to choose between the picture and the placeholder, so it has to follow
  // each change of text.
  SetPropertyInt(kPropRichTextLength, event.number1);
  return result;
}

int fiRichText::Qry_ValidationIssue(kLayer& layer, std::wstring& message) {
  message.clear();
  if (!Qry_Property(kPropLinkItem).empty()) return 1;
  kParentResources values;
  values.layer = &layer;
  std::wstring shown = GetDisplayText(&values);
  // Only spaces are removed; a value holding just a tab or a line break still counts as filled in.
  std::erase_if(shown, [](wchar_t c) { return c == L' '; });
  if (shown.empty() && Qry_PropertyInt(kPropValidationRule) >= kRequiredRule)
    message = GetToolTipText();
  return message.empty() ? 1 : 0;
}

// Fills the box from its link in one of two ways. An intermediary link is worked out on every
// call, while a page link is skipped as long as the source page's stamp equals the one remembered
// from the last copy.
void fiRichText::ResolvePrintField(SDC& /*dc*/, kParentResources* resources) {
  const std::wstring link = Qry_Property(kPropLinkItem);
  ksText* node = Style.Qry_Text();
  if (link.empty() || node == nullptr) return;
  const auto show = [node](const std::wstring& text) {
    // Writing only a different text spares the node a needless SetText on repeated drawing.
    if (node->TheText != text) node->SetText(text);
  };
  kDrawing* page = resources != nullptr ? resources->drawing : nullptr;
  if (!fw::Trim(Qry_Property(kPropLinkIntermed)).empty()) {
    if (page != nullptr && resources->document != nullptr) {
      show(
          Qry_IntermediaryValueText(*page, CDravelinDoc::From(resources->document)->Attachments()));
    }
    return;
  }
  kDrawing* source = FindSceneByNameNear(Qry_Property(kPropLinkScene), resources);
  if (source == nullptr) {
    show(L"");
    return;
  }
  const std::int32_t stamp = Qry_LinkStamp(*source);
  if (stamp == linkCacheRevision) return;
  kLayer* layer = source->FindLayerByName(L"Form Entry");
  formItem* found = Qry_CachedLinkedItem(*source, link);
  if (found != nullptr && layer != nullptr) {
    // The linked item's text is worked out in the setting of its own page and layer, not those of
    // this box; document and workbook are passed on.
    kParentResources values;
    values.document = resources != nullptr ? resources->document : nullptr;
    values.workbook = resources != nullptr ? resources->workbook : nullptr;
    values.drawing = source;
    values.layer = layer;
    show(found->GetDisplayText(&values));
    linkCacheId = found->Qry_Id();
  }
  // Remembered even when no item was found, so the search is not repeated until the stamp changes.
  linkCacheRevision = stamp;
}

void fiRichText::CollectLinkedViews(kParentResources* resources, std::vector<NavEntry>& entries,
                                    std::vector<std::int32_t>& /*ids*/) {
  NavEntry entry;
  entry.text = Qry_Property(kPropLabel);
  if (entry.text.empty()) entry.text = Qry_Property(kPropName);
  entry.level = 1;
  entry.kind = kNavKindRichText;
  entry.id = static_cast<std::uint32_t>(Qry_Id());
  entry.name = Qry_Property(kPropName);
  if (resources != nullptr && resources->drawing != nullptr) {
    entry.key = resources->drawing->Qry_Id();
    entry.keyText = resources->drawing->GetName();
  }
  entries.push_back(std::move(entry));
}

std::wstring fiRichText::GetValue(kParentResources* /*values*/) {
  if (Qry_Property(kPropRichFormatXml) == L"1") return Qry_Text();
  return GetPlainText();
}

// ---- Rendering ----

std::wstring fiRichText::GetPlainText() const { return RtfText::ToPlainText(Qry_Text()); }

int fiRichText::MarginPoints() const {
  int points = 0;
  try {
    // stoi throws on empty, non-numeric or out-of-range text, which then counts as 0. Thus "12"
    // gives 12, while "2" and "abc" both end at the minimum of 4.
    points = std::stoi(Qry_Property(kPropRichMarginPts));
  } catch (...) {
    points = 0;
  }
  return std::max(points, kMinMarginPoints);
}

void fiRichText::GetTextRect(const kScale& scale, LRect& text, LRect& note) const {
  const LRect bound = Qry_BoundRect();
  const int points = MarginPoints();
  const std::int32_t inset = scale.LuToRealRounded(points * 20) + Style.Qry_LineWeight() / 2;
  // y grows upwards: top >= bottom.
  text = LRect{bound.left + inset, bound.top - inset, bound.right - inset, bound.bottom + inset};
  note = text;
  // With a scaled margin of 80, a line weight of 20 and a strip of 240, the text ends 330 above
  // the bottom bound and the note fills 330 down to 90.
  text.bottom += scale.LuToRealRounded(kNoteStripTwips);
  note.top = text.bottom;
  // A full-height piece runs to the bound itself, without the inset; the note rectangle keeps its
  // place and then overlaps the text.
  if ((GetStateFlags() & kStateFullHeight) != 0) text.bottom = bound.bottom;
}

void fiRichText::ClearPicture() {
  picture_.reset();
  pictureText_.clear();
  pictureRect_ = LRect{};
  startIndex_ = -1;
  nextIndex_ = -1;
}

int fiRichText::RenderToMetafile(const kScale& scale, int dpi, std::wstring& text, int start,
                                 bool force) {
  LRect rect;
  LRect note;
  GetTextRect(scale, rect, note);
  text = Qry_Text();
  // Only text and rectangle are compared. A call that differs just in dpi or start gets the
  // earlier picture's index unless force is set.
  if (!force && text == pictureText_ && rect == pictureRect_) return nextIndex_;
  ClearPicture();
  if (text.empty()) return -1;
  // Takes the drawing scale out again and converts at 1440 units per inch: 7200 units at 600 dpi
  // become 3000 pixels.
  const auto pixels = [&scale, dpi](std::int32_t lu) {
    return static_cast<int>(std::lround(std::abs(scale.LuFromReal(lu)) * double(dpi) / 1440.0));
  };
  RtfText::Picture rendered = RtfText::Render(RtfText::Read(text), pixels(rect.right - rect.left),
                                              pixels(rect.top - rect.bottom), dpi, start);
  // A failed rendering leaves the cleared state, so this returns -1 and the next call renders
  // again.
  if (!rendered.recording) return nextIndex_;
  startIndex_ = start;
  nextIndex_ = rendered.nextIndex;
  picture_ = std::move(rendered.recording);
  pictureText_ = text;
  pictureRect_ = rect;
  return nextIndex_;
}

int fiRichText::LayoutForPrint(const kScale& scale, int dpi) {
  std::wstring text;
  // A negative stored start is raised to 0, the beginning of the text.
  return RenderToMetafile(scale, dpi, text, std::max(0, Qry_PropertyInt(kPropRichTextStart)),
                          false);
}
