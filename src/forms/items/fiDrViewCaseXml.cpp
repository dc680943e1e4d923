// The diagram viewport's case XML element and schema type, and the diagrams it brings along.
#include <string>
#include <utility>

#include "document/DravelinDoc.h"
#include "forms/CaseXmlItems.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "foundation/FileContent.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/TextRoutines.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/LRect.h"
#include "shapes/ShapeClasses.h"

namespace {

// Writes the viewport into the case XML and reads it back, turning SVG text or a stored drawing
// into a scene of the workbook. Reading takes the view key from the element's attributes and then
// walks its children. Both kinds of diagram end in AttachLoadedDiagram, which settles the scene's
// name, links the view to it and hands it to the workbook. Stored drawings are attached as they
// are met, the SVG diagram after the last child. The last two methods emit the schema description.
constexpr std::string_view kReadScope = "fiDrView::DravelinLoadFromImplicitXml";
constexpr wchar_t kFormEntry[] = L"Form Entry";

kLayer* FormEntryLayer(kParentResources* resources) {
  return resources != nullptr && resources->drawing != nullptr
             ? resources->drawing->FindLayerByName(kFormEntry)
             : nullptr;
}

// Without a document host the filter is empty, which the caller takes as no restriction.
std::wstring AttachmentFilterType() {
  CDravelinDocHost* host = CDravelinDocHost::Get();
  return host != nullptr ? host->Qry_AttachmentFilterType() : std::wstring();
}

// The markup of the element's child elements, one after the other.
std::wstring ChildMarkup(fw::XmlDocument& part) {
  std::wstring markup;
  part.IntoElem();
  while (part.FindElem()) markup += part.GetSubDoc();
  part.OutOfElem();
  return markup;
}

// The SVG a "diagramSvg" element holds: its text (or CDATA), else the markup of its children.
std::wstring DiagramSvgText(fw::XmlDocument& doc) {
  std::wstring text = doc.GetData();
  if (!text.empty()) return text;
  // The children are walked in a separate document parsed from the element's markup, so the walk
  // does not move doc. Markup that does not parse leaves the text empty.
  fw::XmlDocument part;
  if (caseXml::ParseOutsideMarkup(part, doc.GetSubDoc()) && part.FindElem(L"diagramSvg")) {
    text = ChildMarkup(part);
  }
  return text;
}

}  // namespace

void fiDrView::DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources) {
  const std::wstring name = Qry_ImplicitXmlName();
  if (name.empty() || AttachmentFilterType() == L"formOnly") return;
  fw::XmlStreamWriter& doc = writer.Doc();
  caseXml::AddItemElement(writer, *this, name);
  if (Qry_PropertyInt(kPropViewKey) > 0) {
    doc.SetAttrib(L"viewKey", Qry_Property(kPropViewKey));
    doc.SetAttrib(L"viewZoomTo", Qry_Property(kPropViewZoomTo));
  }
  if ((writer.options & CXmlWriter::kWriteLinkedDiagram) == 0) return;
  const kDrawing* scene = Qry_LinkedScene(resources, true);
  if (scene == nullptr) return;
  // The item's attributes are set before this step, while its element is still the current one.
  doc.IntoElem();
  doc.AddElem(L"diagramSvg");
  doc.SetAttrib(L"views", scene->Qry_Property(kDrawing::kPropDiagramViews));
  doc.SetData(scene->Qry_SvgText(), true);
  doc.OutOfElem();
}

void fiDrView::ReadViewKey(fw::XmlDocument& doc, kParentResources* resources) {
  const int key = fw::LeadingIntSaturated(doc.GetAttrib(L"viewKey"));
  if (key < 1) {
    // A key below 1 empties both properties, so values from before the load do not survive.
    SetProperty(kPropViewKey, L"");
    SetProperty(kPropViewZoomTo, L"");
    return;
  }
  SetPropertyInt(kPropViewKey, key);
  SetProperty(kPropViewZoomTo, doc.GetAttrib(L"viewZoomTo"));
  kLayer* layer = FormEntryLayer(resources);
  formItem* row = layer != nullptr ? Qry_OwningFormRow(*layer) : nullptr;
  if (row == nullptr || !row->Qry_IsViewBodyRow()) return;
  constexpr std::uint32_t kHidden = kHideInFrmEditor | kSuppressPrint;
  // A view in a view-body row is shown once it has a key: the row loses both hiding flags here,
  // its parent row below.
  row->SetFlag(kFlagWordMain, kHidden, false);
  formItem* parent = row->Qry_ParentRow(*layer);
  if (parent == nullptr) return;
  // The toggle runs only for a parent that reports itself expanded, as it would otherwise do the
  // reverse. The parent's flags are cleared after it, so they end up cleared whatever the toggle
  // does to them.
  if (parent->Qry_RowHeightExpanded()) {
    if (auto* expandable = dynamic_cast<fiFormRow*>(parent))
      expandable->Exec_ToggleExpanded(resources);
  }
  parent->SetFlag(kFlagWordMain, kHidden, false);
}

void fiDrView::ThrowStreamTooLarge() const {
  throw fw::ArchiveException(
      fw::ArchiveException::kGeneric,
      L"fiDrView \"" + Qry_Property(kPropName) + L"\": the drawing stream is too large");
}

std::unique_ptr<kDrawing> fiDrView::ReadDrawingStream(std::wstring_view text) const {
  // The size test divides both sides, so nothing can overflow: 67,108,864 / 3 gives 22,369,621,
  // and a text is refused from 89,478,488 characters on, before any decoding. The prefix built
  // here names the item in the messages below.
  const std::wstring item = L"fiDrView \"" + Qry_Property(kPropName) + L"\": ";
  // Four Base64 characters give at most three bytes.
  if (text.size() / 4 > kMaxDrawingStreamBytes / 3) ThrowStreamTooLarge();
  const std::optional<std::vector<std::uint8_t>> bytes = FileContent::DecodeBase64(text);
  if (!bytes) {
    throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                               item + L"the drawing stream is not Base64");
  }
  try {
    RegisterShapeClasses();
    fw::SpanArchiveStream stream(*bytes);
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    std::unique_ptr<kDrawing> drawing = archive.ReadObjectAs<kDrawing>();
    // Thrown inside the try on purpose: the handler below puts the item's name in front of this
    // message too.
    if (!drawing) {
      throw fw::ArchiveException(fw::ArchiveException::kBadClass, L"no drawing stored");
    }
    return drawing;
  } catch (const fw::ArchiveException& error) {
    throw fw::ArchiveException(error.GetCause(), item + error.ErrorMessage());
  }
}

void fiDrView::DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources) {
  fw::XmlDocument& doc = reader.Doc();
  ReadViewKey(doc, resources);
  // Kept until the loop ends because "imageGuid", which names it, may come after "diagramSvg". Of
  // several "diagramSvg" elements the last one counts. If stored drawings come along as well, the
  // SVG diagram is attached last and LinkScene ends up naming it.
  std::unique_ptr<kDrawing> diagram;
  std::wstring imageGuid;
  kParentResources none;
  doc.IntoElem();
  try {
    while (doc.FindElem()) {
      const std::wstring tag = doc.GetTagName();
      if (tag == L"diagramSvg") {
        const std::wstring views = doc.GetAttrib(L"views");
        std::wstring text = DiagramSvgText(doc);
        diagram = kDrawing::CreateDefaultDiagram();
        if (text.empty()) {
          KLOG(Log::kWrn, kReadScope, "Loaded <diagramSvg> is empty.");
        } else if (fw::XmlDocument svg; !caseXml::ParseOutsideMarkup(svg, text)) {
          KLOG(Log::kErr, kReadScope, "Loaded <diagramSvg> is not well formed.");
          // The cleared text still goes into the new default diagram, which is attached without
          // the "views" attribute.
          text.clear();
        }
        diagram->SetSvgText(resources != nullptr ? *resources : none, text);
        if (!text.empty() && !views.empty()) {
          diagram->SetProperty(kDrawing::kPropDiagramViews, views);
        }
      } else if (tag == L"drawingStream") {
        // Bounded before the text is even copied out.
        if (doc.GetDataSize() / 4 > kMaxDrawingStreamBytes / 3) ThrowStreamTooLarge();
        const std::wstring data = doc.GetData();
        if (!data.empty()) AttachLoadedDiagram(ReadDrawingStream(data), resources);
      } else if (tag == L"imageGuid") {
        imageGuid = doc.GetData();
      } else {
        caseXml::LogUnexpected(kReadScope, tag, L"<diagramSvg> or <drawingStream>");
      }
    }
  } catch (...) {
    // Leaves the element on failure as well, so the reader's position is back at the item when the
    // exception reaches the caller.
    doc.OutOfElem();
    throw;
  }
  if (diagram) {
    diagram->SetName(imageGuid.empty() ? CreateGuidString() : imageGuid);
    AttachLoadedDiagram(std::move(diagram), resources);
  }
  doc.OutOfElem();
}

void fiDrView::AttachLoadedDiagram(std::unique_ptr<kDrawing> diagram, kParentResources* resources) {
  if (!diagram || resources == nullptr || resources->workbook == nullptr) return;
  kWrkBk& workbook = *resources->workbook;
  kDrawing* form = resources->drawing;
  diagram->SetProperty(kPropFormDrawingName, form != nullptr ? form->GetName() : L"");
  diagram->SetProperty(kPropViewItemName, Qry_Property(kPropName));
  // The name has to be settled before LinkScene takes it; otherwise the view would point to the
  // scene that already holds that name.
  if (workbook.FindSceneByName(diagram->GetName()) != nullptr) diagram->SetName(CreateGuidString());
  SetProperty(kPropLinkScene, diagram->GetName());
  diagram->SetProperty(kDrawing::kPropFormGroupName,
                       form != nullptr ? form->Qry_Property(kDrawing::kPropFormGroupName) : L"");
  diagram->SetProperty(kDrawing::kPropFormGroupId,
                       form != nullptr ? form->Qry_Property(kDrawing::kPropFormGroupId) : L"");
  diagram->SetProperty(kDrawing::kPropSvgId, CreateGuidString());
  // Taken before the move below, after which diagram is null.
  const LRect extent = diagram->Qry_SvgExtent();
  workbook.AppendScene(std::move(diagram));
  // One positive side is enough: an extent 400 wide and 0 high is still stored. Top minus bottom
  // is the height because y grows upward.
  if (extent.right - extent.left > 0 || extent.top - extent.bottom > 0) {
    SetProperty(
        kPropDrawingBBox,
        fw::Utf8ToWide(std::to_string(extent.left) + "," + std::to_string(extent.top) + "," +
                       std::to_string(extent.right) + "," + std::to_string(extent.bottom)));
  } else {
    SetProperty(kPropDrawingBBox, L"");
  }
  RefreshDependents(resources);
}

void fiDrView::StoreXsdElement(fw::XmlDocument& xsd, kLayer& /*layer*/) {
  caseXml::AddXsdItemElement(xsd, *this, L"fiDrView");
}

void fiDrView::StoreXsdType(fw::XmlDocument& xsd) {
  xsd.AddElem(L"xs:complexType");
  xsd.SetAttrib(L"name", L"fiDrView");
  xsd.IntoElem();
  xsd.AddElem(L"xs:sequence");
  xsd.IntoElem();
  caseXml::AddXsdStringElement(xsd, L"drawingStream", L"0", L"unbounded");
  // The SVG text with the diagram's views as its attribute.
  xsd.AddElem(L"xs:element");
  xsd.SetAttrib(L"name", L"diagramSvg");
  xsd.SetAttrib(L"minOccurs", L"0");
  xsd.SetAttrib(L"maxOccurs", L"unbounded");
  xsd.IntoElem();
  xsd.AddElem(L"xs:complexType");
  xsd.IntoElem();
  // An element that holds text and also has an attribute needs simple content with an extension in
  // XML Schema.
  xsd.AddElem(L"xs:simpleContent");
  xsd.IntoElem();
  xsd.AddElem(L"xs:extension");
  xsd.SetAttrib(L"base", L"xs:string");
  xsd.IntoElem();
  caseXml::AddXsdAttribute(xsd, L"views", L"use", L"optional");
  xsd.OutOfElem();
  xsd.OutOfElem();
  xsd.OutOfElem();
  xsd.OutOfElem();
  xsd.OutOfElem();
  // The five steps out above lead back to the outer complex type; XML Schema wants its attributes
  // after the sequence.
  caseXml::AddXsdAttribute(xsd, L"datatype", L"default", L"fiDrView");
  caseXml::AddXsdAttribute(xsd, L"viewKey", L"use", L"optional");
  caseXml::AddXsdAttribute(xsd, L"viewZoomTo", L"use", L"optional");
  caseXml::AddXsdIdentityAttributes(xsd);
  xsd.OutOfElem();
}
