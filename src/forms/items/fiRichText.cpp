// The rich-text box's record and its case XML element and schema type.
#include "forms/items/fiRichText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "forms/CaseXmlItems.h"
#include "forms/editors/EntryEditorFactory.h"
#include "foundation/XmlReader.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/XmlDocument.h"
#include "foundation/RtfLayout.h"
#include "foundation/RtfText.h"
#include "fw/core/Text.h"
#include "fw/draw/Recording.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"

FW_IMPLEMENT_SERIAL(fiRichText, formItem, 1)

void fiRichText::Serialize(fw::Archive& archive) {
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
  if ((ItemFlags() & kReadOnly) != 0 || !Qry_Property(kPropLinkItem).empty()) return nullptr;
  return MakeEntryEditor(kEntryEditorFactory::Kind::kViewport, Qry_BoundRect(),
                         Qry_Property(kPropName), static_cast<std::uint32_t>(page.Qry_Id()),
                         static_cast<std::uint32_t>(Qry_Id()));
}

void fiRichText::Rira(SDC& dc) {
  if ((dc.editorDisplay != 0 && dc.formDisplay == 0) || Qry_Text().empty()) {
    formItem::Rira(dc);
    return;
  }
  const std::unique_ptr<kShape> clone = Clone(nullptr);
  auto& box = static_cast<fiRichText&>(*clone);
  box.SetItemText(L"");
  box.formItem::Rira(dc);
}

int fiRichText::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  if (fw::ToUpper(event.command) == L"SETTEXT") ClearPicture();
  return formItem::Exec_shapeAttrib(event, machine);
}

std::wstring fiRichText::GetValue(kParentResources* /*values*/) {
  if (Qry_Property(kPropRichFormatXml) == L"1") return Qry_Text();
  return GetPlainText();
}

// ---- Rendering ----

std::wstring fiRichText::GetPlainText() const { return RtfText::ToPlainText(Qry_Text()); }

void fiRichText::GetTextRect(const kScale& scale, LRect& text, LRect& note) const {
  const LRect bound = Qry_BoundRect();
  int points = 0;
  try {
    points = std::stoi(Qry_Property(kPropRichMarginPts));
  } catch (...) {
    points = 0;
  }
  points = std::max(points, kMinMarginPoints);
  const std::int32_t inset = scale.LuToRealRounded(points * 20) + Style.Qry_LineWeight() / 2;
  // y grows upwards: top >= bottom.
  text = LRect{bound.left + inset, bound.top - inset, bound.right - inset, bound.bottom + inset};
  note = text;
  text.bottom += scale.LuToRealRounded(kNoteStripTwips);
  note.top = text.bottom;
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
  if (!force && text == pictureText_ && rect == pictureRect_) return nextIndex_;
  ClearPicture();
  if (text.empty()) return -1;
  const auto pixels = [&scale, dpi](std::int32_t lu) {
    return static_cast<int>(std::lround(std::abs(scale.LuFromReal(lu)) * double(dpi) / 1440.0));
  };
  RtfText::Picture rendered = RtfText::Render(RtfText::Read(text), pixels(rect.right - rect.left),
                                              pixels(rect.top - rect.bottom), dpi, start);
  if (!rendered.recording) return nextIndex_;
  startIndex_ = start;
  nextIndex_ = rendered.nextIndex;
  picture_ = std::move(rendered.recording);
  pictureText_ = text;
  pictureRect_ = rect;
  return nextIndex_;
}
