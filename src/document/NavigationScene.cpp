// The navigator's scenes: the forms list, the diagrams list and the attachments list of the case,
// each a drawing "*Icons*" whose one icon layer holds a navigator item per listed thing.
// Building the attachments list renders stale photo icons again and rebuilds the custom lists.
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/CustomListMgr.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTypes.h"
#include "document/NavItems.h"
#include "foundation/Log.h"
#include "fw/core/Display.h"
#include "fw/core/LogFont.h"
#include "model/cmd/CmdHistory.h"
#include "model/dc/Offscreen.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/IconLayer.h"
#include "model/drawing/Layer.h"
#include "model/drawing/NavEntry.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/scale/Scale.h"
#include "model/shape/BM.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "resources/BitmapIds.h"
#include "resources/CursorIds.h"
#include "resources/StringIds.h"
#include "settings/GlobalLocale.h"
#include "settings/ProgressSink.h"
#include "settings/ResourcePath.h"
#include "shapes/picture/Image.h"

namespace {

// Builds a fresh drawing with one icon layer and fills it from top to bottom, with a running y
// that starts just below zero and falls with each item. The mode chooses what is listed; the item
// builders make the shapes, this code adds the identifying properties, and Stack or Place puts
// them on the layer and moves y on. Attachments come as photos, then files, then custom lists, all
// sharing y, the link lookup and the Guid index. That mode also changes the document, since it
// replaces m_pCustomLists.
constexpr int kModeForms = 1;
constexpr int kModeDiagrams = 9;
constexpr int kModeAttachments = 10;
constexpr int kKindCustomList = 13;
// These ids are declared with the same values in NavItems.cpp, where form lines get them. Change
// them in both places, or form lines and the other items will carry different properties.
constexpr std::uint16_t kPropKind = 2601;
constexpr std::uint16_t kPropId = 2602;
constexpr std::uint16_t kPropName = 2603;
constexpr std::uint16_t kPropMenu = 2606;
constexpr std::uint16_t kPropText = 2607;
constexpr std::uint16_t kPropFile = 8;
constexpr std::uint16_t kPropDragCursor = 25;
constexpr std::int32_t kItemEndDiagram = 16;
constexpr std::int32_t kItemDiagram = 4;
constexpr std::int32_t kItemAttachment = 64;
constexpr std::int32_t kMenuEndDiagram = NavEntry::kMenuFormsetDiagram;
constexpr unsigned kSlashedCircleCursor = ids::cursors::kNo;
constexpr unsigned kMarqueeDelayMs = 1000;
// The row unit without a window layer.
constexpr std::int32_t kDefaultRowUnit = 17;

std::int32_t RowUnit() {
  // The row follows the system's scroll bar size; an extent of zero or less falls back to 17.
  const int extent = fw::Display::ScrollBarExtent();
  return extent > 0 ? extent : kDefaultRowUnit;
}

// Left edge at 3, top at y; y moves below it by S/3.
void Place(kLayer& layer, std::unique_ptr<kShape> item, std::int32_t& y, std::int32_t s) {
  // One move: each move of a placed symbol rebuilds its display.
  LRect box = item->Qry_BoundRect();
  // The item is moved by the difference from where it was built, so its own coordinates need not
  // be exact.
  item->Offset(3 - box.left, y - box.top);
  box = item->Qry_BoundRect();
  // Y is lowered before the item is moved into the layer, as the pointer is empty afterwards. With
  // y = -2, an item 40 high and s = 17, the next top is -2 - 40 - 5 = -47.
  y = y - (box.top - box.bottom) - s / 3;
  layer.AddShape(std::move(item), 0);
}

// Stacked: y becomes the item's bottom plus 1.
void Stack(kLayer& layer, std::unique_ptr<kShape> item, std::int32_t& y) {
  // The item is not moved, so it must already have been built at y. A row whose bounds run from -2
  // to -19 sets y to -18; the next row thus overlaps it by one unit, and the vertical tree lines
  // of neighbouring rows meet.
  y = item->Qry_BoundRect().bottom + 1;
  layer.AddShape(std::move(item), 0);
}

// The attachments by Guid, the first of each, found once for the whole list.
class AttachmentIndex {
 public:
  // Keeps plain pointers to the workbooks, so the index must not outlive the collection or be used
  // after an attachment is removed. Because emplace leaves an existing key alone, the first
  // workbook wins for a repeated Guid.
  explicit AttachmentIndex(const kAttachColl& attachments) {
    for (int i = 0; i < attachments.Count(); ++i) {
      kWrkBk* workbook = attachments.At(i);
      byGuid_.emplace(workbook->Qry_Property(kWrkBk::kPropGuid), workbook);
    }
  }
  // The attachment's first drawing, or null.
  kDrawing* FirstDrawing(const std::wstring& guid, kWrkBk*& workbook) const {
    // An unknown Guid sets workbook to null and returns null. Callers test only the drawing, which
    // is enough because a drawing is returned only together with its workbook.
    const auto found = byGuid_.find(guid);
    workbook = found != byGuid_.end() ? found->second : nullptr;
    return workbook != nullptr ? workbook->Qry_SceneAt(0) : nullptr;
  }

 private:
  std::unordered_map<std::wstring, kWrkBk*> byGuid_;
};

// The exhibit labels of a kind's order (by the first place of each Guid).
std::unordered_map<std::wstring, std::wstring> ExhibitLabels(
    int kind, const std::vector<std::wstring>& order) {
  std::unordered_map<std::wstring, std::wstring> labels;
  // The label follows the place in the list, and repeats count as places: for a, b, a, c the
  // labels are those of places 0, 1 and 3.
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (labels.count(order[i]) == 0)
      labels.emplace(order[i], kAttachColl::ExhibitLabelAt(kind, static_cast<int>(i)));
  }
  return labels;
}

bool IsVideo(const std::wstring& file) {
  kResourcePath parts;
  // A path that cannot be split counts as no video. The extension comes without its dot, so one is
  // put in front for the check.
  if (!parts.SetPath(file)) return false;
  return IsVideoFileExtension(L"." + parts.extension);
}

// Bitmap 249 rendered as a bitmap shape over the off-screen bitmap; null when it cannot be.
std::unique_ptr<kShape> ListPicture(kOffscreen& offscreen, const kScale& scale,
                                    kCaseDocument* document) {
  const auto file =
      kGlobalLocale::FindResource(L"bitmaps", std::to_wstring(ids::bitmaps::kEvidenceListIcon));
  constexpr std::size_t kFileHeader = 14;
  if (!file || file->size() <= kFileHeader) {
    KLOG(Log::kErr, "CDravelinDoc::Qry_NavigationScene",
         "Failed to load bitmap for IDB_EVIDENCE_LIST_ICON");
    return nullptr;
  }
  // A bitmap file starts with a 14-byte file header, which a DIB in memory does not have, so the
  // image data is taken from behind it. The size test above makes sure that something remains.
  const GlobalBlock dib(file->begin() + kFileHeader, file->end());
  // Needs an off-screen surface that was created successfully; the caller checks this before
  // asking for a picture.
  SDC dc(*offscreen.GetMemoryDC(), scale, 1);
  std::wstring error;
  kImage image(dib, dc, error);
  if (!error.empty()) {
    KLOG(Log::kErr, "CDravelinDoc::Qry_NavigationScene",
         L"Error Loading Evidence Icon Resource: " << error);
    return nullptr;
  }
  return image.RenderToBitmapShape(document);
}

}  // namespace

std::unique_ptr<kDrawing> CDravelinDoc::Qry_NavigationScene(int mode,
                                                            const fw::LogFont& labelFont) {
  kWrkBk* workbook = GetWorkbook();
  // Null means that there is no workbook. An unknown mode, by contrast, returns a scene with an
  // empty layer.
  if (workbook == nullptr) return nullptr;
  ksText navStyle(labelFont, 0, 0);
  navStyle.SetTextColor(viColor(viColor::kBlack, 0));
  navStyle.FreeLayout();
  // A working copy, because MakeItem changes the weight and slant of the font it is given.
  fw::LogFont font = labelFont;
  const std::int32_t s = RowUnit();
  std::int32_t y = -2;

  auto scene = std::make_unique<kDrawing>(L"*Icons*", kScale(1, 1, 1.0, 1));
  scene->GetStyle().AddTextCopy(navStyle);
  auto icons = std::make_unique<kIconLayerEx>(L"IconLayer1");
  icons->GetStyle().SetLineWeight(0);
  icons->GetStyle().SetLineColorRgb(viColor::kNone, 0);
  icons->GetStyle().SetNoFill();
  std::uint32_t flags = kIconLayer::kFlagKeepSelection;
  if (mode == kModeDiagrams || mode == kModeAttachments)
    flags |= kIconLayer::kFlagLinkEvidence | kIconLayer::kFlagDeselectAfterLink;
  icons->SetLayerFlags(flags);
  // The scene owns the layer from here on and icons is empty, so later code has to go through this
  // reference.
  kLayer& layer = *scene->AddLayer(std::move(icons));
  const std::vector<std::wstring> formNames = workbook->Qry_FormSceneNames();

  if (mode == kModeForms) {
    // Starts with the id of each drawing that is not a form. The forms receive this list while
    // they collect their entries, and the ids still in it afterwards get an end label below the
    // form lines.
    std::vector<std::int32_t> remaining;
    for (const auto& member : workbook->Scenes().Members()) {
      const auto* drawing = dynamic_cast<const kDrawing*>(member.get());
      if (drawing != nullptr && !drawing->Qry_IsForm()) remaining.push_back(drawing->Qry_Id());
    }
    std::vector<NavEntry> entries;
    for (const std::wstring& name : formNames) {
      if (kDrawing* form = workbook->FindSceneByName(name))
        form->CollectNavEntries(this, workbook, entries, remaining);
    }
    // Items are made only after all forms have added their entries: the tree lines look ahead to
    // later entries and find their own by address, so the vector must not grow during this loop.
    for (NavEntry& entry : entries) {
      if (std::unique_ptr<kShape> item = nav::MakeItem(entry, y, s, font, entries))
        Stack(layer, std::move(item), y);
    }
    // The end labels keep the pane's font as it came.
    for (const std::int32_t id : remaining) {
      kDrawing* drawing = workbook->FindSceneById(id);
      if (drawing == nullptr) continue;
      std::unique_ptr<kShape> item = NavLabelItem(drawing->GetName(), y, s, labelFont);
      if (!item) continue;
      item->SetPropertyInt(kPropKind, kItemEndDiagram);
      item->SetPropertyInt(kPropId, drawing->Qry_Id());
      item->SetProperty(kPropName, drawing->GetName());
      item->SetProperty(kPropText, drawing->GetName());
      item->SetPropertyInt(kPropMenu, kMenuEndDiagram);
      Stack(layer, std::move(item), y);
    }
    return scene;
  }

  if (mode == kModeDiagrams) {
    for (const std::int32_t id : workbook->Qry_SceneIds()) {
      kDrawing* drawing = workbook->FindSceneById(id);
      if (drawing == nullptr) continue;
      // The result of making the icon is ignored because the next read decides: a drawing that
      // still has no icon is left out and takes up no space.
      if (!drawing->Qry_IconCopy()) (void)drawing->Exec_IconMake();
      std::unique_ptr<kBM> icon = drawing->Qry_IconCopy();
      if (!icon) continue;
      std::unique_ptr<kShape> item =
          NavDiagramItem(drawing->GetName(), std::move(icon), y, s, font);
      if (!item) continue;
      item->SetPropertyInt(kPropKind, kItemDiagram);
      item->SetPropertyInt(kPropId, id);
      item->SetProperty(kPropName, drawing->GetName());
      item->SetProperty(kPropText, drawing->GetName());
      Place(layer, std::move(item), y, s);
    }
    return scene;
  }

  if (mode != kModeAttachments) return scene;

  // The links are gathered once for the whole list; each card then only searches them for its
  // Guid.
  std::vector<std::unique_ptr<kEvidLink>> links;
  workbook->ForEachDiagramLayer(links);
  const auto linked = [&links](const std::wstring& guid) {
    for (const auto& link : links) {
      if (link->attachment == guid) return true;
    }
    return false;
  };
  // Captures y by reference, so each card moves the shared position down and the three groups
  // follow one another without further bookkeeping.
  const auto card = [&](std::unique_ptr<kShape> item, const std::wstring& guid,
                        const std::wstring& name, const kWrkBk& attachment,
                        const std::wstring& cursor) {
    item->SetPropertyInt(kPropKind, kItemAttachment);
    // Here the id property holds the Guid as text, while form lines and diagrams store a number
    // under the same id. Readers must look at the kind first.
    item->SetProperty(kPropId, guid);
    item->SetProperty(kPropName, guid);
    item->SetProperty(kPropText, name);
    item->SetProperty(kPropFile, attachment.Qry_Property(kPropFile));
    item->SetProperty(kPropDragCursor, cursor);
    Place(layer, std::move(item), y, s);
  };
  kAttachColl& attachments = Attachments();
  const AttachmentIndex index(attachments);

  // Photos, behind a marquee bar that shows itself once a second has passed.
  std::unique_ptr<ProgressSink::MarqueeDialog> marquee;
  if (ProgressSink* sink = ProgressSink::Get())
    marquee = sink->CreateMarqueeBar(ids::strings::kPreparingAttachmentThumbnails, kMarqueeDelayMs,
                                     false);
  std::vector<std::wstring> guids;
  attachments.Qry_PropertyValues(kAttachColl::kKindImage, guids);
  std::unordered_map<std::wstring, std::wstring> labels =
      ExhibitLabels(kAttachColl::kKindImage, guids);
  for (const std::wstring& guid : guids) {
    // The bar is served only between photos, so it can appear and respond at these points but not
    // while a single photo is being rendered.
    if (marquee) {
      marquee->ShowIfDue();
      marquee->PumpMessages();
    }
    kWrkBk* attachment = nullptr;
    kDrawing* drawing = index.FirstDrawing(guid, attachment);
    if (drawing == nullptr) continue;
    const std::wstring revision = drawing->Qry_Property(kDrawing::kPropIconRevision);
    // The icon is rendered if there is none or if the change counter stored with it differs from
    // the drawing's: a stored 4 is kept while the counter is 4 and rendered again at 5.
    if (!drawing->Qry_IconCopy() ||
        revision != std::to_wstring(drawing->History().Qry_ChangeCounter())) {
      (void)drawing->MakeIconFromImage(this);
    }
    std::unique_ptr<kBM> icon = drawing->Qry_IconCopy();
    if (!icon) continue;
    std::unique_ptr<kShape> item = NavAttachmentItem(drawing->GetName(), labels[guid],
                                                     std::move(icon), linked(guid), y, s, font);
    if (item) card(std::move(item), guid, drawing->GetName(), *attachment, L"CAMERA");
  }

  // Files: the file type's icon, else the drawing's.
  guids.clear();
  attachments.Qry_PropertyValues(kAttachColl::kKindFile, guids);
  // Labels are worked out per kind from the full list, before anything is skipped. If the second
  // of three files has no picture, the third still keeps the label of the third place.
  labels = ExhibitLabels(kAttachColl::kKindFile, guids);
  kOffscreen fileSurface;
  if (fileSurface.Create(32, 32)) {
    for (const std::wstring& guid : guids) {
      kWrkBk* attachment = nullptr;
      kDrawing* drawing = index.FirstDrawing(guid, attachment);
      if (drawing == nullptr) continue;
      std::unique_ptr<kShape> picture;
      // Only a stream wrapper drawing can supply a file type icon. If neither source gives a
      // picture, the file gets no card.
      if (const auto* wrapped = dynamic_cast<const kStrmWrapDrawing*>(drawing))
        picture = MakeFileIconShape(*wrapped);
      if (!picture) picture = drawing->Qry_IconCopy();
      if (!picture) continue;
      std::unique_ptr<kShape> item = NavAttachmentItem(
          drawing->GetName(), labels[guid], std::move(picture), linked(guid), y, s, font);
      if (!item) continue;
      const std::wstring file = attachment->Qry_Property(kPropFile);
      card(std::move(item), guid, drawing->GetName(), *attachment,
           IsVideo(file) ? L"VIDEO" : L"ARROW");
    }
  }

  // Custom lists: every list is imported again; the picture decides only whether it is listed.
  guids.clear();
  attachments.Qry_PropertyValues(kKindCustomList, guids);
  kOffscreen listSurface;
  if (listSurface.Create(32, 32)) {
    // Emptied inside the surface check, so a failed surface leaves the document's earlier lists in
    // place. Starting from nothing keeps lists of removed attachments from staying and known ones
    // from being merged twice. If no attachment yields a list, the member stays null.
    m_pCustomLists.reset();
    for (const std::wstring& guid : guids) {
      kWrkBk* attachment = nullptr;
      kDrawing* drawing = index.FirstDrawing(guid, attachment);
      if (drawing == nullptr) continue;
      std::unique_ptr<kShape> picture = ListPicture(listSurface, drawing->Qry_Scale(), this);
      if (!picture) picture = drawing->Qry_IconCopy();
      if (picture) {
        // The empty exhibit label makes NavAttachmentItem leave out the badge.
        std::unique_ptr<kShape> item = NavAttachmentItem(
            drawing->GetName(), L"", std::move(picture), linked(guid), y, s, font);
        if (item) {
          card(std::move(item), guid, drawing->GetName(), *attachment,
               L"SYSTEM:" + std::to_wstring(kSlashedCircleCursor));
        }
      }
      std::wstring text;
      std::wstring error;
      // A list that cannot be read is logged and skipped, and the loop goes on with the next one.
      // Its card, if it got one, has already been placed and stays.
      if (!ReadAttachmentStreamText(guid, L"Contents", text, error)) {
        KLOG(Log::kWrn, "CDravelinDoc::Qry_NavigationScene",
             L"The custom list " << guid << L" does not read: " << error);
        continue;
      }
      const std::shared_ptr<kCustomListColl> lists =
          CustomListMgr::ImportCustomListFromXml(text, error);
      // An import can succeed and still hold no lists, so the count is checked as well; the logged
      // error text may then be empty.
      if (!lists || lists->Count() == 0) {
        KLOG(Log::kWrn, "CDravelinDoc::Qry_NavigationScene",
             L"The custom list " << guid << L" holds no list: " << error);
        continue;
      }
      (void)CustomListMgr::MergeCustomLists(m_pCustomLists, lists);
    }
  }
  if (marquee) marquee->DestroyWindow();
  return scene;
}
