// The layer's picture operations: evidence links turned into the pictures they name, and the
// crop tool's result handed to the layer's picture.
#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/figure/CfRect.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/shape/PictureHooks.h"

namespace {

// The evidence link's target: the name of an attachment.
constexpr std::uint16_t kPropEvidenceTarget = 95;
// The crop tool's mode.
constexpr std::uint16_t kPropCropMode = 11001;
// Flag word 1: hidden in the form editor.
constexpr std::uint32_t kFlagHideInFormEditor = 0x4000000;
constexpr const char* kEvidenceLinkClass = "fiEvidLink";
constexpr const char* kPictureClass = "kImage";
constexpr const wchar_t* kImageLayer = L"Image";

// The first picture of the attachment's first drawing's layer named exactly "Image"; null when
// a piece is missing.
kShape* AttachmentPicture(const kAttachColl& attachments, const std::wstring& name) {
  kWrkBk* workbook = nullptr;
  if (!attachments.FindByProperty(kWrkBk::kPropName, name, workbook) || workbook == nullptr) {
    return nullptr;
  }
  kDrawing* drawing = workbook->Qry_SceneAt(0);
  if (drawing == nullptr) return nullptr;
  drawing->Layers().EnsureInflated();
  kLayer* layer = drawing->FindLayerByName(kImageLayer);
  if (layer == nullptr) return nullptr;
  for (const auto& member : layer->Manager().Members()) {
    if (member && member->IsKindOf(kPictureClass)) return member.get();
  }
  return nullptr;
}

// The box as a rectangle figure: centre, width, height, rotation 0 (halves truncating).
cfRect RectFigure(const LRect& box) {
  const SPoint centre(box.left + (box.right - box.left) / 2,
                      box.bottom + (box.top - box.bottom) / 2);
  return cfRect(centre, box.right - box.left, box.top - box.bottom, 0.0);
}

}  // namespace

void kLayer::ReplaceEvidLinksWithImages(const kAttachColl& attachments) {
  std::vector<kShape*> links;
  for (const auto& member : manager_.Members()) {
    if (member && member->IsKindOf(kEvidenceLinkClass)) links.push_back(member.get());
  }
  for (kShape* link : links) {
    LRect box = link->Qry_BoundRect();
    const std::wstring target = link->Qry_Property(kPropEvidenceTarget);
    if (target.empty()) continue;
    const kShape* picture = AttachmentPicture(attachments, target);
    if (picture == nullptr) continue;
    std::unique_ptr<kShape> copy = picture->Clone(nullptr);
    if (!copy) continue;
    CRectFitAspect(box, copy->Qry_BoundRect());
    if (kCfWrap* wrap = copy->Qry_AsCfWrap()) wrap->SetFigureCopy(RectFigure(box));
    copy->Ntfy_changed();
    copy->SetFlag(1, kFlagHideInFormEditor, link->Qry_Flag(1, kFlagHideInFormEditor) != 0);
    const std::int32_t linkId = link->Qry_Id();
    manager_.AddAfter(std::move(copy), linkId);
    static_cast<void>(RemoveShape(linkId));
  }
}

void kLayer::CropImage(kEventContext& context, kCmdMachine& machine, const LRect& rect) {
  if (!fw::EqualsNoCase(GetName(), kImageLayer)) return;
  // A crop without area would leave an empty picture.
  if (rect.left == rect.right || rect.top == rect.bottom) return;
  std::vector<kShape*> pictures;
  for (const auto& member : manager_.Members()) {
    if (member && member->IsKindOf(kPictureClass)) pictures.push_back(member.get());
  }
  auto* document =
      context.dc != nullptr ? static_cast<kCaseDocument*>(context.dc->document) : nullptr;
  if (document == nullptr || pictures.empty()) return;
  const auto crop = PictureHooks::Get().cropToRect;
  if (crop == nullptr) return;
  kShape& picture = *pictures.front();
  const int mode = toolShape_ ? toolShape_->Qry_PropertyInt(kPropCropMode) : 0;
  // The picture's id on the machine's path while it crops, also when the crop throws.
  struct PathEntry {
    kCmdMachine& machine;
    PathEntry(kCmdMachine& m, std::int32_t id) : machine(m) { machine.PushPath(id); }
    ~PathEntry() { machine.PopPath(); }
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;
  } entry(machine, picture.Qry_Id());
  static_cast<void>(crop(picture, document, context, machine, rect, mode));
}
