// The workbook: a case's scenes (drawings, form pages and diagrams) in order, with a small
// property map. Stored as the object "kWrkBk" in the case's "Contents" stream and as each
// attachment. Schema 5 is written; 0 to 5 are read (2 and 3 carry a bare description, 4 and 5
// the property map) and newer ones are refused. A block of schema 4 or older without a Guid, with
// form pages and diagrams, is converted on load: the diagrams named the form page and drawing
// view showing them, the views now name the diagram (LinkScene).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Result.h"
#include "fw/core/Serializable.h"
#include "model/coll/ShapeColl.h"

class kCaseDocument;
class kBroadcastResources;
class CXmlReader;
class CXmlWriter;
class kDrawing;
struct kEvidLink;
class kShape;
class ksText;
namespace fw {
class DeviceContext;
class Object;
class XmlDocument;  // formset localisation
}  // namespace fw

// One form group as the first form page of the group defines it.
struct kFormGroup {
  int showInManager = 0;  // flag word 2 bit 0x2 of the page
  std::wstring pageName;
  std::wstring groupName;
  std::wstring groupLabel;  // the group name when the page has no label
  std::wstring extra;       // left empty
  int occursMin = 0;
  int occursMax = 0;
  int occursDefault = 0;
  int orderPriority = 0;  // 0 stored reads 9999
  int reserved = 0;
};

// One form-group instance in use: its id (property 78) and group name.
struct kActiveFormGroup {
  int id = 0;
  std::wstring groupName;
  std::wstring extra;              // left empty
  std::vector<std::uint32_t> ids;  // left empty
};

class kWrkBk : public fw::Serializable {
  FW_DECLARE_SERIAL(kWrkBk)

 public:
  static constexpr int kSchema = 5;

  // Workbook properties.
  static constexpr std::uint16_t kPropFile = 8;
  static constexpr std::uint16_t kPropName = 17;
  static constexpr std::uint16_t kPropDescription = 19;
  static constexpr std::uint16_t kPropGuid = 60;
  static constexpr std::uint16_t kPropNextFormGroup = 76;
  static constexpr std::uint16_t kPropSceneType = 82;
  static constexpr std::uint16_t kPropOrder = 92;

  // Scene properties read here.
  static constexpr std::uint16_t kPropLinkScene = 54;
  static constexpr std::uint16_t kPropFormGroupLabel = 75;
  static constexpr std::uint16_t kPropOldFormPage = 1001;
  static constexpr std::uint16_t kPropOldViewItem = 1002;
  static constexpr std::uint16_t kPropNameInFormset = 1003;
  static constexpr std::uint16_t kPropFormOccursMin = 1012;
  static constexpr std::uint16_t kPropFormOccursMax = 1013;
  static constexpr std::uint16_t kPropFormOrderPrio = 1014;
  static constexpr std::uint16_t kPropFormOccursDef = 1021;
  static constexpr std::uint16_t kPropParentForm = 1024;

  // Flag word 2 of a scene.
  static constexpr std::uint32_t kFlagShowInManager = 0x2;
  static constexpr std::uint32_t kFlagAllowDeleteNav = 0x20;
  // Flag word 1 of a form page: left out of previous and next.
  static constexpr std::uint32_t kFlagNoNavigation = 0x4000000;

  kWrkBk();
  ~kWrkBk() override;
  kWrkBk(const kWrkBk&) = delete;
  kWrkBk& operator=(const kWrkBk&) = delete;

  void Serialize(fw::Archive& archive) override;

  // ---- Properties ----

  [[nodiscard]] std::wstring Qry_Property(std::uint16_t id) const;
  [[nodiscard]] std::int32_t Qry_PropertyInt(std::uint16_t id) const;
  // Id 0 does nothing; an empty text removes the entry.
  void SetProperty(std::uint16_t id, std::wstring_view text);
  void SetPropertyInt(std::uint16_t id, std::int32_t value);
  [[nodiscard]] const std::map<std::uint16_t, std::wstring>& Properties() const {
    return properties_;
  }

  [[nodiscard]] const std::wstring& GetName() const { return name_; }
  void SetName(std::wstring name) { name_ = std::move(name); }

  // ---- Scenes ----

  // The scenes in order; adding through it gives each the next id.
  [[nodiscard]] kShapeColl& Scenes() { return scenes_; }
  // Appends the drawing with a new id, answered.
  std::int32_t AppendScene(std::unique_ptr<kDrawing> drawing);

  // Lists in scene order; "form" is scene type 1, "diagram" every other type.
  [[nodiscard]] std::vector<std::wstring> Qry_SceneNames() const;
  [[nodiscard]] std::vector<std::int32_t> Qry_SceneIds() const;
  [[nodiscard]] std::vector<std::wstring> Qry_FormSceneNames() const;
  [[nodiscard]] std::vector<std::int32_t> Qry_FormSceneIds() const;
  [[nodiscard]] std::vector<kDrawing*> Qry_FormScenes() const;
  [[nodiscard]] std::vector<std::wstring> Qry_DiagramSceneNames() const;
  [[nodiscard]] std::vector<std::int32_t> Qry_DiagramSceneIds() const;
  [[nodiscard]] int Qry_FormSceneCount() const;
  [[nodiscard]] int Qry_DiagramSceneCount() const;
  // The n-th (from 0), or null.
  [[nodiscard]] kDrawing* Qry_DiagramSceneAt(int n) const;
  [[nodiscard]] kDrawing* Qry_SceneAt(int n) const;
  // Exact name (case counts); the first match, or null.
  [[nodiscard]] kDrawing* FindSceneByName(std::wstring_view name) const;
  [[nodiscard]] kDrawing* FindSceneById(std::int32_t id) const;
  // The drawing a conversion shows: the first scene whose id the first form page (scene type 1)
  // with any linked diagram names first, else the first scene that is no form page; null when
  // there is none.
  [[nodiscard]] kDrawing* Qry_FirstDiagram(fw::Object* document) const;
  // Appends the ids of the scenes that the drawing views of the named scene's "Form Entry"
  // layer show directly (their LinkScene), in item order; views with a LinkIntermed are
  // skipped, as are names no scene bears. Nothing without that scene.
  void Qry_LinkedDiagramIds(std::wstring_view sceneName, fw::Object* document,
                            std::vector<std::int32_t>& out) const;
  // For every form page (scene type 1), the ids its "Form Entry" layer's drawing views show
  // directly (Qry_LinkedDiagramIds), each id once, in order of first appearance.
  void CollectFormDiagramIds(fw::Object* document, std::vector<std::int32_t>& out) const;
  // The ids of the scenes that the drawing views of the form pages show (formItem's linked
  // scene in the context of the document, this workbook and the page), each once, in page and
  // item order; ids is emptied first (WrkBkViewLinks.cpp).
  void Qry_LinkedSceneIds(kCaseDocument* document, std::vector<std::int32_t>& ids);
  [[nodiscard]] std::vector<kFormGroup> Qry_FormGroups() const;
  [[nodiscard]] std::vector<kActiveFormGroup> Qry_ActiveFormGroups() const;

  // Takes the drawing and puts it before the first form page of a greater order priority
  // (property 1014, a real), else last; nothing for null.
  void InsertFormByOrderPriority(std::unique_ptr<kDrawing> drawing);
  // The same, then the drawing alone receives "PREPARE_FIRSTUSE".
  void InsertFormAndPrepare(std::unique_ptr<kDrawing> drawing, kBroadcastResources& context);

  // A named notification to the workbook and its scenes; the context's workbook slot points here
  // while the scenes receive it.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources& context);
  // -- formset localisation (DrawingLocalization.cpp) --
  // Every scene reads its texts from the localisation XML, translated by the map.
  void ApplyLocalization(kCaseDocument* document, fw::XmlDocument& xml,
                         const std::map<std::wstring, std::wstring>& translations);
  // Refreshes the diagram views against every diagram scene's extent.
  void ResolveDiagramDependencies(kCaseDocument* document);
  // Brings the form pages of a case (document type 7; nothing for others) up to date, page by
  // page in three passes: the rows first (a page whose "Form Rows" layer holds anything and no
  // form layout counts its row helpers into its property 1017, else its "Form Entry" rows are
  // laid out) and the form items' formulas compiled, then the formulas notified, then the enable
  // rules applied. Compiler messages are not shown (WrkBkForms.cpp).
  void RefreshFormRows(kCaseDocument* document);
  // Brings the scene names and labels of a case (document type 7; nothing for others) up to
  // date: every scene not named by a GUID yet gets a new GUID as its name ("SCNMCHANGE"
  // "old=new" broadcast), each diagram a form's diagram view shows gets the view's label, and
  // each form page of a form group with more than one occurrence its label pattern (FormNavLabel,
  // else name in formset, else name) numbered by its occurrence's place in the group, also in its
  // "NAVLABEL" shape of the "Form Lines" layer. The document is marked modified when anything
  // changed (WrkBkSceneNames.cpp).
  void RefreshSceneNamesAndLabels(kCaseDocument* document);
  // The page-number text of the page in this print book: its position in its numbering section
  // (printable form pages; a page with flag word 2 bit 0x40 starts a section) plus the offset in
  // place of the text's first "#", the section's page count in place of the second (" #" is
  // appended to a text without one). Further "#" stay; nothing else of the text is read.
  [[nodiscard]] std::wstring Qry_PageNumberText(std::int32_t pageId, std::wstring_view text,
                                                int offset) const;

  // A scene name no scene of the workbook bears, made from the text's stem and a number.
  [[nodiscard]] std::wstring MakeUniqueSceneName(std::wstring text) const;

  // ---- Scene management ----
  // Positions count from 0 in scene order; only their low 16 bits are used. Each operation
  // answers code 1 or code 0 with the message the user sees; a failed one changes nothing.

  kResult GetScene(int position, kDrawing*& scene) const;
  kResult GetSceneIndex(std::int32_t id, int& position) const;
  kResult ValidateSceneNbr(int position) const;
  // A named clone right after the scene (the name may be in use).
  kResult SceneClone(int position, const std::wstring& name);
  kResult SceneCloneById(std::int32_t id, const std::wstring& name);
  // Never the last scene.
  kResult SceneDelete(int position);
  kResult SceneDeleteById(std::int32_t id);
  // The sanitised name, unless another scene bears it; broadcasts "SCNMCHANGE" "old=new".
  kResult SceneRename(int position, const std::wstring& name);
  kResult SceneMove(int position, int offset);
  kResult SceneMoveToFront(int position);
  kResult SceneMoveToBack(int position);
  // The navigator's names for the moves to the first and the last place.
  kResult SceneMoveToTop(int position) { return SceneMoveToFront(position); }
  kResult SceneMoveToBottom(int position) { return SceneMoveToBack(position); }
  // Appends the scenes of a case file.
  kResult ScenebookAppend(const std::wstring& path);
  // The icon drawing of a symbol set: one icon of each scene, cell width by height, labelled in
  // the text style; the caller owns it. Null while icons cannot be made.
  [[nodiscard]] std::unique_ptr<kDrawing> BuildIconsDrawing(std::int32_t width, std::int32_t height,
                                                            const ksText& textStyle);
  // Icon layers: a drawing "*Icons*" (scale 1, 1, 1.0, 1) whose one kIconLayerEx "IconLayer1",
  // bound to this workbook with flag 0x4, holds the folder's images as icons of width by height.
  [[nodiscard]] std::unique_ptr<kDrawing> NewIconsDrawing(const std::wstring& folder,
                                                          std::int32_t width, std::int32_t height,
                                                          const ksText& textStyle);
  // Every layer of every drawing of kind 2 to 5, in order, appends its evidence links.
  void ForEachDiagramLayer(std::vector<std::unique_ptr<kEvidLink>>& links);

  // The scene taken out (the caller owns it), or null.
  std::unique_ptr<kDrawing> DetachSceneAt(int position);
  std::unique_ptr<kDrawing> DetachSceneByName(std::wstring_view name);
  // Clones of the other workbook's scenes appended, renamed where their names are taken; the
  // appended scenes hear each rename. The other workbook is not changed.
  void AppendScenesFrom(const kWrkBk& other);
  // The next form-group id (property 76 advances).
  int Qry_NextSceneNbr();
  // Without "=", ";", CR or LF, trimmed.
  [[nodiscard]] static std::wstring SanitizeSceneName(std::wstring_view text);
  // The scene a reference names (by name or name in formset, ignoring case, nearest to the
  // scene with the id), else the one named exactly so, else null.
  [[nodiscard]] kDrawing* ResolveSceneReference(std::wstring_view reference, std::int32_t id) const;
  // The neighbouring form page that takes part in navigation, or null.
  [[nodiscard]] kDrawing* Qry_NextFormScene(std::int32_t id) const;
  [[nodiscard]] kDrawing* Qry_PrevFormScene(std::int32_t id) const;
  // Whether the form page may be deleted, moved up or moved down in the navigator.
  void Qry_FormSceneMoveState(const kDrawing& page, int& mayDelete, int& mayMoveUp,
                              int& mayMoveDown) const;
  // The same three flags for the form page with the id; false, all 0, when no form page has it.
  bool Qry_FormSceneCommands(std::int32_t id, int& mayDelete, int& mayMoveUp,
                             int& mayMoveDown) const;
  // The ids of the scenes that the drawing views of the named form page show (each view's
  // linked scene in the context of the document, this workbook and the page), in item order;
  // out is emptied first and stays empty without such a page.
  void Qry_SceneDiagramViews(std::wstring_view pageName, kCaseDocument* document,
                             std::vector<std::int32_t>& out);

  // ---- Implicit case XML (WrkBkCaseXml.cpp) ----
  // "FormGroupList": one element per run of form pages of one scene number (78), named by the
  // XML-safe FormGroupName (77) with "guid" (114) and "aeIgnore" (flag word 2 bit 0x80), its
  // "FormList" holding each page (kDrawing::StoreFormPageToImplicitXml).
  void StoreFormGroupsToImplicitXml(CXmlWriter& writer, kBroadcastResources& context);
  // Reads the "FormGroupList" the reader stands on into this workbook: for every group element
  // the formset's pages of that group (XML-safe name, case ignored) are cloned in formset order
  // with a new scene number and a GUID name and added; each page element then fills the first
  // unfilled clone of its name (case ignored) from "AllForm", or from its row regions on a
  // row-region page. A page element holding something else ends the read with message 138 in
  // the error text.
  void LoadFormGroupsFromImplicitXml(CXmlReader& reader, kWrkBk& formset,
                                     kBroadcastResources& context, std::wstring& error);

  // ---- Attachment pages (WrkBkAttachments.cpp) ----
  // Formset master properties naming the forms of attachments.
  static constexpr std::uint16_t kPropFsImageMetadata = 16;
  static constexpr std::uint16_t kPropFsAttachMetadata = 17;
  static constexpr std::uint16_t kPropFsImageThumbnails = 18;

  // On an attachment workbook: the metadata page ("Image Metadata" for images, else
  // "Attachment Metadata") made from the formset's form (master property 16 for images, else
  // 17), appended to the scenes and answered; null when the formset names no such form or has
  // none. The page's "Form Entry" items are filled by name: an image's "Description" from the
  // workbook's Description (19) and "Image_Latitude", "Image_Longitude", "Image_Altitude" and
  // "Image_CameraDir" from the EXIF position of its first picture, where not empty; for every
  // kind with an extension of File (8): "Attachment_FileExt" the extension in lower case and
  // "Attachment_MimeType" its row of the system table "MimeType" (empty when not listed).
  kDrawing* BuildAttachmentMetadata(kCaseDocument* document);
  // On an attachment workbook whose first drawing is an image page (kind 10): that drawing and
  // its first picture ("kImage", layers and members in order). False, both null, otherwise.
  bool Qry_AttachmentImage(kDrawing*& drawing, kShape*& image) const;
  // On the case workbook: the thumbnails page (as Qry_AttachmentMetadataFormName finds it)
  // filled with the case's images; answers the filled page's name, empty when none.
  [[nodiscard]] std::wstring FillThumbnailsForm(kCaseDocument* document);
  // On the case workbook: the name of its thumbnails page, the first form page whose name in
  // formset (1003) is master property 18, ignoring case, and that holds a form row "ImageBody"
  // on its "Form Entry" layer; empty when the case has none.
  void Qry_AttachmentMetadataFormName(std::wstring& name, kCaseDocument* document) const;

 private:
  // Moves each diagram's old link (properties 1001 and 1002, removed) to the drawing view it
  // names. A view that shows another diagram already gives this one a copy of its page, put after
  // the page's last copy; in a formset file each diagram takes the view over instead.
  void ConvertLegacyViewLinks(bool formsetFile);

  kShapeColl scenes_;
  std::wstring name_;
  std::map<std::uint16_t, std::wstring> properties_;
};
