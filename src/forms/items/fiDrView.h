// The diagram viewport of a form: shows another scene of the case, named by LinkScene. In the
// case XML it carries the view it zooms to and, under the writer's diagram option, the SVG of
// its diagram; reading takes diagrams given as SVG text or as a stored drawing into the
// workbook and links them.
//
// Record: schema 3 (newer ones refused), then the form item part. A record below schema 2 holds
// a 32-bit number and a string after it, both dropped; the item's text then names the scene: it
// becomes LinkScene and the text node goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/FormItem.h"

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

  using formItem::formItem;
  fiDrView() = default;
  fiDrView(const fiDrView& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // The in-place editor of the form entry window (its frame button).
  [[nodiscard]] std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                           kParentResources* resources) override;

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
  // one. Then the form item's handling.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;

 private:
  [[nodiscard]] std::unique_ptr<kDrawing> ReadDrawingStream(std::wstring_view text) const;
  [[noreturn]] void ThrowStreamTooLarge() const;
  void ReadViewKey(fw::XmlDocument& doc, kParentResources* resources);
};
